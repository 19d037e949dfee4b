#pragma once
// What a web user may do, computed at login and carried inside the signed login token:
// the permitted data pools with their layouts, web apps, published data sets and
// endpoints. All checks compare exactly (case-sensitive).

#include <QString>

#include "framework/classes/localize_strings.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Permission_Datapool : public TV_Vardok {
  VARDOK_CLASS(TVClass_Permission_Datapool, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Name(); }

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_StringList* Layouts() const { return GetObjectAs<TVClass_StringList>(2); }
  TVClass_LocalizeStrings* DescriptionLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(3);
  }
};

class TVClass_Permission_Datapools : public TV_Vardok {
  VARDOK_CLASS(TVClass_Permission_Datapools, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_Permission_Datapool* Datapool(qint32 Index) const;
  TVClass_Permission_Datapool* FindDatapool(const QString& AName) const;
};

class TVClass_Permission_WebApp : public TV_Vardok {
  VARDOK_CLASS(TVClass_Permission_WebApp, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return URLPathInfo(); }

  QString URLPathInfo() const { return GetPVString(1); }
  void SetURLPathInfo(const QString& V) { SetPVString(1, V); }
  TVClass_LocalizeStrings* DescriptionLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(2);
  }
};

class TVClass_Permission_WebApps : public TV_Vardok {
  VARDOK_CLASS(TVClass_Permission_WebApps, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_Permission_WebApp* WebApp(qint32 Index) const;
};

class TVClass_Permission_Token : public TV_Vardok {
  VARDOK_CLASS(TVClass_Permission_Token, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_Permission_Datapools* Permission_Datapools() const {
    return GetObjectAs<TVClass_Permission_Datapools>(1);
  }
  TVClass_Permission_WebApps* Permission_WebApps() const {
    return GetObjectAs<TVClass_Permission_WebApps>(2);
  }
  TVClass_StringList* Permission_RawDataSets() const { return GetObjectAs<TVClass_StringList>(3); }
  QString UserDisplayName() const { return GetPVString(4); }
  void SetUserDisplayName(const QString& V) { SetPVString(4, V); }
  QString UserLoginName() const { return GetPVString(5); }
  void SetUserLoginName(const QString& V) { SetPVString(5, V); }
  TVClass_StringList* Permission_Endpoints() const { return GetObjectAs<TVClass_StringList>(6); }

  bool WebSiteAvailable(const QString& AName) const;
  bool WebAppAvailable(const QString& APath) const;
  // False when no permitted pool has that name; else whether its layouts list the name.
  bool LayoutAvailable(const QString& APoolName, const QString& ALayoutName) const;
};
