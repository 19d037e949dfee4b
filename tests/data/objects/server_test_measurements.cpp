// Measurement records on a real database: single writes, bulk inserts with new
// sample ids, deletes of the large data model, loading, and the copy of a tree of
// master and detail samples. The same suite runs on SQLite and on the PostgreSQL
// test server, compiled once; each run takes its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <vector>

#include "framework/config/vardok_config.h"
#include "core/process_values.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "core/date_text.h"
#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"
#include "model/database/sql_log.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "../../model/measurements/measurement_fixture.h"
#include "object_fixture.h"

// Outside the anonymous namespace on purpose: gtest finds PrintTo by argument-dependent lookup,
// and for QString that means the global namespace. Moved into the namespace below it would no
// longer be found, and a failed comparison would lose its quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Set once before main, so a process tests one server. The code below compares it with "sqlite"
// and "pg".
const QString kServer = VardokTestServer();
// Sixteen characters: project id "0A1234", object number "0001", investigation type "GWM" and
// "001". An object copy from number 1 to 3 turns it into 0A12340003GWM001, which the copy tests
// query literally.
const QString kINVID = QStringLiteral("0A12340001GWM001");

// A gateway that notes the register's sample ids before every batch it runs.
class TWatchingGateway : public TVDOBASDatabase {
 public:
  using TVDOBASDatabase::TVDOBASDatabase;
  // A test raises this around the one call it wants to observe, so that batches of its
  // preparations leave no snapshot.
  bool Watch = false;
  // One entry per watched batch, in the order they ran. Entry i shows the register as it was
  // before batch i, so the effect of a batch is seen in the entry after it.
  QList<QStringList> Snapshots;

 protected:
  // Watch is lowered while the register is read and raised again afterwards, so a batch run by the
  // read itself would not start another snapshot. The read comes before the call of the base
  // class: taken after it, the first snapshot would already hold the rows of the first batch.
  void VDO_ExecuteBatch(TVDOBatch& ABatch) override {
    if (Watch) {
      Watch = false;
      QStringList ids;
      ReadFieldValues(QStringLiteral("SELECT SMPID FROM ") + VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")) +
                          QStringLiteral(" ORDER BY SMPID"),
                      ids);
      Snapshots.append(ids);
      Watch = true;
    }
    TVDOBASDatabase::VDO_ExecuteBatch(ABatch);
  }
};

// Gives each test an open gateway, a test description and a measurement service, with the
// measurement tables dropped. No tables are created here, so a test's first write meets a database
// without them.
class Measurements : public MeasurementTest {
 protected:
  // A failed ASSERT leaves just this method. gtest then skips the test body but still runs
  // TearDown, which must therefore cope with members that are still null.
  void SetUp() override {
    MeasurementTest::SetUp();
    ASSERT_TRUE(FDir.isValid());
    const QString cs = Env.GatewayConnectionString(kServer, FDir.filePath(QStringLiteral("mes.db")));
    ASSERT_FALSE(cs.isEmpty()) << "server fixture not running";
    Gateway = std::make_unique<TWatchingGateway>(FDC_DataBase, QStringLiteral("MES"));
    Gateway->VDO_OpenConnection(cs, QString(), true);
    ASSERT_TRUE(Gateway->IsOpen());
    // Tables on a server outlive the test that filled them, unlike a file in the temporary
    // directory. Without this loop the expected sample ids, which start at 1, would depend on the
    // tests run before. A test that writes further tables must add their names here.
    for (const char* t : {"MESREG", "HYDTAB01", "HYDTAB02", "HYSTAB01", "HYSTAB02", "HYTTAB01", "HYTTAB02", "GWLVAL01",
                          "GWLTXT01", "GWLDAT01"}) {
      // The existence check takes the name with its prefix, while the DROP statement needs the
      // schema in front of that as well.
      const QString name = Gateway->VDO_GetPrefixTabName(QStringLiteral("MES_") + QString::fromLatin1(t));
      if (Gateway->VDO_TableExists(name)) Exec(VDO_DDLDropTable(Gateway->VDO_GetSchemaTabName(name)));
    }
    Description = MakeTestDescription();
    // Needed before anything is written: the value rows of the large data model are keyed by a
    // parameter's Param_ID, and a test below requires an id above 0. Tests that add or delete
    // parameters of a description they write with call it again.
    Description->COMPLEX_PARAMID_RepairAll();
    // Db gets plain pointers to the gateway and the description, both of which stay owned by the
    // fixture. They must outlive it.
    Db = std::make_unique<TVardokMeasurementDatabase>(Gateway.get(), Description.get());
    Service = TVClass_DBData_Measurements::CreateLocal();
  }
  // The log target and the abort flag are global. A test that ends early through an ASSERT or an
  // exception can leave them set, the log target even pointing to a local variable of that test,
  // so they are reset here and not just in the tests. Afterwards the objects go in the reverse
  // order of their creation: Db before the gateway it points to.
  void TearDown() override {
    VDO_AttachLogTarget(nullptr);
    GlobalAbortFlag = false;
    Service.reset();
    Db.reset();
    Gateway.reset();
    MeasurementTest::TearDown();
  }
  void Exec(const QString& sql) { Gateway->ExecuteSQL(sql); }
  // Results come back as text, one entry per row of a single selected column. No rows give an
  // empty list, on which value(0) yields an empty string instead of failing.
  QStringList Values(const QString& sql) {
    QStringList v;
    Gateway->ReadFieldValues(sql, v);
    return v;
  }
  // The name carries the prefix but no schema. Statements that change rows add the schema with
  // VDO_GetSchemaTabName.
  QString Reg() const { return Gateway->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")); }
  // Searches the fixture's current Description, so after a test has exchanged that object it would
  // search the other one. The callers dereference the result at once, hence the name must be a
  // type of the test description.
  TVClass_MeasurementDataType* Type(const char* d) { return Description->DATATYPE_COMPLEX_FindDataType(Q(d)); }
  // A table of the in-memory layout of the data type.
  std::unique_ptr<TVClass_Table> Table(const TVClass_MeasurementDataType& dt) {
    auto t = TVClass_Table::CreateRoot();
    // The complete layout puts the identifying fields at fixed positions in front and the
    // parameters behind them. Sample and the tests rely on these positions when they set fields 0
    // to 6 by number.
    dt.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    return t;
  }
  // Appends a record, which the table goes on owning, and fills the fixed fields: 0 the INVID, 2
  // the sample id, 4 and 5 date and time, 6 the sample id of the parent. The same object and
  // moment are used for each sample, so a test that needs another object, or an order by time,
  // overwrites them afterwards. The named field must exist in the table. With an empty sample id
  // the name in field 3 is just "S".
  TVClass_Record* Sample(TVClass_Table& t, const QString& smpid, const QString& parent, const char* field,
                         const char* value) {
    TVClass_Record* r = t.AppendRecord();
    r->SetValue(0, kINVID);
    r->SetValue(1, Q("GWM"));
    r->SetValue(2, smpid);
    r->SetValue(3, Q("S") + smpid);
    r->SetValue(4, Q("01.02.2024"));
    r->SetValue(5, Q("10:00"));
    r->SetValue(6, parent);
    r->SetValue(t.FindFieldIndex(Q(field)), Q(value));
    return r;
  }

  // Declared first and so destroyed last: the directory is removed after the gateway working on a
  // file inside it is gone.
  QTemporaryDir FDir;
  TDbServerEnv Env;
  std::unique_ptr<TWatchingGateway> Gateway;
  std::unique_ptr<TVClass_MeasurementDescription> Description;
  std::unique_ptr<TVardokMeasurementDatabase> Db;
  std::unique_ptr<TVClass_DBData_Measurements> Service;
};

}  // namespace

