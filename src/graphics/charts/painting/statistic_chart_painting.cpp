// The statistical and single-sample charts: histogram bars, the box of a box plot,
// their templates, the Schoeller template, and the pies and bars of single charts.
#include <algorithm>

#include "core/real_numbers.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/legacy/legacy_symbols.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// A missing axis gives null parameters, so callers can test the result once instead of testing
// axis and parameters apart.
TVClass_ValueAxisParams* AxisParams(const TVClass_VDChartAxis* AAxis) {
  return AAxis ? AAxis->GetAxisParams() : nullptr;
}

// Both ends count as inside, so a value exactly on the axis start or end is still drawn.
bool Inside01(double AValue) { return AValue >= 0 && AValue <= 1; }

// A polyline through chart points with the outline's sign, drawn with the SOO_ options.
void ChartPolyline(TVClass_DrawVDChart& AChart, TVDeviceContext* ADC, TV_Vardok* ABlock, const TWO_System& AWorld,
                   const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, const TVClass_SignOutLine* ASign,
                   std::initializer_list<QPointF> APoints, quint8 AOptions) {
  auto line = TVClass_DrawPolyLine::CreateLocal();
  // The helper takes the layer from the chart's own Basic(), so the caller must have made sure
  // that it is not null.
  line->Basic()->SetLayer(AChart.Basic()->Layer());
  line->SignOutLine()->AssignProperties(ASign);
  // The points arrive in chart coordinates, where 0 to 1 spans the plot, and are converted to page
  // units one at a time in the given order; the outline follows that order.
  for (const QPointF& p : APoints) line->PolyPoints()->AddPoint(AChartWorld.ConWX(p.x()), AChartWorld.ConWY(p.y()), 0, 0);
  line->SimpleSignOutLineOut(ADC, ABlock, AWorld, ADrawOpt, AOptions);
}

}  // namespace

// ---- Grain-size chart --------------------------------------------------------------------------

void TVClass_DrawVDChart::DrawGrainTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                            const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartGrain* g = VDChart() ? VDChart()->GrainChart() : nullptr;
  // Both axes go to DrawXYAchsen in one call, so a chart with just one of them gets no template at
  // all.
  if (!g || !g->GetXAxis() || !g->GetYAxis()) return;
  DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, g->GetXAxis(), g->GetYAxis());
}

// ---- Histogram -------------------------------------------------------------------------------

void TVClass_DrawVDChart::DrawHistogramTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartHistogram* h = VDChart() ? VDChart()->Histogram() : nullptr;
  // The histogram's own axis wrappers are tested here, while the VDChartAxis inside each is handed
  // on as it is.
  if (!h || !h->XAxisHistogram() || !h->YAxisHistogram()) return;
  DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, h->XAxisHistogram()->VDChartAxis(),
               h->YAxisHistogram()->VDChartAxis());
}

void TVClass_DrawVDChart::DrawHistogram(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                        TVClass_VDChartHistogram* AHistogram) {
  // A protocol that is not empty suppresses the bars altogether, as do a missing histogram,
  // outline sign or Basic().
  if (!AHistogram || !AHistogram->Protokoll().isEmpty() || !AHistogram->SignOutLine() || !Basic()) return;
  const TVClass_ValueAxisParams* y =
      AHistogram->YAxisHistogram() ? AxisParams(AHistogram->YAxisHistogram()->VDChartAxis()) : nullptr;
  const qint32 n = AHistogram->IntervalTableCount();
  // An axis ending at 0 gives no height to scale the bars by.
  if (!y || n == 0 || y->FEndValue == 0) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartHistogram"));
  for (qint32 i = 0; i < n; ++i) {
    // The intervals share the width equally, whatever values they cover. With n = 4, interval 1
    // runs from 0.25 to 0.5.
    const double x1 = double(i) / n, x2 = double(i + 1) / n;
    // The bar height is the number of records in the interval relative to the axis end: 6 records
    // on an axis ending at 8 reach 0.75. The axis start does not enter, so the scale counts from
    // 0.
    const double top = AHistogram->IntervalTable(i)->GetRecordCount() / y->FEndValue;
    // The fill needs a closed shape and the outline an open one, so the same four corners are
    // drawn twice. The fill goes first, so that it cannot cover the outline.
    ChartPolyline(*this, ADrawDC, block, AWorld, AChartWorld, ADrawOpt, AHistogram->SignOutLine(),
                  {{x1, 0}, {x1, top}, {x2, top}, {x2, 0}}, SOO_Fill | SOO_Closed);
    // The bars stand on the axis: their bottom edge is not outlined.
    ChartPolyline(*this, ADrawDC, block, AWorld, AChartWorld, ADrawOpt, AHistogram->SignOutLine(),
                  {{x1, 0}, {x1, top}, {x2, top}, {x2, 0}}, SOO_OutLine | SOO_Open);
  }
}

