// Creating, adding and deleting stored objects, and deleting and copying projects, in
// a configured database: the same suite runs on SQLite (a file in a temporary folder)
// and on the PostgreSQL, MariaDB and Firebird test servers, compiled once; each run
// takes its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_edit_object.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "../../model/measurements/measurement_fixture.h"
#include "object_fixture.h"

// Stands in the global namespace because GoogleTest finds it by argument-dependent lookup through
// QString; inside the unnamed namespace below it would not be found that way, and failed
// comparisons would fall back to a generic rendering instead of the quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Set once during static initialisation, so the server kind is fixed before the first fixture is
// built. FServer takes it, and the sending test compares it with "sqlite" to decide whether to
// skip.
const QString kServer = VardokTestServer();
// The tests spell out ids that start with these six characters: AB12CD0001BOR000 is project
// AB12CD, object 1 in four digits, then BOR000 for the borehole itself, while PRB001 at the end
// means its first sample. Changing the constant means changing those literals too.
const QString kPrj = QStringLiteral("AB12CD");
const QString kOther = QStringLiteral("ZZ98YY");
// Stored project definitions hold queries: their class must be linked into the test.
const void* volatile kQueryClass = TVClass_VQQuery::StaticClass();

// Gives each test its own temporary folder, configuration, database "a" and two empty projects.
// Tests act through Service and ObjDb and then check the outcome with direct SQL counts, or by
// loading into fresh objects, so that they see what was stored and not what is still in memory.
class ObjectCreateDelete : public ::testing::Test {
 protected:
  // The order matters: the global definitions and the configuration folder come first, the
  // settings file must be on disk before the Databases collection reads its list, and the projects
  // need the open Db. A failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    object_test::InitRegistry();
    VQ_InstallDatabaseHooks();  // as core start does
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    ASSERT_TRUE(FServer.Prepare()) << "server fixture not running";
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, FServer.ConnectionString());
    if (!FServer.Schema.isEmpty()) s->SetSchema(FServer.Schema);
    // The file name supplies the database name: A.CON is what the lookup of "a" below finds.
    s->SaveSettingsFile(config + QStringLiteral("A.CON"));
    Databases = TVClass_Databases::CreateRoot();
    Db = Databases->WebServiceDataBaseNeeded(QStringLiteral("a"), Env.User, Env.Password, false);
    ASSERT_NE(Db, nullptr);
    CreateProject(kPrj);
    CreateProject(kOther);
    ObjDb = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
  }

  // Takes things down in reverse: the service and the object database first, then the collection
  // that Db came from, and only then the database itself. The global definitions pointer is put
  // back here because Defs is destroyed after TearDown and would leave it dangling.
  void TearDown() override {
    Service.reset();
    ObjDb.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
  }

  // Creates an empty project named "P " plus its id, for instance "P AB12CD", which the sending
  // test compares. A failed ASSERT returns from this helper alone, so SetUp carries on to its end,
  // but GoogleTest then leaves out the test body.
  void CreateProject(const QString& id) {
    auto params = TVClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(Db->PRJMAN_PrepareProjectParams(*params, id, QStringLiteral("P ") + id, QStringLiteral("me"), {}, {},
                                                {}, {}, {}, {}, {}, {}, error))
        << error.toStdString();
    Db->PROJECT_Create(*params);
  }

  TVDOBASDatabase* Gw() const { return Db->VDODatabase(); }

  void Exec(const QString& sql) { Gw()->ExecuteSQL(sql); }

  // Table names in hand-written SQL go through here, so that the same statement works on servers
  // with a schema and on those without one.
  QString Table(const char* name) const { return Gw()->VDO_GetSchemaPrefixTabName(QString::fromLatin1(name)); }

  // Rows of a table, of one object (ALoc > 0) or of the whole project id.
  qint64 Count(const char* table, const QString& prj = QString(), qint32 loc = 0) {
    QString where;
    if (!prj.isEmpty()) where = QStringLiteral(" WHERE PRJ_ID = '") + prj + u'\'';
    // Continues the WHERE begun above, so a number needs a project id with it. With AB12CD and 1
    // the condition is PRJ_ID = 'AB12CD' AND LOCID = 1; with both defaults the whole table is
    // counted.
    if (loc > 0) where += QStringLiteral(" AND LOCID = ") + QString::number(loc);
    return Gw()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table(table) + where).toLongLong();
  }

  // Matches by prefix: AB12CD0001 counts the rows of object 1 and of its samples together, and a
  // bare project id counts those of the whole project.
  qint64 MeasurementRows(const QString& pattern) {
    return Gw()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table("MES_MESREG") +
                                       QStringLiteral(" WHERE INVID LIKE '") + pattern + QStringLiteral("%'"))
        .toLongLong();
  }

  // Writes the row straight into the table, past the measurement classes, so the deletion tests
  // need no data type set up. The values are bound by position and must keep the order of the
  // column list.
  void AddMeasurement(qint32 smp, const QString& invid) {
    QSqlQuery q(Gw()->NativeFDConnection());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ") + Table("MES_MESREG") +
                          QStringLiteral(" (SMPID, INVID, SMPNAME, SMPDATE) VALUES (?, ?, ?, ?)")));
    q.addBindValue(smp);
    q.addBindValue(invid);
    q.addBindValue(QStringLiteral("S"));
    q.addBindValue(QDate(2020, 5, 4));
    ASSERT_TRUE(q.exec());
  }

  // A borehole in memory with layers and samples, not yet stored.
  std::unique_ptr<TVClass_VardokObject> Borehole(const QString& name) {
    // The linked types are prepared before the object is initialised with them. It starts out as
    // number 77 of the other project, so a test can tell whether an add gave it a new project and
    // number or kept the 77. It carries three layer rows and one sample row, the figures behind
    // the later counts.
    ObjDb->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
    auto o = TVClass_VardokObject::Database_Create(Db);
    o->RUNTIME_InitialisationNewInProject(QString(), kOther, 77, ObjDb->ObjectTypeDefinitions(), QStringLiteral("BOR"));
    o->GENDATA_SetLongName(name);
    TVClass_Table* l = o->TABLES_TableNeeded(2);
    for (qint32 i = 1; i <= 3; ++i) l->AppendObjectRecord()->SetValue(QStringLiteral("DEPTH"), QString::number(i));
    TVClass_Table* s = o->TABLES_TableNeeded(9);
    TVClass_Record* r = s->AppendObjectRecord();
    r->SetValue(QStringLiteral("INVID"), o->TABLES_GetNewInvID(s));
    r->SetValue(QStringLiteral("INVNAME"), QStringLiteral("P1"));
    return o;
  }

  // A document stored in the database at a level: an object's own ("...0000000"
  // INVID) or the project's ("PROJECT").
  void AddDocument(const QString& prj, const QString& invid, const QString& name) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(name);
    item->SetADC_TYPE(QStringLiteral("PDF"));
    item->SetADCLink_PRJID(prj);
    item->SetADCLink_INVID(invid);
    item->SetData(QByteArray("data"));
    // Set by hand to match the four bytes of "data" above; a different content needs a different
    // size here.
    item->SetADC_SIZE(4);
    Db->DOCUMENTS_AddDocument(*item, true);
  }

  // Returns the number of links read and drops the links themselves. A positive loc asks for one
  // object's documents; -1 asks for the project's own, without those attached to its objects.
  qint32 Documents(const QString& prj, qint32 loc) {
    auto links = TVClass_DocumentLinks::CreateRoot();
    return Db->DOCUMENTS_ReadDocumentLinks(prj, loc, *links);
  }

  // A stored group of objects ("PRJID,LOCID" lines back from GroupObjects).
  void AddGroup(const QString& owner, const QStringList& ids) {
    auto q = TVClass_VQQuery::CreateRoot();
    // "a" is the name under which the fixture opened its database. Ids go in complete and come
    // back shortened: AB12CD0002BOR000 is read by GroupObjects as "AB12CD,2".
    q->MakeResultFromObjectIDs(QStringLiteral("a"), ids);
    q->SetQueryExecuteType(gqqet_group);
    q->SetQueryName(QStringLiteral("G ") + owner);
    auto definitions = TVClass_PrjDefItems::CreateRoot();
    Db->QUERY_AddQuery(*q, owner, *definitions);
  }

  // Loads the definitions into a new collection, so the result shows what is stored and not what
  // AddGroup held in memory. Items that are not queries fail the cast and are passed over; sorting
  // makes the comparison independent of the stored order.
  QStringList GroupObjects(const QString& owner) {
    auto definitions = TVClass_PrjDefItems::CreateRoot();
    Db->QUERY_LoadInfo(owner, QString(), *definitions);
    QStringList list;
    for (qint32 i = 0; i < definitions->Count(); ++i)
      if (auto* q = dynamic_cast<TVClass_VQQuery*>(definitions->Item(i)->Obj_Data())) q->GetObjectList(0, list);
    list.sort();
    return list;
  }

  // Declared before FServer, whose initialiser below asks it for the path of the database file.
  // Members are built in the order of declaration and destroyed in reverse, so the folder also
  // outlives the server fixture.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("a.db"))};
  // Refers into FServer and so must stay declared after it.
  TDbServerEnv& Env = FServer.Env;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  std::unique_ptr<TVClass_Databases> Databases;
  // Borrowed from Databases and never deleted here; not to be used once that collection is reset.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  std::unique_ptr<TVClass_DBData_Object> Service;
};

