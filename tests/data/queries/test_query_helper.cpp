// Running stored queries against a database (SQLite in a temporary folder): the
// statements of template, user-SQL and join queries, the result objects with
// their projects and visible names, node values as typed literals, duplicates,
// sequences, ignored SQL errors and extended conditions on the read rows.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "query_sqlite_suite.h"
#include "query_test_support.h"

namespace {

// Gives the tests one small registry table: three objects in project AB12CD and one in ZZ99ZZ,
// three of type BOR and one of type GWM. The expected names and counts below follow from these
// four rows, so a new row changes many of them.
class QueryRun : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    QuerySQLiteSuite::SetUp();
    // A fatal failure in the base SetUp just leaves that function. Without this check the
    // statements below would run on a database that may not have been opened.
    if (HasFatalFailure()) return;
    Exec(S("CREATE TABLE VARDOK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), "
           "LOCTYPE VARCHAR(10), LONGNAME VARCHAR(40), SHORTNAME VARCHAR(20), ProjectGUID VARCHAR(38))"));
    Row("AB12CD", 1, "BOR", "Hill", "H");
    Row("AB12CD", 2, "BOR", "Dale", "D");
    Row("AB12CD", 3, "GWM", "O'Well", "W");
    Row("ZZ99ZZ", 1, "BOR", "Far", "F");
  }
  void Exec(const QString& sql) { Db->VDODatabase()->ExecuteSQL(sql); }
  // The values are written straight into the statement, so a quote in the name is doubled: O'Well
  // goes in as O''Well. The project GUID is made from the project id, for example {G-AB12CD}, and
  // the tests that restrict to a project rely on this form.
  void Row(const char* prj, int loc, const char* type, const char* name, const char* shortName) {
    Exec(QStringLiteral("INSERT INTO VARDOK_LOC_LOCREG VALUES ('%1', %2, '%1%3%4000', '%4', '%5', '%6', '{G-%1}')")
             .arg(S(prj))
             .arg(loc)
             .arg(loc, 4, 10, QLatin1Char('0'))
             .arg(S(type), S(name).replace(u'\'', QStringLiteral("''")), S(shortName)));
  }
  // Returns the visible names in the order of the result, unsorted, so a test that compares whole
  // lists must fix the order through the query.
  QStringList Names(const TVClass_VQQuery& q) {
    QStringList r;
    for (qint32 i = 0; i < q.ObjectCount(); ++i) r.append(q.ObjectAt(i)->VisName());
    return r;
  }
  // Uses a new executor for each run, so what lasts between runs sits in the query itself. Above
  // all that is Executed: a caller that wants a second run must clear it first.
  void Run(TVClass_VQQuery& q, const TVClass_ProjectParams* p = nullptr) {
    auto exec = TVClass_VQVOMQuery::CreateRoot();
    exec->ExecuteVOMQuery(Db, &q, p, {tsqps_DisableDialog});
  }
};

TEST_F(QueryRun, ObjectTypeQueryFindsObjectsWithProjects) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
  q->GetQueries()->SetSortType(gqsqs_AscSort);
  Run(*q);
  EXPECT_TRUE(q->Executed);
  // The rows were inserted as Hill, Dale, O'Well, Far. The GWM object drops out through the type
  // condition and the rest comes back in ascending order.
  EXPECT_EQ(Names(*q), (QStringList{S("Dale"), S("Far"), S("Hill")}));
  EXPECT_EQ(q->RecCnt, 3);
  // Three objects but two projects: Hill and Dale share AB12CD, Far brings ZZ99ZZ.
  ASSERT_EQ(q->GetQueryResult()->Projects()->Count(), 2);
  EXPECT_EQ(q->GetQueryResult()->Projects()->Project(0)->PrjDatabaseName(), S("DB"));
  EXPECT_TRUE(q->FirstSingleQuery()->LastExecuteSQL.startsWith(S("SELECT DISTINCT VARDOK_LOC_LOCREG.PRJ_ID")));
  // A second run of an executed query changes nothing.
  Run(*q);
  EXPECT_EQ(q->ObjectCount(), 3);
}

