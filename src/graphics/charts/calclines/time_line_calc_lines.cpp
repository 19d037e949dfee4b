/*
 * Computes the extra lines of a chart series and the texts that go with them. The collection
 * passes each step on to its lines, and a line ignores the steps that do not fit its type: trend
 * lines fit a curve, the others take one number from the statistics or from a macro. Order
 * matters, because the steps hand over results through fields of the line. CalculateMacros has to
 * come before NormiereMacros, GesamtMacroMinMax and CalculateLegendsText, which read MacroValue
 * and MacroValueOK, and CalculateTrends before NormiereTrendLines, which works on the fitted
 * tables. Result texts below a trend line read its TrendLineInfo afterwards.
 */
#include "graphics/charts/calclines/time_line_calc_lines.h"

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/statistics.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/logs/value_axis.h"
#include "drawing/line.h"
#include "graphics/timelines/regression/curve_fit_calculator.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/collection_options.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

// Slots 4 and 5 hold the plain texts, slots 10 and 11 their translations. The constants below
// repeat these four numbers and have to stay equal to them.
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

namespace {

// Each text slot is used together with its translation slot, 4 with 10 and 5 with 11. Mixing the
// pairs would read or store the macro under the legend's translations.
constexpr qint32 kMacroProp = 4, kLegendProp = 5, kMacroLocal = 10, kLegendLocal = 11;
// The legend placeholder that receives a line's value.
const QString TrendFormulaMacro = QStringLiteral("$%TRENDFORMULA$");
// A value the legend text does not take (the line has no value of its own).
constexpr double NoLegendValue = -1;

// The order of the two fields is what counts: fitting and scaling address them by index, 0 for x
// and 1 for y, not by name.
std::unique_ptr<TVClass_Table> NewCurveTable() {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("X"), QStringLiteral("N"), 20, 8);
  table->FieldDefs()->AddField(QStringLiteral("Y"), QStringLiteral("N"), 20, 8);
  return table;
}

// Takes the text by value because QString::replace changes the string it is called on; the
// caller's text stays as it was. Every occurrence is replaced, in upper or lower case.
QString ReplaceIgnoringCase(QString AText, const QString& AMacro, const QString& AValue) {
  return AText.replace(AMacro, AValue, Qt::CaseInsensitive);
}

}  // namespace

void TVClass_VDTimeLineSpecial::InitProperties() {
  inherited::InitProperties();
  // A line whose slots are new starts as a mean over the shown range, drawn and listed in the
  // legend.
  if (InitProperty<TV_PropertyByte>(1)) SetSLineType(tlsl_mean);
  if (InitProperty<TV_PropertyByte>(2)) SetCalcTimeRange(tlslo_show);
  InitVardokClass<TVClass_Line>(3, 3);
  // Macro and legend text get no default.
  InitProperty<TV_PropertyString>(kMacroProp);
  InitProperty<TV_PropertyString>(kLegendProp);
  if (InitProperty<TV_PropertyByte>(6)) SetShowLine(true);
  if (InitProperty<TV_PropertyByte>(7)) SetShowInLegend(true);
  InitVardokClass<TVClass_CurveVisualResults>(8, 8);
  InitVardokClass<TVClass_RegressionTextResults>(9, 9);
  InitVardokClass<TVClass_LocalizeStrings>(kMacroLocal, kMacroLocal);
  InitVardokClass<TVClass_LocalizeStrings>(kLegendLocal, kLegendLocal);
}

void TVClass_VDTimeLineSpecial::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Lines stored before the translations existed keep their text as the current language's.
  KeepChartTextLocalized(*this, kMacroProp, kMacroLocal);
  KeepChartTextLocalized(*this, kLegendProp, kLegendLocal);
}

void TVClass_VDTimeLineSpecial::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Starts with an empty curve table and replaces any earlier one, so a curve has to be calculated
  // again after this call.
  CalcResultPictures = NewCurveTable();
}

void TVClass_VDTimeLineSpecial::FreeRuntimeData() {
  // The table is released before the base class frees its own data, the reverse of the order in
  // CreateRuntimeData.
  CalcResultPictures.reset();
  inherited::FreeRuntimeData();
}

// Looks exactly two levels up, from the line over its collection to the series. A line that is not
// yet placed in a tree has no such parents and gives false.
bool TVClass_VDTimeLineSpecial::UnderChartSerie() const {
  return ParentVardok && ParentVardok->ParentVardok &&
         dynamic_cast<const TVClass_VDChartSerie*>(ParentVardok->ParentVardok);
}

// The answer depends on the parents, so a line asked before it is attached gets 711.
void TVClass_VDTimeLineSpecial::InitHelp() { SetHelpClassID(UnderChartSerie() ? 10349 : 711); }

