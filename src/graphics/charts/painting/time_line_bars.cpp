// Area graphics of time-line series: bars of one series at each of its points, and
// the stacks of a stack aggregation, as columns per time step or as bands between
// steps. The point tables are already normalised (x on the time axis, y on the left
// value axis, both 0..1 inside the chart) and are only read here.
#include <QPoint>
#include <algorithm>
#include <array>

#include "core/process_values.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/logs/value_axis.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/record.h"

namespace {

// Both limits count as inside, so points exactly on the frame are drawn. NaN fails both
// comparisons and counts as outside.
bool InUnit(double V) { return V >= 0 && V <= 1; }

// One temporary polygon element for every fill of a call: the fill sign of the
// sign outline handed in, drawn without outline (fill, closed).
class TAreaFill {
 public:
  TAreaFill(quint8 ALayer) : FPoly(TVClass_DrawPolyLine::CreateLocal()) { FPoly->Basic()->SetLayer(ALayer); }
  // The element was handed bare pointers to point arrays of its callers, which are gone by now.
  // The run is detached before the element itself is destroyed.
  ~TAreaFill() { FPoly->SetPointRun(nullptr, 0); }
  // Properties are copied only when another sign comes in, which saves work for runs of the same
  // sign. The comparison is by address, so a sign changed in place between two fills is not
  // noticed.
  void Use(const TVClass_SignOutLine* ASign) {
    if (ASign != FSign) FPoly->SignOutLine()->AssignProperties(ASign);
    FSign = ASign;
  }
  void Fill(TVDeviceContext* ADC, TV_Vardok* ABlock, const TWO_System& AWorld, const TVL_DrawOptions& AOpt,
            const std::array<QPoint, 4>& APoints) {
    // The points are passed by address and not owned here. The array, often a temporary of the
    // caller, has to live until the output call returns.
    FPoly->SetPointRun(APoints.data(), 4);
    FPoly->SimpleSignOutLineOut(ADC, ABlock, AWorld, AOpt, 5);
  }
  // The open outline through the points (outline, not closed).
  void Outline(TVDeviceContext* ADC, TV_Vardok* ABlock, const TWO_System& AWorld, const TVL_DrawOptions& AOpt,
               const std::array<QPoint, 4>& APoints) {
    FPoly->SetPointRun(APoints.data(), 4);
    FPoly->SimpleSignOutLineOut(ADC, ABlock, AWorld, AOpt, 10);
  }

 private:
  std::unique_ptr<TVClass_DrawPolyLine> FPoly;
  const TVClass_SignOutLine* FSign = nullptr;
};

// A missing sign, a missing line and line style 0 all mean that there is no outline to draw.
bool HasOutline(const TVClass_SignOutLine* ASign) {
  return ASign && ASign->GetOutLine() && ASign->GetOutLine()->Style() != 0;
}

}  // namespace

// Any link of the chain may be absent; the result is then null and the stack methods draw nothing.
TVClass_VDTimeLineSeries* TVClass_DrawVDChart::TimeLineSeries() const {
  TVClass_VDTimeLineDrawSeries* draw = VDChartParams() ? VDChartParams()->TimeLineDrawSeries() : nullptr;
  return draw ? draw->Series() : nullptr;
}

