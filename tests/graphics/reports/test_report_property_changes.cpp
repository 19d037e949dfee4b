// How a report element reacts to a changed setting: a change of a setting the layout
// copies into the cells lays the report out anew, any other change only takes the
// columns' and the header's settings into the laid-out report and redraws or
// recalculates it.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/text_params.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "graphics/reports/report_lines.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/gui_test_main.h"
#include "support/pool_layout_fixture.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The settings below which a change needs a new layout, and others that do not, all
// reached through a report definition as the editors reach them.
struct TSenderCase {
  const char* Name;
  TV_Vardok* (*Sender)(TVClass_Report&);
  bool NewPictures;
};

TVClass_VReportCellDesign* ColumnDesign(TVClass_Report& AReport) {
  TVClass_VReportCellDesigns* designs = AReport.ReportCols()->Column(0)->CellDesigns();
  return designs->Count() > 0 ? designs->Design(0) : designs->AddDesign();
}

TVClass_ReportLaborLineText* LaborLineText(TVClass_Report& AReport) {
  TVClass_ReportLaborLines* lines = AReport.ReportLabor()->LaborLines();
  return (lines->Count() > 0 ? lines->Line(0) : lines->AddLine(rplb_Text))->LineText();
}

TVClass_ReportFooterLine* FooterLine(TVClass_Report& AReport) {
  TVClass_ReportFooterLines* lines = AReport.ReportBottomFooter()->FooterLines();
  return lines->Count() > 0 ? lines->FooterLine(0) : lines->AddFooterLine();
}

const TSenderCase SenderCases[] = {
    {"a cell design", [](TVClass_Report& R) -> TV_Vardok* { return ColumnDesign(R); }, true},
    {"the font of a cell design", [](TVClass_Report& R) -> TV_Vardok* { return ColumnDesign(R)->Font(); }, true},
    {"the year statistic", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportYearStat(); }, true},
    {"grain-size configuration A", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigA(); }, true},
    {"grain-size configuration F", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigF(); }, true},
    {"the grain-size main configuration",
     [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigMain(); }, true},
    {"a laboratory line text", [](TVClass_Report& R) -> TV_Vardok* { return LaborLineText(R); }, true},
    {"a column's font", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportCols()->Column(0)->Font(); }, false},
    {"a column's parameters",
     [](TVClass_Report& R) -> TV_Vardok* { return R.ReportCols()->Column(0)->GetColParams(); }, false},
    {"the header", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportHeader(); }, false},
    {"the report itself", [](TVClass_Report& R) -> TV_Vardok* { return &R; }, false},
    {"the laboratory report above its lines", [](TVClass_Report& R) -> TV_Vardok* { return R.ReportLabor(); }, false},
    {"nothing named", [](TVClass_Report&) -> TV_Vardok* { return nullptr; }, false},
};

class ReportPropertyChanges : public TPoolLayoutTest {
 protected:
  // A multi-object frame with a report of the layers' depth and soil, calculated over
  // the first borehole.
  void SetUp() override {
    TPoolLayoutTest::SetUp();
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
    frame->Basic()->SetLayer(1);
    FReport = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    FReport->SetElementRectangle(QRect(200, 200, 1600, 2200));
    FReport->Basic()->SetLayer(1);
    FReport->DATA_DefineCols({S("$DEPTH$"), S("$SOIL$")});
    Request({Id(1)});
  }

  TVClass_Report& Definition() const { return *FReport->Report(); }

  QStringList Lines() const {
    QStringList lines;
    if (const TVClass_GraphicDrawReport* laidOut = FReport->GraphicDrawReport())
      laidOut->GetContentSeparated(lines, u';', true);
    return lines;
  }

  // Settings that only a new layout shows (the first column's text) and settings the
  // laid-out report takes over on every change (the first column's font, the header's).
  void ChangeSettings() {
    Definition().ReportCols()->Column(0)->GetTextParams()->SetText(S("$SOIL$"));
    Definition().ReportCols()->Column(0)->Font()->SetFontSize(31);
    Definition().ReportHeader()->SetRepeatHeader(!Definition().ReportHeader()->RepeatHeader());
  }

