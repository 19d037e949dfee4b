// Database services for the measurement records of objects: registry conditions,
// value-table positions, counting, deleting and moving records.

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/vdo_database.h"
#include "model/dictionaries/dictionary.h"
#include "model/measurements/measurement_data_type_diffs.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

// Builds and runs the SQL that finds, counts, deletes and re-keys measurement records, which are
// spread over the registry table MES_MESREG and the value tables of the data types. Methods that
// change rows collect commands in a command set and hand it to FVDODatabase; deleting an object
// wraps several such sets in one transaction. The measurement description supplies the data types
// and their tables, and the object type definitions tell which of them an object type uses.
// Methods that work through data types need both to be loaded.
QString TVClass_Database::MEASUREMENTS_GetIDConditionMESREG(const QStringList& AIDs, const QString& ADataTypeDescriptor,
                                                            TMESLoadOptions AOptions) const {
  // An empty list gives an empty string, without even the data type restriction, so a caller must
  // not take it for a condition that matches nothing.
  if (AIDs.isEmpty()) return QString();
  const TVDOBASDatabase& db = *FVDODatabase;
  QString ids;
  if (AOptions & (1u << mlopt_LoadSMPIds)) {
    // Sample ids are numbers: anything else is refused rather than written into SQL.
    ids = TVClass_MeasurementDescription::SQL_GetClauselSMPIDList(AIDs);
  } else if (FVDODatabase->VDO_StringContainsWildCard(AIDs.first())) {
    // Only the first id is checked for wildcards, and when it has one the rest of the list is
    // ignored. The joker built for 16 adds no INVID restriction, so ids stays empty and the data
    // type alone selects.
    if (AIDs.first() != FVDODatabase->VDO_SingleJoker(16))
      ids = QStringLiteral("INVID LIKE ") + DBT_Quote(db, AIDs.first());
  } else {
    QStringList parts;
    for (const QString& id : AIDs) parts.append(QStringLiteral("INVID = ") + DBT_Quote(db, id));
    ids = parts.join(QStringLiteral(" OR "));
  }
  // The brackets keep the OR list together, since AND binds tighter in SQL: ids a and b of data
  // type T give (DAT_TYPE = T) AND (INVID = a OR INVID = b).
  QString result = QStringLiteral("(DAT_TYPE = ") + DBT_Quote(db, ADataTypeDescriptor) + u')';
  if (!ids.isEmpty()) result += QStringLiteral(" AND (") + ids + u')';
  return result;
}

void TVClass_Database::MEASUREMENTS_CMD_LDMMapping(const QString& ALDMTabName, TMesValueExtensionItems& AItems,
                                                   qint32& AINVIDIndex, qint32& ASMPIDIndex, qint32& APARAMDESCIndex,
                                                   qint32& AVALUEIndex) const {
  AINVIDIndex = ASMPIDIndex = APARAMDESCIndex = AVALUEIndex = -1;
  AItems.clear();
  const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(ALDMTabName);
  if (!s) return;
  const TVClass_FieldDefs* f = s->FieldDefs();
  AINVIDIndex = f->FindFieldIndex(QStringLiteral("INVID"));
  ASMPIDIndex = f->FindFieldIndex(QStringLiteral("SMPID"));
  APARAMDESCIndex = f->FindFieldIndex(QStringLiteral("PARAM_DESC"));
  // The first of the three columns that exists wins, in this order, so a table with MESVALUE and
  // MESTEXT reports MESVALUE.
  for (const char* name : {"MESVALUE", "MESTEXT", "MESDATE"})
    if (AVALUEIndex < 0) AVALUEIndex = f->FindFieldIndex(QLatin1String(name));
  s->PrepareMesValueExtensionItems(AItems);
}

qint32 TVClass_Database::MEASUREMENTS_CountRecords(const TVClass_MeasurementDataType& ADataType) {
  return FVDODatabase->GetRecordCountPrefix(QStringLiteral("MES_MESREG"), QStringLiteral("SMPID"),
                                            QStringLiteral("DAT_TYPE = ") + DBT_Quote(*FVDODatabase, ADataType.Descriptor()));
}

