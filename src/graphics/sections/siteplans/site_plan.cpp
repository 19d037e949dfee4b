/*
 * Runs a site plan inside a graphic: it fills the plan from a query result, a table or the stored
 * list, decides which objects fall into the map frame, and keeps their elements in the document in
 * step. SitePlanStartStop opens the work: layers, then object data, then CheckSitePlanObjects.
 * That method builds or removes elements and goes on to CheckSitePlanPositions, which lays out
 * page, frame and labels; both read the frame limits and scale from the parameters. After a bulk
 * change, HandleObjectsChange has to run before the frame is fitted and drawn.
 */
#include "graphics/sections/siteplans/site_plan.h"

#include <QPainter>
#include <cmath>
#include <exception>

#include "framework/classes/render_context.h"
#include "core/messages.h"
#include "core/system_helpers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_links.h"
#include "data/databases/document_structure.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/quick_view_elements.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "graphics/sections/siteplans/site_plan_work.h"
#include "model/database/progress_action.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// These idents are repeated in InitProperties, in the getters and in TreeViewUI_CreateChildNodes,
// and have to agree there.
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlan, TV_Vardok, 299,
                       {1, "SitePlanObjects", "TVClass_SitePlanObjects"},
                       {2, "ProjectList", "TVClass_ProjectList"},
                       {3, "SitePlanParams", "TVClass_SitePlanParams"},
                       {4, "SitePlanScenes", "TVClass_SitePlanScenes"},
                       {5, "SitePlanName", "TV_PropertyString"},
                       {6, "UseInLayoutOverview", "TV_PropertyBoolean"},
                       {7, "LegendItems", "TVClass_LegendItems"})

// ---- Site plan --------------------------------------------------------------------------------

void TVClass_SitePlan::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SitePlanObjects>(1, 1);
  InitVardokClass<TVClass_ProjectList>(2, 2);
  InitVardokClass<TVClass_SitePlanParams>(3, 3);
  InitVardokClass<TVClass_SitePlanScenes>(4, 4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_LegendItems>(7, 7);
}

namespace {

// IsMasterSitePlan looks for a parent of this class: a plan without one is the master.
constexpr qint32 kSiteplansClassID = 792;
// Quick-view actions of the site-plan scale element: back to the automatic scale and
// start, and a new start.
constexpr qint32 kQVActionAutomatic = 245;
constexpr qint32 kQVActionStart = 246;

// The progress of a loop, stopped on every exit.
class TProgress {
 public:
  TProgress(quint16 ACaption, qint32 AMax) { VDAction().Start(ACaption, AMax); }
  ~TProgress() { VDAction().Stop(); }
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
};

}  // namespace

void TVClass_SitePlan::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Null here matters: FreeRuntimeData deletes both pointers, and BeforeTVStore takes a set one to
  // mean that a store is under way.
  SaveSitePlanObjects = nullptr;
  SaveProjectList = nullptr;
  PrevShowGitt = false;
  PrevShowNames = true;
  PlanLCMM = PlanHCMM = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  WorkStarted = false;
}

void TVClass_SitePlan::FreeRuntimeData() {
  // Children still held apart by an interrupted store are owned here.
  delete SaveSitePlanObjects;
  delete SaveProjectList;
  SaveSitePlanObjects = nullptr;
  SaveProjectList = nullptr;
  inherited::FreeRuntimeData();
}

void TVClass_SitePlan::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7432);
}

void TVClass_SitePlan::BeforeTVStore() {
  inherited::BeforeTVStore();
  // The objects and projects are taken out of the tree so that the store does not write them;
  // ObjectsFromLayoutOverview fills them anew. A second call while they are held must not get past
  // this line, as SitePlanObjects() would then give null and the held pointers would be lost.
  if (!UsesLayoutOverviewObjects() || SaveSitePlanObjects || SaveProjectList) return;
  SaveSitePlanObjects = SitePlanObjects();
  SaveProjectList = ProjectList();
  // Despite its name the call only detaches: the same pointer goes back in with ReInsertObject.
  if (SaveSitePlanObjects) DeleteChildObject(SaveSitePlanObjects);
  if (SaveProjectList) DeleteChildObject(SaveProjectList);
}

