// The widths a report's columns are laid out with, and the paging of a report element:
// the page split with its limit, page breaks, lines higher than the element, the
// alignment of the report inside the element and the bottom of a page's lines.

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/class_registry.h"
#include "support/gui_test_main.h"

namespace {

// Called both from the fixture's suite setup and from the plain column-width test, so either can
// run without the other. In a full run both calls happen in one process, so the registrations have
// to bear being repeated.
void InitClasses() {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
}

// Report columns of the stored widths; the hidden ones marked empty.
void SetColumns(TVClass_Report& AReport, std::initializer_list<qint32> AWidths, const std::vector<bool>& AHidden = {}) {
  // Columns are only ever added here. A report that already has more columns than widths given
  // keeps the extra ones with their old settings, and they would show up in DynamicWidths.
  TVClass_ReportCols* cols = AReport.ReportCols();
  while (cols->Count() < qint32(AWidths.size())) cols->AddColumn();
  qint32 k = 0;
  for (const qint32 w : AWidths) {
    TVClass_ReportColParams* p = cols->Column(k)->GetColParams();
    p->SetColumnWidth(quint16(w));
    // The list of hidden flags may be shorter than the list of widths; columns past its end are
    // visible. The flag is written either way, so a second call on the same report also makes a
    // hidden column visible again.
    p->IsEmptyColumn = k < qint32(AHidden.size()) && AHidden[size_t(k)];
    ++k;
  }
}

// Reads the widths PrepareColWide works out, not the stored ones, so that call has to come first.
std::vector<qint32> DynamicWidths(const TVClass_Report& AReport) {
  std::vector<qint32> widths;
  for (qint32 k = 0; k < AReport.ReportCols()->Count(); ++k)
    widths.push_back(AReport.ReportCols()->Column(k)->GetColParams()->ColumnWidthDynamic);
  return widths;
}

// Each test gets a fresh element with its top left at (100, 200) and 1000 wide and high. Page ends
// are therefore expected between 200 and 1200, unless a test changes the height.
class ReportPaging : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitClasses(); }
  void SetUp() override {
    FElement = TVClass_DrawReport::CreateRoot();
    // Without a drawn header the line heights alone decide where a page ends, so 400 + 600 is
    // exactly full. A test that switches the header on has to add its height to the sum.
    Report()->ReportHeader()->SetDrawHeader(false);
    Basic()->SetXPos(100);
    Basic()->SetYPos(200);
    Basic()->SetXWide(1000);
    Basic()->SetYWide(1000);
  }
  TVClass_Report* Report() const { return FElement->Report(); }
  TVClass_GraphicBasic* Basic() const { return FElement->Basic(); }
  TVClass_ReportColsDef* Definition() const { return Report()->ReportColsDef(); }
  const TFlexPages& Pages() const { return *FElement->CALC_GetFlexPages(); }
  // A laid-out report of lines whose heights are exactly the given ones (empty lines);
  // -1 stands for a page break.
  TVClass_GraphicDrawReport* LayOut(const std::vector<qint32>& AHeights) {
    auto laidOut = TVClass_GraphicDrawReport::CreateRuntime(FElement.get());
    // The settings of the columns and the header are handed over here, before the lines are added.
    // Tests therefore change them before they call LayOut.
    laidOut->RefreshColumnDefaults(Report()->ReportCols());
    laidOut->RefreshHeader(Report()->ReportHeader());
    for (const qint32 h : AHeights) {
      if (h < 0) {
        laidOut->Lines()->AddNewPageCommand();
        continue;
      }
      // The wanted height travels as the text of the line's only cell, "400" for 400, and the cell
      // type set next turns the line into an empty one of that height.
      TVClass_VReportCell* cell = laidOut->AddLine({QString::number(h)})->Cells()->Cell(0);
      cell->SetCellType(rpct_EmptyLine);
    }
    // The plain pointer is taken before the move, which leaves laidOut null. The element owns the
    // report from then on, so the returned pointer holds only until the next LayOut replaces it.
    TVClass_GraphicDrawReport* result = laidOut.get();
    FElement->SetGraphicDrawReport(std::move(laidOut));
    return result;
  }
  // Each pair holds the first and the last line of a page, counted from 0 and both included: {0,
  // 1}, {2, 4} means two lines on the first page and three on the second.
  std::vector<std::pair<qint32, qint32>> Ranges() const {
    std::vector<std::pair<qint32, qint32>> ranges;
    for (const TPagePictRange& r : Pages().PagePictures) ranges.emplace_back(r.BeginPic, r.EndPic);
    return ranges;
  }

  std::unique_ptr<TVClass_DrawReport> FElement;
};

