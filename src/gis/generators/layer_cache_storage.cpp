/*
 * Stores a vector layer in an SQLite file and builds it again from there. The writer replaces
 * three tables and one registry row inside a single transaction; the reader starts from the
 * registry row, recreates the fields it describes and then adds the shapes with their values. The
 * two sides agree on the table suffixes, on the columns F0, F1 and so on, and on the line format
 * of FIELDS, so a change to one of these has to be made in both functions. Failing statements
 * raise in the writer, while the reader answers nullptr.
 */
#include "gis/generators/layer_cache_storage.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <ogr_api.h>

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_vector.h"

namespace {

const QString kRegistry = QStringLiteral("ttkGISLayerSQL");

// A layer name as the cache makes them: ASCII letters, digits, "_" and "-" (the hash
// -2^31 keeps its sign); it stands in statements in double quotes.
bool PlainName(const QString& AName) {
  // An empty name is refused here because the loop below would let it pass.
  if (AName.isEmpty()) return false;
  for (const QChar c : AName)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'-') return false;
  return true;
}

// The quoted name of one of the layer's tables.
QString Table(const QString& AName, const char* ASuffix) { return u'"' + AName + QLatin1String(ASuffix) + u'"'; }

// An own connection to the file, closed and removed with the object.
class TCacheConnection {
 public:
  // The random part gives each object its own entry in Qt's process-wide connection list, so two
  // connections to the same file do not replace each other.
  explicit TCacheConnection(const QString& AFile)
      : FName(QStringLiteral("vardok_layer_cache_") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FName);
    db.setDatabaseName(AFile);
    FOpen = db.open();
  }
  ~TCacheConnection() {
    {
      // The inner block ends this handle's life before removeDatabase runs; Qt expects no
      // QSqlDatabase or query to use a connection that is being removed. For the same reason
      // callers declare their handles and queries after the TCacheConnection, so that those are
      // destroyed first.
      QSqlDatabase db = QSqlDatabase::database(FName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FName);
  }
  bool IsOpen() const { return FOpen; }
  // The false keeps Qt from trying to open the connection again, so LastError still reports the
  // failed open.
  QSqlDatabase Database() const { return QSqlDatabase::database(FName, false); }
  QString LastError() const { return Database().lastError().text(); }

 private:
  QString FName;
  bool FOpen = false;
};

// For statements without bound values; the SQL text is added to the message, so the failing
// statement can be told from the error alone.
void Exec(QSqlQuery& AQuery, const QString& ASQL) {
  if (!AQuery.exec(ASQL)) throw EVardokError::CreateStr(AQuery.lastError().text() + QStringLiteral(": ") + ASQL);
}

void ExecPrepared(QSqlQuery& AQuery) {
  if (!AQuery.exec()) throw EVardokError::CreateStr(AQuery.lastError().text() + QStringLiteral(": ") + AQuery.lastQuery());
}

}  // namespace

void SetDefaultPointLayerStyle(TGIS_LayerVector& ALayer) {
  // Taken by reference: the settings must land in the layer's own list, not in a copy.
  TGIS_LayerParams& p = ALayer.ParamsList;
  p.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
  p.SetInteger(QStringLiteral("Marker.Size"), 120);
  p.SetInteger(QStringLiteral("Marker.SmartSize"), -8);
  p.SetInteger(QStringLiteral("Marker.OutlineWidth"), 2);
  p.SetColor(QStringLiteral("Line.OutlineColor"), 0xFF000000u);
  p.SetColor(QStringLiteral("Label.Color"), 0xFFD3D3D3u);
}

