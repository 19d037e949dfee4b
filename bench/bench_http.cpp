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
//             through the data API as a user writes them, with a Bearer token. Its floor is the
//             same bare server doing that request's work with the bare libraries: the token's
//             HMAC-SHA256 signature (compared in constant time), issuer and expiry and the
//             object id's HMAC tag checked with bare libcrypto, the 20 rows read from the
//             program's own database file with bare sqlite3 (a connection and prepared
//             statements per server thread) and the same JSON written by a plain writer, since
//             the token and tag checks, the database read and the JSON are the request's work;
//             its answer is compared byte for byte with the program's before it is measured, and
//             the bare answer of the same size is printed beside it, and the same floor
//             with its requests' work (after the headers, up to the answer queued) one
//             request at a time under one lock, as the program runs requests.
// Each case and its floor run wrk for two seconds in three turns each, the best turn of
// each counting; requests/s, the 99th percentile and the ratio to its floor are
// reported, and the ratios printed once more at the end. For the cases of the service
// program the processor time of its threads over the case's best turn is given besides,
// in parts of a core: the executor, the HTTP threads and every other thread (what hands
// answers back, watches deadlines or waits for work), which should stay under a tenth of
// a core, since on a shared machine any more is taken from the work. wrk's own processor
// time is given for the best turns of the case and its floor: where both took nearly all of
// its threads, the client set the pace of both, and the ratio says how the answers reach a
// saturated client (one answer per wake-up of a server thread costs it more than several)
// rather than what they cost the server.

#include <benchmark/benchmark.h>
#include <microhttpd.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bench_check.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/datapools.h"
#include "service/config/server_config.h"
#include "service/embedded_default.h"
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
const int kSeconds = BenchShort() ? 1 : 2;
const int kTurns = BenchRepetitions(3);

// The processor time the program's threads took over a run, in parts of one core.
struct TThreadShares {
  double Executor = 0;
  double HTTP = 0;
  double Others = 0;
  // The busiest of the others, by name and thread id.
  std::string BusiestOther;
  double BusiestOtherShare = 0;
  bool Measured = false;
};

struct TCaseFigures {
  TThreadShares Threads;
  double RequestsPerSecond = 0;
  double FloorRequestsPerSecond = 0;
  qsizetype Bytes = 0;
  // A case whose floor does more than answer its bytes: that floor's reason, and the bare
  // answer's figure beside it.
  std::string FloorReason;
  double AnswerFloorRequestsPerSecond = 0;
  // The work floor with its requests' work one at a time (0: not measured).
  double OneAtATimeRequestsPerSecond = 0;
  // wrk's processor time over the best turns of the case and of its floor.
  double ClientCores = 0;
  double FloorClientCores = 0;
};
std::map<std::string, TCaseFigures> gFigures;

struct TWrkResult {
  double RequestsPerSecond = 0;
  double P99Ms = 0;
  // The processor time wrk took, in parts of a core: at its threads' count it was the
  // limit, and the figure says how fast answers reach a saturated client rather than what
  // they cost the server.
  double ClientCores = 0;
};

// The load generator's threads.
constexpr int kWrkThreads = 2;

// User and system time of the children waited for so far, in seconds.
double ChildrenSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ToMs(const QString& value, const QString& unit) {
  const double v = value.toDouble();
  if (unit == u"us") return v / 1000.0;
  if (unit == u"s") return v * 1000.0;
  return v;
}

TWrkResult RunWrk(const QString& url, const QStringList& headers, int connections) {
  QStringList args = {u"-t%1"_qs.arg(kWrkThreads), u"-c%1"_qs.arg(connections), u"-d%1s"_qs.arg(kSeconds),
                      u"--latency"_qs};
  for (const QString& h : headers) args << u"-H"_qs << h;
  args << url;
  QProcess wrk;
  // wrk is the only child that ends meanwhile.
  const double childrenBefore = ChildrenSeconds();
  QElapsedTimer clock;
  clock.start();
  wrk.start(QStringLiteral("wrk"), args);
  wrk.waitForFinished((kSeconds + 30) * 1000);
  const double wall = double(clock.nsecsElapsed()) / 1e9;
  const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
  TWrkResult r;
  const auto rps = QRegularExpression(u"Requests/sec:\\s+([0-9.]+)"_qs).match(out);
  if (rps.hasMatch()) r.RequestsPerSecond = rps.captured(1).toDouble();
  const auto p99 = QRegularExpression(u"99%\\s+([0-9.]+)(us|ms|s)"_qs).match(out);
  if (p99.hasMatch()) r.P99Ms = ToMs(p99.captured(1), p99.captured(2));
  if (out.contains(u"Non-2xx"_qs)) r.RequestsPerSecond = -1;  // a wrong answer is no figure
  if (wall > 0) r.ClientCores = (ChildrenSeconds() - childrenBefore) / wall;
  return r;
}

