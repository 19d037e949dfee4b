/*
 * Hands the two point reads of the format converter over as one hooks value.
 */
#include "gis/coordinates/gis_point_value_hooks.h"

#include "gis/coordinates/format_converter.h"

TGISPointValueHooks GISPointValueHooks() {
  TGISPointValueHooks hooks;
  hooks.RasterValue = ReadRasterValueAtPoint;
  hooks.FieldValue = ReadFieldValueAtPoint;
  return hooks;
}
