/*
 * Stores the additional lines of a time line chart, such as a mean or a trend, as property objects
 * in a collection. Each line keeps its type, time range option, pen, macro, legend text and
 * visibility flags in numbered slots, along with sub-objects for curve results, regression texts
 * and localized strings. The slot numbers tie the registration, InitProperties and the accessors
 * together. Apart from these properties, a line has a picture table that exists only between
 * CreateRuntimeData and FreeRuntimeData.
 */
#include "graphics/charts/specials/time_line_specials.h"

#include "core/classes/localize_strings.h"
#include "core/messages.h"
#include "graphics/charts/specials/regression_text_results.h"
#include "graphics/primitives/line.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "model/framework/collection_options.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSpecial, TV_Vardok, 392,
                       {1, "SLineType", "TV_PropertyByte"},
                       {2, "CalcTimeRange", "TV_PropertyByte"},
                       {3, "Line", "TVClass_Line"},
                       {4, "Macro", "TV_PropertyString"},
                       {5, "LegendText", "TV_PropertyString"},
                       {6, "ShowLine", "TV_PropertyBoolean"},
                       {7, "ShowInLegend", "TV_PropertyBoolean"},
                       {8, "CurveVisualResults", "TVClass_CurveVisualResults"},
                       {9, "RegressionTextResults", "TVClass_RegressionTextResults"},
                       {10, "Macro_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {11, "LegendText_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSpecials, TV_Vardok, 393,
                       {0, "VDTimeLineSpecial", "TVClass_VDTimeLineSpecial"})

void TVClass_VDTimeLineSpecial::InitProperties() {
  inherited::InitProperties();
  // Where InitProperty reports true, the line starts as a shown mean line that also appears in the
  // legend; otherwise the slot's present value is kept.
  if (InitProperty<TV_PropertyByte>(1)) SetSLineType(tlsl_mean);
  if (InitProperty<TV_PropertyByte>(2)) SetCalcTimeRange(tlslo_show);
  InitVardokClass<TVClass_Line>(3, 3);
  // The macro and the legend text get no default of their own, so the result is not needed here.
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetShowLine(true);
  if (InitProperty<TV_PropertyByte>(7)) SetShowInLegend(true);
  // The numbers have to agree with those in the GetObjectAs calls of the accessors, which find
  // each sub-object by its slot alone.
  InitVardokClass<TVClass_CurveVisualResults>(8, 8);
  InitVardokClass<TVClass_RegressionTextResults>(9, 9);
  InitVardokClass<TVClass_LocalizeStrings>(10, 10);
  InitVardokClass<TVClass_LocalizeStrings>(11, 11);
}