  // A new layout is told by its lines: the old one is freed first, and the new one may
  // well be given its address.
  void ExpectNewLayout() const {
    EXPECT_EQ(Lines(), (QStringList{S("Sand;Sand"), S("Clay;Clay"), S("Gravel;Gravel")}));
  }

  // The same laid-out lines, with the column's font and the header taken over.
  void ExpectSettingsTakenOver(const TVClass_GraphicDrawReport* AOld) const {
    ASSERT_EQ(FReport->GraphicDrawReport(), AOld);
    EXPECT_EQ(Lines(), FirstLines());
    EXPECT_EQ(AOld->GetColumnDefault(0)->Font()->FontSize(), 31);
    EXPECT_EQ(AOld->Header()->RepeatHeader(), Definition().ReportHeader()->RepeatHeader());
  }

  static QStringList FirstLines() { return {S("1.50;Sand"), S("4.00;Clay"), S("7.00;Gravel")}; }

  TVClass_DrawReport* FReport = nullptr;
};

}  // namespace

TEST_F(ReportPropertyChanges, TheChangedSettingDecidesBetweenANewLayoutAndTakingOverTheSettings) {
  for (const TSenderCase& c : SenderCases)
    EXPECT_EQ(ReportChangeNeedsNewPictures(c.Sender(Definition())), c.NewPictures) << c.Name;
}

// Footer lines add lines of their own, so they are checked apart from the layouts above.
TEST_F(ReportPropertyChanges, AFooterLineNeedsANewLayoutAndTheFooterAboveItDoesNot) {
  EXPECT_TRUE(ReportChangeNeedsNewPictures(FooterLine(Definition())));
  EXPECT_TRUE(ReportChangeNeedsNewPictures(Definition().ReportTopFooter()->FooterLines()->AddFooterLine()));
  EXPECT_FALSE(ReportChangeNeedsNewPictures(Definition().ReportBottomFooter()));
  EXPECT_FALSE(ReportChangeNeedsNewPictures(Definition().ReportTopFooter()->FooterLines()));
}

TEST_F(ReportPropertyChanges, RedrawAfterAChange) {
  ASSERT_EQ(Lines(), FirstLines());
  for (const TSenderCase& c : SenderCases) {
    SCOPED_TRACE(c.Name);
    Definition().ReportCols()->Column(0)->GetTextParams()->SetText(S("$DEPTH$"));
    FReport->CreateElementPictures();
    const TVClass_GraphicDrawReport* old = FReport->GraphicDrawReport();
    ASSERT_NE(old, nullptr);
    ChangeSettings();
    FReport->PropertyChangeRedraw(c.Sender(Definition()));
    if (c.NewPictures)
      ExpectNewLayout();
    else
      ExpectSettingsTakenOver(old);
  }
}

TEST_F(ReportPropertyChanges, RecalculationAfterAChange) {
  QImage image(400, 400, QImage::Format_ARGB32);
  QPainter painter(&image);
  TVDeviceContext dc(&painter, image.size());
  for (const TSenderCase& c : SenderCases) {
    SCOPED_TRACE(c.Name);
    Definition().ReportCols()->Column(0)->GetTextParams()->SetText(S("$DEPTH$"));
    FReport->CreateElementPictures();
    FReport->CalcOK = false;
    const TVClass_GraphicDrawReport* old = FReport->GraphicDrawReport();
    ChangeSettings();
    FReport->PropertyChangeCalcDraw(&dc, c.Sender(Definition()));
    if (c.NewPictures)
      ExpectNewLayout();
    else
      ExpectSettingsTakenOver(old);
    // Either way the report is measured and paged again.
    EXPECT_TRUE(FReport->CalcOK);
  }
}

