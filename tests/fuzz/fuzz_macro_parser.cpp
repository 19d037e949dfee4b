// The macro parser: formulas, plausibility conditions and messages as they come from
// definition files, evaluated on a small record. Input: a formula, a condition, a
// message, a mode byte, then field values for the record's five fields; the answer
// of the transformation service is read from the rest.
#include "data/queries/coordinate_transformation.h"
#include "data/queries/macro_parser.h"
#include "fuzz_common.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString formula = in.Text();
  const QString condition = in.Text();
  const QString message = in.Text();
  const uint8_t mode = in.Byte();
  auto table = TVClass_Table::CreateRoot();
  TVClass_FieldDefs* defs = table->FieldDefs();
  defs->AddTextFieldDef(QStringLiteral("INVID"), 16, QStringLiteral("INVID"));
  defs->AddDoubleFieldDef(QStringLiteral("A"), QStringLiteral("A"))->SetMesParamNegativeAllowed(mode & 1);
  defs->AddDoubleFieldDef(QStringLiteral("B"), QStringLiteral("B"));
  defs->AddTextFieldDef(QStringLiteral("T"), 40, QStringLiteral("T"));
  defs->AddDoubleFieldDef(QStringLiteral("DEPTH"), QStringLiteral("Depth"));
  for (qint32 r = 0; r < 2; ++r) {
    TVClass_Record* row = table->AppendRecord();
    for (qint32 f = 0; f < 5 && !in.AtEnd(); ++f) row->SetValue(f, in.Text());
  }
  TVClass_Record* row = table->GetRecord(0);
  fuzz::Run([&] {
    auto parser = TVClass_MacroParser::CreateLocal();
    auto formulas = TVClass_CalcFormulas::CreateRoot();
    TVClass_CalcFormula* f = formulas->AddFormula();
    f->SetFormula(formula);
    f->SetCondition(condition);
    f->SetDestination(QStringLiteral("B"));
    f->SetActive(true);
    f->SetOverwrite(true);
    f->SetProvideText(mode & 2);
    f->SetLastValid(mode & 4);
    parser->FormulaCalculationOptions = mode >> 3;
    parser->CalculateRecordFormulas(formulas.get(), row, -1);
  });
  fuzz::Run([&] {
    auto parser = TVClass_MacroParser::CreateLocal();
    auto rules = TVClass_Plausibilities::CreateRoot();
    TVClass_Plausibility* rule = rules->AddPlausibility();
    rule->SetFormula(condition);
    rule->SetMessageMacro(message);
    rule->SetName(message);
    parser->InitializePlausibilities(rules.get(), 7);
    parser->CalculateRecordPlausibilities(row, mode & 3);
    TTV_ValidInfo info;
    parser->SetPlausibilityValidInfo(info);
  });
  fuzz::Run([&] {
    bool ok = false;
    TVClass_MacroParser::CalculateRecordFormulaValue(formula, row, defs, ok, mode & 1);
  });
  fuzz::Run([&] {
    double x = 0, y = 0;
    ParseCoordinateTransformationAnswer(QString::fromUtf8(in.Rest()), x, y);
  });
}
