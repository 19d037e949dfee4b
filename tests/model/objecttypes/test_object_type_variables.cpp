// Object types and their variables, versions and input categories; the sort-order
// check and descriptor-safe file names.
#include "framework/classes/localize_strings.h"
#include "core/descriptor_files.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/objecttypes/object_type_versions.h"
#include "structure_fixture.h"

namespace {

using namespace structure_test;

// Each test starts with fresh definitions holding one object type, G1BORE, which has no variables
// of its own until a test adds them.
class ObjectTypeVariables : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
    FType = FDefs->AddObjectType(QStringLiteral("G1BORE"));
  }
  // Always appends, even if the descriptor exists already, so tests can build duplicates and
  // control the order. The localised name stays untouched when none is given; the sort-order test
  // uses it to bind a variable to a table.
  TVClass_ObjectTypeVar* AddVar(const QString& ADescriptor, qint32 AType, const QString& AValue,
                                const QString& AName = QString()) {
    auto* v = FType->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetDescriptor(ADescriptor);
    v->SetVarType(AType);
    v->SetObjectTypeVarValue(AValue);
    if (!AName.isEmpty()) v->DisplayName_LocalizeStrings()->SetupNew(AName);
    return v;
  }
  // Keeps the collection order and any duplicates, so a count of one descriptor shows whether it
  // was added twice.
  QStringList Descriptors() const {
    QStringList d;
    TVClass_ObjectTypeVars* vars = FType->ObjectTypeVars();
    for (qint32 i = 0; i < vars->Count(); ++i) d.append(vars->Var(i)->Descriptor());
    return d;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  // Points into FDefs, which owns the object type; it must not be used once the definitions are
  // gone.
  TVClass_ObjectType* FType = nullptr;
};

TEST_F(ObjectTypeVariables, RunTimeSetIsAddedOnceAndRemovedForStorage) {
  // Added before the runtime set, which must then neither overwrite this variable nor add a second
  // INVID.
  AddVar(QStringLiteral("INVID"), 17, QStringLiteral("mask"));
  TVClass_ObjectTypeVars* vars = FType->ObjectTypeVars();
  vars->AddRuntimeObjectTypeVars();
  // The size after the first call serves as the reference, so the test need not know how many
  // runtime variables there are.
  const qint32 once = vars->Count();
  vars->AddRuntimeObjectTypeVars();
  EXPECT_EQ(vars->Count(), once);
  const QStringList d = Descriptors();
  EXPECT_EQ(d.count(QStringLiteral("INVID")), 1);
  // Index 0 also shows that the user's variable keeps its place ahead of the runtime ones.
  EXPECT_EQ(vars->Var(0)->ObjectTypeVarValue(), "mask");  // the user's INVID keeps its values
  for (const char* name : {"CLISTGRP", "LBEGA", "IENDAABS", "WBEGA", "QS_TIMELINE_ENDYEAR", "SYSTIME"})
    EXPECT_TRUE(d.contains(QString::fromLatin1(name))) << name;
  EXPECT_FALSE(d.contains(QStringLiteral("VLQ_LID")));  // not a layer-query object type
  // Removal must spare the user's INVID although the runtime handling knows that descriptor too.
  vars->DeleteRuntimeObjectTypeVars();
  const QStringList stored = Descriptors();
  EXPECT_FALSE(stored.contains(QStringLiteral("LBEGA")));
  EXPECT_TRUE(stored.contains(QStringLiteral("INVID")));
  EXPECT_TRUE(stored.contains(QStringLiteral("AKTBLATT")));  // page variables are replaced, not removed
}

