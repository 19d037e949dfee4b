#pragma once
// Curves and areas from point tables: measured curves whose points are already in
// world units of the page, one record a point (field 0 X, 1 Y, 2 the second X of a
// range area, 4 the state: 1 or 2 break the curve, 7 the colour of a colour band),
// drawn as filled polygons and polylines clipped to the horizontal range L to R of
// Rect (left, top, right, bottom; the axis is the line x = L). Each piece goes
// through one temporary polyline element carrying the sign outline and the layer,
// onto the device or, with an export group, into the export tree. The points are
// gathered in buffers reused for the whole table, so that tens of thousands of
// records draw without an allocation per point.

#include <QRect>
#include <QtGlobal>
#include <vector>

#include "drawing/draw_options.h"
#include "model/tables/curve_points.h"

class TVDeviceContext;
class TV_Vardok;
class TWO_System;
class TVClass_Table;
class TVClass_SignOutLine;

// The flag bits of DrawCurveFromTable.
enum : quint8 {
  // Mirror X inside the range (with CDF_SwitchXY: Y inside the rectangle).
  CDF_MirrorX = 1,
  // Mirror Y inside the rectangle (with CDF_SwitchXY: X inside the range).
  CDF_MirrorY = 2,
  // The outline also runs along the axis where the fill polygon does.
  CDF_CloseToAxis = 4,
  // Every point becomes (y, 2 L - x) at output.
  CDF_SwitchXY = 8,
  // A break record ends the curve at its own point.
  CDF_BreakAtRecord = 16,
  CDF_NoFill = 32,
  CDF_NoFill2 = 64,
  // A logarithmic outline: the last record carries the logarithm base in its Y (as
  // a real value) and is removed from the table.
  CDF_Logarithmic = 128,
};

// The flag byte of the seven switches, bits 1 to 64 in this order.
quint8 BuildCurveDrawFlags(bool AMirrorX, bool AMirrorY, bool ACloseToAxis, bool ASwitchXY, bool ABreakAtRecord,
                           bool ANoFill, bool ANoFill2);

// The curve, with the area between it and the axis filled by the sign outline's sign
// and the curve drawn with its outline. Nothing for a table of fewer than 2 records.
void DrawCurveFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                        const TVL_DrawOptions& DrawOpt, quint8 Layer, const QRect& Rect, TVClass_Table* Table,
                        const TVClass_SignOutLine* SignOutLine, quint8 Flags);
// The same curve from its points in an array (X from field 0, Y from field 1, Breaks
// from the state), for callers that computed them without a table; LogBase stands
// for the last record of a logarithmic table, which the array does not carry.
void DrawCurveFromPoints(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                         const TVL_DrawOptions& DrawOpt, quint8 Layer, const QRect& Rect,
                         const std::vector<TCurvePoint>& Points, const TVClass_SignOutLine* SignOutLine, quint8 Flags,
                         double LogBase);
// The points of a table as DrawCurveFromPoints takes them.
std::vector<TCurvePoint> ReadCurvePoints(const TVClass_Table& Table);
// Solid bands between the axis and the curve in the colour of each record: stepped,
// one band from every odd record to the next; continuous, every record that does not
// break reaching halfway to its neighbours.
void DrawColorBandsFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                             const TVL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool Stepped, quint8 Layer,
                             const QRect& Rect, TVClass_Table* Table);
// The area between the curve of field 0 and the curve of field 2, one polygon a run
// of records between breaks.
void DrawRangeAreaFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                            const TVL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoFill, quint8 Layer,
                            const QRect& Rect, TVClass_Table* Table, const TVClass_SignOutLine* SignOutLine);
