// Map layouts of data-bound pictures: the scale bar's segments and label, the legend
// stacked from the map's legend, the centre extent, the overlay pictures placed at
// their objects, and the features drawn over a map as a reference picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "graphics/document/draw_var_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_layout.h"
#include "graphics/document/map_overlays.h"
#include "graphics/document/quick_view_config_tree.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/text_params.h"
#include "drawing/default_libraries.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "drawing/vore_legend.h"
#include "drawing/vore_overlays.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "framework/persistent/tv_property.h"
#include "support/reloaded.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/queries/coordinate_transformation.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "graphics/elements/element_data.h"

// A stored document as the map pictures are given it: its id is property 1.
class TTestMapDocument : public TV_Vardok {
  VARDOK_CLASS(TTestMapDocument, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyInt32>(1);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestMapDocument, TV_Vardok, 0, {1, "ADC_ID", "TV_PropertyInt32"})

namespace {

using S = QString;

// The display information of a map shown inside a picture: a fixed extent and map
// rectangle, as the database layer computes them.
class TTestMapInfo : public IVardokVOREMapInfo {
 public:
  TGIS_Extent DisplayExtent() const override { return Extent; }
  TGIS_Extent PRINT_MapExtent() const override { return Extent; }
  QString PRINT_MapUnits() const override { return S("m"); }
  qint32 PRINT_MapEPSG() const override { return 25832; }
  QRect GetMapLayoutRect() const override { return MapRect; }
  void RecalcMapLayoutRect(const QRect&) override {}
  void SetMapLayoutWidth(qint32 AWidth) override { MapRect.setWidth(AWidth); }
  qint32 ScalebarWidth() const override { return qRound(MapRect.width() * 0.2); }
  double MapScale() const override { return (Extent.XMax - Extent.XMin) * 10000 / MapRect.width(); }
  void CalculateScaleSize(double AScale, qint32& AWidth, qint32& AHeight) const override {
    AWidth = qRound((Extent.XMax - Extent.XMin) / (AScale / 10000));
    AHeight = qRound((Extent.YMax - Extent.YMin) / (AScale / 10000));
  }
  void SetUseScreenBuffer(bool) override {}

  TGIS_Extent Extent{0, 0, 3000, 2000};
  QRect MapRect{1000, 500, 1500, 1000};
};

// The map's overlay component: the objects it reports per mini layout.
class TTestOverlays : public TVardokVOREOverlayHelper {
 public:
  TGIS_Extent DisplayedExtent() const override { return Extent; }
  void RebuildOverlays(const QStringList*) override {}
  const TVardokVOREOverlayObject* FindActiveOverlayObject(const QString&, const QString& AID) const override {
    for (const auto& o : Active)
      if (o.ObjectID == AID) return &o;
    return nullptr;
  }
  void OverlayDimensionByName(const QString&, QSize& ASize) const override { ASize = Size; }
  quint8 OverlayPlacementByName(const QString&) const override { return Corner; }
  // Reports an object to the manager, as the map does when it made its picture.
  void Report(const QString& AID, double AX, double AY) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    Active.push_back({AID, AX, AY, image});
    if (OnImageCreated) OnImageCreated(S("wells"), Active.back());
  }

  TGIS_Extent Extent{0, 0, 1000, 1000};
  QSize Size{200, 100};
  quint8 Corner = pc_TopLeft;
  std::vector<TVardokVOREOverlayObject> Active;
};

TTestMapInfo* gMapInfo = nullptr;
// Whether the document a picture shows is a map (for the tests that show one of another kind).
bool gMapShown = true;
TVardokVORELegend* gLegend = nullptr;

class MapLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    // The north arrow is a symbol of the default library, drawn through the sign registry.
    ASSERT_TRUE(LibraryFolder.isValid());
    const QString folder = LibraryFolder.path() + u'/';
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + S("VARDDEF.SGN"));
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + S("VARDDEF.SYM"));
    CreateSymbolRegistry(folder);
    CreateSignRegistry(folder, QString());
    Picture = AddKind<TVClass_DrawVarPicture>(Graphic->GetGraphicObjects(), 41, S("map"), QRect(900, 400, 1700, 1200));
    List = static_cast<TVClass_GraphicObjects*>(Holder.get());
    gMapInfo = &Info;
    gMapShown = true;
    gLegend = &Legend;
    TVarPictureMapServices& s = VarPictureMapServices();
    s.DocumentMapInfo = [](TV_Vardok*, TV_Vardok*) -> IVardokVOREMapInfo* { return gMapInfo; };
    s.DrawDocumentMap = [](TV_Vardok*, TVDeviceContext* ADC, const QRect& ARect) {
      // The map document draws an empty map rectangle.
      ADC->SelectPen(TDCPen::Create(PS_SOLID, 1, 0x808080));
      ADC->SelectBrush(TDCBrush::Solid(0xF0F0F0));
      ADC->Rectangle(ARect.left(), ARect.top(), ARect.right(), ARect.bottom());
      return true;
    };
    s.DocumentMapLegend = [](TV_Vardok*) { return gLegend; };
    s.DocumentMapOverlays = nullptr;
  }
  void TearDown() override {
    VarPictureMapServices() = TVarPictureMapServices();
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeGlobalPalettes();
  }
  TVClass_VORE_MapLayout* Layout() const { return Picture->MapLayout(); }
  // The elements of a kind in the list, in order.
  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> found;
    for (qint32 i = 0; i < List->Count(); ++i)
      if (auto* e = dynamic_cast<T*>(List->Element(i))) found.push_back(e);
    return found;
  }
  static QRect Box(const TVClass_GraphicElementar* AElement) {
    const TVClass_GraphicBasic* b = AElement->Basic();
    return QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide());
  }
  static qint32 FillOf(const TVClass_DrawRectangle* ARect) {
    return ARect->SignOutLine()->GetSign()->GetColors()->SignColor();
  }
  // Makes the picture show a map document, as a calculated document picture does.
  void ShowMap() {
    Picture->DataSource()->SetPictureType(gpt_adc);
    Picture->DataSource()->CurrentADCObject = Picture;
  }

  QTemporaryDir LibraryFolder;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawVarPicture* Picture = nullptr;
  std::unique_ptr<TV_Vardok> Holder = Graphic->CreateRuntimeClass(TVClass_GraphicObjects::StaticClass());
  TVClass_GraphicObjects* List = nullptr;
  TTestMapInfo Info;
  TVardokVORELegend Legend;
};

