#pragma once
// Styles the generators and loaders give new kernel layers.

class TGIS_LayerVector;

// Markers of style circle, size 120 and smart size -8, marker outline width 2, line
// outline colour opaque black, label colour opaque light grey; other settings stay.
void SetDefaultPointLayerStyle(TGIS_LayerVector& ALayer);
