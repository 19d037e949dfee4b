// The formula language: grouping and binding, types, build and calculation
// errors, functions, floating-point failures, the one-shot routines, the %CALC
// macro and typed operands.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "model/tables/formula_tree.h"
#include "record_test_support.h"

namespace {

// Reads the literal as UTF-8, so the section signs that mark typed operands further down arrive as
// single characters.
QString S(const char* t) { return QString::fromUtf8(t); }

struct NumCase {
  const char* Text;
  double Value;
};

// Error is the build error code and also the index into the table of expected texts.
struct BuildErrorCase {
  const char* Text;
  qint32 Error;
};

}  // namespace

TEST(FormulaTree, NumbersGroupAndBindAsTheLanguageDefines) {
  // Powers group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512. A leading minus binds more
  // weakly than the power, so -2^2 is -4. Halves round to the even neighbour, taking 2.5 to 2 but
  // 3.5 to 4. The comma is a decimal sign, which is why arguments are separated by "|".
  const NumCase cases[] = {
      {"8-4-2", 2},        {"2^3^2", 64},       {"2+3*4", 14},     {"(2+3)*4", 20},
      {"-2^2", -4},        {"2*(-3)", -6},      {"-5", -5},        {"1e5", 100000},
      {"max(2|7)", 7},     {"min(2|7)", 2},     {"MAX(1|2)", 2},   {"round(2.5)", 2},
      {"round(3.5)", 4},   {"round(-2.5)", -2}, {"( 1+2 )", 3},    {"2,5*2", 4},
      {"sqr(3)", 9},       {"abs(-1.5)", 1.5},  {"0.1+0.2", 0.3},  {"log(100)", 2},
      {"2^(-1)", 0.5},     {"10/4", 2.5},       {"sqrt(16)+ln(1)", 4},
  };
  for (const NumCase& c : cases) {
    SCOPED_TRACE(c.Text);
    // No row expects -999, so a call that reports success without writing the result is noticed.
    double v = -999;
    ASSERT_TRUE(CalcFormulaValue(S(c.Text), v));
    EXPECT_DOUBLE_EQ(v, c.Value);
  }
}

TEST(FormulaTree, BuildErrorsCarryTheirCodeAndText) {
  // Several rows follow from the number syntax. In max(1,2) the comma makes one number, 1.2, so an
  // argument is missing and the code is 3. A sign after an operator needs parentheses, hence 2*-3
  // fails while 2*(-3) is accepted, and an exponent may not carry a sign.
  const BuildErrorCase cases[] = {
      {"max(1,2)", 3},  {"'it''s'", 5},      {"2*-3", 5},       {"1e-5", 5},      {"+5", 5},
      {"1=1 and 2", 2}, {"'a'+'b'", 2},      {"'abc'=1", 2},    {"abc", 5},       {"   ", 5},
      {"1=1 andx 2=2", 5}, {"1 not 2", 1},   {"max(1|2|3)", 3}, {"max(|2)", 3},   {"sqrt('a')", 4},
  };
  // The position in this array is the error code, starting with 0 for no error, so the order must
  // not change.
  const char* const texts[] = {"kein Fehler", "falsche Argumentzahl bei Operator", "falscher Typ bei Operator",
                               "falsche Argumentzahl bei Funktion", "falscher Typ bei Funktion",
                               "Syntax-Fehler"};
  for (const BuildErrorCase& c : cases) {
    SCOPED_TRACE(c.Text);
    auto tree = TVardok_FormelTree::CreateRoot();
    tree->SetExpression(S(c.Text));
    EXPECT_EQ(tree->BuildError(), c.Error);
    EXPECT_EQ(tree->BuildErrorText(), S(texts[c.Error]));
  }
}

