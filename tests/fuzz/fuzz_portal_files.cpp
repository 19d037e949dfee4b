// The "FILE" of a portal-file request: the name of a page image in the pool's temporary
// folder. Input: mode byte (bit 0: the pool has no such folder; bit 1: the folder is given
// with a closing "/"), then the name. A name that is accepted names a file directly in the
// folder under exactly that name; without a folder nothing is accepted.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fuzz_common.h"
#include "service/portal_requests.h"

VARDOK_FUZZ_TARGET {
  static const QString folder = [] {
    const QString base = fuzz::TempFolder() + QStringLiteral("/portal_files");
    QDir().mkpath(base + QStringLiteral("/temp"));
    fuzz::WriteFile(base + QStringLiteral("/temp/VARDOK_1.png"), "png");
    fuzz::WriteFile(base + QStringLiteral("/secret.txt"), "secret");
    return base + QStringLiteral("/temp");
  }();
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString file = QString::fromUtf8(in.Rest());
  const QString given = mode & 1 ? QString() : folder + (mode & 2 ? QStringLiteral("/") : QString());
  const QString name = PortalTempFileName(given, file);
  if (name.isEmpty()) return;
  if (given.isEmpty()) __builtin_trap();
  const QFileInfo info(name);
  if (info.absolutePath() != folder || info.fileName() != file || QDir::cleanPath(name) != name) __builtin_trap();
}
