#include "service/config/web_password.h"

#include <openssl/evp.h>

#include <QRandomGenerator>
#include <QStringList>

namespace {
const QLatin1String kMark("$pbkdf2-sha256$");
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// libcrypto's PBKDF2: the same keys as any other, at about a fifth of the time Qt's derivation
// takes, so a login holds its lane that much shorter. No key on a failure, which matches no
// stored hash.
QByteArray Derive(const QString& APassword, const QByteArray& ASalt, int AIterations) {
  const QByteArray password = APassword.toUtf8();
  QByteArray key(kHashBytes, Qt::Uninitialized);
  if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                        reinterpret_cast<const unsigned char*>(ASalt.constData()), int(ASalt.size()), AIterations,
                        EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(key.data())) != 1)
    return QByteArray();
  return key;
}

bool ConstantTimeEqual(const QByteArray& A, const QByteArray& B) {
  if (A.size() != B.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < A.size(); ++i)
    diff |= static_cast<unsigned char>(A[i]) ^ static_cast<unsigned char>(B[i]);
  return diff == 0;
}
}  // namespace

QString WebPasswordHash(const QString& APassword) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  const QByteArray hash = Derive(APassword, salt, kIterations);
  return kMark + QString::number(kIterations) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
         QString::fromLatin1(hash.toBase64());
}

bool IsWebPasswordHash(const QString& AStored) { return AStored.startsWith(kMark); }

bool ReadWebPasswordHash(const QString& AStored, TWebPasswordHash& AHash) {
  AHash = TWebPasswordHash();
  if (!IsWebPasswordHash(AStored)) return false;
  const QStringList parts = AStored.mid(kMark.size()).split(QLatin1Char('$'));
  if (parts.size() != 3) return false;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  // Bounds keep a damaged or hostile file from stalling a login.
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
  const QByteArray hash = QByteArray::fromBase64(parts[2].toLatin1());
  if (salt.isEmpty() || hash.size() != kHashBytes) return false;
  AHash = {iterations, salt, hash};
  return true;
}

bool WebPasswordMatchesNone(const QString& APassword) {
  // A fixed salt serves: the result is thrown away, only the time counts.
  static const QByteArray salt(kSaltBytes, '\x5a');
  Derive(APassword, salt, kIterations);
  return false;
}

bool WebPasswordMatches(const QString& AStored, const QString& APassword) {
  if (AStored.isEmpty() || !IsWebPasswordHash(AStored)) {
    // An empty or plain stored value takes the time of a hash check as well.
    WebPasswordMatchesNone(APassword);
    if (AStored.isEmpty()) return APassword.isEmpty();
    const QByteArray a = AStored.toUtf8();
    const QByteArray b = APassword.toUtf8();
    return ConstantTimeEqual(a, b);
  }
  TWebPasswordHash stored;
  if (!ReadWebPasswordHash(AStored, stored)) return false;
  return ConstantTimeEqual(Derive(APassword, stored.Salt, stored.Iterations), stored.Hash);
}

QString NewRandomPassword(int ALength) {
  static const QLatin1String kAlphabet("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
  QString result;
  result.reserve(ALength);
  for (int i = 0; i < ALength; ++i)
    result += kAlphabet[static_cast<int>(QRandomGenerator::system()->bounded(kAlphabet.size()))];
  return result;
}
