// Interactive editing of the document: the host hands over left-button and keyboard
// events with device points, the current tool and the key states; the document
// creates, selects, moves and scales elements, draws polylines and stores an undo
// step after each finished change. Previews need the host's screen context and are
// left out without one.

#include <cmath>

#include "core/real_numbers.h"
#include "core/ui_graphic_notify.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_group.h"
#include "drawing/poly_points.h"
#include "framework/persistent/class_registry.h"

using namespace graphic_walk;

namespace {
// The element a creation tool makes: its class, whether it lives in a selected group,
// its preset sizes (-1: none), the style bits it loses, whether it starts at the
// group's top (y = 0) with the group's height, and the corner dragged (0: none).
struct TCreationTool {
  quint8 Tool;
  const char* ClassName;
  bool NeedsGroup;
  // These are applied only when they are 0 or more, so -1 keeps whatever AfterInsert has set,
  // while a 0 in the table would really be written to the element.
  qint32 XWide, MinXWide, MinYWide;
  // Read only for tools with FullHeight; a value given in another row would have no effect.
  quint16 RemovedStyles;
  bool FullHeight;
  // A corner above 0 makes the release size the element by the drag and drop it after a click
  // without drag. With 0 the release moves the element instead, and a plain click keeps it at its
  // preset size.
  quint8 Corner;
};
// For example VLOT_DrawDepthScale needs a selected group, gets a width of 100 with minimums of 50
// and 200, starts at y = 0 and has corner 0, so dragging shifts it and does not size it.
constexpr TCreationTool kCreationTools[] = {
    {VLOT_DrawLog, "TVClass_DrawLog", true, -1, 400, 200, 0, false, 4},
    {VLOT_DrawWell, "TVClass_DrawWell", true, -1, 400, 200, 0, false, 4},
    {VLOT_DrawDepthScale, "TVClass_DrawDepthScale", true, 100, 50, 200, GBS_MoveV | GBS_ScaleV | GBS_ScaleH, true, 0},
    {VLOT_DrawGWater, "TVClass_DrawGWater", true, 100, 50, 200, GBS_MoveV | GBS_ScaleV, true, 0},
    {VLOT_DrawSamples, "TVClass_DrawSamples", true, -1, 100, 200, 0, false, 4},
    {VLOT_DrawVarText, "TVClass_DrawVarText", true, -1, -1, -1, 0, false, 4},
    {VLOT_DrawRectangle, "TVClass_DrawRectangle", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawEllipse, "TVClass_DrawEllipse", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawCircle, "TVClass_DrawCircle", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawText, "TVClass_DrawText", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawLine, "TVClass_DrawLine", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawPolyLine, "TVClass_DrawPolyLine", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawPicture, "TVClass_DrawPicture", false, -1, -1, -1, 0, false, 4},
    {VLOT_SObjectFrame, "TVClass_SObjectFrame", false, -1, 500, 200, 0, false, 4},
    {VLOT_DrawDataSequence, "TVClass_DrawDataSequence", true, -1, 50, 200, 0, false, 4},
    {VLOT_DrawSymbol, "TVClass_DrawSymbol", false, -1, -1, -1, 0, false, 4},
    {VLOT_DrawSymbolLog, "TVClass_DrawSymbolLog", true, 30, 20, 100, GBS_MoveV | GBS_ScaleV, true, 0},
    {VLOT_DrawVarPicture, "TVClass_DrawVarPicture", true, -1, -1, -1, 0, false, 4},
    {VLOT_DrawVDChart, "TVClass_DrawVDChart", true, -1, -1, -1, 0, false, 4},
    {VLOT_DrawReport, "TVClass_DrawReport", true, -1, 30, 10, 0, false, 4},
    {VLOT_MObjectFrame, "TVClass_MObjectFrame", false, -1, 500, 200, 0, false, 4},
    {VLOT_DrawGraphicLegend, "TVClass_DrawGraphicLegend", true, -1, -1, -1, 0, false, 4},
};

// The result also serves as the test for a creation tool: the other handlers only check it against
// null. The first matching row wins, so a tool needs exactly one row.
const TCreationTool* CreationTool(quint8 ATool) {
  for (const TCreationTool& t : kCreationTools)
    if (t.Tool == ATool) return &t;
  return nullptr;
}

// Frames skip the lookup of the selected group on the press, so they go into the document's own
// list even while a group is selected.
bool IsFrameTool(quint8 ATool) { return ATool == VLOT_SObjectFrame || ATool == VLOT_MObjectFrame; }

// Left and top belong to the rectangle, right and bottom do not: with a left edge of 10 and a
// RectRight of 20, x = 10 to 19 is inside and 20 is outside.
bool InRect(const QRect& R, const QPoint& P) {
  return P.x() >= R.left() && P.x() < RectRight(R) && P.y() >= R.top() && P.y() < RectBottom(R);
}

// Null in gives null out, so callers can pass G4_SelectedElement unchecked and test only the
// result.
TVClass_DrawPolyLine* AsPoly(TVClass_GraphicElementar* E) { return dynamic_cast<TVClass_DrawPolyLine*>(E); }

bool IsSelectionTool(quint8 ATool) { return ATool == VLOT_Null || ATool == VLOT_PenTool; }

// Draws in inverting mode with the dotted one-pixel black pen and no fill, so that the
// same drawing a second time erases it; the context's mode and pen come back afterwards.
template <class F>
void WithPreviewPen(TVDeviceContext* ADC, const F& ADraw) {
  // Callers pass UIScreenDC as it is; without a context the drawing function is not run at all.
  if (!ADC) return;
  const TDCKeep keep(*ADC);
  // The result of this mode is NOT (screen XOR pen). With the black pen a white pixel FFFFFF turns
  // to 000000 and the second drawing turns it back to FFFFFF. This only works if both drawings
  // cover the same pixels.
  ADC->SetROP2(R2_NOTXORPEN);
  ADC->SelectPen(TDCPen::Create(PS_DOT, 1, 0));
  ADC->SelectBrush(TDCBrush::Null());
  ADraw(*ADC);
}
}  // namespace

