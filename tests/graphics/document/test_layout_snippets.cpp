// Layout snippets: layout files drawn inside a layout on layers of their own, loaded
// by the first calculation of the document, refused when they would embed
// themselves, removed and reloaded.

#include <gtest/gtest.h>

#include <QPainter>

#include "core/messages.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"
#include "support/layout_file_test.h"
#include "support/portal_image.h"
#include "support/reference_drawings.h"

namespace {

// Writes small layouts into the folder of the base fixture and reads them back, so that snippets
// are found through files as in a real document. Each layout has one rectangle named after its
// file, and the order of these names shows which snippets are in and whether they lie under or
// over the host.
class LayoutSnippets : public TLayoutFileTest {
 protected:
  QString Path(const char* AName) const { return Dir.filePath(QString::fromLatin1(AName)); }

  // An A5-sized layout with one filled, named rectangle and the snippets given as
  // (file, foreground) pairs; saved under the name.
  QString WriteLayout(const char* AName, qint32 AColor, QRect ARect,
                      const QList<QPair<QString, bool>>& ASnippets = {}) {
    auto g = TVClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    TVClass_PageParams* page = g->GetGraphicPageClass()->GetPageParams();
    page->SetPageSizeX(1480);
    page->SetPageSizeY(2100);
    // The fill is passed as a bare pointer and stays owned here until the function ends.
    auto fill = TVClass_SignOutLine::CreateRoot();
    fill->SetSolidSingleColor(AColor);
    auto* r = g->OBJECTS_AddRectangle(g->GetGraphicObjects(), ARect.x(), ARect.y(), ARect.width(), ARect.height(), 1,
                                      fill.get());
    r->Basic()->SetElementName(QString::fromLatin1(AName));
    // Layouts without snippets leave the extension switched off, so they also serve as plain files
    // to embed.
    if (!ASnippets.isEmpty()) {
      g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
      TVClass_EmbeddedLayouts* list = g->GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts();
      for (const auto& s : ASnippets) {
        auto* l = list->AddClassToCollection<TVClass_EmbeddedLayout>();
        // Tests pass bare names such as "under.VLO", which are found beside the host file. Saving
        // needs only the name; the file may be written later.
        l->SetLayoutFileName(s.first);
        l->SetIsActive(true);
        l->SetForeGround(s.second);
        l->GetLayoutLayer()->SetLayerVisible(true);
        l->GetLayoutLayer()->SetLayerScreen(true);
        l->GetLayoutLayer()->SetLayerPrinter(true);
      }
    }
    const QString file = Path(AName) + QStringLiteral(".VLO");
    g->SaveToFile(file);
    return file;
  }

  static TVClass_EmbeddedLayout* Snippet(const TVClass_Graphic& AGraphic, qint32 AIndex) {
    return AGraphic.GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts()->Layout(AIndex);
  }

  // Gives the element names in list order, which is also drawing order: a later name covers an
  // earlier one.
  static QString Order(const TVClass_Graphic& AGraphic) {
    QStringList names;
    const TVClass_GraphicObjects* list = AGraphic.GetGraphicObjects();
    for (qint32 i = 0; i < list->Count(); ++i) names << list->Element(i)->Basic()->ElementName();
    return names.join(u',');
  }
};

}  // namespace

// Uses one background and one foreground snippet with rectangles that overlap the host's, so a
// wrong order changes the picture as well as the list.
TEST_F(LayoutSnippets, TwoSnippetsDrawOnTheirOwnLayersUnderAndOverTheLayout) {
  WriteLayout("under", 0x0000FF, QRect(100, 100, 800, 800));
  WriteLayout("over", 0xFF0000, QRect(600, 1100, 700, 800));
  const QString host = WriteLayout("host", 0x00C000, QRect(300, 500, 800, 1000),
                                   {{QStringLiteral("under.VLO"), false}, {QStringLiteral("over.VLO"), true}});
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(host);
  EXPECT_EQ(Order(*graphic), QStringLiteral("under,host,over"));
  for (qint32 i : {0, 1}) {
    const TVClass_EmbeddedLayout* s = Snippet(*graphic, i);
    ASSERT_NE(s->CurrentLayerID, -1);
    EXPECT_TRUE(s->CurrentMessage.isEmpty()) << s->CurrentMessage.toStdString();
    EXPECT_TRUE(graphic->LAYER_IsEmbeddedLayoutLayer(s->CurrentLayerID));
    // Snippet 0 is the background and comes first in the list; snippet 1 is the foreground and
    // comes last, at 2, with the host's rectangle between them.
    EXPECT_EQ(graphic->GetGraphicObjects()->Element(i == 0 ? 0 : 2)->Basic()->Layer(), s->CurrentLayerID);
  }
  EXPECT_TRUE(MatchesReference(PortalImageOnWhite(*graphic, 600), "layout_snippets", 0.002, 24));
  const QString pdf = Path("snippets.pdf");
  graphic->WriteToPDF(pdf);
  const QImage rendered = RenderPdfPage(pdf, QStringLiteral("48"));
  ASSERT_FALSE(rendered.isNull()) << "pdftoppm did not render the snippets";
  EXPECT_TRUE(MatchesReference(rendered, "layout_snippets_pdf", 0.03, 48));

  // Removing takes the snippet's elements and layer; a refresh brings both back.
  const qint32 layer = Snippet(*graphic, 1)->CurrentLayerID;
  graphic->LAYOUTSNIPPETS_RemoveLayout(Snippet(*graphic, 1));
  EXPECT_EQ(Order(*graphic), QStringLiteral("under,host"));
  EXPECT_EQ(graphic->LAYER_GetName(layer), QString());
  EXPECT_EQ(Snippet(*graphic, 1)->CurrentLayerID, -1);
  graphic->LAYOUTSNIPPETS_RefreshLayouts();
  EXPECT_EQ(Order(*graphic), QStringLiteral("under,host,over"));

  // A hidden snippet layer keeps its choice for the next load.
  TVClass_Layer* l = graphic->GetGraphicLayers()->GetLayers()->ByNumber(Snippet(*graphic, 0)->CurrentLayerID);
  l->SetVisible(false);
  // Hiding the layer alone changes only the loaded graphic. This call carries the choice over to
  // the snippet's settings, which are what gets saved.
  graphic->LAYOUTSNIPPETS_LayerOptionChanged(*l);
  EXPECT_FALSE(Snippet(*graphic, 0)->GetLayoutLayer()->LayerVisible());
}