TEST(ScaleBarLength, OnlyTheLeadingSignificantDigitStays) {
  const struct {
    double Wanted, Shown;
  } cases[] = {{100, 100}, {99.9, 90}, {0.0678, 0.06}, {1.5E-5, 1E-5}, {347.5, 300}, {0.0456, 0.04}, {120, 100},
               {7, 7}, {25000, 20000}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScaleBarSegmentLength(c.Wanted), c.Shown) << c.Wanted;
}

TEST_F(MapLayouts, ScaleBarSegmentsAlternateAndTheLabelSitsInTheMiddle) {
  TVClass_VORE_MapScaleBar* bar = Layout()->ScaleBar();
  bar->SetX1(100);
  bar->SetY1(200);
  // Extent 3000 shown 1500 wide, a bar of 20 %: 300 units wanted, five segments of 100 m.
  bar->GetElementList(List, 1, 0, 3000, 1500, 300, S("m"));
  const auto rects = Of<TVClass_DrawRectangle>();
  ASSERT_EQ(rects.size(), 5u);
  for (qint32 e = 0; e < 5; ++e) {
    EXPECT_EQ(Box(rects[e]), QRect(100 + 50 * e, 200, 50, 20)) << e;
    EXPECT_EQ(FillOf(rects[e]), e % 2 == 0 ? 0 : 0xFFFFFF) << e;
  }
  const auto texts = Of<TVClass_DrawText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->TextParams()->Text(), S("500 m"));
  EXPECT_EQ(texts[0]->Font()->TextAlign() & 0xFF, 6);
  // Centred on X1 + 125, below the bar.
  const QRect label = Box(texts[0]);
  EXPECT_NEAR(label.left() + label.width() / 2.0, 100 + 125, 1);
  EXPECT_GE(label.top(), 200 + 20 + 5);

  // Right alignment grows to the left of X1, the first segment nearest to it.
  List->FreeAll();
  bar->ScaleBarParams()->ScaleBar()->SetAlignment(sba_Right);
  bar->ScaleBarParams()->ScaleBar()->SetDividers(0);
  bar->GetElementList(List, 1, 0, 3000, 1500, 300, S("m"), QPoint(1000, 0));
  const auto right = Of<TVClass_DrawRectangle>();
  ASSERT_EQ(right.size(), 1u);
  // One segment: 600 wanted becomes 600, 300 units wide, ending at X1.
  EXPECT_EQ(Box(right[0]), QRect(1100 - 300, 200, 300, 20));
  EXPECT_EQ(FillOf(right[0]), 0);
}

TEST_F(MapLayouts, NewBarsAreBlackAndWhiteAndStoredBarsKeepTheirColours) {
  TVClass_ScaleBarParams* params = Layout()->ScaleBar()->ScaleBarParams();
  EXPECT_TRUE(params->InitFirstBar);
  params->FirstBar()->SetSolidSingleColor(0x0000FF);
  auto loaded = Reloaded(*params);
  EXPECT_FALSE(loaded->InitFirstBar);
  EXPECT_EQ(loaded->FirstBar()->GetSign()->GetColors()->SignColor(), 0x0000FF);
  EXPECT_EQ(loaded->SecondBar()->GetSign()->GetColors()->SignColor(), 0xFFFFFF);
}

TEST_F(MapLayouts, TheLegendStacksTheLayersFromTheLastAndGrowsToItsContent) {
  QImage symbol(8, 8, QImage::Format_RGB32);
  symbol.fill(Qt::red);
  Legend.Layers = {{S("Roads"), {{S("Highway"), symbol}, {S("Track"), symbol}}}, {S("Wells"), {}}};
  TVClass_VORE_MapLegend* legend = Layout()->Legend();
  const struct {
    bool Names, Lines;
    qint32 Texts, LineCount, Bottom;
  } cases[] = {
      // Wells: heading and line only; Roads: heading, line and two items of 70 + 10.
      {true, true, 4, 2, -1},
      // Items only: 10 at the top, two items of 70 + 10, then 20.
      {false, false, 2, 0, 10 + 2 * 80 + 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Names);
    List->FreeAll();
    legend->LayerOptions()->SetShowLayerNames(c.Names);
    legend->LayerOptions()->SetDrawSeparatorLine(c.Lines);
    legend->ConnectCurrentLegend(&Legend, QRect(500, 300, 490, 1000));
    legend->GetElementList(List, 1);
    const auto rects = Of<TVClass_DrawRectangle>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(Of<TVClass_DrawText>().size(), size_t(c.Texts));
    EXPECT_EQ(Of<TVClass_DrawLine>().size(), size_t(c.LineCount));
    const auto images = Of<TVClass_DrawPicture>();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(Box(images[0]).size(), QSize(70, 70));
    EXPECT_EQ(Box(images[1]).top() - Box(images[0]).top(), 80);
    if (c.Bottom > 0) { EXPECT_EQ(Box(rects[0]).height(), c.Bottom); }
    if (c.Names) { EXPECT_EQ(Of<TVClass_DrawText>()[0]->TextParams()->Text(), S("Wells")); }
  }
  // The symbols are asked at the legend's resolution: 96 dpi and 0.7 cm give 26 pixels.
  EXPECT_EQ(Legend.ImageSize(), QSize(26, 26));
}

