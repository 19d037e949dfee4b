// The depth-scale element beside a data sequence of a stored borehole: the tick
// indexes, labels and places of each direction, the width from the widest label, the
// tick lengths, the help ticks and bar, the error cases, and the drawing compared with
// its reference picture.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "drawing/sign_outline.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "data/databases/document_item.h"
#include "support/picture_log_items.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "log_frame_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/render_check.h"

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }

namespace {

using S = QString;

class DrawDepthScale : public DataSeqInFrame {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    // The bar's brush comes from the global palettes.
    CreateGlobalPalettes();
    InstallElementDataServices();
    DataSeqInFrame::SetUp();
    // A probing from 0 to 10 m is the frame's master, at 1:100 on one page.
    std::vector<std::pair<double, QString>> rows;
    for (qint32 d = 0; d <= 10; ++d) rows.emplace_back(d, QString::number(d * 10));
    AddSequence(S("CPT"), rows);
    Element->SetElementRectangle(QRect(400, 100, 600, 1400));
    Element->IsMaster = true;
    Frame->Master = Element;
    Frame->Scale->SetScale(100);
    Frame->Scale->SetAutoScale(false);
    Element->Series()->Serie(0)->ParamDef()->SetParamName(S("CPT"));
    Scale = dynamic_cast<TVClass_DrawDepthScale*>(Frame->GetGroupObjects()->AddClassToCollection(228));
    Scale->Basic()->SetLayer(1);
    Scale->SetElementRectangle(QRect(100, 100, 300, 1400));
  }
  void TearDown() override {
    DataSeqInFrame::TearDown();
    FreeGlobalPalettes();
    QLocale::setDefault(QLocale::system());
  }
  TVClass_DepthScale* P() const { return Scale->DrawParam(); }
  void CalculateMaster() {
    Element->CreateElementPictures();
    Element->CalcDraw();
    ASSERT_TRUE(Element->CalcOK) << int(Element->CalcError);
  }
  void Draw(TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.ClipRect = RectLTRB(0, 0, 1100, 1600);
    Scale->DrawToDevice(&DC, nullptr, World, o);
  }

  TVClass_DrawDepthScale* Scale = nullptr;
};

TEST_F(DrawDepthScale, ANewElement) {
  EXPECT_EQ(Scale->Basic()->Ident(), VLOT_DrawDepthScale);
  EXPECT_EQ(Scale->GetUserClassName(), S("Depth scale"));
  Scale->Basic()->SetElementName(S("Left scale"));
  EXPECT_EQ(Scale->GetUserClassName(), S("Left scale"));
  EXPECT_EQ(Scale->GetObjName(), S("Depth scale"));
  EXPECT_EQ(Scale->TreeViewUI_DefaultClass(), P()->Axis());
  struct Case {
    qint32 asked, width;
  } cases[] = {{-1, 200}, {30, 50}, {300, 300}};
  for (const Case& c : cases) {
    qint32 w = 0;
    double y0 = 1, y1 = 1;
    EXPECT_TRUE(Scale->GetMinElWide(c.asked, w, y0, y1));
    EXPECT_EQ(w, c.width) << c.asked;
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 0);
  }
}

TEST_F(DrawDepthScale, TickIndexesLabelsAndPlaces) {
  // 1:100: a metre is 100 world units.
  struct Case {
    TDepthScaleDirection direction;
    const char* one;
    const char* ten;
  } cases[] = {{dsc_down, "1.0", "10.0"}, {dsc_up, "-1.0", "-10.0"}};
  for (const Case& c : cases) {
    P()->Axis()->SetDirection(c.direction);
    double beg = 0, end = 10;
    qint32 offset = 0;
    ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
    EXPECT_EQ(Scale->BegM, -2);
    EXPECT_EQ(Scale->EndM, 12);
    EXPECT_EQ(Scale->TickLabel(0), c.direction == dsc_down ? S("0.0") : S("-0.0"));
    EXPECT_EQ(Scale->TickLabel(1), S(c.one));
    EXPECT_EQ(Scale->TickLabel(10), S(c.ten));
    for (qint32 m = 0; m <= 10; ++m) EXPECT_EQ(Scale->TickY(m, beg, offset), 100 + 100 * m) << m;
  }
  // Two decimals, a step of half a metre.
  P()->Axis()->SetDirection(dsc_down);
  P()->Axis()->SetStep(0.5);
  P()->Text()->SetAnzKomma(2);
  double beg = 2, end = 4;
  qint32 offset = 0;
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  EXPECT_EQ(Scale->BegM, 2);
  EXPECT_EQ(Scale->EndM, 10);
  EXPECT_EQ(Scale->TickLabel(5), S("2.50"));
  EXPECT_EQ(Scale->TickY(5, beg, offset), 150);
}

