// GENDATA_: the general data of an object, read and written field by field across
// all its general-data tables.

#include <cmath>
#include <stdexcept>

#include "core/date_text.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "model/dictionaries/id_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

// Group 1 is the set of structures that the GENDATA_ methods of this file loop over. The order of
// the returned list matters: reads stop at the first structure that yields a value, and field
// lookups at the first that knows the name.
std::vector<TVClass_TableStructure*> TVClass_VardokObject::GENDATA_Structures() const {
  return ObjectTypeDataStructures(1);
}

// Yields the first record of the table, which stands for the object's general data there. A null
// table gives a null record, and GenDataTable then tells the caller that the table was the reason.
TVClass_Record* TVClass_VardokObject::GENDATA_FindRecord(const QString& TableDescriptor,
                                                         TVClass_Table*& GenDataTable) {
  GenDataTable = TABLES_TableNeeded(TableDescriptor);
  if (!GenDataTable) return nullptr;
  // An empty table gets a record with default values here, so even a plain read through
  // GENDATA_GetFieldContent can add a record. That is why the reading methods are not const.
  if (GenDataTable->GetRecordCount() == 0) {
    TVClass_Record* r = GenDataTable->GetTableData()->AppendRecord(1, true);
    GenDataTable->SetDefaultValues(r);
  }
  return GenDataTable->GetRecord(0);
}

TVClass_Record* TVClass_VardokObject::GENDATA_FindRecord(const QString& TableDescriptor) {
  TVClass_Table* t = nullptr;
  return GENDATA_FindRecord(TableDescriptor, t);
}

// The first structure in list order that knows the name wins. On a miss Structure is set to null,
// so a caller need not initialise it.
TVClass_FieldDef* TVClass_VardokObject::GENDATA_FindField(const QString& FieldName,
                                                          TVClass_TableStructure*& Structure) const {
  for (TVClass_TableStructure* s : GENDATA_Structures())
    if (TVClass_FieldDef* f = s->FieldDefs()->FindFieldDef(FieldName)) {
      Structure = s;
      return f;
    }
  Structure = nullptr;
  return nullptr;
}

TVClass_FieldDef* TVClass_VardokObject::GENDATA_FindField(const QString& AFieldName) const {
  TVClass_TableStructure* s = nullptr;
  return GENDATA_FindField(AFieldName, s);
}

// The same field may exist in several tables; the first non-empty value counts. If the first table
// holds "" and the second "12", the result is "12". An unknown field and a field that is empty
// everywhere both give an empty string.
QString TVClass_VardokObject::GENDATA_GetFieldContent(const QString& FieldName) {
  const bool guid = StrSameTextAscii(FieldName, QStringLiteral("VARDOKGUID"));
  for (TVClass_TableStructure* s : GENDATA_Structures()) {
    // The object's GUID is taken from the main general-data table alone; a field of the same name
    // in another table is passed over, even if the main one is empty.
    if (guid && !s->IsMainGeneralDataTable()) continue;
    const qint32 f = s->FieldDefs()->FindFieldIndex(FieldName);
    if (f < 0) continue;
    const TVClass_Record* r = GENDATA_FindRecord(StructureDesc(s));
    const QString v = r ? r->GetValue(f) : QString();
    if (!v.isEmpty()) return v;
  }
  return QString();
}

qint32 TVClass_VardokObject::GENDATA_GetFieldContentInteger(const QString& FieldName) {
  return StrParseInt(GENDATA_GetFieldContent(FieldName));
}

double TVClass_VardokObject::GENDATA_GetFieldContentReal(const QString& FieldName) {
  return StrParseFloat(GENDATA_GetFieldContent(FieldName));
}

// Returns 0 both for an empty field and for text that does not parse as a date, so callers cannot
// tell the two apart.
double TVClass_VardokObject::GENDATA_GetFieldContentDateTime(const QString& FieldName) {
  const QString text = GENDATA_GetFieldContent(FieldName);
  if (text.isEmpty()) return 0;
  try {
    // The parser reports bad text by throwing; catching everything here keeps a mistyped date from
    // breaking the caller.
    return StrParseDateTimeDMY(text);
  } catch (...) {
    return 0;
  }
}

