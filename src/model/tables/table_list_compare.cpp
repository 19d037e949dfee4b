// Measurement rows classified against comparison-list groups, and the rows of the
// limits a measurement exceeds with ratio and percentage.

#include <cmath>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

// Rates measured rows against limits held in an ordered group of comparison lists. One path walks
// a row's values and carries a single list index forward, so the result names the first list that
// the whole row still fits. The other path goes name by name through the requested fields and
// appends a result row to this table for each limit exceeded. Both convert the measured number
// with LISTCOMPARE_TryGetRecordCompareValue before they compare it, so limit and value share a
// unit.
const TVClass_CompList* ListAt(const TVClass_CompListGroup& AGroup, qint32 AIndex) {
  return AGroup.CompLists() ? AGroup.CompLists()->Item(AIndex) : nullptr;
}

}  // namespace

// With limits 10, 20 and 50 for a field, the value 25 passes the first two lists and stops at the
// third, whose name is returned. The value 60 passes all three and gives the third name with '>'
// in front.
QString TVClass_Table::LISTCOMPARE_ClassificateRecord(const TVClass_CompListGroup* ACompListGroup,
                                                      const TVClass_Record* ARecord) const {
  if (!ACompListGroup || !ARecord || !ACompListGroup->CompLists()) return QString();
  const qint32 listCount = ACompListGroup->CompLists()->Count();
  const TVClass_FieldDefs* defs = FieldDefs();
  qint32 lastExceeded = -1;
  bool matched = false;
  for (TRecordValueEnumerator e = ARecord->GetEnumerator(); e.MoveNext();) {
    const TReadGRecValue value = e.Current();
    const double number = StrParseFloat(value.Value);
    const qint32 fieldIndex = value.FieldIndex;
    const TVClass_FieldDef* def = fieldIndex < defs->Count() ? defs->FieldDef(fieldIndex) : nullptr;
    // Zero, negative and NaN values take no part; a row holding nothing else ends with an empty
    // result.
    if (def && !std::isnan(number) && number > 0) {
      // Starting behind the last exceeded list means a later field can raise the class but never
      // lower it.
      for (qint32 l = lastExceeded + 1; l < listCount; ++l) {
        const TVClass_CompList* list = ListAt(*ACompListGroup, l);
        const TVClass_CompListField* field = list ? list->FIELD_Get(def->Field_Name()) : nullptr;
        if (!field) continue;
        matched = true;
        double compare = 0;
        // One failed conversion discards what earlier fields found and ends the classification.
        if (!TVClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(number, def, field, compare))
          return QStringLiteral("Unit Error");
        // A value equal to the limit still fits the list. The negated test also stops on NaN.
        if (!(compare > field->Value())) break;
        lastExceeded = l;
      }
    }
    if (lastExceeded == listCount - 1) break;
  }
  // Needed because lastExceeded is -1 both when nothing was compared and when the row fits the
  // first list.
  if (!matched) return QString();
  const bool allExceeded = lastExceeded >= listCount - 1;
  const TVClass_CompList* list = ListAt(*ACompListGroup, allExceeded ? listCount - 1 : lastExceeded + 1);
  if (!list) return QString();
  const QString name = list->Short().isEmpty() ? list->ListName() : list->Short();
  return allExceeded ? u'>' + name : name;
}

bool TVClass_Table::LISTCOMPARE_CalculateField(const TVClass_CompListGroup* ACompListGroup,
                                               const TVClass_Record* ARecord, const TVClass_FieldDef* AField,
                                               qint32 AFieldIndex, const TVClass_CompListField* CompListField,
                                               TVClass_Record* CompareResult) const {
  Q_UNUSED(ACompListGroup);
  if (!ARecord || !AField || !CompListField || ARecord->GetValueEmpty(AFieldIndex)) return false;
  double value = 0;
  if (!TVClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(ARecord->GetValueReal(AFieldIndex), AField,
                                                                   CompListField, value))
    return false;
  const double limit = CompListField->Value();
  // A limit of zero or less counts as no limit, which also keeps it out of the divisions below.
  // The negated tests reject NaN as well.
  if (!(limit > 0) || !(value > limit)) return false;
  if (CompareResult) {
    CompareResult->SetValue(0, AField->Field_Name());
    CompareResult->SetValue(1, AField->Field_Long());
    CompareResult->SetValueReal(2, limit);
    CompareResult->SetValue(3, CompListField->FieldUnitSymbol());
    CompareResult->SetValueReal(4, value);
    // For limit 40 and value 50 the ratio is 1.25 and the percentage below is 25, the excess over
    // the limit rather than the share of it.
    CompareResult->SetValueReal(5, RoundToPowerOfTen(value / limit, -4));
    // Percent to two decimals, halves to even.
    CompareResult->SetValueReal(6, std::nearbyint((value - limit) * 100 / limit * 100) / 100);
    CompareResult->RecordID = AFieldIndex;
  }
  return true;
}

bool TVClass_Table::LISTCOMPARE_CalculateField(const TVClass_CompListGroup* ACompListGroup,
                                               const TVClass_Record* ARecord, const TVClass_FieldDef* AField,
                                               qint32 AFieldIndex,
                                               const TVClass_CompListField* CompListField) const {
  // The row is scratch space and is dropped on return; the caller learns only whether the limit is
  // exceeded.
  auto temp = TVClass_Record::CreateRoot();
  return LISTCOMPARE_CalculateField(ACompListGroup, ARecord, AField, AFieldIndex, CompListField, temp.get());
}

void TVClass_Table::LISTCOMPARE_CalculateRecord(const TVClass_CompListGroup* ACompListGroup,
                                                const TVClass_CompList* ACompList, const TVClass_Record* ARecord,
                                                const TVClass_FieldDefs* ARecordFieldDefs,
                                                const QStringList& ACalculateFields) {
  if (!ACompList || !ARecordFieldDefs) return;
  for (const QString& name : ACalculateFields) {
    const TVClass_CompListField* field = ACompList->FIELD_Get(name);
    // FindFieldDef sets the index, which then reads ARecord, so ARecordFieldDefs must describe the
    // columns of that record.
    qint32 index = -1;
    const TVClass_FieldDef* def = field ? ARecordFieldDefs->FindFieldDef(name, index) : nullptr;
    if (!def) continue;
    auto temp = TVClass_Record::CreateRoot();
    if (LISTCOMPARE_CalculateField(ACompListGroup, ARecord, def, index, field, temp.get())) AddRecord(temp.get());
  }
}
