#pragma once
// The concrete view handlers through which model objects show themselves in the
// system's tree and list controls. All three work over a QTreeWidget: as a tree
// (the tree handler), as a flat list whose columns after the first hold the
// sub-items (the list handler), and as a grid-style tree list whose top-level
// nodes are the list items (the tree-list handler). A node or item handle is the
// control's own QTreeWidgetItem; the model object shown is kept in the item's data.
//
// A handler is bound to a control that outlives it and does not own it. Handlers
// run on the thread that owns their control.

#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>
#include <QtGlobal>
#include <qnamespace.h>

#include "core/ui_bridge.h"

class QTreeWidget;
class QTreeWidgetItem;

// Item data roles (column 0) that bind an item to what it shows.
inline constexpr int VardokItemDataRole = Qt::UserRole;        // the TV_Object shown
inline constexpr int VardokImageIndexRole = Qt::UserRole + 1;  // image and selected-image index
inline constexpr int VardokStateIndexRole = Qt::UserRole + 2;  // state index; absent: -1

// The model object an item shows; nil for none.
TV_Object* VardokItemData(const QTreeWidgetItem* AItem);

class TVE_ComCtrlTreeViewHandler : public TVE_CustomTreeViewHandler {
 public:
  explicit TVE_ComCtrlTreeViewHandler(QTreeWidget* ATreeView);
  QTreeWidget* TreeView() const;

  void BeginUpdate() override;
  void EndUpdate() override;
  void Clear() override;
  // Before SiblingNode when given (ParentNode is then ignored), else the last
  // child of ParentNode when given, else the last top-level node. The tree shows
  // no state images, so StateIndex is not set here. Details are not shown.
  void* Add(TV_Vardok* VardokClass, void* ParentNode, void* SiblingNode, const QString& Name,
            const QString& Details, qint32 ImageIndex, qint32 StateIndex,
            bool HasChildren) override;
  // The node with its children.
  void Delete(void* Node) override;
  void DeleteChildren(void* Node) override;
  qint32 ChildCount(void* Node) override;
  void Expand(void* Node, bool Recurse) override;
  void Collapse(void* Node, bool Recurse) override;
  void Select(void* Node, bool Value) override;
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* ObjectClass) override;
  bool IsSelected(void* Node) override;
  bool IsExpanded(void* Node) override;
  void SetCaption(void* Node, const QString& Caption) override;
  void SetNodeData(void* Node, TV_Vardok* Data) override;
  void SetImageIndex(void* Node, qint32 Idx) override;
  void SetStateIndex(void* Node, qint32 Idx) override;
  qint32 GetStateIndex(void* Node) override;
  void SetHasChildren(void* Node, bool Value) override;
  void AsTopItem(void* Node) override;
  // A mode outside gnaAdd .. gnaAddChildFirst inserts before Destination. A move
  // into the source's own subtree is refused (nothing happens).
  void MoveTo(void* Source, void* Destination, TVardokNodeAttachMode Mode) override;
  // The lower right corner of the node's text rectangle, in screen coordinates.
  QPoint ScreenPosition(void* Node) override;
  void RefreshNodeNames() override;
  void RefreshDetailTexts() override;

 private:
  qint32 FUpdateCount = 0;
};

// What the list and the tree-list handlers do alike over the top-level items of
// their QTreeWidget.
class TVE_WidgetListViewHandler : public TVE_CustomListViewHandler {
 public:
  qint32 GetItemsCount() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetImageIndex(void* Item, qint32 Idx) override;
  qint32 GetImageIndex(void* Item) override;
  void Clear() override;
  bool IsSelected(void* Item) override;
  void Select(void* Item, bool Value) override;
  void DeleteItems(const QList<void*>& Items) override;
  void AddDescItem(const QString& AName, const QString& ADescriptor, TV_Vardok* AData) override;
  // Every line: the name before its last "[", the descriptor inside its last
  // pair of "[" and "]", and the line's object.
  void AddDescItems(const TVardokStringList& List) override;

 protected:
  explicit TVE_WidgetListViewHandler(QTreeWidget* AControl);
  QTreeWidget* Control() const;

 private:
  qint32 FUpdateCount = 0;
};

// The list control: a flat QTreeWidget, items are its top-level items.
class TVE_ComCtrlListViewHandler : public TVE_WidgetListViewHandler {
 public:
  explicit TVE_ComCtrlListViewHandler(QTreeWidget* AListView);
  QTreeWidget* ListView() const;

  // InsertIndex -1 appends; other indexes are kept within the list.
  void* Add(TV_Object* VardokClass, qint32 InsertIndex, const QString& Name,
            const QString& Details, qint32 ImageIndex) override;
  // Appends S1, and S2 when not empty, to the item's sub-items.
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override;
  void GetSelectedClasses(QList<TV_Vardok*>& Classes) override;
  // Always true.
  bool IsVisible(void* Item) override;
  void UnSelectAll() override;
  // Appends the indexes of the selected items; false at once when one of them
  // is the destination, else whether any index was appended.
  bool GetMovedItems(qint32 DestinationIndex, TIntegerList& MovedItems) override;
  void SelectMovedItems(qint32 DestinationIndex, const TIntegerList& MovedItems) override;
  void AsTopItem(void* Item) override;
};

// The grid-style tree list: items are the control's top-level nodes.
class TVE_DevExListViewHandler : public TVE_WidgetListViewHandler {
 public:
  explicit TVE_DevExListViewHandler(QTreeWidget* ATreeList);
  QTreeWidget* TreeList() const;

  // Always appended as the last top-level node (InsertIndex is not used).
  void* Add(TV_Object* VardokClass, qint32 InsertIndex, const QString& Name,
            const QString& Details, qint32 ImageIndex) override;
  // Column 0 becomes S1, and column 1 S2 when that is not empty.
  void AddSubItems(void* Item, const QString& S1, const QString& S2) override;
  // The objects of the selected nodes that are visible, in selection order.
  void GetSelectedClasses(QList<TV_Vardok*>& Classes) override;
  bool IsVisible(void* Item) override;
  void UnSelectAll() override;
  // The tree list moves nothing: always false.
  bool GetMovedItems(qint32 DestinationIndex, TIntegerList& MovedItems) override;
  void SelectMovedItems(qint32 DestinationIndex, const TIntegerList& MovedItems) override;
};

// Reads the program's compiled-in image resource ResName (its name without regard to
// case, as resource names are) as a PNG picture; the caller owns the image. A missing
// resource or one that is no PNG picture raises EVardokError.
std::unique_ptr<QImage> LoadPngResourceBitmap(const QString& ResName);