TEST_F(Measurements, BulkInsertReservesTheTopOfItsRange) {
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  auto single = Table(hyd);
  Sample(*single, Q("7"), QString(), "CA", "15");
  // The record asks for sample id 7, but msop_NewSMPID replaces it. In the empty register the
  // first new id is 1, which the next line expects.
  Service->InsertMesTableData(*Db, hyd, *single, 2393, 1u << msop_NewSMPID);
  EXPECT_EQ(Values(Q("SELECT SMPID FROM ") + Reg()), QStringList{Q("1")});  // one record: no reservation

  auto t = Table(hyd);
  for (const char* ca : {"10", "11", "12"}) Sample(*t, QString(), QString(), "CA", ca);
  Gateway->Watch = true;
  // Three new ids follow the existing 1, namely 2, 3 and 4. The reservation row therefore stands
  // at 2 + 3 = 5, one above the highest id that is used, and keeps the range taken while its rows
  // are being written.
  Service->InsertMesTableData(*Db, hyd, *t, 2393, 1u << msop_NewSMPID);
  Gateway->Watch = false;
  // Before the reservation row only the old sample; the rows of the insert saw the
  // reservation row at first + 3 = 5; afterwards it is gone.
  ASSERT_GE(Gateway->Snapshots.size(), 2);
  EXPECT_EQ(Gateway->Snapshots.first(), QStringList{Q("1")});
  EXPECT_TRUE(Gateway->Snapshots.at(1).contains(Q("5")));
  EXPECT_EQ(Values(Q("SELECT SMPID FROM ") + Reg() + Q(" ORDER BY SMPID")), (QStringList{"1", "2", "3", "4"}));
  // The new ids are also written back into the records in memory: the third record, created with
  // an empty id, now carries 4. Other tests use this to find their stored samples again.
  EXPECT_EQ(t->GetRecord(2)->GetValue(2), Q("4"));

  auto entry = TVClass_DBData_DataType::CreateLocal();
  entry->InitializeDataType(hyd, true);
  entry->LoadDataType(*Db, hyd, {kINVID}, 0);
  ASSERT_TRUE(entry->StateLoaded);
  ASSERT_EQ(entry->LoadedDataTypeTable->GetRecordCount(), 4);
  QStringList ca;
  for (qint32 i = 0; i < 4; ++i) ca << entry->LoadedDataTypeTable->GetRecord(i)->GetValue(Q("CA"));
  // The four samples share one date and time. They are expected in the order of their sample ids,
  // with the singly inserted one first.
  EXPECT_EQ(ca, (QStringList{"15", "10", "11", "12"}));

  // Reloading one sample replaces its record by the stored one, appended at the end.
  entry->LoadedDataTypeTable->GetRecord(1)->SetValue(Q("CA"), Q("99"));
  // The edit to 99 was made in memory only and is lost. Record 1 is taken out, samples 1, 3 and 4
  // move up to the indexes 0 to 2, and sample 2 comes back at index 3 with its stored CA of 10.
  // The count thus stays at 4.
  entry->RefreshSMPIds(*Db, hyd, {Q("2")}, 0);
  ASSERT_EQ(entry->LoadedDataTypeTable->GetRecordCount(), 4);
  EXPECT_EQ(entry->LoadedDataTypeTable->GetRecord(3)->GetValue(2), Q("2"));
  EXPECT_EQ(entry->LoadedDataTypeTable->GetRecord(3)->GetValue(Q("CA")), Q("10"));
}

// Both data models read their stored rows one after the other into the samples'
// records: a value of one row never reaches the record of the next, whether the value
// rows come in the register's order (sample times rising with the insert) or not
// (falling), and a second load into the same entry fills its own appended records.
TEST_F(Measurements, EachLoadedRecordHoldsOnlyItsOwnSamplesValues) {
  // One run of the test: a data type, the direction of the sample times and, for each sample, its
  // pairs of field and value.
  struct TCase {
    const char* Type;
    bool FallingTimes;
    std::vector<std::vector<std::pair<const char*, const char*>>> Samples;
  };
  // The gaps are the point. The second sample lacks CA and REMARK and the third lacks CA and MG,
  // so a value carried over from the previous row would show up where nothing belongs.
  const std::vector<std::vector<std::pair<const char*, const char*>>> hydSamples = {
      {{"CA", "15"}, {"MG", "2"}, {"REMARK", "first"}}, {{"MG", "3"}}, {{"CL", "4"}, {"REMARK", "third"}}};
  // The middle sample has no value at all, so its record must come back with empty parameters
  // although both neighbours have a LEVEL.
  const std::vector<std::vector<std::pair<const char*, const char*>>> gwlSamples = {{{"LEVEL", "12"}}, {}, {{"LEVEL", "-3"}}};
  const TCase cases[] = {
      {"HYD", false, hydSamples}, {"HYD", true, hydSamples}, {"GWL", false, gwlSamples}, {"GWL", true, gwlSamples}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + (c.FallingTimes ? " falling" : " rising"));
    // An object of its own per case: the register holds every case's samples.
    const QString invid = QStringLiteral("0A1234000%1GWM001").arg(qint32(&c - cases) + 2);
    const TVClass_MeasurementDataType& dt = *Type(c.Type);
    auto t = Table(dt);
    for (const auto& values : c.Samples) {
      // Sample needs some field to fill. For a sample without values it is SMPNAME, which lies
      // before field 8 and so does not count as a value in the comparison below. The first pair is
      // written again by the loop that follows, with the same result.
      TVClass_Record* r = Sample(*t, QString(), QString(), values.empty() ? "SMPNAME" : values.front().first,
                                 values.empty() ? "empty" : values.front().second);
      for (const auto& [field, value] : values) r->SetValue(t->FindFieldIndex(Q(field)), Q(value));
      r->SetValue(0, invid);
      // The count already includes the record just appended. Rising times are 10:01, 10:02 and
      // 10:03, falling ones 10:59, 10:58 and 10:57.
      const qint32 n = c.FallingTimes ? 60 - t->GetRecordCount() : t->GetRecordCount();
      r->SetValue(5, QStringLiteral("10:%1").arg(n, 2, 10, QLatin1Char('0')));  // the register's order
    }
    Service->InsertMesTableData(*Db, dt, *t, 2393, 1u << msop_NewSMPID);
    // The stored values of each sample id, as "FIELD=value" from field 8 on.
    auto valuesOf = [](const TVClass_Table& ATable, const TVClass_Record& ARecord) {
      QStringList v;
      for (qint32 f = 8; f < ATable.FieldDefs()->Count(); ++f)
        if (!ARecord.GetValue(f).isEmpty()) v << ATable.FieldDefs()->GetFieldName(f) + u'=' + ARecord.GetValue(f);
      return v;
    };
    // Keyed by sample id and therefore built after the insert, which puts the new ids into the
    // records of t.
    QHash<QString, QStringList> want;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) want.insert(t->GetRecord(i)->GetValue(2), valuesOf(*t, *t->GetRecord(i)));

    auto entry = TVClass_DBData_DataType::CreateLocal();
    entry->InitializeDataType(dt, true);
    const qint32 n = qint32(c.Samples.size());
    // The second pass loads into the same entry without unloading it, so its records are appended:
    // 3 after the first load, 6 after the second. Each pass examines its own part, indexes 0 to 2
    // and then 3 to 5.
    for (qint32 load = 1; load <= 2; ++load) {
      entry->LoadDataType(*Db, dt, {invid}, 0);
      const TVClass_Table& loaded = *entry->LoadedDataTypeTable;
      ASSERT_EQ(loaded.GetRecordCount(), load * n);
      QStringList order;
      for (qint32 i = (load - 1) * n; i < load * n; ++i) {
        const TVClass_Record* r = loaded.GetRecord(i);
        order << r->GetValue(2);
        EXPECT_EQ(valuesOf(loaded, *r), want.value(r->GetValue(2))) << "load " << load << ", record " << i;
        EXPECT_EQ(r->GetRecordState(), trst_read);
      }
      QStringList stored;
      // Records come back by sample time. With falling times the sample inserted last is the
      // earliest, so the expected ids are those of t read backwards.
      for (qint32 i = 0; i < n; ++i) stored << t->GetRecord(c.FallingTimes ? n - 1 - i : i)->GetValue(2);
      EXPECT_EQ(order, stored);
    }
  }
}

// A value's marks (below the detection limit, a comment) are stored in the value rows
// beside it and come back with a load that asks for them: in the small data model the
// sample row holds the value and the value row only its marks, in the large one the
// value row holds both. A load that does not ask for them brings the values alone.
TEST_F(Measurements, ValueMarksComeBackWithTheLoadThatAsksForThem) {
  const std::pair<const char*, const char*> cases[] = {{"HYD", "CA"}, {"GWL", "LEVEL"}};
  for (const auto& [type, field] : cases) {
    SCOPED_TRACE(type);
    // Each type writes to an object of its own. The comparison goes through string_view because ==
    // on two const char pointers would compare addresses, not texts.
    const QString invid = type == std::string_view("HYD") ? Q("0A12340001GWM010") : Q("0A12340001GWM011");
    const TVClass_MeasurementDataType& dt = *Type(type);
    auto t = Table(dt);
    const qint32 f = t->FindFieldIndex(Q(field));
    TVClass_Record* marked = Sample(*t, QString(), QString(), field, "5");
    marked->SetValue(0, invid);
    // GetValueExtWrite supplies an extension that can be filled. The reading counterpart used
    // below may return null for a value without marks.
    marked->GetValueExtWrite(f)->SetMesChar(Q("<"));
    TVClass_Record* plain = Sample(*t, QString(), QString(), field, "7");
    plain->SetValue(0, invid);
    // An hour later than the marked sample, which fixes the order of loading: record 0 is the
    // marked one, record 1 the plain one.
    plain->SetValue(5, Q("11:00"));
    Service->InsertMesTableData(*Db, dt, *t, 2393, 1u << msop_NewSMPID);

    for (const bool withMarks : {true, false}) {
      SCOPED_TRACE(withMarks ? "with marks" : "without marks");
      // A new entry for each pass. Loading again into the old one would append to its records and
      // break the count of 2.
      auto entry = TVClass_DBData_DataType::CreateLocal();
      entry->InitializeDataType(dt, true);
      entry->LoadDataType(*Db, dt, {invid}, withMarks ? 1u << mlopt_LoadExtMesVal : 0);
      const TVClass_Table& loaded = *entry->LoadedDataTypeTable;
      ASSERT_EQ(loaded.GetRecordCount(), 2);
      const TVClass_Record* first = loaded.GetRecord(0);
      const TVClass_Record* second = loaded.GetRecord(1);
      EXPECT_EQ(first->GetValue(f), Q("5"));
      EXPECT_EQ(second->GetValue(f), Q("7"));
      const TMEMClass_MesValueExtension* ext = first->GetValueExtRead(f);
      if (withMarks) {
        ASSERT_NE(ext, nullptr);
        EXPECT_EQ(ext->MesChar(), Q("<"));
      } else {
        // Not having asked for marks may show as no extension at all or as one with an empty mark.
        // Both are accepted.
        EXPECT_TRUE(!ext || ext->MesChar().isEmpty());
      }
      // The second sample never had a mark. This catches the "<" of the first record leaking into
      // the next one, with either kind of load.
      const TMEMClass_MesValueExtension* none = second->GetValueExtRead(f);
      EXPECT_TRUE(!none || none->MesChar().isEmpty());
    }
  }
}

