/*
 * Turns a WMTS capabilities document into a service description, and draws a map extent from the
 * tiles such a service delivers. GISReadWMTSCapabilities picks layer, format, address and matrix
 * set, and fills the matrices sorted coarse to fine. GISDrawTiles and GISTileMatricesExtent rely
 * on that order. For a picture, GISDrawTiles chooses one matrix, asks the caller's fetch function
 * for each tile in range and places it with GISDrawScaled; TileURL supplies the address for such a
 * fetch. No state is kept between calls.
 */
#include "gis/kernel/gis_web_tiles.h"

#include <ogr_srs_api.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// Bounds the fetches for one picture; GISDrawTiles goes to a coarser matrix before it exceeds
// this.
constexpr qint64 kMaxTilesPerPicture = 256;
constexpr qsizetype kMaxMatrices = 64;

// The element's children of the local name (namespaces ignored).
QList<QDomElement> Children(const QDomElement& AParent, const QString& AName) {
  // With namespace processing on, localName() is filled. For a document parsed without it,
  // localName() is empty and the part of the tag after the last colon is compared, so
  // "ows:Identifier" matches "Identifier".
  QList<QDomElement> list;
  for (QDomElement e = AParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
    if (e.localName() == AName || (e.localName().isEmpty() && e.tagName().section(u':', -1) == AName)) list << e;
  return list;
}

// A missing child gives a null element, whose children and text are empty in turn. Calls can
// therefore be nested without checks, and a gap anywhere in the path ends as an empty string.
QDomElement Child(const QDomElement& AParent, const QString& AName) {
  const QList<QDomElement> list = Children(AParent, AName);
  return list.isEmpty() ? QDomElement() : list.first();
}

QString ChildText(const QDomElement& AParent, const QString& AName) { return GISXmlChildText(AParent, AName); }

// The EPSG code of a system name of a capabilities document and whether its corners are
// given in the authority's axis order (the URN and URL forms).
qint32 EPSGOf(const QString& ACRS, bool& AAuthorityOrder) {
  AAuthorityOrder = false;
  // CRS84 is WGS 84 with longitude first, so it maps to 4326 while the flag stays false and the
  // corner is not swapped.
  if (ACRS.contains(QLatin1String("CRS84"), Qt::CaseInsensitive)) return 4326;
  if (!ACRS.contains(QLatin1String("EPSG"), Qt::CaseInsensitive)) return 0;
  // Only the digits at the end count: "urn:ogc:def:crs:EPSG::3857" gives 3857, and a version
  // number in the middle is passed over. Nine digits fit a qint32. Without a match the result is
  // 0, which the reader reports as an unknown system.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d{1,9})\\s*$")).match(ACRS);
  if (!m.hasMatch()) return 0;
  AAuthorityOrder = true;
  return m.captured(1).toInt();
}

// Metres per unit of the system and whether it wants its axes swapped (north first).
bool SystemUnits(qint32 AEPSG, double& AMetresPerUnit, bool& ANorthFirst) {
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  // The EPSGA import keeps the authority's axis order, which the two EPSGTreatsAs queries below
  // need; the plain EPSG import would not give them the same information.
  const bool ok = OSRImportFromEPSGA(srs, AEPSG) == OGRERR_NONE;
  if (ok) {
    ANorthFirst = OSREPSGTreatsAsLatLong(srs) || OSREPSGTreatsAsNorthingEasting(srs);
    // For degrees this is the length of one degree on the equator, 6378137 * pi / 180, about
    // 111319.49 m. For projected systems it is the factor from their linear unit to metres, for
    // example 1 for metres.
    AMetresPerUnit = OSRIsGeographic(srs) ? 6378137.0 * M_PI / 180.0 : OSRGetLinearUnits(srs, nullptr);
  }
  // The handle is released on success and failure alike, so no return may be put before this.
  OSRDestroySpatialReference(srs);
  return ok && AMetresPerUnit > 0;
}

QString Encoded(const QString& AText) { return QString::fromLatin1(QUrl::toPercentEncoding(AText)); }

}  // namespace

QString GISXmlChildText(const QDomElement& AParent, const QString& ALocalName) {
  return Child(AParent, ALocalName).text().trimmed();
}