// A label step of 1 m grows along 1, 2, 5, 10 m ... as the scale grows until the labels
// stand apart; a step given by a number of intervals is left as it is.
TEST_F(DrawDepthScale, TheLabelStepGrowsWithTheScale) {
  CalculateMaster();
  Scale->CalcDraw();
  ASSERT_TRUE(Scale->CalcOK);
  ASSERT_GT(Scale->ATextHigh, 0);
  const struct {
    quint32 Scale;
    double Step;
  } cases[] = {{100, 1}, {250, 1}, {500, 2}, {1000, 5}, {2500, 10}, {5000, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scale);
    Frame->Scale->SetScale(c.Scale);
    double beg = 0, end = 10;
    qint32 offset = 0;
    ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
    EXPECT_DOUBLE_EQ(Scale->UsedStep, c.Step);
    // Neighbouring labels stand their height and a fifth apart.
    EXPECT_GE(Scale->TickY(2, beg, offset) - Scale->TickY(1, beg, offset), 1.2 * Scale->ATextHigh - 1);
  }
  // A hundred intervals at 1:1000 keep their step, finer than the 5 m of a fixed step.
  Frame->Scale->SetScale(1000);
  P()->Axis()->SetUseAnzahlHaupt(true);
  P()->Axis()->SetAnzahlHaupt(100);
  double beg = 0, end = 10;
  qint32 offset = 0;
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  EXPECT_LT(Scale->UsedStep, 5);
}

TEST_F(DrawDepthScale, AbsoluteHeightsFromTheElevation) {
  Stored->GENDATA_SetFieldContentReal(S("ZCOORDB"), 102.3, true);
  P()->Axis()->SetDirection(dsc_absolute);
  double beg = 0, end = 10;
  qint32 offset = 0;
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  EXPECT_DOUBLE_EQ(Scale->StartNN, 102);
  EXPECT_EQ(Scale->TickLabel(0), S("102.0"));
  EXPECT_NEAR(Scale->TickDepth(0), 0.3, 1e-9);
  EXPECT_EQ(Scale->TickLabel(1), S("101.0"));
  EXPECT_NEAR(Scale->TickDepth(1), 1.3, 1e-9);
  EXPECT_EQ(Scale->TickY(1, beg, offset), 100 + 130);
}

TEST_F(DrawDepthScale, UserRangeAndStartAtNull) {
  // The user range 2..5 m cuts the page 0..10: it starts 200 units lower.
  P()->Axis()->SetUserRange(true);
  P()->Axis()->SetRangeFrom(2);
  P()->Axis()->SetRangeTo(5);
  double beg = 0, end = 10;
  qint32 offset = 0;
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  EXPECT_DOUBLE_EQ(beg, 2);
  EXPECT_DOUBLE_EQ(end, 5);
  EXPECT_EQ(offset, 200);
  // A user range below the page misses it.
  P()->Axis()->SetRangeFrom(30);
  P()->Axis()->SetRangeTo(40);
  beg = 0, end = 10, offset = 0;
  EXPECT_TRUE(Scale->CalcPageRange(beg, end, offset));
  // Without a user range a page above depth 0 is cut at 0 when asked.
  P()->Axis()->SetUserRange(false);
  P()->Axis()->SetStartByNull(true);
  beg = -1.5, end = 10, offset = 0;
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  EXPECT_DOUBLE_EQ(beg, 0);
  EXPECT_EQ(offset, 150);
}

