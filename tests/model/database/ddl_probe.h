#pragma once
// Runs the column types and column-change keywords of a DDL settings object against a
// real database: a table with one column of every kind is created, a column added,
// widened and dropped, and a row written and read back. The statements take the forms
// the gateway sends (table create, ALTER TABLE with the add, change and drop keywords).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "model/database/provider_ddl.h"

namespace ddl_probe {

inline QString Fill(QString format, const QString& a, const QString& b) {
  format.replace(format.indexOf(QLatin1String("%s")), 2, a);
  format.replace(format.indexOf(QLatin1String("%s")), 2, b);
  return format;
}

inline bool Exec(QSqlDatabase& db, const QString& sql, QString* error = nullptr) {
  QSqlQuery q(db);
  const bool ok = q.exec(sql);
  if (!ok && error) *error = sql + QStringLiteral(" -> ") + q.lastError().text();
  return ok;
}

inline void Run(QSqlDatabase& db, const TVClass_DatabaseSettingsDDL& ddl, bool postgres) {
  const QString t = QStringLiteral("VARDOK_DDLPROBE");
  Exec(db, QStringLiteral("DROP TABLE ") + t);
  QString error;
  const QString create = QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" (") +
                         QStringLiteral("TXT ") + ddl.DDLVARCHAR() + QStringLiteral("(10), ") +
                         QStringLiteral("NUM ") + ddl.DDLINTEGER() + QStringLiteral(", ") +
                         QStringLiteral("REA ") + ddl.DDLFLOAT() + QStringLiteral(", ") +
                         QStringLiteral("DAT ") + ddl.DDLDATE() + QStringLiteral(", ") +
                         QStringLiteral("TMS ") + ddl.DDLTIMESTAMP() + QStringLiteral(", ") +
                         QStringLiteral("BLB ") + ddl.DDLBLOB() + QStringLiteral(", ") +
                         QStringLiteral("MEM ") + ddl.DDLMEMO() + QStringLiteral(")");
  ASSERT_TRUE(Exec(db, create, &error)) << error.toStdString();

  const QString alter = QStringLiteral("ALTER TABLE ") + t + u' ';
  ASSERT_TRUE(Exec(db, alter + Fill(ddl.DDLADDCOLUMN() + QStringLiteral(" %s %s"),
                                    QStringLiteral("EXTRA"), ddl.DDLSMALLINT()),
                   &error))
      << error.toStdString();

  // Widening: a template with "%s", else the keyword followed by name and type; an empty
  // keyword means the product needs no statement.
  const QString change = ddl.DDLALTERCOLUMN();
  if (!change.isEmpty()) {
    const QString widened = ddl.DDLVARCHAR() + QStringLiteral("(200)");
    const QString x = change.contains(QLatin1String("%s"))
                          ? Fill(change, QStringLiteral("TXT"), widened)
                          : Fill(change + QStringLiteral(" %s %s"), QStringLiteral("TXT"), widened);
    ASSERT_TRUE(Exec(db, alter + x, &error)) << error.toStdString();
  }

  const QString drop = postgres ? QStringLiteral(" ") + ddl.DDLDROPCOLUMN() + QStringLiteral(" EXTRA")
                                : ddl.DDLDROPCOLUMN() + QStringLiteral(" EXTRA");
  ASSERT_TRUE(Exec(db, alter + drop, &error)) << error.toStdString();

  const QString text = QString(150, u'x');
  const QString memo = QStringLiteral("00123");
  const QString longMemo = QString(70000, u'm') + QStringLiteral("ä");
  const QByteArray blob("\x00\x01\xff binary", 10);
  QSqlQuery ins(db);
  ASSERT_TRUE(ins.prepare(QStringLiteral("INSERT INTO ") + t +
                          QStringLiteral(" (TXT, NUM, REA, BLB, MEM) VALUES (:P0, :P1, :P2, :P3, :P4)")));
  ins.bindValue(QStringLiteral(":P0"), text);
  ins.bindValue(QStringLiteral(":P1"), 42);
  ins.bindValue(QStringLiteral(":P2"), 1.25);
  ins.bindValue(QStringLiteral(":P3"), blob);
  ins.bindValue(QStringLiteral(":P4"), memo);
  ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();
  ins.bindValue(QStringLiteral(":P0"), QStringLiteral("second"));
  ins.bindValue(QStringLiteral(":P4"), longMemo);
  ASSERT_TRUE(ins.exec()) << ins.lastError().text().toStdString();

  QSqlQuery sel(db);
  ASSERT_TRUE(sel.exec(QStringLiteral("SELECT TXT, NUM, REA, BLB, MEM FROM ") + t +
                       QStringLiteral(" ORDER BY NUM, TXT")))
      << sel.lastError().text().toStdString();
  ASSERT_TRUE(sel.next());
  EXPECT_EQ(sel.value(0).toString(), QStringLiteral("second"));
  EXPECT_EQ(sel.value(4).toString(), longMemo);
  ASSERT_TRUE(sel.next());
  EXPECT_EQ(sel.value(0).toString(), text);
  EXPECT_EQ(sel.value(1).toInt(), 42);
  EXPECT_DOUBLE_EQ(sel.value(2).toDouble(), 1.25);
  EXPECT_EQ(sel.value(3).toByteArray(), blob);
  // A memo of digits stays text with its leading zeros.
  EXPECT_EQ(sel.value(4).toString(), memo);
  sel.finish();
  Exec(db, QStringLiteral("DROP TABLE ") + t);
}

}  // namespace ddl_probe
