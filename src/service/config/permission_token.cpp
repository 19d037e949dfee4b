#include "service/config/permission_token.h"

#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Permission_Datapool, TV_Vardok, 1697,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Layouts", "TVClass_StringList"},
                       {3, "DescriptionLocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_Permission_Datapools, TV_Vardok, 1698,
                       {0, "Permission_Datapool", "TVClass_Permission_Datapool"})
VARDOK_IMPLEMENT_CLASS(TVClass_Permission_WebApp, TV_Vardok, 1708,
                       {1, "URLPathInfo", "TV_PropertyString"},
                       {2, "DescriptionLocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_Permission_WebApps, TV_Vardok, 1709,
                       {0, "Permission_WebApp", "TVClass_Permission_WebApp"})
VARDOK_IMPLEMENT_CLASS(TVClass_Permission_Token, TV_Vardok, 1699,
                       {1, "Permission_Datapools", "TVClass_Permission_Datapools"},
                       {2, "Permission_WebApps", "TVClass_Permission_WebApps"},
                       {3, "Permission_RawDataSets", "TVClass_StringList"},
                       {4, "UserDisplayName", "TV_PropertyString"},
                       {5, "UserLoginName", "TV_PropertyString"},
                       {6, "Permission_Endpoints", "TVClass_StringList"})

void TVClass_Permission_Datapool::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_StringList>(2);
  InitVardokClass<TVClass_LocalizeStrings>(3);
}

void TVClass_Permission_Datapools::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Permission_Datapool::StaticClass());
}

void TVClass_Permission_Datapools::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Permission_Datapool::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_Permission_Datapool* TVClass_Permission_Datapools::Datapool(qint32 Index) const {
  return dynamic_cast<TVClass_Permission_Datapool*>(CollectionItemClass(Index));
}

TVClass_Permission_Datapool* TVClass_Permission_Datapools::FindDatapool(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Permission_Datapool* pool = Datapool(i); pool && pool->Name() == AName) return pool;
  return nullptr;
}

void TVClass_Permission_WebApp::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_LocalizeStrings>(2);
}

void TVClass_Permission_WebApps::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Permission_WebApp::StaticClass());
}

void TVClass_Permission_WebApps::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Permission_WebApp::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_Permission_WebApp* TVClass_Permission_WebApps::WebApp(qint32 Index) const {
  return dynamic_cast<TVClass_Permission_WebApp*>(CollectionItemClass(Index));
}

void TVClass_Permission_Token::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Permission_Datapools>(1);
  InitVardokClass<TVClass_Permission_WebApps>(2);
  InitVardokClass<TVClass_StringList>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_StringList>(6);
}

bool TVClass_Permission_Token::WebSiteAvailable(const QString& AName) const {
  return Permission_Datapools()->FindDatapool(AName) != nullptr;
}

bool TVClass_Permission_Token::WebAppAvailable(const QString& APath) const {
  const TVClass_Permission_WebApps* apps = Permission_WebApps();
  for (qint32 i = 0; i < apps->Count(); ++i)
    if (const TVClass_Permission_WebApp* app = apps->WebApp(i); app && app->URLPathInfo() == APath)
      return true;
  return false;
}

bool TVClass_Permission_Token::LayoutAvailable(const QString& APoolName,
                                               const QString& ALayoutName) const {
  const TVClass_Permission_Datapool* pool = Permission_Datapools()->FindDatapool(APoolName);
  return pool && pool->Layouts()->HasString(ALayoutName, false);
}
