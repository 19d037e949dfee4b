// The macro parser on one record: plausibility rules with their messages and the
// validation record, and calculated fields with conditions, readiness, overwriting,
// last-valid groups and detection limits.

#include <gtest/gtest.h>

#include "../../model/tables/record_test_support.h"
#include "data/queries/macro_parser.h"
#include "model/framework/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class MacroParser : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = TVClass_Table::CreateRoot();
    TVClass_FieldDefs* f = Table->FieldDefs();
    f->AddTextFieldDef(S("NAME"), 40, S("Name"));
    f->AddDoubleFieldDef(S("A"), S("A"));
    f->AddDoubleFieldDef(S("B"), S("B"));
    f->AddDoubleFieldDef(S("SUM"), S("Sum"));
    f->AddTextFieldDef(S("SMPNAME"), 40, S("Sample"));
    Row = Table->AppendRecord();
    Parser = TVClass_MacroParser::CreateRoot();
  }
  TVClass_CalcFormula* Add(TVClass_CalcFormulas& set, const char* formula, const char* destination) {
    TVClass_CalcFormula* f = set.AddFormula();
    f->SetFormula(S(formula));
    f->SetDestination(S(destination));
    f->SetActive(true);
    return f;
  }
  std::unique_ptr<TVClass_Table> Table;
  TVClass_Record* Row = nullptr;
  std::unique_ptr<TVClass_MacroParser> Parser;
};

}  // namespace

TEST_F(MacroParser, PlausibilityRulesAndTheValidationRecord) {
  auto rules = TVClass_Plausibilities::CreateRoot();
  TVClass_Plausibility* neg = rules->AddPlausibility();
  neg->SetName(S("Negative [A]"));
  neg->SetFormula(S("$A$ < 0"));
  neg->SetMessageMacro(S("A is $A$"));
  TVClass_Plausibility* lock = rules->AddPlausibility();
  lock->SetFormula(S("$NAME$ = 'locked'"));
  lock->SetPlausiType(pt_RecordReadOnly);
  TVClass_Plausibility* off = rules->AddPlausibility();
  off->SetFormula(S("1=1"));
  off->SetPlausiEnabled(false);
  TVClass_Plausibility* broken = rules->AddPlausibility();
  broken->SetFormula(S("$A$ +"));

  Parser->InitializePlausibilities(rules.get(), (1u << pt_Error) | (1u << pt_RecordReadOnly));
  ASSERT_EQ(Parser->Plausibilities()->Count(), 3);  // the disabled rule is not copied
  Row->SetValue(1, S("-2"));
  Row->SetValue(0, S("locked"));
  Parser->CalculateRecordPlausibilities(Row);
  const TVClass_Plausibility* copy = Parser->Plausibilities()->Plausibility(0);
  EXPECT_TRUE(copy->RecordConditionTrue());
  EXPECT_EQ(copy->MessageMacro(), S("A is -2"));
  EXPECT_EQ(copy->FDestFieldIndex, 1);
  EXPECT_EQ(neg->MessageMacro(), S("A is $A$"));  // the definition is untouched
  EXPECT_TRUE(Parser->HasPlausibleReadOnlyCondition());
  EXPECT_EQ(Parser->Plausibilities()->Plausibility(2)->FPlausiState, pstate_Calculated);

  TTV_ValidInfo info;
  Parser->SetPlausibilityValidInfo(info);
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.ErrorMessage.startsWith(GetMsgText(7491) + S("\r\n\r\nA is -2")));
  Row->SetValue(1, S("3"));
  Parser->CalculateRecordPlausibilities(Row);
  EXPECT_FALSE(Parser->Plausibilities()->Plausibility(0)->RecordConditionTrue());
}

