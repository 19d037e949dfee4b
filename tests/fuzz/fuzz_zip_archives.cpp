// Zip archives from outside unpacked into a folder or read for their first entry. Input:
// mode byte (bit 0: every entry into the folder itself; bit 1: the first entry only),
// then the archive. Nothing is written outside the folder, nothing there is a link, and
// what is written keeps within the limits whatever the directory declares; a first entry
// is never longer than asked, and bytes packed as an entry read back the same.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "core/zip/zip_helpers.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray archive = in.Rest();
  if (mode & 2) {
    constexpr qint64 max = 4096;
    QByteArray entry = archive;
    fuzz::Run([&] {
      UnzipFirstEntryInStream(entry, max);
      if (entry.size() > max) __builtin_trap();
    });
    QByteArray packed = archive;
    ZipStreamAsEntry(packed, QStringLiteral("entry.bin"));
    UnzipFirstEntryInStream(packed);
    if (packed != archive) __builtin_trap();
    return;
  }
  const QString base = fuzz::TempFolder() + QStringLiteral("/zip");
  const QString folder = base + QStringLiteral("/out");
  QDir(base).removeRecursively();
  QDir().mkpath(folder);
  TZipExtractLimits limits;
  limits.MaxTotalSize = 1 << 20;
  limits.MaxEntries = 64;
  fuzz::Run([&] { UnzipStreamToFolder(archive, folder, mode & 1 ? zf_NoSubFolders : 0, limits); });
  if (QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) !=
      QStringList{QStringLiteral("out")})
    __builtin_trap();
  qint64 written = 0, files = 0;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (info.isSymLink()) __builtin_trap();
    if (info.isFile()) {
      written += info.size();
      ++files;
    }
    if ((mode & 1) && info.isDir()) __builtin_trap();
  }
  if (written > limits.MaxTotalSize || written > archive.size() * limits.MaxExpansion || files > limits.MaxEntries)
    __builtin_trap();
}
