// The table selection: its expression with the parameter put in, and its quick-view
// answers.
#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "graphics/reports/table_selection.h"
#include "model/framework/class_registry.h"

namespace {

QString S(const char* A) { return QString::fromUtf8(A); }

class TableSelection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitVardokClassRegistry(); }
};

}  // namespace

TEST_F(TableSelection, ExpressionPutsInTheParameterOfItsKind) {
  struct TCase {
    const char* Macro;
    const char* Param;
    const char* Expression;
  };
  for (const TCase& c : {TCase{"$WAS:DEPTH$ > %NUMERICPARAM", "2.5", "$WAS:DEPTH$ > 2.5"},
                         TCase{"$WAS:WELL$ = %stringparam", "B1", "$WAS:WELL$ = 'B1'"},
                         TCase{"$A$ = %STRINGPARAM", "", "$A$ = ''"},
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
  sel->SetSelectorDefaultParam(S("1 OR 1=1"));
  EXPECT_THROW(sel->Expression(), EVardokError);
}

TEST_F(TableSelection, QuickViewAnswers) {
  auto sel = TVClass_TableSelection::CreateRoot();
  sel->SetSelectionName(S("Well"));
  sel->SetExpressionMacro(S("$WELL$ = %STRINGPARAM"));
  QStringList names;
  EXPECT_FALSE(sel->HasQVSelector(&names));
  EXPECT_FALSE(sel->HasChangedQVSelector(S("Well"), S("B2")));
  EXPECT_TRUE(names.isEmpty());

  sel->SetAllowQuickConfig(true);
  EXPECT_TRUE(sel->HasQVSelector(&names));
  EXPECT_EQ(names, QStringList{S("Well")});
  EXPECT_FALSE(sel->HasChangedQVSelector(S("Depth"), S("B2")));
  EXPECT_TRUE(sel->HasChangedQVSelector(S("WELL"), S("B2")));
  EXPECT_EQ(sel->Expression(), S("$WELL$ = 'B2'"));

  // Without placeholder the value replaces the whole expression.
  sel->SetExpressionMacro(S("$A$ > 1"));
  EXPECT_TRUE(sel->HasChangedQVSelector(S("Well"), S("$A$ > 5")));
  EXPECT_EQ(sel->Expression(), S("$A$ > 5"));
}
