// The graphic's page, the page split of drawn elements, and what the graphic answers
// its elements about its layers and pages.

#include <gtest/gtest.h>

#include "graphics/elements/flex_pages.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/section_params.h"
#include "core/messages.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Checks how a graphic's page and layers answer questions, without drawing anything. The graphic
// owns its layers, page and element list; whether a layer is output depends on the layer's own
// settings and on the current page and page count held in the page's information record. The page
// turns page units into world values and texts through its projection and unit lists, and keeps a
// history of views. Stored forms go through one stream for writing and reading, which has to be
// set back to position 0 in between.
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
  // Ranges are appended in page order, so page n finds its range at index n - 1: page 2 reads the
  // second entry, 5 to 9.
  pages.AddPictRange(0, 4);
  pages.AddPictRange(5, 9);
  pages.AddDepthRange(0, 12.5);
  pages.AddDepthRange(12.5, 30);
  // The page count is set by hand, next to the two lists of ranges.
  pages.PageCount = 2;
  const struct {
    qint32 Page, BeginPic, EndPic;
    double BeginDepth, EndDepth;
  } cases[] = {{1, 0, 4, 0, 12.5}, {2, 5, 9, 12.5, 30}, {0, 0, 0, 0, 0}, {3, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}};
  // Pages 0, 3 and -1 have no entry and answer zero instead of reaching outside the lists.
  for (const auto& c : cases) {
    EXPECT_EQ(pages.BeginPic(c.Page), c.BeginPic) << c.Page;
    EXPECT_EQ(pages.EndPic(c.Page), c.EndPic) << c.Page;
    EXPECT_EQ(pages.BeginDepth(c.Page), c.BeginDepth) << c.Page;
    EXPECT_EQ(pages.EndDepth(c.Page), c.EndDepth) << c.Page;
  }
  pages.Clear();
  EXPECT_EQ(pages.PageCount, 1);
  EXPECT_TRUE(pages.PagePictures.empty() && pages.PageDepths.empty());
  // After Clear the count is 1 but no range is stored, so page 1 has to be checked against the
  // list and not against the page count.
  EXPECT_EQ(pages.EndPic(1), 0);
}

TEST_F(GraphicPage, AGraphicHasLayersAPageAndAnElementListThatSurviveItsStoredForm) {
  auto graphic = TVClass_Graphic::CreateRoot();
  ASSERT_NE(graphic->GetGraphicLayers(), nullptr);
  ASSERT_NE(graphic->GetGraphicPageClass(), nullptr);
  ASSERT_NE(graphic->GetGraphicObjects(), nullptr);
  EXPECT_EQ(graphic->ActLayer(), 1);
  graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Texts"));
  // Makes the active layer differ from the initial 1, so that the value 2 after loading must come
  // from the stream.
  graphic->GetGraphicLayers()->SetActLayer(2);
  TVardokStream s;
  graphic->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto loaded = TVClass_Graphic::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  EXPECT_EQ(loaded->ActLayer(), 2);
  // Searched in lower case although the layer was added as "Texts": the lookup ignores case.
  EXPECT_EQ(loaded->LAYER_GetNumber(QStringLiteral("texts")), 2);
  // The page: A4 portrait, one page, the placing record at rest.
  TVClass_GraphicPage* page = loaded->GetGraphicPageClass();
  EXPECT_EQ(page->GetPageSizeX(), 2100);
  EXPECT_EQ(page->GetPageSizeY(), 2970);
  EXPECT_EQ(page->PageInformation().PageCount, 1);
  EXPECT_EQ(page->PageInformation().CurrentPage, 1);
  // The default projection: one page unit is a hundredth of a world unit.
  EXPECT_DOUBLE_EQ(page->GetWX(150), 1.5);
  EXPECT_DOUBLE_EQ(page->GetWY(-20), -0.2);
  TVL_ObjPKoord& point = page->ObjPosPoint();
  EXPECT_EQ(point.ObjPointType, PPT_Curs);
  EXPECT_EQ(point.ChangeStatus, 0);
  point.ObjPointX1 = 12;
  // The same record is read through the page's interface. Both ways must return a reference to it,
  // or a point placed through one would not be seen through the other.
  EXPECT_EQ(static_cast<IVardokGraphicPage*>(page)->ObjPosPoint().ObjPointX1, 12) << "one record per page";
}

