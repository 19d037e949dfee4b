/*
 * Checks how a TGlobalDataModule finds the painter, paint device and context type for an element
 * in an object tree. The lookup tests build a root that implements the context interface, hang
 * elements below it and query the module about them, so an element's answer comes from its
 * ancestors. Display trees lead to the module's own canvas, while export trees lead to whatever
 * painter was last handed to SetExportCanvas. The last tests cover the process-wide module and the
 * screen centre reported by the UI bridge, which is why main creates a graphical application
 * before any test runs.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include "framework/classes/render_context.h"
#include "core/ui_bridge.h"
#include "framework/persistent/tv_vardok.h"

namespace {

// A graphic that is laid out for the screen or for an export.
class TRenderGraphic : public TV_Vardok, public IVardokRenderContext {
  VARDOK_CLASS(TRenderGraphic, TV_Vardok)

 public:
  TVardokRenderContext Context = RC_Display;
  TVardokRenderContext GetVardokRenderContext() override { return Context; }
};
VARDOK_IMPLEMENT_CLASS(TRenderGraphic, TV_Vardok, 2401)

class TRenderElement : public TV_Vardok {
  VARDOK_CLASS(TRenderElement, TV_Vardok)
};
VARDOK_IMPLEMENT_CLASS(TRenderElement, TV_Vardok, 2402)

TRenderGraphic* Graphic(std::unique_ptr<TV_Vardok>& Holder, TVardokRenderContext Context) {
  // Holder owns the tree; the returned pointer is only borrowed and dies with Holder, as do all
  // children added below it.
  Holder = TV_Vardok::CreateRoot(TRenderGraphic::StaticClass());
  auto* g = static_cast<TRenderGraphic*>(Holder.get());
  g->Context = Context;
  return g;
}

TEST(RenderContextTest, WithoutInterfaceThereIsNoCanvas) {
  TGlobalDataModule module;
  EXPECT_EQ(module.GetRenderCanvas(nullptr), nullptr);
  EXPECT_EQ(module.GetRenderContext(nullptr), nullptr);
  // RC_Display is also the answer when no context is declared, even for a null element, so the
  // type alone does not prove that a canvas exists.
  EXPECT_EQ(module.GetRenderContextType(nullptr), RC_Display);
  auto root = TV_Vardok::CreateRoot(TRenderElement::StaticClass());
  TV_Vardok* element = root->AddClassToCollection(TRenderElement::StaticClass());
  EXPECT_EQ(module.GetRenderCanvas(element), nullptr);
  EXPECT_EQ(module.GetRenderContext(element), nullptr);
  EXPECT_EQ(module.GetRenderContextType(element), RC_Display);
}

TEST(RenderContextTest, DisplayElementsShareOneCanvasAt96Dpi) {
  TGlobalDataModule module;
  std::unique_ptr<TV_Vardok> holder;
  TRenderGraphic* g = Graphic(holder, RC_Display);
  TV_Vardok* e1 = g->AddClassToCollection(TRenderElement::StaticClass());
  TV_Vardok* e2 = e1->AddClassToCollection(TRenderElement::StaticClass());
  QPainter* canvas = module.GetRenderCanvas(e1);
  ASSERT_NE(canvas, nullptr);
  // e2 sits two levels below the graphic, so the search has to pass through e1, which declares no
  // context.
  EXPECT_EQ(module.GetRenderCanvas(e2), canvas);
  EXPECT_EQ(module.GetDisplayCanvas(), canvas);
  QPaintDevice* dc = module.GetRenderContext(e2);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->logicalDpiX(), 96);
  EXPECT_EQ(dc->logicalDpiY(), 96);
  // Texts can be measured on it.
  EXPECT_GT(canvas->fontMetrics().horizontalAdvance(QStringLiteral("Borehole")), 0);
  EXPECT_EQ(module.GetRenderContextType(e2), RC_Display);
}

TEST(RenderContextTest, ExportElementsGetTheExportCanvasOnlyWhenSet) {
  TGlobalDataModule module;
  std::unique_ptr<TV_Vardok> holder;
  TRenderGraphic* g = Graphic(holder, RC_Export);
  TV_Vardok* e = g->AddClassToCollection(TRenderElement::StaticClass());
  // An export element without an export canvas gets null instead of falling back to the display
  // canvas, although its type is already RC_Export.
  EXPECT_EQ(module.GetRenderCanvas(e), nullptr);
  EXPECT_EQ(module.GetRenderContext(e), nullptr);
  EXPECT_EQ(module.GetRenderContextType(e), RC_Export);
  QImage page(200, 100, QImage::Format_ARGB32);
  QPainter exportCanvas(&page);
  module.SetExportCanvas(&exportCanvas);
  EXPECT_EQ(module.GetRenderCanvas(e), &exportCanvas);
  EXPECT_EQ(module.GetRenderContext(e), &page);
  // The module outlives exportCanvas and page, which are declared later and so destroyed first;
  // clearing the pointer keeps it from outliving its painter.
  module.SetExportCanvas(nullptr);
  EXPECT_EQ(module.GetRenderCanvas(e), nullptr);
}

TEST(RenderContextTest, AncestorAnswersBeforeTheObjectItself) {
  TGlobalDataModule module;
  std::unique_ptr<TV_Vardok> holder;
  TRenderGraphic* outer = Graphic(holder, RC_Export);
  auto* inner = static_cast<TRenderGraphic*>(
      outer->AddClassToCollection(TRenderGraphic::StaticClass()));
  inner->Context = RC_Display;
  // The inner graphic says RC_Display, yet the outer one's RC_Export wins.
  EXPECT_EQ(module.GetRenderContextType(inner), RC_Export);
  // A graphic without such an ancestor answers for itself.
  EXPECT_EQ(module.GetRenderContextType(outer), RC_Export);
  outer->Context = RC_Display;
  EXPECT_EQ(module.GetRenderCanvas(outer), module.GetDisplayCanvas());
}

TEST(RenderContextTest, TheProcessWideModuleIsOneObject) {
  EXPECT_EQ(&GlobalDataModule(), &GlobalDataModule());
  EXPECT_NE(GlobalDataModule().GetDisplayCanvas(), nullptr);
}

// The UI bridge reads the screen without linking the GUI module.
TEST(RenderContextTest, BridgeCentreIsTheScreenCentreOfAGraphicalApplication) {
  const QSize screen = PrimaryScreenSize();
  ASSERT_FALSE(screen.isEmpty());
  EXPECT_EQ(screen, QGuiApplication::primaryScreen()->geometry().size());
  EXPECT_EQ(TVardokUIBridge().UICurrentActiveCenter(),
            QPoint(screen.width() / 2, screen.height() / 2));
}

}  // namespace

// Fonts need a graphical application; without a display it runs offscreen.
int main(int argc, char** argv) {
  // The platform plugin is chosen while QGuiApplication is constructed, so the variable must be
  // set before that. A value from the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
