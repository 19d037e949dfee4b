#include "core/web_object_ids.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <mutex>

#include "core/matching.h"

namespace {
std::mutex GSecretLock;
QByteArray GSecret;

QByteArray Secret() {
  std::lock_guard lock(GSecretLock);
  if (GSecret.isEmpty()) {
    GSecret.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(GSecret.data()), GSecret.size() / 4);
  }
  return GSecret;
}

QByteArray Tag(const QString& AScrambled, quint16 AKey) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, Secret());
  const char key[2] = {char(AKey >> 8), char(AKey & 0xFF)};
  mac.addData(key, 2);
  mac.addData(AScrambled.toLatin1());
  return mac.result().toHex().toUpper().left(WebObjectIDTagDigits);
}

// An object id as the system makes it: project id, object number, investigation type
// (whatever text the table's structure holds, "???" when it has none) and point number.
// Its values reach SQL only bound, so the check is not about injection: it tells an id
// of this run from the text that an id of an earlier run (another key) decodes to, which
// holds control characters or invalid UTF-8 in all but a vanishing share of cases.
bool IsObjectIDText(const QString& AText) {
  if (AText.size() < 10 || AText.size() > 64) return false;
  for (const QChar c : AText)
    if (c == QChar::ReplacementCharacter || c.unicode() < 0x20 || c.unicode() == 0x7F || !c.isPrint()) return false;
  return true;
}

// Compared in constant time, so that the answer time tells nothing of a guessed tag.
bool SameTag(const QByteArray& A, const QByteArray& B) {
  if (A.size() != B.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < A.size(); ++i) diff |= static_cast<unsigned char>(A[i] ^ B[i]);
  return diff == 0;
}
}  // namespace

void SetWebObjectIDSecret(const QByteArray& ASecret) {
  std::lock_guard lock(GSecretLock);
  GSecret = ASecret;
}

QString EncodeWebObjectID(const QString& AINVID, quint16 AKey) {
  const QString scrambled = StrScrambleToHex(AINVID, AKey);
  return scrambled + QString::fromLatin1(Tag(scrambled, AKey));
}

QString DecodeWebObjectID(const QString& AEncoded, quint16 AKey) {
  const QString upper = AEncoded.trimmed().toUpper();
  if (upper.size() <= WebObjectIDTagDigits) return QString();
  const QString scrambled = upper.left(upper.size() - WebObjectIDTagDigits);
  for (const QChar c : upper)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return QString();
  if (!SameTag(Tag(scrambled, AKey), upper.right(WebObjectIDTagDigits).toLatin1())) return QString();
  const QString id = StrUnscrambleFromHex(scrambled, AKey);
  return IsObjectIDText(id) ? id : QString();
}

bool IsWebObjectIDKey(const QString& AFieldName) {
  return AFieldName.startsWith(QLatin1String("ObjectID"), Qt::CaseInsensitive);
}
