// The service program under load from many addresses of the loopback net, as floods
// from many hosts would meet it: wrong passwords from two hundred addresses while users
// who logged in before log in again, wrong logins behind one shared address (a proxy),
// and anonymous clients drawing the largest images or sending cheap requests while a
// token holder draws and reads. Each flood runs for a few seconds and stops by itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "load_clients.h"
#include "service/config/owner_only_file.h"
#include "service/config/users_and_groups.h"
#include "service_program_fixture.h"

namespace {
using namespace std::chrono_literals;
using namespace load_clients;

std::string LoginRequest(const QString& user, const QString& password, const QString& cookie = QString()) {
  std::string request = "GET /Login HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Basic " +
                        (user + u':' + password).toUtf8().toBase64().toStdString() + "\r\n";
  if (!cookie.isEmpty()) request += "Cookie: " + cookie.toStdString() + "\r\n";
  return request + "\r\n";
}

// "VardokDevice=..." of a login answer's "Set-Cookie"; empty when it has none.
QString DeviceCookie(const std::string& answer) {
  const auto at = answer.find("Set-Cookie: ");
  if (at == std::string::npos) return QString();
  const auto end = answer.find_first_of(";\r", at);
  return QString::fromStdString(answer.substr(at + 12, end - at - 12));
}

// Waits until the flood has met the state the test needs (its clients told to wait, or
// its password checks under way), however slowly a loaded machine gets there; a flood that
// never gets there leaves the test's own checks to fail.
template <typename F>
void WaitUntil(F reached) {
  for (int k = 0; k < 1200 && !reached(); ++k) std::this_thread::sleep_for(50ms);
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

  // Let in at once: about as fast as a login alone, not behind the flood's password checks
  // (two hundred of them queued would take far longer). Wide enough for a sanitized build
  // among CI's parallel tests.
  const qint64 atOnce = std::max<qint64>(2000, 5 * std::max(admin.Ms, reader.Ms));
  Flood flood(httpPort, Addresses("127.0.1.", 200), LoginRequest(u"admin"_qs, u"wrong"_qs), 50ms);
  // Until the password checks are busy with the flood.
  WaitUntil([&] { return flood.Count(401) >= 20; });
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
    EXPECT_LT(login.Ms, atOnce) << c.name;
  }
  // A client new to the service goes before the addresses that tried already.
  const TTimed fresh = Timed("127.0.0.9", httpPort, LoginRequest(u"admin"_qs, adminPassword));
  EXPECT_EQ(fresh.Status, 200) << fresh.Answer;
  EXPECT_LT(fresh.Ms, atOnce);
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

// What the scheduler promises a token holder while anonymous clients flood the service: its
// requests are answered, never refused, and served before the anonymous work that waits,
// so that one waits at most for the work under way, and its answers come sooner than the
// anonymous ones; the anonymous clients keep their share (some are served) and every one of
// them is answered or told to wait. The bounds on time are wide (a sanitized build among
// CI's parallel tests meets them) and scaled by the same requests alone where those take
// long; bench_hostile_load measures how fast the answers come.

// Sixteen anonymous addresses draw the largest image without pause. A token holder's
// drawings and data requests wait at most for the drawing under way: counted by the
// anonymous drawings answered while each of them waited, which no delay of a loaded
// machine adds to (in the order of arrival the drawings waiting in their queue would go
// first).
TEST_F(HostileLoadTest, ATokenHolderDrawsAndReadsWhileSixteenAnonymousAddressesDraw) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const std::string largest =
      "GET /GetImage?LAYOUT=Demo&Resolution=5000 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  const TTimed alone = Timed("127.0.0.20", httpPort, largest);
  ASSERT_EQ(alone.Status, 200);

