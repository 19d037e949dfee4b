/*
 * Binds a stored map to a kernel viewer and keeps the two in step. RenderMap clears the viewer and
 * builds each layer; the layers report back through OnLayerLoaded, the counters follow, and
 * CompleteMapLoad then puts the viewer in map order, restores the groups and announces the map.
 * Later calls exchange, remove, refresh or zoom to layers through the same FGISView, which may be
 * null. FActiveKernelLayer is a plain pointer into that viewer, so code that removes kernel layers
 * has to reset it.
 */
#include "gis/maps/vore_map.h"

#include <proj.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <mutex>

#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_renderer.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_behavior.h"
#include "gis/maps/vore_layer_vector.h"
#include "drawing/vore_legend.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "drawing/world_system.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

// The numbers 1 and 2 are the child ids that InitProperties and the getters use; the three places
// have to agree.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Map, TV_Vardok, 684,
                       {1, "VORE_Layers", "TVClass_VORE_Layers"},
                       {2, "MapSettings", "TVClass_VORE_MapSettings"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_Map, VPublished("VORE_Layers", &TVClass_VORE_Map::VORE_Layers),
                            VPublished("MapSettings", &TVClass_VORE_Map::MapSettings))

void TVClass_VORE_Map::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_Layers>(1);
  InitVardokClass<TVClass_VORE_MapSettings>(2);
}

void TVClass_VORE_Map::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The map starts unbound: the caller sets the document and the database later. InternalVersion
  // stays -1 until a stream has been loaded.
  CurrentMapADC = nullptr;
  CurrentDB = nullptr;
  MapMode = emm_Interactive;
  PrintExtent = TGIS_Extent{};
  InternalVersion = -1;
  FBitmapHelper = std::make_unique<TEGIS_BitmapHelper>();
  FMapSearchQuery = TVClass_VORE_MapSearchQuery::CreateRoot();
  FMapSearchQuery->ParentMap = this;
}

// Link between the map and counts queued from other threads. The map owns it, the queued calls
// hold only a weak reference, and the mutex keeps the map from being freed in the middle of a
// count.
struct TVClass_VORE_Map::TLoadGuard {
  std::mutex M;
  TVClass_VORE_Map* Map = nullptr;
};

void TVClass_VORE_Map::FreeRuntimeData() {
  if (FLoadGuard) {
    // Done before anything else is released: a queued count either finishes first or finds Map
    // null and does nothing.
    const std::lock_guard<std::mutex> lock(FLoadGuard->M);
    FLoadGuard->Map = nullptr;
  }
  FLoadGuard.reset();
  FActiveKernelLayer = nullptr;
  FOverlayHelper.reset();
  FScreenBuffer.reset();
  FPrintSelection.clear();
  // The layers leave the off-screen viewer before it goes.
  if (FGISView == (FBitmapHelper ? &FBitmapHelper->SnapshotGIS : nullptr)) FGISView = nullptr;
  FBitmapHelper.reset();
  FLegendHelper.reset();
  FMarkerManager.reset();
  FMapSearchQuery.reset();
  FCacheDatabase.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VORE_Map::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_VORE_Map*>(Source)) MapMode = s->MapMode;
}

QString TVClass_VORE_Map::GetUserClassName() const {
  return CurrentMapADC ? CurrentMapADC->ADC_NAME() : GetMsgText(4869);
}

void TVClass_VORE_Map::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("VORE_Layers"), QStringLiteral("MapSettings")};
}

TSTMIdf TVClass_VORE_Map::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokEmbeddedGISMap;
}

TVClass_VORE_Layers* TVClass_VORE_Map::VORE_Layers() const {
  return static_cast<TVClass_VORE_Layers*>(FindChildObject(1));
}

TVClass_VORE_MapSettings* TVClass_VORE_Map::MapSettings() const {
  return static_cast<TVClass_VORE_MapSettings*>(FindChildObject(2));
}

void TVClass_VORE_Map::SaveVardokClassToStream(TVardokStream& S) {
  // The thumbnail's flag is cleared before writing, so that NeedSave does not go on asking for a
  // save on its account.
  if (TVClass_VORE_MapThumb* thumb = MapSettings()->GetMapThumb()) thumb->ResetModified();
  inherited::SaveVardokClassToStream(S);
}

bool TVClass_VORE_Map::NeedSave(TVClass_VORE_Map* ACompareMap) {
  const TVClass_VORE_MapThumb* thumb = MapSettings()->GetMapThumb();
  // The thumbnail's own flag counts even when the comparison finds both maps identical.
  return !ACompareMap || !Compare_ClassIdenticalWith(ACompareMap) || (thumb && thumb->Modified());
}

void TVClass_VORE_Map::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_VardokEmbeddedGISMap);
  // The major version is the low byte: 0x0302 gives 2, which still selects the 8-bit texts.
  const quint8 major = version & 0xFF;
  {
    // Documents up to version 2 keep their texts in the 8-bit form.
    TStreamStringFormatScope texts(major <= 2 ? 0 : StreamStringFormat());
    inherited::LoadVardokClassFromStream(S);
  }
  // Set after the load, so a stream that raises leaves the former value.
  InternalVersion = major;
}

