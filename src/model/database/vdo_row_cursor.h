#pragma once
// A forward-only read of one select on a connection, through the database's own client
// library where the driver's per-value variants would cost: sqlite3_step on the embedded
// database's handle, one libpq round trip (PQexecParams) on PostgreSQL. Other products,
// statements whose parameters cannot be matched and result types the native reader does
// not know run through the driver as before.
//
// Whatever the road, the cursor answers what the driver would answer for the same
// statement: the same columns (name, value type, length as QSqlField reports them) and,
// through Value(), the same QVariant per value. Raw() hands the value without a variant
// (UTF-8 text, bytes, numbers) for writers that need no variant.
//
// Values are bound to ":P0", ":P1", ... in list order. Errors raise EVardokError
// (EC_VDO_Error) as the driver's errors do.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

// One result column as the driver reports it.
struct TVDOCursorColumn {
  QString Name;
  int MetaType = QMetaType::QString;  // QMetaType::Type of the driver's values
  int Length = -1;                    // as QSqlField::length()
  QByteArray Declared;                // the embedded database's declared column type
};

// True for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool VDOValidUtf8(const char* AData, qsizetype ASize);

// One value of the current row, without a variant.
struct TVDOCursorValue {
  // DateText: a date column's text as the server wrote it (Value() gives its date).
  enum TKind : quint8 { vkNull, vkInteger, vkReal, vkText, vkBlob, vkDateText, vkOther };
  TKind Kind = vkNull;
  qint64 Int = 0;
  double Real = 0;
  // Text and DateText: UTF-8 bytes; Blob: the bytes; Integer and Real: the server's
  // text of the number where the server sends text (else none). Valid until the
  // cursor moves.
  const char* Data = nullptr;
  qsizetype Size = 0;
};

class TVDODatabase;
struct sqlite3;
struct sqlite3_stmt;

// The embedded database's own handle of an open connection of the driver; null for any
// other connection.
sqlite3* VDOSQLiteHandle(const QSqlDatabase& AConnection);

// Statements kept prepared on one connection, by SQL text, so that a select asked again
// is not parsed and planned again: the embedded database's statements, PostgreSQL's named
// server statements (outside transactions only). At most 64 of each. The gateway owns it
// and drops it before its connection closes.
class TVDOStatementCache {
 public:
  TVDOStatementCache();
  ~TVDOStatementCache();
  TVDOStatementCache(const TVDOStatementCache&) = delete;
  TVDOStatementCache& operator=(const TVDOStatementCache&) = delete;

  // An embedded database's statement with the result columns worked out at its last
  // run: they hold while the library has not prepared the statement again (a changed
  // schema, also by another connection, makes it do so at the next step), which the
  // statement's count of such preparations tells.
  struct TSQLite {
    sqlite3_stmt* Statement = nullptr;
    QList<TVDOCursorColumn> Columns;  // empty: none kept
    int Prepared = -1;                // the count of preparations the columns were read at
  };
  // The statement of the text, taken out of the cache; a null statement when none is kept.
  TSQLite TakeSQLite(const QByteArray& ASQL);
  // Gives a statement back (reset, bindings cleared); finalized when the cache is full.
  void GiveSQLite(const QByteArray& ASQL, TSQLite AStatement);
  // The server statement's name; empty when none is kept.
  QByteArray PostgresName(const QByteArray& ASQL) const { return FPostgres.value(ASQL); }
  // A name for a new server statement of the text; empty when the cache is full.
  QByteArray NewPostgresName(const QByteArray& ASQL);
  void DropPostgres(const QByteArray& ASQL) { FPostgres.remove(ASQL); }

