/*
 * Builds pixel layers whose pictures come from web services. OpenGISWebLayer reads the settings
 * out of the layer text, checks the address and hands the layer's OpenWeb a TGISWebSource for the
 * kind of service. When the layer later needs a picture, the source's Picture fetches it through
 * FetchPicture. The two tiled sources give GISDrawTiles their list of tile matrices and a callback
 * that gets one tile, while the WMS source sends a single request for the whole picture. The
 * address must be checked before a source is made from it, as the sources do not check it
 * themselves.
 */
#include "gis/kernel/gis_layer_web.h"

#include <ogr_srs_api.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>
#include <cmath>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/kernel/gis_web_fetch.h"
#include "gis/kernel/gis_web_tiles.h"

namespace {

// Reads one setting of a "key=value" text. A line is split at its first "=", so the value may hold
// more of them: "Url = a?b=c" gives "a?b=c" for the key "url". The first line with the key wins,
// even with an empty value, and a line that begins with "=" is passed over. A missing key and an
// empty value both give an empty text, so callers cannot tell them apart.
QString LineValue(const QString& AText, const QString& AKey) {
  for (QString line : AText.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    line = line.trimmed();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
  }
  return QString();
}

// Encodes separators too: the layer name "a,b" becomes "a%2Cb", so its comma is not taken for the
// one that joins two layers.
QString Encoded(const QString& AText) { return QString::fromLatin1(QUrl::toPercentEncoding(AText)); }

// The system's area in its own units: Web Mercator's square, the world in degrees, or
// the area of use of the code carried into the system.
bool SystemBounds(qint32 AEPSG, double& AXMin, double& AYMin, double& AXMax, double& AYMax) {
  if (AEPSG == 3857 || AEPSG == 3785 || AEPSG == 900913) {
    AXMin = AYMin = -20037508.342789244;
    AXMax = AYMax = 20037508.342789244;
    return true;
  }
  // The world in degrees is the answer for 0 and 4326. For other codes these are only starting
  // values, and a caller must not use them when the result is false.
  AXMin = -180, AYMin = -90, AXMax = 180, AYMax = 90;
  if (AEPSG == 0 || AEPSG == 4326) return true;
  OGRSpatialReferenceH target = OSRNewSpatialReference(nullptr);
  OGRSpatialReferenceH wgs = OSRNewSpatialReference(nullptr);
  bool ok = OSRImportFromEPSG(target, AEPSG) == OGRERR_NONE && OSRImportFromEPSG(wgs, 4326) == OGRERR_NONE;
  double west = -180, south = -90, east = 180, north = 90;
  const char* name = nullptr;
  if (ok) ok = OSRGetAreaOfUse(target, &west, &south, &east, &north, &name);
  if (ok) {
    // Longitude comes first in both systems. Without this GDAL takes the axis order of the EPSG
    // definition, which for 4326 is latitude first, and west would be read as a latitude.
    OSRSetAxisMappingStrategy(wgs, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(target, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH t = OCTNewCoordinateTransformation(wgs, target);
    // The edges of the area can become curves in the target system, so 21 points are added along
    // each edge to find the true outermost values instead of carrying over the corners alone.
    ok = t && OCTTransformBounds(t, west, south, east, north, &AXMin, &AYMin, &AXMax, &AYMax, 21);
    if (t) OCTDestroyCoordinateTransformation(t);
  }
  // Reached on success and on failure alike, so both handles are freed whichever step failed.
  OSRDestroySpatialReference(target);
  OSRDestroySpatialReference(wgs);
  return ok;
}

constexpr double kMercatorHalf = 20037508.342789244;
constexpr int kTileLevels = 20;  // zoom 0 to 19

// The request without WIDTH and HEIGHT, which TWMSSource::Picture adds. Version 1.1.1 takes the
// system as SRS and the box with x first for every system, 4326 included. Moving to 1.3.0 would
// need CRS instead and, for some systems, swapped axes.
QString MapRequestOver(const QString& AAddress, const QStringList& ALayers, qint32 AEPSG, const QString& AFormat,
                       const TGIS_Extent& AExtent) {
  QStringList layers;
  // Blank names are left out so that no empty entry stands between commas: " roads ", "" and "a,b"
  // give "roads,a%2Cb".
  for (const QString& l : ALayers)
    if (!l.trimmed().isEmpty()) layers << Encoded(l.trimmed());
  QString address = AAddress.trimmed();
  const qsizetype q = address.indexOf(u'?');
  // A query already in the address is dropped, since the whole query is written anew below.
  if (q >= 0) address = address.left(q);
  return address + QStringLiteral("?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=") + layers.join(u',') +
         QStringLiteral("&SRS=EPSG:") + QString::number(AEPSG) +
         QStringLiteral("&BBOX=%1,%2,%3,%4")
             .arg(AExtent.XMin, 0, 'f', 6)
             .arg(AExtent.YMin, 0, 'f', 6)
             .arg(AExtent.XMax, 0, 'f', 6)
             .arg(AExtent.YMax, 0, 'f', 6) +
         QStringLiteral("&FORMAT=") + Encoded(AFormat.isEmpty() ? QStringLiteral("image/png") : AFormat);
}

// One picture from the address through the checked client; null (and logged) when it
// cannot be fetched or read. ANoAnswer tells that the host did not answer at all.
QImage FetchPicture(const QString& AURL, bool& ANoAnswer, QByteArray* ABytes = nullptr) {
  TGISWebAnswer answer = GISWebGet(AURL);
  // Set before the first return, so the caller can read it whatever the outcome.
  ANoAnswer = answer.NoAnswer;
  if (!answer.Ok()) {
    qWarning("Web layer: %s", qUtf8Printable(answer.Error));
    return QImage();
  }
  QImage picture = QImage::fromData(answer.Body);
  if (picture.isNull()) qWarning("Web layer: the answer of %s is no picture.", qUtf8Printable(QUrl(AURL).host()));
  else if (ABytes) *ABytes = std::move(answer.Body);
  return picture;
}

// Web Mercator tiles by zoom, column and row, kept in the cache folder when one is set.
class TTileServiceSource : public TGISWebSource {
 public:
  TTileServiceSource(const TGISTileService& AService, const QString& ACacheFolder) : FService(AService) {
    if (!ACacheFolder.isEmpty()) {
      // Each pair of address and format gets its own folder, named by the first 16 hex digits of
      // the hash. The line break keeps the end of the address and the start of the format apart.
      const QByteArray key = (AService.BaseURL + u'\n' + AService.Format).toUtf8();
      FCache = QDir(ACacheFolder).filePath(
          QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)));
    }
    // Each zoom doubles the tiles per side and halves the size of a pixel. Zoom 0 is one tile of
    // 256 pixels at about 156543.03 units per pixel; zoom 3 has 8 by 8 tiles at about 19567.88.
    // The origin is the upper left corner of the square.
    for (int z = 0; z < kTileLevels; ++z) {
      TGISTileMatrix m;
      m.Id = QString::number(z);
      m.MatrixWidth = m.MatrixHeight = qint64(1) << z;
      m.Resolution = 2 * kMercatorHalf / (256.0 * double(m.MatrixWidth));
      m.OriginX = -kMercatorHalf;
      m.OriginY = kMercatorHalf;
      FMatrices.push_back(m);
    }
  }
  qint32 EPSG() const override { return 3857; }
  TGIS_Extent Extent() const override { return GISTileMatricesExtent(FMatrices); }
  QImage Picture(const TGIS_Extent& AExtent, const QSize& ASize) const override {
    return GISDrawTiles(FMatrices, AExtent, ASize, [this](const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow, bool& AStop) {
      // The same relative path ends the tile's address and names its file in the cache, for
      // example "3/4/2.png" for zoom 3, column 4, row 2.
      const QString tile = QStringLiteral("%1/%2/%3.%4").arg(AMatrix.Id, QString::number(ACol), QString::number(ARow), FService.Format);
      const QString kept = FCache.isEmpty() ? QString() : QDir(FCache).filePath(tile);
      if (!kept.isEmpty() && QFileInfo(kept).isFile()) {
        // A kept tile is used whatever its age. One that cannot be read as a picture falls through
        // to the fetch and is then replaced.
        const QImage picture(kept);
        if (!picture.isNull()) return picture;
      }
      bool noAnswer = false;
      QByteArray bytes;
      const QImage picture = FetchPicture(FService.BaseURL + tile, noAnswer, &bytes);
      // Set only when the host did not answer at all. An error answer or an unreadable body gives
      // a null picture and leaves it false.
      AStop = noAnswer;
      if (!picture.isNull() && !kept.isEmpty() && QDir().mkpath(QFileInfo(kept).path())) {
        // The tile is written beside its final name and put in place by commit. After a short
        // write commit is not called, so no half tile stays in the cache. A failure to store does
        // not matter to the caller, who gets the picture anyway.
        QSaveFile file(kept);
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) file.commit();
      }
      return picture;
    });
  }

