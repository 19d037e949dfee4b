// The parts of databases and projects that need no connection: project ids and
// parameters, the collection's order and names, the registry and details caches, the
// state flags and rights, and the statements a database builds.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/ui_mode.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/object_details.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_params.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/string_list.h"

// This stands outside the unnamed namespace because GoogleTest finds it by argument-dependent
// lookup on QString, which searches the global namespace. Moved inside, it would no longer be
// found and a failed comparison would lose its readable quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Gives each test an empty collection of databases and a fixed interface language, so that no
// result depends on what an earlier test left behind. A test that needs a configuration creates it
// itself; TearDown calls FreeVardokConfig in either case.
class DatabaseModel : public ::testing::Test {
 protected:
  // Runs once before the first test, because the tests create their objects through CreateRoot and
  // compare errors with the loaded message texts.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // The language is a global, so its value is kept before it is overwritten and TearDown can put
  // it back.
  void SetUp() override {
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    Databases = TVClass_Databases::CreateRoot();
  }
  // The databases go first, while the configuration they may have been read from still exists.
  void TearDown() override {
    Databases.reset();
    FreeVardokConfig();
    CurrentUILanguage = FSavedLanguage;
  }
  std::unique_ptr<TVClass_Databases> Databases;
  TResourceLanguage FSavedLanguage = gstr_english;
};

