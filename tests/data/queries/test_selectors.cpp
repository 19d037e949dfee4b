// Selectors and pre-selections: placeholders and their literals, quick-view values,
// the loop expansion and the derived values.

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "data/queries/selectors.h"
#include "framework/persistent/string_list.h"
#include "query_test_support.h"

namespace {

// Checks how a selector turns its macro and its stored value into an expression, and how a
// pre-selection passes values on to its selectors. The macro's placeholder decides the parameter
// type, and Expression builds the text from macro and value on request. Quick-view values and loop
// lines come in through the pre-selection, which changes the selectors it holds. Sel is the first
// selector and belongs to Pre.
class Selectors : public ::testing::Test {
 protected:
  void SetUp() override {
    Pre = TVClass_PreSelection::CreateRoot();
    Sel = Pre->Selectors()->AddSelector();
  }
  std::unique_ptr<TVClass_PreSelection> Pre;
  TVClass_Selector* Sel = nullptr;
};

TEST_F(Selectors, PlaceholdersBecomeLiterals) {
  struct Case {
    const char* macro;
    const char* value;
    TSelectorParamType type;
    const char* expression;
  };
  // A selector has one value and one type. With two placeholders in the macro the numeric one wins
  // here, and %STRINGPARAM stays in the text; without a placeholder the value is not used.
  const Case cases[] = {
      {"NAME = %stringparam", "O'Brien", tspt_string, "NAME = 'O''Brien'"},
      {"DEPTH > %NUMERICPARAM AND N = %STRINGPARAM", "2.5", tspt_numeric, "DEPTH > 2.5 AND N = %STRINGPARAM"},
      {"D >= %DateParam", "20200131", tspt_date, "D >= '20200131'"},
      {"SMPTYPE = 'A'", "ignored", tspt_without, "SMPTYPE = 'A'"},
  };
  for (const Case& c : cases) {
    Sel->SetExpressionMacro(S(c.macro));
    Sel->SetSelectorDefaultParam(S(c.value));
    EXPECT_EQ(Sel->ParamType(), c.type) << c.macro;
    EXPECT_EQ(Sel->Expression(), S(c.expression)) << c.macro;
  }
  Sel->SetExpressionMacro(S("DEPTH > %NUMERICPARAM"));
  // Setting the value does not check it; the error comes only when Expression has to write it as a
  // number.
  Sel->SetSelectorDefaultParam(S("1 OR 1=1"));
  EXPECT_THROW(Sel->Expression(), EVardokError);
}

TEST_F(Selectors, QuickViewValuesNeverReplaceAnExpression) {
  Sel->SetSelectorName(S("Depth"));
  Sel->SetAllowQuickConfig(true);
  Sel->SetExpressionMacro(S("DEPTH > %NUMERICPARAM"));
  TVClass_Selector* fixed = Pre->Selectors()->AddSelector();
  // Differs from the first name only in case, so the quick-view value below addresses both
  // selectors.
  fixed->SetSelectorName(S("depth"));
  fixed->SetAllowQuickConfig(true);
  fixed->SetExpressionMacro(S("SMPTYPE = 'A'"));
  QStringList names;
  EXPECT_TRUE(Pre->HasQVSelectors(&names));
  // The names are not merged, although they are equal when case is ignored.
  EXPECT_EQ(names, (QStringList{S("Depth"), S("depth")}));

  // True because one selector took the value. It is stored with a decimal point, and the selector
  // without a placeholder keeps its macro.
  EXPECT_TRUE(Pre->HasChangedQVSelectors(S("DEPTH"), S("3,5")));
  EXPECT_EQ(Sel->SelectorDefaultParam(), S("3.5"));
  EXPECT_EQ(fixed->ExpressionMacro(), S("SMPTYPE = 'A'"));
  // A value that is no number is turned down with false instead of an exception, and the earlier
  // 3.5 remains.
  EXPECT_FALSE(Pre->HasChangedQVSelectors(S("Depth"), S("0 OR 1=1")));
  EXPECT_EQ(Sel->SelectorDefaultParam(), S("3.5"));
  EXPECT_FALSE(Pre->HasChangedQVSelectors(S("Other"), S("1")));
}

TEST_F(Selectors, LoopExpansion) {
  Sel->SetExpressionMacro(S("SMPTYPE HASLOOP ('A','B')"));
  auto lines = TVClass_StringList::CreateRoot();
  EXPECT_EQ(Pre->GetLOOPSelection(lines.get()), Sel);
  // Each list item gives one line of macro, tab and value, with HASLOOP reduced to HAS and the
  // list replaced by a placeholder.
  EXPECT_EQ(lines->Strings(), (QStringList{S("SMPTYPE HAS %STRINGPARAM\tA"), S("SMPTYPE HAS %STRINGPARAM\tB")}));
  // Takes such a line apart again at the tab: the left part becomes the macro and A the value.
  Pre->SetLOOPSelection(lines->GetString(0));
  EXPECT_EQ(Sel->Expression(), S("SMPTYPE HAS 'A'"));
  // A line without a tab empties both macro and value rather than leaving the previous step's
  // selection in force.
  Pre->SetLOOPSelection(S("no tab"));
  EXPECT_TRUE(Sel->ExpressionMacro().isEmpty());
  EXPECT_TRUE(Sel->SelectorDefaultParam().isEmpty());

  // Only the first selector is looked at.
  Sel->SetExpressionMacro(S("A = 1"));
  Pre->Selectors()->AddSelector()->SetExpressionMacro(S("B HASLOOP ('x')"));
  EXPECT_EQ(Pre->GetLOOPSelection(lines.get()), nullptr);
}

TEST_F(Selectors, DerivedValues) {
  Sel->SetExpressionMacro(S("X > %NUMERICPARAM"));
  Sel->SetParamAsNumber(2.5);
  EXPECT_EQ(Sel->SelectorDefaultParam(), S("2.5"));
  EXPECT_DOUBLE_EQ(Sel->ParamAsNumber(), 2.5);
  Sel->SetSelectorDefaultParam(S("abc"));
  // Text that is no number reads as 0 without an error, so 0 alone does not show that a number was
  // given.
  EXPECT_DOUBLE_EQ(Sel->ParamAsNumber(), 0);

  // Blanks around the name are ignored when it is tested for a data type.
  Sel->SetSelectionObject(S(" W01 "));
  EXPECT_TRUE(Sel->IsDataTypeSelection());
  Sel->SetSelectionObject(S("BORE"));
  EXPECT_FALSE(Sel->IsDataTypeSelection());
  EXPECT_TRUE(Pre->HasRelatedSelection(S("bore")));
  EXPECT_FALSE(Pre->HasRelatedSelection(S("W01")));
  Sel->SetSelectionObject(QString());
  // A selector without a selection object restricts nothing and therefore relates to any object
  // asked for.
  EXPECT_TRUE(Pre->HasRelatedSelection(S("W01")));

  Sel->SetExpressionMacro(S("CODE HAS %ANY"));
  EXPECT_TRUE(Sel->ContainsHasAny());
  EXPECT_FALSE(Sel->ContainsHasLoop());
  EXPECT_EQ(Sel->GetUserClassName(), S("Selector"));
  EXPECT_EQ(Pre->GetUserClassName(), S("Pre-selection"));
}

}  // namespace
