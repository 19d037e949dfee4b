// Copying the measurement data of one object into an object of another database: the
// object's own points, its filters or measuring points and its samples are read from the
// source database, linked to the same points of the destination object and imported as
// rows of the destination data types, with the definition's options as the caller set them.

#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/vardok_object.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The stored records of the points of one data type, imported into the destination; false
// after an abort.
bool TransferDataType(TVClass_VMesImport& AImport, TVClass_Database& ASource, TVClass_Database& ADestination,
                      const TVClass_MeasurementDataType& ASourceType, const TVClass_MeasurementDataType& ADestinationType,
                      const QStringList& AINVIDs) {
  TVardokMeasurementDatabase source(&ASource);
  auto service = TVClass_DBData_Measurements::CreateLocal();
  TVClass_DBData_DataType* entry = service->DBData_DataTypes()->NeedMesdataDataType(ASourceType, true);
  const auto unload = [&] {
    // The preview's records point to the loaded rows, which go now.
    if (AImport.ImportData)
      for (qint32 r = 0; r < AImport.ImportData->GetRecordCount(); ++r) AImport.ImportData->GetRecord(r)->VardokTag = nullptr;
    entry->UnLoadMesdataDataType(true);
  };
  bool completed = true;
  try {
    // With the values' extensions.
    entry->LoadDataType(source, ASourceType, AINVIDs, TMESLoadOptions(1u << mlopt_LoadExtMesVal));
    TVClass_Table* rows = entry->LoadedDataTypeTable.get();
    if (rows && rows->GetRecordCount() > 0) {
      AImport.ParameterLink()->PrepareDataTypeLinks(&ADestinationType);
      completed = AImport.ImportDataTypeData(&ADestination, rows);
    }
  } catch (...) {
    unload();
    throw;
  }
  unload();
  return completed;
}

}  // namespace

void TVClass_VMesImport::AddDataToArchive(TVClass_Database* SourceDatabase, TVClass_Database* DestinationDatabase,
                                          TVClass_VardokObject* SourceObject, TVClass_VardokObject* DestinationObject) {
  if (!SourceDatabase || !DestinationDatabase || !SourceObject || !DestinationObject) return;
  const TVClass_MeasurementDescription* sourceTypes = SourceDatabase->MeasurementDescription();
  const TVClass_MeasurementDescription* destinationTypes = DestinationDatabase->MeasurementDescription();
  if (!sourceTypes || !destinationTypes) return;
  const auto unloadPoints = [] {
    if (VardokDictionaryRegistration)
      VardokDictionaryRegistration->UnLoadDictionary(TVClass_VMesImportMesPointLink::MesPointDictionary());
  };
  try {
    for (const qint32 tableType : {1, SourceObject->WELL_GetFILTabType(), 9}) {
      const TVClass_MeasurementInvType* invType =
          destinationTypes->InvTypes()->FindInvType(DestinationObject->INVID_GetTableInvType(tableType));
      if (!invType) continue;
      QStringList invids;
      SourceObject->INVID_PrepareINVIDs(tableType, invids);
      if (invids.isEmpty()) continue;
      for (const QString& invid : invids) MesPointLink()->AddLink(DestinationObject->INVID_ChangeObject(invid), invid);
      MesPointLink()->PrepareAddedLinks(QStringLiteral("INVID"));
      bool completed = true;
      for (const QString& descriptor : invType->DataTypes()->Strings()) {
        const TVClass_MeasurementDataType* sourceType = sourceTypes->DATATYPE_ROOT_FindDataType(descriptor);
        const TVClass_MeasurementDataType* destinationType = destinationTypes->DATATYPE_ROOT_FindDataType(descriptor);
        if (!sourceType || !destinationType) continue;
        completed = TransferDataType(*this, *SourceDatabase, *DestinationDatabase, *sourceType, *destinationType, invids);
        // An abort ends the whole transfer and keeps the protocol of the data type it stopped.
        if (!completed) break;
      }
      if (!completed) break;
    }
  } catch (...) {
    unloadPoints();
    throw;
  }
  unloadPoints();
}
