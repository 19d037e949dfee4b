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
//      largest portal image (run with the argument "drawings" for this case alone; it runs
//      last);
//   5. the data request's answer times while 200 anonymous clients ask a small layout's
//      page count without pause, and how many page counts they were answered;
//   6. the data request's answer times and a token holder's drawings of a log of some 80
//      pages while 16 anonymous clients ask its page count and portal data (each lays the
//      whole log out), against the same drawing alone.
//   7. the data request's answer times and a token holder's drawings while 8 anonymous
//      clients ask a document of 200 MB again and again, against the same alone (run with
//      the argument "documents" for this case alone; it restarts the service and runs after
//      the others); the 90th percentile must stay within 10 ms and each drawing within 0.5 s.
// Right logins, each a password hash, are measured beside the wrong ones: the hashes run
// off the request executor. Prints one line per figure; the ratios are to the idle figures of
// the same run. A request of the idle service or of the token holder that is not answered
// 200, an anonymous client left without an answer or a refusal, a load tool that gives no
// figure and a body without a token not refused with 403 fail the run (bench_check.h); the
// short run (VARDOK_BENCH_SHORT) keeps each load for a few seconds only. Broken on purpose,
// the idle floor asks a path the service does not know.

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
#include "service/load_clients.h"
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

// The requests of a case and the seconds of a load: fewer in the short run.
const int kRequests = BenchSize(300, 100);
int LoadSeconds(int AFull) { return BenchShort() ? std::max(2, AFull / 5) : AFull; }

// Medians of count requests, each on the same keep-alive connection; each must be answered 200.
double MedianOf(quint16 port, const std::string& request, int count, const char* AWhat) {
  std::vector<double> times;
  int fd = Connect(port);
  int wrong = 0, last = 0;
  for (int k = 0; k < count; ++k) {
    const auto t0 = Clock::now();
    const int status = Exchange(fd, request);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (status != 200) {
      ++wrong;
      last = status;
      ::close(fd);
      fd = Connect(port);
    }
  }
  ::close(fd);
  BenchExpect(wrong == 0, QStringLiteral("%1 of %2 requests (%3) were not answered 200, the last %4")
                              .arg(wrong)
                              .arg(count)
                              .arg(QLatin1String(AWhat))
                              .arg(last));
  return MedianMs(times);
}

// wrk's requests per second; a run that gives none fails the benchmark.
QByteArray WrkRate(const QByteArray& AOutput, const char* AWhat) {
  const qsizetype rate = AOutput.indexOf("Requests/sec:");
  BenchExpect(rate >= 0, QStringLiteral("wrk gave no figure for %1").arg(QLatin1String(AWhat)));
  return rate < 0 ? QByteArray("?") : AOutput.mid(rate + 13, AOutput.indexOf('\n', rate) - rate - 13).trimmed();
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
                                           const std::string& floorRequest, const std::string& dataRequest,
                                           const std::string& staticFile) {
  // 1. Wrong logins.
  const double idleData = MedianOf(port, floorRequest, kRequests, "the idle service's data requests");
  const double idleStatic = MedianOf(port, staticFile, kRequests, "the idle service's static files");
  const QString seconds = QStringLiteral("-d%1s").arg(LoadSeconds(6));
  // 1a. Right logins, which the throttle lets through: every one costs a password hash.
  const QString right = QString::fromLatin1(("admin:" + password).toUtf8().toBase64());
  QProcess wrk;
  wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c16"), seconds,
                                    QStringLiteral("-H"), QStringLiteral("Authorization: Basic ") + right,
                                    QStringLiteral("http://127.0.0.1:%1/Login").arg(port)});
  wrk.waitForStarted();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double hashData = MedianOf(port, dataRequest, kRequests, "data requests beside right logins");
  const double hashStatic = MedianOf(port, staticFile, kRequests, "static files beside right logins");
  wrk.waitForFinished(20000);
  const QByteArray hashOut = wrk.readAllStandardOutput();
  const QByteArray hashRate = WrkRate(hashOut, "the right logins");
  // Two logins of one address that tried before may be under way at once (its room
  // among the login checks); the rest are refused with 429, so two check threads hash
  // all the time.
  const qsizetype non2xx = hashOut.indexOf("Non-2xx or 3xx responses:");
  BenchReport("right logins, 16 connections (%s answers/s, %s of them 429): data request median %.3f ms (ratio %.2f to the floor, the idle service of the same run), static file %.3f ms (ratio %.2f to the floor, the idle service of the same run)\n",
              hashRate.constData(),
              non2xx < 0 ? "none" : hashOut.mid(non2xx + 25, hashOut.indexOf('\n', non2xx) - non2xx - 25).trimmed().constData(),
              hashData, hashData / idleData, hashStatic, hashStatic / idleStatic);

  // The attack as a load tool makes it: wrk, two threads, 16 keep-alive connections,
  // all from 127.0.0.1 with one wrong password.
  const QString basic = QString::fromLatin1(QByteArray("admin:wrong").toBase64());
  wrk.start(QStringLiteral("wrk"), {QStringLiteral("-t2"), QStringLiteral("-c16"), seconds,
                                    QStringLiteral("-H"), QStringLiteral("Authorization: Basic ") + basic,
                                    QStringLiteral("http://127.0.0.1:%1/Login").arg(port)});
  wrk.waitForStarted();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double loadData = MedianOf(port, dataRequest, kRequests, "data requests beside wrong logins");
  const double loadStatic = MedianOf(port, staticFile, kRequests, "static files beside wrong logins");
  wrk.waitForFinished(20000);
  const QByteArray wrkOut = wrk.readAllStandardOutput();
  BenchReport("wrong logins, 16 connections: data request median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run)\n",
              idleData, loadData, loadData / idleData);
  BenchReport("wrong logins, 16 connections: static file median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run)\n",
              idleStatic, loadStatic, loadStatic / idleStatic);
  std::printf("wrong logins answered by the service: %s/s (wrk)\n", WrkRate(wrkOut, "the wrong logins").constData());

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
  BenchExpect(answered403 == 4, QStringLiteral("%1 of 4 bodies without a token were refused with 403").arg(answered403.load()));

  // 3. Slow connections.
  const int slowCount = BenchSize(2000, 500);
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
  const auto until = Clock::now() + std::chrono::seconds(LoadSeconds(30));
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
  std::printf("%zu slow connections (one header byte every 5 s, %d s): new requests median %.3f ms, worst %.3f ms, %d failed; %d slow ones cut off by the header deadline\n",
              slow.size(), LoadSeconds(30), MedianMs(probes), worst, failed, cutOff.load());
  BenchExpect(failed == 0, QStringLiteral("%1 new requests beside the slow connections were not answered 200").arg(failed));
}

