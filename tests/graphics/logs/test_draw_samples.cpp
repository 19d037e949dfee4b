// The samples element beside a borehole log and as master of its own frame: its pictures
// from the stored borehole's sample table, how the symbol, bar, ticks and label of a
// sample are placed, the depths it gives the paging and the automatic scale, its legend,
// hit test and problem reports.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "graphics/document/graphic_page.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/elements/draw_samples.h"
#include "graphics/logs/elements/sample_settings.h"
#include "graphics/logs/pool_log_fixture.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/line.h"
#include "drawing/world_system.h"
#include "graphics/reports/table_selection.h"
#include "framework/persistent/node_tree.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

QStringList Starting(const QStringList& AShapes, const char* APrefix) {
  QStringList out;
  for (const QString& s : AShapes)
    if (s.startsWith(S(APrefix))) out << s;
  return out;
}

struct TSample {
  double HG, LG;
  quint8 DrawType;
  const char* Text;
};

// The samples element 300 wide from x 1300 beside the pool's log of borehole B1, whose
// one sample lies at 2.0-2.5 m with kind "W", shown by its dictionary text "water sample". One metre is 100 page units.
class SamplesBesideALog : public PoolBoreholeLog {
 protected:
  void SetUp() override {
    PoolBoreholeLog::SetUp();
    if (HasFatalFailure()) return;
    Samples = dynamic_cast<TVClass_DrawSamples*>(Frame->GetGroupObjects()->AddClassToCollection(262));
    ASSERT_NE(Samples, nullptr);
    Samples->SetElementRectangle(QRect(1300, 100, 300, 2500));
    Samples->Basic()->SetLayer(1);
    Source()->SetSampleBeginField(S("INVZBEG"));
    Source()->SetSampleEndField(S("INVZEND"));
    Macro()->SetTextType(dstmt_user);
    Macro()->SetTextMacro(S("$SMPKIND$"));
    Symbol()->SetRectangleWidth(60);
    Symbol()->SetRectangleHeight(40);
    Symbol()->SetShowInLegend(true);
    Text()->SetDrawData(true);
    Options()->SymbolLine()->SetStyle(1);
    Options()->BottomTick()->SetStyle(1);
    Options()->DepthTick()->SetStyle(1);
  }

  TVClass_SampleSourceOptions* Source() const { return Samples->SampleParams()->SampleSourceOptions(); }
  TVClass_SampleGraphicOptions* Options() const {
    return Samples->SampleParams()->SampleDrawType()->SampleGraphicOptions();
  }
  TVClass_SampleGraphic* Symbol() const { return Options()->SampleGraphic(); }
  TVClass_SampleTextOptions* Text() const { return Samples->SampleParams()->SampleText()->SampleTextOptions(); }
  TVClass_SampleTextMacro* Macro() const { return Samples->SampleParams()->SampleText()->SampleTextMacro(); }
  TVClass_SampleTable* Table() const { return Samples->SampleParams()->SampleDrawType()->SampleTable(); }

  // The log as master, then the samples after it.
  void Calculate() {
    CalculateLog();
    Samples->CreateElementPictures();
    Samples->CalcDraw(nullptr);
  }
  // The samples element alone as master of the frame with these pictures.
  void AsMaster(const std::vector<TSample>& APics) {
    Frame->Master = Samples;
    Log->IsMaster = false;
    Samples->IsMaster = true;
    Samples->CreateElementPictures();
    ASSERT_TRUE(Samples->HasPict());
    Replace(APics);
    Samples->CalcDraw(nullptr);
    ASSERT_TRUE(Samples->CalcOK) << int(Samples->CalcError);
  }
  void Replace(const std::vector<TSample>& APics) {
    Samples->PRBPics->FreeAll();
    for (const TSample& s : APics)
      Samples->PRBPics->Insert(std::make_unique<TSVO_SamplePic>(s.HG, s.LG, TDrawSign{}, s.DrawType, 0, S(s.Text),
                                                                 S(s.Text), 0));
  }

  TVClass_DrawSamples* Samples = nullptr;
};