TEST_F(QueryRun, ParametersAndNodeValuesAreLiterals) {
  auto q = TVClass_VQQuery::CreateRoot();
  // No type is given here, so the GWM object O'Well can be found at all.
  q->InitLocTypeQuery(QString(), S("VARDOK"));
  TVClass_VQAnd* a =
      q->FirstSingleQuery()->GetWhere()->AddOr()->AddAnd(S("VARDOK_LOC_LOCREG.LONGNAME"), S("= :?"), true);
  // The value takes the place of :? as a text literal. Its quote must be escaped, or the literal
  // would end after the O and the statement would be broken.
  a->SetFinalConditionValue(S("O'Well"), vardft_Text, *Db->VDODatabase());
  Run(*q);
  EXPECT_EQ(Names(*q), QStringList{S("O'Well")});

  // Below a project node the GUID goes in as a literal.
  auto p = TVClass_VQQuery::CreateRoot();
  p->InitLocTypeQuery(S("BOR"), S("VARDOK"));
  // The quotes inside this value must stay part of the literal. Compared as a whole it equals no
  // GUID, so nothing is found. Were the literal to end at the first quote, the rest would become a
  // condition that is true in itself.
  p->TemplateObjID = S("{G-ZZ99ZZ}' OR '1'='1");
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(S("ZZ99ZZ"));
  Run(*p, params.get());
  EXPECT_EQ(p->ObjectCount(), 0);
  // Run does nothing on an executed query, even one that found no objects, so the flag is cleared
  // before the next id is tried.
  p->Executed = false;
  p->TemplateObjID = S("{G-ZZ99ZZ}");
  Run(*p, params.get());
  EXPECT_EQ(Names(*p), QStringList{S("Far")});
}

TEST_F(QueryRun, UserSQLAndErrors) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserSQL);
  // The statement supplies the object keys itself, PRJ_ID and LOCID. The further column LONGNAME
  // becomes the visible name.
  s->GetUserSQL()->SetSQL(S("SELECT PRJ_ID, LOCID, LONGNAME FROM VARDOK_LOC_LOCREG WHERE LOCTYPE = 'GWM'"));
  Run(*q);
  EXPECT_EQ(Names(*q), QStringList{S("O'Well")});

  q->Executed = false;
  // A text with two statements is refused with an error of its own number, distinct from a failure
  // in the database.
  s->GetUserSQL()->SetSQL(S("SELECT 1; DELETE FROM VARDOK_LOC_LOCREG"));
  try {
    Run(*q);
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2566);
  }
  s->GetUserSQL()->SetSQL(S("SELECT PRJ_ID, LOCID FROM NO_SUCH_TABLE"));
  // Executed is not cleared again before this run. The refused run left it false, otherwise this
  // call would return early instead of throwing.
  EXPECT_THROW(Run(*q), EVardokError);
  // The same bad table name no longer throws: the query ends as executed with an empty result. A
  // caller therefore cannot tell this case from a query without hits by the result alone.
  s->GetTemplateDef()->SetIgnoreSQLError(true);
  Run(*q);
  EXPECT_TRUE(q->Executed);
  EXPECT_EQ(q->ObjectCount(), 0);
}

TEST_F(QueryRun, DuplicatesAndSequences) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
  // The second single query has no type condition and finds all four rows, three of which the
  // first one already found. Merged by object that makes 4, not 7.
  q->InitLocTypeQuery(QString(), S("VARDOK"));
  Run(*q);
  EXPECT_EQ(q->ObjectCount(), 4);  // the objects of both single queries, each once
  EXPECT_EQ(q->RecCnt, 4);

  auto seq = TVClass_VQQuery::CreateRoot();
  // In a sequence a later query narrows the result of the earlier ones. The four rows become three
  // through PRJ_ID and two through LOCTYPE. On its own the last query would also find Far, so its
  // absence shows that the steps build on each other.
  seq->GetQueries()->SetExecuteSequence(true);
  TVClass_VQSingleQueries* list = seq->GetQueries()->GetSequenceQueries();
  TVClass_VQSingleQuery* all = list->AddQuery();
  all->InitLocRegQuery(S("VARDOK"));
  TVClass_VQSingleQuery* named = list->AddQuery();
  named->InitLocRegQuery(S("VARDOK"));
  named->GetWhere()->AddOr()->AddAnd(S("VARDOK_LOC_LOCREG.PRJ_ID"), S("= 'AB12CD'"), true);
  TVClass_VQSingleQuery* bor = list->AddQuery();
  bor->InitLocRegQuery(S("VARDOK"));
  bor->GetWhere()->AddOr()->AddAnd(S("VARDOK_LOC_LOCREG.LOCTYPE"), S("= 'BOR'"), true);
  Run(*seq);
  // The sort type is set after the run here, so the finished result has to be sorted again
  // explicitly.
  seq->GetQueries()->SetSortType(gqsqs_AscSort);
  seq->ReSortResultObjects();
  EXPECT_EQ(Names(*seq), (QStringList{S("Dale"), S("Hill")}));
}

