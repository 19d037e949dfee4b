/*
 * Shows the objects of the map's database as a vector layer, filled by a callback that all layers
 * of the process share. DoBuildLayer makes the kernel layer, adds it to the viewer and lets the
 * callback fill it. Failures become lines in FErrorStack, and the build then ends in
 * LayerBuildFinished as it does after a success.
 */
#include "gis/maps/vore_layer_datapool.h"

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "gis/generators/layer_styles.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerVardokDatapool, TVClass_VORE_LayerElementarVector, 1722,
                       {2, "LayerEPSGCode", "TV_PropertyWord32"})

namespace {

// The function-local static is built on first use, so a source can be installed even while other
// static objects are still being initialised.
TDatapoolObjectSource& ObjectSource() {
  static TDatapoolObjectSource source;
  return source;
}

}  // namespace

void SetDatapoolObjectSource(TDatapoolObjectSource ASource) { ObjectSource() = std::move(ASource); }

void TVClass_VORE_LayerVardokDatapool::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(2);
}

void TVClass_VORE_LayerVardokDatapool::AfterInitProperties() {
  inherited::AfterInitProperties();
  GetLayerBasic()->SetLayerType(lt_VardokDatapool);
}

void TVClass_VORE_LayerVardokDatapool::DoBuildLayer(TEGIS_LoadMode /*ALoadMode*/) {
  FErrorStack.clear();
  SetTatukLayer(nullptr);
  TVClass_VORE_Map* map = ParentMap();
  TVClass_Database* db = GetMapDatabase();
  try {
    if (!map || !db) throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/220108"));
    const qint32 epsg = qint32(map->MapSettings()->EPSGCode());
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->Name = GetLayerBasic()->GUID();
    layer->Caption = db->DatabaseName();
    layer->SetEPSG(epsg);
    // The viewer gets a plain pointer and SetTatukLayer the ownership; the move must come second,
    // as it leaves the local pointer null.
    if (TEGISViewer* viewer = GetGISView()) viewer->Add(layer.get());
    SetTatukLayer(std::move(layer));
    if (!ObjectSource())
      throw EVardokError::CreateStr(QStringLiteral("The objects of the database cannot be read for maps here."));
    ObjectSource()(*db, epsg, *AsVectorLayer());
    // Looked up only after the fill: the layer is new, and nothing before the source gives it
    // fields.
    ObjectIDInfo.FldName = GetObjIDFieldname();
    ObjectIDInfo.FldIndex = AsVectorLayer()->FindField(ObjectIDInfo.FldName);
  } catch (const std::exception& e) {
    // The kernel layer leaves the viewer with the failure (freeing takes it out).
    SetTatukLayer(nullptr);
    FErrorStack << GetMsgLoadError() << QString::fromUtf8(e.what());
  }
  LayerBuildFinished(nullptr);
}

void TVClass_VORE_LayerVardokDatapool::AssignLayerParams() {
  if (LoadedFromStream()) {
    inherited::AssignLayerParams();
    return;
  }
  TGIS_LayerVector* layer = AsVectorLayer();
  if (!layer) return;
  inherited::AssignLayerParams();
  // Set after the inherited call, which loads the stored settings text and could otherwise
  // overwrite these defaults.
  SetDefaultPointLayerStyle(*layer);
  layer->ParamsList.SetValue(QStringLiteral("Label.Field"), QStringLiteral("SHORTNAME"));
  layer->ParamsList.SetInteger(QStringLiteral("Label.OutlineWidth"), 2);
}

void TVClass_VORE_LayerVardokDatapool::GetLayerParamsFromGIS() {
  inherited::GetLayerParamsFromGIS();
  // The property is unsigned: without the lower bound a code of -1 would be stored as 4294967295.
  if (TatukLayer()) SetLayerEPSGCode(quint32(qMax(0, TatukLayer()->EPSG())));
}

void TVClass_VORE_LayerVardokDatapool::ShapeSelectionChanged(qint32 AShape) {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer || AShape < 0 || AShape >= layer->ShapeCount()) return;
  const QString id = layer->FieldValue(AShape, GetObjIDFieldname());
  if (layer->IsSelected(AShape)) {
    // An id is listed once however many of its shapes are selected, and a shape without an id adds
    // nothing.
    if (!id.isEmpty() && !FSelectedObjectIDs.contains(id)) FSelectedObjectIDs.append(id);
  } else {
    FSelectedObjectIDs.removeAll(id);
  }
}
