// How a group calculates its members: inside an object frame the deepest depth-bound
// member becomes the master and the other depth-bound members follow it; a changed
// member realigns its siblings; the scale quick view of a frame.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "model/links/calculated_loc_type_vars.h"
#include "drawing/device_context.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/scale_params.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

// A graphic in its first calculation: failing members are listed, not raised.
class TPrimaryCalcGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TPrimaryCalcGraphic, TVClass_Graphic)

 public:
  bool InPrimaryCalc() const override { return Primary; }
  bool Primary = true;
};

// A member that keeps legend items of its own and adds a macro value.
class TLegendMember : public TTestElement {
  VARDOK_CLASS(TLegendMember, TTestElement)

 public:
  void CreateRuntimeData() override {
    inherited::CreateRuntimeData();
    Items = TVClass_LegendItems::CreateRuntime(this);
  }
  void FreeRuntimeData() override {
    Items.reset();
    inherited::FreeRuntimeData();
  }
  TVClass_LegendItems* LEGEND_GetItems() const override { return Items.get(); }
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) override { ACalcVars->Insert({100, S("member")}); }
  // An item of the kind whose one symbol is a sign of that colour.
  void Add(const char* AText, TLegendItemType AKind, quint32 AColor) {
    TLegendSign sign;
    sign.SignIndex1 = 5;
    sign.SignColor = AColor;
    sign.BackColor = 0xFFFFFF;
    Items->AddSignOutLineItem(S(AText), AKind, QStringLiteral("VARDDEF"), sign);
  }
  std::unique_ptr<TVClass_LegendItems> Items;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TPrimaryCalcGraphic, TVClass_Graphic, 0)
VARDOK_IMPLEMENT_CLASS(TLegendMember, TTestElement, 0)

namespace {

class GroupCalculation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Frame = Graphic->GetGraphicObjects()->AddClassToCollection<TTestDepthFrame>();
    Frame->Basic()->SetIdent(VLOT_SObjectFrame);
    Frame->SetElementRectangle(QRect(0, 100, 2000, 3000));
  }
  // A member of a kind reaching down to ADepth metres; it logs its calculations.
  TTestDepthElement* Add(const char* AName, quint8 AKind, double ADepth, QRect ARect = QRect(100, 500, 400, 2000)) {
    auto* e = Frame->GroupObjects()->AddClassToCollection<TTestDepthElement>();
    e->Basic()->SetIdent(AKind);
    e->Basic()->SetElementName(S(AName));
    e->SetElementRectangle(ARect);
    if (ADepth > 0) e->Pictures = {{0, ADepth}};
    e->CalcLog = &CalcLog;
    return e;
  }
  TTestDepthElement* Master() const { return static_cast<TTestDepthElement*>(Frame->CALC_GetFrameMaster()); }
  QStringList Calculated() {
    QStringList out(CalcLog.begin(), CalcLog.end());
    CalcLog.clear();
    return out;
  }

  std::unique_ptr<TPrimaryCalcGraphic> Graphic = TPrimaryCalcGraphic::CreateRoot();
  TTestDepthFrame* Frame = nullptr;
  std::vector<QString> CalcLog;
};

TEST_F(GroupCalculation, TheDeepestMemberOfAMasterKindBecomesMaster) {
  const struct {
    const char* Case;
    std::vector<std::pair<quint8, double>> Members;
    qint32 Master;  // index, -1 none
    double MaxFrameDepth;
  } cases[] = {
      {"40 m below 25 m", {{VLOT_DrawLog, 25}, {VLOT_DrawLog, 40}}, 1, 40},
      {"equal depths keep the earlier", {{VLOT_DrawWell, 30}, {VLOT_DrawLog, 30}}, 0, 30},
      {"samples and data sequences compete", {{VLOT_DrawSamples, 12}, {VLOT_DrawDataSequence, 18}}, 1, 18},
      {"a deeper depth scale is no master kind", {{VLOT_DrawDepthScale, 90}, {VLOT_DrawLog, 10}}, 1, 10},
      {"members without depth give none", {{VLOT_DrawLog, 0}, {VLOT_DrawWell, 0}}, -1, 0},
  };
  for (const auto& c : cases) {
    Frame->GroupObjects()->FreeAll();
    std::vector<TTestDepthElement*> members;
    for (const auto& [kind, depth] : c.Members) members.push_back(Add("m", kind, depth));
    TVClass_GraphicElementar* master = Frame->CALC_SetFrameMaster();
    EXPECT_EQ(master, c.Master < 0 ? nullptr : members[size_t(c.Master)]) << c.Case;
    EXPECT_EQ(Frame->CALC_GetFrameMaster(), master) << c.Case;
    EXPECT_EQ(Frame->Scale->MaxFrameDepth, c.MaxFrameDepth) << c.Case;
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i]->IsMaster, qint32(i) == c.Master) << c.Case;
  }
}

