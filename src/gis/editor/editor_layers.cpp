/*
 * Puts the editor's layers into a viewer and finds them again by name. The factory methods share
 * one path: they return early on a null viewer, check that somebody will own the new layers, build
 * each layer in a unique_ptr and pass it to AddLayer, which adds it to the viewer and gives
 * ownership to the viewer or the keeper. The free functions take a null viewer or layer as empty.
 */
#include "gis/editor/editor_layers.h"

#include <QIODevice>
#include <QtDebug>
#include <stdexcept>

#include "core/vardok_error.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_layer_webtiles.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/tms_config.h"

namespace {

// Has to run before a layer is built: AddLayer dereferences the keeper untested when the viewer
// does not own its layers.
void CheckKeeper(const TEGISViewer* AViewer, const TEditorLayerKeeper* AKeep) {
  if (!AViewer->OwnsLayers() && !AKeep)
    throw std::logic_error("editor layers of a viewer that does not own its layers need an owner");
}

// Adds the layer on top of the viewer; the viewer or the keeper takes it.
template <class T>
T* AddLayer(TEGISViewer* AViewer, std::unique_ptr<T> ALayer, TEditorLayerKeeper* AKeep) {
  // Taken first, because both branches below empty the unique_ptr and the caller still needs the
  // pointer.
  T* layer = ALayer.get();
  AViewer->Add(layer);
  if (AViewer->OwnsLayers())
    ALayer.release();
  else
    AKeep->push_back(std::move(ALayer));
  return layer;
}

}  // namespace

TGIS_LayerVector* EditorLayer(const TEGISViewer* AViewer, const QString& AName) {
  return AViewer ? dynamic_cast<TGIS_LayerVector*>(AViewer->Get(AName)) : nullptr;
}

qint32 LiveShapeCount(const TGIS_LayerVector* ALayer) {
  qint32 n = 0;
  // The null test sits in the loop condition, so a null layer counts 0. Deleted shapes still
  // occupy an index: five shapes with two deleted give 3.
  for (qint32 i = 0; ALayer && i < ALayer->ShapeCount(); ++i) n += !ALayer->IsDeleted(i);
  return n;
}

void RevertShapes(TGIS_LayerVector* ALayer) {
  for (qint32 i = 0; ALayer && i < ALayer->ShapeCount(); ++i)
    if (!ALayer->IsDeleted(i)) ALayer->DeleteShape(i);
}

qint32 TGeometrierEditor_LayerFactory::CreateBackgroundLayer(TEGISViewer* AViewer, TEditorLayerKeeper* AKeep) {
  if (!AViewer) return 0;
  CheckKeeper(AViewer, AKeep);
  std::unique_ptr<TGIS_LayerWebTiles> layer = CreateDefaultOSMTileLayer();
  try {
    // A failed Open skips neither the adding nor the EPSG answer, which TGeometryEditor needs for
    // the system of its own viewer.
    layer->Open();
  } catch (const std::exception& e) {
    qWarning("The editor's background map is left empty: %s", e.what());
  }
  return AddLayer(AViewer, std::move(layer), AKeep)->EPSG();
}

TGIS_LayerVector* TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(TEGISViewer* AViewer,
                                                                                      QIODevice& AJSONStream,
                                                                                      TEditorLayerKeeper* AKeep) {
  if (!AViewer) return nullptr;
  CheckKeeper(AViewer, AKeep);
  const QByteArray text = AJSONStream.readAll();
  // GeoJSON is one JSON object; the other text formats GDAL reads from memory are not.
  std::unique_ptr<TGIS_LayerVector> layer;
  // Trimming lets leading white space pass. Text that starts with anything but a brace leaves the
  // layer null and ends in the raise below.
  if (text.trimmed().startsWith('{')) layer = ReadGISVectorLayer(text, QStringLiteral("Continents"));
  if (!layer) throw EVardokError::CreateStr(QStringLiteral("The continent outlines are no GeoJSON layer."));
  // Set before the layer is added, so the viewer never holds it in an active state here.
  layer->Active = false;
  return AddLayer(AViewer, std::move(layer), AKeep);
}

void TGeometrierEditor_LayerFactory::CreateWorkLayers(TEGISViewer* AViewer, qint32 AUsedEPSG, TEditorLayerKeeper* AKeep) {
  if (!AViewer) return;
  CheckKeeper(AViewer, AKeep);
  using namespace editor_layers;
  const auto make = [&](const QString& AName, auto AStyle) {
    // A name already present is left as it is, so a repeated call neither doubles a layer nor
    // resets its style or system.
    if (AViewer->Get(AName)) return;
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->Name = AName;
    layer->Caption = AName;
    layer->SetEPSG(AUsedEPSG);
    // Work layers are the editor's tools, not map content a legend would explain.
    layer->ParamsList.SetValue(QStringLiteral("HideFromLegend"), QStringLiteral("TRUE"));
    AStyle(*layer);
    AddLayer(AViewer, std::move(layer), AKeep);
  };
  make(kAuxiliary, [](TGIS_LayerVector&) {});
  make(kKnotPoints, [](TGIS_LayerVector& L) {
    // A starting value; TGeometryEditor::SetShapeProperties later overwrites it with the display
    // set's size, negated in the same way.
    L.ParamsList.SetInteger(QStringLiteral("Marker.Size"), -6);
    L.ParamsList.SetColor(QStringLiteral("Marker.Color"), 0xFFFF0000);
  });
  make(kMiddlePoints, [](TGIS_LayerVector& L) {
    L.ParamsList.SetInteger(QStringLiteral("Marker.Size"), -6);
    L.ParamsList.SetColor(QStringLiteral("Marker.Color"), 0xFF000080);
  });
  // This layer is styled for lines and areas alike, in the same opaque blue; the Clear pattern
  // keeps the inside of a polygon from covering the map.
  make(kLine, [](TGIS_LayerVector& L) {
    L.AddField(kTagField, gisFieldNumber, 10, 0);
    L.ParamsList.SetValue(QStringLiteral("Area.Pattern"), QStringLiteral("Clear"));
    L.ParamsList.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF0000FF);
    L.ParamsList.SetColor(QStringLiteral("Line.Color"), 0xFF0000FF);
  });
  AViewer->InvalidateWholeMap();
}
