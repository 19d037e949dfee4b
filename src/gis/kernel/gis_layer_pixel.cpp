/*
 * Opens a local raster through GDAL, or takes a web source, and draws an extent of it into an ARGB
 * picture or reads single cell values. A raster that is north up in the viewer's system is read
 * directly; a rotated one or one in another system goes through a cached warped copy, and both end
 * in the same drawing routine. Without a usable georeference a file raster has no extent, values
 * or picture. The warped copy carries the georeference it was made with, so a new one has to drop
 * it.
 */
#include "gis/kernel/gis_layer_pixel.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <gdalwarper.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"

struct TGIS_LayerPixel::TData {
  GDALDatasetH Dataset = nullptr;
  double Transform[6] = {0, 1, 0, 0, 0, 1};
  double Inverse[6] = {0, 1, 0, 0, 0, 1};
  // True only when Transform is usable and Inverse belongs to it; the two have to change together.
  bool Georeferenced = false;
  // The raster north up in another system (or its own, when it is rotated), made on
  // first need: the source copy carries the layer's georeference, the warped one reads it.
  GDALDatasetH Source = nullptr;
  GDALDatasetH Warped = nullptr;
  // The key of the cached copy: -1 for none tried yet, 0 for north up in the layer's own system,
  // else the target's EPSG code.
  qint32 WarpedEPSG = -1;
  // Warped reads from Source, so it is closed first; resetting the key makes the next draw build
  // both again.
  void DropWarped() {
    if (Warped) GDALClose(Warped);
    if (Source) GDALClose(Source);
    Warped = Source = nullptr;
    WarpedEPSG = -1;
  }
  ~TData() {
    // The copies read their cells from Dataset and have to go before it.
    DropWarped();
    if (Dataset) GDALClose(Dataset);
  }
};

TGIS_LayerPixel::TGIS_LayerPixel() : FData(std::make_unique<TData>()) {}
TGIS_LayerPixel::~TGIS_LayerPixel() = default;

void TGIS_LayerPixel::Open(const QString& AFileName) {
  if (!QFileInfo(AFileName).isFile()) throw EVardokError::CreateResFmt(3692, {AFileName});
  GISPrepareGDAL();
  // The new raster is built aside, so a failing open leaves the layer with what it had.
  auto data = std::make_unique<TData>();
  // Clears older GDAL messages, which GISRaise would otherwise append to this file's error.
  CPLErrorReset();
  data->Dataset = GISOpenLocalRaster(AFileName);
  if (!data->Dataset) GISRaise(QStringLiteral("The raster file %1 cannot be opened.").arg(AFileName));
  TakeDataset(std::move(data), AFileName);
  // A caption set before opening is kept; otherwise only the last suffix is cut, so
  // "town.north.tif" becomes "town.north".
  if (Caption.isEmpty()) Caption = QFileInfo(AFileName).completeBaseName();
}

void TGIS_LayerPixel::OpenWeb(std::unique_ptr<TGISWebSource> ASource, const QString& AAddress) {
  // An empty TData stays in place of a dataset, so FData can be followed without a check; sizes
  // and band count are then 0. ASource must not be nil, as its system is asked for below.
  FData = std::make_unique<TData>();
  FWebSource = std::move(ASource);
  FWeb = true;
  FPath = AAddress;
  SetEPSG(FWebSource->EPSG());
}

void TGIS_LayerPixel::TakeDataset(std::unique_ptr<TData> AData, const QString& APath) {
  auto data = std::move(AData);
  // The inverse is computed only after the transform was read; a transform that cannot be inverted
  // counts as no georeference.
  data->Georeferenced = GDALGetGeoTransform(data->Dataset, data->Transform) == CE_None &&
                        GDALInvGeoTransform(data->Transform, data->Inverse);
  qint32 epsg = 0;
  if (OGRSpatialReferenceH srs = GDALGetSpatialRef(data->Dataset)) {
    // The dataset owns its system and identification may alter it, so a clone is used. The
    // authority strings belong to the clone and are read before it is destroyed. A system without
    // an EPSG code leaves 0.
    OGRSpatialReferenceH copy = OSRClone(srs);
    OSRAutoIdentifyEPSG(copy);
    const char* authority = OSRGetAuthorityName(copy, nullptr);
    const char* code = OSRGetAuthorityCode(copy, nullptr);
    if (authority && code && QByteArray(authority) == "EPSG") epsg = QByteArray(code).toInt();
    OSRDestroySpatialReference(copy);
  }
  FData = std::move(data);
  FPath = APath;
  SetEPSG(epsg);
}

