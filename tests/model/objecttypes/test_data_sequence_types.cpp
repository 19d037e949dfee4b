// Data-sequence types: lookups by prefixed names, the value field's fixed form,
// the catalogue file of an object type and its file name.
#include <QDir>
#include <QFile>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "objecttypes_fixture.h"

namespace {

// Fills a holder with one type in each of its three collections. The name abc stands in both the
// DP and the GD collection, so only the prefix or the kind can tell which one a lookup has to
// answer from.
class DataSequenceTypes : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    CreateVardokConfig(FDir.path());
    // Catalogue files are saved to and loaded from this folder, which is why a test can look for
    // G1BORLOG_SNDTYPES.SYS directly under Folder().
    VardokConfig->ConfigSystem()->SetSyslibFolder(Folder());
    FHolder = TVClass_DataSequenceTypesHolder::CreateRoot();
    AddType(FHolder->DataSequenceTypesCPT(), "CPT-1", "{CPT}", {"qc", "fs"});
    AddType(FHolder->DataSequenceTypesDP(), "Profile", "{DP}", {"abc"});
    AddType(FHolder->DataSequenceTypesGD(), "General", "{GD}", {"abc", "wc"});
  }
  // Undoes SetUp in reverse order. FHolder is still alive here, because members of the fixture are
  // destroyed only after TearDown.
  void TearDown() override {
    FreeVardokConfig();
    ObjectTypesTest::TearDown();
  }
  static TVClass_DataSequenceType* AddType(TVClass_DataSequenceTypes* ATypes, const char* AName, const char* AGUID,
                                          std::initializer_list<const char*> ANames) {
    auto* t = ATypes->AddClassToCollection<TVClass_DataSequenceType>();
    t->SetName(QString::fromLatin1(AName));
    t->SetDSTypeGUID(QString::fromLatin1(AGUID));
    for (const char* n : ANames) {
      auto* item = t->DataSequenceNameObjs()->AddClassToCollection<TVClass_DataSequenceNameObj>();
      item->SetSNDName(QString::fromLatin1(n));
      // The type name is part of the display name, so abc reads "Name of abc/Profile" in one type
      // and "Name of abc/General" in the other.
      item->SetDisplayName(QStringLiteral("Name of ") + QString::fromLatin1(n) + u'/' + QString::fromLatin1(AName));
      item->SetParDesc(QStringLiteral("P_") + QString::fromLatin1(n));
    }
    return t;
  }
  std::unique_ptr<TVClass_DataSequenceTypesHolder> FHolder;
};

