// Frame queries run for the object a frame shows: the object's id goes into the
// SQL only when it is one the system makes, each object's result is read once,
// and portal requests hand their parameters to the queries of their names. An
// element gets the result through its frame and a failing query as a message.

#include <gtest/gtest.h>

#include "../../data/queries/query_sqlite_suite.h"
#include "../elements/element_fixtures.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "graphics/sections/frame_query.h"
#include "core/vardok_error.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// Elements ask through their frame, which needs both Database and QueryHelper; tests that call
// Helper directly see exceptions that the element would turn into messages. Graphic is declared
// after Helper and Queries and is therefore freed before them, while the query pointers its frame
// may hold still lead somewhere.
class FrameQuery : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    // The base goes first, so that whatever it does to Db is done before the frame copies the
    // pointer.
    QuerySQLiteSuite::SetUp();
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"));
    Frame->Database = Db;
    Frame->QueryHelper = Helper.get();
    Element = AddElement(Frame->GetGroupObjects(), VLOT_DrawReport, S("report"));
  }

  // The name is what portal requests are matched by, so queries in one test need different names
  // if they are to be told apart.
  TVClass_VQSingleQuery* UserSQL(const char* AName, const char* ASQL) {
    TVClass_VQSingleQuery* q = Queries->AddQuery();
    q->SetQueryName(S(AName));
    q->SetQueryType(gqsqt_UserSQL);
    q->GetUserSQL()->SetSQL(S(ASQL));
    return q;
  }

  // The cells of a result, "column=value" in column order, rows joined by "; ".
  static QString Cells(const TLoadedSingleQueryResult* AResult) {
    // A missing result reads "nil", while a result without rows reads as empty text, so the two
    // cannot be confused in an expected value.
    if (!AResult) return S("nil");
    const TVClass_Table* t = AResult->ResultTable();
    const TVClass_FieldDefs* defs = t->GetTableStructure()->FieldDefs();
    QStringList rows;
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) {
      QStringList cells;
      // Values are fetched by column index, so the record's values must stand in the order of the
      // field definitions. Two rows of one query would read "N=1,L=12; N=2,L=12".
      for (qint32 c = 0; c < defs->Count(); ++c)
        cells << defs->FieldDef(c)->Field_Name() + u'=' + t->GetRecord(r)->GetValue(c);
      rows << cells.join(u',');
    }
    return rows.join(QStringLiteral("; "));
  }

  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_VQSingleQueries> Queries = TVClass_VQSingleQueries::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
  TTestElement* Element = nullptr;
};