TEST_F(GraphicPage, LayersAreOutputByDestinationAndPage) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_Layers* layers = graphic->GetGraphicLayers()->GetLayers();
  // Layer counts from 0, while ByNumber and the graphic's LAYER_ questions count from 1, so index
  // 0 is layer number 1.
  layers->Layer(0)->SetNoPrinter(true);                                            // 1: screen only
  layers->AddNewLayer(QStringLiteral("b"))->SetNoScreen(true);                     // 2: printed only
  layers->AddNewLayer(QStringLiteral("c"))->SetPageVisibility(vglpvi_FirstPageOnly);  // 3
  layers->AddNewLayer(QStringLiteral("d"))->SetPageVisibility(vglpvi_ExceptFirstLastPage);  // 4
  layers->AddNewLayer(QStringLiteral("e"))->SetPageVisibility(vglpvi_LastPageOnly);  // 5
  layers->AddNewLayer(QStringLiteral("f"))->SetPageVisibility(vglpvi_ExceptFirstPage);  // 6
  layers->AddNewLayer(QStringLiteral("g"))->SetPageVisibility(vglpvi_ExceptLastPage);  // 7
  layers->AddNewLayer(QStringLiteral("h"))->SetVisible(false);  // 8
  // Called after the last of the eight layers has its settings, so that the table covers them all.
  layers->CreateVisTab();
  TPageInformation& info = graphic->GetGraphicPageClass()->PageInformation();
  // With three pages, "last page" means page 3 and only page 2 is neither first nor last.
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
    // The page is not an argument of LAYER_IsOutput; it is taken from this shared record, which
    // must be set before each question. Layer 4, left out on the first and last page, is output on
    // page 2 only. Numbers 0 and 9 belong to no layer and are never output.
    info.CurrentPage = c.Page;
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_Screen), c.Screen) << c.Layer << " page " << c.Page;
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_Printer), c.Printer) << c.Layer << " page " << c.Page;
    // HTML output follows the printer setting: layer 1, barred from the printer, is left out there
    // too.
    EXPECT_EQ(graphic->LAYER_IsOutput(c.Layer, VLDT_HTML), c.Printer) << c.Layer << " page " << c.Page;
  }
  // The other answers of the graphic.
  EXPECT_EQ(graphic->LAYER_GetName(2), "b");
  EXPECT_EQ(graphic->LAYER_GetName(99), QString());
  EXPECT_TRUE(graphic->LAYER_IsVisible(1));
  EXPECT_FALSE(graphic->LAYER_IsVisible(8));
  EXPECT_TRUE(graphic->LAYER_IsWorkLayer(1));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(2));
  // Until now only the active layer 1 was a work layer. With all layers in use, layer 2 becomes
  // one as well, though it is not active.
  graphic->GetGraphicLayers()->SetUseAllLayers(true);
  EXPECT_TRUE(graphic->LAYER_AllEnabled());
  EXPECT_TRUE(graphic->LAYER_IsWorkLayer(2));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(8)) << "an invisible layer is no work layer";
  // An embedded layout layer stops being a work layer even while all layers are in use.
  layers->ByNumber(2)->SetEmbeddedLayoutLayer(true);
  EXPECT_FALSE(graphic->LAYER_IsOrdinary(2));
  EXPECT_FALSE(graphic->LAYER_IsWorkLayer(2));
  EXPECT_FALSE(graphic->PortalEnabled() || graphic->InPrimaryCalc() || graphic->InBackStepStore());
  graphic->AddExceptionLines({QStringLiteral("one"), QStringLiteral("two")});
  EXPECT_EQ(graphic->ExceptionStack, QStringList({"one", "two"}));
}