void TVClass_VORE_Map::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (TV_VardokEnumerator it(*layers); it.MoveNext();)
    if (auto* layer = dynamic_cast<TV_Vardok*>(it.Current())) layer->ChangeInternalDocumentLinks(ChangeInfo);
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::LayerForJSON(const QString& ALayer) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return nullptr;
  bool isNumber = false;
  // A number is tried first, so a layer named "3" cannot be reached by that name. With five layers
  // "0" gives index 4, "4" gives index 0, and "5" or "-1" falls outside and gives null. The 64-bit
  // sum keeps extreme numbers from overflowing.
  const qint32 n = ALayer.toInt(&isNumber);
  if (isNumber) {
    // Counted from the top: 0 is the last layer of the list.
    const qint64 index = qint64(layers->Count()) - n - 1;
    return index >= 0 && index < layers->Count() ? layers->Layer(qint32(index)) : nullptr;
  }
  // By GUID or name only vector layers are found, while a number may also pick another kind, which
  // LayerToJSON builds but answers with an empty text.
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->GetGUID().compare(ALayer, Qt::CaseInsensitive) == 0 ||
        layer->GetDisplayName().compare(ALayer, Qt::CaseInsensitive) == 0)
      return layer;
  return nullptr;
}

QString TVClass_VORE_Map::LayerToJSON(const QString& ALayer, const QString& ATempFileName,
                                      const QStringList& AQueryParams, TEGISViewer* AGISView) {
  FGISView = AGISView;
  if (AGISView) AGISView->SetEPSG(qint32(MapSettings()->EPSGCode()));
  TVClass_VORE_LayerElementar* chosen = LayerForJSON(ALayer);
  if (!chosen) return QString();
  auto* vector = dynamic_cast<TVClass_VORE_LayerElementarVector*>(chosen);
  // Has to come before BuildLayer, because query layers fill their parameters from these fields.
  if (vector) vector->SetExternalQueryParams(AQueryParams);
  chosen->BuildLayer(UseCompleteLoading);
  // Only vector layers write GeoJSON.
  if (!vector) return QString();
  vector->WEBMAP_LayerToJSON(ATempFileName);
  // The file's existence is the only sign that the layer wrote something, so a file already
  // standing under this name would be taken for the result.
  if (!QFile::exists(ATempFileName)) return QString();
  // Layers write their JSON as UTF-8 (GeoJSON knows no other encoding).
  return StrLoadFromFileUTF8(ATempFileName);
}

// Without a document the bound database is the answer. With one, the document's database name
// decides: CurrentDB serves only if its name matches, ignoring case; otherwise the name is looked
// up in the list of databases, and null comes back when there is no such list.
TVClass_Database* TVClass_VORE_Map::Database() const {
  if (!CurrentMapADC) return CurrentDB;
  const QString name = CurrentMapADC->ADCLink_DatabaseName();
  if (CurrentDB && CurrentDB->DatabaseName().compare(name, Qt::CaseInsensitive) == 0) return CurrentDB;
  TVClass_Databases* databases = VardokDatabases();
  return databases ? databases->FindDataBase(name) : nullptr;
}

bool TVClass_VORE_Map::IsReadOnly() const { return !CurrentMapADC || CurrentMapADC->IsReadOnly(); }

QString TVClass_VORE_Map::GetParentProjectID() const {
  return CurrentMapADC ? CurrentMapADC->GetVardokProjectID() : QString();
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetLayer(qint32 AIndex) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  return layers ? layers->Layer(AIndex) : nullptr;
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetVardokLayer(const QString& AName) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  return layers ? dynamic_cast<TVClass_VORE_LayerElementar*>(layers->CollectionClassItemByName(AName, false)) : nullptr;
}

TVClass_VORE_LayerElementarVector* TVClass_VORE_Map::GetVardokLayerVector(const QString& AName) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return nullptr;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->GetDisplayName().compare(AName, Qt::CaseInsensitive) == 0) return layer;
  return nullptr;
}

qint32 TVClass_VORE_Map::GetVardokLayerIndexByTatukLayer(const TGISLayer* ASearchLayer) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  // The null test matters: layers not yet built have a null kernel layer, and a null search would
  // match the first of them.
  if (!layers || !ASearchLayer) return -1;
  for (qint32 i = 0; i < layers->Count(); ++i)
    if (const TVClass_VORE_LayerElementar* layer = layers->Layer(i); layer && layer->TatukLayer() == ASearchLayer) return i;
  return -1;
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetVardokLayerByTatukLayer(const TGISLayer* ASearchLayer) const {
  const qint32 i = GetVardokLayerIndexByTatukLayer(ASearchLayer);
  return i < 0 ? nullptr : GetLayer(i);
}

// True for a kernel layer that no layer of the map owns, and for null as well.
bool TVClass_VORE_Map::IsDummyLayer(const TGISLayer* ALayer) const { return GetVardokLayerIndexByTatukLayer(ALayer) < 0; }

namespace {

// Stops at the first hit. A missing list gives false, and items that are no layer are skipped, so
// the tests can take a reference.
template <class F>
bool AnyLayer(const TVClass_VORE_Layers* ALayers, F ATest) {
  if (!ALayers) return false;
  for (qint32 i = 0; i < ALayers->Count(); ++i)
    if (const TVClass_VORE_LayerElementar* layer = ALayers->Layer(i); layer && ATest(*layer)) return true;
  return false;
}

}  // namespace

bool TVClass_VORE_Map::ContainsLayerType(TEGISLayerType AType) const {
  return AnyLayer(VORE_Layers(), [&](const TVClass_VORE_LayerElementar& L) { return L.GetLayerBasic()->GetLayerType() == AType; });
}

