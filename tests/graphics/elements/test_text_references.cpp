// Reference drawing (support/reference_drawings.h) of text elements placed through the
// graphic's factory and drawn through the page's element list: plain, right-aligned
// and bold lines, texts turned by 45, 90, 180 and 270 degrees, a word-wrapped text
// with separator lines, framed texts with margins and backgrounds, on an image and on
// a PDF page whose texts stay texts (in the order they are drawn).

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "element_fixtures.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

class TextReferences : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { CreateGlobalPalettes(); }
  void TearDown() override { FreeGlobalPalettes(); }
};

// The page: 1200 x 800 world units (120 x 80 mm).
constexpr qint32 PageW = 1200, PageH = 800;

// The texts of the page, as pdftotext should find them.
const QStringList& PageWords() {
  static const QStringList words = {"Geschiebemergel", "Grundwasser", "Tiefe", "Schichtgrenze", "Kopfstand",
                                    "Feinsand",        "Bohrung",     "Maßstab", "Endteufe"};
  return words;
}

void Populate(TVClass_Graphic& AGraphic) {
  IVardokGraphic* g = &AGraphic;
  TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(12);
  // A plain line at the top left.
  g->OBJECTS_AddText(list, 50, 40, 1, QStringLiteral("Geschiebemergel"), TA_LEFT, font.get());

  // Framed: a border with margins around an opaque yellow background.
  font->SetTransparent(false);
  font->SetBackColor(0x80FFFF);
  TVClass_DrawText* framed = g->OBJECTS_AddText(list, 70, 150, 1, QStringLiteral("Grundwasser"), TA_LEFT, font.get());
  framed->GetTextO()->TextFrame()->SetMargins(20, 12, 20, 12);
  framed->GetTextO()->TextFrame()->TextBorder()->SetStyle(1);
  framed->GetTextO()->TextFrame()->TextBorder()->SetWidthHMM(20);
  framed->GetTextO()->TextFrame()->TextBorder()->SetColor(0x0000C0);
  framed->CalcDraw();
  font->SetTransparent(true);

  // Turned: upwards from its bottom edge, oblique about its centre, upside down, downwards.
  font->SetFontAngle(900);
  g->OBJECTS_AddText(list, 60, 720, 1, QStringLiteral("Tiefe [m]"), TA_LEFT, font.get());
  font->SetFontAngle(450);
  font->SetFontColor(0x008000);
  g->OBJECTS_AddText(list, 330, 420, 1, QStringLiteral("Schichtgrenze"), TA_CENTER, font.get());
  font->SetFontAngle(1800);
  font->SetFontColor(0x000000);
  g->OBJECTS_AddText(list, 980, 120, 1, QStringLiteral("Kopfstand"), TA_LEFT, font.get());
  font->SetFontAngle(2700);
  font->SetFontColor(0xC00000);
  g->OBJECTS_AddText(list, 1150, 330, 1, QStringLiteral("Endteufe"), TA_LEFT, font.get());
  font->SetFontAngle(0);
  font->SetFontColor(0x000000);

  // Wrapped into a width of 420 with separator lines between its lines, framed.
  font->SetFontSize(10);
  TVClass_DrawText* wrapped = g->OBJECTS_AddText(
      list, 640, 260, 1, QStringLiteral("Feinsand, mittelsandig, schwach kiesig, grau, feucht"), TA_LEFT, font.get());
  wrapped->TextParams()->SetWordBreak(true);
  wrapped->Basic()->SetXWide(420);
  wrapped->GetTextO()->TextFrame()->SetMargins(10, 6, 10, 6);
  wrapped->GetTextO()->TextFrame()->TextBorder()->SetStyle(1);
  wrapped->GetTextO()->TextFrame()->TextLine()->SetStyle(2);
  wrapped->GetTextO()->TextFrame()->TextLine()->SetColor(0x808080);
  wrapped->CalcDraw();

  // Right-aligned lines, bold and red, kept at their right edge; a white background.
  font->SetFontSize(11);
  font->SetFontBold(true);
  font->SetFontColor(0x0000C0);
  font->SetTransparent(false);
  font->SetBackColor(0xFFFFFF);
  g->OBJECTS_AddText(list, 1100, 640, 1, QStringLiteral("Bohrung B 1\\Maßstab 1:100"), TA_RIGHT, font.get());
}

void DrawPage(TVClass_Graphic& AGraphic, TVDeviceContext& DC, const TWO_System& World) {
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.ClipRect = RectLTRB(0, 0, PageW, PageH);
  AGraphic.GetGraphicObjects()->DrawAll(&DC, nullptr, World, options);
}

}  // namespace

TEST_F(TextReferences, TextsTurnedWrappedAndFramed) {
  auto graphic = TVClass_Graphic::CreateRoot();
  Populate(*graphic);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(PageW, PageH), [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(*graphic, DC, World); },
      "text_elements", 0.002, 8, 0.03, 48));
}

TEST_F(TextReferences, ThePdfPageKeepsItsTextsAsText) {
  auto graphic = TVClass_Graphic::CreateRoot();
  Populate(*graphic);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("texts.pdf"));
  {
    TVPdfDeviceContext dc(pdf, QSizeF(PageW / 10.0, PageH / 10.0), 300);
    const QSize page = dc.DeviceSize();
    DrawPage(*graphic, dc,
             TWO_System(0, 0, PageW, PageH, 0, 0, page.width(), page.height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0);
  // An oblique text comes out a glyph a line: the words are looked for without white space.
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
  for (const QString& w : PageWords()) EXPECT_TRUE(text.contains(w)) << w.toStdString() << " in:\n" << text.toStdString();
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
