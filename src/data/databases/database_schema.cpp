// The system tables of a database: created in a fixed order for an empty database,
// checked and completed at every open, GUID columns repaired, units taken over.

#include <QUuid>

#include "core/identifiers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_units.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// Runs the body in a transaction of the gateway; any failure rolls back and is logged
// by the gateway's logger, never raised.
template <class F>
void InTransactionQuietly(TVDOBASDatabase& ADb, const QString& AWhat, F&& ABody) {
  ADb.VDO_BeginTransaction();
  try {
    ABody();
    ADb.VDO_CommitTransaction();
  } catch (const std::exception& e) {
    // A failing rollback is swallowed so that the log shows the error that caused it.
    try {
      ADb.VDO_RollbackTransaction();
    } catch (const std::exception&) {
    }
    qWarning("%s failed: %s", qPrintable(AWhat), qPrintable(ErrorMessage(e)));
  }
}

// Decides which columns STRUCTURE_CheckTextFieldLengths may widen. Memo and CLOB types count as
// text; numbers, dates and everything else fall to the default and keep their size.
bool IsTextPhysicalType(TFieldType AType) {
  switch (AType) {
    case ftString:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
    case ftOraClob:
    case ftFixedWideChar:
    case ftWideMemo:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TVClass_Database::STRUCTURE_PrepareDatabase() {
  if (INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
}

// Builds one DDL command from the system structure, runs it, widens text columns that are too
// short and registers the result as a database structure. The descriptor must name a known system
// structure, otherwise it raises before the database is touched.
void TVClass_Database::STRUCTURE_CheckSystemTable(const QString& APrefix, const QString& ADescriptor,
                                                  TDDLAction ADDLAction, TCheckTableOptions AOptions,
                                                  const QString& ACombinationIndexDefs) {
  // "LOC_" and "LOCREG" give VARDOK_LOC_LOCREG; with ctopt_CallFromLTPCreator the same pair gives
  // LOC_LOCREG.
  const QString table = AOptions.Contains(ctopt_CallFromLTPCreator)
                            ? APrefix + ADescriptor
                            : QStringLiteral("VARDOK_") + APrefix + ADescriptor;
  const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(ADescriptor);
  if (!s) throw EVardokError::CreateStr(QStringLiteral("Unknown system structure: ") + ADescriptor);
  TVDO_DF_DDLCommand cmd;
  cmd.DDLAction = ADDLAction;
  cmd.TableName = table;
  // Forced whatever the caller passed: the steps below register the table as present and must not
  // be reached after a failed command.
  AOptions.Include(ctopt_RaiseException);
  cmd.CommandOptions = AOptions;
  s->FieldDefs()->AssignToDFTabDef(cmd.TabDef);
  // For LOCREG the additional fields come from the structure LOCREGSYSEXTSTR. A descriptor without
  // such a structure is simply handled without them.
  if (AOptions.Contains(ctopt_AppendExtendedFields))
    if (const TVClass_TableStructure* ext =
            SystemStructures()->GetSystemStructure(ADescriptor + QStringLiteral("SYSEXTSTR")))
      ext->FieldDefs()->AssignToDFTabDef(cmd.TabDefExt);
  // Each line is one index and the commas inside it separate its columns: "INVID,DAT_TYPE" is a
  // single index over two columns.
  for (const QString& line : ACombinationIndexDefs.split(u'\n', Qt::SkipEmptyParts))
    cmd.CombinationIndexDefs.append(line.trimmed());
  DBT_RunDDLCommand(*FVDODatabase, cmd);
  // Has to stand between the DDL command and the registration: it compares with cmd.TabDef, and
  // the lengths it corrects there are the ones AddDatabaseStructure receives.
  STRUCTURE_CheckTextFieldLengths(*s, table, cmd.TabDef, cmd.CombinationIndexDefs);
  FDatabaseStructures->AddDatabaseStructure(s, cmd.TabDef, AOptions.Contains(ctopt_RemoveFieldPrjID));
  // The table exists now: later existence tests need no query.
  if (!TABLE_IsInNameCache(table)) {
    std::lock_guard lock(FTableNameCacheLock);
    FTableNameCache.append(table);
  }
}

// Columns are only ever lengthened. With 50 characters in the definition, a column of 20 is
// widened to 50 and one of 80 stays as it is. Failures inside the transaction are logged, and the
// check of the system tables goes on with the short column.
void TVClass_Database::STRUCTURE_CheckTextFieldLengths(const TVClass_TableStructure& S,
                                                       const QString& ATableName, TVDO_DF_TabDef& ATabDef,
                                                       const QStringList& AIndexDefs) {
  QList<qint32> shortFields;
  QStringList names;
  for (qint32 i = 0; i < S.FieldDefs()->Count(); ++i) {
    const TVClass_FieldDef* def = S.FieldDefs()->FieldDef(i);
    TVDO_DF_FldEntry* entry = ATabDef.FindField(def->Field_Name());
    // A column absent from ATabDef or of a non-text type is not handled here.
    if (!entry || !IsTextPhysicalType(entry->FldBDETyp)) continue;
    if (entry->FldLen >= def->Field_Len()) continue;
    shortFields.append(i);
    names.append(def->Field_Name());
  }
  // The usual case ends here, without reading the index list or opening a transaction.
  if (shortFields.isEmpty()) return;
  QStringList indexes;
  FVDODatabase->VDO_TableGetIndexList(FVDODatabase->VDO_GetSchemaTabName(ATableName), indexes);
  // Index names carry the column position, not its name: an index on any column may
  // cover a widened one, so every index goes and comes back.
  const bool dropIndexes = !indexes.isEmpty();
  InTransactionQuietly(*FVDODatabase, QStringLiteral("Widening the text columns of ") + ATableName, [&] {
    if (dropIndexes) FVDODatabase->VDO_TableDropAllIndex(FVDODatabase->VDO_GetSchemaTabName(ATableName));
    for (qint32 i : shortFields) {
      FVDODatabase->AlterTableModifyField(ATableName, *S.FieldDefs()->FieldDef(i));
    }
    // The indexes are rebuilt from the definition and AIndexDefs; the names read above only tell
    // whether there were any. A table that had none gets none here.
    if (dropIndexes) {
      TVDO_DF_TabDef required;
      S.FieldDefs()->AssignToDFTabDef(required);
      FVDODatabase->VDOCreateIndexTable(required, ATableName, AIndexDefs);
    }
    // Comes last so that an exception in any ALTER or in the index rebuild leaves ATabDef with the
    // lengths the columns had before.
    for (qint32 i : shortFields) {
      const TVClass_FieldDef* def = S.FieldDefs()->FieldDef(i);
      if (TVDO_DF_FldEntry* e = ATabDef.FindField(def->Field_Name())) e->FldLen = def->Field_Len();
    }
  });
}

// The order matters: version information and project table first, then the registry with its
// GUIDs, then the measurement registry and the type tables. Methods that read from a table, such
// as MEASUREMENTS_ReadMESREGFieldIndexes and OBJECTTYPE_PrepareLOCTYPESFields, follow the check of
// that table.
void TVClass_Database::STRUCTURE_CheckSystemTables(bool ACreate) {
  const TDDLAction action = ACreate ? tddl_CheckOrCreate : tddl_Check;
  if (ACreate)
    SYSINFO_WriteDBVersion(kSystemDatabaseVersion);
  else
    SYSINFO_Read();
  PRJMAN_Prepare();
  bool locregNeedsGUIDs = false;
  bool projectTableNeedsGUIDs = false;
  // Asked before the registry is checked, because that check may complete the table and so hide
  // that the column was missing. A newly created database needs neither repair. With
  // UniqueLocationID the project table is not examined.
  if (!ACreate) {
    locregNeedsGUIDs = !FVDODatabase->VDO_FieldExists(VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")),
                                                      QLatin1String(kRegistryProjectGUIDField));
    projectTableNeedsGUIDs =
        !FVDODatabase->UniqueLocationID() &&
        !FVDODatabase->VDO_FieldExists(QLatin1String(kProjectTableName), QLatin1String(kProjectGUIDField));
  }
  STRUCTURE_CheckSystemTable(QStringLiteral("LOC_"), QStringLiteral("LOCREG"), action,
                             TCheckTableOptions{ctopt_AppendExtendedFields});
  // Project GUIDs come before registry GUIDs, since the registry copies them from the project
  // table.
  if (projectTableNeedsGUIDs) STRUCTURE_AddProjectGUIDField();
  if (locregNeedsGUIDs) STRUCTURE_FillLOCREGProjectGUIDs();
  // Both columns were there already, so only single rows can lack a GUID. Here too the project
  // table is completed first, so that a GUID generated now reaches the registry in the same open.
  if (!ACreate && !projectTableNeedsGUIDs && !locregNeedsGUIDs) {
    STRUCTURE_FillMissingGUIDs(QLatin1String(kProjectTableName), QStringLiteral("PRJMGR"),
                               QStringLiteral("PRJ_ID"));
    STRUCTURE_FillLOCREGProjectGUIDs();
  }
  STRUCTURE_CheckSystemTable(QStringLiteral("LOC_"), QStringLiteral("FILREG"), action,
                             TCheckTableOptions{ctopt_RemoveFieldPrjID});
  STRUCTURE_CheckSystemTable(QStringLiteral("LOC_"), QStringLiteral("PRBREG"), action,
                             TCheckTableOptions{ctopt_RemoveFieldPrjID});
  // The measurement registry does not go through the common path when it is missing:
  // STRUCTURE_CreateMESREG gives a new table a different SMPDATE column. An existing table keeps
  // its own form and is only checked and expanded.
  if (TABLE_Exists(VDO_PrefixTabName(QStringLiteral("MES_MESREG"))))
    STRUCTURE_CheckSystemTable(QStringLiteral("MES_"), QStringLiteral("MESREG"), action,
                               TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder},
                               QStringLiteral("INVID,DAT_TYPE"));
  else
    STRUCTURE_CreateMESREG();
  MEASUREMENTS_ReadMESREGFieldIndexes();
  STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("LOCTYPES"), action,
                             TCheckTableOptions{ctopt_AppendExtendedFields});
  for (const char* d : {"LOCTABS", "LOCTABTY", "LOCSTRS"})
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QLatin1String(d), action, TCheckTableOptions{});
  OBJECTTYPE_PrepareLOCTYPESFields();
  for (const char* d : {"PRJDEFS", "INVTYPES", "INVTABS", "DATTYPES", "STFGRP"})
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QLatin1String(d), action, TCheckTableOptions{});
  STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("MESSTRS"), action,
                             TCheckTableOptions{ctopt_ExpandStructure});
}

