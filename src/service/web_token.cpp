#include "service/web_token.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {
using ordered_json = nlohmann::ordered_json;

QByteArray Sign(const QByteArray& signingInput, const QByteArray& key) {
  return QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
}

// Eight bytes a step, without a branch on the contents: a token of some hundred characters
// is compared at every request.
template <typename T>
bool ConstantTimeEqual(const T* a, qsizetype aSize, const T* b, qsizetype bSize) {
  if (aSize != bSize) return false;
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  const size_t n = size_t(aSize) * sizeof(T);
  quint64 diff = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 u, v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    diff |= u ^ v;
  }
  for (; i < n; ++i) diff |= quint64(x[i] ^ y[i]);
  return diff == 0;
}

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b) {
  return ConstantTimeEqual(a.constData(), a.size(), b.constData(), b.size());
}

bool ParseObject(const QByteArray& bytes, ordered_json& out) {
  out = ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  return !out.is_discarded() && out.is_object();
}
}  // namespace

bool VerifiedWebTokenClaimsHold(const QByteArray& verifiedKey, const TWebTokenClaims& claims, const QByteArray& key,
                                qint64 now) {
  return !key.isEmpty() && ConstantTimeEqual(verifiedKey, key) && claims.Expires > now;
}

QByteArray Base64UrlEncode(const QByteArray& data) {
  return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool Base64UrlDecode(const QByteArray& text, QByteArray& data) {
  for (const char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
          c == '-' || c == '_'))
      return false;
  if (text.size() % 4 == 1) return false;
  auto r = QByteArray::fromBase64Encoding(
      text, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals |
                QByteArray::AbortOnBase64DecodingErrors);
  if (!r) return false;
  // One text per value: a part whose unused low bits are set is another text of the same
  // bytes, and a token is only ever the text it was issued as.
  if (Base64UrlEncode(*r) != text) return false;
  data = *r;
  return true;
}

QString IssueWebToken(const QString& subject, const QByteArray& key, qint64 issuedAt) {
  ordered_json header;
  header["alg"] = "HS256";
  header["typ"] = "JWT";
  ordered_json claims;
  claims["iat"] = issuedAt;
  claims["iss"] = QString::fromUtf16(WebTokenIssuer).toStdString();
  claims["exp"] = issuedAt + WebTokenLifetime;
  claims["sub"] = subject.toStdString();
  const QByteArray input = Base64UrlEncode(QByteArray::fromStdString(header.dump())) + '.' +
                           Base64UrlEncode(QByteArray::fromStdString(claims.dump()));
  return QString::fromLatin1(input + '.' + Base64UrlEncode(Sign(input, key)));
}

bool VerifyWebToken(const QString& token, const QByteArray& key, qint64 now,
                    TWebTokenClaims& claims) {
  claims = {};
  if (key.isEmpty() || token.size() > 1 << 20) return false;
  const QByteArray text = token.toLatin1();
  const QList<QByteArray> parts = text.split('.');
  if (parts.size() != 3) return false;
  QByteArray headerBytes, claimBytes, signature;
  if (!Base64UrlDecode(parts[0], headerBytes) || !Base64UrlDecode(parts[1], claimBytes) ||
      !Base64UrlDecode(parts[2], signature))
    return false;
  ordered_json header;
  if (!ParseObject(headerBytes, header)) return false;
  // The algorithm is ours to choose: a token that names any other is refused
  // before its signature is looked at.
  auto alg = header.find("alg");
  if (alg == header.end() || !alg->is_string() || alg->get<std::string>() != "HS256")
    return false;
  if (!ConstantTimeEqual(Sign(parts[0] + '.' + parts[1], key), signature)) return false;
  ordered_json body;
  if (!ParseObject(claimBytes, body)) return false;
  auto exp = body.find("exp");
  auto iss = body.find("iss");
  auto sub = body.find("sub");
  if (exp == body.end() || !exp->is_number()) return false;
  if (iss == body.end() || !iss->is_string() ||
      QString::fromStdString(iss->get<std::string>()) != QString::fromUtf16(WebTokenIssuer))
    return false;
  const double expires = exp->get<double>();
  if (!(expires > double(now))) return false;
  claims.Expires = qint64(expires);
  auto iat = body.find("iat");
  if (iat != body.end() && iat->is_number()) claims.IssuedAt = iat->get<qint64>();
  claims.Issuer = QString::fromStdString(iss->get<std::string>());
  if (sub != body.end() && sub->is_string())
    claims.Subject = QString::fromStdString(sub->get<std::string>());
  return true;
}

