// Measurement data types coming into a database (from the system description or from
// another database) and leaving it, with their tables and system rows, undone as a
// whole when one step fails.

#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"

namespace {

TVClass_MeasurementDescription* OwningDescription(const TV_Vardok* AItem) {
  return AItem ? static_cast<TVClass_MeasurementDescription*>(
                     AItem->GetParentClass(TVClass_MeasurementDescription::StaticClass()))
               : nullptr;
}

}  // namespace

void TVClass_Database::RunInTransaction(const std::function<void()>& ABody) {
  FVDODatabase->VDO_BeginTransaction();
  try {
    ABody();
  } catch (...) {
    try {
      FVDODatabase->VDO_RollbackTransaction();
    } catch (const std::exception&) {
    }
    throw;
  }
  FVDODatabase->VDO_CommitTransaction();
}

void TVClass_Database::MEASUREMENTS_InsertDataTypeRows(const TVClass_MeasurementDataType& ADataType) {
  MEASUREMENTS_DATTYPES(tecmd_insert, ADataType);
  MEASUREMENTS_STFGRP(tecmd_insert, ADataType);
  MEASUREMENTS_MESSTRS(tecmd_insert, ADataType);
  MEASUREMENTS_INVTYPESTABS(tecmd_insert, ADataType.Descriptor());
}

bool TVClass_Database::MEASUREMENTS_AddDataTypeToDatabase(TVClass_MeasurementDataType& ADataType,
                                                          TMESAddDataTypeOptions AOptions) {
  try {
    if ((AOptions & madtop_AskLDM) && !MEASUREMENTS_CheckDataModelSize(ADataType)) return false;
    MEASUREMENTS_CreateDataTypeTables(ADataType);
    try {
      // The rows of the data type go in together; the tables made above go again.
      RunInTransaction([&] { MEASUREMENTS_InsertDataTypeRows(ADataType); });
    } catch (...) {
      try {
        MEASUREMENTS_DeleteDataTypeTables(ADataType);
      } catch (const std::exception&) {
      }
      throw;
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 7350, {ADataType.DisplayNameCLDefault()}, EC_DataStructureError);
  }
  return true;
}

bool TVClass_Database::MEASUREMENTS_ROOT_AddDataType(const TVClass_MeasurementDataType& ASourceDataType,
                                                     TMESAddDataTypeOptions AOptions, const QStringList* AValidInvTypes,
                                                     const QStringList* ASelectedFields) {
  if (!ASourceDataType.INFO_IsRootDataType()) throw std::runtime_error("IERR_MES_ROOT_ADDDATATYPE");
  const TVClass_MeasurementDescription* source = OwningDescription(&ASourceDataType);
  if (!source) return false;
  MEASUREMENTS_DataTypeCheckMESREGExtension(ASourceDataType);
  const bool hasSubs = ASourceDataType.INFO_HasSubDataTypes();
  TVClass_MeasurementDataType* root =
      FMeasurementDescription->DATATYPE_COMPLEX_AddDataType(source, &ASourceDataType, AValidInvTypes, ASelectedFields);
  if (!root) return false;
  const QString rootDesc = root->Descriptor();
  const TMeasurementDataTypeList complex = root->COMPLEX_List();
  std::vector<const TVClass_MeasurementDataType*> withTables;
  auto undo = [&] {
    // Only tables this call made go again: a failure may come from a table that was
    // there before.
    for (const TVClass_MeasurementDataType* dt : withTables) {
      try {
        MEASUREMENTS_DeleteDataTypeTables(*dt);
      } catch (const std::exception&) {
      }
    }
    FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(rootDesc);
    try {
      MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
    } catch (const std::exception&) {
    }
  };
  try {
    // Tables first (a table change ends an open transaction on some products), then
    // every row of the complex in one transaction.
    for (TVClass_MeasurementDataType* dt : complex) {
      if ((AOptions & madtop_AskLDM) && !MEASUREMENTS_CheckDataModelSize(*dt)) {
        undo();
        return false;
      }
      try {
        MEASUREMENTS_CreateDataTypeTables(*dt);
      } catch (const std::exception& e) {
        RaiseWrappedErrorRes(e, 2, 7350, {dt->DisplayNameCLDefault()}, EC_DataStructureError);
      }
      withTables.push_back(dt);
    }
    RunInTransaction([&] {
      for (TVClass_MeasurementDataType* dt : complex) {
        try {
          MEASUREMENTS_InsertDataTypeRows(*dt);
        } catch (const std::exception& e) {
          RaiseWrappedErrorRes(e, 2, 7350, {dt->DisplayNameCLDefault()}, EC_DataStructureError);
        }
      }
      if (hasSubs) MEASUREMENTS_DATRELAT(tecmd_insert, *root);
    });
    DESCRIPTION_AddSystemDataTypeParameters(*FMeasurementDescription, FObjectTypeDefinitions.get());
  } catch (...) {
    undo();
    throw;
  }
  return true;
}

