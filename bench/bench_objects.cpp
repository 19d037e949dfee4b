// Saving and loading one stored borehole (200 layers, 100 samples, a data sequence
// of 10,000 values) through the persistence service, on SQLite (a file in a
// temporary folder) and on PostgreSQL, each beside its floors measured in the same
// run: the gateway writing as many rows in one command set plus the zipped sequence
// blob and reading them back with plain selects; the bare library writing as many
// rows and the blob. The load is followed by its first use: the numbers a caller
// reads once (layer depths, sample depths, the sequence's depths and values). The
// bare read floor reads the object's own rows from its own tables with the bare
// library and takes the same numbers from them; both sums must agree. The ratios are
// printed at the end. PostgreSQL: the server VARDOK_BENCH_PG names, else one the run
// starts and stops (bench_servers.h).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "bench_check.h"
#include "bench_median.h"
#include "bench_postgres.h"

#include "core/zip/zip_helpers.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "model/database/command_model.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

constexpr qint32 kLayers = 200;
constexpr qint32 kSamples = 100;
constexpr qint32 kValues = 10000;
const QString kPrj = QStringLiteral("BENCH1");

QMap<QString, double> gMillis;
// Per database, how many numbers the first use and the bare read agreed on.
QMap<QString, qint64> gSameNumbers;

void Exec(TVDOBASDatabase& db, const QString& sql) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = sql;
  set.CommandSet.Add(std::move(cmd));
  db.VDO_ExecuteCommandSet(set);
}

void DropTables(TVDOBASDatabase& db) {
  for (const char* t : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG", "LOC_BORHEAD", "LOC_BORHEAD2", "LOC_BORLAYER",
                        "LOC_BORSAMPL", "LOC_BORFILTR", "LOC_BORSNDREG", "LOC_BORSNDDAT", "DEF_BORHEAD",
                        "DEF_BORHEAD2", "HIS_BORHEAD", "BENCH_FLOOR", "BENCH_BLOB"}) {
    const QString name = db.VDO_GetPrefixTabName(QString::fromLatin1(t));
    if (db.VDO_TableExists(name)) Exec(db, VDO_DDLDropTable(db.VDO_GetSchemaTabName(name)));
  }
}

std::unique_ptr<TVClass_VardokObject> MakeBorehole(TVardokObjectDatabase& store, qint32 loc) {
  auto o = TVClass_VardokObject::Database_Create(nullptr);
  o->RUNTIME_InitialisationNewInProject(QString(), kPrj, loc, store.ObjectTypeDefinitions(), QStringLiteral("BOR"));
  o->GENDATA_SetLongName(QStringLiteral("Bench ") + QString::number(loc));
  TVClass_Table* layers = o->TABLES_TableNeeded(2);
  for (qint32 i = 0; i < kLayers; ++i) {
    TVClass_Record* r = layers->AppendObjectRecord();
    r->SetValue(2, QString::number(0.25 * (i + 1)));
    r->SetValue(3, QStringLiteral("S,u,g'"));
  }
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  for (qint32 i = 0; i < kSamples; ++i) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(2, kPrj + QStringLiteral("%1PRB%2").arg(loc, 4, 10, QChar(u'0')).arg(i + 1, 3, 10, QChar(u'0')));
    r->SetValue(3, QString::number(i * 0.5));
    r->SetValue(4, QString::number(i * 0.5 + 0.2));
  }
  TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
  for (qint32 i = 0; i < kValues; ++i) {
    TVClass_Record* r = seq->AppendObjectRecord();
    r->SetValue(3, QString::number(0.01 * (i + 1), 'f', 2));
    r->SetValue(4, QString::number(1.0 + (i % 97) * 0.37, 'f', 3));
  }
  o->TTABS_UpdateSummaryTable(CatT_DataSequence);
  return o;
}