TEST_F(ObjectCreateDelete, TheFirstObjectIsNumberOneNamedNewObject) {
  // A local copy, because OBJECT_New takes the project id as a variable it may change; the check
  // after the call establishes that a given id comes back as it was.
  QString prj = kPrj;
  EXPECT_EQ(Service->OBJECT_New(*ObjDb, QStringLiteral("BOR"), prj), 1);
  EXPECT_EQ(prj, kPrj);
  EXPECT_EQ(Service->OBJECT_NewToProject(*ObjDb, QStringLiteral("BOR"), kPrj), 2);
  auto o = TVClass_VardokObject::Database_Create(Db);
  Service->OBJECT_LoadData(*ObjDb, o.get(), kPrj, 1);
  EXPECT_EQ(o->GENDATA_GetLongName(), GetMsgText(2318));
  // Pins the wording itself: the comparison before it would also hold if the message number led to
  // some other text.
  EXPECT_EQ(GetMsgText(2318), QStringLiteral("New object"));
  EXPECT_EQ(Count("LOC_LOCREG", kPrj), 2);
  EXPECT_EQ(Count("LOC_BORHEAD", kPrj, 1), 1);
}

TEST_F(ObjectCreateDelete, AWriteProtectedProjectTakesNoObject) {
  Db->ProjectList()->FindProjectParams(kPrj)->SetPrjOptions(1);
  QString prj = kPrj;
  try {
    Service->OBJECT_New(*ObjDb, QStringLiteral("BOR"), prj);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // Guards the index of the last but one entry below. The list is read from its end: the final
    // entry is message 2013, with 2011 just before it.
    ASSERT_GE(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors().last(), GetMsgText(2013));
    EXPECT_EQ(e.Errors()[e.Errors().size() - 2], GetMsgText(2011));
  }
  auto o = Borehole(QStringLiteral("B"));
  // Set so that the expected message can be told apart from the one of OBJECT_New: OBJECT_Add
  // appends this name in brackets, giving " (Borehole)" after the text.
  o->FVOMClassName = QStringLiteral("Borehole");
  try {
    Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    ASSERT_GE(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors().last(), GetMsgText(2013) + QStringLiteral(" (Borehole)"));
    EXPECT_EQ(e.Errors()[e.Errors().size() - 2], GetMsgText(2011));
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
  }
  EXPECT_EQ(Count("LOC_LOCREG", kPrj), 0);
}

