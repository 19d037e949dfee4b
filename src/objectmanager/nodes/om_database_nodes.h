#pragma once
// The databases branch of the object-manager tree: TVOMDB_Databases holds the configured
// groups and one TVOMDB_Database per database shown in the object manager. A database
// node opens its database on its first expansion and then lists the projects first,
// then the database's own branches and its documents.

#include <QString>

#include "data/queries/query_types.h"
#include "objectmanager/nodes/om_elementar.h"
#include "objectmanager/nodes/om_project_nodes.h"
#include "objectmanager/nodes/om_url_params.h"

class TVClass_Database;
class TVClass_DatabaseProject;
class TVClass_DocumentItem;
class TVClass_VQSystemQuery;
class TVE_CustomListViewHandler;
class TVOMDB_DatabaseGroup;
class TVOMDB_Objects;
class TVOMDB_MesPoints;
class TVOMDB_ObjectsSelectionDoc;
class TVOMDB_ObjectsSelectionDocElement;
class TVClass_PrjDefItem;
class TVClass_VQQuery;

class TVOMDB_Database : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Database, TVOM_Elementar)

 public:
  void CreateRuntimeData() override;
  qint32 GetImageIndex() const override;
  QString GetUserClassName() const override;
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  QString GetDetails() const override;
  QString GetHint() const override;
  // Opens the database; false (no children) when the open fails.
  bool TreeViewUI_CanAddChildsOnExpand() override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // The database's own documents: owner "DBDEF", link "DATABASE".
  bool GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                      TADC_TreeEntryType& AEntryType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_DataBase; }
  bool ShowDocumentsNodeOnlyIfDocsExists() const override { return false; }
  bool Publication_CanSendData() override;
  bool Publication_CanCreateDatabaseReport() override;
  // A simple object query over the object registry.
  bool PrepareObjectQuery(TV_Vardok* AQuery) override;

  // The entry of the application's database collection the node shows; not owned.
  TVClass_Database* Database() const { return FDatabase; }
  void SetDatabase(TVClass_Database* V) { FDatabase = V; }
  // Whether the database's connection is open.
  bool ConnectionOpen() const;
  // Closes the projects and the connection and frees the branches; nothing when a
  // document window of the database refuses to close.
  void Close();
  bool CloseAllADCMethods();
  TVOMDB_Objects* GetLocationsNode() const;
  TVOMDB_MesPoints* GetMesPointsNode() const;
  // The objects branch, added when missing, with this node and it expanded.
  TVOMDB_Objects* CheckPrepareVOMDB_Objects();
  // Removes a deleted object (every object of the project with AObjectID -1) from the
  // query results and nodes below the database.
  void ObjectWasDeleted(const QString& AProjectID, qint32 AObjectID);

  // ---- Projects ----------------------------------------------------------------------------
  bool ModifyProject(TVClass_DatabaseProject& ADatabaseProject, const QString& AProjectName,
                     const QString& AProjectAuthor, const QString& AProjectAlias, const QString& AProjectReport,
                     const QString& AProjectTitle, const QString& AProjectClient, const QString& AProjectGeoPos,
                     const QString& AProjectKRBBClient, const QString& AProjectKRBBContractor,
                     const QString& AProjectKRBBLTP, QString& AErrorMsg);
  // Deletes the project with all its data and its node.
  void DeleteProject(TVOMDB_Project* AVOMProject);

  // Placed before the objects node, else before the documents node, else at the end.
  TVOMDB_Project* AddProjektNode(const TVClass_ProjectParams& AProjectParams);
  // One node per entry of the project list; whether there was one.
  bool AddProjectNodes();
  bool CreateProject(const QString& AProjectID, const QString& AProjectName, const QString& AProjectAuthor,
                     const QString& AProjectAlias, const QString& AProjectReport, const QString& AProjectTitle,
                     const QString& AProjectClient, const QString& AProjectGeoPos,
                     const QString& AProjectKRBBClient, const QString& AProjectKRBBContractor,
                     const QString& AProjectKRBBLTP, QString& AErrorMsg);
  bool CreateProject(const QString& AProjectName, const QString& AProjectAuthor);
  // The first project node standing for the id.
  TVOMDB_Project* SearchProjektKnoten(const QString& APrjID) const;
  // The project node, added on demand when the project list is not shown; expanded.
  // Raises 2466 when there is none.
  TVOMDB_Project* ProjektNeeded(const QString& APrjID);

  // ---- Objects shown for callers outside the tree -------------------------------------------
  // A group entry of the database's query pool that lives only in memory (ident -1,
  // "LOCEXGRP" or "MESEXGRP"); an empty name is "New group".
  static TVClass_PrjDefItem* AddDBExtObjGroup(TVClass_Database& InDB, TVQ_QueryResultType GroupResultType,
                                              const QString& AGroupName);
  TVOMDB_ObjectQuery* AddRuntimeLocGroup(TVOM_Elementar* AParent, const QString& AName, qint32 ImageIdx);
  TVOMDB_MesQuery* AddRuntimeMesGroup(TVOM_Elementar* AParent, const QString& AName, qint32 ImageIdx);
  TVOMDB_ObjectsSelectionDoc* AddRuntimeAdcGroup(TVOM_Elementar* AParent, const QString& AName);
  // The objects-selection branch (single objects, measuring points, documents; groups),
  // once per opening.
  void PrepareExtendedObjectNodes();
  // Shows the ids (one a line, text after "=" ignored): one id in the single selection,
  // several (or AOptions vomeo_AlwaysGroup) in a group named AGroupName; selects the
  // result unless vomeo_NoSelect. Missing nodes or queries end it quietly.
  void AddExtendedObjectNodes(const QString& AINVIDs, TVOMExtNodeType AExtNodeType, const QString& AGroupName,
                              quint8 AOptions);
  // Shows the objects of a map or GIS window's parameter text in "GIS selection
  // (objects)" and starts its method.
  void CallVardokMethodFromURLParams(const QString& URLParams);
  // The objects branch's query of the objects created today, stored and shown when new.
  TVOMDB_ObjectQuery* PrepareUniqueAddLocation();

  TVOMDB_DatabaseGroup* FDatabaseGroup = nullptr;
  // The project list is read without the configured condition.
  bool IgnoreWhere = false;

 private:
  // The display name of an object or measuring point; empty when none is stored.
  QString ExtObjectName(const QString& AINVID, bool AMesPoint) const;
  // Adds the object or measuring point with its project to the query's result; false
  // when it is there already or its id names no object.
  bool AddExtObjectToResult(TVClass_VQQuery& AQuery, const QString& AINVID, bool AMesPoint);
  // The documents of the ids under ANode; the node of the first row, when it has one.
  TVOMDB_ObjectsSelectionDocElement* FillDocumentsSelection(TVOMDB_ObjectsSelectionDoc& ANode,
                                                            const QStringList& AIDs);

  TVClass_Database* FDatabase = nullptr;
};

