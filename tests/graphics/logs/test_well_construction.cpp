// The construction drawing and the labels of a well: a stored well's pictures drawn
// on an image and compared with a reference, and the geometry rules of single
// graphic types, depth labels and element texts read from a recording context.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/classes/translation_types.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/well_construction.h"
#include "graphics/logs/elements/well_labels.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/line.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "drawing/well_graphic_options.h"
#include "drawing/world_system.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"
#include "support/well_design_object.h"

namespace {

using S = QString;

// Depth to page: 20 units of top margin and 50 units a metre.
constexpr qint32 kTop = 20;
constexpr qint32 kPerMetre = 50;

class WellDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    const QString folder = Dir.path() + u'/';
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    well_design::Install(Dir.path(), *Defs);
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + S("VARDDEF.SGN"));
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + S("VARDDEF.SYM"));
    CreateVardokTranslationTypes();
    CreateSignRegistry(folder, QString());
    CreateSymbolRegistry(folder);
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("WDW"));
    // The texts are written by the element of a page.
    Host = dynamic_cast<TVClass_DrawWell*>(Graphic->GetGraphicObjects()->AddClassToCollection(264));
    ASSERT_NE(Host, nullptr);
    C.Element = Host;
    Well = TVClass_Well::CreateRoot();
    E.WellGraphicOptions()->AssignClass(Well->WellGraphicOptions());
    E.WellTextOptions()->AssignClass(Well->WellText()->WellTextOptions());
    C.Elements = &E;
    C.Graphic = E.WellGraphicOptions();
    C.Piezometers = Well->Piezometers();
    C.World = &World;
    C.DrawOptions = &Options;
    C.OnScreen = false;
    C.SignTable = S("VARDDEF");
    C.PageBegin = 0;
    C.PageEnd = 1e9;
    C.LayerY = [this](double ATop, double ABottom, qint32& AY1, qint32& AY2) {
      if (ABottom < C.PageBegin || ATop > C.PageEnd) return false;
      AY1 = kTop + qint32(std::lround(ATop * kPerMetre));
      AY2 = kTop + qint32(std::lround(ABottom * kPerMetre));
      return true;
    };
    C.DepthText = [](double ADepth) { return S::number(ADepth, 'f', 2); };
  }
  void TearDown() override {
    Object.reset();
    well_design::Remove();
    FreeSymbolRegistry();
    FreeSignRegistry();
    FreeVardokTranslationTypes();
  }
  // The pictures of the stored well and the element's geometry at scale 1:10 in mm.
  void Prepare(qint32 AXWide = 800) {
    Graphics->WELL_CalcPictures(Object.get(), 1, E, Well->Piezometers(), Well->WellText(), 1.0, S());
    C.XPos = 0;
    C.YPos = 0;
    C.XWide = AXWide;
    C.YWide = 700;
    C.BasePX = WELL_CalculateDepthLabelWidth(World, *Well->WellText(), LineHigh);
    C.HorScale = 1;
    C.Widening = 1;
    C.InnerRight = C.BasePX + qint32(std::lround(E.MaxWellDiameter));
    C.Axis = C.BasePX + qint32(std::lround(E.MaxWellDiameter / 2));
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics = TVClass_VardokObjectGraphics::CreateLocal();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawWell* Host = nullptr;
  std::unique_ptr<TVClass_Well> Well;
  TSVO_DrawWellElements E;
  TWellDrawContext C;
  TWO_System World = TWO_System::CreatePage(800, 700);
  TVL_DrawOptions Options;
  qint32 LineHigh = 0;
};