TEST_F(ObjectCreateDelete, AFailingAddLeavesTheDestinationUnchanged) {
  auto first = Borehole(QStringLiteral("First"));
  // With the option to use the object's own number, 77 survives the add while the project changes
  // from ZZ98YY to AB12CD.
  Service->OBJECT_Add(nullptr, *ObjDb, first.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {});
  EXPECT_EQ(first->ObjectID(), 77);
  EXPECT_EQ(first->ProjectID(), kPrj);
  // Taken after the first add, so the baseline is not zero: equal counts later mean that the
  // second object's rows were taken back and that the first object's rows were left alone.
  const qint64 registry = Count("LOC_LOCREG"), heads = Count("LOC_BORHEAD"), layers = Count("LOC_BORLAYER");
  // A sample table the rows cannot go into: the add fails after the registry row, the
  // general data and the layers were written.
  Exec(QStringLiteral("DROP TABLE ") + Table("LOC_BORSAMPL"));
  Exec(QStringLiteral("CREATE TABLE ") + Table("LOC_BORSAMPL") + QStringLiteral(" (PRJ_ID VARCHAR(6))"));
  auto second = Borehole(QStringLiteral("Second"));
  EXPECT_THROW(Service->OBJECT_Add(nullptr, *ObjDb, second.get(), kPrj, 0, 0, {}), EVardokError);
  EXPECT_EQ(Count("LOC_LOCREG"), registry);
  EXPECT_EQ(Count("LOC_BORHEAD"), heads);
  EXPECT_EQ(Count("LOC_BORLAYER"), layers);
  // An add onto a number that is taken fails and leaves that object in place.
  auto third = Borehole(QStringLiteral("Third"));
  EXPECT_THROW(Service->OBJECT_Add(nullptr, *ObjDb, third.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {}),
               EVardokError);
  EXPECT_EQ(Count("LOC_BORLAYER", kPrj, 77), 3);
}