TEST_F(DrawDepthScale, WidthAndTickLengths) {
  // No master: error 10, and the automatic main tick is the width, at most 255 (not
  // 300 taken modulo 256).
  Frame->Master = nullptr;
  Scale->CalcDraw();
  EXPECT_FALSE(Scale->CalcOK);
  EXPECT_EQ(Scale->CalcError, 10);
  EXPECT_EQ(P()->Graphic()->MainTick()->TickLength(), 255);
  EXPECT_EQ(P()->Graphic()->HelpTick()->TickLength(), 15);
  Scale->Basic()->SetXWide(120);
  P()->Graphic()->SetDrawType(dsdt_rectangles);
  Scale->CalcDraw();
  EXPECT_EQ(P()->Graphic()->MainTick()->TickLength(), 110);
  // A fixed tick longer than the element widens it; with ticks on the left the right edge stays.
  P()->Graphic()->MainTick()->SetAutoLength(false);
  P()->Graphic()->MainTick()->SetTickLength(150);
  P()->Text()->SetTickOrientation(dsto_left);
  Scale->CalcDraw();
  EXPECT_EQ(Scale->Basic()->XWide(), 160);
  EXPECT_EQ(Scale->Basic()->XPos(), 60);

  // An uncalculated master: error 1.
  Frame->Master = Element;
  Scale->CalcDraw();
  EXPECT_EQ(Scale->CalcError, 1);

  // Calculated: as wide as the bar, the widest label ("10.0", four characters) and 20.
  CalculateMaster();
  P()->Graphic()->MainTick()->SetAutoLength(true);
  P()->Text()->SetTickOrientation(dsto_right);
  Scale->CalcDraw();
  ASSERT_TRUE(Scale->CalcOK) << int(Scale->CalcError);
  qint32 w = 0, h = 0;
  P()->Text()->Schriftart()->GetTextExtend(TWO_System::CreatePage(Scale->GetGraphPageFX(), Scale->GetGraphPageFY()),
                                           S("8888"), w, h);
  EXPECT_EQ(Scale->Basic()->XWide(), 10 + w + 20);
  EXPECT_EQ(Scale->ATextHigh, h);
  EXPECT_EQ(P()->Graphic()->MainTick()->TickLength(), w + 20);

  // Absolute heights of a master without elevation (9999) cannot be drawn.
  Stored->GENDATA_SetFieldContentReal(S("ZCOORDB"), 9999, true);
  P()->Axis()->SetDirection(dsc_absolute);
  Scale->CalcDraw();
  EXPECT_EQ(Scale->CalcError, 11);
}

TEST_F(DrawDepthScale, HelpTicksBarAndReference) {
  CalculateMaster();
  P()->Axis()->SetAnzahlTeil(4);
  P()->Graphic()->SetDrawType(dsdt_rectangles);
  Scale->CalcDraw();
  ASSERT_TRUE(Scale->CalcOK);
  // One world unit a pixel: four help ticks between the main ticks at 1 and 2 m, in
  // a column beside the bar that the main ticks cross too.
  TVImageDeviceContext dc(1100, 1600);
  Draw(dc, TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit));
  const QImage image = dc.TakeImage();
  KeepRender(image, "depth_scale_bar_pixels");
  double beg = Element->GetPageBeg(1), end = Element->GetPageEnd(1);
  qint32 offset = Element->Basic()->BeginPY() - Scale->Basic()->YPos();
  ASSERT_FALSE(Scale->CalcPageRange(beg, end, offset));
  const qint32 x = Scale->Basic()->XPos() + 10 + 7;
  const qint32 y1 = Scale->TickY(1, beg, offset), y2 = Scale->TickY(2, beg, offset);
  qint32 runs = 0;
  bool inRun = false;
  for (qint32 y = y1 + 3; y < y2 - 2; ++y) {
    const bool dark = qGray(image.pixel(x, y)) < 128;
    runs += dark && !inRun;
    inRun = dark;
  }
  EXPECT_EQ(runs, 4);
  // The bar: the segment of tick index 1 (odd) filled, that of index 2 open.
  const qint32 barX = Scale->Basic()->XPos() + 5;
  EXPECT_LT(qGray(image.pixel(barX, (y1 + Scale->TickY(0, beg, offset)) / 2)), 128);
  EXPECT_GT(qGray(image.pixel(barX, (y1 + y2) / 2)), 128);

  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(1100, 1600), [&](TVDeviceContext& DC, const TWO_System& World) { Draw(DC, World); }, "depth_scale_bar",
      0.002));
}

TEST_F(DrawDepthScale, BesideTheDataSequenceOfItsLayout) {
  // The scale and the probing it measures, drawn onto one page: the scale's ticks
  // stand at the depths of the curve's values.
  Element->Series()->Serie(0)->Graphic()->Curve()->SignOutLine()->GetOutLine()->SetColor(0x00C000);
  CalculateMaster();
  P()->Axis()->SetAnzahlTeil(1);
  Scale->CalcDraw();
  ASSERT_TRUE(Scale->CalcOK);
  const auto drawBoth = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.ClipRect = RectLTRB(0, 0, 1100, 1600);
    Element->DrawToDevice(&DC, nullptr, World, o);
    Scale->DrawToDevice(&DC, nullptr, World, o);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(1100, 1600), drawBoth, "depth_scale_log_layout", 0.002));
}

