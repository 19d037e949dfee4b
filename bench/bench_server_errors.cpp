// Anonymous requests that end in the error page, against the service program itself:
// 20,000 requests to unknown paths on one keep-alive connection. Reported: the mean
// answer time of the first and of the last 1,000 requests (their ratio shows whether an
// error costs more as errors pile up), the program's resident memory growth between the
// 1,000th and the 20,000th request, and the floor: a bare libmicrohttpd server answering
// a body of the error page's size over the same client, in the same run.

#include <benchmark/benchmark.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <string>

#include "bench_check.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/server_config.h"
#include "service/http_server.h"
#include "service/vardok_service.h"

namespace {
// Requests sent in one benchmark iteration by both the service run and the floor, so the two means
// rest on the same client loop. It must be at least kWindow, which divides the sums of the first
// and last windows.
constexpr int kRequests = 20000;
constexpr int kWindow = 1000;
// Carried from the service benchmark to the floor: the body size of the last error page received
// and the mean answer time of the last window. Both stay 0 when the service benchmark is filtered
// out, and the floor tests for that.
qsizetype gErrorPageSize = 0;
double gServiceMeanMs = 0;

// Binding to port 0 makes the kernel choose an unused port. The probe closes on return, which
// frees the port for the program that is to listen on it.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// A blocking HTTP/1.1 client on one keep-alive connection to 127.0.0.1.
class TKeepAliveClient {
 public:
  explicit TKeepAliveClient(quint16 APort) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(APort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    FConnected = ::connect(FSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~TKeepAliveClient() { ::close(FSocket); }
  bool Connected() const { return FConnected; }

  // Sends one GET and reads the whole answer; its body size, or -1 when the connection
  // broke or the answer had no length.
  qsizetype Get(const std::string& APath) {
    const std::string request = "GET " + APath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
    // that would end the benchmark. A partial send counts as a broken connection too.
    if (::send(FSocket, request.data(), request.size(), MSG_NOSIGNAL) != qsizetype(request.size())) return -1;
    qsizetype headerEnd;
    while ((headerEnd = FBuffer.indexOf("\r\n\r\n")) < 0)
      if (!Fill()) return -1;
    // Header names are case-insensitive, so the copy searched below is in lower case.
    const QByteArray head = FBuffer.left(headerEnd).toLower();
    const qsizetype at = head.indexOf("content-length:");
    if (at < 0) return -1;
    const qsizetype length = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    // The buffer must hold the headers, the four bytes of the blank line and the body. With
    // headerEnd 120 and a length of 500 it reads until 624 bytes are there.
    while (FBuffer.size() < headerEnd + 4 + length)
      if (!Fill()) return -1;
    // Exactly one answer is taken out; leaving part of it would make the next Get parse old bytes
    // as its header.
    FBuffer.remove(0, headerEnd + 4 + length);
    return length;
  }

 private:
  // Appends what one recv delivers, which may be part of a header or body, so callers loop. False
  // means the peer closed or the read failed.
  bool Fill() {
    char chunk[16384];
    const ssize_t n = ::recv(FSocket, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    FBuffer.append(chunk, n);
    return true;
  }
  int FSocket = -1;
  bool FConnected = false;
  QByteArray FBuffer;
};

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Resident memory of a process in MiB.
double ResidentMiB(qint64 APid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(APid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // The kernel gives this line in kB: "VmRSS: 204800 kB" yields 200 MiB. A process that is gone,
  // or a status without the line, yields -1.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return -1;
}

void BM_ServiceErrorPages(benchmark::State& state) {
  // Declared before the process object and therefore destroyed after it, so the folder outlives
  // the program that works in it.
  QTemporaryDir data;
  const quint16 port = FreePort();
  // The base has to point into the temporary folder before SaveAllConfig, which writes the
  // settings the started program is to use.
  SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
  {
    auto service = TVClass_VardokService::CreateRoot();
    service->GetHTTP_Server()->ServerConfig()->SetPort(port);
    service->GetHTTP_Server()->ServerConfig()->SetLogFileFolder(data.path());
    service->SaveAllConfig();
  }
  SetVardokServiceConfigFileBase(QString());
  QFile ini(data.filePath(QStringLiteral("VardokService.ini")));
  ini.open(QIODevice::WriteOnly);
  ini.write(QStringLiteral("[VardokService]\r\nAdminPort=%1\r\n").arg(FreePort()).toUtf8());
  // Closing flushes the text to disk before the program starts.
  ini.close();

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(VARDOK_SERVICE_EXE), {QStringLiteral("-af") + data.path()});
  QDeadlineTimer deadline(60000);
  std::unique_ptr<TKeepAliveClient> client;
  while (!deadline.hasExpired()) {
    // Each attempt takes a fresh socket, and the one that connects carries all the requests.
    // Attempts go on for up to 60 seconds, 200 ms apart.
    client = std::make_unique<TKeepAliveClient>(port);
    if (client->Connected()) break;
    QThread::msleep(200);
  }
  if (!client || !client->Connected()) {
    state.SkipWithError("the service did not start");
    return;
  }
  for (auto _ : state) {
    double first = 0, last = 0, rssWarm = 0, rssEnd = 0;
    for (int i = 1; i <= kRequests; ++i) {
      const double t0 = NowMs();
      const qsizetype size = client->Get("/nothing/" + std::to_string(i));
      const double t = NowMs() - t0;
      if (size <= 0) {
        state.SkipWithError("no answer");
        break;
      }
      gErrorPageSize = size;
      // The windows are requests 1 to 1,000 and 19,001 to 20,000. Both hold kWindow requests, so
      // the ratio of their sums is also that of their means.
      if (i <= kWindow) first += t;
      if (i > kRequests - kWindow) last += t;
      // Read after this request's time was taken, so the /proc access does not enter the timings.
      if (i == kWindow) rssWarm = ResidentMiB(program.processId());
    }
    rssEnd = ResidentMiB(program.processId());
    gServiceMeanMs = last / kWindow;
    state.counters["first_1000_mean_ms"] = first / kWindow;
    state.counters["last_1000_mean_ms"] = last / kWindow;
    state.counters["last_to_first"] = last / first;
    state.counters["rss_growth_MiB"] = rssEnd - rssWarm;
    state.counters["rss_end_MiB"] = rssEnd;
    state.counters["log_MiB"] =
        double(QFileInfo(data.filePath(QStringLiteral("VardokService.log"))).size()) / (1024.0 * 1024.0);
  }
  client.reset();
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  program.waitForFinished(15000);
}

// ---- the floor: bare libmicrohttpd answering a body of the error page's size
MHD_Result FloorHandler(void* cls, MHD_Connection* c, const char*, const char*, const char*, const char*,
                        size_t* uploadSize, void** conCls) {
  // Only its address matters, as a non-null mark. libmicrohttpd first calls the handler with the
  // headers alone and *conCls null; returning MHD_YES without a response makes it call again for
  // the same request.
  static int marker;
  if (*conCls == nullptr) {
    *conCls = &marker;
    return MHD_YES;
  }
  *uploadSize = 0;
  const QByteArray* body = static_cast<const QByteArray*>(cls);
  // MHD_RESPMEM_PERSISTENT means the bytes are not copied, so the body must live until the daemon
  // has stopped.
  MHD_Response* r = MHD_create_response_from_buffer(size_t(body->size()), const_cast<char*>(body->constData()),
                                                    MHD_RESPMEM_PERSISTENT);
  MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, "text/html");
  const MHD_Result rc = MHD_queue_response(c, MHD_HTTP_BAD_REQUEST, r);
  // Drops this function's reference; a queued response is kept by the connection until it is sent.
  MHD_destroy_response(r);
  return rc;
}

void BM_Floor_BareLibmicrohttpd(benchmark::State& state) {
  const QByteArray body(gErrorPageSize > 0 ? gErrorPageSize : 1024, 'x');
  // Port 0 lets the kernel choose, and the daemon info below tells which port it was.
  MHD_Daemon* d = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr,
                                   &FloorHandler, const_cast<QByteArray*>(&body), MHD_OPTION_THREAD_POOL_SIZE,
                                   4u, MHD_OPTION_END);
  const quint16 port = MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port;
  for (auto _ : state) {
    TKeepAliveClient client(port);
    double total = 0;
    for (int i = 1; i <= kRequests; ++i) {
      const double t0 = NowMs();
      client.Get("/nothing/" + std::to_string(i));
      total += NowMs() - t0;
    }
    const double mean = total / kRequests;
    state.counters["mean_ms"] = mean;
    if (gServiceMeanMs > 0) state.counters["service_ratio_to_floor"] = mean / gServiceMeanMs;
  }
  state.SetLabel("floor: a bare libmicrohttpd server answering a body of the error page's size over the same client");
  MHD_stop_daemon(d);
}
}  // namespace

// Registered ahead of the floor, which needs the page size and mean time left by this run. One
// iteration already holds all kRequests requests.
BENCHMARK(BM_ServiceErrorPages)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Floor_BareLibmicrohttpd)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The registry and tables are set up before any benchmark creates a service object, and the
  // message tables are freed only after the last one has run.
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  benchmark::Initialize(&argc, argv);
  BenchRunSpecified();
  benchmark::Shutdown();
  FreeMessageTables();
  return BenchVerdict();
}
