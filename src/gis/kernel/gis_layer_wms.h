#pragma once
// A web-map-service layer of the GIS kernel, so far what lists a service's layers:
// opened on the service address, it reads the service's capabilities, fetched through
// the kernel's checked web client (only from allowed hosts, with the web timeouts).

#include <QList>
#include <QString>

#include "gis/kernel/gis_layer.h"

struct TGIS_WMSSubLayer {
  QString Name;   // the name a map request asks for
  QString Title;  // the text the service shows for it
};

class TGIS_LayerWMS : public TGISLayer {
 public:
  // Reads the service's layers; raises when the address is not allowed or the
  // service gives no capabilities.
  void Open(const QString& APath);
  QString Path() const { return FPath; }
  // The named layers, in the service's order.
  const QList<TGIS_WMSSubLayer>& SubLayers() const { return FSubLayers; }

 private:
  QString FPath;
  QList<TGIS_WMSSubLayer> FSubLayers;
};

// The value of "LAYERS" (name compared without case, decoded) of a map request, with or
// without GDAL's "WMS:" in front; empty when it has none.
QString GISWMSRequestLayers(const QString& ARequest);

// The named layers of a WMS capabilities document (1.1.1 or 1.3.0), depth first in the
// document's order; false for anything that is no such document.
bool GISReadWMSCapabilities(const QByteArray& AXml, QList<TGIS_WMSSubLayer>& ALayers);
