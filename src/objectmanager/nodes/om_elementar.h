#pragma once
// TVOM_Elementar: the base of every node of the object-manager tree (databases,
// projects, queries, objects, measuring points, documents, system definitions). Nodes
// are run-time model objects, never stored: a node's children are its owned items,
// built when it is first expanded and rebuilt by a refresh. A node offers a list of
// methods (what a user or calling program may start on it), describes itself to
// plugins as JSON and finds the database and project nodes above it.
//
// The tree is a model on the thread that owns the model (the executor thread of the
// service); nothing here takes a lock. The service has no window: what the tree would
// post to a main window (start a method, selection changed, object created, run with
// stored parameters) is the signal of VOMMainWindowMessages(), which the service does
// not connect.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/config/document_settings.h"
#include "core/document_tree_entry_type.h"
#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/invid.h"
#include "objectmanager/method_lists.h"

class TVClass_UserRights;
struct TObjectLOCRegistry;
class TObjectLOCRegistryItem;
class TVClass_Database;
class TVClass_DatabaseProject;
class TVClass_ProjectParams;
class TVClass_PluginNode;
class TVClass_FavouredLayouts;
class TVClass_PrjDefItem;
class TVClass_VQResultObject;
class TVClass_DocumentItem;
class TVClass_DocumentsOfObject;
class TVClass_MESEditInvType;
class TVClass_DataEditNodeInfo;
class TVardokStringList;
class TIntegerList;
class TVOMDB_Database;
class TVOMDB_Project;
class TVOMDB_ObjectQuery;
class TVOMDB_MesQuery;
class TVOMDB_Documents;
class TVOMDB_DocumentElement;
class TVClass_VQQuery;
class TVClass_VQResult;
class TVClass_VQSingleQuery;
class TVClass_VQSystemQuery;
class TVClass_PrjDefItems;

enum TVOMDragDropDest : quint8 { tvomdd_SingleFrame = 0, tvomdd_MultiFrame = 1, tvomdd_QVLayout = 2 };

// The window codes of the tree's requests to the host.
inline constexpr qint32 VOMMsg_StartMethod = 2;
inline constexpr qint32 VOMMsg_SelectionChanged = 6;
inline constexpr qint32 VOMMsg_ObjectCreated = 8;
inline constexpr qint32 VOMMsg_RunStoredMethod = 58;

// The host side of the tree's window messages.
class TVOMMainWindowMessages : public QObject {
  Q_OBJECT

 public:
  void Post(qint32 ACode, qint32 AParam) { emit Message(ACode, AParam); }

 signals:
  void Message(qint32 ACode, qint32 AParam);
};
TVOMMainWindowMessages& VOMMainWindowMessages();

// The automation error code of the tree's automation entry points (6, 7 or 14 after
// a refused call); callers read and reset it.
extern qint32 VOMAutomationErrorCode;

class TVOM_Elementar : public TV_Vardok {
  VARDOK_CLASS(TVOM_Elementar, TV_Vardok)

