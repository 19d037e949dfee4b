#pragma once
// The parts of an XLSX workbook, read with bare minizip, for benchmarks that compare the
// workbook of ours with the floor's.

#include <minizip/unzip.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>

// The parts of a workbook by name, but the document properties' creation time; empty
// when the file is no zip archive.
inline QMap<QString, QByteArray> WorkbookParts(const QString& AFile) {
  QMap<QString, QByteArray> parts;
  unzFile zip = unzOpen64(QFile::encodeName(AFile).constData());
  if (!zip) return parts;
  for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
    char name[512];
    if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK)
      break;
    QByteArray bytes;
    char buffer[65536];
    for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    unzCloseCurrentFile(zip);
    if (qstrcmp(name, "docProps/core.xml") == 0) {
      static const QRegularExpression created(QStringLiteral("<dcterms:created[^<]*</dcterms:created>"));
      static const QRegularExpression modified(QStringLiteral("<dcterms:modified[^<]*</dcterms:modified>"));
      bytes = QString::fromUtf8(bytes).remove(created).remove(modified).toUtf8();
    }
    parts.insert(QString::fromUtf8(name), bytes);
  }
  unzClose(zip);
  return parts;
}

// The rows of the workbook's first sheet; -1 when it has none.
inline qsizetype WorkbookFirstSheetRows(const QString& AFile) {
  const QMap<QString, QByteArray> parts = WorkbookParts(AFile);
  const auto sheet = parts.constFind(QStringLiteral("xl/worksheets/sheet1.xml"));
  return sheet == parts.constEnd() ? -1 : sheet->count("<row ");
}
