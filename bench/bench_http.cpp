// Load on the HTTP road with wrk on loopback, each case beside its floor measured in the
// same run: a bare libmicrohttpd server with the same threading that answers a fixed
// buffer of the case's answer size.
//   login     the service program's "/Login" with its first administrator: the stored
//             salted hash is checked for every request. Its floor is the same bare server
//             checking the same Basic credentials against a PBKDF2-HMAC-SHA256 hash of as
//             many rounds with bare libcrypto before it answers, since the key derivation is
//             the request's work; the bare answer of the token's size is printed beside it;
//   cached    a page answered from the request manager's page cache (the road in this
//             process with the tests' small site, since the program has no page producer),
//             once given a ready answer of the HTTP threads;
//   static    a picture below the service program's web root;
//   projects  the service program's "/api/GetProjects" with a Bearer token;
//   layers    the service program's "/api/GetLayerData" of a borehole of 20 layers, written
//             through the data API as a user writes them, with a Bearer token.
// Each case and its floor run wrk for two seconds in three turns each, the best turn of
// each counting; requests/s, the 99th percentile and the ratio to its floor are
// reported, and the ratios printed once more at the end.

#include <benchmark/benchmark.h>
#include <microhttpd.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/http_bridge.h"
#include "service/request_manager.h"
#include "service/request_worker.h"
#include "service/vardok_service.h"
#include "service/web_module.h"
#include "service/web_token.h"
#include "service/service_program_helpers.h"
#include "service/program_client.h"
#include "service/web_road_fixture.h"

