/*
 * Runs a statement through SQLite's or libpq's own API where it can and through QSqlQuery
 * otherwise, and hands the rows out one by one. TVDORowCursor::Open picks a TSource by driver
 * name; the source fills the column list, and Next, Value and Raw are forwarded to it. A value may
 * be read only after Next has answered true. Prepared statements are shared through
 * TVDOStatementCache: a source takes one out and gives it back when destroyed, so the cache has to
 * outlive its cursors. The cache also holds a read mark on a second SQLite connection, and
 * TVDOReadSnapshot puts several reads into one transaction.
 */
#include "model/database/vdo_row_cursor.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <mutex>
#include <sqlite3.h>
#include <utility>
#include <vector>

#include "model/database/vdo_database.h"

// The road a cursor's rows come by. Value() answers a QVariant that owns its data; Raw() may
// answer a pointer into memory of the library, valid only as long as the source says.
class TVDORowCursor::TSource {
 public:
  virtual ~TSource() = default;
  virtual bool Next() = 0;
  virtual QVariant Value(int AColumn) const = 0;
  virtual TVDOCursorValue Raw(int AColumn) const = 0;
  // False where values are handed one at a time (a value may hold room the next frees).
  virtual bool RawRow(const int*, size_t, TVDOCursorValue*) const { return false; }
  // True where the library is called directly; only the source over QSqlQuery answers false.
  virtual bool Native() const { return true; }
};

