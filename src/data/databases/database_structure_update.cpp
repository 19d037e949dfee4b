// Bringing an object type's tables, columns and system rows in a database up to the
// system's definition of the type, the estimate of that work, and the take-over of the
// measurement data types a system object type declares.
//
// Every column change is planned and checked before the first one is made: a column
// whose type cannot be changed in place and that holds values stops the update with
// nothing altered. Each table then changes in a transaction of its own. Where DDL ends
// a transaction (MariaDB and MySQL commit before every ALTER), the table's columns are
// changed first and its system rows follow in one transaction: columns are only added
// when missing and a change of type is repeatable, and the system rows still describe
// the old table until they are written last, so an update that broke off is simply run
// again.

#include <QRegularExpression>
#include <algorithm>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

constexpr quint16 kDocumentDescriptionKind = 33;
constexpr quint16 kDataSequenceRegisterKind = 10;
constexpr qint32 kDataSequenceDataKind = 11;

TVClass_TableStructure* AsStructure(TV_Vardok* AItem) { return dynamic_cast<TVClass_TableStructure*>(AItem); }

TVClass_FieldDefs* AsFieldDefs(const std::unique_ptr<TV_Vardok>& AList) {
  return dynamic_cast<TVClass_FieldDefs*>(AList.get());
}

// The fields in the order of their Field_Cnt.
std::vector<const TVClass_FieldDef*> SortedFields(const TVClass_FieldDefs& AFields) {
  std::vector<const TVClass_FieldDef*> fields;
  for (qint32 i = 0; i < AFields.Count(); ++i)
    if (const TVClass_FieldDef* f = AFields.FieldDef(i)) fields.push_back(f);
  std::stable_sort(fields.begin(), fields.end(),
                   [](const TVClass_FieldDef* a, const TVClass_FieldDef* b) { return a->Field_Cnt() < b->Field_Cnt(); });
  return fields;
}

bool HasBlobField(const TVClass_FieldDefs& AFields) {
  for (qint32 i = 0; i < AFields.Count(); ++i)
    if (AFields.FieldDef(i)->GetFieldTypeType() == vardft_Blob) return true;
  return false;
}

// The main table of a structure without the "VARDOK_" prefix: document descriptions
// keep theirs with the documents.
QString MainTable(const TVClass_TableStructure& S) {
  return (S.Description()->Tab_Type() == kDocumentDescriptionKind ? QStringLiteral("ADC_") : QStringLiteral("LOC_")) +
         S.StructureDescriptor();
}

// A column to add (when missing) or to change, in one physical table.
struct TColumnChange {
  QString Table;  // with the prefix
  const TVClass_FieldDef* Field;
  bool Add;
};

// The planned change of one table of the type (the system's structure stays in place
// while the database's definitions may be read again).
struct TTableUpdate {
  const TVClass_TableStructure* System;
  std::vector<TColumnChange> Columns;
};

bool IsPlainColumnName(const QString& AName) {
  static const QRegularExpression rule(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return rule.match(AName).hasMatch();
}

}  // namespace

// ---- Running one table's change ----------------------------------------------------------------

void TVClass_Database::STRUCTURE_RunChange(const std::function<void()>& AColumns, const std::function<void()>& ARows) {
  if (FVDODatabase->GetProviderType() == ProviderType_MySQL) {
    AColumns();
    RunInTransaction(ARows);
    return;
  }
  RunInTransaction([&] {
    AColumns();
    ARows();
  });
}

void TVClass_Database::STRUCTURE_ChangeColumn(const QString& ATable, const TVClass_FieldDef& AField, bool AAdd) {
  if (AAdd) {
    if (!FVDODatabase->VDO_FieldExists(ATable, AField.Field_Name())) FVDODatabase->AlterTableAddField(ATable, AField);
    return;
  }
  // SQLite changes no declared type, and the table check reads the declared one: the
  // column is made again under its name with its values (it moves to the end of the
  // table; the check finds columns by name). SQLite drops no indexed column, so an
  // indexed one keeps its declared type (SQLite stores any value in any column).
  if (FVDODatabase->GetProviderType() != ProviderType_SQLite || AField.HasIndex()) {
    FVDODatabase->AlterTableModifyField(ATable, AField);
    return;
  }
  auto temporary = std::unique_ptr<TVClass_FieldDef>(static_cast<TVClass_FieldDef*>(AField.CreateRootClassCopy().release()));
  temporary->SetField_Name(QStringLiteral("VDOTMPCOL"));
  const QString table = FVDODatabase->VDO_GetSchemaTabName(ATable);
  FVDODatabase->AlterTableAddField(ATable, *temporary);
  FVDODatabase->ExecuteSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET VDOTMPCOL = ") + AField.Field_Name());
  FVDODatabase->AlterTableDropField(ATable, AField.Field_Name());
  FVDODatabase->ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME COLUMN VDOTMPCOL TO ") +
                           AField.Field_Name());
}

