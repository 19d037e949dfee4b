/*
 * Holds the settings behind the XY, circle, ternary and multi-parameter charts: which formula
 * feeds each axis, edge or parameter, and how that is scaled, named and coloured. The chart
 * classes own their axes and parameters as property objects and answer questions by asking them,
 * such as whether enough is defined to draw or which data types the formulas use. Parameters of
 * the multi-parameter charts sit in nested collections, a list of rows with a list of parameters
 * each. Several classes are shared between chart kinds and change their name, help or limits
 * according to the class of a parent, so those answers hold only once the object is in its tree.
 */
#include "graphics/charts/chart_kinds.h"

#include <iterator>

#include "framework/classes/localize_strings.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/graphic_sign.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "model/tables/table.h"

// The slot numbers are repeated as literals in the InitProperties methods and getters. Title (2)
// and Title_LocalizeStrings (7) are always used as a pair.
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartAxis, TV_Vardok, 349,
                       {1, "ChartParameter", "TVClass_VDChartParameter"},
                       {2, "AxisParams", "TVClass_ValueAxisParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartXY, TV_Vardok, 348,
                       {1, "XAxis", "TVClass_VDChartAxis"},
                       {2, "YAxis", "TVClass_VDChartAxis"},
                       {3, "FixedGrid", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartAxisCircle, TV_Vardok, 1151,
                       {1, "ChartParameter", "TVClass_VDChartParameter"},
                       {2, "AxisParams", "TVClass_ValueAxisParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartCircle, TV_Vardok, 1152,
                       {1, "VDChartAxisCircle", "TVClass_VDChartAxisCircle"},
                       {2, "AngleParam", "TVClass_AngleParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangle, TV_Vardok, 311,
                       {1, "LeftEdge", "TVClass_VDChartParameter"},
                       {2, "UpperEdge", "TVClass_VDChartParameter"},
                       {3, "RightEdge", "TVClass_VDChartParameter"})
VARDOK_IMPLEMENT_CLASS(TVClass_SingleChartParam, TV_Vardok, 667,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "Title", "TV_PropertyString"},
                       {3, "SignOutLine", "TVClass_SignOutLine"},
                       {4, "LegendShowValue", "TV_PropertyBoolean"},
                       {5, "LegendValueDigits", "TV_PropertyByte"},
                       {6, "LegendShowPercentValue", "TV_PropertyBoolean"},
                       {7, "Title_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_SingleChartParams, TV_Vardok, 668,
                       {0, "SingleChartParam", "TVClass_SingleChartParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_ChartParamsList, TV_Vardok, 1288,
                       {1, "SingleChartParams", "TVClass_SingleChartParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_ChartParamsLists, TV_Vardok, 1290,
                       {0, "ChartParamsList", "TVClass_ChartParamsList"})

namespace {

// HasAsParent finds parents by class number, so these two have to equal the numbers under which
// those classes are registered.
constexpr qint32 kChartStiffClassID = 1289;
constexpr qint32 kChartDurovXYBottomClassID = 1423;

}  // namespace

void TVClass_VDChartAxis::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartParameter>(1);
  // PrepareForCharts runs only when InitVardokClass returns true, so axis settings that are
  // already there are not reset.
  if (InitVardokClass<TVClass_ValueAxisParams>(2, 1)) GetAxisParams()->PrepareForCharts();
}

TVClass_VDChartParameter* TVClass_VDChartAxis::GetChartParameter() const {
  return GetObjectAs<TVClass_VDChartParameter>(1);
}

TVClass_ValueAxisParams* TVClass_VDChartAxis::GetAxisParams() const { return GetObjectAs<TVClass_ValueAxisParams>(2); }

bool TVClass_VDChartAxis::IsYAxisRole() const {
  // This test comes first and wins over the two below: an axis under this parent counts as y even
  // if its Ident is 1.
  if (HasAsParent(kChartDurovXYBottomClassID)) return true;
  // Ident 1 is the x axis, matching slot 1 of the XY chart. With Ident 2 an axis counts as y, but
  // below a Stiff parent it counts as x whatever its Ident is.
  return Ident() != 1 && !HasAsParent(kChartStiffClassID);
}

// Name and image ask the same question, so they cannot disagree about the role of an axis.
QString TVClass_VDChartAxis::GetUserClassName() const { return GetMsgText(IsYAxisRole() ? 1275 : 1279); }

qint32 TVClass_VDChartAxis::GetImageIndex() const { return IsYAxisRole() ? 7 : 124; }

void TVClass_VDChartXY::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
  InitVardokClass<TVClass_VDChartAxis>(2);
  InitProperty<TV_PropertyByte>(3);
}

namespace {

// Both axes have to hold the mark, and the search is case-sensitive. If x holds "$>DS:" and y
// holds "$>DYM:", both callers get false. A missing axis or parameter also gives false.
bool BothFormulasHold(const TVClass_VDChartXY& AXY, const QString& AMark) {
  const TVClass_VDChartAxis* x = AXY.XAxis();
  const TVClass_VDChartAxis* y = AXY.YAxis();
  if (!x || !y || !x->GetChartParameter() || !y->GetChartParameter()) return false;
  return x->GetChartParameter()->Formula().contains(AMark) && y->GetChartParameter()->Formula().contains(AMark);
}

}  // namespace

bool TVClass_VDChartXY::UseDataSequenceData() const { return BothFormulasHold(*this, QStringLiteral("$>DS:")); }

bool TVClass_VDChartXY::UseDynamicMeasurementData() const { return BothFormulasHold(*this, QStringLiteral("$>DYM:")); }

bool TVClass_VDChartXY::AxisDefined() const {
  const TVClass_VDChartParameter* x = XAxis() ? XAxis()->GetChartParameter() : nullptr;
  const TVClass_VDChartParameter* y = YAxis() ? YAxis()->GetChartParameter() : nullptr;
  if (!x || !y) return false;
  // Blanks alone do not define an axis, as the formula is trimmed before the test.
  const bool yDefined = !y->Formula().trimmed().isEmpty();
  // When the records themselves build the x categories, no x formula is needed and y alone
  // decides. An empty x with a filled y is then defined, while in the other case it is not.
  if (x->RecordsBuildXCategories()) return yDefined;
  return yDefined && !x->Formula().trimmed().isEmpty();
}

void TVClass_VDChartXY::GetUsedDatTypes(QStringList& AList) const {
  // Cleared once before both axes are asked, so entries the caller had in the list are lost.
  AList.clear();
  for (const TVClass_VDChartAxis* a : {XAxis(), YAxis()})
    if (a && a->GetChartParameter()) a->GetChartParameter()->GetUsedDatTypes(AList);
}

void TVClass_VDChartXY::GetDataSequenceNames(QStringList& AList) const {
  // Unlike GetUsedDatTypes, this does not clear the list first; a caller that wants only this
  // chart's names has to pass an empty one.
  for (const TVClass_VDChartAxis* a : {XAxis(), YAxis()})
    if (a && a->GetChartParameter()) a->GetChartParameter()->GetDataSequenceNames(AList);
}

// ---- Circle chart ----------------------------------------------------------------------------

void TVClass_VDChartAxisCircle::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartParameter>(1);
  // Same rule as for the XY axis: prepared only when InitVardokClass returns true.
  if (InitVardokClass<TVClass_ValueAxisParams>(2, 1)) GetAxisParams()->PrepareForCharts();
}

TVClass_VDChartParameter* TVClass_VDChartAxisCircle::GetChartParameter() const {
  return GetObjectAs<TVClass_VDChartParameter>(1);
}

TVClass_ValueAxisParams* TVClass_VDChartAxisCircle::GetAxisParams() const {
  return GetObjectAs<TVClass_ValueAxisParams>(2);
}

void TVClass_VDChartCircle::InitProperties() {
  inherited::InitProperties();
  // The circle chart has one value axis and a separate angle, each with a formula of its own.
  InitVardokClass<TVClass_VDChartAxisCircle>(1, 1);
  InitVardokClass<TVClass_AngleParam>(2, 2);
}

TVClass_VDChartAxisCircle* TVClass_VDChartCircle::GetVDChartAxisCircle() const {
  return GetObjectAs<TVClass_VDChartAxisCircle>(1);
}

TVClass_AngleParam* TVClass_VDChartCircle::GetAngleParam() const { return GetObjectAs<TVClass_AngleParam>(2); }

void TVClass_VDChartCircle::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  // Axis and angle are checked separately, so a missing one does not hide the data types of the
  // other.
  if (GetVDChartAxisCircle() && GetVDChartAxisCircle()->GetChartParameter())
    AddUsedDatTypes(GetVDChartAxisCircle()->GetChartParameter()->Formula(), AList);
  if (GetAngleParam()) AddUsedDatTypes(GetAngleParam()->Formula(), AList);
}

// ---- Single-chart parameters and Stiff rows ----------------------------------------------------

void TVClass_SingleChartParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // The outline is prepared as a symbol only when InitVardokClass returns true, so a sign that has
  // already been set up keeps its look.
  if (InitVardokClass<TVClass_SignOutLine>(3)) SignOutLine()->PrepareSymbolSignOutLine();
  InitProperty<TV_PropertyByte>(4);
  // Two digits are the default for legend values; the two switches that show value and percentage
  // get no default here.
  if (InitProperty<TV_PropertyByte>(5)) SetLegendValueDigits(2);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_LocalizeStrings>(7);
}