namespace {

// Takes the library's connection out of the driver's handle variant. The type name is compared
// first because the cast below is unchecked: another driver's handle would be read as the wrong
// struct. The second name serves a library whose handle type may be registered under its typedef
// or its struct name.
template <typename T>
T* DriverHandle(const QSqlDatabase& AConnection, const char* ATypeName, const char* AOtherName = nullptr) {
  if (!AConnection.driver()) return nullptr;
  const QVariant handle = AConnection.driver()->handle();
  if (!handle.isValid()) return nullptr;
  if (qstrcmp(handle.typeName(), ATypeName) != 0 && (!AOtherName || qstrcmp(handle.typeName(), AOtherName) != 0))
    return nullptr;
  // The variant stores the pointer itself, so constData() is the address of a T* and is
  // dereferenced once.
  return *static_cast<T* const*>(handle.constData());
}

// A value whose binding the drivers might treat in more than one way (null texts, dates,
// ...) is left to the driver: the native road takes plain texts, numbers and NULL.
bool PlainBindValue(const QVariant& AValue) {
  if (AValue.isNull()) return true;
  switch (AValue.typeId()) {
    case QMetaType::QString:
      // In Qt 6 a variant holding a null QString is not itself null, so it gets past the test
      // above and has to be caught here.
      return !static_cast<const QString*>(AValue.constData())->isNull();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

// ---- Through the driver ------------------------------------------------------------------

class TQtSource final : public TVDORowCursor::TSource {
 public:
  // Runs the statement in the constructor, so a failure is thrown before the cursor exists. Values
  // are bound by name: the value at index 0 goes to :P0, the one at index 1 to :P1.
  TQtSource(const QSqlDatabase& AConnection, const QString& ASQL, const QVariantList& ABindValues,
            QList<TVDOCursorColumn>& AColumns)
      : FQuery(AConnection) {
    // Has to be set before the statement runs; it spares the driver from keeping rows already
    // passed.
    FQuery.setForwardOnly(true);
    if (ABindValues.isEmpty()) {
      if (!FQuery.exec(ASQL)) TVDODatabase::VDO_RaiseFDCError(FQuery);
    } else {
      if (!FQuery.prepare(ASQL)) TVDODatabase::VDO_RaiseFDCError(FQuery);
      for (qsizetype i = 0; i < ABindValues.size(); ++i)
        FQuery.bindValue(QStringLiteral(":P") + QString::number(i), ABindValues.at(i));
      if (!FQuery.exec()) TVDODatabase::VDO_RaiseFDCError(FQuery);
    }
    const QSqlRecord record = FQuery.record();
    for (int i = 0; i < record.count(); ++i) {
      const QSqlField f = record.field(i);
      AColumns.append({f.name(), f.metaType().id(), int(f.length()), {}});
    }
  }
  bool Next() override {
    if (FQuery.next()) return true;
    // QSqlQuery::next() answers false both at the end and on a failure; only lastError() tells
    // them apart, and without this test a broken read would look like a short result.
    if (FQuery.lastError().isValid()) TVDODatabase::VDO_RaiseFDCError(FQuery);
    return false;
  }
  QVariant Value(int AColumn) const override { return FQuery.value(AColumn); }
  // vkOther sends the caller to Value(), as QSqlQuery has no pointer to lend.
  TVDOCursorValue Raw(int) const override { return {TVDOCursorValue::vkOther}; }
  bool Native() const override { return false; }

 private:
  QSqlQuery FQuery;
};

// ---- The embedded database ------------------------------------------------------------------

// The value type the driver gives a column of this declared type.
int SQLiteDeclaredType(const char* ADeclared) {
  // Compared in place, as the names are ASCII: every statement asks for each column.
  const auto is = [ADeclared](const char* AName) { return qstricmp(ADeclared, AName) == 0; };
  // Whole names are compared except for "numeric", which is a prefix: "NUMERIC(10,2)" gives
  // Double, while "BIGINT" matches nothing and gives QString. This types the column only; Value()
  // goes by what each row stores.
  if (is("integer") || is("int")) return QMetaType::Int;
  if (is("double") || is("float") || is("real") || qstrnicmp(ADeclared, "numeric", 7) == 0)
    return QMetaType::Double;
  if (is("blob")) return QMetaType::QByteArray;
  if (is("boolean") || is("bool")) return QMetaType::Bool;
  return QMetaType::QString;
}

// Steps a SQLite statement directly. It owns the statement from construction on, and its
// destructor either finalizes it or returns it to the cache, depending on FCache.
class TSQLiteSource final : public TVDORowCursor::TSource {
 public:
  // Null when the statement is not for this road (the driver then runs it and reports
  // its own errors).
  static std::unique_ptr<TSQLiteSource> Open(const QSqlDatabase& AConnection, const QString& ASQL,
                                             const QVariantList& ABindValues, TVDOStatementCache* ACache,
                                             QList<TVDOCursorColumn>& AColumns) {
    sqlite3* db = DriverHandle<sqlite3>(AConnection, "sqlite3*");
    if (!db) return nullptr;
    // Tested before a statement is taken from the cache, so a refusal here costs no kept
    // statement.
    for (const QVariant& v : ABindValues)
      if (!PlainBindValue(v)) return nullptr;
    const QByteArray text = ASQL.toUtf8();
    if (ACache) ACache->KeepReadMark(db);
    // Taking removes the entry, so a statement has one user at a time. When two cursors with the
    // same text are open together, the second finds nothing and prepares its own.
    TVDOStatementCache::TSQLite kept = ACache ? ACache->TakeSQLite(text) : TVDOStatementCache::TSQLite();
    sqlite3_stmt* stmt = kept.Statement;
    if (!stmt) {
      const char* tail = nullptr;
      if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
      }
      // prepare stops after the first statement. "SELECT 1;" leaves an empty tail and goes on;
      // "SELECT 1; SELECT 2" leaves text behind and goes to the driver.
      if (stmt && tail && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(stmt);
        return nullptr;
      }
    }
    // FCache is still null here, so each early return below finalizes the statement, a kept one
    // included, instead of giving it back.
    auto source = std::unique_ptr<TSQLiteSource>(new TSQLiteSource(stmt));
    // Blank text yields a null statement. One without result columns is refused before it is
    // stepped, so the driver's run of it is the first and only one.
    if (!stmt || sqlite3_column_count(stmt) == 0 || !source->Bind(ABindValues)) return nullptr;
    // The first row is read at once: the driver takes the type of a column without a
    // declared type from it. A failing first step (a table gone, ...) is left to the
    // driver, which reports it in its own words.
    source->FStep = sqlite3_step(stmt);
    if (source->FStep != SQLITE_ROW && source->FStep != SQLITE_DONE) return nullptr;
    // From here on the statement has proved usable, and the destructor gives it back under this
    // text.
    source->FCache = ACache;
    source->FText = text;
    // The columns of the program the step ran: the kept ones while it is the program
    // they were read from.
    const int prepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    // SQLite prepares a statement again by itself when the schema has changed, and counts that.
    // With 0 kept and 1 counted now, the kept columns describe the old table and are read anew
    // below.
    if (!kept.Columns.isEmpty() && kept.Prepared == prepared) {
      AColumns = kept.Columns;
      source->FKept = std::move(kept);
      // The row already stepped to has not been handed out yet; the first Next() answers it
      // without stepping.
      source->FPending = source->FStep == SQLITE_ROW;
      return source;
    }
    // Only columns that all have a declared type are kept: the others take their type
    // from each run's first row.
    bool declaredAll = true;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
      TVDOCursorColumn c;
      // Quote characters are dropped from the name, so a column reported as "Id" in quotes is
      // listed as Id.
      c.Name = QString::fromUtf8(sqlite3_column_name(stmt, i)).remove(u'"');
      const char* declared = sqlite3_column_decltype(stmt, i);
      c.Declared = QByteArray(declared);
      if (declared && *declared) {
        c.MetaType = SQLiteDeclaredType(declared);
      } else {
        // Expressions such as COUNT(*) have no declared type. A first row holding 3 makes the
        // column Int, and an empty result leaves it UnknownType. Int does not bound the values:
        // Value() still answers 64 bits.
        declaredAll = false;
        switch (source->FStep == SQLITE_ROW ? sqlite3_column_type(stmt, i) : SQLITE_NULL) {
          case SQLITE_INTEGER: c.MetaType = QMetaType::Int; break;
          case SQLITE_FLOAT: c.MetaType = QMetaType::Double; break;
          case SQLITE_BLOB: c.MetaType = QMetaType::QByteArray; break;
          case SQLITE_TEXT: c.MetaType = QMetaType::QString; break;
          default: c.MetaType = QMetaType::UnknownType; break;
        }
      }
      AColumns.append(c);
    }
    // With an undeclared column FKept stays empty, so the statement goes back without columns and
    // its next run works them out again.
    if (declaredAll) {
      source->FKept.Columns = AColumns;
      source->FKept.Prepared = prepared;
    }
    source->FPending = source->FStep == SQLITE_ROW;
    return source;
  }
  // The reset ends the read that a half-read statement would otherwise keep open on the
  // connection. It leaves the bindings in place, so they are cleared separately and the cache does
  // not hold on to copied texts.
  ~TSQLiteSource() override {
    if (!FCache) {
      sqlite3_finalize(FStmt);
      return;
    }
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
    FKept.Statement = FStmt;
    FCache->GiveSQLite(FText, std::move(FKept));
  }

  // Hands out the row Open() already stepped to, then steps once per call. FStep keeps the last
  // result, so calls after the end or after an error answer false.
  bool Next() override {
    if (FPending) {
      FPending = false;
      return true;
    }
    // Without this test a step after SQLITE_DONE would start the statement over and deliver its
    // rows a second time.
    if (FStep != SQLITE_ROW) return false;
    FStep = sqlite3_step(FStmt);
    if (FStep == SQLITE_ROW) return true;
    if (FStep != SQLITE_DONE) RaiseError();
    return false;
  }

  // Goes by the storage class of this row's value, not by the column's type: in SQLite a column
  // declared INTEGER can hold text in one row and a number in the next.
  QVariant Value(int AColumn) const override {
    switch (sqlite3_column_type(FStmt, AColumn)) {
      case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(FStmt, AColumn)),
                          sqlite3_column_bytes(FStmt, AColumn));
      case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(FStmt, AColumn));
      case SQLITE_FLOAT:
        return sqlite3_column_double(FStmt, AColumn);
      case SQLITE_NULL:
        // A NULL is typed as QString whatever the column's declared type is.
        return QVariant(QMetaType::fromType<QString>());
      default:
        // The size comes in bytes and is halved for QChar: 10 bytes are 5 characters. Asking for
        // UTF-16 may convert the stored value in place, which ends the life of a pointer Raw()
        // gave for the same column.
        return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(FStmt, AColumn)),
                       sqlite3_column_bytes16(FStmt, AColumn) / qsizetype(sizeof(QChar)));
    }
  }

  // Texts and blobs point into SQLite's memory and are valid until the next step or the end of the
  // cursor; a caller that needs them longer has to copy.
  TVDOCursorValue Raw(int AColumn) const override { return Read(AColumn); }

  // The library's texts and bytes of a row stay where they are while other columns are
  // read, so a row is handed in one call.
  bool RawRow(const int* AColumns, size_t ACount, TVDOCursorValue* AValues) const override {
    for (size_t i = 0; i < ACount; ++i) AValues[i] = Read(AColumns[i]);
    return true;
  }

 private:
  explicit TSQLiteSource(sqlite3_stmt* AStmt) : FStmt(AStmt) {}

  // Reads one value without copying it.
  TVDOCursorValue Read(int AColumn) const {
    TVDOCursorValue v;
    switch (sqlite3_column_type(FStmt, AColumn)) {
      case SQLITE_NULL:
        v.Kind = TVDOCursorValue::vkNull;
        break;
      case SQLITE_INTEGER:
        v.Kind = TVDOCursorValue::vkInteger;
        v.Int = sqlite3_column_int64(FStmt, AColumn);
        break;
      case SQLITE_FLOAT:
        v.Kind = TVDOCursorValue::vkReal;
        v.Real = sqlite3_column_double(FStmt, AColumn);
        break;
      case SQLITE_BLOB:
        v.Kind = TVDOCursorValue::vkBlob;
        // For a blob of length zero SQLite answers a null pointer, so Data is to be read together
        // with Size.
        v.Data = static_cast<const char*>(sqlite3_column_blob(FStmt, AColumn));
        v.Size = sqlite3_column_bytes(FStmt, AColumn);
        break;
      default:
        v.Kind = TVDOCursorValue::vkText;
        // Text is fetched before its size, so that the size counts the UTF-8 bytes just produced
        // and not those of another encoding.
        v.Data = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, AColumn));
        v.Size = sqlite3_column_bytes(FStmt, AColumn);
        break;
    }
    return v;
  }

  // Matches parameters to values by the number in the name, not by position: in "a = :P1 AND b =
  // :P0" place 1 receives the value at index 1. The counts have to agree and no index may come
  // twice, so on success each value has been used. A false answer makes Open() drop the statement.
  bool Bind(const QVariantList& AValues) {
    const int count = sqlite3_bind_parameter_count(FStmt);
    if (count != AValues.size()) return false;
    std::vector<bool> used(size_t(count), false);
    for (int place = 1; place <= count; ++place) {
      const char* name = sqlite3_bind_parameter_name(FStmt, place);
      // Accepts only names of the form :P followed by something; "?" has no name and is refused.
      if (!name || name[0] != ':' || name[1] != 'P' || !name[2]) return false;
      char* end = nullptr;
      const long index = std::strtol(name + 2, &end, 10);
      // Refuses trailing letters (:P1x), an index past the list and one already bound.
      if (*end || index < 0 || index >= count || used[size_t(index)]) return false;
      used[size_t(index)] = true;
      const QVariant& value = AValues.at(index);
      int rc = SQLITE_OK;
      if (value.isNull()) {
        rc = sqlite3_bind_null(FStmt, place);
      } else {
        switch (value.typeId()) {
          case QMetaType::Int:
          case QMetaType::Bool:
            // A Bool is bound as 0 or 1, since SQLite has no boolean storage class.
            rc = sqlite3_bind_int(FStmt, place, value.toInt());
            break;
          // UInt goes the 64-bit way because 4294967295 does not fit the 32-bit call.
          case QMetaType::UInt:
          case QMetaType::LongLong:
            rc = sqlite3_bind_int64(FStmt, place, value.toLongLong());
            break;
          case QMetaType::Double:
            rc = sqlite3_bind_double(FStmt, place, value.toDouble());
            break;
          default: {
            const QString& text = *static_cast<const QString*>(value.constData());
            // The length is in bytes, 6 for three characters. SQLITE_TRANSIENT makes SQLite copy
            // the text, since the caller's list may be gone before the last step.
            rc = sqlite3_bind_text16(FStmt, place, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
          }
        }
      }
      if (rc != SQLITE_OK) return false;
    }
    return true;
  }

  // Reads the message and code from the connection, which keeps only its latest error; it
  // therefore has to run before another call on that connection, the reset in the destructor
  // included.
  [[noreturn]] void RaiseError() const {
    sqlite3* db = sqlite3_db_handle(FStmt);
    TVDODatabase::VDO_RaiseFDCError(QSqlError(QStringLiteral("Unable to fetch row"),
                                              QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::ConnectionError,
                                              QString::number(sqlite3_extended_errcode(db))),
                                    ProviderType_SQLite);
  }

  sqlite3_stmt* FStmt = nullptr;
  // Result of the last step; anything but SQLITE_ROW means there is no further row to ask for.
  int FStep = SQLITE_DONE;
  bool FPending = false;
  // Where the statement goes back to (null: finalized).
  TVDOStatementCache* FCache = nullptr;
  // The key the statement is given back under; it has to be the text it was taken or prepared
  // with.
  QByteArray FText;
  // The columns given back with the statement (none when they cannot be kept).
  TVDOStatementCache::TSQLite FKept;
};

