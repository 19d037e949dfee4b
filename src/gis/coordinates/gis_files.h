#pragma once
// GIS files through GDAL/OGR: a vector dataset read into a kernel vector layer, and a
// kernel vector layer written into a file of a format.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "gis/kernel/gis_layer_vector.h"

typedef void* OGRGeometryH;

// The first layer of the vector dataset at the GDAL path (a file or "/vsimem/" name),
// with its fields, shapes and system; nil when GDAL reads no vector layer there. Only the
// formats of vector files (shapefile, GeoJSON, GeoPackage, KML, GML, CSV, DXF, MapInfo) are
// read: none of them names another source.
std::unique_ptr<TGIS_LayerVector> ReadGISVectorDataset(const QString& APath, const QString& AName);
// The same for the bytes of a file (GeoJSON, GML, KML, ...).
std::unique_ptr<TGIS_LayerVector> ReadGISVectorLayer(const QByteArray& AData, const QString& AName);

// The geometry of a WKT or EWKT ("SRID=...;" in front) text, owned by the caller; nil,
// with a warning in the log, for a text that is none.
OGRGeometryH GISParseWKT(const QString& AWKT);
// The geometry as WKT; empty when it cannot be written.
QString GISGeometryToWKT(OGRGeometryH AGeometry);

// The GDAL vector driver of the file's extension; empty for an extension none serves.
QString GISVectorDriverOfFile(const QString& AFileName);
bool GISIsRasterFile(const QString& AFileName);

// Converts a geometry in place into the file's system; false when it cannot.
using TGISGeometryConversion = std::function<bool(OGRGeometryH AGeometry)>;

// Raises for a GeoJSON file of shapes in the system AFileEPSG of 0: a file without "crs"
// is read as WGS 84 degrees, so shapes of no known system would be misplaced by every
// reader (an empty layer, a failed layer's placeholder, misplaces nothing).
void CheckGeoJSONSystem(const TGIS_LayerVector& ALayer, qint32 AFileEPSG, const QString& AFileName);

// Writes the shapes of the kinds (bits of TGIS_ShapeKind; 0: all) with the layer's
// fields into a new file of the driver (one there is replaced), in the system of
// AFileEPSG (0: none written), each geometry passed through AConvert when that is set.
// Raises for a file that cannot be written and a shape it refuses, and for GeoJSON
// without a system (its readers would take the coordinates for WGS 84).
void WriteGISVectorFile(const TGIS_LayerVector& ALayer, const QString& AFileName, const QString& ADriver,
                        qint32 AFileEPSG, quint8 AKinds, const TGISGeometryConversion& AConvert);
