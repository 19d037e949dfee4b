// Running stored queries of the object manager against a configured database whose
// projects and objects were made by the product's own operations: result projects,
// duplicates, sequences, visible names, hidden projects, ignored SQL errors and the
// parameters that would need a question. The same suite runs on SQLite and on the
// PostgreSQL test server, compiled once; each run takes its kind from VARDOK_TEST_SERVER.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query_helper.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/unit_system_fixture.h"
#include "model/dictionaries/unit_systems.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table_structure.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_def.h"
#include "object_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("AB12CD");
const QString kOther = QStringLiteral("ZZ98YY");

class QueryRunOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    VQ_InstallDatabaseHooks();  // as core start does
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    // An object type whose general data table "X" has a name and a number.
    object_test::AddStructure(Defs.get(), QStringLiteral("X"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("XLO"), {QStringLiteral("LONGNAME:C:60:0"), QStringLiteral("NAME:C:40:0"),
                                                      QStringLiteral("NUM:N:8:0"), QStringLiteral("SEEN:D:10:0")});
    object_test::AddType(Defs.get(), QStringLiteral("XLO"), {QStringLiteral("X")});
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    for (const QString& id : {kPrj, kOther}) {
      auto params = TVClass_ProjectParams::CreateRoot();
      QString error;
      ASSERT_TRUE(Db->PRJMAN_PrepareProjectParams(*params, id, QStringLiteral("P ") + id, QStringLiteral("me"), {}, {},
                                                  {}, {}, {}, {}, {}, {}, error))
          << error.toStdString();
      Db->PROJECT_Create(*params);
    }
    ObjDb = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
    // Hill (12) and Dale (7) in the first project, Far (12) in the second.
    // Hill was seen yesterday, Dale ten days ago, Far never.
    NewObject(kPrj, QStringLiteral("Hill"), 12, QDate::currentDate().addDays(-1));
    NewObject(kPrj, QStringLiteral("Dale"), 7, QDate::currentDate().addDays(-10));
    NewObject(kOther, QStringLiteral("Far"), 12);
  }

  void TearDown() override {
    VardokUIBridge().UIOnInputQueryParams = nullptr;
    VardokUIBridge().UIOnQuerySequence = nullptr;
    Service.reset();
    ObjDb.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
  }

  // A new object of type "XLO", named, with its number, stored by the object operations.
  void NewObject(const QString& APrj, const QString& AName, qint32 ANum, const QDate& ASeen = QDate()) {
    QString prj = APrj;
    const qint32 loc = Service->OBJECT_New(*ObjDb, QStringLiteral("XLO"), prj);
    auto o = TVClass_VardokObject::Database_Create(Db);
    Service->OBJECT_LoadData(*ObjDb, o.get(), APrj, loc);
    o->GENDATA_SetLongName(AName);
    o->GENDATA_SetFieldContent(QStringLiteral("NAME"), AName, true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("NUM"), QString::number(ANum), true, false);
    if (ASeen.isValid()) o->GENDATA_SetFieldContent(QStringLiteral("SEEN"), ASeen.toString(QStringLiteral("dd.MM.yyyy")), true, false);
    Service->OBJECT_SaveData(*ObjDb, o.get(), 0);
  }

  // A default join over "X" with the visuals X.NAME (" / " after it) and X.NUM.
  static TVClass_VQSingleQuery* AddJoinQuery(TVClass_VQSingleQueries* AList, const QString& ACondition = QString()) {
    TVClass_VQSingleQuery* s = AList->AddQuery();
    s->SetQueryType(gqsqt_DefaultJoin);
    s->GetTables()->AddTable(QStringLiteral("X"));
    s->GetVisuals()->AddVisual(QStringLiteral("X.NAME"), QStringLiteral(" / "));
    s->GetVisuals()->AddVisual(QStringLiteral("X.NUM"));
    if (!ACondition.isEmpty()) s->GetWhere()->AddOr()->AddAnd(QStringLiteral("X.NUM"), ACondition, true);
    return s;
  }

  QString Prefix() const { return Db->VDODatabase()->VDO_GetPrefixTabName(QString()).chopped(1); }

  void Run(TVClass_VQQuery& q, const TVClass_ProjectParams* p = nullptr, TVQ_ParamsSourceOptions o = {tsqps_DisableDialog}) {
    TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(Db, &q, p, o);
  }

  static QStringList Names(const TVClass_VQQuery& q) {
    QStringList r;
    for (qint32 i = 0; i < q.ObjectCount(); ++i) r.append(q.ObjectAt(i)->VisName());
    r.sort();
    return r;
  }

  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("a.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  std::unique_ptr<TVClass_DBData_Object> Service;
};

