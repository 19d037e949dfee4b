/*
 * Answers portal requests by preparing a graphic, layout list or database for one request and
 * turning its result into text, bytes or a number. The graphics code reaches the server's
 * databases, page builder and picture folders through function pointers that are set anew before
 * each graphic or list is made. Execute reads the parameter text into the object's ini store and
 * then picks the operation by name. Failures are noted in the shared portal state and still travel
 * on as exceptions. Stored documents go another way: open copies are found again through a
 * process-wide map of weak references, and handed over through variables of the current thread.
 */
#include "service/portal_requests.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "framework/config/document_settings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "graphics/document/portal_request.h"
#include "core/file_utils.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/html_builder.h"
#include "service/http_server.h"
#include "service/vardok_service.h"
#include "service/web_request.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "service/config/web_layouts.h"
#include "service/data/system_helper.h"

namespace {

// Installed as the graphics code's way to a database. The error state is set before the exception
// goes on, so whoever handles it can tell a database failure from a layout failure.
TVClass_Database* OpenWebServiceDatabase(const QString& AName, const QString& AUser, const QString& APassword,
                                         bool AWebService) {
  try {
    return VardokDatabases()->WebServiceDataBaseNeeded(AName, AUser, APassword, AWebService);
  } catch (...) {
    GraphicPortalState().ErrorState = PortalErrorState_Database;
    throw;
  }
}

// A template path that is no existing file passes the first test and is left to the builder; just
// an existing file holding nothing but white space ends here with an empty page.
QString GeneratePortalPage(const QString& APageName, const QString& ALinkMapHTML, const QString& AImageRef,
                           const QString& ABKColor, qint32 AWidth, qint32 AHeight,
                           const QList<quint16>& AQuickViewClassIds, const QString& ATemplateFile) {
  // A template file without any text gives no page.
  if (!ATemplateFile.isEmpty() && QFileInfo(ATemplateFile).isFile() && StrLoadFromFile(ATemplateFile).trimmed().isEmpty())
    return QString();
  TVClass_HTTP_Server* server = VardokService ? VardokService->GetHTTP_Server() : nullptr;
  if (TVClass_HTTP_HTMLBuilder* builder = server ? server->HTMLBuilder() : nullptr)
    return builder->GeneratePortalPageHTML(APageName, ALinkMapHTML, AImageRef, ABKColor, AWidth, AHeight,
                                           AQuickViewClassIds, ATemplateFile);
  // Without a running server, or with one that has no builder, a builder is made for this one call
  // and destroyed on return; the page is returned by value, so nothing refers to it afterwards.
  std::unique_ptr<TV_Vardok> builder = TV_Vardok::CreateRoot(TVClass_HTTP_HTMLBuilder::StaticClass());
  return static_cast<TVClass_HTTP_HTMLBuilder&>(*builder).GeneratePortalPageHTML(
      APageName, ALinkMapHTML, AImageRef, ABKColor, AWidth, AHeight, AQuickViewClassIds, ATemplateFile);
}

// Each link from the service to the resource configuration may be absent, so each is tested before
// the next is followed; a gap anywhere gives an empty template name.
QString DefaultPortalPageTemplate() {
  TVClass_HTTP_Server* server = VardokService ? VardokService->GetHTTP_Server() : nullptr;
  TVClass_HTTP_ServerConfig* config = server ? server->ServerConfig() : nullptr;
  TVClass_HTTP_ResourceConfiguration* resources = config ? config->ResourceConfiguration() : nullptr;
  return resources ? resources->HTMLMasterTemplate() : QString();
}

// Pictures named by layouts and by data are looked for in the configured folders only:
// the data pools' roots, the layout folder and the databases' document folders.
void ConfigurePictureSearchFolders() {
  // Gathered in a fixed order: pool roots, layout folder, document aliases. For example the roots
  // "/a" and "", the layout folder "/b" and an alias "/a" end as "/a", "/b".
  QStringList folders;
  TVClass_HTTP_Server* server = VardokService ? VardokService->GetHTTP_Server() : nullptr;
  const TVClass_HTTP_Datapools* pools = server && server->ServerConfig() ? server->ServerConfig()->Datapools() : nullptr;
  for (qint32 i = 0; pools && i < pools->Count(); ++i)
    if (const TVClass_HTTP_Datapool* pool = pools->Datapool(i)) folders << pool->DatapoolRoot();
  if (VardokConfig && VardokConfig->ConfigSystem()) folders << VardokConfig->ConfigSystem()->LayoutFolder();
  const TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; databases && i < databases->Count(); ++i) {
    const TVClass_Database* database = databases->Database(i);
    const TADCAliasNames* aliases = database ? database->DocumentAliasNames() : nullptr;
    for (qint32 a = 0; aliases && a < aliases->Count(); ++a)
      if (const TADCAliasName* alias = aliases->Item(a)) folders << alias->Param;
  }
  // An unset root or alias arrives as an empty string and names no folder. Removing duplicates
  // keeps the first occurrence, so the order above survives.
  folders.removeAll(QString());
  folders.removeDuplicates();
  SetPictureSearchFolders(folders);
}

