// Stored password texts of web users and the administrator. Input: mode byte (bit 0: a
// hash text is made of the salt and iteration count given, else the text is read as
// stored), a password, then the stored text (or the salt). A text that reads as a hash has
// its parts in bounds, and a password matches it exactly when its derived key is the
// stored one; a marked text that reads as none matches no password. Only small iteration
// counts are derived, so a run stays quick; plain stored values are left to the unit
// tests (each costs a full derivation).
#include <QPasswordDigestor>

#include "fuzz_common.h"
#include "service/config/web_password.h"

namespace {

constexpr int kQuickIterations = 8;

QByteArray Derived(const QString& APassword, const QByteArray& ASalt, int AIterations) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, APassword.toUtf8(), ASalt, AIterations, 32);
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString password = in.Text();
  const QByteArray rest = in.Rest();
  if (mode & 1) {
    const QByteArray salt = rest.isEmpty() ? QByteArray("s") : rest;
    const int iterations = 1 + (mode >> 1) % kQuickIterations;
    const QString stored = QStringLiteral("$pbkdf2-sha256$%1$%2$%3")
                               .arg(iterations)
                               .arg(QString::fromLatin1(salt.toBase64()),
                                    QString::fromLatin1(Derived(password, salt, iterations).toBase64()));
    TWebPasswordHash hash;
    if (!ReadWebPasswordHash(stored, hash) || hash.Iterations != iterations || hash.Salt != salt) __builtin_trap();
    if (!WebPasswordMatches(stored, password)) __builtin_trap();
    if (WebPasswordMatches(stored, password + u'x') ||
        WebPasswordMatches(stored, password.chopped(password.isEmpty() ? 0 : 1)) != password.isEmpty())
      __builtin_trap();
    return;
  }
  const QString stored = QString::fromUtf8(rest);
  TWebPasswordHash hash;
  const bool read = ReadWebPasswordHash(stored, hash);
  if (read && (!IsWebPasswordHash(stored) || hash.Iterations < 1 || hash.Iterations > 10000000 || hash.Salt.isEmpty() ||
               hash.Hash.size() != 32))
    __builtin_trap();
  if (!read && (!hash.Salt.isEmpty() || !hash.Hash.isEmpty() || hash.Iterations != 0)) __builtin_trap();
  if (!IsWebPasswordHash(stored) || (read && hash.Iterations > kQuickIterations)) return;
  const bool matches = WebPasswordMatches(stored, password);
  if (matches != (read && Derived(password, hash.Salt, hash.Iterations) == hash.Hash)) __builtin_trap();
}
