// A reference page of the simple elements together, made through the graphic's element
// factories and drawn through its element list (support/reference_drawings.h): lines,
// plain, rounded and filled rectangles, a filled Bezier polygon, a curve and colour
// bands from a point table, texts turned, wrapped and framed, and a legend of the curve's
// signs, on an image and on a PDF page whose texts pdftotext reads back.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "graphics/document/graphic.h"
#include "graphics/elements/data/point_table_curves.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/default_libraries.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

// Colours in this test are written 0x00BBGGRR, with red in the lowest byte, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr qint32 Red = 0x0000FF, Blue = 0xFF0000;

// The texts of the page, as pdftotext should find them.
const QStringList kPageWords = {"Borehole", "Depth", "Groundwater", "Sand", "Clay", "Water level", "gravelly"};

// A point table as the data sequences fill it: fields 0 X, 1 Y, 4 state, 7 colour.
std::unique_ptr<TVClass_Table> PointTable() {
  auto t = TVClass_Table::CreateRoot();
  // The order of this list fixes the field numbers: X becomes 0, Y 1, STATE 4 and COLOR 7. AddRow
  // writes by number, so inserting or moving a name here would put its values into other columns
  // without an error.
  for (const char* f : {"X", "Y", "X2", "Y2", "STATE", "VALUE", "DEPTH", "COLOR"})
    t->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Int, 10);
  return t;
}

// Sets only position and colour and leaves the other five fields as the new record has them. The
// curve's rows omit the colour and so store 0, while the bands pass one for each row.
void AddRow(TVClass_Table& ATable, qint32 AX, qint32 AY, qint32 AColor = 0) {
  TVClass_Record* rec = ATable.AppendRecord();
  rec->SetValueInt(0, AX);
  rec->SetValueInt(1, AY);
  rec->SetValueInt(7, AColor);
}

class ReferencePage : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. SetUp then builds palettes, signs, tables and
  // the whole page anew for every test, so neither test sees changes made by the other.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    CreateGlobalPalettes();
    SignRegistry = std::make_unique<TSGN_SgnReg>(Dir.path() + QLatin1Char('/'));
    // The library is entered under the name VARDDEF, which the vector sign of Sand refers to
    // below, so both strings have to stay the same.
    SignRegistry->RefreshSignLib(QStringLiteral("VARDDEF"), CreateDefaultSignLib());
    Sand = TVClass_SignOutLine::CreateRoot();
    Sand->GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), 2, Blue, 0x00FFFF, 0);
    Sand->GetOutLine()->SetStyle(1);
    Sand->GetOutLine()->SetColor(Red);
    Sand->GetOutLine()->SetWidthHMM(3);
    Curve = PointTable();
    // Gives 41 points that swing around X 1250 by at most 200, while Y runs from 560 to 1160 in
    // steps of 15. The first point is (1250, 560) and the last (1141, 1160), as the cast cuts off
    // the fraction. All of them lie inside the rectangle that DrawPage hands to the curve, 1000 to
    // 1500 by 540 to 1200.
    for (qint32 i = 0; i <= 40; ++i) AddRow(*Curve, qint32(1250 + 200 * std::sin(i / 4.0)), 560 + i * 15);
    Bands = PointTable();
    const qint32 colours[] = {0x4080FF, 0x20C020, 0xC08040, 0x2020E0, 0xA0A0A0, 0x40C0C0};
    // Odd rows are shifted right by 150 and each row by a further 20: row 0 lies at (1650, 560),
    // row 1 at (1820, 660) and row 5 at (1900, 1060). X therefore stays between the limits 1600
    // and 1950 used in DrawPage.
    for (qint32 i = 0; i < 6; ++i) AddRow(*Bands, 1650 + (i % 2) * 150 + i * 20, 560 + i * 100, colours[i]);
    Graphic = TVClass_Graphic::CreateRoot();
    Populate();
  }
  // Takes things down in the reverse order of SetUp: the page goes first, then the sign registry,
  // and the palettes last.
  void TearDown() override {
    Graphic.reset();
    SignRegistry.reset();
    FreeGlobalPalettes();
  }
  void Populate();
  // Both tests paint through this method, so the compared picture and the page searched for texts
  // have the same content. The curve and the bands are not in the element list; they are drawn
  // straight from their tables after the elements and so come on top of them.
  void DrawPage(TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = VLDT_Printer;
    options.ClipRect = RectLTRB(0, 0, 2000, 1400);
    Graphic->GetGraphicObjects()->DrawAll(&DC, nullptr, World, options);
    DrawCurveFromTable(&DC, World, nullptr, options, 1, RectLTRB(1000, 540, 1500, 1200), Curve.get(), Sand.get(),
                       CDF_CloseToAxis);
    DrawColorBandsFromTable(&DC, World, nullptr, options, false, false, false, 1, RectLTRB(1600, 540, 1950, 1200),
                            Bands.get());
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_SignOutLine> Sand;
  std::unique_ptr<TVClass_Table> Curve, Bands;
  std::unique_ptr<TVClass_Graphic> Graphic;
  // Set by Populate and not owned here: the element is made in the group's collection inside
  // Graphic, so the pointer must not be used once Graphic has been reset.
  TVClass_DrawGraphicLegend* Legend = nullptr;
};

