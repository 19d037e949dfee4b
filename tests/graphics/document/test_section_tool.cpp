// The section tool: the intervals picked in log columns, kept left to right, the
// polygon each connect mode makes of them, the fill sign and the polyline it adds.

#include <gtest/gtest.h>

#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/graphic_sign.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"

// A log column that reports the layer it was set up with for every point inside it.
class TTestSectionLog : public TVClass_DrawRectangle, public IVardokSectionToolLog {
  VARDOK_CLASS(TTestSectionLog, TVClass_DrawRectangle)

 public:
  // Asked goes up before the hit test, so it counts misses as well as hits and a zero means the
  // log was never consulted. Inside the extent the whole rectangle ExtR is offered as one layer
  // with an empty sign, and the result is whatever PickLayer reports.
  bool FindSectionToolLayer(TVO_SectionTool& ATool, qint32, const QPoint& APoint, bool AShift,
                            QRect& AChanged) override {
    ++Asked;
    if (!ExtR.contains(APoint)) return false;
    TVL_RightInfo layer;
    layer.Rectangle = ExtR;
    return ATool.PickLayer(this, layer, TLayerSign(), QStringLiteral("VARDDEF"), dlogst_auto, 0, AShift, AChanged);
  }
  qint32 Asked = 0;
};
VARDOK_IMPLEMENT_CLASS(TTestSectionLog, TVClass_DrawRectangle, 0)

namespace {

class SectionTool : public MessageSuite {
 protected:

  void SetUp() override {
    MessageSuite::SetUp();
    // GraphicEditorOptions hands out one shared object that the tests below write to, so a copy is
    // kept and put back in TearDown. Without it a connect mode set here would still be in force in
    // the next test.
    saved = GraphicEditorOptions();
    graphic = TVClass_Graphic::CreateRoot();
    graphic->PrepareBackFunction();
  }
  void TearDown() override {
    GraphicEditorOptions() = saved;
    MessageSuite::TearDown();
  }

  // A column of the page standing for a log: the tool keeps only a reference to it.
  TVClass_GraphicElementar* Column() {
    auto* e = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawRectangle>();
    e->Basic()->SetLayer(graphic->ActLayer());
    return e;
  }
  static TVL_RightInfo Layer(qint32 L, qint32 T, qint32 R, qint32 B, qint32 ANumber = 1) {
    TVL_RightInfo info;
    info.Parameter = ANumber;
    info.Rectangle = RectLTRB(L, T, R, B);
    return info;
  }
  // MainSignsC has to agree with the number of filled entries in MainSigns: here one entry, with
  // quantity 10.
  static TLayerSign Sign(qint32 AIndex) {
    TLayerSign s;
    s.MainSigns[0].Index = AIndex;
    s.MainSigns[0].Quantity = 10;
    s.MainSignsC = 1;
    return s;
  }
  // Returns whether the pick changed the tool. The changed rectangle is dropped, and the 50 comes
  // back as the item's BreakProz.
  bool Pick(TVClass_GraphicElementar* ALog, const TVL_RightInfo& ALayer, bool AShift, qint32 ASign = 5,
            const QString& ATab = QStringLiteral("VARDDEF")) {
    QRect changed;
    return graphic->GetSectionTool().PickLayer(ALog, ALayer, Sign(ASign), ATab, dlogst_auto, 50, AShift, changed);
  }
  // The points are collected in a fresh object per call, so one case cannot add to the polygon of
  // the case before it.
  QList<QPoint> Polygon() {
    auto points = TVClass_PolyPoints::CreateRoot();
    graphic->GetSectionTool().FillPolyPoints(graphic->GetGraphicPageClass(), *points);
    return points->Points();
  }
  // AIndex counts from left to right, not in the order of picking.
  QRect Interval(qint32 AIndex) { return graphic->GetSectionTool().SectionToolItems.At(AIndex)->RightInfo.Rectangle; }