// A press either starts a drag, which it signals by setting G4_MouseLButtonOK, or leaves that flag
// false so that the following moves and the release do nothing. G4_OriMousePosLeftClick is the
// origin from which the later drag offsets are measured, and G4_ActCorner says whether the drag
// sizes or moves.
void TVClass_Graphic::UI_LButtonDown(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool ACtrl, bool AAlt) {
  qint32 twoPixels = 0, catchDistance = 0;
  QPoint p;
  G4_GetMouseWorldParams(UIScreenWorld, AMousePoint, twoPixels, catchDistance, p);
  const TVL_GraphicEditorOptions& o = GraphicEditorOptions();

  // A further vertex of the polyline being drawn.
  if (ATool == VLOT_DrawPolyLine && G4_PolyStarted && CanEdit()) {
    TVClass_DrawPolyLine* poly = AsPoly(G4_SelectedElement);
    if (!poly) return;
    // A click outside the group adds no vertex but keeps the polyline open. The cleared flag also
    // stops UI_LButtonDblClk from ending the line at such a point.
    if (G4_SingleSelectedGroup && !InRect(G4_SingleSelectedGroup->ExtR, p)) {
      G4_LastPolyPointOK = false;
      return;
    }
    if (o.SnapActive) G4_FindASnap(nullptr, p);
    // The offset comes from the last mouse move and not from this press, so with Shift the vertex
    // lands where the corrected rubber segment ended.
    G4_ActByX = G4_OldMousePos.x() - G4_OriMousePosLeftClick.x();
    G4_ActByY = G4_OldMousePos.y() - G4_OriMousePosLeftClick.y();
    CheckByXByY(G4_ActCorner, true, AShift, twoPixels, G4_ActByX, G4_ActByY);
    // A click on the previous vertex adds no second vertex on the same spot; the state below is
    // still set up for the next segment.
    if (p != G4_OriMousePosLeftClick) {
      // The rubber segment gives way to the segment the new vertex ends.
      if (!G4_FirstMouseMove) UI_EraseMouseFaks(ATool);
      if (AShift) p = G4_OriMousePosLeftClick + QPoint(G4_ActByX, G4_ActByY);
      const TVClass_GraphicPage* page = GetGraphicPageClass();
      // Each vertex is stored in page units together with its world coordinates; without a page
      // the world values are 0.
      poly->PolyPoints()->AddPoint(p.x(), p.y(), page ? page->GetWX(p.x()) : 0, page ? page->GetWY(p.y()) : 0);
      poly->SetExtention();
      if (UIScreenDC) poly->DrawNewTeil(UIScreenDC, UIScreenWorld);
      G4_RefreshSelectedObjName();
    }
    // The new vertex is the origin of the next rubber segment. G4_MouseLButtonOK stays set
    // although the button is released, so that moves keep drawing the segment between the clicks.
    G4_OriMousePosLeftClick = G4_OldMousePos = p;
    G4_FirstMouseMove = G4_MouseLButtonOK = G4_LastPolyPointOK = true;
    return;
  }

  G4_OriMousePosLeftClick = G4_OldMousePos = p;
  // Cleared first, so that each early return below leaves no drag active.
  G4_MouseLButtonOK = false;
  G4_FirstMouseMove = true;
  G4_SingleSelectedGroup = nullptr;
  G4_ActCorner = 0;
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();

  if (const TCreationTool* tool = CreationTool(ATool)) {
    if (!CanEdit()) return;
    if (o.SnapActive) G4_FindASnap(nullptr, p);
    if (!IsFrameTool(ATool)) {
      // The group has to be read before UI_UnselectAll clears the selection it is taken from.
      G4_SingleSelectedGroup = G4_GetSingleSelectedGroup();
      if (G4_SingleSelectedGroup && !InRect(G4_SingleSelectedGroup->ExtR, p)) return;
    }
    UI_UnselectAll();
    // Tools that live in a group end here without one. The selection is already cleared by then,
    // but no drag is started.
    if (tool->NeedsGroup && !G4_SingleSelectedGroup) return;
    const TV_VardokClass c = GetVardokClass(GetVardokClassGUID(QString::fromLatin1(tool->ClassName)));
    if (!c) return;
    TVClass_GraphicObjects* list =
        G4_SingleSelectedGroup ? G4_SingleSelectedGroup->GroupObjects() : GetGraphicObjects();
    auto* e = dynamic_cast<TVClass_GraphicElementar*>(list->AddClassToCollection(c));
    // The code below writes position and size through Basic(), so an element without it is taken
    // out of the list again.
    if (!e || !e->Basic()) {
      if (e) list->FreeI(e);
      return;
    }
    TVClass_GraphicBasic* b = e->Basic();
    // Runs before the presets, so that the values from the table are the ones that stay.
    e->AfterInsert(twoPixels, twoPixels, twoPixels, act);
    if (tool->XWide >= 0) b->SetXWide(tool->XWide);
    if (tool->MinXWide >= 0) b->SetMinXWide(tool->MinXWide);
    if (tool->MinYWide >= 0) b->SetMinYWide(tool->MinYWide);
    if (tool->FullHeight) {
      auto* frame = G4_SingleSelectedGroup;
      const bool single = frame && frame->Basic() && frame->Basic()->Ident() == VLOT_SObjectFrame;
      // In a VLOT_SObjectFrame the element gets the frame's own height, so a frame with a YWide of
      // 3000 gives 3000; in other groups it starts with 100.
      b->SetYWide(single ? frame->Basic()->YWide() : 100);
      e->RemoveStyle(tool->RemovedStyles);
    }
    b->SetXPos(p.x());
    b->SetYPos(tool->FullHeight ? 0 : p.y());
    if (const TVClass_GraphicPage* page = GetGraphicPageClass()) {
      // The world position is derived from the page position just set, so it has to follow SetXPos
      // and SetYPos.
      b->SetRXPos(page->GetWX(b->XPos()));
      b->SetRYPos(page->GetWY(b->YPos()));
    }
    e->SetExtention();
    b->SetSelected(true);
    G4_SelectedElement = e;
    G4_SelectionChangedToOne();
    // The press already sets the first vertex of a polyline. From here on further presses add
    // vertices, releases are ignored, and the double click ends the line.
    if (TVClass_DrawPolyLine* poly = AsPoly(e)) {
      const TVClass_GraphicPage* page = GetGraphicPageClass();
      poly->PolyPoints()->AddPoint(p.x(), p.y(), page ? page->GetWX(p.x()) : 0, page ? page->GetWY(p.y()) : 0);
      poly->SetExtention();
      G4_PolyStarted = G4_LastPolyPointOK = true;
    }
    // Corner 4 is the lower right one, so the press point stays the upper left corner while the
    // drag pulls the opposite one.
    G4_ActCorner = tool->Corner;
    G4_MouseLButtonOK = true;
    return;
  }

  if (ATool == VLOT_PolyEdit) {
    TVClass_DrawPolyLine* poly = CanEdit() ? AsPoly(G4_SelectedElement) : nullptr;
    if (!poly) return;
    // Ctrl inserts a vertex at the point, and the press ends there without a drag. The count is
    // tested first, so a line that has 8192 vertices gets no more.
    if (ACtrl) {
      QRect update;
      if (poly->PolyPoints()->Count() < 8192 && poly->InsertKnoten(p, update)) G4_RefreshSelectedObjName();
      return;
    }
    // Only a press that finds a vertex starts a drag; a press elsewhere leaves the line as it is.
    if (!poly->FoundSelKnoten(p, UIScreenWorld)) return;
    G4_MouseLButtonOK = true;
    return;
  }

  // A quick layout's selection tool, and Ctrl with Alt, neither select nor move: the
  // release only follows a link area under the point.
  if ((IsQuickLayout() && ATool == VLOT_Null) || (ACtrl && AAlt)) {
    G4_MouseLButtonOK = true;
    return;
  }
  switch (ATool) {
    case VLOT_Null: {
      if (!CanEdit()) return;
      if (TVClass_GraphicElementar* s = G4_SelectedElement) {
        const TVClass_GraphicBasic* b = s->Basic();
        const auto hit = [&](const QPoint& C) {
          // The difference is taken in 64 bits, since two distant 32-bit coordinates could
          // overflow. The catch area is a square with its border included: with a distance of 5
          // around 100, the values 95 to 105 hit.
          return qAbs(qint64(p.x()) - C.x()) <= catchDistance && qAbs(qint64(p.y()) - C.y()) <= catchDistance;
        };
        QList<QPair<quint8, QPoint>> corners;
        // A line is caught at its two end points, because the other two corners of its rectangle
        // do not lie on it. The numbers 1 and 4 match the upper left and lower right corner of
        // other elements.
        if (b && b->Ident() == VLOT_DrawLine)
          corners = {{1, b->XYPos()}, {4, b->XYPosWide()}};
        else
          corners = {{1, {s->ExtR.left(), s->ExtR.top()}},
                     {2, {RectRight(s->ExtR), s->ExtR.top()}},
                     {3, {s->ExtR.left(), RectBottom(s->ExtR)}},
                     {4, {RectRight(s->ExtR), RectBottom(s->ExtR)}}};
        for (const auto& c : corners)
          if (hit(c.second)) {
            G4_ActCorner = c.first;
            // The drag is measured from the exact corner and not from the press point. With the
            // corner at x = 100, a press at 103 and a release at 150 give an offset of 50, which
            // brings the corner to 150.
            G4_OriMousePosLeftClick = G4_OldMousePos = c.second;
            break;
          }
      }
      // A caught corner keeps the selection as it is. Otherwise a group under the point comes
      // before a single element, and a press on neither clears the selection, so that the drag
      // becomes a rubber band.
      if (G4_ActCorner == 0) {
        TVClass_GraphicObjects* top = GetGraphicObjects();
        if (TVClass_GraphicElementar* g = top->GetSelectableGroupByMouse(ACtrl, p, catchDistance)) {
          if (AShift) {
            g->SetSelection(UIScreenDC, &UIScreenWorld, act, all, !g->IsSelected(act, all));
            G4_SelectionChangedSelectUnknown();
          } else {
            SetSelectionToThis(g);
          }
        } else if (TVClass_GraphicElementar* e = top->GetSelectableElementByMouse(p, catchDistance, false)) {
          if (AShift) {
            // The direct parent of an element is the list that holds it, so the group is one step
            // further up. Shift does not toggle a member while its group is selected, as the group
            // already carries it along.
            auto* parent = dynamic_cast<TVClass_GraphicElementar*>(e->ParentVardok ? e->ParentVardok->ParentVardok
                                                                                     : nullptr);
            if (!(parent && parent->IsSelected(act, all))) {
              e->SetSelection(UIScreenDC, &UIScreenWorld, act, all, !e->IsSelected(act, all));
              G4_SelectionChangedSelectUnknown();
            }
          } else {
            SetSelectionToThis(e);
          }
        } else {
          UI_UnselectAll();
        }
      }
      break;
    }
    // Only starts the drag; the moves draw the rubber band and the release erases it without
    // changing the document.
    case VLOT_ZoomIn: break;
    // Returns before the drag flag is set, so the work is done with the press.
    case VLOT_SectionTool: FindSectionToolLayer(p, AShift); return;
    case VLOT_PenTool: {
      TVClass_GraphicElementar* e = GetGraphicObjects()->GetSelectableElementByMouse(p, catchDistance, true);
      if (!e) {
        // The count has to be read before UI_UnselectAll; the host is told only if something was
        // selected.
        if (G4_CountSelected > 0) GraphicNotify(MsgWinHandle, 16, 1, false);
        UI_UnselectAll();
        return;
      }
      if (SetSelectionToThis(e)) GraphicNotify(MsgWinHandle, 16, 1, false);
      break;
    }
    default: return;
  }
  G4_MouseLButtonOK = true;
}