TEST_F(GroupCalculation, ANewMasterMakesEveryMasterKindMemberUncalculatedTheSameMasterNot) {
  TTestDepthElement* shallow = Add("25 m", VLOT_DrawLog, 25);
  TTestDepthElement* deep = Add("40 m", VLOT_DrawLog, 40);
  TTestDepthElement* scale = Add("scale", VLOT_DrawDepthScale, 0);
  ASSERT_EQ(Frame->CALC_SetFrameMaster(), deep);
  for (TTestDepthElement* e : {shallow, deep, scale}) e->CalcOK = true;
  Frame->CALC_SetFrameMaster();
  EXPECT_TRUE(shallow->CalcOK && deep->CalcOK);
  shallow->Pictures = {{0, 50}};
  EXPECT_EQ(Frame->CALC_SetFrameMaster(), shallow);
  EXPECT_FALSE(shallow->CalcOK || deep->CalcOK);
  EXPECT_TRUE(scale->CalcOK);
}

TEST_F(GroupCalculation, WithoutScaleParametersNoMasterIsElectedAndNothingChanges) {
  auto* group = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  auto* log = group->GroupObjects()->AddClassToCollection<TTestDepthElement>();
  log->Pictures = {{0, 40}};
  log->IsMaster = true;
  log->CalcOK = true;
  EXPECT_EQ(group->CALC_SetFrameMaster(), nullptr);
  EXPECT_TRUE(log->IsMaster && log->CalcOK);
}

TEST_F(GroupCalculation, AFrameCalculatesTheMasterWithTheOthersThenTheDepthBoundMembersAfterIt) {
  Add("25 m", VLOT_DrawLog, 25);
  Add("text", VLOT_DrawText, 0);
  TTestDepthElement* deep = Add("40 m", VLOT_DrawLog, 40);
  TTestDepthElement* scale = Add("scale", VLOT_DrawDepthScale, 0, QRect(600, 900, 100, 50));
  Add("var text", VLOT_DrawVarText, 0);
  Frame->CalcDraw(nullptr);
  EXPECT_EQ(Master(), deep);
  // The shallow log is left out of the first walk and follows the master in the second.
  EXPECT_EQ(Calculated(), (QStringList{"text", "40 m", "scale", "var text", "25 m", "scale", "var text"}));
  // The depth scale takes the frame's top and height.
  EXPECT_EQ(scale->Basic()->YPos(), 100);
  EXPECT_EQ(scale->Basic()->YWide(), 3000);
}

