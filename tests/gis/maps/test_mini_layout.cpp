// Mini layouts: a saved layout rendered through the graphic document for objects of a
// kernel vector layer, kept per object, placed, post-processed and drawn.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "core/messages.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/mini_layout.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "drawing/line.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// A viewer of 200 x 150 pixels over 200 x 150 m (one pixel a metre) with points in it,
// and a blank layout page of 25.4 x 12.7 cm: 100 x 50 pixels at 10 dpi.
struct MiniLayout : ::testing::Test {
  QTemporaryDir Dir;
  TEGISViewer Viewer;
  // Owned by the fixture; the viewer is only given its address. A shape number in a request is the
  // index of a point in this layer, counted from 0 in the order SetUp adds them.
  TGIS_LayerVector Points;
  std::unique_ptr<TVClass_VORE_MiniLayout> Mini;
  // Callback log in call order, with entries such as "create Log A". Process only appends to it,
  // so a test that checks a later step clears it first.
  QStringList Events;

  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is a global, so it is kept here and put back in TearDown; otherwise English
    // would stay set for tests of other fixtures.
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    Viewer.SetSize(200, 150);
    Viewer.SetVisibleExtent({0, 0, 200, 150});
    // Map y runs upwards and screen y downwards, so point 3 at (150, 50) lies on screen at (150,
    // 150 - 50) = (150, 100). Points 0 to 2 share the screen row 50.
    for (const auto& [x, y] : {std::pair{50.0, 100.0}, {80.0, 100.0}, {79.0, 100.0}, {150.0, 50.0}})
      Points.AddPoint(x, y);
    Viewer.Add(&Points);
    auto layout = TVClass_Graphic::CreateRoot();
    layout->SetIsLayout(true);
    // Sizes are in tenths of a millimetre: 2540 is 254 mm or 10 inches, which makes 100 pixels at
    // 10 dpi, and 1270 makes 50.
    layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(2540);
    layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(1270);
    layout->SaveToFile(Dir.filePath(QStringLiteral("Log.short.vlo")));
    Mini = TVClass_VORE_MiniLayout::CreateRoot();
    Mini->SetFileName(Dir.filePath(QStringLiteral("Log.short.vlo")));
    Mini->SetDPI(10);
  }
  void TearDown() override {
    // Members are destroyed in reverse order, Points before Viewer, so the layer has to leave the
    // viewer first or the viewer would be left with a dangling address.
    Viewer.Remove(&Points);
    CurrentUILanguage = FSaved;
  }

  TEGISOverlayRequest Request(std::initializer_list<std::pair<const char*, qint32>> AIDs) {
    TEGISOverlayRequest request;
    for (const auto& [id, shape] : AIDs) request.append({QString::fromLatin1(id), TEGISShapeRef{&Points, shape}});
    return request;
  }
  void Process(const TEGISOverlayRequest& ARequest) {
    Mini->ProcessOverlays(
        QStringLiteral("Demo"), ARequest,
        [this](const QString& AName, TEGISOverlayObject& AObject) { Events << "create " + AName + " " + AObject.INVID; },
        [this](const QString& AName, TEGISOverlayObject& AObject) { Events << "remove " + AName + " " + AObject.INVID; });
  }
  QStringList Held() const {
    QStringList ids;
    for (qint32 i = 0; i < Mini->OverlayCount(); ++i) ids << Mini->Overlay(i)->INVID;
    return ids;
  }

 private:
  TResourceLanguage FSaved = gstr_german;
};

