// The table selection: its expression with the parameter put in, and its quick-view
// answers.
#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "graphics/reports/table_selection.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Checks how a table selection turns its expression macro and its parameter text into the final
// expression, and how it answers quick-view requests. A test sets the macro and the parameter,
// then reads the expression, where the placeholder is replaced according to its kind: number, text
// or date. The parameter is held as text whichever kind it is, so its form matters when the
// expression is built and when a quick-view value is offered. The last test also sends a selection
// through a stream and checks that its inner selector matches the loaded data.
QString S(const char* A) { return QString::fromUtf8(A); }

class TableSelection : public ::testing::Test {
 protected:
  // Registers the classes once before the first test of the suite instead of before each test.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
};

}  // namespace

TEST_F(TableSelection, ExpressionPutsInTheParameterOfItsKind) {
  struct TCase {
    const char* Macro;
    const char* Param;
    const char* Expression;
  };
  // Numbers go in bare, texts and dates in quotes, and a quote inside a text is doubled.
  // Placeholders match in any letter case. With two kinds in one macro the numeric one is filled
  // and %STRINGPARAM stays as it is; without a placeholder the parameter 7 is ignored.
  for (const TCase& c : {TCase{"$WAS:DEPTH$ > %NUMERICPARAM", "2.5", "$WAS:DEPTH$ > 2.5"},
                         TCase{"$WAS:WELL$ = %stringparam", "B1", "$WAS:WELL$ = 'B1'"},
                         TCase{"$A$ = %STRINGPARAM", "", "$A$ = ''"},
                         TCase{"$A$ = %STRINGPARAM", "O'Brien", "$A$ = 'O''Brien'"},
                         TCase{"$A$ > %NUMERICPARAM AND $B$ = %STRINGPARAM", "3", "$A$ > 3 AND $B$ = %STRINGPARAM"},
                         TCase{"$D$ >= %DATEPARAM", "20240131", "$D$ >= '20240131'"},
                         TCase{"$A$ > 1", "7", "$A$ > 1"}}) {
    auto sel = TVClass_TableSelection::CreateRoot();
    sel->SetExpressionMacro(S(c.Macro));
    sel->SetSelectorDefaultParam(S(c.Param));
    EXPECT_EQ(sel->GetExpression(), S(c.Expression)) << c.Macro;
  }
  // A numeric parameter that is no number never reaches the expression.
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetExpressionMacro(S("$A$ > %NUMERICPARAM"));
  // The setter accepts the text; it is reading the expression that throws.
  sel->SetSelectorDefaultParam(S("1 OR 1=1"));
  EXPECT_THROW(sel->Expression(), EVardokError);
}

TEST_F(TableSelection, QuickViewAnswers) {
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetSelectionName(S("Well"));
  sel->SetExpressionMacro(S("$WELL$ = %STRINGPARAM"));
  QStringList names;
  // While quick configuration is off, the selection adds no name to the list and takes no value,
  // even under its own name.
  EXPECT_FALSE(sel->HasQVSelector(&names));
  EXPECT_FALSE(sel->HasChangedQVSelector(S("Well"), S("B2")));
  EXPECT_TRUE(names.isEmpty());

  sel->SetAllowQuickConfig(true);
  EXPECT_TRUE(sel->HasQVSelector(&names));
  EXPECT_EQ(names, QStringList{S("Well")});
  EXPECT_FALSE(sel->HasChangedQVSelector(S("Depth"), S("B2")));
  // The selection name is compared without regard to case, and an accepted value becomes the
  // parameter, as the next expression shows.
  EXPECT_TRUE(sel->HasChangedQVSelector(S("WELL"), S("B2")));
  EXPECT_EQ(sel->Expression(), S("$WELL$ = 'B2'"));

  // Without placeholder the value replaces the whole expression.
  sel->SetExpressionMacro(S("$A$ > 1"));
  EXPECT_TRUE(sel->HasChangedQVSelector(S("Well"), S("$A$ > 5")));
  EXPECT_EQ(sel->Expression(), S("$A$ > 5"));
}

