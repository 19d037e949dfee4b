#pragma once
// A zip archive of named entries (Deflate), made in memory for servers and seeds of tests.

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryFile>

inline QByteArray ZipArchiveOf(const QList<QPair<QString, QByteArray>>& AEntries) {
  QTemporaryFile file;
  if (!file.open()) return QByteArray();
  file.close();
  zipFile zip = zipOpen64(QFile::encodeName(file.fileName()).constData(), APPEND_STATUS_CREATE);
  if (!zip) return QByteArray();
  for (const auto& entry : AEntries) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, entry.first.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, entry.second.constData(), unsigned(entry.second.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  file.open();
  return file.readAll();
}
