#include "service/portal_requests.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "core/config/main_ini.h"
#include "core/config/vardok_config.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "service/config/web_layouts.h"
#include "service/data/system_helper.h"

namespace {

std::unique_ptr<TVClass_Graphic> NewGraphic() {
  return std::unique_ptr<TVClass_Graphic>(
      static_cast<TVClass_Graphic*>(TV_Vardok::CreateRoot(TVClass_Graphic::StaticClass()).release()));
}

}  // namespace

void TInterface_DataRequest::InitParams(const QString& ARequestParams) {
  FDataRequestParams.SetStringsFromString(ARequestParams);
}

QString TInterface_DataRequest::ProducePortalPage(const QString& ARequestParams, bool& ADoResultCaching,
                                                  TVClass_WebCacheConfig* AWebCacheConfig) {
  std::unique_ptr<TVClass_Graphic> graphic = NewGraphic();
  graphic->PORTAL_PrepareLayout(ARequestParams, true, false);
  const QString page = graphic->PORTAL_GetPortalPage(false);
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
  return NewGraphic()->PORTAL_ProduceData(ARequestParams, false);
}

QVariant TInterface_DataRequest::ProducePortalReport(const QString& ARequestParams) {
  const QString file = FDataRequestParams.ReadString(QStringLiteral("Params"), QStringLiteral("LAYOUTLIST"), QString());
  const QString extension = QFileInfo(file).suffix();
  auto load = [&file](TV_Vardok& list) {
    try {
      list.LoadVardokClassFromFile(file, true);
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
  return QVariant();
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
  return database->DOCUMENTS_ShowDocument(objectID, data.DocumentName, true).ToText();
}

QByteArray TInterface_DataRequest::ProducePortalImage(const QString& ARequestParams) {
  TGraphicPortalState& state = GraphicPortalState();
  state.LastPageCount = 0;
  state.LastImageWidth = 0;
  state.LastImageHeight = 0;
  std::unique_ptr<TVClass_Graphic> graphic = NewGraphic();
  graphic->PORTAL_PrepareLayout(ARequestParams, true, false);
  return graphic->PORTAL_ProduceImage(ARequestParams);
}

QVariant TInterface_DataRequest::Execute(const QString& RequestParams) {
  QVariant result;
  InitParams(RequestParams);
  const QString execute = FDataRequestParams.ReadString(QStringLiteral("Params"), QStringLiteral("EXECUTE"), QString());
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
  else if (is("ProducePortalImage"))
    result = ProducePortalImage(RequestParams);
  else if (is("ApplicationInfo"))
    result = ApplicationInfo(RequestParams);
  else
    throw EVardokError::CreateResFmt(5163, {RequestParams, QStringLiteral("ProduceData")});
  return result;
}

QString TInterface_DataRequest::ApplicationInfo(const QString& RequestParams) {
  if (StrListGetValue(RequestParams.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))), QStringLiteral("Method")).compare(QLatin1String("GetDatabaseList"), Qt::CaseInsensitive) != 0)
    return QString();
  QString answer;
  TVClass_Databases* databases = VardokDatabases();
  for (qint32 i = 0; i < databases->Count(); ++i) {
    TVClass_Database* database = databases->Database(i);
    if (!database) continue;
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
  if (AParamStr == QLatin1String("VardokINIFileName")) return VardokConfig ? VardokConfig->VardokIniFileName() : QString();
  // Plugin callers reach only the procedures open to them (no server configuration).
  THTTP_SystemHelper helper;
  return helper.PLUGIN_ProduceSystemDataResult(AParamStr.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}
