// The tree of quick settings of a graphic: its categories in display order, the check
// states of its element nodes and the switching of offered element classes.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "core/messages.h"
#include "graphics/document/graphic.h"
#include "graphics/document/quick_view_config_tree.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/text_params.h"
#include "framework/persistent/class_registry.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

// Googletest builds a new fixture for each test, so the graphic starts with a fresh configuration
// and no test sees classes another one switched on. The tests toggle nodes in a tree and read the
// result back from the graphic.
class QVConfigTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // Reads the list from the graphic's own quick-view configuration, its object 10. A toggle in the
  // tree therefore counts here only once it has reached the graphic.
  TVClass_GraphicQVClasses* Offered() const {
    return Graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses();
  }
  // The tree as the graphic's quick-settings editor makes it.
  std::unique_ptr<TVClass_QVConfigTree> TreeOf(TV_Vardok* AParent) {
    // CreateRuntime returns an owner of the base type. release() hands the pointer to the new
    // owner, so it still has exactly one, and the unchecked cast holds because the tree's own
    // class is requested.
    return std::unique_ptr<TVClass_QVConfigTree>(static_cast<TVClass_QVConfigTree*>(
        TV_Vardok::CreateRuntime(TVClass_QVConfigTree::StaticClass(), AParent).release()));
  }
  // The element node used here is child 1 of category 2. The path is followed without null checks,
  // so both idents must exist in a new tree.
  TV_Vardok* TextSelNode(TVClass_QVConfigTree& ATree) const {
    return ATree.GetObjectAs<TV_Vardok>(2)->GetObjectAs<TV_Vardok>(1);
  }

  // Trees made in a test body are locals and go before this member does, so the parent outlives
  // them.
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
};

TEST_F(QVConfigTree, CategoriesShowInTheirOrder) {
  auto tree = TreeOf(Graphic.get());
  // Pairs compare by SortID first, so sorting yields the display order, which need not be the
  // order of the idents.
  QList<std::pair<qint32, QString>> shown;
  for (qint32 ident = 1; ident <= 11; ++ident) {
    TV_Vardok* c = tree->GetObjectAs<TV_Vardok>(ident);
    ASSERT_NE(c, nullptr) << ident;
    EXPECT_EQ(c->StateIndex, -1) << "categories have no check box";
    shown.append({c->SortID, c->GetUserClassName()});
  }
  std::sort(shown.begin(), shown.end());
  QStringList names;
  for (const auto& [sort, name] : shown) names << name;
  QStringList expected;
  // The message numbers stand in display order. Comparing through GetMsgText keeps the test
  // independent of the language of the texts.
  for (quint16 msg : {3032, 3862, 3463, 1066, 2699, 6209, 7548, 5610, 7550, 2397, 4958}) expected << GetMsgText(msg);
  EXPECT_EQ(names, expected);

  // Without the customer edition the time-series wizard is declared but not shown.
  TV_Vardok* timeLines = tree->GetObjectAs<TV_Vardok>(5);
  // SortID 0 marks a hidden node. Of the idents 1 to 8 only 5 has it, which leaves 7.
  qint32 visible = 0;
  for (qint32 ident = 1; ident <= 8; ++ident)
    if (TV_Vardok* e = timeLines->GetObjectAs<TV_Vardok>(ident); e && e->SortID != 0) ++visible;
  EXPECT_EQ(visible, 7);
  EXPECT_EQ(timeLines->GetObjectAs<TV_Vardok>(5)->SortID, 0);
  EXPECT_EQ(TextSelNode(*tree)->StateIndex, 0) << "element nodes have a check box";
}

TEST_F(QVConfigTree, CheckStatesFollowOfferAndHandler) {
  auto tree = TreeOf(Graphic.get());
  TV_Vardok* node = TextSelNode(*tree);
  TVClass_DrawText* text = Graphic->OBJECTS_AddText(Graphic->GetGraphicObjects(), 100, 100, 1, S("A"), 8, nullptr);
  struct Case {
    bool offered, handled;
    qint32 state;
  } cases[] = {{true, true, 1}, {false, true, 2}, {true, false, 3}, {false, false, 4}};
  for (const Case& c : cases) {
    // State 1 offers the class and 4 withdraws it. The cases share one tree, so each toggle sets
    // the offer anew before SetCheckState combines it with the text's handler flag.
    tree->TreeViewUI_ToggleNodeState(node, c.offered ? 1 : 4);
    text->TextParams()->SetAllowQuickConfig(c.handled);
    tree->SetCheckState();
    EXPECT_EQ(node->StateIndex, c.state) << c.offered << c.handled;
  }
}

TEST_F(QVConfigTree, SwitchingOffersAClassOnce) {
  auto tree = TreeOf(Graphic.get());
  TV_Vardok* node = TextSelNode(*tree);
  tree->TreeViewUI_ToggleNodeState(node, 1);
  tree->TreeViewUI_ToggleNodeState(node, 1);
  ASSERT_EQ(Offered()->Count(), 1);
  EXPECT_EQ(TVClass_GraphicQVClasses::QVClassID(*Offered()->QVClass(0)), GetVardokClassGUID(node->ClassName()));
  tree->TreeViewUI_ToggleNodeState(node, 3);
  EXPECT_EQ(Offered()->Count(), 1) << "state 3 changes nothing";
  tree->TreeViewUI_ToggleNodeState(node, 2);
  EXPECT_EQ(Offered()->Count(), 0);
  tree->TreeViewUI_ToggleNodeState(node, 4);
  EXPECT_EQ(Offered()->Count(), 0) << "nothing to remove";

  // A tree outside a graphic changes nothing.
  auto alone = TVClass_QVConfigTree::CreateRoot();
  // Without a graphic as parent there is no list to change or compare, so the node keeps its
  // initial state 0.
  TV_Vardok* lonely = TextSelNode(*alone);
  alone->TreeViewUI_ToggleNodeState(lonely, 1);
  alone->SetCheckState();
  EXPECT_EQ(lonely->StateIndex, 0);
  EXPECT_EQ(Offered()->Count(), 0);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// The map category offers the map rotation.
TEST_F(QVConfigTree, TheMapCategoryOffersTheMapRotation) {
  auto tree = TreeOf(Graphic.get());
  TV_Vardok* map = tree->GetObjectAs<TV_Vardok>(11)->GetObjectAs<TV_Vardok>(1);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetVardokClassRegGUID(), 1368);
  EXPECT_EQ(map->GetUserClassName(), GetMsgText(10215));
  EXPECT_EQ(map->SortID, 1);
}
