#include "gis/kernel/gis_layer_wms.h"

#include <QDomDocument>
#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>

#include "core/vardok_error.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/kernel/gis_web_fetch.h"
#include "gis/kernel/gis_web_tiles.h"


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

namespace {

// The named layers below the element, depth first in document order.
void CollectLayers(const QDomElement& AParent, QList<TGIS_WMSSubLayer>& ALayers, int ADepth) {
  // Deeper than any service nests its layers: the rest is left unread.
  if (ADepth > 32) return;
  for (QDomElement e = AParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    if (e.localName() != QLatin1String("Layer")) continue;
    const QString name = GISXmlChildText(e, QStringLiteral("Name"));
    const QString title = GISXmlChildText(e, QStringLiteral("Title"));
    if (!name.isEmpty()) ALayers.append({name, title});
    CollectLayers(e, ALayers, ADepth + 1);
  }
}

// The capabilities address of the service: the GetCapabilities request added unless the
// address asks for something already.
QString CapabilitiesURL(const QString& AAddress) {
  QUrl url(AAddress.trimmed());
  QUrlQuery query(url);
  const auto has = [&query](const char* AKey) {
    for (const auto& [key, value] : query.queryItems())
      if (key.compare(QLatin1String(AKey), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (!has("SERVICE")) query.addQueryItem(QStringLiteral("SERVICE"), QStringLiteral("WMS"));
  if (!has("VERSION")) query.addQueryItem(QStringLiteral("VERSION"), QStringLiteral("1.1.1"));
  if (!has("REQUEST")) query.addQueryItem(QStringLiteral("REQUEST"), QStringLiteral("GetCapabilities"));
  url.setQuery(query);
  return url.toString();
}

}  // namespace

bool GISReadWMSCapabilities(const QByteArray& AXml, QList<TGIS_WMSSubLayer>& ALayers) {
  ALayers.clear();
  QDomDocument doc;
  if (!doc.setContent(AXml, true)) return false;
  const QDomElement root = doc.documentElement();
  if (root.localName() != QLatin1String("WMT_MS_Capabilities") && root.localName() != QLatin1String("WMS_Capabilities"))
    return false;
  for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    if (c.localName() == QLatin1String("Capability")) CollectLayers(c, ALayers, 0);
  return true;
}

void TGIS_LayerWMS::Open(const QString& APath) {
  GISCheckWebAddress(APath);
  FPath = APath;
  FSubLayers.clear();
  // Fetched by the kernel's checked client; GDAL is not asked to fetch anything.
  const TGISWebAnswer answer = GISWebGet(CapabilitiesURL(APath));
  if (!answer.Ok())
    throw EVardokError::CreateStr(QStringLiteral("The web map service %1 gives no capabilities: %2").arg(APath, answer.Error));
  if (!GISReadWMSCapabilities(answer.Body, FSubLayers))
    throw EVardokError::CreateStr(QStringLiteral("The web map service %1 gives no capabilities.").arg(APath));
}
