// A query's map-layer settings: the default methods for one map object by the layer
// kind above them, the method table, the export options and the stored form.

#include <gtest/gtest.h>

#include <vector>

#include "core/messages.h"
#include "data/queries/query.h"
#include "gis/maps/layer_config.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

namespace layer_config_test {

// Stand-ins of the layer kinds that hold a query or a method list: only their
// persistent ids matter to the list.
class TQueryLayer : public TV_Vardok {
  VARDOK_CLASS(TQueryLayer, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // The child's number has to match the one in Query(), whose static_cast relies on finding a
    // TVClass_VQQuery there.
    InitVardokClass<TVClass_VQQuery>(1);
  }
  TVClass_VQQuery* Query() const { return static_cast<TVClass_VQQuery*>(FindChildObject(1)); }
};

class TSectionLayer : public TV_Vardok {
  VARDOK_CLASS(TSectionLayer, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // Here the method list hangs directly below the layer, with no query or configuration between
    // them.
    InitVardokClass<TVClass_VORE_SingleObjectMethods>(4);
  }
  TVClass_VORE_SingleObjectMethods* Methods() const {
    return static_cast<TVClass_VORE_SingleObjectMethods*>(FindChildObject(4));
  }
};

VARDOK_IMPLEMENT_CLASS(TQueryLayer, TV_Vardok, 686)
VARDOK_IMPLEMENT_CLASS(TSectionLayer, TV_Vardok, 814)

}  // namespace layer_config_test

namespace {

using layer_config_test::TQueryLayer;
using layer_config_test::TSectionLayer;

// Keeps order and duplicates, so the tests can check the sequence of the methods as well as a list
// that was filled twice.
std::vector<int> MethodIDs(const TVClass_VORE_SingleObjectMethods& AList) {
  std::vector<int> ids;
  for (qint32 i = 0; i < AList.Count(); ++i) ids.push_back(AList.Item(i)->MethodID());
  return ids;
}

// The stand-ins take the layer kinds' ids in a registry of their own.
class LayerConfigUnderLayers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterVardokClass(TQueryLayer::StaticClass(), 686);
    RegisterVardokClass(TSectionLayer::StaticClass(), 814);
    RegisterVardokClass(TVClass_VORE_LayerConfig::StaticClass(), 770);
  }
  static void TearDownTestSuite() { InitVardokClassRegistry(); }
};

class LayerConfig : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

// A query on its own and one below layer 686 offer the same five methods in the same order;
// directly below layer 814 only method 2 is offered.
TEST_F(LayerConfigUnderLayers, NewMethodListsOfferWhatTheLayerKindAboveThemOffers) {
  auto query = TVClass_VQQuery::CreateRoot();
  // The getter returns a more general type, so the cast also checks that the query really created
  // a configuration of this class.
  auto* config = dynamic_cast<TVClass_VORE_LayerConfig*>(query->GetVORE_LayerConfig());
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(MethodIDs(*config->SingleObjectMethods()), (std::vector<int>{18, 1, 2, 3, 8}));

  auto layer = TQueryLayer::CreateRoot();
  auto* inLayer = dynamic_cast<TVClass_VORE_LayerConfig*>(layer->Query()->GetVORE_LayerConfig());
  ASSERT_NE(inLayer, nullptr);
  EXPECT_EQ(MethodIDs(*inLayer->SingleObjectMethods()), (std::vector<int>{18, 1, 2, 3, 8}));

  auto section = TSectionLayer::CreateRoot();
  // Unlike the list inside a configuration, this one is not filled on creation: a single 2 after
  // the first call shows that it was empty before.
  section->Methods()->PrepareMethodes();
  EXPECT_EQ(MethodIDs(*section->Methods()), (std::vector<int>{2}));
  // The list is not cleared first.
  section->Methods()->PrepareMethodes();
  EXPECT_EQ(MethodIDs(*section->Methods()), (std::vector<int>{2, 2}));
}

