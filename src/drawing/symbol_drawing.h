#pragma once
// The drawing commands of a library symbol placed into a world box: symbol units
// 0..100 scaled onto the box, optionally turned about the box centre and shrunk so
// that the turned symbol stays inside. The shapes go to a sink; the device-context
// sink paints them through the mapping with the pen and brush the caller selected.

#include <QList>
#include <QPoint>
#include <QtGlobal>
#include <vector>

#include "drawing/transform_2d.h"
#include "framework/persistent/legacy/legacy_symbols.h"  // TSymDrawType

class TVClass_BasicDrawCommands;
class TVDeviceContext;
class TWO_System;

// The fit factor of a symbol turned by ADegrees: 1 / (sqrt 2 * sin(phi + 45 degrees)),
// phi the angle reduced to 0..90 degrees; 1 without rotation.
double SymbolRotationFitFactor(double ADegrees);

class TSymbolPlacement {
 public:
  // The box (X, Y) .. (X + XWide, Y + YWide); AAngle in tenths of a degree.
  TSymbolPlacement(qint32 X, qint32 Y, qint32 XWide, qint32 YWide, qint32 AAngle, bool AScaleRotated);

  bool Rotated() const { return FRotated; }
  double Scale() const { return FScale; }
  qint32 XWide() const { return FXWide; }
  qint32 YWide() const { return FYWide; }
  // Symbol units turned about the cell centre (50, 50) when rotated.
  TRealPoint2D Turn(const TRealPoint2D& P) const;
  // A point in symbol units (turned first when rotated, then rounded) in world units.
  QPoint Map(double PX, double PY) const;
  // An already turned point in world units.
  QPoint MapTurned(const TRealPoint2D& P) const;

 private:
  qint32 FX, FY, FXWide, FYWide;
  bool FRotated;
  double FScale;
  TAffineMatrix2D FMatrix;
};

// Where the shapes of a symbol go, in world units; ForceFill is that of the list.
class ISymbolShapeSink {
 public:
  virtual ~ISymbolShapeSink() = default;
  virtual void MakeRectangle(const QPoint& P1, const QPoint& P2, bool ForceFill) = 0;
  virtual void MakeEllipse(const QPoint& P1, const QPoint& P2, bool ForceFill) = 0;
  virtual void MakeLine(const QPoint& P1, const QPoint& P2) = 0;
  // Closed (and filled) with ForceFill, else an open line.
  virtual void MakePoly(const QList<QPoint>& Points, bool ForceFill) = 0;
  // Bounding corners P1, P2, start P3, end P4.
  virtual void MakeArcChordPie(TSymDrawType AType, const QPoint& P1, const QPoint& P2, const QPoint& P3,
                               const QPoint& P4) = 0;
  virtual void MakeCircle(const QPoint& Centre, qint32 R, bool ForceFill) = 0;
};

// Paints on a device context through the mapping with the selected pen and brush.
class TDCSymbolShapeSink : public ISymbolShapeSink {
 public:
  TDCSymbolShapeSink(TVDeviceContext& ADC, const TWO_System& AWorld) : FDC(ADC), FWorld(AWorld) {}
  void MakeRectangle(const QPoint& P1, const QPoint& P2, bool ForceFill) override;
  void MakeEllipse(const QPoint& P1, const QPoint& P2, bool ForceFill) override;
  void MakeLine(const QPoint& P1, const QPoint& P2) override;
  void MakePoly(const QList<QPoint>& Points, bool ForceFill) override;
  void MakeArcChordPie(TSymDrawType AType, const QPoint& P1, const QPoint& P2, const QPoint& P3,
                       const QPoint& P4) override;
  void MakeCircle(const QPoint& Centre, qint32 R, bool ForceFill) override;

 private:
  TVDeviceContext& FDC;
  const TWO_System& FWorld;
};

// A stored drawing command read once: its type and its points in symbol units.
struct TSymbolCommand {
  TSymDrawType Type = SymNull;
  std::vector<QPoint> Points;
  // Point I's coordinates; 0 when the command has no point I, as the stored command reads.
  qint32 X(size_t I) const { return I < Points.size() ? Points[I].x() : 0; }
  qint32 Y(size_t I) const { return I < Points.size() ? Points[I].y() : 0; }
};
using TSymbolCommands = std::vector<TSymbolCommand>;

// The commands of the stored list, in order (an item that is no command is left out).
TSymbolCommands ReadSymbolCommands(const TVClass_BasicDrawCommands& ACommands);

// Every command of the list placed and handed to the sink.
void MakeSymbolCommands(const TSymbolCommands& ACommands, const TSymbolPlacement& APlacement, bool AForceFill,
                        ISymbolShapeSink& ASink);
void MakeSymbolCommands(const TVClass_BasicDrawCommands& ACommands, const TSymbolPlacement& APlacement,
                        bool AForceFill, ISymbolShapeSink& ASink);