TEST_F(Measurements, AnAbortedBulkInsertLeavesNothing) {
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  auto t = Table(hyd);
  for (const char* ca : {"1", "2", "3"}) Sample(*t, QString(), QString(), "CA", ca);
  // Raised before the call, so the insert meets the abort at its first check of the flag.
  GlobalAbortFlag = true;
  try {
    Service->InsertMesTableData(*Db, hyd, *t, 2393, 1u << msop_NewSMPID);
    // Reached if the insert returns normally. An exception of another type passes the handler and
    // skips the reset of the flag below, in which case TearDown does it.
    FAIL() << "an abort must not report success";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), Q("aborted"));
  }
  GlobalAbortFlag = false;
  // Neither sample rows nor a reservation row may remain. One left behind would raise the next
  // free sample id for good.
  EXPECT_TRUE(Values(Q("SELECT SMPID FROM ") + Reg()).isEmpty());
}

TEST_F(Measurements, SingleRecordsOfTheLargeDataModel) {
  TVClass_MeasurementDataType& gwl = *Type("GWL");
  // Switches just the description. That is enough here because GWL has no tables in the database
  // yet; existing data would have to go through ConvertDataModel.
  gwl.TABLE_SetLDM();
  auto t = Table(gwl);
  TVClass_Record* r = Sample(*t, Q("999"), QString(), "LEVEL", "12");
  // No options are given, in particular not msop_KeepSMPID, so the requested id 999 is replaced by
  // 1.
  Service->MesRecordAction(*Db, gwl, *r, tecmd_insert, 0);
  EXPECT_EQ(r->GetValue(2), Q("1"));  // MAX + 1 of the register
  EXPECT_EQ(r->GetRecordState(), trst_read);
  const QString val = Gateway->VDO_GetPrefixTabName(Q("MES_GWLVAL01"));
  const quint32 level = gwl.MESPARAM_DATTYPE_FindFieldDef(Q("LEVEL"))->Param_ID();
  ASSERT_GT(level, 0u);
  // The key of a value row is the type name followed by the parameter id, padded with zeros to
  // five digits: id 7 would give GWL00007.
  EXPECT_EQ(Values(Q("SELECT PARAM_DESC FROM ") + val), QStringList{Q("GWL") + QString::number(level).rightJustified(5, u'0')});

  r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q("13"));
  Service->MesRecordAction(*Db, gwl, *r, tecmd_update, 1u << msop_WithOutMESREGUpdate);
  // Compared as a number, since the text of a numeric column may differ between the databases, for
  // example 13 and 13.0.
  EXPECT_EQ(Values(Q("SELECT MESVALUE FROM ") + val).value(0).toDouble(), 13.0);

  TVDODatabaseLogTarget log;
  // Attached for the delete alone, so that the lines collected contain no statements of the insert
  // and the update. The log is a local variable and must be detached before the test ends.
  VDO_AttachLogTarget(&log);
  // Set to a state other than trst_read, so that the check after the delete can tell an untouched
  // state from one that was reset.
  r->SetRecordState(trst_update);
  Service->MesRecordAction(*Db, gwl, *r, tecmd_delete, 0);
  VDO_AttachLogTarget(nullptr);
  QStringList deletes;
  for (const QString& line : log.Lines)
    if (line.contains(Q("DELETE FROM"))) deletes << line.mid(line.indexOf(Q("DELETE FROM")));
  // One statement for each of the three value tables of the large model and one for the register.
  // The sample wrote just a number, but the text and date tables are cleared as well, because the
  // delete does not depend on which values exist.
  ASSERT_EQ(deletes.size(), 4) << log.Lines.join(u'\n').toStdString();
  for (const char* table : {"GWLVAL01", "GWLTXT01", "GWLDAT01", "MESREG"})
    EXPECT_EQ(deletes.filter(Q(table)).size(), 1) << table;
  for (const QString& d : deletes) EXPECT_TRUE(d.contains(Q("WHERE SMPID = 1"))) << d.toStdString();
  EXPECT_EQ(r->GetRecordState(), trst_update);  // a delete leaves the state alone
  EXPECT_TRUE(Values(Q("SELECT SMPID FROM ") + Reg()).isEmpty());

  // The sample id becomes part of the WHERE clause. A text that is not a plain number must raise
  // an error before a statement is run; as SQL, this one would match every row.
  r->SetValue(2, Q("1 OR 1=1"));
  EXPECT_THROW(Service->MesRecordAction(*Db, gwl, *r, tecmd_delete, 0), EVardokError);
}

TEST_F(Measurements, ACopiedTreeGetsNewSampleIdsDownwards) {
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  const TVClass_MeasurementDataType& hys = *Type("HYS");
  const TVClass_MeasurementDataType& hyt = *Type("HYT");
  auto master = Table(hyd), details = Table(hys), subs = Table(hyt);
  // Master 10 with details 20 and 21, each with one sub-detail (30, 31).
  const std::pair<TVClass_Record*, const TVClass_MeasurementDataType*> rows[] = {
      {Sample(*master, Q("10"), QString(), "CA", "1"), &hyd},   {Sample(*details, Q("20"), Q("10"), "STEP", "1"), &hys},
      {Sample(*details, Q("21"), Q("10"), "STEP", "2"), &hys},  {Sample(*subs, Q("30"), Q("20"), "DURATION", "5"), &hyt},
      {Sample(*subs, Q("31"), Q("21"), "DURATION", "6"), &hyt}};
  // Written from the top down, so that each parent is stored before its details. msop_KeepSMPID
  // keeps the ids 10 to 31, which the parent fields refer to.
  for (const auto& [r, dt] : rows) Service->MesRecordAction(*Db, *dt, *r, tecmd_insert, 1u << msop_KeepSMPID);

  // False is the expected result of a load that went through, as the following check on the loaded
  // state confirms.
  ASSERT_FALSE(Service->COMPLEX_LoadSubDataTypes(*Db, hyd, {kINVID}, 1u << mlopt_LoadExtMesVal));
  EXPECT_TRUE(Service->COMPLEX_DataTypeLoaded(hyd));
  // The record belongs to the loaded entry, and the references collected next point to loaded
  // records too. The entry must stay loaded until the copy has been written.
  TVClass_Record* root = Service->DBData_DataTypes()->FindMesdataDataType(Q("HYD"))->LoadedDataTypeTable->GetRecord(0);
  TComplexDataTypeRecordReferences refs;
  Service->COMPLEX_CollectSubDataTypeRecords(hyd, {root}, refs);
  // Two details and two sub-details. The root is passed in separately and not counted.
  EXPECT_EQ(refs.TotalRecordCount, 4);

  const QString dest = Q("0A12340002GWM001");
  const qint64 first = TVClass_DBData_Measurements::MESREG_GetFreeSMPID(*Db);
  // The highest id in the register is 31. The call merely reads: the copy below starts at 32 as
  // well.
  EXPECT_EQ(first, 32);
  // Five records need the ids 32 to 36. The master takes the top one, 32 + 4 = 36, and the
  // numbering runs downwards through each detail and its sub-detail, so a parent always has a
  // higher id than its children.
  Service->COMPLEX_InsertComplexDataTypeRecords(*Db, hyd, *root, refs, dest, 1u << midro_ClearGuid, 0);
  const QStringList got = Values(Q("SELECT DAT_TYPE FROM ") + Reg() + Q(" WHERE INVID = '") + dest + Q("' ORDER BY SMPID"));
  EXPECT_EQ(got, (QStringList{"HYT", "HYS", "HYT", "HYS", "HYD"}));
  QStringList pairs;
  QStringList ids = Values(Q("SELECT SMPID FROM ") + Reg() + Q(" WHERE INVID = '") + dest + Q("' ORDER BY SMPID DESC"));
  // The master has no parent, and its empty column gives an entry that ends in ">".
  for (const QString& id : ids)
    pairs << id + u'>' + Values(Q("SELECT PARSMPID FROM ") + Reg() + Q(" WHERE SMPID = ") + id).value(0);
  // master first+4, detail first+3 with its sub-detail first+2, detail first+1 with its sub-detail first
  EXPECT_EQ(pairs, (QStringList{"36>", "35>36", "34>35", "33>36", "32>33"}));
}

