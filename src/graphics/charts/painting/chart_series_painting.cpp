// The painting of chart series: the symbol of every point, the connecting line, the
// point labels with their ticks and the Schoeller polylines. Points are read from the
// series' point tables and never changed; only the symbol's rotated scaling is switched
// off in the series' own setting.
#include <vector>

#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/tick_line.h"
#include "drawing/graphic_symbol.h"
#include "drawing/poly_points.h"
#include "drawing/prepared_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "model/tables/record.h"

// Column pairs of the point tables are read as chart units, filtered by chart type and turned into
// world coordinates with AChartWorld. IntDrawChartSeries first draws lines and marks of all series
// and then the labels, which therefore lie on top. The label pass shares one list of occupied
// boxes across series and column pairs, so the order of the calls decides which label keeps its
// place. Schoeller charts take their own path: each sample is unfolded into a small table and
// passed to the same line and point methods. The three ChartClips functions name the chart types
// whose points outside 0..1 are dropped for marks, lines and labels.
bool ChartClipsPoints(TCTO_DiagrammTyp AType) {
  return AType == gdtXY || AType == gdtTimeLine || AType == gdtGrain || AType == gdtSchoeller || AType == gdtBoxplot;
}

// The same types as for the marks except the boxplot, whose marks are clipped while a connecting
// line would not be.
bool ChartClipsConnection(TCTO_DiagrammTyp AType) {
  return AType == gdtXY || AType == gdtTimeLine || AType == gdtGrain || AType == gdtSchoeller;
}

// A shorter list than for the marks: labels of Schoeller and boxplot charts are not filtered by
// position.
bool ChartClipsLabels(TCTO_DiagrammTyp AType) { return AType == gdtXY || AType == gdtTimeLine || AType == gdtGrain; }

namespace {

// Both borders belong to the area. A NaN fails both comparisons and so counts as outside.
bool InUnit(double V) { return V >= 0 && V <= 1; }

// Whether the symbols of the field pair are drawn for the point of the chart type.
bool PointShown(TCTO_DiagrammTyp AType, qint32 AXIndex, qint32 AYIndex, double X, double Y) {
  if (ChartClipsPoints(AType)) return InUnit(X) && InUnit(Y);
  if (AType == gdtDurovN) {
    // Index 9 is the x column of the pair 9/10, and 8 in the next test is the y column of the pair
    // 7/8. Each side square is checked along one axis only: for the pair 9/10 an x of 1.4 is shown
    // and one of 0.8 is dropped, whatever y is. The other pairs of this chart type are always
    // shown.
    if (AXIndex == 9 && (X < 1 || X > 2)) return false;
    if (AYIndex == 8 && (Y < -1 || Y > 0)) return false;
  }
  return true;
}

TCTO_DiagrammTyp TypeOf(const TVClass_DrawVDChart& AChart) {
  // Without a chart the type is gdtUnknown, which is in none of the clipping lists, so no point is
  // dropped.
  return AChart.VDChart() ? AChart.VDChart()->ChartType() : gdtUnknown;
}

// The values of the field pair of every row, each read from its text once.
std::vector<QPointF> PointValues(const TVClass_Table& APictures, qint32 AXIndex, qint32 AYIndex) {
  std::vector<QPointF> values;
  // One entry per row, in row order, including rows whose point is later filtered out.
  values.reserve(size_t(APictures.GetRecordCount()));
  for (qint32 r = 0; r < APictures.GetRecordCount(); ++r) {
    const TVClass_Record* rec = APictures.GetRecord(r);
    values.emplace_back(rec->GetValueReal(AXIndex), rec->GetValueReal(AYIndex));
  }
  return values;
}

}  // namespace