QString TVClass_VDTimeLineSpecial::GetUserClassName() const {
  quint16 id = 0;
  switch (SLineType()) {
    case tlsl_min: id = 6152; break;
    case tlsl_mean: id = 6149; break;
    case tlsl_max: id = 6148; break;
    case tlsl_weightedAvarage: id = 4849; break;
    case tlsl_median: id = 6150; break;
    case tlsl_TrendLinear: id = 1425; break;
    case tlsl_TrendExponentiell: id = 1428; break;
    case tlsl_TrendLogarithmisch: id = 1430; break;
    case tlsl_TrendPolynomisch2: id = 1431; break;
    case tlsl_TrendPolynomisch3: id = 1432; break;
    // A macro line returns here without the range suffix, since its value comes from an object and
    // not from a range of points.
    case tlsl_macro: return GetMsgText(3437);
  }
  // The full range is tested first, so the kind of series matters only for lines over the shown
  // range. A mean over the shown range below a chart series reads as message 6149 followed by
  // message 1148 in brackets; below another series the bracket holds message 3420.
  const quint16 range = CalcTimeRange() == tlslo_full ? 3421 : UnderChartSerie() ? 1148 : 3420;
  return (id ? GetMsgText(id) : QString()) + QStringLiteral(" (") + GetMsgText(range) + QLatin1Char(')');
}

void TVClass_VDTimeLineSpecial::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  // The macro's translations are offered only below a time-line series of type gdtlsData, again
  // found two levels up.
  if (SLineType() == tlsl_macro && ParentVardok) {
    const auto* serie = dynamic_cast<const TVClass_VDTimeLineSerie*>(ParentVardok->ParentVardok);
    if (serie && serie->GetSerieType_Intf() == gdtlsData) TreeViewUI_AddChildClass(Macro_LocalizeStrings());
  }
  TreeViewUI_AddChildClass(LegendText_LocalizeStrings());
  // Bands and result texts need a fitted curve, so they are offered for trend lines only, and only
  // below a chart series.
  if (IsTrendLine() && UnderChartSerie()) {
    TreeViewUI_AddChildClass(CurveVisualResults());
    TreeViewUI_AddChildClass(RegressionTextResults());
  }
}

TVClass_Line* TVClass_VDTimeLineSpecial::Line() const { return GetObjectAs<TVClass_Line>(3); }
QString TVClass_VDTimeLineSpecial::Macro() const { return ChartLocalizedText(*this, kMacroProp, kMacroLocal); }
// Reading and writing go through the same pair of slots, so a text set in one language is looked
// up where it was stored.
void TVClass_VDTimeLineSpecial::SetMacro(const QString& V) { SetChartLocalizedText(*this, kMacroProp, kMacroLocal, V); }
QString TVClass_VDTimeLineSpecial::LegendText() const { return ChartLocalizedText(*this, kLegendProp, kLegendLocal); }
void TVClass_VDTimeLineSpecial::SetLegendText(const QString& V) {
  SetChartLocalizedText(*this, kLegendProp, kLegendLocal, V);
}
TVClass_CurveVisualResults* TVClass_VDTimeLineSpecial::CurveVisualResults() const {
  return GetObjectAs<TVClass_CurveVisualResults>(8);
}
TVClass_RegressionTextResults* TVClass_VDTimeLineSpecial::RegressionTextResults() const {
  return GetObjectAs<TVClass_RegressionTextResults>(9);
}
TVClass_LocalizeStrings* TVClass_VDTimeLineSpecial::Macro_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(kMacroLocal);
}
TVClass_LocalizeStrings* TVClass_VDTimeLineSpecial::LegendText_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(kLegendLocal);
}

// A range test on the enum: the trend types are 5 to 9, with tlsl_median (4) before and
// tlsl_weightedAvarage (10) after them. A new trend type has to be placed inside this block and
// also needs its case in CalculateTrends, which otherwise fits a straight line.
bool TVClass_VDTimeLineSpecial::IsTrendLine() const {
  return SLineType() >= tlsl_TrendLinear && SLineType() <= tlsl_TrendPolynomisch3;
}