// Each step erases the old preview, draws the new one and then marks that a preview is on the
// screen. G4_FirstMouseMove is true as long as there is none, because an erase would then draw one
// instead.
void TVClass_Graphic::UI_LButtonMouseMove(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool, bool) {
  const QPoint p(SaturateInt32(Round(UIScreenWorld.ConXW(AMousePoint.x()))),
                 SaturateInt32(Round(UIScreenWorld.ConYW(AMousePoint.y()))));
  // The bare cursor position is reported while nothing is dragged and while working on polylines.
  // In other drags UI_DrawMouseFaks reports the dragged element or selection.
  if (GraphicEditorOptions().ShowCursorPosition && ATool != VLOT_Null &&
      (!G4_MouseLButtonOK || ATool == VLOT_PolyEdit || G4_PolyStarted)) {
    if (TVClass_GraphicPage* page = GetGraphicPageClass()) {
      TVL_ObjPKoord& k = page->ObjPosPoint();
      k.ObjPointType = PPT_Curs;
      k.ObjPointX1 = p.x();
      k.ObjPointY1 = p.y();
      k.ObjPointWX1 = page->GetWX(p.x());
      k.ObjPointWY1 = page->GetWY(p.y());
    }
    GraphicNotify(MsgWinHandle, 3, 2, false);
  }
  if (!G4_MouseLButtonOK || p == G4_OldMousePos) return;
  if (!G4_FirstMouseMove) UI_EraseMouseFaks(ATool);
  UI_DrawMouseFaks(ATool, p, AShift);
  G4_OldMousePos = p;
  G4_FirstMouseMove = false;
}