// User and system time of each thread of the process, by thread id, with its name.
std::map<std::string, std::pair<std::string, double>> ThreadTimes(qint64 APid) {
  std::map<std::string, std::pair<std::string, double>> times;
  const double tick = double(::sysconf(_SC_CLK_TCK));
  const QString folder = u"/proc/%1/task"_qs.arg(APid);
  for (const QString& tid : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(folder + u'/' + tid + u"/stat"_qs);
    QFile comm(folder + u'/' + tid + u"/comm"_qs);
    if (!stat.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly)) continue;
    // The fields after the name in parentheses: state is the third field, utime the 14th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) continue;
    times[tid.toStdString()] = {comm.readAll().trimmed().toStdString(),
                                (fields[11].toDouble() + fields[12].toDouble()) / tick};
  }
  return times;
}

TThreadShares SharesBetween(const std::map<std::string, std::pair<std::string, double>>& ABefore,
                            const std::map<std::string, std::pair<std::string, double>>& AAfter, double ASeconds) {
  TThreadShares shares;
  shares.Measured = ASeconds > 0;
  for (const auto& [tid, named] : AAfter) {
    const auto before = ABefore.find(tid);
    const double share = (named.second - (before == ABefore.end() ? 0.0 : before->second.second)) / ASeconds;
    if (named.first == "vardok-executor") {
      shares.Executor += share;
    } else if (named.first == "MHD-worker") {
      shares.HTTP += share;
    } else {
      shares.Others += share;
      if (share > shares.BusiestOtherShare) {
        shares.BusiestOtherShare = share;
        shares.BusiestOther = named.first + " " + tid;
      }
    }
  }
  return shares;
}

// wrk's run of the case, and what the program's threads took over it.
TWrkResult RunWrkWatched(const QString& url, const QStringList& headers, int connections, qint64 APid,
                         TThreadShares& AShares) {
  if (APid <= 0) return RunWrk(url, headers, connections);
  const auto before = ThreadTimes(APid);
  QElapsedTimer clock;
  clock.start();
  const TWrkResult r = RunWrk(url, headers, connections);
  AShares = SharesBetween(before, ThreadTimes(APid), double(clock.nsecsElapsed()) / 1e9);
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
  // Broken on purpose, it answers 200 without a body, or ("status") 404.
  const bool empty = BenchBreakFloor();
  MHD_Response* r = MHD_create_response_from_buffer(empty ? 0 : size_t(body->size()),
                                                    const_cast<char*>(body->constData()),
                                                    MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html");
  const MHD_Result rc = MHD_queue_response(c, BenchBreakFloor("status") ? MHD_HTTP_NOT_FOUND : MHD_HTTP_OK, r);
  MHD_destroy_response(r);
  return rc;
}

// A bare server of the same threading: four threads, each polling its connections with epoll.
MHD_Daemon* StartFloorServer(MHD_AccessHandlerCallback handler, void* cls) {
  return MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, handler, cls,
                          MHD_OPTION_THREAD_POOL_SIZE, 4u, MHD_OPTION_END);
}

QString FloorUrl(MHD_Daemon* d, const QString& pathAndQuery) {
  return u"http://127.0.0.1:%1"_qs.arg(MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port) + pathAndQuery;
}

// The floor's answer, asked once before wrk runs: 200 with a body of the case's size, as
// the case answers; else the run fails and the floor has no figure.
TWrkResult RunFloorServer(MHD_AccessHandlerCallback handler, void* cls, const QStringList& headers,
                          int connections, qsizetype bytes, const QString& pathAndQuery = u"/"_qs) {
  MHD_Daemon* d = StartFloorServer(handler, cls);
  QStringList curl;
  for (const QString& h : headers) curl << u"-H"_qs << h;
  const auto answer = Curl(curl << FloorUrl(d, pathAndQuery));
  TWrkResult r;
  if (answer.first != u"200" || answer.second.size() != bytes)
    BenchFail(u"the floor answered %1 with %2 bytes, not 200 with %3"_qs.arg(answer.first).arg(answer.second.size()).arg(bytes));
  else
    r = RunWrk(FloorUrl(d, pathAndQuery), headers, connections);
  MHD_stop_daemon(d);
  return r;
}

TWrkResult RunFloor(qsizetype bytes, int connections) {
  const QByteArray body(bytes, 'x');
  return RunFloorServer(&FloorHandler, const_cast<QByteArray*>(&body), {}, connections, bytes);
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
  return RunFloorServer(&LoginFloorHandler, &floor, {header}, connections, bytes);
}