TEST_F(MapLayouts, TheCentreExtentFollowsScaleAndCentre) {
  ShowMap();
  TVClass_VORE_MapLayoutExtent* extent = Layout()->Extent();
  extent->SetUserCenterExtent(TGIS_Extent{1, 2, 3, 4});
  extent->SetCenterScale(0);
  EXPECT_DOUBLE_EQ(extent->UserCenterExtent().XMax, 3);
  // The map rectangle of 1500 x 1000 at 1 : 1000 shows 150 m by 100 m about (1500, 1000).
  extent->SetCenterScale(1000);
  const TGIS_Extent e = extent->UserCenterExtent();
  EXPECT_DOUBLE_EQ(e.XMin, 1425);
  EXPECT_DOUBLE_EQ(e.XMax, 1575);
  EXPECT_DOUBLE_EQ(e.YMin, 950);
  EXPECT_DOUBLE_EQ(e.YMax, 1050);
  extent->SetCenterX(1600);
  EXPECT_DOUBLE_EQ(extent->UserCenterExtent().XMin, 1525);
  // Widened to the element's 1700 : 1200 about its centre.
  extent->AdjustUserCenter(TGIS_Extent{0, 0, 100, 100});
  EXPECT_NEAR(extent->UserCenterExtent().XMax - extent->UserCenterExtent().XMin, 100 * 1700.0 / 1200, 1e-9);
  // Without map information nothing moves.
  Picture->DataSource()->CurrentADCObject = nullptr;
  extent->SetCenterScale(5000);
  EXPECT_NEAR(extent->UserCenterExtent().XMax - extent->UserCenterExtent().XMin, 100 * 1700.0 / 1200, 1e-9);
}

TEST_F(MapLayouts, FeaturesOverTheMapAndTheDefaultLegendOffset) {
  ShowMap();
  Legend.Layers = {{S("Wells"), {{S("Well"), QImage()}}}};
  Layout()->Legend()->SetDrawLegend(true);
  Layout()->ScaleBar()->SetDrawScaleBar(true);
  Layout()->NorthArrow()->SetDrawNorthArrow(true);
  TVRecordingDeviceContext dc;
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  Picture->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2970, 2100), options);
  EXPECT_TRUE(Picture->LastDrawOK);
  // The legend's default offset of -500 puts it 5 cm left of the map rectangle.
  EXPECT_EQ(Layout()->Legend()->LegendRect(), QRect(500, 500, 490, 1000));
  EXPECT_TRUE(Graphic->INFO_NeedPrintReCalc());
  const QRect refresh = Picture->CalculateScreenRefreshRectangle();
  EXPECT_EQ(refresh.left(), 500 - 100);
}

TEST_F(MapLayouts, ReferencePictureOfScaleBarNorthArrowAndLegend) {
  ShowMap();
  QImage symbol(16, 16, QImage::Format_RGB32);
  symbol.fill(QColor(0, 0, 255));
  QImage square(16, 16, QImage::Format_RGB32);
  square.fill(QColor(0, 160, 0));
  Legend.Layers = {{S("Wells"), {{S("Observation well"), symbol}, {S("Spring"), square}}}, {S("Border"), {}}};
  Layout()->Legend()->SetDrawLegend(true);
  Layout()->ScaleBar()->SetDrawScaleBar(true);
  Layout()->ScaleBar()->SetX1(50);
  Layout()->ScaleBar()->SetY1(900);
  Layout()->NorthArrow()->SetDrawNorthArrow(true);
  Layout()->NorthArrow()->SetX1(1500);
  Layout()->NorthArrow()->SetY1(200);
  Layout()->NorthArrow()->SetWidth(250);
  Layout()->NorthArrow()->SetHeight(250);
  Layout()->NorthArrow()->SetAngle(30);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(2970, 2100),
      [&](TVDeviceContext& ADC, const TWO_System& AWorld) {
        TVL_DrawOptions options;
        InitDrawOptions(1, options);
        // The whole landscape sheet drawn (the document's own page is portrait).
        options.ClipRect = QRect(0, 0, 2970, 2100);
        Picture->DrawToDevice(&ADC, nullptr, AWorld, options);
      },
      "map_layout_features"));
}

TEST_F(MapLayouts, OverlayPicturesArePlacedByTheirCorner) {
  TVClass_VORE_OverlayManager* manager = Layout()->OverlayManager();
  TTestOverlays overlays;
  manager->ConnectCurrentOverlayManager(&overlays);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  // The map's 1000 x 1000 onto an element rectangle of 1000 x 1000 at (0, 0).
  manager->HandleOverlays(Graphic.get(), QRect(0, 0, 1000, 1000), nullptr, nullptr, TWO_System(), options);
  overlays.Report(S("B1"), 500, 500);
  TVClass_VORE_Overlay* overlay = manager->Overlays()->Overlay(0);
  ASSERT_NE(overlay, nullptr);
  TVClass_VORE_OverlayObject* object = overlay->OverlayObjects()->Object(0);
  const qint32 x = manager->MapWorld()->ConWX(500), y = manager->MapWorld()->ConWY(500);
  const struct {
    quint8 Corner;
    qint32 W, H, DX, DY;
  } cases[] = {{pc_TopLeft, 200, 100, 0, 0},        {pc_BottomRight, 200, 100, -200, -100},
               {pc_CenterCenter, 5, 5, -2, -2},     {pc_TopCenter, 7, 3, -4, 0},
               {pc_CenterRight, 200, 100, -200, -50}, {pc_BottomLeft, 200, 100, 0, -100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Corner));
    manager->PlaceObject(*object, c.Corner, c.W, c.H);
    EXPECT_EQ(object->LayoutX(), x + c.DX);
    EXPECT_EQ(object->LayoutY(), y + c.DY);
  }
  // A second report of the same object makes no second one.
  overlays.Report(S("B1"), 500, 500);
  EXPECT_EQ(overlay->OverlayObjects()->Count(), 1);
  EXPECT_EQ(object->NameID(), S("wells: B1"));
}

