/*
 * Stores a vector layer in a cache database and builds it again from there. Each layer has a row
 * in a shared registry table, with its EPSG code, field list and source statement, and three
 * tables of its own for geometry, field values and extents, tied together by the same UID. Writing
 * runs in one transaction and throws on failure, whereas reading answers a missing, outdated or
 * unreadable entry with null. Both sides rely on the same column order, so a change to the tables
 * has to be made in writer and reader together.
 */
#include "gis/generators/cache_layer_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

// Runs a prepared query with the values bound so far. Failures become exceptions, so that the
// writer's catch block can roll back.
void Exec(QSqlQuery& AQuery) {
  if (!AQuery.exec()) throw EVardokError::CreateStr(AQuery.lastError().text());
}

// For statements without values; the message also carries the SQL text.
void Exec(QSqlDatabase& ADatabase, const QString& ASQL) {
  QSqlQuery q(ADatabase);
  if (!q.exec(ASQL)) throw EVardokError::CreateStr(q.lastError().text() + QStringLiteral(": ") + ASQL);
}

QSqlQuery Prepared(QSqlDatabase& ADatabase, const QString& ASQL) {
  QSqlQuery q(ADatabase);
  if (!q.prepare(ASQL)) throw EVardokError::CreateStr(q.lastError().text() + QStringLiteral(": ") + ASQL);
  return q;
}

// Field columns are named by position: field names of a statement may be any text.
QString FieldColumn(qint32 AIndex) { return QStringLiteral("F%1").arg(AIndex); }

}  // namespace

