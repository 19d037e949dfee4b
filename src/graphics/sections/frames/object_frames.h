#pragma once
// The object frames: groups of elements bound to stored objects. A single-object
// frame shows one object (a location, or one of its measuring points), a
// multi-object frame a list of result objects. The elements inside ask the nearest
// frame for their data through IVardokObjectFrame; the frames keep the objects they
// load in their own objects cache and run their frame queries through their
// frame-query helper.
//
// What this holds so far: the settings classes with their stored properties, the
// answers of the frame contract, the connection of a frame to a query result (the
// portal's object ids and the master frame query's result), the loading of the
// frames' objects from their databases, clearing, and the portal checks the groups
// make, the database and project nodes of the object-manager tree as a frame's
// data, object and measuring-point nodes, the embedded object of a single-object
// frame (BorholeData), the writing rules of layouts, refreshing, document-link
// changes and the start elevation a quick view offers for a multi-object frame.

#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

#include "graphics/document/layer_preview.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/sections/cross_sections.h"

class TVClass_ProjectParams;
class TVClass_ScaleParams;
class TVClass_VQFrameQueries;
class TVClass_VQFrameQuery;
class TVClass_VQResult;
class TVClass_VQSingleQueries;
class TVClass_VardokObject;
class TVClass_VardokObjectsCache;
class TVClass_MesdataInvidList;
class TVardokStream;

// How a single-object frame finds its object.
enum TVL_SFrameConType : quint8 {
  VLSCon_Empty = 0,
  VLSCon_Data = 1,
  VLSCon_Link = 2,
  VLSCon_Project = 3,
  VLSCon_Database = 4,
};
// How a multi-object frame is connected.
enum TVL_MFrameConType : quint8 {
  VLMCon_ResultObjects = 0,
  VLMCon_Project = 1,
  VLMCon_Database = 2,
};
// Options of DATA_ConnectDataClass (bits).
enum TFrameConnectOption : quint8 { frclco_AppendData = 0, frclco_KeepFrameQueryParams = 1 };
inline constexpr quint8 FrameConnectOpt(TFrameConnectOption A) { return quint8(1u << A); }

// Which object-manager nodes may be connected to a frame.
class TVClass_ObjectFrameLinkOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectFrameLinkOptions, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ObjectFrameLinkOptions)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 112; }
  quint16 GetClassChangeMsg() const override { return 203; }
  bool LinkDatabase() const { return GetPVBoolean(1); }
  void SetLinkDatabase(bool V) { SetPVBoolean(1, V); }
  bool LinkProject() const { return GetPVBoolean(2); }
  void SetLinkProject(bool V) { SetPVBoolean(2, V); }
  void AllowAllLinkTypes() {
    SetLinkDatabase(true);
    SetLinkProject(true);
  }
};

// The data source of a single-object frame.
class TVClass_SObjectFrameParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SObjectFrameParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVL_SFrameConType ConnectionType() const { return TVL_SFrameConType(GetPVByte(1)); }
  void SetConnectionType(TVL_SFrameConType V) { SetPVByte(1, V); }
  TVClass_ProjectParams* ProjectParams() const;
  qint16 LocationID() const { return GetPVInt16(3); }
  void SetLocationID(qint16 V) { SetPVInt16(3, V); }
  QString INVID() const { return GetPVString(4); }
  void SetINVID(const QString& V) { SetPVString(4, V); }
  TVClass_ScaleParams* ScaleParams() const;
  TVClass_ObjectFrameLinkOptions* ObjectFrameLinkOptions() const;
};

class TVClass_SObjectFrameProperties : public TV_Vardok {
  VARDOK_CLASS(TVClass_SObjectFrameProperties, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_SObjectFrameParams* SObjectFrameParams() const;
  TVClass_VQFrameQueries* FrameQueries() const;
  // The embedded object's stream (BorholeData); nil when it holds none.
  TVardokStream* BorholeData() const { return GetStreamProperty(2); }

  // A layout is written without its connection, and a data frame without an object
  // as empty; any other graphic writes its frame's embedded object whole. After the
  // store the frame has its connection type back.
  void BeforeTVStore() override;
  void AfterTVStore() override;

  // The connection type while the properties are written; run-time.
  TVL_SFrameConType OriginalConnectionType = VLSCon_Empty;
};

// What both frames share: the frame contract's common answers, the objects cache, the
// frame-query helper and the measurement-data list (run-time members), and the element
// questions a frame answers of itself rather than of a frame above it. Not a stored
// class of its own: the frames' class chain goes straight to the group.
class TObjectFrameGroup : public TVClass_GraphicGroup, public IVardokObjectFrame {
 public:
  TObjectFrameGroup();
  ~TObjectFrameGroup() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_VardokObjectsCache* ObjectsCache() const { return FObjectsCache.get(); }
  // The frame's preparer of stored objects for its members' pictures.
  TV_Vardok* CALC_GetFrameVardokObjectGraphics() const override { return FObjectGraphics.get(); }