bool TVClass_VORE_Map::ContainsLayerClass(TEGISLayerClass ALayerClass) const {
  return AnyLayer(VORE_Layers(), [&](const TVClass_VORE_LayerElementar& L) {
    return InLayerClass(ALayerClass, L.GetLayerBasic()->GetLayerType());
  });
}

bool TVClass_VORE_Map::ContainsErrorLayer() const {
  return AnyLayer(VORE_Layers(), [](const TVClass_VORE_LayerElementar& L) { return L.GetHasLoadErrors(); });
}

bool TVClass_VORE_Map::HasActiveFilters() const {
  return AnyLayer(VORE_Layers(), [](const TVClass_VORE_LayerElementar& L) {
    const auto* vector = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(&L);
    return vector && vector->HasScopeCondition();
  });
}

bool TVClass_VORE_Map::HasWebLayer() const { return ContainsLayerClass(WebLayerTypes); }

void TVClass_VORE_Map::LAYERS_GetPolygonLayerNames(QStringList& AList) const {
  AList.clear();
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->HasPolygons() && layer->CanHoldPolygons()) AList.append(layer->GetDisplayName());
}

void TVClass_VORE_Map::GetMapLoadErrors(QStringList& Errors) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (qint32 i = 0; i < layers->Count(); ++i) {
    const TVClass_VORE_LayerElementar* layer = layers->Layer(i);
    if (!layer || !layer->GetHasLoadErrors()) continue;
    const QString text = layer->GetErrorText().trimmed();
    if (text.isEmpty()) continue;
    // Errors is not cleared, so texts the caller put in stay and get a separator too. Two failing
    // layers and an empty list give three entries: text, line, text.
    if (!Errors.isEmpty()) Errors.append(QString(80, u'_') + QStringLiteral("\r\n"));
    Errors.append(text);
  }
}

bool TVClass_VORE_Map::GetSelectionFlag(const TGIS_LayerVector& ALayer, qint32 AShape) const {
  // The add and remove modes win over the Shift key. In the default mode Shift toggles the shape,
  // and without Shift it is selected.
  switch (SelectionMode) {
    case selModeAdd:
      return true;
    case selModeRem:
      return false;
    default:
      return ShiftHeld ? !ALayer.IsSelected(AShape) : true;
  }
}

void TVClass_VORE_Map::FireMapSelectionChanged() {
  if (FGISView) FGISView->InvalidateSelection();
  if (OnMapSelectionChanged) OnMapSelectionChanged(this);
}

TVORE_QuickSearchBehavior TVClass_VORE_Map::QuickSearchBehavior() const {
  TVORE_QuickSearchBehavior behavior;
  const auto* settings = dynamic_cast<const TVClass_VORE_Behavior*>(GISUserSettings);
  // Missing user settings, or settings of another class, leave the behaviour at its defaults.
  const TVClass_VORE_BehaviorQuickSearch* quick = settings ? settings->GetVORE_BehaviorQuickSearch() : nullptr;
  if (!quick) return behavior;
  behavior.UseFlash = quick->UseFlash();
  behavior.UseSelect = quick->UseSelect();
  behavior.UseZoom = quick->UseZoom();
  behavior.ZoomPercent = quick->ZoomPercent();
  return behavior;
}

// ---- Viewer binding and layer loading ---------------------------------------------------------

namespace {

// The least side of the whole map's view: a site with its surroundings.
constexpr double kLeastFullExtentMetres = 100;

// Without an application object there is no event loop to post to, so the calling thread counts as
// the main thread and works directly.
bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// Unlocks the viewer when the scope ends, also on failure.
struct TViewerLock {
  TEGISViewer* V;
  explicit TViewerLock(TEGISViewer* AV) : V(AV) {
    if (V) V->Lock();
  }
  ~TViewerLock() {
    if (V) V->Unlock();
  }
};

// Lets a union start from {1,1,0,0}: joined with {5,5,9,9} it gives {5,5,9,9}, where plain minima
// would pull in the corner 1,1. A single point has equal minimum and maximum and does count.
TGIS_Extent ExtentUnion(const TGIS_Extent& A, const TGIS_Extent& B) {
  // An extent whose minimum exceeds its maximum adds nothing.
  const bool a = A.XMin <= A.XMax && A.YMin <= A.YMax, b = B.XMin <= B.XMax && B.YMin <= B.YMax;
  if (!a) return B;
  if (!b) return A;
  return {std::min(A.XMin, B.XMin), std::min(A.YMin, B.YMin), std::max(A.XMax, B.XMax), std::max(A.YMax, B.YMax)};
}

}  // namespace

qint32 TVClass_VORE_Map::LayerCount() const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  return layers ? layers->Count() : 0;
}

