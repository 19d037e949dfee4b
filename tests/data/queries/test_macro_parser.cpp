// The macro model and the macro parser on one record: references and their final
// texts, plausibility rules with their messages and the validation record,
// calculated fields with conditions, readiness, overwriting, last-valid groups and
// detection limits, system keywords, statistics, the quick path, object references
// and the coordinate functions.

#include <gtest/gtest.h>

#include <QUrl>
#include <cmath>

#include "../../model/tables/record_test_support.h"
#include "data/queries/coordinate_transformation.h"
#include "data/queries/macro_parser.h"
#include "data/queries/macro_parser_object.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// GoogleTest finds this overload through the namespace of QString, so it has to stand outside the
// unnamed namespace. With it, a failed comparison shows readable text in quotes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Every test gets a new table with one empty row and a new parser. Tests either call Final to see
// the text a macro turns into, or fill a formula set with Add and let the parser calculate the
// row.
class MacroParser : public ::testing::Test {
 protected:
  void SetUp() override {
    Table = TVClass_Table::CreateRoot();
    // The order of adding fixes the field indices that the tests use as plain numbers: NAME 0, A
    // 1, B 2, SUM 3, SMPNAME 4, DEPTH 5. A new field belongs at the end, or those numbers shift.
    TVClass_FieldDefs* f = Table->FieldDefs();
    f->AddTextFieldDef(S("NAME"), 40, S("Name"));
    // A and B keep values below a detection limit as negative numbers.
    f->AddDoubleFieldDef(S("A"), S("A"))->SetMesParamNegativeAllowed(false);
    f->AddDoubleFieldDef(S("B"), S("B"))->SetMesParamNegativeAllowed(false);
    f->AddDoubleFieldDef(S("SUM"), S("Sum"));
    f->AddTextFieldDef(S("SMPNAME"), 40, S("Sample"));
    f->AddDoubleFieldDef(S("DEPTH"), S("Depth"));
    // The table owns the row, so this pointer is valid only as long as the table lives.
    Row = Table->AppendRecord();
    Parser = TVClass_MacroParser::CreateRoot();
  }
  // The set keeps the formula; the returned pointer is for further settings. Overwriting is not
  // switched on here, so unless a test does so, a formula writes only into an empty destination.
  TVClass_CalcFormula* Add(TVClass_CalcFormulas& set, const char* formula, const char* destination) {
    TVClass_CalcFormula* f = set.AddFormula();
    f->SetFormula(S(formula));
    f->SetDestination(S(destination));
    f->SetActive(true);
    return f;
  }
  // The final macro of one numeric or text macro over the row's fields.
  QString Final(const char* macroText, TMacroType type = mpmact_Numeric) {
    // Clearing first lets one test call Final repeatedly: macros and references of the previous
    // call are gone, and Item(0) is the macro of the latest call.
    Parser->ClearParser();
    TVClass_Macro* m = Parser->Macros()->CheckAddMacro(S(macroText), type);
    // The references have to be collected from the macros first, since the following steps resolve
    // what stands in that collection: system keywords, then fields with the values of the row,
    // then plain numbers.
    Parser->CollectParameterReferences();
    Parser->ParseSystemParameters(Table.get(), Row, nullptr);
    Parser->ParseRecordStructureParameters(Table->FieldDefs());
    Parser->FillRecordStructureValues(Row);
    Parser->ParseConstantParameters();
    // Formatting has to precede building, because the final macro is put together from the
    // formatted values. Brackets around negative numbers and defaults for empty ones would
    // otherwise be missing.
    Parser->Macros()->FormatValues();
    Parser->Macros()->BuildFinalMacros();
    return m->FinalMacro();
  }
  // Members are destroyed in reverse order, so the parser goes before the table whose row and
  // field definitions it has worked with.
  std::unique_ptr<TVClass_Table> Table;
  TVClass_Record* Row = nullptr;
  std::unique_ptr<TVClass_MacroParser> Parser;
};

}  // namespace

