#include "objectmanager/nodes/om_database_nodes.h"

#include "core/config/main_ini.h"
#include "core/config/vardok_config.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include "objectmanager/nodes/om_document_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVOMDB_Databases, TVOM_Elementar, 1106)
VARDOK_IMPLEMENT_CLASS(TVOMDB_DatabaseGroup, TVOM_Elementar, 1107)
VARDOK_IMPLEMENT_CLASS(TVOMDB_Database, TVOM_Elementar, 1108)

namespace {

const TVClass_VardokConfigDatabase* ConfigDb() { return VardokConfig ? VardokConfig->ConfigDatabase() : nullptr; }

bool UserDatabases() { return ConfigDb() && ConfigDb()->UserDatabases(); }

}  // namespace

// ---- TVOMDB_Database ------------------------------------------------------------------------

void TVOMDB_Database::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDatabase = nullptr;
  FDatabaseGroup = nullptr;
  IgnoreWhere = false;
}

qint32 TVOMDB_Database::GetImageIndex() const {
  TVDOBASDatabase* vdo = FDatabase ? FDatabase->VDODatabase() : nullptr;
  if (!vdo) return 25;
  return vdo->IsOpen() ? vdo->OpenImageIndex() : vdo->ClosedImageIndex();
}

QString TVOMDB_Database::GetUserClassName() const {
  return FDatabase ? FDatabase->DatabaseName() : GetMsgText(2324);
}

QString TVOMDB_Database::GetHint() const {
  TVDOBASDatabase* vdo = FDatabase ? FDatabase->VDODatabase() : nullptr;
  return vdo ? vdo->VOMHint() : QString();
}

QString TVOMDB_Database::GetDetails() const {
  const QString hint = GetHint();
  return hint.isEmpty() ? inherited::GetDetails() : hint;
}

bool TVOMDB_Database::ConnectionOpen() const {
  return FDatabase && FDatabase->VDODatabase() && FDatabase->VDODatabase()->IsOpen();
}

bool TVOMDB_Database::GetADCLinkInfo(QString& AOwnerID, QString& ALinkID, bool& AReadOnly,
                                     TADC_TreeEntryType& AEntryType) const {
  AOwnerID = QStringLiteral("DBDEF");
  ALinkID = QStringLiteral("DATABASE");
  AReadOnly = FDatabase && FDatabase->INFO_DocumentsReadOnly();
  AEntryType = AdcTet_Database;
  return true;
}

bool TVOMDB_Database::Publication_CanSendData() {
  if (IsHiddenMethod(CWT_SendData) || ConnectionOpen() || !FDatabase || !FDatabase->VDODatabase()) return false;
  return FDatabase->VDODatabase()->VDO_IsFileDataBase() &&
         FDatabase->INFO_StateAllowCopyProject();
}

bool TVOMDB_Database::Publication_CanCreateDatabaseReport() {
  return !IsHiddenMethod(CWT_CreateDatabaseReport) && ConnectionOpen();
}

bool TVOMDB_Database::TreeViewUI_CanAddChildsOnExpand() {
  if (!FDatabase) return false;
  if (FDatabase->DuplicateName) throw EVardokError::CreateRes(3012);
  if (!FDatabase->INIT_OpenPhysicalLink()) return false;
  try {
    if (FDatabase->INFO_DetailsInObjectManager()) FDatabase->INFO_PrepareObjectDetails();
    AddProjectNodes();
  } catch (...) {
    FDatabase->VardokClose();
    throw;
  }
  return true;
}

void TVOMDB_Database::TreeViewUI_AddChildsOnExpand() {
  TreeViewUI_RefreshImage();
  if (FDatabase && FDatabase->DOCUMENTS_ShowDocumentsOnNode(adcn_DataBase)) AddDocumentsNode();
}

void TVOMDB_Database::Close() {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* project = dynamic_cast<TVOMDB_Project*>(CollectionItemClass(i))) project->Close();
  if (FDatabase) {
    if (VardokDatabases()) VardokDatabases()->RemoveDatabaseProjects(FDatabase->DatabaseName());
    FDatabase->VardokClose();
  }
  TreeViewUI_RemoveChildNodes();
  TreeViewUI_SetHasChildren(true);
  TreeViewUI_RefreshImage();
  if (TreeViewUI_NodeIsSelected()) VOMMainWindowMessages().Post(VOMMsg_SelectionChanged, 0);
}

