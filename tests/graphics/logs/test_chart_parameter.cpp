// The plotted parameter of a chart: data types and data sequences of its formula,
// titles per language, its place in the chart tree and the value axes and angle
// axes inside charts and time lines.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "graphics/timelines/time_line_chart.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// The fixture holds no state of its own, so each test builds the charts and parameters it needs,
// and the registry prepared once for the suite serves them all.
class ChartParameter : public ::testing::Test {
 protected:
  // Runs once before the first test. Message tables are loaded as well as classes because several
  // expectations compare class names with GetMsgText, for example message 3050 followed by the
  // title.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(ChartParameter, FormulaNamesDataTypesAndSequencesOnce) {
  auto p = TVClass_VDChartParameter::CreateRoot();
  // The formula mixes both kinds of reference. $ABC:PH$ gives the data type before its colon, and
  // $>DS:Temp$ gives the data sequence after the DS mark, so each list below holds one name.
  p->SetFormula(QStringLiteral("$ABC:PH$ * 2 + $>DS:Temp$"));
  QStringList types;
  p->GetUsedDatTypes(types);
  EXPECT_EQ(types, QStringList{QStringLiteral("ABC")});
  QStringList sequences;
  p->GetDataSequenceNames(sequences);
  // The second call gets the list already filled. The method adds to what is there and skips a
  // name it finds, so Temp appears once.
  p->GetDataSequenceNames(sequences);
  EXPECT_EQ(sequences, QStringList{QStringLiteral("Temp")});

  // Category labels count only when records build the categories.
  p->SetCategoriesLabel(QStringLiteral("$XYZ:NAME$"));
  types.clear();
  p->GetUsedDatTypes(types);
  EXPECT_EQ(types.size(), 1);
  p->SetRecordsBuildXCategories(true);
  // The list is not cleared this time, so XYZ joins the ABC found by the previous call.
  p->GetUsedDatTypes(types);
  EXPECT_TRUE(types.contains(QStringLiteral("XYZ")));
}