// A well of two piezometers in a borehole of two sections, gravel and a clay seal
// around them, a cone at the foot of the first string, a filter in each string and a
// pump on the axis.
TEST_F(WellDrawing, AStoredWellIsDrawnAsBuilt) {
  using namespace well_design;
  AddBorehole(*Object, 0, 4, S("300"));
  AddBorehole(*Object, 4, 12, S("220"));
  AddFill(*Object, 0, 3, "T");
  AddFill(*Object, 3, 12, "K");
  AddCasing(*Object, 1, "RR", 0, 6, 60, S("4"));
  AddCasing(*Object, 1, "MP", 6, 9, 60, S("4"));
  AddCasing(*Object, 1, "KO", 9, 10, 60);
  AddCasing(*Object, 1, "RR", 10, 10.5, 30);
  AddCasing(*Object, 2, "RR", 0, 3, 50, S("3"));
  AddCasing(*Object, 2, "MP", 3, 5, 50, S("3"));
  AddSpecial(*Object, "SY", 1, 2, 40);
  Well->WellGraphicOptions()->SetDrawWallThickness(true);
  Well->WellGraphicOptions()->Lines()->SetDrawCenterLine(true);
  E.WellGraphicOptions()->AssignClass(Well->WellGraphicOptions());
  for (TVClass_WellTableText* t : {Well->WellText()->TextBorehole(), Well->WellText()->TextBackfill(),
                                   Well->WellText()->TextWellDesign()}) {
    t->SetDrawText(true);
    t->SetTextType(wtmt_user);
  }
  Well->WellText()->TextBorehole()->SetTextMacro(S("$BLWIDE$ mm"));
  Well->WellText()->TextBackfill()->SetTextMacro(S("$VFCODE$"));
  Well->WellText()->TextWellDesign()->SetTextMacro(S("$ELCODE$"));
  Prepare();
  ASSERT_TRUE(E.HasWellDesignElements);
  TVImageDeviceContext dc(800, 700);
  C.DC = &dc;
  TWellConstructionDrawing drawing(C);
  drawing.DrawConstruction();
  qint32 last = 0;
  WELL_DrawLabels(C, *Well->WellText(), LineHigh, C.YPos, last);
  const QImage image = dc.TakeImage();
  EXPECT_TRUE(MatchesReference(image, "well_construction", 0.01, 24));
}

// The calls of one shape, on a recording context.
class WellShapes : public WellDrawing {
 protected:
  void SetUp() override {
    WellDrawing::SetUp();
    if (HasFatalFailure()) return;
    Prepare();
    C.DC = &Dc;
    Dc.SetRecord(&Dc.Calls);
    Sign.Reset();
  }
  QStringList Shape(qint32 AType, const QRect& ARect, double AWs = 0, double ADum = 40,
                    TWellConstructionDrawing* ADrawing = nullptr) {
    Dc.Calls.clear();
    TWellConstructionDrawing own(C);
    auto p = WELL_CreateWellPic(1, 2, 4, ADum, 0, AWs, Sign, quint8(AType), 1, 1, 0);
    (ADrawing ? *ADrawing : own).DrawElementShape(*p, ARect);
    return Dc.Calls;
  }
  static std::vector<QRect> Filled(const QStringList& ACalls) {
    std::vector<QRect> out;
    for (const QString& c : ACalls)
      if (c.startsWith(S("FillRect ")) || c.startsWith(S("Rectangle "))) {
        const QStringList v = c.section(u' ', 1).split(u',');
        out.push_back(RectLTRB(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()));
      }
    return out;
  }
  static qint32 Count(const QStringList& ACalls, const char* AName) {
    return qint32(ACalls.filter(QRegularExpression(S("^") + S(AName) + S(" "))).size());
  }

  TVRecordingDeviceContext Dc{QSize(800, 700)};
  TDrawSign Sign;
};

