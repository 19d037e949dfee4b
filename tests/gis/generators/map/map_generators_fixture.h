#pragma once
// A map with point layers made through the map's own layer collection, a headless preview
// viewer and generators bound to it; shared by the map generator tests.
#include <gtest/gtest.h>

#include <vector>

#include "gis/generators/map/vore_interpolation.h"
#include "generator_fixture.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"

struct TSample {
  double X, Y, Z;
};

// Five wells with a measured value in a projected system.
const std::vector<TSample> kWells = {{0, 0, 10}, {100, 0, 20}, {0, 50, 30}, {100, 50, 40}, {40, 20, 25}};

class MapGenerators : public GeneratorSuite {
 protected:
  // A point layer of the map with the fields NAME (text) and Z (real).
  TVClass_VORE_LayerElementarVector* AddWells(const std::vector<TSample>& ASamples) {
    auto* element = static_cast<TVClass_VORE_LayerElementarVector*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementarVector::StaticClass()));
    auto layer = std::make_unique<TGIS_LayerVector>();
    layer->SetEPSG(25832);
    layer->AddField(QStringLiteral("NAME"), 20);
    layer->AddField(QStringLiteral("Z"), gisFieldFloat, 12, 3);
    for (const TSample& s : ASamples) {
      const qint32 shape = layer->AddPoint(s.X, s.Y);
      layer->SetFieldValue(shape, QStringLiteral("NAME"), QStringLiteral("W%1").arg(shape));
      layer->SetFieldVariant(shape, QStringLiteral("Z"), s.Z);
    }
    element->SetTatukLayer(std::move(layer));
    return element;
  }
  // An IDW grid of the wells over the input extent, saved as a GeoTIFF file.
  TVClass_VORE_Interpolation* RunIDW(const std::vector<TSample>& ASamples) {
    return RunInterpolation(ASamples, eit_IDW, QStringLiteral("Z"));
  }
  // A grid of the method over the input extent.
  TVClass_VORE_Interpolation* RunInterpolation(const std::vector<TSample>& ASamples, TEGIS_InterpolationType AMethod,
                                               const QString& AField,
                                               TEGIS_InterpolationSemivariance AModel = sv_PowerLaw) {
    auto* idw = Make<TVClass_VORE_Interpolation>();
    idw->SetNumericFieldName(AField);
    idw->SetInterpolationType(AMethod);
    idw->GetVORE_InterpolKriging()->SetSemivariance(AModel);
    idw->GetVORE_GeneratorWorkExtent()->SetBorderType(wet_inputExtent);
    idw->MapPreview_InitByLayer(AddWells(ASamples));
    idw->MapPreview_UpdateSources();
    bool done = false;
    idw->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { done = true; };
    idw->Execute();
    EXPECT_TRUE(WaitForGenerator(*idw, 60000));
    EXPECT_TRUE(done);
    idw->OnDone = nullptr;
    return idw;
  }
};

