#pragma once
// A scope in which statements on a connection cannot write.

#include <QSqlError>
#include <QSqlQuery>

#include "model/database/provider_ddl.h"
#include "model/database/vdo_database.h"

// Keeps one read from writing. The embedded database refuses writes on the connection
// while it runs (query_only); PostgreSQL runs it in a read-only transaction, inside an open
// one in a savepoint rolled back afterwards (which also takes the read-only mode back);
// MySQL outside a transaction in a read-only one. Other products, and MySQL inside an open
// transaction, have no such mode: there the statement is only the single checked one.
class TVDOReadOnlyScope {
 public:
  TVDOReadOnlyScope(TVDODatabase& ADb, bool AOn) : FDb(ADb) {
    if (!AOn) return;
    switch (ADb.GetProviderType()) {
      case ProviderType_SQLite:
        if (Exec(QStringLiteral("PRAGMA query_only")).value(0).toInt() == 0) {
          Exec(QStringLiteral("PRAGMA query_only = 1"));
          FKind = kQueryOnly;
        }
        break;
      case ProviderType_PostGre:
        ADb.VDO_BeginTransaction();
        FKind = kTransaction;
        Exec(QStringLiteral("SET TRANSACTION READ ONLY"));
        break;
      case ProviderType_MySQL:
        if (ADb.InTransaction()) break;
        Exec(QStringLiteral("START TRANSACTION READ ONLY"));
        FKind = kPlainTransaction;
        break;
      default: break;
    }
  }
  ~TVDOReadOnlyScope() {
    try {
      End();
    } catch (...) {
      // The read's own error is the one reported.
    }
  }
  TVDOReadOnlyScope(const TVDOReadOnlyScope&) = delete;
  TVDOReadOnlyScope& operator=(const TVDOReadOnlyScope&) = delete;
  void End() {
    const TKind kind = FKind;
    FKind = kNone;
    switch (kind) {
      case kQueryOnly: Exec(QStringLiteral("PRAGMA query_only = 0")); break;
      case kTransaction: FDb.VDO_RollbackTransaction(); break;
      case kPlainTransaction: Exec(QStringLiteral("ROLLBACK")); break;
      case kNone: break;
    }
  }

 private:
  enum TKind : quint8 { kNone, kQueryOnly, kTransaction, kPlainTransaction };
  QSqlQuery Exec(const QString& ASQL) {
    QSqlQuery query(FDb.NativeFDConnection());
    if (!query.exec(ASQL)) TVDODatabase::VDO_RaiseFDCError(query);
    query.next();
    return query;
  }
  TVDODatabase& FDb;
  TKind FKind = kNone;
};

