// Fill and outline output of elements: brush and vector signs on the screen, the
// printer and in the export tree, through the rectangle contour of a test element.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <stdexcept>

#include "element_fixtures.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "support/reference_drawings.h"

// A closed element whose contour is the rectangle of its extent.
class TTestFilledElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TTestFilledElement, TVClass_GraphicElementar)

 public:
  // The base class sets up its properties first. Slot 3 is the one SignOutLine() reads back, so
  // the two numbers have to be changed together.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_GraphicBasic>(1);
    InitVardokClass<TV_Vardok>(2);
    InitVardokClass<TVClass_SignOutLine>(3);
  }
  TVClass_SignOutLine* SignOutLine() const override { return GetObjectAs<TVClass_SignOutLine>(3); }
  // The rectangle is drawn with whatever pen and brush the caller has selected, so this one method
  // serves fills and outlines alike. The call is counted before the exception, so a failed contour
  // counts too.
  void DrawObjectContureToDevice(TVDeviceContext& DC, const TWO_System& World, quint8) override {
    ++ContourCalls;
    if (ContourRaises) throw std::runtime_error("contour");
    World.Rectangle(DC, ExtR);
  }
  void DrawObjectContureToIO(TV_Vardok* ParentClass, quint8) override {
    // The far edges come from the helpers because QRect::right() and bottom() lie at left + width
    // - 1 and top + height - 1.
    SignOutLine()->GetOutLine()->GRFIO_AddRectangle(ParentClass, 0, ExtR.left(), ExtR.top(), RectRight(ExtR),
                                                    RectBottom(ExtR));
  }
  void DrawObjectHatchToIO(TV_Vardok* ParentClass) override {
    SignOutLine()->GetSign()->GRFIO_AddRectangleHatch(ParentClass, 0, ExtR);
  }
  std::optional<QRegion> GetObjectContureRegion(TVL_DestType OutDest, const TWO_System& World,
                                                qint32& ShadeFactor) const override {
    // Having no region sends the screen fill down the inversion road. The factor is an output
    // parameter and is still set to 1, so the caller never reads a leftover value.
    if (NoRegion) {
      ShadeFactor = 1;
      return std::nullopt;
    }
    return inherited::GetObjectContureRegion(OutDest, World, ShadeFactor);
  }
  bool ContourRaises = false;
  bool NoRegion = false;
  qint32 ContourCalls = 0;
};
VARDOK_IMPLEMENT_CLASS(TTestFilledElement, TVClass_GraphicElementar, 0)