void TVClass_VORE_Map::RenderMap(TEGISViewer* AGISView, TVardokVORELegend* ALegend, TEGIS_LoadMode ALoadMode) {
  // While the flag is set, GetCurrentMapSettingsFromGIS returns at once, so a half-filled viewer
  // does not overwrite the stored settings. The destructor clears it also when a layer raises.
  struct TInLoad {
    bool& F;
    explicit TInLoad(bool& AF) : F(AF) { F = true; }
    ~TInLoad() { F = false; }
  } inLoad(FMapInLoadSettings);
  // The cache database is opened on the first render that finds a connection and kept for later
  // ones; its layer statistics are read anew each time.
  if (!FCacheDatabase) {
    TVClass_Database* db = Database();
    TVDOBASDatabase* vdo = db ? db->VDODatabase() : nullptr;
    if (vdo && vdo->DatabaseSettings())
      FCacheDatabase = TMapCacheDatabase::ForConnection(vdo->DatabaseSettings()->ConnectionString());
  }
  if (FCacheDatabase && FCacheDatabase->Ready()) FCacheDatabase->ReloadLayerStatistics();
  FGISView = AGISView;
  if (!FMarkerManager) FMarkerManager = TEGISMarkerManager::CreateFromMap(this);
  if (!FOverlayHelper) FOverlayHelper = TVardokVOREOverlayControl::CreateFromMap(this);
  FLegend = ALegend;
  // Must exist before the first BuildLayer, because a layer that reports from another thread takes
  // a weak reference to it.
  if (!FLoadGuard) {
    FLoadGuard = std::make_shared<TLoadGuard>();
    FLoadGuard->Map = this;
  }
  FActiveKernelLayer = nullptr;
  if (FGISView) {
    FGISView->Clear();
    // The layers are loaded with no map system set; FinishMapLoad sets the map's code once they
    // are in place.
    FGISView->SetEPSG(0);
  }
  // Reset before the loop, since a layer may report from inside its own BuildLayer call.
  FLayersLoading = 0;
  FLayersLoaded = 0;
  FLoadCompleted = false;
  FStartBuildTimeStamp = QDateTime::currentDateTime();
  const qint32 count = LayerCount();
  for (qint32 i = 0; i < count; ++i) {
    TVClass_VORE_LayerElementar* layer = GetLayer(i);
    if (!layer) continue;
    ++FLayersLoading;
    layer->OnLayerLoaded = [this](TVClass_VORE_LayerElementar* L) { LayerLoadedDuringRender(L); };
    // The callback asks for readiness at each request, and null from it means that no cached layer
    // is to be had. Without the setting the callback is removed, as one from an earlier render may
    // still be there.
    if (MapSettings()->UseLayerCache())
      layer->OnRequestCacheLayer = [this](qint32 AHash, const QString& AStatement) -> std::unique_ptr<TGIS_LayerVector> {
        return FCacheDatabase && FCacheDatabase->Ready() ? FCacheDatabase->Layer_Get(AHash, AStatement) : nullptr;
      };
    else
      layer->OnRequestCacheLayer = nullptr;
    layer->BuildLayer(ALoadMode);
  }
  FWasInitialized = true;
  // An empty map has no layer that could report the end, so it is completed here. In a complete
  // load the last layer may have done it already, and FLoadCompleted turns this call into nothing.
  if (count == 0 || ALoadMode == UseCompleteLoading) CompleteMapLoad();
}

void TVClass_VORE_Map::CountLoadedLayer() {
  ++FLayersLoaded;
  --FLayersLoading;
  if (OnMapLoadProgress) OnMapLoadProgress(this, FLayersLoaded, LayerCount());
}

void TVClass_VORE_Map::LayerLoadedDuringRender(TVClass_VORE_LayerElementar* /*ALayer*/) {
  // Three layers that load at once on the main thread show why both counters are needed: after the
  // first, loading is 0 but loaded is 1 of 3, so the map goes on; after the third it is 0 and 3,
  // and the map is completed.
  if (FLayersLoading > 0) {
    if (OnMainThread()) {
      CountLoadedLayer();
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
      // Captures the guard and not the map, which may be gone when the queued call runs.
      std::weak_ptr<TLoadGuard> guard = FLoadGuard;
      QMetaObject::invokeMethod(
          app,
          [guard] {
            // The guard may have expired, or still live with Map already null; both end the call.
            // The shared pointer is declared before the lock, so the mutex outlives its unlocking.
            const std::shared_ptr<TLoadGuard> g = guard.lock();
            if (!g) return;
            const std::lock_guard<std::mutex> lock(g->M);
            if (g->Map) g->Map->CountLoadedLayer();
          },
          Qt::QueuedConnection);
    }
  }
  // From another thread the counts change later on the main thread; a complete load
  // is finished by the render itself.
  if (OnMainThread() && FLayersLoading == 0 && FLayersLoaded == LayerCount()) CompleteMapLoad();
}

void TVClass_VORE_Map::CompleteMapLoad() {
  // Once per render, whether the last layer or the render itself gets here first.
  if (FLoadCompleted) return;
  FLoadCompleted = true;
  // The order comes first because it may empty and refill the viewer; the groups are then built
  // from the layers in their final places.
  PutViewerInMapOrder();
  RestoreLayerGroups();
  FFinalizeBuildTimeStamp = QDateTime::currentDateTime();
  FinishMapLoad();
}

// Layers can reach the viewer in the order they finish loading, while the map's list decides what
// lies on top. Each kernel layer is expected at its map index, so a layer below that has none also
// triggers the new order. Only layers of the map are added back.
void TVClass_VORE_Map::PutViewerInMapOrder() {
  if (!FGISView) return;
  const qint32 count = LayerCount();
  bool misplaced = false;
  for (qint32 i = 0; i < count && !misplaced; ++i)
    if (const TVClass_VORE_LayerElementar* layer = GetLayer(i); layer && layer->TatukLayer())
      misplaced = FGISView->IndexOf(layer->TatukLayer()) != i;
  if (!misplaced) return;
  TViewerLock lock(FGISView);
  // The groups name layers that stay: keep them across the new order.
  const QString groups = FGISView->Hierarchy.GetHierarchy(true);
  while (!FGISView->IsEmpty()) FGISView->Remove(FGISView->Layer(FGISView->LayerCount() - 1));
  for (qint32 i = 0; i < count; ++i)
    if (TVClass_VORE_LayerElementar* layer = GetLayer(i); layer && layer->TatukLayer())
      FGISView->Add(layer->TatukLayer());
  FGISView->Hierarchy.ParseHierarchy(groups);
}

