/*
 * Offers a device context in the manner of the Windows GDI on top of QPainter, with backends for
 * images, PDF, SVG, QPicture and a plain list of calls. FState holds everything selected; pen,
 * brush and font are only marked stale when they change, while colours, modes, transform and clip
 * go to the painter at once. Drawing calls log themselves to FRecord before they look for a
 * painter, so a context without one still records. A backend that owns its painter attaches it
 * with SetPainter and must detach it before ending it, because detaching restores the painter's
 * saved state.
 */
#include "drawing/device_context.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "drawing/vector_state.h"

namespace {

// An inner edge a few pixels before an exclusive one, in 64 bits: widths of rectangles at
// the end of the integer range do not fit 32 bits.
qint32 EdgeBefore(qint32 Edge, qint32 By) {
  // At the lowest 32-bit value the edge stays where it is instead of wrapping round to a large
  // positive one.
  return qint32(std::max<qint64>(qint64(Edge) - By, std::numeric_limits<qint32>::min()));
}

// Figure corners stay within half the integer range, where the painter's rectangles still
// have a width: a figure that large is clipped to the device long before.
void KeepCornersInRange(qint32& Left, qint32& Top, qint32& Right, qint32& Bottom) {
  // With both edges at the limits the width is 2 * (2^30 - 1) = 2147483646, which still fits 32
  // bits.
  constexpr qint32 Limit = (1 << 30) - 1;
  for (qint32* c : {&Left, &Top, &Right, &Bottom}) *c = std::clamp(*c, -Limit, Limit);
}

// QRect takes its second corner as inclusive, hence the 1 taken off: edges 10 and 20 give the
// columns 10 to 19, a width of 10. Edges in the wrong order are swapped first, and equal edges
// give an empty rectangle.
QRect RectFromEdges(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  KeepCornersInRange(Left, Top, Right, Bottom);
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
  return QRect(QPoint(Left, Top), QPoint(EdgeBefore(Right, 1), EdgeBefore(Bottom, 1)));
}

// The outline box of a figure with exclusive right and bottom edges: a one-pixel pen
// covers Left .. Right - 1, and a fill without pen stops one pixel earlier, as the
// painter fills a rectangle of this width without its outline.
QRect FigureBox(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  KeepCornersInRange(Left, Top, Right, Bottom);
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
  // Edges 10 and 20 give a box of width 9; drawRect with a one-pixel pen covers one pixel more
  // than the width, so the columns 10 to 19 are painted.
  return QRect(QPoint(Left, Top), QPoint(EdgeBefore(Right, 2), EdgeBefore(Bottom, 2)));
}

QBrush ToQBrush(const TDCBrush& B) {
  const QColor c = ColorFromRef(B.Color);
  switch (B.Style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: {
      // Indexed by the hatch constant, so the order of the entries must follow those constants.
      // The range check below keeps a foreign value from reading past the table and gives
      // horizontal lines instead.
      static const Qt::BrushStyle Hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      const qint32 h = B.Hatch >= 0 && B.Hatch <= HS_DIAGCROSS ? B.Hatch : HS_HORIZONTAL;
      return QBrush(c, Hatches[h]);
    }
    case BS_PATTERN:
      // A pattern brush without a bitmap falls back to its solid colour.
      if (!B.Pattern.isNull()) return QBrush(B.Pattern);
      return QBrush(c);
    default: return QBrush(c);
  }
}

// A 1-bit pattern in two colours: set bits AFore, clear bits ABack.
QImage TwoColourPattern(const QImage& ABits, quint32 AFore, quint32 ABack) {
  QImage bits = ABits.convertToFormat(QImage::Format_MonoLSB);
  const QRgb fore = ColorFromRef(AFore).rgb(), back = ColorFromRef(ABack).rgb();
  // The bit alone picks the colour; the colour table of the source image plays no part.
  QImage out(bits.size(), QImage::Format_RGB32);
  for (int y = 0; y < bits.height(); ++y)
    for (int x = 0; x < bits.width(); ++x) out.setPixel(x, y, bits.pixelIndex(x, y) ? fore : back);
  return out;
}

bool IsMonochromePattern(const TDCBrush& B) { return B.Style == BS_PATTERN && B.Pattern.depth() == 1; }

// Converts one of two kinds of pen. Non-geometric pens are either solid with their width or one
// pixel wide with a dash pattern; geometric pens keep width, caps, joins and style together.
QPen ToQPen(const TDCPen& P) {
  if (P.Style == PS_NULL) return QPen(Qt::NoPen);
  const QColor c = ColorFromRef(P.Color);
  if (!P.Geometric) {
    // A wide non-geometric pen comes out solid whatever its style says.
    if (P.Width > 1) return QPen(c, P.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A one-pixel line leaves out its last point, like a flat cap does.
    QPen pen(c, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dash patterns in pen widths and takes a width of 0 as one device pixel, so these
    // numbers are pixels: a dash is 18 on and 6 off, at any scale.
    switch (P.Style) {
      case PS_DASH: pen.setDashPattern({18, 6}); break;
      case PS_DOT: pen.setDashPattern({3, 3}); break;
      case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
      case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
      default: break;
    }
    return pen;
  }
  // At least 1, as the user dashes below are divided by it.
  const qint32 w = std::max(1, P.Width);
  const Qt::PenCapStyle cap = P.EndCap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                              : P.EndCap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                             : Qt::RoundCap;
  const Qt::PenJoinStyle join = P.Join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                                : P.Join == PS_JOIN_MITER ? Qt::MiterJoin
                                                          : Qt::RoundJoin;
  QPen pen(c, w, Qt::SolidLine, cap, join);
  switch (P.Style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    case PS_USERSTYLE: {
      QList<qreal> dashes;
      // User dashes are absolute lengths, while Qt wants multiples of the pen width: a dash of 12
      // with a width of 4 becomes 3. A length of zero is raised to 0.001.
      for (quint32 d : P.UserDash) dashes.append(std::max<qreal>(qreal(d) / w, 0.001));
      // Qt needs dashes and gaps in pairs. An odd list is repeated once, so that 6, 2, 1 becomes
      // 6, 2, 1, 6, 2, 1 and the second run has gaps where the first had dashes.
      if (dashes.size() % 2 == 1) dashes += dashes;
      // An empty list leaves the pen solid.
      if (!dashes.isEmpty()) pen.setDashPattern(dashes);
      break;
    }
    default: break;
  }
  return pen;
}

// Operations not listed here, plain copying among them, paint as source-over. The result still has
// to pass UsableMode before it goes to a painter.
QPainter::CompositionMode Rop2Mode(qint32 ARop2) {
  switch (ARop2) {
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    case R2_NOP: return QPainter::CompositionMode_Destination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QPainter::CompositionMode BltMode(qint32 ARop) {
  switch (ARop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    // Any other raster operation copies the picture. On an engine without raster operations
    // UsableMode turns this into source-over too.
    default: return QPainter::CompositionMode_Source;
  }
}

// Whether a paint engine combines with the pixels below: a raster image, or a
// recording that is replayed onto one. PDF and SVG engines take the modes without
// doing them.
bool RasterEngine(const QPaintEngine* AEngine) {
  return AEngine && (AEngine->type() == QPaintEngine::Raster || AEngine->type() == QPaintEngine::Picture);
}

// A composition mode the painter's device can do, else plain source-over.
QPainter::CompositionMode UsableMode(const QPainter* APainter, QPainter::CompositionMode AMode) {
  if (AMode == QPainter::CompositionMode_SourceOver) return AMode;
  return RasterEngine(APainter ? APainter->paintEngine() : nullptr) ? AMode : QPainter::CompositionMode_SourceOver;
}

// The metrics of fonts measured without a painter: a 96-dpi image.
QPaintDevice* MeasureDevice() {
  // Made on first use and never deleted, so the pointer stays valid until the program ends. 96 /
  // 0.0254 is 3779.5 dots per metre, rounded to 3780.
  static QImage* device = [] {
    auto* image = new QImage(1, 1, QImage::Format_RGB32);
    image->setDotsPerMeterX(3780);
    image->setDotsPerMeterY(3780);
    return image;
  }();
  return device;
}

// The parametric angle, in degrees, of the ray from the centre of a box through a point.
double RadialAngle(const QRectF& Box, qint32 X, qint32 Y) {
  const double rx = Box.width() / 2, ry = Box.height() / 2;
  const QPointF c = Box.center();
  const double dx = (X - c.x()) / (rx > 0 ? rx : 1), dy = (c.y() - Y) / (ry > 0 ? ry : 1);
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy, dx) * 180 / M_PI;
}

}  // namespace

// ---- Regions ---------------------------------------------------------------------------

QRegion CreateRectRgn(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  return QRegion(RectFromEdges(Left, Top, Right, Bottom));
}

QRegion CreatePolygonRgn(const QPoint* Points, qint32 Count, qint32 FillMode) {
  // Fewer than three points enclose no area and give an empty region, as does a null pointer.
  if (!Points || Count < 3) return QRegion();
  return QRegion(QPolygon(QList<QPoint>(Points, Points + Count)),
                 FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

QRegion CreateEllipticRgn(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  return QRegion(RectFromEdges(Left, Top, Right, Bottom), QRegion::Ellipse);
}

qint32 RegionKind(const QRegion& ARegion) {
  if (ARegion.isEmpty()) return NULLREGION;
  // Counted in rectangles, so an L-shaped region is already complex.
  return ARegion.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Each result is complete before it is assigned, so Dest may be the same object as a source. An
// unknown mode, and RGN_COPY, copy Source1 and ignore Source2.
qint32 CombineRgn(QRegion& Dest, const QRegion& Source1, const QRegion& Source2, qint32 Mode) {
  switch (Mode) {
    case RGN_AND: Dest = Source1.intersected(Source2); break;
    case RGN_OR: Dest = Source1.united(Source2); break;
    case RGN_XOR: Dest = Source1.xored(Source2); break;
    case RGN_DIFF: Dest = Source1.subtracted(Source2); break;
    default: Dest = Source1; break;
  }
  return RegionKind(Dest);
}

// ---- Context ----------------------------------------------------------------------------

TVDeviceContext::TVDeviceContext(QPainter* APainter, QSize ADeviceSize, qint32 ADpi, qint32 ATechnology)
    : FDeviceSize(ADeviceSize), FDpi(ADpi > 0 ? ADpi : 96), FTechnology(ATechnology) {
  // Goes through SetPainter so that the painter's state is saved and its hints, background and
  // composition are set from the start.
  SetPainter(APainter);
}

// Restores the state of a painter that is still attached, which must therefore be alive. Backends
// owning their painter detach it in their own destructor, as their members are gone before this
// one runs.
TVDeviceContext::~TVDeviceContext() { SetPainter(nullptr); }

void TVDeviceContext::SetPainter(QPainter* APainter) {
  // The painter's own state comes back when the context lets it go.
  if (FPainter && FPainter->isActive()) FPainter->restore();
  FPainter = APainter;
  // The new painter has not seen the selected pen and brush, so both have to be sent again.
  FPenValid = FBrushValid = false;
  if (!FPainter) return;
  // Paired with the restore at the top of the next SetPainter call.
  FPainter->save();
  // Whatever transform the caller had set stays underneath; ApplyTransform and ApplyClip build on
  // it.
  FBaseTransform = FPainter->worldTransform();
  FPainter->setRenderHint(QPainter::Antialiasing, false);
  FPainter->setRenderHint(QPainter::TextAntialiasing, false);
  ApplyBackground();
  ApplyComposition();
}

// Writes the name, a blank and the values separated by commas, such as "MoveTo 10,20". FRecord
// must be set; the callers test it.
void TVDeviceContext::Rec(const char* AName, std::initializer_list<qint64> AValues) {
  QString line = QString::fromLatin1(AName);
  bool first = true;
  for (qint64 v : AValues) {
    line += first ? QLatin1Char(' ') : QLatin1Char(',');
    line += QString::number(v);
    first = false;
  }
  FRecord->append(line);
}

// Writes each point as its own pair, such as "Polyline 0,0 10,5". Points is not touched when Count
// is 0 or less.
void TVDeviceContext::RecPoints(const char* AName, const QPoint* Points, qint32 Count) {
  QString line = QString::fromLatin1(AName);
  for (qint32 i = 0; i < Count; ++i)
    line += QLatin1Char(' ') + QString::number(Points[i].x()) + QLatin1Char(',') + QString::number(Points[i].y());
  FRecord->append(line);
}

void TVDeviceContext::ApplyPen() {
  // Set even without a painter: SetPainter clears the flag again when one is attached.
  FPenValid = true;
  if (!FPainter) return;
  FPainter->setPen(ToQPen(FState.Pen));
  // After setPen, because the background mode is decided from the pen the painter holds.
  // ApplyBrush keeps the same order.
  ApplyBackgroundMode();
}

void TVDeviceContext::ApplyBrush() {
  FBrushValid = true;
  if (!FPainter) return;
  FPainter->setBrush(QtBrush(FState.Brush));
  ApplyBackgroundMode();
}

// An opaque background shows only in the gaps of a dashed pen and of a hatch or bitmap
// pattern; the painter's opaque mode costs every other figure several times its
// drawing, so it is on only while such a pen or brush is selected (pictures set it
// for themselves). Under a raster operation the selected mode stays as it is.
void TVDeviceContext::ApplyBackgroundMode() {
  const QPen& pen = FPainter->pen();
  const QBrush& brush = FPainter->brush();
  // The dash patterns that ToQPen sets turn the pen's style into a custom one, which counts as
  // having gaps here. The brush test relies on Qt numbering its dense and hatch styles without a
  // break from Dense1Pattern to DiagCrossPattern.
  const bool gaps = (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) ||
                    (brush.style() >= Qt::Dense1Pattern && brush.style() <= Qt::DiagCrossPattern) ||
                    (brush.style() == Qt::TexturePattern && brush.texture().depth() == 1) ||
                    FPainter->compositionMode() != QPainter::CompositionMode_SourceOver;
  FPainter->setBackgroundMode(FState.BkMode != TRANSPARENT && gaps ? Qt::OpaqueMode : Qt::TransparentMode);
}

QBrush TVDeviceContext::QtBrush(const TDCBrush& ABrush) const {
  if (IsMonochromePattern(ABrush))
    return QBrush(TwoColourPattern(ABrush.Pattern, FState.TextColor, FState.BkColor));
  return ToQBrush(ABrush);
}

// A one-bit pattern takes its two colours from the text and background colours when the Qt brush
// is made, so a change of either makes that brush stale. Other brushes carry their own colours and
// are kept.
void TVDeviceContext::BrushColoursChanged() {
  if (IsMonochromePattern(FState.Brush)) FBrushValid = false;
}

void TVDeviceContext::ApplyBackground() {
  if (!FPainter) return;
  FPainter->setBackground(QBrush(ColorFromRef(FState.BkColor)));
  ApplyBackgroundMode();
}

void TVDeviceContext::ApplyComposition() {
  if (!FPainter) return;
  FPainter->setCompositionMode(UsableMode(FPainter, Rop2Mode(FState.Rop2)));
  // Has to follow the change of mode: ApplyBackgroundMode reads the composition mode back from the
  // painter.
  ApplyBackgroundMode();
}

void TVDeviceContext::ApplyTransform() {
  // Qt applies the left factor first. With a selected scale of 2 over a base shift of 100, x = 5
  // lands at 5 * 2 + 100 = 110.
  if (FPainter) FPainter->setWorldTransform(FState.Transform * FBaseTransform);
}

void TVDeviceContext::ApplyClip() {
  if (!FPainter) return;
  if (!FState.HasClip) {
    FPainter->setClipping(false);
    return;
  }
  // The clip is in device coordinates: set it without the world transform.
  FPainter->setWorldTransform(FBaseTransform);
  FPainter->setClipRegion(FState.Clip);
  // Puts the selected transform back; without this, figures after a change of clip would be drawn
  // with the base transform alone.
  ApplyTransform();
}

// Hands back the previous pen so that the caller can select it again afterwards. The painter is
// not touched here; clearing the flag marks its pen as stale. SelectBrush and SelectFont work in
// the same way.
TDCPen TVDeviceContext::SelectPen(const TDCPen& APen) {
  if (FRecord) Rec("SelectPen", {APen.Style, APen.Width, APen.Color, APen.Geometric ? 1 : 0});
  TDCPen old = std::exchange(FState.Pen, APen);
  FPenValid = false;
  return old;
}

TDCBrush TVDeviceContext::SelectBrush(const TDCBrush& ABrush) {
  if (FRecord) Rec("SelectBrush", {ABrush.Style, ABrush.Color, ABrush.Hatch});
  TDCBrush old = std::exchange(FState.Brush, ABrush);
  FBrushValid = false;
  return old;
}

TDCFont TVDeviceContext::SelectFont(const TDCFont& AFont) {
  if (FRecord) {
    Rec("SelectFont", {AFont.lfHeight, AFont.lfWeight, AFont.lfItalic ? 1 : 0, AFont.lfEscapement});
    FRecord->last() += QLatin1Char(' ') + AFont.lfFaceName;
  }
  TDCFont old = std::exchange(FState.Font, AFont);
  // Marks the Qt font as unchecked, not as lost: CurrentQtFont compares the fields and may keep
  // it.
  FFontValid = false;
  return old;
}

// Nothing goes to the painter, since ExtTextOut reads the colour for each text; just a one-bit
// pattern brush depends on it.
quint32 TVDeviceContext::SetTextColor(quint32 AColor) {
  if (FRecord) Rec("SetTextColor", {AColor});
  const quint32 old = std::exchange(FState.TextColor, AColor);
  BrushColoursChanged();
  return old;
}

quint32 TVDeviceContext::SetBkColor(quint32 AColor) {
  if (FRecord) Rec("SetBkColor", {AColor});
  const quint32 old = std::exchange(FState.BkColor, AColor);
  // Also re-evaluates the background mode, and gives Qt the colour it uses for the gaps of dashes
  // and hatches.
  ApplyBackground();
  BrushColoursChanged();
  return old;
}

qint32 TVDeviceContext::SetBkMode(qint32 AMode) {
  if (FRecord) Rec("SetBkMode", {AMode});
  // Any value other than TRANSPARENT counts as OPAQUE.
  const qint32 old = std::exchange(FState.BkMode, AMode == TRANSPARENT ? TRANSPARENT : OPAQUE);
  ApplyBackground();
  return old;
}

quint32 TVDeviceContext::SetTextAlign(quint32 AAlign) {
  if (FRecord) Rec("SetTextAlign", {AAlign});
  return std::exchange(FState.TextAlign, AAlign);
}

qint32 TVDeviceContext::SetROP2(qint32 AMode) {
  if (FRecord) Rec("SetROP2", {AMode});
  const qint32 old = std::exchange(FState.Rop2, AMode);
  ApplyComposition();
  return old;
}

qint32 TVDeviceContext::SetPolyFillMode(qint32 AMode) {
  if (FRecord) Rec("SetPolyFillMode", {AMode});
  return std::exchange(FState.FillMode, AMode == WINDING ? WINDING : ALTERNATE);
}

// Pushes a copy of the whole state and returns the new depth, so the first save gives 1. That
// number can be passed to RestoreDC.
qint32 TVDeviceContext::SaveDC() {
  FSaved.push_back(FState);
  if (FRecord) Rec("SaveDC", {qint64(FSaved.size())});
  return qint32(FSaved.size());
}

// A positive level is the number SaveDC returned, a negative one counts back from the latest: with
// three saved states, -1 means 3 and -2 means 2. Restoring level 2 also discards level 3. Level 0
// and levels that do not exist return false and change nothing, though the call is still logged
// with the level worked out.
bool TVDeviceContext::RestoreDC(qint32 ALevel) {
  const qint32 n = qint32(FSaved.size());
  const qint32 level = ALevel < 0 ? n + ALevel + 1 : ALevel;
  if (FRecord) Rec("RestoreDC", {level});
  if (level < 1 || level > n) return false;
  // Taken out before the resize, which drops this entry together with those above it.
  FState = std::move(FSaved[level - 1]);
  FSaved.resize(level - 1);
  FPenValid = FBrushValid = FFontValid = false;
  ApplyBackground();
  ApplyComposition();
  // Needed on its own, since ApplyClip touches the transform only when a clip region is set.
  ApplyTransform();
  ApplyClip();
  return true;
}

// ---- Clipping -----------------------------------------------------------------------------

qint32 TVDeviceContext::SelectClipRgn(const QRegion* ARegion) { return ExtSelectClipRgn(ARegion, RGN_COPY); }

qint32 TVDeviceContext::ExtSelectClipRgn(const QRegion* ARegion, qint32 AMode) {
  if (FRecord) {
    const QRect b = ARegion ? ARegion->boundingRect() : QRect();
    // Right and bottom are logged as exclusive edges, left plus width and top plus height. A null
    // region logs zeros and is told from an empty one by the flag before them.
    Rec("ExtSelectClipRgn", {AMode, ARegion ? 1 : 0, b.left(), b.top(), b.left() + b.width(), b.top() + b.height()});
  }
  if (AMode == RGN_COPY || !ARegion) {
    // Only a copy may remove the clip; another mode without region changes nothing.
    if (AMode == RGN_COPY) {
      FState.HasClip = ARegion != nullptr;
      FState.Clip = ARegion ? *ARegion : QRegion();
    }
  } else {
    // Without a clip region everything is drawable: the device's area.
    const QRegion current = FState.HasClip ? FState.Clip : QRegion(QRect(QPoint(0, 0), FDeviceSize));
    // The old clip was copied into current, so writing the result into FState.Clip does not
    // disturb the operands. With no clip on a 100 by 100 device, excluding the rectangle 0, 0, 10,
    // 100 leaves the columns 10 to 99.
    CombineRgn(FState.Clip, current, *ARegion, AMode);
    FState.HasClip = true;
  }
  ApplyClip();
  // No clip counts as one plain rectangle, the device area.
  return FState.HasClip ? RegionKind(FState.Clip) : SIMPLEREGION;
}

qint32 TVDeviceContext::IntersectClipRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  const QRegion r = CreateRectRgn(Left, Top, Right, Bottom);
  return ExtSelectClipRgn(&r, RGN_AND);
}

qint32 TVDeviceContext::ExcludeClipRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  const QRegion r = CreateRectRgn(Left, Top, Right, Bottom);
  return ExtSelectClipRgn(&r, RGN_DIFF);
}

// Returns false and leaves ARegion as it was when no clip is selected; an empty clip region is
// still a clip and returns true.
bool TVDeviceContext::GetClipRgn(QRegion& ARegion) const {
  if (!FState.HasClip) return false;
  ARegion = FState.Clip;
  return true;
}

qint32 TVDeviceContext::GetClipBox(QRect& ABox) const {
  if (!FState.HasClip) {
    ABox = QRect(QPoint(0, 0), FDeviceSize);
    return SIMPLEREGION;
  }
  ABox = FState.Clip.boundingRect();
  return RegionKind(FState.Clip);
}

bool TVDeviceContext::PtVisible(qint32 X, qint32 Y) const {
  if (FState.HasClip) return FState.Clip.contains(QPoint(X, Y));
  return QRect(QPoint(0, 0), FDeviceSize).contains(QPoint(X, Y));
}

void TVDeviceContext::SetWorldTransform(const QTransform& ATransform) {
  // The matrix is logged in thousandths, so a scale of 1.5 appears as 1500; the shift is rounded
  // to whole units.
  if (FRecord)
    Rec("SetWorldTransform", {qRound64(ATransform.m11() * 1000), qRound64(ATransform.m12() * 1000),
                              qRound64(ATransform.m21() * 1000), qRound64(ATransform.m22() * 1000),
                              qRound64(ATransform.dx()), qRound64(ATransform.dy())});
  FState.Transform = ATransform;
  ApplyTransform();
}

qint32 TVDeviceContext::GetDeviceCaps(qint32 AIndex) const {
  switch (AIndex) {
    case TECHNOLOGY: return FTechnology;
    // Pixels over dots per inch times 25.4: 2480 pixels at 300 dpi give 210 mm. FDpi is above zero
    // because the constructor replaces other values with 96.
    case HORZSIZE: return qRound(FDeviceSize.width() * 25.4 / FDpi);
    case VERTSIZE: return qRound(FDeviceSize.height() * 25.4 / FDpi);
    case HORZRES:
    case PHYSICALWIDTH: return FDeviceSize.width();
    case VERTRES:
    case PHYSICALHEIGHT: return FDeviceSize.height();
    case BITSPIXEL: return 32;
    case LOGPIXELSX:
    case LOGPIXELSY: return FDpi;
    default: return 0;
  }
}

// ---- Figures ---------------------------------------------------------------------------------

void TVDeviceContext::MoveTo(qint32 X, qint32 Y) {
  if (FRecord) Rec("MoveTo", {X, Y});
  FState.Position = QPoint(X, Y);
}

void TVDeviceContext::LineTo(qint32 X, qint32 Y) {
  if (FRecord) Rec("LineTo", {X, Y});
  // The position moves on even when nothing is painted, so a following LineTo starts at the right
  // place in either case.
  const QPoint from = std::exchange(FState.Position, QPoint(X, Y));
  if (!FPainter) return;
  PrepareStroke();
  FPainter->drawLine(from, FState.Position);
}

void TVDeviceContext::Polyline(const QPoint* Points, qint32 Count) {
  if (FRecord) RecPoints("Polyline", Points, Count);
  if (!FPainter || Count < 2) return;
  PrepareStroke();
  FPainter->drawPolyline(Points, Count);
}

void TVDeviceContext::Polygon(const QPoint* Points, qint32 Count) {
  if (FRecord) RecPoints("Polygon", Points, Count);
  if (!FPainter || Count < 2) return;
  PrepareFill();
  FPainter->drawPolygon(Points, Count, FState.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

// The points of all polygons lie one after another in Points, and Counts says how many belong to
// each. They are painted as one path, so that the fill rule works across them: in alternate mode a
// polygon inside another leaves a hole, which separate drawing would fill.
void TVDeviceContext::PolyPolygon(const QPoint* Points, const qint32* Counts, qint32 PolygonCount) {
  qint32 total = 0;
  // A negative count is taken as 0, here and in the loop below, so that both walk the same points.
  for (qint32 i = 0; i < PolygonCount; ++i) total += std::max(0, Counts[i]);
  if (FRecord) {
    RecPoints("PolyPolygon", Points, total);
    for (qint32 i = 0; i < PolygonCount; ++i) FRecord->last() += QStringLiteral(" #%1").arg(Counts[i]);
  }
  if (!FPainter) return;
  QPainterPath path;
  path.setFillRule(FState.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  const QPoint* p = Points;
  for (qint32 i = 0; i < PolygonCount; ++i) {
    const qint32 n = std::max(0, Counts[i]);
    if (n >= 2) {
      path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(p, p + n))));
      path.closeSubpath();
    }
    // Also for a polygon too short to draw, as its points still have to be skipped.
    p += n;
  }
  PrepareFill();
  FPainter->drawPath(path);
}

void TVDeviceContext::PolyBezier(const QPoint* Points, qint32 Count) {
  if (FRecord) RecPoints("PolyBezier", Points, Count);
  if (!FPainter || Count < 4) return;
  QPainterPath path(Points[0]);
  // The first point is the start, and every three further points add one curve. Points that do not
  // complete a group are ignored: with eight points two curves are drawn and the last point is
  // unused.
  for (qint32 i = 1; i + 2 < Count; i += 3) path.cubicTo(Points[i], Points[i + 1], Points[i + 2]);
  PrepareStroke();
  // Stroked and not drawn, because drawPath would also fill the area with the selected brush.
  FPainter->strokePath(path, FPainter->pen());
}

void TVDeviceContext::Rectangle(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  if (FRecord) Rec("Rectangle", {Left, Top, Right, Bottom});
  if (!FPainter) return;
  PrepareFill();
  FPainter->drawRect(FigureBox(Left, Top, Right, Bottom));
}

void TVDeviceContext::Ellipse(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom) {
  if (FRecord) Rec("Ellipse", {Left, Top, Right, Bottom});
  if (!FPainter) return;
  PrepareFill();
  FPainter->drawEllipse(QRectF(FigureBox(Left, Top, Right, Bottom)));
}

void TVDeviceContext::RoundRect(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 EllipseWidth,
                                qint32 EllipseHeight) {
  if (FRecord) Rec("RoundRect", {Left, Top, Right, Bottom, EllipseWidth, EllipseHeight});
  if (!FPainter) return;
  PrepareFill();
  // The arguments are the full axes of the corner ellipse while Qt takes radii, so 10 becomes 5;
  // the sign is ignored.
  FPainter->drawRoundedRect(QRectF(FigureBox(Left, Top, Right, Bottom)), std::abs(EllipseWidth) / 2.0,
                            std::abs(EllipseHeight) / 2.0, Qt::AbsoluteSize);
}

// Common road of Arc, Chord and Pie, told apart by AKind: 0 is the open curve, 1 closes it with a
// straight line, 2 closes it through the centre. AName serves the record only. The start and end
// points need not lie on the ellipse; their direction from the centre is what counts.
void TVDeviceContext::DrawArcKind(const char* AName, qint32 AKind, qint32 Left, qint32 Top, qint32 Right,
                                  qint32 Bottom, qint32 XStart, qint32 YStart, qint32 XEnd, qint32 YEnd) {
  if (FRecord) Rec(AName, {Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd});
  if (!FPainter) return;
  const QRectF box(FigureBox(Left, Top, Right, Bottom));
  if (box.width() <= 0 || box.height() <= 0) return;
  const double start = RadialAngle(box, XStart, YStart);
  // A start at 90 and an end at 0 degrees give -90, which becomes 270 below: the long way round,
  // counter-clockwise.
  double span = RadialAngle(box, XEnd, YEnd) - start;
  // Counter-clockwise from start to end; equal radials give the whole ellipse.
  while (span <= 0) span += 360;
  QPainterPath path;
  if (AKind == 2) {
    path.moveTo(box.center());
    // The path stands at the centre, so arcTo first draws the line from there to the start of the
    // arc; closing adds the line back.
    path.arcTo(box, start, span);
    path.closeSubpath();
  } else {
    // Moves to the start of the arc without drawing; otherwise arcTo would join it to the origin.
    path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    if (AKind == 1) path.closeSubpath();
  }
  if (AKind == 0) {
    PrepareStroke();
    FPainter->strokePath(path, FPainter->pen());
  } else {
    PrepareFill();
    FPainter->drawPath(path);
  }
}

void TVDeviceContext::Arc(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart,
                          qint32 XEnd, qint32 YEnd) {
  DrawArcKind("Arc", 0, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
}

void TVDeviceContext::Chord(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart,
                            qint32 XEnd, qint32 YEnd) {
  DrawArcKind("Chord", 1, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
}

void TVDeviceContext::Pie(qint32 Left, qint32 Top, qint32 Right, qint32 Bottom, qint32 XStart, qint32 YStart,
                          qint32 XEnd, qint32 YEnd) {
  DrawArcKind("Pie", 2, Left, Top, Right, Bottom, XStart, YStart, XEnd, YEnd);
}

void TVDeviceContext::FillRect(const QRect& ARect, const TDCBrush& ABrush) {
  if (FRecord) Rec("FillRect", {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height(), ABrush.Style, ABrush.Color});
  if (!FPainter || ABrush.Style == BS_NULL) return;
  // Normalized, so a rectangle with negative width or height is filled as well. The brush is used
  // directly and the selected one stays in force.
  FPainter->fillRect(ARect.normalized(), QtBrush(ABrush));
}

void TVDeviceContext::FrameRect(const QRect& ARect, const TDCBrush& ABrush) {
  if (FRecord) Rec("FrameRect", {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height(), ABrush.Color});
  if (!FPainter || ARect.width() <= 0 || ARect.height() <= 0) return;
  const QBrush b = QtBrush(ABrush);
  const QRect& r = ARect;
  FPainter->fillRect(QRect(r.left(), r.top(), r.width(), 1), b);
  // Width and height include the frame, so the last row is at top + height - 1 and the last column
  // at left + width - 1.
  FPainter->fillRect(QRect(r.left(), r.top() + r.height() - 1, r.width(), 1), b);
  FPainter->fillRect(QRect(r.left(), r.top(), 1, r.height()), b);
  FPainter->fillRect(QRect(r.left() + r.width() - 1, r.top(), 1, r.height()), b);
}

void TVDeviceContext::InvertRect(const QRect& ARect) {
  if (FRecord) Rec("InvertRect", {ARect.left(), ARect.top(), ARect.left() + ARect.width(), ARect.top() + ARect.height()});
  if (!FPainter) return;
  // Without raster operations white paper inverts to black.
  FPainter->setCompositionMode(UsableMode(FPainter, QPainter::RasterOp_NotDestination));
  // The inverting mode ignores the source colour; black matters where that mode is replaced by
  // source-over.
  FPainter->fillRect(ARect.normalized(), Qt::black);
  // Returns to the selected raster operation, which the line above had replaced.
  ApplyComposition();
}

void TVDeviceContext::FillRgn(const QRegion& ARegion, const TDCBrush& ABrush) {
  if (FRecord) {
    const QRect b = ARegion.boundingRect();
    Rec("FillRgn", {b.left(), b.top(), b.left() + b.width(), b.top() + b.height(), ABrush.Style, ABrush.Color});
  }
  if (!FPainter || ABrush.Style == BS_NULL) return;
  const QBrush b = QtBrush(ABrush);
  // The rectangles of a QRegion do not overlap, so each pixel is painted once, which matters under
  // an inverting raster operation.
  for (const QRect& r : ARegion) FPainter->fillRect(r, b);
}

void TVDeviceContext::PaintRgn(const QRegion& ARegion) { FillRgn(ARegion, FState.Brush); }

// A pixel is inside when its neighbours at the distance AWidth to the left and right and AHeight
// above and below are in the region too; what remains is the frame, which lies within the region.
// For the columns 0 to 9 and a width of 1 the inner part is 1 to 8, leaving 0 and 9. The record
// shows this as a FillRgn.
void TVDeviceContext::FrameRgn(const QRegion& ARegion, const TDCBrush& ABrush, qint32 AWidth, qint32 AHeight) {
  const QRegion inner = ARegion.intersected(ARegion.translated(AWidth, 0))
                            .intersected(ARegion.translated(-AWidth, 0))
                            .intersected(ARegion.translated(0, AHeight))
                            .intersected(ARegion.translated(0, -AHeight));
  FillRgn(ARegion.subtracted(inner), ABrush);
}

void TVDeviceContext::SetPixel(qint32 X, qint32 Y, quint32 AColor) {
  if (FRecord) Rec("SetPixel", {X, Y, AColor});
  if (FPainter) FPainter->fillRect(QRect(X, Y, 1, 1), ColorFromRef(AColor));
}

// ---- Texts ------------------------------------------------------------------------------------

QFont TVDeviceContext::QtFont(const TDCFont& AFont) const {
  QFont f = AFont.lfFaceName.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(AFont.lfFaceName);
  f.setStyleStrategy(QFont::NoAntialias);
  // Unhinted outlines: a text measures and draws alike on images, screens and PDF pages.
  f.setHintingPreference(QFont::PreferNoHinting);
  // A weight of 0 or less means normal; the rest is held in the range Qt accepts.
  f.setWeight(QFont::Weight(std::clamp<qint32>(AFont.lfWeight > 0 ? AFont.lfWeight : FW_NORMAL, 1, 1000)));
  f.setItalic(AFont.lfItalic != 0);
  f.setUnderline(AFont.lfUnderline != 0);
  f.setStrikeOut(AFont.lfStrikeOut != 0);
  // Used when the logical height is 0. A negative height is the em size itself.
  qint32 px = 16;
  if (AFont.lfHeight < 0) {
    px = std::max(1, -AFont.lfHeight);
  } else if (AFont.lfHeight > 0) {
    // A cell height: the em size whose ascent and descent add up to it.
    f.setPixelSize(100);
    const QFontMetricsF m(f, MeasureDevice());
    const double cell = m.ascent() + m.descent();
    // The font is measured at 100 pixels and scaled. If ascent and descent add up to 120 there, a
    // cell height of 24 gives 24 * 100 / 120 = 20 pixels.
    px = std::max(1, qint32(std::lround(AFont.lfHeight * 100.0 / (cell > 0 ? cell : 100))));
  }
  f.setPixelSize(std::min(px, 100000));
  if (AFont.lfWidth > 0) {
    const QFontMetricsF m(f, MeasureDevice());
    const double avg = m.averageCharWidth();
    // Stretch is a percentage of the natural average width: asked for 6 where the font has 8, it
    // becomes 75.
    if (avg > 0) f.setStretch(std::clamp(qint32(std::lround(AFont.lfWidth * 100.0 / avg)), 1, 4000));
  }
  return f;
}

namespace {
// The fields a Qt font is made of: logical fonts alike in them give the same one.
bool SameQtFontFields(const TDCFont& A, const TDCFont& B) {
  // Has to cover each field that QtFont reads, or a changed font would keep the old Qt font. The
  // escapement is left out on purpose of the comparison, because ExtTextOut turns the painter and
  // not the font.
  return A.lfHeight == B.lfHeight && A.lfWidth == B.lfWidth && A.lfWeight == B.lfWeight && A.lfItalic == B.lfItalic &&
         A.lfUnderline == B.lfUnderline && A.lfStrikeOut == B.lfStrikeOut && A.lfFaceName == B.lfFaceName;
}
}  // namespace

// Brings FQtFont up to date if a font was selected since the last call. Although const, it writes
// the cached font and the width estimates, so one context must not be measured from two threads at
// once.
const QFont& TVDeviceContext::CurrentQtFont() const {
  if (!FFontValid) {
    FFontValid = true;
    // A font selected again (as texts select and release theirs) keeps its Qt font.
    if (FQtFontMade && SameQtFontFields(FQtFontOf, FState.Font)) return FQtFont;
    FQtFont = QtFont(FState.Font);
    FQtFontOf = FState.Font;
    FQtFontMade = true;
    // The estimates stay while the same font comes back.
    if (!FEstimatesValid || !(FEstimateFont == FQtFont)) {
      FEstimateFont = FQtFont;
      // A negative entry means that the character has not been measured in this font yet.
      FEstimates.fill(-1);
      FEstimatesValid = true;
    }
  }
  return FQtFont;
}

QFontMetrics TVDeviceContext::Metrics() const {
  // Texts are measured at the fixed 96 dpi of the graphics layer, whatever the device.
  return QFontMetrics(CurrentQtFont(), MeasureDevice());
}

namespace {
// Extents taken on the measuring device, by font and text: layouts measure the same few
// texts (names, depth labels, the width of "888.00") in the same fonts on every
// calculation, and each measurement shapes the text anew. Per thread, and emptied when full.
struct TExtentKey {
  QFont Font;
  QString Text;
  bool operator==(const TExtentKey&) const = default;
};

size_t qHash(const TExtentKey& AKey, size_t ASeed = 0) { return qHashMulti(ASeed, AKey.Font, AKey.Text); }

constexpr qsizetype kMaxKeptExtents = 4096;
thread_local QHash<TExtentKey, QSize> gKeptExtents;
}  // namespace

QSize TVDeviceContext::GetTextExtentPoint(const QString& AText) const {
  TExtentKey key{CurrentQtFont(), AText};
  if (const auto it = gKeptExtents.constFind(key); it != gKeptExtents.cend()) return *it;
  const QFontMetrics m(key.Font, MeasureDevice());
  const QSize extent(m.horizontalAdvance(AText), m.height());
  // The whole store is dropped at 4096 entries; texts in use are simply measured again.
  if (gKeptExtents.size() >= kMaxKeptExtents) gKeptExtents.clear();
  // The key is moved away here, so it must not be read after this line.
  gKeptExtents.insert(std::move(key), extent);
  return extent;
}

qint32 TVDeviceContext::GetTextWidth(const QString& AText) const { return Metrics().horizontalAdvance(AText); }

// Adds up the advances of single characters, each measured once per font, instead of shaping the
// text. Kerning and ligatures are therefore not seen, and the result can differ from GetTextWidth.
qreal TVDeviceContext::EstimateTextWidth(QStringView AText) const {
  const QFont& font = CurrentQtFont();
  // Built on the first unknown character, so a text whose characters are all known costs no
  // metrics.
  std::optional<QFontMetricsF> metrics;
  const auto advance = [&](QChar c) {
    if (!metrics) metrics.emplace(font, MeasureDevice());
    return metrics->horizontalAdvance(c);
  };
  qreal width = 0;
  for (const QChar c : AText) {
    // Characters beyond the table are measured on each occurrence.
    if (c.unicode() >= FEstimates.size()) {
      width += advance(c);
      continue;
    }
    float& known = FEstimates[c.unicode()];
    if (known < 0) known = float(advance(c));
    width += known;
  }
  return width;
}

TDCTextMetric TVDeviceContext::GetTextMetrics() const {
  const QFontMetrics m = Metrics();
  TDCTextMetric t;
  t.Ascent = m.ascent();
  t.Descent = m.descent();
  t.Height = t.Ascent + t.Descent;
  // The part of the cell height beyond the em size. FQtFont is current here because Metrics has
  // just gone through CurrentQtFont.
  t.InternalLeading = std::max(0, t.Height - FQtFont.pixelSize());
  t.ExternalLeading = std::max(0, m.leading());
  t.AveCharWidth = m.averageCharWidth();
  t.MaxCharWidth = m.maxWidth();
  return t;
}

qint32 TVDeviceContext::GetTextLineHeight() const {
  const QFontMetrics m = Metrics();
  // Distance from one line to the next; a negative leading counts as 0, so lines do not move
  // closer than the cell height.
  return m.ascent() + m.descent() + std::max(0, m.leading());
}

void TVDeviceContext::TextOut(qint32 X, qint32 Y, const QString& AText) { ExtTextOut(X, Y, 0, nullptr, AText); }

// Places the text relative to (X, Y) by the selected alignment, then draws it in a painter moved
// there and turned by the escapement, so that offsets and background turn with the text. MoveTo's
// position is neither used nor changed.
void TVDeviceContext::ExtTextOut(qint32 X, qint32 Y, quint32 AOptions, const QRect* ARect, const QString& AText) {
  if (FRecord) {
    if (ARect)
      Rec("ExtTextOut", {X, Y, AOptions, ARect->left(), ARect->top(), ARect->left() + ARect->width(),
                         ARect->top() + ARect->height()});
    else
      Rec(AOptions ? "ExtTextOut" : "TextOut", {X, Y});
    FRecord->last() += QLatin1Char(' ') + AText;
  }
  if (!FPainter) return;
  // Also refreshes FQtFont, which is read directly below when the painter's font is compared.
  const QFontMetrics m = Metrics();
  const quint32 a = FState.TextAlign;
  // The width only where the alignment or the background needs it.
  const qint32 w = (a & TA_CENTER) || FState.BkMode == OPAQUE ? m.horizontalAdvance(AText) : 0;
  const qint32 ascent = m.ascent(), h = m.ascent() + m.descent();
  // For the same reason centring is tested first and against all its bits. A width of 40 gives -20
  // when centred and -40 when right-aligned.
  const qint32 dx = (a & TA_CENTER) == TA_CENTER ? -w / 2 : (a & TA_RIGHT) ? -w : 0;
  // With an ascent of 12 and a descent of 4, the baseline lies 12 below Y by default, on Y for
  // TA_BASELINE and 4 above it for TA_BOTTOM.
  const qint32 baseline = (a & TA_BASELINE) == TA_BASELINE ? 0 : (a & TA_BOTTOM) ? -m.descent() : ascent;
  // The font stays on the painter from one text to the next: set again, the painter
  // would look its engine up again for every text.
  if (!(FPainter->font() == FQtFont)) FPainter->setFont(FQtFont);
  // The restore at the end brings back clip, transform, pen and background mode, so FPenValid
  // remains true to the painter. The font is set before this save and so outlives the restore.
  FPainter->save();
  if (ARect && (AOptions & ETO_OPAQUE)) FPainter->fillRect(ARect->normalized(), ColorFromRef(FState.BkColor));
  // Before the shift and rotation, because the rectangle is given in the same coordinates as X and
  // Y and does not turn with the text.
  if (ARect && (AOptions & ETO_CLIPPED)) FPainter->setClipRect(ARect->normalized(), Qt::IntersectClip);
  FPainter->translate(X, Y);
  // The escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise for
  // positive angles: 900 becomes -90.
  if (FState.Font.lfEscapement != 0) FPainter->rotate(-FState.Font.lfEscapement / 10.0);
  if (FState.BkMode == OPAQUE) FPainter->fillRect(QRect(dx, baseline - ascent, w, h), ColorFromRef(FState.BkColor));
  FPainter->setBackgroundMode(FState.BkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
  FPainter->setPen(ColorFromRef(FState.TextColor));
  FPainter->drawText(QPoint(dx, baseline), AText);
  FPainter->restore();
}

// ---- Pictures ---------------------------------------------------------------------------------

void TVDeviceContext::StretchBlt(const QRect& ADest, const QImage& AImage, const QRect& ASource, qint32 ARop,
                                 bool ASmooth) {
  if (FRecord)
    Rec("StretchBlt", {ADest.left(), ADest.top(), ADest.left() + ADest.width(), ADest.top() + ADest.height(),
                       ASource.left(), ASource.top(), ASource.width(), ASource.height(), ARop});
  if (!FPainter || AImage.isNull()) return;
  FPainter->setCompositionMode(UsableMode(FPainter, BltMode(ARop)));
  FPainter->setRenderHint(QPainter::SmoothPixmapTransform, ASmooth);
  // A one-bit picture's background shows as the selected mode says.
  FPainter->setBackgroundMode(FState.BkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
  FPainter->drawImage(QRectF(ADest), AImage, QRectF(ASource));
  FPainter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Resets more than the raster operation: it also works out the background mode again, which was
  // changed for the picture.
  ApplyComposition();
}

// ---- Recordings and device kinds ------------------------------------------------------------

void TVDeviceContext::PlayPicture(const QRect& ADest, const QPicture& APicture, QSize ASourceSize) {
  if (FRecord)
    Rec("PlayPicture", {ADest.left(), ADest.top(), ADest.left() + ADest.width(), ADest.top() + ADest.height(),
                        ASourceSize.width(), ASourceSize.height()});
  // The source size is a divisor below, so an empty one ends the call here.
  if (!FPainter || APicture.isNull() || ASourceSize.width() <= 0 || ASourceSize.height() <= 0) return;
  const QRect dest = ADest.normalized();
  if (dest.isEmpty()) return;
  FPainter->save();
  FPainter->setClipRect(dest, Qt::IntersectClip);
  FPainter->translate(dest.left(), dest.top());
  // A replay scales by the device's resolution over the recording's: take it back out.
  const QPaintDevice* device = FPainter->device();
  const double dpiX = device && device->logicalDpiX() > 0 ? double(APicture.logicalDpiX()) / device->logicalDpiX() : 1;
  const double dpiY = device && device->logicalDpiY() > 0 ? double(APicture.logicalDpiY()) / device->logicalDpiY() : 1;
  // A recording made at 96 dpi and replayed at 600 dpi would grow by 6.25; the factor 96 / 600 =
  // 0.16 cancels that, and the picture fills the destination exactly.
  FPainter->scale(double(dest.width()) / ASourceSize.width() * dpiX, double(dest.height()) / ASourceSize.height() * dpiY);
  FPainter->setBackgroundMode(FState.BkMode == TRANSPARENT ? Qt::TransparentMode : Qt::OpaqueMode);
  FPainter->drawPicture(0, 0, APicture);
  FPainter->restore();
  // Marks pen and brush as stale, so both are set afresh after the replay.
  FPenValid = FBrushValid = false;
}

bool TVDeviceContext::HasRasterOps() const { return RasterEngine(FPainter ? FPainter->paintEngine() : nullptr); }

// ---- Backends -----------------------------------------------------------------------------------

TVImageDeviceContext::TVImageDeviceContext(qint32 AWidth, qint32 AHeight, quint32 ABackground, qint32 ADpi)
    : TVDeviceContext(nullptr, QSize(std::max(1, AWidth), std::max(1, AHeight)), ADpi),
      FImage(std::max(1, AWidth), std::max(1, AHeight), QImage::Format_RGB32) {
  // Dots per metre from dots per inch: 96 / 0.0254 gives 3780. It is set before the painter opens,
  // which takes the resolution from the image.
  const qint32 dpm = qRound((ADpi > 0 ? ADpi : 96) / 0.0254);
  FImage.setDotsPerMeterX(dpm);
  FImage.setDotsPerMeterY(dpm);
  FImage.fill(ColorFromRef(ABackground));
  FOwnPainter = std::make_unique<QPainter>(&FImage);
  // Attached here and not through the base constructor, which runs before the image exists.
  SetPainter(FOwnPainter.get());
  // The fill leaves the vector halves in use (vector_state.h); so may the drawing, below.
  ClearUpperVectorHalves();
}

TVImageDeviceContext::~TVImageDeviceContext() {
  // Detach first, then end: SetPainter restores the saved state only on an active painter. After
  // TakeImage there is no painter left and both steps do nothing.
  SetPainter(nullptr);
  if (FOwnPainter) FOwnPainter->end();
  ClearUpperVectorHalves();
}

// Ends the drawing for good: later figures find no painter and leave the image as it is. A second
// call returns the same image.
QImage TVImageDeviceContext::TakeImage() {
  SetPainter(nullptr);
  if (FOwnPainter) {
    FOwnPainter->end();
    FOwnPainter.reset();
  }
  ClearUpperVectorHalves();
  return FImage;
}

TVRecordingDeviceContext::TVRecordingDeviceContext(QSize ADeviceSize, qint32 ADpi)
    : TVDeviceContext(nullptr, ADeviceSize, ADpi) {
  // There is no painter, so figures are only logged. Measuring text still works, since it uses the
  // measuring device.
  SetRecord(&Calls);
}

namespace {
// Device pixels of a length in millimetres.
qint32 MMToPixels(double AMM, qint32 ADpi) { return std::max(1, qint32(std::lround(AMM * ADpi / 25.4))); }
}  // namespace

TVPdfDeviceContext::TVPdfDeviceContext(const QString& AFileName, QSizeF APageSizeMM, qint32 ADpi)
    : TVDeviceContext(nullptr, QSize(1, 1), ADpi, DT_RASPRINTER), FWriter(std::make_unique<QPdfWriter>(AFileName)) {
  Start(APageSizeMM, ADpi);
}

TVPdfDeviceContext::TVPdfDeviceContext(QIODevice* ADevice, QSizeF APageSizeMM, qint32 ADpi)
    : TVDeviceContext(nullptr, QSize(1, 1), ADpi, DT_RASPRINTER), FWriter(std::make_unique<QPdfWriter>(ADevice)) {
  Start(APageSizeMM, ADpi);
}

// Both constructors begin with a size of 1 by 1; the real one is known only when the page has been
// set up. Resolution, page and margins come before begin, since the painter takes them over from
// there.
void TVPdfDeviceContext::Start(QSizeF APageSizeMM, qint32 ADpi) {
  const qint32 dpi = ADpi > 0 ? ADpi : 600;
  const QSizeF mm(std::max(1.0, APageSizeMM.width()), std::max(1.0, APageSizeMM.height()));
  FWriter->setResolution(dpi);
  // The exact match keeps an unusual size instead of letting Qt snap it to a similar standard
  // format.
  FWriter->setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  FWriter->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  FWriter->setCreator(QStringLiteral("Vardok"));
  FOwnPainter = std::make_unique<QPainter>();
  if (!FOwnPainter->begin(FWriter.get())) {
    FOwnPainter.reset();
    // When the writer cannot begin, the context keeps a usable size, so layouts still work, but
    // draws nothing, and NewPage and Finish return false.
    SetDeviceSize(QSize(MMToPixels(mm.width(), dpi), MMToPixels(mm.height(), dpi)));
    return;
  }
  SetDeviceSize(QSize(FWriter->width(), FWriter->height()));
  SetPainter(FOwnPainter.get());
}

TVPdfDeviceContext::~TVPdfDeviceContext() { Finish(); }

bool TVPdfDeviceContext::NewPage() { return FOwnPainter && FWriter->newPage(); }

// Completes the document and tells whether that succeeded. It can report this once: a second call,
// like the one from the destructor, finds no painter and returns false. Callers who need the
// result must call it themselves.
bool TVPdfDeviceContext::Finish() {
  SetPainter(nullptr);
  if (!FOwnPainter) return false;
  const bool ok = FOwnPainter->end();
  FOwnPainter.reset();
  return ok;
}

namespace {

// The SVG writer of this Qt ignores clip regions, and the clip-region road of fills
// relies on them. This engine sits before it: it keeps the painter's clip and cuts
// every figure to it as geometry (fills intersected, strokes of clipped figures as
// their outlines intersected, pictures cut to the clip's rectangles), so that the
// picture stays vector. Unclipped figures pass as they are.
class TClippingEngine : public QPaintEngine {
 public:
  // All features but two are claimed, so the painter passes figures on untransformed and the
  // engine applies FTransform itself.
  explicit TClippingEngine(QPainter& ATarget)
      : QPaintEngine(PaintEngineFeatures(AllFeatures) & ~PaintEngineFeatures(PorterDuff | PerspectiveTransform)),
        FTarget(ATarget) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // Not a raster engine: the context paints raster operations as source-over here.
  Type type() const override { return QPaintEngine::SVG; }

  // Pen, brush, transform and clip are kept here, because Figure needs them to cut fills and
  // strokes separately; the remaining state goes straight on to the target painter.
  void updateState(const QPaintEngineState& AState) override {
    const DirtyFlags f = AState.state();
    if (f & DirtyPen) FPen = AState.pen();
    if (f & DirtyBrush) FBrush = AState.brush();
    if (f & DirtyTransform) FTransform = AState.transform();
    if (f & DirtyBackground) FTarget.setBackground(AState.backgroundBrush());
    if (f & DirtyBackgroundMode) FTarget.setBackgroundMode(AState.backgroundMode());
    if (f & DirtyHints) FTarget.setRenderHints(AState.renderHints());
    if (f & DirtyOpacity) FTarget.setOpacity(AState.opacity());
    if (f & DirtyFont) FTarget.setFont(AState.font());
    if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
      // The painter keeps the combined clip: take it whole, in device coordinates.
      QPainter* p = painter();
      FClipped = p && p->hasClipping();
      // clipPath is in the painter's logical coordinates; the combined transform brings it to
      // device coordinates, where the figures are cut.
      FClip = FClipped ? p->combinedTransform().map(p->clipPath()) : QPainterPath();
      FClip.setFillRule(Qt::WindingFill);
    }
  }

  void drawPath(const QPainterPath& APath) override { Figure(FTransform.map(APath), APath.fillRule(), true); }

  void drawPolygon(const QPointF* APoints, int ACount, PolygonDrawMode AMode) override {
    if (ACount < 2) return;
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(APoints, APoints + ACount)));
    const bool closed = AMode != PolylineMode;
    // Without this the last edge, from the final point back to the first, would not be stroked.
    if (closed) path.closeSubpath();
    // A polyline is passed as not closed and therefore gets no fill.
    Figure(FTransform.map(path), AMode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill, closed);
  }
  void drawPolygon(const QPoint* APoints, int ACount, PolygonDrawMode AMode) override {
    QList<QPointF> points;
    for (qint32 i = 0; i < ACount; ++i) points.append(APoints[i]);
    drawPolygon(points.constData(), ACount, AMode);
  }

  void drawPixmap(const QRectF& ARect, const QPixmap& APixmap, const QRectF& ASource) override {
    Picture(ARect, ASource, [&](const QRectF& d, const QRectF& s) { FTarget.drawPixmap(d, APixmap, s); });
  }
  void drawImage(const QRectF& ARect, const QImage& AImage, const QRectF& ASource,
                 Qt::ImageConversionFlags AFlags) override {
    Picture(ARect, ASource, [&](const QRectF& d, const QRectF& s) { FTarget.drawImage(d, AImage, s, AFlags); });
  }

 private:
  // A device-space figure with the current pen and brush.
  void Figure(QPainterPath APath, Qt::FillRule ARule, bool AFill) {
    APath.setFillRule(ARule);
    // The path is transformed already; a transform left on the target would apply twice.
    FTarget.setTransform(QTransform());
    if (AFill && FBrush.style() != Qt::NoBrush) {
      FTarget.setPen(Qt::NoPen);
      FTarget.setBrush(FBrush);
      FTarget.drawPath(FClipped ? APath.intersected(FClip) : APath);
    }
    if (FPen.style() == Qt::NoPen) return;
    // A pen's width scales with the transform unless it is cosmetic.
    QPen pen = FPen;
    // The square root of the determinant is the mean scale: a pen of width 2 under a uniform scale
    // of 3 becomes 6, and scales of 2 and 3 give a factor of about 2.45.
    if (!pen.isCosmetic()) pen.setWidthF(pen.widthF() * std::sqrt(std::abs(FTransform.determinant())));
    if (!FClipped) {
      FTarget.strokePath(APath, pen);
      return;
    }
    // Intersecting the path itself would treat an open line as an area. The stroker turns the
    // line, with its dashes, caps and joins, into an outline that can be cut and filled.
    QPainterPathStroker stroker(pen);
    // A cosmetic pen may have width 0, which stands for one device pixel; as an outline it needs a
    // real width.
    if (pen.isCosmetic()) stroker.setWidth(std::max<qreal>(1, pen.widthF()));
    QPainterPath outline = stroker.createStroke(APath);
    // Outline parts overlap at joins and crossings, and the winding rule keeps them filled.
    outline.setFillRule(Qt::WindingFill);
    FTarget.fillPath(outline.intersected(FClip), pen.brush());
  }

  // A picture into a device rectangle, in the pieces of the clip.
  template <class Draw>
  void Picture(const QRectF& ARect, const QRectF& ASource, Draw ADraw) {
    const QRectF dest = FTransform.mapRect(ARect);
    FTarget.setTransform(QTransform());
    if (!FClipped) {
      ADraw(dest, ASource);
      return;
    }
    const QRegion pieces = QRegion(FClip.toFillPolygon().toPolygon(), Qt::WindingFill);
    // Source units per device unit. A source 100 wide shown 200 wide gives 0.5, so a piece that
    // begins 40 pixels into the destination begins 20 into the source. An empty destination gives
    // 0 and avoids the division.
    const double sx = dest.width() != 0 ? ASource.width() / dest.width() : 0;
    const double sy = dest.height() != 0 ? ASource.height() / dest.height() : 0;
    for (const QRect& piece : pieces) {
      const QRectF d = dest.intersected(QRectF(piece));
      if (d.isEmpty()) continue;
      ADraw(d, QRectF(ASource.left() + (d.left() - dest.left()) * sx, ASource.top() + (d.top() - dest.top()) * sy,
                      d.width() * sx, d.height() * sy));
    }
  }

  // Belongs to the device, which declares its painter before this engine so that the painter
  // outlives it.
  QPainter& FTarget;
  QPen FPen;
  QBrush FBrush;
  QTransform FTransform;
  bool FClipped = false;
  // In device coordinates; meaningful only while FClipped is set.
  QPainterPath FClip;
};

}  // namespace

// The device the context paints on: its engine cuts to the clip and hands on to
// the SVG writer.
class TVSvgDeviceContext::TClippingDevice : public QPaintDevice {
 public:
  // Constructing FTarget on the generator already starts the SVG output, so file, size, resolution
  // and title must be set beforehand.
  TClippingDevice(QSvgGenerator& AGenerator, QSize ASize, qint32 ADpi)
      : FSize(ASize), FDpi(ADpi), FTarget(&AGenerator), FEngine(FTarget) {}
  ~TClippingDevice() override {
    // Covers the case that End was not called.
    if (FTarget.isActive()) FTarget.end();
  }
  QPaintEngine* paintEngine() const override { return const_cast<TClippingEngine*>(&FEngine); }
  bool Active() const { return FTarget.isActive(); }
  bool End() { return FTarget.isActive() && FTarget.end(); }

 protected:
  // The painter and the fonts ask the device for its size and resolution here; the values match
  // those given to the generator, so text gets the same scale on both.
  int metric(PaintDeviceMetric AMetric) const override {
    switch (AMetric) {
      case PdmWidth: return FSize.width();
      case PdmHeight: return FSize.height();
      case PdmWidthMM: return qRound(FSize.width() * 25.4 / FDpi);
      case PdmHeightMM: return qRound(FSize.height() * 25.4 / FDpi);
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return FDpi;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return qRound(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize FSize;
  qint32 FDpi;
  QPainter FTarget;
  TClippingEngine FEngine;
};

TVSvgDeviceContext::TVSvgDeviceContext(const QString& AFileName, QSize ASize, qint32 ADpi, const QString& ATitle)
    : TVDeviceContext(nullptr, QSize(std::max(1, ASize.width()), std::max(1, ASize.height())), ADpi, DT_METAFILE),
      FGenerator(std::make_unique<QSvgGenerator>()) {
  FGenerator->setFileName(AFileName);
  Start(ASize, ADpi, ATitle);
}

TVSvgDeviceContext::TVSvgDeviceContext(QIODevice* ADevice, QSize ASize, qint32 ADpi, const QString& ATitle)
    : TVDeviceContext(nullptr, QSize(std::max(1, ASize.width()), std::max(1, ASize.height())), ADpi, DT_METAFILE),
      FGenerator(std::make_unique<QSvgGenerator>()) {
  FGenerator->setOutputDevice(ADevice);
  Start(ASize, ADpi, ATitle);
}

void TVSvgDeviceContext::Start(QSize ASize, qint32 ADpi, const QString& ATitle) {
  const QSize size(std::max(1, ASize.width()), std::max(1, ASize.height()));
  const qint32 dpi = ADpi > 0 ? ADpi : 96;
  FGenerator->setSize(size);
  // The view box equals the size, so one unit in the file is one pixel of the context.
  FGenerator->setViewBox(QRect(QPoint(0, 0), size));
  FGenerator->setResolution(dpi);
  if (!ATitle.isEmpty()) FGenerator->setTitle(ATitle);
  // Last of the set-up steps, because it opens the output.
  FDevice = std::make_unique<TClippingDevice>(*FGenerator, size, dpi);
  // When the output cannot be opened no painter is attached, so drawing does nothing and Finish
  // returns false.
  if (!FDevice->Active()) return;
  FOwnPainter = std::make_unique<QPainter>();
  if (!FOwnPainter->begin(FDevice.get())) {
    FOwnPainter.reset();
    return;
  }
  SetPainter(FOwnPainter.get());
}

TVSvgDeviceContext::~TVSvgDeviceContext() { Finish(); }

// Closes from the inside out: first the context lets go of its painter, then that painter ends,
// then the one writing the SVG. The last step completes the document and gives the result; a
// further call returns false.
bool TVSvgDeviceContext::Finish() {
  SetPainter(nullptr);
  if (!FOwnPainter) return false;
  FOwnPainter->end();
  FOwnPainter.reset();
  return FDevice->End();
}

TVPictureDeviceContext::TVPictureDeviceContext(QSize ASize, qint32 ADpi)
    : TVDeviceContext(nullptr, QSize(std::max(1, ASize.width()), std::max(1, ASize.height())), ADpi, DT_METAFILE) {
  // Opened on the member picture in the body, when both the base and the picture exist.
  FOwnPainter = std::make_unique<QPainter>(&FPicture);
  SetPainter(FOwnPainter.get());
}

TVPictureDeviceContext::~TVPictureDeviceContext() {
  // Detached before it ends, as in the image context, so that the saved state can be restored.
  SetPainter(nullptr);
  if (FOwnPainter) FOwnPainter->end();
}

QPicture TVPictureDeviceContext::TakePicture() {
  SetPainter(nullptr);
  if (FOwnPainter) {
    // The recording is complete only when its painter has ended, so this precedes the copy that is
    // returned. Later figures are not added to it.
    FOwnPainter->end();
    FOwnPainter.reset();
  }
  return FPicture;
}
