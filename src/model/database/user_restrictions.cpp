/*
 * Decides whether a login may use a restricted item, from a switch and two stored GUID lists, one
 * of groups and one of single users. The lists hold only GUIDs; existence, membership, logins and
 * display names are asked of one process-wide directory at each call. Loading prunes dead GUIDs,
 * provided the directory is installed by then.
 */
#include "model/database/user_restrictions.h"

#include <atomic>

#include "core/messages.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_UserRestrictions, TV_Vardok, 1672,
                       {1, "RestrictionsEnabled", "TV_PropertyByte"},
                       {2, "UserGroupRefs", "TVClass_StringList"},
                       {3, "SingleUserRefs", "TVClass_StringList"})

namespace {
// Not owned: replacing the pointer frees nothing, so the installer must keep the directory alive
// while checks may still use it.
std::atomic<IVardokUserDirectory*> gUserDirectory{nullptr};

}  // namespace

IVardokUserDirectory* VardokUserDirectory() { return gUserDirectory.load(); }
void SetVardokUserDirectory(IVardokUserDirectory* ADirectory) { gUserDirectory.store(ADirectory); }

void TVClass_UserRestrictions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, false);
  InitVardokClass<TVClass_StringList>(2);
  InitVardokClass<TVClass_StringList>(3);
}

QString TVClass_UserRestrictions::GetUserClassName() const { return GetMsgText(11053); }

void TVClass_UserRestrictions::AfterTVLoad() {
  inherited::AfterTVLoad();
  RemoveUnknownRefs();
}

void TVClass_UserRestrictions::RemoveUnknownRefs() {
  const IVardokUserDirectory* dir = VardokUserDirectory();
  // Without a directory no GUID can be judged, so the lists stay as loaded instead of being
  // emptied.
  if (!dir) return;
  TVClass_StringList* groups = UserGroupRefs();
  // Backwards, so that removing an entry does not shift those still to be visited.
  for (qint32 i = groups->StringCount() - 1; i >= 0; --i)
    if (!dir->GroupExists(groups->GetString(i))) groups->AtFree(i);
  TVClass_StringList* users = SingleUserRefs();
  for (qint32 i = users->StringCount() - 1; i >= 0; --i)
    if (!dir->UserExists(users->GetString(i))) users->AtFree(i);
}

// With restrictions on, a missing directory or two empty lists refuse everyone. List order counts:
// with groups A and B, B deleted, a member of A is allowed before B is looked at, while a user
// listed only singly is refused.
bool TVClass_UserRestrictions::GetUserAllowed(const QString& ALoginName, TLoginType AKind) const {
  const IVardokUserDirectory* dir = VardokUserDirectory();
  if (!dir) return false;
  for (const QString& groupGUID : UserGroupRefs()->Strings()) {
    // A group deleted after the restriction was loaded refuses everyone.
    if (!dir->GroupExists(groupGUID)) return false;
    for (const QString& userGUID : dir->GroupUserRefs(groupGUID))
      if (dir->UserMatchesLogin(userGUID, ALoginName, AKind)) return true;
  }
  for (const QString& userGUID : SingleUserRefs()->Strings())
    if (dir->UserMatchesLogin(userGUID, ALoginName, AKind)) return true;
  return false;
}

bool TVClass_UserRestrictions::GetWebUserAllowed(const QString& AWebLoginName) const {
  return !RestrictionsEnabled() || GetUserAllowed(AWebLoginName, nt_WebLogin);
}

// The switch is tested first, so while it is off neither the login name nor the directory is
// needed.
bool TVClass_UserRestrictions::GetCurrentUserAllowed() const {
  return !RestrictionsEnabled() ||
         GetUserAllowed(GetLoginUserName().trimmed(), nt_DesktopLogin);
}

void TVClass_UserRestrictions::GetUserGroupNames(QStringList& AList) const {
  AList.clear();
  const IVardokUserDirectory* dir = VardokUserDirectory();
  if (!dir) return;
  for (const QString& guid : UserGroupRefs()->Strings())
    if (dir->GroupExists(guid)) AList << dir->GroupDisplayName(guid);
}

void TVClass_UserRestrictions::GetSingleUserNames(QStringList& AList) const {
  AList.clear();
  const IVardokUserDirectory* dir = VardokUserDirectory();
  if (!dir) return;
  for (const QString& guid : SingleUserRefs()->Strings())
    if (dir->UserExists(guid)) AList << dir->UserDisplayName(guid);
}

// Also empty when restrictions are on but no listed group can be resolved.
QString TVClass_UserRestrictions::GetUserGroupNamesCommaSeparated() const {
  if (!RestrictionsEnabled()) return QString();
  QStringList names;
  GetUserGroupNames(names);
  return StrCommaText(names);
}
