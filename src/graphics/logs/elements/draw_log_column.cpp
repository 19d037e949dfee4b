// The layer column of a borehole log on one page: main layer fills, components,
// consistency marks, filters, then the layer borders and the centre and bottom lines.

#include <algorithm>
#include <cmath>

#include "core/real_numbers.h"

#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/draw_log_layout.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/graphic_symbol.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"

namespace {

// The accessors here return null as soon as one link of the settings chain is missing, so a caller
// tests only the result and need not walk the chain itself.
const TVClass_LogLayers* LayersOf(const TVClass_Log* P) {
  return P && P->LogGraphic() && P->LogGraphic()->LogBorhole() ? P->LogGraphic()->LogBorhole()->LogLayers() : nullptr;
}
const TVClass_MainLayers* MainOf(const TVClass_Log* P) {
  const TVClass_LogLayers* l = LayersOf(P);
  return l ? l->MainLayers() : nullptr;
}
TVClass_SubLayers* SubOf(const TVClass_Log* P) {
  const TVClass_LogLayers* l = LayersOf(P);
  return l ? l->SubLayers() : nullptr;
}
const TVClass_LogSpecialElements* SpecialOf(const TVClass_Log* P) {
  return P && P->LogGraphic() ? P->LogGraphic()->LogSpecialElements() : nullptr;
}
// True only if the special elements and their plasticity settings both exist; DrawMainLayer relies
// on this when it follows the same pointers without testing them again.
bool DrawPlasticity(const TVClass_Log* P) {
  const TVClass_LogSpecialElements* s = SpecialOf(P);
  return s && s->LogPlasticity() && s->LogPlasticity()->DrawPlasticity();
}
// Null also stands for lines that are switched off, so one null test in the callers covers both
// missing settings and disabled drawing.
const TVClass_LogLines* LinesOf(const TVClass_Log* P) {
  const TVClass_LogSpecialElements* s = SpecialOf(P);
  return s && s->LogLines() && s->LogLines()->DrawLines() ? s->LogLines() : nullptr;
}
// Both switches must be on, the one for layers in general and the one for main layers. A true
// result also proves that MainOf is not null, and callers use that pointer unchecked.
bool MainLayersDrawn(const TVClass_Log* P) {
  const TVClass_LogLayers* l = LayersOf(P);
  const TVClass_MainLayers* m = MainOf(P);
  return l && m && l->DrawLayers() && m->DrawMainLayers();
}

// Without an export block there is nothing to group and the result is null; the drawing calls then
// receive a null group.
TVClass_GrfExpGroup* AddExportGroup(TVClass_GrfExpGroup* ABlock, const QRect& ABase, quint8 ALayer,
                                    const QString& AName) {
  if (!ABlock) return nullptr;
  auto* g = GrfExpAddElement<TVClass_GrfExpGroup>(ABlock, ALayer);
  if (g) g->SetBaseInfo(ABase.left(), ABase.top(), ABase.right(), ABase.bottom(), ALayer, AName);
  return g;
}

// The column's rectangles hold their edges as left, top, right and bottom (as the
// layer y calculation gives them); a fill takes its rectangle in the device form.
QRect FillRect(const QRect& AEdges) { return RectLTRB(AEdges.left(), AEdges.top(), AEdges.right(), AEdges.bottom()); }

// A line of style 0 counts as not drawn, and a null line is accepted, so callers can pass optional
// settings straight through.
void DrawLine(const TVClass_Line* ALine, TLogColumnContext& C, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (ALine && ALine->Style() != 0) ALine->DrawWorld(C.DrawDC, C.ColumnGroup, *C.World, C.Layer, X1, Y1, X2, Y2);
}

}  // namespace

