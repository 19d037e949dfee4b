/*
 * Runs the administration server inside the test process and talks to it over real loopback
 * sockets, while a fake host takes the place of the service behind the commands. A line sent by a
 * client goes through the server to the registered command and on to the host, which records
 * starts and stops and answers with fixed values. The tests then compare what came back over the
 * socket with the host's record. Each test has its own host and server, so switches such as
 * FailReload or StartFailure do not carry over.
 */
#include <gtest/gtest.h>

#include "admin_client.h"
#include "service_messages_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "framework/persistent/vardok_stream.h"
#include "service/admin_commands.h"
#include "service/config/http_server_error.h"

namespace {
class FakeHost : public IVardokAdminHost {
 public:
  QDateTime StartupTime() const override { return Started; }
  bool HTTPActive() const override { return Active; }
  // An empty return value means success. The call is recorded before the failure check, so a
  // refused start still appears in Calls, and Active keeps its value: after a stop and a failed
  // start, GET_HTTPSTATE answers 0.
  QString StartHTTP(bool reload) override {
    Calls.append(reload ? u"start reload"_qs : u"start"_qs);
    if (!StartFailure.isEmpty()) return StartFailure;
    Active = true;
    return QString();
  }
  void StopHTTP(bool reload) override {
    // Runs inside the command, which lets a test make its clock advance while the command is being
    // carried out.
    if (OnStop) OnStop();
    Active = false;
    Calls.append(reload ? u"stop reload"_qs : u"stop"_qs);
  }
  void ReadVardokServiceConfig() override {
    if (FailReload) throw EVardokError::CreateStr(u"broken"_qs);
  }
  QString MainIniFileName() const override { return u"/data/VARDOK.INI"_qs; }
  QString FileVersion() const override { return u"0.1.0"_qs; }
  QString ExecutablePath() const override { return u"/opt/vardök/vardok-service"_qs; }
  QString GetDatabaseList() override { return u"Demo;Other"_qs; }
  TVardokTCPServer::TObjectReply ServiceMessagesReply() override {
    auto error = TVClass_HTTPServerError::CreateRoot();
    error->SetEMessage(Messages.join(u'\n'));
    // The bytes are built from the messages first; clearing them is left to the callback handed
    // over with the reply, not done while building it.
    return {TVardokTCPServer::ObjectStreamBytes(*error), [this] { Messages.clear(); }};
  }
  TVardokTCPServer::TObjectReply RequestHistoryReply() override { return {}; }

  // Left null by the tests; STARTUPTIME then answers day zero of the Delphi date, 30.12.1899.
  QDateTime Started;
  bool Active = true;
  bool FailReload = false;
  QString StartFailure;
  QStringList Calls;
  std::function<void()> OnStop;
  QStringList Messages = {u"SELECT 1"_qs, u"SELECT 2"_qs};
};

class AdminServerTest : public ServiceMessagesTest {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, so clients must ask server.Port() after the start.
    server.SetPort(0);
    RegisterAdminCommands(server, host);
    server.Start();
  }
  // Declared before the server and so destroyed after it, since the server's commands work on this
  // host.
  FakeHost host;
  TVardokTCPServer server;
};
}  // namespace