TEST_F(SamplesBesideALog, TheBoreholesSampleIsDrawnAtItsIntervalWithItsLabel) {
  Calculate();
  ASSERT_TRUE(Samples->CalcOK) << int(Samples->CalcError);
  ASSERT_EQ(Samples->PictCount(), 1);
  EXPECT_DOUBLE_EQ(Samples->PictLG(0), 2.5);
  EXPECT_EQ(Samples->GetPRBTxt(0), S("water sample"));
  EXPECT_EQ(Samples->GetPRBTxt(1), QString());
  EXPECT_EQ(Samples->CalcRes, 0);
  EXPECT_EQ(Samples->INFO_GetDepthUnitSymbol(), S("m"));
  EXPECT_DOUBLE_EQ(Samples->GetMaxTiefe(), 2.5);
  // Graphic mode: the symbol column is the rectangle's width.
  EXPECT_EQ(Samples->InnerRight, 60);
  const QStringList shapes = ExportedOf(Samples);
  // The symbol 40 high ending at the label's top, ticks from the symbol to the right edge.
  for (const char* shape : {"O 1300,310,1360,310", "O 1300,350,1360,350", "O 1360,350,1580,350", "O 1590,350,1600,350"})
    EXPECT_TRUE(shapes.contains(S(shape))) << shape << "\n" << shapes.join(u'\n').toStdString();
  EXPECT_EQ(Starting(shapes, "T water sample@").size(), 1);
}

TEST_F(SamplesBesideALog, ATextMacroOfTheUserSurvivesAndAnyOtherIsReplacedByTheDefault) {
  for (const auto type : {dstmt_user, dstmt_default}) {
    Macro()->SetTextType(type);
    Macro()->SetTextMacro(S("$SMPKIND$ own"));
    Calculate();
    Calculate();
    if (type == dstmt_user)
      EXPECT_EQ(Macro()->TextMacro(), S("$SMPKIND$ own"));
    else
      EXPECT_EQ(Macro()->TextMacro(), Samples->GetDefaultTextMacro());
  }
}

TEST_F(SamplesBesideALog, NoSelectionAndNoPictureReportTheirProblems) {
  const struct {
    const char* BeginField;
    bool AutoRange;
    qint32 CalcRes;
    qint32 Problem, Solution;
  } cases[] = {{"", true, -2, 6227, 6228}, {"NOSUCH", true, -2, 6227, 6228}, {"INVZBEG", false, -1, 1238, 0}};
  for (const auto& c : cases) {
    Source()->SetSampleBeginField(S(c.BeginField));
    Frame->Scale->SetAutoRange(c.AutoRange);
    Frame->Scale->SetRangeFrom(5);
    Frame->Scale->SetRangeTo(7);
    Samples->CreateElementPictures();
    Samples->CalcDraw(nullptr);
    EXPECT_FALSE(Samples->HasPict()) << c.BeginField;
    EXPECT_EQ(Samples->CalcRes, c.CalcRes) << c.BeginField;
    TVL_ProblemInfo problem;
    Samples->GetProblemInfo(problem);
    EXPECT_EQ(problem.TheProblem, c.Problem) << c.BeginField;
    EXPECT_EQ(problem.TheLoesung, c.Solution) << c.BeginField;
  }
}

TEST_F(SamplesBesideALog, WithoutCalculationTheErrorBoxTellsWhatIsMissing) {
  // No object: blue.
  Frame->Objects.clear();
  Samples->CreateElementPictures();
  Samples->CalcDraw(nullptr);
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Samples)), 0xFF0000);
  // An object without pictures: magenta.
  Bind(1);
  Source()->SetSampleBeginField(QString());
  Samples->CreateElementPictures();
  Samples->CalcDraw(nullptr);
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Samples)), 0xFF00FF);
  // Pictures but an uncalculated master: red.
  Source()->SetSampleBeginField(S("INVZBEG"));
  MakeLogUncalculable();
  Samples->CreateElementPictures();
  Samples->CalcDraw(nullptr);
  ASSERT_TRUE(Samples->HasPict());
  EXPECT_FALSE(Samples->CalcOK);
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Samples)), 0x0000FF);
}