TEST_F(MiniLayout, DefaultsAndNames) {
  auto fresh = TVClass_VORE_MiniLayout::CreateRoot();
  EXPECT_EQ(fresh->PlacementCorner(), pc_TopLeft);
  EXPECT_EQ(fresh->OffsetX(), 30);
  EXPECT_EQ(fresh->OffsetY(), 0);
  EXPECT_FALSE(fresh->DrawOutLine());
  EXPECT_EQ(fresh->Alpha(), 255);
  EXPECT_EQ(fresh->OverlapValue(), 70);
  EXPECT_TRUE(fresh->Active());
  EXPECT_TRUE(fresh->RemoveWhite());
  EXPECT_EQ(fresh->LayoutSizeX_CMM(), 0);
  EXPECT_EQ(fresh->DPI(), 0);
  // The name is the file name up to its first dot, so "Log.short.vlo" gives "Log". With no dot,
  // nothing before the dot or an empty path, the text of message 1042 stands in.
  const struct {
    const char* file;
    QString name;
  } cases[] = {
      {"/data/layouts/Log.short.vlo", QStringLiteral("Log")},
      {"/data/layouts/plan", GetMsgText(1042)},
      {"/data/layouts/.vlo", GetMsgText(1042)},
      {"", GetMsgText(1042)},
  };
  for (const auto& c : cases) {
    fresh->SetFileName(QString::fromLatin1(c.file));
    EXPECT_EQ(fresh->GetUserClassName(), c.name) << c.file;
  }
  auto list = TVClass_VORE_MiniLayouts::CreateRoot();
  EXPECT_EQ(list->GetUserClassName(), GetMsgText(10212));
}

TEST_F(MiniLayout, ObjectsComeGoAndStayWithTheirPictures) {
  // The pictures do not touch, so the overlap rule rejects neither: A covers screen x 50 to 149
  // and y 50 to 99, B starts at (150, 100).
  Process(Request({{"A", 0}, {"B", 3}}));
  EXPECT_EQ(Events, (QStringList{"remove Log A", "create Log A", "remove Log B", "create Log B"}))
      << "a new object is reported removed, then created";
  EXPECT_EQ(Mini->LayoutSizeX_CMM(), 2540);
  EXPECT_EQ(Mini->ImageSizeX(), 100);
  EXPECT_EQ(Mini->ImageSizeY(), 50);
  ASSERT_NE(Mini->GetOverlayObjectByID(QStringLiteral("a")), nullptr) << "ids compare ignoring case";
  const QImage* picture = Mini->GetOverlayObjectByID(QStringLiteral("A"))->Png.get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->size(), QSize(100, 50)) << "the layout rendered at the picture's size";
  EXPECT_EQ(qAlpha(picture->pixel(50, 25)), 0) << "the blank page's white became transparent";

  Events.clear();
  // The request names the full set wanted: A is missing from it and is removed, while "b" matches
  // the held B, which keeps its spelling and raises no event.
  Process(Request({{"b", 3}}));
  EXPECT_EQ(Events, QStringList{"remove Log A"});
  EXPECT_EQ(Held(), QStringList{"B"});
  EXPECT_EQ(Mini->GetOverlayObjectByID(QStringLiteral("B"))->Png.get(), Mini->Overlay(0)->Png.get());

  Events.clear();
  Process({});
  EXPECT_EQ(Held(), QStringList{"B"}) << "an empty request leaves the pictures";
  Mini->SetActive(false);
  Process(Request({{"C", 0}}));
  EXPECT_EQ(Held(), QStringList{"B"}) << "an inactive mini layout makes nothing";
  EXPECT_TRUE(Events.isEmpty());
  EXPECT_EQ(Mini->GetOverlayObjectByID(QStringLiteral("C")), nullptr);
}

// A picture is 100 pixels wide, so a shift of 30 along the row leaves 70 of 100 columns shared, or
// 70 %, and 29 leaves 71 %. Only an overlap above the limit is rejected, so a limit of 100 accepts
// even the same place; layout mode accepts it with a limit of 0.
TEST_F(MiniLayout, InteractiveMapsRejectOverlappingPictures) {
  // Points 0, 1 and 2 are 30 and 29 pixels apart on one line: 70 % and 71 % overlap.
  const struct {
    TEGISMapMode mode;
    quint8 overlap;
    const char* second;
    qint32 shape;
    bool added;
  } cases[] = {
      {emm_Interactive, 70, "exactly 70 %", 1, true},  {emm_Interactive, 70, "71 %", 2, false},
      {emm_Interactive, 99, "the same place", 0, false}, {emm_Interactive, 100, "the same place", 0, true},
      {emm_Layout, 0, "the same place", 0, true},
  };
  for (const auto& c : cases) {
    // Pictures held from the previous case would otherwise count as already present and hide
    // whether this case adds its second one.
    Mini->ClearOverlayCache();
    Mini->SetMapMode(c.mode);
    Mini->SetOverlapValue(c.overlap);
    Process(Request({{"first", 0}, {"second", c.shape}}));
    EXPECT_EQ(Mini->GetOverlayObjectByID(QStringLiteral("second")) != nullptr, c.added) << c.second;
  }
}