// Side elements alternate sides, starting on the left of the pipe.
TEST_F(WellShapes, SideElementsAlternate) {
  TWellConstructionDrawing drawing(C);
  const QRect pipe = RectLTRB(200, 120, 240, 220);
  std::vector<qint32> lefts;
  for (qint32 i = 0; i < 3; ++i) {
    const std::vector<QRect> boxes = Filled(Shape(21, pipe, 0, 40, &drawing));
    ASSERT_EQ(boxes.size(), 1u) << i;
    lefts.push_back(boxes[0].left());
  }
  // cx 220, s 40, half width 20: left of cx - 40, right of cx + 40.
  EXPECT_EQ(lefts, (std::vector<qint32>{160, 260, 160}));
  // Without a diameter nothing is drawn, but the side still changes.
  EXPECT_TRUE(Filled(Shape(21, pipe, 0, 0, &drawing)).empty());
  EXPECT_EQ(Filled(Shape(21, pipe, 0, 40, &drawing))[0].left(), 160);
}

TEST_F(WellShapes, ClosedPipeArrowWidth) {
  struct TCase {
    qint32 Width;
    qint32 ArrowWidth;
  };
  // k = 15 above 60 units wide, else round(w / 4).
  const std::vector<TCase> cases = {{100, 15}, {62, 15}, {40, 10}, {20, 5}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Width);
    const std::vector<QRect> rects = Filled(Shape(13, RectLTRB(200, 100, 200 + c.Width, 200)));
    // Four wall fills, then the arrow's shaft.
    ASSERT_GE(rects.size(), 5u);
    const QRect shaft = rects[4];
    // An outlined rectangle reaches the context with its right edge included.
    EXPECT_EQ(std::abs(RectRight(shaft) - shaft.left()) - 1, c.ArrowWidth);
  }
}

TEST_F(WellShapes, BendOnlyInATallPicture) {
  EXPECT_EQ(Count(Shape(12, RectLTRB(200, 100, 240, 300)), "Arc"), 2);
  EXPECT_TRUE(Shape(12, RectLTRB(200, 100, 240, 140)).isEmpty()) << "not taller than wide";
  EXPECT_TRUE(Shape(12, RectLTRB(200, 100, 240, 120)).isEmpty());
}

// Shapes whose layout has no step draw nothing, and nothing that is not a number
// reaches the context.
TEST_F(WellShapes, ShapesWithoutAStepAreLeftOut) {
  struct TCase {
    qint32 Type;
    double Ws, Dum;
    qint32 Width;
    bool Drawn;
  };
  const std::vector<TCase> cases = {
      {9, 0, 3, 3, false},    // s = 3: q = 0
      {9, 0, 40, 40, true},   // q = 10
      {20, 0, 0, 6, false},   // s = round(6 / 2) = 3, q = round(3 / 8) = 0
      {20, 0, 0, 40, true},   // s = 20, q = round(2.5) = 2
      {16, 0, 40, 40, true},  // fill only: r = 50 gives no circle
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    SCOPED_TRACE(c.Width);
    const QStringList calls = Shape(c.Type, RectLTRB(200, 100, 200 + c.Width, 200), c.Ws, c.Dum);
    EXPECT_EQ(!calls.isEmpty(), c.Drawn);
    for (const QString& call : calls) EXPECT_FALSE(call.contains(S("nan"))) << call.toStdString();
  }
  EXPECT_EQ(Count(Shape(16, RectLTRB(200, 100, 240, 200)), "Ellipse"), 0) << "narrower than three radii";
  EXPECT_EQ(Count(Shape(16, RectLTRB(200, 100, 320, 120)), "Ellipse"), 4);
}