TEST_F(GraphicPage, PageParametersStoreThePaperCodeOrientationAndSizeOfTheirSheet) {
  auto params = TVClass_PageParams::CreateRoot();
  EXPECT_EQ(params->GetPageSizeX(), 2100);
  EXPECT_EQ(params->GetPageSizeY(), 2970);
  EXPECT_DOUBLE_EQ(params->GetPaperSize()->Width(), 21);
  EXPECT_TRUE(params->QVC_AllowOrientationChange());
  const struct {
    qint32 Index;
    bool Landscape;
    qint32 X, Y;  // the page afterwards, starting from 1000 x 1000
    quint8 StoredCode;
    bool StoredLandscape;
  } cases[] = {
      {1, true, 2970, 2100, 9, true},     {0, false, 1480, 2100, 11, false}, {5, false, 8410, 11890, quint8(-12), false},
      {6, false, 1000, 1000, 255, false}, {-1, true, 1000, 1000, 255, false},
  };
  for (const auto& c : cases) {
    // Resetting to 1000 x 1000 makes an unknown index visible: 6 and -1 must leave these values
    // alone. The params object is reused, so the sheet of an earlier case must not show in a later
    // one either.
    params->SetPageSizeX(1000);
    params->SetPageSizeY(1000);
    params->SetDefaultPageSizes(c.Index, c.Landscape);
    EXPECT_EQ(params->GetPageSizeX(), c.X) << c.Index;
    EXPECT_EQ(params->GetPageSizeY(), c.Y) << c.Index;
    TVardokStream s;
    params->SaveVardokClassToStream(s);
    s.SetPosition(0);
    auto back = TVClass_PageParams::CreateRoot();
    back->LoadVardokClassFromStream(s);
    // The code belongs to the sheet that was set. An unknown index stores 255 and no landscape,
    // even where landscape was asked for, as with -1.
    EXPECT_EQ(back->PaperCode(), c.StoredCode) << c.Index << ": the code is written before every store";
    EXPECT_EQ(back->Landscape(), c.StoredLandscape) << c.Index;
    EXPECT_EQ(back->PrevPageSizeX(), c.X) << c.Index;
    EXPECT_EQ(back->PrevPageSizeY(), c.Y) << c.Index;
    EXPECT_EQ(back->GetPageSizeX(), c.X) << c.Index;
    // The stored byte is read as a signed number: -12 is kept as 244 and comes back as -12, and
    // 255 comes back as -1, meaning no default format.
    EXPECT_EQ(back->GetDefaultPageFormat(), c.StoredCode == 255 ? -1 : qint8(c.StoredCode)) << c.Index;
  }
  params->SetDefaultPageSizes(1, false);
  // Takes a snapshot of the size in force, so it has to be called before the change: the old width
  // stays 2100 when index 2 is set next.
  params->SetOldPaperSize();
  params->SetDefaultPageSizes(2, false);
  EXPECT_EQ(params->OldPageSizeX, 2100);
  EXPECT_DOUBLE_EQ(params->OldPaperSize->Height(), 29.7) << "the previous size to compare with";
}

TEST_F(GraphicPage, ProjectedCoordinatesRunBothWays) {
  auto page = TVClass_GraphicPage::CreateRoot();
  TVClass_ProjectionParams* p = page->GetProjectionParams();
  // Paper position and world position are the same point. The distance from it is multiplied by
  // the scale and added or subtracted by direction: x 1200 lies 200 from 1000, times 0.5 is 100,
  // giving 3500100 to the right and 3499900 to the left.
  p->SetPaperPosX(1000);
  p->SetPaperPosY(2000);
  p->SetWorldPosX(3500000);
  p->SetWorldPosY(5800000);
  p->SetScaleX(0.5);
  p->SetScaleY(2);
  const struct {
    bool Right, Down;
    qint32 X, Y;
    double WX, WY;
  } cases[] = {
      {true, true, 1200, 2100, 3500100, 5800200},
      {false, true, 1200, 2100, 3499900, 5800200},
      {true, false, 1200, 2100, 3500100, 5799800},
      {false, false, 800, 1900, 3500100, 5800200},
  };
  for (const auto& c : cases) {
    p->SetXDirectionRight(c.Right);
    p->SetYDirectionDown(c.Down);
    EXPECT_DOUBLE_EQ(page->GetWX(c.X), c.WX) << c.Right << c.Down;
    EXPECT_DOUBLE_EQ(page->GetWY(c.Y), c.WY) << c.Right << c.Down;
    // The way back starts from the expected world value, so an error in GetWX cannot cancel out
    // here.
    EXPECT_EQ(page->GetPX(c.WX), c.X) << c.Right << c.Down;
    EXPECT_EQ(page->GetPY(c.WY), c.Y) << c.Right << c.Down;
  }
  // The loop ends with the direction to the left, where the same offset would be subtracted.
  p->SetXDirectionRight(true);
  EXPECT_EQ(page->GetPX(3500000.75), 1002) << "page positions are rounded (1.5 to 2)";
}

