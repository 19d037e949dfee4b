// Load on the HTTP road with wrk on loopback: a login, a cached page and a static file,
// against the floor of the HTTP stack measured in the same run: a bare libmicrohttpd
// server with the same threading that answers a fixed buffer of the cached page's size.
// Each case runs wrk for a few seconds and reports requests/s and the 99th percentile.

#include <benchmark/benchmark.h>
#include <microhttpd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "service/http_bridge.h"
#include "service/request_manager.h"
#include "service/request_worker.h"
#include "service/web_module.h"
#include "service/web_token.h"

namespace {
constexpr int kSeconds = 3;
const QByteArray kKey = "bench-key-0123456789";
std::map<std::string, double> gRequestsPerSecond;

class BenchParams : public IVardokRequestParams {
 public:
  bool WebSiteInfoOK() const override { return true; }
  QString PoolName() const override { return QStringLiteral("P1"); }
  QString TmpFileFolder() const override { return QDir::tempPath(); }
  qint32 PageNumber() const override { return 1; }
  qint32 Scale() const override { return 100; }
  qint32 Resolution() const override { return 1000; }
  QString MapName() const override { return QString(); }
  QString QueryFieldsURLEncoded() const override { return QString(); }
  QString LayoutURLName() override { return QString(); }
  void SetJWTUserName(const QString& n) override { FUser = n; }
  QString JWTUserName() const override { return FUser; }

 private:
  QString FUser;
};

// A site with one user, open permission tokens and a page of 8 KiB.
class BenchSite : public IVardokWebSite {
 public:
  BenchSite() {
    QFile f(Root.filePath(QStringLiteral("logo.png")));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, '\x42'));
  }
  QString WebRootPath() const override { return Root.path(); }
  bool FindWebApp(const QString&, QString&) const override { return false; }
  QString BaseURL() const override { return QString(); }
  QString LoginPageHTML() const override { return QString(); }
  QString ErrorPageHTML() const override { return QString(); }
  QString MainPageTitle() const override { return QString(); }
  QByteArray JWTKey() const override { return kKey; }
  bool CheckWebUserLogin(const QString& u, const QString& p) override {
    return u == u"bench" && p == u"secret";
  }
  QString BuildPermissionToken(const QString& user) override { return user; }
  bool CheckPermissionToken(const QString& token, TVardokHTTPRequestType,
                            const TVardokWebRequest&, IVardokRequestParams& params) override {
    params.SetJWTUserName(token);
    return true;
  }
  void AddHTTPError(TVardokErrorCategorie, const QString&, const QString&) override {}
  std::unique_ptr<IVardokRequestParams> CreateRequestParams(const TVardokWebRequest&,
                                                            bool) override {
    return std::make_unique<BenchParams>();
  }
  QString ProducePortalPage(TVClass_HTTP_RequestWorker&, TCacheOption& option) override {
    option = {true, 60, false};
    return Page;
  }
  QTemporaryDir Root;
  QString Page = QString(8192, QLatin1Char('x'));
};

struct TWrkResult {
  double RequestsPerSecond = 0;
  double P99Ms = 0;
};

double ToMs(const QString& value, const QString& unit) {
  const double v = value.toDouble();
  if (unit == u"us") return v / 1000.0;
  if (unit == u"s") return v * 1000.0;
  return v;
}

TWrkResult RunWrk(const QString& url, const QStringList& headers) {
  QStringList args = {u"-t2"_qs, u"-c32"_qs, u"-d%1s"_qs.arg(kSeconds), u"--latency"_qs};
  for (const QString& h : headers) args << u"-H"_qs << h;
  args << url;
  QProcess wrk;
  wrk.start(QStringLiteral("wrk"), args);
  wrk.waitForFinished((kSeconds + 30) * 1000);
  const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
  TWrkResult r;
  const auto rps = QRegularExpression(u"Requests/sec:\\s+([0-9.]+)"_qs).match(out);
  if (rps.hasMatch()) r.RequestsPerSecond = rps.captured(1).toDouble();
  const auto p99 = QRegularExpression(u"99%\\s+([0-9.]+)(us|ms|s)"_qs).match(out);
  if (p99.hasMatch()) r.P99Ms = ToMs(p99.captured(1), p99.captured(2));
  if (out.contains(u"Non-2xx"_qs)) r.RequestsPerSecond = -1;  // a wrong answer is no figure
  return r;
}

