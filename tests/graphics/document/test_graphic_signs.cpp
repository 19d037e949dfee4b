// A document as the drawing board of a fill sign: the cell, the conversion of lines
// and symbols into the sign and its text form, the preview library of the session
// and the preview fills.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "graphics/document/graphic.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/basic_draw_commands.h"
#include "drawing/default_libraries.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/sign_libraries.h"
#include "drawing/sign_outline.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"

namespace {

class GraphicSigns : public MessageSuite {
 protected:

  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SYM"));
    SignRegistry = std::make_unique<TSGN_SgnReg>(folder);
    SymbolRegistry = std::make_unique<TSGN_SymReg>(folder);
    SymbolRegistry->LoadSymbolLib(QStringLiteral("VARDDEF"), false);
    graphic = TVClass_Graphic::CreateRoot();
    graphic->SetDescription(QStringLiteral("Pattern"));
  }
  void TearDown() override {
    MessageSuite::TearDown();
    graphic.reset();
    SignRegistry.reset();
    SymbolRegistry.reset();
  }

  // The three layers of a sign document, the cell 500 by 300 at (1000, 1000): a sign
  // of 50 by 30 millimetres.
  void MakeSignDocument(bool AWithPreview = true, bool AWithCell = true) {
    cellLayer = graphic->LAYER_AddOrRename(0, QStringLiteral("fill pattern rectangle"), -1);
    drawingLayer = graphic->LAYER_AddOrRename(0, QStringLiteral("fill pattern symbols"), -1);
    if (AWithPreview) previewLayer = graphic->LAYER_AddOrRename(0, QStringLiteral("fill pattern preview"), -1);
    if (AWithCell) Add<TVClass_DrawRectangle>(1000, 1000, 500, 300, cellLayer);
  }
  template <class T>
  T* Add(qint32 X, qint32 Y, qint32 W, qint32 H, qint32 ALayer) {
    auto* e = graphic->GetGraphicObjects()->AddClassToCollection<T>();
    e->SetElementPosition(X, Y, W, H);
    e->Basic()->SetLayer(quint8(ALayer));
    e->SetExtention();
    return e;
  }

  QTemporaryDir dir;
  std::unique_ptr<TVClass_Graphic> graphic;
  qint32 cellLayer = -1, drawingLayer = -1, previewLayer = -1;
};

TEST_F(GraphicSigns, LinesOnTheCellEdgesAreConverted) {
  MakeSignDocument();
  struct Case {
    const char* Name;
    qint32 X, Y, W, H;
    const char* Line;  // nullptr: not converted
  };
  const Case cases[] = {
      {"inside", 1000, 1000, 200, 100, "Line=0,0,20,10"},
      {"ending exactly on the right edge", 1100, 1100, 400, 0, "Line=10,10,50,10"},
      {"one unit beyond the right edge", 1100, 1100, 401, 0, nullptr},
      {"ending exactly on the bottom edge", 1100, 1100, 0, 200, "Line=10,10,10,30"},
      {"one unit beyond the bottom edge", 1100, 1100, 0, 201, nullptr},
      {"drawn backwards", 1200, 1100, -200, 0, "Line=0,10,20,10"},
      {"starting left of the cell", 999, 1100, 100, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    graphic->GetGraphicObjects()->FreeAll();
    Add<TVClass_DrawRectangle>(1000, 1000, 500, 300, cellLayer);
    Add<TVClass_DrawLine>(c.X, c.Y, c.W, c.H, drawingLayer);
    QStringList lines;
    std::unique_ptr<TVClass_BasicSign> sign = graphic->CreateSignFromGraphic(lines);
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->SignHWide(), 50);
    EXPECT_EQ(sign->SignVWide(), 30);
    EXPECT_EQ(sign->SignName(), QStringLiteral("Signatur"));
    const QStringList expected = c.Line ? QStringList{QStringLiteral("Pattern[50,30]"), QStringLiteral("Symbol1:"),
                                                      QString::fromLatin1(c.Line)}
                                        : QStringList{QStringLiteral("Pattern[50,30]"), QStringLiteral("Symbol1:")};
    EXPECT_EQ(lines, expected);
    const TVClass_BasicDrawCommands* outline = sign->GetCommands(0, false);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->Count(), c.Line ? 1 : 0);
  }
}

