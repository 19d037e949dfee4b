#include "gis/kernel/gis_gdal.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

#include "core/vardok_error.h"

void GISPrepareGDAL() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

void GISRaise(const QString& AText) {
  const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
  throw EVardokError::CreateStr(detail.isEmpty() ? AText : AText + QStringLiteral(" (") + detail + u')');
}
