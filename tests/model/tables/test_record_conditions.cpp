// Record conditions over the rows of a small table: the special operators, empty
// and unknown fields, value literals by field kind, values holding quotes, a
// condition compiled once and evaluated on many rows, and cell-text conditions.

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/tables/record_conditions.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class RecordConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = TTestTable::CreateRoot();
    TVClass_FieldDefs* f = Table->Fields.get();
    f->AddTextFieldDef(S("NAME"), 40, S("Name"));
    f->AddTextFieldDef(S("CODES"), 40, S("Codes"));
    f->AddDoubleFieldDef(S("DEPTH"), S("Depth"));
    f->AddDateFieldDef(S("SMPDATE"), S("Date"));
    f->AddTextFieldDef(S("STRAT"), 10, S("Stratigraphy"))->SetField_Dic(S("STRATDIC"));
    f->AddTextFieldDef(S("PHASE"), 10, S("Phase"));
    SetRecordConditionTreeCodesHook([](const QString& dic, const QStringList& entries, QStringList& codes) {
      if (dic != u"STRATDIC") return false;
      // The tree q > (q1 > q11, q2), t.
      for (const QString& e : entries) {
        if (e == u"q") codes << S("q") << S("q1") << S("q11") << S("q2");
        if (e == u"t") codes << S("t");
      }
      return true;
    });
  }
  void TearDown() override { SetRecordConditionTreeCodesHook({}); }

  TVClass_Record* Row(std::initializer_list<std::pair<const char*, const char*>> values) {
    TVClass_Record* r = Table->AddRow();
    for (const auto& [field, text] : values) r->SetValue(Table->Fields->FindFieldIndex(S(field)), S(text));
    return r;
  }

  bool Eval(const char* condition, TVClass_Record* r) {
    return EvaluateRecordCondition(S(condition), r, Table->Fields.get());
  }

  std::unique_ptr<TTestTable> Table;
};

}  // namespace

