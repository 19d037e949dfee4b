#pragma once
// Thin helpers over the operating system and the application object: the login name and
// the current user, the screen resolution, the wait cursor, the message pump, and two
// regular-expression helpers (PCRE syntax).

#include <QString>
#include <QStringList>

// Screen resolution the metafile and RTF drawing scale by: 96 until start-up sets it
// from GetAppliedDPI, read-only afterwards.
extern qint32 ScreenAppliedDPI;

// The login name of the user running the process, blank-trimmed; empty when it cannot
// be found, is empty or is longer than 40 characters.
QString GetLoginUserName();
// GetLoginUserName upper-cased with the user's locale.
QString GetLoginUserNameUpper();

// The one answer to "who is the current user": the web user of the request running on
// this thread when the service has set one, else the login name. Callers that store it
// keep at most 40 characters.
QString CurrentUserName();
// Set by the service for the request running on this thread; an empty name clears it.
void SetCurrentWebUserName(const QString& name);

// Sets the web user of this thread for the life of the scope and restores the previous one.
class TCurrentWebUserScope {
 public:
  explicit TCurrentWebUserScope(const QString& name);
  ~TCurrentWebUserScope();
  TCurrentWebUserScope(const TCurrentWebUserScope&) = delete;
  TCurrentWebUserScope& operator=(const TCurrentWebUserScope&) = delete;

 private:
  QString FPrevious;
};

// The resolution the user chose for the screen; this system has no such setting: 96.
qint32 GetAppliedDPI();
// Pixels per inch of the main window divided by 96; 1 without a main window.
double GetMainFormScaleFactor();
// Installed by the program that shows a main window: its pixels per inch.
using TMainFormDPIFunc = qint32 (*)();
void SetMainFormDPIFunc(TMainFormDPIFunc func);

// 0xAARRGGBB to a colour with red in the low byte; the top byte is alpha + 1 (mod 256).
quint32 AlphaColorToWinColor(quint32 color);

// Lets the application handle the events that are waiting (nothing without an application).
void ProcessAppMessages();

// The screen cursor ids this system knows.
inline constexpr qint32 crDefaultCursor = 0;
inline constexpr qint32 crVardokWait = 3426;
// The cursor shown on screen (main thread). A program with a screen installs a function
// that shows it; without one only the id is kept.
qint32 GetScreenCursor();
void SetScreenCursor(qint32 cursorId);
using TScreenCursorFunc = void (*)(qint32 cursorId);
void SetScreenCursorFunc(TScreenCursorFunc func);
// Nested wait cursor: the outermost pair switches it on and off.
void BeginWaitCursor();
void EndWaitCursor();
qint32 WaitCursorDepth();

// The first match of the pattern in the subject, empty when there is none. An invalid
// pattern raises EVardokError with the engine's message.
QString RegExFirstMatch(const QString& subject, const QString& pattern);
// Appends every match, first to last (cleared first when the flag is set); true when
// there was at least one.
bool RegExAllMatches(const QString& subject, const QString& pattern, QStringList& list,
                     bool clearList);
