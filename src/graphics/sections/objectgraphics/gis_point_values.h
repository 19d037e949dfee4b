#pragma once
// The geothermic evaluation reads the terrain height and the geological position at its point
// from GIS files. Reading them is the GIS's, which sits above the graphics: core start lends its
// readers (GISPointValueHooks, gis/coordinates/gis_point_value_hooks.h). Without them a point to
// read raises, so an evaluation never silently takes "no value".

#include <QString>
#include <functional>

struct TGISPointValueHooks {
  // The first band's value of the raster file in the cell holding the point (the file's own
  // coordinates); false outside or on the no-data value. Raises for a missing or no raster file.
  std::function<bool(const QString& AFileName, double AX, double AY, double& AValue)> RasterValue;
  // The value of the first of the comma-separated fields the vector file has, from the shape at
  // the point; false when no shape is there or its value is empty. Raises for a missing or no
  // vector file.
  std::function<bool(const QString& AFileName, double AX, double AY, const QString& AFieldNames, QString& AValue)>
      FieldValue;
};
void SetGISPointValueHooks(TGISPointValueHooks AHooks);

// Through the lent readers; raise when none is lent.
bool GISRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue);
bool GISFieldValueAtPoint(const QString& AFileName, double AX, double AY, const QString& AFieldNames, QString& AValue);
