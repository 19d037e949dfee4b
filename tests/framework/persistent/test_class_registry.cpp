// The class registry: the id table, exact and translated name lookups, creation
// by id and the duplicate checks.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_id_table.h"
#include "framework_test_classes.h"

namespace {
// Returns the number of the EVardokError that f throws, or 0 when f returns normally. Exceptions
// of other types pass through and fail the calling test.
quint16 ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}
}  // namespace

// Stays outside the ClassRegistryFull fixture because it needs the registry before the tables are
// entered: here TVClass_Font ends in 3208, there it has id 107.
TEST(ClassRegistry, FrameworkInitialisationHoldsOnlyTheBaseClass) {
  InitVardokClassRegistry();
  EXPECT_EQ(GetVardokClass(1), TV_Vardok::StaticClass());
  EXPECT_EQ(VardokClassRegistry().Count(), 1);
  EXPECT_EQ(GetVardokClassGUID(QStringLiteral("TV_Vardok")), 1);
  EXPECT_EQ(ErrorNumberOf([] { GetVardokClassGUID(QStringLiteral("TVClass_Font")); }), 3208);
}

class ClassRegistryFull : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    RegisterVardokClass(TTestItem::StaticClass(), 2002);
  }
};

TEST_F(ClassRegistryFull, TablesEnterEveryRowOfTheIdTable) {
  // The extra 1 is TTestItem from SetUpTestSuite; the base class is already among the 1329.
  EXPECT_EQ(VardokClassRegistry().Count(), 1329 + 1);
  for (const TVardokClassIdRow& row : VardokClassIdTable())
    EXPECT_EQ(GetVardokClassGUID(QLatin1String(row.name)), row.id) << row.name;
}

TEST_F(ClassRegistryFull, NameLookups) {
  struct Row {
    const char* name;
    quint16 id;  // 0: message 3208
  };
  // The earlier name TVClass_HaldenO_Action and the current TVClass_HaldenO_Foundation both lead
  // to 810. TVClass_HaldenO_Actions is one letter longer and has its own id 813, so names must
  // match in full and not by their beginning.
  const Row rows[] = {
      {"TVClass_Font", 107},
      {"tvclass_font", 0},  // exact spelling only
      {"tvclass_haldeno_action", 810},  // earlier names ignore case
      {"TVClass_HaldenO_Actions", 813},
      {"TVClass_HaldenO_Foundation", 810},
      {"TVClass_NoSuchClass", 0},
      {"", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.id) {
      EXPECT_EQ(GetVardokClassGUID(QLatin1String(r.name)), r.id);
    } else {
      EXPECT_EQ(ErrorNumberOf([&] { GetVardokClassGUID(QLatin1String(r.name)); }), 3208);
    }
  }
}

TEST_F(ClassRegistryFull, CreationById) {
  auto o = CreateVardokClassByID(2002);
  EXPECT_EQ(o->ClassType(), TTestItem::StaticClass());
  EXPECT_EQ(o->GetPVInt32(2), 7);  // created as a root with its defaults
  // Only the low 16 bits name the class.
  EXPECT_EQ(CreateVardokClassByID(2002 + 65536)->ClassType(), TTestItem::StaticClass());
  EXPECT_EQ(CreateVardokClassByID(1)->ClassType(), TV_Vardok::StaticClass());

  try {
    CreateVardokClassByID(159);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3208);
    // The fixture does not call LoadMessageTables itself, so the wording is compared just when
    // message 3208 has a text. The number is checked either way.
    if (!GetMsgText(3208).isEmpty()) {
      EXPECT_EQ(e.Message(), QStringLiteral("Class 159 not found."));
    }
  }
  // A listed class that is not built in this program cannot be created.
  EXPECT_EQ(GetVardokClass(107), nullptr);
  EXPECT_EQ(ErrorNumberOf([] { CreateVardokClassByID(107); }), 3208);
}

TEST_F(ClassRegistryFull, SecondRegistrationOfAnIdFails) {
  // Handlers are tried in order. EVardokError stands first so that a numbered error could not pass
  // for the plain one if it derives from std::runtime_error.
  try {
    // Id 107 counts as taken although no class is built for it; the entry decides, not the class
    // pointer.
    RegisterVardokClass(TTestPlain::StaticClass(), 107);
    FAIL() << "no error";
  } catch (const EVardokError&) {
    FAIL() << "must be the plain error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate Class Registration: TTestPlain");
  }
  EXPECT_THROW(RegisterVardokClass(TTestPlain::StaticClass(), 2002), std::runtime_error);
  // The first registrations stay in force.
  EXPECT_EQ(GetVardokClassGUID(QStringLiteral("TVClass_Font")), 107);
  EXPECT_EQ(GetVardokClass(2002), TTestItem::StaticClass());
  // The refused registration must not leave its name behind either.
  EXPECT_EQ(ErrorNumberOf([] { GetVardokClassGUID(QStringLiteral("TTestPlain")); }), 3208);
}

TEST_F(ClassRegistryFull, SecondRegistrationOfANameFails) {
  // Id 2999 is free, so the name alone causes the refusal, and the next check shows that no entry
  // was made for the id before the error.
  EXPECT_THROW(RegisterVardokClass(TTestItem::StaticClass(), 2999), std::runtime_error);
  EXPECT_EQ(VardokClassRegistry().GetEntry(2999), nullptr);
  EXPECT_EQ(GetVardokClassGUID(QStringLiteral("TTestItem")), 2002);
}

TEST_F(ClassRegistryFull, BuiltClassesCarryTheirIdAndDescriptor) {
  // Every class of the table that this program builds is registered with its factory.
  for (const TVardokClassIdRow& row : VardokClassIdTable()) {
    TV_VardokClass cls = FindBuiltVardokClass(QLatin1String(row.name));
    // Rows that are listed without a built class have no descriptor to compare.
    if (!cls) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cls->ClassID, row.id);
    EXPECT_EQ(GetVardokClass(row.id), cls);
    EXPECT_EQ(CreateVardokClassByID(row.id)->ClassType(), cls);
  }
  EXPECT_EQ(FindBuiltVardokClass(QStringLiteral("TV_Vardok")), TV_Vardok::StaticClass());
}

TEST(ClassDescriptor, InheritanceAndAttributes) {
  EXPECT_TRUE(TTestNamedItem::StaticClass()->InheritsFrom(TTestItem::StaticClass()));
  EXPECT_TRUE(TTestNamedItem::StaticClass()->InheritsFrom(TV_Vardok::StaticClass()));
  EXPECT_FALSE(TTestItem::StaticClass()->InheritsFrom(TTestNamedItem::StaticClass()));
  const auto attrs = TTestItem::StaticClass()->Attributes;
  ASSERT_EQ(attrs.size(), 4u);
  EXPECT_EQ(attrs[1].FStreamIdent, 2);
  EXPECT_EQ(attrs[1].PropertyName(), QStringLiteral("Count"));
  EXPECT_TRUE(TTestPlain::StaticClass()->Attributes.empty());
  // The comma separates earlier names from the current one, which comes last. The class name in
  // the third place makes this a class attribute and not a property.
  const TVardokAttribute two{5, "Old,New", "TVClass_Font"};
  EXPECT_EQ(two.PropertyNames(), (QStringList{"Old", "New"}));
  EXPECT_EQ(two.PropertyName(), QStringLiteral("New"));
  EXPECT_TRUE(two.IsClass());
  EXPECT_TRUE(attrs[0].IsProperty());
}