bool TGIS_LayerPixel::IsOpen() const { return FData->Dataset != nullptr || FWebSource; }
qint32 TGIS_LayerPixel::BitWidth() const { return FData->Dataset ? GDALGetRasterXSize(FData->Dataset) : 0; }
qint32 TGIS_LayerPixel::BitHeight() const { return FData->Dataset ? GDALGetRasterYSize(FData->Dataset) : 0; }
qint32 TGIS_LayerPixel::BandCount() const { return FData->Dataset ? GDALGetRasterCount(FData->Dataset) : 0; }

// Takes the bounds of all four corners, which also covers rotated rasters. With the transform
// {100, 2, 0, 50, 0, -2} and 10 by 5 cells, X runs from 100 to 120 and Y from 40 to 50.
TGIS_Extent TGIS_LayerPixel::Extent() const {
  if (FWebSource) return FWebSource->Extent();
  if (!FData->Dataset || !FData->Georeferenced) return TGIS_Extent{};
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

// Places the raster north up over the extent. 200 by 100 cells over X 0 to 400 and Y 0 to 300 get
// cells 2 wide and -3 high from the corner (0, 300), as rows run downwards. An empty or non-finite
// extent takes the georeference away; a web layer has no cells and is left alone.
void TGIS_LayerPixel::SetExtent(const TGIS_Extent& AExtent) {
  if (!IsOpen() || BitWidth() <= 0 || BitHeight() <= 0) return;
  TData& d = *FData;
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) {
    d.Georeferenced = false;
    return;
  }
  const double t[6] = {AExtent.XMin, w / BitWidth(), 0, AExtent.YMax, 0, -h / BitHeight()};
  std::copy(std::begin(t), std::end(t), d.Transform);
  // The cache is keyed by system only and would go on showing the old place.
  d.DropWarped();
  d.Georeferenced = GDALInvGeoTransform(d.Transform, d.Inverse);
}

