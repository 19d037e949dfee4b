#include "framework/persistent/node_tree.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "framework/persistent/vardok_stream.h"

// Trees live in memory only: no persistent class ids.
VARDOK_IMPLEMENT_CLASS(TVClass_VardokTreeNodes, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokTreeNode, TV_Vardok, 0, {1, "Items", "TVClass_VardokTreeNodes"},
                       {2, "Text", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokTree, TV_Vardok, 0, {1, "Items", "TVClass_VardokTreeNodes"})

namespace {

TVClass_VardokTreeNode* AsNode(TV_Vardok* v) { return dynamic_cast<TVClass_VardokTreeNode*>(v); }
TVClass_VardokTreeNodes* AsNodes(TV_Vardok* v) { return dynamic_cast<TVClass_VardokTreeNodes*>(v); }

bool IsXMLWhitespace(QStringView s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
  });
}

}  // namespace

// ---- XML document ------------------------------------------------------------------------

bool TVardokXMLNode::IsTextElement() const {
  return NodeType == TVardokXMLNodeType::Element && ChildNodes.size() == 1 &&
         (ChildNodes[0]->NodeType == TVardokXMLNodeType::Text ||
          ChildNodes[0]->NodeType == TVardokXMLNodeType::CData);
}

QString TVardokXMLNode::Text() const {
  return IsTextElement() ? ChildNodes[0]->NodeValue : QString();
}

const TVardokXMLNode* TVardokXMLDocument::DocumentElement() const {
  if (!FDocument) return nullptr;
  for (const auto& child : FDocument->ChildNodes)
    if (child->NodeType == TVardokXMLNodeType::Element) return child.get();
  return nullptr;
}

void TVardokXMLDocument::LoadFromXML(const QByteArray& AData) {
  FDocument.reset();
  auto document = std::make_unique<TVardokXMLNode>();
  std::vector<TVardokXMLNode*> open{document.get()};
  // Character data arrives in pieces (around entity references); a DOM holds one
  // text node, so the pieces are joined before whitespace-only text is dropped.
  QString pendingText;
  auto appendChild = [&](TVardokXMLNodeType type) {
    auto node = std::make_unique<TVardokXMLNode>();
    node->NodeType = type;
    TVardokXMLNode* raw = node.get();
    open.back()->ChildNodes.push_back(std::move(node));
    return raw;
  };
  auto flushText = [&]() {
    if (!pendingText.isEmpty() && !IsXMLWhitespace(pendingText))
      appendChild(TVardokXMLNodeType::Text)->NodeValue = pendingText;
    pendingText.clear();
  };

  QXmlStreamReader reader(AData);
  reader.setNamespaceProcessing(false);
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::Characters && !reader.isCDATA()) {
      pendingText += reader.text();
      continue;
    }
    if (token == QXmlStreamReader::EntityReference) {  // unresolved: its replacement text
      pendingText += reader.text();
      continue;
    }
    flushText();
    switch (token) {
      case QXmlStreamReader::StartElement: {
        if (static_cast<int>(open.size()) > MaxElementDepth)
          throw EVardokError::CreateStr(
              VFormat(QStringLiteral("XML elements nested deeper than %d levels (line %d)."),
                      {MaxElementDepth, reader.lineNumber()}));
        TVardokXMLNode* element = appendChild(TVardokXMLNodeType::Element);
        element->NodeName = reader.qualifiedName().toString();
        for (const QXmlStreamAttribute& a : reader.attributes())
          element->Attributes.append({a.qualifiedName().toString(), a.value().toString()});
        open.push_back(element);
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:  // CDATA
        appendChild(TVardokXMLNodeType::CData)->NodeValue = reader.text().toString();
        break;
      case QXmlStreamReader::Comment:
        appendChild(TVardokXMLNodeType::Comment)->NodeValue = reader.text().toString();
        break;
      case QXmlStreamReader::ProcessingInstruction: {
        TVardokXMLNode* pi = appendChild(TVardokXMLNodeType::ProcessingInstruction);
        pi->NodeName = reader.processingInstructionTarget().toString();
        pi->NodeValue = reader.processingInstructionData().toString();
        break;
      }
      default:  // document start and end, DTD, invalid (reported below)
        break;
    }
  }
  if (reader.hasError())
    throw EVardokError::CreateStr(VFormat(QStringLiteral("%s (line %d, column %d)"),
                                          {reader.errorString(), reader.lineNumber(),
                                           reader.columnNumber()}));
  FDocument = std::move(document);
}

