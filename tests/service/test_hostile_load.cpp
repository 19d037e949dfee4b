// The service program under load from many addresses of the loopback net, as floods
// from many hosts would meet it: wrong passwords from two hundred addresses while users
// who logged in before log in again, wrong logins behind one shared address (a proxy),
// and anonymous clients drawing the largest images or sending cheap requests while a
// token holder draws and reads. Each flood runs for a few seconds and stops by itself.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "loopback_socket.h"
#include "program_client.h"
#include "service/config/owner_only_file.h"
#include "service/config/users_and_groups.h"
#include "service_program_fixture.h"

namespace {
using namespace std::chrono_literals;

// Clients from addresses of their own, each sending its request again as soon as the
// last one is answered (after a pause when refused with 429), until stopped: on one
// kept-alive connection, or on a new one each time when the request asks to close.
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
              if (!FStop) ++FStatuses[status];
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
  std::set<int> FOpen;
  std::vector<std::thread> FThreads;
};

std::vector<std::string> Addresses(const std::string& net, int count) {
  std::vector<std::string> addresses;
  for (int k = 1; k <= count; ++k) addresses.push_back(net + std::to_string(k));
  return addresses;
}

std::string LoginRequest(const QString& user, const QString& password, const QString& cookie = QString()) {
  std::string request = "GET /Login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Basic " +
                        (user + u':' + password).toUtf8().toBase64().toStdString() + "\r\n";
  if (!cookie.isEmpty()) request += "Cookie: " + cookie.toStdString() + "\r\n";
  return request + "\r\n";
}

struct TTimed {
  int Status = 0;
  qint64 Ms = 0;
  std::string Answer;
};

// A request sent from the address on a connection of its own, answered within 20 s.
TTimed Timed(const char* from, quint16 port, const std::string& request) {
  QElapsedTimer clock;
  clock.start();
  TTimed t;
  const int fd = SendFrom(from, port, request, 20);
  if (fd >= 0) t.Answer = AnswerOf(fd);
  t.Ms = clock.elapsed();
  t.Status = StatusOfAnswer(t.Answer);
  return t;
}

// "VardokDevice=..." of a login answer's "Set-Cookie"; empty when it has none.
QString DeviceCookie(const std::string& answer) {
  const auto at = answer.find("Set-Cookie: ");
  if (at == std::string::npos) return QString();
  const auto end = answer.find_first_of(";\r", at);
  return QString::fromStdString(answer.substr(at + 12, end - at - 12));
}

class HostileLoadTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
  }
};

// Web logins of the administrator and of a second user, made through the users and
// groups of the installation while the program is stopped.
class HostileLoginTest : public HostileLoadTest {
 protected:
  void SetUp() override {
    HostileLoadTest::SetUp();
    adminPassword = AdminPassword();
    StopWithSigterm();
    CreateUsersAndGroups();
    const QString file = data.filePath(u"CONFIG/UsersAndGroups.set"_qs);
    VardokUsersAndGroups->LoadVardokClassFromFile(file, true);
    auto* user = VardokUsersAndGroups->Users()->AddClassToCollection<TVClass_User>();
    user->GUID_GenerateNew();
    user->SetDisplayName(u"Reader"_qs);
    user->SetAllowWebLogin(true);
    user->SetWebLogin(u"reader"_qs);
    user->SetWebPasswordPlain(readerPassword);
    SaveVardokClassToOwnerOnlyFile(*VardokUsersAndGroups, file);
    FreeUsersAndGroups();
    StartListening();
  }

  QString adminPassword;
  const QString readerPassword = u"reader-password-7c1"_qs;
};
}  // namespace

