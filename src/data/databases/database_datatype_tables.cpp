// The tables of each measurement data type ("MES_" + descriptor + suffix) and the
// measurement registry extension.

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

struct TDataTypeTable {
  const char* Suffix;
  TDataTypeTableType Kind;
};
constexpr TDataTypeTable kSDMTables[] = {{"TAB01", dttt_tab01}, {"TAB02", dttt_val}};
constexpr TDataTypeTable kLDMTables[] = {{"VAL01", dttt_val}, {"TXT01", dttt_txt}, {"DAT01", dttt_dat}};

std::vector<TDataTypeTable> TablesOf(const TVClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_LDM()) return {std::begin(kLDMTables), std::end(kLDMTables)};
  return {std::begin(kSDMTables), std::end(kSDMTables)};
}

std::unique_ptr<TVClass_TableStructure> TableStructure(const TVClass_MeasurementDataType& ADataType,
                                                       const TDataTypeTable& ATable) {
  auto s = TVClass_TableStructure::CreateRoot();
  s->Description()->SetTab_Desc(ADataType.Descriptor() + QLatin1String(ATable.Suffix));
  s->Description()->SetTab_Type(17);
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(ATable.Kind, s->FieldDefs());
  return s;
}

// The letter that selects a parameter's table: the first of its type, "C" when empty.
QChar TypeLetter(const TVClass_FieldDef& AField) {
  const QString t = AField.Field_Type().trimmed().toUpper();
  return t.isEmpty() ? QChar(u'C') : t.at(0);
}

}  // namespace

QStringList TVClass_Database::MEASUREMENTS_DataTypeTableNames(const TVClass_MeasurementDataType& ADataType) {
  QStringList names;
  for (const TDataTypeTable& t : TablesOf(ADataType)) names.append(ADataType.Descriptor() + QLatin1String(t.Suffix));
  return names;
}

