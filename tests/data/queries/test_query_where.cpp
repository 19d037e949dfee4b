// The where tree of a single query: restriction text, AND-tree inversion, range
// conditions, parameter conditions and their run-time values.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "data/queries/query_model.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_def.h"
#include "query_test_support.h"

namespace {

// Builds where trees by hand and compares the text that GetWhereClausel makes of them. The tree
// has two levels, branches from AddOr and conditions from AddAnd, and the query's AndTree switch
// decides which level is linked by AND and which by OR. Conditions with a :? placeholder take
// their value at run time, through RuntimeParam or the SetFinal calls on the condition, before the
// text is requested for execution. Where belongs to Query and is valid only as long as that lives.
class WhereTree : public ::testing::Test {
 protected:
  void SetUp() override {
    Query = TVClass_VQSingleQuery::CreateRoot();
    Where = Query->GetWhere();
  }
  // Branch 1: A.X = 1 and A.Y > 2; branch 2: A.Z LIKE 'K%'.
  void BuildExample() {
    TVClass_VQOr* b1 = Where->AddOr();
    b1->AddAnd(S("A.X"), S("= 1"), true);
    b1->AddAnd(S("A.Y"), S("> 2"), true);
    Where->AddOr()->AddAnd(S("A.Z"), S("LIKE 'K%'"), true);
    Where->CheckFinalConditions();
  }
  std::unique_ptr<TVClass_VQSingleQuery> Query;
  TVClass_VQWhere* Where = nullptr;
};

TEST_F(WhereTree, ExampleAndItsInversion) {
  BuildExample();
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), S("(((A.X = 1) AND (A.Y > 2)) OR (A.Z LIKE 'K%'))"));
  // The second argument wraps each qualified field name in dollar signs and changes nothing else.
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, true),
            S("((($A.X$ = 1) AND ($A.Y$ > 2)) OR ($A.Z$ LIKE 'K%'))"));
  // The tree itself stays as built; only the two link words change places in the text.
  Query->SetAndTree(true);
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), S("(((A.X = 1) OR (A.Y > 2)) AND (A.Z LIKE 'K%'))"));
}

TEST_F(WhereTree, SingleBranchAndEmptyTrees) {
  EXPECT_EQ(Where->GetWhereClausel({}, false), QString());
  Where->AddOr()->AddAnd(S("A.Q"), QString(), true);  // undefined
  EXPECT_EQ(Where->GetWhereClausel({}, false), QString());
  Where->AddOr()->AddAnd(S("A.Z"), S("LIKE 'K%'"), true);
  Where->CheckFinalConditions();
  // The undefined first branch drops out, and with a single condition left the brackets of branch
  // and whole tree are not written.
  EXPECT_EQ(Where->GetWhereClausel({}, false), S("(A.Z LIKE 'K%')"));
}

TEST_F(WhereTree, RangeConditionAroundTheRunTimeValue) {
  // The operator in "= :?" does not survive: the distance turns the equality into two comparisons
  // around the value.
  TVClass_VQAnd* a = Where->AddOr()->AddAnd(S("T.DEPTH"), S("= :?"), true);
  a->SetAddDistanceValue(true);
  a->SetDistanceValue(0.5);
  a->RuntimeParam = S("3,5");
  // The decimal comma of 3,5 becomes a point, and the limits are written as sums, so the database
  // works out 3.0 to 4.0.
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), S("((T.DEPTH >= 3.5-0.5) AND (T.DEPTH <= 3.5+0.5))"));
  // A value that is no number never stands in the text.
  for (const char* bad : {"3) OR (1=1", "", "abc", "1;DROP"}) {
    a->RuntimeParam = S(bad);
    EXPECT_THROW(Where->GetWhereClausel({qbusqlo_Execute}, false), EVardokError) << bad;
  }
}