TEST_F(Measurements, RulesAndFormulasOfTheGlobalDataTypes) {
  // Rules and formulas are taken from the global description.
  TVClass_MeasurementDataType& hyd = *Type("HYD");
  TVClass_MeasurementDataType& hys = *Type("HYS");
  // A name between dollar signs stands for that field's value, in the formula as well as in the
  // message. With CA = 150 the rule fires and the message reads "CA 150 too high".
  TVClass_Plausibility* high = hyd.Plausibilities()->AddPlausibility();
  high->SetName(Q("High [CA]"));
  high->SetFormula(Q("$CA$ > 100"));
  high->SetMessageMacro(Q("CA $CA$ too high"));
  // A rule of another kind: it does not make the record invalid but locks it while MG is 1.
  TVClass_Plausibility* lock = hyd.Plausibilities()->AddPlausibility();
  lock->SetFormula(Q("$MG$ = 1"));
  lock->SetPlausiType(pt_RecordReadOnly);
  TVClass_CalcFormula* f = hys.CalcFormulas()->AddFormula();
  f->SetFormula(Q("$STEP$ * 10"));
  f->SetDestination(Q("STEP"));
  // The formula has to be active, and since the details already hold a STEP it must also be
  // allowed to overwrite: 2 becomes 2 * 10 = 20.
  f->SetActive(true);
  f->SetOverwrite(true);
  // Exchanges the owners: the test description becomes the global one, and Description keeps the
  // former global one. The objects themselves do not move, so hyd, hys and the pointer inside Db
  // stay valid. Type() must not be used for the test types from here on, because it searches
  // Description.
  std::unique_ptr<TVClass_MeasurementDescription> saved = std::move(VardokMeasurementDescription);
  VardokMeasurementDescription = std::move(Description);
  Description = std::move(saved);
  // Changes the owners back on each way out of the test, including a failed ASSERT, so that the
  // next test finds the former global description.
  struct TRestore {
    std::unique_ptr<TVClass_MeasurementDescription>& Own;
    ~TRestore() { std::swap(Own, VardokMeasurementDescription); }
  } restore{Description};

  auto master = Table(hyd), details = Table(hys);
  TVClass_Record* m = Sample(*master, Q("10"), QString(), "CA", "150");
  TTV_ValidInfo info;
  Service->ValidateRecordContent(*Db, hyd, *m, info);
  EXPECT_FALSE(info.IsValid);
  // The message is a general heading, an empty line and then the text of the rule that fired. MG
  // is still empty, so the locking rule adds nothing.
  EXPECT_EQ(info.ErrorMessage, GetMsgText(7491) + Q("\r\n\r\nCA 150 too high"));
  EXPECT_EQ(info.InFieldIndex, master->FindFieldIndex(Q("CA")));

  m->SetValue(master->FindFieldIndex(Q("MG")), Q("2"));
  EXPECT_FALSE(Service->RecordHasReadOnlyCondition(*Db, &hyd, *m));
  m->SetValue(master->FindFieldIndex(Q("MG")), Q("1"));
  EXPECT_FALSE(Service->RecordHasReadOnlyCondition(*Db, &hyd, *m));  // kept until reset
  // The first answer, false for MG = 2, is remembered in the record, and changing MG does not
  // clear it. Whoever changes a field that such a rule uses has to set this state to get a new
  // evaluation.
  m->RecordReadOnlyType = rroyt_NotCalculated;
  EXPECT_TRUE(Service->RecordHasReadOnlyCondition(*Db, &hyd, *m));

  // Details of the master are recalculated and written; the master itself is not.
  Service->MesRecordAction(*Db, hyd, *m, tecmd_insert, 1u << msop_KeepSMPID);
  for (const char* id : {"20", "21"}) {
    TVClass_Record* d = Sample(*details, Q(id), Q("10"), "STEP", "2");
    Service->MesRecordAction(*Db, hys, *d, tecmd_insert, 1u << msop_KeepSMPID);
  }
  ASSERT_FALSE(Service->COMPLEX_LoadSubDataTypes(*Db, hyd, {kINVID}, 0));
  TVClass_Record* root = Service->DBData_DataTypes()->FindMesdataDataType(Q("HYD"))->LoadedDataTypeTable->GetRecord(0);
  // The result counts the recalculated details, 2, whereas the list of types checked next names
  // HYS once.
  EXPECT_EQ(Service->COMPLEX_CalculateDetailRecords(*Db, hyd, *root), 2);
  EXPECT_EQ(Service->FCalculatedDataTypes, QStringList{Q("HYS")});
  const QString tab = Gateway->VDO_GetPrefixTabName(Q("MES_HYSTAB01"));
  // Read from the table rather than from the loaded records, which proves that the new values were
  // stored.
  EXPECT_EQ(Values(Q("SELECT STEP FROM ") + tab + Q(" ORDER BY SMPID")), (QStringList{"20", "20"}));
}