// The id is the number of seconds in base 35, lowest digit first, padded to six characters. 35
// seconds are 0 + 1 * 35, hence 010000. Up to 2020 there are 5478 days or 473299200 seconds, whose
// digits from the lowest are 10, 24, 1, 14, 0 and 9, written as A, O, 1, E, 0 and 9.
TEST_F(DatabaseModel, ProjectIdsCountSecondsSince2005InBase35) {
  struct Case {
    QDateTime At;
    const char* Id;
  };
  const Case cases[] = {
      {QDateTime(QDate(2005, 1, 1), QTime(0, 0)), "000000"},
      {QDateTime(QDate(2005, 1, 1), QTime(0, 0, 35)), "010000"},
      {QDateTime(QDate(2020, 1, 1), QTime(0, 0)), "AO1E09"},
      // A clock set before 2005 counts backwards.
      {QDateTime(QDate(2004, 12, 31), QTime(23, 59, 25)), "010000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_Database::PRJMAN_GeneratePrjIDAt(c.At), QLatin1String(c.Id)) << c.Id;
  // An invalid time neither fails nor gives an empty text but yields this one fixed id, so ids
  // made from invalid times are not distinct.
  EXPECT_EQ(TVClass_Database::PRJMAN_GeneratePrjIDAt(QDateTime()), QStringLiteral("030164"));
}

// A refusal is reported twice: the call returns false, and error receives the message text of the
// number in the table. After an accepted call error is empty.
TEST_F(DatabaseModel, NewProjectParametersAreChecked) {
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QString(), true);
  TVClass_Database* db = Databases->Database(0);
  struct Case {
    const char* Id;
    const char* Name;
    const char* Author;
    quint16 Error;  // 0: accepted
  };
  // The refused ids show one lower-case spelling, one with five characters and one with a hyphen.
  // A name or author made only of blanks counts as missing and has its own message.
  const Case cases[] = {
      {"ABCZ12", "Site", "me", 0},   {"abc123", "Site", "me", 2005}, {"ABC12", "Site", "me", 2005},
      {"ABC-12", "Site", "me", 2005}, {"AB12CD", "   ", "me", 2007}, {"AB12CD", "Site", " ", 2008},
  };
  for (const Case& c : cases) {
    auto p = TVClass_ProjectParams::CreateRoot();
    QString error;
    const bool ok = db->PRJMAN_PrepareProjectParams(*p, QLatin1String(c.Id), QLatin1String(c.Name),
                                                    QLatin1String(c.Author), QStringLiteral("al"), {}, {}, {},
                                                    {}, {}, {}, {}, error);
    EXPECT_EQ(ok, c.Error == 0) << c.Id;
    EXPECT_EQ(error, c.Error ? GetMsgText(c.Error) : QString()) << c.Id;
    // The parameters are examined only after an accepted call; nothing is expected of them after a
    // refusal.
    if (!ok) continue;
    EXPECT_EQ(p->PrjID(), QLatin1String(c.Id));
    EXPECT_EQ(p->PrjDatabaseName(), QStringLiteral("GEO"));
    // 36 characters of the GUID's text form plus the two braces.
    EXPECT_EQ(p->PrjGUID().size(), 38);
    // The new id also enters the project's list of ids, through which a project can be found under
    // more than one id.
    EXPECT_TRUE(p->GetPrjIDs()->HasString(QLatin1String(c.Id), false));
  }
  // An empty id gets a generated one.
  auto p = TVClass_ProjectParams::CreateRoot();
  QString error;
  ASSERT_TRUE(db->PRJMAN_PrepareProjectParams(*p, QString(), QStringLiteral(" N "), QStringLiteral("me"), {}, {},
                                              {}, {}, {}, {}, {}, {}, error));
  // The generated id has the usual length, while the name keeps its outer blanks: they matter for
  // the check but are not cut off when the name is stored.
  EXPECT_EQ(p->PrjID().size(), 6);
  EXPECT_EQ(p->PrjName(), QStringLiteral(" N "));
}

// A project has one current id and a list of ids. The first SetPrjID fills both; setting the same
// id in another letter case replaces the current spelling only, so the list does not gain a second
// entry for one id.
TEST_F(DatabaseModel, ProjectIdsOfAProject) {
  auto p = TVClass_ProjectParams::CreateRoot();
  p->SetPrjID(QStringLiteral("ab12cd"));
  p->SetPrjID(QStringLiteral("AB12CD"));  // another letter case: PrjIDs unchanged
  EXPECT_EQ(p->PrjID(), QStringLiteral("AB12CD"));
  EXPECT_EQ(p->GetPrjIDs()->Strings(), QStringList{QStringLiteral("ab12cd")});
  p->SetPrjID(QStringLiteral("XY0001"));
  p->GetPrjIDs()->AddString(QStringLiteral("XY0002"));
  // The lookup covers the whole list and not just the current id XY0001, and it ignores letter
  // case.
  EXPECT_TRUE(p->HasPrjID(QStringLiteral("xy0002")));
  p->SetPrjGUID(QStringLiteral("{G}"));
  // The two bits are set together, so the test shows their joint effect of hiding the project and
  // forbidding its deletion, not which bit does which.
  p->SetPrjOptions(0x80 | 0x20);
  EXPECT_TRUE(p->ProjectIsHidden());
  EXPECT_FALSE(p->CanDelete());
  // Clearing resets the options to 0 but keeps the GUID, so the object still stands for the same
  // project.
  p->ClearProperties();
  EXPECT_EQ(p->PrjGUID(), QStringLiteral("{G}"));
  EXPECT_EQ(p->PrjOptions(), 0u);

  auto list = TVClass_ProjectList::CreateRoot();
  auto a = TVClass_ProjectParams::CreateRoot();
  a->SetPrjID(QStringLiteral("AAAAAA"));
  a->GetPrjIDs()->AddString(QStringLiteral("BBBBBB"));
  a->SetPrjGUID(QStringLiteral("{abc}"));
  list->CheckAddProjectParams(a.get());
  // Adding the same parameters again is harmless and leaves one entry.
  list->CheckAddProjectParams(a.get());
  EXPECT_EQ(list->Count(), 1);
  // Ids and GUIDs are compared differently: bbbbbb finds the second id BBBBBB, but {ABC} does not
  // find {abc}.
  EXPECT_EQ(list->FindProjectGUID(QStringLiteral("bbbbbb")), QStringLiteral("{abc}"));
  EXPECT_EQ(list->FindProjectParamsByGUID(QStringLiteral("{ABC}")), nullptr);
}

// Names are compared without letter case, so the first A already collides with a and becomes A
// [1], and the next one becomes A [2]. In the resulting order the later duplicate stands before
// the earlier one, and both stand before the name they repeat.
TEST_F(DatabaseModel, DatabasesStandInNameOrderAndRepeatedNamesGetFreeSuffixes) {
  for (const char* n : {"B", "a", "C", "A", "A"}) Databases->AddDatabase(FDC_DataBase, QLatin1String(n), QString(), true);
  QStringList names;
  for (qint32 i = 0; i < Databases->Count(); ++i) names.append(Databases->Database(i)->DatabaseName());
  EXPECT_EQ(names, (QStringList{"A [2]", "A [1]", "a", "B", "C"}));
  EXPECT_TRUE(Databases->FindDataBase(QStringLiteral("A [1]"))->DuplicateName);
  // No entry is spelled exactly A; the search ignoring case ends at a, which stands at index 2.
  EXPECT_EQ(Databases->FindDataBase(QStringLiteral("A")), Databases->Database(2));
  // The suffixes 1 and 2 are taken, so 3 is the first free one. The given spelling is kept, and a
  // name without a collision comes back unchanged.
  EXPECT_EQ(Databases->GetUniqueDatabaseName(QStringLiteral("a")), QStringLiteral("a [3]"));
  EXPECT_EQ(Databases->GetUniqueDatabaseName(QStringLiteral("D")), QStringLiteral("D"));

  QStringList listed;
  // The first argument is a mask with one bit for each database type. An empty mask selects
  // nothing, and the bit of FDC_DataBase selects all five entries.
  Databases->GetDBNames(0, false, listed);
  EXPECT_TRUE(listed.isEmpty());
  Databases->GetDBNames(1u << FDC_DataBase, false, listed);
  EXPECT_EQ(listed.size(), 5);

  Databases->DeleteDataBase(QStringLiteral("b"));
  EXPECT_EQ(Databases->Count(), 4);
  // DataBaseNeed throws for a missing name instead of returning null, and its message names the
  // database. FAIL is reached only if nothing was thrown.
  try {
    Databases->DataBaseNeed(QStringLiteral("B"));
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), GetMsgTextFmt(2354, {QStringLiteral("B")}));
  }
}

