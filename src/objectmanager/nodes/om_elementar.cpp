/*
 * Implements the behaviour shared by the nodes of the object tree: loading children on expansion,
 * refreshing, finding the surrounding database, project or query, and offering methods. Children
 * are created on demand, and Refresh removes them and runs the expansion again where wanted. Many
 * answers come from walking up the parents, so a node has to sit in the tree before its database
 * can be reached. GetMethodList empties the method list, derived nodes refill it, and a start is
 * posted to the main window instead of being run here. A static initializer at the end hands
 * callbacks to the publication jobs.
 */
#include "objectmanager/nodes/om_elementar.h"

#include <QDir>
#include <QPoint>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_project.h"
#include "data/databases/databases.h"
#include "data/databases/object_registry.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/databases/project_params.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/collection_queries.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/input_mask_registration.h"
#include "objectmanager/publication_node_access.h"
#include "data/queries/selectors.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/plugin_configuration.h"

VARDOK_IMPLEMENT_CLASS(TVOM_Elementar, TV_Vardok, 1168)

qint32 VOMAutomationErrorCode = 0;

TVOMMainWindowMessages& VOMMainWindowMessages() {
  // Created at first use and shared by all callers, so it doesn't depend on the order of static
  // initialization.
  static TVOMMainWindowMessages messages;
  return messages;
}

namespace {

// The connection text without the items that carry a login: plugins and automation
// callers get where the data lie, never who may read them.
QString ConnectionWithoutCredentials(const TVClass_DatabaseSettings& ASettings) {
  static const QStringList kLoginItems = {QStringLiteral("User_Name"), QStringLiteral("User"),
                                          QStringLiteral("UserName"), QStringLiteral("User ID"),
                                          QStringLiteral("UID"), QStringLiteral("Password"),
                                          QStringLiteral("PWD")};
  QStringList kept;
  for (const QString& item : ASettings.ConnectionStringWithoutPassword().split(QLatin1Char(';'))) {
    // The name is the trimmed text before the first equals sign; an item without one is compared
    // as a whole. "Server=a; uid=b;;Schema=c" becomes "Server=a;Schema=c": the login item goes and
    // so does the empty one.
    const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
    bool login = false;
    for (const QString& l : kLoginItems) login = login || name.compare(l, Qt::CaseInsensitive) == 0;
    if (!login && !item.trimmed().isEmpty()) kept << item;
  }
  return kept.join(QLatin1Char(';'));
}

// The plugin-node rule for a node that is open or closed.
bool StateAdmits(TPluginNodeState AState, bool AOpen) {
  // A state other than pns_open and pns_closed admits both. pns_open with a closed node fails in
  // the first half, pns_closed with an open node in the second.
  return (AState != pns_open || AOpen) && (AState != pns_closed || !AOpen);
}

}  // namespace

// ---- Life cycle and events -------------------------------------------------------------------

void TVOM_Elementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // With CWT_Unknown a double click starts nothing until a derived node or a copy sets another
  // method.
  DefaultMethod = CWT_Unknown;
  FMethodList = std::make_unique<TV3_MethodList>();
  FInvid = TVClass_Invid::CreateRuntime();
}

void TVOM_Elementar::FreeRuntimeData() {
  FInvid.reset();
  FMethodList.reset();
  // The registry learns that the node is going before the base part is torn down. The method list
  // and FInvid are already released here, so they must not be asked for during this call.
  MethodRegistry().NodeDestroyed(this);
  inherited::FreeRuntimeData();
}

void TVOM_Elementar::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVOM_Elementar*>(Source)) {
    // The method list is not copied; the copy fills its own when GetMethodList runs. Both nodes
    // need their runtime data by now, since FInvid is read from the source and written here.
    UserRights = s->UserRights;
    DefaultMethod = s->DefaultMethod;
    FInvid->SetInvid(s->Invid());
  }
}

void TVOM_Elementar::TreeViewUI_HandleOnDblClick() {
  // A node with children is expanded by the control.
  if (Count() > 0 || DefaultMethod == CWT_Unknown) return;
  // The default is a wish only: the call checks that it is in the current method list and that no
  // method window is active.
  StartPossibleAndNotActiveMethod(DefaultMethod);
}

