// The rose chart: records sorted by direction into sectors and by value into classes,
// the sectors' shares with the scale and rings they give, and the stacked bars; and its
// stored form.

#include <gtest/gtest.h>

#include <cmath>

#include "../../data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "drawing/world_points_3d.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/rose_chart.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "support/reloaded.h"

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

QByteArray Stored(TV_Vardok& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  return s.Data();
}

// A borehole to translate the formulas against, and a rose over the fields DIR and SPD
// of its input records with the given sector and value-class counts.
class RoseChart : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = object_test::MakeDefinitions();
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(Q("0A1234"), 1, Defs.get(), Q("BOR"));
    Input = TVClass_Table::CreateRoot();
    Input->FieldDefs()->AddField(Q("DIR"), Q("N"), 8, 2);
    Input->FieldDefs()->AddField(Q("SPD"), Q("N"), 8, 2);
    Rose = TVClass_VDChartRose::CreateRoot();
    Rose->GetAngleParam()->SetFormula(Q("$DIR$"));
    Rose->GetValueParam()->SetFormula(Q("$SPD$"));
    Rose->ConnectInputData(Input.get());
  }
  void Divide(quint8 ASectors, qint32 AClasses) {
    Rose->GetAngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(ASectors);
    Rose->GetValueParam()->SegmentDef()->ColoredSegmentDef()->SetSegmentCount(AClasses);
  }
  void Add(const char* ADirection, const char* AValue) {
    TVClass_Record* r = Input->AppendRecord();
    r->SetValue(0, Q(ADirection));
    r->SetValue(1, Q(AValue));
  }
  // The values of each sector as "value/class", sectors separated by "|".
  QString Sectors() const {
    QStringList sectors;
    const TVClass_Tables* tables = Rose->SegmentTables();
    for (qint32 i = 0; i < tables->Count(); ++i) {
      QStringList v;
      for (qint32 r = 0; r < tables->Table(i)->GetRecordCount(); ++r)
        v << QString::number(tables->Table(i)->GetRecord(r)->GetValueReal(0)) + u'/' +
                 QString::number(tables->Table(i)->GetRecord(r)->GetValueReal(1));
      sectors << v.join(u' ');
    }
    return sectors.join(u'|');
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_Table> Input;
  std::unique_ptr<TVClass_VDChartRose> Rose;
};

}  // namespace