void TVClass_VDTimeLineSpecial::AfterInitProperties() { inherited::AfterInitProperties(); }
// Assigning a new table releases one left from an earlier call, so the results always start from a
// fresh table.
void TVClass_VDTimeLineSpecial::CreateRuntimeData() { CalcResultPictures = TVClass_Table::CreateRoot(); }
void TVClass_VDTimeLineSpecial::FreeRuntimeData() {
  // The table goes before the base class frees its own runtime data; after this CalcResultPictures
  // is null until CreateRuntimeData runs again.
  CalcResultPictures.reset();
  inherited::FreeRuntimeData();
}
void TVClass_VDTimeLineSpecial::InitHelp() { SetHelpClassID(711); }
QString TVClass_VDTimeLineSpecial::GetUserClassName() const { return QString(); }
TVClass_Line* TVClass_VDTimeLineSpecial::Line() const { return GetObjectAs<TVClass_Line>(3); }
// The text in slot 4 has its localized strings in slot 10, as the legend text in slot 5 has them
// in slot 11. Setting the text leaves the localized strings as they are.
QString TVClass_VDTimeLineSpecial::Macro() const { return GetPVString(4); }
void TVClass_VDTimeLineSpecial::SetMacro(const QString& V) { SetPVString(4, V); }
QString TVClass_VDTimeLineSpecial::LegendText() const { return GetPVString(5); }
void TVClass_VDTimeLineSpecial::SetLegendText(const QString& V) { SetPVString(5, V); }
TVClass_CurveVisualResults* TVClass_VDTimeLineSpecial::CurveVisualResults() const {
  return GetObjectAs<TVClass_CurveVisualResults>(8);
}
TVClass_RegressionTextResults* TVClass_VDTimeLineSpecial::RegressionTextResults() const {
  return GetObjectAs<TVClass_RegressionTextResults>(9);
}
TVClass_LocalizeStrings* TVClass_VDTimeLineSpecial::Macro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(10);
}
TVClass_LocalizeStrings* TVClass_VDTimeLineSpecial::LegendText_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(11);
}
// Tests an inclusive range of the enumeration, so it depends on the order of the enumerators: a
// new trend type has to be declared between the linear and the third polynomial one to count as a
// trend here.
bool TVClass_VDTimeLineSpecial::IsTrendLine() const {
  return SLineType() >= tlsl_TrendLinear && SLineType() <= tlsl_TrendPolynomisch3;
}
void TVClass_VDTimeLineSpecial::CalculateTrends(TVClass_Table*, double, double, bool) {}
void TVClass_VDTimeLineSpecial::CalculateLegendText(const TVClass_Table*, const TSummaryStatisticResults&,
                                                    const TSummaryStatisticResults&) {}
void TVClass_VDTimeLineSpecial::NormiereTrendLine(TVClass_ValueAxisParams*, TVClass_ValueAxisParams*) {}
void* TVClass_VDTimeLineSpecial::GetFrameInfoHandler() { return nullptr; }
bool TVClass_VDTimeLineSpecial::UnderChartSerie() const { return false; }

void TVClass_VDTimeLineSpecials::InitProperties() {
  inherited::InitProperties();
  // The item class has to be the one GetCollectionClassInfo reports.
  LoadClassCollection(TVClass_VDTimeLineSpecial::StaticClass());
}
void TVClass_VDTimeLineSpecials::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VDTimeLineSpecial::StaticClass();
}
QString TVClass_VDTimeLineSpecials::GetUserClassName() const { return GetMsgText(3416); }
// Appends a line on each call, even when one of the type exists already. The type replaces the
// default mean, the other properties keep their initial values, and the collection keeps ownership
// of the returned line.
TVClass_VDTimeLineSpecial* TVClass_VDTimeLineSpecials::AddSpecial(TtlsLine AType) {
  auto* s = AddClassToCollection<TVClass_VDTimeLineSpecial>();
  s->SetSLineType(AType);
  return s;
}
void TVClass_VDTimeLineSpecials::CalculateMacros(TVClass_VardokObject*) {}
void TVClass_VDTimeLineSpecials::NormiereMacros(TVClass_ValueAxisParams*) {}
bool TVClass_VDTimeLineSpecials::GesamtMacroMinMax(double& AMin, double& AMax) const {
  // Overwrites both arguments with an inverted range, minimum above maximum, which is neutral when
  // values are merged into it: merging 5 gives 5 for both ends. With the result false, the two
  // numbers must not be used as axis limits.
  AMin = 1.7e38;
  AMax = -1.7e38;
  return false;
}
void TVClass_VDTimeLineSpecials::CalculateTrends(TVClass_Table*, double, double, bool) {}
void TVClass_VDTimeLineSpecials::NormiereTrendLines(TVClass_ValueAxisParams*, TVClass_ValueAxisParams*) {}
void TVClass_VDTimeLineSpecials::CalculateLegendsText(const TVClass_Table*, const TSummaryStatisticResults&,
                                                      const TSummaryStatisticResults&) {}
bool TVClass_VDTimeLineSpecials::HasTimeRangeUser() const { return false; }
