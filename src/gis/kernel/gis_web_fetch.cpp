/*
 * Fetches web addresses with curl, one request per redirect hop, and passes the body to a sink. In
 * GISWebGetInto, CheckHop first resolves and judges the host of each hop; a TTransfer then carries
 * the limits and permitted addresses to the curl callbacks, which record in it why they stopped a
 * transfer. The loop turns those flags, curl's code and the HTTP status into one error text, or
 * goes on to the next address. GISWebGet and GISWebDownload supply a memory buffer and a file as
 * sinks.
 */
#include "gis/kernel/gis_web_fetch.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QSaveFile>
#include <QSet>
#include <QUrl>
#include <array>
#include <cstring>
#include <mutex>

#include "gis/kernel/gis_web_access.h"

namespace {

constexpr int kMaxRedirects = 5;

// The canonical text of a numeric address (IPv4 or IPv6, brackets allowed); empty for
// anything else.
QString CanonicalAddress(const QString& AText) {
  // Addresses are later compared as text, so different spellings must come out equal: FE80:0:0::1
  // and [fe80::1] both give fe80::1. An IPv4-mapped address stays IPv6 text and does not equal its
  // plain IPv4 form.
  QString text = AText.trimmed();
  if (text.startsWith(u'[') && text.endsWith(u']')) text = text.mid(1, text.size() - 2);
  const QByteArray latin = text.toLatin1();
  char out[INET6_ADDRSTRLEN] = {};
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, latin.constData(), &v4) == 1 && inet_ntop(AF_INET, &v4, out, sizeof out))
    return QString::fromLatin1(out);
  if (inet_pton(AF_INET6, latin.constData(), &v6) == 1 && inet_ntop(AF_INET6, &v6, out, sizeof out))
    return QString::fromLatin1(out);
  return QString();
}

bool InternalV4(const quint8* A) {
  const quint32 a = (quint32(A[0]) << 24) | (quint32(A[1]) << 16) | (quint32(A[2]) << 8) | A[3];
  const auto in = [a](quint32 ANet, int ABits) { return (a >> (32 - ABits)) == (ANet >> (32 - ABits)); };
  return in(0x00000000, 8) || in(0x0A000000, 8) || in(0x64400000, 10) || in(0x7F000000, 8) || in(0xA9FE0000, 16) ||
         in(0xAC100000, 12) || in(0xC0000000, 24) || in(0xC0A80000, 16) || in(0xC6120000, 15) ||
         in(0xE0000000, 3);  // multicast and reserved, broadcast included
}

bool InternalV6(const quint8* A) {
  static const quint8 zero[16] = {};
  const bool firstTenZero = std::memcmp(A, zero, 10) == 0;
  // Mapped (::ffff:a.b.c.d) and compatible (::a.b.c.d) addresses carry an IPv4 address;
  // so do the NAT64 prefix 64:ff9b::/96 and 6to4 (2002::/16).
  if (firstTenZero && A[10] == 0xFF && A[11] == 0xFF) return InternalV4(A + 12);
  // This whole range counts as internal whatever IPv4 address it embeds, unlike the mapped form
  // above, which is judged by its last four bytes.
  if (firstTenZero && A[10] == 0 && A[11] == 0) return true;  // ::, ::1 and ::a.b.c.d
  static const quint8 nat64[12] = {0x00, 0x64, 0xFF, 0x9B};
  if (std::memcmp(A, nat64, 12) == 0) return InternalV4(A + 12);
  if (A[0] == 0x20 && A[1] == 0x02) return InternalV4(A + 2);
  return (A[0] & 0xFE) == 0xFC                  // unique local fc00::/7
         || (A[0] == 0xFE && (A[1] & 0xC0) == 0x80)  // link-local fe80::/10
         || (A[0] == 0xFE && (A[1] & 0xC0) == 0xC0)  // site-local fec0::/10
         || A[0] == 0xFF;                             // multicast
}

// Numeric addresses on the allow-list, canonical.
QSet<QString> ListedAddresses() {
  QSet<QString> listed;
  // Host names have no canonical address and are skipped: listing a name does not permit the
  // internal addresses it resolves to.
  for (const QString& host : GISWebHosts()) {
    const QString address = CanonicalAddress(host);
    if (!address.isEmpty()) listed.insert(address);
  }
  return listed;
}

QString SocketAddressText(const sockaddr* AAddress) {
  char out[INET6_ADDRSTRLEN] = {};
  if (AAddress->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(AAddress)->sin_addr, out, sizeof out);
  else if (AAddress->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(AAddress)->sin6_addr, out, sizeof out);
  return QString::fromLatin1(out);
}

// The state of one hop, reached by the curl callbacks through a pointer, so it must outlive
// curl_easy_perform. A callback can only tell curl to stop; the three flags keep the reason.
struct TTransfer {
  CURL* Curl = nullptr;
  const TGISWebSink* Sink = nullptr;
  const TGISWebProgress* Progress = nullptr;
  qint64 MaxBytes = 0;
  qint64 Received = 0;
  bool TooLarge = false;
  bool SinkStopped = false;
  bool Aborted = false;
  QSet<QString> Allowed;  // the addresses this hop may connect to
};

