// The chart's drawing to a device: the opaque background, then per chart type the
// design, template, series and axis painters in a fixed order, in the chart world.
#include <QScopeGuard>

#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/logs/value_axis.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_rectangle.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/time_line_chart.h"

// Paints the whole chart element in one pass, back to front, so a later painter covers an earlier
// one. DrawToDevice hands a private copy of the options to EMFDrawToDevice, which leaves the
// caller's options untouched. IntDrawToDevice then does the painting: background, single charts
// directly on the element, and the remaining types through a world from CreateChartWorld. That
// world depends on the margins stored by CalcDraw, so the layout has to be calculated before
// drawing. Without a chart, a template or Basic() nothing is painted.
void TVClass_DrawVDChart::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                       TVL_DrawOptions& DrawOpt) {
  TVL_DrawOptions opt = DrawOpt;
  EMFDrawToDevice(DrawDC, ParentClass, World, opt);
}

void TVClass_DrawVDChart::IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                          TVL_DrawOptions& DrawOpt) {
  TVClass_VDChart* chart = VDChart();
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!chart || !tpl || !Basic()) return;
  const TVL_DrawOptions opt = DrawOpt;
  // The design painters and the background get block, while the series painters get ParentClass;
  // the time line series painter takes both. Keep the two apart when adding a painter.
  TV_Vardok* block = CheckExportBlock(ParentClass, QStringLiteral("ChartTemplate"));
  const quint8 layer = Basic()->Layer();
  const TVClass_VDSingleCharts* single = chart->SingleCharts();
  // Single charts carry their own template, so the flag comes from there and not from tpl. If the
  // single charts or their template are missing, the background counts as not opaque.
  const bool opaque = chart->ChartType() == gdtSingleCharts
                          ? single && single->GetChartTemplateSingleCharts() &&
                                single->GetChartTemplateSingleCharts()->BackGroundOpaque()
                          : tpl->BackGroundOpaque();
  if (opaque) {
    auto fill = TVClass_SignOutLine::CreateLocal();
    auto* sol = static_cast<TVClass_SignOutLine*>(fill.get());
    sol->SetBrushSign(1, 0xFFFFFF);
    auto rect = TVClass_DrawRectangle::CreateLocal();
    // The corner is built from left plus width because QRect's right() is one less: with left 100
    // and width 50, right() gives 149 while the fill reaches 150. The same holds for the bottom.
    const QRect r = Basic()->ElementRectangle();
    static_cast<TVClass_DrawRectangle*>(rect.get())
        ->SimpleBackGroundOut(this, layer, DrawDC, block, World, sol->GetSign(), opt,
                              QRect(QPoint(r.left(), r.top()), QPoint(r.left() + r.width(), r.top() + r.height())));
  }
  // Runs before the chart world is built because these painters need only World. Control then goes
  // on to the switch, whose default branch adds the design.
  if (chart->ChartType() == gdtSingleCharts) {
    // Pies and bars fill the element's rectangle; the design keeps the chart world.
    if (TVClass_VDSingleCharts* sc = chart->SingleCharts()) {
      // Each kind other than gdbar is drawn as a pie, and only the pie has a template painted
      // after it.
      if (sc->GetChartType() == gdbar) {
        IntDrawBar(DrawDC, ParentClass, World, opt, sc);
      } else {
        IntDrawPie(DrawDC, ParentClass, World, opt, sc);
        DrawPieTemplate(DrawDC, block, World, opt);
      }
    }
  }
  // Null for a chart type that CreateChartWorld does not know; such an element keeps just its
  // background. TemplateTexts is cleared after this check, so it is left as it was in that case.
  std::unique_ptr<TWO_System> cw = CreateChartWorld();
  if (!cw) return;
  TemplateTexts.clear();
  switch (chart->ChartType()) {
    case gdtXY: {
      TVClass_VDChartXY* xy = chart->XYChart();
      // Missing axes are skipped. The check may follow the creation of the world, because for this
      // type the world is the unit square whatever the axis ranges are.
      for (TVClass_VDChartAxis* a : {xy->XAxis(), xy->YAxis()})
        if (a && a->GetAxisParams()) a->GetAxisParams()->CheckGesamtMinMax();
      // The order decides what stays visible: design polylines and symbols lie under the template
      // and the series, design texts lie on top of both.
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      DrawXYTemplate(DrawDC, ParentClass, World, *cw, opt);
      IntDrawChartSeries(DrawDC, ParentClass, World, *cw, opt);
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    case gdtSchoeller: {
      TVClass_VDChartSchoeller* s = chart->SchoellerChart();
      for (TVClass_ValueAxisParams* a : {s->GetValueAxisParamsX(), s->GetValueAxisParamsY()})
        if (a) a->CheckGesamtMinMax();
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      DrawSchoellerTemplate(DrawDC, ParentClass, World, *cw, opt);
      IntDrawSchoellerSeries(DrawDC, ParentClass, World, *cw, opt);
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    // These six types share one frame of design painters. Only the template painter differs for
    // each, and gdtDurovN also replaces the common series painter with its own, which needs the
    // DurovN model.
    case gdtTri:
    case gdtGeneseBbg:
    case gdtPiper:
    case gdtDurov:
    case gdtGrain:
    case gdtDurovN: {
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      switch (chart->ChartType()) {
        case gdtTri: DrawTriangleTemplate(DrawDC, block, World, *cw, opt); break;
        case gdtGeneseBbg: DrawGeneseTemplate(DrawDC, block, World, *cw, opt); break;
        case gdtPiper: DrawPiperTemplate(DrawDC, block, World, *cw, opt); break;
        case gdtDurov: DrawDurovTemplate(DrawDC, block, World, *cw, opt); break;
        case gdtGrain: DrawGrainTemplate(DrawDC, ParentClass, World, *cw, opt); break;
        case gdtDurovN: DrawDurovNTemplate(DrawDC, block, World, *cw, opt, chart->DurovN(), ParentClass); break;
        default: break;
      }
      if (chart->ChartType() == gdtDurovN) DrawDurovN(DrawDC, World, *cw, ParentClass, opt, chart->DurovN());
      else IntDrawChartSeries(DrawDC, ParentClass, World, *cw, opt);
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    case gdtHistogram:
    case gdtBoxplot: {
      // Both types run the same sequence; the flag picks the model that supplies the axes and the
      // pair of template and data painters.
      const bool histogram = chart->ChartType() == gdtHistogram;
      TVClass_VDChartAxis* x = histogram ? chart->Histogram()->XAxisHistogram()->VDChartAxis()
                                         : chart->Boxplot()->XAxisBoxplot()->VDChartAxis();
      TVClass_VDChartAxis* y = histogram ? chart->Histogram()->YAxisHistogram()->VDChartAxis()
                                         : chart->Boxplot()->YAxisBoxplot()->VDChartAxis();
      for (TVClass_VDChartAxis* a : {x, y})
        if (a && a->GetAxisParams()) a->GetAxisParams()->CheckGesamtMinMax();
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      if (histogram) {
        DrawHistogramTemplate(DrawDC, ParentClass, World, *cw, opt);
        DrawHistogram(DrawDC, ParentClass, World, *cw, opt, chart->Histogram());
      } else {
        DrawBoxplotTemplate(DrawDC, ParentClass, World, *cw, opt);
        DrawBoxplot(DrawDC, ParentClass, World, *cw, opt, chart->Boxplot());
      }
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    case gdtStiff: {
      // The left half in a mirrored world, the right half in the plain one; the design
      // polylines (the Stiff polygon among them) appear in both, symbols and texts in
      // neither.
      cw.reset();
      // The axis belongs to the model, so the mirror flag set on it below is visible to everything
      // that reads this axis until it is cleared.
      TVClass_ValueAxisParams* x = chart->StiffChart()->VDChartAxisX()->GetAxisParams();
      {
        // CreateChartWorld reads this flag, so it must be set before the left world is built. The
        // guard clears it when the block is left, also by an exception. The right world has to be
        // created after that, or it would be mirrored too.
        x->SetSpiegel(true);
        const auto clear = qScopeGuard([x] { x->SetSpiegel(false); });
        if (std::unique_ptr<TWO_System> left = CreateChartWorld()) {
          DrawStiffTemplateLeft(DrawDC, ParentClass, World, *left, opt);
          DrawChartDesignPolys(DrawDC, block, World, *left, opt);
        }
      }
      if (std::unique_ptr<TWO_System> right = CreateChartWorld()) {
        DrawStiffTemplateRight(DrawDC, ParentClass, World, *right, opt);
        DrawChartDesignPolys(DrawDC, block, World, *right, opt);
      }
      break;
    }
    case gdtTimeLine: {
      // A chart without a time line model skips the range check but still runs through the
      // painters below.
      if (TVClass_VDTimeLineChart* tl = chart->TimelineChart())
        for (TVClass_VDTimeLineYAxis* a : {tl->LeftYAxis(), tl->RightYAxis()})
          if (a && a->AxisParams()) a->AxisParams()->CheckGesamtMinMax();
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      DrawTimeLineTemplate(DrawDC, block, World, *cw, opt);
      IntDrawTimeLineSeries(DrawDC, ParentClass, block, World, *cw, opt);
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    case gdtCircle: {
      TVClass_VDChartCircle* circle = chart->CircleChart();
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      if (circle) {
        circle->DrawCircleTemplate(DrawDC, block, World, *cw, opt, Basic());
        // The circle chart paints itself and gets this element as an argument. Without a draw
        // series it receives a null series, so its painter has to accept that.
        TVClass_VDChartDrawSeries* draw = VDChartParams()->DrawSeries();
        circle->IntDrawCircleChart(DrawDC, ParentClass, World, *cw, opt, *this, draw ? draw->Series() : nullptr);
      }
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
    }
    // CreateChartWorld supplies a world for this type, but no painter uses it: just the opaque
    // background can appear.
    case gdtRose: break;
    default:
      // Single charts were drawn above; the design lies over them.
      DrawChartDesignPolys(DrawDC, block, World, *cw, opt);
      DrawChartDesignSymbols(DrawDC, block, World, *cw, opt);
      DrawChartDesignTexts(DrawDC, block, World, *cw, opt);
      break;
  }
}
