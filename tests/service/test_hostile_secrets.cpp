// The service program on loopback, probed for what it hands out without being asked: the
// files of its data folder readable by other local users, request lines and header blocks
// too long to be read answered at once rather than left to a deadline.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <string>
#include <sys/stat.h>

#include "loopback_socket.h"
#include "service_program_fixture.h"

namespace {

class HostileSecretsTest : public ServiceProgramFixture {};

// A request line or a header block beyond what the server reads (600 query fields, a long
// address, 600 header lines, one huge header) is answered 414 or 431 within a second, on
// its own connection and while another client's request is answered as usual.
TEST_F(HostileSecretsTest, TooLongARequestLineOrHeaderIsAnsweredAtOnce) {
  StartListening();
  std::string fields;
  for (int i = 0; i < 600; ++i) fields += (i ? "&" : "") + std::string("f") + std::to_string(i) + "=v" + std::to_string(i);
  std::string headers;
  for (int i = 0; i < 600; ++i) headers += "X-Field-" + std::to_string(i) + ": value " + std::to_string(i) + "\r\n";
  const struct {
    const char* What;
    std::string Request;
    int Status;  // 414 for the request line, 431 for the header block
  } cases[] = {
      {"600 query fields", "GET /GetProjects?" + fields + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 414},
      {"a long path", "GET /" + std::string(40000, 'a') + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 414},
      {"600 header lines", "GET /GetProjects HTTP/1.1\r\nHost: h\r\n" + headers + "Connection: close\r\n\r\n", 431},
      {"one huge header",
       "GET /GetProjects HTTP/1.1\r\nHost: h\r\nX-Big: " + std::string(40000, 'b') + "\r\nConnection: close\r\n\r\n",
       431},
  };
  for (const auto& c : cases) {
    QElapsedTimer timer;
    timer.start();
    const int fd = SendFrom("127.0.0.1", httpPort, c.Request, 20);
    ASSERT_GE(fd, 0) << c.What;
    const std::string answer = AnswerOf(fd);
    EXPECT_EQ(StatusOfAnswer(answer), c.Status) << c.What << ": " << answer.substr(0, 200);
    EXPECT_LT(timer.elapsed(), 1000) << c.What;
    // The server answers the next request as before.
    const int next = SendFrom("127.0.0.1", httpPort, "GET /GetProjects?a=1 HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", 20);
    ASSERT_GE(next, 0);
    EXPECT_NE(StatusOf(next), 0) << c.What;
  }
  // As many fields as any request may carry, with long values and a few dozen headers,
  // are read and answered as any request.
  std::string most;
  for (int i = 0; i < 200; ++i) most += (i ? "&" : "") + std::string("f") + std::to_string(i) + '=' + std::string(60, 'v');
  std::string some;
  for (int i = 0; i < 40; ++i) some += "X-Field-" + std::to_string(i) + ": value\r\n";
  QElapsedTimer timer;
  timer.start();
  const int fd = SendFrom("127.0.0.1", httpPort,
                          "GET /GetProjects?" + most + " HTTP/1.1\r\nHost: h\r\n" + some + "Connection: close\r\n\r\n", 20);
  ASSERT_GE(fd, 0);
  const int status = StatusOf(fd);
  EXPECT_TRUE(status != 0 && status != 414 && status != 431) << status;
  EXPECT_LT(timer.elapsed(), 1000);
}

}  // namespace