void TVClass_DrawVDChart::IntDrawChartSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                             const TWO_System& AWorld, const TWO_System& AChartWorld,
                                             const TVL_DrawOptions& ADrawOpt) {
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  // Both passes write into the same export block. The order matters on the device: labels drawn
  // first would be covered by the marks of later series.
  IntDrawSeriesPoints(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
  IntDrawSeriesLables(ADrawDC, block, AWorld, AChartWorld, ADrawOpt);
}

void TVClass_DrawVDChart::DrawDurovN(TVDeviceContext* ADrawDC, const TWO_System& AWorld,
                                     const TWO_System& AChartWorld, TV_Vardok* AParentClass,
                                     const TVL_DrawOptions& ADrawOpt, TVClass_VDChartDurovN*) {
  // The chart passed in is not needed here, since IntDrawSeriesPoints fetches the Durov settings
  // from VDChart() itself.
  IntDrawChartSeries(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt);
}

void TVClass_DrawVDChart::IntDrawSeriesPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                                              const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartSeries* series = VDChartParams() && VDChartParams()->DrawSeries()
                                      ? VDChartParams()->DrawSeries()->Series()
                                      : nullptr;
  const TCTO_DiagrammTyp type = TypeOf(*this);
  // A missing link on the way to the series leaves the pointer null, and the loop then does not
  // run.
  for (qint32 i = 0; series && i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->Pictures()) continue;
    const TVClass_VDChartLineConnection* lc = s->VDChartLineConnection();
    // Read once and used twice, for the connecting line and for the marks of the first pair.
    const std::vector<QPointF> points = PointValues(*s->Pictures(), 0, 1);
    // XY charts connect their points only when the series asks for it, grain charts without regard
    // to that switch. The line comes before the marks so that these cover it. A null lc in a grain
    // chart is caught in IntDrawConnectPoints.
    if ((type == gdtXY && lc && lc->DrawConnection()) || type == gdtGrain)
      IntDrawConnectPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, points, lc);
    IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, points, 0, 1, s->Symbol());
    // Piper and Durov rows carry two more points per sample. Column 2 is left out of the pairs
    // because it holds the label text.
    if (type == gdtPiper || type == gdtDurov)
      for (auto [x, y] : {std::pair{3, 4}, std::pair{5, 6}})
        IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), x, y, s->Symbol());
    if (type == gdtDurovN) {
      // The pair 3/4 comes second here, so its marks lie on top where the two overlap.
      for (auto [x, y] : {std::pair{5, 6}, std::pair{3, 4}})
        IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), x, y, s->Symbol());
      // The side squares: the right one (x 1..2) and the bottom one (y -1..0).
      if (VDChart()->DurovN() && VDChart()->DurovN()->UseExt())
        for (auto [x, y] : {std::pair{9, 10}, std::pair{7, 8}})
          IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), x, y, s->Symbol());
    }
    if (type == gdtXY && s->Pictures()->GetRecordCount() > 0)
      IntDrawLineSpecials(s->CalculatedLines(), ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt,
                          s->FullStatisticResults, s->RangeStatisticResults);
  }
}

void TVClass_DrawVDChart::IntDrawPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const TVClass_Table* APictures, qint32 AXIndex,
                                        qint32 AYIndex, TVClass_DataSeqSymbol* ASymbol) {
  // Checked here as well as in the overload below, so that a table is not read when nothing could
  // be drawn.
  if (!APictures || !ASymbol || !ASymbol->Symbol() || !SignRegistry || !Basic()) return;
  IntDrawPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, PointValues(*APictures, AXIndex, AYIndex), AXIndex, AYIndex,
                ASymbol);
}