// 4. Anonymous clients drawing the largest image the portal gives, 16 of them each from
// its own loopback address for 20 s: each sends its next drawing as soon as the last is
// answered and after a refusal waits 50 ms (a client that floods with refusals is case 1).
// Meanwhile the administrator asks for the project list, one request after the other.
void MeasureDrawings(quint16 port, const std::string& floorRequest, const std::string& dataRequest) {
  const double floor = MedianOf(port, floorRequest, kRequests, "the idle service's data requests");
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
  int wrong = 0;
  const int fd = Connect(port);
  for (std::vector<double>* into : {&times, &spaced}) {
    const auto until = Clock::now() + std::chrono::seconds(LoadSeconds(9));
    while (Clock::now() < until) {
      const auto t0 = Clock::now();
      const int status = Exchange(fd, dataRequest);
      into->push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      wrong += status != 200;
      if (into == &spaced) std::this_thread::sleep_until(t0 + std::chrono::milliseconds(100));
    }
  }
  BenchExpect(wrong == 0, QStringLiteral("%1 data requests beside the drawings were not answered 200").arg(wrong));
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
  std::printf("16 anonymous clients, 3 connections each, drawing 5000-pixel images (%d s): %d drawings answered, %d refused with 429, %d failed\n",
              2 + 2 * LoadSeconds(9), drawn.load(), refused.load(), failed.load());
  BenchExpect(failed == 0, QStringLiteral("%1 anonymous drawings were neither answered nor refused").arg(failed.load()));
  BenchExpect(drawn > 0, QStringLiteral("no anonymous drawing was answered"));
  for (const auto& [name, v] : {std::pair{"back to back", &times}, std::pair{"every 100 ms", &spaced}})
    BenchReport("  data request %s: median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run), 90th percentile %.3f ms, worst %.3f ms, %zu answered\n",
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
  const TTokenHolderTimes load = TokenHolderTimes(port, bearer, LoadSeconds(10));
  stop = true;
  for (std::thread& t : clients) t.join();
  const auto percentile = [](const std::vector<double>& v, int p) { return v.empty() ? 0.0 : v[v.size() * size_t(p) / 100]; };
  const double p90 = percentile(load.Reads, 90), idle90 = percentile(idle.Reads, 90);
  const double worstDrawing = load.Drawings.empty() ? 0.0 : load.Drawings.back();
  std::printf("8 anonymous clients asking a 200 MB document (%d s): %d sent, %d refused with 429, %d failed\n",
              LoadSeconds(10), sent.load(), refused.load(), failed.load());
  BenchReport("  data request 90th percentile %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the idle service of the same run), worst %.3f ms, %zu answered\n",
              idle90, p90, idle90 > 0 ? p90 / idle90 : 0.0, load.Reads.empty() ? 0.0 : load.Reads.back(), load.Reads.size());
  BenchReport("  drawing median %.1f ms idle, %.1f ms under load, worst %.1f ms (ratio %.2f to the floor, the idle service of the same run)\n",
              percentile(idle.Drawings, 50), percentile(load.Drawings, 50), worstDrawing,
              percentile(idle.Drawings, 50) > 0 ? percentile(load.Drawings, 50) / percentile(idle.Drawings, 50) : 0.0);
  BenchExpect(idle.Wrong == 0 && load.Wrong == 0,
              QStringLiteral("%1 of the token holder's requests were not answered 200").arg(idle.Wrong + load.Wrong));
  BenchExpect(sent > 0 && failed == 0, QStringLiteral("anonymous documents: %1 sent, %2 neither sent nor refused")
                                           .arg(sent.load())
                                           .arg(failed.load()));
  // The bounds on time hold for the full run on a quiet machine; the short run (CI, beside other
  // work) checks what is answered only.
  if (!BenchShort()) {
    BenchExpect(p90 <= 10, QStringLiteral("the data requests' 90th percentile was %1 ms beside the document, above 10 ms").arg(p90));
    BenchExpect(worstDrawing <= 500,
                QStringLiteral("a drawing took %1 ms beside the document, above 0.5 s").arg(worstDrawing));
  }
}

// 5. Two hundred anonymous clients, each from its own loopback address, ask a small layout's
// page count without pause (each laid out as its drawing is; after a refusal they wait
// 100 ms), while the administrator asks the project list one every 50 ms.
void MeasurePageCounts(quint16 port, const std::string& floorRequest, const std::string& bearer) {
  using namespace load_clients;
  const double floor = MedianOf(port, floorRequest, kRequests, "the idle service's data requests");
  Flood clients(port, Addresses("127.0.3.", 200), "GET /GetImage?LAYOUT=Demo&PageCountOnly=1 HTTP/1.1\r\nHost: x\r\n\r\n",
                std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int seconds = LoadSeconds(6);
  const TDataRequests data = DataRequestTimes(port, bearer + "\r\n", std::chrono::seconds(seconds));
  clients.Stop();
  const std::vector<double> counted = clients.AnswerTimes();
  const double median = Percentile(data.Times, 50);
  BenchReport("200 anonymous clients asking page counts (%d s): %zu answered (%.0f/s, median answer %.3f ms), %d "
              "refused with 429; data request median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the "
              "idle service of the same run), 90th percentile %.3f ms, worst %.3f ms, %zu answered\n",
              seconds, counted.size(), double(counted.size()) / seconds, Percentile(counted, 50), clients.Count(429),
              floor, median, floor > 0 ? median / floor : 0.0, Percentile(data.Times, 90),
              data.Times.empty() ? -1.0 : data.Times.back(), data.Times.size());
  BenchExpect(data.NotAnswered == 0, QStringLiteral("%1 data requests beside the page counts were not answered 200: %2")
                                         .arg(data.NotAnswered)
                                         .arg(QString::fromStdString(data.FirstWrongAnswer)));
  BenchExpect(!counted.empty(), QStringLiteral("no anonymous page count was answered"));
  BenchExpect(clients.CountOtherThan({200, 429}) == 0,
              QStringLiteral("anonymous page counts neither answered nor refused: %1").arg(QString::fromStdString(clients.Summary())));
}

// 6. A log of some 80 pages (a borehole of 410 layers written through the data API): 8
// anonymous clients ask its page count and 8 its portal data without pause (each lays the
// whole log out), while the administrator asks the project list one every 50 ms and then
// draws the log's first page three times, 500 ms apart; the drawing's floor is the same
// drawing alone in the same run.
void MeasureLongLog(const TServiceProgram& program, const std::string& token, const std::string& floorRequest) {
  using namespace load_clients;
  const quint16 port = program.HttpPort;
  TProgramClient client(program);
  client.Token = QString::fromStdString(token);
  const QString id = LongBorehole(client);
  if (!BenchExpect(!id.isEmpty(), QStringLiteral("the long borehole was not written"))) return;
  const std::string log = "LAYOUT=BoreholeLog&ObjectID1=" + id.toStdString();
  const std::string bearer = "Authorization: Bearer " + token + "\r\n";
  const std::string drawing =
      "GET /GetImage?" + log + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n";
  const double floor = MedianOf(port, floorRequest, kRequests, "the idle service's data requests");
  const TTimed alone = Timed("127.0.0.1", port, drawing);
  BenchExpect(alone.Status == 200, QStringLiteral("the long log's drawing alone was answered %1").arg(alone.Status));
  Flood counts(port, Addresses("127.0.4.", 8), "GET /GetImage?PageCountOnly=1&" + log + " HTTP/1.1\r\nHost: x\r\n\r\n",
               std::chrono::milliseconds(100));
  Flood portalData(port, Addresses("127.0.5.", 8), "GET /GetPortalData?" + log + " HTTP/1.1\r\nHost: x\r\n\r\n",
                   std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const int seconds = LoadSeconds(6);
  const TDataRequests data = DataRequestTimes(port, bearer, std::chrono::seconds(seconds));
  std::vector<qint64> drawn;
  int drawnWrong = 0;
  for (int k = 0; k < 3; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const TTimed d = Timed("127.0.0.1", port, drawing);
    drawn.push_back(d.Ms);
    drawnWrong += d.Status != 200;
  }
  counts.Stop();
  portalData.Stop();
  std::sort(drawn.begin(), drawn.end());
  const double median = Percentile(data.Times, 50);
  BenchReport("16 anonymous clients laying out a log of 80 pages (%d s): %d page counts and %d portal data answered, "
              "%d refused with 429; data request median %.3f ms idle, %.3f ms under load (ratio %.2f to the floor, the "
              "idle service of the same run), 90th percentile %.3f ms, worst %.3f ms, %zu answered\n",
              seconds, counts.Count(200), portalData.Count(404), counts.Count(429) + portalData.Count(429), floor, median,
              floor > 0 ? median / floor : 0.0, Percentile(data.Times, 90), data.Times.empty() ? -1.0 : data.Times.back(),
              data.Times.size());
  BenchReport("  the token holder's drawing of the log's first page: median %lld ms, worst %lld ms under load, %lld ms "
              "alone (ratio %.2f to the floor, the same drawing alone in the same run)\n",
              static_cast<long long>(drawn[1]), static_cast<long long>(drawn.back()), static_cast<long long>(alone.Ms),
              alone.Ms > 0 ? double(drawn[1]) / double(alone.Ms) : 0.0);
  BenchExpect(data.NotAnswered == 0, QStringLiteral("%1 data requests beside the long log were not answered 200: %2")
                                         .arg(data.NotAnswered)
                                         .arg(QString::fromStdString(data.FirstWrongAnswer)));
  BenchExpect(drawnWrong == 0, QStringLiteral("%1 of the token holder's drawings were not answered 200").arg(drawnWrong));
  // The portal data of a log without a report answers 404.
  BenchExpect(counts.CountOtherThan({200, 429}) == 0 && portalData.CountOtherThan({404, 429}) == 0,
              QStringLiteral("anonymous layouts neither answered nor refused: %1 %2")
                  .arg(QString::fromStdString(counts.Summary()), QString::fromStdString(portalData.Summary())));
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
    BenchFail(QStringLiteral("the service did not start:\n%1").arg(QString::fromUtf8(program.Output)));
    return BenchVerdict();
  }
  const quint16 port = program.HttpPort;
  const QString password = program.AdminPassword();
  const qint64 pid = program.Process.processId();

  const std::string token = AdminToken(port, password);
  const std::string dataRequest =
      "GET /api/GetProjects HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n";
  const std::string staticFile = "GET /swagger/openapi.json HTTP/1.1\r\nHost: x\r\n\r\n";
  // Broken on purpose, the idle floor asks a request the service does not know.
  const std::string floorRequest =
      BenchBreakFloor() ? "GET /api/GetNoSuchData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n"
                        : dataRequest;
  BenchExpect(!token.empty() && token.find('.') != std::string::npos, QStringLiteral("the administrator's login failed"));

  // The largest drawings come after the other loads: after each, the next anonymous drawing
  // waits some twenty times its length while a token holder is at work, and page counts are
  // drawings too. The large document comes last: it restarts the service.
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty()) {
    MeasureLoginsBodiesAndSlowConnections(port, pid, password, floorRequest, dataRequest, staticFile);
    MeasurePageCounts(port, floorRequest, "Authorization: Bearer " + token);
    MeasureLongLog(program, token, floorRequest);
  }
  if (only.empty() || only == "drawings") MeasureDrawings(port, floorRequest, dataRequest);
  if (only.empty() || only == "documents") MeasureLargeDocument(program);

  program.Stop();
  FreeMessageTables();
  return BenchVerdict();
}
