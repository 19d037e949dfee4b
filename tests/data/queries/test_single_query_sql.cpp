// The SQL pieces of a single query: node restrictions, joins, sort lists, owner
// names, the alternative SQL check, template parameters and the node placeholders.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vardok_error.h"
#include "data/queries/query_model.h"
#include "data/queries/query_sql_text.h"
#include "query_test_support.h"

namespace {

// Checks the SQL text that a query builds from its parts by comparing it, mostly character for
// character, with the expected string. The fixture gives each of its tests a new root query, so
// fields, tables, sort entries and user SQL set in one test don't reach the next. Within a test
// the state builds up: later expectations depend on the setters called before them, so the order
// of statements matters. The tests at the end use no fixture and make their own query, query list
// or node values.
class SingleQuerySQL : public ::testing::Test {
 protected:
  void SetUp() override { Q = TVClass_VQSingleQuery::CreateRoot(); }
  std::unique_ptr<TVClass_VQSingleQuery> Q;
};

TEST_F(SingleQuerySQL, NewQueryDefaults) {
  EXPECT_EQ(Q->QueryName(), S("Unnamed"));
  EXPECT_EQ(Q->GetQueryType(), gqsqt_UserTemplate);
  EXPECT_EQ(Q->GetTables()->Count(), 0);
  TVClass_VQTemplateDestFields* d = Q->GetTemplateDestFields();
  EXPECT_EQ(d->DestXCOORDField(), S("XCOORD"));
  EXPECT_EQ(d->DestYCOORDField(), S("YCOORD"));
  EXPECT_EQ(d->DestOIDField(), S("INVID"));
  EXPECT_EQ(d->DestEPSGField(), S("EPSG"));
  EXPECT_TRUE(Q->GetTemplateDef()->VOMDistinct());
  // Dest_Fields_Defined: INVID alone, or project and object together.
  EXPECT_FALSE(Q->GetTemplateDef()->Dest_Fields_Defined());
  // The project field alone isn't enough; the result turns true only once the LOCID field joins
  // it.
  d->SetDestPRJIDField(S("T.PRJ_ID"));
  EXPECT_FALSE(Q->GetTemplateDef()->Dest_Fields_Defined());
  d->SetDestLOCIDField(S("T.LOCID"));
  EXPECT_TRUE(Q->GetTemplateDef()->Dest_Fields_Defined());
  // Emptying the project field breaks the pair again, so the last result rests on INVID alone.
  d->SetDestPRJIDField(QString());
  d->SetDestINVIDField(S("T.INVID"));
  EXPECT_TRUE(Q->GetTemplateDef()->Dest_Fields_Defined());
}

TEST_F(SingleQuerySQL, NodeRestrictions) {
  TVClass_VQTemplateWhereFields* w = Q->GetTemplateWhereFields();
  w->SetWherePRJIDField(S("P"));
  w->SetWhereLOCIDField(S("L"));
  w->SetWhereINVIDField(S("I"));
  // The object ID is cut by position: "AB12CD" is the project and the next four digits "0042"
  // become the number 42, without leading zeros or quotes. The rest, "BOR000", doesn't show up in
  // the restriction.
  EXPECT_EQ(Q->GetUserTemplateObjIDWhere(gqqn_Location, S("AB12CD0042BOR000"), false), S("(P = 'AB12CD') AND (L = 42)"));
  // With true the same fields are compared with placeholders instead of values. The quotes around
  // $PRJID are already in the text, while $LOCID stands bare because it is a number.
  EXPECT_EQ(Q->GetUserTemplateObjIDWhere(gqqn_Location, S("AB12CD0042BOR000"), true), S("(P = '$PRJID') AND (L = $LOCID)"));
  // "x042" in the number position can't be converted, so the call throws instead of returning a
  // partial restriction.
  EXPECT_THROW(Q->GetUserTemplateObjIDWhere(gqqn_Location, S("AB12CDx042BOR000"), false), std::runtime_error);
  // A measuring point is matched by its whole ID, which isn't cut up; the quote inside it is
  // doubled.
  EXPECT_EQ(Q->GetUserTemplateObjIDWhere(gqqn_Mespoint, S("O'B"), false), S("(I = 'O''B')"));
  EXPECT_EQ(Q->GetUserTemplateObjIDWhere(gqqn_Database, S("X"), false), QString());
  EXPECT_TRUE(w->WhereProjectGUIDField().isEmpty());
  // The GUID field is empty before this call. The call falls back to "ProjectGUID" and also stores
  // that name in the where fields, so this getter changes the query.
  EXPECT_EQ(Q->GetUserTemplateObjIDWhere(gqqn_Project, S("{G}"), true), S("(ProjectGUID = '$ProjectGUID')"));
  EXPECT_EQ(w->WhereProjectGUIDField(), S("ProjectGUID"));
}

TEST_F(SingleQuerySQL, Joins) {
  // The first table is the anchor: B and C are each joined to A on both columns, and no B to C
  // condition is written. A single table therefore gives an empty text.
  EXPECT_EQ(TVClass_VQSingleQuery::GetDatabaseJoinedWhere({S("A"), S("B"), S("C")}),
            S("(A.PRJ_ID = B.PRJ_ID) AND (A.LOCID = B.LOCID) AND (A.PRJ_ID = C.PRJ_ID) AND (A.LOCID = C.LOCID)"));
  EXPECT_EQ(TVClass_VQSingleQuery::GetDatabaseJoinedWhere({S("A")}), QString());
  // Here each table is bound to the project value itself, so only LOCID is left to join between
  // the tables.
  EXPECT_EQ(TVClass_VQSingleQuery::GetProjectJoinedWhere(S("AB12CD"), {S("A"), S("B")}),
            S("(A.PRJ_ID = 'AB12CD') AND (B.PRJ_ID = 'AB12CD') AND (A.LOCID = B.LOCID)"));
  EXPECT_EQ(TVClass_VQSingleQuery::GetProjectJoinedWhere(S("X'Y"), {S("A")}), S("(A.PRJ_ID = 'X''Y')"));
}

TEST_F(SingleQuerySQL, SortLists) {
  // No visual or order exists yet, so the sort falls back to the first table in the list: INVID
  // for gqqrt_mes, LOCID for gqqrt_loc. An empty list has no first table and throws.
  EXPECT_EQ(Q->GetOrderBy(gqqrt_mes, {S("A"), S("B")}), S(" ORDER BY A.INVID"));
  EXPECT_EQ(Q->GetOrderBy(gqqrt_loc, {S("A")}), S(" ORDER BY A.LOCID"));
  EXPECT_THROW(Q->GetOrderBy(gqqrt_loc, {}), std::out_of_range);
  Q->GetVisuals()->AddVisual(S("A.NAME"));  // ascending by default
  Q->GetVisuals()->AddVisual(S("A.OFF"), QString(), gqvs_NoSort);
  Q->GetVisuals()->AddVisual(S("A.DEPTH"), QString(), gqvs_DescSort);
  TVClass_VQOrder* o = Q->GetOrders()->AddOrder(S("A.DATE"));
  o->SetSortType(gqvo_DescSort);
  Q->GetOrders()->AddOrder(S("A.DBONLY"))->SetUseVOM(false);
  // Orders come before visuals, each in the order added. Ascending entries carry no keyword, the
  // gqvs_NoSort visual drops out, and true also leaves out orders with UseVOM off, here A.DBONLY.
  EXPECT_EQ(Q->GetVisualAndOrderOrderBy(true), S("A.DATE DESC, A.NAME, A.DEPTH DESC"));
  EXPECT_EQ(Q->GetVisualAndOrderOrderBy(false), S("A.DATE DESC, A.DBONLY, A.NAME, A.DEPTH DESC"));
  // A field list sets both the sequence and the selection: A.DEPTH now leads, A.NAME is dropped
  // because it isn't listed, and each field keeps its own direction.
  EXPECT_EQ(Q->GetVisualAndOrderOrderBy(true, {S("A.DEPTH"), S("A.DATE")}), S("A.DEPTH DESC, A.DATE DESC"));
  // Once sort entries exist they replace the LOCID fallback, and A.DBONLY is left out as with true
  // above.
  EXPECT_EQ(Q->GetOrderBy(gqqrt_loc, {S("A")}), S(" ORDER BY A.DATE DESC, A.NAME, A.DEPTH DESC"));
  EXPECT_FALSE(Q->GetVisuals()->HasTable(S("")));
  Q->GetVisuals()->AddVisual(S("LONGNAME"));
  // The table name is given without its dot, and letter case doesn't matter. LONGNAME, which has
  // no table part, must not upset the search.
  EXPECT_FALSE(Q->GetVisuals()->HasTable(S("A.")));
  EXPECT_TRUE(Q->GetVisuals()->HasTable(S("a")));
}

TEST_F(SingleQuerySQL, OwnerNamesOnWholeIdentifiersOnly) {
  Q->GetTables()->AddTable(S("LOC"));
  Q->GetTables()->AddTable(S("LOCREG"));
  TVClass_VQTables* t = Q->GetTables();
  // LOC is also the beginning of LOCREG, so a plain text replacement would damage the longer name
  // or prefix it twice.
  EXPECT_EQ(t->AddDBOwnerNames(S("DBO."), S("SELECT LOCREG.X FROM LOCREG, LOC")),
            S("SELECT DBO.LOCREG.X FROM DBO.LOCREG, DBO.LOC"));
  // Quoted texts and names, longer identifiers and qualified names stay as they are.
  EXPECT_EQ(t->AddDBOwnerNames(S("DBO."), S("SELECT loc.A FROM loc WHERE N = 'LOC' AND \"LOC\" = LOCX AND S.LOC = 1")),
            S("SELECT DBO.loc.A FROM DBO.loc WHERE N = 'LOC' AND \"LOC\" = LOCX AND S.LOC = 1"));
  EXPECT_EQ(t->AddDBOwnerNames(QString(), S("SELECT * FROM LOC")), S("SELECT * FROM LOC"));
  // The owner name goes into the statement unquoted, so a text that isn't a plain qualifier is
  // refused with an exception.
  EXPECT_THROW(t->AddDBOwnerNames(S("x; DROP TABLE y --."), S("SELECT * FROM LOC")), EVardokError);
  EXPECT_EQ(t->TablesSelectAll(), S("LOC.*,LOCREG.*"));
}

TEST_F(SingleQuerySQL, AlternateSQLIsOneReadingStatement) {
  struct Case {
    const char* sql;
    bool accepted;
  };
  // INTO counts only outside quoted text, so 'INTO' as a value passes while a bare one is refused
  // in either letter case. The text must begin directly with SELECT or WITH: a leading space or
  // SELECTX is refused.
  const Case cases[] = {
      {"SELECT * FROM T", true},
      {"select a FROM T WHERE n = 'x;y'", true},
      {"WITH x AS (SELECT 1 AS a) SELECT a FROM x", true},
      {"SELECT a FROM T WHERE n = 'INTO'", true},
      {"SELECT * INTO T2 FROM T", false},
      {"select a into outfile '/tmp/t.csv' FROM T", false},
      {" SELECT * FROM T", false},
      {"WITH", false},
      {"WITH x AS (DELETE FROM t RETURNING *) SELECT * FROM x", false},
      {"SELECT 1; DROP TABLE T", false},
      {"SELECT 1;;", false},
      {"SELECT 1; ;", false},
      {"SELECT 'a;", false},
      {"SELECT 1 /* ;", false},
      {"SELECT 1 -- ' \n; DROP TABLE T --'", false},
      {"SELECT 1 # '\n; DROP TABLE T; -- '", false},
      {"SELECT 'a\\'; DROP TABLE T; -- '", false},
      // Texts that products read differently: a quote of one is plain text to another.
      {"SELECT $a$'$a$ INTO T2 FROM T --'", false},
      {"SELECT $$'$$; DROP TABLE T; --'", false},
      {"SELECT '\\'' INTO OUTFILE '/tmp/t' -- '", false},
      {"SELECT \"\\\"\" INTO OUTFILE '/tmp/t' -- \"", false},
      {"SELECT a --1 INTO OUTFILE '/tmp/t'", false},
      {"SELECT a FROM T /*! INTO OUTFILE '/tmp/t' */", false},
      {"SELECT a FROM T /*M!100000 INTO OUTFILE '/tmp/t' */", false},
      {"SELECT a FROM T -- note\nWHERE n = 'C:\\temp\\x' /* note */", true},
      {"SELECT a$b FROM $Schema$T WHERE p = '$PRJID$' AND i = $INVID$ AND l = $LOCID", true},
      {"SELECT a FROM T --", true},
      {"SELECT a FROM T WHERE n = '\\\\server\\x\\\\' OR m = \"a\\\\\"", true},
      {"EXEC sp_who", false},
      {"TRANSFORM Sum(x) SELECT a FROM t PIVOT b", false},
      {"SELECTX", false},
      {"SELECT 'open", false},
      {"", false},
  };
  // One closing ";" is accepted; the statement is run without it.
  for (const char* closed : {"SELECT 1;", "SELECT 1 ; \r\n", "select a FROM T WHERE n = ';';"}) {
    Q->GetUserSQL()->SetSQL(S(closed));
    // The expected text is all that stands before the last semicolon: "SELECT 1 ; \r\n" gives
    // "SELECT 1 " with its trailing space, and the ';' inside quotes in the third text stays.
    EXPECT_EQ(Q->CheckAlternateSQL(), S(closed).left(S(closed).lastIndexOf(u';'))) << closed;
  }
  for (const Case& c : cases) {
    Q->GetUserSQL()->SetSQL(S(c.sql));
    if (c.accepted) {
      EXPECT_EQ(Q->CheckAlternateSQL(), S(c.sql));
    } else {
      try {
        Q->CheckAlternateSQL();
        ADD_FAILURE() << "accepted: " << c.sql;
      } catch (const EVardokError& e) {
        // The number is compared too, so an EVardokError raised for another reason doesn't count
        // as a refusal.
        EXPECT_EQ(e.VDError(), 2566) << c.sql;
      }
    }
  }
}

TEST_F(SingleQuerySQL, ProjectIdInUserSQL) {
  Q->GetUserSQL()->SetSQL(S("SELECT * FROM T WHERE PRJ_ID = 'AB12CD' OR X = 'ab12cd'"));
  Q->ChangeQueryPrjID(S("AB12CD"), S("ZZ99ZZ"));
  // The lower-case 'ab12cd' compared with X must stay as it is; only the exact project ID is
  // exchanged.
  EXPECT_EQ(Q->GetUserSQL()->SQL(), S("SELECT * FROM T WHERE PRJ_ID = 'ZZ99ZZ' OR X = 'ab12cd'"));
}

TEST_F(SingleQuerySQL, FieldFunctionsAndSetUp) {
  Q->InitLocRegQuery(S("VARDOK"));
  EXPECT_EQ(Q->GetTemplateJoin()->From(), S("VARDOK_LOC_LOCREG"));
  EXPECT_EQ(Q->GetTemplateWhereFields()->WhereProjectGUIDField(), S("VARDOK_LOC_LOCREG.ProjectGUID"));
  EXPECT_EQ(Q->GetTemplateDestFields()->DestOIDField(), S("VARDOK_LOC_LOCREG.INVID"));
  EXPECT_EQ(Q->GetTemplateDestFields()->DestEPSGField(), S("VARDOK_LOC_LOCREG.EPSG"));
  bool detected = false;
  EXPECT_EQ(Q->CheckFieldFunction(S("MAX(vardok_loc_locreg.DEPTH)"), detected), S("vardok_loc_locreg.DEPTH"));
  EXPECT_TRUE(detected);
  // The flag is still true from the call before, so this also checks that the function sets it
  // back to false.
  EXPECT_EQ(Q->CheckFieldFunction(S("X.DEPTH"), detected), S("X.DEPTH"));
  EXPECT_FALSE(detected);
  EXPECT_TRUE(Q->GetDetectTableStructureOptions().Contains(dtsopt_LongTableNames));
  EXPECT_FALSE(Q->GetDetectTableStructureOptions().Contains(dtsopt_DetectExternalTimeStampFields));

  Q->GetWhere()->AddOr()->AddAnd(S("VARDOK_LOC_LOCREG.LOCTYPE"), S("= 'BOR'"), true);
  QStringList items;
  // Each entry has the form "clause=text", with the owner put before every table name. The test
  // adds no sort field itself, yet an ORDER BY on LONGNAME is expected.
  Q->GetTemplateSQLParams(S("DBO."), items);
  EXPECT_EQ(items, (QStringList{S("SELECT=DBO.VARDOK_LOC_LOCREG.*"), S("FROM=DBO.VARDOK_LOC_LOCREG"),
                                S("WHERE=(DBO.VARDOK_LOC_LOCREG.LOCTYPE = 'BOR')"),
                                S("ORDER BY=DBO.VARDOK_LOC_LOCREG.LONGNAME")}));
}

TEST(MESTables, FullNameByDataTypeCode) {
  auto q = TVClass_VQSingleQuery::CreateRoot();
  q->GetTables()->AddTable(S("VARDOK_MES_W01VAL01"));
  q->GetTables()->AddTable(S("VARDOK_MES_G78TAB01"));
  // The code is matched in any letter case, so "g78" finds the G78 table, but the prefix must
  // match exactly: "vardok" finds nothing and gives an empty name.
  EXPECT_EQ(q->GetTables()->GetFullMESTableName(S("VARDOK"), S("g78")), S("VARDOK_MES_G78TAB01"));
  EXPECT_EQ(q->GetTables()->GetFullMESTableName(S("VARDOK"), S("W01")), S("VARDOK_MES_W01VAL01"));
  EXPECT_EQ(q->GetTables()->GetFullMESTableName(S("vardok"), S("W01")), QString());
}

TEST(NodePlaceholders, ValuesAreTypedLiterals) {
  TVQNodeValues v{S("AB'12"), S("42"), S("AB12CD0042BOR001"), S("{G}"), {}};
  EXPECT_EQ(ReplaceNodePlaceholders(S("(P = '$PRJID') AND (L = $LOCID) AND (I = $INVID) AND (G = '$ProjectGUID')"), v,
                                    ProviderType_PostGre),
            S("(P = 'AB''12') AND (L = 42) AND (I = 'AB12CD0042BOR001') AND (G = '{G}')"));
  // A value put in is never searched again, and a placeholder inside a longer text
  // stays inside that text.
  v.PrjID = S("$INVID'");
  // A bare $PRJID brings its own quotes, so the value $INVID' becomes '$INVID''' with its quote
  // doubled. The $INVID inside the existing quotes is filled in without new ones.
  EXPECT_EQ(ReplaceNodePlaceholders(S("P = $PRJID AND X = 'a$INVID'"), v, ProviderType_PostGre),
            S("P = '$INVID''' AND X = 'aAB12CD0042BOR001'"));
  EXPECT_EQ(ReplaceNodePlaceholders(S("X = $PRJIDX"), v, ProviderType_PostGre), S("X = $PRJIDX"));
  v.Schema = S("DBO.");
  // A closing $ belongs to the placeholder and disappears with it, and the name is found in any
  // letter case.
  EXPECT_EQ(ReplaceNodePlaceholders(S("SELECT * FROM $Schema$T WHERE L = $locid$"), v, ProviderType_PostGre),
            S("SELECT * FROM DBO.T WHERE L = 42"));
  v.Schema = S("x; DROP TABLE y; --");
  EXPECT_THROW(ReplaceNodePlaceholders(S("FROM $Schema$T"), v, ProviderType_PostGre), EVardokError);
  v.PrjID = S("a\\");
  // MySQL reads a backslash as an escape character, so it is doubled here. The refused schema is
  // still set, but this text has no $Schema and so doesn't throw.
  EXPECT_EQ(ReplaceNodePlaceholders(S("P = '$PRJID'"), v, ProviderType_MySQL), S("P = 'a\\\\'"));
  v.LocID = S("1 OR 1=1");
  // $LOCID is written without quotes, so its value must be a number; anything else throws.
  EXPECT_THROW(ReplaceNodePlaceholders(S("L = $LOCID"), v, ProviderType_PostGre), std::runtime_error);
}

TEST(SingleQueries, NamesAndDataSources) {
  auto list = TVClass_VQSingleQueries::CreateRoot();
  TVClass_VQSingleQuery* a = list->AddQuery();
  TVClass_VQSingleQuery* b = list->AddQuery();
  EXPECT_NE(a->QueryName(), b->QueryName());
  b->SetQueryName(S("Layers"));
  EXPECT_EQ(list->FindQuery(S("LAYERS")), b);
  QStringList sources;
  list->GetFrameQueryDataSources(sources);
  ASSERT_EQ(sources.size(), 2);
  EXPECT_TRUE(sources.at(1).contains(S("Object frame query [-> Layers]")));
  // The lookup takes the bare "-> name" form in any letter case, not the full display text that
  // the data source list shows.
  EXPECT_EQ(list->FindByGraphicDataSourceName(S("-> layers")), b);
  EXPECT_EQ(list->FindByGraphicDataSourceName(S("Object frame query [-> Layers]")), nullptr);
  b->GetWhere()->AddOr()->AddAnd(S("A.X"), S("= :?"), true);
  EXPECT_TRUE(list->HasParams());
  b->EmbeddedLayoutLayer = 3;
  // Only b carries layer 3, so a is the one query left.
  list->RemoveEmbeddedLayoutQueries(3);
  EXPECT_EQ(list->Count(), 1);
}

}  // namespace
