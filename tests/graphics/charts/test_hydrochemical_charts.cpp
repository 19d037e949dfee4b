// The definitions of the Piper, Durov, genesis and extended Durov charts and of the XY
// chart's axes: their stored forms, completeness, data types and the triangle point of
// a record.
#include <gtest/gtest.h>

#include <cmath>

#include "../elements/element_fixtures.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/logs/chart_parameter.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/reloaded.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

class HydrochemicalCharts : public ::testing::Test {
 protected:
  void SetUp() override { InitElementTests(); }
};

void SetTriangle(TVClass_VDChartTriangleDurov* ATriangle, const char* ATop, const char* ABottom, const char* ARight) {
  ATriangle->VDChartParameterTop()->SetFormula(S(ATop));
  ATriangle->VDChartParameterBottom()->SetFormula(S(ABottom));
  ATriangle->VDChartParameterRight()->SetFormula(S(ARight));
}

void SetSides(TVClass_VDChartDurovN* AChart, const char* ARight, const char* ABottom) {
  TVClass_VDChartDurovExt* ext = AChart->VDChartDurovExt();
  ext->VDChartDurovXYRight()->VDChartAxis()->GetChartParameter()->SetFormula(S(ARight));
  ext->VDChartDurovXYBottom()->VDChartAxis()->GetChartParameter()->SetFormula(S(ABottom));
}

TEST_F(HydrochemicalCharts, DefinitionsAreCreatedWithTheChartAndKeepTheirSettings) {
  auto chart = TVClass_DrawVDChart::CreateRoot();
  TVClass_VDChart* def = chart->VDChart();
  ASSERT_NE(def->PiperChart(), nullptr);
  EXPECT_TRUE(def->PiperChart()->UseIonBalance());
  for (TVClass_DiagParams* p : {def->PiperChart()->Params(), def->DurovChart()->Params(), def->GeneseChart()->Params()}) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Count(), kDiagParamCount);
  }
  TVClass_VDChartDurovN* durovN = def->DurovN();
  EXPECT_FALSE(durovN->UseExt());
  EXPECT_FALSE(durovN->VDChartTriangleDurovLeft()->RevertAxis());
  // Names of the tree.
  EXPECT_EQ(def->PiperChart()->GetUserClassName(), S("Piper diagram"));
  EXPECT_EQ(def->DurovChart()->GetUserClassName(), S("Durov diagram 1996"));
  EXPECT_EQ(durovN->GetUserClassName(), S("Durov diagram 2020"));
  EXPECT_EQ(durovN->VDChartTriangleDurovLeft()->GetUserClassName(), S("Left triangle"));
  EXPECT_EQ(durovN->VDChartTriangleDurovTop()->GetUserClassName(), S("Top triangle"));
  EXPECT_EQ(durovN->VDChartDurovExt()->VDChartDurovXYRight()->GetUserClassName(), S("Right XY-diagram"));
  EXPECT_EQ(durovN->VDChartDurovExt()->VDChartDurovXYBottom()->GetUserClassName(), S("Bottom XY-diagram"));
  // The bottom side diagram's axis is a Y axis.
  EXPECT_TRUE(durovN->VDChartDurovExt()->VDChartDurovXYBottom()->VDChartAxis()->IsYAxisRole());
  EXPECT_EQ(def->PiperChart()->Params()->Item(0)->GetHelpClassID(nullptr), 641);
  EXPECT_EQ(def->DurovChart()->Params()->Item(0)->GetHelpClassID(nullptr), 624);
  EXPECT_EQ(def->GeneseChart()->Params()->Item(0)->GetHelpClassID(nullptr), 627);

  def->PiperChart()->SetUseIonBalance(false);
  def->GeneseChart()->Params()->Item(4)->SetParameterName(S("ION:HCO3"));
  SetTriangle(durovN->VDChartTriangleDurovTop(), "$ION:SO4$", "$ION:CL$", "$ION:HCO3$");
  durovN->VDChartTriangleDurovTop()->SetRevertAxis(true);
  durovN->VDChartDurovExt()->SetUseExt(true);
  SetSides(durovN, "$FPA:PH$", "$FPA:ELCOND$");
  // The binary, class XML and JSON forms.
  for (int form = 0; form < 3; ++form) {
    auto back = TVClass_DrawVDChart::CreateRoot();
    if (form == 0) back = Reloaded(*chart);
    else if (form == 1) back->LoadFromClassXMLString(chart->SaveToClassXMLString());
    else back->LoadFromClassJSONString(chart->SaveToClassJSONString());
    TVClass_VDChart* b = back->VDChart();
    EXPECT_FALSE(b->PiperChart()->UseIonBalance()) << form;
    EXPECT_EQ(b->GeneseChart()->Params()->Item(4)->ParameterName(), S("ION:HCO3")) << form;
    EXPECT_EQ(b->GeneseChart()->Params()->Count(), kDiagParamCount) << form;
    EXPECT_EQ(b->DurovN()->VDChartTriangleDurovTop()->VDChartParameterBottom()->Formula(), S("$ION:CL$")) << form;
    EXPECT_TRUE(b->DurovN()->VDChartTriangleDurovTop()->RevertAxis()) << form;
    EXPECT_TRUE(b->DurovN()->UseExt()) << form;
    EXPECT_EQ(b->DurovN()->VDChartDurovExt()->RightFormula(), S("$FPA:PH$")) << form;
    EXPECT_EQ(b->DurovN()->VDChartDurovExt()->BottomFormula(), S("$FPA:ELCOND$")) << form;
  }
}