TEST_F(RecordConditions, SpecialOperatorsAndComparisons) {
  struct Case {
    const char* Condition;
    std::initializer_list<std::pair<const char*, const char*>> Row;
    bool Result;
  };
  const Case cases[] = {
      {"$NAME$ LIKE 'B%'", {{"NAME", "Borehole"}}, true},
      {"$NAME$ LIKE 'B%'", {{"NAME", "borehole"}}, false},
      {"$NAME$ not like 'B%'", {{"NAME", "borehole"}}, true},
      {"$CODES$ HAS ('A_')", {{"CODES", "X1, AB"}}, true},
      {"$CODES$ HAS ('A_')", {{"CODES", "X1, ABC"}}, false},
      {"$CODES$ has 'Q, X%'", {{"CODES", "X1"}}, true},
      {"$DEPTH$ > 5", {{"DEPTH", "7"}}, true},
      {"$DEPTH$ > 5", {{"DEPTH", ">5"}}, true},
      {"$DEPTH$ > 5", {{"DEPTH", "5"}}, false},
      {"$DEPTH$ > 5", {{"NAME", "x"}}, false},
      {"$DEPTH$ = 2.5", {{"DEPTH", "2,5"}}, true},
      {"$depth$ + 1 = 3", {{"DEPTH", "2"}}, true},
      {"$SMPDATE$ >= '20240131'", {{"SMPDATE", "31.01.2024"}}, true},
      {"$SMPDATE$ > '20240131'", {{"SMPDATE", "31.01.2024"}}, false},
      {"$STRAT$ intree (q, t)", {{"STRAT", "q11"}}, true},
      {"$STRAT$ intree ('t')", {{"STRAT", "q11"}}, false},
      {"$STRAT$ not intree (q, t)", {{"STRAT", "q11"}}, false},
      {"$STRAT$ not intree (q, t)", {{"STRAT", "x"}}, true},
      {"$NAME$ = 'x' and $DEPTH$ > 1 or $CODES$ LIKE 'A%'", {{"NAME", "y"}, {"CODES", "AB"}}, true},
      {"$PHASE$ = 'x'", {{"PHASE", "x"}}, true},
      // The first HAS lies inside the name PHASE, where no operand precedes it: the
      // clause is not taken and the text fails in the formula language.
      {"$PHASE$ HAS ('x')", {{"PHASE", "x"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Condition);
    EXPECT_EQ(Eval(c.Condition, Row(c.Row)), c.Result);
  }
}

TEST_F(RecordConditions, AnEmptyValueFalsifiesTheConditionAsTheLanguageReadsIt) {
  // An empty value stands as "(1=0) and 0" ("(1=0) and '0'" for texts and dates); "and"
  // and "or" bind equally and from the left, so the whole condition is read with it.
  struct Case {
    const char* Condition;
    std::initializer_list<std::pair<const char*, const char*>> Row;
    bool Throws;
    bool Result;
    const char* Reduced;
  };
  const Case cases[] = {
      {"$DEPTH$ > 5", {{"NAME", "x"}}, false, false, "(1=0) and 0 > 5"},
      {"$DEPTH$ > 5", {{"DEPTH", ">5"}}, false, true, "5.0000000001 > 5"},
      {"$NAME$ = 'B' or $DEPTH$ > 5", {{"NAME", "B"}}, false, false, "'B' = 'B' or (1=0) and 0 > 5"},
      {"$NAME$ = 'B' or $DEPTH$ > 5", {{"NAME", "B"}, {"DEPTH", "7"}}, false, true, "'B' = 'B' or 7 > 5"},
      {"$DEPTH$ > 5 or $NAME$ = 'B'", {{"NAME", "B"}}, false, true, "(1=0) and 0 > 5 or 'B' = 'B'"},
      {"not $DEPTH$ > 5", {{"NAME", "x"}}, false, false, "not (1=0) and 0 > 5"},
      {"not $DEPTH$ > 5", {{"DEPTH", "3"}}, false, true, "not 3 > 5"},
      {"$NAME$ = 'B'", {{"DEPTH", "1"}}, false, false, "(1=0) and '0' = 'B'"},
      {"$NAME$ <> 'B'", {{"DEPTH", "1"}}, false, false, "(1=0) and '0' <> 'B'"},
      {"$SMPDATE$ >= '20240131'", {{"NAME", "x"}}, false, false, "(1=0) and '0' >= '20240131'"},
      {"$DEPTH$ =NULL or $DEPTH$ > 5", {{"NAME", "x"}}, false, false, "(1=1) or (1=0) and 0 > 5"},
      // An empty value after its comparison operator leaves a truth value to compare.
      {"5 < $DEPTH$", {{"NAME", "x"}}, true, false, "5 < (1=0) and 0"},
      // A %CALC macro that cannot be calculated leaves the text.
      {"%CALC[$DEPTH$*2] = 8", {{"NAME", "x"}}, true, false, " = 8"},
      {"%CALC[$DEPTH$*2] = 8", {{"DEPTH", "4"}}, false, true, "8 = 8"},
      {"%CALC[$DEPTH$/$NAME$] = 8 [OnError:Result=true]", {{"DEPTH", "4"}, {"NAME", "0"}}, false, true,
       " = 8 [OnError:Result=true]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Condition);
    TVClass_Record* r = Row(c.Row);
    EXPECT_EQ(Eval(c.Condition, r), c.Result);
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(Table->Fields.get(), vardft_Unknown, S(c.Condition), operands);
    // Twice: a program kept from the first row gives the same.
    for (int pass = 0; pass < 2; ++pass) {
      bool unknown = false;
      QString reduced;
      if (c.Throws) {
        EXPECT_THROW(EvaluateCompiledCondition(compiled, operands, r, QString(), &reduced, false, true, unknown),
                     std::exception);
      } else {
        EXPECT_EQ(EvaluateCompiledCondition(compiled, operands, r, QString(), &reduced, false, true, unknown),
                  c.Result);
        // The reduced text of the selection messages reads as the result returned.
        EXPECT_EQ(CalcFormulaCondition(reduced), c.Result) << reduced.toStdString();
      }
      EXPECT_EQ(reduced, S(c.Reduced));
    }
  }
}

TEST_F(RecordConditions, TheReducedTextReadsBackAsTheResultForEveryNumber) {
  // The selection messages show the reduced text; read again it must give the result
  // the row was given, whatever number the row or a %CALC macro over it holds.
  struct Case {
    const char* Condition;
    const char* Depth;
    bool Result;
    const char* Reduced;
  };
  const Case cases[] = {
      {"5 - $DEPTH$ = 8", "-3", true, "5 - (-3) = 8"},
      {"$DEPTH$ ^ 2 = 0.25", "-0,5", true, "(-0.5) ^ 2 = 0.25"},
      {"$DEPTH$ < 0", "-2", true, "(-2) < 0"},
      {"$DEPTH$ = 0.0000001", "0.0000001", true, "0.0000001 = 0.0000001"},
      {"$DEPTH$ > 1", "1e20", true, "100000000000000000000 > 1"},
      {"$DEPTH$ > 0.3", "0.30000000000000004", true, "0.30000000000000004 > 0.3"},
      {"$DEPTH$ = 0", "-0", true, "0 = 0"},
      {"%CALC[$DEPTH$*2] = -6", "-3", true, "(-6) = -6"},
      {"1 - %CALC[$DEPTH$-5] = 4", "2", true, "1 - (-3) = 4"},
      {"%CALC[$DEPTH$/1000] > 0", "0.0001", true, "0.0000001 > 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Condition);
    TVClass_Record* r = Row({{"DEPTH", c.Depth}});
    EXPECT_EQ(Eval(c.Condition, r), c.Result);
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(Table->Fields.get(), vardft_Unknown, S(c.Condition), operands);
    bool unknown = false;
    QString reduced;
    EXPECT_EQ(EvaluateCompiledCondition(compiled, operands, r, QString(), &reduced, false, true, unknown), c.Result);
    EXPECT_EQ(reduced, S(c.Reduced));
    EXPECT_EQ(CalcFormulaCondition(reduced), c.Result) << reduced.toStdString();
  }
}

TEST_F(RecordConditions, NullTestsAndEmptyOrUnknownFields) {
  TVClass_Record* empty = Row({{"NAME", "x"}});
  TVClass_Record* deep = Row({{"DEPTH", "3"}});
  bool unknown = false;
  const TVClass_FieldDefs* f = Table->Fields.get();
  EXPECT_TRUE(EvaluateRecordConditionExt(S("$DEPTH$ =NULL"), empty, f, false, unknown));
  EXPECT_FALSE(unknown);
  EXPECT_FALSE(EvaluateRecordConditionExt(S("$DEPTH$ =NULL"), deep, f, false, unknown));
  EXPECT_FALSE(EvaluateRecordConditionExt(S("$DEPTH$ not =NULL"), deep, f, false, unknown));
  EXPECT_TRUE(EvaluateRecordConditionExt(S("$DEPTH$ <>NULL"), deep, f, false, unknown));

  // A row without STRAT: "not intree" holds but the tested value was empty.
  EXPECT_TRUE(EvaluateRecordConditionExt(S("$STRAT$ not intree (q, t)"), empty, f, false, unknown));
  EXPECT_TRUE(unknown);
  EXPECT_FALSE(Eval("$STRAT$ not intree (q, t)", empty));

  // An unknown field gives false, never an exception.
  EXPECT_FALSE(EvaluateRecordConditionExt(S("$NOSUCH$ = 1 or 1=1"), deep, f, false, unknown));
  EXPECT_TRUE(unknown);
}

TEST_F(RecordConditions, ValuesWithQuotesCompareAsValues) {
  TVClass_Record* r = Row({{"NAME", "O'Brien"}, {"CODES", "x' or '1'='1"}});
  EXPECT_TRUE(Eval("$NAME$ LIKE 'O_Brien'", r));
  EXPECT_FALSE(Eval("$CODES$ = 'y'", r));
  EXPECT_TRUE(Eval("$CODES$ <> 'y'", r));
  EXPECT_TRUE(Eval("$NAME$ LIKE 'O%'", r));
  EXPECT_TRUE(Eval("$NAME$ > 'O'", r));
  // A value that names another field stays a value.
  TVClass_Record* tricky = Row({{"NAME", "$DEPTH$"}, {"DEPTH", "1"}});
  EXPECT_TRUE(Eval("$NAME$ <> '1' and $DEPTH$ = 1", tricky));
  // A value holding a %CALC macro is not expanded.
  TVClass_Record* macro = Row({{"NAME", "%CALC[1+1]"}});
  EXPECT_TRUE(Eval("$NAME$ LIKE '_CALC[1+1]'", macro));
  EXPECT_FALSE(Eval("$NAME$ = '2'", macro));
}

TEST_F(RecordConditions, CompiledOnceEvaluatedPerRow) {
  TRecordConditionOperands operands;
  const QString compiled = CompileRecordCondition(Table->Fields.get(), vardft_Unknown,
                                                  S("$NAME$ LIKE 'B%' and $DEPTH$ > %CALC[2+3]"), operands);
  ASSERT_EQ(operands.Count(), 2);
  EXPECT_EQ(operands.Item(0)->OpType, opt_Like);
  EXPECT_EQ(operands.Item(0)->OpName, S("$\u00a7OPCODE_1$"));
  EXPECT_EQ(operands.Item(0)->OpValue, S("B%"));
  EXPECT_EQ(operands.Item(0)->FldIndex, 0);
  EXPECT_EQ(operands.Item(1)->OpType, opt_FieldValue);
  EXPECT_EQ(operands.Item(1)->OpName, S("$DEPTH$"));
  EXPECT_EQ(operands.Item(1)->FldType, vardft_Double);
  EXPECT_EQ(compiled, S("$\u00a7OPCODE_1$ and $DEPTH$ > %CALC[2+3]"));

  struct RowCase {
    const char* Name;
    const char* Depth;
    bool Result;
  };
  const RowCase rows[] = {{"Bx", "6", true}, {"Bx", "5", false}, {"bx", "9", false}, {"B", "", false}};
  for (const RowCase& c : rows) {
    TVClass_Record* r = Row({{"NAME", c.Name}, {"DEPTH", c.Depth}});
    bool unknown = false;
    QString reduced;
    EXPECT_EQ(EvaluateCompiledCondition(compiled, operands, r, QString(), &reduced, false, true, unknown),
              c.Result)
        << c.Name << " " << c.Depth;
    if (QString(c.Depth) == u"6") { EXPECT_EQ(reduced, S("(1=1) and 6 > 5")); }
  }
}

TEST_F(RecordConditions, CalcMacrosOverFields) {
  TVClass_Record* r = Row({{"DEPTH", "4"}});
  EXPECT_TRUE(Eval("%CALC[$DEPTH$*2] = 8", r));
  EXPECT_FALSE(Eval("%CALC[$DEPTH$*2] = 9", r));
}

TEST_F(RecordConditions, EvaluationErrorsPassToTheCaller) {
  TVClass_Record* r = Row({{"DEPTH", "4"}, {"NAME", "x"}});
  TRecordConditionOperands operands;
  const QString compiled = CompileRecordCondition(Table->Fields.get(), vardft_Unknown, S("$DEPTH$ / 0 = 1"), operands);
  bool unknown = false;
  EXPECT_THROW(EvaluateCompiledCondition(compiled, operands, r, QString(), nullptr, false, true, unknown),
               std::runtime_error);
  EXPECT_TRUE(Eval("$DEPTH$ / 0 = 1 [OnError:Result=true]", r));
  EXPECT_FALSE(Eval("$DEPTH$ / 0 = 1", r));
  // A number field holding no number fails like a syntax error; the reduced text of the
  // message shows the value that failed.
  TVClass_Record* bad = Row({{"DEPTH", "abc"}, {"NAME", "x"}});
  TRecordConditionOperands operands2;
  const QString compiled2 =
      CompileRecordCondition(Table->Fields.get(), vardft_Unknown, S("$NAME$ = 'x' and $DEPTH$ > 1"), operands2);
  QString reduced;
  EXPECT_THROW(EvaluateCompiledCondition(compiled2, operands2, bad, QString(), &reduced, false, true, unknown),
               std::runtime_error);
  EXPECT_EQ(reduced, S("'x' = 'x' and abc > 1"));
}

TEST_F(RecordConditions, ARowThatFailsToCalculateLeavesTheNextRowsAlone) {
  // One compiled condition over rows, as a table filter runs it: a division by zero in one
  // row is that row's error only.
  for (const char* condition : {"10 / $DEPTH$ > 1", "%CALC[10 / $DEPTH$] > 1"}) {
    SCOPED_TRACE(condition);
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(Table->Fields.get(), vardft_Unknown, S(condition), operands);
    bool unknown = false;
    EXPECT_TRUE(EvaluateCompiledCondition(compiled, operands, Row({{"DEPTH", "2"}}), QString(), nullptr, false, true,
                                          unknown));
    // A failed macro reads as nothing, which leaves no condition: both fail for that row.
    EXPECT_THROW(EvaluateCompiledCondition(compiled, operands, Row({{"DEPTH", "0"}}), QString(), nullptr, false, true,
                                           unknown),
                 std::runtime_error);
    EXPECT_TRUE(EvaluateCompiledCondition(compiled, operands, Row({{"DEPTH", "5"}}), QString(), nullptr, false, true,
                                          unknown));
    EXPECT_FALSE(EvaluateCompiledCondition(compiled, operands, Row({{"DEPTH", "20"}}), QString(), nullptr, false,
                                           true, unknown));
  }
}

TEST_F(RecordConditions, CellTextConditions) {
  struct Case {
    const char* Cell;
    const char* Condition;
    TVardokFieldType Type;
    bool Result;
  };
  const Case cases[] = {
      {"12", "$%CELLTEXT$ > 10", vardft_Double, true},
      {"8", "$%celltext$ > 10", vardft_Int, false},
      {"Borehole", "$%CELLTEXT$ LIKE 'B%'", vardft_Text, true},
      {"", "$%CELLTEXT$ =NULL", vardft_Text, false},
      {"q", "$%CELLTEXT$ INTREE (q)", vardft_Text, false},
      {"x", "$OTHER$ = 'x'", vardft_Text, false},
      {"AB", "$%CELLTEXT$ HAS ('A%')", vardft_Text, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Condition);
    EXPECT_EQ(EvaluateValueCondition(S(c.Cell), S(c.Condition), c.Type, false), c.Result);
  }
}
