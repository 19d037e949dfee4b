// The drawing road of elements: the visibility rule, the base drawing with its
// placeholder box, the screen buffer recorded once and replayed, the bitmap copy of
// the buffer, the collections of output and names, and a page drawn into PDF and SVG.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

#include "element_fixtures.h"
#include "graphics/elements/graphic_layers.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/render_check.h"

namespace {

// Colours are written with red in the low byte and blue in the high one, so 0x0000FF is red and
// shows up as "#ff0000" in the SVG text checked further down. Pixel() turns this order into the
// one QImage uses.
constexpr quint32 Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;

// Each test gets a fresh graphic with three layers: number 1 is ordinary, number 2 shows on the
// screen but is not printed, number 3 is hidden. Tests refer to the layers by these numbers, so a
// layer added between them would shift the cases.
class DrawingPipeline : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Graphic = TVClass_Graphic::CreateRoot();
    TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    layers->AddNewLayer(QStringLiteral("Not printed"))->SetNoPrinter(true);  // number 2
    layers->AddNewLayer(QStringLiteral("Hidden"))->SetVisible(false);        // number 3
    // Called after both layers have their flags, so that the table is made from the final
    // settings.
    layers->CreateVisTab();
  }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  // Options for a whole A4 page to a destination.
  static TVL_DrawOptions PageOptions(TVL_DestType ADest = VLDT_Screen) {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = ADest;
    // The clip has to be set by hand: options fresh from InitDrawOptions draw nothing, as the test
    // of the empty clip rectangle shows.
    o.ClipRect = RectLTRB(0, 0, 2100, 2970);
    return o;
  }
  // A page of 210 x 297 pixels: ten world units a pixel.
  static TWO_System PageWorld(double AScale = 0.1) {
    // The scale gives the pixel size of the whole page: 0.1 makes 210 x 297 pixels and 0.2 makes
    // 420 x 594. A world position times the scale is therefore the pixel to look at.
    return TWO_System(0, 0, 2100, 2970, 0, 0, qRound(2100 * AScale), qRound(2970 * AScale), false, UnFit);
  }
  std::unique_ptr<TVClass_Graphic> Graphic;
};

QRgb Pixel(quint32 AColor) { return ColorFromRef(AColor).rgb(); }

// Counts exact matches, so a blended edge pixel counts for no colour and an expected number such
// as 20 * 40 also proves sharp edges. Without an area the whole image is counted.
qint32 CountColor(const QImage& AImage, quint32 AColor, const QRect& AArea = QRect()) {
  // The area is cut to the image, so that pixel() is not asked for a position outside it.
  const QRect area = AArea.isNull() ? AImage.rect() : AArea.intersected(AImage.rect());
  qint32 n = 0;
  // The bottom() and right() of a QRect are the last row and column inside it, hence the
  // comparison with <=.
  for (qint32 y = area.top(); y <= area.bottom(); ++y)
    for (qint32 x = area.left(); x <= area.right(); ++x) n += AImage.pixel(x, y) == Pixel(AColor);
  return n;
}

// ---- The visibility rule -------------------------------------------------------------------