// ---- Checks ---------------------------------------------------------------------------------------

void TVClass_Database::STRUCTURE_CheckObjectTypeTables(const QString& AObjectTypeDescriptor) {
  // The check is cheap once done (the structures are marked); before it the structures
  // lack the field lists of their default and history tables, which the update must
  // change too, so it runs whether or not the type's version asks for an update.
  if (FObjectTypeDefinitions->ObjectTypeIsDocumentDescription(AObjectTypeDescriptor))
    OBJECTTYPE_CheckObjectTypeADCTables(AObjectTypeDescriptor);
  else
    OBJECTTYPE_CheckObjectTypeLOCTables(AObjectTypeDescriptor);
}

bool TVClass_Database::STRUCTURE_FieldHasValues(bool AIsDocumentTable, const QString& ADescriptor,
                                                const QString& AFieldName, QString& ATableName) {
  ATableName = FVDODatabase->VDO_GetPrefixTabName((AIsDocumentTable ? QStringLiteral("ADC_") : QStringLiteral("LOC_")) +
                                                  ADescriptor);
  return STRUCTURE_ColumnHasValues(ATableName, AFieldName);
}

bool TVClass_Database::STRUCTURE_ColumnHasValues(const QString& ATable, const QString& AFieldName) {
  // The name comes from the definitions; it still has to be a plain column name.
  if (!IsPlainColumnName(AFieldName)) throw EVardokError::CreateStr(QStringLiteral("IERR_FIELDNAME ") + AFieldName);
  return FVDODatabase->GetRecordCount(ATable, AFieldName, QString()) > 0;
}

// ---- The update -------------------------------------------------------------------------------

