// The circle chart: its rim, sector lines and radial rings with their values, and the
// series' points placed by radius and angle about the centre.
#include <cmath>

#include "core/geometry.h"
#include "core/number_text.h"
#include "drawing/world_points_3d.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

const TVClass_VDChartParams* OwningSettings(const TV_Vardok* AStart) {
  // The walk starts at the object itself, so a matching AStart is its own answer; otherwise the
  // nearest matching ancestor wins. Null comes back when the parent chain ends without a match,
  // and both drawing methods then draw nothing.
  for (const TV_Vardok* p = AStart; p; p = p->ParentVardok)
    if (auto* params = dynamic_cast<const TVClass_VDChartParams*>(p)) return params;
  return nullptr;
}

// The rim radius in page-world units: world length 1 of the chart world.
qint32 RimRadius(const TWO_System& AChartWorld) { return std::abs(AChartWorld.ConWX(1) - AChartWorld.ConWX(0)); }

// Where a radial label stands and how it is aligned, by the label font's alignment.
void LabelPlace(const TVClass_Font* AFont, double& AX, quint16& AAlign) {
  // AX is a chart-world x: -1 is the left end of the rim's horizontal diameter, 1 the right end
  // and 0 the centre. A missing font falls through to the centred case.
  if (AFont && AFont->TextAlignLeft()) {
    AX = -1;
    AAlign = 10;
  } else if (AFont && AFont->TextAlignRight()) {
    AX = 1;
    AAlign = 8;
  } else {
    AX = 0;
    AAlign = 14;
  }
}

// The rim and the rings are outlines: a circle drawn with the context's current brush
// would paint over the labels and lines inside it.
void OutlineCircle(const TVClass_Line* ALine, TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                   quint8 ALayer, const QPoint& ACentre, qint32 ARadius) {
  // Without a device context there is no brush to swap, and with a ParentClass the circle is
  // passed straight on, leaving the context's brush alone.
  if (!DC || ParentClass) return ALine->DrawCircle(DC, ParentClass, World, ALayer, ACentre.x(), ACentre.y(), ARadius);
  const TDCBrush old = DC->SelectBrush(TDCBrush::Null());
  ALine->DrawCircle(DC, ParentClass, World, ALayer, ACentre.x(), ACentre.y(), ARadius);
  // The brush that SelectBrush handed back is put in again, so that later drawing on the same
  // context does not inherit the null brush.
  DC->SelectBrush(old);
}

}  // namespace

void TVClass_VDChartCircle::CreateRuntimeData() {
  // The inherited part is set up first and FreeRuntimeData tears down in the opposite order. The
  // point list must exist before CalcSegmentPoints runs, since that method uses it without a null
  // test.
  inherited::CreateRuntimeData();
  FSegmentPoints = TV_Vardok::CreateRuntime(TVClass_WorldPoints3D::StaticClass());
}

void TVClass_VDChartCircle::FreeRuntimeData() {
  FSegmentPoints.reset();
  inherited::FreeRuntimeData();
}

TVClass_WorldPoints3D* TVClass_VDChartCircle::SegmentPoints() const {
  // The static cast holds because CreateRuntimeData builds the object from the class
  // TVClass_WorldPoints3D. After FreeRuntimeData the result is null.
  return static_cast<TVClass_WorldPoints3D*>(FSegmentPoints.get());
}

TVClass_WorldPoint3D* TVClass_VDChartCircle::GetAngleSemgentPoint(qint32 AIndex) const {
  return SegmentPoints() ? SegmentPoints()->Point(AIndex) : nullptr;
}

