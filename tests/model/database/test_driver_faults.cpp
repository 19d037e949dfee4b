// The kind of fault a driver's error stands for, by the product's own codes: a full disk,
// a database that cannot be written, a busy or damaged one, a server out of reach; any
// other error of the database is just that.

#include <gtest/gtest.h>

#include "model/database/driver_faults.h"

namespace {

// The code decides first. SQLite's extended codes hold the basic one in their low byte: 1032 is 4
// * 256 + 8 and so counts as 8, read-only, and 2067 is 8 * 256 + 19 and so counts as 19, a
// constraint. Without a code, a connection error means that a SQLite file cannot be opened but
// that a server cannot be reached, and for a SQLite transaction error the text decides.
TEST(DriverFaults, TheProductsCodesTellTheKind) {
  const struct {
    TVDO_ProviderType Provider;
    // Text and not a number, because PostgreSQL's codes contain letters, as in 40P01, and an empty
    // code is a case of its own.
    const char* Code;
    QSqlError::ErrorType Type;
    TVardokFaultKind Kind;
    // Only the rows for a failed commit give a text; the others rely on this default, so the field
    // has to stay last.
    const char* Text = "";
  } cases[] = {
      {ProviderType_SQLite, "13", QSqlError::StatementError, FK_DiskFull},
      {ProviderType_SQLite, "8", QSqlError::TransactionError, FK_ReadOnly},
      {ProviderType_SQLite, "1032", QSqlError::StatementError, FK_ReadOnly},  // SQLITE_READONLY_DBMOVED
      {ProviderType_SQLite, "5", QSqlError::StatementError, FK_Busy},
      {ProviderType_SQLite, "6", QSqlError::StatementError, FK_Busy},
      {ProviderType_SQLite, "266", QSqlError::StatementError, FK_DiskIO},  // SQLITE_IOERR_READ
      {ProviderType_SQLite, "14", QSqlError::ConnectionError, FK_CannotOpen},
      {ProviderType_SQLite, "11", QSqlError::StatementError, FK_Corrupt},
      {ProviderType_SQLite, "26", QSqlError::ConnectionError, FK_Corrupt},
      {ProviderType_SQLite, "19", QSqlError::StatementError, FK_RefusedValue},  // a constraint
      {ProviderType_SQLite, "2067", QSqlError::StatementError, FK_RefusedValue},  // SQLITE_CONSTRAINT_UNIQUE
      {ProviderType_SQLite, "1", QSqlError::StatementError, FK_Database},  // no such table
      {ProviderType_SQLite, "", QSqlError::ConnectionError, FK_CannotOpen},
      // A failed commit comes without a code.
      {ProviderType_SQLite, "", QSqlError::TransactionError, FK_DiskFull, "database or disk is full"},
      {ProviderType_SQLite, "", QSqlError::TransactionError, FK_ReadOnly, "attempt to write a readonly database"},
      {ProviderType_SQLite, "", QSqlError::TransactionError, FK_Busy, "database is locked"},
      {ProviderType_SQLite, "", QSqlError::TransactionError, FK_Database, "cannot commit - no transaction is active"},
      {ProviderType_PostGre, "53100", QSqlError::StatementError, FK_DiskFull},
      {ProviderType_PostGre, "25006", QSqlError::StatementError, FK_ReadOnly},
      {ProviderType_PostGre, "40P01", QSqlError::StatementError, FK_Busy},
      {ProviderType_PostGre, "58030", QSqlError::StatementError, FK_DiskIO},
      {ProviderType_PostGre, "XX001", QSqlError::StatementError, FK_Corrupt},
      {ProviderType_PostGre, "08006", QSqlError::StatementError, FK_Connection},
      {ProviderType_PostGre, "57P01", QSqlError::StatementError, FK_Connection},
      {ProviderType_PostGre, "42P01", QSqlError::StatementError, FK_Database},
      {ProviderType_PostGre, "22P02", QSqlError::StatementError, FK_RefusedValue},
      {ProviderType_PostGre, "23505", QSqlError::StatementError, FK_RefusedValue},
      {ProviderType_PostGre, "", QSqlError::ConnectionError, FK_Connection},
      {ProviderType_MySQL, "1021", QSqlError::StatementError, FK_DiskFull},
      {ProviderType_MySQL, "1114", QSqlError::StatementError, FK_DiskFull},
      {ProviderType_MySQL, "1290", QSqlError::StatementError, FK_ReadOnly},
      {ProviderType_MySQL, "1213", QSqlError::StatementError, FK_Busy},
      {ProviderType_MySQL, "2013", QSqlError::StatementError, FK_Connection},
      {ProviderType_MySQL, "1062", QSqlError::StatementError, FK_RefusedValue},
      {ProviderType_MySQL, "1146", QSqlError::StatementError, FK_Database},
      {ProviderType_Firebird, "335544344", QSqlError::StatementError, FK_Database},
      {ProviderType_Firebird, "", QSqlError::ConnectionError, FK_Connection},
  };
  // EXPECT lets the loop run through all rows, and the provider and code are printed to tell which
  // one failed.
  for (const auto& c : cases)
    EXPECT_EQ(DriverFaultKind(c.Provider, QLatin1String(c.Code), c.Type, QLatin1String(c.Text)), c.Kind)
        << int(c.Provider) << " " << c.Code;
}

// Each kind, FK_None included, needs a sentence of its own, so that a user can tell one fault from
// another.
TEST(DriverFaults, EveryKindHasItsWords) {
  EXPECT_EQ(FaultKindText(FK_DiskFull), QStringLiteral("The database could not be written: the disk is full."));
  // Collects the texts seen so far, to find two kinds that share one.
  QStringList texts;
  // The list is written by hand: a new kind is tested only once it is added here.
  for (TVardokFaultKind k : {FK_None, FK_DiskFull, FK_ReadOnly, FK_Busy, FK_DiskIO, FK_CannotOpen, FK_Corrupt,
                             FK_Connection, FK_RefusedValue, FK_Database}) {
    EXPECT_TRUE(FaultKindText(k).endsWith(u'.')) << int(k);
    EXPECT_FALSE(texts.contains(FaultKindText(k))) << int(k);
    // Added after the check above; the other way round each text would find itself and the test
    // would always fail.
    texts << FaultKindText(k);
  }
}

}  // namespace