namespace {

// Colours are written as 0xBBGGRR, with red in the lowest byte, which is why Red is 0x0000FF.
// Pixel converts them to Qt's order before they are compared with image pixels.
constexpr quint32 Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00, Yellow = 0x00FFFF, White = 0xFFFFFF,
                  Black = 0x000000;
QRgb Pixel(quint32 AColor) { return ColorFromRef(AColor).rgb(); }
const QString kLib = QStringLiteral("VARDDEF");
// The element's extent and a stretch well inside it.
const QRect kElement(20, 20, 160, 100);
// Four pixels are left out on each side: 20 + 4 = 24, 160 - 8 = 152 and 100 - 8 = 92. A thin
// outline therefore never adds its colour to the set of inner colours.
const QRect kInside(24, 24, 152, 92);

class FillOutline : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The registry is built on a fresh temporary folder and filled from memory under the name
  // VARDDEF, the name the vector signs below refer to.
  void SetUp() override {
    CreateGlobalPalettes();
    SignRegistry = std::make_unique<TSGN_SgnReg>(dir.path() + QLatin1Char('/'));
    SignRegistry->RefreshSignLib(kLib, CreateDefaultSignLib());
    element = TTestFilledElement::CreateRoot();
    element->SetElementRectangle(kElement);
    TVClass_Line* line = element->SignOutLine()->GetOutLine();
    // The red line of style 1 is what the many checks of pixel (20, 60) look for; that point lies
    // on the left edge of the element.
    line->SetStyle(1);
    line->SetColor(qint32(Red));
  }
  void TearDown() override {
    // The interaction settings are global and several tests change them, so the defaults are
    // restored here. The element goes before the registry and the palettes, the reverse of SetUp.
    SetGraphicInteractionSettings(TVL_GraphicInteractionSettings());
    element.reset();
    SignRegistry.reset();
    FreeGlobalPalettes();
  }
  // Sand of the default library: blue dots on yellow.
  void VectorSign(bool ATransparent, quint32 ASignColor = Blue, quint32 ABackColor = Yellow) {
    TVClass_GraphicSign* s = element->SignOutLine()->GetSign();
    s->SetVectorSign(kLib, 2, qint32(ASignColor), qint32(ABackColor), 0);
    // Transparency is written on every call, so a test can switch from a transparent sign to an
    // opaque one without carrying the old state over.
    s->GetColors()->SetTransparent(ATransparent);
  }
  QImage Draw(TVL_DestType ADest, quint8 AOptions, quint32 ABackground = White) {
    // Each call starts from a fresh 200 x 140 picture in the given background colour. The element
    // covers x 20 to 179 and y 20 to 119, so (10, 10) and (190, 130) must keep that background.
    TVImageDeviceContext dc(200, 140, ABackground);
    element->DrawSignOutlineToDevice(&dc, TWO_System(), ADest, AOptions);
    return dc.TakeImage();
  }
  // Returns the distinct colours of the area, which checks a pattern without fixing where its dots
  // fall. QRect's bottom() and right() are inclusive, hence the <= in both loops.
  static QSet<QRgb> Colours(const QImage& AImage, QRect AArea) {
    QSet<QRgb> out;
    for (qint32 y = AArea.top(); y <= AArea.bottom(); ++y)
      for (qint32 x = AArea.left(); x <= AArea.right(); ++x) out.insert(AImage.pixel(x, y));
    return out;
  }
  static QSet<QRgb> Set(std::initializer_list<quint32> AColours) {
    QSet<QRgb> out;
    for (quint32 c : AColours) out.insert(Pixel(c));
    return out;
  }
  QTemporaryDir dir;
  std::unique_ptr<TTestFilledElement> element;
};

TEST_F(FillOutline, BrushSignsPaintTheirStyleBrushAndTheOutlineAsAsked) {
  element->SignOutLine()->SetBrushSign(1, qint32(Green));
  struct TCase {
    TVL_DestType Dest;
    quint8 Options;
    bool Outline;
    quint32 Inside;
  };
  // A brush sign goes the same way for every destination.
  for (const TCase& c : {TCase{VLDT_Screen, SOO_FillAndOutLine, true, Green}, TCase{VLDT_Screen, SOO_OutLine, true, White},
                         TCase{VLDT_Printer, SOO_Fill, false, Green}, TCase{VLDT_HTML, SOO_FillAndOutLine, true, Green},
                         TCase{VLDT_DXF, SOO_OutLine, true, White}}) {
    SCOPED_TRACE(testing::Message() << "destination " << c.Dest << ", options " << int(c.Options));
    const QImage img = Draw(c.Dest, c.Options);
    // Compares two truth values, so the edge must be red when an outline is wanted and must not be
    // red when it isn't.
    EXPECT_EQ(img.pixel(20, 60) == Pixel(Red), c.Outline);
    EXPECT_EQ(Colours(img, kInside), Set({c.Inside}));
    EXPECT_EQ(img.pixel(10, 10), Pixel(White));
  }
  // A hatched style on a transparent sign lets the picture below show in its gaps.
  element->SignOutLine()->SetBrushSign(2, qint32(Blue));
  element->SignOutLine()->GetSign()->GetColors()->SetTransparent(true);
  // The green background makes the gaps visible: green when the sign is transparent, white when it
  // is opaque. On the default white picture both results would look the same.
  EXPECT_EQ(Colours(Draw(VLDT_Screen, SOO_Fill, Green), kInside), Set({Green, Blue}));
  element->SignOutLine()->GetSign()->GetColors()->SetTransparent(false);
  EXPECT_EQ(Colours(Draw(VLDT_Screen, SOO_Fill, Green), kInside), Set({White, Blue}));
}

