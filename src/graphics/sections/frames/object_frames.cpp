/*
 * Implements object frames, groups of a graphic whose members draw the data of one database object
 * (TVClass_SObjectFrame) or of a list of objects (TVClass_MObjectFrame). TObjectFrameGroup holds
 * what both share: the cache of loaded objects, the measurement data, the query helper and a copy
 * of the query the frame was filled from. Unless data is appended, connecting a data class first
 * clears the frame and then records project, objects and connection type in its settings. CalcDraw
 * acts on these settings in the primary calculation: it fills the cache where needed and then
 * connects the members.
 */
#include "graphics/sections/frames/object_frames.h"

#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_links.h"
#include "data/databases/document_structure.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/document/graphic.h"
#include "graphics/document/quick_view_node_objects.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "graphics/sections/objectgraphics/welm_geothermic.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"

// The number of each entry is the property slot that InitProperty, InitVardokClass and GetObjectAs
// address further down. Slot 3 of TVClass_SObjectFrame, for example, is FrameProperties, which its
// accessor reads with GetObjectAs(3). Table, initialiser and accessor have to change together, or
// an accessor would ask a slot for a class it does not hold.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectFrameLinkOptions, TV_Vardok, 1149,
                       {1, "LinkDatabase", "TV_PropertyBoolean"},
                       {2, "LinkProject", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SObjectFrameParams, TV_Vardok, 136,
                       {1, "ConnectionType", "TV_PropertyByte"},
                       {2, "ProjectParams", "TVClass_ProjectParams"},
                       {3, "LocationID", "TV_PropertyInt16"},
                       {4, "INVID", "TV_PropertyString"},
                       {5, "ScaleParams", "TVClass_ScaleParams"},
                       {6, "ObjectFrameLinkOptions", "TVClass_ObjectFrameLinkOptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_SObjectFrameProperties, TV_Vardok, 192,
                       {1, "SObjectFrameParams", "TVClass_SObjectFrameParams"},
                       {2, "BorholeData", "TV_PropertyStream"},
                       {3, "FrameQueries", "TVClass_VQFrameQueries"})
VARDOK_IMPLEMENT_CLASS(TVClass_SObjectFrame, TVClass_GraphicGroup, 137,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "GraphicObjects", "TVClass_GraphicObjects"},
                       {3, "FrameProperties", "TVClass_SObjectFrameProperties"})
VARDOK_IMPLEMENT_CLASS(TVClass_MObjectFrameParams, TV_Vardok, 325,
                       {1, "FrameElements", "TVClass_VQResult"},
                       {2, "ConnectionType", "TV_PropertyByte"},
                       {3, "ProjectParams", "TVClass_ProjectParams"},
                       {4, "ObjectFrameLinkOptions", "TVClass_ObjectFrameLinkOptions"})
VARDOK_IMPLEMENT_CLASS(TVClass_MObjectFrameElevation, TV_Vardok, 931,
                       {1, "AlignElevation", "TV_PropertyBoolean"},
                       {2, "UserStartElevation", "TV_PropertyBoolean"},
                       {3, "StartElevation", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_MFrameStartElevation, TVClass_QVC_Elementar, 913,
                       {1, "StartElevation", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_MObjectFrameProperties, TV_Vardok, 326,
                       {1, "FrameParams", "TVClass_MObjectFrameParams"},
                       {2, "ScaleParams", "TVClass_ScaleParams"},
                       {3, "FrameQueries", "TVClass_VQFrameQueries"},
                       {4, "FrameElevation", "TVClass_MObjectFrameElevation"})
VARDOK_IMPLEMENT_CLASS(TVClass_MObjectFrame, TVClass_GraphicGroup, 321,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "GraphicObjects", "TVClass_GraphicObjects"},
                       {3, "FrameProperties", "TVClass_MObjectFrameProperties"})

namespace {

// Nothing may be pasted into a frame or its settings.
void NothingToPaste(TTV_ClipboardInfo& ClipboardInfo) { ClipboardInfo = TTV_ClipboardInfo(); }

// The element's own name wins; the message text serves when the element has no basic part or its
// name is empty.
QString NameOr(const TVClass_GraphicElementar& AElement, quint16 AMessage) {
  const TVClass_GraphicBasic* b = AElement.Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(AMessage) : name;
}

// The graphic document the frame lies on; nil outside one.
TVClass_Graphic* GraphicOf(const TV_Vardok& AObject) {
  // The search starts at the parent, so an object that is itself a graphic is not its own answer;
  // with nested graphics the innermost one is found.
  for (TV_Vardok* p = AObject.ParentVardok; p; p = p->ParentVardok)
    if (auto* g = dynamic_cast<TVClass_Graphic*>(p)) return g;
  return nullptr;
}

// "Current: " as a hint begins.
QString CurrentLabel() { return GetMsgLabelCapitalized(3134) + u' '; }

// The quick-view tree takes the objects of an object-manager node the way the frames do.
[[maybe_unused]] const bool kQVNodeObjectsInstalled = [] {
  // The initialiser of the constant does the work: it installs the handler while the program's
  // static objects are set up. The handler returns false for a node that is not a TVOM_Elementar;
  // true says that the node was taken, not that it added any objects.
  QVNodeObjectsHandler() = [](TV_Vardok& ANode, TVClass_VQResult& AResult, bool AAppend) {
    auto* node = dynamic_cast<TVOM_Elementar*>(&ANode);
    if (!node) return false;
    node->AddObjectsToQueryResult(&AResult, AAppend);
    return true;
  };
  return true;
}();

}  // namespace

// ---- Settings -------------------------------------------------------------------------------------

void TVClass_ObjectFrameLinkOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
}

QString TVClass_ObjectFrameLinkOptions::GetUserClassName() const { return GetMsgText(8877); }

void TVClass_SObjectFrameParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_ProjectParams>(2);
  InitProperty<TV_PropertyInt16>(3);
  InitProperty<TV_PropertyString>(4);
  InitVardokClass<TVClass_ScaleParams>(5);
  InitVardokClass<TVClass_ObjectFrameLinkOptions>(6, 1);
}

QString TVClass_SObjectFrameParams::GetUserClassName() const { return GetMsgText(3141); }
void TVClass_SObjectFrameParams::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NothingToPaste(ClipboardInfo);
}
TVClass_ProjectParams* TVClass_SObjectFrameParams::ProjectParams() const { return GetObjectAs<TVClass_ProjectParams>(2); }
TVClass_ScaleParams* TVClass_SObjectFrameParams::ScaleParams() const { return GetObjectAs<TVClass_ScaleParams>(5); }
TVClass_ObjectFrameLinkOptions* TVClass_SObjectFrameParams::ObjectFrameLinkOptions() const {
  return GetObjectAs<TVClass_ObjectFrameLinkOptions>(6);
}

void TVClass_SObjectFrameProperties::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SObjectFrameParams>(1, 1);
  InitProperty<TV_PropertyStream>(2);
  InitVardokClass<TVClass_VQFrameQueries>(3, 2);
}

QString TVClass_SObjectFrameProperties::GetUserClassName() const { return GetMsgText(2494); }
void TVClass_SObjectFrameProperties::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NothingToPaste(ClipboardInfo);
}
// Puts the settings into the state to be stored, for the time of storing only. A layout is stored
// as an empty frame, and so is an embedded connection that has no object. Linked, project and
// database connections outside a layout pass unchanged, because they are opened again from their
// project settings.
void TVClass_SObjectFrameProperties::BeforeTVStore() {
  inherited::BeforeTVStore();
  TVClass_SObjectFrameParams* params = SObjectFrameParams();
  // Remembered before anything is changed, since AfterTVStore restores the type from here.
  OriginalConnectionType = params->ConnectionType();
  const auto* frame = dynamic_cast<const TVClass_SObjectFrame*>(ParentVardok);
  const TVClass_LoadedVardokObject* loaded = frame ? frame->DATA_FrameFirstObject() : nullptr;
  const TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
  const bool layout = frame && frame->IsInLayout();
  if (layout || (params->ConnectionType() == VLSCon_Data && !object)) params->SetConnectionType(VLSCon_Empty);
  // The stream is prepared in every case but receives the object only for an embedded connection
  // outside a layout. With VLSCon_Link, for instance, no object is written, as project and
  // location id are enough to load it again.
  PrepareStreamProperty(2);
  if (!layout && params->ConnectionType() == VLSCon_Data && object)
    const_cast<TVClass_VardokObject*>(object)->SaveVardokClassToStream(*BorholeData());
}