void TVClass_VDTimeLineSpecial::CalculateTrends(TVClass_Table* SourcePictures, double AMinXVal, double AMaxXVal,
                                                bool ReSortX) {
  // Lets the collection call this for each line without checking the type first.
  if (!IsTrendLine() || !SourcePictures) return;
  // The calculator orders the points it is given; a re-sorted copy keeps the source's order.
  std::unique_ptr<TV_Vardok> copy;
  TVClass_Table* points = SourcePictures;
  if (ReSortX) {
    // The copy is owned outside the try block and so outlives the calculator, which is given only
    // a plain pointer to it. Without ReSortX the calculator works directly on the caller's table.
    copy = SourcePictures->CreateRootClassCopy();
    points = static_cast<TVClass_Table*>(copy.get());
    points->SortBySingleField(0, QLatin1Char('N'));
  }
  try {
    // Fields 0 and 1 are x and y. The flag after them tells the calculator whether the two x
    // limits count, which is so for tlslo_show; a line over the full range passes the limits along
    // with false.
    TCurveFitCalculator fit(points, 0, 1, CalcTimeRange() == tlslo_show, AMinXVal, AMaxXVal);
    switch (SLineType()) {
      case tlsl_TrendExponentiell: fit.CalcFit_ExponentialWithNegValues(); break;
      case tlsl_TrendLogarithmisch: fit.CalcFit_Log(); break;
      case tlsl_TrendPolynomisch2: fit.CalcFit_Parabol(); break;
      case tlsl_TrendPolynomisch3: fit.CalcFit_Polynom(3); break;
      // Only tlsl_TrendLinear gets here, as other non-listed types were turned away by
      // IsTrendLine.
      default: fit.CalcFit_Linear(); break;
    }
    // The texts can be read only after one of the fits above has run. They are stored before the
    // curve is filled, so a failure while filling it still leaves the texts of the new fit.
    FTrendLineInfo = {fit.Text_Formula(), fit.Text_CorrCoeff(), fit.Text_FitQuality(), fit.Text_FStatistic()};
    // The table is absent if CreateRuntimeData has not run or FreeRuntimeData has released it.
    if (!CalcResultPictures) CalcResultPictures = NewCurveTable();
    // The visual results are handed over together with the curve table, so that one fit serves
    // both the curve and its bands.
    fit.CalcFitResultTable(CalcResultPictures.get(), CurveVisualResults());
  } catch (const std::exception&) {
    // A trend that cannot be computed leaves the chart drawable; its texts say what is known.
  }
}

void TVClass_VDTimeLineSpecial::CalculateLegendText(const TVClass_Table* SourcePictures,
                                                    const TSummaryStatisticResults& FullStatisticResults,
                                                    const TSummaryStatisticResults& RangeStatisticResults) {
  // Trend lines show their fit through TrendLineInfo instead. An empty source has no statistics
  // worth showing, so the legend text is left alone.
  if (IsTrendLine() || !SourcePictures || SourcePictures->GetRecordCount() < 1) return;
  const TSummaryStatisticResults& stat = CalcTimeRange() == tlslo_full ? FullStatisticResults : RangeStatisticResults;
  double value = NoLegendValue;
  switch (SLineType()) {
    case tlsl_min: value = stat.Res_Min; break;
    case tlsl_mean: value = stat.Res_Mean; break;
    case tlsl_max: value = stat.Res_Max; break;
    case tlsl_median: value = stat.Res_Median; break;
    case tlsl_weightedAvarage: value = stat.Res_WeightedAvarage; break;
    case tlsl_macro:
      // MacroValue is also written when the macro text did not parse, so it counts only together
      // with MacroValueOK.
      if (MacroValueOK) value = MacroValue;
      break;
    default: break;
  }
  if (value == NoLegendValue) return;
  // LegendText stays unchanged with its placeholder and the filled text goes to a separate field,
  // so the next calculation can insert a new value.
  FLegendMakroText = ReplaceIgnoringCase(LegendText(), TrendFormulaMacro, StrFormatFloatShortLocale(value));
}

void TVClass_VDTimeLineSpecial::NormiereTrendLine(TVClass_ValueAxisParams* AXAxisParams,
                                                  TVClass_ValueAxisParams* AYAxisParams) {
  // Either axis may be null; then its column is left as it is and the other is still scaled. A
  // missing table is skipped.
  auto normiere = [&](TVClass_Table* ATable) {
    if (!ATable) return;
    if (AXAxisParams) AXAxisParams->NormiereWerte(ATable, 0, 0);
    if (AYAxisParams) AYAxisParams->NormiereWerte(ATable, 1, 0);
  };
  normiere(CalcResultPictures.get());
  TVClass_CurveVisualResults* visuals = CurveVisualResults();
  // The bands are scaled by the same axes as the curve; if they were left out, they would no
  // longer lie around it.
  for (qint32 i = 0; i < visuals->Count(); ++i) {
    TVClass_CurveVisualResult* v = visuals->CurveVisualResult(i);
    if (!v) continue;
    normiere(v->TABLE_HighBand());
    normiere(v->TABLE_LowBand());
  }
}