qint32 TVClass_Database::MEASUREMENTS_CountRecords(const QString& ADataTypeDesc, const QString& AInvTypeDesc) {
  return FVDODatabase->GetRecordCountPrefix(QStringLiteral("MES_MESREG"), QStringLiteral("SMPID"),
                                            QStringLiteral("INV_TYPE = ") + DBT_Quote(*FVDODatabase, AInvTypeDesc) +
                                                QStringLiteral(" AND DAT_TYPE = ") +
                                                DBT_Quote(*FVDODatabase, ADataTypeDesc));
}

qint32 TVClass_Database::MEASUREMENTS_CountFieldValues(const TVClass_MeasurementDataType& ADataType,
                                                       const QString& AFieldName) {
  const TVClass_FieldDef* f = ADataType.MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  if (!f) return 0;
  const QString table = MEASUREMENTS_GetParameterTableName(ADataType, *f);
  // With Option_SDM a parameter has its own column, so its values are the rows where that column
  // is not null. Otherwise a row holds one value and PARAM_DESC tells which parameter it belongs
  // to.
  if (ADataType.Option_SDM())
    return FVDODatabase->GetRecordCount(table, f->Field_Name(), f->Field_Name() + QStringLiteral(" IS NOT NULL"));
  return FVDODatabase->GetRecordCount(
      table, QStringLiteral("PARAM_DESC"),
      QStringLiteral("PARAM_DESC = ") + DBT_Quote(*FVDODatabase, MEASUREMENTS_ParamDescriptor(ADataType.Descriptor(), *f)));
}

// Adds the command to ASet without running it. ATableName comes without the MES_ prefix, and
// AWhere goes into the SQL as it is, so values in it must already be quoted.
TVDO_DF_ExecuteCommand* TVClass_Database::MEASUREMENTS_CMD_DELETEWHERE(TVDO_DF_ExecuteCommandSet& ASet,
                                                                      const QString& ATableName, const QString& AWhere) {
  // A delete without condition would empty the table; the callers always name rows.
  if (AWhere.trimmed().isEmpty()) throw std::runtime_error("IERR_MES_DELETEWHERE");
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") + FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("MES_") + ATableName) +
                QStringLiteral(" WHERE ") + AWhere;
  // Taken before the move, which leaves cmd empty. ASet owns the command, so the pointer is good
  // only as long as the set keeps it.
  TVDO_DF_ExecuteCommand* result = cmd.get();
  ASet.CommandSet.Add(std::move(cmd));
  return result;
}

void TVClass_Database::MEASUREMENTS_DeleteMESREGData(const QString& AWhere) {
  TVDO_DF_ExecuteCommandSet set;
  MEASUREMENTS_CMD_DELETEWHERE(set, QStringLiteral("MESREG"), AWhere);
  FVDODatabase->VDO_ExecuteCommandSet(set);
}

void TVClass_Database::MEASUREMENTS_ROOT_DeleteData(const TVClass_MeasurementDataType& ARootDataType,
                                                    const QString& AWhere) {
  QStringList descriptors;
  ARootDataType.INFO_COMPLEX_GetDescriptors(descriptors, true);
  // Goes from the end of the list to its start, with a signed index because the loop ends at -1.
  // Each data type runs its own set, so the whole tree is deleted as one unit only when the caller
  // holds a transaction.
  for (qint32 i = descriptors.size() - 1; i >= 0; --i) {
    const TVClass_MeasurementDataType* dt = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(descriptors.at(i));
    if (!dt) continue;
    TVDO_DF_ExecuteCommandSet set;
    for (const QString& table : MEASUREMENTS_DataTypeTableNames(*dt)) MEASUREMENTS_CMD_DELETEWHERE(set, table, AWhere);
    FVDODatabase->VDO_ExecuteCommandSet(set);
  }
}

void TVClass_Database::MEASUREMENTS_DeleteObject(const QString& AProjectID, qint32 AObjectID) {
  const QString type = OBJECT_GetObjectTypeDesc(AProjectID, AObjectID);
  const QString where = QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(AProjectID, AObjectID);
  QStringList roots;
  // Without an object type roots stays empty: no value table is touched, but the registry rows are
  // still deleted below.
  if (!type.isEmpty()) DATATYPE_ROOT_ObjectTypesDataTypes(*FMeasurementDescription, *FObjectTypeDefinitions, type, roots);
  // All tables of the object's measurements change together.
  RunInTransaction([&] {
    for (const QString& d : roots)
      if (const TVClass_MeasurementDataType* dt = FMeasurementDescription->DATATYPE_ROOT_FindDataType(d))
        MEASUREMENTS_ROOT_DeleteData(*dt, where);
    MEASUREMENTS_DeleteMESREGData(where);
  });
  // Comes after the transaction, so a failure that leaves RunInTransaction as an exception does
  // not reach the details held in memory.
  if (FObjectDetailsMeasurements) FObjectDetailsMeasurements->DeleteObject(AProjectID, AObjectID);
}