TEST_F(QueryRunOnServer, ProjectsOfTheResultVisibleNamesAndHiddenProjects) {
  auto q = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(q->SingleQueries());
  Run(*q);
  EXPECT_TRUE(q->Executed);
  EXPECT_EQ(Names(*q), (QStringList{QStringLiteral("Dale / 7"), QStringLiteral("Far / 12"), QStringLiteral("Hill / 12")}));
  // At database level one result project per project id, named by the database.
  TVClass_VQResult* result = q->GetQueryResult();
  ASSERT_EQ(result->Projects()->Count(), 2);
  QStringList projects;
  for (qint32 i = 0; i < 2; ++i) {
    EXPECT_EQ(result->Projects()->Project(i)->PrjDatabaseName(), Db->DatabaseName());
    projects.append(result->Projects()->Project(i)->PrjID());
  }
  projects.sort();
  EXPECT_EQ(projects, (QStringList{kPrj, kOther}));

  // Inside a project: only its objects and only that project.
  auto inProject = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(inProject->SingleQueries());
  Run(*inProject, Db->ProjectList()->FindProjectParams(kPrj));
  EXPECT_EQ(Names(*inProject), (QStringList{QStringLiteral("Dale / 7"), QStringLiteral("Hill / 12")}));
  ASSERT_EQ(inProject->GetQueryResult()->Projects()->Count(), 1);

  // A name macro is translated against each row in place of the visuals.
  auto named = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(named->SingleQueries(), QStringLiteral("= 12"))->SetVisualMacro(QStringLiteral("$X.NAME$ ($X.NUM$)"));
  Run(*named);
  EXPECT_EQ(Names(*named), (QStringList{QStringLiteral("Far (12)"), QStringLiteral("Hill (12)")}));

  // Without visuals the name is the object number; rows of hidden projects add nothing.
  Db->UserRights()->CheckProjectHidden(kOther, 1 << 5);
  auto plain = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = plain->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_DefaultJoin);
  s->GetTables()->AddTable(QStringLiteral("X"));
  Run(*plain);
  EXPECT_EQ(Names(*plain), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(plain->GetQueryResult()->Projects()->Count(), 1);
}

// Conditions the database cannot run are evaluated on the read rows, whose columns
// have the types of the tables' fields: 12 is greater than 9 as a number.
TEST_F(QueryRunOnServer, ConditionsOnTheReadRowsCompareByFieldType) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = AddJoinQuery(q->SingleQueries(), QStringLiteral("> 9"));
  s->GetWhere()->AddOr()->AddAnd(QStringLiteral("X.NAME"), QStringLiteral("INTREE ('none')"), true);
  ASSERT_TRUE(s->GetWhere()->UseExtendedSyntax());
  Run(*q);
  EXPECT_EQ(Names(*q), (QStringList{QStringLiteral("Far / 12"), QStringLiteral("Hill / 12")}));
}

// In a unit system the visible names show the values converted into it.
TEST_F(QueryRunOnServer, NamesInAUnitSystemShowConvertedValues) {
  const QString centimetres = QStringLiteral("{0C4D1E1B-0000-4000-8000-00000000CCCC}");
  // The database's own definitions describe the fields its queries read.
  auto* x = dynamic_cast<TVClass_TableStructure*>(Db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(
      QStringLiteral("X")));
  ASSERT_NE(x, nullptr);
  TVClass_FieldDef* num = x->FieldDefs()->FieldDef(x->FindFieldIndex(QStringLiteral("NUM")));
  num->SetField_Unit(QStringLiteral("m"));
  auto* view = num->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(QStringLiteral("cm"));
  view->UnitSystems()->AddString(centimetres);
  TTestGlobalUnitSystem units;
  CreateVardokUnitSystems(QString());
  VardokUnitSystems->UnitSystems()->AddClassToCollection<TVClass_UnitSystem>()->SetGUID(centimetres);
  auto q = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(q->SingleQueries(), QStringLiteral("= 7"));
  TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(Db, q.get(), nullptr, {tsqps_DisableDialog}, centimetres);
  EXPECT_EQ(Names(*q), QStringList{QStringLiteral("Dale / 700")});
  // A name macro reads the converted values too.
  q->Executed = false;
  q->FirstSingleQuery()->SetVisualMacro(QStringLiteral("$X.NAME$: $X.NUM$"));
  TVClass_VQVOMQuery::CreateRoot()->ExecuteVOMQuery(Db, q.get(), nullptr, {tsqps_DisableDialog}, centimetres);
  EXPECT_EQ(Names(*q), QStringList{QStringLiteral("Dale: 700")});
  FreeVardokUnitSystems();
}

