// The scale of a value axis: overall range, drawn axis, normalising, category axes,
// presets and the angle axis.

#include <gtest/gtest.h>

#include "core/statistics.h"
#include "graphics/logs/value_axis.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Checks the scale of a value axis in the order a drawing uses it: collect the data range, check
// it, calculate the drawn axis, then turn values into positions from 0 to 1. Results of one step
// stay in the axis object and feed the next, so a test that skips a step sets the needed values
// itself, often through a user range. The default user range runs from 0 to 100, which makes a
// normalised value simply the value divided by 100.
class ValueAxis : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests share what is registered here and
  // must not change it.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // An axis holding the data range AMin .. AMax, checked and drawn.
  static std::unique_ptr<TVClass_ValueAxisParams> Drawn(double AMin, double AMax,
                                                        const std::function<void(TVClass_ValueAxisParams&)>& ASetup = {}) {
    auto a = TVClass_ValueAxisParams::CreateRoot();
    // Options are set before the range is checked, because a user range or a minimum range changes
    // what CheckGesamtMinMax does with a single value.
    if (ASetup) ASetup(*a);
    a->ResetGesamtMinMax();
    // With false the values widen the range already held; after the reset that range is empty, so
    // the result is exactly AMin to AMax.
    a->SetGesamtMinMax(AMin, AMax, false);
    a->CheckGesamtMinMax();
    a->CalculateDrawing();
    return a;
  }
};

TEST_F(ValueAxis, DefaultsAreStoredAsDeclared) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  EXPECT_EQ(a->Step(), 10);
  EXPECT_EQ(a->AnzahlTeil(), 1);
  EXPECT_FALSE(a->UserRange());
  EXPECT_EQ(a->UserBis(), 100);
  EXPECT_EQ(a->AnzahlHaupt(), 2);
  EXPECT_EQ(a->Decimals(), 2);
  EXPECT_TRUE(a->RoundAuto());
  EXPECT_EQ(a->RoundPercent(), 5);
  EXPECT_TRUE(a->DrawAxis());
  ASSERT_NE(a->ExtValueAxisRange(), nullptr);
  EXPECT_EQ(a->ExtValueAxisRange()->MinRange(), 100);
  EXPECT_EQ(a->ExtValueAxisRange()->RangeDataSerie(), 1);
  // An empty range is stored inverted, with the minimum at the large positive end. The first
  // ordinary value is below the one and above the other, so it replaces both.
  EXPECT_EQ(a->GesamtMin, 1.7e38);
  EXPECT_EQ(a->GesamtMax(), -1.7e38);
  EXPECT_EQ(a->CategorieLabels()->Count(), 0);
}

TEST_F(ValueAxis, OverallRangeIsWidenedAndChecked) {
  struct TCase {
    const char* name;
    std::function<void(TVClass_ValueAxisParams&)> setup;
    double min, max;
    // The widening is not symmetric. The value 10 is first lowered by a tenth to 9, then the upper
    // end gains a tenth of that 9, giving 10.9. A tenth of 0 is 0, so zero stays a range without
    // width. The inverted empty range is replaced by a usable one.
    double wantMin, wantMax;
  };
  const TCase cases[] = {
      {"one value is widened by a tenth", {}, 10, 10, 9, 10.9},
      {"zero stays zero", {}, 0, 0, 0, 0},
      {"no data, fixed step", {}, 1.7e38, -1.7e38, 0, 100},
      {"no data, main-interval count", [](TVClass_ValueAxisParams& a) { a.SetUseAnzahlHaupt(true); }, 1.7e38, -1.7e38,
       0, 1},
      {"one value with a user range stays", [](TVClass_ValueAxisParams& a) { a.SetUserRange(true); }, 10, 10, 10, 10},
      {"one value with a minimum range stays",
       [](TVClass_ValueAxisParams& a) { a.ExtValueAxisRange()->SetUseMinRange(true); }, 10, 10, 10, 10},
  };
  for (const TCase& c : cases) {
    auto a = TVClass_ValueAxisParams::CreateRoot();
    if (c.setup) c.setup(*a);
    a->ResetGesamtMinMax();
    a->SetGesamtMinMax(c.min, c.max, false);
    a->CheckGesamtMinMax();
    EXPECT_DOUBLE_EQ(a->GesamtMin, c.wantMin) << c.name;
    EXPECT_DOUBLE_EQ(a->GesamtMax(), c.wantMax) << c.name;
  }
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->AlignGesamtMinMax(5, 7);
  a->AlignGesamtMinMax(6, 9);
  a->SetGesamtMinMax(2, 8, false);
  // The two AlignGesamtMinMax calls give 5 to 9. Adding 2 to 8 with false lowers the minimum to 2
  // but keeps the larger maximum 9.
  EXPECT_EQ(a->GesamtMin, 2);
  EXPECT_EQ(a->GesamtMax(), 9);
  // With true the old range is dropped, so it can also become narrower.
  a->SetGesamtMinMax(4, 5, true);
  EXPECT_EQ(a->GesamtMin, 4);
  EXPECT_EQ(a->GesamtMax(), 5);
}