bool PassesBody(CURL* ACurl) {
  long status = 0;
  curl_easy_getinfo(ACurl, CURLINFO_RESPONSE_CODE, &status);
  return status >= 200 && status <= 299;
}

size_t WriteBody(char* AData, size_t ASize, size_t ACount, void* AArg) {
  auto* t = static_cast<TTransfer*>(AArg);
  const qint64 bytes = qint64(ASize * ACount);
  // Bytes are counted before the status is looked at, so bodies of redirects and error answers use
  // up the limit too. Exactly MaxBytes still passes; the block that crosses the limit is not
  // handed to the sink.
  t->Received += bytes;
  if (t->Received > t->MaxBytes) {
    t->TooLarge = true;
    return 0;
  }
  // The bodies of redirects and error answers are not content.
  if (!PassesBody(t->Curl)) return size_t(bytes);
  if (!(*t->Sink)(AData, bytes)) {
    t->SinkStopped = true;
    return 0;
  }
  return size_t(bytes);
}

int TransferProgress(void* AArg, curl_off_t ATotal, curl_off_t ANow, curl_off_t, curl_off_t) {
  auto* t = static_cast<TTransfer*>(AArg);
  // The total is 0 while the length is unknown, so this catches announced sizes only; WriteBody
  // counts what really arrives.
  if (ATotal > t->MaxBytes) {
    t->TooLarge = true;
    return 1;
  }
  if (t->Progress && *t->Progress && !(*t->Progress)(qint64(ANow), qint64(ATotal))) {
    t->Aborted = true;
    return 1;
  }
  return 0;
}

// curl connects only to an address this hop checked, whatever its resolver answers.
curl_socket_t OpenSocket(void* AArg, curlsocktype, curl_sockaddr* AAddress) {
  auto* t = static_cast<TTransfer*>(AArg);
  if (!t->Allowed.contains(SocketAddressText(&AAddress->addr))) return CURL_SOCKET_BAD;
  return ::socket(AAddress->family, AAddress->socktype, AAddress->protocol);
}

// Checks the hop's address: listed host, every resolved address public or listed. Fills
// the addresses to connect to; the error text, empty when the hop may go ahead.
QString CheckHop(const QUrl& AUrl, QSet<QString>& AAllowed, QStringList& AResolve, bool& ANoAnswer) {
  if (!GISWebAddressAllowed(AUrl.toString()))
    return QStringLiteral("The web address %1 is not on the list of allowed web map hosts.")
        .arg(AUrl.host().isEmpty() ? AUrl.toString() : AUrl.host());
  const QString host = AUrl.host();
  const int port = AUrl.port(AUrl.scheme() == QLatin1String("https") ? 443 : 80);
  const QSet<QString> listed = ListedAddresses();
  QStringList addresses;
  const QString literal = CanonicalAddress(host);
  if (!literal.isEmpty()) {
    addresses << literal;
  } else {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found) {
      ANoAnswer = true;
      return QStringLiteral("The web host %1 is not known.").arg(host);
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
      const QString text = SocketAddressText(a->ai_addr);
      if (!text.isEmpty() && !addresses.contains(text)) addresses << text;
    }
    freeaddrinfo(found);
  }
  QStringList pinned;
  for (const QString& address : addresses) {
    // One unlisted internal address refuses the whole host, even when its other addresses are
    // public. AAllowed may be partly filled by then, but the caller returns on an error text
    // before using it.
    if (GISWebAddressInternal(address) && !listed.contains(address))
      return QStringLiteral("The web host %1 is at the internal address %2, which is not on the list of allowed web map hosts.")
          .arg(host, address);
    AAllowed.insert(address);
    pinned << (address.contains(u':') ? u'[' + address + u']' : address);
  }
  // The entry makes curl use the addresses checked here instead of resolving the name again, which
  // might give other ones. For port 443 and two addresses it reads host:443:IPv4,[IPv6], with
  // brackets because colons separate the fields. A numeric host needs no entry.
  if (literal.isEmpty()) AResolve << QStringLiteral("%1:%2:%3").arg(host, QString::number(port), pinned.join(u','));
  return QString();
}

void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool GISWebAddressInternal(const QString& AAddress) {
  const QByteArray latin = CanonicalAddress(AAddress).toLatin1();
  if (latin.isEmpty()) return true;
  std::array<quint8, 16> bytes{};
  if (inet_pton(AF_INET, latin.constData(), bytes.data()) == 1) return InternalV4(bytes.data());
  if (inet_pton(AF_INET6, latin.constData(), bytes.data()) == 1) return InternalV6(bytes.data());
  return true;
}

