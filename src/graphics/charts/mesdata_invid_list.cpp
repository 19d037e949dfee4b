#include "graphics/charts/mesdata_invid_list.h"

#include <algorithm>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "graphics/elements/element_data.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/measurements/measurement_option_sets.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MesdataInvidList, TV_Vardok, 1104)

void InstallMesdataServices() {
  TElementDataServices& s = ElementDataServices();
  s.MesDescription = [](const TVClass_MesdataInvidList* AList) { return AList->MesDescription(); };
  s.LoadMessData = [](TVClass_MesdataInvidList* AList, const QString& ADatabaseName, const QStringList& AInvidList,
                      const QStringList& ADatTypList, const QString& AUnitSystem) {
    AList->LoadDataGraphic(ADatabaseName, AInvidList, ADatTypList,
                           {ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures}, AUnitSystem);
  };
  s.GraphicParamName = [](const TVClass_MeasurementDescription* ADescription, const QString& AGraphicParam) {
    return ADescription->COMPLEX_GetUIGraphicParamName(AGraphicParam);
  };
  s.ComplexParameters = [](const TVClass_MeasurementDescription* ADescription, TVClass_VardokTree* ATree,
                           const QString& AInvType, quint32 AOptions) {
    ADescription->GUI_COMPLEX_BuildParameters(ATree, nullptr, AInvType, QString(), AOptions);
  };
  s.DataTypeFieldNames = [](const TVClass_MeasurementDescription* ADescription, const QString& ADescriptor,
                            const QString& AProgram, quint32 AOptions, QStringList& AStrings) {
    if (!AProgram.isEmpty()) {
      // Programmes are those of the system's description.
      const TVClass_MeasurementDataType* type =
          VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
      if (const TVClass_MesProgram* program = type ? type->MESPROGRAM_Get(AProgram) : nullptr) program->GetFields(AStrings);
      return;
    }
    const TVClass_MeasurementDataType* type = ADescription ? ADescription->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
    if (type) type->FIELDDEFS_GetFieldNames(AStrings, nullptr, AOptions);
  };
}

namespace {
const bool kMesdataServicesInstalled = [] {
  InstallMesdataServices();
  return true;
}();
}  // namespace

void TVClass_MesdataInvidList::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  InstallMesdataServices();
  FMesDescription = TVClass_MeasurementDescription::CreateRuntime();
}

void TVClass_MesdataInvidList::FreeRuntimeData() {
  Invids.clear();
  FMesDescription.reset();
  inherited::FreeRuntimeData();
}

void TVClass_MesdataInvidList::InitalizeMeasurementDescription(
    const TVClass_MeasurementDescription* AMeasurementDescription, const QString& AUnitSystem) {
  if (!AMeasurementDescription) return;
  FMesDescription->AssignClass(AMeasurementDescription);
  if (TVClass_MeasurementDataTypes* types = FMesDescription->DataTypes())
    types->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

void TVClass_MesdataInvidList::LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                                               const QStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               const QString& AUnitSystem) {
  TVClass_Database* db = VardokDatabases()->FindDataBase(ADatabaseName);
  if (!db || !db->MeasurementDescription()) return;
  TVClass_MeasurementDescription* description = db->MeasurementDescription();
  // The ids by project, projects in the order of their first id.
  std::vector<std::pair<QString, QStringList>> projects;
  for (const QString& id : AInvidList) {
    const QString project = id.left(6);
    auto it = std::find_if(projects.begin(), projects.end(), [&](const auto& p) { return p.first == project; });
    if (it == projects.end()) it = projects.insert(projects.end(), {project, {}});
    it->second.append(id);
  }
  QStringList dataTypes = ADatTypList;
  if (ALoadOptions.Contains(ivllo_LoadComplexSubDatTypes)) description->COMPLEX_CreateComplexList(dataTypes);
  TVardokMeasurementDatabase gateway(db);
  for (const auto& [project, ids] : projects) {
    for (const QString& descriptor : dataTypes) {
      const TVClass_MeasurementDataType* type = description->DATATYPE_COMPLEX_FindDataType(descriptor);
      if (!type) continue;
      QStringList toLoad;
      std::vector<TVClass_DBData_DataType*> entries;
      for (const QString& id : ids) {
        std::unique_ptr<TVClass_DBData_Measurements>& data = Invids[id];
        if (!data) {
          data = TVClass_DBData_Measurements::CreateRoot();
          data->SetPVString(1, id);
        }
        TVClass_DBData_DataType* entry = data->DBData_DataTypes()->NeedMesdataDataType(
            *type, !ALoadOptions.Contains(ivllo_WithoutTableStructures));
        if (entry && !entry->StateLoaded) {
          toLoad.append(id);
          entries.push_back(entry);
        }
      }
      if (toLoad.isEmpty()) continue;
      auto loaded = TVClass_DBData_DataType::CreateRoot();
      loaded->InitializeDataType(*type, true);
      loaded->LoadDataType(gateway, *type, toLoad, (1u << mlopt_LoadExtMesVal) | (1u << mlopt_InterpreteNumeric), nullptr,
                           AUnitSystem);
      // Each record goes to the entry of its id (column 0), in the order read.
      TVClass_Table* source = loaded->LoadedDataTypeTable.get();
      while (source && source->GetRecordCount() > 0) {
        const TVClass_Record* record = source->GetRecord(0);
        const TVClass_DBData_Measurements* data = GetInvidMesdataData(record->GetValue(0));
        TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(type->Descriptor()) : nullptr;
        if (entry && entry->LoadedDataTypeTable) entry->LoadedDataTypeTable->AddRecord(record);
        source->DeleteRecord(0);
      }
      for (TVClass_DBData_DataType* entry : entries) entry->StateLoaded = true;
    }
  }
}

TVClass_DBData_Measurements* TVClass_MesdataInvidList::GetInvidMesdataData(const QString& AInvid) const {
  const auto it = Invids.find(AInvid);
  return it == Invids.end() ? nullptr : it->second.get();
}

void TVClass_MesdataInvidList::UnloadData() { Invids.clear(); }