TEST_F(FillOutline, VectorSignsForThePrinterPaintTheBackgroundThenTheLibraryFill) {
  VectorSign(false);
  // Fill alone: background and dots, no outline.
  const QImage fill = Draw(VLDT_Printer, SOO_Fill, Green);
  EXPECT_EQ(Colours(fill, kInside), Set({Yellow, Blue}));
  EXPECT_NE(fill.pixel(20, 60), Pixel(Red));
  EXPECT_EQ(fill.pixel(10, 10), Pixel(Green));
  EXPECT_EQ(Draw(VLDT_Printer, SOO_FillAndOutLine).pixel(20, 60), Pixel(Red));
  EXPECT_EQ(Draw(VLDT_HTML, SOO_OutLine).pixel(20, 60), Pixel(Red));
  EXPECT_EQ(Colours(Draw(VLDT_HTML, SOO_OutLine), kInside), Set({White}));

  // A transparent sign mixes its background into the picture (not-xor: on white it
  // shows as itself); its outline is drawn in a second pass.
  VectorSign(true);
  // The opaque draws above have already counted their contours, so the counter is cleared to
  // measure this one draw alone.
  element->ContourCalls = 0;
  const QImage transparent = Draw(VLDT_Printer, SOO_FillAndOutLine);
  // Worked through for yellow on white: 0x00FFFF xor 0xFFFFFF is 0xFF0000, and inverted that is
  // 0x00FFFF again. On another background the mixed colour would differ, so this draw uses the
  // default white.
  EXPECT_EQ(Colours(transparent, kInside), Set({Yellow, Blue}));
  EXPECT_EQ(transparent.pixel(20, 60), Pixel(Red));
  EXPECT_EQ(element->ContourCalls, 2);

  // White fills hollow: a white background leaves the picture below between the signs.
  VectorSign(false, Blue, White);
  // The counterpart with the setting off: white is painted over the green picture. Only the
  // setting changes before the next check, so the difference between the two comes from it alone.
  EXPECT_EQ(Colours(Draw(VLDT_Printer, SOO_Fill, Green), kInside), Set({White, Blue}));
  TVL_GraphicInteractionSettings settings;
  settings.WhiteFillsHollow = true;
  SetGraphicInteractionSettings(settings);
  EXPECT_EQ(Colours(Draw(VLDT_Printer, SOO_Fill, Green), kInside), Set({Green, Blue}));
}

TEST_F(FillOutline, ScreenFillsTileThePatternInsideTheContourOnEitherRoad) {
  VectorSign(false);
  // Drawn with the default settings, this picture is the reference for the other road; the
  // comparisons below cover each pixel and not just the set of colours.
  const QImage clipped = Draw(VLDT_Screen, SOO_Fill, Green);
  EXPECT_EQ(Colours(clipped, kInside), Set({Yellow, Blue}));
  EXPECT_EQ(clipped.pixel(10, 10), Pixel(Green));
  EXPECT_EQ(clipped.pixel(190, 130), Pixel(Green));
  // The three-step inversion gives the same picture: with the setting off (the
  // contour is painted) and without a region.
  TVL_GraphicInteractionSettings settings;
  settings.FillThroughClipRegion = false;
  SetGraphicInteractionSettings(settings);
  EXPECT_EQ(Draw(VLDT_Screen, SOO_Fill, Green), clipped);
  // The defaults come back first, so it is the missing region alone that forces the inversion road
  // in the next draw.
  SetGraphicInteractionSettings(TVL_GraphicInteractionSettings());
  element->NoRegion = true;
  EXPECT_EQ(Draw(VLDT_Screen, SOO_Fill, Green), clipped);
  element->NoRegion = false;
  // The outline comes on top of the pattern.
  EXPECT_EQ(Draw(VLDT_DXF, SOO_FillAndOutLine, Green).pixel(20, 60), Pixel(Red));
  // With the outline alone the pattern must stay away, so the inside keeps the green of the
  // background.
  EXPECT_EQ(Colours(Draw(VLDT_Screen, SOO_OutLine, Green), kInside), Set({Green}));
}