// Paints from back to front, so the order of the calls is the stacking order. The context C
// carries the page range, the column edges and the SubDrawn flag from step to step, and the last
// pass depends on what the component steps left in it.
void TVClass_DrawLog::DrawLayerColumn(TVDeviceContext* DrawDC, TVClass_GrfExpGroup* ExportBlock,
                                      const TWO_System& World, TVL_DrawOptions DrawOpt, qint32 Page,
                                      double PageStart, double PageEnd) {
  const TVClass_GraphicBasic* b = Basic();
  TVClass_Log* p = LogParams();
  if (!b || !p) return;
  TLogColumnContext C;
  C.DrawDC = DrawDC;
  C.World = &World;
  C.Options = DrawOpt;
  // Bitmap fills are requested for screen output only; other destinations get false here.
  C.BMPFill = DrawOpt.OutDest == VLDT_Screen;
  C.Layer = b->Layer();
  C.Page = Page;
  C.PageStart = PageStart;
  C.PageEnd = PageEnd;
  C.XLeft = b->BeginPX();
  C.XRight = b->XPos() + InnerRight;
  // Half the width is added to the left edge with integer division: edges 100 and 301 give 100 +
  // 201 / 2 = 200.
  C.XCenter = C.XLeft + (C.XRight - C.XLeft) / 2;
  // Building the rectangle from two points keeps XRight and the bottom value as its right() and
  // bottom(), which AddExportGroup reads back unchanged.
  const QRect base(QPoint(C.XLeft, ExtR.top()), QPoint(C.XRight, RectBottom(ExtR)));
  C.ColumnGroup = AddExportGroup(ExportBlock, base, C.Layer, QStringLiteral("BoreholeLog"));
  if (DrawPlasticity(p)) C.PlasticityGroup = AddExportGroup(ExportBlock, base, C.Layer, QStringLiteral("Plasticity"));
  GetSignSymbolTables(C.SignDesc, C.SymbDesc);
  C.Scale = INFO_GetScaleParams();
  // The layer passes dereference C.Scale without a test, so nothing may be drawn when there are no
  // scale parameters.
  if (!C.Scale) return;
  C.OutScale = C.Scale->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  C.FlexPages = CALC_GetFlexPages();
  // The fills go first because components, symbols and filters are painted over them.
  DrawLayerPass(C, true);
  if (TVClass_VardokObject* object = StoredObject()) {
    if (TVClass_SubLayers* sub = SubOf(p)) {
      // The configuration type has to be set from the object's descriptor before ConfigType is
      // read, as it decides which settings branch supplies the lines and the block height.
      sub->SetConfigTypeByDesc(object->ObjectDescriptor());
      if (sub->ConfigType() == slcft_korval) {
        const TVClass_SubLayersKORVAL* k = sub->SubLayersKORVAL();
        const TVClass_SubLayersKORVALLines* lines = k ? k->SubLayersKORVALLines() : nullptr;
        if (lines)
          DrawSubLayerComponents(C, lines->Wechselfolge(), lines->Abfolge(), lines->Mischgestein(),
                                 k->SubLayersKORVALParams() ? k->SubLayersKORVALParams()->MinBlockHeight() : 0, true);
      } else if (sub->ConfigType() == slcft_g1) {
        const TVClass_SubLayersG1Interbedding* g =
            sub->SubLayersG1() ? sub->SubLayersG1()->SubLayersG1Interbedding() : nullptr;
        const TVClass_SubLayersG1InterbeddingLines* lines = g ? g->SubLayersG1InterbeddingLines() : nullptr;
        if (lines) {
          // This configuration has one line for all three kinds of components. It also passes
          // false as the last argument, so its components do not depend on the DrawSubLayers
          // switch.
          TVClass_Line* line = lines->Wechselfolge();
          DrawSubLayerComponents(C, line, line, line,
                                 g->SubLayersG1InterbeddingParams() ? g->SubLayersG1InterbeddingParams()->MinBlockHeight()
                                                                    : 0,
                                 false);
        }
      }
    }
    // Area and symbol components come after the layer components and therefore lie on top of them.
    // Like those, they are drawn only when there is a stored object.
    DrawAreaComponents(C);
    DrawSymbolComponents(C);
  }
  DrawFilters(C);
  // The second pass must come last: it redraws borders that the components have covered, and it
  // knows about them only through C.SubDrawn, which the steps above have set by now.
  DrawLayerPass(C, false);
}