// Each settings file in the configuration folder becomes a database named after the file without
// its .CON ending. InitConfigDataBases reads the folder on the first call only; later changes need
// RefreshConfigDataBases.
TEST_F(DatabaseModel, ConfiguredDatabasesComeFromTheConfigurationFolderOnce) {
  QTemporaryDir pd;
  CreateVardokConfig(pd.path());
  const QString folder = VardokConfig->ConfigSystem()->ConfigFolder();
  // The folder has to exist before the files are saved. The file names are appended to it
  // directly, so the text in folder must already end with a separator.
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* n : {"A", "B"}) {
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=x.db"));
    s->SetVOMGroup(QStringLiteral("G") + QLatin1String(n));
    s->SaveSettingsFile(folder + QLatin1String(n) + QStringLiteral(".CON"));
  }
  // The hidden list must be set before the databases are read. A hidden database is still in the
  // collection and can be found by name; it only drops out of the names listed when the second
  // argument of GetDBNames is true.
  VardokConfig->DBHiddenList = {QStringLiteral("B")};
  Databases->InitConfigDataBases();
  ASSERT_EQ(Databases->Count(), 2);
  EXPECT_EQ(Databases->Database(0)->VDODatabase()->DatabaseSettings()->VOMGroup(), QStringLiteral("GA"));
  EXPECT_FALSE(Databases->FindDataBase(QStringLiteral("B"))->VOMVisible());
  QStringList visible;
  Databases->GetDBNames(0xFF, true, visible);
  EXPECT_EQ(visible, QStringList{QStringLiteral("A")});
  // A new file is seen only after a refresh.
  auto s = TVClass_DatabaseSettings::CreateRoot();
  s->SaveSettingsFile(folder + QStringLiteral("C.CON"));
  Databases->InitConfigDataBases();
  EXPECT_EQ(Databases->Count(), 2);
  Databases->RefreshConfigDataBases();
  EXPECT_EQ(Databases->Count(), 3);
}