namespace {
constexpr int kSeconds = 2;
constexpr int kTurns = 3;

struct TCaseFigures {
  double RequestsPerSecond = 0;
  double FloorRequestsPerSecond = 0;
  qsizetype Bytes = 0;
  // A case whose floor does more than answer its bytes: that floor's reason, and the bare
  // answer's figure beside it.
  std::string FloorReason;
  double AnswerFloorRequestsPerSecond = 0;
};
std::map<std::string, TCaseFigures> gFigures;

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

TWrkResult RunWrk(const QString& url, const QStringList& headers, int connections) {
  QStringList args = {u"-t2"_qs, u"-c%1"_qs.arg(connections), u"-d%1s"_qs.arg(kSeconds),
                      u"--latency"_qs};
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

constexpr const char* kFloorReason =
    "a bare libmicrohttpd server of the same threading answering a fixed buffer of the answer's size";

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

TWrkResult RunFloorServer(MHD_AccessHandlerCallback handler, void* cls, const QStringList& headers,
                          int connections) {
  MHD_Daemon* d = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, handler,
                                   cls, MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_END);
  const quint16 port = MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port;
  const TWrkResult r = RunWrk(u"http://127.0.0.1:%1/"_qs.arg(port), headers, connections);
  MHD_stop_daemon(d);
  return r;
}

TWrkResult RunFloor(qsizetype bytes, int connections) {
  const QByteArray body(bytes, 'x');
  return RunFloorServer(&FloorHandler, const_cast<QByteArray*>(&body), {}, connections);
}

// ---- the login's floor: Basic credentials checked against a stored PBKDF2-HMAC-SHA256 hash
// with bare libcrypto, then the token's bytes answered (401 for a wrong password)
constexpr const char* kLoginFloorReason =
    "the same bare server checking the Basic credentials against a PBKDF2-HMAC-SHA256 hash of the same "
    "rounds with bare libcrypto, then answering a fixed buffer of the token's size";
constexpr int kLoginRounds = 120000;  // the rounds of every stored web password

struct TLoginFloor {
  QByteArray Body;
  QByteArray User;
  QByteArray Salt = QByteArray(16, '\x5a');
  unsigned char Hash[32] = {};
};

bool DeriveKey(const char* password, size_t size, const QByteArray& salt, unsigned char (&key)[32]) {
  return PKCS5_PBKDF2_HMAC(password, int(size), reinterpret_cast<const unsigned char*>(salt.constData()),
                           int(salt.size()), kLoginRounds, EVP_sha256(), 32, key) == 1;
}

MHD_Result LoginFloorHandler(void* cls, MHD_Connection* c, const char*, const char*, const char*,
                             const char*, size_t* uploadSize, void** conCls) {
  static int marker;
  if (*conCls == nullptr) {
    *conCls = &marker;
    return MHD_YES;
  }
  *uploadSize = 0;
  const TLoginFloor* floor = static_cast<const TLoginFloor*>(cls);
  bool ok = false;
  const char* auth = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION);
  if (auth && std::strncmp(auth, "Basic ", 6) == 0) {
    const QByteArray pair = QByteArray::fromBase64(QByteArray(auth + 6));
    const qsizetype colon = pair.indexOf(':');
    unsigned char key[32];
    ok = colon > 0 && pair.first(colon) == floor->User &&
         DeriveKey(pair.constData() + colon + 1, size_t(pair.size() - colon - 1), floor->Salt, key) &&
         CRYPTO_memcmp(key, floor->Hash, sizeof key) == 0;
  }
  MHD_Response* r = MHD_create_response_from_buffer(ok ? size_t(floor->Body.size()) : 0,
                                                    const_cast<char*>(floor->Body.constData()),
                                                    MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html");
  const MHD_Result rc = MHD_queue_response(c, ok ? MHD_HTTP_OK : MHD_HTTP_UNAUTHORIZED, r);
  MHD_destroy_response(r);
  return rc;
}

TWrkResult RunLoginFloor(qsizetype bytes, const QString& user, const QString& password, const QString& header,
                         int connections) {
  TLoginFloor floor;
  floor.Body = QByteArray(bytes, 'x');
  floor.User = user.toUtf8();
  const QByteArray secret = password.toUtf8();
  if (!DeriveKey(secret.constData(), size_t(secret.size()), floor.Salt, floor.Hash)) return {};
  return RunFloorServer(&LoginFloorHandler, &floor, {header}, connections);
}

// Measures the floor of the answer's size and the case itself, both with as many
// connections, in turns; the best of each is kept, since other work on the machine
// only ever slows a turn down.
// A case whose floor does the request's own work as well gives that floor (AWorkFloor, with its
// reason); the bare answer of its size is then measured beside it.
void MeasureCase(benchmark::State& state, const std::string& name, qsizetype bytes,
                 const QString& url, const QStringList& headers, int connections = 32,
                 const std::function<TWrkResult()>& AWorkFloor = {}, const char* AWorkFloorReason = nullptr) {
  TWrkResult floor, answerFloor, r;
  for (int turn = 0; turn < kTurns; ++turn) {
    const TWrkResult a = RunFloor(bytes, connections);
    const TWrkResult f = AWorkFloor ? AWorkFloor() : a;
    const TWrkResult c = RunWrk(url, headers, connections);
    if (f.RequestsPerSecond > floor.RequestsPerSecond) floor = f;
    if (a.RequestsPerSecond > answerFloor.RequestsPerSecond) answerFloor = a;
    // A wrong answer in any turn spoils the case.
    if (c.RequestsPerSecond < 0 || r.RequestsPerSecond < 0)
      r.RequestsPerSecond = -1;
    else if (c.RequestsPerSecond > r.RequestsPerSecond)
      r = c;
  }
  state.counters["requests_per_s"] = r.RequestsPerSecond;
  state.counters["p99_ms"] = r.P99Ms;
  state.counters["floor_requests_per_s"] = floor.RequestsPerSecond;
  state.counters["bytes"] = double(bytes);
  if (floor.RequestsPerSecond > 0)
    state.counters["ratio_to_floor"] = r.RequestsPerSecond / floor.RequestsPerSecond;
  // The time an answer takes against the floor's, as the other benchmarks give their ratio.
  if (r.RequestsPerSecond > 0) state.counters["x_floor"] = floor.RequestsPerSecond / r.RequestsPerSecond;
  const char* reason = AWorkFloor ? AWorkFloorReason : kFloorReason;
  state.SetLabel(std::string("floor: ") + reason);
  TCaseFigures& figures = gFigures[name];
  figures = {r.RequestsPerSecond, floor.RequestsPerSecond, bytes, {}, 0};
  if (AWorkFloor) {
    state.counters["answer_floor_requests_per_s"] = answerFloor.RequestsPerSecond;
    figures.FloorReason = reason;
    figures.AnswerFloorRequestsPerSecond = answerFloor.RequestsPerSecond;
  }
}

// ---- the road in this process with the test site, its page grown to 8 KiB
class BenchSite : public FakeSite {
 public:
  QString ProducePortalPage(TVClass_HTTP_RequestWorker&, TCacheOption& option) override {
    option = {true, 60, false};
    return QString(8192, QLatin1Char('x'));
  }
};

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

// ---- the service program on a fresh data folder with a picture in its web root
class TProgram {
 public:
  TProgram() {
    // The web root goes into the configuration first; Configure keeps it and adds the ports.
    QDir(FData.path()).mkpath(QStringLiteral("www"));
    SetVardokServiceConfigFileBase(FData.filePath(QStringLiteral("VardokService")));
    {
      auto service = TVClass_VardokService::CreateRoot();
      service->GetHTTP_Server()->ServerConfig()->ResourceConfiguration()->SetPath(
          FData.filePath(QStringLiteral("www")) + QLatin1Char('/'));
      service->SaveAllConfig();
    }
    SetVardokServiceConfigFileBase(QString());
    QFile picture(FData.filePath(QStringLiteral("www/logo.png")));
    if (picture.open(QIODevice::WriteOnly)) picture.write(QByteArray(4096, '\x42'));
    // Nothing reads the program's output while wrk runs: it must not log there.
    FProgram.LogToStderr = false;
    FProgram.Configure();
    Ready = FProgram.Start();
    if (!Ready)
      std::fprintf(stderr, "The service program did not start:\n%s\n", FProgram.Output.constData());
  }
  QString Url(const QString& path) const { return FProgram.Base() + path; }
  const TServiceProgram& Service() const { return FProgram; }
  // "Authorization" of the first administrator, as the program wrote it down.
  QString BasicCredentials() const {
    return u"Authorization: Basic "_qs +
           QString::fromLatin1((u"admin:"_qs + FProgram.AdminPassword()).toUtf8().toBase64());
  }

