// Answers given again without the road: a request gets a kept answer only when it agrees
// with the one that was answered in every part, whatever bytes its query values hold.

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>

#include "service/http_bridge.h"
#include "service/ready_answers.h"
#include "service_program_helpers.h"

namespace {

using TParts = TVardokReadyAnswers::TKeyParts;

std::string Key(const TParts& AParts) {
  std::string key;
  TVardokReadyAnswers::BuildKey(AParts, key);
  return key;
}

}  // namespace

// Pairs of requests that the road sees differently, which once shared a key: a value that
// holds the byte that ended an argument, a name that holds "=", an empty value and none, two
// arguments in the other order, a header sent empty and one not sent.
TEST(ReadyAnswerKeys, RequestsThatDifferInAnyPartHaveDifferentKeys) {
  const struct {
    const char* What;
    TParts A, B;
  } cases[] = {
      {"a value holding the end of an argument", {"GET", "/p", {{"a", "x\x01" "b=y"}}}, {"GET", "/p", {{"a", "x"}, {"b", "y"}}}},
      {"a name holding =", {"GET", "/p", {{"a=b", nullptr}}}, {"GET", "/p", {{"a", "b"}}}},
      {"an empty value and none", {"GET", "/p", {{"a", ""}}}, {"GET", "/p", {{"a", nullptr}}}},
      {"the order of the arguments", {"GET", "/p", {{"a", "1"}, {"b", "2"}}}, {"GET", "/p", {{"b", "2"}, {"a", "1"}}}},
      {"a header sent empty and none", {"GET", "/p", {}, ""}, {"GET", "/p", {}, nullptr}},
      {"the token and the encoding", {"GET", "/p", {}, "Bearer x", nullptr}, {"GET", "/p", {}, nullptr, "Bearer x"}},
      {"the path and an argument", {"GET", "/p", {{"", nullptr}}}, {"GET", "/p", {}}},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Key(c.A), Key(c.B)) << c.What;
    EXPECT_EQ(Key(c.A), Key(c.A)) << c.What;
  }
}

// Over HTTP: a kept answer of "?a=x&b=y" is not given to "?a=x%01b=y", which the road
// answers itself, and is given again to the same request.
TEST(ReadyAnswerKeys, AKeptAnswerIsGivenOnlyToTheSameQuery) {
  std::atomic<int> executed{0};
  TVardokHTTPBridge bridge([&](TVardokWebRequest& r, TVardokWebResponse& a) {
    ++executed;
    a.SetStatusCode(200);
    a.SetContentType(QStringLiteral("text/plain"));
    a.SetContentText(r.QueryFields().join(u'|'));
    a.SetReplayCheck([] { return true; });
  });
  bridge.Start(0, true);
  const QString base = QStringLiteral("http://127.0.0.1:%1/p").arg(bridge.Port());
  const auto first = Curl({base + QStringLiteral("?a=x&b=y")});
  EXPECT_EQ(first.second, "a=x|b=y");
  EXPECT_EQ(executed.load(), 1);
  const auto other = Curl({base + QStringLiteral("?a=x%01b=y")});
  EXPECT_EQ(other.second, "a=x\x01" "b=y");
  EXPECT_EQ(executed.load(), 2);
  const auto again = Curl({base + QStringLiteral("?a=x&b=y")});
  EXPECT_EQ(again.second, "a=x|b=y");
  EXPECT_EQ(executed.load(), 2) << "the kept answer is given again";
  bridge.Stop();
}
