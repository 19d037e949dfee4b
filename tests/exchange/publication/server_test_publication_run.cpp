// Publication jobs run by their method against a real database: SQL steps that make,
// fill and read a work table, skipped inactive steps, bound parameter values, a step
// per child node, the selected data of two selecting steps, the owner prefix of
// listed tables, ignored errors and the statement a web request gets. The same suite
// runs on SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query_model.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"

// Stands outside the unnamed namespace because googletest finds PrintTo by argument-dependent
// lookup, and QString lives in the global namespace. Inside the unnamed namespace it would not be
// found, and a failed comparison would not show the text in this form.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
const QString kTable = QStringLiteral("LOC_X");

// Fixture that gives each test its own directory, configuration, database and empty LOC_X. The
// table is itself made by a job, so jobs must work for any test here to begin. Tests write through
// jobs and read back through Rows(), which queries the database directly, so a wrong result can't
// be hidden by the job code that produced it.
class PublicationRunOnServer : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp at once; googletest then skips the test body but still calls
  // TearDown, which must therefore cope with a half-built fixture.
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    // Only the plain pointer is handed over. Defs keeps the ownership, so TearDown has to set the
    // global back to null before the fixture and its definitions are destroyed.
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Methods = TVClass_PublicationMethods::CreateRoot();
    // The work table, made by a job of its own.
    TVClass_PublicationMethodUserConfig* make = NewMethod();
    // PRJ is filled by the child-node test, V and D by the parameter test. Tests that name fewer
    // columns leave the others NULL, which Rows() shows as empty text.
    AddStep(make, QStringLiteral("make"),
            QStringLiteral("CREATE TABLE LOC_X (N INTEGER, NAME VARCHAR(40), PRJ VARCHAR(10), V DOUBLE PRECISION, D DATE)"));
    make->Run();
  }

  // Undoes SetUp in an order that matters: the jobs hold Db as a plain pointer, so they go before
  // the databases, and the test database is dropped only after the pool object is gone. The abort
  // flag is global and one test sets it, so it is cleared here, where a failed assertion can't
  // skip it.
  void TearDown() override {
    GlobalAbortFlag = false;
    Methods.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  // The collection in Methods owns the new job; the returned pointer is valid until TearDown
  // resets it. Without a node the job has no object whose ids or children its steps could use,
  // which is enough for plain SQL.
  TVClass_PublicationMethodUserConfig* NewMethod(TV_Vardok* ANode = nullptr) {
    auto* method = Methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
    method->Database = Db;
    method->VOMClass = ANode;
    return method;
  }

  // An SQL step for every database kind that lists the work table.
  static TVClass_PublicationElementSQLExecute* AddStep(TVClass_PublicationMethodUserConfig* AMethod, const QString& AName,
                                                       const QString& ASQL, bool ASelect = false) {
    auto* step = AMethod->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
    step->SetName(AName);
    step->SetSelectData(ASelect);
    // Listing the table is what lets the step put the owner before its name. A statement on a
    // server with an owner is therefore directed to the same table that Rows() reads.
    step->GetSQLExecute()->TableNames()->AddTable(kTable);
    // A command of kind Unknown serves whichever server the suite runs on, so each statement has
    // to be valid in both SQL dialects.
    step->GetSQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, ASQL);
    return step;
  }

  // The rows of the work table, "N:NAME:PRJ", ordered by N.
  QStringList Rows() {
    // DBOwner() is joined to the table name with nothing between, so it has to bring its own
    // separator; on SQLite it is empty. ORDER BY keeps the expected lists independent of the order
    // in which the database returns rows.
    auto table = TVClass_Table::CreateRoot();
    Db->VDODatabase()->ReadUnstructuredTableData(
        QStringLiteral("SELECT N, NAME, PRJ FROM ") + Db->VDODatabase()->DBOwner() + kTable + QStringLiteral(" ORDER BY N"),
        *table, {});
    QStringList rows;
    for (qint32 i = 0; i < table->GetTableData()->RecordCount(); ++i) {
      // NULL arrives as empty text: a row inserted with only N = 1 and NAME = 'one' becomes
      // "1:one:", and one with only N = 1 becomes "1::".
      const TVClass_Record* r = table->GetTableData()->Record(i);
      rows << r->GetValue(0).trimmed() + u':' + r->GetValue(1).trimmed() + u':' + r->GetValue(2).trimmed();
    }
    return rows;
  }

  // Must stay declared before FServer, whose initialiser asks it for a path. Members are built in
  // this order and destroyed in reverse, so the directory also outlives the server object.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("pub.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_Databases> Databases;
  // A plain pointer filled by OpenServerDataPool and never deleted here. Each job gets a copy of
  // it in Database.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_PublicationMethods> Methods;
};

