/*
 * Keeps the layers picked in a drawing and joins them into one closed polyline with a matching
 * fill. PickLayer adds, widens, trims or removes the item of a graphic element. The item list
 * stays sorted by left edge, which FillPolyPoints relies on to run along the tops from left to
 * right and back along the bottoms. PrepareConnection derives the sign outline from the first and
 * last item, and UI_AddSectionToolPoly makes a document element from the points and such an
 * outline; both need at least two items.
 */
#include "graphics/document/section_tool.h"

#include <algorithm>

#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_polyline.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"

using namespace graphic_walk;

TVO_SectionToolItem* TVO_SectionToolItems::Add(std::unique_ptr<TVO_SectionToolItem> AItem) {
  // The key is read before the item is moved into the list; afterwards AItem is empty.
  const qint32 key = AItem->RightInfo.Rectangle.left();
  // After every item of an equal or smaller key.
  const auto at = std::upper_bound(FItems.begin(), FItems.end(), key, [](qint32 K, const auto& I) {
    return K < I->RightInfo.Rectangle.left();
  });
  return FItems.insert(at, std::move(AItem))->get();
}

void TVO_SectionToolItems::Remove(const TVO_SectionToolItem* AItem) {
  std::erase_if(FItems, [&](const auto& I) { return I.get() == AItem; });
}

void TVO_SectionTool::Reset() {
  SectionToolItems.Clear();
  ToolStarted = false;
}

// One match is enough, because PickLayer adds an item only for an element that has none yet. The
// pointer is valid until the item is removed or the tool is reset.
TVO_SectionToolItem* TVO_SectionTool::FindItem(const TVClass_GraphicElementar* ALog) const {
  for (qint32 i = 0; i < SectionToolItems.Count(); ++i)
    if (SectionToolItems.At(i)->GraphicElement == ALog) return SectionToolItems.At(i);
  return nullptr;
}

// Answers whether the selection changed; AChanged then also covers the area to repaint. Sign, sign
// table and break percentage come from the first pick of an element, and later picks change only
// the vertical range. The left edge therefore stays the same and the list needs no resorting.
bool TVO_SectionTool::PickLayer(TVClass_GraphicElementar* ALog, const TVL_RightInfo& ALayer,
                                const TLayerSign& ALayerSign, const QString& ASignTab, TLayerSignType ASignMerge,
                                qint32 ABreakProz, bool AShift, QRect& AChanged) {
  TVO_SectionToolItem* item = FindItem(ALog);
  if (!item) {
    auto made = std::make_unique<TVO_SectionToolItem>();
    made->GraphicElement = ALog;
    made->RightInfo = ALayer;
    made->LayerSign = ALayerSign;
    made->SignTab = ASignTab;
    made->SignMergeTRC = ASignMerge;
    made->BreakProz = ABreakProz;
    AChanged = UnionLTRB(AChanged, ALayer.Rectangle);
    SectionToolItems.Add(std::move(made));
    return true;
  }
  if (!AShift) return false;
  QRect& r = item->RightInfo.Rectangle;
  const qint32 top = r.top(), bottom = RectBottom(r);
  const qint32 layerTop = ALayer.Rectangle.top(), layerBottom = RectBottom(ALayer.Rectangle);
  // Taken before r changes, so that the repaint area covers the old range as well as the picked
  // layer.
  AChanged = UnionLTRB(AChanged, UnionLTRB(r, ALayer.Rectangle));
  // Ranges that only touch do not overlap. With an item from 100 to 300, a layer from 50 to 100
  // goes on to the extension below.
  if (layerTop < bottom && layerBottom > top) {
    const bool atTop = layerTop <= top, atBottom = layerBottom >= bottom;
    qint32 newTop = top, newBottom = bottom;
    if (atTop) newTop = layerBottom;
    if (atBottom) newBottom = layerTop;
    // An item holds one unbroken range. From 100 to 300, a layer from 100 to 150 leaves 150 to
    // 300, while one from 200 to 250 would split the range and one from 100 to 300 would empty it,
    // so both remove the item.
    if ((!atTop && !atBottom) || newTop >= newBottom) {
      SectionToolItems.Remove(item);
      // r refers into the removed item and must not be used from here on.
      return true;
    }
    r = RectLTRB(r.left(), newTop, RectRight(r), newBottom);
    return true;
  }
  // A gap is taken in as well: 100 to 300 with a layer from 400 to 500 becomes 100 to 500.
  r = RectLTRB(r.left(), qMin(top, layerTop), RectRight(r), qMax(bottom, layerBottom));
  return true;
}