// Common path for main layers and component rectangles, so that pen width, colours, sign merging
// and scaling are the same for all of them. Callers choose the lines: a null RandLine or
// GrenzeLine means that no line is handed on for those edges.
void TVClass_DrawLog::FillLayerRect(TLogColumnContext& C, const QString& BlockName, const QRect& Rect,
                                    const TLayerSign& Sign, TVClass_Line* RandLine, TVClass_Line* GrenzeLine,
                                    bool Transparent) {
  if (!SignRegistry) return;
  const TVClass_MainLayers* m = MainOf(LogParams());
  SignRegistry->DINFillRect(C.DrawDC, C.ColumnGroup, *C.World, C.Layer, BlockName, C.BMPFill, FillRect(Rect), C.SignDesc, Sign,
                            m ? quint8(m->SignPenWidth()) : 0, RandLine, GrenzeLine, m && m->DrawColors(), Transparent,
                            CanUseAutoScaleSign(C.Options.OutDest), FSignMergeTRC,
                            FLayerPics ? FLayerPics->BreakProz : 0);
}

// Runs once with AFills true for the fills and once with false for borders and lines. Both runs
// select layers by the same tests, so each layer filled on this page also gets its borders.
void TVClass_DrawLog::DrawLayerPass(TLogColumnContext& C, bool AFills) {
  if (!FLayerPics) return;
  C.LayerRect.setLeft(C.XLeft);
  C.LayerRect.setRight(C.XRight);
  // Every layer is tried when this log is not the master, when the scale has user or automatic
  // breaks, or when there are no flexible pages. Otherwise the flexible pages name the first and
  // last layer of the page. C.FlexPages is used below only when this is false, which guarantees
  // that it is not null.
  const bool all = !IsMaster || C.Scale->UserBreak() || C.Scale->AutoBreak() || !C.FlexPages;
  const qint32 first = all ? 0 : C.FlexPages->BeginPic(C.Page);
  // The last index is capped at the final layer. With no layers it becomes -1 and the loop does
  // not run.
  const qint32 last = all ? FLayerPics->Count() - 1 : std::min(C.FlexPages->EndPic(C.Page), FLayerPics->Count() - 1);
  const TVClass_LogLines* lines = LinesOf(LogParams());
  for (qint32 i = std::max(0, first); i <= last; ++i) {
    const TSVO_LayerPic& pic = *FLayerPics->Item(i);
    if (pic.DrawType == svoldt_nodraw) continue;
    // Layers for which no position on this page results are skipped. When all layers are tried,
    // this is the test that picks the ones belonging to the page.
    if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, C.NewStart, C.NewEnd, C.LayerRect))
      continue;
    // The calculation writes into the whole rectangle, so the column's x edges are put back before
    // anything is drawn with it.
    C.LayerRect.setLeft(C.XLeft);
    C.LayerRect.setRight(C.XRight);
    // Counts only layers that are really drawn, so the block names built from it have no gaps for
    // skipped layers.
    ++C.Counter;
    if (AFills) {
      DrawMainLayer(C, pic);
      continue;
    }
    DrawLayerBorders(C, pic);
    // The bottom line closes the log only under its last layer, and only where that
    // layer ends on this page.
    if (lines && i == FLayerPics->Count() - 1 && (!all || C.NewEnd == pic.LG) && !LogEndsAboveTableDepth())
      DrawLine(lines->BottomLine(), C, C.XLeft, C.LayerRect.bottom(), C.XRight, C.LayerRect.bottom());
  }
}

// The fill and the consistency marks are independent of each other: the marks appear even if the
// main layers are switched off.
void TVClass_DrawLog::DrawMainLayer(TLogColumnContext& C, const TSVO_LayerPic& APic) {
  TVClass_Log* p = LogParams();
  if (MainLayersDrawn(p)) {
    const TVClass_MainLayers* m = MainOf(p);
    TVClass_LayerBorders* borders = m->LayerBorders();
    // The counter makes the block name differ from layer to layer; it was raised by DrawLayerPass
    // just before this call.
    FillLayerRect(C, QStringLiteral("MAINLAYER") + QString::number(C.Counter), C.LayerRect, APic.FillSign,
                  borders ? borders->Sides() : nullptr, borders ? borders->Boundaries() : nullptr, m->Transparent());
  }
  if (DrawPlasticity(p) && SignRegistry) {
    // The chain needs no tests here because DrawPlasticity has just returned true.
    const TVClass_Line* line = SpecialOf(p)->LogPlasticity()->LineType();
    if (line)
      SignRegistry->DrawKons(C.DrawDC, C.PlasticityGroup, *C.World, C.Layer, QStringLiteral("PLASTICITY"), C.BMPFill,
                             C.LayerRect.right() + 20, C.LayerRect.top(), C.LayerRect.bottom(), 15, 20,
                             APic.ConsistencyRefs, C.SymbDesc, C.SignDesc, *line);
  }
}

