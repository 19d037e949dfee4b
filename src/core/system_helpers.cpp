/*
 * Answers who the current user is, keeps the screen cursor and its nesting count, and wraps Qt's
 * regular expressions. The web user name is held per thread and wins over the login name, while
 * the cursor state and the two installed function pointers are shared by the whole process without
 * locking. A program with a window installs those functions; until then the scale is 1 and only
 * the cursor id is kept.
 */
#include "core/system_helpers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/text_primitives.h"
#include "core/vardok_error.h"

qint32 ScreenAppliedDPI = GetAppliedDPI();

namespace {

thread_local QString tWebUserName;

TMainFormDPIFunc gMainFormDPIFunc = nullptr;
TScreenCursorFunc gScreenCursorFunc = nullptr;
qint32 gScreenCursor = crDefaultCursor;
qint32 gWaitCursorDepth = 0;

// Looks up the effective user id and copies the name out before the buffer it points into goes
// away. sysconf may give no size, hence the 16384 fallback.
QString LoginNameFromSystem() {
  const uid_t uid = geteuid();
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name)
    return QString::fromLocal8Bit(found->pw_name);
  // No account entry (containers with a bare user id): the login environment.
  if (const char* logname = std::getenv("LOGNAME")) return QString::fromLocal8Bit(logname);
  return QString();
}

// Qt does not raise for a bad pattern, and a match with it would look like no match. The pattern
// is inserted last, so a "%1" inside it is not replaced.
QRegularExpression CompiledPattern(const QString& pattern) {
  QRegularExpression re(pattern);
  if (!re.isValid())
    throw EVardokError::CreateStr(QStringLiteral("%1 at offset %2 of the pattern \"%3\"")
                                      .arg(re.errorString())
                                      .arg(re.patternErrorOffset())
                                      .arg(pattern));
  return re;
}

}  // namespace

QString GetLoginUserName() {
  const QString name = StrTrimBlanks(LoginNameFromSystem());
  if (name.size() > 40) return QString();
  return name;
}

QString GetLoginUserNameUpper() { return QLocale::system().toUpper(GetLoginUserName()); }

QString CurrentUserName() {
  if (!tWebUserName.isEmpty()) return tWebUserName;
  return GetLoginUserName();
}

void SetCurrentWebUserName(const QString& name) { tWebUserName = name; }

TCurrentWebUserScope::TCurrentWebUserScope(const QString& name) : FPrevious(tWebUserName) {
  tWebUserName = name;
}

TCurrentWebUserScope::~TCurrentWebUserScope() { tWebUserName = FPrevious; }

qint32 GetAppliedDPI() { return 96; }

double GetMainFormScaleFactor() {
  if (!gMainFormDPIFunc) return 1.0;
  return gMainFormDPIFunc() / 96.0;
}

void SetMainFormDPIFunc(TMainFormDPIFunc func) { gMainFormDPIFunc = func; }

// 0xFF112233 gives 0x00332211: red and blue change places and an opaque alpha wraps to 0.
quint32 AlphaColorToWinColor(quint32 color) {
  const quint32 alpha = ((color >> 24) + 1) & 0xFF;
  const quint32 red = (color >> 16) & 0xFF;
  const quint32 green = (color >> 8) & 0xFF;
  const quint32 blue = color & 0xFF;
  return (alpha << 24) | (blue << 16) | (green << 8) | red;
}

void ProcessAppMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

qint32 GetScreenCursor() { return gScreenCursor; }

void SetScreenCursor(qint32 cursorId) {
  gScreenCursor = cursorId;
  if (gScreenCursorFunc) gScreenCursorFunc(cursorId);
}

void SetScreenCursorFunc(TScreenCursorFunc func) { gScreenCursorFunc = func; }

void BeginWaitCursor() {
  if (++gWaitCursorDepth == 1 && gScreenCursor != crVardokWait) SetScreenCursor(crVardokWait);
}

// Needs a matching BeginWaitCursor, since the cursor changes only when the depth is back at
// exactly 0. It then becomes the default one, not the one shown before.
void EndWaitCursor() {
  if (--gWaitCursorDepth == 0) SetScreenCursor(crDefaultCursor);
}

qint32 WaitCursorDepth() { return gWaitCursorDepth; }

QString RegExFirstMatch(const QString& subject, const QString& pattern) {
  const QRegularExpressionMatch m = CompiledPattern(pattern).match(subject);
  return m.hasMatch() ? m.captured(0) : QString();
}

bool RegExAllMatches(const QString& subject, const QString& pattern, QStringList& list,
                     bool clearList) {
  const QRegularExpression re = CompiledPattern(pattern);
  // Cleared only after the pattern has compiled, so an invalid one leaves the list as it was.
  if (clearList) list.clear();
  bool any = false;
  // Empty matches advance by one character, so a pattern such as "\d*" ends.
  auto it = re.globalMatch(subject);
  while (it.hasNext()) {
    list.append(it.next().captured(0));
    any = true;
  }
  return any;
}
