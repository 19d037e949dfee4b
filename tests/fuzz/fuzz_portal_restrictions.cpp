// The restriction check of portal requests against the handler's own resolution of the
// layout, collection or pool file a request names. A pool publishes restricted layouts
// and a restricted collection from its folder (one under a stored name in another case,
// one also under a second, open entry), open ones, an open collection of a restricted
// file, an unpublished collection of another, files no layout publishes, a symbolic and
// hard links to restricted files; its layouts stay from input to input, so a file a
// request met joins them as it does in the service. Input: mode byte (the request type),
// then the values of "LAYOUT" and "LAYOUTLIST". Whatever the check lets pass, for an
// anonymous client or a token that lists every open layout, never draws from a restricted
// file, neither itself nor through a collection.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <iterator>

#include <unistd.h>

#include "core/ini_files.h"
#include "fuzz_common.h"
#include "graphics/document/layout_lists.h"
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
  // The files each collection references, by their files' identities, as they were made.
  QHash<QString, QStringList> CollectionFiles;

  TPool() {
    const QString root = fuzz::TempFolder() + QStringLiteral("/restricted/pool/");
    for (const char* file : {"InternalLog.VLO", "InternalRep.VLO", "Public.vlo", "Loose.vlo", "Loose.VLC",
                             "sub/Inner.vlo"})
      Write(root + QLatin1String(file));
    const auto collection = [&](const char* AFile, const char* ALayoutFile) {
      auto list = TV_Vardok::CreateRoot(TVClass_LayoutReferenceList::StaticClass());
      auto& c = static_cast<TVClass_LayoutReferenceList&>(*list);
      c.SetClassFileName(root + QLatin1String(AFile));
      // A reference by name only: the pool's files are no layouts to load.
      TVClass_LayoutReferences* references = c.LayoutReferences();
      const quint16 id = references->GetFreeID();
      auto* reference = references->AddClassToCollection<TVClass_LayoutReference>();
      reference->SetRealFileName(root + QLatin1String(ALayoutFile));
      reference->SetID(id);
      c.SaveVardokClassToFile(root + QLatin1String(AFile));
      CollectionFiles[TVClass_VardokConfigWebLayouts::LayoutFileIdentity(root + QLatin1String(AFile))]
          << TVClass_VardokConfigWebLayouts::LayoutFileIdentity(root + QLatin1String(ALayoutFile));
    };
    collection("Wells.VLC", "Public.vlo");
    collection("OpenWells.VLC", "InternalRep.VLO");
    collection("Sneaky.VLC", "InternalLog.VLO");
    QFile::link(root + QStringLiteral("InternalLog.VLO"), root + QStringLiteral("Linked.vlo"));
    QFile::link(root + QStringLiteral("Wells.VLC"), root + QStringLiteral("Linked.VLC"));
    ::link(QFile::encodeName(root + QStringLiteral("InternalRep.VLO")).constData(),
           QFile::encodeName(root + QStringLiteral("HardRep.vlo")).constData());
    ::link(QFile::encodeName(root + QStringLiteral("Wells.VLC")).constData(),
           QFile::encodeName(root + QStringLiteral("HardWells.VLC")).constData());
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
    // An open second entry of a restricted file, an open collection of one.
    publish("Report", "InternalRep.VLO", false);
    publish("OpenWells", "OpenWells.VLC", false);
    for (const char* file : {"InternalLog.VLO", "InternalRep.VLO", "Wells.VLC"})
      RestrictedFiles << TVClass_VardokConfigWebLayouts::LayoutFileIdentity(root + QLatin1String(file));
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
    const QString identity = TVClass_VardokConfigWebLayouts::LayoutFileIdentity(drawn);
    if (pool.RestrictedFiles.contains(identity)) __builtin_trap();
    for (const QString& referenced : pool.CollectionFiles.value(identity))
      if (pool.RestrictedFiles.contains(referenced)) __builtin_trap();
  }
}