TEST_F(DrawingPipeline, TheVisibilityRuleTestsKindLayerSelectionAreaAndLayerOutputInThisOrder) {
  // Each row changes little against the plain case, so a failure points at one condition.
  // OnlyLayer -1 means no restriction, and the row for hidden layer 3 shows that naming a layer
  // narrows the drawing but does not make a hidden layer visible. The element covers units 100 to
  // 299 both ways: a clip starting at 300 only touches it, one starting at 299 shares a single
  // unit and draws it.
  const QRect page = RectLTRB(0, 0, 2100, 2970);
  const struct {
    const char* Case;
    quint8 Kind, Layer;
    bool Selected;
    TVL_DestType Dest;
    bool OnlyPolys;
    qint32 OnlyLayer;
    bool OnlySelected;
    QRect Clip;
    bool Drawn;
  } cases[] = {
      {"plain", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, false, page, true},
      {"only polys skips a rectangle", VLOT_DrawRectangle, 1, false, VLDT_Screen, true, -1, false, page, false},
      {"only polys draws a line", VLOT_DrawLine, 1, false, VLDT_Screen, true, -1, false, page, true},
      {"only polys draws a polyline", VLOT_DrawPolyLine, 1, false, VLDT_Screen, true, -1, false, page, true},
      {"hidden layer", VLOT_DrawRectangle, 3, false, VLDT_Screen, false, -1, false, page, false},
      {"only layer 3 on hidden layer 3", VLOT_DrawRectangle, 3, false, VLDT_Screen, false, 3, false, page, false},
      {"only layer 1", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, 1, false, page, true},
      {"only layer 2", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, 2, false, page, false},
      {"only selected, not selected", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, true, page, false},
      {"only selected, selected", VLOT_DrawRectangle, 1, true, VLDT_Screen, false, -1, true, page, true},
      {"empty clip rectangle", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, false, QRect(0, 0, 0, 0), false},
      {"clip elsewhere", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, false, RectLTRB(500, 500, 600, 600), false},
      {"clip touching the right edge", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, false,
       RectLTRB(300, 100, 400, 300), false},
      {"clip one unit inside", VLOT_DrawRectangle, 1, false, VLDT_Screen, false, -1, false,
       RectLTRB(299, 299, 400, 400), true},
      {"not printed layer on the screen", VLOT_DrawRectangle, 2, false, VLDT_Screen, false, -1, false, page, true},
      {"not printed layer printed", VLOT_DrawRectangle, 2, false, VLDT_Printer, false, -1, false, page, false},
      {"not printed layer to HTML", VLOT_DrawRectangle, 2, false, VLDT_HTML, false, -1, false, page, false},
      {"printed layer to HTML", VLOT_DrawRectangle, 1, false, VLDT_HTML, false, -1, false, page, true},
  };
  // Every case has an element of its own, freed at the end of the pass. It must not outlive the
  // pass, because it holds a pointer to the log declared here.
  for (const auto& c : cases) {
    std::vector<QString> log;
    TTestElement* e = AddElement(List(), c.Kind, QStringLiteral("e"), QRect(100, 100, 200, 200), c.Layer);
    e->Basic()->SetSelected(c.Selected);
    e->DrawLog = &log;
    // The element changes the options it draws with: never the caller's.
    e->OnDraw = [](TVL_DrawOptions& o) { o.OnlyLayer = 99; };
    TVL_DrawOptions o = PageOptions(c.Dest);
    o.OnlyPolys = c.OnlyPolys;
    o.OnlyLayer = c.OnlyLayer;
    o.DrawOnlySelected = c.OnlySelected;
    o.ClipRect = c.Clip;
    // The copy is taken just before drawing. OnDraw writes 99 into OnlyLayer, so a drawing that
    // handed on the caller's options would differ from it afterwards.
    const TVL_DrawOptions before = o;
    TVRecordingDeviceContext dc;
    // NeedsDraw gives the bare answer and CheckDraw acts on it. Both have to agree, and the log
    // tells whether the content was really painted.
    EXPECT_EQ(e->NeedsDraw(o), c.Drawn) << c.Case;
    EXPECT_EQ(e->CheckDraw(&dc, nullptr, PageWorld(), o), c.Drawn) << c.Case;
    EXPECT_EQ(log.size(), c.Drawn ? 1u : 0u) << c.Case;
    EXPECT_EQ(o.OnlyLayer, before.OnlyLayer) << c.Case << ": drawn with a copy";
    // The output collection takes what the rule lets through, without owning it.
    auto collection = TV_Vardok::CreateRoot();
    e->CreateOutPutCollection(o, collection.get());
    EXPECT_EQ(collection->Count(), c.Drawn ? 1 : 0) << c.Case;
    // The element still belongs to the list, which frees it on the next line, so the collection
    // has to let go of it first.
    collection->DeleteAll();
    List()->FreeI(e);
  }
  // Outside a graphic nothing is visible.
  auto alone = TV_Vardok::CreateRoot(TTestElement::StaticClass());
  // CreateRoot hands back the base type. The cast is valid because the class passed in was
  // TTestElement.
  auto* e = static_cast<TTestElement*>(alone.get());
  e->SetElementRectangle(QRect(100, 100, 200, 200));
  EXPECT_FALSE(e->NeedsDraw(PageOptions()));
}

TEST_F(DrawingPipeline, AnEmptyClipRectangleDrawsNothingAndThePageClipDrawsAll) {
  // Three squares start at x = 100, 600 and 1100, each 400 units wide, which leaves gaps of 100
  // units. On the page world each is 40 x 40 pixels.
  for (qint32 i = 0; i < 3; ++i) {
    TTestElement* e = AddElement(List(), VLOT_DrawRectangle, QStringLiteral("e"), QRect(100 + i * 500, 100, 400, 400));
    e->FillColor = Red;
  }
  // These options keep the clip rectangle InitDrawOptions gives them, which is the case under
  // test.
  TVL_DrawOptions o;
  InitDrawOptions(1, o);
  TVImageDeviceContext empty(210, 297);
  List()->DrawAll(&empty, nullptr, PageWorld(), o);
  EXPECT_EQ(CountNonWhite(empty.TakeImage()), 0);
  TVImageDeviceContext full(210, 297);
  List()->DrawAll(&full, nullptr, PageWorld(), PageOptions());
  const QImage image = full.TakeImage();
  KeepRender(image, "pipeline_page");
  EXPECT_EQ(CountColor(image, Red), 3 * 40 * 40);
  // A repaint area takes the elements that reach into it, each whole.
  TVImageDeviceContext part(210, 297);
  TVL_DrawOptions area = PageOptions();
  // The area from 550 to 700 reaches only the middle square, which spans 600 to 1000. The first
  // ends at 500 and the last begins at 1100.
  area.ClipRect = RectLTRB(550, 0, 700, 200);
  List()->DrawAll(&part, nullptr, PageWorld(), area);
  const QImage partImage = part.TakeImage();
  EXPECT_EQ(CountColor(partImage, Red), 40 * 40);
  // Pixel 70 is world position 700, just past the repaint area. Red there shows that the area
  // selects elements and does not cut them.
  EXPECT_EQ(partImage.pixel(70, 20), Pixel(Red));
}

