// The passes of the graphic document over all of its elements, its page count and
// active page, the page extent in pixels and which layers an output shows.

#include <gtest/gtest.h>

#include <stdexcept>

#include "../elements/element_fixtures.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/link_map.h"
#include "drawing/device_context.h"

namespace {

// An element that asks for a number of pages and records its calculations and
// the clearing of its screen buffer.
class TPagedElement : public TTestElement {
  VARDOK_CLASS(TPagedElement, TTestElement)

 public:
  // The document takes the largest of these answers over its top-level elements as its page count,
  // so a test steers that count through Pages.
  qint32 CALC_GetPageCount() const override { return Pages; }
  // The name goes into the log before the possible throw, so a failing element still shows up
  // there. The suffix " first" is added while the document reports its primary calculation.
  void CalcDraw(TVDeviceContext* CalcDC) override {
    // Stays null when no parent offers the interface; the name is then logged without the suffix.
    IVardokGraphic* g = nullptr;
    ParentSupports(g);
    if (Log) Log->push_back(Basic()->ElementName() + (g && g->InPrimaryCalc() ? QStringLiteral(" first") : QString()));
    if (Fails) throw std::runtime_error("calculation failed");
    TTestElement::CalcDraw(CalcDC);
  }
  // Counts the call and still clears the real buffer through the base class.
  void ClearScreenBuffer() override {
    ++Cleared;
    TTestElement::ClearScreenBuffer();
  }

  qint32 Pages = 1;
  bool Fails = false;
  qint32 Cleared = 0;
  // Borrowed from the fixture, not owned; null turns the logging off.
  std::vector<QString>* Log = nullptr;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TPagedElement, TTestElement, 0)

namespace {

class DocumentPasses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { Graphic = TVClass_Graphic::CreateRoot(); }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  // Every element made here gets the same rectangle and writes to the one Log, so the order of
  // calls can be read across lists and groups. The list owns the new element; the returned pointer
  // is for changing its answers later.
  TPagedElement* AddPaged(TVClass_GraphicObjects* AList, const QString& AName, qint32 APages, quint8 ALayer = 1) {
    auto* e = AddKind<TPagedElement>(AList, VLOT_DrawText, AName, QRect(0, 0, 100, 100), ALayer);
    e->Pages = APages;
    e->Log = &Log;
    return e;
  }
  // A reference into the document, so tests can set the page count and current page through it as
  // well as read them.
  TPageInformation& Info() const { return Graphic->GetGraphicPageClass()->PageInformation(); }
  std::unique_ptr<TVClass_Graphic> Graphic;
  std::vector<QString> Log;
  TRecordingDC DC;
};

}  // namespace

// The top-level elements ask for 2 and 3 pages and the group member for 9. The result is 3, and
// "inner" is missing from the log, because the pass visits the top level and this test group does
// not hand the call on.
TEST_F(DocumentPasses, ARecalculationRunsInListOrderAndTakesTheLargestPageCount) {
  AddPaged(List(), QStringLiteral("a"), 2);
  AddPaged(List(), QStringLiteral("b"), 3);
  TTestGroup* group = AddGroup(List(), QStringLiteral("g"));
  AddPaged(group->GetGroupObjects(), QStringLiteral("inner"), 9);

  // Without a device context nothing happens, not even to the repaint region.
  Graphic->V4_UpdRectNew = QRect(1, 1, 5, 5);
  Graphic->CalcAllDraw(nullptr, true);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Graphic->V4_UpdRectNew, QRect(1, 1, 5, 5));

  // Placed far from the elements' rectangles at 0 to 100, so a region gathered anew from them
  // cannot touch it and an intersection could only be a leftover.
  Graphic->V4_UpdRectNew = QRect(5000, 5000, 10, 10);
  Graphic->CalcAllDraw(&DC.DC, true);
  EXPECT_EQ(Log, std::vector<QString>({"a first", "b first"})) << "top-level elements, knowing it is the first pass";
  EXPECT_FALSE(Graphic->InPrimaryCalc());
  EXPECT_FALSE(Graphic->V4_UpdRectNew.intersects(QRect(5000, 5000, 10, 10))) << "the old repaint region is emptied";
  EXPECT_EQ(Info().PageCount, 3) << "members of groups answer through their group";
  // Elements append to the log, so it is emptied to show the second pass alone. With false as
  // second argument the names come without " first".
  Log.clear();
  Graphic->CalcAllDraw(&DC.DC, false);
  EXPECT_EQ(Log, std::vector<QString>({"a", "b"}));
}