// Outside the graphic's first calculation the master's notification already makes the
// depth-bound members follow it; the frame does that again only when something they depend
// on changed since: a member of another kind calculated after it, a moved member or frame,
// another device. Nor does the walk calculate the last depth-bound member again.
TEST_F(GroupCalculation, MembersThatFollowedTheMastersNotificationAreNotCalculatedAgainUnlessSomethingChanged) {
  Graphic->Primary = false;
  // The last depth-bound member is not calculated again in the walk either.
  const QStringList followed{"text", "40 m", "25 m", "scale", "var text", "scale"};
  const QStringList again{"text", "40 m", "25 m", "scale", "var text", "scale", "var text", "25 m", "scale", "var text"};
  const struct {
    const char* Case;
    bool TextAfterMaster = false;
    QRect VarTextRect = QRect(100, 500, 400, 2000);
    bool OtherDevice = false;
    QStringList Calculated;
  } cases[] = {
      {"nothing changed", false, QRect(100, 500, 400, 2000), false, followed},
      {"a text calculated after the master", true, QRect(100, 500, 400, 2000), false,
       {"40 m", "25 m", "scale", "var text", "text", "scale", "var text", "25 m", "scale", "var text"}},
      {"the frame grew around a member", false, QRect(100, 500, 400, 5000), false, again},
      {"another device", false, QRect(100, 500, 400, 2000), true, again},
  };
  for (const auto& c : cases) {
    Frame->GroupObjects()->FreeAll();
    Frame->SetElementRectangle(QRect(0, 100, 2000, 3000));
    Add("25 m", VLOT_DrawLog, 25)->NotifyFrame = true;
    if (!c.TextAfterMaster) Add("text", VLOT_DrawText, 0);
    Add("40 m", VLOT_DrawLog, 40)->NotifyFrame = true;
    if (c.TextAfterMaster) Add("text", VLOT_DrawText, 0);
    Add("scale", VLOT_DrawDepthScale, 0, QRect(600, 900, 100, 50))->NotifyFrame = true;
    Add("var text", VLOT_DrawVarText, 0, c.VarTextRect)->NotifyFrame = true;
    Calculated();
    TVRecordingDeviceContext other;
    if (c.OtherDevice)
      Frame->CalcDraw(&other);
    else
      Frame->CalcDrawCanvas();
    // Without a render canvas the notification calculates without device, like the frame.
    if (!c.OtherDevice && CalcLog.empty()) Frame->CalcDraw(nullptr);
    EXPECT_EQ(Calculated(), c.Calculated) << c.Case;
  }
  // A master recalculated on its own, a changed property say, still makes the others follow.
  auto* master = static_cast<TTestDepthElement*>(Frame->CALC_GetFrameMaster());
  ASSERT_NE(master, nullptr);
  master->CalcDrawCanvas();
  if (CalcLog.empty()) master->CalcDraw(nullptr);
  EXPECT_EQ(Calculated(), (QStringList{"40 m", "25 m", "scale", "var text"}));
  // A new scale recalculates the frame and with it every member.
  Frame->Scale->SetScale(500);
  Frame->CalcDrawCanvas();
  if (CalcLog.empty()) Frame->CalcDraw(nullptr);
  EXPECT_EQ(Calculated(), followed);
}

TEST_F(GroupCalculation, WithoutMasterEveryMemberIsCalculatedAndFailuresOfTheFirstCalculationAreListed) {
  Add("no depth", VLOT_DrawLog, 0)->FailCalculation = true;
  Add("text", VLOT_DrawText, 0);
  Frame->CalcDraw(nullptr);
  EXPECT_EQ(Master(), nullptr);
  EXPECT_EQ(Calculated(), (QStringList{"no depth", "text"}));
  EXPECT_TRUE(Graphic->ExceptionStack.join(u'\n').contains(S("calculation of no depth failed")));
  // Outside the first calculation the failure is raised.
  Graphic->Primary = false;
  EXPECT_THROW(Frame->CalcDraw(nullptr), EVardokError);
  EXPECT_EQ(Calculated(), (QStringList{"no depth"}));
}

TEST_F(GroupCalculation, DeletingTheMasterPromotesTheOtherAndRecalculatesItFirst) {
  Graphic->Primary = false;
  Add("25 m", VLOT_DrawLog, 25);
  Add("40 m", VLOT_DrawLog, 40);
  Add("scale", VLOT_DrawDepthScale, 0);
  Add("text", VLOT_DrawText, 0);
  Frame->CalcDraw(nullptr);
  Calculated();
  Frame->GroupObjects()->AtFree(1);
  Frame->FrameCALC_ChildUpdated(nullptr, VLPU_Delete);
  ASSERT_NE(Master(), nullptr);
  EXPECT_EQ(Master()->Basic()->ElementName(), S("25 m"));
  EXPECT_EQ(Calculated(), (QStringList{"25 m", "scale"}));
  // The master stays: nothing is recalculated.
  Frame->FrameCALC_ChildUpdated(nullptr, VLPU_Delete);
  EXPECT_EQ(Calculated(), QStringList());
  // The last log deleted: no master, every depth-bound member follows none.
  Frame->GroupObjects()->AtFree(0);
  Frame->FrameCALC_ChildUpdated(nullptr, VLPU_Delete);
  EXPECT_EQ(Master(), nullptr);
  EXPECT_EQ(Calculated(), (QStringList{"scale"}));
}

