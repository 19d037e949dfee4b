/*
 * Fills and queries QTreeWidget controls on behalf of model code that sees a node or item only as
 * an untyped handle. Each handle is a QTreeWidgetItem pointer, and the model object, image index
 * and state index travel in data roles of its column 0. The free helpers at the top do the item
 * work; the tree handler and the two list handlers add the rules in which they differ. BeginUpdate
 * and EndUpdate must be paired, because a counter in each handler decides when the control
 * repaints again. Handles stay usable until their item is deleted, by the handler or by the
 * control.
 */
#include "objectmanager/view_handlers.h"

#include <QFile>
#include <QHash>
#include <QItemSelectionModel>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "core/collections.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_vardok.h"

// The pointer went in as void*, so it may only come out as the type it had at that moment.
// SetItemData takes a TV_Object* for this reason: a derived pointer is converted to the base
// before its type is lost.
TV_Object* VardokItemData(const QTreeWidgetItem* AItem) {
  if (!AItem) return nullptr;
  return static_cast<TV_Object*>(AItem->data(0, VardokItemDataRole).value<void*>());
}

namespace {

// An unchecked cast; nil stays nil, and callers test the result where nil would matter.
QTreeWidgetItem* ItemOf(void* AHandle) { return static_cast<QTreeWidgetItem*>(AHandle); }

void SetItemData(QTreeWidgetItem* AItem, TV_Object* AData) {
  AItem->setData(0, VardokItemDataRole, QVariant::fromValue<void*>(AData));
}

// Answers nil for a nil item, for an item without an object and for an object that is no
// TV_Vardok. The IsVardok test must come before the downcast, since the role can hold any
// TV_Object.
TV_Vardok* VardokOf(const QTreeWidgetItem* AItem) {
  TV_Object* o = VardokItemData(AItem);
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

void SetImage(QTreeWidgetItem* AItem, qint32 AIndex) {
  AItem->setData(0, VardokImageIndexRole, AIndex);
}

qint32 ImageOf(const QTreeWidgetItem* AItem) {
  const QVariant v = AItem->data(0, VardokImageIndexRole);
  // An unset role is told apart from a stored 0: toInt() of an invalid variant would give 0, which
  // is an image index of its own.
  return v.isValid() ? v.toInt() : -1;
}

// Repainting is suspended from the first BeginUpdate to the matching EndUpdate.
void BeginControlUpdate(QTreeWidget* AControl, qint32& ACount) {
  // Only the step from 0 to 1 switches repainting off, so calls can nest: after two begins the
  // count is 2, the first end leaves it at 1 with repainting still off, and the second switches it
  // on.
  if (ACount++ == 0 && AControl) AControl->setUpdatesEnabled(false);
}

void EndControlUpdate(QTreeWidget* AControl, qint32& ACount) {
  // A surplus end is ignored; a negative count would keep the next begin from suspending
  // repainting.
  if (ACount == 0) return;
  if (--ACount == 0 && AControl) AControl->setUpdatesEnabled(true);
}

void SetExpandedTree(QTreeWidgetItem* AItem, bool AExpanded, bool ARecurse) {
  AItem->setExpanded(AExpanded);
  if (!ARecurse) return;
  for (int i = 0; i < AItem->childCount(); ++i) SetExpandedTree(AItem->child(i), AExpanded, true);
}

// Records the item and all its descendants by pointer, so the map is good only while none of them
// is deleted.
void CollectExpanded(QTreeWidgetItem* AItem, QHash<QTreeWidgetItem*, bool>& AStates) {
  AStates.insert(AItem, AItem->isExpanded());
  for (int i = 0; i < AItem->childCount(); ++i) CollectExpanded(AItem->child(i), AStates);
}

// Removes the item from its parent or the top level without deleting it.
void TakeItem(QTreeWidget* AControl, QTreeWidgetItem* AItem) {
  // A top-level item has no parent item and must be taken from the control itself. Either way the
  // caller owns the item afterwards.
  if (QTreeWidgetItem* parent = AItem->parent())
    parent->removeChild(AItem);
  else if (AControl)
    AControl->takeTopLevelItem(AControl->indexOfTopLevelItem(AItem));
}

// Inserts the item among the siblings of ASibling (its parent or the top level).
void InsertAmongSiblings(QTreeWidget* AControl, QTreeWidgetItem* ASibling, int AIndex,
                         QTreeWidgetItem* AItem) {
  if (QTreeWidgetItem* parent = ASibling->parent())
    parent->insertChild(AIndex, AItem);
  else if (AControl)
    AControl->insertTopLevelItem(AIndex, AItem);
}

int SiblingIndex(QTreeWidget* AControl, QTreeWidgetItem* AItem) {
  // The index counts within the list the item is in at the time of the call; it goes stale as soon
  // as a sibling is added or taken.
  if (QTreeWidgetItem* parent = AItem->parent()) return parent->indexOfChild(AItem);
  return AControl ? AControl->indexOfTopLevelItem(AItem) : -1;
}

int SiblingCount(QTreeWidget* AControl, QTreeWidgetItem* AItem) {
  if (QTreeWidgetItem* parent = AItem->parent()) return parent->childCount();
  return AControl ? AControl->topLevelItemCount() : 0;
}

// Every node of the control in list order (depth first).
void ForEachNode(QTreeWidget* AControl, const std::function<void(QTreeWidgetItem*)>& AVisit) {
  if (!AControl) return;
  for (QTreeWidgetItemIterator it(AControl); *it; ++it) AVisit(*it);
}

// Clears the data of every listed item first, then deletes them; each handle once.
void DeleteListedItems(const QList<void*>& AItems) {
  // The list keeps the caller's order, while the set first filters duplicates and later holds just
  // the items that need a delete of their own.
  QList<QTreeWidgetItem*> items;
  QSet<QTreeWidgetItem*> seen;
  for (void* h : AItems) {
    QTreeWidgetItem* item = ItemOf(h);
    if (item && !seen.contains(item)) {
      seen.insert(item);
      items.append(item);
    }
  }
  // Deleting items can make the control emit selection and current-item signals; a slot that reads
  // a listed item then finds nil.
  for (QTreeWidgetItem* item : items) SetItemData(item, nullptr);
  // A listed item below another listed item goes with its ancestor.
  for (QTreeWidgetItem* item : items) {
    // Deleting an item deletes its children too, so a second delete below it would hit freed
    // memory. With A, its child B and B's child C listed, B and C leave the set and only A is
    // deleted. The walk goes on past B up to A, so it does not matter that B has already been
    // removed.
    bool belowListed = false;
    for (QTreeWidgetItem* p = item->parent(); p && !belowListed; p = p->parent())
      belowListed = seen.contains(p);
    if (belowListed) seen.remove(item);
  }
  // Items freed along with an ancestor are still in the list, but here they are only compared as
  // pointers and never dereferenced.
  for (QTreeWidgetItem* item : items)
    if (seen.contains(item)) delete item;
}

// The item has no parent or control yet; it belongs to the caller until it is inserted.
QTreeWidgetItem* NewItem(TV_Object* AData, const QString& AName, qint32 AImageIndex) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, AName);
  SetItemData(item, AData);
  SetImage(item, AImageIndex);
  return item;
}

}  // namespace

