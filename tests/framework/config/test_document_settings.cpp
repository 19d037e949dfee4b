/*
 * Exercises the document settings through ini text, direct setters and a stream round trip, and
 * then the alias table that turns stored document names into physical paths. The fixture prepares
 * the class registry and message tables once for its suite, and each of its tests creates its own
 * settings root, so no settings carry over between tests. Ini text goes through Read into
 * ReadFromConfigFile on an existing object, which lets a test read twice and see what the second
 * pass adds, replaces or leaves. The alias tests run without the fixture and fill a local alias
 * table by hand.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "framework/config/document_settings.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Switches the user interface to English around each test, because some tests compare caption
// texts. The language is a global, so the previous value is kept and put back, or later suites
// would run in the wrong language.
class DocumentSettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Runs once before the first SetUp of the suite. Of the three steps only the message tables
    // are released again, in TearDownTestSuite.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

  // Parses the lines as an ini file in memory and applies them to docs as it stands. Nothing is
  // reset first, so a second call works on top of the first.
  static void Read(TVClass_DatabaseSettingsDocuments& docs, const QStringList& lines) {
    TMemIniFile ini;
    ini.SetStrings(lines);
    docs.ReadFromConfigFile(ini);
  }

 private:
  // SetUp overwrites this before TearDown reads it; the initial value only keeps the member
  // defined.
  TResourceLanguage FSaved = gstr_german;
};

TEST_F(DocumentSettingsTest, NewSettingsHaveTheirDefaults) {
  auto docs = TVClass_DatabaseSettingsDocuments::CreateRoot();
  EXPECT_TRUE(docs->Enabled());
  EXPECT_FALSE(docs->VOMHideEmptyAutoFolders());
  EXPECT_FALSE(docs->FolderStructureReadOnly());
  EXPECT_TRUE(docs->AllowOnDatabase());
  EXPECT_TRUE(docs->AllowOnProject());
  EXPECT_TRUE(docs->AllowOnLocation());
  EXPECT_TRUE(docs->AllowOnMeasurementpoint());
  EXPECT_TRUE(docs->CompatibilityConfigs().isEmpty());
  ASSERT_NE(docs->DatabaseSettingsDocTypes(), nullptr);
  EXPECT_EQ(docs->DatabaseSettingsDocTypes()->Count(), 0);
  EXPECT_FALSE(docs->RegisteredDocTypesOnly());
  EXPECT_TRUE(docs->AllowURL());
  EXPECT_TRUE(docs->AllowLinks());
  EXPECT_TRUE(docs->AllowNULL());
  EXPECT_FALSE(docs->AllowEditAutoDocuments);
  EXPECT_EQ(docs->ObjectNodes(), (TADCObjectNodes{adcn_DataBase, adcn_Project, adcn_Location,
                                                  adcn_Measurementpoint}));
  // 0x1E is binary 11110: bits 1 to 4 are set, one for each of the four kinds, and bit 0 stays
  // clear. Renumbering the enumeration would pass the comparison by name above and fail here.
  EXPECT_EQ(docs->ObjectNodes().Bits(), 0x1Eu);
  // Without a read no kind has a tree. The loop starts at -1, so a negative kind must also answer
  // with null and not be used as an index.
  for (qint32 kind = -1; kind <= 8; ++kind) EXPECT_EQ(docs->GetDefTree(kind), nullptr) << kind;
  EXPECT_EQ(docs->GetUserClassName(), QStringLiteral("Document files"));
  EXPECT_EQ(docs->GetImageIndex(), 157);
  EXPECT_EQ(docs->HelpClassID(), 11370);
  EXPECT_EQ(docs->DatabaseSettingsDocTypes()->GetUserClassName(), QStringLiteral("document types"));

  // A new type starts permissive: both ways of storing and editing are allowed, with a size limit
  // of 2048. Its caption is the given extension, not a fixed text like that of the list.
  auto* type = docs->DatabaseSettingsDocTypes()->AddDocType(QStringLiteral("PDF"));
  EXPECT_EQ(type->ZipType(), zo_Userdefined);
  EXPECT_TRUE(type->AllowStoreDB());
  EXPECT_TRUE(type->AllowStoreLink());
  EXPECT_TRUE(type->AllowEdit());
  EXPECT_EQ(type->MaxDBSize(), 2048u);
  EXPECT_FALSE(type->FavouredLink);
  EXPECT_EQ(type->GetUserClassName(), QStringLiteral("PDF"));
  EXPECT_EQ(type->HelpClassID(), 11375);
}

// The meaning of a switch value depends on its key: "no" leaves VOMHideEmptyAutoFolders on but
// turns StoreInDB off. One shared conversion for both would break one of the two.
TEST_F(DocumentSettingsTest, ReadsSwitchesNodeKindsTypesAndTrees) {
  auto docs = TVClass_DatabaseSettingsDocuments::CreateRoot();
  // The values under [DocumentTypes] name the sections that are read next. " DOCX " therefore has
  // to lose its blanks before [DOCX] can be found.
  Read(*docs, {
                  QStringLiteral("[Documents]"),
                  QStringLiteral("VOMHideEmptyAutoFolders=no"),  // only false or 0 switch it off
                  QStringLiteral("FolderStructureReadOnly=1"),
                  QStringLiteral("AllowEditAutoDocuments=TRUE"),
                  QStringLiteral("[DocumentLinks]"),
                  QStringLiteral("1=Project"),
                  QStringLiteral("2=location"),
                  QStringLiteral("[DocumentTypes]"),
                  QStringLiteral("1=PDF"),
                  QStringLiteral("2=   "),
                  QStringLiteral("3= DOCX "),
                  QStringLiteral("4=TIF"),
                  QStringLiteral("[PDF]"),
                  QStringLiteral("Compression=true"),
                  QStringLiteral("StoreInDB=no"),
                  QStringLiteral("MaxDBDocSize=abc"),
                  QStringLiteral("[DOCX]"),
                  QStringLiteral("Compression=yes"),
                  QStringLiteral("LinkToFile=False"),
                  QStringLiteral("EditDocument=TRUE"),
                  QStringLiteral("MaxDBDocSize=4096"),
                  QStringLiteral("[TIF]"),
                  QStringLiteral("Compression=FALSE"),
                  QStringLiteral("MaxDBDocSize=-5"),
                  QStringLiteral("[Project_DocumentTree]"),
                  QStringLiteral("1=Reports"),
                  QStringLiteral("2=Reports\\Drillings"),
              });
  EXPECT_TRUE(docs->VOMHideEmptyAutoFolders());
  EXPECT_TRUE(docs->FolderStructureReadOnly());
  EXPECT_TRUE(docs->AllowEditAutoDocuments);
  // Database and measurement point are on by default and go off here, so entries under
  // [DocumentLinks] replace the default set and do not add to it. The lower-case "location" counts
  // as well.
  EXPECT_FALSE(docs->AllowOnDatabase());
  EXPECT_TRUE(docs->AllowOnProject());
  EXPECT_TRUE(docs->AllowOnLocation());
  EXPECT_FALSE(docs->AllowOnMeasurementpoint());
  EXPECT_EQ(docs->ObjectNodes(), (TADCObjectNodes{adcn_Project, adcn_Location}));

  TVClass_DatabaseSettingsDocTypes* types = docs->DatabaseSettingsDocTypes();
  ASSERT_EQ(types->Count(), 3);  // the blank value adds no type
  // One row for each type, in the order of the ini entries, which the list has to keep.
  struct Expected {
    const char* ext;
    TADCZipOption zip;
    bool storeDB, storeLink, edit;
    quint32 maxSize;
  };
  // A key missing from a section leaves the default: PDF names neither LinkToFile nor EditDocument
  // and keeps true for both. Its size "abc" is no number, so 2048 stays, while the 4096 of DOCX is
  // taken over.
  const Expected expected[] = {
      {"PDF", zo_compressedOnly, false, true, true, 2048},   // any present value but true is false
      {"DOCX", zo_Userdefined, true, false, true, 4096},     // "yes" is no compression setting
      {"TIF", zo_uncompressedOnly, true, true, true, 2048},  // a size the field cannot hold is ignored
  };
  for (qint32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].ext);
    TVClass_DatabaseSettingsDocType* t = types->DocType(i);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DocExtension(), QString::fromLatin1(expected[i].ext));
    EXPECT_EQ(t->ZipType(), expected[i].zip);
    EXPECT_EQ(t->AllowStoreDB(), expected[i].storeDB);
    EXPECT_EQ(t->AllowStoreLink(), expected[i].storeLink);
    EXPECT_EQ(t->AllowEdit(), expected[i].edit);
    EXPECT_EQ(t->MaxDBSize(), expected[i].maxSize);
  }

  ASSERT_NE(docs->GetDefTree(AdcTet_Project), nullptr);
  // The tree is held as the raw "key=value" lines in file order. The folder path Reports\Drillings
  // is neither split nor converted at this point.
  EXPECT_EQ(*docs->GetDefTree(AdcTet_Project),
            (QStringList{QStringLiteral("1=Reports"), QStringLiteral("2=Reports\\Drillings")}));
  // Kinds without a section of their own stay null and do not become an empty list, so a caller
  // has to test the pointer before using it.
  EXPECT_EQ(docs->GetDefTree(AdcTet_Database), nullptr);
  EXPECT_EQ(docs->GetDefTree(AdcTet_Location), nullptr);
  EXPECT_EQ(docs->GetDefTree(AdcTet_InvId), nullptr);
  EXPECT_EQ(docs->GetDefTree(AdcTet_Folder), nullptr);
}

TEST_F(DocumentSettingsTest, MissingSectionsKeepWhatWasReadBefore) {
  auto docs = TVClass_DatabaseSettingsDocuments::CreateRoot();
  const QStringList first = {
      QStringLiteral("[Documents]"),      QStringLiteral("VOMHideEmptyAutoFolders=0"),
      QStringLiteral("[DocumentLinks]"),  QStringLiteral("1=Measurementpoint"),
      QStringLiteral("[DocumentTypes]"),  QStringLiteral("1=PDF"),
      QStringLiteral("[DataBase_DocumentTree]"), QStringLiteral("1=Old"),
      QStringLiteral("[Measurementpoint_DocumentTree]"), QStringLiteral("1=Logs"),
  };
  Read(*docs, first);
  // The default and the first file both say false. The switch can still be true at the end only if
  // the second read, which has no [Documents] section, leaves it alone.
  docs->SetVOMHideEmptyAutoFolders(true);
  // The tree from [Measurementpoint_DocumentTree] is filed under AdcTet_InvId. The pointer is kept
  // across the second read and compared by address later, so an absent section must not rebuild
  // the list.
  QStringList* mpointTree = docs->GetDefTree(AdcTet_InvId);
  ASSERT_NE(mpointTree, nullptr);

  // A second file: types add up, a present tree is replaced, absent ones stay.
  Read(*docs, {QStringLiteral("[DocumentTypes]"), QStringLiteral("1=PDF"),
               QStringLiteral("[DataBase_DocumentTree]"), QStringLiteral("1=New"),
               QStringLiteral("[DocumentLinks]")});
  EXPECT_TRUE(docs->VOMHideEmptyAutoFolders());
  // The second file has a [DocumentLinks] section without entries. It counts like a missing one:
  // the set from the first file stays and is not cleared.
  EXPECT_EQ(docs->ObjectNodes(), (TADCObjectNodes{adcn_Measurementpoint}));
  // PDF stands in both files and is now in the list twice, since reading does not merge types of
  // the same name.
  EXPECT_EQ(docs->DatabaseSettingsDocTypes()->Count(), 2);
  EXPECT_EQ(*docs->GetDefTree(AdcTet_Database), QStringList{QStringLiteral("1=New")});
  EXPECT_EQ(docs->GetDefTree(AdcTet_InvId), mpointTree);
  EXPECT_EQ(*mpointTree, QStringList{QStringLiteral("1=Logs")});

  // Without any section nothing changes.
  auto fresh = TVClass_DatabaseSettingsDocuments::CreateRoot();
  Read(*fresh, {});
  EXPECT_EQ(fresh->ObjectNodes().Bits(), 0x1Eu);
  EXPECT_FALSE(fresh->AllowEditAutoDocuments);
  EXPECT_EQ(fresh->DatabaseSettingsDocTypes()->Count(), 0);
}

TEST_F(DocumentSettingsTest, DocTypeInterfaceFindsTheFirstTypeAndForwards) {
  auto docs = TVClass_DatabaseSettingsDocuments::CreateRoot();
  TVClass_DatabaseSettingsDocTypes* types = docs->DatabaseSettingsDocTypes();
  auto* pdf = types->AddDocType(QStringLiteral("PDF"));
  // This gives the search two matches for "PDF". The pointer comparison below shows that the type
  // added first is the one found.
  types->AddDocType(QStringLiteral("PDF"));
  auto* tif = types->AddDocType(QStringLiteral("TIF"));

  IVardokDatabaseSettingsDocType* intf = docs->GetDocTypeIntf(QStringLiteral("PDF"));
  EXPECT_EQ(intf, static_cast<IVardokDatabaseSettingsDocType*>(pdf));
  EXPECT_EQ(docs->GetDocTypeIntf(QStringLiteral("DWG")), nullptr);
  EXPECT_EQ(docs->GetDocTypeIntf(QString()), nullptr);

  // The interface is a view of the type object and not a copy: values written through it are read
  // back through the class pointer.
  intf->SetAllowEdit(false);
  intf->SetZipType(zo_uncompressedOnly);
  EXPECT_FALSE(pdf->AllowEdit());
  EXPECT_FALSE(intf->GetAllowEdit());
  EXPECT_EQ(pdf->ZipType(), zo_uncompressedOnly);
  EXPECT_EQ(intf->GetZipType(), zo_uncompressedOnly);

  // CanAdd: stored in the database or linked.
  IVardokDatabaseSettingsDocType* t = docs->GetDocTypeIntf(QStringLiteral("TIF"));
  // The four checks take the flags for database and link through on/on, off/on, off/off and
  // on/off. Only off/off refuses the document.
  EXPECT_TRUE(t->CanAdd());
  tif->SetAllowStoreDB(false);
  EXPECT_TRUE(t->CanAdd());
  tif->SetAllowStoreLink(false);
  EXPECT_FALSE(t->CanAdd());
  tif->SetAllowStoreDB(true);
  EXPECT_TRUE(t->CanAdd());

  // The interface of the object itself, by its identifier.
  IVardokDatabaseSettingsDocType* own = nullptr;
  // The argument is filled by the call. It starts as null, so a call that left it untouched would
  // fail the comparison.
  pdf->NeedSupports(own);
  EXPECT_EQ(own, intf);
}

TEST_F(DocumentSettingsTest, StoredSettingsReadBackWithoutRunTimeMembers) {
  auto docs = TVClass_DatabaseSettingsDocuments::CreateRoot();
  docs->SetEnabled(false);
  docs->SetCompatibilityConfigs(QStringLiteral("V8"));
  docs->SetAllowURL(false);
  docs->AllowEditAutoDocuments = true;
  auto* type = docs->DatabaseSettingsDocTypes()->AddDocType(QStringLiteral("XLSX"));
  type->SetZipType(zo_compressedOnly);
  type->SetPossibleDescriptors(QStringLiteral("Table;Report"));
  // The value lies between 2147483647 and 4294967295, so it fits into 32 bits only as an unsigned
  // number.
  type->SetMaxDBSize(4000000000u);
  type->FavouredLink = true;

  TVardokStream s;
  docs->SaveVardokClassToStream(s);
  // The same stream is written and then read, so its position has to go back to the start before
  // loading.
  s.SetPosition(0);
  auto back = TVClass_DatabaseSettingsDocuments::CreateRoot();
  back->LoadVardokClassFromStream(s);

  EXPECT_FALSE(back->Enabled());
  EXPECT_EQ(back->CompatibilityConfigs(), QStringLiteral("V8"));
  EXPECT_FALSE(back->AllowURL());
  EXPECT_TRUE(back->AllowLinks());
  // This flag and FavouredLink below were true when the settings were saved and come back as
  // false. They are run-time members, so the loaded object shows their defaults.
  EXPECT_FALSE(back->AllowEditAutoDocuments);
  ASSERT_EQ(back->DatabaseSettingsDocTypes()->Count(), 1);
  TVClass_DatabaseSettingsDocType* t = back->DatabaseSettingsDocTypes()->DocType(0);
  EXPECT_EQ(t->DocExtension(), QStringLiteral("XLSX"));
  EXPECT_EQ(t->ZipType(), zo_compressedOnly);
  EXPECT_EQ(t->PossibleDescriptors(), QStringLiteral("Table;Report"));
  EXPECT_EQ(t->MaxDBSize(), 4000000000u);
  EXPECT_FALSE(t->FavouredLink);
}

// ---- Alias names ---------------------------------------------------------------------------

TEST(ADCAliasNames, LookupIgnoresCase) {
  TADCAliasNames aliases;
  auto* docs = aliases.AddAlias(QStringLiteral("$DOCS$"), QStringLiteral("/srv/archive"));
  // For the lookup this is the same alias as the one above. The table accepts the second entry,
  // but the first one added keeps answering.
  aliases.AddAlias(QStringLiteral("$docs$"), QStringLiteral("/srv/other"));
  EXPECT_EQ(aliases.GetAlias(QStringLiteral("$Docs$")), docs);
  EXPECT_TRUE(aliases.HasAlias(QStringLiteral("$docs$")));
  EXPECT_FALSE(aliases.HasAlias(QStringLiteral("$PICS$")));
  EXPECT_EQ(aliases.GetAlias(QString()), nullptr);

  TADCAliasName fresh;
  EXPECT_TRUE(fresh.Alias.isEmpty());
  EXPECT_TRUE(fresh.Param.isEmpty());
  EXPECT_TRUE(fresh.RemoveFolders.isEmpty());
  EXPECT_TRUE(fresh.RemoveFoldersM.isEmpty());
}

// The alias at the start of a name is replaced by its folder, backslashes become slashes, and "."
// and ".." are resolved.
TEST(ADCAliasNames, PhysicalFileNames) {
  TADCAliasNames aliases;
  // An empty text is a prefix of any name. If this entry took part in a plain prefix test,
  // /nowhere would be put in front of names that have no alias.
  aliases.AddAlias(QString(), QStringLiteral("/nowhere"));  // never matches
  aliases.AddAlias(QStringLiteral("$DOCS$"), QStringLiteral("D:\\Archive"));
  aliases.AddAlias(QStringLiteral("$%DBROOT$"), QStringLiteral("/data/db1/"));
  aliases.AddAlias(QStringLiteral("$PICS$"), QStringLiteral("/srv/pictures"));
  struct Case {
    const char* stored;
    const char* physical;
  };
  // Folder and remainder are joined by exactly one slash, whether the folder ends in one, like
  // /data/db1/, or not, like D:\Archive. In the third case 2020 and the ".." after it cancel out,
  // which leaves /srv/pictures/2021/p.jpg.
  const Case cases[] = {
      {"$Docs$\\a.pdf", "D:/Archive/a.pdf"},
      {"$%dbroot$\\Reports\\r1.pdf", "/data/db1/Reports/r1.pdf"},
      {"$PICS$\\2020\\..\\2021\\p.jpg", "/srv/pictures/2021/p.jpg"},
      {"$PICS$/x/./y.png", "/srv/pictures/x/y.png"},
      {"/plain/../files/f.txt", "/files/f.txt"},  // no alias: only cleaned
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(aliases.GetPhysicalFileName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.physical))
        << c.stored;
}

TEST(ADCAliasNames, StoredNamesCannotLeaveTheAliasedFolder) {
  TADCAliasNames aliases;
  aliases.AddAlias(QStringLiteral("$DOCS$"), QStringLiteral("/srv/archive"));
  aliases.AddAlias(QStringLiteral("$EMPTY$"), QString());
  // The first name would resolve to /etc/passwd. The second gives /srv/archive2/x.pdf, which
  // begins with the same text as /srv/archive but is another folder, so comparing leading text is
  // not enough. The third alias has no folder that the name could stay below.
  for (const char* stored : {"$DOCS$\\..\\..\\etc\\passwd", "$docs$/../archive2/x.pdf",
                             "$EMPTY$\\etc\\passwd"}) {
    try {
      aliases.GetPhysicalFileName(QString::fromUtf8(stored));
      // Reached only when the call returned normally. This failure does not end the test, so the
      // remaining names are still tried.
      ADD_FAILURE() << "no error for " << stored;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 4401) << stored;
    }
  }
  // Staying below the folder is fine, also when passing through "..".
  EXPECT_EQ(aliases.GetPhysicalFileName(QStringLiteral("$DOCS$\\a\\..\\b.pdf")),
            QStringLiteral("/srv/archive/b.pdf"));
}

}  // namespace