void TVClass_SitePlan::AfterTVStore() {
  if (SaveSitePlanObjects) ReInsertObject(SaveSitePlanObjects);
  if (SaveProjectList) ReInsertObject(SaveProjectList);
  // The tree owns both again; a pointer left set would be deleted by FreeRuntimeData as well.
  SaveSitePlanObjects = nullptr;
  SaveProjectList = nullptr;
  inherited::AfterTVStore();
}

QString TVClass_SitePlan::GetUserClassName() const {
  return SitePlanName().isEmpty() ? GetMsgText(2397) : SitePlanName();
}

void TVClass_SitePlan::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SitePlan::AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) {
  inherited::AfterUserDuplicateCollectionItem(ASourceClass);
  if (TVClass_SitePlanParams* p = SitePlanParams()) {
    // Moved so that the copy does not lie exactly on its source.
    p->SetXPosition(p->XPosition() + 100);
    p->SetYPosition(p->YPosition() + 100);
  }
  // The copy draws on layers of its own: sharing the source's layers would let either
  // plan rename and clear the other's elements.
  TVClass_SitePlanScenes* scenes = SitePlanScenes();
  for (qint32 i = 0; scenes && i < scenes->Count(); ++i)
    if (TVClass_SitePlanScene* scene = scenes->Scene(i)) scene->SetGraphicLayerID(0);
  // The layers have to be reset before this, because the start calls CheckSitePlanLayers. The call
  // is a toggle, so it starts the copy only while WorkStarted is false, the value from
  // CreateRuntimeData.
  SitePlanStartStop();
}

void TVClass_SitePlan::BeforeDeleteCollectionItem(TV_Vardok* AItem, bool& AItemRemoved) {
  inherited::BeforeDeleteCollectionItem(AItem, AItemRemoved);
  if (auto* scene = dynamic_cast<TVClass_SitePlanScene*>(AItem)) RemoveScene(scene);
}

void TVClass_SitePlan::TreeViewUI_CreateChildNodes() {
  // SitePlanStartStop changes WorkStarted and then refreshes the nodes, so a stopped plan shows no
  // children.
  if (!WorkStarted) return;
  for (const qint32 ident : {1, 3, 4})
    if (TV_Vardok* child = GetObjectAs<TV_Vardok>(ident)) TreeViewUI_AddChildClass(child);
}

namespace {

// The object-type definitions of the database of the plan's first project, when that
// database is configured.
TVClass_ObjectTypeDefinitions* FirstProjectDefinitions(const TVClass_ProjectList* AProjects) {
  // Only project 0 counts: with several databases in the plan, the others add no definitions. An
  // empty list or a database that is not found gives null.
  const TVClass_ProjectParams* first = AProjects && AProjects->Count() > 0 ? AProjects->Project(0) : nullptr;
  TVClass_Database* database = first ? VardokDatabases()->FindDataBase(first->PrjDatabaseName()) : nullptr;
  return database ? database->ObjectTypeDefinitions() : nullptr;
}

}  // namespace

bool TVClass_SitePlan::BuildParameterTree(TV_Vardok*, qint32, TVClass_VardokTree* ATree, QString& AInfoHint) {
  AInfoHint.clear();
  if (const TVClass_ObjectTypeDefinitions* definitions = FirstProjectDefinitions(ProjectList()))
    definitions->BuildObjectTypeParameters(ATree, nullptr, QString(), QString(), -1, -1,
                                           1u << lbtvo_addallheadtables, QString());
  return true;
}