TEST_F(ObjectCreateDelete, DeletingAnObjectRemovesAllItsRowsAndItsMeasurements) {
  for (const char* name : {"One", "Two"}) {
    auto o = Borehole(QString::fromLatin1(name));
    Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
  }
  // Shows that adding wrote a history row, without which the zero expected for HIS_BORHEAD after
  // the delete would prove nothing.
  EXPECT_EQ(Count("HIS_BORHEAD", kPrj, 1), 1);
  // One measurement on borehole 1 itself, one on its sample and one on borehole 2: the delete has
  // to reach the sample level too, yet stop at the neighbouring object.
  AddMeasurement(1, QStringLiteral("AB12CD0001BOR000"));
  AddMeasurement(2, QStringLiteral("AB12CD0001PRB001"));
  AddMeasurement(3, QStringLiteral("AB12CD0002BOR000"));
  Service->OBJECT_Delete(*ObjDb, kPrj, 1, 0);
  for (const char* t : {"LOC_LOCREG", "LOC_PRBREG", "LOC_BORHEAD", "LOC_BORLAYER", "LOC_BORSAMPL", "HIS_BORHEAD"})
    EXPECT_EQ(Count(t, kPrj, 1), 0) << t;
  EXPECT_EQ(MeasurementRows(QStringLiteral("AB12CD0001")), 0);
  EXPECT_EQ(MeasurementRows(QStringLiteral("AB12CD0002")), 1);
  EXPECT_EQ(Count("LOC_BORLAYER", kPrj, 2), 3);
  // Without measurements: the rows go, the measurements stay.
  Service->OBJECT_Delete(*ObjDb, kPrj, 2, DelOpt(doopt_WithoutMeasurements));
  EXPECT_EQ(Count("LOC_BORLAYER", kPrj, 2), 0);
  EXPECT_EQ(MeasurementRows(QStringLiteral("AB12CD0002")), 1);
}

TEST_F(ObjectCreateDelete, DeletingAProjectRemovesItsRowsAndCopyingMakesNewObjects) {
  for (const char* name : {"One", "Two"}) {
    auto o = Borehole(QString::fromLatin1(name));
    Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
  }
  auto other = Borehole(QStringLiteral("Other"));
  Service->OBJECT_Add(nullptr, *ObjDb, other.get(), kOther, 0, 0, {});
  AddMeasurement(1, QStringLiteral("AB12CD0001BOR000"));

  // A stored query of the project goes along with the copy.
  auto definitions = TVClass_PrjDefItems::CreateRoot();
  TVClass_PrjDefItem* item = Db->QUERY_AddQuery(0, 0, QStringLiteral("Q1"), kPrj, *definitions);
  // Stores the new query under the project; the copy is checked later through a collection loaded
  // afresh from the database.
  Db->QUERY_HandleData(tecmd_update, kPrj, item, definitions.get());

  // Copying the project within the database adds its objects to the other project.
  Service->PROJECT_Copy(*ObjDb, *ObjDb, kPrj, kOther, {QStringLiteral("BOR")}, {}, 0);
  // One object was there already and two are copied, which makes 3; at three layers per borehole
  // that is 9 layer rows. A copy that overwrote equal numbers would end with fewer.
  EXPECT_EQ(Count("LOC_LOCREG", kOther), 3);
  EXPECT_EQ(Count("LOC_BORLAYER", kOther), 9);
  auto copied = TVClass_PrjDefItems::CreateRoot();
  Db->QUERY_LoadInfo(kOther, QString(), *copied);
  EXPECT_EQ(copied->Count(), 1);

  Service->PROJECT_Delete(*ObjDb, *Db->ProjectList()->FindProjectParams(kPrj));
  for (const char* t : {"LOC_LOCREG", "LOC_PRBREG", "LOC_BORHEAD", "LOC_BORLAYER", "HIS_BORHEAD"})
    EXPECT_EQ(Count(t, kPrj), 0) << t;
  EXPECT_EQ(MeasurementRows(kPrj), 0);
  EXPECT_EQ(Count("LOC_LOCREG", kOther), 3);
  // The project also leaves the list in memory, so a pointer obtained from FindProjectParams
  // before the delete must not be kept for use after it.
  EXPECT_EQ(Db->ProjectList()->FindProjectParams(kPrj), nullptr);
}

