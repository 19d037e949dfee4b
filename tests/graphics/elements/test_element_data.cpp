// What an element asks of the frame, the group and the document above it: the
// frame's objects and ids, the master's pages and depth unit, the document's unit
// system and messages, and the neutral answers where there is none of them.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "core/vardok_error.h"
#include "element_fixtures.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "model/dictionaries/unit_system.h"

namespace {

using S = QString;

// A depth-bound element that measures in a unit of its own.
class TDepthElement : public TTestElement {
  // This macro in the class belongs with the VARDOK_IMPLEMENT_CLASS line further down. Those lines
  // stand outside the unnamed namespace, which is closed before them and opened again after.
  VARDOK_CLASS(TDepthElement, TTestElement)

 public:
  QString INFO_GetDepthUnitSymbol() const override { return DepthUnit; }
  // The answer is null until a test fills Pages. The element owns the object and hands out only a
  // plain pointer.
  TFlexPages* CALC_GetFlexPages() const override { return Pages.get(); }
  QString DepthUnit = QStringLiteral("m");
  std::unique_ptr<TFlexPages> Pages;
};

// A group that names one of its members as master.
class TMasterGroup : public TTestGroup {
  VARDOK_CLASS(TMasterGroup, TTestGroup)

 public:
  // Both questions return the same pointer, so a test decides the master by setting Master. Null
  // means the group has none, and asking through CALC_SetFrameMaster does not choose one.
  TVClass_GraphicElementar* CALC_GetFrameMaster() const override { return Master; }
  TVClass_GraphicElementar* CALC_SetFrameMaster() override { return Master; }
  // The group does not own the master through this pointer. It points at a member that lives in
  // the group's own list.
  TVClass_GraphicElementar* Master = nullptr;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TDepthElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TMasterGroup, TTestGroup, 0)

namespace {

class ElementData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The unit system is global, so it is taken down after each test. Otherwise the one made for the
  // depth conversion would stay behind for the tests that follow.
  void TearDown() override { FreeVardokUnitSystem(); }

  TTestFrame* AddFrame(TVClass_GraphicObjects* AList, quint8 AKind) {
    auto* f = AddKind<TTestFrame>(AList, AKind, S("frame"));
    f->ProjectID = S("PRJ001");
    // The lists run in parallel by index: object 0 has no measuring point, object 1 has one. The
    // selected id is the second object, so it cannot be confused with the frame's own object id,
    // which is the first.
    f->ObjectIDs = {S("PRJ0010012000000"), S("PRJ0010013000000")};
    f->MesPointIDs = {QString(), S("PRJ0010013BOR001")};
    f->ObjectNames = {S("B 12"), S("B 13")};
    f->SelectedID = S("PRJ0010013000000");
    f->QueryDataSources = {S("-> Layers")};
    return f;
  }

