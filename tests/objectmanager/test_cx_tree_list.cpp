// The tree-list control: columns, check lists, descriptor lists, trees built from
// node trees with their texts split, filtering and the expansion memory.

#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "framework/persistent/node_tree.h"
#include "objectmanager/controls/vardok_cx_tree_list.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

// Drives a real TVardokCxTreeList and reads back its columns, item texts, check states, selection
// and hidden flags. TTestListed supplies the objects behind the nodes: its ListText becomes the
// caption in a list box, and the filter tests match nodes by its class id. The fixture registers
// that class once for the suite and gives each test a fresh list L. Trees are either put together
// by hand with Child or built from a TVClass_VardokTree, whose node texts are split over the
// columns by the build options.
class TTestListed : public TV_Vardok {
  VARDOK_CLASS(TTestListed, TV_Vardok)

 public:
  QString ListText;
  QString GetCollectionItemListBoxText() const override { return ListText; }
};
// The SetVisibleNodes calls below repeat the id 2954 as a literal, so a change here has to be made
// there too.
VARDOK_IMPLEMENT_CLASS(TTestListed, TV_Vardok, 2954)

namespace {

class CxTreeList : public MessageSuite {
 protected:
  // This static function hides the one in MessageSuite, and gtest calls only the one it finds
  // here; without the explicit call the base suite's set-up would be skipped.
  static void SetUpTestSuite() {
    MessageSuite::SetUpTestSuite();
    RegisterVardokClass(TTestListed::StaticClass(), TTestListed::StaticClass()->ClassID);
  }
  TVardokCxTreeList L;
};

// The item's constructor appends it to AParent, which then owns it; the returned pointer must not
// be deleted by the test.
QTreeWidgetItem* Child(QTreeWidgetItem* AParent, const QString& AText) {
  auto* n = new QTreeWidgetItem(AParent);
  n->setText(0, AText);
  return n;
}

TEST_F(CxTreeList, ColumnsAndTheirNames) {
  EXPECT_EQ(L.AddColumn("Name"), 0);
  // A column can also be named by number: 8221 comes out as "Operations", which the lookup below
  // finds at index 1.
  EXPECT_EQ(L.AddColumn(quint16(8221), 40), 1);
  EXPECT_EQ(L.AddImageColumn("Kind", 20, {90, 193}), 2);
  EXPECT_EQ(L.ColumnImages(2), (QList<qint32>{90, 193}));
  EXPECT_EQ(L.IndexOfColumnName("Operations"), 1);
  EXPECT_EQ(L.IndexOfColumnName("name"), -1);  // case counts
  // Only columns 0 to 2 exist, so renaming column 5 has to pass without effect.
  L.ChangeColumnName(5, "ignored");
  L.ChangeColumnName(0, "Label");
  EXPECT_EQ(L.IndexOfColumnName("Label"), 0);
  EXPECT_EQ(L.columnWidth(1), 40);
}

TEST_F(CxTreeList, CheckedLeavesAndSelection) {
  L.PrepareAsCheckListBox(8221, Qt::AscendingOrder);
  QTreeWidgetItem* parent = L.AddListBoxText("parent");
  EXPECT_TRUE(parent->data(0, Qt::CheckStateRole).isValid());
  // The parent is checked while it is still a leaf. The unchecked child added next ends that, so
  // the count is 0 although a checked node exists.
  parent->setCheckState(0, Qt::Checked);
  QTreeWidgetItem* child = L.AddCheckItem(parent, 8221, 5, false);
  // Only checked nodes without children count.
  EXPECT_FALSE(L.HasCheckedLeaf());
  EXPECT_EQ(L.CheckedCount(), 0);
  child->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(L.HasCheckedLeaf());
  EXPECT_EQ(L.CheckedCount(), 1);
  EXPECT_EQ(TVardokCxTreeList::ImageIndex(child), 5);

  TVardokCxTreeList D;
  D.PrepareAsDescriptorList(8221, 3526);
  QTreeWidgetItem* a = D.AddItem();
  a->setText(0, "Sand");
  a->setText(1, "S");
  QTreeWidgetItem* b = D.AddItem();
  b->setText(1, "G");
  a->setSelected(true);
  EXPECT_EQ(D.SelectedDescriptor(), "S");
  // a stays selected as well. With two nodes selected there is no single answer, so the descriptor
  // is empty and Selected() is null.
  b->setSelected(true);
  EXPECT_EQ(D.SelectedDescriptor(), "");
  EXPECT_EQ(D.Selected(), nullptr);
  EXPECT_EQ(D.FindNode("sand", 0, stst_IgnoreCase), a);
  EXPECT_EQ(D.FindNode("sand", 0, stst_CaseSensitive), nullptr);
}

TEST_F(CxTreeList, ListBoxOfACollectionAndItsPlace) {
  QWidget form;
  form.resize(200, 100);
  // The form owns the control it takes in.
  auto* list = new TVardokCxTreeList;
  list->AlignMargins(&form, 1, 2, 3, 4);
  EXPECT_EQ(list->parentWidget(), &form);
  // The form had no layout before; AlignMargins gives it one and sets the four numbers as left,
  // top, right and bottom margins.
  EXPECT_EQ(form.layout()->contentsMargins(), QMargins(1, 2, 3, 4));
  list->PrepareAsListBox(8221, Qt::AscendingOrder);
  // This entry shows that AddListBoxItems replaces the content: two items remain afterwards, not
  // three.
  list->AddListBoxText("old");
  auto owner = TTestListed::CreateRoot();
  TTestListed* shown = owner->AddClassToCollection<TTestListed>();
  shown->ListText = "b";
  owner->AddClassToCollection<TTestListed>()->ListText = "a";
  list->AddListBoxItems(*owner);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "a");  // the list box sorts
  EXPECT_EQ(list->FindNode("b", 0, stst_CaseSensitive), list->topLevelItem(1));
  EXPECT_EQ(TVardokCxTreeList::NodeObjectClass(list->topLevelItem(1), TTestListed::StaticClass()), shown);
}