void TVClass_VORE_Map::RestoreLayerGroups() {
  if (!FGISView) return;
  TGIS_HierarchyManager& h = FGISView->Hierarchy;
  // Groups left from an earlier load are dropped first. A stored text restores the saved groups;
  // without one, a single group takes all layers that have a kernel layer.
  h.ClearGroups();
  const QString text = MapSettings()->Hierarchy();
  if (!text.isEmpty()) {
    h.ParseHierarchy(text);
  } else {
    TGIS_HierarchyGroup* all = h.CreateGroup(GetMsgText(4998));
    for (qint32 i = 0; i < LayerCount(); ++i)
      if (TVClass_VORE_LayerElementar* layer = GetLayer(i); layer && layer->TatukLayer()) all->AddLayer(layer->TatukLayer());
  }
  Legend_UpdateControl();
}

// Runs once per render, after order and groups. A code of 0 leaves the viewer without a system,
// and the bottom layer becomes the active one. OnMapLoaded is called before the overlays are
// switched on, which does not happen in layout mode.
void TVClass_VORE_Map::FinishMapLoad() {
  if (FGISView && MapSettings()->EPSGCode() != 0) FGISView->SetEPSG(qint32(MapSettings()->EPSGCode()));
  FActiveKernelLayer = FGISView && !FGISView->IsEmpty() ? FGISView->Layer(0) : nullptr;
  if (OnMapLoaded) OnMapLoaded(this);
  if (MapMode != emm_Layout && FOverlayHelper) FOverlayHelper->SetActive(true);
}

// ARefreshMode is a set of bits: 1 reads back all layers, 2 the active layer, 8 the groups; 10
// would read the active layer and the groups. Nothing happens before the first render or during
// one, when the viewer does not yet reflect the map.
void TVClass_VORE_Map::GetCurrentMapSettingsFromGIS(qint32 ARefreshMode) {
  if (!FWasInitialized || FMapInLoadSettings) return;
  if (ARefreshMode & 1)
    for (qint32 i = 0; i < LayerCount(); ++i)
      if (TVClass_VORE_LayerElementar* layer = GetLayer(i); layer && layer->TatukLayer()) layer->GetLayerParamsFromGIS();
  if (ARefreshMode & 2)
    if (TVClass_VORE_LayerElementar* active = ActiveVardokLayer()) active->GetLayerParamsFromGIS();
  if ((ARefreshMode & 8) && FGISView && !FGISView->IsEmpty()) {
    try {
      const QString text = FGISView->Hierarchy.GetHierarchy(true);
      // An empty text keeps the stored groups. If reading raises, they are cleared, and the next
      // load falls back to the single group.
      if (!text.isEmpty()) MapSettings()->SetHierarchy(text);
    } catch (const std::exception&) {
      MapSettings()->SetHierarchy(QString());
    }
  }
}

TGISLayer* TVClass_VORE_Map::ActiveLayer() {
  // A layer that left the viewer (freed or rebuilt) is active no more.
  if (FActiveKernelLayer && (!FGISView || FGISView->IndexOf(FActiveKernelLayer) < 0)) FActiveKernelLayer = nullptr;
  // With nothing valid stored, the bottom layer takes over. This repair changes the field without
  // calling OnMapActiveLayerChanged.
  if (!FActiveKernelLayer && FGISView && !FGISView->IsEmpty()) FActiveKernelLayer = FGISView->Layer(0);
  return FActiveKernelLayer;
}

