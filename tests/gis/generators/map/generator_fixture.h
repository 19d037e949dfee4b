#pragma once
// A map in a projected system, a preview viewer and the generators made for it, shared by
// the generator suites; layers of the map are made from WKT shapes with a value each.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "gis/generators/map/vore_generator_abstract.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "support/message_suite.h"

struct TShapeValue {
  QString WKT;
  double Z = 0;
};

class GeneratorSuite : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
    Preview.SetSize(400, 200);
  }
  void TearDown() override {
    Generators.clear();
    Preview.Clear();
    Map.reset();
    MessageSuite::TearDown();
  }
  // A vector layer of the map with the display name, one shape per entry and its value in
  // the real field "Z".
  TVClass_VORE_LayerElementarVector* AddLayer(const QString& AName, const std::vector<TShapeValue>& AShapes) {
    auto* element = static_cast<TVClass_VORE_LayerElementarVector*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementarVector::StaticClass()));
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->SetEPSG(25832);
    layer->AddField(QStringLiteral("Z"), gisFieldFloat, 12, 3);
    for (const TShapeValue& s : AShapes) {
      const qint32 shape = layer->AddShapeFromWKT(s.WKT);
      EXPECT_GE(shape, 0) << s.WKT.toStdString();
      if (shape >= 0) layer->SetFieldVariant(shape, QStringLiteral("Z"), s.Z);
    }
    element->SetTatukLayer(std::move(layer));
    element->SetDisplayName(AName);
    return element;
  }
  template <typename T>
  T* Make() {
    std::unique_ptr<TVClass_VORE_GeneratorAbstract> generator = T::CreateRoot();
    generator->PreviewGIS = &Preview;
    T* result = static_cast<T*>(generator.get());
    Generators.push_back(std::move(generator));
    return result;
  }

  std::unique_ptr<TVClass_VORE_Map> Map;
  TVardok_GisViewerWnd Preview;
  std::vector<std::unique_ptr<TVClass_VORE_GeneratorAbstract>> Generators;
  QTemporaryDir Dir;
};