void TVClass_Database::STRUCTURE_DoUpdate(const QString& AObjectTypeDescriptor) {
  if (AObjectTypeDescriptor.isEmpty()) return;
  SYSINFO_WriteDBVersion(kSystemDatabaseVersion);
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  TVClass_ObjectType* own = FObjectTypeDefinitions->FindObjectType(AObjectTypeDescriptor);
  const TVClass_ObjectType* sysType = system ? system->FindObjectType(AObjectTypeDescriptor) : nullptr;
  if (!own || !sysType) return;
  STRUCTURE_CheckObjectTypeTables(AObjectTypeDescriptor);
  QStringList oldTables;
  for (TV_Vardok* item : FObjectTypeDefinitions->ObjectTypeCoreStructures(AObjectTypeDescriptor))
    oldTables.append(AsStructure(item)->StructureDescriptor());

  // Every column change of every table, planned and checked before anything changes.
  std::vector<TTableUpdate> updates;
  for (const QString& name : oldTables) {
    auto* ds = AsStructure(FObjectTypeDefinitions->FindDefinitionsCoreStructure(name));
    const auto* ns = AsStructure(system->FindDefinitionsCoreStructure(name));
    if (!ds || !ns || ns->FieldDefs()->Count() == 0) continue;
    TTableUpdate u{ns, {}};
    const bool classData = ds->Description()->IsClassData();
    const QString main = FVDODatabase->VDO_GetPrefixTabName(MainTable(*ds));
    const QString defTable = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("DEF_") + ds->StructureDescriptor());
    const QString hisTable = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("HIS_") + ds->StructureDescriptor());
    const TVClass_FieldDefs* defFields = AsFieldDefs(ds->DefaultTableFieldDefs);
    const TVClass_FieldDefs* hisFields = AsFieldDefs(ds->HistoryTableFieldDefs);
    for (const TVClass_FieldDef* f : SortedFields(*ns->FieldDefs())) {
      const TVClass_FieldDef* e = ds->FieldDefs()->FindFieldDef(f->Field_Name());
      const bool inDef = defFields && defFields->FindFieldDef(f->Field_Name());
      const bool inHis = hisFields && hisFields->FindFieldDef(f->Field_Name());
      if (e) {
        if (!e->DB_FieldNeedsUpdate(*f)) continue;
        if (!e->DB_CanUpdateField(*f)) {
          // A column of another type is only changed while no table of the structure
          // holds a value in it: default and history rows would not convert either.
          bool filled = !classData && STRUCTURE_ColumnHasValues(main, f->Field_Name());
          if (!filled && inDef) filled = STRUCTURE_ColumnHasValues(defTable, f->Field_Name());
          if (!filled && inHis) filled = STRUCTURE_ColumnHasValues(hisTable, f->Field_Name());
          if (filled)
            throw EVardokError::Create(
                10503,
                GetMsgText(8604) + GetMsgText(7019) + QStringLiteral(". ") +
                    GetMsgTextFmt(10503, {ds->StructureDescriptor() + u'.' + f->Field_Name()}) + u' ' +
                    GetMsgText(8645),
                EC_DataStructureError, -1);
        }
        if (inDef) u.Columns.push_back({defTable, f, false});
        if (inHis) u.Columns.push_back({hisTable, f, false});
        if (!classData) u.Columns.push_back({main, f, false});
      } else {
        if (defFields) u.Columns.push_back({defTable, f, true});
        // History rows hold no blobs.
        if (hisFields && f->GetFieldTypeType() != vardft_Blob) u.Columns.push_back({hisTable, f, true});
        // A class-data table keeps its objects in its class columns.
        if (!classData) u.Columns.push_back({main, f, true});
      }
    }
    updates.push_back(std::move(u));
  }

  VDAction().Start(GetMsgText(8800) + u' ' + sysType->DisplayNameCLDefault(), 0);
  try {
    OBJECT_PrepareLinkedObjectTypes(AObjectTypeDescriptor);
    own = FObjectTypeDefinitions->FindObjectType(AObjectTypeDescriptor);

    // Tables the system's type has and the database's lacks: registered together.
    QStringList newNames;
    for (const QString& name : sysType->CoreTableNames()->Strings()) {
      bool listed = false;
      for (const QString& mine : own->CoreTableNames()->Strings()) listed = listed || StrSameTextAscii(mine, name);
      if (!listed) newNames.append(name);
    }
    std::vector<const TVClass_TableStructure*> newStructures;
    for (TV_Vardok* item : system->ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
      const TVClass_TableStructure* ns = AsStructure(item);
      if (ns && !FObjectTypeDefinitions->HasDefinitionsCoreStructure(ns->StructureDescriptor()))
        newStructures.push_back(ns);
    }
    if (!newNames.isEmpty() || !newStructures.empty())
      RunInTransaction([&] {
        for (const QString& name : newNames) OBJECTTYPE_InsertLOCTABS(AObjectTypeDescriptor, name);
        for (const TVClass_TableStructure* ns : newStructures) {
          OBJECTTYPE_LOCTABTY(tecmd_insert, *ns, nullptr);
          // The stored rows lead with the project id.
          OBJECTTYPE_LOCSTRS(tecmd_insert, *ns);
        }
      });

    for (const TTableUpdate& u : updates) {
      STRUCTURE_RunChange(
          [&] {
            for (const TColumnChange& c : u.Columns) STRUCTURE_ChangeColumn(c.Table, *c.Field, c.Add);
          },
          [&] {
            OBJECTTYPE_LOCTABTY(tecmd_update, *u.System, nullptr);
            OBJECTTYPE_LOCSTRS(tecmd_update, *u.System);
          });
    }

    QStringList invTypes;
    system->GetObjectTypeInvTypes(AObjectTypeDescriptor, invTypes);
    invTypes.removeDuplicates();
    if (!invTypes.isEmpty() && FMeasurementDescription->InvTypes()->AddPossibleInvTypes(invTypes))
      MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
    STRUCTURE_FillMissingDocumentGUIDs();
    OBJECTTYPE_UpdateLOCTYPES(sysType->Descriptor(), sysType->Options(), sysType->VersionStr(),
                              sysType->DisplayNameCLDefault());
  } catch (...) {
    // What was committed stays; the definitions in memory follow the system rows.
    try {
      STRUCTURE_ReloadObjectTypes();
    } catch (const std::exception&) {
    }
    VDAction().Stop();
    throw;
  }
  // The definitions are read again as a new open would read them, and the tables are
  // checked against them (new tables created, changed columns verified).
  STRUCTURE_ReloadObjectTypes();
  STRUCTURE_CheckObjectTypeTables(AObjectTypeDescriptor);
  OBJECTTYPE_UpdateSystemDataTypes(*sysType);
  VDAction().Stop();
}