// Runs again for each graphic or report, so folders changed in the configuration count from the
// next request on; setting the same three pointers again changes nothing.
void InstallPortalServices() {
  ConfigurePictureSearchFolders();
  TGraphicPortalServices& services = GraphicPortalServices();
  services.WebServiceDataBaseNeeded = &OpenWebServiceDatabase;
  services.GeneratePortalPageHTML = &GeneratePortalPage;
  services.DefaultPortalPageTemplate = &DefaultPortalPageTemplate;
}

// The services are installed first because preparing a layout may already need them. CreateRoot
// hands back a pointer to the base class, so ownership is released there and taken up at once
// under the derived type.
std::unique_ptr<TVClass_Graphic> NewGraphic() {
  InstallPortalServices();
  return std::unique_ptr<TVClass_Graphic>(
      static_cast<TVClass_Graphic*>(TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass()).release()));
}

// The request as the service hands it to the document: an output file is never written on
// a caller's word, and the page image goes only to a file the service made in the pool's
// own temporary folder.
TPortalRequest ServiceRequest(const QString& ARequestParams) {
  TPortalRequest request = TPortalRequest::FromText(ARequestParams);
  // Cleared without any condition, so the code that gets this request finds no output file,
  // whatever the parameter text named.
  request.OutFileName.clear();
  if (!request.TempFileName.isEmpty()) {
    // A canonical path has its links and ".." resolved and is empty when the folder does not
    // exist. Both sides are compared in this form, so two spellings of one folder match and a link
    // leading elsewhere does not.
    const QString folder = request.TempFileFolder.isEmpty() ? QString() : QFileInfo(request.TempFileFolder).canonicalFilePath();
    const QFileInfo file(request.TempFileName);
    // The folder of the file is resolved, not the file, which need not exist yet. With the folder
    // "/data/tmp", "/data/tmp/VARDOK_7.png" is kept, while "/data/tmp/sub/VARDOK_7.png" and
    // "/data/tmp/x.png" are cleared. The prefix is compared in exact case.
    const QString fileFolder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || fileFolder != folder || !file.fileName().startsWith(QLatin1String("VARDOK_")))
      request.TempFileName.clear();
  }
  return request;
}

}  // namespace

QString PortalTempFileName(const QString& AFolder, const QString& AFile) {
  if (AFolder.trimmed().isEmpty() || AFile.isEmpty()) return QString();
  // No file name holds a path delimiter or a zero character.
  if (AFile.contains(QLatin1Char('/')) || AFile.contains(QLatin1Char('\\')) || AFile.contains(QChar(0)) || AFile == u"." ||
      AFile == u"..")
    return QString();
  // Cleaning drops a trailing delimiter, which the comparison below relies on: "/data/tmp/"
  // becomes "/data/tmp", and the file "a.png" then gives "/data/tmp/a.png", whose folder and name
  // both match the input.
  const QString folder = QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
  const QString name = QDir::cleanPath(folder + QLatin1Char('/') + AFile);
  return QFileInfo(name).absolutePath() == folder && QFileInfo(name).fileName() == AFile ? name : QString();
}