TEST_F(TableSelection, ParametersAsDatesAndNumbers) {
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetExpressionMacro(S("$D$ >= %DATEPARAM"));
  ASSERT_NE(sel->Selector(), nullptr);
  EXPECT_EQ(sel->Selector()->ExpressionMacro(), sel->ExpressionMacro()) << "the selector follows the expression";
  // The day number is stored as yyyymmdd text and converted back on reading, so 45322 becomes
  // 20240131 and returns as 45322.
  sel->SetParamAsDate(45322);  // 2024-01-31
  EXPECT_EQ(sel->SelectorDefaultParam(), S("20240131"));
  EXPECT_EQ(sel->Expression(), S("$D$ >= '20240131'"));
  EXPECT_EQ(sel->ParamAsDate(), 45322);
  // A date parameter of another form never reaches the expression.
  for (const char* bad : {"31.01.2024", "2024013", "20241331", "2024-01-31' OR '1'='1"}) {
    // In turn: another notation, seven digits instead of eight, eight digits with month 13, and a
    // date in another notation followed by more text.
    sel->SetSelectorDefaultParam(S(bad));
    EXPECT_THROW(sel->Expression(), EVardokError) << bad;
  }
  sel->SetExpressionMacro(S("$A$ > %NUMERICPARAM"));
  sel->SetParamAsNumber(2.5);
  EXPECT_EQ(sel->SelectorDefaultParam(), S("2.5"));
  EXPECT_EQ(sel->ParamAsNumber(), 2.5);
  EXPECT_EQ(sel->Expression(), S("$A$ > 2.5"));
}

TEST_F(TableSelection, QuickViewValuesMustFitTheirKind) {
  struct TCase {
    const char* Macro;
    const char* Value;
    bool Taken;
  };
  for (const TCase& c : {TCase{"$A$ > %NUMERICPARAM", "2.5", true}, TCase{"$A$ > %NUMERICPARAM", "1 OR 1=1", false},
                         TCase{"$D$ = %DATEPARAM", "20240131", true}, TCase{"$D$ = %DATEPARAM", "yesterday", false},
                         TCase{"$W$ = %STRINGPARAM", "x' OR 'a'='a", true}}) {
    auto sel = TVClass_TableSelection::CreateRoot();
    sel->SetSelectionName(S("P"));
    sel->SetAllowQuickConfig(true);
    sel->SetExpressionMacro(S(c.Macro));
    // 7 is a marker: after a refused value it must still be there, which shows that the check
    // comes before the change.
    sel->SetSelectorDefaultParam(S("7"));
    EXPECT_EQ(sel->HasChangedQVSelector(S("p"), S(c.Value)), c.Taken) << c.Value;
    EXPECT_EQ(sel->SelectorDefaultParam(), c.Taken ? S(c.Value) : S("7")) << c.Value;
  }
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetSelectionName(S("W"));
  sel->SetAllowQuickConfig(true);
  sel->SetExpressionMacro(S("$W$ = %STRINGPARAM"));
  ASSERT_TRUE(sel->HasChangedQVSelector(S("W"), S("x' OR 'a'='a")));
  // A text parameter may hold anything because it is quoted on insertion: the four inner quotes
  // are doubled and one pair is put around the whole.
  EXPECT_EQ(sel->Expression(), S("$W$ = 'x'' OR ''a''=''a'"));
}

TEST_F(TableSelection, FieldsAndDataTypesOfTheExpression) {
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetExpressionMacro(S("$was:depth$ > 2 AND $NAME$ = %STRINGPARAM AND $WAS:DEPTH$ < 9"));
  QStringList fields;
  sel->AddQueryFieldNames(fields);
  // Names come back in upper case with a point for the colon, in order of first appearance.
  // $was:depth$ and $WAS:DEPTH$ count as one field, and the placeholder is not a field.
  EXPECT_EQ(fields, QStringList({S("WAS.DEPTH"), S("NAME")}));
  QStringList types;
  sel->GetUsedDatTypes(types);
  // WAS is the one type here, since NAME carries no prefix.
  EXPECT_EQ(types.size(), 1);
  // The selector mirrors the stored selection after loading.
  sel->SetSelectionName(S("Name"));
  sel->SetSelectorDefaultParam(S("B1"));
  sel->SetAllowQuickConfig(true);
  TVardokStream stream;
  sel->SaveVardokClassToStream(stream);
  // Saving leaves the stream position behind the written data, so it must go back to 0 before
  // loading.
  stream.SetPosition(0);
  auto back = TVClass_TableSelection::CreateRoot();
  back->LoadVardokClassFromStream(stream);
  // No setter was called on back, so these values can only come from the stream.
  EXPECT_EQ(back->Selector()->SelectorName(), S("Name"));
  EXPECT_EQ(back->Selector()->SelectorDefaultParam(), S("B1"));
  EXPECT_TRUE(back->Selector()->AllowQuickConfig());
  EXPECT_EQ(back->GetParamFrameText(), S("B1"));
}