// The running frame gets its own connection type back, so storing a frame as empty does not
// disconnect the one on the screen.
void TVClass_SObjectFrameProperties::AfterTVStore() {
  SObjectFrameParams()->SetConnectionType(OriginalConnectionType);
  inherited::AfterTVStore();
}

TVClass_SObjectFrameParams* TVClass_SObjectFrameProperties::SObjectFrameParams() const {
  return GetObjectAs<TVClass_SObjectFrameParams>(1);
}
TVClass_VQFrameQueries* TVClass_SObjectFrameProperties::FrameQueries() const {
  return GetObjectAs<TVClass_VQFrameQueries>(3);
}

void TVClass_MObjectFrameParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQResult>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_ProjectParams>(3);
  InitVardokClass<TVClass_ObjectFrameLinkOptions>(4, 1);
}

// The selection is run-time state and starts out empty; the multi-object frame's DATA_Clear
// empties it as well.
void TVClass_MObjectFrameParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  CurrentSelectedObjectINVID.clear();
}

QString TVClass_MObjectFrameParams::GetUserClassName() const { return GetMsgText(3141); }
void TVClass_MObjectFrameParams::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NothingToPaste(ClipboardInfo);
}
TVClass_VQResult* TVClass_MObjectFrameParams::FrameElements() const { return GetObjectAs<TVClass_VQResult>(1); }
TVClass_ProjectParams* TVClass_MObjectFrameParams::ProjectParams() const { return GetObjectAs<TVClass_ProjectParams>(3); }
TVClass_ObjectFrameLinkOptions* TVClass_MObjectFrameParams::ObjectFrameLinkOptions() const {
  return GetObjectAs<TVClass_ObjectFrameLinkOptions>(4);
}

void TVClass_MObjectFrameElevation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyReal>(3);
}

QString TVClass_MObjectFrameElevation::GetUserClassName() const { return GetMsgText(4241); }

void TVClass_QVC_MFrameStartElevation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyReal>(1);
}

void TVClass_QVC_MFrameStartElevation::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
}

QString TVClass_QVC_MFrameStartElevation::GetUserClassName() const { return GetMsgText(4241); }

void TVClass_MObjectFrameProperties::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MObjectFrameParams>(1, 1);
  InitVardokClass<TVClass_ScaleParams>(2);
  InitVardokClass<TVClass_VQFrameQueries>(3, 2);
  InitVardokClass<TVClass_MObjectFrameElevation>(4, 3);
}

QString TVClass_MObjectFrameProperties::GetUserClassName() const { return GetMsgText(2494); }
void TVClass_MObjectFrameProperties::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NothingToPaste(ClipboardInfo);
}
TVClass_MObjectFrameParams* TVClass_MObjectFrameProperties::FrameParams() const {
  return GetObjectAs<TVClass_MObjectFrameParams>(1);
}
TVClass_ScaleParams* TVClass_MObjectFrameProperties::ScaleParams() const { return GetObjectAs<TVClass_ScaleParams>(2); }
TVClass_VQFrameQueries* TVClass_MObjectFrameProperties::FrameQueries() const {
  return GetObjectAs<TVClass_VQFrameQueries>(3);
}
TVClass_MObjectFrameElevation* TVClass_MObjectFrameProperties::FrameElevation() const {
  return GetObjectAs<TVClass_MObjectFrameElevation>(4);
}

// ---- What both frames share -----------------------------------------------------------------------

TObjectFrameGroup::TObjectFrameGroup() = default;
TObjectFrameGroup::~TObjectFrameGroup() = default;

// The base class sets up its run-time data first, and FreeRuntimeData takes it down last, so the
// helpers made here exist only while the group's own data does. Before this has run their pointers
// are null, which is why several methods test FObjectsCache or FMesData before using them.
void TObjectFrameGroup::CreateRuntimeData() {
  TVClass_GraphicGroup::CreateRuntimeData();
  FObjectsCache = TVClass_VardokObjectsCache::CreateRuntime(this);
  FMesData = TVClass_MesdataInvidList::CreateRuntime(this);
  FFrameQueryHelper = TVClass_VQFrameQuery::CreateRuntime(this);
  FObjectGraphics = TV_Vardok::CreateLocal(TVClass_VardokObjectGraphics::StaticClass());
}

void TObjectFrameGroup::FreeRuntimeData() {
  // KeepVOMQuery handed out a plain pointer into FVOMQueryCopy, so that pointer is set to null
  // before the copy is freed. ClearFrameData keeps the same order.
  SetDATA_VOMQuery(nullptr);
  FVOMQueryCopy.reset();
  FFrameQueryHelper.reset();
  FObjectGraphics.reset();
  FMesData.reset();
  FObjectsCache.reset();
  TVClass_GraphicGroup::FreeRuntimeData();
}

QString TObjectFrameGroup::DATA_FrameProjectID() const {
  const TVClass_ProjectParams* p = GetDATA_ProjectParams();
  return p ? p->PrjID() : QString();
}

// The entry comes from the cache and must not be kept across a ClearCache. Null stands for a frame
// that has nothing loaded at the moment. In a multi-object frame this is the first entry of the
// cache, which need not be the first object of the result list.
TVClass_LoadedVardokObject* TObjectFrameGroup::DATA_FrameFirstObject() const {
  const TVClass_LoadedVardokObjects* objects = FObjectsCache ? FObjectsCache->VardokObjects() : nullptr;
  return objects && objects->Count() > 0 ? objects->Entry(0) : nullptr;
}

