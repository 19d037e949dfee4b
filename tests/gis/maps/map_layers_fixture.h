#pragma once
// The base of suites that work on a map of vector layers held in memory: a layer kind
// whose kernel layer is made from rows (WKT and field values) when the map renders,
// and a map bound to a viewer of 100 x 100 pixels over 100 x 100 map units (one pixel
// a unit, screen y counted down from map y 100). A test program includes it once.

#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>
#include <optional>

#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/layer_config.h"
#include "gis/maps/mini_layout.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "support/message_suite.h"

namespace map_layers_test {

// The layer kind and the id field are the test's; a query kind may say where its ids go,
// whether it has favoured layouts and which ids it flashes, and carry mini layouts.
class TRowsLayer : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TRowsLayer, TVClass_VORE_LayerElementarVector)

 public:
  QStringList Fields;
  QList<QPair<QString, QStringList>> Rows;
  QString IDField;
  std::optional<TSelectedIDTarget> Target;
  bool Favoured = false;
  QStringList Flashable;
  mutable QStringList Flashed;
  std::unique_ptr<TVClass_VORE_LayerConfig> Config;

  void DoBuildLayer(TEGIS_LoadMode /*AMode*/) override {
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->SetEPSG(3857);
    for (const QString& field : Fields) layer->AddField(field, 40);
    for (const auto& [wkt, values] : Rows) {
      const qint32 shape = layer->AddShapeFromWKT(wkt);
      for (qint32 i = 0; i < values.size() && i < Fields.size(); ++i) layer->SetFieldValue(shape, Fields[i], values[i]);
    }
    SetTatukLayer(std::move(layer));
    if (FGISView) FGISView->Add(TatukLayer());
    LayerBuildFinished(nullptr);
  }
  QString GetObjIDFieldname() const override { return IDField; }
  TSelectedIDTarget SelectedIDTarget() const override { return Target ? *Target : inherited::SelectedIDTarget(); }
  bool HasFavouredQueryLayouts() const override { return Favoured; }
  bool FlashObject(const QString& AObjectID) const override {
    Flashed << AObjectID;
    return Flashable.contains(AObjectID);
  }
  TVClass_VORE_MiniLayouts* MiniLayouts() const override { return Config ? Config->MiniLayouts() : nullptr; }
};

// Each test program includes this header once.
VARDOK_IMPLEMENT_CLASS(TRowsLayer, TVClass_VORE_LayerElementarVector, 0)

}  // namespace map_layers_test

class MapLayersSuite : public MessageSuite {
 protected:
  using TRowsLayer = map_layers_test::TRowsLayer;

  void SetUp() override {
    MessageSuite::SetUp();
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(3857);
    Viewer.SetSize(100, 100);
  }
  void TearDown() override {
    Map.reset();
    MessageSuite::TearDown();
  }
  // A selectable layer of the kind with one text field per name.
  TRowsLayer* Add(const QString& AName, TEGISLayerType AType, QStringList AFields,
                  QList<QPair<QString, QStringList>> ARows) {
    auto* layer = static_cast<TRowsLayer*>(Map->VORE_Layers()->AddClassToCollection(TRowsLayer::StaticClass()));
    layer->GetLayerBasic()->SetLayerType(AType);
    layer->GetLayerBasic()->SetObjectsSelectable(true);
    layer->SetDisplayName(AName);
    layer->Fields = AFields;
    layer->Rows = ARows;
    return layer;
  }
  // Builds every layer into the viewer and shows map units 0 to 100 both ways.
  void Render() {
    Map->RenderMap(&Viewer, nullptr, UseCompleteLoading);
    Viewer.SetVisibleExtent({0, 0, 100, 100});
  }
  static QList<qint32> Selected(const TVClass_VORE_LayerElementar* ALayer) {
    QList<qint32> shapes;
    const TGIS_LayerVector* kernel = ALayer->AsVectorLayer();
    for (qint32 i = 0; kernel && i < kernel->ShapeCount(); ++i)
      if (kernel->IsSelected(i)) shapes << i;
    return shapes;
  }

  std::unique_ptr<TVClass_VORE_Map> Map;
  TEGISViewer Viewer;
};
