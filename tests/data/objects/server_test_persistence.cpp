// Saving and loading stored objects on a real database: the same suite runs on
// SQLite (a file in a temporary folder) and on the PostgreSQL, MariaDB and
// Firebird test servers, compiled once; each run takes its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <thread>

#include "core/ini_files.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/shell_dialogs.h"
#include "core/system_helpers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "framework/persistent/string_list.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "model/database/sql_log.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "model/dictionaries/unit_system_fixture.h"
#include "model/dictionaries/unit_systems.h"
#include "model/tables/field_def.h"
#include "model/tables/parameter_views.h"
#include "model/objecttypes/data_seq_import_filter.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_dictionaries.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/id_list.h"
#include "model/syslib/default_system_library.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/tables/log_pictures.h"
#include "object_fixture.h"

// GoogleTest finds this overload by argument-dependent lookup when it prints a QString. QString
// lives in the global namespace, so the function has to stand outside the unnamed namespace below;
// moved into it, a failed comparison would fall back to a generic printout instead of the quoted
// text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixed once during static initialisation, before any test runs, so one process tests one kind of
// server and a change of the environment inside a test has no effect on it.
const QString kServer = VardokTestServer();
// The project part of each inventory id expected below: object 17 of type BOR gets
// "AB12CD0017BOR000", which is the project id, the object number padded to four digits, the type
// and "000".
const QString kPrj = QStringLiteral("AB12CD");

// A gateway that fails the n-th batch of rows it is asked to run.
class TFailingGateway : public TVDOBASDatabase {
 public:
  using TVDOBASDatabase::TVDOBASDatabase;
  // The number of the batch to fail, counted from 1. At -1 it matches no batch, because the
  // counter starts at 0 and is raised before the comparison.
  qint32 FailAtBatch = -1;
  // Counts attempted batches, the failing one included, and runs on from one save to the next. A
  // test that arms FailAtBatch sets this back to 0 first; otherwise the batches of earlier saves
  // would shift the point of failure.
  qint32 Batches = 0;

 protected:
  // The exception leaves before the base class is called, so the failing batch writes nothing
  // while the batches before it have already run. That is the half-done state a rollback must
  // undo. It throws a plain std::runtime_error, so a test that catches EVardokError also checks
  // that the save translates foreign errors.
  void VDO_ExecuteBatch(TVDOBatch& ABatch) override {
    if (++Batches == FailAtBatch) throw std::runtime_error("injected failure");
    TVDOBASDatabase::VDO_ExecuteBatch(ABatch);
  }
};

// Gives each test its own temporary folder, type definitions, connection, object handle and
// service. Tests may therefore change the definitions freely: SetUp makes new ones for the next
// test. State that lives outside the fixture, such as global unit systems, dictionary access or
// the abort flag, has to be put back by the test that touches it.
class ObjectPersistence : public ::testing::Test {
 protected:
  // The assertions here are fatal: when the folder or the server is not available, GoogleTest
  // skips the test body and goes on to TearDown, which copes with members that are still null.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    const QString cs = ConnectionString();
    ASSERT_FALSE(cs.isEmpty()) << "server fixture not running";
    Gateway = std::make_unique<TFailingGateway>(FDC_DataBase, QStringLiteral("OBJ"));
    Gateway->VDO_OpenConnection(cs, QString(), true);
    ASSERT_TRUE(Gateway->IsOpen());
    // On a server the tables outlast the test that made them, and rows left over would spoil
    // whole-table counts such as the two samples expected in LOC_PRBREG. The names are without
    // prefix; the gateway adds its own.
    for (const char* t : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG", "LOC_BORHEAD", "LOC_BORHEAD2", "LOC_BORLAYER",
                          "LOC_BORSAMPL", "LOC_BORFILTR", "LOC_BORSNDREG", "LOC_BORSNDDAT", "DEF_BORHEAD",
                          "DEF_BORHEAD2", "HIS_BORHEAD", "LOC_ABCHEAD", "DEF_ABCHEAD", "LOC_BKXHEAD", "DEF_BKXHEAD",
                          "LOC_BKKORTYP", "LOC_BKKORSCH", "KOR_TYP", "KOR_BKSCH", "LOC_WUMPSTM", "DEF_WUMPSTM",
                          "HIS_WUMPSTM", "LOC_G1HEAD", "DEF_G1HEAD", "LOC_G1GROOPT", "LOC_WLVHEAD",
                          "DEF_WLVHEAD", "LOC_WLVWATER", "LOC_GWFHEAD", "DEF_GWFHEAD", "LOC_GWFWATER"}) {
      // The catalogue is asked with the prefixed name alone, while the DROP statement needs that
      // same name wrapped once more with the schema. Swapping the two forms would ask for or drop
      // a different name on servers that use schemas.
      const QString name = Gateway->VDO_GetPrefixTabName(QString::fromLatin1(t));
      if (Gateway->VDO_TableExists(name)) Exec(VDO_DDLDropTable(Gateway->VDO_GetSchemaTabName(name)));
    }
    // The handle gets plain pointers to the gateway and the definitions and owns neither, so both
    // have to exist before it and outlive it.
    Db = std::make_unique<TVardokObjectDatabase>(Gateway.get(), Defs.get());
    Service = TVClass_DBData_Object::CreateLocal();
  }

  // The log target is detached first because it is a local variable of the test body and already
  // destroyed by now; closing the connection with it still attached could write into a dead
  // object. Then the users go before what they use: the service, the handle, and last the gateway.
  void TearDown() override {
    VDO_AttachLogTarget(nullptr);
    Service.reset();
    Db.reset();
    Gateway.reset();
  }

  // A database item over its own connection, with one setting of its configuration
  // section (customer procedures are settings of the connection).
  std::unique_ptr<TVClass_Database> OpenDatabase(const QString& ASetting) {
    auto db = TVClass_Database::CreateLocal();
    // The link has to be created before anything else, since the settings and the connection used
    // in the next lines belong to the database object behind it.
    db->INIT_CreatePhysicalLink(FDC_DataBase, QStringLiteral("OBJ"));
    TMemIniFile ini;
    // The section name must equal the link name "OBJ" passed above and to ReadFromConfigFile
    // below, or the setting would not be found. An empty ASetting leaves the section without a
    // setting. The settings are read before the connection is opened, so they are in place from
    // its first use.
    ini.SetStrings({QStringLiteral("[OBJ]"), ASetting});
    db->VDODatabase()->DatabaseSettings()->ReadFromConfigFile(ini, QStringLiteral("OBJ"), false);
    db->VDODatabase()->VDO_OpenConnection(ConnectionString(), QString(), true);
    return db;
  }

  // The file path matters for the embedded database. An empty result means that no server is
  // available, which SetUp turns into a fatal failure.
  QString ConnectionString() {
    return Env.GatewayConnectionString(kServer, FDir.filePath(QStringLiteral("objects.db")));
  }

  void Exec(const QString& sql) { Gateway->ExecuteSQL(sql); }

  // Counts the rows of the whole table over every project and object, so the expected numbers hold
  // because SetUp drops leftovers and the test knows all it saved. The table name is given without
  // prefix.
  qint64 Count(const char* table) {
    return Gateway->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                          Gateway->VDO_GetPrefixTabName(QString::fromLatin1(table)))
        .toLongLong();
  }

  // Appends one record and fills the named fields with texts; fields not named stay as the append
  // left them. The values in the braces are evaluated before the record exists, so a new inventory
  // id asked for there is worked out from the rows already present.
  static void Row(TVClass_Table* t, std::initializer_list<std::pair<const char*, QString>> values) {
    TVClass_Record* r = t->AppendObjectRecord();
    for (const auto& [name, value] : values) r->SetValue(QString::fromLatin1(name), value);
  }

  // A new borehole with general data, layers, samples and data sequences, saved.
  std::unique_ptr<TVClass_VardokObject> NewSavedBorehole(qint32 loc, qint32 layers = 3, qint32 samples = 2,
                                                         qint32 values = 3) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    // Comes before the object is initialised with this type's definitions. NewSavedBoreholeIn does
    // not do this step: its callers prepare the type on their own handle first.
    Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, Db->ObjectTypeDefinitions(),
                                          QStringLiteral("BOR"));
    o->GENDATA_SetLongName(QStringLiteral("Borehole ") + QString::number(loc));
    // Both values are picked for what they can reveal later: the coordinate must arrive in the
    // registry row as the number 3512345.5, and the apostrophe in the remark must survive being
    // written to the database.
    o->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QStringLiteral("3512345.5"), true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("it's wet"), true, false);
    // Tables are addressed by the number of their kind throughout the tests: 1 is the general
    // data, 2 the layers, 8 the filters, 9 the samples, 10 the register of the data sequences, 11
    // their values and 16 the ground water.
    TVClass_Table* l = o->TABLES_TableNeeded(2);
    for (qint32 i = 0; i < layers; ++i)
      Row(l, {{"DEPTH", QString::number(0.5 * (i + 1))}, {"PETRO", QStringLiteral("S,u'") + QString::number(i)}});
    TVClass_Table* s = o->TABLES_TableNeeded(9);
    // Samples run from i to i + 0.25 and are called P1, P2 and so on. The id is fetched anew for
    // each row, after the previous row was appended, so that two samples do not get the same one.
    for (qint32 i = 0; i < samples; ++i)
      Row(s, {{"INVID", o->TABLES_GetNewInvID(s)}, {"INVZBEG", QString::number(i)}, {"INVZEND", QString::number(i + 0.25)},
              {"INVNAME", QStringLiteral("P") + QString::number(i + 1)}});
    TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    // Rows are filled by field index, 3 for the depth and 4 for the value. The value is i * 1.5,
    // but 0 where i % 7 is 3, so five rows give 0, 1.5, 3, 0 and 6 at the depths 0.01 to 0.05.
    // Several tests spell these numbers out and break when the rule changes.
    for (qint32 i = 0; i < values; ++i) {
      TVClass_Record* r = seq->AppendObjectRecord();
      r->SetValue(3, QString::number(0.01 * (i + 1)));
      r->SetValue(4, QString::number(i % 7 == 3 ? 0 : i * 1.5));
    }
    // The rows above went into a table of the sequence's own. This carries them over to the
    // summary tables, register and values, from which the sequences are saved, so it belongs after
    // the last change of a sequence and before the save.
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    // The registry row is inserted once, when the object is new; the save after it writes the data
    // tables. Later saves of the same object in these tests call OBJECT_SaveData alone.
    Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
    return o;
  }

  // A borehole with its long name only, saved through the object operations of a database item.
  std::unique_ptr<TVClass_VardokObject> NewSavedBoreholeIn(TVardokObjectDatabase& AObjects, TVClass_Database* ADb,
                                                           qint32 loc) {
    // Unlike NewSavedBorehole, the object is tied to a database item, which lets it read its
    // registry row by itself later on. The save runs with no options, and the handle must already
    // have the type BOR prepared.
    auto o = TVClass_VardokObject::Database_Create(ADb);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, AObjects.ObjectTypeDefinitions(),
                                          QStringLiteral("BOR"));
    o->GENDATA_SetLongName(QStringLiteral("Borehole ") + QString::number(loc));
    Service->OBJECT_LOCREGCmd(AObjects, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(AObjects, o.get(), 0);
    return o;
  }

  // A saved object of a type of its own, APrefix + "LOC", whose ground-water table
  // APrefix + "WATER" has the fields and the rows.
  std::unique_ptr<TVClass_VardokObject> NewSavedGroundWaterObject(
      const QString& APrefix, qint32 loc, const QStringList& AFields,
      std::initializer_list<std::initializer_list<std::pair<const char*, QString>>> ARows) {
    // For the prefix "WLV" this gives the structures WLVHEAD and WLVWATER and the type WLVLOC.
    // SetUp drops the tables by the names that follow from it, such as LOC_WLVWATER, so a new
    // prefix needs its names in that list as well.
    const QString head = APrefix + QStringLiteral("HEAD"), water = APrefix + QStringLiteral("WATER"),
                  type = APrefix + QStringLiteral("LOC");
    // The definitions have to be complete before the type is prepared on the handle below: first
    // the two structures, then the type that names them. A field is written as name, type letter
    // and two sizes, as in "WLSTART:N:8:2".
    object_test::AddStructure(Defs.get(), head, QStringLiteral("LOCHEAD"), 1, 1u << 0, APrefix,
                              {QStringLiteral("LONGNAME:C:60:0")});
    // The 16 given here is the number by which the rows are added further down. With another
    // number the call TABLES_TableNeeded(16) would not reach this structure.
    object_test::AddStructure(Defs.get(), water, QStringLiteral("LOCHEADN"), 16, 0, APrefix, AFields);
    object_test::AddType(Defs.get(), type, {head, water});
    Db->OBJECT_PrepareLinkedObjectTypes(type, 1);
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, Db->ObjectTypeDefinitions(), type);
    o->GENDATA_SetLongName(QStringLiteral("Levels ") + QString::number(loc));
    for (const auto& row : ARows) Row(o->TABLES_TableNeeded(16), row);
    Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
    return o;
  }

  // With both sets empty the whole object is loaded. A filled load set limits the load to those
  // table numbers, and a filled skip set leaves those out: Load(3, {}, MakeTabSet({11})) brings
  // everything but the sequence values. A failed load throws EVardokError instead of returning an
  // empty object.
  std::unique_ptr<TVClass_VardokObject> Load(qint32 loc, const TLTO_TabSet& load = {}, const TLTO_TabSet& skip = {}) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    Service->OBJECT_LoadData(*Db, o.get(), kPrj, loc, load, skip, 0);
    return o;
  }

  // Every data table of A has an equal table in B (same rows, record ids and values).
  static void ExpectEqualTables(TVClass_VardokObject* A, TVClass_VardokObject* B) {
    // Looks from A to B, so a table or a row set that exists in B alone goes unnoticed here. The
    // tests call it a second time with the arguments swapped to close that gap. Empty tables are
    // passed over, because an object may hold a table without rows that a loaded one does not
    // have.
    for (TVClass_Table* ta : A->ObjectDataTables()) {
      if (ta->GetRecordCount() == 0) continue;
      const QString desc = ta->TableDescriptor();
      TVClass_Table* tb = B->GetDataTables()->FindTableByDescriptor(desc);
      // A fatal failure ends this helper, not the test that called it; the test goes on with its
      // next statement.
      ASSERT_NE(tb, nullptr) << desc.toStdString();
      ASSERT_EQ(ta->GetRecordCount(), tb->GetRecordCount()) << desc.toStdString();
      for (qint32 r = 0; r < ta->GetRecordCount(); ++r) {
        EXPECT_EQ(ta->GetRecord(r)->RecordID, tb->GetRecord(r)->RecordID) << desc.toStdString();
        // The comparison starts at field 2, leaving out the first two fields; the record id is
        // compared on its own above. The values are compared as texts, so "0.5" and "0.50" would
        // count as different.
        for (qint32 f = 2; f < ta->FieldDefs()->Count(); ++f)
          EXPECT_EQ(ta->GetRecord(r)->GetValue(f), tb->GetRecord(r)->GetValue(f))
              << desc.toStdString() << " row " << r << " field " << f;
      }
    }
  }

  // Members are destroyed in reverse order, so the folder, declared first, is removed last, after
  // the connection to a database file in it is gone. The definitions likewise stand before the
  // handle that points to them.
  QTemporaryDir FDir;
  TDbServerEnv Env;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TFailingGateway> Gateway;
  std::unique_ptr<TVardokObjectDatabase> Db;
  std::unique_ptr<TVClass_DBData_Object> Service;
};

