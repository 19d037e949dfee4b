/*
 * Runs the search of a map over the vector layers of ParentMap, which must be set, or DoSearch
 * returns at once. DoSearch checks the definition and the condition, then hands over to one method
 * per mode. The two selecting modes get their shapes from Matches, which writes the condition for
 * a layer and lets the kernel layer evaluate it; the hiding mode gives the written condition to
 * the layers as their scope instead. Stepping through matches keeps FResults and FCursor between
 * calls of DoSearch, until Restart makes the next call collect them again.
 */
#include "gis/maps/map_search_query.h"

#include "core/messages.h"
#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_search_condition.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"

// The numbers are the ones the accessors use, so both must change together: GetPVString(3) reads
// SearchCondition, FindChildObject(4) finds RequiredLayers.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapSearchQuery, TV_Vardok, 954,
                       {1, "SearchExtentType", "TV_PropertyByte"},
                       {2, "SearchMode", "TV_PropertyByte"},
                       {3, "SearchCondition", "TV_PropertyString"},
                       {4, "RequiredLayers", "TVClass_VORE_MapSearchRequiredLayers"},
                       {5, "MoveToResults", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapSearchRequiredLayer, TV_Vardok, 955,
                       {1, "Name", "TV_PropertyString"},
                       {2, "LayerType", "TV_PropertyByte"},
                       {3, "FieldList", "TVClass_StringList"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapSearchRequiredLayers, TV_Vardok, 956,
                       {0, "RequiredLayer", "TVClass_VORE_MapSearchRequiredLayer"})

namespace {

// A -1 in any of the four values marks an extent as not set, as FResultExtent is at the start of a
// search.
bool ValidExtent(const TGIS_Extent& E) { return E.XMin != -1 && E.YMin != -1 && E.XMax != -1 && E.YMax != -1; }

// True only when viewer and layer both have a known coordinate system and the two differ. A layer
// with EPSG 0 is therefore searched and shown with its coordinates unchanged.
bool Transforms(const TEGISViewer* AViewer, const TGISLayer& ALayer) {
  return AViewer && AViewer->EPSG() > 0 && ALayer.EPSG() > 0 && AViewer->EPSG() != ALayer.EPSG();
}

}  // namespace

// ---- Required layers --------------------------------------------------------------------------

void TVClass_VORE_MapSearchRequiredLayer::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  InitVardokClass<TVClass_StringList>(3);
}

TVClass_StringList* TVClass_VORE_MapSearchRequiredLayer::FieldList() const {
  return dynamic_cast<TVClass_StringList*>(FindChildObject(3));
}

void TVClass_VORE_MapSearchRequiredLayers::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_MapSearchRequiredLayer::StaticClass());
}

void TVClass_VORE_MapSearchRequiredLayers::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_VORE_MapSearchRequiredLayer::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.HintRes = 0;
  O.MinItemCount = 0;
}

TVClass_VORE_MapSearchRequiredLayer* TVClass_VORE_MapSearchRequiredLayers::Item(qint32 AIndex) const {
  // An index out of range gives nil instead of failing, and so does an item of another class.
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TVClass_VORE_MapSearchRequiredLayer*>(Items()[AIndex].get())
                                         : nullptr;
}

// ---- Search -----------------------------------------------------------------------------------

void TVClass_VORE_MapSearchQuery::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_VORE_MapSearchRequiredLayers>(4);
  InitProperty<TV_PropertyByte>(5);
}

void TVClass_VORE_MapSearchQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The reference to the map is cleared here, so the owner has to set ParentMap after the runtime
  // data is created.
  ParentMap = nullptr;
  FResultText.clear();
  FResultCount = 0;
  FResultExtent = {-1, -1, -1, -1};
  FFirstSearch = true;
  FResults.clear();
  FCursor = 0;
  FPercentageDone = -1;
}