// Row 2 is missing from the table although its step is reported as 2/3, so a skipped step still
// takes its place in the progress count.
TEST_F(PublicationRunOnServer, StepsRunInOrderAndInactiveOnesAreSkippedButCounted) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddStep(method, QStringLiteral("one"), QStringLiteral("INSERT INTO LOC_X (N, NAME) VALUES (1, 'one')"));
  AddStep(method, QStringLiteral("two"), QStringLiteral("INSERT INTO LOC_X (N, NAME) VALUES (2, 'two')"))->SetActive(false);
  AddStep(method, QStringLiteral("three"), QStringLiteral("INSERT INTO LOC_X (N, NAME) VALUES (3, 'three')"));
  QStringList progress;
  // The lambdas hold references to progress, so it must live as long as the job may still run.
  // They stay attached for the second run below, too.
  method->OnExportProgressBegin = [&](qint32 AMax) { progress << QStringLiteral("begin %1").arg(AMax); };
  method->OnExportProgress = [&](qint32 APos, qint32 AMax, const QString& AText) {
    progress << QStringLiteral("%1/%2 %3").arg(APos).arg(AMax).arg(AText);
  };
  method->OnExportProgressEnd = [&](TVClass_PublicationMethod*) { progress << QStringLiteral("end"); };
  method->Run();
  // The start reports 4 for three steps, while the step calls count to 3. A change to either
  // maximum shows up here.
  EXPECT_EQ(progress, (QStringList{"begin 4", "1/3 one", "2/3 two", "3/3 three", "end"}));
  EXPECT_EQ(Rows(), (QStringList{"1:one:", "3:three:"}));

  // A host that vetoes the run: nothing runs.
  method->OnBeforeExecute = [](TVClass_PublicationMethod*, bool& AExecute) { AExecute = false; };
  // Emptied because the callbacks are still attached: a run that got past the veto would add lines
  // again. The empty list shows that not even the begin and end calls are made.
  progress.clear();
  method->Run();
  EXPECT_TRUE(progress.isEmpty());
  // Had the steps run again, rows 1 and 3 would be there twice and the count would be 4.
  EXPECT_EQ(Rows().size(), 2);
}

// Follows values from their entry as text, through the placeholders, into the table and back out
// through a WHERE clause. A placeholder is made of the parameter's type and name: the string
// parameter NAME is written %STRINGPARAMNAME.
TEST_F(PublicationRunOnServer, ParameterValuesArriveAsTheyWereEntered) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  TVClass_SQLParams* params = method->PublicationConfig()->SQLParamsDef()->SQLParams();
  // The apostrophe would end a quoted SQL literal if the value were pasted into the statement. It
  // has to arrive as data, without quotes around or doubled inside it.
  params->AddParam(SQLParamType_String, QStringLiteral("NAME"))->SetDefaultValue(QStringLiteral("O'Brien"));
  // Entered with a decimal comma; it has to reach the database as the number 3.5, which the
  // reading step shows below.
  params->AddParam(SQLParamType_Numeric, QStringLiteral("V"))->SetDefaultValue(QStringLiteral("3,5"));
  TVClass_PublicationElementSQLExecute* insert = AddStep(
      method, QStringLiteral("insert"),
      QStringLiteral("INSERT INTO LOC_X (N, NAME, V, D) VALUES (%NUMERICPARAMN, %STRINGPARAMNAME, %NUMERICPARAMV, %DATEPARAMD)"));
  // N and D belong to the insert step, NAME and V to the whole job. The reading step has no
  // parameters of its own and yet uses D, so a step's value has to be available to a later step.
  TVClass_SQLParams* stepParams = insert->GetSQLExecute()->SQLParamsDef()->SQLParams();
  stepParams->AddParam(SQLParamType_Numeric, QStringLiteral("N"))->SetDefaultValue(QStringLiteral("7"));
  stepParams->AddParam(SQLParamType_Date, QStringLiteral("D"))->SetDefaultValue(QStringLiteral("05.03.2024"));
  // The row found again by every bound value, read into the selected data.
  AddStep(method, QStringLiteral("read"),
          QStringLiteral("SELECT N, NAME, V FROM LOC_X WHERE NAME = %STRINGPARAMNAME AND V = %NUMERICPARAMV AND "
                         "D = %DATEPARAMD"),
          true);
  // Never executed; it is there for its progress call. Position 3 comes after the reading step has
  // filled the selected data and before the run gives that data up.
  AddStep(method, QStringLiteral("look"), QStringLiteral("SELECT 1"))->SetActive(false);
  // Called before the validity check and the run, and paired with AfterDestroyUserUI() after the
  // run.
  method->BeforeCreateUserUI();
  TTV_ValidInfo info;
  ASSERT_TRUE(method->ClassIsValid(method->PublicationConfig()->SQLParamsDef(), &info)) << info.ErrorMessage.toStdString();
  QStringList selected;
  method->OnExportProgress = [&](qint32 APos, qint32, const QString&) {
    if (APos != 3) return;
    const TVClass_Table* t = method->SelectedData();
    // In a lambda, ASSERT leaves only the lambda. The run goes on, and the comparison of selected
    // then fails as well because the list stayed empty.
    ASSERT_NE(t, nullptr);
    for (qint32 i = 0; i < t->GetTableData()->RecordCount(); ++i)
      selected << t->GetTableData()->Record(i)->GetValue(1).trimmed() + u'|' +
                      QString::number(t->GetTableData()->Record(i)->GetValue(2).replace(u',', u'.').toDouble());
  };
  method->Run();
  method->AfterDestroyUserUI();
  EXPECT_EQ(Rows(), (QStringList{"7:O'Brien:"}));
  EXPECT_EQ(selected, (QStringList{"O'Brien|3.5"}));
  // The selected data doesn't outlive the job, which is why the callback copies what it needs into
  // a list of its own.
  EXPECT_EQ(method->SelectedData(), nullptr);
}