TEST_F(GroupCalculation, AChangedMasterKindMemberAlignsTheBaseLinesOfTheOthers) {
  Graphic->Primary = false;
  TTestDepthElement* a = Add("a", VLOT_DrawLog, 25, QRect(100, 500, 400, 2000));
  TTestDepthElement* b = Add("b", VLOT_DrawWell, 40, QRect(600, 800, 400, 2000));
  Add("scale", VLOT_DrawDepthScale, 0, QRect(1100, 500, 100, 100));
  a->Basic()->SetBasePY(300);
  b->Basic()->SetBasePY(120);
  const struct {
    const char* Case;
    TVL_PUType Update;
    QStringList Calculated;
  } cases[] = {
      {"moved", VLPU_Move, {}},
      {"new master depths", VLPU_Master, {"b", "scale"}},
  };
  for (const auto& c : cases) {
    b->Basic()->SetYPos(800);
    b->WasVertMoved = false;
    Frame->FrameCALC_ChildUpdated(a, c.Update);
    EXPECT_EQ(b->Basic()->YPos(), 500 + 300 - 120) << c.Case;
    EXPECT_TRUE(b->WasVertMoved) << c.Case;
    EXPECT_EQ(Calculated(), c.Calculated) << c.Case;
  }
  // The largest header of the logs and wells.
  EXPECT_EQ(Frame->CALC_GetFrameMaxYBaseOffset(), 300);
}

TEST_F(GroupCalculation, AMemberMovedWithItsGroupDoesNotRealignTheOthers) {
  Graphic->Primary = false;
  TTestDepthElement* a = Add("a", VLOT_DrawLog, 25, QRect(100, 500, 400, 2000));
  TTestDepthElement* b = Add("b", VLOT_DrawWell, 40, QRect(600, 800, 400, 2000));
  for (TTestDepthElement* e : {a, b}) e->AddStyle(GBS_MoveH | GBS_MoveV);
  Frame->AddStyle(GBS_MoveH | GBS_MoveV);
  Frame->MoveBy(10, 20);
  EXPECT_EQ(a->Basic()->YPos(), 520);
  EXPECT_EQ(b->Basic()->YPos(), 820);
  EXPECT_FALSE(b->WasVertMoved);
}

TEST_F(GroupCalculation, NoRealignmentDuringTheGraphicsFirstCalculation) {
  TTestDepthElement* a = Add("a", VLOT_DrawLog, 25, QRect(100, 500, 400, 2000));
  TTestDepthElement* b = Add("b", VLOT_DrawWell, 40, QRect(600, 800, 400, 2000));
  Frame->FrameCALC_ChildUpdated(a, VLPU_Master);
  EXPECT_EQ(b->Basic()->YPos(), 800);
  EXPECT_EQ(Calculated(), QStringList());
}

TEST_F(GroupCalculation, LevelZeroMembersComeFirstInReverseOrderForTheParameters) {
  Add("a", VLOT_DrawText, 0)->Level = 1;
  Add("b", VLOT_DrawText, 0);
  Add("c", VLOT_DrawText, 0)->Level = 1;
  Add("d", VLOT_DrawText, 0);
  Frame->SetGroupElementParams();
  QStringList order;
  for (TVClass_GraphicElementar* e : Frame->LinkSorter) order << e->Basic()->ElementName();
  EXPECT_EQ(order, (QStringList{"d", "b", "a", "c"}));
}

