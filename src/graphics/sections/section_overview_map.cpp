// The overview map of a cross section in the editor: objects, feet of projections and the
// section line in pixels on a small canvas, with zoom and wheel.

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/device_context.h"
#include "drawing/world_system.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/elements/section_params.h"

namespace {

// Red sits in the lowest byte and blue in the third, as in a Windows COLORREF: 0x0000FF is red,
// 0xFF0000 blue.
constexpr quint32 kBlack = 0x000000;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kPurple = 0x800080;
constexpr quint32 kGreen = 0x008000;
constexpr quint32 kBlue = 0xFF0000;

// Both edges are excluded: on a map 200 wide, X may be 1 to 199.
bool InsideMap(const TPreviewPaintBox& AMap, qint32 X, qint32 Y) {
  return X > 0 && X < AMap.Width && Y > 0 && Y < AMap.Height;
}

}  // namespace

// The range can only grow here, so the four limits must already hold a range; CalcMap has the
// objects fill them first.
void TVClass_Section::ExtendMapRange(double AX, double AY) {
  MinSectionXCoord = std::min(MinSectionXCoord, AX);
  MaxSectionXCoord = std::max(MaxSectionXCoord, AX);
  MinSectionYCoord = std::min(MinSectionYCoord, AY);
  MaxSectionYCoord = std::max(MaxSectionYCoord, AY);
}

void TVClass_Section::CalcMap() {
  TVClass_SectionObjects* objects = SectionObjects();
  if (!objects || !objects->CalcMinMax(MinSectionXCoord, MinSectionYCoord, MaxSectionXCoord, MaxSectionYCoord))
    return;
  // Taken before the section points and the margin widen the range, so FMaxExtend covers the
  // objects alone.
  FMaxExtend = std::max(MaxSectionXCoord - MinSectionXCoord, MaxSectionYCoord - MinSectionYCoord);
  if (TVClass_SectionPoints* points = SectionPoints())
    for (qint32 i = 0; i < points->Count(); ++i)
      if (const TVClass_SectionPoint* p = points->Point(i)) ExtendMapRange(p->XCoord(), p->YCoord());
  // The margin comes from the width alone and is added on both axes.
  const double m = std::nearbyint((MaxSectionXCoord - MinSectionXCoord) / 10);
  // Objects from 1000 to 1500 with no point beyond them give m = 50 and the range 950 to 1550. A
  // width below 5 rounds to 0 and leaves no margin.
  MinSectionXCoord -= m;
  MaxSectionXCoord += m;
  MinSectionYCoord -= m;
  MaxSectionYCoord += m;
}

// Scale is map units per pixel and must not be 0. The results count from the corner of the map,
// without VX and VY, which the drawing methods add.
void TVClass_Section::CalcMapObjectsCoords(double MiR, double MiH, double /*MaR*/, double MaH, double Scale) {
  const TVClass_SectionParams* params = SectionParams();
  const bool south = params && params->SouthernHemisphere();
  // Pixels grow downwards, so the north puts the largest Y at the top and the south the smallest.
  // With MiH 150, MaH 350 and Scale 2, a Y of 300 lands at pixel 25 in the north and 75 in the
  // south.
  auto mapY = [&](double AY) { return south ? AY - MiH : MaH - AY; };
  if (TVClass_SectionObjects* objects = SectionObjects())
    for (qint32 i = 0; i < objects->Count(); ++i) {
      TVClass_SectionObject* o = objects->Object(i);
      if (!o) continue;
      o->MapPapX = RoundToInt32((o->XCalcCoord() - MiR) / Scale);
      o->MapPapY = RoundToInt32(mapY(o->YCalcCoord()) / Scale);
      // Only a projection has its foot refreshed; for other objects MapVIX and MapVIY keep older
      // values, so check the position type before reading them.
      if (o->PositionType() == spt_projection) {
        o->MapVIX = RoundToInt32((o->XIntersectCoord() - MiR) / Scale);
        o->MapVIY = RoundToInt32(mapY(o->YIntersectCoord()) / Scale);
      }
    }
  if (TVClass_SectionPoints* points = SectionPoints())
    for (qint32 i = 0; i < points->Count(); ++i) {
      TVClass_SectionPoint* p = points->Point(i);
      if (!p) continue;
      qint32 x = 0, y = 0;
      // Both axes go into locals first, so a point gets either a full pair or the marker below,
      // not one fresh and one stale coordinate.
      if (PreviewPixel(p->XCoord() - MiR, Scale, x) && PreviewPixel(mapY(p->YCoord()), Scale, y)) {
        p->PapX = x;
        p->PapY = y;
      } else {
        p->PapX = p->PapY = std::numeric_limits<qint32>::max();
      }
    }
}

void TVClass_Section::ClearMap(TPreviewPaintBox& TheMap) const {
  TheMap.Canvas.FillRect(TheMap.ClientRect(), TDCBrush::Solid(0xFFFFFF));
}

void TVClass_Section::DrawMapFrame(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap) {
  // A canvas of 40 pixels or less has no scale: nothing is drawn on it.
  if (!TheMap.HasPlanArea()) return;
  const double spanX = MaxSectionXCoord - MinSectionXCoord, spanY = MaxSectionYCoord - MinSectionYCoord;
  // Units per pixel, from the tighter axis: spans of 600 by 200 on a canvas of 340 by 240 give
  // max(2, 1) = 2 at factor 1, a frame of 300 by 100 pixels. DrawMapObjects and DrawMapObjectsLine
  // read this member, so the frame is drawn first.
  MapScreenScale = std::max(spanX / (TheMap.Width - 40), spanY / (TheMap.Height - 40)) / MapScaleFactor;
  // NaN needs isfinite, because it also fails the test for <= 0.
  if (!std::isfinite(MapScreenScale) || MapScreenScale <= 0) return;
  TheMap.Canvas.Rectangle(VX, VY, DeviceCoord(VX, spanX / MapScreenScale), DeviceCoord(VY, spanY / MapScreenScale));
}