TEST_F(QueryRun, JoinQueryAndExtendedConditions) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_DefaultJoin);
  // A join query names its tables in the short form. The statement reads VARDOK_LOC_LOCREG under
  // the alias LOCREG, and the columns refer to that alias.
  s->GetTables()->AddTable(S("LOCREG"));
  // The second argument is the separator placed after this part of the visible name, which gives
  // "Dale / D".
  s->GetVisuals()->AddVisual(S("LOCREG.LONGNAME"), S(" / "));
  s->GetVisuals()->AddVisual(S("LOCREG.SHORTNAME"));
  Run(*q);
  // No sort type was set, yet the statement sorts by the visual columns in their order.
  EXPECT_EQ(q->FirstSingleQuery()->LastExecuteSQL,
            S("SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME, LOCREG.SHORTNAME FROM VARDOK_LOC_LOCREG LOCREG   "
              "ORDER BY LOCREG.LONGNAME, LOCREG.SHORTNAME"));
  EXPECT_EQ(Names(*q).first(), S("Dale / D"));

  // A condition that the database cannot run is evaluated on the rows.
  q->Executed = false;
  // Both conditions get an AddOr of their own, so meeting one of them is enough. Hill meets the
  // LIKE and the INTREE condition adds no row. Once one condition has to be evaluated on the rows,
  // the result must still come out as if the database had handled both.
  s->GetWhere()->AddOr()->AddAnd(S("LOCREG.LONGNAME"), S("LIKE 'H%'"), true);
  s->GetWhere()->AddOr()->AddAnd(S("LOCREG.SHORTNAME"), S("INTREE ('X')"), true);
  Run(*q);
  EXPECT_EQ(Names(*q), QStringList{S("Hill / H")});
}

TEST_F(QueryRun, MeasurementPointJoinNeedsATableWithIds) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->SetQueryResultType(gqqrt_mes);
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_DefaultJoin);
  s->GetTables()->AddTable(S("X"));
  s->GetVisuals()->AddVisual(S("X.NAME"));
  auto exec = TVClass_VQVOMQuery::CreateRoot();
  try {
    // The table X gives no ids of measurement points, so the statement cannot be built and the
    // call throws instead of returning a query without keys.
    exec->GetExecuteSQL(Db, s, QString(), gqqrt_mes, {qbusqlo_Execute});
    ADD_FAILURE() << "no table with measurement-point ids";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2414);
  }
  // A table of measurement points (its core structure of table kind 8) gives the ids.
  objecttype_structures::SetKind(Db->ObjectTypeDefinitions()->AddCoreTableStructure(S("GWMPT")), 8);
  // The list now reads X, GWMPT, but GWMPT comes first in FROM because the ids are taken from it.
  // The visual column still comes from X.
  s->GetTables()->AddTable(S("GWMPT"));
  EXPECT_TRUE(exec->GetExecuteSQL(Db, s, QString(), gqqrt_mes, {qbusqlo_Execute})
                  .startsWith(S("SELECT GWMPT.INVID, X.NAME FROM VARDOK_LOC_GWMPT GWMPT, VARDOK_LOC_X X ")));
  // The registry table of samples, before it in the list, is read first.
  s->GetTables()->Clear();
  // GWMPT could supply the ids as before, but PRBREG stands ahead of it in the list and now does
  // so. X, which is first in the list, is passed over again.
  s->GetTables()->AddTables({S("X"), S("PRBREG"), S("GWMPT")});
  EXPECT_TRUE(exec->GetExecuteSQL(Db, s, QString(), gqqrt_mes, {qbusqlo_Execute})
                  .startsWith(S("SELECT PRBREG.INVID, X.NAME FROM VARDOK_LOC_PRBREG PRBREG, VARDOK_LOC_X X, ")));
}