void TVClass_VORE_MapSearchQuery::FreeRuntimeData() {
  // The matches hold plain pointers to kernel layers that this object does not own; dropping the
  // list deletes no layer.
  FResults.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_VORE_MapSearchQuery::GetUserClassName() const { return GetMsgText(5002); }

void TVClass_VORE_MapSearchQuery::SetSearchExtentType(TMapSearchExtent V) {
  SetPVByte(1, V);
  // Restart only sets a flag: the old matches stay in FResults until the next successive search
  // replaces them. SetMoveToResults needs no restart, since it does not affect which shapes match.
  Restart();
}

void TVClass_VORE_MapSearchQuery::SetSearchMode(TMapSearchMode V) {
  SetPVByte(2, V);
  Restart();
}

void TVClass_VORE_MapSearchQuery::SetSearchCondition(const QString& V) {
  SetPVString(3, V);
  Restart();
}

TVClass_VORE_MapSearchRequiredLayers* TVClass_VORE_MapSearchQuery::RequiredLayers() const {
  return dynamic_cast<TVClass_VORE_MapSearchRequiredLayers*>(FindChildObject(4));
}

void TVClass_VORE_MapSearchQuery::AddRequiredLayer(const QString& ALayerName, const QStringList& AFieldList) {
  // Names are not compared with the entries already there, so adding a layer twice gives two
  // entries, and each is checked.
  auto* layer = RequiredLayers()->AddClassToCollection<TVClass_VORE_MapSearchRequiredLayer>();
  layer->SetName(ALayerName);
  for (const QString& field : AFieldList) layer->FieldList()->AddString(field);
}

void TVClass_VORE_MapSearchQuery::ClearSearchLayerList() {
  if (!ParentMap || !ParentMap->VORE_Layers()) return;
  for (TVClass_VORE_LayerElementarVector* layer : ParentMap->VORE_Layers()->VectorLayers()) layer->SetUseForSearch(false);
}

void TVClass_VORE_MapSearchQuery::AddSearchLayerByName(const QString& ALayerName) {
  if (!ParentMap) return;
  TVClass_VORE_LayerElementar* layer = ParentMap->GetVardokLayer(ALayerName);
  // Only an unknown name raises. A layer that exists but is not a vector layer is passed over
  // silently.
  if (!layer) throw EVardokError::CreateResFmt(8131, {ALayerName});
  if (auto* vector = dynamic_cast<TVClass_VORE_LayerElementarVector*>(layer); vector && vector->IsVectorLayer())
    vector->SetUseForSearch(true);
}

TVClass_VORE_LayerElementarVector* TVClass_VORE_MapSearchQuery::GetLayerByFieldName(const QString& AFieldName) const {
  if (!ParentMap || !ParentMap->VORE_Layers()) return nullptr;
  // With the field in several layers, the order of VectorLayers decides.
  for (TVClass_VORE_LayerElementarVector* layer : ParentMap->VORE_Layers()->VectorLayers())
    if (layer->HasField(AFieldName)) return layer;
  return nullptr;
}

bool TVClass_VORE_MapSearchQuery::HasActiveFilters() const { return ParentMap && ParentMap->HasActiveFilters(); }

TEGISViewer* TVClass_VORE_MapSearchQuery::GIS() const { return ParentMap ? ParentMap->GISView() : nullptr; }

// Relies on DoSearch having checked ParentMap. Stops at the first missing layer or field.
void TVClass_VORE_MapSearchQuery::CheckRequiredLayers() {
  try {
    TVClass_VORE_MapSearchRequiredLayers* required = RequiredLayers();
    for (qint32 i = 0; required && i < required->Count(); ++i) {
      const TVClass_VORE_MapSearchRequiredLayer* item = required->Item(i);
      if (!item) continue;
      TVClass_VORE_LayerElementar* layer = ParentMap->GetVardokLayer(item->Name());
      if (!layer) throw EVardokError::CreateResFmt(8131, {item->Name()});
      const auto* vector = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(layer);
      const TGIS_LayerVector* kernel = vector ? vector->TatukVectorLayer() : nullptr;
      // Without a kernel vector layer there are no fields to compare, so for such an entry only
      // the existence of the layer is checked.
      if (!kernel) continue;
      const TVClass_StringList* fields = item->FieldList();
      for (qint32 f = 0; fields && f < fields->StringCount(); ++f) {
        const QString name = fields->GetString(f);
        bool found = false;
        // The name must match exactly, including case, and a field marked as deleted counts as
        // missing.
        for (const TGIS_FieldInfo& info : kernel->Fields())
          if (!info.Deleted && info.NewName == name) found = true;
        // The text names the layer first, then the field.
        if (!found) throw EVardokError::CreateResFmt(8133, {item->Name(), name});
      }
    }
  } catch (const EVardokError& e) {
    // Wraps the specific failure (8131 or 8133) in a message that names the condition. Other kinds
    // of exception pass through unchanged.
    throw EVardokError::CreateEResFmt(e, 8132, {SearchCondition()});
  }
}

// The result is in the viewer's coordinates; Matches converts it for each layer. Without a viewer
// the search is not limited to an area.
TGIS_Extent TVClass_VORE_MapSearchQuery::SearchExtent() const {
  TEGISViewer* viewer = GIS();
  if (!viewer) return GISWholeWorld();
  if (SearchExtentType() == mse_VisibleExtent) return viewer->VisibleExtent();
  // The layers may have changed since the viewer last added up their extents.
  viewer->RecalcExtent();
  return viewer->Extent();
}

QList<qint32> TVClass_VORE_MapSearchQuery::Matches(TVClass_VORE_LayerElementarVector& ALayer,
                                                    const TGIS_Extent& AExtent) const {
  TGIS_LayerVector* kernel = ALayer.TatukVectorLayer();
  if (!kernel) return {};
  const TMapSearchCondition condition(SearchCondition());
  // Raises 8133 when this layer lacks a field of the condition, before its shapes are searched.
  const QString query = condition.ForLayer(*kernel, ALayer.GetDisplayName());
  TEGISViewer* viewer = GIS();
  // The kernel compares the extent with the layer's own coordinates, so it is converted from the
  // viewer's system to the layer's, the opposite direction to the one SelectMatches uses for
  // results.
  const TGIS_Extent extent =
      Transforms(viewer, *kernel) ? TGIS_Transformations::Extent(viewer->EPSG(), kernel->EPSG(), AExtent) : AExtent;
  return kernel->Loop(extent, query);
}

void TVClass_VORE_MapSearchQuery::DoSearch(bool ADoQueryChecks) {
  if (!ParentMap) return;
  FResultExtent = {-1, -1, -1, -1};
  FResultText.clear();
  // Comes before the switch, so a missing required layer or field stops the search with the
  // selection untouched.
  if (ADoQueryChecks) CheckRequiredLayers();
  // A condition outside what a search reads fails here, before anything changes.
  (void)TMapSearchCondition(SearchCondition());
  switch (SearchMode()) {
    case msm_SelectSuccessively:
      SelectSuccessively();
      break;
    case msm_HideNotMatching:
      HideNotMatching();
      break;
    // Also takes any stored mode value that is neither of the two above.
    default:
      SelectAllMatches();
  }
  // Sent once after the whole search, not per shape, and not at all when the search raised.
  ParentMap->FireMapSelectionChanged();
}

void TVClass_VORE_MapSearchQuery::SelectAllMatches() {
  TVClass_VORE_Layers* layers = ParentMap->VORE_Layers();
  if (!layers) return;
  // Clears every vector layer, also those that take no part in the search, so that afterwards only
  // matches are selected.
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectAll();
  // Determined once, so all layers are searched in the same area.
  const TGIS_Extent extent = SearchExtent();
  qint32 total = 0;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->UseForSearch()) total += SelectMatches(*layer, extent);
  // FResultExtent is set only when MoveToResults is on and something matched; otherwise it still
  // holds -1 and the view stays where it is.
  if (TEGISViewer* viewer = GIS(); viewer && ValidExtent(FResultExtent)) viewer->SetVisibleExtent(FResultExtent);
  FResultText = GetMsgLabel(5009) + u' ' + QString::number(total);
  FResultCount = total;
}