// A fill without a diameter spans the casings in its interval, widened by 10; without
// casings it keeps the extent of the fill before it, and the first such fill is left out.
TEST_F(WellShapes, FillsWithoutADiameter) {
  E.Clear();
  E.CasingLeftStart = 50;
  E.CasingDistance = 100;
  E.CasingElements.Insert(WELL_CreateWellPic(1, 4, 6, 40, 0, 0, Sign, 1, 1, 1, 0));
  E.BackFillElements.Add(std::make_unique<TSVO_BackFillPic>(0, 2, 0, Sign, -1));
  E.BackFillElements.Add(std::make_unique<TSVO_BackFillPic>(3, 5, 0, Sign, -1));
  E.BackFillElements.Add(std::make_unique<TSVO_BackFillPic>(7, 8, 0, Sign, -1));
  E.BackFillElements.Add(std::make_unique<TSVO_BackFillPic>(8, 9, 120, Sign, -1));
  Dc.Calls.clear();
  TWellConstructionDrawing drawing(C);
  drawing.DrawBackFill();
  const std::vector<QRect> fills = Filled(Dc.Calls);
  ASSERT_EQ(fills.size(), 3u);
  const qint32 x = drawing.CasingX(1, 0);
  EXPECT_EQ(fills[0].left(), x - 20 - 10);
  EXPECT_EQ(RectRight(fills[0]), x + 20 + 10);
  EXPECT_EQ(fills[0].top(), kTop + 3 * kPerMetre);
  EXPECT_EQ(fills[1].left(), fills[0].left()) << "the extent before it";
  EXPECT_EQ(fills[1].top(), kTop + 7 * kPerMetre);
  EXPECT_EQ(fills[2].left(), C.Axis - 60);
  EXPECT_EQ(RectRight(fills[2]), C.Axis + 60);
}

TEST_F(WellShapes, ElementRectangles) {
  struct TCase {
    const char* Why;
    bool Casing;
    double Top, Bottom, Dum;
    QRect Expected;
  };
  // One metre is 50 units; the strings lie at CasingX, the special elements on the axis.
  const std::vector<TCase> cases = {
      {"zero height is one unit high", false, 2, 2, 40, RectLTRB(0, 120, 0, 121)},
      {"zero width casing is one unit wide", true, 2, 3, 0, RectLTRB(0, 120, 1, 170)},
  };
  E.CasingLeftStart = 50;
  E.CasingDistance = 100;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TWellConstructionDrawing drawing(C);
    auto p = WELL_CreateWellPic(1, c.Top, c.Bottom, c.Dum, 0, 0, Sign, 1, 1, 1, 0);
    QRect r;
    ASSERT_TRUE(drawing.ElementRect(*p, c.Casing, r));
    const qint32 x0 = c.Casing ? drawing.CasingX(1, 0) : C.Axis;
    const qint32 half = qint32(std::lround(c.Dum / 2));
    EXPECT_EQ(r.left(), x0 - half);
    EXPECT_EQ(RectRight(r), c.Expected.width() == 1 ? x0 - half + 1 : x0 + half);
    EXPECT_EQ(r.top(), c.Expected.top());
    EXPECT_EQ(RectBottom(r), RectBottom(c.Expected));
  }
  TWellConstructionDrawing drawing(C);
  EXPECT_EQ(drawing.CasingX(2, 10), C.BasePX + 50 + 100 + 10);
  Well->Piezometers()->SetAutoOffsets(false);
  Well->Piezometers()->Piezometer(2)->SetPiezometerOffset(-30);
  EXPECT_EQ(drawing.CasingX(2, 10), C.Axis - 30 + 10);
  C.PageBegin = 5;
  auto above = WELL_CreateWellPic(1, 1, 2, 40, 0, 0, Sign, 1, 1, 1, 0);
  QRect r;
  EXPECT_FALSE(drawing.ElementRect(*above, true, r)) << "off the page";
}

