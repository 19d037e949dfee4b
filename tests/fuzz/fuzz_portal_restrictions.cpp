// The restriction check of portal requests against the handler's own resolution of the
// layout, collection or pool file a request names. A pool publishes restricted layouts
// and a restricted collection from its folder (one under a stored name in another case,
// one also under a second, open entry), open ones, files no layout publishes and a link to
// a restricted file; its layouts stay from input to input, so a file a request met joins
// them as it does in the service. Input: mode byte (the request type), then the values of
// "LAYOUT" and "LAYOUTLIST". Whatever the check lets pass, for an anonymous client or a
// token that lists every open layout, never draws from a restricted file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <iterator>

#include "core/ini_files.h"
#include "fuzz_common.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/config/web_layouts.h"
#include "service/request_params.h"
#include "service/web_request.h"

namespace {

void Write(const QString& AFileName) {
  QDir().mkpath(QFileInfo(AFileName).absolutePath());
  fuzz::WriteFile(AFileName, "x");
}

struct TPool {
  std::unique_ptr<TVClass_HTTP_ServerConfig> Config = TVClass_HTTP_ServerConfig::CreateRoot();
  TVClass_HTTP_Datapool* Pool = nullptr;
  QSet<QString> RestrictedFiles;
  QSet<QString> RestrictedNames{QStringLiteral("Internal"), QStringLiteral("InternalReport"), QStringLiteral("Wells")};

  TPool() {
    const QString root = fuzz::TempFolder() + QStringLiteral("/restricted/pool/");
    for (const char* file : {"InternalLog.VLO", "InternalRep.VLO", "Wells.VLC", "Public.vlo", "Loose.vlo", "Loose.VLC",
                             "sub/Inner.vlo"})
      Write(root + QLatin1String(file));
    QFile::link(root + QStringLiteral("InternalLog.VLO"), root + QStringLiteral("Linked.vlo"));
    QFile::link(root + QStringLiteral("Wells.VLC"), root + QStringLiteral("Linked.VLC"));
    Pool = Config->Datapools()->AddClassToCollection<TVClass_HTTP_Datapool>();
    Pool->SetName(QStringLiteral("Pool"));
    Pool->SetDatapoolRoot(root);
    const auto publish = [&](const char* AName, const char* AFile, bool ARestricted) {
      auto* layout = Pool->Layouts()->AddClassToCollection<TVClass_VardokConfigWebLayout>();
      layout->SetURLName(QLatin1String(AName));
      layout->SetFileName(root + QLatin1String(AFile));
      layout->UserRestrictions()->SetRestrictionsEnabled(ARestricted);
      return layout;
    };
    // Stored by a system that ignores case.
    publish("Internal", "internallog.vlo", true);
    publish("InternalReport", "InternalRep.VLO", true);
    publish("Wells", "Wells.VLC", true);
    publish("Public", "Public.vlo", false)->SetIsStartLayout(true);
    // An open second entry of a restricted file.
    publish("Report", "InternalRep.VLO", false);
    for (const char* file : {"InternalLog.VLO", "InternalRep.VLO", "Wells.VLC"})
      RestrictedFiles << QFileInfo(root + QLatin1String(file)).canonicalFilePath();
  }
};

const TVardokHTTPRequestType kTypes[] = {hrt_GetImage, hrt_GetPortalData, hrt_GetPortalReport, hrt_GetPage,
                                         hrt_ShowDocument};

QString Method(TVardokHTTPRequestType AType) {
  switch (AType) {
    case hrt_GetImage: return QStringLiteral("ProducePortalImage");
    case hrt_GetPortalData: return QStringLiteral("ProducePortalData");
    case hrt_GetPortalReport: return QStringLiteral("ProducePortalReport");
    case hrt_GetPage: return QStringLiteral("ProducePortalPage");
    default: return QStringLiteral("ProducePortalDocument");
  }
}

}  // namespace

VARDOK_FUZZ_TARGET {
  static TPool pool;
  fuzz::TInput in(data, size);
  const TVardokHTTPRequestType type = kTypes[in.Byte() % std::size(kTypes)];
  const QString layout = in.Text();
  const QString list = in.Text();
  TVardokWebRequest request;
  request.QueryFieldsRef() << QStringLiteral("POOL=Pool");
  if (!layout.isEmpty()) request.QueryFieldsRef() << QStringLiteral("LAYOUT=") + layout;
  if (!list.isEmpty()) request.QueryFieldsRef() << QStringLiteral("LAYOUTLIST=") + list;
  // As the worker makes them: images and pages take configured layouts only.
  const bool portal = type == hrt_GetPortalData || type == hrt_GetPortalReport;
  const auto listed = [](const QString& AName) { return !pool.RestrictedNames.contains(AName); };
  for (const bool withToken : {false, true}) {
    TRequestParams params(request, *pool.Config);
    params.PreparePoolInfo(portal);
    bool passes = false;
    if (withToken) {
      try {
        passes = params.DrawnLayoutPermitted(type, listed);
      } catch (const EVardokError&) {
        // The page road answers the error; the portal roads let the handler report it.
        passes = type != hrt_GetPage;
      }
    } else {
      passes = type != hrt_GetPage && !params.PortalRequestRestricted(type);
    }
    if (!passes) continue;
    QString text;
    fuzz::Run([&] { text = params.ToCOMIniParameterString(Method(type), QStringLiteral("http://x")); });
    if (text.isEmpty()) continue;
    TExtMemIniFile ini;
    ini.SetStringsFromString(text);
    if (type == hrt_ShowDocument) continue;
    const QString drawn = ini.ReadString(QStringLiteral("Params"),
                                         type == hrt_GetPortalReport ? QStringLiteral("LAYOUTLIST") : QStringLiteral("LAYOUT"),
                                         QString());
    if (drawn.isEmpty()) continue;
    if (pool.RestrictedFiles.contains(TVClass_VardokConfigWebLayouts::LayoutFileIdentity(drawn))) __builtin_trap();
  }
}