namespace {

// Two objects' samples in one or two databases: the source database holds object 1 of
// project "0A1234" (a HYD tree and two GWL samples) and a sample of object 11.
class CopiedMeasurements : public Measurements {
 protected:
  // Adds to the base fixture an object type whose tables lead to the investigation types PEG and
  // GWM, and thus to the data types a copy has to visit: GWL and EMP by way of PEG, the HYD tree
  // by way of GWM.
  void SetUp() override {
    Measurements::SetUp();
    // An ASSERT in the base SetUp returns just from there. Without this check the code below would
    // go on with a gateway or description that may be null.
    if (HasFatalFailure()) return;
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    TVClass_ObjectType* bore = Defs->AddObjectType(Q("BORE"));
    for (const auto& [desc, kind, inv] : {std::tuple{"BORELOC", 1, "PEG"}, std::tuple{"BORESMP", 9, "GWM"}}) {
      auto* st = dynamic_cast<TVClass_TableStructure*>(Defs->AddCoreTableStructure(Q(desc)));
      ASSERT_TRUE(st);
      st->Description()->SetTab_Type(static_cast<quint16>(kind));
      st->Description()->SetTab_InvestigationType(Q(inv));
      st->FieldDefs()->AddTextFieldDef(Q("CODE"), 20, QString());
      bore->AddCoreTableDescriptor(Q(desc));
    }
    // Gives the register rows of GWL a VARDOKGUID, which the copy tests compare between source and
    // destination.
    Type("GWL")->SetOption(TVClass_MeasurementDataType::optVardokGUID, true);
    // A root type of the object without samples.
    TVClass_MeasurementDataType* emp = AddTestDataType(*Description->DataTypes(), "EMP", "Empty");
    AddTestGroup(*emp, "E", {{"E1", "N", 10, "E1"}});
    // Listed under PEG, so a copy of the object comes across EMP and has to decide about a type
    // without samples.
    Description->InvTypes()->FindInvType(Q("PEG"))->DataTypes()->AddString(Q("EMP"));
    Description->COMPLEX_PARAMID_RepairAll();
    // Uses the same gateway and description as Db but also knows the object types, which a copy by
    // object type needs. The samples below are still written through Db.
    Source = std::make_unique<TVardokMeasurementDatabase>(Gateway.get(), Description.get(), nullptr, Defs.get());

    const TVClass_MeasurementDataType& hyd = *Type("HYD");
    const TVClass_MeasurementDataType& hys = *Type("HYS");
    const TVClass_MeasurementDataType& hyt = *Type("HYT");
    const TVClass_MeasurementDataType& gwl = *Type("GWL");
    auto master = Table(hyd), details = Table(hys), subs = Table(hyt), levels = Table(gwl);
    const std::pair<TVClass_Record*, const TVClass_MeasurementDataType*> rows[] = {
        {Sample(*master, Q("10"), QString(), "CA", "1"), &hyd},  {Sample(*details, Q("20"), Q("10"), "STEP", "1"), &hys},
        {Sample(*details, Q("21"), Q("10"), "STEP", "2"), &hys}, {Sample(*subs, Q("30"), Q("20"), "DURATION", "5"), &hyt},
        {Sample(*subs, Q("31"), Q("21"), "DURATION", "6"), &hyt}, {Sample(*levels, Q("40"), QString(), "LEVEL", "7"), &gwl},
        {Sample(*levels, Q("41"), QString(), "LEVEL", "8"), &gwl}, {Sample(*levels, Q("42"), QString(), "LEVEL", "9"), &gwl}};
    for (const auto& [r, dt] : rows) {
      // GWL belongs to the investigation type PEG, so the INVID that Sample has filled in is
      // replaced before writing.
      if (dt == &gwl) r->SetValue(0, Q("0A12340001PEG000"));
      Service->MesRecordAction(*Db, *dt, *r, tecmd_insert, 1u << msop_KeepSMPID);
    }
    // Object 11 is no part of object 1.
    Exec(Q("UPDATE ") + Gateway->VDO_GetSchemaTabName(Reg()) + Q(" SET INVID = '0A12340011PEG000' WHERE SMPID = 42"));
    Exec(Q("UPDATE ") + Gateway->VDO_GetSchemaTabName(Gateway->VDO_GetPrefixTabName(Q("MES_GWLTAB01"))) +
         Q(" SET INVID = '0A12340011PEG000' WHERE SMPID = 42"));
  }
  // Puts back the presenter and NoUserInterface, which the test of a cancelled conversion changes;
  // its presenter refers to a local variable of that test. The second database is closed before
  // its schema is dropped, and the base class finishes with the first one.
  void TearDown() override {
    SetMessageDialogPresenter(nullptr);
    NoUserInterface = true;
    Source.reset();
    Other.reset();
    OtherGateway.reset();
    if (!OtherSchema.isEmpty()) Env.Admin(Q("DROP SCHEMA ") + OtherSchema + Q(" CASCADE"));
    Measurements::TearDown();
  }
  // A second database (another file, another schema) with its own description.
  void OpenOther(std::unique_ptr<TVClass_MeasurementDescription> ADescription) {
    OtherDescription = std::move(ADescription);
    QString cs = Env.GatewayConnectionString(kServer, FDir.filePath(Q("other.db")));
    OtherGateway = std::make_unique<TVDOBASDatabase>(FDC_DataBase, Q("OTHER"));
    if (kServer == QLatin1String("pg")) {
      // A random name keeps runs on the same server apart. The leading letter is needed because an
      // SQL name without quotes may not begin with a digit, while a UUID in hexadecimal form can.
      OtherSchema = Q("m") + QUuid::createUuid().toString(QUuid::Id128).left(12);
      ASSERT_TRUE(Env.Admin(Q("CREATE SCHEMA ") + OtherSchema));
      // Set before the connection is opened, so that the tables of the second database go to its
      // own schema and not to those of the first.
      OtherGateway->DatabaseSettings()->SetSchema(OtherSchema);
    }
    OtherGateway->VDO_OpenConnection(cs, QString(), true);
    ASSERT_TRUE(OtherGateway->IsOpen());
    Other = std::make_unique<TVardokMeasurementDatabase>(OtherGateway.get(), OtherDescription.get(), nullptr, Defs.get());
  }
  QStringList OtherValues(const QString& sql) {
    QStringList v;
    OtherGateway->ReadFieldValues(sql, v);
    return v;
  }
  // "SMPID>PARSMPID" of the register rows of the INVID prefix, highest SMPID first.
  static QStringList Tree(TVDOBASDatabase& gw, const QString& prefix) {
    const QString reg = gw.VDO_GetSchemaTabName(gw.VDO_GetPrefixTabName(Q("MES_MESREG")));
    QStringList ids, pairs;
    gw.ReadFieldValues(Q("SELECT SMPID FROM ") + reg + Q(" WHERE INVID LIKE '") + prefix +
                           Q("%' AND DAT_TYPE <> 'GWL' ORDER BY SMPID DESC"),
                       ids);
    for (const QString& id : ids) {
      QStringList row;
      gw.ReadFieldValues(Q("SELECT DAT_TYPE FROM ") + reg + Q(" WHERE SMPID = ") + id, row);
      QStringList parent;
      gw.ReadFieldValues(Q("SELECT PARSMPID FROM ") + reg + Q(" WHERE SMPID = ") + id, parent);
      pairs << row.value(0) + u':' + id + u'>' + parent.value(0);
    }
    return pairs;
  }
  // Ordered by sample id, so the lists of a source and its copy can be compared entry by entry.
  QStringList GUIDs(TVDOBASDatabase& gw, const QString& invid) {
    QStringList v;
    gw.ReadFieldValues(Q("SELECT VARDOKGUID FROM ") + gw.VDO_GetSchemaTabName(gw.VDO_GetPrefixTabName(Q("MES_MESREG"))) +
                           Q(" WHERE INVID = '") + invid + Q("' ORDER BY SMPID"),
                       v);
    return v;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVardokMeasurementDatabase> Source;
  std::unique_ptr<TVClass_MeasurementDescription> OtherDescription;
  std::unique_ptr<TVDOBASDatabase> OtherGateway;
  std::unique_ptr<TVardokMeasurementDatabase> Other;
  // Stays empty on SQLite, where the second database is a file of its own. TearDown then has no
  // schema to drop.
  QString OtherSchema;
};

}  // namespace

TEST_F(CopiedMeasurements, AnObjectCopyInOneDatabaseGetsNewIdsAndGuids) {
  const QStringList sourceGuids = GUIDs(*Gateway, Q("0A12340001PEG000"));
  ASSERT_EQ(sourceGuids.size(), 2);
  // Copies object 1 to object 3 of the same project. The highest sample id before is 42, the
  // sample of object 11, so the new ids begin at 43.
  Service->COMPLEX_CopyObjectMeasurements(*Source, *Source, Q("BORE"), Q("0A1234"), Q("0A1234"), 1, 3, nullptr, 0);

  // Types in descriptor order: GWL's two samples take 43 and 44, then the tree runs
  // from the master at first + 4 down to the second sub-detail at first (first = 45).
  EXPECT_EQ(Tree(*Gateway, Q("0A12340003")),
            (QStringList{"HYD:49>", "HYS:48>49", "HYT:47>48", "HYS:46>49", "HYT:45>46"}));
  EXPECT_EQ(Values(Q("SELECT COUNT(*) FROM ") + Reg() + Q(" WHERE INVID = '0A12340003GWM001'")), QStringList{Q("5")});
  // The simple type: its two samples (not object 11's) with new sample ids and new GUIDs.
  EXPECT_EQ(Values(Q("SELECT SMPID FROM ") + Reg() + Q(" WHERE INVID = '0A12340003PEG000' ORDER BY SMPID")),
            (QStringList{"43", "44"}));
  const QStringList copyGuids = GUIDs(*Gateway, Q("0A12340003PEG000"));
  ASSERT_EQ(copyGuids.size(), 2);
  // Within one database a GUID must not occur twice, so each copied sample needs a fresh one. The
  // test of a copy into another database expects the opposite.
  for (const QString& g : copyGuids) {
    EXPECT_FALSE(g.isEmpty());
    EXPECT_FALSE(sourceGuids.contains(g));
  }
  // The replacement evens out a numeric column that one database reports as 7.0 and another as 7.
  EXPECT_EQ(Values(Q("SELECT LEVEL FROM ") + Gateway->VDO_GetPrefixTabName(Q("MES_GWLTAB01")) +
                   Q(" WHERE INVID = '0A12340003PEG000' ORDER BY SMPID"))
                .replaceInStrings(Q(".0"), QString()),
            (QStringList{"7", "8"}));
  // The source is untouched and nothing stays loaded.
  EXPECT_EQ(Values(Q("SELECT COUNT(*) FROM ") + Reg() + Q(" WHERE INVID LIKE '0A12340001%'")), QStringList{Q("7")});
  for (qint32 i = 0; i < Service->DBData_DataTypes()->Count(); ++i)
    EXPECT_FALSE(Service->DBData_DataTypes()->Item(i)->StateLoaded);

  // A project id that would widen the pattern is refused before anything is read.
  EXPECT_THROW(Service->COMPLEX_CopyObjectMeasurements(*Source, *Source, Q("BORE"), Q("0A12_%"), Q("0A1234"), 1, 4,
                                                       nullptr, 0),
               EVardokError);
  EXPECT_TRUE(Values(Q("SELECT SMPID FROM ") + Reg() + Q(" WHERE INVID LIKE '0A12340004%'")).isEmpty());
}

TEST_F(CopiedMeasurements, ACopyIntoAnotherDatabaseAddsOnlyTypesWithSamples) {
  // The destination knows HYD (without the parameter CL), not GWL and not EMP.
  auto other = MakeTestDescription();
  // The three changes come before the parameter ids are settled and before the database is opened
  // with this description.
  other->DATATYPE_COMPLEX_DeleteDataType(Q("GWL"));
  other->DATATYPE_ROOT_FindDataType(Q("HYD"))->MeasurementParameterGroups()->MESPARAM_DeleteParamByFieldName(Q("CL"));
  other->COMPLEX_PARAMID_RepairAll();
  OpenOther(std::move(other));
  ASSERT_FALSE(HasFatalFailure());
  const QStringList sourceGuids = GUIDs(*Gateway, Q("0A12340001PEG000"));

  // Without the option a type missing in the destination is left out.
  Service->COMPLEX_CopyObjectMeasurements(*Source, *Other, Q("BORE"), Q("0A1234"), Q("0B5678"), 1, 7, nullptr, 0);
  EXPECT_EQ(Tree(*OtherGateway, Q("0B56780007")),
            (QStringList{"HYD:5>", "HYS:4>5", "HYT:3>4", "HYS:2>5", "HYT:1>2"}));
  EXPECT_EQ(OtherDescription->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  EXPECT_EQ(OtherValues(Q("SELECT CA FROM ") + OtherGateway->VDO_GetPrefixTabName(Q("MES_HYDTAB01"))).value(0).toDouble(),
            1.0);

  // With it, GWL (with samples) is added for the listed object types; EMP (none) is not.
  const QStringList types{Q("BORE")};
  // The list names the object types for which a missing data type may be added, and the option
  // excludes types without samples. GWL has two samples and is added; EMP has none and is not.
  Service->COMPLEX_CopyObjectMeasurements(*Source, *Other, Q("BORE"), Q("0A1234"), Q("0B5678"), 1, 8, &types,
                                          1u << MeasurementOption_SkipEmptyDataTypes);
  ASSERT_NE(OtherDescription->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  EXPECT_EQ(OtherDescription->DATATYPE_ROOT_FindDataType(Q("EMP")), nullptr);
  EXPECT_EQ(Tree(*OtherGateway, Q("0B56780008")).size(), 5);
  // GUIDs of a simple type travel into another database unchanged.
  EXPECT_EQ(GUIDs(*OtherGateway, Q("0B56780008PEG000")), sourceGuids);
  EXPECT_TRUE(GUIDs(*OtherGateway, Q("0B56780007PEG000")).isEmpty());
}

TEST_F(CopiedMeasurements, LoadedEntriesTakeTheDestinationsFieldsAndTimeForm) {
  auto other = MakeTestDescription();
  TVClass_MeasurementDataType* hys = other->DATATYPE_COMPLEX_FindDataType(Q("HYS"));
  // HYS now differs in two ways from the type the samples were stored with: it keeps date and time
  // in one field, and it has one more parameter.
  hys->SetOption(TVClass_MeasurementDataType::optUseTimpStamp, true);
  AddTestGroup(*hys, "NEW", {{"EXTRA", "N", 10, "Extra"}});
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  ASSERT_FALSE(Service->COMPLEX_LoadSubDataTypes(*Db, hyd, {kINVID}, 0));
  // Works on the loaded records alone; no second database is opened here. Called with the root
  // type HYD, it also reaches the loaded details, and the checks below look at those of HYS.
  Service->COMPLEX_AdaptLoadedSubDataTypes(hyd, *other->DATATYPE_ROOT_FindDataType(Q("HYD")));
  const TVClass_Table& t = *Service->DBData_DataTypes()->FindMesdataDataType(Q("HYS"))->LoadedDataTypeTable;
  ASSERT_EQ(t.GetRecordCount(), 2);
  EXPECT_GE(t.FindFieldIndex(Q("EXTRA")), 0);
  // The existing values survive the change of fields: the second detail still has STEP 2.
  EXPECT_EQ(t.GetRecord(1)->GetValue(Q("STEP")).toDouble(), 2.0);
  // One moment in the date field, no separate time.
  EXPECT_TRUE(t.GetRecord(0)->GetValue(5).isEmpty());
  EXPECT_TRUE(t.GetRecord(0)->GetValue(4).contains(Q("10:00"))) << t.GetRecord(0)->GetValue(4).toStdString();
}

TEST_F(CopiedMeasurements, ConvertingTheDataModelMovesEveryRecordAndBack) {
  TVClass_MeasurementDataType& gwl = *Type("GWL");
  const QString tab01 = Gateway->VDO_GetPrefixTabName(Q("MES_GWLTAB01"));
  const QString val01 = Gateway->VDO_GetPrefixTabName(Q("MES_GWLVAL01"));
  const QStringList registered = Values(Q("SELECT SMPID FROM ") + Reg() + Q(" ORDER BY SMPID"));
  // Reads the samples of all objects, with one single-character joker for each of the 16
  // characters of an INVID. The levels are turned into numbers and the lines sorted, so the result
  // does not depend on how or in which order a data model stores them.
  auto levels = [&] {
    auto entry = TVClass_DBData_DataType::CreateLocal();
    entry->InitializeDataType(gwl, true);
    entry->LoadDataType(*Db, gwl, {Gateway->VDO_SingleJoker(16)}, 0);
    QStringList v;
    for (qint32 i = 0; i < entry->LoadedDataTypeTable->GetRecordCount(); ++i)
      v << entry->LoadedDataTypeTable->GetRecord(i)->GetValue(0) + u'=' +
               QString::number(entry->LoadedDataTypeTable->GetRecord(i)->GetValueReal(Q("LEVEL")));
    v.sort();
    return v;
  };
  const QStringList before = levels();
  // Samples 40 and 41 of object 1 and sample 42 of object 11: a conversion covers the whole type,
  // not one object.
  ASSERT_EQ(before.size(), 3);

  // False means that nothing was converted. The same result stands for a cancelled or impossible
  // conversion in the next test, so a caller cannot tell the cases apart by it.
  EXPECT_FALSE(Service->ConvertDataModel(*Db, gwl, mdmc_toSDM));  // already small
  ASSERT_TRUE(Service->ConvertDataModel(*Db, gwl, mdmc_toLDM));
  EXPECT_TRUE(gwl.Option_LDM());
  EXPECT_FALSE(Gateway->VDO_TableExists(tab01));
  EXPECT_TRUE(Gateway->VDO_TableExists(val01));
  EXPECT_EQ(levels(), before);
  EXPECT_EQ(Values(Q("SELECT SMPID FROM ") + Reg() + Q(" ORDER BY SMPID")), registered);  // register untouched

  ASSERT_TRUE(Service->ConvertDataModel(*Db, gwl, mdmc_toSDM));
  EXPECT_TRUE(gwl.Option_SDM());
  EXPECT_FALSE(Gateway->VDO_TableExists(val01));
  EXPECT_EQ(levels(), before);
}

TEST_F(CopiedMeasurements, ACancelledOrImpossibleConversionKeepsTheOldTables) {
  std::vector<QString> shown;
  // Lets messages reach the presenter set next, which records them instead of showing a dialog.
  NoUserInterface = false;
  SetMessageDialogPresenter([&](const TMessageDialogRequest& r) {
    // White space is removed here and from the expected texts, so line breaks in a shown message
    // do not matter.
    shown.push_back(QString(r.Text).remove(QRegularExpression(Q("\\s"))));
    return 1;
  });
  TVClass_MeasurementDataType& gwl = *Type("GWL");
  GlobalAbortFlag = true;
  // Unlike the aborted bulk insert, which throws, a cancelled conversion returns false and shows a
  // message. The option and the old table remain, and the new table does not.
  EXPECT_FALSE(Service->ConvertDataModel(*Db, gwl, mdmc_toLDM));
  GlobalAbortFlag = false;
  EXPECT_TRUE(gwl.Option_SDM());
  EXPECT_FALSE(Gateway->VDO_TableExists(Gateway->VDO_GetPrefixTabName(Q("MES_GWLVAL01"))));
  EXPECT_TRUE(Gateway->VDO_TableExists(Gateway->VDO_GetPrefixTabName(Q("MES_GWLTAB01"))));
  ASSERT_EQ(shown.size(), 1u);
  auto plain = [](QString t) { return t.remove(QRegularExpression(Q("\\s"))); };
  EXPECT_EQ(shown.back(), plain(GetMsgText(5159)));

  // A type wider than a table of the product may be stays in the large model.
  TVClass_MeasurementDataType* wide = AddTestDataType(*Description->DataTypes(), "WID", "Wide");
  TVClass_MeasurementParameterGroup* g = AddTestGroup(*wide, "W", {});
  // The 2000 numeric fields are too many for the single wide table of the small model. The large
  // model stores each value as a row and has no such limit.
  for (qint32 i = 0; i < 2000; ++i)
    g->ParamDefs()
        ->AddField(Q("P") + QString::number(i), Q("N"), 10, 0, static_cast<quint16>(i + 1), 0, QString())
        ->SetField_Grp(Q("W"));
  wide->TABLE_SetLDM();
  Description->COMPLEX_PARAMID_RepairAll();
  EXPECT_FALSE(Service->ConvertDataModel(*Db, *wide, mdmc_toSDM));
  EXPECT_TRUE(wide->Option_LDM());
  EXPECT_FALSE(Gateway->VDO_TableExists(Gateway->VDO_GetPrefixTabName(Q("MES_WIDTAB01"))));
  // The first message is still in the list, so this conversion adds exactly one.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back(), plain(GetMsgTextFmt(7985, {Q("Wide")})));
}

namespace {

// A database of the collection: its data types have rows, and its tables are checked
// and dropped through the database.
class MeasurementsOfAConfiguredDatabase : public MeasurementTest {
 protected:
  // Builds a configuration folder with one settings file and opens the database through the
  // collection, so that its system tables exist and hold the rows of the data types.
  void SetUp() override {
    MeasurementTest::SetUp();
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    QString cs;
    if (kServer == QLatin1String("sqlite")) {
      // An empty file is a valid new SQLite database. The QFile closes it at the end of this
      // block, before the database is opened.
      QFile f(FDir.filePath(Q("a.db")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      cs = Q("DriverID=SQLite;Database=") + FDir.filePath(Q("a.db"));
    } else {
      ASSERT_TRUE(Env.Load(kServer)) << "server fixture not running";
      FSchema = Q("c") + QUuid::createUuid().toString(QUuid::Id128).left(12);
      ASSERT_TRUE(Env.Admin(Q("CREATE SCHEMA ") + FSchema));
      cs = Q("DriverID=PG;Server=%1;Port=%2;Database=%3").arg(Env.Host, QString::number(Env.Port), Env.Database);
    }
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, cs);
    if (!FSchema.isEmpty()) settings->SetSchema(FSchema);
    // The name of the settings file is the name under which the database is requested below. The
    // folder is joined without a separator and so has to end in one.
    settings->SaveSettingsFile(config + Q("A.CON"));
    Databases = TVClass_Databases::CreateRoot();
    // The first open of an empty database only creates the system tables.
    Databases->WebServiceDataBaseNeeded(Q("a"), Env.User, Env.Password, false)->VardokClose();
    Db = Databases->WebServiceDataBaseNeeded(Q("a"), Env.User, Env.Password, false);
    ASSERT_NE(Db, nullptr);
    System = MakeTestDescription();
    System->COMPLEX_PARAMID_RepairAll();
    // Adds GWL to the description of the database itself and stores its row. The tests work with
    // that copy; System merely supplies the types.
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("GWL")), 0, nullptr, nullptr));
    Service = TVClass_DBData_Measurements::CreateLocal();
  }
  // The databases are closed first, then their schema is dropped, and the configuration they were
  // opened from goes after that. Db is a plain pointer and must not be used once the collection is
  // gone.
  void TearDown() override {
    Service.reset();
    Databases.reset();
    if (!FSchema.isEmpty()) Env.Admin(Q("DROP SCHEMA ") + FSchema + Q(" CASCADE"));
    FreeVardokConfig();
    MeasurementTest::TearDown();
  }
  bool Exists(const char* table) {
    return Db->VDODatabase()->VDO_TableExists(Db->VDODatabase()->VDO_GetPrefixTabName(Q(table)));
  }
  // Gives the options as stored in the data type's row, or an empty text if there is no such row.
  QString StoredOptions() {
    QStringList v;
    Db->VDODatabase()->ReadFieldValues(
        Q("SELECT DAT_OPT FROM ") + Db->VDODatabase()->VDO_GetSchemaTabName(
                                        Db->VDODatabase()->VDO_GetPrefixTabName(Q("SYS_DATTYPES"))) +
            Q(" WHERE DAT_TYPE = 'GWL'"),
        v);
    return v.value(0);
  }

  QTemporaryDir FDir;
  TDbServerEnv Env;
  QString FSchema;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_MeasurementDescription> System;
  std::unique_ptr<TVClass_DBData_Measurements> Service;
};

}  // namespace

TEST_F(MeasurementsOfAConfiguredDatabase, AConversionRewritesTheDataTypesRowAndItsTables) {
  TVClass_MeasurementDataType& gwl = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
  ASSERT_TRUE(gwl.Option_SDM());
  // Built from the whole database, not from a gateway and a description as in the tests above.
  // This lets the conversion rewrite the stored row of the data type too.
  TVardokMeasurementDatabase mdb(Db);
  auto t = TVClass_Table::CreateRoot();
  gwl.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
  for (const char* level : {"1", "2", "3"}) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, Q("0A12340001PEG000"));
    r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q(level));
  }
  Service->InsertMesTableData(mdb, gwl, *t, 2393, 1u << msop_NewSMPID);
  auto stored = [&] {
    auto entry = TVClass_DBData_DataType::CreateLocal();
    entry->InitializeDataType(gwl, true);
    entry->LoadDataType(mdb, gwl, {Q("0A12340001PEG000")}, 0);
    QStringList v;
    for (qint32 i = 0; i < entry->LoadedDataTypeTable->GetRecordCount(); ++i)
      v << QString::number(entry->LoadedDataTypeTable->GetRecord(i)->GetValueReal(Q("LEVEL")));
    return v;
  };
  ASSERT_EQ(stored(), (QStringList{"1", "2", "3"}));
  // Kept from before the first conversion. The options must differ from it in the large model and
  // equal it again after the way back.
  const QString sdmOptions = StoredOptions();

  // The order matters: the second conversion starts from the large model that the first one leaves
  // behind.
  for (TMESDataModelConversion to : {mdmc_toLDM, mdmc_toSDM}) {
    SCOPED_TRACE(int(to));
    ASSERT_TRUE(Service->ConvertDataModel(mdb, gwl, to));
    const bool ldm = to == mdmc_toLDM;
    EXPECT_EQ(gwl.Option_LDM(), ldm);
    EXPECT_EQ(Exists("MES_GWLTAB01"), !ldm);
    EXPECT_EQ(Exists("MES_GWLVAL01"), ldm);
    EXPECT_EQ(StoredOptions(), QString::number(gwl.Options()));
    EXPECT_EQ(StoredOptions() == sdmOptions, !ldm);
    EXPECT_EQ(stored(), (QStringList{"1", "2", "3"}));
  }
  // The stored description agrees.
  Db->MEASUREMENTS_LoadSystemData();
  // The type is looked up again rather than reached through gwl, since loading the system data may
  // have rebuilt the description.
  EXPECT_TRUE(Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"))->Option_SDM());
}

