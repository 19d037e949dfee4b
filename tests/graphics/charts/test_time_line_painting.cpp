// Time-line painting on a recording device context in world units (the page world is
// the identity): bars, stacks, the template's axes and the series passes.
#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "core/statistics.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "model/tables/field_defs.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "data/databases/database.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "graphics/reports/legend_macros.h"
#include "framework/persistent/string_list.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/record.h"
#include "graphics/elements/draw_text.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/export_fixture.h"
#include "drawing/graphic_symbol.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/reference_images.h"

namespace {

// Names, formats and expected strings in these tests are plain literals; they are read as UTF-8,
// so a literal with characters beyond ASCII arrives whole.
QString S(const char* A) { return QString::fromUtf8(A); }

// A layout holding one time-line chart whose area spans 40..1000 in both directions.
// With a database the chart lies in an object frame that offers it.
struct TTimeLineLayout {
  // The graphic is declared before Chart because members are initialised in declaration order and
  // AddChart already reaches into Graphic while Chart is being set. Chart is a bare pointer into
  // the graphic's object collection, so it must not be used once the layout is gone.
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawVDChart* Chart;
  std::unique_ptr<TWO_System> World;

  // The area follows from the size and the three margins: 1040 less 40 at each side leaves 960
  // units. A share x of the width lies at 40 + 960 x and a share y of the height at 1000 - 960 y,
  // so (0.5, 0.5) is the world point (520, 520). The expected coordinates of the tests are worked
  // out this way.
  explicit TTimeLineLayout(TVClass_Database* AFrameDatabase = nullptr) : Chart(AddChart(AFrameDatabase)) {
    Chart->Basic()->SetXWide(1040);
    Chart->Basic()->SetYWide(1040);
    Chart->VDChart()->SetChartType(gdtTimeLine);
    Chart->FChartXOffset = Chart->FChartYOffset = Chart->FTimeLineYTopYOffset = 40;
    // The world is built once, from the sizes and offsets set above. Whoever changes one of them
    // later has to call CreateChartWorld again, as DemoTimeLine does; otherwise the series are
    // placed by the old area.
    World = Chart->CreateChartWorld();
  }
  TVClass_DrawVDChart* AddChart(TVClass_Database* AFrameDatabase) {
    // Without a database the chart is a direct child of the graphic. With one it becomes a child
    // of a test frame, through which the chart can find the database; the regression layout
    // depends on this.
    if (!AFrameDatabase) return Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    TTestFrame* frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"));
    frame->Database = AFrameDatabase;
    return frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
  }
  TVClass_VDTimeLineChart* TimeLine() const { return Chart->VDChart()->TimelineChart(); }
  TVClass_VDTimeLineSeries* Series() const { return Chart->TimeLineSeries(); }
  // A series with normalised points (x, y, state).
  TVClass_VDTimeLineSerie* AddSerie(TVDTimeLineSerieType AType,
                                    std::initializer_list<std::tuple<double, double, qint32>> APoints) {
    // The series gets an empty caption, so a test that looks series up by name adds them through
    // Series() directly. The points go straight into the table Pictures, which the painting reads,
    // so no data source is queried.
    TVClass_VDTimeLineSerie* s = Series()->AddSerie(AType, QString());
    for (auto [x, y, state] : APoints) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, x, 4);
      // Value is a share of the axis range, not a value in the axis' unit: 0.5 is the middle
      // whatever the range. A state of 0 leaves the break field unset instead of writing a zero.
      r->SetValueReal(tlp_Value, y, 8);
      if (state) r->SetValueInt(tlp_Break, state);
    }
    return s;
  }
  // The left axis' run-time range.
  void LeftRange(double AStart, double AEnd) const {
    // This writes the calculated range itself and skips the user settings, which is enough for
    // tests that call one drawing method directly. Tests that draw the whole chart or its template
    // set the range through UserAxis.
    TVClass_ValueAxisParams* p = TimeLine()->LeftYAxis()->AxisParams();
    p->StartValue = AStart;
    p->FEndValue = AEnd;
  }
};

// The first word, the name of the call, is cut off, the rest is split at blanks and commas, and
// parts that are no whole numbers are dropped. "L 40,520 1000,520" gives 40, 520, 1000, 520.
QList<qint32> Numbers(const QString& ACall) {
  QList<qint32> n;
  for (const QString& part : ACall.section(QLatin1Char(' '), 1).split(QRegularExpression(S("[ ,]")), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint32 v = part.toInt(&ok);
    if (ok) n << v;
  }
  return n;
}

// The filled polygons as "x,y x,y ..." and the straight lines as "x1,y1-x2,y2".
QStringList Polygons(const TRecordingDC& ARec) {
  // Calls are kept in drawing order, so a joined comparison checks the order of the shapes as well
  // as their corners. Cutting 8 characters removes the word Polygon and its blank.
  QStringList p;
  for (const QString& c : ARec.Calls)
    if (c.startsWith(S("Polygon "))) p << c.mid(8);
  return p;
}
// Each LineTo starts where the one before ended, so MoveTo 1,2 followed by LineTo 3,4 and LineTo
// 5,6 gives "1,2-3,4" and "3,4-5,6". A Polyline of n points gives n - 1 lines and leaves the
// remembered position alone. A LineTo with no MoveTo before it is ignored.
QStringList Lines(const TRecordingDC& ARec) {
  QStringList l;
  QString from;
  for (const QString& c : ARec.Calls) {
    if (c.startsWith(S("MoveTo "))) from = c.mid(7);
    else if (c.startsWith(S("LineTo ")) && !from.isEmpty()) {
      l << from + u'-' + c.mid(7);
      from = c.mid(7);
    } else if (c.startsWith(S("Polyline "))) {
      const QStringList pts = c.mid(9).split(u' ', Qt::SkipEmptyParts);
      for (qint32 i = 1; i < pts.size(); ++i) l << pts[i - 1] + u'-' + pts[i];
    }
  }
  return l;
}
// The corners run left top, left bottom, right bottom, right top, which is the order the bars are
// expected in; the same rectangle begun at another corner would not compare equal. Bottom is
// passed to arg before right, because %3 stands for B and %4 for R. T may be larger than B, as for
// a bar hanging from the top edge.
QString Rect(qint32 L, qint32 T, qint32 R, qint32 B) {
  return QStringLiteral("%1,%2 %1,%3 %4,%3 %4,%2").arg(L).arg(T).arg(B).arg(R);
}
// The direction counts: a line drawn from right to left gives another text than the same line
// drawn from left to right.
QString Line(qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  return QStringLiteral("%1,%2-%3,%4").arg(X1).arg(Y1).arg(X2).arg(Y2);
}

class TimeLinePainting : public SignRegistryTest {
 protected:
  // The options are value-initialised and shared by the tests that record calls; the reference
  // drawings fill in their own through InitDrawOptions.
  const TVL_DrawOptions opt{};
};

}  // namespace


// Bars stand on the position of the value 0, or hang from the edge nearer to it; an
// end beyond the axis reaches the edge and leaves that edge open.
TEST_F(TimeLinePainting, BarsStandOnTheZeroLineAndLeaveCutEdgesOpen) {
  // X and Y are shares of the chart area, and Start and End give the axis on which the value 0 is
  // looked up. A bar 40 wide at 0.5 covers 520 - 20 to 520 + 20, and its end at 0.5 lies at 520.
  // On the axis -5 to 5 the zero lies halfway, so a point at 0.75 gives a bar from 280 to 520. At
  // X = 0 the bar would cover 20 to 60; it is cut at 40 unless it is to be drawn complete.
  struct {
    const char* Case;
    double Start, End, X, Y;
    bool Complete;
    QString Polygon;
    QStringList Outline;
  } cases[] = {
      {"inside", 0, 10, 0.5, 0.5, false, Rect(500, 520, 540, 1000),
       {Line(500, 520, 500, 1000), Line(540, 520, 540, 1000), Line(500, 520, 540, 520), Line(500, 1000, 540, 1000)}},
      {"above the maximum", 0, 10, 0.5, 1.5, false, Rect(500, 40, 540, 1000),
       {Line(500, 40, 500, 1000), Line(540, 40, 540, 1000), Line(500, 1000, 540, 1000)}},
      {"below the minimum", 0, 10, 0.5, -0.5, false, Rect(500, 1000, 540, 1000),
       {Line(500, 1000, 500, 1000), Line(540, 1000, 540, 1000), Line(500, 1000, 540, 1000)}},
      {"zero inside the axis", -5, 5, 0.5, 0.75, false, Rect(500, 280, 540, 520),
       {Line(500, 280, 500, 520), Line(540, 280, 540, 520), Line(500, 280, 540, 280), Line(500, 520, 540, 520)}},
      {"an axis wholly below 0 hangs from the top", -10, -1, 0.5, 0.5, false, Rect(500, 520, 540, 40),
       {Line(500, 520, 500, 40), Line(540, 520, 540, 40), Line(500, 520, 540, 520)}},
      {"half a bar at the left edge", 0, 10, 0, 0.5, false, Rect(40, 520, 60, 1000),
       {Line(40, 520, 40, 1000), Line(60, 520, 60, 1000), Line(40, 520, 60, 520), Line(40, 1000, 60, 1000)}},
      {"a complete bar beyond the edge", 0, 10, 0, 0.5, true, Rect(20, 520, 60, 1000),
       {Line(20, 520, 20, 1000), Line(60, 520, 60, 1000), Line(20, 520, 60, 520), Line(20, 1000, 60, 1000)}},
      {"outside the time window", 0, 10, 1.1, 0.5, false, QString(), {}},
  };
  // Each case gets its own layout and recorder, so no series and no call of an earlier case is
  // counted again.
  for (const auto& c : cases) {
    TTimeLineLayout l;
    l.LeftRange(c.Start, c.End);
    TVClass_VDTimeLineSerie* s = l.AddSerie(gdtlsData, {{c.X, c.Y, 0}});
    s->Graphic()->SetBarWide(40);
    s->Graphic()->SetBarComplete(c.Complete);
    s->Graphic()->SetBarXOffset(c.X == 0.5 ? 0 : 0);
    s->Graphic()->BarSignOutLine()->GetOutLine()->SetStyle(1);
    TRecordingDC rec;
    l.Chart->IntDrawBalken(&rec.DC, nullptr, TWO_System(), *l.World, opt, s, l.TimeLine()->LeftYAxis());
    // Joining the lists makes an empty list equal to the empty string, which is how the point
    // outside the time window is expected to give neither a fill nor an outline.
    EXPECT_EQ(Polygons(rec).join(u'|'), c.Polygon) << c.Case;
    EXPECT_EQ(Lines(rec).join(u'|'), c.Outline.join(u'|')) << c.Case;
  }
  // The offset shifts the bar; without an outline style only the fill is drawn; in
  // break-only mode only the points that end a curve piece get a bar.
  TTimeLineLayout l;
  // The three points lie at 280, 520 and 760. The offset of 10 moves their bars to 270..310,
  // 510..550 and 750..790.
  l.LeftRange(0, 10);
  TVClass_VDTimeLineSerie* s = l.AddSerie(gdtlsData, {{0.25, 0.5, 0}, {0.5, 0.5, 1}, {0.75, 0.5, 2}});
  s->Graphic()->SetBarWide(40);
  s->Graphic()->SetBarXOffset(10);
  s->Graphic()->BarSignOutLine()->GetOutLine()->SetStyle(0);
  // Break-only is switched on in both rounds, but it takes effect only when the curve breaks too.
  // In the first round all three points have a bar; in the second only the middle one, whose state
  // is 1, keeps it. The states 0 and 2 get none.
  for (bool breakCurve : {false, true}) {
    s->Graphic()->SetBarBreakOnly(true);
    s->Graphic()->SetBreakCurve(breakCurve);
    TRecordingDC rec;
    l.Chart->IntDrawBalken(&rec.DC, nullptr, TWO_System(), *l.World, opt, s, l.TimeLine()->LeftYAxis());
    const QStringList all{Rect(270, 520, 310, 1000), Rect(510, 520, 550, 1000), Rect(750, 520, 790, 1000)};
    EXPECT_EQ(Polygons(rec).join(u'|'), (breakCurve ? QStringList{all[1]} : all).join(u'|')) << breakCurve;
    EXPECT_TRUE(Lines(rec).isEmpty());
  }
}