 private:
  TGISTileService FService;
  QString FCache;
  std::vector<TGISTileMatrix> FMatrices;
};

// One map request per picture, over the picture's extent at its size.
class TWMSSource : public TGISWebSource {
 public:
  TWMSSource(const QString& AAddress, const QStringList& ALayers, qint32 AEPSG, const QString& AFormat)
      : FAddress(AAddress), FLayers(ALayers), FEPSG(AEPSG), FFormat(AFormat) {
    // Raised while constructing, so no source exists without an extent to report.
    if (!SystemBounds(FEPSG, FExtent.XMin, FExtent.YMin, FExtent.XMax, FExtent.YMax))
      GISRaise(QStringLiteral("The system EPSG:%1 of the web map service has no known area.").arg(FEPSG));
  }
  qint32 EPSG() const override { return FEPSG; }
  TGIS_Extent Extent() const override { return FExtent; }
  QImage Picture(const TGIS_Extent& AExtent, const QSize& ASize) const override {
    // Written as a negated "greater than" so that NaN bounds are refused as well as empty or
    // reversed ones. No request is sent for such an extent, nor for a side above 8192 pixels.
    if (!(AExtent.XMax > AExtent.XMin && AExtent.YMax > AExtent.YMin) || ASize.isEmpty() || ASize.width() > 8192 ||
        ASize.height() > 8192)
      return QImage();
    const QString url = MapRequestOver(FAddress, FLayers, FEPSG, FFormat, AExtent) +
                        QStringLiteral("&WIDTH=%1&HEIGHT=%2").arg(ASize.width()).arg(ASize.height());
    bool noAnswer = false;
    const QImage answer = FetchPicture(url, noAnswer);
    // The result has exactly the size asked for, whatever size the service's answer has, and stays
    // transparent where nothing is drawn.
    QImage picture(ASize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    GISDrawScaled(picture, picture.rect(), answer);
    return picture;
  }

 private:
  QString FAddress;
  QStringList FLayers;
  qint32 FEPSG;
  QString FFormat;
  TGIS_Extent FExtent;
};

// The tiles of one layer and tile matrix set of a WMTS service, read from its capabilities.
class TWMTSSource : public TGISWebSource {
 public:
  explicit TWMTSSource(TGISWMTSService AService) : FService(std::move(AService)) {}
  qint32 EPSG() const override { return FService.EPSG; }
  TGIS_Extent Extent() const override { return GISTileMatricesExtent(FService.Matrices); }
  QImage Picture(const TGIS_Extent& AExtent, const QSize& ASize) const override {
    return GISDrawTiles(FService.Matrices, AExtent, ASize,
                        [this](const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow, bool& AStop) {
                          bool noAnswer = false;
                          // The tile's address comes from the service description, and unlike the
                          // tile service no file is kept here.
                          const QImage picture = FetchPicture(FService.TileURL(AMatrix, ACol, ARow), noAnswer);
                          AStop = noAnswer;
                          return picture;
                        });
  }