void TVOM_Elementar::TreeViewUI_HandleExpandingEvent(bool& AllowExpansion) {
  // ExpandingEvent is virtual and knows nothing of the registry. An accepted expansion is reported
  // here, so code that expands a node should come through this wrapper, as ExpandNode does.
  ExpandingEvent(AllowExpansion);
  if (AllowExpansion) MethodRegistry().NodeExpanded(this);
}

// Loads the children when a node without any is opened. Existing children are taken as complete
// and shown without loading again, which is why Refresh removes them first.
void TVOM_Elementar::ExpandingEvent(bool& AllowExpansion) {
  AllowExpansion = false;
  if (Count() > 0) {
    AllowExpansion = true;
    return;
  }
  TreeViewUI_BeginUpdate();
  try {
    if (TreeViewUI_CanAddChildsOnExpand()) {
      TreeViewUI_AddChildsOnExpand();
      AllowExpansion = Count() > 0;
      // Loading worked but found nothing, so the expand sign is taken away. If children can't be
      // added at all, the sign stays as it is and the expansion is refused.
      if (!AllowExpansion) TreeViewUI_SetHasChildren(false);
    }
  } catch (...) {
    // The user may try again.
    TreeViewUI_SetHasChildren(true);
    // The update has to be ended on this path too, or the one begun above would stay open after
    // the exception.
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
}

// Runs the same event as an expansion by the user, then opens the node if that was allowed. Errors
// while loading reach the caller as exceptions, not as false.
bool TVOM_Elementar::ExpandNode() {
  bool allow = false;
  TreeViewUI_HandleExpandingEvent(allow);
  if (allow) TreeViewUI_ExpandNode(false);
  return allow;
}

// Overrides have to call this before they add anything, or old entries would pile up. It also ends
// the life of the TV3_Method pointers handed out earlier by the Add methods.
void TVOM_Elementar::GetMethodList() { FMethodList->Methods.FreeAll(); }

TVClass_ProjectParams* TVOM_Elementar::GetProjectParams() const {
  // The parameters of the node's open project.
  TVClass_DatabaseProject* project = GetProjekt();
  return project ? project->ProjectParams() : nullptr;
}

// ---- Selector lists ------------------------------------------------------------------------------

namespace {

constexpr qint32 kSelectorClassID = 339;

const TVClass_MeasurementDescription* SelectorDescription(const TVOM_Elementar& ANode, const TV_Vardok* AProp) {
  const TVClass_Database* db = ANode.GetDatabase();
  // Null for a property of another class, so the two list builders below add nothing for it.
  if (!db || !AProp || !AProp->IsClassType(kSelectorClassID)) return nullptr;
  return db->MeasurementDescription();
}

}  // namespace

void TVOM_Elementar::TabList_AddListItems(TV_Vardok* PropVardok, qint32 /*PropID*/, QStringList& List) {
  const TVClass_MeasurementDescription* description = SelectorDescription(*this, PropVardok);
  if (!description) return;
  // The bracketed text comes first, ahead of the data types, and is there even when no types
  // follow.
  TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(3325) + QLatin1Char(')'), 122);
  TVardokStringList types;
  description->GUI_BuildDataTypesList(QString(), types,
                                      TVClass_MeasurementDescription::datatlopt_ComplexDataTypes |
                                          TVClass_MeasurementDescription::datatlopt_AddImage);
  for (qint32 i = 0; i < types.Count(); ++i) List.append(types.Strings(i));
}

bool TVOM_Elementar::BuildParameterTree(TV_Vardok* PropVardok, qint32 /*PropID*/, TVClass_VardokTree* Tree,
                                        QString& InfoHint) {
  // The hint is cleared and the answer is true even when the property is no selector; the tree
  // then stays as it came.
  InfoHint.clear();
  if (const TVClass_MeasurementDescription* description = SelectorDescription(*this, PropVardok))
    description->GUI_BuildSelectorParameters(Tree, nullptr, PropVardok->GetPVString(2));
  return true;
}

// ---- Navigation ------------------------------------------------------------------------------

