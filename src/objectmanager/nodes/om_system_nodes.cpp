#include "objectmanager/nodes/om_system_nodes.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/text_search.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/query.h"
#include "data/queries/system_queries.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "objectmanager/publication_node_access.h"

VARDOK_IMPLEMENT_CLASS(TVOM_Vardok, TVOM_Elementar, 1309)
VARDOK_IMPLEMENT_CLASS(TVOMSY_System, TVOM_Elementar, 1197)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Group, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_DatabaseConfigs, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_DatabaseConfig, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_ObjectTypes, TVOMSY_Group, 1198)
VARDOK_IMPLEMENT_CLASS(TVOMSY_ObjectType, TVOM_Elementar, 1199)
VARDOK_IMPLEMENT_CLASS(TVOMSY_DataTypes, TVOMSY_Group, 1292)
VARDOK_IMPLEMENT_CLASS(TVOMSY_DataType, TVOM_Elementar, 1293)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Dictionaries, TVOMSY_Group, 1200)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Dictionary, TVOM_Elementar, 1291)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Signs, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Sign, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Symbols, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Symbol, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_SystemQueries, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_SystemQuery, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_LayerQueries, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_LayerQuery, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Publications, TVOMSY_Group, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_Publication, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_XMLConfiguration, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_GrainConfiguration, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_PluginConfig, TVOM_Elementar, 0)
VARDOK_IMPLEMENT_CLASS(TVOMSY_PaperSizes, TVOM_Elementar, 0)

namespace {

const TVClass_VardokConfigSystem* ConfigSys() { return VardokConfig ? VardokConfig->ConfigSystem() : nullptr; }

bool SystemEditing() { return ConfigSys() && ConfigSys()->SystemEdit(); }

// Edit with system editing, else view.
quint16 EditOrViewMsg(bool AEdit) { return AEdit ? 2427 : 2430; }

QString FileBaseName(const QString& AFileName) { return QFileInfo(AFileName).completeBaseName(); }

// The source folder's files of that mask, sorted and each once.
QStringList SourceFiles(const QString& AMask) {
  QStringList files;
  if (ConfigSys()) CollectFiles(ConfigSys()->SourceFolder(), AMask, files, false);
  return files;
}

template <class TItem>
TItem* AddItem(TVOM_Elementar& AParent) {
  auto* item = AParent.AddClassToCollection<TItem>();
  return item;
}

}  // namespace

// ---- Root and system node -------------------------------------------------------------------

namespace {
std::atomic<bool> gVOMCoreStarted{false};
}  // namespace

void SetVOMCoreStarted(bool AValue) { gVOMCoreStarted = AValue; }
bool VOMCoreStarted() { return gVOMCoreStarted; }

void TVOM_Vardok::TreeViewUI_AddChildsOnExpand() {
  if (VOMCoreStarted()) AddItem<TVOMDB_Databases>(*this);
  AddItem<TVOMSY_System>(*this);
  TreeViewUI_AddChildNodes(nullptr);
}

QString TVOMSY_System::GetUserClassName() const { return GetMsgText(2425); }

