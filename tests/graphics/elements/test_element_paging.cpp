// Depth-bound elements in a frame: the automatic scale, user page breaks, paging by
// whole pictures and at depths, dependent elements following the master, and the
// problem reports of failed calculations.

#include <gtest/gtest.h>

#include <QLocale>

#include "element_fixtures.h"
#include "graphics/elements/flex_pages.h"

namespace {

class ElementPaging : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Frame = TTestDepthFrame::CreateRoot();
    Frame->SetElementRectangle(QRect(0, 0, 2000, 3000));
    Master = AddDepth(QRect(100, 500, 400, 2000));
    Master->IsMaster = true;
    Scale()->SetAutoScale(false);
    Scale()->SetAutoRange(false);
  }
  TTestDepthElement* AddDepth(QRect ARect) {
    auto* e = Frame->GroupObjects()->AddClassToCollection<TTestDepthElement>();
    e->SetElementRectangle(ARect);
    return e;
  }
  TVClass_ScaleParams* Scale() const { return Frame->Scale.get(); }
  TFlexPages& Pages() const { return *Frame->CALC_GetFrameFlexPages(); }
  std::unique_ptr<TTestDepthFrame> Frame;
  TTestDepthElement* Master = nullptr;
};

}  // namespace

TEST_F(ElementPaging, TheAutomaticScaleFitsThePicturesToTheElement) {
  struct Case {
    const char* What;
    bool FitToPage, AutoScale;
    quint32 StartScale;
    std::vector<std::pair<double, double>> Pictures;
    qint32 Height;
    quint32 Scale;
    bool Fits;
  };
  const Case cases[] = {
      // trunc(30 / 1850 * 10000) + 1 = 163, rounded up to a step of 25.
      {"fit to page, 30 m on 2000", true, false, 100, {{0, 10}, {10, 20}, {20, 30}}, 2000, 175, true},
      // The thickest picture asks for 451, 500 after rounding: a larger scale stays.
      {"automatic scale keeps 1000", false, true, 1000, {{0, 90}}, 2000, 1000, true},
      {"automatic scale raises 100", false, true, 100, {{0, 90}}, 2000, 500, true},
      // The summed length asks more than the thickest: trunc(3000 / 3) + 1 = 1001.
      {"automatic scale by the sum", false, true, 100, {{0, 1500}, {1500, 3000}}, 100000, 1500, true},
      {"neither keeps the scale", false, false, 100, {{0, 90}}, 2000, 100, false},
      // Above 65535: the denominator is taken in 64 bits and stored whole.
      {"fit to page above 16 bits", true, false, 100, {{0, 10000}}, 1150, 101000, true},
      // No room to fit into: a failure, the scale stays and nothing is divided by zero.
      {"fit to page on 150", true, false, 100, {{0, 30}}, 150, 100, false},
      {"fit to page on 100", true, false, 100, {{0, 30}}, 100, 100, false},
      {"automatic scale on 0", false, true, 100, {{0, 30}}, 0, 100, false},
      {"fit to page beyond 32 bits", true, false, 100, {{0, 1e12}}, 2000, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Scale()->SetFitToPage(c.FitToPage);
    Scale()->SetAutoScale(c.AutoScale);
    Scale()->SetScale(c.StartScale);
    Master->Pictures = c.Pictures;
    Master->Basic()->SetYWide(c.Height);
    EXPECT_EQ(Master->CheckAutoScaling(), c.Fits);
    EXPECT_EQ(Scale()->Scale(), c.Scale);
  }
}

TEST_F(ElementPaging, ProposedScalesAreRoundedUpToTheirStep) {
  // On a height of 10150 the proposal is trunc(sum) + 1.
  const std::pair<quint32, quint32> cases[] = {{1, 5},      {19, 20},     {20, 20},     {21, 30},    {163, 175},
                                               {480, 500},  {999, 1000},  {5405, 5500}, {9999, 10000},
                                               {10001, 11000}};
  Scale()->SetFitToPage(true);
  Master->Basic()->SetYWide(10150);
  for (const auto& [proposal, stored] : cases) {
    SCOPED_TRACE(proposal);
    Master->Pictures = {{0, proposal - 0.5}};
    Master->CheckAutoScaling();
    EXPECT_EQ(Scale()->Scale(), stored);
  }
}

TEST_F(ElementPaging, UserBreaksStartOnMultiplesOfThePageLength) {
  Scale()->SetUserBreak(true);
  Scale()->SetUserBreakBy(10);
  Scale()->SetRangeFrom(23);
  Scale()->SetRangeTo(53);
  EXPECT_DOUBLE_EQ(Master->GetDrawVonUserBreakD(), 20);
  Master->Pictures = {{23, 53}};
  Master->DoCalculation(nullptr, false);
  ASSERT_TRUE(Master->CalcOK);
  EXPECT_EQ(Pages().PageCount, 3);
  for (qint32 page = 1; page <= 3; ++page) {
    EXPECT_DOUBLE_EQ(Master->GetPageBeg(page), 10.0 + 10 * page);
    EXPECT_DOUBLE_EQ(Master->GetPageEnd(page), 20.0 + 10 * page);
  }
  EXPECT_DOUBLE_EQ(Master->GetPageMeter(), 10);
  // Too many pages of a short length.
  Scale()->SetUserBreakBy(0.01);
  Master->DoCalculation(nullptr, false);
  EXPECT_FALSE(Master->CalcOK);
  EXPECT_EQ(Master->CalcError, 4);
}

TEST_F(ElementPaging, APictureLongerThanAPageFailsAndTheHeaderIsDropped) {
  // 11 m at 1:100 need 1100 world units; the element has 1000 below its header of 200.
  Master->Header = 200;
  Master->SetElementRectangle(QRect(100, 1000, 400, 1000));
  Master->Pictures = {{0, 11}};
  Master->DoCalculation(nullptr, false);
  EXPECT_FALSE(Master->CalcOK);
  EXPECT_EQ(Master->CalcError, 3);
  TVL_ProblemInfo info;
  Master->GetCalcErrorProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1189);
  EXPECT_EQ(info.TheLoesung, 1190);
  EXPECT_EQ(Master->Basic()->BasePY(), 0);
  EXPECT_EQ(Master->Basic()->YPos(), 1000) << "the header grew above and went again";
  EXPECT_EQ(Master->Basic()->YWide(), 1000);
}

