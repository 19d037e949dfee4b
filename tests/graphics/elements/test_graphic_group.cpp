// The graphic group: its frame and icon, painting its members, selection, moving and
// resizing with the members, fitting around them, and the member operations.

#include <gtest/gtest.h>

#include <QStringList>

#include "element_fixtures.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "drawing/device_context.h"
#include "drawing/vardok_collection.h"
#include "drawing/world_system.h"

namespace {

// Each test gets a new graphic with three layers: 1 is active, 2 is visible and 3 is hidden. The
// tests add groups to its object list and keep plain pointers to them, so the graphic must outlive
// their use.
class GraphicGroup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Graphic = TVClass_Graphic::CreateRoot();
    TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    layers->AddNewLayer(QStringLiteral("Second"));                      // number 2
    layers->AddNewLayer(QStringLiteral("Hidden"))->SetVisible(false);  // number 3
    // The table is built once all layers are added and the third is hidden, so it reflects the
    // final state.
    layers->CreateVisTab();
  }
  // Both icon settings are global and outlive the fixture. Without this reset, groups painted in
  // later tests could show icons.
  void TearDown() override {
    ShowGraphicGroupIcons = false;
    GraphicGroupIconImages().clear();
  }
  // Adds a group to the graphic's own list, so the pointer is only borrowed. G selects a frame
  // class where a test needs one; by default it is a plain group.
  template <class G = TVClass_GraphicGroup>
  G* AddGroupOf(QRect ARect, quint8 ALayer = 1) {
    G* g = Graphic->GetGraphicObjects()->AddClassToCollection<G>();
    g->Basic()->SetLayer(ALayer);
    g->SetElementRectangle(ARect);
    return g;
  }
  static TTestElement* Add(TVClass_GraphicGroup* AGroup, quint8 AKind, const QString& AName, QRect ARect,
                           quint8 ALayer = 1) {
    return AddElement(AGroup->GroupObjects(), AKind, AName, ARect, ALayer);
  }
  // Gives the stored position and size. ExtR holds the same area as edges, so the two are compared
  // with different kinds of rectangles.
  static QRect Rect(const TVClass_GraphicElementar& E) { return E.Basic()->ElementRectangle(); }
  static TVL_DrawOptions PageOptions() {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    // The clip area covers the whole page, so no member is left out merely for lying outside it.
    o.ClipRect = RectLTRB(0, 0, 2100, 2970);
    return o;
  }
  std::unique_ptr<TVClass_Graphic> Graphic;
};

}  // namespace

TEST_F(GraphicGroup, ANewGroupIsOfTheGroupKindAndComesBackFromItsStoredForm) {
  auto g = TVClass_GraphicGroup::CreateRoot();
  EXPECT_EQ(g->Basic()->Ident(), VLOT_GraphicGroup);
  EXPECT_EQ(g->GetImageIndex(), 62);
  EXPECT_EQ(g->GetIconImageIndex(), -1);
  EXPECT_EQ(g->GetPositionFrameClass(), TVFrame_SimpeGroupPos::StaticClass());
  EXPECT_EQ(g->TreeViewUI_DefaultClass(), g->GroupObjects());
  EXPECT_TRUE(g->DATA_HasData());
  EXPECT_FALSE(g->GetDATA_DatabaseConnected() || g->GetDATA_AllowProjectConnection() || g->CheckFrameElevationChange());
  EXPECT_EQ(g->GetUserClassName(), g->GetObjName()) << "without a name the class name";
  g->Basic()->SetElementName(QStringLiteral("Legend block"));
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Legend block"));
  // A group inside the group shows that loading goes down into the members and makes them with
  // their own class.
  auto* inner = g->GroupObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  inner->Basic()->SetElementName(QStringLiteral("inner"));
  inner->SetElementRectangle(QRect(1, 2, 3, 4));
  auto loaded = Reloaded(*g);
  EXPECT_EQ(loaded->Basic()->Ident(), VLOT_GraphicGroup);
  EXPECT_EQ(loaded->Basic()->ElementName(), QStringLiteral("Legend block"));
  ASSERT_EQ(loaded->GroupObjects()->Count(), 1);
  // The cast gives null if the member came back as some other element class, so this also checks
  // the stored type.
  auto* back = dynamic_cast<TVClass_GraphicGroup*>(loaded->GroupObjects()->Element(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Basic()->ElementName(), QStringLiteral("inner"));
  // The edges follow from position and size: 1+3 = 4 and 2+4 = 6.
  EXPECT_EQ(back->ExtR, RectLTRB(1, 2, 4, 6)) << "the extent is made again after loading";
}

TEST_F(GraphicGroup, APlainGroupDrawsNoIconAnObjectFrameDoes) {
  ShowGraphicGroupIcons = true;
  QImage icon(16, 12, QImage::Format_RGB32);
  icon.fill(Qt::red);
  GraphicGroupIconImages() = {icon};
  // This page maps coordinates one to one: the recorded strokes start at the group's own corner,
  // 100,200.
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const bool frame : {false, true}) {
    SCOPED_TRACE(frame ? "frame" : "plain group");
    TVClass_GraphicGroup* g = frame ? AddGroupOf<TTestDepthFrame>(QRect(100, 200, 300, 400))
                                    : AddGroupOf(QRect(100, 200, 300, 400));
    TRecordingDC rec;
    TVL_DrawOptions o = PageOptions();
    EXPECT_TRUE(g->CheckDraw(&rec.DC, nullptr, world, o));
    // Eight silver strokes of 5 pixels from the corners.
    EXPECT_EQ(rec.Named("LineTo").size(), 8);
    // 12632256 is 0xC0C0C0, the silver that an element has as its default selection colour.
    EXPECT_TRUE(rec.Calls.contains("SelectPen 0,0,12632256,0"));
    EXPECT_TRUE(rec.Calls.contains("MoveTo 100,200") && rec.Calls.contains("LineTo 105,200"));
    const QStringList blits = rec.Named("StretchBlt");
    // Only the frame paints the icon. It lies 2 pixels in from the corner, and its far edges add
    // the image size: 102+16 = 118 and 202+12 = 214.
    if (frame)
      EXPECT_EQ(blits, QStringList{"StretchBlt 102,202,118,214,0,0,16,12,8913094"});
    else
      EXPECT_TRUE(blits.isEmpty());
  }
}