// ---- the layer data's floor: what GetLayerData does, with bare libcrypto and sqlite3 on the
// same bare server. The token's key lives only in the program's memory, so the floor signs
// a token of its own of the same claims (so of the same length) with a key of its own; the
// object id is the one the program handed out, checked with the id secret of the program's
// data folder and the run's 16-bit scrambling key, which the floor finds once from that id.
constexpr const char* kLayerFloorReason =
    "the same bare server checking the Bearer token (HMAC-SHA256, issuer and expiry) and the object id's tag "
    "(HMAC-SHA256) with bare libcrypto, reading the layer rows from the program's database file with bare "
    "sqlite3 (a connection and prepared statements per server thread) and writing the same JSON";

// The only header the service issues ({"alg":"HS256","typ":"JWT"}): a token naming anything
// else is refused, as the service refuses every algorithm but HS256.
constexpr std::string_view kTokenHeader = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9";
constexpr size_t kTagDigits = 24;      // the hexadecimal digits of an object id's tag
constexpr size_t kMaxIdDigits = 128;   // a scrambled id of at most 64 bytes
constexpr quint16 kScrambleMultiplier = 28491;
constexpr quint16 kScrambleAddend = 14887;

struct TLayerFloor {
  QByteArray TokenKey;
  QByteArray TagSecret;
  quint16 IdKey = 0;
  std::string Database;
  // The answer's text up to its rows: the same for every answer of the table.
  std::string Head;
  std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> Macs{EVP_MAC_fetch(nullptr, "HMAC", nullptr), &EVP_MAC_free};
  EVP_MAC* Mac = Macs.get();
  // With it the request's work (after the headers are read, up to the answer queued) runs
  // one request at a time under this lock, as the program runs its requests; the HTTP
  // threads still read and send side by side.
  std::mutex* OneAtATime = nullptr;
};

// HMAC-SHA256 with a context keyed once and started again for each message.
class TFloorMac {
 public:
  TFloorMac(EVP_MAC* AMac, const QByteArray& AKey) : FCtx(EVP_MAC_CTX_new(AMac)) {
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    FReady = FCtx && EVP_MAC_init(FCtx, reinterpret_cast<const unsigned char*>(AKey.constData()), size_t(AKey.size()),
                                  params) == 1;
  }
  ~TFloorMac() { EVP_MAC_CTX_free(FCtx); }
  TFloorMac(const TFloorMac&) = delete;
  TFloorMac& operator=(const TFloorMac&) = delete;
  bool Sign(const void* APrefix, size_t APrefixSize, const void* AData, size_t ASize, unsigned char (&AOut)[32]) {
    size_t size = 0;
    return FReady && EVP_MAC_init(FCtx, nullptr, 0, nullptr) == 1 &&
           EVP_MAC_update(FCtx, static_cast<const unsigned char*>(APrefix), APrefixSize) == 1 &&
           EVP_MAC_update(FCtx, static_cast<const unsigned char*>(AData), ASize) == 1 &&
           EVP_MAC_final(FCtx, AOut, &size, sizeof AOut) == 1 && size == sizeof AOut;
  }

 private:
  EVP_MAC_CTX* FCtx;
  bool FReady = false;
};

// Strict base64url without padding, as the service decodes it; false for anything else.
bool DecodeBase64Url(std::string_view AText, std::string& AOut) {
  static const auto kValues = [] {
    std::array<signed char, 256> v{};
    v.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return v;
  }();
  if (AText.size() % 4 == 1) return false;
  AOut.resize(AText.size() * 3 / 4);
  char* out = AOut.data();
  unsigned bits = 0;
  int count = 0;
  for (const char c : AText) {
    const int v = kValues[static_cast<unsigned char>(c)];
    if (v < 0) return false;
    bits = (bits << 6) | unsigned(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      *out++ = char((bits >> count) & 0xFF);
    }
  }
  return out == AOut.data() + AOut.size();
}