// Table names cannot be bound as values, so they are quoted into the SQL. Inner quotes are
// doubled: a"b becomes "a""b".
QString SqlQuotedIdentifier(const QString& AName) {
  QString quoted = AName;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Expects a name that is not yet stored: the registry takes each name once and the layer tables
// are created without IF NOT EXISTS, so a second write under the same name throws.
void WriteLayerToCacheDatabase(QSqlDatabase& ADatabase, const TGIS_LayerVector& ALayer, const QString& ATechName,
                               const QString& AStatement, const TGIS_BusyEvent& ABusyEvent) {
  const QString geo = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[0]);
  const QString fea = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[1]);
  const QString idx = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[2]);
  // Stands before the try block, since there is nothing to roll back when the transaction does not
  // start.
  if (!ADatabase.transaction()) throw EVardokError::CreateStr(ADatabase.lastError().text());
  try {
    Exec(ADatabase, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kCacheLayerRegistryTable +
                        QStringLiteral(" (NAME TEXT NOT NULL UNIQUE, EPSG INTEGER, FIELDS TEXT, STATEMENT TEXT, "
                                       "PRIMARY KEY(NAME))"));
    // Deleted fields are not stored; the others keep their order.
    QJsonArray fields;
    QStringList columns, placeholders;
    // Position in this list is the column number, the entry is the field's index in the layer.
    // With fields A, B (deleted) and C it holds 0 and 2, so A goes to F0 and C to F1.
    QList<qint32> stored;
    for (qint32 i = 0; i < ALayer.Fields().size(); ++i) {
      const TGIS_FieldInfo& field = ALayer.Fields()[i];
      if (field.Deleted) continue;
      fields.append(QJsonObject{{QStringLiteral("name"), field.NewName},
                                {QStringLiteral("type"), qint32(field.FieldType)},
                                {QStringLiteral("width"), field.Width},
                                {QStringLiteral("decimals"), field.Decimals}});
      // The size is read before the index is appended below, which makes the first stored field
      // F0.
      columns << FieldColumn(qint32(stored.size())) + QStringLiteral(" TEXT");
      placeholders << QStringLiteral("?");
      stored << i;
    }
    // The row goes in before the layer tables are made, so a name already present stops here at
    // the UNIQUE rule.
    QSqlQuery reg = Prepared(ADatabase, QStringLiteral("INSERT INTO ") + kCacheLayerRegistryTable +
                                            QStringLiteral("(NAME, EPSG, FIELDS, STATEMENT) VALUES (?, ?, ?, ?)"));
    reg.addBindValue(ATechName);
    reg.addBindValue(ALayer.EPSG());
    reg.addBindValue(QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
    reg.addBindValue(AStatement);
    Exec(reg);
    Exec(ADatabase, QStringLiteral("CREATE TABLE ") + geo + QStringLiteral(" (UID INTEGER PRIMARY KEY, WKT TEXT)"));
    Exec(ADatabase, QStringLiteral("CREATE TABLE ") + fea + QStringLiteral(" (UID INTEGER PRIMARY KEY") +
                        (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "))) +
                        QStringLiteral(")"));
    Exec(ADatabase, QStringLiteral("CREATE TABLE ") + idx +
                        QStringLiteral(" (UID INTEGER PRIMARY KEY, XMIN REAL, YMIN REAL, XMAX REAL, YMAX REAL)"));
    // Prepared after the tables exist, then used again for every shape. Values are bound by
    // position, so their order must follow the column order of the CREATE statements.
    QSqlQuery g = Prepared(ADatabase, QStringLiteral("INSERT INTO ") + geo + QStringLiteral(" VALUES (?, ?)"));
    QSqlQuery f = Prepared(ADatabase, QStringLiteral("INSERT INTO ") + fea + QStringLiteral(" VALUES (?") +
                                          (placeholders.isEmpty() ? QString()
                                                                  : QStringLiteral(", ") + placeholders.join(QStringLiteral(", "))) +
                                          QStringLiteral(")"));
    QSqlQuery x = Prepared(ADatabase, QStringLiteral("INSERT INTO ") + idx + QStringLiteral(" VALUES (?, ?, ?, ?, ?)"));
    const qint32 count = ALayer.ShapeCount();
    bool abort = false;
    for (qint32 s = 0; s < count; ++s) {
      if (ABusyEvent) ABusyEvent(s, count, abort);
      // UIDs start at 1: shape 0 gets UID 1 in all three tables, which is what the reader joins
      // and sorts by.
      const qint64 uid = s + 1;
      g.addBindValue(uid);
      g.addBindValue(ALayer.GeometryWKT(s));
      Exec(g);
      f.addBindValue(uid);
      for (qint32 i : stored) {
        // An unset value stays NULL, not an empty text.
        const QString value = ALayer.FieldValue(s, i);
        // The reader skips NULL columns, so a value stored as empty comes back as a field that was
        // never set.
        f.addBindValue(value.isEmpty() ? QVariant() : QVariant(value));
      }
      Exec(f);
      const TGIS_Extent e = ALayer.ShapeExtent(s);
      x.addBindValue(uid);
      x.addBindValue(e.XMin);
      x.addBindValue(e.YMin);
      x.addBindValue(e.XMax);
      x.addBindValue(e.YMax);
      Exec(x);
    }
    // Reports the end before the commit and inside the try block, so an exception from the handler
    // still undoes the whole write.
    if (ABusyEvent) ABusyEvent(count, count, abort);
    if (!ADatabase.commit()) throw EVardokError::CreateStr(ADatabase.lastError().text());
  } catch (...) {
    ADatabase.rollback();
    throw;
  }
}

namespace {

// Returns null instead of throwing when a query fails, so a database without the registry table
// simply has no cached layer.
std::unique_ptr<TGIS_LayerVector> ReadLayer(QSqlDatabase& ADatabase, const QString& ATechName,
                                            const QString& AStatement) {
  QSqlQuery reg(ADatabase);
  if (!reg.prepare(QStringLiteral("SELECT EPSG, FIELDS, STATEMENT FROM ") + kCacheLayerRegistryTable +
                   QStringLiteral(" WHERE NAME = ?")))
    return nullptr;
  reg.addBindValue(ATechName);
  if (!reg.exec() || !reg.next()) return nullptr;
  // The statement must match character by character; a layer stored for another statement counts
  // as not cached.
  if (reg.value(2).toString() != AStatement) return nullptr;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(reg.value(0).toInt());
  const QJsonArray fields = QJsonDocument::fromJson(reg.value(1).toString().toUtf8()).array();
  QStringList names;
  for (const QJsonValue& v : fields) {
    const QJsonObject field = v.toObject();
    names << field.value(QStringLiteral("name")).toString();
    const qint32 type = field.value(QStringLiteral("type")).toInt();
    // The number comes from stored text, so its range is checked before the cast to the enum.
    if (type < gisFieldString || type > gisFieldBoolean) return nullptr;
    layer->AddField(names.last(), TGIS_FieldType(type), field.value(QStringLiteral("width")).toInt(),
                    field.value(QStringLiteral("decimals")).toInt());
  }
  QSqlQuery rows(ADatabase);
  // The rows are read once from start to end, so the query need not keep earlier ones.
  rows.setForwardOnly(true);
  // The join gives the WKT as column 0 and then all feature columns, so F0 is column 2 and F1
  // column 3. Sorting by UID restores the order of the written shapes, and a UID found in only one
  // of the two tables is left out.
  const QString sql = QStringLiteral("SELECT g.WKT, f.* FROM ") + SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[0]) +
                      QStringLiteral(" g JOIN ") + SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[1]) +
                      QStringLiteral(" f ON f.UID = g.UID ORDER BY g.UID");
  if (!rows.exec(sql)) return nullptr;
  while (rows.next()) {
    const qint32 shape = layer->AddShapeFromWKT(rows.value(0).toString());
    // A text that yields no shape is skipped with its values. Later shapes then no longer sit at
    // UID - 1, so the values are set through the returned index.
    if (shape < 0) continue;
    // Column 1 is the UID, the fields follow in their order.
    for (qint32 i = 0; i < names.size(); ++i)
      if (!rows.isNull(2 + i)) layer->SetFieldValue(shape, names[i], rows.value(2 + i).toString());
  }
  return layer;
}

}  // namespace

std::unique_ptr<TGIS_LayerVector> ReadLayerFromCacheDatabase(QSqlDatabase& ADatabase, const QString& ATechName,
                                                             const QString& AStatement) {
  // Only EVardokError counts as a missing cache entry; other exceptions reach the caller.
  try {
    return ReadLayer(ADatabase, ATechName, AStatement);
  } catch (const EVardokError&) {
    // Field lists the layer refuses (a damaged file): no cached layer.
    return nullptr;
  }
}
