/*
 * Turns typed reads and writes into text entries of one ini file. A writer encodes its value,
 * builds the section name with KeyPath and hands the change to ModifyRegistry, which loads,
 * changes and saves the file while holding one mutex. A reader loads the file under the same mutex
 * and decodes the raw text afterwards. Integers and booleans travel as strings, so they share the
 * string encoding. A file that cannot be read gives readers their default or an empty result, but
 * makes writers throw.
 */
#include "core/user_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "core/ini_files.h"
#include "core/vardok_error.h"

namespace {

// The mutex is not recursive: code that already holds it must use FileNameLocked, since
// UserRegistryFileName would lock it a second time.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// Set by SetUserRegistryFileName; guarded by RegistryMutex.
QString& RegistryFileOverride() {
  static QString name;
  return name;
}

constexpr char kHexPrefix[] = "hex:";

// Takes in the space and all control characters below it, but not U+00A0.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

bool HasControl(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The caller holds RegistryMutex. The name is worked out on each call, so a changed override or
// environment variable counts from the next access. Empty when Qt knows no configuration folder.
QString FileNameLocked() {
  if (!RegistryFileOverride().isEmpty()) return RegistryFileOverride();
  const QString env = qEnvironmentVariable("VARDOK_REGISTRY_FILE");
  if (!env.isEmpty()) return env;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return QString();
  return base + QStringLiteral("/vardok/registry.ini");
}

// The key path below the base key: sub key + section, "\" separated, empty parts dropped.
QString KeyPath(const QString& subKey, const QString& section) {
  // The two parts are joined before the split, so the sub key needs its own trailing backslash:
  // "A\" and "B\" give "A\B", but "A" and "B\" give "AB".
  const QString path = (subKey + section).split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
  // A line break in the path would break up the section's header line. The readers call this
  // outside their try blocks, so a bad key throws from them too instead of giving the default.
  if (HasControl(path))
    throw EVardokError::CreateStr(QStringLiteral("Invalid registry key: %1").arg(path));
  return path;
}

QString EncodeString(const QString& s) {
  // Text that itself starts with "hex:" is quoted, or DecodeBinary could take it for a binary
  // value: the string hex:41 is stored in quotes, while the byte 0x41 is stored as hex:41 without
  // them. An empty string stays plain.
  const bool plain = (s.isEmpty() || (!IsBlank(s.front()) && !IsBlank(s.back()))) &&
                     !s.startsWith(QLatin1Char('"')) &&
                     !s.startsWith(QLatin1String(kHexPrefix), Qt::CaseInsensitive) && !HasControl(s);
  return plain ? s : TIniText::Quote(s);
}

QString EncodeBinary(const QByteArray& bytes) {
  return QLatin1String(kHexPrefix) + QString::fromLatin1(bytes.toHex());
}

bool DecodeBinary(const QString& raw, QByteArray& bytes) {
  if (!raw.startsWith(QLatin1String(kHexPrefix), Qt::CaseInsensitive)) return false;
  // sizeof counts the terminating zero, so 5 - 1 skips the four characters of the prefix.
  const QString hex = raw.mid(static_cast<qsizetype>(sizeof(kHexPrefix) - 1));
  if (hex.size() % 2 != 0) return false;
  // The digits are checked here because QByteArray::fromHex skips characters it does not know.
  // Thus "hex:4g" is refused and left to be read as a string, while "hex:" alone is a valid binary
  // value of no bytes.
  for (QChar c : hex) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
  }
  bytes = QByteArray::fromHex(hex.toLatin1());
  return true;
}

// A stored value read as a string; false for a binary value.
bool DecodeString(const QString& raw, QString& value) {
  QByteArray bytes;
  if (DecodeBinary(raw, bytes)) return false;
  // Text that does not unquote is taken as it stands, which is how plain values come back.
  if (!TIniText::Unquote(raw, value)) value = raw;
  return true;
}

// Loading and saving share these settings, so a file is read by the rules it was written with.
TIniText NewRegistryText() {
  TIniText t;
  t.SetQuotedNames(true);
  t.SetLineBreak(QStringLiteral("\n"));
  return t;
}

// The raw stored text of a value; false when missing. A file that cannot be
// read counts as holding nothing, as an inaccessible key does.
bool ReadRaw(const QString& subKey, const QString& section, const QString& ident, QString& raw) {
  const QString path = KeyPath(subKey, section);
  std::lock_guard lock(RegistryMutex());
  const QString fileName = FileNameLocked();
  if (fileName.isEmpty()) return false;
  TIniText t = NewRegistryText();
  try {
    if (!t.LoadFromFile(fileName)) return false;
  } catch (const EVardokError&) {
    return false;
  }
  return t.FindValue(path, ident, raw);
}

// Runs change on the loaded text with the lock held, so change must not call the public functions
// here, which would lock again. If it throws, nothing is saved.
template <class F>
void ModifyRegistry(F change) {
  // Held from load to save, so that a write from another thread in between is not lost.
  std::lock_guard lock(RegistryMutex());
  const QString fileName = FileNameLocked();
  if (fileName.isEmpty()) throw EVardokError::CreateResFmt(1709, {QStringLiteral("registry.ini")});
  const QString dir = QFileInfo(fileName).absolutePath();
  if (!QFileInfo::exists(dir)) {
    if (!QDir().mkpath(dir)) throw EVardokError::CreateResFmt(2759, {dir});
    // Restricts the folder just created to its owner; a folder that already exists keeps its
    // permissions.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  TIniText t = NewRegistryText();
  // Raises when the file exists but cannot be read: it is not replaced by a nearly empty one.
  t.LoadFromFile(fileName);
  change(t);
  t.SaveToFile(fileName);
}

void WriteRaw(const QString& subKey, const QString& section, const QString& ident, const QString& raw) {
  const QString path = KeyPath(subKey, section);
  ModifyRegistry([&](TIniText& t) { t.WriteValue(path, ident, raw); });
}

}  // namespace

QString UserRegistryFileName() {
  std::lock_guard lock(RegistryMutex());
  return FileNameLocked();
}

void SetUserRegistryFileName(const QString& fileName) {
  std::lock_guard lock(RegistryMutex());
  RegistryFileOverride() = fileName;
}

QString RegReadString(const QString& SubKey, const QString& Section, const QString& Ident,
                      const QString& Default) {
  QString raw;
  QString value;
  // A binary value gives the default, but a stored empty string is returned as empty.
  if (!ReadRaw(SubKey, Section, Ident, raw) || !DecodeString(raw, value)) return Default;
  return value;
}

void RegWriteString(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QString& Value) {
  WriteRaw(SubKey, Section, Ident, EncodeString(Value));
}

QString RegReadStringFixedKey(const QString& SubKey, const QString& Section, const QString& Ident,
                              const QString& Default) {
  return RegReadString(SubKey, Section, Ident, Default);
}

void RegWriteStringFixedKey(const QString& SubKey, const QString& Section, const QString& Ident,
                            const QString& Value) {
  RegWriteString(SubKey, Section, Ident, Value);
}

qint32 RegReadInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                      qint32 Default) {
  QString raw;
  QString text;
  if (!ReadRaw(SubKey, Section, Ident, raw) || !DecodeString(raw, text)) return Default;
  bool ok = false;
  // Decimal and within 32 bits: "42" gives 42, while "0x1F" and "5000000000" give the default.
  const qint32 v = text.toInt(&ok, 10);
  return ok ? v : Default;
}