// SubDrawn belongs to the whole column and not to one layer. Once a component has been painted
// anywhere on the page, the borders of every layer in this pass are drawn again, including layers
// without components.
void TVClass_DrawLog::DrawLayerBorders(TLogColumnContext& C, const TSVO_LayerPic&) {
  TVClass_Log* p = LogParams();
  const TVClass_MainLayers* m = MainOf(p);
  // Components painted over the main fill hide its borders: they are drawn again.
  if (C.SubDrawn && MainLayersDrawn(p) && m->LayerSign() && m->LayerSign()->SignType() != dlogst_firstmainprozent) {
    if (const TVClass_LayerBorders* borders = m->LayerBorders()) {
      const QRect& r = C.LayerRect;
      // The sides take the vertical edges and the boundaries the horizontal ones, the same two
      // lines that DrawMainLayer gave to the fill.
      DrawLine(borders->Sides(), C, r.left(), r.top(), r.left(), r.bottom());
      DrawLine(borders->Sides(), C, r.right(), r.top(), r.right(), r.bottom());
      DrawLine(borders->Boundaries(), C, r.left(), r.top(), r.right(), r.top());
      DrawLine(borders->Boundaries(), C, r.left(), r.bottom(), r.right(), r.bottom());
    }
  }
  // The centre line is put together from one piece per layer, so it is interrupted wherever a
  // layer is not drawn. It does not depend on SubDrawn, and it runs over components and filters
  // because this pass comes after them.
  if (const TVClass_LogLines* lines = LinesOf(p))
    DrawLine(lines->CenterLine(), C, C.XCenter, C.LayerRect.top(), C.XCenter, C.LayerRect.bottom());
}

// Chooses the drawing method by the layer's draw type and hands it the matching separator line.
// ANeedsDrawSubLayers tells whether the DrawSubLayers switch has to be on as well.
void TVClass_DrawLog::DrawSubLayerComponents(TLogColumnContext& C, TVClass_Line* AInterbeddingLine,
                                             TVClass_Line* ASequenceLine, TVClass_Line* AMixedLine,
                                             qint32 ABlockHeight, bool ANeedsDrawSubLayers) {
  if (!FLayerPics) return;
  C.LayerRect.setLeft(C.XLeft);
  C.LayerRect.setRight(C.XRight);
  const TVClass_SubLayers* sub = SubOf(LogParams());
  if (ANeedsDrawSubLayers && !(sub && sub->DrawSubLayers())) return;
  for (qint32 i = 0; i < FLayerPics->Count(); ++i) {
    const TSVO_LayerPic& pic = *FLayerPics->Item(i);
    // Layers drawn purely as main layers, or without any components, keep the fill from the first
    // pass.
    if (pic.DrawType == svoldt_mainlayer || !pic.SubPics || pic.SubPics->Count() == 0) continue;
    if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, C.NewStart, C.NewEnd, C.LayerRect))
      continue;
    C.LayerRect.setLeft(C.XLeft);
    C.LayerRect.setRight(C.XRight);
    // The height comes from the full depth range of the layer, not from the part on this page. A
    // layer that continues on the next page is therefore divided into the same number of blocks on
    // both.
    const qint32 h = qint32(Round((pic.LG - pic.HG) / C.OutScale));
    std::vector<const TSVO_ComponentPic*> sorted;
    for (qint32 k = 0; k < pic.SubPics->Count(); ++k) sorted.push_back(pic.SubPics->Item(k));
    // Pointers are sorted, so the stored component list keeps its order. The sort is stable:
    // components with equal Folge stay in the order in which they were stored.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TSVO_ComponentPic* a, const TSVO_ComponentPic* b) { return a->Folge < b->Folge; });
    switch (pic.DrawType) {
      case svoldt_interbedding: DrawInterbedding(C, pic, sorted, h, ABlockHeight, AInterbeddingLine); break;
      case svoldt_sequence: DrawSequence(C, pic, sorted, ASequenceLine); break;
      case svoldt_merge: DrawMixedComponents(C, pic, sorted, AMixedLine); break;
      // Other draw types have no component pattern and are left as they are.
      default: break;
    }
  }
}