TVOM_Elementar* TVOM_Elementar::ParentKnoten() const {
  // Starts above the node, whereas the getters that use GetParentClassSelf may return the node
  // itself.
  return static_cast<TVOM_Elementar*>(GetParentClass(TVOM_Elementar::StaticClass()));
}

TVOMDB_Database* TVOM_Elementar::GetDataBaseKnoten() const {
  return static_cast<TVOMDB_Database*>(GetParentClassSelf(TVOMDB_Database::StaticClass()));
}

// Null outside a database branch and also when the database node yields no database, so callers
// have to test the result.
TVClass_Database* TVOM_Elementar::GetDatabase() const {
  const TVOMDB_Database* node = GetDataBaseKnoten();
  return node ? node->Database() : nullptr;
}

QString TVOM_Elementar::GetDatabaseName() const {
  const TVClass_Database* db = GetDatabase();
  return db ? db->DatabaseName() : QString();
}

TVOMDB_Project* TVOM_Elementar::GetProjektKnoten() const {
  return static_cast<TVOMDB_Project*>(GetParentClassSelf(TVOMDB_Project::StaticClass()));
}

TVClass_DatabaseProject* TVOM_Elementar::GetProjekt() const {
  const TVOMDB_Project* node = GetProjektKnoten();
  // The tree node holds just the parameters; the project object is looked up by database name and
  // project id in the global database list, which may itself be absent.
  if (!node || !node->ProjectParams() || !VardokDatabases()) return nullptr;
  return VardokDatabases()->FindProject(node->ProjectParams()->PrjDatabaseName(), node->ProjectParams()->PrjID());
}

// True for the database node itself as well. A project node anywhere on the way up makes it false.
bool TVOM_Elementar::IsChildOfDatabase() const { return !GetProjektKnoten() && GetDataBaseKnoten(); }

TVOMDB_ObjectQuery* TVOM_Elementar::GetLocQueryKnoten() const {
  return static_cast<TVOMDB_ObjectQuery*>(GetParentClassSelf(TVOMDB_ObjectQuery::StaticClass()));
}

TVOMDB_MesQuery* TVOM_Elementar::GetMesQueryKnoten() const {
  return static_cast<TVOMDB_MesQuery*>(GetParentClassSelf(TVOMDB_MesQuery::StaticClass()));
}

// From a document deep in sub-folders this returns the object, project or other node that the
// documents belong to. Called on a node outside a documents branch, it returns that node.
TVOM_Elementar* TVOM_Elementar::GetDocumentsOwnerNode() const {
  for (TV_Vardok* n = const_cast<TVOM_Elementar*>(this); n; n = n->ParentVardok) {
    auto* node = dynamic_cast<TVOM_Elementar*>(n);
    if (node && !dynamic_cast<TVOMDB_DocumentElement*>(node) && !dynamic_cast<TVOMDB_Documents*>(node))
      return node;
  }
  return nullptr;
}

// ---- The object registry row ------------------------------------------------------------------

TObjectLOCRegistryItem* TVOM_Elementar::ObjectRegistryItem() const {
  const TVClass_VQResultObject* object = GetQueryResultObject();
  TVClass_Database* db = GetDatabase();
  if (!object || !db) return nullptr;
  try {
    const QString prjID = object->PRJID();
    const qint32 locID = object->LocationID();
    // Looks among the registered rows first and turns to OBJECT_LOCRegistryItemNeeded when nothing
    // is found. An exception on the way counts as no row, so ObjectTypeDecriptor and ObjectINVID
    // give empty strings instead of an error.
    if (TObjectLOCRegistryItem* item =
            db->ObjectRegistry()->FindObjectLOCRegistryItem(db->PROJECT_FindProjectGUID(prjID), prjID, locID))
      return item;
    return db->OBJECT_LOCRegistryItemNeeded(prjID, locID);
  } catch (const std::exception&) {
    // The node has no row.
    return nullptr;
  }
}

QString TVOM_Elementar::ObjectTypeDecriptor() const {
  const TObjectLOCRegistryItem* item = ObjectRegistryItem();
  return item ? item->ObjectType : QString();
}