void TVClass_VDChartCircle::CalcSegmentPoints() {
  TVClass_WorldPoints3D* points = SegmentPoints();
  // The list is a member reused by each drawing pass, so it is emptied first; otherwise the sector
  // ends of an earlier pass would be drawn again.
  points->Clear();
  const TVClass_AngleParam* angle = GetAngleParam();
  const TVClass_SimpleSegmentDef* segments =
      angle && angle->SegmentDef() ? angle->SegmentDef()->SimpleSegmentDef() : nullptr;
  // A missing angle parameter or segment definition counts as zero segments. The list then stays
  // empty, the division by n is never reached and no sector lines are drawn.
  const qint32 n = segments ? segments->SegmentCount() : 0;
  for (qint32 i = 0; i < n; ++i) {
    double x = 0, y = 0;
    // The point (1, 0) on the rim is turned by equal steps of a full circle. With n = 4 the angles
    // are 0, 90, 180 and 270 degrees; 360 itself is left out because it would repeat the first
    // line.
    RotateAndShiftPoint(1, 0, 0, 0, i * 360.0 / n, x, y);
    points->AddPoint(x, y, 0);
  }
}

void TVClass_VDChartCircle::DrawCircleTemplate(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                                               const TWO_System& ChartWorld, const TVL_DrawOptions&,
                                               const TVClass_GraphicBasic* AGraphicBasic) {
  const TVClass_VDChartParams* params = OwningSettings(this);
  const TVClass_VDChartTemplate* tpl = params ? params->ChartTemplate() : nullptr;
  if (!tpl || !AGraphicBasic) return;
  const quint8 layer = AGraphicBasic->Layer();
  const QPoint centre = ChartWorld.ConWPoint(0, 0);
  OutlineCircle(tpl->GetContour(), DC, ParentClass, World, layer, centre, RimRadius(ChartWorld));
  // The sector ends are worked out afresh here instead of being kept from an earlier call, so a
  // changed segment definition shows at the next drawing.
  CalcSegmentPoints();
  for (qint32 i = 0; i < SegmentPoints()->Count(); ++i) {
    const TVClass_WorldPoint3D* p = GetAngleSemgentPoint(i);
    const QPoint to = ChartWorld.ConWPoint(p->X(), p->Y());
    tpl->GetMainDivisions()->DrawWorld(DC, ParentClass, World, layer, centre.x(), centre.y(), to.x(), to.y());
  }
}

