#pragma once
// The construction drawing of a well element: borehole sections, annulus fills, the
// casing strings and special elements by their graphic type, and the centre line.
// Every position is in page units; x values are relative to the element's XPos
// unless a name says otherwise.

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>
#include <QPoint>

class TVClass_GraphicElementar;
class TVDeviceContext;
class TV_Vardok;
class TWO_System;
struct TVL_DrawOptions;
class TVClass_Line;
class TVClass_Piezometers;
class TVClass_WellGraphicOptions;
class TSVO_DrawWellElements;
class TSVO_BackFillPic;
struct TSVO_WellPic;
struct TDrawSign;

// What one drawing of a well element works with. The element fills it in its
// DrawToDevice; the construction drawing and the labels only read it.
struct TWellDrawContext {
  TVClass_GraphicElementar* Element = nullptr;
  TVDeviceContext* DC = nullptr;
  // The export block the vector output goes to, or the element's parent.
  TV_Vardok* ParentClass = nullptr;
  const TWO_System* World = nullptr;
  TVL_DrawOptions* DrawOptions = nullptr;
  quint8 Layer = 0;
  bool OnScreen = true;
  // The current page's depth range and the depth units per page unit.
  double PageBegin = 0;
  double PageEnd = 0;
  double VerticalScale = 1;
  // Diameter units per page unit (hs) and the borehole widening factor (W).
  double HorScale = 1;
  double Widening = 1;
  // The element's rectangle (absolute), the depth label column's width and the right
  // edge of the graphic column (relative).
  qint32 XPos = 0;
  qint32 YPos = 0;
  qint32 XWide = 0;
  qint32 YWide = 0;
  qint32 BasePX = 0;
  qint32 InnerRight = 0;
  // The well axis (relative).
  qint32 Axis = 0;
  // The sign table of the sign translation type and that type.
  QString SignTable;
  quint8 SignTRC = 0;
  const TSVO_DrawWellElements* Elements = nullptr;
  const TVClass_WellGraphicOptions* Graphic = nullptr;
  const TVClass_Piezometers* Piezometers = nullptr;
  // For depth labels: the object's elevation and the frame's elevation shift.
  double NNHoehe = 0;
  double ElevationOffset = 0;
  // Depths to absolute y on the current page; false off the page. Unset, the
  // element's CalculateLayerY with the page and vertical scale above.
  std::function<bool(double ATop, double ABottom, qint32& AY1, qint32& AY2)> LayerY;
  // The text of a depth label; unset, the element's depth or height text.
  std::function<QString(double ADepth)> DepthText;

  bool CalcLayerY(double ATop, double ABottom, qint32& AY1, qint32& AY2) const;
};

// Rounding of the well drawing: to the nearest integer, ties to the even neighbour.
qint32 WELL_Round(double AValue);

// Draws the construction of one well element for one page. A picture whose shape
// cannot be laid out (a zero step, a size that is not a number) is left out alone.
class TWellConstructionDrawing {
 public:
  explicit TWellConstructionDrawing(const TWellDrawContext& AContext) : C(AContext) {}

  // The x of casing string n with an extra distance v in diameter units (relative).
  qint32 CasingX(qint32 n, double v) const;
  // The absolute horizontal extent of the casing elements meeting [a, b]; false when
  // there are none.
  bool CasingExtent(double a, double b, qint32& ALeft, qint32& ARight) const;
  // The wall width of a wall thickness: scaled when positive, else its size in page
  // units.
  qint32 WallWidth(double AWs) const;

  void DrawBoreholeSections();
  void DrawBackFill();
  // The special elements, then the casing elements, of one draw order (1 to 7).
  void DrawElements(qint32 ADrawOrder);
  void DrawCenterLine();
  // All of the above in drawing order, without labels.
  void DrawConstruction();

  // The rectangle of one casing or special element (absolute, left-top-right-bottom);
  // false off the page.
  bool ElementRect(const TSVO_WellPic& P, bool ACasing, QRect& R) const;
  // One element by its graphic type into R.
  void DrawElementShape(const TSVO_WellPic& P, const QRect& R);

 private:
  const TWellDrawContext& C;
  struct TBox {
    qint32 L, T, R, B;
  };
  // Side elements of type 21 alternate sides within one drawing.
  qint32 FSideCounter = 0;
  // The extent of the last borehole section or fill, for one without a diameter
  // and without casing in its interval.
  qint32 FLastLeft = 0;
  qint32 FLastRight = 0;
  bool FHasLastExtent = false;

  bool FillExtent(const TSVO_BackFillPic& P, qint32& ALeft, qint32& ARight);
  void DrawFillPictures(bool ABorehole);
  // Sign fills: the box with the picture's sign, side and boundary lines.
  void SignFill(const TBox& ABox, const TDrawSign& ASign, const TVClass_Line* ASide, const TVClass_Line* ABoundary,
                bool ATransparent);
  // F: side and boundary the casing line (with the picture's line type when asked).
  void FilledBox(const TSVO_WellPic& P, const TBox& ABox, bool APictureLine, bool ATransparent = false);
  // O: no side edges, the casing line as boundary.
  void OpenBox(const TSVO_WellPic& P, const TBox& ABox, bool ATransparent);
  void Line(const TVClass_Line& ALine, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2);
  // Solid shapes in a colour (-1: the outline only).
  void SolidRect(const TBox& ABox, qint32 AColor);
  void SolidTriangle(qint32 X, qint32 Y, qint32 A, qint32 B, qint32 AOrient, qint32 AColor);
  void Polygon(const TSVO_WellPic& P, const std::vector<QPoint>& APoints, bool AOutline, bool APictureLine);
  // The casing line, its style replaced by the picture's line type when asked.
  std::unique_ptr<TV_Vardok> CasingLine(const TSVO_WellPic* P) const;
  const TVClass_Line& Casing() const;
};