void TVClass_Database::MEASUREMENTS_DeleteDataType(TVClass_MeasurementDataType* ADataType) {
  if (!ADataType || !ADataType->INFO_IsRootDataType()) throw std::runtime_error("IERR_MES_DELETEDATATYPE");
  MEASUREMENTS_DataTypeCheckMESREGExtension(*ADataType);
  const bool hasSubs = ADataType->INFO_HasSubDataTypes();
  const QString desc = ADataType->Descriptor();
  for (TVClass_MeasurementDataType* dt : ADataType->COMPLEX_List()) {
    try {
      MEASUREMENTS_DeleteDataTypeTables(*dt);
      RunInTransaction([&] {
        FVDODatabase->DeleteTableData(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")),
                                      QStringLiteral("DAT_TYPE = ") + DBT_Quote(*FVDODatabase, dt->Descriptor()));
        MEASUREMENTS_MESSTRS(tecmd_delete, *dt);
        MEASUREMENTS_STFGRP(tecmd_delete, *dt);
        MEASUREMENTS_DATTYPES(tecmd_delete, *dt);
      });
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 2, 5177, {dt->DisplayNameCLDefault()}, EC_DataStructureError);
    }
  }
  if (hasSubs) MEASUREMENTS_DATRELAT(tecmd_delete, *ADataType);
  FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(desc);
  MEASUREMENTS_INVTYPESTABS(tecmd_update, QString());
  MEASUREMENTS_RemoveUselessStructures();
}

void TVClass_Database::MEASUREMENTS_ExtendDataTypeCOMPLEX(const QString& ARootSourceDataTypeDesc) {
  const TVClass_MeasurementDescription* system = VardokMeasurementDescription.get();
  TVClass_MeasurementDataType* sys = system ? system->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc) : nullptr;
  TVClass_MeasurementDataType* own = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc);
  if (!sys || !own) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(*sys);
  MEASUREMENTS_ExtendDataType(*sys, nullptr);
  bool begun = false;
  try {
    const TMeasurementDataTypeList sysList = sys->COMPLEX_List();
    const TMeasurementDataTypeList ownList = own->COMPLEX_List();
    auto inList = [](const TMeasurementDataTypeList& AList, const QString& ADesc) {
      for (size_t i = 1; i < AList.size(); ++i)
        if (StrSameTextAscii(AList[i]->Descriptor(), ADesc)) return true;
      return false;
    };
    for (size_t i = 1; i < ownList.size(); ++i)
      if (!inList(sysList, ownList[i]->Descriptor())) throw std::runtime_error("IERR_MES_EXTENDCOMPLEX");
    FVDODatabase->VDO_BeginTransaction();
    begun = true;
    for (size_t i = 1; i < sysList.size(); ++i) {
      if (!inList(ownList, sysList[i]->Descriptor()))
        MEASUREMENTS_AddDataTypeToDatabase(*sysList[i], 0);
      else
        MEASUREMENTS_ExtendDataType(*sysList[i], nullptr);
    }
    own->MeasurementParameterGroups()->AssignClass(sys->MeasurementParameterGroups());
    own->MeasurementDataTypeGroups()->AssignClass(sys->MeasurementDataTypeGroups());
    MEASUREMENTS_DATRELAT(tecmd_update, *sys);
    FVDODatabase->VDO_CommitTransaction();
  } catch (const std::exception&) {
    if (begun) {
      try {
        FVDODatabase->VDO_RollbackTransaction();
      } catch (const std::exception&) {
      }
    }
    throw EVardokError::CreateResFmt(10575, EC_DataStructureError, {ARootSourceDataTypeDesc});
  }
}

