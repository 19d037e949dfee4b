// Variable texts: what the macro of a text without a bound object shows, its line
// breaks, the print page start number kept in the macro and its quick-view handling.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "framework/classes/vardok_rtf.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/graphic_object_link.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "support/gui_test_main.h"

namespace {

class DrawVarText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The palettes are global, so each test creates them before its document and TearDown frees them
  // again.
  void SetUp() override {
    CreateGlobalPalettes();
    Graphic = TVClass_Graphic::CreateRoot();
    Font = TVClass_Font::CreateRoot();
    Font->SetFontSize(10);
  }
  void TearDown() override { FreeGlobalPalettes(); }

  // The element belongs to the document's list, so the pointer is good as long as Graphic lives.
  // The font is passed as a plain pointer and stays owned by the fixture.
  TVClass_DrawVarText* Add(const QString& AText) {
    auto* t = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVarText>();
    t->SetProperties(500, 400, 1, AText, 0, Font.get(), nullptr);
    return t;
  }
  // Draws onto a recording context and keeps the calls that put out text, one entry for each drawn
  // line, with the text at its end. The callers run CalcDraw first, because drawing shows the text
  // that the calculation left.
  static QStringList DrawnTexts(TVClass_DrawVarText& AText, TVL_DestType ADest) {
    TVRecordingDeviceContext dc;
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = ADest;
    AText.DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
    return dc.Calls.filter(QRegularExpression("^TextOut "));
  }

  std::unique_ptr<TVClass_Graphic> Graphic;
  std::unique_ptr<TVClass_Font> Font;
};

}  // namespace

// A macro without a number, or with something else after the @, reads as 1, and setting writes a
// number in its place. With two macros the one that carries a number is read and changed: "@7"
// becomes "@3" and the other stays bare. Without the closing $ it is no macro and the text stays
// as it was. The spelling of the name is kept.
TEST_F(DrawVarText, PrintPageStartNumberInTheMacro) {
  const struct {
    QString Text;
    qint32 Read;
    QString AfterSet3;
  } cases[] = {
      {"Page $%PRNBLATT@12$ of 20", 12, "Page $%PRNBLATT@3$ of 20"},
      {"Page $%PRNBLATT$", 1, "Page $%PRNBLATT@3$"},
      {"$%prnpage@x$", 1, "$%prnpage@3$"},
      {"$%PRNPAGE$ / $%PRNBLATT@7$", 7, "$%PRNPAGE$ / $%PRNBLATT@3$"},
      {"$%PRNPAGE", 1, "$%PRNPAGE"},
      {"Page 1", 1, "Page 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    TVClass_DrawVarText* t = Add(c.Text);
    // With false the call only reads and the 0 is not written; with true it stores the number in
    // the text.
    EXPECT_EQ(t->GetSetPrnActPage(0, false), c.Read);
    t->GetSetPrnActPage(3, true);
    EXPECT_EQ(t->TextParams()->Text(), c.AfterSet3);
  }
}

// The steps of a quick-view edit in their order: the element names itself as handler, fills the
// configuration from its macro (4), and after the user's change writes the new number back (9). A
// page number typed as plain text gives no handler, so there is nothing to edit.
TEST_F(DrawVarText, OnlyPageNumberTextsTakeThePageNumberConfiguration) {
  auto config = TVClass_QVC_PrintPageStartNumber::CreateRoot();
  EXPECT_EQ(Add(QStringLiteral("Page 1 of 20"))->QView_IAmQVClassHandler(config.get()), nullptr);
  TVClass_DrawVarText* t = Add(QStringLiteral("Page $%PrnPage@4$"));
  ASSERT_EQ(t->QView_IAmQVClassHandler(config.get()), t);
  EXPECT_TRUE(t->QView_PrepareConfigClass(config.get()));
  EXPECT_EQ(config->StartNumber(), 4);
  config->SetStartNumber(9);
  t->QView_DoPropChange(config.get());
  EXPECT_EQ(t->TextParams()->Text(), QStringLiteral("Page $%PrnPage@9$"));
}

// OutScreenOnly marks results that are a hint to the person editing, such as an unresolved
// reference or the "?" for an empty text. A reference with other text around it counts as normal
// output. Character 16 becomes a backslash without breaking the line, so a path survives.
TEST_F(DrawVarText, TextsWithoutABoundObject) {
  const struct {
    const char* Name;
    QString Macro;
    QString Output;
    bool ScreenOnly;
  } cases[] = {
      {"plain text", "Kies", "Kies", false},
      {"a single reference shows unchanged on the screen", "$NAME$", "$NAME$", true},
      {"more than a reference", "Name: $NAME$", "Name: $NAME$", false},
      {"empty", "", "?", true},
      {"blank", "   ", "?", true},
      {"a backslash breaks the line", "A\\B", "A\rB", false},
      {"characters 16 and 17 carry backslashes", QStringLiteral("C:") + QChar(16) + "x", "C:\\x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVClass_DrawVarText* t = Add(c.Macro);
    // The text is set once more directly, so a case does not depend on what SetProperties stores
    // for an empty or blank one.
    t->TextParams()->SetText(c.Macro);
    t->CalcDraw();
    EXPECT_EQ(t->OutPutText, c.Output);
    EXPECT_EQ(t->OutScreenOnly, c.ScreenOnly);
  }
}

// In RTF a backslash of the text is written doubled, and only that pair becomes a line break; the
// single ones that start control words such as \b must stay or the markup is lost. Unlike in plain
// text, the break reads back as carriage return and line feed.
TEST_F(DrawVarText, RichTextResultsBreakInTheirTextNotInTheirControlWords) {
  TVClass_DrawVarText* t = Add(QStringLiteral("x"));
  t->TextParams()->SetAsRTF(true);
  const struct {
    QString Rtf, Plain;
  } cases[] = {{"{\\rtf1\\ansi {\\b A\\\\B}}", "A\r\nB"},
               {QStringLiteral("{\\rtf1\\ansi C:") + QChar(16) + "x}", "C:\\x"},
               {"{\\rtf1\\ansi Sand}", "Sand"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Rtf.toStdString());
    // The result is put in by hand, bypassing CalcDraw, because the formatting step works on
    // OutPutText in place.
    t->OutPutText = c.Rtf;
    t->FinalFormatOutPutText();
    EXPECT_TRUE(t->OutPutText.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_EQ(RTFToPlainText(t->OutPutText, false), c.Plain);
  }
  // Markup without any visible text counts as empty, and the result is a plain "?" with no RTF
  // around it.
  t->OutPutText = QStringLiteral("{\\rtf1\\ansi }");
  t->FinalFormatOutPutText();
  EXPECT_EQ(t->OutPutText, QStringLiteral("?"));
}

// The break made by the calculation gives two separate output calls, in reading order. The "?" of
// a blank text is drawn for the screen, while the printer gets no text call at all.
TEST_F(DrawVarText, LinesAndScreenOnlyResultsAsDrawn) {
  TVClass_DrawVarText* two = Add(QStringLiteral("A\\B"));
  two->CalcDraw();
  const QStringList lines = DrawnTexts(*two, VLDT_Printer);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" A")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" B")));

  TVClass_DrawVarText* blank = Add(QStringLiteral(" "));
  blank->TextParams()->SetText(QStringLiteral(" "));
  blank->CalcDraw();
  const QStringList screen = DrawnTexts(*blank, VLDT_Screen);
  ASSERT_EQ(screen.size(), 1);
  EXPECT_TRUE(screen[0].endsWith(QStringLiteral(" ?")));
  EXPECT_TRUE(DrawnTexts(*blank, VLDT_Printer).isEmpty());
}

