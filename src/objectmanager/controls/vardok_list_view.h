#pragma once
// TVardokListView: the system's list control, a flat QTreeWidget whose top-level items
// are the list items and whose columns after the first hold an item's sub-items; the
// first sub-item (column 1) is the item's descriptor. It owns the list-view handler
// through which model code fills it, finds items by caption, descriptor or object and
// sorts by caption or by a numeric column.

#include <QString>
#include <QTreeWidget>
#include <QtGlobal>
#include <memory>

class QTreeWidgetItem;
class TV_Object;
class TV_Vardok;
class TVardokStringList;
struct TV_VardokClassInfo;
class TVE_ComCtrlListViewHandler;

// The order of two list lines for ExecuteCompareID: column 0 compares the captions
// (locale-aware, case-sensitive); a column n > 0 compares the integers of sub-item n - 1
// ascending, a text that is no integer counting as 0. Negative, zero or positive.
int VardokCompareNameID(const QString& ACaption1, const QStringList& ASubItems1, const QString& ACaption2,
                        const QStringList& ASubItems2, qint32 AColumnToSort);

class TVardokListView : public QTreeWidget {
 public:
  explicit TVardokListView(QWidget* AParent = nullptr);
  ~TVardokListView() override;

  TVE_ComCtrlListViewHandler* ListViewHandler() const { return FListViewHandler.get(); }
  qint32 ColumnToSort = 0;

  // Items carry a check box (column 0) while this is on.
  bool CheckBoxes() const { return FCheckBoxes; }
  void SetCheckBoxes(bool AValue);

  QTreeWidgetItem* GetFirstSelected() const;
  qint32 GetFirstSelectedIndex() const;
  qint32 GetLastSelectedIndex() const;
  // The first unselected index from the last selected one on; -1 when nothing is
  // selected or no unselected item follows.
  qint32 GetFirstUnSelectedIndex() const;
  qint32 GetItemsDownIndex() const;
  // The index of the item at the viewport point, one more for the last item; -1 off the items.
  qint32 GetDragDropDestinationIndex(int X, int Y) const;
  void UnSelectAll();

  QTreeWidgetItem* FindItemByCaption(const QString& ACaption, bool IgnoreCase) const;
  void SelectItemByCaption(const QString& ACaption);
  QTreeWidgetItem* AddDescItem(const QString& AName, const QString& ADescriptor, TV_Object* AData);
  // One item per line: the text before the last "[" (trailing blanks cut), the
  // descriptor inside the last bracket pair and the line's object.
  void AddDescItems(const TVardokStringList& List);
  QTreeWidgetItem* AddSimpleItem(const QString& ACaption);
  QTreeWidgetItem* AddObject(const QString& ACaption, TV_Object* AObject);

  // The first item one of whose sub-items is ADesc.
  QTreeWidgetItem* FindItemByDesc(const QString& ADesc) const;
  QString GetItemDescByCaption(const QString& ACaption, bool IgnoreCase) const;
  // Selects the item with that descriptor, else the first item when there is one.
  void TrySelectItemByDesc(const QString& ADesc);
  QString SelectedDesc() const;
  bool SelectedDesc(QString& Desc) const;
  QString SelectedName() const;

  QTreeWidgetItem* FindItemByData(const TV_Object* Data, bool SelectItem, bool ScrollToItem);
  static bool ItemIsObjectClass(const QTreeWidgetItem* Item, const TV_VardokClassInfo* AObjectClass);
  static TV_Vardok* ItemObjectClass(const QTreeWidgetItem* Item, const TV_VardokClassInfo* AObjectClass);
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const;

  void CheckAllItems();
  // 0 without check boxes.
  qint32 CheckedCount() const;

  // Sorts the items by that column (see VardokCompareNameID).
  void ExecuteCompareID(qint32 Column);

 private:
  void SelectAndShow(QTreeWidgetItem* AItem);
  bool FCheckBoxes = false;
  std::unique_ptr<TVE_ComCtrlListViewHandler> FListViewHandler;
};