TEST_F(GroupCalculation, TheScaleQuickViewKeepsThePageBreakOnPaperAndRefusesScaleZero) {
  Add("log", VLOT_DrawLog, 40);
  TVClass_ScaleParams* sp = Frame->Scale.get();
  auto config = TVClass_QVC_ScaleParamsVerScale::CreateRoot();
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(config.get()), Frame);
  sp->SetScale(500);
  ASSERT_TRUE(Frame->QView_PrepareConfigClass(config.get()));
  EXPECT_EQ(config->Scale(), 500u);
  const struct {
    const char* Case;
    bool UserBreak;
    quint32 NewScale;
    quint32 Scale;
    double UserBreakBy;
  } cases[] = {
      {"twice the scale, twice the break", true, 1000, 1000, 20},
      {"without page break the length stays", false, 1000, 1000, 10},
      {"scale 0 is refused", true, 0, 500, 10},
  };
  for (const auto& c : cases) {
    sp->SetScale(500);
    sp->SetUserBreak(c.UserBreak);
    sp->SetUserBreakBy(10);
    config->SetPVWord32(1, c.NewScale);
    Frame->QView_DoPropChange(config.get());
    EXPECT_EQ(sp->Scale(), c.Scale) << c.Case;
    EXPECT_EQ(sp->UserBreakBy(), c.UserBreakBy) << c.Case;
  }
  // A plain group, and a frame without depth-bound members, do not handle the scale.
  Frame->GroupObjects()->FreeAll();
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(config.get()), nullptr);
  Frame->Basic()->SetIdent(VLOT_GraphicGroup);
  Add("log", VLOT_DrawLog, 40);
  EXPECT_EQ(Frame->QView_IAmQVClassHandler(config.get()), nullptr);
  EXPECT_FALSE(Frame->QView_PrepareConfigClass(TVClass_QVC_ScaleParamsHorScale::CreateRoot().get()));
}

TEST_F(GroupCalculation, APageOfTheFrameStartsAtTheShallowestCalculatedMaster) {
  TTestDepthElement* log = Add("log", VLOT_DrawLog, 0, QRect(100, 500, 400, 2000));
  TTestDepthElement* seq = Add("sequence", VLOT_DrawDataSequence, 0, QRect(600, 300, 400, 2000));
  TTestDepthElement* open = Add("uncalculated", VLOT_DrawLog, 0, QRect(1100, 150, 400, 2000));
  log->Pictures = {{-2, 30}};
  seq->Pictures = {{-5, 20}};
  open->Pictures = {{-50, 10}};
  log->Basic()->SetBasePY(50);
  seq->Basic()->SetBasePY(20);
  log->CalcOK = seq->CalcOK = true;
  Frame->CALC_MaxYBaseOffset();
  TVClass_ScaleParams* sp = Frame->Scale.get();
  sp->SetAutoRange(true);
  const struct {
    const char* Case;
    bool MoveNullBase;
    qint32 YOffset;
  } cases[] = {
      // Above 0 the log starts at its top, the data sequence always below its header.
      {"the data sequence starts higher", false, 320 - 100},
      // The header offset is added each time the start moves up: 400 + 50, then 220 + 50.
      {"moved by the largest header", true, 220 + 50},
  };
  for (const auto& c : cases) {
    sp->SetMoveNullBase(c.MoveNullBase);
    double start = 0, end = 0;
    qint32 offset = 0;
    Frame->CALC_GetFramePageRange(1, start, end, offset);
    EXPECT_EQ(start, -5.0) << c.Case;
    EXPECT_EQ(offset, c.YOffset) << c.Case;
    EXPECT_EQ(end, std::max(log->GetPageEnd(1), seq->GetPageEnd(1))) << c.Case;
  }
  // No member reaches a second page: the interval stays open.
  double start = 0, end = 0;
  qint32 offset = 0;
  Frame->CALC_GetFramePageRange(2, start, end, offset);
  EXPECT_EQ(start, 1e10);
  EXPECT_EQ(end, -1e10);
  EXPECT_EQ(offset, 2147483647);
  // A group without scale parameters leaves the values alone.
  auto group = TVClass_GraphicGroup::CreateRoot();
  group->CALC_GetFramePageRange(1, start, end, offset);
  EXPECT_EQ(offset, 2147483647);
}

TEST_F(GroupCalculation, AStartOnTheDataSequenceGoesBackToTheAutomaticRange) {
  TVClass_ScaleParams* sp = Frame->Scale.get();
  sp->SetAutoRange(false);
  sp->SetRangeFrom(5);
  sp->SetRangeTo(50);
  Frame->ResetStartOnDataSequence();
  EXPECT_FALSE(sp->AutoRange());
  sp->SetStartOnDataSequence(true);
  Frame->ResetCalcState();
  EXPECT_TRUE(sp->AutoRange());
  EXPECT_EQ(sp->RangeFrom(), 0.0);
  EXPECT_EQ(sp->RangeTo(), 0.0);
}

