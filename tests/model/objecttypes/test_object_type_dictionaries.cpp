// The dictionaries an object type needs: gathering, loading once, EPSG fields and
// the object type's own list.

#include <gtest/gtest.h>

#include "../dictionaries/dictionary_fixture.h"
#include "core/vardok_error.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include <QDir>
#include <QFile>
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_dictionaries.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "objecttypes_fixture.h"

namespace {

// These tests follow dictionaries from the fields that name them to the files that hold them. The
// fixture sets up type BORE with a kind 1 and a kind 2 table that share SOILDIC, plus OWNDIC in
// the type's own list. The registration is a global created on the test folder, and a dictionary
// can be loaded from there once its GSD file is written. SetUp creates that global before the
// definitions, and TearDown frees it before the base fixture finishes.
class ObjectTypeDictionaries : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    CreateVardokDictionaryRegistration(Folder());
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
    TVClass_ObjectType* ot = FDefs->AddObjectType(QStringLiteral("BORE"));
    AddStructure(ot, "BORELOC", 1, {{"EPSG", "EPSGDIC"}, {"SOIL", "SOILDIC"}});
    AddStructure(ot, "BORELAY", 2, {{"COLOR", "COLDIC"}, {"SOIL2", "SOILDIC"}});
    ot->ObjectTypeDictionaries()->AddString(QStringLiteral("OWNDIC"));
  }
  void TearDown() override {
    FreeVardokDictionaryRegistration();
    ObjectTypesTest::TearDown();
  }

  // Adds the table to the definitions first and then lists its descriptor on the type; both are
  // needed for its field dictionaries to be found through BORE. The pairs are field name and
  // dictionary.
  void AddStructure(TVClass_ObjectType* AType, const char* ADesc, quint16 AKind,
                    std::initializer_list<std::pair<const char*, const char*>> AFields) {
    auto* s = dynamic_cast<TVClass_TableStructure*>(FDefs->AddCoreTableStructure(QString::fromLatin1(ADesc)));
    ASSERT_TRUE(s);
    s->Description()->SetTab_Type(AKind);
    s->Description()->SetTab_Language(1);
    for (auto [name, dic] : AFields)
      s->FieldDefs()->AddTextFieldDef(QString::fromLatin1(name), 20, QString())->SetField_Dic(QString::fromLatin1(dic));
    AType->AddCoreTableDescriptor(QString::fromLatin1(ADesc));
  }
  // Writes a dictionary with a single code under the file name the loader expects. Tests leave
  // this out for a dictionary that should be missing.
  void WriteDictionary(const char* ADesc) {
    MakeDictionary(QString::fromLatin1(ADesc), {{"a", "a"}})
        ->SaveVardokClassToFile(Folder() + QString::fromLatin1(ADesc) + QStringLiteral(".GSD"));
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
};

TEST_F(ObjectTypeDictionaries, DictionaryListsFollowTheKindFilter) {
  TTableKindSet layers;
  layers.set(2);
  struct Case {
    bool Filter;
    TTableKindSet Load, Skip;
    QStringList Expected;
  };
  // Unfiltered, fields are read table by table and SOILDIC is listed once. Loading only kind 2
  // starts with BORELAY, so COLDIC comes before SOILDIC and EPSGDIC drops out. Skipping kind 2
  // leaves the BORELOC pair. OWNDIC belongs to no table, so it passes all three filters.
  const Case cases[] = {
      {false, {}, {}, {"EPSGDIC", "SOILDIC", "COLDIC", "OWNDIC"}},
      {true, layers, {}, {"COLDIC", "SOILDIC", "OWNDIC"}},
      {true, {}, layers, {"EPSGDIC", "SOILDIC", "OWNDIC"}},
  };
  for (const Case& c : cases) {
    QStringList list;
    BuildDictionaryList(*FDefs, QStringLiteral("BORE"), c.Filter, c.Load, c.Skip, list, nullptr, nullptr);
    EXPECT_EQ(list, c.Expected);
  }
  QStringList unused{"OWNDIC", "OTHER"};
  // Works the other way round: OWNDIC is needed by BORE and is removed, while OTHER is used
  // nowhere and remains.
  RemoveNeededDictionariesFromList(*FDefs, &unused, nullptr);
  EXPECT_EQ(unused, QStringList{"OTHER"});
}