// host embeds loop and loop embeds host. Loading must stop at the second host, yet keep loop's own
// rectangle and leave a usable document.
TEST_F(LayoutSnippets, ASnippetThatEmbedsItsParentIsRefusedAndTheLayoutStillRenders) {
  const QString host = Path("host") + QStringLiteral(".VLO");
  // Written before host.VLO exists, which is no problem because only the name is stored.
  WriteLayout("loop", 0xFF0000, QRect(600, 1100, 700, 800), {{QStringLiteral("host.VLO"), true}});
  WriteLayout("host", 0x00C000, QRect(300, 500, 800, 1000), {{QStringLiteral("loop.VLO"), true}});
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(host);
  EXPECT_EQ(Order(*graphic), QStringLiteral("host,loop"));
  // Takes the message text after its first placeholder, so the check does not depend on the name
  // filled in there.
  const QString refused = GetMsgText(2003).section(QStringLiteral("%s"), 1);
  EXPECT_TRUE(Snippet(*graphic, 0)->CurrentMessage.contains(refused)) << Snippet(*graphic, 0)->CurrentMessage.toStdString();
  EXPECT_TRUE(Snippet(*graphic, 0)->CurrentMessage.contains(GetMsgText(2015)));
  const QImage png = PortalImageOnWhite(*graphic, 600);
  ASSERT_FALSE(png.isNull());
  // The page centre is (740, 1050). It lies inside the host's rectangle, while loop's starts at y
  // 1100, so the host's green must show even with the foreground snippet drawn.
  EXPECT_EQ(png.pixelColor(png.width() / 2, png.height() / 2).rgb() & 0xFFFFFF, 0x00C000u);
}

// A missing file must not keep the next snippet from loading: the first gets a message and no
// layer, the second is drawn as usual.
TEST_F(LayoutSnippets, AMissingSnippetFileBecomesAMessageAndInactiveOnesStayOut) {
  const QString host = WriteLayout("host", 0x00C000, QRect(300, 500, 800, 1000),
                                   {{QStringLiteral("none.VLO"), true}, {QStringLiteral("other.VLO"), true}});
  WriteLayout("other", 0xFF0000, QRect(600, 1100, 700, 800));
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(host);
  EXPECT_EQ(Order(*graphic), QStringLiteral("host,other"));
  EXPECT_FALSE(Snippet(*graphic, 0)->CurrentMessage.isEmpty());
  EXPECT_EQ(Snippet(*graphic, 0)->CurrentLayerID, -1);

  // The first snippet inactive: the change check looks no further.
  graphic->LAYOUTSNIPPETS_RemoveLayouts();
  Snippet(*graphic, 0)->SetIsActive(false);
  // The file named belongs to the second snippet, which is still active. It stays out because the
  // check ends at the inactive first one; once that is active again, the same call brings "other"
  // back.
  graphic->LAYOUTSNIPPETS_CheckChanges(Snippet(*graphic, 1)->AbsoluteFileName(), true);
  EXPECT_EQ(Order(*graphic), QStringLiteral("host"));
  Snippet(*graphic, 0)->SetIsActive(true);
  graphic->LAYOUTSNIPPETS_CheckChanges(Snippet(*graphic, 1)->AbsoluteFileName(), true);
  EXPECT_EQ(Order(*graphic), QStringLiteral("host,other"));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
