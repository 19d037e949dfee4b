#pragma once
// Signed login tokens: compact JSON Web Signatures with HMAC-SHA256 only.

#include <QByteArray>
#include <QString>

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
