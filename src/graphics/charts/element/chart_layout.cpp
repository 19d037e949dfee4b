// The layout calculation of the chart element: the margins that labels and titles
// need around the chart area, and the chart world over what is left.
#include <algorithm>

#include "core/number_text.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/grain_chart.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/user_texts.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/font.h"
#include "drawing/poly_points.h"
#include "drawing/user_polyline.h"
#include "drawing/world_system.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"

namespace {

// Works out how much room the texts around a chart need and turns the rest of the element into a
// coordinate system. CalcDraw picks the measuring by chart type and stores the results in the
// offset and text distance fields. CreateChartWorld reads the offsets to place the chart's own
// coordinates inside the element, so CalcDraw has to run first and again after a change to texts,
// fonts or ranges. The refresh rectangle uses the same world, which keeps the repainted area in
// line with the drawn positions.
struct TExtent {
  qint32 W = 0, H = 0;
};

// A missing font gives an extent of 0 by 0, which drops out of the maxima the callers form, so
// they need no check of their own.
TExtent Measure(TVClass_Font* AFont, const TWO_System& APage, const QString& AText) {
  TExtent e;
  if (AFont) AFont->GetTextExtend(APage, AText, e.W, e.H);
  return e;
}

// A missing option counts as switched off. Callers that test this first may then use the option's
// font without another null check.
bool TextOn(const TVClass_TextDrawOption* AOption) { return AOption && AOption->DoDraw(); }

// A missing axis or parameter gives an empty title, which CalcAxisSpace leaves out of its
// measuring.
QString AxisTitle(const TVClass_VDChartAxis* AAxis) {
  return AAxis && AAxis->GetChartParameter() ? AAxis->GetChartParameter()->Title() : QString();
}

TVClass_ValueAxisParams* AxisParams(const TVClass_VDChartAxis* AAxis) {
  return AAxis ? AAxis->GetAxisParams() : nullptr;
}

}  // namespace

// The decimals come from the axis, so the measured text has the precision set there; without an
// axis the value is written with none.
QString TVClass_DrawVDChart::NumberLabel(const TVClass_ValueAxisParams* AAxis, double AValue) const {
  return StrFormatFloatFixedLocale(AValue, AAxis ? AAxis->Decimals() : 0);
}

// Builds one margin for both directions by adding up gaps, the largest label extent and the higher
// title. Example: the first axis ends in a label 60 by 30, the second in one 80 by 30, start
// labels are 30 high and the title 40. The label maximum is 80, plus 10 and 20 gives 110, plus 40
// gives 150, plus 20 gives 170 for both offsets. FXAxParamTextAbst becomes 20 + 30 + 10 + 20 = 80
// and FLYAxParamTextAbst 20 + 80 + 10 + 20 = 130.
void TVClass_DrawVDChart::CalcAxisSpace(const TWO_System& APage, TVClass_ValueAxisParams* AFirst,
                                        TVClass_ValueAxisParams* ASecond, const QString& AFirstTitle,
                                        const QString& ASecondTitle, bool ANoOffset) {
  TVClass_VDChartTemplate* tpl = VDChartParams()->ChartTemplate();
  const bool labels = TextOn(tpl->GetLabels());
  const bool params = TextOn(tpl->GetParameters());
  qint32 m = 0, firstLabelH = 0, secondLabelW = 0;
  if (labels && AFirst && ASecond) {
    TVClass_Font* font = tpl->GetLabels()->GetFont();
    // Of a start label only the height counts, of an end label the width as well. Both axes feed
    // the same maximum, since one margin serves X and Y.
    TExtent e = Measure(font, APage, NumberLabel(AFirst, AFirst->UserVon()));
    m = std::max(m, e.H);
    e = Measure(font, APage, NumberLabel(AFirst, AFirst->UserBis()));
    m = std::max({m, e.W, e.H});
    firstLabelH = e.H;
    e = Measure(font, APage, NumberLabel(ASecond, ASecond->UserVon()));
    m = std::max(m, e.H);
    e = Measure(font, APage, NumberLabel(ASecond, ASecond->UserBis()));
    m = std::max({m, e.W, e.H});
    secondLabelW = e.W;
    m += 10;
  }
  m += 20;
  if (params) {
    TVClass_Font* font = tpl->GetParameters()->GetFont();
    qint32 h = 0;
    if (!AFirstTitle.isEmpty()) h = std::max(h, Measure(font, APage, AFirstTitle).H);
    if (!ASecondTitle.isEmpty()) h = std::max(h, Measure(font, APage, ASecondTitle).H);
    m += h;
  }
  // The first axis contributes its label height and the second its label width, each taken from
  // the end label. With labels switched off both distances are 40; with labels on but an axis
  // missing they are 50, because the gap of 10 still counts.
  FXAxParamTextAbst = 20 + (labels ? firstLabelH + 10 : 0) + 20;
  FLYAxParamTextAbst = 20 + (labels ? secondLabelW + 10 : 0) + 20;
  FRYAxParamTextAbst = FLYAxParamTextAbst;
  m += 20;
  // ANoOffset drops only the margins. The text distances above are set in either case, which the
  // DurovN layout relies on.
  FChartXOffset = ANoOffset ? 0 : m;
  FChartYOffset = ANoOffset ? 0 : m;
}