// The answer for an unknown name is remembered, whether it is a refusal or a choice, so a run over
// many projects of the same missing database asks the user once.
TEST_F(DatabaseModel, AnUnknownDatabaseNameIsAskedForOnce) {
  SetNoUIMode(false);
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QString(), true);
  qint32 asked = 0;
  QString answer;
  // The handler captures local variables by reference, so it must be removed before the test
  // returns. An empty answer stands for a user who cancels.
  VardokUIBridge().UIOnChooseGraphicLinkDatabase = [&](const QString&, QString& chosen) {
    ++asked;
    chosen = answer;
    return !answer.isEmpty();
  };
  auto p = TVClass_ProjectParams::CreateRoot();
  p->SetPrjDatabaseName(QStringLiteral("OLD"));
  EXPECT_FALSE(Databases->CheckChooseDatabaseName(*p));
  EXPECT_FALSE(Databases->CheckChooseDatabaseName(*p));
  EXPECT_EQ(asked, 1);
  // This forgets the remembered refusal; without it the new answer would not be asked for and the
  // next call would fail again.
  Databases->ResetChooseRenameDatabases();
  answer = QStringLiteral("GEO");
  EXPECT_TRUE(Databases->CheckChooseDatabaseName(*p));
  EXPECT_EQ(p->PrjDatabaseName(), QStringLiteral("GEO"));
  EXPECT_TRUE(p->DatabaseNameChanged);
  auto q = TVClass_ProjectParams::CreateRoot();
  q->SetPrjDatabaseName(QStringLiteral("OLD"));
  // The second project with the name OLD gets GEO from the remembered choice, so the counter stays
  // at 2.
  EXPECT_TRUE(Databases->CheckChooseDatabaseName(*q));
  EXPECT_EQ(asked, 2);
  VardokUIBridge().UIOnChooseGraphicLinkDatabase = nullptr;
  // Without a user interface nobody can be asked, and an unknown name is simply refused.
  SetNoUIMode(true);
  auto r = TVClass_ProjectParams::CreateRoot();
  r->SetPrjDatabaseName(QStringLiteral("OTHER"));
  EXPECT_FALSE(Databases->CheckChooseDatabaseName(*r));
}

// An entry is found by project GUID, project id and number. A 16-character INVID leads to the same
// entry through its first ten characters: AB12CD and 0007 give the project id and the number 7,
// while the rest, here XXX001 instead of BOR000, plays no part.
TEST_F(DatabaseModel, TheRegistryCacheKeysObjectsByProjectIdAndNumber) {
  auto reg = TVClass_ObjectRegistry::CreateRoot();
  TObjectLOCRegistry row;
  row.PRJ_ID = QStringLiteral("AB12CD");
  row.LOCID = 7;
  row.INVID = QStringLiteral("AB12CD0007BOR000");
  row.LOCTYPE = QStringLiteral("BOR");
  row.OPT_PARAM = 3;
  row.ProjectGUID = QStringLiteral("{P}");
  TObjectLOCRegistryItem* item = reg->AddObjectLOCRegistryItem(row);
  EXPECT_EQ(reg->FindObjectLOCRegistryItem(QStringLiteral("{P}"), QStringLiteral("AB12CD"), 7), item);
  EXPECT_EQ(reg->FindObjectLOCRegistryItem(QStringLiteral("{P}"), QStringLiteral("AB12CD0007XXX001")), item);
  // XX07 is not a number, so the search finds nothing and does not throw.
  EXPECT_EQ(reg->FindObjectLOCRegistryItem(QStringLiteral("{P}"), QStringLiteral("AB12CDXX07BOR000")), nullptr);
  // The value 3 sets the two lowest bits of OPT_PARAM, which together make the object read-only
  // and undeletable.
  EXPECT_TRUE(item->ObjectReadOnly() && item->ObjectNoDelete() && !item->CanDeleteObject());
  // A second entry with the same key is an error and does not replace the first.
  EXPECT_THROW(reg->AddObjectLOCRegistryItem(row), EVardokError);
  reg->DeleteLOCRegistryItem(QStringLiteral("{P}"), QStringLiteral("AB12CD"), 7);
  // With its last entry gone, the project itself is no longer known to the cache.
  EXPECT_FALSE(reg->HasProject(QStringLiteral("{P}")));

  // Only the pair 0 and 0 counts as having no coordinates here. One value other than 0 is enough,
  // and NaN qualifies because it compares unequal to 0.
  TObjectLOCRegistry c;
  c.XCOORD = 0;
  c.YCOORD = 5;
  EXPECT_TRUE(c.HasCoordinates());
  c.XCOORD = std::nan("");
  c.YCOORD = 0;
  EXPECT_TRUE(c.HasCoordinates());
  c.XCOORD = 0;
  EXPECT_FALSE(c.HasCoordinates());
}

