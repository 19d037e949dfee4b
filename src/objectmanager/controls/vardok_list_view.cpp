/*
 * Runs a flat list on a tree widget: each row is a top-level item with a caption in column 0,
 * further texts in the columns after it and a model pointer it does not own. Rows are created
 * through AddObject, directly or by the other Add methods, and some come in through the view
 * handler. Searches go through the rows from the top and return the first match. Sorting takes the
 * rows out and puts the same items back in a new order.
 */
#include "objectmanager/controls/vardok_list_view.h"

#include <QTreeWidgetItem>
#include <algorithm>

#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_vardok.h"
#include "objectmanager/view_handlers.h"

namespace {

// Blanks around the number are allowed, so " 12 " gives 12; "12a", an empty text and a number too
// large for 32 bits give 0.
qint32 IntOfText(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QStringList SubItems(const QTreeWidgetItem* AItem) {
  QStringList out;
  // Column 0 is left out, which shifts the index by one: column 2 of the row is entry 1 of the
  // result.
  for (int c = 1; c < AItem->columnCount(); ++c) out.append(AItem->text(c));
  return out;
}

}  // namespace

// Captions compare by the rules of the locale, other columns as whole numbers, so "9" comes before
// "10". A missing column counts as 0.
int VardokCompareNameID(const QString& ACaption1, const QStringList& ASubItems1, const QString& ACaption2,
                        const QStringList& ASubItems2, qint32 AColumnToSort) {
  if (AColumnToSort == 0) return QString::localeAwareCompare(ACaption1, ACaption2);
  const qint32 sub = AColumnToSort - 1;
  const qint32 v1 = sub >= 0 && sub < ASubItems1.size() ? IntOfText(ASubItems1[sub]) : 0;
  const qint32 v2 = sub >= 0 && sub < ASubItems2.size() ? IntOfText(ASubItems2[sub]) : 0;
  // Comparing instead of subtracting avoids an overflow for values far apart.
  return v1 < v2 ? -1 : (v1 > v2 ? 1 : 0);
}

TVardokListView::TVardokListView(QWidget* AParent)
    : QTreeWidget(AParent), FListViewHandler(std::make_unique<TVE_ComCtrlListViewHandler>(this)) {
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

TVardokListView::~TVardokListView() = default;

void TVardokListView::SetCheckBoxes(bool AValue) {
  FCheckBoxes = AValue;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = topLevelItem(i);
    // Writing the state back looks idle but creates the box: an item without one reads as
    // unchecked and then stores that, while checked items stay checked. Switching off removes the
    // stored value, and with it the check marks.
    if (AValue)
      item->setCheckState(0, item->checkState(0));
    else
      item->setData(0, Qt::CheckStateRole, QVariant());
  }
}

QTreeWidgetItem* TVardokListView::GetFirstSelected() const {
  const qint32 i = GetFirstSelectedIndex();
  return i < 0 ? nullptr : topLevelItem(i);
}

qint32 TVardokListView::GetFirstSelectedIndex() const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->isSelected()) return i;
  return -1;
}

qint32 TVardokListView::GetLastSelectedIndex() const {
  for (int i = topLevelItemCount() - 1; i >= 0; --i)
    if (topLevelItem(i)->isSelected()) return i;
  return -1;
}

// The search starts at the last selected row, so gaps further up do not count: with rows 1 and 3
// of five selected, the result is 4. It is -1 if nothing is selected or the last row is.
qint32 TVardokListView::GetFirstUnSelectedIndex() const {
  const qint32 last = GetLastSelectedIndex();
  if (last < 0) return -1;
  for (int i = last; i < topLevelItemCount(); ++i)
    if (!topLevelItem(i)->isSelected()) return i;
  return -1;
}

qint32 TVardokListView::GetItemsDownIndex() const {
  return GetFirstSelectedIndex() < 0 ? -1 : GetFirstUnSelectedIndex();
}

qint32 TVardokListView::GetDragDropDestinationIndex(int X, int Y) const {
  QTreeWidgetItem* item = itemAt(X, Y);
  if (!item) return -1;
  const qint32 index = indexOfTopLevelItem(item);
  // The last row stands for the end of the list: with five rows, a point on row 2 gives 2 and one
  // on row 4 gives 5. A point on no row gives -1.
  return index == topLevelItemCount() - 1 ? index + 1 : index;
}

void TVardokListView::UnSelectAll() {
  clearSelection();
  // Clearing the selection leaves the current item in place, so it is reset separately.
  setCurrentItem(nullptr);
}

QTreeWidgetItem* TVardokListView::FindItemByCaption(const QString& ACaption, bool IgnoreCase) const {
  const Qt::CaseSensitivity cs = IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->text(0).compare(ACaption, cs) == 0) return topLevelItem(i);
  return nullptr;
}