// Documents go along with an added object and a copied project, and go with a deleted
// object or project; stored groups lose deleted objects.
TEST_F(ObjectCreateDelete, DocumentsAndStoredGroupsFollowTheObjects) {
  // Documents are switched on after the database was opened, so their tables have to be created
  // explicitly, and before the first document is added.
  Gw()->DatabaseSettings()->DocumentSettings()->SetEnabled(true);
  Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  for (const char* name : {"One", "Two"}) {
    auto o = Borehole(QString::fromLatin1(name));
    Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
  }
  AddDocument(kPrj, QStringLiteral("AB12CD0001000000"), QStringLiteral("log.pdf"));
  AddDocument(kPrj, QStringLiteral("PROJECT"), QStringLiteral("plan.pdf"));

  // Without the document option an added object takes no documents.
  {
    auto o = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*ObjDb, o.get(), kPrj, 1);
    // The source object stays in the same database, hence the option for new GUIDs. The other
    // project is still empty, so the added object becomes number 1.
    Service->OBJECT_Add(ObjDb.get(), *ObjDb, o.get(), kOther, 0, 1u << trecfcopt_ObjectNewGUIDs, {});
    EXPECT_EQ(o->ObjectID(), 1);
    EXPECT_EQ(Documents(kOther, 1), 0);
    // Empties the other project again, so the project copy below starts at 1 and its object 1 is
    // the counterpart of the one that owns log.pdf.
    Service->OBJECT_Delete(*ObjDb, kOther, 1, 0);
  }
  Service->PROJECT_Copy(*ObjDb, *ObjDb, kPrj, kOther, {QStringLiteral("BOR")}, {},
                        AddOpt(DocumentOption_HandleDocuments));
  EXPECT_EQ(Documents(kOther, 1), 1);
  EXPECT_EQ(Documents(kOther, 2), 0);
  EXPECT_EQ(Documents(kOther, -1), 1) << "the project's own document, once";

  // Two groups at different levels, one under DBDEF with objects of both projects and one under
  // the project itself, so that a removal has to be carried out in both places.
  AddGroup(QStringLiteral("DBDEF"), {QStringLiteral("AB12CD0001BOR000"), QStringLiteral("AB12CD0002BOR000"),
                                     QStringLiteral("ZZ98YY0001BOR000"), QStringLiteral("ZZ98YY0002BOR000")});
  AddGroup(kPrj, {QStringLiteral("AB12CD0001BOR000"), QStringLiteral("AB12CD0002BOR000")});
  // Without the group option the groups keep a deleted object.
  Service->OBJECT_Delete(*ObjDb, kOther, 2, 0);
  EXPECT_EQ(GroupObjects(QStringLiteral("DBDEF")).size(), 4);

  Service->OBJECT_Delete(*ObjDb, kPrj, 1, DelOpt(doopt_CheckRemoveObjectFromGroups));
  EXPECT_EQ(Documents(kPrj, 1), 0);
  EXPECT_EQ(Documents(kOther, 1), 1);
  // AB12CD,1 is gone, but ZZ98YY,2 is still listed although that object was deleted earlier: the
  // option clears the object being deleted and does not tidy up older entries.
  EXPECT_EQ(GroupObjects(QStringLiteral("DBDEF")),
            (QStringList{QStringLiteral("AB12CD,2"), QStringLiteral("ZZ98YY,1"), QStringLiteral("ZZ98YY,2")}));
  EXPECT_EQ(GroupObjects(kPrj), QStringList{QStringLiteral("AB12CD,2")});

  Service->PROJECT_Delete(*ObjDb, *Db->ProjectList()->FindProjectParams(kPrj));
  EXPECT_EQ(Documents(kPrj, -1), 0);
  EXPECT_EQ(Documents(kOther, -1), 1);
  // Deleting the project takes its remaining entry, AB12CD,2, out of the group under DBDEF, with
  // no option passed for it; the entries of the other project stay.
  EXPECT_EQ(GroupObjects(QStringLiteral("DBDEF")), (QStringList{QStringLiteral("ZZ98YY,1"), QStringLiteral("ZZ98YY,2")}));
}