  TVClass_GraphicObjects* Top() { return Graphic->GetGraphicObjects(); }
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
};

TEST_F(ElementData, OutsideAFrameGroupAndDocumentEveryQuestionGetsANeutralAnswer) {
  // A root element has nothing above it, so each question goes up and meets neither frame, group
  // nor document.
  auto e = TTestElement::CreateRoot();
  EXPECT_EQ(e->GetDATA_Database(), nullptr);
  EXPECT_EQ(e->GetDATA_DatabaseName(), QString());
  EXPECT_EQ(e->GetDATA_ProjectID(), QString());
  EXPECT_EQ(e->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(e->DATA_GetFrameObjectID(), QString());
  EXPECT_EQ(e->DATA_GetSelectedObjectID(), QString());
  EXPECT_EQ(e->DATA_GetMesData(), nullptr);
  EXPECT_EQ(e->GetDATA_FirstObject(), nullptr);
  EXPECT_EQ(e->DATA_GetObject(), nullptr);
  EXPECT_EQ(e->DATA_NeedObject(0), nullptr);
  EXPECT_EQ(e->DATA_TryLoadLocation(S("PRJ001"), 12), nullptr);
  EXPECT_EQ(e->DATA_GetDBVardokObject(), nullptr);
  EXPECT_EQ(e->DATA_GetSourceQuery(S("-> Layers")), nullptr);
  EXPECT_EQ(e->DATA_GetMessPointNameHint(1, 0, 0), QString());
  // Both strings start with old text, so the checks show that the call empties them even when it
  // fails.
  QString object = S("old"), point = S("old");
  EXPECT_FALSE(e->DATA_GetFrameObjectInfo(0, object, point));
  EXPECT_EQ(object, QString()) << "the outputs are cleared";
  EXPECT_EQ(point, QString());
  // These calls add to the caller's list. Without a frame they must leave it as it is and not
  // clear it.
  QStringList ids{S("kept")};
  e->DATA_AddFrameObjectIDs(ids);
  e->DATA_AddQueryDataSources(ids);
  EXPECT_EQ(ids, QStringList{S("kept")});
  EXPECT_EQ(e->DATA_GetFrameObjectNameHint(0), S("Current: ")) << "the label and the blank, no name";
  EXPECT_EQ(e->DATA_GetElevation(), 0.0);
  double elevation = 7;
  EXPECT_FALSE(e->DATA_MFrameUseElevation(elevation));
  EXPECT_EQ(e->DATA_GetOverAllElevation(), 0.0);
  EXPECT_EQ(e->DATA_FrameQueryResultNeeded(nullptr, 0, S("PRJ0010012000000"), nullptr, false), nullptr);
  // The group's questions.
  EXPECT_EQ(e->INFO_GetScaleParams(), nullptr);
  EXPECT_EQ(e->CALC_GetMaster(), nullptr);
  EXPECT_EQ(e->CALC_GetMasterPageCount(), 0);
  // The element's own count is 1 while the master's is 0: an element without page split still
  // fills one page, but a missing master has none.
  EXPECT_EQ(e->CALC_GetPageCount(), 1);
  EXPECT_EQ(e->CALC_GetMasterDepthUnitSymbol(), S("m"));
  EXPECT_EQ(e->CALC_GetMaxYBaseOffset(), 0);
  EXPECT_EQ(e->CALC_GetFlexPages(), nullptr);
  EXPECT_FALSE(e->DRAW_IsOnPage(1));
  EXPECT_FALSE(e->EDIT_Explose(1));
  // The document's questions.
  EXPECT_EQ(e->INFO_UnitSystem(), QString());
  EXPECT_EQ(e->INFO_GetPictureLayoutList(), nullptr);
  // There is no document to take the message. The call has no result to compare and only has to
  // return.
  e->INFO_AddGraphicException(EVardokError::CreateRes(5931));
}

TEST_F(ElementData, MembersAtAnyDepthAskTheNearestFrame) {
  // The two elements stand at different depths: one directly in the frame, the other in a group
  // inside it. The same loop of checks for both shows that the way up passes through the plain
  // group.
  TTestFrame* frame = AddFrame(Top(), VLOT_SObjectFrame);
  TTestGroup* inner = AddGroup(frame->GetGroupObjects(), S("inner"));
  TTestElement* direct = AddElement(frame->GetGroupObjects(), VLOT_DrawText, S("direct"));
  TTestElement* deep = AddElement(inner->GetGroupObjects(), VLOT_DrawText, S("deep"));
  for (TTestElement* e : {direct, deep}) {
    SCOPED_TRACE(e->Basic()->ElementName().toStdString());
    EXPECT_EQ(e->GetDATA_ProjectID(), S("PRJ001"));
    EXPECT_EQ(e->GetDATA_ObjectCount(), 2);
    EXPECT_EQ(e->DATA_GetFrameObjectID(), S("PRJ0010012000000"));
    EXPECT_EQ(e->DATA_GetSelectedObjectID(), S("PRJ0010013000000"));
    EXPECT_EQ(e->DATA_GetObjectName(1), S("B 13"));
    EXPECT_EQ(e->DATA_GetMessPointNameHint(3, 1, 2), S("3/1/2"));
    EXPECT_EQ(e->DATA_GetFrameObjectNameHint(1), S("Current: B 13"));
    // One list goes through both calls, so the expected order shows that the second adds behind
    // what the first put there.
    QStringList ids;
    e->DATA_AddFrameObjectIDs(ids);
    e->DATA_AddQueryDataSources(ids);
    EXPECT_EQ(ids, (QStringList{S("PRJ0010012000000"), S("PRJ0010013000000"), S("-> Layers")}));
    EXPECT_TRUE(e->INFO_IsPartOfSFrame());
    EXPECT_FALSE(e->INFO_IsPartOfMFrame());
  }
  // Object info: an object without and one with a bound measuring point.
  const struct {
    // For index 1 the measuring point takes the place of the object id, so both outputs hold the
    // same value and the result is true. Index 0 has no point and yields the plain object id.
    // Index 5 lies past the end of the lists and yields empty strings.
    qint32 Index;
    bool IsMesPoint;
    const char* Object;
    const char* MesPoint;
  } cases[] = {{0, false, "PRJ0010012000000", ""}, {1, true, "PRJ0010013BOR001", "PRJ0010013BOR001"}, {5, false, "", ""}};
  for (const auto& c : cases) {
    QString object, point;
    EXPECT_EQ(deep->DATA_GetFrameObjectInfo(c.Index, object, point), c.IsMesPoint) << c.Index;
    EXPECT_EQ(object, S(c.Object)) << c.Index;
    EXPECT_EQ(point, S(c.MesPoint)) << c.Index;
    EXPECT_EQ(deep->DATA_GetMesPointINVID(c.Index), S(c.MesPoint)) << c.Index;
    QString ident;
    EXPECT_EQ(deep->DATA_GetFrameObjectIdent(c.Index, ident), c.IsMesPoint) << c.Index;
    EXPECT_EQ(ident, S(c.Object)) << c.Index;
  }
  // The load is handed to the frame with project id and number.
  deep->DATA_TryLoadLocation(S("PRJ001"), 12);
  // The frame in the test only notes what it is asked. The entry shows that project and number
  // reach it unchanged.
  EXPECT_EQ(frame->Asked, QStringList{S("PRJ001/12")});
  // A frame inside a frame answers for its own members.
  TTestFrame* nested = AddFrame(inner->GetGroupObjects(), VLOT_MObjectFrame);
  // AddFrame gives every frame the same project id. It is changed here so that the answer tells
  // which frame was asked.
  nested->ProjectID = S("PRJ002");
  TTestElement* innermost = AddElement(nested->GetGroupObjects(), VLOT_DrawText, S("innermost"));
  EXPECT_EQ(innermost->GetDATA_ProjectID(), S("PRJ002"));
  // Data comes from the nearest frame, but the membership questions look further up: the
  // multi-object frame is directly above, the single-object frame outside it, and both count.
  EXPECT_TRUE(innermost->INFO_IsPartOfSFrame() && innermost->INFO_IsPartOfMFrame());
}

// The way up is asked anew where the element stands now: the lists, groups and document
// passed on an earlier way do not hide a frame or a group met later.
TEST_F(ElementData, AMovedElementFindsTheFrameAndGroupAboveItsNewPlace) {
  TTestElement* e = AddElement(Top(), VLOT_DrawText, S("moved"));
  TTestGroup* group = AddGroup(Top(), S("group"));
  TTestFrame* frame = AddFrame(group->GetGroupObjects(), VLOT_SObjectFrame);
  // The three pointers start as null and a getter fills in what it finds. Comparing them as one
  // tuple also catches an interface that is found where there should be none.
  const auto above = [&](TVClass_GraphicElementar* AElement) {
    IVardokGraphic* graphic = nullptr;
    IVardokGraphicGroup* inGroup = nullptr;
    IVardokObjectFrame* inFrame = nullptr;
    AElement->GetGraphicInterface(graphic);
    AElement->GetGraphicGroupInterface(inGroup);
    AElement->GetObjectFrameInterface(inFrame);
    return std::tuple{graphic, inGroup, inFrame};
  };
  IVardokGraphic* const document = Graphic.get();
  EXPECT_EQ(above(e), std::tuple(document, nullptr, nullptr)) << "on the page";
  group->GetGroupObjects()->MoveCollectionItemFrom(Top(), e);
  EXPECT_EQ(above(e), std::tuple(document, static_cast<IVardokGraphicGroup*>(group), nullptr)) << "in a plain group";
  // The frame is itself a group, so it replaces the outer group as the nearest one, and the group
  // and frame pointers now lead to the same object.
  frame->GetGroupObjects()->MoveCollectionItemFrom(group->GetGroupObjects(), e);
  EXPECT_EQ(above(e), std::tuple(document, static_cast<IVardokGraphicGroup*>(frame),
                                 static_cast<IVardokObjectFrame*>(frame)))
      << "in a frame inside the group";
  EXPECT_EQ(e->GetDATA_ProjectID(), S("PRJ001"));
  // Moving back to the page has to lose the frame and the group again. An answer remembered from
  // the earlier place would fail here.
  Top()->MoveCollectionItemFrom(frame->GetGroupObjects(), e);
  EXPECT_EQ(above(e), std::tuple(document, nullptr, nullptr)) << "back on the page";
  // Outside a document the element finds none of them, whatever was asked before.
  auto alone = TTestElement::CreateRoot();
  EXPECT_EQ(above(alone.get()), std::tuple(nullptr, nullptr, nullptr));
}

TEST_F(ElementData, OnlyAMultiObjectFrameIsAskedForItsElevation) {
  // The single-object frame would align too, yet it is not asked at all. When the elevation is not
  // a number the result is still true, but the value becomes 0, so callers do not go on
  // calculating with NaN.
  const struct {
    const char* Case;
    quint8 Kind;
    bool Aligns;
    double Elevation;
    bool Result;
    double Expected;
    bool Asked;
  } cases[] = {
      {"single-object frame", VLOT_SObjectFrame, true, 123.5, false, 0, false},
      {"multi-object frame aligning", VLOT_MObjectFrame, true, 123.5, true, 123.5, true},
      {"multi-object frame not aligning", VLOT_MObjectFrame, false, 0, false, 0, true},
      {"no elevation found", VLOT_MObjectFrame, true, std::nan(""), true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Every case builds its own graphic, so the frame's list of questions starts empty and
    // "elevation" in it belongs to this case.
    auto graphic = TVClass_Graphic::CreateRoot();
    TTestFrame* frame = AddFrame(graphic->GetGraphicObjects(), c.Kind);
    frame->AlignsByElevation = c.Aligns;
    frame->AlignElevation = c.Elevation;
    TTestElement* e = AddElement(frame->GetGroupObjects(), VLOT_DrawLog, S("log"));
    // The value starts at -1, so an expected 0 has to be written by the call and cannot be a
    // leftover.
    double elevation = -1;
    EXPECT_EQ(e->DATA_MFrameUseElevation(elevation), c.Result);
    EXPECT_EQ(elevation, c.Expected);
    EXPECT_EQ(frame->Asked.contains(S("elevation")), c.Asked);
    EXPECT_EQ(e->DATA_GetOverAllElevation(), c.Result ? c.Expected : 0.0) << "no object: elevation 0";
  }
}

TEST_F(ElementData, ADepthOfTheMasterIsConvertedIntoTheElementsUnit) {
  // Conversions need the global unit system filled with its default units. The fixture frees it
  // after the test.
  CreateVardokUnitSystem();
  FillDefaultUnitSystem(*VardokUnitSystem);
  TMasterGroup* group = AddKind<TMasterGroup>(Top(), VLOT_GraphicGroup, S("group"));
  auto* master = AddKind<TDepthElement>(group->GetGroupObjects(), VLOT_DrawLog, S("master"));
  TTestElement* follower = AddElement(group->GetGroupObjects(), VLOT_DrawText, S("follower"));
  group->Master = master;
  // A depth of 2.5 m is 250 cm, and 2.5 cm is 0.025 m. Where no conversion is known the number
  // comes back unchanged, so an unknown symbol neither raises an error nor gives 0.
  const struct {
    const char* MasterUnit;
    const char* ElementUnit;
    double Expected;
  } cases[] = {
      {"m", "cm", 250},
      {"m", "m", 2.5},
      {"cm", "m", 0.025},
      // Symbols are compared exactly; no conversion leads from "m" to "M".
      {"m", "M", 2.5},
      {"m", "no such unit", 2.5},
  };
  for (const auto& c : cases) {
    // The master's unit changes between cases while the elements stay the same, so the follower
    // has to ask for it on each call.
    master->DepthUnit = S(c.MasterUnit);
    EXPECT_EQ(follower->CALC_GetMasterDepthUnitSymbol(), S(c.MasterUnit));
    EXPECT_DOUBLE_EQ(follower->CALC_GetMasterDepthValue(S(c.ElementUnit), 2.5), c.Expected)
        << c.MasterUnit << " -> " << c.ElementUnit;
  }
}

TEST_F(ElementData, PagesAreTheMastersAndTheMasterCountsItsOwn) {
  TMasterGroup* group = AddKind<TMasterGroup>(Top(), VLOT_GraphicGroup, S("group"));
  auto* master = AddKind<TDepthElement>(group->GetGroupObjects(), VLOT_DrawLog, S("master"));
  TTestElement* follower = AddElement(group->GetGroupObjects(), VLOT_DrawText, S("follower"));
  // Without a master even page 1 is refused, which differs from a single page that is always on.
  EXPECT_FALSE(follower->DRAW_IsOnPage(1)) << "without a master no page is on";
  EXPECT_EQ(follower->CALC_GetMasterPageCount(), 0);
  group->Master = master;
  master->IsMaster = true;
  // The pages are given to the master alone. The follower reaches them through the group, while
  // its own count stays at 1.
  master->Pages = std::make_unique<TFlexPages>();
  master->Pages->PageCount = 3;
  EXPECT_EQ(follower->CALC_GetMasterPageCount(), 3);
  EXPECT_EQ(master->CALC_GetPageCount(), 3);
  EXPECT_EQ(follower->CALC_GetPageCount(), 1) << "the follower has no page split of its own";
  // The first and the last of the three pages are tried, and page 4 afterwards, so a numbering
  // from 0 or a limit off by one is caught.
  for (qint32 page : {1, 3}) {
    EXPECT_TRUE(follower->DRAW_IsOnPage(page)) << page;
    EXPECT_TRUE(master->DRAW_IsOnPage(page)) << page;
  }
  EXPECT_FALSE(follower->DRAW_IsOnPage(4));
  EXPECT_FALSE(master->DRAW_IsOnPage(4));
}

TEST_F(ElementData, TheMasterCalculatesForItsFollowers) {
  TMasterGroup* group = AddKind<TMasterGroup>(Top(), VLOT_GraphicGroup, S("group"));
  auto* master = AddKind<TDepthElement>(group->GetGroupObjects(), VLOT_DrawLog, S("master"), QRect(0, 0, 100, 100));
  // The follower lies at x = 200, beside the master, which covers 0 to 100. Their repaint
  // rectangles therefore differ and show which of the two was calculated.
  TTestElement* follower =
      AddElement(group->GetGroupObjects(), VLOT_DrawText, S("follower"), QRect(200, 0, 100, 100));
  // A calculation marks the element's area for repainting: that tells who calculated.
  auto calculated = [this](TVClass_GraphicElementar* AElement) {
    // The rectangle is emptied before each calculation, so the value returned holds the area of
    // this one call.
    Graphic->ClearRectUpdNew();
    AElement->CALC_CalcDrawByMaster(nullptr);
    return Graphic->V4_UpdRectNew;
  };
  EXPECT_EQ(calculated(follower), follower->ScreenRefreshRectangle) << "without a master itself";
  group->Master = master;
  EXPECT_EQ(calculated(follower), master->ScreenRefreshRectangle);
  // The group still names the other element as its master. The element's own flag is looked at
  // first, so it does not hand the work on.
  follower->IsMaster = true;
  EXPECT_EQ(calculated(follower), follower->ScreenRefreshRectangle) << "a master calculates itself";
}

TEST_F(ElementData, TheDocumentGivesItsUnitSystemAndCollectsCalculationMessages) {
  // The element stands in a group inside the document, so both the unit system and the message
  // have to pass through the group.
  Graphic->GetGraphicUnitSystems()->SetDefaultUnitSystem(S("SI"));
  TTestGroup* group = AddGroup(Top(), S("group"));
  TTestElement* e = AddElement(group->GetGroupObjects(), VLOT_DrawText, S("text"));
  EXPECT_EQ(e->INFO_UnitSystem(), S("SI"));
  // A wrapped error hands over all its lines.
  const EVardokError error =
      EVardokError::CreateERes(EVardokError::CreateResFmt(5931, {S("x")}), 2000);
  // The error wraps another one. The document has to receive the lines of both, not only the outer
  // text.
  e->INFO_AddGraphicException(error);
  QStringList expected;
  GetErrorLines(error, expected);
  // The count makes sure that the wrapped error really gives two lines. With one line the
  // comparison below could not tell whether the inner message was lost.
  ASSERT_EQ(expected.size(), 2);
  EXPECT_EQ(Graphic->ExceptionStack, expected);
}

}  // namespace