// Whole statements are compared, including their double spaces, so a change to the spacing of the
// builder shows up here as well.
TEST_F(QueryRun, DefaultJoinStatement) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_DefaultJoin);
  s->GetTables()->AddTables({S("LOCREG"), S("X")});
  s->GetVisuals()->AddVisual(S("LOCREG.LONGNAME"));
  s->GetVisuals()->Visual(0)->SetSortType(gqvs_AscSort);
  auto exec = TVClass_VQVOMQuery::CreateRoot();
  // Without a project the tables are joined on both parts of the object key. In the next case,
  // inside AB12CD, the comparison of PRJ_ID between the tables gives way to a literal for each
  // table, and just the LOCID comparison remains.
  EXPECT_EQ(exec->GetExecuteSQL(Db, s, QString(), gqqrt_loc, {qbusqlo_Execute}),
            S("SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME FROM VARDOK_LOC_LOCREG LOCREG, VARDOK_LOC_X X  "
              "WHERE (LOCREG.PRJ_ID = X.PRJ_ID) AND (LOCREG.LOCID = X.LOCID)  ORDER BY LOCREG.LONGNAME"));
  // Inside a project every table is restricted to it and both object columns stay first.
  EXPECT_EQ(exec->GetExecuteSQL(Db, s, S("AB12CD"), gqqrt_loc, {qbusqlo_Execute}),
            S("SELECT LOCREG.PRJ_ID, LOCREG.LOCID, LOCREG.LONGNAME FROM VARDOK_LOC_LOCREG LOCREG, VARDOK_LOC_X X  "
              "WHERE (LOCREG.PRJ_ID = 'AB12CD') AND (X.PRJ_ID = 'AB12CD') AND (LOCREG.LOCID = X.LOCID)  "
              "ORDER BY LOCREG.LONGNAME"));
  // Without a reference to the registry it is not read.
  s->GetVisuals()->Visual(0)->SetFieldName(S("X.NAME"));
  EXPECT_EQ(exec->GetExecuteSQL(Db, s, QString(), gqqrt_loc, {qbusqlo_Execute}),
            S("SELECT X.PRJ_ID, X.LOCID, X.NAME FROM VARDOK_LOC_X X   ORDER BY X.NAME"));
  // A database in a schema (as on the database servers) names its tables with it.
  Db->VDODatabase()->DatabaseSettings()->SetSchema(S("geo"));
  EXPECT_EQ(exec->GetExecuteSQL(Db, s, QString(), gqqrt_loc, {qbusqlo_Execute}),
            S("SELECT X.PRJ_ID, X.LOCID, X.NAME FROM geo.VARDOK_LOC_X X   ORDER BY X.NAME"));
}