void TVClass_DrawVDChart::IntDrawBalken(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                        TVClass_VDTimeLineSerie* ASerie, TVClass_VDTimeLineYAxis* ALeftYAxis) {
  if (!ASerie || !ALeftYAxis || !ALeftYAxis->AxisParams() || !Basic()) return;
  const TVClass_VDTimeLineGraphic* g = ASerie->Graphic();
  const TVClass_SignOutLine* sign = g->BarSignOutLine();
  // Restricting bars to breaks takes effect only if the curve is broken at all.
  const bool breakOnly = g->BarBreakOnly() && g->BreakCurve();
  const qint32 left = AChartWorld.ConWX(0), right = AChartWorld.ConWX(1);
  const qint32 top = AChartWorld.ConWY(1), bottom = AChartWorld.ConWY(0);
  const TVClass_ValueAxisParams* axis = ALeftYAxis->AxisParams();
  // The base is the position of the value 0; outside the axis it is the edge nearer to 0.
  const double range = axis->FEndValue - axis->StartValue;
  // Where the value 0 falls on the axis, as a fraction. An axis from -20 to 80 gives 0.2, one from
  // 20 to 100 gives -0.25, which is off the chart. An empty range gives -1 instead of a division
  // by zero.
  const double z = range != 0 ? -axis->StartValue / range : -1;
  const bool baseVisible = InUnit(z);
  // An axis from -100 to -20 has z = 1.25 and a negative end value, so its bars hang from the top;
  // one from 20 to 100 has them stand on the bottom.
  const qint32 base = baseVisible ? AChartWorld.ConWY(z) : (axis->FEndValue < 0 ? top : bottom);
  // Integer halving: a width of 5 gives 2 to each side, so the bar spans 4 units.
  const qint32 half = g->BarWide() / 2, offset = g->BarXOffset();
  TAreaFill fill(Basic()->Layer());
  fill.Use(sign);
  const TVClass_Line* line = HasOutline(sign) ? sign->GetOutLine() : nullptr;
  const quint8 layer = Basic()->Layer();
  const TVClass_Table* pts = ASerie->Pictures.get();
  for (qint32 i = 0; i < pts->GetRecordCount(); ++i) {
    // The abort flag is read before the first point and then after every 1024 points.
    if ((i & 1023) == 0 && GlobalAbortFlag) return;
    const TVClass_Record* r = pts->GetRecord(i);
    const double x = r->GetValueReal(tlp_Time), y = r->GetValueReal(tlp_Value);
    // The point decides, not the bar: a bar whose centre is outside the time window is dropped
    // even if part of it would reach in.
    if (!InUnit(x)) continue;
    if (breakOnly && r->GetValueInt(tlp_Break) != 1) continue;
    const qint32 cx = AChartWorld.ConWX(x);
    qint32 l = cx + offset - half, rr = cx + half + offset;
    // Without the option for complete bars, both sides are held at the frame; a bar centred on x =
    // 0 with no offset then loses its left half.
    if (!g->BarComplete()) {
      l = std::clamp(l, left, right);
      rr = std::clamp(rr, left, right);
    }
    const bool cut = y < 0 || y > 1;
    // A value off the axis ends the bar at the frame edge, and cut suppresses the closing line
    // there. With the base at 0.2, a value at 0.1 gives a bar that hangs down from the base, with
    // the same four points.
    const qint32 end = y < 0 ? bottom : y > 1 ? top : AChartWorld.ConWY(y);
    fill.Fill(ADrawDC, AExpBlock, AWorld, ADrawOpt, {QPoint(l, end), QPoint(l, base), QPoint(rr, base), QPoint(rr, end)});
    if (!line) continue;
    // A cut edge stays open.
    line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, l, end, l, base);
    line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, rr, end, rr, base);
    if (!cut) line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, l, end, rr, end);
    // The base line is drawn only where it marks the value 0, not where the bar merely starts at
    // the frame.
    if (baseVisible) line->DrawWorld(ADrawDC, AExpBlock, AWorld, layer, l, base, rr, base);
  }
}

