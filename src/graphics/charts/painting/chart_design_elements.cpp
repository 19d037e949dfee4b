// The chart design's user drawings (polylines, texts, symbols) in chart coordinates,
// optionally given in axis values and cut at the chart area, and the generated grading
// polygons of grain-size charts.
#include "core/real_numbers.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/user_texts.h"
#include "drawing/graphic_symbol.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/user_polyline.h"
#include "drawing/vardok_collection.h"
#include "drawing/world_system.h"
#include "graphics/timelines/grainsize/grain_configuration.h"

#include <algorithm>
#include <cstdlib>

// Elements are stored in chart units, where 0..1 spans the chart area on both axes, or in axis
// values; they are converted to world coordinates with AChartWorld and drawn through short-lived
// drawing elements. Texts and symbols pass CheckUserElement, which writes NX and NY even when it
// returns false and judges by the anchor point alone, with 0 and 1 still inside. Polylines go
// through DrawDesignPolyLine, which normalises a copy of the points and cuts the shape at the
// frame, so that part of a line can remain. MakePolyLine feeds the grading areas of grain-size
// charts into that same path.
bool TVClass_DrawVDChart::CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX,
                                           double& NY) const {
  const TVClass_VDChartParams* params = VDChartParams();
  // The element's flag is not enough: unless the params allow absolute designs, the stored values
  // are taken as chart units as they are.
  if (AAbsCoords && params && params->AllowAbsoluteDesigns()) {
    NX = params->GetDesignPolyPointNormX(AX);
    NY = params->GetDesignPolyPointNormY(AY);
  } else {
    NX = AX;
    NY = AY;
  }
  if (!AClip) return true;
  const auto inUnit = [](double V) { return CompareReals(V, 0) >= 0 && CompareReals(V, 1) <= 0; };
  return inUnit(NX) && inUnit(NY);
}

// Builds one ring around the areas: along the upper values from first to last, then back along the
// lower ones. Three areas give six points in the order U0 U1 U2 L2 L1 L0. Points are appended, so
// the caller has to pass an empty polyline; on a null argument it stays as it was.
void TVClass_DrawVDChart::MakePolyLine(const TVClass_GrainConfCurveAreas* ACurveAreas,
                                       TVClass_UserPolyLine* APolyLine) const {
  if (!ACurveAreas || !APolyLine) return;
  const TVClass_GrainConfAreas* areas = ACurveAreas->GetGrainConfAreas();
  const TVClass_VDChartParams* params = VDChartParams();
  if (!areas || !params) return;
  const qint32 n = areas->Count();
  TVClass_PolyPoints* points = APolyLine->PolyPoints();
  const auto add = [&](qint32 k, bool AUpper) {
    const TVClass_GrainConfArea* a = areas->Area(k);
    const double v = AUpper ? a->ToA() : a->FromA();
    TVClass_PolyPoint* p = points->AddPoint(0, 0, params->GetDesignPolyPointNormX(a->Diameter()),
                                            params->GetDesignPolyPointNormY(v));
    // The flag is set at both ends of the ring and wherever the raw axis value is exactly 0. With
    // four areas, k = 0 and k = 3 are flagged on the way out and again on the way back.
    // DrawDesignPolyLine hands the flag on before it calls CheckSplinePoints.
    p->SetUnstetig(k == 0 || k == n - 1 || v == 0);
  };
  for (qint32 k = 0; k < n; ++k) add(k, true);
  // The way back must run in reverse. Going forward again would join the last upper point to the
  // first lower one and make the outline cross itself.
  for (qint32 k = n - 1; k >= 0; --k) add(k, false);
  if (const TVClass_PolyCurve* curve = ACurveAreas->GetPolyCurve()) APolyLine->PolyCurve()->AssignProperties(curve);
}