// ---- Box plot --------------------------------------------------------------------------------

void TVClass_DrawVDChart::DrawBoxplotTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                                              const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartBoxplot* b = VDChart() ? VDChart()->Boxplot() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!b || !tpl || !Basic() || !b->XAxisBoxplot() || !b->YAxisBoxplot()) return;
  const TVClass_VDChartAxis* xAxis = b->XAxisBoxplot()->VDChartAxis();
  const TVClass_VDChartAxis* yAxis = b->YAxisBoxplot()->VDChartAxis();
  TVClass_ValueAxisParams* x = AxisParams(xAxis);
  TVClass_ValueAxisParams* y = AxisParams(yAxis);
  if (!x || !y) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // The category labels are prepared before the X axis is drawn, because the call below passes
  // them on from the axis parameters.
  b->PrepareCategoriesLabels();
  // An axis without a chart parameter is still drawn, just with an empty title.
  const QString xTitle = xAxis->GetChartParameter() ? xAxis->GetChartParameter()->Title() : QString();
  const QString yTitle = yAxis->GetChartParameter() ? yAxis->GetChartParameter()->Title() : QString();
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, x, vapdo_NoAxisTick, xTitle, ADrawOpt, x->CategorieLabels(), 0);
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, y, vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks,
                yTitle, ADrawOpt, nullptr, 0);
  // The contour adds a single line, the left edge from bottom to top at x = 0; the rest of the
  // template comes from the two value axes.
  tpl->GetContour()->DrawWorld(ADrawDC, block, AWorld, Basic()->Layer(), AChartWorld.ConWX(0), AChartWorld.ConWY(0),
                               AChartWorld.ConWX(0), AChartWorld.ConWY(1));
}

void TVClass_DrawVDChart::DrawBoxplot(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                      const TWO_System& AChartWorld, const TVL_DrawOptions&,
                                      TVClass_VDChartBoxplot* ABoxplot) {
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  // The quantiles, whiskers and symbol values are read straight from fields of the box plot, so
  // drawing waits until FCalcDone is set and the protocol is empty.
  if (!ABoxplot || !tpl || !Basic() || !ABoxplot->Protokoll().isEmpty() || !ABoxplot->FCalcDone) return;
  // When the two quartiles compare as equal the box would have no height, and the whole plot is
  // left out, whiskers and single values included.
  if (CompareReals(ABoxplot->FQuantile25, ABoxplot->FQuantile75) == 0) return;
  TVClass_VDChartParameter* param = ABoxplot->FirstParameter();
  TVClass_ChartParameterOptions_Boxplot* options = param ? param->ChartParameterOptions_Boxplot() : nullptr;
  const TVClass_ValueAxisParams* y =
      ABoxplot->YAxisBoxplot() ? AxisParams(ABoxplot->YAxisBoxplot()->VDChartAxis()) : nullptr;
  // An axis with equal start and end would make the scaling below divide by zero.
  if (!options || !y || y->FEndValue == y->StartValue) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartBoxplot"));
  const quint8 layer = Basic()->Layer();
  // Turns a value into its share of the axis range. On an axis from 10 to 50 the value 20 lands at
  // 0.25; values outside the range give results below 0 or above 1, which the tests below look
  // for.
  auto at = [y](double AValue) { return (AValue - y->StartValue) / (y->FEndValue - y->StartValue); };
  const double q25 = at(ABoxplot->FQuantile25), q50 = at(ABoxplot->FQuantile50), q75 = at(ABoxplot->FQuantile75);
  const TVClass_Line* contour = tpl->GetContour();
  auto line = [&](double AX1, double AY1, double AX2, double AY2) {
    contour->DrawWorld(ADrawDC, block, AWorld, layer, AChartWorld.ConWX(AX1), AChartWorld.ConWY(AY1),
                       AChartWorld.ConWX(AX2), AChartWorld.ConWY(AY2));
  };
  // One quartile inside the range is enough for the box to be drawn, and it then keeps its full
  // height even if the other quartile lies beyond the axis.
  if ((Inside01(q25) || Inside01(q75)) && options->SignOutLine()) {
    const qint32 l = AChartWorld.ConWX(0.2), r = AChartWorld.ConWX(0.8);
    const qint32 t = AChartWorld.ConWY(q75), b = AChartWorld.ConWY(q25);
    // The corners are sorted because the conversion to page units may reverse their order: a
    // higher chart value need not have the larger page coordinate.
    options->SignOutLine()->DrawRectangle(ADrawDC, block, AWorld, layer, std::min(l, r), std::min(t, b),
                                          std::max(l, r), std::max(t, b), false);
  }
  if (Inside01(q50)) line(0.2, q50, 0.8, q50);
  // The whisker width is a percentage of the box width, which is 0.6 (from 0.2 to 0.8). At 50
  // percent half is 0.15, so the cap runs from 0.35 to 0.65.
  const double half = options->WhiskerWidth() / 100.0 * 0.6 / 2;
  auto whisker = [&](double AEnd, double AQuartile) {
    // A whisker is dropped only when both of its ends lie outside the axis range; one end inside
    // is enough to draw it.
    if (!Inside01(AEnd) && !Inside01(AQuartile)) return;
    // The stem starts at the quartile, not at the median, so it meets the edge of the box without
    // crossing it.
    line(0.5, AQuartile, 0.5, AEnd);
    line(0.5 - half, AEnd, 0.5 + half, AEnd);
  };
  whisker(at(ABoxplot->FWhiskerTop), q75);
  whisker(at(ABoxplot->FWhiskerBottom), q25);
  auto points = TVClass_Table::CreateRoot();
  for (const double v : ABoxplot->FSymbolValues)
    if (Inside01(at(v))) {
      // The single values are put into a temporary table because IntDrawPoints reads its positions
      // from table columns. All of them share x = 0.5, the middle of the box, and values off the
      // axis are left out beforehand.
      TVClass_Record* p = points->AppendRecord();
      p->SetValueReal(0, 0.5, 6);
      p->SetValueReal(1, at(v), 6);
    }
  IntDrawPoints(ADrawDC, block, AWorld, AChartWorld, points.get(), 0, 1, options->DataSeqSymbol());
}