void TVO_SectionTool::FillPolyPoints(const IVardokGraphicPage* APage, TVClass_PolyPoints& APoints) const {
  FillPolyPoints(APage, APoints, GraphicEditorOptions().SectionToolConnectMode);
}

// The mode chooses where the outline meets the outer items: 1 at their facing edges, 2 at their
// middles, 3 at their far edges, any other value along every corner. The last point repeats the
// first, which closes the outline. For items from 0 to 10 and 30 to 40, both with top 0 and bottom
// 5, mode 1 gives (10,0), (30,0), (30,5), (10,5), (10,0).
void TVO_SectionTool::FillPolyPoints(const IVardokGraphicPage* APage, TVClass_PolyPoints& APoints,
                                     qint32 AMode) const {
  const qint32 n = SectionToolItems.Count();
  if (n == 0) return;
  const qint32 mode = AMode;
  struct TEdges {
    qint32 L, R, M, T, B;
  };
  const auto edges = [&](qint32 I) {
    const QRect& r = SectionToolItems.At(I)->RightInfo.Rectangle;
    const qint32 l = r.left(), rr = RectRight(r);
    return TEdges{l, rr, l + (rr - l) / 2, r.top(), RectBottom(r)};
  };
  const auto add = [&](qint32 X, qint32 Y) {
    // Without a page the world coordinates are 0 and only the paper coordinates count.
    APoints.AddPoint(X, Y, APage ? APage->GetWX(X) : 0, APage ? APage->GetWY(Y) : 0);
  };
  // Forward along the tops.
  for (qint32 i = 0; i < n; ++i) {
    const TEdges e = edges(i);
    // A single item counts as first, not last, so it yields only its top points.
    const bool first = i == 0, last = i == n - 1 && n > 1;
    if (first) {
      if (mode == 1) add(e.R, e.T);
      else if (mode == 2) add(e.M, e.T);
      else if (mode == 3) add(e.L, e.T);
      else add(e.L, e.T), add(e.R, e.T);
    } else if (last) {
      if (mode == 1) add(e.L, e.T), add(e.L, e.B);
      else if (mode == 2) add(e.M, e.T), add(e.M, e.B);
      else if (mode == 3) add(e.R, e.T), add(e.R, e.B);
      else add(e.L, e.T), add(e.R, e.T), add(e.R, e.B), add(e.L, e.B);
    } else {
      if (mode == 2 || mode == 3) add(e.M, e.T);
      else add(e.L, e.T), add(e.R, e.T);
    }
  }
  // Back along the bottoms.
  for (qint32 i = n - 2; i >= 0; --i) {
    const TEdges e = edges(i);
    if (i > 0) {
      if (mode == 2 || mode == 3) add(e.M, e.B);
      else add(e.R, e.B), add(e.L, e.B);
    } else {
      if (mode == 1) add(e.R, e.B), add(e.R, e.T);
      else if (mode == 2) add(e.M, e.B), add(e.M, e.T);
      else if (mode == 3) add(e.L, e.B), add(e.L, e.T);
      else add(e.R, e.B), add(e.L, e.B), add(e.L, e.T);
    }
  }
}

// Exactly two items, so a third pick does not ask for an automatic connection again.
bool TVO_SectionTool::CheckAutoConnect2() const {
  return GraphicEditorOptions().SectionToolAutoConnect && SectionToolItems.Count() == 2;
}

