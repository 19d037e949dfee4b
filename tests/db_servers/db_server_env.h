#pragma once
// The connection facts of a test database server, as its start script wrote them to
// <build>/db_servers/<server>.env (server "pg", "mariadb" or "firebird"). Tests that
// use a server are registered with vardok_add_db_server_test, which makes them
// require the server's CTest fixture.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>
#include <QUuid>

#ifndef VARDOK_DB_SERVERS_DIR
#error "build the test with vardok_add_db_server_test"
#endif

struct TDbServerEnv {
  QString Server;    // "pg", "mariadb" or "firebird"
  QString Host;      // always 127.0.0.1
  int Port = 0;
  QString User;
  QString Password;
  QString Database;  // the database name; for Firebird the database file
  QString Socket;    // the Unix socket (its folder for PostgreSQL); empty for Firebird
  QString Dir;       // the server's folder (PostgreSQL writes its log there as postgres.log)

  // The Qt driver of the server.
  QString Driver() const {
    if (Server == QLatin1String("pg")) return QStringLiteral("QPSQL");
    if (Server == QLatin1String("mariadb")) return QStringLiteral("QMYSQL");
    return QStringLiteral("QIBASE");
  }

  // Reads <dir>/<server>.env; false when the server is not running.
  bool Load(const QString& AServer) {
    QFile f(QStringLiteral(VARDOK_DB_SERVERS_DIR "/") + AServer + QStringLiteral(".env"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    *this = TDbServerEnv();
    Server = AServer;
    QTextStream in(&f);
    while (!in.atEnd()) {
      const QString line = in.readLine();
      const qsizetype eq = line.indexOf(u'=');
      if (eq < 0) continue;
      const QString key = line.left(eq);
      const QString value = line.mid(eq + 1);
      if (key == QLatin1String("HOST")) Host = value;
      else if (key == QLatin1String("PORT")) Port = value.toInt();
      else if (key == QLatin1String("USER")) User = value;
      else if (key == QLatin1String("PASSWORD")) Password = value;
      else if (key == QLatin1String("DATABASE")) Database = value;
      else if (key == QLatin1String("SOCKET")) Socket = value;
      else if (key == QLatin1String("DIR")) Dir = value;
    }
    return Port > 0;
  }

  // A connection to the test database (not yet opened) under the connection name.
  QSqlDatabase AddDatabase(const QString& AConnectionName) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver(), AConnectionName);
    db.setHostName(Host);
    db.setPort(Port);
    db.setDatabaseName(Database);
    db.setUserName(User);
    db.setPassword(Password);
    if (Driver() == QLatin1String("QIBASE"))
      db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return db;
  }

  // One statement on a connection of its own (MariaDB: as the server's root over its
  // socket, so databases can be created and granted).
  bool Admin(const QString& ASQL) const {
    const QString name = QStringLiteral("admin-") + QUuid::createUuid().toString();
    bool ok = false;
    {
      QSqlDatabase db;
      if (Server == QLatin1String("mariadb")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + Socket);
      } else {
        db = AddDatabase(name);
      }
      if (db.open()) {
        QSqlQuery q(db);
        ok = q.exec(ASQL);
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
  }

  // The gateway's connection string for the product: "sqlite" makes the database
  // file ASqliteFile; a server's facts are loaded first. Empty when the server is
  // not running or the file cannot be made.
  QString GatewayConnectionString(const QString& AServer, const QString& ASqliteFile) {
    if (AServer == QLatin1String("sqlite")) {
      QFile f(ASqliteFile);
      if (!f.open(QIODevice::WriteOnly)) return QString();
      return QStringLiteral("DriverID=SQLite;Database=") + ASqliteFile;
    }
    if (!Load(AServer)) return QString();
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4;User_Name=%5;Password=%6")
        .arg(GatewayDriverID(AServer), Host, QString::number(Port), Database, User, Password);
  }

  // The gateway's DriverID of a server ("pg", "mariadb", "firebird").
  static QString GatewayDriverID(const QString& AServer) {
    return AServer == QLatin1String("pg")        ? QStringLiteral("PG")
           : AServer == QLatin1String("mariadb") ? QStringLiteral("MySQL")
                                                 : QStringLiteral("FB");
  }
};

// The gateway's connection string of a test database: "sqlite" is a new file of that
// name (emptied), the others the running server; empty when the server is not running.
inline QString VardokTestConnectionString(const QString& AServer, const QString& ASqliteFile) {
  TDbServerEnv env;
  return env.GatewayConnectionString(AServer, ASqliteFile);
}
