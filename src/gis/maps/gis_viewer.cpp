#include "gis/maps/gis_viewer.h"

#include <QImage>

bool TEGISViewer::RenderVisibleExtent(QImage& /*AImage*/) {
  // The layer kinds that draw are not part of this program yet: nothing is drawn.
  return false;
}