TEST_F(ElementPaging, AFailedCalculationDropsTheHeader) {
  // A dependent element without master: code 7, and the drawing starts at the former null line.
  TTestDepthElement* other = AddDepth(QRect(600, 1000, 300, 2000));
  Master->IsMaster = false;
  other->Basic()->SetBasePY(300);
  other->Header = 300;
  other->Pictures = {{0, 5}};
  other->DoCalculation(nullptr, false);
  EXPECT_EQ(other->CalcError, 7);
  EXPECT_EQ(other->Basic()->YPos(), 1300);
  EXPECT_EQ(other->Basic()->BasePY(), 0);
  EXPECT_EQ(other->Basic()->YWide(), 1700);
  EXPECT_EQ(other->InnerBottom, 1700);
  // With a master that failed: code 1.
  Master->IsMaster = true;
  other->DoCalculation(nullptr, false);
  EXPECT_EQ(other->CalcError, 1);
  TVL_ProblemInfo info;
  other->GetCalcErrorProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1194);
}

TEST_F(ElementPaging, PicturePagingPutsWholePicturesOnEachPage) {
  // 1:100, 1900 world units below the header: 19 m a page.
  Master->SetElementRectangle(QRect(100, 100, 400, 1900));
  Master->Pictures = {{0, 8}, {8, 16}, {16, 24}, {24, 30}, {30, 45}};
  Master->DoCalculation(nullptr, false);
  ASSERT_TRUE(Master->CalcOK) << int(Master->CalcError);
  ASSERT_EQ(Pages().PageCount, 3);
  const std::pair<qint32, qint32> ranges[] = {{0, 1}, {2, 3}, {4, 4}};
  for (qint32 page = 1; page <= 3; ++page) {
    EXPECT_EQ(Pages().BeginPic(page), ranges[page - 1].first);
    EXPECT_EQ(Pages().EndPic(page), ranges[page - 1].second);
  }
  EXPECT_DOUBLE_EQ(Master->GetPageBeg(2), 16);
  EXPECT_DOUBLE_EQ(Master->GetPageEnd(2), 30);
  // The third picture is placed twice: first overflowing page 1, then at the top of page 2.
  const auto& [index, top, bottom] = Master->Placed.at(3);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(top, 100);
  EXPECT_EQ(bottom, 900);
}