// The base case the other tests build on: what was saved is compared with a new object filled from
// the database, then the registry row is read on its own.
TEST_F(ObjectPersistence, SavedObjectLoadsBackEqual) {
  auto saved = NewSavedBorehole(17);
  EXPECT_EQ(Count("LOC_LOCREG"), 1);
  EXPECT_EQ(Count("LOC_PRBREG"), 2);
  auto loaded = Load(17);
  EXPECT_EQ(loaded->ObjectDescriptor(), QStringLiteral("BOR"));
  EXPECT_EQ(loaded->GetParams()->INVID(), QStringLiteral("AB12CD0017BOR000"));
  EXPECT_EQ(loaded->GENDATA_GetLongName(), QStringLiteral("Borehole 17"));
  EXPECT_EQ(loaded->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("it's wet"));
  EXPECT_TRUE(loaded->DataSeqDataLoaded);
  // Both directions are needed: the first finds what the load lost, the second what it added.
  ExpectEqualTables(saved.get(), loaded.get());
  ExpectEqualTables(loaded.get(), saved.get());
  // The sequence was created as "CPT" and is looked up as "cpt", so the lookup by name must not
  // depend on upper and lower case.
  ASSERT_NE(loaded->DATASEQ_FindTableByName(QStringLiteral("cpt")), nullptr);
  EXPECT_EQ(loaded->DATASEQ_FindTableByName(QStringLiteral("cpt"))->GetRecordCount(), 3);
  TObjectLOCRegistry reg;
  ASSERT_TRUE(Db->OBJECT_ReadLOCREG(kPrj, 17, reg));
  EXPECT_EQ(reg.LONGNAME, QStringLiteral("Borehole 17"));
  EXPECT_EQ(reg.ProjectGUID, QStringLiteral("{P}"));
  EXPECT_EQ(reg.LOCTYPE, QStringLiteral("BOR"));
  EXPECT_EQ(reg.INVID, QStringLiteral("AB12CD0017BOR000"));
  // An exact comparison of floating-point numbers works here because 3512345.5 has an exact binary
  // form; a coordinate such as 0.1 could come back slightly different from a numeric column.
  EXPECT_EQ(reg.XCOORD, 3512345.5);
  // The registry key is the project and the number together: an unused number in the right project
  // finds nothing, and neither does number 17 in another project.
  EXPECT_FALSE(Db->OBJECT_ReadLOCREG(kPrj, 18, reg));
  EXPECT_FALSE(Db->OBJECT_ReadLOCREG(QStringLiteral("OTHER1"), 17, reg));
}

// Every handle over a connection reads the registry; the catalogue is asked for its tables
// until one check finds them all, and again once the connection was closed: tables
// dropped in between are made anew.
TEST_F(ObjectPersistence, TheRegistryTablesAreLookedForOncePerConnection) {
  // The borehole is saved before the log is attached, so the questions asked while its tables are
  // made do not enter the counts.
  NewSavedBorehole(3);
  TVDODatabaseLogTarget log;
  // Counts the catalogue questions about LOC_LOCREG since the last call and empties the log, so
  // each expectation below covers just the load before it.
  auto catalogueQuestions = [&] {
    qint32 n = 0;
    for (const QString& line : log.Lines)
      if (line.contains(QStringLiteral("TABLEEXIST:")) && line.contains(QStringLiteral("LOC_LOCREG"))) ++n;
    log.Lines.clear();
    return n;
  };
  VDO_AttachLogTarget(&log);
  // A handle that lives for one load rules out that the handle itself remembers the tables: when
  // the second load asks nothing, the knowledge must belong to the connection.
  auto loadWithNewHandle = [&](qint32 loc) {
    TVardokObjectDatabase handle(Gateway.get(), Defs.get());
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    Service->OBJECT_LoadData(handle, o.get(), kPrj, loc, {}, {}, 0);
    return o;
  };
  EXPECT_EQ(loadWithNewHandle(3)->GENDATA_GetLongName(), QStringLiteral("Borehole 3"));
  EXPECT_EQ(catalogueQuestions(), 1);
  EXPECT_EQ(loadWithNewHandle(3)->GENDATA_GetLongName(), QStringLiteral("Borehole 3"));
  EXPECT_EQ(catalogueQuestions(), 0);

  Gateway->VDO_CloseDataBase();
  Gateway->VDO_OpenConnection(ConnectionString(), QString(), true);
  // (SQLite's file is new and empty; a server's tables are dropped.)
  for (const char* t : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG"}) {
    const QString name = Gateway->VDO_GetPrefixTabName(QString::fromLatin1(t));
    if (Gateway->VDO_TableExists(name)) Exec(VDO_DDLDropTable(Gateway->VDO_GetSchemaTabName(name)));
  }
  // The checks and drops just above may have asked for the same table, so they are thrown away;
  // the count that follows starts with the load.
  log.Lines.clear();
  try {
    // The load has to fail, since the registry was made anew and holds no rows. The message must
    // name the object as project and number, "AB12CD/3", and the one catalogue question shows that
    // closing the connection cleared what was remembered.
    loadWithNewHandle(3);
    ADD_FAILURE() << "an object loads without its registry row";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("AB12CD/3"))) << e.what();
  }
  VDO_AttachLogTarget(nullptr);
  EXPECT_EQ(catalogueQuestions(), 1);
  EXPECT_TRUE(Gateway->VDO_TableExists(Gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"))));
  EXPECT_EQ(Count("LOC_LOCREG"), 0);
}

// On the embedded database an object's tables are read in one read transaction of its
// own, ended also when a read fails; inside a caller's transaction none is begun and the
// caller's stays open.
TEST_F(ObjectPersistence, AnObjectsTablesAreReadInOneReadTransactionOfItsOwn) {
  sqlite3* handle = VDOSQLiteHandle(Gateway->NativeFDConnection());
  // The handle is null on the server databases, so the test skips itself there. Tracing and the
  // autocommit question below are SQLite calls and need the native handle.
  if (!handle) GTEST_SKIP() << "read transactions of the embedded database only";
  NewSavedBorehole(5);
  QStringList statements;
  // SQLite calls the function for each statement that starts to run and hands the list back
  // through the context pointer. The lambda captures nothing because a C callback cannot carry
  // captures. The list must outlive the trace, which is why the trace is switched off at the end
  // of the test.
  sqlite3_trace_v2(
      handle, SQLITE_TRACE_STMT,
      [](unsigned, void* AList, void* AStatement, void*) {
        static_cast<QStringList*>(AList)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(AStatement))));
        return 0;
      },
      &statements);
  // Matches whole statements: a "BEGIN" with any further word after it would not be counted, so
  // the expectations also pin the exact form of the statements.
  auto count = [&](const char* AText) {
    return qint32(statements.count(QString::fromLatin1(AText)));
  };
  EXPECT_EQ(Load(5)->GENDATA_GetLongName(), QStringLiteral("Borehole 5"));
  EXPECT_EQ(count("BEGIN"), 1);
  EXPECT_EQ(count("COMMIT"), 1);
  // Autocommit being on means that no transaction is open, so this proves that the load has ended
  // the one it began.
  EXPECT_TRUE(sqlite3_get_autocommit(handle));

  Gateway->VDO_BeginTransaction();
  // Cleared after the transaction was opened, so that the test's own BEGIN is not taken for one of
  // the load. Autocommit still being off afterwards shows that the load has not ended the caller's
  // transaction.
  statements.clear();
  EXPECT_EQ(Load(5)->GENDATA_GetLongName(), QStringLiteral("Borehole 5"));
  EXPECT_EQ(count("BEGIN"), 0);
  EXPECT_EQ(count("COMMIT"), 0);
  EXPECT_FALSE(sqlite3_get_autocommit(handle));
  Gateway->VDO_RollbackTransaction();

  // A layer table gone: its select fails mid-load.
  Exec(VDO_DDLDropTable(Gateway->VDO_GetSchemaTabName(Gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_BORLAYER")))));
  statements.clear();
  // One BEGIN was counted, so the read had started when the select on the missing table failed.
  // Autocommit being on again shows that the error path closed the transaction; whether by commit
  // or by rollback is left open.
  EXPECT_THROW(Load(5), EVardokError);
  EXPECT_EQ(count("BEGIN"), 1);
  EXPECT_TRUE(sqlite3_get_autocommit(handle));
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

// A number field comes back as its number's text (15 significant digits, a whole
// number without decimals), a text field as stored without the padding of fixed-width
// columns.
TEST_F(ObjectPersistence, LayerNumbersAndTextsLoadBackAsTheTableKeepsThem) {
  struct TCase {
    const char* Depth;
    const char* DepthBack;
    QString Petro;
    QString PetroBack;
  };
  // Each case has its own point: "3.0" loses its empty decimals, 0.30000000000000004 shrinks to
  // "0.3" at 15 significant digits, trailing blanks of a text are dropped, and the umlaut and the
  // dash must survive. The case with a null text expects an empty field back.
  const TCase cases[] = {
      {"-0.5", "-0.5", QStringLiteral("S,u'"), QStringLiteral("S,u'")},
      {"3.0", "3", QStringLiteral("S,u'  "), QStringLiteral("S,u'")},
      {"12.345", "12.345", QStringLiteral("\u00d6lsand, grau"), QStringLiteral("\u00d6lsand, grau")},
      {"0.30000000000000004", "0.3", QStringLiteral("G'"), QStringLiteral("G'")},
      {"1234567.25", "1234567.25", QString(), QString()},
      {"-20", "-20", QStringLiteral("T \u2013 U"), QStringLiteral("T \u2013 U")},
  };
  // Saved with no layers at first, so that the rows of the table below are the cases alone and row
  // r of the saved object belongs to case r.
  auto o = NewSavedBorehole(23, 0);
  TVClass_Table* layers = o->TABLES_TableNeeded(2);
  for (const TCase& c : cases) Row(layers, {{"DEPTH", QString::fromLatin1(c.Depth)}, {"PETRO", c.Petro}});
  Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  auto loaded = Load(23);
  const TVClass_Table* back = loaded->TABLES_FindTableByType(2);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetRecordCount(), qint32(std::size(cases)));
  const qint32 depth = back->FindFieldIndex(QStringLiteral("DEPTH"));
  const qint32 petro = back->FindFieldIndex(QStringLiteral("PETRO"));
  // The rows come back in depth order: each is found by its record id.
  for (qint32 r = 0; r < layers->GetRecordCount(); ++r) {
    const TCase& c = cases[r];
    const TVClass_Record* row = nullptr;
    // Pairing by position would compare the wrong rows: the depth -20 stands last in the cases but
    // comes first after the load.
    for (qint32 i = 0; i < back->GetRecordCount() && !row; ++i)
      if (back->GetRecord(i)->RecordID == layers->GetRecord(r)->RecordID) row = back->GetRecord(i);
    ASSERT_NE(row, nullptr) << c.Depth;
    EXPECT_EQ(row->GetValue(depth), QString::fromLatin1(c.DepthBack)) << c.Depth;
    EXPECT_EQ(row->GetValue(petro), c.PetroBack) << c.Depth;
  }
}

TEST_F(ObjectPersistence, LoadingInAUnitSystemConvertsAndAnUnknownOneIsRefused) {
  const QString centimetres = QStringLiteral("{0C4D1E1B-0000-4000-8000-00000000CCCC}");
  auto* layers = dynamic_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QStringLiteral("BORLAYER")));
  ASSERT_NE(layers, nullptr);
  // The layer depth gets the unit m and a second view in cm that is bound to one unit system. The
  // load later picks the view by that system's id, so the same id must be entered both in the view
  // and in the global list of systems.
  TVClass_FieldDef* depth = layers->FieldDefs()->FieldDef(layers->FindFieldIndex(QStringLiteral("DEPTH")));
  depth->SetField_Unit(QStringLiteral("m"));
  auto* view = depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(QStringLiteral("cm"));
  view->UnitSystems()->AddString(centimetres);
  // The object is loaded with the unit systems from a global list, so the list is created here and
  // freed at the end of the test. The system has to be in it before the load, or its id would be
  // refused like the unknown one below.
  TTestGlobalUnitSystem units;
  CreateVardokUnitSystems(QString());
  VardokUnitSystems->UnitSystems()->AddClassToCollection<TVClass_UnitSystem>()->SetGUID(centimetres);
  NewSavedBorehole(8);

  auto o = TVClass_VardokObject::Database_Create(nullptr);
  // The first layer was saved with the depth 0.5 in m and must read 50 in cm. The plain load after
  // it still gives 0.5, so the conversion belongs to the one load and changes nothing in the
  // database.
  Service->OBJECT_LoadData(*Db, o.get(), kPrj, 8, {}, {}, 0, centimetres);
  EXPECT_EQ(o->TABLES_FindTableByType(2)->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QStringLiteral("50"));
  auto plain = Load(8);
  EXPECT_EQ(plain->TABLES_FindTableByType(2)->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QStringLiteral("0.5"));

  auto refused = TVClass_VardokObject::Database_Create(nullptr);
  try {
    // An unknown system must not be ignored, because the object would then show metres under
    // another unit. The error has to carry both the cause and the general sentence that the object
    // could not be opened.
    Service->OBJECT_LoadData(*Db, refused.get(), kPrj, 8, {}, {}, 0, QStringLiteral("{NO-SUCH-SYSTEM}"));
    ADD_FAILURE() << "an unknown unit system loads";
  } catch (const EVardokError& e) {
    const QString text = QString::fromUtf8(e.what());
    EXPECT_TRUE(text.contains(QStringLiteral("Unknown unit system {NO-SUCH-SYSTEM}"))) << e.what();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be opened"))) << e.what();
  }
  FreeVardokUnitSystems();
}