// ---- The placeholder box of failed calculations ----------------------------------------------

// The placeholder box of an element at (100, 100)-(300, 300) on the page world: blue
// dots along the outline (21 x 21 pixels from (10, 10): the right and bottom edges
// are drawn on the element's last world unit), nothing else.
void ExpectPlaceholderBox(const QImage& AImage, bool AExpected, const char* ACase) {
  const QRect outline(10, 10, 21, 21);
  // A missing box means a fully white image, so leftovers of any other colour fail as well.
  const qint32 blue = CountColor(AImage, Blue);
  if (!AExpected) {
    EXPECT_EQ(CountNonWhite(AImage), 0) << ACase;
    return;
  }
  EXPECT_EQ(blue, CountNonWhite(AImage)) << ACase << ": only blue";
  // One pixel is taken off each side, which leaves the inner 19 x 19 pixels. A filled box would
  // put blue there.
  EXPECT_EQ(CountColor(AImage, Blue, outline.adjusted(1, 1, -1, -1)), 0) << ACase << ": hollow";
  // Dotted: along the top edge blue and white alternate.
  qint32 onTop = 0;
  for (qint32 x = outline.left(); x <= outline.right(); ++x) onTop += AImage.pixel(x, outline.top()) == Pixel(Blue);
  // Of the 21 pixels along the top edge between 5 and 16 have to be blue. This tells dots from a
  // solid line and from an empty edge without fixing the exact pattern.
  EXPECT_GT(onTop, 4) << ACase;
  EXPECT_LT(onTop, outline.width() - 4) << ACase;
  EXPECT_EQ(AImage.pixel(outline.left(), outline.top()), Pixel(Blue)) << ACase << ": from the corner";
}

TEST_F(DrawingPipeline, AnUncalculatedElementShowsTheBlueDottedBoxOnlyWhereTheOptionsAskForIt) {
  // The two flags are set against each other in every row, so reading the wrong one turns the
  // answer round. NoDataScreen counts for the screen, NoDataOther for the printer and HTML.
  const struct {
    const char* Case;
    TVL_DestType Dest;
    bool NoDataScreen, NoDataOther, Box;
  } cases[] = {
      {"printer without no-data marks", VLDT_Printer, true, false, false},
      {"printer with no-data marks", VLDT_Printer, false, true, true},
      {"screen with no-data marks", VLDT_Screen, true, false, true},
      {"screen without", VLDT_Screen, false, true, false},
      {"HTML with no-data marks", VLDT_HTML, false, true, true},
  };
  // Two kinds of element take different drawing roads: the chart is recorded into a screen buffer,
  // the other paints generated elements. Both cover the same rectangle and are drawn one at a
  // time, so one expected box serves for both.
  TTestElement* chart = AddElement(List(), VLOT_DrawVDChart, QStringLiteral("chart"), QRect(100, 100, 200, 200));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->FillColor = Red;
  std::vector<QString> log;
  chart->DrawLog = &log;
  auto* generating = List()->AddClassToCollection<TTestGeneratingElement>();
  generating->Basic()->SetIdent(VLOT_DrawGraphicLegend);
  generating->Basic()->SetLayer(1);
  generating->SetElementRectangle(QRect(100, 100, 200, 200));
  generating->Generated = {QRect(120, 120, 50, 50)};
  generating->DrawLog = &log;
  for (TVClass_GraphicElementar* e : std::initializer_list<TVClass_GraphicElementar*>{chart, generating}) {
    e->CalcOK = false;
    for (const auto& c : cases) {
      TVImageDeviceContext dc(210, 297);
      // The green pen and brush serve two checks: they must be selected again afterwards, and a
      // box painted or filled with them would break the rule that only blue appears.
      const TDCPen pen = TDCPen::Create(PS_SOLID, 3, Green);
      dc.SelectPen(pen);
      dc.SelectBrush(TDCBrush::Solid(Green));
      TVL_DrawOptions o = PageOptions(c.Dest);
      o.NoDataScreen = c.NoDataScreen;
      o.NoDataOther = c.NoDataOther;
      // The result is true even when no box is painted. It says that the element passed the
      // visibility rule, not that something reached the device.
      EXPECT_TRUE(e->CheckDraw(&dc, nullptr, PageWorld(), o)) << c.Case;
      EXPECT_EQ(dc.CurrentPen(), pen) << c.Case << ": the pen comes back";
      EXPECT_EQ(dc.CurrentBrush(), TDCBrush::Solid(Green)) << c.Case;
      const QImage image = dc.TakeImage();
      if (c.Box && c.Dest == VLDT_Screen) KeepRender(image, "pipeline_placeholder");
      ExpectPlaceholderBox(image, c.Box, c.Case);
    }
  }
  EXPECT_TRUE(log.empty()) << "no content painted";
  // Calculated, the generated elements are drawn instead, below the graphic.
  generating->CalcOK = true;
  TVImageDeviceContext dc(210, 297);
  TVL_DrawOptions printer = PageOptions(VLDT_Printer);
  generating->CheckDraw(&dc, nullptr, PageWorld(), printer);
  const QImage image = dc.TakeImage();
  // The generated rectangle of 50 x 50 units gives 5 x 5 pixels. No blue beside it means the box
  // is left out once the calculation has succeeded.
  EXPECT_EQ(CountColor(image, Green), 5 * 5);
  EXPECT_EQ(CountColor(image, Blue), 0);
  EXPECT_EQ(generating->GraphicOfGenerated, static_cast<IVardokGraphic*>(Graphic.get()));
  EXPECT_EQ(log, std::vector<QString>({"generated"}));
  // Generated elements are never selected, yet a selected-only drawing shows them.
  generating->Basic()->SetSelected(true);
  TVL_DrawOptions selected = PageOptions(VLDT_Printer);
  // The element itself is selected and so passes the rule. Its generated elements are not, so the
  // restriction has to be lifted for them, and in a copy: the last line still finds the caller's
  // option set.
  selected.DrawOnlySelected = true;
  TVRecordingDeviceContext rec;
  generating->CheckDraw(&rec, nullptr, PageWorld(), selected);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(selected.DrawOnlySelected);
}

