#include "objectmanager/nodes/om_node_kinds.h"

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_Database, TVOM_Elementar, 1108)
VARDOK_IMPLEMENT_CLASS(TVOMDB_Project, TVOM_Elementar, 1109)
VARDOK_IMPLEMENT_CLASS(TVOMDB_ObjectQuery, TVOM_Elementar, 1112)
VARDOK_IMPLEMENT_CLASS(TVOMDB_Object, TVOM_Elementar, 1113)
VARDOK_IMPLEMENT_CLASS(TVOMDB_MesQuery, TVOM_Elementar, 1114)
VARDOK_IMPLEMENT_CLASS(TVOMDB_MesPoint, TVOM_Elementar, 1115)
VARDOK_IMPLEMENT_CLASS(TVOMDB_MesSelection, TVOM_Elementar, 1116)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Folder, TVOM_Elementar, 1300)

namespace {

bool HasMeasurementDataTypes(const TVOM_Elementar& ANode) {
  const TVClass_Database* db = ANode.GetDatabase();
  const TVClass_MeasurementDescription* description = db ? db->MeasurementDescription() : nullptr;
  return description && description->DataTypes() && description->DataTypes()->Count() > 0;
}

bool HasGroundDescriptionStructure(const TVOM_Elementar& ANode) {
  const TVClass_Database* db = ANode.GetDatabase();
  return db && db->ObjectTypeDefinitions() && db->ObjectTypeDefinitions()->GroundDescription_HasObjectStructure();
}

}  // namespace

void TVOMDB_Database::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDatabase = nullptr;
}

bool TVOMDB_Database::GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                                     TADC_TreeEntryType& AEntryType) const {
  AOwnerID = QStringLiteral("DBDEF");
  ALinkID = QStringLiteral("DATABASE");
  AReadOnly = FDatabase && FDatabase->INFO_DocumentsReadOnly();
  AEntryType = AdcTet_Database;
  return true;
}

bool TVOMDB_Database::ConnectionOpen() const {
  return FDatabase && FDatabase->VDODatabase() && FDatabase->VDODatabase()->IsOpen();
}

void TVOMDB_Project::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FProjectParams.reset(static_cast<TVClass_ProjectParams*>(TVClass_ProjectParams::CreateRuntime().release()));
}

void TVOMDB_Project::FreeRuntimeData() {
  FProjectParams.reset();
  inherited::FreeRuntimeData();
}

QString TVOMDB_Project::PRJ_ID() const { return FProjectParams ? FProjectParams->PrjID() : QString(); }

bool TVOMDB_Project::IsOpen() const {
  return FProjectParams && VardokDatabases() &&
         VardokDatabases()->FindProject(FProjectParams->PrjDatabaseName(), FProjectParams->PrjID());
}

bool TVOMDB_ObjectQuery::Publication_CanAGSExport() { return HasGroundDescriptionStructure(*this); }

bool TVOMDB_ObjectQuery::Publication_CanGMSExport() {
  return GlobalObjectTypeDefinitions() && GlobalObjectTypeDefinitions()->HasVLQTypes();
}

bool TVOMDB_ObjectQuery::Publication_CanGroundDescriptionsExport() {
  const TVClass_Database* db = GetDatabase();
  return db && !db->INFO_ObjectDataReadOnly() && HasGroundDescriptionStructure(*this);
}

bool TVOMDB_MesQuery::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }
bool TVOMDB_Object::IsADCINVID(const QString& AInvid) const {
  bool locOK = false;
  const qint32 loc = AInvid.mid(6, 4).toInt(&locOK);
  return AInvid.left(6) == PrjId() && locOK && loc == Locid() && AInvid.mid(13, 3).toInt() == 0;
}

bool TVOMDB_Object::Publication_CanAGSExport() { return HasGroundDescriptionStructure(*this); }
bool TVOMDB_MesPoint::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }
bool TVOMDB_MesSelection::Publication_CanMesExport() { return HasMeasurementDataTypes(*this); }