TEST_F(FillOutline, ATransparentScreenFillLetsThePictureThroughItsWhiteOnTheClipRoad) {
  // Black dots on white, combined by and: the green picture shows where the pattern is white.
  VectorSign(true, Black, White);
  // Combined bit by bit, 0x00FF00 and 0xFFFFFF gives 0x00FF00, while 0x00FF00 and 0x000000 gives
  // 0. White therefore lets green through and black stays black.
  EXPECT_EQ(Colours(Draw(VLDT_Screen, SOO_Fill, Green), kInside), Set({Green, Black}));
  // Without a region the inversion road puts the pattern itself in.
  element->NoRegion = true;
  // The pattern replaces the picture on this road, so its white covers the green. The two roads
  // agree for opaque signs, but not for transparent ones.
  EXPECT_EQ(Colours(Draw(VLDT_Screen, SOO_Fill, Green), kInside), Set({White, Black}));
}

TEST_F(FillOutline, AMissingLibraryFillsNoSignsButTheBackgroundAndOutlineAreDrawn) {
  VectorSign(false);
  // The element keeps its reference to the library, so drawing has to cope with a name that no
  // longer leads anywhere.
  SignRegistry->UnLoadSignLib(kLib);
  for (TVL_DestType dest : {VLDT_Screen, VLDT_Printer}) {
    SCOPED_TRACE(testing::Message() << "destination " << dest);
    const QImage img = Draw(dest, SOO_FillAndOutLine, Green);
    // Yellow without any blue: the background doesn't depend on the library, the dots do.
    EXPECT_EQ(Colours(img, kInside), Set({Yellow}));
    EXPECT_EQ(img.pixel(20, 60), Pixel(Red));
    EXPECT_EQ(img.pixel(10, 10), Pixel(Green));
  }
}

TEST_F(FillOutline, TheContextComesBackWhenTheContourRaises) {
  // The contour is the one step the test can make fail, and it is reached in the middle of
  // drawing, when pens, brushes and modes may already have been changed. Each case sends the
  // exception through a different way of filling.
  element->ContourRaises = true;
  const auto brush = [&] { element->SignOutLine()->SetBrushSign(3, qint32(Blue)); };
  const auto opaque = [&] { VectorSign(false); };
  const auto transparent = [&] { VectorSign(true); };
  struct TCase {
    std::function<void()> Sign;
    TVL_DestType Dest;
    bool ClipRoad;
  };
  // Turning the clip road off for the opaque screen case makes the fill paint the contour itself,
  // so the exception arrives during the inversion steps.
  for (const TCase& c : {TCase{brush, VLDT_Screen, true}, TCase{opaque, VLDT_Screen, false},
                         TCase{opaque, VLDT_Printer, true}, TCase{transparent, VLDT_Printer, true}}) {
    SCOPED_TRACE(testing::Message() << "destination " << c.Dest);
    c.Sign();
    TVL_GraphicInteractionSettings settings;
    settings.FillThroughClipRegion = c.ClipRoad;
    SetGraphicInteractionSettings(settings);
    TVImageDeviceContext dc(200, 140);
    // Pen, brush, raster operation and both colours are set to unusual values, so putting back
    // mere defaults would not pass the checks. The background mode and the clipping are left as
    // the context starts out.
    const TDCPen pen = TDCPen::Create(PS_DOT, 1, Green);
    const TDCBrush hatch = TDCBrush::Hatched(HS_CROSS, Green);
    dc.SelectPen(pen);
    dc.SelectBrush(hatch);
    dc.SetROP2(R2_XORPEN);
    dc.SetBkColor(Yellow);
    dc.SetTextColor(Blue);
    // The exception has to reach the caller as well; restoring the context must not swallow it.
    EXPECT_THROW(element->DrawSignOutlineToDevice(&dc, TWO_System(), c.Dest, SOO_FillAndOutLine), std::runtime_error);
    EXPECT_EQ(dc.CurrentPen(), pen);
    EXPECT_EQ(dc.CurrentBrush(), hatch);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), Yellow);
    EXPECT_EQ(dc.GetTextColor(), Blue);
    QRegion clip;
    // False means that no clip region is set, so one selected for the fill must not stay behind.
    EXPECT_FALSE(dc.GetClipRgn(clip));
  }
}

