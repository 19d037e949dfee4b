#pragma once
// Data pools (the web sites of the service: a database with its folders, layouts, CSV
// settings and allowed users), web apps and the resource configuration.

#include <QString>

#include "framework/classes/localize_strings.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_vardok.h"
#include "service/config/web_layouts.h"

class TVClass_CSV_OutputSettings;

class TVClass_HTTP_Datapool : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Datapool, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return Name(); }
  QString GetGUID() const override { return GetPVString(11); }
  // The export never holds the database user, the password or the folders.
  void GetJSONExportPropertyNames(QStringList& AList) const override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  // The root folder with a trailing delimiter when set; else the configuration's
  // web-sites folder followed by the pool's name (no trailing delimiter).
  QString DatapoolRoot() const;
  void SetDatapoolRoot(const QString& V) { SetPVPathString(2, V); }
  QString DBAlias() const { return GetPVString(3); }
  void SetDBAlias(const QString& V) { SetPVString(3, V); }
  QString DBUser() const { return GetPVString(4); }
  void SetDBUser(const QString& V) { SetPVString(4, V); }
  // Kept only in the owner-only service configuration file, never exported or logged.
  QString DBPassWD() const { return GetPVString(5); }
  void SetDBPassWD(const QString& V) { SetPVString(5, V); }
  QString TmpFileFolder() const { return GetPVPathString(6); }
  void SetTmpFileFolder(const QString& V) { SetPVPathString(6, V); }
  TVClass_VardokConfigWebLayouts* Layouts() const {
    return GetObjectAs<TVClass_VardokConfigWebLayouts>(8);
  }
  TVClass_CSV_OutputSettings* CSV_OutputSettings() const;
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(14);
  }
  TVClass_LocalizeStrings* DescriptionLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(15);
  }
  TVClass_VardokConfigWebLayout* StartLayout() const { return Layouts()->StartLayout(); }
};

class TVClass_Permission_Datapools;

class TVClass_HTTP_Datapools : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_Datapools, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_HTTP_Datapool* Datapool(qint32 Index) const;
  // The pool with exactly that name; nil when none.
  TVClass_HTTP_Datapool* FindByName(const QString& AName) const;
  // Appends, in order, every pool the web user may use with the names of its layouts he
  // may use.
  void AddPermittedTo(const QString& AUserName, TVClass_Permission_Datapools& AOut) const;
};

class TVClass_HTTP_WebApp : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_WebApp, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString URLPathInfo() const { return GetPVString(1); }
  void SetURLPathInfo(const QString& V) { SetPVString(1, V); }
  QString IndexPage() const { return GetPVPathString(2); }
  void SetIndexPage(const QString& V) { SetPVPathString(2, V); }
  TVClass_UserRestrictions* UserRestrictions() const {
    return GetObjectAs<TVClass_UserRestrictions>(3);
  }
  TVClass_LocalizeStrings* DescriptionLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(4);
  }
};

class TVClass_HTTP_WebApps : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_WebApps, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  TVClass_HTTP_WebApp* WebApp(qint32 Index) const;
};

class TVClass_HTTP_ResourceConfiguration : public TV_Vardok {
  VARDOK_CLASS(TVClass_HTTP_ResourceConfiguration, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString Path() const { return GetPVPathString(1); }
  void SetPath(const QString& V) { SetPVPathString(1, V); }
  QString HTMLMasterTemplate() const { return GetPVPathString(2); }
  TVClass_HTTP_WebApps* HTTP_WebApps() const { return GetObjectAs<TVClass_HTTP_WebApps>(3); }
};
