// The site plan's preview map in the editor: the objects' extent, the final frame with
// its rounding grid and the objects, in pixels on a small canvas, with zoom.

#include <algorithm>
#include <cmath>

#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"

namespace {

// Colours are GDI values with red in the lowest byte, so 0x0000FF is red and not blue.
constexpr quint32 kBlack = 0x000000;
constexpr quint32 kRed = 0x0000FF;

// A distance that PreviewPixel cannot turn into a pixel count becomes 0, so callers can add the
// result to a position without a check of their own.
qint32 Pixel(double ADistance, double AScale) {
  qint32 p = 0;
  return PreviewPixel(ADistance, AScale, p) ? p : 0;
}

}  // namespace

// Needed before a redraw, since DrawMapFrame and DrawMapObjects paint over what the canvas already
// holds.
void TVClass_SitePlan::ClearMap(TPreviewPaintBox& TheMap) const {
  TheMap.Canvas.FillRect(TheMap.ClientRect(), TDCBrush::Solid(0xFFFFFF));
}

// Must run before DrawMapObjects: it finds the scale for the current zoom and stores each object's
// map position. The range shown is the union of the objects' extent and the final frame; without
// objects the inverted extent (1e27, -1e27) loses every comparison and the frame alone counts.
void TVClass_SitePlan::DrawMapFrame(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap) {
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  TVClass_SitePlanParams* params = SitePlanParams();
  // A canvas of 40 pixels or less has no scale: nothing is drawn on it.
  if (!objects || !params || !TheMap.HasPlanArea()) return;
  const double W = TheMap.Width - 40, H = TheMap.Height - 40;
  double a = std::min(objects->ObjectsMinR, params->FinalMinR), b = std::max(objects->ObjectsMaxR, params->FinalMaxR);
  double c = std::min(objects->ObjectsMinH, params->FinalMinH), d = std::max(objects->ObjectsMaxH, params->FinalMaxH);
  // The width gives the margin of both axes.
  const double e = std::nearbyint((b - a) / 20);
  a -= e;
  b += e;
  c -= e;
  d += e;
  // World units per pixel. The larger ratio wins so that both axes fit: 11000 × 4400 on a free
  // area of 400 × 200 gives 27.5 and 22, so 27.5, and 13.75 at a zoom factor of 2.
  const double scale = std::max((b - a) / W, (d - c) / H) / MapScaleFactor;
  // A range without width and height ends here, leaving MapScreenScale and the objects' positions
  // from the last drawing.
  if (!std::isfinite(scale) || scale <= 0) return;
  MapScreenScale = scale;
  const bool south = params->SouthernHemisphere();
  TVDeviceContext& dc = TheMap.Canvas;

  SetPreviewPenColor(dc, kBlack);
  const qint32 left = SaturateInt32(qint64(VX) + Pixel(objects->ObjectsMinR - a, scale));
  const qint32 top = SaturateInt32(qint64(VY) + (south ? Pixel(objects->ObjectsMinH - c, scale)
                                                       : Pixel(d - objects->ObjectsMaxH, scale)));
  dc.Rectangle(left, top, SaturateInt32(qint64(left) + Pixel(objects->ObjectsMaxR - objects->ObjectsMinR, scale)),
               SaturateInt32(qint64(top) + Pixel(objects->ObjectsMaxH - objects->ObjectsMinH, scale)));

  // The final frame's top comes from the largest northing in both hemispheres.
  SetPreviewPenColor(dc, kRed);
  // Rectangle fills its inside with the selected brush; the null brush keeps the objects'
  // rectangle visible under the frame.
  const TDCBrush previousBrush = dc.SelectBrush(TDCBrush::Null());
  const qint32 X0 = SaturateInt32(qint64(VX) + Pixel(params->FinalMinR - a, scale));
  const qint32 Y0 = SaturateInt32(qint64(VY) + Pixel(d - params->FinalMaxH, scale));
  const qint32 X1 = SaturateInt32(qint64(X0) + Pixel(params->FinalMaxR - params->FinalMinR, scale));
  const qint32 Y1 = SaturateInt32(qint64(Y0) + Pixel(params->FinalMaxH - params->FinalMinH, scale));
  dc.Rectangle(X0, Y0, X1, Y1);
  const double step = params->RoundStep();
  // No step (or one giving more lines than pixels) ends the grid quietly.
  if (PrevShowGitt && step > 0 && std::isfinite(step)) {
    const double nx = std::trunc((params->FinalMaxR - params->FinalMinR) / step);
    const double ny = std::trunc((params->FinalMaxH - params->FinalMinH) / step);
    if (nx >= 0 && nx <= W * MapScaleFactor + 1)
      for (qint32 i = 0; i <= qint32(nx); ++i)
        if (const qint32 x = SaturateInt32(qint64(X0) + Pixel(i * step, scale)); x < X1) {
          dc.MoveTo(x, Y0);
          dc.LineTo(x, Y1);
        }
    if (ny >= 0 && ny <= H * MapScaleFactor + 1)
      for (qint32 j = 0; j <= qint32(ny); ++j)
        if (const qint32 y = SaturateInt32(qint64(Y0) + Pixel(j * step, scale)); y < Y1) {
          dc.MoveTo(X0, y);
          dc.LineTo(X1, y);
        }
  }
  SetPreviewPenColor(dc, kBlack);
  dc.SelectBrush(previousBrush);
  CalcMapPositions(a, c, d, MapScreenScale);
}

