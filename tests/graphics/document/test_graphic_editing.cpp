// Selection, snapping, grouping, duplicating and mouse editing of the document's
// elements, as the host of an editor window calls them with page points (the screen
// maps pixels 1:1 to page units here).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/ui_graphic_notify.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/device_context.h"
#include "graphics/sections/frames/object_frames.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"

namespace {

using S = QString;

// Works on a fresh document in each test and drives it two ways: elements are put straight into
// its lists with Add, and mouse input goes through the UI_ entry points with Click. The tests then
// read the elements, the document's selection fields, its back steps and the host notifications
// collected in notified.
class GraphicEditing : public MessageSuite {
 protected:

  void SetUp() override {
    MessageSuite::SetUp();
    graphic = TVClass_Graphic::CreateRoot();
    graphic->PrepareBackFunction();
    // Only the two numbers of a notification are kept. The lambda captures this, so the hook must
    // not outlive the fixture.
    UIOnGraphicNotify() = [this](void*, qint32 W, qint32 L, bool) { notified.push_back({W, L}); };
  }
  // The hook is reached through a free function and not owned by the document, so it is emptied
  // here, before the fixture's members are destroyed. Otherwise a later notification would write
  // into a vector that is gone.
  void TearDown() override {
    UIOnGraphicNotify() = nullptr;
    MessageSuite::TearDown();
  }

  // An element of the class in the list at (x, y) with the size, on the active layer.
  template <class T = TVClass_DrawRectangle>
  T* Add(TVClass_GraphicObjects* AList, qint32 X, qint32 Y, qint32 W, qint32 H, const QString& AName = QString()) {
    // New elements go to the end of the list, and the tests rely on this when they address them by
    // index. The returned pointer is not an owner; after the list is emptied the tests fetch new
    // ones.
    auto* e = AList->AddClassToCollection<T>();
    e->SetElementPosition(X, Y, W, H);
    e->Basic()->SetLayer(graphic->ActLayer());
    e->Basic()->SetElementName(AName);
    e->SetExtention();
    return e;
  }
  TVClass_GraphicObjects* Top() const { return graphic->GetGraphicObjects(); }
  static bool Selected(const TVClass_GraphicElementar* E) { return E->Basic()->Selected(); }
  // Searches everything recorded since SetUp or the last notified.clear(), so a pair left by an
  // earlier action also counts. Clear the record first when a test asks about one particular
  // action.
  bool Notified(qint32 W, qint32 L) const {
    return std::find(notified.begin(), notified.end(), std::pair<qint32, qint32>{W, L}) != notified.end();
  }
  // Plays one whole mouse gesture: press, at most one move directly to the release point, release.
  // The region reported on release is dropped.
  void Click(quint8 ATool, const QPoint& APress, const QPoint& ARelease, bool AShift = false) {
    graphic->UI_LButtonDown(ATool, APress, AShift, false, false);
    // With equal points no move is sent, so the tool sees a plain click and not a drag of length
    // zero.
    if (ARelease != APress) graphic->UI_LButtonMouseMove(ATool, ARelease, AShift, false, false);
    QRect region;
    graphic->UI_LButtonUp(ATool, ARelease, AShift, false, false, &region);
  }

