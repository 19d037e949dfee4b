// Reference drawings of the marks of borehole logs (support/reference_images.h): the
// ground-water marks 0 to 19 in the three size conventions, the consistency marks and
// the sample pictograms (with their fills of the default sign library), each in a grey
// cell, two pixels a world unit.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "core/log_picture_codes.h"
#include "drawing/default_libraries.h"
#include "drawing/device_context.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "drawing/world_system.h"
#include "palette_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

namespace {

// Draws sheets of ground-water marks, consistency marks and sample pictograms and compares each
// sheet with its stored reference picture. The fixture writes the default symbol and sign
// libraries into a temporary folder and opens registries on it, and the consistency and sample
// tests draw through the sign registry. The sheets come from one grid routine that frames a cell
// and then hands its corner to the lambda of the test. The lambda turns column and row into the
// number of the mark.
constexpr qint32 Scale = 2;

class MarkReferences : public TWithGlobalPalettes {
 protected:
  // The order matters: each library file is saved before the registry on its folder is created,
  // and LoadSignLib comes last because it needs both the file and the registry.
  void SetUp() override {
    TWithGlobalPalettes::SetUp();
    folder = dir.path() + u'/';
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
    CreateSymbolRegistry(folder);
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
    reg = std::make_unique<TSGN_SgnReg>(folder);
    reg->LoadSignLib(QStringLiteral("VARDDEF"), false);
  }
  // A fill of sign ASign of the default library, black on white.
  static TDrawSign DefaultFill(qint32 ASign) {
    TDrawSign d;
    d.MainSign[0] = TSignQ{ASign, 1};
    d.MainSignC = 1;
    d.BackColor = 0xFFFFFF;
    return d;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, so the palettes go last.
    reg.reset();
    FreeSymbolRegistry();
    TWithGlobalPalettes::TearDown();
  }

  // Columns x rows cells of ACellW x ACellH world units; ADraw paints cell (col, row)
  // whose top-left corner it gets.
  template <class F>
  static QImage Render(qint32 AColumns, qint32 ARows, qint32 ACellW, qint32 ACellH, F&& ADraw) {
    const qint32 w = AColumns * ACellW, h = ARows * ACellH;
    TVImageDeviceContext dc(w * Scale, h * Scale);
    // World and device rectangles differ by Scale alone: 10 x 6 cells of 140 x 100 units are a
    // world of 1400 x 600 on an image of 2800 x 1200 pixels.
    const TWO_System world(0, 0, w, h, 0, 0, w * Scale, h * Scale, false, UnFit);
    for (qint32 row = 0; row < ARows; ++row)
      for (qint32 col = 0; col < AColumns; ++col) {
        const qint32 x = col * ACellW, y = row * ACellH;
        {
          // The inner block ends the life of keep before ADraw runs, so it covers the frame alone
          // and not the mark.
          TDCKeep keep(dc);
          dc.SelectPen(TDCPen::Create(PS_SOLID, 1, 0xC0C0C0));
          dc.SelectBrush(TDCBrush::Null());
          world.Rectangle(dc, x, y, x + ACellW, y + ACellH);
        }
        ADraw(dc, world, col, row, x, y);
      }
    return dc.TakeImage();
  }

  QTemporaryDir dir;
  QString folder;
  std::unique_ptr<TSGN_SgnReg> reg;
};

TEST_F(MarkReferences, GroundWaterMarksInTheThreeConventions) {
  auto marks = TVClass_SignOutLine::CreateRoot();
  marks->SetSolidSingleColor(0x800000);
  const qint32 conventions[] = {0, 2, 4};
  const QImage image = Render(10, 6, 140, 100, [&](TVDeviceContext& dc, const TWO_System& world, qint32 col,
                                                  qint32 row, qint32 x, qint32 y) {
    // Each convention takes two rows of ten types: row 3, column 7 is conventions[1] = 2 with type
    // 1 * 10 + 7 = 17.
    const qint32 type = (row % 2) * 10 + col;
    marks->DrawGW(&dc, nullptr, world, 1, conventions[row / 2], type, x + 70, y + 50, false);
  });
  EXPECT_TRUE(MatchesReference(image, "groundwater_marks", 0.002));
}

TEST_F(MarkReferences, ConsistencyMarks) {
  auto pen = TVClass_Line::CreateRoot();
  pen->SetColor(0x000080);
  QList<qint32> types;
  for (qint32 t = 1; t <= 41; ++t) types << t;
  types << 43 << 44 << 45 << 46;
  const QImage image = Render(15, 3, 60, 160, [&](TVDeviceContext& dc, const TWO_System& world, qint32 col,
                                                  qint32 row, qint32 x, qint32 y) {
    const qint32 i = row * 15 + col;
    // 41 + 4 = 45 types fill the 15 x 3 cells exactly, so index 44 draws type 46; the guard
    // matters once the list gets shorter than the grid.
    if (i >= types.size()) return;
    TConsistencyRefs refs;
    ResetConsistencyRefs(refs);
    refs[0].DrawType = types[i];
    refs[0].FillSign = DefaultFill(6);
    reg->DrawKons(&dc, nullptr, world, 1, QString(), false, x + 30, y + 10, y + 150, 30, 0, refs, QString(),
                  QStringLiteral("VARDDEF"), *pen);
  });
  EXPECT_TRUE(MatchesReference(image, "consistency_marks"));
}

TEST_F(MarkReferences, SamplePictograms) {
  auto pen = TVClass_Line::CreateRoot();
  pen->SetColor(0x006000);
  const QImage image = Render(11, 2, 60, 160, [&](TVDeviceContext& dc, const TWO_System& world, qint32 col,
                                                  qint32 row, qint32 x, qint32 y) {
    // Types 1 to 21, then the fill sample 0.
    const qint32 type = (row * 11 + col + 1) % 22;
    // The wrap puts type 0 in the last cell: (1 * 11 + 10 + 1) % 22 = 0.
    const TSVO_SamplePic pic(0, 1, DefaultFill(1), quint8(type), 0, QString(), QString(), 1);
    reg->DrawSample(&dc, nullptr, world, 1, false, pic, *pen, RectLTRB(x + 10, y + 10, x + 50, y + 150),
                    QStringLiteral("VARDDEF"), QStringLiteral("VARDDEF"), true);
  });
  EXPECT_TRUE(MatchesReference(image, "sample_pictograms"));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
