// Calculated lines of a series: trend curves with their texts, the values the statistic
// and macro lines place in their legend texts, the macro range that widens the value
// axis, the lines' names, and the result texts that show a trend's statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/statistics.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/logs/value_axis.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Small point lists become series tables, go through the calculated lines and are read back from
// each line, the texts from TrendLineInfo and the curve from CalcResultPictures. The registry and
// message tables are loaded once for the suite, while each test starts with an empty Lines
// collection. A calculation on the collection reaches the lines it holds, so loops that reuse it
// free their line at the end of a turn. Trends are calculated before they are normalised, because
// normalising rewrites the stored curve and bands in place.
struct TXY {
  double X;
  double Y;
};

// The point table of a time-line series holding the points in the given order.
std::unique_ptr<TVClass_Table> Points(const std::vector<TXY>& APoints) {
  // Rows are appended as given, without sorting; the test of resorted points needs them out of
  // order.
  auto table = NewTimeLinePointTable();
  for (const TXY& p : APoints) {
    TVClass_Record* r = table->AppendRecord();
    r->SetValueReal(tlp_Time, p.X, tlp_Decimals);
    r->SetValueReal(tlp_Value, p.Y, tlp_Decimals);
  }
  return table;
}

// Calls AF once per x and keeps the order of AXs; no x values give no points.
std::vector<TXY> Sample(const std::vector<double>& AXs, const std::function<double(double)>& AF) {
  std::vector<TXY> points;
  for (double x : AXs) points.push_back({x, AF(x)});
  return points;
}

class CalculatedLines : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, so the registry is filled by the time the Lines
  // initialiser calls CreateRoot.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  std::unique_ptr<TVClass_VDTimeLineSpecials> Lines = TVClass_VDTimeLineSpecials::CreateRoot();
};

TEST_F(CalculatedLines, TrendTypesFitTheirCurveThroughExactPoints) {
  struct TCase {
    TtlsLine type;
    std::function<double(double)> f;
    const char* formula;  // empty: not checked
  };
  // Starts at 0.5 because the logarithm needs x above 0. Six points leave two to spare even for
  // the cubic with its four coefficients, and all lie inside the range 0 .. 10 passed below.
  const std::vector<double> xs = {0.5, 1, 2, 3, 4, 5};
  // The two linear cases swap the signs of slope and intercept, so the text must read "- 3" and
  // not "+ -3".
  const TCase cases[] = {
      {tlsl_TrendLinear, [](double x) { return -2 * x + 3; }, "y = -2x + 3"},
      {tlsl_TrendLinear, [](double x) { return 2 * x - 3; }, "y = 2x - 3"},
      {tlsl_TrendPolynomisch2, [](double x) { return x * x - 2 * x + 1; }, ""},
      {tlsl_TrendPolynomisch3, [](double x) { return 0.5 * x * x * x - x; }, ""},
      {tlsl_TrendLogarithmisch, [](double x) { return 2 * std::log(x) + 1; }, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.type));
    TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(c.type);
    auto source = Points(Sample(xs, c.f));
    Lines->CalculateTrends(source.get(), 0, 10, false);
    // Tests the first character: an empty text begins with its end mark and skips the comparison.
    if (*c.formula) {
      EXPECT_EQ(line->TrendLineInfo().Formula.toStdString(), c.formula);
    }
    // The statistics are checked for being there, not for their values.
    EXPECT_FALSE(line->TrendLineInfo().CorrCoeff.isEmpty());
    EXPECT_FALSE(line->TrendLineInfo().FitQuality.isEmpty());
    EXPECT_FALSE(line->TrendLineInfo().FStatistic.isEmpty());
    const TVClass_Table* curve = line->CalcResultPictures.get();
    // One curve record per source point: the curve is evaluated at the given x values, x in column
    // 0 and the fitted value in column 1.
    ASSERT_EQ(curve->GetRecordCount(), qint32(xs.size()));
    for (qint32 i = 0; i < curve->GetRecordCount(); ++i) {
      const double x = curve->GetRecord(i)->GetValueReal(0);
      EXPECT_NEAR(curve->GetRecord(i)->GetValueReal(1), c.f(x), 1e-6) << "x = " << x;
    }
    // Takes the line out before the next turn, whose CalculateTrends would otherwise fit it again.
    // Neither line nor curve may be used after this.
    line->FreeMySelf();
  }
}

