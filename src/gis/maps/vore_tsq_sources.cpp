/*
 * Provides the inputs of a topological operation: a source is either the shapes of a map layer or
 * a link to the result of another operation. A layer source finds its layer by name in the
 * operation's target map and lets a TEGISObjectSearch write uids into FThreadResults and a united
 * shape into FTempResLayer. ExecuteIfNeeded has to run before results are read; it starts the
 * search once and keeps the outcome. GetResultObject then turns a uid into a reference to the
 * layer it belongs to.
 */
#include "gis/maps/vore_tsq_sources.h"

#include "core/collections.h"
#include "core/messages.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "gis/maps/vore_topo_operations.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TSQSources, TV_Vardok, 1016, {0, "TSQSource", "TVClass_VORE_TSQSource"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TSQSource, TV_Vardok, 1015,
                       {1, "SourceType", "TV_PropertyByte"},
                       {2, "VORE_TSQLayerSource", "TVClass_VORE_TSQLayerSource"},
                       {3, "VORE_TSQLinkSource", "TVClass_VORE_TSQLinkSource"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TSQLinkSource, TV_Vardok, 1013, {1, "LinkName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TSQLayerSource, TV_Vardok, 1014,
                       {1, "LayerName", "TV_PropertyString"},
                       {2, "SourceType", "TV_PropertyByte"},
                       {3, "Condition", "TV_PropertyString"},
                       {4, "MergeMode", "TV_PropertyByte"})

namespace {

constexpr quint16 kMsgLayer = 3834;
constexpr quint16 kMsgResultReference = 7897;
constexpr quint16 kMsgSelection = 4891;
constexpr quint16 kMsgNoCondition = 8217;
constexpr quint16 kMsgAllObjects = 2316;
constexpr quint16 kMsgSearchRunning = 8227;

// Links the source types to their texts for the lookups in both directions. The first row is also
// the fallback for an unknown name, so its place matters.
constexpr TTSQSourceTypeDesc kSourceTypes[] = {{st_Layer, kMsgLayer}, {st_ResultLink, kMsgResultReference}};

}  // namespace

// ---- Sources ----------------------------------------------------------------------------------

void TVClass_VORE_TSQSources::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_TSQSource::StaticClass());
}

void TVClass_VORE_TSQSources::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_VORE_TSQSource::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.HintRes = 0;
  O.MinItemCount = 1;
}

// Raises outside the list, unlike Operation of the operations list, which gives nil. Callers can
// use the operation's sources 0 and 1 without a test of the index.
TVClass_VORE_TSQSource* TVClass_VORE_TSQSources::Source(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex, Count());
  return dynamic_cast<TVClass_VORE_TSQSource*>(Items()[AIndex].get());
}

// ---- One source -------------------------------------------------------------------------------

void TVClass_VORE_TSQSource::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetSourceType(st_Layer);
  // Both parts are created whatever the source type is, so the settings of one stay when the type
  // is switched to the other.
  InitVardokClass<TVClass_VORE_TSQLayerSource>(2);
  InitVardokClass<TVClass_VORE_TSQLinkSource>(3);
}

QString TVClass_VORE_TSQSource::GetUserClassName() const {
  // Sort ids start at 1 for input A; any other id is shown as B.
  const QString prefix = SortID == 1 ? QStringLiteral("A: ") : QStringLiteral("B: ");
  if (SourceType() == st_ResultLink) return prefix + GetMsgText(kMsgResultReference);
  return prefix + GetVORE_TSQLayerSource()->LayerName();
}

void TVClass_VORE_TSQSource::TreeViewUI_CreateChildNodes() {
  if (SourceType() == st_ResultLink)
    TreeViewUI_AddChildNode(GetVORE_TSQLinkSource(), nullptr);
  else
    TreeViewUI_AddChildNode(GetVORE_TSQLayerSource(), nullptr);
}

void TVClass_VORE_TSQSource::GetSourceTypeNames(QStringList& AList) {
  AList.clear();
  for (const auto& row : kSourceTypes) AList << GetMsgText(quint16(row.ResID));
}

