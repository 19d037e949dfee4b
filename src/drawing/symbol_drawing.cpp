/*
 * Turns stored drawing commands into shapes in world units and passes them to a sink. The commands
 * are first copied into plain type and point records, then each one is mapped through a placement
 * that holds the target box, the angle and the fit factor. Shapes that cannot be turned as boxes,
 * such as a rotated ellipse or rectangle, become point chains. The device-context sink at the end
 * of the path converts world units to device units and paints.
 */
#include "drawing/symbol_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/basic_draw_commands.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"

// A unit square turned by phi needs a box of side cos phi + sin phi, which equals sqrt 2 * sin(phi
// + 45 degrees); the factor is its reciprocal. 45 degrees gives 0.707, 30 degrees gives 0.732, and
// 90 degrees reduces to phi 0 and gives 1 again.
double SymbolRotationFitFactor(double ADegrees) {
  if (ADegrees == 0) return 1;
  double phi = std::fmod(ADegrees, 90.0);
  // fmod keeps the sign of the angle: -30 stays -30 and becomes 60 here, which yields the same
  // 0.732 as 30 degrees.
  if (phi < 0) phi += 90.0;
  return 1.0 / (std::numbers::sqrt2 * std::sin((phi + 45.0) * std::numbers::pi / 180.0));
}

TSymbolPlacement::TSymbolPlacement(qint32 X, qint32 Y, qint32 XWide, qint32 YWide, qint32 AAngle,
                                   bool AScaleRotated)
    : FX(X), FY(Y), FXWide(XWide), FYWide(YWide), FRotated(AAngle != 0), FScale(1) {
  // Without an angle the scale stays 1 and the matrix is not set up, so FMatrix may be used only
  // when FRotated is true.
  if (!FRotated) return;
  const double degrees = AAngle / 10.0;
  if (AScaleRotated) FScale = SymbolRotationFitFactor(degrees);
  // The steps apply in the order written: cell centre to the origin, shrink, turn, move back.
  // Turning before the first shift would swing the symbol about the cell corner.
  TAffineMatrix2D m = TranslationMatrix(-50, -50);
  m = MultiplyMatrices(ScalingMatrix(FScale, FScale), m);
  m = MultiplyMatrices(RotationMatrix(degrees * std::numbers::pi / 180.0), m);
  FMatrix = MultiplyMatrices(TranslationMatrix(50, 50), m);
}

TRealPoint2D TSymbolPlacement::Turn(const TRealPoint2D& P) const {
  return FRotated ? TransformRealPoint(P, FMatrix) : P;
}

QPoint TSymbolPlacement::MapTurned(const TRealPoint2D& P) const {
  // Rounded in symbol units first, as stored symbols were always drawn.
  const double px = RoundToInt32(P.X), py = RoundToInt32(P.Y);
  // Each box edge is a hundred units: with XWide 1000 a turned X of 12.4 is rounded to 12 and
  // lands 120 to the right of FX. The sum is formed in 64 bits and then limited, so a box near the
  // end of the 32-bit range cannot wrap around.
  return {SaturateInt32(qint64(FX) + RoundToInt32(FXWide / 100.0 * px)),
          SaturateInt32(qint64(FY) + RoundToInt32(FYWide / 100.0 * py))};
}

QPoint TSymbolPlacement::Map(double PX, double PY) const { return MapTurned(Turn({PX, PY})); }

// ---- Device-context sink ------------------------------------------------------------------
void TDCSymbolShapeSink::MakeRectangle(const QPoint& P1, const QPoint& P2, bool) {
  FWorld.Rectangle(FDC, P1.x(), P1.y(), P2.x(), P2.y());
}

void TDCSymbolShapeSink::MakeEllipse(const QPoint& P1, const QPoint& P2, bool) {
  FWorld.Ellipse(FDC, P1.x(), P1.y(), P2.x(), P2.y());
}