TEST_F(CalculatedLines, ExponentialTrendHasNoFormulaText) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_TrendExponentiell);
  // Needed for the count of 4 below: the range passed is 0 .. 1, which holds just x = 1, and
  // tlslo_full makes the fit ignore it.
  line->SetCalcTimeRange(tlslo_full);
  auto source = Points(Sample({1, 2, 3, 4}, [](double x) { return std::exp(0.3 * x); }));
  Lines->CalculateTrends(source.get(), 0, 1, false);
  // An empty formula is no sign of failure here, as the curve still has its four records.
  EXPECT_TRUE(line->TrendLineInfo().Formula.isEmpty());
  EXPECT_EQ(line->CalcResultPictures->GetRecordCount(), 4);
}

TEST_F(CalculatedLines, OnlyTrendLinesAreFitted) {
  // The last entry, TtlsLine(16), is a number cast to the type; it has to be treated like any line
  // that is no trend.
  const struct {
    TtlsLine type;
    bool trend;
  } cases[] = {{tlsl_min, false},         {tlsl_mean, false},         {tlsl_max, false},
               {tlsl_macro, false},       {tlsl_median, false},       {tlsl_TrendLinear, true},
               {tlsl_TrendExponentiell, true}, {tlsl_TrendLogarithmisch, true}, {tlsl_TrendPolynomisch2, true},
               {tlsl_TrendPolynomisch3, true}, {tlsl_weightedAvarage, false}, {TtlsLine(16), false}};
  // x runs from 1 to 4 and y from 2 to 5, all above 0, so the logarithmic and the exponential fit
  // both work. Four points are also just enough for the cubic.
  auto source = Points(Sample({1, 2, 3, 4}, [](double x) { return x + 1; }));
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(c.type);
    EXPECT_EQ(line->IsTrendLine(), c.trend);
    line->CalculateTrends(source.get(), 0, 10, false);
    // The table is reached through for every kind, so it must exist, if empty, on lines that are
    // never fitted.
    EXPECT_EQ(line->CalcResultPictures->GetRecordCount() > 0, c.trend);
    EXPECT_EQ(line->TrendLineInfo().CorrCoeff.isEmpty(), !c.trend);
    line->FreeMySelf();
  }
}

TEST_F(CalculatedLines, ShownRangeLimitsTheTrendAndAllValuesDoNot) {
  // On the line y = x inside 0 .. 1, one point far off outside it.
  auto make = [] { return Points({{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {1, 1}, {5, 100}}); };
  TVClass_VDTimeLineSpecial* shown = Lines->AddSpecial(tlsl_TrendLinear);
  shown->SetCalcTimeRange(tlslo_show);
  TVClass_VDTimeLineSpecial* all = Lines->AddSpecial(tlsl_TrendLinear);
  all->SetCalcTimeRange(tlslo_full);
  auto source = make();
  Lines->CalculateTrends(source.get(), 0, 1, false);
  // Both ends of the shown range count: 0, 0.25, 0.5 and 1 are in, 5 is out.
  ASSERT_EQ(shown->CalcResultPictures->GetRecordCount(), 4);
  for (qint32 i = 0; i < 4; ++i)
    EXPECT_NEAR(shown->CalcResultPictures->GetRecord(i)->GetValueReal(1),
                shown->CalcResultPictures->GetRecord(i)->GetValueReal(0), 1e-9);
  EXPECT_EQ(all->CalcResultPictures->GetRecordCount(), 5);
  // The far point pulls a least-squares line over all five points to a slope of about 21.2,
  // against 1 for the shown four, so equal texts would mean the range was ignored.
  EXPECT_NE(all->TrendLineInfo().Formula, shown->TrendLineInfo().Formula);
  // One line with tlslo_show is enough for true; once that line is switched to tlslo_full, none is
  // left and the answer turns false.
  EXPECT_TRUE(Lines->HasTimeRangeUser());
  shown->SetCalcTimeRange(tlslo_full);
  EXPECT_FALSE(Lines->HasTimeRangeUser());
}

TEST_F(CalculatedLines, ResortedPointsLeaveTheSourceOrder) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_TrendLinear);
  line->SetCalcTimeRange(tlslo_full);
  // Points of y = 2x + 1, deliberately not ascending in x.
  auto source = Points({{3, 7}, {1, 3}, {2, 5}});
  Lines->CalculateTrends(source.get(), 1, 3, true);
  // The sorting asked for by the last argument must not touch the caller's table, which still
  // begins with 3 and 1.
  EXPECT_EQ(source->GetRecord(0)->GetValueReal(tlp_Time), 3);
  EXPECT_EQ(source->GetRecord(1)->GetValueReal(tlp_Time), 1);
  EXPECT_EQ(line->TrendLineInfo().Formula.toStdString(), "y = 2x + 1");
  ASSERT_EQ(line->CalcResultPictures->GetRecordCount(), 3);
  // The curve, in contrast, begins at the smallest x, so it can be drawn from left to right.
  EXPECT_EQ(line->CalcResultPictures->GetRecord(0)->GetValueReal(0), 1);
}