TEST_F(HydrochemicalCharts, ExtendedDurovChecksItsFormulasAndNamesTheirDataTypes) {
  struct {
    const char* Case;
    const char* LeftBottom;
    bool UseExt;
    const char* Right;  // side diagrams
    const char* Bottom;
    bool Complete;
    QStringList Types;
  } cases[] = {
      {"both triangles", "$IOM:MG$", false, "", "", true, {S("ION"), S("IOM"), S("ANI")}},
      // the side diagrams count only with the extension
      {"empty sides without extension", "$IOM:MG$", false, "", "$FPA:PH$", true, {S("ION"), S("IOM"), S("ANI")}},
      {"empty side with extension", "$IOM:MG$", true, "", "$FPA:PH$", false, {S("ION"), S("IOM"), S("ANI"), S("FPA")}},
      {"sides with extension", "$IOM:MG$", true, "$GAS:CO2$", "$FPA:PH$", true,
       {S("ION"), S("IOM"), S("ANI"), S("FPA"), S("GAS")}},
      {"a blank triangle formula", " \t", false, "", "", false, {S("ION"), S("ANI")}},
  };
  for (const auto& c : cases) {
    auto chart = TVClass_VDChartDurovN::CreateRoot();
    SetTriangle(chart->VDChartTriangleDurovLeft(), "$ION:CA$", c.LeftBottom, "$ION:NA$ + $ION:K$");
    SetTriangle(chart->VDChartTriangleDurovTop(), "$ANI:SO4$", "$ANI:CL$", "$ION:HCO3$");
    chart->VDChartDurovExt()->SetUseExt(c.UseExt);
    SetSides(chart.get(), c.Right, c.Bottom);
    EXPECT_EQ(chart->CheckParameters(), c.Complete) << c.Case;
    QStringList types{S("OLD")};
    chart->GetUsedDatTypes(types);
    EXPECT_EQ(types, c.Types) << c.Case;
  }
}

