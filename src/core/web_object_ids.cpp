#include "core/web_object_ids.h"

#include <QCryptographicHash>
#include <QHash>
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

// The tags of ids handed out or taken already: a client names the same objects again and
// again, and the HMAC is most of a decode. Only a tag that was made or that matched is
// kept, so made-up ids never fill it; a full memo starts again, a new secret empties it.
// A memo hit is still compared in constant time like a computed tag.
class TTagMemo {
 public:
  static constexpr qsizetype kMaxEntries = 4096;
  // AGeneration tells Keep which secret the tag was made under.
  bool Find(const QString& AScrambled, quint16 AKey, QByteArray& ATag, quint64& AGeneration) {
    std::lock_guard lock(FLock);
    AGeneration = FGeneration;
    const auto it = FTags.constFind(AScrambled);
    if (it == FTags.cend() || it->Key != AKey) return false;
    ATag = it->Tag;
    return true;
  }
  void Keep(const QString& AScrambled, quint16 AKey, const QByteArray& ATag, quint64 AGeneration) {
    std::lock_guard lock(FLock);
    if (AGeneration != FGeneration) return;
    if (FTags.size() >= kMaxEntries) FTags.clear();
    FTags.insert(AScrambled, {AKey, ATag});
  }
  void Clear() {
    std::lock_guard lock(FLock);
    FTags.clear();
    ++FGeneration;
  }

 private:
  struct TEntry {
    quint16 Key = 0;
    QByteArray Tag;
  };
  std::mutex FLock;
  QHash<QString, TEntry> FTags;
  quint64 FGeneration = 0;
};

TTagMemo& TagMemo() {
  static TTagMemo memo;
  return memo;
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
  {
    std::lock_guard lock(GSecretLock);
    GSecret = ASecret;
  }
  TagMemo().Clear();
}

QString EncodeWebObjectID(const QString& AINVID, quint16 AKey) {
  const QString scrambled = StrScrambleToHex(AINVID, AKey);
  QByteArray tag;
  quint64 generation = 0;
  if (!TagMemo().Find(scrambled, AKey, tag, generation)) {
    tag = Tag(scrambled, AKey);
    TagMemo().Keep(scrambled, AKey, tag, generation);
  }
  return scrambled + QString::fromLatin1(tag);
}

QString DecodeWebObjectID(const QString& AEncoded, quint16 AKey) {
  const QString upper = AEncoded.trimmed().toUpper();
  if (upper.size() <= WebObjectIDTagDigits) return QString();
  const QString scrambled = upper.left(upper.size() - WebObjectIDTagDigits);
  for (const QChar c : upper)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return QString();
  const QByteArray given = upper.right(WebObjectIDTagDigits).toLatin1();
  QByteArray expected;
  quint64 generation = 0;
  const bool known = TagMemo().Find(scrambled, AKey, expected, generation);
  if (!known) expected = Tag(scrambled, AKey);
  if (!SameTag(expected, given)) return QString();
  if (!known) TagMemo().Keep(scrambled, AKey, expected, generation);
  const QString id = StrUnscrambleFromHex(scrambled, AKey);
  return IsObjectIDText(id) ? id : QString();
}

bool IsWebObjectIDKey(const QString& AFieldName) {
  return AFieldName.startsWith(QLatin1String("ObjectID"), Qt::CaseInsensitive);
}