// Sector bounds are whole degrees, halves rounded to even (22.5 to 22, 67.5 to 68);
// sector 0 lies about 0.
TEST_F(RoseChart, AnglesFallIntoTheSectorOfTheirRoundedBounds) {
  struct {
    qint32 Sectors;
    double Angle;
    qint32 Sector;
  } cases[] = {
      {8, 0, 0},    {8, 21.9, 0}, {8, 22, 1},  {8, 67.9, 1}, {8, 68, 2}, {8, 337.9, 7}, {8, 338, 0},
      {8, 360, 0},  {8, -5, -1},  {8, 360.5, -1},
      // 90-degree sectors have whole bounds.
      {4, 44.9, 0}, {4, 45, 1},   {4, 314.9, 3}, {4, 315, 0},
      // One sector is the whole circle; none classifies nothing.
      {1, 180, 0},  {1, 0, 0},    {0, 10, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(RoseSectorOfAngle(c.Angle, c.Sectors), c.Sector) << c.Sectors << " " << c.Angle;
}

// Eight sectors, two value classes: each record lands in its sector and class; the
// largest share (4 of 8) sets the scale, the bars stack the classes outwards.
TEST_F(RoseChart, SectorsClassesSharesAndBars) {
  Divide(8, 2);
  for (const auto& [direction, value] :
       {std::pair{"0", "1"}, {"360", "2"}, {"10", "3"}, {"45", "4"}, {"90", "5"}, {"-5", "6"}, {"350", "7"},
        {"200", ""}, {"", "3"}, {"22", "8"}, {"337", "9"}})
    Add(direction, value);
  Rose->Calculate(Object.get());
  // -5 lies in no sector; a record without direction or value is left out.
  EXPECT_EQ(Sectors(), Q("1/0 2/0 3/0 7/1|4/0 8/1|5/0|||||9/1"));
  EXPECT_EQ(Rose->FValue_MESCount, 8);
  EXPECT_EQ(Rose->FMin, 1);
  EXPECT_EQ(Rose->FMax, 9);
  EXPECT_EQ(Rose->FEchtMaxPercent, 50);
  EXPECT_EQ(Rose->FMaxPercent, 50);
  EXPECT_EQ(Rose->FCircleCount, 4);
  EXPECT_DOUBLE_EQ(Rose->GetBorderValue(1), 5);
  EXPECT_DOUBLE_EQ(Rose->GetCircleRadius(2), 0.4);
  EXPECT_EQ(Rose->GetCircleRadiusName(2), Q("20%"));

  // Per bar: its inner and outer radius, its direction (sector i at 270 - 45 i degrees,
  // turning negatively) and colour index.
  const TVClass_Table* bars = Rose->ResultTable();
  ASSERT_EQ(bars->FieldDefs()->Count(), 9);
  const TVClass_ColorPalette* gradient = Rose->GetValueParam()->SegmentDef()->ColoredSegmentDef()->NamedGradienColors();
  ASSERT_EQ(gradient->Count(), 2);
  struct TBar {
    double Inner, Outer, Angle;
    qint32 Colour;
  } expected[] = {{0, 0.75, 270, 0}, {0.75, 1, 270, 1}, {0, 0.25, 225, 0}, {0.25, 0.5, 225, 1},
                  {0, 0.25, 180, 0}, {0, 0.25, -45, 1}};
  ASSERT_EQ(bars->GetRecordCount(), std::ssize(expected));
  for (qint32 i = 0; i < bars->GetRecordCount(); ++i) {
    const TVClass_Record* b = bars->GetRecord(i);
    const TBar& e = expected[i];
    const double rad = e.Angle * M_PI / 180;
    // Corner 1 at (inner, 0.01), corner 3 at (outer, -0.01), both turned by the angle.
    EXPECT_NEAR(b->GetValueReal(0), e.Inner * std::cos(rad) - 0.01 * std::sin(rad), 1e-9) << i;
    EXPECT_NEAR(b->GetValueReal(1), e.Inner * std::sin(rad) + 0.01 * std::cos(rad), 1e-9) << i;
    EXPECT_NEAR(b->GetValueReal(4), e.Outer * std::cos(rad) + 0.01 * std::sin(rad), 1e-9) << i;
    EXPECT_NEAR(b->GetValueReal(5), e.Outer * std::sin(rad) - 0.01 * std::cos(rad), 1e-9) << i;
    EXPECT_EQ(b->GetValueInt(8), gradient->GetColor(e.Colour)) << i;
  }
  // Turning positively puts sector 1 at 270 + 45 degrees.
  Rose->GetAngleParam()->SetDirection(rot_positiv);
  Rose->Calculate(Object.get());
  EXPECT_NEAR(bars->GetRecord(2)->GetValueReal(4), 0.25 * std::cos(315 * M_PI / 180) + 0.01 * std::sin(315 * M_PI / 180),
              1e-9);
  ASSERT_EQ(Rose->GetAngleSegmentCount(), 8);
  ASSERT_EQ(Rose->GetValueSegmentCount(), 2);

  // A calculation that classifies nothing leaves no bars of the one before.
  Input->ClearRecords();
  Add("-5", "1");
  Rose->Calculate(Object.get());
  EXPECT_EQ(Rose->FValue_MESCount, 0);
  EXPECT_EQ(Rose->ResultTable()->GetRecordCount(), 0);
  EXPECT_EQ(Rose->FMaxPercent, 0);
  // Without an object nothing can be translated, so nothing is classified.
  Add("10", "1");
  Rose->Calculate(nullptr);
  EXPECT_EQ(Rose->FValue_MESCount, 0);
}

// The scale is the largest share rounded up to a multiple of 5 %; the rings are 5 % apart
// below 45 %, else 10 %, the outermost one dropped when it would lie on the scale.
TEST_F(RoseChart, TheLargestShareSetsTheScaleAndTheRings) {
  struct {
    qint32 Largest;  // records in sector 0, out of 100 (the rest spread over sectors 1 to 7)
    double MaxPercent;
    quint8 Rings;
    double Ring1;  // radius of ring 1 in the unit circle
  } cases[] = {{23, 25, 4, 5.0 / 23}, {25, 25, 4, 5.0 / 25}, {50, 50, 4, 10.0 / 50}, {44, 45, 8, 5.0 / 44},
               {45, 45, 3, 10.0 / 45}, {100, 100, 9, 0.1}};
  Divide(8, 3);
  for (const auto& c : cases) {
    Input->ClearRecords();
    for (qint32 i = 0; i < 100; ++i) Add(i < c.Largest ? "0" : QByteArray::number(45 * (1 + i % 7)).constData(), "1");
    Rose->Calculate(Object.get());
    EXPECT_EQ(Rose->FEchtMaxPercent, c.Largest) << c.Largest;
    EXPECT_EQ(Rose->FMaxPercent, c.MaxPercent) << c.Largest;
    EXPECT_EQ(Rose->FCircleCount, c.Rings) << c.Largest;
    EXPECT_NEAR(Rose->GetCircleRadius(1), c.Ring1, 1e-12) << c.Largest;
    // Equal values all fall into class 0.
    EXPECT_EQ(Rose->SegmentTables()->Table(0)->GetRecord(0)->GetValueInt(1), 0) << c.Largest;
  }
}

// The sector points turn the given point about the origin; the data types come from
// both formulas.
TEST_F(RoseChart, SegmentPointsAndDataTypes) {
  Divide(4, 2);
  Rose->CalcSegmentPoints(1, 0);
  ASSERT_EQ(Rose->SegmentPoints()->Count(), 4);
  const double expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_NEAR(Rose->GetAngleSemgentPoint(i)->X(), expected[i][0], 1e-12) << i;
    EXPECT_NEAR(Rose->GetAngleSemgentPoint(i)->Y(), expected[i][1], 1e-12) << i;
  }
  EXPECT_EQ(Rose->GetAngleSemgentPoint(4), nullptr);
  Rose->GetAngleParam()->SetFormula(Q("$WND:DIR$"));
  Rose->GetValueParam()->SetFormula(Q("$WND:SPD$ * $CAL:F$"));
  QStringList types{Q("OLD")};
  Rose->GetUsedDatTypes(types);
  EXPECT_EQ(types, (QStringList{Q("WND"), Q("CAL")}));
}

// A rose with its settings loads back equal in the binary, class XML and JSON forms;
// a new one has the defaults of its legend and angle.
TEST_F(RoseChart, StoredFormsLoadBackEqual) {
  EXPECT_EQ(Rose->GetAngleParam()->ZeroPosition(), 270);
  EXPECT_EQ(Rose->GetAngleParam()->Direction(), rot_negativ);
  const TVClass_Chart_ValueLegend* legend = Rose->GetLegend();
  EXPECT_TRUE(legend->DrawLegend());
  EXPECT_EQ(legend->XOffset(), 12);
  EXPECT_EQ(legend->YOffset(), 0);
  EXPECT_EQ(legend->XWidth(), 30);
  EXPECT_EQ(legend->YHeight(), 300);
  EXPECT_EQ(legend->Decimals(), 1);
  EXPECT_EQ(legend->Align(), 2);
  EXPECT_NE(legend->LegendText(), nullptr);
  EXPECT_EQ(Rose->GetDataSource()->DataSourceType(), 8);

  Divide(12, 5);
  Rose->GetValueParam()->SetTitle(Q("Wind speed"));
  Rose->GetLegend()->SetYHeight(450);
  Rose->GetDataSource()->SetQueryName(Q("-> Wind"));
  const QByteArray original = Stored(*Rose);
  for (int form = 0; form < 3; ++form) {
    auto back = TVClass_VDChartRose::CreateRoot();
    if (form == 0) back = Reloaded(*Rose);
    else if (form == 1) back->LoadFromClassXMLString(Rose->SaveToClassXMLString());
    else back->LoadFromClassJSONString(Rose->SaveToClassJSONString());
    EXPECT_EQ(Stored(*back), original) << "form " << form;
    EXPECT_EQ(back->GetAngleSegmentCount(), 12) << "form " << form;
    EXPECT_EQ(back->GetValueSegmentCount(), 5) << "form " << form;
    EXPECT_EQ(back->GetValueParam()->Title(), Q("Wind speed")) << "form " << form;
    EXPECT_EQ(back->GetLegend()->YHeight(), 450) << "form " << form;
    EXPECT_EQ(back->GetDataSource()->QueryName(), Q("-> Wind")) << "form " << form;
  }
}