TEST_F(GroupCalculation, TheGroupLegendListsTheMembersItemsKindByKindEachBlockCompacted) {
  auto* first = Frame->GroupObjects()->AddClassToCollection<TLegendMember>();
  auto* second = Frame->GroupObjects()->AddClassToCollection<TLegendMember>();
  first->Add("water", legit_Groundwater, 9);
  first->Add("Sand", legit_LayerMainSign, 1);
  first->Add("silty", legit_LayerSubSign, 2);
  first->Add("never", legit_NotSpecified, 3);
  second->Add("Gravel", legit_LayerMainSign, 1);  // the same symbol as Sand: one item for both
  second->Add("Clay", legit_LayerMainSign, 4);
  second->Add("silty", legit_LayerSubSign, 2);    // identical to the first member's: one item
  second->Add("sample", legit_Samples, 5);
  second->Add("firm", legit_Consistency, 6);
  Frame->LEGEND_FinalCalculation();
  const TVClass_LegendItems* items = Frame->LEGEND_GetItems();
  QStringList texts;
  for (qint32 i = 0; i < items->Count(); ++i) texts << items->Item(i)->Text();
  EXPECT_EQ(texts, (QStringList{S("Clay"), S("Gravel\r\nSand"), S("silty"), S("firm"), S("sample"), S("water")}));
  // A new calculation starts from nothing.
  Frame->LEGEND_FinalCalculation();
  EXPECT_EQ(items->Count(), 6);
}

// A legend anchored to the bottom of a frame keeps its bottom edge and grows upwards;
// the columns above it end a row gap above it at whole metres, never below a third of
// their own height, and take their height back when it shrinks.
TEST_F(GroupCalculation, ABottomLegendTakesItsRoomFromTheColumnsAboveIt) {
  Frame->Scale->SetScale(100);  // one metre 100 units
  TTestDepthElement* log = Add("log", VLOT_DrawLog, 20, QRect(100, 500, 400, 2000));
  TTestDepthElement* samples = Add("samples", VLOT_DrawSamples, 20, QRect(600, 500, 300, 2000));
  TTestDepthElement* beside = Add("beside", VLOT_DrawWell, 20, QRect(1600, 500, 300, 2000));
  TTestDepthElement* scale = Add("scale", VLOT_DrawDepthScale, 0, QRect(0, 500, 100, 2000));
  auto* source = Frame->GroupObjects()->AddClassToCollection<TLegendMember>();
  source->Basic()->SetElementName(S("source"));
  auto* legend = Frame->GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  legend->SetElementRectangle(QRect(100, 3000, 1400, 0));
  legend->Basic()->SetAnchorType(at_Bottom);
  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("source"));
  const qint32 gap = legend->GraphicLegend()->LegendOptions()->ElementSpaceY();
  const auto items = [&](qint32 ACount) {
    source->Items->FreeAll();
    for (qint32 i = 0; i < ACount; ++i) source->Add(qPrintable(QStringLiteral("item %1").arg(i)), legit_LayerMainSign, quint32(i));
  };
  const auto calculate = [&] {
    Frame->CalcDraw(nullptr);
    EXPECT_EQ(legend->Basic()->YBottom(), 3000) << "the legend keeps its bottom";
  };
  const struct {
    const char* Case;
    qint32 Items;
    qint32 LogBottom;  // 0: the legend's top less the gap, cut to whole metres
  } cases[] = {
      {"a legend below the columns leaves them", 1, 2500},
      {"a long legend shortens them", 60, 0},
      {"a longer one leaves them a third", 200, 500 + 2000 / 3},
      {"a short one gives their height back", 1, 2500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    items(c.Items);
    calculate();
    const qint32 top = legend->Basic()->YPos();
    const qint32 expected = c.LogBottom ? c.LogBottom : 500 + (top - gap - 500) / 100 * 100;
    EXPECT_LT(top, 3000);
    EXPECT_EQ(log->Basic()->YBottom(), expected) << "legend top " << top;
    EXPECT_EQ(samples->Basic()->YBottom(), expected);
    // A column beside the legend and the stretched depth scale keep theirs.
    EXPECT_EQ(beside->Basic()->YBottom(), 2500);
    EXPECT_EQ(scale->Basic()->YBottom(), Frame->Basic()->YBottom());
  }
  // A column resized since the last fit is taken as it stands.
  items(60);
  calculate();
  log->Basic()->SetYBottom(1500);
  items(1);
  calculate();
  EXPECT_EQ(log->Basic()->YBottom(), 1500);
  EXPECT_EQ(samples->Basic()->YBottom(), 2500);
  // A legend anchored to the top as well grows downwards and takes no room.
  legend->Basic()->SetAnchorType(at_Left);
  const qint32 before = legend->Basic()->YPos();
  items(60);
  Frame->CalcDraw(nullptr);
  EXPECT_EQ(legend->Basic()->YPos(), before);
  EXPECT_GT(legend->Basic()->YBottom(), 3000);
  EXPECT_EQ(samples->Basic()->YBottom(), 2500);
}