  // ---- IVardokObjectFrame: the answers both frames give alike -----------------------------------
  TVClass_VQFrameQuery* DATA_FrameQueryHelper() const override { return FFrameQueryHelper.get(); }
  QString DATA_FrameProjectID() const override;
  TVClass_LoadedVardokObject* DATA_FrameFirstObject() const override;
  TVClass_MesdataInvidList* DATA_FrameMesData() const override { return FMesData.get(); }
  // The cached object, else object ALocationID of the frame's database's project
  // AProjectID loaded into the cache; errors of the graphic's first calculation
  // become its messages (nil then), later ones are raised.
  TVClass_LoadedVardokObject* DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID) override;
  TVClass_LoadedVardokObject* DATA_GetDBVardokObject() const override { return nullptr; }
  void DATA_AddQueryDataSources(QStringList& AList) const override { DATA_GetFrameQueryDataSources(AList); }
  TVClass_VQSingleQuery* DATA_GetSourceQuery(const QString& ASourceName) const override {
    return TVClass_GraphicGroup::DATA_GetSourceQuery(ASourceName);
  }

  // ---- The element questions, answered by the frame itself ---------------------------------------
  TVClass_Database* GetDATA_Database() const override { return DATA_FrameDatabase(); }
  QString GetDATA_ProjectID() const override { return DATA_FrameProjectID(); }
  TVClass_LoadedVardokObject* GetDATA_FirstObject() const override { return DATA_FrameFirstObject(); }
  QString DATA_GetFrameObjectID() const override { return DATA_FrameObjectINVID(); }
  qint32 GetDATA_ObjectCount() const override { return DATA_FrameObjectCount(); }
  QString DATA_GetSelectedObjectID() const override { return DATA_FrameSelectedINVID(); }
  bool DATA_GetFrameObjectInfo(qint32 AObjectIndex, QString& AObjectID, QString& AMesPointID) const override;
  TVClass_MesdataInvidList* DATA_GetMesData() const override { return DATA_FrameMesData(); }

  // ---- Group hooks --------------------------------------------------------------------------------
  TVClass_VQSingleQueries* GetDATA_FrameQueries() const override;
  TVClass_VQFrameQuery* GetDATA_QueryHelper() const override { return FFrameQueryHelper.get(); }
  void DATA_AllowAllLinkTypes() override;
  bool GetDATA_AllowDatabaseConnection() const override;
  bool GetDATA_AllowProjectConnection() const override;
  TV_Vardok* TreeViewUI_DefaultClass() override { return FrameParamsObject(); }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // A database node (when the frame may link databases) or a project node (when it may
  // link projects) of the object-manager tree connects the frame to that database or
  // project, the frame cleared first; false and nothing changed for any other node.
  bool DATA_CheckConnectVOMDB(TV_Vardok* AVOMClass);

 protected:
  // The frame's settings objects, by the frame's own layout.
  virtual TVClass_VQFrameQueries* FrameQueriesObject() const = 0;
  virtual TVClass_ObjectFrameLinkOptions* LinkOptionsObject() const = 0;
  virtual TV_Vardok* FrameParamsObject() const = 0;
  // A copy of the single query the frame's objects came from becomes the group's
  // object-manager query (nothing for nil); the frame owns it until it is cleared.
  void KeepVOMQuery(const TVClass_VQSingleQuery* AQuery);
  // Empties the objects cache and the frame queries' loaded results (their parameters
  // too when asked), frees the object-manager query copy and resets the calculation.
  void ClearFrameData(bool AClearFrameQueryParams);
  // The database collection's database of that name, when its connection is open.
  static TVClass_Database* OpenDatabaseNamed(const QString& AName);
  // Object ALocationID of the parameters' project loaded into the cache, bound to
  // the frame's graphic in its unit system.
  TVClass_LoadedVardokObject* LoadLocation(TVClass_Database* ADatabase, const TVClass_ProjectParams* AProjectParams,
                                           qint32 ALocationID);
  // What every connection ends with: the scale and inclination from the first object,
  // the measurement description of the frame's database, the members' parameters and
  // the header offset.
  // AOnDatabase runs between preparing the scale and the members' data, when given.
  void ConnectMembers(const std::function<void()>& AOnDatabase = {});
  // The measurement-data list takes the description of the frame's database, prepared
  // for the graphic's unit system; nothing without a database.
  void DATA_CheckPrepareGroupMessData();
  // The loaded object's long name, or "no object".
  static QString ObjectLongName(const TVClass_LoadedVardokObject* AObject);
  // What both refreshes drop: measurements, loaded query results (their parameters too
  // when asked) and documents.
  void DropFrameResults(bool AClearFrameQueryParams);
  // The frame queries' loaded results and the helper's external tables go; the queries'
  // run-time parameters too when asked.
  void ClearFrameQueries(bool AClearFrameQueryParams);

