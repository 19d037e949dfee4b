#include "gis/editor/editor_layers.h"

#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"

#include <stdexcept>

TGIS_LayerVector* EditorLayer(const TEGISViewer* AViewer, const QString& AName) {
  return AViewer ? dynamic_cast<TGIS_LayerVector*>(AViewer->Get(AName)) : nullptr;
}

qint32 LiveShapeCount(const TGIS_LayerVector* ALayer) {
  qint32 n = 0;
  for (qint32 i = 0; ALayer && i < ALayer->ShapeCount(); ++i) n += !ALayer->IsDeleted(i);
  return n;
}

void RevertShapes(TGIS_LayerVector* ALayer) {
  for (qint32 i = 0; ALayer && i < ALayer->ShapeCount(); ++i)
    if (!ALayer->IsDeleted(i)) ALayer->DeleteShape(i);
}

void TGeometrierEditor_LayerFactory::CreateWorkLayers(TEGISViewer* AViewer, qint32 AUsedEPSG,
                                                     std::vector<std::unique_ptr<TGISLayer>>* AKeep) {
  if (!AViewer) return;
  if (!AViewer->OwnsLayers() && !AKeep) throw std::logic_error("work layers of a viewer that does not own its layers need an owner");
  using namespace editor_layers;
  const auto make = [&](const QString& AName, auto AStyle) {
    if (AViewer->Get(AName)) return;
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->Name = AName;
    layer->Caption = AName;
    layer->SetEPSG(AUsedEPSG);
    AStyle(*layer);
    AViewer->Add(layer.get());
    if (AViewer->OwnsLayers())
      layer.release();
    else
      AKeep->push_back(std::move(layer));
  };
  make(kAuxiliary, [](TGIS_LayerVector&) {});
  make(kKnotPoints, [](TGIS_LayerVector& L) {
    L.ParamsList.SetInteger(QStringLiteral("Marker.Size"), -6);
    L.ParamsList.SetColor(QStringLiteral("Marker.Color"), 0xFFFF0000);
  });
  make(kMiddlePoints, [](TGIS_LayerVector& L) {
    L.ParamsList.SetInteger(QStringLiteral("Marker.Size"), -6);
    L.ParamsList.SetColor(QStringLiteral("Marker.Color"), 0xFF000080);
  });
  make(kLine, [](TGIS_LayerVector& L) {
    L.AddField(kTagField, gisFieldNumber, 10, 0);
    L.ParamsList.SetValue(QStringLiteral("Area.Pattern"), QStringLiteral("Clear"));
    L.ParamsList.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF0000FF);
    L.ParamsList.SetColor(QStringLiteral("Line.Color"), 0xFF0000FF);
  });
  AViewer->InvalidateWholeMap();
}