TEST_F(FrameQuery, TheObjectIdReachesTheSQLOnlyWhenTheSystemMakesSuchIds) {
  // Only $INVID$ stands in quotes here. $PRJID$ has none and still comes back as the text PRJ001,
  // so its replacement brings its own quotes. PRJ0010012000000 splits into the project PRJ001, the
  // first six characters, and the number 0012, which comes out as 12.
  TVClass_VQSingleQuery* q = UserSQL("ids", "SELECT $LOCID$ AS L, $PRJID$ AS P, '$INVID$' AS I");
  const struct {
    const char* ObjectID;
    const char* Cells;
  } cases[] = {
      {"PRJ0010012000000", "L=12,P=PRJ001,I=PRJ0010012000000"},
      {"PRJ0010012BOR001", "L=12,P=PRJ001,I=PRJ0010012BOR001"},
      {"ABC1230012", "L=12,P=ABC123,I=ABC1230012"},
      // Ids a portal request could send in place of an object id: without a 4-digit
      // object number, too short, too long, or carrying SQL.
      {"PRJ001ABCD000000", "nil"},
      {"PRJ001", "nil"},
      {"PRJ00", "nil"},
      {"PRJ001' OR '1'='1", "nil"},
      {"PRJ0010012000000000", "nil"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, because the check below wants exactly one message and earlier
    // refusals would be counted too.
    Graphic->ExceptionStack.clear();
    const TLoadedSingleQueryResult* r =
        Element->DATA_FrameQueryResultNeeded(q, tmofot_location, S(c.ObjectID), nullptr, false);
    EXPECT_EQ(Cells(r), S(c.Cells)) << c.ObjectID;
    if (r) continue;
    ASSERT_EQ(Graphic->ExceptionStack.size(), 1) << c.ObjectID;
    EXPECT_EQ(Graphic->ExceptionStack.first(), S(c.ObjectID) + S(" is not a valid Object-ID."));
    // A refused id must leave no entry, or a later request for it would be answered from the cache
    // without a message.
    EXPECT_EQ(q->LoadedResults->FindResult(tmofot_location, S(c.ObjectID)), nullptr) << "nothing is cached";
  }
}

TEST_F(FrameQuery, EachObjectsResultIsReadOnceAndKept) {
  Db->VDODatabase()->ExecuteSQL(S("CREATE TABLE COUNTER (N INTEGER)"));
  Db->VDODatabase()->ExecuteSQL(S("INSERT INTO COUNTER VALUES (1)"));
  TVClass_VQSingleQuery* q = UserSQL("count", "SELECT N, $LOCID$ AS L FROM COUNTER");
  TLoadedSingleQueryResult* first = Helper->CurrentFrameResultNeeded(Db, q, tmofot_location, S("PRJ0010012000000"),
                                                                     nullptr, false, QString());
  EXPECT_EQ(Cells(first), S("N=1,L=12"));
  // Changing the row behind the cache tells the two apart: a kept result still shows N=1, a fresh
  // read shows N=2.
  Db->VDODatabase()->ExecuteSQL(S("UPDATE COUNTER SET N = 2"));
  // Object type and object id find the kept result. The changed flag and the extra text do not
  // lead to a new read, so the very same pointer comes back.
  EXPECT_EQ(Helper->CurrentFrameResultNeeded(Db, q, tmofot_location, S("PRJ0010012000000"), nullptr, true, S("SI")),
            first)
      << "whatever else the request passes";
  // The same id under another object type is a separate entry; it is read now and therefore sees
  // N=2.
  TLoadedSingleQueryResult* point = Helper->CurrentFrameResultNeeded(Db, q, tmofot_mespoint, S("PRJ0010012000000"),
                                                                     nullptr, false, QString());
  EXPECT_NE(point, first) << "the object type is part of the key";
  EXPECT_EQ(Cells(point), S("N=2,L=12"));
  EXPECT_EQ(q->LoadedResults->Count(), 2);
  // Dotted column names of user SQL become table:field names.
  TVClass_VQSingleQuery* dotted = UserSQL("dotted", "SELECT N AS \"COUNTER.N\" FROM COUNTER");
  // An empty object id is accepted as long as the SQL contains no placeholder for the object.
  EXPECT_EQ(Cells(Helper->CurrentFrameResultNeeded(Db, dotted, tmofot_location, QString(), nullptr, false, QString())),
            S("COUNTER:N=2"));
}

TEST_F(FrameQuery, OnlyUserSQLAndTemplatesRunAndAFailingQueryBecomesAMessage) {
  TVClass_VQSingleQuery* join = Queries->AddQuery();
  join->SetQueryType(gqsqt_DefaultJoin);
  // A query of another type is passed over quietly: the helper is called directly here, so an
  // exception would fail the test.
  EXPECT_EQ(Helper->CurrentFrameResultNeeded(Db, join, tmofot_location, S("PRJ0010012000000"), nullptr, false,
                                             QString()),
            nullptr);
  TVClass_VQSingleQuery* broken = UserSQL("broken", "SELECT * FROM NO_SUCH_TABLE");
  // Asked through the element, the database error ends up in the graphic's ExceptionStack and the
  // caller gets null. The cache stays empty, so the next request tries the query again.
  EXPECT_EQ(Element->DATA_FrameQueryResultNeeded(broken, tmofot_location, S("PRJ0010012000000"), nullptr, false),
            nullptr);
  EXPECT_FALSE(Graphic->ExceptionStack.isEmpty());
  EXPECT_EQ(broken->LoadedResults->Count(), 0);
  TVClass_VQSingleQuery* notSelect = UserSQL("delete", "DELETE FROM COUNTER");
  Graphic->ExceptionStack.clear();
  EXPECT_EQ(Element->DATA_FrameQueryResultNeeded(notSelect, tmofot_location, QString(), nullptr, false), nullptr);
  EXPECT_FALSE(Graphic->ExceptionStack.isEmpty());
  // Without the frame's database or helper there is nothing to run.
  TVClass_VQSingleQuery* fine = UserSQL("fine", "SELECT 1 AS ONE");
  // The two pointers are taken away one at a time and put back. The last check runs the same query
  // with both in place, which shows that the nulls came from the missing pointer and that no null
  // was kept as a result.
  Frame->Database = nullptr;
  EXPECT_EQ(Element->DATA_FrameQueryResultNeeded(fine, tmofot_location, QString(), nullptr, false), nullptr);
  Frame->Database = Db;
  Frame->QueryHelper = nullptr;
  EXPECT_EQ(Element->DATA_FrameQueryResultNeeded(fine, tmofot_location, QString(), nullptr, false), nullptr);
  Frame->QueryHelper = Helper.get();
  EXPECT_EQ(Cells(Element->DATA_FrameQueryResultNeeded(fine, tmofot_location, QString(), nullptr, false)),
            S("ONE=1"));
}

TEST_F(FrameQuery, ATemplateSelectsTheFrameObjectByItsDestinationFields) {
  // Number 12 exists in two projects, so a condition on LOCID alone would return B 12 and C 12
  // together. The INVID column allows the selection by the whole id instead.
  Db->VDODatabase()->ExecuteSQL(S("CREATE TABLE BORE (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), NAME VARCHAR(20))"));
  Db->VDODatabase()->ExecuteSQL(S("INSERT INTO BORE VALUES ('PRJ001', 12, 'PRJ0010012000000', 'B 12')"));
  Db->VDODatabase()->ExecuteSQL(S("INSERT INTO BORE VALUES ('PRJ001', 13, 'PRJ0010013000000', 'B 13')"));
  Db->VDODatabase()->ExecuteSQL(S("INSERT INTO BORE VALUES ('PRJ002', 12, 'PRJ0020012000000', 'C 12')"));
  TVClass_VQSingleQuery* q = Queries->AddQuery();
  q->SetQueryName(S("bores"));
  q->SetQueryType(gqsqt_UserTemplate);
  q->GetTables()->AddTable(S("BORE"));
  q->GetTemplateJoin()->SetFrom(S("BORE"));
  const QStringList fields{S("BORE.NAME")};
  // Each case needs its own pair of object type and id. The query keeps its results through the
  // loop, so a repeated pair would return the rows of the earlier case whatever fields are set.
  // This is why the case without destination fields asks for an id ending in 001; with no
  // condition to build, it gets all three rows.
  const struct {
    const char* Case;
    const char* PrjField;
    const char* LocField;
    const char* OIDField;
    TVQResultObjectType Type;
    const char* ObjectID;
    const char* Cells;
  } cases[] = {
      {"location by project and number", "BORE.PRJ_ID", "BORE.LOCID", "", tmofot_location, "PRJ0010012000000",
       "BORE:NAME=B 12"},
      {"location by id", "", "", "BORE.INVID", tmofot_location, "PRJ0010013000000", "BORE:NAME=B 13"},
      {"measuring point by id", "BORE.PRJ_ID", "BORE.LOCID", "BORE.INVID", tmofot_mespoint, "PRJ0020012000000",
       "BORE:NAME=C 12"},
      {"no destination fields", "", "", "", tmofot_location, "PRJ0010012000001", "BORE:NAME=B 12; BORE:NAME=B 13; BORE:NAME=C 12"},
      {"a malformed id", "BORE.PRJ_ID", "BORE.LOCID", "", tmofot_location, "PRJ001'--", "nil"},
  };
  for (const auto& c : cases) {
    // All three fields are written on each pass, since the query is shared and would otherwise
    // keep those of the case before.
    TVClass_VQTemplateDestFields* d = q->GetTemplateDestFields();
    d->SetDestPRJIDField(S(c.PrjField));
    d->SetDestLOCIDField(S(c.LocField));
    d->SetDestOIDField(S(c.OIDField));
    Graphic->ExceptionStack.clear();
    EXPECT_EQ(Cells(Element->DATA_FrameQueryResultNeeded(q, c.Type, S(c.ObjectID), &fields, false)), S(c.Cells))
        << c.Case;
    // Both sides are truth values: there is a message exactly when the expected cells are "nil".
    EXPECT_EQ(Graphic->ExceptionStack.isEmpty(), QString(c.Cells) != S("nil")) << c.Case;
  }
}

TEST_F(FrameQuery, PortalParametersGoToTheQueriesOfTheirNamesAsLiterals) {
  // The digit ties a placeholder to its parameter: %STRINGPARAM1 takes Param1 as quoted text,
  // %NUMERICPARAM2 takes Param2 as a number.
  TVClass_VQSingleQuery* q = UserSQL("Params", "SELECT %STRINGPARAM1 AS P, %NUMERICPARAM2 AS N");
  TVClass_VQSingleQuery* other = UserSQL("Other", "SELECT 1 AS ONE");
  std::vector<std::unique_ptr<TVO_PortalQuery>> portal;
  // The request says "params" and the query "Params", so names match regardless of case. The
  // quotes in Param1 come back as part of the value, the decimal comma of 1,5 becomes 1.5, and the
  // Fld entry without a value adds no column, which leaves P alone in the field list.
  portal.push_back(std::make_unique<TVO_PortalQuery>(
      TVO_PortalQuery{S("params"), {S("Param1=x' OR '1'='1"), S("Param2=1,5"), S("FldA=P"), S("Fld2=")}}));
  // A request whose name fits no query is passed over and must not reach the query "Other" either.
  portal.push_back(std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{S("unknown"), {S("Param1=y")}}));
  // Parameters are handed over before the query runs; the run itself takes none.
  Helper->SetFrameQueriesParams(Db, Queries.get(), &portal);
  ASSERT_NE(q->PortalQueryParams, nullptr);
  ASSERT_NE(q->PortalFieldList, nullptr);
  EXPECT_EQ(*q->PortalFieldList, QStringList{S("P")});
  EXPECT_EQ(other->PortalQueryParams, nullptr);
  EXPECT_EQ(other->PortalFieldList, nullptr);
  EXPECT_EQ(Cells(Helper->CurrentFrameResultNeeded(Db, q, tmofot_location, QString(), nullptr, false, QString())),
            S("P=x' OR '1'='1,N=1.5"));
  // A number parameter that is no number never reaches the SQL.
  portal.front()->QueryParams = {S("Param1=a"), S("Param2=1 OR 1=1")};
  // The first result is kept under the empty object id. Without clearing it, the next call would
  // return that result and never look at the bad number.
  q->ClearLoadedResults();
  Helper->SetFrameQueriesParams(Db, Queries.get(), &portal);
  EXPECT_ANY_THROW(Helper->CurrentFrameResultNeeded(Db, q, tmofot_location, QString(), nullptr, false, QString()));
  EXPECT_EQ(q->LoadedResults->Count(), 0);
}

}  // namespace