void TVClass_SitePlan::GetGenDataFieldNames(QStringList& AList) const {
  const TVClass_ObjectTypeDefinitions* definitions = FirstProjectDefinitions(ProjectList());
  if (!definitions) return;
  TVardokStringList names;
  definitions->GetFieldNamesExt(QString(), {1}, names, 0, -1);
  AList << names.Lines();
}

void TVClass_SitePlan::ChangeInternalDocumentLinks(TV_Vardok* AChangeInfo) {
  inherited::ChangeInternalDocumentLinks(AChangeInfo);
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(AChangeInfo);
  TVClass_ProjectList* projects = ProjectList();
  // The project ID stands in the project list and in each object. When the list has changed, the
  // objects must follow, or LoadSitePlanObjects would no longer find their project.
  if (!info || !projects || !ChangeProjectListLinks(*info, *projects)) return;
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i)
    if (TVClass_SitePlanObject* o = objects->Object(i); o && o->ProjectID() == info->SrcProjectID())
      o->SetProjectID(info->DstProjectID());
}

void TVClass_SitePlan::SceneAdded(TV_Vardok* AScene) {
  // Another class is dropped here rather than passed on as null, since null is what
  // SitePlanStartStop passes when it means no single scene.
  if (auto* scene = dynamic_cast<TVClass_SitePlanScene*>(AScene)) CheckSitePlanLayers(scene);
}

TVClass_SitePlanObjects* TVClass_SitePlan::SitePlanObjects() const { return GetObjectAs<TVClass_SitePlanObjects>(1); }
TVClass_ProjectList* TVClass_SitePlan::ProjectList() const { return GetObjectAs<TVClass_ProjectList>(2); }
TVClass_LegendItems* TVClass_SitePlan::LegendItems() const { return GetObjectAs<TVClass_LegendItems>(7); }

// ---- The document -----------------------------------------------------------------------------

TVClass_Graphic* TVClass_SitePlan::GetGraphic() const {
  return static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
}

TVClass_GraphicObjects* TVClass_SitePlan::GetGraphicObjects() const {
  const TVClass_Graphic* graphic = GetGraphic();
  return graphic ? graphic->GetGraphicObjects() : nullptr;
}

bool TVClass_SitePlan::IsMasterSitePlan() const { return !GetParentClass(kSiteplansClassID); }

bool TVClass_SitePlan::UsesLayoutOverviewObjects() const {
  const TVClass_Graphic* graphic = GetGraphic();
  return graphic && graphic->IsLayout() && UseInLayoutOverview();
}

// ---- Objects ----------------------------------------------------------------------------------

void TVClass_SitePlan::LoadObjectData(TVClass_Database& ADatabase, TVClass_SitePlanObject& AObject) {
  const TVClass_Graphic* graphic = GetGraphic();
  const TVClass_SitePlanParams* p = SitePlanParams();
  std::unique_ptr<TVClass_VardokObject> stored = TVClass_VardokObject::Database_Create(&ADatabase);
  TVardokObjectDatabase database(&ADatabase);
  auto loader = TVClass_DBData_Object::CreateRoot();
  loader->OBJECT_LoadData(database, stored.get(), AObject.ProjectID(), AObject.LocationID(), MakeTabSet({1}), {},
                          TObjectLoadOptions(1u << oblopt_RemoveParameterViews),
                          graphic ? graphic->GetDefaultUnitSystem() : QString());
  // Handed over only once loading has succeeded: if OBJECT_LoadData throws, stored is freed and
  // AObject keeps the data it had.
  AObject.VardokObject.reset(stored.release());
  if (p) AObject.RefreshDataFromLocation(p->Meridian(), p->XCoordFieldName(), p->YCoordFieldName());
}