// The floor: the same rows through the bare gateway, one command set, and the same
// zipped blob; then plain selects of both.
void Floor(TVDOBASDatabase& db, const QString& tag, qint32 iteration, double& writeMs, double& readMs) {
  const QString table = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_FLOOR"));
  const QString blobTable = db.VDO_GetPrefixTabName(QStringLiteral("BENCH_BLOB"));
  TVDO_DF_TabDef def;
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("LOCID"), vardft_Int, 4, 0, ftInteger, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("RECID"), vardft_Int, 4, 0, ftInteger, 1));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("A"), vardft_Text, 20, 0, ftString, 2));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("B"), vardft_Double, 20, 0, ftFloat, 3));
  TVDO_DF_TabDef blobDef;
  blobDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("LOCID"), vardft_Int, 4, 0, ftInteger, 0));
  blobDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("DATA"), vardft_Blob, 0, 0, ftBlob, 1));
  if (!db.VDO_TableExists(table)) {
    Exec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(table), def, *db.DatabaseSettings()->DDL()));
    Exec(db, VDO_DDLCreateTable(db.VDO_GetSchemaTabName(blobTable), blobDef, *db.DatabaseSettings()->DDL()));
  }
  QElapsedTimer timer;
  timer.start();
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (LOCID, RECID, A, B) VALUES (:P0, :P1, :P2, :P3)");
  cmd->TabDef.Assign(def);
  for (qint32 i = 0; i < kLayers + 2 * kSamples + 2; ++i) {
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    row->SetIntValue(0, iteration);
    row->SetIntValue(1, i + 1);
    row->SetStringValue(2, QStringLiteral("S,u,g'"));
    row->SetStringValue(3, QString::number(i * 0.25));
  }
  set.CommandSet.Add(std::move(cmd));
  auto blobRow = std::make_unique<TVDO_DF_ExecuteCommand>();
  blobRow->SQLCmd = QStringLiteral("INSERT INTO ") + blobTable + QStringLiteral(" (LOCID) VALUES (:P0)");
  blobRow->TabDef.Assign(blobDef);
  blobRow->AppendRecord()->SetIntValue(0, iteration);
  set.CommandSet.Add(std::move(blobRow));
  db.VDO_ExecuteCommandSet(set);
  QString text;
  for (qint32 i = 0; i < kValues; ++i)
    text += QString::number(0.01 * (i + 1), 'f', 2) + u'\t' + QString::number(1.0 + (i % 97) * 0.37, 'f', 3) +
            QStringLiteral("\r\n");
  TVardokStream s;
  s.WriteSingleAnsiString(text);
  QByteArray bytes = s.Data();
  ZipStreamAsEntry(bytes, QStringLiteral("SNDDATA"));
  TVardokStream zipped(bytes);
  db.VDO_PutBlobData(blobTable, QStringLiteral("DATA"), QStringLiteral("LOCID = ") + QString::number(iteration), ftBlob,
                     zipped);
  writeMs += timer.nsecsElapsed() / 1e6;
  timer.restart();
  QSqlQuery q(db.NativeFDConnection());
  db.VDO_OpenQuery(q, QStringLiteral("SELECT LOCID, RECID, A, B FROM ") + table + QStringLiteral(" WHERE LOCID = ") +
                          QString::number(iteration) + QStringLiteral(" ORDER BY RECID"));
  qint64 n = 0;
  while (q.next()) n += q.value(2).toString().size() + q.value(3).toString().size();
  TVardokStream blob;
  db.VDO_GetBlobData(QStringLiteral("SELECT DATA FROM ") + blobTable + QStringLiteral(" WHERE LOCID = ") +
                         QString::number(iteration),
                     blob);
  QByteArray back = blob.Data();
  UnzipFirstEntryInStream(back);
  TVardokStream content(back);
  n += content.ReadSingleAnsiString().split(QStringLiteral("\r\n")).size();
  benchmark::DoNotOptimize(n);
  readMs += timer.nsecsElapsed() / 1e6;
  (void)tag;
}

// The data sequence's blob as the floors write it: "depth<TAB>value" lines in the
// stream's 8-bit text, zipped as one entry (the stored format).
QByteArray FloorBlob() {
  QByteArray text;
  text.reserve(kValues * 16);
  char line[64];
  for (qint32 i = 0; i < kValues; ++i)
    text.append(line, std::snprintf(line, sizeof line, "%.2f\t%.3f\r\n", 0.01 * (i + 1), 1.0 + (i % 97) * 0.37));
  ZipStreamAsEntry(text, QStringLiteral("SNDDATA"));
  return text;
}

constexpr qint32 kFloorRows = kLayers + 2 * kSamples + 2;

