// Curves, colour bands and range areas from point tables: the fill polygons and
// outline pieces they draw, clipped to the range, broken at break records, mirrored
// and exchanged, into the export tree, and a reference drawing of them with a
// filled Bezier polygon.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "graphics/elements/data/point_table_curves.h"
#include "graphics/elements/draw_polyline.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/reference_drawings.h"

namespace {

constexpr quint32 Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

// One record: X, Y, second X, state, colour.
struct TRow {
  qint32 X, Y, X2 = 0, State = 0, Color = 0;
};

// A point table as the data sequences fill it: fields 0 X, 1 Y, 2 X2, 4 state, 7 colour.
std::unique_ptr<TVClass_Table> Table(std::initializer_list<TRow> ARows) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"X", "Y", "X2", "Y2", "STATE", "VALUE", "DEPTH", "COLOR"})
    t->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Int, 10);
  for (const TRow& r : ARows) {
    TVClass_Record* rec = t->AppendRecord();
    rec->SetValueInt(0, r.X);
    rec->SetValueInt(1, r.Y);
    rec->SetValueInt(2, r.X2);
    rec->SetValueInt(4, r.State);
    rec->SetValueInt(7, r.Color);
  }
  return t;
}

// The range 100 to 500, rows 0 to 1000.
const QRect kRect = RectLTRB(100, 0, 500, 1000);

class PointTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    CreateGlobalPalettes();
    // A solid green fill with a red outline: fills record as polygons, outlines as polylines.
    Outline = TVClass_SignOutLine::CreateRoot();
    Outline->SetBrushSign(1, qint32(Green));
    Outline->GetOutLine()->SetStyle(1);
    Outline->GetOutLine()->SetColor(qint32(Red));
  }
  void TearDown() override {
    Outline.reset();
    FreeGlobalPalettes();
  }
  // The polygons and polylines a drawing records, with the fill colours that were selected.
  static QStringList Figures(const std::function<void(TVDeviceContext*)>& ADraw, bool AColours = false) {
    QStringList calls, out;
    TVDeviceContext dc(nullptr, QSize(2100, 2970));
    dc.SetRecord(&calls);
    ADraw(&dc);
    for (const QString& c : calls) {
      const QString name = c.section(QLatin1Char(' '), 0, 0);
      if (name == QLatin1String("Polygon") || name == QLatin1String("Polyline") ||
          (AColours && name == QLatin1String("SelectBrush") && !c.startsWith(QLatin1String("SelectBrush 1,"))))
        out << c;
    }
    return out;
  }
  QStringList Curve(TVClass_Table& ATable, quint8 AFlags) const {
    return Figures([&](TVDeviceContext* DC) {
      DrawCurveFromTable(DC, TWO_System(), nullptr, TVL_DrawOptions(), 1, kRect, &ATable, Outline.get(), AFlags);
    });
  }
  std::unique_ptr<TVClass_SignOutLine> Outline;
};

TEST_F(PointTables, TheFlagByteTakesTheSwitchesInOrder) {
  EXPECT_EQ(BuildCurveDrawFlags(true, false, false, false, false, false, false), 1);
  EXPECT_EQ(BuildCurveDrawFlags(false, true, true, false, false, false, false), 6);
  EXPECT_EQ(BuildCurveDrawFlags(false, false, false, true, true, true, true), 8 + 16 + 32 + 64);
}