// "Bearer <token>": the service's header, a signature that verifies with the key (compared in
// constant time), the service's issuer and an expiry after now. The claims are the signer's
// own once the signature verifies, so their members are looked up in the text.
bool FloorTokenValid(TFloorMac& AMac, const char* AHeader, std::string& AClaims) {
  if (!AHeader || std::strncmp(AHeader, "Bearer ", 7) != 0) return false;
  const std::string_view token(AHeader + 7);
  const size_t dot = token.find('.');
  const size_t dot2 = dot == std::string_view::npos ? dot : token.find('.', dot + 1);
  if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos) return false;
  if (token.substr(0, dot) != kTokenHeader) return false;
  std::string& signature = AClaims;  // decoded first, compared, then the buffer holds the claims
  unsigned char expected[32];
  if (!DecodeBase64Url(token.substr(dot2 + 1), signature) || signature.size() != sizeof expected ||
      !AMac.Sign(token.data(), dot2, nullptr, 0, expected) ||
      CRYPTO_memcmp(expected, signature.data(), sizeof expected) != 0)
    return false;
  if (!DecodeBase64Url(token.substr(dot + 1, dot2 - dot - 1), AClaims)) return false;
  if (AClaims.find("\"iss\":\"VardokWebServer\"") == std::string::npos) return false;
  const size_t exp = AClaims.find("\"exp\":");
  if (exp == std::string::npos) return false;
  long long expires = 0;
  const char* at = AClaims.data() + exp + 6;
  const auto parsed = std::from_chars(at, AClaims.data() + AClaims.size(), expires);
  return parsed.ec == std::errc() && expires > static_cast<long long>(std::time(nullptr));
}

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The object id that the text names: upper-case hexadecimal of the scrambled id and its tag,
// an HMAC-SHA256 under the id secret over the run's key and the scrambled digits, compared in
// constant time; then the id unscrambled. False for anything else.
bool FloorObjectId(TFloorMac& AMac, quint16 AKey, const char* AText, char (&AId)[kMaxIdDigits / 2], size_t& ASize) {
  if (!AText) return false;
  std::string_view text(AText);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() <= kTagDigits || text.size() > kTagDigits + kMaxIdDigits || (text.size() - kTagDigits) % 2) return false;
  char digits[kTagDigits + kMaxIdDigits];
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    digits[i] = c;
  }
  const size_t scrambled = text.size() - kTagDigits;
  const unsigned char key[2] = {static_cast<unsigned char>(AKey >> 8), static_cast<unsigned char>(AKey & 0xFF)};
  unsigned char mac[32];
  if (!AMac.Sign(key, 2, digits, scrambled, mac)) return false;
  static const char* const kHex = "0123456789ABCDEF";
  char tag[kTagDigits];
  for (size_t i = 0; i < kTagDigits / 2; ++i) {
    tag[2 * i] = kHex[mac[i] >> 4];
    tag[2 * i + 1] = kHex[mac[i] & 0xF];
  }
  if (CRYPTO_memcmp(tag, digits + scrambled, kTagDigits) != 0) return false;
  quint16 k = AKey;
  ASize = scrambled / 2;
  for (size_t i = 0; i < ASize; ++i) {
    const auto c = static_cast<quint8>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
    AId[i] = char(c ^ quint8(k >> 8));
    k = quint16((quint32(k) + c) * kScrambleMultiplier + kScrambleAddend);
    // An id of this run is printable text: an id of another run's key unscrambles to noise.
    if (static_cast<unsigned char>(AId[i]) < 0x20 || AId[i] == 0x7F) return false;
  }
  return ASize >= 10;
}