void TVClass_Section::DrawMapObjects(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap) {
  if (!TheMap.HasPlanArea()) return;
  CalcMapObjectsCoords(MinSectionXCoord, MinSectionYCoord, 0, MaxSectionYCoord, MapScreenScale);
  TVDeviceContext& dc = TheMap.Canvas;
  if (TVClass_SectionObjects* objects = SectionObjects())
    for (qint32 i = 0; i < objects->Count(); ++i) {
      const TVClass_SectionObject* o = objects->Object(i);
      if (!o) continue;
      const qint32 x = SaturateInt32(qint64(VX) + o->MapPapX), y = SaturateInt32(qint64(VY) + o->MapPapY);
      if (!InsideMap(TheMap, x, y)) continue;
      SetPreviewPenColor(dc, o->ListViewUI_ItemIsSelected() ? kRed : kBlack);
      dc.Ellipse(x - 3, y - 3, x + 3, y + 3);
      if (!o->LongName().isEmpty()) dc.TextOut(x - 7, y - 16, o->LongName());
    }
  SetPreviewPenColor(dc, kBlack);
}

void TVClass_Section::DrawMapObjectsLine(qint32 VX, qint32 VY, TPreviewPaintBox& TheMap) {
  if (!TheMap.HasPlanArea()) return;
  CalcMapObjectsCoords(MinSectionXCoord, MinSectionYCoord, 0, MaxSectionYCoord, MapScreenScale);
  TVDeviceContext& dc = TheMap.Canvas;
  if (TVClass_SectionObjects* objects = SectionObjects())
    for (qint32 i = 0; i < objects->Count(); ++i) {
      const TVClass_SectionObject* o = objects->Object(i);
      if (!o) continue;
      const qint32 x = SaturateInt32(qint64(VX) + o->MapPapX), y = SaturateInt32(qint64(VY) + o->MapPapY);
      if (!InsideMap(TheMap, x, y)) continue;
      const TSectionPositionType kind = o->PositionType();
      SetPreviewPenColor(dc, kind == spt_direct ? kRed : kind == spt_projection ? kPurple : kBlack);
      dc.Ellipse(x - 3, y - 3, x + 3, y + 3);
      if (kind == spt_projection) {
        dc.MoveTo(x, y);
        // The foot is not tested against the map, so the line runs towards it even when it lies
        // outside.
        dc.LineTo(SaturateInt32(qint64(VX) + o->MapVIX), SaturateInt32(qint64(VY) + o->MapVIY));
      }
      if (!o->LongName().isEmpty()) dc.TextOut(x - 7, y - 16, o->LongName());
    }
  if (TVClass_SectionPoints* points = SectionPoints()) {
    auto at = [&](const TVClass_SectionPoint& p) {
      return QPoint(SaturateInt32(qint64(VX) + p.PapX), SaturateInt32(qint64(VY) + p.PapY));
    };
    SetPreviewPenColor(dc, kGreen);
    for (qint32 i = 0; i < points->Count(); ++i)
      if (const TVClass_SectionPoint* p = points->Point(i); p && p->LocationID() == -1) {
        const QPoint c = at(*p);
        dc.Rectangle(c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3);
      }
    SetPreviewPenColor(dc, kBlue);
    for (qint32 i = 0; i < points->Count(); ++i)
      if (const TVClass_SectionPoint* p = points->Point(i)) {
        // Points outside the map stay in the line, as dropping one would join its neighbours
        // directly. The order in the collection is the course of the line.
        const QPoint c = at(*p);
        if (i == 0)
          dc.MoveTo(c.x(), c.y());
        else
          dc.LineTo(c.x(), c.y());
      }
  }
  SetPreviewPenColor(dc, kBlack);
}

void TVClass_Section::MapZoom(TSectionMapToolType ActPntType, const QPoint& MPoint, TPreviewScrollBar& HorSB,
                       TPreviewScrollBar& VerSB) {
  // Any tool but ZoomIn passes false. MapScaleFactor divides the scale in DrawMapFrame, so a
  // larger factor gives a larger map.
  PreviewZoom(MapScaleFactor, ActPntType == TSectionMapToolType::ZoomIn, MPoint, HorSB, VerSB);
}

QPoint TVClass_Section::ClientMousePosToMap(const QPoint& ClientMousePos, const TPreviewScrollBar& HorSB,
                                            const TPreviewScrollBar& VerSB) const {
  // A mouse at x 120 with the bar at 50 gives 150: the scroll position is added and 20 taken off,
  // half of the 40 pixels DrawMapFrame leaves free.
  return QPoint(ClientMousePos.x() + HorSB.Position - 20, ClientMousePos.y() + VerSB.Position - 20);
}

bool TVClass_Section::CheckMouseWheel(TPreviewPaintBox& TheMap, TSectionMapToolType ActPntType,
                                      const QPoint& MousePos, TPreviewScrollBar& HorSB, TPreviewScrollBar& VerSB) {
  // The wheel's direction is not passed in; the active tool decides between in and out. False
  // means the pointer is off the map and no zoom was made.
  if (!TheMap.ContainsScreenPoint(MousePos)) return false;
  MapZoom(ActPntType, ClientMousePosToMap(TheMap.ScreenToClient(MousePos), HorSB, VerSB), HorSB, VerSB);
  return true;
}