void TVClass_DrawVDChart::IntDrawPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                        const TWO_System& AChartWorld, const std::vector<QPointF>& AValues,
                                        qint32 AXIndex, qint32 AYIndex, TVClass_DataSeqSymbol* ASymbol) {
  // The values are already read, so AXIndex and AYIndex no longer select columns; they tell
  // PointShown which pair it is judging.
  if (!ASymbol || !ASymbol->Symbol() || !SignRegistry || !Basic()) return;
  const TCTO_DiagrammTyp type = TypeOf(*this);
  const qint32 xWide = ASymbol->XWide(), yWide = ASymbol->YWide();
  // The symbol's box at every point shown, then the symbol made ready once and stamped
  // at each in turn.
  std::vector<QPoint> corners;
  corners.reserve(AValues.size());
  for (const QPointF& value : AValues) {
    const double x = value.x(), y = value.y();
    if (!PointShown(type, AXIndex, AYIndex, x, y)) continue;
    const qint32 px = AChartWorld.ConWX(x), py = AChartWorld.ConWY(y);
    // The box is centred on the point with integer halves. A point at 100 with a width of 25 gets
    // its corner at 88 and reaches 13 to the right.
    corners.emplace_back(px - xWide / 2, py - yWide / 2);
  }
  // With nothing to show it ends before the series' symbol setting is touched and before the
  // symbol is prepared.
  if (corners.empty()) return;
  // Has to come before the symbol is made ready in the next line, so that the prepared form is
  // built with the setting already off.
  if (TVClass_SingleSymbol* defs = ASymbol->Symbol()->GetSymbolDefs()) defs->SetScaleRotatedSymbol(false);
  const TPreparedSymbol symbol(*SignRegistry, *ASymbol->Symbol());
  symbol.DrawEach(ADrawDC, AExpBlock, AWorld, Basic()->Layer(), corners, xWide, yWide);
}

// Differs from IntDrawPoints in three ways: it reads columns 0 and 1 only, drops points outside
// 0..1 for any chart type, and leaves the rotated scaling as the symbol has it.
void TVClass_DrawVDChart::IntDrawSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                         const TWO_System& AChartWorld, const TVClass_Table* APictures,
                                         TVClass_DataSeqSymbol* ASymbol) {
  if (!APictures || !ASymbol || !ASymbol->Symbol() || !SignRegistry || !Basic()) return;
  const TPreparedSymbol symbol(*SignRegistry, *ASymbol->Symbol());
  for (qint32 r = 0; r < APictures->GetRecordCount(); ++r) {
    const TVClass_Record* rec = APictures->GetRecord(r);
    const double x = rec->GetValueReal(0), y = rec->GetValueReal(1);
    if (!InUnit(x) || !InUnit(y)) continue;
    symbol.Draw(ADrawDC, AExpBlock, AWorld, Basic()->Layer(), AChartWorld.ConWX(x) - ASymbol->XWide() / 2,
                AChartWorld.ConWY(y) - ASymbol->YWide() / 2, ASymbol->XWide(), ASymbol->YWide());
  }
}

void TVClass_DrawVDChart::IntDrawConnectPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TVL_DrawOptions& ADrawOpt, const TVClass_Table* APictures,
                                               qint32 AXIndex, qint32 AYIndex,
                                               const TVClass_VDChartLineConnection* ALineConnection) {
  // The line connection is checked before the table is read, which saves reading the texts of a
  // series without one.
  if (!APictures || !ALineConnection || !Basic()) return;
  IntDrawConnectPoints(ADrawDC, AExpBlock, AWorld, AChartWorld, ADrawOpt, PointValues(*APictures, AXIndex, AYIndex),
                       ALineConnection);
}

