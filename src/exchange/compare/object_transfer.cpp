/*
 * Holds the options and helper objects of an object transfer and answers the questions that depend
 * on them. CreateRuntimeData sets up the helpers and looks up the version dictionary;
 * FreeRuntimeData drops the owned parts again. The two NeedCopy methods combine the stored options
 * with the mode, where moving overrides an option that is switched off. GetVersionLong and
 * CanAddToDestinationProject read the runtime members and allow for null ones.
 */
#include "exchange/compare/object_transfer.h"

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "graphics/document/run_protocol.h"
#include "model/dictionaries/dictionary.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/dictionary_registration.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokObjectTransfer, TV_Vardok, 1339,
                       {1, "ObjectTransferMode", "TV_PropertyByte"},
                       {2, "CopyDocuments", "TV_PropertyBoolean"},
                       {3, "CopyMeasurements", "TV_PropertyBoolean"},
                       {4, "SettingConversionType", "TV_PropertyByte"},
                       {5, "ConversionType", "TV_PropertyByte"})

namespace {
const QString kVersionDictionary = QStringLiteral("S3INTGRP");
}  // namespace

void TVClass_VardokObjectTransfer::InitProperties() {
  inherited::InitProperties();
  // The starting values describe a copy with documents and measurements and without conversion.
  if (InitProperty<TV_PropertyByte>(1)) SetObjectTransferMode(ObjectTransferMode_Copy);
  if (InitProperty<TV_PropertyByte>(2)) SetCopyDocuments(true);
  if (InitProperty<TV_PropertyByte>(3)) SetCopyMeasurements(true);
  if (InitProperty<TV_PropertyByte>(4)) SetSettingConversionType(tcvNoConversion);
  if (InitProperty<TV_PropertyByte>(5)) SetConversionType(tcvNoConversion);
}

void TVClass_VardokObjectTransfer::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FObjectCollection = TVClass_VQQuery::CreateRuntime();
  FObjectCollection->SetQueryExecuteType(gqqet_group);
  FSourceObjectTypes.clear();
  FVersionCodes.clear();
  FDestinationGUIDList.clear();
  FSourceObjectsHasDocuments = false;
  FObjectConvertConfig = TVClass_ObjectConvertConfig::CreateRuntime();
  FDBData_Object = TVClass_DBData_Object::CreateRuntime();
  FLayerStatistic = std::make_unique<vardok_conversion::TLayerStatistic>();
  FProtokoll = std::make_unique<TPTO_Protokoll>();
  // Cleared ahead of the lookup, so it is also null when there is no registration and no load is
  // tried.
  FSEP3INTGRPDictionary = nullptr;
  // A missing registration or dictionary only leaves the version texts as codes.
  try {
    if (VardokDictionaryRegistration)
      FSEP3INTGRPDictionary = VardokDictionaryRegistration->LoadStreamDictionary(kVersionDictionary);
  } catch (const std::exception&) {
    FSEP3INTGRPDictionary = nullptr;
  }
}

// Only owned parts and lists are released; the databases, the project and the dictionary are
// references and stay untouched. The smart pointers are then null until CreateRuntimeData runs
// again.
void TVClass_VardokObjectTransfer::FreeRuntimeData() {
  FObjectCollection.reset();
  FObjectConvertConfig.reset();
  FDBData_Object.reset();
  FLayerStatistic.reset();
  FProtokoll.reset();
  FSourceObjectTypes.clear();
  FVersionCodes.clear();
  FDestinationGUIDList.clear();
  FMirt_PetroConvList.clear();
  FMirt_GeneseConvList.clear();
  FMirt_StratConvList.clear();
  FRemoveLayerVersions.clear();
  inherited::FreeRuntimeData();
}

// Without source documents the answer is false in both modes. With some, a move gives true even
// when CopyDocuments is false.
bool TVClass_VardokObjectTransfer::NeedCopyDocuments() const {
  return FSourceObjectsHasDocuments && (CopyDocuments() || ObjectTransferMode() == ObjectTransferMode_Move);
}

// Unlike for documents, no flag for the sources enters here, so a move gives true even when there
// are no measurements.
bool TVClass_VardokObjectTransfer::NeedCopyMeasurements() const {
  return CopyMeasurements() || ObjectTransferMode() == ObjectTransferMode_Move;
}

// The first switch that is on wins: with NetworkBOR and ConvertSep2Mirt both set, the result is
// tcvBek_Sep3. Without a configuration it is tcvSep1_Sep3. Only the setting is written;
// ConversionType keeps its value.
void TVClass_VardokObjectTransfer::InitializeSettingsConversionType() {
  const TVClass_VardokConfigSpecialFunctions* sf = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  TConversionType type = tcvSep1_Sep3;
  if (sf) {
    if (sf->NetworkDRA())
      type = tcvDorv_Sep3;
    else if (sf->NetworkBOR())
      type = tcvBek_Sep3;
    else if (sf->NetworkCEM())
      type = tcvPex_Sep3;
    else if (sf->ConvertSep2Mirt())
      type = tcvSep1_Mirt;
  }
  SetSettingConversionType(type);
}

QString TVClass_VardokObjectTransfer::GetVersionLong(const QString& AVersionCode) const {
  if (!FSEP3INTGRPDictionary) return AVersionCode;
  const QString text = FSEP3INTGRPDictionary->SEARCH_DefaultLong(AVersionCode, false);
  return text.isEmpty() ? AVersionCode : text;
}

bool TVClass_VardokObjectTransfer::CanAddToDestinationProject(const TVOMDB_Object* AObjectNode) const {
  if (!AObjectNode) return false;
  const QString projectID = AObjectNode->PRJ_ID();
  // The collection is null after FreeRuntimeData and may have no result yet; in both cases no
  // object counts as already chosen.
  if (FObjectCollection) {
    const TVClass_VQResult* result = FObjectCollection->GetQueryResult();
    if (result && result->Objects()->FindLocationObject(projectID, AObjectNode->LOC_ID())) return false;
  }
  // This test needs both the destination project and its database; if one is null, it refuses
  // nothing. The project ID alone does not decide, so an object from a project with the same ID in
  // another database is accepted. Database names ignore case: "Geo" equals "GEO".
  if (FDestinationProject && FDestinationDatabase && FDestinationProject->PRJ_ID() == projectID &&
      AObjectNode->GetDatabaseName().compare(FDestinationDatabase->DatabaseName(), Qt::CaseInsensitive) == 0)
    return false;
  return true;
}