// A text value as the answer writes it.
void AppendFloorText(std::string& AOut, const char* AData, size_t ASize) {
  static const char* const kHex = "0123456789abcdef";
  AOut += '"';
  size_t run = 0;
  for (size_t i = 0; i < ASize; ++i) {
    const unsigned char c = static_cast<unsigned char>(AData[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    AOut.append(AData + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': AOut += "\\\""; break;
      case '\\': AOut += "\\\\"; break;
      case '\b': AOut += "\\b"; break;
      case '\f': AOut += "\\f"; break;
      case '\n': AOut += "\\n"; break;
      case '\r': AOut += "\\r"; break;
      case '\t': AOut += "\\t"; break;
      default:
        AOut += "\\u00";
        AOut += kHex[c >> 4];
        AOut += kHex[c & 0xF];
        break;
    }
  }
  AOut.append(AData + run, ASize - run);
  AOut += '"';
}

// The object's type and keys, then its layers in their order: the shown columns only.
constexpr const char* kFloorTypeSQL = "SELECT LOCTYPE, PRJ_ID, LOCID FROM VARDOK_LOC_LOCREG WHERE INVID = ?1";
constexpr const char* kFloorLayerSQL =
    "SELECT DEPTH, SOIL, COLOR, LAYDESC FROM VARDOK_LOC_BORELAY WHERE PRJ_ID = ?1 AND LOCID = ?2 ORDER BY RECID";
constexpr std::string_view kFloorLayerType = "BORE";

// What a server thread keeps: its connection, both statements prepared and both keys' contexts.
struct TLayerFloorThread {
  explicit TLayerFloorThread(const TLayerFloor& AFloor)
      : Floor(&AFloor), Token(AFloor.Mac, AFloor.TokenKey), Tag(AFloor.Mac, AFloor.TagSecret) {
    Ready = sqlite3_open_v2(AFloor.Database.c_str(), &Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v3(Db, kFloorTypeSQL, -1, SQLITE_PREPARE_PERSISTENT, &Type, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v3(Db, kFloorLayerSQL, -1, SQLITE_PREPARE_PERSISTENT, &Layers, nullptr) == SQLITE_OK;
    Claims.reserve(4096);
  }
  ~TLayerFloorThread() {
    sqlite3_finalize(Layers);
    sqlite3_finalize(Type);
    sqlite3_close_v2(Db);
  }
  TLayerFloorThread(const TLayerFloorThread&) = delete;
  TLayerFloorThread& operator=(const TLayerFloorThread&) = delete;

  const TLayerFloor* Floor;
  TFloorMac Token, Tag;
  sqlite3* Db = nullptr;
  sqlite3_stmt* Type = nullptr;
  sqlite3_stmt* Layers = nullptr;
  std::string Claims;
  bool Ready = false;
};

// The rows after the head, and the answer closed, in the container's indented form.
bool WriteFloorLayers(sqlite3_stmt* ALayers, std::string& AOut) {
  constexpr std::string_view kRow = "\n                        [";
  constexpr std::string_view kValue = "\n                            ";
  constexpr std::string_view kRowEnd = "\n                        ]";
  bool any = false;
  char number[32];
  int rc;
  while ((rc = sqlite3_step(ALayers)) == SQLITE_ROW) {
    if (any) AOut += ',';
    any = true;
    AOut += kRow;
    // DEPTH a number, the others texts.
    for (int c = 0; c < 4; ++c) {
      if (c) AOut += ',';
      AOut += kValue;
      if (sqlite3_column_type(ALayers, c) == SQLITE_NULL) {
        AOut += "null";
      } else if (c == 0) {
        const double depth = sqlite3_column_double(ALayers, 0);
        if (std::isfinite(depth))
          AOut.append(number, size_t(nlohmann::detail::to_chars(number, number + sizeof number, depth) - number));
        else
          AOut += "null";
      } else {
        AppendFloorText(AOut, reinterpret_cast<const char*>(sqlite3_column_text(ALayers, c)),
                        size_t(sqlite3_column_bytes(ALayers, c)));
      }
    }
    AOut += kRowEnd;
  }
  if (any) AOut += "\n                    ";
  AOut += "]\n                }\n            }\n        ]\n    }\n}";
  return rc == SQLITE_DONE;
}

MHD_Result FloorAnswer(MHD_Connection* AConnection, unsigned AStatus, std::string* ABody) {
  MHD_Response* r =
      ABody ? MHD_create_response_from_buffer_with_free_callback_cls(
                  ABody->size(), ABody->data(), [](void* body) { delete static_cast<std::string*>(body); }, ABody)
            : MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
  if (ABody) MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
  const MHD_Result rc = MHD_queue_response(AConnection, AStatus, r);
  MHD_destroy_response(r);
  return rc;
}

MHD_Result LayerFloorHandler(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                             const char*, size_t* uploadSize, void** conCls) {
  static int marker;
  if (*conCls == nullptr) {
    *conCls = &marker;
    return MHD_YES;
  }
  *uploadSize = 0;
  const TLayerFloor* floor = static_cast<const TLayerFloor*>(cls);
  std::unique_lock<std::mutex> serial;
  if (floor->OneAtATime) serial = std::unique_lock(*floor->OneAtATime);
  thread_local std::unique_ptr<TLayerFloorThread> own;
  if (!own || own->Floor != floor) own = std::make_unique<TLayerFloorThread>(*floor);
  TLayerFloorThread& t = *own;
  if (!t.Ready) return FloorAnswer(c, MHD_HTTP_INTERNAL_SERVER_ERROR, nullptr);
  if (std::strcmp(method, "GET") != 0) return FloorAnswer(c, MHD_HTTP_METHOD_NOT_ALLOWED, nullptr);
  if (strcasecmp(url, "/api/GetLayerData") != 0) return FloorAnswer(c, MHD_HTTP_NOT_FOUND, nullptr);
  if (!FloorTokenValid(t.Token, MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION),
                       t.Claims))
    return FloorAnswer(c, MHD_HTTP_FORBIDDEN, nullptr);
  char id[kMaxIdDigits / 2];
  size_t idSize = 0;
  if (!FloorObjectId(t.Tag, floor->IdKey, MHD_lookup_connection_value(c, MHD_GET_ARGUMENT_KIND, "ObjectID"), id, idSize))
    return FloorAnswer(c, MHD_HTTP_BAD_REQUEST, nullptr);
  sqlite3_bind_text(t.Type, 1, id, int(idSize), SQLITE_STATIC);
  unsigned status = MHD_HTTP_NOT_FOUND;
  auto* body = new std::string;
  if (sqlite3_step(t.Type) == SQLITE_ROW) {
    std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(t.Type, 0)),
                          size_t(sqlite3_column_bytes(t.Type, 0)));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (type == kFloorLayerType) {
      // The registry's key texts stay valid until its statement is reset, after the layers.
      sqlite3_bind_text(t.Layers, 1, reinterpret_cast<const char*>(sqlite3_column_text(t.Type, 1)),
                        sqlite3_column_bytes(t.Type, 1), SQLITE_STATIC);
      sqlite3_bind_int64(t.Layers, 2, sqlite3_column_int64(t.Type, 2));
      body->reserve(floor->Head.size() + 4096);
      body->append(floor->Head);
      status = WriteFloorLayers(t.Layers, *body) ? MHD_HTTP_OK : MHD_HTTP_INTERNAL_SERVER_ERROR;
      sqlite3_reset(t.Layers);
    }
  }
  sqlite3_reset(t.Type);
  if (status != MHD_HTTP_OK) {
    delete body;
    body = nullptr;
  }
  return FloorAnswer(c, status, body);
}

// ---- the layer floor made ready and checked against the program's answer

// The run's scrambling key of an id the program handed out: the one whose tag matches.
quint16 FindIdKey(TLayerFloor& AFloor, const QByteArray& AEncoded) {
  if (AEncoded.size() <= qsizetype(kTagDigits)) return 0;
  TFloorMac mac(AFloor.Mac, AFloor.TagSecret);
  const QByteArray scrambled = AEncoded.first(AEncoded.size() - qsizetype(kTagDigits));
  const QByteArray tag = AEncoded.last(qsizetype(kTagDigits));
  for (unsigned key = 1; key < 0x10000; ++key) {
    const unsigned char prefix[2] = {static_cast<unsigned char>(key >> 8), static_cast<unsigned char>(key & 0xFF)};
    unsigned char digest[32];
    if (!mac.Sign(prefix, 2, scrambled.constData(), size_t(scrambled.size()), digest)) return 0;
    if (QByteArray(reinterpret_cast<const char*>(digest), 12).toHex().toUpper() == tag) return quint16(key);
  }
  return 0;
}

// The answer's text up to its rows, with the fields as the table declares them.
bool WriteLayerFloorHead(TLayerFloor& AFloor) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_open_v2(AFloor.Database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, kFloorLayerSQL, -1, &stmt, nullptr) == SQLITE_OK;
  std::string& head = AFloor.Head;
  head =
      "{\n    \"TVClass_VardokDataContainer\": {\n        \"VardokDatasets\": [\n            {\n"
      "                \"Descriptor\": \"BORELAY\",\n                \"DataFormat\": 3,\n"
      "                \"Dataset\": {\n                    \"Format\": \"VardokMemTable\",\n"
      "                    \"Version\": 1,\n                    \"Fields\": [";
  for (int c = 0; ok && c < sqlite3_column_count(stmt); ++c) {
    const char* declared = sqlite3_column_decltype(stmt, c);
    const std::string_view type = declared ? declared : "";
    std::string shown, size = "0";
    if (type == "FLOAT") {
      shown = "Float";
    } else if (type.starts_with("VARCHAR(") && type.ends_with(")")) {
      shown = "WideString";
      size = std::string(type.substr(8, type.size() - 9));
    } else {
      ok = false;
      break;
    }
    head += c ? ",\n" : "\n";
    head += "                        {\n                            \"Name\": \"";
    head += sqlite3_column_name(stmt, c);
    head += "\",\n                            \"Type\": \"" + shown + "\",\n                            \"Size\": " + size +
            "\n                        }";
  }
  head += "\n                    ],\n                    \"Rows\": [";
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  return ok;
}