// Answers from the cache if it can and otherwise loads the object from the frame's own database,
// so AProjectID may name another project but not another database. Null can mean that there is no
// cache, that the frame's database is not open, or that loading failed during the primary
// calculation.
TVClass_LoadedVardokObject* TObjectFrameGroup::DATA_TryLoadLocation(const QString& AProjectID, qint32 ALocationID) {
  if (!FObjectsCache) return nullptr;
  if (TVClass_LoadedVardokObject* cached = FObjectsCache->VardokObjects()->FindLVardokObject(AProjectID, ALocationID))
    return cached;
  TVClass_Database* database = DATA_FrameDatabase();
  if (!database) return nullptr;
  try {
    // A temporary set of parameters names the project, so the frame's own project settings stay as
    // they are.
    auto params = TVClass_ProjectParams::CreateRoot();
    params->SetPrjID(AProjectID);
    params->SetPrjDatabaseName(database->DatabaseName());
    return LoadLocation(database, params.get(), ALocationID);
  } catch (const std::exception& e) {
    // During the primary calculation the error is noted on the graphic and drawing goes on; at
    // other times the caller gets it. LoadResultObject follows the same rule.
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

// The frame classes fill the ids in DATA_FrameObjectINVIDs. True means that the frame object is a
// measuring point, not that the lookup succeeded: false comes with an object id for a plain object
// and with two empty strings when no object is found.
bool TObjectFrameGroup::DATA_GetFrameObjectInfo(qint32 AObjectIndex, QString& AObjectID, QString& AMesPointID) const {
  AObjectID.clear();
  AMesPointID.clear();
  return DATA_FrameObjectINVIDs(AObjectIndex, AObjectID, AMesPointID);
}

TVClass_VQSingleQueries* TObjectFrameGroup::GetDATA_FrameQueries() const {
  const TVClass_VQFrameQueries* queries = FrameQueriesObject();
  return queries ? queries->Queries() : nullptr;
}

void TObjectFrameGroup::DATA_AllowAllLinkTypes() {
  if (TVClass_ObjectFrameLinkOptions* o = LinkOptionsObject()) o->AllowAllLinkTypes();
}

// A frame without link options allows neither a database nor a project connection.
bool TObjectFrameGroup::GetDATA_AllowDatabaseConnection() const {
  const TVClass_ObjectFrameLinkOptions* o = LinkOptionsObject();
  return o && o->LinkDatabase();
}

bool TObjectFrameGroup::GetDATA_AllowProjectConnection() const {
  const TVClass_ObjectFrameLinkOptions* o = LinkOptionsObject();
  return o && o->LinkProject();
}

void TObjectFrameGroup::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  NothingToPaste(ClipboardInfo);
}

// Takes a database or a project node, each only if the link options allow it. False leaves the
// frame untouched, so the caller can go on and try the node as an object. True says that the node
// was handled and the frame cleared; whether a connection now stands is told by the connection
// type.
bool TObjectFrameGroup::DATA_CheckConnectVOMDB(TV_Vardok* AVOMClass) {
  const auto* database = dynamic_cast<const TVOMDB_Database*>(AVOMClass);
  const auto* project = dynamic_cast<const TVOMDB_Project*>(AVOMClass);
  if (!(database && GetDATA_AllowDatabaseConnection()) && !(project && GetDATA_AllowProjectConnection())) return false;
  DATA_Clear(true);
  TVClass_Database* db = static_cast<const TVOM_Elementar*>(AVOMClass)->GetDatabase();
  TVClass_ProjectParams* params = GetDATA_ProjectParams();
  if (!db || !params) return true;
  params->SetPrjDatabaseName(db->DatabaseName());
  if (project) {
    if (project->ProjectParams()) params->AssignClass(project->ProjectParams());
    // The project is asked for before the type is set, so an error raised here leaves the
    // connection type as DATA_Clear set it.
    VardokDatabases()->DatabaseProjectNeeded(*params, 0);
    SetDATA_ProjectConnected(true);
  } else if (db->VDODatabase() && db->VDODatabase()->IsOpen()) {
    // Reached only with an open database. With a closed one the type stays as DATA_Clear left it,
    // which is VLSCon_Empty in the single-object frame.
    SetDATA_DatabaseConnected(true);
  }
  return true;
}

// The frame works on its own copy of the query, so it does not depend on how long the query of the
// object-manager node lives. A null AQuery leaves the present copy in place.
void TObjectFrameGroup::KeepVOMQuery(const TVClass_VQSingleQuery* AQuery) {
  if (!AQuery) return;
  FVOMQueryCopy = TVClass_VQSingleQuery::CreateRoot();
  FVOMQueryCopy->AssignClass(AQuery);
  SetDATA_VOMQuery(FVOMQueryCopy.get());
}

// The data half of DATA_Clear: the frame classes reset their settings themselves and then call
// this. Objects, measurements, source query and query results go together, because they were read
// for the connection that is being dropped.
void TObjectFrameGroup::ClearFrameData(bool AClearFrameQueryParams) {
  if (FObjectsCache) FObjectsCache->ClearCache();
  if (FMesData) FMesData->UnloadData();
  SetDATA_VOMQuery(nullptr);
  FVOMQueryCopy.reset();
  ClearFrameQueries(AClearFrameQueryParams);
  ResetCalcState();
}

// The queries themselves stay; their loaded results go, and their parameter values only on
// request. The helper's table structures are dropped even if the frame has no queries.
void TObjectFrameGroup::ClearFrameQueries(bool AClearFrameQueryParams) {
  if (TVClass_VQSingleQueries* queries = GetDATA_FrameQueries()) {
    queries->ClearLoadedResults();
    if (AClearFrameQueryParams) queries->ClearParams();
  }
  if (FFrameQueryHelper) FFrameQueryHelper->ClearExternalTableStrucs();
}

// Looks the database up and does not open it: one that is unknown, has no VDODatabase or is closed
// gives null. CalcDraw therefore asks for the connection first, through DatabaseNeeded or
// DATA_TryOpenDataConnection, before anything relies on DATA_FrameDatabase.
TVClass_Database* TObjectFrameGroup::OpenDatabaseNamed(const QString& AName) {
  TVClass_Databases* databases = VardokDatabases();
  TVClass_Database* database = databases ? databases->FindDataBase(AName) : nullptr;
  return database && database->VDODatabase() && database->VDODatabase()->IsOpen() ? database : nullptr;
}

// CreateRuntimeData must have run, since the cache is used here without a test. The object is
// loaded for the frame's unit system.
TVClass_LoadedVardokObject* TObjectFrameGroup::LoadLocation(TVClass_Database* ADatabase,
                                                             const TVClass_ProjectParams* AProjectParams,
                                                             qint32 ALocationID) {
  return FObjectsCache->LoadVardokObjectToGraphic(GraphicOf(*this), ADatabase, AProjectParams, ALocationID,
                                                  INFO_UnitSystem());
}

// The shared sequence by which the members get their data. The base offset and the data-sequence
// start begin anew, then AOnDatabase may still fill the cache, and only after that are the
// measurement descriptions prepared and the parameters given to the members. A step that loads
// objects has to come before SetGroupElementParams, or the members would be set up without them.
// AOnDatabase may be empty; the multi-object frame passes none.
void TObjectFrameGroup::ConnectMembers(const std::function<void()>& AOnDatabase) {
  FMaxYBaseOffset = 0;
  ResetStartOnDataSequence();
  CALC_CheckScaleField();
  if (AOnDatabase) AOnDatabase();
  DATA_CheckPrepareGroupMessData();
  SetGroupElementParams();
  CALC_MaxYBaseOffset();
}

// The measurement description comes from the frame's database, so it is set again each time the
// members are connected. Without an open database nothing is set.
void TObjectFrameGroup::DATA_CheckPrepareGroupMessData() {
  const TVClass_Database* database = DATA_FrameDatabase();
  if (database && FMesData) FMesData->InitalizeMeasurementDescription(database->MeasurementDescription(), INFO_UnitSystem());
}

// In contrast to ClearFrameData this leaves the loaded objects, the source query and the
// connection alone, so that DATA_Refresh can read the results for the same connection once more.
void TObjectFrameGroup::DropFrameResults(bool AClearFrameQueryParams) {
  if (FMesData) FMesData->UnloadData();
  ClearFrameQueries(AClearFrameQueryParams);
  DOCUMENTS_ClearDocumentsCache();
}

// Covers a missing entry as well as an entry without an object, so callers can pass the result of
// a lookup on without a test.
QString TObjectFrameGroup::ObjectLongName(const TVClass_LoadedVardokObject* AObject) {
  return AObject && AObject->LoadedObject ? AObject->LoadedObject->GENDATA_GetLongName() : GetMsgText(1059);
}

// ---- Single-object frame --------------------------------------------------------------------------

void TVClass_SObjectFrame::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SObjectFrameProperties>(3, 2);
}

void TVClass_SObjectFrame::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(2472);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(2474);
  FrameProperties()->SetHelpClassID(2476);
  FrameParams()->SetHelpClassID(2490);
  if (TVClass_GraphicObjects* members = GroupObjects()) members->SetHelpClassID(2491);
}

// Besides setting the element kind and the sort number, this restores an embedded object from its
// stream, the counterpart of TVClass_SObjectFrameProperties::BeforeTVStore. A missing or empty
// stream ends the method with the cache untouched.
void TVClass_SObjectFrame::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_SObjectFrame);
  if (TVClass_GraphicObjects* members = GroupObjects()) members->SortID = 3;
  TVardokStream* data = FrameProperties() ? FrameProperties()->BorholeData() : nullptr;
  if (!data || data->Size() == 0 || !ObjectsCache()) return;
  ObjectsCache()->ClearCache();
  // A stream without the header of an embedded object is ignored. The cache has been emptied by
  // then, so no older object stands in for the unreadable one.
  if (!data->HasCorrectHeader(STMIdf_LOCOBJ)) return;
  std::unique_ptr<TVClass_VardokObject> object = TVClass_VardokObject::Graphic_Create(GraphicOf(*this));
  try {
    // Loading has to begin at the start of the stream, wherever the header check has left the
    // position.
    data->SetPosition(0);
    object->LoadVardokClassFromStream(*data);
  } catch (const std::exception& e) {
    // The stream comes from a file: a broken one leaves the frame without an object.
    qWarning("Object frame: the embedded object could not be read: %s", e.what());
    // The half-read object is freed with its unique_ptr and does not reach the cache. CalcDraw
    // then finds no object and turns the embedded connection into an empty one.
    return;
  }
  ObjectsCache()->AddObjectFrameEmbeddedVardokObject(std::move(object));
}

