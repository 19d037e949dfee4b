/*
 * Decides which map objects get mini-layout pictures and passes them on. RebuildOverlays walks the
 * active query layers that have mini layouts, collects ids with shapes for each layer and gives
 * them to its mini layouts, which render and hold the pictures. RedrawOverlays only paints what is
 * held, so a changed view or id list shows only after a rebuild. Lookups by layout name search
 * inactive layers too, unlike rebuilding and drawing. Their answer for the layout's overlay
 * manager is built in the one shared member FFound.
 */
#include "gis/maps/overlay_control.h"

#include <QPainter>

#include "data/databases/database.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/map_search_condition.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "model/database/progress_action.h"

namespace {

// The query layers of the map that carry mini layouts (any, with AActiveOnly only the
// active layers), in list order.
template <class F>
void ForQueryLayers(const TVClass_VORE_Map* AMap, bool AActiveOnly, F&& AVisit) {
  TVClass_VORE_Layers* layers = AMap ? AMap->VORE_Layers() : nullptr;
  if (!layers) return;
  for (TVClass_VORE_LayerElementar* layer : layers->VardokQueryLayers()) {
    // Layers of another kind fail the cast and are passed over like layers without mini layouts.
    auto* vector = dynamic_cast<TVClass_VORE_LayerElementarVector*>(layer);
    TVClass_VORE_MiniLayouts* minis = vector ? vector->MiniLayouts() : nullptr;
    if (!minis || minis->Count() == 0 || (AActiveOnly && !layer->GetActive())) continue;
    // A visitor that returns false ends the walk, which lets the lookups stop at their first hit.
    if (!AVisit(*vector, *minis)) return;
  }
}

// The scale of the view as a fraction (1:5000 gives 0.0002); 0 while nothing is shown.
double ViewerScale(const TEGISViewer* AViewer) {
  // Without a viewer the denominator is -1, so a missing view and a text that yields no positive
  // number both end as 0 and are never divided by.
  const qint32 denominator = AViewer ? TVClass_VORE_Map::ScaleOfText(AViewer->ScaleAsText()) : -1;
  return denominator > 0 ? 1.0 / denominator : 0;
}

}  // namespace

// The map is kept as a plain pointer, so it must outlive the control. A null argument also gives
// no control.
std::unique_ptr<TVardokVOREOverlayControl> TVardokVOREOverlayControl::CreateFromMap(TV_Vardok* AParentMap) {
  auto* map = dynamic_cast<TVClass_VORE_Map*>(AParentMap);
  if (!map) return nullptr;
  auto control = std::make_unique<TVardokVOREOverlayControl>();
  control->FMap = map;
  return control;
}

// Switching off only records the flag; pictures already held by the mini layouts stay there.
void TVardokVOREOverlayControl::SetActive(bool AValue) {
  FActive = AValue;
  if (AValue) RebuildOverlays(nullptr);
}

void TVardokVOREOverlayControl::SubscribedEvent(qint32 AEvent) {
  if (AEvent == 1 && FMapMode == emm_Interactive) RebuildOverlays(nullptr);
}

qint32 TVardokVOREOverlayControl::DPI() const {
  const TEGISViewer* viewer = FMap ? FMap->GISView() : nullptr;
  return viewer ? viewer->PPI : 96;
}

TGIS_Extent TVardokVOREOverlayControl::DisplayedExtent() const {
  if (FMapMode == emm_Layout) return DisplayExtent;
  const TEGISViewer* viewer = FMap ? FMap->GISView() : nullptr;
  return viewer ? viewer->VisibleExtent() : TGIS_Extent{};
}

