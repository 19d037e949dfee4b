// The service program on loopback, sent request lines and header blocks of every size up
// to and past what the server reads: each gets a status line, none is left to the header
// deadline or closed without an answer.

#include <gtest/gtest.h>

#include <string>

#include "loopback_socket.h"
#include "service_program_fixture.h"

namespace {

class HostileRequestHeadsTest : public ServiceProgramFixture {
 protected:
  void SetUp() override {
    ServiceProgramFixture::SetUp();
    StartListening();
  }
  // The status of the answer to the request on a connection of its own; 0 when none came
  // within five seconds (the header deadline is fifteen) or the connection closed first.
  int StatusOfRequest(const std::string& ARequest) {
    const int fd = SendFrom("127.0.0.1", httpPort, ARequest, 5);
    return fd < 0 ? 0 : StatusOf(fd);
  }
};

// The target "/api/GetProjects?f0=vvv&f1=vvv..." of ABytes bytes with AFields query fields.
std::string Target(size_t ABytes, int AFields) {
  const auto name = [](int k) { return (k ? "&f" : "f") + std::to_string(k) + '='; };
  size_t names = 17;
  for (int k = 0; k < AFields; ++k) names += name(k).size();
  // The values share the rest evenly.
  const size_t rest = ABytes > names ? ABytes - names : 0;
  std::string target = "/api/GetProjects?";
  for (int k = 0; k < AFields; ++k)
    target += name(k) + std::string(rest / size_t(AFields) + (size_t(k) < rest % size_t(AFields) ? 1 : 0), 'v');
  return target;
}

std::string Get(const std::string& ATarget, const std::string& AHeaders = std::string()) {
  return "GET " + ATarget + " HTTP/1.1\r\nHost: localhost\r\n" + AHeaders + "Connection: close\r\n\r\n";
}

}  // namespace

// Request lines of 21 to 32 KiB with 20 to 200 query fields, the sizes that once filled
// the server's room for a connection with the line and its fields (held to the header
// deadline, or closed with nothing sent), are answered 414 at once.
TEST_F(HostileRequestHeadsTest, EveryLongRequestLineIsAnswered414) {
  for (size_t bytes = 21 * 1024; bytes <= 32 * 1024; bytes += 512)
    for (const int fields : {20, 40, 60, 100, 150, 200}) {
      const std::string target = Target(bytes, fields);
      ASSERT_EQ(target.size(), bytes);
      EXPECT_EQ(StatusOfRequest(Get(target)), 414) << bytes << " bytes, " << fields << " fields";
    }
}

// A target of 16 KiB with 200 fields, the most the server reads, is answered as any
// request, also with a browser's header block (cookies, a token); one byte or one field
// more is 414.
TEST_F(HostileRequestHeadsTest, ALineAtTheLimitsIsAnsweredAsAnyRequest) {
  const std::string token = program.Token().toStdString();
  ASSERT_FALSE(token.empty());
  const std::string browser =
      "User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0\r\n"
      "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
      "Accept-Language: de,en-US;q=0.7,en;q=0.3\r\nAccept-Encoding: gzip, deflate, br\r\n"
      "Cookie: " + std::string(1500, 'c') + "=1; session=" + std::string(400, 's') + "\r\n"
      "Authorization: Bearer " + token + "\r\n";
  EXPECT_EQ(StatusOfRequest(Get(Target(16 * 1024, 200), browser)), 200);
  EXPECT_EQ(StatusOfRequest(Get(Target(16 * 1024, 200))), 403);
  EXPECT_EQ(StatusOfRequest(Get(Target(16 * 1024 + 1, 200), browser)), 414);
  EXPECT_EQ(StatusOfRequest(Get(Target(16 * 1024, 201), browser)), 414);
}

// Header blocks of 1 to 70 KiB in one to a hundred lines, after a short line and after a
// line at the limits: each is answered, by its request's own answer or by 431; those beyond
// what any client sends are 431.
TEST_F(HostileRequestHeadsTest, EveryHeaderBlockGetsAStatusLine) {
  for (const std::string& target : {std::string("/api/GetProjects?a=1"), Target(16 * 1024, 200)})
    for (size_t bytes = 1024; bytes <= 70 * 1024; bytes += 1024 + 7)
      for (const int lines : {1, 2, 5, 20, 100}) {
        std::string headers;
        for (int k = 0; k < lines; ++k) {
          std::string line = "X-Field-" + std::to_string(k) + ": ";
          const size_t want = bytes / size_t(lines);
          if (want > line.size() + 2) line += std::string(want - line.size() - 2, 'h');
          headers += line + "\r\n";
        }
        const int status = StatusOfRequest(Get(target, headers));
        const std::string what = std::to_string(target.size()) + " bytes of target, " + std::to_string(bytes) +
                                 " of header in " + std::to_string(lines) + " lines";
        EXPECT_TRUE(status == 403 || status == 431) << what << ": " << status;
        if (bytes > 48 * 1024) {
          EXPECT_EQ(status, 431) << what;
        }
      }
}