// A token of the same claims as the program's (so of its length), signed with the floor's key.
QString FloorToken(const QString& AProgramToken, const QByteArray& AKey, qint64 AIssuedAt = -1) {
  const QList<QByteArray> parts = AProgramToken.toLatin1().split('.');
  QByteArray claims;
  if (parts.size() != 3 || !Base64UrlDecode(parts[1], claims)) return QString();
  const nlohmann::json parsed = nlohmann::json::parse(claims.toStdString(), nullptr, false);
  if (!parsed.is_object() || !parsed.contains("sub") || !parsed.contains("iat")) return QString();
  return IssueWebToken(QString::fromStdString(parsed["sub"].get<std::string>()), AKey,
                       AIssuedAt >= 0 ? AIssuedAt : parsed["iat"].get<qint64>());
}

// Status line, headers and body of a GET, as curl gives them.
struct TFloorReply {
  QString Status;
  QByteArray ContentType;
  QByteArray Body;
};
TFloorReply CurlReply(const QString& ABearer, const QString& AUrl) {
  const auto r = Curl({u"-D"_qs, u"-"_qs, u"-H"_qs, u"Authorization: Bearer "_qs + ABearer, AUrl});
  TFloorReply reply{r.first, {}, r.second};
  const qsizetype end = r.second.indexOf("\r\n\r\n");
  if (end < 0) return reply;
  reply.Body = r.second.mid(end + 4);
  for (const QByteArray& line : r.second.first(end).split('\n'))
    if (line.toLower().startsWith("content-type:")) reply.ContentType = line.mid(13).trimmed();
  return reply;
}

