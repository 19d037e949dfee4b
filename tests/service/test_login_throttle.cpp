// The throttle of failed web logins: five free attempts per address and name, a hundred
// per address, then a wait that doubles with every further failure up to its cap;
// success clears both. A name alone is never blocked, so nobody locks an account's owner
// out, and a client with a device cookie is counted for its device alone.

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
      {"10.0.0.1", "other", false},  // another name from the address goes ahead (a proxy's users)
      {"10.0.0.1", "ADMIN", true},   // the name it guessed is blocked there, case ignored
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

TEST(LoginThrottleTest, AnAddressIsBlockedForEveryNameOnlyAfterItsOwnLargerCount) {
  T throttle;
  for (int k = 0; k < T::AddressFreeAttempts; ++k)
    ASSERT_EQ(throttle.Admit(u"10.0.0.1"_qs, QStringLiteral("name%1").arg(k), 100), 0) << k;
  EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"fresh"_qs, 101), T::FirstDelaySecs - 1);
  EXPECT_EQ(throttle.Waiting(u"10.0.0.2"_qs, u"fresh"_qs, 101), 0);
}

// An address is new to the service until it tries; trying costs it nothing, and a
// success makes it new again.
TEST(LoginThrottleTest, AnAddressIsNewUntilItTries) {
  T throttle;
  throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, 100);
  EXPECT_FALSE(throttle.NewAddress(u"10.0.0.1"_qs, 100));
  EXPECT_TRUE(throttle.NewAddress(u"10.0.0.2"_qs, 100));
  EXPECT_FALSE(throttle.NewAddress(u"10.0.0.2"_qs, 100));
  EXPECT_EQ(throttle.Waiting(u"10.0.0.2"_qs, u"admin"_qs, 100), 0);
  throttle.Succeeded(u"10.0.0.2"_qs, u"admin"_qs);
  EXPECT_TRUE(throttle.NewAddress(u"10.0.0.2"_qs, 101));
}

// A name too long for the cookie to be read back gets none, rather than one that never vouches.
TEST(LoginThrottleTest, EveryDeviceCookieHandedOutIsOneThatVouches) {
  T throttle;
  const qint64 now = 1'000'000;
  const struct {
    QString name;
    bool handedOut;
  } cases[] = {
      {QString(600, u'n'), true},
      {QString(200, QChar(0x00E4)) + QString(200, u'n'), true},
      {QString(800, u'n'), false},
      {QString(400, QChar(0xFFFD)), false},
  };
  for (const auto& c : cases) {
    const QString header = throttle.DeviceCookieHeader(c.name, now);
    EXPECT_EQ(!header.isEmpty(), c.handedOut) << c.name.size();
    if (c.handedOut) {
      EXPECT_FALSE(throttle.TrustedDevice(header.section(u';', 0, 0), c.name, now + 1).isEmpty()) << c.name.size();
    }
  }
}

// A device cookie counts only with our signature, for its own name, within its lifetime;
// its client then logs in past its address's count, until the device fails on its own.
TEST(LoginThrottleTest, ADeviceCookieVouchesForItsClientAtItsName) {
  T throttle;
  const qint64 now = 1'000'000;
  const QString header = throttle.DeviceCookieHeader(u"Admin"_qs, now);
  ASSERT_TRUE(header.startsWith(QLatin1String(T::DeviceCookieName) + u'=')) << header.toStdString();
  EXPECT_TRUE(header.contains(u"HttpOnly"_qs));
  EXPECT_TRUE(header.contains(u"SameSite=Strict"_qs));
  const QString value = header.section(u';', 0, 0);
  const QString cookie = u"theme=dark; "_qs + value;
  QString tampered = value;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
  T other;
  const struct {
    const char* name;
    T* throttle;
    QString cookie;
    QString user;
    qint64 at;
    bool trusted;
  } cases[] = {
      {"same name, other case", &throttle, cookie, u"admin"_qs, now + 10, true},
      {"another name", &throttle, cookie, u"other"_qs, now + 10, false},
      {"signature changed", &throttle, tampered, u"admin"_qs, now + 10, false},
      {"another server's key", &other, cookie, u"admin"_qs, now + 10, false},
      {"past its lifetime", &throttle, cookie, u"admin"_qs, now + T::DeviceCookieLifetime + 1, false},
      {"no such cookie", &throttle, u"theme=dark"_qs, u"admin"_qs, now + 10, false},
      {"empty header", &throttle, QString(), u"admin"_qs, now + 10, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!c.throttle->TrustedDevice(c.cookie, c.user, c.at).isEmpty(), c.trusted) << c.name;

  // The address and the pair are blocked; the device is not, and its failures count apart.
  for (int k = 0; k < T::FreeAttempts; ++k) throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now + 20);
  const QString device = throttle.TrustedDevice(cookie, u"admin"_qs, now + 21);
  ASSERT_FALSE(device.isEmpty());
  EXPECT_GT(throttle.Waiting(u"10.0.0.1"_qs, u"admin"_qs, now + 21), 0);
  EXPECT_EQ(throttle.Waiting(u"10.0.0.1"_qs, u"admin"_qs, now + 21, device), 0);
  for (int k = 0; k < T::FreeAttempts; ++k)
    EXPECT_EQ(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now + 22, device), 0) << k;
  // Five failures of its own: the cookie vouches no more, and its client waits with its address.
  EXPECT_TRUE(throttle.TrustedDevice(cookie, u"admin"_qs, now + 23).isEmpty());
  EXPECT_GT(throttle.Admit(u"10.0.0.1"_qs, u"admin"_qs, now + 23, device), 0);
  // Success with the device clears it.
  throttle.Succeeded(u"10.0.0.1"_qs, u"admin"_qs, device);
  EXPECT_EQ(throttle.TrustedDevice(cookie, u"admin"_qs, now + 24), device);
}