TEST_F(WhereTree, ParameterConditions) {
  TVClass_VQOr* o = Where->AddOr();
  TVClass_VQAnd* req = o->AddAnd(S("A.X"), S("= :?"), true);
  // The last argument marks a condition as required (true) or optional (false).
  TVClass_VQAnd* opt = o->AddAnd(S("A.Y"), S("LIKE :?"), false);
  EXPECT_TRUE(Where->HasParams());
  EXPECT_TRUE(Where->CheckFinalConditions());
  EXPECT_TRUE(Where->HasEmptyParams());
  // Preview writes the raw condition; the optional one without value is left out.
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Preview}, false), S("(A.X = :?)"));

  req->SetFinalConditionParam(S("'A'"));
  // The value replaces the placeholder directly after the operator, hence no blank in between.
  EXPECT_EQ(req->FinalCondition, S("='A'"));
  // The optional condition still has no value here, so only required ones count as empty.
  EXPECT_FALSE(Where->HasEmptyParams());
  opt->RuntimeParam = S("K%");
  // The operator is set before the value because FinalCondition is put together from both; the
  // blank in "= " reappears in "= 'K%'".
  opt->SetFinalOperatorParam(S("= "));
  opt->SetFinalConditionParam(S("'K%'"));
  EXPECT_EQ(opt->LastOperator(), S("= "));
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), S("((A.X ='A') AND (A.Y = 'K%'))"));

  Where->ClearParams();
  EXPECT_TRUE(Where->CheckFinalConditions());
  EXPECT_EQ(opt->FinalOperator, S("= "));  // the chosen operator stays
}

TEST_F(WhereTree, ExtendedConditionsAreLeftToTheRows) {
  Where->AddOr()->AddAnd(S("A.X"), S("= 1"), true);
  Where->AddOr()->AddAnd(S("A.C"), S("INTREE ('K')"), true);
  Where->CheckFinalConditions();
  EXPECT_TRUE(Where->UseExtendedSyntax());
  // In an OR, a row that fails A.X = 1 may still match the INTREE branch. Sending only the plain
  // part would lose such rows, so no restriction is written at all.
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), QString());
  Query->SetAndTree(true);
  // In an AND each row must meet A.X = 1 anyway, so that part can narrow the rows beforehand.
  EXPECT_EQ(Where->GetWhereClausel({qbusqlo_Execute}, false), S("(A.X = 1)"));
}

TEST_F(WhereTree, ListsAndLookups) {
  TVClass_VQOr* o = Where->AddOr();
  o->AddAnd(S("b.Y"), S("= 1"), true);
  o->AddAnd(S("A.X"), S("IN ('a', 'b c','d')"), true);
  Where->AddOr()->AddAnd(S("B.y"), S("= 'q'"), true);
  // Sorted and free of duplicates regardless of case: b.Y and B.y are one field, shown as first
  // entered.
  EXPECT_EQ(Where->GetFieldList(), S("A.X, b.Y"));
  EXPECT_TRUE(Where->HasTable(S("a")));
  EXPECT_FALSE(Where->HasTable(S("C")));
  QStringList codes;
  o->Ands()->And(1)->GetCodeList(codes);
  EXPECT_EQ(codes, (QStringList{S("a"), S("b c"), S("d")}));
  codes.clear();
  Where->Or(1)->Ands()->And(0)->GetCodeList(codes);
  // A plain equality counts as a list with one code.
  EXPECT_EQ(codes, QStringList{S("q")});
}

TEST(WhereTreeValues, TypedValuesBecomeLiteralsOfTheProduct) {
  auto q = TVClass_VQSingleQuery::CreateRoot();
  TVClass_VQAnd* a = q->GetWhere()->AddOr()->AddAnd(S("T.NAME"), S("= :?"), true);
  TVDODatabase db(FDC_DataBase, S("GW"));
  a->SetFinalConditionValue(S("O'Brien"), vardft_Text, db);
  EXPECT_EQ(a->FinalCondition, S("='O''Brien'"));
  a->SetFinalConditionValue(S("2,5"), vardft_Double, db);
  EXPECT_EQ(a->FinalCondition, S("=2.5"));
  EXPECT_THROW(a->SetFinalConditionValue(S("1 OR 1=1"), vardft_Double, db), EVardokError);
  // From here on the value must be a whole bracketed list, and it is taken over with its quotes
  // instead of being quoted once more.
  a->SetFinalOperatorParam(S("IN "));
  a->SetFinalConditionValue(S("('x','y''z')"), vardft_Text, db);
  EXPECT_EQ(a->FinalCondition, S("IN ('x','y''z')"));
  // Only a bracketed list of literals: no list, or text after it, is refused.
  for (const char* v : {"'x','y'", "('x') OR 1=1", "('x'))", "(x y)"})
    EXPECT_THROW(a->SetFinalConditionValue(S(v), vardft_Text, db), EVardokError) << v;
  QStringList items;
  // Blanks around brackets and items are dropped, a comma inside quotes does not split, a bare
  // item is allowed and a doubled quote becomes one: 'd''e' gives d'e.
  ASSERT_TRUE(VQ_ParseInList(S(" ( 'a,b' ,c,'d''e' ) "), items));
  EXPECT_EQ(items, (QStringList{S("a,b"), S("c"), S("d'e")}));
}

}  // namespace
