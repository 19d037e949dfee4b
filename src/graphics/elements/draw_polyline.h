#pragma once
// TVClass_DrawPolyLine: the drawn polyline or polygon of a page, its vertices in
// world units drawn straight, as a spline or as a Bezier curve. A closed one is
// filled with its sign and outlined, an open one only outlined; the fill and outline
// go through the element base, the element gives its vertex list as the contour.
// The vertex editing serves the graphic editor's mouse handling.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "graphics/elements/graphic_elementar.h"
#include "drawing/poly_points.h"

class TVClass_DrawPolyLine : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawPolyLine, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  // The kind, and the attribute kind into the attributes.
  void AfterInitProperties() override;
  // Empty attributes are left out of the stored form and come back afterwards.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  // The element's name, "Polygon" without one.
  QString GetUserClassName() const override;
  // "Polygon (n)" with the vertex count.
  QString GetObjName() const override;
  qint32 GetImageIndex() const override { return 13; }
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void TreeViewUI_CreateChildNodes() override;

  TVClass_SignOutLine* SignOutLine() const override;
  TVClass_Line* OutLine() const override;
  IVardokElementAttributes* Attributes() const override;
  TVClass_PolyPoints* PolyPoints() const { return GetObjectAs<TVClass_PolyPoints>(3); }
  TVClass_PolyCurve* PolyCurve() const { return GetObjectAs<TVClass_PolyCurve>(5); }

  // More than two vertices and a sign that fills: main sign 1 is not 0 or the
  // background is not white.
  bool IsClosed() const;
  quint8 CurrentCurveType() const;
  // The spline quality for curves, 0 for straight segments.
  qint32 CurrentCurveQuality() const;
  // 1 closed, 2 open.
  qint32 ATTRIBUTES_GetType() const override;

  // A run of straight vertices that stands in for the stored ones while it is set:
  // the curves of point tables draw tens of thousands of points through one
  // temporary element without making a vertex object for each. The caller keeps the
  // points alive until it clears the run (nil).
  void SetPointRun(const QPoint* APoints, qint32 ACount);

  // ---- Contour (the base's fill and outline call these) ------------------------------------
  std::optional<QRegion> GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                qint32& ShadeFactor) const override;
  // Closed with SOO_Closed, open with SOO_Open, else as IsClosed says.
  void DrawObjectContureToDevice(TVDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TV_Vardok* ParentClass, quint8 Options) override;
  void DrawObjectHatchToIO(TV_Vardok* ParentClass) override;
  // An open polyline is only outlined, also where its sign would fill.
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  // With the option PolyKnoten the vertex handles come over a drawn element.
  bool CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                 TVL_DrawOptions& DrawOpt) override;

  // ---- Extent, moving and resizing ---------------------------------------------------------------
  // The extent of the drawn curve; a width or height below the minimum extent of the
  // mapping becomes that minimum on both sides of the position.
  void SetExtention() override;
  void MoveBy(qint32 ByX, qint32 ByY) override;
  void CornerMove(TVDeviceContext* CalcDC, quint8 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 MinWide) override;
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) override;
  // While digitising, the direction snaps to 0, 45 or 90 degrees.
  void ShiftKorr(quint8 ActCorner, bool DrawNewPoly, qint32& ByX, qint32& ByY) override;
  void ScaleToNewGroupSize(const QRect& ANewRect) override;
  void CalcWorldCoord() override;
  // The real position and size from the page; nothing without a page.
  void CalcWorldExt();
  // The nearest vertex within the snap distance; a later one wins a tie.
  bool SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const override;
  bool KeepInSectionBreakOff() const override;
  // The element on the layer, copied into the list.
  void DRAW_GetElementList(TV_Vardok* ElementList, const TWO_System& World, quint8 Layer) override;
  bool DRAW_UseDrawElements() const override { return false; }

  // ---- Vertex editing -------------------------------------------------------------------------
  // The first vertex within the handle size of the point becomes selected and the
  // point is set to it; whether one was found.
  bool FoundSelKnoten(QPoint& MousePnt, const TWO_System& World);
  void MoveKnoten(qint32 ByX, qint32 ByY);
  // The move limits, and inside a group the selected vertex stays within its rectangle.
  void KorrPolyEdit(qint32& ByX, qint32& ByY) const;
  // A new vertex at its best place; false when none was inserted.
  bool InsertKnoten(const QPoint& MousePnt, QRect& UpdateRect);
  // Deletes the selected vertex while more than two remain; false when nothing was deleted.
  bool DeleteActKnoten(QRect& UpdateRect);
  bool GetPoint(qint32 Ind, QPoint& P) const;
  // The rubber band of the selected vertex moved by (ByX, ByY).
  void KnotenFaks(TVDeviceContext* DC, const TWO_System& World, qint32 ByX, qint32 ByY) const;
  void DrawSelKnoten(TVDeviceContext* DC, const TWO_System& World, const TVL_DrawOptions& DrawOpt) const;
  // The last segment of a polyline being digitised.
  void DrawNewTeil(TVDeviceContext* DC, const TWO_System& World) const;
  // A curve description that is not straight replaces the vertices by its curve.
  void CheckSplinePoints(const TVClass_PolyCurve* APolyCurve);

  // The 1-based number of the selected vertex, 0 for none.
  qint32 ActSelPunkt = 0;

 private:
  bool ValidSelection() const { return ActSelPunkt >= 1 && ActSelPunkt <= PolyPoints()->Count(); }
  // The vertices of a straight contour: the point run, else the stored vertices.
  QList<QPoint> StraightPoints() const;
  // The vertices to draw with the closedness: the run, else the curve of the stored ones.
  QList<QPoint> ContourPoints(bool AClosed) const;
  // The stored vertices, or for curves the evaluated curve when it yields points.
  std::unique_ptr<TVClass_PolyPoints> ExportPoints(bool AClosed) const;
  // A copy of the vertices with every point mapped.
  std::unique_ptr<TVClass_PolyPoints> MappedCopy(const std::function<QPoint(const QPoint&)>& AMap) const;
  bool ContourClosed(quint8 Options) const;
  std::unique_ptr<TV_Vardok> FSavedAttributes;
  const QPoint* FRunPoints = nullptr;
  qint32 FRunCount = 0;
};