void TVOMSY_System::TreeViewUI_AddChildsOnExpand() {
  AddItem<TVOMSY_DatabaseConfigs>(*this);
  AddItem<TVOMSY_ObjectTypes>(*this);
  AddItem<TVOMSY_DataTypes>(*this);
  AddItem<TVOMSY_Dictionaries>(*this);
  AddItem<TVOMSY_Signs>(*this);
  AddItem<TVOMSY_Symbols>(*this);
  AddItem<TVOMSY_SystemQueries>(*this);
  if (GlobalObjectTypeDefinitions() && GlobalObjectTypeDefinitions()->HasLayerQueryObjectTypes())
    AddItem<TVOMSY_LayerQueries>(*this);
  AddItem<TVOMSY_Publications>(*this);
  AddItem<TVOMSY_XMLConfiguration>(*this);
  AddItem<TVOMSY_GrainConfiguration>(*this);
  AddItem<TVOMSY_PluginConfig>(*this);
  AddItem<TVOMSY_PaperSizes>(*this);
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_System::GetMethodList() {
  inherited::GetMethodList();
  const TVClass_VardokConfigSystem* sys = ConfigSys();
  const bool edit = SystemEditing();
  if (sys && sys->SystemPasswordOK()) AddIconMethod(CWT_SysPass, 41, 2507);
  AddIconMethod(CWT_SystemConfig, 117, 1545);
  if (!edit) AddIconMethod(CWT_SysPass, 41, 2501);
  bool haldenEdit = false;
  if (edit) {
    AddIconMethod(CWT_OnlineUpdate, 126, 5643);
    const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
    if (defs && defs->GroundDescription_HasObjectStructure()) AddIconMethod(CWT_EditUGLConfig, 113, 5853);
    if (sys && sys->EditHaldenConfig()) {
      AddIconMethod(CWT_HaldenConfig, 122, 4972);
      haldenEdit = true;
    }
    AddIconMethod(CWT_VardokUsersConfig, 89, 4207);
    AddIconMethod(CWT_MethodRestrictionConfig, 169, 11080);
    AddIconMethod(CWT_SendSysData, 163, 10427);
    AddIconMethod(CWT_UnitSystemsConfig, 155, 8385);
  }
  if (!haldenEdit && sys && QFileInfo::exists(sys->HaldenConfFile())) AddIconMethod(CWT_HaldenConfig, 122, 4981);
}

TVOM_Elementar* TVOMSY_System::GetSystemClass(TV_VardokClass AClass) {
  if (ClassType() == AClass) return this;
  for (qint32 i = 0; i < Count(); ++i) {
    auto* child = dynamic_cast<TVOM_Elementar*>(CollectionItemClass(i));
    if (child && child->ClassType() == AClass) return child;
  }
  return nullptr;
}

// ---- Database connections -------------------------------------------------------------------

QString TVOMSY_DatabaseConfigs::GetUserClassName() const { return GetMsgText(11034); }

void TVOMSY_DatabaseConfigs::TreeViewUI_AddChildsOnExpand() {
  if (VardokConfig && VardokDatabases()) {
    const QStringList names = VardokConfig->SystemDataBases();
    for (const QString& name : names)
      if (TVClass_Database* db = VardokDatabases()->FindDataBase(name))
        AddItem<TVOMSY_DatabaseConfig>(*this)->FDatabaseRef = db;
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_DatabaseConfigs::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_AddSystemDatabaseConfig, 166, 7672);
  AddIconMethod(CWT_ImortSystemDatabaseConfigs, 165, 2303);
}

void TVOMSY_DatabaseConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDatabaseRef = nullptr;
  DefaultMethod = CWT_SystemDatabaseConfig;
}

QString TVOMSY_DatabaseConfig::GetUserClassName() const {
  return FDatabaseRef ? FDatabaseRef->DatabaseName() : QString();
}

void TVOMSY_DatabaseConfig::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_SystemDatabaseConfig, 167, 7679);
  AddIconMethod(CWT_DeleteConfigFile, 168, 7677);
}

// ---- Object types ---------------------------------------------------------------------------

QString TVOMSY_ObjectTypes::GetUserClassName() const { return GetMsgText(1982); }

