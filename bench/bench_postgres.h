#pragma once
// The PostgreSQL server a benchmark uses (bench_servers.h: the one VARDOK_BENCH_PG names,
// else one of its own), as connection texts.

#include <QFile>
#include <QMap>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <libpq-fe.h>

#include "bench_servers.h"

// The connection string for that server; empty without one.
inline QString PostgresConnectionString() {
  const QString path = BenchPostgresEnvFile();
  if (path.isEmpty()) return QString();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QMap<QString, QString> facts;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0) facts.insert(line.left(eq), line.mid(eq + 1));
  }
  return QStringLiteral("DriverID=PG;Server=%1;Port=%2;Database=%3;User_Name=%4;Password=%5")
      .arg(facts.value(QStringLiteral("HOST")), facts.value(QStringLiteral("PORT")),
           facts.value(QStringLiteral("DATABASE")), facts.value(QStringLiteral("USER")),
           facts.value(QStringLiteral("PASSWORD")));
}

// The same server as a libpq connection text; empty without one.
inline QByteArray PostgresConnInfo() {
  const QString cs = PostgresConnectionString();
  if (cs.isEmpty()) return QByteArray();
  QMap<QString, QString> facts;
  for (const QString& part : cs.split(u';')) {
    const qsizetype eq = part.indexOf(u'=');
    if (eq > 0) facts.insert(part.left(eq), part.mid(eq + 1));
  }
  return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
      .arg(facts.value(QStringLiteral("Server")), facts.value(QStringLiteral("Port")),
           facts.value(QStringLiteral("Database")), facts.value(QStringLiteral("User_Name")),
           facts.value(QStringLiteral("Password")))
      .toUtf8();
}

// A bare libpq connection to that server; none (and a line on stderr) when it fails.
inline PGconn* BarePostgresConnect() {
  PGconn* conn = PQconnectdb(PostgresConnInfo().constData());
  if (PQstatus(conn) == CONNECTION_OK) return conn;
  std::fprintf(stderr, "bare connection: %s\n", PQerrorMessage(conn));
  PQfinish(conn);
  return nullptr;
}

// Ends a batch of a pipeline: sync, then every result up to the sync's is dropped.
inline void BarePipelineSync(PGconn* conn) {
  PQpipelineSync(conn);
  for (;;) {
    PGresult* r = PQgetResult(conn);
    if (!r) continue;
    const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
}
