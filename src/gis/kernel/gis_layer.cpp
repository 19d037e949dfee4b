#include "gis/kernel/gis_layer.h"

#include "gis/kernel/gis_viewer.h"

TGISLayer::~TGISLayer() {
  // A viewer that does not own the layer must not keep a pointer to a freed one.
  if (FViewer) FViewer->Remove(this);
}