void TVClass_VDChartCircle::IntDrawCircleChart(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                               const TWO_System& World, const TWO_System& ChartWorld,
                                               const TVL_DrawOptions& DrawOpt, TVClass_DrawVDChart& AElement,
                                               TVClass_VDChartSeries* ASeries) {
  const TVClass_VDChartParams* params = OwningSettings(this);
  const TVClass_VDChartTemplate* tpl = params ? params->ChartTemplate() : nullptr;
  TVClass_ValueAxisParams* axis = GetVDChartAxisCircle() ? GetVDChartAxisCircle()->GetAxisParams() : nullptr;
  // The rings and labels need both the template's lines and the axis scale, so without either of
  // them not even the series' points are drawn.
  if (!tpl || !axis || !AElement.Basic()) return;
  const quint8 layer = AElement.Basic()->Layer();
  const TVClass_TextDrawOption* labels = tpl->GetLabels();
  const bool drawLabels = labels && labels->DoDraw();
  auto text = TVClass_DrawText::CreateLocal();
  text->PrepareSimpleText(&AElement, layer, labels ? labels->GetFont() : nullptr);
  double labelX = 0;
  quint16 align = 14;
  LabelPlace(labels ? labels->GetFont() : nullptr, labelX, align);
  auto label = [&](double AHeight, double AValue) {
    // The x is fixed for the whole chart, so the labels stand in one column; only the height
    // differs from ring to ring.
    const QPoint at = ChartWorld.ConWPoint(labelX, AHeight);
    text->AlignedTextOut(DrawDC, ParentClass, World, DrawOpt, align, false, at.x(), at.y(),
                         StrFormatFloatFixed(AValue, axis->Decimals()), false);
  };

  // The axis is calculated before its end value, step and division count are read below, as the
  // labels and rings depend on them.
  axis->CalculateDrawing();
  if (drawLabels) {
    // Since y grows downwards, height -1 is the top of the rim, which carries the end value, and
    // the centre carries the start value. The rings between them negate their radius for the same
    // reason.
    label(-1, axis->EndValue());
    label(0, axis->StartValue);
  }
  const QPoint centre = ChartWorld.ConWPoint(0, 0);
  const qint32 rim = RimRadius(ChartWorld);
  auto ring = [&](double ARadius, double AValue) {
    // The relative radius is scaled to page units and rounded: with a rim of 200, a ring at 0.75
    // gets radius 150.
    OutlineCircle(tpl->GetHelpDivisions(), DrawDC, ParentClass, World, layer, centre,
                  qint32(std::lround(ARadius * rim)));
    if (drawLabels) label(-ARadius, AValue);
  };
  if (axis->UseAnzahlHaupt()) {
    for (qint32 k = axis->AnzahlHaupt(); k >= 1; --k) {
      // Dividing by the count plus one keeps the rings strictly between centre and rim. Three
      // divisions give radii 0.75, 0.5 and 0.25, and the value printed at each is found by
      // converting the radius back through the axis.
      const double r = double(k) / (axis->AnzahlHaupt() + 1);
      ring(r, axis->ReNormiereEinzelWert(r));
    }
  } else if (axis->Step() > 0) {
    // Here the values are given and the radii follow from them. From 0 to 10 with step 2, c is 5
    // and k runs from 4 to 1, giving rings at 8, 6, 4 and 2; the centre and the rim already have
    // their labels.
    const qint32 c = qint32(std::trunc((axis->EndValue() - axis->StartValue) / axis->Step()));
    for (qint32 k = c - 1; k >= 1; --k) {
      const double value = axis->StartValue + axis->Step() * k;
      ring(axis->NormiereEinzelWert(value), value);
    }
  }
  // The sector lines lie over the rings.
  CalcSegmentPoints();
  for (qint32 i = 0; i < SegmentPoints()->Count(); ++i) {
    const TVClass_WorldPoint3D* p = GetAngleSemgentPoint(i);
    const QPoint to = ChartWorld.ConWPoint(p->X(), p->Y());
    tpl->GetMainDivisions()->DrawWorld(DrawDC, ParentClass, World, layer, centre.x(), centre.y(), to.x(), to.y());
  }

  // A point (x, y) lies at (-x, -y) of the chart world, whose y grows downwards; points
  // with x outside -1..1 are left out.
  for (qint32 i = 0; ASeries && i < ASeries->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = ASeries->Serie(i);
    if (!s || !s->Pictures()) continue;
    // Each series gets its own temporary table, so the mirrored coordinates never touch the source
    // records.
    auto points = TVClass_Table::CreateRoot();
    for (qint32 r = 0; r < s->Pictures()->GetRecordCount(); ++r) {
      const TVClass_Record* rec = s->Pictures()->GetRecord(r);
      const double x = rec->GetValueReal(0), y = rec->GetValueReal(1);
      if (x < -1 || x > 1) continue;
      TVClass_Record* p = points->AppendRecord();
      p->SetValueReal(0, -x, 6);
      p->SetValueReal(1, -y, 6);
      // Column 2 is carried over unchanged because the point labels below are drawn from that
      // column.
      p->SetValue(2, rec->GetValue(2));
    }
    const TVClass_VDChartLineConnection* lc = s->VDChartLineConnection();
    if (lc && lc->DrawConnection())
      AElement.IntDrawConnectPoints(DrawDC, ParentClass, World, ChartWorld, DrawOpt, points.get(), 0, 1, lc);
    // The connection goes first, then the symbols, then the labels, so that symbols lie over the
    // line and the texts over both.
    AElement.IntDrawPoints(DrawDC, ParentClass, World, ChartWorld, points.get(), 0, 1, s->Symbol());
    if (s->PointLabel() && s->PointLabel()->DrawLabel())
      AElement.IntDrawPointLabels(DrawDC, ParentClass, World, ChartWorld, points.get(), 0, 1, 2, s->Symbol(),
                                  s->PointLabel(), DrawOpt, true);
  }
}
