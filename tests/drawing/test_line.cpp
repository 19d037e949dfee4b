// Lines: their pens, the drawing and export branches and the consistency patterns.

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "palette_fixture.h"
#include "drawing/poly_points.h"

namespace {

// The tests watch a line from two sides: the calls recorded by a device context and the outlines
// collected by an export root. Both are compared as lists of strings, so the order of the output
// counts as well.
class Lines : public TWithGlobalPalettes {
 protected:
  // The outlines an export root took, as "L x1,y1,x2,y2", "C x,y,r" or "A ...".
  static QStringList Exported(const TVClass_GrfExpGroup& ARoot) {
    QStringList out;
    for (qint32 i = 0; i < ARoot.Elements()->Count(); ++i) {
      const auto* e = dynamic_cast<const TVClass_GrfExpOutLine*>(ARoot.Elements()->CollectionItemClass(i));
      // Elements that are not outlines are passed over, so the list can be shorter than the
      // collection.
      if (!e) continue;
      QStringList v;
      for (qint32 x : e->GrfExpBaseInfo()->Points()->Values()) v << QString::number(x);
      // Only circles and arcs have their own letter; the other outline types, an ellipse too, come
      // out as L.
      const char* kind = e->OutLineType() == exolt_circle ? "C" : e->OutLineType() == exolt_arc ? "A" : "L";
      out << QString::fromLatin1(kind) + u' ' + v.join(u',');
    }
    return out;
  }
  static qint32 CountKind(const QStringList& AList, QChar AKind) {
    return qint32(std::count_if(AList.begin(), AList.end(), [&](const QString& s) { return s.startsWith(AKind); }));
  }
  // Takes a whole prefix instead of one letter, for records of the device where several calls can
  // share a first letter.
  static qint32 CountStarting(const QStringList& AList, const QString& AStart) {
    return qint32(std::count_if(AList.begin(), AList.end(), [&](const QString& s) { return s.startsWith(AStart); }));
  }
  // On this page one world unit is one pixel, so world coordinates show up unchanged in the
  // records.
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // Four pixels a world unit.
  const TWO_System fine{0, 0, 100, 100, 0, 0, 400, 400, false, UnFit};
};

// An extended pen takes its width from WidthHMM and follows the world's scale, while a plain pen
// takes Width in pixels and ignores the scale.
TEST_F(Lines, PensFollowTheStyleAndTheWorldScale) {
  auto line = TVClass_Line::CreateRoot();
  EXPECT_EQ(line->Style(), 1);
  EXPECT_TRUE(line->ExtendedPen());
  EXPECT_EQ(line->Width(), 0);
  EXPECT_EQ(line->WidthHMM(), 10);
  EXPECT_EQ(line->Color(), 0);
  EXPECT_EQ(line->GetUserClassName(), GetMsgText(1025));
  EXPECT_EQ(line->GetImageIndex(), 87);
  EXPECT_EQ(line->GetClassChangeMsg(), 201);
  // Builds the expected extended pen with round ends and joins. Its colour 0xFF must stay the one
  // that the loop below sets.
  const auto round = [](qint32 AStyle, qint32 AWidth, std::vector<quint32> ADash = {}) {
    return TDCPen::CreateGeometric(AStyle, AWidth, 0xFF, PS_ENDCAP_ROUND, PS_JOIN_ROUND, std::move(ADash));
  };
  struct TCase {
    const char* Why;
    quint8 Style;
    bool Extended;
    quint16 WidthHMM;
    const TWO_System* World;
    TDCPen Expected;
  };
  // A world unit is 1/10 mm, so a WidthHMM of 10 is one unit: 1 pixel on the page and 4 in the
  // fine world. A width of 50 is 5 units and thus 20 pixels. Dashes scale in the same way: the
  // dots of 10 units become 40 pixels.
  const TCase cases[] = {
      {"default on the page", 1, true, 10, &page, round(PS_SOLID, 1)},
      {"default at 0.25 units a pixel", 1, true, 10, &fine, round(PS_SOLID, 4)},
      {"half a millimetre at 0.25 units a pixel", 1, true, 50, &fine, round(PS_SOLID, 20)},
      {"no line", 0, true, 10, &page, TDCPen::Null()},
      {"no line, plain", 0, false, 10, &page, TDCPen::Null()},
      {"a style without palette entry is solid", 7, true, 10, &page, round(PS_SOLID, 1)},
      // The dashes of the palette are in 1/100 mm: 6 mm dash, 2 mm gap.
      {"dashed", 2, true, 10, &page, round(PS_USERSTYLE, 1, {60, 20})},
      {"dotted at 0.25 units a pixel", 3, true, 10, &fine, round(PS_USERSTYLE, 4, {40, 40})},
      {"dash-dot at 0.25 units a pixel", 4, true, 10, &fine, round(PS_USERSTYLE, 4, {120, 80, 40, 80})},
      {"dash-dot-dot", 5, true, 10, &page, round(PS_USERSTYLE, 1, {30, 10, 10, 10, 10, 10})},
      {"plain solid keeps its pixels at any scale", 1, false, 10, &fine, TDCPen::Create(PS_SOLID, 2, 0xFF)},
      {"plain dotted", 3, false, 10, &fine, TDCPen::Create(PS_DOT, 2, 0xFF)},
  };
  for (const TCase& c : cases) {
    // The same line serves all cases, so each one sets all the attributes and nothing is left over
    // from the case before.
    line->SetStyle(c.Style);
    line->SetExtendedPen(c.Extended);
    line->SetWidth(2);
    line->SetWidthHMM(c.WidthHMM);
    line->SetColor(0xFF);
    EXPECT_EQ(line->CreatePen(*c.World), c.Expected) << c.Why;
  }
}

TEST_F(Lines, StylesReadAndWriteAsClassLibraryPenStyles) {
  auto line = TVClass_Line::CreateRoot();
  // Styles without a palette entry, such as 7 and 255, read as solid.
  const struct {
    quint8 Style;
    qint32 WinStyle;
    TVclPenStyle Vcl;
  } reads[] = {{0, PS_NULL, psClear},     {1, PS_SOLID, psSolid},    {2, PS_DASH, psDash},
               {3, PS_DOT, psDot},        {4, PS_DASHDOT, psDashDot}, {5, PS_DASHDOTDOT, psDashDotDot},
               {7, PS_SOLID, psSolid},    {255, PS_SOLID, psSolid}};
  for (const auto& r : reads) {
    line->SetStyle(r.Style);
    EXPECT_EQ(line->WinStyle(), r.WinStyle) << int(r.Style);
    EXPECT_EQ(line->VclStyle(), r.Vcl) << int(r.Style);
  }
  const struct {
    TVclPenStyle Vcl;
    quint8 Style;
  } writes[] = {{psSolid, 1}, {psDash, 2}, {psDot, 3}, {psDashDot, 4}, {psDashDotDot, 5}, {psClear, 0}};
  for (const auto& w : writes) {
    // Style 9 is written by none of the cases, so a call that changed nothing would be noticed.
    line->SetStyle(9);
    line->SetVclStyle(w.Vcl);
    EXPECT_EQ(line->Style(), w.Style) << int(w.Vcl);
  }
  line->SetStyle(9);
  // This pen style has no counterpart among the line styles, so the call leaves the style at 9.
  line->SetVclStyle(psInsideFrame);
  EXPECT_EQ(line->Style(), 9);
}

TEST_F(Lines, StyleZeroDrawsAndExportsNothing) {
  auto line = TVClass_Line::CreateRoot();
  line->SetStyle(0);
  TVRecordingDeviceContext dc;
  QStringList record;
  dc.SetRecord(&record);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  // Runs everything once with drawing to the device and once with export. The casts give both
  // entries the one type that the list needs.
  for (TV_Vardok* parent : {static_cast<TV_Vardok*>(nullptr), static_cast<TV_Vardok*>(root.get())}) {
    line->DrawWorld(&dc, parent, page, 1, 0, 0, 10, 10);
    line->DrawCircle(&dc, parent, page, 1, 5, 5, 5);
    line->DrawArcChordPie(&dc, parent, page, 1, SymArc, 0, 0, 10, 10, 10, 5, 0, 5);
    // Goes through all the pattern types, since each has its own branch that could miss the check
    // of the style.
    for (quint8 type = 1; type <= 14; ++type)
      line->DrawWorldSpecial(&dc, parent, page, 1, type, 0, 0, 50, 10, 20, 5, true, true, true);
    line->DrawWorldAnstrich(&dc, parent, page, 1, 3, 0, 0, 1, 1, 2, 2, 0, 0);
  }
  // These overloads have no export parent and are called directly on the device context.
  line->DrawDCWorld(dc, page, 0, 0, 10, 10);
  line->DrawDCDevice(dc, page, 0, 0, 10, 10);
  line->DrawCircle(dc, page, 5, 5, 5);
  line->DrawRectangle(dc, page, 0, 0, 10, 10);
  EXPECT_TRUE(record.isEmpty()) << record.join(u'\n').toStdString();
  EXPECT_EQ(root->Elements()->Count(), 0);
}

TEST_F(Lines, DrawingSelectsTheLinesPenAndRestoresThePrevious) {
  auto line = TVClass_Line::CreateRoot();
  TVRecordingDeviceContext dc;
  const TDCPen callers = TDCPen::Create(PS_DOT, 0, 0x123456);
  // The caller's pen is selected before recording starts, so it appears in the record only when it
  // is restored.
  dc.SelectPen(callers);
  QStringList record;
  dc.SetRecord(&record);
  struct TCase {
    const char* Why;
    std::function<void()> Draw;
    QStringList Figure;
  };
  // A circle about 50 with radius 10 covers 40 to 60, but is recorded up to 61. The right and
  // bottom edges of such a box are not drawn, so one pixel is added. The rectangle to 30, 40
  // becomes 31, 41 for the same reason.
  const TCase cases[] = {
      {"world line", [&] { line->DrawDCWorld(dc, page, 10, 20, 30, 40); }, {"MoveTo 10,20", "LineTo 30,40"}},
      {"line through the export switch", [&] { line->DrawWorld(&dc, nullptr, page, 1, 10, 20, 30, 40); },
       {"MoveTo 10,20", "LineTo 30,40"}},
      {"device line", [&] { line->DrawDCDevice(dc, page, 1, 2, 3, 4); }, {"MoveTo 1,2", "LineTo 3,4"}},
      {"polyline of three points", [&] { line->DrawWorldAnstrich(&dc, nullptr, page, 1, 3, 0, 0, 5, 5, 10, 0, 0, 0); },
       {"MoveTo 0,0", "LineTo 5,5", "LineTo 10,0"}},
      {"circle", [&] { line->DrawCircle(&dc, nullptr, page, 1, 50, 50, 10); }, {"Ellipse 40,40,61,61"}},
      {"real circle", [&] { line->DrawCircle(dc, page, 50.0, 50.0, 10.0); }, {"Ellipse 40,40,61,61"}},
      {"rectangle", [&] { line->DrawRectangle(dc, page, 10, 20, 30, 40); }, {"Rectangle 10,20,31,41"}},
      {"chord", [&] { line->DrawArcChordPie(&dc, nullptr, page, 1, SymChord, 0, 0, 10, 10, 10, 5, 0, 5); },
       {"Chord 0,0,11,11,10,5,0,5"}},
  };
  for (const TCase& c : cases) {
    record.clear();
    c.Draw();
    // The numbers are style, width, colour and whether the pen is geometric. The first entry is
    // the line's own solid pen, and the one behind the figure is the caller's dotted pen with
    // colour 0x123456, which is 1193046 in decimal.
    QStringList expected{QStringLiteral("SelectPen 0,1,0,1")};
    expected << c.Figure << QStringLiteral("SelectPen 2,0,1193046,0");
    EXPECT_EQ(record, expected) << c.Why;
    EXPECT_EQ(dc.CurrentPen(), callers) << c.Why;
  }
}

TEST_F(Lines, MakeOperationsDrawWithTheCallersPen) {
  auto line = TVClass_Line::CreateRoot();
  line->SetStyle(0);  // Make... draws whatever the line's style
  TVRecordingDeviceContext dc;
  QStringList record;
  dc.SetRecord(&record);
  line->MakeLine(&dc, nullptr, page, 1, QPoint(1, 2), QPoint(3, 4));
  // On the device even a circle with ForceFill is a single Ellipse, as the brush fills it. The
  // circles inside one another are needed only in the export.
  line->MakeCircle(&dc, nullptr, page, 1, QPoint(20, 20), 5, true);
  for (TSymDrawType t : {SymArc, SymChord, SymPie, SymRectangle})
    line->MakeArcChordPie(&dc, nullptr, page, 1, t, QPoint(0, 0), QPoint(10, 10), QPoint(10, 5), QPoint(0, 5));
  // No SelectPen appears, since these calls leave the choice of pen to the caller. SymRectangle is
  // no arc figure and leaves no entry.
  EXPECT_EQ(record, (QStringList{"MoveTo 1,2", "LineTo 3,4", "Ellipse 15,15,26,26", "Arc 0,0,11,11,10,5,0,5",
                                 "Chord 0,0,11,11,10,5,0,5", "Pie 0,0,11,11,10,5,0,5"}));
}

// Once an export parent is given, the device context stays untouched, even though most of the
// calls pass one.
TEST_F(Lines, ExportsInsteadOfDrawingWhenGivenAnExportParent) {
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0x00FF00);
  TVRecordingDeviceContext dc;
  QStringList record;
  dc.SetRecord(&record);
  auto root = TVClass_GrfExpGroup::CreateRoot();
  line->DrawWorld(&dc, root.get(), page, 6, 1, 2, 3, 4);
  line->DrawExpWorld(root.get(), page, 6, 5, 6, 7, 8);
  line->MakeLine(&dc, root.get(), page, 6, 9, 10, 11, 12);
  line->DrawCircle(&dc, root.get(), page, 6, 50, 50, 4);
  // With ForceFill the circle is filled by circles one pixel apart.
  line->MakeCircle(&dc, root.get(), page, 6, 50, 50, 4, true);
  // Only arcs have an export element.
  for (TSymDrawType t : {SymArc, SymChord, SymPie})
    line->DrawArcChordPie(&dc, root.get(), page, 6, t, 0, 0, 10, 10, 10, 5, 0, 5);
  // The number before the coordinates says how many points count: 4 points give three separate
  // lines. In the next call 2 points give one line, and the remaining coordinates are ignored.
  line->DrawWorldAnstrich(&dc, root.get(), page, 6, 4, 0, 0, 1, 1, 2, 2, 3, 3);
  line->DrawWorldAnstrich(&dc, root.get(), page, 6, 2, 0, 0, 1, 1, 2, 2, 3, 3);
  EXPECT_TRUE(record.isEmpty()) << record.join(u'\n').toStdString();
  EXPECT_EQ(Exported(*root), (QStringList{"L 1,2,3,4", "L 5,6,7,8", "L 9,10,11,12", "C 50,50,4", "C 50,50,4",
                                          "C 50,50,3", "C 50,50,2", "C 50,50,1", "A 0,0,10,10,10,5,0,5", "L 0,0,1,1",
                                          "L 1,1,2,2", "L 2,2,3,3", "L 0,0,1,1"}));
  // Each outline must carry the layer of its call and the attributes of the line, whichever method
  // added it.
  for (qint32 i = 0; i < root->Elements()->Count(); ++i) {
    const auto* e = dynamic_cast<const TVClass_GrfExpOutLine*>(root->Elements()->CollectionItemClass(i));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GrfExpBaseInfo()->Layer(), 6);
    EXPECT_EQ(e->Line()->Color(), 0x00FF00);
  }
  // At four pixels a world unit a filled circle of radius 2 is 8 pixels: radii of
  // 7 to 1 pixels, a quarter world unit apart, rounded half to even.
  auto fine_root = TVClass_GrfExpGroup::CreateRoot();
  // The export needs no device context, so null is passed for it.
  line->MakeCircle(nullptr, fine_root.get(), fine, 1, 0, 0, 2, true);
  // The first circle is the outline. Behind it the radii 1.75 and 1.5 round to 2, then 1.25, 1 and
  // 0.75 to 1, and 0.5 and 0.25 to 0.
  EXPECT_EQ(Exported(*fine_root), (QStringList{"C 0,0,2", "C 0,0,2", "C 0,0,2", "C 0,0,1", "C 0,0,1", "C 0,0,1",
                                               "C 0,0,0", "C 0,0,0"}));
}

