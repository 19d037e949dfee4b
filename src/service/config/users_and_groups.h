#pragma once
// The system's own users and groups, independent of any database: one global root,
// loaded at core start from "UsersAndGroups.set" in the configuration folder. A user
// has a desktop login and, when allowed, a web login with a password kept as a salted
// hash. The root is the user directory that restriction checks consult.

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>
#include <memory>

#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class TVClass_User : public TV_Vardok {
  VARDOK_CLASS(TVClass_User, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_User)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString GetGUID() const override { return GUID(); }
  void GUID_GenerateNew() override;
  // A plain password from an earlier file is stored as its hash.
  void BeforeTVStore() override;

  QString GUID() const { return GetPVString(1); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  QString DesktopLogin() const { return GetPVString(3); }
  void SetDesktopLogin(const QString& V) { SetPVString(3, V); }
  bool AllowWebLogin() const { return GetPVBoolean(4); }
  void SetAllowWebLogin(bool V) { SetPVBoolean(4, V); }
  QString WebLogin() const { return GetPVString(5); }
  void SetWebLogin(const QString& V) { SetPVString(5, V); }
  // The stored form: a hash, or a plain value of an earlier file.
  QString WebPassword() const { return GetPVString(6); }
  // Stores the hash of the password; an empty password stays empty.
  void SetWebPasswordPlain(const QString& APassword);
  bool WebPasswordMatches(const QString& APassword) const;
};

class TVClass_UserRef : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserRef, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_UserRef)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString GUID() const { return GetPVString(1); }
  void SetGUID(const QString& V) { SetPVString(1, V); }
  bool FUserRefOK = true;
};

class TVClass_UserList : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserList, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_UserRef* UserRef(qint32 Index) const;
};

class TVClass_UsersAndGroups;

class TVClass_UserGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserGroup, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  QString GetGUID() const override { return GUID(); }
  // References to users that no longer exist are dropped before the group is stored.
  void BeforeTVStore() override;

  QString GUID() const { return GetPVString(1); }
  QString GroupName() const { return GetPVString(2); }
  void SetGroupName(const QString& V) { SetPVString(2, V); }
  TVClass_UserList* UserList() const { return GetObjectAs<TVClass_UserList>(3); }

  // Below a users-and-groups root: marks each reference by whether its user exists there.
  void VerifyUserRefs();
  // "DisplayName [DesktopLogin]" of each valid reference.
  void GetUserNames(QStringList& AList);
  // Adds a reference unless the group holds one with that GUID; tells whether it added one.
  bool AddUserRef(const QString& AUserGUID);

 private:
  TVClass_UsersAndGroups* Root() const;
};

class TVClass_Users : public TV_Vardok {
  VARDOK_CLASS(TVClass_Users, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_User* User(qint32 Index) const;
  TVClass_User* FindUser(const QString& AGUID) const;
};

class TVClass_UserGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_UserGroups, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_UserGroup* Group(qint32 Index) const;
  TVClass_UserGroup* FindGroup(const QString& AGUID) const;
};

class TVClass_UsersAndGroups : public TV_Vardok, public IVardokStream, public IVardokUserDirectory {
  VARDOK_CLASS(TVClass_UsersAndGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_Users* Users() const { return GetObjectAs<TVClass_Users>(1); }
  TVClass_UserGroups* UserGroups() const { return GetObjectAs<TVClass_UserGroups>(2); }

  // The web login check: every user with web login allowed whose WebLogin equals the
  // name (case ignored) counts, and the last of them decides.
  bool CheckUserLogin(const QString& AUserName, const QString& APassword) const;
  // The stored password of the user that decides that check; none when no user counts.
  std::optional<QString> WebLoginPassword(const QString& AUserName) const;
  QString UserDisplayNameByLogin(const QString& ALoginName, TLoginType AKind) const;

  // IVardokUserDirectory
  bool UserExists(const QString& AGUID) const override;
  bool GroupExists(const QString& AGUID) const override;
  QStringList GroupUserRefs(const QString& AGroupGUID) const override;
  bool UserMatchesLogin(const QString& AUserGUID, const QString& ALoginName,
                        TLoginType AKind) const override;
  QString UserDisplayName(const QString& AGUID) const override;
  QString GroupDisplayName(const QString& AGUID) const override;

  // The global root's file; empty without a configuration.
  static QString ConfigFileName();
  // When the global root exists and its file exists, loads the root from it.
  static void LoadConfigFile();
  // Writes the global root to its file (owner-only permissions: it holds password hashes).
  static void SaveConfigFile();
  // The web login check on the global root; false without one.
  static bool CheckWebUserLogin(const QString& AUserName, const QString& APassword);
  // The same check as work that reads no model object, so that it may run on another
  // thread: the deciding stored password is taken now.
  static std::function<bool()> WebUserLoginCheck(const QString& AUserName, const QString& APassword);
  static QString GetUserDisplayName(const QString& ALoginName, TLoginType AKind);
};

// The global root, created at core start and freed at core stop; it is the user
// directory of the restriction checks while it exists.
extern std::unique_ptr<TVClass_UsersAndGroups> VardokUsersAndGroups;
void CreateUsersAndGroups();
void FreeUsersAndGroups();