// Does not look for duplicates and does not sort: the callers ask ReturnBrg first and call
// HandleObjectsChange once at the end. Null means that a part of the plan is absent or the object
// has no usable coordinates, and then nothing was added.
TVClass_SitePlanObject* TVClass_SitePlan::AddSitePlanObject(const TVClass_ProjectParams& AProjectParams,
                                                            qint16 ALocID) {
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  if (!GetGraphic() || !objects || !ProjectList()) return nullptr;
  TVClass_Database* database = VardokDatabases()->DataBaseNeed(AProjectParams.PrjDatabaseName());
  TObjectLOCRegistry row;
  database->OBJECT_ReadLOCREG(AProjectParams.PrjID(), ALocID, row, QString());
  // A coordinate that is no number counts as missing.
  if (!row.HasCoordinates() || !std::isfinite(row.XCOORD) || !std::isfinite(row.YCOORD)) return nullptr;
  // Listed before loading, as a later LoadSitePlanObjects finds the database through this list.
  ProjectList()->CheckAddProjectParams(&AProjectParams);
  TVClass_SitePlanObject* object = objects->AddObject(AProjectParams.PrjID(), ALocID);
  try {
    LoadObjectData(*database, *object);
  } catch (...) {
    // Without this an object with no data would stay in the plan. The error still goes on to the
    // caller.
    objects->FreeCollectionItem(object);
    throw;
  }
  return object;
}

void TVClass_SitePlan::ObjectsFromLayoutOverview(const TVClass_VQResult* AVOMObjects) {
  if (TVClass_SitePlanParams* p = SitePlanParams()) {
    // Done before the test below, so both quick-view settings are dropped even for a plan that
    // does not take part in the overview.
    p->QVScaleSetting = false;
    p->QVStartSetting = false;
  }
  if (!UseInLayoutOverview()) return;
  ClearSitePlan();
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  const TVClass_VQResultObjects* results = AVOMObjects ? AVOMObjects->Objects() : nullptr;
  const TVClass_ProjectList* projects = AVOMObjects ? AVOMObjects->Projects() : nullptr;
  for (qint32 i = 0; objects && results && i < results->Count(); ++i) {
    // A cancel ends the filling only; the objects taken so far are still sorted, framed and drawn.
    if (LongOperationCancelled()) break;
    const TVClass_VQResultObject* hit = results->Object(i);
    if (!hit) continue;
    VDAction().ActionTxt = hit->VisName();
    // Narrowed once, so that the search for a duplicate and the new object use the same number.
    const qint16 location = qint16(hit->LocationID());
    if (objects->ReturnBrg(hit->PRJID(), location)) continue;
    if (const TVClass_ProjectParams* project = projects ? projects->FindProjectParams(hit->PRJID()) : nullptr)
      AddSitePlanObject(*project, location);
  }
  // The frame is fitted to the extent of the objects, so the extent has to be brought up to date
  // first.
  if (objects) objects->HandleObjectsChange();
  SetFrameToObjectMax();
  CheckSitePlanObjects(sitecfl_AddObjects);
}

void TVClass_SitePlan::ObjectsFromTable(TVClass_Database* ADataBase, const TVClass_Table* AObjects) {
  // Cleared before the table is looked at, so a missing table or column leaves an empty plan.
  // Unlike ObjectsFromLayoutOverview, this method neither fits the frame nor draws; that is left
  // to the caller.
  ClearSitePlan();
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  if (!objects) return;
  const qint32 projectField = AObjects ? AObjects->FindFieldIndex(QStringLiteral("PRJ_ID")) : -1;
  const qint32 locationField = AObjects ? AObjects->FindFieldIndex(QStringLiteral("LOCID")) : -1;
  if (ADataBase && projectField >= 0 && locationField >= 0) {
    for (qint32 i = 0; i < AObjects->GetRecordCount(); ++i) {
      const TVClass_Record* record = AObjects->GetRecord(i);
      if (!record) continue;
      const QString project = record->GetValue(projectField);
      bool isNumber = false;
      // " 12 " becomes 12; an empty value or "12a" leaves isNumber false.
      const qint32 number = record->GetValue(locationField).trimmed().toInt(&isNumber);
      // A record without an object number names no object.
      if (!isNumber) continue;
      if (objects->ReturnBrg(project, qint16(number))) continue;
      // Only the project ID and the database are known for a row; the other parameters keep what
      // CreateRoot gave them.
      auto params = TVClass_ProjectParams::CreateRoot();
      params->SetPrjID(project);
      params->SetPrjDatabaseName(ADataBase->DatabaseName());
      AddSitePlanObject(*params, qint16(number));
    }
  }
  objects->HandleObjectsChange();
}

