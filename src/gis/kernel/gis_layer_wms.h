#pragma once
// A web-map-service layer of the GIS kernel, so far what lists a service's layers:
// opened on the service address, it reads the service's capabilities through GDAL's
// WMS driver (only from an allowed host, with the configured timeouts).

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