class TVOMDB_DatabaseGroup : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_DatabaseGroup, TVOM_Elementar)
 public:
  QString GetUserClassName() const override { return GroupName; }
  qint32 GetImageIndex() const override { return 129; }
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }
  QString GroupName;
};

class TVOMDB_Databases : public TVOM_Elementar {
  VARDOK_CLASS(TVOMDB_Databases, TVOM_Elementar)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 146; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
  // "3 Element(s)": the configured databases.
  QString GetDetails() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  // For automation: the database's node opened with that login (a blank for an empty
  // one), its projects listed without the configured condition. Raises 2465 (code 6)
  // when there is no node.
  TVOMDB_Database* COM_OpenDatabase(const QString& DatabaseName, const QString& UserName,
                                    const QString& Password);
  // For automation: selects what the ini text's section "Params" names (keys Database,
  // Username, Password, Expand, ObjectType, ObjectID, ParentNode, Query); the node
  // selected last, nil when none. Raises 3030, 2467 or 7676 with code 6 or 7.
  TVOM_Elementar* COM_SelectObject(const QString& AParams);
  // The groups, then the databases shown in the object manager under their group.
  void BuildDatabaseNodes();
  // A database node with a connection and that name (case ignored).
  TVOMDB_Database* FindDatabaseByName(const QString& ADBName) const;
  bool HasOpenDatabase() const;
  TVOMDB_Project* SearchProjektKnoten(const QString& APrjID) const;
  void DatabaseOpenEvent(const QString& ADBName);
  // The database's node opened (not recursively); nil when there is none.
  TVOMDB_Database* OpenDatabase(const QString& ADBName);
  // The node of the document's database takes the changed document.
  void ADCCheckVOMChange(const TVClass_DocumentItem& ADocument);
  // The database opened with the login; raises 2354 without a node and 2729 when it fails.
  TVClass_Database* OpenDataBaseCOMEditMesData(const QString& ADatabaseName, const QString& AUserName,
                                               const QString& APassword);
  // The open project of the database's node; raises 2465 / 2466.
  TVClass_DatabaseProject* OpenPrjStringParams(const QString& ACDBName, const QString& ACPrjID);
  // Opens (expands and selects) the databases set to open automatically, stopping at the
  // first entry without connection.
  void CheckAutoOpenDatabases();
  // One list item per database with a connection, but AExcludeDBName; with
  // AOpenOnly only open ones.
  void ListViewUI_AddDatabases(TVE_CustomListViewHandler* AListViewHandler, bool AOpenOnly,
                               const QString& AExcludeDBName);
  void ProjectOpenEvent(const QString& APrjID);
  // A node for entry AIdx of the collection, among the ungrouped ones by name.
  TVOMDB_Database* AddNewDB(qint32 AIdx);
  void SystemMeasurementDescriptionChanged();
  void TrySelectDocEntry();
  // Query nodes showing the system query's file take the changed query.
  void RefreshSysQuery(const TVClass_VQSystemQuery& AnSysQuery, const QString& ASysQueryFileName);
  void RefreshSysQueries(const QStringList& AFileList);
  // A new object for the selection's database: the database's method when it numbers
  // objects uniquely, else the query of the selection's object type creates one.
  void NewObjectFromBaseEditor();
};