void TVClass_Database::MEASUREMENTS_CreateDataTypeTables(const TVClass_MeasurementDataType& ADataType) {
  TVDO_DF_DDLCommandSet set;
  std::vector<std::unique_ptr<TVClass_TableStructure>> structures;
  for (const TDataTypeTable& t : TablesOf(ADataType)) {
    structures.push_back(TableStructure(ADataType, t));
    TVDOBASDatabase::AddDDLCommand(set, tddl_Create, QStringLiteral("MES_") + structures.back()->StructureDescriptor(),
                                   *structures.back(), TCheckTableOptions{ctopt_RaiseException}, nullptr,
                                   t.Kind == dttt_tab01 ? QStringLiteral("INVID,SMPDATE") : QString());
  }
  // Tables of that name belong to something else: they are neither used nor dropped.
  for (qint32 i = 0; i < set.CommandSet.Count(); ++i)
    if (FVDODatabase->VDO_TableExists(set.CommandSet.At(i)->TableName))
      throw EVardokError::CreateStr(QStringLiteral("The table %1 exists already.").arg(set.CommandSet.At(i)->TableName),
                                    EC_VDO_Error);
  try {
    FVDODatabase->VDO_DDLCommandSet(set);
  } catch (...) {
    // None of them existed before: whatever the set made goes again.
    for (qint32 i = 0; i < set.CommandSet.Count(); ++i) {
      try {
        if (FVDODatabase->VDO_TableExists(set.CommandSet.At(i)->TableName)) TABLE_DropInDB(set.CommandSet.At(i)->TableName);
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  for (size_t i = 0; i < structures.size(); ++i) {
    FDatabaseStructures->AddDatabaseStructure(structures[i].get(), set.CommandSet.At(qint32(i))->TabDef, false);
    TABLE_RefreshNameCache(set.CommandSet.At(qint32(i))->TableName);
  }
}

void TVClass_Database::MEASUREMENTS_CheckDataTypeStructures(const TVClass_MeasurementDataType& ADataType) {
  const QStringList names = MEASUREMENTS_DataTypeTableNames(ADataType);
  bool all = true;
  for (const QString& n : names) all = all && FDatabaseStructures->StructureChecked(n);
  if (all) return;
  for (const TDataTypeTable& t : TablesOf(ADataType)) {
    auto s = TableStructure(ADataType, t);
    const QString desc = s->StructureDescriptor();
    if (FDatabaseStructures->StructureChecked(desc)) continue;
    const bool tab01 = t.Kind == dttt_tab01;
    const TCheckTableOptions options = tab01 ? TCheckTableOptions{ctopt_AllowAlternateOrder}
                                             : TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder};
    const QString index = tab01 ? QStringLiteral("INVID,SMPDATE") : QString();
    try {
      FVDODatabase->CheckDatabaseTablePrefix(QStringLiteral("MES_") + desc, tddl_CheckOrCreate, *s->FieldDefs(), options,
                                             index);
    } catch (const std::exception&) {
      // Older value tables have no comment column.
      const qint32 comment = s->FieldDefs()->FindFieldIndex(QStringLiteral("MESCOMMENT"));
      if (comment < 0) throw;
      s->FieldDefs()->AtFree(comment);
      FVDODatabase->CheckDatabaseTablePrefix(QStringLiteral("MES_") + desc, tddl_CheckOrCreate, *s->FieldDefs(), options);
    }
    FDatabaseStructures->DeleteTableStructure(desc);
    s->StructurePhysicalChecked = true;
    FDatabaseStructures->AddClassCopyToCollection(s.get());
  }
  for (const QString& n : names)
    if (!FDatabaseStructures->SetStructureFlag(n)) throw std::runtime_error("IERR_MES_CHECKSTRUCTURE");
}

void TVClass_Database::MEASUREMENTS_DeleteDataTypeTables(const TVClass_MeasurementDataType& ADataType) {
  for (const QString& n : MEASUREMENTS_DataTypeTableNames(ADataType))
    TABLE_DropInDB(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("MES_") + n));
}

void TVClass_Database::MEASUREMENTS_RemoveUselessStructures() {
  for (qint32 i = FDatabaseStructures->Count() - 1; i >= 0; --i) {
    const TVClass_TableStructure* s = FDatabaseStructures->Structure(i);
    if (!s || s->Description()->Tab_Type() != 17) continue;
    const QString desc = s->StructureDescriptor();
    const TVClass_MeasurementDataType* dt =
        FMeasurementDescription ? FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(desc.left(3)) : nullptr;
    bool keep = false;
    if (dt)
      for (const QString& n : MEASUREMENTS_DataTypeTableNames(*dt)) keep = keep || StrSameTextAscii(n, desc);
    if (!keep) FDatabaseStructures->DeleteTableStructure(desc);
  }
}

TVClass_TableStructure* TVClass_Database::MEASUREMENTS_GetExtMesValStructure(const TVClass_MeasurementDataType& ADataType,
                                                                             QChar AFieldType) {
  const QChar c = AFieldType.toUpper();
  QString suffix;
  if (ADataType.Option_SDM()) {
    if (c == u'N' || c == u'C' || c == u'M') suffix = QStringLiteral("TAB02");
  } else if (c == u'N') {
    suffix = QStringLiteral("VAL01");
  } else if (c == u'C' || c == u'M') {
    suffix = QStringLiteral("TXT01");
  } else if (c == u'D') {
    suffix = QStringLiteral("DAT01");
  }
  if (suffix.isEmpty()) return nullptr;
  return FDatabaseStructures->TableStructureByDescriptor(ADataType.Descriptor() + suffix);
}

QString TVClass_Database::MEASUREMENTS_GetParameterTableName(const TVClass_MeasurementDataType& ADataType,
                                                             const TVClass_FieldDef& AField) const {
  QString suffix = QStringLiteral("TAB01");
  if (ADataType.Option_LDM()) {
    const QChar c = TypeLetter(AField);
    suffix = c == u'N' ? QStringLiteral("VAL01") : (c == u'C' || c == u'M') ? QStringLiteral("TXT01") : QStringLiteral("DAT01");
  }
  return FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("MES_") + ADataType.Descriptor() + suffix);
}