// The triangle point of one record: with S = R + B + T and r, b, t the shares, the top
// triangle at x = (b + 2r) / 2, y = sin 60 b (mirrored: x = (t + 2b) / 2, y = sin 60 t),
// the left one at y = (t + 2r) / 2, x = sin 60 t (mirrored: y = (b + 2t) / 2,
// x = sin 60 b); the top point is written to 0, 7, 3 and y + 1 to 4, the left one to
// 1, 10, 6 and -x to 5.
TEST_F(HydrochemicalCharts, TrianglePointOfARecord) {
  auto table = TVClass_Table::CreateRoot();
  for (const char* f : {"R", "B", "T"}) table->FieldDefs()->AddField(S(f), S("N"), 10, 3);
  auto record = [&](const char* R, const char* B, const char* T) {
    TVClass_Record* r = table->AppendRecord();
    r->SetValue(0, S(R));
    r->SetValue(1, S(B));
    r->SetValue(2, S(T));
    return r;
  };
  struct {
    const char* Case;
    bool Top;
    bool Revert;
    const char* R;
    const char* B;
    const char* T;
    QString Fields;  // 0, 1, 3, 4, 5, 6, 7, 10
  } cases[] = {
      // r = 0.25, b = 0.25, t = 0.5: x = (0.25 + 0.5) / 2, y = 0.866025 * 0.25 + 1
      {"top", true, false, "1", "1", "2", S("0.375000 - 0.375000 1.216506 - - 0.375000 -")},
      // x = (0.5 + 0.5) / 2, y = 0.866025 * 0.5 + 1
      {"top mirrored", true, true, "1", "1", "2", S("0.500000 - 0.500000 1.433013 - - 0.500000 -")},
      // y = (0.5 + 0.5) / 2, x = 0.866025 * 0.5
      {"left", false, false, "1", "1", "2", S("- 0.500000 - - -0.433013 0.500000 - 0.500000")},
      // y = (0.25 + 1) / 2, x = 0.866025 * 0.25
      {"left mirrored", false, true, "1", "1", "2", S("- 0.625000 - - -0.216506 0.625000 - 0.625000")},
      // pure R: the right corner of the top triangle, the top of the left one
      {"pure right, top", true, false, "3", "0", "0", S("1.000000 - 1.000000 1.000000 - - 1.000000 -")},
      {"pure right, left", false, false, "3", "0", "0", S("- 1.000000 - - 0.000000 1.000000 - 1.000000")},
  };
  auto triangle = TVClass_VDChartTriangleDurov::CreateRoot();
  SetTriangle(triangle.get(), "$T$", "$B$", "$R$");
  for (const auto& c : cases) {
    triangle->SetRevertAxis(c.Revert);
    auto result = TVClass_Table::CreateRoot();
    TVClass_Record* out = result->AppendRecord();
    QString error = S("old");
    EXPECT_TRUE(triangle->AddToResultRecord(error, record(c.R, c.B, c.T), out, table->FieldDefs(), c.Top)) << c.Case;
    EXPECT_TRUE(error.isEmpty()) << c.Case;
    QStringList fields;
    for (const qint32 f : {0, 1, 3, 4, 5, 6, 7, 10}) fields << (out->GetValue(f).isEmpty() ? S("-") : out->GetValue(f));
    EXPECT_EQ(fields.join(u' '), c.Fields) << c.Case;
  }
  // Shares adding up to 0 give no point and no error; a formula that fails names itself,
  // the first in the order right, bottom, top.
  auto result = TVClass_Table::CreateRoot();
  TVClass_Record* out = result->AppendRecord();
  QString error;
  EXPECT_FALSE(triangle->AddToResultRecord(error, record("0", "0", "0"), out, table->FieldDefs(), true));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_FALSE(triangle->AddToResultRecord(error, record("1", "", ""), out, table->FieldDefs(), false));
  EXPECT_EQ(error, S("The formula \r\n$B$ \r\ncould not be processed!"));
  EXPECT_EQ(out->ValueCount(), 0) << "nothing written";
}

TEST_F(HydrochemicalCharts, XYAxesAreDefinedByTheirFormulas) {
  struct {
    const char* Case;
    const char* X;
    const char* Y;
    bool Categories;
    bool Defined;
  } cases[] = {
      {"both", "$ION:CL$", "$ION:NA$", false, true},
      {"blank Y", "$ION:CL$", "  ", false, false},
      {"no X", "", "$ION:NA$", false, false},
      // records build the X categories: the Y formula suffices
      {"categories", "", "$ION:NA$", true, true},
      {"categories without Y", "$ION:CL$", "", true, false},
  };
  for (const auto& c : cases) {
    auto xy = TVClass_VDChartXY::CreateRoot();
    xy->XAxis()->GetChartParameter()->SetFormula(S(c.X));
    xy->YAxis()->GetChartParameter()->SetFormula(S(c.Y));
    xy->XAxis()->GetChartParameter()->SetRecordsBuildXCategories(c.Categories);
    EXPECT_EQ(xy->AxisDefined(), c.Defined) << c.Case;
  }
  auto xy = TVClass_VDChartXY::CreateRoot();
  xy->XAxis()->GetChartParameter()->SetFormula(S("$FPA:PH$ + $ION:CL$"));
  xy->YAxis()->GetChartParameter()->SetFormula(S("$ION:NA$ + $>DS:GR$"));
  QStringList types{S("OLD")};
  xy->GetUsedDatTypes(types);
  EXPECT_EQ(types, (QStringList{S("FPA"), S("ION")}));
  QStringList sequences;
  xy->GetDataSequenceNames(sequences);
  EXPECT_EQ(sequences, QStringList{S("GR")});
}

}  // namespace