// With a null list the displayed extent selects the objects; with a list the ids do, and the
// extent plays no part.
void TVardokVOREOverlayControl::RebuildOverlays(const QStringList* AIDList) {
  if (FRebuilding || !FMap) return;
  // Holds the re-entry flag and the global action token for the length of the rebuild. The
  // destructor releases both, so an exception from a callback cannot leave the flag set and block
  // every later rebuild.
  struct TRebuild {
    bool& Flag;
    QString Token;
    explicit TRebuild(bool& AFlag) : Flag(AFlag) {
      Flag = true;
      SetGlobalActionToken(true, Token);
    }
    ~TRebuild() {
      SetGlobalActionToken(false, Token);
      Flag = false;
    }
  } rebuild(FRebuilding);
  const TGIS_Extent extent = DisplayedExtent();
  const TVClass_Database* db = FMap->Database();
  const QString dbName = db ? db->DatabaseName() : QString();
  // The layout's manager hears of pictures in its own form as well.
  const TOnOverlayImageEvent created = [this](const QString& AName, TEGISOverlayObject& AObject) {
    if (OnOverlayImageCreate) OnOverlayImageCreate(AName, AObject);
    if (OnImageCreated) OnImageCreated(AName, *FindActiveOverlayObject(AName, AObject.INVID));
  };
  const TOnOverlayImageEvent removed = [this](const QString& AName, TEGISOverlayObject& AObject) {
    if (OnOverlayImageRemove) OnOverlayImageRemove(AName, AObject);
    if (OnImageRemoved) {
      // A removed picture is reported by its id alone; centroid and image keep their default
      // values.
      TVardokVOREOverlayObject gone;
      gone.ObjectID = AObject.INVID;
      OnImageRemoved(AName, gone);
    }
  };
  bool processed = false;
  ForQueryLayers(FMap, true, [&](TVClass_VORE_LayerElementarVector& ALayer, TVClass_VORE_MiniLayouts& AMinis) {
    // Collected once per layer, because all its mini layouts show the same objects.
    const TEGISOverlayRequest objects = AIDList ? CollectByIDs(*AIDList, ALayer) : CollectInExtent(extent, ALayer);
    for (qint32 i = 0; i < AMinis.Count(); ++i) {
      TVClass_VORE_MiniLayout* mini = AMinis.Item(i);
      if (!mini) continue;
      // The resolution has to be set before ProcessOverlays: a changed one drops the held
      // pictures, so setting it afterwards would discard those just rendered.
      mini->SetDPI(DPI());
      mini->SetMapMode(FMapMode);
      mini->SetInPrintPreview(FMap->InPrintPreview);
      mini->ProcessOverlays(dbName, objects, created, removed);
      processed = true;
    }
    return true;
  });
  // Without any processed mini layout nothing on the map has changed, so the repaint is spared.
  if (processed)
    if (TEGISViewer* viewer = FMap->GISView()) viewer->InvalidateWholeMap();
}

TEGISOverlayRequest TVardokVOREOverlayControl::CollectInExtent(const TGIS_Extent& AExtent,
                                                               const TVClass_VORE_LayerElementarVector& ALayer) const {
  TEGISOverlayRequest list;
  const TGIS_LayerVector* kernel = ALayer.TatukVectorLayer();
  const QString idField = ALayer.ObjIDFldName();
  // Pictures are held by object id, so a layer without an id field can request none.
  if (!kernel || idField.isEmpty()) return list;
  const TEGISViewer* viewer = FMap ? FMap->GISView() : nullptr;
  TGIS_Extent extent = AExtent;
  // The shapes are searched in the layer's own coordinate system. The extent is converted only
  // when both systems are known (code above 0) and differ; otherwise it is used as it comes.
  if (viewer && viewer->EPSG() > 0 && kernel->EPSG() > 0 && viewer->EPSG() != kernel->EPSG())
    extent = TGIS_Transformations::Extent(viewer->EPSG(), kernel->EPSG(), extent);
  // The layer's scale range: its pictures follow what the layer shows.
  const double scale = ViewerScale(viewer);
  const double minScale = kernel->ParamsList.Real(QStringLiteral("MinScale"), 0);
  const double maxScale = kernel->ParamsList.Real(QStringLiteral("MaxScale"), 0);
  // Scales are fractions, so a larger value is a closer view, and a limit of 0 means no limit. At
  // 1:5000 the scale is 0.0002, and a MinScale of 0.001 (1:1000) hides the layer. The empty list
  // then makes the mini layouts give up their pictures, as the objects have left the requested
  // set.
  if ((minScale != 0 && minScale > scale) || (maxScale != 0 && maxScale < scale)) return list;
  for (qint32 shape : kernel->Loop(extent)) {
    const QString id = kernel->FieldValue(shape, idField);
    if (!id.isEmpty()) list.append({id, TEGISShapeRef{kernel, shape}});
  }
  return list;
}

// Neither the visible extent nor the layer's scale range counts here, so a listed object gets its
// picture even where the view would not show it.
TEGISOverlayRequest TVardokVOREOverlayControl::CollectByIDs(const QStringList& AIDList,
                                                            const TVClass_VORE_LayerElementarVector& ALayer) {
  TEGISOverlayRequest list;
  const TGIS_LayerVector* kernel = ALayer.TatukVectorLayer();
  const QString idField = ALayer.ObjIDFldName();
  // A negative index means the layer lacks the field; it must be ruled out before the index is
  // used on the field list below.
  if (!kernel || idField.isEmpty() || kernel->FindField(idField) < 0) return list;
  const QString field = GISFilterIdentifier(kernel->Fields().at(kernel->FindField(idField)).NewName);
  for (const QString& id : AIDList) {
    // Each id costs one search of the whole layer. If several shapes share the id, the first one
    // found is taken; an id without a match is left out, so the result can be shorter than the
    // list. An id listed twice gives two entries.
    const QList<qint32> found = kernel->Loop(GISWholeWorld(), field + QStringLiteral("=") + GISFilterLiteral(id));
    if (!found.isEmpty()) list.append({id, TEGISShapeRef{kernel, found.first()}});
  }
  return list;
}

