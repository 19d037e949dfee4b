#pragma once
// The node kinds the tree base looks for above or below a node, in the least form the
// base needs: the database node with its database, the project node with its project
// parameters, the query, object, measuring-point, value-selection and document nodes.
// Each kind's presentation, children and methods are completed in place.

#include <QList>
#include <memory>

#include "data/databases/document_item.h"
#include "data/databases/project_params.h"
#include "data/queries/query_types.h"

#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_elementar.h"

class TVClass_Database;

class TVClass_PrjDefItem;
class TVClass_PreSelection;
class TVClass_DocumentItem;
class TVClass_VQResult;
class TVOMDB_Object;
class TVOMDB_MesPoint;
class TVOMDB_MesPoints;
class TVOMDB_MesSelection;
class TObjectLOCRegistryItem;

// The threshold of result objects from which building a query's nodes reports progress.
inline constexpr qint32 QueryNodesProgressFrom = 1000;

// The objects branch of a project or a database: one query node per stored query or
// group, per built-in query and per system query that applies.
class TVOMDB_Objects : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Objects, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 126; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override { AddObjectsQueries(); }
  void GetMethodList() override;
  QString PRJ_ID() const override;
  // Empty directly below a database, else the project's id.
  QString GetQueryTemplateObjectID() const override;
  // The query child of the object type (case ignored); for an empty type the all-objects query.
  TVOMDB_ObjectQuery* GetDescLocQuery(const QString& AObjectType) const;
  // A system query that replaces the default "All objects" takes the all-objects node's place.
  void CheckAllObjectsReplace();
  // A built branch shows the project's query of a newly used object type behind the
  // all-objects node.
  void CheckForNewLTP(const QString& AObjectType);
};

// The query nodes of both branches: the item they show and its query.
class TVOMDB_QueryNodeBase : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_QueryNodeBase, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return QueryImageIndex; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  TVClass_PrjDefItem* GetObjectPrjDef() const override { return QPrjDefItem; }
  QString PRJ_ID() const override;
  bool CanDragDrop(TVOMDragDropDest ADestination) const override { return ADestination != tvomdd_SingleFrame; }
  TVClass_FavouredLayouts* GetFavouredLayouts() const override;
  // The query forgets its result, so the next expansion runs it again.
  void BeforeRefresh() override;
  void AfterRefresh() override;
  // Decided by the query's list of object-manager methods.
  bool IsHiddenQueryMethod(qint32 AMethodVUID) const override;
  bool Publication_CanSHPExport() override;
  void DataEdit_Prepare() override;
  void DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) override;

  qint32 QueryImageIndex = -1;
  // Owned only when its Obj_Free is set.
  TVClass_PrjDefItem* QPrjDefItem = nullptr;
  // Whether the node owns QPrjDefItem, taken when it is given: an item the node does not own
  // may be freed with its project before the node.
  bool QPrjDefItemOwned = false;
  // Whether the last build of the children reported progress.
  bool ChildProgressReported = false;

 protected:
  // Step 2 of the method lists: the stored or built-in query's own methods.
  void AddQueryMethods(bool AGroup);
  // Runs the query for building the result nodes of the node kind (objects or measuring
  // points): whether they may open, whether system queries serve them, and whether the
  // build reports progress (many nodes, or details per node). Nil without a query.
  TVClass_VQQuery* PrepareResultNodes(quint8 ANodeKind, TADCObjectNode ADocumentsKind, bool& AAllowChilds,
                                      bool& AHasNodeQueries);
};

class TVOMDB_ObjectQuery : public TVOMDB_QueryNodeBase {
  VARDOK_CLASS(TVOMDB_ObjectQuery, TVOMDB_QueryNodeBase)
 public:
  // The object count of an executed query and "Object(s)"; empty before it ran.
  QString GetHint() const override;
  QString GetDetails() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  bool Publication_CanSendData() override { return !IsHiddenMethod(CWT_SendData); }
  bool Publication_CanSEPExport() override;
  bool Publication_CanXMLExport() override { return true; }
  bool Publication_CanAGSExport() override;
  bool Publication_CanUnzipDataSequences() override;
  bool Publication_CanGMSExport() override;
  bool Publication_CanGroundDescriptionsExport() override;
  void MESImportSamples_GetInvIDList(const QString& ASampleTable, QStringList& ANames) override;