using TRanges = std::vector<std::pair<qint32, qint32>>;

}  // namespace

TEST(ReportColumnWidths, AFixedReportWidthScalesTheVisibleColumns) {
  InitClasses();
  // Stored widths are multiplied by the fixed width over the sum of the visible ones: 100, 100,
  // 200 at 1000 gives 1000 / 400 = 2.5 and so 250, 250, 500. With the 200 hidden the sum is 200
  // and the factor 5, which makes the hidden column 1000. Each column is rounded by itself, so
  // three thirds add up to 999 and two halves of 1 to 0. With no visible column the sum is 0 and
  // every width becomes 0.
  struct TCase {
    const char* Name;
    bool Fixed;
    qint32 Width;
    std::initializer_list<qint32> Stored;
    std::vector<bool> Hidden;
    std::vector<qint32> Expected;
  } const cases[] = {
      {"scaled to the width", true, 1000, {100, 100, 200}, {}, {250, 250, 500}},
      {"each a third, rounded", true, 1000, {1, 1, 1}, {}, {333, 333, 333}},
      {"halves round to the even neighbour", true, 1, {2, 2}, {}, {0, 0}},
      {"a hidden column is scaled but takes no share", true, 1000, {100, 100, 200}, {false, false, true},
       {500, 500, 1000}},
      {"all hidden", true, 1000, {100, 200}, {true, true}, {0, 0}},
      {"without a fixed width the stored one", false, 1000, {100, 300}, {false, true}, {100, 300}},
  };
  for (const TCase& c : cases) {
    auto report = TVClass_Report::CreateRoot();
    report->ReportColsDef()->SetUseReportWidthFixed(c.Fixed);
    report->ReportColsDef()->SetReportWidthFixed(c.Width);
    SetColumns(*report, c.Stored, c.Hidden);
    report->PrepareColWide();
    EXPECT_EQ(DynamicWidths(*report), c.Expected) << c.Name;
  }
}

TEST_F(ReportPaging, LinesFillPagesUntilTheElementIsFull) {
  // 1000 high: 400 + 600 fill the first page exactly, 300 opens the second.
  LayOut({400, 600, 300, 500, 200});
  FElement->CalcDraw();
  EXPECT_TRUE(FElement->CalcOK);
  EXPECT_EQ(FElement->CALC_GetPageCount(), 2);
  EXPECT_EQ(Ranges(), (TRanges{{0, 1}, {2, 4}}));
  // The end is a position in the drawing, counted from the element's top at 200. The second page's
  // lines, 300 + 500 + 200, also fill the 1000.
  EXPECT_EQ(FElement->GetPagePictEnd(1), 200 + 1000);
  EXPECT_EQ(FElement->GetPagePictEnd(2), 200 + 1000);
  // Pages are numbered from 1, unlike lines. For a page past the last the answer is the element's
  // top, as if the page had no lines.
  EXPECT_EQ(FElement->GetPagePictEnd(3), 200) << "a page the report does not reach";
  EXPECT_EQ(FElement->VerticalAlignOffset, 0) << "two pages stay at the top";
}