  Flood drawers(httpPort, Addresses("127.0.2.", 16), largest, 500ms);
  // Until the drawings wait in their queue: it is full once one of them is told to wait.
  WaitUntil([&] { return drawers.Count(429) > 0; });
  const auto drawn = [&drawers] { return drawers.Count(200); };
  const std::string bearer = "Authorization: Bearer " + token.toStdString() + "\r\n";
  std::vector<TTimed> drawings;
  std::vector<int> passed;
  std::thread drawer([&] {
    for (int k = 0; k < 3; ++k) {
      std::this_thread::sleep_for(1s);
      const int before = drawn();
      drawings.push_back(Timed("127.0.0.1", httpPort,
                               "GET /GetImage?LAYOUT=Demo HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n"));
      passed.push_back(drawn() - before);
    }
  });
  const TDataRequests data = DataRequestTimes(httpPort, bearer, 6000ms, drawn);
  drawer.join();
  drawers.Stop();
  ASSERT_EQ(drawings.size(), 3u);
  for (size_t k = 0; k < drawings.size(); ++k) {
    EXPECT_EQ(drawings[k].Status, 200) << drawings[k].Answer.substr(0, 300);
    // The one under way, one answered just before but counted after, and one that began
    // while the token holder's next drawing still kept the spacing of its drawings.
    EXPECT_LE(passed[k], 3) << "anonymous drawings answered while the token holder's drawing " << k << " waited";
  }
  ASSERT_FALSE(data.Times.empty());
  EXPECT_EQ(data.NotAnswered, 0) << data.FirstWrongAnswer;
  // The one under way, and one answered just before but counted after.
  EXPECT_LE(data.MostPassed, 2) << data.Times.size() << " requests";
  // Anonymous clients were served too, the rest told to wait, and nobody left without an answer.
  EXPECT_GT(drawers.Count(200), 0) << drawers.Summary();
  EXPECT_GT(drawers.Count(429), 0) << drawers.Summary();
  EXPECT_EQ(drawers.CountOtherThan({200, 429}), 0) << drawers.Summary();
}

// Two hundred anonymous clients ask for a small layout's page count without pause (it is
// laid out as its drawing is): a token holder's data requests go before the page counts
// that wait.
TEST_F(HostileLoadTest, ATokenHolderReadsWhileTwoHundredAnonymousClientsAskPageCounts) {
  const QString token = program.Token();
  ASSERT_FALSE(token.isEmpty());
  const std::string pageCount = "GET /GetImage?LAYOUT=Demo&PageCountOnly=1 HTTP/1.1\r\nHost: x\r\n\r\n";
  const TTimed alone = Timed("127.0.0.20", httpPort, pageCount.substr(0, pageCount.size() - 2) + "Connection: close\r\n\r\n");
  ASSERT_EQ(alone.Status, 200) << alone.Answer.substr(0, 300);
  Flood clients(httpPort, Addresses("127.0.3.", 200), pageCount, 100ms);
  // Until the page counts wait: once one is told to wait.
  WaitUntil([&] { return clients.Count(429) > 0; });
  const TDataRequests data = DataRequestTimes(httpPort, "Authorization: Bearer " + token.toStdString() + "\r\n");
  clients.Stop();
  ASSERT_FALSE(data.Times.empty());
  EXPECT_EQ(data.NotAnswered, 0) << data.FirstWrongAnswer;
  EXPECT_LT(data.Times.back(), std::max<qint64>(2000, 10 * alone.Ms))
      << data.Times.size() << " requests; a page count alone took " << alone.Ms << " ms";
  // Served before the queued page counts: the token holder's answers come sooner than theirs.
  const std::vector<double> counted = clients.AnswerTimes();
  ASSERT_FALSE(counted.empty()) << clients.Summary();
  EXPECT_LT(Percentile(data.Times, 50), Percentile(counted, 50))
      << data.Times.size() << " data requests, " << counted.size() << " page counts answered";
  EXPECT_GT(clients.Count(429), 0) << clients.Summary();
  EXPECT_EQ(clients.CountOtherThan({200, 429}), 0) << clients.Summary();
}

