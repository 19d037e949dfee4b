// Whole-table rewrites of values: unit conversion, display interpretation,
// recoding of input codes, a simple per-row formula, merged sample time stamps,
// spreadsheet dates as text; and selections of rows by record condition.

#include <QLocale>
#include <cmath>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/progress_action.h"
#include "model/dictionaries/dictionary.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

// A stored number that conversion leaves alone: a missing-value code of a field
// that allows no negative values.
bool KeepsCode(const TVClass_FieldDef& ADef, double AValue) {
  return !ADef.MesParamNegativeAllowed() && IsMissingValueCode(AValue);
}

QString WriteNumber(double AValue, qint32 ADecimals, TConvertValuesOptions AOptions) {
  if (!AOptions.Contains(usccvop_FormatValues)) return StrFormatFloatDot(AValue);
  const QString text = StrFormatFloatFixed(AValue, ADecimals);
  return AOptions.Contains(usccvop_LocalizeDecimalSeparator) ? StrUseLocaleDecimalSeparator(text) : text;
}

}  // namespace

// ---- Units ---------------------------------------------------------------------------------------

void TVClass_Table::UNITSYSTEM_ConvertValues(const QString& AUnitSystem, TConvertValuesOptions AOptions) {
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 f = 0; f < defs->Count(); ++f) {
    const TVClass_FieldDef* def = defs->FieldDef(f);
    std::unique_ptr<TAffineConstant> conversion;
    if (AUnitSystem.isEmpty() && AOptions.Contains(usccvop_FormatValues)) {
      if (!def->HasValidUnit()) continue;
    } else if (!def->NeedFromBasicUnitConvert(FieldUnitSystemUnit, AUnitSystem, conversion)) {
      continue;
    }
    const qint32 decimals = def->GetNumericDisplayDecimals(FieldUnitSystemUnit, AUnitSystem);
    for (qint32 r = 0; r < GetRecordCount(); ++r) {
      TVClass_Record* record = GetRecord(r);
      if (record->GetValueEmpty(f)) continue;
      const double value = record->GetValueReal(f);
      if (std::isnan(value) || KeepsCode(*def, value)) continue;
      record->SetValue(f, WriteNumber(conversion ? conversion->Transform(value) : value, decimals, AOptions));
    }
  }
}

void TVClass_Table::UNITSYSTEM_ConvertSourceValues(TVClass_Table* ASourceTable) const {
  if (!ASourceTable || !VardokUnitSystem) return;
  const TVClass_FieldDefs* source = ASourceTable->FieldDefs();
  for (qint32 f = 0; f < source->Count(); ++f) {
    const TVClass_FieldDef* from = source->FieldDef(f);
    const TVClass_FieldDef* to = FieldDefs()->FindFieldDef(from->Field_Name());
    if (!to || !from->HasValidUnit() || !to->HasValidUnit()) continue;
    std::unique_ptr<TAffineConstant> conversion;
    if (!VardokUnitSystem->NeedTransformation(from->Field_Unit(), to->Field_Unit(), conversion) || !conversion)
      continue;
    for (qint32 r = 0; r < ASourceTable->GetRecordCount(); ++r) {
      TVClass_Record* record = ASourceTable->GetRecord(r);
      if (record->GetValueEmpty(f)) continue;
      const double value = record->GetValueReal(f);
      if (std::isnan(value) || KeepsCode(*from, value)) continue;
      record->SetValueReal(f, conversion->Transform(value));
    }
  }
}

// ---- Interpretation and recoding ----------------------------------------------------------------

void TVClass_Table::MakeInterpretation(TSVO_InterpretationTypes AWhatToDo) {
  for (qint32 r = 0; r < GetRecordCount(); ++r) GetRecord(r)->MakeInterpretation(FieldDefs(), AWhatToDo);
}

void TVClass_Table::MakeMesLoadInterpretation() {
  if (!FieldDefs()) return;
  const std::vector<quint8> switches = TVClass_Record::MesLoadFieldSwitches(*FieldDefs());
  for (qint32 r = 0; r < GetRecordCount(); ++r) GetRecord(r)->MakeMesLoadInterpretation(switches);
}