// Empty when the floor answers the request as the program does and refuses what the program
// refuses: a changed signature, an expired token and a changed tag.
QString CheckLayerFloor(TLayerFloor& AFloor, const QString& AFloorToken, const QString& AProgramToken,
                        const QString& AProgramUrl, const QString& APathAndQuery, const QString& AId) {
  const TFloorReply program = CurlReply(AProgramToken, AProgramUrl);
  MHD_Daemon* d = StartFloorServer(&LayerFloorHandler, &AFloor);
  const TFloorReply floor = CurlReply(AFloorToken, FloorUrl(d, APathAndQuery));
  QString tampered = AFloorToken;
  tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == u'A' ? u'B' : u'A';
  const QString expired = FloorToken(AProgramToken, AFloor.TokenKey, QDateTime::currentSecsSinceEpoch() - 2 * WebTokenLifetime);
  QString otherTag = AId;
  otherTag[otherTag.size() - 1] = otherTag[otherTag.size() - 1] == u'0' ? u'1' : u'0';
  const QString path = APathAndQuery.left(APathAndQuery.indexOf(AId));
  const QString refusals = CurlReply(tampered, FloorUrl(d, APathAndQuery)).Status + u' ' +
                           CurlReply(expired, FloorUrl(d, APathAndQuery)).Status + u' ' +
                           CurlReply(AFloorToken, FloorUrl(d, path + otherTag)).Status;
  MHD_stop_daemon(d);
  if (program.Status != u"200" || floor.Status != u"200")
    return u"the program answered %1, the floor %2"_qs.arg(program.Status, floor.Status);
  if (program.ContentType != floor.ContentType)
    return u"the content types differ: %1 and %2"_qs.arg(QString::fromLatin1(program.ContentType),
                                                        QString::fromLatin1(floor.ContentType));
  if (program.Body != floor.Body) return u"the floor's answer differs from the program's"_qs;
  if (refusals != u"403 403 400") return u"the floor did not refuse a wrong token or tag: "_qs + refusals;
  return QString();
}

// Measures the floor of the answer's size and the case itself, both with as many
// connections, in turns; the best of each is kept, since other work on the machine
// only ever slows a turn down.
// A case whose floor does the request's own work as well gives that floor (AWorkFloor, with its
// reason); the bare answer of its size is then measured beside it.
// A case of the service program names its process (APid): its threads' processor time
// over the best turn is kept too.
void MeasureCase(benchmark::State& state, const std::string& name, qsizetype bytes,
                 const QString& url, const QStringList& headers, int connections = 32,
                 const std::function<TWrkResult()>& AWorkFloor = {}, const char* AWorkFloorReason = nullptr,
                 qint64 APid = 0) {
  TWrkResult floor, answerFloor, r;
  TThreadShares threads;
  for (int turn = 0; turn < kTurns; ++turn) {
    const TWrkResult a = RunFloor(bytes, connections);
    const TWrkResult f = AWorkFloor ? AWorkFloor() : a;
    TThreadShares turnThreads;
    const TWrkResult c = RunWrkWatched(url, headers, connections, APid, turnThreads);
    if (f.RequestsPerSecond > floor.RequestsPerSecond) floor = f;
    if (a.RequestsPerSecond > answerFloor.RequestsPerSecond) answerFloor = a;
    // A wrong answer in any turn spoils the case.
    if (c.RequestsPerSecond < 0 || r.RequestsPerSecond < 0) {
      r.RequestsPerSecond = -1;
    } else if (c.RequestsPerSecond > r.RequestsPerSecond) {
      r = c;
      threads = turnThreads;
    }
  }
  // Answers other than 200, or none, leave the case without a figure.
  if (r.RequestsPerSecond <= 0) BenchFail(state, QString::fromStdString("the " + name + " case answered no request right"));
  if (floor.RequestsPerSecond <= 0 || answerFloor.RequestsPerSecond <= 0)
    BenchFail(state, QString::fromStdString("the floor of the " + name + " case answered no request right"));
  if (threads.Measured) {
    state.counters["executor_cores"] = threads.Executor;
    state.counters["http_threads_cores"] = threads.HTTP;
    state.counters["other_threads_cores"] = threads.Others;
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
  figures = {threads, r.RequestsPerSecond, floor.RequestsPerSecond, bytes, {}, 0, 0, r.ClientCores,
             floor.ClientCores};
  state.counters["client_cores"] = r.ClientCores;
  state.counters["floor_client_cores"] = floor.ClientCores;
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
  qint64 Pid() const { return FProgram.Process.processId(); }
  // The program's data folder: its configuration, secrets and database.
  QString Folder() const { return FData.path(); }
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
                kLoginFloorReason, program.Pid());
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
  for (auto _ : state) MeasureCase(state, "static", picture.second.size(), url, {}, 32, {}, nullptr, program.Pid());
}