namespace {

TEST_F(FrameQuery, TheTablesAndFieldsOfADataSourceQueryGoIntoAParameterTree) {
  Db->VDODatabase()->ExecuteSQL(S("CREATE TABLE LEVELS (DEPTH REAL, NAME VARCHAR(10))"));
  TVClass_VQSingleQuery* q = UserSQL("levels", "SELECT DEPTH, NAME FROM LEVELS");
  // The element finds the query by this source text. Any other text, such as "-> nothing", adds no
  // node and raises nothing.
  Frame->SourceQueries.push_back({S("-> levels"), q});
  auto tree = TVClass_VardokTree::CreateRoot();
  Element->AddQueryTemplateStructures(S("-> nothing"), tree.get(), 0);
  EXPECT_EQ(tree->Items()->NodeCount(), 0);
  Element->AddQueryTemplateStructures(S("-> levels"), tree.get(), 0);
  // The helper fills a second tree directly, so the comparison holds however it lays out tables
  // and fields, and shows that the element passes the work on to it.
  auto expected = TVClass_VardokTree::CreateRoot();
  Helper->BuildTableParameters(Db, q, expected.get(), 0, QString());
  // Two empty trees would compare equal, and Node(0) is read below, so the test stops here if
  // nothing was built.
  ASSERT_GT(expected->Items()->NodeCount(), 0);
  EXPECT_EQ(tree->Items()->NodeCount(), expected->Items()->NodeCount());
  EXPECT_EQ(tree->Items()->Node(0)->Text(), expected->Items()->Node(0)->Text());
  Frame->Database = nullptr;
  auto none = TVClass_VardokTree::CreateRoot();
  Element->AddDataSourceQueryParams(S("-> levels"), none.get());
  EXPECT_EQ(none->Items()->NodeCount(), 0) << "without the frame's database";
}

}  // namespace