void TVClass_DrawVDChart::IntDrawStack(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                       const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                       TVClass_VDTimeLineSerie* ASerie) {
  TVClass_VDTimeLineSeries* all = TimeLineSeries();
  if (!ASerie || !all || !Basic()) return;
  const TVClass_IDList* ids = ASerie->Aggregation()->SourceSeries();
  const qint32 n = ids ? ids->Count() : 0;
  if (n == 0) return;
  const TVClass_VDTimeLineStackGraphic* sg = ASerie->StackGraphic();
  const TVDTimeLineStackGraphicType type = sg->StackGraphicType();
  const TVClass_Table* pts = ASerie->Pictures.get();
  // The table holds n records per step, so record j * n + k is source k in step j. An incomplete
  // last step is ignored: 7 records of 3 sources make 2 steps.
  const qint32 steps = pts->GetRecordCount() / n;
  TVClass_VDTimeLineChart* chart = VDChart() ? VDChart()->TimelineChart() : nullptr;
  const TVClass_ValueAxisParams* leftAxis =
      chart && chart->LeftYAxis() ? chart->LeftYAxis()->AxisParams() : nullptr;
  // On a mirrored axis the stacks start from the upper edge of the chart.
  const double baseValue0 = leftAxis && leftAxis->Spiegel() ? 1 : 0;
  const qint32 frameL = AChartWorld.ConWX(0), frameR = AChartWorld.ConWX(1);
  TAreaFill fill(Basic()->Layer());
  for (qint32 j = 0; j < steps; ++j) {
    if ((j & 255) == 0 && GlobalAbortFlag) return;
    double baseValue = baseValue0;
    qint32 base = AChartWorld.ConWY(baseValue);
    double total = 0;
    // The values in a step are already cumulated, so the largest is the height of the stack, not a
    // sum. A total of 0 skips the step, which also protects the division below.
    for (qint32 k = 0; k < n; ++k) total = std::max(total, pts->GetRecord(j * n + k)->GetValueReal(tlp_Value));
    if (total == 0) continue;
    qint32 groupStart = 0;
    for (qint32 k = 0; k < n; ++k) {
      const TVClass_Record* r = pts->GetRecord(j * n + k);
      const double x = r->GetValueReal(tlp_Time);
      double y = r->GetValueReal(tlp_Value);
      // Values 0.2, 0.5 and 0.8 become 0.25, 0.625 and 1, so every stack fills the full height.
      if (type == gdtsPercent) y /= total;
      const qint32 cx = AChartWorld.ConWX(x);
      // Centres the group of bars on the time step. Width 10, spacing 2 and 3 sources span 34, so
      // the bars start at cx - 17, cx - 5 and cx + 7. It has to come before the skip below, or a
      // skipped first source would leave the others without a start.
      if (k == 0) groupStart = cx - (sg->BarWidth() * n + sg->BarSpacing() * (n - 1)) / 2;
      // A skipped part leaves base as it is, so the next part reaches down to the last one
      // accepted.
      if (!InUnit(x) || y < 0) continue;
      qint32 l, rr;
      if (type == gdtsBar) {
        l = groupStart + k * (sg->BarWidth() + sg->BarSpacing());
        rr = l + sg->BarWidth();
      } else {
        l = cx - sg->StackWide() / 2;
        rr = cx + sg->StackWide() / 2;
      }
      if (!sg->StackComplete()) {
        l = std::clamp(l, frameL, frameR);
        rr = std::clamp(rr, frameL, frameR);
      }
      // The list holds positions counted from 1: 3 means Serie(2), and anything below 1 means no
      // source.
      const qint32 pos = ids->GetID(k);
      const TVClass_VDTimeLineSerie* source = pos >= 1 ? all->Serie(pos - 1) : nullptr;
      const TVClass_SignOutLine* sign = source ? source->Graphic()->StackSignOutLine() : nullptr;
      const qint32 end = AChartWorld.ConWY(y);
      if (sign) {
        fill.Use(sign);
        fill.Fill(ADrawDC, AExpBlock, AWorld, ADrawOpt, {QPoint(l, end), QPoint(l, base), QPoint(rr, base), QPoint(rr, end)});
        // The base edge is left to the part below.
        if (HasOutline(sign))
          fill.Outline(ADrawDC, AExpBlock, AWorld, ADrawOpt,
                       {QPoint(l, base), QPoint(l, end), QPoint(rr, end), QPoint(rr, base)});
      }
      // Stacked parts go on from the end of this one, even if it had no sign and was not drawn,
      // which leaves a gap of the right height. Bars side by side all keep the common base.
      if (type != gdtsBar) {
        base = end;
        baseValue = y;
      }
    }
  }
}