TEST(Macro, ReferencesBecomeParametersWithTheirParts) {
  auto m = TVClass_Macro::CreateRoot();
  // Two uses of one reference give a single parameter, so its value is determined once and
  // inserted in both places.
  m->SetMacro(S("$A$+$A$*2"));
  m->PrepareMacroParameters();
  ASSERT_EQ(m->MacroParameters()->Count(), 1);

  // Reference is the input; the other members are the parts it must be split into, with an empty
  // text where a part is absent.
  struct Case {
    const char* Reference;
    const char* Parameter;
    const char* Before;
    const char* After;
    const char* Format;
    const char* Condition;
    TMacroParameterFormat Kind;
  };
  // In a condition the fields are written with "#", since "$" would end the reference, and come
  // out with "$". The format follows "@" or " ~": "D(1,5)" gives a default and "B(0.5)" a factor
  // for values below the limit. An unknown format such as "x" is kept as text but does not change
  // the kind.
  const Case cases[] = {
      {"$%COND[#DEPTH#>5]COUNT>DEPTH$", "COUNT>DEPTH", "", "", "", "$DEPTH$>5", mpfmt_without},
      {"$[ca. ]A[ m]$", "A", "ca. ", " m", "", "", mpfmt_without},
      {"$A@D(1,5)$", "A", "", "", "D(1,5)", "", mpfmt_UseDefaultValue},
      {"$A ~B(0.5)$", "A", "", "", "B(0.5)", "", mpfmt_CalcDetectionLimit},
      {"$%PI$", "%PI", "", "", "", "", mpfmt_without},
      {"$A@x$", "A", "", "", "x", "", mpfmt_without},
  };
  for (const Case& c : cases) {
    auto p = TVClass_MacroParameter::CreateRoot();
    p->SetParameterRelation(S(c.Reference));
    p->ParseRelation();
    EXPECT_EQ(p->Parameter(), S(c.Parameter)) << c.Reference;
    EXPECT_EQ(p->TextBefore(), S(c.Before)) << c.Reference;
    EXPECT_EQ(p->TextAfter(), S(c.After)) << c.Reference;
    EXPECT_EQ(p->Format(), S(c.Format)) << c.Reference;
    EXPECT_EQ(p->RecordCondition(), S(c.Condition)) << c.Reference;
    EXPECT_EQ(p->ParameterFormat(), c.Kind) << c.Reference;
  }
  auto p = TVClass_MacroParameter::CreateRoot();
  p->DetectStatisticType(S("variancecoeff"));
  EXPECT_EQ(p->StatisticType(), mpstat_VarianceCoeff);
  // An unknown name leaves the type found before and does not reset it.
  p->DetectStatisticType(S("median"));
  EXPECT_EQ(p->StatisticType(), mpstat_VarianceCoeff);
}

TEST_F(MacroParser, FinalMacrosOfNumericAndTextMacros) {
  Row->SetValue(1, S("4"));
  EXPECT_EQ(Final("$A$+$A$*2"), S("4+4*2"));
  EXPECT_EQ(Parser->Macros()->Item(0)->MacroParameters()->Count(), 1);
  // The brackets keep the minus sign of the value apart from the operator before it; plain
  // insertion would give "2--3". With the factor below, the magnitude is taken instead: 3 * 0.5 =
  // 1.5, without sign or brackets.
  Row->SetValue(2, S("-3"));
  EXPECT_EQ(Final("2-$B$"), S("2-(-3)"));
  EXPECT_EQ(Final("$SUM@D(1,5)$*2"), S("1.5*2"));   // the default of an empty numeric field
  EXPECT_EQ(Final("$SUM$+1"), S("0+1"));             // empty without default
  EXPECT_EQ(Final("$UNKNOWN$+1"), S("0+1"));         // untyped reads 0
  EXPECT_EQ(Final("1 $A$ $B"), S("1 4 $B"));         // the unmatched "$" stays
  EXPECT_EQ(Final("$%PI$"), S("3.14159265358979"));
  // A reference that is itself a number is taken as a constant, with the decimal comma turned into
  // a point.
  EXPECT_EQ(Final("$2,5$*2"), S("2.5*2"));
  // A below-limit value stays negative unless a factor is given.
  EXPECT_EQ(Final("$B@B(0.5)$"), S("1.5"));
  Row->SetValue(2, S("-99"));  // a placeholder code reads 0
  EXPECT_EQ(Final("$B$"), S("0"));
  // Text macros: prefix and suffix around a value, nothing for an empty one.
  EXPECT_EQ(Final("x$[ca. ]A[ m]$$[ca. ]SUM[ m]$", mpmact_Text), S("xca. 4 m"));
  // An unknown reference adds nothing to a text, whereas a numeric macro needs a 0 there to remain
  // calculable.
  EXPECT_EQ(Final("<$UNKNOWN$>", mpmact_Text), S("<>"));
}

