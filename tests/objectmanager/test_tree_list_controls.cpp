// The system's tree and list controls: check states that follow the tree, finding
// nodes and items, macro references, drag destinations and sorting.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidgetItem>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "objectmanager/controls/vardok_list_view.h"
#include "objectmanager/vardok_tree_view.h"
#include "objectmanager/widget_test_main.h"

// The tests here build real tree and list widgets, call them or send them events, and compare the
// resulting states, items and indexes. TTestControlShown adds nothing to its base class; it only
// supplies an object with a class of its own to attach to nodes and items. CheckTree gives every
// test or table case a fresh five-node tree, so no toggle carries over into the next case. main
// registers the class first and then lets RunWidgetTests create the application, which must exist
// before a test body constructs a widget.
class TTestControlShown : public TV_Vardok {
  VARDOK_CLASS(TTestControlShown, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TTestControlShown, TV_Vardok, 2953)

namespace {

using S = TVardokTreeView;

// root(1) - a(1) - a1(1)
//         |      - a2(2)
//         - b(4)
QTreeWidgetItem* Node(TVardokTreeView& T, QTreeWidgetItem* AParent, const QString& AText, qint32 AState) {
  QTreeWidgetItem* n = T.AddChild(AParent, AText);
  S::SetStateIndex(n, AState);
  return n;
}

// The order of the members matters: they are initialised from top to bottom, so T must exist
// before the nodes and each parent before its children. States used: 1 checked, 2 unchecked, 3
// checked and disabled, 4 unchecked and disabled.
struct CheckTree {
  TVardokTreeView T;
  QTreeWidgetItem* Root = Node(T, nullptr, "root", 1);
  QTreeWidgetItem* A = Node(T, Root, "a", 1);
  QTreeWidgetItem* A1 = Node(T, A, "a1", 1);
  QTreeWidgetItem* A2 = Node(T, A, "a2", 2);
  QTreeWidgetItem* B = Node(T, Root, "b [B1]", 4);
  QList<qint32> States() const {
    return {S::StateIndex(Root), S::StateIndex(A), S::StateIndex(A1), S::StateIndex(A2), S::StateIndex(B)};
  }
};

struct ToggleCase {
  const char* Name;
  TVardokTraverseTreeOptions Traverse;
  bool AllowUncheckDisabled;
  bool PresetB3;  // b checked and disabled before the toggle
  int Toggled;    // index into root, a, a1, a2, b
  // In the order of States(), which is also the order Toggled indexes.
  QList<qint32> Expected;
};

TEST(TreeViewChecks, ToggleFollowsTheTree) {
  // First case traced: a1 goes from 1 to 2, a then has only unchecked children and becomes 2, and
  // root, left with a at 2 and b at 4, becomes 2 as well.
  const ToggleCase cases[] = {
      // The only checked child unchecked: its parent and grandparent follow.
      {"only checked child unchecks ancestors", vtto_TraverseUp, false, false, 2, {2, 2, 2, 2, 4}},
      {"checking a leaf checks its ancestors", vtto_TraverseUp, false, false, 3, {1, 1, 1, 1, 4}},
      {"down only leaves ancestors", vtto_TraverseDown, false, false, 2, {1, 1, 2, 2, 4}},
      {"unchecking a parent unchecks its children", vtto_TraverseDown, false, false, 1, {1, 2, 2, 2, 4}},
      {"disabled stays when going down", vtto_TraverseDown, false, false, 0, {2, 2, 2, 2, 4}},
      {"disabled checked stays without the allowance", vtto_TraverseDown, false, true, 4, {1, 1, 1, 2, 3}},
      {"disabled checked unchecks with the allowance", vtto_TraverseDown, true, true, 4, {1, 1, 1, 2, 4}},
      {"unchecked disabled never toggles", vtto_TraverseDown, true, false, 4, {1, 1, 1, 2, 4}},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    CheckTree t;
    t.T.SetAutoTraverse(c.Traverse);
    t.T.SetAllowUncheckDisabled(c.AllowUncheckDisabled);
    if (c.PresetB3) S::SetStateIndex(t.B, 3);
    int fired = 0;
    t.T.OnToggleNodeState = [&](TVardokTreeView*, QTreeWidgetItem*) { ++fired; };
    QTreeWidgetItem* nodes[] = {t.Root, t.A, t.A1, t.A2, t.B};
    // Taken after the preset, so that b at 3 counts as the starting state; otherwise the case
    // where it stays 3 would look like a change.
    const QList<qint32> before = t.States();
    t.T.ToggleNodeState(nodes[c.Toggled]);
    EXPECT_EQ(t.States(), c.Expected);
    // The event fires once per toggle however many nodes change, and not at all when the states
    // stay as they were.
    EXPECT_EQ(fired, before == c.Expected ? 0 : 1);
  }
}

TEST(TreeViewChecks, UncheckingWithACheckedSiblingKeepsTheParent) {
  CheckTree t;
  // With a2 checked too, a still has a checked child after a1 is unchecked, so the upward pass
  // leaves a and root at 1.
  S::SetStateIndex(t.A2, 1);
  t.T.SetAutoTraverse(vtto_TraverseUp);
  t.T.ToggleNodeState(t.A1);
  EXPECT_EQ(t.States(), (QList<qint32>{1, 1, 2, 1, 4}));
}

TEST(TreeViewChecks, SpaceBarTogglesTheSelectedNodeAndCountsCountLeaves) {
  CheckTree t;
  EXPECT_EQ(t.T.CheckedCount(), 1);  // a1; root and a are checked parents
  t.T.setCurrentItem(t.A2);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  // sendEvent delivers the key before it returns, so the new state can be read at once.
  QCoreApplication::sendEvent(&t.T, &space);
  EXPECT_EQ(S::StateIndex(t.A2), 1);
  EXPECT_EQ(t.T.CheckedCount(), 2);
  EXPECT_EQ(t.T.GetStateSelectedCount(t.A), 2);
  EXPECT_EQ(t.T.GetStateSelectedCount(t.B), 0);
}

TEST(TreeView, FindsNodesByCaptionDescriptorAndObject) {
  CheckTree t;
  auto owned = TTestControlShown::CreateRoot();
  TTestControlShown& shown = *owned;
  S::SetNodeData(t.A2, &shown);
  EXPECT_EQ(t.T.GetFullItemName(t.A2, u'/'), "root/a/a2");
  EXPECT_EQ(t.T.FindNodeByCaption("A1", true, true), t.A1);
  // With the last argument false, case counts and "A1" no longer finds "a1".
  EXPECT_EQ(t.T.FindNodeByCaption("A1", true, false), nullptr);
  // With the second argument false a part of the caption is enough: "b" finds "b [B1]".
  EXPECT_EQ(t.T.FindNodeByCaption("b", false, false), t.B);
  EXPECT_EQ(t.T.FindChildNodeByCaption(t.A, "a", false), t.A1);
  // The start node matches "a" itself but is passed over.
  EXPECT_EQ(t.T.FindSiblingNodeByCaption(t.A1, "a", false, true), t.A2);
  // The descriptor is the text in brackets, and its case counts.
  EXPECT_EQ(t.T.SearchNode(vso_Descriptor, nullptr, nullptr, nullptr, "B1"), t.B);
  EXPECT_EQ(t.T.SearchNode(vso_Descriptor, nullptr, nullptr, nullptr, "b1"), nullptr);
  // Only direct children are searched: a and b carry no object, and a2 is a grandchild of root.
  EXPECT_EQ(t.T.SearchNode(TVardokSearchOptions(vso_SearchChildsOnly) | vso_ClassType, t.Root,
                           TTestControlShown::StaticClass(), nullptr, QString()),
            nullptr);
  EXPECT_EQ(t.T.SearchNode(vso_ClassType, nullptr, TTestControlShown::StaticClass(), nullptr, QString()), t.A2);
  // The node itself does not count as its own parent, although a2 carries the class.
  EXPECT_EQ(TVardokTreeView::GetParentClassNode(t.A2, TTestControlShown::StaticClass()), nullptr);
  EXPECT_EQ(t.T.SearchNodeByData(&shown), t.A2);
  // The test never selects a node itself, so the selection comes from the calls above; keep this
  // check after them.
  EXPECT_EQ(t.T.SelectedObjectClass(TTestControlShown::StaticClass()), &shown);
}

TEST(TreeView, MacroReferenceOfASelectedLeafGoesToTheCaret) {
  CheckTree t;
  QLineEdit edit("ab");
  edit.setCursorPosition(1);
  t.T.setCurrentItem(t.A);  // has children: nothing
  t.T.AddSelectedMacroParameter(&edit);
  EXPECT_EQ(edit.text(), "ab");
  t.T.setCurrentItem(t.B);
  t.T.AddSelectedMacroParameter(&edit);
  // "$B1$" has four characters and goes in at position 1, which moves the caret to 5.
  EXPECT_EQ(edit.text(), "a$B1$b");
  EXPECT_EQ(edit.cursorPosition(), 5);
}

TEST(ListView, SortsByCaptionOrNumericColumn) {
  struct Case {
    const char* Name;
    qint32 Column;
    QStringList Expected;
  };
  const Case cases[] = {
      {"numeric column puts 10 after 9", 1, {"ten", "nine", "x", "two"}},
      {"caption", 0, {"nine", "ten", "two", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TVardokListView L;
    L.setColumnCount(2);
    L.AddDescItem("two", "10", nullptr);
    L.AddDescItem("ten", "abc", nullptr);  // no integer: 0
    L.AddDescItem("nine", "9", nullptr);
    L.AddDescItem("x", "9", nullptr);
    // Column 1 compares integers: ten counts as 0, nine and x as 9, two as 10. Compared as text,
    // "10" would come before "9".
    L.ExecuteCompareID(c.Column);
    QStringList got;
    for (int i = 0; i < L.topLevelItemCount(); ++i) got.append(L.topLevelItem(i)->text(0));
    EXPECT_EQ(got, c.Expected);
  }
  // Column 1 reads the first entry of the lists; comparing the captions would give a negative
  // result.
  EXPECT_GT(VardokCompareNameID("a", {"10"}, "b", {"9"}, 1), 0);
}

TEST(ListView, SelectionIndexesAndDropDestination) {
  TVardokListView L;
  L.resize(200, 300);
  for (const char* s : {"a", "b", "c", "d", "e"}) L.AddSimpleItem(s);
  EXPECT_EQ(L.GetFirstSelectedIndex(), -1);
  EXPECT_EQ(L.GetItemsDownIndex(), -1);
  L.topLevelItem(1)->setSelected(true);
  L.topLevelItem(2)->setSelected(true);
  EXPECT_EQ(L.GetFirstSelectedIndex(), 1);
  EXPECT_EQ(L.GetLastSelectedIndex(), 2);
  // Counted from behind the selection: row 0 is unselected too, but the answer is the row after
  // the last selected one.
  EXPECT_EQ(L.GetFirstUnSelectedIndex(), 3);
  EXPECT_EQ(L.SelectedName(), "b");
  L.topLevelItem(4)->setSelected(true);
  // Row 4 is the last row, so nothing follows the selection, even though row 3 is unselected.
  EXPECT_EQ(L.GetFirstUnSelectedIndex(), -1);
  L.UnSelectAll();
  EXPECT_EQ(L.GetFirstSelected(), nullptr);

  const QRect first = L.visualItemRect(L.topLevelItem(0));
  const QRect last = L.visualItemRect(L.topLevelItem(4));
  EXPECT_EQ(L.GetDragDropDestinationIndex(first.center().x(), first.center().y()), 0);
  // The middle of the last row gives 5, one past the last index, so a drop there goes to the end.
  EXPECT_EQ(L.GetDragDropDestinationIndex(last.center().x(), last.center().y()), 5);
  EXPECT_EQ(L.GetDragDropDestinationIndex(last.center().x(), last.bottom() + 50), -1);
}

TEST(ListView, DescriptorsDataAndChecks) {
  TVardokListView L;
  L.setColumnCount(2);
  auto owned = TTestControlShown::CreateRoot();
  TTestControlShown& shown = *owned;
  TVardokStringList lines;
  lines.Add("Sand  [S]", &shown);
  // Only the last pair of brackets is the descriptor; "[x]" stays in the caption.
  lines.Add("Clay [x] [T]", nullptr);
  L.AddDescItems(lines);
  ASSERT_EQ(L.topLevelItemCount(), 2);
  EXPECT_EQ(L.topLevelItem(0)->text(0), "Sand");
  EXPECT_EQ(L.GetItemDescByCaption("clay [x]", true), "T");
  EXPECT_EQ(L.FindItemByDesc("T"), L.topLevelItem(1));
  // An unknown descriptor ends with the first item selected.
  L.TrySelectItemByDesc("none");
  EXPECT_EQ(L.SelectedDesc(), "S");
  EXPECT_EQ(L.SelectedObjectClass(TTestControlShown::StaticClass()), &shown);
  QString desc;
  L.UnSelectAll();
  EXPECT_FALSE(L.SelectedDesc(desc));
  // The search also selects the item it finds, as nothing was selected before it.
  EXPECT_EQ(L.FindItemByData(&shown, true, true), L.topLevelItem(0));
  EXPECT_TRUE(L.topLevelItem(0)->isSelected());

  EXPECT_EQ(L.CheckedCount(), 0);
  L.CheckAllItems();
  EXPECT_EQ(L.CheckedCount(), 0);  // no check boxes
  L.SetCheckBoxes(true);
  // The earlier call without check boxes left nothing behind, so the items must be checked again.
  L.CheckAllItems();
  EXPECT_EQ(L.CheckedCount(), 2);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterVardokClass(TTestControlShown::StaticClass(), TTestControlShown::StaticClass()->ClassID);
  return RunWidgetTests(argc, argv);
}