TEST_F(MapLayouts, OverlayPicturesFollowTheObjectsTheMapReports) {
  TVClass_VORE_OverlayManager* manager = Layout()->OverlayManager();
  TTestOverlays overlays;
  overlays.Corner = pc_BottomRight;
  manager->ConnectCurrentOverlayManager(&overlays);
  overlays.Report(S("B1"), 100, 900);
  overlays.Report(S("B2"), 500, 500);
  overlays.Report(S("B3"), 900, 100);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  manager->HandleOverlays(Graphic.get(), QRect(0, 0, 1000, 1000), nullptr, nullptr, TWO_System(), options);
  TVClass_VORE_Overlay* overlay = manager->Overlays()->Overlay(0);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->PlacementCorner(), pc_BottomRight);
  // Each object became a picture on the overlay's own layer, named by its NameID.
  EXPECT_EQ(Graphic->LAYER_GetNumber(S("wells")), overlay->GraphicLayerID());
  QStringList pictures;
  for (qint32 i = 0; i < Graphic->GetGraphicObjects()->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_DrawPicture*>(Graphic->GetGraphicObjects()->Element(i)); p && p != Picture)
      pictures << p->Basic()->ElementName();
  EXPECT_EQ(pictures, (QStringList{S("wells: B1"), S("wells: B2"), S("wells: B3")}));
  const TVClass_VORE_OverlayObject* b2 = overlay->OverlayObjects()->FindByID(S("B2"));
  EXPECT_EQ(b2->LayoutX(), manager->MapWorld()->ConWX(500) - 200);
  EXPECT_EQ(b2->LayoutY(), manager->MapWorld()->ConWY(500) - 100);

  // B1 vanished from the map: it goes with its picture, and B2 is processed at its index.
  overlays.Active.erase(overlays.Active.begin());
  overlays.Active[0].CentroidX = 600;
  manager->DoProcessOverlays(true, false);
  EXPECT_EQ(overlay->OverlayObjects()->Count(), 2);
  EXPECT_EQ(overlay->OverlayObjects()->Object(0)->ObjectID(), S("B2"));
  EXPECT_EQ(overlay->OverlayObjects()->Object(0)->LayoutX(), manager->MapWorld()->ConWX(600) - 200);
  EXPECT_EQ(Graphic->GetGraphicObjects()->Count(), 3);

  // A picture the user deletes takes its overlay object along.
  manager->OVLManager_DeleteDrawPicture(overlay->OverlayObjects()->Object(0)->DrawPicture);
  EXPECT_EQ(overlay->OverlayObjects()->FindByID(S("B2")), nullptr);
  QStringList ids;
  manager->GetRequestedINVIDs(ids);
  EXPECT_EQ(ids, QStringList{S("B3")});
}

TEST_F(MapLayouts, ARefreshedMapReachesThePicturesOfFramesThatShowItsDocument) {
  auto document = TTestMapDocument::CreateRoot();
  document->SetPVInt32(1, 17);
  auto* frame = AddKind<TVClass_GraphicGroup>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"),
                                              QRect(0, 0, 3000, 2000));
  auto* inFrame = AddKind<TVClass_DrawVarPicture>(frame->GroupObjects(), 41, S("in frame"), QRect(900, 400, 1700, 1200));
  // The picture outside any frame shows the same document but is not asked.
  for (TVClass_DrawVarPicture* p : {inFrame, Picture}) {
    p->DataSource()->SetPictureType(gpt_adc);
    p->DataSource()->CurrentADCObject = document.get();
  }
  static std::vector<std::tuple<TV_Vardok*, TV_Vardok*, bool>> calls;
  calls.clear();
  VarPictureMapServices().RefreshDocumentMap = [](TV_Vardok* ADocument, TV_Vardok* AMap, bool AUseInstance) {
    calls.emplace_back(ADocument, AMap, AUseInstance);
  };
  auto map = TTestMapDocument::CreateRoot();
  EXPECT_FALSE(Graphic->VORE_RefreshMap(map.get(), 18, true));
  EXPECT_TRUE(calls.empty());
  TVClass_VORE_MapLayoutExtent* extent = inFrame->MapLayout()->Extent();
  extent->SetUseUserCenter(true);
  EXPECT_TRUE(Graphic->VORE_RefreshMap(map.get(), 17, false));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(static_cast<TV_Vardok*>(document.get()), static_cast<TV_Vardok*>(map.get()), false));
  // The user centre takes the print extent, 3000 x 2000, widened to the picture's 1700 : 1200.
  const TGIS_Extent centre = extent->UserCenterExtent();
  EXPECT_NEAR(centre.XMax - centre.XMin, 3000, 1e-6);
  EXPECT_NEAR(centre.YMax - centre.YMin, 3000 * 1200.0 / 1700, 1e-6);
  EXPECT_NEAR(centre.YMin + (centre.YMax - centre.YMin) / 2, 1000, 1e-6);
  // Without the map services no picture can take the map.
  VarPictureMapServices().RefreshDocumentMap = nullptr;
  EXPECT_FALSE(Graphic->VORE_RefreshMap(map.get(), 17, true));
}

TEST_F(MapLayouts, ScalingAMapSizesThePictureToTheExtentAtThatScale) {
  EXPECT_DOUBLE_EQ(Picture->VORE_ScaleMap(5000), 1.0);
  ShowMap();
  // 3000 by 2000 m at 1 : 10000 are 30 by 20 cm.
  EXPECT_DOUBLE_EQ(Picture->VORE_ScaleMap(10000), 10000);
  EXPECT_EQ(Box(Picture), QRect(900, 400, 3000, 2000));
  EXPECT_EQ(Info.MapRect.width(), 3000);
  EXPECT_DOUBLE_EQ(Picture->VORE_ScaleMap(20000), 20000);
  EXPECT_EQ(Box(Picture), QRect(900, 400, 1500, 1000));
}