void TVClass_Database::MEASUREMENTS_ChangeINVID(const QString& AObjectTypeDesc, const QString& AOldINVID,
                                               const QString& ANewINVID) {
  QStringList descriptors;
  DATATYPE_COMPLEX_ObjectTypesDataTypes(*FMeasurementDescription, *FObjectTypeDefinitions, AObjectTypeDesc, descriptors);
  if (descriptors.isEmpty()) return;
  // Tail shared by the updates. INVID is compared for equality here, not with a pattern as in the
  // delete, so exactly one id moves.
  const QString set_ = QStringLiteral(" SET INVID = ") + DBT_Quote(*FVDODatabase, ANewINVID) +
                       QStringLiteral(" WHERE INVID = ") + DBT_Quote(*FVDODatabase, AOldINVID);
  TVDO_DF_ExecuteCommandSet set;
  auto add = [&](const QString& ATable) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("UPDATE ") + FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("MES_") + ATable) + set_;
    set.CommandSet.Add(std::move(cmd));
  };
  for (const QString& d : descriptors)
    if (const TVClass_MeasurementDataType* dt = FMeasurementDescription->DATATYPE_COMPLEX_FindDataType(d))
      for (const QString& table : MEASUREMENTS_DataTypeTableNames(*dt)) add(table);
  add(QStringLiteral("MESREG"));
  // One set: the gateway runs it in one transaction, so no record is left half moved.
  FVDODatabase->VDO_ExecuteCommandSet(set);
}

void TVClass_Database::MEASUREMENTS_GetInvTypes(const QString& AObjectTypeDesc, TVClass_MESEditInvTypes& AInvTypes) {
  QStringList descriptors;
  FObjectTypeDefinitions->GetObjectTypeInvTypes(AObjectTypeDesc, descriptors);
  descriptors.removeDuplicates();
  descriptors.sort(Qt::CaseInsensitive);
  const TVClass_MeasurementInvTypes* invTypes = FMeasurementDescription->InvTypes();
  for (const QString& d : descriptors) {
    const QString name = invTypes->GetInvTypeName(d);
    if (name.isEmpty()) continue;
    const TMesPointRegType reg = invTypes->GetRegType(d);
    auto add = [&](const QString& ASampleName, qint32 ANumber) {
      auto* item = AInvTypes.AddClassToCollection<TVClass_MESEditInvType>();
      item->SetInvTypeDesc(d);
      item->SetInvTypeName(name);
      item->SetInvTypeRegType(reg);
      item->SetSampleTypeName(ASampleName);
      item->SetSampleTypeNumber(ANumber);
    };
    add(QString(), 0);
    if (reg != mprt_PrbReg) continue;
    const auto* s = dynamic_cast<const TVClass_TableStructure*>(
        FObjectTypeDefinitions->FindObjectTypeDataStructure(AObjectTypeDesc, 9));
    // Each failed step passes a neutral value on: no structure gives -1, that gives an empty
    // dictionary name, and that a null dictionary. The type then keeps just its entry without a
    // sample type.
    const qint32 sign = s ? s->FieldDefs()->GetFirstPrimarySignField() : -1;
    const QString dic = sign >= 0 ? s->FieldDefs()->FieldDef(sign)->Field_Dic() : QString();
    const TVClass_Dictionary* dictionary = dic.isEmpty() ? nullptr : DICTIONARY_LoadDictionary(dic, 0);
    if (!dictionary) continue;
    // Unnamed numbers are skipped but not closed up: names at 1 and 3 give the sample numbers 1
    // and 3. Number 0 stays reserved for the general entry.
    for (quint32 n = 1; n <= 20; ++n) {
      const QString typeName = dictionary->TYPES_GetCodeTypeName(n);
      if (!typeName.isEmpty()) add(typeName, qint32(n));
    }
  }
}