// Call this only when the table does not exist: the action is a plain create, and the name goes
// into the name cache without a test for duplicates.
void TVClass_Database::STRUCTURE_CreateMESREG() {
  const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(QStringLiteral("MESREG"));
  // SMPDATE is changed in a private copy. The system structure is shared, and a change to it would
  // also show in later checks of existing tables. release() passes ownership of the copy on to the
  // typed pointer.
  auto copy = std::unique_ptr<TVClass_TableStructure>(
      static_cast<TVClass_TableStructure*>(s->CreateRootClassCopy().release()));
  if (TVClass_FieldDef* smpdate = copy->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")))
    smpdate->MES_SMPDateToTimeStamp();
  TVDO_DF_DDLCommand cmd;
  cmd.DDLAction = tddl_Create;
  cmd.TableName = VDO_PrefixTabName(QStringLiteral("MES_MESREG"));
  cmd.CommandOptions = TCheckTableOptions{ctopt_AllowAlternateOrder, ctopt_RaiseException};
  copy->FieldDefs()->AssignToDFTabDef(cmd.TabDef);
  cmd.CombinationIndexDefs = {QStringLiteral("INVID,DAT_TYPE")};
  DBT_RunDDLCommand(*FVDODatabase, cmd);
  // Registers the shared structure, not the copy, which is destroyed at the end of this method.
  // The columns as created are described by cmd.TabDef.
  FDatabaseStructures->AddDatabaseStructure(s, cmd.TabDef, false);
  std::lock_guard lock(FTableNameCacheLock);
  FTableNameCache.append(cmd.TableName);
}

// Adds the column when the structure lacks it and then gives each project without a GUID a new
// one. The filling runs in either case, so an earlier attempt that stopped after adding the column
// is completed.
void TVClass_Database::STRUCTURE_AddProjectGUIDField() {
  PRJMAN_CheckProjectTable();
  TVClass_TableStructure* s = PRJMAN_Structure();
  if (s && s->FieldDefs()->FindFieldIndex(QLatin1String(kProjectGUIDField)) < 0) {
    TVClass_FieldDef* f = s->FieldDefs()->AddTextFieldDef(QLatin1String(kProjectGUIDField), 38,
                                                          QLatin1String(kProjectGUIDField));
    f->SetHasIndex(true);
    FVDODatabase->AlterTableAddField(QLatin1String(kProjectTableName), *f);
    // The registered structure was built without the new column. It is dropped and read again,
    // because STRUCTURE_FillMissingGUIDs takes its fields from it and would return false without
    // finding the GUID field.
    FDatabaseStructures->DeleteTableStructure(QStringLiteral("PRJMGR"));
    PRJMAN_CheckProjectTable();
  }
  STRUCTURE_FillMissingGUIDs(QLatin1String(kProjectTableName), QStringLiteral("PRJMGR"),
                             QStringLiteral("PRJ_ID"));
}

// Returns true only if at least one row was written. False covers an unknown structure, a table
// without the GUID field and a table with nothing missing, so it does not signal an error. Errors
// while reading or writing are raised, not logged as in InTransactionQuietly.
bool TVClass_Database::STRUCTURE_FillMissingGUIDs(const QString& ATableName, const QString& ADescriptor,
                                                  const QString& AIdFieldName) {
  auto table = TVClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(ADescriptor, *table)) return false;
  const qint32 guidField = table->FindFieldIndex(QLatin1String(kProjectGUIDField));
  if (guidField < 0) return false;
  DBT_ReadTable(*FVDODatabase,
                FVDODatabase->VDO_CreateSimpleSelect(ATableName, false, QStringLiteral("*"), QString(), QString()),
                *table, false);
  bool changed = false;
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    TVClass_Record* rec = table->GetRecord(r);
    // An existing GUID is never replaced: the registry holds copies of the project GUIDs, and
    // those would no longer match.
    if (!rec->GetValue(guidField).isEmpty()) continue;
    rec->SetValue(guidField, CreateGUIDString());
    QStringList values;
    // The update takes a value for every field in the order of the field definitions, not just the
    // GUID, so the complete record is passed along.
    for (qint32 i = 0; i < table->FieldDefs()->Count(); ++i) values.append(rec->GetValue(i));
    DBT_RecordActionExecute(*FVDODatabase, tecmd_update, values, ATableName, AIdFieldName,
                            *table->FieldDefs());
    changed = true;
  }
  return changed;
}