// A database stand-in that knows one project.
class TDetailsParent : public TV_Vardok, public IVardokDatabase {
  VARDOK_CLASS(TDetailsParent, TV_Vardok)
 public:
  // The details cache asks its parent for the project of an INVID; the empty text for an unknown
  // id is what makes it ignore the entry.
  QString PROJECT_FindProjectGUID(const QString& APrjID) const override {
    return APrjID == QLatin1String("AB12CD") ? QStringLiteral("{P}") : QString();
  }
};

VARDOK_IMPLEMENT_CLASS(TDetailsParent, TV_Vardok, 0)

TEST_F(DatabaseModel, TheDetailsCacheKnowsObjectsAndMeasuringPoints) {
  // The parent is declared first and therefore destroyed last, so it outlives the cache created on
  // it.
  auto parent = TDetailsParent::CreateRoot();
  auto details = TVClass_ObjectDetails::CreateRuntime(parent.get());
  details->AddINVID(QStringLiteral("AB12CD0007001000"));
  details->AddINVID(QStringLiteral("AB12CD0007001001"));
  details->AddINVID(QStringLiteral("AB12CD0007001"));     // 13 characters: ignored
  details->AddINVID(QStringLiteral("XXXXXX0001001000"));  // unknown project: ignored
  EXPECT_TRUE(details->HasObject(QStringLiteral("AB12CD"), 7));
  EXPECT_TRUE(details->HasObjectINVID(QStringLiteral("AB12CD"), 7));
  // Removing the INVID that ends in 000 takes away the object's own entry. HasObjectINVID turns
  // false, but HasObject stays true as long as the measuring point ending in 001 remains.
  details->DeleteINVID(QStringLiteral("AB12CD0007001000"));
  EXPECT_FALSE(details->HasObjectINVID(QStringLiteral("AB12CD"), 7));
  EXPECT_TRUE(details->HasObject(QStringLiteral("AB12CD"), 7));
  EXPECT_TRUE(details->HasINVID(QStringLiteral("AB12CD0007001001")));
  details->DeleteINVID(QStringLiteral("AB12CD0007001001"));
  EXPECT_FALSE(details->HasObject(QStringLiteral("AB12CD"), 7));
  EXPECT_FALSE(details->HasObject(QStringLiteral("XXXXXX"), 1));
}

// SetStatusFlag replaces the earlier value instead of adding to it: after 2 has forbidden
// everything, 64 allows creating projects again. Flag 32 stops only the creating and deleting of
// projects, flag 2 also the changing of objects.
TEST_F(DatabaseModel, StateFlagsGiveThePermissions) {
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("GEO"), QString(), true);
  TVClass_Database* db = Databases->Database(0);
  TVClass_DatabaseSettings* s = db->VDODatabase()->DatabaseSettings();
  struct Case {
    qint32 Flag;
    bool Create, AddObject, DataReadOnly, NeedRights;
  };
  const Case cases[] = {{0, true, true, false, false},
                        {32, false, true, false, false},
                        {2, false, false, true, false},
                        {64, true, true, false, true}};
  for (const Case& c : cases) {
    s->SetStatusFlag(c.Flag);
    EXPECT_EQ(db->INFO_AllowProjectCreate(), c.Create) << c.Flag;
    EXPECT_EQ(db->INFO_AllowProjectDelete(), c.Create) << c.Flag;
    EXPECT_EQ(db->INFO_AllowAddObject(), c.AddObject) << c.Flag;
    EXPECT_EQ(db->INFO_AllowDuplicateObject(), c.AddObject) << c.Flag;
    EXPECT_EQ(db->INFO_ObjectDataReadOnly(), c.DataReadOnly) << c.Flag;
    EXPECT_EQ(db->INFO_DocumentsReadOnly(), c.DataReadOnly) << c.Flag;
    EXPECT_EQ(db->INFO_StateNeedUserRights(), c.NeedRights) << c.Flag;
  }
  // A project the list does not know has only the database's restrictions.
  s->SetStatusFlag(0);
  EXPECT_TRUE(db->PROJECT_CanExportObjects(QStringLiteral("ZZZZZZ")));
  EXPECT_TRUE(db->PROJECT_CanAddObjects(QStringLiteral("ZZZZZZ")));
  auto* listed = db->ProjectList()->AddClassToCollection<TVClass_ProjectParams>();
  listed->SetPrjID(QStringLiteral("AB12CD"));
  // The value is 2 + 8 = 10. These bits forbid adding and exporting objects but leave deleting
  // allowed, and the project is found in either letter case.
  listed->SetPrjOptions(1u << 1 | 1u << 3);
  EXPECT_FALSE(db->PROJECT_CanAddObjects(QStringLiteral("ab12cd")));
  EXPECT_FALSE(db->PROJECT_CanExportObjects(QStringLiteral("AB12CD")));
  EXPECT_TRUE(db->PROJECT_CanDeleteObjects(QStringLiteral("AB12CD")));
  // The database's own read-only flag reaches every project, including one that is not in the
  // list.
  s->SetStatusFlag(1);
  EXPECT_TRUE(db->PROJECT_IsReadOnly(QStringLiteral("ZZZZZZ")));
  EXPECT_FALSE(db->PROJECT_CanEditQueries(QStringLiteral("ZZZZZZ")));
}