TEST_F(QueryRunOnServer, DuplicatesAreAddedOnceAndASequenceKeepsWhatAllFind) {
  auto q = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(q->SingleQueries(), QStringLiteral("= 12"));
  q->InitLocTypeQuery(QStringLiteral("XLO"), Prefix());
  Run(*q);
  EXPECT_EQ(q->ObjectCount(), 3);
  EXPECT_EQ(q->RecCnt, 3);
  EXPECT_EQ(q->SingleQueries()->Query(0)->Inserted, 2);
  EXPECT_EQ(q->SingleQueries()->Query(1)->Inserted, 1);

  // A sequence from all objects to those of number 12 and then to those of the first
  // project; the later ones a default join and a distinct template.
  auto seq = TVClass_VQQuery::CreateRoot();
  seq->GetQueries()->SetExecuteSequence(true);
  TVClass_VQSingleQueries* list = seq->GetQueries()->GetSequenceQueries();
  list->AddQuery()->InitLocRegQuery(Prefix());
  AddJoinQuery(list, QStringLiteral("= 12"));
  TVClass_VQSingleQuery* first = list->AddQuery();
  first->InitLocRegQuery(Prefix());
  first->GetWhere()->AddOr()->AddAnd(Prefix() + QStringLiteral("_LOC_LOCREG.PRJ_ID"), QStringLiteral("= '") + kPrj + u'\'',
                                     true);
  Run(*seq);
  EXPECT_TRUE(seq->Executed);
  ASSERT_EQ(seq->ObjectCount(), 1);
  EXPECT_EQ(seq->ObjectAt(0)->PRJID(), kPrj);
  EXPECT_EQ(seq->ObjectAt(0)->LocationID(), 1);
}

TEST_F(QueryRunOnServer, AnIgnoredSQLErrorAddsNothingOfItsQuery) {
  auto q = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(q->SingleQueries(), QStringLiteral("= 7"));
  TVClass_VQSingleQuery* broken = q->SingleQueries()->AddQuery();
  broken->SetQueryType(gqsqt_UserSQL);
  broken->GetUserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM NO_SUCH_TABLE"));
  EXPECT_THROW(Run(*q), EVardokError);
  EXPECT_FALSE(q->Executed);

  broken->GetTemplateDef()->SetIgnoreSQLError(true);
  Run(*q);
  EXPECT_TRUE(q->Executed);
  EXPECT_EQ(Names(*q), QStringList{QStringLiteral("Dale / 7")});
  EXPECT_EQ(broken->Inserted, 0);
  // The connection is still usable after the failed statement.
  q->Executed = false;
  Run(*q);
  EXPECT_EQ(q->ObjectCount(), 1);
}

