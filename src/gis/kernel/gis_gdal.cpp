#include "gis/kernel/gis_gdal.h"

#include <cpl_error.h>
#include <cpl_http.h>
#include <gdal.h>
#include <ogr_api.h>

#include <mutex>

#include "core/vardok_error.h"

namespace {

// GDAL fetches nothing of its own: the kernel's web client checks every hop and hands
// GDAL bytes. A fetch some driver still tries is answered with an error.
CPLHTTPResult* RefuseFetch(const char*, CSLConstList, GDALProgressFunc, void*, CPLHTTPFetchWriteFunc, void*, void*) {
  auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
  result->nStatus = 1;
  result->pszErrBuf = CPLStrdup("GDAL does not fetch from the web here.");
  return result;
}

}  // namespace

void GISPrepareGDAL() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    // The web drivers fetch tiles with their own curl client, past any fetch hook.
    for (const char* name : {"WMS", "WMTS"})
      if (GDALDriverH driver = GDALGetDriverByName(name)) {
        GDALDeregisterDriver(driver);
        GDALDestroyDriver(driver);
      }
    CPLHTTPSetFetchCallback(RefuseFetch, nullptr);
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

void GISRaise(const QString& AText) {
  const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
  throw EVardokError::CreateStr(detail.isEmpty() ? AText : AText + QStringLiteral(" (") + detail + u')');
}

TGISGeometryOwner::~TGISGeometryOwner() {
  if (G) OGR_G_DestroyGeometry(G);
}