void BM_GetProjects(benchmark::State& state) {
  TProgram& program = Program();
  if (!program.Ready) return state.SkipWithError("the service program did not start");
  const auto token = Curl({u"-H"_qs, program.BasicCredentials(), program.Url(u"/Login"_qs)});
  const QString bearer = u"Authorization: Bearer "_qs + QString::fromLatin1(token.second);
  const QString url = program.Url(u"/api/GetProjects"_qs);
  const auto projects = Curl({u"-H"_qs, bearer, url});
  if (projects.first != u"200") return state.SkipWithError("GetProjects failed");
  for (auto _ : state)
    MeasureCase(state, "projects", projects.second.size(), url, {bearer}, 32, {}, nullptr, program.Pid());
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
  TLayerFloor floor;
  floor.TokenKey = QByteArray(32, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(floor.TokenKey.data()), 8);
  QFile secret(program.Folder() + u"/VardokService.idsecret"_qs);
  if (secret.open(QIODevice::ReadOnly)) floor.TagSecret = secret.readAll();
  floor.IdKey = FindIdKey(floor, id.toLatin1());
  floor.Database = (program.Folder() + u"/databases/"_qs + QLatin1String(EmbeddedDatabaseName) + u".sqlite"_qs).toStdString();
  if (!floor.IdKey) return state.SkipWithError("the floor found no key of the object id");
  if (!WriteLayerFloorHead(floor)) return state.SkipWithError("the floor could not read the layer table's columns");
  const QString floorToken = FloorToken(client.Token, floor.TokenKey);
  const QString pathAndQuery = u"/api/GetLayerData?ObjectID="_qs + id;
  if (const std::string fault = CheckLayerFloor(floor, floorToken, client.Token, url, pathAndQuery, id).toStdString();
      !fault.empty())
    return state.SkipWithError(fault.c_str());
  const QString floorBearer = u"Authorization: Bearer "_qs + floorToken;
  for (auto _ : state)
    MeasureCase(state, "layers", answer.second.size(), url, {bearer}, 32,
                [&] { return RunFloorServer(&LayerFloorHandler, &floor, {floorBearer}, 32, answer.second.size(), pathAndQuery); },
                kLayerFloorReason, program.Pid());
  // The same floor with its requests' work one at a time, as the program runs requests.
  std::mutex serial;
  floor.OneAtATime = &serial;
  double serialFloor = 0;
  for (int turn = 0; turn < kTurns; ++turn)
    serialFloor = std::max(serialFloor, RunFloorServer(&LayerFloorHandler, &floor, {floorBearer}, 32,
                                                       answer.second.size(), pathAndQuery)
                                            .RequestsPerSecond);
  floor.OneAtATime = nullptr;
  TCaseFigures& figures = gFigures["layers"];
  figures.OneAtATimeRequestsPerSecond = serialFloor;
  state.counters["one_at_a_time_floor_requests_per_s"] = serialFloor;
  if (serialFloor > 0) state.counters["ratio_to_one_at_a_time_floor"] = figures.RequestsPerSecond / serialFloor;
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
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRunSpecified();
  benchmark::Shutdown();
  gProgram.reset();
  // A failed run gives no ratio.
  if (BenchFailed()) gFigures.clear();
  if (!BenchFailed()) std::printf("\nHTTP road against its floor (%s):\n", kFloorReason);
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
    if (f.OneAtATimeRequestsPerSecond > 0)
      std::printf("            its floor with the requests' work one at a time, as the program runs requests: %.0f "
                  "req/s, ratio %.3g\n",
                  f.OneAtATimeRequestsPerSecond, f.RequestsPerSecond / f.OneAtATimeRequestsPerSecond);
    // Near all of its threads' time, the client rather than the server set the pace.
    const double saturated = 0.9 * kWrkThreads;
    std::printf("            the client (wrk, %d threads), in cores: %.2f for the case, %.2f for its floor%s\n",
                kWrkThreads, f.ClientCores, f.FloorClientCores,
                f.ClientCores >= saturated && f.FloorClientCores >= saturated
                    ? " (the limit of both: the ratio says how answers reach a busy client, not what they cost)"
                    : f.FloorClientCores >= saturated ? " (the floor's limit)" : "");
    if (f.Threads.Measured)
      std::printf("            the program's threads, in cores: executor %.2f, HTTP threads %.2f, others %.3f "
                  "(busiest: %s %.3f; under 0.1 wanted: %s)\n",
                  f.Threads.Executor, f.Threads.HTTP, f.Threads.Others,
                  f.Threads.BusiestOther.empty() ? "none" : f.Threads.BusiestOther.c_str(), f.Threads.BusiestOtherShare,
                  f.Threads.Others < 0.1 ? "yes" : "no");
  }
  FreeMessageTables();
  return BenchVerdict();
}