TEST_F(SamplesBesideALog, APositionedSymbolFollowsTheSymbolPosition) {
  // A sample 9-12 m lies at y 1000 to 1300; its symbol is 40 high and 60 wide.
  const struct {
    TSampleSymbolPosition Position;
    qint32 Top;
  } cases[] = {{dsmpsp_bottom, 1260}, {dsmpsp_top, 1000}, {dsmpsp_center, 1130}};
  for (const auto& c : cases) {
    Symbol()->SetSymbolPosition(c.Position);
    AsMaster({{0, 1, 0, ""}, {9, 12, 8, ""}});
    // Symbol 0 is a disc in the middle of the symbol's box.
    const QStringList discs = Starting(ExportedOf(Samples), "R 1330,");
    ASSERT_FALSE(discs.isEmpty()) << int(c.Position);
    EXPECT_TRUE(discs.first().startsWith(QStringLiteral("R 1330,%1,").arg(c.Top + 20))) << discs.first().toStdString();
  }
}

TEST_F(SamplesBesideALog, TheSpanAndTheThickestCountGapsToThePreviousTop) {
  Calculate();
  Replace({{2, 3, 0, ""}, {5, 6, 0, ""}});
  double sum = 0, thickest = 0;
  Samples->GetSumAndMae(sum, thickest);
  EXPECT_DOUBLE_EQ(sum, 4);
  EXPECT_DOUBLE_EQ(thickest, 4);
  Replace({});
  Samples->GetSumAndMae(sum, thickest);
  EXPECT_DOUBLE_EQ(sum, 0);
  EXPECT_DOUBLE_EQ(thickest, 0);
}

TEST_F(SamplesBesideALog, TheFirstSampleReachesUpToTheRangeStart) {
  Calculate();
  Replace({{2, 3, 0, ""}, {5, 6, 0, ""}});
  EXPECT_DOUBLE_EQ(Samples->PictHG(0), 0);
  EXPECT_DOUBLE_EQ(Samples->PictHG(1), 5);
  EXPECT_DOUBLE_EQ(Samples->PictHG(2), 0);
  EXPECT_DOUBLE_EQ(Samples->PictLG(-1), 0);
  Frame->Scale->SetAutoRange(false);
  Frame->Scale->SetRangeFrom(1);
  Frame->Scale->SetRangeTo(9);
  EXPECT_DOUBLE_EQ(Samples->PictHG(0), Frame->Scale->RangeFinalFrom());
}

TEST_F(SamplesBesideALog, TheLeastWidthAndTheDepthRange) {
  qint32 wide = 0;
  double from = -1, to = -1;
  // Without pictures only the width is given.
  EXPECT_FALSE(Samples->GetMinElWide(-1, wide, from, to));
  EXPECT_EQ(wide, 200);
  Calculate();
  const struct {
    qint32 User, Wide;
  } cases[] = {{-1, 200}, {50, 100}, {300, 300}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Samples->GetMinElWide(c.User, wide, from, to));
    EXPECT_EQ(wide, c.Wide) << c.User;
  }
  EXPECT_EQ(from, 0);
  // The deepest sample ends at 2.5 m.
  EXPECT_EQ(to, 2.5);
}

TEST_F(SamplesBesideALog, TheLegendTakesTheSamplesWhenAskedAndShown) {
  Calculate();
  const struct {
    quint8 Types;
    bool Shown;
    qint32 Items;
  } cases[] = {{1u << legit_Samples, true, 1}, {1u << legit_Groundwater, true, 0}, {1u << legit_Samples, false, 0}};
  for (const auto& c : cases) {
    Symbol()->SetShowInLegend(c.Shown);
    auto legend = TVClass_LegendItems::CreateRoot();
    Samples->LEGEND_AddItems(c.Types, legend.get());
    EXPECT_EQ(legend->Count(), c.Items);
  }
}