void TVClass_VORE_Map::SetActiveLayer(TGISLayer* ALayer) {
  // Setting the same layer again calls no handler.
  if (ALayer == FActiveKernelLayer) return;
  FActiveKernelLayer = ALayer;
  if (OnMapActiveLayerChanged) OnMapActiveLayerChanged(this);
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::ActiveVardokLayer() { return GetVardokLayerByTatukLayer(ActiveLayer()); }

TVClass_VORE_LayerElementarVector* TVClass_VORE_Map::ActiveVardokLayerVector() {
  return dynamic_cast<TVClass_VORE_LayerElementarVector*>(ActiveVardokLayer());
}

bool TVClass_VORE_Map::IsTopLayer(const TGISLayer* ALayer) const {
  const qint32 count = LayerCount();
  return ALayer && count > 0 && GetLayer(count - 1)->TatukLayer() == ALayer;
}

bool TVClass_VORE_Map::IsBottomLayer(const TGISLayer* ALayer) const {
  return ALayer && LayerCount() > 0 && GetLayer(0)->TatukLayer() == ALayer;
}

void TVClass_VORE_Map::ExchangeLayers(qint32 ASourceLayerIndex, qint32 ADestLayerIndex) {
  TVClass_VORE_Layers* layers = VORE_Layers();
  const qint32 count = LayerCount();
  if (!layers || ASourceLayerIndex < 0 || ADestLayerIndex < 0 || ASourceLayerIndex >= count || ADestLayerIndex >= count)
    return;
  // The stored list is changed even without a viewer, which then takes the new order at its next
  // render.
  layers->Exchange(ASourceLayerIndex, ADestLayerIndex);
  if (!FGISView) return;
  if (ASourceLayerIndex < FGISView->LayerCount() && ADestLayerIndex < FGISView->LayerCount()) {
    TViewerLock lock(FGISView);
    std::vector<TGISLayer*> order;
    // The viewer is reordered by taking all its layers out and adding them again: A, B, C with 0
    // and 2 exchanged goes back as C, B, A. The groups are saved as text first and parsed again at
    // the end, since they refer to layers that leave in between.
    for (qint32 i = 0; i < FGISView->LayerCount(); ++i) order.push_back(FGISView->Layer(i));
    std::swap(order[size_t(ASourceLayerIndex)], order[size_t(ADestLayerIndex)]);
    const QString groups = FGISView->Hierarchy.GetHierarchy(true);
    for (TGISLayer* layer : order) FGISView->Remove(layer);
    for (TGISLayer* layer : order) FGISView->Add(layer);
    FGISView->Hierarchy.ParseHierarchy(groups);
  }
  FGISView->InvalidateWholeMap();
}

void TVClass_VORE_Map::RemoveVORELayer(qint32 Index) {
  TVClass_VORE_Layers* layers = VORE_Layers();
  TVClass_VORE_LayerElementar* layer = GetLayer(Index);
  if (!layers || !layer) return;
  TViewerLock lock(FGISView);
  // The kernel layer leaves the viewer and the active pointer is reset before FreeI releases the
  // map layer, or both would be left pointing at a freed object.
  if (FGISView && layer->TatukLayer()) FGISView->Remove(layer->TatukLayer());
  if (FActiveKernelLayer == layer->TatukLayer()) FActiveKernelLayer = nullptr;
  layers->FreeI(layer);
  if (FGISView) {
    // The bottom layer becomes active after each removal, also when the removed layer was not the
    // active one. No handler is called for it.
    FActiveKernelLayer = FGISView->IsEmpty() ? nullptr : FGISView->Layer(0);
    FGISView->RecalcExtent();
    FGISView->Pack();
    FGISView->InvalidateWholeMap();
  }
}

bool TVClass_VORE_Map::RemoveActiveLayer() {
  // The confirmation (message 5079) is never answered Yes without dialogs.
  return false;
}

bool TVClass_VORE_Map::RemoveLayerByName(const QString& AName) {
  for (qint32 i = 0; i < LayerCount(); ++i)
    if (GetLayer(i)->GetDisplayName().compare(AName, Qt::CaseInsensitive) == 0) {
      // Returns right after the removal, because the indexes above have shifted. Of several layers
      // with this name only the lowest goes.
      RemoveVORELayer(i);
      return true;
    }
  return false;
}

bool TVClass_VORE_Map::RefreshLayer(TGISLayer* ALayer, bool DoParamRefresh) {
  TVClass_VORE_LayerElementar* layer = GetVardokLayerByTatukLayer(ALayer);
  if (!layer) return false;
  // Reads the active layer's settings back before the kernel layer is dropped, so that changes
  // made in the viewer survive the rebuild.
  GetCurrentMapSettingsFromGIS(2);
  // BeforeRefresh can call the refresh off, and this happens before anything has been removed.
  if (DoParamRefresh && !layer->BeforeRefresh()) return false;
  TViewerLock lock(FGISView);
  if (FGISView) FGISView->Remove(ALayer);
  if (FActiveKernelLayer == ALayer) FActiveKernelLayer = nullptr;
  layer->SetTatukLayer(nullptr);
  // Replaces the callback of RenderMap, so this load leaves the counters alone. The rebuilt kernel
  // layer is moved to its place in the map before the handler is told.
  layer->OnLayerLoaded = [this](TVClass_VORE_LayerElementar*) {
    PutViewerInMapOrder();
    if (OnMapActiveLayerContentChanged) OnMapActiveLayerContentChanged(this);
  };
  layer->BuildLayer(UseCompleteLoading);
  // The old pointer was dropped above, so the new kernel layer counts as a change and
  // OnMapActiveLayerChanged is called. The result is true even if the build gave no kernel layer.
  if (layer->TatukLayer()) SetActiveLayer(layer->TatukLayer());
  return true;
}

bool TVClass_VORE_Map::RefreshActiveLayer(bool DoParamRefresh) {
  TGISLayer* active = ActiveLayer();
  return active && GetVardokLayerByTatukLayer(active) && RefreshLayer(active, DoParamRefresh);
}

void TVClass_VORE_Map::RefreshActiveLayerParams() {
  if (TVClass_VORE_LayerElementar* active = ActiveVardokLayer()) active->ReloadLayerParams();
}

void TVClass_VORE_Map::Hierarchy_GetGroupNames(QStringList& AList) const {
  AList.clear();
  if (!FGISView) return;
  for (qint32 i = 0; i < FGISView->Hierarchy.GroupsCount(); ++i) AList.append(FGISView->Hierarchy.Groups(i)->Caption);
}

QString TVClass_VORE_Map::Hierarchy_GetGroupName(const TGISLayer* ALayer) const {
  const TVClass_VORE_LayerElementar* layer = GetVardokLayerByTatukLayer(ALayer);
  if (!FGISView || !layer) return QString();
  const QString name = layer->GetDisplayName();
  // Layers are matched by caption against the display name, not by pointer, and the first group
  // that holds the name wins. An ungrouped layer gives an empty text.
  for (qint32 i = 0; i < FGISView->Hierarchy.GroupsCount(); ++i) {
    const TGIS_HierarchyGroup* group = FGISView->Hierarchy.Groups(i);
    for (qint32 j = 0; j < group->LayersCount(); ++j)
      if (group->Layer(j)->Caption.compare(name, Qt::CaseInsensitive) == 0) return group->Caption;
  }
  return QString();
}

bool TVClass_VORE_Map::Hierarchy_MoveLayerToGroup(TGISLayer* ALayer, QString AGroupName, bool CreateGroupIfNotExists) {
  if (!FLegend || !FGISView || !ALayer) return false;
  AGroupName.remove(u'&');
  // False means that nothing was changed, so a layer already in the group is no success. An empty
  // name for an ungrouped layer ends here too, as both texts are empty.
  if (Hierarchy_GetGroupName(ALayer).compare(AGroupName, Qt::CaseInsensitive) == 0) return false;
  TGIS_HierarchyManager& h = FGISView->Hierarchy;
  TGIS_HierarchyGroup* group = h.FindGroup(AGroupName);
  if (!group && CreateGroupIfNotExists) group = h.CreateGroup(AGroupName);
  if (!group) return false;
  h.MoveLayer(ALayer, group);
  Legend_UpdateControl();
  return true;
}

bool TVClass_VORE_Map::Hierarchy_RemoveActiveLayerGroup() {
  // The legend's current group is removed only after a confirmation (message 8171),
  // which the service never answers; there is nothing else to do here.
  return false;
}

void TVClass_VORE_Map::Legend_UpdateControl() {
  // The bound legend is plain data that the layout fills when it draws; it keeps no
  // items of the viewer to invalidate.
}

// Joins the extents of all loaded layers in the viewer's system. Extents are transformed only if
// both codes are known and differ; otherwise they are taken as they are. The whole world is
// returned only when no layer has a kernel layer.
TGIS_Extent TVClass_VORE_Map::ProjectedExtent() const {
  TGIS_Extent all{1, 1, 0, 0};  // empty
  bool any = false;
  const qint32 viewEPSG = FGISView ? FGISView->EPSG() : 0;
  for (qint32 i = 0; i < LayerCount(); ++i) {
    const TGISLayer* kernel = GetLayer(i)->TatukLayer();
    if (!kernel) continue;
    TGIS_Extent e = kernel->Extent();
    if (GISExtentIsEmpty(e)) e = TGIS_Extent{1, 1, 0, 0};
    else if (kernel->EPSG() != 0 && viewEPSG != 0 && kernel->EPSG() != viewEPSG) {
      try {
        e = TGIS_Transformations::Extent(kernel->EPSG(), viewEPSG, e);
      } catch (const std::exception&) {
        e = TGIS_Extent{1, 1, 0, 0};  // outside the map's system: adds nothing
      }
    }
    all = ExtentUnion(all, e);
    any = true;
  }
  return any ? all : GISWholeWorld();
}

TGIS_Extent TVClass_VORE_Map::VisibleExtent() const { return FGISView ? FGISView->VisibleExtent() : TGIS_Extent{}; }

void TVClass_VORE_Map::FullExtent() {
  if (!FGISView || FGISView->IsEmpty()) return;
  TGIS_Extent e = ProjectedExtent();
  // One borehole, or a few within metres of each other, is shown with its surroundings
  // rather than at an endless zoom (or not at all, as an extent of no size).
  const double least = kLeastFullExtentMetres / FGISView->MetersPerUnit();
  const auto widen = [least](double& AMin, double& AMax) {
    if (!(AMax - AMin < least)) return;
    const double c = (AMin + AMax) / 2;
    AMin = c - least / 2;
    AMax = c + least / 2;
  };
  // Widened only if both sides are too small, so a long thin extent stays as it is. A single point
  // at 500 becomes 450 to 550 at one metre per unit.
  if (e.XMax - e.XMin < least && e.YMax - e.YMin < least) {
    widen(e.XMin, e.XMax);
    widen(e.YMin, e.YMax);
  }
  // The outermost marks are drawn whole: the extent lies inside the view by the farthest
  // reach of any layer's drawing around its coordinates (and a pixel of smoothing).
  double margin = 0;
  for (qint32 i = 0; i < LayerCount(); ++i)
    if (const TGISLayer* kernel = GetLayer(i)->TatukLayer()) margin = std::max(margin, GISLayerReachPixels(*kernel, FGISView->PPI));
  FGISView->SetVisibleExtent(e, margin > 0 ? margin + 1 : 0);
}

void TVClass_VORE_Map::ShowStartExtent() {
  if (!FGISView) return;
  const TVClass_VORE_MapStartView* start = MapSettings()->GetMapStartView();
  // A map without a stored start view opens at its full extent; otherwise the stored centre and
  // scale are used.
  if (!start || start->StartViewType() == svt_FullExtent) {
    FullExtent();
  } else {
    FGISView->SetCenter({start->CenterX(), start->CenterY()});
    FGISView->SetScaleAsText(QStringLiteral("1:") + QString::number(start->ScaleValue()));
  }
  FGISView->InvalidateWholeMap();
}

void TVClass_VORE_Map::ZoomToSelection() {
  TVClass_VORE_LayerElementarVector* active = ActiveVardokLayerVector();
  TGIS_LayerVector* kernel = active ? active->AsVectorLayer() : nullptr;
  if (!kernel || !FGISView) return;
  TGIS_Extent all{1, 1, 0, 0};
  bool any = false;
  for (qint32 i : kernel->Loop(GISWholeWorld()))
    if (kernel->IsSelected(i)) {
      TGIS_Extent e = kernel->ShapeExtent(i);
      if (kernel->EPSG() != 0 && FGISView->EPSG() != 0 && kernel->EPSG() != FGISView->EPSG())
        e = TGIS_Transformations::Extent(kernel->EPSG(), FGISView->EPSG(), e);
      all = ExtentUnion(all, e);
      any = true;
    }
  // With nothing selected the view stays where it is.
  if (!any) return;
  TViewerLock lock(FGISView);
  FGISView->SetVisibleExtent(all);
  // The zoom that fits the selection is known only after the extent is set; 95 percent of it
  // leaves a narrow margin around the shapes.
  FGISView->SetZoom(FGISView->Zoom() * 0.95);
}

void TVClass_VORE_Map::ZoomToLayer() {
  TVClass_VORE_LayerElementar* active = ActiveVardokLayer();
  if (!FGISView || !active || active->GetHasLoadErrors() || !active->TatukLayer()) return;
  TGIS_Extent e = active->TatukLayer()->Extent();
  const qint32 from = active->TatukLayer()->EPSG(), to = FGISView->EPSG();
  if (from != 0 && to != 0 && from != to) e = TGIS_Transformations::Extent(from, to, e);
  // Equality relative to the size of the numbers: at 4500000 a difference up to 0.0000045 counts
  // as none. Two zeros are equal as well.
  const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); };
  // An extent without width and height gives no zoom to fit, so the point is centred and a fixed
  // scale is set.
  if (same(e.XMin, e.XMax) && same(e.YMin, e.YMax)) {
    FGISView->SetCenter({e.XMin, e.YMin});
    FGISView->SetScaleAsText(QStringLiteral("1:1"));
  } else {
    FGISView->SetVisibleExtent(e);
  }
}

