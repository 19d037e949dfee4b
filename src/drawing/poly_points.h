#pragma once
// Point lists: the geometry of every polyline and polygon of the graphics layer. A
// point has integer world coordinates and real data coordinates. The list draws as
// a polyline or polygon, smooths into a natural cubic spline or a Bezier curve,
// turns into regions, interpolates values along the curve, finds where a new point
// belongs and writes ARC "Ungenerate" text.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/gis_shape.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_VardokCollection;

class TVClass_PolyPoint : public TV_Vardok {
  VARDOK_CLASS(TVClass_PolyPoint, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override;
  // "Point (rx  ry)" with six decimals in the user's separator.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 152; }
  quint16 GetClassChangeMsg() const override { return 201; }
  // TVFrame_PolyPointAbs inside a user polyline of absolute coordinates.
  TV_VardokClass GetFrameClass(TV_Vardok* ReferenzType) const override;

  qint32 X() const { return GetPVInt32(1); }
  void SetX(qint32 V) { SetPVInt32(1, V); }
  qint32 Y() const { return GetPVInt32(2); }
  void SetY(qint32 V) { SetPVInt32(2, V); }
  double RX() const { return GetPVReal(3); }
  void SetRX(double V) { SetPVReal(3, V); }
  double RY() const { return GetPVReal(4); }
  void SetRY(double V) { SetPVReal(4, V); }
  // A break: the curve is not smoothed across this point; on the first point of a
  // closed list, the ring closes with a straight join.
  bool Unstetig() const { return GetPVBoolean(5); }
  void SetUnstetig(bool V) { SetPVBoolean(5, V); }
  bool UseX() const { return GetPVBoolean(6); }
  void SetUseX(bool V) { SetPVBoolean(6, V); }
  bool UseY() const { return GetPVBoolean(7); }
  void SetUseY(bool V) { SetPVBoolean(7, V); }
  double XAxis() const { return GetPVReal(8); }
  void SetXAxis(double V) { SetPVReal(8, V); }
  double YAxis() const { return GetPVReal(9); }
  void SetYAxis(double V) { SetPVReal(9, V); }
  QPoint Point() const { return QPoint(X(), Y()); }
};

// The editor of a point given in absolute data coordinates.
class TVFrame_PolyPointAbs : public TVClass_PolyPoint {
  VARDOK_CLASS(TVFrame_PolyPointAbs, TVClass_PolyPoint)
};

enum TVardokPolyCurveType : quint8 { tgpdt_linear = 0, tgpdt_spline = 1, tgpdt_bezier = 2 };

// The solved second derivatives (px, py) and right-hand sides (wx, wy) of one spline node.
struct TSpline_MatrixPoint {
  double px = 0, py = 0, wx = 0, wy = 0;
};

class TVClass_PolyPoints : public TV_Vardok {
  VARDOK_CLASS(TVClass_PolyPoints, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3459); }
  qint32 GetImageIndex() const override { return 151; }
  quint16 GetClassChangeMsg() const override { return 201; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_PolyPoint* AddPoint(qint32 X, qint32 Y, double RX, double RY, bool Unstetig = false);
  TVClass_PolyPoint* AddSimplePoint(qint32 X, qint32 Y, bool Unstetig = false);
  TVClass_PolyPoint* AddSimplePoint(const QPoint& P, bool Unstetig = false) { return AddSimplePoint(P.x(), P.y(), Unstetig); }
  TVClass_PolyPoint* AddSimplePointFirst(qint32 X, qint32 Y, bool Unstetig = false);
  // Appends unless the last point has the same X and Y; nil then.
  TVClass_PolyPoint* AddPointCheckPrevDuplicate(qint32 X, qint32 Y, double RX, double RY, bool Unstetig = false);
  TVClass_PolyPoint* AddSimplePointCheckPrevDuplicate(qint32 X, qint32 Y);
  TVClass_PolyPoint* AddPointAt(qint32 Idx, qint32 X, qint32 Y, double RX, double RY, bool Unstetig = false);
  // Raises std::out_of_range outside the list.
  TVClass_PolyPoint* PointAt(qint32 Idx) const;
  TVClass_PolyPoint* HasPoint(qint32 AX, qint32 AY) const;
  QList<QPoint> Points() const;

  // The points through the world mapping as a polygon (Closed) or polyline; nothing
  // below two points.
  void Draw(TVDeviceContext& DrawDC, const TWO_System& World, bool Closed) const;
  // The curve of the type (the points when no curve can be made); an unknown type draws nothing.
  void DrawExt(TVDeviceContext& DrawDC, const TWO_System& World, quint8 CurveType, bool Closed, qint32 Quality) const;
  // The bounding rectangle of the points (left, top, right, bottom); (0, 0, 0, 0) when empty.
  void CalculateExtention(QRect& ExtR) const;
  // Of the curve of the type; an unknown type leaves ExtR as it is.
  void CalculateExtentionExt(bool Closed, quint8 CurveType, qint32 Quality, QRect& ExtR) const;
  // The points the list draws for a curve type: the curve when one is made, else the
  // points; empty for an unknown type.
  QList<QPoint> DrawPointsExt(bool Closed, quint8 CurveType, qint32 Quality) const;
  // The polygon region (alternate fill). Printer and HTML regions are in world units
  // divided by ShadeFactor (the caller scales back), others in device pixels. nullopt
  // for no points (and for printer points that all coincide); two points give an
  // empty region.
  std::optional<QRegion> GetDrawRegion(TVL_DestType OutDest, const TWO_System& World, qint32& ShadeFactor) const;
  std::optional<QRegion> GetDrawRegionExt(TVL_DestType OutDest, const TWO_System& World, quint8 CurveType,
                                          qint32 Quality, qint32& ShadeFactor) const;

  // The curve of the points into ResultPoints; false (and nothing) below three points
  // or when the curve cannot be made.
  bool Spline_NeedPoly(bool Closed, qint32 SplineQuality, TVClass_PolyPoints* ResultPoints, quint8 SplineType) const;
  void Spline_CalculateParts(bool CloseRound, qint32 SplineQuality, TVClass_PolyPoints* ResultPoints,
                             quint8 SplineType) const;
  void Spline_Calculate(bool CloseRound, qint32 SplineQuality, TVClass_PolyPoints* ResultPoints,
                        quint8 SplineType) const;
  bool Spline_PrepareMatrix();
  void Spline_ReleaseMatrix() { FSplineMatrix.reset(); }
  bool Spline_Point_X(double V, double& Ergebnis) const;
  bool Spline_Point_Y(double V, double& Ergebnis) const;
  bool LinePointX(double Tn, double& Ergebnis) const;
  bool LinePointY(double Tn, double& Ergebnis) const;
  bool BezierPointX(double Tn, double& Ergebnis, bool Smooth, qint32 SplineQuality) const;
  bool BezierPointY(double Tn, double& Ergebnis, bool Smooth, qint32 SplineQuality) const;
  // The value at AX (AY) on the curve Values, whose coordinates the caller multiplied
  // by 10^AQuality; 0 when it cannot be found. Equal neighbours of Values are moved
  // apart by 1.
  double GetValueY(double AX, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                   qint32 SplineQuality) const;
  double GetValueX(double AY, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                   qint32 SplineQuality) const;

  qint32 FindBestAddPolyPoint(qint32 X, qint32 Y) const;
  qint32 FindBestVerticalIntersection(qint32 X, qint32 Y) const;
  qint32 FindBadAddPolyPoint(qint32 X, qint32 Y) const;

  // One record: the ident, "x y" lines with five decimals (RX/RY with UseWorldCoords,
  // else X/Y), the first point again when Closed, "END".
  void AddToUngenerate(QStringList& List, qint32 Ident, bool UseWorldCoords, bool Closed) const;
  void SaveToUngenerate(const QString& FileName, bool UseWorldCoords, bool Closed) const;

  void SwitchXY(qint32 YBasePoint);
  void SetAbsoluteCoords(bool AAbsoluteCoords);
  bool HasAbsoluteCoords() const;

  // The points (X, Y) as one new part of the shape.
  void GIS_AddToShape(TGIS_Shape& Shape) const;
  // One new point list in DestinationPolyPoints per part of the shape, the points
  // rounded; the part count (0 for no shape).
  static qint32 GIS_GetPartsFromShape(const TGIS_Shape* Shape, TVClass_VardokCollection* DestinationPolyPoints);
  // The parts of the polygon (Closed) or line inside ClipRect, appended as point
  // lists; their count, 0 when nothing lies inside.
  qint32 GIS_Intersection(const TGIS_Extent& ClipRect, bool Closed, TVClass_VardokCollection* DestinationPolyPoints) const;
  // A region of the data coordinates times 1000 for more than two points.
  void CreatePolyRegion1000();
  void FreePolyRegion1000() { PolyRegion1000.reset(); }
  std::optional<QRegion> PolyRegion1000;

 private:
  bool SplinePoint(double V, bool AX, double& Ergebnis) const;
  bool BezierPoint(double Tn, bool AX, double& Ergebnis, qint32 SplineQuality) const;
  double GetValue(double A, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality, qint32 SplineQuality,
                  bool AX) const;
  std::optional<std::vector<TSpline_MatrixPoint>> FSplineMatrix;
};

// The same operations on a run of plain world points, for callers that hold their
// points in an array: drawn through the mapping as a polygon (Closed) or polyline
// (nothing below two points), their bounding rectangle (left, top, right, bottom;
// (0, 0, 0, 0) when empty) and their polygon region as GetDrawRegion makes it.
void DrawWorldPoints(TVDeviceContext& DC, const TWO_System& World, const QPoint* APoints, qint32 ACount, bool Closed);
QRect WorldPointsExtent(const QPoint* APoints, qint32 ACount);
std::optional<QRegion> WorldPointsRegion(TVL_DestType OutDest, const TWO_System& World, const QPoint* APoints,
                                         qint32 ACount, qint32& ShadeFactor);

// Appends the Bezier approximation of APoints to ADestination: the start point, then
// for every segment Steps - 1 curve points and the segment's end, equal neighbours
// skipped. Tension is in percent (every caller passes 50).
void BezierApproximate(const QList<QPoint>& APoints, qint32 ATension, TVClass_PolyPoints* ADestination, qint32 ASteps);

// Solves ALeft (n x n, row-major) x = ARight into AErgebnis; false when the system
// is singular or the sizes do not fit n.
bool GaussLGS(const QList<double>& ALeft, const QList<double>& ARight, qint32 n, QList<double>& AErgebnis);

class TVClass_PolyCurve : public TV_Vardok {
  VARDOK_CLASS(TVClass_PolyCurve, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1205); }
  qint32 GetImageIndex() const override { return 301; }
  quint16 GetClassChangeMsg() const override { return 202; }
  TVardokPolyCurveType GetPolyCurveType() const { return TVardokPolyCurveType(GetPVByte(1)); }
  void SetPolyCurveType(TVardokPolyCurveType V) { SetPVByte(1, V); }
  qint32 SplineQuality() const { return GetPVInt32(2); }
  void SetSplineQuality(qint32 V) { SetPVInt32(2, V); }
};
