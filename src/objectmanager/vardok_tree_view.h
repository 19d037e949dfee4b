#pragma once
// TVardokTreeView: the system's tree control. What the document model asks of it so
// far: an update bracket, top-level and child nodes with a text, and per node the
// object it shows, an image index and a selected-image index.

#include <QString>
#include <QTreeWidget>
#include <QtGlobal>

class QTreeWidgetItem;
class TV_Object;

// The selected-image index of a node (column 0); the image index is VardokImageIndexRole.
inline constexpr int VardokSelectedIndexRole = Qt::UserRole + 3;

class TVardokTreeView : public QTreeWidget {
 public:
  explicit TVardokTreeView(QWidget* AParent = nullptr);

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

 private:
  qint32 FUpdateCount = 0;
};