  TVOMDB_Object* AddVOMDB_Object(TV_Vardok* AQuery, TVClass_VQResultObject* AObject, bool AAllowChilds,
                                 bool AHasNodeQueries);
  // Creates an object of the type in the node's project, shows and selects its node.
  bool CreateNewLocation(const QString& AObjectType);
  TVOMDB_Objects* GetLocationsNode() const;
  TVOMDB_Object* GetLocationNode(const QString& APrjID, qint32 ALocID) const;
  // Deletes the object and removes it from every query of the tree.
  void DeleteLocation(TVOMDB_Object* AObjectNode);
  // Deletes every object the node shows that may be deleted; the number kept.
  qint32 DeleteAllObjects();
  // The result objects' names with their objects; the index of the last one with that
  // project and object id, -1 when none.
  qint32 FillListBox(QStringList& AStrings, QList<TVClass_VQResultObject*>& AObjects, const QString& APrjID,
                     qint32 ALocID);
};

// The nodes of what a query found (objects and measuring points): the query and its
// result object they refer to, their system queries and documents below them.
class TVOMDB_ResultNodeBase : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ResultNodeBase, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  bool GetTreeViewUI_NodeHasChildren() const override;
  // The system queries for the node kind, then the documents; a documents branch that is
  // the only child opens with the node.
  void TreeViewUI_AddChildsOnExpand() override;
  bool CanDragDrop(TVOMDragDropDest /*ADestination*/) const override { return true; }
  TVClass_FavouredLayouts* GetFavouredLayouts() const override;
  QString GetQueryTemplateObjectID() const override;
  TVClass_VQResultObject* GetQueryResultObject() const override { return PVQ_TVObject; }
  TVClass_ProjectParams* GetProjectParams() const override;
  bool IsHiddenQueryMethod(qint32 AMethodVUID) const override;
  bool GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                      TADC_TreeEntryType& AEntryType) const override;
  void RefreshDocuments() override;

  virtual bool ObjectDetailsDocuments() const { return false; }
  void CheckDetailsDocuments();

  bool AllowChilds = false;
  bool HasNodeQueries = false;
  TV_Vardok* PVQ_TVQuery = nullptr;             // not owned
  TVClass_VQResultObject* PVQ_TVObject = nullptr;  // not owned

 protected:
  // The system-query node kind of the node; the link id and entry type of its documents.
  virtual quint8 NodeQueryKind() const { return gqqn_Location; }
  virtual QString DocumentLinkID(const TObjectLOCRegistryItem& ARow) const;
  virtual TADC_TreeEntryType DocumentEntryType() const { return AdcTet_Unknown; }
};

class TVOMDB_Object : public TVOMDB_ResultNodeBase {
  VARDOK_CLASS(TVOMDB_Object, TVOMDB_ResultNodeBase)
 public:
  void CreateRuntimeData() override;
  qint32 GetImageIndex() const override;
  // The object type's display name; "..." without a registry row.
  QString GetDetails() const override;
  void GetMethodList() override;
  QString PRJ_ID() const override { return PrivPRJID; }
  qint32 LOC_ID() const override { return PrivLOCID; }
  QString INV_ID() const override { return ObjectINVID(); }
  TVClass_PrjDefItem* GetObjectPrjDef() const override;
  bool Publication_CanSendData() override { return !IsHiddenMethod(CWT_SendData); }
  bool Publication_CanXMLExport() override { return true; }
  bool Publication_CanAGSExport() override;
  bool PrepareObjectQuery(TV_Vardok* AQuery) override;
  void DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Location; }

  // The document link id names this object: its project id, its object number and no
  // measuring point (characters 14 to 16 read as 0).
  bool IsADCINVID(const QString& AInvid) const;
  bool CanDuplicateLoc() const;
  bool ObjectDetailsMeasurements() const;
  bool ObjectDetailsDocuments() const override;
  void CheckDetailsMeasurements();
  // Selects the query node above; whether it is selected.
  bool TrySelectQueryNode();

  QString PrivPRJID;
  qint32 PrivLOCID = 0;
  bool JustCreatedLoc = false;

 protected:
  TADC_TreeEntryType DocumentEntryType() const override { return AdcTet_Location; }
};

// The measuring-points branch of a project or a database.
class TVOMDB_MesPoints : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_MesPoints, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 158; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  QString PRJ_ID() const override;
  QString GetQueryTemplateObjectID() const override;
  TVOMDB_MesQuery* GetDescMesQuery(const QString& AInvType) const;
  void CheckForNewLTP(const QString& AObjectType);
};