TEST_F(CalculatedLines, FailedTrendShowsItsErrorAndDrawsNoCurve) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_TrendLogarithmisch);
  line->SetCalcTimeRange(tlslo_full);
  // -1 and 0 have no logarithm, so the fit must refuse the series although the third point would
  // do.
  auto source = Points({{-1, 1}, {0, 2}, {1, 3}});
  Lines->CalculateTrends(source.get(), 0, 0, false);
  // The error takes the place of the formula. A filled Formula therefore does not prove a fit; the
  // empty curve table tells the two apart.
  EXPECT_EQ(line->TrendLineInfo().Formula.toStdString(), "A logarithmic fit needs x values above 0.");
  EXPECT_EQ(line->CalcResultPictures->GetRecordCount(), 0);
}

TEST_F(CalculatedLines, TrendBandsAreFilledAndNormalisedWithTheCurve) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_TrendLinear);
  line->SetCalcTimeRange(tlslo_full);
  // The band has to be in the collection before the trend is calculated, since that call fills the
  // bands it finds.
  auto* band = line->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  // Scatter around y = x; points exactly on a line would leave no residuals to give a band its
  // width.
  const double noise[] = {0.3, -0.5, 0.2, 0.4, -0.1, -0.6};
  std::vector<TXY> pts;
  for (int i = 0; i < 6; ++i) pts.push_back({double(i * 2), i * 2 + noise[i]});
  auto source = Points(pts);
  Lines->CalculateTrends(source.get(), 0, 0, false);
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 6);
  ASSERT_EQ(band->TABLE_LowBand()->GetRecordCount(), 6);

  auto x = TVClass_ValueAxisParams::CreateRoot();
  auto y = TVClass_ValueAxisParams::CreateRoot();
  for (TVClass_ValueAxisParams* a : {x.get(), y.get()}) {
    a->SetUserRange(true);
    a->SetUserVon(0);
    a->SetUserBis(20);
  }
  // Read now, because normalising overwrites these values in their tables.
  const double curveY = line->CalcResultPictures->GetRecord(5)->GetValueReal(1);
  const double highY = band->TABLE_HighBand()->GetRecord(5)->GetValueReal(1);
  Lines->NormiereTrendLines(x.get(), y.get());
  // The last point lies at x = 10 on an axis 0 .. 20, which gives 0.5. The bands go through the
  // same scaling as the curve; otherwise they would no longer lie around it.
  EXPECT_NEAR(line->CalcResultPictures->GetRecord(5)->GetValueReal(0), 10.0 / 20, 1e-6);
  EXPECT_NEAR(line->CalcResultPictures->GetRecord(5)->GetValueReal(1), curveY / 20, 1e-6);
  EXPECT_NEAR(band->TABLE_HighBand()->GetRecord(5)->GetValueReal(0), 10.0 / 20, 1e-6);
  EXPECT_NEAR(band->TABLE_HighBand()->GetRecord(5)->GetValueReal(1), highY / 20, 1e-6);
}

