/*
 * Models a document tree whose nodes keep their type and name as numbered properties, while the
 * origin, the physical folder and the read-only flags are plain members beside them. A document
 * node carries no data of the document: its name is the document's id in decimal, and the item
 * with that id belongs to the set that also holds the tree. A set is identified by project id and
 * INVID, and the cache of sets is searched by that pair. When documents are copied, ids change, so
 * the names of document nodes have to be translated through the old-to-new map, for which the
 * change record is handed to the structure.
 */
#pragma once
// The folder tree of the documents of one owner (the database, a project or a stored
// object), the set of items and tree of one owner, a cache of such sets, the rows of
// the link table and the record of how document ids change when documents are copied.
// The tree is stored per owner as one binary object stream; automatic folders (from
// the configured default tree with a physical folder) are never stored.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "core/document_tree_entry_type.h"
#include "framework/persistent/tv_vardok.h"

// Pointers and references are all this header needs of these types, so naming them is enough here;
// a unit that calls their methods must include the headers that define them.
class TADCAliasNames;
class TVClass_DocumentItem;
class TVClass_DocumentItems;
class TVClass_DocumentStructure;
class TVClass_DocumentsOfObject;
class TVClass_StringList;

// These are three separate states, not bits to combine. The node's permission methods test them by
// inequality. For AdcNode_UserWithAutoLink both tests hold: AddDocumentToPhysicalFolderOnly is
// true because the value is not AdcNode_User, and CanModifyDocument can still be true because it
// is not AdcNode_AutoLink. A new value would pass both tests as well, so check those two methods
// when adding one.
enum TADC_StructureNodeSourceType : quint8 {
  AdcNode_User = 0,
  AdcNode_AutoLink = 1,
  AdcNode_UserWithAutoLink = 2,
};

class QTreeWidgetItem;
class TVClass_DocumentStructureNodes;
class TVardokTreeView;

// Property 1 is the type and property 2 the name. What the name means depends on the type: a
// folder's own name, or the decimal id for a document.
class TVClass_DocumentStructureNode : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentStructureNode, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // For a document node this gives the number as text, not the document's name; DocumentName is
  // the method for that.
  QString GetUserClassName() const override { return NodeName(); }

  // The stored byte is cast without a check. A type that is neither folder nor document makes
  // IsFolder and IsDocument both false, so the one must not be taken as the negation of the other.
  TADC_TreeEntryType NodeType() const { return TADC_TreeEntryType(GetPVByte(1)); }
  void SetNodeType(TADC_TreeEntryType V) { SetPVByte(1, V); }
  QString NodeName() const { return GetPVString(2); }
  void SetNodeName(const QString& V) { SetPVString(2, V); }
  TVClass_DocumentStructureNodes* ChildNodes() const;
  qint32 ChildCount() const;
  TVClass_DocumentStructureNode* Child(qint32 AIndex) const;

  // A plain member without a property number. It starts as AdcNode_User, so code that builds an
  // automatic node has to set it explicitly, or the node is treated as the user's own.
  TADC_StructureNodeSourceType NodeSourceType = AdcNode_User;
  QString PhysicalFolder;

  bool IsFolder() const { return NodeType() == AdcTet_Folder; }
  bool IsDocument() const { return NodeType() == AdcTet_Document; }
  qint32 DocumentID() const;
  // Writes the id into the name, so 42 becomes "42" and any earlier name is lost. The node type is
  // left as it is: a new document node needs SetNodeType as well, and a call on a folder would
  // rename it.
  void SetDocumentID(qint32 V) { SetNodeName(QString::number(V)); }
  TVClass_DocumentStructure* Structure() const;
  TVClass_DocumentsOfObject* DocumentsOfObject() const;
  TVClass_DocumentItem* FindDocument(qint32 AADC_ID) const;
  TVClass_DocumentItem* DocumentItem() const;
  QString DocumentName() const;
  TVClass_DocumentStructureNode* Folder();
  TVClass_DocumentStructureNode* FindChildFolder(const QString& AFolderName) const;
  QString FullFolderName();
  bool IsReadOnly() const;
  bool FolderStructureReadOnly() const;
  bool CanModifyFolder() const;
  // Depends on the read-only state alone and not on where the folder comes from. An automatic
  // folder may therefore accept a document, and AddDocumentToPhysicalFolderOnly then tells that it
  // has to go to the physical folder.
  bool CanAddDocumentToFolder() const { return !IsReadOnly(); }
  bool AddDocumentToPhysicalFolderOnly() const { return NodeSourceType != AdcNode_User; }
  // Stricter than adding: in a writable set a node with AdcNode_AutoLink can take a new document,
  // but this still answers false for it.
  bool CanModifyDocument() const { return !IsReadOnly() && NodeSourceType != AdcNode_AutoLink; }
  // Passes no list because only the yes or no matters, so GetFolderDocumentsList has to keep
  // accepting a null List. GraphicsOnly is false, so documents of other kinds count too.
  bool FolderContainsDocuments() const { return GetFolderDocumentsList(nullptr, false); }
  bool GetFolderDocumentsList(QStringList* List, bool GraphicsOnly) const;
  qint32 GetClassImageIndex() const;
  bool RemoveExistingFileLinks(QStringList& AFileNamesList, QString& ARemovedNames) const;
  void RemoveAutoLinkNodes();
};