TEST_F(MacroParser, ConditionMacrosReadASelectionRecord) {
  auto m = TVClass_Macro::CreateRoot();
  m->SetMacro(S("$A$ > $B$"));
  // For this type the values are not inserted into the text. Each reference is renamed to a field
  // "FLD<index>#<name>" of a selection record, and the record holds the values.
  m->SetMacroType(mpmact_Condition);
  m->PrepareMacroParameters();
  // No parser runs in this test, so the final values that it would supply are set by hand before
  // the macro is built.
  m->MacroParameters()->Item(0)->SetFinalValue(S("3"));
  m->MacroParameters()->Item(1)->SetFinalValue(S("2"));
  m->BuildFinalMacro();
  EXPECT_EQ(m->FinalMacro(), S("$FLD0#A$ > $FLD1#B$"));
  EXPECT_EQ(m->SelectionFieldDefs()->GetFieldName(1), S("FLD1#B"));
  EXPECT_EQ(m->SelectionRecord()->GetValue(0), S("3"));
}

TEST_F(MacroParser, SystemKeywordsAndStatistics) {
  // Only the side effect counts here: the call leaves its references in the parser, where they can
  // be inspected.
  Final("$%PI$+$%XYZ$");
  const TVClass_MacroParameters* refs = Parser->ParameterReferences();
  EXPECT_EQ(refs->FindMacroParameter(S("%PI"))->RecordValue(), S("3.14159265358979"));
  // An unknown keyword is marked as missing and does not raise an error.
  EXPECT_EQ(refs->FindMacroParameter(S("%XYZ"))->ParameterState(), mpast_ParameterMissing);

  // Each new row carries the same number in DEPTH and A. The row from SetUp stays empty in both,
  // so it must not count.
  for (const char* d : {"1", "6", "7", "9"}) {
    TVClass_Record* r = Table->AppendRecord();
    r->SetValue(5, S(d));
    r->SetValue(1, S(d));
  }
  // Of the depths 1, 6, 7 and 9, three are greater than 5.
  EXPECT_EQ(Final("$%COND[#DEPTH#>5]COUNT>DEPTH$"), S("3"));
  EXPECT_DOUBLE_EQ(Final("$MAX>A$").toDouble(), 9);
  EXPECT_EQ(Final("$SUM>A$"), S("0"));  // only MIN, MAX and COUNT over the table
}