// Depth labels closer than a line are pushed down with a bent leader; a label that
// was shifted above the frame's zero is not written.
TEST_F(WellShapes, DepthLabels) {
  E.DepthTexts.Clear();
  for (double d : {-9999.0, 2.0, 2.2, 6.0}) E.DepthTexts.Add(d);
  E.ElementTexts.FreeAll();
  ASSERT_GT(LineHigh, 15);
  Dc.Calls.clear();
  qint32 last = 0;
  WELL_DrawLabels(C, *Well->WellText(), LineHigh, 0, last);
  const QStringList texts = Dc.Calls.filter(QRegularExpression(S("^(ExtTextOut|TextOut|DrawText)")));
  ASSERT_EQ(texts.size(), 3) << Dc.Calls.join(u'\n').toStdString();
  // The label of 2.2 (y 130) stands one line below that of 2.0 (y 120).
  const qint32 second = 120 + LineHigh;
  EXPECT_EQ(last, std::max(320, second + LineHigh));
  const qint32 beginPX = C.BasePX;
  // The leader: from the depth's own y at the graphic's edge, bent down to the label.
  EXPECT_TRUE(Dc.Calls.join(u' ').contains(S("%1,%2").arg(beginPX - 40).arg(second)));

  // On the screen a label below the element's bottom is left out; printed it stays.
  C.OnScreen = true;
  C.YWide = 200;
  Dc.Calls.clear();
  WELL_DrawLabels(C, *Well->WellText(), LineHigh, 0, last);
  EXPECT_EQ(Dc.Calls.filter(QRegularExpression(S("^(ExtTextOut|TextOut|DrawText)"))).size(), 2);
}

// Element texts stand above their depth unless the text before is in the way; each
// leader starts at its own depth and anchor.
TEST_F(WellShapes, ElementTexts) {
  E.DepthTexts.Clear();
  E.ElementTexts.FreeAll();
  E.CasingLeftStart = 50;
  E.CasingDistance = 100;
  // Depths 2 and 2.1 (y 120 and 125); anchors at a diameter, at string 2 and beside it.
  E.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(2, 0, 80, -1, S("first"), true, 0));
  E.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(2.1, 1, 2, -1, S("second"), false, 0));
  E.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(6, 2, 2, 30, S("third"), true, 10));
  E.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(7, 2, 2, 30, S(""), true, 0));
  Well->WellText()->WellTextOptions()->SetDrawDepth(false);
  Dc.Calls.clear();
  qint32 last = 0;
  WELL_DrawLabels(C, *Well->WellText(), LineHigh, 0, last);
  const QStringList texts = Dc.Calls.filter(QRegularExpression(S("^(ExtTextOut|TextOut|DrawText)")));
  ASSERT_EQ(texts.size(), 3) << "an empty text is left out";
  std::vector<qint32> tops;
  for (const QString& t : texts) tops.push_back(t.section(u' ', 1, 1).section(u',', 1, 1).toInt());
  const qint32 high = 120 - tops[0];
  EXPECT_GT(high, 5);
  // The first stands above its depth, the second starts at the first's foot, the third
  // above its own depth again.
  EXPECT_EQ(tops, (std::vector<qint32>{120 - high, 120, 320 - high}));
  const QString all = Dc.Calls.join(u' ');
  TWellConstructionDrawing drawing(C);
  // Dots of radius 5 at the anchors of the texts that have one.
  const qint32 first = C.Axis + 40, third = drawing.CasingX(2, 30) + 10;
  EXPECT_TRUE(all.contains(S("Ellipse %1,%2").arg(first - 5).arg(120 - 5))) << all.toStdString();
  EXPECT_TRUE(all.contains(S("Ellipse %1,%2").arg(third - 5).arg(320 - 5)));
  EXPECT_EQ(Dc.Calls.filter(S("Ellipse")).size(), 2);
  // The second text starts at the foot of the first (120), below its own depth.
  const qint32 second = drawing.CasingX(2, 0);
  EXPECT_TRUE(all.contains(S("MoveTo %1,125").arg(second))) << "the leader starts at its own depth";
  EXPECT_EQ(last, 320) << "the third text ends at its depth";
}

TEST_F(WellShapes, LabelColumnWidth) {
  qint32 high = 0;
  const qint32 wide = WELL_CalculateDepthLabelWidth(World, *Well->WellText(), high);
  EXPECT_GT(wide, 50);
  EXPECT_GT(high, 0);
  Well->WellText()->WellTextOptions()->SetDrawDepth(false);
  Well->WellText()->WellTextOptions()->SetDrawData(false);
  EXPECT_EQ(WELL_CalculateDepthLabelWidth(World, *Well->WellText(), high), 150);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
