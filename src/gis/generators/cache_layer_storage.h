#pragma once
// Vector layers stored in an SQLite file of the map cache, under a technical name:
// the tables <name>_GEO (shape geometry as WKT), <name>_FEA (one text column per
// field) and <name>_IDX (shape extents), and one row in the registry table
// "GISLayerSQL" with the layer's coordinate system, its fields and the full
// statement that produced it (a name is only a hash of that statement: a reader
// compares the statement before it takes the layer). The layout is documented in
// docs/design/gis.md.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class TGIS_LayerVector;

// The progress of a long store operation: position, end and an abort answer (not
// consulted).
using TGIS_BusyEvent = std::function<void(qint32 APos, qint32 AEnd, bool& AAbort)>;

inline const QString kCacheLayerRegistryTable = QStringLiteral("GISLayerSQL");
inline const QString kCacheLayerSuffixes[3] = {QStringLiteral("_GEO"), QStringLiteral("_FEA"), QStringLiteral("_IDX")};

// Writes every shape of the layer under the technical name into the open database, in
// one transaction; raises (nothing written) when the name is taken or a statement fails.
void WriteLayerToCacheDatabase(QSqlDatabase& ADatabase, const TGIS_LayerVector& ALayer, const QString& ATechName,
                               const QString& AStatement, const TGIS_BusyEvent& ABusyEvent = {});
// The stored layer when the registry holds the name with exactly this statement; nil
// otherwise (also when the tables cannot be read).
std::unique_ptr<TGIS_LayerVector> ReadLayerFromCacheDatabase(QSqlDatabase& ADatabase, const QString& ATechName,
                                                             const QString& AStatement);
// A name or text as an SQL identifier in double quotes, inner quotes doubled.
QString SqlQuotedIdentifier(const QString& AName);