// The bare sqlite3 write floor: the same number of rows and the blob written in one
// transaction with a prepared insert.
void BareSQLiteFloor(const QString& AFile, qint32 AIteration, double& writeMs) {
  sqlite3* db = nullptr;
  sqlite3_open(AFile.toUtf8().constData(), &db);
  if (AIteration == 1) sqlite3_exec(db, "DROP TABLE IF EXISTS BARE_ROWS; DROP TABLE IF EXISTS BARE_BLOB", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS BARE_ROWS (LOCID INTEGER, RECID INTEGER, A VARCHAR(20), B DOUBLE)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS BARE_BLOB (LOCID INTEGER, DATA BLOB)", nullptr, nullptr, nullptr);
  // Keyed as the product's tables are: without it every read scans the rows of all earlier
  // iterations and the floor grows with the run.
  sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS BARE_ROWS_KEY ON BARE_ROWS (LOCID, RECID)", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS BARE_BLOB_KEY ON BARE_BLOB (LOCID)", nullptr, nullptr, nullptr);
  QElapsedTimer timer;
  timer.start();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO BARE_ROWS (LOCID, RECID, A, B) VALUES (?, ?, ?, ?)", -1, &ins, nullptr);
  for (qint32 i = 0; i < kFloorRows; ++i) {
    sqlite3_bind_int(ins, 1, AIteration);
    sqlite3_bind_int(ins, 2, i + 1);
    sqlite3_bind_text(ins, 3, "S,u,g'", 6, SQLITE_STATIC);
    sqlite3_bind_double(ins, 4, i * 0.25);
    sqlite3_step(ins);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  const QByteArray blob = FloorBlob();
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO BARE_BLOB (LOCID, DATA) VALUES (?, ?)", -1, &put, nullptr);
  sqlite3_bind_int(put, 1, AIteration);
  sqlite3_bind_blob(put, 2, blob.constData(), int(blob.size()), SQLITE_STATIC);
  sqlite3_step(put);
  sqlite3_finalize(put);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  writeMs += timer.nsecsElapsed() / 1e6;
  sqlite3_close(db);
}

// The bare libpq write floor: the rows through a prepared insert in pipeline mode and
// the blob as a binary parameter, in one transaction.
void BarePostgresFloor(qint32 AIteration, double& writeMs) {
  PGconn* conn = BarePostgresConnect();
  if (!conn) return;
  auto exec = [&](const char* sql) { PQclear(PQexec(conn, sql)); };
  exec("SET client_min_messages TO WARNING");
  if (AIteration == 1) exec("DROP TABLE IF EXISTS BARE_ROWS; DROP TABLE IF EXISTS BARE_BLOB");
  exec("CREATE TABLE IF NOT EXISTS BARE_ROWS (LOCID INTEGER, RECID INTEGER, A VARCHAR(20), B DOUBLE PRECISION)");
  exec("CREATE TABLE IF NOT EXISTS BARE_BLOB (LOCID INTEGER, DATA BYTEA)");
  exec("CREATE INDEX IF NOT EXISTS BARE_ROWS_KEY ON BARE_ROWS (LOCID, RECID)");
  exec("CREATE INDEX IF NOT EXISTS BARE_BLOB_KEY ON BARE_BLOB (LOCID)");
  QElapsedTimer timer;
  timer.start();
  exec("BEGIN");
  PQclear(PQprepare(conn, "bare_ins", "INSERT INTO BARE_ROWS (LOCID, RECID, A, B) VALUES ($1, $2, $3, $4)", 4,
                    nullptr));
  PQenterPipelineMode(conn);
  char loc[16], rec[16], val[32];
  std::snprintf(loc, sizeof loc, "%d", AIteration);
  for (qint32 i = 0; i < kFloorRows; ++i) {
    std::snprintf(rec, sizeof rec, "%d", i + 1);
    std::snprintf(val, sizeof val, "%.17g", i * 0.25);
    const char* values[4] = {loc, rec, "S,u,g'", val};
    PQsendQueryPrepared(conn, "bare_ins", 4, values, nullptr, nullptr, 0);
  }
  BarePipelineSync(conn);
  PQexitPipelineMode(conn);
  exec("DEALLOCATE bare_ins");
  const QByteArray blob = FloorBlob();
  const char* blobValues[2] = {loc, blob.constData()};
  const int lengths[2] = {0, int(blob.size())};
  const int formats[2] = {0, 1};
  PQclear(PQexecParams(conn, "INSERT INTO BARE_BLOB (LOCID, DATA) VALUES ($1, $2)", 2, nullptr, blobValues, lengths,
                       formats, 0));
  exec("COMMIT");
  writeMs += timer.nsecsElapsed() / 1e6;
  PQfinish(conn);
}

// What the bare readers take from the object's rows: its tables (the schema's names)
// and, per table, the columns whose numbers the first use reads.
struct TBareTable {
  QByteArray Name;
  QList<QByteArray> Numbers;
  QByteArray Blob;  // the zipped sequence lines, when the table holds them
};

// The numbers of one blob's "depth<TAB>value" lines, added up (read with the standard
// library's quickest reader).
double SumSequenceBlob(const void* AData, qsizetype ASize, qint64& ACount) {
  QByteArray bytes(static_cast<const char*>(AData), ASize);
  UnzipFirstEntryInStream(bytes);
  double sum = 0;
  const char* p = bytes.constData();
  const char* const end = p + bytes.size();
  while (p < end) {
    double number = 0;
    const auto [next, error] = std::from_chars(p, end, number);
    if (error != std::errc()) break;
    sum += number;
    ++ACount;
    p = next;
    if (p < end && *p == '\t') ++p;
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
  }
  return sum;
}

// A text-format number column's value.
double TextNumber(const char* AText, int ALength) {
  double number = 0;
  std::from_chars(AText, AText + ALength, number);
  return number;
}

// The bare sqlite3 read of the object's rows on a connection kept open, as the
// product keeps its own: one prepared select per table, every column fetched, the
// number columns as numbers; the sequence blob unzipped and its lines' numbers read.
double BareSQLiteRead(sqlite3* db, const QList<TBareTable>& ATables, qint32 ALoc, qint64& ACount, double& readMs) {
  QElapsedTimer timer;
  timer.start();
  double sum = 0;
  qint64 bytes = 0;
  for (const TBareTable& t : ATables) {
    const QByteArray sql = "SELECT * FROM " + t.Name + " WHERE PRJ_ID = ? AND LOCID = ?";
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &sel, nullptr);
    const QByteArray prj = kPrj.toUtf8();
    sqlite3_bind_text(sel, 1, prj.constData(), int(prj.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(sel, 2, ALoc);
    const int columns = sqlite3_column_count(sel);
    std::vector<int> numbers;
    int blob = -1;
    for (int c = 0; c < columns; ++c) {
      const char* name = sqlite3_column_name(sel, c);
      for (const QByteArray& n : t.Numbers)
        if (qstricmp(name, n.constData()) == 0) numbers.push_back(c);
      if (!t.Blob.isEmpty() && qstricmp(name, t.Blob.constData()) == 0) blob = c;
    }
    while (sqlite3_step(sel) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        if (c == blob || std::find(numbers.begin(), numbers.end(), c) != numbers.end()) continue;
        if (sqlite3_column_text(sel, c)) bytes += sqlite3_column_bytes(sel, c);
      }
      for (const int c : numbers) {
        sum += sqlite3_column_double(sel, c);
        ++ACount;
      }
      if (blob >= 0) sum += SumSequenceBlob(sqlite3_column_blob(sel, blob), sqlite3_column_bytes(sel, blob), ACount);
    }
    sqlite3_finalize(sel);
  }
  benchmark::DoNotOptimize(bytes);
  readMs += timer.nsecsElapsed() / 1e6;
  return sum;
}

// The bare libpq read of the object's rows on a connection kept open, as the product
// keeps its own: a text-format select per table, the number columns read as numbers,
// the blob column in binary format.
double BarePostgresRead(PGconn* conn, const QList<TBareTable>& ATables, qint32 ALoc, qint64& ACount,
                        double& readMs) {
  if (!conn) return 0;
  QElapsedTimer timer;
  timer.start();
  double sum = 0;
  qint64 bytes = 0;
  char loc[16];
  std::snprintf(loc, sizeof loc, "%d", ALoc);
  const QByteArray prj = kPrj.toUtf8();
  const char* key[2] = {prj.constData(), loc};
  for (const TBareTable& t : ATables) {
    const QByteArray sql = "SELECT * FROM " + t.Name + " WHERE PRJ_ID = $1 AND LOCID = $2";
    // Text results, but the blob's bytes as they are.
    PGresult* rows = PQexecParams(conn, sql.constData(), 2, nullptr, key, nullptr, nullptr, t.Blob.isEmpty() ? 0 : 1);
    std::vector<int> numbers;
    for (const QByteArray& n : t.Numbers)
      if (const int c = PQfnumber(rows, n.constData()); c >= 0) numbers.push_back(c);
    const int blob = t.Blob.isEmpty() ? -1 : PQfnumber(rows, t.Blob.constData());
    for (int r = 0; r < PQntuples(rows); ++r) {
      for (int c = 0; c < PQnfields(rows); ++c) bytes += PQgetlength(rows, r, c);
      for (const int c : numbers) {
        sum += TextNumber(PQgetvalue(rows, r, c), PQgetlength(rows, r, c));
        ++ACount;
      }
      if (blob >= 0 && !PQgetisnull(rows, r, blob))
        sum += SumSequenceBlob(PQgetvalue(rows, r, blob), PQgetlength(rows, r, blob), ACount);
    }
    PQclear(rows);
  }
  benchmark::DoNotOptimize(bytes);
  readMs += timer.nsecsElapsed() / 1e6;
  return sum;
}

// The first use of a loaded borehole: each number a caller reads once, added up.
double FirstUse(TVClass_VardokObject& AObject, qint64& ACount) {
  double sum = 0;
  auto add = [&](const TVClass_Table* ATable, std::initializer_list<qint32> AFields) {
    for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i) {
      const TVClass_Record* r = ATable->GetRecord(i);
      for (const qint32 f : AFields) {
        sum += r->GetValueReal(f);
        ++ACount;
      }
    }
  };
  add(AObject.TABLES_FindTableByType(2), {2});
  add(AObject.TABLES_FindTableByType(9), {3, 4});
  add(AObject.TTABS_FindTempTable(CatT_DataSequence, 1), {3, 4});
  return sum;
}

