#pragma once
// What every part of the GIS kernel does with GDAL: its drivers registered once, its
// messages kept from the standard error stream, and its last message added to ours. GDAL
// reaches no network: fetching is the kernel's checked web client's (gis_web_fetch.h).

#include <QByteArray>
#include <QString>

// Registers GDAL's drivers once per process; GDAL's messages reach our errors only. Its
// network file systems (/vsicurl/ and the cloud stores, also in their "?" form) are
// replaced by ones that open nothing, the drivers that connect to database servers are
// gone, and its HTTP fetches are refused, so neither a path nor a file's content (a VRT
// naming a remote source) makes GDAL connect anywhere.
void GISPrepareGDAL();

// Whether GDAL would go to the network for the path: one of its network file systems
// (/vsicurl/, /vsicurl_streaming/, /vsis3/, /vsigs/, /vsiaz/, /vsiadls/, /vsioss/,
// /vsiswift/, /vsiwebhdfs/, /vsihdfs/ and their _streaming and "?" forms), in any case and
// anywhere in the path, as /vsizip/ and the other chaining file systems nest them, or a
// URL ("scheme://").
bool GISIsNetworkPath(const QString& APath);
// The path in the form GDAL opens (the file system's encoding). Every open and create of a
// path from the configuration or from outside goes through it: a network path raises.
QByteArray GISLocalPath(const QString& APath);

typedef void* GDALDatasetH;
// Opens a local raster file read-only with the drivers of the raster formats a map shows
// (GeoTIFF, JPEG, PNG, ASCII and Surfer grids, Erdas Imagine, ECW); none when it is none of
// them. A network path raises. Every raster a layer or a generator reads is opened here.
GDALDatasetH GISOpenLocalRaster(const QString& APath);

// Raises AText, with GDAL's last message in parentheses when there is one.
[[noreturn]] void GISRaise(const QString& AText);

typedef void* OGRGeometryH;

// Owns an OGR geometry: destroyed with the owner.
struct TGISGeometryOwner {
  OGRGeometryH G = nullptr;
  explicit TGISGeometryOwner(OGRGeometryH AG = nullptr) : G(AG) {}
  ~TGISGeometryOwner();
  TGISGeometryOwner(const TGISGeometryOwner&) = delete;
  TGISGeometryOwner& operator=(const TGISGeometryOwner&) = delete;
};