// The export groups and elements below a parent, as class names with their children.
QStringList Tree(const TV_Vardok* AParent) {
  QStringList out;
  // The cast is needed because the lookup takes a non-const pointer; the tree is only read here.
  // If there is no element list, the loop ends at once and the result is empty.
  const TVClass_GrfExpElements* elements = GrfExpElementsOf(const_cast<TV_Vardok*>(AParent));
  for (qint32 i = 0; elements && i < elements->Count(); ++i) {
    TV_Vardok* e = elements->CollectionItemClass(i);
    // A group is written with its children in brackets by calling Tree again, for example block N
    // [hatch, outline] for a group named N. Elements of other kinds are passed over without an
    // entry.
    if (auto* g = dynamic_cast<TVClass_GrfExpGroup*>(e))
      out << QStringLiteral("block %1 [%2]").arg(g->GrfExpBaseInfo()->Name(), Tree(g).join(QStringLiteral(", ")));
    else if (dynamic_cast<TVClass_GrfExpHatch*>(e))
      out << QStringLiteral("hatch");
    else if (dynamic_cast<TVClass_GrfExpOutLine*>(e))
      out << QStringLiteral("outline");
  }
  return out;
}

TEST_F(FillOutline, ExportWritesHatchVectorFillAndContourInABlockWhenMoreThanOneApplies) {
  // Brush sign 0 leaves nothing to fill, so together with a visible line only the outline is
  // expected.
  const auto emptyBrush = [&] { element->SignOutLine()->SetBrushSign(0, qint32(Green)); };
  const auto solidBrush = [&] { element->SignOutLine()->SetBrushSign(1, qint32(Green)); };
  const auto transparentVector = [&] { VectorSign(true); };
  const auto opaqueVector = [&] { VectorSign(false); };
  // The enclosing block is named after the element's display name, so the expected texts are built
  // from it. The block of the vector fill has its own fixed name.
  const QString name = element->GetUserClassName();
  struct TCase {
    std::function<void()> Sign;
    quint8 Options;
    qint32 LineStyle;
    QStringList Expected;
  };
  // An opaque vector sign has a solid hatch (its background) as well as its vector fill.
  for (const TCase& c :
       {TCase{emptyBrush, SOO_FillAndOutLine, 1, {"outline"}}, TCase{solidBrush, SOO_Fill, 1, {"hatch"}},
        TCase{solidBrush, SOO_FillAndOutLine, 0, {"hatch"}},
        TCase{solidBrush, SOO_FillAndOutLine, 1, {QStringLiteral("block %1 [hatch, outline]").arg(name)}},
        TCase{transparentVector, SOO_Fill, 1, {"block VARDOKSIGN [*]"}},
        TCase{transparentVector, SOO_FillAndOutLine, 1, {QStringLiteral("block %1 [block VARDOKSIGN [*], outline]").arg(name)}},
        TCase{opaqueVector, SOO_Fill, 1, {QStringLiteral("block %1 [hatch, block VARDOKSIGN [*]]").arg(name)}},
        TCase{opaqueVector, SOO_OutLine, 1, {"outline"}}}) {
    SCOPED_TRACE(c.Expected.join(QStringLiteral("; ")).toStdString());
    c.Sign();
    // The element is shared by all cases, so the line style is set again each time. Style 0 leaves
    // the outline out even when the options ask for it, as the second solid brush case shows.
    element->SignOutLine()->GetOutLine()->SetStyle(quint8(c.LineStyle));
    auto root = TVClass_GrfExpGroup::CreateRoot();
    element->DrawSignOutlineToIO(root.get(), TWO_System(), c.Options);
    QStringList tree = Tree(root.get());
    // The dots of the vector fill are many: only whether there are any counts.
    for (QString& t : tree) t.replace(QRegularExpression(QStringLiteral("VARDOKSIGN \\[[^\\]]+\\]")), "VARDOKSIGN [*]");
    EXPECT_EQ(tree, c.Expected);
  }
}

