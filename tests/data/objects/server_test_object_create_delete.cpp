// Creating, adding and deleting stored objects, and deleting and copying projects, in
// a configured database: the same suite runs on SQLite (a file in a temporary folder)
// and on the PostgreSQL, MariaDB and Firebird test servers, compiled once per product
// with VARDOK_OBJECTS_SERVER.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "core/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/prj_def_items.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "db_servers/db_server_env.h"
#include "model/database/vdo_database.h"
#include "model/tables/table.h"
#include "object_fixture.h"

#ifndef VARDOK_OBJECTS_SERVER
#error "compile with VARDOK_OBJECTS_SERVER"
#endif

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = QStringLiteral(VARDOK_OBJECTS_SERVER);
const QString kPrj = QStringLiteral("AB12CD");
const QString kOther = QStringLiteral("ZZ98YY");
// Stored project definitions hold queries: their class must be linked into the test.
const void* volatile kQueryClass = TVClass_VQQuery::StaticClass();

class ObjectCreateDelete : public ::testing::Test {
 protected:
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
    ASSERT_TRUE(PrepareServerDatabase()) << "server fixture not running";
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, ConnectionString());
    if (!FSchema.isEmpty()) s->SetSchema(FSchema);
    s->SaveSettingsFile(config + QStringLiteral("A.CON"));
    Databases = TVClass_Databases::CreateRoot();
    Db = Databases->WebServiceDataBaseNeeded(QStringLiteral("a"), Env.User, Env.Password, false);
    ASSERT_NE(Db, nullptr);
    CreateProject(kPrj);
    CreateProject(kOther);
    ObjDb = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
  }

  void TearDown() override {
    Service.reset();
    ObjDb.reset();
    Databases.reset();
    DropServerDatabase();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
  }

  QString ConnectionString() const {
    if (kServer == QLatin1String("sqlite"))
      return QStringLiteral("DriverID=SQLite;Database=") + FDir.filePath(QStringLiteral("a.db"));
    const QString driver = kServer == QLatin1String("pg")        ? QStringLiteral("PG")
                           : kServer == QLatin1String("mariadb") ? QStringLiteral("MySQL")
                                                                 : QStringLiteral("FB");
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
        .arg(driver, Env.Host, QString::number(Env.Port), FDatabase);
  }

  bool PrepareServerDatabase() {
    if (kServer == QLatin1String("sqlite")) {
      QFile f(FDir.filePath(QStringLiteral("a.db")));
      return f.open(QIODevice::WriteOnly);
    }
    if (!Env.Load(kServer)) return false;
    FDatabase = Env.Database;
    const QString tag = QStringLiteral("o") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (kServer == QLatin1String("pg")) {
      FSchema = tag;
      return Admin(QStringLiteral("CREATE SCHEMA ") + tag);
    }
    if (kServer == QLatin1String("mariadb")) {
      FDatabase = tag;
      return Admin(QStringLiteral("CREATE DATABASE ") + tag) &&
             Admin(QStringLiteral("GRANT ALL ON ") + tag + QStringLiteral(".* TO '") + Env.User +
                   QStringLiteral("'@'%'"));
    }
    // Firebird: one shared database; its tests run one at a time and start empty.
    for (const char* t : {"LOCPRMGR", "VARDOK_SYS_SYSINFO", "VARDOK_LOC_LOCREG", "VARDOK_LOC_FILREG",
                          "VARDOK_LOC_PRBREG", "VARDOK_MES_MESREG", "VARDOK_SYS_LOCTYPES", "VARDOK_SYS_LOCTABS",
                          "VARDOK_SYS_LOCTABTY", "VARDOK_SYS_LOCSTRS", "VARDOK_SYS_PRJDEFS", "VARDOK_SYS_INVTYPES",
                          "VARDOK_SYS_INVTABS", "VARDOK_SYS_DATTYPES", "VARDOK_SYS_STFGRP", "VARDOK_SYS_MESSTRS",
                          "DICCODES", "VARDOK_LOC_BORHEAD", "VARDOK_LOC_BORHEAD2", "VARDOK_LOC_BORLAYER",
                          "VARDOK_LOC_BORSAMPL", "VARDOK_LOC_BORFILTR", "VARDOK_LOC_BORSNDREG",
                          "VARDOK_LOC_BORSNDDAT", "VARDOK_DEF_BORHEAD", "VARDOK_DEF_BORHEAD2", "VARDOK_HIS_BORHEAD",
                          "VARDOK_LOC_ABCHEAD", "VARDOK_DEF_ABCHEAD"})
      Admin(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    return true;
  }

  void DropServerDatabase() {
    if (kServer == QLatin1String("pg") && !FSchema.isEmpty())
      Admin(QStringLiteral("DROP SCHEMA ") + FSchema + QStringLiteral(" CASCADE"));
    if (kServer == QLatin1String("mariadb") && FDatabase != Env.Database)
      Admin(QStringLiteral("DROP DATABASE ") + FDatabase);
  }

  bool Admin(const QString& sql) {
    return Env.Admin(sql);
  }

  void CreateProject(const QString& id) {
    auto params = TVClass_ProjectParams::CreateRoot();
    QString error;
    ASSERT_TRUE(Db->PRJMAN_PrepareProjectParams(*params, id, QStringLiteral("P ") + id, QStringLiteral("me"), {}, {},
                                                {}, {}, {}, {}, {}, {}, error))
        << error.toStdString();
    Db->PROJECT_Create(*params);
  }

  TVDOBASDatabase* Gw() const { return Db->VDODatabase(); }

  void Exec(const QString& sql) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = sql;
    set.CommandSet.Add(std::move(cmd));
    Gw()->VDO_ExecuteCommandSet(set);
  }

  QString Table(const char* name) const { return Gw()->VDO_GetSchemaPrefixTabName(QString::fromLatin1(name)); }

  // Rows of a table, of one object (ALoc > 0) or of the whole project id.
  qint64 Count(const char* table, const QString& prj = QString(), qint32 loc = 0) {
    QString where;
    if (!prj.isEmpty()) where = QStringLiteral(" WHERE PRJ_ID = '") + prj + u'\'';
    if (loc > 0) where += QStringLiteral(" AND LOCID = ") + QString::number(loc);
    return Gw()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table(table) + where).toLongLong();
  }

  qint64 MeasurementRows(const QString& pattern) {
    return Gw()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table("MES_MESREG") +
                                       QStringLiteral(" WHERE INVID LIKE '") + pattern + QStringLiteral("%'"))
        .toLongLong();
  }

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

  QTemporaryDir FDir;
  TDbServerEnv Env;
  QString FDatabase, FSchema;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  std::unique_ptr<TVClass_DBData_Object> Service;
};