bool TVClass_Database::MEASUREMENTS_CheckDataModelSize(TVClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_LDM()) return true;
  auto fields = TVClass_FieldDefs::CreateRoot();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, fields.get());
  if (FVDODatabase->CreateTestTableInDB(*fields, FVDODatabase->VDO_GetPrefixTabName(
                                                     QStringLiteral("MES_") + ADataType.INFO_TableTab01()),
                                        false))
    return true;
  bool result = true;
  if (VardokUIBridge().UIOnAskDatatypeModelChange)
    result = VardokUIBridge().UIOnAskDatatypeModelChange(GetMsgText(7982), &ADataType);
  if (result) ADataType.TABLE_SetLDM();
  return result;
}

void TVClass_Database::MEASUREMENTS_ReadMESREGFieldIndexes() {
  MESREGField_PARSMPID = -1;
  MESREGField_VARDOKGUID = -1;
  if (const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("MESREG"))) {
    MESREGField_PARSMPID = s->FieldDefs()->FindFieldIndex(QStringLiteral("PARSMPID"));
    MESREGField_VARDOKGUID = s->FieldDefs()->FindFieldIndex(QStringLiteral("VARDOKGUID"));
  }
}

bool TVClass_Database::MEASUREMENTS_MESREGHasTimeStamp() const {
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("MESREG"));
  const TVClass_FieldDef* f = s ? s->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")) : nullptr;
  return f && (f->PhysicalDataType == ftDateTime || f->PhysicalDataType == ftTimeStamp);
}

bool TVClass_Database::MEASUREMENTS_DataBaseNeedMESREGExtension(const TVClass_MeasurementDataType& ADataType) const {
  return ADataType.INFO_NeedMESREGExtension() &&
         (MESREGField_PARSMPID < 0 || MESREGField_VARDOKGUID < 0 || !MEASUREMENTS_MESREGHasTimeStamp() ||
          !FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("DATRELAT")));
}

void TVClass_Database::MEASUREMENTS_DataTypeCheckMESREGExtension(const TVClass_MeasurementDataType& ADataType) {
  if (!ADataType.INFO_NeedMESREGExtension()) return;
  const QString table = VDO_PrefixTabName(QStringLiteral("MES_MESREG"));
  if (MESREGField_PARSMPID < 0 || MESREGField_VARDOKGUID < 0 || !MEASUREMENTS_MESREGHasTimeStamp()) {
    const TVClass_TableStructure* ext = SystemStructures()->GetSystemStructure(QStringLiteral("MESREGEXT"));
    if (MESREGField_PARSMPID < 0 && ext)
      FVDODatabase->AlterTableAddField(table, *ext->FieldDefs(), QStringLiteral("PARSMPID"));
    if (MESREGField_VARDOKGUID < 0 && ext) {
      FVDODatabase->AlterTableAddField(table, *ext->FieldDefs(), QStringLiteral("VARDOKGUID"));
      FVDODatabase->ExecuteSQL(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                   .arg(table + QStringLiteral("_I8"), FVDODatabase->VDO_GetSchemaTabName(table),
                                        QStringLiteral("VARDOKGUID")));
    }
    if (!MEASUREMENTS_MESREGHasTimeStamp()) {
      const TVClass_TableStructure* mesreg = SystemStructures()->GetSystemStructure(QStringLiteral("MESREG"));
      if (const TVClass_FieldDef* f = mesreg ? mesreg->FieldDefs()->FindFieldDef(QStringLiteral("SMPDATE")) : nullptr) {
        auto copy = std::unique_ptr<TVClass_FieldDef>(static_cast<TVClass_FieldDef*>(f->CreateRootClassCopy().release()));
        copy->MES_SMPDateToTimeStamp();
        FVDODatabase->AlterTableModifyField(table, *copy);
      }
    }
    FDatabaseStructures->DeleteTableStructure(QStringLiteral("MESREG"));
    STRUCTURE_CheckSystemTable(QStringLiteral("MES_"), QStringLiteral("MESREG"), tddl_Check,
                               TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder});
    MEASUREMENTS_ReadMESREGFieldIndexes();
  }
  if (!FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("DATRELAT")))
    STRUCTURE_CheckSystemTable(QStringLiteral("SYS_"), QStringLiteral("DATRELAT"), tddl_CheckOrCreate, TCheckTableOptions{});
  SYSINFO_WriteDBVersion(2);
}