void TVClass_Database::MEASUREMENTS_AddComplexSubDataTypes(const TVClass_MeasurementDataType& ADataType,
                                                           const QStringList* AValidInvTypes) {
  if (MEASUREMENTS_DataBaseNeedMESREGExtension(ADataType)) MEASUREMENTS_DataTypeCheckMESREGExtension(ADataType);
  const TVClass_MeasurementDescription* source = OwningDescription(&ADataType);
  if (!source) return;
  TVClass_MeasurementDataType* copy =
      FMeasurementDescription->DATATYPE_COMPLEX_AddDataType(source, &ADataType, AValidInvTypes, nullptr);
  if (!copy) return;
  const TMeasurementDataTypeList list = copy->COMPLEX_List();
  for (size_t i = 1; i < list.size(); ++i) MEASUREMENTS_AddDataTypeToDatabase(*list[i], 0);
  MEASUREMENTS_DATRELAT(tecmd_update, ADataType);
}

void TVClass_Database::MEASUREMENTS_AddObjectTypeSystemDataTypes(const QString& AObjectTypeDescriptor) {
  const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions();
  const TVClass_ObjectType* type = system ? system->FindObjectType(AObjectTypeDescriptor) : nullptr;
  const TVClass_MeasurementDescription* sysDesc = VardokMeasurementDescription.get();
  if (!type || !sysDesc || !FMeasurementDescription) return;
  QStringList dataTypes = type->SystemDataTypes()->Strings();
  dataTypes.removeDuplicates();
  if (dataTypes.isEmpty()) return;
  QStringList invTypes;
  FObjectTypeDefinitions->GetObjectTypeInvTypes(AObjectTypeDescriptor, invTypes);
  for (const QString& d : dataTypes) {
    if (GlobalAbortFlag) break;
    const TVClass_MeasurementDataType* sys = sysDesc->DATATYPE_ROOT_FindDataType(d);
    if (!sys || FMeasurementDescription->DATATYPE_ROOT_FindDataType(d)) continue;
    if (!MEASUREMENTS_ROOT_AddDataType(*sys, 0, &invTypes, nullptr)) break;
  }
  MEASUREMENTS_LoadSystemData();
}

void TVClass_Database::MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(const QString& AObjectTypeDesc) {
  QStringList types{AObjectTypeDesc};
  if (const TVClass_ObjectTypeDefinitions* system = GlobalObjectTypeDefinitions())
    system->GetLinkedObjectTypes(AObjectTypeDesc, types);
  types.removeDuplicates();
  for (const QString& t : types) MEASUREMENTS_AddObjectTypeMesProgDataTypes(t);
}

void TVClass_Database::MEASUREMENTS_AddObjectTypeMesProgDataTypes(const QString& AObjectType) {
  QStringList names;
  QList<TVClass_MeasurementDataType*> candidates;
  DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(*FMeasurementDescription, AObjectType, names, &candidates);
  QStringList invTypes;
  FObjectTypeDefinitions->GetObjectTypeInvTypes(AObjectType, invTypes);
  for (TVClass_MeasurementDataType* dt : candidates) {
    if (GlobalAbortFlag) break;
    bool ok = true;
    if (dt->Option_AutoCreate()) {
      ok = MEASUREMENTS_ROOT_AddDataType(*dt, madtop_AskLDM, &invTypes, nullptr);
    } else if (const TVClass_MesProgram* program = dt->MESPROGRAM_GetStandard()) {
      QStringList fields;
      program->GetFields(fields);
      if (!fields.isEmpty()) ok = MEASUREMENTS_ROOT_AddDataType(*dt, madtop_AskLDM, &invTypes, &fields);
    }
    if (!ok) break;
  }
}

void TVClass_Database::MEASUREMENTS_AddDataTypes(TVClass_Database& ASourceDatabase, const QString& AProjectID) {
  QStringList types;
  ASourceDatabase.OBJECTTYPE_GetObjectTypes(types, AProjectID);
  MEASUREMENTS_ExtendObjectsDataTypes(types, ASourceDatabase,
                                      (1u << MeasurementOption_AddMissingDataTypes) |
                                          (1u << MeasurementOption_AddMissingMesParameters));
}