TEST_F(ReportPaging, PageBreakLinesAndHighLines) {
  struct TCase {
    const char* Name;
    std::vector<qint32> Heights;
    TRanges Expected;
  } const cases[] = {
      {"a page break starts a page at itself", {100, -1, 100}, {{0, 0}, {1, 2}}},
      {"a page break as the last line opens no empty page", {100, 200, -1}, {{0, 2}}},
      {"a line higher than the element stands alone", {100, 5000, 100}, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const TCase& c : cases) {
    TVClass_GraphicDrawReport* laidOut = LayOut(c.Heights);
    FElement->CalcDraw();
    EXPECT_TRUE(FElement->CalcOK) << c.Name;
    EXPECT_EQ(Ranges(), c.Expected) << c.Name;
    EXPECT_EQ(FElement->CALC_GetPageCount(), qint32(c.Expected.size())) << c.Name;
    // The 5000 high line must come out cut to the element's 1000; standing alone on its page is
    // not enough.
    for (qint32 i = 0; i < laidOut->LineCount(); ++i)
      EXPECT_LE(laidOut->Line(i)->GraphicLineHeight, 1000) << c.Name << " line " << i;
  }
}

TEST_F(ReportPaging, EveryFurtherPageBeginsWithACopyOfTheRepeatedCaption) {
  Basic()->SetYWide(300);
  TVClass_GraphicDrawReport* laidOut = LayOut({100, 100, 100, 100, 100});
  // A caption line of text above the data lines.
  auto* caption = static_cast<TVClass_VReportLine*>(
      laidOut->Lines()->InsertClassToCollection(0, TVClass_VReportLine::StaticClass()));
  TVClass_VReportCell* cell = caption->Cells()->AddCell();
  cell->SetCellText(QStringLiteral("Caption"));
  // The cell is marked as a caption and, with the next line, as one to be repeated; the paging
  // then copies its line to the top of each further page.
  cell->LaborCellFlag = vrcf_ReportLaborDynCaptionFixed;
  cell->RepeatDynCaption = true;
  // The second pass pages the same laid-out report, which still holds the copies of the first.
  // Were they kept, the number of copies would no longer match the number of pages.
  for (qint32 pass = 0; pass < 2; ++pass) {
    FElement->CalcDraw();
    ASSERT_TRUE(FElement->CalcOK);
    ASSERT_GT(FElement->CALC_GetPageCount(), 1);
    qint32 inserted = 0;
    for (qint32 i = 0; i < laidOut->LineCount(); ++i) inserted += laidOut->Line(i)->InsertedDynCaption;
    EXPECT_EQ(inserted, FElement->CALC_GetPageCount() - 1) << "pass " << pass << ": old copies are removed first";
    // Six lines are the report's own, the caption and five data lines; whatever exceeds them must
    // be an inserted copy.
    EXPECT_EQ(laidOut->LineCount(), 6 + inserted);
    // Starts at page 2, because the first page shows the original caption, which is not marked as
    // inserted.
    for (qint32 page = 2; page <= FElement->CALC_GetPageCount(); ++page) {
      const TVClass_VReportLine* first = laidOut->Line(Pages().BeginPic(page));
      EXPECT_TRUE(first->InsertedDynCaption) << page;
      EXPECT_EQ(laidOut->LineTexts(Pages().BeginPic(page)), QStringList{QStringLiteral("Caption")}) << page;
      // The copy takes up room on its page as well, so caption and data lines together have to
      // stay within the 300.
      EXPECT_LE(FElement->GetPagePictEnd(page) - 200, 300) << page;
    }
  }
}

TEST_F(ReportPaging, AReportOfTooManyPagesStopsAtTheLimit) {
  Basic()->SetYWide(100);
  // Each line fills a page of its own, so the number of lines is the number of pages needed: 1002,
  // one more than the limit.
  LayOut(std::vector<qint32>(1002, 100));
  FElement->CalcDraw();
  EXPECT_FALSE(FElement->CalcOK);
  EXPECT_EQ(FElement->CalcError, 4);
  EXPECT_EQ(FElement->CALC_GetPageCount(), 1001);
  ASSERT_EQ(Pages().PagePictures.size(), 1001u);
  EXPECT_EQ(Ranges().back(), std::make_pair(1000, 1000));

  // One page fewer is a report like any other.
  LayOut(std::vector<qint32>(1001, 100));
  FElement->CalcDraw();
  // The same element failed just before, so this also shows that a new calculation clears the
  // earlier failure.
  EXPECT_TRUE(FElement->CalcOK);
  EXPECT_EQ(FElement->CALC_GetPageCount(), 1001);
}

TEST_F(ReportPaging, AOnePageReportIsPlacedByTheVerticalAlignment) {
  Report()->ReportHeader()->SetDrawHeader(true);
  struct TCase {
    TReportVerticalAlign Align;
    qint32 Divisor;  // 0: no offset
  } const cases[] = {{rva_Top, 0}, {rva_Center, 2}, {rva_Bottom, 1}};
  for (const TCase& c : cases) {
    Definition()->SetReportVerticalAlign(c.Align);
    LayOut({100, 201});
    FElement->CalcDraw();
    const qint32 header = FElement->GraphicDrawReport()->HeaderHeight1;
    // The header's height comes from measuring it, so it is read back from the laid-out report and
    // not written as a number. At 0 the sums below would not show whether the header counts.
    ASSERT_GT(header, 0);
    // 301 is the two lines, 100 + 201. With a header of 50, for example, 1000 - 351 leaves 649:
    // the bottom alignment moves the report by 649, the centred one by 324, as the division drops
    // the half.
    const qint32 remaining = 1000 - (header + 301);
    EXPECT_EQ(FElement->VerticalAlignOffset, c.Divisor == 0 ? 0 : remaining / c.Divisor) << c.Align;
    if (c.Align == rva_Bottom) {
      // The page end leaves the offset out, so it has to be added to reach the element's bottom.
      EXPECT_EQ(FElement->GetPagePictEnd(1) + FElement->VerticalAlignOffset, 200 + 1000) << "ends at the element's bottom"; }
  }
  // A calculated report stays at the top.
  Report()->SetReportType(grfrp_calculated);
  // The loop ended with the bottom alignment, which moved the report; the offset of 0 can only
  // come from the changed report type.
  FElement->CalcDraw();
  EXPECT_EQ(FElement->VerticalAlignOffset, 0);
}

TEST_F(ReportPaging, RemovedEmptyColumnsMoveTheReportByTheirWidth) {
  struct TCase {
    const char* Name;
    TReportHorizontalAlign Align;
    bool Fixed;
    qint32 Expected;
  } const cases[] = {
      {"right", rha_Right, false, 800},
      {"centre", rha_Center, false, 400},
      {"left", rha_Left, false, 0},
      {"fixed width", rha_Right, true, 0},
  };
  for (const TCase& c : cases) {
    // The first and the last column are hidden, 300 + 500 = 800. Aligned right the report moves by
    // all of it, centred by half, 400, and left not at all. With a fixed report width nothing
    // moves, even when aligned right.
    SetColumns(*Report(), {300, 200, 500}, {true, false, true});
    Definition()->SetReportHorizontalAlign(c.Align);
    Definition()->SetUseReportWidthFixed(c.Fixed);
    LayOut({100});
    FElement->CalcDraw();
    EXPECT_EQ(FElement->HorizontalAlignOffset, c.Expected) << c.Name;
    EXPECT_EQ(FElement->ExtR.left(), 100 + c.Expected) << c.Name;
  }
}

TEST_F(ReportPaging, AReportWithoutLinesIsNotCalculated) {
  Report()->ReportHeader()->SetHeaderWithoutData(true);
  SetColumns(*Report(), {300, 200});
  FElement->CalcDraw();
  EXPECT_FALSE(FElement->CalcOK);
  // No LayOut came before, yet the calculation changes the element's width from 1000 to 300 + 200,
  // although it reports failure.
  EXPECT_EQ(Basic()->XWide(), 500) << "the header is as wide as its columns";
  qint32 objWide = 0;
  // Both start at 1, so that the 0 expected in yBeg below must have been written by the call. The
  // width is filled in as well, although the call answers false.
  double yBeg = 1, yEnd = 1;
  EXPECT_FALSE(FElement->GetMinElWide(0, objWide, yBeg, yEnd));
  EXPECT_EQ(objWide, 500);
  EXPECT_EQ(yBeg, 0);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