void TVClass_SitePlan::LoadSitePlanObjects() {
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  TVClass_ProjectList* projects = ProjectList();
  TVClass_Graphic* graphic = GetGraphic();
  if (!graphic || !objects) return;
  TProgress progress(2110, objects->Count() + 1);
  QStringList errors;
  for (qint32 i = 0; i < objects->Count(); ++i) {
    if (LongOperationCancelled()) break;
    TVClass_SitePlanObject* object = objects->Object(i);
    if (!object) continue;
    VDAction().ActionTxt = object->LongName();
    // Objects that already hold data are passed over, so the method can run again after a failure
    // or a cancel and loads just the rest.
    if (object->VardokObject) continue;
    TVClass_ProjectParams* project = projects ? projects->FindProjectParams(object->ProjectID()) : nullptr;
    if (!project) continue;
    try {
      // Reset first, so that afterwards the flag speaks for this call alone.
      project->DatabaseNameChanged = false;
      TVClass_Database* database = VardokDatabases()->DatabaseNeeded(*project, 1);
      if (project->DatabaseNameChanged) graphic->SetBadGraph();
      if (database) LoadObjectData(*database, *object);
    } catch (const std::exception& e) {
      // One failing object does not stop the rest: its message is collected, and all are thrown
      // together after the loop.
      GetErrorLines(e, errors);
    }
  }
  if (!errors.isEmpty()) throw EVardokError::CreateList(errors);
}

void TVClass_SitePlan::ClearSitePlan() {
  // The frame layers are kept.
  if (TVClass_Graphic* graphic = GetGraphic())
    for (const qint32 layer : GetLayerNumbers(OTypeSet({VLOT_DrawText, VLOT_DrawLine, VLOT_DrawSymbol})))
      graphic->OBJECTS_DeleteByLayer(layer);
  // Parameters and scenes are not touched, so the plan can be filled again with the same settings.
  if (TVClass_SitePlanObjects* objects = SitePlanObjects()) objects->FreeAll();
  if (TVClass_ProjectList* projects = ProjectList()) projects->FreeAll();
}

void TVClass_SitePlan::TransGauss() {
  const TVClass_SitePlanParams* p = SitePlanParams();
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  for (qint32 i = 0; p && objects && i < objects->Count(); ++i)
    if (TVClass_SitePlanObject* o = objects->Object(i)) o->CalcCoordinates(p->Meridian());
}

// ---- Life cycle -------------------------------------------------------------------------------

void TVClass_SitePlan::SitePlanStartStop() {
  // The flag changes before the nodes are refreshed, because TreeViewUI_CreateChildNodes reads it.
  // A stop ends there, with no step that clears the plan.
  WorkStarted = !WorkStarted;
  TreeViewUI_RefreshChildNodes(false);
  if (!WorkStarted) return;
  CheckSitePlanLayers(nullptr);
  LoadSitePlanObjects();
  CheckSitePlanObjects(sitecfl_SitePlanStart);
}

bool TVClass_SitePlan::CanBreakoff() const {
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  return !WorkStarted && objects && objects->Count() > 0;
}