TEST_F(ObjectTypeDictionaries, LoadedOnceAndDatabaseDictionariesHandedBack) {
  for (const char* d : {"EPSGDIC", "SOILDIC", "OWNDIC"}) WriteDictionary(d);
  // COLDIC gets no file on purpose. Marked as a database dictionary, it is handed back in the list
  // and not read from the folder, which leaves three loaded ones.
  VardokDictionaryRegistration->AddRegistrationItem(QStringLiteral("COLDIC"), QStringLiteral("Colours"), QString(), 0, 1,
                                                    QString())
      ->SetIsDatabaseDictionary(true);
  QStringList database;
  LoadObjectTypeDictionaries(*FDefs, *VardokDictionaryRegistration, QStringLiteral("BORE"), {}, {}, {}, &database);
  EXPECT_EQ(database, QStringList{"COLDIC"});
  EXPECT_EQ(VardokDictionaryRegistration->LoadedDictionaries()->Count(), 3);
  EXPECT_TRUE(FDefs->FindObjectType(QStringLiteral("BORE"))->DICSIGNLoaded);
  // A second call loads nothing, even after the dictionaries were unloaded.
  VardokDictionaryRegistration->UnLoadDictionary(QStringLiteral("OWNDIC"));
  LoadObjectTypeDictionaries(*FDefs, *VardokDictionaryRegistration, QStringLiteral("BORE"), {}, {}, {}, nullptr);
  EXPECT_FALSE(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("OWNDIC")));
}

TEST_F(ObjectTypeDictionaries, AMissingDictionaryFailsWithTheObjectTypeNamed) {
  // Only the first dictionary in gathering order has a file, so loading gets past EPSGDIC and
  // stops at SOILDIC.
  WriteDictionary("EPSGDIC");
  try {
    LoadObjectTypeDictionaries(*FDefs, *VardokDictionaryRegistration, QStringLiteral("BORE"), {}, {}, {}, nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Errors().join(QLatin1Char('\n')).contains(QStringLiteral("SOILDIC")));
  }
  // DICSIGNLoaded stays false after a partial load; it is set only when the whole list went
  // through, as in the test above.
  EXPECT_FALSE(FDefs->FindObjectType(QStringLiteral("BORE"))->DICSIGNLoaded);
}

TEST_F(ObjectTypeDictionaries, EPSGFieldsAndOwnDictionaryList) {
  // The answer comes from the field named EPSG that uses this dictionary. SOILDIC hangs on other
  // fields and is refused.
  EXPECT_TRUE(DICT_DictionaryIsEPSG(*FDefs, QStringLiteral("epsgdic")));
  EXPECT_FALSE(DICT_DictionaryIsEPSG(*FDefs, QStringLiteral("SOILDIC")));
  EXPECT_TRUE(DICT_IsObjectTypeDictionary(*FDefs, QStringLiteral("owndic")));

  const QString bore = QStringLiteral("BORE");
  // The last argument selects the action: 0 adds, 1 removes, 2 asks whether the entry is there.
  DoObjectTypeDictionary(*FDefs, bore, QStringLiteral("X"), 0);
  DoObjectTypeDictionary(*FDefs, bore, QStringLiteral("X"), 0);
  // Adding does not look for duplicates: OWNDIC plus X twice makes three entries.
  EXPECT_EQ(FDefs->FindObjectType(bore)->ObjectTypeDictionaries()->StringCount(), 3);
  EXPECT_TRUE(DoObjectTypeDictionary(*FDefs, bore, QStringLiteral("x"), 2));
  // One removal takes out both X entries, again without regard to case; otherwise the question
  // below would still find one.
  DoObjectTypeDictionary(*FDefs, bore, QStringLiteral("x"), 1);
  EXPECT_FALSE(DoObjectTypeDictionary(*FDefs, bore, QStringLiteral("X"), 2));
  EXPECT_FALSE(DoObjectTypeDictionary(*FDefs, QStringLiteral("NONE"), QStringLiteral("X"), 2));

  // The registration filters EPSG dictionaries the definitions name.
  ConnectEPSGDictionaryCheck(*VardokDictionaryRegistration, *FDefs);
  // Must be set before the load, because codes are filtered while the dictionary is read. Of 4326
  // and 1 only the supported 4326 remains, hence the count of one.
  VardokDictionaryRegistration->OnGetSupportedEPSGCodes = [] { return QList<qint32>{4326}; };
  MakeDictionary(QStringLiteral("EPSGDIC"), {{"4326", "WGS 84"}, {"1", "none"}})
      ->SaveVardokClassToFile(Folder() + QStringLiteral("EPSGDIC.GSD"));
  EXPECT_EQ(VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("EPSGDIC"))->Codes()->Count(), 1);
}

