/*
 * Fills and queries a multi-column tree whose nodes carry their model pointer, image index and
 * check state as item data in column 0. Columns come first: the Prepare methods add them and set
 * the list mode, then the Add methods create nodes, or a whole tree is built from a model object
 * or a node tree. Lookups, counts and the filter work on the finished nodes, mostly through
 * AllNodes. Filtering takes two steps, SetVisibleNodes and then RemoveUselessParents for parents
 * left without a visible child.
 */
#include "objectmanager/controls/vardok_cx_tree_list.h"

#include <QHeaderView>
#include <QLayout>
#include <QVBoxLayout>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "core/messages.h"
#include "core/text_search.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/tv_vardok.h"
#include "objectmanager/view_handlers.h"

namespace {

// A node's own enabled state, which a parent's state is computed from.
constexpr int VardokNodeEnabledRole = Qt::UserRole + 4;
// The images of an image column (header item data of that column).
constexpr int VardokColumnImagesRole = Qt::UserRole + 5;
// A node built as a check group: its children carry check boxes.
constexpr int VardokCheckGroupRole = Qt::UserRole + 6;

// The enum value is a bit position, not a mask: options of 6 (binary 110) contain
// vtbo_NameDescriptor (1) and vtbo_CASNumber (2).
bool Has(TVardokTreeBuildOptions AOptions, TVardokTreeBuildOption AOption) {
  return (AOptions & VardokTreeBuildOption(AOption)) != 0;
}

// Gives null for a null node, a node without data and data that is no TV_Vardok; the downcast is
// valid only after the IsVardok test.
TV_Vardok* VardokOfNode(const QTreeWidgetItem* ANode) {
  TV_Object* o = ANode ? VardokItemData(ANode) : nullptr;
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

bool IsLeafChecked(const QTreeWidgetItem* ANode) {
  return ANode->childCount() == 0 && ANode->data(0, Qt::CheckStateRole).isValid() &&
         ANode->checkState(0) == Qt::Checked;
}

void SetCheckable(QTreeWidgetItem* ANode, bool AChecked) {
  ANode->setFlags(ANode->flags() | Qt::ItemIsUserCheckable);
  ANode->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

// Works from the leaves up: a leaf reports its stored state, and a parent's state is replaced by
// whether at least one child is enabled. The role is read instead of the item's flags because Qt
// also disables the children of a disabled item, which would hide their own state.
bool PropagateEnabled(QTreeWidgetItem* ANode) {
  if (ANode->childCount() == 0) return ANode->data(0, VardokNodeEnabledRole).toBool();
  bool any = false;
  // The call stands left of || so that it runs for each child; the other way round, children after
  // the first enabled one would be skipped and their subtrees left without an update.
  for (int i = 0; i < ANode->childCount(); ++i) any = PropagateEnabled(ANode->child(i)) || any;
  ANode->setData(0, VardokNodeEnabledRole, any);
  ANode->setDisabled(!any);
  return any;
}

}  // namespace

QStringList VardokTreeNodeTexts(const QString& T, TVardokTreeBuildOptions AOptions) {
  // The number of returned texts follows from the options, not from T, so a missing part gives an
  // empty column instead of a shorter list.
  if (!Has(AOptions, vtbo_NameDescriptor)) return {T};
  if (Has(AOptions, vtbo_DescTab)) {
    const qsizetype tab = T.indexOf(u'\t');
    // The tab form wins over the bracket form and ignores vtbo_CASNumber. "Pipe\tP1" gives "Pipe"
    // and "P1"; "Pipe" alone gives "Pipe" and an empty text.
    return tab < 0 ? QStringList{T, QString()} : QStringList{T.left(tab), T.mid(tab + 1)};
  }
  const QString name = StrGetTextBeforeChar(T, u'[', Has(AOptions, vtbo_DescFirstDelimiter));
  const QString d = StrGetLastEnclosed(T, u'[', u']');
  if (!Has(AOptions, vtbo_CASNumber)) return {name, d};
  const qsizetype bar = d.indexOf(u'|');
  // Only the first bar splits: a d of "A|B|C" gives "A" and "B|C".
  return bar < 0 ? QStringList{name, d, QString()} : QStringList{name, d.left(bar), d.mid(bar + 1)};
}

TVardokCxTreeList::TVardokCxTreeList(QWidget* AParent)
    : QTreeWidget(AParent), FListViewHandler(std::make_unique<TVE_DevExListViewHandler>(this)) {
  // A new QTreeWidget already has one column. Starting from zero lets the first AddColumn return
  // index 0.
  setColumnCount(0);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

TVardokCxTreeList::~TVardokCxTreeList() = default;

void TVardokCxTreeList::AlignMargins(QWidget* AParent, int Left, int Top, int Right, int Bottom) {
  QLayout* layout = AParent->layout();
  // An existing layout is reused, so the new margins then apply to everything in it. Adding the
  // tree to the layout also makes it a child of AParent.
  if (!layout) layout = new QVBoxLayout(AParent);
  layout->setContentsMargins(Left, Top, Right, Bottom);
  layout->addWidget(this);
}

void TVardokCxTreeList::SimpleView() {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsMovable(false);
}

qint32 TVardokCxTreeList::AddColumn(const QString& ColumnCaption, qint32 ColumnWidth) {
  // The old count is the index of the new column, so it must be read before the count grows.
  const qint32 index = columnCount();
  setColumnCount(index + 1);
  headerItem()->setText(index, ColumnCaption);
  if (ColumnWidth != -1) setColumnWidth(index, ColumnWidth);
  return index;
}

qint32 TVardokCxTreeList::AddColumn(quint16 ColumnCaption, qint32 ColumnWidth) {
  return AddColumn(GetMsgText(ColumnCaption), ColumnWidth);
}

qint32 TVardokCxTreeList::AddColumn(quint16 ColumnCaption, qint32 ColumnWidth, Qt::SortOrder ColumnSortType) {
  const qint32 index = AddColumn(ColumnCaption, ColumnWidth);
  // Sorting stays on, so nodes added later are put in sort order instead of at the end, and a
  // node's index can change when its text is set. With several sorted columns, the last one added
  // decides.
  setSortingEnabled(true);
  sortByColumn(index, ColumnSortType);
  return index;
}

qint32 TVardokCxTreeList::AddImageColumn(const QString& ColumnCaption, qint32 ColumnWidth,
                                         const QList<qint32>& Images) {
  const qint32 index = AddColumn(ColumnCaption, ColumnWidth);
  // The list is only stored on the header item, where ColumnImages finds it; for a column without
  // one, that method returns an empty list.
  headerItem()->setData(index, VardokColumnImagesRole, QVariant::fromValue(Images));
  return index;
}

QList<qint32> TVardokCxTreeList::ColumnImages(qint32 AColumn) const {
  return headerItem()->data(AColumn, VardokColumnImagesRole).value<QList<qint32>>();
}

void TVardokCxTreeList::ChangeColumnName(qint32 ColumnIndex, const QString& ColumnCaption) {
  if (ColumnIndex >= 0 && ColumnIndex < columnCount()) headerItem()->setText(ColumnIndex, ColumnCaption);
}

void TVardokCxTreeList::ChangeColumnName(qint32 ColumnIndex, quint16 ColumnCaption) {
  ChangeColumnName(ColumnIndex, GetMsgText(ColumnCaption));
}

qint32 TVardokCxTreeList::IndexOfColumnName(const QString& AColumnCaption) const {
  for (int i = 0; i < columnCount(); ++i)
    if (headerItem()->text(i) == AColumnCaption) return i;
  return -1;
}

// Each call adds a column, so it belongs on a control without columns; SetListBoxColumnCaption and
// AddListBoxText both count on column 0.
qint32 TVardokCxTreeList::PrepareAsListBox(quint16 ColumnCaption, Qt::SortOrder ColumnSortType) {
  const qint32 index = AddColumn(ColumnCaption, -1, ColumnSortType);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  SimpleView();
  return index;
}

qint32 TVardokCxTreeList::PrepareAsCheckListBox(quint16 ColumnCaption, Qt::SortOrder ColumnSortType) {
  const qint32 index = PrepareAsListBox(ColumnCaption, ColumnSortType);
  // AddItem reads this property when it creates a node, so nodes added before this call stay
  // without a check box.
  setProperty("VardokCheckList", true);
  return index;
}

QTreeWidgetItem* TVardokCxTreeList::AddListBoxText(const QString& Value) {
  QTreeWidgetItem* node = AddItem();
  node->setText(0, Value);
  return node;
}

void TVardokCxTreeList::AddListBoxItems(const TV_Vardok& CollectionClass) {
  // Repainting is held back while the rows are exchanged. The columns stay, because only the items
  // are deleted.
  setUpdatesEnabled(false);
  while (topLevelItemCount() > 0) delete takeTopLevelItem(0);
  for (qint32 i = 0; i < CollectionClass.Count(); ++i) AddListBoxItem(CollectionClass.CollectionItemClass(i));
  setUpdatesEnabled(true);
}

QTreeWidgetItem* TVardokCxTreeList::AddListBoxItem(TV_Vardok* CollectionItem) {
  // The text is taken once; a later change of the collection item does not reach the row.
  QTreeWidgetItem* node = AddListBoxText(CollectionItem->GetCollectionItemListBoxText());
  SetNodeData(node, CollectionItem);
  return node;
}

void TVardokCxTreeList::PrepareAsDescriptorList(quint16 NameColumnCaption, quint16 DescColumnCaption) {
  // The order matters: SelectedDescriptor reads column 1, so the name has to become column 0. The
  // stretched last section then overrides the width of 30.
  AddColumn(NameColumnCaption, -1, Qt::AscendingOrder);
  AddColumn(DescColumnCaption, 30);
  header()->setStretchLastSection(true);
  setRootIsDecorated(false);
  SimpleView();
}

QString TVardokCxTreeList::SelectedDescriptor() const {
  QTreeWidgetItem* node = Selected();
  return node ? node->text(1) : QString();
}

QTreeWidgetItem* TVardokCxTreeList::AddItem() {
  auto* node = new QTreeWidgetItem(this);
  // Top-level nodes of a check list carry check boxes.
  if (property("VardokCheckList").toBool()) SetCheckable(node, false);
  return node;
}

QTreeWidgetItem* TVardokCxTreeList::AddChildVardokClass(QTreeWidgetItem* Parent, TV_Vardok* VardokClass,
                                                        const QList<qint32>& Properties) {
  auto* node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(this);
  SetNodeData(node, VardokClass);
  SetImageIndex(node, VardokClass->ClassImageIndex());
  // The position in Properties is the column: with {7, 3}, property 7 goes to column 0 and
  // property 3 to column 1.
  for (int j = 0; j < Properties.size(); ++j) node->setText(j, VardokClass->GetPropertyValue(Properties[j]).ToString());
  return node;
}

QTreeWidgetItem* TVardokCxTreeList::AddCheckItem(QTreeWidgetItem* AParent, quint16 ACaption, qint32 AImageIndex,
                                                 bool AChecked) {
  auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(this);
  node->setText(0, GetMsgText(ACaption));
  SetImageIndex(node, AImageIndex);
  // The box is set whether or not the control was prepared as a check list.
  SetCheckable(node, AChecked);
  return node;
}

QTreeWidgetItem* TVardokCxTreeList::Selected() const {
  const QList<QTreeWidgetItem*> items = selectedItems();
  // Extended selection allows several rows; with two or more selected the result is null, just as
  // with none.
  return items.size() == 1 ? items.first() : nullptr;
}

bool TVardokCxTreeList::NodeIsObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass) {
  return NodeObjectClass(Node, AObjectClass) != nullptr;
}

// Null means no match for whatever reason: no node, no model object, no class given or an object
// of another class. Callers need no checks of their own before asking.
TV_Vardok* TVardokCxTreeList::NodeObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass) {
  TV_Vardok* data = VardokOfNode(Node);
  return data && AObjectClass && data->InheritsFrom(AObjectClass) ? data : nullptr;
}

TV_Vardok* TVardokCxTreeList::SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const {
  return NodeObjectClass(Selected(), AObjectClass);
}

void TVardokCxTreeList::SetNodeData(QTreeWidgetItem* ANode, TV_Object* AData) {
  // The pointer goes in as a TV_Object* turned into void*, so a reader has to turn it back into
  // that same type before casting down. The node does not own the object.
  ANode->setData(0, VardokItemDataRole, QVariant::fromValue(static_cast<void*>(AData)));
}

void TVardokCxTreeList::SetImageIndex(QTreeWidgetItem* ANode, qint32 AIndex) {
  ANode->setData(0, VardokImageIndexRole, AIndex);
}

qint32 TVardokCxTreeList::ImageIndex(const QTreeWidgetItem* ANode) {
  const QVariant v = ANode->data(0, VardokImageIndexRole);
  // An unset value would convert to 0, which is a possible image index, so it is told apart and
  // reported as -1.
  return v.isValid() ? v.toInt() : -1;
}

// Lists parents before their children and includes hidden and collapsed nodes. Callers get a
// finished list, so they can hide nodes while looping over it. The cast is needed because the
// iterator takes a non-const tree.
QList<QTreeWidgetItem*> TVardokCxTreeList::AllNodes() const {
  QList<QTreeWidgetItem*> out;
  for (QTreeWidgetItemIterator it(const_cast<TVardokCxTreeList*>(this)); *it; ++it) out.append(*it);
  return out;
}

QTreeWidgetItem* TVardokCxTreeList::FindNode(const QString& SearchText, qint32 Column,
                                             TStringSearchType SearchType) const {
  // Search types other than stst_CaseSensitive ignore case. The whole text has to be equal; a
  // partial match does not count.
  const Qt::CaseSensitivity cs = SearchType == stst_CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (QTreeWidgetItem* node : AllNodes())
    if (node->text(Column).compare(SearchText, cs) == 0) return node;
  return nullptr;
}

bool TVardokCxTreeList::HasCheckedLeaf() const { return CheckedCount() > 0; }

// A checked parent is left out: a checked group with three checked leaves counts 3, not 4.
qint32 TVardokCxTreeList::CheckedCount() const {
  qint32 n = 0;
  for (QTreeWidgetItem* node : AllNodes()) n += IsLeafChecked(node) ? 1 : 0;
  return n;
}

QPoint TVardokCxTreeList::PopupPos(qint32 Column) const {
  QTreeWidgetItem* node = Selected();
  const QRect row = node ? visualItemRect(node) : QRect();
  int x = 0;
  // The widths before Column add up to its left edge: with widths 120 and 80, Column 2 gives 200.
  // Without a single selected node the rectangle is null and its bottom is -1, which puts the
  // point at the top of the viewport.
  for (int c = 0; c < Column && c < columnCount(); ++c) x += columnWidth(c);
  return viewport()->mapToGlobal(QPoint(x, row.bottom()));
}

// Nodes are remembered by their text in column 0, and parents come before their children.
// SetExpandedNodes depends on that order.
void TVardokCxTreeList::GetExpandedNodes(QStringList& AList) const {
  AList.clear();
  for (QTreeWidgetItem* node : AllNodes())
    if (node->childCount() > 0 && node->isExpanded() && !node->text(0).isEmpty()) AList.append(node->text(0));
}

void TVardokCxTreeList::SetExpandedNodes(const QStringList& ANodeList) {
  // Only nodes reachable through expanded nodes count, so restoring in list order
  // reopens the tree level by level.
  const std::function<QTreeWidgetItem*(QTreeWidgetItem*, const QString&)> find =
      [&find](QTreeWidgetItem* AParent, const QString& AText) -> QTreeWidgetItem* {
    for (int i = 0; i < AParent->childCount(); ++i) {
      QTreeWidgetItem* child = AParent->child(i);
      if (child->text(0) == AText) return child;
      // A collapsed child is not searched, so its descendants are found only after an earlier list
      // entry has expanded it. Among equal texts, the first one reached is taken.
      if (child->isExpanded())
        if (QTreeWidgetItem* found = find(child, AText)) return found;
    }
    return nullptr;
  };
  for (const QString& text : ANodeList) {
    QTreeWidgetItem* node = find(invisibleRootItem(), text);
    // Nodes are only opened here; one that is already expanded but not in the list stays open.
    if (node && node->childCount() > 0) node->setExpanded(true);
  }
}

void TVardokCxTreeList::BuildFromVardokClass(TV_Vardok* AVardokClass) {
  FListViewHandler->BeginUpdate();
  // Removes the nodes but keeps the columns; the object then fills the tree through the handler,
  // between its begin and end of update.
  clear();
  AVardokClass->ListViewUI_Build(FListViewHandler.get());
  FListViewHandler->EndUpdate();
}

void TVardokCxTreeList::BuildFromVardokTree(TVClass_VardokTree* VardokTree,
                                            TVardokTreeBuildOptions VardokTreeBuildOptions) {
  setUpdatesEnabled(false);
  clear();
  TVClass_VardokTreeNodes* items = VardokTree->Items();
  for (qint32 i = 0; items && i < items->NodeCount(); ++i) {
    TVClass_VardokTreeNode* node = items->Node(i);
    // A node with a parent is added by the recursion through that parent's Items(); starting from
    // it here too would show it twice. Without items the tree stays empty.
    if (!node->ParentNode()) AddVardokTreeNodeClass(node, nullptr, VardokTreeBuildOptions);
  }
  // This has to wait until all nodes exist, because a parent's state is computed from its
  // children.
  if (Has(VardokTreeBuildOptions, vtbo_CheckGroup))
    for (int i = 0; i < topLevelItemCount(); ++i) PropagateEnabled(topLevelItem(i));
  setUpdatesEnabled(true);
}

QTreeWidgetItem* TVardokCxTreeList::AddVardokTreeNodeClass(TVClass_VardokTreeNode* VardokTreeNode,
                                                           QTreeWidgetItem* ParentNode,
                                                           TVardokTreeBuildOptions VardokTreeBuildOptions) {
  // The parent is created before its children, which need it both as their owner and to read its
  // check-group mark.
  QTreeWidgetItem* node = AddVardokTreeNode(VardokTreeNode, ParentNode, VardokTreeBuildOptions);
  TVClass_VardokTreeNodes* children = VardokTreeNode->Items();
  for (qint32 i = 0; children && i < children->NodeCount(); ++i)
    AddVardokTreeNodeClass(children->Node(i), node, VardokTreeBuildOptions);
  return node;
}

QTreeWidgetItem* TVardokCxTreeList::AddVardokTreeNode(TVClass_VardokTreeNode* VardokTreeNode,
                                                      QTreeWidgetItem* ParentNode,
                                                      TVardokTreeBuildOptions VardokTreeBuildOptions) {
  auto* node = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(this);
  QStringList texts;
  // Node data supplies the columns directly; only without it is the node's text split by the
  // options. The fourth text is added just when a fourth column exists to show it.
  if (auto* data = dynamic_cast<TVClass_TreeNodeData*>(VardokTreeNode->ExtData())) {
    texts = {data->Name(), data->Descriptor(), data->MesUnit()};
    if (columnCount() > 3) texts.append(data->SymbolCAS());
  } else {
    texts = VardokTreeNodeTexts(VardokTreeNode->Text(), VardokTreeBuildOptions);
  }
  for (int c = 0; c < texts.size(); ++c) node->setText(c, texts[c]);
  // The children of a check group carry check boxes.
  if (ParentNode && ParentNode->data(0, VardokCheckGroupRole).toBool()) SetCheckable(node, false);
  // Each node of such a build gets the mark, so boxes appear at all levels below the top, while
  // top-level nodes have no parent to read it from and get none.
  if (Has(VardokTreeBuildOptions, vtbo_CheckGroup)) node->setData(0, VardokCheckGroupRole, true);
  const bool enabled = VardokTreeNode->StateIndex != 3 && VardokTreeNode->StateIndex != 4;
  node->setData(0, VardokNodeEnabledRole, enabled);
  node->setDisabled(!enabled);
  SetImageIndex(node, VardokTreeNode->ClassImageIndex());
  node->setData(0, VardokItemDataRole, QVariant::fromValue(VardokTreeNode->Data()));
  return node;
}

void TVardokCxTreeList::SetVisibleNodes(const QString& ASearchString, qint32 AClassType,
                                        const QList<qint32>& AColumnIndex) {
  if (ASearchString.isEmpty()) {
    for (QTreeWidgetItem* node : AllNodes()) node->setHidden(false);
    return;
  }
  const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* ANode) {
    TV_Vardok* data = VardokOfNode(ANode);
    if (data && data->IsClassType(AClassType)) {
      bool match = false;
      // One matching column is enough. With an empty column list nothing matches, and the object
      // nodes of this class are hidden.
      for (qint32 c : AColumnIndex) match = match || StrContainsText(ASearchString, ANode->text(c));
      ANode->setHidden(!match);
      return;
    }
    for (int i = 0; i < ANode->childCount(); ++i) walk(ANode->child(i));
    // A parent stays visible even if all its children were just hidden; RemoveUselessParents deals
    // with that afterwards.
    ANode->setHidden(ANode->childCount() == 0);
  };
  for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
}

void TVardokCxTreeList::RemoveUselessParents() {
  // Parents are visited before their children, so hiding moves up one level per pass. For A > B >
  // C with C hidden, pass 1 hides B, pass 2 hides A and pass 3 finds nothing and ends the loop.
  for (bool changed = true; changed;) {
    changed = false;
    for (QTreeWidgetItem* node : AllNodes()) {
      if (node->isHidden() || node->childCount() == 0) continue;
      bool visibleChild = false;
      for (int i = 0; i < node->childCount() && !visibleChild; ++i) visibleChild = !node->child(i)->isHidden();
      if (!visibleChild) {
        node->setHidden(true);
        changed = true;
      }
    }
  }
}