bool TVClass_Database::STRUCTURE_FillMissingDocumentGUIDs() {
  return STRUCTURE_FillMissingGUIDs(VDO_PrefixTabName(QStringLiteral("ADC_ADCDATA")), QStringLiteral("ADCDATA"),
                                    QStringLiteral("ADC_ID"));
}

// Each form copies VARDOKGUID to the registry rows with the same PRJ_ID, including rows that
// already have a value. Registry rows whose project is not in the project table stay unchanged; in
// the default form the WHERE EXISTS does this, as the subquery alone would set them to NULL. That
// form also needs PRJ_ID to be unique in the project table, because the subquery may return only
// one row.
QString TVClass_Database::STRUCTURE_LOCREGProjectGUIDStatement() const {
  const QString l = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString p = FVDODatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName));
  switch (FVDODatabase->GetProviderType()) {
    case ProviderType_MSAccess:
      return QStringLiteral("UPDATE ") + l + QStringLiteral(" INNER JOIN ") + p + QStringLiteral(" ON ") +
             p + QStringLiteral(".PRJ_ID=") + l + QStringLiteral(".PRJ_ID SET ") + l +
             QStringLiteral(".ProjectGUID=") + p + QStringLiteral(".VARDOKGUID");
    case ProviderType_Oracle:
      return QStringLiteral("MERGE INTO ") + l + QStringLiteral(" USING ") + p + QStringLiteral(" ON (") +
             p + QStringLiteral(".PRJ_ID=") + l + QStringLiteral(".PRJ_ID) WHEN MATCHED THEN UPDATE SET ") +
             l + QStringLiteral(".ProjectGUID=") + p + QStringLiteral(".VARDOKGUID");
    default:
      // A correlated subquery: "UPDATE ... FROM" is not understood by MySQL and Firebird.
      return QStringLiteral("UPDATE ") + l + QStringLiteral(" SET ProjectGUID = (SELECT ") + p +
             QStringLiteral(".VARDOKGUID FROM ") + p + QStringLiteral(" WHERE ") + p +
             QStringLiteral(".PRJ_ID = ") + l + QStringLiteral(".PRJ_ID) WHERE EXISTS (SELECT 1 FROM ") + p +
             QStringLiteral(" WHERE ") + p + QStringLiteral(".PRJ_ID = ") + l + QStringLiteral(".PRJ_ID)");
  }
}