// A stack aggregation of three source series; its points hold, per time step, the
// upper end of each source's part (the source's own value side by side).
struct TStackLayout : TTimeLineLayout {
  TVClass_VDTimeLineSerie* Stack = nullptr;
  // The points must come in groups, one record per source for each time step and in the order of
  // the sources, because the stack finds a source's part by its place in the group. Three sources
  // therefore need three records with the same time.
  TStackLayout(TVDTimeLineStackGraphicType AType, std::initializer_list<std::tuple<double, double, qint32>> APoints,
               qint32 ASources = 3) {
    LeftRange(0, 10);
    for (qint32 k = 0; k < ASources; ++k) {
      // The sources have no points of their own. Only their stack fill and outline are used, while
      // the heights come from the points of the stack; each source gets another colour.
      TVClass_VDTimeLineSerie* src = AddSerie(gdtlsData, {});
      src->Graphic()->StackSignOutLine()->SetBrushSign(1, 0x10 * (k + 1));
      src->Graphic()->StackSignOutLine()->GetOutLine()->SetStyle(1);
    }
    Stack = AddSerie(gdtlsAggregation, APoints);
    Stack->Aggregation()->SetStatisticType(tsm_Stack);
    // Sort numbers start at 1 in the order of adding. The sources are added before the stack, so
    // the numbers 1 to ASources are theirs; a series added ahead of them would shift the links.
    for (qint32 k = 1; k <= ASources; ++k) Stack->Aggregation()->SourceSeries()->AddID(k);
    Stack->StackGraphic()->SetDrawStack(true);
    Stack->StackGraphic()->SetStackGraphicType(AType);
    Stack->StackGraphic()->SetStackWide(40);
    Stack->StackGraphic()->SetBarWidth(40);
    Stack->StackGraphic()->SetBarSpacing(10);
  }
};

TEST_F(TimeLinePainting, StackColumnsPileTheirSourcesOrStandSideBySide) {
  // These are the heights of 20 % and 50 %: 1000 - 0.2 * 960 = 808 and 1000 - 0.5 * 960 = 520. In
  // the percent case the last and largest value, 10, counts as the full height, so 2, 5 and 10 end
  // at 808, 520 and 40. The plain stack takes the same numbers as shares of the axis, so 2 ends at
  // 1000 - 1920, far above the chart, and is not cut there.
  const qint32 y20 = 808, y50 = 520;
  struct {
    const char* Case;
    TVDTimeLineStackGraphicType Type;
    double V1, V2, V3;
    QStringList Polygons;
  } cases[] = {
      {"percent of the largest", gdtsPercent, 2, 5, 10,
       {Rect(500, y20, 540, 1000), Rect(500, y50, 540, y20), Rect(500, 40, 540, y50)}},
      {"stacked values", gdtsStack, 2, 5, 10, {Rect(500, 1000 - 2 * 960, 540, 1000), Rect(500, 1000 - 5 * 960, 540, 1000 - 2 * 960),
                                              Rect(500, 1000 - 10 * 960, 540, 1000 - 5 * 960)}},
      // 3 bars of 40 with 10 between: the group starts 70 units left of the time.
      {"side by side", gdtsBar, 2, 5, 10,
       {Rect(450, 1000 - 2 * 960, 490, 1000), Rect(500, 1000 - 5 * 960, 540, 1000), Rect(550, 1000 - 10 * 960, 590, 1000)}},
      {"a negative part is left out and moves nothing", gdtsStack, 0.2, -1, 0.5,
       {Rect(500, y20, 540, 1000), Rect(500, y50, 540, y20)}},
      {"a zero total draws nothing", gdtsPercent, 0, 0, 0, {}},
  };
  // Side by side, the group is 3 * 40 + 2 * 10 = 140 wide and centred on 520, so its bars begin at
  // 450, 500 and 550 and all stand on the bottom edge. For the negative part, the bar after it
  // starts at 808, where the last drawn part ended.
  for (const auto& c : cases) {
    TStackLayout l(c.Type, {{0.5, c.V1, 0}, {0.5, c.V2, 0}, {0.5, c.V3, 0}});
    TRecordingDC rec;
    l.Chart->IntDrawStack(&rec.DC, nullptr, TWO_System(), *l.World, opt, l.Stack);
    EXPECT_EQ(Polygons(rec).join(u'|'), c.Polygons.join(u'|')) << c.Case;
  }
  // Each part's outline is open at its base; without an outline style the parts still pile up.
  for (quint8 style : {quint8(1), quint8(0)}) {
    TStackLayout l(gdtsPercent, {{0.5, 2, 0}, {0.5, 5, 0}, {0.5, 10, 0}});
    // The constructor has given the sources an outline, so the style is set again here for both
    // rounds. The stack's own series has no say in it, because each part is drawn with the outline
    // of its source.
    for (qint32 k = 0; k < 3; ++k) l.Series()->Serie(k)->Graphic()->StackSignOutLine()->GetOutLine()->SetStyle(style);
    TRecordingDC rec;
    l.Chart->IntDrawStack(&rec.DC, nullptr, TWO_System(), *l.World, opt, l.Stack);
    EXPECT_EQ(Polygons(rec).size(), 3) << style;
    const QStringList lines = Lines(rec);
    // The line at 808 is the upper edge of the first part, so it is there exactly when an outline
    // style is set. The bottom edge at 1000 is the base of that part and stays open in both
    // rounds.
    EXPECT_EQ(lines.contains(Line(500, y20, 540, y20)), style != 0) << style;
    EXPECT_FALSE(lines.contains(Line(500, 1000, 540, 1000))) << style;
  }
  // A stack without sources draws nothing.
  TStackLayout none(gdtsStack, {{0.5, 1, 0}}, 0);
  TRecordingDC rec;
  none.Chart->IntDrawStack(&rec.DC, nullptr, TWO_System(), *none.World, opt, none.Stack);
  EXPECT_TRUE(Polygons(rec).isEmpty());
}

// A band between two steps is a polygon: base and top at the left step, then top and base at the
// right one. In percent the first source goes from 2 of 4 to 1 of 4, that is from 520 to 760, and
// the second lies on top of it up to 40. As plain shares the tops 2, 4 and 1 lie at -920, -2840
// and 40.
TEST_F(TimeLinePainting, StackBandsJoinConsecutiveSteps) {
  // Two sources at three steps; the last step lies outside the window.
  const std::initializer_list<std::tuple<double, double, qint32>> points{
      {0.25, 2, 0}, {0.25, 4, 0}, {0.75, 1, 0}, {0.75, 4, 0}, {1.5, 1, 0}, {1.5, 2, 0}};
  struct {
    const char* Case;
    TVDTimeLineStackGraphicType Type;
    QStringList Polygons;
  } cases[] = {
      {"percent bands", gdtsPercentTrend,
       {S("280,1000 280,520 760,760 760,1000"), S("280,520 280,40 760,40 760,760")}},
      {"value bands", gdtsStackTrend,
       {S("280,1000 280,-920 760,40 760,1000"), S("280,-920 280,-2840 760,-2840 760,40")}},
  };
  // Only two polygons are expected although there are three steps. The piece from 0.75 to 1.5 is
  // left out as a whole and not cut at the right edge, because its second step lies outside the
  // window.
  for (const auto& c : cases) {
    TStackLayout l(c.Type, points, 2);
    TRecordingDC rec;
    l.Chart->IntDrawStackFull(&rec.DC, nullptr, TWO_System(), *l.World, opt, l.Stack);
    EXPECT_EQ(Polygons(rec).join(u'|'), c.Polygons.join(u'|')) << c.Case;
    // Bands have no outline.
    EXPECT_TRUE(Lines(rec).isEmpty()) << c.Case;
  }
}

