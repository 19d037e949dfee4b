// The map's settings: defaults, the portal check of the coordinate system, the start
// view and what the settings give to the JSON export.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/messages.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vore_map.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

namespace {

using nlohmann::json;

// Fixture that prepares the class registry and the message texts once for the whole suite. Each
// test creates its own map and reaches the settings through it, without a viewer.
class MapSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // Only the message tables are released; the class registrations stay.
  static void TearDownTestSuite() { FreeMessageTables(); }
};

TEST_F(MapSettings, NewSettingsHaveTheirDefaults) {
  auto map = TVClass_VORE_Map::CreateRoot();
  const TVClass_VORE_MapSettings* s = map->GetMapSettings();
  EXPECT_EQ(s->EPSGCode(), 0u);
  EXPECT_EQ(s->CoordDisplayDecimals(), 8);
  EXPECT_FALSE(s->HideVOMOnMapLoad());
  EXPECT_TRUE(s->AutoShowPortalDisplay());
  EXPECT_FALSE(s->UseMapInPortalServer());
  EXPECT_FALSE(s->UseLayerCache());
  EXPECT_EQ(s->Hierarchy(), QString());
  // An ASSERT, because the next lines dereference the start view.
  ASSERT_NE(s->GetMapStartView(), nullptr);
  EXPECT_EQ(s->GetMapStartView()->StartViewType(), svt_FullExtent);
  EXPECT_EQ(s->GetMapStartView()->ScaleValue(), 25000);
  EXPECT_EQ(s->GetMapStartView()->CenterX(), 0.0);
  EXPECT_EQ(s->GetWebMapSettings()->BaseMapType(), bmt_Street);
  EXPECT_FALSE(s->GetWebMapSettings()->UseWebCache());
  EXPECT_EQ(s->GetMapThumb()->ThumbImage(), nullptr);
  // Asking for the missing image just before must not mark the thumbnail as modified.
  EXPECT_FALSE(s->GetMapThumb()->Modified());
  // Compared through the message number, so the test does not depend on the wording of the text.
  EXPECT_EQ(s->GetUserClassName(), GetMsgText(4939));
  EXPECT_EQ(s->GetMapStartView()->GetUserClassName(), GetMsgText(10201));
}

TEST_F(MapSettings, PortalMapsNeedAWebMercatorSystem) {
  struct Case {
    bool Portal;
    quint32 EPSG;
    bool Valid;
  };
  // Both 3857 and 3785 are codes for Web Mercator. 25832 is a UTM zone and 0 is the default of a
  // new map, so both fail for a portal map. Without the portal flag any of these codes passes.
  const Case cases[] = {{true, 3857, true}, {true, 3785, true}, {true, 25832, false}, {true, 0, false},
                        {false, 25832, true}, {false, 0, true}};
  for (const Case& c : cases) {
    auto map = TVClass_VORE_Map::CreateRoot();
    TVClass_VORE_MapSettings* s = map->GetMapSettings();
    s->SetUseMapInPortalServer(c.Portal);
    s->SetEPSGCode(c.EPSG);
    TTV_ValidInfo info;
    EXPECT_EQ(s->ClassIsValid(s, &info), c.Valid) << c.Portal << " " << c.EPSG;
    // A passed check leaves the error number at 0.
    EXPECT_EQ(info.ErrorNumber, c.Valid ? 0 : 10147) << c.EPSG;
    if (!c.Valid) { EXPECT_EQ(info.ErrorMessage, GetMsgText(10147)); }
    // The framework's check reports the settings as the invalid object.
    TTV_ValidInfo whole;
    // Started at the map, the check has to descend to its settings and name them, not the map, as
    // the invalid object. It uses an info of its own, so the result above cannot stand in for it.
    EXPECT_EQ(map->CheckClassValid(&whole, true), c.Valid);
    if (!c.Valid) { EXPECT_EQ(whole.InvalidClass, s); }
  }
  // Makes sure the message text was really loaded. Two empty texts would also pass the comparison
  // in the loop.
  EXPECT_TRUE(GetMsgText(10147).contains(QStringLiteral("epsg:3857")));
}

TEST_F(MapSettings, TheStartViewIsStoredAndExported) {
  auto map = TVClass_VORE_Map::CreateRoot();
  TVClass_VORE_MapSettings* s = map->GetMapSettings();
  s->SetHierarchy(QStringLiteral("[Group1]\nLayer=Wells"));
  s->SetCoordDisplayDecimals(3);
  s->SetUseMapInPortalServer(true);
  s->SetEPSGCode(3857);
  TVClass_VORE_MapStartView* view = s->GetMapStartView();
  // All values differ from the defaults, for example scale 5000 instead of 25000, so a start view
  // that was not loaded cannot pass.
  view->SetStartViewType(svt_Userdefined);
  view->SetCenterX(1000.5);
  view->SetCenterY(-20.25);
  view->SetScaleValue(5000);

  TVardokStream out;
  map->SaveVardokClassToStream(out);
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(out.Data());
  back->LoadVardokClassFromStream(in);
  const TVClass_VORE_MapStartView* loaded = back->GetMapSettings()->GetMapStartView();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ClassType(), TVClass_VORE_MapStartView::StaticClass());
  EXPECT_EQ(loaded->StartViewType(), svt_Userdefined);
  // Exact comparison works because 1000.5 and -20.25 have exact binary representations.
  EXPECT_EQ(loaded->CenterX(), 1000.5);
  EXPECT_EQ(loaded->CenterY(), -20.25);
  EXPECT_EQ(loaded->ScaleValue(), 5000);

  // The export shows what a portal draws the map with, nothing of its web or desktop settings.
  const json j = json::parse(back->SaveToJSONExportString().toStdString());
  const json& settings = j["TVClass_VORE_Map"]["MapSettings"];
  std::vector<std::string> keys;
  for (const auto& [k, v] : settings.items()) keys.push_back(k);
  std::sort(keys.begin(), keys.end());
  // The portal flag and the EPSG code were set above and are still absent, so they are left out by
  // rule and not because they hold defaults. A newly exported setting has to be added here.
  EXPECT_EQ(keys, (std::vector<std::string>{"CoordDisplayDecimals", "Hierarchy", "MapStartView"})) << j.dump();
  EXPECT_EQ(settings["Hierarchy"], "[Group1]\nLayer=Wells");
  EXPECT_EQ(settings["CoordDisplayDecimals"], 3);
  // The view type is exported as its number, 1 for svt_Userdefined. The whole object is compared,
  // so an extra key would fail as well.
  EXPECT_EQ(settings["MapStartView"],
            (json{{"StartViewType", 1}, {"CenterX", 1000.5}, {"CenterY", -20.25}, {"ScaleValue", 5000}}));
}

}  // namespace