  std::unique_ptr<TVClass_Graphic> graphic;
  std::vector<std::pair<qint32, qint32>> notified;
};

// The band runs from (90, 90) to (500, 750). The element at 100 to 200 fits, the one at x 400 to
// 600 crosses the right side, and the frame reaches x = 750 and starts left of the band. Members
// of a frame are judged on their own, so a child can be taken while its frame is not.
TEST_F(GraphicEditing, RubberBandTakesOnlyWhollyContainedElements) {
  auto* inside = Add(Top(), 100, 100, 100, 100);
  auto* partly = Add(Top(), 400, 450, 200, 100);
  auto* group = Add<TVClass_SObjectFrame>(Top(), 50, 50, 700, 300);
  auto* childInside = Add(group->GroupObjects(), 300, 100, 100, 100);
  auto* childOutside = Add(group->GroupObjects(), 600, 100, 100, 100);
  auto* wholeGroup = Add<TVClass_SObjectFrame>(Top(), 100, 600, 100, 100);
  // The press point lies within the frame's rectangle (50 to 750 by 50 to 350), yet the drag must
  // still act as a band.
  Click(VLOT_Null, QPoint(90, 90), QPoint(500, 750));
  EXPECT_TRUE(Selected(inside));
  EXPECT_FALSE(Selected(partly));
  EXPECT_FALSE(Selected(group));
  EXPECT_TRUE(Selected(childInside));
  EXPECT_FALSE(Selected(childOutside));
  EXPECT_TRUE(Selected(wholeGroup));
  // Counts inside, childInside and wholeGroup: a selected child counts just like a top-level
  // element.
  EXPECT_EQ(graphic->G4_CountSelected, 3);
  // A band over elements already selected leaves them selected.
  graphic->G4_SelectElementsInRect(RectLTRB(90, 90, 500, 750));
  EXPECT_TRUE(Selected(inside) && Selected(childInside));
}

// Pins which element wins when several offer a snap point. In the table the distances from (100,
// 100) are 10 and 10, then 5 and 10, then 20 and 5; in the last row both corners are 90 or more
// away on each axis.
TEST_F(GraphicEditing, SnapPointTies) {
  struct Case {
    const char* Name;
    QPoint First, Second, Expected;
  };
  // Top-left corners of two small rectangles, the point at (100, 100); the snap
  // tolerance of the elements is 20.
  const Case cases[] = {
      {"equal distance: the later element", {90, 100}, {110, 100}, {110, 100}},
      {"the nearer earlier element", {95, 100}, {110, 100}, {95, 100}},
      {"the nearer later element", {80, 100}, {105, 100}, {105, 100}},
      {"none in reach leaves the point", {10, 10}, {200, 200}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Top()->FreeAll();
    // The size of 500 keeps the other corners out of reach: each has a coordinate of at least 510,
    // so only the top-left corners can attract the point.
    Add(Top(), c.First.x(), c.First.y(), 500, 500);
    Add(Top(), c.Second.x(), c.Second.y(), 500, 500);
    QPoint p(100, 100);
    // The point is both input and result: it is overwritten by the snap point found, or left
    // alone. The null first argument excludes no element.
    graphic->G4_FindASnap(nullptr, p);
    EXPECT_EQ(p, c.Expected);
  }
  // The excluded element offers nothing; members of groups are asked, not the group.
  Top()->FreeAll();
  // Lies exactly on the point, so it would win with distance 0 if it were asked.
  auto* excluded = Add(Top(), 100, 100, 50, 50);
  // Its lower-right corner at (99, 99) is nearer than the member's corner at (90, 90), so a frame
  // that was asked itself would change the result.
  auto* frame = Add<TVClass_SObjectFrame>(Top(), 0, 0, 99, 99);
  Add(frame->GroupObjects(), 90, 90, 5, 5);
  QPoint p(100, 100);
  graphic->G4_FindASnap(excluded, p);
  // The member's top-left corner is expected, although its opposite corner at (95, 95) is nearer
  // to the point.
  EXPECT_EQ(p, QPoint(90, 90));
}

// Two plain rectangles are selected in each case, which alone is enough for a group. Each further
// flag adds one selected element that must turn the answer to false.
TEST_F(GraphicEditing, CanCreateGroup) {
  struct Case {
    const char* Name;
    bool WithFrame, WithGroup, WithChild;
    bool Expected;
  };
  const Case cases[] = {
      {"two elements", false, false, false, true},
      {"with a frame", true, false, false, false},
      {"with a group", false, true, false, false},
      {"with a group's child", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Top()->FreeAll();
    // The document keeps selection fields of its own, so they are reset along with the list and no
    // case starts with the selection of the one before.
    graphic->G4_ResetAllSelection();
    Add(Top(), 0, 0, 10, 10)->Basic()->SetSelected(true);
    Add(Top(), 20, 0, 10, 10)->Basic()->SetSelected(true);
    if (c.WithFrame) Add<TVClass_SObjectFrame>(Top(), 100, 0, 100, 100)->Basic()->SetSelected(true);
    // The group and its child exist in each case but are selected only on request. The first case
    // thereby shows that their mere presence does not prevent grouping.
    auto* group = Add<TVClass_GraphicGroup>(Top(), 300, 0, 100, 100);
    auto* child = Add(group->GroupObjects(), 310, 10, 10, 10);
    if (c.WithGroup) group->Basic()->SetSelected(true);
    if (c.WithChild) child->Basic()->SetSelected(true);
    EXPECT_EQ(graphic->CanCreateGroup(), c.Expected);
  }
}

TEST_F(GraphicEditing, GroupsAreMadeDissolvedAndJoined) {
  auto* a = Add(Top(), 100, 100, 100, 100, QStringLiteral("a"));
  auto* b = Add(Top(), 300, 200, 100, 100, QStringLiteral("b"));
  auto* keep = Add(Top(), 0, 0, 10, 10, QStringLiteral("k"));
  a->Basic()->SetSelected(true);
  b->Basic()->SetSelected(true);
  ASSERT_TRUE(graphic->CanCreateGroup());
  QRect r;
  graphic->CreateGroup(r);
  // Both members have left the top list: keep stays at index 0 and the new group follows at index
  // 1.
  ASSERT_EQ(Top()->Count(), 2);
  auto* group = dynamic_cast<TVClass_GraphicGroup*>(Top()->Element(1));
  ASSERT_TRUE(group);
  // The union of both members: x from 100 to 300 + 100 = 400, y from 100 to 200 + 100 = 300, which
  // gives 300 by 200.
  EXPECT_EQ(group->ElementRectangle(), QRect(100, 100, 300, 200));
  EXPECT_EQ(group->GroupObjects()->Count(), 2);
  // While it belongs to a plain group, a member cannot be selected by itself; dissolving the group
  // must give this back.
  EXPECT_FALSE(a->CanSelect());
  EXPECT_EQ(graphic->G4_SelectedElement, group);
  EXPECT_EQ(graphic->GetBackSteps()->TheSteps.back()->StepName, QStringLiteral("Group elements"));

  // Dissolving appends the members at the end of the list, selected and selectable again.
  ASSERT_TRUE(graphic->CanDestroyGroup());
  graphic->DestroyGroup(r);
  ASSERT_EQ(Top()->Count(), 3);
  EXPECT_EQ(Top()->Element(0), keep);
  EXPECT_EQ(Top()->Element(1), a);
  EXPECT_EQ(Top()->Element(2), b);
  EXPECT_TRUE(Selected(a) && Selected(b) && a->CanSelect());
  EXPECT_EQ(graphic->G4_CountSelected, 2);

  // Joining two plain groups makes the left one the master; a single- and a
  // multi-object frame are never joined.
  Top()->FreeAll();
  // The right group is added first on purpose: the master is then found by position and not by
  // list order.
  auto* right = Add<TVClass_GraphicGroup>(Top(), 500, 0, 100, 100);
  Add(right->GroupObjects(), 510, 10, 10, 10);
  auto* left = Add<TVClass_GraphicGroup>(Top(), 0, 0, 100, 100);
  Add(left->GroupObjects(), 10, 10, 10, 10);
  right->Basic()->SetSelected(true);
  left->Basic()->SetSelected(true);
  ASSERT_TRUE(graphic->CanJoinGroups());
  graphic->JoinGroups(r);
  ASSERT_EQ(Top()->Count(), 1);
  EXPECT_EQ(Top()->Element(0), left);
  EXPECT_EQ(left->GroupObjects()->Count(), 2);
  // The master grows to cover both groups, x from 0 to 500 + 100 = 600, and holds the members of
  // both.
  EXPECT_EQ(left->ElementRectangle(), QRect(0, 0, 600, 100));
  Top()->FreeAll();
  Add<TVClass_SObjectFrame>(Top(), 0, 0, 100, 100)->Basic()->SetSelected(true);
  Add<TVClass_MObjectFrame>(Top(), 200, 0, 100, 100)->Basic()->SetSelected(true);
  EXPECT_FALSE(graphic->CanJoinGroups());
}

// A copy goes into the same list as its source, so the child's copy stays within the frame, and
// the selection passes from the sources to the copies.
TEST_F(GraphicEditing, DuplicatesLieToTheRight) {
  auto* e = Add(Top(), 100, 200, 50, 50);
  auto* frame = Add<TVClass_SObjectFrame>(Top(), 0, 400, 1000, 500);
  auto* child = Add(frame->GroupObjects(), 100, 500, 50, 50);
  e->Basic()->SetSelected(true);
  child->Basic()->SetSelected(true);
  QRect r;
  // Four pixels are four page units here: the shift is the next step, 10.
  graphic->Clone(graphic->UIScreenWorld, r);
  ASSERT_EQ(Top()->Count(), 3);
  const TVClass_GraphicElementar* copy = Top()->Element(2);
  // Only x changes, 100 + 10 = 110; y and the size are kept.
  EXPECT_EQ(copy->ElementRectangle(), QRect(110, 200, 50, 50));
  EXPECT_TRUE(Selected(copy));
  EXPECT_FALSE(Selected(e));
  ASSERT_EQ(frame->GroupObjects()->Count(), 2);
  EXPECT_EQ(frame->GroupObjects()->Element(1)->ElementRectangle(), QRect(110, 500, 50, 50));
  EXPECT_FALSE(Selected(child));
  EXPECT_EQ(graphic->GetBackSteps()->TheSteps.back()->StepName, QStringLiteral("Duplicate element(s)"));
}

TEST_F(GraphicEditing, MouseSelectsMovesAndCreates) {
  auto* e = Add(Top(), 100, 100, 200, 200, QStringLiteral("e"));
  // A click selects the element under the point, a drag moves it.
  Click(VLOT_Null, QPoint(150, 150), QPoint(150, 150));
  EXPECT_EQ(graphic->G4_SelectedElement, e);
  Click(VLOT_Null, QPoint(150, 150), QPoint(180, 160));
  // Moved by the difference between release and press, (30, 10), so the grip point within the
  // element does not matter.
  EXPECT_EQ(e->ElementRectangle(), QRect(130, 110, 200, 200));
  EXPECT_TRUE(Notified(26, 1));
  EXPECT_EQ(graphic->GetBackSteps()->TheSteps.back()->StepName, QStringLiteral("Move element(s)"));
  // In a quick layout the selection tool neither selects nor moves.
  graphic->SetIsQuickLayout(true);
  // Outside a quick layout this click on empty page would deselect e, as the same click further
  // down does.
  Click(VLOT_Null, QPoint(1000, 1000), QPoint(1000, 1000));
  Click(VLOT_Null, QPoint(150, 150), QPoint(200, 200));
  EXPECT_TRUE(Selected(e));
  EXPECT_EQ(e->ElementRectangle(), QRect(130, 110, 200, 200));
  // The record has not been cleared so far, so this says that the pair was not sent at any time in
  // this test.
  EXPECT_FALSE(Notified(30, 0));
  graphic->SetIsQuickLayout(false);
  // A click on nothing deselects.
  Click(VLOT_Null, QPoint(1000, 1000), QPoint(1000, 1000));
  EXPECT_FALSE(Selected(e));
  EXPECT_EQ(graphic->G4_CountSelected, 0);

  // Dragging a rectangle tool makes a rectangle; a click without drag removes it again.
  Click(VLOT_DrawRectangle, QPoint(500, 500), QPoint(700, 600));
  ASSERT_EQ(Top()->Count(), 2);
  EXPECT_EQ(Top()->Element(1)->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_TRUE(graphic->GetBackSteps()->TheSteps.back()->StepName.endsWith(QStringLiteral(" draw")));
  // Emptied so that the pair asked for below can only come from the click without a drag.
  notified.clear();
  Click(VLOT_DrawRectangle, QPoint(1500, 1500), QPoint(1500, 1500));
  EXPECT_EQ(Top()->Count(), 2);
  EXPECT_TRUE(Notified(2, 0));
  // A tool that needs a frame makes nothing without one.
  Click(VLOT_DrawDataSequence, QPoint(1500, 1500), QPoint(1600, 1600));
  EXPECT_EQ(Top()->Count(), 2);
}

// Covers operations that work on the selection and reach from a selected group to its members. Add
// selects nothing, so the first call really meets an empty selection.
TEST_F(GraphicEditing, LockingFixingAndDeleting) {
  auto* group = Add<TVClass_GraphicGroup>(Top(), 0, 0, 500, 500);
  auto* member = Add(group->GroupObjects(), 10, 10, 10, 10);
  auto* other = Add(Top(), 600, 0, 10, 10);
  // Locking with nothing selected locks nothing but keeps a step.
  const qint32 steps = graphic->GetBackStepCount();
  graphic->EnableDisableGroupElements(false);
  EXPECT_TRUE(member->CanSelect());
  // Unlike the refused alignment to ground level, a call without effect still adds a step here;
  // the back step count is part of the expected behaviour.
  EXPECT_EQ(graphic->GetBackStepCount(), steps + 1);
  group->Basic()->SetSelected(true);
  graphic->EnableDisableGroupElements(false);
  EXPECT_FALSE(member->CanSelect());
  graphic->EnableDisableGroupElements(true);
  EXPECT_TRUE(member->CanSelect());

  graphic->FixSelectedObjects(true);
  // Only the group is selected, so the member is fixed through it, while the unselected element
  // beside it stays free.
  EXPECT_TRUE(group->IsFixed() && member->IsFixed());
  EXPECT_FALSE(other->IsFixed());
  graphic->UnFixSelectedObjects(true);
  EXPECT_FALSE(group->IsFixed() || member->IsFixed());

  // Deleting a layer keeps no step; deleting the selection does.
  other->Basic()->SetLayer(7);
  const qint32 before = graphic->GetBackStepCount();
  // A layer number picks the elements by layer whatever their selection: the unselected element on
  // layer 7 goes and the selected group stays.
  EXPECT_TRUE(graphic->DeleteGraphicElements(7, false));
  EXPECT_EQ(graphic->GetBackStepCount(), before);
  EXPECT_TRUE(Selected(group));
  // With -1 the selection decides instead. The member goes together with its group, and the list
  // ends up empty.
  EXPECT_TRUE(graphic->DeleteGraphicElements(-1, false));
  EXPECT_EQ(Top()->Count(), 0);
  EXPECT_EQ(graphic->GetBackSteps()->TheSteps.back()->StepName, QStringLiteral("Delete element(s)"));
  // Nothing is selected any more, and the result says that nothing was deleted.
  EXPECT_FALSE(graphic->DeleteGraphicElements(-1, false));
}

TEST_F(GraphicEditing, KindsAlignsAndDragTargets) {
  auto* a = Add(Top(), 100, 100, 100, 100);
  auto* b = Add(Top(), 100, 300, 50, 50);
  auto* frame = Add<TVClass_SObjectFrame>(Top(), 1000, 0, 500, 500);
  auto* member = Add(frame->GroupObjects(), 1100, 260, 30, 30);
  // Nothing selected: no kind, no aligns.
  EXPECT_EQ(graphic->G4_GetEqualSelectedObjects(), 0);
  EXPECT_FALSE(graphic->UI_CheckShowPositionAligns());
  EXPECT_FALSE(graphic->UI_HasDrawPositionAligns());
  a->Basic()->SetSelected(true);
  // One common kind is reported as that kind; 0 stands both for an empty selection and, further
  // down, for a mixed one.
  EXPECT_EQ(graphic->G4_GetEqualSelectedObjects(), VLOT_DrawRectangle);
  ASSERT_TRUE(graphic->CanSelectEqual());
  // The search goes into frames as well: a, b and the member inside the frame make the count of 3,
  // while the frame is of another kind.
  graphic->G4_SelectEqualObjects(nullptr, graphic->UIScreenWorld, VLOT_DrawRectangle);
  EXPECT_TRUE(Selected(b) && Selected(member));
  EXPECT_FALSE(Selected(frame));
  EXPECT_EQ(graphic->G4_CountSelected, 3);
  frame->Basic()->SetSelected(true);
  EXPECT_EQ(graphic->G4_GetEqualSelectedObjects(), 0);

  // Only a: its left edge is b's, no other edge meets one of an unselected element.
  graphic->G4_ResetAllSelection();
  a->Basic()->SetSelected(true);
  ASSERT_TRUE(graphic->UI_CheckShowPositionAligns());
  // a covers 100 to 200 on both axes and b starts at x = 100 too. The other edges of a, at 200,
  // 100 and 200, meet none of b (right 150, top 300, bottom 350), the frame or its member.
  EXPECT_TRUE(graphic->PositionAlignEdges.EdgeLeft);
  EXPECT_EQ(graphic->PositionAlignEdges.Edges[0], 100);
  EXPECT_FALSE(graphic->PositionAlignEdges.EdgeTop || graphic->PositionAlignEdges.EdgeRight ||
               graphic->PositionAlignEdges.EdgeBottom);
  graphic->UI_UnDrawPositionAligns();
  EXPECT_FALSE(graphic->UI_HasDrawPositionAligns());

  // The selected element of a wanted kind first, else the topmost.
  bool accept = false;
  // Set directly, without marking the element as selected, because only this field is meant to
  // steer the choice. The point (120, 320) lies inside b.
  graphic->G4_SelectedElement = b;
  EXPECT_EQ(graphic->DragOver(graphic->UIScreenWorld, QPoint(120, 320), OTypeSet({VLOT_DrawRectangle}), accept), b);
  EXPECT_TRUE(accept);
  EXPECT_EQ(graphic->DragOver(graphic->UIScreenWorld, QPoint(1050, 50), OTypeSet({VLOT_SObjectFrame}), accept), frame);
  // The frame under the point is not of a wanted kind. The flag must be written on a refusal too,
  // since an earlier call has already set it to true.
  EXPECT_EQ(graphic->DragOver(graphic->UIScreenWorld, QPoint(1050, 50), OTypeSet({VLOT_DrawRectangle}), accept),
            nullptr);
  EXPECT_FALSE(accept);
}

TEST_F(GraphicEditing, TypedCoordinates) {
  auto* e = Add(Top(), 100, 100, 200, 100);
  // A reference to the page's one shared record. SetPosPoint fills it from the element, so it must
  // be called again before the record is read after a change.
  TVL_ObjPKoord& k = graphic->GetGraphicPageClass()->ObjPosPoint();
  e->SetPosPoint(1, 0, 0, 0);
  ASSERT_EQ(QPoint(k.ObjPointX1, k.ObjPointY1), QPoint(100, 100));
  // New first point (150, 120), new second point 400, 300: moved, then sized.
  TVL_ObjPKoord entry = k;
  entry.ObjPointX1 = 150;
  entry.ObjPointY1 = 120;
  entry.ObjPointX2 = 400;
  entry.ObjPointY2 = 300;
  QRect region;
  // Moving by (50, 20) takes the second point from (300, 200) to (350, 220); sizing then brings it
  // to (400, 300), so the element becomes 250 wide and 180 high.
  EXPECT_TRUE(graphic->ChangeObjKoord(e, entry, graphic->UIScreenWorld, &region));
  EXPECT_EQ(e->Basic()->XPos(), 150);
  EXPECT_EQ(e->Basic()->YPos(), 120);
  e->SetPosPoint(1, 0, 0, 0);
  EXPECT_EQ(QPoint(k.ObjPointX2, k.ObjPointY2), QPoint(400, 300));
  EXPECT_TRUE(graphic->IsBadGraph);
  // The same values again change nothing.
  graphic->IsBadGraph = false;
  // The entry now equals the element's own points, so the call must report no change.
  EXPECT_FALSE(graphic->ChangeObjKoord(e, entry, graphic->UIScreenWorld, &region));
  // A fixed element keeps its place: the correction zeroes the typed move.
  e->AddStyle(GBS_Fixed);
  e->SetPosPoint(1, 0, 0, 0);
  // The New fields hold what was typed and the Obj fields the present place. Only the first x
  // differs, by 50.
  k.NewPointX1 = k.ObjPointX1 + 50;
  k.NewPointY1 = k.ObjPointY1;
  k.NewPointX2 = k.ObjPointX2;
  k.NewPointY2 = k.ObjPointY2;
  // Corrects the shared record in place, which is why the result is read through k.
  graphic->CorrectPosChanging(e);
  EXPECT_EQ(k.NewPointX1, k.ObjPointX1);
}

TEST_F(GraphicEditing, StretchedPageMaps) {
  // A4 page (2100 by 2970) into 210 by 297 pixels: y runs from the page's height at the bottom.
  const TWO_System w = graphic->InitStretchDraw(RectLTRB(0, 0, 210, 297), false);
  EXPECT_EQ(w.ConWPoint(0, 0), QPoint(0, 0));
  // Both axes are scaled by one tenth: 2100 becomes 210 and 2970 becomes 297.
  EXPECT_EQ(w.ConWPoint(2100, 2970), QPoint(210, 297));
  // Fitted into a wide rectangle the page is centred.
  const TWO_System f = graphic->InitStretchDraw(RectLTRB(0, 0, 1000, 297), true);
  EXPECT_EQ(f.ConWPoint(0, 0).y(), 0);
  // The height limits the scale to 297 / 2970, so the page is 210 pixels wide in 1000 and an equal
  // margin remains on its left and right.
  EXPECT_GT(f.ConWPoint(0, 0).x(), 0);
  const TWO_System m = graphic->CreateVertMirrorOriginalWorld();
  EXPECT_EQ(m.ConWPoint(100, 200), QPoint(100, 200));
}

TEST_F(GraphicEditing, RubberBandEndsInsideTheVisiblePage) {
  // Only the page's upper-left 500 by 500 units are on the screen.
  graphic->UIScreenWorld = TWO_System(0, 0, 500, 500, 0, 0, 500, 500, false, UnFit);
  auto* visible = Add(Top(), 100, 100, 100, 100);
  auto* beyond = Add(Top(), 100, 100, 500, 100);
  // The release at x = 900 lies off the visible part, so the band ends at x = 500. The second
  // element ends at x = 600: the unclipped band would have taken it.
  Click(VLOT_Null, QPoint(50, 50), QPoint(900, 300));
  EXPECT_TRUE(Selected(visible));
  EXPECT_FALSE(Selected(beyond));
}

// Compares whole screen images, so a single pixel left over from a preview fails the test. Each
// case runs a press, two moves, a hide and show as in scrolling, and a release.
TEST_F(GraphicEditing, DragPreviewsAreErasedByDrawingThemAgain) {
  // A screen of 300 x 300 pixels showing the top-left corner of the page 1:1.
  QImage screen(300, 300, QImage::Format_RGB32);
  screen.fill(Qt::white);
  QPainter painter(&screen);
  TVDeviceContext dc(&painter, screen.size());
  graphic->UIScreenDC = &dc;
  auto* moved = Add(Top(), 200, 200, 40, 40);
  struct Case {
    const char* what;
    quint8 tool;
    QPoint press;
  } cases[] = {
      {"rubber band", VLOT_Null, QPoint(10, 10)},
      {"moved selection", VLOT_Null, QPoint(220, 220)},
      {"zoom band", VLOT_ZoomIn, QPoint(10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    graphic->UI_LButtonDown(c.tool, c.press, false, false, false);
    // The screen as the press left it (a new selection shows its marks).
    const QImage pressed = screen.copy();
    // Drags up and to the left; for the bands starting at (10, 10) the end point is even off the
    // screen, at (-40, -50).
    graphic->UI_LButtonMouseMove(c.tool, c.press + QPoint(-50, -60), false, false, false);
    EXPECT_NE(screen, pressed) << "a preview is drawn";
    // The second move has to remove the first preview before it draws its own. A leftover would
    // show in the comparison after the erase below.
    graphic->UI_LButtonMouseMove(c.tool, c.press + QPoint(-70, -30), false, false, false);
    const QImage dragged = screen.copy();
    EXPECT_NE(dragged, pressed);
    // Scrolling hides and shows the preview at the same point.
    graphic->UI_EraseScrollFakse(c.tool, c.press + QPoint(-70, -30));
    EXPECT_EQ(screen, pressed);
    graphic->UI_DrawScrollFakse(c.tool, c.press + QPoint(-70, -30), false);
    EXPECT_EQ(screen, dragged);
    QRect region;
    // Released at the press point, not at the last move point, so the moved selection ends with no
    // shift and the screen can be compared with the pressed state.
    graphic->UI_LButtonUp(c.tool, c.press, false, false, false, &region);
    EXPECT_EQ(screen, pressed) << "nothing of the preview is left on the screen";
  }
  EXPECT_EQ(moved->Basic()->XPos(), 200) << "released where it was pressed: nothing moved";
  // The device context and the painter are locals of this test while the document lives on until
  // the fixture is destroyed, so the pointer must not stay.
  graphic->UIScreenDC = nullptr;
}

TEST_F(GraphicEditing, ObjectFramesChangeBetweenTheirSingleAndMultiObjectForms) {
  struct Case {
    bool single;
    quint8 kind;
  } cases[] = {{true, VLOT_MObjectFrame}, {false, VLOT_SObjectFrame}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.single);
    // A new document for each direction. The notification hook stays valid, as it captures the
    // fixture and not the document.
    graphic = TVClass_Graphic::CreateRoot();
    graphic->PrepareBackFunction();
    Add(Top(), 10, 10, 20, 20, S("before"));
    TVClass_GraphicGroup* source = c.single ? static_cast<TVClass_GraphicGroup*>(Add<TVClass_SObjectFrame>(Top(), 100, 200, 500, 400, S("frame")))
                                            : Add<TVClass_MObjectFrame>(Top(), 100, 200, 500, 400, S("frame"));
    Add(source->GroupObjects(), 150, 250, 50, 50, S("first"));
    Add(source->GroupObjects(), 250, 250, 50, 50, S("second"));
    Top()->SetSortIDsByOrder();
    // Read before the change: the source is replaced by an object of another class, so the test
    // does not touch it afterwards.
    const QRect extent = source->ExtR;
    const qint32 steps = graphic->GetBackStepCount();
    QRect rect;
    graphic->ChangeFrame(source, rect);
    EXPECT_EQ(rect, extent);
    ASSERT_EQ(Top()->Count(), 2);
    // The new frame takes the source's place in the list, after the element added before it.
    auto* frame = dynamic_cast<TVClass_GraphicGroup*>(Top()->Element(1));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Basic()->Ident(), c.kind);
    // The registered class must differ as well, not just the kind stored in the basic data.
    EXPECT_EQ(frame->GetVardokClassRegGUID(), c.single ? 321 : 137);
    EXPECT_EQ(frame->Basic()->ElementName(), S("frame"));
    EXPECT_EQ(frame->Basic()->XPos(), 100);
    EXPECT_EQ(frame->SortID, 2) << "the source's sort number";
    ASSERT_EQ(frame->GroupObjects()->Count(), 2);
    EXPECT_EQ(frame->GroupObjects()->Element(0)->Basic()->ElementName(), S("first"));
    EXPECT_EQ(frame->GroupObjects()->Element(1)->Basic()->ElementName(), S("second"));
    EXPECT_EQ(graphic->G4_SelectedElement, frame);
    EXPECT_TRUE(graphic->IsBadGraph);
    EXPECT_EQ(graphic->GetBackStepCount(), steps + 1);
  }
  // Anything else stays as it is.
  QRect rect(1, 1, 1, 1);
  // A plain rectangle is no frame. The rectangle passed in starts out non-empty, so finding it
  // empty proves that the call resets it even when it changes nothing.
  graphic->ChangeFrame(Top()->Element(0), rect);
  EXPECT_TRUE(rect.isEmpty());
  EXPECT_EQ(Top()->Count(), 2);
}

TEST_F(GraphicEditing, AligningToGroundLevelNeedsTwoFramesWithData) {
  auto* left = Add<TVClass_SObjectFrame>(Top(), 100, 200, 300, 400);
  auto* right = Add<TVClass_SObjectFrame>(Top(), 500, 200, 300, 400);
  left->Basic()->SetSelected(true);
  EXPECT_FALSE(graphic->DoArangeNN()) << "one selected frame";
  right->Basic()->SetSelected(true);
  const qint32 steps = graphic->GetBackStepCount();
  // Two frames are selected now, but neither has any content, and left at x = 100 is the leftmost.
  // A refusal moves nothing and adds no step.
  EXPECT_FALSE(graphic->DoArangeNN()) << "the leftmost frame shows no object";
  EXPECT_EQ(right->Basic()->YPos(), 200);
  EXPECT_EQ(graphic->GetBackStepCount(), steps);
}

TEST_F(GraphicEditing, LoadingForgetsTheSelection) {
  auto* e = Add(Top(), 100, 100, 50, 50);
  ASSERT_TRUE(graphic->SetSelectionToThis(e));
  TVardokStream s;
  graphic->SaveVardokClassToStream(s);
  // Writing leaves the stream at its end, so it is rewound before the same document reads it back.
  s.SetPosition(0);
  graphic->LoadVardokClassFromStream(s);
  // A pointer kept from before the load could refer to an element that has been replaced, so
  // pointer and count must both be cleared.
  EXPECT_EQ(graphic->G4_SelectedElement, nullptr);
  EXPECT_EQ(graphic->G4_CountSelected, 0);
}

TEST_F(GraphicEditing, CopiedElementTreesPasteAsElementStreams) {
  auto* e = Add(Top(), 100, 100, 50, 50, QStringLiteral("copied"));
  e->Basic()->SetSelected(true);
  // The bytes are returned to the caller and handed directly to the paste, so the test does not
  // depend on the system clipboard.
  const QByteArray stream = graphic->IntCopyToClipboard(false);
  ASSERT_FALSE(stream.isEmpty());
  EXPECT_TRUE(graphic->UI_PasteFromClipboard(stream));
  ASSERT_EQ(Top()->Count(), 2);
  // Moved by seven pixels right and down.
  EXPECT_EQ(Top()->Element(1)->ElementRectangle(), QRect(107, 107, 50, 50));
  EXPECT_EQ(Top()->Element(1)->Basic()->ElementName(), QStringLiteral("copied"));
  // Empty input is refused with false.
  EXPECT_FALSE(graphic->UI_PasteFromClipboard(QByteArray()));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