// Turns the distance from the press point into a corrected offset, draws with it and remembers it.
// A press at (100, 100) and a mouse at (150, 120) give 50 and 20 before the correction.
void TVClass_Graphic::UI_DrawMouseFaks(quint8 ATool, const QPoint& APagePoint, bool AShift) {
  const qint32 twoPixels = SaturateInt32(Round(std::fabs(UIScreenWorld.ConToW(2))));
  qint32 x = APagePoint.x() - G4_OriMousePosLeftClick.x(), y = APagePoint.y() - G4_OriMousePosLeftClick.y();
  TVClass_GraphicElementar* e = G4_SelectedElement;
  if (CreationTool(ATool) || (IsSelectionTool(ATool) && G4_ActCorner > 0 && e)) {
    CheckByXByY(G4_ActCorner, G4_PolyStarted, AShift, twoPixels, x, y);
  } else if (IsSelectionTool(ATool) && G4_CountSelected > 0) {
    CheckByXByY(0, false, AShift, twoPixels, x, y);
  } else if (ATool == VLOT_PolyEdit) {
    if (auto* poly = AsPoly(e)) poly->KorrPolyEdit(x, y);
  }
  // The corrected offset is kept, not the mouse point, so that UI_EraseMouseFaks repeats exactly
  // what was drawn, even if Shift has changed in the meantime.
  G4_OldByX = x;
  G4_OldByY = y;
  DrawMouseFaksBy(ATool, x, y);
  if (x == 0 && y == 0) return;
  // The position report of what is dragged.
  if ((CreationTool(ATool) && !G4_PolyStarted) || (IsSelectionTool(ATool) && G4_CountSelected > 0)) {
    if (e) {
      e->SetPosPoint(2, G4_ActCorner, x, y);
      GraphicNotify(MsgWinHandle, 3, 1, false);
    } else if (!CreationTool(ATool)) {
      GraphicNotify(MsgWinHandle, 3, 3, false);
    }
  }
}

