/*
 * Keeps users and groups as a tree of persistent classes below one global root and answers login,
 * lookup and display-name questions from it. A group holds no users, only references by GUID,
 * which are resolved against the user collection of the same root. CreateUsersAndGroups has to run
 * before LoadConfigFile or SaveConfigFile has anything to work on. A web login goes from the name
 * to a stored password and then to the password comparison, either at once or as a function that
 * is called later.
 */
#include "service/config/users_and_groups.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/tv_property.h"
#include "service/config/owner_only_file.h"
#include "service/config/web_password.h"

// The index in each entry is the one that InitProperties and the accessors in the header use, so
// all three must change together. The collections declare their item class under index 0.
VARDOK_IMPLEMENT_CLASS(TVClass_User, TV_Vardok, 1556,
                       {1, "GUID", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "DesktopLogin", "TV_PropertyString"},
                       {4, "AllowWebLogin", "TV_PropertyByte"},
                       {5, "WebLogin", "TV_PropertyString"},
                       {6, "WebPassword", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserRef, TV_Vardok, 1558, {1, "GUID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserList, TV_Vardok, 1559, {0, "UserRef", "TVClass_UserRef"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserGroup, TV_Vardok, 1560,
                       {1, "GUID", "TV_PropertyString"},
                       {2, "GroupName", "TV_PropertyString"},
                       {3, "UserList", "TVClass_UserList"})
VARDOK_IMPLEMENT_CLASS(TVClass_Users, TV_Vardok, 1557, {0, "User", "TVClass_User"})
VARDOK_IMPLEMENT_CLASS(TVClass_UserGroups, TV_Vardok, 1541, {0, "UserGroup", "TVClass_UserGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_UsersAndGroups, TV_Vardok, 1535,
                       {1, "Users", "TVClass_Users"},
                       {2, "UserGroups", "TVClass_UserGroups"})

std::unique_ptr<TVClass_UsersAndGroups> VardokUsersAndGroups;

// ---- TVClass_User --------------------------------------------------------------------------

void TVClass_User::InitProperties() {
  inherited::InitProperties();
  // The GUID is created only when InitProperty returns true; creating it unconditionally would
  // replace the identity that group references point to.
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, CreateGUIDString());
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, false);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
}

// The name falls back step by step: display name, then desktop login, then a fixed message text. A
// user with no display name and the login "op1" is shown as "op1".
QString TVClass_User::GetUserClassName() const {
  if (!DisplayName().isEmpty()) return DisplayName();
  if (!DesktopLogin().isEmpty()) return DesktopLogin();
  return GetMsgText(1042);
}

// References hold the GUID as text, so those made with the old one no longer find this user, and
// their groups drop them at the next store.
void TVClass_User::GUID_GenerateNew() { SetPVString(1, CreateGUIDString()); }

void TVClass_User::BeforeTVStore() {
  inherited::BeforeTVStore();
  const QString stored = WebPassword();
  // The hash test keeps a second store from hashing the hash, after which the real password would
  // no longer match.
  if (!stored.isEmpty() && !IsWebPasswordHash(stored)) SetPVString(6, WebPasswordHash(stored));
}

void TVClass_User::SetWebPasswordPlain(const QString& APassword) {
  SetPVString(6, APassword.isEmpty() ? QString() : WebPasswordHash(APassword));
}

bool TVClass_User::WebPasswordMatches(const QString& APassword) const {
  // The leading :: selects the free function. Without it the lookup would stop at this
  // one-argument member and the call would not compile.
  return ::WebPasswordMatches(WebPassword(), APassword);
}

// ---- TVClass_UserRef, TVClass_UserList -------------------------------------------------------

void TVClass_UserRef::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

QString TVClass_UserRef::GetUserClassName() const {
  // The user is looked up through the enclosing root. A reference that stands outside such a root,
  // or whose user is gone, has an empty name.
  auto* root = dynamic_cast<TVClass_UsersAndGroups*>(
      GetParentClass(TVClass_UsersAndGroups::StaticClass()));
  return root && root->UserExists(GUID()) ? root->UserDisplayName(GUID()) : QString();
}

void TVClass_UserList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserRef::StaticClass());
}