QString TVOM_Elementar::ObjectINVID() const {
  const TObjectLOCRegistryItem* item = ObjectRegistryItem();
  return item ? item->INVID : QString();
}

void TVOM_Elementar::ReadLOCREG(TObjectLOCRegistry& ARow) const {
  // Cleared at once, so an early return leaves an empty row and not the caller's old values.
  ARow = TObjectLOCRegistry();
  const TVClass_VQResultObject* object = GetQueryResultObject();
  TVClass_Database* db = GetDatabase();
  if (!object || !db || (object->ObjectType() != tmofot_location && object->ObjectType() != tmofot_mespoint)) return;
  try {
    db->OBJECT_ReadLOCREG(object->PRJID(), object->LocationID(), ARow, QString());
  } catch (const std::exception&) {
    // A read that failed midway may have filled part of the row, so it is cleared again.
    ARow = TObjectLOCRegistry();
  }
}

// ---- Refresh ---------------------------------------------------------------------------------

void TVOM_Elementar::BeforeRefreshChilds() {
  // The node is told before its children, and the recursion covers the whole loaded subtree, not
  // just the first level.
  BeforeRefresh();
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* child = dynamic_cast<TVOM_Elementar*>(CollectionItemClass(i))) child->BeforeRefreshChilds();
}

// ForceExpand opens the node even if it was closed, and NoExpand overrides it. With both false, a
// node is reopened only if it had children and was open before.
void TVOM_Elementar::Refresh(bool ForceExpand, bool NoExpand) {
  qint32 windowKind = 0;
  // Asked before anything changes, so a refusal leaves the subtree as it was. AfterRefresh is not
  // called in that case.
  if (!MethodRegistry().CanCloseMethodWindows(true, windowKind)) return;
  // Has to run while the old children still exist, since they are told as well.
  BeforeRefreshChilds();
  TreeViewUI_BeginUpdate();
  try {
    TreeViewUI_RefreshNodeName();
    if (Count() > 0) {
      // Read before the children are removed and the node is collapsed, because the state is lost
      // after that.
      const bool wasExpanded = TreeViewUI_NodeIsExpanded();
      TreeViewUI_RemoveChildNodes();
      // A node without children shows closed until it is built again.
      TreeViewUI_CollapseNode(false);
      if (!NoExpand && (ForceExpand || wasExpanded)) ExpandNode();
    } else {
      // No children may just mean that none are loaded, so the expand sign is put back and the
      // next expansion tries again.
      TreeViewUI_SetHasChildren(true);
      if (ForceExpand && !NoExpand) ExpandNode();
    }
  } catch (...) {
    TreeViewUI_EndUpdate();
    throw;
  }
  TreeViewUI_EndUpdate();
  // Reached after a complete refresh and outside the update bracket; the error path rethrows
  // before it.
  AfterRefresh();
}

// ---- Folders ---------------------------------------------------------------------------------

void TVOM_Elementar::AddFolders() {
  const QString folder = GetFolderName();
  // Ends the work for nodes that have no folder name.
  if (folder.isEmpty()) return;
  const QFileInfoList subs =
      QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
  for (const QFileInfo& sub : subs) {
    auto* node = AddClassToCollection<TVOMSY_Folder>();
    // The slash gives folders on all levels the same form: "sub" in "D:/data/" becomes
    // "D:/data/sub/".
    node->FolderName = sub.filePath() + QLatin1Char('/');
    TreeViewUI_AddChildNode(node, nullptr);
    // Goes through all levels at once instead of waiting for an expansion.
    node->AddFolders();
  }
}

// Compares the full name without regard to case, a trailing slash included. The starting node
// counts whatever its class is, while below it just TVOMSY_Folder nodes can match.
TVOM_Elementar* TVOM_Elementar::FindFolder(const QString& AFolderName) {
  if (GetFolderName().compare(AFolderName, Qt::CaseInsensitive) == 0) return this;
  return FindFolderBelow(AFolderName);
}