void TVClass_SingleChartParam::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepChartTextLocalized(*this, 2, 7);
}

void TVClass_SingleChartParam::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  // New parameters walk the palette from blue through the light and dark colours,
  // leaving out black and white.
  static constexpr qint32 kPaletteOrder[] = {9, 10, 11, 12, 13, 14, 8, 7, 6, 5, 4, 3, 2, 1};
  // The position is known only once the item is in its collection, which is why the colour is
  // chosen here and not in InitProperties.
  const qint32 index = CollectionIndex();
  // A negative index has to be caught before the modulo below: std::size is unsigned, so the index
  // would turn into a huge number and pick an arbitrary colour.
  if (index < 0 || !GlobalColorPalette) return;
  // There are 14 colours and then the order repeats: index 0 takes entry 9, index 6 entry 8, index
  // 13 entry 1, and index 14 entry 9 again.
  const TVClass_NamedColor* entry = GlobalColorPalette->Entry(kPaletteOrder[index % std::size(kPaletteOrder)]);
  TVClass_SignOutLine* outline = SignOutLine();
  TVClass_GraphicSign* sign = outline ? outline->GetSign() : nullptr;
  // If any link of the chain is missing, the sign keeps the colour it has and the new parameter
  // stays usable.
  if (!entry || !sign || !sign->GetColors()) return;
  sign->GetColors()->SetSignColor(entry->Color());
}