 private:
  std::unique_ptr<TVClass_VardokObjectsCache> FObjectsCache;
  std::unique_ptr<TV_Vardok> FObjectGraphics;
  std::unique_ptr<TVClass_MesdataInvidList> FMesData;
  std::unique_ptr<TVClass_VQFrameQuery> FFrameQueryHelper;
  std::unique_ptr<TVClass_VQSingleQuery> FVOMQueryCopy;
};

class TVClass_SObjectFrame : public TObjectFrameGroup,
                             public IVardokLayerPreviewFrame,
                             public IVardokSectionObjectFrame {
  VARDOK_CLASS(TVClass_SObjectFrame, TObjectFrameGroup)

 public:
  void InitProperties() override;
  void InitHelp() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 36; }
  QString GetObjName() const override;

  TVClass_SObjectFrameProperties* FrameProperties() const;
  TVClass_SObjectFrameParams* FrameParams() const;

  // ---- IVardokObjectFrame -------------------------------------------------------------------------
  // The configured database, open, unless the frame is empty.
  TVClass_Database* DATA_FrameDatabase() const override;
  QString DATA_FrameObjectINVID() const override;
  void DATA_AddFrameObjectIDs(QStringList& AList) const override;
  QString DATA_FrameSelectedINVID() const override { return QString(); }
  qint32 DATA_FrameObjectCount() const override { return FrameParams()->ConnectionType() != VLSCon_Empty ? 1 : 0; }
  bool DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID, QString& AMesPointINVID) const override;
  QString DATA_GetObjectName(qint32 AObjectIndex) const override;
  QString DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) const override;
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override;
  bool DATA_FrameAlignElevation(double& AElevation) const override;
  bool DATA_FrameAssumedElevation(double& AElevation) const override;

  // ---- Group hooks --------------------------------------------------------------------------------
  TVClass_ScaleParams* INFO_GetScaleParams() const override;
  TVClass_ProjectParams* GetDATA_ProjectParams() const override;
  bool GetDATA_DatabaseConnected() const override { return FrameParams()->ConnectionType() == VLSCon_Database; }
  void SetDATA_DatabaseConnected(bool Value) override;
  bool GetDATA_ProjectConnected() const override { return FrameParams()->ConnectionType() == VLSCon_Project; }
  void SetDATA_ProjectConnected(bool Value) override;
  qint32 GetIconImageIndex() const override;
  bool DATA_HasData() const override { return DATA_FrameDatabase() != nullptr; }
  // A query result, or an object or measuring-point node of the object-manager tree:
  // its (first) object becomes the frame's linked location (a measuring point keeps its
  // full id); false for anything else or a database not configured.
  bool DATA_ConnectDataClass(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery,
                             quint8 AConnectOptions) override;
  void DATA_Clear(bool AClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  bool DATA_ShowGeothermicEvaluation(const TVClass_StringList& AParameters, TGeothermicResult& AResult) override;
  // The linked object loaded anew (raised when its database is unknown or cannot be
  // opened, after the members were reconnected).
  void DATA_ObjectsChanged() override;
  // The frame's data read anew: results, measurements and documents dropped.
  void DATA_Refresh(bool AClearFrameQueryParams = false) override;
  // In the graphic's first calculation a linked frame loads its object anew, a project
  // or database frame opens its connection; a layout is never connected.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;

  // ---- Used by the graphic document ---------------------------------------------------------------
  // Loads object ALocationID of the parameters' database and project and links the
  // frame to it; false when that database is not configured. A failing load raises.
  bool ConnectLocation(const TVClass_ProjectParams* AProjectParams, qint32 ALocationID);
  // Binds the frame to an object the caller keeps.
  void DATA_ConnectDSCalcObject(const QString& ADatabaseName, TVClass_VardokObject* AVardokObject);
  bool DATA_HasConnectedObject(const QString& AProjectID, qint16 AObjectID) const override;
  // The bound object's elevation and the master's top on paper; false without object or master.
  bool DATA_GetElevationInfo(double& AElevation, qint32& APaperYStart) const override;
  // Objects copied or moved to another project or database: a linked, project or
  // database frame of the source project follows them (a TVClass_DocumentLinksChangeInfo).
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  // ---- A cross section's object -------------------------------------------------------------------
  bool SECTION_IsDataConnection() const override { return FrameParams()->ConnectionType() == VLSCon_Data; }
  void SECTION_SetConnection(bool ALinked) override {
    FrameParams()->SetConnectionType(ALinked ? VLSCon_Link : VLSCon_Data);
  }
  void SECTION_ClearObjectsCache() override;
  qint32 SECTION_CachedObjectCount() const override;
  TVClass_VardokObject* SECTION_LoadObject(TVClass_Database* ADatabase, const TVClass_ProjectParams& AProject,
                                           qint16 ALocationID, bool ALinked) override;
  TVClass_VardokObject* SECTION_LoadedObject() const override;
  qint16 SECTION_LocationID() const override { return FrameParams()->LocationID(); }
  void SECTION_SetAssumedElevation(double AElevation) override { AssumedElevation = AElevation; }
  void SECTION_SetGroundY(qint32 AY) override { GroundY = AY; }
  bool DATA_FrameGroundY(qint32& AY) const override {
    AY = GroundY.value_or(0);
    return GroundY.has_value();
  }

  // ---- Layer preview (object_frame_preview.cpp) ---------------------------------------------------
  QString LayerPreview_ObjectTypeDesc(TV_Vardok* AObject) const override;
  // The cache emptied, then a run-time copy of the stored object's identity and type
  // becomes the frame's data object; a failure leaves the cache empty.
  void LayerPreview_ConnectObject(TV_Vardok* AObject) override;
  bool LayerPreview_HasObject() const override { return DATA_FrameFirstObject() != nullptr; }
  void LayerPreview_ChangeLayer(TV_Vardok* AObject, const QString& ADataTable, const QString& ADrawTable,
                                TV_Vardok* ALayers, qint32 ARecord, double ALayerHeight) override;

 protected:
  TVClass_VQFrameQueries* FrameQueriesObject() const override;
  TVClass_ObjectFrameLinkOptions* LinkOptionsObject() const override;
  TV_Vardok* FrameParamsObject() const override;

 private:
  // Set by a cross section for an object without a stored ground elevation.
  double AssumedElevation = std::numeric_limits<double>::quiet_NaN();
  // Set by a cross section: the paper height of the object's ground.
  std::optional<qint32> GroundY;
};