// The customer load procedure "KORVAL" reads its layers from its own tables: one
// version per type row of the object's key, main layers and their sub-layers.
TEST_F(ObjectPersistence, CustomerLayersComeFromTheCustomerTables) {
  using object_test::AddStructure;
  AddStructure(Defs.get(), "BKXHEAD", "LOCHEAD", 1, 1u << 0, "BKX", {"LONGNAME:C:60:0", "PKEY:C:20:0"});
  AddStructure(Defs.get(), "BKKORTYP", "NONE", 18, 0, "BKX",
               {"LOCID:N:4:0", "RECID:N:4:0", "INTV:N:3:0", "TYPKEY:C:20:0", "TYPNAME:C:40:0"});
  AddStructure(Defs.get(), "BKKORSCH", "NONE", 19, 1u << 8, "BKX",
               {"LOCID:N:4:0", "RECID:N:4:0", "INTV:N:3:0", "LAYERID:N:4:0", "LAYERCNTR:N:4:0", "DEPTHFROM:N:20:4",
                "DEPTHTO:N:20:4", "PETRO:C:40:0"});
  object_test::AddType(Defs.get(), "BKX", {"BKXHEAD", "BKKORTYP", "BKKORSCH"});
  // The procedure is written in small letters here, so its name must be recognised without regard
  // to case.
  auto db = OpenDatabase(QStringLiteral("LocLoadProc=korval"));
  TVDOBASDatabase* gw = db->VDODatabase();
  auto run = [gw](const QString& sql) { gw->ExecuteSQL(sql); };
  for (const char* t : {"KOR_TYP", "KOR_BKSCH"}) {
    const QString name = gw->VDO_GetPrefixTabName(QString::fromLatin1(t));
    if (gw->VDO_TableExists(name)) run(VDO_DDLDropTable(gw->VDO_GetSchemaTabName(name)));
  }
  const QString typ = gw->VDO_GetPrefixTabName(QStringLiteral("KOR_TYP"));
  const QString sch = gw->VDO_GetPrefixTabName(QStringLiteral("KOR_BKSCH"));
  // These tables stand in for the customer's own: they know no project and no object number. The
  // object finds its types by MASTERKEY, which equals its PKEY field, and the layers by FKEY,
  // which equals TYPKEY.
  run(QStringLiteral("CREATE TABLE ") + typ + QStringLiteral(" (TYPKEY VARCHAR(20), MASTERKEY VARCHAR(20), TYPNAME VARCHAR(40))"));
  run(QStringLiteral("CREATE TABLE ") + sch +
       QStringLiteral(" (SKEY VARCHAR(20), FKEY VARCHAR(20), X1 VARCHAR(5), X2 VARCHAR(5), TEUFE_VON NUMERIC(10,2), "
                      "TEUFE_BIS NUMERIC(10,2), PARENT VARCHAR(20), PETRO VARCHAR(40))"));
  // The doubled apostrophe is SQL for the key M'1 that the object gets below, so the load has to
  // quote the key properly to find T1 and T2. T3 belongs to another key and must stay out.
  for (const char* row : {"'T1','M''1','first'", "'T2','M''1','second'", "'T3','M2','other'"})
    run(QStringLiteral("INSERT INTO ") + typ + QStringLiteral(" VALUES (") + QString::fromLatin1(row) + u')');
  // S2 is inserted before S1 although it lies deeper, so the result shows that the load sorts by
  // depth. S3 names S2 as its parent, which makes it a sub-layer, and S5 hangs on the foreign type
  // T3.
  for (const char* row : {"'S2','T1','','',150,320,'0','Clay'", "'S1','T1','','',0,150,'0','Sand'",
                          "'S3','T1','','',150,200,'S2','Silt lens'", "'S4','T2','','',0,500,'0','Gravel'",
                          "'S5','T3','','',0,900,'0','Rock'"})
    run(QStringLiteral("INSERT INTO ") + sch + QStringLiteral(" VALUES (") + QString::fromLatin1(row) + u')');

  // The handle is given the database item as well, because the procedure is a setting of that
  // item's connection.
  TVardokObjectDatabase korval(db->VDODatabase(), Defs.get(), db.get());
  korval.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BKX"), 1);
  auto o = TVClass_VardokObject::Database_Create(nullptr);
  o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, 3, korval.ObjectTypeDefinitions(), QStringLiteral("BKX"));
  o->GENDATA_SetFieldContent(QStringLiteral("PKEY"), QStringLiteral("M'1"), true, false);
  Service->OBJECT_LOCREGCmd(korval, o.get(), tecmd_insert);
  Service->OBJECT_SaveData(korval, o.get(), 0);

  auto loaded = TVClass_VardokObject::Database_Create(nullptr);
  Service->OBJECT_LoadData(korval, loaded.get(), kPrj, 3);
  const TVClass_Table* types = loaded->TABLES_FindTable(QStringLiteral("BKKORTYP"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->GetRecordCount(), 2);
  EXPECT_EQ(types->GetRecord(1)->GetValue(QStringLiteral("INTV")), QStringLiteral("2"));
  EXPECT_EQ(types->GetRecord(1)->GetValue(QStringLiteral("TYPKEY")), QStringLiteral("T2"));
  EXPECT_EQ(types->GetRecord(1)->GetValue(QStringLiteral("TYPNAME")), QStringLiteral("second"));
  const TVClass_Table* layers = loaded->TABLES_FindTable(QStringLiteral("BKKORSCH"));
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 4);
  QStringList rows;
  for (qint32 i = 0; i < layers->GetRecordCount(); ++i) {
    const TVClass_Record* r = layers->GetRecord(i);
    // Each row is joined as record id, version, sub-layer counter, the two depths and the text.
    // The customer depth 150 appears as 1.500, so it is divided by 100. Record ids run on over the
    // versions, 1 to 4, while the version number follows the type: T1 gives 1 and T2 gives 2.
    rows << QStringList{QString::number(r->RecordID), r->GetValue(QStringLiteral("INTV")), r->GetValue(QStringLiteral("LAYERCNTR")),
                        r->GetValue(QStringLiteral("DEPTHFROM")), r->GetValue(QStringLiteral("DEPTHTO")),
                        r->GetValue(QStringLiteral("PETRO"))}.join(u'|');
  }
  EXPECT_EQ(rows, (QStringList{QStringLiteral("1|1|0|0.000|1.500|Sand"), QStringLiteral("2|1|0|1.500|3.200|Clay"),
                               QStringLiteral("3|1|1|1.500|2.000|Silt lens"), QStringLiteral("4|2|0|0.000|5.000|Gravel")}));
  // The sub-layer belongs to the clay layer.
  EXPECT_EQ(layers->GetRecord(2)->GetValue(QStringLiteral("LAYERID")), layers->GetRecord(1)->GetValue(QStringLiteral("LAYERID")));
  // The version tables are built anew from the layer table after the load.
  ASSERT_NE(loaded->TTABS_FindTempTable(CatT_LayerDescription, 1), nullptr);
  // Version 1 holds Sand, Clay and the silt lens, the sub-layer included; version 2 holds Gravel
  // alone.
  EXPECT_EQ(loaded->TTABS_FindTempTable(CatT_LayerDescription, 1)->GetRecordCount(), 3);
  EXPECT_EQ(loaded->TTABS_FindTempTable(CatT_LayerDescription, 2)->GetRecordCount(), 1);
}

// The archive-number rule of the agency procedures counts the project's other
// objects with the same number; the number goes into the statement as a literal.
TEST_F(ObjectPersistence, ArchiveNumbersMustBeUniqueUnderTheAgencyProcedure) {
  object_test::AddStructure(Defs.get(), "WUMPSTM", "LOCHEAD", 1, 1u << 0, "WMP",
                            {"LONGNAME:C:60:0", "ARNUM:C:20:0", "TK25:C:4:0"});
  object_test::AddType(Defs.get(), "ABDBWUMP", {"WUMPSTM"});
  auto db = OpenDatabase(QStringLiteral("LocEditProc=WUMP"));
  TVardokObjectDatabase wump(db->VDODatabase(), Defs.get(), db.get());
  wump.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABDBWUMP"), 1);
  // Each object is saved at once, because the rule counts the rows in the database and not the
  // objects in memory.
  auto make = [&](qint32 loc, const char* archive) {
    auto o = TVClass_VardokObject::Database_Create(db.get());
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, wump.ObjectTypeDefinitions(),
                                          QStringLiteral("ABDBWUMP"));
    o->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QString::fromLatin1(archive), true, false);
    Service->OBJECT_LOCREGCmd(wump, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(wump, o.get(), 0);
    return o;
  };
  auto first = make(1, "A-1");
  // The apostrophe is there for the literal in the counting statement: unquoted, it would end the
  // text early and make the check fail for this number.
  auto second = make(2, "x'y");
  // The second argument says whether the object's own saved row is left out of the count. With
  // true "A-1" is unique; with false the object finds itself and the answer is no.
  EXPECT_TRUE(first->GENDATA_CHECK_WUMPARNUM(QStringLiteral("WUMPSTM"), true));   // only itself
  EXPECT_FALSE(first->GENDATA_CHECK_WUMPARNUM(QStringLiteral("WUMPSTM"), false));  // itself counts
  EXPECT_TRUE(second->GENDATA_CHECK_WUMPARNUM(QStringLiteral("WUMPSTM"), true));

  // Without a user interface the warning is only logged; the answer says it was given.
  EXPECT_FALSE(first->RUNTIME_SpecialWarningAfterEditAfterSave());
  // The number is changed in memory and not saved. The check takes the new value from the object
  // and finds the saved row of the first one, so the warning comes for the second object. The
  // first, asked just before, has no rival and gives none.
  second->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("A-1"), true, false);
  EXPECT_TRUE(second->RUNTIME_SpecialWarningAfterEditAfterSave());
  EXPECT_FALSE(first->RUNTIME_LocEditPELKA());
}

