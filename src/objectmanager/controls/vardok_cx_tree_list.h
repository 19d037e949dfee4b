#pragma once
// TVardokCxTreeList: the system's tree-list control, a QTreeWidget with columns that
// serves as a list box, a check-list box, a two-column descriptor list, a list of
// model objects with chosen property columns, or a tree built from a node tree. It
// owns a tree-list view handler so that any model object can fill it through the
// list-view hooks. Nodes may point to model objects, which the caller keeps alive;
// check boxes are the items' check state in column 0.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/collection_options.h"

class QTreeWidgetItem;
class TV_Object;
class TV_Vardok;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
struct TV_VardokClassInfo;
class TVE_DevExListViewHandler;


enum TVardokTreeBuildOption : quint8 {
  vtbo_SimpleText = 0,
  vtbo_NameDescriptor = 1,
  vtbo_CASNumber = 2,
  vtbo_DescFirstDelimiter = 3,
  vtbo_DescTab = 4,
  vtbo_Unit = 5,
  vtbo_CheckGroup = 6,
};
// Bit n stands for the option of value n.
using TVardokTreeBuildOptions = quint8;
constexpr TVardokTreeBuildOptions VardokTreeBuildOption(TVardokTreeBuildOption AOption) {
  return static_cast<TVardokTreeBuildOptions>(1u << AOption);
}

// The column texts of a node-tree text T (name, descriptor, CAS number), as the build
// options split it; what BuildFromVardokTree shows for nodes without node data.
QStringList VardokTreeNodeTexts(const QString& T, TVardokTreeBuildOptions AOptions);

class TVardokCxTreeList : public QTreeWidget {
 public:
  explicit TVardokCxTreeList(QWidget* AParent = nullptr);
  ~TVardokCxTreeList() override;

  TVE_DevExListViewHandler* ListViewHandler() const { return FListViewHandler.get(); }

  // Placed on AParent, filling its client area within the margins.
  void AlignMargins(QWidget* AParent, int Left, int Top, int Right, int Bottom);
  void SimpleView();
  void SetFrameEditMode(bool EditMode) { setEnabled(EditMode); }

  // ---- Columns --------------------------------------------------------------------------
  // Width -1 keeps the default width. The sort order, when given, sorts by the column.
  qint32 AddColumn(const QString& ColumnCaption, qint32 ColumnWidth = -1);
  qint32 AddColumn(quint16 ColumnCaption, qint32 ColumnWidth = -1);
  qint32 AddColumn(quint16 ColumnCaption, qint32 ColumnWidth, Qt::SortOrder ColumnSortType);
  // A column whose value j shows the image Images[j].
  qint32 AddImageColumn(const QString& ColumnCaption, qint32 ColumnWidth, const QList<qint32>& Images);
  QList<qint32> ColumnImages(qint32 AColumn) const;
  // Indexes outside the columns are ignored.
  void ChangeColumnName(qint32 ColumnIndex, const QString& ColumnCaption);
  void ChangeColumnName(qint32 ColumnIndex, quint16 ColumnCaption);
  // Case-sensitive; -1 when none.
  qint32 IndexOfColumnName(const QString& AColumnCaption) const;

  // ---- List modes -----------------------------------------------------------------------
  qint32 PrepareAsListBox(quint16 ColumnCaption, Qt::SortOrder ColumnSortType);
  // Top-level nodes get check boxes.
  qint32 PrepareAsCheckListBox(quint16 ColumnCaption, Qt::SortOrder ColumnSortType);
  void SetListBoxColumnCaption(quint16 ColumnCaption) { ChangeColumnName(0, ColumnCaption); }
  QTreeWidgetItem* AddListBoxText(const QString& Value);
  // Replaces the top-level nodes by one node per item of the collection.
  void AddListBoxItems(const TV_Vardok& CollectionClass);
  // Column 0 is the item's list-box text; the node shows the item.
  QTreeWidgetItem* AddListBoxItem(TV_Vardok* CollectionItem);
  void PrepareAsDescriptorList(quint16 NameColumnCaption, quint16 DescColumnCaption);
  // Column 1 of the selected node when exactly one is selected.
  QString SelectedDescriptor() const;

  // ---- Nodes ----------------------------------------------------------------------------
  QTreeWidgetItem* AddItem();
  QTreeWidgetItem* AddChildVardokClass(QTreeWidgetItem* Parent, TV_Vardok* VardokClass,
                                       const QList<qint32>& Properties);
  QTreeWidgetItem* AddCheckItem(QTreeWidgetItem* AParent, quint16 ACaption, qint32 AImageIndex, bool AChecked);
  // The selected node when exactly one is selected.
  QTreeWidgetItem* Selected() const;
  static bool NodeIsObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass);
  static TV_Vardok* NodeObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass);
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const;
  static void SetNodeData(QTreeWidgetItem* ANode, TV_Object* AData);
  static void SetImageIndex(QTreeWidgetItem* ANode, qint32 AIndex);
  static qint32 ImageIndex(const QTreeWidgetItem* ANode);
  // The first node in the order of all nodes whose text in Column equals SearchText.
  QTreeWidgetItem* FindNode(const QString& SearchText, qint32 Column, TStringSearchType SearchType) const;
  // Checked nodes without children.
  bool HasCheckedLeaf() const;
  qint32 CheckedCount() const;
  // Below the selected node's row, at the left edge of Column.
  QPoint PopupPos(qint32 Column) const;

  // ---- Expansion memory -----------------------------------------------------------------
  void GetExpandedNodes(QStringList& AList) const;
  void SetExpandedNodes(const QStringList& ANodeList);

  // ---- Building from model data ---------------------------------------------------------
  void BuildFromVardokClass(TV_Vardok* AVardokClass);
  void BuildFromVardokTree(TVClass_VardokTree* VardokTree, TVardokTreeBuildOptions VardokTreeBuildOptions);
  QTreeWidgetItem* AddVardokTreeNodeClass(TVClass_VardokTreeNode* VardokTreeNode, QTreeWidgetItem* ParentNode,
                                          TVardokTreeBuildOptions VardokTreeBuildOptions);
  QTreeWidgetItem* AddVardokTreeNode(TVClass_VardokTreeNode* VardokTreeNode, QTreeWidgetItem* ParentNode,
                                     TVardokTreeBuildOptions VardokTreeBuildOptions);

  // ---- Filtering ------------------------------------------------------------------------
  // Object nodes of class id AClassType stay visible when one of the columns contains
  // the text (ignoring case); other nodes when they have children. Empty: all visible.
  void SetVisibleNodes(const QString& ASearchString, qint32 AClassType, const QList<qint32>& AColumnIndex);
  // Hides, pass by pass, visible parents without a visible child.
  void RemoveUselessParents();

 private:
  QList<QTreeWidgetItem*> AllNodes() const;
  std::unique_ptr<TVE_DevExListViewHandler> FListViewHandler;
};
