#include "gis/coordinates/coordinate_transformation_hooks.h"

#include "gis/coordinates/format_converter.h"

TCoordinateTransformationHooks GISCoordinateTransformationHooks() {
  TCoordinateTransformationHooks hooks;
  hooks.Convert2D = ConvertCoordinate2D;
  // One converter per check: the macro functions check single points.
  hooks.PointInArea = [](qint32 AEPSG, double X, double Y) {
    return TEGISFormatConverter().EPSGBoundings_ValidatePoint(X, Y, AEPSG);
  };
  return hooks;
}
