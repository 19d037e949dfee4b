/*
 * Turns the path and method of a request into a request type and passes the request to the request
 * manager. HandleRequest fetches the manager, then RouteRequest tries the API actions, which may
 * write query fields into the request, and leaves other paths to DefaultRequestType. That fallback
 * tries the path table, then the site's web apps, then the login page or the static-file answer.
 * The web-root functions stand apart from the routing: they turn a path into a name below the
 * root, and that name into an existing file.
 */
#include "service/web_module.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <iterator>

#include "core/file_utils.h"
#include "service/request_manager.h"

// Paths are compared whole and without regard to case: "/getimage" matches, "/GetImage/1" does
// not. The header's declaration repeats the size, so both change together.
const TPathInfoMapping PathInfoMappings[13] = {
    {u"/GetImage", hrt_GetImage},         {u"/GetPortalFile", hrt_GetPortalFile},
    {u"/GetPortalReport", hrt_GetPortalReport}, {u"/GetPortalData", hrt_GetPortalData},
    {u"/ShowDocument", hrt_ShowDocument}, {u"/GetMap", hrt_GetMap},
    {u"/RawData", hrt_RawData},           {u"/SystemData", hrt_SystemData},
    {u"/Login", hrt_Login},               {u"/GetPage", hrt_GetPage},
    {u"/GetData", hrt_GetData},           {u"/SetData", hrt_SetData},
    {u"/NewData", hrt_NewData},
};

namespace {
struct TApiAction {
  const char16_t* Path;
  // When true, HEAD passes as well as GET; another method ends in the 405 answer.
  bool GetOnly;
  TVardokHTTPRequestType RequestType;
  const char16_t* RequestData;  // value of "RequestData" or nullptr
  const char16_t* Flag;         // field set to "True" or nullptr
};

// The module's actions after the default one, in the order of its action list.
const TApiAction ApiActions[] = {
    {u"/api/getobjects", true, hrt_GetData, u"ObjectMeta", nullptr},
    {u"/api/GetGeneralData", true, hrt_GetData, u"ObjectData", u"General"},
    {u"/api/NewGeneralData", true, hrt_NewData, u"ObjectData", nullptr},
    {u"/api/GetProjects", true, hrt_GetData, u"Projects", nullptr},
    {u"/api/GetLayerData", true, hrt_GetData, u"ObjectData", u"LAYER"},
    {u"/api/GetDatasequenceData", true, hrt_GetData, u"ObjectData", u"Datasequence"},
    {u"/api/GetMeasurementData", true, hrt_GetData, u"ObjectData", u"Measurements"},
    {u"/api/GetMap", true, hrt_GetMap, nullptr, nullptr},
    {u"/api/GetMaps", false, hrt_GetMaps, nullptr, nullptr},
    {u"/api/GetMapThumb", false, hrt_GetMapThumb, nullptr, nullptr},
    {u"/api/GetAutoMap", true, hrt_GetAutoMap, nullptr, nullptr},
};
}  // namespace

// "/api/GetMap" gives "api/GetMap", and text before the first slash is dropped.
QString PathAfterFirstSlash(const QString& pathInfo) {
  const qsizetype slash = pathInfo.indexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : pathInfo.mid(slash + 1);
}

QString WebRootFileName(const QString& webRoot, const QString& pathInfo) {
  if (webRoot.isEmpty()) return QString();
  // Stored paths may use "\": both delimiters count, and the resolved name must stay
  // below the root once "." and ".." parts are gone.
  QString rest = PathAfterFirstSlash(pathInfo).trimmed();
  // This must come before cleanPath, which on Unix takes "\" for an ordinary character and would
  // leave "..\x" unresolved.
  rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const QString root = QDir::cleanPath(QDir::fromNativeSeparators(webRoot));
  const QString name = QDir::cleanPath(root + QLatin1Char('/') + rest);
  // The slash at the end of the prefix matters: with the root "/srv/web", "../web2/x" resolves to
  // "/srv/web2/x", which starts with the root's text but lies outside it. A rest of "." resolves
  // to the root itself and is refused too.
  if (rest.isEmpty() || !name.startsWith(root + QLatin1Char('/'))) return QString();
  return name;
}