// Checks the patterns twice: first by the number of outlines for each type, then by exact
// coordinates for selected types.
TEST_F(Lines, ConsistencyPatternsByType) {
  auto line = TVClass_Line::CreateRoot();
  struct TCase {
    quint8 Type;
    bool Doppelt;
    qint32 Y2;
    qint32 Lines, Circles, Arcs;
  };
  // From 0 to 50 (or 40) about x 100, Par1 20, Par2 5, width 10; filled circles of
  // radius 3 export as three circles each.
  const TCase cases[] = {{1, false, 50, 1, 0, 0},  {1, true, 50, 2, 0, 0},   {2, false, 50, 3, 0, 0},
                         {2, true, 50, 6, 0, 0},   {3, false, 40, 2, 0, 2},  {3, true, 40, 4, 0, 4},
                         {3, false, 50, 3, 0, 3},  {4, false, 50, 5, 0, 0},  {4, true, 50, 10, 0, 0},
                         {5, false, 50, 0, 0, 2},  {6, false, 50, 0, 6, 0},  {6, true, 50, 0, 12, 0},
                         {7, false, 50, 1, 6, 0},  {8, false, 50, 1, 12, 0}, {9, false, 50, 0, 2, 0},
                         {9, true, 50, 0, 4, 0},   {10, true, 50, 0, 4, 0},  {11, false, 50, 1, 2, 0},
                         {12, false, 50, 1, 4, 0}, {13, false, 50, 4, 0, 0}, {14, false, 50, 5, 0, 0},
                         {0, false, 50, 0, 0, 0},  {15, false, 50, 0, 0, 0}};
  for (const TCase& c : cases) {
    // A new root for each case, so that the counts start from zero.
    auto root = TVClass_GrfExpGroup::CreateRoot();
    // The column stands at x 100 and runs from 0 to Y2. Then follow the width 10, Par1 20 and Par2
    // 5.
    line->DrawWorldSpecial(nullptr, root.get(), page, 1, c.Type, 100, 0, c.Y2, 10, 20, 5, c.Doppelt, false, false);
    const QStringList out = Exported(*root);
    const std::string why = std::to_string(c.Type) + (c.Doppelt ? " double: " : ": ") + out.join(u' ').toStdString();
    EXPECT_EQ(CountKind(out, u'L'), c.Lines) << why;
    EXPECT_EQ(CountKind(out, u'C'), c.Circles) << why;
    EXPECT_EQ(CountKind(out, u'A'), c.Arcs) << why;
  }
  // The ladder's sides stand half the width from the centre, 100 - 5 and 100 + 5, with a rung at
  // each full Par1. A dash has Par1 - Par2 = 15 and repeats after 20, so a third one from 40 to 55
  // is cut at the end of the column. The last slant of the zig-zag has 10 of its 20 units left, so
  // it gets half way across, from 105 to 100.
  const struct {
    const char* Why;
    quint8 Type;
    bool Doppelt;
    qint32 Y2;
    QStringList Expected;
  } exact[] = {
      {"ladder: rungs at 20 and 40", 13, false, 50,
       {"L 95,0,95,50", "L 105,0,105,50", "L 95,20,105,20", "L 95,40,105,40"}},
      {"doubled lines a sixth of Par1 apart", 1, true, 50, {"L 97,0,97,50", "L 103,0,103,50"}},
      {"dashes: the last one as long as the rest", 2, false, 50, {"L 100,0,100,15", "L 100,20,100,35", "L 100,40,100,50"}},
      {"dashes: a last one cut to its room", 2, false, 48, {"L 100,0,100,15", "L 100,20,100,35", "L 100,40,100,48"}},
      {"zig-zag with a slanted end", 4, false, 50,
       {"L 105,0,95,20", "L 95,20,105,20", "L 105,20,95,40", "L 95,40,105,40", "L 105,40,100,50"}},
      {"semicircles", 5, false, 40, {"A 90,0,110,20,90,10,110,10", "A 90,20,110,40,90,30,110,30"}},
      {"dots at the column's centre", 9, false, 40, {"C 100,15,1", "C 100,35,1"}},
      {"a line beside open circles", 11, false, 40, {"L 98,0,98,40", "C 105,15,3", "C 105,35,3"}},
      // R 10, c 5, g 1, period 18: two bulges over 40, a rest of 4 is no closing part.
      {"wave", 3, false, 40,
       {"L 100,0,100,0", "A 95,-1,115,19,100,0,100,18", "L 100,18,100,18", "A 85,17,105,37,100,36,100,18"}},
      // Over 50 the rest of 14 closes with a partial left bulge ending at (100 + 5 - 9, 50).
      {"wave with a closing part", 3, false, 50,
       {"L 100,0,100,0", "A 95,-1,115,19,100,0,100,18", "L 100,18,100,18", "A 85,17,105,37,100,36,100,18",
        "L 100,36,100,36", "A 95,35,115,55,100,36,96,50"}},
  };
  // The wave's circles stand at 100 + 5 and 100 - 5 in turn. A box is 20 high but starts 1 early
  // and ends 1 late, which leaves the period of 18. An arc runs counterclockwise from its first
  // point to its second, so the right bulge names its lower end first; otherwise the long way
  // round would be drawn. The closing part ends 5 below its centre at 45, where the circle is
  // sqrt(100 - 25), rounded 9, to the left.
  for (const auto& c : exact) {
    auto root = TVClass_GrfExpGroup::CreateRoot();
    line->DrawWorldSpecial(nullptr, root.get(), page, 1, c.Type, 100, 0, c.Y2, 10, 20, 5, c.Doppelt, false, false);
    EXPECT_EQ(Exported(*root), c.Expected) << c.Why;
  }
  // Three waves with ATripple; the middle column comes last.
  auto tripple = TVClass_GrfExpGroup::CreateRoot();
  line->DrawWorldSpecial(nullptr, tripple.get(), page, 1, 3, 100, 0, 40, 10, 20, 5, false, false, true);
  const QStringList waves = Exported(*tripple);
  // Three waves of four outlines each. Positions 0, 4 and 8 are therefore the first outlines of
  // the waves, and the outer ones stand 20 / 6, rounded 3, from the centre.
  ASSERT_EQ(waves.size(), 12);
  EXPECT_EQ(waves[0], QStringLiteral("L 97,0,97,0"));
  EXPECT_EQ(waves[4], QStringLiteral("L 103,0,103,0"));
  EXPECT_EQ(waves[8], QStringLiteral("L 100,0,100,0"));
  // A pattern step of 0 draws nothing instead of failing.
  auto none = TVClass_GrfExpGroup::CreateRoot();
  line->DrawWorldSpecial(nullptr, none.get(), page, 1, 13, 100, 0, 50, 10, 0, 5, false, false, false);
  // The ladder's rungs repeat at each Par1, which is 0 here. Its two sides are left out as well.
  EXPECT_EQ(none->Elements()->Count(), 0);
}

