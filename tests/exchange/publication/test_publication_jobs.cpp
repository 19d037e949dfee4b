// Publication jobs without a database: the job files, where a job is offered, the
// placeholders of a node, the uniqueness of parameter names, the checks and the
// bound values of parameters, the statements per database kind and the method
// registry with its run protocol.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_sql_step.h"
#include "exchange/publication/sql_params.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"

// Checks publication jobs from the saved job file up to the statement text with its bound values,
// with no database behind them. A job is built in memory, then saved to a file or copied into the
// job list, which is made anew for each test. SetupMethods turns the jobs that fit a node into
// methods, and each such method works on its own copy of the job. Input and statement building
// take place between BeforeCreateUserUI and AfterDestroyUserUI, so tests that enter or bind values
// open and close that phase themselves. The class registry, the message tables and the English
// user interface language are set once and shared by the tests of the fixture.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The built-in methods a program holds stand before the jobs; a program linked with the
// export libraries offers some of them on an object node.
qint32 BuiltInCount(const TVClass_PublicationMethods& AMethods) {
  // Counts up to the first method backed by a job, so the result is also the index of that method.
  // With no job at all the loop ends at Count(). Tests compare against this number plus their own
  // jobs and so hold whatever the program is linked with.
  qint32 n = 0;
  while (n < AMethods.Count() && !dynamic_cast<TVClass_PublicationMethodUserConfig*>(AMethods.Method(n))) ++n;
  return n;
}

// The class id that NewJob enters in each job. It is what makes a job acceptable on a
// TVOMDB_Object node and not on a TVOMDB_Project node.
constexpr qint32 kObjectNodeClassID = 1113;

class PublicationJobs : public ::testing::Test {
 protected:
  // The registry and class tables come first because the tests create registered classes. The
  // message tables are needed because expected errors are compared with GetMsgText, and a fixed
  // language keeps names and messages the same on each machine.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  // The job list is global, so it is rebuilt per test; a job added in one test would otherwise
  // turn up in the method counts of the next.
  void SetUp() override { CreateVardokPublications(); }
  void TearDown() override { FreeVardokPublications(); }

  // A job offered on object nodes, named, with one SQL step.
  static std::unique_ptr<TVClass_Publication> NewJob(const QString& AName) {
    // The job stands alone and belongs to the caller. It reaches the global list only when a test
    // saves it to a file that is read back or assigns it to a list entry.
    auto job = TVClass_Publication::CreateRoot();
    job->VOMNameLocalizeStrings()->SetupNew(AName);
    job->Config()->VOMClassIDs()->AddID(kObjectNodeClassID);
    return job;
  }
  // The step is held by the job's element collection, so the returned pointer is only for use
  // while the job lives. A new step is already active; tests that need an inactive one switch it
  // off.
  static TVClass_PublicationElementSQLExecute* AddSQLStep(TVClass_Publication* AJob, const QString& AName) {
    auto* step = AJob->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
    step->SetName(AName);
    return step;
  }

  // Google Test builds a new fixture object per test, so each test gets an empty folder, which Qt
  // removes together with the object.
  QTemporaryDir FDir;
};