// Each target pixel takes the source pixel under its centre. Pixels are replaced, not blended, so
// a transparent source pixel also clears what was there. A null source, an empty rectangle or a
// target that is not ARGB32 leaves the target untouched.
void GISDrawScaled(QImage& ATarget, const QRect& ARect, const QImage& ASource) {
  if (ASource.isNull() || ARect.isEmpty() || ATarget.format() != QImage::Format_ARGB32) return;
  const QRect visible = ARect.intersected(ATarget.rect());
  const bool direct = ASource.format() == QImage::Format_ARGB32 || ASource.format() == QImage::Format_RGB32;
  // The ratio comes from the whole rectangle, not its visible part, so a tile cut off by the
  // picture's edge keeps its scale and position.
  const double fx = double(ASource.width()) / ARect.width(), fy = double(ASource.height()) / ARect.height();
  for (int y = visible.top(); y <= visible.bottom(); ++y) {
    // A 256 pixel source on 128 rows has fy = 2: row 0 reads source row 1, row 127 reads row 255.
    // The minimum guards against rounding past the last row.
    const int sy = std::min(ASource.height() - 1, int((y - ARect.top() + 0.5) * fy));
    auto* line = reinterpret_cast<QRgb*>(ATarget.scanLine(y));
    const auto* from = direct ? reinterpret_cast<const QRgb*>(ASource.constScanLine(sy)) : nullptr;
    for (int x = visible.left(); x <= visible.right(); ++x) {
      const int sx = std::min(ASource.width() - 1, int((x - ARect.left() + 0.5) * fx));
      const QRgb p = from ? from[sx] : ASource.pixel(sx, sy);
      // The alpha byte of an RGB32 image has no defined value, so it is set to opaque before it
      // goes into the ARGB32 target.
      line[x] = ASource.format() == QImage::Format_RGB32 ? (p | 0xFF000000u) : p;
    }
  }
}

// Takes the last matrix, so the list must be sorted coarse to fine. Rows run downward from
// OriginY, which makes the origin the upper edge: one 256 x 256 tile at resolution 2 from origin
// (0, 512) covers 0 to 512 both ways.
TGIS_Extent GISTileMatricesExtent(const std::vector<TGISTileMatrix>& AMatrices) {
  if (AMatrices.empty()) return TGIS_Extent{};
  const TGISTileMatrix& m = AMatrices.back();
  return TGIS_Extent{m.OriginX, m.OriginY - m.Resolution * m.TileHeight * double(m.MatrixHeight),
                     m.OriginX + m.Resolution * m.TileWidth * double(m.MatrixWidth), m.OriginY};
}