// The description joins its parts with commas and adds the alias only when there is one. The
// cached project is found by database name and id without regard to case, or by the id alone
// across the databases.
TEST_F(DatabaseModel, OpenedProjectsAreCachedAndDescribed) {
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("DB"), QString(), true);
  TVClass_Database* db = Databases->Database(0);
  TVClass_DatabaseProject* p = db->PROJECT_Add(QStringLiteral("A1B2C3"));
  p->ProjectParams()->SetPrjName(QStringLiteral("P1"));
  bool hasName = false;
  EXPECT_EQ(p->PROJECT_CreateString(hasName), QStringLiteral("1,DB,A1B2C3,P1"));
  EXPECT_TRUE(hasName);
  p->ProjectParams()->SetPrjAlias(QStringLiteral("X"));
  EXPECT_EQ(p->PROJECT_CreateString(hasName), QStringLiteral("1,DB,A1B2C3,P1,X"));
  EXPECT_EQ(Databases->FindProject(QStringLiteral("db"), QStringLiteral("a1b2c3")), p);
  EXPECT_EQ(Databases->FindProjectDBIndepend(QStringLiteral("A1B2C3")), p);
  // This comes last because it empties the cache that the lookups above depend on.
  Databases->RemoveDatabaseProjects(QStringLiteral("DB"));
  EXPECT_EQ(db->DatabaseProjectsCache()->Count(), 0);
}

// The statement is chosen by the DriverID of the connection string alone, so changing the string
// is enough and nothing is opened.
TEST_F(DatabaseModel, RegistryGUIDsAreCopiedWithAStatementEachProductUnderstands) {
  Databases->AddDatabase(FDC_DataBase, QStringLiteral("DB"), QString(), true);
  TVClass_Database* db = Databases->Database(0);
  TVClass_DatabaseSettings* s = db->VDODatabase()->DatabaseSettings();
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=MySQL"));
  const QString portable = db->STRUCTURE_LOCREGProjectGUIDStatement();
  // The WHERE EXISTS part limits the update to rows with a matching project; without it the
  // subquery would yield NULL for the others and overwrite their GUID.
  EXPECT_EQ(portable,
            QStringLiteral("UPDATE VARDOK_LOC_LOCREG SET ProjectGUID = (SELECT LOCPRMGR.VARDOKGUID FROM LOCPRMGR "
                           "WHERE LOCPRMGR.PRJ_ID = VARDOK_LOC_LOCREG.PRJ_ID) WHERE EXISTS (SELECT 1 FROM LOCPRMGR "
                           "WHERE LOCPRMGR.PRJ_ID = VARDOK_LOC_LOCREG.PRJ_ID)"));
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=Ora"));
  EXPECT_TRUE(db->STRUCTURE_LOCREGProjectGUIDStatement().startsWith(QLatin1String("MERGE INTO VARDOK_LOC_LOCREG USING LOCPRMGR")));
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=MSAcc"));
  EXPECT_TRUE(db->STRUCTURE_LOCREGProjectGUIDStatement().startsWith(QLatin1String("UPDATE VARDOK_LOC_LOCREG INNER JOIN LOCPRMGR")));
}

}  // namespace