namespace {

// The SQL log lines of what the frame queries send, while attached.
class TLogLines : public TVDODatabaseLogTarget {
 public:
  // Attaching sets one global target and the destructor resets it to null. Keep one instance at a
  // time: a second would take over the lines, and its end would leave the first detached.
  TLogLines() { VDO_AttachLogTarget(this); }
  ~TLogLines() { VDO_AttachLogTarget(nullptr); }
  // A copy would detach the log for the original as soon as it was destroyed.
  TLogLines(const TLogLines&) = delete;
  TLogLines& operator=(const TLogLines&) = delete;
  // The statements sent (the log writes each on lines of its own after its tag).
  QStringList Statements() const {
    QStringList statements;
    for (const QString& line : Lines)
      if (line.startsWith(QStringLiteral("SELECT"))) statements.append(line);
    return statements;
  }
};

// Adds the template query Bores over a small table to the frame and helper of the base fixture.
// Tests change its conditions, tables or destination fields directly or through portal requests,
// then look at the built texts, the rows or the SQL log.
class FrameQueryBinding : public FrameQuery {
 protected:
  void SetUp() override {
    FrameQuery::SetUp();
    auto* gw = Db->VDODatabase();
    gw->ExecuteSQL(S("CREATE TABLE BORE (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), NAME VARCHAR(20), "
                     "DEPTH REAL, OWNER VARCHAR(20))"));
    // The doubled quote is SQL's way of writing O'Brien, an owner whose name breaks any condition
    // that is put together without quoting.
    gw->ExecuteSQL(S("INSERT INTO BORE VALUES ('ABC123', 12, 'ABC1230012000000', 'B 12', 4.5, 'O''Brien')"));
    gw->ExecuteSQL(S("INSERT INTO BORE VALUES ('ABC123', 13, 'ABC1230013000000', 'B 13', 12, 'Smith')"));
    gw->ExecuteSQL(S("INSERT INTO BORE VALUES ('ABC124', 12, 'ABC1240012000000', 'C 12', 30, 'Jones')"));
    Bores = Queries->AddQuery();
    Bores->SetQueryName(S("Bores"));
    Bores->SetQueryType(gqsqt_UserTemplate);
    Bores->GetTables()->AddTable(S("BORE"));
    Bores->GetTemplateJoin()->SetFrom(S("BORE"));
  }
  std::unique_ptr<TVO_PortalQuery> Portal(const char* AName, QStringList AParams) {
    return std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{S(AName), std::move(AParams)});
  }
  // The requests live only during this call. What tests read from Bores afterwards, such as
  // PortalFieldList, must therefore not point into them.
  void ApplyPortal(std::unique_ptr<TVO_PortalQuery> AQuery) {
    std::vector<std::unique_ptr<TVO_PortalQuery>> portal;
    portal.push_back(std::move(AQuery));
    Helper->SetFrameQueriesParams(Db, Queries.get(), &portal);
  }
  QString Names(TVQResultObjectType AType = tmofot_location, const char* AObjectID = "") {
    // Kept results are dropped first, so each call shows the rows as the table and the conditions
    // are now. The checks after a deletion depend on it.
    Bores->ClearLoadedResults();
    const QStringList fields{S("BORE.NAME")};
    return Cells(Helper->CurrentFrameResultNeeded(Db, Bores, AType, S(AObjectID), &fields, false, QString()));
  }
  TVClass_VQSingleQuery* Bores = nullptr;
};

