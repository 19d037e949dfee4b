#include "objectmanager/vardok_tree_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidgetItemIterator>
#include <utility>

#include "core/text_search.h"
#include "data/databases/document_tree_view_access.h"
#include "framework/persistent/tv_vardok.h"
#include "objectmanager/view_handlers.h"

namespace {

constexpr qint32 StateChecked = 1;
constexpr qint32 StateUnchecked = 2;
constexpr qint32 StateCheckedDisabled = 3;
constexpr qint32 StateUncheckedDisabled = 4;

TV_Vardok* VardokOfNode(const QTreeWidgetItem* ANode) {
  TV_Object* o = ANode ? VardokItemData(ANode) : nullptr;
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

bool CaptionMatches(const QString& ACaption, const QString& AText, bool ACompleteCaption, Qt::CaseSensitivity ACase) {
  return ACompleteCaption ? ACaption.compare(AText, ACase) == 0 : ACaption.startsWith(AText, ACase);
}

QList<QTreeWidgetItem*> Siblings(const QTreeWidget* ATree, const QTreeWidgetItem* AParent) {
  QList<QTreeWidgetItem*> out;
  if (AParent) {
    for (int i = 0; i < AParent->childCount(); ++i) out.append(AParent->child(i));
  } else {
    for (int i = 0; i < ATree->topLevelItemCount(); ++i) out.append(ATree->topLevelItem(i));
  }
  return out;
}

qint32 CheckedLeavesBelow(const QTreeWidgetItem* ANode) {
  qint32 n = 0;
  for (int i = 0; i < ANode->childCount(); ++i) {
    const QTreeWidgetItem* child = ANode->child(i);
    if (child->childCount() == 0)
      n += TVardokTreeView::StateIndex(child) == StateChecked ? 1 : 0;
    else
      n += CheckedLeavesBelow(child);
  }
  return n;
}

}  // namespace

void VardokTraverseCheckDown(QTreeWidgetItem* ANode, bool AChecked) {
  for (int i = 0; i < ANode->childCount(); ++i) {
    QTreeWidgetItem* child = ANode->child(i);
    const qint32 state = TVardokTreeView::StateIndex(child);
    if (AChecked && state == StateUnchecked) TVardokTreeView::SetStateIndex(child, StateChecked);
    if (!AChecked && state == StateChecked) TVardokTreeView::SetStateIndex(child, StateUnchecked);
    VardokTraverseCheckDown(child, AChecked);
  }
}

void VardokTraverseCheckUp(QTreeWidgetItem* ANode, bool AChecked) {
  for (QTreeWidgetItem* node = ANode; QTreeWidgetItem* parent = node->parent(); node = parent) {
    const qint32 state = TVardokTreeView::StateIndex(parent);
    if (AChecked) {
      if (state == StateUnchecked) TVardokTreeView::SetStateIndex(parent, StateChecked);
    } else if (state == StateChecked) {
      // The node itself counts from the second level on: a parent that stayed checked
      // keeps its ancestors checked.
      bool childChecked = false;
      for (int i = 0; i < parent->childCount() && !childChecked; ++i)
        childChecked = TVardokTreeView::StateIndex(parent->child(i)) == StateChecked;
      TVardokTreeView::SetStateIndex(parent, childChecked ? StateChecked : StateUnchecked);
    }
  }
}

namespace {
// The documents' tree of the data below fills this control through these operations.
const bool kDocumentTreeViewAccessInstalled = [] {
  TDocumentTreeViewAccess access;
  access.BeginUpdate = [](TVardokTreeView* ATree) { ATree->BeginUpdate(); };
  access.EndUpdate = [](TVardokTreeView* ATree) { ATree->EndUpdate(); };
  access.AddChild = [](TVardokTreeView* ATree, QTreeWidgetItem* AParent, const QString& AText) {
    return ATree->AddChild(AParent, AText);
  };
  access.SetNodeData = &TVardokTreeView::SetNodeData;
  access.SetImages = [](QTreeWidgetItem* ANode, qint32 AImage) {
    TVardokTreeView::SetImageIndex(ANode, AImage);
    TVardokTreeView::SetSelectedIndex(ANode, AImage);
  };
  SetDocumentTreeViewAccess(std::move(access));
  return true;
}();
}  // namespace

TVardokTreeView::TVardokTreeView(QWidget* AParent)
    : QTreeWidget(AParent), FTreeViewHandler(std::make_unique<TVE_ComCtrlTreeViewHandler>(this)) {
  setHeaderHidden(true);
}

TVardokTreeView::~TVardokTreeView() = default;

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

void TVardokTreeView::SetStateIndex(QTreeWidgetItem* ANode, qint32 AIndex) {
  ANode->setData(0, VardokStateIndexRole, AIndex);
}

qint32 TVardokTreeView::StateIndex(const QTreeWidgetItem* ANode) {
  const QVariant v = ANode->data(0, VardokStateIndexRole);
  return v.isValid() ? v.toInt() : 0;
}

void TVardokTreeView::ToggleNodeState(QTreeWidgetItem* Node) {
  if (!Node) return;
  bool checked = false;
  switch (StateIndex(Node)) {
    case StateUnchecked:
      SetStateIndex(Node, StateChecked);
      checked = true;
      break;
    case StateChecked:
      SetStateIndex(Node, StateUnchecked);
      break;
    case StateCheckedDisabled:
      if (!FAllowUncheckDisabled) return;
      SetStateIndex(Node, StateUncheckedDisabled);
      break;
    default:
      return;
  }
  if (FAutoTraverse.testFlag(vtto_TraverseUp)) VardokTraverseCheckUp(Node, checked);
  if (FAutoTraverse.testFlag(vtto_TraverseDown)) VardokTraverseCheckDown(Node, checked);
  if (OnToggleNodeState) OnToggleNodeState(this, Node);
}

void TVardokTreeView::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Space && SelectedNode() && StateIndex(SelectedNode()) != 0)
    ToggleNodeState(SelectedNode());
  QTreeWidget::keyPressEvent(AEvent);
}

