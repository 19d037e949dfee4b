// The opening of a raster file a map layer or a generator reads. Input: mode byte (its
// value picks the file's extension), then the file's bytes. A file that opens is opened by
// one of the drivers of the raster formats a map shows, and its size, georeference and a
// window of its first band read within bounds; nothing else is opened, also when the file
// names other files or sources (a VRT or a container under a raster's name).
#include <cstdlib>
#include <cstring>

#include <gdal.h>

#include "fuzz_common.h"
#include "gis/kernel/gis_gdal.h"

VARDOK_FUZZ_TARGET {
  static const char* const kExtensions[] = {".tif", ".png", ".jpg", ".asc", ".grd", ".img", ".ecw", ".vrt"};
  static const char* const kDrivers[] = {"GTiff", "JPEG", "PNG", "AAIGrid", "GSAG", "GSBG", "GS7BG", "HFA", "ECW"};
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString file = fuzz::TempFolder() + QStringLiteral("/raster") +
                       QLatin1String(kExtensions[mode % (sizeof kExtensions / sizeof *kExtensions)]);
  fuzz::WriteFile(file, in.Rest());
  GDALDatasetH dataset = nullptr;
  fuzz::Run([&] { dataset = GISOpenLocalRaster(file); });
  if (!dataset) return;
  const char* driver = GDALGetDriverShortName(GDALGetDatasetDriver(dataset));
  bool known = false;
  for (const char* d : kDrivers) known = known || (driver && std::strcmp(driver, d) == 0);
  if (!known) abort();
  const int width = GDALGetRasterXSize(dataset), height = GDALGetRasterYSize(dataset);
  double transform[6];
  GDALGetGeoTransform(dataset, transform);
  if (GDALGetRasterCount(dataset) > 0 && width > 0 && height > 0) {
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    float window[16 * 16];
    const int w = width < 16 ? width : 16, h = height < 16 ? height : 16;
    // A read may fail on a broken file; it must not overrun.
    if (GDALRasterIO(band, GF_Read, 0, 0, w, h, window, w, h, GDT_Float32, 0, 0) != CE_None) window[0] = 0;
  }
  GDALClose(dataset);
}
