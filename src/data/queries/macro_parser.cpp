#include "data/queries/macro_parser.h"

#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_macros.h"
#include "core/text_search.h"
#include "model/framework/valid_info.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MacroParser, TV_Vardok, 1099)

namespace {

// The sentinel codes of measurement fields are no values below a detection limit.
bool IsBelowDetectionLimit(double v) { return v < 0 && v != -77 && v != -88 && v != -99 && v != -66; }

struct TParameter {
  QString Reference;  // "$NAME$" as written
  qint32 FieldIndex = -1;
  QString Value;
};

std::vector<TParameter> Parameters(const QString& AFormula, const TVClass_Record* ARecord) {
  QStringList refs;
  StrExtractDollarNames(AFormula, refs, nullptr, false, true, true);
  std::vector<TParameter> out;
  for (const QString& ref : std::as_const(refs)) {
    bool seen = false;
    for (const TParameter& p : out) seen = seen || p.Reference.compare(ref, Qt::CaseInsensitive) == 0;
    if (seen) continue;
    TParameter p;
    p.Reference = ref;
    p.FieldIndex = ARecord->FindFieldIndex(ref.mid(1, ref.size() - 2));
    if (p.FieldIndex >= 0) p.Value = ARecord->GetValue(p.FieldIndex);
    out.push_back(p);
  }
  return out;
}

}  // namespace

void TVClass_MacroParser::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FPlausibilities = TVClass_Plausibilities::CreateRuntime(this);
  FFormulas = TVClass_CalcFormulas::CreateRuntime(this);
}