TEST(FormulaTree, TruthValuesAndTexts) {
  struct Case {
    const char* Text;
    FormulaType Type;
    bool Bool;
    const char* Str;
  };
  // The second row settles the grouping of "or" and "and": from the left, (true or true) and false
  // is false, whereas a tighter "and" would give true. In 'ab'<'ab!' the closing quote (code 39)
  // meets "!" (code 33), so the shorter text is not the smaller one.
  const Case cases[] = {
      {"1<2 or 3<2 and 1=1", BoolType, true, ""},
      {"1<2 or 1=1 and 3<2", BoolType, false, ""},  // "or" and "and" bind alike, from the left
      {"not (1=2)", BoolType, true, ""},
      {"1=1 AND 2=2", BoolType, true, ""},
      {"'abc'<'abd'", BoolType, true, ""},
      {"'ab'='AB'", BoolType, false, ""},
      {"'ab'<'ab!'", BoolType, false, ""},  // texts compare with their closing quote
      {"1<>2", BoolType, true, ""},
      {"2>=2", BoolType, true, ""},
      {"concat('ab'|'cd')", StringType, false, "abcd"},
      {"concat('a/b'|'c')", StringType, false, "a/bc"},
      {"concat('a|b'|'c')", StringType, false, "a|bc"},
      {"reverse('abc')", StringType, false, "cba"},
      {"''", StringType, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    auto tree = TVardok_FormelTree::CreateRoot();
    tree->SetExpression(S(c.Text));
    ASSERT_EQ(tree->BuildError(), 0);
    EXPECT_EQ(tree->ExpressionType(), c.Type);
    tree->Calculate();
    // Both results are read whatever the type: a text formula must leave the truth value false,
    // and a condition must leave the text empty.
    EXPECT_EQ(tree->ResultBool(), c.Bool);
    EXPECT_EQ(tree->ResultString(), S(c.Str));
  }
}

TEST(FormulaTree, TreeNodesFollowTheOperatorShapes) {
  auto tree = TVardok_FormelTree::CreateRoot();
  tree->SetExpression(S("-2^2"));
  TVClass_VardokTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), S("-"));
  ASSERT_EQ(root->Items()->NodeCount(), 1);  // negation: no left operand
  TVClass_VardokTreeNode* power = root->Items()->Node(0);
  EXPECT_EQ(power->Text(), S("^"));
  EXPECT_EQ(power->Items()->Node(0)->Text(), S("2"));
  tree->SetExpression(S("max(2|7)"));
  // The root is fetched again because the pointers taken above describe the nodes of the previous
  // expression.
  EXPECT_EQ(tree->RootNode()->Text(), S("max"));
  EXPECT_EQ(tree->RootNode()->Items()->NodeCount(), 2);
}

TEST(FormulaTree, CalculationErrorsAndTheirTexts) {
  double v = 42;
  EXPECT_FALSE(CalcFormulaValue(S("1/0"), v));
  EXPECT_EQ(v, 42);  // unchanged on failure
  QString error;
  EXPECT_FALSE(CalcFormulaValueWithError(S("1/0"), v, error));
  EXPECT_EQ(error, S("Division durch Null"));
  // Domain errors of functions carry numbered messages: a negative root has its own, while ln and
  // log share one for arguments of zero or below.
  EXPECT_FALSE(CalcFormulaValueWithError(S("sqrt(-4)"), v, error));
  EXPECT_EQ(error, GetMsgText(7526));
  EXPECT_FALSE(CalcFormulaValueWithError(S("ln(0)"), v, error));
  EXPECT_EQ(error, GetMsgText(7525));
  EXPECT_FALSE(CalcFormulaValueWithError(S("log(-1)"), v, error));
  EXPECT_EQ(error, GetMsgText(7525));
  EXPECT_FALSE(CalcFormulaValueWithError(S("max(1,2)"), v, error));
  EXPECT_EQ(error, S("falsche Argumentzahl bei Funktion"));
  EXPECT_TRUE(CalcFormulaValueWithError(S("2+3"), v, error));
  EXPECT_EQ(v, 5);
  // A success also empties the error text, which still held the message of the failed call before
  // it.
  EXPECT_TRUE(error.isEmpty());

  // The calculation error stays until the next expression.
  auto tree = TVardok_FormelTree::CreateRoot();
  tree->SetExpression(S("1/0"));
  tree->Calculate();
  EXPECT_EQ(tree->CalcError(), 1);
  // Calculating again does not reset the error. Only SetExpression does, and it does so at once,
  // before any new calculation.
  tree->Calculate();
  EXPECT_EQ(tree->CalcError(), 1);
  tree->SetExpression(S("1"));
  EXPECT_EQ(tree->CalcError(), 0);
  EXPECT_EQ(tree->CalcErrorText(), S("kein Berechnungsfehler"));
}