void TVClass_Database::STRUCTURE_FillLOCREGProjectGUIDs() {
  InTransactionQuietly(*FVDODatabase, QStringLiteral("Copying the project GUIDs into the registry"), [&] {
    // COUNT(PRJ_ID) leaves out rows without a project id, which no join could fill. With five rows
    // lacking a GUID, two of them without PRJ_ID, the count is 3 and the update runs.
    const QVariant count = FVDODatabase->VDO_FDC_ExecuteScalar(
        QStringLiteral("SELECT COUNT(PRJ_ID) FROM ") +
        FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
        QStringLiteral(" WHERE ProjectGUID IS NULL"));
    // Leaves only the lambda; the transaction is still committed, with nothing changed.
    if (count.toInt() <= 0) return;
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = STRUCTURE_LOCREGProjectGUIDStatement();
    set.CommandSet.Add(std::move(cmd));
    FVDODatabase->VDO_ExecuteCommandSet(set);
  });
}

void TVClass_Database::STRUCTURE_ConvertDynamicUnits() {
  // The conversion writes the definitions' system rows; those writers come with the
  // object-type and measurement system tables.
  ConvertDynamicUnitToUCSSystem(*FObjectTypeDefinitions);
  // The conversion may touch any definition, so the rows of all object types are written, not just
  // those of converted ones. It must come first, or the old units would be stored.
  for (qint32 i = 0; i < FObjectTypeDefinitions->ObjectTypeCount(); ++i)
    if (const TVClass_ObjectType* t = FObjectTypeDefinitions->ObjectTypeAt(i))
      OBJECTTYPE_UpdateLOCTYPES(t->Descriptor());
}