TEST_F(DrawDepthScale, BesideTheDataSequenceAndThePictureLogOfItsLayout) {
  // A log layout as it is printed: the depth scale, the probing and a picture log of two
  // core photographs (0 to 6 m and 6 to 10 m) beside them, on one page.
  Element->Series()->Serie(0)->Graphic()->Curve()->SignOutLine()->GetOutLine()->SetColor(0x00C000);
  auto* images = dynamic_cast<TVClass_DrawLog*>(Frame->GetGroupObjects()->AddClassToCollection(178));
  ASSERT_NE(images, nullptr);
  images->SetElementRectangle(QRect(1050, 100, 300, 1400));
  images->Basic()->SetLayer(1);
  images->LogParams()->LogDataSource()->SetDataSource(S(">DOC"));
  ASSERT_TRUE(images->BuildsFromDocuments());
  auto items = TVClass_DocumentItems::CreateRoot();
  // Core boxes: bands of sand, clay and gravel colours, a darker line every half metre.
  const auto core = [](qint32 AHeight, std::initializer_list<QRgb> AColours) {
    QImage bitmap(150, AHeight, QImage::Format_RGB32);
    const std::vector<QRgb> colours(AColours);
    for (qint32 y = 0; y < AHeight; ++y) {
      const QRgb c = colours[size_t(y * qint32(colours.size()) / AHeight)];
      for (qint32 x = 0; x < bitmap.width(); ++x)
        bitmap.setPixel(x, y, y % 50 < 3 ? qRgb(60, 40, 20) : (x / 10 + y / 10) % 2 ? c : QColor(c).darker(115).rgb());
    }
    return bitmap;
  };
  picture_log_items::AddPicture(*items, 0, 6, core(600, {qRgb(230, 200, 120), qRgb(160, 120, 80)}));
  picture_log_items::AddPicture(*items, 6, 10, core(400, {qRgb(140, 140, 150), qRgb(200, 170, 110)}));
  images->FGraphicADCs->ADCList = std::move(items);
  CalculateMaster();
  P()->Axis()->SetAnzahlTeil(1);
  Scale->CalcDraw();
  ASSERT_TRUE(Scale->CalcOK);
  images->CalcDraw(nullptr);
  ASSERT_TRUE(images->CalcOK);
  const auto drawAll = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions o;
    InitDrawOptions(1, o);
    o.OutDest = VLDT_Printer;
    o.ClipRect = RectLTRB(0, 0, 1400, 1600);
    Element->DrawToDevice(&DC, nullptr, World, o);
    Scale->DrawToDevice(&DC, nullptr, World, o);
    images->DrawToDevice(&DC, nullptr, World, o);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(1400, 1600), drawAll, "log_layout_picture_log", 0.002));
  // The photographs stand at their depths: sand colours above 6 m, grey clay below.
  TVImageDeviceContext dc(1400, 1600);
  drawAll(dc, TWO_System(0, 0, 1400, 1600, 0, 0, 1400, 1600, false, UnFit));
  const QImage image = dc.TakeImage();
  const QRect column = images->ExtR;
  qint32 sandy = 0, grey = 0;
  for (qint32 y = 0; y < image.height(); ++y) {
    const QRgb p = image.pixel(column.center().x(), y);
    sandy += qRed(p) > qBlue(p) + 60 && y < 100 + 600;
    grey += qAbs(qRed(p) - qBlue(p)) < 15 && qRed(p) > 100 && qRed(p) < 180 && y > 100 + 600 && y < 100 + 800;
  }
  EXPECT_GT(sandy, 300);
  EXPECT_GT(grey, 100);
}

TEST_F(DrawDepthScale, WithoutCalculationOnlyTheErrorBox) {
  Frame->Master = nullptr;
  Scale->CalcDraw();
  TVImageDeviceContext dc(1100, 1600);
  TVL_DrawOptions o;
  InitDrawOptions(1, o);
  o.OutDest = VLDT_Printer;
  o.ClipRect = RectLTRB(0, 0, 1100, 1600);
  o.NoDataOther = true;
  Scale->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit), o);
  const QImage image = dc.TakeImage();
  // Bound to the frame's object: magenta.
  bool magenta = false;
  for (qint32 y = 100; y < 1500 && !magenta; ++y) magenta = image.pixel(100, y) == qRgb(255, 0, 255);
  EXPECT_TRUE(magenta);
}

}  // namespace
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
