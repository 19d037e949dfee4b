// DATASEQ_: data sequences and the data-sequence types of the object type (units,
// edit structures, display names), the table-name list, and the read-only state.

#include "core/text_primitives.h"
#include "data/objects/vardok_object.h"
#include "data/queries/macro_parser.h"
#include "model/objecttypes/data_sequence_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/plausibility.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

const TVClass_DataSequenceTypesHolder* TypesHolder(const QString& AObjectType) {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  return system ? system->GetDataSequenceTypesHolder(AObjectType) : nullptr;
}

// The value structure (table type 11) of the object type in the global definitions.
const TVClass_TableStructure* SystemValueStructure(const QString& AObjectType) {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  return system ? dynamic_cast<const TVClass_TableStructure*>(system->FindObjectTypeDataStructure(AObjectType, 11, false))
                : nullptr;
}

const TVClass_FieldDef* FieldByName(const TVClass_TableStructure* AStructure, const QString& AName) {
  const qint32 f = AStructure ? AStructure->FindFieldIndex(AName) : -1;
  return f >= 0 ? AStructure->FieldDefs()->FieldDef(f) : nullptr;
}

}  // namespace

void TVClass_VardokObject::DATASEQ_AddTableNamesLV(QStringList& List) const {
  QStringList lines;
  DATASEQ_AddNames(lines, false, false, false, sndlt_all);
  lines.sort();
  for (const QString& line : lines) {
    // "name [SOND0001]": the name is what stands before the bracketed descriptor.
    const qsizetype bracket = line.lastIndexOf(QLatin1String(" ["));
    const QString name = bracket >= 0 ? line.left(bracket) : line;
    List.append(QStringLiteral("9\t") + name + QStringLiteral(" [>DS:") + name + u']');
  }
}

TVClass_FieldDef* TVClass_VardokObject::DATASEQ_FindSystemValueFieldDef(const QString& ATypeGUID) const {
  const TVClass_DataSequenceTypesHolder* holder = TypesHolder(ObjectDescriptor());
  return holder ? holder->FindDataSequenceTypeFieldDef(ATypeGUID) : nullptr;
}

QString TVClass_VardokObject::DATASEQ_GetSystemValueFieldUnit(const QString& ADSDescriptor,
                                                             const QString& AUnitSystem) const {
  const QString guid = DATASEQ_GetTypeGUIDByDesc(ADSDescriptor);
  if (guid.isEmpty()) return QString();
  const TVClass_FieldDef* def = DATASEQ_FindSystemValueFieldDef(guid);
  return def ? def->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem) : QString();
}

void TVClass_VardokObject::DATASEQ_PrepareUnitSystemStructure(TVClass_Table* ATable, const QString& ATypeGUID) const {
  if (!ATable) return;
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  if (defs->Count() > 3)
    if (const TVClass_FieldDef* depth = FieldByName(SystemValueStructure(ObjectDescriptor()), QStringLiteral("DEPTH")))
      defs->FieldDef(3)->AssignSystemUnitDefs(depth);
  const TVClass_FieldDef* type = DATASEQ_FindSystemValueFieldDef(ATypeGUID);
  if (!type) return;
  for (qint32 f = 4; f < defs->Count(); ++f) {
    defs->FieldDef(f)->SetFieldTypeType(vardft_Double);
    defs->FieldDef(f)->AssignSystemUnitDefs(type);
  }
}

void TVClass_VardokObject::DATASEQ_PrepareEditStructure(TVClass_Table* ATable, const QString& DSDescriptor) const {
  const TVClass_TableStructure* values = TABLES_FindDataStructure(11, false);
  if (!ATable || !values) return;
  const TVClass_FieldDef* value = FieldByName(values, QStringLiteral("SNDVALUE"));
  TVClass_FieldDefs* defs = ATable->FieldDefs();
  for (qint32 f = 4; f < defs->Count(); ++f) {
    defs->FieldDef(f)->SetFieldTypeType(vardft_Text);
    if (value) defs->FieldDef(f)->AssignSystemUnitDefs(value);
  }
  const QString guid = DATASEQ_GetTypeGUIDByDesc(DSDescriptor);
  if (!guid.isEmpty()) DATASEQ_PrepareUnitSystemStructure(ATable, guid);
}

QString TVClass_VardokObject::DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType SndListType,
                                                                     const QString& DSName) const {
  const TVClass_DataSequenceTypesHolder* holder = TypesHolder(ObjectDescriptor());
  const QString name = holder ? holder->FindDisplayName(DSName, qint32(SndListType)) : QString();
  return name.isEmpty() ? DSName : name;
}

bool TVClass_VardokObject::DATASEQ_HasDataSequenceType(TSVO_SndListType SndListType, const QString& DSName) const {
  const TVClass_DataSequenceTypesHolder* holder = TypesHolder(ObjectDescriptor());
  return holder && holder->HasSNDName(DSName, qint32(SndListType));
}

bool TVClass_VardokObject::DATASEQ_IsReadOnly(const QString& ADescriptor) const {
  for (qint32 type : {10, 11})
    if (const TVClass_TableStructure* s = TABLES_FindDataStructure(type, false); s && s->Description()->Option(4))
      return true;
  TVClass_Record* r = DATASEQ_ReturnSndRegRecord(ADescriptor);
  return r && RECORD_CalculateReadOnlyCondition(r) == rroyt_ReadOnlyConditionTrue;
}

TRecordReadOnlyType TVClass_VardokObject::RECORD_CalculateReadOnlyCondition(TVClass_Record* ARecord) {
  if (!ARecord) return rroyt_ReadOnlyConditionFalse;
  if (ARecord->RecordReadOnlyType != rroyt_NotCalculated) return ARecord->RecordReadOnlyType;
  ARecord->RecordReadOnlyType = rroyt_ReadOnlyConditionFalse;
  const auto* structure = dynamic_cast<const TVClass_TableStructure*>(ARecord->GetTableStructure());
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!structure || !system) return ARecord->RecordReadOnlyType;
  auto rules = TVClass_Plausibilities::CreateLocal();
  system->GetObjectPlausibilities(StructureDesc(structure), rules.get());
  if (rules->Count() == 0) return ARecord->RecordReadOnlyType;
  auto parser = TVClass_MacroParser::CreateLocal();
  parser->InitializePlausibilities(rules.get(), TPlausiTypes(1u << pt_RecordReadOnly));
  parser->CalculateRecordPlausibilities(ARecord);
  if (parser->HasPlausibleReadOnlyCondition()) ARecord->RecordReadOnlyType = rroyt_ReadOnlyConditionTrue;
  return ARecord->RecordReadOnlyType;
}