// ---- Tree -----------------------------------------------------------------------------------

TVE_ComCtrlTreeViewHandler::TVE_ComCtrlTreeViewHandler(QTreeWidget* ATreeView) {
  SetUITreeView(ATreeView);
}

QTreeWidget* TVE_ComCtrlTreeViewHandler::TreeView() const {
  // The cast is unchecked, so the base class must never be given a control that is not a
  // QTreeWidget.
  return static_cast<QTreeWidget*>(UITreeView());
}

void TVE_ComCtrlTreeViewHandler::BeginUpdate() { BeginControlUpdate(TreeView(), FUpdateCount); }

void TVE_ComCtrlTreeViewHandler::EndUpdate() { EndControlUpdate(TreeView(), FUpdateCount); }

void TVE_ComCtrlTreeViewHandler::Clear() {
  if (TreeView()) TreeView()->clear();
}

void* TVE_ComCtrlTreeViewHandler::Add(TV_Vardok* VardokClass, void* ParentNode, void* SiblingNode,
                                      const QString& Name, const QString& /*Details*/,
                                      qint32 ImageIndex, qint32 /*StateIndex*/,
                                      bool HasChildren) {
  QTreeWidget* tree = TreeView();
  QTreeWidgetItem* item = NewItem(VardokClass, Name, ImageIndex);
  SetHasChildren(item, HasChildren);
  // The new item takes the sibling's index and pushes it back: before a sibling at 2, the item
  // lands at 2 and the sibling moves to 3.
  if (QTreeWidgetItem* sibling = ItemOf(SiblingNode))
    InsertAmongSiblings(tree, sibling, SiblingIndex(tree, sibling), item);
  else if (QTreeWidgetItem* parent = ItemOf(ParentNode))
    parent->addChild(item);
  else if (tree)
    tree->addTopLevelItem(item);
  return item;
}