// ---- Schoeller -------------------------------------------------------------------------------

void TVClass_DrawVDChart::DrawSchoellerTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartSchoeller* s = VDChart() ? VDChart()->SchoellerChart() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!s || !tpl || !Basic() || !s->GetValueAxisParamsX() || !s->GetValueAxisParamsY()) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // As with the box plot, the labels must be ready before CategorieLabels() is passed to the X
  // axis below.
  s->PrepareCategoriesLabels();
  TVClass_ValueAxisParams* x = s->GetValueAxisParamsX();
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, x, vapdo_Outerticks | vapdo_Innerticks, s->GetXAxisLabel(),
                ADrawOpt, x->CategorieLabels(), 0);
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, s->GetValueAxisParamsY(),
                vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks, s->GetYAxisLabel(), ADrawOpt, nullptr, 0);
  const TVClass_Line* c = tpl->GetContour();
  const quint8 layer = Basic()->Layer();
  // The four edges are converted once. Only the bottom and the left are drawn as lines, both
  // starting from the corner at (0, 0); the top and right stay open.
  const qint32 l = AChartWorld.ConWX(0), r = AChartWorld.ConWX(1), b = AChartWorld.ConWY(0), t = AChartWorld.ConWY(1);
  c->DrawWorld(ADrawDC, block, AWorld, layer, l, b, r, b);
  c->DrawWorld(ADrawDC, block, AWorld, layer, l, b, l, t);
}

// ---- Single charts ---------------------------------------------------------------------------

const TVClass_Record* TVClass_DrawVDChart::SingleChartRecord(const TVClass_VDSingleCharts* ASingleChart) const {
  const TVClass_Table* results = ASingleChart ? ASingleChart->ResultTable() : nullptr;
  if (!results) return nullptr;
  // Pages count from 1 and records from 0, hence the page - 1 below. With three records, page 2
  // takes record 1 and page 4 takes none.
  const qint32 page = GetGraphActPage();
  if (page >= 1 && results->GetRecordCount() >= page) return results->GetRecord(page - 1);
  // One record stands on every page.
  return results->GetRecordCount() == 1 ? results->GetRecord(0) : nullptr;
}