void TVClass_UserList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_UserRef::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_UserList::GetUserClassName() const { return GetMsgText(1163); }

TVClass_UserRef* TVClass_UserList::UserRef(qint32 Index) const {
  // An item of another class gives null, which is why the loops over references test the pointer.
  return dynamic_cast<TVClass_UserRef*>(CollectionItemClass(Index));
}

// ---- TVClass_UserGroup ---------------------------------------------------------------------

void TVClass_UserGroup::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, CreateGUIDString());
  InitProperty<TV_PropertyString>(2);
  // The methods below use UserList() without a null test and so depend on this member being set up
  // here.
  InitVardokClass<TVClass_UserList>(3);
}

QString TVClass_UserGroup::GetUserClassName() const {
  return GroupName().isEmpty() ? GetMsgText(1042) : GroupName();
}

TVClass_UsersAndGroups* TVClass_UserGroup::Root() const {
  return dynamic_cast<TVClass_UsersAndGroups*>(
      GetParentClass(TVClass_UsersAndGroups::StaticClass()));
}

// Without a root there is nothing to compare with, and each flag keeps its value, which is true
// for a new reference.
void TVClass_UserGroup::VerifyUserRefs() {
  const TVClass_UsersAndGroups* root = Root();
  if (!root) return;
  TVClass_UserList* list = UserList();
  for (qint32 i = 0; i < list->Count(); ++i)
    if (TVClass_UserRef* ref = list->UserRef(i)) ref->FUserRefOK = root->UserExists(ref->GUID());
}

void TVClass_UserGroup::BeforeTVStore() {
  inherited::BeforeTVStore();
  // The flags must be renewed first, because users may have been removed since they were last set.
  VerifyUserRefs();
  TVClass_UserList* list = UserList();
  // Runs backwards so that freeing an item does not shift those still to be visited. With
  // references A, B, C and users B and C gone, i=2 frees C, i=1 frees B and i=0 keeps A; a forward
  // loop would skip C after freeing B.
  for (qint32 i = list->Count() - 1; i >= 0; --i) {
    const TVClass_UserRef* ref = list->UserRef(i);
    if (ref && !ref->FUserRefOK) list->AtFree(i);
  }
}

void TVClass_UserGroup::GetUserNames(QStringList& AList) {
  // Cleared before the root is looked up, so a group outside a root returns an empty list and not
  // the caller's old content.
  AList.clear();
  VerifyUserRefs();
  const TVClass_UsersAndGroups* root = Root();
  if (!root) return;
  TVClass_UserList* list = UserList();
  for (qint32 i = 0; i < list->Count(); ++i) {
    const TVClass_UserRef* ref = list->UserRef(i);
    if (!ref || !ref->FUserRefOK) continue;
    if (const TVClass_User* user = root->Users()->FindUser(ref->GUID()))
      AList << user->DisplayName() + QStringLiteral(" [") + user->DesktopLogin() + QLatin1Char(']');
  }
}

// Whether the user exists is not tested here. A reference to an unknown GUID is added and then
// dropped when the group is stored below a root.
bool TVClass_UserGroup::AddUserRef(const QString& AUserGUID) {
  TVClass_UserList* list = UserList();
  for (qint32 i = 0; i < list->Count(); ++i)
    if (const TVClass_UserRef* ref = list->UserRef(i); ref && ref->GUID() == AUserGUID) return false;
  list->AddClassToCollection<TVClass_UserRef>()->SetGUID(AUserGUID);
  return true;
}

// ---- Collections ---------------------------------------------------------------------------

void TVClass_Users::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_User::StaticClass());
}

void TVClass_Users::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_User::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_Users::GetUserClassName() const { return GetMsgText(1163); }