TEST_F(PointTables, ACurveIsClippedToTheRangeAndFilledToTheAxis) {
  struct TCase {
    const char* Name;
    std::initializer_list<TRow> Rows;
    quint8 Flags;
    QStringList Expected;
  };
  const TCase cases[] = {
      {"inside", {{200, 100}, {300, 200}, {250, 300}}, 0,
       {"Polygon 100,100 200,100 300,200 250,300 100,300", "Polyline 200,100 300,200 250,300"}},
      {"inside, outline closed to the axis", {{200, 100}, {300, 200}, {250, 300}}, CDF_CloseToAxis,
       {"Polygon 100,100 200,100 300,200 250,300 100,300", "Polyline 100,100 200,100 300,200 250,300 100,300"}},
      {"left of the range", {{50, 100}, {60, 200}, {70, 300}}, CDF_CloseToAxis, {}},
      // Only the fill runs down the right edge; the outline lies on the axis and the edge.
      {"right of the range", {{600, 100}, {700, 200}, {650, 300}}, CDF_CloseToAxis,
       {"Polygon 100,100 500,100 500,200 500,300 100,300", "Polyline 100,100 500,100", "Polyline 500,300 100,300"}},
      {"right of the range, no axis", {{600, 100}, {700, 200}, {650, 300}}, 0,
       {"Polygon 100,100 500,100 500,200 500,300 100,300"}},
      // Out through the right edge and back: the outline breaks, the fill follows the edge.
      {"crossing the right edge", {{200, 100}, {700, 200}, {300, 300}}, 0,
       {"Polygon 100,100 200,100 500,160 500,250 300,300 100,300", "Polyline 200,100 500,160",
        "Polyline 500,250 300,300"}},
      // Out through the axis: the piece ends there, the next starts where it comes back.
      {"crossing the axis", {{300, 100}, {-100, 300}, {300, 500}}, 0,
       {"Polygon 100,100 300,100 100,200", "Polyline 300,100 100,200", "Polygon 100,400 300,500 100,500",
        "Polyline 100,400 300,500"}},
      {"mirrored in X", {{200, 100}, {300, 200}}, CDF_MirrorX,
       {"Polygon 500,100 400,100 300,200 500,200", "Polyline 400,100 300,200"}},
      {"mirrored in Y", {{200, 100}, {300, 200}}, CDF_MirrorY,
       {"Polygon 100,900 200,900 300,800 100,800", "Polyline 200,900 300,800"}},
      // Exchanged: (x, y) becomes (y, 2 L - x); the mirror switches trade places.
      {"exchanged", {{200, 100}, {300, 200}}, CDF_SwitchXY,
       {"Polygon 100,100 100,0 200,-100 200,100", "Polyline 100,0 200,-100"}},
      {"exchanged, mirror bit 2 mirrors X", {{200, 100}, {300, 200}}, CDF_SwitchXY | CDF_MirrorY,
       {"Polygon 100,-300 100,-200 200,-100 200,-300", "Polyline 100,-200 200,-100"}},
      {"no fill", {{200, 100}, {300, 200}}, CDF_NoFill, {"Polyline 200,100 300,200"}},
      {"no fill either", {{200, 100}, {300, 200}}, CDF_NoFill2, {"Polyline 200,100 300,200"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto t = Table(c.Rows);
    EXPECT_EQ(Curve(*t, c.Flags), c.Expected);
  }
}

TEST_F(PointTables, ABreakRecordSplitsFillAndOutline) {
  const std::initializer_list<TRow> rows = {{200, 100}, {300, 200}, {250, 300, 0, 1}, {350, 400}, {300, 500}};
  auto t = Table(rows);
  // Without flag 16 the first piece ends at the previous point's Y.
  EXPECT_EQ(Curve(*t, 0), (QStringList{"Polygon 100,100 200,100 300,200 100,200", "Polyline 200,100 300,200",
                                       "Polygon 100,400 350,400 300,500 100,500", "Polyline 350,400 300,500"}));
  // With it, at the break record's own point.
  EXPECT_EQ(Curve(*t, CDF_BreakAtRecord),
            (QStringList{"Polygon 100,100 200,100 300,200 250,300 100,300", "Polyline 200,100 300,200 250,300",
                         "Polygon 100,400 350,400 300,500 100,500", "Polyline 350,400 300,500"}));
  // State 2 breaks as well, leaving no outline of two points here; other states do not break.
  auto two = Table({{200, 100}, {300, 200, 0, 2}, {250, 300}});
  EXPECT_FALSE(Curve(*two, 0).join(QLatin1Char('\n')).contains(QLatin1String("Polyline")));
  auto three = Table({{200, 100}, {300, 200, 0, 3}, {250, 300}});
  EXPECT_TRUE(Curve(*three, 0).contains(QStringLiteral("Polyline 200,100 300,200 250,300")));
}

TEST_F(PointTables, ALogarithmicOutlineTakesItsBaseFromTheLastRecordAndRemovesIt) {
  auto t = Table({{200, 100}, {300, 500}, {250, 1000}, {0, 10}});
  EXPECT_EQ(Curve(*t, CDF_Logarithmic | CDF_NoFill), QStringList{"Polyline 200,0 300,699 250,1000"});
  EXPECT_EQ(t->GetRecordCount(), 3);
  // A base whose logarithm is 0 leaves the outline linear instead of dividing by zero.
  auto one = Table({{200, 100}, {300, 500}, {0, 1}});
  EXPECT_EQ(Curve(*one, CDF_Logarithmic | CDF_NoFill), QStringList{"Polyline 200,100 300,500"});
  EXPECT_EQ(one->GetRecordCount(), 2);
}

// Points handed over as an array draw what their table draws, the base of a
// logarithmic outline given instead of its last record.
TEST_F(PointTables, AnArrayOfPointsDrawsWhatItsTableDraws) {
  const auto points = [&](const std::vector<TCurvePoint>& APoints, quint8 AFlags, double ABase) {
    return Figures([&](TVDeviceContext* DC) {
      DrawCurveFromPoints(DC, TWO_System(), nullptr, TVL_DrawOptions(), 1, kRect, APoints, Outline.get(), AFlags,
                          ABase);
    });
  };
  const struct {
    std::initializer_list<TRow> Rows;
    quint8 Flags;
  } cases[] = {
      {{{200, 100}, {700, 200}, {300, 300}}, 0},
      {{{300, 100}, {-100, 300}, {300, 500}}, CDF_CloseToAxis},
      {{{200, 100}, {300, 200}, {250, 300, 0, 1}, {350, 400}, {300, 500}}, CDF_BreakAtRecord | CDF_MirrorX},
      {{{200, 100}, {300, 200, 0, 2}, {250, 300}, {260, 320, 0, 3}}, CDF_SwitchXY | CDF_MirrorY},
      {{{600, 100}, {700, 200}, {650, 300}}, CDF_CloseToAxis | CDF_NoFill},
  };
  for (const auto& c : cases) {
    auto t = Table(c.Rows);
    const std::vector<TCurvePoint> read = ReadCurvePoints(*t);
    ASSERT_EQ(read.size(), c.Rows.size());
    const QStringList expected = Curve(*t, c.Flags);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(points(read, c.Flags, 0), expected);
  }
  auto logTable = Table({{200, 100}, {300, 500}, {250, 1000}, {0, 10}});
  auto linear = Table({{200, 100}, {300, 500}, {250, 1000}});
  EXPECT_EQ(points(ReadCurvePoints(*linear), CDF_Logarithmic | CDF_NoFill, 10),
            Curve(*logTable, CDF_Logarithmic | CDF_NoFill));
  EXPECT_TRUE(points({}, 0, 0).isEmpty());
}

TEST_F(PointTables, ARecordsFieldsReadAsItsOwnWholeNumbers) {
  // Texts as rows may hold them: blanks around, signs, hexadecimal, no number at all,
  // beyond the integer range; the state 1 or 2 breaks.
  const QStringList texts{QStringLiteral("250"),   QStringLiteral(" 250"),  QStringLiteral("250 "),
                          QStringLiteral("\t-7\t"), QStringLiteral("+31"),   QStringLiteral("$1F"),
                          QStringLiteral("0x10"),  QStringLiteral("12.5"),  QStringLiteral("2e2"),
                          QStringLiteral("abc"),   QStringLiteral("   "),   QStringLiteral("2147483648"),
                          QStringLiteral("-2147483648"), QStringLiteral("1"), QStringLiteral(" 2 "),
                          QStringLiteral("01")};
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"X", "Y", "X2", "Y2", "STATE", "VALUE", "DEPTH", "COLOR", "A", "B"})
    t->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Int, 10);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QString& a = texts[i];
    const QString& b = texts[(i + 5) % texts.size()];
    TVClass_Record* r = t->AppendRecord();
    // Fields set in no particular order, some left out, some beyond the point's own.
    r->SetValue(9, a);
    if (i % 3 != 1) r->SetValue(4, texts[(i + 13) % texts.size()]);
    r->SetValue(1, b);
    if (i % 4 != 2) r->SetValue(0, a);
    r->SetValue(7, b);
    r->SetValue(2, a);
  }
  // A number kept as a number, not a text.
  t->AppendRecord()->SetValueReal(0, 42.0, 0);
  t->AppendRecord()->SetValueReal(1, 4.25, 2);
  const std::vector<TCurvePoint> read = ReadCurvePoints(*t);
  ASSERT_EQ(qint64(read.size()), qint64(t->GetRecordCount()));
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
    const TVClass_Record* r = t->GetRecord(i);
    SCOPED_TRACE((r->GetValue(0) + QLatin1Char('|') + r->GetValue(1) + QLatin1Char('|') + r->GetValue(4)).toStdString());
    EXPECT_EQ(read[size_t(i)].X, r->GetValueInt(0));
    EXPECT_EQ(read[size_t(i)].Y, r->GetValueInt(1));
    const qint32 state = r->GetValueInt(4);
    EXPECT_EQ(read[size_t(i)].Breaks, state == 1 || state == 2);
  }
  // The table draws what its points draw.
  for (const quint8 flags : {quint8(0), quint8(CDF_CloseToAxis | CDF_BreakAtRecord)}) {
    const QStringList fromPoints = Figures([&](TVDeviceContext* DC) {
      DrawCurveFromPoints(DC, TWO_System(), nullptr, TVL_DrawOptions(), 1, kRect, read, Outline.get(), flags, 0);
    });
    EXPECT_EQ(Curve(*t, flags), fromPoints);
  }
}

