// The concrete view handlers over tree and list controls: where nodes and items
// go, what they carry, selection, moves and deletion.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "core/collections.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "objectmanager/view_handlers.h"

// A model object whose caption and details are plain fields.
class TTestShown : public TV_Vardok {
  VARDOK_CLASS(TTestShown, TV_Vardok)

 public:
  QString Caption;
  QString Details;
  // The handlers get their texts through these overrides, so a test changes a field and then asks
  // for a refresh to see the new text.
  QString GetUserClassName() const override { return Caption; }
  QString GetDetails() const override { return Details; }
};
VARDOK_IMPLEMENT_CLASS(TTestShown, TV_Vardok, 2951)

class TTestShownDerived : public TTestShown {
  // Adds nothing to its base, so that class filters can be tried both ways: asking for TTestShown
  // must accept this object, asking for this class must refuse a plain TTestShown.
  VARDOK_CLASS(TTestShownDerived, TTestShown)
};
VARDOK_IMPLEMENT_CLASS(TTestShownDerived, TTestShown, 2952)

namespace {

// The handlers give out nodes and items as untyped handles; in these tests each one is a
// QTreeWidgetItem of the widget under test.
QTreeWidgetItem* Item(void* AHandle) { return static_cast<QTreeWidgetItem*>(AHandle); }

// First-column texts of the top level only, in row order, so one comparison checks both which rows
// exist and where they stand.
QStringList TopCaptions(const QTreeWidget& W) {
  QStringList out;
  for (int i = 0; i < W.topLevelItemCount(); ++i) out.append(W.topLevelItem(i)->text(0));
  return out;
}

QStringList ChildCaptions(const QTreeWidgetItem* AItem) {
  QStringList out;
  for (int i = 0; i < AItem->childCount(); ++i) out.append(AItem->child(i)->text(0));
  return out;
}

// Copies the indexes into a QList, which can be compared with a literal list in one expectation.
QList<qint32> Values(const TIntegerList& L) {
  QList<qint32> out;
  for (qint32 i = 0; i < L.Count(); ++i) out.append(L[i]);
  return out;
}

// googletest builds a new fixture for each test, so every test starts with an empty tree and its
// own handler.
class TreeViewHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    W.resize(300, 400);
    // With single selection, selecting one node drops the one before; ExpansionAndSelection relies
    // on this.
    W.setSelectionMode(QAbstractItemView::SingleSelection);
  }
  void* AddTop(const QString& AName) {
    // Arguments in order: object, parent, sibling, caption, details, image, state, and whether to
    // show an expand mark.
    return H.Add(nullptr, nullptr, nullptr, AName, QString(), 1, 2, false);
  }
  void* AddChild(void* AParent, const QString& AName) {
    return H.Add(nullptr, AParent, nullptr, AName, QString(), 1, 2, false);
  }

  QTreeWidget W;
  // Must stay below W, whose address it takes: members are initialised in this order and destroyed
  // in reverse.
  TVE_ComCtrlTreeViewHandler H{&W};
};

