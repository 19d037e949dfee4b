#include "objectmanager/nodes/om_node_kinds.h"

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"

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