TEST_F(GraphicGroup, MembersArePaintedUnlessAFrameWithoutDataHidesThem) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // The members share this list, and each adds its name when it is painted, so the order of the
  // names is the order of painting.
  std::vector<QString> log;
  struct Case {
    const char* What;
    quint8 GroupLayer;
    bool HasData, DrawEmpty;
    qint32 Strokes;
    std::vector<QString> Painted;
  };
  const Case cases[] = {
      {"plain", 1, true, false, 8, {"a", "b"}},
      {"group on a hidden layer", 3, true, true, 0, {"a"}},
      {"frame without data", 1, false, false, 8, {}},
      {"frame without data, empty frames drawn", 1, false, true, 8, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto* g = AddGroupOf<TTestDepthFrame>(QRect(100, 100, 1000, 1000), c.GroupLayer);
    g->HasData = c.HasData;
    Add(g, VLOT_DrawRectangle, "a", QRect(200, 200, 100, 100))->DrawLog = &log;
    Add(g, VLOT_DrawRectangle, "b", QRect(400, 200, 100, 100), 3)->DrawLog = &log;
    // "b" starts on the hidden layer. It joins the visible layer only when the group is visible
    // too, so in the hidden group "a" alone is painted.
    if (c.GroupLayer == 1) g->GroupObjects()->Element(1)->Basic()->SetLayer(1);
    log.clear();
    TRecordingDC rec;
    TVL_DrawOptions o = PageOptions();
    o.DrawEmptyFrames = c.DrawEmpty;
    // The result is about the group itself. It is false on a hidden layer, although the visible
    // member "a" is still painted.
    EXPECT_EQ(g->CheckDraw(&rec.DC, nullptr, world, o), c.GroupLayer != 3);
    EXPECT_EQ(rec.Named("LineTo").size(), c.Strokes);
    EXPECT_EQ(log, c.Painted);
    // Takes the group out again, so the next case starts with an empty graphic. g must not be used
    // after this call.
    g->FreeMySelf();
  }
}