TEST_F(CalculatedLines, LegendTextTakesTheValueOfItsLine) {
  // The two sets differ by 10 in every value, so a wrong statistic and a wrong range both show up:
  // 12.5 can be nothing but the mean of the shown range.
  TSummaryStatisticResults full, range;
  full.Res_Min = 1.5, full.Res_Mean = 2.5, full.Res_Max = 3.5, full.Res_Median = 2.25, full.Res_WeightedAvarage = 2.75;
  range.Res_Min = 11.5, range.Res_Mean = 12.5, range.Res_Max = 13.5, range.Res_Median = 12.25;
  range.Res_WeightedAvarage = 12.75;
  struct TCase {
    TtlsLine type;
    TtlsCOpt range;
    double value;  // NaN: the legend text stays as it was
  };
  const double keep = std::nan("");
  const TCase cases[] = {
      {tlsl_min, tlslo_full, 1.5},        {tlsl_mean, tlslo_full, 2.5},
      {tlsl_max, tlslo_full, 3.5},        {tlsl_median, tlslo_full, 2.25},
      {tlsl_weightedAvarage, tlslo_full, 2.75}, {tlsl_min, tlslo_show, 11.5},
      {tlsl_mean, tlslo_show, 12.5},      {tlsl_max, tlslo_show, 13.5},
      {tlsl_median, tlslo_show, 12.25},   {tlsl_weightedAvarage, tlslo_show, 12.75},
      {tlsl_TrendLinear, tlslo_full, keep},
  };
  // One row, just so that the table is not empty. The expected values come from the two result
  // sets, not from this point.
  auto source = Points({{1, 1}});
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.type) * 10 + int(c.range));
    TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(c.type);
    line->SetCalcTimeRange(c.range);
    // The placeholder stands here twice and in both cases of letters; each occurrence must be
    // replaced.
    line->SetLegendText(QStringLiteral("Level $%trendformula$ m, again $%TRENDFORMULA$"));
    line->CalculateLegendText(source.get(), full, range);
    // Needs isnan, as NaN compares unequal even to itself.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(line->LegendMakroText().isEmpty());
    } else {
      // Formatted by the same locale-dependent function, so the check holds with a decimal comma
      // as well as a point.
      const QString v = StrFormatFloatShortLocale(c.value);
      EXPECT_EQ(line->LegendMakroText(), QStringLiteral("Level ") + v + QStringLiteral(" m, again ") + v);
    }
    line->FreeMySelf();
  }
}

TEST_F(CalculatedLines, LegendTextKeepsItsTextWithoutAValue) {
  TSummaryStatisticResults full, range;
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_min);
  line->SetCalcTimeRange(tlslo_full);
  line->SetLegendText(QStringLiteral("Min $%TRENDFORMULA$"));
  auto source = Points({{1, 4}});
  full.Res_Min = 4;
  line->CalculateLegendText(source.get(), full, range);
  // Kept as the yardstick: the two calls that follow must leave exactly this text standing,
  // neither emptied nor rewritten.
  const QString first = line->LegendMakroText();
  EXPECT_EQ(first, QStringLiteral("Min ") + StrFormatFloatShortLocale(4));
  // A minimum of exactly -1 counts as no value.
  full.Res_Min = -1;
  line->CalculateLegendText(source.get(), full, range);
  EXPECT_EQ(line->LegendMakroText(), first);
  // Without points nothing is computed.
  full.Res_Min = 9;
  // The minimum of 9 set above is a usable value, so an unchanged text can be due to the empty
  // table alone.
  auto empty = Points({});
  line->CalculateLegendText(empty.get(), full, range);
  EXPECT_EQ(line->LegendMakroText(), first);

  // A macro line only with a numeric macro value.
  TVClass_VDTimeLineSpecial* macro = Lines->AddSpecial(tlsl_macro);
  macro->SetLegendText(QStringLiteral("Limit $%TRENDFORMULA$"));
  macro->MacroValue = 7.5;
  // The value 7.5 stays the same for both calls; the flag alone decides whether the text is
  // filled.
  macro->MacroValueOK = false;
  macro->CalculateLegendText(source.get(), full, range);
  EXPECT_TRUE(macro->LegendMakroText().isEmpty());
  macro->MacroValueOK = true;
  macro->CalculateLegendText(source.get(), full, range);
  EXPECT_EQ(macro->LegendMakroText(), QStringLiteral("Limit ") + StrFormatFloatShortLocale(7.5));
}