// ---- Multi-object frame -----------------------------------------------------------------------------

class TVClass_MObjectFrameParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_MObjectFrameParams, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_VQResult* FrameElements() const;
  TVL_MFrameConType ConnectionType() const { return TVL_MFrameConType(GetPVByte(2)); }
  void SetConnectionType(TVL_MFrameConType V) { SetPVByte(2, V); }
  TVClass_ProjectParams* ProjectParams() const;
  TVClass_ObjectFrameLinkOptions* ObjectFrameLinkOptions() const;

  // The object a quick view selected; run-time.
  QString CurrentSelectedObjectINVID;
};

class TVClass_MObjectFrameElevation : public TV_Vardok {
  VARDOK_CLASS(TVClass_MObjectFrameElevation, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_MObjectFrameElevation)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 199; }
  bool AlignElevation() const { return GetPVBoolean(1); }
  void SetAlignElevation(bool V) { SetPVBoolean(1, V); }
  bool UserStartElevation() const { return GetPVBoolean(2); }
  void SetUserStartElevation(bool V) { SetPVBoolean(2, V); }
  double StartElevation() const { return GetPVReal(3); }
  void SetStartElevation(double V) { SetPVReal(3, V); }
  bool CanSetStartElevation() const { return AlignElevation() && UserStartElevation(); }
};

// The start elevation a quick view offers for the multi-object frames that align to one.
class TVClass_QVC_MFrameStartElevation : public TVClass_QVC_Elementar {
  VARDOK_CLASS(TVClass_QVC_MFrameStartElevation, TVClass_QVC_Elementar)
  VARDOK_FIXED_DECLARATIONS(TVClass_QVC_MFrameStartElevation)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void InitHelp() override {}
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 199; }
  quint16 GetClassChangeMsg() const override { return 203; }
  double StartElevation() const { return GetPVReal(1); }
  void SetStartElevation(double V) { SetPVReal(1, V); }
};

