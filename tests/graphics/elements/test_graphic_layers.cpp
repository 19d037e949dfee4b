// Drawing layers: the first layer of an empty list, free numbers, look-ups, the
// visibility tables and the layer settings of a graphic.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/graphic_layers.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// The test data is set up once for the suite; the tests share no list, as each one makes its own.
class DrawingLayers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
};

// Reads the names by list position, so the result shows the order the list keeps and not the order
// of adding.
QStringList LayerNames(const TVClass_Layers& ALayers) {
  QStringList names;
  for (qint32 i = 0; i < ALayers.Count(); ++i) names << ALayers.Layer(i)->Name();
  return names;
}

}  // namespace

TEST_F(DrawingLayers, AnEmptyListGetsLayerOneVisibleShownAndPrinted) {
  auto fresh = TVClass_Layers::CreateRoot();
  for (TVClass_Layers* layers : {fresh.get()}) {
    // An assertion that stops the test, because Layer(0) below needs an item to return.
    ASSERT_EQ(layers->Count(), 1);
    const TVClass_Layer* l = layers->Layer(0);
    EXPECT_EQ(l->Number(), 1);
    EXPECT_EQ(l->Name(), "Layer 1");
    EXPECT_TRUE(l->Visible());
    EXPECT_FALSE(l->NoScreen() || l->NoPrinter());
    // Options is a bit set; 1 is bit 0 alone, the visible bit.
    EXPECT_EQ(l->Options(), 1);
    EXPECT_EQ(l->PageVisibility(), vglpvi_AllPages);
    // The tables are indexed by layer number, not by list position: entry 1 belongs to the layer
    // at position 0.
    EXPECT_TRUE(layers->LayerVisTab[1] && layers->LayerScreenTab[1] && layers->LayerPrinterTab[1]);
  }
  // Loading a list whose stored form holds no layer gives the same.
  fresh->FreeAll();
  auto loaded = Reloaded(*fresh);
  ASSERT_EQ(loaded->Count(), 1);
  EXPECT_EQ(loaded->NameByNumber(1), "Layer 1");
  // Layer number 0 is never visible; a number without layer is invisible but shown and printed.
  EXPECT_FALSE(loaded->LayerVisTab[0]);
  // These two tables hold the positive sense of the NoScreen and NoPrinter options: true means
  // shown or printed.
  EXPECT_TRUE(loaded->LayerScreenTab[0] && loaded->LayerPrinterTab[0]);
  EXPECT_FALSE(loaded->LayerVisTab[77]);
  EXPECT_TRUE(loaded->LayerScreenTab[77] && loaded->LayerPrinterTab[77]);
}

TEST_F(DrawingLayers, NewLayersTakeTheFirstFreeNumberAndTheListStaysSortedByName) {
  auto layers = TVClass_Layers::CreateRoot();
  layers->AddNewLayer(QStringLiteral("c"));  // 2
  // Gives number 2 back, so "b" takes 2 as well until SetNumber(3) moves it. That leaves 1 and 3
  // in use with a gap at 2.
  layers->DeleteLayer(2);
  layers->AddNewLayer(QStringLiteral("b"))->SetNumber(3);
  EXPECT_EQ(layers->GetFirstFree(), 2) << "with layers 1 and 3";
  TVClass_Layer* added = layers->AddNewLayer(QStringLiteral("a"));
  EXPECT_EQ(added->Number(), 2);
  // Upper-case "L" sorts before lower-case "a"; an order that ignored case would put "Layer 1"
  // last.
  EXPECT_EQ(LayerNames(*layers), QStringList({"Layer 1", "a", "b"})) << "case-sensitive order";
  // Number and position differ: layer 2 is "a", which sorting put at position 1, before "b" with
  // number 3.
  EXPECT_EQ(layers->IdxByNumber(2), 1);
  EXPECT_EQ(layers->IdxByNumber(9), -1);
  EXPECT_EQ(layers->ByNumber(9), nullptr);
  EXPECT_EQ(layers->NameByNumber(9), QString());
  // Names are found whatever their case.
  qint32 n = 42;
  // The start value 42 shows that a successful look-up writes the number, and the failed one below
  // leaves it alone.
  EXPECT_TRUE(layers->NumberByName(QStringLiteral("LAYER 1"), n));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(layers->NumberByName(QStringLiteral("missing"), n));
  EXPECT_EQ(n, 1) << "unchanged";
  // This overload returns the number itself and reports a missing name as -1; 0 would not do,
  // since a layer can have the number 0.
  EXPECT_EQ(layers->NumberByName(QStringLiteral("missing")), -1);
  EXPECT_EQ(layers->NumberByName(QStringLiteral("B")), 3);
  EXPECT_EQ(layers->FindLayer(QStringLiteral("A")), added);
  EXPECT_EQ(layers->LayerNeeded(QStringLiteral("A")), added);
  // A name that is not in the list makes a new layer. Numbers 1, 2 and 3 are taken, so it gets 4.
  EXPECT_EQ(layers->LayerNeeded(QStringLiteral("d"))->Number(), 4);
}