void TVClass_DrawVDChart::IntDrawConnectPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                                               const TVL_DrawOptions& ADrawOpt, const std::vector<QPointF>& AValues,
                                               const TVClass_VDChartLineConnection* ALineConnection) {
  if (!ALineConnection || !Basic()) return;
  const bool clip = ChartClipsConnection(TypeOf(*this));
  auto line = TVClass_DrawPolyLine::CreateLocal();
  line->Basic()->SetLayer(Basic()->Layer());
  line->PolyCurve()->AssignProperties(ALineConnection->GetPolyCurve());
  line->SignOutLine()->GetOutLine()->AssignProperties(ALineConnection->GetLine());
  std::vector<QPoint> points;
  points.reserve(AValues.size());
  for (const QPointF& value : AValues) {
    const double x = value.x(), y = value.y();
    // A dropped point leaves no gap. With x values 0.2, 1.3 and 0.6 the line runs straight from
    // the first point to the third.
    if (clip && (!InUnit(x) || !InUnit(y))) continue;
    points.emplace_back(AChartWorld.ConWX(x), AChartWorld.ConWY(y));
  }
  if (points.size() < 2) return;
  // Straight joins draw from a point run (long series make no vertex objects); curves
  // need the vertices for their smoothing.
  if (line->PolyCurve()->GetPolyCurveType() == tgpdt_linear) {
    // The line gets a bare pointer into the vector, so points must not change or go away until the
    // drawing is done.
    line->SetPointRun(points.data(), qint32(points.size()));
  } else {
    // World coordinates go into the first two arguments, since these vertices are drawn directly
    // and not converted from chart units again.
    for (const QPoint& p : points) line->PolyPoints()->AddPoint(p.x(), p.y(), 0, 0);
  }
  line->SimpleSignOutLineOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, 2);
  // The vector was declared after the line and is destroyed before it. Resetting the run keeps the
  // line from holding a pointer to freed memory; after a curve it changes nothing.
  line->SetPointRun(nullptr, 0);
}

void TVClass_DrawVDChart::IntDrawSeriesLables(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                                              const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartSeries* series = VDChartParams() && VDChartParams()->DrawSeries()
                                      ? VDChartParams()->DrawSeries()->Series()
                                      : nullptr;
  const TCTO_DiagrammTyp type = TypeOf(*this);
  const bool triple = type == gdtPiper || type == gdtDurov || type == gdtDurovN;
  // The labels of every series, so that the names of like samples do not cover each other,
  // and the marks of every point, so that no name stands on another sample's mark.
  std::vector<QRect> placed;
  // This loop must finish before the first label is placed. Otherwise a name of the first series
  // could settle where a later series has its mark.
  for (qint32 i = 0; series && i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->Pictures() || !s->Symbol() || !s->PointLabel() || !s->PointLabel()->DrawLabel()) continue;
    const qint32 xWide = s->Symbol()->XWide(), yWide = s->Symbol()->YWide();
    for (auto [x, y] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{5, 6}}) {
      // Outside the three-part chart types only the pair 0/1 exists, so the loop stops at the
      // second pair.
      if (x > 0 && !triple) break;
      // Uses the same filter and the same centred box as IntDrawPoints, so a mark that is not
      // drawn does not block any room.
      for (const QPointF& v : PointValues(*s->Pictures(), x, y))
        if (PointShown(type, x, y, v.x(), v.y()))
          placed.emplace_back(AChartWorld.ConWX(v.x()) - xWide / 2, AChartWorld.ConWY(v.y()) - yWide / 2, xWide, yWide);
    }
  }
  for (qint32 i = 0; series && i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->PointLabel() || !s->PointLabel()->DrawLabel()) continue;
    // The list goes in by pointer and grows with every label placed. Earlier series therefore get
    // the better places, and later ones have to give way.
    IntDrawPointLabels(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), 0, 1, 2, s->Symbol(), s->PointLabel(),
                       ADrawOpt, true, &placed);
    if (triple)
      for (auto [x, y] : {std::pair{3, 4}, std::pair{5, 6}})
        IntDrawPointLabels(ADrawDC, AExpBlock, AWorld, AChartWorld, s->Pictures(), x, y, 2, s->Symbol(),
                           s->PointLabel(), ADrawOpt, true, &placed);
  }
}