TTSQSourceTypeDesc TVClass_VORE_TSQSource::GetSourceTypeByName(const QString& AName) {
  for (const auto& row : kSourceTypes)
    if (GetMsgText(quint16(row.ResID)).compare(AName, Qt::CaseInsensitive) == 0) return row;
  return kSourceTypes[0];
}

QString TVClass_VORE_TSQSource::GetSourceTypeNameByType(TTSQSourceType ASourceType) {
  for (const auto& row : kSourceTypes)
    if (row.SourceType == ASourceType) return GetMsgText(quint16(row.ResID));
  return GetMsgText(kMsgLayer);
}

// ---- Result link ------------------------------------------------------------------------------

void TVClass_VORE_TSQLinkSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

// Offers the names under which LinkedOperation looks for its target, so a chosen entry can be
// stored as LinkName unchanged. Outside an operations list AList is left as it was.
void TVClass_VORE_TSQLinkSource::GetPossibleLinkSources(TVardokStringList& AList) const {
  auto* operations =
      static_cast<TVClass_VORE_TopoOperations*>(GetParentClass(TVClass_VORE_TopoOperations::StaticClass()));
  if (!operations) return;
  AList.Clear();
  const TV_Vardok* own = GetParentClass(TVClass_VORE_TopoOperation::StaticClass());
  for (qint32 i = 0; i < operations->Count(); ++i) {
    TVClass_VORE_TopoOperation* operation = operations->Operation(i);
    // The own operation is left out because a link to itself would raise in the run. Longer
    // circles, such as 1 to 2 and back to 1, are still offered and found when the operation is
    // executed.
    if (operation && operation != own) AList.Add(operation->GetUserClassName(), operation);
  }
}

// ---- Layer source -----------------------------------------------------------------------------

void TVClass_VORE_TSQLayerSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A new layer source searches by condition and unites what it finds.
  if (InitProperty<TV_PropertyByte>(2)) SetSourceType(lst_Condition);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetMergeMode(mm_Union);
}

void TVClass_VORE_TSQLayerSource::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // With this flag off, the next ExecuteIfNeeded searches again.
  FExecuted = false;
  FIsSearching = false;
  FInWaitForFinishMode = false;
  FAllowMerge = true;
  FThreadResults = std::make_unique<TThreadResultObj>();
  FTempResLayer = std::make_unique<TGIS_LayerVector>();
}

void TVClass_VORE_TSQLayerSource::FreeRuntimeData() {
  // The search holds plain pointers to the result object and the temporary layer, so it has to go
  // before them.
  FSearchThread.reset();
  FThreadResults.reset();
  FTempResLayer.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_VORE_TSQLayerSource::GetUserClassName() const {
  switch (SourceType()) {
    case lst_activeSelection: return GetMsgText(kMsgSelection);
    case lst_allObjects: return GetMsgText(kMsgAllObjects);
    case lst_Condition: break;
  }
  const QString condition = Condition();
  if (condition.isEmpty()) return GetMsgText(kMsgNoCondition);
  // Shows the first line of a longer condition: "AREA > 5", a line break and "AND X = 1" become
  // "AREA > 5...". A carriage return before the line feed is cut off as well.
  const qsizetype feed = condition.indexOf(QLatin1Char('\n'));
  if (feed < 0) return condition;
  QString first = condition.left(feed);
  if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
  return first + QStringLiteral("...");
}

// Reports the source as invalid while a search is running. ValidInfo may be nil; then just the
// answer counts.
bool TVClass_VORE_TSQLayerSource::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* ValidInfo) {
  if (!FIsSearching) return true;
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(kMsgSearchRunning);
  return false;
}

TVClass_VORE_TopoOperation* TVClass_VORE_TSQLayerSource::Operation() const {
  return static_cast<TVClass_VORE_TopoOperation*>(GetParentClass(TVClass_VORE_TopoOperation::StaticClass()));
}

void TVClass_VORE_TSQLayerSource::GetMapLayerNames(TVardokStringList& AList) const {
  AList.Clear();
  TVClass_VORE_TopoOperation* operation = Operation();
  const TVClass_VORE_Map* map = operation ? operation->GetTargetMap() : nullptr;
  if (!map) return;
  for (auto* layer : map->VORE_Layers()->VectorLayers()) AList.Add(layer->GetDisplayName(), layer);
}