void TVClass_Graphic::UI_EraseMouseFaks(quint8 ATool) { DrawMouseFaksBy(ATool, G4_OldByX, G4_OldByY); }

// Serves both drawing and erasing. It reads the selected element, the corner and the selection
// count anew each time, so these must not change between the two calls; handlers therefore erase
// before they alter any of them.
void TVClass_Graphic::DrawMouseFaksBy(quint8 ATool, qint32 AByX, qint32 AByY) {
  TVClass_GraphicElementar* e = G4_SelectedElement;
  WithPreviewPen(UIScreenDC, [&](TVDeviceContext& DC) {
    if (CreationTool(ATool) || (IsSelectionTool(ATool) && G4_ActCorner > 0 && e)) {
      // A zero offset draws nothing, and erasing with the same zero offset also draws nothing, so
      // the two stay balanced.
      if (!e || (AByX == 0 && AByY == 0)) return;
      if (auto* poly = AsPoly(e); poly && G4_PolyStarted)
        poly->KnotenFaks(&DC, UIScreenWorld, AByX, AByY);
      else
        e->DrawFaks(&DC, 1, UIScreenWorld, G4_ActCorner, AByX, AByY);
    } else if (IsSelectionTool(ATool) && G4_CountSelected > 0) {
      if (AByX != 0 || AByY != 0) UI_DrawSelectedFaks(DC, AByX, AByY);
    } else if (IsSelectionTool(ATool) || ATool == VLOT_ZoomIn) {
      // The rubber band from the press point.
      const QPoint a = G4_OriMousePosLeftClick, b = a + QPoint(AByX, AByY);
      UIScreenWorld.Rectangle(DC, a.x(), a.y(), b.x(), b.y());
    } else if (ATool == VLOT_PolyEdit) {
      if (auto* poly = AsPoly(e)) poly->KnotenFaks(&DC, UIScreenWorld, AByX, AByY);
    }
  });
}

void TVClass_Graphic::UI_DrawSelectedFaks(TVDeviceContext& ADC, qint32 AByX, qint32 AByY) {
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  const auto outline = [&](TVClass_GraphicElementar* e) { e->DrawFaks(&ADC, 1, UIScreenWorld, 0, AByX, AByY); };
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    const bool selected = e->IsSelected(act, all);
    if (selected) outline(e);
    // A selected group moves with all its children, an unselected one with its selected ones.
    ForList(MembersOf(e), [&](TVClass_GraphicElementar* child) {
      // One condition for both cases outlines a child once. If it were outlined twice, for its
      // group and for itself, the inverting pen would erase it again.
      if (selected || child->IsSelected(act, all)) outline(child);
    });
  });
}