TEST_F(FrameQueryBinding, TheFrameObjectIsBoundToTheDestinationFieldsAndReadOnce) {
  TVClass_VQTemplateDestFields* d = Bores->GetTemplateDestFields();
  d->SetDestPRJIDField(S("BORE.PRJ_ID"));
  d->SetDestLOCIDField(S("BORE.LOCID"));
  // Attached before the first request, so that its SQL is caught; lines sent earlier, during
  // SetUp, are not in it.
  TLogLines log;
  const QStringList fields{S("BORE.NAME")};
  const TLoadedSingleQueryResult* first =
      Helper->CurrentFrameResultNeeded(Db, Bores, tmofot_location, S("ABC1230012"), &fields, false, QString());
  EXPECT_EQ(Cells(first), S("BORE:NAME=B 12"));
  QStringList bound;
  // Other SELECT statements may be in the log as well; the one with bound values is recognised by
  // its first parameter name.
  for (const QString& q : log.Statements())
    if (q.contains(QStringLiteral(":P0"))) bound << q;
  ASSERT_EQ(bound.size(), 1) << log.Lines.join(u'\n').toStdString();
  // The ten characters ABC1230012 are enough here, since just project and number are used: :P0
  // stands for ABC123 and :P1 for 12.
  EXPECT_TRUE(bound.first().contains(QStringLiteral("(BORE.PRJ_ID = :P0) AND (BORE.LOCID = :P1)")));
  EXPECT_FALSE(bound.first().contains(QStringLiteral("ABC123"))) << "the values are bound, not written";
  const qsizetype lines = log.Lines.size();
  // Another column is asked for, yet the first result comes back with NAME alone. The field list
  // is not part of the key, so a caller who needs other columns has to clear the results first.
  const QStringList other{S("BORE.DEPTH")};
  EXPECT_EQ(Helper->CurrentFrameResultNeeded(Db, Bores, tmofot_location, S("ABC1230012"), &other, true, QString()),
            first);
  EXPECT_EQ(log.Lines.size(), lines) << "the second request sends nothing";
}