TEST_F(SamplesBesideALog, TheHitTestNamesTheSampleUnderThePoint) {
  Calculate();
  const struct {
    QPoint Point;
    qint32 Parameter;
  } cases[] = {{{1400, 320}, 1}, {{1400, 500}, -1}, {{1200, 320}, -1}};
  for (const auto& c : cases) EXPECT_EQ(Samples->GetRightInfo(1, c.Point).Parameter, c.Parameter);
}

TEST_F(SamplesBesideALog, AutomaticWidthMakesRoomForTheWidestLabel) {
  for (const auto type : {dsmpdt_table, dsmpdt_graphic}) {
    Samples->SampleParams()->SampleDrawType()->SetDrawType(type);
    Samples->SampleParams()->SampleDrawType()->SetAutoXWide(true);
    Samples->Basic()->SetXWide(50);
    Macro()->SetTextMacro(S("$SMPKIND$ a rather long label"));
    Calculate();
    ASSERT_TRUE(Samples->CalcOK) << int(Samples->CalcError);
    const qint32 extra = type == dsmpdt_table ? 40 : 60 + 40;
    EXPECT_GT(Samples->Basic()->XWide(), extra + 100) << int(type);
  }
}

TEST_F(SamplesBesideALog, TheNameTellsTheMaster) {
  EXPECT_EQ(Samples->GetObjName(), GetMsgText(1069));
  Samples->IsMaster = true;
  EXPECT_EQ(Samples->GetObjName(), GetMsgText(1069) + S(" ") + GetMsgText(1082));
  Samples->Basic()->SetElementName(S("Cores"));
  EXPECT_EQ(Samples->GetUserClassName(), S("Cores ") + GetMsgText(1082));
}