// Reads the one cell under a point given in the layer's own system; bands count from 1. With the
// transform {100, 2, 0, 50, 0, -2} the point (105, 47) gives 2.5 and 1.5, so column 2, row 1.
std::optional<double> TGIS_LayerPixel::Value(const TGIS_Point& APoint, qint32 ABand) const {
  if (!FData->Dataset || !FData->Georeferenced || ABand < 1 || ABand > BandCount()) return std::nullopt;
  const double* inv = FData->Inverse;
  // Truncation toward zero would take -0.5 into column 0.
  const double px = std::floor(inv[0] + inv[1] * APoint.X + inv[2] * APoint.Y);
  const double py = std::floor(inv[3] + inv[4] * APoint.X + inv[5] * APoint.Y);
  // Written as a negated condition so that NaN fails too, and tested before the conversion to int,
  // which is undefined for numbers out of range.
  if (!(px >= 0 && py >= 0 && px < BitWidth() && py < BitHeight())) return std::nullopt;
  GDALRasterBandH band = GDALGetRasterBand(FData->Dataset, ABand);
  double value = 0;
  if (GDALRasterIO(band, GF_Read, int(px), int(py), 1, 1, &value, 1, 1, GDT_Float64, 0, 0) != CE_None) return std::nullopt;
  int hasNoData = 0;
  const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
  // A no-data value of NaN never equals itself; the finite test catches it.
  if ((hasNoData && value == noData) || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// Empty for a code that cannot be imported or exported; the text is GDAL's and is freed here in
// either case.
QByteArray WktOf(qint32 AEPSG) {
  QByteArray wkt;
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  char* text = nullptr;
  if (OSRImportFromEPSG(srs, AEPSG) == OGRERR_NONE && OSRExportToWkt(srs, &text) == OGRERR_NONE) wkt = text;
  CPLFree(text);
  OSRDestroySpatialReference(srs);
  return wkt;
}

}  // namespace

// Keeps one copy, for the last target asked; 0 means the layer's own system, which only turns the
// raster north up. The method is const, yet it replaces the cache behind FData. The result stays
// owned by the cache and is valid until the next change of target or georeference.
GDALDatasetH TGIS_LayerPixel::WarpedDataset(qint32 ATargetEPSG) const {
  TData& d = *FData;
  if (d.WarpedEPSG == ATargetEPSG) return d.Warped;
  d.DropWarped();
  // Set before the work, so a failed target is remembered as well: later draws get nil at once
  // instead of trying and warning again.
  d.WarpedEPSG = ATargetEPSG;
  CPLErrorReset();
  // A virtual copy takes the georeference in use (a placed picture's own) and the system.
  d.Source = GDALCreateCopy(GDALGetDriverByName("VRT"), "", d.Dataset, FALSE, nullptr, nullptr, nullptr);
  if (!d.Source) return nullptr;
  GDALSetGeoTransform(d.Source, d.Transform);
  // The layer's code goes before the file's own definition, so a system assigned with SetEPSG is
  // the one warped from.
  const QByteArray from = EPSG() != 0 ? WktOf(EPSG()) : QByteArray(GDALGetProjectionRef(d.Dataset));
  const QByteArray to = ATargetEPSG != 0 ? WktOf(ATargetEPSG) : from;
  if (!from.isEmpty()) GDALSetProjection(d.Source, from.constData());
  // Cells outside the source come out transparent: without a no-data value of its own the
  // raster gets an alpha band, else the corners of a turned picture would be black.
  GDALWarpOptions* options = GDALCreateWarpOptions();
  const int bands = GDALGetRasterCount(d.Source);
  int hasNoData = 0;
  if (bands > 0) GDALGetRasterNoDataValue(GDALGetRasterBand(d.Source, 1), &hasNoData);
  const bool ownAlpha =
      bands > 0 && GDALGetRasterColorInterpretation(GDALGetRasterBand(d.Source, bands)) == GCI_AlphaBand;
  // The added band follows the source's: band 4 for a picture of three. PictureOf finds it by its
  // alpha interpretation.
  if (!hasNoData && !ownAlpha) options->nDstAlphaBand = bands + 1;
  // Nearest neighbour takes over cell values unmixed, which colour table indexes and no-data
  // values need.
  d.Warped = GDALAutoCreateWarpedVRTEx(d.Source, from.isEmpty() ? nullptr : from.constData(),
                                       to.isEmpty() ? nullptr : to.constData(), GRA_NearestNeighbour, 0.125,
                                       options, nullptr);
  GDALDestroyWarpOptions(options);
  if (!d.Warped)
    qWarning("Raster %s cannot be drawn in EPSG:%d: %s", qUtf8Printable(FPath), ATargetEPSG, CPLGetLastErrorMsg());
  return d.Warped;
}

// Gives a null picture when there is nothing to draw. A web source is asked for the extent as it
// is, without regard to AViewerEPSG.
QImage TGIS_LayerPixel::Picture(const TGIS_Extent& AExtent, const QSize& ASize, qint32 AViewerEPSG) const {
  if (FWebSource) {
    if (ASize.isEmpty()) return QImage();
    QImage picture = FWebSource->Picture(AExtent, ASize);
    if (!picture.isNull()) CutToPolygon(picture, AExtent, CuttingPolygon);
    return picture;
  }
  if (!FData->Dataset || !FData->Georeferenced || ASize.isEmpty()) return QImage();
  const double* t = FData->Transform;
  const bool rotated = t[2] != 0 || t[4] != 0;
  // A code of 0 on either side counts as the same system, so the raster is drawn without
  // conversion.
  const bool otherSystem = AViewerEPSG != 0 && EPSG() != 0 && AViewerEPSG != EPSG();
  if (!rotated && !otherSystem) return PictureOf(FData->Dataset, t, AExtent, ASize, CuttingPolygon);
  GDALDatasetH warped = WarpedDataset(otherSystem ? AViewerEPSG : 0);
  double wt[6];
  if (!warped || GDALGetGeoTransform(warped, wt) != CE_None) return QImage();
  QPolygonF cut = CuttingPolygon;
  // The cutting polygon is in the layer's system and has to follow the raster into the viewer's; a
  // merely turned raster stays in its system and needs no conversion.
  if (otherSystem && cut.size() >= 3) {
    for (QPointF& p : cut) {
      double x = p.x(), y = p.y();
      TGIS_Transformations::Point(EPSG(), AViewerEPSG, x, y);
      p = QPointF(x, y);
    }
  }
  return PictureOf(warped, wt, AExtent, ASize, cut);
}

QImage TGIS_LayerPixel::PictureOf(GDALDatasetH ADataset, const double* t, const TGIS_Extent& AExtent,
                                  const QSize& ASize, const QPolygonF& ACut) const {
  // The arithmetic below treats columns and rows separately, so it needs a transform without
  // rotation and divides by both cell sizes.
  if (t[2] != 0 || t[4] != 0 || t[1] == 0 || t[5] == 0) return QImage();
  const int width = GDALGetRasterXSize(ADataset), height = GDALGetRasterYSize(ADataset);
  const double ew = AExtent.XMax - AExtent.XMin, eh = AExtent.YMax - AExtent.YMin;
  if (!(ew > 0 && eh > 0)) return QImage();
  // The cells of the extent, clipped to the raster.
  const double c0 = std::max(0.0, std::min((AExtent.XMin - t[0]) / t[1], (AExtent.XMax - t[0]) / t[1]));
  // With the left edge at 100, cells 2 wide and an extent from 110 to 130, c0 is 5 and c1 is 15.
  // The inner min and max allow cell sizes of either sign.
  const double c1 = std::min(double(width), std::max((AExtent.XMin - t[0]) / t[1], (AExtent.XMax - t[0]) / t[1]));
  const double r0 = std::max(0.0, std::min((AExtent.YMax - t[3]) / t[5], (AExtent.YMin - t[3]) / t[5]));
  const double r1 = std::min(double(height), std::max((AExtent.YMax - t[3]) / t[5], (AExtent.YMin - t[3]) / t[5]));
  if (!(c1 > c0 && r1 > r0)) return QImage();
  // Where those cells fall in the picture.
  const double sx = ASize.width() / ew, sy = ASize.height() / eh;
  const double x0 = (t[0] + c0 * t[1] - AExtent.XMin) * sx, x1 = (t[0] + c1 * t[1] - AExtent.XMin) * sx;
  const double y0 = (AExtent.YMax - (t[3] + r0 * t[5])) * sy, y1 = (AExtent.YMax - (t[3] + r1 * t[5])) * sy;
  // Rounded outwards so that partly covered pixels are drawn; the -1 is there because QRect
  // includes its second corner. Edges at 10.2 and 20.7 give the pixels 10 to 20.
  const QRect target = QRect(QPoint(int(std::floor(std::min(x0, x1))), int(std::floor(std::min(y0, y1)))),
                             QPoint(int(std::ceil(std::max(x0, x1))) - 1, int(std::ceil(std::max(y0, y1))) - 1))
                           .intersected(QRect(QPoint(0, 0), ASize));
  QImage picture(ASize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  if (target.isEmpty()) return picture;
  const int bw = target.width(), bh = target.height();
  // Whole cells around the fractional window, at least one and none beyond the raster: 5.3 to 7.1
  // reads three cells from column 5.
  const int xOff = int(std::floor(c0)), yOff = int(std::floor(r0));
  const int xSize = std::max(1, std::min(width - xOff, int(std::ceil(c1)) - xOff));
  const int ySize = std::max(1, std::min(height - yOff, int(std::ceil(r1)) - yOff));
  int bands = GDALGetRasterCount(ADataset);
  // A last band that is alpha (as a warped copy gets) is the alpha channel whatever the colours.
  const int alphaBand =
      bands >= 2 && GDALGetRasterColorInterpretation(GDALGetRasterBand(ADataset, bands)) == GCI_AlphaBand ? bands
      : bands >= 4                                                                                          ? 4
                                                                                                            : 0;
  // From here bands counts colour bands only: four with alpha become three, grey with alpha
  // becomes one.
  if (alphaBand) bands = alphaBand - 1;
  // Red, green, blue and alpha; an empty alpha channel means opaque throughout.
  std::vector<quint8> channels[4];
  // A one-band grid with a colour ramp in its parameters: colours from the start colour at
  // the ramp's minimum to the end colour at its maximum, in ARGB.
  const bool ramp = bands == 1 && ParamsList.Value(QStringLiteral("Pixel.Ramp.StartColor")) &&
                    ParamsList.Value(QStringLiteral("Pixel.Ramp.EndColor"));
  std::vector<double> values;
  const auto readBand = [&](int ABand, std::vector<quint8>& AOut, GDALColorTableH* ATable) {
    GDALRasterBandH band = GDALGetRasterBand(ADataset, ABand);
    values.assign(size_t(bw) * size_t(bh), 0.0);
    // GDAL resamples the cell window to the target's pixels, so all channels share one index.
    if (GDALRasterIO(band, GF_Read, xOff, yOff, xSize, ySize, values.data(), bw, bh, GDT_Float64, 0, 0) != CE_None) {
      return false;
    }
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    double lo = 0, hi = 255;
    // Bytes are used as they are; other types are stretched from the band's range to 0 to 255.
    // With a range of 100 to 300 the value 150 becomes 63. TRUE permits an approximate range, so
    // values can lie outside it and are clamped below.
    if (GDALGetRasterDataType(band) != GDT_Byte) {
      double minMax[2] = {0, 255};
      if (GDALComputeRasterMinMax(band, TRUE, minMax) == CE_None) {
        lo = minMax[0];
        hi = minMax[1];
      }
    }
    if (ATable) *ATable = GDALGetRasterColorTable(band);
    AOut.resize(values.size());
    // 0 stands for no data in the alpha channel made below.
    for (size_t i = 0; i < values.size(); ++i) {
      const double v = values[i];
      if ((hasNoData && v == noData) || !std::isfinite(v)) {
        AOut[i] = 0;
        // Fills with 255 on first use only; later calls change nothing, so holes found in earlier
        // bands stay. No data in one band read makes the pixel transparent.
        channels[3].resize(values.size(), 255);
        channels[3][i] = 0;
        continue;
      }
      // A band with a single value would divide by zero; its value is then only clamped.
      const double scaled = hi > lo ? (v - lo) * 255.0 / (hi - lo) : v;
      AOut[i] = quint8(std::clamp(scaled, 0.0, 255.0));
    }
    return true;
  };
  GDALColorTableH table = nullptr;
  if (bands <= 0 || !readBand(1, channels[0], &table)) return picture;
  // With two colour bands only the first is drawn, as grey.
  if (bands >= 3 && !(readBand(2, channels[1], nullptr) && readBand(3, channels[2], nullptr))) return picture;
  if (alphaBand) {
    std::vector<quint8> alpha;
    if (readBand(alphaBand, alpha, nullptr)) {
      channels[3].resize(alpha.size(), 255);
      // The smaller one wins, so a no-data hole stays transparent where the alpha band is opaque.
      for (size_t i = 0; i < alpha.size(); ++i) channels[3][i] = std::min(channels[3][i], alpha[i]);
    }
  }
  const QRgb rampStart = ParamsList.Color(QStringLiteral("Pixel.Ramp.StartColor"), 0);
  const QRgb rampEnd = ParamsList.Color(QStringLiteral("Pixel.Ramp.EndColor"), 0);
  const double rampMin = ParamsList.Real(QStringLiteral("Pixel.Ramp.MinValue"), 0);
  const double rampMax = ParamsList.Real(QStringLiteral("Pixel.Ramp.MaxValue"), 0);
  for (int y = 0; y < bh; ++y) {
    // Target rows and columns start inside the picture; pixels outside the target keep their
    // transparent fill.
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(target.top() + y)) + target.left();
    for (int x = 0; x < bw; ++x) {
      const size_t i = size_t(y) * size_t(bw) + size_t(x);
      const int a = channels[3].empty() ? 255 : channels[3][i];
      if (ramp) {
        const double t = rampMax > rampMin ? std::clamp((values[i] - rampMin) / (rampMax - rampMin), 0.0, 1.0) : 0.0;
        // Mixes one colour part: from 0 to 200 at 0.25 gives 50.
        const auto mix = [t](int AFrom, int ATo) { return int(std::lround(AFrom + (ATo - AFrom) * t)); };
        line[x] = qRgba(mix(qRed(rampStart), qRed(rampEnd)), mix(qGreen(rampStart), qGreen(rampEnd)),
                        mix(qBlue(rampStart), qBlue(rampEnd)),
                        std::min(a, mix(qAlpha(rampStart), qAlpha(rampEnd))));
        continue;
      }
      int r = channels[0][i], g = r, b = r;
      if (bands >= 3) {
        g = channels[1][i];
        b = channels[2][i];
      } else if (table) {
        // An index without an entry keeps its grey value.
        if (const GDALColorEntry* e = GDALGetColorEntry(table, r)) {
          r = e->c1;
          g = e->c2;
          b = e->c3;
        }
      }
      line[x] = qRgba(r, g, b, a);
    }
  }
  CutToPolygon(picture, AExtent, ACut);
  return picture;
}

// Makes everything outside the polygon transparent; fewer than three points cut nothing. The
// polygon has to be in the system of AExtent. For an extent of 0 to 100 both ways in a 200 pixel
// square, the point (25, 75) falls on pixel (50, 50), as Y is counted down from YMax.
void TGIS_LayerPixel::CutToPolygon(QImage& APicture, const TGIS_Extent& AExtent, const QPolygonF& ACut) {
  if (ACut.size() < 3) return;
  const double sx = APicture.width() / (AExtent.XMax - AExtent.XMin), sy = APicture.height() / (AExtent.YMax - AExtent.YMin);
  QPolygonF inPicture;
  for (const QPointF& p : ACut) inPicture << QPointF((p.x() - AExtent.XMin) * sx, (AExtent.YMax - p.y()) * sy);
  QImage mask(APicture.size(), QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    // Lives in a block of its own, so painting on the mask has ended before the mask is drawn.
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(inPicture);
  }
  QPainter painter(&APicture);
  // Keeps the picture's pixels in proportion to the mask's alpha; the mask's colour has no effect.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, mask);
}
