#include "objectmanager/vardok_tree_view.h"

#include "objectmanager/view_handlers.h"

TVardokTreeView::TVardokTreeView(QWidget* AParent) : QTreeWidget(AParent) { setHeaderHidden(true); }

void TVardokTreeView::BeginUpdate() {
  if (FUpdateCount++ == 0) setUpdatesEnabled(false);
}

void TVardokTreeView::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) setUpdatesEnabled(true);
}

QTreeWidgetItem* TVardokTreeView::AddChild(QTreeWidgetItem* AParent, const QString& AText) {
  auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(this);
  node->setText(0, AText);
  return node;
}

void TVardokTreeView::SetNodeData(QTreeWidgetItem* ANode, TV_Object* AData) {
  ANode->setData(0, VardokItemDataRole, QVariant::fromValue(static_cast<void*>(AData)));
}

TV_Object* TVardokTreeView::NodeData(const QTreeWidgetItem* ANode) { return VardokItemData(ANode); }

void TVardokTreeView::SetImageIndex(QTreeWidgetItem* ANode, qint32 AIndex) {
  ANode->setData(0, VardokImageIndexRole, AIndex);
}

qint32 TVardokTreeView::ImageIndex(const QTreeWidgetItem* ANode) {
  const QVariant v = ANode->data(0, VardokImageIndexRole);
  return v.isValid() ? v.toInt() : -1;
}

void TVardokTreeView::SetSelectedIndex(QTreeWidgetItem* ANode, qint32 AIndex) {
  ANode->setData(0, VardokSelectedIndexRole, AIndex);
}

qint32 TVardokTreeView::SelectedIndex(const QTreeWidgetItem* ANode) {
  const QVariant v = ANode->data(0, VardokSelectedIndexRole);
  return v.isValid() ? v.toInt() : -1;
}