TEST_F(CalculatedLines, MacroRangeOverShownNumericMacroLines) {
  struct TLine {
    TtlsLine type;
    bool ok;
    bool show;
    double value;
  };
  struct TCase {
    const char* name;
    std::vector<TLine> lines;
    bool any;
    double min, max;
  };
  // Without a line that counts, the result is the reversed pair 1.7e38 and -1.7e38, which any
  // ordinary number would narrow. In the last case 5 and -2 give -2 .. 5, while the hidden 99
  // stays out.
  const TCase cases[] = {
      {"none", {}, false, 1.7e38, -1.7e38},
      {"hidden or not numeric", {{tlsl_macro, true, false, 5}, {tlsl_macro, false, true, 6}}, false, 1.7e38, -1.7e38},
      {"not a macro line", {{tlsl_mean, true, true, 5}}, false, 1.7e38, -1.7e38},
      {"one", {{tlsl_macro, true, true, 5}}, true, 5, 5},
      {"two and a hidden one",
       {{tlsl_macro, true, true, 5}, {tlsl_macro, true, true, -2}, {tlsl_macro, true, false, 99}},
       true, -2, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new collection per case, so that the lines of one case do not widen the range of the next.
    auto lines = TVClass_VDTimeLineSpecials::CreateRoot();
    for (const TLine& l : c.lines) {
      TVClass_VDTimeLineSpecial* line = lines->AddSpecial(l.type);
      line->MacroValueOK = l.ok;
      line->SetShowLine(l.show);
      line->MacroValue = l.value;
    }
    // Start values that differ from the expected ones where nothing counts: both must be written
    // even when the answer is false.
    double min = 0, max = 0;
    // The answer has to be looked at before the range is used, since false comes with a minimum
    // above the maximum.
    EXPECT_EQ(lines->GesamtMacroMinMax(min, max), c.any);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }
}

TEST_F(CalculatedLines, MacroValuesFollowTheValueAxis) {
  TVClass_VDTimeLineSpecial* numeric = Lines->AddSpecial(tlsl_macro);
  numeric->MacroValue = 5;
  numeric->MacroValueOK = true;
  TVClass_VDTimeLineSpecial* text = Lines->AddSpecial(tlsl_macro);
  // Has the same value 5 as the first line but its MacroValueOK is not set, so the flag makes the
  // whole difference below.
  text->MacroValue = 5;
  auto axis = TVClass_ValueAxisParams::CreateRoot();
  axis->SetUserRange(true);
  axis->SetUserVon(0);
  axis->SetUserBis(10);
  Lines->NormiereMacros(axis.get());
  // (5 - 0) / (10 - 0) = 0.5, the value's share of the axis.
  EXPECT_NEAR(numeric->NMacroValue, 0.5, 1e-9);
  // NaN marks a line without a numeric value; 0 would be mistaken for the lower end of the axis.
  EXPECT_TRUE(std::isnan(text->NMacroValue));

  // Without an object no macro gives a number.
  Lines->CalculateMacros(nullptr);
  // The flag set by hand above is cleared, so the 5 left from before no longer counts as a valid
  // value.
  EXPECT_FALSE(numeric->MacroValueOK);
}

TEST_F(CalculatedLines, TextsAreKeptPerLanguageAndNamesSayKindAndRange) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_max);
  line->SetLegendText(QStringLiteral("Highest"));
  line->SetMacro(QStringLiteral("$DEPTH$"));
  EXPECT_EQ(line->LegendText(), QStringLiteral("Highest"));
  EXPECT_EQ(line->Macro(), QStringLiteral("$DEPTH$"));
  // The setters have also filled the lists per language, unlike the direct writes to the
  // properties below.
  EXPECT_GT(line->LegendText_LocalizeStrings()->Count(), 0);
  EXPECT_GT(line->Macro_LocalizeStrings()->Count(), 0);

  // A line stored with plain texts only gets them as the current language's when copied.
  TVClass_VDTimeLineSpecial* plain = Lines->AddSpecial(tlsl_macro);
  // Writes the stored properties by index, past the setters: 4 is the macro and 5 the legend text,
  // as the copy shows.
  plain->SetPVString(4, QStringLiteral("$LEVEL$"));
  plain->SetPVString(5, QStringLiteral("Old text"));
  // Makes sure the lists are empty at the start; otherwise the texts found in the copy would prove
  // nothing.
  ASSERT_EQ(plain->LegendText_LocalizeStrings()->Count(), 0);
  auto copy = plain->CreateRootClassCopy();
  // Points into copy, which owns the object and must stay alive for the checks.
  auto* migrated = static_cast<TVClass_VDTimeLineSpecial*>(copy.get());
  EXPECT_EQ(migrated->LegendText_LocalizeStrings()->GetUIString(gstr_automatic), QStringLiteral("Old text"));
  EXPECT_EQ(migrated->Macro_LocalizeStrings()->GetUIString(gstr_automatic), QStringLiteral("$LEVEL$"));

  struct TCase {
    TtlsLine type;
    TtlsCOpt range;
    quint16 kind;   // 0: none
    quint16 range_msg;  // 0: no range text
  };
  const TCase cases[] = {
      {tlsl_min, tlslo_show, 6152, 3420},        {tlsl_mean, tlslo_full, 6149, 3421},
      {tlsl_max, tlslo_show, 6148, 3420},        {tlsl_weightedAvarage, tlslo_show, 4849, 3420},
      {tlsl_median, tlslo_show, 6150, 3420},     {tlsl_TrendLinear, tlslo_full, 1425, 3421},
      {tlsl_TrendExponentiell, tlslo_show, 1428, 3420}, {tlsl_TrendLogarithmisch, tlslo_show, 1430, 3420},
      {tlsl_TrendPolynomisch2, tlslo_show, 1431, 3420}, {tlsl_TrendPolynomisch3, tlslo_show, 1432, 3420},
      {tlsl_macro, tlslo_full, 3437, 0},
  };
  for (const TCase& c : cases) {
    // One line is switched through all kinds, so its name must follow the current type and range
    // and not be kept from an earlier turn.
    line->SetSLineType(c.type);
    line->SetCalcTimeRange(c.range);
    // A minimum of the shown range reads as message 6152 followed by message 3420 in brackets. The
    // macro line has no range part, although a range is set on it as well.
    const QString expected =
        c.range_msg ? GetMsgText(c.kind) + QStringLiteral(" (") + GetMsgText(c.range_msg) + QLatin1Char(')') : GetMsgText(c.kind);
    EXPECT_EQ(line->GetUserClassName(), expected) << int(c.type);
  }
}