// A result object's name rebuilt from an object whose general data is class data: the
// names come from the object's registry row and stand alone.
TEST_F(ObjectPersistence, ClassDataNamesOfAChangedObjectComeFromItsRegistryRow) {
  // Bit 10 is what sets this head structure apart from the others in these tests, which carry bit
  // 0 alone; with it the general data counts as class data.
  object_test::AddStructure(Defs.get(), "CDTHEAD", "LOCHEAD", 1, (1u << 0) | (1u << 10), "CDT",
                            {"LONGNAME:C:60:0", "SHORTNAME:C:20:0", "NOTE:C:20:0"});
  object_test::AddType(Defs.get(), "CDTLOC", {"CDTHEAD"});
  auto db = OpenDatabase(QString());
  TVardokObjectDatabase objects(db->VDODatabase(), Defs.get(), db.get());
  objects.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("CDTLOC"), 1);
  auto o = TVClass_VardokObject::Database_Create(db.get());
  o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, 41, objects.ObjectTypeDefinitions(),
                                        QStringLiteral("CDTLOC"));
  o->GENDATA_SetLongName(QStringLiteral("Site C"));
  o->GENDATA_SetFieldContent(QStringLiteral("NOTE"), QStringLiteral("n"), true, false);
  Service->OBJECT_LOCREGCmd(objects, o.get(), tecmd_insert);
  Service->OBJECT_SaveData(objects, o.get(), 0);
  // A precondition for the name expected below: the registry row must already hold the long name,
  // since the name is rebuilt from there.
  ASSERT_EQ(o->LOCREG_GetFieldContent(QStringLiteral("LONGNAME")).toString(), QStringLiteral("Site C"));

  auto query = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* single = query->SingleQueries()->AddQuery();
  // The second argument is appended after the field's value. Joined plainly, the two visuals would
  // give "n - Site C !", but the result must be "Site C !", so the text built from NOTE is
  // dropped.
  single->GetVisuals()->AddVisual(QStringLiteral("R.NOTE"), QStringLiteral(" - "));
  single->GetVisuals()->AddVisual(QStringLiteral("R.LONGNAME"), QStringLiteral(" !"));
  TVClass_VQResultObject* found = query->GetQueryResult()->Objects()->AddLocationObject(kPrj, 41, QStringLiteral("old"));
  found->FoundBy = single;  // as the run that found it records
  // Starts as false, so the check at the end proves that the call has set it.
  bool founded = false;
  // The registry name replaces what the visuals before it built.
  EXPECT_EQ(query->GetChangedObjectName(found, o.get(), founded), QStringLiteral("Site C !"));
  EXPECT_TRUE(founded);
}

// The single query that found a result object in a run rebuilds its name after the object
// changed: by its update macro, else by its visual fields.
TEST_F(ObjectPersistence, AQueryRunRebuildsTheNamesOfTheObjectsItFound) {
  auto db = OpenDatabase(QString());
  TVardokObjectDatabase objects(db->VDODatabase(), Defs.get(), db.get());
  objects.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
  std::map<qint32, std::unique_ptr<TVClass_VardokObject>> saved;
  for (const qint32 loc : {51, 52}) {
    auto o = NewSavedBoreholeIn(objects, db.get(), loc);
    // Then changed, as an edit does before the names are rebuilt.
    o->GENDATA_SetLongName(QStringLiteral("Renamed ") + QString::number(loc));
    o->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("dry"), true, false);
    saved[loc] = std::move(o);
  }
  auto query = TVClass_VQQuery::CreateRoot();
  // Asking for the prefixed form of an empty table name yields the bare prefix; chopped(1) takes
  // off its last character, the separator. The prefix must not be empty for that.
  query->InitLocTypeQuery(QStringLiteral("BOR"), db->VDODatabase()->VDO_GetPrefixTabName(QString()).chopped(1));
  struct Case {
    const char* updateMacro;
    const char* name51;
    bool founded;
  };
  // Without a macro the name comes from the visual fields and the flag is expected to be false.
  // With the macro, $LONGNAME$ and $REMARK$ are replaced from the changed object, giving "Renamed
  // 51 (dry)", and the flag is true.
  const Case cases[] = {{"", "Renamed 51", false}, {"$LONGNAME$ ($REMARK$)", "Renamed 51 (dry)", true}};
  for (const Case& c : cases) {
    query->FirstSingleQuery()->SetVisualUpdateMacro(QString::fromUtf8(c.updateMacro));
    // The same query object runs once per case, so the mark of the previous run is taken back
    // before it is executed again.
    query->Executed = false;
    TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(db.get(), query.get(), nullptr, {tsqps_DisableDialog});
    ASSERT_EQ(query->ObjectCount(), 2);
    for (qint32 i = 0; i < query->ObjectCount(); ++i) {
      TVClass_VQResultObject* found = query->ObjectAt(i);
      EXPECT_EQ(found->VisName().trimmed(), QStringLiteral("Borehole ") + QString::number(found->LocationID()));
      // Starts as the opposite of what is expected, so a call that leaves the flag untouched fails
      // the check in both cases.
      bool founded = !c.founded;
      const QString name = query->GetChangedObjectName(found, saved.at(found->LocationID()).get(), founded);
      // The cases carry the expected name for object 51 alone; for 52 the found name and the flag
      // are checked.
      if (found->LocationID() == 51) {
        EXPECT_EQ(name, QString::fromUtf8(c.name51)) << c.updateMacro;
      }
      EXPECT_EQ(founded, c.founded) << c.updateMacro;
    }
  }
}

// Stored user SQL as query tools write it, closed by one ";", runs on every server; a second
// statement after it is refused before anything runs.
TEST_F(ObjectPersistence, UserSQLClosedByOneSemicolonRunsAndASecondStatementIsRefused) {
  auto db = OpenDatabase(QString());
  TVardokObjectDatabase objects(db->VDODatabase(), Defs.get(), db.get());
  objects.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
  NewSavedBoreholeIn(objects, db.get(), 61);
  const QString registry = db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString select =
      QStringLiteral("SELECT PRJ_ID, LOCID, LONGNAME FROM ") + registry + QStringLiteral(" WHERE LOCID = 61");
  struct Case {
    QString sql;
    bool runs;
  };
  // One closing semicolon is accepted, also with blanks and a line end around it. A statement
  // after it is refused, and so is a second semicolon with nothing behind it.
  const Case cases[] = {{select + u';', true},
                        {select + QStringLiteral(" ;\r\n"), true},
                        {select + QStringLiteral("; DROP TABLE ") + registry, false},
                        {select + QStringLiteral(";;"), false}};
  for (const Case& c : cases) {
    auto query = TVClass_VQQuery::CreateRoot();
    TVClass_VQSingleQuery* single = query->SingleQueries()->AddQuery();
    single->SetQueryType(gqsqt_UserSQL);
    single->GetUserSQL()->SetSQL(c.sql);
    auto run = [&] {
      TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(db.get(), query.get(), nullptr, {tsqps_DisableDialog});
    };
    if (c.runs) {
      run();
      ASSERT_EQ(query->ObjectCount(), 1) << c.sql.toStdString();
      EXPECT_EQ(query->ObjectAt(0)->LocationID(), 61);
    } else {
      // The query is refused as a whole: the SELECT in front of the second statement is harmless
      // by itself and still must not run.
      EXPECT_THROW(run(), EVardokError) << c.sql.toStdString();
    }
  }
  // The registry table still exists and holds its one row, so the DROP in the third case did not
  // reach the database.
  EXPECT_EQ(db->VDODatabase()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + registry).toInt(), 1);
}

// The customer project manager stores the project parameters as the defaults of
// the first "G1BORLOG" object of a project.
TEST_F(ObjectPersistence, ProjectParametersBecomeTheDefaultsOfTheFirstLogObject) {
  object_test::AddStructure(Defs.get(), "G1HEAD", "LOCHEAD", 1, 1u << 0, "G1B",
                            {"LONGNAME:C:60:0", "PROJNAME:C:60:0", "AUTHOR:C:60:0", "REPORTNO:C:20:0",
                             "PROJTITLE:C:60:0", "CLIENT:C:60:0", "GEOGRZONE:C:20:0"});
  object_test::AddType(Defs.get(), "G1BORLOG", {"G1HEAD"});
  Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("G1BORLOG"), 1);
  auto params = TVClass_ProjectParams::CreateLocal();
  params->SetPrjID(kPrj);
  params->SetPrjName(QStringLiteral("Harbour"));
  params->SetPrjAuthor(QStringLiteral("Jane"));
  // The extra parameters are taken by position: the first becomes REPORTNO and the second
  // PROJTITLE. No third one is added, so CLIENT stays empty and is missing from the lines checked
  // below.
  params->GetEnhancedProjectParams()->AddString(QStringLiteral("R-7"));
  params->GetEnhancedProjectParams()->AddString(QStringLiteral("Quay wall"));
  Service->LOCDEF_PrepareFirstG1BORLOGDefaults(*Db, *params);
  EXPECT_EQ(Service->OBJECT_KRELMEGeneralDataLines(*params),
            (QStringList{QStringLiteral("PROJNAME=Harbour"), QStringLiteral("AUTHOR=Jane"), QStringLiteral("REPORTNO=R-7"),
                         QStringLiteral("PROJTITLE=Quay wall")}));

  auto defaults = TVClass_VardokObject::Database_Create(nullptr);
  // The defaults are read back from the database into a new object, so the test covers the stored
  // defaults and not just the list of lines.
  ASSERT_TRUE(Service->LOCDEF_LoadDefaults(*Db, kPrj, QStringLiteral("G1BORLOG"), defaults.get()));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("PROJNAME")), QStringLiteral("Harbour"));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("AUTHOR")), QStringLiteral("Jane"));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("REPORTNO")), QStringLiteral("R-7"));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("PROJTITLE")), QStringLiteral("Quay wall"));
  EXPECT_EQ(defaults->GENDATA_GetFieldContent(QStringLiteral("CLIENT")), QString());
  // Other types than the three customer types: nothing, and no failure leaks out.
  EXPECT_NO_THROW(Service->LOCDEF_PrepareFirstCustomerDefaults(*Db, *params, QStringLiteral("G1BORLOG")));
  EXPECT_NO_THROW(Service->LOCDEF_PrepareFirstCustomerDefaults(*Db, *params, QStringLiteral("IBBORSND")));
}

TEST_F(ObjectPersistence, ChangesSaveAsDeleteUpdateInsertAndAnUnchangedObjectWritesNothing) {
  NewSavedBorehole(5);
  auto o = Load(5);
  TVClass_Table* layers = o->TABLES_FindTableByType(2);
  ASSERT_EQ(layers->GetRecordCount(), 3);
  layers->DeleteRecord(0);
  // After the deletion above, row 0 is the former second layer, at depth 1. It is marked as
  // updated by hand, as an editor of the table would do.
  TVClass_Record* changed = layers->GetRecord(0);
  changed->SetValue(QStringLiteral("PETRO"), QStringLiteral("G"));
  changed->SetRecordState(trst_update);
  // A new row under a number never loaded (the first free number would be the
  // deleted row's, which turns delete and insert into one update).
  TVClass_Record* added = layers->GetTableData()->AppendRecord(10, true);
  added->SetValue(QStringLiteral("DEPTH"), QStringLiteral("9"));
  added->SetValue(QStringLiteral("PETRO"), QStringLiteral("T"));

  TVDODatabaseLogTarget log;
  VDO_AttachLogTarget(&log);
  Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  QStringList statements;
  // Reduces the log to the kinds of statement that touch the layer table, in the order in which
  // they ran. The list is compared as a whole, so an additional statement or another order fails
  // too. Deletes come first, then updates, then inserts.
  for (const QString& line : log.Lines)
    for (const char* verb : {"DELETE FROM", "UPDATE ", "INSERT INTO"})
      if (line.contains(QString::fromLatin1(verb)) && line.contains(QStringLiteral("BORLAYER")))
        statements.append(QString::fromLatin1(verb).trimmed());
  EXPECT_EQ(statements, (QStringList{"DELETE FROM", "UPDATE", "INSERT INTO"})) << log.Lines.join(u'\n').toStdString();

  auto reloaded = Load(5);
  ExpectEqualTables(o.get(), reloaded.get());
  ExpectEqualTables(reloaded.get(), o.get());
  // The first layer after the load is the changed one: the former first row is gone and the added
  // row lies deeper, at 9.
  EXPECT_EQ(reloaded->TABLES_FindTableByType(2)->GetRecord(0)->GetValue(QStringLiteral("PETRO")), QStringLiteral("G"));

  // The object just loaded is saved without a change, and the log must stay empty. This depends on
  // the update flags being worked out from the data, not set by the load.
  log.Lines.clear();
  Service->OBJECT_SaveData(*Db, reloaded.get(), SaveOpt(slo_CalcUpdateFlags));
  EXPECT_TRUE(log.Lines.isEmpty()) << log.Lines.join(u'\n').toStdString();
}

TEST_F(ObjectPersistence, AFailureMidSaveLeavesTheDatabaseUnchanged) {
  NewSavedBorehole(8);
  auto before = Load(8);
  auto o = Load(8);
  // The changes reach three tables, the general data, the layers and the samples, so that the save
  // needs several batches and can fail at more than one place.
  o->GENDATA_SetLongName(QStringLiteral("renamed"));
  TVClass_Table* layers = o->TABLES_FindTableByType(2);
  layers->DeleteRecord(2);
  Row(layers, {{"DEPTH", QStringLiteral("4")}});
  TVClass_Table* samples = o->TABLES_FindTableByType(9);
  Row(samples, {{"INVID", o->TABLES_GetNewInvID(samples)}, {"INVZBEG", QStringLiteral("3")}});
  // Fails the save at its first, second and third batch in turn. The later the failure, the more
  // has already been written and must be undone.
  for (qint32 failAt : {1, 2, 3}) {
    Gateway->Batches = 0;
    Gateway->FailAtBatch = failAt;
    try {
      Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
      // Reached when the save throws nothing: the injected failure was then not hit, or it was
      // swallowed. FAIL ends the whole test.
      FAIL() << "no error at batch " << failAt;
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Errors().join(u'\n').contains(QStringLiteral("The object could not be saved.")));
    }
    // Disarmed before anything else touches the database, so that the checks below run without an
    // injected error.
    Gateway->FailAtBatch = -1;
    EXPECT_TRUE(Db->FLastSaveObjectFailed);
    // The state is read back from the database, because the object in memory still holds its
    // changes. The registry row is checked on its own: its long name is written along with the
    // object and must be undone too.
    auto after = Load(8);
    ExpectEqualTables(before.get(), after.get());
    ExpectEqualTables(after.get(), before.get());
    TObjectLOCRegistry reg;
    ASSERT_TRUE(Db->OBJECT_ReadLOCREG(kPrj, 8, reg));
    EXPECT_EQ(reg.LONGNAME, QStringLiteral("Borehole 8"));
    EXPECT_EQ(Count("LOC_PRBREG"), 2);
  }
  // The same object saves once the database works again.
  Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  EXPECT_FALSE(Db->FLastSaveObjectFailed);
  EXPECT_EQ(Count("LOC_PRBREG"), 3);
}