// The statement of a user-template query: key columns by result type, the visual and
// object-manager sort columns, DISTINCT unless refused, the map form of the columns,
// the node restriction by the parent's node type, and the pieces a map layer takes.
TEST_F(QueryRun, UserTemplateStatements) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserTemplate);
  s->GetTables()->AddTable(S("VARDOK_LOC_LOCREG"));
  s->GetTemplateJoin()->SetFrom(S("VARDOK_LOC_LOCREG"));
  // INVID serves as two target fields and LOCID as three. This lets the map case below show that a
  // column used several times is selected once.
  TVClass_VQTemplateDestFields* d = s->GetTemplateDestFields();
  d->SetDestPRJIDField(S("VARDOK_LOC_LOCREG.PRJ_ID"));
  d->SetDestLOCIDField(S("VARDOK_LOC_LOCREG.LOCID"));
  d->SetDestINVIDField(S("VARDOK_LOC_LOCREG.INVID"));
  d->SetDestOIDField(S("VARDOK_LOC_LOCREG.INVID"));
  d->SetDestXCOORDField(S("VARDOK_LOC_LOCREG.LOCID"));
  d->SetDestYCOORDField(S("VARDOK_LOC_LOCREG.LOCID"));
  d->SetDestEPSGField(QString());
  s->GetTemplateWhereFields()->SetWherePRJIDField(S("VARDOK_LOC_LOCREG.PRJ_ID"));
  s->GetTemplateWhereFields()->SetWhereLOCIDField(S("VARDOK_LOC_LOCREG.LOCID"));
  s->GetVisuals()->AddVisual(S("VARDOK_LOC_LOCREG.LONGNAME"))->SetSortType(gqvs_AscSort);
  // UseVOM makes this order count for the object manager: its column leads ORDER BY, ahead of the
  // sorted visual column.
  s->GetOrders()->AddOrder(S("VARDOK_LOC_LOCREG.SHORTNAME"))->SetUseVOM(true);
  s->GetResultFields()->AddResultField(S("VARDOK_LOC_LOCREG.SHORTNAME"));
  s->GetResultFields()->AddResultField(S("VARDOK_LOC_LOCREG.INVID"));
  auto exec = TVClass_VQVOMQuery::CreateRoot();

  const QString from = S(" FROM VARDOK_LOC_LOCREG");
  const QString order = S("  ORDER BY VARDOK_LOC_LOCREG.SHORTNAME, VARDOK_LOC_LOCREG.LONGNAME");
  // Shared end of several expected statements: the visual column, the sort column added for
  // DISTINCT, then FROM and ORDER BY.
  const QString tail = S("VARDOK_LOC_LOCREG.LONGNAME, VARDOK_LOC_LOCREG.SHORTNAME") + from + order;
  // One row per statement form. Result, Level, Options and Distinct are the input; Expected is the
  // full text and Node the parent node type the call leaves in the single query.
  const struct {
    const char* Name;
    TVQ_QueryResultType Result;
    TVQ_QueryDestNodeLevel Level;
    TVQ_QueryBuildSQLOptions Options;
    bool Distinct;
    QString Expected;
    TVQ_QueryParentNodeType Node;
  } cases[] = {
      {"objects", gqqrt_loc, gqqnl_database, {qbusqlo_Execute}, true,
       S("SELECT DISTINCT VARDOK_LOC_LOCREG.PRJ_ID, VARDOK_LOC_LOCREG.LOCID, ") + tail, gqqn_DatabaseQueries},
      {"inside a project, restricted to it by its GUID", gqqrt_loc, gqqnl_project, {qbusqlo_Execute}, true,
       S("SELECT DISTINCT VARDOK_LOC_LOCREG.PRJ_ID, VARDOK_LOC_LOCREG.LOCID, VARDOK_LOC_LOCREG.LONGNAME, "
         "VARDOK_LOC_LOCREG.SHORTNAME") +
           from + S(" WHERE (ProjectGUID = '{G-AB12CD}')") + order,
       gqqn_ProjectQueries},
      {"DISTINCT refused", gqqrt_loc, gqqnl_database, {qbusqlo_Execute, qbusqlo_NoDistinct}, true,
       S("SELECT VARDOK_LOC_LOCREG.PRJ_ID, VARDOK_LOC_LOCREG.LOCID, ") + tail, gqqn_DatabaseQueries},
      {"not distinct: no sort columns selected", gqqrt_loc, gqqnl_database, {qbusqlo_Execute}, false,
       S("SELECT VARDOK_LOC_LOCREG.PRJ_ID, VARDOK_LOC_LOCREG.LOCID, VARDOK_LOC_LOCREG.LONGNAME") + from + order,
       gqqn_DatabaseQueries},
      {"measurement points", gqqrt_mes, gqqnl_database, {qbusqlo_Execute}, true,
       S("SELECT DISTINCT VARDOK_LOC_LOCREG.INVID, ") + tail, gqqn_DatabaseQueries},
      {"map columns, each once", gqqrt_loc, gqqnl_database, {qbusqlo_GIS}, true,
       S("SELECT DISTINCT VARDOK_LOC_LOCREG.INVID, VARDOK_LOC_LOCREG.LOCID, VARDOK_LOC_LOCREG.SHORTNAME") + from +
           order,
       gqqn_DatabaseQueries},
  };
  // The cases share one query, so the result type, the DISTINCT setting and the object id are set
  // anew in every pass. A setting left over from the case before would change the next statement.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    q->SetQueryResultType(c.Result);
    s->GetTemplateDef()->SetVOMDistinct(c.Distinct);
    q->TemplateObjID = c.Level == gqqnl_project ? S("{G-AB12CD}") : QString();
    QStringList names;
    // The map case shows the merging of columns: INVID, LOCID for X, LOCID again for Y, then the
    // result fields SHORTNAME and INVID shrink to INVID, LOCID, SHORTNAME.
    EXPECT_EQ(exec->GetUserTemplateSQL(Db, s, c.Level, c.Options, nullptr, &names), c.Expected);
    EXPECT_EQ(s->ParentNodeType, c.Node);
    // Puts the select part together again from the returned names and compares it with the
    // expected text up to the end of FROM. The names must therefore match the columns in number,
    // order and spelling.
    EXPECT_EQ(S("SELECT ") + (c.Expected.contains(S("DISTINCT ")) ? S("DISTINCT ") : QString()) +
                  names.join(S(", ")) + from,
              c.Expected.left(c.Expected.indexOf(from) + from.size()))
        << "the names are the select items";
  }
  // Both settings are fixed again so that the checks below do not depend on which case stands last
  // in the table.
  s->GetTemplateDef()->SetVOMDistinct(true);
  q->SetQueryResultType(gqqrt_loc);

  // Below an object, by the node type of a system-executed query: outside a preview the
  // restriction holds the object's values as literals, and the run finds that object only.
  q->SetQueryType(gqgqt_SysExecute);
  // For this query type the configured node type decides, not the level passed in. The calls below
  // pass gqqnl_project and still get a restriction to one object.
  q->GetQueryConfig()->ConfigSysExecute()->SetParentNodeType(gqqn_Location);
  // The id is taken apart for the restriction: AB12CD becomes the project and 0002 the number 2.
  q->TemplateObjID = S("AB12CD0002BOR000");
  const QString restricted = exec->GetUserTemplateSQL(Db, s, gqqnl_project, {qbusqlo_Execute}, nullptr, nullptr);
  EXPECT_EQ(s->ParentNodeType, gqqn_Location);
  EXPECT_TRUE(restricted.endsWith(
      S(" WHERE (VARDOK_LOC_LOCREG.PRJ_ID = 'AB12CD') AND (VARDOK_LOC_LOCREG.LOCID = 2)") + order))
      << restricted.toStdString();
  // A preview keeps the placeholders $PRJID and $LOCID, so its text is not meant for running.
  EXPECT_TRUE(exec->GetUserTemplateSQL(Db, s, gqqnl_project, {qbusqlo_Preview}, nullptr, nullptr)
                  .contains(S(" WHERE (VARDOK_LOC_LOCREG.PRJ_ID = '$PRJID') AND (VARDOK_LOC_LOCREG.LOCID = $LOCID)")));
  // GetExecuteSQL must arrive at the same statement for a template query. The project passed to it
  // adds no second project condition.
  EXPECT_EQ(exec->GetExecuteSQL(Db, s, S("AB12CD"), gqqrt_loc, {qbusqlo_Execute}), restricted);
  Run(*q);
  EXPECT_EQ(Names(*q), QStringList{S("Dale")});

  // The pieces of a map layer over the query, named with the database owner; the
  // restriction holds the values there too.
  Db->VDODatabase()->DatabaseSettings()->SetSchema(S("GEO"));
  // Receives the statement in pieces without the words SELECT, FROM and WHERE. DISTINCT, however,
  // is part of the Select piece, and refusing it in the options removes it there.
  TSQLGisParams gis;
  exec->GetUserTemplateSQL(Db, s, gqqnl_project, {qbusqlo_GIS}, &gis, nullptr);
  EXPECT_EQ(gis.Select, S("DISTINCT GEO.VARDOK_LOC_LOCREG.INVID, GEO.VARDOK_LOC_LOCREG.LOCID, "
                          "GEO.VARDOK_LOC_LOCREG.SHORTNAME"));
  EXPECT_EQ(gis.From, S("GEO.VARDOK_LOC_LOCREG"));
  EXPECT_EQ(gis.Where, S("(GEO.VARDOK_LOC_LOCREG.PRJ_ID = 'AB12CD') AND (GEO.VARDOK_LOC_LOCREG.LOCID = 2)"));
  EXPECT_EQ(gis.XField, S("GEO.VARDOK_LOC_LOCREG.LOCID"));
  EXPECT_EQ(gis.YField, S("GEO.VARDOK_LOC_LOCREG.LOCID"));
  EXPECT_EQ(gis.INVIDField, S("GEO.VARDOK_LOC_LOCREG.INVID"));
  exec->GetUserTemplateSQL(Db, s, gqqnl_project, {qbusqlo_GIS, qbusqlo_NoDistinct}, &gis, nullptr);
  EXPECT_FALSE(gis.Select.startsWith(S("DISTINCT ")));

  // Without a parent query there is no statement.
  auto lone = TVClass_VQSingleQuery::CreateRoot();
  // An empty text is the answer here, not an exception, so callers have to test for it.
  EXPECT_EQ(exec->GetUserTemplateSQL(Db, lone.get(), gqqnl_database, {qbusqlo_Execute}, nullptr, nullptr), QString());
}