// The stored points become chart units, then world points in the line's own list, and are drawn
// whole or in the parts left by the cut. A null ASignOutLine leaves the new line with the outline
// it was created with.
void TVClass_DrawVDChart::DrawDesignPolyLine(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                             TVClass_UserPolyLine* APolyLine, const TVClass_SignOutLine* ASignOutLine) {
  const TVClass_VDChartParams* params = VDChartParams();
  if (!APolyLine || !APolyLine->PolyPoints() || !params || !Basic()) return;
  auto line = TVClass_DrawPolyLine::CreateLocal();
  line->Basic()->SetLayer(Basic()->Layer());
  if (ASignOutLine) line->SignOutLine()->AssignProperties(ASignOutLine);
  TVClass_PolyPoints* stored = APolyLine->PolyPoints();
  // Marking the points absolute changes the stored design, once.
  if (APolyLine->AbsoluteCoords() && params->AllowAbsoluteDesigns() && !stored->HasAbsoluteCoords())
    stored->SetAbsoluteCoords(true);
  // Owns the converted copy. It is declared outside the branch because source points into it until
  // the world points have been added.
  std::unique_ptr<TV_Vardok> normed;
  const TVClass_PolyPoints* source = stored;
  if (stored->HasAbsoluteCoords()) {
    // The conversion writes into the points it is given, so it gets a copy. The stored axis values
    // stay as entered, and the next draw converts them afresh with the axis range valid then.
    normed = stored->CreateRootClassCopy();
    auto* copy = static_cast<TVClass_PolyPoints*>(normed.get());
    params->CheckNormierePolyPoints(copy);
    source = copy;
  }
  TVClass_PolyPoints* target = line->PolyPoints();
  for (qint32 i = 0; i < source->Count(); ++i) {
    const TVClass_PolyPoint* p = source->PointAt(i);
    target->AddSimplePoint(AChartWorld.ConWX(p->RX()), AChartWorld.ConWY(p->RY()), p->Unstetig());
  }
  // Needs the complete outline, so it runs after the last point and before the cut. The parts
  // drawn below are taken from the cut as they come and get no such call.
  line->CheckSplinePoints(APolyLine->PolyCurve());
  if (!APolyLine->ClipPoly()) {
    line->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, SOO_FillAndOutLine);
    target->Clear();
    return;
  }
  auto parts = TVClass_VardokCollection::CreateLocal();
  auto* partList = static_cast<TVClass_VardokCollection*>(parts.get());
  // World y grows downwards: the frame's extent is put in order before the cut.
  const TGIS_Extent e = AChartWorld.ConWGisExt(0, 0, 1, 1);
  // If the chart world maps y = 0 to 900 and y = 1 to 100, the extent arrives as 900..100 and
  // leaves here as 100..900.
  const TGIS_Extent frame{std::min(e.XMin, e.XMax), std::min(e.YMin, e.YMax), std::max(e.XMin, e.XMax),
                          std::max(e.YMin, e.YMax)};
  // A line that leaves the frame and comes back falls into several parts, which are drawn one by
  // one. With no part left nothing is drawn.
  const qint32 count = target->GIS_Intersection(frame, line->IsClosed(), partList);
  for (qint32 i = 0; i < count; ++i) {
    const auto* part = dynamic_cast<const TVClass_PolyPoints*>(partList->CollectionItemClass(i));
    if (!part) continue;
    // The target was the input of the cut and is now reused for its results, which works because
    // the parts lie in partList. Without the clearing, a part would be joined to the points of the
    // one before.
    target->Clear();
    for (qint32 j = 0; j < part->Count(); ++j) target->AddSimplePoint(part->PointAt(j)->Point());
    line->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, SOO_FillAndOutLine);
  }
  target->Clear();
}