TEST_F(ObjectPersistence, LoadSetsAndDeferredDataSequences) {
  NewSavedBorehole(3);
  // Limited to the samples, the load brings no general data either, which is why the long name is
  // empty although the database has one. The sequences count as loaded: they were not asked for,
  // and nothing is left to fetch later.
  auto samples = Load(3, MakeTabSet({9}));
  EXPECT_EQ(samples->TABLES_GetRecordCount(9), 2);
  for (qint32 other : {2, 8, 10, 11}) EXPECT_EQ(samples->TABLES_FindTableByType(other), nullptr) << other;
  EXPECT_EQ(samples->GENDATA_GetLongName(), QString());
  EXPECT_TRUE(samples->DataSeqDataLoaded);

  // Skipping the values alone leaves the register present and the flag false. That marks the
  // sequences as still to be fetched, which OBJECT_CheckLoadDataSeqData then does.
  auto deferred = Load(3, {}, MakeTabSet({11}));
  EXPECT_FALSE(deferred->DataSeqDataLoaded);
  EXPECT_EQ(deferred->TABLES_FindTableByType(11), nullptr);
  ASSERT_NE(deferred->TABLES_FindTableByType(10), nullptr);
  Service->OBJECT_CheckLoadDataSeqData(*Db, deferred.get());
  EXPECT_TRUE(deferred->DataSeqDataLoaded);
  EXPECT_EQ(deferred->TABLES_GetRecordCount(11), 3);
  // Sequences are numbered from 1 here, not from 0.
  EXPECT_EQ(deferred->DATASEQ_GetTable(1)->GetRecordCount(), 3);
}

// The version tables of a loaded object's data sequences are its rows as loaded,
// however the object is used first; edits of them save and load back, each
// sequence on its own.
TEST_F(ObjectPersistence, DataSequenceVersionsAreTheLoadedRowsAndTheirEditsSave) {
  {
    // Five rows of CPT and four of Gamma, nine in the value table. Two sequences are needed to see
    // that an edit of one leaves the other alone.
    auto o = NewSavedBorehole(52, 1, 1, 5);
    TVClass_Table* gamma = o->DATASEQ_CreateNew(QStringLiteral("Gamma"));
    for (qint32 i = 0; i < 4; ++i) {
      TVClass_Record* r = gamma->AppendObjectRecord();
      r->SetValue(3, QString::number(0.5 * (i + 1)));
      r->SetValue(4, QString::number(10 + i));
    }
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }
  // Depth and value texts of a sequence's rows, in table order.
  auto rows = [](const TVClass_Table* t) {
    QStringList texts;
    for (qint32 i = 0; t && i < t->GetRecordCount(); ++i)
      texts.append(t->GetRecord(i)->GetValue(3) + u'/' + t->GetRecord(i)->GetValue(4) + u'#' +
                   QString::number(t->GetRecord(i)->RecordID));
    return texts;
  };
  const QStringList cpt{"0.01/0#1", "0.02/1.5#2", "0.03/3#3", "0.04/0#4", "0.05/6#5"};
  // The value table numbers the rows of both sequences from 1 (their line numbers meet).
  const QStringList gamma{"0.5/10#6", "1/11#7", "1.5/12#8", "2/13#9"};
  auto sequence = [](TVClass_VardokObject* o, const char* name) {
    return o->DATASEQ_FindTableByName(QString::fromLatin1(name));
  };
  // An edit as the sequence editor saves it: the sequence's register row is marked.
  auto edit = [this](TVClass_VardokObject* o, const TVClass_Table* ASequence) {
    o->DATASEQ_ReturnSndRegRecord(ASequence->TableDescriptor())->SetRecordState(trst_update);
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_SaveData(*Db, o, SaveOpt(slo_CalcUpdateFlags));
  };
  struct TCase {
    const char* What;
    std::function<void(TVClass_VardokObject*)> Use;
    QStringList Cpt, Gamma;
  };
  // Each case loads the object, treats it in one way and names the rows expected afterwards, both
  // in the object and in the database. The data are put back at the end of the loop, so the order
  // of the cases does not matter.
  const TCase cases[] = {
      {"read only", [](TVClass_VardokObject*) {}, cpt, gamma},
      // The value rows changed before the sequences are first used: the sequences
      // are still what was loaded.
      {"value rows changed first",
       [](TVClass_VardokObject* o) {
         // Changes the first value row and deletes the last, without saving. Were the sequences
         // split from the value table at first use, they would show 77 and lack a row.
         TVClass_Table* values = o->TABLES_FindTableByType(11);
         values->GetRecord(0)->SetValue(4, QStringLiteral("77"));
         values->DeleteRecord(values->GetRecordCount() - 1);
       },
       cpt, gamma},
      // Saved before the sequences were used: the save splits them again from the value table.
      {"another table saved",
       [this](TVClass_VardokObject* o) {
         o->GENDATA_SetLongName(QStringLiteral("renamed"));
         Service->OBJECT_SaveData(*Db, o, SaveOpt(slo_CalcUpdateFlags));
       },
       cpt, gamma},
      {"a value edited",
       [&](TVClass_VardokObject* o) {
         TVClass_Record* r = sequence(o, "cpt")->GetRecord(1);
         r->SetValue(4, QStringLiteral("2.25"));
         r->SetRecordState(trst_update);
         edit(o, sequence(o, "cpt"));
       },
       {"0.01/0#1", "0.02/2.25#2", "0.03/3#3", "0.04/0#4", "0.05/6#5"}, gamma},
      {"a row appended and one deleted",
       [&](TVClass_VardokObject* o) {
         TVClass_Table* t = sequence(o, "gamma");
         // The first Gamma row goes and 2.5/14 is added at the end. The numbers close up on
         // saving: the remaining rows become 6 to 8 and the new one 9, following the five rows of
         // CPT.
         t->DeleteRecord(0);
         TVClass_Record* r = t->AppendObjectRecord();
         r->SetValue(3, QStringLiteral("2.5"));
         r->SetValue(4, QStringLiteral("14"));
         edit(o, t);
       },
       cpt, {"1/11#6", "1.5/12#7", "2/13#8", "2.5/14#9"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto o = Load(52);
    ASSERT_EQ(o->TABLES_GetRecordCount(11), 9);
    // The value rows are made when first wanted; counting them makes none.
    EXPECT_TRUE(o->TABLES_FindTableByType(11)->GetTableData()->ItemsPending());
    c.Use(o.get());
    // Record numbers as stored: a saved object's rows are numbered again.
    auto values = [](QStringList ARows) {
      // Cuts the text at the "#", so "0.02/1.5#2" becomes "0.02/1.5".
      for (QString& r : ARows) r = r.section(u'#', 0, 0);
      return ARows;
    };
    EXPECT_EQ(values(rows(sequence(o.get(), "cpt"))), values(c.Cpt));
    EXPECT_EQ(values(rows(sequence(o.get(), "gamma"))), values(c.Gamma));
    auto reloaded = Load(52);
    EXPECT_EQ(rows(sequence(reloaded.get(), "cpt")), c.Cpt);
    EXPECT_EQ(rows(sequence(reloaded.get(), "gamma")), c.Gamma);
    // Back as it was for the next case.
    for (const auto& [name, want] : {std::pair{"cpt", cpt}, std::pair{"gamma", gamma}}) {
      TVClass_Table* t = sequence(reloaded.get(), name);
      t->ClearRecords();
      // Takes the texts apart again: for "0.02/1.5#2" the part before the slash is the depth, and
      // the rest up to the "#" is the value.
      for (const QString& row : want) {
        TVClass_Record* r = t->AppendObjectRecord();
        r->SetValue(3, row.section(u'/', 0, 0));
        r->SetValue(4, row.section(u'/', 1).section(u'#', 0, 0));
      }
    }
    // Both register rows are marked, since the rows of both sequences were replaced.
    for (const char* name : {"cpt", "gamma"})
      reloaded->DATASEQ_ReturnSndRegRecord(sequence(reloaded.get(), name)->TableDescriptor())->SetRecordState(trst_update);
    reloaded->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_SaveData(*Db, reloaded.get(), SaveOpt(slo_CalcUpdateFlags));
    // Fatal, because the next case would otherwise start from wrong data and report misleading
    // failures.
    auto restored = Load(52);
    ASSERT_EQ(rows(sequence(restored.get(), "cpt")), cpt);
    ASSERT_EQ(rows(sequence(restored.get(), "gamma")), gamma);
  }
}

// A sequence's values come with its register row on a whole load, and on their own
// when the register was loaded before them: either way a sequence without values
// beside one with values loads back as saved.
// The depths of a loaded sequence, in its version table and in the value table, give
// back their saved texts and read as those texts do, whatever their form: plain
// decimals, whole numbers, leading zeros, minus zero, long ones, exponents, words
// (no number: sorted first on load) and depths out of order (sorted on load).
TEST_F(ObjectPersistence, DataSequenceDepthsOfEveryFormLoadBackAsSaved) {
  struct TCase {
    std::vector<const char*> Depths;
    std::vector<const char*> Loaded;  // empty: as saved
  };
  // Unlike the numbers of a layer table, the depths keep their texts: "1.50" and "010.5" must come
  // back with their zeros, and 1e2 as written. The last two cases are reordered by the load: the
  // word comes before the numbers, and 2.5 moves behind 1.25 and 1.75.
  const TCase cases[] = {
      {{"-1.5", "-0.0", "0", "0.25", "1", "1.50", "010.5", "12.125", "1e2"}, {}},
      {{"123456789012.34", "1234567890123.45", "12345678901234.5"}, {}},
      {{"0.5", "1.0", "deep"}, {"deep", "0.5", "1.0"}},
      {{"2.5", "1.25", "1.75"}, {"1.25", "1.75", "2.5"}},
  };
  qint32 loc = 160;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Depths.front());
    // Each case gets an object of its own, from 161 on, so the cases cannot disturb one another.
    ++loc;
    Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, Db->ObjectTypeDefinitions(),
                                          QStringLiteral("BOR"));
    TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    for (const char* depth : c.Depths) {
      TVClass_Record* r = seq->AppendObjectRecord();
      r->SetValue(3, QString::fromLatin1(depth));
      // The value repeats the depth behind a "v", so a load that sorts the depths without moving
      // their values along is noticed.
      r->SetValue(4, QStringLiteral("v") + QString::fromLatin1(depth));
    }
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));

    auto loaded = Load(loc);
    const std::vector<const char*>& expected = c.Loaded.empty() ? c.Depths : c.Loaded;
    // The sequence's own table and the value table are checked alike. With a single sequence in
    // the object, both hold the same rows in the same order.
    for (const TVClass_Table* t : {static_cast<const TVClass_Table*>(loaded->DATASEQ_FindTableByName(QStringLiteral("CPT"))),
                                   static_cast<const TVClass_Table*>(loaded->TABLES_FindTableByType(11))}) {
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->GetRecordCount(), qint32(expected.size()));
      for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
        const QString depth = QString::fromLatin1(expected[size_t(i)]);
        const TVClass_Record* r = t->GetRecord(i);
        EXPECT_EQ(r->GetValue(3), depth);
        const double read = r->GetValueReal(3), fromText = StrParseFloat(depth);
        // A word is read as "not a number", and such a value is not equal even to itself, so that
        // case is accepted separately when both sides are NaN.
        EXPECT_TRUE(read == fromText || (std::isnan(read) && std::isnan(fromText))) << depth.toStdString();
        EXPECT_EQ(r->GetValue(4), QStringLiteral("v") + depth);
      }
    }
  }
}

