#include "data/queries/selectors.h"

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Selector, TV_Vardok, 339,
                       {1, "SelectorName", "TV_PropertyString"},
                       {2, "SelectionObject", "TV_PropertyString"},
                       {3, "ExpressionMacro", "TV_PropertyString"},
                       {4, "Options", "TV_PropertyWord32"},
                       {5, "SelectorDefaultParam", "TV_PropertyString"},
                       {6, "AllowQuickConfig", "TV_PropertyByte"},
                       {7, "SelectorDictionary", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_Selectors, TV_Vardok, 340, {0, "Selector", "TVClass_Selector"})
VARDOK_IMPLEMENT_CLASS(TVClass_PreSelection, TV_Vardok, 341,
                       {1, "Selectors", "TVClass_Selectors"},
                       {2, "SelectionName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PreSelections, TV_Vardok, 425, {0, "PreSelection", "TVClass_PreSelection"})

// ---- TVClass_Selector ---------------------------------------------------------------------------

void TVClass_Selector::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyWord32>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyString>(7);
}

void TVClass_Selector::InitHelp() {
  if (HasAsParent(vq_ids::VDChartDrawSeries))
    SetHelpClassID(654);
  else if (HasAsParent(vq_ids::VDTimeLineDrawSeries))
    SetHelpClassID(529);
  else if (HasAsParent(vq_ids::ReportDataSource))
    SetHelpClassID(916);
  else if (HasAsParent(vq_ids::DataSeqParam))
    SetHelpClassID(4283);
}

QString TVClass_Selector::GetUserClassName() const {
  return SelectorName().isEmpty() ? GetMsgText(3321) : SelectorName();
}

TSelectorParamType TVClass_Selector::ParamType() const {
  return static_cast<TSelectorParamType>(GetQueryParamKind(ExpressionMacro()));
}

QString TVClass_Selector::GetExpression() const {
  return StrReplaceQueryParam(ExpressionMacro(), ParamType(), SelectorDefaultParam());
}

bool TVClass_Selector::UndefinedObject() const { return StrTrimBlanks(SelectionObject()).isEmpty(); }

bool TVClass_Selector::IsDataTypeSelection() const {
  return UndefinedObject() || StrTrimBlanks(SelectionObject()).size() == 3;
}

bool TVClass_Selector::ContainsHasAny() const {
  const QString e = StrUpperLocale(Expression());
  return e.contains(QStringLiteral("HAS")) && e.contains(QStringLiteral("%ANY"));
}

bool TVClass_Selector::ContainsHasLoop() const {
  return StrUpperLocale(Expression()).contains(QStringLiteral("HASLOOP"));
}

double TVClass_Selector::ParamAsDate() const { return StrParseDateYMD(SelectorDefaultParam()); }

void TVClass_Selector::SetParamAsDate(double V) { SetSelectorDefaultParam(StrFormatDateSQL(V, false)); }

double TVClass_Selector::ParamAsNumber() const {
  double v = 0;
  return StrTryParseFloat(SelectorDefaultParam(), v) ? v : 0;
}

void TVClass_Selector::SetParamAsNumber(double V) { SetSelectorDefaultParam(StrFormatFloatDot(V)); }

QString TVClass_Selector::GetParamFrameText() const {
  switch (ParamType()) {
    case tspt_numeric:
      return StrReplaceChar(SelectorDefaultParam(), u'.', DateFormatSettings()->DecimalSeparator);
    case tspt_date:
      return StrFormatDateOrdered(ParamAsDate());
    default:
      return SelectorDefaultParam();
  }
}

bool TVClass_Selector::HasDictionary() const {
  return VardokDictionaryRegistration && !SelectorDictionary().isEmpty() &&
         VardokDictionaryRegistration->GetDictionaryByDescriptor(SelectorDictionary()) != nullptr;
}

bool TVClass_Selector::ParamValueFits(const QString& AValue) const {
  switch (ParamType()) {
    case tspt_numeric:
      return StrIsFloat(StrReplaceChar(AValue, u',', u'.'));
    case tspt_date:
      return StrParseDateYMD(AValue) != 0;
    default:
      return true;
  }
}

// ---- TVClass_Selectors --------------------------------------------------------------------------

void TVClass_Selectors::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Selector::StaticClass());
}

void TVClass_Selectors::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Selector::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

TVClass_Selector* TVClass_Selectors::Selector(qint32 Index) const {
  return dynamic_cast<TVClass_Selector*>(CollectionItemClass(Index));
}