TEST_F(CxTreeList, TreeTextsSplitByTheBuildOptions) {
  // Joins the options' bits into one mask, so an empty list gives 0 and the text stays whole.
  const auto opt = [](std::initializer_list<TVardokTreeBuildOption> AList) {
    TVardokTreeBuildOptions o = 0;
    for (auto a : AList) o |= VardokTreeBuildOption(a);
    return o;
  };
  struct Case {
    const char* Name;
    QString Text;
    TVardokTreeBuildOptions Options;
    QStringList Expected;
  };
  // The name option splits off the last bracket, so "a [b] [c]" gives "a [b]" and "c". With the
  // first-delimiter option the name already ends before "[b]", but the descriptor is still "c". A
  // missing CAS number or tab yields an empty text, so the number of texts depends on the options
  // and not on the input.
  const Case cases[] = {
      {"plain", "Lead [Pb]", 0, {"Lead [Pb]"}},
      {"name and CAS", "Lead [Pb|7439-92-1]", opt({vtbo_NameDescriptor, vtbo_CASNumber}), {"Lead", "Pb", "7439-92-1"}},
      {"CAS without bar", "Lead [Pb]", opt({vtbo_NameDescriptor, vtbo_CASNumber}), {"Lead", "Pb", ""}},
      {"descriptor", "a [b] [c]", opt({vtbo_NameDescriptor}), {"a [b]", "c"}},
      {"first delimiter", "a [b] [c]", opt({vtbo_NameDescriptor, vtbo_DescFirstDelimiter}), {"a", "c"}},
      {"tab", "a\tb\tc", opt({vtbo_NameDescriptor, vtbo_DescTab}), {"a", "b\tc"}},
      {"tab missing", "a", opt({vtbo_NameDescriptor, vtbo_DescTab}), {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(VardokTreeNodeTexts(c.Text, c.Options), c.Expected);
  }
}

TEST_F(CxTreeList, BuildFromANodeTreeWithCheckGroups) {
  auto tree = TVClass_VardokTree::CreateRoot();
  TVClass_VardokTreeNode* metals = tree->Items()->AddChild(nullptr, "Metals");
  TVClass_VardokTreeNode* lead = tree->Items()->AddChild(metals, "Lead [Pb|7439-92-1]");
  // This state is what disables the Metals branch: lead is its only child. The Radon node keeps
  // its default state, so Gases stays enabled.
  lead->StateIndex = 3;
  TVClass_VardokTreeNode* gases = tree->Items()->AddChild(nullptr, "Gases");
  tree->Items()->AddChild(gases, "Radon [Rn|10043-92-2]");
  for (int i = 0; i < 3; ++i) L.AddColumn(QString::number(i));
  L.BuildFromVardokTree(tree.get(), VardokTreeBuildOption(vtbo_NameDescriptor) | VardokTreeBuildOption(vtbo_CASNumber) |
                                        VardokTreeBuildOption(vtbo_CheckGroup));
  ASSERT_EQ(L.topLevelItemCount(), 2);
  QTreeWidgetItem* m = L.topLevelItem(0);
  ASSERT_EQ(m->childCount(), 1);
  EXPECT_EQ((QStringList{m->child(0)->text(0), m->child(0)->text(1), m->child(0)->text(2)}),
            (QStringList{"Lead", "Pb", "7439-92-1"}));
  // With vtbo_CheckGroup the leaf gets a check box and its parent does not.
  EXPECT_TRUE(m->child(0)->data(0, Qt::CheckStateRole).isValid());
  EXPECT_FALSE(m->data(0, Qt::CheckStateRole).isValid());
  // A parent is enabled exactly when one of its children is.
  EXPECT_TRUE(m->isDisabled());
  EXPECT_FALSE(L.topLevelItem(1)->isDisabled());
}

TEST_F(CxTreeList, FilteringHidesObjectsThenTheirParents) {
  L.AddColumn("Name");
  auto a = TTestListed::CreateRoot();
  auto b = TTestListed::CreateRoot();
  QTreeWidgetItem* top = L.AddItem();
  top->setText(0, "top");
  QTreeWidgetItem* group = Child(top, "group");
  QTreeWidgetItem* objA = Child(group, "Sandstone");
  TVardokCxTreeList::SetNodeData(objA, a.get());
  QTreeWidgetItem* objB = Child(group, "Clay");
  TVardokCxTreeList::SetNodeData(objB, b.get());

  // "STONE" matches inside "Sandstone" whatever the case; {0} names the column searched. Nodes
  // without an object of the class, such as group and top, are left alone by a search that finds
  // nothing.
  L.SetVisibleNodes("STONE", 2954, {0});
  EXPECT_FALSE(objA->isHidden());
  EXPECT_TRUE(objB->isHidden());

  L.SetVisibleNodes("granite", 2954, {0});
  EXPECT_TRUE(objA->isHidden());
  EXPECT_TRUE(objB->isHidden());
  EXPECT_FALSE(group->isHidden());
  EXPECT_FALSE(top->isHidden());
  // Hiding parents is a separate step after filtering. It has to work upwards: top becomes useless
  // only once group is hidden.
  L.RemoveUselessParents();
  EXPECT_TRUE(group->isHidden());
  EXPECT_TRUE(top->isHidden());

  // An empty search text shows the objects again, and also the parents that RemoveUselessParents
  // had hidden.
  L.SetVisibleNodes("", 2954, {0});
  EXPECT_FALSE(objB->isHidden());
  EXPECT_FALSE(top->isHidden());
}

TEST_F(CxTreeList, ExpansionMemoryReopensLevelByLevel) {
  L.AddColumn("Name");
  QTreeWidgetItem* top = L.AddItem();
  top->setText(0, "top");
  QTreeWidgetItem* group = Child(top, "group");
  Child(group, "leaf");
  top->setExpanded(true);
  group->setExpanded(true);
  QStringList remembered;
  L.GetExpandedNodes(remembered);
  EXPECT_EQ(remembered, (QStringList{"top", "group"}));
  L.collapseAll();
  // The names are taken in the order given, with unknown ones skipped. Opening top last does not
  // go back to group, which is why GetExpandedNodes lists parents before their children.
  L.SetExpandedNodes({"missing", "group", "top"});  // group is not reachable yet
  EXPECT_TRUE(top->isExpanded());
  EXPECT_FALSE(group->isExpanded());
  L.SetExpandedNodes(remembered);
  EXPECT_TRUE(group->isExpanded());
}

}  // namespace

int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