TEST_F(FrameQueryBinding, PortalValuesFillOnlyTheirConditionsTypedByTheirFields) {
  // All conditions sit in one branch. The first three are open, marked by :?, and take Param1 to
  // Param3 in this order; the fourth is complete and keeps its text.
  TVClass_VQOr* branch = Bores->GetWhere()->AddOr();
  branch->AddAnd(S("BORE.DEPTH"), S(">=:?"), false);
  branch->AddAnd(S("BORE.OWNER"), S("=:?"), false);
  branch->AddAnd(S("BORE.LOCID"), S("<=:?"), false);
  branch->AddAnd(S("BORE.PRJ_ID"), S("='ABC123'"), false);
  // FinalCondition is the text after the values went in; the condition as it was added stays
  // available, so it can be filled anew.
  const auto finals = [&] {
    QStringList texts;
    Bores->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) { texts << a->FinalCondition; });
    return texts.join(S(" | "));
  };
  // The field decides how a value is written: DEPTH and LOCID are numbers and get 4.5 and 12
  // without quotes. BORES also matches Bores.
  ApplyPortal(Portal("BORES", {S("Param1=4,5"), S("Param3=12")}));
  EXPECT_EQ(finals(), S(">=4.5 | =:? | <=12 | ='ABC123'")) << "the second keeps its text";
  // Each request starts from the open conditions again: DEPTH and LOCID are back at :?, with
  // nothing left of the previous values. The text value is quoted and its inner quote doubled.
  ApplyPortal(Portal("Bores", {S("Param2=O'Brien")}));
  EXPECT_EQ(finals(), S(">=:? | ='O''Brien' | <=:? | ='ABC123'"));
  // A value that is no number never reaches a number field's condition.
  EXPECT_ANY_THROW(ApplyPortal(Portal("Bores", {S("Param3=1 OR 1=1")})));
  EXPECT_ANY_THROW(ApplyPortal(Portal("Bores", {S("Param1=4; DROP TABLE BORE")})));
  // The where tree of a query without all values runs with those it has: "O'Brien" as a value.
  Bores->GetWhere()->FreeAll();
  Bores->GetWhere()->AddOr()->AddAnd(S("BORE.OWNER"), S("=:?"), true);
  ApplyPortal(Portal("Bores", {S("Param1=O'Brien")}));
  EXPECT_EQ(Names(), S("BORE:NAME=B 12"));
}