// ---- PostgreSQL ----------------------------------------------------------------------------

// Type ids of the server's catalogue (pg_type) that the driver reads in its own way.
enum : Oid {
  kBoolOid = 16,
  kByteaOid = 17,
  kInt8Oid = 20,
  kInt2Oid = 21,
  kInt4Oid = 23,
  kRegprocOid = 24,
  kOidOid = 26,
  kXidOid = 28,
  kCidOid = 29,
  kFloat4Oid = 700,
  kFloat8Oid = 701,
  kAbstimeOid = 702,
  kReltimeOid = 703,
  kDateOid = 1082,
  kTimeOid = 1083,
  kTimestampOid = 1114,
  kTimestampTzOid = 1184,
  kTimeTzOid = 1266,
  kBitOid = 1560,
  kVarbitOid = 1562,
  kNumericOid = 1700,
};

// Types not listed, such as text, uuid or json, are handled as strings. Value() and Raw() both
// switch on this answer, so a new case here needs its reading in both.
int PostgresMetaType(Oid AType) {
  switch (AType) {
    case kBoolOid: return QMetaType::Bool;
    case kInt8Oid: return QMetaType::LongLong;
    case kInt2Oid:
    case kInt4Oid:
    case kOidOid:
    case kRegprocOid:
    case kXidOid:
    case kCidOid: return QMetaType::Int;
    case kNumericOid:
    case kFloat4Oid:
    case kFloat8Oid: return QMetaType::Double;
    case kAbstimeOid:
    case kReltimeOid:
    case kDateOid: return QMetaType::QDate;
    case kTimeOid:
    case kTimeTzOid: return QMetaType::QTime;
    case kTimestampOid:
    case kTimestampTzOid: return QMetaType::QDateTime;
    case kByteaOid: return QMetaType::QByteArray;
    default: return QMetaType::QString;
  }
}

