#pragma once
// General trees of text nodes built from model objects: pick lists, parameter
// trees, code, formula and layer-description trees. Each node has a text, an
// image, optional name=value attribute lines, an untyped data reference, an
// optional owned model object and any number of child nodes. Trees live in memory
// only (no persistent class ids); they load from XML, are searched and walked in
// depth-first order, move nodes, and show themselves in a tree-view handler.
//
// A node's position in its collection is its SortID minus one; every operation
// here that adds, moves or removes nodes keeps the SortIDs of the collections it
// touches at 1 .. n.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"

class TVardokStream;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TVClass_VardokTreeNodes;

// ---- A small XML document object model --------------------------------------------
// What the node trees read of an XML document: elements with their attributes in
// document order (the platform's DOM keeps attributes in a hash), text, CDATA,
// comments and processing instructions. Whitespace-only text is dropped, as a DOM
// that does not preserve whitespace does. External entities are never fetched.
enum class TVardokXMLNodeType : quint8 {
  Document,
  Element,
  Text,
  CData,
  Comment,
  ProcessingInstruction
};

class TVardokXMLNode {
 public:
  TVardokXMLNodeType NodeType = TVardokXMLNodeType::Document;
  QString NodeName;   // element name or processing-instruction target
  QString NodeValue;  // text, CDATA, comment or processing-instruction data
  QList<QPair<QString, QString>> Attributes;  // name, value; document order
  std::vector<std::unique_ptr<TVardokXMLNode>> ChildNodes;

  // An element whose only child is text (or CDATA).
  bool IsTextElement() const;
  // The text of a text element; empty otherwise.
  QString Text() const;
};

class TVardokXMLDocument {
 public:
  // Element nesting deeper than this is refused: the node trees built from a
  // document are freed recursively.
  static constexpr int MaxElementDepth = 256;

  // Parses the bytes; the encoding comes from the byte-order mark or the XML
  // declaration (UTF-8 by default). A document that is not well-formed raises
  // EVardokError and leaves the document empty.
  void LoadFromXML(const QByteArray& AData);
  // Reads the file and parses it; a file that cannot be read raises EVardokError.
  void LoadFromFile(const QString& AFileName);
  // Parses the rest of the stream from its position.
  void LoadFromStream(TVardokStream& S);

  bool Active() const { return FDocument != nullptr; }
  // The document node (nil before a successful load).
  const TVardokXMLNode* DocumentNode() const { return FDocument.get(); }
  // The root element (nil before a successful load).
  const TVardokXMLNode* DocumentElement() const;

 private:
  std::unique_ptr<TVardokXMLNode> FDocument;
};

// ---- Node trees ---------------------------------------------------------------------

enum TVardokNodeSearchFlag : quint8 {
  gns_SearchInChilds = 0,
  gns_SearchRecursive = 1,
  gnc_NodeName = 2,
  gnc_Attribute = 3,
};
using TVardokNodeSearchOption = TEnumSet<TVardokNodeSearchFlag>;

enum TVardokNodeAttachMode : quint8 {
  gnaAdd = 0,
  gnaAddFirst = 1,
  gnaInsert = 2,
  gnaAddChild = 3,
  gnaAddChildFirst = 4,
};

// Walks all leaves of a tree in depth-first order. MoveNext first, then Current.
class TLeafNodeEnumerator {
 public:
  explicit TLeafNodeEnumerator(TVClass_VardokTreeNodes* AVardokTreeNodes)
      : FVardokTreeNodes(AVardokTreeNodes) {}
  bool MoveNext();
  TVClass_VardokTreeNode* Current() const { return FCurrentVardokTreeNode; }

 private:
  TVClass_VardokTreeNodes* FVardokTreeNodes;
  TVClass_VardokTreeNode* FCurrentVardokTreeNode = nullptr;
  bool FStarted = false;
};

// Walks all descendants of one node in depth-first order.
class TSubTreeNodeEnumerator {
 public:
  explicit TSubTreeNodeEnumerator(TVClass_VardokTreeNode* AVardokParentTreeNode)
      : FVardokParentTreeNode(AVardokParentTreeNode) {}
  bool MoveNext();
  TVClass_VardokTreeNode* Current() const { return FCurrentVardokTreeNode; }