// Two hundred addresses guess the administrator's password, each as fast as it is
// answered. The administrator and another user, whose clients logged in before, are let
// in at once, and so is a client new to the service.
TEST_F(HostileLoginTest, ReturningUsersLogInWhileTwoHundredAddressesGuess) {
  const TTimed admin = Timed("127.0.0.1", httpPort, LoginRequest(u"admin"_qs, adminPassword));
  ASSERT_EQ(admin.Status, 200) << admin.Answer;
  const TTimed reader = Timed("127.0.0.5", httpPort, LoginRequest(u"reader"_qs, readerPassword));
  ASSERT_EQ(reader.Status, 200) << reader.Answer;
  const QString adminCookie = DeviceCookie(admin.Answer);
  const QString readerCookie = DeviceCookie(reader.Answer);
  EXPECT_FALSE(adminCookie.isEmpty()) << admin.Answer;

  Flood flood(httpPort, Addresses("127.0.1.", 200), LoginRequest(u"admin"_qs, u"wrong"_qs), 50ms);
  // Until the password checks are busy with the flood.
  for (int k = 0; k < 100 && flood.Count(401) < 20; ++k) std::this_thread::sleep_for(50ms);
  const struct {
    const char* name;
    const char* from;
    QString user;
    QString password;
    QString cookie;
  } returning[] = {
      {"the administrator", "127.0.0.1", u"admin"_qs, adminPassword, adminCookie},
      {"another user", "127.0.0.5", u"reader"_qs, readerPassword, readerCookie},
      // The cookie vouches for its client wherever it connects from.
      {"the administrator at another address", "127.0.0.6", u"admin"_qs, adminPassword, adminCookie},
  };
  for (const auto& c : returning) {
    const TTimed login = Timed(c.from, httpPort, LoginRequest(c.user, c.password, c.cookie));
    EXPECT_EQ(login.Status, 200) << c.name << ": " << login.Answer;
    EXPECT_LT(login.Ms, 2000) << c.name;
  }
  // A client new to the service goes before the addresses that tried already.
  const TTimed fresh = Timed("127.0.0.9", httpPort, LoginRequest(u"admin"_qs, adminPassword));
  EXPECT_EQ(fresh.Status, 200) << fresh.Answer;
  EXPECT_LT(fresh.Ms, 2000);
  flood.Stop();
  // The flood was checked, not only turned away.
  EXPECT_GT(flood.Count(401), 0) << flood.Summary();
  EXPECT_GT(flood.Count(429), 0) << flood.Summary();
}

// Behind a proxy every user has its address: one name's failures there hold back that
// name, not the others.
TEST_F(HostileLoginTest, BehindOneAddressOneNamesFailuresLeaveTheOthersIn) {
  const char* proxy = "127.0.0.7";
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(Timed(proxy, httpPort, LoginRequest(u"made-up-name"_qs, u"wrong"_qs)).Status, 401) << k;
  EXPECT_EQ(Timed(proxy, httpPort, LoginRequest(u"made-up-name"_qs, u"wrong"_qs)).Status, 429);
  EXPECT_EQ(Timed(proxy, httpPort, LoginRequest(u"reader"_qs, u"wrong"_qs)).Status, 401);
  const TTimed reader = Timed(proxy, httpPort, LoginRequest(u"reader"_qs, readerPassword));
  EXPECT_EQ(reader.Status, 200) << reader.Answer;
  EXPECT_EQ(Timed(proxy, httpPort, LoginRequest(u"admin"_qs, adminPassword)).Status, 200);
}

// The answer times of a token holder's data requests, one every 50 ms for six seconds
// on a kept-alive connection from 127.0.0.1, sorted.
std::vector<qint64> DataRequestTimes(quint16 port, const std::string& bearer) {
  std::vector<qint64> times;
  const int fd = ConnectFrom("127.0.0.1", port, 20);
  EXPECT_GE(fd, 0);
  QElapsedTimer window;
  window.start();
  while (fd >= 0 && window.elapsed() < 6000) {
    QElapsedTimer clock;
    clock.start();
    // A query of its own each time: no answer comes from the cache, each waits its turn.
    const std::string answer = ExchangeOn(
        fd, "GET /api/GetProjects?POOL=Vardok&Probe=" + std::to_string(times.size()) + " HTTP/1.1\r\nHost: x\r\n" +
                bearer + "\r\n");
    times.push_back(clock.elapsed());
    EXPECT_EQ(StatusOfAnswer(answer), 200) << answer.substr(0, 300);
    std::this_thread::sleep_for(50ms);
  }
  if (fd >= 0) ::close(fd);
  std::sort(times.begin(), times.end());
  return times;
}