TEST_F(MacroParser, FormulasCalculateAndWrite) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  Add(*set, "$A$ + $B$", "SUM");
  Add(*set, "$A$ / 0", "B")->SetOverwrite(true);
  TVClass_CalcFormula* text = Add(*set, "S-$A$", "SMPNAME");
  text->SetProvideText(true);
  TVClass_CalcFormula* conditional = Add(*set, "$A$ * 10", "SUM");
  conditional->SetCondition(S("$A$ > 100"));
  Row->SetValue(1, S("1.5"));
  Row->SetValue(2, S("2"));
  quint32 save = 0xff;
  Parser->CalculateRecordFormulas(set.get(), Row, -1, save);
  EXPECT_EQ(Row->GetValue(3), S("3.5"));
  EXPECT_EQ(Row->GetValue(4), S("S-1.5"));
  EXPECT_EQ(Row->GetValue(2), S("2"));
  EXPECT_EQ(Parser->Formulas()->Formula(1)->CalculationState, tfcalcs_CalculatedError);
  EXPECT_EQ(Parser->Formulas()->Formula(1)->CalculationError, S("Division durch Null"));
  EXPECT_EQ(Parser->Formulas()->Formula(3)->CalculationState, tfcalcs_NotCalculatedConditionFalse);
  EXPECT_EQ(save & (1u << 2), 0u);  // SMPNAME was written
  EXPECT_EQ(Row->GetRecordState(), trst_update);
  EXPECT_EQ(Parser->FCalculatedFields, (QList<qint32>{3, 4}));
}

TEST_F(MacroParser, OverwriteCompletenessAndLastValid) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  Add(*set, "$A$ * 2", "SUM");
  TVClass_CalcFormula* complete = Add(*set, "$A$ + $B$", "SUM");
  complete->SetOnlyComplete(true);
  Row->SetValue(1, S("4"));
  Row->SetValue(3, S("1"));
  quint32 save = 0;
  Parser->CalculateRecordFormulas(set.get(), Row, -1, save);
  EXPECT_EQ(Row->GetValue(3), S("1"));
  EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationState, tfcalcs_CalculatedNoOverwrite);
  EXPECT_EQ(Parser->Formulas()->Formula(0)->GetCalculationStateHint(), GetMsgText(8801));
  EXPECT_EQ(Parser->Formulas()->Formula(1)->CalculationState, tfcalcs_NotCalculatedOnlyComplete);

  auto group = TVClass_CalcFormulas::CreateRoot();
  TVClass_CalcFormula* first = Add(*group, "$A$ * 2", "SUM");
  TVClass_CalcFormula* second = Add(*group, "$A$ * 3", "SUM");
  for (TVClass_CalcFormula* f : {first, second}) {
    f->SetLastValid(true);
    f->SetOverwrite(true);
  }
  Parser->CalculateRecordFormulas(group.get(), Row, -1, save);
  EXPECT_EQ(Row->GetValue(3), S("12"));
  EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationState, tfcalcs_CalculatedNotLastValid);
  EXPECT_EQ(Parser->Formulas()->Formula(0)->GetCalculationStateHint(), GetMsgText(8802));
}

TEST_F(MacroParser, SumsBelowTheDetectionLimit) {
  struct Case {
    TCalcFormulaDTL Type;
    const char* Result;
  };
  const Case cases[] = {{tcfdtl_zero, "0"}, {tcfdtl_value, "0.05"}, {tcfdtl_max, "-0.5"}, {tcfdtl_min, "-0.2"}};
  for (const Case& c : cases) {
    auto set = TVClass_CalcFormulas::CreateRoot();
    TVClass_CalcFormula* f = Add(*set, "$A$ + $B$", "SUM");
    f->SetDTLType(c.Type);
    f->SetDetectionLimitValue(S("0.05"));
    f->SetOverwrite(true);
    Row->SetValue(1, S("-0.2"));
    Row->SetValue(2, S("-0.5"));
    quint32 save = 0;
    Parser->CalculateRecordFormulas(set.get(), Row, -1, save);
    EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationResult, S(c.Result)) << int(c.Type);
  }
}