// The same class serves Stiff rows and other multi-parameter charts, so the help page follows the
// parent.
void TVClass_SingleChartParam::InitHelp() { SetHelpClassID(HasAsParent(kChartStiffClassID) ? 10803 : 5484); }

QString TVClass_SingleChartParam::GetUserClassName() const {
  // The title comes first, then the formula, and a general name only if both are empty.
  // GetStiffNames builds on this, so a side without a title still shows its formula there.
  if (!GetTitle().isEmpty()) return GetTitle();
  if (!Formula().isEmpty()) return Formula();
  return GetMsgText(3050);
}

QString TVClass_SingleChartParam::GetTitle() const { return ChartLocalizedText(*this, 2, 7); }
// Goes through the translation slot just as GetTitle does; writing slot 2 directly would bypass
// the translations.
void TVClass_SingleChartParam::SetTitle(const QString& V) { SetChartLocalizedText(*this, 2, 7, V); }
TVClass_SignOutLine* TVClass_SingleChartParam::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(3); }
TVClass_LocalizeStrings* TVClass_SingleChartParam::GetTitle_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(7);
}

void TVClass_SingleChartParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SingleChartParam::StaticClass());
}

void TVClass_SingleChartParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // The base class fills the options first, so the settings below take precedence over its own.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SingleChartParam::StaticClass();
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
  // A Stiff row holds its left and right side only.
  if (HasAsParent(kChartStiffClassID)) {
    // With the buttons hidden and the maximum at 2, the pair stays complete, which GetStiffNames
    // needs for a name.
    CollectionOptions.CollectionFrameOption = {tcfb_hidebuttons};
    CollectionOptions.MaxItemCount = 2;
  } else {
    CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  }
}

TVClass_SingleChartParam* TVClass_SingleChartParams::Param(qint32 AIndex) const {
  // The cast gives null for an item of another class, so callers that loop over the items check
  // each result.
  return dynamic_cast<TVClass_SingleChartParam*>(CollectionItemClass(AIndex));
}

TVClass_SingleChartParam* TVClass_SingleChartParams::AddParam() {
  return AddClassToCollection<TVClass_SingleChartParam>();
}

void TVClass_SingleChartParams::GetUsedDatTypes(QStringList& AList) const {
  // Adds to the list without clearing it, because TVClass_ChartParamsLists calls this once per
  // row; clearing here would leave only the last row's types.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_SingleChartParam* p = Param(i)) AddUsedDatTypes(p->Formula(), AList);
}

