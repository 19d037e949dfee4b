#pragma once
// The off-screen viewer a map renders into when it is drawn inside a graphic: the
// map's layers are shown in it (not owned) and it paints a given extent into a picture
// of a given size.

#include <QRect>
#include <QtGlobal>

#include "gis/kernel/gis_viewer.h"

class QImage;

class TEGIS_BitmapHelper {
 public:
  TEGIS_BitmapHelper() = default;
  // The viewer is emptied first, so no layer keeps pointing at it.
  ~TEGIS_BitmapHelper() { SnapshotGIS.Clear(); }
  TEGIS_BitmapHelper(const TEGIS_BitmapHelper&) = delete;
  TEGIS_BitmapHelper& operator=(const TEGIS_BitmapHelper&) = delete;

  // Renders AClipExtent into ABitmap at the width and height of AGraphicClipRect and the
  // resolution; nothing for a nil bitmap. The bitmap keeps its format when it has that
  // size already, else it is made anew (32 bits, premultiplied alpha).
  void MapToBitmap(QImage* ABitmap, const QRect& AGraphicClipRect, const TGIS_Extent& AClipExtent, qint32 PixelsPerInch);
  // How many pictures MapToBitmap made.
  qint32 RenderCount() const { return FRenderCount; }

  TEGISViewer SnapshotGIS{false};

 private:
  qint32 FRenderCount = 0;
};