TEST_F(MapLayouts, AUserCentreFollowsTheAspectOfAResizedPicture) {
  ShowMap();
  TVClass_VORE_MapLayoutExtent* extent = Layout()->Extent();
  extent->SetUserCenterExtent(TGIS_Extent{0, 0, 100, 100});
  TVRecordingDeviceContext dc;
  // Without a user centre the extent stays.
  Picture->CornerMove(&dc, 3, false, 300, 0, 10);
  EXPECT_DOUBLE_EQ(extent->UserCenterExtent().XMax, 100);
  extent->SetUseUserCenter(true);
  Picture->CornerMove(&dc, 3, false, 300, 0, 10);
  const TGIS_Extent centre = extent->UserCenterExtent();
  const QRect box = Box(Picture);
  EXPECT_NEAR((centre.XMax - centre.XMin) / (centre.YMax - centre.YMin), double(box.width()) / box.height(), 1e-9);
}

TEST_F(MapLayouts, AMapFrameDrawsBordersGridAndCoordinatesAroundTheMap) {
  TVClass_SitePlanFrame* frame = Layout()->Frames()->AddClassToCollection<TVClass_SitePlanFrame>();
  frame->SetOffsetX(50);
  frame->SetOffsetY(30);
  // 3000 by 2000 m on a map area of 1500 x 1000 at (1000, 500): 1 : 20000, half a unit a metre.
  frame->GetElementList(List, 2, 0, 3000, 0, 2000, 20000, 1, false, 1000, 500, 1500, 1000, 50, 30);
  std::vector<QRect> lines;
  for (const TVClass_DrawLine* l : Of<TVClass_DrawLine>()) lines.push_back(Box(l));
  const std::vector<QRect> expected = {
      // Borders: top, bottom, left, right.
      {950, 470, 1600, 0}, {950, 1530, 1600, 0}, {950, 470, 0, 1060}, {2550, 470, 0, 1060},
      // Northings 0, 1000, 2000 from the bottom: ticks left and right, a grid line inside only.
      {930, 1500, 20, 0}, {2550, 1500, 20, 0}, {1000, 1000, 1500, 0}, {930, 1000, 20, 0}, {2550, 1000, 20, 0},
      {930, 500, 20, 0}, {2550, 500, 20, 0},
      // Eastings 0 to 3000: ticks above and below, grid lines at 1000 and 2000.
      {1000, 450, 0, 20}, {1000, 1530, 0, 20}, {1500, 500, 0, 1000}, {1500, 450, 0, 20}, {1500, 1530, 0, 20},
      {2000, 500, 0, 1000}, {2000, 450, 0, 20}, {2000, 1530, 0, 20}, {2500, 450, 0, 20}, {2500, 1530, 0, 20}};
  EXPECT_EQ(lines, expected);
  QStringList texts;
  QList<qint32> aligns;
  for (const TVClass_DrawText* t : Of<TVClass_DrawText>()) {
    texts << t->TextParams()->Text();
    aligns << (t->Font()->TextAlign() & 0xFF);
  }
  EXPECT_EQ(texts, (QStringList{S("0"), S("0"), S("1000"), S("1000"), S("2000"), S("2000"), S("0"), S("0"),
                                S("1000"), S("1000"), S("2000"), S("2000"), S("3000"), S("3000")}));
  // The first northing sits above its tick, the others below; eastings above and below the frame.
  EXPECT_EQ(aligns, (QList<qint32>{10, 8, 2, 0, 2, 0, 14, 6, 14, 6, 14, 6, 14, 6}));
}

TEST_F(MapLayouts, MapFrameVariants) {
  const auto count = [this]<class T>(T*) { return qint32(Of<T>().size()); };
  const struct {
    const char* Name;
    double Scale;
    bool UseStepCount;
    qint16 StepCount;
    bool Southern;
    bool Rotate;
    qint32 Lines, Texts;
    const char* FirstText;
    qint32 FirstAlign;
  } cases[] = {
      {"scale 0 draws nothing", 0, false, 5, false, false, 0, 0, nullptr, 0},
      // The smaller of 3000 / 4 and 2000 / 4: a 500 m grid.
      {"steps counted over the smaller extent", 20000, true, 4, false, false, 4 + 3 + 10 + 5 + 14, 24, "0", 10},
      {"no steps leave the borders", 20000, true, 0, false, false, 4, 0, nullptr, 0},
      {"southern northings run the other way", 20000, false, 5, true, false, 21, 14, "2000", 10},
      {"rotated texts", 20000, false, 5, false, true, 21, 14, "0", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    List->FreeAll();
    Layout()->Frames()->FreeAll();
    TVClass_SitePlanFrame* frame = Layout()->Frames()->AddClassToCollection<TVClass_SitePlanFrame>();
    frame->Grid()->SetUseStepCount(c.UseStepCount);
    frame->Grid()->SetStepCount(c.StepCount);
    for (qint32 p : {8, 10, 12, 14}) frame->GridText()->SetPVBoolean(p, c.Rotate);
    frame->GetElementList(List, 2, 0, 3000, 0, 2000, c.Scale, 1, c.Southern, 1000, 500, 1500, 1000, 0, 0);
    EXPECT_EQ(count(static_cast<TVClass_DrawLine*>(nullptr)), c.Lines);
    const auto texts = Of<TVClass_DrawText>();
    ASSERT_EQ(qint32(texts.size()), c.Texts);
    if (!c.FirstText) continue;
    EXPECT_EQ(texts[0]->TextParams()->Text(), S(c.FirstText));
    EXPECT_EQ(texts[0]->Font()->TextAlign() & 0xFF, c.FirstAlign);
    EXPECT_EQ(texts[0]->Font()->FontAngle(), c.Rotate ? 900 : 0);
  }
}

TEST_F(MapLayouts, ASingleFrameHasBordersOnly) {
  Picture->VORE_AddSingleFrame();
  ASSERT_EQ(Layout()->Frames()->Count(), 1);
  const TVClass_SitePlanFrame* single = Layout()->Frames()->Frame(0);
  EXPECT_FALSE(single->Grid()->DrawHorizontalGrid());
  EXPECT_FALSE(single->Grid()->DrawVerticalGrid());
  const TVClass_SitePlanGridText* texts = single->GridText();
  EXPECT_FALSE(texts->TopGridText() || texts->BottomGridText() || texts->LeftGridText() || texts->RightGridText());
  EXPECT_TRUE(single->Borders()->DrawTopBorder());
}

TEST_F(MapLayouts, MapObjectLinksAskForPortalInformationWhereThePortalIsOn) {
  EXPECT_FALSE(Layout()->NeedBuildPortalInformation());
  Layout()->MapObjectLinks()->AddClassToCollection<TVClass_VORE_MapObjectLink>()->SetConnectionLayer(S("Wells"));
  // The picture's document has portal functions off.
  EXPECT_FALSE(Layout()->NeedBuildPortalInformation());
  auto free = TVClass_VORE_MapLayout::CreateRoot();
  free->MapObjectLinks()->AddClassToCollection<TVClass_VORE_MapObjectLink>();
  EXPECT_TRUE(free->NeedBuildPortalInformation());
}

TEST_F(MapLayouts, AssigningAMapRewritesOnlyMapMacros) {
  auto document = TTestMapDocument::CreateRoot();
  // A stored document with id 17 in its property 1.
  document->SetPVInt32(1, 17);
  TVClass_PictureDataSource* source = Picture->DataSource();
  const struct {
    const char* Macro;
    TGraphPictureType Type;
    quint8 LinkType;
    bool Result;
    const char* After;
    TGraphPictureADCLink Link;
  } cases[] = {
      {"map", gpt_adc, 5, true, "%ADC_ID=17", gpadcl_location},
      {"MAP", gpt_adc, 4, true, "%ADC_ID=17", gpadcl_project},
      {"Map", gpt_adc, 9, true, "%ADC_ID=17", gpadcl_database},
      {"Plan", gpt_adc, 6, false, "Plan", gpadcl_database},
      {"Map", gpt_mcm, 6, false, "Map", gpadcl_database},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Macro);
    source->SetVarPictureSource(gvps_adc);
    source->SetPictureType(c.Type);
    source->SetPictureADCLink(gpadcl_database);
    source->SetPictureSourceMacro(S(c.Macro));
    EXPECT_EQ(Picture->VORE_AssignMap(document.get(), c.LinkType), c.Result);
    EXPECT_EQ(source->PictureSourceMacro(), S(c.After));
    EXPECT_EQ(source->PictureADCLink(), c.Link);
  }
}