QString TVClass_SingleChartParams::GetStiffNames() const {
  // Both sides have to be there. Sides named Na and Cl give "Na - Cl", while one or three
  // parameters give an empty string.
  if (Count() != 2 || !Param(0) || !Param(1)) return QString();
  return Param(0)->GetUserClassName() + QLatin1String(" - ") + Param(1)->GetUserClassName();
}

void TVClass_ChartParamsList::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SingleChartParams>(1);
}

void TVClass_ChartParamsList::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_SingleChartParams* params = SingleChartParams();
  // Only an empty row is filled, so a row that already holds parameters keeps them, even if it is
  // just one.
  if (!params || params->Count() != 0) return;
  // The two parameters added here are just the number a Stiff row allows and GetStiffNames asks
  // for. The order of the calls decides which title comes first.
  params->AddParam()->SetTitle(GetMsgText(1017));
  params->AddParam()->SetTitle(GetMsgText(1019));
}

QString TVClass_ChartParamsList::GetUserClassName() const {
  // A Stiff row is named after its two sides, any other list by its position.
  if (HasAsParent(kChartStiffClassID)) return SingleChartParams() ? SingleChartParams()->GetStiffNames() : QString();
  // The position counts from 1, so the third list ends with 3. It is looked up at each call, and
  // moving or deleting a list therefore renumbers the names. Without a parent it stays 0.
  qint32 position = 0;
  if (ParentVardok)
    for (qint32 i = 0; i < ParentVardok->Count(); ++i)
      if (ParentVardok->CollectionItemClass(i) == this) position = i + 1;
  return GetMsgText(7611) + u' ' + QString::number(position);
}

void TVClass_ChartParamsLists::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ChartParamsList::StaticClass());
}

void TVClass_ChartParamsLists::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ChartParamsList::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_SpecialButtonSet};
  // Names the buttons one by one, so rows can be added, deleted and moved here, whereas the
  // parameters inside a Stiff row cannot.
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down};
  CollectionOptions.PropsMsg = 203;
}

TVClass_ChartParamsList* TVClass_ChartParamsLists::List(qint32 AIndex) const {
  return dynamic_cast<TVClass_ChartParamsList*>(CollectionItemClass(AIndex));
}

TVClass_ChartParamsList* TVClass_ChartParamsLists::AddList() { return AddClassToCollection<TVClass_ChartParamsList>(); }

void TVClass_ChartParamsLists::GetUsedDatTypes(QStringList& AList) const {
  // Collects over all rows and adds to what the caller passed in; rows without a parameter
  // collection are skipped.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_ChartParamsList* l = List(i); l && l->SingleChartParams())
      l->SingleChartParams()->GetUsedDatTypes(AList);
}

// ---- Ternary chart ---------------------------------------------------------------------------

void TVClass_VDChartTriangle::InitProperties() {
  inherited::InitProperties();
  // The three edges have slots of their own, so left, upper and right stay apart even when their
  // formulas are equal.
  InitVardokClass<TVClass_VDChartParameter>(1);
  InitVardokClass<TVClass_VDChartParameter>(2);
  InitVardokClass<TVClass_VDChartParameter>(3);
}

TVClass_VDChartParameter* TVClass_VDChartTriangle::LeftEdge() const { return GetObjectAs<TVClass_VDChartParameter>(1); }
TVClass_VDChartParameter* TVClass_VDChartTriangle::UpperEdge() const { return GetObjectAs<TVClass_VDChartParameter>(2); }
TVClass_VDChartParameter* TVClass_VDChartTriangle::RightEdge() const { return GetObjectAs<TVClass_VDChartParameter>(3); }

// Unlike the XY chart, no edge may stay empty: the first one missing or blank decides the answer.
bool TVClass_VDChartTriangle::EdgesDefined() const {
  for (const TVClass_VDChartParameter* p : {LeftEdge(), UpperEdge(), RightEdge()}) {
    if (!p) return false;
    // Blanks and control characters alone define nothing.
    bool any = false;
    // A character counts when its code is above 32, so a formula of a blank and a tab is
    // undefined, while one with a single letter is defined.
    for (const QChar c : p->Formula()) any = any || c > u' ';
    if (!any) return false;
  }
  return true;
}

void TVClass_VDChartTriangle::GetUsedDatTypes(QStringList& AList) const {
  // Clears the caller's list like the XY and circle charts do.
  AList.clear();
  // The right edge is asked before the upper one, unlike in EdgesDefined; the order sets the
  // sequence in which the edges contribute to the list.
  for (const TVClass_VDChartParameter* p : {LeftEdge(), RightEdge(), UpperEdge()})
    if (p) p->GetUsedDatTypes(AList);
}
