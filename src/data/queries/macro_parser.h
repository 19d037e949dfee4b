#pragma once
// TVClass_MacroParser: runs the plausibility rules and calculated fields of a
// table on one record. It works on copies of the rules and formulas and leaves
// the outcome (state, result, message) in the copies.
//
// The macro language it knows so far: "$" references to the fields of the
// record's table. Conditions keep the references, which the record condition
// reads as typed values; messages and text formulas get the field values written
// in; numeric formulas are built once with the fields as typed operands.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/framework/tv_vardok.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"

class TTV_ValidInfo;
class TVClass_Record;

class TVClass_MacroParser : public TV_Vardok {
  VARDOK_CLASS(TVClass_MacroParser, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // ---- Plausibility rules ----
  // Forgets earlier rules and copies every enabled rule of the types (bit = type ordinal).
  void InitializePlausibilities(const TVClass_Plausibilities* ARuleSet, TPlausiTypes ATypes);
  void CalculateRecordPlausibilities(const TVClass_Record* ARecord, TPlausibilityCalculationOptions AOptions = 0);
  bool HasPlausibleReadOnlyCondition() const;
  // The messages of the failed rules into the validation record, which then is invalid.
  void SetPlausibilityValidInfo(TTV_ValidInfo& AValidInfo) const;
  TVClass_Plausibilities* Plausibilities() const { return FPlausibilities.get(); }

  // ---- Calculated fields ----
  // Runs the set's formulas on the record in set order. ASaveOptions loses bit 2
  // when a formula writes SMPNAME, SMPDATE or SMPTIME.
  void CalculateRecordFormulas(const TVClass_CalcFormulas* AFormulas, TVClass_Record* ARecord,
                               qint32 ATriggerFieldIndex, quint32& ASaveOptions,
                               TFormulaCalculationOptions AOptions = 0);
  // The copies of the formulas of the last run, in set order.
  TVClass_CalcFormulas* Formulas() const { return FFormulas.get(); }
  // Field indexes written by the last run, each once.
  QList<qint32> FCalculatedFields;
  // Action idents of the formulas that wrote, each once (ASCII case ignored).
  QStringList FFormulaActions;

  // The text with every "$" reference to a field of the record replaced by its value.
  static QString ExpandFieldMacros(const QString& AText, const TVClass_Record* ARecord);

 private:
  void CalculateFormula(TVClass_CalcFormula* F, TVClass_Record* ARecord, TFormulaCalculationOptions AOptions);
  void WriteResult(TVClass_CalcFormula* F, TVClass_Record* ARecord);

  std::unique_ptr<TVClass_Plausibilities> FPlausibilities;
  std::unique_ptr<TVClass_CalcFormulas> FFormulas;
};
