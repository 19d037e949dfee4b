// The default style of point layers.

#include <gtest/gtest.h>

#include "gis/generators/layer_styles.h"
#include "gis/kernel/gis_layer_vector.h"

// Applies the default point style to a layer that already has parameters, and checks that the
// style's own keys are set or replaced, Marker.Size from 3 to 120 for example, while a key unknown
// to the style keeps its value.
TEST(LayerStyles, DefaultPointStyleKeepsOtherSettings) {
  TGIS_LayerVector layer;
  layer.ParamsList.LoadFromText(QStringLiteral("Marker.Size=3\r\nMyKey=kept"));
  SetDefaultPointLayerStyle(layer);
  const TGIS_LayerParams& p = layer.ParamsList;
  EXPECT_EQ(p.Text(QStringLiteral("Marker.Style")), QStringLiteral("Circle"));
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.Size"), 0), 120);
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.SmartSize"), 0), -8);
  EXPECT_EQ(p.Integer(QStringLiteral("Marker.OutlineWidth"), 0), 2);
  EXPECT_EQ(p.Color(QStringLiteral("Line.OutlineColor"), 0), 0xFF000000u);
  EXPECT_EQ(p.Color(QStringLiteral("Label.Color"), 0), 0xFFD3D3D3u);
  EXPECT_EQ(p.Text(QStringLiteral("MyKey")), QStringLiteral("kept"));
}