TVOM_Elementar* TVOM_Elementar::FindFolderBelow(const QString& AFolderName) {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* child = dynamic_cast<TVOM_Elementar*>(CollectionItemClass(i));
    if (!child) continue;
    if (dynamic_cast<TVOMSY_Folder*>(child) &&
        child->GetFolderName().compare(AFolderName, Qt::CaseInsensitive) == 0)
      return child;
    // Nodes that are no folders are searched as well, because folders may hang below them.
    if (TVOM_Elementar* found = child->FindFolderBelow(AFolderName)) return found;
  }
  return nullptr;
}

void TVOM_Elementar::ProcessClass_RefreshExecutedQuery(TV_Vardok* ANode) {
  auto* node = dynamic_cast<TVOM_Elementar*>(ANode);
  if (!node || (!dynamic_cast<TVOMDB_ObjectQuery*>(node) && !dynamic_cast<TVOMDB_MesQuery*>(node))) return;
  auto* query = dynamic_cast<TVClass_VQQuery*>(node->GetObjectQuery());
  if (!query || query->GetQueryExecuteType() != gqqet_sqlselect || !query->IsExecuted()) return;
  // Cleared before Refresh, so that the rebuild meets a query marked as not executed. The first
  // argument then opens the node even if it was closed.
  query->Executed = false;
  node->Refresh(true, false);
}

// ---- Methods ---------------------------------------------------------------------------------

TV3_Method* TVOM_Elementar::AddIconMethod(qint32 AMethodIdent, qint32 AImage, qint32 ANameMsg,
                                          qint32 APopupImage, qint32 AShortNameMsg) {
  // Null tells the caller that nothing was added, and DefaultMethod is set depending on it. A
  // returned pointer belongs to the list and lives until the list is emptied.
  if (!NodeMethodAvailable(AMethodIdent)) return nullptr;
  // A negative message number stands for no text. It is tested before the cast, because -1 as
  // quint16 would be 65535 and ask for a message.
  auto method = std::make_unique<TV3_Method>(
      AMethodIdent, MCT_Icon, AImage, APopupImage, -1, true,
      ANameMsg >= 0 ? GetMsgText(static_cast<quint16>(ANameMsg)) : QString(),
      AShortNameMsg >= 0 ? GetMsgText(static_cast<quint16>(AShortNameMsg)) : QString());
  TV3_Method* added = method.get();
  FMethodList->Methods.Add(std::move(method));
  return added;
}

TV3_Method* TVOM_Elementar::AddPopupMethod(qint32 AMethodIdent, const QString& AName) {
  if (IsHiddenMethod(AMethodIdent)) return nullptr;
  auto method = std::make_unique<TV3_Method>(AMethodIdent, MCT_Popup, 0, -1, -1, true, AName, QString());
  TV3_Method* added = method.get();
  FMethodList->Methods.Add(std::move(method));
  return added;
}

TV3_Method* TVOM_Elementar::AddPopupMethod(qint32 AMethodIdent, quint16 ANameMsg) {
  return AddPopupMethod(AMethodIdent, GetMsgText(ANameMsg));
}

TV3_Method* TVOM_Elementar::AddGraphicMethod() {
  // With an active method window the entry gets another ident, while image and text stay the same.
  const qint32 ident = MethodRegistry().ActiveMethodWindow() ? CWT_SwitchToVll : CWT_GrfMain;
  return AddIconMethod(ident, 26, 3606);
}

const TVClass_UserRights* TVOM_Elementar::NodeUserRights() const {
  // Inside a database its rights are returned even if they are null; the node's own UserRights
  // count just outside one.
  if (const TVClass_Database* db = GetDatabase()) return db->UserRights();
  return UserRights;
}

// An ident that isn't registered is not hidden. User rights are consulted for nodes inside a
// database, and a method they don't hide is still put to IsHiddenQueryMethod.
bool TVOM_Elementar::IsHiddenMethod(qint32 AMethodIdent) const {
  const TV3_RegisteredMethod* registered = FindMethodInList(MethodRegistry().Methods, AMethodIdent);
  if (!registered) return false;
  if (GetDatabase()) {
    const TVClass_UserRights* rights = NodeUserRights();
    if (rights && rights->IsHiddenMethod(registered->MethodVUID)) return true;
  }
  return IsHiddenQueryMethod(registered->MethodVUID);
}