TVClass_User* TVClass_Users::User(qint32 Index) const {
  return dynamic_cast<TVClass_User*>(CollectionItemClass(Index));
}

// Searches in collection order with an exact, case-sensitive comparison. The result is the item
// itself, not a copy, so it must not be used after the item is freed.
TVClass_User* TVClass_Users::FindUser(const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_User* user = User(i); user && user->GUID() == AGUID) return user;
  return nullptr;
}

void TVClass_UserGroups::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserGroup::StaticClass());
}

void TVClass_UserGroups::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_UserGroup::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_UserGroups::GetUserClassName() const { return GetMsgText(11025); }

TVClass_UserGroup* TVClass_UserGroups::Group(qint32 Index) const {
  return dynamic_cast<TVClass_UserGroup*>(CollectionItemClass(Index));
}

TVClass_UserGroup* TVClass_UserGroups::FindGroup(const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_UserGroup* group = Group(i); group && group->GUID() == AGUID) return group;
  return nullptr;
}

// ---- TVClass_UsersAndGroups ----------------------------------------------------------------

void TVClass_UsersAndGroups::InitProperties() {
  inherited::InitProperties();
  // Both branches are set up here because the lookups below dereference Users() and UserGroups()
  // without a null test.
  InitVardokClass<TVClass_Users>(1);
  InitVardokClass<TVClass_UserGroups>(2);
}

QString TVClass_UsersAndGroups::GetUserClassName() const { return GetMsgText(11026); }

TSTMIdf TVClass_UsersAndGroups::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_USERSANDGROUPS;
}

std::optional<QString> TVClass_UsersAndGroups::WebLoginPassword(const QString& AUserName) const {
  // The optional separates "no such user" from "user with an empty password"; CheckUserLogin
  // handles the two differently.
  std::optional<QString> stored;
  const TVClass_Users* users = Users();
  for (qint32 i = 0; i < users->Count(); ++i) {
    const TVClass_User* user = users->User(i);
    // The loop runs on after a match, so a later user overwrites an earlier one. If two allowed
    // users share the name "web1", the second one's password is returned. A user without web login
    // allowed is passed over even if the name fits.
    if (user && user->AllowWebLogin() && StrSameTextAscii(user->WebLogin(), AUserName))
      stored = user->WebPassword();
  }
  return stored;
}

bool TVClass_UsersAndGroups::CheckUserLogin(const QString& AUserName,
                                            const QString& APassword) const {
  const std::optional<QString> stored = WebLoginPassword(AUserName);
  // Without a deciding user the answer still comes from a password function, not from a plain
  // false. WebUserLoginCheck makes the same choice, so the two have to stay in step.
  return stored ? ::WebPasswordMatches(*stored, APassword) : ::WebPasswordMatchesNone(APassword);
}

QString TVClass_UsersAndGroups::UserDisplayNameByLogin(const QString& ALoginName,
                                                       TLoginType AKind) const {
  const TVClass_Users* users = Users();
  for (qint32 i = 0; i < users->Count(); ++i) {
    const TVClass_User* user = users->User(i);
    if (!user) continue;
    // Upper and lower case count here, and the first match ends the search.
    if ((AKind == nt_WebLogin ? user->WebLogin() : user->DesktopLogin()) == ALoginName)
      return user->DisplayName();
  }
  return QString();
}

bool TVClass_UsersAndGroups::UserExists(const QString& AGUID) const {
  return Users()->FindUser(AGUID) != nullptr;
}

bool TVClass_UsersAndGroups::GroupExists(const QString& AGUID) const {
  return UserGroups()->FindGroup(AGUID) != nullptr;
}

QStringList TVClass_UsersAndGroups::GroupUserRefs(const QString& AGroupGUID) const {
  QStringList result;
  const TVClass_UserGroup* group = UserGroups()->FindGroup(AGroupGUID);
  if (!group) return result;
  const TVClass_UserList* list = group->UserList();
  // Relies on the flags as VerifyUserRefs last set them; this const method does not renew them.
  for (qint32 i = 0; i < list->Count(); ++i)
    if (const TVClass_UserRef* ref = list->UserRef(i); ref && ref->FUserRefOK) result << ref->GUID();
  return result;
}