TEST_F(ObjectTypeVariables, LayerQueryVariablesOnlyForLayerQueryObjectTypes) {
  for (const auto& [code, expected] : {std::pair{"G1BORLOG", true}, std::pair{"G1BORE", false}}) {
    // SetUp has already added G1BORE, so that type is reused; only G1BORLOG is created here.
    TVClass_ObjectType* type = QString::fromLatin1(code) == "G1BORE" ? FType : FDefs->AddObjectType(QString::fromLatin1(code));
    TVClass_ObjectTypeVars* vars = type->ObjectTypeVars();
    // Holds the pointer and reads the collection anew on each call, so the same lambda shows the
    // state before and after the removal.
    const auto names = [vars] {
      QStringList d;
      for (qint32 i = 0; i < vars->Count(); ++i) d.append(vars->Var(i)->Descriptor());
      return d;
    };
    vars->AddRuntimeObjectTypeVars();
    for (const char* name : {"VLQ_LID", "VLQ_LNAM", "VLQ_CRES"})
      EXPECT_EQ(names().contains(QString::fromLatin1(name)), expected) << code << " " << name;
    vars->DeleteRuntimeObjectTypeVars();
    EXPECT_FALSE(names().contains(QStringLiteral("VLQ_LID"))) << code;
  }
}

TEST_F(ObjectTypeVariables, MacroTypesAndFlagsByValueAndType) {
  struct Case {
    const char* value;
    TLocVarCalcMacroType type;
  };
  // Every case uses variable type 15, so only the value decides. Text that is not recognised as
  // one of the special macros, such as "=A+B" or the entry with a leading blank, ends up as
  // cmt_macro.
  const Case cases[] = {{"$%now$", cmt_now},          {" $%NOW$", cmt_macro},     {"$%CLEAR$", cmt_clear},
                        {"$%AutoCharID$", cmt_autocharid}, {"$%DBUSERNAME$", cmt_dbusername},
                        {"$%WSUSERNAME$", cmt_WUserName},  {"=A+B", cmt_macro}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(AddVar(QStringLiteral("V"), 15, QString::fromLatin1(c.value))->GetCalcMacroType(), c.type);
  }
  // The three flags are independent of each other: 28 has all of them, 29 and 30 overwrite and
  // recalculate on object change, 15 overwrites and translates, 18 only overwrites, 24 and 26 only
  // translate, and 31, just past the range, has none.
  for (qint32 t : {15, 18, 24, 26, 28, 29, 30, 31}) {
    TVClass_ObjectTypeVar* v = AddVar(QStringLiteral("T"), t, QString());
    SCOPED_TRACE(t);
    EXPECT_EQ(v->OverwriteValue(), t == 15 || t == 18 || (t >= 28 && t <= 30));
    EXPECT_EQ(v->ObjectChangeCalculation(), t >= 28 && t <= 30);
    EXPECT_EQ(v->TranslateMacro(), t == 15 || t == 24 || t == 26 || t == 28);
  }
}

