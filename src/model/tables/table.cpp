#include "model/tables/table.h"

#include <QDateTime>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "core/collections.h"
#include "core/date_text.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/vardok_object_intf.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Table, TV_Vardok, 335, {1, "TableStructure", "TVClass_TableStructure"},
                       {2, "TableData", "TVClass_TableData"}, {3, "TableClassData", "TV_Vardok"},
                       {4, "DataDescriptor", "TV_PropertyString"})

namespace {

// The current date and time as days since 30 December 1899 with the time as fraction.
double NowAsDays() {
  const QDateTime now = QDateTime::currentDateTime();
  static const QDate epoch(1899, 12, 30);
  return epoch.daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace

void TVClass_Table::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_TableStructure>(1);
  InitVardokClass<TVClass_TableData>(2);
  InitVardokClass<TV_Vardok>(3);
  InitProperty<TV_PropertyString>(4);
}

qint32 TVClass_Table::GetImageIndex() const { return GetTableStructure()->GetImageIndex(); }

std::unique_ptr<TVClass_Table> TVClass_Table::CreateFromSystemStructure(const QString& Descriptor) {
  auto table = TVClass_Table::CreateRoot();
  if (const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(Descriptor))
    table->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(s);
  return table;
}

// ---- Structure ----------------------------------------------------------------------------

TVClass_TableStructure* TVClass_Table::GetTableStructure() const {
  if (auto* own = GetObjectAs<TVClass_TableStructure>(1)) return own;
  IVardokObject* object = nullptr;
  if (ParentSupports(object) && !DataDescriptor().isEmpty()) {
    if (TVClass_TableStructure* s = object->GetDataTableStructure(DataDescriptor())) return s;
  }
  throw std::runtime_error("TVClass_Table: no table structure (E-TAB-01)");
}

void TVClass_Table::ClearTableStructureInstance() { FreeObject(1); }

TVClass_FieldDefs* TVClass_Table::FieldDefs() const { return GetTableStructure()->FieldDefs(); }

qint32 TVClass_Table::FindFieldIndex(const QString& FieldName) const { return FieldDefs()->FindFieldIndex(FieldName); }

TVClass_TableData* TVClass_Table::GetTableData() const {
  // Every row access of a table comes here, often twice per row (the count, then the
  // row): the item declared as the data is taken without a run-time type lookup, nor
  // a call, when it is of that class, and the first item of its number is found here,
  // not through the general lookup.
  for (const auto& item : Items()) {
    TV_Object* o = item.get();
    if (o->Ident() != 2) continue;
    if (!o->IsVardok()) return nullptr;
    auto* v = static_cast<TV_Vardok*>(o);
    if (typeid(*v) == typeid(TVClass_TableData)) return static_cast<TVClass_TableData*>(v);
    return dynamic_cast<TVClass_TableData*>(v);
  }
  return nullptr;
}

TV_Vardok* TVClass_Table::GetTableClassData() const {
  TV_Object* o = GetObject(3);
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

void TVClass_Table::SetTableClassData(std::unique_ptr<TV_Vardok> Value) {
  if (!Value) {
    FreeObject(3);  // nil only frees the attached object
    return;
  }
  SetObject(3, std::move(Value));
}

bool TVClass_Table::GetEmptyTableClassData() const {
  const TV_Vardok* data = GetTableClassData();
  return data && data->ClassType() == TV_Vardok::StaticClass();
}

QString TVClass_Table::TableDescriptor() const {
  return DataDescriptor().isEmpty() ? StructureDescriptor() : DataDescriptor();
}

QString TVClass_Table::StructureDescriptor() const { return GetTableStructure()->StructureDescriptor(); }

QString TVClass_Table::DisplayName() const {
  const QString name = GetTableStructure()->Description()->DisplayNameCLDefault();
  return name.isEmpty() ? TableDescriptor() : name;
}

qint32 TVClass_Table::GetFieldDefsCount_Intf() const { return FieldDefs()->Count(); }

IVardokFieldDefs* TVClass_Table::GetFieldDefs_Intf() const {
  try {
    return FieldDefs();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// ---- Rows ---------------------------------------------------------------------------------

qint32 TVClass_Table::GetRecordCount() const { return GetTableData()->RecordCount(); }

TVClass_Record* TVClass_Table::GetRecord(qint32 AIndex) const { return GetTableData()->Record(AIndex); }

TVClass_Record* TVClass_Table::FindRecord(qint32 AIndex) const {
  const TVClass_TableData* data = GetTableData();
  return AIndex >= 0 && AIndex < data->RecordCount() ? data->Record(AIndex) : nullptr;
}

TVClass_Record* TVClass_Table::AppendRecord() { return GetTableData()->AppendRecord(); }

IVardokRecord* TVClass_Table::AppendRecord_Intf(qint32 ARecordID) {
  TVClass_Record* r = AppendRecord();
  r->RecordID = ARecordID;
  return r;
}

TVClass_Record* TVClass_Table::AppendObjectRecord() {
  TVClass_Record* r = GetTableData()->AddRecordWithFreeID(-1);
  SetDefaultValues(r);
  r->SetRecordState(trst_update);
  return r;
}

TVClass_Record* TVClass_Table::InsertObjectRecord(qint32 AInsertIndex) {
  TVClass_Record* r = GetTableData()->AddRecordWithFreeID(AInsertIndex);
  SetDefaultValues(r);
  return r;
}

bool TVClass_Table::ObjectRecordNeeded(qint32 ARecordIndex, bool ADoInsert) {
  if (ARecordIndex < GetRecordCount()) {
    if (ADoInsert && ARecordIndex >= 0) {
      InsertObjectRecord(ARecordIndex);
      return true;
    }
    return false;
  }
  while (GetRecordCount() <= ARecordIndex) AppendObjectRecord();
  return true;
}

bool TVClass_Table::SetDefaultValues(TVClass_Record* ADestinationRecord) {
  // A registry field is one of the registry's structure or of its extension; looked
  // up in place, without a copy of the structure per row.
  const auto inRegistry = [](const QString& AName) {
    for (const QString& desc : {QStringLiteral("LOCREG"), QStringLiteral("LOCREGSYSEXTSTR")})
      if (const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(desc))
        if (s->FieldDefs()->FindFieldIndex(AName) >= 0) return true;
    return false;
  };
  bool result = false;
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 i = 2; i < defs->Count(); ++i) {
    const TVClass_FieldDef* def = defs->FieldDef(i);
    const QString D = def->Field_Def();
    if (D.isEmpty() || !ADestinationRecord->GetValueEmpty(i)) continue;
    if (D.contains(QLatin1StringView("$%NOW$"), Qt::CaseInsensitive)) {
      QString text = D;
      text.replace(QLatin1StringView("$%NOW$"), QString::number(NowAsDays(), 'f', 8), Qt::CaseInsensitive);
      double value = 0;
      if (CalcFormulaValue(text, value)) ADestinationRecord->SetValueDate(i, value);
    } else if (D.compare(QLatin1StringView("$%WSUSERNAME$"), Qt::CaseInsensitive) == 0) {
      ADestinationRecord->SetValue(i, StrTrimBlanks(StrLeftCharacters(CurrentUserName(), 40)));
    } else if (D.compare(QLatin1StringView("$%ReadOnlyAfterCreate$"), Qt::CaseInsensitive) == 0) {
      // Only a mark for the editing of stored objects.
    } else {
      ADestinationRecord->SetValue(i, D);
    }
    if (inRegistry(def->Field_Name())) result = true;
  }
  return result;
}

TVClass_Record* TVClass_Table::AddRecord(const TVClass_Record* ASourceRecord) {
  TVClass_Record* r = AppendRecord();
  r->AssignClass(ASourceRecord);
  return r;
}

void TVClass_Table::DeleteRecord(qint32 AIndex) { GetTableData()->DeleteRecord(AIndex); }

void TVClass_Table::DeleteObjectRecord(TVClass_Record* ARecord) {
  TVClass_TableData* data = GetTableData();
  const TVClass_TableStructure* s = GetTableStructure();
  if (s->Description()->IsLayerDataTableWithComponents()) {
    const qint32 idField = s->GetDepthLayerIDFld();
    const qint32 cntField = s->GetDepthLayerCntFld();
    if (idField >= 0 && cntField >= 0 && ARecord->IsMainLayer(cntField)) {
      const QString layer = ARecord->GetValue(idField);
      for (qint32 i = data->RecordCount() - 1; i >= 0; --i) {
        TVClass_Record* other = data->Record(i);
        if (other != ARecord && other->GetValue(idField) == layer) data->DeleteRecord(i);
      }
    }
  }
  data->FreeCollectionItem(ARecord);
}

void TVClass_Table::DeleteLastEmptyRecords() {
  while (GetRecordCount() > 0 && GetRecord(GetRecordCount() - 1)->IsEmpty()) DeleteRecord(GetRecordCount() - 1);
}

bool TVClass_Table::RecordEmpty(const TVClass_Record* ARecord) const {
  if (!ARecord) return true;
  const TVClass_TableStructure* s = GetTableStructure();
  const quint16 type = s->Description()->Tab_Type();
  const qint32 keys = (type == 10 || type == 11 || type == 18 || type == 22 || type == 23) ? 3 : 2;
  const bool components = s->Description()->LayerHasComponents();
  const qint32 depthTo = s->GetDepthToFldNr();
  const bool plo2 = StrSameTextAscii(s->StructureDescriptor(), u"PLO2SVST");
  for (qint32 i = keys; i < s->FieldDefs()->Count(); ++i) {
    if (components && i < depthTo) continue;
    if (plo2 && (i == 7 || i == 8)) continue;
    if (!ARecord->GetValueEmpty(i)) return false;
  }
  return true;
}

QString TVClass_Table::GetRecordFieldData(qint32 ARecordIndex, qint32 AFieldIndex) const {
  const TVClass_Record* r = FindRecord(ARecordIndex);
  return r ? r->GetValue(AFieldIndex) : QString();
}

void TVClass_Table::ChangeRecordFieldData(qint32 ARecordIndex, qint32 AFieldIndex, const QString& ANewValue) {
  TVClass_Record* r = FindRecord(ARecordIndex);
  if (!r) return;
  r->ChangeValue(AFieldIndex, ANewValue, true);
  r->SetRecordState(trst_update);
}

void TVClass_Table::ClearRecords() { GetTableData()->ClearRecords(); }

// ---- Columns and copies -------------------------------------------------------------------

qint32 TVClass_Table::GetRecordCountByField(const QString& AFieldName) const {
  const qint32 field = FindFieldIndex(AFieldName);
  const TVClass_TableData* data = GetTableData();
  qint32 n = 0;
  for (qint32 i = 0; i < data->RecordCount(); ++i) n += !data->Record(i)->GetValueEmpty(field);
  return n;
}

bool TVClass_Table::IsEmptyColumn(qint32 AFieldIndex) const {
  const TVClass_TableData* data = GetTableData();
  for (qint32 i = 0; i < data->RecordCount(); ++i)
    if (!data->Record(i)->GetValueEmpty(AFieldIndex)) return false;
  return true;
}

void TVClass_Table::ClearColumn(qint32 AFieldIndex) {
  for (qint32 i = 0; i < GetRecordCount(); ++i) GetRecord(i)->ClearColumn(AFieldIndex);
}

void TVClass_Table::RemoveColumn(qint32 AFieldIndex) {
  TVClass_FieldDefs* defs = FieldDefs();
  defs->FreeCollectionItem(defs->FieldDef(AFieldIndex));
  defs->RenumberFieldCnt();
  for (qint32 i = 0; i < GetRecordCount(); ++i) GetRecord(i)->RemoveColumn(AFieldIndex);
}

void TVClass_Table::RemoveFields(const TIntegerList& AFields) {
  auto kept = TVClass_FieldDefs::CreateRoot();
  const TVClass_FieldDefs* defs = FieldDefs();
  for (qint32 i = 0; i < defs->Count(); ++i)
    if (!AFields.Contains(i)) kept->AddClassCopyToCollection(defs->FieldDef(i));
  MapToStructure(kept.get());
  FieldDefs()->AssignClass(kept.get());
}

void TVClass_Table::MapToStructure(const TVClass_FieldDefs* ADestinationFieldDefs) {
  const TVClass_FieldDefs* defs = FieldDefs();
  std::vector<qint32> map(static_cast<size_t>(defs->Count()));
  for (qint32 i = 0; i < defs->Count(); ++i) map[i] = ADestinationFieldDefs->FindFieldIndex(defs->GetFieldName(i));
  for (qint32 i = 0; i < GetRecordCount(); ++i) GetRecord(i)->MapValues(map);
}

bool TVClass_Table::AppendTable(TVClass_Table* ATable, bool ADoStructureCheck) {
  if (ADoStructureCheck && !GetTableStructure()->Compare_ClassIdenticalWith(ATable->GetTableStructure()))
    return false;
  GetTableData()->AppendRecords(ATable->GetTableData());
  return true;
}

void TVClass_Table::AppendTableByStructure(const TVClass_Table* ASourceTable) {
  const TVClass_FieldDefs* source = ASourceTable->FieldDefs();
  std::vector<qint32> map(static_cast<size_t>(source->Count()));
  for (qint32 i = 0; i < source->Count(); ++i) map[i] = FindFieldIndex(source->GetFieldName(i));
  for (qint32 r = 0; r < ASourceTable->GetRecordCount(); ++r) {
    const TVClass_Record* from = ASourceTable->GetRecord(r);
    if (from->IsEmpty()) continue;
    TVClass_Record* to = AppendRecord();
    for (qint32 v = 0; v < from->ValueCount(); ++v) {
      const TMEMClass_RecordValue* value = from->GetRecordValueAt(v);
      const qint32 index = value->FieldIndex();
      if (index < 0 || index >= static_cast<qint32>(map.size()) || map[index] < 0) continue;
      to->AddValue(map[index], value->Value.Text(), value->MesValExt.get());
    }
  }
}

// ---- Searches by key ----------------------------------------------------------------------

TVClass_Record* TVClass_Table::GetRecord(const QString& AFieldName, const QString& AValue) const {
  const qint32 field = FindFieldIndex(AFieldName);
  return field < 0 ? nullptr : GetTableData()->FindRecordByFieldValue(field, AValue);
}

TVClass_Record* TVClass_Table::FindRecordByString(const QString& ASearchValue, const QString& AFieldName) const {
  return GetRecord(AFieldName, ASearchValue);
}

TVClass_Record* TVClass_Table::FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName) const {
  qint32 index = -1;
  return FindRecordByInteger(ASearchValue, AFieldName, index);
}

TVClass_Record* TVClass_Table::FindRecordByInteger(qint32 ASearchValue, const QString& AFieldName,
                                                   qint32& ARecordIndex) const {
  const qint32 field = FindFieldIndex(AFieldName);
  ARecordIndex = field < 0 ? -1 : GetTableData()->FindRecordIndexByFieldValue(field, ASearchValue);
  return ARecordIndex >= 0 ? GetRecord(ARecordIndex) : nullptr;
}

TVClass_Record* TVClass_Table::FindRecordByINVID(const QString& ASearchINVID) const {
  qint32 index = -1;
  return FindRecordByINVID(ASearchINVID, index);
}

TVClass_Record* TVClass_Table::FindRecordByINVID(const QString& ASearchINVID, qint32& AIndex) const {
  const qint32 field = FindFieldIndex(QStringLiteral("INVID"));
  AIndex = field < 0 ? -1 : GetTableData()->FindRecordIndexByFieldValue(field, ASearchINVID);
  return AIndex >= 0 ? GetRecord(AIndex) : nullptr;
}

TVClass_Record* TVClass_Table::FindRecordByRecordID(qint32 ARecordID) const {
  const TVClass_TableData* data = GetTableData();
  for (qint32 i = 0; i < data->RecordCount(); ++i)
    if (TVClass_Record* r = data->Record(i); r->RecordID == ARecordID) return r;
  return nullptr;
}

IVardokRecord* TVClass_Table::FindRecordByFieldValue(qint32 AFieldIndex, const QString& AValue) const {
  return GetTableData()->FindRecordByFieldValue(AFieldIndex, AValue);
}

// ---- INVID and free ids -------------------------------------------------------------------

void TVClass_Table::ChangeINVID(const QString& ANewProjectID, qint32 ANewObjectID) {
  const qint32 field = FindFieldIndex(QStringLiteral("INVID"));
  if (field < 0) return;
  const QString objectPart = QStringLiteral("%1").arg(ANewObjectID, 4, 10, QLatin1Char('0'));
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    TVClass_Record* r = GetRecord(i);
    r->SetValue(field, ANewProjectID + objectPart + r->GetValue(field).mid(10));
  }
}

void TVClass_Table::RemoveRecordsNotInINVIDList(const QStringList* AINVIDList, const QString& ALocationINVID) {
  if (!AINVIDList) return;
  const quint16 type = GetTableStructure()->Description()->Tab_Type();
  if (type == 1) {
    if (!AINVIDList->contains(ALocationINVID)) ClearRecords();
    return;
  }
  if (type != 8 && type != 9) return;
  const qint32 field = FindFieldIndex(QStringLiteral("INVID"));
  for (qint32 i = GetRecordCount() - 1; i >= 0; --i)
    if (!AINVIDList->contains(GetRecord(i)->GetValue(field))) DeleteRecord(i);
}

qint32 TVClass_Table::GetFreeID(const QString& AGroupField, const QString& AGroupValue, const QString& AIDField,
                                const TVClass_Record* AExcludeRecord, bool AUseGap) const {
  const qint32 group = FindFieldIndex(AGroupField);
  const qint32 idField = FindFieldIndex(AIDField);
  if (group < 0 || idField < 0) return 1;
  TVardokIntegerCollection ids(true);
  const TVClass_TableData* data = GetTableData();
  for (qint32 i = 0; i < data->RecordCount(); ++i) {
    const TVClass_Record* r = data->Record(i);
    if (r == AExcludeRecord || r->GetValue(group) != AGroupValue) continue;
    QString text = r->GetValue(idField);
    const qsizetype dash = text.lastIndexOf(u'-');
    if (dash >= 0) text = text.mid(dash + 1);
    bool ok = false;
    const qint32 n = text.toInt(&ok);
    if (ok) ids.Add(n);
  }
  return AUseGap ? ids.GetFirstFreeValue() : ids.GetNextFreeValue();
}
