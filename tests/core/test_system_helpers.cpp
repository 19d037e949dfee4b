/*
 * Checks the user name, resolution, colour, wait cursor and regular expression helpers. The user
 * name, the DPI function and the cursor state outlive a single call, so the tests that change them
 * put the starting state back before they end. Cursor changes are observed through a hook that
 * records each id.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <thread>

#include "core/system_helpers.h"
#include "core/vardok_error.h"

// Kept outside the unnamed namespace below: argument-dependent lookup from GoogleTest searches the
// global namespace of QString and would not find it in there.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
QString S(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TEST(SystemHelpers, LoginNameAndCurrentUser) {
  const QString login = GetLoginUserName();
  EXPECT_FALSE(login.isEmpty());
  EXPECT_LE(login.size(), 40);
  EXPECT_EQ(login, login.trimmed());
  EXPECT_EQ(GetLoginUserNameUpper().size(), login.size());

  EXPECT_EQ(CurrentUserName(), login);
  {
    // The scope object sets the web user, and its destructor brings back the name that was active
    // before. Leaving the inner scope therefore returns to "webuser" and not to the login name.
    TCurrentWebUserScope web(S("webuser"));
    EXPECT_EQ(CurrentUserName(), S("webuser"));
    {
      TCurrentWebUserScope inner(S("other"));
      EXPECT_EQ(CurrentUserName(), S("other"));
    }
    EXPECT_EQ(CurrentUserName(), S("webuser"));
    // The web user belongs to the thread that runs the request.
    QString seenElsewhere;
    // The name is held per thread, so a new thread sees the login name although this one has a web
    // user. join must come before the check, since it makes the write to seenElsewhere visible
    // here.
    std::thread([&seenElsewhere] { seenElsewhere = CurrentUserName(); }).join();
    EXPECT_EQ(seenElsewhere, login);
  }
  EXPECT_EQ(CurrentUserName(), login);
  SetCurrentWebUserName(S("direct"));
  EXPECT_EQ(CurrentUserName(), S("direct"));
  // A name set directly has no scope to end it; an empty name returns to the login user.
  SetCurrentWebUserName(QString());
  EXPECT_EQ(CurrentUserName(), login);
}

TEST(SystemHelpers, ResolutionDefaults) {
  EXPECT_EQ(ScreenAppliedDPI, 96);
  EXPECT_EQ(GetAppliedDPI(), 96);
  EXPECT_EQ(GetMainFormScaleFactor(), 1.0);
  // The factor is the DPI over 96, so 144 gives 1.5. Without a function it is 1.0.
  SetMainFormDPIFunc([] { return qint32(144); });
  EXPECT_EQ(GetMainFormScaleFactor(), 1.5);
  SetMainFormDPIFunc(nullptr);
  EXPECT_EQ(GetMainFormScaleFactor(), 1.0);
}

TEST(SystemHelpers, AlphaColorToWinColor) {
  struct Case {
    quint32 in, want;
  };
  // Red and blue change places and 1 is added to the alpha byte, without a carry: FF becomes 00,
  // 7F becomes 80, and 123456 turns into 563412.
  const Case cases[] = {
      {0xFF0000FFu, 0x00FF0000u},  // opaque blue
      {0xFFFF00FFu, 0x00FF00FFu},
      {0xFF123456u, 0x00563412u},
      {0x00000000u, 0x01000000u},  // transparent: alpha wraps up to 1
      {0x7F00FF00u, 0x8000FF00u},
  };
  for (const Case& c : cases) EXPECT_EQ(AlphaColorToWinColor(c.in), c.want) << std::hex << c.in;
}

TEST(SystemHelpers, NestedWaitCursor) {
  // Static, so the hook can use it without a capture. It also outlives the test body, hence the
  // clear before use.
  static QList<qint32> shown;
  shown.clear();
  SetScreenCursorFunc([](qint32 id) { shown.append(id); });
  ASSERT_EQ(WaitCursorDepth(), 0);
  BeginWaitCursor();
  BeginWaitCursor();
  EXPECT_EQ(GetScreenCursor(), crVardokWait);
  // The depth only falls from 2 to 1 here, so the wait cursor stays. The outermost call restores
  // the default, and four calls cause just two changes on screen.
  EndWaitCursor();
  EXPECT_EQ(GetScreenCursor(), crVardokWait);
  EndWaitCursor();
  EXPECT_EQ(GetScreenCursor(), crDefaultCursor);
  EXPECT_EQ(shown, (QList<qint32>{crVardokWait, crDefaultCursor}));
  // A wait cursor already on screen is not set again.
  SetScreenCursor(crVardokWait);
  shown.clear();
  BeginWaitCursor();
  EXPECT_TRUE(shown.isEmpty());
  // Ending the last level sets the default cursor, even though the wait cursor was already showing
  // before BeginWaitCursor.
  EndWaitCursor();
  EXPECT_EQ(shown, QList<qint32>{crDefaultCursor});
  SetScreenCursorFunc(nullptr);
  ProcessAppMessages();  // runs with the test's application object, and without effect
}

TEST(SystemHelpers, RegularExpressions) {
  EXPECT_EQ(RegExFirstMatch(S("depth sig12 m"), S("(?i)sig\\d{1,2}")), S("sig12"));
  EXPECT_EQ(RegExFirstMatch(S("depth SIG3"), S("(?i)sig\\d{1,2}")), S("SIG3"));
  EXPECT_EQ(RegExFirstMatch(S("abc"), S("\\d")), QString());
  // An invalid pattern raises, so it cannot be mistaken for a search without a match, which gives
  // an empty text.
  EXPECT_THROW(RegExFirstMatch(S("abc"), S("(unclosed")), EVardokError);

  QStringList list{S("kept")};
  // The last argument tells whether the list is emptied first: false appends after "kept", true
  // replaces it. Without a match the result is false, and the list stays as it was when not
  // emptied.
  EXPECT_TRUE(RegExAllMatches(S("a1b22"), S("\\d+"), list, false));
  EXPECT_EQ(list, (QStringList{S("kept"), S("1"), S("22")}));
  EXPECT_TRUE(RegExAllMatches(S("a1b22"), S("\\d+"), list, true));
  EXPECT_EQ(list, (QStringList{S("1"), S("22")}));
  EXPECT_FALSE(RegExAllMatches(S("a1b22"), S("x"), list, false));
  EXPECT_EQ(list, (QStringList{S("1"), S("22")}));
  // A pattern that can match empty text still ends.
  list.clear();
  // The pattern matches empty text before "a" and "b", so the search has to move on by itself
  // after an empty match. How many empty entries result is left open.
  EXPECT_TRUE(RegExAllMatches(S("ab1"), S("\\d*"), list, true));
  EXPECT_TRUE(list.contains(S("1")));
  EXPECT_THROW(RegExAllMatches(S("a"), S("[z-a]"), list, true), EVardokError);
}
