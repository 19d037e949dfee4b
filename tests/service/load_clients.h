#pragma once
// Clients of the running service program from many addresses of the loopback net, as floods
// from many hosts would meet it: the hostile-load tests assert what the scheduler promises
// with them, and bench_hostile_load measures the same loads' answer times.

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loopback_socket.h"
#include "program_client.h"

namespace load_clients {
using namespace std::chrono_literals;

// Clients from addresses of their own, each sending its request again as soon as the
// last one is answered (after a pause when refused with 429), until stopped: on one
// kept-alive connection, or on a new one each time when the request asks to close. The
// statuses are counted (-1 for a connection that could not be made, 0 for one that broke
// before its answer) and the answer times of the answers with 200 kept.
class Flood {
 public:
  Flood(quint16 port, const std::vector<std::string>& addresses, const std::string& request,
        std::chrono::milliseconds pauseWhenRefused) {
    const bool keepAlive = request.find("Connection: close") == std::string::npos;
    for (const std::string& from : addresses)
      FThreads.emplace_back([this, port, from, request, pauseWhenRefused, keepAlive] {
        while (!FStop) {
          const int fd = ConnectFrom(from.c_str(), port, 20);
          if (fd >= 0) {
            std::lock_guard lock(FLock);
            FOpen.insert(fd);
          }
          for (int status = 0; !FStop;) {
            QElapsedTimer clock;
            clock.start();
            if (fd < 0) {
              status = -1;
            } else if (keepAlive) {
              status = StatusOfAnswer(ExchangeOn(fd, request));
            } else {
              ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
              status = StatusOfAnswer(ReadToEnd(fd));
            }
            {
              // What a stop cut short is no answer of the service.
              std::lock_guard lock(FLock);
              if (!FStop) {
                ++FStatuses[status];
                if (status == 200) FAnswerTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
              }
            }
            if (status != 200 && status != 401 && status != 403) std::this_thread::sleep_for(pauseWhenRefused);
            if (!keepAlive || status <= 0) break;
          }
          std::lock_guard lock(FLock);
          if (fd >= 0) {
            FOpen.erase(fd);
            ::close(fd);
          }
        }
      });
  }
  ~Flood() { Stop(); }
  // Ends the requests under way too: the service may keep a waiting one for long.
  void Stop() {
    {
      std::lock_guard lock(FLock);
      FStop = true;
      for (const int fd : FOpen) ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : FThreads)
      if (t.joinable()) t.join();
  }
  int Count(int status) {
    std::lock_guard lock(FLock);
    return FStatuses[status];
  }
  // The answers of other statuses than those given.
  int CountOtherThan(std::initializer_list<int> statuses) {
    std::lock_guard lock(FLock);
    int others = 0;
    for (const auto& [status, count] : FStatuses)
      if (std::find(statuses.begin(), statuses.end(), status) == statuses.end()) others += count;
    return others;
  }
  // The answer times of the answers with 200 in ms, sorted.
  std::vector<double> AnswerTimes() {
    std::lock_guard lock(FLock);
    std::vector<double> times = FAnswerTimes;
    std::sort(times.begin(), times.end());
    return times;
  }
  std::string Summary() {
    std::lock_guard lock(FLock);
    std::string text;
    for (const auto& [status, count] : FStatuses) text += std::to_string(status) + ": " + std::to_string(count) + " ";
    return text;
  }