// The children of a node sit in this collection object and not in the node itself; ChildNodes
// leads from the node to it.
class TVClass_DocumentStructureNodes : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentStructureNodes, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_DocumentItem* FindDocumentByFileName(const QString& AFileName) const;
};

// Besides being a persistent class it implements the stream interface, through which the whole
// tree is written and read as one object. The hooks before and after storing belong together: what
// the first changes for the sake of the stream, the second has to put back.
class TVClass_DocumentStructure : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_DocumentStructure, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  void BeforeTVStore() override;
  void AfterTVStore() override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  TVClass_DocumentStructureNode* RootNode() const;
  TVClass_DocumentStructureNode* AddFolder(TVClass_DocumentStructureNode* ParentNode, const QString& FolderName);
  TVClass_DocumentStructureNode* AddDocument(TVClass_DocumentStructureNode* ParentNode, qint32 ADCID);
  TVClass_DocumentStructureNode* AddPath(const QString& PathName, TADC_TreeEntryType LinkType,
                                         const TADCAliasNames* AliasNames,
                                         TADC_StructureNodeSourceType NodeSourceType,
                                         const QString& AConfigPhysicalPath);
  TVClass_DocumentStructureNode* FindFolder(const QString& FolderName) const;
  TVClass_DocumentStructureNode* FindDocument(qint32 ADCID) const;
  // Results are delivered as ids in the caller's list, not as nodes, so an id has to be looked up
  // again when its node or item is needed.
  void GetChildDocuments(const TVClass_DocumentStructureNode* ParentNode, QList<qint32>& DocumentItemsIDs) const;
  // One line per folder node below and including the node, depth-first: "\" + the
  // names joined by "\"; the nodes in the same order.
  void CreateFolderList(TVClass_DocumentStructureNode* Node, QStringList& List,
                        QList<TVClass_DocumentStructureNode*>& Nodes) const;
  QString GetFullFolderName(const TVClass_DocumentStructureNode* Node) const;
  QString GetADCFinderID(const TVClass_DocumentStructureNode* Node) const;
  bool GetFolderDocuments(const QString& SearchFolder, TVClass_DocumentItems* ADocumentItems,
                          bool WildCardSupport) const;
  void SortChilds(TVClass_DocumentStructureNode* ParentNode);
  void SortStructure();

  // A structure counts as new from construction until this is cleared, whereas the two change
  // flags below start as false. All three are public, so code outside the class can set and clear
  // them.
  bool NewDocTree = true;
  bool DocTreeChanged = false;
  bool DocNameChanged = false;

 private:
  void ResetRootName();
  // Owned here: a tree left in this pointer is deleted together with the structure. To put it back
  // into use, ownership has to be moved out, not just the raw pointer copied.
  std::unique_ptr<TV_Vardok> FSavedRoot;
};

// Joins the items of one owner with the tree that arranges them. The two are linked by document id
// alone, so removing or renumbering an item also concerns the node that bears its id.
class TVClass_DocumentsOfObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentsOfObject, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;

  TVClass_DocumentItems* DocumentItems() const;
  TVClass_DocumentStructure* DocumentStructure() const;

  TADC_TreeEntryType LinkType = AdcTet_Unknown;
  // Together with INVID this is the pair by which FindADCObjects of the cache looks for a set.
  // Changing either one on a cached set changes the key under which it can be found.
  QString PRJID;
  QString INVID;
  // Documents and folder structure are locked separately, and both start unlocked. Code that opens
  // a set for viewing only has to set both.
  bool DocumentsReadOnly = false;
  bool FolderStructureReadOnly = false;
  bool AllowEditAutoDocuments = false;
  // An untyped pointer, so the compiler cannot check what is stored. It must be cast back to
  // exactly the pointer type that was assigned.
  void* TreeNode = nullptr;
  // A raw pointer does not keep the owner alive, so it must not be followed after the owner has
  // been destroyed.
  TV_Vardok* DocOwner = nullptr;

  TVClass_DocumentItem* FindADCObjectByID(qint32 AnID) const;
  TVClass_DocumentItem* FindFirstDokumentByName(const QString& AnName) const;
  TVClass_DocumentStructureNode* FindDocumentNode(qint32 ADCID) const;
  QString GetFullDocumentPath(qint32 ADCID) const;
  TVClass_DocumentStructureNode* AddFullDocumentPath(const QString& DocumentPath);
  bool HasDocumentFullPath(const QString& AFullPathDocument) const;
  // Two results come back through references beside the return value. Initialise both variables
  // before the call and look at the return value first.
  bool HasDocument(const QString& SourceADCPath, const TVClass_DocumentItem& SourceADCObject,
                   qint32& DestinationADC_ID, bool& DocumentIsUpdated, bool AddRootPath) const;
  qint32 GetLOCID() const;
  void ChangeADCLink(const QString& NewPrjID, qint32 NewLocID);
  void DeleteADCObject(TVClass_DocumentItem* ADCObj);
  // DefaultTree is a pointer here but a reference in ApplyDefaultTree, so a list must exist before
  // that helper can be called.
  void CheckDocumentStructure(const TADCAliasNames* AliasNames, const QStringList* DefaultTree);
  qint32 GetRootImageIndex() const;
  // Shows the tree in the tree view below ParentNode (at the top without one): each
  // node becomes a tree node with the node as its data; document nodes without an
  // item are left out with their subtree.
  void GenTree(TVardokTreeView* TheTreeView, QTreeWidgetItem* ParentNode) const;
  // The image of the set's own tree node (TreeNode), when it has one.
  void SetRootImageIndex();

 private:
  QString RootPrefix() const;
  void ApplyDefaultTree(const TADCAliasNames* AliasNames, const QStringList& DefaultTree);
};

