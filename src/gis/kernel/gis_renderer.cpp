/*
 * Draws one layer of the map into a painter. GISDrawLayer decides whether there is anything to
 * draw, sets up the mapping from map to pixels and the opacity, and then passes a vector layer to
 * DrawVector or places the picture of a pixel layer. DrawVector reads the style once, draws the
 * shapes that meet the extent through TVectorPainter and writes the labels in a second pass.
 * GISLayerReachPixels reads the same style, so its margin follows the sizes used for drawing.
 */
#include "gis/kernel/gis_renderer.h"

#include <ogr_api.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"

// Positive sizes are 1/1440 inch: 120 at 96 PPI gives 8 pixels and 15 gives 1. A size of -2 gives
// 2 pixels at 96 PPI and 4 at 192.
double GISSizeToPixels(qint32 ASize, qint32 APPI) {
  // Negative sizes are screen pixels: on a finer output they keep their size on the page.
  return ASize < 0 ? -double(ASize) * double(APPI) / 96.0 : double(ASize) * double(APPI) / 1440.0;
}

namespace {

// The layer's style, read once per drawing.
struct TStyle {
  QBrush AreaBrush;
  QPen AreaPen;
  QPen LinePen;
  QBrush MarkerBrush;
  QPen MarkerPen;
  QString MarkerStyle;
  double MarkerSize = 8;
  // Empty when the layer shows no labels.
  QString LabelField;
  QColor LabelColor;
  QFont LabelFont;
};

// An empty or unknown name gives a solid line.
Qt::PenStyle PenStyleOf(const QString& AStyle) {
  if (AStyle.compare(QLatin1String("Dash"), Qt::CaseInsensitive) == 0) return Qt::DashLine;
  if (AStyle.compare(QLatin1String("Dot"), Qt::CaseInsensitive) == 0) return Qt::DotLine;
  if (AStyle.compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0) return Qt::NoPen;
  return Qt::SolidLine;
}

QPen PenOf(QRgb AColor, qint32 AWidth, qint32 APPI, Qt::PenStyle AStyle = Qt::SolidLine) {
  const double width = GISSizeToPixels(AWidth, APPI);
  // Qt draws a pen of width 0 as a line one pixel wide, so a width of 0 has to become "no pen" to
  // draw nothing.
  if (!(width > 0)) return QPen(Qt::NoPen);
  QPen pen(QColor::fromRgba(AColor), width, AStyle);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

TStyle StyleOf(const TGIS_LayerParams& P, qint32 APPI) {
  TStyle s;
  const bool clearArea = P.Text(QStringLiteral("Area.Pattern")).compare(QLatin1String("Clear"), Qt::CaseInsensitive) == 0;
  s.AreaBrush = clearArea ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgba(P.Color(QStringLiteral("Area.Color"), 0xFFC0C0C0)));
  s.AreaPen = PenOf(P.Color(QStringLiteral("Area.OutlineColor"), 0xFF000000), P.Integer(QStringLiteral("Area.OutlineWidth"), 15), APPI);
  s.LinePen = PenOf(P.Color(QStringLiteral("Line.Color"), 0xFF000000), P.Integer(QStringLiteral("Line.Width"), 15), APPI,
                    PenStyleOf(P.Text(QStringLiteral("Line.Style"))));
  s.MarkerBrush = QBrush(QColor::fromRgba(P.Color(QStringLiteral("Marker.Color"), 0xFFFF0000)));
  s.MarkerPen = PenOf(P.Color(QStringLiteral("Marker.OutlineColor"), 0xFF000000), P.Integer(QStringLiteral("Marker.OutlineWidth"), 15), APPI);
  s.MarkerStyle = P.Text(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
  s.MarkerSize = GISSizeToPixels(P.Integer(QStringLiteral("Marker.Size"), 120), APPI);
  // With labels switched off the field name stays empty, which DrawVector takes as "no labels".
  if (P.Boolean(QStringLiteral("Label.Visible"), true)) s.LabelField = P.Text(QStringLiteral("Label.Field"));
  s.LabelColor = QColor::fromRgba(P.Color(QStringLiteral("Label.Color"), 0xFF000000));
  s.LabelFont = QFont(P.Text(QStringLiteral("Label.FontName"), QStringLiteral("Sans Serif")));
  // Qt accepts only point sizes above 0, so the stored value is kept between 1 and 200.
  s.LabelFont.setPointSizeF(std::clamp(P.Real(QStringLiteral("Label.FontSize"), 8), 1.0, 200.0));
  return s;
}

// Map coordinates of the viewer to pixels of the picture.
struct TMapping {
  double XMin, YMax, SX, SY;
  // Map y grows upwards and pixel y downwards, hence YMax - AY. With x from 0 to 100 and y from 0
  // to 50 on 200 by 100 pixels, both scales are 2 and the point (25, 40) lands on (50, 20).
  QPointF operator()(double AX, double AY) const { return {(AX - XMin) * SX, (YMax - AY) * SY}; }
};

class TVectorPainter {
 public:
  TVectorPainter(QPainter& APainter, const TMapping& AMap, qint32 ALayerEPSG, qint32 AViewerEPSG)
      : FPainter(APainter), FMap(AMap), FFrom(ALayerEPSG), FTo(AViewerEPSG) {}

  // The points of a simple geometry in pixels.
  QPolygonF Points(OGRGeometryH G) {
    const int n = OGR_G_GetPointCount(G);
    // The two buffers are members so that their memory is used again from shape to shape. The next
    // call overwrites them, which is why the points are returned in a polygon of their own.
    FX.resize(size_t(n));
    FY.resize(size_t(n));
    if (n > 0) OGR_G_GetPoints(G, FX.data(), sizeof(double), FY.data(), sizeof(double), nullptr, 0);
    // The code 0 on either side means that coordinates are taken as they are. Reaches must follow
    // the same rule, or the extent and labels would not fit the shapes.
    if (FFrom != FTo && FFrom != 0 && FTo != 0 && n > 0) TGIS_Transformations::Points(FFrom, FTo, n, FX.data(), FY.data());
    QPolygonF polygon;
    polygon.reserve(n);
    for (int i = 0; i < n; ++i) polygon.append(FMap(FX[size_t(i)], FY[size_t(i)]));
    return polygon;
  }

  void AddPolygon(OGRGeometryH G, QPainterPath& APath) {
    for (int r = 0; r < OGR_G_GetGeometryCount(G); ++r) {
      QPolygonF ring = Points(OGR_G_GetGeometryRef(G, r));
      if (ring.size() < 2) continue;
      // addPolygon does not close the ring by itself, and without the closing point the outline
      // could lack its last side.
      ring.append(ring.first());
      APath.addPolygon(ring);
    }
  }

  void Draw(OGRGeometryH G, const TStyle& S, const QPen* ASelection) {
    // Flattening drops the Z and M variants, so a 3D polygon takes the same branch as a flat one.
    switch (wkbFlatten(OGR_G_GetGeometryType(G))) {
      case wkbPoint:
        // An empty point has no position, so it gets no marker.
        if (!OGR_G_IsEmpty(G)) DrawMarker(Points(G).value(0), S, ASelection);
        break;
      case wkbLineString:
      case wkbLinearRing: {
        const QPolygonF line = Points(G);
        // The selection pen goes below the layer's own line, so a selection 2 pixels wide shows on
        // both sides of a 1-pixel line. For areas and markers it replaces the outline instead.
        if (ASelection) Stroke(line, *ASelection);
        Stroke(line, S.LinePen);
        break;
      }
      case wkbPolygon:
      case wkbMultiPolygon: {
        // Holes by the even-odd rule, all parts in one path.
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        if (wkbFlatten(OGR_G_GetGeometryType(G)) == wkbPolygon)
          AddPolygon(G, path);
        else
          for (int i = 0; i < OGR_G_GetGeometryCount(G); ++i) AddPolygon(OGR_G_GetGeometryRef(G, i), path);
        FPainter.setBrush(S.AreaBrush);
        FPainter.setPen(ASelection ? *ASelection : S.AreaPen);
        FPainter.drawPath(path);
        break;
      }
      default:
        // Multi-points, multi-lines and collections: their parts one by one.
        for (int i = 0; i < OGR_G_GetGeometryCount(G); ++i) Draw(OGR_G_GetGeometryRef(G, i), S, ASelection);
    }
  }

 private:
  void Stroke(const QPolygonF& ALine, const QPen& APen) {
    if (ALine.size() < 2 || APen.style() == Qt::NoPen) return;
    FPainter.setPen(APen);
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPolyline(ALine);
  }

  // The marker is centred on the point: size 8 at (10, 10) fills the box from 6 to 14 both ways. A
  // style name not listed here draws a circle.
  void DrawMarker(const QPointF& AAt, const TStyle& S, const QPen* ASelection) {
    const double r = S.MarkerSize / 2;
    FPainter.setBrush(S.MarkerBrush);
    FPainter.setPen(ASelection ? *ASelection : S.MarkerPen);
    const QRectF box(AAt.x() - r, AAt.y() - r, 2 * r, 2 * r);
    if (S.MarkerStyle.compare(QLatin1String("Box"), Qt::CaseInsensitive) == 0) {
      FPainter.drawRect(box);
    } else if (S.MarkerStyle.compare(QLatin1String("Triangle"), Qt::CaseInsensitive) == 0) {
      FPainter.drawPolygon(QPolygonF({QPointF(AAt.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
    } else if (S.MarkerStyle.compare(QLatin1String("Cross"), Qt::CaseInsensitive) == 0) {
      // The cross has no area to fill, so its look comes from the outline pen alone.
      FPainter.drawLine(QPointF(box.left(), AAt.y()), QPointF(box.right(), AAt.y()));
      FPainter.drawLine(QPointF(AAt.x(), box.top()), QPointF(AAt.x(), box.bottom()));
    } else {
      FPainter.drawEllipse(box);
    }
  }

  QPainter& FPainter;
  TMapping FMap;
  qint32 FFrom, FTo;
  std::vector<double> FX, FY;
};

// True when coordinates can be used without conversion: equal codes, or 0 on either side.
bool Reaches(qint32 AFrom, qint32 ATo) { return AFrom == 0 || ATo == 0 || AFrom == ATo; }

void DrawVector(QPainter& APainter, const TGIS_LayerVector& ALayer, const TGISRenderContext& C, const TMapping& AMap) {
  TGIS_Extent extent = C.Extent;
  // Loop compares with extents in the layer's system, so the viewer's extent is converted to it
  // here. The shapes go the other way, in TVectorPainter::Points.
  if (!Reaches(ALayer.EPSG(), C.ViewerEPSG)) extent = TGIS_Transformations::Extent(C.ViewerEPSG, ALayer.EPSG(), extent);
  const TStyle style = StyleOf(ALayer.ParamsList, C.PPI);
  QPen selection(QColor::fromRgba(C.SelectionColor), 2);
  TVectorPainter painter(APainter, AMap, ALayer.EPSG(), C.ViewerEPSG);
  const QList<qint32> shapes = ALayer.Loop(extent);
  for (qint32 i : shapes) {
    // CloneGeometry hands over a copy that the caller must destroy; g holds it for one turn of the
    // loop.
    TGISGeometryOwner g(ALayer.CloneGeometry(i));
    if (g.G) painter.Draw(g.G, style, ALayer.IsSelected(i) ? &selection : nullptr);
  }
  // A field that is unknown or deleted gives -1 as well, and the layer is then drawn without
  // labels.
  const qint32 field = style.LabelField.isEmpty() ? -1 : ALayer.FindField(style.LabelField);
  if (field < 0) return;
  // Labels above every shape, centred on the shape's centre.
  APainter.setFont(style.LabelFont);
  APainter.setPen(style.LabelColor);
  for (qint32 i : shapes) {
    const QString text = ALayer.FieldValue(i, field);
    if (text.isEmpty()) continue;
    TGIS_Point c = ALayer.Centroid(i);
    if (!Reaches(ALayer.EPSG(), C.ViewerEPSG)) TGIS_Transformations::Point(ALayer.EPSG(), C.ViewerEPSG, c.X, c.Y);
    const QPointF at = AMap(c.X, c.Y);
    // The box is only there to centre the text: its middle is the shape's centre, with 500 pixels
    // of room on each side.
    APainter.drawText(QRectF(at.x() - 500, at.y() - 500, 1000, 1000), Qt::AlignCenter, text);
  }
}

}  // namespace

// How far a drawn shape extends past its own coordinates. With the default style at 96 PPI this is
// 8 / 2 for the marker plus 1 / 2 for its outline, 4.5 pixels. Labels and the selection pen are
// not counted, and other kinds of layer give 0.
double GISLayerReachPixels(const TGISLayer& ALayer, qint32 APPI) {
  const auto* vector = dynamic_cast<const TGIS_LayerVector*>(&ALayer);
  if (!vector) return 0;
  const TStyle s = StyleOf(vector->ParamsList, APPI);
  // A pen without a line still reports a width, so its style has to be asked first.
  const auto half = [](const QPen& APen) { return APen.style() == Qt::NoPen ? 0.0 : APen.widthF() / 2; };
  return std::max({s.MarkerSize / 2 + half(s.MarkerPen), half(s.AreaPen), half(s.LinePen)});
}

void GISDrawLayer(QPainter& APainter, const TGISLayer& ALayer, const TGISRenderContext& C) {
  if (!ALayer.Active || !ALayer.ParamsVisible() || ALayer.Transparency == 0) return;
  const double w = C.Extent.XMax - C.Extent.XMin, h = C.Extent.YMax - C.Extent.YMin;
  // Guards the divisions below; the negated form also refuses NaN.
  if (!(w > 0 && h > 0) || C.Size.isEmpty()) return;
  const TMapping map{C.Extent.XMin, C.Extent.YMax, C.Size.width() / w, C.Size.height() / h};
  APainter.save();
  // Transparency works as opacity in percent: 40 draws at 0.4, and 100 or more draws fully opaque.
  APainter.setOpacity(std::min<double>(ALayer.Transparency, 100) / 100.0);
  try {
    if (const auto* vector = dynamic_cast<const TGIS_LayerVector*>(&ALayer)) {
      DrawVector(APainter, *vector, C, map);
    } else if (const auto* pixel = dynamic_cast<const TGIS_LayerPixel*>(&ALayer)) {
      // The picture is asked for at output size and in the viewer's system, so it is placed at the
      // corner without scaling.
      const QImage picture = pixel->Picture(C.Extent, C.Size, C.ViewerEPSG);
      if (!picture.isNull()) APainter.drawImage(QPoint(0, 0), picture);
    }
  } catch (const std::exception&) {
    // A layer the viewer's system cannot reach draws nothing; the others still draw.
  }
  // Runs after a caught exception too, so the opacity, pens and font set for this layer do not
  // carry over to the next.
  APainter.restore();
}