TEST_F(CalculatedLines, TrendResultTextsShowTheFitAndNothingOfARegression) {
  TVClass_VDTimeLineSpecial* line = Lines->AddSpecial(tlsl_TrendLinear);
  line->SetCalcTimeRange(tlslo_full);
  auto source = Points(Sample({1, 2, 3, 4}, [](double x) { return -2 * x + 3; }));
  Lines->CalculateTrends(source.get(), 0, 0, false);
  TVClass_RegressionTextResults* texts = line->RegressionTextResults();
  const TTrendLineInfo& info = line->TrendLineInfo();
  // The first four kinds repeat the texts of the trend. The others, rrtt_FitRSquare among them,
  // stay empty under a trend line.
  const struct {
    TRegrResTextType type;
    QString text;
  } cases[] = {
      {rrtt_FitFormula, info.Formula},      {rrtt_FitCorrCoeff, info.CorrCoeff},
      {rrtt_FitQuality, info.FitQuality},   {rrtt_FitFValue, info.FStatistic},
      {rrtt_FitRSquare, QString()},         {rrtt_RegressionFormula, QString()},
      {rrtt_RSquare, QString()},            {rrtt_ChiSquare, QString()},
      {rrtt_CriticalT, QString()},          {rrtt_CriticalF, QString()},
      {rrtt_TValues, QString()},            {rrtt_ValStatistics, QString()},
  };
  for (const auto& c : cases) {
    // The text is added to the line's own collection and finds its values through that owner; it
    // is given no values itself.
    TVClass_RegressionTextResult* text = texts->AddTextResult(c.type);
    EXPECT_EQ(text->DisplayText(), c.text) << int(c.type);
  }
  // Checks against a fixed text, because the loop compares with TrendLineInfo and would also pass
  // if both sides were empty.
  EXPECT_EQ(texts->TextResult(0)->DisplayText().toStdString(), "y = -2x + 3");
  // A text outside any trend line or regression shows nothing.
  auto lone = TVClass_RegressionTextResult::CreateRoot();
  // The same kind that has just shown a formula, so the empty text below comes from the missing
  // owner and not from the kind.
  lone->SetTextType(rrtt_FitFormula);
  EXPECT_TRUE(lone->DisplayText().isEmpty());
}

}  // namespace
