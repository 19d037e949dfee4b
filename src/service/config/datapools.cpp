/*
 * Describes the configuration objects for data pools, web apps and resources, and works out which
 * pools and layouts a web user may see. Each class lists its properties by number; InitProperties
 * sets them up, and the accessors in the header read them by the same number. The two collection
 * classes name their item class and hand out items through a checked cast. AddPermittedTo ties
 * these together by walking pools and layouts and copying the permitted ones into another
 * collection.
 */
#include "service/config/datapools.h"

#include "framework/config/vardok_config.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "exchange/csv_output_settings.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"
#include "service/config/permission_token.h"
#include "service/config/web_layouts.h"

// The number in each row is the key that InitProperties and the accessors use: the GUID is 11
// here, in InitProperty and in GetPVString(11). Changing it in one place alone separates the
// accessor from its property. Numbers count per class, so UserRestrictions is 14 here but 3 in
// TVClass_HTTP_WebApp.
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Datapool, TV_Vardok, 1212,
                       {1, "Name", "TV_PropertyString"},
                       {2, "DatapoolRoot", "TV_PropertyString"},
                       {3, "DBAlias", "TV_PropertyString"},
                       {4, "DBUser", "TV_PropertyString"},
                       {5, "DBPassWD", "TV_PropertyString"},
                       {6, "TmpFileFolder", "TV_PropertyString"},
                       {7, "ImageToolsTemplate", "TV_PropertyString"},
                       {8, "Layouts", "TVClass_VardokConfigWebLayouts"},
                       {11, "GUID", "TV_PropertyString"},
                       {13, "CSV_OutputSettings", "TVClass_CSV_OutputSettings"},
                       {14, "UserRestrictions", "TVClass_UserRestrictions"},
                       {15, "DescriptionLocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_Datapools, TV_Vardok, 1213,
                       {0, "VardokConfigWebSite", "TVClass_HTTP_Datapool"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_WebApp, TV_Vardok, 1554,
                       {1, "URLPathInfo", "TV_PropertyString"},
                       {2, "IndexPage", "TV_PropertyString"},
                       {3, "UserRestrictions", "TVClass_UserRestrictions"},
                       {4, "DescriptionLocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_WebApps, TV_Vardok, 1555,
                       {0, "HTTP_WebApp", "TVClass_HTTP_WebApp"})
VARDOK_IMPLEMENT_CLASS(TVClass_HTTP_ResourceConfiguration, TV_Vardok, 1342,
                       {1, "Path", "TV_PropertyString"},
                       {2, "HTMLMasterTemplate", "TV_PropertyString"},
                       {3, "HTTP_WebApps", "TVClass_HTTP_WebApps"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_HTTP_Datapool,
                            VPublished("GUID", &TVClass_HTTP_Datapool::GetGUID),
                            VPublished("Name", &TVClass_HTTP_Datapool::Name),
                            VPublished("DisplayName", &TVClass_HTTP_Datapool::GetUserClassName),
                            VPublished("DBAlias", &TVClass_HTTP_Datapool::DBAlias),
                            VPublished("DescriptionLocalizeStrings",
                                       &TVClass_HTTP_Datapool::DescriptionLocalizeStrings))

namespace {
QString WithTrailingDelimiter(const QString& APath) {
  // An empty path stays empty, because adding the delimiter would turn it into "/", the root of
  // the file system. "/srv" becomes "/srv/" and "/srv/" stays as it is.
  return APath.isEmpty() || APath.endsWith(QLatin1Char('/')) ? APath : APath + QLatin1Char('/');
}
}  // namespace

// ---- TVClass_HTTP_Datapool -----------------------------------------------------------------

void TVClass_HTTP_Datapool::InitProperties() {
  inherited::InitProperties();
  for (qint32 ident : {1, 2, 3, 4, 5, 6, 7}) InitProperty<TV_PropertyString>(ident);
  InitVardokClass<TVClass_VardokConfigWebLayouts>(8);
  // A new GUID is written only when InitProperty returns true; otherwise the value present is left
  // alone.
  if (InitProperty<TV_PropertyString>(11)) SetPVString(11, CreateGUIDString());
  InitVardokClass<TVClass_CSV_OutputSettings>(13);
  InitVardokClass<TVClass_UserRestrictions>(14);
  InitVardokClass<TVClass_LocalizeStrings>(15);
}

void TVClass_HTTP_Datapool::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  // These are the five names published above. DisplayName has no number of its own: it comes from
  // GetUserClassName, which returns the pool's name.
  AList << QStringLiteral("GUID") << QStringLiteral("Name") << QStringLiteral("DisplayName")
        << QStringLiteral("DBAlias") << QStringLiteral("DescriptionLocalizeStrings");
}

// A configured root wins; otherwise the path is built from the web-sites folder and the pool's
// name. With "/srv/www" and a pool "shop" the result is "/srv/www/shop/", so a file name can be
// appended directly in both cases.
QString TVClass_HTTP_Datapool::DatapoolRoot() const {
  const QString root = GetPVPathString(2);
  if (!root.isEmpty()) return WithTrailingDelimiter(root);
  // Without a configuration object the folder is empty and the result is relative, such as
  // "shop/".
  const QString sites = VardokConfig ? VardokConfig->ConfigSystem()->WebSitesFolder() : QString();
  // A folder like a configured root, so that file names are appended inside it.
  return WithTrailingDelimiter(WithTrailingDelimiter(sites) + Name());
}

TVClass_CSV_OutputSettings* TVClass_HTTP_Datapool::CSV_OutputSettings() const {
  // Defined here and not inline like the other accessors, because the header only forward-declares
  // this class and the full type is included in this file.
  return GetObjectAs<TVClass_CSV_OutputSettings>(13);
}

void TVClass_HTTP_Datapools::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HTTP_Datapool::StaticClass());
}

