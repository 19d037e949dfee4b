#pragma once
// TVClass_Line: the stored line of the graphics stack (outlines, borders, grid and tag
// lines). It makes its pen (cosmetic, or geometric with a width and dashes that follow
// the world scale), draws lines, polylines, circles, rectangles and arcs in world
// coordinates, adds the same figures to a vector-export tree instead when it is given
// an export parent, and draws the vertical line patterns of consistency marks.
// Draw... operations select the line's own pen (and do nothing for style 0); Make...
// operations draw with the pen the caller selected.

#include <QPoint>
#include <QString>
#include <QtGlobal>

#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "framework/persistent/legacy/legacy_symbols.h"  // TSymDrawType
#include "framework/persistent/tv_vardok.h"

class TVClass_PolyPoints;

// The class library's pen styles that VclStyle maps a line style onto.
enum TVclPenStyle : quint8 { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TVClass_Line : public TV_Vardok {
  VARDOK_CLASS(TVClass_Line, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 201; }

  // The entry of the global pen-style palette; 0 is always no line.
  quint8 Style() const { return GetPVByte(1); }
  void SetStyle(quint8 V) { SetPVByte(1, V); }
  qint32 Color() const { return GetPVInt32(2); }
  void SetColor(qint32 V) { SetPVInt32(2, V); }
  bool ExtendedPen() const { return GetPVBoolean(3); }
  void SetExtendedPen(bool V) { SetPVBoolean(3, V); }
  // Pixels of the plain pen.
  quint8 Width() const { return GetPVByte(4); }
  void SetWidth(quint8 V) { SetPVByte(4, V); }
  // 1/100 mm of the extended pen.
  quint16 WidthHMM() const { return GetPVWord16(5); }
  void SetWidthHMM(quint16 V) { SetPVWord16(5, V); }
  // The palette entry's Windows pen style; solid when there is no such entry.
  qint32 WinStyle() const;
  TVclPenStyle VclStyle() const;
  void SetVclStyle(TVclPenStyle V);

  TDCPen CreatePen(const TWO_System& World) const;

  void DrawDCWorld(TVDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2, double Y2) const;
  void DrawDCDevice(TVDeviceContext& DC, const TWO_System& World, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  void DrawExpWorld(TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2,
                    qint32 Y2) const;
  void DrawWorld(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                 qint32 Y1, qint32 X2, qint32 Y2) const;
  // An open polyline of C (2 to 4) points: on the device as one polyline, exported as
  // the separate lines P1-P2, P2-P3 (C >= 3) and P3-P4 (C > 3).
  void DrawDCWorldAnstrich(TVDeviceContext& DC, const TWO_System& World, qint32 C, qint32 X1, qint32 Y1, qint32 X2,
                           qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const;
  void DrawExpWorldAnstrich(TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 C, qint32 X1,
                            qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const;
  void DrawWorldAnstrich(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 C,
                         qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) const;
  // With ForceFill the export is filled by concentric circles one pixel apart.
  void MakeCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X,
                  qint32 Y, qint32 R, bool ForceFill) const;
  void MakeCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, const QPoint& P,
                  qint32 R, bool ForceFill) const {
    MakeCircle(DC, ParentClass, World, Layer, P.x(), P.y(), R, ForceFill);
  }
  void DrawCircle(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X,
                  qint32 Y, qint32 R) const;
  void DrawCircle(TVDeviceContext& DC, const TWO_System& World, double X, double Y, double R) const;
  void DrawRectangle(TVDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2, double Y2) const;
  void MakeLine(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, qint32 X1,
                qint32 Y1, qint32 X2, qint32 Y2) const;
  void MakeLine(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer, const QPoint& P1,
                const QPoint& P2) const {
    MakeLine(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y());
  }
  // Arcs, chords and pies on the device; only arcs have an export element.
  void MakeArcChordPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                       TSymDrawType ASymbolType, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                       qint32 X4, qint32 Y4) const;
  // Bounding corners P1, P2, start point P3, end point P4.
  void MakeArcChordPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                       TSymDrawType ASymbolType, const QPoint& P1, const QPoint& P2, const QPoint& P3,
                       const QPoint& P4) const {
    MakeArcChordPie(DC, ParentClass, World, Layer, ASymbolType, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(), P3.y(), P4.x(),
                    P4.y());
  }
  void DrawArcChordPie(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                       TSymDrawType What, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                       qint32 Y4) const;
  // The vertical patterns 1 to 14 of consistency marks from Y1 to Y2 about X1; never raises.
  void DrawWorldSpecial(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World, quint8 Layer,
                        quint8 SpecialType, qint32 X1, qint32 Y1, qint32 Y2, qint32 Breite, qint32 Par1, qint32 Par2,
                        bool Doppelt, bool Welle2Dash, bool ATripple) const;

  // Export adders: one outline with a copy of this line; nothing without elements.
  void GRFIO_AddLine(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  void GRFIO_AddCircle(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 R) const;
  void GRFIO_AddArc(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3,
                    qint32 Y3, qint32 X4, qint32 Y4) const;
  void GRFIO_AddEllipse(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  void GRFIO_AddRectangle(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  void GRFIO_AddDreieck(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                        qint32 Orient) const;
  void GRFIO_AddHalfDreieck(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) const;
  void GRFIO_AddPolyline(TV_Vardok* AGRFIOClass, quint8 Layer, const TVClass_PolyPoints& PolyPoints, bool Closed) const;
};