TEST_F(FillOutline, AnElementFarBeyondTheRegionRangeIsFilledThroughTheShadeFactor) {
  VectorSign(true);
  element->SetElementRectangle(QRect(200000, 100000, 300, 200));
  // The factor is an output of the region call: device coordinates are divided by it to stay
  // within the range of a region, and whoever uses the region has to multiply by it again.
  qint32 shade = 0;
  const std::optional<QRegion> rgn = element->GetObjectContureRegion(VLDT_Printer, TWO_System(), shade);
  ASSERT_TRUE(rgn);
  // 200300 needs a divisor of 7 to come below 32000.
  EXPECT_EQ(shade, 7);
  // The edges are rounded to the nearest number: 200000 / 7 = 28571.4 gives 28571 and 100000 / 7 =
  // 14285.7 gives 14286. The far corner has 1 taken off because QRect counts its last pixel as
  // inside.
  EXPECT_EQ(rgn->boundingRect(), QRect(QPoint(28571, 14286), QPoint(28614 - 1, 14314 - 1)));
  // On the screen the region is the device rectangle without reduction.
  EXPECT_EQ(element->GetObjectContureRegion(VLDT_Screen, TWO_System(), shade)->boundingRect(),
            QRect(200000, 100000, 300, 200));
  // The variable held 7 before, so the 1 shows that the screen case writes the factor too.
  EXPECT_EQ(shade, 1);
  // The exported fill comes back in world units.
  auto root = TVClass_GrfExpGroup::CreateRoot();
  element->DrawObjectVectorFillToIO(root.get(), TWO_System());
  ASSERT_EQ(root->Elements()->Count(), 1);
  auto* fill = dynamic_cast<TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(0));
  ASSERT_TRUE(fill);
  // Without a minimum count the loop below would pass on an empty group.
  ASSERT_GT(fill->Elements()->Count(), 3);
  for (qint32 i = 0; i < fill->Elements()->Count(); ++i) {
    auto* e = dynamic_cast<TVClass_GrfExpElement*>(fill->Elements()->CollectionItemClass(i));
    ASSERT_TRUE(e);
    const QList<qint32> v = e->GrfExpBaseInfo()->Points()->Values();
    ASSERT_GE(v.size(), 2);
    // The margin of 10 allows for the rounding: 28571 * 7 = 199997 and 14286 * 7 = 100002. A fill
    // left in reduced units would lie near 28571 and fail clearly. Only the first point of each
    // element is checked.
    EXPECT_GE(v[0], 199990);
    EXPECT_LE(v[0], 200310);
    EXPECT_GE(v[1], 99990);
    EXPECT_LE(v[1], 100210);
  }
  // Without an export group nothing is written.
  element->DrawObjectVectorFillToIO(nullptr, TWO_System());
}

