/*
 * Checks table rows against the rule list and records which rules each row breaks. PrepareTable
 * must run first: it extends the table's fields, fills the neighbour fields and stores in each
 * rule's FDestFieldIndex the field its message goes to. CheckRecord then decides one rule on one
 * record for both public calculations. CalculatePlausis writes the messages into the table and
 * deletes rows by them, while CalculatePlausisOnSingleDS only reports them to its caller.
 */
#include "graphics/reports/plausi_calculator.h"

#include <QDebug>
#include <optional>

#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_search.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PlausiCalculator, TV_Vardok, 664,
                       {1, "Plausibilities", "TVClass_Plausibilities"},
                       {2, "PlausiPresentation", "TV_PropertyByte"})

namespace {

// The field a reference is taken from: the text before its last "(" without trailing
// blanks ("DEPTH" of "DEPTH (-1)").
QString BaseFieldName(const QString& AVariable) {
  // The last bracket is taken, so a name with brackets of its own keeps them: "A(B) (-1)" gives
  // "A(B)".
  const qint32 open = qint32(AVariable.lastIndexOf(u'('));
  if (open < 0) return AVariable;
  QString base = AVariable.left(open);
  while (!base.isEmpty() && base.back().isSpace()) base.chop(1);
  return base;
}

// How many records away a reference reads: "~" and "+~" the last record, "-~" the
// first, a number that many, anything else the record itself; nullopt without a bracket.
std::optional<qint32> RecordOffset(const QString& AVariable, qint32 ARow, qint32 ACount) {
  const QString offset = StrGetLastEnclosed(AVariable, u'(', u')');
  if (offset.isEmpty()) return std::nullopt;
  // With 10 records and row 2, "~" gives 10 - 2 - 1 = 7, which leads to row 9, and "-~" gives -2,
  // which leads to row 0.
  if (offset == QStringLiteral("~") || offset == QStringLiteral("+~")) return ACount - ARow - 1;
  if (offset == QStringLiteral("-~")) return -ARow;
  bool ok = false;
  const qint32 value = offset.trimmed().toInt(&ok);
  // A bracket text that is no number gives 0 rather than nullopt, so the new field is filled with
  // the record's own base value.
  return ok ? value : 0;
}

}  // namespace

void TVClass_PlausiCalculator::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Plausibilities>(1, 1);
  if (InitProperty<TV_PropertyByte>(2)) SetPlausiPresentation(pp_ShowImplausible);
}

void TVClass_PlausiCalculator::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The list exists only until FreeRuntimeData; PrepareTable and AllMacroVariables() dereference
  // it unchecked and must not run outside that span.
  FAllMacroVariables = std::make_unique<QStringList>();
}

void TVClass_PlausiCalculator::FreeRuntimeData() {
  FAllMacroVariables.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_PlausiCalculator::GetUserClassName() const { return GetMsgText(5767); }

TVClass_Plausibilities* TVClass_PlausiCalculator::Plausibilities() const {
  return GetObjectAs<TVClass_Plausibilities>(1);
}

// The index keeps rules of the same name apart: two rules "Depth" give "%P0_Depth" and
// "%P1_Depth". Moving or renaming a rule changes its field name, so columns that refer to the old
// name no longer find it.
QString TVClass_PlausiCalculator::ResultFieldName(qint32 ARuleIndex, const QString& ARuleName) {
  return QStringLiteral("%P") + QString::number(ARuleIndex) + u'_' + ARuleName;
}

void TVClass_PlausiCalculator::PrepareTable(TVClass_Table* ADataTable) {
  TVClass_Plausibilities* rules = Plausibilities();
  QStringList variables;
  rules->CalcAllMacroVariables(variables);
  variables.sort();
  variables.removeDuplicates();
  *FAllMacroVariables = variables;

  TVClass_FieldDefs* defs = ADataTable->FieldDefs();
  // A reference to a neighbouring record gets a field of its base field's kind.
  for (const QString& variable : variables) {
    if (defs->HasField(variable)) continue;
    const qint32 base = defs->FindFieldIndex(BaseFieldName(variable));
    // A reference whose base field is unknown gets no field; the fill loop below then finds no
    // target and skips it.
    if (base < 0) continue;
    auto* copy = defs->AddClassToCollection<TVClass_FieldDef>();
    copy->AssignClass(defs->FieldDef(base));
    // Renamed after AssignClass, so that the base field's name does not end up on the copy.
    copy->SetField_Name(variable);
  }
  for (qint32 i = 0; i < rules->Count(); ++i) {
    TVClass_Plausibility* rule = rules->Plausibility(i);
    const QString name = ResultFieldName(i, rule->Name());
    defs->AddTextFieldDef(name, 254, name);
    // Relies on the field just added being the last one.
    rule->FDestFieldIndex = defs->Count() - 1;
  }
  // This exit has to stay below the result fields, which are needed even when no rule uses a
  // variable.
  if (variables.isEmpty()) return;

  const qint32 count = ADataTable->GetRecordCount();
  for (qint32 r = 0; r < count; ++r) {
    TVClass_Record* record = ADataTable->GetRecord(r);
    for (const QString& variable : variables) {
      const std::optional<qint32> offset = RecordOffset(variable, r, count);
      if (!offset) continue;
      // Summed in 64 bits, because an offset such as 2147483647 would overflow a 32-bit row
      // number. A source outside the table leaves the field unfilled, as for "(-1)" on row 0.
      const qint64 source = qint64(r) + *offset;
      const qint32 base = defs->FindFieldIndex(BaseFieldName(variable));
      const qint32 target = defs->FindFieldIndex(variable);
      if (source < 0 || source >= count || base < 0 || target < 0) continue;
      record->SetValue(target, ADataTable->GetRecord(qint32(source))->GetValue(base));
    }
  }
}

QString TVClass_PlausiCalculator::TranslatedFormula(TVClass_VardokObject* AObject, TVClass_Plausibility* ARule) const {
  if (!AObject) return ARule->Formula();
  return AObject->TRANSLATE_GeneralData(ARule->Formula(), CurrentTranslateLanguage.load(), CurrentUnitSystemID(),
                                        TSVO_TransOpts{to_WithOutReformat, to_StringInApostroph});
}

bool TVClass_PlausiCalculator::CheckRecord(TVClass_VardokObject* AObject, TVClass_Table* ADataTable,
                                           TVClass_Plausibility* ARule, const QString& AFormula,
                                           TVClass_Record* ARecord, QString& AMessage) const {
  // Cleared first, so a record that keeps the rule hands back an empty message.
  AMessage.clear();
  bool failed = false;
  const bool holds = EvaluateRecordConditionExt(AFormula, ARecord, ADataTable->FieldDefs(), true, failed, u'%', u'_');
  if (failed)
    qWarning().noquote() << QStringLiteral("Plausibility rule \"%1\" could not be evaluated: %2")
                                .arg(ARule->Name(), AFormula);
  // In pm_Plausible mode the formula describes good records, so a false result breaks the rule
  // unless the evaluation failed. In the other mode it describes bad records and a true result
  // breaks it.
  const bool implausible = ARule->PlausiMode() == pm_Plausible ? !holds && !failed : holds;
  if (!implausible) return false;
  if (!AObject) {
    AMessage = ARule->MessageMacro();
    return true;
  }
  // Two passes: the object's general macros are replaced first, then the record's macros in the
  // text that results.
  const QString general = AObject->TRANSLATE_GeneralData(ARule->MessageMacro(), CurrentTranslateLanguage.load(),
                                                         CurrentUnitSystemID(), TSVO_TransOpts());
  AMessage = AObject->TRANSLATE_RecordData(general, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), ARecord,
                                           ADataTable->GetTableStructure(), TSVO_TransOpts());
  return true;
}