// Exact, case-sensitive comparison. A missing field reads as empty and therefore matches an empty
// Content.
bool TVClass_VardokObject::GENDATA_HasFieldContent(const QString& FieldName, const QString& Content) {
  return GENDATA_GetFieldContent(FieldName) == Content;
}

bool TVClass_VardokObject::GENDATA_HasSameFieldContent(const QString& FieldName, const QString& Content) {
  return GENDATA_GetFieldContent(FieldName).compare(Content, Qt::CaseInsensitive) == 0;
}

// Unlike reading, which stops at the first filled table, writing goes to every table that has the
// field, so the copies stay equal when DoOverride is set. Without DoOverride only empty copies are
// filled: with "A" in one table and "" in another, writing "B" leaves "A" and fills the second.
void TVClass_VardokObject::GENDATA_SetFieldContent(const QString& FieldName, const QString& NewContent,
                                                   bool DoOverride, bool OnlyInChangedRecords) {
  bool changed = false;
  for (TVClass_TableStructure* s : GENDATA_Structures()) {
    const qint32 f = s->FieldDefs()->FindFieldIndex(FieldName);
    if (f < 0) continue;
    TVClass_Table* t = nullptr;
    TVClass_Record* r = GENDATA_FindRecord(StructureDesc(s), t);
    // OnlyInChangedRecords limits the write to records already marked as updated, so an untouched
    // record is not marked by this call.
    if (!r || (OnlyInChangedRecords && r->GetRecordState() != trst_update)) continue;
    const QString current = r->GetValue(f);
    // An equal value is skipped, so writing the same content again marks nothing as changed.
    if (current != NewContent && (DoOverride || current.isEmpty())) {
      r->SetValue(f, NewContent);
      // GENDATA_WasChanged looks at this record state, while the table carries its own update
      // flag; both have to be set together.
      r->SetRecordState(trst_update);
      t->GetTableData()->WasUpdateC = true;
      changed = true;
    }
  }
  // Runs once after the loop, however many tables took the value, and not at all if none did.
  if (changed) TABLES_CheckSetLocRegUpdate(FieldName);
}

void TVClass_VardokObject::GENDATA_SetFieldContentReal(const QString& FieldName, double NewContent, bool DoOverride) {
  GENDATA_SetFieldContent(FieldName, StrFormatFloatShort(NewContent), DoOverride, false);
}

void TVClass_VardokObject::GENDATA_SetFieldContentInteger(const QString& FieldName, qint32 NewContent,
                                                          bool DoOverride) {
  GENDATA_SetFieldContent(FieldName, QString::number(NewContent), DoOverride, false);
}

// Table supplies the field layout and GenDataRecord must fit it, as values are stored by field
// index. They are looked up by name across all general-data tables, so one record can combine
// values from several of them.
void TVClass_VardokObject::GENDATA_BuildRecord(const TVClass_Table* Table, TVClass_Record* GenDataRecord) {
  GenDataRecord->Clear();
  const TVClass_FieldDefs* fields = Table->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i)
    GenDataRecord->SetValue(i, GENDATA_GetFieldContent(fields->GetFieldName(i)));
}

// Empty fields of the record are skipped, so this overload can add or replace content but never
// erase it.
void TVClass_VardokObject::GENDATA_UpdateRecord(const TVClass_Table* Table, const TVClass_Record* GenDataRecord,
                                                bool DoOverride) {
  const TVClass_FieldDefs* fields = Table->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i) {
    const QString v = GenDataRecord->GetValue(i);
    if (!v.isEmpty()) GENDATA_SetFieldContent(fields->GetFieldName(i), v, DoOverride, false);
  }
}

