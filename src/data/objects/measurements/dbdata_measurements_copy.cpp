// Copying all measurements of an object to another object (same or other database),
// and moving a data type's stored records between the small and the large data model.

#include "core/messages.h"
#include "core/process_values.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/measurements/measurement_tables.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

// The records in the destination type's complete field list: values converted to its
// units and copied by field name, the sample moment in its date and time form.
std::unique_ptr<TVClass_Table> AdaptedTable(const TVClass_MeasurementDataType& ASource,
                                            const TVClass_MeasurementDataType& ADestination, TVClass_Table& ARecords,
                                            TV_Vardok* AOwner) {
  auto table = AOwner ? TVClass_Table::CreateRuntime(AOwner) : TVClass_Table::CreateRoot();
  ADestination.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(table->FieldDefs(), dtfltp_CompleteTable);
  table->UNITSYSTEM_ConvertSourceValues(&ARecords);
  table->AppendTableByStructure(&ARecords);
  table->GetTableData()->CheckTransformMeasurementTimeStamp(ASource.INFO_UseTimeStamp(),
                                                            ADestination.INFO_UseTimeStamp());
  return table;
}

[[noreturn]] void RaiseAborted() { throw EVardokError::CreateStr(QStringLiteral("aborted")); }

QString ObjectNumber(qint32 AObjectID) { return QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0')); }

}  // namespace

void TVClass_DBData_Measurements::COMPLEX_AdaptLoadedSubDataTypes(const TVClass_MeasurementDataType& ASourceRoot,
                                                                  const TVClass_MeasurementDataType& ADestinationRoot) {
  const TMeasurementDataTypeList destination = ADestinationRoot.COMPLEX_List();
  for (const TVClass_MeasurementDataType* source : ASourceRoot.COMPLEX_List()) {
    TVClass_DBData_DataType* entry = DBData_DataTypes()->FindMesdataDataType(source->Descriptor());
    if (!entry) continue;
    const TVClass_MeasurementDataType* target = nullptr;
    for (const TVClass_MeasurementDataType* d : destination)
      if (d->Descriptor().compare(source->Descriptor(), Qt::CaseInsensitive) == 0) target = d;
    if (!target) continue;
    entry->LoadedDataTypeTable = AdaptedTable(*source, *target, *entry->LoadedDataTypeTable, entry);
  }
}