TEST_F(SamplesBesideALog, ASampleCutByThePageEndIsDrawnWhereItEndsUnlessAsHighAsItsInterval) {
  // Pages of 3 m: a sample 2.5-3.5 m runs from page 1 into page 2.
  Frame->Scale->SetUserBreak(true);
  Frame->Scale->SetUserBreakBy(3.0);
  const struct {
    bool IntervalHeight;
    bool OnPage1, OnPage2;
  } cases[] = {{false, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    Symbol()->SetUseIntervallHeight(c.IntervalHeight);
    Calculate();
    ASSERT_TRUE(Samples->CalcOK) << int(Samples->CalcError);
    Replace({{2.5, 3.5, 1, "cut"}});
    EXPECT_EQ(!Starting(ExportedOf(Samples, 1), "T cut@").isEmpty(), c.OnPage1) << c.IntervalHeight;
    EXPECT_EQ(!Starting(ExportedOf(Samples, 2), "T cut@").isEmpty(), c.OnPage2) << c.IntervalHeight;
  }
}

TEST_F(SamplesBesideALog, AsHighAsItsIntervalTheSymbolSpansTheSample) {
  Symbol()->SetUseIntervallHeight(true);
  Text()->SetDrawData(false);
  Calculate();
  ASSERT_TRUE(Samples->CalcOK);
  // The sample 2.0-2.5 m from y 300 to 350: the symbol's frame spans it.
  const QStringList shapes = ExportedOf(Samples);
  EXPECT_TRUE(shapes.contains(S("O 1300,300,1360,300"))) << shapes.join(u'\n').toStdString();
  EXPECT_TRUE(shapes.contains(S("O 1300,350,1360,350")));
  EXPECT_TRUE(Starting(shapes, "T ").isEmpty());
}

TEST_F(SamplesBesideALog, TheIntervalBarAndItsTicksStandAtTheRightEdge) {
  const struct {
    bool Bar, Ticks;
    bool HasBarTicks, HasBottomTick;
  } cases[] = {{true, true, true, true}, {true, false, false, false}, {false, true, false, true}};
  for (const auto& c : cases) {
    Symbol()->SetDrawIntervall(c.Bar);
    Symbol()->SetDrawTicks(c.Ticks);
    Calculate();
    const QStringList shapes = ExportedOf(Samples);
    EXPECT_EQ(shapes.contains(S("O 1576,300,1600,300")), c.HasBarTicks) << shapes.join(u'\n').toStdString();
    EXPECT_EQ(shapes.contains(S("O 1576,350,1600,350")), c.HasBarTicks);
    EXPECT_EQ(shapes.contains(S("O 1360,350,1580,350")), c.HasBottomTick);
    EXPECT_EQ(!Starting(shapes, "C 1576,300").isEmpty() || !Starting(shapes, "H 1576,300").isEmpty(), c.Bar)
        << shapes.join(u'\n').toStdString();
  }
}

TEST_F(SamplesBesideALog, TheTableDrawsBoundariesTicksAndSidesButNoSymbol) {
  Samples->SampleParams()->SampleDrawType()->SetDrawType(dsmpdt_table);
  for (TVClass_Line* l : {Table()->Boundaries(), Table()->Sides(), Table()->Ticks()}) l->SetStyle(1);
  Calculate();
  ASSERT_TRUE(Samples->CalcOK);
  EXPECT_EQ(Samples->InnerRight, 280);
  EXPECT_EQ(Samples->WideForText(), 260);
  const QStringList shapes = ExportedOf(Samples);
  // The label starts 20 right of the left edge; the row's left and right ticks end at the sample's bottom.
  EXPECT_EQ(Starting(shapes, "T water sample@").size(), 1) << shapes.join(u'\n').toStdString();
  for (const char* shape : {"O 1300,350,1310,350", "O 1590,350,1600,350"})
    EXPECT_TRUE(shapes.contains(S(shape))) << shape;
  const qint32 top = Samples->AlignedTextBlockTop;
  EXPECT_TRUE(shapes.contains(QStringLiteral("O 1300,%1,1600,%1").arg(top)));
  EXPECT_TRUE(shapes.contains(QStringLiteral("O 1300,%1,1300,350").arg(top)));
  EXPECT_TRUE(shapes.contains(QStringLiteral("O 1600,%1,1600,350").arg(top)));
  EXPECT_TRUE(Starting(shapes, "O 1300,310,1360").isEmpty());
}

TEST_F(SamplesBesideALog, AsMasterItPagesByWholeSamples) {
  // 1:100 in 2500 units holds 25 m: samples at 1-2, 20-21 and 40-41 m need two pages,
  // and no sample with the gap above it is longer than a page.
  Frame->Scale->SetAutoScale(false);
  AsMaster({{1, 2, 1, "a"}, {20, 21, 1, "m"}, {40, 41, 1, "b"}});
  ASSERT_EQ(Frame->Pages.PageCount, 2);
  EXPECT_FALSE(Starting(ExportedOf(Samples, 1), "T a@").isEmpty());
  EXPECT_TRUE(Starting(ExportedOf(Samples, 1), "T b@").isEmpty());
  EXPECT_FALSE(Starting(ExportedOf(Samples, 2), "T b@").isEmpty());
  // The hit test of a master counts from the page's first sample.
  Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = 2;
  EXPECT_EQ(Samples->GetRightInfo(2, QPoint(1400, 150)).Parameter, 3);
}

TEST_F(SamplesBesideALog, AsMasterAPageEndsAtTheNextPagesFirstSampleTop) {
  // Page 2 starts with the sample at 40 m: the gap 21-40 m stays on page 1, and the last
  // page ends at its last sample's bottom. The log beside it takes the master's ends.
  Frame->Scale->SetAutoScale(false);
  AsMaster({{1, 2, 1, "a"}, {20, 21, 1, "m"}, {40, 41, 1, "b"}});
  ASSERT_EQ(Frame->Pages.PageCount, 2);
  const struct {
    qint32 Page;
    double End;
  } cases[] = {{1, 40}, {2, 41}, {3, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Samples->GetPageEnd(c.Page), c.End) << c.Page;
  Log->CreateElementPictures();
  Log->CalcDraw(nullptr);
  ASSERT_TRUE(Log->CalcOK) << int(Log->CalcError);
  EXPECT_DOUBLE_EQ(Log->GetPageEnd(1), 40);
}

TEST_F(SamplesBesideALog, ASampleLongerThanAPageIsReported) {
  Frame->Scale->SetAutoScale(false);
  Frame->Scale->SetScale(10);
  Frame->Master = Samples;
  Log->IsMaster = false;
  Samples->IsMaster = true;
  Samples->CreateElementPictures();
  Replace({{0, 5, 1, ""}});
  Samples->CalcDraw(nullptr);
  EXPECT_FALSE(Samples->CalcOK);
  EXPECT_EQ(Samples->CalcError, 2);
  TVL_ProblemInfo problem;
  Samples->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1237);
  EXPECT_EQ(problem.TheLoesung, 1188);
}

TEST_F(SamplesBesideALog, ALogWithItsSamplesMatchesItsReferencePicture) {
  Symbol()->SetDrawIntervall(true);
  Symbol()->SetDrawTicks(true);
  Options()->BottomTick()->SetColor(0x808080);
  Calculate();
  ASSERT_TRUE(Samples->CalcOK);
  Replace({{0.5, 0.8, 1, "disturbed"}, {2.0, 2.5, 3, "core 2.0-2.5 m"}, {4.2, 4.6, 5, "water"}, {5.5, 6.5, 2, "liner"}});
  Samples->CalcDraw(nullptr);
  ASSERT_TRUE(Samples->CalcOK);
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Log->DrawToDevice(&DC, nullptr, World, options);
    Samples->DrawToDevice(&DC, nullptr, World, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, "borehole_log_samples", 0.002));
}

