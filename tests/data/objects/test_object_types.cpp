// The object types of one set of definitions: lookup by descriptor and the bulk
// edits the definitions run when tables or dictionaries are renamed or stripped.

#include <gtest/gtest.h>

#include "model/objecttypes/object_types.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "object_fixture.h"

// Runs edits on the shared type list of two object types, one rich in duplicates and option bits
// and one small, then reads both back to see what was hit and what was spared. The fixture builds
// the pair afresh for each test. Within the bulk test the edits build on one another, so an
// expectation holds only after the steps above it. PrintTo lets GoogleTest show a QString as
// quoted text when a comparison fails.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ObjectTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    Bore = Defs->AddObjectType(QStringLiteral("G1BORLOG"));
    Bore->CoreTableNames()->SetItems({QStringLiteral("HEAD"), QStringLiteral("LAYERS")});
    // SOIL and soil differ only in case, so a rename that ignored case would show up as two
    // changed entries.
    Bore->ObjectTypeDictionaries()->SetItems({QStringLiteral("SOIL"), QStringLiteral("soil"), QStringLiteral("COLOR")});
    // Bits 6 and 0 give 65; RemoveDynamicUnits must clear the 64 and leave the 1.
    Bore->SetOptions((1u << 6) | 1u);
    Well = Defs->AddObjectType(QStringLiteral("WELL"));
    Well->CoreTableNames()->SetItems({QStringLiteral("WHEAD")});
    Well->ObjectTypeDictionaries()->SetItems({QStringLiteral("PIPES")});
  }

  TVClass_ObjectTypes* Types() const { return Defs->ObjectTypes(); }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  // Borrowed from Defs, which the test keeps alive; neither pointer is deleted here.
  TVClass_ObjectType* Bore = nullptr;
  TVClass_ObjectType* Well = nullptr;
};

TEST_F(ObjectTypesTest, LookupIgnoresCase) {
  EXPECT_EQ(Types()->ObjectTypeByDescriptor(QStringLiteral("g1borlog")), Bore);
  EXPECT_EQ(Types()->ObjectTypeByDescriptor(QStringLiteral("NONE")), nullptr);
}

TEST_F(ObjectTypesTest, BulkEditsVisitEveryTypeAndChangeNothingElse) {
  Types()->ChangeDictionaryItemDescriptor(QStringLiteral("SOIL"), QStringLiteral("SOIL2"));
  // Dictionary renaming is case-sensitive: soil stays.
  EXPECT_EQ(Bore->ObjectTypeDictionaries()->Strings(),
            QStringList({QStringLiteral("SOIL2"), QStringLiteral("soil"), QStringLiteral("COLOR")}));
  EXPECT_EQ(Well->ObjectTypeDictionaries()->Strings(), QStringList({QStringLiteral("PIPES")}));

  // Table names, unlike dictionary names, match regardless of case, so layers finds LAYERS;
  // DeleteTable below behaves alike with head.
  Types()->SetTableDescs(QStringLiteral("layers"), QStringLiteral("LAYERS2"), false);
  EXPECT_EQ(Bore->CoreTableNames()->Strings(), QStringList({QStringLiteral("HEAD"), QStringLiteral("LAYERS2")}));
  Types()->DeleteTable(QStringLiteral("head"));
  EXPECT_EQ(Bore->CoreTableNames()->Strings(), QStringList({QStringLiteral("LAYERS2")}));

  Types()->RemoveDynamicUnits();
  EXPECT_EQ(Bore->Options(), 1u);
  Types()->RemoveAllOTDictionaries();
  EXPECT_TRUE(Bore->ObjectTypeDictionaries()->Strings().isEmpty());
  EXPECT_TRUE(Well->ObjectTypeDictionaries()->Strings().isEmpty());
  Types()->RemoveCoreTableNames();
  EXPECT_TRUE(Bore->CoreTableNames()->Strings().isEmpty());
  EXPECT_TRUE(Well->CoreTableNames()->Strings().isEmpty());
  // Emptying the lists leaves the types themselves in place.
  EXPECT_EQ(Types()->ObjectTypeByDescriptor(QStringLiteral("WELL")), Well);
}

}  // namespace