// Each child supplies its own ids to the statement. For the second one the values become (12,
// 'P12'), read back as "12::P12" with an empty NAME.
TEST_F(PublicationRunOnServer, AStepForTheChildrenRunsOncePerChildWithItsIds) {
  auto project = TVOMDB_Project::CreateRoot();
  for (qint32 loc : {11, 12, 13}) {
    auto* object = project->AddClassToCollection<TVOMDB_Object>();
    object->PrivPRJID = QStringLiteral("P%1").arg(loc);
    object->PrivLOCID = loc;
  }
  TVClass_PublicationMethodUserConfig* method = NewMethod(project.get());
  // These placeholders are replaced as text, so the SQL itself puts quotes around the project id.
  // The lower-case $prjid$ shows that their case doesn't matter.
  AddStep(method, QStringLiteral("each"), QStringLiteral("INSERT INTO LOC_X (N, PRJ) VALUES ($LOCID$, '$prjid$')"))
      ->SetProceedChilds(true);
  method->Run();
  EXPECT_EQ(Rows(), (QStringList{"11::P11", "12::P12", "13::P13"}));

  // An abort after a child stops the step and the job.
  GlobalAbortFlag = true;
  TVClass_PublicationMethodUserConfig* aborted = NewMethod(project.get());
  AddStep(aborted, QStringLiteral("each"), QStringLiteral("INSERT INTO LOC_X (N) VALUES (20 + $LOCID$)"))->SetProceedChilds(true);
  AddStep(aborted, QStringLiteral("after"), QStringLiteral("INSERT INTO LOC_X (N) VALUES (99)"));
  // The flag is already set when the run starts, and still the first child is processed: it is
  // honoured after a child, not before.
  aborted->Run();
  EXPECT_TRUE(aborted->Cancel);
  // Three rows from the first job and one from this one: 20 + 11 = 31. Children 12 and 13 would
  // have given 32 and 33, and the next step 99.
  EXPECT_EQ(Rows().size(), 4);
  EXPECT_EQ(Rows().last(), QStringLiteral("31::"));
}