// All cases share one connection, so an unknown command must leave it open. Lower case is accepted
// and both line ends work, but a space after the name makes it unknown. The ö of the path arrives
// as a single question mark.
TEST_F(AdminServerTest, TextCommandsAnswerOneLineEach) {
  AdminClient client(server.Port());
  struct Case {
    std::string send, reply;
  } cases[] = {
      {"get_httpstate\r\n", "1"},
      {"GET_HTTPSTATE \r\n", "unknown function"},
      {"GET_HTTPSERVERINFOOBJECT\n", "unknown function"},
      {"START_HTTP\n", ""},
      {"GET_VARDOK_INI\n", "/data/VARDOK.INI"},
      {"GET_VARDOKSERVICE_EXE\n", "/opt/vard?k/vardok-service"},
      {"get_vardok_serviceversion\n", "0.1.0 (64 bit)"},
      {"GET_DATABASELIST\n", "Demo;Other"},
      {"STARTUPTIME\n", "30.12.1899"},
      {"get_h\xC3\xA4ttpstate\n", "unknown function"},
  };
  for (const Case& c : cases) {
    client.Send(c.send);
    EXPECT_EQ(client.Line(), c.reply) << c.send;
  }
  client.Send("STOP_HTTP\n");
  EXPECT_NE(client.Line().find(": HTTP stop"), std::string::npos);
  // Two commands in one write are answered in order. The second stop finds HTTP inactive and does
  // not reach the host, as does START_HTTP above while it is active, so Calls holds one entry.
  client.Send("STOP_HTTP\nGET_HTTPSTATE\n");
  EXPECT_EQ(client.Line(), "HTTP in not running");
  EXPECT_EQ(client.Line(), "0");
  EXPECT_EQ(host.Calls, QStringList({u"stop"_qs}));
}

TEST_F(AdminServerTest, ObjectCommandsSendALengthAndTheStream) {
  AdminClient client(server.Port());
  client.Send("GET_ServiceMessages\n");
  const std::string length = client.Bytes(4);
  ASSERT_EQ(length.size(), 4u);
  // The length comes lowest byte first: 2C 01 00 00 is 44 + 256 = 300. The quint8 casts keep bytes
  // from 80 hex up from being sign-extended.
  const quint32 n = quint8(length[0]) | quint8(length[1]) << 8 | quint8(length[2]) << 16 |
                    quint32(quint8(length[3])) << 24;
  const std::string body = client.Bytes(n);
  ASSERT_EQ(body.size(), n);
  auto loaded = TVClass_HTTPServerError::CreateRoot();
  TVardokStream stream(QByteArray::fromStdString(body));
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_EQ(loaded->EMessage(), u"SELECT 1\nSELECT 2"_qs);
  // Sent once: the stack is empty for the next call.
  client.Send("get_servicemessages\n");
  const std::string second = client.Bytes(4);
  const quint32 m = quint8(second[0]) | quint8(second[1]) << 8;
  client.Bytes(m);
  EXPECT_TRUE(host.Messages.isEmpty());
  EXPECT_LT(m, n);
}

TEST_F(AdminServerTest, FailuresAndOverlongLinesEndOnlyTheirConnection) {
  host.FailReload = true;
  {
    AdminClient client(server.Port());
    client.Send("RELOADCONFIG\n");
    EXPECT_EQ(client.Line(), "<closed>");
  }
  // The start is called even though reading the configuration threw, so HTTP is active again when
  // the state is asked for below.
  EXPECT_EQ(host.Calls, QStringList({u"stop reload"_qs, u"start reload"_qs}));
  {
    AdminClient client(server.Port());
    // There is no line end in this text: its length alone makes the server close the connection.
    client.Send(std::string(TVardokTCPServer::MaxLineLength + 10, 'A'));
    EXPECT_EQ(client.Line(), "<closed>");
  }
  AdminClient client(server.Port());
  client.Send("GET_HTTPSTATE\n");
  EXPECT_EQ(client.Line(), "1");
  host.FailReload = false;
  client.Send("RELOADCONFIG\n");
  EXPECT_NE(client.Line().find(": Configuration reloaded."), std::string::npos);
}

