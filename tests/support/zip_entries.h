#pragma once
// A zip archive of named entries (Deflate), made in memory for servers and seeds of tests;
// one entry of many zero bytes, deflated as it is written (a bomb of a few hundred KB).

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>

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

inline QByteArray ZerosArchiveOf(const QString& AEntryName, qint64 ABytes) {
  QTemporaryFile file;
  if (!file.open()) return QByteArray();
  file.close();
  zipFile zip = zipOpen64(QFile::encodeName(file.fileName()).constData(), APPEND_STATUS_CREATE);
  if (!zip) return QByteArray();
  zip_fileinfo info{};
  zipOpenNewFileInZip64(zip, AEntryName.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                        ABytes > 0xFFFFFFFFLL);
  const QByteArray chunk(1 << 20, '\0');
  for (qint64 left = ABytes; left > 0; left -= chunk.size())
    zipWriteInFileInZip(zip, chunk.constData(), unsigned(std::min<qint64>(left, chunk.size())));
  zipCloseFileInZip(zip);
  zipClose(zip, nullptr);
  file.open();
  return file.readAll();
}
