// The graphic's page, the page split of drawn elements, and what the graphic answers
// its elements about its layers and pages.

#include <gtest/gtest.h>

#include "graphics/elements/flex_pages.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/framework/vardok_stream.h"

namespace {

class GraphicPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

}  // namespace

TEST_F(GraphicPage, FlexPagesAnswerRangesByOneBasedPage) {
  TFlexPages pages;
  EXPECT_EQ(pages.PageCount, 1);
  pages.AddPictRange(0, 4);
  pages.AddPictRange(5, 9);
  pages.AddDepthRange(0, 12.5);
  pages.AddDepthRange(12.5, 30);
  pages.PageCount = 2;
  const struct {
    qint32 Page, BeginPic, EndPic;
    double BeginDepth, EndDepth;
  } cases[] = {{1, 0, 4, 0, 12.5}, {2, 5, 9, 12.5, 30}, {0, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(pages.BeginPic(c.Page), c.BeginPic) << c.Page;
    EXPECT_EQ(pages.EndPic(c.Page), c.EndPic) << c.Page;
    EXPECT_EQ(pages.BeginDepth(c.Page), c.BeginDepth) << c.Page;
    EXPECT_EQ(pages.EndDepth(c.Page), c.EndDepth) << c.Page;
  }
  pages.Clear();
  EXPECT_EQ(pages.PageCount, 1);
  EXPECT_TRUE(pages.PagePictures.empty() && pages.PageDepths.empty());
  EXPECT_EQ(pages.EndPic(1), 0);
}

TEST_F(GraphicPage, AGraphicHasLayersAPageAndAnElementListThatSurviveItsStoredForm) {
  auto graphic = TVClass_Graphic::CreateRoot();
  ASSERT_NE(graphic->GetGraphicLayers(), nullptr);
  ASSERT_NE(graphic->GetGraphicPageClass(), nullptr);
  ASSERT_NE(graphic->GetGraphicObjects(), nullptr);
  EXPECT_EQ(graphic->ActLayer(), 1);
  graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Texts"));
  graphic->GetGraphicLayers()->SetActLayer(2);
  TVardokStream s;
  graphic->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto loaded = TVClass_Graphic::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  EXPECT_EQ(loaded->ActLayer(), 2);
  EXPECT_EQ(loaded->LAYER_GetNumber(QStringLiteral("texts")), 2);
  // The page: A4 portrait, one page, the placing record at rest.
  TVClass_GraphicPage* page = loaded->GetGraphicPageClass();
  EXPECT_EQ(page->GetPageSizeX(), 2100);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  EXPECT_EQ(page->PageInformation().PageCount, 1);
  EXPECT_EQ(page->PageInformation().CurrentPage, 1);
  EXPECT_EQ(page->GetWX(150), 150);
  EXPECT_EQ(page->GetWY(-20), -20);
  TVL_ObjPKoord& point = page->ObjPosPoint();
  EXPECT_EQ(point.ObjPointType, PPT_Curs);
  EXPECT_EQ(point.ChangeStatus, 0);
  point.ObjPointX1 = 12;
  EXPECT_EQ(static_cast<IVardokGraphicPage*>(page)->ObjPosPoint().ObjPointX1, 12) << "one record per page";
}

TEST_F(GraphicPage, LayersAreOutputByDestinationAndPage) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_Layers* layers = graphic->GetGraphicLayers()->GetLayers();
  layers->Layer(0)->SetNoPrinter(true);                                            // 1: screen only
  layers->AddNewLayer(QStringLiteral("b"))->SetNoScreen(true);                     // 2: printed only
  layers->AddNewLayer(QStringLiteral("c"))->SetPageVisibility(vglpvi_FirstPageOnly);  // 3
  layers->AddNewLayer(QStringLiteral("d"))->SetPageVisibility(vglpvi_ExceptFirstLastPage);  // 4
  layers->AddNewLayer(QStringLiteral("e"))->SetPageVisibility(vglpvi_LastPageOnly);  // 5
  layers->AddNewLayer(QStringLiteral("f"))->SetPageVisibility(vglpvi_ExceptFirstPage);  // 6
  layers->AddNewLayer(QStringLiteral("g"))->SetPageVisibility(vglpvi_ExceptLastPage);  // 7
  layers->AddNewLayer(QStringLiteral("h"))->SetVisible(false);  // 8
  layers->CreateVisTab();
  TPageInformation& info = graphic->GetGraphicPageClass()->PageInformation();
  info.PageCount = 3;
  const struct {
    qint32 Layer, Page;
    bool Screen, Printer;
  } cases[] = {
      {1, 1, true, false}, {2, 1, false, true}, {3, 1, true, true},  {3, 2, false, false}, {4, 1, false, false},
      {4, 2, true, true},  {4, 3, false, false}, {5, 3, true, true}, {5, 2, false, false}, {6, 1, false, false},
      {6, 3, true, true},  {7, 3, false, false}, {7, 2, true, true}, {8, 1, false, false}, {9, 1, false, false},
      {0, 1, false, false},
  };
  for (const auto& c : cases) {
    info.CurrentPage = c.Page;
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_Screen), c.Screen) << c.Layer << " page " << c.Page;
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_Printer), c.Printer) << c.Layer << " page " << c.Page;
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_HTML), c.Printer) << c.Layer << " page " << c.Page;
  }
  // The other answers of the graphic.
  EXPECT_EQ(graphic->LAYER_GetName(2), "b");
  EXPECT_EQ(graphic->LAYER_GetName(99), QString());
  EXPECT_TRUE(graphic->LAYER_IsVisible(1));
  EXPECT_FALSE(graphic->LAYER_IsVisible(8));
  EXPECT_TRUE(graphic->LAYER_IsWorkLayer(1));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(2));
  graphic->GetGraphicLayers()->SetUseAllLayers(true);
  EXPECT_TRUE(graphic->LAYER_AllEnabled());
  EXPECT_TRUE(graphic->LAYER_IsWorkLayer(2));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(8)) << "an invisible layer is no work layer";
  layers->ByNumber(2)->SetEmbeddedLayoutLayer(true);
  EXPECT_FALSE(graphic->LAYER_IsOrdinary(2));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(2));
  EXPECT_FALSE(graphic->PortalEnabled() || graphic->InPrimaryCalc() || graphic->InBackStepStore());
  graphic->AddExceptionLines({QStringLiteral("one"), QStringLiteral("two")});
  EXPECT_EQ(graphic->ExceptionStack, QStringList({"one", "two"}));
}