qint64 Percentile(const std::vector<qint64>& sorted, int percent) {
  return sorted.empty() ? -1 : sorted[sorted.size() * size_t(percent) / 100];
}

// Sixteen anonymous addresses draw the largest image without pause. A token holder's
// drawings are answered within about one of theirs, never refused, and its data
// requests keep their answer time.
TEST_F(HostileLoadTest, ATokenHolderDrawsAndReadsWhileSixteenAnonymousAddressesDraw) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const std::string largest =
      "GET /GetImage?LAYOUT=Demo&Resolution=5000 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  // One largest drawing alone: what a drawing under way may hold the executor on this machine.
  const TTimed alone = Timed("127.0.0.20", httpPort, largest);
  ASSERT_EQ(alone.Status, 200);
  const qint64 bound = std::max<qint64>(2000, 2 * alone.Ms);

  Flood drawers(httpPort, Addresses("127.0.2.", 16), largest, 500ms);
  // Until the drawings wait in their queue.
  std::this_thread::sleep_for(1500ms);
  const std::string bearer = "Authorization: Bearer " + token.toStdString() + "\r\n";
  std::vector<TTimed> drawings;
  std::thread drawer([&] {
    for (int k = 0; k < 3; ++k) {
      std::this_thread::sleep_for(1s);
      drawings.push_back(Timed("127.0.0.1", httpPort,
                               "GET /GetImage?LAYOUT=Demo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n"));
    }
  });
  const std::vector<qint64> times = DataRequestTimes(httpPort, bearer);
  drawer.join();
  drawers.Stop();
  ASSERT_EQ(drawings.size(), 3u);
  for (const TTimed& d : drawings) {
    EXPECT_EQ(d.Status, 200) << d.Answer.substr(0, 300);
    EXPECT_LT(d.Ms, bound) << "one largest drawing alone took " << alone.Ms << " ms";
  }
  EXPECT_LE(Percentile(times, 90), 50) << times.size() << " requests, the slowest " << times.back() << " ms";
  // Anonymous clients were served too, and the rest told to wait.
  EXPECT_GT(drawers.Count(200), 0) << drawers.Summary();
  EXPECT_GT(drawers.Count(429), 0) << drawers.Summary();
}

// Two hundred anonymous clients ask for a small layout's page count without pause (it is
// laid out as its drawing is): a token holder's data requests keep their answer time.
TEST_F(HostileLoadTest, ATokenHolderReadsWhileTwoHundredAnonymousClientsAskPageCounts) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  Flood clients(httpPort, Addresses("127.0.3.", 200),
                "GET /GetImage?LAYOUT=Demo&PageCountOnly=1 HTTP/1.1\r\nHost: x\r\n\r\n", 100ms);
  std::this_thread::sleep_for(500ms);
  const std::vector<qint64> times = DataRequestTimes(httpPort, "Authorization: Bearer " + token.toStdString() + "\r\n");
  clients.Stop();
  EXPECT_LE(Percentile(times, 50), 10) << times.size() << " requests";
  EXPECT_LE(Percentile(times, 90), 50) << times.size() << " requests, the slowest " << times.back() << " ms";
  EXPECT_GT(clients.Count(200), 1000) << clients.Summary();
}