TEST_F(DataSequenceTypes, PrefixesSelectTheCollection) {
  struct Case {
    const char* name;
    const char* guid;
    qint32 kind;
    const char* simple;
  };
  // Kind 1 is CPT, 2 is DP and 3 is GD. The prefix is matched with regard to case and the name
  // without: _gds:abc is not split and falls to kind 1, while QC finds qc. _DPLE:qc gets no GUID,
  // since qc is known to CPT only and the other collections are not tried.
  const Case cases[] = {
      {"_DPLE:abc", "{DP}", 2, "abc"}, {"_DPHE:abc", "{DP}", 2, "abc"}, {"_GDS:abc", "{GD}", 3, "abc"},
      {"QC", "{CPT}", 1, "QC"},        {"_gds:abc", "", 1, "_gds:abc"}, {"_DPLE:qc", "", 2, "qc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FHolder->FindDSTypeGUIDBySNDName(QString::fromLatin1(c.name)), QString::fromLatin1(c.guid));
    // Starts outside the valid kinds, so a call that leaves the argument untouched fails the check
    // below.
    qint32 kind = -1;
    EXPECT_EQ(FHolder->PrepareSNDName(QString::fromLatin1(c.name), kind), QString::fromLatin1(c.simple));
    EXPECT_EQ(kind, c.kind);
  }
  EXPECT_EQ(FHolder->FindParDescBySNDName(QStringLiteral("_GDS:wc")), "P_wc");
  EXPECT_EQ(FHolder->FindDisplayName(QStringLiteral("abc"), 2), "Name of abc/Profile");
  // A kind beyond 1 to 3 counts as not found and gives an empty name; it raises no error.
  EXPECT_FALSE(FHolder->HasSNDName(QStringLiteral("qc"), 4));
  EXPECT_EQ(FHolder->FindDisplayName(QStringLiteral("qc"), 4), "");
  EXPECT_EQ(FHolder->CountTypes(), 3);
  EXPECT_EQ(FHolder->DSTypesComplete()->Count(), 3);  // rebuilt by PrepareSNDName
  EXPECT_TRUE(FHolder->DataSequenceTypesCPT()->CheckUniqueSNDName(QStringLiteral("x")));
  // QC in the second type collides with qc in the first: uniqueness is judged across all types of
  // the collection and without regard to case.
  AddType(FHolder->DataSequenceTypesCPT(), "CPT-2", "{CPT2}", {"QC"});
  EXPECT_FALSE(FHolder->DataSequenceTypesCPT()->CheckUniqueSNDName(QStringLiteral("qc")));
}

TEST_F(DataSequenceTypes, CatalogueFileRoundTripsAndForcesTheValueField) {
  TVClass_FieldDef* fd = FHolder->DataSequenceTypesCPT()->DSType(0)->FieldDef();
  // These two settings must not survive the round trip. The loaded field is a Double with bit 19
  // as its only option and message 1262 as its long name.
  fd->SetField_Type(QStringLiteral("C"));
  fd->SetField_Opt(0xFF);
  FHolder->SaveByObjecttypeDesc(QStringLiteral("G1BORLOG"));
  EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("G1BORLOG_SNDTYPES.SYS")));

  auto loaded = TVClass_DataSequenceTypesHolder::CreateRoot();
  loaded->LoadByObjecttypeDesc(QStringLiteral("g1borlog"));  // found without regard to case
  // The holder keeps the descriptor as the caller wrote it, not the spelling used when the file
  // was saved.
  EXPECT_EQ(loaded->FObjectTypeDesc, "g1borlog");
  ASSERT_EQ(loaded->CountTypes(), 3);
  TVClass_FieldDef* back = loaded->DataSequenceTypesCPT()->DSType(0)->FieldDef();
  EXPECT_EQ(back->FieldTypeType(), vardft_Double);
  EXPECT_EQ(back->Field_Opt(), 1u << 19);
  EXPECT_EQ(back->Field_Long(), GetMsgText(1262));
  EXPECT_EQ(loaded->FindDSTypeGUIDBySNDName(QStringLiteral("_GDS:wc")), "{GD}");

  // A catalogue that does not exist is no error; the holder just stays empty.
  auto missing = TVClass_DataSequenceTypesHolder::CreateRoot();
  missing->LoadByObjecttypeDesc(QStringLiteral("NOFILE"));
  EXPECT_EQ(missing->CountTypes(), 0);
}

TEST_F(DataSequenceTypes, DescriptorsThatCannotBeFileNamesReadAndWriteNothing) {
  const QString outside = FDir.path() + QStringLiteral("/outside");
  ASSERT_TRUE(QDir().mkpath(outside));
  FHolder->SaveByObjecttypeDesc(QStringLiteral("G1BORLOG"));
  ASSERT_TRUE(QFile::copy(Folder() + QStringLiteral("G1BORLOG_SNDTYPES.SYS"),
                          outside + QStringLiteral("/X_SNDTYPES.SYS")));
  for (const char* bad : {"../outside/X", "..", "a/b", "C:X"}) {
    SCOPED_TRACE(bad);
    // An unusable descriptor gives an empty file name. Loading then leaves the holder empty
    // without a word, whereas saving raises an error, so the caller learns that nothing was
    // written.
    EXPECT_EQ(TVClass_DataSequenceTypesHolder::FileName(QString::fromLatin1(bad)), "");
    auto holder = TVClass_DataSequenceTypesHolder::CreateRoot();
    holder->LoadByObjecttypeDesc(QString::fromLatin1(bad));
    EXPECT_EQ(holder->CountTypes(), 0);
    EXPECT_THROW(holder->SaveByObjecttypeDesc(QString::fromLatin1(bad)), EVardokError);
  }
  // The object type loads its own catalogue through the definitions.
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  defs->AddObjectType(QStringLiteral("G1BORLOG"));
  defs->AddObjectType(QStringLiteral("../outside/X"));
  // One call serves all object types, and a descriptor that cannot be a file name must not stop
  // it: that type ends up without a catalogue, the other gets its own.
  defs->LoadDataSequenceTypes();
  EXPECT_TRUE(defs->HasObjectTypeDataSequenceTypes(QStringLiteral("g1borlog")));
  EXPECT_FALSE(defs->HasObjectTypeDataSequenceTypes(QStringLiteral("../outside/X")));
  EXPECT_TRUE(defs->GetDataSequenceTypesHolder(QStringLiteral("G1BORLOG"))->IsG1());
}

}  // namespace