void TVOMSY_ObjectTypes::TreeViewUI_AddChildsOnExpand() {
  if (const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions()) {
    TVardokStringList names;
    defs->GetObjectTypeNames(names, QString());
    QStringList sorted = names.Lines();
    sorted.sort(Qt::CaseInsensitive);
    for (const QString& entry : sorted)
      AddItem<TVOMSY_ObjectType>(*this)->ObjectTypeDesc = StrGetLastEnclosed(entry, u'[', u']');
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_ObjectTypes::GetMethodList() {
  inherited::GetMethodList();
  if (!SystemEditing()) return;
  AddIconMethod(CWT_ManagLT, 38, 2488);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  if (defs && defs->FindObjectType(QStringLiteral("ABDBSEP3"))) AddIconMethod(CWT_Sep3ConvertConfig, 119, 6077);
  AddIconMethod(CWT_DeleteLTs, 40, 8752);
}

void TVOMSY_ObjectType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ObjectTypeDesc.clear();
  DefaultMethod = CWT_LTProp;
}

QString TVOMSY_ObjectType::GetUserClassName() const {
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  const TVClass_ObjectType* type = defs ? defs->FindObjectType(ObjectTypeDesc) : nullptr;
  return type ? type->DisplayNameCLDefault() : ObjectTypeDesc;
}

void TVOMSY_ObjectType::GetMethodList() {
  inherited::GetMethodList();
  const bool edit = SystemEditing();
  const TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
  const TVClass_ObjectType* type = defs ? defs->FindObjectType(ObjectTypeDesc) : nullptr;
  if (edit) AddIconMethod(CWT_ManagLT, 38, 2492);
  if (type && !type->IsDocumentDescription() && !type->IsGraphicAttribute()) AddIconMethod(CWT_LTProp, 39, 2494);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  if (edit) AddIconMethod(CWT_DeleteLT, 40, 1983);
}

// ---- Data types -----------------------------------------------------------------------------

namespace {

const TVClass_MeasurementDataType* SystemDataType(const QString& ADescriptor) {
  return VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(ADescriptor)
                                      : nullptr;
}

}  // namespace

QString TVOMSY_DataTypes::GetUserClassName() const { return GetMsgText(7065); }

void TVOMSY_DataTypes::TreeViewUI_AddChildsOnExpand() {
  if (VardokMeasurementDescription && VardokMeasurementDescription->DataTypes()) {
    QStringList descriptors;
    VardokMeasurementDescription->DataTypes()->ROOT_GetDataTypeNames(descriptors);
    // Sorted by the display texts, each keeping its descriptor.
    QStringList names;
    for (const QString& desc : descriptors) {
      const TVClass_MeasurementDataType* type = SystemDataType(desc);
      names << (type ? type->DisplayNameCLDefault() : desc) + QStringLiteral(" [") + desc + QLatin1Char(']');
    }
    names.sort(Qt::CaseInsensitive);
    for (const QString& entry : names)
      AddItem<TVOMSY_DataType>(*this)->DataTypeDesc = StrGetLastEnclosed(entry, u'[', u']');
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_DataTypes::GetMethodList() {
  inherited::GetMethodList();
  if (!SystemEditing()) return;
  AddIconMethod(CWT_MesvalExtension, 78, 7887);
  AddIconMethod(CWT_MeasurementDataType, 35, 7814);
  AddIconMethod(CWT_ImportDT, 134, 8332);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  AddIconMethod(CWT_DeleteDTs, 111, 8755);
}

void TVOMSY_DataType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DataTypeDesc.clear();
  DefaultMethod = CWT_MeasurementDataType;
}

QString TVOMSY_DataType::GetUserClassName() const {
  const TVClass_MeasurementDataType* type = SystemDataType(DataTypeDesc);
  return type ? type->DisplayNameCLDefault() : DataTypeDesc;
}

void TVOMSY_DataType::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_MeasurementDataType, 35, 6438);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  if (SystemEditing()) AddIconMethod(CWT_MesDatTypDelete, 111, 7815);
}

// ---- Dictionaries ---------------------------------------------------------------------------

QString TVOMSY_Dictionaries::GetUserClassName() const { return GetMsgText(2426); }

void TVOMSY_Dictionaries::TreeViewUI_AddChildsOnExpand() {
  if (VardokDictionaryRegistration) {
    TVardokStringList list;
    VardokDictionaryRegistration->GetDictionaryNameDescList(list);
    QStringList names = list.Lines();
    names.sort(Qt::CaseInsensitive);
    for (const QString& entry : names) {
      const TVClass_DictionaryRegistrationItem* item =
          VardokDictionaryRegistration->GetRegistrationItemByDescriptor(StrGetLastEnclosed(entry, u'[', u']'));
      if (!item) throw std::runtime_error("Internal Error: 5A51/091109");
      auto* node = AddItem<TVOMSY_Dictionary>(*this);
      node->RegistrationItem.reset(
          static_cast<TVClass_DictionaryRegistrationItem*>(TVClass_DictionaryRegistrationItem::CreateRuntime().release()));
      node->RegistrationItem->AssignClass(item);
    }
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_Dictionaries::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_ExportAllDictionaries, 30, 1883);
  if (SystemEditing()) AddIconMethod(CWT_DRIL_Edit, 28, 10547);
}