TEST_F(ChartParameter, TitlesAreKeptPerLanguage) {
  auto p = TVClass_VDChartParameter::CreateRoot();
  EXPECT_TRUE(p->DrawLeftBottom());
  EXPECT_EQ(p->ChartParameterOptions_Boxplot()->WhiskerWidth(), 80);
  ASSERT_NE(p->ChartParameterOptions_Boxplot()->DataSeqSymbol(), nullptr);
  // Properties 2 and 9 are written directly, as plain stored text. Loading the saved XML below
  // then has to supply the localized title that Title() reads.
  p->SetPVString(2, QStringLiteral("Chloride"));
  p->SetPVString(9, QStringLiteral("Cations"));
  auto back = TVClass_VDChartParameter::CreateRoot();
  back->LoadFromClassXMLString(p->SaveToClassXMLString());
  EXPECT_EQ(back->Title_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(back->Title(), QStringLiteral("Chloride"));
  EXPECT_EQ(back->TitleStiffLeft(), QStringLiteral("Cations"));
  // The setter must keep the plain property and the localized text in step. The next two
  // expectations read the same title by both ways.
  back->SetTitle(QStringLiteral("Sulfate"));
  EXPECT_EQ(back->GetPVString(2), QStringLiteral("Sulfate"));
  EXPECT_EQ(back->Title(), QStringLiteral("Sulfate"));
  EXPECT_EQ(back->GetUserClassName(), GetMsgText(3050) + QStringLiteral("  (Sulfate)"));
}

TEST_F(ChartParameter, PlaceInTheChartTree) {
  auto loose = TVClass_VDChartParameter::CreateRoot();
  EXPECT_FALSE(loose->IsXAxis());
  EXPECT_FALSE(loose->IsYAxis());
  EXPECT_FALSE(loose->HasAxisDrawOption());

  auto xy = TVClass_VDChartXY::CreateRoot();
  // The child gets a raw pointer to its parent. Locals are destroyed in reverse order, so
  // declaring the parent first lets it outlive the axis and the parameter.
  auto axis = TV_Vardok::CreateWithParent(TVClass_VDChartAxis::StaticClass(), xy.get());
  axis->SetIdent(1);
  auto p = TV_Vardok::CreateWithParent(TVClass_VDChartParameter::StaticClass(), axis.get());
  auto* param = static_cast<TVClass_VDChartParameter*>(p.get());
  EXPECT_TRUE(param->IsXAxis());
  EXPECT_TRUE(param->IsXYChartXAxis());
  EXPECT_FALSE(param->IsYAxis());
  // Only the ident of the parent axis changes, from 1 for X to 2 for Y, and the existing parameter
  // answers differently. Its place is therefore worked out on each question, not fixed at
  // creation.
  axis->SetIdent(2);
  EXPECT_TRUE(param->IsYAxis());
  EXPECT_TRUE(param->HasAxisDrawOption());

  auto circle = TVClass_VDChartCircle::CreateRoot();
  auto inCircle = TV_Vardok::CreateWithParent(TVClass_VDChartParameter::StaticClass(), circle.get());
  EXPECT_TRUE(static_cast<TVClass_VDChartParameter*>(inCircle.get())->IsCircle());
  EXPECT_FALSE(static_cast<TVClass_VDChartParameter*>(inCircle.get())->IsXAxis());

  auto durov = TVClass_VDChartTriangleDurov::CreateRoot();
  durov->SetIdent(1);
  auto corner = TV_Vardok::CreateWithParent(TVClass_VDChartParameter::StaticClass(), durov.get());
  // Ident 2 names a different corner depending on the parent: message 3039 inside a Durov triangle
  // with ident 1, message 7749 inside a plain triangle.
  corner->SetIdent(2);
  EXPECT_EQ(corner->GetUserClassName(), GetMsgText(3039));
  auto triangle = TVClass_VDChartTriangle::CreateRoot();
  auto top = TV_Vardok::CreateWithParent(TVClass_VDChartParameter::StaticClass(), triangle.get());
  top->SetIdent(2);
  EXPECT_EQ(top->GetUserClassName(), GetMsgText(7749));
}

TEST_F(ChartParameter, AxesInsideChartsAndTimeLines) {
  auto chart = TVClass_VDTimeLineChart::CreateRoot();
  auto yAxis = TV_Vardok::CreateWithParent(TVClass_VDTimeLineYAxis::StaticClass(), chart.get());
  TVClass_ValueAxisParams* scale = static_cast<TVClass_VDTimeLineYAxis*>(yAxis.get())->AxisParams();
  ASSERT_NE(scale, nullptr);
  EXPECT_TRUE(scale->IsOnTimeLineChart());
  EXPECT_FALSE(scale->IsOnDataSequenceSerie());
  // The picture depends on the parent too: 52 for a scale on a time line chart, 55 for one without
  // a parent.
  EXPECT_EQ(scale->GetImageIndex(), 52);
  EXPECT_EQ(TVClass_ValueAxisParams::CreateRoot()->GetImageIndex(), 55);

  // Under a histogram X axis the step is left to the histogram.
  auto histogram = TVClass_XAxisHistogram::CreateRoot();
  auto h = TV_Vardok::CreateWithParent(TVClass_ValueAxisParams::StaticClass(), histogram.get());
  // CalcAnzahlHauptStep takes the step by reference. The odd start value 7 shows that the call
  // leaves it alone for the range 0 to 100.
  double step = 7;
  static_cast<TVClass_ValueAxisParams*>(h.get())->CalcAnzahlHauptStep(0, 100, step);
  EXPECT_EQ(step, 7);

  // In a circle chart angles grow the other way.
  auto circle = TVClass_VDChartCircle::CreateRoot();
  auto a = TV_Vardok::CreateWithParent(TVClass_AngleParam::StaticClass(), circle.get());
  auto* angle = static_cast<TVClass_AngleParam*>(a.get());
  EXPECT_TRUE(angle->IsCircleChart());
  EXPECT_EQ(angle->ZeroAngle(), 270);
  // The angle is added to the zero angle, 270 + 30 = 300. With rot_positiv the whole sum changes
  // sign, so 30 becomes -300 and not -240.
  EXPECT_EQ(angle->Angle(30), 300);
  angle->SetDirection(rot_positiv);
  EXPECT_EQ(angle->ZeroAngle(), -270);
  EXPECT_EQ(angle->Angle(30), -300);
}

}  // namespace