// ":P0", ":P1", ... as "$1", "$2", ...; empty when the text holds anything else that
// the driver might read as a placeholder or that one round trip cannot run (comments,
// several statements, dollar quotes, "?").
QByteArray DollarParams(const QString& ASQL, qsizetype ACount) {
  // Scanned as UTF-8 bytes: the characters looked for are ASCII, and bytes of longer sequences are
  // 0x80 or above, so they cannot be mistaken for one.
  const QByteArray in = ASQL.toUtf8();
  QByteArray out;
  out.reserve(in.size() + 16);
  std::vector<bool> used(size_t(ACount), false);
  const auto at = [&](qsizetype i) { return i < in.size() ? in.at(i) : '\0'; };
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in.at(i);
    // Quoted text is copied whole, so a colon or question mark in it is no placeholder. A doubled
    // quote, as in 'it''s', is read as two quoted pieces side by side and copied unchanged.
    if (c == '\'' || c == '"') {
      const qsizetype close = in.indexOf(c, i + 1);
      if (close < 0) return {};
      out.append(in.constData() + i, close - i + 1);
      i = close;
      continue;
    }
    if (c == '?' || c == '$' || c == ';' || (c == '-' && at(i + 1) == '-') || (c == '/' && at(i + 1) == '*'))
      return {};
    // A cast is kept as it stands: ":P0::int" becomes "$1::int". Without this step its first colon
    // would be taken for the start of a name.
    if (c == ':' && at(i + 1) == ':') {
      out.append("::");
      ++i;
      continue;
    }
    if (c == ':') {
      qsizetype end = i + 1;
      while (end < in.size() && (std::isalnum(uchar(in.at(end))) || in.at(end) == '_')) ++end;
      const QByteArray name = in.mid(i + 1, end - i - 1);
      if (name.size() < 2 || name.at(0) != 'P') return {};
      bool ok = false;
      const qsizetype index = name.mid(1).toLongLong(&ok);
      // Comparing with the number written back refuses spellings such as :P01, which would
      // otherwise count as :P1.
      if (!ok || index < 0 || index >= ACount || name.mid(1) != QByteArray::number(index)) return {};
      used[size_t(index)] = true;
      // The server counts from 1, so :P1 becomes $2. Repeated names give the same number, and the
      // values keep their order.
      out.append('$').append(QByteArray::number(index + 1));
      // Stops on the last character of the name, as the loop itself moves one further.
      i = end - 1;
      continue;
    }
    out.append(c);
  }
  // A value without a placeholder is refused, as the server could not tell the type of a parameter
  // the text does not mention.
  for (bool u : used)
    if (!u) return {};
  return out;
}