void TVOMSY_Dictionary::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  RegistrationItem.reset();
  DefaultMethod = CWT_EditDic;
}

void TVOMSY_Dictionary::FreeRuntimeData() {
  RegistrationItem.reset();
  inherited::FreeRuntimeData();
}

QString TVOMSY_Dictionary::GetUserClassName() const {
  return RegistrationItem ? RegistrationItem->DisplayNameCLDefault() : QString();
}

void TVOMSY_Dictionary::GetMethodList() {
  inherited::GetMethodList();
  if (!RegistrationItem) return;
  const bool editable = VardokConfig && VardokConfig->CanEditDictionary(RegistrationItem->Descriptor());
  const bool database = RegistrationItem->IsDatabaseDictionary();
  DefaultMethod = database ? CWT_ExtDicProp : CWT_EditDic;
  AddIconMethod(DefaultMethod, editable ? 27 : 29, EditOrViewMsg(editable));
  if (SystemEditing()) AddIconMethod(CWT_DRIL_EditSingle, 28, 10547);
  if (!database) AddIconMethod(CWT_ExportDic, 30, 2438);
}

// ---- Fill patterns and symbols --------------------------------------------------------------

QString TVOMSY_Signs::GetUserClassName() const { return GetMsgText(2556); }

void TVOMSY_Signs::TreeViewUI_AddChildsOnExpand() {
  for (const QString& file : SourceFiles(QStringLiteral("*.SGA"))) {
    const QString name = FileBaseName(file);
    if (name.isEmpty() || name.size() >= 9) continue;
    auto* sign = AddItem<TVOMSY_Sign>(*this);
    sign->SgnDesc = name;
    sign->PhysFileName = file;
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_Signs::GetMethodList() {
  inherited::GetMethodList();
  AddPopupMethod(CWT_Refresh, quint16(2378));
}

void TVOMSY_Sign::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SgnDesc.clear();
  PhysFileName.clear();
  DefaultMethod = CWT_EditSgn;
}

void TVOMSY_Sign::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_EditSgn, 58, EditOrViewMsg(SystemEditing()));
  if (SystemEditing() && MethodRegistry().NoActiveMethodWindow()) AddIconMethod(CWT_ImportSig, 87, 2303);
}

QString TVOMSY_Symbols::GetUserClassName() const { return GetMsgText(2557); }

void TVOMSY_Symbols::TreeViewUI_AddChildsOnExpand() {
  for (const QString& file : SourceFiles(QStringLiteral("*.SYA"))) {
    const QString name = FileBaseName(file);
    if (name.isEmpty()) continue;
    auto* symbol = AddItem<TVOMSY_Symbol>(*this);
    symbol->SymDesc = name;
    symbol->PhysFileName = file;
  }
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_Symbols::GetMethodList() {
  inherited::GetMethodList();
  AddPopupMethod(CWT_Refresh, quint16(2378));
}

void TVOMSY_Symbol::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SymDesc.clear();
  PhysFileName.clear();
  DefaultMethod = CWT_EditSgn;
}

void TVOMSY_Symbol::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_EditSgn, 58, EditOrViewMsg(SystemEditing()));
  if (SystemEditing()) AddIconMethod(CWT_ExportCGMSymbols, 125, 4182);
}

// ---- System queries -------------------------------------------------------------------------

QString TVOMSY_SystemQueries::GetUserClassName() const { return GetMsgText(4601); }

