/*
 * Manages a fixed array of map markers whose positions are kept in map coordinates. Screen points
 * are converted through the map's viewer when a marker is added, and positions are converted back
 * at each drawing or hit test, so markers follow panning and zooming without an update. Drawing
 * and hit testing share one corner calculation, which keeps the visible pin and its clickable area
 * together.
 */
#include "gis/maps/marker_manager.h"

#include <QPainter>
#include <QRect>

#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "objectmanager/view_handlers.h"

std::unique_ptr<TEGISMarkerManager> TEGISMarkerManager::CreateFromMap(TVClass_VORE_Map* AParentMap) {
  auto manager = std::make_unique<TEGISMarkerManager>();
  manager->InitMarkers();
  manager->FMap = AParentMap;
  return manager;
}

void TEGISMarkerManager::InitMarkers() {
  FImageList.clear();
  FBitmaps.clear();
  // Resource names count from 1 but markers from 0, so marker 0 shows GISPinYellow1.
  for (qint32 n = 1; n <= kMarkerCount; ++n) {
    const std::unique_ptr<QImage> pin = LoadPngResourceBitmap(QStringLiteral("GISPinYellow%1").arg(n));
    // The loop below reads the scan lines as 32-bit QRgb values, which needs this format.
    QImage masked = pin->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
      for (int x = 0; x < masked.width(); ++x)
        if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
    }
    FImageList.append(masked.scaled(kImageSize, kImageSize));
    FBitmaps.append(*pin);
  }
}

// Takes the lowest free slot: with 0 and 2 active the result is 1, so a deleted marker's number is
// used again.
qint32 TEGISMarkerManager::AddNextFree(QPointF APoint) {
  if (!FMap) return -1;
  for (qint32 i = 0; i < kMarkerCount; ++i)
    if (!FMarkers[size_t(i)].Active) {
      FMarkers[size_t(i)] = {true, APoint};
      if (TEGISViewer* viewer = FMap->GISView()) viewer->InvalidateTopmost();
      return i;
    }
  return -1;
}

// Overwrites an active marker as well; an invalid number is ignored. No redraw is requested here.
void TEGISMarkerManager::SetMarker(qint32 AMarkerNumber, QPointF APoint) {
  if (FMap && Valid(AMarkerNumber)) FMarkers[size_t(AMarkerNumber)] = {true, APoint};
}

void TEGISMarkerManager::DeleteMarker(qint32 AIndex) {
  // The position stays stored, so GetMarkerPos still returns it; IsActive tells whether it counts.
  if (FMap && Valid(AIndex)) FMarkers[size_t(AIndex)].Active = false;
}

bool TEGISMarkerManager::IsActive(qint32 AIndex) const { return Valid(AIndex) && FMarkers[size_t(AIndex)].Active; }

QPointF TEGISMarkerManager::GetMarkerPos(qint32 AIndex) const {
  return Valid(AIndex) ? FMarkers[size_t(AIndex)].Position : QPointF();
}

bool TEGISMarkerManager::HasFreeMarker() const {
  for (const TMarker& m : FMarkers)
    if (!m.Active) return true;
  return false;
}

qint32 TEGISMarkerManager::AddNextFree(QPoint AScreenPoint) {
  TEGISViewer* viewer = FMap ? FMap->GISView() : nullptr;
  if (!viewer) return -1;
  const TGIS_Point p = viewer->ScreenToMap(AScreenPoint);
  return AddNextFree(QPointF(p.X, p.Y));
}

QPoint TEGISMarkerManager::GetMarkerScreenPos(qint32 AIndex) const {
  TEGISViewer* viewer = FMap ? FMap->GISView() : nullptr;
  if (!viewer || !IsActive(AIndex)) return QPoint();
  const QPointF& pos = FMarkers[size_t(AIndex)].Position;
  const QPointF screen = viewer->MapToScreen(TGIS_Point{pos.x(), pos.y()});
  // A position at screen point (100.4, 200.6) gives the corner (100, 169).
  return QPoint(qRound(screen.x()), qRound(screen.y()) - kImageSize);
}

void TEGISMarkerManager::RedrawMarkers(QPainter& APainter) const {
  // The size check lets a manager whose InitMarkers never ran draw nothing.
  for (qint32 i = 0; i < kMarkerCount; ++i)
    if (IsActive(i) && i < FBitmaps.size())
      APainter.drawImage(QRect(GetMarkerScreenPos(i), QSize(kImageSize, kImageSize)), FBitmaps[i]);
}

// Where rectangles overlap, the lowest index wins.
qint32 TEGISMarkerManager::MarkerHitTest(QPoint AScreenPoint) const {
  for (qint32 i = 0; i < kMarkerCount; ++i) {
    if (!IsActive(i)) continue;
    const QPoint corner = GetMarkerScreenPos(i);
    // A QRect of 32 pixels holds x to x + 31: the right and bottom edges lie outside.
    if (QRect(corner, QSize(kImageSize, kImageSize)).contains(AScreenPoint)) return i;
  }
  return -1;
}