  bool Ready = false;

 private:
  QTemporaryDir FData;
  TServiceProgram FProgram{FData.path()};
};

std::unique_ptr<TProgram> gProgram;

// Started by the first case that needs it, stopped before the program ends.
TProgram& Program() {
  if (!gProgram) gProgram = std::make_unique<TProgram>();
  return *gProgram;
}

void BM_Login(benchmark::State& state) {
  TProgram& program = Program();
  if (!program.Ready) return state.SkipWithError("the service program did not start");
  const QString basic = program.BasicCredentials();
  const auto token = Curl({u"-H"_qs, basic, program.Url(u"/Login"_qs)});
  if (token.first != u"200") return state.SkipWithError("the login failed");
  // Two connections: wrk logs in from one address without the device cookie, and the
  // password checks hold room for two logins of such an address at once (a proxy's
  // users); more at once are answered 429 "Too many logins are being checked." before
  // any hash work, as a guesser's flood of one address is.
  const qsizetype bytes = token.second.size();
  for (auto _ : state)
    MeasureCase(state, "login", bytes, program.Url(u"/Login"_qs), {basic}, 2,
                [&] { return RunLoginFloor(bytes, u"admin"_qs, program.Service().AdminPassword(), basic, 2); },
                kLoginFloorReason);
}

void BM_CachedPage(benchmark::State& state) {
  TRoad road;
  const QString bearer =
      u"Authorization: Bearer "_qs +
      IssueWebToken(u"bench|GetData"_qs, road.Site.Key, QDateTime::currentSecsSinceEpoch());
  const QString url = road.Url(u"/GetPage?POOL=P1&LAYOUT=Wells"_qs);
  const auto page = Curl({u"-H"_qs, bearer, url});
  for (auto _ : state) MeasureCase(state, "cached", page.second.size(), url, {bearer});
  state.counters["cache_entries"] = double(road.Manager->HTMLCacheCount());
}

void BM_StaticFile(benchmark::State& state) {
  TProgram& program = Program();
  if (!program.Ready) return state.SkipWithError("the service program did not start");
  const QString url = program.Url(u"/logo.png"_qs);
  const auto picture = Curl({url});
  if (picture.first != u"200") return state.SkipWithError("the picture is not served");
  for (auto _ : state) MeasureCase(state, "static", picture.second.size(), url, {});
}

void BM_GetProjects(benchmark::State& state) {
  TProgram& program = Program();
  if (!program.Ready) return state.SkipWithError("the service program did not start");
  const auto token = Curl({u"-H"_qs, program.BasicCredentials(), program.Url(u"/Login"_qs)});
  const QString bearer = u"Authorization: Bearer "_qs + QString::fromLatin1(token.second);
  const QString url = program.Url(u"/api/GetProjects"_qs);
  const auto projects = Curl({u"-H"_qs, bearer, url});
  if (projects.first != u"200") return state.SkipWithError("GetProjects failed");
  for (auto _ : state) MeasureCase(state, "projects", projects.second.size(), url, {bearer});
}
// A borehole with 20 layers of codes the default dictionaries hold, 0.5 m each.
void BM_GetLayerData(benchmark::State& state) {
  TProgram& program = Program();
  if (!program.Ready) return state.SkipWithError("the service program did not start");
  TProgramClient client(program.Service());
  client.LogIn();
  const QString project = client.NewProject(QStringLiteral("Bench"));
  const auto made = client.PostBorehole(project, QStringLiteral("B1"));
  const auto heads = made.first == u"200" ? Rows(ContainerDatasets(QString::fromUtf8(made.second))[0]["Dataset"])
                                          : std::vector<std::map<std::string, nlohmann::json>>();
  if (heads.size() != 1) return state.SkipWithError("the borehole was not written");
  const QString id = QString::fromStdString(heads[0].at("OBJECTID").get<std::string>());
  nlohmann::json rows = nlohmann::json::array();
  const char* const soils[] = {"S", "G", "T"};
  const char* const colours[] = {"BR", "GR"};
  for (int i = 0; i < 20; ++i)
    rows.push_back({0.5 * (i + 1), soils[i % 3], colours[i % 2], "layer " + std::to_string(i + 1)});
  const auto layers = client.Post(QStringLiteral("/SetData?RequestData=ObjectData&LAYER=True&ObjectID=") + id,
                                  nlohmann::json{{"Format", "VardokMemTable"},
                                                 {"Version", 1},
                                                 {"Fields", {{{"Name", "DEPTH"}, {"Type", "Float"}},
                                                             {{"Name", "SOIL"}, {"Type", "String"}},
                                                             {{"Name", "COLOR"}, {"Type", "String"}},
                                                             {{"Name", "LAYDESC"}, {"Type", "String"}}}},
                                                 {"Rows", rows}});
  if (layers.first != u"200") return state.SkipWithError("the layers were not written");
  const QString bearer = u"Authorization: Bearer "_qs + client.Token;
  const QString url = program.Url(u"/api/GetLayerData?ObjectID="_qs + id);
  const auto answer = Curl({u"-H"_qs, bearer, url});
  const auto read = answer.first == u"200" ? Rows(ContainerDatasets(QString::fromUtf8(answer.second))[0]["Dataset"])
                                           : std::vector<std::map<std::string, nlohmann::json>>();
  if (read.size() != 20) return state.SkipWithError("GetLayerData did not answer the 20 layers");
  for (auto _ : state) MeasureCase(state, "layers", answer.second.size(), url, {bearer});
}
}  // namespace

BENCHMARK(BM_Login)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CachedPage)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_StaticFile)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GetProjects)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GetLayerData)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gProgram.reset();
  std::printf("\nHTTP road against its floor (%s):\n", kFloorReason);
  for (const auto& [name, f] : gFigures) {
    std::printf("  %-9s %6lld bytes  %10.0f req/s  floor %10.0f req/s  ratio %.3g  (time an answer takes: %.3gx "
                "the floor's)\n",
                name.c_str(), static_cast<long long>(f.Bytes), f.RequestsPerSecond, f.FloorRequestsPerSecond,
                f.FloorRequestsPerSecond > 0 ? f.RequestsPerSecond / f.FloorRequestsPerSecond : 0.0,
                f.RequestsPerSecond > 0 ? f.FloorRequestsPerSecond / f.RequestsPerSecond : 0.0);
    if (!f.FloorReason.empty())
      std::printf("            its floor: %s; the bare answer alone %.0f req/s (%.3gx)\n", f.FloorReason.c_str(),
                  f.AnswerFloorRequestsPerSecond,
                  f.RequestsPerSecond > 0 ? f.AnswerFloorRequestsPerSecond / f.RequestsPerSecond : 0.0);
  }
  FreeMessageTables();
  return 0;
}