TEST_F(PublicationJobs, JobFilesKeepTheirStepsAndADamagedOneIsListedButNeverOffered) {
  {
    // b is saved before a, so the expected order a, b, c cannot come from the order in which the
    // files were written.
    auto b = NewJob(QStringLiteral("B job"));
    AddSQLStep(b.get(), QStringLiteral("Read"))->GetSQLExecute()->SQLCommands()->AddCommand(
        ProviderType_SQLite, QStringLiteral("SELECT 1"));
    b->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_String, QStringLiteral("CITY"));
    b->SaveVardokClassToFile(FDir.filePath(QStringLiteral("b.VPC")));
    NewJob(QStringLiteral("A job"))->SaveVardokClassToFile(FDir.filePath(QStringLiteral("a.VPC")));
    // The file object lives in this inner block, so it is closed and its bytes are on disk before
    // ReadFromConfig looks at the folder.
    QFile damaged(FDir.filePath(QStringLiteral("c.VPC")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("Vardok-Publication\x01\x00 not a job at all");
  }
  TVClass_Publications* jobs = VardokPublications();
  jobs->ReadFromConfig(FDir.path());
  // The damaged file counts too: it gets an entry with its error text instead of being dropped. An
  // ASSERT is used since the lines below index into the list.
  ASSERT_EQ(jobs->Count(), 3);
  QStringList files;
  // FileName carries the path, and the temporary folder differs per run, so only the last part is
  // compared.
  for (qint32 i = 0; i < jobs->Count(); ++i) files << QFileInfo(jobs->Publication(i)->FileName).fileName();
  EXPECT_EQ(files, (QStringList{"a.VPC", "b.VPC", "c.VPC"}));
  EXPECT_TRUE(jobs->Publication(0)->LoadException.isEmpty());
  EXPECT_FALSE(jobs->Publication(2)->LoadException.isEmpty());

  TVClass_Publication* b = jobs->Publication(1);
  EXPECT_EQ(b->GetUserClassName(), QStringLiteral("B job"));
  ASSERT_EQ(b->Elements()->Count(), 1);
  auto* step = dynamic_cast<TVClass_PublicationElementSQLExecute*>(b->Elements()->CollectionItemClass(0));
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Name(), QStringLiteral("Read"));
  EXPECT_TRUE(step->Active());
  EXPECT_EQ(step->GetSQLExecute()->SQLCommands()->FindCommand(ProviderType_SQLite)->SQL(), QStringLiteral("SELECT 1"));
  // The full name is the marker of the kind followed by the extension: String and CITY give
  // %STRINGPARAMCITY.
  EXPECT_EQ(b->SQLParamsDef()->SQLParams()->Param(0)->ParamName(), QStringLiteral("%STRINGPARAMCITY"));

  // The damaged job, though it names no node class, is never a method; the two others are, sorted.
  jobs->Publication(2)->Config()->VOMClassIDs()->AddID(kObjectNodeClassID);
  auto node = TVOMDB_Object::CreateRoot();
  // With the class id just added, the refusal is not owed to a missing id; what still stands
  // against the job is its LoadException.
  EXPECT_FALSE(jobs->Publication(2)->CheckPublicationConditions(nullptr, node.get()));
  auto methods = TVClass_PublicationMethods::CreateRoot();
  methods->SetupMethods(nullptr, node.get());
  const qint32 builtIns = BuiltInCount(*methods);
  // Three files were listed but only two become methods. The built-in ones are counted separately
  // because they come first.
  ASSERT_EQ(methods->Count(), builtIns + 2);
  EXPECT_EQ(methods->Method(builtIns)->VOMName(), QStringLiteral("A job"));
  EXPECT_EQ(methods->Method(builtIns + 1)->VOMName(), QStringLiteral("B job"));
  // The image list runs parallel to the methods, one entry per method at the same index.
  EXPECT_EQ(methods->MethodImageList.size(), builtIns + 2);
  EXPECT_EQ(methods->MethodImageList.at(builtIns).text(QStringLiteral("ImageIndex")), QStringLiteral("150"));
}

TEST_F(PublicationJobs, AJobIsOfferedOnTheNodeClassesItNamesAndOnADatabaseNodeOnlyWhenOpen) {
  auto job = NewJob(QStringLiteral("Job"));
  auto object = TVOMDB_Object::CreateRoot();
  auto project = TVOMDB_Project::CreateRoot();
  auto database = TVOMDB_Database::CreateRoot();
  // The same job is tried on three nodes. It names only the object class, so the object node is
  // accepted while the project node and a null node are refused.
  EXPECT_TRUE(job->CheckPublicationConditions(nullptr, object.get()));
  EXPECT_FALSE(job->CheckPublicationConditions(nullptr, project.get()));
  EXPECT_FALSE(job->CheckPublicationConditions(nullptr, nullptr));
  // The job now names a second class id. The database node comes straight from CreateRoot and is
  // never opened here, so naming its class is not enough.
  job->Config()->VOMClassIDs()->AddID(1108);
  EXPECT_FALSE(job->CheckPublicationConditions(nullptr, database.get()));
  // Only LoadException has changed for the object node since the accepted call above, so this
  // shows that the error text alone blocks a job.
  job->LoadException = QStringLiteral("bad block");
  EXPECT_FALSE(job->CheckPublicationConditions(nullptr, object.get()));
}