void TVClass_Database::MEASUREMENTS_ExtendObjectsDataTypes(const QStringList& AObjectTypes,
                                                           TVClass_Database& ASourceDatabase,
                                                           TAddObjectOptions AAddObjectOptions) {
  const TVClass_MeasurementDescription* source = ASourceDatabase.MeasurementDescription();
  if (!source || !ASourceDatabase.ObjectTypeDefinitions()) return;
  QStringList dataTypes, invTypes;
  DATATYPE_ROOT_ObjectTypesDataTypes(*source, *ASourceDatabase.ObjectTypeDefinitions(), AObjectTypes, dataTypes);
  ASourceDatabase.ObjectTypeDefinitions()->GetObjectInvTypes(AObjectTypes, invTypes);
  for (const QString& d : dataTypes)
    if (const TVClass_MeasurementDataType* dt = source->DATATYPE_ROOT_FindDataType(d))
      MEASUREMENTS_ExtendObjectDataType(*dt, invTypes, AAddObjectOptions);
}

bool TVClass_Database::MEASUREMENTS_MergeDataType(const TVClass_MeasurementDataType& ASource,
                                                  TVClass_MeasurementDataType& ATarget, TAddObjectOptions AAddObjectOptions) {
  bool addedSub = false;
  if (!ASource.INFO_IsRootDataType() || (AAddObjectOptions & (1u << MeasurementOption_AddMissingMesParameters)))
    MEASUREMENTS_ExtendDataType(ASource, nullptr);
  const TVClass_MeasurementDataTypeGroups* groups = ASource.MeasurementDataTypeGroups();
  for (qint32 g = 0; g < groups->Count(); ++g) {
    const TVClass_MeasurementDataTypeGroup* sg = groups->Group(g);
    TVClass_MeasurementDataTypeGroup* tg = ATarget.MeasurementDataTypeGroups()->FindByGUID(sg->GUID());
    if (!tg) {
      tg = static_cast<TVClass_MeasurementDataTypeGroup*>(ATarget.MeasurementDataTypeGroups()->AddClassCopyToCollection(sg));
      tg->MeasurementDataTypes()->Clear();
    }
    for (qint32 k = 0; k < sg->MeasurementDataTypes()->Count(); ++k) {
      const TVClass_MeasurementDataType* sd = sg->MeasurementDataTypes()->DataType(k);
      TVClass_MeasurementDataType* td = nullptr;
      for (qint32 j = 0; j < tg->MeasurementDataTypes()->Count() && !td; ++j)
        if (StrSameTextAscii(tg->MeasurementDataTypes()->DataType(j)->Descriptor(), sd->Descriptor()))
          td = tg->MeasurementDataTypes()->DataType(j);
      if (!td) {
        td = FMeasurementDescription->DATATYPE_COMPLEX_AddDataType(tg->MeasurementDataTypes(), OwningDescription(sd), sd,
                                                                   nullptr, nullptr);
        if (!td) continue;
        td->MeasurementDataTypeGroups()->Clear();
        try {
          MEASUREMENTS_AddDataTypeToDatabase(*td, 0);
        } catch (...) {
          FMeasurementDescription->DATATYPE_COMPLEX_DeleteDataType(sd->Descriptor());
          throw;
        }
        addedSub = true;
      }
      addedSub = MEASUREMENTS_MergeDataType(*sd, *td, AAddObjectOptions) || addedSub;
    }
  }
  return addedSub;
}

void TVClass_Database::MEASUREMENTS_ExtendObjectDataType(const TVClass_MeasurementDataType& ASourceDataType,
                                                         const QStringList& AValidInvTypes, TAddObjectOptions AAddObjectOptions) {
  if (!OwningDescription(&ASourceDataType)) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(ASourceDataType);
  if (TVClass_MeasurementDataType* own = FMeasurementDescription->DATATYPE_ROOT_FindDataType(ASourceDataType.Descriptor())) {
    if (MEASUREMENTS_MergeDataType(ASourceDataType, *own, AAddObjectOptions))
      MEASUREMENTS_DATRELAT(tecmd_update, ASourceDataType);
  } else if ((AAddObjectOptions & (1u << MeasurementOption_AddMissingDataTypes)) &&
             !(AAddObjectOptions & (1u << MeasurementOption_SkipEmptyDataTypes))) {
    MEASUREMENTS_ROOT_AddDataType(ASourceDataType, 0, &AValidInvTypes, nullptr);
  }
  DESCRIPTION_AddSystemDataTypeParameters(*FMeasurementDescription, FObjectTypeDefinitions.get());
}