void Report(benchmark::State& state, const std::string& name, const TWrkResult& r) {
  state.counters["requests_per_s"] = r.RequestsPerSecond;
  state.counters["p99_ms"] = r.P99Ms;
  gRequestsPerSecond[name] = r.RequestsPerSecond;
  const auto floor = gRequestsPerSecond.find("floor");
  if (floor != gRequestsPerSecond.end() && floor->second > 0 && name != "floor")
    state.counters["ratio_to_floor"] = r.RequestsPerSecond / floor->second;
}

// ---- the floor: bare libmicrohttpd, same threading, answer on the second callback
MHD_Result FloorHandler(void* cls, MHD_Connection* c, const char*, const char*, const char*,
                        const char*, size_t* uploadSize, void** conCls) {
  static int marker;
  if (*conCls == nullptr) {
    *conCls = &marker;
    return MHD_YES;
  }
  *uploadSize = 0;
  const QByteArray* body = static_cast<const QByteArray*>(cls);
  MHD_Response* r = MHD_create_response_from_buffer(size_t(body->size()),
                                                    const_cast<char*>(body->constData()),
                                                    MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html");
  const MHD_Result rc = MHD_queue_response(c, MHD_HTTP_OK, r);
  MHD_destroy_response(r);
  return rc;
}

void BM_Floor_BareLibmicrohttpd(benchmark::State& state) {
  const QByteArray body(8192, 'x');
  MHD_Daemon* d = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr,
                                   nullptr, &FloorHandler, const_cast<QByteArray*>(&body),
                                   MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_END);
  const quint16 port = MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port;
  for (auto _ : state)
    Report(state, "floor", RunWrk(u"http://127.0.0.1:%1/"_qs.arg(port), {}));
  MHD_stop_daemon(d);
}

struct TRoad {
  BenchSite Site;
  std::unique_ptr<TVClass_HTTP_RequestManager> Manager = TVClass_HTTP_RequestManager::CreateRoot();
  TVardokHTTPModule Module{Site, [this] { return Manager.get(); }};
  TVardokHTTPBridge Bridge{[this](TVardokWebRequest& r, TVardokWebResponse& a) {
    Module.HandleRequest(r, a);
  }};
  TRoad() {
    Manager->SetWebSite(&Site);
    Bridge.Start(0, true);
  }
  QString Url(const QString& path) const {
    return u"http://127.0.0.1:%1"_qs.arg(Bridge.Port()) + path;
  }
};

void BM_Login(benchmark::State& state) {
  TRoad road;
  const QString basic = u"Authorization: Basic "_qs + QString::fromLatin1(QByteArray("bench:secret").toBase64());
  for (auto _ : state) Report(state, "login", RunWrk(road.Url(u"/Login"_qs), {basic}));
}

void BM_CachedPage(benchmark::State& state) {
  TRoad road;
  const QString bearer =
      u"Authorization: Bearer "_qs + IssueWebToken(u"bench"_qs, kKey, QDateTime::currentSecsSinceEpoch());
  for (auto _ : state)
    Report(state, "cached", RunWrk(road.Url(u"/GetPage?POOL=P1&LAYOUT=Wells"_qs), {bearer}));
  state.counters["cache_entries"] = double(road.Manager->HTMLCacheCount());
}

void BM_StaticFile(benchmark::State& state) {
  TRoad road;
  for (auto _ : state) Report(state, "static", RunWrk(road.Url(u"/logo.png"_qs), {}));
}
}  // namespace

BENCHMARK(BM_Floor_BareLibmicrohttpd)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Login)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CachedPage)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StaticFile)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
