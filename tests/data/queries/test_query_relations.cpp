// Table relations of query templates: the FROM text written from a chain of
// tables, by join level, with and without joining level-2 tables to the registry.

#include <gtest/gtest.h>

#include "data/queries/query_relations.h"
#include "framework/persistent/vardok_stream.h"
#include "query_test_support.h"

namespace {

TEST(TableRelations, JoinClauseOfTheRegistryChain) {
  auto list = TVClass_TableRelations::CreateRoot();
  list->SetPrefix_LOC(S("VARDOK_LOC_"));
  EXPECT_EQ(list->GetJoinClause(true), QString());
  list->AddRelation(S("VARDOK_LOC_LOCREG"), jl_Main, S("PRJ_ID"), S("LOCID"), S("INVID"));
  EXPECT_EQ(list->GetJoinClause(true), S("VARDOK_LOC_LOCREG"));
  list->AddRelation(S("VARDOK_LOC_X"), jl_Main, S("PRJ_ID"), S("LOCID"));
  list->AddRelation(S("VARDOK_MES_ABCVAL01"), jl_Level2, S("INVID"));
  EXPECT_EQ(list->GetJoinClause(true),
            S("((VARDOK_LOC_LOCREG LEFT JOIN VARDOK_LOC_X ON (VARDOK_LOC_LOCREG.PRJ_ID = VARDOK_LOC_X.PRJ_ID) AND "
              "(VARDOK_LOC_LOCREG.LOCID = VARDOK_LOC_X.LOCID)) INNER JOIN VARDOK_MES_ABCVAL01 ON "
              "VARDOK_LOC_LOCREG.INVID = VARDOK_MES_ABCVAL01.INVID)"));
  ASSERT_NE(list->GetRelation_LOCREG(), nullptr);
  EXPECT_EQ(list->GetRelation_LOCREG()->TableName(), S("VARDOK_LOC_LOCREG"));

  // The relations are stored with their levels.
  TVardokStream stream;
  list->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto copy = TVClass_TableRelations::CreateRoot();
  copy->LoadVardokClassFromStream(stream);
  ASSERT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->Relation(2)->GetJoinLevel(), jl_Level2);
  copy->SetPrefix_LOC(S("VARDOK_LOC_"));
  EXPECT_EQ(copy->GetJoinClause(true), list->GetJoinClause(true));
}

TEST(TableRelations, WhichTableEachLevelJoins) {
  struct Case {
    TJoinLevel Level;
    bool Switch;
    const char* Join;  // the text after the first two tables
  } cases[] = {
      // Level 1 joins the first table on both keys, not the one before it.
      {jl_Level1, true, " INNER JOIN C ON (A.P1 = C.Q1) AND (A.P2 = C.Q2))"},
      {jl_Main, false, " LEFT JOIN C ON (B.B1 = C.Q1) AND (B.B2 = C.Q2))"},
      // Level 2 joins the foreign key of the one before it, of the registry with the switch.
      {jl_Level2, false, " INNER JOIN C ON B.BF = C.Q1)"},
      {jl_Level2, true, " INNER JOIN C ON A.AF = C.Q1)"},
      // Level 3 always joins the one before it.
      {jl_Level3, true, " INNER JOIN C ON B.BF = C.Q1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Level));
    auto list = TVClass_TableRelations::CreateRoot();
    list->AddRelation(S("A"), jl_Main, S("P1"), S("P2"), S("AF"));
    list->AddRelation(S("B"), jl_Main, S("B1"), S("B2"), S("BF"));
    list->AddRelation(S("C"), c.Level, S("Q1"), S("Q2"));
    // Without a prefix the registry relation is the table named LOCREG; A plays it here.
    list->Relation(0)->SetTableName(S("LOCREG"));
    const QString text = list->GetJoinClause(c.Switch);
    const QString head = S("((LOCREG LEFT JOIN B ON (LOCREG.P1 = B.B1) AND (LOCREG.P2 = B.B2))");
    EXPECT_EQ(text, head + QString(S(c.Join)).replace(S("A."), S("LOCREG.")));
  }
  // A list without the registry relation joins level-2 tables on the one before them.
  auto list = TVClass_TableRelations::CreateRoot();
  list->AddRelation(S("A"), jl_Main, S("P1"), S("P2"), S("AF"));
  list->AddRelation(S("C"), jl_Level2, S("Q1"));
  EXPECT_EQ(list->GetJoinClause(true), S("(A INNER JOIN C ON A.AF = C.Q1)"));
}

}  // namespace