QTreeWidgetItem* TVardokTreeView::SelectedNode() const {
  QTreeWidgetItem* item = currentItem();
  if (item && item->isSelected()) return item;
  const QList<QTreeWidgetItem*> items = selectedItems();
  return items.isEmpty() ? nullptr : items.first();
}

QString TVardokTreeView::GetFullItemName(const QTreeWidgetItem* Node, QChar Separator) const {
  QStringList parts;
  for (const QTreeWidgetItem* n = Node; n; n = n->parent()) parts.prepend(n->text(0));
  return parts.join(Separator);
}

bool TVardokTreeView::NodeIsObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass) {
  return NodeObjectClass(Node, AObjectClass) != nullptr;
}

TV_Vardok* TVardokTreeView::NodeObjectClass(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass) {
  TV_Vardok* data = VardokOfNode(Node);
  return data && AObjectClass && data->InheritsFrom(AObjectClass) ? data : nullptr;
}

TV_Vardok* TVardokTreeView::SelectedObjectClass(const TV_VardokClassInfo* AObjectClass) const {
  return NodeObjectClass(SelectedNode(), AObjectClass);
}

TV_Vardok* TVardokTreeView::GetParentClassNode(const QTreeWidgetItem* Node, const TV_VardokClassInfo* AObjectClass) {
  for (const QTreeWidgetItem* n = Node ? Node->parent() : nullptr; n; n = n->parent())
    if (TV_Vardok* data = NodeObjectClass(n, AObjectClass)) return data;
  return nullptr;
}

QTreeWidgetItem* TVardokTreeView::FindNodeByCaption(const QString& ACaption, bool CompleteCaption,
                                                    bool IgnoreCase) const {
  const Qt::CaseSensitivity cs = IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (QTreeWidgetItemIterator it(const_cast<TVardokTreeView*>(this)); *it; ++it)
    if (CaptionMatches((*it)->text(0), ACaption, CompleteCaption, cs)) return *it;
  return nullptr;
}