void TVClass_MacroParser::FreeRuntimeData() {
  FFormulas.reset();
  FPlausibilities.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_MacroParser::ExpandFieldMacros(const QString& AText, const TVClass_Record* ARecord) {
  QString result = AText;
  for (const TParameter& p : Parameters(AText, ARecord)) {
    if (p.FieldIndex >= 0) result.replace(p.Reference, p.Value, Qt::CaseInsensitive);
  }
  return result;
}

// ---- Plausibility rules -------------------------------------------------------------------

void TVClass_MacroParser::InitializePlausibilities(const TVClass_Plausibilities* ARuleSet, TPlausiTypes ATypes) {
  FPlausibilities->FreeAll();
  for (qint32 i = 0; ARuleSet && i < ARuleSet->Count(); ++i) {
    const TVClass_Plausibility* rule = ARuleSet->Plausibility(i);
    if (rule && rule->PlausiEnabled() && (ATypes & (1u << rule->PlausiType())))
      FPlausibilities->AddClassCopyToCollection(rule);
  }
}

void TVClass_MacroParser::CalculateRecordPlausibilities(const TVClass_Record* ARecord,
                                                        TPlausibilityCalculationOptions /*AOptions*/) {
  const TVClass_FieldDefs* defs = ARecord->GetFieldDefs();
  for (qint32 i = 0; i < FPlausibilities->Count(); ++i) {
    TVClass_Plausibility* rule = FPlausibilities->Plausibility(i);
    rule->FPlausiState = pstate_notCalculated;
    try {
      QString condition = rule->Formula();
      condition.replace(u',', u'.');
      const bool result = EvaluateRecordCondition(condition, ARecord, defs);
      rule->FIsPlausible = rule->IsPlausibleCondition(result);
      rule->FPlausiState = pstate_Calculated;
    } catch (const std::exception&) {
      rule->FPlausiState = pstate_CalcException;
    }
    rule->SetMessageMacro(ExpandFieldMacros(rule->MessageMacro(), ARecord));
    const QString field = StrGetLastEnclosed(rule->Name(), u'[', u']');
    if (!field.isEmpty() && defs) rule->FDestFieldIndex = defs->FindFieldIndex(field);
  }
}

bool TVClass_MacroParser::HasPlausibleReadOnlyCondition() const {
  for (qint32 i = 0; i < FPlausibilities->Count(); ++i) {
    const TVClass_Plausibility* rule = FPlausibilities->Plausibility(i);
    if (rule->PlausiType() == pt_RecordReadOnly && rule->RecordConditionTrue()) return true;
  }
  return false;
}

void TVClass_MacroParser::SetPlausibilityValidInfo(TTV_ValidInfo& AValidInfo) const {
  AValidInfo.ErrorMessage.clear();
  QStringList messages;
  for (qint32 i = 0; i < FPlausibilities->Count(); ++i) {
    const TVClass_Plausibility* rule = FPlausibilities->Plausibility(i);
    if (!rule->RecordConditionTrue()) continue;
    messages.append(rule->MessageMacro());
    AValidInfo.InFieldIndex = rule->FDestFieldIndex;
  }
  if (messages.isEmpty()) return;
  const QString separator = QStringLiteral("\r\n\r\n");
  AValidInfo.ErrorMessage = GetMsgText(AValidInfo.IsWarning ? 3527 : 7491) + separator + messages.join(separator);
  AValidInfo.IsValid = false;
}

// ---- Calculated fields --------------------------------------------------------------------

void TVClass_MacroParser::CalculateRecordFormulas(const TVClass_CalcFormulas* AFormulas, TVClass_Record* ARecord,
                                                  qint32 ATriggerFieldIndex, quint32& ASaveOptions,
                                                  TFormulaCalculationOptions AOptions) {
  FFormulas->FreeAll();
  FCalculatedFields.clear();
  FFormulaActions.clear();
  const TVClass_FieldDefs* defs = ARecord->GetFieldDefs();
  if (!AFormulas || !defs) return;
  auto has = [AOptions](TFormulaCalculationOption o) { return (AOptions & (1u << o)) != 0; };
  const QString trigger = ATriggerFieldIndex >= 0 ? defs->GetFieldName(ATriggerFieldIndex) : QString();
  for (qint32 i = 0; i < AFormulas->Count(); ++i) {
    const TVClass_CalcFormula* source = AFormulas->Formula(i);
    if (!source || source->Formula().isEmpty() || !source->Active()) continue;
    if (source->ExecuteOnDuplicate() && !has(trecfcopt_OnRecordDuplicate)) continue;
    if (!source->EventField().isEmpty() && !has(trecfcopt_ObjectIgnoreEventFields) &&
        source->EventField().compare(trigger, Qt::CaseInsensitive) != 0)
      continue;
    const qint32 destination = defs->FindFieldIndex(source->Destination());
    if (destination < 0) continue;
    if (source->ExecuteOnDestReadOnly() && !defs->FieldDef(destination)->IsReadOnly()) continue;
    if (has(trecfcopt_DataTypeLabCondition) && !ARecord->MES_IsLabCreated(destination)) continue;
    auto* F = static_cast<TVClass_CalcFormula*>(FFormulas->AddClassCopyToCollection(source));
    F->DestinationFieldIndex = destination;
    F->DestinationField->AssignClass(defs->FieldDef(destination));
    CalculateFormula(F, ARecord, AOptions);
    if (F->CalculationState == tfcalcs_Calculated && !F->LastValid()) WriteResult(F, ARecord);
  }
  // Of several last-valid formulas of one destination only the last that calculated writes.
  for (qint32 i = 0; i < FFormulas->Count(); ++i) {
    TVClass_CalcFormula* F = FFormulas->Formula(i);
    if (!F->LastValid() || F->CalculationState != tfcalcs_Calculated) continue;
    for (qint32 j = i + 1; j < FFormulas->Count(); ++j) {
      const TVClass_CalcFormula* later = FFormulas->Formula(j);
      if (later->DestinationFieldIndex == F->DestinationFieldIndex &&
          (later->CalculationState == tfcalcs_Calculated || later->CalculationState == tfcalcs_CalculatedNoOverwrite)) {
        F->CalculationState = tfcalcs_CalculatedNotLastValid;
        break;
      }
    }
  }
  for (qint32 i = 0; i < FFormulas->Count(); ++i) {
    TVClass_CalcFormula* F = FFormulas->Formula(i);
    if (F->LastValid() && F->CalculationState == tfcalcs_Calculated) WriteResult(F, ARecord);
  }
  for (qint32 field : std::as_const(FCalculatedFields)) {
    const QString name = defs->GetFieldName(field);
    if (name == u"SMPNAME" || name == u"SMPDATE" || name == u"SMPTIME") ASaveOptions &= ~(1u << 2);
  }
}

void TVClass_MacroParser::CalculateFormula(TVClass_CalcFormula* F, TVClass_Record* ARecord,
                                           TFormulaCalculationOptions AOptions) {
  const bool emptyToZero = AOptions & (1u << trecfcopt_EmptyValuesToZero);
  if (F->Condition().isEmpty()) {
    F->ConditionState = tfcnds_WithoutCondition;
  } else {
    QString condition = F->Condition();
    condition.replace(u',', u'.');
    F->ConditionState =
        EvaluateRecordCondition(condition, ARecord, ARecord->GetFieldDefs()) ? tfcnds_ConditionTrue : tfcnds_ConditionFalse;
  }
  const std::vector<TParameter> params = Parameters(F->Formula(), ARecord);
  bool anyValue = false, allPresent = true;
  for (const TParameter& p : params) {
    anyValue = anyValue || !p.Value.isEmpty();
    allPresent = allPresent && p.FieldIndex >= 0 && !p.Value.isEmpty();
  }
  if (!params.empty() && F->OnlyComplete() && !allPresent) F->CalculationState = tfcalcs_NotCalculatedOnlyComplete;
  else if (!F->ProvideText() && !anyValue) F->CalculationState = tfcalcs_NotCalculatedNoRecordValues;
  else if (F->ConditionState == tfcnds_ConditionFalse) F->CalculationState = tfcalcs_NotCalculatedConditionFalse;
  else F->CalculationState = tfcalcs_CalculatedStarted;
  if (F->CalculationState != tfcalcs_CalculatedStarted) return;

  try {
    const QString expanded = ExpandFieldMacros(F->Formula(), ARecord);
    if (expanded.compare(QLatin1StringView("NULL"), Qt::CaseInsensitive) == 0) {
      F->CalculationResult.clear();
      F->SetProvideText(true);
      F->CalculationState = tfcalcs_Calculated;
      return;
    }
    if (F->ProvideText()) {
      F->CalculationResult = expanded;
      F->CalculationState = tfcalcs_Calculated;
      return;
    }
    // A sum of values that are all below their detection limits.
    if (F->IsSumFormula() && !params.empty()) {
      bool allBelow = true;
      double lowest = 0, highest = 0;
      for (size_t k = 0; k < params.size() && allBelow; ++k) {
        double v = 0;
        allBelow = StrTryParseFloat(params[k].Value, v) && IsBelowDetectionLimit(v);
        lowest = k == 0 ? v : std::min(lowest, v);
        highest = k == 0 ? v : std::max(highest, v);
      }
      if (allBelow) {
        switch (F->DTLType()) {
          case tcfdtl_zero: F->CalculationResult = QStringLiteral("0"); break;
          case tcfdtl_value: F->CalculationResult = F->DetectionLimitValue(); break;
          case tcfdtl_max: F->CalculationResult = StrFormatFloatShort(lowest); break;
          case tcfdtl_min: F->CalculationResult = StrFormatFloatShort(highest); break;
        }
        F->CalculationState = tfcalcs_Calculated;
        return;
      }
    }
    // The formula is built with its parameters as typed operands.
    QString text = F->Formula();
    std::vector<FormulaType> types;
    std::vector<TFormulaOperandValue> values;
    for (const TParameter& p : params) {
      if (p.FieldIndex < 0) continue;
      double v = 0;
      if (p.Value.isEmpty() && emptyToZero) v = 0;
      else if (!StrTryParseFloat(p.Value, v)) throw std::runtime_error("Syntax-Fehler");
      types.push_back(NumType);
      values.push_back(TFormulaOperandValue::Num(v));
      text.replace(p.Reference, TVardok_FormelTree::OperandLeaf(static_cast<qint32>(types.size())), Qt::CaseInsensitive);
    }
    text.replace(u',', u'.');
    auto tree = TVardok_FormelTree::CreateRoot();
    tree->SetExpression(text, types);
    if (tree->BuildError() != 0) throw std::runtime_error(tree->BuildErrorText().toStdString());
    tree->Calculate(values);
    if (tree->CalcError() == 7) throw std::runtime_error(GetMsgText(7525).toStdString());
    if (tree->CalcError() == 8) throw std::runtime_error(GetMsgText(7526).toStdString());
    if (tree->CalcError() != 0) throw std::runtime_error(tree->CalcErrorText().toStdString());
    F->CalculationResult = StrFormatFloatShort(tree->ResultVal());
    F->CalculationState = tfcalcs_Calculated;
  } catch (const std::exception& e) {
    F->CalculationError = QString::fromUtf8(e.what());
    F->CalculationState = tfcalcs_CalculatedError;
  }
}

void TVClass_MacroParser::WriteResult(TVClass_CalcFormula* F, TVClass_Record* ARecord) {
  const qint32 field = F->DestinationFieldIndex;
  QString value = F->CalculationResult;
  if (!F->ProvideText()) {
    if (value.isEmpty()) return;
    double v = 0;
    if (F->DestinationField->IsDouble() && StrTryParseFloat(value, v))
      value = StrFormatFloatShort(
          RoundToDecimals(v, static_cast<qint8>(F->DestinationField->GetDatabaseUnitDisplayDecimals())));
  }
  if (ARecord->GetValue(field) == value) return;
  if (!ARecord->ChangeValue(field, value, F->Overwrite())) {
    F->CalculationState = tfcalcs_CalculatedNoOverwrite;
    return;
  }
  ARecord->SetRecordState(trst_update);
  if (!FCalculatedFields.contains(field)) FCalculatedFields.append(field);
  const QString action = F->ActionIdent();
  if (!action.isEmpty() && !FFormulaActions.contains(action, Qt::CaseInsensitive)) FFormulaActions.append(action);
}