QImage GISDrawTiles(const std::vector<TGISTileMatrix>& AMatrices, const TGIS_Extent& AExtent, const QSize& ASize,
                    const TGISTileFetch& AFetch) {
  QImage picture(ASize, QImage::Format_ARGB32);
  // An empty size gives a null image, and leaving here also keeps the divisions by width and
  // height below away from zero.
  if (picture.isNull()) return QImage();
  picture.fill(Qt::transparent);
  const double ew = AExtent.XMax - AExtent.XMin, eh = AExtent.YMax - AExtent.YMin;
  // Written as a negated comparison so that NaN corners are turned away too.
  if (AMatrices.empty() || !(ew > 0 && eh > 0)) return picture;
  // The finer of the two directions decides, so neither axis gets tiles coarser than its pixels,
  // beyond the small tolerance below.
  const double pixel = std::min(ew / ASize.width(), eh / ASize.height());
  // The coarsest matrix as fine as the picture, then coarser while it needs too many tiles.
  size_t level = AMatrices.size() - 1;
  // The list runs coarse to fine, so the first match is the coarsest that is fine enough. With
  // resolutions 4, 2 and 1 and a pixel of 1.5 units the third is taken. The factor 1.0001 keeps a
  // matrix of equal resolution from being missed through rounding. If none is fine enough, the
  // finest stays chosen.
  for (size_t i = 0; i < AMatrices.size(); ++i)
    if (AMatrices[i].Resolution <= pixel * 1.0001) {
      level = i;
      break;
    }
  qint64 c0 = 0, c1 = -1, r0 = 0, r1 = -1;
  for (;; --level) {
    const TGISTileMatrix& m = AMatrices[level];
    const double spanX = m.Resolution * m.TileWidth, spanY = m.Resolution * m.TileHeight;
    // Clamped while still a double, because converting an out-of-range double to qint64 is
    // undefined. The matrix needs at least one column and row, or the upper bound would fall below
    // the lower.
    const auto clampCol = [&m](double AValue) { return qint64(std::clamp(AValue, 0.0, double(m.MatrixWidth - 1))); };
    const auto clampRow = [&m](double AValue) { return qint64(std::clamp(AValue, 0.0, double(m.MatrixHeight - 1))); };
    const double fc0 = std::floor((AExtent.XMin - m.OriginX) / spanX), fc1 = std::floor((AExtent.XMax - m.OriginX) / spanX);
    // Rows count from the top, so the extent's upper edge YMax gives the first row and YMin the
    // last.
    const double fr0 = std::floor((m.OriginY - AExtent.YMax) / spanY), fr1 = std::floor((m.OriginY - AExtent.YMin) / spanY);
    if (!(std::isfinite(fc0) && std::isfinite(fc1) && std::isfinite(fr0) && std::isfinite(fr1)) || fc1 < 0 || fr1 < 0 ||
        fc0 > double(m.MatrixWidth - 1) || fr0 > double(m.MatrixHeight - 1)) {
      c0 = r0 = 0;  // the extent lies outside this matrix
      c1 = r1 = -1;
    } else {
      c0 = clampCol(fc0), c1 = clampCol(fc1), r0 = clampRow(fr0), r1 = clampRow(fr1);
    }
    // A range outside the matrix counts 0 tiles and ends the search at once. The test for level 0
    // comes before the loop's decrement, which would otherwise wrap the unsigned level.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) <= kMaxTilesPerPicture || level == 0) break;
  }
  const TGISTileMatrix& m = AMatrices[level];
  // Reached when even the coarsest matrix needs too many tiles; the picture stays transparent and
  // nothing is fetched.
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxTilesPerPicture) return picture;
  const double spanX = m.Resolution * m.TileWidth, spanY = m.Resolution * m.TileHeight;
  const double sx = ASize.width() / ew, sy = ASize.height() / eh;
  bool stop = false;
  for (qint64 row = r0; row <= r1 && !stop; ++row)
    for (qint64 col = c0; col <= c1 && !stop; ++col) {
      // A tile returned together with the stop flag is still drawn; after it both loops end. A
      // null tile leaves its area transparent.
      const QImage tile = AFetch(m, col, row, stop);
      if (tile.isNull()) continue;
      // Neighbours share their rounded edges, so no seam is left between them.
      const auto edge = [](double AValue) { return int(std::lround(std::clamp(AValue, -1e7, 1e7))); };
      const auto px = [&](qint64 ACol) { return edge((m.OriginX + double(ACol) * spanX - AExtent.XMin) * sx); };
      const auto py = [&](qint64 ARow) { return edge((AExtent.YMax - (m.OriginY - double(ARow) * spanY)) * sy); };
      // QRect's corner points are inclusive, hence the -1. Column edges at 0, 85.3 and 170.7 round
      // to 0, 85 and 171, so the tiles cover 0 to 84 and 85 to 170. A tile narrower than a pixel
      // can give an empty rectangle, which GISDrawScaled skips.
      GISDrawScaled(picture, QRect(QPoint(px(col), py(row)), QPoint(px(col + 1) - 1, py(row + 1) - 1)), tile);
    }
  return picture;
}

QString TGISWMTSService::TileURL(const TGISTileMatrix& AMatrix, qint64 ACol, qint64 ARow) const {
  // A resource template takes precedence over the key-value address.
  if (!Template.isEmpty()) {
    QString url = Template;
    const std::pair<const char*, QString> values[] = {{"{TileMatrixSet}", MatrixSet}, {"{TileMatrix}", AMatrix.Id},
                                                       {"{TileRow}", QString::number(ARow)},
                                                       {"{TileCol}", QString::number(ACol)}, {"{Style}", Style}};
    // Encoding turns braces into percent codes, so an inserted value cannot be taken for a
    // placeholder by a later replacement. Placeholders are matched in any case.
    for (const auto& [key, value] : values) url.replace(QLatin1String(key), Encoded(value), Qt::CaseInsensitive);
    return url;
  }
  QString url = KVPAddress;
  // An address without a query gets "?", one that already holds parameters gets "&", and one
  // ending in either is left alone.
  if (!url.contains(u'?')) url += u'?';
  else if (!url.endsWith(u'?') && !url.endsWith(u'&')) url += u'&';
  // Joined piece by piece: the encoded values hold "%" themselves.
  return url + QStringLiteral("SERVICE=WMTS&REQUEST=GetTile&VERSION=1.0.0&LAYER=") + Encoded(Layer) +
         QStringLiteral("&STYLE=") + Encoded(Style) + QStringLiteral("&FORMAT=") + Encoded(Format) +
         QStringLiteral("&TILEMATRIXSET=") + Encoded(MatrixSet) + QStringLiteral("&TILEMATRIX=") + Encoded(AMatrix.Id) +
         QStringLiteral("&TILEROW=") + QString::number(ARow) + QStringLiteral("&TILECOL=") + QString::number(ACol);
}

