// The Stiff chart: its two halves' axes and frame, and the polygon of each half from
// the centre line through the rows' values.
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The X axis at the top and/or the bottom, as the X parameter asks.
void DrawStiffXAxis(TVClass_DrawVDChart& AChart, TVDeviceContext* ADrawDC, TV_Vardok* ABlock, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_VDChartAxis* AXAxis,
                    const QString& ATitle) {
  // The chart parameter is used without a test; both callers go through StiffAxesDefined first.
  // The two switches are independent, so the axis may appear twice, once or not at all.
  const TVClass_VDChartParameter* xp = AXAxis->GetChartParameter();
  if (xp->DrawRightTop())
    AChart.DrawValueAxis(ADrawDC, ABlock, AWorld, AChartWorld, AXAxis->GetAxisParams(),
                         vapdo_AsTopXAxis | vapdo_Outerticks | vapdo_Innerticks, ATitle, ADrawOpt, nullptr, 0);
  if (xp->DrawLeftBottom())
    AChart.DrawValueAxis(ADrawDC, ABlock, AWorld, AChartWorld, AXAxis->GetAxisParams(),
                         vapdo_Outerticks | vapdo_Innerticks, ATitle, ADrawOpt, nullptr, 0);
}

bool StiffAxesDefined(const TVClass_VDChartStiff* AStiff) {
  // The X axis must have a chart parameter as well, since its titles and the top and bottom
  // switches come from there. The Y axis is drawn with an empty title and needs only its axis
  // parameters.
  return AStiff && AStiff->VDChartAxisX() && AStiff->VDChartAxisY() && AStiff->VDChartAxisX()->GetChartParameter() &&
         AStiff->VDChartAxisX()->GetAxisParams() && AStiff->VDChartAxisY()->GetAxisParams();
}

}  // namespace

void TVClass_DrawVDChart::DrawStiffTemplateRight(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartStiff* stiff = VDChart() ? VDChart()->StiffChart() : nullptr;
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (!StiffAxesDefined(stiff) || !tpl || !Basic()) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  // Both halves read their labels from the same Y axis parameters, so each one prepares its own
  // side just before drawing. Moving this call behind the axis would show labels from an earlier
  // state.
  stiff->PrepareCategoriesLabelsRight();
  const TVClass_VDChartParameter* xp = stiff->VDChartAxisX()->GetChartParameter();
  DrawStiffXAxis(*this, ADrawDC, block, AWorld, AChartWorld, ADrawOpt, stiff->VDChartAxisX(), xp->Title());
  TVClass_ValueAxisParams* y = stiff->VDChartAxisY()->GetAxisParams();
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, y, vapdo_AsRightYAxis | vapdo_Outerticks | vapdo_Innerticks,
                QString(), ADrawOpt, y->CategorieLabels(), 0);
  const TVClass_Line* c = tpl->GetContour();
  const quint8 layer = Basic()->Layer();
  // The frame spans both halves: in the right half's chart world the left half lies from -1 to 0,
  // and x = 0 is the centre line between them.
  const qint32 l = AChartWorld.ConWX(-1), r = AChartWorld.ConWX(1), m = AChartWorld.ConWX(0);
  const qint32 t = AChartWorld.ConWY(1), b = AChartWorld.ConWY(0);
  // The horizontal frame lines follow the same switches as the X axis, so a line appears only
  // where an axis is drawn, while the centre line is drawn regardless.
  if (xp->DrawRightTop()) c->DrawWorld(ADrawDC, block, AWorld, layer, l, t, r, t);
  if (xp->DrawLeftBottom()) c->DrawWorld(ADrawDC, block, AWorld, layer, l, b, r, b);
  c->DrawWorld(ADrawDC, block, AWorld, layer, m, b, m, t);
}