void TVClass_VORE_Map::ZoomToShape(const TGIS_Extent& AShapeExtent, double AZoomScale) {
  if (!FGISView) return;
  FGISView->SetVisibleExtent(AShapeExtent);
  // AZoomScale is applied to the zoom that just fits the shape, so the extent has to be set first;
  // 1 keeps the exact fit.
  FGISView->SetZoom(FGISView->Zoom() * AZoomScale);
}

qint32 TVClass_VORE_Map::CurrentScale() const { return FGISView ? ScaleOfText(FGISView->ScaleAsText()) : -1; }

// "1:25000" gives 25000. A text without a colon, or with anything but a whole number after it,
// such as "1:2500.5", gives -1, the value CurrentScale also returns without a viewer.
qint32 TVClass_VORE_Map::ScaleOfText(const QString& AText) {
  const QString& text = AText;
  const qint32 colon = text.indexOf(u':');
  if (colon < 0) return -1;
  bool ok = false;
  const qint32 n = text.mid(colon + 1).toInt(&ok);
  return ok ? n : -1;
}

TVClass_VORE_Map::TCoordString TVClass_VORE_Map::GetMouse(qint32 AX, qint32 AY) const {
  if (!FGISView) return {};
  const TGIS_Point p = FGISView->ScreenToMap(QPoint(AX, AY));
  const qint32 decimals = MapSettings()->CoordDisplayDecimals();
  return {StrFormatFloatFixed(p.X, decimals), StrFormatFloatFixed(p.Y, decimals)};
}

