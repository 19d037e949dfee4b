#pragma once
// Kernel vector layers stored in an SQLite file (the map cache's layer storage), and
// the default style of point layers. A stored layer "L" is three tables and a row of
// the registry table:
//   ttkGISLayerSQL (NAME TEXT PRIMARY KEY, EPSG INTEGER, FIELDS TEXT): one row per layer;
//     FIELDS holds one line per attribute field: name TAB type TAB width TAB decimals
//     (type 0 text, 1 integer number, 2 real number, 3 date, 4 boolean).
//   L_GEO (UID INTEGER PRIMARY KEY, GEOMETRY BLOB, XMIN, YMIN, XMAX, YMAX REAL): the
//     shapes in the order added, as WKB in the layer's system.
//   L_FEA (UID INTEGER PRIMARY KEY, F0, F1, ... TEXT): the attribute values as text,
//     one column per field in field order; NULL for a value not set.
//   L_IDX (UID INTEGER PRIMARY KEY, XMIN, XMAX, YMIN, YMAX REAL): the shapes' extents.
// Names are checked plain SQL names; values are bound.

#include <QString>
#include <functional>
#include <memory>

class TGISLayer;
class TGIS_LayerVector;

// Position, end and an abort answer that is not consulted.
using TGIS_BusyEvent = std::function<void(qint32 APos, qint32 AEnd, bool& AAbort)>;

// Markers of style circle, size 120 and smart size -8, marker outline width 2, line
// outline colour opaque black, label colour opaque light grey.
void SetDefaultPointLayerStyle(TGIS_LayerVector& ALayer);

// Writes every shape of the layer into the file as the stored layer "L_" + AHash, in
// the layer's system; a stored layer of that name is replaced. False when the layer is
// not a vector layer; raises for a file or statement that fails.
bool WriteLayerToCacheDatabase(qint32 AHash, const TGISLayer* ALayer, const QString& ASQLiteFile,
                               const TGIS_BusyEvent& ABusyEvent = nullptr);
// The stored layer of the name from the file; nil when the file or the layer is missing
// or cannot be read.
std::unique_ptr<TGIS_LayerVector> ReadLayerFromCacheDatabase(const QString& ALayerName, const QString& ASQLiteFile);