TEST_F(FrameQueryBinding, AMeasurementQueryIsBuiltOnlyOverAnExistingTableOfAPlainName) {
  // The table name is built from the three-character type and the optional extension: GWS gives
  // VARDOK_MES_GWSTAB01, and GWS with X gives VARDOK_MES_GWSTAB01X. Both must exist for the last
  // two cases to succeed.
  Db->VDODatabase()->ExecuteSQL(
      S("CREATE TABLE VARDOK_MES_GWSTAB01 (INVID VARCHAR(16), SMPDATE TIMESTAMP, SMPTIME VARCHAR(8), VAL REAL)"));
  Db->VDODatabase()->ExecuteSQL(S("CREATE TABLE VARDOK_MES_GWSTAB01X (INVID VARCHAR(16), SMPDATE TIMESTAMP)"));
  const struct {
    const char* Case;
    QStringList Params;
    const char* Tables;
  } cases[] = {
      {"two characters", {S("BuildMesdataQuery=GW")}, "BORE"},
      {"four characters", {S("BuildMesdataQuery=GWST")}, "BORE"},
      {"a table that does not exist", {S("BuildMesdataQuery=ABC")}, "BORE"},
      {"not a plain name", {S("BuildMesdataQuery=G;S")}, "BORE"},
      {"an extension that is not a plain name", {S("BuildMesdataQuery=GWS"), S("QueryExt=X WHERE 1=1 --")}, "BORE"},
      {"an extension naming no table", {S("BuildMesdataQuery=GWS"), S("QueryExt=Y")}, "BORE"},
      {"a data type", {S("BuildMesdataQuery=GWS")}, "VARDOK_MES_GWSTAB01"},
      {"a data type with its extension", {S("BuildMesdataQuery=GWS"), S("QueryExt=X")}, "VARDOK_MES_GWSTAB01X"},
  };
  for (const auto& c : cases) {
    // An accepted request replaces tables, join and conditions, so the query is put back to BORE
    // before each case; otherwise a refused request would seem to have kept the table of the case
    // before.
    Bores->GetTables()->FreeAll();
    Bores->GetTables()->AddTable(S("BORE"));
    Bores->GetTemplateJoin()->SetFrom(S("BORE"));
    Bores->GetWhere()->FreeAll();
    ApplyPortal(Portal("Bores", c.Params));
    QStringList tables;
    for (qint32 i = 0; i < Bores->GetTables()->Count(); ++i) tables << Bores->GetTables()->Table(i)->TableName();
    EXPECT_EQ(tables.join(u','), S(c.Tables)) << c.Case;
    EXPECT_EQ(Bores->GetTemplateJoin()->From(), S(c.Tables)) << c.Case;
    // A refused request raises nothing and leaves the query as it was, without half-built
    // conditions.
    if (QString(c.Tables) == S("BORE")) {
      EXPECT_EQ(Bores->GetWhere()->Count(), 0) << c.Case;
      continue;
    }
    QStringList conditions;
    Bores->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) { conditions << a->FieldName() + a->Condition(); });
    const QString t = S(c.Tables);
    // The object and the two ends of the time range stay open as :?, because these requests bring
    // no values for them.
    EXPECT_EQ(conditions, (QStringList{t + S(".INVID=:?"), t + S(".SMPDATE>=:?"), t + S(".SMPDATE<=:?")})) << c.Case;
    // The loop does not reset the orders. In the last case the first order already names the table
    // with the extension, so a new request replaces the order of the one before.
    EXPECT_EQ(Bores->GetOrders()->Order(0)->FieldName(), t + S(".SMPDATE")) << c.Case;
  }
}