QString TVClass_SObjectFrame::GetUserClassName() const { return NameOr(*this, 1032); }

QString TVClass_SObjectFrame::GetObjName() const {
  if (FrameParams()->ConnectionType() == VLSCon_Empty) return GetMsgText(1032);
  return GetMsgText(1032) + u' ' + FrameParams()->ProjectParams()->PrjID();
}

TVClass_SObjectFrameProperties* TVClass_SObjectFrame::FrameProperties() const {
  return GetObjectAs<TVClass_SObjectFrameProperties>(3);
}
TVClass_SObjectFrameParams* TVClass_SObjectFrame::FrameParams() const { return FrameProperties()->SObjectFrameParams(); }
TVClass_VQFrameQueries* TVClass_SObjectFrame::FrameQueriesObject() const { return FrameProperties()->FrameQueries(); }
TVClass_ObjectFrameLinkOptions* TVClass_SObjectFrame::LinkOptionsObject() const {
  return FrameParams()->ObjectFrameLinkOptions();
}
TV_Vardok* TVClass_SObjectFrame::FrameParamsObject() const { return FrameParams(); }

// An empty connection has no database, even if its settings should still carry a name.
TVClass_Database* TVClass_SObjectFrame::DATA_FrameDatabase() const {
  if (FrameParams()->ConnectionType() == VLSCon_Empty) return nullptr;
  return OpenDatabaseNamed(FrameParams()->ProjectParams()->PrjDatabaseName());
}

// A measuring point goes before the object: its id is given if there is one, else the id of the
// loaded object, else an empty string.
QString TVClass_SObjectFrame::DATA_FrameObjectINVID() const {
  const QString point = DATA_GetMesPointINVID(0);
  if (!point.isEmpty()) return point;
  const TVClass_LoadedVardokObject* o = DATA_FrameFirstObject();
  return o ? o->ObjectINVID() : QString();
}

void TVClass_SObjectFrame::DATA_AddFrameObjectIDs(QStringList& AList) const {
  const QString id = DATA_FrameObjectINVID();
  if (!id.isEmpty()) AList.append(id);
}

// The index is ignored, as there is only one object. If INVID holds a measuring point, both ids
// receive it and the result is true; otherwise only the object id is set and the result is false.
// A stored INVID counts only while an object is loaded.
bool TVClass_SObjectFrame::DATA_FrameObjectINVIDs(qint32, QString& AObjectINVID, QString& AMesPointINVID) const {
  AObjectINVID.clear();
  AMesPointINVID.clear();
  const TVClass_LoadedVardokObject* o = DATA_FrameFirstObject();
  if (!o) return false;
  AMesPointINVID = FrameParams()->INVID();
  if (!AMesPointINVID.isEmpty()) {
    AObjectINVID = AMesPointINVID;
    return true;
  }
  AObjectINVID = o->ObjectINVID();
  return false;
}

QString TVClass_SObjectFrame::DATA_GetObjectName(qint32) const { return ObjectLongName(DATA_FrameFirstObject()); }

QString TVClass_SObjectFrame::DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32, qint32 AMesPointIndex) const {
  const TVClass_LoadedVardokObject* o = DATA_FrameFirstObject();
  const QString name =
      o && o->LoadedObject ? o->LoadedObject->INVID_GetLongNameByDataSourcePosition(ADataSourceType, AMesPointIndex)
                           : QString();
  return CurrentLabel() + (name.isEmpty() ? GetMsgText(1059) : name);
}

TVClass_LoadedVardokObject* TVClass_SObjectFrame::DATA_GetObject(qint32) const { return DATA_FrameFirstObject(); }

// A single object has no others to be aligned with, so the answer is no; the out value is set to 0
// all the same.
bool TVClass_SObjectFrame::DATA_FrameAlignElevation(double& AElevation) const {
  AElevation = 0;
  return false;
}

// An AssumedElevation that is not finite means that there is none. The caller then gets 0 with
// false, while 0 with true is a real elevation of zero.
bool TVClass_SObjectFrame::DATA_FrameAssumedElevation(double& AElevation) const {
  AElevation = std::isfinite(AssumedElevation) ? AssumedElevation : 0;
  return std::isfinite(AssumedElevation);
}

TVClass_ScaleParams* TVClass_SObjectFrame::INFO_GetScaleParams() const { return FrameParams()->ScaleParams(); }
TVClass_ProjectParams* TVClass_SObjectFrame::GetDATA_ProjectParams() const { return FrameParams()->ProjectParams(); }

void TVClass_SObjectFrame::SetDATA_DatabaseConnected(bool Value) {
  FrameParams()->SetConnectionType(Value ? VLSCon_Database : VLSCon_Empty);
}

void TVClass_SObjectFrame::SetDATA_ProjectConnected(bool Value) {
  FrameParams()->SetConnectionType(Value ? VLSCon_Project : VLSCon_Empty);
}

qint32 TVClass_SObjectFrame::GetIconImageIndex() const {
  const bool point = !FrameParams()->INVID().isEmpty();
  switch (FrameParams()->ConnectionType()) {
    case VLSCon_Data: return point ? 98 : 97;
    case VLSCon_Link: return point ? 250 : 249;
    case VLSCon_Project: return 330;
    case VLSCon_Database: return 147;
    default: return 247;
  }
}

// Accepts an object-manager node, a query result or a single result object. The frame is cleared
// before the class is looked at, so a data class that is refused leaves an empty frame. Database
// and project nodes are tried first; of the other nodes only objects and measuring points are
// taken, and of a result with several objects only the first.
bool TVClass_SObjectFrame::DATA_ConnectDataClass(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery,
                                                 quint8 AConnectOptions) {
  DATA_Clear(!(AConnectOptions & FrameConnectOpt(frclco_KeepFrameQueryParams)));
  if (const auto* node = dynamic_cast<const TVOM_Elementar*>(ADataClass)) {
    if (DATA_CheckConnectVOMDB(ADataClass)) {
      DATA_CheckExecuteMasterFrameQuery();
      return true;
    }
    const bool point = dynamic_cast<const TVOMDB_MesPoint*>(node) != nullptr;
    if (!point && !dynamic_cast<const TVOMDB_Object*>(node)) return false;
    const TVClass_ProjectParams* project = node->GetProjectParams();
    if (!project || !ConnectLocation(project, node->LOC_ID())) return false;
    // DATA_Clear has emptied INVID, and it is filled only for a measuring point: an empty INVID is
    // how the other methods recognise a plain object.
    if (point) FrameParams()->SetINVID(node->INV_ID());
    KeepVOMQuery(node->GetParentSingleQuery());
    return true;
  }
  const TVClass_VQResult* result = dynamic_cast<const TVClass_VQResult*>(ADataClass);
  const TVClass_VQResultObject* object = nullptr;
  if (result && result->Objects()->Count() > 0) {
    object = result->Objects()->Object(0);
  } else if ((object = dynamic_cast<const TVClass_VQResultObject*>(ADataClass))) {
    // The project list belongs to the query result, so the search goes up the parents of a lone
    // result object until it meets one. Without it the project could not be found, and the
    // connection is refused.
    result = nullptr;
    for (const TV_Vardok* p = object->ParentVardok; p && !result; p = p->ParentVardok)
      result = dynamic_cast<const TVClass_VQResult*>(p);
  }
  if (!result || !object) return false;
  const TVClass_ProjectParams* project = result->Projects()->FindProjectParams(object->PRJID());
  if (!project || !ConnectLocation(project, object->LocationID())) return false;
  if (object->ObjectType() == tmofot_mespoint) FrameParams()->SetINVID(object->ObjectIdent());
  KeepVOMQuery(AVOMSingleQuery);
  return true;
}

// If no database has the name, false is returned before any setting is changed. Otherwise the
// project is first copied into the frame's settings, because loading works with that copy. Type
// and number are written after loading, so an exception from there leaves the connection type as
// it was.
bool TVClass_SObjectFrame::ConnectLocation(const TVClass_ProjectParams* AProjectParams, qint32 ALocationID) {
  TVClass_Databases* databases = VardokDatabases();
  TVClass_Database* database = databases ? databases->FindDataBase(AProjectParams->PrjDatabaseName()) : nullptr;
  if (!database) return false;
  TVClass_SObjectFrameParams* params = FrameParams();
  params->ProjectParams()->AssignClass(AProjectParams);
  LoadLocation(database, params->ProjectParams(), ALocationID);
  params->SetConnectionType(VLSCon_Link);
  // The object number takes four digits in an id, at most 9999, and so fits the 16-bit property.
  params->SetLocationID(qint16(ALocationID));
  return true;
}