QString GISReadWMTSCapabilities(const QByteArray& AXml, const QString& ALayer, const QString& AMatrixSet,
                                const QString& AFormat, bool AInvertAxis, TGISWMTSService& AService) {
  QDomDocument doc;
  // The true turns on namespace processing, which the attributeNS lookup of the link address
  // further down depends on.
  if (!doc.setContent(AXml, true)) return QStringLiteral("The WMTS capabilities are no XML document.");
  const QDomElement root = doc.documentElement();
  const QDomElement contents = Child(root, QStringLiteral("Contents"));
  QDomElement layer;
  for (const QDomElement& l : Children(contents, QStringLiteral("Layer")))
    if (ALayer.isEmpty() || ChildText(l, QStringLiteral("Identifier")) == ALayer) {
      layer = l;
      break;
    }
  if (layer.isNull()) return QStringLiteral("The WMTS service has no layer %1.").arg(ALayer);
  // Everything is gathered in a local value and moved out at the end, so AService is unchanged
  // whenever an error text is returned.
  TGISWMTSService service;
  service.Layer = ChildText(layer, QStringLiteral("Identifier"));
  // The first style is taken, and one marked as default replaces it wherever it stands in the
  // list.
  for (const QDomElement& s : Children(layer, QStringLiteral("Style")))
    if (service.Style.isEmpty() || s.attribute(QStringLiteral("isDefault")) == QLatin1String("true"))
      service.Style = ChildText(s, QStringLiteral("Identifier"));
  QStringList formats;
  for (const QDomElement& f : Children(layer, QStringLiteral("Format"))) formats << f.text().trimmed();
  // Formats named only by a tile template count as offered too, so a layer described by templates
  // alone is still usable.
  for (const QDomElement& r : Children(layer, QStringLiteral("ResourceURL")))
    if (r.attribute(QStringLiteral("resourceType")) == QLatin1String("tile") && !formats.contains(r.attribute(QStringLiteral("format"))))
      formats << r.attribute(QStringLiteral("format"));
  service.Format = AFormat.isEmpty() ? formats.value(0) : AFormat;
  // Also catches a layer that offers no format, since the default is then an empty string the list
  // does not contain.
  if (!formats.contains(service.Format)) return QStringLiteral("The WMTS layer %1 has no format %2.").arg(service.Layer, AFormat);
  for (const QDomElement& r : Children(layer, QStringLiteral("ResourceURL")))
    if (r.attribute(QStringLiteral("resourceType")) == QLatin1String("tile") &&
        r.attribute(QStringLiteral("format")) == service.Format) {
      service.Template = r.attribute(QStringLiteral("template")).trimmed();
      break;
    }
  if (service.Template.isEmpty()) {
    for (const QDomElement& op : Children(Child(root, QStringLiteral("OperationsMetadata")), QStringLiteral("Operation")))
      if (op.attribute(QStringLiteral("name")) == QLatin1String("GetTile")) {
        const QDomElement get = Child(Child(Child(op, QStringLiteral("DCP")), QStringLiteral("HTTP")), QStringLiteral("Get"));
        service.KVPAddress = get.attributeNS(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href")).trimmed();
      }
    if (service.KVPAddress.isEmpty()) return QStringLiteral("The WMTS layer %1 names no tile address.").arg(service.Layer);
  }
  QStringList linked;
  for (const QDomElement& link : Children(layer, QStringLiteral("TileMatrixSetLink")))
    linked << ChildText(link, QStringLiteral("TileMatrixSet"));
  // The set must be linked by the layer itself; being defined in the document is not enough. The
  // definition is then looked up under Contents, as the link holds just its name.
  service.MatrixSet = AMatrixSet.isEmpty() ? linked.value(0) : AMatrixSet;
  if (!linked.contains(service.MatrixSet))
    return QStringLiteral("The WMTS layer %1 has no tile matrix set %2.").arg(service.Layer, AMatrixSet);
  QDomElement set;
  for (const QDomElement& s : Children(contents, QStringLiteral("TileMatrixSet")))
    if (ChildText(s, QStringLiteral("Identifier")) == service.MatrixSet) set = s;
  if (set.isNull()) return QStringLiteral("The WMTS service has no tile matrix set %1.").arg(service.MatrixSet);
  bool authorityOrder = false;
  service.EPSG = EPSGOf(ChildText(set, QStringLiteral("SupportedCRS")), authorityOrder);
  double metresPerUnit = 1;
  bool northFirst = false;
  if (service.EPSG <= 0 || !SystemUnits(service.EPSG, metresPerUnit, northFirst))
    return QStringLiteral("The system of the WMTS tile matrix set %1 is not known.").arg(service.MatrixSet);
  // Swaps when the corner is given north first, and AInvertAxis reverses that decision. For
  // EPSG::4326 the corner "90 -180" is swapped to OriginX -180 and OriginY 90; for CRS84 "-180 90"
  // is taken as it stands.
  const bool swap = (authorityOrder && northFirst) != AInvertAxis;
  const QList<QDomElement> matrices = Children(set, QStringLiteral("TileMatrix"));
  if (matrices.isEmpty() || matrices.size() > kMaxMatrices)
    return QStringLiteral("The WMTS tile matrix set %1 has no usable tile matrices.").arg(service.MatrixSet);
  // One unreadable matrix fails the whole set; none is skipped.
  for (const QDomElement& e : matrices) {
    TGISTileMatrix m;
    m.Id = ChildText(e, QStringLiteral("Identifier"));
    bool ok[6] = {};
    const double scale = ChildText(e, QStringLiteral("ScaleDenominator")).toDouble(&ok[0]);
    const QStringList corner = ChildText(e, QStringLiteral("TopLeftCorner")).split(u' ', Qt::SkipEmptyParts);
    const double a = corner.value(0).toDouble(&ok[1]), b = corner.value(1).toDouble(&ok[2]);
    m.TileWidth = ChildText(e, QStringLiteral("TileWidth")).toInt(&ok[3]);
    m.TileHeight = ChildText(e, QStringLiteral("TileHeight")).toInt(&ok[4]);
    m.MatrixWidth = ChildText(e, QStringLiteral("MatrixWidth")).toLongLong(&ok[5]);
    bool heightOk = false;
    m.MatrixHeight = ChildText(e, QStringLiteral("MatrixHeight")).toLongLong(&heightOk);
    // WMTS defines the scale denominator for a pixel of 0.28 mm. 559082264.03 * 0.00028 is about
    // 156543.03 m per pixel, and divided by 111319.49 it gives 1.40625 degrees.
    m.Resolution = scale * 0.00028 / metresPerUnit;
    m.OriginX = swap ? b : a;
    m.OriginY = swap ? a : b;
    const bool valid = std::all_of(std::begin(ok), std::end(ok), [](bool v) { return v; }) && heightOk &&
                       corner.size() == 2 && std::isfinite(m.Resolution) && m.Resolution > 0 && std::isfinite(a) &&
                       std::isfinite(b) && m.TileWidth > 0 && m.TileWidth <= 4096 && m.TileHeight > 0 &&
                       m.TileHeight <= 4096 && m.MatrixWidth > 0 && m.MatrixHeight > 0 &&
                       m.MatrixWidth <= (qint64(1) << 40) && m.MatrixHeight <= (qint64(1) << 40);
    if (!valid) return QStringLiteral("The WMTS tile matrix %1 of %2 cannot be read.").arg(m.Id, service.MatrixSet);
    service.Matrices.push_back(m);
  }
  // GISDrawTiles and GISTileMatricesExtent need this order, whatever order the document uses.
  // Matrices of equal resolution keep their document order.
  std::stable_sort(service.Matrices.begin(), service.Matrices.end(),
                   [](const TGISTileMatrix& A, const TGISTileMatrix& B) { return A.Resolution > B.Resolution; });
  AService = std::move(service);
  return QString();
}
