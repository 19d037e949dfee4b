/*
 * Gives a point layer its default look by writing marker, outline and label settings into the
 * layer's own parameter list, replacing earlier values of those keys.
 */
#include "gis/generators/layer_styles.h"

#include "gis/kernel/gis_layer_vector.h"

void SetDefaultPointLayerStyle(TGIS_LayerVector& ALayer) {
  TGIS_LayerParams& p = ALayer.ParamsList;
  p.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
  p.SetInteger(QStringLiteral("Marker.Size"), 120);
  p.SetInteger(QStringLiteral("Marker.SmartSize"), -8);
  p.SetInteger(QStringLiteral("Marker.OutlineWidth"), 2);
  p.SetColor(QStringLiteral("Line.OutlineColor"), 0xFF000000u);
  p.SetColor(QStringLiteral("Label.Color"), 0xFFD3D3D3u);
}
