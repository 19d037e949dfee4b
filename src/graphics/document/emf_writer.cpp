/*
 * Records what a QPainter draws as an enhanced metafile (EMF) in memory. TVEmfDeviceContext opens
 * its own painter on a TEmfDevice, and the device's TEmfEngine turns the painter's calls into
 * records appended to one byte array. State changes are only noted; Prepare writes them out before
 * the next figure, so pen, brush, background and clip records precede the figure that needs them.
 * The header goes in when the painter begins, and Finish ends the painter, adds the end record and
 * fills in the totals in the header.
 */
#include "graphics/document/emf_writer.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <uemf.h>
#include <vector>

namespace {

// Places in the metafile's object table. Index 0 is reserved by the format, so own objects start
// at 1. A new pen or brush takes the same place again once the old one is deleted.
constexpr quint32 kPenHandle = 1, kBrushHandle = 2;

// The polygon and polyline records used here hold 16-bit coordinates. Values are rounded and held
// at the limits, so that 40000 becomes 32767 instead of wrapping round to a negative number.
qint16 Coord16(double V) { return qint16(std::clamp(std::lround(V), -32767L, 32767L)); }

// The metafile colour has no alpha part; only red, green and blue are taken over.
U_COLORREF Colour(const QColor& C) { return U_RGB(quint8(C.red()), quint8(C.green()), quint8(C.blue())); }

// Rounds outwards so that the rectangle encloses the whole figure: 10.2 to 20.7 becomes 10 to 21.
U_RECTL Bounds(const QRectF& R) {
  U_RECTL r;
  r.left = qint32(std::floor(R.left()));
  r.top = qint32(std::floor(R.top()));
  r.right = qint32(std::ceil(R.right()));
  r.bottom = qint32(std::ceil(R.bottom()));
  return r;
}

}  // namespace

// The paint engine: the painter's state becomes selected EMF objects just before the
// next figure is written.
class TEmfEngine : public QPaintEngine {
 public:
  // PrimitiveTransform tells Qt that the engine applies the transformation itself. Figures
  // therefore arrive in the painter's coordinates, and the drawing functions must map them with
  // FTransform.
  explicit TEmfEngine(QSize ASize)
      : QPaintEngine(QPaintEngine::PrimitiveTransform | QPaintEngine::PixmapTransform | QPaintEngine::PainterPaths |
                     QPaintEngine::PatternBrush | QPaintEngine::PatternTransform),
        FSize(ASize) {}