// Must run before ProducePortalReport, which takes its list file from this store and not from the
// text it is given.
void TInterface_DataRequest::InitParams(const QString& ARequestParams) {
  FDataRequestParams.SetStringsFromString(ARequestParams);
}

QString TInterface_DataRequest::ProducePortalPage(const QString& ARequestParams, bool& ADoResultCaching,
                                                  TVClass_WebCacheConfig* AWebCacheConfig) {
  std::unique_ptr<TVClass_Graphic> graphic = NewGraphic();
  graphic->PORTAL_PrepareLayout(ServiceRequest(ARequestParams), true, false);
  const QString page = graphic->PORTAL_GetPortalPage(nullptr);
  // Set only once the page exists: when producing it throws, the caller's variable keeps its old
  // value. A portal configuration of another class, or one without web settings, leaves caching
  // off.
  ADoResultCaching = false;
  auto* portal = dynamic_cast<TVClass_VLGraphicPortalConfig*>(graphic->PORTAL_PortalConfig());
  if (TVClass_VLGraphicWebConfig* web = portal ? portal->WebConfig() : nullptr) {
    ADoResultCaching = web->UseWebCache();
    if (ADoResultCaching && AWebCacheConfig && web->WebCacheConfig())
      AWebCacheConfig->AssignClass(web->WebCacheConfig());
  }
  return page;
}

QString TInterface_DataRequest::ProducePortalPage(const QString& ARequestParams) {
  bool caching = false;
  return ProducePortalPage(ARequestParams, caching, nullptr);
}

QByteArray TInterface_DataRequest::ProducePortalData(const QString& ARequestParams) {
  // The temporary graphic lives until the whole expression has been evaluated, so it is there for
  // the entire call.
  return NewGraphic()->PORTAL_ProduceData(ARequestParams, false);
}

QVariant TInterface_DataRequest::ProducePortalReport(const QString& ARequestParams) {
  // No graphic is made through NewGraphic here, so the services have to be installed directly
  // before a list is loaded.
  InstallPortalServices();
  const QString file = FDataRequestParams.ReadString(QStringLiteral("Params"), QStringLiteral("LAYOUTLIST"), QString());
  const QString extension = QFileInfo(file).suffix();
  // Shared by both list kinds. A known error is replaced by one that names only the list,
  // "/lists/a.b.vlc" as "a.b"; any other exception goes on unchanged. Both paths set the same
  // error state first.
  auto load = [&file](TV_Vardok& list) {
    try {
      list.LoadVardokClassFromFile(file, true);
    } catch (const EVardokError& e) {
      GraphicPortalState().ErrorState = PortalErrorState_LayoutListLoad;
      // A list or collection that cannot be read, one naming another collection among its
      // layouts, say, is one the request cannot have: answered as a missing layout with
      // the reason, by its name and without the paths of its files.
      QString reason = GetMsgTextFmt(1629, {QFileInfo(file).completeBaseName()});
      if (e.VDError() == 1633) reason += QLatin1Char(' ') + GetMsgTextFmt(1633, {QStringLiteral("a layout")});
      throw EVardokError::Create(8511, reason, EC_WebService_URL_Error, 0);
    } catch (...) {
      GraphicPortalState().ErrorState = PortalErrorState_LayoutListLoad;
      throw;
    }
  };
  if (extension.compare(QLatin1String("VLL"), Qt::CaseInsensitive) == 0) {
    std::unique_ptr<TV_Vardok> list = TV_Vardok::CreateRoot(TVClass_LayoutList::StaticClass());
    load(*list);
    return static_cast<TVClass_LayoutList&>(*list).PORTAL_ProduceReport(ARequestParams);
  }
  if (extension.compare(QLatin1String("VLC"), Qt::CaseInsensitive) == 0) {
    std::unique_ptr<TV_Vardok> list = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
    load(*list);
    return static_cast<TVClass_LayoutReferenceList&>(*list).PORTAL_ProduceReport(ARequestParams);
  }
  // Reached with another extension or with no "LAYOUTLIST" at all; nothing has been loaded then
  // and no error is raised.
  return QVariant();
}