// Here empty values are written too and do clear the object's fields. A null AFields means all
// fields, whereas an empty list writes nothing.
void TVClass_VardokObject::GENDATA_UpdateRecord(const TVClass_Record* ARecord, const TVClass_Table* ATable,
                                                const TVClass_IDList* AFields) {
  const TVClass_FieldDefs* fields = ATable->FieldDefs();
  if (AFields) {
    for (qint32 k = 0; k < AFields->Count(); ++k) {
      const qint32 i = AFields->GetID(k);
      // The IDs are field indexes of ATable; those outside its field range are ignored.
      if (i >= 0 && i < fields->Count())
        GENDATA_SetFieldContent(fields->GetFieldName(i), ARecord->GetValue(i), true, false);
    }
    return;
  }
  for (qint32 i = 0; i < fields->Count(); ++i)
    GENDATA_SetFieldContent(fields->GetFieldName(i), ARecord->GetValue(i), true, false);
}

void TVClass_VardokObject::GENDATA_UpdateRecord(const TVClass_Table* ATable, const TVClass_IDList* AFields) {
  if (ATable->GetRecordCount() > 0) GENDATA_UpdateRecord(ATable->GetRecord(0), ATable, AFields);
}

// All three arguments must have the expected class. A null field list raises here, although the
// overload called below accepts it as "all fields".
void TVClass_VardokObject::GENDATA_UpdateRecordFromGrid(TV_Vardok* AGridRecord, TV_Vardok* AGridTable,
                                                        TV_Vardok* AFieldsIDList) {
  auto* record = dynamic_cast<TVClass_Record*>(AGridRecord);
  auto* table = dynamic_cast<TVClass_Table*>(AGridTable);
  auto* ids = dynamic_cast<TVClass_IDList*>(AFieldsIDList);
  if (!record || !table || !ids) throw std::runtime_error("IERR:YW20200430");
  GENDATA_UpdateRecord(record, table, ids);
}

void TVClass_VardokObject::GENDATA_SetLongName(const QString& NewName) {
  GENDATA_SetFieldContent(QStringLiteral("LONGNAME"), NewName, true, false);
  // The name is also kept in the class data of the table, if there is one, and has to follow the
  // field.
  if (TVClass_Table* t = GENDATA_GetVardokClassTable())
    if (TV_Vardok* data = t->GetTableClassData()) data->VObjectClassData_SetName(NewName);
  if (IsSEP3()) GENDATA_SetFieldContent(QStringLiteral("ANAME"), NewName, true, false);
}

// One usable coordinate is enough: (0, 5) counts as a position, (0, 0) does not.
bool TVClass_VardokObject::GENDATA_HasCoordinates() {
  // An empty or invalid coordinate is no coordinate: NaN would count as a value
  // different from 0 and place the object at a position it does not have.
  const double x = GENDATA_GetX();
  const double y = GENDATA_GetY();
  const bool hasX = std::isfinite(x) && CompareReals(x, 0) != 0;
  const bool hasY = std::isfinite(y) && CompareReals(y, 0) != 0;
  return hasX || hasY;
}

bool TVClass_VardokObject::GENDATA_IsVardokClass(QString& TableDesc) const {
  // Cleared first, so an object without a descriptor leaves no old table name in the caller's
  // variable.
  TableDesc.clear();
  const QString ot = ObjectDescriptor();
  return !ot.isEmpty() && GetVardokObjectDefinitions()->ObjectType_GeneralDataVardokClass(ot, &TableDesc);
}

bool TVClass_VardokObject::GENDATA_IsVardokClass() const {
  QString desc;
  return GENDATA_IsVardokClass(desc);
}

// A table whose class data is empty is reported as null, so callers can go on to GetTableClassData
// without testing for that state themselves.
TVClass_Table* TVClass_VardokObject::GENDATA_GetVardokClassTable() const {
  QString desc;
  if (!GENDATA_IsVardokClass(desc)) return nullptr;
  TVClass_Table* t = TABLES_FindTable(desc);
  return t && !t->GetEmptyTableClassData() ? t : nullptr;
}