TGISWebAnswer GISWebGetInto(const QString& AURL, const TGISWebSink& ASink, qint64 AMaxBytes,
                            const TGISWebProgress& AProgress) {
  InitCurl();
  TGISWebAnswer answer;
  QDeadlineTimer deadline(qint64(GISWebTotalTimeout()) * 1000);
  QUrl url(AURL.trimmed(), QUrl::StrictMode);
  for (int hop = 0;; ++hop) {
    // A new TTransfer for each hop resets the byte count, the flags and the permitted addresses,
    // so what one host was allowed does not carry over to the next.
    TTransfer t;
    QStringList resolve;
    answer.Error = CheckHop(url, t.Allowed, resolve, answer.NoAnswer);
    if (!answer.Error.isEmpty()) return answer;
    if (deadline.hasExpired()) {
      answer.NoAnswer = true;
      answer.Error = QStringLiteral("No answer from %1 in time.").arg(url.host());
      return answer;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
      answer.Error = QStringLiteral("The web client cannot start.");
      return answer;
    }
    curl_slist* resolveList = nullptr;
    for (const QString& r : resolve) resolveList = curl_slist_append(resolveList, r.toUtf8().constData());
    t.Curl = curl;
    t.Sink = &ASink;
    t.Progress = &AProgress;
    t.MaxBytes = AMaxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl must not follow redirects itself: the next address has to pass CheckHop at the top of
    // the loop first.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolveList);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &t);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(GISWebConnectTimeout()));
    // The deadline is shared by all hops: with a total of 30 s and 12 s already spent, this hop
    // gets 18000 ms. The minimum of 1 matters because curl takes 0 as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(1, deadline.remainingTime())));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(AMaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, TransferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vardok");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    char* location = nullptr;
    curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
    answer.Status = qint32(status);
    // Both strings belong to the curl handle and are copied before curl_easy_cleanup frees them.
    // The redirect URL comes from curl already absolute, so a relative Location works too.
    answer.ContentType = type ? QByteArray(type) : QByteArray();
    const QString next = location ? QString::fromUtf8(location) : QString();
    // The flags are tested before curl's code, because a stop by a callback shows there only as a
    // general failure, such as a write error, which would hide the cause.
    if (t.TooLarge || code == CURLE_FILESIZE_EXCEEDED)
      answer.Error = QStringLiteral("The answer of %1 is larger than %2 bytes.").arg(url.host(), QString::number(AMaxBytes));
    else if (t.Aborted)
      answer.Error = QStringLiteral("The transfer from %1 was stopped.").arg(url.host());
    else if (t.SinkStopped)
      answer.Error = QStringLiteral("The answer of %1 cannot be kept.").arg(url.host());
    else if (code != CURLE_OK) {
      // Also true when an answer breaks off or times out midway. Other failures, such as a failed
      // TLS handshake, leave it false.
      answer.NoAnswer = code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT || code == CURLE_GOT_NOTHING ||
                        code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_COULDNT_RESOLVE_HOST;
      answer.Error = QStringLiteral("No answer from %1: %2")
                         .arg(url.host(), QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)));
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(resolveList);
    if (!answer.Error.isEmpty()) return answer;
    // A 3xx without a target, such as 304, falls through to the status test below and becomes an
    // error.
    if (status >= 300 && status <= 399 && !next.isEmpty()) {
      // Hops count from 0, so hop 5 is the sixth request: five redirects are followed and a sixth
      // is refused.
      if (hop >= kMaxRedirects) {
        answer.Error = QStringLiteral("%1 redirects more than %2 times.").arg(url.host(), QString::number(kMaxRedirects));
        return answer;
      }
      url = QUrl(next, QUrl::StrictMode);
      continue;
    }
    if (status < 200 || status > 299)
      answer.Error = QStringLiteral("%1 answers with HTTP status %2.").arg(url.host(), QString::number(status));
    return answer;
  }
}

TGISWebAnswer GISWebGet(const QString& AURL, qint64 AMaxBytes) {
  QByteArray body;
  TGISWebAnswer answer = GISWebGetInto(
      AURL,
      [&body](const char* AData, qint64 ASize) {
        body.append(AData, ASize);
        return true;
      },
      AMaxBytes);
  // After a failure the bytes received so far are dropped and Body stays empty.
  if (answer.Ok()) answer.Body = std::move(body);
  return answer;
}

QString GISWebDownload(const QString& AURL, const QString& AFileName, const TGISWebProgress& AProgress) {
  // Refused before the file is touched.
  if (!GISWebAddressAllowed(AURL))
    return QStringLiteral("The address %1 is not on the list of allowed web hosts.").arg(AURL);
  // QSaveFile writes to a temporary file and replaces the target at commit, so a failed transfer
  // leaves an existing file as it was.
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  bool writeFailed = false;
  const TGISWebAnswer answer = GISWebGetInto(
      AURL,
      [&file, &writeFailed](const char* AData, qint64 ASize) {
        writeFailed = file.write(AData, ASize) != ASize;
        return !writeFailed;
      },
      kGISWebMaxDownload, AProgress);
  // Tested before answer.Ok(), since a failed write stops the sink and would otherwise be reported
  // as a failed download.
  if (writeFailed) {
    file.cancelWriting();
    return QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  }
  if (!answer.Ok()) {
    file.cancelWriting();
    return QStringLiteral("The download of %1 failed: %2").arg(AURL, answer.Error);
  }
  // A 2xx answer without a body gets here with no sink call and leaves an empty file.
  if (!file.commit()) return QStringLiteral("The file %1 cannot be written.").arg(AFileName);
  return QString();
}