TEST_F(PublicationJobs, TwoJobsAreListedByNameWithoutRegardToCase) {
  // The names are chosen so that a plain character comparison would fail: 'D' (68) sorts before
  // 'a' (97), and Daily is also added first. Only a sort that ignores case puts annual in front.
  for (const char* name : {"Daily", "annual"}) {
    auto job = NewJob(QString::fromLatin1(name));
    // AssignClass copies the content into an entry made by the list, so the local job may go at
    // the end of each pass.
    VardokPublications()->AddClassToCollection<TVClass_Publication>()->AssignClass(job.get());
  }
  auto node = TVOMDB_Object::CreateRoot();
  auto methods = TVClass_PublicationMethods::CreateRoot();
  methods->SetupMethods(nullptr, node.get());
  const qint32 builtIns = BuiltInCount(*methods);
  ASSERT_EQ(methods->Count(), builtIns + 2);
  EXPECT_EQ(methods->Method(builtIns)->VOMName(), QStringLiteral("annual"));
  EXPECT_EQ(methods->Method(builtIns + 1)->VOMName(), QStringLiteral("Daily"));
  // The method at builtIns + 1 is Daily. It must know the node it was set up for and hold the
  // configuration of that job.
  auto* method = dynamic_cast<TVClass_PublicationMethodUserConfig*>(methods->Method(builtIns + 1));
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(method->VOMClass, node.get());
  EXPECT_EQ(method->PublicationConfig()->GetUserClassName(), QStringLiteral("Daily"));
  // Steps in the method's copy run; those of the job list do not.
  AddSQLStep(method->PublicationConfig(), QStringLiteral("S"));
  EXPECT_TRUE(method->PublicationConfig()->Elements()->Element(0)->InExecuteMode());
  // Execute mode depends on where the step sits, not on the step itself. The one added here
  // belongs to the global job list, outside a method, and so is only being edited.
  EXPECT_FALSE(AddSQLStep(VardokPublications()->Publication(0), QStringLiteral("S"))->InExecuteMode());
}

TEST_F(PublicationJobs, ANodeThatOffersNothingGetsAnEmptyRegistry) {
  VardokPublications()->AddClassToCollection<TVClass_Publication>()->AssignClass(NewJob(QStringLiteral("J")).get());
  auto project = TVOMDB_Project::CreateRoot();
  auto methods = TVClass_PublicationMethods::CreateRoot();
  // An image is put in beforehand, so the empty list below proves that SetupMethods clears old
  // entries and does not merely add none.
  methods->MethodImageList.append(StandardMethodImage());
  methods->SetupMethods(nullptr, project.get());
  EXPECT_EQ(methods->Count(), 0);
  EXPECT_TRUE(methods->MethodImageList.isEmpty());
}