// Only a name behind "-> ", with the blank, is a frame query: the prefix is kept and the name
// after it exchanged. Such a name is also reported in the list when it does not match, as with
// "Other". "->UTQREP" has no blank, so it is neither renamed nor reported.
TEST_F(DrawVarText, FrameQueryRenames) {
  const struct {
    QString Stored, Old, New, After;
  } cases[] = {{"-> Wells", "Wells", "Bores", "-> Bores"},
               {"-> Wells", "Other", "Bores", "-> Wells"},
               {"->UTQREP", "UTQREP", "X", "->UTQREP"}};
  for (const auto& c : cases) {
    TVClass_DrawVarText* t = Add(QStringLiteral("x"));
    t->GraphicObjectLink()->SetQueryName(c.Stored);
    QStringList seen;
    t->DATA_HandleFrameQueryNames(c.Old, c.New, &seen);
    EXPECT_EQ(t->GraphicObjectLink()->QueryName(), c.After);
    EXPECT_EQ(seen.size(), c.Stored.startsWith(QStringLiteral("-> ")) ? 1 : 0);
  }
}

// The tests register themselves before main starts, so the one defined below it runs too.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// The text settings of a variable text are its text macro: their name, tree image and
// editor differ from a plain text's; copy and paste go to the element around them.
TEST_F(DrawVarText, ItsTextSettingsAreATextMacro) {
  TVClass_DrawVarText* var = Add(QStringLiteral("$NAME$"));
  auto* plain = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawText>();
  plain->SetProperties(500, 800, 1, QStringLiteral("Plain"), 0, Font.get(), nullptr);
  const struct {
    const char* Case;
    TVClass_DrawText* Element;
    const char* Name;
    qint32 Image;
    TV_VardokClass Frame;
  } cases[] = {
      {"variable", var, "Text macro", 50, TVFrame_RTFVarTextMacro::StaticClass()},
      {"plain", plain, "Text", 34, TVFrame_RTFSimpleText::StaticClass()},
  };
  for (const auto& c : cases) {
    // Both elements hand out settings of the same type, so the differing answers depend on the
    // element the settings belong to.
    TVClass_TextParams* params = c.Element->GetTextO()->TextParams();
    EXPECT_EQ(params->GetUserClassName(), QString::fromLatin1(c.Name)) << c.Case;
    EXPECT_EQ(params->GetImageIndex(), c.Image) << c.Case;
    EXPECT_EQ(params->GetFrameClass(nullptr), c.Frame) << c.Case;
    EXPECT_EQ(c.Element->GetTextO()->CopyToClipboardClass(), c.Element) << c.Case;
  }
}