TEST_F(GraphicGroup, ShrinkingAGroupBelowItsMembersScalesThem) {
  struct Case {
    const char* What;
    // Moving the corner by -500 halves the group to 500, which ends at 600 and no longer holds the
    // member's edge at 1000. The members are then scaled from the group's corner: 100 + 500/2 =
    // 350, with the size 200. Growing leaves them alone unless Ctrl is held: doubling the width
    // then gives 100 + 500*2 = 1100 and the width 800.
    QPoint By;
    bool Ctrl;
    quint8 Kind;
    QRect Member;
  };
  const Case cases[] = {
      {"smaller than the member", {-500, -500}, false, VLOT_DrawRectangle, {350, 350, 200, 200}},
      {"larger", {1000, 1000}, false, VLOT_DrawRectangle, {600, 600, 400, 400}},
      {"larger with Ctrl", {1000, 0}, true, VLOT_DrawRectangle, {1100, 600, 800, 400}},
      // A depth scale takes the group's height: it does not count for the test.
      {"only a depth scale sticks out", {-500, -500}, false, VLOT_DrawDepthScale, {600, 600, 400, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TVClass_GraphicGroup* g = AddGroupOf(QRect(100, 100, 1000, 1000));
    TTestElement* m = Add(g, c.Kind, "m", QRect(600, 600, 400, 400));
    // Handle 4 is the lower right corner: the left and top edges stay at 100, and only the right
    // and bottom edges take the shift.
    g->CornerMove(nullptr, 4, c.Ctrl, c.By.x(), c.By.y(), 0);
    EXPECT_EQ(Rect(*m), c.Member);
    EXPECT_EQ(g->ExtR, RectLTRB(100, 100, 1100 + c.By.x(), 1100 + c.By.y()));
    g->FreeMySelf();
  }
}

TEST_F(GraphicGroup, MovingTheGroupMovesItsMembers) {
  TVClass_GraphicGroup* g = AddGroupOf(QRect(100, 100, 1000, 1000));
  TTestElement* m = Add(g, VLOT_DrawRectangle, "m", QRect(200, 300, 10, 10));
  // With this mark set, the member follows the group in X only. Without it, its Y would go from
  // 300 to 360.
  m->WasVertMoved = true;
  g->MoveBy(50, 60);
  EXPECT_EQ(Rect(*g), QRect(150, 160, 1000, 1000));
  EXPECT_EQ(Rect(*m), QRect(250, 300, 10, 10)) << "a member moved vertically elsewhere follows only in X";
  // Clears the mark on the members, so the next move reaches their Y again: 300+10 = 310.
  g->ResetMoveStatus();
  EXPECT_FALSE(m->WasVertMoved);
  g->MoveBy(0, 10);
  EXPECT_EQ(Rect(*m), QRect(250, 310, 10, 10));
}

TEST_F(GraphicGroup, FittingAroundTheMembers) {
  TVClass_GraphicGroup* g = AddGroupOf(QRect(100, 100, 1000, 1000));
  // False means that there was nothing to fit around, but both minimum sizes are still set to 100.
  EXPECT_FALSE(g->CalcMinLimits()) << "empty";
  EXPECT_EQ(g->Basic()->MinXWide(), 100);
  EXPECT_EQ(g->Basic()->MinYWide(), 100);
  TTestElement* m = Add(g, VLOT_DrawRectangle, "m", QRect(200, 200, 100, 100));
  EXPECT_FALSE(g->EDIT_FrameExplose(0)) << "the member lies inside";
  // The member now ends at 1030+100 = 1130, past the group's edge at 1100.
  m->SetElementRectangle(QRect(1030, 200, 100, 100));
  // The argument is a margin beyond the member, so the right edge becomes 1150 and the width 1050.
  // The height stays because the member lies inside vertically.
  EXPECT_TRUE(g->EDIT_FrameExplose(20));
  EXPECT_EQ(RectRight(g->ExtR), 1130 + 20);
  EXPECT_EQ(Rect(*g), QRect(100, 100, 1050, 1000));
  m->Basic()->SetMinXWide(300);
  m->Basic()->SetMinYWide(50);
  EXPECT_TRUE(g->CalcMinLimits());
  // The group takes the larger of 100 and the member's minimum: 300 in X, but 100 in Y, where the
  // member asks for only 50.
  EXPECT_EQ(g->Basic()->MinXWide(), 300);
  EXPECT_EQ(g->Basic()->MinYWide(), 100);
  // The group also widens to hold the member at its minimum width: 1030+300 = 1330, less the left
  // edge 100, gives 1230.
  EXPECT_EQ(Rect(*g).width(), 1030 + 300 - 100);
  // A depth scale above the group widens it sideways only.
  Add(g, VLOT_DrawDepthScale, "scale", QRect(50, 0, 10, 3000));
  EXPECT_TRUE(g->EDIT_FrameExplose(0));
  EXPECT_EQ(Rect(*g).x(), 50);
  // The scale starts at Y 0, above the group, yet the group's top stays at 100.
  EXPECT_EQ(Rect(*g).y(), 100);
}

TEST_F(GraphicGroup, MemberOperations) {
  TVClass_GraphicGroup* g = AddGroupOf(QRect(0, 0, 2000, 2000));
  const quint8 kinds[] = {VLOT_DrawText, VLOT_DrawLine, VLOT_DrawText, VLOT_DrawRectangle, VLOT_DrawLine};
  // Members "0" to "4", the odd ones on the second layer.
  for (qint32 n = 0; n < 5; ++n) Add(g, kinds[n], QString::number(n), QRect(10 * n, 10, 5, 5), n % 2 ? 2 : 1);
  EXPECT_EQ(g->CountElementsByType(VLOT_DrawText), 2);
  // Without a layer name the first match in list order wins. With one, the layer must match too:
  // both texts lie on layer 1, so a text on "Second" is not found.
  EXPECT_EQ(g->GroupFIND_ElementByIdent(VLOT_DrawText, QString())->Basic()->ElementName(), "0");
  EXPECT_EQ(g->GroupFIND_ElementByIdent(VLOT_DrawText, QStringLiteral("Second")), nullptr);
  EXPECT_EQ(g->GroupFIND_ElementByIdent(VLOT_DrawLine, QStringLiteral("Second"))->Basic()->ElementName(), "1");
  EXPECT_FALSE(g->HasVerticalScaleElements());
  g->RemoveElementsByType(OTypeSet({VLOT_DrawLine, VLOT_DrawPolyLine}));
  ASSERT_EQ(g->GroupObjects()->Count(), 3);
  // Members "1" and "4" are gone, and the rest are numbered again without gaps, starting at 1.
  for (qint32 i = 0; i < 3; ++i) EXPECT_EQ(g->GroupObjects()->Element(i)->SortID, i + 1);
  EXPECT_EQ(Names({g->GroupObjects()->Element(0), g->GroupObjects()->Element(1), g->GroupObjects()->Element(2)}),
            (QStringList{"0", "2", "3"}));
  g->GroupObjects()->Element(0)->Basic()->SetSelected(true);
  EXPECT_EQ(g->GetFirstUnSelected(1, true)->Basic()->ElementName(), "2");
  // "3" lies on layer 2 and counts only because the second argument lets all layers in.
  EXPECT_EQ(g->GetLastUnSelected(1, true)->Basic()->ElementName(), "3");
  auto holder = TVClass_VardokCollection::CreateRoot();
  EXPECT_EQ(g->CountSelected(1, true, holder.get()), 1);
  // The holder collects what was counted and must be emptied before the next count, or At(0) would
  // still be the member. The elements themselves live on and are used below.
  holder->DeleteAll();
  g->Basic()->SetSelected(true);
  // Member "0" is still selected, but a selected group counts in place of its members, so the
  // result stays 1.
  EXPECT_EQ(g->CountSelected(1, true, holder.get()), 1);
  EXPECT_EQ(holder->At(0), g) << "a selected group counts as one";
  holder->DeleteAll();
  // A selected group takes all members to the new layer.
  g->ChangeLayer(2, true);
  for (qint32 i = 0; i < 3; ++i) EXPECT_EQ(g->GroupObjects()->Element(i)->Basic()->Layer(), 2);
  // Member "0" keeps its own selection when the group loses its mark, so it alone moves back to
  // layer 1.
  g->Basic()->SetSelected(false);
  g->ChangeLayer(1, true);
  EXPECT_EQ(g->GroupObjects()->Element(0)->Basic()->Layer(), 1) << "only the selected member";
  EXPECT_EQ(g->GroupObjects()->Element(1)->Basic()->Layer(), 2);
  g->AddStyleIncludeChilds(GBS_Fixed);
  EXPECT_TRUE(g->IsFixed() && g->GroupObjects()->Element(2)->IsFixed());
  g->RemoveStyleIncludeChilds(GBS_Fixed);
  EXPECT_FALSE(g->IsFixed() || g->GroupObjects()->Element(2)->IsFixed());
}

TEST_F(GraphicGroup, SelectingAGroupThatCannotBeSelectedSelectsItsMembers) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // The group is on layer 2 and its members are on layer 1, so a selection for layer 1 alone
  // reaches the members but not the group.
  TVClass_GraphicGroup* g = AddGroupOf(QRect(0, 0, 1000, 1000), 2);
  TTestElement* a = Add(g, VLOT_DrawRectangle, "a", QRect(10, 10, 10, 10));
  TTestElement* b = Add(g, VLOT_DrawRectangle, "b", QRect(30, 10, 10, 10));
  a->Basic()->SetSelected(true);
  g->SetSelection(nullptr, &world, 1, false, true);
  EXPECT_FALSE(g->Basic()->Selected()) << "the group lies on another layer";
  EXPECT_TRUE(a->Basic()->Selected() && b->Basic()->Selected());
  // The fourth argument admits all layers. The group can now be selected itself, and its members
  // lose their marks so that nothing is selected twice.
  g->SetSelection(nullptr, &world, 1, true, true);
  EXPECT_TRUE(g->Basic()->Selected());
  EXPECT_FALSE(a->Basic()->Selected() || b->Basic()->Selected()) << "the group is selected in their place";
  g->SetSelectionFlag(false);
  EXPECT_FALSE(g->Basic()->Selected());
  // The selection outline: the group's handles, its sides and the members' small marks.
  TRecordingDC rec;
  g->SelectionOutline(rec.DC, world, 3, QPoint(-1, -1), {});
  // Four handles belong to the group, and each of the two members adds four small marks.
  EXPECT_EQ(rec.Named("Rectangle").size(), 4 + 2 * 4);
  // The top side runs from 10 to 990 and leaves 10 at each end of the 1000 wide group.
  EXPECT_TRUE(rec.Calls.contains("MoveTo 10,0") && rec.Calls.contains("LineTo 990,0"));
}

TEST_F(GraphicGroup, EmbeddedLayoutsSetTheMembersAsideAndBack) {
  TVClass_GraphicGroup* g = AddGroupOf(QRect(0, 0, 1000, 1000));
  TTestElement* a = Add(g, VLOT_DrawRectangle, "a", QRect(10, 10, 10, 10));
  g->EMDLAYOUTS_SaveToBuffer();
  auto added = TTestElement::CreateRoot();
  // The list gets only a plain pointer, and the local owner keeps the element. If restoring freed
  // it, it would be freed a second time at the end of the test.
  g->GroupObjects()->Insert(added.get());
  g->EMDLAYOUTS_RestoreFromBuffer();
  // Restoring replaces the list and does not merge: only the member set aside earlier is left.
  ASSERT_EQ(g->GroupObjects()->Count(), 1);
  EXPECT_EQ(g->GroupObjects()->Element(0), a);
  // The element added in between is dropped without being freed: its owner frees it.
}

TEST_F(GraphicGroup, CopyingASelectedGroupTakesItsVisibleMembers) {
  TVClass_GraphicGroup* g = AddGroupOf(QRect(0, 0, 1000, 1000));
  Add(g, VLOT_DrawRectangle, "visible", QRect(10, 10, 10, 10));
  Add(g, VLOT_DrawRectangle, "hidden", QRect(30, 10, 10, 10), 3);
  // A list of its own, outside the graphic, so the copies can be told from the originals.
  auto clipboard = TVClass_GraphicObjects::CreateRoot();
  g->DoCopyToClipBoard(false, clipboard.get());
  EXPECT_EQ(clipboard->Count(), 0) << "nothing selected";
  g->Basic()->SetSelected(true);
  g->DoCopyToClipBoard(false, clipboard.get());
  ASSERT_EQ(clipboard->Count(), 1);
  auto* copy = dynamic_cast<TVClass_GraphicGroup*>(clipboard->Element(0));
  // The copy must again be a group, not a plain element standing in for it.
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GroupObjects()->Count(), 1);
  EXPECT_EQ(copy->GroupObjects()->Element(0)->Basic()->ElementName(), "visible");
  EXPECT_EQ(g->GroupObjects()->Count(), 2) << "the original keeps its members";
}