// Ends the drag: it erases the preview, applies the final offset to the elements, hands the area
// to repaint to the host through ARegion and stores the undo step. A polyline being drawn is left
// alone, since its vertices are set by presses.
void TVClass_Graphic::UI_LButtonUp(quint8 ATool, const QPoint& AMousePoint, bool AShift, bool ACtrl, bool AAlt,
                                   QRect* ARegion) {
  if (G4_PolyStarted || !G4_MouseLButtonOK) return;
  G4_MouseLButtonOK = false;
  qint32 twoPixels = 0, catchDistance = 0;
  QPoint p;
  G4_GetMouseWorldParams(UIScreenWorld, AMousePoint, twoPixels, catchDistance, p);
  if (!G4_FirstMouseMove) UI_EraseMouseFaks(ATool);
  const TVL_GraphicEditorOptions& o = GraphicEditorOptions();
  // Shared end of each finished change. It runs after the elements have been altered, so the undo
  // step holds the new state.
  const auto finish = [&](qint32 ATextId, const QString& APrefix) {
    CalcInvRgn(UIScreenWorld, ARegion);
    IsBadGraph = true;
    StoreToBackStream(APrefix, ATextId, false);
  };

  if (CreationTool(ATool)) {
    TVClass_GraphicElementar* e = G4_SelectedElement;
    if (o.SnapActive && G4_ActCorner > 0) G4_FindASnap(e, p);
    // Tested after snapping, so a drag that snaps back to its origin counts as a click too. Tools
    // with corner 0 pass on and keep their element.
    if (e && p == G4_OriMousePosLeftClick && G4_ActCorner > 0) {
      // A click without drag leaves nothing to size.
      G4_RemoveInsertedElement();
    } else if (e) {
      qint32 x = p.x() - G4_OriMousePosLeftClick.x(), y = p.y() - G4_OriMousePosLeftClick.y();
      CheckByXByY(G4_ActCorner, false, AShift, twoPixels, x, y);
      if (G4_SingleSelectedGroup) {
        G4_SingleSelectedGroup->SetUpNewElementar(e);
        G4_SingleSelectedGroup->ResetMoveStatus();
      }
      if (G4_ActCorner > 0) {
        bool done = false;
        // WithRenderCanvas may return without calling the function. The flag notices this, and the
        // corner is then moved without a context, so the sizing happens in either case.
        e->WithRenderCanvas([&](TVDeviceContext* ADC) {
          e->CornerMove(ADC, G4_ActCorner, ACtrl, x, y, twoPixels);
          done = true;
        });
        if (!done) e->CornerMove(nullptr, G4_ActCorner, ACtrl, x, y, twoPixels);
        SetGRLPagesC();
      } else {
        e->MoveBy(x, y);
        Recalc(e);
      }
      if (G4_SingleSelectedGroup) G4_SingleSelectedGroup->ResetMoveStatus();
      e->Link_RefreshDependingElements();
      finish(1518, e->GetObjName() + u' ');
    }
    // Sent after each release of a creation tool, also when the element was removed again or none
    // was made.
    GraphicNotify(MsgWinHandle, 2, 0, false);
    return;
  }

  if (ATool == VLOT_Null || ATool == VLOT_PenTool) {
    if (IsQuickLayout() || (AAlt && ACtrl)) {
      if (PORTAL_FindLinkItem(UIScreenWorld, AMousePoint)) GraphicNotify(MsgWinHandle, 30, 0, false);
      return;
    }
    TVClass_GraphicElementar* s = G4_SelectedElement;
    if (o.SnapActive && G4_ActCorner > 0 && s) G4_FindASnap(s, p);
    // A click without drag has done its work on the press, so nothing is moved and no undo step is
    // stored.
    if (p == G4_OriMousePosLeftClick) return;
    G4_ActByX = p.x() - G4_OriMousePosLeftClick.x();
    G4_ActByY = p.y() - G4_OriMousePosLeftClick.y();
    // Three cases follow: with no corner caught the selection moves, with nothing selected the
    // band selects, and with a caught corner the single element is sized.
    if (G4_ActCorner == 0 && G4_CountSelected > 0) {
      CheckByXByY(0, false, AShift, twoPixels, G4_ActByX, G4_ActByY);
      if (G4_ActByX != 0 || G4_ActByY != 0) {
        IntMoveSelectedObjects(G4_ActByX, G4_ActByY);
        GraphicNotify(MsgWinHandle, 26, 1, false);
        finish(1524, QString());
        if (G4_CountSelected > 1) GraphicNotify(MsgWinHandle, 3, 3, false);
      }
      // GetStatusPanelPosText adds these offsets to the position of a multiple selection, so a
      // leftover value would shift the numbers shown there.
      G4_ActByX = G4_ActByY = 0;
    } else if (G4_ActCorner == 0) {
      // The band ends inside the visible part of the page.
      const TWO_System& w = UIScreenWorld;
      // The world limits may run in either direction, hence the minimum and maximum. With limits
      // of 0 and 2000, a release at 2300 ends the band at 2000.
      p.setX(qBound(SaturateInt32(Round(qMin(w.WorldX1, w.WorldX2))), p.x(),
                    SaturateInt32(Round(qMax(w.WorldX1, w.WorldX2)))));
      p.setY(qBound(SaturateInt32(Round(qMin(w.WorldY1, w.WorldY2))), p.y(),
                    SaturateInt32(Round(qMax(w.WorldY1, w.WorldY2)))));
      // The band may be drawn in any direction: a press at (300, 200) and a release at (100, 50)
      // give left 100, top 50, right 300 and bottom 200.
      const qint32 l = qMin(p.x(), G4_OriMousePosLeftClick.x()), r = qMax(p.x(), G4_OriMousePosLeftClick.x());
      const qint32 t = qMin(p.y(), G4_OriMousePosLeftClick.y()), b = qMax(p.y(), G4_OriMousePosLeftClick.y());
      G4_SelectElementsInRect(RectLTRB(l, t, r, b));
      G4_SelectionChangedSelectUnknown();
    } else if (s) {
      CheckByXByY(G4_ActCorner, false, AShift, twoPixels, G4_ActByX, G4_ActByY);
      if (G4_ActByX != 0 || G4_ActByY != 0) {
        bool done = false;
        s->WithRenderCanvas([&](TVDeviceContext* ADC) {
          s->CornerMove(ADC, G4_ActCorner, ACtrl, G4_ActByX, G4_ActByY, twoPixels);
          done = true;
        });
        if (!done) s->CornerMove(nullptr, G4_ActCorner, ACtrl, G4_ActByX, G4_ActByY, twoPixels);
        G4_OneObjectKoordMessage();
        GraphicNotify(MsgWinHandle, 26, 1, false);
        finish(1525, QString());
      }
      G4_ActByX = G4_ActByY = 0;
    }
    return;
  }

  if (ATool == VLOT_PolyEdit) {
    TVClass_DrawPolyLine* poly = AsPoly(G4_SelectedElement);
    if (!poly) return;
    if (o.SnapActive) G4_FindASnap(poly, p);
    if (p == G4_OriMousePosLeftClick) return;
    // The extent has to be kept before MoveKnoten changes the line.
    V4_UpdRectOld = poly->ExtR;
    qint32 x = p.x() - G4_OriMousePosLeftClick.x(), y = p.y() - G4_OriMousePosLeftClick.y();
    // Applies the same correction as the preview, so the vertex lands where it was shown. The
    // offset can become 0 by it, which the next line tests.
    poly->KorrPolyEdit(x, y);
    if (x == 0 && y == 0) return;
    // Vertex moves store no undo step.
    poly->MoveKnoten(x, y);
    IsBadGraph = true;
    CalcInvRgn(UIScreenWorld, ARegion);
  }
}

