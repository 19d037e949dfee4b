// The well element in the horizontal-scale quick view of a layout, and the
// width rule of its horizontal scale that the resizing follows.

#include <gtest/gtest.h>

#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/well_settings.h"
#include "drawing/well_graphic_options.h"
#include "core/messages.h"
#include "support/gui_test_main.h"
#include "support/reloaded.h"

namespace {

using S = QString;

class DrawWell : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    Well = dynamic_cast<TVClass_DrawWell*>(Graphic->GetGraphicObjects()->AddClassToCollection(264));
    ASSERT_NE(Well, nullptr);
    Well->Basic()->SetLayer(1);
    Well->SetElementRectangle(QRect(1000, 200, 600, 2000));
    Config = TVClass_QVC_ScaleParamsHorScale::CreateRoot();
  }
  TVClass_WellHorScale* Hs() const { return Well->WellHorScale(); }
  // A calculated well of the largest diameter with its scale, the values saved.
  void Calculated(double ADiameter, quint16 AScale, qint16 APercent = 0) {
    Well->FWellElements->MaxWellDiameter = ADiameter;
    Hs()->SetScale(AScale);
    Hs()->SetBoreHolePercent(APercent);
    Hs()->SaveParams();
    Well->CalcOK = true;
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawWell* Well = nullptr;
  std::unique_ptr<TVClass_QVC_ScaleParamsHorScale> Config;
};

TEST_F(DrawWell, ANewWellIsAWellDesignWithTheDefaultHorizontalScaleAndKeepsItWhenStored) {
  EXPECT_EQ(Well->Basic()->Ident(), VLOT_DrawWell);
  EXPECT_EQ(Well->GetUserClassName(), S("Well design"));
  Well->Basic()->SetElementName(S("P1"));
  Well->IsMaster = true;
  EXPECT_EQ(Well->GetUserClassName(), S("P1 (Master)"));
  EXPECT_EQ(Hs()->Scale(), 10);
  EXPECT_FALSE(Hs()->UseConstantWide());
  EXPECT_EQ(Hs()->ConstantWide(), 100);
  EXPECT_EQ(Hs()->BoreHolePercent(), 0);
  EXPECT_EQ(Hs()->LastGraphicWidth(), -1);
  EXPECT_FALSE(Hs()->UseCenterAxis());
  Hs()->SetScale(25);
  Hs()->SetUseConstantWide(true);
  Hs()->SetBoreHolePercent(-5);
  auto loaded = Reloaded(*Well);
  EXPECT_EQ(loaded->Basic()->Ident(), VLOT_DrawWell);
  EXPECT_EQ(loaded->WellHorScale()->Scale(), 25);
  EXPECT_TRUE(loaded->WellHorScale()->UseConstantWide());
  EXPECT_EQ(loaded->WellHorScale()->BoreHolePercent(), -5);
}

TEST_F(DrawWell, TheWidthRuleTakesTheConstantWidthOrTheWidenedDiameterAtTheScale) {
  const struct {
    const char* Case;
    quint16 Scale;
    qint16 Percent;
    bool Constant;
    qint32 Diameter, Width;
  } cases[] = {
      {"widened by a fifth at 1:10", 10, 20, false, 500, 600},
      {"at 1:20 half as wide", 20, 0, false, 500, 250},
      {"a tie goes to the even neighbour", 40, 0, false, 10, 2},
      {"scale 0 draws 10 wide", 0, 20, false, 500, 10},
      {"the constant width whatever the diameter", 10, 20, true, 5000, 100},
  };
  for (const auto& c : cases) {
    Hs()->SetScale(c.Scale);
    Hs()->SetBoreHolePercent(c.Percent);
    Hs()->SetUseConstantWide(c.Constant);
    EXPECT_EQ(Hs()->CalculateCurrentWidth(c.Diameter), c.Width) << c.Case;
  }
  EXPECT_DOUBLE_EQ(Hs()->GetBlFactor(), 1.2);
  // The saved values give the previous width; a change of any of them counts.
  Hs()->SaveParams();
  EXPECT_FALSE(Hs()->ParamsChanged());
  EXPECT_EQ(Hs()->CalculatePreviousWidth(5000), 100);
  Hs()->SetBoreHolePercent(0);
  EXPECT_TRUE(Hs()->ParamsChanged());
}

