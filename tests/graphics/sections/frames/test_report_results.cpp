// Report results of the document: a multi-object frame with a report of one column per
// macro, and the laid-out lines as comma-separated cells with decimal points.

#include <gtest/gtest.h>

#include "../../elements/element_fixtures.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

TEST(ReportResults, OneColumnPerMacroAndCommaSeparatedCells) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  EXPECT_FALSE(graphic->INFO_HasReportElement());
  QStringList results;
  TVClass_DrawReport* report =
      graphic->REPORT_CalculateResults(nullptr, S("LOC"), QStringList{S("$DEPTH$"), S("$NAME$")}, results);
  ASSERT_NE(report, nullptr);
  // The report stands in a multi-object frame with one column per macro; nothing is laid
  // out for a frame without objects.
  EXPECT_NE(dynamic_cast<TVClass_MObjectFrame*>(graphic->GetGraphicObjects()->Element(0)), nullptr);
  ASSERT_EQ(report->Report()->ReportCols()->Count(), 2);
  EXPECT_EQ(report->Report()->ReportCols()->Column(1)->GetTextParams()->Text(), S("$NAME$"));
  EXPECT_TRUE(graphic->INFO_HasReportElement());
  EXPECT_EQ(results, QStringList());
  // A laid-out line with the cells 1,5 and 2,25.
  auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
  laidOut->AddLine({S("1,5"), S("2,25")});
  report->SetGraphicDrawReport(std::move(laidOut));
  REPORT_ResultLines(*report, results);
  EXPECT_EQ(results, QStringList{S("1.5,2.25")});
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
