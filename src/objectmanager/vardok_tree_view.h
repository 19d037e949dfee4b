#pragma once
// TVardokTreeView: the system's tree control. Besides the nodes the document model
// fills (a text, the object shown, an image and a selected-image index per node) it
// keeps three-state check boxes that propagate up and down the tree, finds nodes by
// caption, descriptor or object, and owns the tree-view handler through which model
// code fills it without knowing this class.
//
// Check states are the nodes' state indexes (VardokStateIndexRole): 1 checked,
// 2 unchecked, 3 checked and disabled, 4 unchecked and disabled; none or 0 means no
// check box. The descriptor of a node is the text inside the last "[" ... "]" of its
// caption. The control runs on the thread that owns it, as every widget does.

#include <QFlags>
#include <QPoint>
#include <QString>
#include <QTreeWidget>
#include <QtGlobal>
#include <functional>
#include <memory>

class QLineEdit;
class QTreeWidgetItem;
class TV_Object;
class TV_Vardok;
struct TV_VardokClassInfo;
class TVE_ComCtrlTreeViewHandler;

// The selected-image index of a node (column 0); the image index is VardokImageIndexRole.
inline constexpr int VardokSelectedIndexRole = Qt::UserRole + 3;

enum TVardokTraverseTreeOption : quint8 { vtto_TraverseDown = 1, vtto_TraverseUp = 2 };
using TVardokTraverseTreeOptions = QFlags<TVardokTraverseTreeOption>;

enum TVardokSearchOption : quint8 {
  vso_SearchChildsOnly = 1,
  vso_ClassType = 2,
  vso_ClassData = 4,
  vso_Descriptor = 8,
};
using TVardokSearchOptions = QFlags<TVardokSearchOption>;

// Check-state propagation after ANode was toggled to checked (AChecked) or unchecked:
// down, every descendant in the opposite enabled state follows (disabled states stay);
// up, each ancestor is checked when the node was checked, and when it was unchecked
// a checked ancestor stays checked only while one of its children is checked.
void VardokTraverseCheckDown(QTreeWidgetItem* ANode, bool AChecked);
void VardokTraverseCheckUp(QTreeWidgetItem* ANode, bool AChecked);

class TVardokTreeView : public QTreeWidget {
 public:
  explicit TVardokTreeView(QWidget* AParent = nullptr);
  ~TVardokTreeView() override;

  void BeginUpdate();
  void EndUpdate();
  // A top-level node when AParent is nil.
  QTreeWidgetItem* AddChild(QTreeWidgetItem* AParent, const QString& AText);

  static void SetNodeData(QTreeWidgetItem* ANode, TV_Object* AData);
  static TV_Object* NodeData(const QTreeWidgetItem* ANode);
  static void SetImageIndex(QTreeWidgetItem* ANode, qint32 AIndex);
  static qint32 ImageIndex(const QTreeWidgetItem* ANode);
  static void SetSelectedIndex(QTreeWidgetItem* ANode, qint32 AIndex);
  static qint32 SelectedIndex(const QTreeWidgetItem* ANode);
  // The check state of a node; 0 when it has none.
  static void SetStateIndex(QTreeWidgetItem* ANode, qint32 AIndex);
  static qint32 StateIndex(const QTreeWidgetItem* ANode);

  TVE_ComCtrlTreeViewHandler* TreeViewHandler() const { return FTreeViewHandler.get(); }

  bool AllowUncheckDisabled() const { return FAllowUncheckDisabled; }
  void SetAllowUncheckDisabled(bool AValue) { FAllowUncheckDisabled = AValue; }
  TVardokTraverseTreeOptions AutoTraverse() const { return FAutoTraverse; }
  void SetAutoTraverse(TVardokTraverseTreeOptions AValue) { FAutoTraverse = AValue; }
  std::function<void(TVardokTreeView*, QTreeWidgetItem*)> OnToggleNodeState;
  QTreeWidgetItem* LastHintNode = nullptr;

  // 2 -> 1, 1 -> 2, 3 -> 4 only with AllowUncheckDisabled; others stay. A change
  // propagates as AutoTraverse says and then fires OnToggleNodeState.
  void ToggleNodeState(QTreeWidgetItem* Node);

  // The captions from the root down to Node joined by Separator.
  QString GetFullItemName(const QTreeWidgetItem* Node, QChar Separator) const;
  static bool NodeIsObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass);
  static TV_Vardok* NodeObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass);
  TV_Vardok* SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const;
  // The object of the nearest ancestor whose object is of that class.
  static TV_Vardok* GetParentClassNode(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass);

  // The first node in tree order whose caption equals ACaption (CompleteCaption) or
  // starts with it.
  QTreeWidgetItem* FindNodeByCaption(const QString& ACaption, bool CompleteCaption, bool IgnoreCase) const;
  // Case-sensitive; a top-level search when ParentNode is nil.
  QTreeWidgetItem* FindChildNodeByCaption(QTreeWidgetItem* ParentNode, const QString& ACaption,
                                          bool CompleteCaption) const;
  QTreeWidgetItem* FindSiblingNodeByCaption(QTreeWidgetItem* Node, const QString& ACaption, bool CompleteCaption,
                                            bool IgnoreCurrentNode) const;
  // The first node (children of ParentNode only with vso_SearchChildsOnly, else all in
  // tree order) that passes every chosen test.
  QTreeWidgetItem* SearchNode(TVardokSearchOptions SearchOptions, QTreeWidgetItem* ParentNode,
                              const TV_VardokClassInfo* AObjectClass, const TV_Object* AObjectData,
                              const QString& ASearchString) const;
  // Selects and answers the node that shows AObjectData.
  QTreeWidgetItem* SearchNodeByData(const TV_Object* AObjectData);

  // The bottom-right corner of the node's text rectangle on screen (the client
  // origin for nil): where a node's method menu opens.
  QPoint NodeMethodPosition(QTreeWidgetItem* Node) const;
  QPoint SelectedNodeMethodPosition() const;
  // For a selected leaf: "$" + its descriptor + "$" at the caret of the edit.
  void AddSelectedMacroParameter(QLineEdit* EditComponent) const;

  void FullExpand();
  // Checked leaves (state 1) in the whole tree / below AStartNode (the whole tree for nil).
  qint32 CheckedCount() const;
  qint32 GetStateSelectedCount(QTreeWidgetItem* AStartNode) const;

 protected:
  // The space bar toggles the selected node's check state.
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  QTreeWidgetItem* SelectedNode() const;
  qint32 FUpdateCount = 0;
  bool FAllowUncheckDisabled = false;
  TVardokTraverseTreeOptions FAutoTraverse = vtto_TraverseDown;
  std::unique_ptr<TVE_ComCtrlTreeViewHandler> FTreeViewHandler;
};