// Holds a complete PostgreSQL result in client memory and walks it by row number. The statement
// has finished once Open() returns, so Next() needs no server and has no error to report.
class TPostgresSource final : public TVDORowCursor::TSource {
 public:
  // Null means the driver has to run the statement: the connection is not usable here, a value or
  // the text does not fit this road, or it failed outside a transaction. A failure inside a
  // transaction is thrown instead.
  static std::unique_ptr<TPostgresSource> Open(const QSqlDatabase& AConnection, const QString& ASQL,
                                               const QVariantList& ABindValues, TVDOStatementCache* ACache,
                                               QList<TVDOCursorColumn>& AColumns) {
    PGconn* conn = DriverHandle<PGconn>(AConnection, "PGconn*", "pg_conn*");
    if (!conn || PQstatus(conn) != CONNECTION_OK) return nullptr;
    for (const QVariant& v : ABindValues)
      if (!PlainBindValue(v)) return nullptr;
    const QByteArray sql = DollarParams(ASQL, ABindValues.size());
    if (sql.isEmpty()) return nullptr;
    // Owns the bytes that the pointers in values refer to, so it has to live until the statement
    // has been sent. Both vectors are sized up front and do not move.
    std::vector<QByteArray> texts(size_t(ABindValues.size()));
    std::vector<const char*> values(size_t(ABindValues.size()));
    for (qsizetype i = 0; i < ABindValues.size(); ++i) {
      const QVariant& v = ABindValues.at(i);
      // The pointer stays null, which libpq sends as SQL NULL; an empty string gets a valid
      // pointer to "" and stays an empty string.
      if (v.isNull()) continue;
      switch (v.typeId()) {
        case QMetaType::Bool: texts[size_t(i)] = v.toBool() ? "t" : "f"; break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: texts[size_t(i)] = QByteArray::number(v.toLongLong()); break;
        case QMetaType::Double:
          // The shortest text that reads back as the same double: 0.1 is sent as "0.1".
          texts[size_t(i)] = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
          break;
        default: texts[size_t(i)] = v.toString().toUtf8(); break;
      }
      values[size_t(i)] = texts[size_t(i)].constData();
    }
    // Kept statements are used only outside a transaction. Inside one a stale statement's error
    // would abort the transaction, and the second, unprepared try could not run.
    PGresult* result = ACache && PQtransactionStatus(conn) == PQTRANS_IDLE
                           ? ExecKept(conn, *ACache, sql, values)
                           : nullptr;
    if (!result)
      result = PQexecParams(conn, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // A statement without rows (it has run: never run twice) answers no columns.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      // Outside a transaction the driver runs the failed statement again and reports
      // the failure in its own words; inside one it stands as the server gave it.
      if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
        PQclear(result);
        return nullptr;
      }
      // State and message belong to the result, so they are copied out before PQclear frees it.
      const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      const QString text = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
      const QString code = state ? QString::fromLatin1(state) : QString();
      PQclear(result);
      TVDODatabase::VDO_RaiseFDCError(
          QSqlError(QStringLiteral("Unable to create query"), text, QSqlError::StatementError, code), ProviderType_PostGre);
    }
    auto source = std::unique_ptr<TPostgresSource>(new TPostgresSource(result));
    const int n = PQnfields(result);
    source->FTypes.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
      const Oid type = PQftype(result, i);
      source->FTypes[size_t(i)] = type;
      TVDOCursorColumn c;
      c.Name = QString::fromUtf8(PQfname(result, i));
      c.MetaType = PostgresMetaType(type);
      int len = PQfsize(result, i);
      const int modifier = PQfmod(result, i);
      if (type == kNumericOid) {
        // The upper 16 bits hold the precision: numeric(10,2) has the modifier 10 * 65536 + 2 + 4
        // = 655366, and shifting right by 16 gives 10. Without a modifier (-1) the length stays at
        // what PQfsize answered.
        if (modifier != -1) len = modifier >> 16;
      } else if (type == kBitOid || type == kVarbitOid) {
        // For bit types the modifier is the length itself, without the 4 that other types add.
        len = modifier;
      } else if (type != kTimestampOid && type != kTimestampTzOid && len == -1 && modifier >= 4) {
        // The modifier of a variable-length type includes 4 bytes of header: varchar(20) has 24,
        // so 20 is reported.
        len = modifier - 4;
      }
      c.Length = len;
      AColumns.append(c);
    }
    return source;
  }
  ~TPostgresSource() override {
    if (FBytes) PQfreemem(FBytes);
    PQclear(FResult);
  }

  // Frees the bytes Raw() unescaped for the row being left. FRow starts at -1, so the first call
  // moves to row 0; with no rows, 0 < 0 ends the loop at once.
  bool Next() override {
    if (FBytes) {
      PQfreemem(FBytes);
      FBytes = nullptr;
    }
    return ++FRow < PQntuples(FResult);
  }

  // Turns the server's text form into a typed value. A NULL keeps the column's type, unlike on the
  // SQLite road, where it is typed as QString.
  QVariant Value(int AColumn) const override {
    const Oid type = FTypes[size_t(AColumn)];
    const QMetaType meta(PostgresMetaType(type));
    if (PQgetisnull(FResult, FRow, AColumn)) return QVariant(meta, nullptr);
    const char* val = PQgetvalue(FResult, FRow, AColumn);
    switch (meta.id()) {
      case QMetaType::Bool:
        return QVariant(bool(val[0] == 't'));
      case QMetaType::QString:
        return QString::fromUtf8(val);
      case QMetaType::LongLong:
        // The variant's type follows the sign: "-5" gives a signed 64-bit number, "5" an unsigned
        // one. The raw wrapper only avoids a copy while parsing.
        if (val[0] == '-') return QByteArray::fromRawData(val, qstrlen(val)).toLongLong();
        return QByteArray::fromRawData(val, qstrlen(val)).toULongLong();
      case QMetaType::Int:
        return std::atoi(val);
      case QMetaType::Double: {
        if (qstricmp(val, "NaN") == 0) return qQNaN();
        if (qstricmp(val, "Infinity") == 0) return qInf();
        if (qstricmp(val, "-Infinity") == 0) return -qInf();
        double d = 0;
        const char* end = val + std::strlen(val);
        if (std::from_chars(val, end, d).ec != std::errc()) return QVariant();
        return d;
      }
      case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(val), Qt::ISODate));
      case QMetaType::QTime:
        return QVariant(QTime::fromString(QString::fromLatin1(val), Qt::ISODate));
      case QMetaType::QDateTime: {
        const QString text = QString::fromLatin1(val);
        // Skips the date and the separator, 11 characters, because the hyphens of the date would
        // look like a negative offset. "10:00:00+02" carries its offset and is read as it is;
        // "10:00:00" gets a Z and is read as UTC.
        const QStringView time = QStringView(text).mid(11);
        if (time.contains(u'-') || time.contains(u'+') || time.endsWith(u'Z'))
          return QDateTime::fromString(text, Qt::ISODate);
        return QVariant(QDateTime::fromString(text + u'Z', Qt::ISODate));
      }
      case QMetaType::QByteArray: {
        size_t len = 0;
        unsigned char* data = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &len);
        QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(len));
        // The buffer comes from libpq's allocator and has to go back through PQfreemem; the
        // QByteArray above has its own copy.
        PQfreemem(data);
        return bytes;
      }
      default:
        return QVariant();
    }
  }

  // Texts point into the result and last as long as the cursor. A blob lasts only until the next
  // Raw() of a bytea column or the next Next(), so it has to be used or copied first.
  TVDOCursorValue Raw(int AColumn) const override {
    TVDOCursorValue v;
    if (PQgetisnull(FResult, FRow, AColumn)) return v;
    const char* val = PQgetvalue(FResult, FRow, AColumn);
    switch (PostgresMetaType(FTypes[size_t(AColumn)])) {
      case QMetaType::QString:
        v.Kind = TVDOCursorValue::vkText;
        v.Data = val;
        v.Size = PQgetlength(FResult, FRow, AColumn);
        break;
      case QMetaType::Int:
      case QMetaType::LongLong: {
        char* end = nullptr;
        v.Int = std::strtoll(val, &end, 10);
        // A value not read to its end goes to Value(): a regproc column is typed Int here but
        // arrives as a function name, where no digit is read.
        v.Kind = *end ? TVDOCursorValue::vkOther : TVDOCursorValue::vkInteger;
        v.Data = val;
        v.Size = end - val;
        break;
      }
      case QMetaType::Double: {
        // The number Value() reads from the same text; words (NaN, Infinity) and
        // anything not read whole are left to Value().
        v.Data = val;
        v.Size = PQgetlength(FResult, FRow, AColumn);
        const auto res = std::from_chars(val, val + v.Size, v.Real);
        v.Kind = res.ec == std::errc() && res.ptr == val + v.Size ? TVDOCursorValue::vkReal : TVDOCursorValue::vkOther;
        break;
      }
      case QMetaType::QDate:
        // Only the date type hands its text on; the other types mapped to QDate are left to
        // Value().
        if (FTypes[size_t(AColumn)] == kDateOid) {
          v.Kind = TVDOCursorValue::vkDateText;
          v.Data = val;
          v.Size = PQgetlength(FResult, FRow, AColumn);
        } else {
          v.Kind = TVDOCursorValue::vkOther;
        }
        break;
      case QMetaType::QByteArray: {
        // There is one buffer for the whole source. With two bytea columns the second read frees
        // the first one's bytes, which is why this class leaves RawRow() at its refusing default.
        if (FBytes) PQfreemem(FBytes);
        size_t len = 0;
        FBytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &len);
        v.Kind = TVDOCursorValue::vkBlob;
        v.Data = reinterpret_cast<const char*>(FBytes);
        v.Size = qsizetype(len);
        break;
      }
      default:
        v.Kind = TVDOCursorValue::vkOther;
        break;
    }
    return v;
  }

 private:
  explicit TPostgresSource(PGresult* AResult) : FResult(AResult) {}

  // The select through a kept server statement (prepared on first use); null when the
  // statement cannot be kept or went stale (a changed table): then it runs unprepared.
  static PGresult* ExecKept(PGconn* AConn, TVDOStatementCache& ACache, const QByteArray& ASQL,
                            const std::vector<const char*>& AValues) {
    QByteArray name = ACache.PostgresName(ASQL);
    if (name.isEmpty()) {
      // The name is entered in the cache before the server knows it, so a failed prepare has to
      // take it out again below; otherwise the next run would execute a statement that does not
      // exist.
      name = ACache.NewPostgresName(ASQL);
      if (name.isEmpty()) return nullptr;
      PGresult* prepared = PQprepare(AConn, name.constData(), ASQL.constData(), int(AValues.size()), nullptr);
      const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
      PQclear(prepared);
      if (!ok) {
        ACache.DropPostgres(ASQL);
        return nullptr;
      }
    }
    PGresult* result =
        PQexecPrepared(AConn, name.constData(), int(AValues.size()), AValues.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return result;
    // Stale or failed: forgotten, and the statement runs once more unprepared (outside
    // a transaction a failed select has changed nothing).
    PQclear(result);
    // Frees the name on the server. The outcome is ignored, as the statement may not exist there
    // any more.
    PQclear(PQexec(AConn, ("DEALLOCATE " + name).constData()));
    ACache.DropPostgres(ASQL);
    return nullptr;
  }

  PGresult* FResult = nullptr;
  // The server type of each column, by column index; the meta type alone cannot tell date from the
  // other types read as QDate.
  std::vector<Oid> FTypes;
  int FRow = -1;
  // Bytes of the last blob Raw() handed out, owned here; mutable because Raw() is const.
  mutable unsigned char* FBytes = nullptr;
};

}  // namespace

