// The throttle of failed web logins: five free attempts per address and per address and
// name, then a wait that doubles with every further failure up to its cap; success clears
// both. A name alone is never blocked, so nobody locks an account's owner out.

#include <gtest/gtest.h>

#include "service/login_throttle.h"

namespace {
using T = TVardokLoginThrottle;
}

TEST(LoginThrottleTest, FiveAttemptsAreFreeThenTheWaitDoubles) {
  T throttle;
  qint64 now = 1000;
  for (int k = 0; k < T::FreeAttempts; ++k) EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now), 0) << k;
  // The sixth within the first wait is refused with the seconds left.
  EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now + 10), T::FirstDelaySecs - 10);
  // Each admitted failure after the wait doubles the next one, up to the cap.
  qint64 wait = T::FirstDelaySecs;
  for (int k = 0; k < 6; ++k) {
    now += wait;
    EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now), 0) << k;
    wait = std::min(wait * 2, T::MaxDelaySecs);
    EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now + 1), wait - 1) << k;
  }
  EXPECT_EQ(wait, T::MaxDelaySecs);
}

TEST(LoginThrottleTest, AddressesAndNamesAreCountedApart) {
  struct Case {
    const char* address;
    const char* name;
    bool refused;
  } cases[] = {
      {"10.0.0.1", "other", true},   // the address is blocked for every name
      {"10.0.0.1", "ADMIN", true},   // and for the name it guessed, case ignored
      {"10.0.0.2", "ADMIN", false},  // the name from another address goes ahead
      {"10.0.0.2", "other", false},  // neither is blocked
  };
  for (const Case& c : cases) {
    T throttle;
    for (int k = 0; k < T::FreeAttempts; ++k) throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 100);
    EXPECT_EQ(throttle.Admit(QString::fromLatin1(c.address), QString::fromLatin1(c.name), 101) > 0,
              c.refused)
        << c.address << ' ' << c.name;
  }
}

TEST(LoginThrottleTest, AFailedPairStaysCountedWhenTheAddressLogsInAsAnother) {
  // A guesser holding an account of its own clears its address by logging in; its
  // failures at the other name still count.
  T throttle;
  for (int k = 0; k < T::FreeAttempts; ++k) throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 100);
  throttle.Succeeded(u"10.0.0.1"_qs, u"mine"_qs);
  EXPECT_EQ(throttle.Waiting(u"10.0.0.1"_qs, u"mine"_qs, 101), 0);
  EXPECT_EQ(throttle.Waiting(u"10.0.0.1"_qs, u"admin"_qs, 101), T::FirstDelaySecs - 1);
  EXPECT_GT(throttle.Admit(u"10.0.0.1"_qs, u"Admin"_qs, 101), 0);
}

TEST(LoginThrottleTest, SuccessClearsAndOldRecordsAreForgotten) {
  T throttle;
  for (int k = 0; k < T::FreeAttempts - 1; ++k) throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 100);
  throttle.Succeeded(u"10.0.0.1"_qs, u"Admin"_qs);
  for (int k = 0; k < T::FreeAttempts; ++k)
    EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 200), 0) << k;
  EXPECT_GT(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 201), 0);

  // A flood of names from many addresses keeps the records bounded and the newest blocks.
  T flooded;
  for (int k = 0; k < T::FreeAttempts; ++k) flooded.Admit(u"10.9.9.9"_qs, u"victim"_qs, 5000);
  for (qsizetype k = 0; k < T::MaxRecords + 10; ++k)
    flooded.Admit(QStringLiteral("10.1.%1").arg(k), QStringLiteral("name%1").arg(k), 4000 + k / 1000);
  EXPECT_GT(flooded.Admit(u"10.9.9.9"_qs, u"victim"_qs, 5001), 0);
}