  bool begin(QPaintDevice*) override {
    // The header has to be the first record, because Finish later writes into it at fixed offsets
    // from the start of the bytes.
    WriteHeader();
    return true;
  }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }

  // Only stores the new state. Several changes between two figures thus lead to one set of
  // records, written by Prepare.
  void updateState(const QPaintEngineState& S) override {
    const DirtyFlags flags = S.state();
    if (flags & DirtyPen) {
      FPen = S.pen();
      FPenDirty = true;
    }
    if (flags & DirtyBrush) {
      FBrush = S.brush();
      FBrushDirty = true;
    }
    if (flags & (DirtyBackground | DirtyBackgroundMode)) {
      FBackground = S.backgroundBrush().color();
      FBackgroundMode = S.backgroundMode();
      FBackgroundDirty = true;
    }
    if (flags & DirtyTransform) FTransform = S.transform();
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) FClipDirty = true;
  }

  void drawPath(const QPainterPath& APath) override {
    // Curves are flattened into polygons and the transformation is applied in the same step, so
    // what follows works in device coordinates.
    const QList<QPolygonF> polygons = APath.toSubpathPolygons(FTransform);
    if (polygons.isEmpty()) return;
    Prepare();
    // The fill comes first so that the outline lies on top. All subpaths go into one fill, which
    // lets the fill rule cut holes; the outlines are drawn one by one.
    if (FBrush.style() != Qt::NoBrush) Fill(polygons, APath.fillRule());
    if (FPen.style() != Qt::NoPen)
      for (const QPolygonF& p : polygons) Stroke(p);
  }

  void drawPolygon(const QPointF* APoints, int ACount, PolygonDrawMode AMode) override {
    if (ACount <= 0) return;
    QPolygonF polygon = FTransform.map(QPolygonF(QList<QPointF>(APoints, APoints + ACount)));
    Prepare();
    if (AMode != PolylineMode) {
      if (FBrush.style() != Qt::NoBrush) Fill({polygon}, AMode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
      // A filled polygon is closed by the record itself, but a polyline is not. The first point is
      // repeated for the outline, so a triangle is stroked with four points. An open polyline is
      // neither filled nor closed.
      if (!polygon.isClosed()) polygon << polygon.first();
    }
    if (FPen.style() != Qt::NoPen) Stroke(polygon);
  }
  void drawPolygon(const QPoint* APoints, int ACount, PolygonDrawMode AMode) override {
    std::vector<QPointF> points(APoints, APoints + ACount);
    drawPolygon(points.data(), ACount, AMode);
  }

  void drawPixmap(const QRectF& ADest, const QPixmap& APixmap, const QRectF& ASource) override {
    drawImage(ADest, APixmap.toImage(), ASource, Qt::AutoColor);
  }

  void drawImage(const QRectF& ADest, const QImage& AImage, const QRectF& ASource, Qt::ImageConversionFlags) override {
    const QRect source = ASource.toAlignedRect().intersected(AImage.rect());
    // A source rectangle that lies wholly outside the image leaves nothing to draw, and no state
    // is written for it either.
    if (source.isEmpty()) return;
    Prepare();
    // 24-bit rows, bottom-up, padded to four bytes; transparent parts lie on white.
    QImage flat(source.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
      QPainter p(&flat);
      p.drawImage(QPoint(0, 0), AImage, source);
    }
    // Rounds the row length up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const qint32 stride = ((source.width() * 3) + 3) & ~3;
    std::vector<char> pixels(size_t(stride) * source.height(), 0);
    for (qint32 y = 0; y < source.height(); ++y) {
      // The first row written is the last row of the image, as a bitmap with positive height is
      // stored from the bottom up.
      const uchar* line = flat.constScanLine(source.height() - 1 - y);
      char* out = pixels.data() + size_t(y) * stride;
      for (qint32 x = 0; x < source.width(); ++x) {
        // Qt's format holds red, green, blue, while the bitmap expects blue, green, red, so the
        // outer two bytes change places.
        out[x * 3] = char(line[x * 3 + 2]);
        out[x * 3 + 1] = char(line[x * 3 + 1]);
        out[x * 3 + 2] = char(line[x * 3]);
      }
    }
    const QRectF dest = FTransform.mapRect(ADest);
    U_BITMAPINFOHEADER header = bitmapinfoheader_set(source.width(), source.height(), 1, 24, U_BI_RGB,
                                                     quint32(pixels.size()), 0, 0, 0, 0);
    // Allocated by the library and released below after the record has been built. Bitmaps of 24
    // bits need no colour table, hence the null pointer.
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    U_POINTL d{qint32(std::lround(dest.left())), qint32(std::lround(dest.top()))};
    U_POINTL cd{qint32(std::lround(dest.width())), qint32(std::lround(dest.height()))};
    U_POINTL s{0, 0}, cs{source.width(), source.height()};
    Append(U_EMRSTRETCHDIBITS_set(Bounds(dest), d, cd, s, cs, U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                  quint32(pixels.size()), pixels.data()));
    std::free(info);
  }

  // Ends the records and answers the whole metafile.
  QByteArray Finish() {
    // The end record: no palette.
    const quint32 eof[5] = {qToLittleEndian<quint32>(14), qToLittleEndian<quint32>(20), 0,
                            qToLittleEndian<quint32>(16), qToLittleEndian<quint32>(20)};
    // The end record is added at each call, so this may run only once, after the last figure. Its
    // five numbers are type 14, size 20, no palette entries, offset 16 and the size again.
    FBytes.append(reinterpret_cast<const char*>(eof), sizeof(eof));
    ++FRecords;
    const auto put32 = [&](qint32 AOffset, quint32 AValue) {
      qToLittleEndian<quint32>(AValue, FBytes.data() + AOffset);
    };
    // Size and record count are known only now and must include the end record. They go to offsets
    // 48 and 52 of the header.
    put32(48, quint32(FBytes.size()));
    put32(52, FRecords);
    // The handle count includes the reserved index 0: with the highest handle 2 it is 3. A further
    // handle constant above kBrushHandle would have to be counted here too.
    qToLittleEndian<quint16>(quint16(kBrushHandle + 1), FBytes.data() + 56);
    return FBytes;
  }

 private:
  // Takes over a record allocated by the library: copies it and frees it, so the caller must not
  // use it afterwards. A null record is skipped and not counted.
  void Append(char* ARecord) {
    if (!ARecord) return;
    // A record starts with its type in four bytes, followed by its whole size in the next four.
    const quint32 size = qFromLittleEndian<quint32>(ARecord + 4);
    FBytes.append(ARecord, qsizetype(size));
    ++FRecords;
    std::free(ARecord);
  }

  void WriteHeader() {
    // The bounds include their last pixel, so a width of 100 runs from 0 to 99. The frame below is
    // a physical size: a width of kEmfReferenceDpi pixels gives 2540, which is one inch in 0.01
    // mm.
    const U_RECTL bounds{0, 0, FSize.width() - 1, FSize.height() - 1};
    // The frame in 0.01 mm at the reference resolution.
    const U_RECTL frame{0, 0, qint32(std::lround(FSize.width() * 2540.0 / kEmfReferenceDpi)),
                        qint32(std::lround(FSize.height() * 2540.0 / kEmfReferenceDpi))};
    // Pixels and millimetres of the reference device are the same in both directions, which makes
    // its pixels square.
    const U_SIZEL device{kEmfReferencePixels, kEmfReferencePixels};
    const U_SIZEL mm{kEmfReferenceMM, kEmfReferenceMM};
    Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, mm, 0));
  }

  // The selected pen, brush, background and clip brought up to the painter's.
  void Prepare() {
    // All four flags start as true, so the first figure writes the complete state whatever the
    // painter has reported.
    if (FClipDirty) WriteClip();
    if (FBackgroundDirty) {
      // The background decides what appears between the lines of a hatched brush: its colour in
      // opaque mode, nothing in transparent mode.
      Append(U_EMRSETBKMODE_set(FBackgroundMode == Qt::OpaqueMode ? U_OPAQUE : U_TRANSPARENT));
      Append(U_EMRSETBKCOLOR_set(Colour(FBackground)));
      FBackgroundDirty = false;
    }
    if (FPenDirty) WritePen();
    if (FBrushDirty) WriteBrush();
  }

  void WritePen() {
    FPenDirty = false;
    // A selected object must not be deleted, so the stock null pen is selected before the old pen
    // goes. For Qt::NoPen it simply stays selected.
    Append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    if (FHavePen) Append(U_EMRDELETEOBJECT_set(kPenHandle));
    FHavePen = false;
    if (FPen.style() == Qt::NoPen) return;
    // The root of the determinant is the mean length factor of the transformation. Scaled by 2
    // across and 8 down, the determinant is 16 and the factor 4, so a pen of 1.5 becomes 6 wide.
    // Cosmetic pens keep their width.
    const double scale = FPen.isCosmetic() ? 1.0 : std::sqrt(std::fabs(FTransform.determinant()));
    const quint32 width = quint32(std::max<long>(1, std::lround(FPen.widthF() * scale)));
    // Geometric pens are the kind that honours cap and join styles at larger widths.
    quint32 style = U_PS_GEOMETRIC;
    switch (FPen.capStyle()) {
      case Qt::FlatCap: style |= U_PS_ENDCAP_FLAT; break;
      case Qt::SquareCap: style |= U_PS_ENDCAP_SQUARE; break;
      default: style |= U_PS_ENDCAP_ROUND; break;
    }
    switch (FPen.joinStyle()) {
      case Qt::MiterJoin:
      case Qt::SvgMiterJoin: style |= U_PS_JOIN_MITER; break;
      case Qt::BevelJoin: style |= U_PS_JOIN_BEVEL; break;
      default: style |= U_PS_JOIN_ROUND; break;
    }
    std::vector<U_STYLEENTRY> dashes;
    if (FPen.style() != Qt::SolidLine) {
      style |= U_PS_USERSTYLE;
      // Qt gives dash lengths in pen widths, the record wants them in drawing units: the pattern
      // 4, 2 with a width of 3 becomes 12, 6. The unit and each entry are at least 1, so no dash
      // vanishes.
      const double unit = std::max(1.0, FPen.widthF() * scale);
      for (qreal d : FPen.dashPattern()) dashes.push_back(U_STYLEENTRY(std::max<long>(1, std::lround(d * unit))));
      // Dashes and gaps come in pairs; an odd pattern repeats its last entry to complete one.
      if (dashes.size() % 2) dashes.push_back(dashes.back());
    }
    PU_EXTLOGPEN pen = extlogpen_set(style, width, U_BS_SOLID, Colour(FPen.color()), 0, quint32(dashes.size()),
                                     dashes.empty() ? nullptr : dashes.data());
    Append(U_EMREXTCREATEPEN_set(kPenHandle, nullptr, 0, nullptr, pen));
    std::free(pen);
    Append(U_EMRSELECTOBJECT_set(kPenHandle));
    FHavePen = true;
  }

  void WriteBrush() {
    FBrushDirty = false;
    // Same order as for the pen: select the stock brush, delete the old one, then create the new
    // one in the freed place.
    Append(U_EMRSELECTOBJECT_set(U_NULL_BRUSH));
    if (FHaveBrush) Append(U_EMRDELETEOBJECT_set(kBrushHandle));
    FHaveBrush = false;
    if (FBrush.style() == Qt::NoBrush) return;
    // The starting point for styles without a case of their own below: they are written as a solid
    // fill in the brush's colour.
    U_LOGBRUSH brush = logbrush_set(U_BS_SOLID, Colour(FBrush.color()), 0);
    // -1 means no hatch. Horizontal hatching has the value 0, which is why the test below includes
    // it.
    qint32 hatch = -1;
    switch (FBrush.style()) {
      case Qt::HorPattern: hatch = U_HS_HORIZONTAL; break;
      case Qt::VerPattern: hatch = U_HS_VERTICAL; break;
      case Qt::CrossPattern: hatch = U_HS_CROSS; break;
      case Qt::BDiagPattern: hatch = U_HS_BDIAGONAL; break;
      case Qt::FDiagPattern: hatch = U_HS_FDIAGONAL; break;
      case Qt::DiagCrossPattern: hatch = U_HS_DIAGCROSS; break;
      case Qt::TexturePattern: {
        // A picture pattern is written in its mean colour.
        const QImage texture = FBrush.textureImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!texture.isNull()) brush = logbrush_set(U_BS_SOLID, Colour(texture.pixelColor(0, 0)), 0);
        break;
      }
      default: break;
    }
    if (hatch >= 0) brush = logbrush_set(U_BS_HATCHED, Colour(FBrush.color()), hatch);
    Append(U_EMRCREATEBRUSHINDIRECT_set(kBrushHandle, brush));
    Append(U_EMRSELECTOBJECT_set(kBrushHandle));
    FHaveBrush = true;
  }

  void WriteClip() {
    FClipDirty = false;
    // Without clipping the whole drawing area is written, which lifts an earlier clip. A clip of
    // the painter is mapped to device coordinates and cut to this area.
    QRegion clip(0, 0, FSize.width(), FSize.height());
    if (painter() && painter()->hasClipping())
      clip = painter()->combinedTransform().map(painter()->clipRegion()).intersected(clip);
    std::vector<U_RECTL> rects;
    // QRect's right and bottom are the last pixels inside, the region's are the first outside: a
    // rectangle from 0 with a width of 10 has right 9 and is written as 10.
    for (const QRect& r : clip) rects.push_back(U_RECTL{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    // An empty clip still needs a rectangle in the region data; one without area lets nothing
    // through.
    if (rects.empty()) rects.push_back(U_RECTL{0, 0, 0, 0});
    const QRect b = clip.boundingRect();
    const U_RGNDATAHEADER header =
        rgndataheader_set(quint32(rects.size()), U_RECTL{b.left(), b.top(), b.right() + 1, b.bottom() + 1});
    PU_RGNDATA data = rgndata_set(header, rects.data());
    // U_RGN_COPY replaces the previous clip, so clips do not add up from one figure to the next.
    Append(U_EMREXTSELECTCLIPRGN_set(U_RGN_COPY, data));
    std::free(data);
  }

  void Fill(const QList<QPolygonF>& APolygons, Qt::FillRule ARule) {
    // The mode stays in force between figures and is written only when it changes. FFillRuleSet
    // forces the first record, as the rule may equal the initial value.
    if (ARule != FFillRule || !FFillRuleSet) {
      Append(U_EMRSETPOLYFILLMODE_set(ARule == Qt::WindingFill ? U_WINDING : U_ALTERNATE));
      FFillRule = ARule;
      FFillRuleSet = true;
    }
    std::vector<U_POINT16> points;
    std::vector<quint32> counts;
    QRectF bounds;
    for (const QPolygonF& p : APolygons) {
      // The polygons share one point list, divided by the counts, so a polygon that is left out
      // must appear in neither.
      if (p.size() < 2) continue;
      counts.push_back(quint32(p.size()));
      for (const QPointF& q : p) points.push_back(U_POINT16{Coord16(q.x()), Coord16(q.y())});
      bounds = bounds.united(p.boundingRect());
    }
    if (counts.empty()) return;
    // Filled without outline: the pen draws the outline afterwards.
    Append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    Append(U_EMRPOLYPOLYGON16_set(Bounds(bounds), quint32(counts.size()), counts.data(), quint32(points.size()),
                                  points.data()));
    // Stroke draws with whatever pen is selected, so the own pen has to be selected again after
    // the fill.
    if (FHavePen) Append(U_EMRSELECTOBJECT_set(kPenHandle));
  }

  // Draws just the points given; a closed outline needs its first point repeated by the caller.
  void Stroke(const QPolygonF& APolygon) {
    if (APolygon.size() < 2) return;
    std::vector<U_POINT16> points;
    for (const QPointF& q : APolygon) points.push_back(U_POINT16{Coord16(q.x()), Coord16(q.y())});
    Append(U_EMRPOLYLINE16_set(Bounds(APolygon.boundingRect()), quint32(points.size()), points.data()));
  }

  QSize FSize;
  QByteArray FBytes;
  quint32 FRecords = 0;
  QPen FPen{Qt::black};
  QBrush FBrush{Qt::NoBrush};
  QColor FBackground{Qt::white};
  Qt::BGMode FBackgroundMode = Qt::TransparentMode;
  QTransform FTransform;
  Qt::FillRule FFillRule = Qt::OddEvenFill;
  bool FFillRuleSet = false;
  bool FPenDirty = true, FBrushDirty = true, FBackgroundDirty = true, FClipDirty = true;
  bool FHavePen = false, FHaveBrush = false;
};

int TVirtualPaintDevice::metric(PaintDeviceMetric AMetric) const {
  switch (AMetric) {
    case PdmWidth: return FSize.width();
    case PdmHeight: return FSize.height();
    // Derived from the resolution so that pixels, dpi and millimetres agree: as many pixels as
    // FDpi are 25.4 mm, rounded to 25.
    case PdmWidthMM: return qRound(FSize.width() * 25.4 / FDpi);
    case PdmHeightMM: return qRound(FSize.height() * 25.4 / FDpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return FDpi;
    case PdmDepth: return 24;
    case PdmNumColors: return 0xFFFFFF;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return qRound(devicePixelRatioFScale());
    default: return 0;
  }
}

class TVEmfDeviceContext::TEmfDevice : public TVirtualPaintDevice {
 public:
  explicit TEmfDevice(QSize ASize) : TVirtualPaintDevice(ASize, kEmfReferenceDpi), FEngine(ASize) {}
  QPaintEngine* paintEngine() const override { return &FEngine; }
  QByteArray Finish() { return FEngine.Finish(); }

 private:
  // Mutable because Qt asks for the engine through a const function but writes through it. The
  // engine lives as long as the device and keeps the recorded bytes.
  mutable TEmfEngine FEngine;
};

TVEmfDeviceContext::TVEmfDeviceContext(QSize ASize)
    : TVDeviceContext(nullptr, QSize(std::max(1, ASize.width()), std::max(1, ASize.height())), kEmfReferenceDpi,
                      DT_METAFILE),
      FDevice(std::make_unique<TEmfDevice>(QSize(std::max(1, ASize.width()), std::max(1, ASize.height())))) {
  // The base class starts without a painter, since the device it needs is a member created after
  // it. Beginning the painter writes the header; if that fails, no painter is set. Sizes below 1
  // were raised to 1 above.
  FOwnPainter = std::make_unique<QPainter>();
  if (FOwnPainter->begin(FDevice.get())) SetPainter(FOwnPainter.get());
  else FOwnPainter.reset();
}

TVEmfDeviceContext::~TVEmfDeviceContext() {
  // The base class lets go of the painter first. The painter then has to end before the members
  // are destroyed, as it must not outlive the device it draws on.
  SetPainter(nullptr);
  if (FOwnPainter && FOwnPainter->isActive()) FOwnPainter->end();
}

// Ends the painter before the end record is written, so that no figure can follow it. Afterwards
// the context has no painter and draws no more; the call is meant to be made once.
QByteArray TVEmfDeviceContext::Finish() {
  SetPainter(nullptr);
  if (FOwnPainter && FOwnPainter->isActive()) FOwnPainter->end();
  FOwnPainter.reset();
  return FDevice->Finish();
}