TEST_F(MeasurementsOfAConfiguredDatabase, AnObjectCopyWithinTheDatabaseTakesTheTreeAlong) {
  // The borehole type's samples table registers investigation type "PRB", which lists
  // the complex HYD; adding it extends the register by PARSMPID and VARDOKGUID.
  auto defs = object_test::MakeDefinitions();
  TVClass_ObjectTypeDefinitions* saved = GlobalObjectTypeDefinitions();
  SetGlobalObjectTypeDefinitions(defs.get());
  // Declared after defs and so destroyed before it: the global pointer is put back while the
  // definitions it points to still exist.
  struct TRestore {
    TVClass_ObjectTypeDefinitions* Defs;
    ~TRestore() { SetGlobalObjectTypeDefinitions(Defs); }
  } restore{saved};
  Db->OBJECTTYPE_Register(Q("BOR"), nullptr, 0, {}, {});
  AddTestInvType(*System, "PRB", 3, {"HYD", "HYS", "HYT"});
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("HYD")), 0, nullptr, nullptr));
  // The types are taken from the database's own description, which received HYD with its sub-types
  // in the line before. System is not used for writing.
  const TVClass_MeasurementDescription& own = *Db->MeasurementDescription();

  TVardokMeasurementDatabase mdb(Db);
  const QString invid = Q("AB12CD0001PRB001");
  struct TRow {
    const char* Type;
    const char* SMPID;
    const char* Parent;
  };
  // Parents come first again, and each level has one sample: 10, below it 20, below that 30.
  for (const TRow& row : {TRow{"HYD", "10", ""}, TRow{"HYS", "20", "10"}, TRow{"HYT", "30", "20"}}) {
    const TVClass_MeasurementDataType& dt = *own.DATATYPE_COMPLEX_FindDataType(Q(row.Type));
    auto t = TVClass_Table::CreateRoot();
    dt.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, invid);
    r->SetValue(2, Q(row.SMPID));
    r->SetValue(6, Q(row.Parent));
    Service->MesRecordAction(mdb, dt, *r, tecmd_insert, 1u << msop_KeepSMPID);
  }
  Service->COMPLEX_CopyObjectMeasurements(mdb, mdb, Q("BOR"), Q("AB12CD"), Q("AB12CD"), 1, 2, nullptr, 0);

  auto column = [&](const char* AColumn) {
    QStringList v;
    TVDOBASDatabase& gw = *Db->VDODatabase();
    gw.ReadFieldValues(Q("SELECT ") + Q(AColumn) + Q(" FROM ") +
                           gw.VDO_GetSchemaTabName(gw.VDO_GetPrefixTabName(Q("MES_MESREG"))) +
                           Q(" WHERE INVID = 'AB12CD0002PRB001' ORDER BY SMPID"),
                       v);
    return v;
  };
  EXPECT_EQ(column("DAT_TYPE"), (QStringList{"HYT", "HYS", "HYD"}));
  const QStringList parents = column("PARSMPID");
  // The highest id was 30, so the three copies take 31 to 33 from the bottom up: HYT 31, HYS 32
  // and HYD 33. HYT thus points to 32, HYS to 33, and the master has no parent.
  EXPECT_EQ(parents, (QStringList{"32", "33", ""}));
}