bool WriteLayerToCacheDatabase(qint32 AHash, const TGISLayer* ALayer, const QString& ASQLiteFile,
                               const TGIS_BusyEvent& ABusyEvent) {
  // A null pointer fails the cast as well, so it is answered with false before the file is
  // touched.
  const auto* layer = dynamic_cast<const TGIS_LayerVector*>(ALayer);
  if (!layer) return false;
  // Hash 5 gives "L_5", hash -7 gives "L_-7"; the minus sign is why the table names have to stand
  // in double quotes.
  const QString name = QStringLiteral("L_") + QString::number(AHash);
  TCacheConnection connection(ASQLiteFile);
  if (!connection.IsOpen()) throw EVardokError::CreateStr(connection.LastError());
  QSqlDatabase db = connection.Database();
  QSqlQuery q(db);
  // SQLite includes creating and dropping tables in a transaction, so a failure further down
  // brings the previous stored layer back whole.
  db.transaction();
  try {
    Exec(q, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kRegistry +
                QStringLiteral(" (NAME TEXT NOT NULL PRIMARY KEY, EPSG INTEGER, FIELDS TEXT)"));
    // Dropping the tables and deleting the registry row go together: the CREATE TABLE statements
    // below have no IF NOT EXISTS, and NAME is the registry's primary key.
    for (const char* suffix : {"_GEO", "_FEA", "_IDX"}) Exec(q, QStringLiteral("DROP TABLE IF EXISTS ") + Table(name, suffix));
    QSqlQuery del(db);
    del.prepare(QStringLiteral("DELETE FROM ") + kRegistry + QStringLiteral(" WHERE NAME = :P0"));
    del.bindValue(QStringLiteral(":P0"), name);
    ExecPrepared(del);

    // The fields that are not deleted, in field order.
    QList<const TGIS_FieldInfo*> fields;
    for (const TGIS_FieldInfo& f : layer->Fields())
      if (!f.Deleted) fields.append(&f);
    QStringList fieldLines, columns, marks;
    for (qsizetype i = 0; i < fields.size(); ++i) {
      const TGIS_FieldInfo& f = *fields.at(i);
      // Line i describes column Fi. The reader relies on this position, as the column name does
      // not carry the field's name.
      fieldLines.append(f.NewName + u'\t' + QString::number(f.FieldType) + u'\t' + QString::number(f.Width) + u'\t' +
                        QString::number(f.Decimals));
      columns.append(QStringLiteral("F") + QString::number(i) + QStringLiteral(" TEXT"));
      // Numbered from 1 because :P0 is the uid.
      marks.append(QStringLiteral(":P") + QString::number(i + 1));
    }
    Exec(q, QStringLiteral("CREATE TABLE ") + Table(name, "_GEO") +
                QStringLiteral(" (UID INTEGER PRIMARY KEY, GEOMETRY BLOB, XMIN REAL, YMIN REAL, XMAX REAL, YMAX REAL)"));
    Exec(q, QStringLiteral("CREATE TABLE ") + Table(name, "_FEA") + QStringLiteral(" (UID INTEGER PRIMARY KEY") +
                (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", "))) + u')');
    Exec(q, QStringLiteral("CREATE TABLE ") + Table(name, "_IDX") +
                QStringLiteral(" (UID INTEGER PRIMARY KEY, XMIN REAL, XMAX REAL, YMIN REAL, YMAX REAL)"));
    QSqlQuery reg(db);
    reg.prepare(QStringLiteral("INSERT INTO ") + kRegistry + QStringLiteral(" (NAME, EPSG, FIELDS) VALUES (:P0, :P1, :P2)"));
    reg.bindValue(QStringLiteral(":P0"), name);
    reg.bindValue(QStringLiteral(":P1"), layer->EPSG());
    reg.bindValue(QStringLiteral(":P2"), fieldLines.join(u'\n'));
    ExecPrepared(reg);

    QSqlQuery geo(db), fea(db), idx(db);
    geo.prepare(QStringLiteral("INSERT INTO ") + Table(name, "_GEO") +
                QStringLiteral(" (UID, GEOMETRY, XMIN, YMIN, XMAX, YMAX) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"));
    // With two fields and the name L_5 this becomes INSERT INTO "L_5_FEA" (UID, F0, F1) VALUES
    // (:P0, :P1, :P2). Without fields the UID stands alone.
    fea.prepare(QStringLiteral("INSERT INTO ") + Table(name, "_FEA") + QStringLiteral(" (UID") +
                [&] {
                  QString s;
                  for (qsizetype i = 0; i < fields.size(); ++i) s += QStringLiteral(", F") + QString::number(i);
                  return s;
                }() +
                QStringLiteral(") VALUES (:P0") + (marks.isEmpty() ? QString() : QStringLiteral(", ") + marks.join(QStringLiteral(", "))) +
                u')');
    idx.prepare(QStringLiteral("INSERT INTO ") + Table(name, "_IDX") +
                QStringLiteral(" (UID, XMIN, XMAX, YMIN, YMAX) VALUES (:P0, :P1, :P2, :P3, :P4)"));
    const qint32 count = layer->ShapeCount();
    bool abort = false;
    for (qint32 s = 0; s < count; ++s) {
      // Called at shapes 0, 1000, 2000 and so on, before the hidden test, so progress goes on
      // through long runs of hidden shapes. With 2500 shapes the call after the loop reports 2500
      // as the last position.
      if (ABusyEvent && s % 1000 == 0) ABusyEvent(s, count, abort);
      // A hidden shape, like one without a geometry below, gets no row in any of the three tables.
      if (layer->IsHidden(s)) continue;
      OGRGeometryH g = layer->CloneGeometry(s);
      if (!g) continue;
      // The buffer is sized first because the export writes into memory the caller provides; it is
      // filled completely, so it need not be initialised.
      QByteArray wkb(OGR_G_WkbSize(g), Qt::Uninitialized);
      OGR_G_ExportToWkb(g, wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()));
      // CloneGeometry hands over a copy, which has to be freed here for each shape.
      OGR_G_DestroyGeometry(g);
      const TGIS_Extent e = layer->ShapeExtent(s);
      const qint64 uid = TGIS_LayerVector::Uid(s);
      geo.bindValue(QStringLiteral(":P0"), uid);
      geo.bindValue(QStringLiteral(":P1"), wkb);
      geo.bindValue(QStringLiteral(":P2"), e.XMin);
      geo.bindValue(QStringLiteral(":P3"), e.YMin);
      geo.bindValue(QStringLiteral(":P4"), e.XMax);
      geo.bindValue(QStringLiteral(":P5"), e.YMax);
      ExecPrepared(geo);
      fea.bindValue(QStringLiteral(":P0"), uid);
      for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString v = layer->FieldValue(s, fields.at(i)->NewName);
        // Empty text is stored as NULL, so after reading, an empty value and one never set are the
        // same.
        fea.bindValue(QStringLiteral(":P") + QString::number(i + 1), v.isEmpty() ? QVariant() : QVariant(v));
      }
      ExecPrepared(fea);
      idx.bindValue(QStringLiteral(":P0"), uid);
      idx.bindValue(QStringLiteral(":P1"), e.XMin);
      idx.bindValue(QStringLiteral(":P2"), e.XMax);
      idx.bindValue(QStringLiteral(":P3"), e.YMin);
      idx.bindValue(QStringLiteral(":P4"), e.YMax);
      ExecPrepared(idx);
    }
    if (ABusyEvent) ABusyEvent(count, count, abort);
    db.commit();
  } catch (...) {
    // Also reached when the busy callback throws. The prepared queries are already destroyed by
    // then, as they live inside the try block.
    db.rollback();
    throw;
  }
  return true;
}