TEST_F(PointTables, NothingIsDrawnWithoutSomethingToDraw) {
  auto t = Table({{200, 100}, {300, 200}});
  auto single = Table({{200, 100}});
  EXPECT_TRUE(Curve(*single, 0).isEmpty());
  EXPECT_TRUE(Figures([&](TVDeviceContext* DC) {
                DrawCurveFromTable(DC, TWO_System(), nullptr, TVL_DrawOptions(), 1, kRect, nullptr, Outline.get(), 0);
              }).isEmpty());
  // An empty sign draws no fill, an outline of style 0 none: then nothing at all.
  Outline->SetBrushSign(0, 0);
  EXPECT_EQ(Curve(*t, 0), QStringList{"Polyline 200,100 300,200"});
  Outline->GetOutLine()->SetStyle(0);
  EXPECT_TRUE(Curve(*t, 0).isEmpty());
}

TEST_F(PointTables, CurvesGoIntoTheExportTreeOnTheLayer) {
  auto t = Table({{200, 100}, {300, 200}, {250, 300}});
  auto root = TVClass_GrfExpGroup::CreateRoot();
  DrawCurveFromTable(nullptr, TWO_System(), root.get(), TVL_DrawOptions(), 4, kRect, t.get(), Outline.get(), 0);
  ASSERT_EQ(root->Elements()->Count(), 2);
  auto* hatch = dynamic_cast<TVClass_GrfExpHatch*>(root->Elements()->CollectionItemClass(0));
  auto* line = dynamic_cast<TVClass_GrfExpOutLine*>(root->Elements()->CollectionItemClass(1));
  ASSERT_TRUE(hatch && line);
  EXPECT_EQ(hatch->GrfExpBaseInfo()->XYPointsCount(), 5);
  EXPECT_EQ(hatch->GrfExpBaseInfo()->Layer(), 4);
  EXPECT_EQ(line->GrfExpBaseInfo()->Points()->Values(), (QList<qint32>{200, 100, 300, 200, 250, 300}));
  EXPECT_FALSE(line->Closed);
}

