// The service program under hostile load on loopback, each case against the idle
// service measured in the same run:
//   1. the median answer time of a data request (GetProjects with a token) and of a
//      static file, idle and while 16 connections send wrong-password logins (each from
//      its own loopback address, so the per-address throttle does not hide them);
//   2. the program's resident memory while four clients without a token each post a
//      60 MiB body;
//   3. the answer time of new requests while 2,000 connections trickle their header,
//      one byte every 5 s, for longer than the header deadline;
//   4. the median answer time of the data request while 16 anonymous clients draw the
//      largest portal image (run with the argument "drawings" for this case alone);
//   7. the data request's answer times and a token holder's drawings while 8 anonymous
//      clients ask a document of 200 MB again and again, against the same alone (run with
//      the argument "documents" for this case alone); the 90th percentile must stay within
//      10 ms and each drawing within 0.5 s, else the run fails (bench_check.h).
// Right logins, each a password hash, are measured beside the wrong ones: the hashes run
// off the request executor. Prints one line per figure; the ratios are to the idle figures of the same run.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_check.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/document_filing.h"
#include "service/service_program_helpers.h"

namespace {
using Clock = std::chrono::steady_clock;

int Connect(quint16 port, const char* from = nullptr) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  timeval tv{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  return fd;
}

// One request on an open keep-alive connection: the status, or 0 when it broke.
int Exchange(int fd, const std::string& request) {
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return 0;
  std::string buffer;
  char chunk[16384];
  for (;;) {
    const auto head = buffer.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::string lower = buffer.substr(0, head);
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      const auto cl = lower.find("content-length:");
      const size_t length = cl == std::string::npos ? 0 : std::stoul(lower.substr(cl + 15));
      if (buffer.size() >= head + 4 + length) return std::atoi(buffer.c_str() + 9);
    }
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return 0;
    buffer.append(chunk, size_t(n));
  }
}

