/*
 * Both ways of adding append an empty query layer to the map's collection, give it its source (a
 * copied query or a borrowed table) and only then let the map build it completely. The build comes
 * last because it works from what was set before it.
 */
#include "gis/querylayers/query_layer_add.h"

#include "core/vardok_error.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/query_layer.h"

namespace {

TVClass_VORE_LayerQuery* BuiltOrNil(TVClass_VORE_Map& AMap, TVClass_VORE_LayerQuery* ALayer) {
  AMap.BuildAddedLayer(ALayer, UseCompleteLoading, true);
  // A failed build removes the layer, so the pointer is handed out only once the map confirms that
  // it still holds it.
  return AMap.ContainsLayer(ALayer) ? ALayer : nullptr;
}

}  // namespace

TVClass_VORE_LayerQuery* PrepareVardokQueryLayerFromVOMNode(TVClass_VORE_Map& AMap, const TVClass_VQQuery* AQuery,
                                                            const QString& ANodeClassName) {
  if (!AQuery) return nullptr;
  const TVClass_VQQueries* queries = AQuery->GetQueries();
  // Refusing before the layer is created leaves the map unchanged. Two single queries without
  // sequence raise 4858; with sequence they pass.
  if (queries && !queries->ExecuteSequence() && AQuery->SingleQueries() && AQuery->SingleQueries()->Count() > 1)
    throw EVardokError::CreateResFmt(4858, {AQuery->QueryName()});
  auto* layer = AMap.VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
  layer->VQQuery()->AssignClass(AQuery);
  layer->VQQuery()->TemplateObjID = AQuery->TemplateObjID;
  layer->SetTemplateObjID(AQuery->TemplateObjID);
  layer->SetDisplayName(ANodeClassName);
  return BuiltOrNil(AMap, layer);
}

TVClass_VORE_LayerQuery* PrepareVardokQueryLayerFromTable(TVClass_VORE_Map& AMap, TVClass_Table* ATable) {
  auto* layer = AMap.VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerQuery>();
  // The new layer is already counted here, so the third layer of a map is named TableLayer_3.
  layer->SetDisplayName(QStringLiteral("TableLayer_") + QString::number(AMap.VORE_Layers()->Count()));
  layer->ForeignTable = ATable;
  layer->UseEPSGRecordValues = true;
  layer->SetLayerEPSGCode(3785);
  return BuiltOrNil(AMap, layer);
}