// The page: 2000 x 1400 world units (200 x 140 mm).
void ReferencePage::Populate() {
  IVardokGraphic* g = Graphic.get();
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  auto pen = TVClass_Line::CreateRoot();
  // One pen object serves all three lines and is changed between the calls, so the order of
  // setters and calls decides how each line looks.
  g->OBJECTS_AddLine(list, 50, 60, 400, 0, 1, pen.get());
  pen->SetColor(0x0000C0);
  pen->SetWidthHMM(40);
  g->OBJECTS_AddLine(list, 50, 130, 400, 0, 1, pen.get());
  pen->SetColor(0xC00000);
  pen->SetWidthHMM(20);
  pen->SetStyle(2);
  g->OBJECTS_AddLine(list, 50, 200, 400, 250, 1, pen.get());

  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(25);
  g->OBJECTS_AddRectangle(list, 520, 60, 220, 130, 1, outline.get());
  // The factory returns the element it has added, which allows the rounding to be switched on
  // afterwards. Plain rectangles stand at X 520 and rounded ones at X 790, unfilled in the upper
  // row and filled in the lower.
  g->OBJECTS_AddRectangle(list, 790, 60, 220, 130, 1, outline.get())->Rounded = true;
  outline->SetBrushSign(1, 0x40C0FF);
  g->OBJECTS_AddRectangle(list, 520, 250, 220, 130, 1, outline.get());
  outline->SetSolidSingleColor(0xA05000);
  g->OBJECTS_AddRectangle(list, 790, 250, 220, 130, 1, outline.get())->Rounded = true;

  // A filled Bezier polygon.
  auto* polygon = list->AddClassToCollection<TVClass_DrawPolyLine>();
  polygon->Basic()->SetLayer(1);
  for (const QPoint& p : {QPoint(100, 620), QPoint(450, 560), QPoint(600, 880), QPoint(300, 1100), QPoint(80, 950)})
    polygon->PolyPoints()->AddSimplePoint(p);
  polygon->PolyCurve()->SetPolyCurveType(tgpdt_bezier);
  polygon->PolyCurve()->SetSplineQuality(10);
  polygon->SignOutLine()->SetBrushSign(4, Blue);
  polygon->OutLine()->SetStyle(1);
  polygon->OutLine()->SetWidth(3);
  polygon->SetExtention();

  // Texts: plain, turned upwards, framed on a background, wrapped into a width.
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(12);
  g->OBJECTS_AddText(list, 50, 420, 1, QStringLiteral("Borehole B 7"), TA_LEFT, font.get());
  // Angles count in tenths of a degree, so 900 is a quarter turn. The angle goes back to 0 before
  // the next text, which would otherwise be turned as well.
  font->SetFontAngle(900);
  font->SetFontColor(0x006000);
  g->OBJECTS_AddText(list, 700, 1350, 1, QStringLiteral("Depth [m]"), TA_LEFT, font.get());
  font->SetFontAngle(0);
  font->SetFontColor(0x000000);
  font->SetTransparent(false);
  font->SetBackColor(0x80FFFF);
  TVClass_DrawText* framed = g->OBJECTS_AddText(list, 640, 580, 1, QStringLiteral("Groundwater"), TA_LEFT, font.get());
  framed->GetTextO()->TextFrame()->SetMargins(20, 12, 20, 12);
  framed->GetTextO()->TextFrame()->TextBorder()->SetStyle(1);
  framed->GetTextO()->TextFrame()->TextBorder()->SetColor(0x0000C0);
  framed->GetTextO()->TextFrame()->TextBorder()->SetWidthHMM(20);
  // Margins and border are set only after the factory has added the text, so the element is
  // calculated again with its final frame.
  framed->CalcDraw();
  font->SetTransparent(true);
  font->SetFontSize(10);
  TVClass_DrawText* wrapped = g->OBJECTS_AddText(
      list, 640, 760, 1, QStringLiteral("Fine sand, medium gravelly, grey, moist"), TA_LEFT, font.get());
  wrapped->TextParams()->SetWordBreak(true);
  wrapped->Basic()->SetXWide(260);
  wrapped->GetTextO()->TextFrame()->SetMargins(10, 6, 10, 6);
  wrapped->GetTextO()->TextFrame()->TextBorder()->SetStyle(1);
  wrapped->CalcDraw();

  // A legend of the curve's signs inside the group that keeps its items.
  auto* group = list->AddClassToCollection<TVClass_GraphicGroup>();
  group->Basic()->SetIdent(VLOT_GraphicGroup);
  // The legend looks for its source by this name, so it must equal the string given to
  // SetSourceElementName below.
  group->Basic()->SetElementName(QStringLiteral("Profile"));
  group->Basic()->SetLayer(1);
  group->SetElementRectangle(QRect(1100, 40, 850, 460));
  TVClass_LegendItems* items = group->LEGEND_GetItems();
  // Sand is also the sign outline DrawPage uses for the curve, so the legend entry and the curve
  // share one definition.
  items->AddItem(QStringLiteral("Sand"), legit_LayerMainSign)->AddCurveLegendSymbol(*Sand);
  auto clay = TVClass_SignOutLine::CreateRoot();
  clay->SetBrushSign(1, 0x3070B0);
  items->AddItem(QStringLiteral("Clay"), legit_LayerMainSign)->AddSignOutLineFromSignOutLine(*clay);
  // The pen still has the state of the third line above: colour 0xC00000, width 20 and style 2.
  items->AddItem(QStringLiteral("Water level"), legit_Groundwater)->AddLineLegendSymbol(*pen);
  Legend = group->GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
  Legend->Basic()->SetLayer(1);
  // The legend spans X 1150 to 1900 and so stays within its group, which spans 1100 to 1950.
  Legend->SetElementRectangle(QRect(1150, 80, 750, 0));
  Legend->GraphicLegend()->LegendOptions()->SetSourceElementName(QStringLiteral("Profile"));
  Legend->GraphicLegend()->SignOutline()->SetBrushSign(1, 0xF4F4F4);
  // Comes last because the calculation needs the items, the source name and the sign outline set
  // before it. The first test reads the resulting CalcOK.
  Legend->CalcDrawCanvas();
}