class TVOMDB_MesQuery : public TVOMDB_QueryNodeBase {
  VARDOK_CLASS(TVOMDB_MesQuery, TVOMDB_QueryNodeBase)
 public:
  // The object count of an executed query and "Measurement points".
  QString GetHint() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  bool Publication_CanMesExport() override;
  void MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& AInvIDs, QStringList& ANames,
                            TV_Vardok*& ASelectors) override;
  void MESImport_GetInvIDList(QStringList& ANames) override;
  void MESExport_GetDataTypesList(QStringList& ADataTypes) override;
  using TVOM_Elementar::MESEdit_GetInvIDList;

  TVOMDB_MesPoints* GetMesPointsNode() const;
  TVOMDB_MesPoint* GetMesPointNode(const QString& AINVID) const;
  TVOMDB_MesSelection* AddValQueryNode(TVClass_PreSelection* ASelection);
};

class TVOMDB_MesPoint : public TVOMDB_ResultNodeBase {
  VARDOK_CLASS(TVOMDB_MesPoint, TVOMDB_ResultNodeBase)
 public:
  void CreateRuntimeData() override;
  qint32 GetImageIndex() const override;
  void GetMethodList() override;
  QString PRJ_ID() const override;
  qint32 LOC_ID() const override;
  QString INV_ID() const override;
  TVClass_PrjDefItem* GetObjectPrjDef() const override;
  bool Publication_CanMesExport() override;
  void DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_Measurementpoint; }
  void MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& AInvIDs, QStringList& ANames,
                            TV_Vardok*& ASelectors) override;
  void MESImport_GetInvIDList(QStringList& ANames) override;
  void MESExport_GetDataTypesList(QStringList& ADataTypes) override;
  using TVOM_Elementar::MESEdit_GetInvIDList;

  bool ObjectDetailsMeasurements() const;
  bool ObjectDetailsDocuments() const override;
  void CheckDetailsMeasurements();

 protected:
  quint8 NodeQueryKind() const override { return gqqn_Mespoint; }
  QString DocumentLinkID(const TObjectLOCRegistryItem& /*ARow*/) const override { return INV_ID(); }
  TADC_TreeEntryType DocumentEntryType() const override { return AdcTet_InvId; }
};

class TVOMDB_MesSelection : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_MesSelection, TVOM_Elementar)
 public:
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 119; }
  void GetMethodList() override;
  bool Publication_CanMesExport() override;
  TVClass_PrjDefItem* GetObjectPrjDef() const override;
  void DataEdit_GetNodeInfo(TVClass_DataEditNodeInfo* ANodeInfo, qint32 NodeInvTypeCollection) override;
  void MESEdit_GetInvIDList(TVClass_MESEditInvType* AInvType, QStringList& AInvIDs, QStringList& ANames,
                            TV_Vardok*& ASelectors) override;
  void MESExport_GetDataTypesList(QStringList& ADataTypes) override;
  using TVOM_Elementar::MESEdit_GetInvIDList;

  // Owned by the query.
  TVClass_PreSelection* PSelection = nullptr;
};

// ---- The objects-selection branch of a database -------------------------------------------------

class TVOMDB_ObjectsSelection : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectsSelection, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 238; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionSingle : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectsSelectionSingle, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 240; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionGroup : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectsSelectionGroup, TVOM_Elementar)
 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 241; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
};

class TVOMDB_ObjectsSelectionDocElement;

class TVOMDB_ObjectsSelectionDoc : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectsSelectionDoc, TVOM_Elementar)
 public:
  QString GetUserClassName() const override { return VOMName; }
  qint32 GetImageIndex() const override { return 129; }
  // The first document element child with that document id; other children are ignored.
  TVOMDB_ObjectsSelectionDocElement* HasADCID(qint32 AADCID) const;
  QString VOMName;
};

class TVOMDB_ObjectsSelectionDocElement : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_ObjectsSelectionDocElement, TVOM_Elementar)
 public:
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  QString GetHint() const override;
  void GetMethodList() override;
  bool IsDocument() const override { return ADCObject != nullptr; }
  qint32 ADC_ID() const override;
  TVClass_DocumentItem* GetADCObject() const override { return ADCObject.get(); }
  void CloseADCData() override;
  // Owned; nil until the building code sets it.
  std::unique_ptr<TVClass_DocumentItem> ADCObject;
};

// A folder below the query-definition folder.
class TVOMSY_Folder : public TVOM_Elementar {
  VARDOK_CLASS(TVOMSY_Folder, TVOM_Elementar)
 public:
  // The full path with a trailing delimiter.
  QString FolderName;
  QString GetFolderName() const override { return FolderName; }
  // The last folder name of the path.
  QString GetUserClassName() const override { return FolderName.section(QLatin1Char('/'), -2, -2); }
  qint32 GetImageIndex() const override { return 129; }
};