void TVClass_SObjectFrame::SECTION_ClearObjectsCache() {
  if (ObjectsCache()) ObjectsCache()->ClearCache();
}

qint32 TVClass_SObjectFrame::SECTION_CachedObjectCount() const {
  return ObjectsCache() ? ObjectsCache()->VardokObjects()->Count() : 0;
}

// Loads an object without clearing the frame or drawing it; SECTION_ClearObjectsCache is there for
// removing a former object first. ALinked decides what is stored later: the link to the database
// object, or with false the object itself, which BeforeTVStore writes into the stream. The
// returned object belongs to the cache.
TVClass_VardokObject* TVClass_SObjectFrame::SECTION_LoadObject(TVClass_Database* ADatabase,
                                                               const TVClass_ProjectParams& AProject,
                                                               qint16 ALocationID, bool ALinked) {
  TVClass_SObjectFrameParams* params = FrameParams();
  params->ProjectParams()->AssignClass(&AProject);
  TVClass_LoadedVardokObject* entry = LoadLocation(ADatabase, params->ProjectParams(), ALocationID);
  params->SetConnectionType(ALinked ? VLSCon_Link : VLSCon_Data);
  params->SetLocationID(ALocationID);
  DATA_CheckPrepareGroupMessData();
  return entry ? entry->LoadedObject : nullptr;
}

TVClass_VardokObject* TVClass_SObjectFrame::SECTION_LoadedObject() const {
  const TVClass_LoadedVardokObject* entry = DATA_FrameFirstObject();
  return entry ? entry->LoadedObject : nullptr;
}

// Resets the settings first and then drops the data read through them. The methods that connect a
// data class, a database node or a computed object clear the frame through this, so that no
// measuring point or query result of the former object survives.
void TVClass_SObjectFrame::DATA_Clear(bool AClearFrameQueryParams) {
  TVClass_SObjectFrameParams* params = FrameParams();
  params->ProjectParams()->ClearProperties();
  params->SetConnectionType(VLSCon_Empty);
  params->SetINVID(QString());
  ClearFrameData(AClearFrameQueryParams);
}

void TVClass_SObjectFrame::DATA_ConnectDSCalcObject(const QString& ADatabaseName, TVClass_VardokObject* AVardokObject) {
  DATA_Clear(true);
  TVClass_SObjectFrameParams* params = FrameParams();
  // The settings are written as for an ordinary link, so DATA_HasConnectedObject recognises the
  // object. It also means that CalcDraw, in a primary calculation, empties the cache and loads the
  // object from the database in place of this one.
  params->SetConnectionType(VLSCon_Link);
  params->ProjectParams()->SetPrjDatabaseName(ADatabaseName);
  params->ProjectParams()->SetPrjID(AVardokObject->ProjectID());
  params->SetLocationID(qint16(AVardokObject->ObjectID()));
  // The caller keeps the object and frees it.
  std::unique_ptr<TVClass_VardokObject> held(AVardokObject);
  TVClass_LoadedVardokObject* entry = ObjectsCache()->AddDatabaseVardokObject(std::move(held), 0);
  // The unique_ptr was only the way to hand the object in; with the hold flag off, the entry does
  // not free it. The caller has to keep the object alive for as long as the entry is in the cache.
  entry->HoldVardokObjectInstance = false;
  DATA_ConnectAndCalcDrawElements();
}

// Only a link counts. A frame that has embedded the same object answers false, because it shows
// its own copy and not the one in the database.
bool TVClass_SObjectFrame::DATA_HasConnectedObject(const QString& AProjectID, qint16 AObjectID) const {
  const TVClass_SObjectFrameParams* params = FrameParams();
  return params->ConnectionType() == VLSCon_Link && params->ProjectParams()->PrjID() == AProjectID &&
         params->LocationID() == AObjectID;
}

// The paper position is the master's y position plus its base offset, so a YPos of 1200 and a
// BasePY of 300 give 1500. Without a loaded object or a frame master the result is false and
// neither out value is written.
bool TVClass_SObjectFrame::DATA_GetElevationInfo(double& AElevation, qint32& APaperYStart) const {
  const TVClass_GraphicElementar* master = CALC_GetFrameMaster();
  if (!DATA_FrameFirstObject() || !master) return false;
  AElevation = master->DATA_GetElevation();
  APaperYStart = master->Basic()->YPos() + master->Basic()->BasePY();
  return true;
}

// Follows a change of database, project or object number in the stored link. Embedded and empty
// connections have no link to follow. If either project id is missing only the database name
// changes; otherwise the frame must be on the source project to be affected.
void TVClass_SObjectFrame::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(ChangeInfo);
  TVClass_SObjectFrameParams* params = FrameParams();
  const TVL_SFrameConType type = params->ConnectionType();
  if (!info || (type != VLSCon_Link && type != VLSCon_Project && type != VLSCon_Database)) return;
  TVClass_ProjectParams* project = params->ProjectParams();
  if (info->SrcProjectID().isEmpty() || info->DstProjectID().isEmpty()) {
    project->SetPrjDatabaseName(info->DstDatabasename());
    return;
  }
  if (project->PrjID() != info->SrcProjectID()) return;
  VardokDatabases()->ChangeProjectParams(info->DstDatabasename(), info->DstProjectID(), *project);
  const QString invid = params->INVID();
  // A source object of -1 means that no single object is named. An INVID is made of 6 characters
  // for the project, 4 digits for the object and up to 6 for the point. If object 7 of ABC123
  // becomes 12 of XYZ789, ABC1230007MP01 turns into XYZ7890012MP01, with the last part taken by
  // mid(10, 6). The zero padding keeps these positions fixed.
  if (info->SrcObjectID() != -1 && params->LocationID() == info->SrcObjectID()) {
    params->SetLocationID(qint16(info->DstObjectID()));
    if (!invid.isEmpty())
      params->SetINVID(info->DstProjectID() + QStringLiteral("%1").arg(info->DstObjectID(), 4, 10, QLatin1Char('0')) +
                       invid.mid(10, 6));
  } else if (!invid.isEmpty()) {
    // The object number stays here, so only the first six characters are exchanged and mid(6, 10)
    // brings over number and point: ABC1230007MP01 becomes XYZ7890007MP01.
    params->SetINVID(info->DstProjectID() + invid.mid(6, 10));
  }
}

void TVClass_SObjectFrame::DATA_ConnectToDrawElements() {
  ConnectMembers([this] {
    // The document may fill a frame on its database with an object it computes.
    if (FrameParams()->ConnectionType() != VLSCon_Database) return;
    if (IVardokGraphic* graphic = Graphic()) graphic->WELM_PrepareGeothermicFrame();
  });
}