QTreeWidgetItem* TVardokTreeView::FindChildNodeByCaption(QTreeWidgetItem* ParentNode, const QString& ACaption,
                                                         bool CompleteCaption) const {
  for (QTreeWidgetItem* n : Siblings(this, ParentNode))
    if (CaptionMatches(n->text(0), ACaption, CompleteCaption, Qt::CaseSensitive)) return n;
  return nullptr;
}

QTreeWidgetItem* TVardokTreeView::FindSiblingNodeByCaption(QTreeWidgetItem* Node, const QString& ACaption,
                                                           bool CompleteCaption, bool IgnoreCurrentNode) const {
  if (!Node) return nullptr;
  for (QTreeWidgetItem* n : Siblings(this, Node->parent())) {
    if (IgnoreCurrentNode && n == Node) continue;
    if (CaptionMatches(n->text(0), ACaption, CompleteCaption, Qt::CaseSensitive)) return n;
  }
  return nullptr;
}

QTreeWidgetItem* TVardokTreeView::SearchNode(TVardokSearchOptions SearchOptions, QTreeWidgetItem* ParentNode,
                                             const TV_VardokClassInfo* AObjectClass, const TV_Object* AObjectData,
                                             const QString& ASearchString) const {
  auto passes = [&](const QTreeWidgetItem* n) {
    if (SearchOptions.testFlag(vso_ClassData) && VardokItemData(n) != AObjectData) return false;
    if (SearchOptions.testFlag(vso_ClassType) && !NodeIsObjectClass(n, AObjectClass)) return false;
    if (SearchOptions.testFlag(vso_Descriptor) && StrGetLastEnclosed(n->text(0), u'[', u']') != ASearchString)
      return false;
    return true;
  };
  if (SearchOptions.testFlag(vso_SearchChildsOnly)) {
    for (QTreeWidgetItem* n : Siblings(this, ParentNode))
      if (passes(n)) return n;
    return nullptr;
  }
  for (QTreeWidgetItemIterator it(const_cast<TVardokTreeView*>(this)); *it; ++it)
    if (passes(*it)) return *it;
  return nullptr;
}

QTreeWidgetItem* TVardokTreeView::SearchNodeByData(const TV_Object* AObjectData) {
  QTreeWidgetItem* node = SearchNode(vso_ClassData, nullptr, nullptr, AObjectData, QString());
  if (node) {
    setCurrentItem(node);
    node->setSelected(true);
  }
  return node;
}

QPoint TVardokTreeView::NodeMethodPosition(QTreeWidgetItem* Node) const {
  if (!Node) return viewport()->mapToGlobal(QPoint(0, 0));
  return viewport()->mapToGlobal(visualItemRect(Node).bottomRight());
}

QPoint TVardokTreeView::SelectedNodeMethodPosition() const { return NodeMethodPosition(SelectedNode()); }

void TVardokTreeView::AddSelectedMacroParameter(QLineEdit* EditComponent) const {
  QTreeWidgetItem* node = SelectedNode();
  if (!EditComponent || !node || node->childCount() > 0) return;
  const QString insertion = u'$' + StrGetLastEnclosed(node->text(0), u'[', u']') + u'$';
  QString text = EditComponent->text();
  const int pos = EditComponent->cursorPosition();
  text.insert(pos, insertion);
  EditComponent->setText(text);
  EditComponent->setCursorPosition(pos + static_cast<int>(insertion.size()));
}

void TVardokTreeView::FullExpand() { expandAll(); }

qint32 TVardokTreeView::CheckedCount() const { return GetStateSelectedCount(nullptr); }

qint32 TVardokTreeView::GetStateSelectedCount(QTreeWidgetItem* AStartNode) const {
  if (AStartNode) return CheckedLeavesBelow(AStartNode);
  return CheckedLeavesBelow(invisibleRootItem());
}