TEST_F(MacroParser, PlausibilityRulesAndTheValidationRecord) {
  auto rules = TVClass_Plausibilities::CreateRoot();
  TVClass_Plausibility* neg = rules->AddPlausibility();
  // The field in square brackets ties the rule to a column: "[A]" leads to the destination index 1
  // checked below, "[B]" to 2.
  neg->SetName(S("Negative [A]"));
  neg->SetFormula(S("$A$ < 0"));
  neg->SetMessageMacro(S("A is $A$"));
  TVClass_Plausibility* big = rules->AddPlausibility();
  big->SetName(S("Too big [B]"));
  big->SetFormula(S("$B$ > 100"));
  big->SetMessageMacro(S("B too big"));
  TVClass_Plausibility* lock = rules->AddPlausibility();
  lock->SetFormula(S("$NAME$ = 'locked'"));
  // This rule has no message; its effect is read through HasPlausibleReadOnlyCondition.
  lock->SetPlausiType(pt_RecordReadOnly);
  TVClass_Plausibility* off = rules->AddPlausibility();
  off->SetFormula(S("1=1"));
  off->SetPlausiEnabled(false);
  TVClass_Plausibility* unknown = rules->AddPlausibility();
  unknown->SetFormula(S("$NOFIELD$ > 1"));
  unknown->SetMessageMacro(S("never"));

  // The second argument is a bit mask with one bit per rule type. The parser fills its own
  // collection with copies, so running them leaves the definitions as they were.
  Parser->InitializePlausibilities(rules.get(), (1u << pt_Error) | (1u << pt_RecordReadOnly));
  ASSERT_EQ(Parser->Plausibilities()->Count(), 4);  // the disabled rule is not copied
  Row->SetValue(1, S("-2"));
  Row->SetValue(2, S("500"));
  Row->SetValue(0, S("locked"));
  Parser->CalculateRecordPlausibilities(Row);
  const TVClass_Plausibility* copy = Parser->Plausibilities()->Plausibility(0);
  EXPECT_TRUE(copy->RecordConditionTrue());
  // Once the rule has run, the copy holds the finished message in place of the macro, with the
  // negative value in brackets as in numeric macros.
  EXPECT_EQ(copy->MessageMacro(), S("A is (-2)"));
  EXPECT_EQ(copy->FDestFieldIndex, 1);
  EXPECT_EQ(neg->MessageMacro(), S("A is $A$"));  // the definition is untouched
  EXPECT_TRUE(Parser->HasPlausibleReadOnlyCondition());
  // A rule over an unknown reference is removed: not calculated, no message.
  EXPECT_EQ(Parser->Plausibilities()->Plausibility(3)->FPlausiState, pstate_notCalculated);

  // Without the read-only bit the lock rule is left out, although NAME still holds "locked".
  Parser->InitializePlausibilities(rules.get(), 1u << pt_Error);
  Parser->CalculateRecordPlausibilities(Row);
  TTV_ValidInfo info;
  Parser->SetPlausibilityValidInfo(info);
  EXPECT_FALSE(info.IsValid);
  const QString crlf2 = S("\r\n\r\n");
  // The message is a heading followed by the text of every rule that applied, in rule order and
  // parted by blank lines.
  EXPECT_EQ(info.ErrorMessage, GetMsgText(7491) + crlf2 + S("A is (-2)") + crlf2 + S("B too big"));
  // Both A and B break a rule, and the field reported is that of the later rule, B.
  EXPECT_EQ(info.InFieldIndex, 2);

  Row->SetValue(1, S("3"));
  Row->SetValue(2, S("5"));
  // The copies are made afresh, because the last run replaced their message macros with finished
  // texts.
  Parser->InitializePlausibilities(rules.get(), 1u << pt_Error);
  Parser->CalculateRecordPlausibilities(Row);
  EXPECT_FALSE(Parser->Plausibilities()->Plausibility(0)->RecordConditionTrue());
  TTV_ValidInfo ok;
  Parser->SetPlausibilityValidInfo(ok);
  EXPECT_TRUE(ok.IsValid);
}

