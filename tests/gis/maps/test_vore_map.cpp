// The map document: stored form, print interface, and preparing and drawing for a
// document item's map information.

#include <gtest/gtest.h>

#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/map_layout.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/framework/vardok_stream.h"

namespace {

class MapDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

TEST_F(MapDocument, TheStoredFormCarriesTheMapHeaderAndSettings) {
  auto map = TVClass_VORE_Map::CreateRoot();
  EXPECT_EQ(map->InternalVersion, -1);
  EXPECT_TRUE(map->MapSettings()->AutoShowPortalDisplay());
  EXPECT_EQ(map->MapSettings()->CoordDisplayDecimals(), 8);
  map->MapSettings()->SetEPSGCode(25832);
  TVardokStream s;
  map->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.Data().contains(QByteArray("Vardok20-VardokEmbeddedGISMap")));
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(s.Data());
  back->LoadVardokClassFromStream(in);
  EXPECT_EQ(back->InternalVersion, 6);
  EXPECT_EQ(back->PRINT_MapEPSG(), 25832);
  EXPECT_EQ(back->PRINT_MapUnits(), QStringLiteral("m"));
  EXPECT_EQ(back->GetDocumentType(), QStringLiteral("VGM"));
}

TEST_F(MapDocument, UnitsFollowTheCoordinateSystem) {
  EXPECT_EQ(EPSGUnitSymbol(0), QString());
  EXPECT_EQ(EPSGUnitSymbol(31467), QStringLiteral("m"));
  EXPECT_EQ(EPSGUnitSymbol(4326), QStringLiteral("°"));
  EXPECT_EQ(EPSGUnitSymbol(2263), QStringLiteral("ftUS"));
  EXPECT_EQ(EPSGUnitSymbol(999999), QString());
}

TEST_F(MapDocument, PreparingForAnItemConnectsItsMapInformation) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(QStringLiteral("Site map"));
  auto layout = TVClass_VORE_MapLayout::CreateRoot();
  layout->Extent()->SetRoundMapLimits(false);
  item->VORE_CreateMapInfo(layout.get());
  auto map = TVClass_VORE_Map::CreateRoot();
  map->PrintExtent = {1000, 2000, 3000, 3000};
  map->PrepareDrawVardokClass(nullptr);
  EXPECT_EQ(map->CurrentMapADC, nullptr);
  map->PrepareDrawVardokClass(static_cast<TV_Vardok*>(item.get()));
  EXPECT_EQ(map->CurrentMapADC, item.get());
  EXPECT_EQ(map->MapMode, emm_Layout);
  EXPECT_EQ(map->GetUserClassName(), QStringLiteral("Site map"));
  TADC_VOREMapInfo& info = *item->ADC_VOREMapInfo;
  EXPECT_EQ(info.VardokMap(), map.get());
  EXPECT_EQ(info.PrintExtent.XMin, 1000);
  EXPECT_EQ(info.PRINT_MapEPSG(), 0);

  // Drawing fits the destination to the display extent (2000 x 1000), centred.
  QRect dest(0, 0, 1000, 1000);
  EXPECT_TRUE(map->DrawVardokClass(nullptr, 96, dest, QRect(0, 0, 1000, 1000), &info));
  EXPECT_EQ(dest, QRect(0, 250, 1000, 500));
  QRect other(0, 0, 100, 100);
  TObject notInfo;
  EXPECT_FALSE(map->DrawVardokClass(nullptr, 96, other, QRect(), &notInfo));
  EXPECT_FALSE(map->DrawVardokClass(nullptr, 96, other, QRect(), nullptr));
}

}  // namespace
