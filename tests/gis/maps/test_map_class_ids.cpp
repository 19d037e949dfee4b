// The persistent ids of the map classes: the map table of the start-up registration
// creates the built map classes from their ids, and cannot run twice.

#include <gtest/gtest.h>

#include <stdexcept>

#include "gis/maps/layer_config.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vore_layer_datapool.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"

namespace {

class MapClassIds : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  void TearDown() override { InitVardokClassRegistry(); }
};

TEST_F(MapClassIds, StoredIdsCreateTheMapClasses) {
  struct Row {
    quint16 Id;
    TV_VardokClass Class;
  };
  const Row rows[] = {
      {683, TVClass_VORE_Layers::StaticClass()},
      {684, TVClass_VORE_Map::StaticClass()},
      {688, TVClass_VORE_ObjectMethod::StaticClass()},
      {689, TVClass_VORE_SingleObjectMethods::StaticClass()},
      {770, TVClass_VORE_LayerConfig::StaticClass()},
      {778, TVClass_VORE_MapSettings::StaticClass()},
      {1350, TVClass_VORE_WebMapSettings::StaticClass()},
      {1365, TVClass_VORE_MapStartView::StaticClass()},
      {1375, TVClass_VORE_LayerExportOptions::StaticClass()},
      {1526, TVClass_VORE_MapThumb::StaticClass()},
      {1722, TVClass_VORE_LayerVardokDatapool::StaticClass()},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(GetVardokClass(r.Id), r.Class) << r.Id;
    EXPECT_EQ(CreateVardokClassByID(r.Id)->ClassType(), r.Class) << r.Id;
    EXPECT_EQ(GetVardokClassGUID(r.Class->Name()), r.Id);
  }
  // The data-pool layer comes back as its kind from its stored form.
  auto map = TVClass_VORE_Map::CreateRoot();
  map->VORE_Layers()->AddClassToCollection(1722);
  TVardokStream out;
  map->SaveVardokClassToStream(out);
  auto back = TVClass_VORE_Map::CreateRoot();
  TVardokStream in(out.Data());
  back->LoadVardokClassFromStream(in);
  ASSERT_EQ(back->VORE_Layers()->Count(), 1);
  auto* pool = dynamic_cast<TVClass_VORE_LayerVardokDatapool*>(back->VORE_Layers()->Layer(0));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetLayerBasic()->GetLayerType(), lt_VardokDatapool);
  EXPECT_TRUE(pool->IsVectorLayer());
  EXPECT_EQ(pool->GetObjIDFieldname(), QStringLiteral("INVID"));
  EXPECT_EQ(pool->LayerEPSGCode(), 0u);

  // A map class of a later kind keeps its id and name before its class exists.
  const TV_ClassRegistryEntry* behaviour = VardokClassRegistry().GetEntry(1024);
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->VardokClassName, QStringLiteral("TVClass_VORE_BehaviorTavelSubMap"));
}

TEST_F(MapClassIds, TheMapTableRunsOnce) {
  try {
    RegisterVardokClassTable(3);
    FAIL() << "registered twice";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate Class Registration: TVClass_VORE_LayerADC");
  }
}

}  // namespace
