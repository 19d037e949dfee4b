#pragma once
// The nine numbered markers a map can show (pins at positions in map coordinates) with
// their pin images. The map's host sets them; no operation of this system does yet.

#include <QImage>
#include <QList>
#include <QPointF>
#include <array>
#include <memory>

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

  // The first inactive marker becomes active at the point; its index, -1 without a map or
  // when all nine are active.
  qint32 AddNextFree(QPointF APoint);
  void SetMarker(qint32 AMarkerNumber, QPointF APoint);
  void DeleteMarker(qint32 AIndex);
  bool IsActive(qint32 AIndex) const;
  // (0, 0) for an index outside 0 to 8.
  QPointF GetMarkerPos(qint32 AIndex) const;
  bool HasFreeMarker() const;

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