TEST_F(PointTables, ColourBandsSteppedAndContinuous) {
  const auto bands = [&](TVClass_Table& T, bool AStepped, bool AMirror = false) {
    return Figures(
        [&](TVDeviceContext* DC) {
          DrawColorBandsFromTable(DC, TWO_System(), nullptr, TVL_DrawOptions(), AMirror, false, AStepped, 1, kRect, &T);
        },
        true);
  };
  auto five = Table({{200, 0, 0, 0, 1}, {300, 100, 0, 0, 2}, {250, 200, 0, 0, 3}, {400, 300, 0, 0, 4}, {350, 400, 0, 0, 5}});
  // Stepped: records 1-2 and 3-4, in the colours of records 1 and 3.
  EXPECT_EQ(bands(*five, true), (QStringList{"SelectBrush 0,2,0", "Polygon 100,100 300,100 250,200 100,200",
                                             "SelectBrush 0,4,0", "Polygon 100,300 400,300 350,400 100,400"}));
  // Continuous: every record reaches halfway to its neighbours; the last ends at its own Y.
  auto three = Table({{200, 0, 0, 0, 7}, {300, 100, 0, 0, 8}, {600, 200, 0, 0, 9}});
  EXPECT_EQ(bands(*three, false),
            (QStringList{"SelectBrush 0,7,0", "Polygon 100,0 200,0 250,50 100,50", "SelectBrush 0,8,0",
                         // The segment to the third record crosses the right edge: the split lies on it.
                         "Polygon 100,50 250,50 300,100 500,167 100,167", "SelectBrush 0,9,0",
                         "Polygon 100,167 500,167 500,200 100,200"}));
  // A break record has no band and starts a new run.
  auto broken = Table({{200, 0, 0, 0, 7}, {300, 100, 0, 1, 8}, {400, 200, 0, 0, 9}, {300, 300, 0, 0, 10}});
  EXPECT_EQ(bands(*broken, false),
            (QStringList{"SelectBrush 0,7,0", "Polygon 100,0 200,0 100,0", "SelectBrush 0,9,0",
                         "Polygon 100,200 400,200 350,250 100,250", "SelectBrush 0,10,0",
                         "Polygon 100,250 350,250 300,300 100,300"}));
  // Mirrored bands stand at the right edge.
  auto two = Table({{200, 0, 0, 0, 7}, {300, 100, 0, 0, 8}});
  EXPECT_EQ(bands(*two, false, true).mid(0, 2), (QStringList{"SelectBrush 0,7,0", "Polygon 500,0 400,0 350,50 500,50"}));
}