// Fills the frame with a computed object in place of a stored one: the object is created with the
// type the settings name, calculated, put into the cache and connected to the members. Afterwards
// the frame is on its database again. False means that there is no open database or no object
// graphics, and then nothing has been changed. AResult also hands the search settings back to the
// caller.
bool TVClass_SObjectFrame::DATA_ShowGeothermicEvaluation(const TVClass_StringList& AParameters,
                                                          TGeothermicResult& AResult) {
  TVClass_Database* database = DATA_FrameDatabase();
  auto* graphics = static_cast<TVClass_VardokObjectGraphics*>(CALC_GetFrameVardokObjectGraphics());
  if (!database || !graphics) return false;
  auto settings = TVClass_WELMGeothermic::CreateRoot();
  settings->InitParameters(AParameters);
  TVClass_SObjectFrameParams* params = FrameParams();
  ObjectsCache()->ClearCache();
  try {
    std::unique_ptr<TVClass_VardokObject> object = TVClass_VardokObject::Graphic_Create(GraphicOf(*this));
    object->RUNTIME_Initialisation(database->ObjectTypeDefinitions(), settings->ObjectTypeDescriptor());
    graphics->WELM_CalculateGeothermic_PrepareForGraphic(object.get(), database, *settings);
    // The table belongs to the object, which stays where it is in memory when the unique_ptr moves
    // into the cache. The pointer is therefore good until the cache is cleared, and the catch
    // block, which clears it, sets the pointer to null.
    AResult.SearchResult = object->TABLES_FindTable(QStringLiteral("%SEARCHRESULT"));
    ObjectsCache()->AddRuntimeFrameVardokObject(std::move(object));
    // With VLSCon_Data the callback in DATA_ConnectToDrawElements returns at once; with
    // VLSCon_Database it would call WELM_PrepareGeothermicFrame from within the evaluation. The
    // members must therefore be connected before the type goes back to VLSCon_Database.
    params->SetConnectionType(VLSCon_Data);
    DATA_ConnectToDrawElements();
    params->SetConnectionType(VLSCon_Database);
  } catch (...) {
    ObjectsCache()->ClearCache();
    params->SetConnectionType(VLSCon_Database);
    AResult.SearchResult = nullptr;
    throw;
  }
  AResult.CreateSitePlan = settings->CreateSitePlan();
  AResult.SearchXField = settings->SearchXField();
  AResult.SearchYField = settings->SearchYField();
  AResult.SearchX = settings->SearchX();
  AResult.SearchY = settings->SearchY();
  AResult.MaxDistance = settings->GetMaxDistance();
  AResult.Database = database;
  return true;
}

// Reads the object anew from the database and redraws the frame. A location id of 0 means that
// there is no object to load, and the members are then calculated without one.
void TVClass_SObjectFrame::DATA_ObjectsChanged() {
  ObjectsCache()->ClearCache();
  TVClass_SObjectFrameParams* params = FrameParams();
  try {
    if (params->LocationID() != 0) {
      TVClass_Database* database = VardokDatabases()->DataBaseNeed(params->ProjectParams()->PrjDatabaseName());
      LoadLocation(database, params->ProjectParams(), params->LocationID());
    }
  } catch (...) {
    // The frame is drawn even if loading failed, now with an empty cache, so it does not go on
    // showing outdated data. The error reaches the caller afterwards.
    DATA_ConnectAndCalcDrawElements();
    throw;
  }
  DATA_ConnectAndCalcDrawElements();
}

// Only a linked object is read again. An embedded one lives in the cache, which
// DATA_ObjectsChanged would clear, so for the other connection types the members are just
// connected and calculated anew.
void TVClass_SObjectFrame::DATA_Refresh(bool AClearFrameQueryParams) {
  DropFrameResults(AClearFrameQueryParams);
  if (FrameParams()->ConnectionType() == VLSCon_Link)
    DATA_ObjectsChanged();
  else
    DATA_ConnectAndCalcDrawElements();
}

// The primary calculation makes the data ready, each connection type in its own way; other calls
// go straight to the base class and draw what is there. The errors caught here are noted on the
// graphic and the members are still connected, so a frame whose object cannot be loaded is drawn
// without it.
void TVClass_SObjectFrame::CalcDraw(TVDeviceContext* CalcDC) {
  if (InPrimaryCalc()) {
    TVClass_SObjectFrameParams* params = FrameParams();
    // A layout keeps no connection to data; BeforeTVStore stores it as empty for the same reason.
    if (IsInLayout()) params->SetConnectionType(VLSCon_Empty);
    switch (params->ConnectionType()) {
      case VLSCon_Data:
        if (TVClass_LoadedVardokObject* embedded = DATA_FrameFirstObject(); embedded && embedded->LoadedObject) {
          try {
            TVClass_VardokObject* object = embedded->LoadedObject;
            ObjectsCache()->CacheFrameEmbeddedObjectTypeDefinitions(object);
            object->RUNTIME_Prepare();
            // The signs and texts of the object's tables need its type's dictionaries.
            if (const TVClass_ObjectTypeDefinitions* defs = object->VardokObjectDefinitions();
                defs && VardokDictionaryRegistration)
              LoadObjectTypeDictionaries(*defs, *VardokDictionaryRegistration, object->ObjectDescriptor(),
                                         TDictionaryLoadOptions{dilopt_CheckObjectTypeInstalled}, {}, {}, nullptr);
          } catch (const std::exception& e) {
            INFO_AddGraphicException(e);
          }
        } else {
          // There is no embedded object to show, for example because its stream could not be read.
          // As an empty connection the frame no longer claims a project in GetObjName or a
          // database in DATA_FrameDatabase.
          params->SetConnectionType(VLSCon_Empty);
        }
        break;
      case VLSCon_Link:
        // A linked object is read afresh in each primary calculation, so changes in the database
        // show up. If loading fails, the cache stays empty.
        ObjectsCache()->ClearCache();
        try {
          TVClass_Database* database = VardokDatabases()->DatabaseNeeded(*params->ProjectParams(), 1);
          if (params->ProjectParams()->DatabaseNameChanged) SetGraphBad();
          LoadLocation(database, params->ProjectParams(), params->LocationID());
        } catch (const std::exception& e) {
          INFO_AddGraphicException(e);
        }
        break;
      case VLSCon_Project:
      case VLSCon_Database:
        ObjectsCache()->ClearCache();
        // These types store no object of their own. They need the connection to be open, because
        // DATA_FrameDatabase only finds open databases.
        DATA_TryOpenDataConnection(*params->ProjectParams());
        break;
      default: break;
    }
    DATA_ConnectToDrawElements();
  }
  inherited::CalcDraw(CalcDC);
}

// ---- Multi-object frame ---------------------------------------------------------------------------

void TVClass_MObjectFrame::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MObjectFrameProperties>(3, 2);
}

void TVClass_MObjectFrame::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // MaxElevation counts only while ElevationFound is true; the 0 set here is no elevation that was
  // read.
  ElevationFound = false;
  MaxElevation = 0;
}

void TVClass_MObjectFrame::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(2479);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(2481);
  FrameProperties()->SetHelpClassID(2483);
  FrameProperties()->FrameElevation()->SetHelpClassID(7212);
  FrameParams()->SetHelpClassID(2514);
  if (TVClass_GraphicObjects* members = GroupObjects()) members->SetHelpClassID(2516);
}

void TVClass_MObjectFrame::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_MObjectFrame);
  if (TVClass_GraphicObjects* members = GroupObjects()) members->SortID = 3;
}

QString TVClass_MObjectFrame::GetUserClassName() const { return NameOr(*this, 2998); }
QString TVClass_MObjectFrame::GetObjName() const { return GetMsgText(2998); }

TVClass_MObjectFrameProperties* TVClass_MObjectFrame::FrameProperties() const {
  return GetObjectAs<TVClass_MObjectFrameProperties>(3);
}
TVClass_MObjectFrameParams* TVClass_MObjectFrame::FrameParams() const { return FrameProperties()->FrameParams(); }
TVClass_VQFrameQueries* TVClass_MObjectFrame::FrameQueriesObject() const { return FrameProperties()->FrameQueries(); }
TVClass_ObjectFrameLinkOptions* TVClass_MObjectFrame::LinkOptionsObject() const {
  return FrameParams()->ObjectFrameLinkOptions();
}
TV_Vardok* TVClass_MObjectFrame::FrameParamsObject() const { return FrameParams(); }

// Result objects may come from several projects, each with its own database name, so the first
// loaded object decides which database counts. Until an object is loaded the answer is null, even
// with a filled list; DATA_ConnectToDrawElements loads one first for this reason.
TVClass_Database* TVClass_MObjectFrame::DATA_FrameDatabase() const {
  const TVClass_MObjectFrameParams* params = FrameParams();
  if (params->ConnectionType() != VLMCon_ResultObjects)
    return OpenDatabaseNamed(params->ProjectParams()->PrjDatabaseName());
  const TVClass_LoadedVardokObject* first = DATA_FrameFirstObject();
  const TVClass_ProjectParams* project =
      first ? params->FrameElements()->Projects()->FindProjectParams(first->ObjectPrjID()) : nullptr;
  return project ? OpenDatabaseNamed(project->PrjDatabaseName()) : nullptr;
}