void TDCSymbolShapeSink::MakeLine(const QPoint& P1, const QPoint& P2) {
  FWorld.Line(FDC, P1.x(), P1.y(), P2.x(), P2.y());
}

// The points are converted here one by one, since FDC takes device coordinates; the other shapes
// leave the conversion to FWorld. Fewer than two points draw nothing.
void TDCSymbolShapeSink::MakePoly(const QList<QPoint>& Points, bool ForceFill) {
  if (Points.size() < 2) return;
  QList<QPoint> device;
  device.reserve(Points.size());
  for (const QPoint& p : Points) device << FWorld.ConWPoint(p.x(), p.y());
  if (ForceFill)
    FDC.Polygon(device.constData(), qint32(device.size()));
  else
    FDC.Polyline(device.constData(), qint32(device.size()));
}

void TDCSymbolShapeSink::MakeArcChordPie(TSymDrawType AType, const QPoint& P1, const QPoint& P2, const QPoint& P3,
                                         const QPoint& P4) {
  switch (AType) {
    case SymArc: FWorld.Arc(FDC, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), P4.x(), P4.y()); break;
    case SymChord: FWorld.Chord(FDC, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), P4.x(), P4.y()); break;
    case SymPie: FWorld.Pie(FDC, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), P4.x(), P4.y()); break;
    default: break;
  }
}

void TDCSymbolShapeSink::MakeCircle(const QPoint& Centre, qint32 R, bool) {
  FWorld.Circle(FDC, Centre.x(), Centre.y(), R);
}

// ---- Commands ---------------------------------------------------------------------------
namespace {

void MakeEllipse(const TSymbolCommand& C, const TSymbolPlacement& P, bool AForceFill,
                 ISymbolShapeSink& ASink) {
  if (!P.Rotated()) return ASink.MakeEllipse(P.Map(C.X(0), C.Y(0)), P.Map(C.X(1), C.Y(1)), AForceFill);
  // A turned ellipse is a polygon fine enough for its box.
  const qint32 n = std::clamp(RoundToInt32(std::max(P.XWide(), P.YWide()) / 5.0), 20, 500);
  // Centre and half axes in symbol units. The half axes may be negative when the first corner is
  // the smaller one; that only moves the starting point of the full turn.
  const double cx = (C.X(0) + C.X(1)) / 2.0, cy = (C.Y(0) + C.Y(1)) / 2.0;
  const double rx = (C.X(0) - C.X(1)) / 2.0, ry = (C.Y(0) - C.Y(1)) / 2.0;
  QList<QPoint> points;
  points.reserve(n + 1);
  // The loop includes k = n, which repeats the starting point, so the outline is closed even when
  // the sink draws an open line.
  for (qint32 k = 0; k <= n; ++k) {
    const double t = 2 * std::numbers::pi * k / n;
    points << P.Map(cx + std::cos(t) * rx, cy + std::sin(t) * ry);
  }
  ASink.MakePoly(points, AForceFill);
}

void MakeRectangle(const TSymbolCommand& C, const TSymbolPlacement& P, bool AForceFill,
                   ISymbolShapeSink& ASink) {
  if (!P.Rotated()) return ASink.MakeRectangle(P.Map(C.X(0), C.Y(0)), P.Map(C.X(1), C.Y(1)), AForceFill);
  // The fifth point repeats the first for the same reason as in the ellipse: an unfilled chain is
  // not closed by the sink.
  ASink.MakePoly({P.Map(C.X(0), C.Y(0)), P.Map(C.X(1), C.Y(0)), P.Map(C.X(1), C.Y(1)), P.Map(C.X(0), C.Y(1)),
                  P.Map(C.X(0), C.Y(0))},
                 AForceFill);
}

void MakeArcKind(const TSymbolCommand& C, const TSymbolPlacement& P, ISymbolShapeSink& ASink) {
  QPoint p1 = P.Map(C.X(0), C.Y(0)), p2 = P.Map(C.X(1), C.Y(1));
  if (P.Rotated()) {
    // The box keeps its axes: only its centre turns, its size shrinks with the fit.
    const TRealPoint2D centre{(C.X(0) + C.X(1)) / 2.0, (C.Y(0) + C.Y(1)) / 2.0};
    const TRealPoint2D turned = P.Turn(centre);
    // The vector from the centre to the first corner, shrunk by the fit factor. For a full cell at
    // 45 degrees it is about (-35.4, -35.4), so the box runs from 15 to 85 after rounding.
    const TRealPoint2D half = PointMul(PointSub({double(C.X(0)), double(C.Y(0))}, centre), P.Scale());
    p1 = P.MapTurned(PointAdd(turned, half));
    p2 = P.MapTurned(PointSub(turned, half));
  }
  // The start and end points go through the full mapping and turn with the symbol, unlike the box.
  ASink.MakeArcChordPie(C.Type, p1, p2, P.Map(C.X(2), C.Y(2)), P.Map(C.X(3), C.Y(3)));
}

}  // namespace

