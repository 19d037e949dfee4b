/*
 * Checks how a class id or an object's class turns into presentation data: user name, image index,
 * language id, tree-view flag, tab list lines and children ordered by SortID. The suite fills the
 * shared class registry and the message tables once. Each test then runs with CurrentUILanguage
 * set to English, because expected texts such as "unknown" come from the message tables.
 * TTestImageClass overrides the hooks, while plain TV_Vardok objects show the defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/messages.h"
#include "framework/persistent/class_info.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_vardok.h"

namespace {

// A class with a name and an image of its own.
class TTestImageClass : public TV_Vardok {
  VARDOK_CLASS(TTestImageClass, TV_Vardok)

 public:
  QString GetUserClassName() const override { return QStringLiteral("Borehole"); }
  qint32 GetImageIndex() const override { return 42; }
  qint32 GetLanguageID() const override { return 9; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TTestImageClass, TV_Vardok, 2101)

namespace {

class ClassInfoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registration has to follow this call, after which the registry holds just the base class
    // under id 1.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    RegisterVardokClass(TTestImageClass::StaticClass(), 2101);
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is a global, so it is kept here and put back in TearDown for whatever runs next
    // in the process.
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSaved; }
  TResourceLanguage FSaved{};
};

TEST_F(ClassInfoTest, TextOrMessage) {
  EXPECT_EQ(TextOrMessage(QString(), 2893), QStringLiteral("unknown"));
  EXPECT_EQ(TextOrMessage(QStringLiteral("own"), 2893), QStringLiteral("own"));
}

TEST_F(ClassInfoTest, ClassNameAndImageById) {
  // Both output arguments start with values that no lookup returns, which proves that the call
  // writes them.
  QString name = QStringLiteral("x");
  qint32 image = 7;
  EXPECT_EQ(GetVardokClassNameAndImage(2101, name, image), TTestImageClass::StaticClass());
  EXPECT_EQ(name, QStringLiteral("Borehole"));
  EXPECT_EQ(image, 42);

  // The base class is found but has no user name, so the name is empty and not "unknown"; the
  // image is -1 in both situations.
  EXPECT_EQ(GetVardokClassNameAndImage(1, name, image), TV_Vardok::StaticClass());
  EXPECT_EQ(name, QString());
  EXPECT_EQ(image, -1);

  // Unregistered ids, ids beyond 16 bits, and listed ids whose class is not built.
  quint16 listedNotBuilt = 0;
  for (quint16 id = 2; id < 2000 && !listedNotBuilt; ++id) {
    const TV_ClassRegistryEntry* entry = VardokClassRegistry().GetEntry(id);
    if (entry && !entry->VardokClass) listedNotBuilt = id;
  }
  ASSERT_NE(listedNotBuilt, 0);
  // 65536 + 2101 cut to 16 bits would be 2101 and find Borehole, so the id must be checked at full
  // width.
  for (qint32 id : {65000, 65536 + 2101, -1, qint32(listedNotBuilt)}) {
    name = QStringLiteral("x");
    image = 7;
    EXPECT_EQ(GetVardokClassNameAndImage(id, name, image), nullptr) << id;
    EXPECT_EQ(name, QStringLiteral("unknown"));
    EXPECT_EQ(image, -1);
  }
}

TEST_F(ClassInfoTest, PresentationPropertiesAnswerTheClassHooks) {
  auto plain = TV_Vardok::CreateRoot();
  EXPECT_EQ(plain->ClassImageIndex(), -1);
  EXPECT_EQ(plain->LanguageID(), -1);
  EXPECT_FALSE(plain->TreeViewUI_NodeHasChildren());

  auto own = TV_Vardok::CreateRoot(TTestImageClass::StaticClass());
  EXPECT_EQ(own->ClassImageIndex(), 42);
  EXPECT_EQ(own->LanguageID(), 9);
  EXPECT_TRUE(own->TreeViewUI_NodeHasChildren());
  // A plain child takes the language of the nearest ancestor that has one.
  TV_Vardok* child = own->AddClassToCollection(TV_Vardok::StaticClass());
  EXPECT_EQ(child->LanguageID(), 9);
  // Unlike the language, the image is not taken from the parent, which answers 42.
  EXPECT_EQ(child->ClassImageIndex(), -1);
}

TEST_F(ClassInfoTest, TabListEntries) {
  QStringList list{QStringLiteral("first")};
  AddTabListEntry(list, QStringLiteral("Name"), 5);
  AddTabListEntry(list, QStringLiteral("Minus"), -1);  // taken as unsigned 16 bits
  AddTabListEntry(list, QString(), 70000);
  // -1 becomes 65535 and 70000 becomes 70000 - 65536 = 4464; a null text leaves nothing after the
  // tab.
  EXPECT_EQ(list, (QStringList{"first", "5\tName", "65535\tMinus", "4464\t"}));
}

TEST_F(ClassInfoTest, ChildrenWithSortIDInTreeOrder) {
  auto parent = TV_Vardok::CreateRoot();
  const qint32 sortIDs[] = {3, 0, 1, 2, 0, 1};
  std::vector<TV_Vardok*> children;
  for (qint32 id : sortIDs) {
    TV_Vardok* c = parent->AddClassToCollection(TV_Vardok::StaticClass());
    c->SortID = id;
    children.push_back(c);
  }
  parent->AddPropertyCollectionItem(TV_PropertyString::StaticClass());  // properties are skipped

  TV_VardokReferenceCollection collected;
  CollectChildrenWithSortID(parent.get(), collected);
  // Two of the six children have SortID 0 and are left out, as is the property.
  ASSERT_EQ(collected.Count(), 4);
  EXPECT_EQ(collected[0], children[0]);
  EXPECT_EQ(collected[3], children[5]);

  collected.Sort(&TV_VardokSortIDComparer::Compare);
  // Children 2 and 5 share SortID 1 and keep their tree order after sorting.
  const TV_Vardok* expected[] = {children[2], children[5], children[3], children[0]};
  for (qint32 i = 0; i < 4; ++i) EXPECT_EQ(collected[i], expected[i]) << i;
  EXPECT_EQ(parent->Count(), 7);  // the collector took nothing away

  // A null parent leaves the earlier contents of the collection in place.
  CollectChildrenWithSortID(nullptr, collected);
  EXPECT_EQ(collected.Count(), 4);
}

}  // namespace