void TVClass_DrawVDChart::CalcTimeLineSpace(const TWO_System& APage) {
  // Set before the early return, so an incomplete time line gets 20 here and not the value of an
  // earlier calculation. Its other offsets then stay at the 20 given by CalcDraw.
  FTimeLineYTopYOffset = 20;
  const TVClass_VDTimeLineChart* tl = VDChart()->TimelineChart();
  TVClass_VDChartTemplate* tpl = VDChartParams()->ChartTemplate();
  TVClass_VDTimeLineSeries* series = TimeLineSeries();
  TVClass_VDTimeLineAxis* axis = tl ? tl->TimeAxis() : nullptr;
  if (!tl || !axis || !series) return;
  const bool timeText = axis->AxisText() && axis->AxisText()->DoDraw();
  const bool labels = TextOn(tpl->GetLabels());
  const bool params = TextOn(tpl->GetParameters());
  TVClass_Font* labelFont = tpl->GetLabels()->GetFont();
  const TVClass_ValueAxisParams* left = tl->LeftYAxis() ? tl->LeftYAxis()->AxisParams() : nullptr;
  const TVClass_ValueAxisParams* right = tl->RightYAxis() ? tl->RightYAxis()->AxisParams() : nullptr;
  qint32 m = 0, timeLabelH = 0;
  if (timeText) {
    qint32 w = 0;
    // Only the height of the time labels enters the layout; the width is received but not used.
    axis->GetTextExtend(APage, series->MinTimeStamp, series->MaxTimeStamp, w, timeLabelH);
    m = timeLabelH;
  }
  if (labels) {
    for (const TVClass_ValueAxisParams* a : {left, right}) {
      if (!a) continue;
      m = std::max(m, Measure(labelFont, APage, NumberLabel(a, a->UserVon())).H);
      const TExtent end = Measure(labelFont, APage, NumberLabel(a, a->UserBis()));
      m = std::max({m, end.W, end.H});
      // Only the right axis enlarges the top margin: an end label 30 high raises it from 20 to 50.
      // CreateChartWorld uses this field in place of FChartYOffset for the upper edge of a time
      // line.
      if (a == right) FTimeLineYTopYOffset += end.H;
    }
  }
  // The gap of 10 is added once, whether time labels, value labels or both are shown.
  if (timeText || labels) m += 10;
  m += 20;
  if (params) {
    TVClass_Font* font = tpl->GetParameters()->GetFont();
    qint32 h = 0;
    const auto title = [&](const QString& ATitle) {
      if (!ATitle.isEmpty()) h = std::max(h, Measure(font, APage, ATitle).H);
    };
    // The time axis title counts whenever parameters are shown, a value axis title only if that
    // axis is drawn. The titles share one maximum and are not added up.
    title(axis->Title());
    if (tl->LeftYAxis() && tl->LeftYAxis()->DrawAxis()) title(tl->LeftYAxis()->Title());
    if (tl->RightYAxis() && tl->RightYAxis()->DrawAxis()) title(tl->RightYAxis()->Title());
    m += h;
  }
  m += 20;
  FChartXOffset = FChartYOffset = m;
  FXAxParamTextAbst = 20 + (timeText ? timeLabelH + 10 : 0) + 20;
  // The Y distances follow the axes' computed ranges.
  const auto yDistance = [&](const TVClass_ValueAxisParams* A) {
    // Unlike the margin above, which uses the user limits, this takes the wider label of the
    // computed start and end. With widths 40 and 60 the distance is 20 + 60 + 10 + 20 = 110;
    // without labels or without the axis it is 40.
    qint32 d = 20;
    if (labels && A)
      d += std::max(Measure(labelFont, APage, NumberLabel(A, A->StartValue)).W,
                    Measure(labelFont, APage, NumberLabel(A, A->EndValue())).W) +
           10;
    return d + 20;
  };
  FLYAxParamTextAbst = yDistance(left);
  FRYAxParamTextAbst = yDistance(right);
}

