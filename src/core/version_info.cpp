/*
 * Checks texts of input fields against the file system and answers version queries from constants
 * built into the program. Each check returns a state image and, on failure, a hint that Invalid
 * builds from a message number. TVerInfo fills its translation table only when the file asked
 * about is the running program, and its string look-ups depend on that table.
 * GetApplicationVersion asks TVerInfo first and falls back to the same built-in text.
 */
#include "core/version_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/messages.h"
#include "core/vardok_version.h"

namespace {
TInputCheckResult Invalid(quint16 message, const QString& text) {
  // Message 10382 is fetched without an argument; the others get the checked text inserted.
  return {InvalidImageIndex, message == 10382 ? GetMsgText(message) : GetMsgTextFmt(message, {text})};
}
}  // namespace

TInputCheckResult ValidateFileExists(const QString& text) {
  if (text.isEmpty()) return {};
  // isFile is false for a folder, so the path of an existing folder also gets 3692.
  return QFileInfo(text).isFile() ? TInputCheckResult{ValidImageIndex, {}} : Invalid(3692, text);
}

TInputCheckResult ValidateFolderExists(const QString& text) {
  if (text.isEmpty()) return {};
  return QFileInfo(text).isDir() ? TInputCheckResult{ValidImageIndex, {}} : Invalid(8212, text);
}

TInputCheckResult ValidateFileNotExists(const QString& text) {
  if (text.isEmpty()) return {};
  return QFileInfo(text).isFile() ? Invalid(10105, text) : TInputCheckResult{ValidImageIndex, {}};
}

TInputCheckResult ValidateNotEmpty(const QString& text) {
  return text.isEmpty() ? Invalid(10382, text) : TInputCheckResult{ValidImageIndex, {}};
}

// ---- Version information ----------------------------------------------------------------------

namespace {
// German, Windows code page 1252: the translation the program's own version texts are kept under.
constexpr quint16 OwnLanguage = 0x0407;
constexpr quint16 OwnCodePage = 0x04E4;

bool IsRunningProgram(const QString& fileName) {
  if (!QCoreApplication::instance()) return false;
  const QString self = QCoreApplication::applicationFilePath();
  // Canonical paths resolve links and relative parts, so different spellings of one file compare
  // equal.
  return !self.isEmpty() && QFileInfo(fileName).canonicalFilePath() == QFileInfo(self).canonicalFilePath();
}
}  // namespace

TVerInfo::TVerInfo(const QString& fileName) {
  // Executables of this platform have no version resource: the running
  // program answers the version it was built with.
  FHasVerInfo = IsRunningProgram(fileName);
  if (FHasVerInfo) FTransTable.append({OwnLanguage, OwnCodePage});
}

QString TVerInfo::GetTranslation(qint32 index) const {
  if (!FHasVerInfo || index < 0 || index >= TranslationCount()) return QString();
  const TTranslation& t = FTransTable.at(index);
  // 0x0407 and 0x04E4 give "040704E4": each number is padded to four digits, and arg writes
  // hexadecimal in lower case, hence toUpper.
  return QStringLiteral("%1%2")
      .arg(t.Language, 4, 16, QLatin1Char('0'))
      .arg(t.CodePage, 4, 16, QLatin1Char('0'))
      .toUpper();
}

QString TVerInfo::GetString(const QString& translation, const QString& name) const {
  // The flag is tested first because GetTranslation(0) is empty without version information and
  // would equal an empty translation.
  if (!FHasVerInfo || translation.compare(GetTranslation(0), Qt::CaseInsensitive) != 0) return QString();
  if (name == QLatin1String("FileVersion") || name == QLatin1String("ProductVersion"))
    return QString::fromLatin1(VardokFileVersionText);
  if (name == QLatin1String("ProductName")) return QString::fromLatin1(VardokProductName);
  return QString();
}

QString GetApplicationVersion() {
  const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  TVerInfo info(self);
  QString version = info.GetString(QStringLiteral("040704E4"), QStringLiteral("FileVersion"));
  // Without an application object the program still knows the version it was built with.
  if (version.isEmpty()) version = QString::fromLatin1(VardokFileVersionText);
  return version.replace(QLatin1Char(','), QLatin1Char('.'));
}