double MedianMs(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Medians of count requests, each on the same keep-alive connection.
double MedianOf(quint16 port, const std::string& request, int count) {
  std::vector<double> times;
  int fd = Connect(port);
  for (int k = 0; k < count; ++k) {
    const auto t0 = Clock::now();
    const int status = Exchange(fd, request);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (status != 200) {
      std::printf("  unexpected status %d\n", status);
      ::close(fd);
      fd = Connect(port);
    }
  }
  ::close(fd);
  return MedianMs(times);
}

qint64 ResidentKiB(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  return -1;
}

// Cases 1 to 3.
void MeasureLoginsBodiesAndSlowConnections(quint16 port, qint64 pid, const QString& password,
                                           const std::string& dataRequest, const std::string& staticFile) {
  // 1. Wrong logins.
  const double idleData = MedianOf(port, dataRequest, 300);
  const double idleStatic = MedianOf(port, staticFile, 300);
  // 1a. Right logins, which the throttle lets through: every one costs a password hash.
  const QString right = QString::fromLatin1(("admin:" + password).toUtf8().toBase64());
  QProcess wrk;
  wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c16"), QStringLiteral("-d6s"),
                                    QStringLiteral("-H"), QStringLiteral("Authorization: Basic ") + right,
                                    QStringLiteral("http://127.0.0.1:%1/Login").arg(port)});
  wrk.waitForStarted();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double hashData = MedianOf(port, dataRequest, 300);
  const double hashStatic = MedianOf(port, staticFile, 300);
  wrk.waitForFinished(20000);
  const QByteArray hashOut = wrk.readAllStandardOutput();
  const qsizetype hashRate = hashOut.indexOf("Requests/sec:");
  // Two logins of one address that tried before may be under way at once (its room
  // among the login checks); the rest are refused with 429, so two check threads hash
  // all the time.
  const qsizetype non2xx = hashOut.indexOf("Non-2xx or 3xx responses:");
  std::printf("right logins, 16 connections (%s answers/s, %s of them 429): data request median %.3f ms (ratio %.2f to the floor, the idle service of the same run), static file %.3f ms (ratio %.2f to the floor, the idle service of the same run)\n",
              hashRate < 0 ? "?" : hashOut.mid(hashRate + 13, hashOut.indexOf('\n', hashRate) - hashRate - 13).trimmed().constData(),
              non2xx < 0 ? "none" : hashOut.mid(non2xx + 25, hashOut.indexOf('\n', non2xx) - non2xx - 25).trimmed().constData(),
              hashData, hashData / idleData, hashStatic, hashStatic / idleStatic);

  // The attack as a load tool makes it: wrk, two threads, 16 keep-alive connections,
  // all from 127.0.0.1 with one wrong password.
  const QString basic = QString::fromLatin1(QByteArray("admin:wrong").toBase64());
  wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c16"), QStringLiteral("-d6s"),
                                    QStringLiteral("-H"), QStringLiteral("Authorization: Basic ") + basic,
                                    QStringLiteral("http://127.0.0.1:%1/Login").arg(port)});
  wrk.waitForStarted();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double loadData = MedianOf(port, dataRequest, 300);
  const double loadStatic = MedianOf(port, staticFile, 300);
  wrk.waitForFinished(20000);
  const QByteArray wrkOut = wrk.readAllStandardOutput();
  std::printf("wrong logins, 16 connections: data request median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run)\n",
              idleData, loadData, loadData / idleData);
  std::printf("wrong logins, 16 connections: static file median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run)\n",
              idleStatic, loadStatic, loadStatic / idleStatic);
  const qsizetype rate = wrkOut.indexOf("Requests/sec:");
  std::printf("wrong logins answered by the service: %s/s (wrk)\n",
              rate < 0 ? "?" : wrkOut.mid(rate + 13, wrkOut.indexOf('\n', rate) - rate - 13).trimmed().constData());

  // 2. Bodies without a token.
  const qint64 rssBefore = ResidentKiB(pid);
  std::atomic<qint64> rssPeak{rssBefore};
  std::vector<std::thread> posters;
  std::atomic<int> answered403{0};
  for (int k = 0; k < 4; ++k)
    posters.emplace_back([&] {
      const int fd = Connect(port);
      const std::string head =
          "POST /SetData HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 62914560\r\n\r\n";
      ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
      const std::string chunk(1 << 20, 'x');
      for (int m = 0; m < 60; ++m)
        if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
      char buffer[64] = {};
      if (::recv(fd, buffer, sizeof buffer - 1, 0) > 0 && std::string(buffer).rfind("HTTP/1.1 403", 0) == 0)
        ++answered403;
      ::close(fd);
    });
  for (int k = 0; k < 20; ++k) {
    rssPeak = std::max(rssPeak.load(), ResidentKiB(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (std::thread& t : posters) t.join();
  rssPeak = std::max(rssPeak.load(), ResidentKiB(pid));
  std::printf("4 x 60 MiB bodies without a token: %d answered 403; resident memory %lld KiB before, peak %lld KiB (+%lld KiB)\n",
              answered403.load(), static_cast<long long>(rssBefore), static_cast<long long>(rssPeak.load()),
              static_cast<long long>(rssPeak.load() - rssBefore));

  // 3. Slow connections.
  const int slowCount = 2000;
  std::vector<int> slow;
  for (int k = 0; k < slowCount; ++k) {
    const int fd = Connect(port);
    if (fd >= 0) slow.push_back(fd);
  }
  const std::string header = "GET /swagger/openapi.json HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(200, 'a');
  std::atomic<int> cutOff{0};
  std::atomic<bool> stopTrickle{false};
  std::thread trickler([&] {
    for (size_t pos = 0; pos < header.size() && !stopTrickle; ++pos) {
      for (int& fd : slow) {
        if (fd < 0) continue;
        char c;
        if (::recv(fd, &c, 1, MSG_DONTWAIT) == 0 || ::send(fd, header.data() + pos, 1, MSG_NOSIGNAL) != 1) {
          ::close(fd);
          fd = -1;
          ++cutOff;
        }
      }
      for (int s = 0; s < 50 && !stopTrickle; ++s) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::vector<double> probes;
  double worst = 0;
  int failed = 0;
  const auto until = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < until) {
    const auto t0 = Clock::now();
    const int fd = Connect(port);
    const int status = fd >= 0 ? Exchange(fd, staticFile) : 0;
    if (fd >= 0) ::close(fd);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (status != 200) ++failed;
    probes.push_back(ms);
    worst = std::max(worst, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  stopTrickle = true;
  trickler.join();
  for (int fd : slow)
    if (fd >= 0) ::close(fd);
  std::printf("%zu slow connections (one header byte every 5 s, 30 s): new requests median %.3f ms, worst %.3f ms, %d failed; %d slow ones cut off by the header deadline\n",
              slow.size(), MedianMs(probes), worst, failed, cutOff.load());

}

// 4. Anonymous clients drawing the largest image the portal gives, 16 of them each from
// its own loopback address for 20 s: each sends its next drawing as soon as the last is
// answered and after a refusal waits 50 ms (a client that floods with refusals is case 1).
// Meanwhile the administrator asks for the project list, one request after the other.
void MeasureDrawings(quint16 port, const std::string& dataRequest) {
  const double floor = MedianOf(port, dataRequest, 300);
  const std::string drawing = "GET /GetImage?LAYOUT=Demo&Resolution=5000 HTTP/1.1\r\nHost: x\r\n\r\n";
  std::atomic<bool> stop{false};
  std::atomic<int> drawn{0}, refused{0}, failed{0};
  std::mutex fdLock;
  std::vector<int> open;
  std::vector<std::thread> clients;
  // Three connections of each client at once.
  for (int k = 0; k < 48; ++k)
    clients.emplace_back([&, k] {
      const std::string from = "127.0.1." + std::to_string(k / 3 + 1);
      while (!stop) {
        const int fd = Connect(port, from.c_str());
        if (fd < 0) break;
        // A drawing may wait behind the others' for longer than the usual timeout.
        timeval tv{120, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        {
          std::lock_guard lock(fdLock);
          open.push_back(fd);
        }
        while (!stop) {
          const int status = Exchange(fd, drawing);
          if (status == 200) {
            ++drawn;
          } else if (status == 429) {
            ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          } else {
            if (!stop) ++failed;
            break;
          }
        }
        std::lock_guard lock(fdLock);
        std::erase(open, fd);
        ::close(fd);
      }
    });
  std::this_thread::sleep_for(std::chrono::seconds(2));
  // Back to back for 9 s, then one every 100 ms for 9 s, as a user clicks: those come at
  // any moment of a drawing.
  std::vector<double> times, spaced;
  const int fd = Connect(port);
  for (std::vector<double>* into : {&times, &spaced}) {
    const auto until = Clock::now() + std::chrono::seconds(9);
    while (Clock::now() < until) {
      const auto t0 = Clock::now();
      const int status = Exchange(fd, dataRequest);
      into->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (status != 200) std::printf("  unexpected status %d\n", status);
      if (into == &spaced) std::this_thread::sleep_until(t0 + std::chrono::milliseconds(100));
    }
  }
  ::close(fd);
  stop = true;
  {
    // Drawings still waiting are given up: their connections close.
    std::lock_guard lock(fdLock);
    for (int fd : open) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& t : clients) t.join();
  for (std::vector<double>* v : {&times, &spaced}) std::sort(v->begin(), v->end());
  const auto percentile = [](const std::vector<double>& v, int p) { return v.empty() ? 0.0 : v[v.size() * size_t(p) / 100]; };
  std::printf("16 anonymous clients, 3 connections each, drawing 5000-pixel images (20 s): %d drawings answered, %d refused with 429, %d failed\n",
              drawn.load(), refused.load(), failed.load());
  for (const auto& [name, v] : {std::pair{"back to back", &times}, std::pair{"every 100 ms", &spaced}})
    std::printf("  data request %s: median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run), 90th percentile %.3f ms, worst %.3f ms, %zu answered\n",
                name, floor, percentile(*v, 50), percentile(*v, 50) / floor, percentile(*v, 90),
                v->empty() ? 0.0 : v->back(), v->size());
}
// The administrator's token; empty when the login failed.
std::string AdminToken(quint16 port, const QString& password) {
  const int fd = Connect(port);
  const std::string basic = QByteArray(("admin:" + password).toUtf8()).toBase64().toStdString();
  const std::string login = "GET /Login HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " + basic + "\r\n\r\n";
  ::send(fd, login.data(), login.size(), MSG_NOSIGNAL);
  char buffer[4096] = {};
  const ssize_t n = ::recv(fd, buffer, sizeof buffer - 1, 0);
  const std::string answer(buffer, size_t(std::max<ssize_t>(n, 0)));
  ::close(fd);
  const size_t body = answer.find("\r\n\r\n");
  return answer.rfind("HTTP/1.1 200", 0) == 0 && body != std::string::npos ? answer.substr(body + 4) : std::string();
}

// One request on a connection of its own, read to its end: the status and the answer's time.
std::pair<int, double> TimedRequest(quint16 port, const std::string& request, const char* from = nullptr) {
  const auto t0 = Clock::now();
  const int fd = Connect(port, from);
  if (fd < 0) return {0, 0};
  timeval tv{60, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  char chunk[1 << 16];
  std::string head;
  for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
    if (head.size() < 16) head.append(chunk, size_t(n));
  ::close(fd);
  const int status = head.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(head.c_str() + 9) : 0;
  return {status, std::chrono::duration<double, std::milli>(Clock::now() - t0).count()};
}

// The token holder's data requests, one every 50 ms for the seconds given, and a drawing
// of the demonstration layout every second: their times in ms, sorted, and how many were
// not answered 200.
struct TTokenHolderTimes {
  std::vector<double> Reads, Drawings;
  int Wrong = 0;
};
TTokenHolderTimes TokenHolderTimes(quint16 port, const std::string& bearer, int seconds) {
  TTokenHolderTimes t;
  const std::string drawing = "GET /GetImage?LAYOUT=Demo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n";
  const int fd = Connect(port);
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  for (int k = 0; Clock::now() < until; ++k) {
    const auto t0 = Clock::now();
    // A query of its own each time: no answer comes from a cache.
    const int status = Exchange(
        fd, "GET /api/GetProjects?Probe=" + std::to_string(k) + " HTTP/1.1\r\nHost: x\r\n" + bearer + "\r\n");
    t.Reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    t.Wrong += status != 200;
    if (k % 20 == 10) {
      const auto [drawn, ms] = TimedRequest(port, drawing);
      t.Drawings.push_back(ms);
      t.Wrong += drawn != 200;
    }
    std::this_thread::sleep_until(t0 + std::chrono::milliseconds(50));
  }
  ::close(fd);
  std::sort(t.Reads.begin(), t.Reads.end());
  std::sort(t.Drawings.begin(), t.Drawings.end());
  return t;
}

// 7. A document of 200 MB (a sparse file linked at the database's level, filed while the
// service is stopped): 8 anonymous clients, each from its own loopback address, ask for it
// and read it whole again and again for 10 s (after a refusal they wait 200 ms), while the
// administrator reads the project list every 50 ms and draws every second. The floor is
// the same token holder's work on the idle service in the same run.
void MeasureLargeDocument(TServiceProgram& program) {
  QTemporaryDir folder;
  program.Stop();
  constexpr qint64 size = 200'000'000;
  const bool filed = MakeSparseFile(folder.filePath(QStringLiteral("large.bin")), size, "first bytes") &&
                     FileLinkedDocument(program.Folder, folder.path(), QStringLiteral("large.bin"),
                                        QStringLiteral("Large"), QStringLiteral("BIN"));
  if (!BenchExpect(filed, QStringLiteral("the large document could not be filed")) ||
      !BenchExpect(program.Start(), QStringLiteral("the service did not start again")))
    return;
  const quint16 port = program.HttpPort;
  const std::string token = AdminToken(port, program.AdminPassword());
  if (!BenchExpect(!token.empty(), QStringLiteral("the administrator's login failed"))) return;
  const std::string bearer = "Authorization: Bearer " + token + "\r\n";
  const std::string document = "GET /ShowDocument?DOCUMENT=Large HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
  // The token holder reads it once: the service learns its size.
  BenchExpect(TimedRequest(port, document + bearer + "\r\n").first == 200, QStringLiteral("the document was not sent"));
  const TTokenHolderTimes idle = TokenHolderTimes(port, bearer, 5);

  std::atomic<bool> stop{false};
  std::atomic<int> sent{0}, refused{0}, failed{0};
  std::vector<std::thread> clients;
  for (int k = 1; k <= 8; ++k)
    clients.emplace_back([&, k] {
      const std::string from = "127.0.8." + std::to_string(k);
      while (!stop) {
        const int status = TimedRequest(port, document + "\r\n", from.c_str()).first;
        if (status == 200) ++sent;
        else if (status == 429) ++refused;
        else if (!stop) ++failed;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const TTokenHolderTimes load = TokenHolderTimes(port, bearer, 10);
  stop = true;
  for (std::thread& t : clients) t.join();
  const auto percentile = [](const std::vector<double>& v, int p) { return v.empty() ? 0.0 : v[v.size() * size_t(p) / 100]; };
  const double p90 = percentile(load.Reads, 90), idle90 = percentile(idle.Reads, 90);
  const double worstDrawing = load.Drawings.empty() ? 0.0 : load.Drawings.back();
  std::printf("8 anonymous clients asking a 200 MB document (10 s): %d sent, %d refused with 429, %d failed\n",
              sent.load(), refused.load(), failed.load());
  std::printf("  data request 90th percentile %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run), worst %.3f ms, %zu answered\n",
              idle90, p90, idle90 > 0 ? p90 / idle90 : 0.0, load.Reads.empty() ? 0.0 : load.Reads.back(), load.Reads.size());
  std::printf("  drawing median %.1f ms idle, %.1f ms under load, worst %.1f ms (ratio %.2f to the floor, the idle service of the same run)\n",
              percentile(idle.Drawings, 50), percentile(load.Drawings, 50), worstDrawing,
              percentile(idle.Drawings, 50) > 0 ? percentile(load.Drawings, 50) / percentile(idle.Drawings, 50) : 0.0);
  BenchExpect(idle.Wrong == 0 && load.Wrong == 0,
              QStringLiteral("%1 of the token holder's requests were not answered 200").arg(idle.Wrong + load.Wrong));
  BenchExpect(sent > 0 && failed == 0, QStringLiteral("anonymous documents: %1 sent, %2 neither sent nor refused")
                                           .arg(sent.load())
                                           .arg(failed.load()));
  BenchExpect(p90 <= 10, QStringLiteral("the data requests' 90th percentile was %1 ms beside the document, above 10 ms").arg(p90));
  BenchExpect(worstDrawing <= 500,
              QStringLiteral("a drawing took %1 ms beside the document, above 0.5 s").arg(worstDrawing));
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();

  QTemporaryDir data;
  TServiceProgram program(data.path());
  program.LogToStderr = false;
  program.Configure();
  if (!program.Start()) {
    std::printf("the service did not start:\n%s\n", program.Output.constData());
    return 1;
  }
  const quint16 port = program.HttpPort;
  const QString password = program.AdminPassword();
  const qint64 pid = program.Process.processId();

  const std::string token = AdminToken(port, password);
  const std::string dataRequest =
      "GET /api/GetProjects HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n";
  const std::string staticFile = "GET /swagger/openapi.json HTTP/1.1\r\nHost: x\r\n\r\n";

  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty()) MeasureLoginsBodiesAndSlowConnections(port, pid, password, dataRequest, staticFile);
  if (only.empty() || only == "drawings") MeasureDrawings(port, dataRequest);
  // Last: it restarts the service.
  if (only.empty() || only == "documents") MeasureLargeDocument(program);

  program.Stop();
  FreeMessageTables();
  return BenchVerdict();
}