namespace {
std::mutex gSharedCopiesLock;
// Weak references, so the map itself keeps no copy open; the answers do. An entry may therefore
// outlive its copy until the next ShareDocumentCopy sweeps it out.
std::unordered_map<QString, std::weak_ptr<const TVardokContentFile>> gSharedCopies;
// The copy found for the document answered last on this thread, and its key.
thread_local std::shared_ptr<const TVardokContentFile> tSharedCopy;
thread_local QString tSharedCopyKey;

// An expired entry gives null just like a missing one. Otherwise the returned reference keeps the
// copy open from here on, even if the last answer ends right after.
std::shared_ptr<const TVardokContentFile> SharedCopyOf(const QString& AKey) {
  std::lock_guard lock(gSharedCopiesLock);
  const auto it = gSharedCopies.find(AKey);
  return it == gSharedCopies.end() ? nullptr : it->second.lock();
}
}  // namespace

// Copy and key are both emptied whether or not the key matches, so a second call gives null and a
// copy asked for under a wrong key is let go.
std::shared_ptr<const TVardokContentFile> TakeSharedDocumentCopy(const QString& AKey) {
  std::shared_ptr<const TVardokContentFile> copy = std::exchange(tSharedCopy, nullptr);
  return AKey == std::exchange(tSharedCopyKey, QString()) ? copy : nullptr;
}

void ShareDocumentCopy(const QString& AKey, const std::shared_ptr<const TVardokContentFile>& AFile) {
  std::lock_guard lock(gSharedCopiesLock);
  // Copies whose answers have all gone are forgotten as new ones come.
  std::erase_if(gSharedCopies, [](const auto& AEntry) { return AEntry.second.expired(); });
  // An entry already there is replaced; answers sending the earlier copy hold their own references
  // and carry on.
  gSharedCopies[AKey] = AFile;
}

QString TInterface_DataRequest::ProducePortalDocument(const QString& ARequestParams) {
  TVO_PortalData data;
  data.InitFromRequestString(ARequestParams);
  TVClass_Database* database = nullptr;
  try {
    database = VardokDatabases()->WebServiceDataBaseNeeded(data.DataBase, data.UserName, data.Password, false);
  } catch (...) {
    GraphicPortalState().ErrorState = PortalErrorState_Database;
    throw;
  }
  const QString objectID = data.ObjectIDs.isEmpty() ? QString() : data.ObjectIDs.first();
  QString key;
  // Lets go of a copy that an earlier request on this thread left untaken; otherwise it would stay
  // open and could still be handed out if the lookup below fails.
  tSharedCopy = nullptr;
  const TADCShowDocumentAnswer answer = database->DOCUMENTS_ShowDocument(
      objectID, data.DocumentName, true, [&](const TADCShowDocumentAnswer& AFound) {
        // Database "Main", document 42 and version "3" give "Main #42 3". Another version gets
        // another key, so an old copy is not sent for it.
        key = data.DataBase + QStringLiteral(" #") + QString::number(AFound.DocumentID) + u' ' + AFound.Version;
        // The key is returned as one line of the answer text, where a line break would cut it off.
        // It is cleaned before the lookup, so the key searched for and the key reported are the
        // same.
        for (QChar& c : key)
          if (c.unicode() < 0x20) c = u' ';
        tSharedCopy = SharedCopyOf(key);
        tSharedCopyKey = key;
        // False when an open copy was found: the database then need not write the document out
        // again.
        return !tSharedCopy;
      });
  return answer.ToText() + QStringLiteral("\r\nCopyKey=") + key;
}