TEST_F(Measurements, TheInfoLoaderIsMadeOnceAndLivesUntilAnUnloadRemovesIt) {
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  // The load options come from the system's measurement description.
  std::unique_ptr<TVClass_MeasurementDescription> saved = std::move(VardokMeasurementDescription);
  VardokMeasurementDescription = MakeTestDescription();
  struct TRestore {
    std::unique_ptr<TVClass_MeasurementDescription>& Saved;
    // Moves the former description back and thereby deletes the one made for this test. The entry
    // below is declared later and so is gone by then.
    ~TRestore() { VardokMeasurementDescription = std::move(Saved); }
  } restore{saved};
  TVClass_MeasurementDataType* system = VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(Q("HYD"));
  system->LoadOptions()->SetInitiallyRecordCount(250);
  system->LoadOptions()->SetBuildMesFrequency(false);

  auto entry = TVClass_DBData_DataType::CreateLocal();
  entry->InitializeDataType(hyd, true);
  EXPECT_FALSE(entry->ShowMesEditTimeLineRuler());
  entry->InitDataTypeInfoLoader(hyd, *Db, {kINVID});
  ASSERT_TRUE(entry->ShowMesEditTimeLineRuler());
  // Points into the loader that the entry owns. It is valid until the unload at the end removes
  // that loader.
  TVClass_MesdataDataTypeInfo* info = entry->DataTypeInfoLoader->DataTypeInfo();
  EXPECT_EQ(info->FUseTimeStamp, hyd.INFO_UseTimeStamp());
  EXPECT_EQ(info->FIDs, QStringList{kINVID});
  EXPECT_EQ(info->InitialRecordCount, 250);
  EXPECT_FALSE(info->FBuildMesFrequency);
  // The other INVID has no effect: the same info object remains, with its first list of ids.
  entry->InitDataTypeInfoLoader(hyd, *Db, {Q("other")});  // a second call keeps the first loader
  EXPECT_EQ(entry->DataTypeInfoLoader->DataTypeInfo(), info);
  EXPECT_EQ(info->FIDs, QStringList{kINVID});

  // A load records its times on the loader's info; a plain unload keeps the loader.
  auto t = Table(hyd);
  Sample(*t, Q("5"), QString(), "CA", "1");
  // A bulk insert honours msop_KeepSMPID too, so the sample is stored under its id 5.
  Service->InsertMesTableData(*Db, hyd, *t, 2393, 1u << msop_KeepSMPID);
  entry->LoadDataType(*Db, hyd, {kINVID}, 0);
  EXPECT_TRUE(entry->StateLoaded);
  EXPECT_GT(info->FStartLoadTime, 0.0);
  EXPECT_GE(info->FEndLoadTime, info->FStartLoadTime);
  // The argument decides about the loader: false drops the loaded data and keeps it, true removes
  // it as well. The pointer info must not be used after the second call.
  entry->UnLoadMesdataDataType(false);
  EXPECT_TRUE(entry->ShowMesEditTimeLineRuler());
  entry->UnLoadMesdataDataType(true);
  EXPECT_FALSE(entry->ShowMesEditTimeLineRuler());
}

