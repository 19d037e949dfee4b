#pragma once
// A kernel vector layer written as a GeoJSON file straight from its shapes: the
// collection's head (its name, its "crs") as the GeoJSON driver writes it, then each
// shape that is shown, its properties and its geometry written here with shortest
// round-trip numbers. The web answers of large layers go this way; the features read
// the same as the driver's (the same names, types, null values, texts and places).

#include <QString>
#include <QtGlobal>

class TGIS_LayerVector;

// Writes the shapes of the layer that are neither hidden nor deleted, with its fields, in
// the layer's system into the file (one there is replaced), named after the file's base
// name. Raises for a layer with shapes but no system (its readers would take the
// coordinates for WGS 84) and for a file that cannot be written.
void WriteGeoJSONFile(const TGIS_LayerVector& ALayer, const QString& AFileName);
