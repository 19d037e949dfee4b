// The check of a path before GDAL opens it: a path that names a network file system or a
// URL is refused, whatever wraps it. Input: the path text. A network path stays one in
// upper case and nested in an archive's file system, and a path the check lets through
// comes back as the file system's bytes of it.
#include <cstdlib>

#include <QFile>

#include "fuzz_common.h"
#include "gis/kernel/gis_gdal.h"

VARDOK_FUZZ_TARGET {
  const QString path = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const bool network = GISIsNetworkPath(path);
  // GDAL's names in upper case (other letters left, whose case mapping may make ASCII).
  QString upper = path;
  for (QChar& c : upper)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  if (network != GISIsNetworkPath(upper)) abort();
  if (network && !GISIsNetworkPath(QStringLiteral("/vsizip/{") + path + QStringLiteral("}/a.shp"))) abort();
  bool refused = false;
  try {
    if (GISLocalPath(path) != QFile::encodeName(path)) abort();
  } catch (const std::exception&) {
    refused = true;
  }
  if (refused != network) abort();
}