// The object's tables as the bare readers name them, with the columns of the numbers
// the first use reads.
QList<TBareTable> BareTables(TVDOBASDatabase& db, TVClass_VardokObject& AObject) {
  auto table = [&](const char* ADesc) {
    return db.VDO_GetSchemaTabName(db.VDO_GetPrefixTabName(QStringLiteral("LOC_") + QLatin1String(ADesc))).toUtf8();
  };
  auto names = [&](qint32 AType, std::initializer_list<qint32> AFields) {
    QList<QByteArray> list;
    for (const qint32 f : AFields) list.append(AObject.TABLES_FindTableByType(AType)->FieldDefs()->GetFieldName(f).toUtf8());
    return list;
  };
  QList<TBareTable> tables;
  tables.append({table("LOCREG"), {}, {}});
  for (const char* t : {"BORHEAD", "BORHEAD2", "BORFILTR"}) tables.append({table(t), {}, {}});
  tables.append({table("BORLAYER"), names(2, {2}), {}});
  tables.append({table("BORSAMPL"), names(9, {3, 4}), {}});
  tables.append({table("BORSNDREG"), {}, QByteArrayLiteral("SNDDATA")});
  return tables;
}

void SaveAndLoad(benchmark::State& state, TVDOBASDatabase& db, const QString& tag, const QString& sqliteFile) {
  DropTables(db);
  auto defs = object_test::MakeDefinitions();
  TVardokObjectDatabase store(&db, defs.get());
  store.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
  auto service = TVClass_DBData_Object::CreateLocal();
  // Per iteration, each figure then the median of the iterations: the machine is shared,
  // and a mean moves with its slowest runs.
  QMap<QString, QList<double>> runs;
  qint32 loc = 0;
  QList<TBareTable> bareTables;
  // The bare readers' own connections, open for the whole run.
  sqlite3* bareSQLite = nullptr;
  PGconn* barePostgres = nullptr;
  if (sqliteFile.isEmpty())
    barePostgres = BarePostgresConnect();
  else
    sqlite3_open(sqliteFile.toUtf8().constData(), &bareSQLite);
  for (auto _ : state) {
    ++loc;
    auto o = MakeBorehole(store, loc);
    if (bareTables.isEmpty()) bareTables = BareTables(db, *o);
    QElapsedTimer timer;
    timer.start();
    service->OBJECT_LOCREGCmd(store, o.get(), tecmd_insert);
    service->OBJECT_SaveData(store, o.get(), SaveOpt(slo_CalcUpdateFlags));
    const double saveMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    auto loaded = TVClass_VardokObject::Database_Create(nullptr);
    service->OBJECT_LoadData(store, loaded.get(), kPrj, loc);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    // The first use: the sequence's version table is made when it is first wanted,
    // then every number is read once.
    timer.restart();
    qint64 usedNumbers = 0;
    const double usedSum = FirstUse(*loaded, usedNumbers);
    const double useMs = timer.nsecsElapsed() / 1e6;
    // The value rows are made when they are first wanted too (a save or an edit of the
    // values wants them).
    timer.restart();
    const TVClass_Table* values = loaded->TABLES_FindTableByType(11);
    benchmark::DoNotOptimize(values && values->GetRecordCount() > 0 ? values->GetRecord(0) : nullptr);
    const double valuesMs = timer.nsecsElapsed() / 1e6;
    if (loaded->TABLES_GetRecordCount(2) != kLayers || loaded->TABLES_GetRecordCount(9) != kSamples ||
        loaded->TABLES_GetRecordCount(11) != kValues || usedNumbers != kLayers + 2 * kSamples + 2 * kValues)
      state.SkipWithError("the object did not load back whole");
    double floorWrite = 0, floorRead = 0, bareWrite = 0, bareUse = 0;
    Floor(db, tag, loc, floorWrite, floorRead);
    qint64 bareNumbers = 0;
    double bareSum = 0;
    if (sqliteFile.isEmpty()) {
      BarePostgresFloor(loc, bareWrite);
      bareSum = BarePostgresRead(barePostgres, bareTables, loc, bareNumbers, bareUse);
    } else {
      BareSQLiteFloor(sqliteFile, loc, bareWrite);
      bareSum = BareSQLiteRead(bareSQLite, bareTables, loc, bareNumbers, bareUse);
    }
    // The same numbers on both sides, up to the last bits of the sum's rounding.
    if (bareNumbers != usedNumbers || std::fabs(bareSum - usedSum) > 1e-9 * std::fabs(usedSum)) {
      std::fprintf(stderr, "first use: %lld numbers, sum %.17g; bare read: %lld numbers, sum %.17g\n",
                   static_cast<long long>(usedNumbers), usedSum, static_cast<long long>(bareNumbers), bareSum);
      state.SkipWithError("the bare read and the first use read different numbers");
    }
    gSameNumbers[tag] = usedNumbers;
    runs[QStringLiteral("bare write ")].append(bareWrite);
    runs[QStringLiteral("bare read+use ")].append(bareUse);
    runs[QStringLiteral("save ")].append(saveMs);
    runs[QStringLiteral("load ")].append(loadMs);
    runs[QStringLiteral("load+use ")].append(loadMs + useMs);
    runs[QStringLiteral("load+use+values ")].append(loadMs + useMs + valuesMs);
    runs[QStringLiteral("floor write ")].append(floorWrite);
    runs[QStringLiteral("floor read ")].append(floorRead);
  }
  if (bareSQLite) sqlite3_close(bareSQLite);
  if (barePostgres) PQfinish(barePostgres);
  for (auto it = runs.cbegin(); it != runs.cend(); ++it) gMillis.insert(it.key() + tag, Median(it.value()));
  DropTables(db);
}

