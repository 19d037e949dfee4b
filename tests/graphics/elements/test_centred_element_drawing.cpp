// Elements placed by their centre drawn through the sign registry: a symbol into the
// export tree and on a device, and reference drawings (support/reference_images.h),
// selected so that their handles show, on a screen picture and a PDF page: symbols of
// the default library turned by 0, 45 and 90 degrees, circles and ellipses filled with
// brush and vector signs.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "element_fixtures.h"
#include "drawing/export_fixture.h"
#include "drawing/grf_export.h"
#include "graphics/elements/draw_circle_ellipse.h"
#include "graphics/elements/draw_symbol.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

namespace {

// The drawings are 900 x 600 world units (90 x 60 mm).
constexpr qint32 PageW = 900, PageH = 600;

class CentredElementDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    CreateDefaultSignRegistries(folder);
  }
  void TearDown() override {
    FreeDefaultSignRegistries();
  }

  // The elements drawn as on the screen, then their handles, half a pixel a world unit.
  static QImage Screen(const std::vector<TVClass_GraphicElementar*>& AElements) {
    TVImageDeviceContext dc(PageW / 2, PageH / 2);
    const TWO_System world(0, 0, PageW, PageH, 0, 0, PageW / 2, PageH / 2, false, UnFit);
    Paint(dc, world, VLDT_Screen, AElements);
    return dc.TakeImage();
  }
  // The same as a printed PDF page, rendered back at the screen picture's size.
  QImage Pdf(const std::vector<TVClass_GraphicElementar*>& AElements) {
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
      TVPdfDeviceContext dc(pdf, QSizeF(PageW / 10.0, PageH / 10.0), 254);
      const TWO_System world(0, 0, PageW, PageH, 0, 0, dc.DeviceSize().width(), dc.DeviceSize().height(), false,
                             UnFit);
      Paint(dc, world, VLDT_Printer, AElements);
      EXPECT_TRUE(dc.Finish());
    }
    const QString png = dir.filePath(QStringLiteral("page"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("127"),
                                                             QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                             pdf, png}),
              0);
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }
  static void Paint(TVDeviceContext& dc, const TWO_System& world, TVL_DestType ADest,
                    const std::vector<TVClass_GraphicElementar*>& AElements) {
    TVL_DrawOptions options;
    InitDrawOptions(0, options);
    options.OutDest = ADest;
    for (TVClass_GraphicElementar* e : AElements) e->DrawToDevice(&dc, nullptr, world, options);
    for (TVClass_GraphicElementar* e : AElements) {
      e->SetSelectionFlag(true);
      e->DrawSelection(&dc, &world, 0, true);
    }
  }

  QTemporaryDir dir;
};

TEST_F(CentredElementDrawing, ASymbolIsExportedInABlockOfItsOwnAndPaintedInItsBox) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* s = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawSymbol>();
  s->Basic()->SetElementName(QStringLiteral("marker"));
  s->Basic()->SetLayer(1);
  s->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  s->Symbol()->GetSymbolDefs()->SetIndex(2);
  s->Symbol()->GetSignOutLine()->GetSign()->GetColors()->SetTransparent(true);
  s->SetElementRectangle(QRect(500, 500, 100, 100));
  auto root = TVClass_GrfExpGroup::CreateRoot();
  TVL_DrawOptions options;
  s->DrawToDevice(nullptr, root.get(), TWO_System::CreatePage(2100, 2970), options);
  ASSERT_EQ(root->Elements()->Count(), 1);
  auto* block = dynamic_cast<TVClass_GrfExpGroup*>(root->Elements()->CollectionItemClass(0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GrfExpBaseInfo()->Name(), "marker");
  EXPECT_EQ(block->GrfExpBaseInfo()->Points()->Values(), QList<qint32>({450, 450, 550, 550}));
  // The square of the library fills 10 to 90 of its box: 100 x 100 units from (450, 450).
  EXPECT_EQ(ExportedElements(*block).filter(QStringLiteral("C ")),
            QStringList({"C 460,460,540,460,540,540,460,540"}));

  TRecordingDC rec;
  s->DrawToDevice(&rec.DC, nullptr, TWO_System::CreatePage(2100, 2970), options);
  EXPECT_FALSE(rec.Calls.isEmpty());
  EXPECT_EQ(rec.Named(QStringLiteral("Rectangle")).value(0), "Rectangle 460,460,541,541");
}