// For each row with a text it finds the plain place beside the point, moves the label off occupied
// boxes and then draws tick and text. The calls that pass true at the end serve for the rectangle
// they return; the last one passes false and draws. Without APlaced the labels stay at their plain
// places and are not tested against the frame.
void TVClass_DrawVDChart::IntDrawPointLabels(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                             const TWO_System& AChartWorld, const TVClass_Table* APictures,
                                             qint32 AXIndex, qint32 AYIndex, qint32 ATextIndex,
                                             const TVClass_DataSeqSymbol* ASymbol,
                                             const TVClass_VDChartPointLabel* APointLabel,
                                             const TVL_DrawOptions& ADrawOpt, bool ADrawSymbol,
                                             std::vector<QRect>* APlaced) {
  if (!APictures || !APointLabel || !APointLabel->GetTickLine() || !Basic()) return;
  const TVClass_TickLine* tick = APointLabel->GetTickLine();
  const bool clip = ChartClipsLabels(TypeOf(*this));
  auto text = TVClass_DrawText::CreateLocal();
  text->PrepareSimpleText(this, Basic()->Layer(), APointLabel->GetFont());
  bool offsetsKnown = false;
  QPoint tickFrom, tickTo, textAt;
  // Measuring and drawing must use the same alignment, or the box tested for overlaps would not be
  // the box drawn.
  const quint16 align = tick->TickAnchor() == 8 ? 0 : 8;
  for (qint32 r = 0; r < APictures->GetRecordCount(); ++r) {
    const TVClass_Record* rec = APictures->GetRecord(r);
    const double x = rec->GetValueReal(AXIndex), y = rec->GetValueReal(AYIndex);
    if (clip && (!InUnit(x) || !InUnit(y))) continue;
    const QPoint p(AChartWorld.ConWX(x), AChartWorld.ConWY(y));
    const QString label = rec->GetValue(ATextIndex);
    if (label.isEmpty()) continue;
    if (!offsetsKnown) {
      // One offset for every label of the call, taken at the first text.
      const qint32 L = tick->TickLength();
      // Half the symbol plus a gap of 5, or 0 without a symbol, so the tick starts clear of the
      // mark. With a width of 40 and a tick length of 30, anchor 4 draws the tick from 25 to 55
      // and sets the text at 60.
      const qint32 hx = ADrawSymbol && ASymbol ? ASymbol->XWide() / 2 + 5 : 0;
      const qint32 hy = ADrawSymbol && ASymbol ? ASymbol->YWide() / 2 + 5 : 0;
      if (tick->TickAnchor() == 4) {
        // Only this anchor needs the text height, which is why the offsets wait for the first
        // label that is not empty. The font is the same for the whole call, so one measurement
        // serves for all rows.
        const QRect m = text->AlignedTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, 8, false, 0, 0, label, true);
        tickFrom = QPoint(hx, 0);
        tickTo = QPoint(hx + L, 0);
        textAt = QPoint(hx + L + 5, std::abs(m.height()) / 2);
      } else if (tick->TickAnchor() == 8) {
        tickFrom = QPoint(hx, hy);
        tickTo = textAt = QPoint(hx + L, hy + L);
      } else {
        // World y grows downwards, so the negative offsets put tick and text above the point;
        // anchor 8 mirrors them below it.
        tickFrom = QPoint(hx, -hy);
        tickTo = textAt = QPoint(hx + L, -hy - L);
      }
      offsetsKnown = true;
    }
    QPoint at = p + textAt;
    if (APlaced) {
      // A label on one placed before, or on a text of the template, moves on past it away
      // from its point: down for a label beside or below the point, up for one above it.
      // Where that leaves the chart's frame it goes the other way; where both do, the
      // label is left out: many close points stacked their names over the axis names and
      // out of the chart.
      const QRect own =
          text->AlignedTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, align, false, at.x(), at.y(), label, true);
      const auto slide = [&](bool ADown) {
        // Starts from the unmoved box, so that a second try in the other direction is not affected
        // by the first.
        QRect r = own;
        // Moving past one box can push the label onto another, even one already checked, so the
        // lists are run through until a whole pass moves nothing. All steps go the same way, so a
        // box once passed is not met again and the search ends.
        for (bool moved = true; moved;) {
          moved = false;
          for (const std::vector<QRect>* taken : {APlaced, &TemplateTexts})
            for (const QRect& q : *taken)
              if (q.intersects(r)) {
                // QRect's bottom belongs to the box, hence the 1. Downwards, a label with top 100
                // on a box with bottom 120 moves by 21 to top 121; upwards, one with bottom 95 on
                // a box with top 80 moves by -16 to bottom 79.
                r.translate(0, ADown ? q.bottom() - r.top() + 1 : q.top() - r.bottom() - 1);
                moved = true;
              }
        }
        return r;
      };
      const bool down = tick->TickAnchor() == 4 || tick->TickAnchor() == 8;
      const QRect frame = Basic()->ElementRectangle();
      // Hides the row counter r of the outer loop for the rest of this block; the record has
      // already been fetched.
      QRect r = slide(down);
      if (!frame.contains(r)) r = slide(!down);
      // The whole box has to lie in the frame. Skipping here also leaves out the tick, as it is
      // drawn further down; the mark of the point stays.
      if (!frame.contains(r)) continue;
      // Only y changes, by the distance the box was moved, and only for the text: the tick below
      // keeps its plain offsets.
      at.ry() += r.top() - own.top();
      // Records the final box, so later rows, pairs and series keep clear of this label.
      APlaced->push_back(r);
    }
    tick->Line()->DrawWorld(ADrawDC, AExpBlock, AWorld, Basic()->Layer(), p.x() + tickFrom.x(), p.y() + tickFrom.y(),
                            p.x() + tickTo.x(), p.y() + tickTo.y());
    text->AlignedTextOut(ADrawDC, AExpBlock, AWorld, ADrawOpt, align, false, at.x(), at.y(), label, false);
  }
}