 private:
  TGISWMTSService FService;
};

// The capabilities address of a WMTS service: the address itself when it asks for them
// or names a document, else with the GetCapabilities request added.
QString WMTSCapabilitiesURL(const QString& AURL) {
  QUrl url(AURL.trimmed());
  QUrlQuery query(url);
  // Only the path is tested, so a query behind the document name does not hide the ending.
  if (url.path().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) return url.toString();
  for (const auto& [key, value] : query.queryItems())
    if (key.compare(QLatin1String("REQUEST"), Qt::CaseInsensitive) == 0) return url.toString();
  // Parameters already in the address are kept: "?map=a" becomes
  // "?map=a&SERVICE=WMTS&REQUEST=GetCapabilities".
  query.addQueryItem(QStringLiteral("SERVICE"), QStringLiteral("WMTS"));
  query.addQueryItem(QStringLiteral("REQUEST"), QStringLiteral("GetCapabilities"));
  url.setQuery(query);
  return url.toString();
}

}  // namespace

TGISTileService GISTileServiceOf(const QString& ALayerText) {
  TGISTileService service;
  service.BaseURL = LineValue(ALayerText, QStringLiteral("Url1"));
  // "Url1" goes before "Url", which is read only when the first is missing or empty.
  if (service.BaseURL.isEmpty()) service.BaseURL = LineValue(ALayerText, QStringLiteral("Url"));
  // The tile path is appended directly, so the slash must be there. An empty address stays empty
  // and does not turn into "/".
  if (!service.BaseURL.isEmpty() && !service.BaseURL.endsWith(u'/')) service.BaseURL += u'/';
  service.Format = LineValue(ALayerText, QStringLiteral("Format"));
  if (service.Format.isEmpty()) service.Format = QStringLiteral("png");
  return service;
}

