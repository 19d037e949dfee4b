// The creation tools of the editor: a tool that sizes its element by dragging makes
// nothing on a click, a column tool places its element at the top of the selected
// group with its preset width on a click too.

#include <gtest/gtest.h>

#include "core/ui_graphic_notify.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"


namespace {

class GraphicCreation : public MessageSuite {
 protected:

  void SetUp() override {
    MessageSuite::SetUp();
    graphic = TVClass_Graphic::CreateRoot();
    graphic->PrepareBackFunction();
    UIOnGraphicNotify() = [this](void*, qint32 W, qint32 L, bool) { notified.push_back({W, L}); };
  }
  void TearDown() override {
    UIOnGraphicNotify() = nullptr;
    MessageSuite::TearDown();
  }

  // A selected plain group at (x, y) of the size.
  TVClass_GraphicGroup* SelectedGroup(qint32 X, qint32 Y, qint32 W, qint32 H) {
    auto* g = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
    g->SetElementPosition(X, Y, W, H);
    g->Basic()->SetLayer(graphic->ActLayer());
    g->SetExtention();
    g->Basic()->SetSelected(true);
    return g;
  }

  std::unique_ptr<TVClass_Graphic> graphic;
  std::vector<std::pair<qint32, qint32>> notified;
};

TEST_F(GraphicCreation, ClickWithoutDrag) {
  // The tools find their element classes in the catalogue by name; comparing with the
  // depth scale's own class also keeps that class in this program.
  ASSERT_EQ(GetVardokClass(GetVardokClassGUID(QStringLiteral("TVClass_DrawDepthScale"))),
            TVClass_DrawDepthScale::StaticClass());
  struct Case {
    const char* Name;
    quint8 Tool;
    bool InGroup;
    qint32 Elements;
  };
  const Case cases[] = {
      {"a rectangle is removed again", VLOT_DrawRectangle, false, 0},
      {"a depth scale stays", VLOT_DrawDepthScale, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    graphic->GetGraphicObjects()->FreeAll();
    graphic->G4_ResetAllSelection();
    notified.clear();
    TVClass_GraphicGroup* group = c.InGroup ? SelectedGroup(100, 300, 1000, 800) : nullptr;
    const QPoint p(400, 700);
    QRect region;
    graphic->UI_LButtonDown(c.Tool, p, false, false, false);
    // The press places a column at y = 0.
    if (c.InGroup) {
      EXPECT_EQ(group->GroupObjects()->Element(0)->Basic()->YPos(), 0);
    }
    graphic->UI_LButtonUp(c.Tool, p, false, false, false, &region);
    const TVClass_GraphicObjects* list = group ? group->GroupObjects() : graphic->GetGraphicObjects();
    ASSERT_EQ(list->Count(), c.Elements);
    EXPECT_NE(std::find(notified.begin(), notified.end(), std::pair<qint32, qint32>{2, 0}), notified.end());
    if (c.Elements == 0) continue;
    const TVClass_GraphicBasic* b = list->Element(0)->Basic();
    EXPECT_EQ(b->Ident(), VLOT_DrawDepthScale);
    // Kept with its preset width; the group then stretches its column over its own
    // height. Vertical moving and both scalings are removed.
    EXPECT_EQ(b->XPos(), 400);
    EXPECT_EQ(b->XWide(), 100);
    EXPECT_EQ(b->YPos(), 300);
    EXPECT_EQ(b->YWide(), 800);
    EXPECT_EQ(b->MinXWide(), 50);
    EXPECT_EQ(b->MinYWide(), 200);
    EXPECT_EQ(b->Style() & (GBS_MoveV | GBS_ScaleV | GBS_ScaleH), 0);
    EXPECT_EQ(graphic->GetBackSteps()->TheSteps.back()->StepName.right(5), QStringLiteral(" draw"));
  }
}

TEST_F(GraphicCreation, ColumnToolsNeedTheirGroup) {
  QRect region;
  // No group selected: nothing is made, and the press clears the selection.
  auto* other = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  other->SetElementPosition(5000, 5000, 10, 10);
  other->SetExtention();
  graphic->UI_LButtonDown(VLOT_DrawDepthScale, QPoint(400, 700), false, false, false);
  graphic->UI_LButtonUp(VLOT_DrawDepthScale, QPoint(400, 700), false, false, false, &region);
  EXPECT_EQ(other->GroupObjects()->Count(), 0);
  // Outside the selected group: nothing happens and the selection stays.
  TVClass_GraphicGroup* group = SelectedGroup(100, 300, 200, 200);
  graphic->UI_LButtonDown(VLOT_DrawDepthScale, QPoint(900, 900), false, false, false);
  graphic->UI_LButtonUp(VLOT_DrawDepthScale, QPoint(900, 900), false, false, false, &region);
  EXPECT_EQ(group->GroupObjects()->Count(), 0);
  EXPECT_TRUE(group->Basic()->Selected());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