TEST_F(DrawWell, ItHandlesTheHorizontalScaleAndFillsItWithItsScale) {
  auto vertical = TVClass_QVC_ScaleParamsVerScale::CreateRoot();
  EXPECT_EQ(Well->QView_IAmQVClassHandler(Config.get()), Well);
  EXPECT_EQ(Well->QView_IAmQVClassHandler(vertical.get()), nullptr);
  EXPECT_EQ(Well->QView_IAmQVClassHandler(nullptr), nullptr);
  Hs()->SetScale(25);
  ASSERT_TRUE(Well->QView_PrepareConfigClass(Config.get()));
  EXPECT_EQ(Config->Scale(), 25u);
  EXPECT_FALSE(Well->QView_PrepareConfigClass(vertical.get()));
}

TEST_F(DrawWell, ANewScaleResizesTheCalculatedWellToTheLeftAndRecalculatesIt) {
  // Diameter 500 widened by a fifth: 600 wide at 1:10, 300 at 1:20.
  Calculated(500, 10, 20);
  Well->SetExtention();
  Config->SetScale(20);
  Graphic->ClearRectUpdNew();
  Well->QView_DoPropChange(Config.get());
  EXPECT_EQ(Hs()->Scale(), 20);
  // Half the change of width, -150, moves the left edge; the right edge stays.
  EXPECT_EQ(Well->Basic()->XPos(), 1150);
  EXPECT_EQ(Well->Basic()->XWide(), 450);
  EXPECT_EQ(Hs()->LastGraphicWidth(), 300);
  EXPECT_FALSE(Hs()->ParamsChanged());
  // Made anew and recalculated: the new extent is marked for repainting.
  EXPECT_EQ(Well->ExtR, Well->ElementRectangle());
  EXPECT_TRUE(Graphic->V4_UpdRectNew.contains(Well->ExtR));

  // Back to 1:10 it grows again by half the change. The pictures were made anew
  // without an object, so the diameter is given again.
  Well->CalcOK = true;
  Well->FWellElements->MaxWellDiameter = 500;
  Config->SetScale(10);
  Well->QView_DoPropChange(Config.get());
  EXPECT_EQ(Well->Basic()->XPos(), 1000);
  EXPECT_EQ(Well->Basic()->XWide(), 600);
  EXPECT_EQ(Hs()->LastGraphicWidth(), 600);
}

TEST_F(DrawWell, AfterLoadingThePreviousWidthIsTheWidthOfTheValuesInForce) {
  // A loaded element has no saved values yet; the widening must still count as
  // before.
  Hs()->SetBoreHolePercent(20);
  auto graphic = Reloaded(*Graphic);
  auto* well = dynamic_cast<TVClass_DrawWell*>(graphic->GetGraphicObjects()->CollectionItemClass(0));
  ASSERT_NE(well, nullptr);
  well->FWellElements->MaxWellDiameter = 500;
  well->CalcOK = true;
  Config->SetScale(20);
  well->QView_DoPropChange(Config.get());
  EXPECT_EQ(well->WellHorScale()->LastGraphicWidth(), 300);
  EXPECT_EQ(well->Basic()->XPos(), 1150);
  EXPECT_EQ(well->Basic()->XWide(), 450);
}

TEST_F(DrawWell, TheScaleIsNotTakenWithAConstantWidthOrOutsideItsRangeAndAnUncalculatedWellKeepsItsSize) {
  const struct {
    const char* Case;
    bool Constant;
    quint32 NewScale;
    quint16 Scale;
  } refused[] = {
      {"constant width", true, 20, 10},
      {"scale 0", false, 0, 10},
      {"beyond 16 bits", false, 65536 + 20, 10},
  };
  for (const auto& c : refused) {
    Calculated(500, 10);
    Hs()->SetUseConstantWide(c.Constant);
    Config->SetScale(c.NewScale);
    Well->QView_DoPropChange(Config.get());
    EXPECT_EQ(Hs()->Scale(), c.Scale) << c.Case;
    EXPECT_EQ(Well->Basic()->XPos(), 1000) << c.Case;
    EXPECT_EQ(Well->Basic()->XWide(), 600) << c.Case;
  }
  // Not yet calculated: the scale is taken, the size waits for the calculation.
  Calculated(500, 10);
  Well->CalcOK = false;
  Config->SetScale(20);
  Well->QView_DoPropChange(Config.get());
  EXPECT_EQ(Hs()->Scale(), 20);
  EXPECT_EQ(Well->Basic()->XWide(), 600);
  EXPECT_EQ(Hs()->LastGraphicWidth(), -1);
  // The largest scale of 16 bits is taken.
  Calculated(500, 10);
  Config->SetScale(65535);
  Well->QView_DoPropChange(Config.get());
  EXPECT_EQ(Hs()->Scale(), 65535);
}

