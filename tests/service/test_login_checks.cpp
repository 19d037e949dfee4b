// The password checks of logins: the lanes are served in their order and the clients of
// a lane take turns; each lane, and each client in it, has room for a few logins only,
// past which a login is refused with a wait.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "service/login_checks.h"

namespace {
using TChecks = TVardokLoginChecks;
using TSlot = TChecks::TSlot;

// Holds the one thread of the checks until Open, so that what is posted meanwhile waits.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(FLock);
    FOpened.wait(lock, [this] { return FOpen; });
  }
  void Open() {
    {
      std::lock_guard lock(FLock);
      FOpen = true;
    }
    FOpened.notify_all();
  }

 private:
  std::mutex FLock;
  std::condition_variable FOpened;
  bool FOpen = false;
};
}  // namespace

TEST(LoginChecksTest, LanesAreServedInTheirOrderAndClientsTakeTurns) {
  TChecks checks(1);
  Gate gate;
  checks.Post({TChecks::Other, "busy"}, [&gate] { gate.Wait(); });
  std::vector<std::string> ran;
  const struct {
    TChecks::TLane lane;
    const char* client;
    const char* name;
  } posted[] = {
      {TChecks::Other, "10.0.0.1", "o1"},    {TChecks::Other, "10.0.0.1", "o2"},
      {TChecks::Other, "10.0.0.2", "p1"},    {TChecks::NewAddress, "10.0.0.3", "n1"},
      {TChecks::Trusted, "device-a", "t1"},  {TChecks::NewAddress, "10.0.0.4", "m1"},
      {TChecks::Trusted, "device-b", "u1"},
  };
  for (const auto& p : posted)
    checks.Post({p.lane, p.client}, [&ran, name = std::string(p.name)] { ran.push_back(name); });
  gate.Open();
  checks.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"t1", "u1", "n1", "m1", "o1", "p1", "o2"}));
}

TEST(LoginChecksTest, ALoginPastTheRoomOfItsLaneOrClientIsRefusedWithAWait) {
  TChecks checks(2);
  std::vector<TSlot> held;
  const auto reserve = [&checks, &held](TChecks::TLane lane, const std::string& client) {
    TSlot slot{lane, client};
    const qint64 wait = checks.Reserve(slot);
    EXPECT_EQ(slot.Held, wait == 0);
    if (slot.Held) held.push_back(slot);
    return wait;
  };
  // A client's own part: one login of a new address or device, two of another address.
  EXPECT_EQ(reserve(TChecks::NewAddress, "10.0.0.1"), 0);
  EXPECT_GE(reserve(TChecks::NewAddress, "10.0.0.1"), 1);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.1"), 0);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.1"), 0);
  EXPECT_GE(reserve(TChecks::Other, "10.0.0.1"), 1);
  // The lane's room: twice the threads for addresses.
  EXPECT_EQ(checks.LaneRoom(TChecks::Other), 4u);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.2"), 0);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.3"), 0);
  EXPECT_GE(reserve(TChecks::Other, "10.0.0.4"), 1);
  // Other lanes keep their own room.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(reserve(TChecks::Trusted, "device-" + std::to_string(k)), 0) << k;
  EXPECT_GE(reserve(TChecks::Trusted, "device-8"), 1);
  // What is released makes room again.
  checks.Release(held[3]);
  EXPECT_FALSE(held[3].Held);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.4"), 0);
  for (TSlot& slot : held) checks.Release(slot);
  EXPECT_EQ(reserve(TChecks::Other, "10.0.0.5"), 0);
}