TEST_F(PublicationJobs, PlaceholdersTakeTheNodesIdsInAnyCase) {
  auto project = TVOMDB_Project::CreateRoot();
  auto* object = project->AddClassToCollection<TVOMDB_Object>();
  // The ids are set directly on the node, as no database supplies them.
  object->PrivPRJID = QStringLiteral("AB12CD");
  object->PrivLOCID = 17;
  struct Case {
    TV_Vardok* Node;
    const char* Text;
    const char* Expected;
  };
  // The first row mixes cases and shows that the quotes around PRJID come from the text and are
  // not added. The second shows that repeated placeholders are replaced one by one, and the third
  // that without a node the text stays unchanged.
  const Case cases[] = {
      {object, "LOCID = $locid$ AND PRJ_ID = '$PRJID$'", "LOCID = 17 AND PRJ_ID = 'AB12CD'"},
      {object, "$LocId$,$LOCID$", "17,17"},
      {nullptr, "LOCID = $LOCID$", "LOCID = $LOCID$"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_PublicationElement::ParseIDs(c.Node, QString::fromLatin1(c.Text)), QString::fromLatin1(c.Expected))
        << c.Text;
  // A model object that is no node leaves the text as it is.
  auto job = NewJob(QStringLiteral("J"));
  EXPECT_EQ(TVClass_PublicationElement::ParseIDs(job.get(), QStringLiteral("$LOCID$")), QStringLiteral("$LOCID$"));
  TVClass_PublicationElementSQLExecute* step = AddSQLStep(job.get(), QStringLiteral("Step $LOCID$"));
  // The shown name goes through the same replacement as statements do, so LOCID 17 turns "Step
  // $LOCID$" into "Step 17".
  EXPECT_EQ(step->ParsedName(object), QStringLiteral("Step 17"));
  // A step without a name shows a standard text from the message table instead of an empty line.
  step->SetName(QString());
  EXPECT_EQ(step->GetUserClassName(), GetMsgText(2287));
}

TEST_F(PublicationJobs, ParameterNamesAreUniqueAcrossTheJobAndItsActiveSQLSteps) {
  struct Case {
    const char* Label;
    TSQLParamType StepType;
    const char* StepExt;
    bool StepActive;
    bool Valid;
  };
  // What must be unique is the whole name, kind marker plus extension, compared without regard to
  // case. Each row sets one step parameter against the job's own %NUMERICPARAMDEPTH;
  // %STRINGPARAMDEPTH and %NUMERICPARAMDEPTH2 differ from it and may stand beside it.
  const Case cases[] = {
      {"same kind and extension, active step", SQLParamType_Numeric, "DEPTH", true, false},
      {"same name in other case", SQLParamType_Numeric, "depth", true, false},
      {"same, inactive step", SQLParamType_Numeric, "DEPTH", false, true},
      {"other kind", SQLParamType_String, "DEPTH", true, true},
      {"other extension", SQLParamType_Numeric, "DEPTH2", true, true},
  };
  for (const Case& c : cases) {
    auto job = NewJob(QStringLiteral("J"));
    job->SQLParamsDef()->SQLParams()->AddParam(SQLParamType_Numeric, QStringLiteral("DEPTH"));
    TVClass_PublicationElementSQLExecute* step = AddSQLStep(job.get(), QStringLiteral("S"));
    step->GetSQLExecute()->SQLParamsDef()->SQLParams()->AddParam(c.StepType, QString::fromLatin1(c.StepExt));
    // Parameters of an inactive step take no part in the comparison, so the same name is allowed
    // there.
    step->SetActive(c.StepActive);
    TTV_ValidInfo info;
    EXPECT_EQ(job->ClassIsValid(job.get(), &info), c.Valid) << c.Label;
    if (!c.Valid) {
      // The message names the parameter in the spelling of the step: the row with "depth" expects
      // %NUMERICPARAMdepth.
      EXPECT_EQ(info.ErrorMessage, GetMsgTextFmt(8331, {QStringLiteral("%NUMERICPARAM") + QString::fromLatin1(c.StepExt)}))
          << c.Label; }
  }
}

TEST_F(PublicationJobs, InputValuesAreCheckedByTheKindOfTheParameter) {
  auto job = NewJob(QStringLiteral("J"));
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  method->PublicationConfig()->AssignClass(job.get());
  // The parameters are taken from the method's copy, after AssignClass. Values entered in the
  // original job would not reach the method.
  TVClass_SQLParams* params = method->PublicationConfig()->SQLParamsDef()->SQLParams();
  TVClass_SQLParam* param = params->AddParam(SQLParamType_Numeric, QStringLiteral("X"));
  param->HintTextLocalizeStrings()->SetupNew(QStringLiteral("Prompt"));
  method->BeforeCreateUserUI();
  struct Case {
    TSQLParamType Type;
    const char* Input;
    quint16 Reason;  // 0: valid
  };
  // Comma and point are both accepted as decimal sign. An empty input (4579) is told apart from
  // one that is no number (5109), and a date must exist in the calendar: 31 February and 25
  // o'clock both give 1645.
  const Case cases[] = {
      {SQLParamType_Numeric, "3,5", 0},          {SQLParamType_Numeric, "3.5", 0},
      {SQLParamType_Numeric, "abc", 5109},       {SQLParamType_Numeric, "", 4579},
      {SQLParamType_Date, "05.03.2024", 0},      {SQLParamType_Date, "31.02.2020", 1645},
      {SQLParamType_DateTime, "05.03.2024 10:30", 0}, {SQLParamType_DateTime, "05.03.2024 25:00", 1645},
      {SQLParamType_String, "O'Brien", 0},       {SQLParamType_String, "", 4579},
  };
  for (const Case& c : cases) {
    param->SetParamType(c.Type);
    // The input phase is closed and opened again so that it is prepared for the new kind. The
    // input is set only afterwards, because BeforeCreateUserUI prepares the parameters for entry.
    method->AfterDestroyUserUI();
    method->BeforeCreateUserUI();
    param->InputValue = QString::fromLatin1(c.Input);
    TTV_ValidInfo info;
    const bool valid = method->ClassIsValid(method->PublicationConfig()->SQLParamsDef(), &info);
    EXPECT_EQ(valid, c.Reason == 0) << c.Input;
    if (c.Reason == 0) continue;
    // Message 1645 has the rejected input inserted; the other reasons are fixed texts.
    const QString reason =
        c.Reason == 1645 ? GetMsgTextFmt(1645, {QString::fromLatin1(c.Input)}) : GetMsgText(c.Reason);
    // The error starts with the parameter's prompt, then a blank line, then the reason, so the
    // user sees which field is meant.
    EXPECT_EQ(info.ErrorMessage, QStringLiteral("Prompt\r\n\r\n") + reason) << c.Input;
  }
  // A parameter without extension is neither checked nor written.
  param->SetParamExt(QString());
  // An empty input was refused with 4579 in the table above, so the valid result here shows that
  // the parameter is skipped.
  param->InputValue.clear();
  TTV_ValidInfo info;
  EXPECT_TRUE(method->ClassIsValid(method->PublicationConfig()->SQLParamsDef(), &info));
  EXPECT_EQ(method->AssignSQLParams(QStringLiteral("A = %NUMERICPARAM")).SQL, QStringLiteral("A = %NUMERICPARAM"));
  method->AfterDestroyUserUI();
}

TEST_F(PublicationJobs, ValuesAreBoundAndOnlyReplacementsBecomeStatementText) {
  auto job = NewJob(QStringLiteral("J"));
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  method->PublicationConfig()->AssignClass(job.get());
  TVClass_SQLParams* own = method->PublicationConfig()->SQLParamsDef()->SQLParams();
  TVClass_PublicationElementSQLExecute* step = AddSQLStep(method->PublicationConfig(), QStringLiteral("S"));
  TVClass_SQLParams* stepParams = step->GetSQLExecute()->SQLParamsDef()->SQLParams();
  // A belongs to the job and AB to its step, and the name of A is the beginning of the name of AB.
  // Replacing A first would spoil AB, so the longer name has to be matched before the shorter one.
  own->AddParam(SQLParamType_Numeric, QStringLiteral("A"))->SetDefaultValue(QStringLiteral("3,5"));
  stepParams->AddParam(SQLParamType_Numeric, QStringLiteral("AB"))->SetDefaultValue(QStringLiteral("7"));
  own->AddParam(SQLParamType_String, QStringLiteral("NAME"))->SetDefaultValue(QStringLiteral("O'Brien"));
  own->AddParam(SQLParamType_Date, QStringLiteral("D"))->SetDefaultValue(QStringLiteral("05.03.2024"));
  // ORDER has no list of allowed values, so its text goes into the statement as it stands. COL
  // below is limited to DEPTH and NAME.
  TVClass_SQLParam* order = own->AddParam(SQLParamType_Replace, QStringLiteral("ORDER"));
  order->SetDefaultValue(QStringLiteral("NAME DESC"));
  TVClass_SQLParam* column = own->AddParam(SQLParamType_Replace, QStringLiteral("COL"));
  column->EnumerationValues()->AddValue(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  column->EnumerationValues()->AddValue(QStringLiteral("NAME"), QStringLiteral("Name"));
  column->SetDefaultValue(QStringLiteral("NAME"));
  // No InputValue is set before the statement is built, so the defaults entered above are what
  // ends up in it.
  method->BeforeCreateUserUI();

  const TSQLWithParams statement = method->AssignSQLParams(QStringLiteral(
      "SELECT %replaceparamCOL FROM T WHERE A = %NUMERICPARAMA AND B = %NUMERICPARAMAB AND N = %STRINGPARAMNAME "
      "AND D = %DATEPARAMD AND A2 = %NUMERICPARAMA ORDER BY %REPLACEPARAMORDER"));
  // Bound parameters are numbered by their place in the text, not by name: A occurs twice and gets
  // :P0 and :P4. Replacements use up no number, and the lower-case marker of COL is recognised as
  // well.
  EXPECT_EQ(statement.SQL, QStringLiteral("SELECT NAME FROM T WHERE A = :P0 AND B = :P1 AND N = :P2 AND D = :P3 "
                                          "AND A2 = :P4 ORDER BY NAME DESC"));
  // The values arrive typed: "3,5" as 3.5, 05.03.2024 as a QDate, and O'Brien with its single
  // quote untouched because it never becomes part of the text. A is listed twice, once per
  // placeholder.
  EXPECT_EQ(statement.BindValues(), (QVariantList{3.5, 7.0, QStringLiteral("O'Brien"), QDate(2024, 3, 5), 3.5}));

  // A replacement with allowed values takes nothing else, neither in the check nor in the text.
  column->InputValue = QStringLiteral("NAME; DROP TABLE T");
  TTV_ValidInfo info;
  EXPECT_FALSE(method->ClassIsValid(method->PublicationConfig()->SQLParamsDef(), &info));
  // AssignSQLParams refuses the value by itself, so the rule holds even where ClassIsValid was not
  // asked first.
  EXPECT_THROW(method->AssignSQLParams(QStringLiteral("SELECT %REPLACEPARAMCOL FROM T")), EVardokError);
  // Parameters of an inactive step are not written.
  step->SetActive(false);
  // With the step inactive, AB is unknown and only the job's A fits the beginning of the marker.
  // It becomes :P0 and the last letter B stays behind as text. Numbering starts at 0 again with
  // each call.
  EXPECT_EQ(method->AssignSQLParams(QStringLiteral("B = %NUMERICPARAMAB")).SQL, QStringLiteral("B = :P0B"));
  method->AfterDestroyUserUI();
}

TEST_F(PublicationJobs, TheStatementOfADatabaseKindFallsBackToTheGeneralOne) {
  auto commands = TVClass_SQLCommands::CreateRoot();
  TVClass_SQLCommand* oracle = commands->AddCommand(ProviderType_Oracle, QStringLiteral("O"));
  // Only an Oracle statement exists so far, so another database kind finds nothing and gets null.
  // Callers have to expect that.
  EXPECT_EQ(commands->FindCommand(ProviderType_MSSQLServer), nullptr);
  TVClass_SQLCommand* general = commands->AddCommand(ProviderType_Unknown, QStringLiteral("G"));
  // ProviderType_Unknown marks the general statement. An exact match wins over it, and a kind
  // without its own statement, such as PostGre, gets the general one.
  EXPECT_EQ(commands->FindCommand(ProviderType_Oracle), oracle);
  EXPECT_EQ(commands->FindCommand(ProviderType_PostGre), general);
  EXPECT_EQ(oracle->GetUserClassName(), QStringLiteral("Oracle Server"));
  EXPECT_EQ(general->GetUserClassName(), GetMsgText(2381));
  TTV_ValidInfo info;
  EXPECT_TRUE(oracle->ClassIsValid(oracle, &info));
  // A second statement for the same kind makes the first one invalid too, while the general
  // statement beside it did no harm in the check above.
  commands->AddCommand(ProviderType_Oracle, QStringLiteral("O2"));
  EXPECT_FALSE(oracle->ClassIsValid(oracle, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(2654));
}

TEST_F(PublicationJobs, ARunAsksTheHostFirstAndStartsUncancelled) {
  auto methods = TVClass_PublicationMethods::CreateRoot();
  auto* method = methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
  QStringList events;
  method->OnExportProgressBegin = [&](qint32 AMax) { events << QStringLiteral("begin %1").arg(AMax); };
  method->OnExportProgressEnd = [&](TVClass_PublicationMethod*) { events << QStringLiteral("end"); };
  method->OnAfterExecute = [&](TVClass_PublicationMethod*) { events << QStringLiteral("after"); };
  // The host answers through the reference parameter. With false the run ends before the progress
  // begins, so no event is recorded, not even the one after execution.
  method->OnBeforeExecute = [&](TVClass_PublicationMethod*, bool& AExecute) { AExecute = false; };
  method->Run();
  EXPECT_TRUE(events.isEmpty());
  method->OnBeforeExecute = nullptr;
  // A Cancel flag left from an earlier run must not stop the next one; Run resets it at the start.
  method->Cancel = true;
  method->Run();
  EXPECT_FALSE(method->Cancel);
  // The job has no steps, yet the progress opens with a maximum of 1. OnAfterExecute comes last,
  // once the progress is closed.
  EXPECT_EQ(events, (QStringList{"begin 1", "end", "after"}));
}

}  // namespace