// The item's destructor takes it out of its parent or tree and deletes its children. A nil handle
// does nothing.
void TVE_ComCtrlTreeViewHandler::Delete(void* Node) { delete ItemOf(Node); }

void TVE_ComCtrlTreeViewHandler::DeleteChildren(void* Node) {
  // The children are detached first, so the node has an empty child list before the first of them
  // is destroyed.
  if (QTreeWidgetItem* item = ItemOf(Node)) qDeleteAll(item->takeChildren());
}

qint32 TVE_ComCtrlTreeViewHandler::ChildCount(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  return item ? item->childCount() : 0;
}

void TVE_ComCtrlTreeViewHandler::Expand(void* Node, bool Recurse) {
  QTreeWidgetItem* item = ItemOf(Node);
  if (!item) return;
  BeginUpdate();
  SetExpandedTree(item, true, Recurse);
  EndUpdate();
}

void TVE_ComCtrlTreeViewHandler::Collapse(void* Node, bool Recurse) {
  QTreeWidgetItem* item = ItemOf(Node);
  if (!item) return;
  BeginUpdate();
  SetExpandedTree(item, false, Recurse);
  EndUpdate();
}

void TVE_ComCtrlTreeViewHandler::Select(void* Node, bool Value) {
  QTreeWidgetItem* item = ItemOf(Node);
  if (!item) return;
  // The tree's selected node is its current node.
  if (Value && item->treeWidget()) item->treeWidget()->setCurrentItem(item);
  // With Value false only the selection mark goes; the node may remain the current one, a case
  // SelectedObjectClass allows for.
  item->setSelected(Value);
}

TV_Vardok* TVE_ComCtrlTreeViewHandler::SelectedObjectClass(const TV_VardokClassInfo* ObjectClass) {
  QTreeWidget* tree = TreeView();
  if (!tree || !ObjectClass) return nullptr;
  QTreeWidgetItem* selected = tree->currentItem();
  // The current item can be unselected, for instance after Select with false, so it counts only
  // while selected. Otherwise the first selected item is taken, or none.
  if (!selected || !selected->isSelected()) {
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    selected = items.isEmpty() ? nullptr : items.first();
  }
  TV_Vardok* data = VardokOf(selected);
  return data && data->InheritsFrom(ObjectClass) ? data : nullptr;
}

bool TVE_ComCtrlTreeViewHandler::IsSelected(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  return item && item->isSelected();
}

bool TVE_ComCtrlTreeViewHandler::IsExpanded(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  return item && item->isExpanded();
}

void TVE_ComCtrlTreeViewHandler::SetCaption(void* Node, const QString& Caption) {
  if (QTreeWidgetItem* item = ItemOf(Node)) item->setText(0, Caption);
}

void TVE_ComCtrlTreeViewHandler::SetNodeData(void* Node, TV_Vardok* Data) {
  if (QTreeWidgetItem* item = ItemOf(Node)) SetItemData(item, Data);
}

void TVE_ComCtrlTreeViewHandler::SetImageIndex(void* Node, qint32 Idx) {
  if (QTreeWidgetItem* item = ItemOf(Node)) SetImage(item, Idx);
}

void TVE_ComCtrlTreeViewHandler::SetStateIndex(void* Node, qint32 Idx) {
  if (QTreeWidgetItem* item = ItemOf(Node)) item->setData(0, VardokStateIndexRole, Idx);
}

qint32 TVE_ComCtrlTreeViewHandler::GetStateIndex(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  if (!item) return -1;
  const QVariant v = item->data(0, VardokStateIndexRole);
  // Answers -1 for a node that never got a state index, whereas TVardokTreeView::StateIndex
  // answers 0 for a node without a check box.
  return v.isValid() ? v.toInt() : -1;
}