TEST_F(PointTables, ARangeAreaLiesBetweenTheTwoCurves) {
  const auto area = [&](TVClass_Table& T, bool AMirror = false, bool ANoFill = false) {
    return Figures([&](TVDeviceContext* DC) {
      DrawRangeAreaFromTable(DC, TWO_System(), nullptr, TVL_DrawOptions(), AMirror, false, ANoFill, 1, kRect, &T,
                             Outline.get());
    });
  };
  // Up the first curve (reversed) and down the second.
  auto t = Table({{200, 100, 300}, {250, 200, 350}, {220, 300, 320}});
  EXPECT_EQ(area(*t), QStringList{"Polygon 220,300 250,200 200,100 300,100 350,200 320,300"});
  // A second curve outside the range is clamped to the edge.
  auto outside = Table({{200, 100, 600}, {250, 200, 700}, {220, 300, 650}});
  EXPECT_EQ(area(*outside), QStringList{"Polygon 220,300 250,200 200,100 500,100 500,200 500,300"});
  // A break record closes one area and the next record starts another.
  auto broken = Table({{200, 100, 300}, {250, 200, 350}, {0, 0, 0, 1}, {220, 300, 320}, {230, 400, 330}});
  EXPECT_EQ(area(*broken), (QStringList{"Polygon 250,200 200,100 300,100 350,200",
                                        "Polygon 230,400 220,300 320,300 330,400"}));
  EXPECT_EQ(area(*t, true), QStringList{"Polygon 380,300 350,200 400,100 300,100 250,200 280,300"});
  EXPECT_TRUE(area(*t, false, true).isEmpty());
  Outline->SetBrushSign(0, 0);
  EXPECT_TRUE(area(*t).isEmpty());
}