class TVClass_MObjectFrameProperties : public TV_Vardok {
  VARDOK_CLASS(TVClass_MObjectFrameProperties, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 33; }
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;

  TVClass_MObjectFrameParams* FrameParams() const;
  TVClass_ScaleParams* ScaleParams() const;
  TVClass_VQFrameQueries* FrameQueries() const;
  TVClass_MObjectFrameElevation* FrameElevation() const;
};

class TVClass_MObjectFrame : public TObjectFrameGroup {
  VARDOK_CLASS(TVClass_MObjectFrame, TObjectFrameGroup)

 public:
  void InitProperties() override;
  void InitHelp() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 113; }
  QString GetObjName() const override;

  TVClass_MObjectFrameProperties* FrameProperties() const;
  TVClass_MObjectFrameParams* FrameParams() const;

  // ---- IVardokObjectFrame -------------------------------------------------------------------------
  TVClass_Database* DATA_FrameDatabase() const override;
  QString DATA_FrameObjectINVID() const override;
  void DATA_AddFrameObjectIDs(QStringList& AList) const override;
  QString DATA_FrameSelectedINVID() const override { return FrameParams()->CurrentSelectedObjectINVID; }
  void DATA_SetFrameSelectedINVID(const QString& AInvid) override { FrameParams()->CurrentSelectedObjectINVID = AInvid; }
  qint32 DATA_FrameObjectCount() const override;
  bool DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID, QString& AMesPointINVID) const override;
  // By object number: 0 all objects, 1 the first.
  QString DATA_GetObjectName(qint32 AObjectIndex) const override;
  QString DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex, qint32 AMesPointIndex) const override;
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override { return LoadResultObject(AObjectIndex); }
  bool DATA_FrameAlignElevation(double& AElevation) const override;
  // Elevation and paper top belong to a frame of one object.
  bool DATA_GetElevationInfo(double&, qint32&) const override { return false; }

  // ---- Group hooks --------------------------------------------------------------------------------
  TVClass_ScaleParams* INFO_GetScaleParams() const override;
  TVClass_ProjectParams* GetDATA_ProjectParams() const override;
  bool GetDATA_DatabaseConnected() const override { return FrameParams()->ConnectionType() == VLMCon_Database; }
  void SetDATA_DatabaseConnected(bool Value) override;
  bool GetDATA_ProjectConnected() const override { return FrameParams()->ConnectionType() == VLMCon_Project; }
  void SetDATA_ProjectConnected(bool Value) override;
  qint32 GetIconImageIndex() const override;
  bool DATA_HasData() const override { return DATA_FrameObjectCount() > 0; }
  // A query result with objects becomes the frame's objects (a copy); the objects of
  // an object-manager node replace them, or are appended to them.
  bool DATA_ConnectDataClass(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery,
                             quint8 AConnectOptions) override;
  void DATA_Clear(bool AClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  // Projects no object refers to are dropped and the members reconnected; objects
  // already cached stay.
  void DATA_ObjectsChanged() override;
  void DATA_Refresh(bool AClearFrameQueryParams = false) override;
  // After members were deleted: when the alignment elevation moved, the frame
  // reconnects its members and answers true.
  bool CheckFrameElevationChange() override;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;

  // The cached result object of that index, else loaded from its project's database.
  TVClass_LoadedVardokObject* LoadResultObject(qint32 AIndex) const;
  // The highest elevation of the objects the members draw; false when the frame does
  // not align or has no objects.
  bool CalcFrameElevation(double& AElevation);

  // A layout is written without the frame's objects and project; they stay in memory.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  // The result projects and objects of the source project follow a copy or move (a
  // TVClass_DocumentLinksChangeInfo); without both project ids only the database name.
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  // ---- Quick view: the start elevation, offered while the frame aligns to a user's one ---
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;

  bool ElevationFound = false;
  double MaxElevation = 0;
  // FrameParams while a layout is written; run-time.
  std::unique_ptr<TVClass_MObjectFrameParams> OriginalFrameParams;

 protected:
  TVClass_VQFrameQueries* FrameQueriesObject() const override;
  TVClass_ObjectFrameLinkOptions* LinkOptionsObject() const override;
  TV_Vardok* FrameParamsObject() const override;
};