void TVClass_DrawVDChart::CalcDraw(TVDeviceContext* CalcDC) {
  // The base margin for each type. Types that measure nothing, such as the circle, keep it, and it
  // also discards the result of an earlier calculation.
  FChartXOffset = 20;
  FChartYOffset = 20;
  TVClass_VDChart* chart = VDChart();
  TVClass_VDChartTemplate* tpl = VDChartParams() ? VDChartParams()->ChartTemplate() : nullptr;
  if (chart && tpl) {
    const TWO_System page = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    const bool labels = TextOn(tpl->GetLabels());
    const bool params = TextOn(tpl->GetParameters());
    TVClass_Font* labelFont = tpl->GetLabels()->GetFont();
    TVClass_Font* paramFont = tpl->GetParameters()->GetFont();
    // Both offsets grow to the extent of a fixed text plus 20 (each only when asked).
    auto raise = [&](TVClass_Font* AFont, const QString& AText, bool AX, bool AY) {
      // The maximum lets calls follow in any order: a text 90 wide raises the X offset from 20 to
      // 110, and a narrower one afterwards changes nothing.
      const TExtent e = Measure(AFont, page, AText);
      if (AX) FChartXOffset = std::max(FChartXOffset, e.W + 20);
      if (AY) FChartYOffset = std::max(FChartYOffset, e.H + 20);
    };
    switch (chart->ChartType()) {
      case gdtTri: {
        // The side corners' titles stand beside the triangle, the upper one above it.
        const TVClass_VDChartTriangle* tri = chart->Triangle();
        // The flag in each pair says whether the title needs room at the side, which raises the X
        // offset, or above, which raises the Y offset. Empty titles and missing corners are left
        // out.
        if (params && tri)
          for (const auto& [edge, beside] : {std::pair{tri->LeftEdge(), true}, std::pair{tri->UpperEdge(), false},
                                             std::pair{tri->RightEdge(), true}})
            if (edge && !edge->Title().isEmpty()) raise(paramFont, edge->Title(), beside, !beside);
        if (labels) raise(labelFont, QStringLiteral("50%"), false, true);
        break;
      }
      case gdtGeneseBbg:
        // Fixed sample texts are measured, so the margins depend on the fonts and not on the data
        // shown.
        if (params) raise(paramFont, QStringLiteral("NaHCO3"), true, true);
        if (labels) raise(labelFont, QStringLiteral("50%"), true, true);
        break;
      case gdtPiper:
        if (params) raise(paramFont, QStringLiteral("Ca+Fe"), true, true);
        if (labels) raise(labelFont, QStringLiteral("50%"), false, true);
        break;
      case gdtDurov:
        if (params) raise(paramFont, QStringLiteral("Mg"), true, true);
        break;
      case gdtXY: {
        const TVClass_VDChartXY* xy = chart->XYChart();
        // With a fixed grid the last argument is true: the offsets become 0 and the chart area
        // covers the whole element.
        CalcAxisSpace(page, AxisParams(xy->XAxis()), AxisParams(xy->YAxis()), AxisTitle(xy->XAxis()),
                      AxisTitle(xy->YAxis()), xy->FixedGrid());
        break;
      }
      // The grain-size axes get the room of their labels like the XY axes: the "100" of
      // the passing axis stands inside the element, not on the sheet's frame.
      case gdtGrain:
        // Both axes must exist; otherwise the base margin of 20 stays.
        if (const TVClass_VDChartGrain* g = chart->GrainChart(); g && g->GetXAxis() && g->GetYAxis())
          CalcAxisSpace(page, AxisParams(g->GetXAxis()), AxisParams(g->GetYAxis()), AxisTitle(g->GetXAxis()),
                        AxisTitle(g->GetYAxis()), false);
        break;
      case gdtSchoeller: {
        const TVClass_VDChartSchoeller* s = chart->SchoellerChart();
        CalcAxisSpace(page, s->GetValueAxisParamsX(), s->GetValueAxisParamsY(), s->GetXAxisLabel(),
                      s->GetYAxisLabel(), false);
        break;
      }
      case gdtStiff: {
        const TVClass_VDChartStiff* s = chart->StiffChart();
        CalcAxisSpace(page, AxisParams(s->VDChartAxisX()), AxisParams(s->VDChartAxisY()), AxisTitle(s->VDChartAxisX()),
                      AxisTitle(s->VDChartAxisY()), false);
        break;
      }
      case gdtHistogram: {
        TVClass_VDChartHistogram* h = chart->Histogram();
        // Has to come before the measuring, because the labels are made from the ranges the axes
        // hold at that moment.
        h->Calculate();
        const TVClass_VDChartAxis* x = h->XAxisHistogram()->VDChartAxis();
        const TVClass_VDChartAxis* y = h->YAxisHistogram()->VDChartAxis();
        CalcAxisSpace(page, AxisParams(x), AxisParams(y), AxisTitle(x), AxisTitle(y), false);
        break;
      }
      case gdtBoxplot: {
        TVClass_VDChartBoxplot* b = chart->Boxplot();
        b->Calculate();
        // The category axis is measured by the number 1 without decimals.
        auto one = TVClass_ValueAxisParams::CreateLocal();
        // The temporary axis stays owned by one; this pointer is valid only inside the case.
        // CalcAxisSpace reads it during the call and does not keep it.
        auto* first = static_cast<TVClass_ValueAxisParams*>(one.get());
        first->SetUserVon(1);
        first->SetUserBis(1);
        first->SetDecimals(0);
        const TVClass_VDChartAxis* x = b->XAxisBoxplot()->VDChartAxis();
        const TVClass_VDChartAxis* y = b->YAxisBoxplot()->VDChartAxis();
        CalcAxisSpace(page, first, AxisParams(y), AxisTitle(x), AxisTitle(y), false);
        break;
      }
      case gdtDurovN: {
        // With the side diagrams their axes are measured like any value axis (the right
        // one first); without them only the parameter distances count. The offsets come
        // from the extent of "20" in both cases.
        const TVClass_VDChartDurovN* durov = chart->DurovN();
        const TVClass_VDChartDurovExt* ext = durov && durov->UseExt() ? durov->VDChartDurovExt() : nullptr;
        const TVClass_VDChartAxis* right =
            ext && ext->VDChartDurovXYRight() ? ext->VDChartDurovXYRight()->VDChartAxis() : nullptr;
        const TVClass_VDChartAxis* bottom =
            ext && ext->VDChartDurovXYBottom() ? ext->VDChartDurovXYBottom()->VDChartAxis() : nullptr;
        // The call passes true and so sets both offsets to 0, which is harmless because they are
        // assigned again below. Only its text distances survive.
        if (right && bottom)
          CalcAxisSpace(page, AxisParams(right), AxisParams(bottom), AxisTitle(right), AxisTitle(bottom), true);
        else if (params)
          FLYAxParamTextAbst = FXAxParamTextAbst = Measure(paramFont, page, QStringLiteral("20")).H + 30;
        // Measured even if parameters are switched off. The bare extent replaces the base margin
        // without the extra 20 that raise adds, so a text 40 by 30 gives offsets of 40 and 30.
        const TExtent e = Measure(paramFont, page, QStringLiteral("20"));
        FChartXOffset = e.W;
        FChartYOffset = e.H;
        break;
      }
      case gdtTimeLine: CalcTimeLineSpace(page); break;
      default: break;
    }
  }
  // Also runs for an element without chart or template, and comes last so that the base class
  // works with finished offsets.
  inherited::CalcDraw(CalcDC);
}