// On the device the order matters: pen and brush are selected once around the whole pattern and
// put back afterwards.
TEST_F(Lines, ConsistencyPatternsOnTheDevice) {
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0x0000FF);
  TVRecordingDeviceContext dc;
  QStringList record;
  dc.SetRecord(&record);
  // The ladder's rungs between the line's pen and the restore.
  line->DrawWorldSpecial(&dc, nullptr, page, 1, 13, 100, 0, 50, 10, 20, 5, false, false, false);
  // The colour 255 is the line's 0x0000FF. The closing entry with four zeros is the context's
  // default pen, as no other was selected before.
  EXPECT_EQ(record, (QStringList{"SelectPen 0,1,255,1", "MoveTo 95,0", "LineTo 95,50", "MoveTo 105,0", "LineTo 105,50",
                                 "MoveTo 95,20", "LineTo 105,20", "MoveTo 95,40", "LineTo 105,40", "SelectPen 0,0,0,0"}));
  // Filled circles take a solid brush of the line's colour for their time.
  record.clear();
  line->DrawWorldSpecial(&dc, nullptr, page, 1, 6, 100, 0, 40, 10, 20, 5, false, false, false);
  // The dot about (100, 15) with radius 3 gives the box 97, 12 to 104, 19, again with one pixel
  // added. The brush is put back before the pen, in the reverse order of selecting. Its colour
  // 16777215 is 0xFFFFFF, the white of the default brush.
  EXPECT_EQ(record, (QStringList{"SelectPen 0,1,255,1", "SelectBrush 0,255,0", "Ellipse 97,12,104,19",
                                 "Ellipse 97,32,104,39", "SelectBrush 0,16777215,0", "SelectPen 0,0,0,0"}));
  // With Welle2Dash the second wave is dotted: its own pen, then the line's again.
  record.clear();
  line->DrawWorldSpecial(&dc, nullptr, page, 1, 3, 100, 0, 40, 10, 20, 5, true, true, false);
  // Two waves over a height of 40 have two bulges each. The space in the prefix keeps it to the
  // Arc call itself.
  EXPECT_EQ(CountStarting(record, QStringLiteral("Arc ")), 4);
  const QStringList pens = record.filter(QStringLiteral("SelectPen"));
  // The second wave changes only the style: width, colour and kind of pen stay those of the line.
  // Its pen is replaced by the line's before the caller's pen comes back, so each selection is
  // undone in turn.
  EXPECT_EQ(pens, (QStringList{"SelectPen 0,1,255,1", QStringLiteral("SelectPen %1,1,255,1").arg(PS_USERSTYLE),
                               "SelectPen 0,1,255,1", "SelectPen 0,0,0,0"}));
  // After three patterns in a row the context must hold its default pen and brush again, with
  // nothing left selected from the line.
  EXPECT_EQ(dc.CurrentPen(), TDCPen());
  EXPECT_EQ(dc.CurrentBrush(), TDCBrush());
}

}  // namespace
