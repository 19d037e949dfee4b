// Queries stored by older versions: the legacy object query read from its stream
// becomes a query tree, and legacy selector filters become expressions.

#include <gtest/gtest.h>

#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_legacy.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/query_where.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_defs.h"
#include "query_test_support.h"

namespace {

// An empty collection or none.
TLegacyBuilder& Coll(TLegacyBuilder& b, qint32 count) { return b.Id(50).I32(count); }

// The bytes are handed over whole, class id included, so a test must write its 3606 record in
// exactly the order the reader takes it; one value too many or too few shifts all that follows.
// The stream ends with this call, while the query goes to the caller.
std::unique_ptr<TVClass_VQQuery> Load(const QByteArray& bytes) {
  TVardokStream s(bytes);
  auto q = TVClass_VQQuery::CreateRoot();
  q->LoadVardokClassFromStream(s);
  return q;
}

TEST(LegacyQuery, SubQueriesJoinsConditionsAndVisuals) {
  TLegacyBuilder b;
  // The byte values after the name are what the checks of type, execute type and result type
  // further down rest on, so changing one means changing its check.
  b.Id(3606).Header("Vardok30-LOCMESQUERY", 2, 0).Str("Old query").B(1).B(0).B(2).B(1);
  Coll(b, 2);
  // A user join with one OR branch of one condition and a visual sorted descending.
  b.Id(3605).Str("A").Str("$U- T1 -T2-");
  // Collections nest by their counts: one 3603 record that holds one 3602 record with field and
  // condition becomes Or(0) with a single And.
  Coll(b, 1).Id(3603);
  Coll(b, 1).Id(3602).Str("LOC.NAME").Str("='x'");
  Coll(b, 1).Id(3604).Str("LOC.NAME").Str("Name").B(1);
  // Flag 0 and an empty text leave the join type alone. Sub-query B writes 1 and a statement in
  // the same two places and so becomes user SQL.
  b.B(0).Str("");
  // A default join whose user SQL overrides the join type but keeps the tables.
  b.Id(3605).Str("B").Str("T1-T2").Id(0).Id(0).B(1).Str("SELECT 1");
  b.B(2).Id(0);  // sort descending; no selections
  auto q = Load(b.Bytes());

  EXPECT_EQ(q->QueryName(), S("Old query"));
  EXPECT_EQ(q->GetQueryType(), gqgqt_User);
  EXPECT_EQ(q->GetQueryExecuteType(), gqqet_sqlselect);
  EXPECT_EQ(q->GetQueryResultType(), gqqrt_mes);
  EXPECT_EQ(q->GetQueries()->GetSortType(), gqsqs_DescSort);
  ASSERT_EQ(q->SingleQueries()->Count(), 2);
  TVClass_VQSingleQuery* a = q->SingleQueries()->Query(0);
  EXPECT_EQ(a->QueryName(), S("A"));
  EXPECT_EQ(a->GetQueryType(), gqsqt_UserJoin);
  EXPECT_TRUE(a->PreviewTableValues());
  // The leading "$U-" marks the user join and is no table. The rest is split at the dashes, blanks
  // are trimmed and the empty piece after the last dash is dropped, so "$U- T1 -T2-" gives T1 and
  // T2.
  ASSERT_EQ(a->GetTables()->Count(), 2);
  EXPECT_EQ(a->GetTables()->Table(0)->TableName(), S("T1"));
  EXPECT_EQ(a->GetTables()->Table(1)->TableName(), S("T2"));
  ASSERT_EQ(a->GetWhere()->Count(), 1);
  EXPECT_EQ(a->GetWhere()->Or(0)->Ands()->Count(), 1);
  ASSERT_EQ(a->GetVisuals()->Count(), 1);
  EXPECT_EQ(a->GetVisuals()->Visual(0)->FieldName(), S("LOC.NAME"));
  EXPECT_EQ(a->GetVisuals()->Visual(0)->ExtendText(), S("Name"));
  EXPECT_EQ(a->GetVisuals()->Visual(0)->SortType(), gqvs_DescSort);
  TVClass_VQSingleQuery* bq = q->SingleQueries()->Query(1);
  EXPECT_EQ(bq->GetQueryType(), gqsqt_UserSQL);
  EXPECT_EQ(bq->GetUserSQL()->SQL(), S("SELECT 1"));
  EXPECT_EQ(bq->GetTables()->Count(), 2);
  // A query that is no group brings no result objects.
  EXPECT_EQ(q->ObjectCount(), 0);
}

TEST(LegacyQuery, GroupQueriesBringTheirObjects) {
  TLegacyBuilder b;
  b.Id(3606).Header("Vardok30-LOCMESQUERY", 2, 0).Str("G").B(0).B(2).B(0).B(0);
  Coll(b, 0);
  b.Id(0);  // no project list
  Coll(b, 3);
  // A location is stored as project id and number, here AB12CD and 7. The 3601 record below holds
  // one id of 16 characters instead: project (6), number (4), type (3) and a running number (3).
  b.Id(3600).I16(0).I16(0).Short("AB12CD", 6).I16(7).Str("Borehole 7");
  b.Id(3601).I16(0).I16(0).Short("AB12CD0007FIL001", 16).Str("Filter 1");
  b.Id(2133).Short("AB12CD0007FIL002", 16);  // not an object of the list
  b.B(0).Id(0);
  auto q = Load(b.Bytes());
  EXPECT_EQ(q->GetQueryExecuteType(), gqqet_group);
  EXPECT_EQ(q->GetQueryType(), gqgqt_AllObjects);
  // Three entries were announced, but the 2133 record yields no object. The other two keep their
  // order, so index 0 is the location and index 1 the filter.
  ASSERT_EQ(q->ObjectCount(), 2);
  EXPECT_EQ(q->ObjectAt(0)->PRJID(), S("AB12CD"));
  EXPECT_EQ(q->ObjectAt(0)->LocationID(), 7);
  EXPECT_EQ(q->ObjectAt(1)->INVID(), S("AB12CD0007FIL001"));
}

// Each record member gets a value of its own, so two members swapped in the conversion would fail
// a check.
TEST(LegacyQuery, ProjectRecordsBecomeProjectParameters) {
  TPJO_PrjID record;
  record.PrjId = S("AB12CD");
  record.PrjName = S("Harbour");
  record.PrjAlias = S("H");
  record.PrjOpt = 5;
  record.PrjAutor = S("kim");
  record.PrjDate = 44000;
  record.DBIdent = S("DB1");
  *record.ExtPrjInfo = QStringList{S("KEY=1")};
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjGUID(S("{G}"));
  ConvertPrjParamsToProjectParams(record, params.get());
  EXPECT_EQ(params->PrjID(), S("AB12CD"));
  EXPECT_EQ(params->PrjName(), S("Harbour"));
  EXPECT_EQ(params->PrjAlias(), S("H"));
  EXPECT_EQ(params->PrjOptions(), 5u);
  EXPECT_EQ(params->PrjAuthor(), S("kim"));
  // The date crosses over as the plain number, without any calendar conversion.
  EXPECT_EQ(params->PrjCreateDate(), 44000);
  EXPECT_EQ(params->PrjDatabaseName(), S("DB1"));
}

TEST(LegacyQuery, SelectorFiltersBecomeExpressions) {
  auto type = TVClass_MeasurementDataType::CreateRoot();
  auto* g = type->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
  // The type letter decides how a value is written: C gives quoted text, D turns 01.02.2003 into
  // '20030201', and N stays bare, as in $PH$>=7.
  g->ParamDefs()->AddField(S("NAME"), S("C"), 20, 0);
  g->ParamDefs()->AddField(S("DATE"), S("D"), 10, 0);
  g->ParamDefs()->AddField(S("PH"), S("N"), 5, 2);
  struct Case {
    QStringList filter;
    const char* expected;
  };
  // A filter alternates lines and connectors. A single line stays without brackets, while several
  // get one pair each, even where a line brought its own. In LIKE the wildcards * and ? become %
  // and _, and HAS brackets its values only when there is more than one.
  const Case cases[] = {
      {{S("NAME LIKE ab*"), S(" AND "), S("(DATE = 01.02.2003)")}, "($NAME$ LIKE 'ab%') AND ($DATE$='20030201')"},
      {{S("NAME LIKE a?c")}, "$NAME$ LIKE 'a_c'"},
      {{S("NAME HAS a,b")}, "$NAME$ HAS ('a','b')"},
      {{S("NAME HAS a")}, "$NAME$ HAS 'a'"},
      {{S("PH >= 7")}, "$PH$>=7"},
      {{S("NAME <> x")}, "$NAME$<>'x'"},
      {{S("NAME IS NULL")}, "$NAME$ IS NULL"},
      {{S("PH IS NOT NULL")}, "$PH$ IS NOT NULL"},
      // A column of the measurement table, and a field nobody knows (its line is dropped).
      {{S("SMPNAME = P1"), S(" OR "), S("NOSUCH = 1")}, "($SMPNAME$='P1') OR "},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildSelectorExpression(c.filter, type.get()), S(c.expected)) << c.expected;
  // Without a data type there are no field definitions to look in, and the result is an empty
  // text.
  EXPECT_EQ(BuildSelectorExpression({S("PH = 1")}, nullptr), QString());
}

}  // namespace