TEST_F(QueryRunOnServer, AParameterThatWouldNeedAQuestionLeavesItsQueryOut) {
  auto q = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(q->SingleQueries(), QStringLiteral("= :?"));
  q->InitLocTypeQuery(QStringLiteral("XLO"), Prefix());
  // No one to ask: the parameter query adds nothing, the other one runs.
  Run(*q, nullptr, {});
  EXPECT_TRUE(q->Executed);
  EXPECT_EQ(q->ObjectCount(), 3);
  EXPECT_EQ(q->SingleQueries()->Query(0)->Inserted, 0);

  // A dialog that answers gives the value.
  VardokUIBridge().UIOnInputQueryParams = [this](TV_Vardok*, TV_Vardok* AQuery) {
    auto* single = static_cast<TVClass_VQSingleQuery*>(AQuery);
    single->GetWhere()->ForEachAnd([this](TVClass_VQAnd* a) {
      if (a->IsParam()) a->SetFinalConditionValue(QStringLiteral("7"), vardft_Int, *Db->VDODatabase());
    });
    return true;
  };
  auto asked = TVClass_VQQuery::CreateRoot();
  AddJoinQuery(asked->SingleQueries(), QStringLiteral("= :?"));
  Run(*asked, nullptr, {});
  EXPECT_EQ(Names(*asked), QStringList{QStringLiteral("Dale / 7")});

  // A sequence with an open parameter and no one to ask is not run at all.
  auto seq = TVClass_VQQuery::CreateRoot();
  seq->GetQueries()->SetExecuteSequence(true);
  AddJoinQuery(seq->GetQueries()->GetSequenceQueries(), QStringLiteral("= :?"));
  Run(*seq, nullptr, {});
  EXPECT_FALSE(seq->Executed);
  EXPECT_EQ(seq->ObjectCount(), 0);
}

}  // namespace

// A user-SQL query below an object: the object placeholders take that object's
// project and number (also written inside quotes), "$Schema$" the database's owner,
// and the name is made of every column after the object's.
TEST_F(QueryRunOnServer, UserSQLBelowAnObjectTakesItsPlaceholders) {
  const QString table = QStringLiteral("$Schema$") + Prefix() + QStringLiteral("_LOC_X");
  const struct {
    const char* Where;
    QStringList Names;
  } cases[] = {
      {"PRJ_ID = $PRJID$ AND LOCID = $LOCID$", {QStringLiteral("Hill12")}},
      {"PRJ_ID = '$PRJID$' AND LOCID = $locid", {QStringLiteral("Hill12")}},
      {"PRJ_ID = $PRJID$", {QStringLiteral("Dale7"), QStringLiteral("Hill12")}},
      {"NAME LIKE '$PRJID$%'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    auto q = TVClass_VQQuery::CreateRoot();
    q->TemplateObjID = kPrj + QStringLiteral("0001???000");
    TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
    s->SetQueryType(gqsqt_UserSQL);
    s->GetUserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID, NAME, NUM FROM ") + table + QStringLiteral(" WHERE ") +
                            QString::fromLatin1(c.Where));
    Run(*q);
    EXPECT_TRUE(q->Executed);
    EXPECT_EQ(Names(*q), c.Names);
  }
  // A visual's extend text follows its column; every column of the statement is shown.
  auto visual = TVClass_VQQuery::CreateRoot();
  visual->TemplateObjID = kPrj + QStringLiteral("0001???000");
  TVClass_VQSingleQuery* v = visual->SingleQueries()->AddQuery();
  v->SetQueryType(gqsqt_UserSQL);
  v->GetUserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID, NAME, NUM, 'x' FROM ") + table +
                          QStringLiteral(" WHERE PRJ_ID = $PRJID$"));
  v->GetVisuals()->AddVisual(QStringLiteral("X.NAME"), QStringLiteral(" / "));
  Run(*visual);
  EXPECT_EQ(Names(*visual), (QStringList{QStringLiteral("Dale / 7x"), QStringLiteral("Hill / 12x")}));

  // An id that is no object id never reaches the statement.
  auto bad = TVClass_VQQuery::CreateRoot();
  bad->TemplateObjID = kPrj + QStringLiteral("' OR '1'='1");
  TVClass_VQSingleQuery* s = bad->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserSQL);
  s->GetUserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM ") + table + QStringLiteral(" WHERE PRJ_ID = $PRJID$"));
  EXPECT_THROW(Run(*bad), EVardokError);
  EXPECT_EQ(bad->ObjectCount(), 0);
}