qint32 TVClass_VORE_MapSearchQuery::SelectMatches(TVClass_VORE_LayerElementarVector& ALayer, const TGIS_Extent& AExtent) {
  TGIS_LayerVector* kernel = ALayer.TatukVectorLayer();
  if (!kernel || !ALayer.IsVectorLayer()) return 0;
  TEGISViewer* viewer = GIS();
  TEGISViewerLock lock(viewer);
  // The identifier of the layer's last shape stands for 100 percent in the progress below; an
  // empty layer gives 0.
  const qint64 highest = kernel->ShapeCount() > 0 ? TGIS_LayerVector::Uid(kernel->ShapeCount() - 1) : 0;
  const QList<qint32> shapes = Matches(ALayer, AExtent);
  bool first = true;
  for (qint32 shape : shapes) {
    if (MoveToResults()) {
      TGIS_Extent e = kernel->ShapeExtent(shape);
      // Brings the shape's extent into the viewer's system, because SelectAllMatches passes the
      // combined extent to the viewer.
      if (Transforms(viewer, *kernel)) e = TGIS_Transformations::Extent(kernel->EPSG(), viewer->EPSG(), e);
      if (first) {
        FResultExtent = e;
      } else {
        FResultExtent.XMin = std::min(FResultExtent.XMin, e.XMin);
        FResultExtent.YMin = std::min(FResultExtent.YMin, e.YMin);
        FResultExtent.XMax = std::max(FResultExtent.XMax, e.XMax);
        FResultExtent.YMax = std::max(FResultExtent.YMax, e.YMax);
      }
      first = false;
    }
    // Measures how far into the layer the match lies, not the share of matches handled: with a
    // highest identifier of 200, shape 50 reports 25. The test for 0 prevents a division by zero.
    const qint32 percentage = highest > 0 ? qint32(TGIS_LayerVector::Uid(shape) * 100 / highest) : 100;
    // Listeners are called only when the whole percentage changes, not for each shape. Without a
    // listener the stored percentage is not updated either.
    if (percentage != FPercentageDone && OnStatusChanged) {
      FPercentageDone = percentage;
      OnStatusChanged(this);
    }
    ALayer.SelectShape(shape, true);
  }
  return qint32(shapes.size());
}