TEST_F(LayerConfig, ALoadedConfigurationKeepsItsStoredMethods) {
  auto query = TVClass_VQQuery::CreateRoot();
  auto* config = static_cast<TVClass_VORE_LayerConfig*>(query->GetVORE_LayerConfig());
  config->SetLayerConfigString(QStringLiteral("[Layer]\nArea.Color=red"));
  // Clears the default methods so that a lone 3 is stored. If loading added to the defaults
  // instead of replacing them, the loaded list would be longer than one entry.
  config->SingleObjectMethods()->FreeAll();
  config->SingleObjectMethods()->AddClassToCollection<TVClass_VORE_ObjectMethod>()->SetMethodID(3);
  // Both export values differ from those of new options, lqgtd aside, so they can only come from
  // the stream.
  config->ExportOptions()->SetExportType(leo_UseDefault);
  config->ExportOptions()->SetDefaultEPSG(25832);
  TVardokStream out;
  // The whole query is stored, not the configuration alone, which also tests that the query passes
  // its configuration on.
  query->SaveVardokClassToStream(out);

  auto back = TVClass_VQQuery::CreateRoot();
  TVardokStream in(out.Data());
  back->LoadVardokClassFromStream(in);
  auto* loaded = dynamic_cast<TVClass_VORE_LayerConfig*>(back->GetVORE_LayerConfig());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->LayerConfigString(), config->LayerConfigString());
  EXPECT_EQ(MethodIDs(*loaded->SingleObjectMethods()), (std::vector<int>{3}));
  EXPECT_EQ(loaded->ExportOptions()->ExportType(), leo_UseDefault);
  EXPECT_EQ(loaded->ExportOptions()->DefaultEPSG(), 25832);
  // The mini layouts come back with the configuration.
  EXPECT_NE(loaded->MiniLayouts(), nullptr);
}

TEST_F(LayerConfig, MethodsTakeIconTagCursorAndNameFromTheTable) {
  // The values expected for one method number. Minus one stands for no icon, tag or cursor.
  struct Row {
    int Method;
    int Icon, Tag, Cursor;
    quint16 Message;  // 0: no name
  };
  // Method 5 has no entry in the table and comes last on purpose of the check: the object is
  // reused, so values left over from method 8 would be noticed.
  const Row rows[] = {{18, 269, 1095, 3431, 5818}, {1, 97, 1089, 3432, 2314}, {2, 59, 1090, 3434, 2315},
                      {3, 98, 1091, 3433, 6210},   {8, 157, 1127, 3438, 2843}, {5, -1, -1, -1, 0}};
  auto method = TVClass_VORE_ObjectMethod::CreateRoot();
  EXPECT_EQ(method->MethodID(), 18);
  for (const Row& r : rows) {
    method->SetMethodID(quint8(r.Method));
    EXPECT_EQ(method->SmallMethodIcon(), r.Icon) << r.Method;
    EXPECT_EQ(method->Tag(), r.Tag) << r.Method;
    EXPECT_EQ(method->CursorID(), r.Cursor) << r.Method;
    EXPECT_EQ(method->GetUserClassName(), r.Message ? GetMsgText(r.Message) : QString()) << r.Method;
  }
  // Makes sure that the messages are really loaded; with empty texts on both sides the name
  // comparisons above would pass without proving anything.
  EXPECT_FALSE(GetMsgText(5818).isEmpty());

  TCollectionOptions options;
  TVClass_VORE_SingleObjectMethods::CreateRoot()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TVClass_VORE_ObjectMethod::StaticClass());
  // A list without any method is allowed.
  EXPECT_EQ(options.MinItemCount, 0);
}

// The initial values matter to the stored-form test above, which has to choose others to prove
// that they were loaded.
TEST_F(LayerConfig, NewExportOptionsUseTheMapsSystem) {
  auto options = TVClass_VORE_LayerExportOptions::CreateRoot();
  EXPECT_EQ(options->ExportType(), leo_UseMapSystem);
  EXPECT_EQ(options->DefaultEPSG(), 4326);
  EXPECT_EQ(options->GetUserClassName(), GetMsgText(10223));
  EXPECT_EQ(TVClass_VORE_LayerConfig::CreateRoot()->LayerConfigString(), QString());
}

}  // namespace
