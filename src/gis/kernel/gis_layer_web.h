#pragma once
// Web layers of the GIS kernel: a tile service (TMS, Web Mercator tiles by zoom, column
// and row), a WMTS layer and a WMS layer, each a pixel layer whose pictures the kernel
// fetches itself at output size through its checked web client (GDAL fetches nothing).
// Only addresses on the hosts' allow-list are opened; tiles of a tile service are kept
// in the web cache folder when one is set.

#include <QString>
#include <QStringList>
#include <memory>

class TGIS_LayerPixel;
class TGISWebSource;

enum TGISWebLayerKind { gwlk_TMS, gwlk_WMS, gwlk_WMTS };

// The tile address template and image format of a tile-service layer text ("Url1=",
// "Format="); the address ends with "/" and takes "${z}/${x}/${y}." and the format.
struct TGISTileService {
  QString BaseURL;
  QString Format;
};
TGISTileService GISTileServiceOf(const QString& ALayerText);
// The web source of the tile service, its tiles kept below ACacheFolder (none when empty).
std::unique_ptr<TGISWebSource> GISTileServiceSource(const TGISTileService& AService, const QString& ACacheFolder);

// The map request of a WMS layer: the service address, its layers (comma-joined, each
// URL-encoded), the system (0: WGS 84) over the system's area, and the image format
// (PNG when empty).
QString GISWMSMapRequest(const QString& AAddress, const QStringList& ALayers, qint32 AEPSG, const QString& AFormat);

// Opens the web layer of the kind from its path (the tile-service text, the WMS address
// with "?\rFORMAT=" and format, or the WMTS text with "Url=", "Layer=", "ImageFormat=" and
// "TileMatrixSet=" lines). Raises when the host is not allowed or the service cannot be
// opened.
std::unique_ptr<TGIS_LayerPixel> OpenGISWebLayer(TGISWebLayerKind AKind, const QString& APath,
                                                 const QStringList& ALayers, qint32 AEPSG);