// Positions are relative to the map's corner, without the scroll offset, which DrawMapObjects
// adds. Pixels grow downward, so y is measured from the largest northing, or from the smallest in
// the southern hemisphere.
void TVClass_SitePlan::CalcMapPositions(double AMinR, double AMinH, double AMaxH, double AScale) {
  TVClass_SitePlanObjects* objects = SitePlanObjects();
  const TVClass_SitePlanParams* params = SitePlanParams();
  if (!objects) return;
  const bool south = params && params->SouthernHemisphere();
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (TVClass_SitePlanObject* o = objects->Object(i)) {
      o->MapPapX = Pixel(o->XCalcCoord() - AMinR, AScale);
      o->MapPapY = south ? Pixel(o->YCalcCoord() - AMinH, AScale) : Pixel(AMaxH - o->YCalcCoord(), AScale);
    }
}

void TVClass_SitePlan::DrawMapObjects(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap) {
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  if (!objects || !TheMap.HasPlanArea()) return;
  TVDeviceContext& dc = TheMap.Canvas;
  for (qint32 i = 0; i < objects->Count(); ++i) {
    const TVClass_SitePlanObject* o = objects->Object(i);
    if (!o) continue;
    const qint32 x = SaturateInt32(qint64(o->MapPapX) + VX), y = SaturateInt32(qint64(o->MapPapY) + VY);
    // The centre decides: an object on or beyond the canvas border is skipped together with its
    // name.
    if (x <= 0 || x >= TheMap.Width || y <= 0 || y >= TheMap.Height) continue;
    SetPreviewPenColor(dc, o->ListViewUI_ItemIsSelected() ? kRed : kBlack);
    dc.Ellipse(x - 3, y - 3, x + 3, y + 3);
    if (PrevShowNames && !o->LongName().isEmpty()) dc.TextOut(x - 7, y - 16, o->LongName());
  }
  SetPreviewPenColor(dc, kBlack);
}

// Only the factor and the scroll bars are handed on. The objects keep their old map positions
// until DrawMapFrame divides its scale by the new factor.
void TVClass_SitePlan::MapZoom(TSitePlanMapToolType ActPntType, const QPoint& MPoint, TPreviewScrollBar& HorSB,
                       TPreviewScrollBar& VerSB) {
  PreviewZoom(MapScaleFactor, ActPntType == TSitePlanMapToolType::ZoomIn, MPoint, HorSB, VerSB);
}