TPortalImageResult TInterface_DataRequest::ProducePortalImage(const QString& ARequestParams) {
  TGraphicPortalState& state = GraphicPortalState();
  // Reset before anything can throw, so a failed request does not show the numbers of an earlier
  // image.
  state.LastPageCount = 0;
  state.LastImageWidth = 0;
  state.LastImageHeight = 0;
  // The checked request serves both calls below, so preparing the layout and writing the image see
  // the same cleared file names.
  const TPortalRequest request = ServiceRequest(ARequestParams);
  std::unique_ptr<TVClass_Graphic> graphic = NewGraphic();
  graphic->PORTAL_PrepareLayout(request, true, false);
  return graphic->PORTAL_ProduceImage(request);
}

QVariant TInterface_DataRequest::Execute(const QString& RequestParams) {
  QVariant result;
  InitParams(RequestParams);
  const QString execute = FDataRequestParams.ReadString(QStringLiteral("Params"), QStringLiteral("EXECUTE"), QString());
  // Lives to the end of the function, and so spans whichever operation runs below, also when that
  // one throws.
  TGraphicWebRequestScope webRequest;
  auto is = [&execute](const char* name) { return execute.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  if (is("ProducePortalPage"))
    result = ProducePortalPage(RequestParams);
  else if (is("ProducePortalReport"))
    result = ProducePortalReport(RequestParams);
  else if (is("ProducePortalData"))
    result = ProducePortalData(RequestParams);
  else if (is("ProducePortalDocument"))
    result = ProducePortalDocument(RequestParams);
  else if (is("ProducePortalImage")) {
    const TPortalImageResult image = ProducePortalImage(RequestParams);
    // The type of the result depends on the request: a number for a page count, otherwise the
    // image bytes.
    result = image.PageCountOnly ? QVariant(image.PageCount) : QVariant(image.Data);
  }
  else if (is("ApplicationInfo"))
    result = ApplicationInfo(RequestParams);
  else
    // The message is logged: it never shows the request's password.
    throw EVardokError::CreateResFmt(5163, {PortalRequestTextForLog(RequestParams), QStringLiteral("ProduceData")});
  return result;
}

QString TInterface_DataRequest::ApplicationInfo(const QString& RequestParams) {
  // "\r\n" stands first in the pattern so that one such break does not split into two and leave an
  // empty line between.
  if (StrListGetValue(RequestParams.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))), QStringLiteral("Method")).compare(QLatin1String("GetDatabaseList"), Qt::CaseInsensitive) != 0)
    return QString();
  QString answer;
  TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; i < databases->Count(); ++i) {
    TVClass_Database* database = databases->Database(i);
    if (!database) continue;
    // A database of another type still gets its name line, followed by an empty one: "[Main]
    // \r\n\r\n".
    answer += QLatin1Char('[') + database->DatabaseName() + QStringLiteral("] \r\n");
    // Web callers see the connection without the login's user name and password.
    const TVDOBASDatabase* vdo = database->VDODatabase();
    if (vdo && vdo->VardokDBType() == FDC_DataBase)
      answer += QStringLiteral("FireDACConnection=") + vdo->DatabaseSettings()->ConnectionStringWithoutLogin();
    answer += QStringLiteral("\r\n");
  }
  return answer;
}

QString TInterface_DataRequest::SysInfo(const QString& AParamStr) {
  if (AParamStr.compare(QLatin1String("ProgramDataFolder"), Qt::CaseInsensitive) == 0)
    return VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
  // Compared in exact case, unlike the name above; any other spelling goes on to the helper as a
  // request of its own.
  if (AParamStr == QLatin1String("VardokINIFileName")) return VardokConfig ? VardokConfig->VardokIniFileName() : QString();
  // Plugin callers reach only the procedures open to them (no server configuration).
  THTTP_SystemHelper helper;
  return helper.PLUGIN_ProduceSystemDataResult(AParamStr.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}