// Looks the layer up by name on each call, so a changed LayerName takes effect at once. Gives nil
// if the operation, its map or the layer is not found.
TGIS_LayerVector* TVClass_VORE_TSQLayerSource::SourceLayer() const {
  TVClass_VORE_TopoOperation* operation = Operation();
  const TVClass_VORE_Map* map = operation ? operation->GetTargetMap() : nullptr;
  TVClass_VORE_LayerElementarVector* layer = map ? map->GetVardokLayerVector(LayerName()) : nullptr;
  return layer ? layer->TatukVectorLayer() : nullptr;
}

void TVClass_VORE_TSQLayerSource::StartGetSourceObjects(bool AWaitForFinish) {
  TGIS_LayerVector* layer = SourceLayer();
  // Without a layer no search starts and FExecuted stays as it is, so a source that has not been
  // searched yet tries again at the next request.
  if (!layer) return;
  // A search still under way is stopped and forgotten: its end announces nothing.
  if (FSearchThread) FSearchThread->Terminate();
  // The old search must be gone before FTempResLayer is replaced below, because it holds a pointer
  // to that layer.
  FSearchThread.reset();
  FIsSearching = true;
  FInWaitForFinishMode = AWaitForFinish;
  FTempResLayer = std::make_unique<TGIS_LayerVector>();
  // A united shape has the coordinates of the source layer, so its layer needs the same EPSG.
  FTempResLayer->SetEPSG(layer->EPSG());
  // Shapes are united if the runtime flag and the stored merge mode both agree.
  FSearchThread = std::make_unique<TEGISObjectSearch>(layer, SourceType(), FAllowMerge && MergeMode() == mm_Union,
                                                      FTempResLayer.get(), FThreadResults.get(), Condition());
  TEGISObjectSearch* search = FSearchThread.get();
  // The service runs the search on the calling thread: its end comes before the call returns.
  try {
    search->Execute();
  } catch (...) {
    // Without this reset ClassIsValid would go on reporting a running search. FExecuted is not
    // set, so a corrected condition can be searched afterwards.
    FIsSearching = false;
    FSearchThread.reset();
    throw;
  }
  OnSearchFinished(search);
  // The result is announced once in either mode: here when the caller waits, otherwise in
  // OnSearchFinished, which has then released the search already.
  if (FInWaitForFinishMode) {
    AnnounceResult();
    FSearchThread.reset();
  }
}

void TVClass_VORE_TSQLayerSource::OnSearchFinished(TEGISObjectSearch* ASearch) {
  FIsSearching = false;
  // Leaves the announcement to the waiting caller and ignores the end of a search that is no
  // longer the current one.
  if (FInWaitForFinishMode || ASearch != FSearchThread.get()) return;
  AnnounceResult();
  FSearchThread.reset();
}

void TVClass_VORE_TSQLayerSource::AnnounceResult() {
  // Set before the event, so a handler that calls ExecuteIfNeeded reads the finished result
  // instead of starting another search.
  FExecuted = true;
  if (OnSearchResultAvailable) OnSearchResultAvailable(this);
}

bool TVClass_VORE_TSQLayerSource::ExecuteIfNeeded() {
  if (FExecuted) return false;
  // A handler set earlier is removed for good, so this search ends without an event. Whoever wants
  // one must set it again. None of this happens when a result is already there.
  OnSearchResultAvailable = nullptr;
  StartGetSourceObjects(true);
  return true;
}

// A uid is valid in one layer only: that of a united shape in FTempResLayer, the others in the
// source layer. Three shapes united into one leave a single uid, so index 0 works and index 1
// raises.
TGISShapeRef TVClass_VORE_TSQLayerSource::GetResultObject(qint32 AIndex) const {
  const QList<qint64>& ids = FThreadResults->ResultUIDs;
  if (AIndex < 0 || AIndex >= ids.size()) RaiseListIndexError(AIndex, qint32(ids.size()));
  const TGIS_LayerVector* layer =
      MergeMode() == mm_Union && HasMergedResult() ? FTempResLayer.get() : SourceLayer();
  // The map layer can disappear after the search. The empty reference has no geometry, and the
  // computations skip such a shape.
  if (!layer) return {};
  return {layer, layer->IndexOfUid(ids[AIndex])};
}