// Returns true if the selected element handled the click or if a started polyline was ended; in
// the second case ARect holds the extent of the line.
bool TVClass_Graphic::UI_LButtonDblClk(const QPoint& AMousePoint, quint8 ATool, QRect& ARect) {
  ARect = QRect();
  if (ATool == VLOT_Null || ATool == VLOT_PenTool) {
    G4_MouseLButtonOK = false;
    if (G4_SelectedElement && G4_SelectedElement->MOUSE_DblClickHandled()) return true;
    Q_UNUSED(AMousePoint);
    GraphicNotify(MsgWinHandle, 25, 0, false);
  }
  // With no polyline under way, or after a last click outside its group, there is nothing to end.
  if (!(G4_PolyStarted && G4_LastPolyPointOK)) return false;
  G4_PolyStarted = false;
  G4_ActCorner = 0;
  G4_MouseLButtonOK = false;
  TVClass_DrawPolyLine* poly = AsPoly(G4_SelectedElement);
  if (!poly) return false;
  poly->SetExtention();
  ARect = poly->ExtR;
  // A single vertex makes no segment, so the element is removed and no undo step is stored. ARect
  // was filled before that, while the element still existed.
  if (poly->PolyPoints()->Count() <= 1) {
    G4_RemoveInsertedElement();
    return true;
  }
  poly->CalcWorldExt();
  StoreToBackStream(poly->GetObjName() + u' ', 1518, true);
  IsBadGraph = true;
  return true;
}

bool TVClass_Graphic::UI_KeyboardMoveSelectedObjects(qint32 AX, qint32 AY, QRect* ARegion) {
  qint32 twoPixels = 0, catchDistance = 0;
  QPoint p;
  // Only twoPixels is needed here for the correction, so an empty point is passed and the other
  // two results stay unused.
  G4_GetMouseWorldParams(UIScreenWorld, QPoint(), twoPixels, catchDistance, p);
  CheckByXByY(0, false, false, twoPixels, AX, AY);
  // The correction may reduce the step to nothing; false then tells the caller that nothing moved
  // and no undo step was stored.
  if (AX == 0 && AY == 0) return false;
  IntMoveSelectedObjects(AX, AY);
  CalcInvRgn(UIScreenWorld, ARegion);
  IsBadGraph = true;
  G4_CoordChangedUnknown();
  StoreToBackStream(1524);
  return true;
}

// Looks for unselected elements that share an edge with the selection's rectangle and notes the
// matches for UI_DrawPositionAligns. Like edges are compared exactly: if the selection's left is
// 120, another left of 120 matches, but a right edge of 120 does not.
bool TVClass_Graphic::UI_CheckShowPositionAligns() {
  if (!GraphicEditorOptions().ShowPositionAligns) return false;
  // The old edges are forgotten here without being erased, so lines still on the screen must first
  // be removed with UI_UnDrawPositionAligns.
  PositionAlignEdges = TVL_PositionAlignEdges();
  QRect sel;
  GetExtRForSelectedTypes(0, sel);
  if (sel.isNull()) return false;
  const qint32 act = ActLayer();
  const bool all = LAYER_AllEnabled();
  // The order left, top, right, bottom has to agree with the index in edge() and with Edges, which
  // UI_DrawPositionAligns reads by number.
  bool* flags[4] = {&PositionAlignEdges.EdgeLeft, &PositionAlignEdges.EdgeTop, &PositionAlignEdges.EdgeRight,
                    &PositionAlignEdges.EdgeBottom};
  const auto edge = [](const QRect& R, qint32 I) {
    return I == 0 ? R.left() : I == 1 ? R.top() : I == 2 ? RectRight(R) : RectBottom(R);
  };
  bool any = false;
  for (qint32 i = 0; i < 4; ++i)
    ForAll(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
      if (*flags[i] || e->IsSelected(act, all) || edge(e->ExtR, i) != edge(sel, i)) return;
      *flags[i] = true;
      PositionAlignEdges.Edges[i] = edge(sel, i);
      any = true;
    });
  return any;
}

bool TVClass_Graphic::UI_HasDrawPositionAligns() const {
  return PositionAlignEdges.EdgeLeft || PositionAlignEdges.EdgeTop || PositionAlignEdges.EdgeRight ||
         PositionAlignEdges.EdgeBottom;
}