TEST_F(ValueAxis, DrawnAxisFromTheData) {
  struct TCase {
    const char* name;
    std::function<void(TVClass_ValueAxisParams&)> setup;
    double min, max;
    double start, end, step;
    // With a fixed step the counters are the ends counted in steps: -2 x 10 is -20 and 4 x 10 is
    // 40. With two main intervals the end counter is 3, one step beyond the end value of 2 x 50.
    qint32 startCounter, endCounter;
  };
  const TCase cases[] = {
      {"defaults with margin", {}, 3, 87, 0, 100, 10, 0, 10},
      {"two main intervals",
       [](TVClass_ValueAxisParams& a) { a.SetUseAnzahlHaupt(true); }, 3, 87, 0, 100, 50, 0, 3},
      {"minimum range shifted to zero",
       [](TVClass_ValueAxisParams& a) {
         // Data from 10 to 20 span only 10, less than the minimum of 100. The axis is stretched to
         // 100 and begins at 0 instead of reaching below it.
         a.ExtValueAxisRange()->SetUseMinRange(true);
         a.ExtValueAxisRange()->SetMinRange(100);
       },
       10, 20, 0, 100, 10, 0, 10},
      {"user range", [](TVClass_ValueAxisParams& a) { a.SetUserRange(true); a.SetUserVon(-20); a.SetUserBis(40); }, 3,
       87, -20, 40, 10, -2, 4},
      // The start moves down by one, then two steps: -80, -90, -110.
      {"negative data", {}, -87, -3, -110, 0, 10, -11, 0},
  };
  for (const TCase& c : cases) {
    auto a = Drawn(c.min, c.max, c.setup);
    EXPECT_DOUBLE_EQ(a->StartValue, c.start) << c.name;
    EXPECT_DOUBLE_EQ(a->EndValue(), c.end) << c.name;
    EXPECT_DOUBLE_EQ(a->StepValue, c.step) << c.name;
    EXPECT_EQ(a->StartCounter, c.startCounter) << c.name;
    EXPECT_EQ(a->EndCounter, c.endCounter) << c.name;
  }
  auto a = Drawn(3, 87, [](TVClass_ValueAxisParams& p) { p.SetUseAnzahlHaupt(true); });
  EXPECT_EQ(a->RoundToRange, 1);
}