bool TVClass_UsersAndGroups::UserMatchesLogin(const QString& AUserGUID, const QString& ALoginName,
                                              TLoginType AKind) const {
  const TVClass_User* user = Users()->FindUser(AUserGUID);
  if (!user) return false;
  // Case is ignored, as in the web login check, but the user is already fixed by its GUID, so only
  // one login is compared.
  return StrSameTextAscii(AKind == nt_DesktopLogin ? user->DesktopLogin() : user->WebLogin(), ALoginName);
}

QString TVClass_UsersAndGroups::UserDisplayName(const QString& AGUID) const {
  const TVClass_User* user = Users()->FindUser(AGUID);
  // Uses GetUserClassName, so a user without a display name still appears by desktop login. An
  // empty result means that the user does not exist.
  return user ? user->GetUserClassName() : QString();
}

QString TVClass_UsersAndGroups::GroupDisplayName(const QString& AGUID) const {
  const TVClass_UserGroup* group = UserGroups()->FindGroup(AGUID);
  return group ? group->GetUserClassName() : QString();
}

QString TVClass_UsersAndGroups::ConfigFileName() {
  return VardokConfig ? VardokConfig->ConfigSystem()->UsersAndGroupsConfFile() : QString();
}

void TVClass_UsersAndGroups::LoadConfigFile() {
  if (!VardokUsersAndGroups) return;
  const QString fileName = ConfigFileName();
  // With no file yet, the root stays as it was created.
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  VardokUsersAndGroups->LoadVardokClassFromFile(fileName, true);
}

void TVClass_UsersAndGroups::SaveConfigFile() {
  if (!VardokUsersAndGroups) return;
  const QString fileName = ConfigFileName();
  // Saving without a file name is an error and throws, whereas loading without one just returns.
  if (fileName.isEmpty()) throw EVardokError::CreateResFmt(1709, {QStringLiteral("UsersAndGroups.set")});
  // The folder has to exist before the file can be written into it.
  ForceFileDirectory(fileName);
  SaveVardokClassToOwnerOnlyFile(*VardokUsersAndGroups, fileName);
}

bool TVClass_UsersAndGroups::CheckWebUserLogin(const QString& AUserName, const QString& APassword) {
  return VardokUsersAndGroups && VardokUsersAndGroups->CheckUserLogin(AUserName, APassword);
}

std::function<bool()> TVClass_UsersAndGroups::WebUserLoginCheck(const QString& AUserName,
                                                                 const QString& APassword) {
  // The lookup runs now, on the caller's thread. The returned function holds its own copies of the
  // stored password and the entered one, so it stays valid when users are changed or the root is
  // freed, but it does not see a password set afterwards.
  const std::optional<QString> stored =
      VardokUsersAndGroups ? VardokUsersAndGroups->WebLoginPassword(AUserName) : std::nullopt;
  if (!stored) return [APassword] { return ::WebPasswordMatchesNone(APassword); };
  return [stored = *stored, APassword] { return ::WebPasswordMatches(stored, APassword); };
}

QString TVClass_UsersAndGroups::GetUserDisplayName(const QString& ALoginName, TLoginType AKind) {
  return VardokUsersAndGroups ? VardokUsersAndGroups->UserDisplayNameByLogin(ALoginName, AKind)
                              : QString();
}

void CreateUsersAndGroups() {
  VardokUsersAndGroups = TVClass_UsersAndGroups::CreateRoot();
  // The directory receives a plain pointer; ownership stays with the global unique_ptr.
  SetVardokUserDirectory(VardokUsersAndGroups.get());
}

void FreeUsersAndGroups() {
  // The directory is detached first, otherwise it would point to a freed root.
  SetVardokUserDirectory(nullptr);
  VardokUsersAndGroups.reset();
}