TEST_F(DrawWell, TheWellTextsNameTheirTablesAndSayWhenDataTextsAreOn) {
  TVClass_WellText* text = Well->WellParams()->WellText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetUserClassName(), GetMsgText(1118));
  struct TTableText {
    TVClass_WellTableText* Text;
    quint8 TabType;
    quint16 Name;
  };
  const TTableText tables[] = {{text->TextBorehole(), 4, 1132},
                               {text->TextBackfill(), 5, 1133},
                               {text->TextWellDesign(), 6, 1134},
                               {text->TextSpecial(), 7, 1135},
                               {text->TextFilter(), 8, 1136}};
  for (const TTableText& t : tables) {
    ASSERT_NE(t.Text, nullptr) << int(t.TabType);
    EXPECT_EQ(t.Text->TabType(), t.TabType);
    EXPECT_EQ(t.Text->GetUserClassName(), GetMsgText(t.Name)) << int(t.TabType);
    // Drawn from the start, yet nothing to write before a macro is there.
    EXPECT_TRUE(t.Text->DrawText()) << int(t.TabType);
    EXPECT_EQ(t.Text->TextType(), wtmt_default) << int(t.TabType);
    EXPECT_FALSE(t.Text->UseText()) << int(t.TabType);
    EXPECT_EQ(t.Text->GetFrameInfoHandler(), static_cast<void*>(static_cast<TV_Vardok*>(Well)));
  }
  ASSERT_NE(text->Schriftart(), nullptr);
  ASSERT_NE(text->TextTicks(), nullptr);
  // A table text outside the well text has no table.
  auto loose = TVClass_WellTableText::CreateRoot();
  EXPECT_EQ(loose->TabType(), 0);
  EXPECT_EQ(loose->GetUserClassName(), GetMsgText(1136));

  struct TCase {
    const char* Name;
    bool DrawData;
    bool DrawAnyText;
    bool On;
  };
  const TCase cases[] = {
      {"data texts and a drawn table text, even without macro", true, true, true},
      {"data texts but no table text drawn", true, false, false},
      {"table texts drawn but no data texts", false, true, false},
  };
  for (const TCase& c : cases) {
    text->WellTextOptions()->SetDrawData(c.DrawData);
    for (const TTableText& t : tables) t.Text->SetDrawText(false);
    text->TextSpecial()->SetDrawText(c.DrawAnyText);
    EXPECT_EQ(text->DataTextOn(), c.On) << c.Name;
  }

  text->TextFilter()->SetTextType(wtmt_user);
  text->TextFilter()->SetTextMacro(S("$FILKIND$"));
  text->TextFilter()->SetTickAlign(2);
  auto loaded = Reloaded(*Well);
  const TVClass_WellTableText* filter = loaded->WellParams()->WellText()->TextFilter();
  EXPECT_EQ(filter->TextType(), wtmt_user);
  EXPECT_EQ(filter->TextMacro(), S("$FILKIND$"));
  EXPECT_EQ(filter->TickAlign(), 2);
  // With a macro the drawn text is used; a text not drawn is not, macro or not.
  text->TextFilter()->SetDrawText(true);
  EXPECT_TRUE(text->TextFilter()->UseText());
  text->TextFilter()->SetDrawText(false);
  EXPECT_FALSE(text->TextFilter()->UseText());
  EXPECT_TRUE(loaded->WellParams()->WellText()->TextSpecial()->DrawText());
  EXPECT_FALSE(loaded->WellParams()->WellText()->TextBorehole()->DrawText());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