class TVClass_DocumentsOfObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentsOfObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // The body needs the complete class TVClass_DocumentsOfObject, which is why that class must stay
  // defined above this one. The link collection further down depends on its element class in the
  // same way.
  qint32 Count() const { return CountChildClasses(TVClass_DocumentsOfObject::StaticClass()); }
  TVClass_DocumentsOfObject* Set(qint32 AIndex) const;
  TVClass_DocumentsOfObject* FindADCObjects(const QString& APRJID, const QString& AINVID) const;
  TVClass_DocumentItem* FindADCObject(qint32 AADC_ID) const;
  TVClass_DocumentsOfObject* AddDocumentsOfObject(const QString& APRJID, const QString& AINVID);
  TVClass_DocumentsOfObject* AddDistinctADCObjects(const QString& APRJID, const QString& AINVID);
  void CacheADCData(const TVClass_DocumentItem& ADCObject);
  // Returns nothing: the answer is written into the item passed in, so the caller can recognise a
  // hit only by the item's contents. CacheADCData is the counterpart that supplies the data and
  // leaves its argument unchanged.
  void FindCachedADCDATA(TVClass_DocumentItem& ADCObject) const;
  TVClass_DocumentsOfObject* FindDestinationADCObjects(const QString& SPRJID, const QString& SINVID,
                                                       const QString& DPRJID, qint32 DLocID) const;
};

class TVClass_DocumentLink : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentLink, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DocumentLink)

 public:
  void InitProperties() override;
  qint32 ADC_ID() const { return GetPVInt32(1); }
  void SetADC_ID(qint32 V) { SetPVInt32(1, V); }
  QString ADC_PRJID() const { return GetPVString(2); }
  void SetADC_PRJID(const QString& V) { SetPVString(2, V); }
  QString ADC_INVID() const { return GetPVString(3); }
  void SetADC_INVID(const QString& V) { SetPVString(3, V); }
  QString ADC_NAME() const { return GetPVString(4); }
  void SetADC_NAME(const QString& V) { SetPVString(4, V); }
  // The only one of the five properties without a setter of its own here; the other four can be
  // written through this class.
  bool ADC_READONLY() const { return GetPVBoolean(5); }
  qint32 ObjectID() const;
  QString INVType() const;
};

class TVClass_DocumentLinks : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentLinks, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  qint32 Count() const { return CountChildClasses(TVClass_DocumentLink::StaticClass()); }
  TVClass_DocumentLink* Link(qint32 AIndex) const;
  // Hands back the new link already inside the collection, so the caller only fills in the fields
  // and must not add it a second time.
  TVClass_DocumentLink* AddLink() { return AddClassToCollection<TVClass_DocumentLink>(); }
  TVClass_DocumentLink* FindLink(qint32 AADC_ID) const;
};

class TVClass_DocumentLinksChangeInfo : public TV_Vardok {
  VARDOK_CLASS(TVClass_DocumentLinksChangeInfo, TV_Vardok)

 public:
  void InitProperties() override;
  QString DstDatabasename() const { return GetPVString(1); }
  void SetDstDatabasename(const QString& V) { SetPVString(1, V); }
  QString SrcProjectID() const { return GetPVString(2); }
  void SetSrcProjectID(const QString& V) { SetPVString(2, V); }
  QString DstProjectID() const { return GetPVString(3); }
  void SetDstProjectID(const QString& V) { SetPVString(3, V); }
  qint32 SrcObjectID() const { return GetPVInt32(4); }
  void SetSrcObjectID(qint32 V) { SetPVInt32(4, V); }
  qint32 DstObjectID() const { return GetPVInt32(5); }
  void SetDstObjectID(qint32 V) { SetPVInt32(5, V); }
  // One line per copied document: old id "=" new id.
  TVClass_StringList* ADCIDMap() const;
  // The new id of an old one; -1 when the map does not list it.
  qint32 NewID(qint32 AOldID) const;
};
