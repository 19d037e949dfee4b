// Table structures of query tables: a query table's name (short, or long with the
// "VARDOK" prefix and its group part) becomes a copy of its structure, and a
// condition field its field definition. Structures that are not part of the
// object-type definitions are made once per helper and kept in its cache.

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query_helper.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

const QString kVardokPrefix = QStringLiteral("VARDOK");

// The rest of AUpper after "VARDOK" and the group part, or a null text.
QString AfterGroup(const QString& AUpper, const char* AGroup) {
  const QString prefix = kVardokPrefix + QLatin1String(AGroup);
  return AUpper.startsWith(prefix) ? AUpper.mid(prefix.size()) : QString();
}

// A physical table name that may stand in a statement: a plain name, or an owner
// and a plain name.
bool IsPlainTableName(const QString& AName) {
  const QStringList parts = AName.split(u'.');
  if (parts.size() > 2) return false;
  for (const QString& p : parts)
    if (!VDO_IsPlainSQLName(p)) return false;
  return true;
}

void SetDisplayName(TVClass_TableStructure* AStructure, const QString& AName) {
  if (TVClass_TableDescription* d = AStructure->Description()) d->SetPlainDisplayName(AName);
  ots::SetupDisplayName(AStructure, AName);
}

bool CopySystemStructure(const QString& AName, TVClass_TableStructure* ATableStructure) {
  TV_Vardok* system = FindSystemStructure(AName);
  if (!system) return false;
  ATableStructure->AssignClass(system);
  return true;
}

}  // namespace

void TVClass_VQQueryHelper::FreeRuntimeData() {
  FExternalTableStrucs.reset();
  TV_Vardok::FreeRuntimeData();
}

void TVClass_VQQueryHelper::ClearExternalTableStrucs() {
  if (FExternalTableStrucs) FExternalTableStrucs->FreeAll();
}

TVClass_TableStructure* TVClass_VQQueryHelper::FindExternalTableStruc(const QString& ADisplayName) const {
  if (!FExternalTableStrucs) return nullptr;
  for (qint32 i = 0; i < FExternalTableStrucs->Count(); ++i) {
    TVClass_TableStructure* s = FExternalTableStrucs->Structure(i);
    if (s && ots::DisplayNameCLDefault(s) == ADisplayName) return s;
  }
  return nullptr;
}

TVClass_TableStructure* TVClass_VQQueryHelper::AddExternalTableStruc(const TVClass_TableStructure* AStructure,
                                                                     const QString& ADisplayName) {
  if (!FExternalTableStrucs) FExternalTableStrucs = TVClass_TableStructures::CreateRoot();
  auto* s = FExternalTableStrucs->AddClassToCollection<TVClass_TableStructure>();
  s->AssignClass(AStructure);
  SetDisplayName(s, ADisplayName);
  return s;
}