void TVClass_SitePlan::BeforeDelete() {
  // Gathered first, so that the index does not run over the collection while RemoveScene is at
  // work.
  QList<TVClass_SitePlanScene*> scenes;
  const TVClass_SitePlanScenes* list = SitePlanScenes();
  for (qint32 i = 0; list && i < list->Count(); ++i)
    if (TVClass_SitePlanScene* scene = list->Scene(i)) scenes << scene;
  for (TVClass_SitePlanScene* scene : scenes) RemoveScene(scene);
}

// ---- Updates ----------------------------------------------------------------------------------

void TVClass_SitePlan::CheckSitePlanObjects(TSitePlanChangeFlag AChangeFlag) {
  TVClass_Graphic* graphic = GetGraphic();
  const TVClass_SitePlanParams* p = SitePlanParams();
  if (!graphic || !p) return;
  CalcMapFrame();
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  WithMeasuringContext(*this, [&](TVDeviceContext* ADC) {
    TWaitCursor wait;
    // Every object looks its elements up by name: the document's are indexed once.
    std::unique_ptr<TSitePlanElementIndex> index;
    if (TVClass_GraphicObjects* list = GetGraphicObjects()) index = std::make_unique<TSitePlanElementIndex>(*list);
    FElementIndex = index.get();
    // The index is local to this call, so the member must be null again on every way out, a throw
    // included. The variable end is declared after index and is therefore destroyed before it.
    struct TEnd {
      TSitePlanElementIndex*& Index;
      ~TEnd() { Index = nullptr; }
    } end{FElementIndex};
    // With these two flags only objects in the plan that lost elements are rebuilt; none is tested
    // against the frame again.
    const bool onlyRemovedLabels = AChangeFlag == sitecfl_ScaleChanged || AChangeFlag == sitecfl_DeleteObjects;
    for (qint32 i = 0; objects && i < objects->Count(); ++i) {
      TVClass_SitePlanObject* o = objects->Object(i);
      if (!o) continue;
      if (onlyRemovedLabels) {
        if (o->IsInFinalPlan && o->HasRemovedGraphicElements) BuildObjectElements(*o, ADC);
        continue;
      }
      // The arguments match those of CalcFinalPosition in CheckSitePlanPositions and have to stay
      // the same, or an object could be tested against one frame and placed in another.
      if (o->CheckObjectInFinalPlan(p->FinalMinR, p->FinalMinH, p->FinalMaxR, p->FinalMaxH, p->MapScale() / 10000,
                                    p->CoordFactor(), p->XPosition(), p->YPosition(), p->SouthernHemisphere()))
        BuildObjectElements(*o, ADC);
      else
        CheckRemoveSceneGraphicObjects(*o);
    }
  });
  graphic->OBJECTS_RenumberSortIDs();
  // Placing works on elements that must exist by now, and the legend is collected after both
  // steps.
  CheckSitePlanPositions(AChangeFlag);
  CollectLegendItems();
}

void TVClass_SitePlan::CheckSitePlanPositions(TSitePlanChangeFlag AChangeFlag) {
  TVClass_Graphic* graphic = GetGraphic();
  const TVClass_SitePlanParams* p = SitePlanParams();
  if (!p) return;
  WithMeasuringContext(*this, [&](TVDeviceContext* ADC) {
    TWaitCursor wait;
    CalcPlanSize();
    PreparePage();
    BuildFrameElements();
    TVClass_SitePlanObjects* objects = SitePlanObjects();
    // This leaves only the lambda: the refresh below still runs. With sitecfl_OffsetFrame the
    // objects are not placed again.
    if (AChangeFlag == sitecfl_OffsetFrame || !objects) return;
    objects->CalcFinalPosition(p->FinalMinR, p->FinalMinH, p->FinalMaxR, p->FinalMaxH, p->MapScale() / 10000,
                               p->CoordFactor(), p->XPosition(), p->YPosition(), p->SouthernHemisphere());
    // Earlier objects (the eastern ones) take their label places first.
    for (qint32 i = 0; i < objects->Count(); ++i)
      if (TVClass_SitePlanObject* o = objects->Object(i); o && o->IsInFinalPlan) PlaceObjectElements(*o, ADC);
  });
  if (!graphic) return;
  // Only sitecfl_SitePlanStart skips this; opening a plan is not treated as a change to it.
  if (AChangeFlag != sitecfl_SitePlanStart) graphic->SetBadGraph();
  graphic->UI_PostRefresh();
}

