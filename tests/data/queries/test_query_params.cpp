// Parameters of stored queries on a database (SQLite in a temporary folder):
// values from defaults, last values and outside lists as literals of the field's
// type, bracketed IN lists, typed placeholders of user SQL, whether a query may
// run without a dialog, the description of the open parameters and of the tree.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_relations.h"
#include "data/queries/query_sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_def.h"
#include "query_sqlite_suite.h"
#include "query_test_support.h"

namespace {

// Gives each test a location query for BOR, its first single query and a helper on the database of
// the base suite. Tests add conditions through Param, let the helper fill them and then read
// FinalCondition, RuntimeParam or ParamBindValues.
class QueryParams : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    QuerySQLiteSuite::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the
    // set-up would go on after a database that failed to open.
    if (HasFatalFailure()) return;
    Query = TVClass_VQQuery::CreateRoot();
    Query->InitLocTypeQuery(S("BOR"), S("VARDOK"));
    Single = Query->FirstSingleQuery();
    Helper = TVClass_VQQueryHelper::CreateRoot();
  }
  // Adds to the first OR branch and creates one only if there is none, so several calls in a test
  // give conditions joined by AND. The returned pointer belongs to the query.
  TVClass_VQAnd* Param(const char* field, const char* condition, const char* defaultValue = "") {
    TVClass_VQOr* o = Single->GetWhere()->Count() ? Single->GetWhere()->Or(0) : Single->GetWhere()->AddOr();
    TVClass_VQAnd* a = o->AddAnd(S(field), S(condition), true);
    a->SetDefaultValue(S(defaultValue));
    return a;
  }
  std::unique_ptr<TVClass_VQQuery> Query;
  // Points into Query and owns nothing; it must be fetched again if Query is ever replaced.
  TVClass_VQSingleQuery* Single = nullptr;
  std::unique_ptr<TVClass_VQQueryHelper> Helper;
};

TEST_F(QueryParams, DefaultsAndLastValuesBecomeLiterals) {
  TVClass_VQAnd* a = Param("VARDOK_LOC_LOCREG.LONGNAME", "= :?", "abc");
  Helper->AssignDefaultParams(Db, Single, {tsqps_DefaultValue});
  // Only the ":?" is replaced by the literal. The operator stays and the blank between them goes,
  // so "= :?" with abc becomes ='abc'.
  EXPECT_EQ(a->FinalCondition, S("='abc'"));

  // From the last values the last operator replaces the one of the condition.
  TVClass_VQAnd* b = Param("VARDOK_LOC_LOCREG.SHORTNAME", "= :?");
  b->SetLastParamValue(S("abc"));
  b->SetFinalOperatorParam(S("<>"));
  // With FinalOperator empty, the <> in the result can come only from the stored operator
  // parameter.
  b->FinalOperator.clear();
  Helper->AssignDefaultParams(Db, Single, {tsqps_LastValue});
  EXPECT_EQ(b->FinalCondition, S("<>'abc'"));

  // A text with a quote stays one literal.
  TVClass_VQAnd* c = Param("VARDOK_LOC_LOCREG.LONGNAME", ">= :?", "O'Well");
  Helper->AssignDefaultParams(Db, Single, {tsqps_DefaultValue});
  EXPECT_EQ(c->FinalCondition, S(">='O''Well'"));

  // The date variable in a default: yesterday, written as a date before formatting.
  TVClass_VQAnd* d = Param("VARDOK_LOC_LOCREG.LONGNAME", "= :?");
  Helper->AssignDefaultParamValue(Db, d, vardft_Text, S("$%sysdate$-1"));
  // The number after the variable counts days. RuntimeParam holds the readable form dd.MM.yyyy,
  // not a database literal.
  EXPECT_EQ(d->RuntimeParam, QDate::currentDate().addDays(-1).toString(S("dd.MM.yyyy")));

  // A value that already stands is kept; numbers take "." and are checked.
  TVClass_VQAnd* n = Param("VARDOK_LOC_LOCREG.LOCID", "> :?");
  Helper->AssignDefaultParamValue(Db, n, vardft_Double, S("1,5"));
  // The comma becomes a point only in the condition; RuntimeParam keeps 1,5 as it was given.
  EXPECT_EQ(n->FinalCondition, S(">1.5"));
  // A default counts only while RuntimeParam is empty. The call before left 1,5 there, so 7 is
  // ignored.
  Helper->AssignDefaultParamValue(Db, n, vardft_Double, S("7"));
  EXPECT_EQ(n->RuntimeParam, S("1,5"));
  TVClass_VQAnd* bad = Param("VARDOK_LOC_LOCREG.LOCID", "> :?");
  EXPECT_THROW(Helper->AssignDefaultParamValue(Db, bad, vardft_Double, S("1 OR 1=1")), std::exception);
  // The value is refused before anything is written, so the condition stays open instead of half
  // filled.
  EXPECT_TRUE(bad->FinalCondition.isEmpty());
}