void RegWriteInteger(const QString& SubKey, const QString& Section, const QString& Ident, qint32 Value) {
  WriteRaw(SubKey, Section, Ident, QString::number(Value));
}

bool RegReadBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Default) {
  // -1 stands for a missing or non-numeric value; as it is neither 0 nor 1, it ends in the default
  // branch, as a stored 2 does.
  switch (RegReadInteger(SubKey, Section, Ident, -1)) {
    case 0: return false;
    case 1: return true;
    default: return Default;
  }
}

void RegWriteBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Value) {
  RegWriteInteger(SubKey, Section, Ident, Value ? 1 : 0);
}

void RegWriteStream(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QByteArray& Stream) {
  WriteRaw(SubKey, Section, Ident, EncodeBinary(Stream));
}

qint64 RegReadStream(const QString& SubKey, const QString& Section, const QString& Ident,
                     QByteArray& Stream) {
  QString raw;
  QByteArray bytes;
  // Leaves Stream untouched on failure. A stored binary value of no bytes also returns 0, so the
  // result does not tell the two apart.
  if (!ReadRaw(SubKey, Section, Ident, raw) || !DecodeBinary(raw, bytes)) return 0;
  Stream.append(bytes);
  return bytes.size();
}

void RegReadStringList(const QString& SubKey, const QString& Section, const QString& IdentPrefix,
                       QStringList& Strings, quint8 MaxCount) {
  // Cleared before anything can fail, so no early return leaves old lines behind.
  Strings.clear();
  const QString path = KeyPath(SubKey, Section);
  TIniText t = NewRegistryText();
  {
    // The lock covers the load alone; the loop below works on the local copy, so all entries come
    // from one state of the file.
    std::lock_guard lock(RegistryMutex());
    const QString fileName = FileNameLocked();
    try {
      if (fileName.isEmpty() || !t.LoadFromFile(fileName)) return;
    } catch (const EVardokError&) {
      return;
    }
  }
  // Values stored under 0, 1 and 3 give two lines, as the gap at 2 ends the loop. A binary value
  // ends it too, and a MaxCount of 0 reads nothing.
  for (int i = 0; i < MaxCount; ++i) {
    QString raw;
    QString value;
    if (!t.FindValue(path, IdentPrefix + QString::number(i), raw) || !DecodeString(raw, value) ||
        value.isEmpty())
      break;
    Strings.append(value);
  }
}