 public:
  // The method started by a double click; CWT_Unknown: none.
  quint8 DefaultMethod = CWT_Unknown;
  // The rights that count when the node has no database (not owned); with a database
  // its own rights count.
  const TVClass_UserRights* UserRights = nullptr;

  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetDetails() const override { return QStringLiteral("..."); }
  void TreeViewUI_HandleOnDblClick() override;
  void TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) override;
  // For a selector of a node with a database: "(All data types)" and the database's
  // measurement data types.
  void TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) override;
  // For a selector of a node with a database: the selector's parameters from the
  // measurement description. Always true.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;

  // ---- Virtual operations of the nodes --------------------------------------------------
  virtual QString GetHint() const { return QString(); }
  virtual bool CanDragDrop(TVOMDragDropDest /*ADestination*/) const { return false; }
  // Builds the children once: a node that has some allows the expansion at once; a
  // builder that adds none clears the has-children mark and refuses; an error of the
  // builder sets the mark again and passes on.
  virtual void ExpandingEvent(bool& AllowExpansion);
  virtual void BeforeRefresh() {}
  virtual void AfterRefresh() {}
  // Empties the method list; node classes call it first and then add.
  virtual void GetMethodList();
  virtual bool IsHiddenQueryMethod(qint32 /*AMethodVUID*/) const { return false; }
  virtual bool Publication_CanSendData() { return false; }
  virtual bool Publication_CanMesExport() { return false; }
  virtual bool Publication_CanSEPExport() { return false; }
  virtual bool Publication_CanSHPExport() { return false; }
  virtual bool Publication_CanXMLExport() { return false; }
  virtual bool Publication_CanAGSExport() { return false; }
  virtual bool Publication_CanUnzipDataSequences() { return false; }
  virtual bool Publication_CanGMSExport() { return false; }
  virtual bool Publication_CanGroundDescriptionsExport() { return false; }
  virtual bool Publication_CanCreateDatabaseReport() { return false; }
  virtual TVClass_ProjectParams* GetProjectParams() const;
  virtual TVClass_PrjDefItem* GetObjectPrjDef() const { return nullptr; }
  virtual QString GetQueryTemplateObjectID() const { return QString(); }
  virtual TVClass_VQResultObject* GetQueryResultObject() const { return nullptr; }
  virtual bool PrepareObjectQuery(TV_Vardok* /*AQuery*/) { return false; }
  virtual void DataEdit_Prepare() {}
  // Tells a data editor about the node's objects; nodes without objects leave the info as it is.
  virtual void DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* /*ANodeInfo*/, qint32 /*NodeInvTypeCollection*/) {}
  virtual TVClass_FavouredLayouts* GetFavouredLayouts() const { return nullptr; }
  virtual QString PRJ_ID() const { return QString(); }
  virtual qint32 LOC_ID() const { return 0; }
  virtual QString INV_ID() const { return QString(); }
  // The document link of the node: owner id, link kind, read-only flag and entry type.
  virtual bool GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                              TADC_TreeEntryType& AEntryType) const {
    AOwnerID.clear();
    ALinkID.clear();
    AReadOnly = false;
    AEntryType = AdcTet_Unknown;
    return false;
  }
  virtual TADCObjectNode GetADCLinkObjType() const { return adcn_Unknown; }
  virtual bool ShowDocumentsNodeOnlyIfDocsExists() const { return true; }
  // With a database that shows documents on the node's kind, the documents branch again.
  virtual void RefreshDocuments();
  virtual bool IsDocument() const { return false; }
  virtual bool IsDocumentFolder() const { return false; }
  virtual qint32 ADC_ID() const { return 0; }
  virtual void CloseADCData() {}
  virtual TVClass_DocumentItem* GetADCObject() const { return nullptr; }
  virtual TVClass_DocumentsOfObject* GetADCObjects() const { return nullptr; }
  virtual bool GetADCIds(TIntegerList* /*AIDs*/, bool /*AGraphicFilesOnly*/) { return false; }
  // The objects a measurement editor opens on; the selectors are nil in the base.
  virtual void MESEdit_GetInvIDList(TVClass_MESEditInvType* /*AInvType*/, QStringList& /*AInvIDs*/,
                                    QStringList& /*ANames*/, TV_Vardok*& ASelectors) {
    ASelectors = nullptr;
  }
  void MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& AInvIDs, QStringList& ANames) {
    TV_Vardok* selectors = nullptr;
    MESEdit_GetInvIDList(AInvType, AInvIDs, ANames, selectors);
  }
  void MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& ANames) {
    QStringList ids;
    MESEdit_GetInvIDList(AInvType, ids, ANames);
  }
  virtual void MESImport_GetInvIDList(QStringList& /*ANames*/) {}
  virtual void MESImportSamples_GetInvIDList(const QString& /*ASampleTable*/, QStringList& /*ANames*/) {}
  virtual void MESExport_GetDataTypesList(QStringList& /*ADataTypes*/) {}
  virtual QString GetFolderName() const { return QString(); }
  // The loaded query of the node's item (the item of a query node, or of the query above
  // an object node), its template object id set from the nearest measuring point, object
  // or project above; nil without an item or a loaded query.
  virtual TV_Vardok* GetObjectQuery() const;
  TVClass_VQQuery* GetVQQuery() const;

  // ---- Navigation ------------------------------------------------------------------------
  TVOM_Elementar* ParentKnoten() const;
  TVOMDB_Database* GetDataBaseKnoten() const;
  TVClass_Database* GetDatabase() const;
  QString GetDatabaseName() const;
  TVOMDB_Project* GetProjektKnoten() const;
  // The open project of the project node above; nil without one or when it is closed.
  TVClass_DatabaseProject* GetProjekt() const;
  bool IsChildOfDatabase() const;
  TVOMDB_ObjectQuery* GetLocQueryKnoten() const;
  TVOMDB_MesQuery* GetMesQueryKnoten() const;
  // The node itself or the first ancestor that is no documents or document node.
  TVOM_Elementar* GetDocumentsOwnerNode() const;
  // ---- The object registry row of the node's result object ----------------------------------
  // Found in the database's object registry, else read; nil without a result object or
  // when reading fails.
  TObjectLOCRegistryItem* ObjectRegistryItem() const;
  // The object type code of that row; empty without one.
  QString ObjectTypeDecriptor() const;
  QString ObjectINVID() const;
  // The registry row of an object or measuring point, read; empty on errors.
  void ReadLOCREG(TObjectLOCRegistry& ARow) const;
  // The investigation type of a result object (its own id, else its registry row's) goes
  // into the info's types once; with AFill also its object type and whether its project
  // keeps its measurement data read-only. False without a database or a registry row.
  bool DataEdit_GetResultObjectNodeInfo(TVClass_DataEditNodeInfo& AInfo, const TVClass_VQResultObject& AObject,
                                        bool AFill) const;
  // Adds the investigation type with its name and register type unless it is listed or
  // is no complete descriptor.
  void DataEdit_CheckAddMESEditInvType(TVClass_DataEditNodeInfo& AInfo, const QString& AInvType) const;
  // Characters 11 to 13 of INV_ID.
  QString INV_TYPE() const { return INV_ID().mid(10, 3); }

  // ---- Stored queries of the node ----------------------------------------------------------
  // Loads the item's query (pool "DBDEF" below a database without a project, else the
  // node's project id); database groups follow the database name and lose the objects of
  // projects hidden from the user.
  TVClass_VQQuery* ReadObjectQueryDef(TVClass_PrjDefItem* AItem);
  TVClass_VQQuery* ObjectQueryNeeded();
  // Runs an SQL query once (groups keep their result).
  void ExecutedObjectQuery(TVClass_VQQuery* AQuery);
  TVClass_VQQuery* ExecutedObjectQueryNeeded();
  qint32 QueryObjectCount() const;
  QString QueryObjectDescriptor() const;
  QString GetQueryName() const;
  bool ParentIsGroup() const;
  bool CanModifyQuery() const;
  bool CanDuplicateQuery() const;
  // The query list of the project (pool: its id), else of the database (pool "DBDEF").
  TVClass_PrjDefItems* GetObjectPrjDefs(QString& APool) const;
  bool GetObjectPrjDefInfo(TVClass_Database*& ADatabase, TVClass_PrjDefItem*& AItem, TVClass_PrjDefItems*& AList,
                           QString& APool) const;
  // The single query that found the node's result object, else the query's first one.
  TVClass_VQSingleQuery* GetParentSingleQuery() const;
  // Without AAppend the result is emptied (true); with it, whether the node's objects
  // added at least one.
  bool AddObjectsToQueryResult(TVClass_VQResult* AResult, bool AAppend);

  // ---- Query nodes ---------------------------------------------------------------------------
  // A shown node for the item; nil when the user may not use its loaded query.
  TVOMDB_ObjectQuery* AddLocQueryKnoten(TVClass_PrjDefItem* AItem, qint32 AImage);
  TVOMDB_MesQuery* AddMesQueryKnoten(TVClass_PrjDefItem* AItem, qint32 AImage);
  // The children of an objects branch: built-in queries, system queries, stored ones.
  void AddObjectsQueries();
  void AddLocationDBQueries(const QString& AProjectGUID);
  // Stores a new query in the project's (or database's) list and shows its node.
  void AddObjectsQuery(const TV_Vardok& AQuery);
  void AddNewQueryNode(TVClass_PrjDefItem* AItem, qint32 AResultType);
  TVOM_Elementar* SelectQueryNode(const TVClass_PrjDefItem* AItem);
  // A node for a system query: object results an object-query node, measurement results a
  // measurement-query node; nil when it shows only with results and has none.
  TVOM_Elementar* AddSystemQueryKnoten(const TVClass_VQSystemQuery& ASysQuery);
  // The system queries the database offers for the node kind, by order id and then name.
  void AddSystemQueriesNodes(quint8 ANodeKind, quint8 AResultTypes, const QString& ACondition);
  // A query that shows only with results is run now unless it asks for parameters.
  bool CheckAddQueryToVOM(TV_Vardok* AQuery);

  // ---- Tree walks ----------------------------------------------------------------------------
  // A stored object's new display name reaches the object and measuring-point nodes that
  // show it (not those of group queries).
  void ObjectNameChanged(const TV_Vardok& AnObject, const QString& AProjectID, qint32 AObjectID);
  // Object and measuring-point nodes of the listed ids (all with nil) check their measurements.
  void DBMesEditChange(const QStringList* AINVIDs);

  // ---- Children --------------------------------------------------------------------------
  // Rebuilds the children (the open method windows asked first): every node's
  // BeforeRefresh, parents first; children freed; expanded again unless NoExpand when
  // ForceExpand is set or the node was expanded; then AfterRefresh.
  void Refresh(bool ForceExpand, bool NoExpand);
  void BeforeRefreshChilds();
  // For tree walks: a query node whose SQL query has run forgets that it ran and is
  // refreshed open.
  static void ProcessClass_RefreshExecutedQuery(TV_Vardok* ANode);
  // What the tree control does when the node is opened: the expanding event, then the
  // node's control node expands when that allowed it.
  bool ExpandNode();

  // ---- Documents -------------------------------------------------------------------------
  // The documents child built from the node's document link; nil without a database,
  // without a link, or (where the node shows it only then) without documents.
  TVOMDB_Documents* AddDocumentsNode();
  TVOMDB_Documents* RefreshDocumentsNode();
  bool HasDocuments() const;
  // The first document element with that id, depth first from the node itself.
  TVOMDB_DocumentElement* FindDocument(qint32 AADCID) const;
  // Adds the methods of the document (preview, print, start) and sets the default method.
  void CheckADCPreviewOrSpecialMethod(const TVClass_DocumentItem& ADocument);
  // Selects the remembered document entry of the node's documents branch: with no
  // remembered entry (always here) each top-level element in turn, so the last one stays.
  void TrySelectDocEntry();
  // A changed document: every element showing it below the node (same database and id)
  // takes its date and size and drops its loaded data.
  void ADCObjectOLEChange(const TVClass_DocumentItem& ADocument);
  // Changed documents of an owner: the nodes of that owner rebuild their documents.
  void ADCGeneralChange(const TVClass_DocumentsOfObject& ADocuments);
  // A document window shows the node's document: never here.
  bool ADCOpenInDocumentMethod() const { return false; }
  // The node has a document and a database and the method fits the document's kind.
  bool ADCCanOpenInDocumentMethod(qint32 AMethodIdent, TVClass_DocumentItem*& ADocument,
                                  TVClass_Database*& ADatabase) const;

  // ---- Folders ---------------------------------------------------------------------------
  // A folder node for every sub-folder of GetFolderName (hidden ones too, in the order
  // the file system lists them), each shown and filled the same way.
  void AddFolders();
  // The node itself when its folder is the name, else the first folder node below
  // (depth first) with that name; names compared without regard to case.
  TVOM_Elementar* FindFolder(const QString& AFolderName);

  // ---- Methods ---------------------------------------------------------------------------
  TV3_MethodList* MethodList() const { return FMethodList.get(); }
  // Added only when the method restriction configuration admits the method for the
  // account running the program; the user rights are not asked here.
  TV3_Method* AddIconMethod(qint32 AMethodIdent, qint32 AImage, qint32 ANameMsg, qint32 APopupImage = -1,
                            qint32 AShortNameMsg = -1);
  // Added unless the method is hidden.
  TV3_Method* AddPopupMethod(qint32 AMethodIdent, const QString& AName);
  TV3_Method* AddPopupMethod(qint32 AMethodIdent, quint16 ANameMsg);
  TV3_Method* AddGraphicMethod();
  // A registered method hidden by the database's user rights or by the node's query
  // settings; an unregistered method is never hidden.
  bool IsHiddenMethod(qint32 AMethodIdent) const;
  // A registered method the database's user rights grant the current user.
  bool IsUserMethod(qint32 AMethodIdent) const;
  bool HasMethodInList(qint32 AMethodIdent) const { return FMethodList->HasMethod(AMethodIdent); }
  void GetMethodNames(QStringList& AList) const;
  bool MethodIsActive(qint32 AMethodIdent) const;
  // A listed method that is not running is asked of the host (code 2 and the id).
  void StartPossibleAndNotActiveMethod(qint32 AMethodIdent);
  // An unlisted method sets the automation code 14 and raises 2469.
  void COM_CheckCalledMethodReferenz(qint32 AMethodIdent);
  // One method per registered plugin that may be offered here; server plugins give none.
  void GetPluginMethodList();

  // ---- Plugins ---------------------------------------------------------------------------
  bool IsPossiblePluginNode(const TVClass_PluginNode* APluginNode) const;
  // The node's description as the export JSON of TVClass_PluginNodeInfo. The connection
  // text never carries user names or passwords.
  QString CollectPluginNodeInfo() const;

  // ---- The stored object a node stands for --------------------------------------------------
  void SetInvid(const QString& AInvid);
  QString Invid() const;
  QString PrjId() const;
  qint32 Locid() const;
  QString InvTyp() const;
  // A method entry shows unless the rights hide it; a user method is marked.
  bool ShowsMethod(qint32 AMethodVUID) const;
  bool IsUserMethod_VUID(qint32 AMethodVUID) const;

 protected:
  TVOM_Elementar* FindFolderBelow(const QString& AFolderName);
  // The rights that decide hidden and user methods: the database's, else UserRights.
  const TVClass_UserRights* NodeUserRights() const;

 private:
  std::unique_ptr<TV3_MethodList> FMethodList;
  std::unique_ptr<TVClass_Invid> FInvid;
};