TEST_F(GraphicGroup, TheFrameMasterIsTheFirstMasterKindMemberMarkedAsMaster) {
  auto* f = AddGroupOf<TTestDepthFrame>(QRect(0, 0, 1000, 1000));
  // A master needs both a fitting kind and the mark. The text has only the mark, so the search
  // must pass over it even though it comes first.
  Add(f, VLOT_DrawText, "text", QRect(0, 0, 10, 10))->IsMaster = true;
  EXPECT_EQ(f->CALC_GetFrameMaster(), nullptr) << "a text is no master kind";
  auto* log = f->GroupObjects()->AddClassToCollection<TTestDepthElement>();
  // The depth element is of a fitting kind but is not marked yet, so there is still no master.
  EXPECT_EQ(f->CALC_GetFrameMaster(), nullptr);
  log->IsMaster = true;
  EXPECT_EQ(f->CALC_GetFrameMaster(), log);
  EXPECT_TRUE(f->HasVerticalScaleElements());
  // The member hands out the frame's own scale object, not a copy. The frame keeps ownership, so
  // the pointer is valid only as long as the frame holds that scale.
  EXPECT_EQ(log->INFO_GetScaleParams(), f->Scale.get());
  EXPECT_EQ(log->CALC_GetFlexPages(), f->CALC_GetFrameFlexPages());
}