TEST_F(GraphicPage, CoordinateTextsTakeTheFittingUnit) {
  // The destructor puts the language back on every way out, also when an ASSERT ends the test
  // early.
  struct TEnglish {
    TResourceLanguage Saved = CurrentUILanguage;
    TEnglish() { CurrentUILanguage = gstr_english; }
    ~TEnglish() { CurrentUILanguage = Saved; }
  } english;
  auto page = TVClass_GraphicPage::CreateRoot();
  TVClass_ProjectionUnits* sizes = page->GetSizeUnits();
  ASSERT_EQ(sizes->UnitCount(), 3);
  EXPECT_EQ(sizes->Unit(0)->UnitName(), "km");
  EXPECT_EQ(sizes->Unit(2)->UnitName(), "cm");
  // 1250 hundredths of a centimetre are 12.50 cm; the world value in the second argument is not
  // used while projection is off.
  EXPECT_EQ(page->GetKoordTxt(1250, 0, sizes), QStringLiteral(": 12.50 cm")) << "without projection the page value";
  page->GetProjectionParams()->SetUseProjection(true);
  // A unit is taken only when the amount exceeds its factor: 250 is 2.50 m, but exactly 100 stays
  // 100.00 cm. The sign does not count for the choice, so -250000 becomes -2.50 km.
  const struct {
    double World;
    const char* Text;
  } cases[] = {{0.5, ": 0.50 cm"}, {250, ": 2.50 m"}, {-250000, ": -2.50 km"}, {100, ": 100.00 cm"}};
  for (const auto& c : cases) EXPECT_EQ(page->GetKoordTxt(0, c.World, sizes), QString::fromLatin1(c.Text)) << c.World;
  // The units come back largest first whatever order they were added in.
  auto units = TVClass_ProjectionUnits::CreateRoot();
  units->AddUnit(1, QStringLiteral("cm"));
  units->AddUnit(100000, QStringLiteral("km"));
  units->AddUnit(100, QStringLiteral("m"));
  EXPECT_EQ(units->Unit(0)->UnitName(), "km");
  EXPECT_EQ(units->Unit(1)->UnitName(), "m");

  // Status texts of the point being placed.
  page->GetProjectionParams()->SetUseProjection(false);
  TVL_ObjPKoord& o = page->ObjPosPoint();
  o.ObjPointX1 = 100;
  o.ObjPointX2 = 300;
  o.ObjPointY2 = 400;
  // The second point is read according to the type: as an end point, a radius or a size. It is
  // shown as it stands, so with X1 at 100 and X2 at 300 the width is 3.00 cm and not the
  // difference of 2.00.
  const struct {
    TVL_ObjPType Type;
    const char* PosX;
    const char* WideX;
    const char* WideY;
  } points[] = {
      {PPT_Curs, " Cur X: 1.00 cm", "", ""},
      {PPT_Line, " Pos X: 1.00 cm", " End X: 3.00 cm", " End Y: 4.00 cm"},
      {PPT_Circ, " Pos X: 1.00 cm", " Radius: 3.00 cm", ""},
      {PPT_Rect, " Pos X: 1.00 cm", " Width: 3.00 cm", " Height: 4.00 cm"},
  };
  for (const auto& c : points) {
    o.ObjPointType = c.Type;
    EXPECT_EQ(page->GetPosXTxt(), QString::fromLatin1(c.PosX)) << int(c.Type);
    EXPECT_EQ(page->GetWideXTxt(), QString::fromLatin1(c.WideX)) << int(c.Type);
    EXPECT_EQ(page->GetWideYTxt(), QString::fromLatin1(c.WideY)) << int(c.Type);
  }
  EXPECT_EQ(page->GetPageSizeYTxt(2970), QStringLiteral(" Height: 29.70 cm"));
}

TEST_F(GraphicPage, ViewsAreKeptAsAHistoryOfSixteen) {
  auto page = TVClass_GraphicPage::CreateRoot();
  TVClass_PageViews* views = page->GetPageViews();
  // A new page already has one view, on the middle of the default sheet: half of 2100 and half of
  // 2970.
  ASSERT_EQ(views->ViewCount(), 1);
  EXPECT_EQ(views->View(0)->CenterX(), 1050);
  EXPECT_EQ(views->View(0)->CenterY(), 1485);
  EXPECT_EQ(views->View(0)->Zoom(), 1);
  EXPECT_FALSE(views->AddView(1050, 1485, 1)) << "the same view twice is one entry";
  // Sixteen views are added to the one there; the limit drops the oldest, so index i now holds
  // centre i + 1.
  for (qint32 i = 1; i <= 16; ++i) page->AddView(i, i, 2);
  ASSERT_EQ(views->ViewCount(), 16);
  EXPECT_EQ(views->View(0)->CenterX(), 1) << "the seventeenth view drops the first";
  EXPECT_EQ(page->ActivePageView(), 15);
  qint32 x = 0, y = 0;
  double zoom = 0;
  // The newest view is active, so there is none to step forward to.
  EXPECT_FALSE(page->GetViewNext(x, y, zoom));
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  EXPECT_EQ(x, 15);
  ASSERT_TRUE(page->GetViewPrev(x, y, zoom));
  EXPECT_EQ(x, 14);
  // A new view after stepping back drops the views ahead of the active one.
  page->AddView(500, 500, 3);
  EXPECT_EQ(views->ViewCount(), 15);
  EXPECT_EQ(views->View(14)->CenterX(), 500);
  EXPECT_EQ(page->ActivePageView(), 14);
  // Steps back to the oldest view. The call that fails at index 0 leaves x as the last successful
  // one set it.
  while (page->GetViewPrev(x, y, zoom)) {
  }
  EXPECT_EQ(page->ActivePageView(), 0);
  EXPECT_EQ(x, 1);
  // An active view beyond the stored ones becomes the last after a load.
  page->SetActivePageView(40);
  TVardokStream s;
  page->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_GraphicPage::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->ActivePageView(), 14);
}
