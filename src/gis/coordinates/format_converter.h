#pragma once
// Conversions of the GIS kernel: geometries between coordinate systems and vector
// layers into files, over GDAL/OGR and PROJ. Coordinates are in the traditional GIS
// order (east/longitude first) whatever the system's official axis order.

#include <QString>

class TGIS_LayerVector;

class TEGISFormatConverter {
 public:
  // The WKT geometry converted from ASourceEPSG to ATargetEPSG as WKT; unchanged when the
  // target is 0 or equals the source. Raises for a text that is no geometry, a code no
  // coordinate system has, and a point the transformation cannot reach. The
  // transformation of each pair of codes is made once and kept.
  static QString CoordConvertGeometry(const QString& AWKT, qint32 ASourceEPSG, qint32 ATargetEPSG);
  // The point converted in place the same way; raises for an unknown code or a point the
  // transformation cannot reach.
  static void CoordConvert2D(double& AX, double& AY, qint32 ASourceEPSG, qint32 ATargetEPSG);
  // The value of the first of the comma-separated fields that the vector file's first
  // layer has, from the first feature whose geometry contains the point (the file's own
  // coordinates). Raises 3692 when the file does not exist and a GIS error when it is no
  // vector file; false when no feature there has such a field with a value.
  static bool GetFieldValueFromGISFile(double AX, double AY, const QString& AFileName, const QString& AFieldNames,
                                       QString& AValue);
};

// The first band's value of the raster file in the cell holding the point (the file's
// own coordinates). Raises 3692 when the file does not exist and a GIS error when it is
// no raster; false when the point lies outside or the cell holds the no-data value.
bool ReadRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue);

// Writes the layer to the file in the format its extension names (".json"/".geojson":
// GeoJSON, ".shp": shapefile, ".gpkg": GeoPackage, ".kml": KML, ".gml": GML, ".csv":
// CSV with WKT), its shapes converted to ATargetEPSG (0: kept in the layer's system).
// A file of that name is replaced. The side file of the same name with the extension
// ".fld" is deleted. True when the file was written; raises otherwise.
bool ExportGISLayerToFile(const TGIS_LayerVector& ALayer, const QString& AFileName, qint32 ATargetEPSG);
