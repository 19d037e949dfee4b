#pragma once
// Runs a python3 script with openpyxl on a written workbook, as an independent reader
// of the files the program writes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace openpyxl_reader {

// Why the reader cannot run here; empty when it can.
inline QString MissingReason() {
  if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) return QStringLiteral("no python3");
  if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0) return QStringLiteral("no openpyxl");
  return QString();
}

// The script (written into ADir) run with the workbook file as its argument; its output.
// A failed run is a test failure.
inline QByteArray Run(const QDir& ADir, const QString& AScript, const QString& AWorkbook) {
  const QString scriptFile = ADir.filePath(QStringLiteral("read.py"));
  QFile f(scriptFile);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AScript.toUtf8());
  f.close();
  const QByteArray command =
      QFile::encodeName(QStringLiteral("/usr/bin/python3 '") + scriptFile + QStringLiteral("' '") + AWorkbook + u'\'');
  FILE* pipe = popen(command.constData(), "r");
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return QByteArray();
  QByteArray output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, qsizetype(n));
  EXPECT_EQ(pclose(pipe), 0) << output.constData();
  return output;
}

}  // namespace openpyxl_reader