TEST_F(MapLayouts, StoredLayoutsKeepNoComputedPicture) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  TVClass_DrawPicture* shown = Graphic->OBJECTS_AddImage(List, 1, image, 0, 0, 10, 10);
  ASSERT_NE(shown, nullptr);
  // The computed picture of the element as a calculation leaves it.
  TVardokStream bytes(shown->DataSource()->PictureData()->Data());
  Picture->DataSource()->PictureFromStream(bytes);
  const QByteArray computed = Picture->DataSource()->PictureData()->Data();
  TVardokStream stored;
  Picture->SaveVardokClassToStream(stored);
  stored.SetPosition(0);
  auto loaded = TVClass_DrawVarPicture::CreateRoot();
  loaded->LoadVardokClassFromStream(stored);
  EXPECT_EQ(loaded->DataSource()->PictureType(), gpt_empty);
  EXPECT_TRUE(!loaded->DataSource()->PictureData() || loaded->DataSource()->PictureData()->Data().isEmpty());
  // The element still shows it afterwards.
  EXPECT_EQ(Picture->DataSource()->PictureType(), gpt_mcm);
  EXPECT_EQ(Picture->DataSource()->PictureData()->Data(), computed);
  EXPECT_EQ(loaded->Basic()->Ident(), 41);
}

TEST_F(MapLayouts, ClassDataWithoutATableLeavesThePictureEmpty) {
  TVClass_PictureDataSource* source = Picture->DataSource();
  source->SetVarPictureSource(gvps_classdata);
  source->SetPictureSourceMacro(S("$NAME$"));
  Picture->CreateElementPictures();
  EXPECT_EQ(source->PictureType(), gpt_empty);
  source->SetMacroDataSource(S("LOC_TABLE"));
  Picture->CreateElementPictures();
  EXPECT_EQ(source->PictureType(), gpt_classdata);
}


TEST_F(MapLayouts, ThePartsOfTheMapLayoutAreAskedThroughItsInterface) {
  TVClass_VORE_MapLayout* layout = Layout();
  EXPECT_EQ(Picture->VORE_MapLayoutExtent(), layout->Extent());
  EXPECT_EQ(Picture->VORE_SitePlanFrames(), layout->Frames());
  EXPECT_EQ(Picture->VORE_NorthArrow(), layout->NorthArrow());
  EXPECT_EQ(Picture->VORE_MapScaleBar(), layout->ScaleBar());
  EXPECT_EQ(Picture->VORE_MapLegend(), layout->Legend());
  EXPECT_EQ(Picture->VORE_OverlayManager(), layout->OverlayManager());
  // The run-time information exists from creation, empty, and belongs to its layout only.
  TMapRuntimeInformation* runtime = Picture->VORE_MapLayoutRuntime();
  ASSERT_NE(runtime, nullptr);
  EXPECT_TRUE(runtime->PossiblePortalLinkLayers.isEmpty());
  EXPECT_EQ(runtime->SimpleLinks().Count(), 0);
  auto* other = AddKind<TVClass_DrawVarPicture>(Graphic->GetGraphicObjects(), 41, S("other"), QRect(0, 0, 100, 100));
  EXPECT_NE(other->VORE_MapLayoutRuntime(), runtime);
  // A copy of the layout carries no run-time state over.
  runtime->PossiblePortalLinkLayers << S("wells");
  const auto copy = Reloaded(*layout);
  EXPECT_TRUE(copy->MapLayout_RuntimeInformation()->PossiblePortalLinkLayers.isEmpty());
}