// An area's value range is the data range; one value is widened as the overall range
// is, a value of 0 to 0..1, so that the area has width.
TEST_F(ValueAxis, AnAreaDrawsTheDataRangeWithOneValueWidened) {
  const struct {
    const char* Case;
    bool UserRange;
    double Min, Max, DrawnMin, DrawnMax;
  } cases[] = {
      {"a range of values", false, 1, 15, 1, 15},
      {"one value", false, 6, 6, 5.4, 6.54},
      {"one negative value", false, -10, -10, -11, -8.9},
      {"one value 0", false, 0, 0, 0, 1},
      {"a user range takes no part", true, 6, 6, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    auto a = TVClass_ValueAxisParams::CreateRoot();
    a->SetUserRange(c.UserRange);
    // DrawnRange changes both arguments in place, so it works on copies of the constant case. For
    // -10 the tenth is taken from the magnitude: down to -11, then up by 1.1 to -8.9.
    double min = c.Min, max = c.Max;
    a->DrawnRange(min, max);
    EXPECT_DOUBLE_EQ(min, c.DrawnMin);
    EXPECT_DOUBLE_EQ(max, c.DrawnMax);
  }
}

TEST_F(ValueAxis, RangeMacrosMoveTheEndByTheirType) {
  // The data end at 50. trdt_MacroMax only limits that end, so 200 leaves 50 and 30 cuts it to 30,
  // while trdt_MacroAbsolut puts the end at 200 whatever the data say.
  for (const auto& [type, upper, wantEnd] :
       {std::tuple{trdt_MacroMax, 200.0, 50.0}, std::tuple{trdt_MacroAbsolut, 200.0, 200.0},
        std::tuple{trdt_MacroMax, 30.0, 30.0}}) {
    auto a = TVClass_ValueAxisParams::CreateRoot();
    // Automatic rounding is off, since it would move the end and hide the effect of the macro.
    a->SetRoundAuto(false);
    TVClass_ExtValueAxisRange* ext = a->ExtValueAxisRange();
    ext->SetRangeData(true);
    ext->SetUpperRangeDataType(type);
    ext->UpperRange = upper;
    // The limit and its valid flag are set by hand, in place of evaluating a macro.
    ext->UpperRangeOK = true;
    a->SetGesamtMinMax(10, 50, true);
    a->CalculateDrawing();
    EXPECT_DOUBLE_EQ(a->EndValue(), wantEnd) << int(type) << " " << upper;
  }
}

TEST_F(ValueAxis, NormalisesLinearMirroredAndLogarithmic) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->SetUserRange(true);
  EXPECT_DOUBLE_EQ(a->NormiereEinzelWert(25), 0.25);
  EXPECT_DOUBLE_EQ(a->ReNormiereEinzelWert(0.25), 25);
  a->SetSpiegel(true);
  // Mirroring turns a position p into 1 - p, here 1 - 0.25, and the way back undoes it, so 0.75
  // gives 25 again.
  EXPECT_DOUBLE_EQ(a->NormiereEinzelWert(25), 0.75);
  EXPECT_DOUBLE_EQ(a->ReNormiereEinzelWert(0.75), 25);

  auto log = TVClass_ValueAxisParams::CreateRoot();
  log->SetUserRange(true);
  log->SetUserVon(1);
  log->SetUserBis(1000);
  log->SetLogScale(true);
  // On a logarithmic axis from 1 to 1000 the value 100 lies at 2 of 3 decades. The position is
  // rounded to six decimals, so 0.666667 is expected exactly.
  EXPECT_DOUBLE_EQ(log->NormiereEinzelWert(100), 0.666667);
  EXPECT_DOUBLE_EQ(log->LogMulti, 1e9);
  // A value below the start gives -1, a fixed mark outside 0 to 1, and not its true logarithmic
  // position of about -0.1.
  EXPECT_DOUBLE_EQ(log->NormiereEinzelWert(0.5), -1);
  EXPECT_NEAR(log->ReNormiereEinzelWert(2.0 / 3), 100, 1e-6);
  log->SetSpiegel(true);
  // The mark is mirrored as well, 1 - (-1) = 2, and so still lies outside the axis.
  EXPECT_DOUBLE_EQ(log->NormiereEinzelWert(0.5), 2);
}

TEST_F(ValueAxis, ScaleFallsBackToOne) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  EXPECT_EQ(a->GetOutHorScale(0, 100, 0), 1);
  // An empty width or an empty value range has no meaningful quotient, so the scale becomes 1.
  // Otherwise it is value units per graphic unit: 100 / 50 = 2.
  EXPECT_EQ(a->GetOutHorScale(5, 5, 10), 1);
  EXPECT_EQ(a->GetOutHorScale(0, 100, 50), 2);
  // min = max = 0: the scale is 1, positions are the values.
  auto zero = Drawn(0, 0);
  EXPECT_EQ(zero->GetOutHorScale01(), 1);
}