TEST_F(MacroParser, FormulasCalculateAndWrite) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  Add(*set, "$A$ + $B$", "SUM");
  // Overwriting is allowed, so it is the failed calculation alone that protects B: the division by
  // zero sets the error state and B keeps its 2.
  Add(*set, "$A$ / 0", "B")->SetOverwrite(true);
  TVClass_CalcFormula* text = Add(*set, "S-$A$", "SMPNAME");
  // With this setting the result is the text itself. "S-$A$" becomes "S-1.5" and is not evaluated
  // as a subtraction.
  text->SetProvideText(true);
  TVClass_CalcFormula* conditional = Add(*set, "$A$ * 10", "SUM");
  // 1.5 is not greater than 100, so this formula is skipped and the 3.5 of the first one stays in
  // SUM.
  conditional->SetCondition(S("$A$ > 100"));
  Row->SetValue(1, S("1.5"));
  Row->SetValue(2, S("2"));
  // All bits start set, so a bit that the calculation clears can be seen.
  TMESSaveOptions save = 0xff;
  // The -1 means that no particular field triggered the calculation.
  Parser->CalculateRecordFormulas(set.get(), Row, -1, save);
  EXPECT_EQ(Row->GetValue(3), S("3.5"));
  EXPECT_EQ(Row->GetValue(4), S("S-1.5"));
  EXPECT_EQ(Row->GetValue(2), S("2"));
  EXPECT_EQ(Parser->Formulas()->Formula(1)->CalculationState, tfcalcs_CalculatedError);
  EXPECT_EQ(Parser->Formulas()->Formula(3)->CalculationState, tfcalcs_NotCalculatedConditionFalse);
  EXPECT_EQ(save & (1u << msop_WithOutMESREGUpdate), 0u);  // a formula writes SMPNAME
  EXPECT_EQ(Row->GetRecordState(), trst_update);
  // Only fields that were written are listed. B, whose formula failed, is missing.
  EXPECT_EQ(Parser->FCalculatedFields, (QList<qint32>{3, 4}));

  // NULL empties the destination, with overwriting or into an empty field.
  auto nul = TVClass_CalcFormulas::CreateRoot();
  // The state must be that of a normal calculation, so an emptied field is not taken for a failed
  // one.
  Add(*nul, "NULL", "SUM")->SetOverwrite(true);
  Parser->CalculateRecordFormulas(nul.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S(""));
  EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationState, tfcalcs_Calculated);

  // A value equal in number is not written again.
  Row->SetValue(3, S("3.50"));
  Parser->CalculateRecordFormulas(set.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S("3.50"));
}

TEST_F(MacroParser, AnImportedRowNotesTheValuesFormulasWrote) {
  auto info = TVClass_VMesImportRecordInfo::CreateRoot();
  // The plain pointer is taken before the move, as info is empty afterwards and the row then owns
  // the object.
  TVClass_VMesImportRecordInfo* import = info.get();
  Row->SetRecordClassData(std::move(info));
  auto set = TVClass_CalcFormulas::CreateRoot();
  Add(*set, "$A$ * 2", "SUM");
  Add(*set, "$A$ * 3", "B");  // B has a value and no overwriting: not written
  Row->SetValue(1, S("2"));
  Row->SetValue(2, S("7"));
  Parser->CalculateRecordFormulas(set.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S("4"));
  // The note is filed under the field index, 3 for SUM, and marks the value as calculated rather
  // than imported.
  const TVClass_VMesImportRecordValueInfo* written = import->ValueInfos()->FindValueInfo(3);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->UpdateState(), gmius_Calculate);
  EXPECT_EQ(import->ValueInfos()->FindValueInfo(2), nullptr);
}