bool TVClass_VQQueryHelper::GetQueryTableStructure(TVClass_Database* ADataBase, const QString& ATableName,
                                                   TVQ_DetectTableStructureOptions AOptions, QString& ADisplayName,
                                                   QString& ADataType, TVClass_TableStructure* ATableStructure) {
  ADisplayName.clear();
  ADataType.clear();
  if (!ADataBase || !ATableStructure) return false;
  const TVClass_ObjectTypeDefinitions* defs = ADataBase->ObjectTypeDefinitions();
  const TVClass_MeasurementDescription* mes = ADataBase->MeasurementDescription();
  if (!defs || !mes) return false;
  const QString upper = ATableName.toUpper();

  if (!AOptions.Contains(dtsopt_LongTableNames))
    return defs->FindVardokLOCTab(upper, ATableStructure) || defs->FindVardokVLQTab(upper, ATableStructure);

  QString rest;
  if (!(rest = AfterGroup(upper, "_LOC_")).isNull() && defs->FindVardokLOCTab(rest, ATableStructure)) return true;
  if (!(rest = AfterGroup(upper, "_HIS_")).isNull()) return defs->FindVardokHISTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_VLQ_")).isNull()) return defs->FindVardokVLQTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_ADC_")).isNull()) return defs->FindVardokADCTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_MES_")).isNull()) {
    if (rest == u"MESREG") {
      if (!CopySystemStructure(rest, ATableStructure)) return false;
      if (TVClass_FieldDefs* ext = ots::FieldDefs(FindSystemStructure(QStringLiteral("MESREGEXT"))))
        ATableStructure->FieldDefs()->AddCollectionClassItems(ext);
      return true;
    }
    if (rest.size() == 8) {
      const QString kind = rest.mid(3);
      if (kind == u"TAB01") {
        ADataType = rest.left(3);
        if (const TVClass_MeasurementDataType* type = mes->DATATYPE_COMPLEX_FindDataType(ADataType)) {
          TVClass_TableStructure* cached = FindExternalTableStruc(upper);
          if (!cached) {
            auto made = TVClass_TableStructure::CreateRoot();
            type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(made->FieldDefs(), dtfltp_DatabaseTable);
            cached = AddExternalTableStruc(made.get(), upper);
          }
          ATableStructure->AssignClass(cached);
          ADisplayName = type->DisplayNameCLDefault();
          return true;
        }
      } else if (kind == u"VAL01" || kind == u"TXT01" || kind == u"DAT01") {
        ADataType = rest.left(3);
        if (mes->DATATYPE_COMPLEX_FindDataType(ADataType))
          return CopySystemStructure(QStringLiteral("LDM") + kind.left(3), ATableStructure);
      }
    }
  }
  if (!(rest = AfterGroup(upper, "_SYS_")).isNull()) {
    if (const TVClass_TableStructures* structures = ADataBase->DatabaseStructures())
      if (const TVClass_TableStructure* s = structures->TableStructureByDescriptor(rest)) {
        ATableStructure->AssignClass(s);
        return true;
      }
  }
  if (AOptions.Contains(dtsopt_DetectVardokTablesOnly)) return false;

  // Any other table of the database, read once. Its name goes into a statement, so
  // only a plain (owner-qualified) name is read; a table the database does not
  // have gives no structure.
  TVClass_TableStructure* cached = FindExternalTableStruc(upper);
  if (!cached) {
    if (!IsPlainTableName(ATableName) || !ADataBase->VDODatabase()) return false;
    TReadTableContentOptions read;
    if (AOptions.Contains(dtsopt_DetectExternalTimeStampFields)) read.Include(rtcoo_DetectDateTimeFields);
    auto made = TVClass_TableStructure::CreateRoot();
    try {
      ADataBase->VDODatabase()->CreateTabStructureFromTable(ATableName, *made, read);
    } catch (const EVardokError&) {
      return false;
    }
    cached = AddExternalTableStruc(made.get(), upper);
  }
  ATableStructure->AssignClass(cached);
  ADisplayName = upper;
  return true;
}

bool TVClass_VQQueryHelper::FindFieldInQueryTables(TVClass_Database* ADataBase, const QString& AFieldName,
                                                   const QStringList& ATables,
                                                   TVQ_DetectTableStructureOptions AOptions, QString& ATableName,
                                                   QString& ADataType, TVClass_FieldDef* ADataField) {
  const qsizetype dot = AFieldName.indexOf(u'.');
  const QString tablePart = dot < 0 ? QString() : AFieldName.left(dot);
  const QString fieldPart = dot < 0 ? AFieldName : AFieldName.mid(dot + 1);
  auto structure = TVClass_TableStructure::CreateRoot();
  for (const QString& table : ATables) {
    ATableName = table;
    if (dot >= 0 && tablePart.compare(table, Qt::CaseInsensitive) != 0) continue;
    QString displayName;
    if (!GetQueryTableStructure(ADataBase, table, AOptions, displayName, ADataType, structure.get())) continue;
    const TVClass_FieldDef* found = structure->FieldDefs()->FindFieldDef(fieldPart);
    if (!found) continue;
    if (ADataField) ADataField->AssignClass(found);
    return true;
  }
  return false;
}