TEST_F(ValueAxis, FixedLengthAndStepCorrection) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->SetUserRange(true);
  a->SetUserAbstCMM(100);
  a->CalcGraphicParams(0, 0);
  // The fixed length is the number of intervals times the distance: 100 / 10 gives 10 steps of
  // 100, so 1000. Counting by main intervals leaves the default 2, so 200 below.
  EXPECT_EQ(a->ActGraphicWide, 1000);
  a->SetUseAnzahlHaupt(true);
  a->CalcGraphicParams(0, 0);
  EXPECT_EQ(a->ActGraphicWide, 200);

  auto b = TVClass_ValueAxisParams::CreateRoot();
  b->SetStep(0);
  b->SetAnzahlHaupt(0);
  b->CalcGraphicParams(0, 5000);
  // A step of 0 cannot divide an axis. It is replaced by 50, a hundredth of the 5000 passed, and
  // written back to the stored property; the interval count is raised to 1 in the same way.
  EXPECT_EQ(b->Step(), 50);
  EXPECT_EQ(b->AnzahlHaupt(), 1);
  // Without a fixed length the width is reported as -1, not 0.
  EXPECT_EQ(b->ActGraphicWide, -1);
}

TEST_F(ValueAxis, BatchesNormaliseTablesPointsAndStatistics) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->SetUserRange(true);
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"R", "A"}) t->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Double, 10);
  TVClass_Record* r = t->AppendRecord();
  r->SetValueReal(0, 50.0);
  r->SetValueReal(1, 90.0);
  a->NormiereWerte(t.get(), 0, 1);
  // The value is overwritten in the table: 50 is 0.5 on this axis, and the result lies one higher.
  EXPECT_DOUBLE_EQ(t->GetRecord(0)->GetValueReal(0), 1.5);

  // Column 0 was overwritten above and needs its raw value again; column 1 still holds 90.
  r->SetValueReal(0, 50.0);
  auto angle = TVClass_AngleParam::CreateRoot();
  angle->SetZeroPosition(0);
  angle->SetDirection(rot_positiv);
  a->NormiereKreisWerte(t.get(), 0, 1, angle.get());
  // Radius and angle are both replaced by a position. The comparison has a tolerance because
  // trigonometry is involved.
  EXPECT_NEAR(t->GetRecord(0)->GetValueReal(0), 0.5, 1e-6);
  EXPECT_NEAR(t->GetRecord(0)->GetValueReal(1), 0, 1e-6);

  auto points = TVClass_PolyPoints::CreateRoot();
  TVClass_PolyPoint* p1 = points->AddPoint(0, 0, 20, 40);
  TVClass_PolyPoint* p2 = points->AddPoint(0, 0, 0.3, 0.3);
  // A point that does not use its own X is placed by its axis value, 10 / 100 = 0.1. A point that
  // does use it is taken as already normalised and keeps 0.3.
  p1->SetUseX(false);
  p2->SetUseX(true);
  p1->SetXAxis(10);
  a->CheckNormierePolyPointsX(points.get());
  EXPECT_DOUBLE_EQ(p1->RX(), 0.1);
  EXPECT_DOUBLE_EQ(p2->RX(), 0.3);
  a->NormierePolyPointsY(points.get());
  EXPECT_DOUBLE_EQ(p1->RY(), 0.4);
  a->ReNormierePolyPointsY(points.get());
  EXPECT_DOUBLE_EQ(p1->RY(), 40);

  TSummaryStatisticResults s;
  s.Res_Min = 10;
  s.Res_Mean = 50;
  s.Res_WeightedAvarage = 75;
  a->NormiereStatisticResults(s);
  // Normalised results go into separate NRes_ fields.
  EXPECT_DOUBLE_EQ(s.NRes_Min, 0.1);
  EXPECT_DOUBLE_EQ(s.NRes_Mean, 0.5);
  EXPECT_DOUBLE_EQ(s.NRes_WeightedAvarage, 0.75);
}