TEST_F(GraphicSigns, SymbolsBecomeSignCommands) {
  MakeSignDocument();
  // Centred at (1250, 1150), 200 by 200: the symbol box starts at (150, 50) in the cell.
  const auto symbol = [&](quint16 AIndex) {
    auto* s = Add<TVClass_DrawSymbol>(1250, 1150, 200, 200, drawingLayer);
    s->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
    s->Symbol()->GetSymbolDefs()->SetIndex(AIndex);
  };
  symbol(5);  // a cross of two lines (the library keeps each line ordered)
  symbol(1);  // a filled circle
  symbol(99);  // not in the library: nothing
  QStringList lines;
  std::unique_ptr<TVClass_BasicSign> sign = graphic->CreateSignFromGraphic(lines);
  ASSERT_TRUE(sign);
  EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("Line=17,7,33,23"), QStringLiteral("Line=33,7,17,23"),
                                       QStringLiteral("FullCircle=25,15,8")}));
  EXPECT_EQ(sign->GetCommands(0, false)->Count(), 2);
  EXPECT_EQ(sign->GetCommands(0, true)->Count(), 1);

  // A circle reaching beyond the cell's bottom is dropped.
  graphic->GetGraphicObjects()->FreeAll();
  Add<TVClass_DrawRectangle>(1000, 1000, 500, 300, cellLayer);
  auto* s = Add<TVClass_DrawSymbol>(1250, 1250, 200, 200, drawingLayer);
  s->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  s->Symbol()->GetSymbolDefs()->SetIndex(1);
  lines.clear();
  sign = graphic->CreateSignFromGraphic(lines);
  EXPECT_EQ(lines.size(), 2);
}

TEST_F(GraphicSigns, PreviewLibraryOfTheSession) {
  MakeSignDocument();
  Add<TVClass_DrawLine>(1000, 1000, 200, 100, drawingLayer);
  auto* preview = Add<TVClass_DrawRectangle>(3000, 3000, 400, 400, previewLayer);
  auto* elsewhere = Add<TVClass_DrawRectangle>(3000, 3000, 400, 400, drawingLayer);
  graphic->SessionID = 7;
  EXPECT_EQ(graphic->SIG_PreviewLibraryName(), QStringLiteral("$MS00007"));
  graphic->SIG_Change();
  const TVClass_SignLib* lib = SignRegistry->FindSignLib(QStringLiteral("$MS00007"));
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->SignCount(), 1);
  const TVClass_MergedSign* defs = preview->SignOutLine()->GetSign()->GetSignDefs();
  EXPECT_EQ(defs->SignTab(), QStringLiteral("$MS00007"));
  EXPECT_EQ(defs->GetSignType(), FTVL_Vector);
  EXPECT_NE(elsewhere->SignOutLine()->GetSign()->GetSignDefs()->SignTab(), QStringLiteral("$MS00007"));
  // Every change replaces the library: there is one per session.
  graphic->SIG_Change();
  const qint32 loaded = SignRegistry->LoadedCount();
  graphic->SIG_Change();
  EXPECT_EQ(SignRegistry->LoadedCount(), loaded);
  // The library goes with its document.
  graphic.reset();
  EXPECT_FALSE(SignRegistry->IsLoaded(QStringLiteral("$MS00007")));
}

TEST_F(GraphicSigns, IncompleteSignDocuments) {
  // Without the preview layer it is still a sign document, but no preview is made.
  MakeSignDocument(false);
  EXPECT_TRUE(graphic->IsSignGraphic());
  const qint32 loaded = SignRegistry->LoadedCount();
  graphic->SIG_Change();
  EXPECT_EQ(SignRegistry->LoadedCount(), loaded);
  // Without a cell no sign is made and the preview library stays empty.
  graphic = TVClass_Graphic::CreateRoot();
  MakeSignDocument(true, false);
  QStringList lines{QStringLiteral("kept")};
  EXPECT_FALSE(graphic->CreateSignFromGraphic(lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("kept")});
  graphic->SIG_Change();
  const TVClass_SignLib* lib = SignRegistry->FindSignLib(graphic->SIG_PreviewLibraryName());
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->SignCount(), 0);
  // A plain document is none.
  graphic = TVClass_Graphic::CreateRoot();
  EXPECT_FALSE(graphic->IsSignGraphic());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
