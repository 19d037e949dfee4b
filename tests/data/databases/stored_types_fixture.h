#pragma once
// A database suite whose system object-type definitions are the stored-object test
// types (BOR, WEL, ABC) in their storable form, with a dictionary registration.

#include "database_server_fixture.h"

#include "data/objects/object_fixture.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_def.h"

namespace {

class StoredTypesOnServer : public DatabaseOnServer {
 protected:
  void SetUp() override {
    DatabaseOnServer::SetUp();
    FSystem = object_test::MakeStorableDefinitions();
    FSavedSystem = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(FSystem.get());
    CreateVardokDictionaryRegistration(FDir.path());
  }
  void TearDown() override {
    DatabaseOnServer::TearDown();
    FreeVardokDictionaryRegistration();
    SetGlobalObjectTypeDefinitions(FSavedSystem);
  }

  // A database that went through the whole open sequence (the first open of an empty
  // database only creates the system tables).
  TVClass_Database* OpenFull() {
    TVClass_Database* db = Open();
    db->VardokClose();
    return Open();
  }

  qint64 Count(TVClass_Database* db, const QString& table, const QString& where = QString()) {
    return db->VDODatabase()
        ->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table(db, table) +
                                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toLongLong();
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FSystem;
  TVClass_ObjectTypeDefinitions* FSavedSystem = nullptr;
};

// A system measurement description whose investigation type BOR lists R01.
std::unique_ptr<TVClass_MeasurementDescription> BORMeasurementDescription() {
  auto desc = TVClass_MeasurementDescription::CreateRoot();
  auto* inv = desc->InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
  inv->SetDescriptor(QStringLiteral("BOR"));
  inv->SetOptions(1);
  inv->DataTypes()->AddString(QStringLiteral("R01"));
  return desc;
}

// A data type appended to the list with one group G01 of the parameters
// "name:type:length:decimals:id".
TVClass_MeasurementDataType* AddTestDataType(TVClass_MeasurementDataTypes* AList, const QString& ADescriptor,
                                             const QStringList& AParams) {
  auto* dt = AList->AddClassToCollection<TVClass_MeasurementDataType>();
  dt->SetDescriptor(ADescriptor);
  dt->DisplayName_LocalizeStrings()->SetupNew(ADescriptor + QStringLiteral(" values"));
  auto* g = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
  g->SetDescriptor(QStringLiteral("G01"));
  g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Group"));
  for (const QString& param : AParams) {
    const QStringList p = param.split(u':');
    TVClass_FieldDef* f = g->ParamDefs()->AddField(p[0], p[1], quint8(p[2].toInt()), quint8(p[3].toInt()));
    f->SetField_Grp(QStringLiteral("G01"));
    f->SetParam_ID(p[4].toUInt());
  }
  return dt;
}

// The group of sub-types "Parts" of a root data type.
TVClass_MeasurementDataTypes* AddSubTypeGroup(TVClass_MeasurementDataType* ARoot, const QString& AGUID) {
  auto* group = ARoot->MeasurementDataTypeGroups()->AddClassToCollection<TVClass_MeasurementDataTypeGroup>();
  group->SetGUID(AGUID);
  group->SetName(QStringLiteral("Parts"));
  return group->MeasurementDataTypes();
}

}  // namespace