namespace {
// A borehole of 1640 m in 410 layers of 4 m, written through the data API as a user writes
// it: its log runs to some 80 pages. Its object id; empty when a write failed.
QString LongBorehole(const TProgramClient& AClient) {
  const QString project = AClient.NewProject(u"Long"_qs);
  if (project.isEmpty()) return QString();
  // Every field of the borehole's general data, as the data API asks them.
  const auto made = AClient.Post(
      u"/SetData?RequestData=ObjectData&General=True&ObjectType=BORE"_qs,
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
  if (made.first != u"200") return QString();
  const auto rows = Rows(ContainerDatasets(QString::fromUtf8(made.second))[0]["Dataset"]);
  if (rows.size() != 1) return QString();
  const QString id = QString::fromStdString(rows[0].at("OBJECTID").get<std::string>());
  nlohmann::json layers = nlohmann::json::array();
  const char* const soils[] = {"S", "G", "T", "U"};
  for (int k = 1; k <= 410; ++k) layers.push_back({4.0 * k, soils[k % 4], k % 2 ? "BR" : "GR", "layer " + std::to_string(k)});
  const auto written = AClient.Post(u"/SetData?RequestData=ObjectData&LAYER=True&ObjectID="_qs + id,
                                    nlohmann::json{{"Format", "VardokMemTable"},
                                                   {"Version", 1},
                                                   {"Fields", {{{"Name", "DEPTH"}, {"Type", "Float"}},
                                                               {{"Name", "SOIL"}, {"Type", "String"}},
                                                               {{"Name", "COLOR"}, {"Type", "String"}},
                                                               {{"Name", "LAYDESC"}, {"Type", "String"}}}},
                                                   {"Rows", layers}});
  return written.first == u"200" ? id : QString();
}
}  // namespace

// Page counts and portal data of a long log look cheap but lay the whole log out, as its
// drawing does. Sixteen anonymous addresses ask them without pause: a token holder's data
// requests keep their answer time, and its drawings of that log are answered within half
// a second.
TEST_F(HostileLoadTest, ATokenHolderReadsAndDrawsWhileSixteenAnonymousAddressesLayOutALongLog) {
  TProgramClient client(program);
  client.LogIn();
  ASSERT_FALSE(client.Token.isEmpty());
  const QString id = LongBorehole(client);
  ASSERT_FALSE(id.isEmpty());
  const std::string log = "LAYOUT=BoreholeLog&ObjectID1=" + id.toStdString();
  const auto pages = client.Get(u"/GetImage?PageCountOnly=1&"_qs + QString::fromStdString(log));
  ASSERT_EQ(pages.first, u"200"_qs) << pages.second.toStdString();
  ASSERT_GE(pages.second.trimmed().toInt(), 80) << pages.second.toStdString();
  // The default log holds no report: its portal data is laid out to find none.
  const auto data = client.Get(u"/GetPortalData?"_qs + QString::fromStdString(log), false);
  ASSERT_TRUE(data.second.contains("There were no data collected.")) << data.first.toStdString();

  Flood counts(httpPort, Addresses("127.0.4.", 8),
               "GET /GetImage?PageCountOnly=1&" + log + " HTTP/1.1\r\nHost: x\r\n\r\n", 100ms);
  Flood portalData(httpPort, Addresses("127.0.5.", 8), "GET /GetPortalData?" + log + " HTTP/1.1\r\nHost: x\r\n\r\n",
                   100ms);
  std::this_thread::sleep_for(500ms);
  const std::string bearer = "Authorization: Bearer " + client.Token.toStdString() + "\r\n";
  const std::vector<qint64> times = DataRequestTimes(httpPort, bearer);
  std::vector<TTimed> drawings;
  for (int k = 0; k < 3; ++k) {
    std::this_thread::sleep_for(500ms);
    drawings.push_back(
        Timed("127.0.0.1", httpPort, "GET /GetImage?" + log + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n"));
  }
  counts.Stop();
  portalData.Stop();
  EXPECT_LE(Percentile(times, 90), 10) << times.size() << " requests, the slowest " << times.back() << " ms";
  for (const TTimed& d : drawings) {
    EXPECT_EQ(d.Status, 200) << d.Answer.substr(0, 300);
    EXPECT_LT(d.Ms, 500);
  }
  // The anonymous clients were served too (a slow build may lay out only the page counts
  // in the time), and the rest told to wait.
  EXPECT_GT(counts.Count(200) + portalData.Count(404), 0) << counts.Summary() << portalData.Summary();
  EXPECT_GT(counts.Count(429) + portalData.Count(429), 0) << counts.Summary() << portalData.Summary();
}