TEST_F(FrameQueryBinding, UserSQLRunsReadOnlyAndAQueryThatIsNoReadingOneLeavesTheCache) {
  TVClass_VQSingleQuery* q = UserSQL("writes", "INSERT INTO BORE VALUES ('X', 1, 'X', 'X', 1, 'X')");
  // Caught by hand instead of with EXPECT_THROW, because the error number has to be checked too.
  try {
    Helper->CurrentFrameResultNeeded(Db, q, tmofot_location, S("ABC1230012"), nullptr, false, QString());
    FAIL() << "no reading statement";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2566);
  }
  EXPECT_EQ(q->LoadedResults->Count(), 0);
  // The gateway itself refuses a writing statement asked to read only, and writes again afterwards.
  auto table = TVClass_Table::CreateRoot();
  auto& gateway = static_cast<TVDOBASDatabase&>(*Db->VDODatabase());
  // With RETURNING a DELETE delivers rows like a SELECT, so having a result does not prove that a
  // statement only reads. The refusal has to come from rtcoo_ReadOnly.
  EXPECT_ANY_THROW(gateway.ReadTableContent(S("DELETE FROM BORE RETURNING NAME"), {}, static_cast<TVClass_Table&>(*table),
                                            TReadTableContentOptions{rtcoo_ExpandStructure, rtcoo_ReadOnly}));
  EXPECT_EQ(Names(), S("BORE:NAME=B 12; BORE:NAME=B 13; BORE:NAME=C 12")) << "nothing was deleted";
  // The read-only state must end even though the call before it threw; if it stayed on, this
  // deletion would fail and B 13 would still be listed.
  Db->VDODatabase()->ExecuteSQL(S("DELETE FROM BORE WHERE LOCID = 13"));
  EXPECT_EQ(Names(), S("BORE:NAME=B 12; BORE:NAME=C 12"));
}

TEST_F(FrameQueryBinding, APortalColumnListKeepsOnlyTheColumnsItNames) {
  // A column may be given bare or with its table. One that the table does not have is left out of
  // the result without an error.
  ApplyPortal(Portal("Bores", {S("FldA=NAME"), S("FldB=BORE.DEPTH"), S("FldC=NOSUCH")}));
  ASSERT_NE(Bores->PortalFieldList, nullptr);
  // No field list is passed with the request, so the columns named by the portal decide what is
  // read.
  const TLoadedSingleQueryResult* r =
      Helper->CurrentFrameResultNeeded(Db, Bores, tmofot_location, QString(), nullptr, false, QString());
  EXPECT_EQ(Cells(r), S("BORE:NAME=B 12,BORE:DEPTH=4.5; BORE:NAME=B 13,BORE:DEPTH=12; BORE:NAME=C 12,BORE:DEPTH=30"));
  // NAME has become BORE.NAME in the query's own list, while NOSUCH stays there as sent, since
  // there is no field to qualify it by.
  EXPECT_EQ(*Bores->PortalFieldList, (QStringList{S("BORE.NAME"), S("BORE.DEPTH"), S("NOSUCH")}))
      << "the bare name is qualified in place";
}

}  // namespace