TEST_F(ObjectTypeVariables, LanguageBoundTypeCarriesItsLanguageInTheStoredForm) {
  TVClass_ObjectTypeVar* v = AddVar(QStringLiteral("TXT"), 6, QStringLiteral("$DESC$"));
  // Language and type share one stored number: 2 * 256 + 6 = 518, written low byte first as 06 02
  // 00 00. The byte search at the end passes the length 4 explicitly because the zero bytes would
  // otherwise end the literal.
  v->SetVarLanguage(2);
  const QByteArray stored = [&] {
    TVardokStream s;
    FDefs->SaveVardokClassToStream(s);
    return s.Data();
  }();
  // Saving merges the language into the type for the stream, so the object in memory has to be
  // checked as well: a type left at 518 would break later comparisons with 6.
  EXPECT_EQ(v->VarType(), 6);  // split again after the store
  TVardokStream s;
  s.SetData(stored);
  auto loaded = TVClass_ObjectTypeDefinitions::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  // The lower-case "txt" finds TXT, so this lookup ignores case.
  TVClass_ObjectTypeVar* back = loaded->FindObjectTypeVarByDescriptor(QStringLiteral("G1BORE"), QStringLiteral("txt"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->VarType(), 6);
  EXPECT_EQ(back->VarLanguage(), 2);
  // In the stream the type is 2 * 256 + 6.
  EXPECT_TRUE(stored.contains(QByteArray("\x06\x02\x00\x00", 4)));
}

TEST_F(ObjectTypeVariables, DefaultMacroOfAMainTableTakesTheBoundOrElseTheLastVariable) {
  TVClass_ObjectTypeVars* vars = FType->ObjectTypeVars();
  AddVar(QStringLiteral("FIRST"), 5, QStringLiteral("one"));
  AddVar(QStringLiteral("SECOND"), 5, QStringLiteral("two"));
  QString value;
  // No variable is called LAYERS yet, so the main table falls back to the last variable of type 5,
  // "two".
  EXPECT_TRUE(vars->FindDefaultMacro(QStringLiteral("LAYERS"), true, 5, 0, value));
  EXPECT_EQ(value, "two");
  // Without the main-table flag there is no fallback. The output must also be emptied, as it still
  // holds "two" from the call before.
  EXPECT_FALSE(vars->FindDefaultMacro(QStringLiteral("LAYERS"), false, 5, 0, value));
  EXPECT_EQ(value, "");
  // Matches LAYERS regardless of case. LAST is added behind it so that the fallback would give
  // "last"; getting "bound" proves that the match by name goes first.
  AddVar(QStringLiteral("layers"), 5, QStringLiteral("bound"));
  AddVar(QStringLiteral("LAST"), 5, QStringLiteral("last"));
  EXPECT_TRUE(vars->FindDefaultMacro(QStringLiteral("LAYERS"), true, 5, 0, value));
  EXPECT_EQ(value, "bound");
}

TEST_F(ObjectTypeVariables, SortOrderIsAFieldListOfTheTableOrNothing) {
  // The order is checked against the fields of this structure, so it has to exist and be listed in
  // the object type's core tables.
  AddStructure(FDefs->JSONExportCoreStructures(), QStringLiteral("LAYERS"), 2, 0, {"LOCID", "DEPTH", "LAYERID"});
  FType->SetCoreTableDescriptors({QStringLiteral("LAYERS")});
  struct Case {
    const char* order;
    const char* expected;
  };
  // An accepted order is a comma-separated list of known fields, each with an optional ASC or
  // DESC, and comes back exactly as written. Field names match in any case. One bad item rejects
  // the whole text: in "DEPTH," the empty part after the comma is enough.
  const Case cases[] = {
      {"DEPTH", "DEPTH"},
      {"depth DESC, LayerID asc", "depth DESC, LayerID asc"},
      {"DEPTH; DROP TABLE X", ""},
      {"DEPTH, (SELECT 1)", ""},
      {"NOSUCHFIELD", ""},
      {"DEPTH DESCENDING", ""},
      {"DEPTH,", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // Drops the variables of the previous case, which would otherwise remain in the collection.
    FType->ObjectTypeVars()->FreeAll();
    // A valid order for the same table, placed first. The rejected cases still expect an empty
    // result, so the later variable decides and its failure does not bring back LOCID.
    AddVar(QStringLiteral("EARLIER"), 27, QStringLiteral("LOCID"), QStringLiteral("LAYERS"));
    AddVar(QStringLiteral("SORT"), 27, QString::fromLatin1(c.order), QStringLiteral("layers"));
    EXPECT_EQ(FDefs->GetObjectTypeVarsSQLOrder(QStringLiteral("g1bore"), QStringLiteral("LAYERS")),
              QString::fromLatin1(c.expected));
  }
  // The variables of the last case are still present, but they are bound to LAYERS and say nothing
  // about another table.
  EXPECT_EQ(FDefs->GetObjectTypeVarsSQLOrder(QStringLiteral("G1BORE"), QStringLiteral("OTHER")), "");
}

TEST_F(ObjectTypeVariables, VariableLookupsAndPoolsOfTables) {
  AddVar(QStringLiteral("A"), 3, QStringLiteral("x"));
  AddVar(QStringLiteral("B"), 3, QStringLiteral("7"));
  AddVar(QStringLiteral("NAME"), 19, QString(), QStringLiteral("Default"));
  QStringList list;
  // Asks for type 3 with value 0: "x" counts as 0 and matches, "7" does not. Entries get a leading
  // percent sign.
  FDefs->AddObjectTypeVarsToList(QStringLiteral("G1BORE"), 3, 0, list);
  EXPECT_EQ(list, QStringList{"%A"});  // a value that is no integer counts as 0
  // The same type 19 variable answers for 7 but not for 2, so the number passed takes part in the
  // lookup.
  EXPECT_EQ(FDefs->FindMesEditObjectNameVar(QStringLiteral("G1BORE"), 7)->Descriptor(), "NAME");
  EXPECT_EQ(FDefs->FindMesEditObjectNameVar(QStringLiteral("G1BORE"), 2), nullptr);
  struct Case {
    const char* text;
    const char* pool;
    const char* table;
  };
  // The leading VLQ is cut off and selects the pool VLQ_; everything after it, dots included, is
  // the table part. Other text goes unchanged to LOC_. The prefix is case-sensitive, as the
  // lower-case entry shows.
  const Case cases[] = {{"VLQLAYER.A.B", "VLQ_", "LAYER.A.B"},
                        {"VLQLAYER", "VLQ_", "LAYER"},
                        {"G1HEAD.NAME", "LOC_", "G1HEAD.NAME"},
                        {"vlqlayer.X", "LOC_", "vlqlayer.X"}};
  for (const Case& c : cases) {
    QString pool, table;
    TVClass_ObjectTypeDefinitions::GetPoolAndTabVar(QString::fromLatin1(c.text), pool, table);
    EXPECT_EQ(pool, QString::fromLatin1(c.pool)) << c.text;
    EXPECT_EQ(table, QString::fromLatin1(c.table)) << c.text;
  }
}

TEST_F(ObjectTypeVariables, ObjectTypeNamesOptionsAndCoreTableEditing) {
  FType->SetDisplayName(QStringLiteral("Borehole"));
  FType->AfterInitProperties();  // a plain name of older files moves into the localised names
  EXPECT_EQ(FType->DisplayName_LocalizeStrings()->GetString(gstr_automatic), "Borehole");
  EXPECT_EQ(FType->DisplayNameCLDefault(), "Borehole");

  // Traced: replacing A gives X, a, B, so the second spelling "a" survives. Y is not added because
  // NONE is not in the list, Z is added because "b" matches B, and deleting B leaves X, a, Z.
  FType->SetCoreTableDescriptors({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B")});
  FType->ReplaceCoreTableDescriptor(QStringLiteral("A"), QStringLiteral("X"));
  FType->AddCoreTableDescriptorCondition(QStringLiteral("NONE"), QStringLiteral("Y"));
  FType->AddCoreTableDescriptorCondition(QStringLiteral("b"), QStringLiteral("Z"));
  FType->DeleteCoreTableDescriptor(QStringLiteral("B"));
  EXPECT_EQ(FType->CoreTableNames()->Strings(), (QStringList{"X", "a", "Z"}));

  FType->SetOptions(1u << 7);  // a document description
  EXPECT_FALSE(FType->CanUseMask(gmaskt_GeneralData));
  EXPECT_TRUE(FType->CanUseMask(gmaskt_Documents));
  EXPECT_FALSE(FType->CanUseMask(static_cast<TVardokMaskType>(3)));
  EXPECT_FALSE(FType->AllowCreateObject());
  // The argument is the bit number, 7, not the mask 128 set above.
  EXPECT_EQ(FDefs->CountObjectTypes(7), 1);
  EXPECT_TRUE(FDefs->HasADCTypes());
  QStringList captions;
  TVClass_ObjectType::GetOptionList(captions);
  // Adding or removing an option caption changes this number, so the expectation has to follow.
  EXPECT_EQ(captions.size(), 9);

  TVardokStringList names;
  FDefs->AddObjectType(QStringLiteral("OTHER"))->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Other"));
  // Blanks around the names are ignored, case does not matter, and an unknown name is skipped
  // without leaving an entry. The result shows the display name with the descriptor in brackets.
  FDefs->GetObjectTypeNames(names, QStringLiteral(" other , nope"));
  EXPECT_EQ(names.Lines(), QStringList{"Other [OTHER]"});
  EXPECT_EQ(FType->LinkInfo(), "");
}

TEST_F(ObjectTypeVariables, VersionsNewestFirstAndTheirRules) {
  TVClass_ObjectTypeVersionOptionSets* sets = FType->ObjectTypeVersionOptionSets();
  // With no version sets at all the object type reports 1.0.0.
  EXPECT_EQ(FType->VersionStr(), "1.0.0");
  // All sets made here use at_OnOpenDB, the action the message queries below ask for. An empty
  // validUpTo leaves the set without a valid version.
  auto add = [&](const char* version, TErrorType error, const char* validUpTo = "") {
    auto* s = sets->AddClassToCollection<TVClass_ObjectTypeVersionOptionSet>();
    s->SetVersionStr(QString::fromLatin1(version));
    s->SetErrorType(error);
    s->SetValidVersion(QString::fromLatin1(validUpTo));
    s->SetActionType(at_OnOpenDB);
    return s;
  };
  auto* fresh = sets->AddClassToCollection<TVClass_ObjectTypeVersionOptionSet>();
  EXPECT_EQ(fresh->ActionType(), at_None);
  EXPECT_EQ(fresh->ErrorType(), et_Error);
  // Removes the set used for checking the defaults, so it does not take part in the sorting; its
  // pointer is invalid from here on.
  sets->FreeAll();
  add("1.2.0", et_Error);
  add("2.0.0", et_Warning);
  add("1.10.0", et_Error, "1.3.0");
  // The parts compare as numbers: 1.10.0 ranks above 1.2.0, where a text comparison would put it
  // below. The checks by index further down depend on this order.
  sets->SortDown();
  QStringList order;
  for (qint32 i = 0; i < sets->Count(); ++i) order.append(sets->OptionSet(i)->VersionStr());
  EXPECT_EQ(order, (QStringList{"2.0.0", "1.10.0", "1.2.0"}));
  EXPECT_EQ(FType->VersionStr(), "2.0.0");
  // Newer than 1.5.0 are 2.0.0, a warning, and 1.10.0, an error, so the answer is true.
  EXPECT_TRUE(FType->HasErrorSinceVersion(QStringLiteral("1.5.0")));
  // Index 1 is 1.10.0 after the sort. Once it is a warning, the only error left is 1.2.0, which is
  // older than 1.5.0 and does not count.
  sets->OptionSet(1)->SetErrorType(et_Warning);
  EXPECT_FALSE(FType->HasErrorSinceVersion(QStringLiteral("1.5.0")));
  EXPECT_TRUE(FType->VersionIsLower(QStringLiteral("3.0.0")));
  // Text that is no version number gives false instead of an error.
  EXPECT_FALSE(FType->VersionIsLower(QStringLiteral("three")));
  // Only 1.10.0 carries a valid version, 1.3.0, and it reports for databases up to and including
  // that version; an empty database version is treated like an old one. Even at 1.0.0, older than
  // all three sets, there is just one message, so the sets without a valid version add none.
  for (const char* db : {"1.3.0", "1.0.0", ""}) {
    auto dest = TVClass_ObjectTypeVersionOptionSets::CreateRoot();
    FDefs->GetObjectTypeValidVersionMessage(QStringLiteral("G1BORE"), QString::fromLatin1(db), at_OnOpenDB, dest.get());
    EXPECT_EQ(dest->Count(), 1) << db;
  }
  auto dest = TVClass_ObjectTypeVersionOptionSets::CreateRoot();
  // 1.4.0 lies above the limit of 1.3.0, so nothing is reported although newer sets exist.
  FDefs->GetObjectTypeValidVersionMessage(QStringLiteral("G1BORE"), QStringLiteral("1.4.0"), at_OnOpenDB, dest.get());
  EXPECT_EQ(dest->Count(), 0);

  auto other = TVClass_ObjectTypeDefinitions::CreateRoot();
  TVClass_ObjectType* local = other->AddObjectType(QStringLiteral("LOCAL"));
  auto empty = TVClass_ObjectTypeDefinitions::CreateRoot();
  // The other definitions do not know LOCAL. It is shown as long as it has no version set; adding
  // 1.0.1 below turns the answer around.
  EXPECT_TRUE(other->ObjectType_ShowInstall(QStringLiteral("LOCAL"), empty.get()));
  local->ObjectTypeVersionOptionSets()->AddClassToCollection<TVClass_ObjectTypeVersionOptionSet>()->SetVersionStr(
      QStringLiteral("1.0.1"));
  EXPECT_FALSE(other->ObjectType_ShowInstall(QStringLiteral("LOCAL"), empty.get()));
}

TEST_F(ObjectTypeVariables, InputCategoriesByCodeAndTheCurrentOne) {
  TVClass_ObjectTypeInputCategories* cats = FType->InputCategories();
  EXPECT_EQ(cats->InputCategoriesCodes(), "");
  TVardokStringList none;
  cats->GetCategoriesNamesDefault(none);
  // With no categories the list still has one entry, a placeholder in parentheses. Its text is
  // fetched by number, so the test does not depend on the wording.
  EXPECT_EQ(none.Lines(), QStringList{"(" + GetMsgText(2454) + ")"});
  for (const char* code : {"A", "B", "C"}) {
    auto* c = cats->AddClassToCollection<TVClass_ObjectTypeInputCategory>();
    c->SetCategoryCode(QString::fromLatin1(code));
    c->SetCategoryName(QStringLiteral("Cat ") + QString::fromLatin1(code));
  }
  EXPECT_EQ(cats->InputCategoriesCodes(), "A,B,C");
  EXPECT_TRUE(cats->HasCategoryCode(QStringLiteral("A")));
  // Category codes are case-sensitive, unlike the object type name, which is found as "g1bore"
  // below.
  EXPECT_FALSE(cats->HasCategoryCode(QStringLiteral("a")));
  // Has to be written before the initialisation, which takes the current category from this stored
  // value. B is neither the first nor the last entry, so a default pick would not pass by chance.
  RegWriteString(QString(), QStringLiteral("InputCategories"), QStringLiteral("G1BORE"), QStringLiteral("B"));
  FDefs->InitalizeInputCategories();
  QString code, name;
  FDefs->ObjectTypeInputCategoryInfo(QStringLiteral("g1bore"), code, name);
  EXPECT_EQ(code, "B");
  EXPECT_EQ(name, "Cat B");
  EXPECT_FALSE(FType->SystemInputCategory);
}

// A plain test without the fixture, as these functions work on strings alone and need no
// definitions.
TEST(DescriptorFiles, OnlySafeDescriptorsFormPaths) {
  struct Case {
    const char* descriptor;
    bool safe;
  };
  // Letters, digits, hyphen and underscore pass. Refused are the empty text, two dots in a row
  // even inside a name, both kinds of slash, the colon, and control characters such as tab and
  // 0x7f.
  const Case cases[] = {{"G1BORE", true},  {"G1-BORE_2", true}, {"", false},     {"../etc", false},
                        {"a..b", false},   {"a/b", false},      {"a\\b", false}, {"C:X", false},
                        {"a\tb", false},   {"a\x7f", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    const QString d = QString::fromLatin1(c.descriptor);
    EXPECT_EQ(IsSafeFileDescriptor(d), c.safe);
    // Directory, descriptor and suffix are joined without a separator, so the directory must bring
    // its own trailing slash. A refused descriptor gives an empty path, not one made of the
    // remaining parts.
    EXPECT_EQ(DescriptorFilePath(QStringLiteral("/sys/"), d, QStringLiteral("_SNDTYPES.SYS")),
              c.safe ? QStringLiteral("/sys/") + d + QStringLiteral("_SNDTYPES.SYS") : QString());
  }
}

}  // namespace
