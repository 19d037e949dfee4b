/*
 * Builds a chart parameter and its box-plot options on numbered properties and answers questions
 * that depend on where the parameter stands in the chart tree. InitProperties creates the slots,
 * and AfterInitProperties then needs the two translation lists among them to carry a stored title
 * over. The title accessors work on the same pairs of text and list. Chart kind, axis and display
 * name come from looking up parents by class id, so they follow the parent and not stored data.
 * Formulas are scanned on request for the data types and data sequences they name.
 */
#include "graphics/logs/chart_parameter.h"

#include "framework/classes/localize_strings.h"
#include "core/text_macros.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/sign_outline.h"

// The numbers in these tables are the indexes that InitProperties, the getters and the setters
// use, so a renumbered entry has to change in all of them.
VARDOK_IMPLEMENT_CLASS(TVClass_ChartParameterOptions_Boxplot, TV_Vardok, 1428,
                       {1, "SignOutLine", "TVClass_SignOutLine"},
                       {2, "DataSeqSymbol", "TVClass_DataSeqSymbol"},
                       {3, "WhiskerWidth", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartParameter, TV_Vardok, 316,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "Title", "TV_PropertyString"},
                       {3, "DrawLeftBottom", "TV_PropertyBoolean"},
                       {4, "DrawRightTop", "TV_PropertyBoolean"},
                       {5, "RecordsBuildXCategories", "TV_PropertyBoolean"},
                       {6, "CategoriesLabel", "TV_PropertyString"},
                       {7, "DistanceFormula", "TV_PropertyString"},
                       {8, "FontAngle", "TV_PropertyWord16"},
                       {9, "TitleStiffLeft", "TV_PropertyString"},
                       {10, "ChartParameterOptions_Boxplot", "TVClass_ChartParameterOptions_Boxplot"},
                       {11, "Title_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {12, "TitleStiffLeft_LocalizeStrings", "TVClass_LocalizeStrings"})

namespace {

constexpr qint32 kChartXYClassID = 348;
constexpr qint32 kChartAxisClassID = 349;
constexpr qint32 kChartGrainClassID = 722;
constexpr qint32 kChartStiffClassID = 1289;
constexpr qint32 kChartCircleClassID = 1152;
constexpr qint32 kChartHistogramClassID = 1419;
constexpr qint32 kChartBoxplotClassID = 1416;
constexpr qint32 kChartTriangleClassID = 311;
constexpr qint32 kChartTriangleDurovClassID = 1421;

}  // namespace

// The stored text is the fallback in three cases: no list object, a list without entries, and a
// list that gives an empty text for gstr_automatic.
QString LocalizedText(const TV_Vardok& AObject, qint32 AStored, qint32 ALocal) {
  const auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal);
  if (ls && ls->Count() > 0) {
    const QString ui = ls->GetUIString(gstr_automatic);
    if (!ui.isEmpty()) return ui;
  }
  return AObject.GetPVString(AStored);
}

// The stored text is written first and without a condition, so the title is kept even when the
// object has no list.
void SetLocalizedText(TV_Vardok& AObject, qint32 AStored, qint32 ALocal, const QString& V) {
  AObject.SetPVString(AStored, V);
  if (auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal)) ls->SetUIString(V);
}

// Both tests matter: a list that already has entries is left alone, and an empty stored text does
// not put an empty entry into the list.
void KeepStoredAsLocalized(TV_Vardok& AObject, qint32 AStored, qint32 ALocal) {
  auto* ls = AObject.GetObjectAs<TVClass_LocalizeStrings>(ALocal);
  if (ls && ls->Count() == 0 && !AObject.GetPVString(AStored).isEmpty()) ls->SetUIString(AObject.GetPVString(AStored));
}

void TVClass_ChartParameterOptions_Boxplot::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SignOutLine>(1, 1);
  InitVardokClass<TVClass_DataSeqSymbol>(2, 2);
  // The default is set only when InitProperty returns true; setting it without that test would
  // overwrite a width the object already holds.
  if (InitProperty<TV_PropertyInt32>(3)) SetWhiskerWidth(80);
}

TVClass_SignOutLine* TVClass_ChartParameterOptions_Boxplot::SignOutLine() const {
  return GetObjectAs<TVClass_SignOutLine>(1);
}

TVClass_DataSeqSymbol* TVClass_ChartParameterOptions_Boxplot::DataSeqSymbol() const {
  return GetObjectAs<TVClass_DataSeqSymbol>(2);
}

void TVClass_VDChartParameter::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetDrawLeftBottom(true);
  InitProperty<TV_PropertyByte>(4);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyWord16>(8);
  InitProperty<TV_PropertyString>(9);
  InitVardokClass<TVClass_ChartParameterOptions_Boxplot>(10, 10);
  InitVardokClass<TVClass_LocalizeStrings>(11, 11);
  InitVardokClass<TVClass_LocalizeStrings>(12, 12);
}

