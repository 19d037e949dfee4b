#pragma once
// The legend control of a map: rebuilds the map's run-time legend from the layers of
// a viewer, one legend layer per map layer and one item per legend entry of the
// layer's style, each with a small symbol picture drawn by a hidden viewer of its
// own. Vector items show a sample point, line or area in the layer's style; pixel
// items a colour swatch per altitude zone. The layout's legend element reads the
// result through the plain-data base.
//
// Style keys read here besides the drawing keys: "HideFromLegend" (the layer gets no
// legend layer), "Legend" (the item text), "Marker.ShowLegend", "Line.ShowLegend",
// "Area.ShowLegend" (TRUE unless written FALSE) and for pixel layers one
// "AltitudeMapZones=Min,Max,Colour,Text" line per zone.

#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "gis/kernel/gis_layer.h"
#include "drawing/vore_legend.h"

class TEGISViewer;
class TGIS_LayerVector;

enum TLegendOption : quint8 {
  lo_IgnoreInactiveLayers = 1,
  lo_VectorLayers = 2,
  lo_PixelLayers = 4,
  lo_IgnoreLayerWithoutItems = 8,
  lo_ImageBorders = 16,
};
using TLegendOptions = quint8;

class TVardokVORELegendControl : public TVardokVORELegend {
 public:
  // The viewer notification after which the legend is rebuilt.
  static constexpr qint32 kViewerChanged = 1;

  TVardokVORELegendControl();
  ~TVardokVORELegendControl() override;

  TLegendOptions Options = 0;
  // Called after a rebuild caused by a viewer notification.
  std::function<void(TVardokVORELegendControl*)> OnUpdate;

  qint32 DPI() const { return FDPI; }
  void SetDPI(qint32 AValue);
  qint32 ImageWidth() const { return FImageWidth; }
  qint32 ImageHeight() const { return FImageHeight; }
  void SetImageWidth(qint32 AValue);
  void SetImageHeight(qint32 AValue);
  // Sets both sizes and drops the pictures (unless they have that size already); items
  // keep their (now stale) indexes until the next rebuild.
  void SetImageSize(qint32 AWidth, qint32 AHeight) override;

  // The symbol pictures; an item refers to its picture by index.
  const QList<QImage>& ImageList() const { return FImageList; }
  // The picture index of each item, parallel to Layers; -1: no picture.
  qint32 ImageIndex(qint32 ALayer, qint32 AItem) const { return FIndexes.at(ALayer).at(AItem); }

  // Replaces the legend by that of the viewer's layers at its current scale and extent.
  void RebuildLegend(const TEGISViewer* AMasterGIS);
  // The picture of the item (no scaling); null when it has none.
  QImage GetLegendPicture(qint32 ALayer, qint32 AItem) const override;
  // Writes the item's picture as a BMP file into the stream and rewinds it; nothing
  // while there are no pictures. Raises std::out_of_range for indexes outside the legend.
  void GetLegendPicture(qint32 ALayer, qint32 AItem, QIODevice& AStream) const;
  // A viewer notification: kViewerChanged rebuilds and calls OnUpdate; others nothing.
  void SubscribedEvent(const TEGISViewer* ASender, qint32 AEvent);

 private:
  void AddVectorItem(qint32 ALayer, const TGIS_LayerParams& AParams, quint8 AKind, const TGIS_Extent& AExtent);
  void AddPixelItems(qint32 ALayer, const TGIS_LayerParams& AParams);
  void AddItem(qint32 ALayer, const QString& AText, qint32 AImageIndex);
  qint32 RenderSymbol(const TGIS_Extent& AExtent);

  qint32 FImageWidth = 28;
  qint32 FImageHeight = 15;
  double FCurScale = 0;
  QList<QImage> FImageList;
  QList<QList<qint32>> FIndexes;
  std::unique_ptr<TEGISViewer> FSnapShotGIS;
  TGIS_LayerVector* FSnapShotFrame = nullptr;
  TGIS_LayerVector* FSnapShotLayerVector = nullptr;
};