TEST_F(PublicationRunOnServer, TwoSelectingStepsFillOneSelectedDataTable) {
  TVClass_PublicationMethodUserConfig* fill = NewMethod();
  AddStep(fill, QStringLiteral("a"), QStringLiteral("INSERT INTO LOC_X (N, NAME) VALUES (1, 'a')"));
  AddStep(fill, QStringLiteral("b"), QStringLiteral("INSERT INTO LOC_X (N, NAME) VALUES (2, 'b')"));
  fill->Run();
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddStep(method, QStringLiteral("first"), QStringLiteral("SELECT N, NAME FROM LOC_X WHERE N = 1"), true);
  AddStep(method, QStringLiteral("second"), QStringLiteral("SELECT N, NAME FROM LOC_X WHERE N = 2"), true);
  // An inactive last step again, so that position 3 is reported while the rows of both selecting
  // steps are still held.
  AddStep(method, QStringLiteral("end"), QStringLiteral("SELECT 1"))->SetActive(false);
  QStringList names;
  qint32 fields = 0;
  method->OnExportProgress = [&](qint32 APos, qint32, const QString&) {
    if (APos != 3) return;
    const TVClass_Table* t = method->SelectedData();
    ASSERT_NE(t, nullptr);
    // Two fields, not four: the second step adds its row to the columns of the first. The rows
    // stand in step order, a before b.
    fields = t->FieldDefs()->Count();
    for (qint32 i = 0; i < t->GetTableData()->RecordCount(); ++i) names << t->GetTableData()->Record(i)->GetValue(1).trimmed();
  };
  method->Run();
  EXPECT_EQ(fields, 2);
  EXPECT_EQ(names, (QStringList{"a", "b"}));
}

TEST_F(PublicationRunOnServer, ListedTablesTakeTheOwnerAndTheWebGetsTheStatementOfItsKind) {
  // Works on a bare publication without a job around it: PrepareForWebExecute() only has to return
  // the statement, not run it.
  auto job = TVClass_Publication::CreateRoot();
  auto* step = job->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
  step->SetName(QStringLiteral("Wells"));
  step->GetSQLExecute()->TableNames()->AddTable(kTable);
  // Neither SQLite nor PostgreSQL can take the Oracle command, so with this alone the step has no
  // statement and must throw an error that names it.
  step->GetSQLExecute()->SQLCommands()->AddCommand(ProviderType_Oracle, QStringLiteral("select 1 from dual"));
  try {
    step->PrepareForWebExecute(Db);
    // Reached only if nothing was thrown; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "no statement for the kind";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), GetMsgTextFmt(10335, {QStringLiteral("Wells")}));
  }
  step->GetSQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown,
                                                   QStringLiteral("select * from loc_x where N = $LOCID$"));
  const QString owner = Db->VDODatabase()->DBOwner();
  // Ties the two cases together: no owner on SQLite, some owner on the other server. Otherwise an
  // owner lost on PostgreSQL would make the next comparison pass without a prefix.
  EXPECT_EQ(owner.isEmpty(), FServer.IsSqlite());
  // Placeholders stay for the web; the owner goes before the listed name, written in
  // any case (without an owner the text is left as it is).
  EXPECT_EQ(step->PrepareForWebExecute(Db), QStringLiteral("select * from ") + owner + QStringLiteral("loc_x where N = $LOCID$"));

  // In a job the owner's table is the one read, whatever the case of the name.
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  // Written in lower case while Rows() asks for the owner's LOC_X, so the row is found only if
  // both names lead to the same table.
  AddStep(method, QStringLiteral("a"), QStringLiteral("insert into loc_x (N, NAME) values (5, 'x')"));
  method->Run();
  EXPECT_EQ(Rows(), (QStringList{"5:x:"}));
}

// Runs one job twice, first with the error reported and then with it ignored, so the only
// difference between the runs is the setting on the bad step.
TEST_F(PublicationRunOnServer, AFailingStatementStopsTheJobUnlessItsErrorIsIgnored) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  TVClass_PublicationElementSQLExecute* bad =
      AddStep(method, QStringLiteral("bad"), QStringLiteral("INSERT INTO LOC_NOT_THERE (N) VALUES (1)"));
  AddStep(method, QStringLiteral("good"), QStringLiteral("INSERT INTO LOC_X (N) VALUES (1)"));
  bool ended = false;
  method->OnExportProgressEnd = [&](TVClass_PublicationMethod*) { ended = true; };
  EXPECT_THROW(method->Run(), std::exception);
  // The end callback is made even though Run() throws, so a host can close its progress display in
  // both cases.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(Rows().isEmpty());
  bad->GetSQLExecute()->SetIgnoreSQLError(true);
  // In PostgreSQL a failed statement inside a transaction blocks those after it until a rollback.
  // The row from the second step shows that an ignored error leaves the connection usable.
  method->Run();
  EXPECT_EQ(Rows(), (QStringList{"1::"}));
}

}  // namespace
