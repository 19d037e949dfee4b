#include "gis/kernel/gis_layer_wms.h"

#include <QStringDecoder>
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>

#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_web_access.h"


QString GISWMSRequestLayers(const QString& ASubDatasetName) {
  QString url = ASubDatasetName;
  if (url.startsWith(QLatin1String("WMS:"))) url = url.mid(4);
  const qsizetype q = url.indexOf(u'?');
  if (q < 0) return QString();
  // Decoded as UTF-8 bytes: QUrlQuery turns noncharacters such as U+FFFF into replacement
  // characters, and a plain UTF-8 read drops a leading U+FEFF, so a layer name would not read
  // back as it was written.
  const auto decoded = [](const QString& AText) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(utf8(QByteArray::fromPercentEncoding(AText.toUtf8())));
  };
  for (const QString& item : url.mid(q + 1).split(u'&')) {
    const qsizetype eq = item.indexOf(u'=');
    if (decoded(item.left(eq < 0 ? item.size() : eq)).compare(QLatin1String("LAYERS"), Qt::CaseInsensitive) == 0)
      return eq < 0 ? QString() : decoded(item.mid(eq + 1));
  }
  return QString();
}

void TGIS_LayerWMS::Open(const QString& APath) {
  GISCheckWebAddress(APath);
  FPath = APath;
  FSubLayers.clear();
  GISPrepareGDAL();
  TGISWebOptionsScope options;
  CPLErrorReset();
  const QByteArray name = "WMS:" + APath.trimmed().toUtf8();
  GDALDatasetH ds = GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) GISRaise(QStringLiteral("The web map service %1 gives no capabilities.").arg(APath));
  char** items = GDALGetMetadata(ds, "SUBDATASETS");
  for (int i = 1;; ++i) {
    const char* subName = CSLFetchNameValue(items, CPLSPrintf("SUBDATASET_%d_NAME", i));
    if (!subName) break;
    const char* desc = CSLFetchNameValue(items, CPLSPrintf("SUBDATASET_%d_DESC", i));
    const QString layer = GISWMSRequestLayers(QString::fromUtf8(subName));
    if (!layer.isEmpty()) FSubLayers.append({layer, desc ? QString::fromUtf8(desc) : QString()});
  }
  GDALClose(ds);
}