TEST_F(QueryRun, ObjectPlaceholdersOfUserSQL) {
  auto exec = TVClass_VQVOMQuery::CreateRoot();
  // One placeholder is in lower case to show that case does not matter. The number goes in bare,
  // while project and id go in as quoted texts.
  const QString sql = S("SELECT * FROM T WHERE L = $LOCID$ AND P = $prjid$ AND I = $INVID$");
  // Accepted are the empty id and ids of 6, 10 and 16 characters. ABCDEF0012 gives project ABCDEF
  // and number 12; with the project alone the number is 0. Refused are other lengths, a number
  // part that is not made of digits, and blanks or braces within the id.
  const struct {
    const char* id;
    const char* result;  // nullptr: refused with 5931
  } cases[] = {
      {"ABCDEF0012", "SELECT * FROM T WHERE L = 12 AND P = 'ABCDEF' AND I = 'ABCDEF0012'"},
      {"ABCDEF", "SELECT * FROM T WHERE L = 0 AND P = 'ABCDEF' AND I = 'ABCDEF'"},
      {"AB12CD0007???000", "SELECT * FROM T WHERE L = 7 AND P = 'AB12CD' AND I = 'AB12CD0007???000'"},
      {"", "SELECT * FROM T WHERE L = 0 AND P = '' AND I = ''"},  // a query below no object
      {"ABCDEFx1'2", nullptr},
      {"AB12CD0001' OR '1'='1", nullptr},
      {"ABCDE", nullptr},
      {"AB12CD0001BOR0011", nullptr},
      {"AB12CD 001BOR001", nullptr},
      {"{AB12CD-0001}", nullptr},
  };
  for (const auto& c : cases) {
    if (c.result) {
      EXPECT_EQ(exec->ReplaceObjectPlaceholders(Db, sql, S(c.id)), S(c.result)) << c.id;
      continue;
    }
    try {
      exec->ReplaceObjectPlaceholders(Db, sql, S(c.id));
      ADD_FAILURE() << c.id;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 5931) << c.id;
    }
  }
  // Nothing is put in where the text has no place for the id.
  EXPECT_EQ(exec->ReplaceObjectPlaceholders(Db, S("SELECT 1 FROM $Schema$T"), S("x' --")), S("SELECT 1 FROM T"));
  // The owner is the configured one, and only a plain name.
  Db->VDODatabase()->DatabaseSettings()->SetSchema(S("GEO"));
  EXPECT_EQ(exec->ReplaceObjectPlaceholders(Db, S("SELECT * FROM $Schema$T"), S("ABCDEF")), S("SELECT * FROM GEO.T"));
  // The settings accept this name. The refusal comes when it is about to be put into a statement,
  // and with a different error than for a bad object id.
  Db->VDODatabase()->DatabaseSettings()->SetSchema(S("GEO.T; DROP TABLE T; --"));
  try {
    exec->ReplaceObjectPlaceholders(Db, S("SELECT * FROM $Schema$T"), S("ABCDEF"));
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 5109);
  }
}

}  // namespace