QString TVOMSY_SystemQueries::GetFolderName() const {
  if (!ConfigSys()) return QString();
  QString folder = ConfigSys()->QueryDefFolder();
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

void TVOMSY_SystemQueries::TreeViewUI_AddChildsOnExpand() {
  AddFolders();
  if (TVClass_VQSystemQueries* queries = VQSystemQueries()) {
    queries->LoadSysQueries(QString());
    for (qint32 i = 0; i < queries->Count(); ++i) {
      const TVClass_VQSystemQuery* sysQuery = queries->SystemQuery(i);
      const TVClass_VQQuery* query = sysQuery ? sysQuery->GetVQQuery() : nullptr;
      if (!query || (query->GetQueryType() != gqgqt_SysExecute && query->GetQueryType() != gqgqt_SysTemplate))
        continue;
      QString folder = QFileInfo(sysQuery->FileName).path() + QLatin1Char('/');
      TVOM_Elementar* owner = FindFolder(folder);
      if (!owner) continue;
      auto* node = AddItem<TVOMSY_SystemQuery>(*owner);
      node->FileName = sysQuery->FileName;
      owner->TreeViewUI_AddChildNode(node, nullptr);
    }
  }
}

void TVOMSY_SystemQueries::GetMethodList() {
  inherited::GetMethodList();
  AddPopupMethod(CWT_Refresh, quint16(2378));
  if (!SystemEditing()) return;
  AddIconMethod(CWT_NewSystemQuery, 12, 2341);
  AddIconMethod(CWT_CompareSystemQueries, 144, 5512);
}

TVOMSY_SystemQuery* TVOMSY_SystemQueries::FindQueryByFileName(const QString& AFileName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* item = dynamic_cast<TVOMSY_SystemQuery*>(CollectionItemClass(i));
    if (item && item->FileName.compare(AFileName, Qt::CaseInsensitive) == 0) return item;
  }
  return nullptr;
}

void TVOMSY_SystemQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FileName.clear();
  DefaultMethod = CWT_EditSystemQuery;
}

QString TVOMSY_SystemQuery::GetUserClassName() const { return FileBaseName(FileName); }

void TVOMSY_SystemQuery::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_EditSystemQuery, 8, SystemEditing() ? 2317 : 1788);
}

// ---- Layer queries ---------------------------------------------------------------------------

QString TVOMSY_LayerQueries::GetUserClassName() const { return GetMsgText(4084); }

void TVOMSY_LayerQueries::TreeViewUI_AddChildsOnExpand() {
  TSVQ_LayerQueries* registry = VardokLayerQueries();
  if (!registry) return;
  for (const QString& file : registry->GetFileNames()) AddItem<TVOMSY_LayerQuery>(*this)->PhysFileName = file;
  TreeViewUI_AddChildNodes(nullptr);
}

void TVOMSY_LayerQueries::BeforeRefresh() {
  if (TSVQ_LayerQueries* registry = VardokLayerQueries()) registry->DoNewSearch = true;
}

void TVOMSY_LayerQueries::GetMethodList() {
  inherited::GetMethodList();
  AddPopupMethod(CWT_Refresh, quint16(2378));
  AddIconMethod(CWT_VLQPath, 84, 2494);
  AddIconMethod(CWT_VLQNew, 85, 4423);
}

TVOMSY_LayerQuery* TVOMSY_LayerQueries::GetSVQueryByFileName(const QString& AFileName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* item = dynamic_cast<TVOMSY_LayerQuery*>(CollectionItemClass(i));
        item && item->PhysFileName.compare(AFileName, Qt::CaseInsensitive) == 0)
      return item;
  return nullptr;
}

void TVOMSY_LayerQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  PhysFileName.clear();
  DefaultMethod = CWT_VLQEdit;
}

QString TVOMSY_LayerQuery::GetUserClassName() const { return FileBaseName(PhysFileName); }

bool TVOMSY_LayerQuery::AllowEdit() const {
  if (SystemEditing()) return true;
  const QString folder = QFileInfo(PhysFileName).absolutePath();
  const QString system = QDir::cleanPath(TSVQ_LayerQueries::GetSystemFolder());
  return QString::localeAwareCompare(folder.toLower(), system.toLower()) != 0;
}