void TVE_ComCtrlTreeViewHandler::SetHasChildren(void* Node, bool Value) {
  // With true the node shows an expand mark even while it has no children. With false the mark
  // still appears once children are added.
  if (QTreeWidgetItem* item = ItemOf(Node))
    item->setChildIndicatorPolicy(Value ? QTreeWidgetItem::ShowIndicator
                                        : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TVE_ComCtrlTreeViewHandler::AsTopItem(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  if (item && TreeView()) TreeView()->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TVE_ComCtrlTreeViewHandler::MoveTo(void* Source, void* Destination,
                                        TVardokNodeAttachMode Mode) {
  QTreeWidget* tree = TreeView();
  QTreeWidgetItem* source = ItemOf(Source);
  QTreeWidgetItem* dest = ItemOf(Destination);
  if (!source || !dest || source == dest) return;
  // Climbs from the destination to the root; meeting the source on the way means it would become
  // its own descendant.
  for (QTreeWidgetItem* p = dest->parent(); p; p = p->parent())
    if (p == source) return;
  // Taking an item out of the tree forgets which of its nodes were expanded.
  QHash<QTreeWidgetItem*, bool> expanded;
  CollectExpanded(source, expanded);
  // The source must be out before any index is worked out, as its removal shifts later siblings.
  // Moving A before C in A, B, C: without A, C is at 1, so A goes in at 1 and gives B, A, C. The
  // old index 2 would have put it after C.
  TakeItem(tree, source);
  switch (Mode) {
    // Goes to the end of the destination's siblings, not directly behind the destination.
    case gnaAdd: InsertAmongSiblings(tree, dest, SiblingCount(tree, dest), source); break;
    case gnaAddFirst: InsertAmongSiblings(tree, dest, 0, source); break;
    case gnaAddChild: dest->addChild(source); break;
    case gnaAddChildFirst: dest->insertChild(0, source); break;
    case gnaInsert:
    default: InsertAmongSiblings(tree, dest, SiblingIndex(tree, dest), source); break;
  }
  // Runs after the insertion because expansion is kept by the view, so an item outside a tree
  // cannot take it.
  for (auto it = expanded.cbegin(); it != expanded.cend(); ++it) it.key()->setExpanded(it.value());
}

QPoint TVE_ComCtrlTreeViewHandler::ScreenPosition(void* Node) {
  QTreeWidgetItem* item = ItemOf(Node);
  QTreeWidget* tree = TreeView();
  if (!item || !tree) return QPoint(0, 0);
  // The item rectangle is in viewport coordinates, so the viewport does the mapping; the tree
  // widget's own origin differs by its frame and header.
  return tree->viewport()->mapToGlobal(tree->visualItemRect(item).bottomRight());
}

void TVE_ComCtrlTreeViewHandler::RefreshNodeNames() {
  ForEachNode(TreeView(), [](QTreeWidgetItem* item) {
    // Nodes without an object, or with one that is no TV_Vardok, are passed over.
    if (TV_Vardok* v = VardokOf(item)) v->TreeViewUI_RefreshNodeName();
  });
}

void TVE_ComCtrlTreeViewHandler::RefreshDetailTexts() {
  ForEachNode(TreeView(), [](QTreeWidgetItem* item) {
    if (TV_Vardok* v = VardokOf(item)) v->TreeViewUI_RefreshDetailText();
  });
}

// ---- List and tree list alike ---------------------------------------------------------------

TVE_WidgetListViewHandler::TVE_WidgetListViewHandler(QTreeWidget* AControl) {
  SetUIListView(AControl);
}

QTreeWidget* TVE_WidgetListViewHandler::Control() const {
  return static_cast<QTreeWidget*>(UIListView());
}

qint32 TVE_WidgetListViewHandler::GetItemsCount() {
  // Counts top-level items only; nested nodes are not list items.
  return Control() ? Control()->topLevelItemCount() : 0;
}

void TVE_WidgetListViewHandler::BeginUpdate() { BeginControlUpdate(Control(), FUpdateCount); }

void TVE_WidgetListViewHandler::EndUpdate() { EndControlUpdate(Control(), FUpdateCount); }

void TVE_WidgetListViewHandler::SetImageIndex(void* Item, qint32 Idx) {
  if (QTreeWidgetItem* item = ItemOf(Item)) SetImage(item, Idx);
}

qint32 TVE_WidgetListViewHandler::GetImageIndex(void* Item) {
  QTreeWidgetItem* item = ItemOf(Item);
  return item ? ImageOf(item) : -1;
}

void TVE_WidgetListViewHandler::Clear() {
  if (Control()) Control()->clear();
}

bool TVE_WidgetListViewHandler::IsSelected(void* Item) {
  QTreeWidgetItem* item = ItemOf(Item);
  return item && item->isSelected();
}

void TVE_WidgetListViewHandler::Select(void* Item, bool Value) {
  if (QTreeWidgetItem* item = ItemOf(Item)) item->setSelected(Value);
}

void TVE_WidgetListViewHandler::DeleteItems(const QList<void*>& Items) {
  BeginUpdate();
  // Nil and repeated handles are allowed here, and repainting resumes only after the last
  // deletion.
  DeleteListedItems(Items);
  EndUpdate();
}

void TVE_WidgetListViewHandler::AddDescItem(const QString& AName, const QString& ADescriptor,
                                            TV_Vardok* AData) {
  // The image index is -1, the same value GetImageIndex gives for an item without one.
  QTreeWidgetItem* item = NewItem(AData, AName, -1);
  item->setText(1, ADescriptor);
  if (Control()) Control()->addTopLevelItem(item);
}

void TVE_WidgetListViewHandler::AddDescItems(const TVardokStringList& List) {
  BeginUpdate();
  for (qint32 i = 0; i < List.Count(); ++i) {
    const QString& line = List.Strings(i);
    // For a line "Valve [A] [B7]" the descriptor is "B7" and the name is taken from the text
    // before "[B7]", so the earlier pair stays in the name.
    AddDescItem(StrGetTextBeforeChar(line, u'[', false), StrGetLastEnclosed(line, u'[', u']'),
                List.Objects(i));
  }
  EndUpdate();
}

// ---- List ---------------------------------------------------------------------------------

TVE_ComCtrlListViewHandler::TVE_ComCtrlListViewHandler(QTreeWidget* AListView)
    : TVE_WidgetListViewHandler(AListView) {}

QTreeWidget* TVE_ComCtrlListViewHandler::ListView() const { return Control(); }

void* TVE_ComCtrlListViewHandler::Add(TV_Object* VardokClass, qint32 InsertIndex,
                                      const QString& Name, const QString& /*Details*/,
                                      qint32 ImageIndex) {
  QTreeWidgetItem* item = NewItem(VardokClass, Name, ImageIndex);
  if (QTreeWidget* list = ListView()) {
    const qint32 count = list->topLevelItemCount();
    // In a list of three items, -1 and 5 both append, 1 inserts before the second item, and -4 is
    // raised to 0 and inserts at the front.
    if (InsertIndex == -1 || InsertIndex >= count)
      list->addTopLevelItem(item);
    else
      list->insertTopLevelItem(qMax(0, InsertIndex), item);
  }
  return item;
}

void TVE_ComCtrlListViewHandler::AddSubItems(void* Item, const QString& S1, const QString& S2) {
  QTreeWidgetItem* item = ItemOf(Item);
  if (!item) return;
  // Sub-items are the columns after the caption, in the order they were added.
  const int column = qMax(1, item->columnCount());
  // An item holding only its caption has one column, so S1 goes to column 1 and S2 to column 2,
  // and the next call starts at 3. If S2 was empty, the next call starts at 2. The lower bound of
  // 1 protects the caption in column 0.
  item->setText(column, S1);
  if (!S2.isEmpty()) item->setText(column + 1, S2);
}

void TVE_ComCtrlListViewHandler::GetSelectedClasses(QList<TV_Vardok*>& Classes) {
  QTreeWidget* list = ListView();
  if (!list) return;
  // Walking the rows yields list order, unlike the tree-list handler, which follows selection
  // order. Hidden rows that are selected count here too. Results are added to whatever Classes
  // already holds.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (!item->isSelected()) continue;
    if (TV_Vardok* v = VardokOf(item)) Classes.append(v);
  }
}

bool TVE_ComCtrlListViewHandler::IsVisible(void* /*Item*/) { return true; }

void TVE_ComCtrlListViewHandler::UnSelectAll() {
  QTreeWidget* list = ListView();
  if (!list) return;
  list->clearSelection();
  // Clearing the selection leaves the current item in place; an invalid index removes that as
  // well, and NoUpdate keeps this step from touching the selection.
  if (list->selectionModel())
    list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool TVE_ComCtrlListViewHandler::GetMovedItems(qint32 DestinationIndex, TIntegerList& MovedItems) {
  QTreeWidget* list = ListView();
  if (!list) return false;
  bool any = false;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (!list->topLevelItem(i)->isSelected()) continue;
    // Indexes found earlier remain in MovedItems: with rows 1 and 3 selected and destination 3,
    // the list gains 1 and the answer is false. Callers must look at the result before using the
    // list.
    if (i == DestinationIndex) return false;
    MovedItems.Add(i);
    any = true;
  }
  return any;
}

void TVE_ComCtrlListViewHandler::SelectMovedItems(qint32 DestinationIndex,
                                                  const TIntegerList& MovedItems) {
  QTreeWidget* list = ListView();
  if (!list) return;
  // Expects the moved items to stand together from DestinationIndex on, so only the number of
  // entries matters: three entries and destination 2 select rows 2, 3 and 4. Rows past the end
  // give nil and are skipped. Existing selections are not cleared first.
  for (qint32 i = 0; i < MovedItems.Count(); ++i)
    if (QTreeWidgetItem* item = list->topLevelItem(DestinationIndex + i)) item->setSelected(true);
  if (QTreeWidgetItem* dest = list->topLevelItem(DestinationIndex))
    list->scrollToItem(dest, QAbstractItemView::PositionAtTop);
}


void TVE_ComCtrlListViewHandler::AsTopItem(void* Item) {
  QTreeWidgetItem* item = ItemOf(Item);
  if (item && ListView()) ListView()->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// ---- Tree list ---------------------------------------------------------------------------------

TVE_DevExListViewHandler::TVE_DevExListViewHandler(QTreeWidget* ATreeList)
    : TVE_WidgetListViewHandler(ATreeList) {}

QTreeWidget* TVE_DevExListViewHandler::TreeList() const { return Control(); }

void* TVE_DevExListViewHandler::Add(TV_Object* VardokClass, qint32 /*InsertIndex*/,
                                    const QString& Name, const QString& /*Details*/,
                                    qint32 ImageIndex) {
  QTreeWidgetItem* item = NewItem(VardokClass, Name, ImageIndex);
  if (TreeList()) TreeList()->addTopLevelItem(item);
  return item;
}

void TVE_DevExListViewHandler::AddSubItems(void* Item, const QString& S1, const QString& S2) {
  QTreeWidgetItem* item = ItemOf(Item);
  if (!item) return;
  // Overwrites the name given in Add, and a second call replaces the texts instead of adding
  // columns. An empty S2 leaves the old text of column 1 standing.
  item->setText(0, S1);
  if (!S2.isEmpty()) item->setText(1, S2);
}

void TVE_DevExListViewHandler::GetSelectedClasses(QList<TV_Vardok*>& Classes) {
  if (!TreeList()) return;
  // selectedItems() answers in the order the items were selected.
  for (QTreeWidgetItem* item : TreeList()->selectedItems()) {
    if (item->isHidden()) continue;
    if (TV_Vardok* v = VardokOf(item)) Classes.append(v);
  }
}

bool TVE_DevExListViewHandler::IsVisible(void* Item) {
  QTreeWidgetItem* item = ItemOf(Item);
  // Tests the item's own hidden flag; a nil handle counts as not visible, whereas the list handler
  // answers true even for nil.
  return item && !item->isHidden();
}

void TVE_DevExListViewHandler::UnSelectAll() {
  // The current item stays as it was, unlike in the list handler.
  if (TreeList()) TreeList()->clearSelection();
}

bool TVE_DevExListViewHandler::GetMovedItems(qint32 /*DestinationIndex*/,
                                             TIntegerList& /*MovedItems*/) {
  return false;
}

void TVE_DevExListViewHandler::SelectMovedItems(qint32 /*DestinationIndex*/,
                                                const TIntegerList& /*MovedItems*/) {}


void InitPinImageResources();

std::unique_ptr<QImage> LoadPngResourceBitmap(const QString& ResName) {
  // Comes before the file is opened and runs on each load, so the function must bear repeated
  // calls.
  InitPinImageResources();
  // Resource paths are case-sensitive in Qt, so the entries must be stored in upper case: "pin"
  // and "Pin" both look for ":/rcdata/PIN".
  QFile file(QStringLiteral(":/rcdata/") + ResName.toUpper());
  // An empty name would leave just the directory path, so it is reported as not found.
  if (ResName.isEmpty() || !file.open(QIODevice::ReadOnly))
    throw EVardokError::CreateResFmt(2000, {QStringLiteral("Resource %1 not found").arg(ResName)});
  auto image = std::make_unique<QImage>();
  // Naming the format keeps the loader from accepting picture data of another kind. The image is
  // freed by its unique_ptr when the error is raised.
  if (!image->loadFromData(file.readAll(), "PNG"))
    throw EVardokError::CreateResFmt(2000, {QStringLiteral("Resource %1 is no PNG picture").arg(ResName)});
  return image;
}
