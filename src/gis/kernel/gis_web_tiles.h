#pragma once
// Tiled web services drawn by the kernel itself: tile matrices (a tile service's zoom
// levels, a WMTS tile matrix set), the choice of the matrix for a picture, and the
// reading of a WMTS capabilities document into the one layer and matrix set a layer
// shows. Tiles are fetched by the caller (through the kernel's checked web client).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "drawing/vore_map_interfaces.h"  // TGIS_Extent

class QDomElement;

// The text of the element's first child of the local name (namespaces ignored), trimmed.
QString GISXmlChildText(const QDomElement& AParent, const QString& ALocalName);

struct TGISTileMatrix {
  QString Id;
  double Resolution = 0;          // system units per pixel
  double OriginX = 0, OriginY = 0;  // top-left corner, east and north
  qint32 TileWidth = 256, TileHeight = 256;
  qint64 MatrixWidth = 1, MatrixHeight = 1;
};

// A tile's picture; AStop set true fetches no further tiles for this picture.
using TGISTileFetch = std::function<QImage(const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow, bool& AStop)>;

// The picture of the extent at the size from the matrix (of AMatrices, coarse to fine)
// whose cells are the coarsest still as fine as the picture's pixels (at most 256 tiles;
// coarser when more would be needed); transparent where a tile is missing.
QImage GISDrawTiles(const std::vector<TGISTileMatrix>& AMatrices, const TGIS_Extent& AExtent, const QSize& ASize,
                    const TGISTileFetch& AFetch);
// Draws the source over the rectangle of the ARGB32 target, nearest pixel, without
// QPainter: Qt paints, converts and scales large pictures on threads of its own pool,
// which outlive the thread of a generator's run.
void GISDrawScaled(QImage& ATarget, const QRect& ARect, const QImage& ASource);
// The extent the finest matrix covers.
TGIS_Extent GISTileMatricesExtent(const std::vector<TGISTileMatrix>& AMatrices);

struct TGISWMTSService {
  QString Layer, Style, Format, MatrixSet;
  qint32 EPSG = 0;
  QString Template;    // the tile resource template, or empty
  QString KVPAddress;  // the GetTile address when there is no template
  std::vector<TGISTileMatrix> Matrices;  // coarse to fine
  QString TileURL(const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow) const;
};

// Reads the layer (the first when ALayer is empty) and its tile matrix set (the first
// linked one when AMatrixSet is empty) in the format (the first when empty) from a WMTS
// capabilities document; AInvertAxis swaps the corner's axes against those of the
// system. The error text, empty when AService was filled.
QString GISReadWMTSCapabilities(const QByteArray& AXml, const QString& ALayer, const QString& AMatrixSet,
                                const QString& AFormat, bool AInvertAxis, TGISWMTSService& AService);