void TVClass_DBData_Measurements::COMPLEX_CopyObjectMeasurements(
    TVardokMeasurementDatabase& ASourceDatabase, TVardokMeasurementDatabase& ADestinationDatabase,
    const QString& ASourceObjectType, const QString& ASourceProjectID, const QString& ADestinationProjectID,
    qint32 ASourceObjectID, qint32 ADestinationObjectID, const QStringList* AObjectTypes, TAddObjectOptions AOptions) {
  const TVClass_MeasurementDescription* sourceDescription = ASourceDatabase.MeasurementDescription();
  const TVClass_MeasurementDescription* destinationDescription = ADestinationDatabase.MeasurementDescription();
  if (!sourceDescription || !destinationDescription) return;
  const bool sameDatabase = ASourceDatabase.Gateway() == ADestinationDatabase.Gateway();
  const TVClass_ObjectTypeDefinitions* sourceDefinitions = ASourceDatabase.ObjectTypeDefinitions();

  QStringList descriptors;
  if (sourceDefinitions)
    DATATYPE_ROOT_ObjectTypesDataTypes(*sourceDescription, *sourceDefinitions, ASourceObjectType, descriptors);
  if (!sameDatabase && ADestinationDatabase.ObjectTypeDefinitions()) {
    // A list of its own: the lookup keeps only roots of the description it is given.
    QStringList destination;
    DATATYPE_ROOT_ObjectTypesDataTypes(*destinationDescription, *ADestinationDatabase.ObjectTypeDefinitions(),
                                       ASourceObjectType, destination);
    descriptors += destination;
  }
  descriptors.sort();
  descriptors.removeDuplicates();
  if (descriptors.isEmpty()) return;

  // The project ids become INVIDs and the source one a LIKE pattern: a wildcard in it
  // would take other objects' samples along.
  MES_CheckedProjectID(ASourceProjectID);
  MES_CheckedProjectID(ADestinationProjectID);
  const QString pattern =
      ASourceProjectID + ObjectNumber(ASourceObjectID) + ASourceDatabase.Gateway()->VDO_SingleJoker(6);
  const QString destinationPrefix = ADestinationProjectID + ObjectNumber(ADestinationObjectID);
  const TMESLoadOptions load = 1u << mlopt_LoadExtMesVal;
  const bool skipEmpty = AOptions & (1u << MeasurementOption_SkipEmptyDataTypes);

  // Entries adapted to another database hold the destination's field lists: they go,
  // so that a later load of the source starts from its own.
  auto release = [&](const TVClass_MeasurementDataType& ARoot) {
    DBData_DataTypes()->UnloadMesdataDataTypes();
    if (sameDatabase) return;
    for (const TVClass_MeasurementDataType* dt : ARoot.COMPLEX_List())
      if (TVClass_DBData_DataType* e = DBData_DataTypes()->FindMesdataDataType(dt->Descriptor()))
        DBData_DataTypes()->FreeCollectionItem(e);
  };

  for (const QString& descriptor : descriptors) {
    const TVClass_MeasurementDataType* source = sourceDescription->DATATYPE_ROOT_FindDataType(descriptor);
    if (!source) continue;
    const TVClass_MeasurementDataType* destination = destinationDescription->DATATYPE_ROOT_FindDataType(descriptor);
    if (!skipEmpty && !destination) continue;
    struct TRelease {
      decltype(release)& Run;
      const TVClass_MeasurementDataType& Root;
      ~TRelease() { Run(Root); }
    } released{release, *source};

    TVClass_DBData_DataType* entry = DBData_DataTypes()->NeedMesdataDataType(*source, true);
    entry->LoadDataType(ASourceDatabase, *source, {pattern}, load);
    entry->StateLoaded = true;
    if (GlobalAbortFlag) RaiseAborted();
      if (entry->LoadedDataTypeTable->GetRecordCount() == 0) continue;

    if (!destination) {
      if (!AObjectTypes || !sourceDefinitions) continue;
      QStringList invTypes;
      sourceDefinitions->GetObjectInvTypes(*AObjectTypes, invTypes);
      ADestinationDatabase.MEASUREMENTS_ROOT_AddDataType(*sourceDescription, *source, invTypes);
      destination = destinationDescription->DATATYPE_ROOT_FindDataType(descriptor);
          if (!destination) continue;
    }

    if (source->INFO_HasSubDataTypes()) {
      if (COMPLEX_LoadSubDataTypes(ASourceDatabase, *source, {pattern}, load)) continue;
      if (!sameDatabase) {
        COMPLEX_CheckDataTypeStructures(ADestinationDatabase, *destination);
        COMPLEX_AdaptLoadedSubDataTypes(*source, *destination);
      }
      const TMESInsertDetailRecordOptions options = source == destination ? (1u << midro_ClearGuid) : 0u;
      TVClass_Table& roots = *DBData_DataTypes()->FindMesdataDataType(descriptor)->LoadedDataTypeTable;
      for (qint32 i = 0; i < roots.GetRecordCount(); ++i) {
        if (GlobalAbortFlag) RaiseAborted();
        TVClass_Record* root = roots.GetRecord(i);
        TComplexDataTypeRecordReferences references;
        COMPLEX_CollectSubDataTypeRecords(*destination, {root}, references);
        COMPLEX_InsertComplexDataTypeRecords(ADestinationDatabase, *destination, *root, references,
                                             destinationPrefix + root->GetValue(0).mid(10, 6), options, 0);
      }
      continue;
    }

    TVClass_Table& records = *entry->LoadedDataTypeTable;
    if (ASourceProjectID != ADestinationProjectID || ASourceObjectID != ADestinationObjectID)
      records.ChangeINVID(ADestinationProjectID, ADestinationObjectID);
    if (sameDatabase) {
      // Copies in one database get GUIDs of their own.
      if (source->Option_VardokGUID())
        for (qint32 i = 0; i < records.GetRecordCount(); ++i) records.GetRecord(i)->SetValue(7, QString());
      InsertMesTableData(ADestinationDatabase, *destination, records, 2393, 1u << msop_NewSMPID);
    } else {
      auto adapted = AdaptedTable(*source, *destination, records, nullptr);
      InsertMesTableData(ADestinationDatabase, *destination, *adapted, 2393, 1u << msop_NewSMPID);
    }
  }
}

