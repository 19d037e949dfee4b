#include "gis/kernel/gis_layer_pixel.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/vardok_error.h"
#include "gis/kernel/gis_gdal.h"

struct TGIS_LayerPixel::TData {
  GDALDatasetH Dataset = nullptr;
  double Transform[6] = {0, 1, 0, 0, 0, 1};
  double Inverse[6] = {0, 1, 0, 0, 0, 1};
  bool Georeferenced = false;
  ~TData() {
    if (Dataset) GDALClose(Dataset);
  }
};

TGIS_LayerPixel::TGIS_LayerPixel() : FData(std::make_unique<TData>()) {}
TGIS_LayerPixel::~TGIS_LayerPixel() = default;

void TGIS_LayerPixel::Open(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
  GISPrepareGDAL();
  auto data = std::make_unique<TData>();
  CPLErrorReset();
  data->Dataset = GDALOpenEx(QFile::encodeName(AFileName).constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr,
                             nullptr, nullptr);
  if (!data->Dataset) GISRaise(QStringLiteral("The raster file %1 cannot be opened.").arg(AFileName));
  data->Georeferenced = GDALGetGeoTransform(data->Dataset, data->Transform) == CE_None &&
                        GDALInvGeoTransform(data->Transform, data->Inverse);
  qint32 epsg = 0;
  if (OGRSpatialReferenceH srs = GDALGetSpatialRef(data->Dataset)) {
    OGRSpatialReferenceH copy = OSRClone(srs);
    OSRAutoIdentifyEPSG(copy);
    const char* authority = OSRGetAuthorityName(copy, nullptr);
    const char* code = OSRGetAuthorityCode(copy, nullptr);
    if (authority && code && QByteArray(authority) == "EPSG") epsg = QByteArray(code).toInt();
    OSRDestroySpatialReference(copy);
  }
  FData = std::move(data);
  FPath = AFileName;
  SetEPSG(epsg);
  if (Caption.isEmpty()) Caption = QFileInfo(AFileName).completeBaseName();
}

bool TGIS_LayerPixel::IsOpen() const { return FData->Dataset != nullptr; }
qint32 TGIS_LayerPixel::BitWidth() const { return IsOpen() ? GDALGetRasterXSize(FData->Dataset) : 0; }
qint32 TGIS_LayerPixel::BitHeight() const { return IsOpen() ? GDALGetRasterYSize(FData->Dataset) : 0; }
qint32 TGIS_LayerPixel::BandCount() const { return IsOpen() ? GDALGetRasterCount(FData->Dataset) : 0; }

TGIS_Extent TGIS_LayerPixel::Extent() const {
  if (!IsOpen() || !FData->Georeferenced) return TGIS_Extent{};
  const double* t = FData->Transform;
  const double xs[] = {0, double(BitWidth())}, ys[] = {0, double(BitHeight())};
  TGIS_Extent e{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (double px : xs)
    for (double py : ys) {
      const double x = t[0] + t[1] * px + t[2] * py, y = t[3] + t[4] * px + t[5] * py;
      e.XMin = std::min(e.XMin, x);
      e.XMax = std::max(e.XMax, x);
      e.YMin = std::min(e.YMin, y);
      e.YMax = std::max(e.YMax, y);
    }
  return e;
}

std::optional<double> TGIS_LayerPixel::Value(const TGIS_Point& APoint, qint32 ABand) const {
  if (!IsOpen() || !FData->Georeferenced || ABand < 1 || ABand > BandCount()) return std::nullopt;
  const double* inv = FData->Inverse;
  // Truncation toward zero would take -0.5 into column 0.
  const double px = std::floor(inv[0] + inv[1] * APoint.X + inv[2] * APoint.Y);
  const double py = std::floor(inv[3] + inv[4] * APoint.X + inv[5] * APoint.Y);
  if (!(px >= 0 && py >= 0 && px < BitWidth() && py < BitHeight())) return std::nullopt;
  GDALRasterBandH band = GDALGetRasterBand(FData->Dataset, ABand);
  double value = 0;
  if (GDALRasterIO(band, GF_Read, int(px), int(py), 1, 1, &value, 1, 1, GDT_Float64, 0, 0) != CE_None) return std::nullopt;
  int hasNoData = 0;
  const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
  if ((hasNoData && value == noData) || !std::isfinite(value)) return std::nullopt;
  return value;
}