// Needs a database, a registered method and rights; if one is missing, the answer is false.
bool TVOM_Elementar::IsUserMethod(qint32 AMethodIdent) const {
  if (!GetDatabase()) return false;
  const TV3_RegisteredMethod* registered = FindMethodInList(MethodRegistry().Methods, AMethodIdent);
  const TVClass_UserRights* rights = NodeUserRights();
  return registered && rights && rights->IsUserMethod(registered->MethodVUID);
}

void TVOM_Elementar::GetMethodNames(QStringList& AList) const {
  for (qint32 i = 0; i < FMethodList->Methods.Count(); ++i) AList << FMethodList->Methods[i]->MethodName;
}

// The ident plays no part here: an active method window of whatever kind blocks a start.
bool TVOM_Elementar::MethodIsActive(qint32 /*AMethodIdent*/) const {
  return MethodRegistry().HasActiveMethodWindow();
}

void TVOM_Elementar::StartPossibleAndNotActiveMethod(qint32 AMethodIdent) {
  // The method list has to be current, since it decides whether the start is allowed. Just the low
  // byte is posted: 0x0134 goes out as 0x34.
  if (HasMethodInList(AMethodIdent) && !MethodIsActive(AMethodIdent))
    VOMMainWindowMessages().Post(VOMMsg_StartMethod, AMethodIdent & 0xFF);
}

void TVOM_Elementar::COM_CheckCalledMethodReferenz(qint32 AMethodIdent) {
  if (HasMethodInList(AMethodIdent)) return;
  // Set before the throw, so that the code is in place when the automation caller handles the
  // error.
  VOMAutomationErrorCode = 14;
  throw EVardokError::CreateResFmt(2469, {AMethodIdent});
}

void TVOM_Elementar::GetPluginMethodList() {
  const auto& registered = MethodRegistry().Methods;
  for (qint32 i = 0; i < registered.Count(); ++i) {
    const TVClass_PluginConfiguration* plugin = registered[i]->PluginConfiguration;
    if (!plugin || !IsPossiblePluginNode(plugin->PluginNode())) continue;
    qint32 ident = CWT_Unknown;
    switch (plugin->PluginType()) {
      case pt_VardokMonitored: ident = CWT_ExecuteNETPlugin; break;
      case pt_WPF: ident = CWT_ExecuteWPFPlugin; break;
      case pt_ExePlugin: ident = CWT_ExecuteExePlugin; break;
      // This continue belongs to the for loop, so a server plugin gets no entry at all.
      case pt_ServerPlugin: continue;
    }
    // Plugins of one type share the same ident, so the registry position i is stored with the
    // entry to tell them apart. It stays meaningful only as long as the registered methods keep
    // their order.
    FMethodList->Methods.Add(std::make_unique<TV3_Method>(ident, MCT_Icon, plugin->ImageIndex, 259, i, true,
                                                          plugin->DisplayName(), QString()));
  }
}

// ---- Plugins ---------------------------------------------------------------------------------

bool TVOM_Elementar::IsPossiblePluginNode(const TVClass_PluginNode* APluginNode) const {
  if (!APluginNode) return false;
  // Database and project nodes also weigh whether they are open. If the plugin isn't offered on
  // this kind of node, the test doesn't return here but falls through to the checks below.
  if (const auto* dbNode = dynamic_cast<const TVOMDB_Database*>(this); dbNode && APluginNode->AvailableOnDatabase())
    return StateAdmits(APluginNode->DBNodeState(), dbNode->ConnectionOpen());
  if (const auto* prjNode = dynamic_cast<const TVOMDB_Project*>(this); prjNode && APluginNode->AvailableOnProject())
    return StateAdmits(APluginNode->ProjectNodeState(), prjNode->IsOpen());
  if (dynamic_cast<const TVOMDB_ObjectQuery*>(this)) return APluginNode->AvailableOnObjectQuery();
  if (dynamic_cast<const TVOMDB_MesQuery*>(this)) return APluginNode->AvailableOnMESQuery();
  if (dynamic_cast<const TVOMDB_Object*>(this)) return APluginNode->AvailableOnObject();
  if (dynamic_cast<const TVOMDB_MesPoint*>(this)) return APluginNode->AvailableOnMESPoint();
  return false;
}