void RegWriteStringList(const QString& SubKey, const QString& Section, const QString& IdentPrefix,
                        const QStringList& Strings) {
  const QString path = KeyPath(SubKey, Section);
  ModifyRegistry([&](TIniText& t) {
    // Without this, a list shortened from three lines to one would leave the old entries 1 and 2
    // to be read back. Other values in the section go as well, so a list needs a section of its
    // own.
    t.EraseSection(path, true);
    for (qsizetype i = 0; i < Strings.size(); ++i)
      t.WriteValue(path, IdentPrefix + QString::number(i), EncodeString(Strings.at(i)));
  });
}

void RegClearSection(const QString& SubKey, const QString& Section) {
  const QString path = KeyPath(SubKey, Section);
  ModifyRegistry([&](TIniText& t) {
    t.EraseSection(path, true);
    // The section needs an entry to go on existing for RegSectionExists.
    t.WriteValue(path, QStringLiteral("Empty"), QString());
  });
}

bool RegSectionExists(const QString& SubKey, const QString& Section) {
  const QString path = KeyPath(SubKey, Section);
  std::lock_guard lock(RegistryMutex());
  const QString fileName = FileNameLocked();
  TIniText t = NewRegistryText();
  try {
    // A file that cannot be loaded counts as holding no key.
    if (fileName.isEmpty() || !t.LoadFromFile(fileName)) return false;
  } catch (const EVardokError&) {
    return false;
  }
  // The base key itself exists once anything has been stored below it.
  if (path.isEmpty()) return !t.SectionNames().isEmpty();
  return t.SectionOrSubSectionExists(path);
}

QString GetActiveDSUserName() {
  return RegReadStringFixedKey(QString(), QStringLiteral("System\\"), QStringLiteral("ActiveDSUserName"),
                               QStringLiteral("ActiveDS not available"));
}