TEST_F(ValueAxis, CategoryAxesAndPresets) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->SetAxisCategories(5, true, false);
  EXPECT_TRUE(a->UserRange());
  EXPECT_EQ(a->UserVon(), 0);
  EXPECT_EQ(a->UserBis(), 5);
  EXPECT_EQ(a->AnzahlHaupt(), 5);
  EXPECT_EQ(a->Decimals(), 0);
  EXPECT_TRUE(a->CutDec());
  a->SetAxisCategories(0, true, true);
  // A count of 0 is treated as one category, so the axis keeps a width.
  EXPECT_EQ(a->UserBis(), 1);

  a->SetGesamtMinMax(0, 40, true);
  a->PrepareAxisCategories(3, true);
  // Both ends move outwards by 2, a twentieth of the range of 40.
  EXPECT_DOUBLE_EQ(a->UserVon(), -2);
  EXPECT_DOUBLE_EQ(a->UserBis(), 42);

  a->CategorieLabels()->AddLabel(7, QStringLiteral("x"));
  a->ClearCategoriesLabels();
  // Clearing does not leave the list empty. It drops the label at 7 and puts in one blank label
  // for each of the 3 categories, at positions 0 to 2.
  ASSERT_EQ(a->CategorieLabels()->Count(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(a->CategorieLabels()->At(i)->LabelPosition, i);
    EXPECT_TRUE(a->CategorieLabels()->At(i)->LabelCaption.isEmpty());
  }

  a->PrepareForCharts();
  EXPECT_FALSE(a->UserRange());
  EXPECT_EQ(a->AnzahlHaupt(), 3);
  EXPECT_EQ(a->AnzahlTeil(), 4);
}

TEST_F(ValueAxis, StackPercentSavesAndRestoresTheScale) {
  auto a = TVClass_ValueAxisParams::CreateRoot();
  a->SetLogScale(true);
  a->SetUserBis(500);
  // The argument says whether to restore: false saves the current scale and switches to percent,
  // true brings the saved values back. The calls therefore belong in pairs, in this order.
  a->SetForStackPercent(false);
  EXPECT_FALSE(a->LogScale());
  EXPECT_TRUE(a->UserRange());
  EXPECT_EQ(a->UserBis(), 100);
  EXPECT_EQ(a->Decimals(), 1);
  a->SetForStackPercent(true);
  EXPECT_TRUE(a->LogScale());
  EXPECT_FALSE(a->UserRange());
  EXPECT_EQ(a->UserBis(), 500);

  auto off = TVClass_ValueAxisParams::CreateRoot();
  off->SetDrawAxis(false);
  off->SetForStackPercent(false);
  // An axis that is not drawn is left alone: no user range is set and the decimals stay at their
  // default 2.
  EXPECT_FALSE(off->UserRange());
  EXPECT_EQ(off->Decimals(), 2);
}

TEST_F(ValueAxis, AngleAxisAndSegments) {
  auto a = TVClass_AngleParam::CreateRoot();
  EXPECT_EQ(a->ZeroPosition(), 270);
  EXPECT_EQ(a->Direction(), rot_negativ);
  EXPECT_EQ(a->ZeroAngle(), -270);
  // The direction gives the sign of the whole sum: -(270 + 30) = -300, and 270 + 30 = 300 once it
  // is positive.
  EXPECT_EQ(a->Angle(30), -300);
  a->SetDirection(rot_positiv);
  EXPECT_EQ(a->ZeroAngle(), 270);
  EXPECT_EQ(a->Angle(30), 300);

  TVClass_ColoredSegmentDef* colored = a->SegmentDef()->ColoredSegmentDef();
  EXPECT_EQ(a->SegmentDef()->SimpleSegmentDef()->SegmentCount(), 8);
  EXPECT_EQ(colored->SegmentCount(), 15);
  ASSERT_EQ(colored->SourceColors()->Count(), 4);
  EXPECT_EQ(colored->SourceColors()->GetColorName(0), QStringLiteral("0xFF0000"));
  EXPECT_EQ(colored->SourceColors()->GetColor(3), 0x0000FF);
  // The gradient has to be calculated before its colours are read; it spreads the 4 source colours
  // over the 15 segments, one colour each.
  colored->CalculateGradient();
  EXPECT_EQ(colored->NamedGradienColors()->Count(), 15);
}

}  // namespace