// Appending object records to a borehole's layer table, 1,250 and 20,000 rows: the
// cost per row must not grow with the table (each row takes the first free id).
void BM_AppendObjectRecords(benchmark::State& state) {
  object_test::InitRegistry();
  auto defs = object_test::MakeDefinitions();
  const qint32 rows = qint32(state.range(0));
  // The best run: the machine is shared, and the slowest runs say more about it.
  double micros = 0;
  for (auto _ : state) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, 1, defs.get(), QStringLiteral("BOR"));
    TVClass_Table* layers = o->TABLES_TableNeeded(2);
    QElapsedTimer timer;
    timer.start();
    for (qint32 i = 0; i < rows; ++i) layers->AppendObjectRecord()->SetValue(2, QString::number(0.25 * (i + 1)));
    const double run = timer.nsecsElapsed() / 1e3;
    if (micros == 0 || run < micros) micros = run;
    if (layers->GetRecordCount() != rows || layers->GetRecord(rows - 1)->RecordID != rows)
      state.SkipWithError("the rows did not take the ids 1 to n");
    state.PauseTiming();
    o.reset();
    // The freed rows are merged back outside the timing, not by the next run's first
    // large allocation.
    malloc_trim(0);
    state.ResumeTiming();
  }
  gMillis.insert(QStringLiteral("append %1").arg(rows), micros / rows);
}
BENCHMARK(BM_AppendObjectRecords)->Arg(1250)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(5))->UseRealTime();