void TVOMSY_LayerQuery::GetMethodList() {
  inherited::GetMethodList();
  const bool edit = AllowEdit();
  AddIconMethod(CWT_VLQEdit, 84, EditOrViewMsg(edit));
  if (edit && !MethodRegistry().HasActiveMethodWindow()) AddIconMethod(CWT_VLQDelete, 86, 4426);
}

// ---- Publications ---------------------------------------------------------------------------

QString TVOMSY_Publications::GetUserClassName() const { return GetMsgText(2135); }

void TVOMSY_Publications::TreeViewUI_AddChildsOnExpand() {
  const TPublicationJobsAccess& access = PublicationJobsAccess();
  QList<TVClass_Publication*> jobs;
  if (!access.Jobs || !access.Jobs(jobs)) return;
  for (TVClass_Publication* job : jobs) AddPublication(job);
}

void TVOMSY_Publications::BeforeRefresh() {
  const TPublicationJobsAccess& access = PublicationJobsAccess();
  if (!access.Reload) return;
  if (ConfigSys()) {
    const QString folder = ConfigSys()->ConfigFolder();
    access.Reload(&folder);
  } else {
    access.Reload(nullptr);
  }
}

TVOMSY_Publication* TVOMSY_Publications::AddPublication(TVClass_Publication* Publication) {
  const TPublicationJobsAccess& access = PublicationJobsAccess();
  auto* node = AddItem<TVOMSY_Publication>(*this);
  node->PublicationFile = Publication && access.FileName ? access.FileName(Publication) : QString();
  TreeViewUI_AddChildNode(node, nullptr);
  return node;
}

void TVOMSY_Publications::GetMethodList() {
  inherited::GetMethodList();
  AddPopupMethod(CWT_Refresh, quint16(2378));
  if (SystemEditing()) AddIconMethod(CWT_NewPublication, 147, 2148);
}

void TVOMSY_Publication::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  PublicationFile.clear();
  DefaultMethod = CWT_EditPublication;
}

TVClass_Publication* TVOMSY_Publication::Publication() const {
  const TPublicationJobsAccess& access = PublicationJobsAccess();
  QList<TVClass_Publication*> jobs;
  if (PublicationFile.isEmpty() || !access.Jobs || !access.FileName || !access.Jobs(jobs)) return nullptr;
  for (TVClass_Publication* p : jobs)
    if (p && access.FileName(p) == PublicationFile) return p;
  return nullptr;
}

QString TVOMSY_Publication::GetUserClassName() const { return FileBaseName(PublicationFile); }

void TVOMSY_Publication::GetMethodList() {
  inherited::GetMethodList();
  const bool edit = SystemEditing();
  AddIconMethod(CWT_EditPublication, 148, edit ? 2160 : 2191);
  if (edit && MethodRegistry().NoActiveMethodWindow()) AddIconMethod(CWT_DeletePublication, 149, 2213);
}

// ---- Configurations -------------------------------------------------------------------------

void TVOMSY_XMLConfiguration::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_XMLConfig;
}
QString TVOMSY_XMLConfiguration::GetUserClassName() const { return GetMsgText(3981); }
void TVOMSY_XMLConfiguration::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_XMLConfig, 82, 3981);
}

void TVOMSY_GrainConfiguration::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_GrainConfiguration;
}
QString TVOMSY_GrainConfiguration::GetUserClassName() const { return GetMsgText(5775); }
void TVOMSY_GrainConfiguration::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_GrainConfiguration, 47, 5775);
  if (SystemEditing()) AddIconMethod(CWT_GrainConfigurationImport, 115, 2303);
}

void TVOMSY_PluginConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_PluginConfig;
}
QString TVOMSY_PluginConfig::GetUserClassName() const { return GetMsgText(5859); }
void TVOMSY_PluginConfig::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_PluginConfig, 75, 5859);
}

void TVOMSY_PaperSizes::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DefaultMethod = CWT_PaperSizes;
}
QString TVOMSY_PaperSizes::GetUserClassName() const { return GetMsgText(8674); }
void TVOMSY_PaperSizes::GetMethodList() {
  inherited::GetMethodList();
  AddIconMethod(CWT_PaperSizes, 141, 2427);
}