void TVClass_VardokObject::GENDATA_SetVardokClassTableUpdated() {
  if (TVClass_Table* t = GENDATA_GetVardokClassTable()) {
    t->GetTableData()->WasUpdateC = true;
    t->GetTableClassData()->VObjectClassData_SetVersion();
  }
}

// Looks up records through GENDATA_FindRecord, so asking this question can itself create the first
// record of an empty table.
bool TVClass_VardokObject::GENDATA_WasChanged() {
  for (TVClass_TableStructure* s : GENDATA_Structures()) {
    const TVClass_Record* r = GENDATA_FindRecord(StructureDesc(s));
    if (r && r->GetRecordState() == trst_update) return true;
  }
  return false;
}

bool TVClass_VardokObject::GENDATA_ObjectReadOnly() const { return GetObjectReadOnly(); }

// The object's own lock comes first, then the edit permission of the main general-data structure.
// Without such a structure the data counts as editable.
bool TVClass_VardokObject::GENDATA_ReadOnly() const {
  if (GENDATA_ObjectReadOnly()) return true;
  const TVClass_TableStructure* s = TABLES_FindGenDataStructure();
  return s && !s->Description()->AllowEdit();
}

bool TVClass_VardokObject::GENDATA_MainTableAllowInsertRecord() const {
  const TVClass_TableStructure* s = TABLES_FindGenDataStructure();
  return !s || s->Description()->AllowInsertRecord();
}

bool TVClass_VardokObject::GENDATA_HasUnvisibleTable() const {
  for (TVClass_TableStructure* s : GENDATA_Structures())
    if (s->Description()->UnVisible()) return true;
  return false;
}

// Takes the defaults from the matching structure in Source, stores them in the table's own field
// definitions and then applies them to the first record. Tables without a record or without a
// counterpart in Source are left alone, so a null Source changes nothing.
void TVClass_VardokObject::GENDATA_SetDefaults(const TVClass_ObjectTypeDefinitions* Source) {
  for (TVClass_TableStructure* s : ObjectTypeCoreStructures(1)) {
    TVClass_Table* t = GetDataTables()->FindTableByDescriptor(StructureDesc(s));
    if (!t) continue;
    TVClass_Record* r = t->GetRecordCount() > 0 ? t->GetRecord(0) : nullptr;
    const auto* src = Source ? dynamic_cast<const TVClass_TableStructure*>(
                                   Source->FindDefinitionsCoreStructure(StructureDesc(s)))
                             : nullptr;
    if (!r || !src) continue;
    t->FieldDefs()->AssignDefaultValues(src->FieldDefs());
    if (t->SetDefaultValues(r)) LocRegUpdate = true;
    // The record is marked even if no value changed; LocRegUpdate depends on SetDefaultValues
    // reporting a change.
    r->SetRecordState(trst_update);
  }
}

// Tries four characters from positions 0, 1 and 2 and returns the first non-zero number. For
// "AB1234" the pieces "AB12" and "B123" fail to convert and give 0, then "1234" gives 1234. With
// three or more leading letters the result is 0.
qint32 TVClass_VardokObject::GENDATA_CHECK_GETTK25PRJID(const QString& AText) {
  for (qint32 start = 0; start < 3; ++start) {
    // Decimal digits only: a leading "X" is no hexadecimal prefix here.
    const qint32 v = AText.mid(start, 4).toInt(nullptr, 10);
    if (v != 0) return v;
  }
  return 0;
}

// An ID without a recognisable number passes the check, since there is nothing to compare.
bool TVClass_VardokObject::GENDATA_CHECK_TK25PRJID(const QString& AProjectID) {
  const qint32 n = GENDATA_CHECK_GETTK25PRJID(AProjectID);
  return n == 0 || QString::number(n) == GENDATA_GetFieldContent(QStringLiteral("TK25"));
}

void TVClass_VardokObject::GENDATA_BuildTableStructure(TVClass_TableStructure* Structure) const {
  const QString ot = ObjectDescriptor();
  if (Structure && !ot.isEmpty()) GetVardokObjectDefinitions()->GeneralDataBuildTableStructure(ot, Structure);
}
