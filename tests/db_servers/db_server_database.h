#pragma once
// An empty database of a test's own on one product: a file in a temporary folder
// (SQLite), a schema (PostgreSQL) or a database (MariaDB); Firebird tests run one at a
// time in the fixture's database and drop the tables first. The connection string and
// schema go into the database's settings; the login comes from Env.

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
  const QString& Server() const { return FServer; }

  // False when the server fixture is not running. On Firebird every table a test left
  // behind goes (objects, data types and documents make tables of their own names).
  bool Prepare() {
    if (!PrepareSchema()) return false;
    if (FServer == QLatin1String("firebird"))
      for (const QString& t : UserTables()) Admin(QStringLiteral("DROP TABLE ") + t);
    return true;
  }

  // The gateway's connection string without the login (the data pool gives it).
  QString ConnectionString() const {
    if (IsSqlite()) return QStringLiteral("DriverID=SQLite;Database=") + FSqliteFile;
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
        .arg(TDbServerEnv::GatewayDriverID(FServer), Env.Host, QString::number(Env.Port), FDatabase);
  }

  // One statement on a connection of its own (MariaDB: as the server's root over its socket).
  bool Admin(const QString& ASQL) { return Env.Admin(ASQL); }

  // Removes the schema or database now (the destructor does it otherwise).
  void Drop() {
    if (FServer == QLatin1String("pg") && !Schema.isEmpty()) Admin(QStringLiteral("DROP SCHEMA ") + Schema + QStringLiteral(" CASCADE"));
    if (FServer == QLatin1String("mariadb") && !FDatabase.isEmpty() && FDatabase != Env.Database)
      Admin(QStringLiteral("DROP DATABASE ") + FDatabase);
    Schema.clear();
    FDatabase.clear();
  }

 private:
  bool PrepareSchema() {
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
    return true;
  }

  // The user tables of the Firebird test database.
  QStringList UserTables() const {
    QStringList tables;
    const QString name = QStringLiteral("admin-") + QUuid::createUuid().toString();
    {
      QSqlDatabase db = Env.AddDatabase(name);
      if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        while (q.next()) tables.append(q.value(0).toString());
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tables;
  }

  QString FServer;
  QString FSqliteFile;
  QString FDatabase;
};