namespace {

// Straight lines across the whole chart width: the grid lines of the value axes.
qint32 GridLines(const TRecordingDC& ARec) {
  // A grid line is level and runs exactly from 40 to 1000, in either direction. Lines at height
  // 40, the upper edge, are not counted.
  qint32 n = 0;
  for (const QString& l : Lines(ARec)) {
    // Numbers drops the first word, so a dummy one is put in front, and the dash between the two
    // points becomes a blank. "40,520-1000,520" thus gives the four numbers 40, 520, 1000, 520.
    const QList<qint32> p = Numbers(S("L ") + QString(l).replace(u'-', u' '));
    if (p.size() == 4 && p[1] == p[3] && p[1] != 40 && qMin(p[0], p[2]) == 40 && qMax(p[0], p[2]) == 1000) ++n;
  }
  return n;
}

// The user's range 0 to 10 with a step of 2 makes the expected positions easy to work out: a value
// v lies at 1000 - 96 v. CheckGesamtMinMax comes last, when the range and the step it works with
// are in place.
void UserAxis(TVClass_ValueAxisParams* AParams) {
  AParams->SetUserRange(true);
  AParams->SetUserVon(0);
  AParams->SetUserBis(10);
  AParams->SetStep(2);
  AParams->SetAnzahlTeil(1);
  AParams->SetUseAnzahlHaupt(false);
  AParams->SetDecimals(0);
  AParams->CheckGesamtMinMax();
}

double Day(qint32 AYear, qint32 AMonth, qint32 ADay) {
  // Time stamps count days from 30 December 1899, so 1 January 2024 is 45292 and adding 1 moves on
  // by one day. QDate gives a distance of 0 for a date that does not exist, so a mistyped date
  // would show up as day 0.
  return QDate(1899, 12, 30).daysTo(QDate(AYear, AMonth, ADay));
}

// The time axis over the data of 1 to 11 January 2024, labelled with absolute dates.
TVClass_VDTimeLineAxis* TenDayAxis(TTimeLineLayout& L, bool ALabels, bool AStartEnd) {
  // The range covers ten days with eleven day borders, both ends included, so one day is 96 units
  // wide on the 960 units of the chart. The counts of 11 labels and 11 main ticks come from this.
  TVClass_VDTimeLineAxis* axis = L.TimeLine()->TimeAxis();
  axis->AxisRange()->SetStartType(tiaxt_absolut);
  axis->AxisRange()->SetStartAbsolute(Day(2024, 1, 1));
  axis->AxisRange()->SetEndType(tiaxt_absolut);
  axis->AxisRange()->SetEndAbsolute(Day(2024, 1, 11));
  axis->AxisText()->SetDoDraw(ALabels);
  axis->AxisText()->SetTextMode(tatm_absolute);
  axis->AxisText()->SetDoDrawStartEnd(AStartEnd);
  // No data is loaded in these tests, so the time span of the series is set by hand. It is kept
  // equal to the range of the axis.
  L.Series()->MinTimeStamp = Day(2024, 1, 1);
  L.Series()->MaxTimeStamp = Day(2024, 1, 11);
  return axis;
}

}  // namespace

// With both value axes ticking only the left one draws grid lines.
TEST_F(TimeLinePainting, OneGridForTwoValueAxes) {
  struct {
    const char* Case;
    bool Left, Right;
    bool Grid;
  } cases[] = {
      {"left", true, false, true}, {"right", false, true, true}, {"both", true, true, true}, {"none", false, false, false}};
  // The first case supplies the count of grid lines that the others are compared with, so a case
  // with ticks has to stay first in the table. Comparing with it avoids a fixed number, and a
  // second set of lines from the other axis would double the count.
  qint32 single = -1;
  for (const auto& c : cases) {
    TTimeLineLayout l;
    // Both axes get the same range and step, so either of them alone gives the same number of grid
    // lines.
    for (TVClass_VDTimeLineYAxis* a : {l.TimeLine()->LeftYAxis(), l.TimeLine()->RightYAxis()}) UserAxis(a->AxisParams());
    l.TimeLine()->LeftYAxis()->SetDrawTicks(c.Left);
    l.TimeLine()->RightYAxis()->SetDrawTicks(c.Right);
    TRecordingDC rec;
    l.Chart->DrawTimeLineTemplate(&rec.DC, nullptr, TWO_System(), *l.World, opt);
    const qint32 grid = GridLines(rec);
    if (single < 0) single = grid;
    EXPECT_EQ(grid, c.Grid ? single : 0) << c.Case;
  }
  // Without this check a chart that draws no grid at all would meet every expectation above, as 0
  // would equal 0.
  EXPECT_GT(single, 0);
}

// The time axis: a labelled main tick and a grid line per day of a ten-day axis, a help
// tick between; the final start and end are labelled once, not again by the computed ticks.
TEST_F(TimeLinePainting, TimeAxisTicksLabelsAndHelpTicks) {
  struct {
    const char* Case;
    bool StartEnd;
    quint8 Help;
    qint32 Labels, MainTicks, HelpTicks;
  } cases[] = {
      {"plain ticks", false, 1, 11, 11, 10},
      // The turned labels of the days beside the start and the end stand beside theirs,
      // though their extents overlap: all are written.
      {"final start and end", true, 1, 11, 11, 10},
      {"no help ticks", false, 0, 11, 11, 0},
  };
  // With one help tick between neighbouring days there are 10 of them for 11 main ticks. Showing
  // the final start and end keeps the count at 11 and does not raise it to 13, since the days 1
  // and 11 are not labelled a second time.
  for (const auto& c : cases) {
    TTimeLineLayout l;
    TVClass_VDTimeLineAxis* axis = TenDayAxis(l, true, c.StartEnd);
    axis->AxisScale()->SetAnzahlTeil(c.Help);
    TRecordingDC rec;
    // Passing no link map and no object ids makes the axis draw; the link map test below hands in
    // both and expects no drawing.
    axis->HandleCalcAndDraw(&rec.DC, nullptr, TWO_System(), *l.World, opt, nullptr, nullptr);
    qint32 labels = 0, main = 0, help = 0;
    for (const QString& call : rec.Calls)
      if (call.startsWith(S("TextOut")) || call.startsWith(S("ExtTextOut"))) ++labels;
    // The kinds of tick are told apart by where they end: a main tick reaches 20 units below the
    // bottom edge at 1000 and a help tick 10.
    for (const QString& line : Lines(rec)) {
      if (line.endsWith(S(",1020"))) ++main;
      if (line.endsWith(S(",1010"))) ++help;
    }
    EXPECT_EQ(labels, c.Labels) << c.Case;
    EXPECT_EQ(main, c.MainTicks) << c.Case;
    EXPECT_EQ(help, c.HelpTicks) << c.Case;
  }
}

// For the portal the time axis draws nothing and turns each tick label into a
// clickable area of its axis' first condition link, with the object ids handed in.
TEST_F(TimeLinePainting, TimeAxisLinkMapHasOneAreaPerLabel) {
  // Three things are needed for an area: a condition link, a target for it and labels that are
  // switched on. Each of the last three cases takes away one of them and expects no items.
  struct {
    const char* Case;
    bool Link, Layout, Labels;
    qint32 Items;
  } cases[] = {
      {"a portal page per label", true, true, true, 11},
      {"without condition links", false, true, true, 0},
      {"a link without target", true, false, true, 0},
      {"labels switched off", true, true, false, 0},
  };
  for (const auto& c : cases) {
    TTimeLineLayout l;
    TVClass_VDTimeLineAxis* axis = TenDayAxis(l, c.Labels, false);
    // The page stays null in the case without a link, which is why the later check on its object
    // ids is made only when there is one.
    TVClass_VLGetPortalPage* page = nullptr;
    if (c.Link) {
      TVClass_VLLink* link = axis->ConditionLinks()->AddClassToCollection<TVClass_VLConditionLink>()->GetVLLink();
      link->SetLinkType(glinkt_GetPortalPage);
      page = link->LinkGetPortalPage();
      if (c.Layout) page->SetLayoutName(S("Levels"));
      // The tick's date reaches the link through the work record.
      if (c.Layout) page->Queries()->AddClassToCollection<TVClass_VLQuery>()->SetQueryName(S("$%PORTAL_TIMEAXIS_TICKDATETIME$"));
    }
    auto items = TVClass_LinkMapItems::CreateRoot();
    const QStringList ids{S("0A1234005100000")};
    const auto keep = PortalLinkTextTranslator();
    PortalLinkTextTranslator() = [](const QString& AText, const TVClass_VardokObject*,
                                                 const TVClass_Record* ARecord, const TVClass_TableStructure*,
                                                 const TLTO_CalculatedLocTypeVars*) {
      return ARecord ? QString(AText).replace(S("$%PORTAL_TIMEAXIS_TICKDATETIME$"), ARecord->GetValue(0)) : AText;
    };
    TRecordingDC rec;
    axis->HandleCalcAndDraw(&rec.DC, nullptr, TWO_System(), *l.World, opt, items.get(), &ids);
    PortalLinkTextTranslator() = keep;
    EXPECT_TRUE(Lines(rec).isEmpty()) << c.Case;
    for (const QString& call : rec.Calls) EXPECT_FALSE(call.contains(S("TextOut"))) << c.Case;
    // The count has to be right before the loop looks at single items, hence ASSERT; an EXPECT
    // would go on with the wrong number.
    ASSERT_EQ(items->Count(), c.Items) << c.Case;
    // The object ids belong to this one call. They appear in the parameters of each area, but the
    // page of the link must not keep them, or they would pile up from drawing to drawing.
    if (page) { EXPECT_EQ(page->ObjectIDs()->Count(), 0) << c.Case; }
    qint32 previousLeft = 0;
    // The items come in tick order, so item i belongs to day i + 1. Each left edge must lie
    // strictly right of the one before, which also rules out two areas for the same label.
    for (qint32 i = 0; i < items->Count(); ++i) {
      QRect r;
      items->Item(i)->GetRectangle(r);
      // Below the chart's bottom edge (1000), one after the other along the axis.
      EXPECT_GE(r.top(), 1000) << i;
      EXPECT_GT(r.left(), previousLeft) << i;
      EXPECT_GT(r.width(), 1) << i;
      previousLeft = r.left();
      EXPECT_EQ(items->Item(i)->VardokServiceAction(), S("/getportalpage?")) << i;
      EXPECT_TRUE(items->Item(i)->URLParams().startsWith(S("LAYOUT=Levels&ObjectID1="))) << i;
      // Only %1 is filled in. QString::arg replaces the lowest numbered marker, so the %20 and %3A
      // of the URL encoding, which look like markers 20 and 3, stay as they are. For i = 0 the
      // text ends in 01.01.2024%2000%3A00, the date with a blank and a colon encoded.
      EXPECT_TRUE(items->Item(i)->URLParams().endsWith(QStringLiteral("&Query1=%1.01.2024%2000%3A00").arg(i + 1, 2, 10, QChar(u'0'))))
          << items->Item(i)->URLParams().toStdString();
    }
  }
}