TEST_F(MacroParser, OverwriteCompletenessAndLastValid) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  // SUM already holds 1, so this formula is calculated but its 8 is not written.
  Add(*set, "$A$ * 2", "SUM");
  TVClass_CalcFormula* complete = Add(*set, "$A$ + $B$", "SUM");
  // B is empty, so the inputs are incomplete and the formula is not calculated at all. Without the
  // setting the empty field would read 0.
  complete->SetOnlyComplete(true);
  TVClass_CalcFormula* eventOnly = Add(*set, "$A$ * 9", "B");
  // A formula with an event field is left out of a run with -1. It takes part once the index of
  // that field is passed, here 0 for NAME, and then writes 4 * 9 = 36 into the empty B.
  eventOnly->SetEventField(S("NAME"));
  Row->SetValue(1, S("4"));
  Row->SetValue(3, S("1"));
  Parser->CalculateRecordFormulas(set.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S("1"));
  EXPECT_EQ(Parser->Formulas()->Count(), 2);  // the event formula waits for its field
  EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationState, tfcalcs_CalculatedNoOverwrite);
  EXPECT_EQ(Parser->Formulas()->Formula(1)->CalculationState, tfcalcs_NotCalculatedOnlyComplete);
  Parser->CalculateRecordFormulas(set.get(), Row, 0);
  EXPECT_EQ(Row->GetValue(2), S("36"));

  auto group = TVClass_CalcFormulas::CreateRoot();
  TVClass_CalcFormula* first = Add(*group, "$A$ * 2", "SUM");
  TVClass_CalcFormula* second = Add(*group, "$A$ * 3", "SUM");
  // With this setting, formulas for the same destination form a group in which the last valid
  // result wins. Both are valid here, 8 and 12, so 12 is written and the first is marked as not
  // the last valid one.
  for (TVClass_CalcFormula* f : {first, second}) {
    f->SetLastValid(true);
    f->SetOverwrite(true);
  }
  Parser->CalculateRecordFormulas(group.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S("12"));
  EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationState, tfcalcs_CalculatedNotLastValid);
}

TEST_F(MacroParser, SumsBelowTheDetectionLimit) {
  struct Case {
    TCalcFormulaDTL Type;
    const char* Result;
  };
  // The inputs -0.2 and -0.5 stand for "below 0.2" and "below 0.5", so their sum is not -0.7. The
  // type picks the replacement: zero, the fixed 0.05, the larger limit or the smaller one. The
  // last two stay negative, so the result still reads as below a limit.
  const Case cases[] = {{tcfdtl_zero, "0"}, {tcfdtl_value, "0.05"}, {tcfdtl_max, "-0.5"}, {tcfdtl_min, "-0.2"}};
  for (const Case& c : cases) {
    auto set = TVClass_CalcFormulas::CreateRoot();
    TVClass_CalcFormula* f = Add(*set, "$A$ + $B$", "SUM");
    f->SetDTLType(c.Type);
    f->SetDetectionLimitValue(S("0.05"));
    f->SetOverwrite(true);
    Row->SetValue(1, S("-0.2"));
    Row->SetValue(2, S("-0.5"));
    Parser->CalculateRecordFormulas(set.get(), Row, -1);
    EXPECT_EQ(Parser->Formulas()->Formula(0)->CalculationResult, S(c.Result)) << int(c.Type);
  }
}

TEST_F(MacroParser, MeansAndTheQuickPath) {
  Row->SetValue(1, S("2"));
  Row->SetValue(2, S("4"));
  auto set = TVClass_CalcFormulas::CreateRoot();
  Add(*set, "$A+B;A*B;NOFIELD@M$", "SUM");  // (6 + 8) / 2; the unknown part is left out
  Parser->CalculateRecordFormulas(set.get(), Row, -1);
  EXPECT_EQ(Row->GetValue(3), S("7"));

  bool ok = false;
  // The quick path is a static call that needs only the row and its field definitions, no parser
  // object or formula set: 2 * 4 + 1 = 9.
  EXPECT_DOUBLE_EQ(TVClass_MacroParser::CalculateRecordFormulaValue(S("$A$*$B$+1"), Row, Table->FieldDefs(), ok, 0), 9);
  EXPECT_TRUE(ok);
  Row->SetValue(2, QString());
  // An empty field makes the calculation fail through the flag, so the returned number is not
  // looked at.
  TVClass_MacroParser::CalculateRecordFormulaValue(S("$A$*$B$"), Row, Table->FieldDefs(), ok, 0);
  EXPECT_FALSE(ok);
  // With this option bit the empty B counts as 0, so the same kind of gap gives 2 + 0 = 2 and
  // success.
  EXPECT_DOUBLE_EQ(TVClass_MacroParser::CalculateRecordFormulaValue(S("$A$+$B$"), Row, Table->FieldDefs(), ok,
                                                                     1u << trecfcopt_EmptyValuesToZero),
                   2);
  EXPECT_TRUE(ok);
}