// Draws one polyline with marks for each sample, that is for each row of a series' table, and not
// one line per series as the XY charts do.
void TVClass_DrawVDChart::IntDrawSchoellerSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass,
                                                 const TWO_System& AWorld, const TWO_System& AChartWorld,
                                                 const TVL_DrawOptions& ADrawOpt) {
  TVClass_VDChartSeries* series = VDChartParams() && VDChartParams()->DrawSeries()
                                      ? VDChartParams()->DrawSeries()->Series()
                                      : nullptr;
  const TVClass_VDChartSchoeller* chart = VDChart() ? VDChart()->SchoellerChart() : nullptr;
  if (!series || !chart) return;
  TV_Vardok* block = CheckExportBlock(AParentClass, QStringLiteral("ChartSeries"));
  // Sets how many column pairs are read from a row. With 0 the point tables stay empty and neither
  // line nor marks appear.
  const qint32 params = chart->GetSchoellerChartParams()->Count();
  for (qint32 i = 0; i < series->SerieCount(); ++i) {
    TVClass_VDChartSerie* s = series->Serie(i);
    if (!s || !s->Pictures()) continue;
    for (qint32 r = 0; r < s->Pictures()->GetRecordCount(); ++r) {
      const TVClass_Record* sample = s->Pictures()->GetRecord(r);
      // The line and point methods expect one point per row, so the sample's columns are turned
      // into rows here. The table is released at the end of each pass.
      auto points = TVClass_Table::CreateRoot();
      for (qint32 k = 0; k < params; ++k) {
        TVClass_Record* p = points->AppendRecord();
        // Parameter k has its x in column 2k and its y in column 2k + 1, so k = 2 reads columns 4
        // and 5.
        p->SetValueReal(0, sample->GetValueReal(2 * k), 6);
        p->SetValueReal(1, sample->GetValueReal(2 * k + 1), 6);
      }
      // The line comes first so that the marks lie over it. Both calls return without drawing when
      // the series has no line connection or no symbol, so neither is checked here.
      IntDrawConnectPoints(ADrawDC, block, AWorld, AChartWorld, ADrawOpt, points.get(), 0, 1,
                           s->VDChartLineConnection());
      IntDrawPoints(ADrawDC, block, AWorld, AChartWorld, points.get(), 0, 1, s->Symbol());
    }
  }
}