QString TVOM_Elementar::CollectPluginNodeInfo() const {
  auto info = TVClass_PluginNodeInfo::CreateRoot();
  const QPoint pos = TreeViewUI_ScreenPosition();
  info->SetScreenX(static_cast<quint32>(pos.x()));
  info->SetScreenY(static_cast<quint32>(pos.y()));
  info->SetNodeType(ClassName());
  info->SetINVID(INV_ID());
  // Parts that don't apply are left unset: without a database, project or query the matching
  // section gets no name.
  if (const TVClass_Database* db = GetDatabase()) {
    info->PluginNodeInfo_DB()->SetName(db->DatabaseName());
    if (const TVDOBASDatabase* vdo = db->VDODatabase()) {
      info->PluginNodeInfo_DB()->SetConnection(ConnectionWithoutCredentials(*vdo->DatabaseSettings()));
      info->PluginNodeInfo_DB()->SetSchema(vdo->DatabaseSettings()->Schema());
    }
  }
  if (const TVOMDB_Project* prj = GetProjektKnoten(); prj && prj->ProjectParams()) {
    info->PluginNodeInfo_Project()->SetProjectID(prj->ProjectParams()->PrjID());
    info->PluginNodeInfo_Project()->SetName(prj->ProjectParams()->PrjName());
  }
  if (const TV_Vardok* query = GetObjectQuery()) info->PluginNodeInfo_Query()->SetName(query->GetPVString(1));
  return info->SaveToJSONExportString();
}

// ---- The stored object -----------------------------------------------------------------------

void TVOM_Elementar::SetInvid(const QString& AInvid) { FInvid->SetInvid(AInvid); }
QString TVOM_Elementar::Invid() const { return FInvid->Invid(); }
QString TVOM_Elementar::PrjId() const { return FInvid->PrjId(); }
qint32 TVOM_Elementar::Locid() const { return FInvid->Locid(); }
QString TVOM_Elementar::InvTyp() const { return FInvid->InvTyp(); }

// Takes the MethodVUID, not the method ident, so no registry lookup is needed. Missing rights hide
// nothing here, whereas in IsUserMethod_VUID they grant nothing.
bool TVOM_Elementar::ShowsMethod(qint32 AMethodVUID) const {
  const TVClass_UserRights* rights = NodeUserRights();
  return !rights || !rights->IsHiddenMethod(AMethodVUID);
}

bool TVOM_Elementar::IsUserMethod_VUID(qint32 AMethodVUID) const {
  const TVClass_UserRights* rights = NodeUserRights();
  return rights && rights->IsUserMethod(AMethodVUID);
}

// ---- Publication jobs --------------------------------------------------------------------