TEST_F(SamplesBesideALog, TheLogsLegendEndsWithTheSamplesBesideIt) {
  for (const bool shown : {true, false}) {
    Symbol()->SetShowInLegend(shown);
    Samples->CreateElementPictures();
    ASSERT_TRUE(Samples->HasPict());
    Log->CreateElementPictures();
    const TVClass_LegendItems* items = Log->LEGEND_GetItems();
    ASSERT_GT(items->Count(), 0);
    qint32 samples = 0;
    for (qint32 i = 0; i < items->Count(); ++i) samples += items->Item(i)->GetItemType() == legit_Samples;
    EXPECT_EQ(samples, shown ? 1 : 0);
    EXPECT_EQ(items->Item(items->Count() - 1)->GetItemType() == legit_Samples, shown);
  }
}

TEST_F(SamplesBesideALog, WhileDraggedItShowsItsEdgesAndABarInTheMiddleThird) {
  Calculate();
  TVRecordingDeviceContext dc;
  Samples->DrawFaks(&dc, 0, TWO_System::CreatePage(2100, 2970), 0, 10, 20);
  // Moved by (10, 20): the extent's top and bottom edges and the middle third of 2500.
  const QStringList expected{S("MoveTo 1310,120"), S("LineTo 1610,120"), S("MoveTo 1310,2620"),
                             S("LineTo 1610,2620"), S("Rectangle 1310,953,1611,1787")};
  EXPECT_EQ(dc.Calls.join(u'|').toStdString(), expected.join(u'|').toStdString());
  TVRecordingDeviceContext corner;
  Samples->DrawFaks(&corner, 0, TWO_System::CreatePage(2100, 2970), 1, 10, 20);
  EXPECT_NE(corner.Calls, dc.Calls);
}

TEST_F(SamplesBesideALog, TheMacroParametersNeedABoundObject) {
  auto tree = TVClass_VardokTree::CreateRoot();
  QString hint;
  EXPECT_TRUE(Samples->BuildParameterTree(Macro(), 2, tree.get(), hint));
  EXPECT_EQ(hint, GetMsgText(2715));
  EXPECT_GT(tree->Items()->Count(), 0);
  auto empty = TVClass_VardokTree::CreateRoot();
  Frame->Objects.clear();
  EXPECT_TRUE(Samples->BuildParameterTree(Macro(), 2, empty.get(), hint));
  EXPECT_EQ(empty->Items()->Count(), 0);
}

// The y of the label starting with APrefix; -1 when not written.
qint32 LabelY(const QStringList& AShapes, const char* APrefix) {
  for (const QString& s : AShapes)
    if (s.startsWith(S("T ") + S(APrefix) + u'@')) return s.section(u',', -1).toInt();
  return -1;
}