TEST_F(Measurements, ATimeRangeLoadTakesTheStartAndLeavesTheEnd) {
  const TVClass_MeasurementDataType& hyd = *Type("HYD");
  auto t = Table(hyd);
  for (const char* d : {"01.01.2024", "10.01.2024", "20.01.2024", "21.01.2024"}) {
    TVClass_Record* r = Sample(*t, QString(), QString(), "CA", "0");
    r->SetValue(4, Q(d));
    // The count after each append numbers the samples 1 to 4, so CA shows which of the dates were
    // loaded.
    r->SetValue(t->FindFieldIndex(Q("CA")), QString::number(t->GetRecordCount()));
  }
  Service->InsertMesTableData(*Db, hyd, *t, 2393, 1u << msop_NewSMPID);

  TVClass_MesdataDataTypeInfo range;
  range.FLoadMode = dtlm_timerange;
  range.FLoadMinDate = StrParseDateDMY(Q("01.01.2024"));
  range.FLoadMaxDate = StrParseDateDMY(Q("20.01.2024"));
  auto entry = TVClass_DBData_DataType::CreateLocal();
  entry->InitializeDataType(hyd, true);
  auto loadedCA = [&] {
    QStringList ca;
    for (qint32 i = 0; i < entry->LoadedDataTypeTable->GetRecordCount(); ++i)
      ca << entry->LoadedDataTypeTable->GetRecord(i)->GetValue(Q("CA"));
    return ca;
  };
  entry->LoadDataType(*Db, hyd, {kINVID}, 0, nullptr, QString(), &range);
  // The range runs from the lower bound up to, but not including, the upper one. 01.01. equals the
  // start and is loaded, 10.01. lies inside, 20.01. equals the end and is left out like 21.01.
  EXPECT_EQ(loadedCA(), (QStringList{"1", "2"}));
  const TVClass_TableDescription* loaded = entry->LoadedDataTypeTable->GetTableStructure()->Description();
  EXPECT_EQ(loaded->Tab_Desc(), Q("HYD"));
  EXPECT_EQ(loaded->Tab_Type(), 17);
  // Without the time-range mode every sample is loaded.
  range.FLoadMode = dtlm_all;
  // Without unloading, the four samples would be appended to the two already there.
  entry->UnLoadMesdataDataType(true);
  entry->LoadDataType(*Db, hyd, {kINVID}, 0, nullptr, QString(), &range);
  EXPECT_EQ(loadedCA(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(CopiedMeasurements, SampleDepthsAreTheSampleTopInItsObjectPlusTheOffset) {
  // A data type whose samples lie at an offset (cm) below a sample of an object.
  auto description = MakeTestDescription();
  TVClass_MeasurementDataType* sol = AddTestDataType(*description->DataTypes(), "SOL", "Soil");
  TVClass_MeasurementParameterGroup* g = AddTestGroup(*sol, "S", {{"DEPTH", "N", 10, "Depth", "m"}, {"OFF", "N", 10, "Offset", "cm"}});
  // Marks OFF as the distance below the sample's top. The parameters have different units, so the
  // 30 cm have to become 0.3 m before they are added to a depth in metres.
  g->ParamDefs()->FindFieldDef(Q("OFF"))->SetIsMesParamOffset(true);
  description->COMPLEX_PARAMID_RepairAll();
  OpenOther(std::move(description));
  if (HasFatalFailure()) return;
  auto objectDefs = object_test::MakeDefinitions();
  TVardokObjectDatabase objects(OtherGateway.get(), objectDefs.get());
  objects.OBJECT_PrepareLinkedObjectTypes(Q("BOR"), 1);
  auto o = TVClass_VardokObject::Database_Create(nullptr);
  o->RUNTIME_InitialisationNewInProject(Q("{P}"), Q("AB12CD"), 1, objects.ObjectTypeDefinitions(), Q("BOR"));
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  TVClass_Record* s = samples->AppendObjectRecord();
  s->SetValue(Q("INVID"), Q("AB12CD0001PRB001"));
  // The top of the sample in the object, in metres. It is what the offset is added to.
  s->SetValue(Q("INVZBEG"), Q("2.5"));
  auto persistence = TVClass_DBData_Object::CreateRoot();
  // The object is entered in the register before its data is saved, so the rows written next
  // belong to a known object.
  persistence->OBJECT_LOCREGCmd(objects, o.get(), tecmd_insert);
  persistence->OBJECT_SaveData(objects, o.get(), SaveOpt(slo_CalcUpdateFlags));

  // Opened with the object types on the gateway that holds the object, so the tops of its samples
  // can be looked up from the measurements.
  TVardokMeasurementDatabase mes(OtherGateway.get(), OtherDescription.get(), nullptr, objectDefs.get());
  const TVClass_MeasurementDataType& soil = *OtherDescription->DATATYPE_COMPLEX_FindDataType(Q("SOL"));
  auto t = Table(soil);
  const struct {
    const char* INVID;
    const char* Offset;
    const char* Depth;
  } cases[] = {
      {"AB12CD0001PRB001", "30", "2.8"},  // 2.5 m + 30 cm
      {"AB12CD0001PRB002", "30", "9"},    // no such sample row: kept
      {"AB12CD0002PRB001", "30", "9"},    // no such object: kept
  };
  QStringList ids;
  for (const auto& c : cases) {
    TVClass_Record* r = Sample(*t, QString(), QString(), "OFF", c.Offset);
    r->SetValue(0, Q(c.INVID));
    // All samples start with the depth 9, far from the computed 2.8. A 9 that comes back therefore
    // means that no top was found and the stored value was left alone.
    r->SetValue(t->FindFieldIndex(Q("DEPTH")), Q("9"));
    ids << Q(c.INVID);
  }
  Service->InsertMesTableData(mes, soil, *t, 2393, 1u << msop_NewSMPID);
  auto entry = TVClass_DBData_DataType::CreateLocal();
  entry->InitializeDataType(soil, true);
  entry->LoadDataType(mes, soil, ids, 0);
  ASSERT_EQ(entry->LoadedDataTypeTable->GetRecordCount(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_Record* r = entry->LoadedDataTypeTable->GetRecord(i);
    // Compared exactly, without a tolerance, so 2.5 + 0.3 has to give the same double as the text
    // 2.8.
    EXPECT_EQ(r->GetValueReal(Q("DEPTH")), Q(cases[i].Depth).toDouble()) << cases[i].INVID;
  }
}