// The id is read from the result list and needs no loaded object; an empty list gives an empty
// string.
QString TVClass_MObjectFrame::DATA_FrameObjectINVID() const {
  const TVClass_VQResultObjects* objects = FrameParams()->FrameElements()->Objects();
  return objects->Count() > 0 ? objects->Object(0)->ObjectIdent() : QString();
}

void TVClass_MObjectFrame::DATA_AddFrameObjectIDs(QStringList& AList) const {
  const TVClass_VQResultObjects* objects = FrameParams()->FrameElements()->Objects();
  for (qint32 i = 0; i < objects->Count(); ++i) AList.append(objects->Object(i)->ObjectIdent());
}

qint32 TVClass_MObjectFrame::DATA_FrameObjectCount() const { return FrameParams()->FrameElements()->Objects()->Count(); }

// AObjectIndex counts from 0 here, unlike in DATA_GetObjectName. The object is loaded if need be,
// and if that is not possible both ids stay empty and the result is false. A measuring point puts
// its own id into both and returns true; for a plain object the id comes from the loaded object.
bool TVClass_MObjectFrame::DATA_FrameObjectINVIDs(qint32 AObjectIndex, QString& AObjectINVID,
                                                  QString& AMesPointINVID) const {
  AObjectINVID.clear();
  AMesPointINVID.clear();
  const TVClass_LoadedVardokObject* o = LoadResultObject(AObjectIndex);
  if (!o) return false;
  const TVClass_VQResultObject* item = FrameParams()->FrameElements()->Objects()->Object(AObjectIndex);
  if (item->ObjectType() == tmofot_mespoint) {
    AObjectINVID = item->ObjectIdent();
    AMesPointINVID = item->ObjectIdent();
    return true;
  }
  AObjectINVID = o->ObjectINVID();
  return false;
}

QString TVClass_MObjectFrame::DATA_GetObjectName(qint32 AObjectIndex) const {
  // Objects are numbered from 1 here, and 0 has a text of its own, as it stands for all objects in
  // CalcFrameElevation. With three objects, 3 gives the third one, at list index 2, and 4 gives
  // the text for a missing object.
  if (AObjectIndex == 0) return GetMsgText(3317);
  const TVClass_VQResultObjects* objects = FrameParams()->FrameElements()->Objects();
  if (AObjectIndex < 1 || AObjectIndex > objects->Count()) return GetMsgText(1059);
  return objects->Object(AObjectIndex - 1)->VisName();
}

QString TVClass_MObjectFrame::DATA_GetMessPointNameHint(quint8 ADataSourceType, qint32 AObjectIndex,
                                                        qint32 AMesPointIndex) const {
  const TVClass_VQResultObjects* objects = FrameParams()->FrameElements()->Objects();
  if (AObjectIndex < 1 || AObjectIndex > objects->Count()) return CurrentLabel() + GetMsgText(1059);
  const TVClass_VQResultObject* item = objects->Object(AObjectIndex - 1);
  QString hint = CurrentLabel() + item->VisName();
  // A hint does not load anything: the measuring point is named only if its object is already in
  // the cache, otherwise the object's name has to do.
  const TVClass_LoadedVardokObject* cached = ObjectsCache()->VardokObjects()->FindLVardokObject(item->SVObjectID());
  if (cached && cached->LoadedObject)
    hint += QStringLiteral(" - ") +
            cached->LoadedObject->INVID_GetLongNameByDataSourcePosition(ADataSourceType, AMesPointIndex);
  return hint;
}

// A start elevation set by the user goes before the calculated one. With objects at 112.5 and
// 120.3 the frame aligns to 120.3, but a user start of 150 gives 150. Without a user start the
// result is true only if an elevation was found.
bool TVClass_MObjectFrame::DATA_FrameAlignElevation(double& AElevation) const {
  const TVClass_MObjectFrameElevation* e = FrameProperties()->FrameElevation();
  AElevation = 0;
  if (!e->AlignElevation()) return false;
  if (e->UserStartElevation()) {
    AElevation = e->StartElevation();
    return true;
  }
  AElevation = MaxElevation;
  return ElevationFound;
}

TVClass_ScaleParams* TVClass_MObjectFrame::INFO_GetScaleParams() const { return FrameProperties()->ScaleParams(); }
TVClass_ProjectParams* TVClass_MObjectFrame::GetDATA_ProjectParams() const { return FrameParams()->ProjectParams(); }

// Switching off leads back to VLMCon_ResultObjects, the type under which the frame lives from its
// object list; an empty frame is one of this type with an empty list.
void TVClass_MObjectFrame::SetDATA_DatabaseConnected(bool Value) {
  FrameParams()->SetConnectionType(Value ? VLMCon_Database : VLMCon_ResultObjects);
}

void TVClass_MObjectFrame::SetDATA_ProjectConnected(bool Value) {
  FrameParams()->SetConnectionType(Value ? VLMCon_Project : VLMCon_ResultObjects);
}

qint32 TVClass_MObjectFrame::GetIconImageIndex() const {
  const TVClass_VQResultObjects* objects = FrameParams()->FrameElements()->Objects();
  // The list goes before the connection type: locations only, measuring points only and a mixture
  // of both each have their icon.
  if (objects->Count() > 0) return objects->OnlyLocations() ? 126 : objects->OnlyMesPoints() ? 158 : 240;
  switch (FrameParams()->ConnectionType()) {
    case VLMCon_Project: return 330;
    case VLMCon_Database: return 147;
    default: return 248;
  }
}

// Fills the object list from an object-manager node or a query result. When a node is appended,
// its objects come after the present ones, and the kept query does not change. Without the append
// option the frame is cleared before the class is looked at, so a refused class leaves an empty
// list.
bool TVClass_MObjectFrame::DATA_ConnectDataClass(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery,
                                                 quint8 AConnectOptions) {
  const bool append = AConnectOptions & FrameConnectOpt(frclco_AppendData);
  if (!append) DATA_Clear(!(AConnectOptions & FrameConnectOpt(frclco_KeepFrameQueryParams)));
  if (auto* node = dynamic_cast<TVOM_Elementar*>(ADataClass)) {
    // Taking over a database or project node clears the frame, so this is not tried when data is
    // to be appended.
    if (!append && DATA_CheckConnectVOMDB(ADataClass)) {
      DATA_CheckExecuteMasterFrameQuery();
      return true;
    }
    // The node's objects after the present ones, or in their place.
    if (!append) FrameParams()->FrameElements()->Clear();
    const bool added = node->AddObjectsToQueryResult(FrameParams()->FrameElements(), true);
    if (!append) KeepVOMQuery(node->GetParentSingleQuery());
    return added;
  }
  const auto* result = dynamic_cast<const TVClass_VQResult*>(ADataClass);
  if (!result || result->Objects()->Count() == 0) return false;
  FrameParams()->FrameElements()->AssignClass(result);
  KeepVOMQuery(AVOMSingleQuery);
  return true;
}

void TVClass_MObjectFrame::DATA_Clear(bool AClearFrameQueryParams) {
  TVClass_MObjectFrameParams* params = FrameParams();
  params->FrameElements()->Clear();
  params->CurrentSelectedObjectINVID.clear();
  params->SetConnectionType(VLMCon_ResultObjects);
  ClearFrameData(AClearFrameQueryParams);
}

// Only a layout is changed for storing: a copy of all its settings is set aside for AfterTVStore,
// then objects, project and connection are emptied, so that the bare frame is stored.
void TVClass_MObjectFrame::BeforeTVStore() {
  inherited::BeforeTVStore();
  if (!IsInLayout()) return;
  TVClass_MObjectFrameParams* params = FrameParams();
  OriginalFrameParams = TVClass_MObjectFrameParams::CreateRoot();
  OriginalFrameParams->AssignClass(params);
  params->FrameElements()->Clear();
  params->ProjectParams()->ClearProperties();
  params->SetConnectionType(VLMCon_ResultObjects);
}

void TVClass_MObjectFrame::AfterTVStore() {
  // The copy exists only if BeforeTVStore ran for a layout. It is released at once, so a later
  // store cannot bring back old settings.
  if (OriginalFrameParams) {
    FrameParams()->AssignClass(OriginalFrameParams.get());
    OriginalFrameParams.reset();
  }
  inherited::AfterTVStore();
}