TEST(FormulaTree, FloatingPointFailuresRaise) {
  // These texts build without error but leave the range or domain of double: 10^400 exceeds the
  // maximum of about 1.8e308, and (-8)^(1/3) raises a negative base to a fractional power.
  // Calculate reports them by exception and not through CalcError; the two one-shot functions turn
  // the exception into false.
  for (const char* text : {"cotan(0)", "exp(1000)", "arcsin(2)", "10^400", "1e300*1e300", "0^(-1)", "(-8)^(1/3)"}) {
    SCOPED_TRACE(text);
    auto tree = TVardok_FormelTree::CreateRoot();
    tree->SetExpression(S(text));
    ASSERT_EQ(tree->BuildError(), 0);
    EXPECT_THROW(tree->Calculate(), EFormulaMathError);
    double v = 0;
    EXPECT_FALSE(CalcFormulaValue(S(text), v));
    QString error;
    EXPECT_FALSE(CalcFormulaValueWithError(S(text), v, error));
    EXPECT_FALSE(error.isEmpty());
  }
  // The OnError part answers calculation errors such as division by zero, but it does not absorb a
  // floating-point failure, which still reaches the caller.
  EXPECT_THROW(CalcFormulaCondition(S("cotan(0)=1 [OnError:Result=true]")), EFormulaMathError);
}

TEST(FormulaTree, ConditionsAndTheirOnErrorPart) {
  EXPECT_TRUE(CalcFormulaCondition(S("1/0=1 [OnError:Result=true]")));
  EXPECT_FALSE(CalcFormulaCondition(S("1/0=1 [onerror:result=FALSE]")));
  EXPECT_TRUE(CalcFormulaCondition(S("1<2")));
  EXPECT_FALSE(CalcFormulaCondition(S("5")));  // a number is no truth value
  try {
    CalcFormulaCondition(S("1/0=1"));
    // Without this line the test would pass unnoticed if the call stopped throwing.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Division durch Null");
  }
  try {
    CalcFormulaCondition(S("x=1 [OnError: Result=true]"));  // the blank spoils the part
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Syntax-Fehler");
  }
  double v = 7;
  EXPECT_TRUE(CalcFormulaValue(S("1<2"), v));
  // A condition is accepted as a formula value, yet it yields the number 0 even when it is true,
  // replacing the 7 set before.
  EXPECT_EQ(v, 0);
}

