// Object-type variables on their own: the language of language-bound kinds carried in
// the stored type, field-macro look-up, removal by type and value, the grid row, and how
// the editor shows them in an object-type comparison.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/object_type_compare.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/test_tree_handlers.h"

namespace {

// Builds variables in memory, writes them to a stream, reads them back into a second list and
// compares the two. Suite set-up registers the classes and tables before anything is streamed, and
// sets English as the interface language that localized names are read in. Add fills FVars, Stored
// turns that list into bytes and Loaded makes an independent list from them. The last test leaves
// the stream aside and records the editor tree with a node recorder.
class ObjectTypeVarList : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  TVClass_ObjectTypeVar* Add(const char* ADescriptor, qint32 AType, const char* AValue, qint16 ALanguage = 0) {
    auto* v = FVars->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetDescriptor(QString::fromLatin1(ADescriptor));
    v->SetVarType(AType);
    v->SetObjectTypeVarValue(QString::fromLatin1(AValue));
    v->SetVarLanguage(ALanguage);
    return v;
  }
  // Each call writes into a new stream, so the bytes hold the list exactly once, however often a
  // test asks for them.
  QByteArray Stored() const {
    TVardokStream s;
    FVars->SaveVardokClassToStream(s);
    return s.Data();
  }
  // Reads into a fresh root, so a value can only come from the bytes and not from FVars. The
  // caller owns the list.
  std::unique_ptr<TVClass_ObjectTypeVars> Loaded(const QByteArray& AData) const {
    TVardokStream s;
    s.SetData(AData);
    auto loaded = TVClass_ObjectTypeVars::CreateRoot();
    loaded->LoadVardokClassFromStream(s);
    return loaded;
  }

  // googletest creates a new fixture object for each test, so each one starts with an empty list.
  std::unique_ptr<TVClass_ObjectTypeVars> FVars = TVClass_ObjectTypeVars::CreateRoot();
};

// Lowest byte first: 518 is 0x206 and gives 06 02 00 00. The result serves as a search pattern in
// the stored bytes.
QByteArray Int32LE(qint32 V) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((V >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

TEST_F(ObjectTypeVarList, LanguageBoundKindsStoreTheirLanguageInTheType) {
  struct Case {
    qint32 Type;
    qint16 Language;
    // For a language-bound kind this is the type plus 256 times the language: 6 + 2 * 256 = 518,
    // 14 + 3 * 256 = 782. Language 0 adds nothing, so 11 stays 11.
    qint32 StoredType;
  };
  // Kinds 5 to 11 and 14 are language-bound; the others keep their type and language apart.
  const Case cases[] = {{6, 2, 518}, {5, 1, 261}, {14, 3, 782}, {11, 0, 11}, {3, 2, 3}, {15, 4, 15}};
  for (const Case& c : cases) {
    // The cases share one list. Without emptying it, the count of 1 after loading would fail from
    // the second case on.
    FVars->FreeAll();
    TVClass_ObjectTypeVar* v = Add("V", c.Type, "x", c.Language);
    const QByteArray stored = Stored();
    EXPECT_EQ(v->VarType(), c.Type) << "split again after writing, type " << c.Type;
    EXPECT_TRUE(stored.contains(Int32LE(c.StoredType))) << c.Type;
    const auto loaded = Loaded(stored);
    ASSERT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->Var(0)->VarType(), c.Type) << c.Type;
    EXPECT_EQ(loaded->Var(0)->VarLanguage(), c.Language) << c.Type;
  }
}

TEST_F(ObjectTypeVarList, FieldMacrosRemovalAndTheGridRow) {
  Add("A", 5, "")->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("DEPTH"));
  TVClass_ObjectTypeVar* field = Add("B", 24, "$X$");
  field->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Depth"));
  // The look-up ignores case, so "depth" fits the names of both A and B. A stands first in the
  // list, so getting B shows that the type decides as well.
  EXPECT_EQ(FVars->FindFLDMACROVar(QStringLiteral("depth")), field) << "type 5 is no field macro";
  EXPECT_EQ(FVars->FindFLDMACROVar(QStringLiteral("other")), nullptr);
  // A value that is no integer counts as 0.
  Add("C", 3, "abc");
  Add("D", 3, "0");
  Add("E", 3, "7");
  // Type and value must both match: C ("abc", read as 0) and D go, E stays because of its 7, and A
  // and B stay because of their types.
  FVars->DeleteObjectTypeVar(3, 0);
  QStringList left;
  for (qint32 i = 0; i < FVars->Count(); ++i) left << FVars->Var(i)->Descriptor();
  EXPECT_EQ(left, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E")}));
  // The grid row's second field becomes the name in the interface language.
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("DESCRIPTOR"), QStringLiteral("C"), 20, 0);
  table->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 40, 0);
  TVClass_Record* row = table->AppendRecord();
  // Field 0 is DESCRIPTOR and field 1 is NAME. The descriptor is left unset here, and the variable
  // is still called B below.
  row->SetValue(1, QStringLiteral("Layer top"));
  field->CollectionItemFromRecord(row);
  EXPECT_EQ(field->DisplayNameCLDefault(), QStringLiteral("Layer top"));
  EXPECT_EQ(field->ParameterListName(), QStringLiteral("Layer top [%B]"));
  EXPECT_EQ(field->DisplayNameIPLocalized(), QStringLiteral("Layer top"));
}

TEST_F(ObjectTypeVarList, AComparedObjectTypeShowsEveryVariableWithItsNames) {
  auto compared = TVClass_Compare_ObjectType::CreateRoot();
  compared->SetDescriptor(QStringLiteral("BH"));
  auto* vars = compared->GetObjectAs<TVClass_ObjectTypeVars>(4);
  ASSERT_NE(vars, nullptr);
  for (const char* d : {"A", "B"}) {
    auto* v = vars->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetDescriptor(QString::fromLatin1(d));
    v->DisplayName_LocalizeStrings()->SetupNew(QString::fromLatin1(d) + QStringLiteral(" name"));
  }
  EXPECT_EQ(vars->GetFrameClass(nullptr), TVFrame_ObjectTypeVarsCompare::StaticClass());
  TClassNodeRecorder tree;
  compared->TreeViewUI_AddRootClassTree(&tree);
  // Nodes are recorded as "parent class/class", so two variables with names give the same text
  // twice, and the counts tell them apart.
  EXPECT_EQ(tree.Nodes.count(QStringLiteral("TVClass_Compare_ObjectType/TVClass_ObjectTypeVars")), 1);
  EXPECT_EQ(tree.Nodes.count(QStringLiteral("TVClass_ObjectTypeVars/TVClass_ObjectTypeVar")), 2);
  EXPECT_EQ(tree.Nodes.count(QStringLiteral("TVClass_ObjectTypeVar/TVClass_LocalizeStrings")), 2);

  // An object type's own list is edited in its list: no frame of its own, no tree children.
  Add("A", 3, "1")->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("A name"));
  EXPECT_EQ(FVars->GetFrameClass(nullptr), TVClass_ObjectTypeVars::StaticClass());
  TClassNodeRecorder plain;
  FVars->TreeViewUI_AddRootClassTree(&plain);
  EXPECT_EQ(plain.Nodes, QStringList{QStringLiteral("-/TVClass_ObjectTypeVars")});
  TClassNodeRecorder single;
  FVars->Var(0)->TreeViewUI_AddRootClassTree(&single);
  EXPECT_EQ(single.Nodes, QStringList{QStringLiteral("-/TVClass_ObjectTypeVar")});
}