QRect TVClass_DrawVDChart::PieSquare() const {
  const TVClass_GraphicBasic* b = Basic();
  // Half the shorter side keeps the circle within the frame. A frame of 100 by 61 gives r = 30,
  // the integer division dropping the remainder. Basic() is used without a test, so callers check
  // it first.
  const qint32 r = std::min(b->XWide(), b->YWide()) / 2;
  const QPoint centre(b->XPos() + b->XWide() / 2, b->YPos() + b->YWide() / 2);
  // QRect takes the second point as its inclusive corner, so right() - left() is exactly 2 * r
  // while width() would be one more. The callers therefore work with the difference.
  return QRect(QPoint(centre.x() - r, centre.y() - r), QPoint(centre.x() + r, centre.y() + r));
}

void TVClass_DrawVDChart::IntDrawPie(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                     const TVL_DrawOptions&, TVClass_VDSingleCharts* ASingleChart) {
  // Testing Basic() here also covers PieSquare below, since a null record ends the method before
  // the square is asked for.
  const TVClass_Record* record = Basic() ? SingleChartRecord(ASingleChart) : nullptr;
  TVClass_SingleChartParams* params = record ? ASingleChart->GetSingleChartParams() : nullptr;
  if (!params) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  const QRect square = PieSquare();
  const QPoint centre = square.center();
  const qint32 r = (square.right() - square.left()) / 2;
  // The coordinates are recalculated before the loop, which reads angles and points from the
  // params object itself. They belong to the record and page being drawn, so the order must stay.
  params->RecalcCoordinatesPie(record, centre.x(), centre.y(), r);
  for (qint32 k = 0; k < params->Count(); ++k) {
    TVClass_SingleChartParam* p = params->Param(k);
    // Parts with angle 0 are skipped. Their start and end would coincide, and in DrawPieTemplate
    // coinciding points stand for the whole circle, not for an empty slice.
    if (!p || p->m_Angle == 0 || !p->SignOutLine()) continue;
    p->SignOutLine()->DrawPie(ADrawDC, block, AWorld, Basic()->Layer(), square.left(), square.top(),
                              square.left() + 2 * r, square.top() + 2 * r, p->m_xp1, p->m_yp1, p->m_xp2, p->m_yp2);
  }
}

void TVClass_DrawVDChart::IntDrawBar(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                     const TVL_DrawOptions&, TVClass_VDSingleCharts* ASingleChart) {
  const TVClass_Record* record = Basic() ? SingleChartRecord(ASingleChart) : nullptr;
  TVClass_SingleChartParams* params = record ? ASingleChart->GetSingleChartParams() : nullptr;
  if (!params) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  const TVClass_GraphicBasic* b = Basic();
  // The bar is laid out from the frame's left edge and from the edge at YPos + YWide, over the
  // full width and height of the frame. As with the pie, this must come before the loop reads the
  // results.
  params->RecalcCoordinatesBar(record, b->XPos(), b->YPos() + b->YWide(), b->XWide(), b->YWide());
  for (qint32 k = 0; k < params->Count(); ++k) {
    TVClass_SingleChartParam* p = params->Param(k);
    // The angle serves as the sign of an empty part here too, although the bar draws rectangles.
    if (!p || p->m_Angle == 0 || !p->SignOutLine()) continue;
    // The two stored points may be any pair of opposite corners, so they are sorted before the
    // rectangle is drawn.
    p->SignOutLine()->DrawRectangle(ADrawDC, block, AWorld, b->Layer(), std::min(p->m_xp1, p->m_xp2),
                                    std::min(p->m_yp1, p->m_yp2), std::max(p->m_xp1, p->m_xp2),
                                    std::max(p->m_yp1, p->m_yp2), false);
  }
}

void TVClass_DrawVDChart::DrawPieTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                                          const TVL_DrawOptions&) {
  const TVClass_VDSingleCharts* single = VDChart() ? VDChart()->SingleCharts() : nullptr;
  const TVClass_VDChartTemplateSingleCharts* tpl = single ? single->GetChartTemplateSingleCharts() : nullptr;
  if (!tpl || !tpl->Contour() || !Basic()) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // Template and slices both take their square from PieSquare, so the contour fits round the pie
  // exactly.
  const QRect square = PieSquare();
  const qint32 d = square.right() - square.left();
  // Start and end at the same point: the whole circle.
  tpl->Contour()->DrawArcChordPie(ADrawDC, block, AWorld, Basic()->Layer(), SymArc, square.left(), square.top(),
                                  square.left() + d, square.top() + d, square.left(), square.top(), square.left(),
                                  square.top());
}