void TVClass_HTTP_Datapools::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Set after the inherited call so that these values stand. The class has to be the one
  // InitProperties loads the collection with, and a minimum of 0 permits an empty list.
  CollectionOptions.CollectionClass = TVClass_HTTP_Datapool::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_HTTP_Datapools::GetUserClassName() const { return GetMsgText(11203); }

TVClass_HTTP_Datapool* TVClass_HTTP_Datapools::Datapool(qint32 Index) const {
  // Gives null when the item is missing or of another class, so callers test the result before
  // using it.
  return dynamic_cast<TVClass_HTTP_Datapool*>(CollectionItemClass(Index));
}

// Searches from the front and compares with case, so "Shop" does not find "shop", and of two pools
// with the same name the first is returned.
TVClass_HTTP_Datapool* TVClass_HTTP_Datapools::FindByName(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_HTTP_Datapool* pool = Datapool(i); pool && pool->Name() == AName) return pool;
  return nullptr;
}

// ---- Web apps and resources ------------------------------------------------------------------

void TVClass_HTTP_WebApp::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // The user restrictions and descriptions are objects, not strings, so they are set up through
  // InitVardokClass, and the accessors fetch them with GetObjectAs.
  InitVardokClass<TVClass_UserRestrictions>(3);
  InitVardokClass<TVClass_LocalizeStrings>(4);
}

QString TVClass_HTTP_WebApp::GetUserClassName() const {
  // An app without a path shows a general message text, so its display name does not depend on the
  // path being filled in.
  return URLPathInfo().isEmpty() ? GetMsgText(11018) : URLPathInfo();
}

void TVClass_HTTP_WebApps::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_HTTP_WebApp::StaticClass());
}

void TVClass_HTTP_WebApps::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_HTTP_WebApp::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_HTTP_WebApps::GetUserClassName() const { return GetMsgText(11017); }

TVClass_HTTP_WebApp* TVClass_HTTP_WebApps::WebApp(qint32 Index) const {
  // Null for an item of another class, as with Datapool.
  return dynamic_cast<TVClass_HTTP_WebApp*>(CollectionItemClass(Index));
}

void TVClass_HTTP_ResourceConfiguration::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  // The web apps are a nested collection, reached through HTTP_WebApps() under this same number.
  InitVardokClass<TVClass_HTTP_WebApps>(3);
}

QString TVClass_HTTP_ResourceConfiguration::GetUserClassName() const { return GetMsgText(11205); }

// Adds to AOut without clearing it, so a second call with the same target repeats the pools. Only
// the name, the descriptions and the layouts' URL names are passed on; the database settings and
// folders stay behind.
void TVClass_HTTP_Datapools::AddPermittedTo(const QString& AUserName, TVClass_Permission_Datapools& AOut) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_HTTP_Datapool* pool = Datapool(i);
    // A refused pool is skipped with all its layouts, even those that would admit the user by
    // themselves. The restrictions are used without a null test, which relies on InitProperties
    // setting up number 14.
    if (!pool || !pool->UserRestrictions()->GetWebUserAllowed(AUserName)) continue;
    auto* permitted = AOut.AddClassToCollection<TVClass_Permission_Datapool>();
    permitted->SetName(pool->Name());
    permitted->DescriptionLocalizeStrings()->AssignClass(pool->DescriptionLocalizeStrings());
    const TVClass_VardokConfigWebLayouts* layouts = pool->Layouts();
    for (qint32 k = 0; k < layouts->Count(); ++k) {
      const TVClass_VardokConfigWebLayout* layout = layouts->Layout(k);
      // Each layout has its own check. A pool whose layouts are all refused still appears, with an
      // empty list.
      if (layout && layout->UserRestrictions()->GetWebUserAllowed(AUserName))
        permitted->Layouts()->AddString(layout->URLName());
    }
  }
}