// Later layers, and later mini layouts within a layer, are painted over earlier ones.
void TVardokVOREOverlayControl::RedrawOverlays(QPainter& APainter) const {
  ForQueryLayers(FMap, true, [&](TVClass_VORE_LayerElementarVector&, TVClass_VORE_MiniLayouts& AMinis) {
    for (qint32 i = 0; i < AMinis.Count(); ++i)
      if (const TVClass_VORE_MiniLayout* mini = AMinis.Item(i)) mini->DrawToPosition(APainter);
    return true;
  });
}

// Tells whether a mini layout in an active layer is switched on, not whether pictures have been
// rendered.
bool TVardokVOREOverlayControl::HasOverlays() const {
  bool any = false;
  ForQueryLayers(FMap, true, [&](TVClass_VORE_LayerElementarVector&, TVClass_VORE_MiniLayouts& AMinis) {
    for (qint32 i = 0; i < AMinis.Count() && !any; ++i)
      if (const TVClass_VORE_MiniLayout* mini = AMinis.Item(i)) any = mini->Active();
    return !any;
  });
  return any;
}

TVClass_VORE_MiniLayout* TVardokVOREOverlayControl::FindMiniLayout(const QString& ALayoutName) const {
  TVClass_VORE_MiniLayout* found = nullptr;
  ForQueryLayers(FMap, false, [&](TVClass_VORE_LayerElementarVector&, TVClass_VORE_MiniLayouts& AMinis) {
    // An item of another class becomes null through the cast, so the search goes on in the next
    // layer.
    found = dynamic_cast<TVClass_VORE_MiniLayout*>(AMinis.CollectionClassItemByName(ALayoutName, false));
    return !found;
  });
  return found;
}

TEGISOverlayObject* TVardokVOREOverlayControl::FindOverlayObject(const QString& ALayoutName,
                                                                 const QString& AObjectID) const {
  const TVClass_VORE_MiniLayout* mini = FindMiniLayout(ALayoutName);
  return mini ? mini->GetOverlayObjectByID(AObjectID) : nullptr;
}

const TVardokVOREOverlayObject* TVardokVOREOverlayControl::FindActiveOverlayObject(const QString& ALayoutName,
                                                                                   const QString& AObjectID) const {
  const TEGISOverlayObject* object = FindOverlayObject(ALayoutName, AObjectID);
  if (!object) return nullptr;
  // Cleared first, so that an object without a shape or picture does not inherit the centroid or
  // image of the previous lookup.
  FFound = TVardokVOREOverlayObject{};
  FFound.ObjectID = object->INVID;
  if (object->Shape.Layer && object->Shape.Shape >= 0) {
    const TGIS_Point centre = object->Shape.Layer->Centroid(object->Shape.Shape);
    FFound.CentroidX = centre.X;
    FFound.CentroidY = centre.Y;
  }
  // The picture prepared for drawing is preferred, with transparency and opacity already applied.
  // The plain rendering stands in for it, and with neither the image stays empty.
  if (object->Image)
    FFound.Image = *object->Image;
  else if (object->Png)
    FFound.Image = *object->Png;
  return &FFound;
}

void TVardokVOREOverlayControl::OverlayDimensionByName(const QString& ALayoutName, qint32& AXSize, qint32& AYSize) const {
  if (const TVClass_VORE_MiniLayout* mini = FindMiniLayout(ALayoutName)) {
    AXSize = mini->LayoutSizeX_CMM();
    AYSize = mini->LayoutSizeY_CMM();
  }
}

void TVardokVOREOverlayControl::OverlayDimensionByName(const QString& ALayoutName, QSize& ASize) const {
  // Starting from the caller's size hands it back unchanged when the name is unknown.
  qint32 x = ASize.width(), y = ASize.height();
  OverlayDimensionByName(ALayoutName, x, y);
  ASize = QSize(x, y);
}

quint8 TVardokVOREOverlayControl::OverlayPlacementByName(const QString& ALayoutName) const {
  const TVClass_VORE_MiniLayout* mini = FindMiniLayout(ALayoutName);
  return mini ? mini->PlacementCorner() : pc_TopLeft;
}
