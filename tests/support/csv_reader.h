#pragma once
// Reads written CSV bytes with Python's csv module, as an independent reader of the files
// and answers the program writes: the rows cell for cell.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace csv_reader {

// Why the reader cannot run here; empty when it can.
inline QString MissingReason() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QString() : QStringLiteral("no python3");
}

// The rows Python's csv reader finds in the bytes (UTF-8, a leading byte-order mark
// dropped as the reader's "utf-8-sig" drops it) with this delimiter. A failed run is a
// test failure.
inline QList<QStringList> Rows(const QByteArray& ABytes, QChar ADelimiter) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import csv, io, json, sys\n"
                               "text = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8-sig', newline='')\n"
                               "print(json.dumps(list(csv.reader(text, delimiter=sys.argv[1]))))\n"),
                QString(ADelimiter)});
  EXPECT_TRUE(python.waitForStarted());
  python.write(ABytes);
  python.closeWriteChannel();
  EXPECT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  QList<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
    rows << cells;
  }
  return rows;
}

}  // namespace csv_reader