TVClass_VORE_Map::TCoordString TVClass_VORE_Map::GetCenter() const {
  if (!FGISView) return {};
  const TGIS_Extent e = FGISView->VisibleExtent();
  const qint32 decimals = MapSettings()->CoordDisplayDecimals();
  return {StrFormatFloatFixed(e.XMin + (e.XMax - e.XMin) / 2, decimals),
          StrFormatFloatFixed(e.YMin + (e.YMax - e.YMin) / 2, decimals)};
}

bool TVClass_VORE_Map::ProjectionUsed() const { return FGISView && FGISView->EPSG() != 0; }

// Asks the PROJ database for the system and takes the unit of its first axis, index 0. Any step
// that fails leaves unitName null, and the result is empty.
QString EPSGUnitSymbol(qint32 AEPSG) {
  if (AEPSG <= 0) return QString();
  PJ_CONTEXT* ctx = proj_context_create();
  QString symbol;
  PJ* crs = proj_create_from_database(ctx, "EPSG", QByteArray::number(AEPSG).constData(), PJ_CATEGORY_CRS, 0, nullptr);
  PJ* cs = crs ? proj_crs_get_coordinate_system(ctx, crs) : nullptr;
  const char* unitName = nullptr;
  if (cs && proj_cs_get_axis_count(ctx, cs) > 0)
    proj_cs_get_axis_info(ctx, cs, 0, nullptr, nullptr, nullptr, nullptr, &unitName, nullptr, nullptr);
  if (unitName) {
    // The name belongs to PROJ, so it is copied before the objects are destroyed below.
    const QString name = QString::fromUtf8(unitName);
    static const std::pair<const char*, const char*> symbols[] = {
        {"metre", "m"}, {"foot", "ft"}, {"US survey foot", "ftUS"}, {"degree", "°"}, {"kilometre", "km"}};
    // A unit outside the table keeps its full PROJ name as the symbol.
    symbol = name;
    for (const auto& [n, s] : symbols)
      if (name == QLatin1String(n)) symbol = QString::fromUtf8(s);
  }
  // Reached on every path once the context exists. PROJ accepts null objects here, and the context
  // goes last because the others were created in it.
  proj_destroy(cs);
  proj_destroy(crs);
  proj_context_destroy(ctx);
  return symbol;
}
