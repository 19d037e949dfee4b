// The drawing options of well diagrams: their defaults, and stored values winning
// over them.

#include <gtest/gtest.h>

#include "drawing/line.h"
#include "drawing/well_graphic_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "palette_fixture.h"
#include "support/reloaded.h"

namespace {

// Tests the well diagram options by creating them fresh and by sending them through storage with
// Reloaded. The fixture builds on the one with the global palettes and sets the interface
// language, since some expectations are English texts. Graphic options own a group of three lines,
// while text options are a separate object.
class WellOptions : public TWithGlobalPalettes {
 protected:
  void SetUp() override {
    // The base set-up has to be called by hand because this override replaces it.
    TWithGlobalPalettes::SetUp();
    CurrentUILanguage = gstr_english;
  }
};

}  // namespace

TEST_F(WellOptions, ANewObjectHasFiveSwitchesOnLightGreyWallsAndThreeDefaultLines) {
  auto o = TVClass_WellGraphicOptions::CreateRoot();
  EXPECT_TRUE(o->DrawColors());
  EXPECT_TRUE(o->DrawBackfill());
  EXPECT_TRUE(o->DrawSpecialCasing());
  EXPECT_TRUE(o->DrawCasing());
  EXPECT_TRUE(o->DrawBorehole());
  EXPECT_FALSE(o->DrawWallThickness());
  EXPECT_FALSE(o->UseBLCODE());
  EXPECT_EQ(o->WellTRC(), 0);
  EXPECT_EQ(o->SignPenWidth(), 0);
  EXPECT_EQ(o->WallColor(), 0xC8C8C8);
  ASSERT_NE(o->Lines(), nullptr);
  EXPECT_FALSE(o->Lines()->DrawCenterLine());
  for (const TVClass_Line* l :
       {o->Lines()->BoreholeLineOptions(), o->Lines()->CasingLineOptions(), o->Lines()->CenterLineOptions()}) {
    // The pointer is checked before use; a missing line ends the test instead of crashing it.
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Style(), 1);
    EXPECT_EQ(l->Color(), 0);
    EXPECT_TRUE(l->ExtendedPen());
    EXPECT_EQ(l->WidthHMM(), 10);
  }
  EXPECT_EQ(o->GetUserClassName(), "Graphic properties");
  EXPECT_EQ(o->Lines()->GetUserClassName(), "Line types");
  EXPECT_EQ(o->GetImageIndex(), 70);
  EXPECT_EQ(o->Lines()->GetImageIndex(), 31);
  EXPECT_EQ(o->GetClassChangeMsg(), 203);
  EXPECT_EQ(o->Lines()->GetClassChangeMsg(), 201);
}

TEST_F(WellOptions, StoredValuesWinOverTheDefaults) {
  auto o = TVClass_WellGraphicOptions::CreateRoot();
  // Every changed value is the opposite of its default or differs from it, so a reload that fell
  // back to defaults would fail.
  o->SetDrawColors(false);
  o->SetDrawBorehole(false);
  o->SetWallColor(0x0000FF);
  o->Lines()->SetDrawCenterLine(true);
  o->Lines()->CasingLineOptions()->SetStyle(0);
  auto back = Reloaded(*o);
  EXPECT_FALSE(back->DrawColors());
  EXPECT_FALSE(back->DrawBorehole());
  // Casing was left alone and must still be on, which shows that the switches are stored
  // independently.
  EXPECT_TRUE(back->DrawCasing());
  EXPECT_EQ(back->WallColor(), 0x0000FF);
  EXPECT_TRUE(back->Lines()->DrawCenterLine());
  EXPECT_EQ(back->Lines()->CasingLineOptions()->Style(), 0);
  // Only the casing line was changed; the borehole line keeps style 1, so the lines do not share
  // their settings.
  EXPECT_EQ(back->Lines()->BoreholeLineOptions()->Style(), 1);
}

TEST_F(WellOptions, TextsDefaultsAndTheDepthAlignment) {
  auto t = TVClass_WellTextOptions::CreateRoot();
  EXPECT_TRUE(t->DrawDepth());
  EXPECT_TRUE(t->DrawData());
  EXPECT_FALSE(t->AbsoluteDepth());
  EXPECT_FALSE(t->UseObjectAngle());
  EXPECT_EQ(t->TextTRC(), 0);
  EXPECT_EQ(t->DepthAlign(), da_Automatic);
  // The automatic alignment is left out of the loop because it is the default and would pass even
  // if nothing were stored.
  for (TDepthAlign a : {da_Top, da_Center, da_Bottom}) {
    t->SetDepthAlign(a);
    EXPECT_EQ(Reloaded(*t)->DepthAlign(), a);
  }
  t->SetDrawDepth(false);
  EXPECT_FALSE(Reloaded(*t)->DrawDepth());
}