void TVClass_Table::RecodeInputCodes() {
  const auto& recode = TableDictionaryAccess().RecodeCodes;
  if (!recode) return;
  const TVClass_FieldDefs* defs = FieldDefs();
  const TVClass_TableStructure* struc = GetTableStructure();
  std::vector<std::pair<qint32, const TVClass_Dictionary*>> fields;
  for (qint32 f = 2; f < defs->Count(); ++f) {
    const TVClass_Dictionary* dic = TableGetDictionary(defs->FieldDef(f)->Field_Dic());
    if (dic && dic->Description()->UseRecode()) fields.emplace_back(f, dic);
  }
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    TVClass_Record* record = GetRecord(r);
    if (record->GetRecordState() != trst_update) continue;
    for (const auto& [f, dic] : fields) {
      const QString value = record->GetValue(f);
      if (value.isEmpty()) continue;
      record->SetValue(f, recode(value, dic->Description()->Descriptor(), struc->IsSEPCompatible(f),
                                 struc->GetSEPDefWB(f)));
    }
  }
}

// ---- Formulas and added values ------------------------------------------------------------------

void TVClass_Table::CalculateSimpleParamFormel(const QString& AFormel, qint32 AParamField) {
  if (AFormel.isEmpty()) return;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    TVClass_Record* record = GetRecord(r);
    const QString formula = QString(AFormel).replace(QStringLiteral("$PARAM$"), record->GetValue(AParamField),
                                                     Qt::CaseInsensitive);
    double value = 0;
    if (CalcFormulaValue(formula, value)) record->SetValueReal(AParamField, value);
  }
}

void TVClass_Table::AddValuesToAllRecords(const TVClass_Record* ASource, qint32 ASourceCount, qint32 AStartIndex,
                                          bool ACopyExtMesData) {
  for (qint32 r = 0; r < GetRecordCount(); ++r)
    GetRecord(r)->AddValues(ASource, ASourceCount, AStartIndex, ACopyExtMesData);
}

// ---- Column reshaping ---------------------------------------------------------------------------

void TVClass_Table::BuildSMPDATTIM() {
  TVClass_FieldDefs* defs = FieldDefs();
  QStringList prefixes{QString()};
  QStringList tableNames;
  defs->GetTableNames(tableNames);
  prefixes << tableNames;
  QString prefix;
  qint32 dateField = -1, timeField = -1;
  for (const QString& p : prefixes) {
    const QString lead = p.isEmpty() ? QString() : p + u':';
    dateField = defs->FindFieldIndex(lead + QStringLiteral("SMPDATE"));
    timeField = defs->FindFieldIndex(lead + QStringLiteral("SMPTIME"));
    if (dateField >= 0 && timeField >= 0) {
      prefix = lead;
      break;
    }
  }
  if (dateField < 0 || timeField < 0) return;

  defs->AddField(prefix + QStringLiteral("SMPDATTIM"), QStringLiteral("S"), 20, 10, GetMsgText(5186));
  const qint32 stampField = defs->Count() - 1;
  for (qint32 r = 0; r < GetRecordCount(); ++r) {
    TVClass_Record* record = GetRecord(r);
    double stamp = 0;
    try {
      stamp = record->GetValueTimeStamp(dateField, timeField);
    } catch (const std::exception&) {
      stamp = 0;  // an unreadable date gives no time stamp
    }
    record->SetValueTimeStamp(stampField, stamp);
  }
  // The new column takes the date column's place; date and time columns go.
  auto reshaped = TVClass_FieldDefs::CreateRoot();
  for (qint32 f = 0; f < stampField; ++f) {
    if (f == timeField) continue;
    reshaped->AddClassToCollection<TVClass_FieldDef>()->AssignClass(defs->FieldDef(f == dateField ? stampField : f));
  }
  MapToStructure(reshaped.get());
  defs->FreeAll();
  for (qint32 f = 0; f < reshaped->Count(); ++f)
    defs->AddClassToCollection<TVClass_FieldDef>()->AssignClass(reshaped->FieldDef(f));
}