// A logarithmic time axis puts the decades of the span at equal distances (the main
// ticks at 1/3, 2/3 and 1); with the
// final start and end shown the decade on the right edge is left to the end label.
TEST_F(TimeLinePainting, LogarithmicTimeAxisLabelsTheDecades) {
  // The span is 100 days, so the decades are 1, 10 and 100 days after the start. They lie at a
  // third, two thirds and the whole width: 40 + 320 = 360, then 680 and 1000.
  for (bool startEnd : {false, true}) {
    TTimeLineLayout l;
    TVClass_VDTimeLineAxis* axis = l.TimeLine()->TimeAxis();
    axis->AxisRange()->SetStartType(tiaxt_absolut);
    axis->AxisRange()->SetStartAbsolute(Day(2024, 1, 1));
    axis->AxisRange()->SetEndType(tiaxt_absolut);
    axis->AxisRange()->SetEndAbsolute(Day(2024, 1, 1) + 100);
    axis->AxisScale()->SetLogScale(true);
    axis->AxisScale()->SetAnzahlHaupt(3);
    axis->AxisScale()->SetAnzahlTeil(0);
    axis->AxisText()->SetDoDraw(true);
    axis->AxisText()->SetTextMode(tatm_absolute);
    axis->AxisText()->SetDoDrawStartEnd(startEnd);
    l.Series()->MinTimeStamp = Day(2024, 1, 1);
    l.Series()->MaxTimeStamp = Day(2024, 1, 1) + 100;
    TRecordingDC rec;
    axis->HandleCalcAndDraw(&rec.DC, nullptr, TWO_System(), *l.World, opt, nullptr, nullptr);
    QStringList labels;
    for (const QString& call : rec.Calls)
      if (call.startsWith(S("TextOut")) || call.startsWith(S("ExtTextOut")))
        labels << call.section(QLatin1Char(' '), -1);
    // The x of a main tick is the text before the first comma of its line; the ticks are
    // recognised by their end 20 units below the chart.
    QStringList main;
    for (const QString& line : Lines(rec))
      if (line.endsWith(S(",1020"))) main << line.section(u',', 0, 0);
    // The start and the end are drawn first, which is why their ticks 40 and 1000 lead the list
    // and mid(2) skips their two labels. The decade of 100 days would fall on 1000 as well and is
    // left out, so there are four labels and not five.
    if (startEnd) {
      EXPECT_EQ(labels.size(), 4) << labels.join(u'|').toStdString();
      EXPECT_EQ(labels.mid(2).join(u'|'), S("1|10"));
      EXPECT_EQ(main.join(u' '), S("40 1000 360 680"));
    } else {
      EXPECT_EQ(labels.join(u'|'), S("1|10|100"));
      EXPECT_EQ(main.join(u' '), S("360 680 1000"));
    }
  }
}