 private:
  TVClass_VardokTreeNode* FVardokParentTreeNode;
  TVClass_VardokTreeNode* FCurrentVardokTreeNode = nullptr;
  bool FStarted = false;
};

// The leaves of a tree; each enumerator starts from the tree's top level as it is then.
class TLeafNodes {
 public:
  explicit TLeafNodes(TVClass_VardokTree* AVardokTree) : FVardokTree(AVardokTree) {}
  std::unique_ptr<TLeafNodeEnumerator> GetEnumerator() const;

 private:
  TVClass_VardokTree* FVardokTree;
};

// The descendants of a node.
class TSubTreeNodes {
 public:
  explicit TSubTreeNodes(TVClass_VardokTreeNode* AVardokParentTreeNode)
      : FVardokParentTreeNode(AVardokParentTreeNode) {}
  std::unique_ptr<TSubTreeNodeEnumerator> GetEnumerator() const;

 private:
  TVClass_VardokTreeNode* FVardokParentTreeNode;
};

// A collection of tree nodes (only nodes: stored items of other classes are dropped).
class TVClass_VardokTreeNodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokTreeNodes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 NodeCount() const { return Count(); }
  TVClass_VardokTreeNode* Node(qint32 AIndex) const;
  TVClass_VardokTreeNode* GetFirstNode() const;
  // A new node with the text under ParentNode, or at the top level of the tree
  // this collection belongs to (nil when it belongs to no tree).
  TVClass_VardokTreeNode* AddChild(TVClass_VardokTreeNode* ParentNode, const QString& AText);
  // AddChild at the top level, then MoveTo (Destination, Mode) on the new node.
  TVClass_VardokTreeNode* AddNodeMode(TVClass_VardokTreeNode* Destination, const QString& AText,
                                      TVardokNodeAttachMode Mode);
  // The node at depth-first position AIndex of the whole tree; nil past its end.
  TVClass_VardokTreeNode* GetIndexNode(qint32 AIndex) const;
  // The tree this collection belongs to, nil when none.
  TVClass_VardokTree* OwnerTree() const;
};

class TVClass_VardokTreeNode : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokTreeNode, TV_Vardok)

 public:
  using TV_Vardok::Delete;
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // Appends the source's attribute lines (the other run-time members are not copied).
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override { return Text(); }
  void SetUserClassName(const QString& V) override { SetText(V); }
  qint32 GetImageIndex() const override { return FNodeImage; }

  TVClass_VardokTreeNodes* Items() const;
  QString Text() const { return GetPVString(2); }
  void SetText(const QString& AText) { SetPVString(2, AText); }
  qint32 NodeImage() const { return FNodeImage; }
  void SetNodeImage(qint32 AImage) { FNodeImage = AImage; }
  void* Data() const { return FData; }
  void SetData(void* AData) { FData = AData; }
  TV_Vardok* ExtData() const { return FExtData.get(); }
  // The node owns the object from now on (the one held before is freed).
  void SetExtData(std::unique_ptr<TV_Vardok> AExtData);
  TSubTreeNodes* SubTreeNodes() const { return FSubTreeNodes.get(); }
  // Name=value lines; nil until AttributesNeeded.
  QStringList* Attributes() const { return FAttributes.get(); }
  QStringList& AttributesNeeded();

  // The collection that holds this node, nil when it is in none.
  TVClass_VardokTreeNodes* OwnerCollection() const;
  TVClass_VardokTreeNode* ParentNode() const;
  TVClass_VardokTreeNode* GetFirstChild() const;
  TVClass_VardokTreeNode* GetLastChild() const;
  static TVClass_VardokTreeNode* GetNextChild(const TVClass_VardokTreeNode* Node);
  static TVClass_VardokTreeNode* GetPrevChild(const TVClass_VardokTreeNode* Node);
  TVClass_VardokTreeNode* GetNextSibling() const;
  TVClass_VardokTreeNode* GetPrevSibling() const;
  TVClass_VardokTreeNode* GetNext() const;
  TVClass_VardokTreeNode* GetPrev() const;
  qint32 GetIndex() const;
  void MoveTo(TVClass_VardokTreeNode* Destination, TVardokNodeAttachMode Mode);
  bool HasAsParent(const TVClass_VardokTreeNode* Node) const;
  qint32 Level() const;
  qint32 TotalChildCount() const;
  qint32 ChildLevels() const;
  bool HasChildren() const;
  // Removes the node with its subtree from its collection and frees it; the node
  // does not exist afterwards. Nothing for a node in no collection.
  void Delete();

 private:
  // The node's index in its collection (SortID - 1 when that is still true).
  qint32 PositionInCollection() const;
  // The next node in depth-first order that is not below this node.
  TVClass_VardokTreeNode* NextOutsideSubtree() const;

  std::unique_ptr<TSubTreeNodes> FSubTreeNodes;
  void* FData = nullptr;  // not owned
  qint32 FNodeImage = 0;
  std::unique_ptr<TV_Vardok> FExtData;
  std::unique_ptr<QStringList> FAttributes;
};

