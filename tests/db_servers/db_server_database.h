#pragma once
// An empty database of a test's own on one product: a file in a temporary folder
// (SQLite), a schema (PostgreSQL) or a database (MariaDB); Firebird tests run one at a
// time in the fixture's database and drop the tables they name first. The connection
// string and schema go into the database's settings; the login comes from Env.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "db_servers/db_server_env.h"

class TDbServerDatabase {
 public:
  // AServer: "sqlite", "pg", "mariadb" or "firebird"; ASqliteFile: the file for SQLite.
  TDbServerDatabase(const QString& AServer, const QString& ASqliteFile) : FServer(AServer), FSqliteFile(ASqliteFile) {}
  ~TDbServerDatabase() { Drop(); }

  TDbServerEnv Env;
  QString Schema;  // PostgreSQL only

  bool IsSqlite() const { return FServer == QLatin1String("sqlite"); }

  // False when the server fixture is not running.
  bool Prepare(const QStringList& AFirebirdTables) {
    if (IsSqlite()) {
      QFile f(FSqliteFile);
      return f.open(QIODevice::WriteOnly);
    }
    if (!Env.Load(FServer)) return false;
    FDatabase = Env.Database;
    const QString tag = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (FServer == QLatin1String("pg")) {
      Schema = tag;
      return Admin(QStringLiteral("CREATE SCHEMA ") + tag);
    }
    if (FServer == QLatin1String("mariadb")) {
      FDatabase = tag;
      return Admin(QStringLiteral("CREATE DATABASE ") + tag) &&
             Admin(QStringLiteral("GRANT ALL ON ") + tag + QStringLiteral(".* TO '") + Env.User + QStringLiteral("'@'%'"));
    }
    for (const QString& t : AFirebirdTables) Admin(QStringLiteral("DROP TABLE ") + t);
    return true;
  }

  QString ConnectionString() const {
    if (IsSqlite()) return QStringLiteral("DriverID=SQLite;Database=") + FSqliteFile;
    const QString driver = FServer == QLatin1String("pg")        ? QStringLiteral("PG")
                           : FServer == QLatin1String("mariadb") ? QStringLiteral("MySQL")
                                                                  : QStringLiteral("FB");
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
        .arg(driver, Env.Host, QString::number(Env.Port), FDatabase);
  }

  // One statement on a connection of its own (MariaDB: as the server's root over its socket).
  bool Admin(const QString& ASQL) {
    return Env.Admin(ASQL);
  }

 private:
  void Drop() {
    if (FServer == QLatin1String("pg") && !Schema.isEmpty()) Admin(QStringLiteral("DROP SCHEMA ") + Schema + QStringLiteral(" CASCADE"));
    if (FServer == QLatin1String("mariadb") && !FDatabase.isEmpty() && FDatabase != Env.Database)
      Admin(QStringLiteral("DROP DATABASE ") + FDatabase);
    Schema.clear();
    FDatabase.clear();
  }

  QString FServer;
  QString FSqliteFile;
  QString FDatabase;
};