void TVClass_MObjectFrame::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(ChangeInfo);
  if (!info) return;
  TVClass_VQResult* elements = FrameParams()->FrameElements();
  // The ids follow only when ChangeProjectListLinks returns true. LoadResultObject finds an
  // object's project in this list by its project id, so list and ids have to move together.
  if (!ChangeProjectListLinks(*info, *elements->Projects())) return;
  // Object numbers stay: only the project part of each id moves.
  TVClass_VQResultObjects* objects = elements->Objects();
  for (qint32 i = 0; i < objects->Count(); ++i) {
    TVClass_VQResultObject* o = objects->Object(i);
    // mid(6) keeps everything behind the project part, so a move from ABC123 to XYZ789 turns
    // ABC1230007MP01 into XYZ7890007MP01.
    if (o->PRJID() == info->SrcProjectID()) o->SetObjectIdent(info->DstProjectID() + o->ObjectIdent().mid(6));
  }
}

// The base class is asked first. The start elevation is offered only while the settings allow it
// to be set, and the same test guards the two methods below, so the quick view neither reads nor
// writes it at other times.
TV_Vardok* TVClass_MObjectFrame::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  if (TV_Vardok* handler = inherited::QView_IAmQVClassHandler(AConfig)) return handler;
  if (dynamic_cast<TVClass_QVC_MFrameStartElevation*>(AConfig) &&
      FrameProperties()->FrameElevation()->CanSetStartElevation())
    return this;
  return nullptr;
}

bool TVClass_MObjectFrame::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  if (inherited::QView_PrepareConfigClass(AConfig)) return true;
  auto* config = dynamic_cast<TVClass_QVC_MFrameStartElevation*>(AConfig);
  const TVClass_MObjectFrameElevation* elevation = FrameProperties()->FrameElevation();
  if (!config || !elevation->CanSetStartElevation()) return false;
  config->SetStartElevation(elevation->StartElevation());
  return true;
}

void TVClass_MObjectFrame::QView_DoPropChange(TV_Vardok* AConfig) {
  inherited::QView_DoPropChange(AConfig);
  const auto* config = dynamic_cast<const TVClass_QVC_MFrameStartElevation*>(AConfig);
  TVClass_MObjectFrameElevation* elevation = FrameProperties()->FrameElevation();
  if (!config || !elevation->CanSetStartElevation()) return;
  elevation->SetStartElevation(config->StartElevation());
  // The new start changes what DATA_FrameAlignElevation gives the members, so the whole frame is
  // calculated again.
  DATA_ObjectsChanged();
}

// Loads on demand: a cached object is returned as it is, and others are read from the database of
// their own project. Null comes for an index outside the list, for a project missing from the
// result and for an error during the primary calculation. AIndex counts from 0.
TVClass_LoadedVardokObject* TVClass_MObjectFrame::LoadResultObject(qint32 AIndex) const {
  const TVClass_VQResult* elements = FrameParams()->FrameElements();
  if (AIndex < 0 || AIndex >= elements->Objects()->Count()) return nullptr;
  const TVClass_VQResultObject* item = elements->Objects()->Object(AIndex);
  if (TVClass_LoadedVardokObject* cached = ObjectsCache()->VardokObjects()->FindLVardokObject(item->SVObjectID()))
    return cached;
  TVClass_ProjectParams* project = elements->Projects()->FindProjectParams(item->PRJID());
  if (!project) return nullptr;
  // Loading fills the cache and may mark the graphic, while the lookups that call this method are
  // const; hence the cast.
  auto* self = const_cast<TVClass_MObjectFrame*>(this);
  try {
    TVClass_Database* database = VardokDatabases()->DatabaseNeeded(*project, 1);
    if (project->DatabaseNameChanged) self->SetGraphBad();
    return self->LoadLocation(database, project, item->LocationID());
  } catch (const std::exception& e) {
    if (!InPrimaryCalc()) throw;
    INFO_AddGraphicException(e);
    return nullptr;
  }
}

// Finds the highest elevation among the objects the members use, not in the whole list. False
// means that there is nothing to align, because the list is empty or alignment is off. True with
// ElevationFound false means that no object in use has an elevation, and AElevation is then 0.
// ElevationFound is changed on each call.
bool TVClass_MObjectFrame::CalcFrameElevation(double& AElevation) {
  AElevation = 0;
  ElevationFound = false;
  if (DATA_FrameObjectCount() == 0 || !FrameProperties()->FrameElevation()->AlignElevation()) return false;
  auto used = TVClass_IDList::CreateRoot();
  for (qint32 i = 0; i < GroupObjects()->Count(); ++i)
    if (auto* member = dynamic_cast<TVClass_GraphicElementar*>(GroupObjects()->CollectionItemClass(i)))
      member->MFrameGetUsedObjects(used.get());
  // The start value lies below any real elevation, so the first valid one replaces it, even a
  // negative one. With 112.5, NaN and 120.3 the result is 120.3: an object without an elevation,
  // or one that cannot be loaded, counts as NaN and is skipped.
  AElevation = -1.7e38;
  std::vector<qint32> indexes;
  // The members number the objects from 1, and 0 asks for all of them. The ids 2 and 5 become the
  // indexes 1 and 4. A number beyond the end of the list yields null in LoadResultObject and is
  // passed over.
  if (used->HasID(0)) {
    for (qint32 i = 0; i < DATA_FrameObjectCount(); ++i) indexes.push_back(i);
  } else {
    for (qint32 i = 0; i < used->Count(); ++i) indexes.push_back(used->GetID(i) - 1);
  }
  for (const qint32 index : indexes) {
    const TVClass_LoadedVardokObject* o = LoadResultObject(index);
    const double elevation = o && o->LoadedObject ? o->Elevation() : std::nan("");
    if (!std::isnan(elevation) && elevation > AElevation) {
      AElevation = elevation;
      ElevationFound = true;
    }
  }
  if (!ElevationFound) AElevation = 0;
  return true;
}

void TVClass_MObjectFrame::DATA_ConnectToDrawElements() {
  if (DATA_FrameObjectCount() > 0) {
    // With a list of result objects DATA_FrameDatabase answers only once an object is loaded, and
    // ConnectMembers needs it for the measurement descriptions. The elevation follows before the
    // members are connected, so that DATA_FrameAlignElevation has its value by then.
    LoadResultObject(0);
    CalcFrameElevation(MaxElevation);
  }
  ConnectMembers();
}

// The cache is kept, so objects already loaded are not read a second time. DATA_Refresh empties it
// first when they should be.
void TVClass_MObjectFrame::DATA_ObjectsChanged() {
  FrameParams()->FrameElements()->DeleteUnUsedProjects();
  DATA_ConnectAndCalcDrawElements();
}

void TVClass_MObjectFrame::DATA_Refresh(bool AClearFrameQueryParams) {
  ObjectsCache()->ClearCache();
  DropFrameResults(AClearFrameQueryParams);
  DATA_ObjectsChanged();
}

// The new elevation goes into a local variable, because MaxElevation has to keep the old one for
// the comparison. True tells the caller that the whole frame has already been calculated again;
// false means that the elevation is the same or there is nothing to align.
bool TVClass_MObjectFrame::CheckFrameElevationChange() {
  double elevation = 0;
  if (!CalcFrameElevation(elevation) || CompareReals(elevation, MaxElevation) == 0) return false;
  DATA_ObjectsChanged();
  return true;
}

// Outside a layout the cache is not emptied here, unlike for a linked single object, so objects
// loaded earlier are used again. One catch covers the whole preparation: an error is noted on the
// graphic, and the base class still draws.
void TVClass_MObjectFrame::CalcDraw(TVDeviceContext* CalcDC) {
  if (InPrimaryCalc()) {
    try {
      if (IsInLayout()) DATA_Clear(true);
      // Result objects get their databases one by one in LoadResultObject, by their projects. The
      // other types need the frame's own connection to be open before the members are connected.
      if (FrameParams()->ConnectionType() != VLMCon_ResultObjects)
        DATA_TryOpenDataConnection(*FrameParams()->ProjectParams());
      DATA_ConnectToDrawElements();
    } catch (const std::exception& e) {
      INFO_AddGraphicException(e);
    }
  }
  inherited::CalcDraw(CalcDC);
}