void TVOMDB_Database::GetMethodList() {
  inherited::GetMethodList();
  if (!FDatabase) return;
  TVDOBASDatabase* vdo = FDatabase->VDODatabase();
  if (!ConnectionOpen()) {
    AddPopupMethod(CWT_DBPropertys, GetMsgText(2416) + QStringLiteral("..."));
    const bool valid = vdo && vdo->ValidDatabaseConfig() == vdoValidDB_IsValid;
    if (valid) AddIconMethod(CWT_OpenDatabase, 5, 2325);
    if (UserDatabases() && vdo && vdo->DatabaseSettings()->UserRegistry()) {
      AddIconMethod(CWT_DBConnectionCreate, 98, 7679);
      AddIconMethod(CWT_DBConnectionDelete, 99, 7677);
    }
    if (valid && Publication_CanSendData()) AddIconMethod(CWT_Publication, 150, 2277);
    return;
  }
  const bool unique = vdo->UniqueLocationID();
  const bool addObjects = unique && FDatabase->INFO_AllowAddObject();
  AddPopupMethod(CWT_DatabaseConfig, quint16(3219));
  AddIconMethod(CWT_CloseDatabase, 6, 2326, -1, 3195);
  AddIconMethod(CWT_DatabaseActions, 164, 11029);
  if (addObjects) {
    AddIconMethod(CWT_CreateLoc, 7, 2318);
    if (MethodRegistry().NoActiveMethodWindow()) AddIconMethod(CWT_DatabaseAddObjects, 20, 2393);
    AddIconMethod(CWT_ImportGeneralData, 121, 4143);
    AddIconMethod(CWT_ImportSondis, 67, 2586);
  }
  if (!unique && FDatabase->INFO_AllowProjectCreate()) AddIconMethod(CWT_ProjectCreate, 1, 2313);
  AddIconMethod(CWT_ObjectTypeUpdatesDB, 159, 8794);
  const TVClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions();
  if (!FDatabase->INFO_StateIsReadOnly() && FDatabase->INFO_StateAllowDataTypeManager() && defs &&
      defs->ObjectTypeCount() > 0)
    AddIconMethod(CWT_MesDB_DTM, 35, 6208);
  if (FDatabase->INFO_StateAllowCopyProject() && !unique) AddIconMethod(CWT_ProjectCopyAll, 61, 2558);
  if (FDatabase->DOCUMENTS_AllowOnNode(adcn_DataBase)) AddIconMethod(CWT_ADCManager, 88, 2843);
  AddIconMethod(CWT_MapsManager, 94, 10233);
  AddIconMethod(CWT_Publication, 150, 2277);
  AddIconMethod(CWT_ObjectCalculateFormulas, 160, 10409);
}

// ---- TVOMDB_Databases -----------------------------------------------------------------------

QString TVOMDB_Databases::GetUserClassName() const { return GetMsgText(2424); }

QString TVOMDB_Databases::GetDetails() const {
  const qint32 count = VardokDatabases() ? VardokDatabases()->Count() : 0;
  return QString::number(count) + QLatin1Char(' ') + GetMsgText(2115);
}

void TVOMDB_Databases::TreeViewUI_AddChildsOnExpand() {
  TVClass_Databases* databases = VardokDatabases();
  if (databases && databases->Count() == 0) databases->InitConfigDataBases();
  BuildDatabaseNodes();
  if (ConfigDb() && !ConfigDb()->IgnoreDefaultDatabase())
    if (TVOMDB_Database* node = FindDatabaseByName(ConfigDb()->DefaultDatabase())) node->TreeViewUI_SelectNode();
}

void TVOMDB_Databases::BuildDatabaseNodes() {
  if (!TreeViewUI_HasConnection()) return;
  const QStringList groups = VardokConfig ? VardokConfig->SystemDatabasesGroups : QStringList();
  std::vector<TVOMDB_DatabaseGroup*> groupNodes;
  for (const QString& name : groups) {
    auto* group = AddClassToCollection<TVOMDB_DatabaseGroup>();
    group->GroupName = name;
    groupNodes.push_back(group);
  }
  TreeViewUI_AddChildNodes(nullptr);
  TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; databases && i < databases->Count(); ++i) {
    TVClass_Database* db = databases->Database(i);
    if (!db || !db->VOMVisible()) continue;
    auto* node = AddClassToCollection<TVOMDB_Database>();
    node->SetDatabase(db);
    const QString vomGroup = db->VDODatabase() ? db->VDODatabase()->DatabaseSettings()->VOMGroup() : QString();
    const qint32 at = groups.indexOf(vomGroup);
    if (!vomGroup.isEmpty() && at >= 0) node->FDatabaseGroup = groupNodes[size_t(at)];
  }
  TreeViewUI_BeginUpdate();
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i))) {
      if (node->FDatabaseGroup)
        node->FDatabaseGroup->TreeViewUI_AddChildNode(node, nullptr);
      else
        TreeViewUI_AddChildNode(node, nullptr);
    }
  TreeViewUI_EndUpdate();
}

TVOMDB_Database* TVOMDB_Databases::FindDatabaseByName(const QString& ADBName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (node && node->Database() && node->Database()->VDODatabase() &&
        node->Database()->DatabaseName().compare(ADBName, Qt::CaseInsensitive) == 0)
      return node;
  }
  return nullptr;
}

bool TVOMDB_Databases::HasOpenDatabase() const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i));
    if (node && node->ConnectionOpen()) return true;
  }
  return false;
}

TVOMDB_Project* TVOMDB_Databases::SearchProjektKnoten(const QString& APrjID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* node = dynamic_cast<TVOMDB_Database*>(CollectionItemClass(i)))
      if (TVOMDB_Project* project = node->SearchProjektKnoten(APrjID)) return project;
  return nullptr;
}

void TVOMDB_Databases::GetMethodList() {
  inherited::GetMethodList();
  if (UserDatabases()) AddIconMethod(CWT_DBConnectionCreate, 97, 7672, -1, 1084);
  AddIconMethod(CWT_CompareVardokObjects, 72, 6233);
}