void TVClass_Database::MEASUREMENTS_ExtendDataType(const TVClass_MeasurementDataType& ASourceDataType,
                                                   const TVClass_FieldDefs* ASelectedFields) {
  TVClass_MeasurementDataType* target =
      FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ASourceDataType.Descriptor());
  if (!target) return;
  auto copy = std::unique_ptr<TVClass_MeasurementDataType>(
      static_cast<TVClass_MeasurementDataType*>(target->CreateRootClassCopy().release()));
  auto added = TVClass_FieldDefs::CreateRoot();
  FMeasurementDescription->DATATYPE_COMPLEX_ExtendDataType(&ASourceDataType, copy.get(), ASelectedFields, added.get());
  if (added->Count() == 0) return;
  for (qint32 i = 0; i < added->Count(); ++i) MEASUREMENTS_ParamDescriptor(copy->Descriptor(), *added->FieldDef(i));
  if (copy->Option_SDM()) {
    const QString tab01 = VDO_PrefixTabName(QStringLiteral("MES_") + copy->INFO_TableTab01());
    QStringList done;
    try {
      for (qint32 i = 0; i < added->Count(); ++i) {
        FVDODatabase->AlterTableAddField(tab01, *added->FieldDef(i));
        done.append(added->FieldDef(i)->Field_Name());
      }
    } catch (const std::exception& e) {
      for (const QString& name : done) {
        try {
          FVDODatabase->AlterTableDropField(tab01, name);
        } catch (const std::exception&) {
        }
      }
      RaiseWrappedError(e, 1,
                        GetMsgTextFmt(5165, {copy->DisplayNameCLDefault(), DatabaseName()}) + QStringLiteral("\r\n") +
                            GetMsgText(5166) + QStringLiteral("\r\n\r\n") + GetMsgText(5167),
                        {}, EC_VDO_Error, 5918);
    }
    FDatabaseStructures->DeleteTableStructure(copy->INFO_TableTab01());
  }
  RunInTransaction([&] {
    MEASUREMENTS_MESSTRS(tecmd_update, *copy);
    MEASUREMENTS_STFGRP(tecmd_update, *copy);
  });
  target->MeasurementParameterGroups()->AssignClass(copy->MeasurementParameterGroups());
  DESCRIPTION_AddSystemDataTypeParameters(*FMeasurementDescription, FObjectTypeDefinitions.get());
}

void TVClass_Database::MEASUREMENTS_DropDataTypeFields(TVClass_MeasurementDataType& ADataType,
                                                       const TVClass_FieldDefs& ADropFields) {
  auto copy = std::unique_ptr<TVClass_MeasurementDataType>(
      static_cast<TVClass_MeasurementDataType*>(ADataType.CreateRootClassCopy().release()));
  QStringList names;
  for (qint32 i = 0; i < ADropFields.Count(); ++i) names.append(ADropFields.FieldDef(i)->Field_Name());
  copy->MESPARAM_DATATYPE_DropFields(names);
  if (ADataType.Option_SDM()) {
    FVDODatabase->AlterTableDropFields(VDO_PrefixTabName(QStringLiteral("MES_") + ADataType.INFO_TableTab01()), ADropFields);
    FDatabaseStructures->DeleteTableStructure(ADataType.INFO_TableTab01());
  }
  RunInTransaction([&] {
    if (ADataType.Option_LDM())
      for (qint32 i = 0; i < ADropFields.Count(); ++i) {
        const TVClass_FieldDef* own = ADataType.MESPARAM_DATTYPE_FindFieldDef(ADropFields.FieldDef(i)->Field_Name());
        if (!own) continue;
        FVDODatabase->DeleteTableData(
            MEASUREMENTS_GetParameterTableName(ADataType, *own),
            QStringLiteral("PARAM_DESC = ") +
                DBT_Quote(*FVDODatabase, MEASUREMENTS_ParamDescriptor(ADataType.Descriptor(), *ADropFields.FieldDef(i))));
      }
    MEASUREMENTS_MESSTRS(tecmd_update, *copy);
    MEASUREMENTS_STFGRP(tecmd_update, *copy);
  });
  ADataType.MeasurementParameterGroups()->AssignClass(copy->MeasurementParameterGroups());
}