void TVClass_Graphic::UI_DrawPositionAligns() {
  if (!UIScreenDC || !UI_HasDrawPositionAligns()) return;
  const TDCKeep keep(*UIScreenDC);
  UIScreenDC->SetROP2(R2_NOTXORPEN);
  // Width 0 gives a line of one pixel at any scale. The colour has to be the same for both
  // drawings, or the second one does not restore the screen.
  UIScreenDC->SelectPen(TDCPen::Create(PS_SOLID, 0, GraphicEditorOptions().PositionAlignColor));
  const qint32 w = GetPageSizeX(), h = GetPageSizeY();
  const TVL_PositionAlignEdges& a = PositionAlignEdges;
  if (a.EdgeLeft) UIScreenWorld.Line(*UIScreenDC, a.Edges[0], 0, a.Edges[0], h);
  if (a.EdgeRight) UIScreenWorld.Line(*UIScreenDC, a.Edges[2], 0, a.Edges[2], h);
  if (a.EdgeTop) UIScreenWorld.Line(*UIScreenDC, 0, a.Edges[1], w, a.Edges[1]);
  if (a.EdgeBottom) UIScreenWorld.Line(*UIScreenDC, 0, a.Edges[3], w, a.Edges[3]);
}

void TVClass_Graphic::UI_UnDrawPositionAligns() {
  // Drawn inverting: the second drawing erases the first.
  UI_DrawPositionAligns();
  PositionAlignEdges = TVL_PositionAlignEdges();
}

QString TVClass_Graphic::GetStatusPanelPosText() {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return QString();
  // A single element, or no multiple selection, takes the position kept by the page. For several
  // elements it is the upper left of their common rectangle plus the current offset: a left of 100
  // with an offset of 30 shows 130.
  if (G4_SelectedElement || G4_CountSelected < 2) return page->GetPosXTxt() + u'\t' + page->GetPosYTxt();
  QRect r;
  GetExtRForSelectedTypes(0, r);
  return page->GetPagePosXTxt(r.left() + G4_ActByX) + u'\t' + page->GetPagePosYTxt(r.top() + G4_ActByY);
}

QString TVClass_Graphic::GetStatusPanelSizeText() {
  TVClass_GraphicPage* page = GetGraphicPageClass();
  if (!page) return QString();
  if (G4_SelectedElement) return page->GetWideXTxt() + u'\t' + page->GetWideYTxt();
  // No single element and fewer than two selected leaves no size to show, so the text is empty.
  if (G4_CountSelected < 2) return QString();
  QRect r;
  GetExtRForSelectedTypes(0, r);
  return page->GetPageSizeXTxt(RectRight(r) - r.left()) + u'\t' + page->GetPageSizeYTxt(RectBottom(r) - r.top());
}

void TVClass_Graphic::UI_LanguageChanged() {
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* e) {
    auto* group = dynamic_cast<TVClass_GraphicGroup*>(e);
    bool refresh = false;
    if (group)
      ForList(group->GroupObjects(), [&](TVClass_GraphicElementar* m) {
        // One member that needs new data is enough to refresh the whole group; once it is found,
        // the remaining members are no longer asked.
        refresh = refresh || m->LanguageChangedNeedsDATARefresh();
      });
    if (refresh)
      group->DATA_Refresh();
    else
      Recalc(e);
  });
  // Runs once at the end, after all elements have been refreshed or recalculated.
  SetGRLPagesC();
}

// Counterpart of UI_EraseScrollFakse: erase before the view scrolls, draw afterwards. The same
// device point then lies on another page point, so the offset is worked out anew.
void TVClass_Graphic::UI_DrawScrollFakse(quint8 ATool, const QPoint& AMousePoint, bool AShift) {
  if (!G4_MouseLButtonOK || G4_FirstMouseMove) return;
  const QPoint p(SaturateInt32(Round(UIScreenWorld.ConXW(AMousePoint.x()))),
                 SaturateInt32(Round(UIScreenWorld.ConYW(AMousePoint.y()))));
  UI_DrawMouseFaks(ATool, p, AShift);
  G4_OldMousePos = p;
}

void TVClass_Graphic::UI_EraseScrollFakse(quint8 ATool, const QPoint& AMousePoint) {
  // Without a running drag or before its first move no preview is on the screen, and erasing would
  // leave one behind.
  if (!G4_MouseLButtonOK || G4_FirstMouseMove) return;
  UI_EraseMouseFaks(ATool);
  G4_OldMousePos = QPoint(SaturateInt32(Round(UIScreenWorld.ConXW(AMousePoint.x()))),
                          SaturateInt32(Round(UIScreenWorld.ConYW(AMousePoint.y()))));
}

// ADrawPoints does not decide whether the vertex marks appear, only whether they are drawn after
// the selection or before it; HidePolyPoints leaves them out in both cases.
void TVClass_Graphic::ShowPolyPoints(TVDeviceContext* ADC, const TWO_System& AWorld, bool ADrawPoints) {
  auto* poly = AsPoly(G4_SelectedElement);
  if (!ADC || !poly) return;
  TVL_DrawOptions options;
  const bool marks = !GraphicEditorOptions().HidePolyPoints;
  if (marks && !ADrawPoints) poly->DrawSelKnoten(ADC, AWorld, options);
  poly->DrawSelection(ADC, &AWorld, ActLayer(), LAYER_AllEnabled());
  if (marks && ADrawPoints) poly->DrawSelKnoten(ADC, AWorld, options);
}