void TVClass_Database::STRUCTURE_ReloadObjectTypes() {
  FObjectTypeDefinitions->ResetProperties();
  OBJECTTYPE_ReloadSystemData();
}

// ---- The estimate ------------------------------------------------------------------------------

qint32 TVClass_Database::STRUCTURE_CheckEffort(const QString& AObjectTypeDescriptor, bool AIncludeFormulas,
                                               TAfterDBObjectTypeUpdateActions& ARequiredActions) {
  qint32 effort = 0;
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!system) return effort;
  for (TV_Vardok* item : system->ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    const TVClass_TableStructure* ns = AsStructure(item);
    const TVClass_TableStructure* ds =
        ns ? AsStructure(FObjectTypeDefinitions->FindDefinitionsCoreStructure(ns->StructureDescriptor())) : nullptr;
    if (!ds || ns->FieldDefs()->Count() == 0 || ds->FieldDefs()->Count() == 0) continue;
    const QString main = FVDODatabase->VDO_GetPrefixTabName(MainTable(*ds));
    if (ns->Description()->Tab_Type() == kDataSequenceRegisterKind) {
      bool newBlob = false;
      for (qint32 i = 0; i < ns->FieldDefs()->Count() && !newBlob; ++i) {
        const TVClass_FieldDef* f = ns->FieldDefs()->FieldDef(i);
        newBlob = f->GetFieldTypeType() == vardft_Blob && !ds->FieldDefs()->FindFieldDef(f->Field_Name());
      }
      if (newBlob || (ns->Description()->IsMainTab() && !ds->Description()->IsMainTab())) {
        ARequiredActions |= 1u << aou_sndblob;
        // Every object's data sequences move into the blob: twice a pass per object.
        if (const auto* data = AsStructure(system->FindObjectTypeDataStructure(AObjectTypeDescriptor,
                                                                                kDataSequenceDataKind))) {
          const QString table = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("LOC_") + data->StructureDescriptor());
          if (FVDODatabase->VDO_TableExists(table))
            effort += 2 * FVDODatabase->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(DISTINCT LOCID) FROM ") +
                                                              FVDODatabase->VDO_GetSchemaTabName(table))
                              .toInt();
        }
      }
    }
    const bool hasBlob = HasBlobField(*ds->FieldDefs()) || ds->FieldDefs()->FindFieldDef(QStringLiteral("SNDDATA"));
    qint32 rows = -1;
    for (const TVClass_FieldDef* f : SortedFields(*ns->FieldDefs())) {
      const bool isNew = !ds->FieldDefs()->FindFieldDef(f->Field_Name());
      const bool counts = (isNew && (f->IsField(QStringLiteral("VARDOKGUID")) || !f->Field_Def().isEmpty())) ||
                          (AIncludeFormulas && ns->FieldDef_HasFormula(f->Field_Name()));
      if (!counts) continue;
      // Tables of blobs are moved by the data-sequence step; their rows are not counted.
      if (hasBlob) break;
      if (rows < 0)
        rows = FVDODatabase->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                   FVDODatabase->VDO_GetSchemaTabName(main))
                   .toInt();
      if (rows > 10) effort += rows / 1000;
    }
  }
  if (const TVClass_ObjectType* sysType = system->FindObjectType(AObjectTypeDescriptor))
    effort += sysType->SystemDataTypes()->Count();
  return effort;
}

// ---- System data types of an object type -------------------------------------------------------------

