// The "Cookie" header of a login as the login throttle reads it for a device cookie.
// Input: mode byte (bit 0: a cookie this throttle signed for the name goes first, so the
// signed road is taken too), login name, the rest of the header. A device found must be
// one the throttle could have issued, and must then count its own attempts.
#include <cstdlib>

#include "fuzz_common.h"
#include "service/login_throttle.h"

VARDOK_FUZZ_TARGET {
  static TVardokLoginThrottle throttle;
  constexpr qint64 now = 1'700'000'000;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString user = in.Text();
  QString header = QString::fromUtf8(in.Rest());
  QString genuine;
  if (mode & 1) {
    genuine = throttle.DeviceCookieHeader(user, now).section(QLatin1Char(';'), 0, 0);
    header = genuine + QStringLiteral("; ") + header;
  }
  fuzz::Run([&] {
    const QString device = throttle.TrustedDevice(header, user, now + 1);
    if (!device.isEmpty() && device.size() != 32) abort();
    if (!device.isEmpty() && throttle.Waiting(QStringLiteral("10.0.0.1"), user, now + 1, device) != 0) abort();
    // A cookie just signed, whose device has never failed, vouches for its name.
    if (!genuine.isEmpty() && throttle.TrustedDevice(genuine, user, now + 1).isEmpty()) abort();
    throttle.Admit(QStringLiteral("10.0.0.1"), user, now + 1, device);
  });
}