TSymbolCommands ReadSymbolCommands(const TVClass_BasicDrawCommands& ACommands) {
  TSymbolCommands read;
  // The count is held at 0 or above before the cast, as a negative value would become a huge size.
  read.reserve(size_t(std::max(ACommands.Count(), 0)));
  for (qint32 i = 0; i < ACommands.Count(); ++i) {
    const TVClass_BasicDrawCommand* c = ACommands.Command(i);
    if (!c) continue;
    TSymbolCommand& command = read.emplace_back();
    command.Type = c->CommandType();
    const TVClass_IntPoints2D* points = c->Points();
    command.Points.reserve(size_t(std::max(points->Count(), 0)));
    for (qint32 k = 0; k < points->Count(); ++k) command.Points.emplace_back(points->GetX(k), points->GetY(k));
  }
  return read;
}

// Shapes reach the sink in list order, so later ones paint over earlier ones. Commands of a type
// without a case are passed over.
void MakeSymbolCommands(const TSymbolCommands& ACommands, const TSymbolPlacement& APlacement, bool AForceFill,
                        ISymbolShapeSink& ASink) {
  for (const TSymbolCommand& c : ACommands) {
    switch (c.Type) {
      case SymEllipse: MakeEllipse(c, APlacement, AForceFill, ASink); break;
      case SymRectangle: MakeRectangle(c, APlacement, AForceFill, ASink); break;
      case SymLine: ASink.MakeLine(APlacement.Map(c.X(0), c.Y(0)), APlacement.Map(c.X(1), c.Y(1))); break;
      case SymPoly: {
        QList<QPoint> points;
        points.reserve(qsizetype(c.Points.size()));
        for (const QPoint& p : c.Points) points << APlacement.Map(p.x(), p.y());
        ASink.MakePoly(points, AForceFill);
        break;
      }
      case SymArc:
      case SymChord:
      case SymPie: MakeArcKind(c, APlacement, ASink); break;
      case SymCircle: {
        const double r = c.X(1);
        // The radius sits in X of the second point and follows the smaller box side, so the circle
        // stays round: radius 50 in a box of 200 by 100 gives 50, and 35 when fitted at 45
        // degrees.
        const qint32 radius = std::min(RoundToInt32(APlacement.XWide() / 100.0 * r),
                                       RoundToInt32(APlacement.YWide() / 100.0 * r));
        ASink.MakeCircle(APlacement.Map(c.X(0), c.Y(0)), RoundToInt32(radius * APlacement.Scale()), AForceFill);
        break;
      }
      default: break;
    }
  }
}

// Copies the stored list on every call; a caller that draws the same symbol repeatedly can keep
// the result of ReadSymbolCommands and use the other overload.
void MakeSymbolCommands(const TVClass_BasicDrawCommands& ACommands, const TSymbolPlacement& APlacement,
                        bool AForceFill, ISymbolShapeSink& ASink) {
  MakeSymbolCommands(ReadSymbolCommands(ACommands), APlacement, AForceFill, ASink);
}