TEST_F(MiniLayout, FramesTransparencyAndOpacity) {
  Mini->SetDrawOutLine(true);
  // Colours here carry red in the low byte, the reverse of the order in which qRgba packs them, so
  // 0xFF0000 below is blue.
  Mini->OutLine()->SetColor(0x0000FF);  // red
  const struct {
    // Width 0 still paints one pixel. Width 2 reaches pixel 2, so the innermost frame pixels are 2
    // and 97 across, 2 and 47 down, and (3, 3) is already transparent.
    quint8 width;
    qint32 inner;  // first pixel inside the frame
  } cases[] = {{0, 1}, {2, 3}};
  for (const auto& c : cases) {
    Mini->ClearOverlayCache();
    Mini->OutLine()->SetWidth(c.width);
    Process(Request({{"A", 0}}));
    const QImage& png = *Mini->Overlay(0)->Png;
    for (const QPoint& p : {QPoint(c.inner - 1, 25), QPoint(99 - c.inner + 1, 25), QPoint(50, c.inner - 1),
                            QPoint(50, 49 - c.inner + 1)})
      EXPECT_EQ(png.pixel(p), qRgba(255, 0, 0, 255)) << "width " << int(c.width) << " at " << p.x() << "," << p.y();
    EXPECT_EQ(qAlpha(png.pixel(c.inner, c.inner)), 0) << "width " << int(c.width);
  }
  Mini->SetAlpha(128);
  Mini->RefreshAllAlphaImages();
  const QRgb drawn = Mini->Overlay(0)->Image->pixel(0, 0);
  EXPECT_NEAR(qAlpha(drawn), 128, 1);
  EXPECT_EQ(Mini->Overlay(0)->Image->format(), QImage::Format_ARGB32_Premultiplied);
  Mini->OutLine()->SetColor(0xFF0000);  // blue
  Mini->PostProcessAllImages();
  EXPECT_EQ(Mini->Overlay(0)->Png->pixel(0, 0), qRgba(0, 0, 255, 255)) << "the frame is painted again";
  // In a premultiplied format a pure blue at alpha 128 is stored as blue 128, so the two channels
  // must be equal.
  EXPECT_EQ(qBlue(Mini->Overlay(0)->Image->pixel(0, 0)), qAlpha(Mini->Overlay(0)->Image->pixel(0, 0)));
}

