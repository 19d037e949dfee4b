#include "gis/maps/bitmap_helper.h"

#include <QImage>

void TEGIS_BitmapHelper::MapToBitmap(QImage* ABitmap, const QRect& AGraphicClipRect, const TGIS_Extent& AClipExtent,
                                     qint32 PixelsPerInch) {
  if (!ABitmap) return;
  SnapshotGIS.PPI = PixelsPerInch;
  SnapshotGIS.SetSize(AGraphicClipRect.width(), AGraphicClipRect.height());
  SnapshotGIS.SetVisibleExtent(AClipExtent);
  SnapshotGIS.InvalidateWholeMap();
  const QSize size(SnapshotGIS.Width(), SnapshotGIS.Height());
  if (ABitmap->size() != size) *ABitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // The clip extent was fitted to the clip rectangle's aspect: it is drawn as given.
  SnapshotGIS.RenderExtent(*ABitmap, AClipExtent);
  ++FRenderCount;
}