// A column stretched over the whole frame marks its placeholder in the master's rows,
// without a master (no column has a depth) in those of the frame's first log column, never
// over the stretched extent; for a column of its own height the placeholder is its extent.
TEST_F(GroupCalculation, AStretchedColumnsPlaceholderCoversTheMastersRows) {
  TTestDepthElement* water = Add("water", VLOT_DrawGWater, 0, QRect(1500, 500, 200, 2000));
  TTestDepthElement* well = Add("well", VLOT_DrawWell, 0, QRect(1700, 500, 200, 2000));
  Frame->StretchElements();
  water->SetExtention();
  well->SetExtention();
  ASSERT_EQ(water->ExtR.top(), 100);
  EXPECT_EQ(water->PlaceholderRect(), QRect(water->ExtR.left(), well->ExtR.top(), water->ExtR.width(), well->ExtR.height()))
      << "no master";
  TTestDepthElement* log = Add("log", VLOT_DrawLog, 20, QRect(100, 550, 400, 2000));
  log->SetExtention();
  ASSERT_EQ(Frame->CALC_SetFrameMaster(), log);
  EXPECT_EQ(water->PlaceholderRect(), QRect(water->ExtR.left(), log->ExtR.top(), water->ExtR.width(), log->ExtR.height()));
  EXPECT_EQ(well->PlaceholderRect(), well->ExtR);
  EXPECT_EQ(log->PlaceholderRect(), log->ExtR);
}

TEST_F(GroupCalculation, TheFramesMacroValuesAreTheObjectCountTheScaleAndItsRangeThenTheMembers) {
  Frame->GroupObjects()->AddClassToCollection<TLegendMember>();
  TVClass_ScaleParams* sp = Frame->Scale.get();
  sp->SetScale(500);
  sp->SetAutoRange(false);
  sp->SetRangeFrom(2.5);
  sp->SetRangeTo(12.5);
  TLTO_CalculatedLocTypeVars vars;
  Frame->INFO_AddGroupMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(69), S("0"));
  EXPECT_EQ(vars.GetValue(3), S("1:500"));
  EXPECT_EQ(vars.GetValue(9), S("2.50"));
  EXPECT_EQ(vars.GetValue(10), S("12.50"));
  EXPECT_EQ(vars.GetValue(100), S("member"));
  // With the automatic range the end is the frame's greatest depth.
  sp->SetAutoRange(true);
  sp->MaxFrameDepth = 40.256;
  Frame->INFO_AddGroupMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(10), S("40.26"));
  // Without scale parameters only the count and the members'.
  Frame->Scale.reset();
  TLTO_CalculatedLocTypeVars bare;
  bare.SetValue(3, S("unset"));
  Frame->INFO_AddGroupMacroParameters(&bare);
  EXPECT_EQ(bare.GetValue(3), S("unset"));
  EXPECT_EQ(bare.GetValue(100), S("member"));
}

}  // namespace
// The legend measures its texts: fonts need a graphical application.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