  // Before a read on the embedded database's connection ADb in write-ahead logging: a
  // second connection of this process to the file holds a read mark, so the reads after it
  // find their mark's lock held in the process and take and give it back without a system
  // call each. It lets go when the thread's event loop turns, when a connection of the
  // thread commits (see VDOReleaseReadMarksAtCommits) and takes a new mark after some
  // reads, so it stands in no checkpoint's way longer than a read of one turn of work
  // would. Nothing where the thread's event loop is not running, the file has no name or is
  // not in write-ahead logging.
  void KeepReadMark(sqlite3* ADb) {
    if (FMarkHeld && ++FMarkReads < kMarkReads) return;
    if (!FNoMarkKeeper) HoldReadMark(ADb);
  }
  // Lets go of the read marks the caches of the calling thread hold.
  static void ReleaseThreadReadMarks();

 private:
  static constexpr int kMarkReads = 64;
  void HoldReadMark(sqlite3* ADb);
  void ReleaseReadMark();

  sqlite3* FMarkDb = nullptr;              // the connection whose reads the mark is held for
  sqlite3* FMarkKeeper = nullptr;          // the second connection
  sqlite3_stmt* FMarkStatement = nullptr;  // stepped once and not reset while the mark is held
  std::unique_ptr<class QTimer> FMarkTimer;
  const void* FMarkThread = nullptr;       // the thread the keeper belongs to
  int FMarkReads = 0;
  bool FMarkHeld = false;
  bool FNoMarkKeeper = false;
  QHash<QByteArray, TSQLite> FSQLite;
  QHash<QByteArray, QByteArray> FPostgres;
  quint32 FNextName = 0;
};

// Every commit of the embedded database's connection ADb lets go of the read marks the
// statement caches of the committing thread hold, so that its checkpoint does not wait for
// them, whichever of the thread's connections of the file holds one.
void VDOReleaseReadMarksAtCommits(sqlite3* ADb);

// The statements of one read see one state of the database. On the embedded database
// outside a transaction they share one read transaction, so the file is locked and its
// change counter read once rather than once per statement; other products, and reads
// inside an open transaction, go on as they are. Only reads run in the scope: a write
// there would commit only at its end.
class TVDOReadSnapshot {
 public:
  explicit TVDOReadSnapshot(TVDODatabase& AGateway);
  ~TVDOReadSnapshot();
  TVDOReadSnapshot(const TVDOReadSnapshot&) = delete;
  TVDOReadSnapshot& operator=(const TVDOReadSnapshot&) = delete;

 private:
  sqlite3* FSQLite = nullptr;
  TVDOStatementCache* FStatements = nullptr;
};

class TVDORowCursor {
 public:
  // Runs the select; the cursor stands before the first row.
  TVDORowCursor(const QSqlDatabase& AConnection, const QString& ASQL, const QVariantList& ABindValues = {});
  // The same on the gateway's open connection, with the gateway's kept statements. The
  // cursor must go before the gateway closes.
  TVDORowCursor(TVDODatabase& AGateway, const QString& ASQL, const QVariantList& ABindValues = {});
  ~TVDORowCursor();
  TVDORowCursor(const TVDORowCursor&) = delete;
  TVDORowCursor& operator=(const TVDORowCursor&) = delete;

  const QList<TVDOCursorColumn>& Columns() const { return FColumns; }
  int ColumnCount() const { return int(FColumns.size()); }
  // Moves to the next row; false after the last.
  bool Next();
  // The value as the driver's QVariant.
  QVariant Value(int AColumn) const;
  // The value without a variant; Other where only Value() tells it.
  TVDOCursorValue Raw(int AColumn) const;
  // The values of the columns AColumns[0..ACount) of the current row at once, as Raw
  // gives each, into AValues; false (nothing written) where Raw is to be asked per value.
  bool RawRow(const int* AColumns, size_t ACount, TVDOCursorValue* AValues) const;
  // True when the rows come through the database's own client library.
  bool Native() const;

  class TSource;

 private:
  void Open(const QSqlDatabase& AConnection, const QString& ASQL, const QVariantList& ABindValues,
            TVDOStatementCache* ACache);

  std::unique_ptr<TSource> FSource;
  QList<TVDOCursorColumn> FColumns;
};