// A page of the drawings: a filled Bezier polygon, a curve filled to its axis with
// a vector sign, stepped colour bands and a range area, in world units of 0.1 mm.
void DrawPage(TVDeviceContext& DC, const TWO_System& World) {
  auto polygon = TVClass_DrawPolyLine::CreateRoot();
  for (const QPoint& p : {QPoint(100, 150), QPoint(450, 80), QPoint(600, 400), QPoint(300, 600), QPoint(80, 450)})
    polygon->PolyPoints()->AddSimplePoint(p);
  polygon->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  polygon->PolyCurve()->SetSplineQuality(10);
  polygon->SignOutLine()->SetBrushSign(4, qint32(Blue));
  polygon->OutLine()->SetStyle(1);
  polygon->OutLine()->SetWidth(3);
  polygon->SetExtention();
  TVL_DrawOptions options;
  options.OutDest = VLDT_Printer;
  polygon->DrawToDevice(&DC, nullptr, World, options);

  std::vector<TRow> rows;
  for (qint32 i = 0; i <= 40; ++i)
    rows.push_back({qint32(800 + 250 + 200 * std::sin(i / 4.0)), 50 + i * 15, 0, i == 25 ? 1 : 0, 0});
  auto curve = Table({});
  for (const TRow& r : rows) {
    TVClass_Record* rec = curve->AppendRecord();
    rec->SetValueInt(0, r.X);
    rec->SetValueInt(1, r.Y);
    rec->SetValueInt(4, r.State);
  }
  auto sand = TVClass_SignOutLine::CreateRoot();
  sand->GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), 2, qint32(Blue), 0x00FFFF, 0);
  sand->GetOutLine()->SetStyle(1);
  sand->GetOutLine()->SetColor(qint32(Red));
  sand->GetOutLine()->SetWidth(3);
  DrawCurveFromTable(&DC, World, nullptr, options, 1, RectLTRB(800, 0, 1400, 700), curve.get(), sand.get(),
                     CDF_CloseToAxis);

  auto bands = Table({{1600, 50, 0, 0, 0x4080FF}, {1800, 150, 0, 0, 0x20C020}, {1700, 250, 0, 0, 0xC08040},
                      {1900, 350, 0, 0, 0x2020E0}, {1750, 450, 0, 0, 0xA0A0A0}, {1850, 600, 0, 0, 0x40C0C0}});
  DrawColorBandsFromTable(&DC, World, nullptr, options, false, false, false, 1, RectLTRB(1550, 0, 2000, 700),
                          bands.get());
  auto range = Table({{2200, 50, 2400}, {2150, 200, 2500}, {2250, 350, 2450}, {2300, 500, 2600}, {2200, 650, 2350}});
  auto green = TVClass_SignOutLine::CreateRoot();
  green->SetBrushSign(1, 0x60C060);
  DrawRangeAreaFromTable(&DC, World, nullptr, options, false, false, false, 1, RectLTRB(2100, 0, 2550, 700),
                         range.get(), green.get());
}

TEST_F(PointTables, ReferenceDrawingOfCurvesBandsAndABezierPolygon) {
  QTemporaryDir dir;
  SignRegistry = std::make_unique<TSGN_SgnReg>(dir.path() + QLatin1Char('/'));
  SignRegistry->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2650, 750), DrawPage, "point_table_curves"));
  SignRegistry.reset();
}

}  // namespace