// Fetches nothing and does not check the address; OpenGISWebLayer and TGIS_LayerWebTiles::Open
// call GISCheckWebAddress first.
std::unique_ptr<TGISWebSource> GISTileServiceSource(const TGISTileService& AService, const QString& ACacheFolder) {
  return std::make_unique<TTileServiceSource>(AService, ACacheFolder);
}

// Covers the system's whole area. With the system 0 the box is
// "-180.000000,-90.000000,180.000000,90.000000". The result has no picture size yet.
QString GISWMSMapRequest(const QString& AAddress, const QStringList& ALayers, qint32 AEPSG, const QString& AFormat) {
  const qint32 epsg = AEPSG > 0 ? AEPSG : 4326;
  TGIS_Extent bounds;
  if (!SystemBounds(epsg, bounds.XMin, bounds.YMin, bounds.XMax, bounds.YMax))
    GISRaise(QStringLiteral("The system EPSG:%1 of the web map service has no known area.").arg(epsg));
  return MapRequestOver(AAddress, ALayers, epsg, AFormat, bounds);
}

// ALayers and AEPSG matter to the WMS kind alone; the tile kinds take everything from the text in
// APath. When a step raises, the unfinished layer is freed with its pointer.
std::unique_ptr<TGIS_LayerPixel> OpenGISWebLayer(TGISWebLayerKind AKind, const QString& APath,
                                                 const QStringList& ALayers, qint32 AEPSG) {
  auto layer = std::make_unique<TGIS_LayerPixel>();
  switch (AKind) {
    case gwlk_TMS: {
      const TGISTileService service = GISTileServiceOf(APath);
      GISCheckWebAddress(service.BaseURL);
      layer->OpenWeb(GISTileServiceSource(service, GISWebCacheFolder()), service.BaseURL);
      break;
    }
    case gwlk_WMS: {
      // The stored address carries its image format after "?\r".
      const QString address = APath.section(QStringLiteral("?\r"), 0, 0);
      // Everything after the first "?\r" is read as lines, so "FORMAT=image/png" gives
      // "image/png". Without that part the format is empty and MapRequestOver asks for PNG.
      const QString format = LineValue(APath.section(QStringLiteral("?\r"), 1), QStringLiteral("FORMAT"));
      GISCheckWebAddress(address);
      layer->OpenWeb(std::make_unique<TWMSSource>(address, ALayers, AEPSG > 0 ? AEPSG : 4326, format), address);
      break;
    }
    case gwlk_WMTS: {
      const QString url = LineValue(APath, QStringLiteral("Url"));
      GISCheckWebAddress(url);
      // The tile matrices are known only from the capabilities, so they are fetched before the
      // source can be made.
      const TGISWebAnswer answer = GISWebGet(WMTSCapabilitiesURL(url));
      if (!answer.Ok()) GISRaise(QStringLiteral("The WMTS service %1 gives no capabilities: %2").arg(url, answer.Error));
      TGISWMTSService service;
      // The axes are swapped only for the word "True" in any case; a missing line or another value
      // such as "1" counts as no. An empty error text means that the service was read.
      const QString error = GISReadWMTSCapabilities(
          answer.Body, LineValue(APath, QStringLiteral("Layer")), LineValue(APath, QStringLiteral("TileMatrixSet")),
          LineValue(APath, QStringLiteral("ImageFormat")),
          LineValue(APath, QStringLiteral("InvertAxis")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0, service);
      if (!error.isEmpty()) GISRaise(error);
      layer->OpenWeb(std::make_unique<TWMTSSource>(std::move(service)), url);
      break;
    }
  }
  return layer;
}