// ---- The screen buffer ---------------------------------------------------------------------------

TEST_F(DrawingPipeline, TheScreenIsRecordedOnceInPrinterMannerAndReplayedUntilTheNextCalculation) {
  TTestElement* chart = AddElement(List(), VLOT_DrawVDChart, QStringLiteral("chart"), QRect(100, 100, 200, 400));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->CalcOK = true;
  chart->FillColor = Red;
  // The log grows by one entry for each real painting of the content, so its size tells a
  // recording or a direct drawing from a replay. It runs through this test as 1, 1, 1, 3, 4, 5 and
  // 6.
  std::vector<QString> log;
  chart->DrawLog = &log;
  std::vector<TVL_DestType> seen;
  chart->OnDraw = [&](TVL_DrawOptions& o) { seen.push_back(o.OutDest); };
  // Each call draws on a new white image, so a replay that painted nothing could not pass on the
  // pixels of an earlier drawing.
  auto draw = [&](const TWO_System& AWorld, TVL_DrawOptions AOptions, qint32 AWidth = 210, qint32 AHeight = 297) {
    TVImageDeviceContext dc(AWidth, AHeight);
    List()->DrawAll(&dc, nullptr, AWorld, AOptions);
    return dc.TakeImage();
  };
  const QImage first = draw(PageWorld(), PageOptions());
  // The size checked below follows from the world unit of 0.1 mm: 200 units are 20 mm, and 20 /
  // 25.4 * 96 = 75.6 gives 76 pixels or 760 recording units. The height of 400 units gives 151.2,
  // so 151 pixels and 1510 units.
  ASSERT_NE(chart->ScreenBuffer(), nullptr);
  EXPECT_EQ(seen, std::vector<TVL_DestType>({VLDT_Printer})) << "recorded as for the printer";
  // 20 x 40 pixels on the 96-dpi reference, ten recording units a pixel.
  EXPECT_EQ(chart->ScreenBuffer()->Size, QSize(760, 1510));
  const QImage second = draw(PageWorld(), PageOptions());
  EXPECT_EQ(log.size(), 1u) << "the second drawing replays without painting";
  EXPECT_EQ(first, second);
  // The count over the whole image and the count inside the element's own rectangle are equal, so
  // the replay fills that rectangle and spills nowhere.
  EXPECT_EQ(CountColor(first, Red), 20 * 40);
  EXPECT_EQ(CountColor(first, Red, QRect(10, 10, 20, 40)), 20 * 40);
  // Zooming stretches the recording.
  const QImage zoomed = draw(PageWorld(0.2), PageOptions(), 420, 594);
  EXPECT_EQ(log.size(), 1u);
  // At twice the scale the element at (100, 100) moves to pixel (20, 20) and covers 40 x 80
  // pixels, while the log stays at one entry.
  EXPECT_EQ(CountColor(zoomed, Red, QRect(20, 20, 40, 80)), 40 * 80);
  EXPECT_EQ(CountColor(zoomed, Red), 40 * 80);
  // The printer never uses the buffer.
  draw(PageWorld(), PageOptions(VLDT_Printer));
  // Printing twice adds two entries although a buffer exists. With only one print, a drawing that
  // painted once and then replayed would go unnoticed.
  draw(PageWorld(), PageOptions(VLDT_Printer));
  EXPECT_EQ(log.size(), 3u);
  // A calculation drops the recording and marks the element for repainting.
  Graphic->ClearRectUpdNew();
  // The update rectangle was emptied just before, so what it holds afterwards comes from this
  // calculation alone.
  chart->CalcDraw();
  EXPECT_EQ(chart->ScreenBuffer(), nullptr);
  EXPECT_EQ(Graphic->V4_UpdRectNew, chart->ScreenRefreshRectangle);
  draw(PageWorld(), PageOptions());
  EXPECT_EQ(log.size(), 4u);
  // Clearing the buffer by itself, without a calculation, is enough to make the next drawing
  // record again.
  chart->ClearScreenBuffer();
  draw(PageWorld(), PageOptions());
  EXPECT_EQ(log.size(), 5u);
  // So does a changed setting that needs no calculation.
  ASSERT_NE(chart->ScreenBuffer(), nullptr);
  // The rectangle still holds the area of the earlier calculation. Without emptying it the check
  // below would pass even if PropertyChangeRedraw marked nothing.
  Graphic->ClearRectUpdNew();
  chart->PropertyChangeRedraw();
  EXPECT_EQ(chart->ScreenBuffer(), nullptr);
  EXPECT_EQ(Graphic->V4_UpdRectNew, chart->ScreenRefreshRectangle);
  draw(PageWorld(), PageOptions());
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(DrawingPipeline, ACalculationOnTheRenderCanvasDropsTheBufferWhereThereIsACanvas) {
  auto* chart = List()->AddClassToCollection<TTestRenderElement>();
  chart->Basic()->SetLayer(1);
  chart->SetElementRectangle(QRect(100, 100, 200, 200));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->CalcOK = true;
  // The buffer may go only when the canvas calculation has a canvas to work on. For an export
  // without one the recording has to survive the call.
  const struct {
    const char* Case;
    TVardokRenderContext Context;
    bool Dropped;
  } cases[] = {{"display canvas", RC_Display, true}, {"export without export canvas", RC_Export, false}};
  for (const auto& c : cases) {
    // The graphic that owns the element names the context.
    chart->Context = c.Context;
    // The context is set on the graphic as well as on the element, so that both name the same one.
    Graphic->FRenderContext = c.Context;
    TVRecordingDeviceContext dc;
    TVL_DrawOptions o = PageOptions();
    // A screen drawing makes the buffer that the calculation is then expected to drop or keep.
    chart->CheckDraw(&dc, nullptr, PageWorld(), o);
    ASSERT_NE(chart->ScreenBuffer(), nullptr) << c.Case;
    chart->CalcDrawCanvas();
    EXPECT_EQ(chart->ScreenBuffer() == nullptr, c.Dropped) << c.Case;
    // In the export case the buffer is still there. Clearing it lets each pass start without one.
    chart->ClearScreenBuffer();
  }
}

TEST_F(DrawingPipeline, AReplayStaysInsideTheClipOfTheScreenAndTheElementsRectangle) {
  TTestElement* chart = AddElement(List(), VLOT_DrawVDChart, QStringLiteral("chart"), QRect(100, 100, 400, 400));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->CalcOK = true;
  // The recording paints far beyond the element: the replay cuts it to the element.
  chart->OnDraw = [](TVL_DrawOptions&) {};
  // The element is 40 x 40 pixels at (10, 10). The device clip ends at column 30, so columns 10 to
  // 29 remain, which gives the 20 * 40 expected below.
  chart->FillColor = Red;
  chart->SetExtention();
  // The extent is set to the whole page, far wider than the element's 400 units, so only the cut
  // at the element's rectangle keeps the red inside it.
  chart->ExtR = RectLTRB(0, 0, 2100, 2970);
  // The first pass records and replays, the second only replays. The clip must hold on both roads.
  for (qint32 pass = 0; pass < 2; ++pass) {
    TVImageDeviceContext dc(210, 297);
    dc.IntersectClipRect(0, 0, 30, 297);
    List()->DrawAll(&dc, nullptr, PageWorld(), PageOptions());
    const QImage image = dc.TakeImage();
    EXPECT_EQ(CountColor(image, Red), 20 * 40) << "pass " << pass << ": the left half of the element";
    EXPECT_EQ(CountColor(image, Red, QRect(10, 10, 20, 40)), 20 * 40) << "pass " << pass;
  }
}

TEST_F(DrawingPipeline, ARecordingThatRaisesKeepsNoBufferAndTheNextDrawingRecordsAgain) {
  TTestElement* chart = AddElement(List(), VLOT_DrawVDChart, QStringLiteral("chart"), QRect(100, 100, 200, 200));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->CalcOK = true;
  chart->FillColor = Red;
  // The error is thrown from inside the recording, at a moment when a half-filled buffer could be
  // left behind.
  chart->OnDraw = [](TVL_DrawOptions&) { throw std::runtime_error("no data"); };
  TVImageDeviceContext dc(210, 297);
  const TDCPen pen = TDCPen::Create(PS_DASH, 1, Green);
  // A dashed pen is selected before the failing drawing. It has to be selected again after the
  // error, since the caller goes on using the same device.
  dc.SelectPen(pen);
  // The error passes through DrawAll to the caller and is not swallowed on the way.
  EXPECT_THROW(List()->DrawAll(&dc, nullptr, PageWorld(), PageOptions()), std::runtime_error);
  EXPECT_EQ(chart->ScreenBuffer(), nullptr);
  EXPECT_EQ(dc.CurrentPen(), pen);
  chart->OnDraw = nullptr;
  // The second drawing uses the same device and so also proves that the failed one left its clip
  // and mapping usable.
  List()->DrawAll(&dc, nullptr, PageWorld(), PageOptions());
  ASSERT_NE(chart->ScreenBuffer(), nullptr);
  EXPECT_EQ(CountColor(dc.TakeImage(), Red), 20 * 20);
}

TEST_F(DrawingPipeline, TheBufferIsCopiedAsABitmapToTheMovedRectangleWithItsRasterOperation) {
  TTestElement* chart = AddElement(List(), VLOT_DrawVDChart, QStringLiteral("chart"), QRect(100, 100, 200, 200));
  chart->Road = TTestRoad::ScreenBuffer;
  chart->CalcOK = true;
  chart->FillColor = Red;
  QRect element, out;
  // The offsets are in world units and are added before the scaling: 100 + 300 = 400 gives pixel
  // 40, and 100 - 50 = 50 gives pixel 5. The first rectangle is the unmoved place, the second the
  // moved one.
  chart->GetElementOutRect(PageWorld(), 300, -50, element, out);
  EXPECT_EQ(element, RectLTRB(10, 10, 30, 30));
  EXPECT_EQ(out, RectLTRB(40, 5, 60, 25));
  EXPECT_EQ(chart->GetScreenRect(PageWorld()), RectLTRB(10, 10, 30, 30));
  {
    TVImageDeviceContext dc(210, 297);
    chart->OutBufferBMPToDevice(&dc, PageWorld(), 300, 0, SRCCOPY);
    EXPECT_EQ(CountNonWhite(dc.TakeImage()), 0) << "nothing without a buffer";
  }
  TVRecordingDeviceContext rec;
  TVL_DrawOptions screen = PageOptions();
  // A drawing with screen options is what creates the buffer. The recording device serves here
  // because the picture itself is not looked at.
  chart->CheckDraw(&rec, nullptr, PageWorld(), screen);
  ASSERT_NE(chart->ScreenBuffer(), nullptr);
  const struct {
    // The background is chosen so that each operation leaves its own mark. Red copied over blue
    // stays red, red AND blue shares no bits and gives black, red AND white gives red, and red XOR
    // red gives black.
    qint32 Rop;
    quint32 Below, Expected;
  } cases[] = {{SRCCOPY, Blue, Red}, {SRCAND, Blue, 0x000000}, {SRCAND, 0xFFFFFF, Red}, {SRCINVERT, Red, 0x000000}};
  for (const auto& c : cases) {
    TVImageDeviceContext dc(210, 297, c.Below);
    // Moved by 300 units, the element lands on pixels 40 to 59 across and 10 to 29 down. The
    // points at x = 35 and x = 20 lie outside and keep the background.
    chart->OutBufferBMPToDevice(&dc, PageWorld(), 300, 0, c.Rop);
    const QImage image = dc.TakeImage();
    EXPECT_EQ(CountColor(image, c.Expected, QRect(40, 10, 20, 20)), 20 * 20) << std::hex << c.Rop;
    EXPECT_EQ(image.pixel(35, 20), Pixel(c.Below)) << std::hex << c.Rop;
    EXPECT_EQ(image.pixel(20, 20), Pixel(c.Below)) << "the element's own place is not drawn";
  }
}

// ---- Names, clipboard, HTML -----------------------------------------------------------------------

TEST_F(DrawingPipeline, NamesAreFoundIgnoringCaseAndTheClipboardTakesVisibleOrSelectedElements) {
  // The names differ in case and length on purpose: "log1" has to find "LOG1", but not "log10",
  // which merely begins the same way. The second element stands on hidden layer 3, which matters
  // for the clipboard cases.
  TTestElement* log1 = AddElement(List(), VLOT_DrawLog, QStringLiteral("LOG1"), QRect(0, 0, 10, 10), 1);
  TTestElement* other = AddElement(List(), VLOT_DrawLog, QStringLiteral("log10"), QRect(0, 0, 10, 10), 3);
  auto found = TV_Vardok::CreateRoot();
  for (qint32 i = 0; i < List()->Count(); ++i) List()->Element(i)->FindElementsByName(QStringLiteral("log1"), found.get());
  ASSERT_EQ(found->Count(), 1);
  EXPECT_EQ(found->At(0), log1);
  // The search only collects references. After letting go of them the list still holds both
  // elements.
  found->DeleteAll();
  EXPECT_EQ(List()->Count(), 2);
  // With CopyAll the visibility decides and the selection is ignored; without it only the
  // selection counts. So the selected element on the hidden layer is copied when the selection is
  // asked for and left out when everything visible is.
  const struct {
    TTestElement* Element;
    bool Selected, CopyAll, Copied;
  } cases[] = {
      {log1, false, true, true},   {log1, false, false, false}, {log1, true, false, true},
      {other, false, true, false}, {other, true, false, true},  {other, true, true, false},
  };
  for (const auto& c : cases) {
    c.Element->Basic()->SetSelected(c.Selected);
    EXPECT_EQ(c.Element->CheckCopyToClipBoard(c.CopyAll), c.Copied);
    auto clip = TVClass_GraphicObjects::CreateRoot();
    c.Element->DoCopyToClipBoard(c.CopyAll, clip.get());
    // The check stops the test on a wrong count, because the next lines take the first entry of
    // the clipboard list.
    ASSERT_EQ(clip->Count(), c.Copied ? 1 : 0);
    if (c.Copied) {
      auto* copy = dynamic_cast<TTestElement*>(clip->At(0));
      ASSERT_NE(copy, nullptr);
      // The clipboard receives a new object of the same class with the same name, while the
      // original stays in its list.
      EXPECT_NE(copy, c.Element);
      EXPECT_EQ(copy->Basic()->ElementName(), c.Element->Basic()->ElementName());
    }
  }
}

// ---- Vector export --------------------------------------------------------------------------------

TEST_F(DrawingPipeline, ExportBlocksCarryTheExtentLayerAndNameAndTakeTheGeneratedElements) {
  auto* generating = List()->AddClassToCollection<TTestGeneratingElement>();
  generating->Basic()->SetIdent(VLOT_DrawGraphicLegend);
  generating->Basic()->SetLayer(1);
  generating->SetElementRectangle(QRect(100, 200, 300, 400));
  generating->CalcOK = true;
  EXPECT_EQ(generating->CheckExportBlock(nullptr, QStringLiteral("X")), nullptr) << "no export group";
  auto tree = TV_Vardok::CreateRoot(TVClass_GrfExpGroup::StaticClass());
  auto* root = static_cast<TVClass_GrfExpGroup*>(tree.get());
  const struct {
    // An empty name falls back to the class name shown to the user, so a block does not stay
    // nameless.
    QString Name, Expected;
  } names[] = {{QStringLiteral("LEGEND1"), QStringLiteral("LEGEND1")}, {QString(), generating->GetUserClassName()}};
  for (const auto& n : names) {
    TVClass_GrfExpGroup* block = generating->CheckExportBlock(root, n.Name);
    ASSERT_NE(block, nullptr);
    // The points hold left, top, right and bottom: 100 and 200, then 100 + 300 = 400 and 200 + 400
    // = 600.
    EXPECT_EQ(block->GrfExpBaseInfo()->Points()->Values(), QList<qint32>({100, 200, 400, 600}));
    EXPECT_EQ(block->GrfExpBaseInfo()->Layer(), 1);
    EXPECT_EQ(block->GrfExpBaseInfo()->Name(), n.Expected);
  }
  EXPECT_EQ(root->Elements()->Count(), 2);
  // The two blocks made by hand are removed, so that the single block counted after the drawing
  // must come from the drawing.
  root->Elements()->FreeAll();
  // Drawn into an export group, the generated elements draw into their block.
  std::vector<QString> log;
  std::vector<TV_Vardok*> parents;
  generating->Generated = {QRect(120, 220, 50, 50)};
  generating->DrawLog = &log;
  generating->ParentLog = &parents;
  TVImageDeviceContext dc(210, 297);
  TVL_DrawOptions o = PageOptions(VLDT_DXF);
  // Passing the group makes CheckDraw open a block in it. The parent log then has to name that
  // block and not the root, which keeps the generated elements together.
  EXPECT_TRUE(generating->CheckDraw(&dc, root, PageWorld(), o));
  ASSERT_EQ(root->Elements()->Count(), 1);
  auto* block = dynamic_cast<TVClass_GrfExpGroup*>(root->Elements()->At(0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GrfExpBaseInfo()->Points()->Values(), QList<qint32>({100, 200, 400, 600}));
  EXPECT_EQ(log, std::vector<QString>({"generated"}));
  EXPECT_EQ(parents, std::vector<TV_Vardok*>({block}));
  // Without export group none is opened.
  parents.clear();
  TVL_DrawOptions printer = PageOptions(VLDT_Printer);
  // The same drawing without a group hands null on as the parent, so the generated elements are
  // merely painted.
  generating->CheckDraw(&dc, nullptr, PageWorld(), printer);
  EXPECT_EQ(parents, std::vector<TV_Vardok*>({nullptr}));
}

// ---- PDF and SVG ------------------------------------------------------------------------------------

// A page of three filled elements, drawn as for the printer.
void AddPageContent(TVClass_GraphicObjects* AList) {
  // In pixels of one millimetre the red shape covers 10 to 70 across and 10 to 50 down, the blue
  // one 80 to 120 and 10 to 90, the green one 10 to 200 and 100 to 130. The probes of the rendered
  // page rely on these places.
  const struct {
    QRect R;
    quint32 Color;
  } shapes[] = {{QRect(100, 100, 600, 400), Red}, {QRect(800, 100, 400, 800), Blue}, {QRect(100, 1000, 1900, 300), Green}};
  for (const auto& s : shapes) AddElement(AList, VLOT_DrawRectangle, QStringLiteral("shape"), s.R)->FillColor = s.Color;
}

TEST_F(DrawingPipeline, APageIsWrittenAsPDFThatRendersAndAsSVGOfVectorElements) {
  AddPageContent(List());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  {
    // The page is given in millimetres: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9
    // pixels. The checks allow one pixel for rounding.
    TVPdfDeviceContext dc(pdf, QSizeF(210, 297), 300);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_NEAR(dc.DeviceSize().width(), 2480, 1);
    EXPECT_NEAR(dc.DeviceSize().height(), 3508, 1);
    EXPECT_FALSE(dc.HasRasterOps());
    // World units of 0.1 mm onto 300 dpi.
    const TWO_System world(0, 0, 2100, 2970, 0, 0, 2480, 3508, false, UnFit);
    List()->DrawAll(&dc, nullptr, world, PageOptions(VLDT_Printer));
    // Finish has to succeed, and the block closes the device, before another program reads the
    // file.
    EXPECT_TRUE(dc.Finish());
  }
  // Rendered at one pixel a millimetre: the page's 210 x 297 pixels.
  const QString png = dir.filePath(QStringLiteral("page"));
  // The test needs the pdftoppm program on the search path; when it cannot be started, execute
  // returns a negative number and the test stops here. With -singlefile the output has no page
  // number, so the name is the given one plus ".png".
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, png}),
            0);
  const QImage rendered(png + QStringLiteral(".png"));
  ASSERT_FALSE(rendered.isNull());
  KeepRender(rendered, "pipeline_page_pdf");
  EXPECT_EQ(rendered.width(), 210);
  EXPECT_NEAR(rendered.height(), 297, 1);
  // Three probes hit one shape each. Point (150, 200) lies below them all, and (75, 30) falls into
  // the gap between red, which ends at 70, and blue, which starts at 80.
  const struct {
    QPoint P;
    quint32 Color;
  } probes[] = {{{40, 30}, Red}, {{100, 50}, Blue}, {{100, 115}, Green}, {{150, 200}, 0xFFFFFF}, {{75, 30}, 0xFFFFFF}};
  for (const auto& p : probes) EXPECT_EQ(rendered.pixel(p.P), Pixel(p.Color)) << p.P.x() << "," << p.P.y();

  QBuffer svg;
  // The buffer is opened before the device is built on it and outlives the block, so its data can
  // be read once the drawing is finished.
  svg.open(QIODevice::WriteOnly);
  {
    TVSvgDeviceContext dc(&svg, QSize(210, 297), 96, QStringLiteral("page"));
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
    EXPECT_FALSE(dc.HasRasterOps());
    List()->DrawAll(&dc, nullptr, PageWorld(), PageOptions(VLDT_Printer));
    EXPECT_TRUE(dc.Finish());
  }
  QDomDocument doc;
  // Parsing the whole output proves that it is well-formed XML and so was written to its end.
  ASSERT_TRUE(doc.setContent(svg.data()));
  EXPECT_EQ(doc.documentElement().tagName(), "svg");
  EXPECT_EQ(doc.elementsByTagName(QStringLiteral("image")).count(), 0) << "no raster picture";
  // Each filled element is a vector figure in its colour.
  const QString text = QString::fromUtf8(svg.data());
  for (const char* colour : {"#ff0000", "#0000ff", "#00ff00"})
    EXPECT_TRUE(text.contains(QLatin1String(colour), Qt::CaseInsensitive)) << colour;
  // A filled rectangle can be written as a path, a rect or a polygon, so all three are added up.
  // The check asks for at least three, because further figures on the page do no harm.
  const qint32 figures = doc.elementsByTagName(QStringLiteral("path")).count() +
                         doc.elementsByTagName(QStringLiteral("rect")).count() +
                         doc.elementsByTagName(QStringLiteral("polygon")).count();
  EXPECT_GE(figures, 3);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