// Repeats the whole series of components n times down the layer. With depths 2.0 to 5.0, n = 3 and
// shares of 60 and 40, each block is 1.0 thick and the bands run 2.0-2.6, 2.6-3.0, 3.0-3.6 and so
// on.
void TVClass_DrawLog::DrawInterbedding(TLogColumnContext& C, const TSVO_LayerPic& APic,
                                       const std::vector<const TSVO_ComponentPic*>& AComponents, qint32 AHeight,
                                       qint32 ABlockHeight, TVClass_Line* ALine) {
  const qint32 n = LogInterbeddingBlockCount(AHeight, ABlockHeight);
  // Block thickness is kept in depth units; the conversion to drawing units is left to
  // FillComponentBand, band by band.
  const double e = (APic.LG - APic.HG) / n;
  // These are the layer's edges on this page, against which each band is aligned.
  const qint32 top = C.LayerRect.top(), bottom = C.LayerRect.bottom();
  double g = APic.HG;
  for (qint32 k = 1; k <= n; ++k)
    for (size_t i = 0; i < AComponents.size(); ++i) {
      // The last band of a block ends on the block's edge, so shares never add up a drift.
      const double end = i + 1 == AComponents.size() ? APic.HG + k * e : g + e * AComponents[i]->Anteil / 100.0;
      FillComponentBand(C, *AComponents[i], g, end, ALine, top, bottom);
      // The position moves on even if the band was not on this page, so bands on later pages start
      // at the right depth.
      g = end;
    }
}

// Each component appears once, from top to bottom, with a thickness given by its share of the
// layer.
void TVClass_DrawLog::DrawSequence(TLogColumnContext& C, const TSVO_LayerPic& APic,
                                   const std::vector<const TSVO_ComponentPic*>& AComponents, TVClass_Line* ALine) {
  const qint32 top = C.LayerRect.top(), bottom = C.LayerRect.bottom();
  double g = APic.HG;
  for (size_t i = 0; i < AComponents.size(); ++i) {
    // The last band always ends at the layer's lower depth and takes up what the shares leave
    // over. A layer from 10 to 14 with shares of 25 and 75 gives 10-11 and 11-14.
    const double end = i + 1 == AComponents.size() ? APic.LG : g + (APic.LG - APic.HG) * AComponents[i]->Anteil / 100.0;
    FillComponentBand(C, *AComponents[i], g, end, ALine, top, bottom);
    g = end;
  }
}

// Draws one horizontal band between two depths. Bands that get no position on this page are
// dropped before SubDrawn is set, so they alone do not cause the borders to be redrawn.
void TVClass_DrawLog::FillComponentBand(TLogColumnContext& C, const TSVO_ComponentPic& AComponent, double AStart,
                                        double AEnd, TVClass_Line* ALine, qint32 ATop, qint32 ABottom) {
  double s = 0, e = 0;
  QRect band(C.LayerRect);
  if (!CalculateLayerY(C.PageStart, C.PageEnd, AStart, AEnd, C.OutScale, s, e, band)) return;
  band.setLeft(C.LayerRect.left());
  band.setRight(C.LayerRect.right());
  // A band edge within 5 units of the layer's edge is pulled onto it, which closes small rounding
  // gaps. With the layer's top at 100, a band starting at 104 moves to 100, while one starting at
  // 106 stays.
  if (std::abs(band.top() - ATop) <= 5) band.setTop(ATop);
  if (std::abs(band.bottom() - ABottom) <= 5) band.setBottom(ABottom);
  C.SubDrawn = true;
  const TVClass_MainLayers* m = MainOf(LogParams());
  TVClass_LayerBorders* borders = m ? m->LayerBorders() : nullptr;
  // No boundary line is passed, because the separator between bands is drawn separately below.
  FillLayerRect(C, QStringLiteral("SUBLAYER"), band, AComponent.FillSign, borders ? borders->Sides() : nullptr, nullptr,
                m && m->Transparent());
  // Only a band that starts below the layer's top gets a separator. This relies on the alignment
  // above: otherwise a first band a few units lower would get a line right beside the layer's
  // border.
  if (band.top() > ATop) DrawLine(ALine, C, band.left(), band.top(), band.right(), band.top());
}