// A simple link that tells when it is freed.
struct TFreedLink : TObject {
  explicit TFreedLink(bool& AFreed) : Freed(AFreed) {}
  ~TFreedLink() override { Freed = true; }
  bool& Freed;
};

TEST(MapLayoutRuntime, TheSimpleLinksGoWithTheLayout) {
  InitElementTests();
  bool freed = false;
  {
    auto layout = TVClass_VORE_MapLayout::CreateRoot();
    TMapRuntimeInformation* runtime = layout->MapLayout_RuntimeInformation();
    runtime->PossiblePortalLinkLayers << S("wells");
    runtime->SimpleLinks().Add(std::make_unique<TFreedLink>(freed));
    EXPECT_EQ(runtime->SimpleLinks().Count(), 1);
  }
  EXPECT_TRUE(freed);
}

// The macros of the user centre, as the bound object's general data answer them.
QMap<QString, QString> gObjectData;

TEST_F(MapLayouts, AUserCentreMovesToTheObjectsPointInTheMapsCoordinates) {
  // The point converts with the GIS's conversion, lent to the queries as core start does.
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  const auto saved = ElementDataServices().TranslateObjectText;
  ElementDataServices().TranslateObjectText = [](const TVClass_LoadedVardokObject*, const QString& AMacro) {
    return gObjectData.value(AMacro, AMacro);
  };
  auto object = TVClass_LoadedVardokObject::CreateRoot();
  auto* frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"), QRect(0, 0, 3000, 2000));
  frame->Objects.push_back(object.get());
  frame->ObjectIDs << S("AB12CD0007000000");
  auto* bound = AddKind<TVClass_DrawVarPicture>(frame->GetGroupObjects(), 41, S("bound"), QRect(900, 400, 1700, 1200));
  bound->DataSource()->SetPictureType(gpt_adc);
  bound->DataSource()->CurrentADCObject = bound;
  TVClass_VORE_MapLayoutExtent* extent = bound->MapLayout()->Extent();
  extent->SetPVString(14, S("%X%"));
  extent->SetPVString(15, S("%Y%"));
  extent->SetPVString(16, S("%EPSG%"));
  const struct {
    const char* name;
    bool useCentre;
    const char *x, *y, *epsg;
    bool moves;
    double cx, cy, tolerance;
  } cases[] = {
      // Geographic degrees (east first) into the map's UTM zone 32 (EPSG 25832).
      {"converted", true, "9", "51", "4326", true, 500000.0, 5649824.89, 0.01},
      {"the map's own code", true, "1000,5", "2000", "25832", true, 1000.5, 2000, 1e-9},
      {"x no number", true, "east", "51", "4326", false, 0, 0, 0},
      {"y empty", true, "9", "", "4326", false, 0, 0, 0},
      {"code no number", true, "9", "51", "WGS84", false, 0, 0, 0},
      {"unknown code", true, "9", "51", "999999", false, 0, 0, 0},
      {"no user centre", false, "9", "51", "4326", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gObjectData = {{S("%X%"), S(c.x)}, {S("%Y%"), S(c.y)}, {S("%EPSG%"), S(c.epsg)}};
    // The map shows the centre extent as it is.
    const TGIS_Extent start{100, 200, 1100, 900};
    extent->SetUserCenterExtent(start);
    Info.Extent = start;
    extent->SetUseUserCenter(c.useCentre);
    bound->VORE_CheckUserCenterCoordinates();
    const TGIS_Extent e = extent->UserCenterExtent();
    // The centre moves; the extent keeps its size.
    EXPECT_DOUBLE_EQ(e.XMax - e.XMin, 1000);
    EXPECT_DOUBLE_EQ(e.YMax - e.YMin, 700);
    if (c.moves) {
      EXPECT_NEAR(e.XMin + 500, c.cx, c.tolerance);
      EXPECT_NEAR(e.YMin + 350, c.cy, c.tolerance);
    } else {
      EXPECT_DOUBLE_EQ(e.XMin, start.XMin);
      EXPECT_DOUBLE_EQ(e.YMin, start.YMin);
    }
  }
  // A picture without a bound object, or without a map, keeps its centre.
  gObjectData = {{S("%X%"), S("9")}, {S("%Y%"), S("51")}, {S("%EPSG%"), S("4326")}};
  for (TVClass_DrawVarPicture* p : {Picture, bound}) {
    TVClass_VORE_MapLayoutExtent* x = p->MapLayout()->Extent();
    x->SetPVString(14, S("%X%"));
    x->SetPVString(15, S("%Y%"));
    x->SetPVString(16, S("%EPSG%"));
    x->SetUseUserCenter(true);
    x->SetUserCenterExtent(TGIS_Extent{0, 0, 10, 10});
  }
  ShowMap();
  Picture->VORE_CheckUserCenterCoordinates();
  EXPECT_DOUBLE_EQ(Picture->MapLayout()->Extent()->UserCenterExtent().XMin, 0);
  bound->DataSource()->CurrentADCObject = nullptr;
  bound->VORE_CheckUserCenterCoordinates();
  EXPECT_DOUBLE_EQ(extent->UserCenterExtent().XMin, 0);
  ElementDataServices().TranslateObjectText = saved;
  SetCoordinateTransformationHooks({});
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// The layout's map rotation setting is the north arrow's angle: the graphic's quick view
// fills it from the map picture and turns the arrow (and the map) by a changed one.
TEST_F(MapLayouts, TheMapRotationSettingIsTheNorthArrowsAngle) {
  ShowMap();
  Layout()->NorthArrow()->SetDrawNorthArrow(true);
  Layout()->NorthArrow()->SetX1(1200);
  Layout()->NorthArrow()->SetY1(100);
  Layout()->NorthArrow()->SetWidth(300);
  Layout()->NorthArrow()->SetHeight(300);
  Layout()->NorthArrow()->SetAngle(30);
  const auto drawn = [&] {
    TVImageDeviceContext dc(2970 / 4, 2100 / 4);
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.ClipRect = QRect(0, 0, 2970, 2100);
    Picture->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 2970, 2100, 0, 0, 2970 / 4, 2100 / 4, false, UnFit), options);
    return dc.TakeImage();
  };
  const QImage at30 = drawn();

  auto config = TV_Vardok::CreateRuntime(TVClass_QVC_MapRotation::StaticClass(), Graphic.get());
  auto* rotation = static_cast<TVClass_QVC_MapRotation*>(config.get());
  EXPECT_EQ(rotation->StateIndex, 0);
  EXPECT_EQ(Graphic->QView_GetQVClassHandler(rotation), Picture);
  Graphic->QView_PrepareClass(rotation);
  EXPECT_EQ(rotation->Angle(), 30);

  rotation->SetAngle(45);
  Graphic->QView_DoPropChange(rotation, 0);
  EXPECT_EQ(Layout()->NorthArrow()->Angle(), 45);
  const QImage at45 = drawn();
  EXPECT_NE(at45, at30);
  // Turned back, the arrow is drawn as before.
  rotation->SetAngle(30);
  Graphic->QView_DoPropChange(rotation, 0);
  EXPECT_EQ(drawn(), at30);

  // A stored angle below 0 turns the map as its angle within a turn does.
  Layout()->NorthArrow()->SetAngle(-30);
  Graphic->QView_PrepareClass(rotation);
  EXPECT_EQ(rotation->Angle(), 330);
  // Another setting is not the picture's.
  auto other = TV_Vardok::CreateRuntime(TVClass_QVC_SiteplanScale::StaticClass(), Graphic.get());
  EXPECT_EQ(Picture->QView_IAmQVClassHandler(other.get()), nullptr);
}