// Pairs a range in chart units with the element's rectangle less its margins. The caller owns the
// result and must expect null if the chart or Basic() is missing or the type has no world.
std::unique_ptr<TWO_System> TVClass_DrawVDChart::CreateChartWorld() const {
  const TVClass_VDChart* chart = VDChart();
  const TVClass_GraphicBasic* b = Basic();
  if (!chart || !b) return nullptr;
  // The default is the unit square with Y growing upwards; the cases change just the edges that
  // differ.
  double x1 = 0, yTop = 1, x2 = 1, yBottom = 0;
  bool fit = true;
  switch (chart->ChartType()) {
    case gdtTri: yTop = 0.866; break;
    case gdtXY:
    case gdtSingleCharts:
    case gdtGrain:
    case gdtSchoeller:
    case gdtBoxplot:
    case gdtHistogram:
    // The types listed here keep the unit square and switch fit off; the other types leave it on
    // and are fitted with FitType::Center.
    case gdtTimeLine: fit = false; break;
    case gdtGeneseBbg: x1 = -0.866, yBottom = -0.866; break;
    case gdtPiper: x1 = -1.02, x2 = 1.02, yTop = 1.752; break;
    case gdtDurov: x1 = -0.866, yTop = 1.866; break;
    case gdtDurovN: {
      // The extension adds the side squares right of and below the diamond.
      const bool ext = chart->DurovN() && chart->DurovN()->UseExt();
      // The world is square in both cases: 1.866 by 1.866 without the extension, and 2.866 by
      // 2.866 with it, from -0.866 to 2 and from -1 to 1.866.
      x1 = -0.866, yTop = 1.866, x2 = ext ? 2 : 1, yBottom = ext ? -1 : 0;
      break;
    }
    case gdtRose:
    // The origin lies in the middle, and Y grows downwards here, opposite to the other types.
    case gdtCircle: x1 = -1, yTop = -1, yBottom = 1; break;
    case gdtStiff: {
      const TVClass_VDChartStiff* s = chart->StiffChart();
      const TVClass_ValueAxisParams* x = s ? AxisParams(s->VDChartAxisX()) : nullptr;
      // The mirrored world runs from 0 to 2 and the plain one from -1 to 1. The stretch from 0 to
      // 1 therefore falls in the left half of the area in the first case and in the right half in
      // the second.
      if (x && x->Spiegel()) x1 = 0, x2 = 2;
      else x1 = -1;
      break;
    }
    default: return nullptr;
  }
  // A stored element may hold any position and size: sums saturate instead of overflowing.
  const qint32 left = SaturateInt32(qint64(b->XPos()) + FChartXOffset);
  // The margin is taken off on both sides: position 100, width 1000 and offset 170 give a left
  // edge of 270 and a right edge of 930. The sum is formed in 64 bits, so 2147483000 + 1000 - 20
  // is cut to 2147483647 and does not wrap.
  const qint32 right = SaturateInt32(qint64(b->XPos()) + b->XWide() - FChartXOffset);
  const qint32 top =
      SaturateInt32(qint64(b->YPos()) + (chart->ChartType() == gdtTimeLine ? FTimeLineYTopYOffset : FChartYOffset));
  const qint32 bottom = SaturateInt32(qint64(b->YPos()) + b->YWide() - FChartYOffset);
  return std::make_unique<TWO_System>(x1, yTop, x2, yBottom, left, top, right, bottom, fit, FitType::Center);
}


