#pragma once
// Stored passwords of web users and of the HTTP administrator: a salted PBKDF2 hash
// with HMAC-SHA256, salt, iteration count and hash kept together in one text:
//   "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// A stored text without that mark is a plain password from an earlier file.

#include <QByteArray>
#include <QString>

// A new hash of the password with a random salt of its own.
QString WebPasswordHash(const QString& APassword);
bool IsWebPasswordHash(const QString& AStored);
// The parts of a stored hash text.
struct TWebPasswordHash {
  int Iterations = 0;
  QByteArray Salt;
  QByteArray Hash;
};
// Reads a stored hash text; false for a text without the mark, with parts missing or
// over, an iteration count out of bounds, no salt or a hash of another length.
bool ReadWebPasswordHash(const QString& AStored, TWebPasswordHash& AHash);
// Whether the password matches the stored value: a hash is checked with its salt and
// compared in constant time; a plain value is compared exactly. An empty stored value
// matches only an empty password.
bool WebPasswordMatches(const QString& AStored, const QString& APassword);
// False, after the work of checking a password against a stored hash: a login name that
// is unknown (or has no web login) costs as long as a known one, so the answer's time
// does not tell which names exist.
bool WebPasswordMatchesNone(const QString& APassword);
// A random password of letters and digits for a first account.
QString NewRandomPassword(int ALength = 20);