// The first call collects all matches and shows the first; each further call shows the next. With
// three matches the text ends in 1 / 3, 2 / 3, 3 / 3 and then 1 / 3 again.
void TVClass_VORE_MapSearchQuery::SelectSuccessively() {
  if (FFirstSearch) {
    FFirstSearch = false;
    FResults.clear();
    FCursor = 0;
    if (TVClass_VORE_Layers* layers = ParentMap->VORE_Layers()) {
      const TGIS_Extent extent = SearchExtent();
      try {
        // Matches are appended layer by layer, so stepping finishes one layer before it enters the
        // next.
        for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
          if (layer->UseForSearch())
            for (qint32 shape : Matches(*layer, extent)) FResults.append({layer->TatukVectorLayer(), shape});
      } catch (...) {
        // A failed collection is collected again on the next search.
        FFirstSearch = true;
        // Drops the matches of the layers that had already succeeded, so no partial list is left
        // to step through.
        FResults.clear();
        throw;
      }
    }
  }
  if (!FResults.isEmpty()) {
    // Past the last match the search starts again at the first.
    if (FCursor >= FResults.size()) FCursor = 0;
    // Must run before FCursor is advanced, since it shows the match at FCursor; the text adds 1
    // because the cursor counts from 0.
    ShowMatch();
    FResultText = GetMsgLabel(5009) + u' ' + QString::number(FCursor + 1) + QStringLiteral(" / ") +
                  QString::number(FResults.size());
    ++FCursor;
  }
  // The number of all matches, not the current position. Without a match it is 0 and the text
  // stays empty, as DoSearch left it.
  FResultCount = qint32(FResults.size());
}

void TVClass_VORE_MapSearchQuery::ShowMatch() {
  if (FCursor < 0 || FCursor >= FResults.size()) return;
  const TMatch& match = FResults[FCursor];
  // Finds the map's layer that belongs to the stored kernel pointer. Without one the method
  // returns before it uses match.Layer itself, and the caller still moves on to the next match.
  auto* layer =
      dynamic_cast<TVClass_VORE_LayerElementarVector*>(ParentMap->GetVardokLayerByTatukLayer(match.Layer));
  if (!layer) return;
  layer->SelectShape(match.Shape, true);
  // The shape is selected in either case; only centring and flashing depend on MoveToResults.
  if (TEGISViewer* viewer = GIS(); viewer && MoveToResults()) {
    TGIS_Point centre = match.Layer->Centroid(match.Shape);
    // Converts the point in place, so that SetCenter gets coordinates in the viewer's system.
    if (Transforms(viewer, *match.Layer)) TGIS_Transformations::Point(match.Layer->EPSG(), viewer->EPSG(), centre.X, centre.Y);
    viewer->SetCenter(centre);
    match.Layer->Flash(match.Shape);
  }
}

// Applies to all vector layers that have a kernel layer, whatever their UseForSearch says, and
// does not use the search extent.
void TVClass_VORE_MapSearchQuery::HideNotMatching() {
  TVClass_VORE_Layers* layers = ParentMap->VORE_Layers();
  if (!layers) return;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers()) layer->DeselectAll();
  const TMapSearchCondition condition(SearchCondition());
  // Every layer's filter is written first, so a layer that cannot take it changes none.
  QList<QPair<TVClass_VORE_LayerElementarVector*, QString>> scopes;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (TGIS_LayerVector* kernel = layer->TatukVectorLayer())
      scopes.append({layer, condition.ForLayer(*kernel, layer->GetDisplayName())});
  // Runs only once ForLayer has succeeded for all layers; a missing field has raised 8133 by then.
  for (const auto& [layer, scope] : scopes) layer->SetScopeCondition(scope);
  // No shapes are counted in this mode; -1 tells that apart from a search with 0 matches.
  FResultCount = -1;
}
