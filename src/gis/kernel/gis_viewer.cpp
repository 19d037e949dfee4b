#include "gis/kernel/gis_viewer.h"

#include <QImage>
#include <algorithm>

#include "core/vardok_error.h"

TEGISViewer::~TEGISViewer() {
  for (TGISLayer* layer : FLayers) {
    layer->FViewer = nullptr;
    if (FOwnsLayers) delete layer;
  }
}

void TEGISViewer::Add(TGISLayer* ALayer) {
  if (!ALayer) return;
  if (ALayer->FViewer) throw EVardokError::CreateStr(QStringLiteral("The layer %1 is shown in a viewer already.").arg(ALayer->Caption));
  FLayers.push_back(ALayer);
  ALayer->FViewer = this;
}

void TEGISViewer::Remove(TGISLayer* ALayer) {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  if (it == FLayers.end()) return;
  FLayers.erase(it);
  ALayer->FViewer = nullptr;
}

void TEGISViewer::Delete(TGISLayer* ALayer) {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  if (it == FLayers.end()) return;
  FLayers.erase(it);
  const bool free = FOwnsLayers && ALayer->FViewer == this;
  ALayer->FViewer = nullptr;
  if (free) delete ALayer;
}

qint32 TEGISViewer::IndexOf(const TGISLayer* ALayer) const {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  return it == FLayers.end() ? -1 : qint32(it - FLayers.begin());
}

TGISLayer* TEGISViewer::Get(const QString& AName) const {
  for (TGISLayer* layer : FLayers)
    if (layer->Name.compare(AName, Qt::CaseInsensitive) == 0) return layer;
  return nullptr;
}

void TEGISViewer::Unlock() {
  if (FLockCount > 0) --FLockCount;
}

void TEGISViewer::SetSize(qint32 AWidth, qint32 AHeight) {
  FWidth = std::max(1, AWidth);
  FHeight = std::max(1, AHeight);
  if (!GISExtentIsEmpty(FVisibleExtent)) SetVisibleExtent(FVisibleExtent);
}

void TEGISViewer::SetVisibleExtent(const TGIS_Extent& AExtent) {
  double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  if (!(w >= 0 && h >= 0)) return;
  const double cx = (AExtent.XMin + AExtent.XMax) / 2, cy = (AExtent.YMin + AExtent.YMax) / 2;
  // The view's aspect ratio: the narrower side of the extent is widened.
  const double aspect = double(FWidth) / double(FHeight);
  if (w < h * aspect)
    w = h * aspect;
  else
    h = w / aspect;
  FVisibleExtent = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

TGIS_Point TEGISViewer::Center() const {
  return {(FVisibleExtent.XMin + FVisibleExtent.XMax) / 2, (FVisibleExtent.YMin + FVisibleExtent.YMax) / 2};
}

void TEGISViewer::SetCenter(const TGIS_Point& APoint) {
  const double w = FVisibleExtent.XMax - FVisibleExtent.XMin, h = FVisibleExtent.YMax - FVisibleExtent.YMin;
  FVisibleExtent = {APoint.X - w / 2, APoint.Y - h / 2, APoint.X + w / 2, APoint.Y + h / 2};
}

double TEGISViewer::Zoom() const {
  const double w = FVisibleExtent.XMax - FVisibleExtent.XMin;
  return w > 0 ? double(FWidth) / w : 0;
}

void TEGISViewer::SetZoom(double AZoom) {
  if (!(AZoom > 0)) return;
  const TGIS_Point c = Center();
  const double w = double(FWidth) / AZoom, h = double(FHeight) / AZoom;
  FVisibleExtent = {c.X - w / 2, c.Y - h / 2, c.X + w / 2, c.Y + h / 2};
}

bool TEGISViewer::RenderVisibleExtent(QImage& /*AImage*/) {
  // Rendering comes with the map renderer: nothing is drawn yet.
  return false;
}
