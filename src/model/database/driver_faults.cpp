/*
 * Turns a driver's native error into one TVardokFaultKind. DriverFaultKind is the entry point: it
 * settles plain connection errors first, then hands the code to the function of the product, which
 * knows its own numbering. Codes without an entry end as FK_Database, so that value also means
 * "nothing more precise known". ProviderOfDriver supplies the product for a caller that has just
 * the Qt driver. The functions keep no state and can be called in any order.
 */
#include "model/database/driver_faults.h"

#include <QSqlDriver>

namespace {

// Example: 2067 (a unique constraint) is 8 * 256 + 19, so the mask leaves 19 and the answer is
// FK_RefusedValue.
TVardokFaultKind SQLiteKind(qint64 ACode) {
  // Extended result codes carry the primary one in their low byte.
  switch (ACode & 0xFF) {
    case 13: return FK_DiskFull;     // SQLITE_FULL
    case 8: return FK_ReadOnly;      // SQLITE_READONLY
    case 3: return FK_ReadOnly;      // SQLITE_PERM
    case 5: return FK_Busy;          // SQLITE_BUSY
    case 6: return FK_Busy;          // SQLITE_LOCKED
    case 10: return FK_DiskIO;       // SQLITE_IOERR
    case 14: return FK_CannotOpen;   // SQLITE_CANTOPEN
    case 11: return FK_Corrupt;      // SQLITE_CORRUPT
    case 26: return FK_Corrupt;      // SQLITE_NOTADB
    case 18: return FK_RefusedValue;  // SQLITE_TOOBIG
    case 19: return FK_RefusedValue;  // SQLITE_CONSTRAINT
    case 20: return FK_RefusedValue;  // SQLITE_MISMATCH
    default: return FK_Database;
  }
}

// Searches for a part of the text, since the message may stand inside a longer one. FK_Database
// means that no entry matched; DriverFaultKind relies on this to go on to its own fallback.
TVardokFaultKind SQLiteKindOfText(const QString& AText) {
  const struct {
    const char* Text;
    TVardokFaultKind Kind;
  } texts[] = {{"database or disk is full", FK_DiskFull},     {"attempt to write a readonly database", FK_ReadOnly},
               {"database is locked", FK_Busy},               {"database table is locked", FK_Busy},
               {"disk I/O error", FK_DiskIO},                 {"unable to open database file", FK_CannotOpen},
               {"database disk image is malformed", FK_Corrupt}, {"file is not a database", FK_Corrupt}};
  for (const auto& t : texts)
    if (AText.contains(QLatin1String(t.Text), Qt::CaseInsensitive)) return t.Kind;
  return FK_Database;
}

// The state is compared as text because it can hold letters and leading zeros. Its first two
// characters are the class: 23505 falls under "23" and is a refused value. "57P" is longer on
// purpose: 57P01 (server shutdown) is a connection fault, 57014 (cancelled query) stays
// FK_Database.
TVardokFaultKind PostgreSQLKind(const QString& AState) {
  if (AState == u"53100") return FK_DiskFull;  // disk_full
  if (AState == u"25006") return FK_ReadOnly;  // read_only_sql_transaction
  if (AState == u"55P03" || AState == u"40P01" || AState == u"40001") return FK_Busy;
  if (AState == u"58030") return FK_DiskIO;  // io_error
  if (AState == u"XX001" || AState == u"XX002") return FK_Corrupt;
  if (AState.startsWith(u"08") || AState.startsWith(u"57P")) return FK_Connection;
  // Data exceptions and integrity constraint violations.
  if (AState.startsWith(u"22") || AState.startsWith(u"23")) return FK_RefusedValue;
  return FK_Database;
}

TVardokFaultKind MySQLKind(qint64 ACode) {
  switch (ACode) {
    case 1021:  // ER_DISK_FULL
    case 1114:  // ER_RECORD_FILE_FULL
      return FK_DiskFull;
    case 1036:  // ER_OPEN_AS_READONLY
    case 1290:  // ER_OPTION_PREVENTS_STATEMENT (read-only server)
    case 1792:  // ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION
      return FK_ReadOnly;
    case 1205:  // ER_LOCK_WAIT_TIMEOUT
    case 1213:  // ER_LOCK_DEADLOCK
      return FK_Busy;
    case 1194:  // ER_CRASHED_ON_USAGE
    case 1195:  // ER_CRASHED_ON_REPAIR
      return FK_Corrupt;
    case 2002: case 2003: case 2006: case 2013:  // no server, lost connection
      return FK_Connection;
    case 1048:  // ER_BAD_NULL_ERROR
    case 1062:  // ER_DUP_ENTRY
    case 1264:  // ER_WARN_DATA_OUT_OF_RANGE
    case 1292:  // ER_TRUNCATED_WRONG_VALUE
    case 1366:  // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD
    case 1406:  // ER_DATA_TOO_LONG
    case 1451: case 1452:  // foreign key constraints
      return FK_RefusedValue;
    default:
      return FK_Database;
  }
}

}  // namespace

TVDO_ProviderType ProviderOfDriver(const QSqlDriver* ADriver) {
  if (!ADriver) return ProviderType_Unknown;
  switch (ADriver->dbmsType()) {
    case QSqlDriver::SQLite: return ProviderType_SQLite;
    case QSqlDriver::PostgreSQL: return ProviderType_PostGre;
    case QSqlDriver::MySqlServer: return ProviderType_MySQL;
    case QSqlDriver::Interbase: return ProviderType_Firebird;
    case QSqlDriver::MSSqlServer: return ProviderType_MSSQLServer;
    case QSqlDriver::Oracle: return ProviderType_Oracle;
    default: return ProviderType_Unknown;
  }
}

TVardokFaultKind DriverFaultKind(TVDO_ProviderType AProvider, const QString& ANativeCode, QSqlError::ErrorType AType,
                                 const QString& ADatabaseText) {
  // SQLite is left out because its connection errors concern a file: the code can still tell a
  // full disk from a file that cannot be opened.
  if (AType == QSqlError::ConnectionError && AProvider != ProviderType_SQLite) return FK_Connection;
  bool isNumber = false;
  // An empty or non-numeric code leaves isNumber false, which sends SQLite to its texts and MySQL
  // to FK_Database.
  const qint64 code = ANativeCode.trimmed().toLongLong(&isNumber);
  switch (AProvider) {
    case ProviderType_SQLite:
      if (isNumber) return SQLiteKind(code);
      // The driver gives no code for a failed commit or rollback: SQLite's own texts of
      // its result codes are fixed.
      if (const TVardokFaultKind kind = SQLiteKindOfText(ADatabaseText); kind != FK_Database) return kind;
      return AType == QSqlError::ConnectionError ? FK_CannotOpen : FK_Database;
    case ProviderType_PostGre: return PostgreSQLKind(ANativeCode.trimmed());
    case ProviderType_MySQL: return isNumber ? MySQLKind(code) : FK_Database;
    default: return FK_Database;
  }
}