// Places the components side by side as vertical strips over the layer's height on this page, so
// here the shares divide the width and not the depth.
void TVClass_DrawLog::DrawMixedComponents(TLogColumnContext& C, const TSVO_LayerPic&,
                                          const std::vector<const TSVO_ComponentPic*>& AComponents,
                                          TVClass_Line* ALine) {
  C.SubDrawn = true;
  // Basic() is used without a test, since DrawLayerColumn returns early when it is null.
  const TVClass_GraphicBasic* b = Basic();
  const qint32 right = b->XPos() + InnerRight;
  const qint32 w = right - b->BeginPX();
  const TVClass_MainLayers* m = MainOf(LogParams());
  TVClass_LayerBorders* borders = m ? m->LayerBorders() : nullptr;
  qint32 x = C.XLeft;
  for (size_t i = 0; i < AComponents.size(); ++i) {
    // Widths are rounded one by one, and the last strip runs to the right edge to absorb the
    // difference. With x = 100, a width of 200 and shares of 30 and 70, the strips are 100-160 and
    // 160-300.
    const qint32 x2 = i + 1 == AComponents.size() ? right : x + qint32(Round(w * AComponents[i]->Anteil / 100.0));
    const QRect strip(QPoint(x, C.LayerRect.top()), QPoint(x2, C.LayerRect.bottom()));
    // The opposite of the horizontal bands: strips touch the layer's top and bottom, so the
    // boundaries are passed, and the sides are left out because the separator stands between
    // strips.
    FillLayerRect(C, QStringLiteral("SUBLAYER"), strip, AComponents[i]->FillSign, nullptr,
                  borders ? borders->Boundaries() : nullptr, m && m->Transparent());
    // The first strip starts at the column's edge and needs no separator.
    if (x > C.XLeft) DrawLine(ALine, C, x, C.LayerRect.top(), x, C.LayerRect.bottom());
    x = x2;
  }
}

// Area components have their own depth range and are read from FComponentPics, not from the
// layers. They are drawn only if both the general switch and the one for areas are on.
void TVClass_DrawLog::DrawAreaComponents(TLogColumnContext& C) {
  TVClass_SubLayers* sub = SubOf(LogParams());
  if (!FComponentPics || !sub || !sub->DrawSubLayers() || !sub->DrawAreaComponents()) return;
  TVClass_LayerBorders* borders = sub->AreaLayerBorders();
  if (!borders) return;
  const qint32 offset = sub->AreaXOffset();
  for (qint32 i = 0; i < FComponentPics->Count(); ++i) {
    const TSVO_ComponentPic& c = *FComponentPics->Item(i);
    if (c.DrawType != svocdt_layer) continue;
    double s = 0, e = 0;
    QRect r;
    if (!CalculateLayerY(C.PageStart, C.PageEnd, c.HG, c.LG, C.OutScale, s, e, r)) continue;
    // Both edges move by the same offset, so the area keeps the column's width: 100 to 300 with an
    // offset of 40 becomes 140 to 340.
    r.setLeft(C.XLeft + offset);
    r.setRight(C.XRight + offset);
    C.SubDrawn = true;
    // Borders come from the area settings and transparency from the component itself, unlike the
    // bands and strips, which use the main layer settings.
    FillLayerRect(C, QStringLiteral("SUBLAYER"), r, c.FillSign, borders->Sides(), borders->Boundaries(),
                  c.Transparent);
  }
}