// Fixed lines span the series' time window; a checked fixed line is drawn in every
// pass; symbols come after every area of all series; an axis range that cannot be
// calculated leaves only the frame.
TEST_F(TimeLinePainting, SeriesPassesAndFixedLines) {
  // The line has no points, so its time span is set by hand. It begins at -0.5, before the window,
  // and is drawn from the left edge: 40 to 520. The value 5 on the axis from 0 to 10 lies at
  // height 520.
  const auto fixedLine = [](TTimeLineLayout& L, TVDTimeLineSerieType AType) {
    TVClass_VDTimeLineSerie* s = L.AddSerie(AType, {});
    s->FixedLine()->SetShowLine(true);
    s->FixedLine()->SetFixedValue(5);
    s->FixedLine()->Line()->SetStyle(1);
    s->FullStatisticResults.NSerieMinX = -0.5;
    s->FullStatisticResults.NSerieMaxX = 0.5;
    return s;
  };
  // The same line is counted in one drawing of all series: once for a plain fixed line and six
  // times for a checked one. A new pass over the series would therefore change the 6.
  for (auto [type, times] : {std::pair{gdtlsFixedLine, 1}, std::pair{gdtlsCheckedFixedLine, 6}}) {
    TTimeLineLayout l;
    UserAxis(l.TimeLine()->LeftYAxis()->AxisParams());
    fixedLine(l, type);
    l.Series()->MinTimeStamp = Day(2024, 1, 1);
    l.Series()->MaxTimeStamp = Day(2024, 1, 11);
    TRecordingDC rec;
    l.Chart->IntDrawTimeLineSeries(&rec.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
    EXPECT_EQ(Lines(rec).count(Line(40, 520, 520, 520)), times) << type;
  }
  TTimeLineLayout l;
  UserAxis(l.TimeLine()->LeftYAxis()->AxisParams());
  l.TimeLine()->LeftYAxis()->SetDrawAxis(true);
  l.TimeLine()->RightYAxis()->SetDrawAxis(false);
  l.Series()->MinTimeStamp = Day(2024, 1, 1);
  l.Series()->MaxTimeStamp = Day(2024, 1, 11);
  // The first series has symbols and bars, the second only bars. Drawing series by series would
  // put the second one's bar after the first one's symbols, so this pair shows whether the passes
  // run across all series.
  TVClass_VDTimeLineSerie* first = l.AddSerie(gdtlsData, {{0.25, 0.5, 0}, {0.5, 0.6, 0}});
  first->Graphic()->SetDrawSymbols(true);
  first->Graphic()->SetDrawBar(true);
  first->Graphic()->SetBarWide(20);
  TVClass_VDTimeLineSerie* second = l.AddSerie(gdtlsData, {{0.75, 0.5, 0}});
  second->Graphic()->SetDrawBar(true);
  second->Graphic()->SetBarWide(20);
  // The symbols are recorded alone first, as a pattern for the end of the full drawing. The
  // pattern must not be empty, since an empty one would match the end of any recording.
  TRecordingDC symbols;
  l.Chart->IntDrawTimeLineSymbols(&symbols.DC, nullptr, TWO_System(), *l.World, first);
  ASSERT_FALSE(symbols.Calls.isEmpty());
  TRecordingDC rec;
  l.Chart->IntDrawTimeLineSeries(&rec.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
  // The three polygons are the bars, two of the first series and one of the second.
  EXPECT_EQ(Polygons(rec).size(), 3);
  // The last calls of the full drawing have to be the symbols, call by call, so nothing at all may
  // be drawn after them.
  EXPECT_EQ(rec.Calls.mid(rec.Calls.size() - symbols.Calls.size()), symbols.Calls);
  // The frame: the bottom edge and the side of the drawn value axis.
  EXPECT_EQ(Lines(rec).count(Line(40, 1000, 1000, 1000)), 1);
  // The left axis is drawn and the right one is not, so only the left side of the frame appears.
  EXPECT_EQ(Lines(rec).count(Line(40, 1000, 40, 40)), 1);
  EXPECT_EQ(Lines(rec).count(Line(1000, 1000, 1000, 40)), 0);
  // Both ends are made relative, so neither gives the other a fixed time to start from and no
  // range results. Two lines of the frame remain, the bars, symbols and curves are gone.
  l.TimeLine()->TimeAxis()->AxisRange()->SetStartType(tiaxt_relativ);
  l.TimeLine()->TimeAxis()->AxisRange()->SetEndType(tiaxt_relativ);
  TRecordingDC frameOnly;
  l.Chart->IntDrawTimeLineSeries(&frameOnly.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
  EXPECT_EQ(Lines(frameOnly).join(u'|'), QStringList({Line(40, 1000, 1000, 1000), Line(40, 1000, 40, 40)}).join(u'|'));
  EXPECT_TRUE(Polygons(frameOnly).isEmpty());
}

// Calculated lines: a horizontal line at the statistic the line names, of the full or
// the shown range, over the span of the data (25% .. 75% of the chart); a macro line
// only when its macro gave a value; none for data outside the time window.
TEST_F(TimeLinePainting, CalculatedLinesAtTheirStatistics) {
  // The statistics are shares of the axis, and each has another value, so a mix-up shows as a
  // wrong height: 0.1 lies at 904, 0.3 at 712, 0.6 at 424 and 0.9 at 136. The span from 0.25 to
  // 0.75 gives 280 to 760. A start at -0.5 is moved to the edge at 40, and a start at 1 leaves no
  // line.
  struct {
    const char* Case;
    TtlsLine Type;
    TtlsCOpt Range;
    double MinX;
    bool Show, MacroOK;
    QStringList Lines;
  } cases[] = {
      {"minimum", tlsl_min, tlslo_full, 0.25, true, false, {Line(280, 904, 760, 904)}},
      {"mean of all data", tlsl_mean, tlslo_full, 0.25, true, false, {Line(280, 712, 760, 712)}},
      {"mean of the shown data", tlsl_mean, tlslo_show, 0.25, true, false, {Line(280, 424, 760, 424)}},
      {"maximum", tlsl_max, tlslo_full, 0.25, true, false, {Line(280, 136, 760, 136)}},
      {"median", tlsl_median, tlslo_full, 0.25, true, false, {Line(280, 616, 760, 616)}},
      {"weighted average", tlsl_weightedAvarage, tlslo_full, 0.25, true, false, {Line(280, 520, 760, 520)}},
      {"a macro value", tlsl_macro, tlslo_full, 0.25, true, true, {Line(280, 328, 760, 328)}},
      {"a failed macro", tlsl_macro, tlslo_full, 0.25, true, false, {}},
      {"a hidden line", tlsl_mean, tlslo_full, 0.25, false, false, {}},
      {"data from before the window", tlsl_mean, tlslo_full, -0.5, true, false, {Line(40, 712, 760, 712)}},
      {"data after the window", tlsl_mean, tlslo_full, 1, true, false, {}},
  };
  for (const auto& c : cases) {
    TTimeLineLayout l;
    TVClass_VDTimeLineSerie* s = l.AddSerie(gdtlsData, {});
    TSummaryStatisticResults& full = s->FullStatisticResults;
    full.NSerieMinX = c.MinX;
    full.NSerieMaxX = 0.75;
    full.NRes_Min = 0.1;
    full.NRes_Mean = 0.3;
    full.NRes_Max = 0.9;
    full.NRes_Median = 0.4;
    full.NRes_WeightedAvarage = 0.5;
    // The mean of the shown range differs from the mean of all data, 0.6 against 0.3, so the line
    // tells which of the two results was read.
    s->RangeStatisticResults.NRes_Mean = 0.6;
    TVClass_VDTimeLineSpecial* line = s->CalculatedLines()->AddSpecial(c.Type);
    line->SetCalcTimeRange(c.Range);
    line->SetShowLine(c.Show);
    line->Line()->SetStyle(1);
    // The result of the macro is set by hand, and no macro runs. MacroValueOK alone decides
    // whether the 0.7 is drawn; the failed case has the same value and no line.
    line->MacroValueOK = c.MacroOK;
    line->NMacroValue = 0.7;
    TRecordingDC rec;
    l.Chart->IntDrawLineSpecials(s->CalculatedLines(), &rec.DC, nullptr, TWO_System(), *l.World, opt, full,
                                 s->RangeStatisticResults);
    EXPECT_EQ(Lines(rec), c.Lines) << c.Case;
  }
}

// A trend line draws its fitted curve with its line and no fill, then its bands; the
// bands of a regression come in their own pass, as curves and as symbols.
TEST_F(TimeLinePainting, TrendCurvesAndBands) {
  TTimeLineLayout l;
  UserAxis(l.TimeLine()->LeftYAxis()->AxisParams());
  l.Series()->MinTimeStamp = Day(2024, 1, 1);
  l.Series()->MaxTimeStamp = Day(2024, 1, 11);
  // The first two fields of the table take the time and the value as shares of the chart, so the
  // helper serves the trend, the bands and the single symbol alike.
  const auto fill = [](TVClass_Table* ATable, std::initializer_list<std::pair<double, double>> APoints) {
    for (auto [x, y] : APoints) {
      TVClass_Record* r = ATable->AppendRecord();
      r->SetValueReal(0, x, 4);
      r->SetValueReal(1, y, 8);
    }
  };
  TVClass_VDTimeLineSerie* s = l.AddSerie(gdtlsData, {});
  // The curve of the series itself is switched off, so what is recorded besides the axes comes
  // from the trend.
  s->Graphic()->SetDrawCurve(false);
  s->FullStatisticResults.NSerieMinX = 0;
  s->FullStatisticResults.NSerieMaxX = 1;
  TVClass_VDTimeLineSpecial* trend = s->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  trend->SetShowLine(true);
  trend->Line()->SetStyle(1);
  // The trend gets a table with two finished points, so no fit is calculated here and only the
  // drawing is tested. The points (0, 0.25) and (1, 0.75) lie at (40, 760) and (1000, 280). The
  // trend owns the table.
  trend->CalcResultPictures = NewTimeLinePointTable();
  fill(trend->CalcResultPictures.get(), {{0, 0.25}, {1, 0.75}});
  TRecordingDC rec;
  l.Chart->IntDrawTimeLineSeries(&rec.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
  EXPECT_EQ(Lines(rec).count(Line(40, 760, 1000, 280)), 1);
  EXPECT_TRUE(Polygons(rec).isEmpty());

  // Each band holds two points, so symbols on both bands make four and on one band two. The curves
  // are counted one per band.
  struct {
    const char* Case;
    TLevelType Level;
    bool Line, Symbol;
    qint32 Curves, Symbols;
  } cases[] = {
      {"both bands as lines", tlt_BothBand, true, false, 2, 0},
      {"the high band only", tlt_HighBand, true, false, 1, 0},
      {"symbols on both bands", tlt_BothBand, false, true, 0, 4},
      {"lines and symbols", tlt_LowBand, true, true, 1, 2},
  };
  for (const auto& c : cases) {
    TTimeLineLayout m;
    UserAxis(m.TimeLine()->LeftYAxis()->AxisParams());
    m.Series()->MinTimeStamp = Day(2024, 1, 1);
    m.Series()->MaxTimeStamp = Day(2024, 1, 11);
    TVClass_VDTimeLineSerie* model = m.AddSerie(gdtlsRegression, {});
    model->Graphic()->SetDrawCurve(false);
    auto* band = model->Regression()->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
    band->SetLevelType(c.Level);
    band->SetShowLine(c.Line);
    band->SetShowSymbol(c.Symbol);
    band->CurveLine()->SetStyle(1);
    // The level type is set before the tables are asked for, and a table that is not there is
    // skipped. The high band runs level at 280 and the low one at 760, so the two cannot be
    // confused.
    if (band->TABLE_HighBand()) fill(band->TABLE_HighBand(), {{0, 0.75}, {1, 0.75}});
    if (band->TABLE_LowBand()) fill(band->TABLE_LowBand(), {{0, 0.25}, {1, 0.25}});
    TRecordingDC bands;
    m.Chart->IntDrawTimeLineSeries(&bands.DC, nullptr, nullptr, TWO_System(), *m.World, opt);
    const QStringList lines = Lines(bands);
    qint32 curves = 0;
    for (qint32 y : {280, 760}) curves += qint32(lines.count(Line(40, y, 1000, y)));
    EXPECT_EQ(curves, c.Curves) << c.Case;
    // Every band point adds one symbol's calls to those of the lines.
    band->SetShowSymbol(false);
    // Symbols are counted by the difference of two drawings: with symbols there must be as many
    // more calls as one symbol takes, times the number of band points. For symbols on both bands
    // that is four times the calls of one.
    TRecordingDC linesOnly;
    m.Chart->IntDrawTimeLineSeries(&linesOnly.DC, nullptr, nullptr, TWO_System(), *m.World, opt);
    TRecordingDC one;
    // A table with one point in the middle and the symbol of the same band gives the calls of a
    // single symbol. If that took no calls, the sum would hold for any number of symbols, hence
    // the ASSERT below.
    auto single = TVClass_Table::CreateRoot();
    single->FieldDefs()->AddField(S("X"), S("N"), 20, 8);
    single->FieldDefs()->AddField(S("Y"), S("N"), 20, 8);
    fill(single.get(), {{0.5, 0.5}});
    m.Chart->IntDrawSymbols(&one.DC, nullptr, TWO_System(), *m.World, single.get(), band->CurveSymbol());
    ASSERT_FALSE(one.Calls.isEmpty());
    EXPECT_EQ(bands.Calls.size(), linesOnly.Calls.size() + c.Symbols * one.Calls.size()) << c.Case;
  }
}

// A regression's result texts stand at their chart positions; a clipped text only
// when its position lies inside the chart, edges included.
TEST_F(TimeLinePainting, RegressionTextsInsideTheChartOrUnclipped) {
  struct {
    const char* Case;
    double X, Y;
    bool Clip;
    qint32 Texts;
  } cases[] = {
      {"inside, clipped", 0.5, 0.5, true, 1},
      {"on the right edge, clipped", 1, 0.5, true, 1},
      {"right of the chart, clipped", 1.2, 0.5, true, 0},
      {"below the chart, clipped", 0.5, -0.1, true, 0},
      {"right of the chart, unclipped", 1.2, 0.5, false, 1},
  };
  for (const auto& c : cases) {
    TTimeLineLayout l;
    l.Series()->MinTimeStamp = Day(2024, 1, 1);
    l.Series()->MaxTimeStamp = Day(2024, 1, 11);
    TVClass_VDTimeLineSerie* model = l.AddSerie(gdtlsRegression, {});
    model->Graphic()->SetDrawCurve(false);
    TVClass_RegressionTextResult* text = model->Regression()->RegressionTextResults()->AddTextResult(rrtt_ChiSquare);
    // The value is put in as if it had been calculated, so the text can be formatted without
    // running a regression.
    text->SetBufferedValue(3.5);
    text->SetRxPos(c.X);
    text->SetRyPos(c.Y);
    text->SetClipText(c.Clip);
    // The count below looks for calls that end with this text. Every string ends with an empty
    // one, so an empty text would make all text calls count.
    ASSERT_FALSE(text->DisplayText().isEmpty());
    TRecordingDC rec;
    l.Chart->IntDrawTimeLineSeries(&rec.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
    qint32 texts = 0;
    for (const QString& call : rec.Calls)
      if (call.contains(S("TextOut")) && call.endsWith(text->DisplayText())) ++texts;
    EXPECT_EQ(texts, c.Texts) << c.Case;
    // The screen refresh takes in the text, clipped or not: 500 units around its
    // position, 1000 to the right.
    const QRect refresh = l.Chart->CalculateScreenRefreshRectangle();
    // The position (0.5, 0.5) is the point (520, 520), so the rectangle has to hold (20, 20) and
    // (1520, 1020). The point 1001 to the right must be outside, which fixes the right border
    // exactly.
    const QPoint at(l.World->ConWX(c.X), l.World->ConWY(c.Y));
    for (const QPoint& corner : {at + QPoint(-500, -500), at + QPoint(1000, 500)})
      EXPECT_TRUE(refresh.contains(corner)) << c.Case;
    EXPECT_FALSE(refresh.contains(at + QPoint(1001, 0))) << c.Case;
  }
}

// The margins of a time-line chart: the time labels below it, the value labels beside
// it (the user's ends for the offsets, the computed ends for the title distances), the
// titles of the time axis and of the drawn value axes, and the right axis' end label
// above the chart.
TEST_F(TimeLinePainting, TimeLineMarginsFollowLabelsAndTitles) {
  struct {
    const char* Case;
    bool TimeText, Labels, Params, RightDrawn;
  } cases[] = {
      {"nothing shown", false, false, false, false},
      {"time labels", true, false, false, false},
      {"value labels", false, true, false, false},
      {"titles, right axis hidden", false, false, true, false},
      {"titles, right axis drawn", false, false, true, true},
      {"everything", true, true, true, true},
  };
  for (const auto& c : cases) {
    TTimeLineLayout l;
    // The helper also sets the time span of the series, from which the extent of the time labels
    // is measured further down.
    TVClass_VDTimeLineAxis* axis = TenDayAxis(l, c.TimeText, false);
    TVClass_VDChartTemplate* tpl = l.Chart->VDChartParams()->ChartTemplate();
    tpl->GetLabels()->SetDoDraw(c.Labels);
    tpl->GetParameters()->SetDoDraw(c.Params);
    TVClass_ValueAxisParams* left = l.TimeLine()->LeftYAxis()->AxisParams();
    TVClass_ValueAxisParams* right = l.TimeLine()->RightYAxis()->AxisParams();
    UserAxis(left);
    UserAxis(right);
    right->SetUserBis(100);
    // Computed ranges beyond the user's: the title distances follow these.
    left->StartValue = right->StartValue = 0;
    // The calculated ends are longer or other texts than the user's ends: 20 against 10 on the
    // left and 1000 against 100 on the right. A margin that used the wrong one of the two would
    // come out with another width.
    left->FEndValue = 20;
    right->FEndValue = 1000;
    // The left axis is hidden in every case, so the title of the right one is the only value axis
    // title that can add to the margin.
    l.TimeLine()->LeftYAxis()->SetDrawAxis(false);
    l.TimeLine()->RightYAxis()->SetDrawAxis(c.RightDrawn);
    l.TimeLine()->RightYAxis()->SetTitle(S("Flow"));
    // CalcDraw works out the margins from the settings made above, so it has to come after all of
    // them.
    l.Chart->CalcDraw();

    // The expected extents are measured on a page built from the chart's own page factors, so that
    // fonts have the same size as in the calculation.
    const TWO_System page = TWO_System::CreatePage(l.Chart->GetGraphPageFX(), l.Chart->GetGraphPageFY());
    const auto extent = [&](TVClass_TextDrawOption* AOption, const char* AText) {
      qint32 w = 0, h = 0;
      AOption->GetFont()->GetTextExtend(page, S(AText), w, h);
      return std::pair{w, h};
    };
    qint32 timeW = 0, timeH = 0;
    axis->GetTextExtend(page, l.Series()->MinTimeStamp, l.Series()->MaxTimeStamp, timeW, timeH);
    qint32 m = c.TimeText ? timeH : 0;
    // The labels of both user ranges count, in width and height, and the largest extent wins over
    // the height of the time labels.
    if (c.Labels)
      for (const char* t : {"0", "10", "100"}) m = std::max({m, extent(tpl->GetLabels(), t).first, extent(tpl->GetLabels(), t).second});
    if (c.TimeText || c.Labels) m += 10;
    // With nothing shown the margin is 20 + 20 = 40. Labels add their extent and a gap of 10, and
    // the title adds its height only if titles are on and the right axis is drawn. The same margin
    // is used in both directions.
    m += 20 + (c.Params && c.RightDrawn ? extent(tpl->GetParameters(), "Flow").second : 0) + 20;
    EXPECT_EQ(l.Chart->FChartXOffset, m) << c.Case;
    EXPECT_EQ(l.Chart->FChartYOffset, m) << c.Case;
    // Above the chart there are 20 units, plus the height of the right axis' end label when value
    // labels are shown.
    EXPECT_EQ(l.Chart->FTimeLineYTopYOffset, 20 + (c.Labels ? extent(tpl->GetLabels(), "100").second : 0)) << c.Case;
    EXPECT_EQ(l.Chart->FXAxParamTextAbst, 40 + (c.TimeText ? timeH + 10 : 0)) << c.Case;
    // The titles keep 40 units from the chart, plus the label width and a gap of 10. The labels
    // measured are those of the calculated ends, 20 on the left and 1000 on the right.
    EXPECT_EQ(l.Chart->FLYAxParamTextAbst, 40 + (c.Labels ? extent(tpl->GetLabels(), "20").first + 10 : 0)) << c.Case;
    EXPECT_EQ(l.Chart->FRYAxParamTextAbst, 40 + (c.Labels ? extent(tpl->GetLabels(), "1000").first + 10 : 0)) << c.Case;
  }
}

// Only a data series drawn as loaded labels its points, after every symbol.
TEST_F(TimeLinePainting, PointLabelsOfDataSeriesAsLoaded) {
  // The last word of a text call is the text itself, as the labels here are single letters.
  const auto texts = [](const TRecordingDC& ARec) {
    QStringList t;
    for (const QString& c : ARec.Calls)
      if (c.startsWith(S("TextOut")) || c.startsWith(S("ExtTextOut"))) t << c.section(QLatin1Char(' '), -1);
    return t;
  };
  struct {
    const char* Case;
    TVDTimeLineSerieType Type;
    Ttlca_calc Calc;
    bool Draw;
    QStringList Labels;
  } cases[] = {
      {"a data series", gdtlsData, tlca_cData, true, {S("A"), S("C")}},
      {"labels switched off", gdtlsData, tlca_cData, false, {}},
      {"a statistic per time range", gdtlsData, tlca_CStatistic, true, {}},
      {"an aggregation", gdtlsAggregation, tlca_cData, true, {}},
  };
  // The points are labelled A, B and C in order. B lies at 1.5, right of the chart, so only A and
  // C are expected where labels are drawn at all.
  for (const auto& c : cases) {
    TTimeLineLayout l;
    UserAxis(l.TimeLine()->LeftYAxis()->AxisParams());
    l.Series()->MinTimeStamp = Day(2024, 1, 1);
    l.Series()->MaxTimeStamp = Day(2024, 1, 11);
    // The middle point lies right of the chart and keeps its label to itself.
    TVClass_VDTimeLineSerie* s = l.AddSerie(c.Type, {{0.25, 0.5, 0}, {1.5, 0.5, 0}, {0.75, 0.5, 0}});
    for (qint32 i = 0; i < 3; ++i) s->Pictures->GetRecord(i)->SetValue(tlp_Label, QString(QChar(u'A' + i)));
    s->Calculation()->SetCalcType(c.Calc);
    s->Graphic()->SetDrawCurve(false);
    s->Graphic()->SetDrawSymbols(true);
    s->Graphic()->PointLabel()->SetDrawLabel(c.Draw);
    // The series' own answer is checked next to the drawing, so a failure tells whether the
    // decision or the painting is wrong.
    EXPECT_EQ(s->DoDrawLabels(), !c.Labels.isEmpty()) << c.Case;
    TRecordingDC rec;
    l.Chart->IntDrawTimeLineSeries(&rec.DC, nullptr, nullptr, TWO_System(), *l.World, opt);
    EXPECT_EQ(texts(rec), c.Labels) << c.Case;
    if (c.Labels.isEmpty()) continue;
    // The labels follow every symbol.
    TRecordingDC symbols;
    l.Chart->IntDrawTimeLineSymbols(&symbols.DC, nullptr, TWO_System(), *l.World, s);
    ASSERT_FALSE(symbols.Calls.isEmpty());
    const auto firstText = std::find_if(rec.Calls.begin(), rec.Calls.end(),
                                        [](const QString& C) { return C.contains(S("TextOut")); });
    // The calls of the symbols are searched as one unbroken run, which has to end before the first
    // text. The ASSERT on the search result comes first, because the end position would make the
    // comparison meaningless.
    const auto symbolsAt = std::search(rec.Calls.begin(), rec.Calls.end(), symbols.Calls.begin(), symbols.Calls.end());
    ASSERT_NE(symbolsAt, rec.Calls.end()) << c.Case;
    EXPECT_LE(symbolsAt + symbols.Calls.size(), firstText) << c.Case;
  }
}

// What a series learns from its chart and graphic: regressions reading it, whether
// its points need sample ids, and the range macros of the value axes that name it.
TEST_F(TimeLinePainting, SeriesAskTheirChartAndGraphic) {
  // The parameter has to be exactly "1"; a trailing blank already turns it off. Without the
  // parameter the answer is no, which is checked before it is set.
  for (auto [value, need] : {std::pair{"1", true}, std::pair{"1 ", false}, std::pair{"0", false}, std::pair{"", false}}) {
    TTimeLineLayout l;
    TVClass_VDTimeLineSerie* s = l.AddSerie(gdtlsData, {});
    EXPECT_FALSE(s->NeedSMPIds());
    l.Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->SetValue(S("RegressionEvents"), S(value));
    EXPECT_EQ(s->NeedSMPIds(), need) << value;
  }

  TTimeLineLayout l;
  TVClass_VDTimeLineSerie* level = l.Series()->AddSerie(gdtlsData, S("level"));
  TVClass_VDTimeLineSerie* rain = l.Series()->AddSerie(gdtlsData, S("rain"));
  TVClass_VDTimeLineSerie* model = l.Series()->AddSerie(gdtlsRegression, S("model"));
  EXPECT_FALSE(level->IsRegressionMasterSource());
  // Level is the master source and rain a plain one. Only the master reports itself as such.
  model->Regression()->RegressionMasterSource()->SetSourceSeriesName(S("level"));
  model->Regression()->RegressionSources()->AddLink(S("rain"));
  EXPECT_TRUE(level->IsRegressionMasterSource());
  EXPECT_FALSE(rain->IsRegressionMasterSource());
  EXPECT_EQ(l.Series()->SERIES_GetRegression(S("model")), model->Regression());
  // The lookup is by the exact caption of a regression series: another case, a series of another
  // type and an empty caption all give null.
  for (const char* caption : {"Model", "level", ""}) EXPECT_EQ(l.Series()->SERIES_GetRegression(S(caption)), nullptr);

  // The left axis reads rain (sort number 2), the right axis level; each range takes
  // the macro results that are numbers and the data types 0 and 1.
  TVClass_ExtValueAxisRange* left = l.TimeLine()->LeftYAxis()->AxisParams()->ExtValueAxisRange();
  TVClass_ExtValueAxisRange* right = l.TimeLine()->RightYAxis()->AxisParams()->ExtValueAxisRange();
  for (auto [range, serie] : {std::pair{left, rain}, std::pair{right, level}}) {
    range->SetRangeData(true);
    range->SetRangeDataSerie(qint16(serie->SortID));
    range->SetUpperRangeMacro(S("$UP$"));
    range->SetLowerRangeMacro(S("$LOW$"));
  }
  // With this data type the lower end is not taken from a macro. The macro is still prepared, so
  // the count below is 2, but its result "3" is not used and LowerRangeOK stays false.
  right->SetLowerRangeDataType(trdt_Difference);
  level->PrepareSpecialMacros();
  ASSERT_EQ(level->SpecialMacros()->Count(), 2);
  EXPECT_EQ(level->SpecialMacros()->Item(0)->Macro(), S("$UP$"));
  EXPECT_EQ(level->SpecialMacros()->Item(1)->Macro(), S("$LOW$"));
  EXPECT_EQ(model->SpecialMacros()->Count(), 0);
  // The results are written into the list by hand, where the evaluation of the macros would leave
  // them. ExtValueAxisRangeFromMacros then reads them back in the order in which
  // PrepareSpecialMacros added them, upper before lower.
  level->SpecialMacros()->Item(0)->LegendText = S("12.5");
  level->SpecialMacros()->Item(1)->LegendText = S("3");
  level->ExtValueAxisRangeFromMacros();
  EXPECT_TRUE(right->UpperRangeOK);
  EXPECT_DOUBLE_EQ(right->UpperRange, 12.5);
  EXPECT_FALSE(right->LowerRangeOK);
  EXPECT_FALSE(left->UpperRangeOK);
  rain->PrepareSpecialMacros();
  // A result that is no number leaves its end unset, while the other end of the same range is
  // still taken.
  rain->SpecialMacros()->Item(0)->LegendText = S("n/a");
  rain->SpecialMacros()->Item(1)->LegendText = S("-1");
  rain->ExtValueAxisRangeFromMacros();
  EXPECT_FALSE(left->UpperRangeOK);
  EXPECT_TRUE(left->LowerRangeOK);
  EXPECT_DOUBLE_EQ(left->LowerRange, -1);
  // Preparing again starts the list anew.
  rain->PrepareSpecialMacros();
  EXPECT_EQ(rain->SpecialMacros()->Count(), 2);

  // Both axes on one series: four macros, each range reading its own pair.
  right->SetRangeDataSerie(qint16(rain->SortID));
  right->SetUpperRangeMacro(S("$RUP$"));
  right->SetLowerRangeDataType(trdt_MacroMax);
  rain->PrepareSpecialMacros();
  ASSERT_EQ(rain->SpecialMacros()->Count(), 4);
  EXPECT_EQ(rain->SpecialMacros()->Item(2)->Macro(), S("$RUP$"));
  for (qint32 i = 0; i < 4; ++i) rain->SpecialMacros()->Item(i)->LegendText = QString::number(i + 1);
  rain->ExtValueAxisRangeFromMacros();
  EXPECT_DOUBLE_EQ(left->UpperRange, 1);
  EXPECT_DOUBLE_EQ(left->LowerRange, 2);
  EXPECT_DOUBLE_EQ(right->UpperRange, 3);
  EXPECT_DOUBLE_EQ(right->LowerRange, 4);
}

namespace {

// A year of monthly water levels on the left axis (0..10 m) with symbols, two labels and
// their mean, a bar series of rain on the right axis (0..100 mm), a stack of two sources
// and a fixed warning level, on a chart of 90 x 60 mm.
std::unique_ptr<TTimeLineLayout> DemoTimeLine(TVClass_Database* AFrameDatabase = nullptr) {
  // The layout comes with a square chart, so its size, margins and title distances are set anew
  // here. One unit is a tenth of a millimetre.
  auto l = std::make_unique<TTimeLineLayout>(AFrameDatabase);
  TVClass_DrawVDChart* chart = l->Chart;
  chart->Basic()->SetXWide(900);
  chart->Basic()->SetYWide(600);
  chart->FChartXOffset = 110;
  chart->FChartYOffset = 110;
  chart->FTimeLineYTopYOffset = 40;
  chart->FXAxParamTextAbst = 75;
  chart->FLYAxParamTextAbst = chart->FRYAxParamTextAbst = 70;
  chart->VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  // The constructor has already built a world for the square chart. It is replaced here, after the
  // new size and offsets are set.
  l->World = chart->CreateChartWorld();
  TVClass_VDTimeLineChart* tl = l->TimeLine();
  tl->TimeAxis()->SetTitle(S("2024"));
  TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(Day(2024, 1, 1));
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(Day(2025, 1, 1));
  tl->TimeAxis()->AxisScale()->SetAnzahlHaupt(13);
  tl->TimeAxis()->AxisText()->SetDoDraw(true);
  tl->TimeAxis()->AxisText()->SetTextMode(tatm_absolute);
  tl->TimeAxis()->AxisText()->SetDateTimeFormat(S("mm"));
  tl->TimeAxis()->SetDrawUpperAxis(true);
  l->Series()->MinTimeStamp = Day(2024, 1, 1);
  l->Series()->MaxTimeStamp = Day(2025, 1, 1);
  // Each axis is divided into five steps, 2 m on the left and 20 mm on the right, so the ticks of
  // both sides stand at the same heights.
  for (auto [axis, title, end] : {std::tuple{tl->LeftYAxis(), "Level [m]", 10.0}, std::tuple{tl->RightYAxis(), "Rain [mm]", 100.0}}) {
    axis->SetDrawAxis(true);
    axis->SetDrawTicks(true);
    axis->SetTitle(S(title));
    TVClass_ValueAxisParams* p = axis->AxisParams();
    p->SetUserRange(true);
    p->SetUserVon(0);
    p->SetUserBis(end);
    p->SetStep(end / 5);
    p->SetAnzahlTeil(1);
    p->SetUseAnzahlHaupt(false);
    p->SetDecimals(0);
    p->CheckGesamtMinMax();
  }
  // The points stand in the middle of twelve equal parts of the width: 1/24 for January and 23/24
  // for December. The true lengths of the months are not used.
  const auto month = [](qint32 AMonth) { return (AMonth - 1) / 12.0 + 1 / 24.0; };
  // Rain as bars (normalised on the right axis).
  TVClass_VDTimeLineSerie* rain = l->AddSerie(gdtlsData, {});
  // The values are shares of the axis, so 0.55 stands for 55 mm. The last one, 1.2, lies above the
  // axis, so its bar is cut at the upper edge and left open there.
  const double rainValues[] = {0.55, 0.4, 0.35, 0.2, 0.3, 0.15, 0.1, 0.25, 0.45, 0.6, 0.7, 1.2};
  for (qint32 m = 1; m <= 12; ++m) {
    TVClass_Record* r = rain->Pictures->AppendRecord();
    r->SetValueReal(tlp_Time, month(m), 4);
    r->SetValueReal(tlp_Value, rainValues[m - 1], 8);
  }
  rain->Graphic()->SetDrawCurve(false);
  rain->Graphic()->SetDrawBar(true);
  rain->Graphic()->SetBarWide(24);
  rain->Graphic()->BarSignOutLine()->SetBrushSign(1, 0xE8C8A0);
  rain->Graphic()->BarSignOutLine()->GetOutLine()->SetStyle(1);
  rain->Graphic()->BarSignOutLine()->GetOutLine()->SetColor(0x804020);
  // Two sources of a stack, drawn only as parts of it, at the quarters.
  for (qint32 colour : {0x60A060, 0x3090E0}) {
    TVClass_VDTimeLineSerie* src = l->AddSerie(gdtlsData, {});
    src->Graphic()->SetDrawCurve(false);
    src->Graphic()->StackSignOutLine()->SetBrushSign(1, colour);
    src->Graphic()->StackSignOutLine()->GetOutLine()->SetStyle(1);
  }
  TVClass_VDTimeLineSerie* stack = l->AddSerie(gdtlsAggregation, {});
  // Each step adds two records, the upper end of the first source and then that of both together:
  // 0.1 and 0.25 give parts of 0.1 and 0.15. The shift of 0.02 sets the column to the right of the
  // middle of the month, where the rain bar is centred.
  for (auto [m, a, b] : {std::tuple{2, 0.1, 0.25}, std::tuple{5, 0.15, 0.2}, std::tuple{8, 0.05, 0.3}, std::tuple{11, 0.2, 0.35}}) {
    for (double v : {a, b}) {
      TVClass_Record* r = stack->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, month(m) + 0.02, 4);
      r->SetValueReal(tlp_Value, v, 8);
    }
  }
  stack->Aggregation()->SetStatisticType(tsm_Stack);
  // The numbers 2 and 3 are the two sources, because rain was added first and has the number 1.
  // Adding a series ahead of them means changing these numbers.
  stack->Aggregation()->SourceSeries()->AddIDs({2, 3});
  stack->StackGraphic()->SetDrawStack(true);
  stack->StackGraphic()->SetStackGraphicType(gdtsStack);
  stack->StackGraphic()->SetStackWide(24);
  // The water level as a curve with symbols.
  TVClass_VDTimeLineSerie* level = l->AddSerie(gdtlsData, {});
  // The levels are shares of the range 0 to 10 m. The lowest, 0.41 in August, and the highest,
  // 0.72 in December, are the records 7 and 11, which get the labels 4.1 and 7.2 below.
  const double levels[] = {0.62, 0.66, 0.7, 0.64, 0.58, 0.5, 0.44, 0.41, 0.46, 0.55, 0.63, 0.72};
  for (qint32 m = 1; m <= 12; ++m) {
    TVClass_Record* r = level->Pictures->AppendRecord();
    r->SetValueReal(tlp_Time, month(m), 4);
    r->SetValueReal(tlp_Value, levels[m - 1], 8);
  }
  level->Graphic()->SetDrawCurve(true);
  level->Graphic()->CurveSignOutLine()->SetBrushSign(0, 0);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetStyle(1);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetColor(0x0000C0);
  level->Graphic()->CurveSignOutLine()->GetOutLine()->SetWidth(3);
  level->Graphic()->SetDrawSymbols(true);
  level->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
  level->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
  level->Graphic()->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(0x0000C0);
  // Its mean as a calculated line over its months, and the labels of its lowest and
  // highest level.
  level->FullStatisticResults.NSerieMinX = month(1);
  level->FullStatisticResults.NSerieMaxX = month(12);
  level->FullStatisticResults.NRes_Mean = 0.5925;
  TVClass_VDTimeLineSpecial* mean = level->CalculatedLines()->AddSpecial(tlsl_mean);
  mean->SetCalcTimeRange(tlslo_full);
  mean->SetShowLine(true);
  mean->Line()->SetStyle(3);
  mean->Line()->SetColor(0x008000);
  mean->Line()->SetWidth(2);
  level->Pictures->GetRecord(7)->SetValue(tlp_Label, S("4.1"));
  level->Pictures->GetRecord(11)->SetValue(tlp_Label, S("7.2"));
  level->Graphic()->PointLabel()->SetDrawLabel(true);
  // The warning level at 8 m over the whole year.
  TVClass_VDTimeLineSerie* warning = l->AddSerie(gdtlsFixedLine, {});
  warning->FixedLine()->SetShowLine(true);
  // Unlike the points of a series, the fixed value is given in the unit of the axis: 8 on the
  // range from 0 to 10 lies at four fifths of the height.
  warning->FixedLine()->SetFixedValue(8);
  warning->FixedLine()->Line()->SetStyle(2);
  warning->FixedLine()->Line()->SetColor(0xC00000);
  warning->FixedLine()->Line()->SetWidth(2);
  // A fixed line has no points to span, so its extent is set to the whole width.
  warning->FullStatisticResults.NSerieMinX = 0;
  warning->FullStatisticResults.NSerieMaxX = 1;
  return l;
}

void PaintTimeLine(TVClass_DrawVDChart& AChart, TVDeviceContext& ADC, const TWO_System& AWorld) {
  TVL_DrawOptions options;
  // The options are filled with their defaults before the destination is set. Image and PDF both
  // use the printer as destination, so the two are painted by the same rules.
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  AChart.IntDrawToDevice(&ADC, nullptr, AWorld, options);
}

// A water level over a year explained by rain and pumping: the chart lies in a frame
// with a database, so the regression series fits its model and bands itself. The points
// are given at their chart positions, which the linear model does not mind.
struct TRegressionLayout {
  // The database is declared first because the layout is built with a pointer to it, and as
  // members are destroyed in reverse order it also outlives the layout. Regression and Model only
  // point into the layout and own nothing.
  std::unique_ptr<TVClass_Database> Db = TVClass_Database::CreateRoot();
  std::unique_ptr<TTimeLineLayout> Layout = DemoTimeLine(Db.get());
  TVClass_VDTimeLineRegression* Regression = nullptr;
  TVClass_VDTimeLineSerie* Model = nullptr;

  TRegressionLayout() {
    // The demo's axes stay; its series give way to these.
    Layout->Series()->FreeAll();
    const auto month = [](qint32 AMonth) { return (AMonth - 1) / 12.0 + 1 / 24.0; };
    const double rain[] = {0.6, 0.5, 0.45, 0.3, 0.25, 0.2, 0.15, 0.2, 0.3, 0.45, 0.55, 0.6};
    const double pumping[] = {0.2, 0.2, 0.3, 0.35, 0.5, 0.6, 0.7, 0.65, 0.5, 0.35, 0.25, 0.2};
    // The level is 0.35 + 0.6 rain - 0.3 pumping plus this disturbance; for January that is 0.35 +
    // 0.36 - 0.06 + 0.03 = 0.68. Without the disturbance the linear model would fit exactly and
    // its bands would collapse onto the curve.
    const double noise[] = {0.03, -0.04, 0.05, -0.02, 0.01, -0.05, 0.04, 0.02, -0.03, 0.04, -0.01, -0.03};
    // AValue is called with an index from 0, while the months count from 1. The three measured
    // series are drawn as symbols only, so the fitted curve stands out among them.
    auto add = [&](const char* ACaption, const auto& AValue, qint32 AColour, bool ACurve) {
      TVClass_VDTimeLineSerie* s = Layout->Series()->AddSerie(gdtlsData, S(ACaption));
      for (qint32 m = 1; m <= 12; ++m) {
        TVClass_Record* r = s->Pictures->AppendRecord();
        r->SetValueReal(tlp_Time, month(m), 4);
        r->SetValueReal(tlp_Value, AValue(m - 1), 8);
      }
      s->Graphic()->SetDrawCurve(ACurve);
      s->Graphic()->CurveSignOutLine()->SetBrushSign(0, 0);
      s->Graphic()->CurveSignOutLine()->GetOutLine()->SetStyle(1);
      s->Graphic()->CurveSignOutLine()->GetOutLine()->SetColor(AColour);
      s->Graphic()->SetDrawSymbols(true);
      s->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
      s->Graphic()->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
      s->Graphic()->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(AColour);
      return s;
    };
    add("level", [&](qint32 i) { return 0.35 + 0.6 * rain[i] - 0.3 * pumping[i] + noise[i]; }, 0x0000C0, false);
    add("rain", [&](qint32 i) { return rain[i]; }, 0x808080, false);
    add("pumping", [&](qint32 i) { return pumping[i]; }, 0xA06000, false);
    Model = Layout->Series()->AddSerie(gdtlsRegression, S("model"));
    Model->Graphic()->SetDrawCurve(true);
    Model->Graphic()->CurveSignOutLine()->SetBrushSign(0, 0);
    Model->Graphic()->CurveSignOutLine()->GetOutLine()->SetStyle(1);
    Model->Graphic()->CurveSignOutLine()->GetOutLine()->SetColor(0x00A000);
    Model->Graphic()->CurveSignOutLine()->GetOutLine()->SetWidth(3);
    Regression = Model->Regression();
    // The regression finds its series by caption, so the names here have to match those given to
    // add.
    Regression->RegressionMasterSource()->SetSourceSeriesName(S("level"));
    for (const char* name : {"rain", "pumping"}) Regression->RegressionSources()->AddLink(S(name))->SetTimeSlot(0);
    auto* band = Regression->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
    band->CurveLine()->SetStyle(2);
    band->CurveLine()->SetColor(0x00A000);
    band->CurveLine()->SetWidth(1);
    // The calculation fills the curve of the model and the tables of the bands, so it comes after
    // the sources and the band are set. Bands or texts added later need another call.
    Regression->CalcRegression();
  }
};

}  // namespace

TEST_F(TimeLinePainting, ARegressionWithItsBandsMatchesItsReferences) {
  TRegressionLayout layout;
  // A failed fit leaves its message in the log. Checking the log and the point counts first gives
  // a clearer failure than a differing image.
  ASSERT_EQ(layout.Regression->RegressionLOG()->Count(), 0) << layout.Regression->RegressionLOG()->ErrorText().toStdString();
  ASSERT_EQ(layout.Model->Pictures->GetRecordCount(), 12);
  TVClass_CurveVisualResult* band = layout.Regression->CurveVisualResults()->CurveVisualResult(0);
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 12);
  ASSERT_EQ(band->TABLE_LowBand()->GetRecordCount(), 12);
  TVClass_DrawVDChart& chart = *layout.Layout->Chart;
  TVImageDeviceContext png(450, 300);
  // The chart of 900 x 600 units is painted on 450 x 300 pixels, so two units make one pixel.
  PaintTimeLine(chart, png, TWO_System(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit));
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_time_line_regression", 0.01, 40));

  const QString pdf = dir.filePath(S("regression.pdf"));
  {
    // The device context lives in its own block, so the file is finished and closed before the
    // converter reads it.
    TVPdfDeviceContext dc(pdf, QSizeF(90, 60), 254);
    PaintTimeLine(chart, dc, TWO_System(0, 0, 900, 600, 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  const QString out = dir.filePath(S("regression"));
  // At 127 dots per inch, 90 x 60 mm become 450 x 300 pixels, the size of the direct image. With
  // -singlefile the converter adds no page number, so the result is the given name plus .png.
  // QProcess::execute returns a negative number if the program cannot be started, so a missing
  // converter fails here.
  ASSERT_EQ(QProcess::execute(S("pdftoppm"), {S("-r"), S("127"), S("-png"), S("-singlefile"), pdf, out}), 0);
  EXPECT_TRUE(MatchesReference(QImage(out + S(".png")).convertToFormat(QImage::Format_RGB32),
                               "chart_time_line_regression_pdf", 0.01, 40));
}

TEST_F(TimeLinePainting, ATimeLineChartMatchesItsReferences) {
  auto layout = DemoTimeLine();
  TVImageDeviceContext png(450, 300);
  // This chart needs no database, as all its points and statistics are filled in by hand.
  PaintTimeLine(*layout->Chart, png, TWO_System(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit));
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_time_line", 0.01, 40));

  const QString pdf = dir.filePath(S("timeline.pdf"));
  {
    TVPdfDeviceContext dc(pdf, QSizeF(90, 60), 254);
    PaintTimeLine(*layout->Chart, dc,
                  TWO_System(0, 0, 900, 600, 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  const QString out = dir.filePath(S("timeline"));
  // The page is rendered at the resolution used for the regression chart, so the picture again has
  // 450 x 300 pixels.
  ASSERT_EQ(QProcess::execute(S("pdftoppm"), {S("-r"), S("127"), S("-png"), S("-singlefile"), pdf, out}), 0);
  EXPECT_TRUE(MatchesReference(QImage(out + S(".png")).convertToFormat(QImage::Format_RGB32), "chart_time_line_pdf",
                               0.01, 40));
}

// The water level's linear trend with its confidence and prediction bands and the fit
// formula, beside the regression with its bands and its formula, R² and F texts. The
// shares are tight enough that a missing text or band fails the comparison.
TEST_F(TimeLinePainting, ATrendWithBandsAndARegressionWithTextsMatchReferences) {
  TRegressionLayout layout;
  // Level is the first series the regression layout adds. The caption is checked so that another
  // order there is noticed here.
  TVClass_VDTimeLineSerie* level = layout.Layout->Series()->Serie(0);
  ASSERT_EQ(level->UserCaption(), S("level"));
  // Its points span January to December at their chart positions.
  level->FullStatisticResults.NSerieMinX = 1 / 24.0;
  level->FullStatisticResults.NSerieMaxX = 23 / 24.0;
  TVClass_VDTimeLineSpecial* trend = level->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  trend->SetShowLine(true);
  trend->Line()->SetStyle(1);
  trend->Line()->SetColor(0xC000C0);
  trend->Line()->SetWidth(2);
  // Both bands use the level 0.95. At the same level the prediction band is the wider one, since
  // it also covers the scatter of single values, so the two can be told apart in the drawing.
  for (auto [mode, colour] : {std::pair{clm_ConfidenceBand, 0xC000C0}, std::pair{clm_PredictionBand, 0xE08000}}) {
    auto* band = trend->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
    band->SetCalculationMode(mode);
    band->SetLevelValue(0.95);
    band->CurveLine()->SetStyle(2);
    band->CurveLine()->SetColor(colour);
    band->CurveLine()->SetWidth(1);
  }
  TVClass_RegressionTextResult* fit = trend->RegressionTextResults()->AddTextResult(rrtt_FitFormula);
  fit->SetRxPos(0.05);
  fit->SetRyPos(0.12);
  // The texts stand in one column at the left, 0.08 of the height apart, near the top; the fit
  // formula of the trend stands near the bottom.
  const std::tuple<TRegrResTextType, double> texts[] = {
      {rrtt_RegressionFormula, 0.95}, {rrtt_RSquare, 0.87}, {rrtt_FValue, 0.79}};
  for (auto [type, y] : texts) {
    TVClass_RegressionTextResult* text = layout.Regression->RegressionTextResults()->AddTextResult(type);
    text->SetRxPos(0.05);
    text->SetRyPos(y);
  }
  level->CalculatedLines()->CalculateTrends(level->Pictures.get(), 0, 1, false);
  // The constructor has already calculated the regression, but before the texts were added. This
  // second run gives them their values.
  layout.Regression->CalcRegression();
  ASSERT_EQ(layout.Regression->RegressionLOG()->Count(), 0) << layout.Regression->RegressionLOG()->ErrorText().toStdString();
  ASSERT_FALSE(fit->DisplayText().isEmpty());
  for (qint32 i = 0; i < 2; ++i) {
    // A line needs at least two points; a band with fewer would simply be missing from the
    // picture.
    ASSERT_GT(trend->CurveVisualResults()->CurveVisualResult(i)->TABLE_HighBand()->GetRecordCount(), 1) << i;
    ASSERT_GT(trend->CurveVisualResults()->CurveVisualResult(i)->TABLE_LowBand()->GetRecordCount(), 1) << i;
  }
  for (qint32 i = 0; i < layout.Regression->RegressionTextResults()->Count(); ++i)
    ASSERT_FALSE(layout.Regression->RegressionTextResults()->TextResult(i)->DisplayText().isEmpty()) << i;
  TVClass_DrawVDChart& chart = *layout.Layout->Chart;
  // The same painting function serves the image and the PDF, each with its own device and world.
  // The first share is 0.0005 here against 0.01 in the two tests above.
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(900, 600), [&](TVDeviceContext& ADC, const TWO_System& AWorld) { PaintTimeLine(chart, ADC, AWorld); },
      "chart_time_line_trend_regression", 0.0005, 24, 0.002, 48));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