TEST_F(ObjectPersistence, SequencesLoadAlikeWithTheirRegisterRowsOrAfterThem) {
  {
    // Four values in CPT and a second sequence without rows, hence two register rows and four
    // value rows in each way of loading.
    auto o = NewSavedBorehole(54, 1, 1, 4);
    o->DATASEQ_CreateNew(QStringLiteral("Empty"));
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }
  auto rows = [](const TVClass_Table* t) {
    QStringList texts;
    for (qint32 i = 0; t && i < t->GetRecordCount(); ++i)
      texts.append(t->GetRecord(i)->GetValue(3) + u'/' + t->GetRecord(i)->GetValue(4));
    return texts;
  };
  struct TCase {
    const char* What;
    std::function<std::unique_ptr<TVClass_VardokObject>()> Load;
  };
  // The three ways bring the values into the object together with the other tables, with the
  // register alone, or in a later step. The checks after the loop head are the same for each.
  const TCase cases[] = {
      {"whole object", [this] { return Load(54); }},
      {"register and values only", [this] { return Load(54, MakeTabSet({10, 11})); }},
      {"values after the register",
       [this] {
         auto o = Load(54, {}, MakeTabSet({11}));
         EXPECT_EQ(o->TABLES_FindTableByType(11), nullptr);
         Service->OBJECT_CheckLoadDataSeqData(*Db, o.get());
         return o;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto o = c.Load();
    ASSERT_NE(o->TABLES_FindTableByType(10), nullptr);
    EXPECT_EQ(o->TABLES_GetRecordCount(10), 2);
    EXPECT_EQ(o->TABLES_GetRecordCount(11), 4);
    EXPECT_EQ(rows(o->DATASEQ_FindTableByName(QStringLiteral("CPT"))),
              QStringList({"0.01/0", "0.02/1.5", "0.03/3", "0.04/0"}));
    EXPECT_EQ(rows(o->DATASEQ_FindTableByName(QStringLiteral("Empty"))), QStringList());
  }
}

// Readers on several threads of one loaded object all find the whole sequence.
TEST_F(ObjectPersistence, ThreadsReadingOneLoadedObjectFindItsWholeSequence) {
  // The sequence is long so that building its rows takes a while and the threads are likely to
  // overlap while it happens.
  NewSavedBorehole(53, 1, 1, 2000);
  auto o = Load(53);
  const TVClass_VardokObject* shared = o.get();
  // The lists have their full size before the threads start, and each thread writes to its own
  // element, so no lock is needed here. The -1 would show a reader that did not get as far as its
  // result.
  std::vector<qint32> counts(4, -1), values(4, -1);
  std::vector<std::thread> readers;
  // The index is captured by value. Captured by reference, it would have moved on, or be gone, by
  // the time the thread reads it.
  for (size_t i = 0; i < counts.size(); ++i)
    readers.emplace_back([&, i] {
      counts[i] = shared->DATASEQ_GetTable(1)->GetRecordCount();
      // The value rows too are made on the first of them that reads one.
      const TVClass_Table* v = shared->TABLES_FindTableByType(11);
      values[i] = 0;
      // Counts the rows whose depth field is filled. A row seen before it was completely made
      // would lower the count below 2000.
      for (qint32 r = 0; r < v->GetRecordCount(); ++r) values[i] += v->GetRecord(r)->GetValueEmpty(3) ? 0 : 1;
    });
  // The results and the shared object may be looked at safely only after the last reader has
  // ended.
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(counts, std::vector<qint32>(4, 2000));
  EXPECT_EQ(values, std::vector<qint32>(4, 2000));
}

TEST_F(ObjectPersistence, HistoryRowsNameTheCurrentUser) {
  auto o = NewSavedBorehole(4);
  auto loaded = Load(4);
  loaded->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("dry"), true, false);
  // The history row comes from the additional save option; the save that created the object ran
  // without it, so exactly one row is expected.
  Service->OBJECT_SaveData(*Db, loaded.get(), SaveOpt(slo_CalcUpdateFlags) | SaveOpt(slo_History));
  EXPECT_EQ(Count("HIS_BORHEAD"), 1);
  const QVariant user = Gateway->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT DB_USER FROM ") +
                                                       Gateway->VDO_GetPrefixTabName(QStringLiteral("HIS_BORHEAD")));
  // The stored name is compared after trimming possible column padding, and with the current name
  // cut to 40 characters, so a longer user name does not fail the test.
  EXPECT_EQ(user.toString().trimmed(), CurrentUserName().left(40));
}

TEST_F(ObjectPersistence, ProjectDefaultsReachNewObjects) {
  NewSavedBorehole(6);
  auto defaults = TVClass_VardokObject::Database_Create(nullptr);
  // The defaults are kept in an ordinary object under the number 9999. Storing them must leave
  // that number in the object, as the check further down shows.
  defaults->RUNTIME_Initialisation(kPrj, 9999, Db->ObjectTypeDefinitions(), QStringLiteral("BOR"));
  defaults->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("from defaults"), true, false);
  Service->LOCDEF_SetDefaults(*Db, kPrj, defaults.get(), true);
  EXPECT_EQ(Count("DEF_BORHEAD"), 1);
  EXPECT_EQ(defaults->ObjectID(), 9999);

  // Another project first, then this one: the defaults are read when the project changes.
  Service->LOCDEF_GetDefaults(*Db, QStringLiteral("BOR"), QStringLiteral("OTHER1"));
  Service->LOCDEF_GetDefaults(*Db, QStringLiteral("BOR"), kPrj);
  // The new object is not saved or loaded: the remark has to come from the defaults held by the
  // definitions, which the call for this project has just refreshed.
  auto fresh = TVClass_VardokObject::Database_Create(nullptr);
  fresh->RUNTIME_InitialisationNewInProject(QString(), kPrj, 7, Db->ObjectTypeDefinitions(), QStringLiteral("BOR"));
  EXPECT_EQ(fresh->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("from defaults"));

  // Changes one field of a saved object by a "NAME=value" line, without the caller loading the
  // object first.
  Service->OBJECT_ReplaceObjectGeneralData(*Db, kPrj, 6, {QStringLiteral("REMARK=replaced")});
  EXPECT_EQ(Load(6)->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("replaced"));
}

TEST_F(ObjectPersistence, RegistryColumnsAreReadOnlyByName) {
  auto databases = TVClass_Databases::CreateRoot();
  databases->AddDatabase(FDC_DataBase, QStringLiteral("OBJ"), QString(), false);
  TVClass_Database* item = databases->Database(0);
  item->VDODatabase()->VDO_OpenConnection(ConnectionString(), QString(), true);
  TVardokObjectDatabase db(item->VDODatabase(), Defs.get(), item);
  // The fixture's own handle is set aside and a local one put in its place, so that
  // NewSavedBorehole writes through the connection of the database item. The local handle lives on
  // the stack: it must be released from the pointer again before the old one is put back, or it
  // would be deleted.
  TVardokObjectDatabase* keep = Db.release();
  Db.reset(&db);
  NewSavedBorehole(9);
  auto o = TVClass_VardokObject::Database_Create(item);
  Service->OBJECT_LoadData(db, o.get(), kPrj, 9, MakeTabSet({1}), {}, 0);
  EXPECT_EQ(o->LOCREG_GetFieldContent(QStringLiteral("LONGNAME")).toString().trimmed(), QStringLiteral("Borehole 9"));
  // The text is not the name of a registry column, so the answer is an invalid value and no part
  // of it may reach a statement.
  EXPECT_FALSE(o->LOCREG_GetFieldContent(QStringLiteral("LONGNAME FROM X; --")).isValid());
  (void)Db.release();
  Db.reset(keep);
  // An object made without a database has no registry row to ask; it answers with an invalid value
  // and does not fail.
  auto orphan = TVClass_VardokObject::Empty_Create();
  EXPECT_FALSE(orphan->LOCREG_GetFieldContent(QStringLiteral("LONGNAME")).isValid());
}

// The registry structures every database handle serves are the catalogue's as it stands
// when the handle is made: a field added to the register's extension, and taken away
// again, shows in the handles made after it.
TEST_F(ObjectPersistence, RegistryStructuresFollowTheCatalogue) {
  // Makes a new handle for each question, because a handle takes the structures as they stand when
  // it is made. The structure is asked for in small letters.
  const auto registryFields = [this] {
    TVardokObjectDatabase handle(Gateway.get(), Defs.get());
    QStringList names;
    const TVClass_FieldDefs* fields = handle.DatabaseStructure(QStringLiteral("locreg"))->FieldDefs();
    for (qint32 i = 0; i < fields->Count(); ++i) names.append(fields->GetFieldName(i));
    return names;
  };
  const QStringList plain = registryFields();
  ASSERT_TRUE(plain.contains(QStringLiteral("LOCID")));
  EXPECT_FALSE(plain.contains(QStringLiteral("PRJ_ID")));
  EXPECT_EQ(registryFields(), plain);
  // The register's extension in the catalogue gains a field, and loses it again.
  TVClass_TableStructure* ext = SystemStructures()->GetSystemStructure(QStringLiteral("LOCREGSYSEXTSTR"));
  ASSERT_NE(ext, nullptr);
  // The system structures are global and outlive this test, so the added field has to be removed
  // again; otherwise it would show up in the registry of the tests that follow. It is expected
  // behind the existing fields.
  ext->FieldDefs()->AddField(QStringLiteral("XEXTRA"), QStringLiteral("C"), 20, 0);
  EXPECT_EQ(registryFields(), plain + QStringList{QStringLiteral("XEXTRA")});
  ext->FieldDefs()->RemoveField(QStringLiteral("XEXTRA"));
  EXPECT_EQ(registryFields(), plain);
}

// Sequence values keep every character: what the code page holds is stored in it as
// before (earlier blobs read the same), anything beyond it as UTF-8.
TEST_F(ObjectPersistence, DataSequenceValuesKeepEveryCharacter) {
  // From plain digits and an umlaut to a character outside the 16-bit range, Cyrillic letters with
  // the euro sign, and a letter with a combining accent beside a real question mark, which a lossy
  // conversion would also produce.
  const QStringList values{QStringLiteral("12.5"), QStringLiteral("Wert \u00fc"), QStringLiteral("Wert \u00fc \U0001F4A7"),
                           QStringLiteral("\u0416\u0438\u043b\u0430 \u20ac"), QStringLiteral("e\u0301 ?")};
  for (qsizetype v = 0; v < values.size(); ++v) {
    SCOPED_TRACE(values[v].toStdString());
    const qint32 loc = 40 + qint32(v);
    Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, loc, Db->ObjectTypeDefinitions(),
                                          QStringLiteral("BOR"));
    TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("Notes"));
    for (qint32 i = 1; i <= 2; ++i) {
      TVClass_Record* r = seq->AppendObjectRecord();
      r->SetValue(3, QString::number(i * 0.5));
      // The row number is put behind the value, so the two rows differ and a cut at the end of a
      // text would be seen.
      r->SetValue(4, values[v] + QString::number(i));
    }
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));

    auto loaded = Load(loc);
    const TVClass_Table* back = loaded->DATASEQ_FindTableByName(QStringLiteral("notes"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetRecordCount(), 2);
    EXPECT_EQ(back->GetRecord(0)->GetValue(4), values[v] + u'1');
    EXPECT_EQ(back->GetRecord(1)->GetValue(4), values[v] + u'2');
    // The stored text as every reader of the register gets it.
    const QString text = Db->OBJECT_ReadDataSequenceBlob(kPrj, loc, back->GetRecord(0)->GetValueInt(2),
                                                         loaded->TABLES_FindTableByType(10)->StructureDescriptor());
    // The stored form is one line per row: depth, tab, value, then carriage return and line feed.
    // For the value "12.5" the blob reads as 0.5, tab, 12.51 and 1, tab, 12.52, each with its line
    // end.
    EXPECT_EQ(text, QStringLiteral("0.5\t") + values[v] + QStringLiteral("1\r\n1\t") + values[v] + QStringLiteral("2\r\n"));
  }
}

TEST_F(ObjectPersistence, TheDefaultBoreholeTypeSavesAndLoadsBack) {
  // The library owns the definitions to which the handle below points, so it has to be declared
  // first and live until the end of the test.
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  TVardokObjectDatabase db(Gateway.get(), library.ObjectTypeDefinitions.get());
  const QString type = QString::fromUtf16(DefaultBoreholeObjectType);
  db.OBJECT_PrepareLinkedObjectTypes(type, 1);
  // The same round trip as for the test type, here with the structures of the built-in type. It
  // fills a date field, layers, a sample, a ground-water row and a sequence, so that several kinds
  // of table and field are covered.
  auto o = TVClass_VardokObject::Database_Create(nullptr);
  o->RUNTIME_InitialisationNewInProject(QString(), kPrj, 21, db.ObjectTypeDefinitions(), type);
  o->GENDATA_SetFieldContent(QStringLiteral("NAME"), QStringLiteral("B 21"), true, false);
  o->GENDATA_SetFieldContent(QStringLiteral("FINDEPTH"), QStringLiteral("12.5"), true, false);
  o->GENDATA_SetFieldContent(QStringLiteral("DRILLDAT"), QStringLiteral("15.01.2020"), true, false);
  TVClass_Table* layers = o->TABLES_TableNeeded(2);
  for (qint32 i = 1; i <= 3; ++i)
    Row(layers, {{"DEPTH", QString::number(i * 1.5)}, {"SOIL", QStringLiteral("S,u")}, {"LAYDESC", QStringLiteral("l")}});
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  Row(samples, {{"INVID", o->TABLES_GetNewInvID(samples)}, {"INVZBEG", QStringLiteral("1")}, {"SMPKIND", QStringLiteral("W")}});
  TVClass_Table* water = o->TABLES_TableNeeded(16);
  Row(water,
      {{"WDTGW", QStringLiteral("03.02.2021")}, {"WDSTGW", QStringLiteral("4.25")}, {"GWTYPE", QStringLiteral("GWR")}});
  TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("Gamma"));
  for (qint32 i = 1; i <= 4; ++i) {
    TVClass_Record* r = seq->AppendObjectRecord();
    r->SetValue(3, QString::number(i * 0.5));
    r->SetValue(4, QString::number(i * 10));
  }
  o->TTABS_UpdateSummaryTable(CatT_DataSequence);
  Service->OBJECT_LOCREGCmd(db, o.get(), tecmd_insert);
  Service->OBJECT_SaveData(db, o.get(), SaveOpt(slo_CalcUpdateFlags));

  auto loaded = TVClass_VardokObject::Database_Create(nullptr);
  Service->OBJECT_LoadData(db, loaded.get(), kPrj, 21);
  ExpectEqualTables(o.get(), loaded.get());
  ExpectEqualTables(loaded.get(), o.get());
  // The date must come back in the same day.month.year text, whatever date type the server stores
  // it in.
  EXPECT_EQ(loaded->GENDATA_GetFieldContent(QStringLiteral("DRILLDAT")), QStringLiteral("15.01.2020"));
  ASSERT_NE(loaded->DATASEQ_FindTableByName(QStringLiteral("gamma")), nullptr);
  EXPECT_EQ(loaded->DATASEQ_FindTableByName(QStringLiteral("gamma"))->GetRecordCount(), 4);
}