void* TVClass_VDTimeLineSpecial::GetFrameInfoHandler() {
  return GetParentClass(TVClass_GraphicElementar::StaticClass());
}

// ---- Collection ---------------------------------------------------------------------

void TVClass_VDTimeLineSpecials::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VDTimeLineSpecial::StaticClass());
}

void TVClass_VDTimeLineSpecials::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VDTimeLineSpecial::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

QString TVClass_VDTimeLineSpecials::GetUserClassName() const { return GetMsgText(3416); }

TVClass_VDTimeLineSpecial* TVClass_VDTimeLineSpecials::AddSpecial(TtlsLine AType) {
  auto* s = AddClassToCollection<TVClass_VDTimeLineSpecial>();
  // Replaces the tlsl_mean default; the range and visibility defaults stay.
  s->SetSLineType(AType);
  return s;
}

void TVClass_VDTimeLineSpecials::CalculateMacros(TVClass_VardokObject* VardokObject) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineSpecial* line = Special(i);
    // Hidden macro lines are evaluated too, because their value can still be wanted for the legend
    // text.
    if (!line || line->SLineType() != tlsl_macro) continue;
    // Without an object an empty text goes to the parser, so a value from an earlier object cannot
    // survive.
    const QString text = VardokObject ? VardokObject->TRANSLATE_GeneralData(line->Macro(), CurrentTranslateLanguage.load(),
                                                                            CurrentUnitSystemID(), TSVO_TransOpts{})
                                      : QString();
    bool ok = false;
    line->MacroValue = StrParseFloatOk(text, ok);
    // Stored on each pass, whether parsing worked or not; the other macro steps rely on this flag
    // and not on the number.
    line->MacroValueOK = ok;
  }
}

void TVClass_VDTimeLineSpecials::NormiereMacros(TVClass_ValueAxisParams* ValueAxisParams) {
  if (!ValueAxisParams) return;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VDTimeLineSpecial* line = Special(i);
    // The scaled value goes into NMacroValue and MacroValue keeps its original unit, so the step
    // can be repeated with another axis. Lines whose macro gave no number are left out.
    if (line && line->SLineType() == tlsl_macro && line->MacroValueOK)
      line->NMacroValue = ValueAxisParams->NormiereEinzelWert(line->MacroValue);
  }
}

bool TVClass_VDTimeLineSpecials::GesamtMacroMinMax(double& AMin, double& AMax) const {
  // The bounds start reversed, so that the first accepted value replaces both. Shown macros of 3
  // and 7.5 beside a hidden one of 100 give 3, 7.5 and true.
  AMin = 1.7e38;
  AMax = -1.7e38;
  bool any = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_VDTimeLineSpecial* line = Special(i);
    // Only lines that are drawn may widen the range, so a hidden macro does not stretch it.
    // Callers have to test the result before using the bounds, which stay reversed when no line
    // qualifies.
    if (!line || line->SLineType() != tlsl_macro || !line->MacroValueOK || !line->ShowLine()) continue;
    AMin = std::min(AMin, line->MacroValue);
    AMax = std::max(AMax, line->MacroValue);
    any = true;
  }
  return any;
}

void TVClass_VDTimeLineSpecials::CalculateTrends(TVClass_Table* SourcePictures, double AMinXVal, double AMaxXVal,
                                                 bool ReSortX) {
  // Each line gets the same source table and limits and decides by its own range setting whether
  // the limits apply.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VDTimeLineSpecial* line = Special(i)) line->CalculateTrends(SourcePictures, AMinXVal, AMaxXVal, ReSortX);
}

void TVClass_VDTimeLineSpecials::NormiereTrendLines(TVClass_ValueAxisParams* AXAxisParams,
                                                    TVClass_ValueAxisParams* AYAxisParams) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VDTimeLineSpecial* line = Special(i)) line->NormiereTrendLine(AXAxisParams, AYAxisParams);
}

void TVClass_VDTimeLineSpecials::CalculateLegendsText(const TVClass_Table* SourcePictures,
                                                      const TSummaryStatisticResults& FullStatisticResults,
                                                      const TSummaryStatisticResults& RangeStatisticResults) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VDTimeLineSpecial* line = Special(i))
      line->CalculateLegendText(SourcePictures, FullStatisticResults, RangeStatisticResults);
}

bool TVClass_VDTimeLineSpecials::HasTimeRangeUser() const {
  // One line over the shown range is enough, whatever its type and even if it is hidden. As
  // tlslo_show is the default, a newly added line counts as well.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_VDTimeLineSpecial* line = Special(i); line && line->CalcTimeRange() == tlslo_show) return true;
  return false;
}