TEST_F(TreeViewHandler, AddPlacesNodesBeforeASiblingElseUnderAParentElseAtTopLevel) {
  EXPECT_EQ(H.UITreeView(), &W);
  auto shown = TTestShown::CreateRoot();
  void* a = H.Add(shown.get(), nullptr, nullptr, "A", "details", 7, 3, true);
  void* c = AddTop("C");
  void* a1 = AddChild(a, "A1");
  // With a sibling the parent is ignored.
  void* b = H.Add(nullptr, a, c, "B", QString(), 1, 2, false);
  AddChild(a, "A2");
  // No parent is given, yet A0 lands under A, because the new node takes the parent of its sibling
  // a1.
  H.Add(nullptr, nullptr, a1, "A0", QString(), 1, 2, false);

  EXPECT_EQ(TopCaptions(W), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ChildCaptions(Item(a)), (QStringList{"A0", "A1", "A2"}));
  EXPECT_EQ(Item(b)->parent(), nullptr);
  EXPECT_EQ(VardokItemData(Item(a)), shown.get());
  EXPECT_EQ(Item(a)->data(0, VardokImageIndexRole).toInt(), 7);
  // The last argument of Add forces the expand mark even for a node without children; c was added
  // with false and shows one only once it has children.
  EXPECT_EQ(Item(a)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  EXPECT_EQ(Item(c)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
  EXPECT_EQ(H.ChildCount(a), 3);
  EXPECT_EQ(H.ChildCount(c), 0);

  // The tree has no state images: Add leaves the state unset, SetStateIndex sets it anyway.
  EXPECT_EQ(H.GetStateIndex(a), -1);
  H.SetStateIndex(a, 4);
  EXPECT_EQ(H.GetStateIndex(a), 4);

  H.SetCaption(c, "C'");
  H.SetImageIndex(c, 9);
  // The same object now stands at two nodes, a and c.
  H.SetNodeData(c, shown.get());
  H.SetHasChildren(c, true);
  EXPECT_EQ(Item(c)->text(0), "C'");
  EXPECT_EQ(Item(c)->data(0, VardokImageIndexRole).toInt(), 9);
  EXPECT_EQ(VardokItemData(Item(c)), shown.get());
  EXPECT_EQ(Item(c)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

  H.DeleteChildren(a);
  EXPECT_EQ(H.ChildCount(a), 0);
  // The handle b is dead after this and must not be used again.
  H.Delete(b);
  EXPECT_EQ(TopCaptions(W), (QStringList{"A", "C'"}));
  H.Clear();
  EXPECT_EQ(W.topLevelItemCount(), 0);
}

TEST_F(TreeViewHandler, MoveToPlacesTheSourceByMode) {
  struct Case {
    // An int and not the enum, so that the table can also hold 7, which is none of the named
    // modes.
    int Mode;
    QStringList UnderB;
    QStringList UnderB2;
  };
  // S is always moved relative to B2, which starts as the last child of B and has the one child X.
  // The first three modes and the unknown one make S a sibling of B2, the two child modes put it
  // under B2.
  const Case cases[] = {
      {gnaAdd, {"B1", "B2", "S"}, {"X"}},
      {gnaAddFirst, {"S", "B1", "B2"}, {"X"}},
      {gnaInsert, {"B1", "S", "B2"}, {"X"}},
      {gnaAddChild, {"B1", "B2"}, {"X", "S"}},
      {gnaAddChildFirst, {"B1", "B2"}, {"S", "X"}},
      {7, {"B1", "S", "B2"}, {"X"}},  // an unknown mode inserts before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    // Each case builds the tree anew; the handles of the round before are invalid from here on.
    H.Clear();
    void* a = AddTop("A");
    void* b = AddTop("B");
    AddTop("C");
    AddChild(b, "B1");
    void* b2 = AddChild(b, "B2");
    AddChild(b2, "X");
    void* s = AddChild(a, "S");
    void* s1 = AddChild(s, "S1");
    // Expanded before the move on purpose: Qt forgets the expansion of an item taken out of its
    // tree, so the move has to restore it.
    H.Expand(s, false);
    H.MoveTo(s, b2, static_cast<TVardokNodeAttachMode>(c.Mode));
    EXPECT_EQ(TopCaptions(W), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(H.ChildCount(a), 0);
    EXPECT_EQ(ChildCaptions(Item(b)), c.UnderB);
    EXPECT_EQ(ChildCaptions(Item(b2)), c.UnderB2);
    // The moved node keeps its children and its expanded state.
    EXPECT_EQ(Item(s1)->parent(), Item(s));
    EXPECT_TRUE(H.IsExpanded(s));
  }
  // Top-level nodes move among the top-level nodes.
  H.Clear();
  void* a = AddTop("A");
  AddTop("B");
  void* c = AddTop("C");
  H.MoveTo(c, a, gnaInsert);
  EXPECT_EQ(TopCaptions(W), (QStringList{"C", "A", "B"}));
  // gnaAdd means the end of the level, not the place after the target: from C, A, B the result is
  // A, B, C and not A, C, B.
  H.MoveTo(c, a, gnaAdd);
  EXPECT_EQ(TopCaptions(W), (QStringList{"A", "B", "C"}));
  // A node cannot go below itself.
  void* a1 = AddChild(a, "A1");
  // Moves below an own child or onto itself are ignored, and the tree stays as it was.
  H.MoveTo(a, a1, gnaAddChild);
  H.MoveTo(a, a, gnaInsert);
  EXPECT_EQ(TopCaptions(W), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(Item(a1)->parent(), Item(a));
}

TEST_F(TreeViewHandler, ExpansionAndSelection) {
  void* a = AddTop("A");
  void* a1 = AddChild(a, "A1");
  // Gives A1 a child, so that A1 has something to expand.
  AddChild(a1, "A11");
  void* b = AddTop("B");
  // With true the whole branch opens, A1 included.
  H.Expand(a, true);
  EXPECT_TRUE(H.IsExpanded(a));
  EXPECT_TRUE(H.IsExpanded(a1));
  // With false only A closes; A1 keeps its own expanded state inside the closed branch.
  H.Collapse(a, false);
  EXPECT_FALSE(H.IsExpanded(a));
  EXPECT_TRUE(H.IsExpanded(a1));
  H.Collapse(a, true);
  EXPECT_FALSE(H.IsExpanded(a1));

  auto plain = TTestShown::CreateRoot();
  auto derived = TTestShownDerived::CreateRoot();
  H.SetNodeData(a, derived.get());
  H.SetNodeData(b, plain.get());
  // Without a selection the answer is nullptr, even though both nodes carry matching objects.
  EXPECT_EQ(H.SelectedObjectClass(TTestShown::StaticClass()), nullptr);  // nothing selected
  H.Select(a, true);
  EXPECT_TRUE(H.IsSelected(a));
  EXPECT_EQ(H.SelectedObjectClass(TTestShown::StaticClass()), derived.get());
  EXPECT_EQ(H.SelectedObjectClass(TTestShownDerived::StaticClass()), derived.get());
  H.Select(b, true);
  EXPECT_FALSE(H.IsSelected(a));
  // B is selected, but its object is a plain TTestShown and so does not match the derived class.
  EXPECT_EQ(H.SelectedObjectClass(TTestShownDerived::StaticClass()), nullptr);
  EXPECT_EQ(H.SelectedObjectClass(TTestShown::StaticClass()), plain.get());
  H.Select(b, false);
  EXPECT_FALSE(H.IsSelected(b));
  EXPECT_EQ(H.SelectedObjectClass(TTestShown::StaticClass()), nullptr);
}

TEST_F(TreeViewHandler, ShownObjectsRefreshTheirCaptionsAndNodes) {
  // The tree is shown so that its rows are laid out before the screen position is compared below.
  W.show();
  auto root = TTestShown::CreateRoot();
  root->Caption = "root";
  // The cast holds because the collection was asked for exactly this class. The child belongs to
  // root, so the test keeps a bare pointer and does not delete it.
  auto* child = static_cast<TTestShown*>(root->AddClassToCollection(TTestShown::StaticClass()));
  child->Caption = "child";
  root->TreeViewUI_AddRootClassTree(&H);
  ASSERT_EQ(W.topLevelItemCount(), 1);
  QTreeWidgetItem* rootItem = W.topLevelItem(0);
  ASSERT_EQ(rootItem->childCount(), 1);
  EXPECT_EQ(rootItem->child(0)->text(0), "child");
  EXPECT_EQ(VardokItemData(rootItem->child(0)), child);

  root->Caption = "root'";
  child->Caption = "child'";
  // The refresh writes into the existing items: rootItem, taken before it, is still valid
  // afterwards.
  H.RefreshNodeNames();
  EXPECT_EQ(rootItem->text(0), "root'");
  EXPECT_EQ(rootItem->child(0)->text(0), "child'");
  // The plain tree shows no detail texts.
  child->Details = "d";
  H.RefreshDetailTexts();
  EXPECT_EQ(rootItem->child(0)->columnCount(), 1);

  // The lower right corner of the node's rectangle, on the screen.
  const QRect r = W.visualItemRect(rootItem);
  // visualItemRect uses viewport coordinates, so the viewport and not W has to map the corner to
  // the screen.
  EXPECT_EQ(H.ScreenPosition(rootItem), W.viewport()->mapToGlobal(r.bottomRight()));
  // root is a local and dies before the fixture's handler and tree, so the links between objects
  // and nodes are cut while both sides still exist.
  root->TreeViewUI_ClearChildsConnection();
  root->TreeViewUI_ClearConnection();
}

// The handler is not part of this fixture, because the tests use two different handler classes on
// the same kind of widget. Objects owns the model objects; the items only get their plain
// pointers.
class ListViewHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    W.setColumnCount(3);
    // The tests on moves and deletion need several rows selected at once.
    W.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 4; ++i) {
      Objects.push_back(TTestShown::CreateRoot());
      // The caption equals the index, so a caption list such as "0", "2" tells directly which
      // objects are left.
      Objects.back()->Caption = QString::number(i);
    }
  }
  QTreeWidget W;
  std::vector<std::unique_ptr<TTestShown>> Objects;
};

TEST_F(ListViewHandler, ItemsAreAddedInsertedAndCarryTheirSubItems) {
  TVE_ComCtrlListViewHandler H(&W);
  EXPECT_EQ(H.UIListView(), &W);
  // Index -1 appends. Traced with the calls below: A, C; then B at 1 gives A, B, C; then "first"
  // at 0; and 99, being past the end, appends "last".
  void* a = H.Add(Objects[0].get(), -1, "A", "not shown", 5);
  H.Add(Objects[1].get(), -1, "C", QString(), 5);
  H.Add(Objects[2].get(), 1, "B", QString(), 5);
  H.Add(nullptr, 0, "first", QString(), 5);
  H.Add(nullptr, 99, "last", QString(), 5);
  EXPECT_EQ(TopCaptions(W), (QStringList{"first", "A", "B", "C", "last"}));
  EXPECT_EQ(H.ItemsCount(), 5);
  EXPECT_EQ(Item(a)->columnCount(), 1);  // details are not shown
  // An empty second text takes up no column: "s1" fills column 1, and the next call goes on with
  // columns 2 and 3.
  H.AddSubItems(a, "s1", QString());
  H.AddSubItems(a, "s2", "s3");
  EXPECT_EQ(Item(a)->text(0), "A");
  EXPECT_EQ(Item(a)->text(1), "s1");
  EXPECT_EQ(Item(a)->text(2), "s2");
  // The widget was given columns 0 to 2, but the item keeps the text for column 3 all the same.
  EXPECT_EQ(Item(a)->text(3), "s3");
  EXPECT_EQ(H.GetImageIndex(a), 5);
  H.SetImageIndex(a, 6);
  EXPECT_EQ(H.GetImageIndex(a), 6);
  EXPECT_TRUE(H.IsVisible(a));
  H.Clear();
  EXPECT_EQ(H.ItemsCount(), 0);
}

TEST_F(ListViewHandler, SelectionMovesAndDeletion) {
  TVE_ComCtrlListViewHandler H(&W);
  std::vector<void*> items;
  for (auto& o : Objects) items.push_back(H.Add(o.get(), -1, o->Caption, QString(), 0));
  // A property is not among the objects GetSelectedClasses returns, yet its item is a full row for
  // moving and selecting.
  auto plainProperty = std::make_unique<TV_PropertyString>();
  void* propertyItem = H.Add(plainProperty.get(), -1, "property", QString(), 0);

  TIntegerList moved;
  EXPECT_FALSE(H.GetMovedItems(0, moved));  // nothing selected
  H.Select(items[3], true);
  H.Select(items[1], true);
  H.Select(propertyItem, true);
  QList<TV_Vardok*> selected;
  H.GetSelectedClasses(selected);
  // Row order, not the order of selection: 3 was selected before 1. The selected property is left
  // out.
  EXPECT_EQ(selected, (QList<TV_Vardok*>{Objects[1].get(), Objects[3].get()}));

  EXPECT_TRUE(H.GetMovedItems(0, moved));
  // Here the property's row counts, as index 4.
  EXPECT_EQ(Values(moved), (QList<qint32>{1, 3, 4}));
  TIntegerList refused;
  EXPECT_FALSE(H.GetMovedItems(3, refused));  // the destination is a selected item

  H.UnSelectAll();
  EXPECT_TRUE(W.selectedItems().isEmpty());
  // The current item has to go too, not just the highlighted rows.
  EXPECT_EQ(W.currentItem(), nullptr);
  TIntegerList two;
  two.Add(3);
  two.Add(4);
  // Only the number of entries matters, not the values 3 and 4: two entries from index 1 select
  // rows 1 and 2.
  H.SelectMovedItems(1, two);
  EXPECT_FALSE(H.IsSelected(items[0]));
  EXPECT_TRUE(H.IsSelected(items[1]));
  EXPECT_TRUE(H.IsSelected(items[2]));
  EXPECT_FALSE(H.IsSelected(items[3]));
  // Would cover rows 4 and 5, but the list ends at row 4.
  H.SelectMovedItems(4, two);  // only the items that exist
  EXPECT_TRUE(H.IsSelected(propertyItem));

  // Each handle once, even when listed twice; the other items stay as they were.
  H.DeleteItems({items[1], items[3], items[1]});
  EXPECT_EQ(TopCaptions(W), (QStringList{"0", "2", "property"}));
  EXPECT_EQ(VardokItemData(W.topLevelItem(1)), Objects[2].get());
  // Painting must be on again after the deletion, or the list would stop showing changes.
  EXPECT_EQ(W.updatesEnabled(), true);
}

TEST_F(ListViewHandler, DescriptorLinesSplitAtTheirLastBrackets) {
  TVardokStringList lines;
  lines.Add("Sand [SAND]", Objects[0].get());
  lines.Add("A [B] [C]", Objects[1].get());
  // A tab ends the caption, and the text behind it does not become a descriptor, so column 1 stays
  // empty.
  lines.Add("Name\tcomment");
  lines.Add("plain");
  TVE_ComCtrlListViewHandler list(&W);
  // The second handler gets a widget of its own, so one loop can hold both results against the
  // same expectations.
  QTreeWidget grid;
  TVE_DevExListViewHandler treeList(&grid);
  list.AddDescItems(lines);
  treeList.AddDescItems(lines);
  for (QTreeWidget* w : {&W, &grid}) {
    ASSERT_EQ(w->topLevelItemCount(), 4);
    EXPECT_EQ(TopCaptions(*w), (QStringList{"Sand", "A [B]", "Name", "plain"}));
    EXPECT_EQ(w->topLevelItem(0)->text(1), "SAND");
    EXPECT_EQ(w->topLevelItem(1)->text(1), "C");
    EXPECT_EQ(w->topLevelItem(2)->text(1), "");
    EXPECT_EQ(VardokItemData(w->topLevelItem(1)), Objects[1].get());
    EXPECT_EQ(VardokItemData(w->topLevelItem(3)), nullptr);
  }
}

TEST_F(ListViewHandler, TreeListAppendsAlwaysAndReportsVisibleSelections) {
  TVE_DevExListViewHandler H(&W);
  EXPECT_EQ(H.UIListView(), &W);
  std::vector<void*> items;
  // Index 0 is asked for each time, but this handler ignores it and appends; otherwise the order
  // would be 3, 2, 1, 0.
  for (auto& o : Objects) items.push_back(H.Add(o.get(), 0, o->Caption, QString(), 2));
  EXPECT_EQ(TopCaptions(W), (QStringList{"0", "1", "2", "3"}));
  // Unlike in the other list handler, the texts start at column 0 and replace the caption: "0"
  // becomes "zero".
  H.AddSubItems(items[0], "zero", QString());
  H.AddSubItems(items[1], "one", "eins");
  EXPECT_EQ(Item(items[0])->text(0), "zero");
  EXPECT_EQ(Item(items[0])->text(1), "");
  EXPECT_EQ(Item(items[1])->text(1), "eins");
  EXPECT_EQ(H.GetImageIndex(items[2]), 2);

  Item(items[2])->setHidden(true);
  EXPECT_FALSE(H.IsVisible(items[2]));
  EXPECT_TRUE(H.IsVisible(items[1]));
  H.Select(items[3], true);
  // A hidden item can be selected, but GetSelectedClasses leaves it out.
  H.Select(items[2], true);
  H.Select(items[0], true);
  QList<TV_Vardok*> selected;
  H.GetSelectedClasses(selected);
  // The objects come in the order they were selected, 3 before 0, while the other handler sorts
  // them by row.
  EXPECT_EQ(selected, (QList<TV_Vardok*>{Objects[3].get(), Objects[0].get()}));

  TIntegerList moved;
  // Row 1 is not selected, so the destination is not the obstacle: this handler reports no moved
  // items and leaves the list empty.
  EXPECT_FALSE(H.GetMovedItems(1, moved));
  EXPECT_EQ(moved.Count(), 0);
  H.UnSelectAll();
  EXPECT_FALSE(H.IsSelected(items[0]));
  // Deletion takes hidden items as well.
  H.DeleteItems({items[0], items[2]});
  EXPECT_EQ(TopCaptions(W), (QStringList{"one", "3"}));
}

// The nine map pins: found under their stored and their mixed-case names, 32 by 32
// with an alpha channel, each with its own picture; an unknown name raises.
TEST(PngResource, MapPinImagesLoadAndUnknownNamesRaise) {
  QList<QImage> pins;
  for (int n = 1; n <= 9; ++n) {
    for (const QString& name : {QStringLiteral("GISPinYellow%1").arg(n), QStringLiteral("GISPINYELLOW%1").arg(n)}) {
      std::unique_ptr<QImage> image = LoadPngResourceBitmap(name);
      ASSERT_TRUE(image) << name.toStdString();
      EXPECT_EQ(image->size(), QSize(32, 32));
      EXPECT_TRUE(image->hasAlphaChannel());
      // The pin's point stands in the lower left corner; the upper left is clear.
      EXPECT_GT(qAlpha(image->pixel(1, 30)), 0);
      EXPECT_EQ(qAlpha(image->pixel(0, 0)), 0);
      // startsWith minds case, so each pin is kept once. If both spellings were kept, the
      // comparison below would find equal pictures and fail.
      if (name.startsWith(QStringLiteral("GISPINYELLOW"))) pins.append(*image);
    }
  }
  // Compares each pair once, 36 pairs for nine pins, by picture content.
  for (int i = 0; i < pins.size(); ++i)
    for (int j = i + 1; j < pins.size(); ++j) EXPECT_NE(pins[i], pins[j]) << i << " " << j;
  // An empty name, a number past the last pin, and a known name with a path in front: none of them
  // names a picture.
  for (const QString& bad : {QString(), QStringLiteral("GISPINYELLOW10"), QStringLiteral("../GISPINYELLOW1")})
    EXPECT_THROW(LoadPngResourceBitmap(bad), EVardokError) << bad.toStdString();
}

}  // namespace

// Widgets need a QApplication, which the shared test main (a QCoreApplication) is not.
int main(int argc, char** argv) {
  // Also when the tests are listed at build time, without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before any test runs, and it stays alive until main returns, so it outlives every
  // widget.
  QApplication app(argc, argv);
  // The registry is set up first, then filled with the program's own classes, and only then come
  // the two test classes, each under its own ClassID. Tests that create or look up objects by
  // class need all three steps done.
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  for (TV_VardokClass c : {TTestShown::StaticClass(), TTestShownDerived::StaticClass()})
    RegisterVardokClass(c, c->ClassID);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
