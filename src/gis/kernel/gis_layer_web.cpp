#include "gis/kernel/gis_layer_web.h"

#include <ogr_srs_api.h>

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_web_access.h"

namespace {

QString LineValue(const QString& AText, const QString& AKey) {
  for (QString line : AText.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    line = line.trimmed();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed();
  }
  return QString();
}

QString XmlText(const QString& AText) { return AText.toHtmlEscaped(); }

QString Encoded(const QString& AText) { return QString::fromLatin1(QUrl::toPercentEncoding(AText)); }

// The system's area in its own units: Web Mercator's square, the world in degrees, or
// the area of use of the code carried into the system.
bool SystemBounds(qint32 AEPSG, double& AXMin, double& AYMin, double& AXMax, double& AYMax) {
  if (AEPSG == 3857 || AEPSG == 3785 || AEPSG == 900913) {
    AXMin = AYMin = -20037508.342789244;
    AXMax = AYMax = 20037508.342789244;
    return true;
  }
  AXMin = -180, AYMin = -90, AXMax = 180, AYMax = 90;
  if (AEPSG == 0 || AEPSG == 4326) return true;
  OGRSpatialReferenceH target = OSRNewSpatialReference(nullptr);
  OGRSpatialReferenceH wgs = OSRNewSpatialReference(nullptr);
  bool ok = OSRImportFromEPSG(target, AEPSG) == OGRERR_NONE && OSRImportFromEPSG(wgs, 4326) == OGRERR_NONE;
  double west = -180, south = -90, east = 180, north = 90;
  const char* name = nullptr;
  if (ok) ok = OSRGetAreaOfUse(target, &west, &south, &east, &north, &name);
  if (ok) {
    OSRSetAxisMappingStrategy(wgs, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(target, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH t = OCTNewCoordinateTransformation(wgs, target);
    ok = t && OCTTransformBounds(t, west, south, east, north, &AXMin, &AYMin, &AXMax, &AYMax, 21);
    if (t) OCTDestroyCoordinateTransformation(t);
  }
  OSRDestroySpatialReference(target);
  OSRDestroySpatialReference(wgs);
  return ok;
}

}  // namespace

TGISTileService GISTileServiceOf(const QString& ALayerText) {
  TGISTileService service;
  service.BaseURL = LineValue(ALayerText, QStringLiteral("Url1"));
  if (service.BaseURL.isEmpty()) service.BaseURL = LineValue(ALayerText, QStringLiteral("Url"));
  if (!service.BaseURL.isEmpty() && !service.BaseURL.endsWith(u'/')) service.BaseURL += u'/';
  service.Format = LineValue(ALayerText, QStringLiteral("Format"));
  if (service.Format.isEmpty()) service.Format = QStringLiteral("png");
  return service;
}

QString GISTileServiceDescription(const TGISTileService& AService, const QString& ACacheFolder) {
  QString xml = QStringLiteral(
                    "<GDAL_WMS><Service name=\"TMS\"><ServerUrl>%1${z}/${x}/${y}.%2</ServerUrl></Service>"
                    "<DataWindow><UpperLeftX>-20037508.342789244</UpperLeftX><UpperLeftY>20037508.342789244</UpperLeftY>"
                    "<LowerRightX>20037508.342789244</LowerRightX><LowerRightY>-20037508.342789244</LowerRightY>"
                    "<TileLevel>19</TileLevel><TileCountX>1</TileCountX><TileCountY>1</TileCountY>"
                    "<YOrigin>top</YOrigin></DataWindow><Projection>EPSG:3857</Projection>"
                    "<BlockSizeX>256</BlockSizeX><BlockSizeY>256</BlockSizeY><BandsCount>4</BandsCount>"
                    "<MaxConnections>4</MaxConnections>")
                    .arg(XmlText(AService.BaseURL), XmlText(AService.Format));
  if (!ACacheFolder.isEmpty())
    xml += QStringLiteral("<Cache><Path>%1</Path></Cache>").arg(XmlText(QDir::toNativeSeparators(ACacheFolder)));
  return xml + QStringLiteral("</GDAL_WMS>");
}

QString GISWMSMapRequest(const QString& AAddress, const QStringList& ALayers, qint32 AEPSG, const QString& AFormat) {
  const qint32 epsg = AEPSG > 0 ? AEPSG : 4326;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!SystemBounds(epsg, x0, y0, x1, y1))
    GISRaise(QStringLiteral("The system EPSG:%1 of the web map service has no known area.").arg(epsg));
  QStringList layers;
  for (const QString& l : ALayers)
    if (!l.trimmed().isEmpty()) layers << Encoded(l.trimmed());
  QString address = AAddress.trimmed();
  const qsizetype q = address.indexOf(u'?');
  if (q >= 0) address = address.left(q);
  return address + QStringLiteral("?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=") + layers.join(u',') +
         QStringLiteral("&SRS=EPSG:") + QString::number(epsg) +
         QStringLiteral("&BBOX=%1,%2,%3,%4").arg(x0, 0, 'f', 6).arg(y0, 0, 'f', 6).arg(x1, 0, 'f', 6).arg(y1, 0, 'f', 6) +
         QStringLiteral("&FORMAT=") + Encoded(AFormat.isEmpty() ? QStringLiteral("image/png") : AFormat);
}

std::unique_ptr<TGIS_LayerPixel> OpenGISWebLayer(TGISWebLayerKind AKind, const QString& APath,
                                                 const QStringList& ALayers, qint32 AEPSG) {
  auto layer = std::make_unique<TGIS_LayerPixel>();
  switch (AKind) {
    case gwlk_TMS: {
      const TGISTileService service = GISTileServiceOf(APath);
      layer->OpenWeb(GISTileServiceDescription(service, GISWebCacheFolder()), service.BaseURL);
      break;
    }
    case gwlk_WMS: {
      // The stored address carries its image format after "?\r".
      const QString address = APath.section(QStringLiteral("?\r"), 0, 0);
      const QString format = LineValue(APath.section(QStringLiteral("?\r"), 1), QStringLiteral("FORMAT"));
      const QString request = GISWMSMapRequest(address, ALayers, AEPSG, format);
      layer->OpenWeb(QStringLiteral("WMS:") + request, address);
      break;
    }
    case gwlk_WMTS: {
      const QString url = LineValue(APath, QStringLiteral("Url"));
      QString text = QStringLiteral("WMTS:") + url;
      const QString name = LineValue(APath, QStringLiteral("Layer"));
      const QString matrixSet = LineValue(APath, QStringLiteral("TileMatrixSet"));
      if (!name.isEmpty()) text += QStringLiteral(",layer=") + name;
      if (!matrixSet.isEmpty()) text += QStringLiteral(",tilematrixset=") + matrixSet;
      layer->OpenWeb(text, url);
      break;
    }
  }
  return layer;
}