TEST_F(CentredElementDrawing, SymbolsTurnedByZeroFortyFiveAndNinetyDegrees) {
  // Row 1: the triangle, filled blue with a red outline; row 2: the bowl (an arc on a
  // line), in dark green. Columns: 0, 45 and 90 degrees.
  std::vector<std::unique_ptr<TVClass_DrawSymbol>> symbols;
  std::vector<TVClass_GraphicElementar*> elements;
  const struct {
    quint16 Index;
    quint32 Fill, Line;
  } rows[] = {{3, 0xFF0000, 0x0000FF}, {11, 0x00FFFF, 0x006000}};
  for (qint32 row = 0; row < 2; ++row)
    for (qint32 col = 0; col < 3; ++col) {
      auto s = TVClass_DrawSymbol::CreateRoot();
      s->SetElementRectangle(QRect(150 + col * 300, 150 + row * 300, 200, 200));
      TVClass_SingleSymbol* defs = s->Symbol()->GetSymbolDefs();
      defs->SetSymbTab(QStringLiteral("VARDDEF"));
      defs->SetIndex(rows[row].Index);
      defs->SetSymbolAngle(quint16(col * 450));
      TVClass_SignOutLine* so = s->Symbol()->GetSignOutLine();
      so->SetBrushSign(1, qint32(rows[row].Fill));
      so->GetOutLine()->SetColor(qint32(rows[row].Line));
      so->GetOutLine()->SetWidth(3);
      elements.push_back(s.get());
      symbols.push_back(std::move(s));
    }
  EXPECT_TRUE(MatchesReference(Screen(elements), "symbol_elements_turned", 0.002));
  EXPECT_TRUE(MatchesReference(Pdf(elements), "symbol_elements_turned_pdf", 0.01, 24));
}

TEST_F(CentredElementDrawing, CirclesAndEllipsesFilledWithBrushAndVectorSigns) {
  // Row 1: brush signs (full blue, red cross hatch); row 2: vector signs of the default
  // library (gravel, clay), opaque and transparent. Circles and ellipses alternate.
  struct Cell {
    bool Circle;
    bool Vector;
    qint32 Style;
    bool Transparent;
  };
  const Cell cells[] = {{true, false, 1, false}, {false, false, 6, false}, {true, false, 4, true},
                        {false, true, 1, false}, {true, true, 6, false},   {false, true, 2, true}};
  std::vector<std::unique_ptr<TVClass_GraphicElementar>> owned;
  std::vector<TVClass_GraphicElementar*> elements;
  for (qint32 i = 0; i < 6; ++i) {
    const Cell& c = cells[i];
    const qint32 x = 150 + (i % 3) * 300, y = 150 + (i / 3) * 300;
    std::unique_ptr<TVClass_GraphicElementar> e;
    if (c.Circle) {
      auto circle = TVClass_DrawCircle::CreateRoot();
      circle->SetElementRectangle(QRect(x, y, 100, 100));
      e = std::move(circle);
    } else {
      auto ellipse = TVClass_DrawEllipse::CreateRoot();
      ellipse->SetElementRectangle(QRect(x, y, 240, 150));
      e = std::move(ellipse);
    }
    TVClass_SignOutLine* so = e->SignOutLine();
    if (c.Vector)
      so->GetSign()->SetVectorSign(QStringLiteral("VARDDEF"), c.Style, 0x000000, 0xC0FFFF, 0);
    else
      so->SetBrushSign(c.Style, i == 0 ? 0xFF0000 : 0x0000FF);
    so->GetSign()->GetColors()->SetTransparent(c.Transparent);
    so->GetOutLine()->SetColor(0x006000);
    so->GetOutLine()->SetWidth(2);
    elements.push_back(e.get());
    owned.push_back(std::move(e));
  }
  EXPECT_TRUE(MatchesReference(Screen(elements), "round_elements_filled", 0.002));
  EXPECT_TRUE(MatchesReference(Pdf(elements), "round_elements_filled_pdf", 0.01, 24));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