void TVClass_DrawLog::DrawSymbolComponents(TLogColumnContext& C) {
  TVClass_SubLayers* sub = SubOf(LogParams());
  if (!FComponentPics || !sub || !sub->DrawSubLayers() || !sub->DrawSymbolComponents()) return;
  const TVClass_SignOutLine* outline = sub->SymbolSignOutLine();
  if (!outline) return;
  // One symbol object serves all components. Table and outline are set once before the loop, while
  // index, position and size are set again for each component.
  auto symbol = TVClass_DrawSymbol::CreateRuntime(this);
  TVClass_GraphicSymbol* s = symbol->Symbol();
  TVClass_GraphicBasic* sb = symbol->Basic();
  if (!s || !sb || !s->GetSymbolDefs()) return;
  s->GetSymbolDefs()->SetSymbTab(C.SymbDesc);
  if (s->GetSignOutLine()) s->GetSignOutLine()->AssignClass(outline);
  for (qint32 i = 0; i < FComponentPics->Count(); ++i) {
    const TSVO_ComponentPic& c = *FComponentPics->Item(i);
    // The range excludes the page start and includes the page end, so a symbol exactly on a page
    // break is drawn once. With pages 0-10 and 10-20, a Mitte of 10 belongs to the first page
    // only.
    if (c.DrawType != svocdt_symbol || !(C.PageStart < c.Mitte && c.Mitte <= C.PageEnd)) continue;
    qint32 y = 0;
    if (!CalculateLayerY(C.PageStart, C.PageEnd, c.Mitte, C.OutScale, y)) continue;
    s->GetSymbolDefs()->SetIndex(quint16(c.SymbolNr));
    // The horizontal offset counts from the centre of the column, not from its left edge.
    sb->SetXPos(C.XCenter + sub->SymbolXOffset());
    sb->SetYPos(y);
    sb->SetXWide(sub->SymbolXWide());
    sb->SetYWide(sub->SymbolYWide());
    symbol->DrawToDevice(C.DrawDC, C.ColumnGroup, *C.World, C.Options);
  }
}

// Filters are drawn over the layers and components in the middle of the column, each over its own
// depth range.
void TVClass_DrawLog::DrawFilters(TLogColumnContext& C) {
  const TVClass_LogSpecialElements* special = SpecialOf(LogParams());
  if (!FWellPics || !special || !special->LogFilters() || !special->LogFilters()->DrawFilters() || !SignRegistry)
    return;
  const qint32 w = C.XRight - C.XLeft;
  // Leaves about a fifth of the width for the filter and splits the rest between both sides. A
  // width of 200 gives (200 - 40) / 2 = 80, so the filter covers 80 to 120.
  const qint32 f = (w - w / 5) / 2;
  const TVClass_MainLayers* m = MainOf(LogParams());
  auto border = TVClass_Line::CreateRuntime(this);
  for (qint32 i = 0; i < FWellPics->Count(); ++i) {
    const TSVO_WellPic& pic = *FWellPics->Item(i);
    double s = 0, e = 0;
    QRect r;
    if (!CalculateLayerY(C.PageStart, C.PageEnd, pic.HG, pic.LG, C.OutScale, s, e, r)) continue;
    r.setLeft(C.XLeft + f);
    r.setRight(C.XRight - f);
    TLayerSign sign;
    sign.CreateFromDrawSign(pic.FillSign);
    // The same line object is used for every filter, so its style has to be set before each fill.
    border->SetStyle(pic.LineType);
    // The registry is called directly instead of through FillLayerRect: filters always pass
    // dlogst_merge and a break percentage of 0, whatever the log's own sign setting is. The number
    // in the name is the position in FWellPics, so it stays the same on every page.
    SignRegistry->DINFillRect(C.DrawDC, C.ColumnGroup, *C.World, C.Layer, QStringLiteral("FILTER") + QString::number(i + 1),
                              C.BMPFill, FillRect(r), C.SignDesc, sign, m ? quint8(m->SignPenWidth()) : 0, border.get(),
                              border.get(), m && m->DrawColors(), false, CanUseAutoScaleSign(C.Options.OutDest),
                              dlogst_merge, 0);
  }
}