TEST_F(ObjectPersistence, AGroundWaterTableOfATypeOutsideTheBuiltInListDrawsAfterLoading) {
  // A type of its own whose ground-water table holds the drilling water levels.
  const auto o = NewSavedGroundWaterObject(QStringLiteral("WLV"), 31,
                                           {"DRILLDATE:D:10:0", "WLSTART:N:8:2", "WLEND:N:8:2", "BHDEPTH:N:8:2"},
                                           {{{"DRILLDATE", QStringLiteral("03.02.2021")},
                                             {"WLSTART", QStringLiteral("1.5")},
                                             {"WLEND", QStringLiteral("2.25")},
                                             {"BHDEPTH", QStringLiteral("6")}}});

  const std::unique_ptr<TVClass_VardokObject> loaded = Load(31);
  // The object as built and the object as loaded must give the same pictures, so a difference that
  // saving brings into the water table shows here.
  for (TVClass_VardokObject* object : {o.get(), loaded.get()}) {
    // The automatic calculation finds nothing for a type outside the built-in list; the pictures
    // must come from the fields of the named table instead.
    EXPECT_EQ(object->GWATER_FindAutoCalculation(), -1);
    TSVO_GWaterPics pics;
    qint32 drawType = -1;
    ASSERT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("WLVWATER"), pics, drawType));
    EXPECT_EQ(drawType, 9);
    // The start level at the top, the end level and the bottom mark at the borehole depth.
    ASSERT_EQ(pics.Count(), 3);
    EXPECT_DOUBLE_EQ(pics.Item(0)->LG, 0.0);
    // The field was entered as "1.5" and is defined with two decimals, so the picture shows
    // "1.50".
    EXPECT_EQ(pics.Item(0)->Txt2, QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(pics.Item(2)->LG, 6.0);
  }
}

TEST_F(ObjectPersistence, GroundWaterFieldsOfATypeOfItsOwnGiveTheirTextsToTheFirstDatedReadingOnly) {
  // Level fields in the ground-water table of a type outside the built-in list. The first
  // record is dated: the fallen level carries the texts, the risen and encountered ones after
  // it none; the rest level is no reading of the three and keeps them. The second record is
  // undated: every reading keeps the comment.
  const auto o = NewSavedGroundWaterObject(
      QStringLiteral("GWF"), 32,
      {"GW:N:8:2", "GWF:N:8:2", "GWS:N:8:2", "GWR:N:8:2", "GWDATUM:D:10:0", "GWZEIT:C:5:0", "GWCOMS:C:40:0"},
      {{{"GWF", QStringLiteral("2")},
        {"GWS", QStringLiteral("2.5")},
        {"GW", QStringLiteral("3")},
        {"GWR", QStringLiteral("1")},
        {"GWDATUM", QStringLiteral("03.02.2021")},
        {"GWZEIT", QStringLiteral("10:30")},
        {"GWCOMS", QStringLiteral("pumped")}},
       {{"GWS", QStringLiteral("4")}, {"GW", QStringLiteral("5")}, {"GWCOMS", QStringLiteral("late")}}});

  const std::unique_ptr<TVClass_VardokObject> loaded = Load(32);
  struct Picture {
    double depth;
    qint32 type;
    bool dated;
    const char* comment;
  };
  // Sorted by depth, not by the order of the fields: the first record gives the depths 1, 2, 2.5
  // and 3, the second 4 and 5. Texts start with a carriage return, so an empty comment and a
  // comment line can be told apart.
  const Picture expected[] = {{1, 4, true, "\rpumped"}, {2, 2, true, "\rpumped"}, {2.5, 3, false, ""},
                              {3, 1, false, ""},        {4, 3, false, "\rlate"},  {5, 1, false, "\rlate"}};
  for (TVClass_VardokObject* object : {o.get(), loaded.get()}) {
    TSVO_GWaterPics pics;
    qint32 drawType = -1;
    ASSERT_TRUE(object->GWATER_CalculatePictures(QStringLiteral("GWFWATER"), pics, drawType));
    EXPECT_EQ(drawType, 0);
    ASSERT_EQ(pics.Count(), qint32(std::size(expected)));
    for (qint32 i = 0; i < pics.Count(); ++i) {
      const Picture& e = expected[i];
      EXPECT_DOUBLE_EQ(pics.Item(i)->LG, e.depth) << i;
      EXPECT_EQ(pics.Item(i)->GWType, e.type) << i;
      EXPECT_EQ(pics.Item(i)->Txt2, QString::fromUtf8(e.comment)) << i;
      // The form of the date is left open apart from the year, while the time must stand at the
      // end as "10:30h" after two blanks.
      if (e.dated) {
        EXPECT_TRUE(pics.Item(i)->Txt.startsWith(u'\r')) << i;
        EXPECT_TRUE(pics.Item(i)->Txt.contains(QStringLiteral("2021"))) << i;
        EXPECT_TRUE(pics.Item(i)->Txt.endsWith(QStringLiteral("  10:30h"))) << i;
      } else {
        EXPECT_TRUE(pics.Item(i)->Txt.isEmpty()) << i;
      }
    }
  }
}

TEST_F(ObjectPersistence, AnImportedDataSequenceOf10000RowsSavesAndLoadsBackEqual) {
  // One row per line, the depth and the value separated by a blank: the first line is "0.01 0.25".
  // The values repeat after 97 rows, the depths rise to 100.00.
  QByteArray text;
  for (qint32 i = 1; i <= 10000; ++i)
    text += QByteArray::number(i * 0.01, 'f', 2) + ' ' + QByteArray::number((i % 97) * 0.25, 'f', 2) + "\r\n";
  const QString file = FDir.filePath(QStringLiteral("cpt.txt"));
  QFile f(file);
  // Opened without text mode, so the line ends stay exactly as written on every platform.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  f.close();
  auto filter = TVClass_DataSeqImportFilter::CreateRoot();
  filter->SetDepthColumn(1);
  // The file has no heading line and all 10000 rows are expected from the import, so a data start
  // of 2 must not cost a row.
  filter->SetDataStart(2);
  filter->SetDecimalDelimiter(QStringLiteral("."));
  filter->SetSeriesCount(1);
  filter->SetSeriesName(0, QStringLiteral("qc"));
  filter->SetSeriesDecimals(0, 2);
  filter->ImportFileName = file;

  auto o = TVClass_VardokObject::Database_Create(nullptr);
  Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
  o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), kPrj, 31, Db->ObjectTypeDefinitions(),
                                        QStringLiteral("BOR"));
  o->DATASEQ_Import(filter.get());
  // Checked before saving, so that a row lost in the import is not blamed on the database.
  ASSERT_EQ(o->DATASEQ_FindTableByName(QStringLiteral("qc"))->GetRecordCount(), 10000);
  Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
  Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));

  auto loaded = Load(31);
  const TVClass_Table* a = o->DATASEQ_FindTableByName(QStringLiteral("qc"));
  const TVClass_Table* b = loaded->DATASEQ_FindTableByName(QStringLiteral("qc"));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->GetRecordCount(), 10000);
  // The fatal assertion stops at the first difference; with a plain expectation one systematic
  // error would print thousands of messages.
  for (qint32 i = 0; i < 10000; ++i)
    for (const char* field : {"DEPTH", "SNDVALUE"})
      ASSERT_EQ(b->GetRecord(i)->GetValue(QString::fromLatin1(field)), a->GetRecord(i)->GetValue(QString::fromLatin1(field)))
          << field << " of row " << i;
}

TEST_F(ObjectPersistence, QuestionsAndLoadChangeSaveSteps) {
  auto saved = NewSavedBorehole(41);
  // The id is given by hand and saved, then asked for without loading the object. It becomes part
  // of the saved state with which the object is compared at the end.
  saved->GENDATA_SetFieldContent(QStringLiteral("VARDOKGUID"), QStringLiteral("{G-41}"), true, false);
  Service->OBJECT_SaveData(*Db, saved.get(), SaveOpt(slo_CalcUpdateFlags));
  EXPECT_EQ(Service->OBJECT_GetGUID(*Db, kPrj, 41), QStringLiteral("{G-41}"));

  // Without SEP3 layer tables there are no versions, for the project or the object.
  QStringList versions;
  // The number -1 asks for the whole project and gives an empty title. For a single object the
  // title is the content of the field named in the last argument, here the long name.
  EXPECT_EQ(Service->OBJECT_ReadSEP3LayerVersions(*Db, kPrj, -1, versions, QString()), QString());
  EXPECT_EQ(Service->OBJECT_ReadSEP3LayerVersions(*Db, kPrj, 41, versions, QStringLiteral("LONGNAME")),
            QStringLiteral("Borehole 41"));
  EXPECT_TRUE(versions.isEmpty());
  EXPECT_FALSE(Service->HALDEN_HasResultObject(*Db, QStringLiteral("{R}")));

  // Rewriting the sequences as blobs and regenerating texts of an object without
  // ground-description data leave the object as it was.
  Service->OBJECT_ConvertSndToBlob(*Db, kPrj, 41);
  Service->OBJECT_CalculateGeolDesc(*Db, kPrj, 41, true);
  auto loaded = Load(41);
  ExpectEqualTables(saved.get(), loaded.get());
  ExpectEqualTables(loaded.get(), saved.get());
}