TVClass_Selector* TVClass_Selectors::AddSelector() { return AddClassToCollection<TVClass_Selector>(); }

// ---- TVClass_PreSelection -----------------------------------------------------------------------

void TVClass_PreSelection::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Selectors>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_PreSelection::GetUserClassName() const {
  if (!HasAsParent(vq_ids::VQQuery)) return GetMsgText(3320);
  return SelectionName().isEmpty() ? GetMsgTextInAngles(1042) : SelectionName();
}

bool TVClass_PreSelection::HasQVSelectors(QStringList* AList, QList<TVClass_Selector*>* AObjects) const {
  bool found = false;
  for (qint32 i = 0; i < Selectors()->Count(); ++i) {
    TVClass_Selector* s = Selectors()->Selector(i);
    if (!s || !s->AllowQuickConfig()) continue;
    found = true;
    if (!AList) return true;
    AList->append(s->SelectorName());
    if (AObjects) AObjects->append(s);
  }
  return found;
}

bool TVClass_PreSelection::HasChangedQVSelectors(const QString& ASelectorName, const QString& AValue) {
  bool changed = false;
  for (qint32 i = 0; i < Selectors()->Count(); ++i) {
    TVClass_Selector* s = Selectors()->Selector(i);
    if (!s || !s->AllowQuickConfig() || s->SelectorName().compare(ASelectorName, Qt::CaseInsensitive) != 0) continue;
    // A value from a quick setting is only ever a value: it never becomes an
    // expression, and a value of the wrong kind is not taken.
    if (!s->HasParam() || !s->ParamValueFits(AValue)) continue;
    s->SetSelectorDefaultParam(s->ParamType() == tspt_numeric ? StrReplaceChar(AValue, u',', u'.') : AValue);
    changed = true;
  }
  return changed;
}

void TVClass_PreSelection::AddSelectorsToList(QStringList& AList) const {
  for (qint32 i = 0; i < Selectors()->Count(); ++i)
    if (TVClass_Selector* s = Selectors()->Selector(i)) {
      const QString e = s->Expression();
      if (!e.isEmpty()) AList.append(e);
    }
}

TVClass_Selector* TVClass_PreSelection::GetLOOPSelection(TVClass_StringList* AList) const {
  if (Selectors()->Count() == 0) return nullptr;
  TVClass_Selector* first = Selectors()->Selector(0);
  if (!first) return nullptr;
  const QString e = first->Expression();
  const qint32 k = static_cast<qint32>(StrUpperLocale(e).indexOf(QStringLiteral("HASLOOP")));
  if (k < 0) return nullptr;
  QStringList values;
  qint32 endIndex = 0;
  if (StrParseValueList(e, k, 7, values, endIndex) && AList) {
    const QString prefix = e.left(qMax(0, k - 1));
    for (const QString& v : values)
      AList->AddString(prefix + QStringLiteral(" HAS %STRINGPARAM\t") + v);
  }
  return first;
}

void TVClass_PreSelection::SetLOOPSelection(const QString& ALine) {
  if (Selectors()->Count() == 0) return;
  TVClass_Selector* first = Selectors()->Selector(0);
  const qsizetype tab = ALine.indexOf(u'\t');
  first->SetExpressionMacro(tab < 0 ? QString() : ALine.left(tab));
  first->SetSelectorDefaultParam(tab < 0 ? QString() : ALine.mid(tab + 1));
}

bool TVClass_PreSelection::HasRelatedSelection(const QString& ARelationName) const {
  for (qint32 i = 0; i < Selectors()->Count(); ++i)
    if (TVClass_Selector* s = Selectors()->Selector(i);
        s && (s->UndefinedObject() || s->SelectionObject().compare(ARelationName, Qt::CaseInsensitive) == 0))
      return true;
  return false;
}

// ---- TVClass_PreSelections ----------------------------------------------------------------------

void TVClass_PreSelections::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PreSelection::StaticClass());
}

void TVClass_PreSelections::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PreSelection::StaticClass();
  CollectionOptions.PropsMsg = 203;
}

TVClass_PreSelection* TVClass_PreSelections::PreSelection(qint32 Index) const {
  return dynamic_cast<TVClass_PreSelection*>(CollectionItemClass(Index));
}

TVClass_PreSelection* TVClass_PreSelections::AddPreSelection() {
  return AddClassToCollection<TVClass_PreSelection>();
}