// The outcome of one condition as text: the truth value or the kind and text of the failure.
template <typename F>
std::string ConditionOutcome(F&& calc) {
  // The handler for EFormulaMathError stands first so that the two kinds of failure receive
  // different prefixes; a cache that mixed them up would otherwise go unnoticed.
  try {
    return calc() ? "true" : "false";
  } catch (const EFormulaMathError& e) {
    return std::string("math: ") + e.what();
  } catch (const std::runtime_error& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(FormulaTree, CachedConditionsGiveTheOneShotOutcomeOnEveryCall) {
  // Calculated again from the kept build, a failing text must fail again and the
  // others keep their value, also after the cache was emptied when full.
  const char* const texts[] = {"1<2", "TRUE AND NOT FALSE", "5", "1/0=1", "1/0=1 [OnError:Result=true]",
                               "1/0=1 [onerror:result=FALSE]", "x=1 [OnError: Result=true]", "cotan(0)=1",
                               "'a'='a'", "( 2 >1) and (1>2)", ""};
  // One cache serves all rounds: round 0 builds the entries, round 1 calculates from the kept
  // ones, and round 2 runs after the cache has been flooded.
  TFormulaConditionCache cache;
  for (int round = 0; round < 3; ++round) {
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      const std::string expected = ConditionOutcome([&] { return CalcFormulaCondition(S(text)); });
      EXPECT_EQ(ConditionOutcome([&] { return cache.Calc(S(text)); }), expected);
    }
    // Adding MaxEntries generated conditions, "0<2", "1<2" and so on, to the texts already cached
    // exceeds the capacity and forces the emptying.
    if (round == 1)
      for (size_t i = 0; i < TFormulaConditionCache::MaxEntries; ++i) cache.Calc(S("%1<2").arg(i));
  }
}

TEST(FormulaTree, CalcMacrosExpandInText) {
  struct Case {
    const char* Text;
    const char* Expanded;
  };
  // A macro that cannot be calculated vanishes from the text, whereas one without a closing
  // bracket stays as written. Macro names ignore letter case, and several macros in one text
  // expand independently.
  const Case cases[] = {
      {"Sum: %CALC[2+3] m", "Sum: 5 m"},
      {"%calc[1/0]", ""},
      {"%CALC[2,5*2]", "5"},
      {"a %CALC[1+1] b %CALC[2*2]", "a 2 b 4"},
      {"x %CALC[1+2 y", "x %CALC[1+2 y"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCalcMacros(S(c.Text)), S(c.Expanded)) << c.Text;
}

TEST(FormulaTree, AddFunctionChecksNameAndTypes) {
  auto tree = TVardok_FormelTree::CreateRoot();
  // Names with an underscore or a digit are refused, and so are an empty type text and "x"; "zz"
  // is accepted as soon as the name consists of letters.
  EXPECT_FALSE(tree->AddFunction(S("my_fn"), S("zz")));
  EXPECT_FALSE(tree->AddFunction(S("f2"), S("zz")));
  EXPECT_FALSE(tree->AddFunction(S("f"), S("")));
  EXPECT_FALSE(tree->AddFunction(S("f"), S("x")));
  EXPECT_TRUE(tree->AddFunction(S("Half"), S("zz")));
  tree->SetExpression(S("Half(4)"));
  EXPECT_NE(tree->BuildError(), 0);  // names are matched in lower case
}

TEST(FormulaTree, TypedOperandsAreValuesNotText) {
  auto tree = TVardok_FormelTree::CreateRoot();
  tree->SetExpression(S("\u00a71\u00a7 = 'it''s' or \u00a72\u00a7 > 5"), {StringType, NumType});
  // The literal 'it''s' is still no text literal: the quote rule is the language's.
  EXPECT_EQ(tree->BuildError(), 5);

  // A number between section signs refers to the type list, counted from 1. The formula is built
  // once and then calculated with several sets of values.
  tree->SetExpression(S("\u00a71\u00a7 = 'x' or \u00a72\u00a7 > 5"), {StringType, NumType});
  ASSERT_EQ(tree->BuildError(), 0);
  // The quotes and the "or" inside this value are never parsed. The whole text is compared with
  // 'x' and differs, and 1 > 5 is false too, so the result is false.
  tree->Calculate({TFormulaOperandValue::Str(S("x' or '1'='1")), TFormulaOperandValue::Num(1)});
  EXPECT_FALSE(tree->ResultBool());
  tree->Calculate({TFormulaOperandValue::Str(S("x")), TFormulaOperandValue::Num(1)});
  EXPECT_TRUE(tree->ResultBool());
  // An empty operand makes its comparison false, wherever it stands.
  tree->Calculate({TFormulaOperandValue::Str(S("x")), TFormulaOperandValue::Empty()});
  EXPECT_TRUE(tree->ResultBool());
  // The empty operand only falsifies its own comparison; 9 > 5 still makes the "or" true.
  tree->Calculate({TFormulaOperandValue::Empty(), TFormulaOperandValue::Num(9)});
  EXPECT_TRUE(tree->ResultBool());
  tree->Calculate({TFormulaOperandValue::Empty(), TFormulaOperandValue::Empty()});
  EXPECT_FALSE(tree->ResultBool());

  // Operands of the wrong type fail the type check; operands beyond the list are syntax errors.
  tree->SetExpression(S("\u00a71\u00a7 + 1"), {StringType});
  EXPECT_EQ(tree->BuildError(), 2);
  tree->SetExpression(S("\u00a73\u00a7 + 1"), {NumType});
  EXPECT_EQ(tree->BuildError(), 5);
}