namespace {
// Hands the job list below the node tree what it reads of a node.
const bool kPublicationNodeAccessInstalled = [] {
  // Runs once during static initialization, and the constant exists to trigger it. The lambdas are
  // merely stored now; when called later they may get objects that are no tree nodes, hence the
  // casts.
  TPublicationNodeAccess access;
  access.IDs = [](TV_Vardok* ANode, TPublicationNodeIDs& AIDs) {
    const auto* node = dynamic_cast<const TVOM_Elementar*>(ANode);
    // AIDs stays as it came when the answer is false.
    if (!node) return false;
    AIDs.PRJ_ID = node->PRJ_ID();
    AIDs.LOC_ID = node->LOC_ID();
    AIDs.INV_ID = node->INV_ID();
    return true;
  };
  access.ChildCount = [](TV_Vardok* ANode) { return dynamic_cast<TVOM_Elementar*>(ANode) ? ANode->Count() : 0; };
  // There is no check of class or range at this point, so the index has to lie between 0 and
  // ChildCount minus 1.
  access.Child = [](TV_Vardok* ANode, qint32 AIndex) { return ANode->CollectionItemClass(AIndex); };
  access.Expand = [](TV_Vardok* ANode) {
    if (auto* node = dynamic_cast<TVOM_Elementar*>(ANode)) node->ExpandNode();
  };
  access.Can = [](TV_Vardok* ANode, TPublicationNodeCapability ACapability) {
    auto* node = dynamic_cast<TVOM_Elementar*>(ANode);
    if (!node) return false;
    switch (ACapability) {
      case pnc_SendData: return node->Publication_CanSendData();
      case pnc_MesExport: return node->Publication_CanMesExport();
      case pnc_SEPExport: return node->Publication_CanSEPExport();
      case pnc_SHPExport: return node->Publication_CanSHPExport();
      case pnc_CreateDatabaseReport: return node->Publication_CanCreateDatabaseReport();
      case pnc_XMLExport: return node->Publication_CanXMLExport();
      case pnc_AGSExport: return node->Publication_CanAGSExport();
      case pnc_UnzipDataSequences: return node->Publication_CanUnzipDataSequences();
      case pnc_GroundDescriptionsExport: return node->Publication_CanGroundDescriptionsExport();
    }
    // Reached for a value outside the listed capabilities.
    return false;
  };
  access.PrepareObjectQuery = [](TV_Vardok* ANode, TV_Vardok* AQuery) {
    auto* node = dynamic_cast<TVOM_Elementar*>(ANode);
    return node && node->PrepareObjectQuery(AQuery);
  };
  access.MesPoints = [](TV_Vardok* ANode, TPublicationMesPoints& APoints) {
    APoints = TPublicationMesPoints();
    if (auto* point = dynamic_cast<TVOMDB_MesPoint*>(ANode)) {
      APoints.SinglePoint = true;
      // A single point answers true even without a result object; Points is then empty.
      if (const TVClass_VQResultObject* object = point->GetQueryResultObject()) APoints.Points << object;
      return true;
    }
    auto* selection = dynamic_cast<TVOMDB_MesSelection*>(ANode);
    // A selection finds its query node by going up and narrows the result by its selectors. A
    // query node stands for itself and leaves the selectors empty.
    TVOMDB_MesQuery* queryNode = selection ? selection->GetMesQueryKnoten() : dynamic_cast<TVOMDB_MesQuery*>(ANode);
    if (!queryNode) return false;
    if (selection && selection->PSelection) APoints.Selectors = selection->PSelection->Selectors();
    const TVClass_VQQuery* query = queryNode->ExecutedObjectQueryNeeded();
    APoints.Query = query;
    // True is returned even when the query is null or not executed, so the caller has to cope with
    // empty Points. The entries come from the query's own objects, not from copies made here.
    if (query && query->IsExecuted())
      for (qint32 i = 0; i < query->ObjectCount(); ++i) APoints.Points << query->ObjectAt(i);
    return true;
  };
  access.ObjectNodeKind = [](TV_Vardok* ANode) {
    if (dynamic_cast<TVOMDB_ObjectQuery*>(ANode)) return ponk_ObjectQuery;
    if (dynamic_cast<TVOMDB_Object*>(ANode)) return ponk_Object;
    return ponk_None;
  };
  access.ExecutedObjectQuery = [](TV_Vardok* ANode) -> TVClass_VQQuery* {
    auto* node = dynamic_cast<TVOM_Elementar*>(ANode);
    if (!node) return nullptr;
    node->TreeViewUI_ExpandNode(false);
    return node->ExecutedObjectQueryNeeded();
  };
  access.DocumentIDs = [](TV_Vardok* ANode, QStringList& AIDs) {
    // Cleared first because GetADCIds only appends, to its own list. Documents of all types are
    // asked for, and ids 12 and 15 come out as "12" and "15".
    AIDs.clear();
    auto* node = dynamic_cast<TVOM_Elementar*>(ANode);
    TIntegerList ids;
    if (!node || !node->GetADCIds(&ids, false)) return false;
    for (qint32 i = 0; i < ids.Count(); ++i) AIDs << QString::number(ids[i]);
    return true;
  };
  // Handed over when complete, because the move empties the local structure and a callback set
  // afterwards would not arrive.
  SetPublicationNodeAccess(std::move(access));
  return true;
}();
}  // namespace