// Checks the bytes strictly: overlong forms, surrogates, values past 0x10FFFF and cut-off
// sequences are refused, and empty input is valid. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, and
// passes.
bool VDOValidUtf8(const char* AData, qsizetype ASize) {
  const auto* s = reinterpret_cast<const unsigned char*>(AData);
  qsizetype i = 0;
  while (i < ASize) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    qsizetype len;
    unsigned cp;
    // Starts at C2 because C0 and C1 could only begin an overlong form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Tested before the following bytes are read, so a sequence cut off at the end does not lead
    // past the buffer.
    if (i + len > ASize) return false;
    for (qsizetype k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The lead byte alone does not settle the range: E0 80 80 gives 0 and is overlong, ED A0 80
    // gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000, past the last code point.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

// Null for a closed connection or another driver, which callers take as "not SQLite".
sqlite3* VDOSQLiteHandle(const QSqlDatabase& AConnection) {
  if (!AConnection.isOpen() || AConnection.driverName() != QLatin1String("QSQLITE")) return nullptr;
  return DriverHandle<sqlite3>(AConnection, "sqlite3*");
}

// ---- Kept statements ---------------------------------------------------------------------

namespace {
// The limit counts separately for SQLite statements and PostgreSQL names, in each cache.
constexpr qsizetype kKeptStatements = 64;
}

TVDOStatementCache::TVDOStatementCache() = default;

namespace {
// The caches whose second connection may hold a read mark.
struct TReadMarkKeepers {
  // Guards the list only. A mark itself is touched by its own thread alone, so it needs no lock.
  std::mutex Lock;
  std::vector<TVDOStatementCache*> Caches;
};
TReadMarkKeepers& ReadMarkKeepers() {
  static TReadMarkKeepers keepers;
  return keepers;
}

// SQLite calls this on the committing thread just before the commit, so marks held by that thread
// do not hold back a checkpoint that follows. The 0 lets the commit go on; another value would
// turn it into a rollback.
int ReleaseReadMarksOnCommit(void*) {
  TVDOStatementCache::ReleaseThreadReadMarks();
  return 0;
}
}  // namespace

// A connection has one commit hook, so this replaces one set before. No argument is passed, as the
// hook finds its caches by thread.
void VDOReleaseReadMarksAtCommits(sqlite3* ADb) {
  if (ADb) sqlite3_commit_hook(ADb, &ReleaseReadMarksOnCommit, nullptr);
}

// The kept statements belong to the gateway's connection, which therefore has to be open still.
// The cache leaves the shared list before its mark is taken down, so a commit cannot reach it half
// destroyed, and the mark's statement is finalized before its connection closes.
TVDOStatementCache::~TVDOStatementCache() {
  for (const TSQLite& kept : std::as_const(FSQLite)) sqlite3_finalize(kept.Statement);
  if (!FMarkKeeper) return;
  {
    TReadMarkKeepers& keepers = ReadMarkKeepers();
    std::lock_guard lock(keepers.Lock);
    std::erase(keepers.Caches, this);
  }
  FMarkTimer.reset();
  sqlite3_finalize(FMarkStatement);
  sqlite3_close_v2(FMarkKeeper);
}

// Releases under the list's lock, so ReleaseReadMark() must not take that lock itself: std::mutex
// is not recursive. Caches of other threads are passed over, as their connections are used without
// a mutex.
void TVDOStatementCache::ReleaseThreadReadMarks() {
  TReadMarkKeepers& keepers = ReadMarkKeepers();
  const void* thread = QThread::currentThread();
  std::lock_guard lock(keepers.Lock);
  for (TVDOStatementCache* cache : keepers.Caches)
    if (cache->FMarkThread == thread) cache->ReleaseReadMark();
}

// Opens a read transaction on a second, read-only connection to the same file, which is set up on
// first need. The mark goes at the next turn of the event loop, at a commit on this thread, or
// when a newer mark replaces it.
void TVDOStatementCache::HoldReadMark(sqlite3* ADb) {
  QThread* const thread = QThread::currentThread();
  // Only a running event loop lets the mark go while the thread waits for work.
  if (thread->loopLevel() == 0) {
    ReleaseReadMark();
    return;
  }
  if (!FMarkKeeper) {
    // Set first and cleared only once the set-up is complete, so each early return below leaves it
    // saying that there is no keeper.
    FNoMarkKeeper = true;
    const char* file = sqlite3_db_filename(ADb, "main");
    // A database in memory or a temporary one has no file name, so a second connection could not
    // see it.
    if (!file || !*file) return;
    sqlite3* keeper = nullptr;
    if (sqlite3_open_v2(file, &keeper, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      // A failed open may still leave a handle behind, which has to be closed as well.
      sqlite3_close_v2(keeper);
      return;
    }
    // The last connection to close a WAL database normally runs a checkpoint; this reading
    // connection is not to do so.
    sqlite3_db_config(keeper, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // In the rollback journal its read would be a shared lock of the file that keeps
    // every writer from committing: there it holds nothing.
    sqlite3_stmt* mode = nullptr;
    const bool wal = sqlite3_prepare_v2(keeper, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
                     sqlite3_step(mode) == SQLITE_ROW &&
                     qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
    sqlite3_finalize(mode);
    // Reading the header's schema version starts a read transaction, so it takes a mark.
    sqlite3_stmt* hold = nullptr;
    if (!wal || sqlite3_prepare_v2(keeper, "PRAGMA schema_version", -1, &hold, nullptr) != SQLITE_OK) {
      sqlite3_finalize(hold);
      sqlite3_close_v2(keeper);
      return;
    }
    // The members are set together after the last step that can fail, so a non-null keeper comes
    // with its statement, thread and timer.
    FMarkKeeper = keeper;
    FMarkStatement = hold;
    FMarkDb = ADb;
    FMarkThread = thread;
    VDOReleaseReadMarksAtCommits(ADb);
    FMarkTimer = std::make_unique<QTimer>();
    FMarkTimer->setSingleShot(true);
    // An interval of 0 fires once the loop has worked off the events already waiting, so reads
    // made in one go can share a mark.
    FMarkTimer->setInterval(0);
    FMarkTimer->callOnTimeout([this] { ReleaseReadMark(); });
    {
      TReadMarkKeepers& keepers = ReadMarkKeepers();
      std::lock_guard lock(keepers.Lock);
      keepers.Caches.push_back(this);
    }
    FNoMarkKeeper = false;
  }
  // The keeper was opened without a mutex and its timer belongs to the thread that made it, so
  // another thread, or another connection, gets no mark.
  if (ADb != FMarkDb || thread != FMarkThread) return;
  // A new mark after some reads: the file's checkpoint goes on up to it.
  if (FMarkHeld) sqlite3_reset(FMarkStatement);
  FMarkReads = 0;
  // The statement is deliberately not reset after its row: a statement left mid-way is what keeps
  // the read transaction, and so the mark, in place.
  FMarkHeld = sqlite3_step(FMarkStatement) == SQLITE_ROW;
  if (!FMarkHeld) {
    sqlite3_reset(FMarkStatement);
    return;
  }
  if (!FMarkTimer->isActive()) FMarkTimer->start();
}

// Resetting the statement ends its read transaction. Calls without a held mark do nothing, so the
// timer and a commit may both come here.
void TVDOStatementCache::ReleaseReadMark() {
  if (!FMarkHeld) return;
  sqlite3_reset(FMarkStatement);
  FMarkHeld = false;
}

// Answers an entry with a null Statement when the text is not kept; otherwise the caller owns the
// statement until it gives it back.
TVDOStatementCache::TSQLite TVDOStatementCache::TakeSQLite(const QByteArray& ASQL) { return FSQLite.take(ASQL); }

// Takes ownership in either case. With 64 statements kept, or one of the same text already there,
// the new one is finalized; nothing is evicted to make room.
void TVDOStatementCache::GiveSQLite(const QByteArray& ASQL, TSQLite AStatement) {
  if (FSQLite.size() >= kKeptStatements || FSQLite.contains(ASQL)) {
    sqlite3_finalize(AStatement.Statement);
    return;
  }
  FSQLite.insert(ASQL, std::move(AStatement));
}

// An empty name means the limit is reached and the statement runs unprepared. The counter only
// goes up, so a dropped name is not used again and cannot clash with one the server still holds:
// after 4 comes vdo_cursor_5.
QByteArray TVDOStatementCache::NewPostgresName(const QByteArray& ASQL) {
  if (FPostgres.size() >= kKeptStatements) return QByteArray();
  const QByteArray name = "vdo_cursor_" + QByteArray::number(++FNextName);
  FPostgres.insert(ASQL, name);
  return name;
}

// ---- Cursor ------------------------------------------------------------------------------

TVDORowCursor::TVDORowCursor(const QSqlDatabase& AConnection, const QString& ASQL, const QVariantList& ABindValues) {
  Open(AConnection, ASQL, ABindValues, nullptr);
}

// The cache is passed only for an open connection; without it a statement is prepared for this
// cursor alone.
TVDORowCursor::TVDORowCursor(TVDODatabase& AGateway, const QString& ASQL, const QVariantList& ABindValues) {
  const QSqlDatabase connection = AGateway.NativeFDConnection();
  Open(connection, ASQL, ABindValues, connection.isOpen() ? &AGateway.CursorStatements() : nullptr);
}

// A native Open() that answers null leads to a second run through the driver, so it may do so only
// when the statement has had no effect. Errors thrown by a source leave the constructor, and no
// cursor exists then.
void TVDORowCursor::Open(const QSqlDatabase& AConnection, const QString& ASQL, const QVariantList& ABindValues,
                         TVDOStatementCache* ACache) {
  const QString driver = AConnection.driverName();
  if (driver == QLatin1String("QSQLITE"))
    FSource = TSQLiteSource::Open(AConnection, ASQL, ABindValues, ACache, FColumns);
  else if (driver == QLatin1String("QPSQL"))
    FSource = TPostgresSource::Open(AConnection, ASQL, ABindValues, ACache, FColumns);
  if (!FSource) {
    FColumns.clear();
    FSource = std::make_unique<TQtSource>(AConnection, ASQL, ABindValues, FColumns);
  }
}

namespace {
// Runs a statement without rows, kept prepared in the cache: BEGIN and COMMIT of each read
// would otherwise be parsed every time.
bool RunKeptSQLite(sqlite3* ADb, TVDOStatementCache& ACache, const QByteArray& ASQL) {
  // The statement leaves the cache while it runs and is reset before it goes back, so the next
  // taker finds it ready to step.
  sqlite3_stmt* stmt = ACache.TakeSQLite(ASQL).Statement;
  if (!stmt && sqlite3_prepare_v2(ADb, ASQL.constData(), int(ASQL.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  const bool done = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  // Stored without columns and with a count of -1, which matches no real count of repeated
  // preparations.
  ACache.GiveSQLite(ASQL, {stmt, {}, -1});
  return done;
}
}  // namespace

// Holds one SQLite transaction for its lifetime, so the reads within it see the same state of the
// database. On another driver, inside an open transaction or when BEGIN fails it stays empty, and
// the reads run as they would without it.
TVDOReadSnapshot::TVDOReadSnapshot(TVDODatabase& AGateway) {
  if (AGateway.InTransaction()) return;
  sqlite3* db = VDOSQLiteHandle(AGateway.NativeFDConnection());
  // With autocommit off, a transaction is already open on the connection, and a BEGIN inside it
  // would fail.
  if (!db || !sqlite3_get_autocommit(db)) return;
  // Deferred: the first read takes the lock, as a statement of its own would.
  static const QByteArray begin("BEGIN");
  AGateway.CursorStatements().KeepReadMark(db);
  if (!RunKeptSQLite(db, AGateway.CursorStatements(), begin)) return;
  // Set only after BEGIN has succeeded; the destructor takes it as the sign that there is a
  // transaction to end.
  FSQLite = db;
  FStatements = &AGateway.CursorStatements();
}

TVDOReadSnapshot::~TVDOReadSnapshot() {
  // Autocommit being on again means the transaction has already ended, for instance by SQLite's
  // own rollback after an error, and a COMMIT would fail.
  if (!FSQLite || sqlite3_get_autocommit(FSQLite)) return;
  static const QByteArray commit("COMMIT");
  // A refused COMMIT leaves the transaction open, so it is rolled back; otherwise later statements
  // on the connection would run inside it.
  if (!RunKeptSQLite(FSQLite, *FStatements, commit)) sqlite3_exec(FSQLite, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Defined here because destroying FSource needs the complete TSource, which only this source text
// declares.
TVDORowCursor::~TVDORowCursor() = default;

bool TVDORowCursor::Next() { return FSource->Next(); }

QVariant TVDORowCursor::Value(int AColumn) const { return FSource->Value(AColumn); }

TVDOCursorValue TVDORowCursor::Raw(int AColumn) const { return FSource->Raw(AColumn); }

// False means nothing was filled in, and the caller reads the columns singly through Raw(), using
// each value before the next.
bool TVDORowCursor::RawRow(const int* AColumns, size_t ACount, TVDOCursorValue* AValues) const {
  return FSource->RawRow(AColumns, ACount, AValues);
}

bool TVDORowCursor::Native() const { return FSource->Native(); }
