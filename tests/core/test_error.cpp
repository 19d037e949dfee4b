/*
 * Checks how EVardokError carries a number, a message, a list of lines, a category and a help id,
 * how wrapping an exception extends that list, and how VFormat fills placeholders. ErrorTest
 * installs a small message table and English as the language, both process-wide, for the tests
 * that look texts up by number. Wrapping functions throw their result, so those tests run them
 * through Caught to get the error back for inspection. Lines are stored with the cause first,
 * whereas the message of a wrapped error runs from the outermost line inwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// English and French texts by id.
class SmallTable : public IVardokMessageTable {
 public:
  // Leaves the choice of language to TextInUILanguage, which calls back with a language to ask
  // for. The callback captures by reference and is meant only for the duration of that call.
  QString GetResource(qint32 id) const override {
    return TextInUILanguage([&](TResourceLanguage l) { return GetResourceLang(id, l); });
  }
  QString GetResourceLang(qint32 id, TResourceLanguage lang) const override {
    // Tests for the id first, because at() throws on a missing key and the map cannot be extended
    // from a const method.
    if (lang == gstr_english && FEnglish.count(id)) return FEnglish.at(id);
    // The one id without an English text, used to show what happens when the current language has
    // none.
    if (lang == gstr_france && id == 3000) return QStringLiteral("Seulement en français");
    return QString();
  }
  std::map<qint32, QString> FEnglish{
      {1686, QStringLiteral("Unable to open file %s.")},
      {2014, QStringLiteral("The object could not be opened.")},
      {1629, QStringLiteral("Upon checking the file %s an error was found.")},
  };
};

class ErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    // Hands over the address of a member, so the table must be taken out again before the fixture
    // object is destroyed.
    SetMessageTable(&FTable);
  }
  void TearDown() override {
    // Sets no table rather than an earlier one; only the language is saved and restored.
    SetMessageTable(nullptr);
    CurrentUILanguage = FSaved;
  }
  SmallTable FTable;
  TResourceLanguage FSaved{};
};

// Runs the callable and returns a copy of the EVardokError it throws. An exception of another type
// is not caught here and reaches gtest, which fails the test.
template <class F>
EVardokError Caught(F&& raise) {
  try {
    raise();
  } catch (const EVardokError& e) {
    return e;
  }
  // A function with a return value cannot use FAIL, so the failure is recorded and an empty error
  // returned for the caller to compare against.
  ADD_FAILURE() << "nothing was thrown";
  return EVardokError::CreateStr(QString());
}

}  // namespace

TEST_F(ErrorTest, ConstructorsSetNumberCategoryHelpAndOneLine) {
  const TVarArgs file{QStringLiteral("a.sys")};
  const QString open = QStringLiteral("Unable to open file a.sys.");
  struct Case {
    EVardokError e;
    quint16 number;
    // A reference, so each expected text has to be a variable that outlives the table; that is why
    // they are declared ahead of it.
    const QString& message;
    TVardokErrorCategorie cat;
    qint32 help;
  };
  const QString literal = QStringLiteral("literal");
  const QString opened = QStringLiteral("The object could not be opened.");
  const QString fmt = QStringLiteral("x=3");
  // A number as second argument sets the help id and a category sets the category, so the cast in
  // qint32(77) makes the intended overload plain. Whatever is not given becomes EC_Unknown and -1.
  const Case cases[] = {
      {EVardokError::Create(7, literal, EC_IOError, 55), 7, literal, EC_IOError, 55},
      {EVardokError::CreateStr(literal), 0, literal, EC_Unknown, -1},
      {EVardokError::CreateStr(literal, EC_WebRequestError), 0, literal, EC_WebRequestError, -1},
      {EVardokError::CreateStrFmt(9, QStringLiteral("x=%d"), {3}), 9, fmt, EC_Unknown, -1},
      {EVardokError::CreateRes(2014), 2014, opened, EC_Unknown, -1},
      {EVardokError::CreateRes(2014, qint32(77)), 2014, opened, EC_Unknown, 77},
      {EVardokError::CreateRes(2014, EC_DataStructureError), 2014, opened, EC_DataStructureError,
       -1},
      {EVardokError::CreateResFmt(1686, file), 1686, open, EC_Unknown, -1},
      {EVardokError::CreateResFmt(1686, file, EC_IOError), 1686, open, EC_IOError, -1},
      {EVardokError::CreateResFmt(1686, qint32(12), file), 1686, open, EC_Unknown, 12},
      {EVardokError::CreateResFmt(1686, EC_IOError, file), 1686, open, EC_IOError, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e.VDError(), c.number);
    EXPECT_EQ(c.e.Message(), c.message);
    // what() delivers UTF-8, so it has to be decoded the same way to match the message.
    EXPECT_EQ(QString::fromUtf8(c.e.what()), c.message);
    // A newly made error has exactly one line, equal to its message.
    EXPECT_EQ(c.e.Errors(), QStringList{c.message});
    EXPECT_EQ(c.e.ErrorCategorie(), c.cat);
    EXPECT_EQ(c.e.ErrorHelpClassID(), c.help);
  }
}

TEST_F(ErrorTest, MessageWithoutTextIsNeverEmpty) {
  struct Case {
    EVardokError e;
    const char* expected;
  };
  // When the table has no text, the number stands in for it, and the arguments follow after a
  // colon, separated by commas. With an empty argument list the colon goes too.
  const Case cases[] = {
      {EVardokError::CreateRes(4711), "Message 4711"},
      {EVardokError::CreateRes(4711, EC_IOError), "Message 4711"},
      {EVardokError::CreateResFmt(4711, {QStringLiteral("a.sys"), 3}), "Message 4711: a.sys, 3"},
      {EVardokError::CreateResFmt(4711, {}), "Message 4711"},
      // Only a French text: that one is taken rather than none.
      {EVardokError::CreateRes(3000), "Seulement en français"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e.Message(), QString::fromUtf8(c.expected));
    EXPECT_EQ(c.e.Errors(), QStringList{QString::fromUtf8(c.expected)});
  }
  const auto prev = EVardokError::CreateRes(2014);
  EXPECT_EQ(EVardokError::CreateEResFmt(prev, 4712, {QStringLiteral("f")}).Errors().last(),
            QStringLiteral("Message 4712: f"));
  const auto wrapped = Caught([] {
    RaiseWrappedErrorRes(std::runtime_error("boom"), 2, 4713, {QStringLiteral("100%")});
  });
  // The argument "100%" is shown as it is and not read as a format. The foreign text "boom" gains
  // a full stop when it is wrapped.
  EXPECT_EQ(wrapped.Errors(), (QStringList{QStringLiteral("boom."), QStringLiteral("Message 4713: 100%")}));
}

TEST_F(ErrorTest, ChainedConstructorsCopyLinesButNotCategory) {
  auto prev = EVardokError::CreateResFmt(1686, EC_IOError, {QStringLiteral("a.sys")});
  // Gives the source a help id, as it already has a category, so that the checks below can show
  // that neither is copied.
  prev.SetErrorHelpClassID(99);

  const auto copy = EVardokError::CreateE(prev);
  EXPECT_EQ(copy.VDError(), 1686);
  EXPECT_EQ(copy.Message(), prev.Message());
  EXPECT_EQ(copy.Errors(), prev.Errors());
  EXPECT_EQ(copy.ErrorCategorie(), EC_Unknown);
  EXPECT_EQ(copy.ErrorHelpClassID(), -1);

  const auto res = EVardokError::CreateERes(prev, 2014);
  // Number and message stay those of the earlier error. The text of 2014 is only appended to the
  // lines, so code that reads Message alone does not see it.
  EXPECT_EQ(res.VDError(), 1686);
  EXPECT_EQ(res.Message(), prev.Message());
  EXPECT_EQ(res.Errors(), (QStringList{QStringLiteral("Unable to open file a.sys."),
                                       QStringLiteral("The object could not be opened.")}));

  const auto fmt = EVardokError::CreateEResFmt(prev, 1629, {QStringLiteral("b.sys")});
  EXPECT_EQ(fmt.Errors().last(), QStringLiteral("Upon checking the file b.sys an error was found."));
  EXPECT_EQ(fmt.Errors().size(), 2);

  const auto list = EVardokError::CreateList({QStringLiteral("one"), QStringLiteral("two")});
  EXPECT_EQ(list.VDError(), 0);
  // The given texts go into the lines only; the message stays empty and the number 0.
  EXPECT_EQ(list.Message(), QString());
  EXPECT_EQ(list.Errors(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));

  auto setLines = EVardokError::CreateStr(QStringLiteral("x"));
  // Replaces the whole list, so the line "x" is gone.
  setLines.SetErrors({QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ(setLines.Errors(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(VardokError, WrapsForeignErrorAs2000) {
  const auto e = Caught([] { RaiseWrappedError(std::runtime_error("disk full"), 0, QString()); });
  // An exception that is not an EVardokError gets the number 2000. One that is keeps its own, as
  // the nested case below shows with 0.
  EXPECT_EQ(e.VDError(), 2000);
  EXPECT_EQ(e.Errors(), QStringList{QStringLiteral("disk full.")});
  // Wrapping rebuilds the message from the lines and ends each with a line break, so even a single
  // line differs from its entry in Errors.
  EXPECT_EQ(e.Message(), QStringLiteral("disk full.") + kCrLf);
  EXPECT_EQ(e.ErrorCategorie(), EC_Unknown);
  EXPECT_EQ(e.ErrorHelpClassID(), -1);
}

TEST_F(ErrorTest, NestedWrapsListOutermostFirst) {
  const auto e = Caught([] {
    try {
      try {
        throw EVardokError::CreateStr(QStringLiteral("cause"), EC_IOError);
      } catch (const std::exception& inner) {
        // Both wraps append their text at the end of the lines, first this one and then "outer x".
        // The help id 31 set here is lost in the next wrap, which gives none.
        RaiseWrappedErrorRes(inner, 1, 2014, {}, EC_VDO_Error, 31);
      }
    } catch (const std::exception& outer) {
      RaiseWrappedError(outer, 2, QStringLiteral("outer %s"), {QStringLiteral("x")}, EC_IOError);
    }
  });
  EXPECT_EQ(e.VDError(), 0);
  EXPECT_EQ(e.Errors(), (QStringList{QStringLiteral("cause"),
                                     QStringLiteral("The object could not be opened."),
                                     QStringLiteral("outer x")}));
  // Reverses the order of Errors, so a reader sees the latest context first and the cause last.
  EXPECT_EQ(e.Message(), QStringLiteral("outer x\r\nThe object could not be opened.\r\ncause\r\n"));
  EXPECT_EQ(e.ErrorCategorie(), EC_IOError);  // the category always becomes the given one
  EXPECT_EQ(e.ErrorHelpClassID(), -1);  // a copy does not take the inner help id
  EXPECT_EQ(GetErrorTextSingleLine(e),
            QStringLiteral("outer x The object could not be opened. cause "));
  // With false the lines come out as stored, the cause first.
  EXPECT_EQ(GetErrorText(e, false),
            QStringLiteral("cause\r\nThe object could not be opened.\r\nouter x\r\n"));
}

// A log line of an error keeps to one line whatever breaks its messages hold.
TEST(VardokError, TheSingleLineTextBreaksNoLine) {
  const EVardokError e = EVardokError::CreateStr(QStringLiteral("value a\nb\rc\r\nd"));
  // A CR LF pair counts as one break and becomes one blank, so "c\r\nd" reads "c d". The blank at
  // the end follows the last line.
  EXPECT_EQ(GetErrorTextSingleLine(e), QStringLiteral("value a b c d "));
}

TEST(VardokError, WrapModesOtherThanOneAndTwoAddNothing) {
  // Mode 7 drops the text "t", but category and help id are still taken from the call, and the
  // message is still rebuilt with its closing line break.
  const auto e = Caught([] {
    RaiseWrappedError(EVardokError::CreateStr(QStringLiteral("c")), 7, QStringLiteral("t"), {},
                      EC_WebService_System_Error, 5);
  });
  EXPECT_EQ(e.Errors(), QStringList{QStringLiteral("c")});
  EXPECT_EQ(e.ErrorHelpClassID(), 5);
  EXPECT_EQ(e.ErrorCategorie(), EC_WebService_System_Error);
  EXPECT_EQ(e.Message(), QStringLiteral("c") + kCrLf);
}

TEST(VardokError, ErrorLinesOfForeignAndOwnErrors) {
  QStringList lines{QStringLiteral("kept")};
  GetErrorLines(std::runtime_error("foreign"), lines);
  // Lines are added behind those already in the list. Collected this way, a foreign text gets no
  // full stop, unlike when it is wrapped.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("kept"), QStringLiteral("foreign")}));

  const auto e = EVardokError::CreateList({QStringLiteral("1"), QStringLiteral("2")});
  QStringList reversed;
  GetErrorLinesReversed(e, reversed);
  EXPECT_EQ(reversed, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
  EXPECT_EQ(GetErrorText(std::runtime_error("x"), true), QStringLiteral("x") + kCrLf);
}

TEST(VardokError, HasADOError) {
  auto e = EVardokError::CreateList({QStringLiteral("x 80040E14: y"),
                                     QStringLiteral("80004005: failed"),
                                     QStringLiteral("80040E10")});
  // The code stands in the second line, so the search covers more than the first. It has to open
  // its line and be followed by a colon.
  EXPECT_TRUE(e.HasADOError(QStringLiteral("80004005")));
  EXPECT_FALSE(e.HasADOError(QStringLiteral("80040E14")));  // code later in the line
  EXPECT_FALSE(e.HasADOError(QStringLiteral("80040E10")));  // no colon
  EXPECT_TRUE(e.HasADOError(QString()));                    // any line with a colon
  EXPECT_FALSE(EVardokError::CreateStr(QStringLiteral("no colon")).HasADOError(QString()));
}

TEST(VFormat, Placeholders) {
  struct Case { const char* fmt; TVarArgs args; const char* expected; };
  // Indexes such as "%1:s" count from 0. A precision on "%x" pads with zeros, and the type of the
  // argument decides how many digits -1 gives: 8 for 32 bits, 16 for 64. A percent sign that
  // starts no valid placeholder stays in the text.
  const Case cases[] = {
      {"Unable to open file %s.", {QStringLiteral("a.sys")}, "Unable to open file a.sys."},
      {"%d of %d", {3, 7}, "3 of 7"},
      {"%.2f", {2.345}, "2.35"},
      {"%5s|%-5s|", {QStringLiteral("ab"), QStringLiteral("cd")}, "   ab|cd   |"},
      {"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a"},
      {"%x", {255}, "FF"},
      {"%x", {-1}, "FFFFFFFF"},                   // a 32-bit argument
      {"%x", {qint64(-1)}, "FFFFFFFFFFFFFFFF"},   // a 64-bit argument
      {"%.4x", {10}, "000A"},
      {"100%%", {}, "100%"},
      {"%d", {QStringLiteral("abc")}, "abc"},     // mismatch never throws
      {"%s and %s", {QStringLiteral("one")}, "one and "},  // missing argument
      {"50% off", {}, "50% off"},
      {"%5:s", {QStringLiteral("a")}, ""},  // index past the arguments
      {"%s", {QVariant()}, ""},             // a null argument
      {"%", {}, "%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VFormat(QString::fromUtf8(c.fmt), c.args), QString::fromUtf8(c.expected)) << c.fmt;
}

// Widths, precisions and integer arguments that come from stored formats or outside
// arguments: each stays bounded and defined.
TEST(VFormat, HostileWidthsPrecisionsAndArguments) {
  // The first argument is a text where a number is expected and the other two are missing. The
  // result keeps "4e42" and leaves both gaps empty, which makes 47 characters.
  const QString column = QStringLiteral("Column %d with the name %s not found. (found: %s)");
  struct Case {
    QString fmt;
    TVarArgs args;
    // Some results are 100000 characters long, so length and ending are compared instead of the
    // full text.
    qsizetype size;     // the length of the result
    const char* tail;   // how it ends
  };
  // Width and precision are both limited to 100000. The minus sign is not counted in the
  // precision, so -5 gives 100001 characters. A "*" uses up an argument: in the first row nothing
  // is left for the value, and the result is all blanks. "12.7" is cut to 12 and "1e3" read as
  // 1000, while 4e42 does not fit into 64 bits and is shown as written.
  const Case cases[] = {
      // "*" takes the same cap as a written width.
      {QStringLiteral("%*X"), {1482156632}, 100000, " "},
      {QStringLiteral("%*s"), {QStringLiteral("2000000000"), QStringLiteral("x")}, 100000, " x"},
      {QStringLiteral("%2000000000s"), {QStringLiteral("x")}, 100000, " x"},
      // ".*" likewise, padded in one step.
      {QStringLiteral("%.*d"), {700000000, 5}, 100000, "005"},
      {QStringLiteral("%.*x"), {700000000, 255}, 100000, "0FF"},
      {QStringLiteral("%.*u"), {700000000, -1}, 100000, "04294967295"},
      {QStringLiteral("%.*d"), {700000000, -5}, 100001, "005"},
      // Integer texts outside the 64-bit range show as given.
      {QStringLiteral("%d"), {QStringLiteral("4e42")}, 4, "4e42"},
      {QStringLiteral("%u"), {QStringLiteral("-4e42")}, 5, "-4e42"},
      {QStringLiteral("%x"), {QStringLiteral("4e42")}, 4, "4e42"},
      {QStringLiteral("%d"), {1e300}, 6, "1e+300"},
      {QStringLiteral("%x"), {-1e300}, 7, "-1e+300"},
      {column, {QStringLiteral("4e42")}, 47, "(found: )"},
      // Valid input keeps its result.
      {QStringLiteral("%*d|"), {5, 42}, 6, "   42|"},
      {QStringLiteral("%-*s|"), {3, QStringLiteral("a")}, 4, "a  |"},
      {QStringLiteral("%.*d"), {4, -7}, 5, "-0007"},
      {QStringLiteral("%.*s"), {2, QStringLiteral("abc")}, 2, "ab"},
      {QStringLiteral("%d"), {QStringLiteral("12.7")}, 2, "12"},
      {QStringLiteral("%d"), {QStringLiteral("1e3")}, 4, "1000"},
      {QStringLiteral("%d"), {qint64(-9223372036854775807LL - 1)}, 20, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    // The call itself is part of the check, as an exception from any row would fail the test.
    const QString r = VFormat(c.fmt, c.args);
    EXPECT_EQ(r.size(), c.size) << c.fmt.toStdString();
    EXPECT_TRUE(r.endsWith(QString::fromUtf8(c.tail))) << c.fmt.toStdString() << " gave "
                                                       << r.right(40).toStdString();
  }
}