TEST_F(ObjectCreateDelete, TheFirstObjectIsNumberOneNamedNewObject) {
  QString prj = kPrj;
  EXPECT_EQ(Service->OBJECT_New(*ObjDb, QStringLiteral("BOR"), prj), 1);
  EXPECT_EQ(prj, kPrj);
  EXPECT_EQ(Service->OBJECT_NewToProject(*ObjDb, QStringLiteral("BOR"), kPrj), 2);
  auto o = TVClass_VardokObject::Database_Create(Db);
  Service->OBJECT_LoadData(*ObjDb, o.get(), kPrj, 1);
  EXPECT_EQ(o->GENDATA_GetLongName(), GetMsgText(2318));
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
    ASSERT_GE(e.Errors().size(), 2);
    EXPECT_EQ(e.Errors().last(), GetMsgText(2013));
    EXPECT_EQ(e.Errors()[e.Errors().size() - 2], GetMsgText(2011));
  }
  auto o = Borehole(QStringLiteral("B"));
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
  Service->OBJECT_Add(nullptr, *ObjDb, first.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {});
  EXPECT_EQ(first->ObjectID(), 77);
  EXPECT_EQ(first->ProjectID(), kPrj);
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
  EXPECT_EQ(Count("HIS_BORHEAD", kPrj, 1), 1);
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
  Db->QUERY_HandleData(tecmd_update, kPrj, item, definitions.get());

  // Copying the project within the database adds its objects to the other project.
  Service->PROJECT_Copy(*ObjDb, *ObjDb, kPrj, kOther, {QStringLiteral("BOR")}, {}, 0);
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
  EXPECT_EQ(Db->ProjectList()->FindProjectParams(kPrj), nullptr);
}

}  // namespace