// Starts from the base class rectangle and only ever enlarges it, so that design items placed
// outside the element are repainted too. Without a world or a design the base rectangle is
// returned unchanged.
QRect TVClass_DrawVDChart::CalculateScreenRefreshRectangle() const {
  QRect r = inherited::CalculateScreenRefreshRectangle();
  const std::unique_ptr<TWO_System> cw = CreateChartWorld();
  const TVClass_VDChartDesign* design = VDChartParams() ? VDChartParams()->ChartDesign() : nullptr;
  if (!cw || !design) return r;
  // W and H are distances from the centre, not full sizes. They must not be negative, or the
  // corners would change places.
  auto around = [](qint32 X, qint32 Y, qint32 W, qint32 H) { return QRect(QPoint(X - W, Y - H), QPoint(X + W, Y + H)); };
  // Texts are not measured; each gets a fixed 500 in all four directions. Collection items of
  // another class are passed over.
  if (design->DrawTexts())
    for (qint32 i = 0; i < design->GetUserTexts()->Count(); ++i)
      if (const auto* t = dynamic_cast<const TVClass_UserText*>(design->GetUserTexts()->CollectionItemClass(i)))
        r = r.united(around(cw->ConWX(t->RXPos()), cw->ConWY(t->RYPos()), 500, 500));
  if (design->DrawPolys())
    for (qint32 i = 0; i < design->GetUserPolyLines()->Count(); ++i) {
      const TVClass_UserPolyLine* line = design->GetUserPolyLines()->Item(i);
      const TVClass_PolyPoints* points = line ? line->PolyPoints() : nullptr;
      if (!points || points->Count() == 0) continue;
      QRect box;
      for (qint32 k = 0; k < points->Count(); ++k) {
        const QPoint p(cw->ConWX(points->PointAt(k)->RX()), cw->ConWY(points->PointAt(k)->RY()));
        // The first point starts the box, so the origin is not drawn into it. Points at (10, 40)
        // and (30, 20) give a box from 10 to 30 and from 20 to 40.
        box = k == 0 ? QRect(p, p) : box.united(QRect(p, p));
      }
      r = r.united(box);
    }
  // The full converted size is used on each side of the centre, so the area is about twice as wide
  // and high as the symbol: at 200 with width 50 it runs from 150 to 250. The absolute value
  // covers an axis whose scale is negative.
  if (design->DrawSymbols())
    for (qint32 i = 0; i < design->GetUserSymbols()->Count(); ++i)
      if (const auto* s = dynamic_cast<const TVClass_UserSymbol*>(design->GetUserSymbols()->CollectionItemClass(i)))
        r = r.united(around(cw->ConWX(s->RXPos()), cw->ConWY(s->RYPos()), std::abs(cw->ConWS(s->RXWide())),
                            std::abs(cw->ConWS(s->RYWide()))));
  // Regression texts start at their position and run to the right.
  const TVClass_VDTimeLineSeries* series = VDChart()->ChartType() == gdtTimeLine ? TimeLineSeries() : nullptr;
  // The series is null for all types but the time line, and the loop then ends at once. VDChart()
  // could be used without a check above because a world exists only with a chart.
  for (qint32 i = 0; series && i < series->Count(); ++i) {
    const TVClass_VDTimeLineSerie* s = series->Serie(i);
    // Stays null for a series that is not a regression or has no results, so the inner loop is
    // skipped without a separate test.
    const TVClass_RegressionTextResults* texts =
        s && s->SerieType() == gdtlsRegression && s->Regression() ? s->Regression()->RegressionTextResults() : nullptr;
    for (qint32 k = 0; texts && k < texts->Count(); ++k)
      if (const TVClass_RegressionTextResult* t = texts->TextResult(k)) {
        const qint32 x = cw->ConWX(t->RxPos()), y = cw->ConWY(t->RyPos());
        r = r.united(QRect(QPoint(x - 500, y - 500), QPoint(x + 1000, y + 500)));
      }
  }
  return r;
}