TEST_F(ElementPaging, DepthPagingCutsPagesAtDepths) {
  // 19 m a page: a page of 1900 units at 1:100, steps of 1 m (the first above 19 / 20).
  Scale()->SetAutoBreak(true);
  Master->SetElementRectangle(QRect(100, 100, 400, 1900));
  Master->Pictures = {{0, 10}, {10, 18}, {18, 40}};
  Master->DoCalculation(nullptr, false);
  ASSERT_TRUE(Master->CalcOK) << int(Master->CalcError);
  // The first break falls between pictures in the last tenth of the page (at 18); the
  // long third picture is then cut at 18 + 19 = 37.
  ASSERT_EQ(Pages().PageCount, 3);
  EXPECT_DOUBLE_EQ(Pages().BeginDepth(2), 18);
  EXPECT_DOUBLE_EQ(Pages().BeginDepth(3), 37);
  EXPECT_DOUBLE_EQ(Pages().EndDepth(3), 40);
  EXPECT_DOUBLE_EQ(Master->GetPageBeg(3), 37);
}

TEST_F(ElementPaging, DependentElementsFollowTheMastersPages) {
  Master->SetElementRectangle(QRect(100, 100, 400, 1900));
  Master->Pictures = {{0, 8}, {8, 16}, {16, 24}};
  TTestDepthElement* other = AddDepth(QRect(600, 100, 300, 500));
  other->Pictures = {{4, 12}, {20, 22}};
  Master->DoCalculation(nullptr, false);
  ASSERT_TRUE(Master->CalcOK);
  ASSERT_EQ(Frame->CALC_GetFrameMaster(), Master);
  other->DoCalculation(nullptr, true);
  ASSERT_TRUE(other->CalcOK) << int(other->CalcError);
  EXPECT_EQ(other->Basic()->YWide(), 1900) << "the master's drawing height";
  EXPECT_DOUBLE_EQ(other->GetPageBeg(2), 16);
  // Page 1 (0 to 16) shows the first picture whole; page 2 (16 to 24) the second and
  // then the end mark below it.
  std::vector<qint32> placed;
  for (const auto& [index, top, bottom] : other->Placed) placed.push_back(index);
  EXPECT_EQ(placed, (std::vector<qint32>{0, 1, 2}));
}

TEST_F(ElementPaging, DepthsMapOntoThePaperBelowTheNullLine) {
  Scale()->SetRangeFrom(10);
  double s = 0, e = 0;
  QRect r;
  // Page 1 counts from the range start: (12 - 10) / 0.01 = 200 below YPos.
  ASSERT_TRUE(Master->CalculateLayerY(10, 30, 12, 40, 0.01, s, e, r));
  EXPECT_DOUBLE_EQ(s, 12);
  EXPECT_DOUBLE_EQ(e, 30);
  EXPECT_EQ(r.top(), 700);
  EXPECT_EQ(r.bottom(), 2500);
  EXPECT_FALSE(Master->CalculateLayerY(10, 30, 31, 40, 0.01, s, e, r)) << "outside the page";
  EXPECT_FALSE(Master->CalculateLayerY(10, 30, 12, 40, 0, s, e, r)) << "no scale to map with";
  Scale()->SetAutoRange(true);
  qint32 top = 0;
  ASSERT_TRUE(Master->CalculateLayerY(0, 30, 2.5, 0.01, top));
  EXPECT_EQ(top, 750);
}