TEST(MacroParserObjects, DesignProfiles) {
  const std::vector<TDesignProfileRow> rows = {{0, "10"}, {1, "20"}, {3, "40"}};
  // The area adds trapezoids between the rows and interpolates at the end depth. From 0 to 1 it is
  // (10 + 20) / 2 = 15; at depth 2 the value is 30, so the next piece is (20 + 30) / 2 = 25,
  // together 40.
  EXPECT_EQ(DesignProfileArea(rows, 2), S("40"));
  EXPECT_EQ(DesignProfileArea(rows, 1), S("15"));
  // Depth 5 lies below the last row at 3. The result is empty, not a sum of the part that is
  // known.
  EXPECT_EQ(DesignProfileArea(rows, 5), S(""));
  EXPECT_EQ(DesignProfileValueAtDepth(rows, 2), S("30"));
  EXPECT_EQ(DesignProfileValueAtDepth(rows, 1), S("20"));
  EXPECT_EQ(DesignProfileValueAtDepth(rows, 4), S(""));
  // One of the two neighbours has no value, so there is nothing to interpolate and the 1 above is
  // not carried down.
  EXPECT_EQ(DesignProfileValueAtDepth({{0, "1"}, {2, ""}}, 1), S(""));
}

TEST(CoordinateTransformation, OnlineRequestAndAnswer) {
  SetCoordinateTransformationEndpoint(QString());
  EXPECT_TRUE(CoordinateTransformationRequestURL(25832, 4326, 350000.5, 5600000).isEmpty());
  // Starting from 0 makes it visible that the call itself sets both results to NaN.
  double x = 0, y = 0;
  TransformCoordinateOnline(25832, 4326, 350000.5, 5600000, x, y);  // switched off: nothing is sent
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));

  // The slash at the end must not be doubled where the path is joined on.
  SetCoordinateTransformationEndpoint(S("https://geo.example/"));
  const QString url = CoordinateTransformationRequestURL(25832, 4326, 350000.5, 5600000);
  EXPECT_TRUE(url.startsWith(S("https://geo.example/grs/rest/geocoding/geometry/transform.json?data=%7B")));
  const QString data = QUrl::fromPercentEncoding(url.mid(url.indexOf(u'=') + 1).toLatin1());
  // The northing has to appear with all its digits and not in exponent form such as 5.6e+06.
  EXPECT_TRUE(data.contains(S("\"coordinates\":[350000.5,5600000]")));
  EXPECT_TRUE(data.contains(S("\"name\":\"EPSG:25832\"")));
  EXPECT_TRUE(data.contains(S("\"targetCrs\":\"EPSG:4326\"")));
  // The JSON must be percent-encoded in full, since quotes, braces and blanks may not stand raw in
  // a URL.
  EXPECT_FALSE(url.contains(u'"') || url.contains(u'{') || url.contains(u' '));
  // The endpoint is shared by the whole process, so it is switched off again for the tests that
  // follow.
  SetCoordinateTransformationEndpoint(QString());

  ParseCoordinateTransformationAnswer(S(R"({"geometry":{"coordinates":[7.1, 50.5]}})"), x, y);
  EXPECT_DOUBLE_EQ(x, 7.1);
  EXPECT_DOUBLE_EQ(y, 50.5);
  // x and y still hold the pair read before. An answer without coordinates must replace it with
  // NaN, or an old position would pass for a new one.
  ParseCoordinateTransformationAnswer(S("no pair"), x, y);
  EXPECT_TRUE(std::isnan(x) && std::isnan(y));
}