TEST_F(DrawingLayers, WithEveryNumberUsedTheNewLayerGetsTheInvisibleNumberZero) {
  auto layers = TVClass_Layers::CreateRoot();
  // Adds 254 layers, numbers 2 to 255, to the "Layer 1" that is already there, which uses up the
  // whole range from 1 to 255.
  for (qint32 i = 2; i <= 255; ++i) layers->AddNewLayer(QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')));
  EXPECT_EQ(layers->Count(), 255);
  // Here 0 means that no number is free, and AddNewLayer uses it as it comes instead of failing.
  EXPECT_EQ(layers->GetFirstFree(), 0);
  TVClass_Layer* zero = layers->AddNewLayer(QStringLiteral("zero"));
  EXPECT_EQ(zero->Number(), 0);
  // The layer's own option still says visible; entry 0 of the table stays false regardless, so the
  // two disagree for this number.
  EXPECT_TRUE(zero->Visible());
  EXPECT_FALSE(layers->LayerVisTab[0]);
}

TEST_F(DrawingLayers, TheTablesFollowTheOptionsWhenRebuilt) {
  auto layers = TVClass_Layers::CreateRoot();
  TVClass_Layer* two = layers->AddNewLayer(QStringLiteral("two"));
  TVClass_Layer* three = layers->AddNewLayer(QStringLiteral("three"));
  // The setters change the option bits of the layer and leave the tables alone. After changing
  // options, CreateVisTab has to run before the tables can be relied on.
  two->SetNoScreen(true);
  three->SetNoPrinter(true);
  three->SetVisible(false);
  EXPECT_TRUE(layers->LayerScreenTab[2]) << "not rebuilt yet";
  layers->CreateVisTab();
  // NoScreen does not touch the visibility table: layer 2 counts as visible although it is not
  // shown on the screen.
  EXPECT_TRUE(layers->LayerVisTab[2]);
  EXPECT_FALSE(layers->LayerScreenTab[2]);
  EXPECT_TRUE(layers->LayerPrinterTab[2]);
  EXPECT_FALSE(layers->LayerVisTab[3]);
  // The reverse case: layer 3 is invisible, yet its screen entry stays true because NoScreen is
  // not set. One table alone does not tell whether a layer appears.
  EXPECT_TRUE(layers->LayerScreenTab[3]);
  EXPECT_FALSE(layers->LayerPrinterTab[3]);
  // Deleting leaves the tables as they were until they are rebuilt.
  layers->DeleteLayer(2);
  EXPECT_EQ(layers->ByNumber(2), nullptr);
  EXPECT_FALSE(layers->LayerScreenTab[2]);
  layers->CreateVisTab();
  // No layer holds number 2 any more, so the rebuild gives it the values of an unused number:
  // shown, but not visible.
  EXPECT_TRUE(layers->LayerScreenTab[2]);
  EXPECT_FALSE(layers->LayerVisTab[2]);
  layers->DeleteLayer(99);  // nothing to free
  EXPECT_EQ(layers->Count(), 2);
}

TEST_F(DrawingLayers, EachOptionIsOneBitAndSpecialLayersAreFoundByNumber) {
  using Set = void (TVClass_Layer::*)(bool);
  using Get = bool (TVClass_Layer::*)() const;
  // Pairs of member function pointers let one loop drive the options. Bit is the position of the
  // option in Options(), Image the index expected when that option alone is set, with -1 for no
  // image.
  const struct {
    const char* Name;
    Set Setter;
    Get Getter;
    qint32 Bit;
    qint32 Image;
  } options[] = {
      {"visible", &TVClass_Layer::SetVisible, &TVClass_Layer::Visible, 0, -1},
      {"no screen", &TVClass_Layer::SetNoScreen, &TVClass_Layer::NoScreen, 1, 195},
      {"no printer", &TVClass_Layer::SetNoPrinter, &TVClass_Layer::NoPrinter, 2, 354},
      {"section objects", &TVClass_Layer::SetSectionObjectLayer, &TVClass_Layer::SectionObjectLayer, 3, 167},
      {"site plan", &TVClass_Layer::SetSitePlanLayer, &TVClass_Layer::SitePlanLayer, 4, 94},
      {"quick setting", &TVClass_Layer::SetQuickSetting, &TVClass_Layer::QuickSetting, 5, -1},
      {"embedded layout", &TVClass_Layer::SetEmbeddedLayoutLayer, &TVClass_Layer::EmbeddedLayoutLayer, 6, 482},
  };
  for (const auto& o : options) {
    auto layers = TVClass_Layers::CreateRoot();
    TVClass_Layer* l = layers->Layer(0);
    // Clears the visible bit that a new layer starts with; otherwise it would be mixed into the
    // value compared below.
    l->SetOptions(0);
    (l->*o.Setter)(true);
    // For the site plan option, bit 4, the value must be 1 << 4 = 16.
    EXPECT_EQ(l->Options(), 1 << o.Bit) << o.Name;
    EXPECT_TRUE((l->*o.Getter)()) << o.Name;
    EXPECT_EQ(l->GetImageIndex(), o.Image) << o.Name;
    // Takes the layer number and the position of the bit, not a mask.
    EXPECT_TRUE(layers->IsSpecialLayer(1, o.Bit)) << o.Name;
    EXPECT_FALSE(layers->IsSpecialLayer(2, o.Bit)) << o.Name << ": no such layer";
    EXPECT_EQ(layers->IsSectionObjectLayer(1), o.Bit == 3) << o.Name;
    EXPECT_EQ(layers->IsSitePlanLayer(1), o.Bit == 4) << o.Name;
    EXPECT_EQ(layers->IsEmbeddedLayoutLayer(1), o.Bit == 6) << o.Name;
    EXPECT_EQ(layers->HasQVCLayers(), o.Bit == 5) << o.Name;
    // 0x7F has bits 0 to 6 set, the seven options of the table. Switching off bit 3 must leave
    // 0x77, so a setter that touches a neighbouring bit is noticed.
    l->SetOptions(0x7F);
    (l->*o.Setter)(false);
    EXPECT_EQ(l->Options(), 0x7F & ~(1 << o.Bit)) << o.Name;
  }
  // The image goes by the first option that holds, in its order.
  auto layers = TVClass_Layers::CreateRoot();
  TVClass_Layer* l = layers->Layer(0);
  l->SetOptions(0x7F);
  // With the seven options on, the section objects image wins although the no-screen and
  // no-printer bits are lower: the order of the images is not the order of the bits.
  EXPECT_EQ(l->GetImageIndex(), 167);
  // Longer than 30 characters and with spaces in it, so both limits on the DXF name come into
  // play.
  l->SetName(QStringLiteral("Bohrungen (Übersicht) 2024-11-30 mit einem langen Namen"));
  EXPECT_LE(l->DXFName().size(), 30);
  EXPECT_FALSE(l->DXFName().contains(QLatin1Char(' ')));
  EXPECT_EQ(l->GetUserClassName(), l->Name());
  EXPECT_EQ(l->GetSortValue().ToString(), l->Name());
}

TEST_F(DrawingLayers, ALoadedLayerKeepsItsStoredOptions) {
  auto layers = TVClass_Layers::CreateRoot();
  TVClass_Layer* l = layers->Layer(0);
  // Both values differ from those of a new layer (options 1, all pages), so a default put in while
  // loading would show up here.
  l->SetOptions(0);
  l->SetPageVisibility(vglpvi_LastPageOnly);
  auto loaded = Reloaded(*layers);
  EXPECT_EQ(loaded->Layer(0)->Options(), 0);
  EXPECT_EQ(loaded->Layer(0)->PageVisibility(), vglpvi_LastPageOnly);
  EXPECT_FALSE(loaded->LayerVisTab[1]) << "the tables come from the loaded options";
}

TEST_F(DrawingLayers, TheLayerSettingsMakeActivateAndShowLayers) {
  auto settings = TVClass_GraphicLayers::CreateRoot();
  EXPECT_EQ(settings->ActLayer(), 1);
  EXPECT_FALSE(settings->UseAllLayers());
  EXPECT_EQ(settings->GetUserClassName(), "Drawing layer");
  EXPECT_EQ(settings->HelpClassID(), 2404);
  // The second argument sets the visibility of the layer, the third makes it the active one.
  TVClass_Layer* l = settings->LayerNeeded(QStringLiteral("Frames"), false, true);
  EXPECT_EQ(l->Number(), 2);
  EXPECT_FALSE(l->Visible());
  EXPECT_EQ(settings->ActLayer(), 2);
  EXPECT_FALSE(settings->GetLayers()->LayerVisTab[2]);
  EXPECT_EQ(settings->LayerNeeded(QStringLiteral("frames"), true, false), l);
  EXPECT_TRUE(l->Visible());
  // No CreateVisTab call is needed here: LayerNeeded of the settings brings the table up to date
  // itself, unlike the setters of a layer.
  EXPECT_TRUE(settings->GetLayers()->LayerVisTab[2]);
  EXPECT_EQ(settings->ActLayer(), 2);
  // "frames" found the layer "Frames", so the second call added nothing.
  EXPECT_EQ(settings->GetLayers()->Count(), 2);
}
