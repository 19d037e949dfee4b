#pragma once
// What the documents' tree (TVClass_DocumentsOfObject::GenTree, SetRootImageIndex) needs of
// the system's tree control. The control sits above the data, so its unit lends these
// operations when it is loaded; a program without the control has no tree to fill, and
// without them nothing is shown.

#include <QString>
#include <QtGlobal>
#include <functional>

class QTreeWidgetItem;
class TV_Object;
class TVardokTreeView;

struct TDocumentTreeViewAccess {
  std::function<void(TVardokTreeView* ATree)> BeginUpdate;
  std::function<void(TVardokTreeView* ATree)> EndUpdate;
  // A new node with the text below AParent; at the top without one.
  std::function<QTreeWidgetItem*(TVardokTreeView* ATree, QTreeWidgetItem* AParent, const QString& AText)> AddChild;
  std::function<void(QTreeWidgetItem* ANode, TV_Object* AData)> SetNodeData;
  // The node's image and selected image.
  std::function<void(QTreeWidgetItem* ANode, qint32 AImage)> SetImages;
};

const TDocumentTreeViewAccess& DocumentTreeViewAccess();
void SetDocumentTreeViewAccess(TDocumentTreeViewAccess AAccess);
