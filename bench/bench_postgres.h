#pragma once
// The PostgreSQL server a benchmark may use: the file named by VARDOK_BENCH_PG holds
// HOST=, PORT=, DATABASE=, USER= and PASSWORD= lines (as the test fixtures write them).

#include <QFile>
#include <QMap>
#include <QString>
#include <QTextStream>

// The connection string for that server; empty without one.
inline QString PostgresConnectionString() {
  const QString path = qEnvironmentVariable("VARDOK_BENCH_PG");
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