// The map rotation turns maps only: a data-bound picture that shows a bar code, a file or
// a document that is no map does not answer for it, so a bar code placed before the map
// neither gives the setting its angle nor takes the map's, and after a quick-view round
// (as every portal request makes) the map stays turned. A layout whose only data-bound
// picture is a bar code offers the setting to no element (check state 3).
TEST_F(MapLayouts, TheMapRotationIsAnsweredByMapPicturesOnly) {
  auto config = TV_Vardok::CreateRuntime(TVClass_QVC_MapRotation::StaticClass(), Graphic.get());
  TV_Vardok* rotation = config.get();
  const struct {
    const char* Case;
    TGraphVarPictureSource Source;
    TGraphPictureType Type;
    bool Shown, AMap, Answers;
  } cases[] = {{"bar code", gvps_BarCode, gpt_BarCode, false, false, false},
               {"picture file", gvps_file, gpt_empty, false, false, false},
               {"documents not read yet", gvps_adc, gpt_empty, false, false, true},
               {"a map document", gvps_adc, gpt_adc, true, true, true},
               {"a document that is no map", gvps_adc, gpt_adc, true, false, false}};
  for (const auto& c : cases) {
    Picture->DataSource()->SetVarPictureSource(c.Source);
    Picture->DataSource()->SetPictureType(c.Type);
    Picture->DataSource()->CurrentADCObject = c.Shown ? Picture : nullptr;
    // The document item answers map information for a map document only.
    gMapShown = c.AMap;
    VarPictureMapServices().DocumentMapInfo = [](TV_Vardok*, TV_Vardok*) -> IVardokVOREMapInfo* {
      return gMapShown ? gMapInfo : nullptr;
    };
    EXPECT_EQ(Picture->QView_IAmQVClassHandler(rotation) == Picture, c.Answers) << c.Case;
  }

  // A bar code before the map, the layout offering the map rotation.
  Picture->DataSource()->SetVarPictureSource(gvps_adc);
  ShowMap();
  gMapShown = true;
  Layout()->NorthArrow()->SetAngle(30);
  auto* barCode = static_cast<TVClass_DrawVarPicture*>(
      Graphic->GetGraphicObjects()->InsertClassToCollection(0, TVClass_DrawVarPicture::StaticClass()));
  barCode->Basic()->SetIdent(41);
  barCode->SetElementRectangle(QRect(100, 100, 600, 200));
  barCode->DataSource()->SetVarPictureSource(gvps_BarCode);
  barCode->DataSource()->SetPictureType(gpt_BarCode);
  barCode->DataSource()->SetDataSourceName(S("4711"));
  ASSERT_EQ(Graphic->GetGraphicObjects()->Element(0), barCode);
  auto tree = std::unique_ptr<TVClass_QVConfigTree>(static_cast<TVClass_QVConfigTree*>(
      TV_Vardok::CreateRuntime(TVClass_QVConfigTree::StaticClass(), Graphic.get()).release()));
  TV_Vardok* node = tree->GetObjectAs<TV_Vardok>(11)->GetObjectAs<TV_Vardok>(1);
  tree->TreeViewUI_ToggleNodeState(node, 1);
  Graphic->QView_RefreshClasses();
  const TVClass_QVConfigs* settings = Graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses()->QVConfigs();
  ASSERT_EQ(settings->Count(), 1);
  const auto* prepared = dynamic_cast<const TVClass_QVC_MapRotation*>(settings->CollectionItemClass(0));
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(prepared->Angle(), 30) << "the map's angle, not the bar code's";
  Graphic->QView_AllParamsToGraphic();
  EXPECT_EQ(Layout()->NorthArrow()->Angle(), 30);
  EXPECT_EQ(barCode->MapLayout()->NorthArrow()->Angle(), 0);
  tree->SetCheckState();
  EXPECT_EQ(node->StateIndex, 1) << "offered, the map applies";

  // Without the map the bar code is the layout's only data-bound picture.
  Graphic->GetGraphicObjects()->FreeI(Picture);
  Picture = nullptr;
  tree->SetCheckState();
  EXPECT_EQ(node->StateIndex, 3) << "offered, no element it applies to";
}