// Sending a project makes a project of the same parameters in the other database
// and copies the objects of every type used.
TEST_F(ObjectCreateDelete, SendingAProjectCopiesItIntoANewProjectOfTheOtherDatabase) {
  if (kServer != QLatin1String("sqlite")) GTEST_SKIP() << "the second database is a SQLite file";
  for (const char* name : {"One", "Two"}) {
    auto o = Borehole(QString::fromLatin1(name));
    Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
  }
  const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
  {
    QFile b(FDir.filePath(QStringLiteral("b.db")));
    // Opening for writing creates an empty file, which SQLite accepts as a database without
    // tables. The end of the block closes it before the database is opened.
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    auto sb = TVClass_DatabaseSettings::CreateRoot();
    sb->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + FDir.filePath(QStringLiteral("b.db")));
    sb->SaveSettingsFile(config + QStringLiteral("B.CON"));
  }
  // The database list is read when the collection is made: a second one knows "b".
  auto others = TVClass_Databases::CreateRoot();
  TVClass_Database* b = others->WebServiceDataBaseNeeded(QStringLiteral("b"), QString(), QString(), false);
  ASSERT_NE(b, nullptr);
  // Works on a database obtained from others, so it is declared after that collection and is
  // destroyed before it.
  TVardokObjectDatabase bObjects(b);
  Service->PROJECT_CopyToSendData(*ObjDb, bObjects, *Db->ProjectList()->FindProjectParams(kPrj), 0);
  const TVClass_ProjectParams* sent = b->ProjectList()->FindProjectParams(kPrj);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->PrjName(), QStringLiteral("P ") + kPrj);
  EXPECT_EQ(sent->PrjDatabaseName(), b->DatabaseName());
  // Written out in full because Count asks the fixture's own database. Two boreholes with three
  // layers each give the 6.
  EXPECT_EQ(b->VDODatabase()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                    b->VDODatabase()->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_BORLAYER")) +
                                                    QStringLiteral(" WHERE PRJ_ID = '") + kPrj + u'\'')
                .toInt(),
            6);
  EXPECT_EQ(Count("LOC_LOCREG", kPrj), 2) << "the source stays";
}

// The first object of a project under the customer project-creation procedure stores
// the project parameters as the defaults of its type.
TEST_F(ObjectCreateDelete, TheFirstCustomerObjectStoresTheProjectParametersAsDefaults) {
  // Extends the definitions object that SetUp made global, so the new type is known without
  // reopening the database. The structure comes first because the type refers to it by name.
  object_test::AddStructure(Defs.get(), "IBHEAD", "LOCHEAD", 1, 1u << 0, "IBB",
                            {"LONGNAME:C:60:0", "PROJECTID:C:20:0"});
  object_test::AddType(Defs.get(), "IBBORSND", {"IBHEAD"});
  Gw()->DatabaseSettings()->SetCompatibilityString(QStringLiteral("ProjectCreateProc=ROSQ_WFM"));
  TVClass_ProjectParams* params = Db->ProjectList()->FindProjectParams(kPrj);
  // The alias is the value followed through the test: it should turn up in the PROJECTID field of
  // the stored defaults and of the new object.
  params->SetPrjAlias(QStringLiteral("P-17"));
  QString prj = kPrj;
  ASSERT_EQ(Service->OBJECT_New(*ObjDb, QStringLiteral("IBBORSND"), prj), 1);
  auto defaults = TVClass_VardokObject::Database_Create(Db);
  ASSERT_TRUE(Service->LOCDEF_LoadDefaults(*ObjDb, kPrj, QStringLiteral("IBBORSND"), defaults.get()));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("PROJECTID")), QStringLiteral("P-17"));
  // The new object itself took them as its defaults.
  auto o = TVClass_VardokObject::Database_Create(Db);
  Service->OBJECT_LoadData(*ObjDb, o.get(), kPrj, 1);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("PROJECTID")), QStringLiteral("P-17"));
}