// Fills empty units of the database's own definitions from the global ones and stores them. A unit
// already set in the database is left alone, even if the global definition has another. Without
// global definitions nothing happens.
void TVClass_Database::STRUCTURE_TakeOverUnits() {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  if (!system) return;
  QStringList done;
  for (qint32 t = 0; t < FObjectTypeDefinitions->ObjectTypeCount(); ++t) {
    const TVClass_ObjectType* type = FObjectTypeDefinitions->ObjectTypeAt(t);
    if (!type) continue;
    for (TV_Vardok* item : FObjectTypeDefinitions->ObjectTypeCoreStructures(type->Descriptor())) {
      auto* s = dynamic_cast<TVClass_TableStructure*>(item);
      // Several object types can share a core structure, and each is handled once per call. It is
      // noted before the global lookup, so one without a global counterpart is not searched for
      // again.
      if (!s || done.contains(s->StructureDescriptor(), Qt::CaseInsensitive)) continue;
      done.append(s->StructureDescriptor());
      const auto* sys =
          dynamic_cast<const TVClass_TableStructure*>(system->FindDefinitionsCoreStructure(s->StructureDescriptor()));
      if (!sys) continue;
      // One field per structure and open: the next open takes the next one.
      for (qint32 f = 0; f < s->FieldDefs()->Count(); ++f) {
        TVClass_FieldDef* field = s->FieldDefs()->FieldDef(f);
        if (!field->Field_Unit().isEmpty()) continue;
        const TVClass_FieldDef* twin = sys->FieldDefs()->FindFieldDef(field->Field_Name());
        if (!twin || twin->Field_Unit().isEmpty()) continue;
        field->SetField_Unit(twin->Field_Unit());
        // The long texts are taken over together with the unit and replace those of the database
        // field.
        field->Field_LongLocalizeStrings()->AssignClass(twin->Field_LongLocalizeStrings());
        OBJECTTYPE_LOCSTRS(tecmd_update, s->StructureDescriptor());
        // Ends only the field loop. If fields 2 and 5 lack a unit the global definition has, this
        // call fills 2; the next finds 2 filled and takes 5.
        break;
      }
    }
  }
}
