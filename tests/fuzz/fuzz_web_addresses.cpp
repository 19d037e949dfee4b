// The address checks of the web client: which numeric addresses count as inside the
// machine or its networks, in every text form (IPv4, mapped, NAT64, 6to4,
// brackets), which addresses the host list lets through, and a fetch of an address off
// the list, which must fail before any connection. Input: 16 address
// bytes, a listed host line, then the address text.
#include <arpa/inet.h>
#include <sys/socket.h>

#include <QUrl>

#include "fuzz_common.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/kernel/gis_web_fetch.h"

namespace {

QString V4Text(const quint8* A) {
  char out[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, A, out, sizeof out);
  return QString::fromLatin1(out);
}

QString V6Text(const quint8* A) {
  char out[INET6_ADDRSTRLEN] = {};
  inet_ntop(AF_INET6, A, out, sizeof out);
  return QString::fromLatin1(out);
}

// Loopback, "this network", private, shared, link-local and multicast IPv4 networks.
bool PlainlyInternalV4(const quint8* A) {
  return A[0] == 127 || A[0] == 0 || A[0] == 10 || (A[0] == 172 && (A[1] & 0xF0) == 16) ||
         (A[0] == 192 && A[1] == 168) || (A[0] == 169 && A[1] == 254) || (A[0] == 100 && (A[1] & 0xC0) == 64) ||
         A[0] >= 224;
}

// Loopback, unspecified, unique-local, link-local and multicast IPv6 addresses.
bool PlainlyInternalV6(const quint8* A) {
  bool zero = true;
  for (int i = 0; i < 15; ++i) zero = zero && A[i] == 0;
  return (zero && A[15] <= 1) || (A[0] & 0xFE) == 0xFC || (A[0] == 0xFE && (A[1] & 0xC0) == 0x80) || A[0] == 0xFF;
}

// The same IPv4 address in the IPv6 forms that carry one.
QStringList V4Forms(const quint8* A) {
  const QString v4 = V4Text(A);
  return {v4,
          QStringLiteral("::ffff:") + v4,
          QStringLiteral("[::ffff:") + v4 + u']',
          QStringLiteral("::FFFF:%1%2:%3%4")
              .arg(A[0], 2, 16, QLatin1Char('0'))
              .arg(A[1], 2, 16, QLatin1Char('0'))
              .arg(A[2], 2, 16, QLatin1Char('0'))
              .arg(A[3], 2, 16, QLatin1Char('0')),
          QStringLiteral("64:ff9b::") + v4,
          QStringLiteral("2002:%1%2:%3%4::1")
              .arg(A[0], 2, 16, QLatin1Char('0'))
              .arg(A[1], 2, 16, QLatin1Char('0'))
              .arg(A[2], 2, 16, QLatin1Char('0'))
              .arg(A[3], 2, 16, QLatin1Char('0')),
          u' ' + v4 + u' '};
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  quint8 bytes[16];
  for (quint8& b : bytes) b = in.Byte();
  const QString listed = in.Text();
  const QString text = QString::fromUtf8(in.Rest());

  // One IPv4 address answers alike in every form; an internal one is internal in each.
  const bool internal = GISWebAddressInternal(V4Text(bytes));
  if (PlainlyInternalV4(bytes) && !internal) __builtin_trap();
  for (const QString& form : V4Forms(bytes))
    if (GISWebAddressInternal(form) != internal) __builtin_trap();
  if (PlainlyInternalV6(bytes) && !GISWebAddressInternal(V6Text(bytes))) __builtin_trap();
  if (PlainlyInternalV6(bytes) && !GISWebAddressInternal(u'[' + V6Text(bytes) + u']')) __builtin_trap();
  GISWebAddressInternal(text);

  // Only http and https addresses of a listed host pass the list.
  SetGISWebHosts({listed});
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  const bool allowed = GISWebAddressAllowed(text);
  if (allowed && (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty() ||
                  !GISWebHosts().contains(url.host().toLower())))
    __builtin_trap();
  // The fetch of an address the list refuses fails before any connection (so the target
  // reaches no network).
  if (allowed) return;
  bool reached = false;
  const TGISWebAnswer answer = GISWebGetInto(
      text,
      [&reached](const char*, qint64) {
        reached = true;
        return false;
      },
      1024);
  if (answer.Ok() || reached || answer.Status != 0) __builtin_trap();
}