// The queries convert nothing themselves: what the hooks answer is what the functions give.
TEST(CoordinateTransformation, LocalConversionAndAreasGoThroughTheHooks) {
  // The three cases are no hooks at all, hooks whose conversion reports failure, and hooks that
  // answer.
  struct Case {
    const char* name;
    bool withHooks;
    bool converts;
    bool inArea;
  };
  for (const Case& c : {Case{"no hooks", false, false, false}, Case{"failing conversion", true, false, false},
                        Case{"conversion and area", true, true, true}}) {
    SCOPED_TRACE(c.name);
    // No code in use is 0, so a 0 after the calls means that the hook was not reached.
    qint32 seenSource = 0, seenDest = 0, seenAreaCode = 0;
    TCoordinateTransformationHooks hooks;
    if (c.withHooks) {
      // The functions capture variables of this loop pass by reference, but the installed hooks
      // outlast the pass. They must be replaced before anything calls them again, which the next
      // pass or the reset after the loop does.
      hooks.Convert2D = [&](qint32 ASource, qint32 ADest, double X, double Y, double& OutX, double& OutY) {
        seenSource = ASource;
        seenDest = ADest;
        // The outputs are left untouched on failure, so the NaN expected below has to come from
        // the calling function.
        if (!c.converts) return false;
        // The different offsets for x and y would reveal swapped axes.
        OutX = X + 1;
        OutY = Y + 2;
        return true;
      };
      hooks.PointInArea = [&](qint32 AEPSG, double X, double Y) {
        seenAreaCode = AEPSG;
        return c.inArea && X == 10 && Y == 20;
      };
      hooks.UnitName = [&](qint32 AEPSG) { return AEPSG == 2263 ? QStringLiteral("ft") : QString(); };
    }
    SetCoordinateTransformationHooks(hooks);
    double x = 0, y = 0;
    TransformCoordinateLocal(25832, 4326, 10, 20, x, y);
    if (c.converts) {
      EXPECT_DOUBLE_EQ(x, 11);
      EXPECT_DOUBLE_EQ(y, 22);
    } else {
      EXPECT_TRUE(std::isnan(x) && std::isnan(y));
    }
    EXPECT_EQ(PointInEPSGArea(31467, 10, 20), c.inArea);
    // The codes arrive in the failing case too: a conversion that fails has still been asked.
    EXPECT_EQ(seenSource, c.withHooks ? 25832 : 0);
    EXPECT_EQ(seenDest, c.withHooks ? 4326 : 0);
    EXPECT_EQ(seenAreaCode, c.withHooks ? 31467 : 0);
    EXPECT_EQ(EPSGUnitName(2263), c.withHooks ? QStringLiteral("ft") : QString());
  }
  // Removes the last pass's functions, whose captured variables no longer exist.
  SetCoordinateTransformationHooks({});
}

TEST(CoordinateTransformation, LocalConversionAndAreas) {
  // This test installs the real conversion itself, since the one before leaves no hooks behind.
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  double lon = 0, lat = 0;
  TransformCoordinateLocal(25832, 4326, 350000, 5600000, lon, lat);
  // The easting lies 150 km west of the zone's central meridian at 9 degrees, about 2.1 degrees at
  // this latitude, hence 6.9. Longitude comes out first and latitude second. The tolerance of 0.1
  // checks plausibility, not precision.
  EXPECT_NEAR(lon, 6.9, 0.1);
  EXPECT_NEAR(lat, 50.5, 0.1);
  EXPECT_TRUE(PointInEPSGArea(25832, 350000, 5600000));
  // The negative northing would lie south of the equator, outside the area of this northern zone.
  EXPECT_FALSE(PointInEPSGArea(25832, 350000, -5600000));
  // An unknown code gives NaN here and an empty unit name below, and neither call throws.
  TransformCoordinateLocal(999999, 4326, 1, 1, lon, lat);
  EXPECT_TRUE(std::isnan(lon));
  EXPECT_EQ(EPSGUnitName(25832), QStringLiteral("m"));
  EXPECT_EQ(EPSGUnitName(999999), QString());
}