TEST_F(ReportPropertyChanges, AnUncalculatedReportHasNothingToTakeOver) {
  FReport->SetGraphicDrawReport(nullptr);
  ChangeSettings();
  FReport->PropertyChangeRedraw(Definition().ReportCols()->Column(0)->Font());
  EXPECT_EQ(FReport->GraphicDrawReport(), nullptr);
  // A change below a cell design calculates it.
  FReport->PropertyChangeRedraw(ColumnDesign(Definition()));
  EXPECT_EQ(Lines(), (QStringList{S("Sand;Sand"), S("Clay;Clay"), S("Gravel;Gravel")}));
}

TEST_F(ReportPropertyChanges, OtherElementsKeepTheirOwnReaction) {
  // A rectangle told of a change below a report's cell design recalculates only its
  // extent, on the context it is given.
  auto* frame = static_cast<TVClass_MObjectFrame*>(FReport->GetParentClass(TVClass_MObjectFrame::StaticClass()));
  auto* rectangle = frame->GroupObjects()->AddClassToCollection<TVClass_DrawRectangle>();
  rectangle->SetElementRectangle(QRect(300, 300, 400, 200));
  QImage image(400, 400, QImage::Format_ARGB32);
  QPainter painter(&image);
  TVDeviceContext dc(&painter, image.size());
  rectangle->PropertyChangeCalcDraw(&dc, ColumnDesign(Definition()));
  const QRect before = rectangle->ScreenRefreshRectangle;
  rectangle->Basic()->SetXWide(800);
  rectangle->PropertyChangeRedraw(ColumnDesign(Definition()));
  EXPECT_EQ(rectangle->ScreenRefreshRectangle, before);
  rectangle->PropertyChangeCalcDraw(&dc, ColumnDesign(Definition()));
  EXPECT_NE(rectangle->ScreenRefreshRectangle, before);
  // The report was not laid out anew.
  EXPECT_EQ(Lines(), FirstLines());
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// A change of the frame's range or scale: the frame takes scale and angle from the bound
// object's fields again and the element is recalculated; a range change also lays the
// report out anew, a scale change keeps its layout.
TEST_F(ReportPropertyChanges, RangeAndScaleChangesTakeTheFieldsAndRecalculate) {
  QImage image(400, 400, QImage::Format_ARGB32);
  QPainter painter(&image);
  TVDeviceContext dc(&painter, image.size());
  TVClass_ScaleParams* scale = FReport->INFO_GetScaleParams();
  ASSERT_NE(scale, nullptr);
  // The first borehole ends at 7.00 m and stands at 52.4 m.
  scale->SetScaleField(S("$FINDEPTH$"));
  scale->SetAngleField(S("$ZCOORDB$"));
  struct TCase {
    const char* Name;
    void (TVClass_GraphicElementar::*Change)(TVDeviceContext*);
    bool NewLayout;
  };
  for (const TCase& c : {TCase{"range", &TVClass_GraphicElementar::PropertyChangeRange, true},
                         TCase{"scale", &TVClass_GraphicElementar::PropertyChangeScale, false}}) {
    SCOPED_TRACE(c.Name);
    scale->SetScale(500);
    scale->SetAutoScale(true);
    scale->AngleFactor = 1;
    Definition().ReportCols()->Column(0)->GetTextParams()->SetText(S("$DEPTH$"));
    FReport->CreateElementPictures();
    FReport->CalcOK = false;
    Definition().ReportCols()->Column(0)->GetTextParams()->SetText(S("$SOIL$"));
    // A repaint area left from before, far off the page.
    Graphic->V4_UpdRectNew = QRect(-5000, -5000, 10, 10);
    (FReport->*c.Change)(&dc);
    EXPECT_EQ(scale->Scale(), 7u);
    EXPECT_FALSE(scale->AutoScale());
    EXPECT_NEAR(scale->AngleFactor, std::cos(52.4 * M_PI / 180), 1e-9);
    EXPECT_FALSE(Graphic->V4_UpdRectNew.contains(QPoint(-4995, -4995)));
    EXPECT_TRUE(FReport->CalcOK);
    if (c.NewLayout)
      ExpectNewLayout();
    else
      EXPECT_EQ(Lines(), FirstLines());
  }
}