TEST_F(QueryParams, InValuesAreBracketedListsOfLiterals) {
  // The list needs both brackets, at least one element and nothing after the closing bracket.
  // Blanks around elements go, bare texts get quotes and a doubled quote stays doubled. In a list
  // the comma only separates, so "(1, 2,5)" means the three numbers 1, 2 and 5 and not 2.5.
  struct Case {
    const char* Value;
    TVardokFieldType Type;
    const char* Final;  // nullptr: refused
  } cases[] = {
      {"('A','B')", vardft_Text, "IN ('A','B')"},
      {" ( 'A' , 'B''C' ) ", vardft_Text, "IN ('A','B''C')"},
      {"(A, B)", vardft_Text, "IN ('A','B')"},
      {"(1, 2,5)", vardft_Double, "IN (1,2,5)"},
      {"('A') OR 1=1", vardft_Text, nullptr},
      {"'A','B'", vardft_Text, nullptr},
      {"()", vardft_Text, nullptr},
      {"('A'", vardft_Text, nullptr},
      {"('A');DROP TABLE X", vardft_Text, nullptr},
      {"(1, 1=1)", vardft_Double, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    auto q = TVClass_VQSingleQuery::CreateRoot();
    TVClass_VQAnd* a = q->GetWhere()->AddOr()->AddAnd(S("T.X"), S("IN :?"), true);
    a->SetFinalOperatorParam(S("in "));
    // Set directly, the value counts as already entered, so the empty default passed below is not
    // used.
    a->RuntimeParam = S(c.Value);
    if (c.Final) {
      Helper->AssignDefaultParamValue(Db, a, c.Type, QString());
      // The operator is taken over as it was set, here "in " in small letters, while the table
      // above spells it in capitals; hence the replacement in the expected text.
      EXPECT_EQ(a->FinalCondition, S(c.Final).replace(S("IN "), S("in ")));
    } else {
      EXPECT_THROW(Helper->AssignDefaultParamValue(Db, a, c.Type, QString()), EVardokError);
      EXPECT_TRUE(a->FinalCondition.isEmpty());
    }
  }
}

TEST_F(QueryParams, ExternalValuesAreBoundParametersOfTheirFieldByName) {
  TVClass_VQAnd* a = Param("VARDOK_LOC_LOCREG.LONGNAME", "= :?");
  TVClass_VQAnd* fixed = Param("VARDOK_LOC_LOCREG.LOCTYPE", "= 'BOR'");
  TVClass_VQAnd* b = Param("VARDOK_LOC_LOCREG.SHORTNAME", "LIKE :?");
  TVClass_VQAnd* c = Param("VARDOK_LOC_LOCREG.INVID", "= :?");
  Single->GetWhere()->CheckFinalConditions();
  // The request's other fields come first and name no parameter; the values stay out
  // of the text, whatever they hold.
  Helper->AssignExternalParams(Db, Single, {S("MapName=Demo"), S("LAYER=0"), S("SHORTNAME=H%"),
                                             S("VARDOK_LOC_LOCREG.LONGNAME=Hill') OR ('1'='1")});
  // Numbers follow the order of the conditions, not that of the request. LONGNAME comes last in
  // the request but its condition stands first, so it gets :P0. The value at index n of
  // ParamBindValues therefore belongs to :Pn.
  EXPECT_EQ(a->FinalCondition, S("= :P0"));
  EXPECT_EQ(fixed->FinalCondition, S("= 'BOR'"));
  // A request may name a field with its table, like LONGNAME, or bare, like SHORTNAME. The fixed
  // condition between the two uses up no number, so this one is :P1.
  EXPECT_EQ(b->FinalCondition, S("LIKE :P1"));
  EXPECT_EQ(Single->ParamBindValues, (QVariantList{S("Hill') OR ('1'='1"), S("H%")}));
  // A parameter no field names stays open.
  EXPECT_TRUE(c->FinalCondition.isEmpty());
  EXPECT_TRUE(Single->GetWhere()->CheckFinalConditions());
  // A second call binds afresh.
  Helper->AssignExternalParams(Db, Single, {S("SHORTNAME=K%")});
  // The first condition is not named this time and loses its old text. Were it kept, its :P0 would
  // now be bound to the value of SHORTNAME.
  EXPECT_TRUE(a->FinalCondition.isEmpty());
  EXPECT_EQ(b->FinalCondition, S("LIKE :P0"));
  EXPECT_EQ(Single->ParamBindValues, (QVariantList{S("K%")}));
  Helper->AssignExternalParams(Db, Single, {S("SHORTNAME=H%"), S("LONGNAME=Hill') OR ('1'='1")});
  // The values go with a copy of the query.
  std::unique_ptr<TV_Vardok> copy = Query->CreateCopy();
  // The condition texts hold only :P0 and :P1, so a copy without the values could not be run.
  EXPECT_EQ(static_cast<TVClass_VQQuery*>(copy.get())->FirstSingleQuery()->ParamBindValues, Single->ParamBindValues);
}

TEST_F(QueryParams, ExternalValuesOfOtherKindsAndLists) {
  // The field's type decides what is bound. LOCID takes whole numbers, so 12 is bound as an
  // integer and 1.5 is refused, while XCOORD takes 3,5 as the double 3.5. An IN list gets one
  // placeholder for each element, bound without its quotes: 'B''C' arrives as B'C. One bad element
  // refuses the whole list.
  struct Case {
    const char* Field;
    const char* Condition;
    const char* Value;
    const char* Final;  // nullptr: refused with 2511
    QVariantList Bound;
  } cases[] = {
      {"VARDOK_LOC_LOCREG.LOCID", "> :?", "12", "> :P0", {qlonglong(12)}},
      {"VARDOK_LOC_LOCREG.LOCID", "> :?", "1) OR (1=1", nullptr, {}},
      {"VARDOK_LOC_LOCREG.LOCID", "> :?", "1.5", nullptr, {}},
      {"VARDOK_LOC_LOCREG.XCOORD", ">= :?", "3,5", ">= :P0", {3.5}},
      {"VARDOK_LOC_LOCREG.XCOORD", ">= :?", "3.5 OR 1=1", nullptr, {}},
      {"VARDOK_LOC_LOCREG.SHORTNAME", "IN :?", "('A', 'B''C')", "IN (:P0, :P1)", {S("A"), S("B'C")}},
      {"VARDOK_LOC_LOCREG.SHORTNAME", "IN :?", "('A') OR 1=1", nullptr, {}},
      {"VARDOK_LOC_LOCREG.LOCID", "IN :?", "(1, x)", nullptr, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Value);
    auto q = TVClass_VQQuery::CreateRoot();
    q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
    TVClass_VQSingleQuery* single = q->FirstSingleQuery();
    TVClass_VQAnd* a = single->GetWhere()->AddOr()->AddAnd(S(k.Field), S(k.Condition), true);
    // The request names the field without its table: "VARDOK_LOC_LOCREG.LOCID" and 12 give
    // "LOCID=12".
    const QString item = S(k.Field).mid(S(k.Field).indexOf(u'.') + 1) + u'=' + S(k.Value);
    if (!k.Final) {
      try {
        Helper->AssignExternalParams(Db, single, {item});
        ADD_FAILURE() << "not refused";
      } catch (const EVardokError& e) {
        EXPECT_EQ(e.VDError(), 2511);
        // The error names the field in full, with its table, although the request used the bare
        // name.
        EXPECT_TRUE(e.Errors().contains(S(k.Field)));
      }
      EXPECT_TRUE(a->FinalCondition.isEmpty());
      continue;
    }
    Helper->AssignExternalParams(Db, single, {item});
    EXPECT_EQ(a->FinalCondition, S(k.Final));
    EXPECT_EQ(single->ParamBindValues, k.Bound);
  }

  // A distance condition binds its two bounds.
  TVClass_VQAnd* d = Param("VARDOK_LOC_LOCREG.XCOORD", ">= :?");
  d->SetAddDistanceValue(true);
  d->SetDistanceValue(2);
  Helper->AssignExternalParams(Db, Single, {S("XCOORD=10")});
  EXPECT_EQ(d->GetWhereText({}, false), S("((VARDOK_LOC_LOCREG.XCOORD >= :P0) AND (VARDOK_LOC_LOCREG.XCOORD <= :P1))"));
  // The value 10 with a distance of 2 becomes the range 8 to 12, so a single parameter uses two
  // placeholders and two values.
  EXPECT_EQ(Single->ParamBindValues, (QVariantList{8.0, 12.0}));
}

TEST_F(QueryParams, BoundStatementsAreNumberedInTheirOrder) {
  QVariantList bound;
  // Placeholders are renumbered as they appear in the text: :P1 is met first, becomes :P0 and
  // brings its value "one" along. The quoted ':P0' and the cast ::text are no placeholders and
  // stay as they are.
  EXPECT_EQ(VQ_BindStatement(S("SELECT A FROM T WHERE (B = :P1) AND (C = ':P0') AND (D::text = :P0)"),
                             {S("zero"), S("one")}, bound),
            S("SELECT A FROM T WHERE (B = :P0) AND (C = ':P0') AND (D::text = :P1)"));
  EXPECT_EQ(bound, (QVariantList{S("one"), S("zero")}));
  // A number without a value is an error; here there is one value, so only :P0 would be valid.
  EXPECT_THROW(VQ_BindStatement(S("X = :P2"), {S("a")}, bound), EVardokError);
  // A letter right after the digits makes this another name, so the text is left alone and needs
  // no value.
  EXPECT_EQ(VQ_BindStatement(S("X = :P0x"), {}, bound), S("X = :P0x"));
}

TEST_F(QueryParams, TypedPlaceholdersOfUserSQL) {
  // The request says only PARAM and the number; the word before it in the placeholder fixes the
  // type. So PARAM1 fills %STRINGPARAM1 as a quoted text and PARAM2 fills %NUMERICPARAM2 as a
  // number.
  const QString sql = S("SELECT * FROM T WHERE A=%STRINGPARAM1 AND B=%NUMERICPARAM2");
  EXPECT_EQ(Helper->AssignUserSQLQueryParams(Db, {S("PARAM1=x"), S("PARAM2=1,5")}, sql),
            S("SELECT * FROM T WHERE A='x' AND B=1.5"));
  // Texts are quoted, numbers checked.
  EXPECT_EQ(Helper->AssignUserSQLQueryParams(Db, {S("PARAM1=x' OR '1'='1")}, S("A=%stringParam1")),
            S("A='x'' OR ''1''=''1'"));
  EXPECT_ANY_THROW(Helper->AssignUserSQLQueryParams(Db, {S("PARAM2=1 OR 1=1")}, sql));
  // Samples: one kind per number, every occurrence.
  const QString sample = Helper->ReplaceSampleParams(
      Db, S("A=%STRINGPARAM1 AND C=%stringparam1 AND B=%NUMERICPARAM2 AND D>%DATETIMEPARAM3"));
  // The text sample is JD and the number sample 0. The date sample is not spelled out; the next
  // check only makes sure that its placeholder is gone.
  EXPECT_TRUE(sample.startsWith(S("A='JD' AND C='JD' AND B=0 AND D>"))) << sample.toStdString();
  EXPECT_FALSE(sample.contains(u'%'));
}

TEST_F(QueryParams, WhetherAQueryMayRun) {
  TVClass_VQAnd* a = Param("VARDOK_LOC_LOCREG.LONGNAME", "= :?");
  // An open parameter needs the dialog, which the service does not have.
  EXPECT_FALSE(Helper->ParamsNeeded(Db, Single, {}));
  // True means that the run may go on, not that the parameters have values. With the dialog
  // disabled, the open parameter is let through.
  EXPECT_TRUE(Helper->ParamsNeeded(Db, Single, {tsqps_DisableDialog}));
  a->SetLastParamValue(S("Hill"));
  EXPECT_TRUE(Helper->ParamsNeeded(Db, Single, {tsqps_LastValue}));
  EXPECT_EQ(a->FinalCondition, S("='Hill'"));
  // Asked for new values, the handler answers.
  Query->GetNewParams = true;
  // GetNewParams outweighs the disabled dialog: someone must be asked, and without a handler the
  // answer is no.
  EXPECT_FALSE(Helper->ParamsNeeded(Db, Single, {tsqps_DisableDialog}));
  int asked = 0;
  VardokUIBridge().UIOnInputQueryParams = [&](TV_Vardok*, TV_Vardok*) { return ++asked > 0; };
  EXPECT_TRUE(Helper->ParamsNeeded(Db, Single, {tsqps_DisableDialog}));
  // The handler refers to the local counter, so it must be taken out of the bridge before this
  // test ends.
  VardokUIBridge().UIOnInputQueryParams = nullptr;
  EXPECT_EQ(asked, 1);
  // User SQL needs nothing.
  Single->SetQueryType(gqsqt_UserSQL);
  EXPECT_TRUE(Helper->ParamsNeeded(Db, Single, {}));

  // Sequences: without a handler a sequence that would ask is refused.
  auto seq = TVClass_VQQuery::CreateRoot();
  seq->InitLocTypeQuery(S("BOR"), S("VARDOK"));
  TVClass_VQSingleQuery* s = seq->GetQueries()->GetSequenceQueries()->AddQuery();
  s->GetWhere()->AddOr()->AddAnd(S("VARDOK_LOC_LOCREG.LONGNAME"), S("= :?"), true);
  EXPECT_FALSE(Helper->CheckSequenceParams(Db, seq.get(), {}));
  EXPECT_TRUE(Helper->CheckSequenceParams(Db, seq.get(), {tsqps_DisableDialog}));
  s->GetWhere()->Or(0)->Ands()->And(0)->SetLastParamValue(S("Dale"));
  EXPECT_TRUE(Helper->CheckSequenceParams(Db, seq.get(), {tsqps_LastValue}));
  seq->GetNewParams = true;
  EXPECT_FALSE(Helper->CheckSequenceParams(Db, seq.get(), {tsqps_DisableDialog}));
  // The request for new values is used up by the check, even when the answer was no.
  EXPECT_FALSE(seq->GetNewParams);
}

TEST_F(QueryParams, DescriptionsOfParametersAndTree) {
  auto empty = TVClass_VQSingleQuery::CreateRoot();
  // A query without any condition is described by dashes rather than an empty text.
  EXPECT_EQ(Helper->GetConditionDescription(Db, empty.get()), S("----"));

  // The object-type condition of the query comes first, labelled by its field's long name.
  TVClass_VQAnd* a = Param("VARDOK_LOC_LOCREG.PRJ_ID", "= :?", "AB12CD");
  Param("X.NAME", "LIKE 'A%'");
  Param("X.DEPTH", ">= :?");
  // A second OR branch; it produces the "Or" section of the description.
  Single->GetWhere()->AddOr()->AddAnd(S("X.NUM"), S("= 3"), true);
  // A fixed condition is shown as it stands, two blanks after its name. A parameter shows operator
  // and value apart, with "---" where it has neither value nor default. Fields of the unknown
  // table X are labelled by their own names.
  EXPECT_EQ(Helper->GetConditionDescription(Db, Single),
            S("If\r\n\r\n    Object type  ='BOR'\r\n    And\r\n    Vardok Project ID   =    AB12CD\r\n"
              "    And\r\n    X.NAME  LIKE 'A%'\r\n    And\r\n    X.DEPTH   >=    ---\r\n"
              "\r\nOr\r\n\r\n    X.NUM  = 3\r\n"));
  // Describing the query is not without effect: the default has become the runtime value.
  EXPECT_EQ(a->RuntimeParam, S("AB12CD"));
  // In an AND tree the two words change places: Or joins the conditions inside a branch and And
  // joins the branches.
  Single->SetAndTree(true);
  const QString andTree = Helper->GetConditionDescription(Db, Single);
  EXPECT_TRUE(andTree.contains(S("    Or\r\n    X.NAME"))) << andTree.toStdString();
  EXPECT_TRUE(andTree.contains(S("\r\nAnd\r\n\r\n    X.NUM"))) << andTree.toStdString();

  // Open parameters of known fields are described, others are left out.
  Param("VARDOK_LOC_LOCREG.LONGNAME", ">= :?", "H");
  auto infos = TVClass_QueryParameterInfos::CreateRoot();
  // The descriptions above have put AB12CD in as runtime value. It is cleared so that PRJ_ID
  // counts as open again when the parameters are collected.
  Single->GetWhere()->ClearParams();
  Helper->BuildParamsInfo(Db, Single, infos.get());
  auto def = TVClass_FieldDef::CreateRoot();
  ASSERT_TRUE(Helper->FieldDefNeeded(Db, S("VARDOK_LOC_LOCREG.LONGNAME"), {dtsopt_LongTableNames}, def.get()));
  ASSERT_EQ(infos->Count(), 2);  // X.DEPTH is no known field
  EXPECT_EQ(infos->Info(0)->Name(), S("VARDOK_LOC_LOCREG.PRJ_ID"));
  EXPECT_EQ(infos->Info(0)->DefaultValue(), S("AB12CD"));
  EXPECT_EQ(infos->Info(1)->Name(), S("VARDOK_LOC_LOCREG.LONGNAME"));
  EXPECT_EQ(infos->Info(1)->DisplayName(), def->Field_Long());
  // The operator is what stands before the ":?", with its blank.
  EXPECT_EQ(infos->Info(1)->FilterOperator(), S(">= "));
  EXPECT_EQ(infos->Info(1)->DefaultValue(), S("H"));
  EXPECT_EQ(infos->Info(1)->DataType(), QString(def->Field_TypeC()));
  EXPECT_EQ(Helper->GetParamFieldType(Db, Single, S("VARDOK_LOC_LOCREG.LONGNAME")), def->FieldTypeType());
  // LOCID itself is a number, but a field inside a function is not looked up and counts as text.
  EXPECT_EQ(Helper->GetParamFieldType(Db, Single, S("MAX(VARDOK_LOC_LOCREG.LOCID)")), vardft_Text);
}

}  // namespace