void TVClass_SitePlan::SetSitePlanPosition(qint32 ANewPositionX, qint32 ANewPositionY) {
  TVClass_SitePlanParams* p = SitePlanParams();
  if (!p) return;
  // Read before the setters, as the elements are moved by the difference: from 100/200 to 150/180
  // moves them by +50 and -20. The frame is built again, but the labels are not placed anew.
  const qint32 oldX = p->XPosition(), oldY = p->YPosition();
  p->SetXPosition(ANewPositionX);
  p->SetYPosition(ANewPositionY);
  PreparePage();
  BuildFrameElements();
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  if (const TVClass_GraphicObjects* list = GetGraphicObjects(); objects && list)
    objects->ChangeSitePlanPosition(qint32(qint64(ANewPositionX) - oldX), qint32(qint64(ANewPositionY) - oldY),
                                    *list);
  if (TVClass_Graphic* graphic = GetGraphic()) {
    graphic->SetBadGraph();
    graphic->UI_PostRefresh();
  }
}

bool TVClass_SitePlan::AllowPreparePage() const {
  if (!IsMasterSitePlan()) return false;
  const TVClass_Graphic* graphic = GetGraphic();
  // With no graphic the answer is true, but PreparePage tests for the graphic itself.
  return !graphic || !graphic->SITEPLAN_HasObjects();
}

void TVClass_SitePlan::PreparePage() {
  TVClass_Graphic* graphic = GetGraphic();
  if (graphic && AllowPreparePage()) graphic->SITEPLAN_ConfigurePage();
}

// ---- Quick view -------------------------------------------------------------------------------

TV_Vardok* TVClass_SitePlan::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  // Only a master plan used in the layout overview answers, and only for the scale element; null
  // declines.
  return dynamic_cast<TVClass_QVC_SiteplanScale*>(AConfig) && UseInLayoutOverview() && IsMasterSitePlan() ? this
                                                                                                          : nullptr;
}

bool TVClass_SitePlan::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_SiteplanScale*>(AConfig);
  const TVClass_SitePlanParams* p = SitePlanParams();
  if (!config || !p) return false;
  config->SetParams(p->MapScale(), p->FinalMinR, p->FinalMinH, p->FitStepWide);
  return true;
}

void TVClass_SitePlan::QView_ParametersChanged() {
  TVClass_Graphic* graphic = GetGraphic();
  if (graphic && UseInLayoutOverview() && IsMasterSitePlan()) graphic->SITEPLAN_UpdateQVScale(this);
}

void TVClass_SitePlan::QView_DoPropChange(TV_Vardok* AConfig, qint32 ATheAction) {
  auto* config = dynamic_cast<TVClass_QVC_SiteplanScale*>(AConfig);
  TVClass_SitePlanParams* p = SitePlanParams();
  if (!config || !p) return;
  if (ATheAction == kQVActionAutomatic) {
    p->QVScaleSetting = false;
    p->QVStartSetting = false;
    FrameChanged();
  } else if (ATheAction == kQVActionStart) {
    p->SetQVCMapStart(config->MinX(), config->MinY());
  } else {
    // Reached for every other action number. A refused scale ends the method with no redraw.
    if (!p->SetQVCMapScale(config->MapScale())) return;
    QView_ParametersChanged();
  }
  // The first pass tests and builds all objects for the new frame; the second rebuilds only those
  // marked as having lost elements, and places everything again.
  CheckSitePlanObjects(sitecfl_CoordFrame);
  CheckSitePlanObjects(sitecfl_ScaleChanged);
}