  TVL_GraphicEditorOptions saved;
  std::unique_ptr<TVClass_Graphic> graphic;
};

// Items are sorted by the left edge of their interval, and equal edges keep the order of picking.
// The picks come at 400, 100 and 100, so the last two move in front of the first and stay in their
// own order: first, second, right.
TEST_F(SectionTool, ItemsKeepLeftToRightAndPickingOrder) {
  auto* right = Column();
  auto* first = Column();
  auto* second = Column();
  EXPECT_TRUE(Pick(right, Layer(400, 0, 500, 10), false));
  EXPECT_TRUE(Pick(first, Layer(100, 0, 200, 10), false));
  EXPECT_TRUE(Pick(second, Layer(100, 0, 200, 10), false));
  const TVO_SectionToolItems& items = graphic->GetSectionTool().SectionToolItems;
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(items.At(0)->GraphicElement, first);
  EXPECT_EQ(items.At(1)->GraphicElement, second);
  EXPECT_EQ(items.At(2)->GraphicElement, right);
  EXPECT_EQ(items.At(0)->SignTab, QStringLiteral("VARDDEF"));
  EXPECT_EQ(items.At(0)->BreakProz, 50);
}

TEST_F(SectionTool, PickingShapesTheInterval) {
  struct Case {
    const char* Name;
    QRect Picked;  // the layer picked second (left, top, right, bottom)
    bool Shift;
    bool Changed;
    bool Kept;
    // Read only when Kept is set, so the removing cases carry zeros.
    qint32 Top, Bottom;
  };
  // The item holds three layers 0..10, 10..20, 20..30.
  const Case cases[] = {
      {"without Shift nothing changes", RectLTRB(0, 40, 100, 50), false, false, true, 0, 30},
      {"the top layer shortens it from the top", RectLTRB(0, 0, 100, 10), true, true, true, 10, 30},
      {"the bottom layer shortens it from the bottom", RectLTRB(0, 20, 100, 30), true, true, true, 0, 20},
      {"the middle layer removes the item", RectLTRB(0, 10, 100, 20), true, true, false, 0, 0},
      {"the whole interval removes the item", RectLTRB(0, 0, 100, 30), true, true, false, 0, 0},
      {"a layer below grows it", RectLTRB(0, 40, 100, 50), true, true, true, 0, 50},
      {"a layer above grows it", RectLTRB(0, -20, 100, -10), true, true, true, -20, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case works on a new column, so an item left from the case before would make the count
    // wrong.
    graphic->ResetSectionTool();
    auto* log = Column();
    // Only the outer interval 0..30 is picked. The layers inside it exist just as rectangles in
    // the second pick.
    Pick(log, Layer(0, 0, 100, 30), false);
    TVL_RightInfo picked;
    picked.Rectangle = c.Picked;
    // Without Shift a second pick in a log that already has an item returns false and leaves its
    // interval alone.
    EXPECT_EQ(Pick(log, picked, c.Shift), c.Changed);
    ASSERT_EQ(graphic->GetSectionTool().SectionToolItems.Count(), c.Kept ? 1 : 0);
    // The item is gone, so there is no interval 0 to measure.
    if (!c.Kept) continue;
    EXPECT_EQ(Interval(0).top(), c.Top);
    // QRect::bottom() gives top + height - 1, so the lower edge is read through RectBottom to
    // match the edge values of the table.
    EXPECT_EQ(RectBottom(Interval(0)), c.Bottom);
  }
}

TEST_F(SectionTool, ThePressAsksTheLogsOfEveryGroup) {
  // Two overlapping logs in one group, one log in another: the first log that takes
  // the point ends the search of its group, the next group is still searched.
  const auto log = [&](TVClass_GraphicGroup* AGroup, qint32 X) {
    auto* l = AGroup->GroupObjects()->AddClassToCollection<TTestSectionLog>();
    l->SetElementPosition(X, 0, 300, 300);
    // The hit test of the log reads ExtR, so the extent must be set up before the press.
    l->SetExtention();
    return l;
  };
  auto* g1 = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  auto* g2 = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  TTestSectionLog* a = log(g1, 0);
  TTestSectionLog* b = log(g1, 100);
  TTestSectionLog* c = log(g2, 50);
  // The point (150, 150) lies in all three logs, so b is left out because a has already taken the
  // point and not because b would miss it.
  graphic->UI_LButtonDown(VLOT_SectionTool, QPoint(150, 150), false, false, false);
  EXPECT_EQ(a->Asked, 1);
  EXPECT_EQ(b->Asked, 0);
  EXPECT_EQ(c->Asked, 1);
  // One item comes from each group. They are ordered by their left edges, 0 for a and 50 for c.
  ASSERT_EQ(graphic->GetSectionTool().SectionToolItems.Count(), 2);
  EXPECT_EQ(graphic->GetSectionTool().SectionToolItems.At(0)->GraphicElement, a);
  EXPECT_EQ(graphic->GetSectionTool().SectionToolItems.At(1)->GraphicElement, c);
  EXPECT_FALSE(graphic->G4_MouseLButtonOK);
}

// The items refer to elements of the graphic, so deleting a log has to remove its item too, or the
// tool would go on using a freed element. The other log's item must survive.
TEST_F(SectionTool, ADeletedLogTakesItsItem) {
  TVClass_GraphicElementar* kept = Column();
  TVClass_GraphicElementar* deleted = Column();
  Pick(kept, Layer(100, 10, 200, 50), false);
  Pick(deleted, Layer(400, 20, 500, 60), false);
  // The selection decides what the call below deletes. The other column is not selected and stays.
  deleted->Basic()->SetSelected(true);
  EXPECT_TRUE(graphic->DeleteGraphicElements(-1, false));
  ASSERT_EQ(graphic->GetSectionTool().SectionToolItems.Count(), 1);
  EXPECT_EQ(graphic->GetSectionTool().SectionToolItems.At(0)->GraphicElement, kept);
}

// The polygon runs along the tops from left to right, back along the bottoms and ends on its first
// point. Between columns 100..200 and 400..500, mode 1 joins the facing edges 200 and 400, mode 2
// the centres 150 and 450, mode 3 the outer edges 100 and 500, and mode 4 uses both edges of each
// column. A middle column 250..350 adds both its edges in mode 1 and its centre 300 in mode 2.
TEST_F(SectionTool, ConnectModes) {
  struct Case {
    qint32 Mode;
    // With one item there is nothing to connect: only the single point (200, 10) results, and the
    // outline is not closed.
    qint32 Items;
    QList<QPoint> Expected;
  };
  // Columns 100..200 (10..50), 250..350 (15..55) as the middle one, 400..500 (20..60).
  const Case cases[] = {
      {1, 1, {{200, 10}}},
      {1, 2, {{200, 10}, {400, 20}, {400, 60}, {200, 50}, {200, 10}}},
      {2, 2, {{150, 10}, {450, 20}, {450, 60}, {150, 50}, {150, 10}}},
      {3, 2, {{100, 10}, {500, 20}, {500, 60}, {100, 50}, {100, 10}}},
      {4, 2, {{100, 10}, {200, 10}, {400, 20}, {500, 20}, {500, 60}, {400, 60}, {200, 50}, {100, 50}, {100, 10}}},
      {1, 3, {{200, 10}, {250, 15}, {350, 15}, {400, 20}, {400, 60}, {350, 55}, {250, 55}, {200, 50}, {200, 10}}},
      {2, 3, {{150, 10}, {300, 15}, {450, 20}, {450, 60}, {300, 55}, {150, 50}, {150, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", items " << c.Items);
    GraphicEditorOptions().SectionToolConnectMode = c.Mode;
    // The items of the previous case would otherwise join this polygon.
    graphic->ResetSectionTool();
    Pick(Column(), Layer(100, 10, 200, 50), false);
    // The middle column is picked before the right one, but sorting by left edge would give the
    // same polygon in the other order.
    if (c.Items == 3) Pick(Column(), Layer(250, 15, 350, 55), false);
    if (c.Items >= 2) Pick(Column(), Layer(400, 20, 500, 60), false);
    EXPECT_EQ(Polygon(), c.Expected);
  }
}

// The first item supplies the sign table and the first main sign. A different single sign from the
// same table is mixed in as the second one, while a sign from another table is ignored. AutoFillOK
// needs both equal signs and the option, so the mixed case still reports false with AutoFill on.
TEST_F(SectionTool, FillSignOfTheConnection) {
  struct Case {
    const char* Name;
    qint32 SecondSign;
    const char* SecondTab;
    bool AutoFill;
    bool AutoFillOK;
    // Main2 is -1 where no second main sign is expected. The second sign is then not looked at.
    qint32 Main1, Main2;
  };
  const Case cases[] = {
      {"equal signs fill without asking when so set", 5, "VARDDEF", true, true, 5, -1},
      {"equal signs ask when not set", 5, "vardDEF", false, false, 5, -1},
      {"two single signs mix", 7, "VARDDEF", true, false, 5, 7},
      {"another table keeps the first sign", 7, "OTHER", true, false, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GraphicEditorOptions().SectionToolAutoFill = c.AutoFill;
    graphic->ResetSectionTool();
    auto outline = TVClass_SignOutLine::CreateRoot();
    // With nothing picked there is no connection to prepare, and the call says so by returning
    // false.
    EXPECT_FALSE(graphic->GetSectionTool().PrepareConnection(*outline));
    Pick(Column(), Layer(100, 10, 200, 50), false, 5);
    Pick(Column(), Layer(400, 20, 500, 60), false, c.SecondSign, QString::fromLatin1(c.SecondTab));
    ASSERT_TRUE(graphic->GetSectionTool().PrepareConnection(*outline));
    EXPECT_EQ(graphic->GetSectionTool().AutoFillOK, c.AutoFillOK);
    const TVClass_MergedSign* defs = outline->GetSign()->GetSignDefs();
    // The table stays that of the first pick even when the second pick names OTHER.
    EXPECT_EQ(defs->SignTab(), QStringLiteral("VARDDEF"));
    EXPECT_EQ(defs->GetSignType(), FTVL_Vector);
    EXPECT_EQ(defs->MainSign(1)->Index(), c.Main1);
    if (c.Main2 >= 0) {
      EXPECT_EQ(defs->MainSign(2)->Index(), c.Main2);
      // Both picks bring one main sign of quantity 10, and in the mixture each ends up with
      // intensity 3.
      EXPECT_EQ(defs->MainSign(1)->Intensity(), 3);
      EXPECT_EQ(defs->MainSign(2)->Intensity(), 3);
    }
  }
  graphic->ResetSectionTool();
  Pick(Column(), Layer(100, 10, 200, 50), false);
  Pick(Column(), Layer(400, 20, 500, 60), false);
  GraphicEditorOptions().SectionToolAutoConnect = true;
  // The same two items give true or false depending on the option alone, which is read at the time
  // of the call.
  EXPECT_TRUE(graphic->GetSectionTool().CheckAutoConnect2());
  GraphicEditorOptions().SectionToolAutoConnect = false;
  EXPECT_FALSE(graphic->GetSectionTool().CheckAutoConnect2());
}

TEST_F(SectionTool, ConnectionBecomesAFixedPolyline) {
  auto outline = TVClass_SignOutLine::CreateRoot();
  // The table name marks this outline, so that it can be recognised in the new polyline below.
  outline->GetSign()->GetSignDefs()->SetSignTab(QStringLiteral("VARDDEF"));
  Pick(Column(), Layer(100, 10, 200, 50), false);
  // Counted after the first Column() call, so that column is already included.
  const qint32 elements = graphic->GetGraphicObjects()->Count();
  // One interval makes no polygon, so nothing is added to the graphic.
  graphic->UI_AddSectionToolPoly(*outline);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), elements);

  Pick(Column(), Layer(400, 20, 500, 60), false);
  graphic->UI_AddSectionToolPoly(*outline);
  // One of the two new elements is the second column itself and the other is the polyline. With 1
  // element before, the column gets index 1 and the polyline index 2, which is elements + 1.
  ASSERT_EQ(graphic->GetGraphicObjects()->Count(), elements + 2);
  auto* poly = dynamic_cast<TVClass_DrawPolyLine*>(graphic->GetGraphicObjects()->Element(elements + 1));
  ASSERT_TRUE(poly);
  const QList<QPoint> points = poly->PolyPoints()->Points();
  // Two items in the facing-edge, centre or outer-edge mode give four corners plus the repeated
  // first point.
  ASSERT_EQ(points.size(), 5);
  EXPECT_EQ(points.first(), points.last());
  EXPECT_TRUE(poly->IsFixed());
  EXPECT_EQ(poly->SignOutLine()->GetSign()->GetSignDefs()->SignTab(), QStringLiteral("VARDDEF"));
  EXPECT_EQ(graphic->G4_SelectedElement, poly);
  EXPECT_TRUE(graphic->IsBadGraph);
  // Adding the polyline records a back step, and its name ends with the action.
  EXPECT_TRUE(graphic->GetBackSteps()->TheSteps.back()->StepName.endsWith(QStringLiteral(" draw")));
  // The items stay until the tool is reset.
  EXPECT_EQ(graphic->GetSectionTool().SectionToolItems.Count(), 2);
  // The flag is raised first so that the check below shows the reset clearing it along with the
  // items.
  graphic->SetSectionToolStarted(true);
  graphic->ResetSectionTool();
  EXPECT_EQ(graphic->GetSectionTool().SectionToolItems.Count(), 0);
  EXPECT_FALSE(graphic->SectionToolStarted());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