void TVClass_DrawVDChart::DrawStiffTemplateLeft(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartStiff* stiff = VDChart() ? VDChart()->StiffChart() : nullptr;
  if (!StiffAxesDefined(stiff)) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartTemplate"));
  stiff->PrepareCategoriesLabelsLeft();
  // The left half draws only its axes, with its own X title. The frame lines come from
  // DrawStiffTemplateRight, which already covers both sides.
  DrawStiffXAxis(*this, ADrawDC, block, AWorld, AChartWorld, ADrawOpt, stiff->VDChartAxisX(),
                 stiff->VDChartAxisX()->GetChartParameter()->TitleStiffLeft());
  TVClass_ValueAxisParams* y = stiff->VDChartAxisY()->GetAxisParams();
  DrawValueAxis(ADrawDC, block, AWorld, AChartWorld, y, vapdo_AsLeftYAxis | vapdo_Outerticks | vapdo_Innerticks,
                QString(), ADrawOpt, y->CategorieLabels(), 0);
}

void TVClass_DrawVDChart::MakeStiffPolyLine(std::vector<QPointF>& APoints) const {
  // The list is emptied before any test, so an early return leaves it empty, and DrawStiffPolygon
  // takes that to mean there is nothing to draw.
  APoints.clear();
  const TVClass_VDChartStiff* stiff = VDChart() ? VDChart()->StiffChart() : nullptr;
  if (!StiffAxesDefined(stiff) || !stiff->FResultTableRight() || !stiff->FResultTableLeft()) return;
  // A mirrored X axis marks the left half, and this one flag selects both the table and the side
  // on which the centre line lies.
  const bool left = stiff->VDChartAxisX()->GetAxisParams()->Spiegel();
  const TVClass_Table* table = left ? stiff->FResultTableLeft() : stiff->FResultTableRight();
  const qint32 n = stiff->FResultTableRight()->GetRecordCount();
  // The right table sets the number of rows for both halves. A left table with more rows has the
  // surplus ignored; one with fewer gives no polygon, as rows would be read past its end.
  if (n == 0 || table->GetRecordCount() < n) return;
  // The centre line of the half's chart world.
  const double e = left ? 1 : 0;
  // The outline leaves the centre line at the height of the first row and returns to it at the
  // height of the last. Right-hand rows (0.4, 0.8) and (0.6, 0.5) give (0, 0.8), (0.4, 0.8), (0.6,
  // 0.5), (0, 0.5).
  APoints.emplace_back(e, table->GetRecord(0)->GetValueReal(1));
  for (qint32 i = 0; i < n; ++i)
    APoints.emplace_back(table->GetRecord(i)->GetValueReal(0), table->GetRecord(i)->GetValueReal(1));
  APoints.emplace_back(e, table->GetRecord(n - 1)->GetValueReal(1));
}

void TVClass_DrawVDChart::DrawStiffPolygon(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartStiff* stiff = VDChart() && VDChart()->ChartType() == gdtStiff ? VDChart()->StiffChart() : nullptr;
  if (!stiff || !stiff->SignOutLine() || !Basic()) return;
  std::vector<QPointF> points;
  MakeStiffPolyLine(points);
  // A list that is not empty has at least three points, one row and its two ends on the centre
  // line, so this only catches the empty case.
  if (points.size() < 2) return;
  auto line = TVClass_DrawPolyLine::CreateLocal();
  line->Basic()->SetLayer(Basic()->Layer());
  line->SignOutLine()->AssignProperties(stiff->SignOutLine());
  for (const QPointF& p : points) line->PolyPoints()->AddPoint(AChartWorld.ConWX(p.x()), AChartWorld.ConWY(p.y()), 0, 0);
  // Filled as a polygon when the sign fills.
  const TVClass_GraphicSign* sign = stiff->SignOutLine()->GetSign();
  // A missing or empty sign leaves the shape open, so no line is drawn along the centre. A filling
  // sign needs the closed shape, whose last edge runs back along the centre line.
  const bool fills = sign && !sign->IsEmptySign();
  line->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt,
                             fills ? quint8(SOO_FillAndOutLine | SOO_Closed) : quint8(SOO_OutLine | SOO_Open));
}
