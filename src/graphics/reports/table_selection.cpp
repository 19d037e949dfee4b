/*
 * Keeps a row selection as an expression macro plus a separate parameter text, and joins the two
 * only when Expression() is called. The properties hold the values; a run-time selector is filled
 * from them in AfterInitProperties and does the conversion between the parameter text and a date
 * or number. Quick-view input comes in through HasChangedQVSelector, which checks a parameter
 * against the placeholder kind before storing it. The selector exists only between
 * CreateRuntimeData and FreeRuntimeData, so methods that use it test for null first.
 */
#include "graphics/reports/table_selection.h"

#include <QDebug>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/sql_values.h"
#include "core/text_macros.h"
#include "core/vardok_error.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TableSelection, TV_Vardok, 338,
                       {1, "ExpressionMacro", "TV_PropertyString"},
                       {2, "SelectionName", "TV_PropertyString"},
                       {3, "SelectorDefaultParam", "TV_PropertyString"},
                       {4, "AllowQuickConfig", "TV_PropertyBoolean"})

namespace {

enum : qint32 { kSampleSourceOptionsID = 260 };
// These values must match what GetQueryParamKind returns; 0 stands for an expression without a
// placeholder.
enum : quint8 { kStringParam = 1, kNumericParam = 2, kDateParam = 3 };

// A date parameter is eight digits of a real date.
bool IsDateParam(const QString& AValue) {
  if (AValue.size() != 8) return false;
  for (QChar c : AValue)
    if (!c.isDigit()) return false;
  // Eight digits are not enough: "20240230" passes the loop, but 30 February is no real date, so
  // the parse gives 0 and the text is rejected.
  return StrParseDateYMD(AValue) != 0;
}

// Whether a quick-view value fits the kind of the placeholder.
bool ParamFits(quint8 AKind, const QString& AValue) {
  if (AKind == kNumericParam) {
    // StrCheckSQLNumber reports a bad number by throwing; the exception becomes a plain false here
    // so that a mistyped quick-view value does not abort the caller.
    try {
      StrCheckSQLNumber(AValue);
      return true;
    } catch (const EVardokError&) {
      return false;
    }
  }
  if (AKind == kDateParam) return IsDateParam(AValue);
  // Text parameters are accepted as they are, since quoting happens when Expression() inserts
  // them.
  return true;
}

}  // namespace

void TVClass_TableSelection::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_TableSelection::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FSelector = TVClass_Selector::CreateRoot();
}

void TVClass_TableSelection::FreeRuntimeData() {
  // The selector goes before the inherited clean-up, the reverse of the order in which
  // CreateRuntimeData builds things up.
  FSelector.reset();
  inherited::FreeRuntimeData();
}

void TVClass_TableSelection::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (!FSelector) return;
  // The selector starts out without these values, so all four are copied once the properties are
  // ready.
  FSelector->SetSelectorName(SelectionName());
  FSelector->SetExpressionMacro(ExpressionMacro());
  FSelector->SetSelectorDefaultParam(SelectorDefaultParam());
  FSelector->SetAllowQuickConfig(AllowQuickConfig());
}

void TVClass_TableSelection::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* s = dynamic_cast<const TVClass_TableSelection*>(Source);
  // Copies the contents, not the pointer, so each object keeps its own selector. A source of
  // another class fails the cast and leaves this selector as it is.
  if (s && s->FSelector && FSelector) FSelector->AssignClass(s->FSelector.get());
}

QString TVClass_TableSelection::GetUserClassName() const {
  return GetMsgText(HasAsParent(kSampleSourceOptionsID) ? 7550 : 3323);
}

void TVClass_TableSelection::SetExpressionMacro(const QString& V) {
  SetPVString(1, V);
  if (FSelector) FSelector->SetExpressionMacro(V);
}

// Worked out from the macro on each call, so the kind follows a changed expression at once.
quint8 TVClass_TableSelection::ParamType() const { return GetQueryParamKind(ExpressionMacro()); }

QString TVClass_TableSelection::Expression() const {
  const quint8 kind = ParamType();
  // A date goes into the text only in its stored form.
  if (kind == kDateParam && !IsDateParam(SelectorDefaultParam()))
    throw EVardokError::CreateStr(QStringLiteral("Not a date (yyyymmdd): %1").arg(SelectorDefaultParam()));
  return StrReplaceQueryParam(ExpressionMacro(), kind, SelectorDefaultParam());
}

double TVClass_TableSelection::ParamAsDate() const { return FSelector ? FSelector->ParamAsDate() : 0; }

void TVClass_TableSelection::SetParamAsDate(double V) {
  if (!FSelector) return;
  FSelector->SetParamAsDate(V);
  // The selector turns the date into text, and that text is read back into the property, so both
  // hold the same form. Without a selector nothing is stored.
  SetSelectorDefaultParam(FSelector->SelectorDefaultParam());
}

double TVClass_TableSelection::ParamAsNumber() const { return FSelector ? FSelector->ParamAsNumber() : 0; }

void TVClass_TableSelection::SetParamAsNumber(double V) {
  if (!FSelector) return;
  FSelector->SetParamAsNumber(V);
  SetSelectorDefaultParam(FSelector->SelectorDefaultParam());
}

QString TVClass_TableSelection::GetParamFrameText() const { return FSelector ? FSelector->GetParamFrameText() : QString(); }

void TVClass_TableSelection::GetUsedDatTypes(QStringList& AList) const {
  StrCollectDollarPrefixes(ExpressionMacro(), AList);
}

void TVClass_TableSelection::AddQueryFieldNames(QStringList& AList) const {
  StrCollectDollarNames(ExpressionMacro(), AList);
}

bool TVClass_TableSelection::HasQVSelector(QStringList* AList) const {
  if (!AllowQuickConfig()) return false;
  // AList may be null when the caller only wants the yes or no answer.
  if (AList) AList->append(SelectionName());
  return true;
}

bool TVClass_TableSelection::HasChangedQVSelector(const QString& ASelectorName, const QString& ASelectorParam) {
  // False means either that the value was meant for another selection or that it was refused; only
  // the refusal writes a warning. True means the value was stored, even if it equals the old one.
  if (!AllowQuickConfig() || SelectionName().compare(ASelectorName, Qt::CaseInsensitive) != 0) return false;
  if (HasParam()) {
    if (!ParamFits(ParamType(), ASelectorParam)) {
      qWarning().noquote() << QStringLiteral("Selection %1: value refused: %2").arg(SelectionName(), ASelectorParam);
      return false;
    }
    SetSelectorDefaultParam(ASelectorParam);
  } else {
    // Goes through the setter rather than the property, so the selector receives the new
    // expression as well.
    SetExpressionMacro(ASelectorParam);
  }
  return true;
}
