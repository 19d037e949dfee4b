// A map document shown by data-bound pictures takes a refreshed map: the caller's own
// map, which the document never frees, or a copy the document owns.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "data/databases/document_item.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/draw_var_picture.h"
#include "graphics/sections/frame_query.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

class MapDocuments : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
  }
  void SetUp() override {
    Item->SetADC_TYPE(S("VGM"));
    Map->MapSettings()->SetEPSGCode(25832);
  }
  TV_Vardok* Prepared() const { return Item->PreparedVardok(); }

  std::unique_ptr<TVClass_DocumentItem> Item = TVClass_DocumentItem::CreateRoot();
  std::unique_ptr<TVClass_VORE_Map> Map = TVClass_VORE_Map::CreateRoot();
};

TEST_F(MapDocuments, TheMapInstanceIsShownBorrowedAndACopyIsOwned) {
  const auto refresh = VarPictureMapServices().RefreshDocumentMap;
  ASSERT_NE(refresh, nullptr);
  refresh(Item.get(), Map.get(), true);
  EXPECT_EQ(Prepared(), Map.get());
  EXPECT_EQ(Map->CurrentMapADC, Item.get());
  // Dropping the prepared data leaves the caller's map alive.
  Item->UnPrepareData();
  EXPECT_EQ(Map->MapSettings()->EPSGCode(), 25832u);

  refresh(Item.get(), Map.get(), false);
  auto* copy = dynamic_cast<TVClass_VORE_Map*>(Prepared());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, Map.get());
  EXPECT_EQ(copy->MapSettings()->EPSGCode(), 25832u);
  EXPECT_EQ(copy->CurrentMapADC, Item.get());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