void TVardokXMLDocument::LoadFromFile(const QString& AFileName) {
  FDocument.reset();
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EVardokError::CreateStr(file.errorString(), EC_IOError);
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EVardokError::CreateStr(file.errorString(), EC_IOError);
  LoadFromXML(data);
}

void TVardokXMLDocument::LoadFromStream(TVardokStream& S) {
  const QByteArray data = S.Data().mid(S.Position());
  S.SetPosition(S.Size());
  LoadFromXML(data);
}

// ---- Enumerators -------------------------------------------------------------------------

bool TLeafNodeEnumerator::MoveNext() {
  if (!FStarted) {
    FStarted = true;
    FCurrentVardokTreeNode = FVardokTreeNodes ? FVardokTreeNodes->GetFirstNode() : nullptr;
  } else if (FCurrentVardokTreeNode) {
    FCurrentVardokTreeNode = FCurrentVardokTreeNode->GetNext();
  }
  while (FCurrentVardokTreeNode && FCurrentVardokTreeNode->HasChildren())
    FCurrentVardokTreeNode = FCurrentVardokTreeNode->GetNext();
  return FCurrentVardokTreeNode != nullptr;
}

bool TSubTreeNodeEnumerator::MoveNext() {
  if (!FStarted) {
    FStarted = true;
    FCurrentVardokTreeNode = FVardokParentTreeNode ? FVardokParentTreeNode->GetFirstChild() : nullptr;
  } else if (FCurrentVardokTreeNode) {
    TVClass_VardokTreeNode* next = FCurrentVardokTreeNode->GetNext();
    FCurrentVardokTreeNode = next && next->HasAsParent(FVardokParentTreeNode) ? next : nullptr;
  }
  return FCurrentVardokTreeNode != nullptr;
}

std::unique_ptr<TLeafNodeEnumerator> TLeafNodes::GetEnumerator() const {
  return std::make_unique<TLeafNodeEnumerator>(FVardokTree ? FVardokTree->Items() : nullptr);
}

std::unique_ptr<TSubTreeNodeEnumerator> TSubTreeNodes::GetEnumerator() const {
  return std::make_unique<TSubTreeNodeEnumerator>(FVardokParentTreeNode);
}

// ---- Node collection ---------------------------------------------------------------------

void TVClass_VardokTreeNodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokTreeNode::StaticClass());
}

void TVClass_VardokTreeNodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokTreeNode::StaticClass();
}

TVClass_VardokTreeNode* TVClass_VardokTreeNodes::Node(qint32 AIndex) const {
  return AsNode(CollectionItemClass(AIndex));
}

TVClass_VardokTreeNode* TVClass_VardokTreeNodes::GetFirstNode() const {
  return Count() > 0 ? Node(0) : nullptr;
}