TEST_F(AdminServerTest, AStartThatFailsIsAnsweredWithItsReason) {
  host.StartFailure = u"The HTTP server could not listen on port 8090: Address already in use."_qs;
  AdminClient client(server.Port());
  client.Send("STOP_HTTP\nSTART_HTTP\n");
  EXPECT_NE(client.Line().find(": HTTP stop"), std::string::npos);
  const std::string start = client.Line();
  EXPECT_NE(start.find(": HTTP start failed: The HTTP server could not listen on port 8090: Address already in use."),
            std::string::npos) << start;
  client.Send("RELOADCONFIG\n");
  const std::string reload = client.Line();
  // The reload itself is reported as done, with the failed start appended to the same line.
  EXPECT_NE(reload.find(": Configuration reloaded.: HTTP start failed: The HTTP server could not listen"),
            std::string::npos) << reload;
  client.Send("GET_HTTPSTATE\n");
  EXPECT_EQ(client.Line(), "0");
  // Once the port is free again the same commands answer the start.
  host.StartFailure.clear();
  client.Send("START_HTTP\n");
  const std::string again = client.Line();
  EXPECT_NE(again.find(": HTTP start"), std::string::npos);
  EXPECT_EQ(again.find("failed"), std::string::npos) << again;
  // A reload stops and starts through the host even when HTTP is already inactive, unlike
  // STOP_HTTP.
  EXPECT_EQ(host.Calls, QStringList({u"stop"_qs, u"start"_qs, u"stop reload"_qs, u"start reload"_qs, u"start"_qs}));
}

TEST_F(AdminServerTest, ConnectionsPastTheCapAndIdleOnesAreClosed) {
  server.Stop();
  server.SetMaxConnections(2);
  // The idle time (an hour) runs on a clock of the test's: only its steps count, not how
  // late the machine runs them.
  constexpr qint64 hour = 3600 * 1000;
  // Atomic because the test changes it while the server's side reads it through the clock.
  std::atomic<qint64> ms{hour};
  server.SetClock([&ms] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load())); });
  server.SetIdleTimeoutMs(int(hour));
  server.Start();
  {
    AdminClient first(server.Port()), second(server.Port());
    first.Send("GET_HTTPSTATE\n");
    // Waiting for both answers makes sure the two places are taken before the third client
    // connects.
    EXPECT_EQ(first.Line(), "1");
    second.Send("GET_HTTPSTATE\n");
    EXPECT_EQ(second.Line(), "1");
    AdminClient third(server.Port());
    third.Send("GET_HTTPSTATE\n");
    EXPECT_EQ(third.Line(), "<closed>");
    // The two that hold their places are closed once they say nothing for the idle time.
    ms += hour + 1;
    EXPECT_EQ(first.Line(), "<closed>");
    EXPECT_EQ(second.Line(), "<closed>");
  }
  // Their places are free again; a client that keeps talking stays connected longer than
  // the idle time, its pauses shorter than it.
  AdminClient client(server.Port());
  for (int k = 0; k < 4; ++k) {
    client.Send("GET_HTTPSTATE\n");
    EXPECT_EQ(client.Line(), "1") << k;
    // Each pause is 3599999 ms, one below the limit, while the four together come to almost four
    // hours.
    ms += hour - 1;
  }
  // A long command's time does not count as the client's silence.
  host.OnStop = [&ms] { ms += 2 * hour; };
  // The client has been silent for 3599999 ms when this arrives, and the command adds two hours.
  // The next command is still answered, so the silence is counted anew after a command.
  client.Send("STOP_HTTP\n");
  EXPECT_NE(client.Line().find(": HTTP stop"), std::string::npos);
  client.Send("GET_HTTPSTATE\n");
  EXPECT_EQ(client.Line(), "0");
}

TEST(AdminPeerTest, OnlyLoopbackPeersAreLocal) {
  for (const char* a : {"127.0.0.1", "::1", "0:0:0:0:0:0:0:1"})
    EXPECT_TRUE(TVardokTCPServer::IsLocalPeer(QString::fromLatin1(a))) << a;
  for (const char* a : {"10.0.0.1", "127.0.0.2", "::ffff:10.0.0.1", ""})
    EXPECT_FALSE(TVardokTCPServer::IsLocalPeer(QString::fromLatin1(a))) << a;
}
