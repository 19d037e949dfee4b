// Layouts as files, loaded and drawn the way a portal request draws them: the page as
// the PNG of the image answer and as the PDF of the document rendered back, each
// compared with reference pictures a person looked at.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "graphics/document/demo_layout.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/picture.h"
#include "graphics/elements/text_params.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"
#include "support/portal_image.h"
#include "support/reference_drawings.h"

namespace {

// Builds sheets in code, saves them in a temporary directory and checks how they look after a
// round trip through the file. Each test writes one layout and hands its path to ExpectReferences,
// which loads it into a new graphic, so only what survived saving can reach the pictures. The
// fixture gives each test its own directory, global palettes and a registry file inside that
// directory.
class ReferenceLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    // A failure here skips the test body, but gtest still runs TearDown, so the palettes created
    // above are freed in that case too.
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
  }
  void TearDown() override {
    // The registry name is replaced while the directory still exists: Dir is a member and is
    // destroyed only after TearDown has returned.
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }

  // The layout loaded from its file, drawn as PNG and as PDF.
  void ExpectReferences(const QString& AFile, const char* AName) {
    auto graphic = TVClass_Graphic::CreateRoot();
    graphic->LoadFromFileExt(AFile);
    // EXPECT rather than ASSERT, so a differing PNG does not keep the PDF from being compared as
    // well.
    EXPECT_TRUE(MatchesReference(PortalImageOnWhite(*graphic, 1000), AName, 0.002, 24));
    const QString pdf = Dir.filePath(QStringLiteral("layout.pdf"));
    graphic->WriteToPDF(pdf);
    const QImage rendered = RenderPdfPage(pdf, QStringLiteral("48"));
    // A null image ends the helper here, before the comparison. ASSERT returns from this function
    // only, not from the calling test.
    ASSERT_FALSE(rendered.isNull()) << "pdftoppm did not render " << AName;
    // The PDF has its own reference picture: "layout_demo" becomes "layout_demo_pdf". The named
    // string keeps c_str() valid during the call.
    const std::string pdfName = std::string(AName) + "_pdf";
    EXPECT_TRUE(MatchesReference(rendered, pdfName.c_str(), 0.03, 48));
  }

  QTemporaryDir Dir;
};

TEST_F(ReferenceLayouts, TheDemoLayout) {
  const QString file = Dir.filePath(QStringLiteral("Demo.VLO"));
  WriteDemoLayout(file);
  ExpectReferences(file, "layout_demo");
}

TEST_F(ReferenceLayouts, ALandscapeSitePlanSheet) {
  // A4 landscape: a filled title block, a blue line, a red framed box and two texts.
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  TVClass_PageParams* page = graphic->GetGraphicPageClass()->GetPageParams();
  // Lengths are in tenths of a millimetre: 2970 by 2100 is 297 mm by 210 mm.
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  auto block = TVClass_SignOutLine::CreateRoot();
  block->SetSolidSingleColor(0xC0FFC0);
  graphic->OBJECTS_AddRectangle(list, 1970, 1700, 900, 300, 1, block.get());
  auto frame = TVClass_SignOutLine::CreateRoot();
  frame->GetOutLine()->SetWidthHMM(30);
  // Colours hold red in the lowest byte and blue in the highest, so 0x0000C0 is red and 0xC00000,
  // used for the line, is blue.
  frame->GetOutLine()->SetColor(0x0000C0);
  graphic->OBJECTS_AddRectangle(list, 300, 300, 1200, 900, 1, frame.get());
  auto line = TVClass_Line::CreateRoot();
  line->SetWidthHMM(40);
  line->SetColor(0xC00000);
  // The last two coordinates are extents from the start point, not an end point: the line runs
  // from (300, 1500) to (2700, 700).
  graphic->OBJECTS_AddLine(list, 300, 1500, 2400, -800, 1, line.get());
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(16);
  graphic->OBJECTS_AddText(list, 2020, 1900, 1, QStringLiteral("Site plan 1:500"), TA_LEFT | TA_BOTTOM, font.get());
  // One font object serves both texts, so its size and colour change only after the first text has
  // been added.
  font->SetFontSize(10);
  font->SetFontColor(0x0000C0);
  // With TA_CENTER the x value is the middle of the text; 900 is the middle of the red box, 300 +
  // 1200 / 2.
  graphic->OBJECTS_AddText(list, 900, 1180, 1, QStringLiteral("Building pit"), TA_CENTER | TA_BOTTOM, font.get());
  const QString file = Dir.filePath(QStringLiteral("Site.VLO"));
  graphic->SaveToFile(file);
  ExpectReferences(file, "layout_site_sheet");
}