TVClass_VardokTree* TVClass_VardokTreeNodes::OwnerTree() const {
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (auto* tree = dynamic_cast<TVClass_VardokTree*>(p)) return tree;
  return nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNodes::AddChild(TVClass_VardokTreeNode* ParentNode,
                                                          const QString& AText) {
  TVClass_VardokTreeNodes* target = nullptr;
  if (ParentNode) {
    target = ParentNode->Items();
  } else if (TVClass_VardokTree* tree = OwnerTree()) {
    target = tree->Items();
  }
  if (!target) return nullptr;
  auto* node = target->AddClassToCollection<TVClass_VardokTreeNode>();
  node->SetText(AText);
  return node;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNodes::AddNodeMode(TVClass_VardokTreeNode* Destination,
                                                             const QString& AText,
                                                             TVardokNodeAttachMode Mode) {
  TVClass_VardokTreeNode* node = AddChild(nullptr, AText);
  if (node) node->MoveTo(Destination, Mode);
  return node;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNodes::GetIndexNode(qint32 AIndex) const {
  if (AIndex < 0) return nullptr;
  // The whole tree: up to the outermost node collection.
  const TVClass_VardokTreeNodes* top = this;
  while (TVClass_VardokTreeNode* owner = AsNode(top->ParentVardok)) {
    TVClass_VardokTreeNodes* outer = owner->OwnerCollection();
    if (!outer) break;
    top = outer;
  }
  TVClass_VardokTreeNode* node = top->GetFirstNode();
  for (qint32 i = 0; i < AIndex && node; ++i) node = node->GetNext();
  return node;
}

// ---- Node ----------------------------------------------------------------------------------

void TVClass_VardokTreeNode::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VardokTreeNodes>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_VardokTreeNode::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FSubTreeNodes = std::make_unique<TSubTreeNodes>(this);
}

void TVClass_VardokTreeNode::FreeRuntimeData() {
  FAttributes.reset();
  FExtData.reset();
  FSubTreeNodes.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VardokTreeNode::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* source = dynamic_cast<const TVClass_VardokTreeNode*>(Source);
  if (source && source->FAttributes) AttributesNeeded().append(*source->FAttributes);
}

void TVClass_VardokTreeNode::SetExtData(std::unique_ptr<TV_Vardok> AExtData) {
  FExtData = std::move(AExtData);
}

QStringList& TVClass_VardokTreeNode::AttributesNeeded() {
  if (!FAttributes) FAttributes = std::make_unique<QStringList>();
  return *FAttributes;
}

TVClass_VardokTreeNodes* TVClass_VardokTreeNode::Items() const {
  return GetObjectAs<TVClass_VardokTreeNodes>(1);
}

TVClass_VardokTreeNodes* TVClass_VardokTreeNode::OwnerCollection() const {
  return AsNodes(ParentVardok);
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::ParentNode() const {
  for (TV_Vardok* p = ParentVardok; p; p = p->ParentVardok)
    if (TVClass_VardokTreeNode* node = AsNode(p)) return node;
  return nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetFirstChild() const {
  TVClass_VardokTreeNodes* items = Items();
  return items ? items->GetFirstNode() : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetLastChild() const {
  TVClass_VardokTreeNodes* items = Items();
  return items && items->Count() > 0 ? items->Node(items->Count() - 1) : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetNextChild(const TVClass_VardokTreeNode* Node) {
  return Node ? Node->GetNextSibling() : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetPrevChild(const TVClass_VardokTreeNode* Node) {
  return Node ? Node->GetPrevSibling() : nullptr;
}

qint32 TVClass_VardokTreeNode::PositionInCollection() const {
  TVClass_VardokTreeNodes* owner = OwnerCollection();
  if (!owner) return -1;
  const qint32 byID = SortID - 1;
  if (byID >= 0 && byID < owner->Count() && owner->At(byID) == this) return byID;
  return owner->IndexOf(this);
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetNextSibling() const {
  const qint32 pos = PositionInCollection();
  if (pos < 0) return nullptr;
  TVClass_VardokTreeNodes* owner = OwnerCollection();
  return pos + 1 < owner->Count() ? owner->Node(pos + 1) : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetPrevSibling() const {
  const qint32 pos = PositionInCollection();
  return pos > 0 ? OwnerCollection()->Node(pos - 1) : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::NextOutsideSubtree() const {
  for (const TVClass_VardokTreeNode* n = this; n; n = n->ParentNode())
    if (TVClass_VardokTreeNode* sibling = n->GetNextSibling()) return sibling;
  return nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetNext() const {
  if (TVClass_VardokTreeNode* child = GetFirstChild()) return child;
  return NextOutsideSubtree();
}

TVClass_VardokTreeNode* TVClass_VardokTreeNode::GetPrev() const {
  TVClass_VardokTreeNode* prev = GetPrevSibling();
  if (!prev) return ParentNode();
  while (TVClass_VardokTreeNode* last = prev->GetLastChild()) prev = last;
  return prev;
}

qint32 TVClass_VardokTreeNode::GetIndex() const {
  qint32 index = 0;
  for (TVClass_VardokTreeNode* n = GetPrev(); n; n = n->GetPrev()) ++index;
  return index;
}

bool TVClass_VardokTreeNode::HasAsParent(const TVClass_VardokTreeNode* Node) const {
  if (!Node) return false;
  for (TVClass_VardokTreeNode* p = ParentNode(); p; p = p->ParentNode())
    if (p == Node) return true;
  return false;
}

qint32 TVClass_VardokTreeNode::Level() const {
  qint32 level = 0;
  for (TVClass_VardokTreeNode* p = ParentNode(); p; p = p->ParentNode()) ++level;
  return level;
}

qint32 TVClass_VardokTreeNode::TotalChildCount() const {
  qint32 total = 0;
  for (TVClass_VardokTreeNode* c = GetFirstChild(); c; c = c->GetNextSibling())
    total += 1 + c->TotalChildCount();
  return total;
}

qint32 TVClass_VardokTreeNode::ChildLevels() const {
  qint32 levels = 0;
  for (TVClass_VardokTreeNode* c = GetFirstChild(); c; c = c->GetNextSibling())
    levels = std::max(levels, 1 + c->ChildLevels());
  return levels;
}

bool TVClass_VardokTreeNode::HasChildren() const { return GetFirstChild() != nullptr; }

void TVClass_VardokTreeNode::Delete() {
  if (OwnerCollection()) RemoveFromCollection();
}

void TVClass_VardokTreeNode::MoveTo(TVClass_VardokTreeNode* Destination,
                                    TVardokNodeAttachMode Mode) {
  TVClass_VardokTreeNodes* source = OwnerCollection();
  if (!source) return;
  TVClass_VardokTreeNodes* target = nullptr;
  if (!Destination) {
    TVClass_VardokTree* tree = source->OwnerTree();
    if (!tree) return;
    target = tree->Items();
    if (Mode == gnaAddChild) Mode = gnaAdd;
    if (Mode == gnaInsert || Mode == gnaAddChildFirst) Mode = gnaAddFirst;
  } else {
    const bool asChild = Mode == gnaAddChild || Mode == gnaAddChildFirst;
    if (Destination == this && asChild) return;
    if (Destination->HasAsParent(this)) return;  // would become its own ancestor
    target = asChild ? Destination->Items() : Destination->OwnerCollection();
  }
  if (!target) return;

  // The new index; -1 stands for the end.
  qint32 newIndex = -1;
  switch (Mode) {
    case gnaAddFirst:
    case gnaAddChildFirst:
      newIndex = 0;
      break;
    case gnaInsert:
      if (Destination->SortID == 0) return;
      newIndex = Destination->PositionInCollection();
      break;
    default:
      break;
  }

  if (target == source) {
    const qint32 current = PositionInCollection();
    const qint32 to = newIndex < 0 ? source->Count() - 1 : newIndex;
    if (to == current) return;
    source->MoveItem(current, to);
    source->SetSortIDsByOrder();
    return;
  }
  // Taken out of the source first: from here on this node is held only here.
  source->Delete(this);
  target->AtInsert(newIndex < 0 ? target->Count() : std::min(newIndex, target->Count()), this);
  ParentVardok = target;
  source->SetSortIDsByOrder();
  target->SetSortIDsByOrder();
}

// ---- Tree ----------------------------------------------------------------------------------

void TVClass_VardokTree::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VardokTreeNodes>(1);
}

void TVClass_VardokTree::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FLeafNodes = std::make_unique<TLeafNodes>(this);
}

void TVClass_VardokTree::FreeRuntimeData() {
  FLeafNodes.reset();
  inherited::FreeRuntimeData();
}

TVClass_VardokTreeNodes* TVClass_VardokTree::Items() const {
  return GetObjectAs<TVClass_VardokTreeNodes>(1);
}

TVClass_VardokTreeNode* TVClass_VardokTree::RootNode() const {
  TVClass_VardokTreeNodes* items = Items();
  return items ? items->GetFirstNode() : nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTree::AddNameDescriptorNode(
    TVClass_VardokTreeNode* ParentNode, const QString& Name, const QString& Desc,
    qint32 AImageIndex, void* NodeData) {
  const QString text = Desc.isEmpty() ? Name : Name + QStringLiteral("   [") + Desc + u']';
  TVClass_VardokTreeNode* node = Items()->AddChild(ParentNode, text);
  node->SetNodeImage(AImageIndex);
  node->SetData(NodeData);
  return node;
}

TVClass_VardokTreeNode* TVClass_VardokTree::AddNameDescriptorNode(
    TVClass_VardokTreeNode* ParentNode, quint16 NameResID, const QString& Desc, qint32 AImageIndex,
    void* NodeData) {
  return AddNameDescriptorNode(ParentNode, GetMsgText(NameResID), Desc, AImageIndex, NodeData);
}

TVClass_VardokTreeNode* TVClass_VardokTree::AddNameNode(TVClass_VardokTreeNode* ParentNode,
                                                        const QString& Name, qint32 AImageIndex,
                                                        void* NodeData) {
  return AddNameDescriptorNode(ParentNode, Name, QString(), AImageIndex, NodeData);
}

TVClass_VardokTreeNode* TVClass_VardokTree::AddNameDescriptorNodeExt(
    TVClass_VardokTreeNode* ParentNode, const QString& AName, const QString& ADesc,
    qint32 AImageIndex, void* NodeData, const TV_Vardok* AExtData) {
  TVClass_VardokTreeNode* node =
      AddNameDescriptorNode(ParentNode, AName, ADesc, AImageIndex, NodeData);
  if (AExtData) node->SetExtData(AExtData->CreateRootClassCopy());
  return node;
}

TVClass_VardokTreeNode* TVClass_VardokTree::FindNode(TVClass_VardokTreeNode* StartNode,
                                                     TVardokNodeSearchOption SearchOptions,
                                                     const QString& CompareValue) const {
  if (!StartNode || !SearchOptions.Contains(gnc_NodeName)) return nullptr;
  auto matches = [&](const TVClass_VardokTreeNode* n) {
    return StrSameTextAscii(n->Text(), CompareValue);
  };
  if (SearchOptions.Contains(gns_SearchInChilds)) {
    for (TVClass_VardokTreeNode* c = StartNode->GetFirstChild(); c; c = c->GetNextSibling())
      if (matches(c)) return c;
    return nullptr;
  }
  // Depth first from StartNode through its subtree, without recursion.
  if (matches(StartNode)) return StartNode;
  TVClass_VardokTreeNode* n = StartNode->GetFirstChild();
  while (n) {
    if (matches(n)) return n;
    if (TVClass_VardokTreeNode* child = n->GetFirstChild()) {
      n = child;
      continue;
    }
    while (n && n != StartNode && !n->GetNextSibling()) n = n->ParentNode();
    n = n && n != StartNode ? n->GetNextSibling() : nullptr;
  }
  return nullptr;
}

TVClass_VardokTreeNode* TVClass_VardokTree::CheckFindNode(TVClass_VardokTreeNode* StartNode,
                                                          TVardokNodeSearchOption SearchOptions,
                                                          const QString& CompareValue) const {
  TVClass_VardokTreeNode* node = FindNode(StartNode, SearchOptions, CompareValue);
  if (!node)
    throw EVardokError::CreateStr(VFormat(QStringLiteral("Node \"%s\" not found."), {CompareValue}));
  return node;
}

void TVClass_VardokTree::LoadXML(const TVardokXMLDocument& XMLDoc) {
  Items()->FreeAll();
  const TVardokXMLNode* document = XMLDoc.DocumentNode();
  if (!document) return;
  // The document's nesting is capped when it is parsed, so recursion is bounded.
  auto visit = [this](auto& self, const TVardokXMLNode& xml, TVClass_VardokTreeNode* parent) -> void {
    TVClass_VardokTreeNode* current = parent;
    if (xml.NodeType == TVardokXMLNodeType::Element) {
      current = Items()->AddChild(parent, xml.NodeName);
      if (xml.IsTextElement())
        current->AttributesNeeded().append(QStringLiteral("Text=") + xml.Text());
      for (const auto& [name, value] : xml.Attributes)
        current->AttributesNeeded().append(name + u'=' + value);
    }
    for (const auto& child : xml.ChildNodes) self(self, *child, current);
  };
  visit(visit, *document, nullptr);
}

void TVClass_VardokTree::LoadXMLFile(const QString& FileName) {
  try {
    TVardokXMLDocument document;
    document.LoadFromFile(FileName);
    LoadXML(document);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1632, {FileName});
  }
}

void TVClass_VardokTree::LoadXMLStream(TVardokStream& S) {
  TVardokXMLDocument document;
  document.LoadFromStream(S);
  LoadXML(document);
}

void TVClass_VardokTree::ItemsToTreeView(TVE_CustomTreeViewHandler* TreeViewHandler,
                                         bool TreeNodeClassData) {
  if (!TreeViewHandler) return;
  SetTreeViewUI_Handler(TreeViewHandler);
  TreeViewHandler->BeginUpdate();
  try {
    TreeViewHandler->Clear();
    for (TVClass_VardokTreeNode* node = RootNode(); node; node = node->GetNext()) {
      TVClass_VardokTreeNode* parent = node->ParentNode();
      node->TreeViewUI_AddClass(TreeViewHandler, parent ? parent->TreeViewUI_TreeNode() : nullptr,
                                nullptr);
      // The node's Data goes to the handler untouched: whoever set it knows what it is.
      TreeViewHandler->SetNodeData(node->TreeViewUI_TreeNode(),
                                   TreeNodeClassData ? node : static_cast<TV_Vardok*>(node->Data()));
    }
  } catch (...) {
    TreeViewHandler->EndUpdate();
    throw;
  }
  TreeViewHandler->EndUpdate();
}