// Page counts and portal data of a long log look cheap but lay the whole log out, as its
// drawing does. Sixteen anonymous addresses ask them without pause: a token holder's data
// requests and its drawings of that log wait at most for the layout under way.
TEST_F(HostileLoadTest, ATokenHolderReadsAndDrawsWhileSixteenAnonymousAddressesLayOutALongLog) {
  TProgramClient client(program);
  client.LogIn();
  ASSERT_FALSE(client.Token.isEmpty());
  const QString id = LongBorehole(client);
  ASSERT_FALSE(id.isEmpty());
  const std::string log = "LAYOUT=BoreholeLog&ObjectID1=" + id.toStdString();
  const std::string bearer = "Authorization: Bearer " + client.Token.toStdString() + "\r\n";
  const std::string drawing = "GET /GetImage?" + log + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n";
  // The layout alone, as a page count and as a drawing.
  const TTimed pages =
      Timed("127.0.0.1", httpPort, "GET /GetImage?PageCountOnly=1&" + log + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + bearer + "\r\n");
  ASSERT_EQ(pages.Status, 200) << pages.Answer.substr(0, 300);
  ASSERT_GE(std::atoi(pages.Answer.substr(pages.Answer.find("\r\n\r\n") + 4).c_str()), 80) << pages.Answer;
  const TTimed drawnAlone = Timed("127.0.0.1", httpPort, drawing);
  ASSERT_EQ(drawnAlone.Status, 200) << drawnAlone.Answer.substr(0, 300);
  // The default log holds no report: its portal data is laid out to find none.
  const auto data = client.Get(u"/GetPortalData?"_qs + QString::fromStdString(log), false);
  ASSERT_TRUE(data.second.contains("There were no data collected.")) << data.first.toStdString();

  Flood counts(httpPort, Addresses("127.0.4.", 8),
               "GET /GetImage?PageCountOnly=1&" + log + " HTTP/1.1\r\nHost: x\r\n\r\n", 100ms);
  Flood portalData(httpPort, Addresses("127.0.5.", 8), "GET /GetPortalData?" + log + " HTTP/1.1\r\nHost: x\r\n\r\n",
                   100ms);
  // Until the layouts wait: once one is told to wait.
  WaitUntil([&] { return counts.Count(429) + portalData.Count(429) > 0; });
  // The layouts answered, counted while each of the token holder's requests waits: no delay
  // of a loaded machine adds to them.
  const auto laidOut = [&counts, &portalData] { return counts.Count(200) + portalData.Count(404); };
  const TDataRequests requests = DataRequestTimes(httpPort, bearer, 6000ms, laidOut);
  std::vector<TTimed> drawings;
  std::vector<int> passed;
  for (int k = 0; k < 3; ++k) {
    std::this_thread::sleep_for(500ms);
    const int before = laidOut();
    drawings.push_back(Timed("127.0.0.1", httpPort, drawing));
    passed.push_back(laidOut() - before);
  }
  counts.Stop();
  portalData.Stop();
  ASSERT_FALSE(requests.Times.empty());
  EXPECT_EQ(requests.NotAnswered, 0) << requests.FirstWrongAnswer;
  // The layout under way, and one answered just before but counted after.
  EXPECT_LE(requests.MostPassed, 2) << requests.Times.size() << " requests";
  for (size_t k = 0; k < drawings.size(); ++k) {
    EXPECT_EQ(drawings[k].Status, 200) << drawings[k].Answer.substr(0, 300);
    // Those two, and one that began while the token holder's drawing still kept the
    // spacing of its drawings.
    EXPECT_LE(passed[k], 3) << "layouts answered while the token holder's drawing " << k << " waited";
  }
  // The anonymous clients were served too (a slow build may lay out only the page counts in
  // the time), the rest told to wait, and none left without an answer; the portal data of a
  // log without a report answers 404.
  EXPECT_GT(counts.Count(200) + portalData.Count(404), 0) << counts.Summary() << portalData.Summary();
  EXPECT_GT(counts.Count(429) + portalData.Count(429), 0) << counts.Summary() << portalData.Summary();
  EXPECT_EQ(counts.CountOtherThan({200, 429}), 0) << counts.Summary();
  EXPECT_EQ(portalData.CountOtherThan({404, 429}), 0) << portalData.Summary();
  // Served before the layouts that wait: the token holder's answers come sooner than theirs.
  const std::vector<double> counted = counts.AnswerTimes();
  if (!counted.empty()) {
    EXPECT_LT(Percentile(requests.Times, 50), Percentile(counted, 50)) << counts.Summary();
  }
}