void TVClass_PlausiCalculator::CalculatePlausis(TVClass_VardokObject* AObject, TVClass_Table* ADataTable) {
  if (!ADataTable) return;
  PrepareTable(ADataTable);
  TVClass_Plausibilities* rules = Plausibilities();
  for (qint32 i = 0; i < rules->Count(); ++i) {
    TVClass_Plausibility* rule = rules->Plausibility(i);
    // Translated once per rule, outside the record loop, since the text does not depend on the
    // record.
    const QString formula = TranslatedFormula(AObject, rule);
    for (qint32 r = 0; r < ADataTable->GetRecordCount(); ++r) {
      TVClass_Record* record = ADataTable->GetRecord(r);
      QString message;
      if (CheckRecord(AObject, ADataTable, rule, formula, record, message))
        record->SetValue(rule->FDestFieldIndex, message);
    }
  }
  const TPlausiPresentation presentation = PlausiPresentation();
  // Any other presentation keeps all records, with their messages.
  if (presentation != pp_ShowPlausible && presentation != pp_ShowImplausible) return;
  TVClass_TableData* data = ADataTable->GetTableData();
  // Runs backwards because a deletion moves the later rows down; those have been handled already.
  for (qint32 r = ADataTable->GetRecordCount() - 1; r >= 0; --r) {
    const TVClass_Record* record = ADataTable->GetRecord(r);
    bool hasMessage = false;
    for (qint32 i = 0; i < rules->Count() && !hasMessage; ++i)
      hasMessage = !record->GetValue(rules->Plausibility(i)->FDestFieldIndex).isEmpty();
    // pp_ShowImplausible deletes rows without a message, pp_ShowPlausible rows with one. The test
    // goes by the message text, so a rule marks a row only through a message that is not empty.
    if (hasMessage != (presentation == pp_ShowImplausible)) data->DeleteRecord(r);
  }
}

bool TVClass_PlausiCalculator::CalculatePlausisOnSingleDS(TVClass_VardokObject* AObject, TVClass_Table* ADataTable,
                                                          TVClass_Record* ARecord, QVector<TPlausiMessage>& AList) {
  AList.clear();
  if (!ADataTable || !ARecord) return false;
  // Neighbour values are filled for the table's own records, so ARecord should be one of them for
  // references like "(-1)" to have a value.
  PrepareTable(ADataTable);
  TVClass_Plausibilities* rules = Plausibilities();
  for (qint32 i = 0; i < rules->Count(); ++i) {
    TVClass_Plausibility* rule = rules->Plausibility(i);
    QString message;
    rule->FIsPlausible = !CheckRecord(AObject, ADataTable, rule, TranslatedFormula(AObject, rule), ARecord, message);
    // The entry only points to the rule, which stays owned by the rule list.
    if (!rule->FIsPlausible) AList.append({message, rule});
  }
  return false;
}

void TVClass_PlausiCalculator::BuildPlausiCalculatorParameters(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* root = ATree->AddNameDescriptorNode(nullptr, quint16(5766), QStringLiteral("CALCPARS"), 285, nullptr);
  const TVClass_Plausibilities* rules = Plausibilities();
  for (qint32 i = 0; i < rules->Count(); ++i) {
    const TVClass_Plausibility* rule = rules->Plausibility(i);
    // Uses the same name function as PrepareTable, so a parameter picked here matches the field
    // filled later.
    ATree->AddNameDescriptorNode(root, rule->Name(), ResultFieldName(i, rule->Name()), 284, nullptr);
  }
}