void BM_ObjectSQLite(benchmark::State& state) {
  object_test::InitRegistry();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.db"));
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) {
    state.SkipWithError("no temporary file");
    return;
  }
  f.close();
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHOBJ"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  SaveAndLoad(state, db, QStringLiteral("sqlite"), file);
}
BENCHMARK(BM_ObjectSQLite)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(15))->UseRealTime();

void BM_ObjectPostgreSQL(benchmark::State& state) {
  object_test::InitRegistry();
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) {
    state.SkipWithError("no PostgreSQL server: none named by VARDOK_BENCH_PG and none could be started");
    for (auto _ : state) {
    }
    return;
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BENCHOBJPG"));
  db.VDO_OpenConnection(cs, QString(), true);
  SaveAndLoad(state, db, QStringLiteral("pg"), QString());
}
BENCHMARK(BM_ObjectPostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(BenchRepetitions(15))->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRunSpecified();
  benchmark::Shutdown();
  if (gMillis.contains(QStringLiteral("append 1250")) && gMillis.contains(QStringLiteral("append 20000")))
    BenchReport("append 20000 %9.2f us/row  append 1250 %9.2f us/row  ratio %.2f  (floor: the same append of 1,250 "
                "records, a row's time without growth)\n",
                gMillis.value(QStringLiteral("append 20000")), gMillis.value(QStringLiteral("append 1250")),
                gMillis.value(QStringLiteral("append 20000")) / gMillis.value(QStringLiteral("append 1250")));
  // Against the bare library first, then against the gateway's own reads and writes.
  // The load, alone and with its first use, stands against the bare read of the same
  // rows that takes the same numbers.
  struct TPair {
    const char* Ours;
    const char* Floor;
    const char* Why;
  };
  static const char kBareWrite[] = "the bare library writing as many rows and the zipped sequence blob";
  static const char kBareRead[] = "the bare library reading the object's own rows and taking the same numbers";
  static const char kGatewayWrite[] = "the gateway writing as many rows in one command set plus the blob";
  static const char kGatewayRead[] = "the gateway reading them back with plain selects";
  static const TPair kPairs[] = {{"save", "bare write", kBareWrite},
                                 {"load", "bare read+use", kBareRead},
                                 {"load+use", "bare read+use", kBareRead},
                                 {"load+use+values", "bare read+use", kBareRead},
                                 {"save", "floor write", kGatewayWrite},
                                 {"load", "floor read", kGatewayRead},
                                 {"load+use", "floor read", kGatewayRead},
                                 {"load+use+values", "floor read", kGatewayRead}};
  for (const char* tag : {"sqlite", "pg"}) {
    const QString t = QString::fromLatin1(tag);
    if (gSameNumbers.contains(t))
      std::printf("%s: first use and bare read took the same %lld numbers\n", tag,
                  static_cast<long long>(gSameNumbers.value(t)));
    for (const TPair& pair : kPairs) {
      const QString a = QString::fromLatin1(pair.Ours) + u' ' + t;
      const QString b = QString::fromLatin1(pair.Floor) + u' ' + t;
      if (!gMillis.contains(a) || gMillis.value(b) <= 0) continue;
      BenchReport("%-22s %9.2f ms   %-22s %9.2f ms   ratio %.2f   (floor: %s)\n", qPrintable(a), gMillis.value(a),
                  qPrintable(b), gMillis.value(b), gMillis.value(a) / gMillis.value(b), pair.Why);
    }
  }
  return BenchVerdict();
}