// Has to run after InitProperties, which creates the lists 11 and 12; the pairs are 2 with 11 for
// the title and 9 with 12 for the stiff left title.
void TVClass_VDChartParameter::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepStoredAsLocalized(*this, 2, 11);
  KeepStoredAsLocalized(*this, 9, 12);
}

QString TVClass_VDChartParameter::Title() const { return LocalizedText(*this, 2, 11); }
void TVClass_VDChartParameter::SetTitle(const QString& V) { SetLocalizedText(*this, 2, 11, V); }
QString TVClass_VDChartParameter::TitleStiffLeft() const { return LocalizedText(*this, 9, 12); }
void TVClass_VDChartParameter::SetTitleStiffLeft(const QString& V) { SetLocalizedText(*this, 9, 12, V); }

TVClass_ChartParameterOptions_Boxplot* TVClass_VDChartParameter::ChartParameterOptions_Boxplot() const {
  return GetObjectAs<TVClass_ChartParameterOptions_Boxplot>(10);
}

TVClass_LocalizeStrings* TVClass_VDChartParameter::Title_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(11);
}

TVClass_LocalizeStrings* TVClass_VDChartParameter::TitleStiffLeft_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(12);
}

// Inside the Durov triangle the name depends on two idents, the parent's and the parameter's own:
// parameter 2 gives text 3039 under parent 1 but 3041 under another parent. These names are
// returned without the title. Elsewhere a title is appended, so "Depth" gives the class name
// followed by "  (Depth)".
QString TVClass_VDChartParameter::GetUserClassName() const {
  if (HasAsParent(kChartTriangleDurovClassID)) {
    const bool first = ParentVardok && ParentVardok->Ident() == 1;
    if (first) return GetMsgText(Ident() == 1 ? 3038 : Ident() == 2 ? 3039 : 3041);
    return GetMsgText(Ident() == 1 ? 3040 : Ident() == 2 ? 3041 : 3039);
  }
  QString name = GetMsgText(3050);
  // The order of the texts is not that of the idents: 1 takes 7747, 2 takes 7749 and the remaining
  // one 7748.
  if (HasAsParent(kChartTriangleClassID)) name = GetMsgText(Ident() == 1 ? 7747 : Ident() == 2 ? 7749 : 7748);
  const QString title = Title();
  if (!title.isEmpty()) name += QStringLiteral("  (") + title + QStringLiteral(")");
  return name;
}

// List is added to and not cleared, so a caller can collect over several parameters; the contains
// test also covers what earlier calls put in.
void TVClass_VDChartParameter::GetUsedDatTypes(QStringList& List) const {
  QStringList prefixes;
  StrCollectDollarPrefixes(Formula(), prefixes);
  // The label text counts only while records build the categories; otherwise a label left in the
  // property would report data types that are not in use.
  if (RecordsBuildXCategories()) StrCollectDollarPrefixes(CategoriesLabel(), prefixes);
  // A data-sequence reference has the same form but names no measurement data type.
  for (const QString& p : prefixes)
    if (p != QLatin1String(">DS") && !List.contains(p)) List.append(p);
}

void TVClass_VDChartParameter::GetDataSequenceNames(QStringList& List) const {
  QStringList names;
  StrExtractDollarNames(Formula(), names, nullptr, false, false, true);
  const QString prefix = QStringLiteral(">DS:");
  for (const QString& n : names) {
    if (!n.startsWith(prefix)) continue;
    // Only the part behind the four characters of the prefix is kept: ">DS:Level" adds "Level",
    // and a name without the prefix is skipped.
    const QString name = n.mid(prefix.size());
    if (!List.contains(name)) List.append(name);
  }
}

// Two conditions must hold: the parameter lies in an XY, grain or stiff chart, and its axis parent
// has the ident asked for. Without an axis parent the answer is false.
bool TVClass_VDChartParameter::IsAxisOfIdent(quint8 AIdent) const {
  if (!HasAsParent(kChartXYClassID) && !HasAsParent(kChartGrainClassID) && !HasAsParent(kChartStiffClassID))
    return false;
  const TV_Vardok* axis = GetParentClass(kChartAxisClassID);
  return axis && axis->Ident() == AIdent;
}

// Axis ident 1 is X and 2 is Y. IsXAxis also holds in grain and stiff charts, which is why
// IsXYChartXAxis tests for the XY chart as well.
bool TVClass_VDChartParameter::IsXAxis() const { return IsAxisOfIdent(1); }
bool TVClass_VDChartParameter::IsYAxis() const { return IsAxisOfIdent(2); }
bool TVClass_VDChartParameter::IsXYChartXAxis() const { return IsXAxis() && HasAsParent(kChartXYClassID); }
bool TVClass_VDChartParameter::IsCircle() const { return HasAsParent(kChartCircleClassID); }
bool TVClass_VDChartParameter::IsHistogram() const { return HasAsParent(kChartHistogramClassID); }
bool TVClass_VDChartParameter::IsBoxplot() const { return HasAsParent(kChartBoxplotClassID); }