bool TVClass_DBData_Measurements::ConvertDataModel(TVardokMeasurementDatabase& ADatabase,
                                                   TVClass_MeasurementDataType& ADataType,
                                                   TMESDataModelConversion AConversionDirection) {
  const bool toLDM = AConversionDirection == mdmc_toLDM;
  if (ADataType.Option_LDM() == toLDM) return false;
  if (toLDM && ADatabase.MeasurementDescription() &&
      !ADataType.MESPARAM_DATATYPE_CheckParamIDs(ADatabase.MeasurementDescription()->COMPLEX_PARAMID_GetLast()))
    ADatabase.MEASUREMENTS_MESSTRS(tecmd_update, ADataType);

  std::unique_ptr<TV_Vardok> holder = ADataType.CreateCopy();
  auto* converted = dynamic_cast<TVClass_MeasurementDataType*>(holder.get());
  if (!converted) return false;
  if (toLDM) converted->TABLE_SetLDM();
  else converted->TABLE_SetSDM();
  TVClass_DBData_DataType* entry = DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  auto finish = [&] {
    holder.reset();
    ADatabase.MEASUREMENTS_RemoveUselessStructures();
  };

  if (!toLDM) {
    // A table of that width must be possible here before anything is moved.
    auto fields = TVClass_FieldDefs::CreateRoot();
    fields->AssignClass(entry->LoadedDataTypeTable->FieldDefs());
    bool fits = false;
    try {
      fits = ADatabase.Gateway()->CreateTestTableInDB(*fields, ADatabase.TableName(ADataType.INFO_TableTab01()), false);
    } catch (const EVardokError&) {
      fits = false;  // the products refuse an over-wide table with errors of their own
    }
    if (!fits) {
      ShowMessageBoxResFmt(7985, {converted->DisplayNameCLDefault()}, 6255, mtError);
      finish();
      return false;
    }
  }

  ADatabase.MEASUREMENTS_CreateDataTypeTables(*converted);
  bool done = false;
  try {
    // Records loaded before would be written twice.
    entry->UnLoadMesdataDataType(false);
    entry->LoadDataType(ADatabase, ADataType, {ADatabase.Gateway()->VDO_SingleJoker(16)}, 1u << mlopt_LoadExtMesVal);
    if (entry->StateLoaded) {
      bool cancelled = false;
      try {
        InsertMesTableData(ADatabase, *converted, *entry->LoadedDataTypeTable, 3782, 0);
      } catch (const EVardokError&) {
        if (!GlobalAbortFlag) throw;
        cancelled = true;  // the insert was rolled back
      }
      if (!cancelled && !GlobalAbortFlag) {
        ADatabase.MEASUREMENTS_DATTYPES(tecmd_update, *converted);
        done = true;
      }
    }
  } catch (const std::exception& e) {
    try {
      ADatabase.MEASUREMENTS_DeleteDataTypeTables(*converted);
    } catch (const std::exception&) {
    }
    finish();
    RaiseWrappedErrorRes(e, 1, 6046, {}, EC_DataStructureError);
  }

  if (!done) {
    ADatabase.MEASUREMENTS_DeleteDataTypeTables(*converted);
    ShowMessageBoxRes(5159, 3782, mtInformation);
    finish();
    return false;
  }

  // The row already names the new model: when the old tables cannot be dropped the
  // data type keeps the new model (its tables hold every record) and the error is raised.
  auto switchModel = [&] {
    if (toLDM) ADataType.TABLE_SetLDM();
    else ADataType.TABLE_SetSDM();
    finish();
  };
  try {
    ADatabase.MEASUREMENTS_DeleteDataTypeTables(ADataType);
  } catch (...) {
    switchModel();
    throw;
  }
  switchModel();
  return true;
}