 private:
  std::atomic<bool> FStop{false};
  std::mutex FLock;
  std::map<int, int> FStatuses;
  std::vector<double> FAnswerTimes;
  std::set<int> FOpen;
  std::vector<std::thread> FThreads;
};

inline std::vector<std::string> Addresses(const std::string& net, int count) {
  std::vector<std::string> addresses;
  for (int k = 1; k <= count; ++k) addresses.push_back(net + std::to_string(k));
  return addresses;
}

struct TTimed {
  int Status = 0;
  qint64 Ms = 0;
  std::string Answer;
};

// A request sent from the address on a connection of its own, answered within 20 s.
inline TTimed Timed(const char* from, quint16 port, const std::string& request) {
  QElapsedTimer clock;
  clock.start();
  TTimed t;
  const int fd = SendFrom(from, port, request, 20);
  if (fd >= 0) t.Answer = AnswerOf(fd);
  t.Ms = clock.elapsed();
  t.Status = StatusOfAnswer(t.Answer);
  return t;
}

// The answer times of a token holder's data requests in ms, one every 50 ms for the time given
// on a kept-alive connection from 127.0.0.1, sorted, and how many were not answered with 200.
struct TDataRequests {
  std::vector<double> Times;
  int NotAnswered = 0;
  std::string FirstWrongAnswer;
  // The most that the count given went up while one request waited for its answer.
  int MostPassed = 0;
};
// AOthers: a count of other answers (a flood's), to tell how many went before each request
// whatever the time they took.
inline TDataRequests DataRequestTimes(quint16 port, const std::string& bearer,
                                      std::chrono::milliseconds window = 6000ms,
                                      const std::function<int()>& AOthers = {}) {
  TDataRequests r;
  const int fd = ConnectFrom("127.0.0.1", port, 20);
  if (fd < 0) {
    r.NotAnswered = 1;
    r.FirstWrongAnswer = "no connection";
    return r;
  }
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < window.count()) {
    QElapsedTimer one;
    one.start();
    const int othersBefore = AOthers ? AOthers() : 0;
    // A query of its own each time: no answer comes from the cache, each waits its turn.
    const std::string answer = ExchangeOn(
        fd, "GET /api/GetProjects?POOL=Vardok&Probe=" + std::to_string(r.Times.size()) + " HTTP/1.1\r\nHost: x\r\n" +
                bearer + "\r\n");
    r.Times.push_back(double(one.nsecsElapsed()) / 1e6);
    if (AOthers) r.MostPassed = std::max(r.MostPassed, AOthers() - othersBefore);
    if (StatusOfAnswer(answer) != 200) {
      if (!r.NotAnswered++) r.FirstWrongAnswer = answer.substr(0, 300);
      if (answer.empty()) break;
    }
    std::this_thread::sleep_for(50ms);
  }
  ::close(fd);
  std::sort(r.Times.begin(), r.Times.end());
  return r;
}

// The value below which the percent given of the sorted times lie; -1 for none.
inline double Percentile(const std::vector<double>& sorted, int percent) {
  return sorted.empty() ? -1 : sorted[sorted.size() * size_t(percent) / 100];
}

// A borehole of 1640 m in 410 layers of 4 m, written through the data API as a user writes
// it: its log runs to some 80 pages. Its object id; empty when a write failed.
inline QString LongBorehole(const TProgramClient& AClient) {
  const QString project = AClient.NewProject(QStringLiteral("Long"));
  if (project.isEmpty()) return QString();
  // Every field of the borehole's general data, as the data API asks them.
  const auto made = AClient.Post(
      QStringLiteral("/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"),
      nlohmann::json{{"Format", "VardokMemTable"},
                     {"Version", 1},
                     {"Fields", {{{"Name", "NAME"}, {"Type", "String"}},
                                 {{"Name", "SHORTNAME"}, {"Type", "String"}},
                                 {{"Name", "LONGNAME"}, {"Type", "String"}},
                                 {{"Name", "XCOORD"}, {"Type", "Float"}},
                                 {{"Name", "YCOORD"}, {"Type", "Float"}},
                                 {{"Name", "ZCOORDB"}, {"Type", "Float"}},
                                 {{"Name", "FINDEPTH"}, {"Type", "Float"}},
                                 {{"Name", "DRILLDAT"}, {"Type", "String"}},
                                 {{"Name", "DRILLMTH"}, {"Type", "String"}},
                                 {{"Name", "DRILLCO"}, {"Type", "String"}},
                                 {{"Name", "REMARK"}, {"Type", "String"}},
                                 {{"Name", "ProjectGUID"}, {"Type", "String"}}}},
                     {"Rows", {{"L1", "L1", "Long borehole", 500100.5, 5700200.25, 112.4, 1640.0, nullptr, "RC", nullptr,
                                nullptr, project.toStdString()}}}});
  if (made.first != QLatin1String("200")) return QString();
  const auto rows = Rows(ContainerDatasets(QString::fromUtf8(made.second))[0]["Dataset"]);
  if (rows.size() != 1) return QString();
  const QString id = QString::fromStdString(rows[0].at("OBJECTID").get<std::string>());
  nlohmann::json layers = nlohmann::json::array();
  const char* const soils[] = {"S", "G", "T", "U"};
  for (int k = 1; k <= 410; ++k) layers.push_back({4.0 * k, soils[k % 4], k % 2 ? "BR" : "GR", "layer " + std::to_string(k)});
  const auto written = AClient.PostLayers(id, layers);
  return written.first == QLatin1String("200") ? id : QString();
}
}  // namespace load_clients