void TVClass_Database::OBJECTTYPE_UpdateSystemDataTypes(const TVClass_ObjectType& ASysObjectType) {
  QStringList names = ASysObjectType.SystemDataTypes()->Strings();
  names.removeDuplicates();
  const TVClass_MeasurementDescription* sysDesc = VardokMeasurementDescription.get();
  if (names.isEmpty() || !sysDesc || !FMeasurementDescription) return;
  const QString conflict = FMeasurementDescription->DataTypes()->HasRootChildError(names, sysDesc->DataTypes());
  if (!conflict.isEmpty()) throw EVardokError::CreateResFmt(10483, {conflict});

  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  QStringList invTypes;
  for (const QString& name : names) {
    const TVClass_MeasurementDataType* sys = sysDesc->DATATYPE_ROOT_FindDataType(name);
    if (!sys) continue;
    if (system) system->GetObjectTypeInvTypes(ASysObjectType.Descriptor(), invTypes);
    invTypes.removeDuplicates();
    const TVClass_MeasurementDataType* mine = FMeasurementDescription->DATATYPE_ROOT_FindDataType(name);
    if (!mine)
      MEASUREMENTS_ROOT_AddDataType(*sys, 0, &invTypes, nullptr);
    else if (!mine->INFO_HasSubDataTypes() && sys->INFO_HasSubDataTypes())
      MEASUREMENTS_AddComplexSubDataTypes(*sys, &invTypes);
  }

  quint32 lastID = FMeasurementDescription->COMPLEX_PARAMID_GetLast();
  bool anyChange = false;
  for (const QString& name : names) {
    const TVClass_MeasurementDataType* sysRoot = sysDesc->DATATYPE_ROOT_FindDataType(name);
    if (!sysRoot) continue;
    for (const TVClass_MeasurementDataType* sys : sysRoot->COMPLEX_List()) {
      TVClass_MeasurementDataType* mine = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(sys->Descriptor());
      if (!mine) continue;
      auto sysParams = TVClass_FieldDefs::CreateRoot();
      auto ownParams = TVClass_FieldDefs::CreateRoot();
      sys->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(sysParams.get(), dtfltp_ParametersOnly);
      mine->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(ownParams.get(), dtfltp_ParametersOnly);
      // Parameters of the large data model are rows, not columns.
      const QString tab01 = VDO_PrefixTabName(QStringLiteral("MES_") + mine->INFO_TableTab01());
      std::vector<TColumnChange> columns;
      bool refresh = false;
      for (qint32 i = 0; i < sysParams->Count(); ++i) {
        const TVClass_FieldDef* f = sysParams->FieldDef(i);
        const TVClass_FieldDef* e = ownParams->FindFieldDef(f->Field_Name());
        if (!e || (e->DB_FieldNeedsUpdate(*f) && e->DB_CanUpdateField(*f))) {
          if (mine->Option_SDM()) columns.push_back({tab01, f, !e});
        } else if (!e->DB_FieldNeedsStructureUpdate(*f)) {
          continue;
        }
        refresh = true;
      }
      if (!refresh) continue;
      // The data type's definition becomes the system's, with the database's parameter
      // ids; parameters it lacked get new ones.
      auto copy = std::unique_ptr<TVClass_MeasurementDataType>(
          static_cast<TVClass_MeasurementDataType*>(mine->CreateRootClassCopy().release()));
      for (qint32 i = 0; i < sysParams->Count(); ++i) {
        const TVClass_FieldDef* f = sysParams->FieldDef(i);
        if (TVClass_FieldDef* e = copy->MESPARAM_DATTYPE_FindFieldDef(f->Field_Name())) {
          const quint32 id = e->Param_ID();
          const QString group = e->Field_Grp();
          e->AssignClass(f);
          e->SetParam_ID(id);
          e->SetField_Grp(group);
          continue;
        }
        auto added = std::unique_ptr<TVClass_FieldDef>(static_cast<TVClass_FieldDef*>(f->CreateRootClassCopy().release()));
        added->SetParam_ID(++lastID);
        MEASUREMENTS_ParamDescriptor(copy->Descriptor(), *added);
        TVClass_MeasurementParameterGroups* groups = copy->MeasurementParameterGroups();
        if (!groups->GROUPS_FindGroup(added->Field_Grp())) {
          const TVClass_MeasurementParameterGroup* sysGroup =
              sys->MeasurementParameterGroups()->GROUPS_FindGroup(added->Field_Grp());
          if (!sysGroup) continue;
          auto* group = static_cast<TVClass_MeasurementParameterGroup*>(groups->AddClassCopyToCollection(sysGroup));
          group->ParamDefs()->FreeAll();
        }
        copy->MESPARAM_DATTYPE_AddFieldDef(added.get());
      }
      STRUCTURE_RunChange(
          [&] {
            for (const TColumnChange& c : columns) STRUCTURE_ChangeColumn(c.Table, *c.Field, c.Add);
          },
          [&] {
                            MEASUREMENTS_MESSTRS(tecmd_update, *copy);
                            MEASUREMENTS_STFGRP(tecmd_update, *copy);
                            MEASUREMENTS_INVTYPESTABS(tecmd_update, copy->Descriptor());
                          });
      mine->MeasurementParameterGroups()->AssignClass(copy->MeasurementParameterGroups());
      if (!columns.empty()) FDatabaseStructures->DeleteTableStructure(copy->INFO_TableTab01());
      anyChange = true;
    }
  }
  if (anyChange) DESCRIPTION_AddSystemDataTypeParameters(*FMeasurementDescription, FObjectTypeDefinitions.get());
}
