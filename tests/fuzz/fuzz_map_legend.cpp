// The map legend built from layer style texts: the legend keys, scale ranges and the
// altitude-zone lines of pixel layers with their colour texts. Input: one style text,
// given to a vector layer of every shape kind and to a pixel layer.
#include <QBuffer>

#include "fuzz_common.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_legend_helper.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    TEGISViewer viewer(true);
    viewer.SetSize(100, 50);
    viewer.SetVisibleExtent(TGIS_Extent{0, 0, 1000, 500});
    auto* vector = new TGIS_LayerVector();
    vector->AddShapeFromWKT(QStringLiteral("POINT (1 1)"));
    vector->AddShapeFromWKT(QStringLiteral("LINESTRING (0 0, 9 9)"));
    vector->AddShapeFromWKT(QStringLiteral("POLYGON ((0 0, 9 0, 9 9, 0 0))"));
    vector->ParamsList.LoadFromText(text);
    viewer.Add(vector);
    auto* pixel = new TGIS_LayerPixel();
    pixel->ParamsList.LoadFromText(text);
    viewer.Add(pixel);
    TVardokVORELegendControl legend;
    legend.Options = lo_VectorLayers | lo_PixelLayers | lo_ImageBorders;
    legend.SetImageSize(12, 8);
    legend.RebuildLegend(&viewer);
    if (legend.Layers.size() > 2) __builtin_trap();
    for (qint32 l = 0; l < legend.Layers.size(); ++l)
      for (qint32 i = 0; i < legend.Layers.at(l).Items.size(); ++i) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        legend.GetLegendPicture(l, i, buffer);
      }
  });
}