std::unique_ptr<TGIS_LayerVector> ReadLayerFromCacheDatabase(const QString& ALayerName, const QString& ASQLiteFile) {
  // The name is put into the SQL text of the table names and cannot be bound there, so it is
  // checked before use. The file test matters because SQLite would otherwise create a missing file
  // on opening.
  if (!PlainName(ALayerName) || !QFileInfo::exists(ASQLiteFile)) return nullptr;
  TCacheConnection connection(ASQLiteFile);
  if (!connection.IsOpen()) return nullptr;
  QSqlDatabase db = connection.Database();
  QSqlQuery reg(db);
  reg.prepare(QStringLiteral("SELECT EPSG, FIELDS FROM ") + kRegistry + QStringLiteral(" WHERE NAME = :P0"));
  reg.bindValue(QStringLiteral(":P0"), ALayerName);
  if (!reg.exec() || !reg.next()) return nullptr;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->SetEPSG(reg.value(0).toInt());
  QStringList names;
  // A layer without fields has an empty FIELDS text; skipping empty parts then leaves no field
  // lines instead of one that fails.
  for (const QString& line : reg.value(1).toString().split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split(u'\t');
    // One malformed line gives up the whole layer, since the later names would no longer match
    // their columns.
    if (parts.size() != 4) return nullptr;
    try {
      // The remainder brings a number from 0 upward into the range 0 to 4: 3 stays 3, 7 becomes 2.
      layer->AddField(parts.at(0), TGIS_FieldType(parts.at(1).toInt() % 5), parts.at(2).toInt(), parts.at(3).toInt());
    } catch (const std::exception&) {
      return nullptr;
    }
    names.append(parts.at(0));
  }
  QString columns;
  for (qsizetype i = 0; i < names.size(); ++i) columns += QStringLiteral(", F.F") + QString::number(i);
  QSqlQuery rows(db);
  rows.setForwardOnly(true);
  // The left join keeps a shape whose attribute row is missing; its values come back as NULL. The
  // order by uid makes the shape order repeatable.
  if (!rows.exec(QStringLiteral("SELECT G.GEOMETRY") + columns + QStringLiteral(" FROM ") + Table(ALayerName, "_GEO") +
                 QStringLiteral(" G LEFT JOIN ") + Table(ALayerName, "_FEA") + QStringLiteral(" F ON F.UID = G.UID ORDER BY G.UID")))
    return nullptr;
  while (rows.next()) {
    const QByteArray wkb = rows.value(0).toByteArray();
    OGRGeometryH g = nullptr;
    // A geometry that cannot be parsed costs its own shape and not the layer. OGR reads the byte
    // order from the data itself.
    if (OGR_G_CreateFromWkb(wkb.constData(), nullptr, &g, int(wkb.size())) != OGRERR_NONE || !g) continue;
    const qint32 shape = layer->AddShape(g);
    // Freed before the result is tested, so a refused shape does not leak its geometry.
    OGR_G_DestroyGeometry(g);
    if (shape < 0) continue;
    for (qsizetype i = 0; i < names.size(); ++i) {
      // Column 0 is the geometry, so field i is found in column i + 1.
      const QVariant v = rows.value(int(i + 1));
      if (!v.isNull()) layer->SetFieldValue(shape, names.at(i), v.toString());
    }
  }
  return layer;
}