TEST_F(SamplesBesideALog, CloseLabelsArePushedDownUnlessTheyMayOverlap) {
  // Two samples 10 units high one below the other: the second label cannot stand at its
  // sample without overlapping the first.
  qint32 pushed = -1, overlapping = -1;
  for (const bool overlap : {false, true}) {
    Text()->SetAllowOverlapping(overlap);
    Calculate();
    Replace({{2.0, 2.1, 1, "first"}, {2.1, 2.2, 1, "second"}});
    Samples->CalcDraw(nullptr);
    ASSERT_TRUE(Samples->CalcOK);
    const QStringList shapes = ExportedOf(Samples);
    ASSERT_NE(LabelY(shapes, "first"), -1) << shapes.join(u'\n').toStdString();
    (overlap ? overlapping : pushed) = LabelY(shapes, "second");
  }
  EXPECT_GT(pushed, overlapping);
  EXPECT_LE(overlapping, 320);
}

TEST_F(SamplesBesideALog, OnScreenASampleBelowTheElementIsLeftOut) {
  // The element ends at y 380; on screen the sample pushed below it is not drawn.
  for (const auto destination : {VLDT_Screen, VLDT_Printer}) {
    Calculate();
    Samples->Basic()->SetYWide(280);
    Replace({{2.0, 2.5, 1, "inside"}, {2.5, 2.6, 1, "pushed"}});
    Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = 1;
    auto root = TVClass_GrfExpGroup::CreateRoot();
    TVL_DrawOptions options;
    options.OutDest = destination;
    Samples->DrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
    QStringList shapes;
    AllElements(*root, shapes);
    EXPECT_NE(LabelY(shapes, "inside"), -1);
    EXPECT_EQ(LabelY(shapes, "pushed") != -1, destination != VLDT_Screen) << shapes.join(u'\n').toStdString();
  }
}

}  // namespace
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// B1 with further samples of the library's kinds: two small disturbed ones and a core
// beside the water sample the pool gives it.
class SamplesOfSeveralKinds : public SamplesBesideALog {
 protected:
  void SetUp() override {
    Pool.ExtendBorehole = [](TVClass_VardokObject& AObject, qint32 ANumber) {
      if (ANumber != 1) return;
      TVClass_Table* samples = AObject.TABLES_TableNeeded(9);
      for (const auto& [top, bottom, kind] : {std::tuple{"0.5", "1.0", "D"}, {"3.0", "3.5", "C"}, {"5.0", "5.5", "D"}}) {
        TVClass_Record* r = samples->AppendObjectRecord();
        r->SetValue(S("INVID"), AObject.TABLES_GetNewInvID(samples));
        r->SetValue(S("INVZBEG"), S(top));
        r->SetValue(S("INVZEND"), S(bottom));
        r->SetValue(S("SMPKIND"), S(kind));
      }
    };
    SamplesBesideALog::SetUp();
  }
};

TEST_F(SamplesOfSeveralKinds, TheLogsLegendNamesEachKindPresentByItsDictionaryText) {
  const struct {
    const char* SymbolField;
    QStringList Texts;
  } cases[] = {
      {"SMPKIND", {S("core sample"), S("small disturbed sample"), S("water sample")}},
      // The sample table has no sign field: without one named no kind is known.
      {"", {QString()}},
  };
  for (const auto& c : cases) {
    Symbol()->SetSymbolField(S(c.SymbolField));
    Samples->CreateElementPictures();
    ASSERT_TRUE(Samples->HasPict()) << c.SymbolField;
    EXPECT_EQ(Samples->PictCount(), 4) << c.SymbolField;
    Log->CreateElementPictures();
    const TVClass_LegendItems* items = Log->LEGEND_GetItems();
    QStringList texts;
    for (qint32 i = 0; i < items->Count(); ++i)
      if (items->Item(i)->GetItemType() == legit_Samples) texts << items->Item(i)->Text();
    EXPECT_EQ(texts, c.Texts) << c.SymbolField;
  }
}