void TVClass_Table::ConvertXLSDates() {
  TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 f = 0; f < defs->Count(); ++f) {
    TVClass_FieldDef* def = defs->FieldDef(f);
    const TVardokFieldType kind = def->FieldTypeType();
    if (kind != vardft_Date && kind != vardft_TimeStamp) continue;
    if (kind == vardft_TimeStamp) {
      for (qint32 r = 0; r < GetRecordCount(); ++r) {
        TVClass_Record* record = GetRecord(r);
        double stamp = 0;
        try {
          stamp = record->GetValueTimeStamp(f);
        } catch (const std::exception&) {
          continue;
        }
        if (stamp != 0 && CompareReals(stamp, std::round(stamp)) == 0) record->SetValue(f, StrFormatDateDMY(stamp));
      }
    }
    def->SetField_Type(QStringLiteral("C"));
  }
}

// ---- Selections ----------------------------------------------------------------------------------

void TVClass_Table::MakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker) {
  GetTableData()->MakeSelection(FieldDefs(), ASelection, AMultiJoker, ASingleJoker);
}

void TVClass_Table::TryMakeSelection(const QString& ASelection, QChar AMultiJoker, QChar ASingleJoker) {
  if (ASelection.isEmpty()) return;
  try {
    MakeSelection(ASelection, AMultiJoker, ASingleJoker);
  } catch (const std::exception&) {
    // a selector that cannot be applied is ignored
  }
}

void TVClass_Table::GetSelection(const QString& ASelection, TVClass_Table* ADstTable, QChar AMultiJoker,
                                 QChar ASingleJoker) const {
  if (ASelection.isEmpty() || GetRecordCount() == 0 || !ADstTable) return;
  ADstTable->ClearRecords();
  VDAction().Start(2370, GetRecordCount() + 1);
  if (ASelection.startsWith(QLatin1StringView("%FIRST"), Qt::CaseInsensitive) ||
      ASelection.startsWith(QLatin1StringView("%LAST"), Qt::CaseInsensitive)) {
    const qint32 index = GetTableData()->CalculateFirstLastRecordIndex(ASelection);
    if (index >= 0 && index < GetRecordCount()) ADstTable->AddRecord(GetRecord(index));
    VDAction().Stop();
    return;
  }
  QString reduced;
  try {
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(FieldDefs(), vardft_Unknown, ASelection, operands);
    for (qint32 i = 0; i < GetRecordCount(); ++i) {
      VDAction().ActionTxtInc = GetMsgTextFmt(3293, {i + 1, GetRecordCount()});
      if (GlobalAbortFlag) break;
      bool unknownOrEmpty = false;
      if (EvaluateCompiledCondition(compiled, operands, GetRecord(i), QString(), &reduced, false, false,
                                    unknownOrEmpty, AMultiJoker, ASingleJoker))
        ADstTable->AddRecord(GetRecord(i));
    }
    VDAction().Stop();
  } catch (const std::exception&) {
    VDAction().Stop();
    QString text = GetMsgText(3291) + QStringLiteral(":\r\n\r\n") + ASelection;
    if (!reduced.isEmpty())
      text += QStringLiteral("\r\n\r\n") + GetMsgText(3292) + QStringLiteral(":\r\n\r\n") + reduced;
    throw EVardokError::CreateStr(text);
  }
}

void TVClass_Table::PrepareDataForCalulation(const TVClass_Table* ASourceTable, const QStringList* AINVIDList,
                                             const QString& ALocationINVID, const QStringList& ASelectors) {
  if (!ASourceTable) return;
  AssignClass(ASourceTable);
  ParentVardok = ASourceTable->ParentVardok;
  RemoveRecordsNotInINVIDList(AINVIDList, ALocationINVID);
  for (const QString& selector : ASelectors) TryMakeSelection(selector, u'%', u'_');
}
