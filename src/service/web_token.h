#pragma once
// Signed login tokens: compact JSON Web Signatures with HMAC-SHA256 only.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <unordered_map>

inline constexpr char16_t WebTokenIssuer[] = u"VardokWebServer";
// One day, in seconds.
inline constexpr qint64 WebTokenLifetime = 86400;

QByteArray Base64UrlEncode(const QByteArray& data);
// Strict: only the URL alphabet without padding; false for anything else.
bool Base64UrlDecode(const QByteArray& text, QByteArray& data);

// header.claims.signature with the claims "iat", "iss", "exp" and "sub", in this order.
QString IssueWebToken(const QString& subject, const QByteArray& key, qint64 issuedAt);

struct TWebTokenClaims {
  qint64 IssuedAt = 0;
  qint64 Expires = 0;
  QString Issuer;
  QString Subject;
};

// True for a well-formed token whose header names HS256 (and nothing else), whose
// signature verifies with the key (compared in constant time), whose issuer is
// "VardokWebServer" and whose "exp" lies after now; claims are filled then.
bool VerifyWebToken(const QString& token, const QByteArray& key, qint64 now,
                    TWebTokenClaims& claims);

// Claims verified earlier with verifiedKey count as verified now while verifiedKey is
// the key in force (compared in constant time; an empty key never counts) and their
// "exp" lies after now.
bool VerifiedWebTokenClaimsHold(const QByteArray& verifiedKey, const TWebTokenClaims& claims, const QByteArray& key,
                                qint64 now);

// Tokens already verified, so that a client sending the same token again costs a
// lookup instead of an HMAC and two JSON parses. An entry is keyed by the token's full
// text and holds a digest of the key it verified with: a token counts only with that same key (a
// reloaded configuration draws a new one) and only until its "exp". Lookups compare
// in constant time and hash with a seed of their own, so the cache tells nobody how
// close a guessed token came. At most Capacity entries; expired ones go first.
class TVardokVerifiedTokens {
 public:
  explicit TVardokVerifiedTokens(size_t capacity = 4096);
  // VerifyWebToken through the cache.
  bool Verify(const QString& token, const QByteArray& key, qint64 now, TWebTokenClaims& claims);
  size_t Count() const;
  void Clear();

 private:
  struct TEntry {
    QByteArray KeyDigest;
    TWebTokenClaims Claims;
  };
  struct THash {
    size_t Seed;
    size_t operator()(const QString& s) const;
  };
  struct TEqual {
    bool operator()(const QString& a, const QString& b) const;
  };
  void MakeRoom(qint64 now);
  bool VerifyThroughCache(const QString& token, const QByteArray& key, qint64 now, TWebTokenClaims& claims);
  // Which cache and which of its contents a thread's last verified token came from: a
  // number no other cache of the process has, and one that Clear moves on.
  static quint64 NewSerial();
  const quint64 FSerial = NewSerial();
  std::atomic<quint64> FGeneration{0};

  size_t FCapacity;
  mutable std::mutex FLock;
  std::unordered_map<QString, TEntry, THash, TEqual> FEntries;
};