// A parameter whose last operator is IN takes a bracketed list, each item a literal
// of the field's type; a value that is no such list never reaches the statement.
TEST_F(QueryRunOnServer, AnInListParameterSelectsEachOfItsItems) {
  const struct {
    const char* Field;
    const char* Value;
    QStringList Names;  // empty: refused
  } cases[] = {
      {"X.NAME", "('Hill', Far)", {QStringLiteral("Far / 12"), QStringLiteral("Hill / 12")}},
      {"X.NAME", "('O''Well','Dale')", {QStringLiteral("Dale / 7")}},
      {"X.NUM", "(7, 12)", {QStringLiteral("Dale / 7"), QStringLiteral("Far / 12"), QStringLiteral("Hill / 12")}},
      {"X.NUM", "( 7 )", {QStringLiteral("Dale / 7")}},
      {"X.NAME", "('Hill') OR 1=1", {}},
      {"X.NAME", "'Hill','Far'", {}},
      {"X.NUM", "(7, 12 OR 1=1)", {}},
      {"X.NUM", "(7, x)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    auto q = TVClass_VQQuery::CreateRoot();
    TVClass_VQSingleQuery* s = AddJoinQuery(q->SingleQueries());
    TVClass_VQAnd* a = s->GetWhere()->AddOr()->AddAnd(QString::fromLatin1(c.Field), QStringLiteral("= :?"), true);
    a->SetFinalOperatorParam(QStringLiteral("IN "));
    a->SetLastParamValue(QString::fromLatin1(c.Value));
    auto helper = TVClass_VQVOMQuery::CreateRoot();
    if (c.Names.isEmpty()) {
      EXPECT_THROW(helper->AssignDefaultParams(Db, s, {tsqps_LastValue}), EVardokError);
      EXPECT_TRUE(s->GetWhere()->CheckFinalConditions());
      continue;
    }
    helper->AssignDefaultParams(Db, s, {tsqps_LastValue});
    Run(*q);
    EXPECT_TRUE(q->Executed);
    EXPECT_EQ(Names(*q), c.Names) << s->LastExecuteSQL.toStdString();
  }
}

// Date parameters: a default counted from today selects by the stored dates.
TEST_F(QueryRunOnServer, DateParametersCountFromToday) {
  const struct {
    const char* Condition;
    const char* Default;
    QStringList Names;
  } cases[] = {
      {">= :?", "$%SYSDATE$-1", {QStringLiteral("Hill / 12")}},
      {">= :?", "$%sysdate$-30", {QStringLiteral("Dale / 7"), QStringLiteral("Hill / 12")}},
      {"< :?", "$%SYSDATE$", {QStringLiteral("Dale / 7"), QStringLiteral("Hill / 12")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Default);
    auto q = TVClass_VQQuery::CreateRoot();
    TVClass_VQSingleQuery* s = AddJoinQuery(q->SingleQueries());
    s->GetWhere()->AddOr()->AddAnd(QStringLiteral("X.SEEN"), QString::fromLatin1(c.Condition), true)
        ->SetDefaultValue(QString::fromLatin1(c.Default));
    TVClass_VQVOMQuery::CreateRoot()->AssignDefaultParams(Db, s, {tsqps_DefaultValue});
    EXPECT_FALSE(s->GetWhere()->CheckFinalConditions());
    Run(*q);
    EXPECT_TRUE(q->Executed);
    EXPECT_EQ(Names(*q), c.Names) << s->LastExecuteSQL.toStdString();
  }
}

// In a sequence, a later query whose statement fails and whose error is ignored
// finds nothing, so nothing is kept; a sequence whose first query fails so starts empty.
TEST_F(QueryRunOnServer, AnIgnoredErrorInASequenceKeepsNothing) {
  for (const bool brokenFirst : {false, true}) {
    SCOPED_TRACE(brokenFirst);
    auto seq = TVClass_VQQuery::CreateRoot();
    seq->GetQueries()->SetExecuteSequence(true);
    TVClass_VQSingleQueries* list = seq->GetQueries()->GetSequenceQueries();
    auto addBroken = [&] {
      TVClass_VQSingleQuery* broken = list->AddQuery();
      broken->SetQueryType(gqsqt_UserSQL);
      broken->GetUserSQL()->SetSQL(QStringLiteral("SELECT PRJ_ID, LOCID FROM NO_SUCH_TABLE"));
      broken->GetTemplateDef()->SetIgnoreSQLError(true);
    };
    if (brokenFirst) addBroken();
    AddJoinQuery(list);
    if (!brokenFirst) addBroken();
    Run(*seq);
    EXPECT_TRUE(seq->Executed);
    EXPECT_EQ(seq->ObjectCount(), 0);
  }
}