size_t TVardokVerifiedTokens::THash::operator()(const QString& s) const { return qHash(s, Seed); }

bool TVardokVerifiedTokens::TEqual::operator()(const QString& a, const QString& b) const {
  return ConstantTimeEqual(a.utf16(), a.size(), b.utf16(), b.size());
}

TVardokVerifiedTokens::TVardokVerifiedTokens(size_t capacity)
    : FCapacity(capacity ? capacity : 1),
      FEntries(0, THash{size_t(QRandomGenerator::system()->generate64())}, TEqual{}) {}

quint64 TVardokVerifiedTokens::NewSerial() {
  static std::atomic<quint64> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {
// The token a thread verified last through a cache: a client sends the same token with each
// request of its connection, and the thread that serves it finds it here without the
// shared cache's lock, the key's digest and the token's hash. It holds the very key buffer
// it was verified with (shared, not copied), so it counts only with that same key, and
// only for the same cache and contents, and only until its "exp".
struct TLastVerified {
  quint64 Cache = 0;
  quint64 Generation = 0;
  QByteArray Key;
  QString Token;
  TWebTokenClaims Claims;
};
thread_local TLastVerified tLastVerified;
}  // namespace

bool TVardokVerifiedTokens::Verify(const QString& token, const QByteArray& key, qint64 now,
                                   TWebTokenClaims& claims) {
  TLastVerified& last = tLastVerified;
  const quint64 generation = FGeneration.load(std::memory_order_acquire);
  if (last.Cache == FSerial && last.Generation == generation && !key.isEmpty() &&
      last.Key.constData() == key.constData() && last.Key.size() == key.size() && last.Claims.Expires > now &&
      TEqual{}(last.Token, token)) {
    claims = last.Claims;
    return true;
  }
  if (!VerifyThroughCache(token, key, now, claims)) {
    last = {};
    return false;
  }
  last = {FSerial, generation, key, token, claims};
  return true;
}

bool TVardokVerifiedTokens::VerifyThroughCache(const QString& token, const QByteArray& key, qint64 now,
                                               TWebTokenClaims& claims) {
  // The key's digest, not the key: the cache keeps no copy of the secret.
  const QByteArray keyDigest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
  {
    std::lock_guard lock(FLock);
    auto it = FEntries.find(token);
    if (it != FEntries.end()) {
      if (it->second.KeyDigest == keyDigest && it->second.Claims.Expires > now) {
        claims = it->second.Claims;
        return true;
      }
      FEntries.erase(it);
    }
  }
  if (!VerifyWebToken(token, key, now, claims)) return false;
  std::lock_guard lock(FLock);
  if (FEntries.size() >= FCapacity) MakeRoom(now);
  FEntries.insert_or_assign(token, TEntry{keyDigest, claims});
  return true;
}

void TVardokVerifiedTokens::MakeRoom(qint64 now) {
  std::erase_if(FEntries, [now](const auto& e) { return !(e.second.Claims.Expires > now); });
  // Still full: a flood of distinct tokens must not grow the cache, and verifying
  // again is always correct.
  if (FEntries.size() >= FCapacity) FEntries.clear();
}

size_t TVardokVerifiedTokens::Count() const {
  std::lock_guard lock(FLock);
  return FEntries.size();
}

void TVardokVerifiedTokens::Clear() {
  std::lock_guard lock(FLock);
  FEntries.clear();
  FGeneration.fetch_add(1, std::memory_order_acq_rel);
}