TEST_F(ElementPaging, TextBlocksAlignBesideTheirPicture) {
  struct Case {
    quint8 Align;
    bool Holes;
    qint32 Begin, Picture, End, Netto, Block;
    qint32 Top, NextBegin;
  };
  const Case cases[] = {
      {1, false, 100, 150, 300, 50, 40, 150, 300},
      {1, false, 100, 150, 160, 50, 40, 150, 200},
      {2, false, 100, 150, 160, 50, 40, 155, 200},
      {2, false, 100, 150, 300, 50, 40, 205, 300},
      {3, false, 100, 150, 300, 50, 40, 260, 300},
      // With holes the text may start above the picture, as far as it still ends at the picture's end.
      {1, true, 100, 150, 300, 50, 40, 150, 300},
      {1, true, 100, 150, 120, 50, 40, 100, 150},
      {0, false, 100, 150, 300, 50, 40, -1, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Align) << " " << c.Holes << " " << c.End);
    Master->ScreenActTextBegin = c.Begin;
    Master->ScreenRealPictureBegin = c.Picture;
    Master->ScreenActTextEnd = c.End;
    qint32 top = -1;
    Master->CheckTextAlign(c.Align, c.Holes, c.Netto, c.Block, top);
    EXPECT_EQ(top, c.Top);
    EXPECT_EQ(Master->ScreenActTextBegin, c.NextBegin);
  }
}

TEST_F(ElementPaging, ProblemReportsNameTheCodeAndAScaleWithoutPaperUnit) {
  TVL_ProblemInfo info;
  Master->HandleProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1180);
  Scale()->SetScalePaperUnitSymbol(QString());
  Master->HandleProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 10415);
  EXPECT_EQ(info.TheLoesung, 10416);
  const std::pair<quint8, qint32> rows[] = {{0, 1180}, {2, 1180}, {4, 1191}, {5, 1192}, {10, 1312}, {11, 1588}, {9, 1180}};
  for (const auto& [code, problem] : rows) {
    Master->CalcError = code;
    Master->GetCalcErrorProblemInfo(info);
    EXPECT_EQ(info.TheProblem, problem) << int(code);
  }
}

TEST_F(ElementPaging, DataBoundElementsWithoutAProjectAskForOne) {
  TVL_ProblemInfo info;
  Master->CalcError = 4;
  Master->GetProblemInfoFrameObjects(info);
  EXPECT_EQ(info.TheProblem, 1184) << "the frame has no database";
  EXPECT_EQ(info.TheLoesung, 3253);
}

TEST_F(ElementPaging, OutsideAFrameThereIsNoScaleAndNoPaging) {
  auto e = TTestDepthElement::CreateRoot();
  e->Pictures = {{0, 5}};
  e->SetElementRectangle(QRect(0, 100, 100, 500));
  EXPECT_EQ(e->INFO_GetScaleParams(), nullptr);
  EXPECT_EQ(e->CALC_GetPageCount(), 1);
  EXPECT_FALSE(e->CheckAutoScaling());
  EXPECT_DOUBLE_EQ(e->GetDrawVonUserBreak(2), 0);
  EXPECT_DOUBLE_EQ(e->GetOutScaleFromFrame(), 1);
  EXPECT_DOUBLE_EQ(e->GetAngleFactorFromFrame(), 1);
  e->DoCalculation(nullptr, false);
  EXPECT_FALSE(e->CalcOK);
  EXPECT_EQ(e->Basic()->YPos(), 100) << "nothing changes without scale";
}

TEST_F(ElementPaging, DepthTextsAreTheDepthBelowTheOffsetWithTheGivenDecimals) {
  EXPECT_EQ(Master->GetAngleTiefenText(12.345, 100, 2, 2), QLocale().toString(10.35, 'f', 2));
}

TEST_F(ElementPaging, AnElementTooLowToFitFailsItsCalculationAndKeepsItsScale) {
  Scale()->SetFitToPage(true);
  Scale()->SetScale(250);
  Master->SetElementRectangle(QRect(100, 100, 400, 150));
  Master->Pictures = {{0, 30}};
  Master->DoCalculation(nullptr, false);
  EXPECT_FALSE(Master->CalcOK);
  EXPECT_EQ(Master->CalcError, 2);
  EXPECT_EQ(Scale()->Scale(), 250u);
}