void TVClass_DrawVDChart::IntDrawStackFull(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                           const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                                           TVClass_VDTimeLineSerie* ASerie) {
  TVClass_VDTimeLineSeries* all = TimeLineSeries();
  if (!ASerie || !all || !Basic()) return;
  const TVClass_IDList* ids = ASerie->Aggregation()->SourceSeries();
  const qint32 n = ids ? ids->Count() : 0;
  if (n == 0) return;
  const bool percent = ASerie->StackGraphic()->StackGraphicType() == gdtsPercentTrend;
  const TVClass_Table* pts = ASerie->Pictures.get();
  const qint32 steps = pts->GetRecordCount() / n;
  const auto value = [&](qint32 AStep, qint32 ASource) {
    return pts->GetRecord(AStep * n + ASource)->GetValueReal(tlp_Value);
  };
  // The largest value among the step's records inside the time window.
  const auto totalOf = [&](qint32 AStep) {
    // Starts at 0, so a step that lies wholly outside the time window has total 0 and its bands
    // are skipped.
    double total = 0;
    for (qint32 k = 0; k < n; ++k)
      if (InUnit(pts->GetRecord(AStep * n + k)->GetValueReal(tlp_Time))) total = std::max(total, value(AStep, k));
    return total;
  };
  TAreaFill fill(Basic()->Layer());
  double total1 = steps > 0 ? totalOf(0) : 0;
  // A band needs two neighbouring steps, so a single step draws nothing.
  for (qint32 j = 0; j + 1 < steps; ++j) {
    if ((j & 255) == 0 && GlobalAbortFlag) return;
    const double t0 = total1;
    // The right total of one pair becomes the left total of the next, so each is computed once.
    // The update has to stay ahead of the skip below, or the next pair would use a stale total.
    total1 = totalOf(j + 1);
    if (t0 == 0 || total1 == 0) continue;
    for (qint32 k = 0; k < n; ++k) {
      const double x0 = pts->GetRecord(j * n + k)->GetValueReal(tlp_Time);
      const double x1 = pts->GetRecord((j + 1) * n + k)->GetValueReal(tlp_Time);
      // Bands are not clipped at the time window; one with either end outside is left out as a
      // whole.
      if (!InUnit(x0) || !InUnit(x1)) continue;
      // The lower edge is the cumulated value of the previous source, or 0 for the first. With 0.2
      // and 0.5 in a step, the second band runs from 0.2 to 0.5.
      double lo0 = k > 0 ? value(j, k - 1) : 0, lo1 = k > 0 ? value(j + 1, k - 1) : 0;
      double up0 = value(j, k), up1 = value(j + 1, k);
      // Each side is scaled by the total of its own step, so the uppermost band reaches 1 at both
      // ends even if the totals differ.
      if (percent) {
        lo0 /= t0;
        up0 /= t0;
        lo1 /= total1;
        up1 /= total1;
      }
      const qint32 pos = ids->GetID(k);
      const TVClass_VDTimeLineSerie* source = pos >= 1 ? all->Serie(pos - 1) : nullptr;
      // Only this band is missing then: the next one takes its lower edge from the table and stays
      // in place.
      if (!source) continue;
      fill.Use(source->Graphic()->StackSignOutLine());
      const qint32 px0 = AChartWorld.ConWX(x0), px1 = AChartWorld.ConWX(x1);
      // The points go up the left side and down the right one. Another order would make the
      // polygon cross itself.
      fill.Fill(ADrawDC, AExpBlock, AWorld, ADrawOpt,
                {QPoint(px0, AChartWorld.ConWY(lo0)), QPoint(px0, AChartWorld.ConWY(up0)),
                 QPoint(px1, AChartWorld.ConWY(up1)), QPoint(px1, AChartWorld.ConWY(lo1))});
    }
  }
}