// The user's lines come first, so the generated polygons of grain and Stiff charts are painted
// over them.
void TVClass_DrawVDChart::DrawChartDesignPolys(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  const TVClass_VDChartParams* params = VDChartParams();
  TVClass_VDChart* chart = VDChart();
  if (!params || !chart) return;
  if (const TVClass_VDChartDesign* design = params->ChartDesign(); design && design->DrawPolys())
    if (const TVClass_UserPolyLines* lines = design->GetUserPolyLines())
      for (qint32 i = 0; i < lines->Count(); ++i)
        if (TVClass_UserPolyLine* l = lines->Item(i))
          DrawDesignPolyLine(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, l, l->SignOutLine());
  if (chart->ChartType() == gdtGrain) {
    TVClass_VDChartGrain* grain = chart->GrainChart();
    const TVClass_VDChartSeries* series = params->DrawSeries() ? params->DrawSeries()->Series() : nullptr;
    if (!grain || !series || series->SerieCount() == 0) return;
    // The polyline lives for one call only, which is enough because DrawDesignPolyLine copies the
    // points into its own line. A null area set leaves it empty.
    const auto drawAreas = [&](const TVClass_GrainConfCurveAreas* AAreas) {
      auto poly = TVClass_UserPolyLine::CreateLocal();
      auto* p = static_cast<TVClass_UserPolyLine*>(poly.get());
      MakePolyLine(AAreas, p);
      DrawDesignPolyLine(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, p, grain->GetSignOutLine());
    };
    const TVClass_GrainConfCurveAreas* first = series->Serie(0) ? series->Serie(0)->GrainCurveAreas() : nullptr;
    // One area alone would give two points at the same diameter and so no surface, hence at least
    // two are required. The first series is the only one looked at.
    if (first && first->GetGrainConfAreas() && first->GetGrainConfAreas()->Count() > 1) drawAreas(first);
    if (grain->DrawCurveArea() == 1) drawAreas(grain->GetCurveArea());
  } else if (chart->ChartType() == gdtStiff) {
    DrawStiffPolygon(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt);
  }
}

void TVClass_DrawVDChart::DrawChartDesignTexts(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                               const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  const TVClass_VDChartParams* params = VDChartParams();
  const TVClass_VDChartDesign* design = params ? params->ChartDesign() : nullptr;
  if (!design || !design->DrawTexts() || !design->GetUserTexts() || !Basic()) return;
  const TVClass_UserTexts* texts = design->GetUserTexts();
  for (qint32 i = 0; i < texts->Count(); ++i) {
    const auto* t = dynamic_cast<const TVClass_UserText*>(texts->CollectionItemClass(i));
    if (!t) continue;
    auto text = TVClass_DrawText::CreateLocal();
    text->PrepareSimpleText(this, Basic()->Layer(), t->GetFont());
    double nx = 0, ny = 0;
    // Clipping tests the anchor point, not the extent of the text: one anchored inside is drawn in
    // full even if it runs over the edge of the chart.
    if (CheckUserElement(t->RXPos(), t->RYPos(), t->AbsoluteCoords(), t->ClipText(), nx, ny))
      text->PointTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, AChartWorld.ConWX(nx), AChartWorld.ConWY(ny),
                         t->GetText());
  }
}

void TVClass_DrawVDChart::DrawChartDesignSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TVL_DrawOptions& ADrawOpt) {
  const TVClass_VDChartParams* params = VDChartParams();
  const TVClass_VDChartDesign* design = params ? params->ChartDesign() : nullptr;
  if (!design || !design->DrawSymbols() || !design->GetUserSymbols() || !Basic()) return;
  const TVClass_UserSymbols* symbols = design->GetUserSymbols();
  for (qint32 i = 0; i < symbols->Count(); ++i) {
    const auto* s = dynamic_cast<const TVClass_UserSymbol*>(symbols->CollectionItemClass(i));
    double nx = 0, ny = 0;
    if (!s || !CheckUserElement(s->RXPos(), s->RYPos(), s->AbsoluteCoords(), s->ClipSymbol(), nx, ny)) continue;
    auto element = TVClass_DrawSymbol::CreateLocal();
    auto* symbol = static_cast<TVClass_DrawSymbol*>(element.get());
    if (s->Symbol()) symbol->Symbol()->AssignProperties(s->Symbol());
    TVClass_GraphicBasic* basic = symbol->Basic();
    basic->SetLayer(Basic()->Layer());
    basic->SetXPos(AChartWorld.ConWX(nx));
    basic->SetYPos(AChartWorld.ConWY(ny));
    // Sizes are in chart units and grow with the chart. Width and height use the same scale, so
    // 0.1 by 0.05 stays twice as wide as high in a chart that is not square; abs keeps the size
    // positive if the scale is negative.
    basic->SetXWide(std::abs(AChartWorld.ConWS(s->RXWide())));
    basic->SetYWide(std::abs(AChartWorld.ConWS(s->RYWide())));
    // Drawing gets a copy, so that nothing it changes in the options reaches the caller or the
    // next symbol.
    TVL_DrawOptions opt = ADrawOpt;
    symbol->DrawToDevice(ADrawDC, AExpBlock, AWorld, opt);
  }
}