TEST_F(ReferencePage, LinesRectanglesABezierPolygonCurvesBandsAndALegend) {
  // Stops here when the legend could not be calculated, so that this cause is reported rather than
  // a mere difference between pictures.
  ASSERT_TRUE(Legend->CalcOK);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(2000, 1400), [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(DC, World); },
      "reference_page", 0.002, 8, 0.03, 48));
}

TEST_F(ReferencePage, ThePdfPageKeepsItsTextsAsText) {
  const QString pdf = Dir.filePath(QStringLiteral("page.pdf"));
  {
    // The inner block ends the life of the device context before pdftotext opens the file, and
    // Finish has to succeed first.
    TVPdfDeviceContext dc(pdf, QSizeF(200, 140), 300);
    const QSize page = dc.DeviceSize();
    // Maps the 2000 x 1400 world units onto the full device size, whatever it is. With a page of
    // 200 x 140 mm that makes 10 units per millimetre in both directions.
    DrawPage(dc, TWO_System(0, 0, 2000, 1400, 0, 0, page.width(), page.height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  QProcess p;
  // The final "-" makes pdftotext write to standard output, and the chosen encoding matches the
  // fromUtf8 below. The program has to be installed: if it cannot be started, waitForFinished
  // returns false and the test fails rather than being skipped.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Looks for short pieces because the wrapped text may be broken between any two words; of that
  // text only "gravelly" is searched. EXPECT lets the loop go on, so every absent word is reported
  // along with the text that was read.
  for (const QString& w : kPageWords) EXPECT_TRUE(text.contains(w)) << w.toStdString() << " in:\n" << text.toStdString();
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