// "a" completes, "b" throws and "c" is not reached. The page count stays 1 although "a" asked for
// 4, so it is taken over after the whole pass and not element by element.
TEST_F(DocumentPasses, AFailingRecalculationEndsThePassAndKeepsThePageCount) {
  AddPaged(List(), QStringLiteral("a"), 4);
  TPagedElement* b = AddPaged(List(), QStringLiteral("b"), 6);
  AddPaged(List(), QStringLiteral("c"), 1);
  b->Fails = true;
  EXPECT_THROW(Graphic->CalcAllDraw(&DC.DC, true), std::runtime_error);
  EXPECT_EQ(Log, std::vector<QString>({"a first", "b first"}));
  EXPECT_FALSE(Graphic->InPrimaryCalc()) << "the state is taken back on failure too";
  EXPECT_EQ(Info().PageCount, 1);
}

// Two different rules meet here. Asking for a page outside 1 to 3 leads to page 1, so 4 gives 1
// and not 3; a shrinking page count, however, moves the active page to the new last page.
TEST_F(DocumentPasses, TheActivePageStaysWithinThePageCount) {
  TPagedElement* a = AddPaged(List(), QStringLiteral("a"), 3);
  TTestGroup* group = AddGroup(List(), QStringLiteral("g"));
  TPagedElement* inner = AddPaged(group->GetGroupObjects(), QStringLiteral("inner"), 1);
  // Collects the page counts without a calculation pass, so no device context is needed.
  Graphic->SetGRLPagesC();
  ASSERT_EQ(Info().PageCount, 3);
  const struct {
    qint32 Asked, Active;
  } cases[] = {{2, 2}, {3, 3}, {0, 1}, {4, 1}, {-5, 1}, {1, 1}};
  for (const auto& c : cases) {
    Graphic->SetActiveGraphPage(c.Asked);
    EXPECT_EQ(Graphic->GetActiveGraphPage(), c.Active) << c.Asked;
    EXPECT_EQ(Graphic->LinkMapItems()->PageNumber, c.Active) << c.Asked;
  }
  // Six requests give six clearings, including those that ask for page 1 while it is already
  // active. The recount before them, which moved no page, adds none.
  EXPECT_EQ(a->Cleared, 6);
  EXPECT_EQ(inner->Cleared, 6) << "screen buffers are cleared at any depth";
  // Fewer pages move an active page beyond them to the last page.
  Graphic->SetActiveGraphPage(3);
  a->Pages = 2;
  Graphic->SetGRLPagesC();
  EXPECT_EQ(Info().PageCount, 2);
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 2);
  a->Pages = 0;
  Graphic->SetGRLPagesC();
  EXPECT_EQ(Info().PageCount, 1) << "at least one page";
}

// The search ignores case: "TITLE" finds "Title". On layer 1 lie "Title" and "x", on layer 2 the
// group and "title", and "other" on layer 0 adds to none of the checked counts.
TEST_F(DocumentPasses, ElementsAreFoundByNameAndCountedPerLayer) {
  TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
  layers->AddNewLayer(QStringLiteral("two"));
  layers->AddNewLayer(QStringLiteral("three"));
  AddPaged(List(), QStringLiteral("Title"), 1, 1);
  TTestGroup* group = AddGroup(List(), QStringLiteral("g"), {}, 2);
  AddPaged(group->GetGroupObjects(), QStringLiteral("title"), 1, 2);
  AddPaged(group->GetGroupObjects(), QStringLiteral("other"), 1, 0);
  AddPaged(List(), QStringLiteral("x"), 1, 1);

  auto found = TV_Vardok::CreateRoot();
  Graphic->FindElementsByName(QStringLiteral("TITLE"), found.get());
  ASSERT_EQ(found->Count(), 1) << "the top-level elements answer; this group does not look inside";
  EXPECT_EQ(dynamic_cast<TVClass_GraphicElementar*>(found->CollectionItemClass(0))->Basic()->ElementName(), "Title");
  // Empties the result so the next search is counted alone. The elements themselves stay in the
  // document, as the layer counts below still include them.
  found->DeleteAll();
  Graphic->FindElementsByName(QStringLiteral("nobody"), found.get());
  EXPECT_EQ(found->Count(), 0);

  Graphic->CountLayerElements();
  EXPECT_EQ(layers->ByNumber(1)->ObjCount, 2);
  EXPECT_EQ(layers->ByNumber(2)->ObjCount, 2) << "the group and its member";
  EXPECT_EQ(layers->ByNumber(3)->ObjCount, 0);

  // Elements that all lie on layer 0 leave every count at 0.
  auto bare = TVClass_Graphic::CreateRoot();
  AddPaged(bare->GetGraphicObjects(), QStringLiteral("z"), 1, 0);
  // A stale value shows that counting resets the old number even when no element adds to it.
  bare->GetGraphicLayers()->GetLayers()->Layer(0)->ObjCount = 7;
  bare->CountLayerElements();
  EXPECT_EQ(bare->GetGraphicLayers()->GetLayers()->Layer(0)->ObjCount, 0);
}