QString WebRootPageFile(const QString& webRoot, const QString& pathInfo) {
  const QString name = WebRootFileName(webRoot, pathInfo);
  if (name.isEmpty()) return QString();
  // The exact name wins over the page. A directory fails the isFile test, so the ".html" name
  // still gets its turn.
  for (const QString& candidate : {name, name + QStringLiteral(".html")}) {
    const QString found = FindFileIgnoreCase(candidate);
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
  }
  return QString();
}

TVardokHTTPModule::TVardokHTTPModule(IVardokWebSite& site, TManagerSource managerSource)
    : FSite(site), FManagerSource(std::move(managerSource)) {}

TVardokHTTPRequestType TVardokHTTPModule::DefaultRequestType(const QString& pathInfo) const {
  // The table is searched before the web apps, so an app cannot take over one of these paths.
  for (const TPathInfoMapping& m : PathInfoMappings)
    if (pathInfo.compare(QStringView(m.Path), Qt::CaseInsensitive) == 0)
      return m.RequestType;
  const QString rest = PathAfterFirstSlash(pathInfo);
  QString indexPage;
  // Only the hit counts here; the index page found is dropped.
  if (!rest.isEmpty() && FSite.FindWebApp(rest, indexPage)) return hrt_WebApp;
  // Only "/" itself is the login page. Any other path goes to the static-file answer,
  // which sends the web-root file or page it names, answers 404 when there is none and
  // 501 for a name that leaves the web root.
  if (rest.trimmed().isEmpty()) return hrt_GetDefaultPage;
  return hrt_GetUnknownFile;
}

bool TVardokHTTPModule::RouteRequest(TVardokWebRequest& request,
                                     TVardokHTTPRequestType& type) const {
  const QString path = request.PathInfo();
  // Paths of another length are passed over before any character is case-folded.
  static const auto lengths = [] {
    // Filled once, on the first call; entry i belongs to ApiActions[i].
    std::array<qsizetype, std::size(ApiActions)> sizes{};
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = QStringView(ApiActions[i].Path).size();
    return sizes;
  }();
  for (size_t i = 0; i < std::size(ApiActions); ++i) {
    const TApiAction& a = ApiActions[i];
    if (path.size() != lengths[i] || path.compare(QStringView(a.Path), Qt::CaseInsensitive) != 0) continue;
    // The method is tested before a query field is written, so a refused request keeps its fields
    // as sent.
    if (a.GetOnly && request.Method().compare(QStringLiteral("GET"), Qt::CaseInsensitive) != 0 &&
        request.Method().compare(QStringLiteral("HEAD"), Qt::CaseInsensitive) != 0)
      return false;  // the method filter refuses: 405
    // The action's value replaces one sent by the client: "/api/GetLayerData?RequestData=Projects"
    // goes on with RequestData=ObjectData and LAYER=True.
    if (a.RequestData) request.SetQueryValue(u"RequestData", a.RequestData);
    if (a.Flag) request.SetQueryValue(a.Flag, u"True");
    type = a.RequestType;
    return true;
  }
  type = DefaultRequestType(path);
  return true;
}

void TVardokHTTPModule::HandleRequest(TVardokWebRequest& request, TVardokWebResponse& response) {
  TVClass_HTTP_RequestManager* manager = FManagerSource ? FManagerSource() : nullptr;
  // Checked before routing, so without a manager neither the request nor the response is changed.
  if (!manager) return;
  TVardokHTTPRequestType type = hrt_GetDefaultPage;
  if (!RouteRequest(request, type)) {
    response.SetStatusCode(405);
    response.SetCustomHeader(QStringLiteral("Allow"), QStringLiteral("GET, HEAD"));
    response.SetContentType(QStringLiteral("text/plain; charset=utf-8"));
    response.SetContentText(QStringLiteral("Method Not Allowed"));
    return;
  }
  manager->ManageRequest(request, response, type);
}