TEST_F(FillOutline, TheBaseDrawingAndTheSimpleOutputTakeFillAndOutline) {
  element->SignOutLine()->SetBrushSign(1, qint32(Green));
  TVL_DrawOptions options;
  options.OutDest = VLDT_Screen;
  {
    TVImageDeviceContext dc(200, 140);
    element->DrawToDevice(&dc, nullptr, TWO_System(), options);
    const QImage img = dc.TakeImage();
    EXPECT_EQ(img.pixel(20, 60), Pixel(Red));
    EXPECT_EQ(Colours(img, kInside), Set({Green}));
  }
  {
    // The simple output computes the extent anew from the position record.
    element->Basic()->SetXPos(40);
    TVImageDeviceContext dc(200, 140);
    element->SimpleSignOutLineOut(&dc, nullptr, TWO_System(), options, SOO_OutLine);
    const QImage img = dc.TakeImage();
    // The left edge has moved from 20 to 40. Pixel 30 lies between the old and the new edge and
    // must be white, otherwise the old extent would still be in use.
    EXPECT_EQ(img.pixel(40, 60), Pixel(Red));
    EXPECT_EQ(img.pixel(30, 60), Pixel(White));
    EXPECT_EQ(Colours(img, kInside.translated(20, 0)), Set({White}));
  }
  auto root = TVClass_GrfExpGroup::CreateRoot();
  // With no device but an export group, the same call writes to the export tree; the fill option
  // yields the hatch without an outline.
  element->SimpleSignOutLineOut(nullptr, root.get(), TWO_System(), options, SOO_Fill);
  EXPECT_EQ(Tree(root.get()), QStringList{"hatch"});
}

// Four elements of 0.1 mm: a hatched brush sign, an opaque and a transparent vector
// sign and an outline alone over a grey band, drawn for the screen and for the printer.
void DrawSamples(TVDeviceContext& DC, const TWO_System& World, TTestFilledElement& E) {
  TDCKeep keep(DC);
  DC.SelectPen(TDCPen::Null());
  DC.SelectBrush(TDCBrush::Solid(0xC0C0C0));
  // The band spans x 900 to 1300, so it runs behind part of the third element (800 to 1100) and of
  // the fourth (1150 to 1450). There it shows what a transparent fill and a bare outline let
  // through.
  World.Rectangle(DC, RectLTRB(900, 50, 1300, 750));
  TVClass_GraphicSign* s = E.SignOutLine()->GetSign();
  E.SignOutLine()->GetOutLine()->SetWidth(5);
  for (TVL_DestType dest : {VLDT_Screen, VLDT_Printer}) {
    // The screen row covers y 100 to 300 and the printer row 500 to 700, both within the height of
    // the band, so the two ways of filling can be compared one above the other.
    const qint32 y = dest == VLDT_Screen ? 100 : 500;
    E.SignOutLine()->SetBrushSign(4, qint32(Blue));
    E.SetElementRectangle(QRect(100, y, 300, 200));
    E.DrawSignOutlineToDevice(&DC, World, dest, SOO_FillAndOutLine);
    s->SetVectorSign(kLib, 1, qint32(Black), 0x80C0FF, 0);
    E.SetElementRectangle(QRect(450, y, 300, 200));
    E.DrawSignOutlineToDevice(&DC, World, dest, SOO_FillAndOutLine);
    s->SetVectorSign(kLib, 6, qint32(Red), qint32(White), 0);
    s->GetColors()->SetTransparent(true);
    E.SetElementRectangle(QRect(800, y, 300, 200));
    E.DrawSignOutlineToDevice(&DC, World, dest, SOO_FillAndOutLine);
    E.SetElementRectangle(QRect(1150, y, 300, 200));
    // The transparent vector sign is still set on the element; the outline option alone keeps it
    // from being filled.
    E.DrawSignOutlineToDevice(&DC, World, dest, SOO_OutLine);
  }
}

TEST_F(FillOutline, ReferenceDrawingOfFilledElements) {
  // The samples reach x 1450 and y 700, so they fit the 1600 x 800 area. The drawing function may
  // run more than once, which is why it sets the signs and extents itself and relies on the
  // fixture only for the red line.
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(1600, 800), [&](TVDeviceContext& DC, const TWO_System& World) { DrawSamples(DC, World, *element); },
      "element_fills"));
}

}  // namespace