TEST_F(MiniLayout, PicturesArePlacedByTheirCorner) {
  Mini->SetDrawOutLine(true);
  Mini->OutLine()->SetColor(0);
  Process(Request({{"A", 3}}));  // screen point (150, 100)
  // Each corner is derived from the point (150, 100) and the size 100 x 50: centred gives (150 -
  // 50, 100 - 25), bottom right (150 - 100, 100 - 50). The default X offset of 30 has no part in
  // these positions.
  const struct {
    TPlacementCorner corner;
    QPoint topLeft;
  } cases[] = {{pc_TopLeft, {150, 100}}, {pc_CenterCenter, {100, 75}}, {pc_BottomRight, {50, 50}}};
  for (const auto& c : cases) {
    Mini->SetPlacementCorner(c.corner);
    QImage canvas(300, 200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    Mini->DrawToPosition(painter);
    painter.end();
    EXPECT_EQ(canvas.pixel(c.topLeft), qRgb(0, 0, 0)) << int(c.corner);
    EXPECT_EQ(canvas.pixel(c.topLeft + QPoint(99, 49)), qRgb(0, 0, 0)) << int(c.corner);
    EXPECT_EQ(canvas.pixel(c.topLeft - QPoint(1, 1)), qRgb(255, 255, 255)) << int(c.corner);
    EXPECT_EQ(canvas.pixel(c.topLeft + QPoint(50, 25)), qRgb(255, 255, 255)) << int(c.corner);
  }
}

// SetDPI keeps the object but drops its picture. 10 x 5 inches at 5 dpi give 50 x 25 pixels. A
// repeated request leaves the held object without a picture on an interactive map and renders it
// in layout mode, with a create event alone and no remove event before it.
TEST_F(MiniLayout, ANewResolutionDropsPicturesThatLayoutMapsRenderAgain) {
  Process(Request({{"A", 0}}));
  Mini->SetDPI(5);
  EXPECT_EQ(Mini->Overlay(0)->Png, nullptr);
  EXPECT_EQ(Mini->ImageSizeX(), 50);
  Process(Request({{"A", 0}}));
  EXPECT_EQ(Mini->Overlay(0)->Png, nullptr) << "an interactive map waits for the object to come back";
  Mini->SetMapMode(emm_Layout);
  Events.clear();
  Process(Request({{"A", 0}}));
  ASSERT_NE(Mini->Overlay(0)->Png, nullptr);
  EXPECT_EQ(Mini->Overlay(0)->Png->size(), QSize(50, 25));
  EXPECT_EQ(Events, QStringList{"create Log A"});
}

// A request without A would otherwise remove it; in print preview it stays. B gets a placeholder
// whose checked pixels are opaque, black at the corner and red in the centre.
TEST_F(MiniLayout, PrintPreviewShowsPlaceholders) {
  Process(Request({{"A", 0}}));
  Mini->SetInPrintPreview(true);
  Mini->SetRemoveWhite(false);
  Process(Request({{"B", 3}}));
  EXPECT_EQ(Held(), (QStringList{"A", "B"})) << "held objects stay in print preview";
  const QImage& placeholder = *Mini->GetOverlayObjectByID(QStringLiteral("B"))->Png;
  EXPECT_EQ(placeholder.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(placeholder.pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(placeholder.pixel(50, 25), qRgb(255, 0, 0));
}

TEST_F(MiniLayout, NoPicturesWithoutALayoutOrForUnsafeIds) {
  auto missing = TVClass_VORE_MiniLayout::CreateRoot();
  missing->SetFileName(Dir.filePath(QStringLiteral("absent.vlo")));
  missing->SetDPI(10);
  bool reported = false;
  // One handler serves both callbacks, so the check also covers the remove call that precedes the
  // creation of a new object.
  const TOnOverlayImageEvent report = [&reported](const QString&, TEGISOverlayObject&) { reported = true; };
  missing->ProcessOverlays(QStringLiteral("Demo"), Request({{"A", 0}}), report, report);
  EXPECT_EQ(missing->OverlayCount(), 0);
  EXPECT_FALSE(reported);

  // An id must not add lines or sections to the request text.
  for (const char* id : {"A\r\nLAYOUT=/etc/passwd", "A\nB", "[Params]", "A[1]"}) {
    TEGISOverlayObject object(QString::fromLatin1(id), {});
    EXPECT_TRUE(Mini->GetImageRequestText(QStringLiteral("Demo"), object).isEmpty()) << id;
    Process(Request({{id, 0}}));
    EXPECT_EQ(Mini->OverlayCount(), 0) << id;
  }
  Process(Request({{"A", 0}}));
  EXPECT_EQ(Mini->GetImageRequestText(QStringLiteral("Demo"), *Mini->Overlay(0)),
            QStringLiteral("[Params]\r\nEXECUTE=GetImage\r\nLAYOUT=") + Mini->FileName() +
                QStringLiteral("\r\n[Database]\r\nName=Demo\r\n[Objects]\r\nObjectID1=A\r\n[Image]\r\nResolution=100\r\n"));
}

}  // namespace