// The filter "7" from 2.5 to 4.00 m of borehole B1, and samples of the sign codes "KP"
// (sample type 1) and "SP" (type 2) served by the dictionary "PROBEN".
TEST_F(ObjectPersistence, MeasuringPointNamesForPickLists) {
  auto* filters = static_cast<TVClass_TableStructure*>(Defs->FindObjectTypeCoreStructure(QStringLiteral("BOR"), QStringLiteral("BORFILTR")));
  auto* samples = static_cast<TVClass_TableStructure*>(Defs->FindObjectTypeCoreStructure(QStringLiteral("BOR"), QStringLiteral("BORSAMPL")));
  ASSERT_NE(filters, nullptr);
  ASSERT_NE(samples, nullptr);
  // The unit is set on the filters' depth alone, which is why the filter names below end in "m)"
  // and the sample names do not.
  filters->FieldDefs()->FindFieldDef(QStringLiteral("INVZBEG"))->SetField_Unit(QStringLiteral("m"));
  TVClass_FieldDef* sign = samples->FieldDefs()->FindFieldDef(QStringLiteral("SMPKIND"));
  sign->SetUseForSign(1, true);
  sign->SetField_Dic(QStringLiteral("PROBEN"));
  auto dictionary = TVClass_Dictionary::CreateRoot();
  dictionary->Codes()->CODE_Add(QStringLiteral("KP"), QStringLiteral("Core sample"), QString())->CodeTypes()->Types()->AddID(1);
  dictionary->Codes()->CODE_Add(QStringLiteral("SP"), QStringLiteral("Other sample"), QString())->CodeTypes()->Types()->AddID(2);
  // The access function is global and refers to the local dictionary. The guard below is declared
  // after the dictionary, so it is destroyed first and takes the function away before the
  // dictionary is gone, even when an assertion ends the test early.
  TableDictionaryAccess().GetDictionary = [&](const QString& d) { return d == u"PROBEN" ? dictionary.get() : nullptr; };
  struct TReset {
    ~TReset() { TableDictionaryAccess() = TTableDictionaryAccess(); }
  } reset;

  // Made without samples, so the two added below are the only ones and their order is known.
  auto o = NewSavedBorehole(52, 1, 0, 1);
  o->GENDATA_SetFieldContent(QStringLiteral("SHORTNAME"), QStringLiteral("B1"), true, false);
  TVClass_Table* f = o->TABLES_TableNeeded(8);
  Row(f, {{"INVID", o->TABLES_GetNewInvID(f)}, {"INVNAME", QStringLiteral("7")}, {"INVZBEG", QStringLiteral("2.5")},
          {"INVZEND", QStringLiteral("4.00")}});
  Row(f, {{"INVID", o->TABLES_GetNewInvID(f)}, {"INVNAME", QStringLiteral("F12")}, {"INVZBEG", QStringLiteral("10")},
          {"INVZEND", QStringLiteral("12.126")}});
  TVClass_Table* s = o->TABLES_TableNeeded(9);
  Row(s, {{"INVID", o->TABLES_GetNewInvID(s)}, {"INVNAME", QStringLiteral("1")}, {"INVZBEG", QStringLiteral("1")},
          {"INVZEND", QStringLiteral("1.5")}, {"SMPKIND", QStringLiteral("KP")}});
  Row(s, {{"INVID", o->TABLES_GetNewInvID(s)}, {"INVNAME", QStringLiteral("2")}, {"INVZBEG", QStringLiteral("3")},
          {"INVZEND", QStringLiteral("3.5")}, {"SMPKIND", QStringLiteral("SP")}});
  // The registry row exists already from the first save, so it is updated here and not inserted;
  // the short name was set after that.
  Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_update);
  Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  const QString f1 = f->GetRecord(0)->GetValue(QStringLiteral("INVID"));
  const QString s1 = s->GetRecord(0)->GetValue(QStringLiteral("INVID"));
  const QString s2 = s->GetRecord(1)->GetValue(QStringLiteral("INVID"));

  QStringList ids, names;
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_FilReg, 0, ids, names, mponlt_simple);
  EXPECT_EQ(ids, QStringList({f1, f->GetRecord(1)->GetValue(QStringLiteral("INVID"))}));
  // A name made of digits is padded to three places, so "7" becomes "007", while "F12" stays.
  // Depths lose their trailing zeros and are rounded to two decimals: 4.00 gives 4 and 12.126
  // gives 12.13.
  EXPECT_EQ(names, QStringList({QStringLiteral("B1 : 007 (2.5 - 4m)"), QStringLiteral("B1 : F12 (10 - 12.13m)")}));

  // A first INVID selects that point; the dictionary form carries INVID and raw name.
  ids = QStringList{f1};
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_FilReg, 0, ids, names, mponlt_dictionary);
  EXPECT_EQ(ids, QStringList{f1});
  // The dictionary form joins the id, the display name and the raw name by tabs; the raw name
  // stays "7", without the padding.
  EXPECT_EQ(names, QStringList{f1 + QStringLiteral("\tB1 : 007 (2.5 - 4m)\t7")});

  // Samples: all, those of a sample type, none of an unused type; their depth field has
  // no unit.
  ids.clear();
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_PrbReg, 0, ids, names, mponlt_simple);
  EXPECT_EQ(ids, QStringList({s1, s2}));
  ids.clear();
  // The type goes through the dictionary: type 2 belongs to the code "SP", which the second sample
  // carries.
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_PrbReg, 2, ids, names, mponlt_simple);
  EXPECT_EQ(ids, QStringList{s2});
  EXPECT_EQ(names, QStringList{QStringLiteral("B1 : 002 (3 - 3.5)")});
  ids.clear();
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_PrbReg, 7, ids, names, mponlt_simple);
  EXPECT_TRUE(ids.isEmpty());
  // The names still held the answer of the previous question, so an empty result must also clear
  // the list.
  EXPECT_TRUE(names.isEmpty());

  // The object itself; an unknown register type and an unknown object list nothing.
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_LocReg, 0, ids, names, mponlt_dictionary);
  ASSERT_EQ(ids.size(), 1);
  EXPECT_EQ(names, QStringList{ids[0] + QStringLiteral("\tBorehole 52\tB1")});
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 52, mprt_Unknown, 0, ids, names, mponlt_simple);
  EXPECT_TRUE(ids.isEmpty() && names.isEmpty());
  // Object 53 was not saved in this test. A missing object is no error here and simply leaves both
  // lists empty.
  Service->OBJECT_ReadMesPointNames(*Db, kPrj, 53, mprt_FilReg, 0, ids, names, mponlt_simple);
  EXPECT_TRUE(ids.isEmpty() && names.isEmpty());
}

// Foundation-analysis result rows name the result (OBJECTGUID) and an option per object.
TEST_F(ObjectPersistence, FoundationAnalysisObjectsOfAResultOrAProject) {
  // The test makes this table itself, since no structure of the definitions describes it. SetUp
  // drops it by name before the next test on a server.
  const QString table = Gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_G1GROOPT"));
  Exec(QStringLiteral("CREATE TABLE ") + table +
       QStringLiteral(" (PRJ_ID VARCHAR(6), LOCID INTEGER, RECID INTEGER, OBJECTGUID VARCHAR(38), OBJECTOPT INTEGER)"));
  Db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABC"), 1);
  auto add = [&](const QString& prj, qint32 loc, const QString& name, const QString& guid, qint32 opt) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QStringLiteral("{P}"), prj, loc, Db->ObjectTypeDefinitions(), QStringLiteral("ABC"));
    o->GENDATA_SetLongName(name);
    Service->OBJECT_LOCREGCmd(*Db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Db, o.get(), SaveOpt(slo_CalcUpdateFlags));
    Exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (PRJ_ID, LOCID, RECID, OBJECTGUID, OBJECTOPT) VALUES ('") +
         prj + QStringLiteral("', ") + QString::number(loc) + QStringLiteral(", 1, '") + guid + QStringLiteral("', ") +
         QString::number(opt) + u')');
  };
  // Chosen so that each filter gives another list: {R1} spans two projects, the options differ
  // within it, and the names are not entered in alphabetical order.
  add(kPrj, 61, QStringLiteral("Zeta"), QStringLiteral("{R1}"), 1);
  add(kPrj, 62, QStringLiteral("Alpha"), QStringLiteral("{R1}"), 2);
  add(kPrj, 63, QStringLiteral("Mid"), QStringLiteral("{R2}"), 1);
  add(QStringLiteral("XY34EF"), 64, QStringLiteral("Beta"), QStringLiteral("{R1}"), 1);

  // Returns the long names in the order in which the objects were read. The option 0 stands for
  // any option.
  auto names = [&](const QString& guid, qint32 opt, const QString& type = QStringLiteral("ABC")) {
    std::vector<std::unique_ptr<TV_Vardok>> objects;
    Service->HALDEN_ReadObjects(*Db, kPrj, type, objects, opt, guid, true);
    QStringList r;
    for (const auto& o : objects) r.append(static_cast<TVClass_VardokObject*>(o.get())->GENDATA_GetLongName());
    return r;
  };
  // With a result id the project does not count: Beta belongs to another project and is listed.
  // Without an id the question is limited to the given project, so Beta is missing and Mid
  // appears. The lists come sorted by name.
  EXPECT_EQ(names(QStringLiteral("{R1}"), 0), QStringList({"Alpha", "Beta", "Zeta"}));
  EXPECT_EQ(names(QStringLiteral("{R1}"), 1), QStringList({"Beta", "Zeta"}));
  EXPECT_EQ(names(QString(), 0), QStringList({"Alpha", "Mid", "Zeta"}));
  EXPECT_EQ(names(QString(), 1), QStringList({"Mid", "Zeta"}));
  // The apostrophe must be taken as part of the id: the answer is an empty list, not a failing
  // statement.
  EXPECT_TRUE(names(QStringLiteral("{R'1}"), 0).isEmpty());
  EXPECT_TRUE(names(QStringLiteral("{R1}"), 0, QStringLiteral("NOTYPE")).isEmpty());
  EXPECT_TRUE(Service->HALDEN_HasResultObject(*Db, QStringLiteral("{R2}")));

  // Objects without general-data class data give no class data.
  std::vector<std::unique_ptr<TV_Vardok>> data;
  Service->HALDEN_ReadObjects(*Db, kPrj, QStringLiteral("ABC"), data, 0, QStringLiteral("{R1}"), false);
  EXPECT_TRUE(data.empty());
}


// Each object of a bulk run is saved in its own transaction: a missing object and one
// whose save fails are reported, the others keep their change.
TEST_F(ObjectPersistence, BulkRunsChangeEachObjectInItsOwnTransaction) {
  for (qint32 loc : {71, 72, 73}) NewSavedBorehole(loc, 1, 1, 1);
  // Loads the general data alone and reads the remark from the database, so the answer does not
  // depend on any object in memory.
  auto remark = [&](qint32 loc) { return Load(loc, MakeTabSet({1}))->GENDATA_GetFieldContent(QStringLiteral("REMARK")); };
  // Arms the failure for object 72 at its first batch and disarms it for the others. The counter
  // is set to 0 for each object, because the batches of the objects before it would otherwise be
  // counted too.
  auto step = [&](TVardokObjectDatabase& db, const QString& prj, qint32 loc) {
    Gateway->Batches = 0;
    Gateway->FailAtBatch = loc == 72 ? 1 : -1;
    Service->OBJECT_ReplaceObjectGeneralData(db, prj, loc, {QStringLiteral("REMARK=bulk")});
  };
  TObjectBulkRun run = Service->OBJECT_BulkRun(*Db, {{kPrj, 71}, {kPrj, 99}, {kPrj, 72}, {kPrj, 73}}, step);
  Gateway->FailAtBatch = -1;
  EXPECT_EQ(run.Total, 4);
  EXPECT_EQ(run.Succeeded, 2);
  EXPECT_FALSE(run.Aborted);
  EXPECT_EQ(run.Report(), QStringLiteral("2 of 4 objects succeeded"));
  // Failures are listed in the order of the run, each beginning with project and number. Object 99
  // does not exist and 72 fails on saving; 73 after them is still processed.
  ASSERT_EQ(run.Failures.size(), 2);
  EXPECT_TRUE(run.Failures[0].startsWith(kPrj + QStringLiteral("/99: ")));
  EXPECT_TRUE(run.Failures[1].startsWith(kPrj + QStringLiteral("/72: ")));
  EXPECT_EQ(remark(71), QStringLiteral("bulk"));
  // The failed object keeps the remark from its creation, so its transaction was undone without
  // touching the change made to 71.
  EXPECT_EQ(remark(72), QStringLiteral("it's wet"));
  EXPECT_EQ(remark(73), QStringLiteral("bulk"));

  // An abort during the second object ends the run as aborted, never as success.
  struct TClearAbort {
    // The flag is global, so it is cleared even when an assertion ends the test early; left set,
    // it would abort later runs.
    ~TClearAbort() { GlobalAbortFlag = false; }
  } clear;
  // The step for 72 returns normally after raising the flag, yet the run counts one success: the
  // object during which the abort came is not counted. 71 keeps its second change, and 73 is not
  // reached and still reads "bulk".
  auto aborting = [&](TVardokObjectDatabase& db, const QString& prj, qint32 loc) {
    if (loc == 72) {
      GlobalAbortFlag = true;
      return;
    }
    Service->OBJECT_ReplaceObjectGeneralData(db, prj, loc, {QStringLiteral("REMARK=second")});
  };
  run = Service->OBJECT_BulkRun(*Db, {{kPrj, 71}, {kPrj, 72}, {kPrj, 73}}, aborting);
  EXPECT_TRUE(run.Aborted);
  EXPECT_EQ(run.Report(), QStringLiteral("aborted"));
  EXPECT_EQ(run.Succeeded, 1);
  EXPECT_EQ(remark(71), QStringLiteral("second"));
  EXPECT_EQ(remark(73), QStringLiteral("bulk"));
}


// A bulk formula run over two objects and a missing one: each object found gets its
// formulas and record GUIDs saved.
TEST_F(ObjectPersistence, FormulasAreRecalculatedAndSavedObjectByObject) {
  auto* samples = static_cast<TVClass_TableStructure*>(Defs->FindObjectTypeCoreStructure(QStringLiteral("BOR"), QStringLiteral("BORSAMPL")));
  ASSERT_NE(samples, nullptr);
  TVClass_CalcFormula* f = samples->CalcFormulas()->AddFormula();
  // The formula takes the upper depth of a sample and writes it plus 10 into the lower one.
  // Overwriting must be on, because the saved samples already have a lower depth.
  f->SetFormula(QStringLiteral("$INVZBEG$ + 10"));
  f->SetDestination(QStringLiteral("INVZEND"));
  f->SetActive(true);
  f->SetOverwrite(true);
  // The definitions are also made known globally for the run. The guard removes them when the test
  // ends, before the fixture deletes the object they point to.
  SetGlobalObjectTypeDefinitions(Defs.get());
  struct TReset {
    ~TReset() { SetGlobalObjectTypeDefinitions(nullptr); }
  } reset;
  for (qint32 loc : {81, 82}) NewSavedBorehole(loc, 1, 2, 1);
  // No id has been stored yet, so the one found after the run must come from the run itself.
  EXPECT_EQ(Service->OBJECT_GetGUID(*Db, kPrj, 81), QString());

  TObjectBulkRun run = Service->OBJECT_BulkRun(
      *Db, {{kPrj, 81}, {kPrj, 98}, {kPrj, 82}},
      [&](TVardokObjectDatabase& db, const QString& prj, qint32 loc) { Service->OBJECT_CalculateFormulas(db, prj, loc); });
  EXPECT_EQ(run.Report(), QStringLiteral("2 of 3 objects succeeded"));
  ASSERT_EQ(run.Failures.size(), 1);
  EXPECT_TRUE(run.Failures[0].startsWith(kPrj + QStringLiteral("/98: ")));
  for (qint32 loc : {81, 82}) {
    auto loaded = Load(loc);
    const TVClass_Table* t = loaded->TABLES_FindTableByType(9);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetRecordCount(), 2);
    for (qint32 i = 0; i < 2; ++i)
      EXPECT_DOUBLE_EQ(t->GetRecord(i)->GetValue(QStringLiteral("INVZEND")).toDouble(), i + 10.0) << loc;
    // A new id is different each time, so the test looks at its opening brace alone.
    EXPECT_TRUE(Service->OBJECT_GetGUID(*Db, kPrj, loc).startsWith(u'{')) << loc;
  }
}

}  // namespace