void TVardokListView::SelectAndShow(QTreeWidgetItem* AItem) {
  // Null is accepted so that the result of a search can be passed on directly; the selection then
  // stays as it was.
  if (!AItem) return;
  setCurrentItem(AItem);
  AItem->setSelected(true);
  scrollToItem(AItem);
}

void TVardokListView::SelectItemByCaption(const QString& ACaption) { SelectAndShow(FindItemByCaption(ACaption, false)); }

QTreeWidgetItem* TVardokListView::AddDescItem(const QString& AName, const QString& ADescriptor, TV_Object* AData) {
  QTreeWidgetItem* item = AddObject(AName, AData);
  item->setText(1, ADescriptor);
  return item;
}

void TVardokListView::AddDescItems(const TVardokStringList& List) { FListViewHandler->AddDescItems(List); }

QTreeWidgetItem* TVardokListView::AddSimpleItem(const QString& ACaption) { return AddObject(ACaption, nullptr); }

QTreeWidgetItem* TVardokListView::AddObject(const QString& ACaption, TV_Object* AObject) {
  auto* item = new QTreeWidgetItem(this);
  item->setText(0, ACaption);
  item->setData(0, VardokItemDataRole, QVariant::fromValue(static_cast<void*>(AObject)));
  // Rows added while check boxes are off get theirs when SetCheckBoxes turns them on.
  if (FCheckBoxes) item->setCheckState(0, Qt::Unchecked);
  return item;
}

// Looks in all columns after the caption, not just column 1, for an equal text with the same case.
QTreeWidgetItem* TVardokListView::FindItemByDesc(const QString& ADesc) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (SubItems(topLevelItem(i)).contains(ADesc)) return topLevelItem(i);
  return nullptr;
}

QString TVardokListView::GetItemDescByCaption(const QString& ACaption, bool IgnoreCase) const {
  QTreeWidgetItem* item = FindItemByCaption(ACaption, IgnoreCase);
  return item ? item->text(1) : QString();
}

void TVardokListView::TrySelectItemByDesc(const QString& ADesc) {
  QTreeWidgetItem* item = FindItemByDesc(ADesc);
  // Without a match the first row is taken; in an empty list the item stays null and nothing is
  // selected.
  if (!item && topLevelItemCount() > 0) item = topLevelItem(0);
  SelectAndShow(item);
}

QString TVardokListView::SelectedDesc() const {
  QTreeWidgetItem* item = GetFirstSelected();
  return item ? item->text(1) : QString();
}

bool TVardokListView::SelectedDesc(QString& Desc) const {
  // Desc is overwritten in each case; false means that no row is selected or that its descriptor
  // is empty.
  Desc = SelectedDesc();
  return !Desc.isEmpty();
}

QString TVardokListView::SelectedName() const {
  QTreeWidgetItem* item = GetFirstSelected();
  return item ? item->text(0) : QString();
}

QTreeWidgetItem* TVardokListView::FindItemByData(const TV_Object* Data, bool SelectItem, bool ScrollToItem) {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = topLevelItem(i);
    // Objects are compared by address, not by content. Selection and scrolling change only when a
    // row is found.
    if (VardokItemData(item) != Data) continue;
    if (SelectItem) {
      setCurrentItem(item);
      item->setSelected(true);
    }
    if (ScrollToItem) scrollToItem(item);
    return item;
  }
  return nullptr;
}

bool TVardokListView::ItemIsObjectClass(const QTreeWidgetItem* Item, const TV_VardokClassInfo* AObjectClass) {
  return ItemObjectClass(Item, AObjectClass) != nullptr;
}

TV_Vardok* TVardokListView::ItemObjectClass(const QTreeWidgetItem* Item, const TV_VardokClassInfo* AObjectClass) {
  TV_Object* o = Item ? VardokItemData(Item) : nullptr;
  TV_Vardok* v = o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
  return v && AObjectClass && v->InheritsFrom(AObjectClass) ? v : nullptr;
}

TV_Vardok* TVardokListView::SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const {
  return ItemObjectClass(GetFirstSelected(), AObjectClass);
}

void TVardokListView::CheckAllItems() {
  // Setting a check state would create boxes in a list that has none.
  if (!FCheckBoxes) return;
  for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setCheckState(0, Qt::Checked);
}

qint32 TVardokListView::CheckedCount() const {
  if (!FCheckBoxes) return 0;
  qint32 n = 0;
  for (int i = 0; i < topLevelItemCount(); ++i) n += topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
  return n;
}

void TVardokListView::ExecuteCompareID(qint32 Column) {
  ColumnToSort = Column;
  // From here until they are added back, the rows belong to this list and not to the widget.
  QList<QTreeWidgetItem*> items;
  while (topLevelItemCount() > 0) items.append(takeTopLevelItem(0));
  // A stable sort keeps rows with equal keys in their former order, for example those whose texts
  // are not numbers and all count as 0.
  std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return VardokCompareNameID(a->text(0), SubItems(a), b->text(0), SubItems(b), ColumnToSort) < 0;
  });
  addTopLevelItems(items);
}