TEST_F(ObjectTypeDictionaries, UsageTreeAndCopyToAnotherInstallation) {
  TVClass_DictionaryRegistrationItem* item = VardokDictionaryRegistration->AddRegistrationItem(
      QStringLiteral("SOILDIC"), QStringLiteral("Soils"), QString(), 0, 1, QString());
  auto tree = TVClass_VardokTree::CreateRoot();
  DICT_DictionaryUsageTree(*FDefs, *item, *tree);
  ASSERT_EQ(tree->Items()->Count(), 1);
  auto* typeNode = dynamic_cast<TVClass_VardokTreeNode*>(tree->Items()->CollectionItemClass(0));
  ASSERT_TRUE(typeNode);
  // Two child nodes because SOILDIC is used twice under BORE, by SOIL in BORELOC and by SOIL2 in
  // BORELAY.
  EXPECT_EQ(typeNode->Items()->Count(), 2);

  WriteDictionary("SOILDIC");
  const QString destination = Folder() + QStringLiteral("dest/");
  ASSERT_TRUE(QDir().mkpath(destination));
  auto target = TVClass_DictionaryRegistration::CreateRoot();
  // BORE needs four dictionaries, but only SOILDIC is registered and has a file, so it is the only
  // one that can be copied.
  CopyObjectTypeDictionaries(*FDefs, QStringLiteral("BORE"), *VardokDictionaryRegistration, *target, Folder(),
                             destination);
  EXPECT_TRUE(QFile::exists(destination + QStringLiteral("SOILDIC.GSD")));
  // A fresh registration is read back from the destination, which proves that the entry was
  // written to disk and not just added to the target object.
  auto written = TVClass_DictionaryRegistration::CreateRoot();
  LoadDictionaryRegistrationFile(*written, destination);
  EXPECT_TRUE(written->HasRegistrationItem(QStringLiteral("soildic")));
  EXPECT_EQ(written->RegistrationItems()->Count(), 1);
}

TEST_F(ObjectTypeDictionaries, RenamedDictionaryFollowsEverywhere) {
  // Both fields that use SOILDIC must follow. If one kept the old name, the list below would show
  // SOILDIC beside SOIL2.
  ObjectType_ChangeDictionaryItemDescriptor(*FDefs, QStringLiteral("soildic"), QStringLiteral("SOIL2"));
  // OWNDIC is named by no field, so this rename has to reach the type's own list.
  ObjectType_ChangeDictionaryItemDescriptor(*FDefs, QStringLiteral("OwnDic"), QStringLiteral("OWN2"));
  QStringList list;
  BuildDictionaryList(*FDefs, QStringLiteral("BORE"), false, {}, {}, list, nullptr, nullptr);
  EXPECT_EQ(list, (QStringList{"EPSGDIC", "SOIL2", "COLDIC", "OWN2"}));
}

}  // namespace