// The visibility table and the calculation come before the collection is made. The clip rectangle
// reaches far beyond the elements, so clipping leaves out neither of the two.
TEST_F(DocumentPasses, TheOutputCollectionTakesTheElementsToDraw) {
  AddPaged(List(), QStringLiteral("a"), 1);
  AddPaged(List(), QStringLiteral("b"), 1);
  auto collection = TV_Vardok::CreateRoot();
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.ClipRect = QRect(-10000, -10000, 100000, 100000);
  Graphic->GetGraphicLayers()->GetLayers()->CreateVisTab();
  Graphic->CalcAllDraw(&DC.DC, false);
  Graphic->CreateOutPutCollection(options, collection.get());
  EXPECT_EQ(collection->Count(), 2);
  // The elements still belong to the document, so the collection lets go of them before it is
  // destroyed.
  collection->DeleteAll();
}

// Page sizes are in tenths of a millimetre. The longer side becomes MaxExtend and the other
// follows: for A4 portrait 2100 * 1000 / 2970 = 707. The resolution is the pixels over the longer
// side in metres: 1000 / 0.297 = 3367, and 2000 / 0.42 = 4761.9 is rounded to 4762.
TEST_F(DocumentPasses, ThePageExtentInPixelsKeepsTheAspect) {
  TVClass_PageParams* params = Graphic->GetGraphicPageClass()->GetPageParams();
  const struct {
    qint32 PageX, PageY, MaxExtend, W, H, PixelsPerMeter;
  } cases[] = {
      {2100, 2970, 1000, 707, 1000, 3367},  // A4 portrait
      {2970, 2100, 1000, 1000, 707, 3367},  // A4 landscape
      {4200, 2970, 2000, 2000, 1414, 4762},
      {1000, 1000, 500, 500, 500, 5000},
  };
  for (const auto& c : cases) {
    params->SetPageSizeX(c.PageX);
    params->SetPageSizeY(c.PageY);
    EXPECT_EQ(Graphic->GetMaxExtend(), qMax(c.PageX, c.PageY));
    qint32 w = 0, h = 0, ppm = 0;
    Graphic->GetMaxExtendSize(c.MaxExtend, w, h, ppm);
    EXPECT_EQ(w, c.W) << c.PageX << "x" << c.PageY;
    EXPECT_EQ(h, c.H) << c.PageX << "x" << c.PageY;
    EXPECT_EQ(ppm, c.PixelsPerMeter) << c.PageX << "x" << c.PageY;
  }
}

// HTML follows the screen flag of a layer, as layer 4 shows, while DXF ignores both the screen and
// the printer flag. In a quick layout the page visibility counts for all four destinations: layer
// 2 is hidden everywhere on page 1.
TEST_F(DocumentPasses, OutputLayersFollowTheDestinationAndTheirPageVisibility) {
  TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
  layers->AddNewLayer(QStringLiteral("b"))->SetPageVisibility(vglpvi_ExceptFirstPage);  // 2
  layers->AddNewLayer(QStringLiteral("c"))->SetNoPrinter(true);                         // 3
  layers->AddNewLayer(QStringLiteral("d"))->SetNoScreen(true);                          // 4
  // Comes after the flags are set, since the answers below are read from the tables it builds.
  layers->CreateVisTab();
  Info().PageCount = 3;
  const struct {
    bool Quick;
    qint32 Layer, Page;
    bool Screen, Printer, DXF, HTML;
  } cases[] = {
      // The printer applies the page visibility; the screen of a layout does not.
      {false, 2, 1, true, false, true, true},
      {false, 2, 2, true, true, true, true},
      {false, 3, 1, true, false, true, true},
      {false, 4, 1, true, true, true, false},
      // A quick layout shows the screen table and the page visibility on the screen.
      {true, 2, 1, false, false, false, false},
      {true, 2, 3, true, true, true, true},
      {true, 4, 2, false, true, true, false},
      // A number without a layer keeps the answer of the tables.
      {false, 99, 1, true, true, true, true},
  };
  for (const auto& c : cases) {
    Graphic->SetIsQuickLayout(c.Quick);
    // The query takes only a layer and a destination; the page and the layout mode are read from
    // the document, so both are set before each group of checks.
    Info().CurrentPage = c.Page;
    EXPECT_EQ(Graphic->LAYER_IsVisibleForOutput(c.Layer, VLDT_Screen), c.Screen) << c.Layer << " p" << c.Page;
    EXPECT_EQ(Graphic->LAYER_IsVisibleForOutput(c.Layer, VLDT_Printer), c.Printer) << c.Layer << " p" << c.Page;
    EXPECT_EQ(Graphic->LAYER_IsVisibleForOutput(c.Layer, VLDT_DXF), c.DXF) << c.Layer << " p" << c.Page;
    EXPECT_EQ(Graphic->LAYER_IsVisibleForOutput(c.Layer, VLDT_HTML), c.HTML) << c.Layer << " p" << c.Page;
  }
}
