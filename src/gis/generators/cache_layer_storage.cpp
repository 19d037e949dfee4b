#include "gis/generators/cache_layer_storage.h"

#include <cpl_conv.h>
#include <ogr_api.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/vardok_error.h"
#include "gis/generators/gis_layer_vector.h"

namespace {

void Exec(QSqlQuery& AQuery) {
  if (!AQuery.exec()) throw EVardokError::CreateStr(AQuery.lastError().text());
}

void Exec(QSqlDatabase& ADatabase, const QString& ASQL) {
  QSqlQuery q(ADatabase);
  if (!q.exec(ASQL)) throw EVardokError::CreateStr(q.lastError().text() + QStringLiteral(": ") + ASQL);
}

QSqlQuery Prepared(QSqlDatabase& ADatabase, const QString& ASQL) {
  QSqlQuery q(ADatabase);
  if (!q.prepare(ASQL)) throw EVardokError::CreateStr(q.lastError().text() + QStringLiteral(": ") + ASQL);
  return q;
}

QString WKTOf(OGRGeometryH AGeometry) {
  char* text = nullptr;
  if (!AGeometry || OGR_G_ExportToWkt(AGeometry, &text) != OGRERR_NONE) {
    CPLFree(text);
    return QString();
  }
  const QString wkt = QString::fromUtf8(text);
  CPLFree(text);
  return wkt;
}

// Field columns are named by position: field names of a statement may be any text.
QString FieldColumn(qint32 AIndex) { return QStringLiteral("F%1").arg(AIndex); }

}  // namespace

QString SqlQuotedIdentifier(const QString& AName) {
  QString quoted = AName;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void WriteLayerToCacheDatabase(QSqlDatabase& ADatabase, const TGIS_LayerVector& ALayer, const QString& ATechName,
                               const QString& AStatement, const TGIS_BusyEvent& ABusyEvent) {
  const QString geo = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[0]);
  const QString fea = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[1]);
  const QString idx = SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[2]);
  if (!ADatabase.transaction()) throw EVardokError::CreateStr(ADatabase.lastError().text());
  try {
    Exec(ADatabase, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kCacheLayerRegistryTable +
                        QStringLiteral(" (NAME TEXT NOT NULL UNIQUE, EPSG INTEGER, FIELDS TEXT, STATEMENT TEXT, "
                                       "PRIMARY KEY(NAME))"));
    QJsonArray fields;
    QStringList columns, placeholders;
    for (qint32 i = 0; i < ALayer.Fields().size(); ++i) {
      fields.append(QJsonObject{{QStringLiteral("name"), ALayer.Fields()[i].Name},
                                {QStringLiteral("width"), ALayer.Fields()[i].Width}});
      columns << FieldColumn(i) + QStringLiteral(" TEXT");
      placeholders << QStringLiteral("?");
    }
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
      const qint64 uid = s + 1;
      OGRGeometryH geometry = ALayer.Geometry(s);
      g.addBindValue(uid);
      g.addBindValue(WKTOf(geometry));
      Exec(g);
      f.addBindValue(uid);
      for (qint32 i = 0; i < ALayer.Fields().size(); ++i) f.addBindValue(ALayer.FieldValue(s, i));
      Exec(f);
      OGREnvelope e;
      OGR_G_GetEnvelope(geometry, &e);
      x.addBindValue(uid);
      x.addBindValue(e.MinX);
      x.addBindValue(e.MinY);
      x.addBindValue(e.MaxX);
      x.addBindValue(e.MaxY);
      Exec(x);
    }
    if (ABusyEvent) ABusyEvent(count, count, abort);
    if (!ADatabase.commit()) throw EVardokError::CreateStr(ADatabase.lastError().text());
  } catch (...) {
    ADatabase.rollback();
    throw;
  }
}

std::unique_ptr<TGIS_LayerVector> ReadLayerFromCacheDatabase(QSqlDatabase& ADatabase, const QString& ATechName,
                                                             const QString& AStatement) {
  QSqlQuery reg(ADatabase);
  if (!reg.prepare(QStringLiteral("SELECT EPSG, FIELDS, STATEMENT FROM ") + kCacheLayerRegistryTable +
                   QStringLiteral(" WHERE NAME = ?")))
    return nullptr;
  reg.addBindValue(ATechName);
  if (!reg.exec() || !reg.next()) return nullptr;
  if (reg.value(2).toString() != AStatement) return nullptr;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(reg.value(0).toInt());
  const QJsonArray fields = QJsonDocument::fromJson(reg.value(1).toString().toUtf8()).array();
  QStringList names;
  for (const QJsonValue& v : fields) {
    const QJsonObject field = v.toObject();
    names << field.value(QStringLiteral("name")).toString();
    layer->AddField(names.last(), field.value(QStringLiteral("width")).toInt());
  }
  QSqlQuery rows(ADatabase);
  rows.setForwardOnly(true);
  const QString sql = QStringLiteral("SELECT g.WKT, f.* FROM ") + SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[0]) +
                      QStringLiteral(" g JOIN ") + SqlQuotedIdentifier(ATechName + kCacheLayerSuffixes[1]) +
                      QStringLiteral(" f ON f.UID = g.UID ORDER BY g.UID");
  if (!rows.exec(sql)) return nullptr;
  while (rows.next()) {
    const qint32 shape = layer->AddShapeFromWKT(rows.value(0).toString());
    if (shape < 0) continue;
    // Column 1 is the UID, the fields follow in their order.
    for (qint32 i = 0; i < names.size(); ++i) layer->SetFieldValue(shape, names[i], rows.value(2 + i).toString());
  }
  return layer;
}
