#pragma once
// The allowed groups and users of a configurable item (database settings, data pools,
// web layouts, web apps, endpoints, published data sets, program methods).
//
// The users and groups themselves belong to the service's user management, above this
// library; the checks reach them through the user directory that the management installs.

#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_vardok.h"

// Which login of a user a name is compared with.
enum TLoginType : quint8 { nt_DesktopLogin = 0, nt_WebLogin = 1 };

// What a restriction needs to know of the system's users and groups.
class IVardokUserDirectory {
 public:
  virtual ~IVardokUserDirectory() = default;
  virtual bool UserExists(const QString& AGUID) const = 0;
  virtual bool GroupExists(const QString& AGUID) const = 0;
  // The GUIDs of the group's valid user references, in order.
  virtual QStringList GroupUserRefs(const QString& AGroupGUID) const = 0;
  // Whether the user exists and its login of that kind equals the name (case ignored).
  virtual bool UserMatchesLogin(const QString& AUserGUID, const QString& ALoginName,
                                TLoginType AKind) const = 0;
  virtual QString UserDisplayName(const QString& AGUID) const = 0;
  virtual QString GroupDisplayName(const QString& AGUID) const = 0;
};

// The directory of the running system; nil while no users and groups are loaded.
IVardokUserDirectory* VardokUserDirectory();
void SetVardokUserDirectory(IVardokUserDirectory* ADirectory);

class TVClass_UserRestrictions : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRestrictions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  // Drops group and user GUIDs that name nothing in the directory.
  void AfterTVLoad() override;

  // While off, everyone is allowed.
  bool RestrictionsEnabled() const { return GetPVBoolean(1); }
  void SetRestrictionsEnabled(bool V) { SetPVBoolean(1, V); }
  // GUIDs of the allowed groups and of the allowed single users.
  TVClass_StringList* UserGroupRefs() const { return GetObjectAs<TVClass_StringList>(2); }
  TVClass_StringList* SingleUserRefs() const { return GetObjectAs<TVClass_StringList>(3); }

  // The rule itself, without looking at RestrictionsEnabled: a group GUID that names no
  // group refuses at once; else a member of a listed group or a listed single user whose
  // login of the kind equals the name is allowed.
  bool GetUserAllowed(const QString& ALoginName, TLoginType AKind) const;
  bool GetWebUserAllowed(const QString& AWebLoginName) const;
  // For the account running the program.
  bool GetCurrentUserAllowed() const;
  // Display names of the listed groups and users that exist.
  void GetUserGroupNames(QStringList& AList) const;
  void GetSingleUserNames(QStringList& AList) const;
  // Empty while off; else the group names in comma-text form.
  QString GetUserGroupNamesCommaSeparated() const;
  // Removes the GUIDs that name no group or user of the directory.
  void RemoveUnknownRefs();
};