bool TVO_SectionTool::PrepareConnection(TVClass_SignOutLine& ASignOutLine) {
  // Cleared first, so that an early exit cannot leave the answer of an earlier connection.
  AutoFillOK = false;
  if (SectionToolItems.Count() < 2) return false;
  try {
    const TVO_SectionToolItem* first = SectionToolItems.At(0);
    const TVO_SectionToolItem* last = SectionToolItems.At(SectionToolItems.Count() - 1);
    const TDrawSign firstSign = first->LayerSign.CreateMainSign(0), lastSign = last->LayerSign.CreateMainSign(0);
    TVClass_GraphicSign* sign = ASignOutLine.GetSign();
    if (!sign || !sign->GetSignDefs()) return false;
    TVClass_MergedSign* defs = sign->GetSignDefs();
    defs->SetSignType(FTVL_Vector);
    defs->SetSignTab(first->SignTab);
    // The first item's sign is the starting point and remains when the sign tables differ or the
    // signs can be neither matched nor mixed.
    sign->BuildFromDrawSign(firstSign);
    // Sign indexes are compared and mixed only within the same table.
    if (first->SignTab.compare(last->SignTab, Qt::CaseInsensitive) == 0) {
      if (firstSign.EqualWith(lastSign)) {
        AutoFillOK = GraphicEditorOptions().SectionToolAutoFill;
      } else if (firstSign.MainSignC == 1 && lastSign.MainSignC == 1) {
        // Two single signs make one mixed sign.
        const qint32 indexes[4] = {firstSign.MainSign[0].Index, lastSign.MainSign[0].Index, 0, 0};
        for (qint32 m = 1; m <= 4; ++m)
          if (TVClass_SingleSign* s = defs->MainSign(m)) {
            // Slots 1 and 2 take the two signs at equal intensity; slots 3 and 4 get index 0.
            s->SetIndex(quint16(indexes[m - 1]));
            if (m <= 2) s->SetIntensity(3);
          }
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

// ---- The document's side ----------------------------------------------------------------------

TVO_SectionTool& TVClass_Graphic::GetSectionTool() {
  if (!SectionTool) SectionTool = std::make_shared<TVO_SectionTool>();
  return *SectionTool;
}

void TVClass_Graphic::ResetSectionTool() { GetSectionTool().Reset(); }

// Asks without creating the tool, unlike GetSectionTool.
bool TVClass_Graphic::SectionToolStarted() const { return SectionTool && SectionTool->ToolStarted; }

void TVClass_Graphic::SetSectionToolStarted(bool AValue) { GetSectionTool().ToolStarted = AValue; }

void TVClass_Graphic::FindSectionToolLayer(const QPoint& APoint, bool AShift) {
  V4_UpdRectNew = QRect();
  TVO_SectionTool& tool = GetSectionTool();
  const qint32 page = GetActiveGraphPage();
  ForList(GetGraphicObjects(), [&](TVClass_GraphicElementar* g) {
    TVClass_GraphicObjects* members = MembersOf(g);
    for (qint32 i = 0; members && i < members->Count(); ++i) {
      auto* log = dynamic_cast<IVardokSectionToolLog*>(members->Element(i));
      QRect changed;
      if (log && log->FindSectionToolLayer(tool, page, APoint, AShift, changed)) {
        AddRectToUpdNew(changed);
        // Ends the search in this object's members only; the other objects in the list are still
        // asked.
        break;
      }
    }
  });
}

void TVClass_Graphic::ShowSelectedSectionToolLayers(TVDeviceContext* ADC, const TWO_System& AWorld) {
  if (!ADC || !SectionTool || SectionTool->SectionToolItems.Count() == 0) return;
  const quint32 colour = GraphicEditorOptions().SectionToolColor;
  const TDCKeep keep(*ADC);
  // With this mode, drawing the same handles a second time restores the pixels beneath.
  ADC->SetROP2(R2_NOTXORPEN);
  ADC->SelectBrush(TDCBrush::Solid(colour));
  ADC->SelectPen(TDCPen::Create(PS_SOLID, 0, colour));
  for (qint32 i = 0; i < SectionTool->SectionToolItems.Count(); ++i)
    AWorld.DrawSelectionPoints(*ADC, SectionTool->SectionToolItems.At(i)->RightInfo.Rectangle,
                               GraphicInteractionSettings().SelectionHandleSize, AllSelectionCorners);
}

void TVClass_Graphic::UI_AddSectionToolPoly(const TVClass_SignOutLine& ASignOutLine) {
  if (!SectionTool || SectionTool->SectionToolItems.Count() < 2) return;
  auto* poly = GetGraphicObjects()->AddClassToCollection<TVClass_DrawPolyLine>();
  poly->Basic()->SetLayer(ActLayer());
  poly->AddStyle(GBS_Fixed);
  SectionTool->FillPolyPoints(GetGraphicPageClass(), *poly->PolyPoints());
  if (TVClass_SignOutLine* own = poly->SignOutLine()) own->AssignClass(&ASignOutLine);
  // Points, style and outline must be set by now, because the calculation works on the finished
  // polyline.
  if (UIScreenDC)
    poly->CalcDraw(UIScreenDC);
  else
    Recalc(poly);
  IsBadGraph = true;
  SetSelectionToThis(poly);
  StoreToBackStream(poly->GetObjName() + u' ', 1518, false);
}
