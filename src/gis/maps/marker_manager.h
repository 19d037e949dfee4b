#pragma once
// The nine numbered markers a map can show (pins at positions in map coordinates) with
// their pin images, drawn over the map and hit by screen points through the map's
// viewer. The map's host sets them; no operation of this system does.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <array>
#include <memory>

class QPainter;
class TVClass_VORE_Map;

class TEGISMarkerManager {
 public:
  static constexpr qint32 kMarkerCount = 9;
  static constexpr qint32 kImageSize = 32;

  TEGISMarkerManager() = default;
  // Loads the pin images and binds the manager to the map (not owned).
  static std::unique_ptr<TEGISMarkerManager> CreateFromMap(TVClass_VORE_Map* AParentMap);

  // The program's pin images "GISPINYELLOW1" to "GISPINYELLOW9": into the image list with
  // white as the transparent colour, and as they are into the bitmaps drawn on the map.
  void InitMarkers();
  const QList<QImage>& ImageList() const { return FImageList; }
  const QList<QImage>& Bitmaps() const { return FBitmaps; }

  // The first inactive marker becomes active at the point (map coordinates) and the
  // viewer's topmost drawing is invalidated; its index, -1 without a map or when all
  // nine are active.
  qint32 AddNextFree(QPointF APoint);
  // The same for a screen point of the map's viewer; -1 also without viewer.
  qint32 AddNextFree(QPoint AScreenPoint);
  void SetMarker(qint32 AMarkerNumber, QPointF APoint);
  void DeleteMarker(qint32 AIndex);
  bool IsActive(qint32 AIndex) const;
  // (0, 0) for an index outside 0 to 8.
  QPointF GetMarkerPos(qint32 AIndex) const;
  bool HasFreeMarker() const;
  // The top-left corner of the active marker's 32 by 32 rectangle on the viewer: its
  // position's screen point moved 32 pixels up, so the pin's foot stands on it. (0, 0)
  // without map or viewer, for an invalid index or an inactive marker.
  QPoint GetMarkerScreenPos(qint32 AIndex) const;
  // Draws each active marker's picture at its screen position, in index order.
  void RedrawMarkers(QPainter& APainter) const;
  // The first active marker whose rectangle holds the point (right and bottom edges
  // excluded); -1 when none does.
  qint32 MarkerHitTest(QPoint AScreenPoint) const;

 private:
  struct TMarker {
    bool Active = false;
    QPointF Position;
  };
  static bool Valid(qint32 AIndex) { return AIndex >= 0 && AIndex < kMarkerCount; }
  std::array<TMarker, kMarkerCount> FMarkers{};
  QList<QImage> FImageList;
  QList<QImage> FBitmaps;
  TVClass_VORE_Map* FMap = nullptr;
};