TEST_F(ReferenceLayouts, ALayoutWithAPhotoAnInsetGraphicAndVariableTexts) {
  // A photo stored in the layout, a graphic file drawn as an inset, a two-line variable
  // text and a lone reference that shows on the screen only, so neither output has it.
  QImage photo(60, 40, QImage::Format_RGB32);
  // QImage leaves the pixels of a new image uninitialised, so the loops must set each one. Rows 0
  // to 19 are blue and rows 20 to 39 green, which makes a picture drawn upside down differ from
  // the reference.
  for (qint32 y = 0; y < 40; ++y)
    for (qint32 x = 0; x < 60; ++x) photo.setPixel(x, y, y < 20 ? qRgb(40, 120, 220) : qRgb(90, 160, 60));
  ASSERT_TRUE(photo.save(Dir.filePath(QStringLiteral("photo.png")), "PNG"));
  auto inset = TVClass_Graphic::CreateRoot();
  TVClass_PageParams* insetPage = inset->GetGraphicPageClass()->GetPageParams();
  insetPage->SetPageSizeX(1000);
  insetPage->SetPageSizeY(1000);
  auto frame = TVClass_SignOutLine::CreateRoot();
  frame->GetOutLine()->SetWidthHMM(40);
  frame->GetOutLine()->SetColor(0x0000C0);
  inset->OBJECTS_AddRectangle(inset->GetGraphicObjects(), 100, 100, 800, 800, 1, frame.get());
  auto line = TVClass_Line::CreateRoot();
  line->SetWidthHMM(40);
  line->SetColor(0xC00000);
  // Runs from (100, 900) to (900, 100), a diagonal between two corners of the frame.
  inset->OBJECTS_AddLine(inset->GetGraphicObjects(), 100, 900, 800, -800, 1, line.get());
  // The inset has to be on disk before the layout's picture object is pointed at it further down.
  inset->SaveToFile(Dir.filePath(QStringLiteral("inset.vgf")));

  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  // No page size is set for this sheet, so it keeps the one a new root graphic starts with.
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // The 900 by 600 target has the photo's 3:2 proportions, as the 700 by 700 one below matches the
  // square inset page.
  auto* picture = AddKind<TVClass_DrawPicture>(list, VLOT_DrawPicture, QStringLiteral("photo"), QRect(200, 200, 900, 600));
  picture->DataSource()->NewPictureFromFile(Dir.filePath(QStringLiteral("photo.png")));
  auto* insetPicture =
      AddKind<TVClass_DrawPicture>(list, VLOT_DrawPicture, QStringLiteral("inset"), QRect(1200, 200, 700, 700));
  insetPicture->DataSource()->NewPictureFromFile(Dir.filePath(QStringLiteral("inset.vgf")));
  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(14);
  // The doubled backslash is a single one in the string and separates the two lines of the first
  // text. The second entry is the lone reference.
  for (const auto& [macro, y] : {std::pair{QStringLiteral("Borehole B 12\\Final depth 38.5 m"), 1200},
                                 std::pair{QStringLiteral("$NAME$"), 1600}}) {
    auto* text = list->AddClassToCollection<TVClass_DrawVarText>();
    text->SetProperties(200, y, 1, macro, 0, font.get(), nullptr);
    text->TextParams()->SetText(macro);
  }
  const QString file = Dir.filePath(QStringLiteral("Pictures.VLO"));
  graphic->SaveToFile(file);
  ExpectReferences(file, "layout_pictures_texts");
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