// In the PELKA editing mode an object may not take another object's archive number
// or coordinates, and some general-data fields lock themselves.
TEST_F(ObjectCreateDelete, PelkaEditingRefusesTakenArchiveNumbersAndCoordinates) {
  object_test::AddStructure(Defs.get(), "SEP3HEAD", "LOCHEAD", 1, 1u << 0, "SP3",
                            {"LONGNAME:C:60:0", "XCOORD:N:20:4", "YCOORD:N:20:4", "TK25:C:10:0", "ARFACHEXT:C:10:0",
                             "ARNUM:N:8:0", "HFIND:C:2:0", "GEMSCHL:C:10:0", "GEMARKUNG:C:40:0"});
  object_test::AddType(Defs.get(), "ABDBSEP3", {"SEP3HEAD"});
  {
    const QString name = FDir.filePath(QStringLiteral("PELKA.CFG"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The mode is switched on the way a configuration does it, through a LocEditProc entry read
    // from a file. The file must be closed before TExtIniFile opens it, or the buffered text might
    // not be there yet.
    f.write(QStringLiteral("[Database]\r\nLocEditProc=PELKA\r\nOwner=%1\r\n").arg(FServer.Schema).toUtf8());
    f.close();
    TExtIniFile ini(name);
    Gw()->DatabaseSettings()->ReadFromConfigFile(ini, QStringLiteral("Database"), false);
  }
  ASSERT_TRUE(Db->INFO_LocEditPELKA());
  QString prj = kPrj;
  ASSERT_EQ(Service->OBJECT_New(*ObjDb, QStringLiteral("ABDBSEP3"), prj), 1);
  // Object 1 will hold the taken values; object 2 is the one being edited against it.
  ASSERT_EQ(Service->OBJECT_New(*ObjDb, QStringLiteral("ABDBSEP3"), prj), 2);
  {
    auto first = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*ObjDb, first.get(), kPrj, 1);
    // The apostrophes check that a name containing quotes comes through storing and reappears
    // unchanged in the coordinate message below.
    first->GENDATA_SetLongName(QStringLiteral("Well 'One'"));
    for (const auto& [field, value] : {std::pair{"TK25", "4711"}, {"ARFACHEXT", "B"}, {"ARNUM", "7"},
                                       {"XCOORD", "3500000.5"}, {"YCOORD", "5600000.25"}})
      first->GENDATA_SetFieldContent(QString::fromLatin1(field), QString::fromLatin1(value), true, false);
    first->TABLES_CalculateUpdated();
    // Object 1 must reach the database, its data here and its registry row in the next call,
    // because the object edited below is a separate one and can learn of these values only from
    // there.
    Service->OBJECT_SaveData(*ObjDb, first.get(), 0);
    Service->OBJECT_LOCREGCmd(*ObjDb, first.get(), tecmd_update);
  }
  auto edit = TVClass_VardokEditObject::CreateRuntime(nullptr);
  Service->OBJECT_LoadData(*ObjDb, edit.get(), kPrj, 2);
  // The edit object was created without a parent, so the database is attached by hand before the
  // mode is asked for.
  edit->ParentVardok = Db;
  ASSERT_TRUE(edit->RUNTIME_LocEditPELKA());
  TVClass_Table* head = edit->TABLES_FindTable(QStringLiteral("SEP3HEAD"));
  ASSERT_NE(head, nullptr);
  TVClass_Record* r = head->GetRecord(0);
  // Writes the values into the record and validates one field, returning an empty text when it is
  // accepted. The record keeps its values between calls, so each check builds on the ones before
  // it and their order matters.
  auto validate = [&](std::initializer_list<std::pair<const char*, const char*>> values, const char* field) {
    for (const auto& [f, v] : values) r->SetValue(QString::fromLatin1(f), QString::fromLatin1(v));
    auto ids = TVClass_IDList::CreateRoot();
    ids->AddID(head->FindFieldIndex(QString::fromLatin1(field)));
    TTV_ValidInfo info;
    edit->Edit_ValidateRecordContent(head, r, ids.get(), info);
    return info.IsValid ? QString() : info.ErrorMessage;
  };
  EXPECT_EQ(validate({{"TK25", "4711"}, {"ARFACHEXT", "B"}, {"ARNUM", "7"}}, "ARNUM"), GetMsgText(9129));
  // TK25 4711 and ARFACHEXT B are still set from the previous call; the number 8 alone makes the
  // combination free.
  EXPECT_EQ(validate({{"ARNUM", "8"}}, "ARNUM"), QString());
  EXPECT_EQ(validate({{"ARFACHEXT", "C"}, {"ARNUM", "7"}}, "ARNUM"), QString()) << "another department";
  EXPECT_EQ(validate({{"XCOORD", "3500000.5"}, {"YCOORD", "5600000.25"}}, "XCOORD"),
            GetMsgTextFmt(1625, {QStringLiteral("Well 'One'")}));
  // XCOORD still equals that of object 1, but YCOORD is now 0.75 away from 5600000.25: a clash
  // needs both coordinates to match.
  EXPECT_EQ(validate({{"YCOORD", "5600001"}}, "XCOORD"), QString());
  EXPECT_EQ(validate({{"HFIND", "D"}}, "HFIND"), GetMsgText(1908));

  // Locked general-data fields of the PELKA mode.
  auto editable = [&](const char* field) { return edit->Edit_CanEditField(r, head->FindFieldIndex(QString::fromLatin1(field))); };
  // HFIND still holds the "D" from the last validation. The lock depends on the content of the
  // record, which is why "G" opens the field again.
  EXPECT_FALSE(editable("HFIND"));
  r->SetValue(QStringLiteral("HFIND"), QStringLiteral("G"));
  EXPECT_TRUE(editable("HFIND"));
  r->SetValue(QStringLiteral("GEMSCHL"), QStringLiteral("15001"));
  EXPECT_FALSE(editable("GEMSCHL"));
  r->SetValue(QStringLiteral("GEMSCHL"), QStringLiteral("09162"));
  EXPECT_TRUE(editable("GEMSCHL"));
  EXPECT_FALSE(editable("GEMARKUNG"));
  // GEMARKUNG stays locked even while GEMSCHL is editable; this flag is what releases it.
  edit->REM_PELKA_CalcGemError = true;
  EXPECT_TRUE(editable("GEMARKUNG"));
  EXPECT_TRUE(editable("TK25"));
}

// An added object takes the measurements of its samples along when asked, whole trees
// of a complex data type included.
TEST_F(ObjectCreateDelete, AnAddedObjectTakesItsMeasurementsAlongWhenAsked) {
  auto system = MakeTestDescription();
  AddTestInvType(*system, "PRB", 3, {"HYD", "HYS", "HYT"});
  system->COMPLEX_PARAMID_RepairAll();
  ObjDb->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
  // Adds the HYD type with its tree to the database. The records below then take their types from
  // the database's own description, not from the test's one.
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*system->DATATYPE_ROOT_FindDataType(Q("HYD")), 0, nullptr, nullptr));
  auto o = Borehole(QStringLiteral("One"));
  Service->OBJECT_Add(nullptr, *ObjDb, o.get(), kPrj, 0, 0, {});
  ASSERT_EQ(o->ObjectID(), 1);

  TVardokMeasurementDatabase mdb(Db);
  auto measurements = TVClass_DBData_Measurements::CreateLocal();
  const TVClass_MeasurementDescription& own = *Db->MeasurementDescription();
  // Builds a chain of three levels: 10 has no parent, 20 hangs below 10 and 30 below 20. Parents
  // are inserted before their children.
  for (const auto& [type, smp, parent] : {std::tuple{"HYD", "10", ""}, {"HYS", "20", "10"}, {"HYT", "30", "20"}}) {
    const TVClass_MeasurementDataType& dt = *own.DATATYPE_COMPLEX_FindDataType(Q(type));
    auto t = TVClass_Table::CreateRoot();
    dt.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, QStringLiteral("AB12CD0001PRB001"));
    r->SetValue(2, Q(smp));
    r->SetValue(6, Q(parent));
    // Keeps the given numbers; if new ones were assigned, the parent values 10 and 20 in the next
    // rows would point to nothing.
    measurements->MesRecordAction(mdb, dt, *r, tecmd_insert, 1u << msop_KeepSMPID);
  }
  for (const bool withMeasurements : {true, false}) {
    auto loaded = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*ObjDb, loaded.get(), kPrj, 1);
    Service->OBJECT_Add(ObjDb.get(), *ObjDb, loaded.get(), kOther,
                        withMeasurements ? AddOpt(MeasurementOption_HandleMeasurements) : 0,
                        1u << trecfcopt_ObjectNewGUIDs, {QStringLiteral("BOR")});
    // The add has put the new number into the loaded object. Each pass creates another object, so
    // the prefixes differ, ZZ98YY0001 and then ZZ98YY0002, and the three rows of the first pass do
    // not disturb the zero expected in the second.
    const QString copied = kOther + QStringLiteral("%1").arg(loaded->ObjectID(), 4, 10, QLatin1Char('0'));
    EXPECT_EQ(MeasurementRows(copied), withMeasurements ? 3 : 0) << copied.toStdString();
  }
  EXPECT_EQ(MeasurementRows(QStringLiteral("AB12CD0001")), 3) << "the source keeps its own";
}

}  // namespace