class TVClass_VardokTree : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokTree, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_VardokTreeNodes* Items() const;
  TVClass_VardokTreeNode* RootNode() const;
  TLeafNodes* LeafNodes() const { return FLeafNodes.get(); }

  // Text Name, or Name + "   [" + Desc + "]" when Desc is not empty; appended under
  // ParentNode or at the top level.
  TVClass_VardokTreeNode* AddNameDescriptorNode(TVClass_VardokTreeNode* ParentNode,
                                                const QString& Name, const QString& Desc,
                                                qint32 AImageIndex, void* NodeData);
  TVClass_VardokTreeNode* AddNameDescriptorNode(TVClass_VardokTreeNode* ParentNode,
                                                quint16 NameResID, const QString& Desc,
                                                qint32 AImageIndex, void* NodeData);
  TVClass_VardokTreeNode* AddNameNode(TVClass_VardokTreeNode* ParentNode, const QString& Name,
                                      qint32 AImageIndex, void* NodeData);
  // AddNameDescriptorNode; the node's ExtData becomes a parentless deep copy of AExtData.
  TVClass_VardokTreeNode* AddNameDescriptorNodeExt(TVClass_VardokTreeNode* ParentNode,
                                                   const QString& AName, const QString& ADesc,
                                                   qint32 AImageIndex, void* NodeData,
                                                   const TV_Vardok* AExtData);
  // Matches by node text ignoring the case of A to Z (gnc_NodeName); with
  // gns_SearchInChilds only StartNode's direct children, else StartNode and its
  // subtree depth first. Attribute matching (gnc_Attribute) is not defined: such a
  // search finds nothing.
  TVClass_VardokTreeNode* FindNode(TVClass_VardokTreeNode* StartNode,
                                   TVardokNodeSearchOption SearchOptions,
                                   const QString& CompareValue) const;
  // FindNode; raises "Node "<value>" not found." when there is none.
  TVClass_VardokTreeNode* CheckFindNode(TVClass_VardokTreeNode* StartNode,
                                        TVardokNodeSearchOption SearchOptions,
                                        const QString& CompareValue) const;
  // Replaces all nodes by one node per element (text = element name; attribute
  // lines "Text=" + text for a text element, then name=value per attribute in
  // document order). A failure part-way leaves the nodes read so far.
  void LoadXML(const TVardokXMLDocument& XMLDoc);
  // Reading and parsing failures are raised as message 1632 with the file name.
  void LoadXMLFile(const QString& FileName);
  // Failures pass on unchanged.
  void LoadXMLStream(TVardokStream& S);
  // Stores the handler, clears it and adds every node depth first under its
  // parent's node (caption = text, image = node image); each tree node carries the
  // node object itself (TreeNodeClassData) or the node's Data, which the handler
  // keeps as it is. Nothing without a handler.
  void ItemsToTreeView(TVE_CustomTreeViewHandler* TreeViewHandler, bool TreeNodeClassData);

 private:
  std::unique_ptr<TLeafNodes> FLeafNodes;
};
