/*
 * Checks the text helpers declared in core/text_primitives.h against tables of inputs and wanted
 * results. String-to-string helpers go through a shared row type and one comparing loop, while
 * tests that need other types or extra arguments loop over a table of their own. Literals are
 * written as UTF-16 or UTF-8 and turned into QString before the call. No test keeps state for
 * another, so they can run in any order. Beside plain cases the rows fix what happens on empty
 * text, negative counts, surrogate pairs and non-ASCII letters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "core/text_primitives.h"

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the global
// namespace beside QString; inside the unnamed namespace below it would not be picked up, and
// failures would lose the readable quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The got value is computed while the table is being built, so all calls of a table have run
// before the first comparison. The label is then the only link from a failure back to its row.
struct Case {
  const char* label;
  QString got;
  QString want;
};

// EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, so one run reports all the
// failing rows of a table.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

// Reads up to the terminating zero, so a literal with a zero inside would be cut there. QString()
// and an empty string compare equal, so the tables do not tell null from empty.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

TEST(TextPrimitives, CharactersOfEmptyTextAreNul) {
  EXPECT_EQ(StrGetFirstChar(QString()), QChar(0));
  EXPECT_EQ(StrGetLastChar(QString()), QChar(0));
  EXPECT_EQ(StrGetFirstCharUpper(QString()), QChar(0));
  EXPECT_EQ(StrGetFirstChar(S(u"abc")), QChar(u'a'));
  EXPECT_EQ(StrGetLastChar(S(u"abc")), QChar(u'c'));
  EXPECT_EQ(StrGetFirstCharUpper(S(u"abc")), QChar(u'A'));
  // Only ASCII letters are upper-cased here.
  EXPECT_EQ(StrGetFirstCharUpper(S(u"äb")), QChar(u'ä'));
}

// A text's length and its cuts in characters: a surrogate pair is one character and never cut
// apart, a lone surrogate is one character of its own.
TEST(TextPrimitives, LengthsAndCutsCountCharacters) {
  // The "a" keeps the high and the low surrogate apart. Side by side they would form one pair and
  // the count would be 2 instead of 3.
  const QString lone = QString(QChar(0xD83D)) + u'a' + QChar(0xDCA7);
  const struct {
    const char* Label;
    QString Text;
    qsizetype Characters;
    qsizetype Cut;      // a cut at this many characters
    QString CutText;    // what the cut keeps
  } cases[] = {
      {"empty", QString(), 0, 3, QString()},
      {"ASCII", S(u"abcdef"), 6, 4, S(u"abcd")},
      {"30 drops fit 40", S(u"💧").repeated(30), 30, 40, S(u"💧").repeated(30)},
      {"45 drops cut to 40", S(u"💧").repeated(45), 45, 40, S(u"💧").repeated(40)},
      {"a cut after a pair", S(u"a💧b"), 3, 2, S(u"a💧")},
      {"a cut before a pair", S(u"a💧b"), 3, 1, S(u"a")},
      {"lone surrogates count once each", lone, 3, 2, lone.left(2)},
      {"a negative cut keeps nothing", S(u"abc"), 3, -1, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(StrCharacterCount(c.Text), c.Characters);
    EXPECT_EQ(StrLeftCharacters(c.Text, c.Cut), c.CutText);
    // Converts a count of characters into 16-bit units: 40 of the 45 drops give 80, and asking for
    // 40 of only 30 gives 60. The cut of -1 is raised to 0 first, so a negative count is tested
    // for StrLeftCharacters alone.
    EXPECT_EQ(StrCharacterUnits(c.Text, std::max<qsizetype>(c.Cut, 0)), c.CutText.size());
  }
}

// Only the first character changes, so "SAND" becomes "sAND". Unlike StrGetFirstCharUpper,
// StrCapitalize also maps letters outside ASCII.
TEST(TextPrimitives, CaseOfFirstCharacter) {
  ExpectAll({
      {"capitalize ascii", StrCapitalize(S(u"sand")), S(u"Sand")},
      {"capitalize umlaut", StrCapitalize(S(u"über")), S(u"Über")},
      {"capitalize empty", StrCapitalize(QString()), QString()},
      {"uncapitalize", StrUncapitalize(S(u"SAND")), S(u"sAND")},
      {"uncapitalize empty", StrUncapitalize(QString()), QString()},
  });
}

// The last argument is the highest index to look at, not a count: 1 covers two elements, and -1
// covers none, so even the first element is not found.
TEST(TextPrimitives, CharacterAndIntegerArraysUseOnlyUpToHighestIndex) {
  EXPECT_TRUE(StrIsCharInArray(u'b', u"abc", 1));
  EXPECT_FALSE(StrIsCharInArray(u'c', u"abc", 1));
  EXPECT_FALSE(StrIsCharInArray(u'a', u"abc", -1));
  // A highest index past the array is clamped, not read beyond it.
  EXPECT_TRUE(StrIsCharInArray(u'c', u"abc", 99));
  const qint32 values[] = {4, 7, 9};
  EXPECT_TRUE(IsIntInArray(7, values, 1));
  EXPECT_FALSE(IsIntInArray(9, values, 1));
  EXPECT_TRUE(IsIntInArray(9, values, 10));
  EXPECT_FALSE(IsIntInArray(4, values, -1));
  EXPECT_EQ(StrCountChar(S(u"a;b;;c"), u';'), 3);
  EXPECT_EQ(StrBoolTo01(true), S(u"1"));
  EXPECT_EQ(StrBoolTo01(false), S(u"0"));
}

// A dollar name starts and ends with two separate dollars and has none between them. "$$" passes
// with nothing inside, while "$a$b$" fails on its middle dollar.
TEST(TextPrimitives, DollarName) {
  const struct {
    const char16_t* text;
    bool want;
  } cases[] = {{u"$a$", true}, {u"$$", true}, {u"$a$b$", false}, {u"a$", false},
               {u"$a", false}, {u"", false},  {u"a$b$", false}};
  // The text after << goes to a standard stream, which does not use PrintTo, hence the conversion
  // by hand.
  for (const auto& c : cases) EXPECT_EQ(StrIsDollarName(S(c.text)), c.want) << S(c.text).toStdString();
}

// With true, the enclosing helpers add only the side that is missing; with false they add both, so
// "[x]" grows to "[[x]]". A lone "$" counts as start and end at once and stays as it is.
// StrEncloseInChar and StrDoubleQuote do not escape the same character inside the text. Suffix
// removal cuts at the last "[" together with the blank before it, but not when that bracket is the
// first character, as nothing would be left.
TEST(TextPrimitives, EnclosingAndStripping) {
  ExpectAll({
      {"brackets added", StrEncloseInBrackets(S(u"x"), true), S(u"[x]")},
      {"brackets present", StrEncloseInBrackets(S(u"[x]"), true), S(u"[x]")},
      {"bracket missing at end", StrEncloseInBrackets(S(u"[x"), true), S(u"[x]")},
      {"bracket missing at start", StrEncloseInBrackets(S(u"x]"), true), S(u"[x]")},
      {"brackets forced", StrEncloseInBrackets(S(u"[x]"), false), S(u"[[x]]")},
      {"empty gets both", StrEncloseInDollars(QString(), true), S(u"$$")},
      {"lone dollar kept", StrEncloseInDollars(S(u"$"), true), S(u"$")},
      {"parentheses", StrEncloseInParentheses(S(u"a"), false), S(u"(a)")},
      {"enclose in char", StrEncloseInChar(S(u"a|b"), u'|'), S(u"|a|b|")},
      {"double quote", StrDoubleQuote(S(u"a\"b")), S(u"\"a\"b\"")},
      {"strip single", StrStripQuotes(S(u"'a'")), S(u"a")},
      {"strip double", StrStripQuotes(S(u"\"a\"")), S(u"a")},
      {"strip lone quote", StrStripQuotes(S(u"'")), QString()},
      {"strip one side", StrStripEnclosingChar(S(u"#a"), u'#'), S(u"a")},
      {"trailing char added", StrEnsureTrailingChar(S(u"dir"), u'/'), S(u"dir/")},
      {"trailing char present", StrEnsureTrailingChar(S(u"dir/"), u'/'), S(u"dir/")},
      {"bracketed", StrAppendBracketed(S(u"Sand"), S(u"sa")), S(u"Sand [sa]")},
      {"bracketed empty extra", StrAppendBracketed(S(u"Sand"), QString()), S(u"Sand")},
      {"bracketed wide", StrAppendBracketedWide(S(u"Sand"), S(u"sa")), S(u"Sand   [sa]")},
      {"remove suffix", StrRemoveBracketSuffix(S(u"Sand [sa]")), S(u"Sand")},
      {"remove suffix no blank", StrRemoveBracketSuffix(S(u"Sand[sa]")), S(u"Sand")},
      {"remove suffix last bracket", StrRemoveBracketSuffix(S(u"A [b] [c]")), S(u"A [b]")},
      {"bracket at start kept", StrRemoveBracketSuffix(S(u"[sa]")), S(u"[sa]")},
      {"no bracket", StrRemoveBracketSuffix(S(u"Sand")), S(u"Sand")},
  });
}

// The macron keyword is an instruction and is not appended itself. With two or more characters
// U+035E goes between neighbours, so "abc" gets two of them; a single character has no neighbour
// and is followed by U+0304 instead. Empty text stays empty.
TEST(TextPrimitives, SuffixOrMacron) {
  ExpectAll({
      {"empty suffix", StrAppendSuffixOrMacron(S(u"ab"), QString()), S(u"ab")},
      {"plain suffix", StrAppendSuffixOrMacron(S(u"ab"), S(u"-x")), S(u"ab-x")},
      {"double macron", StrAppendSuffixOrMacron(S(u"ab"), S(u"%macron")), S(u"a\u035Eb")},
      {"double macron 3", StrAppendSuffixOrMacron(S(u"abc"), S(u"%MACRON")), S(u"a\u035Eb\u035Ec")},
      {"single macron", StrAppendSuffixOrMacron(S(u"a"), S(u"%Macron")), S(u"a\u0304")},
      {"empty text", StrAppendSuffixOrMacron(QString(), S(u"%MACRON")), QString()},
  });
}

// The limit of StrTruncateEllipsis counts the characters kept, and the dots come on top: limit 3
// turns "abcdef" into six characters. A negative limit acts like 0 and leaves just the dots.
// StrPadLeft only lengthens, so "1234" survives a width of 3.
TEST(TextPrimitives, CompositionAndShape) {
  ExpectAll({
      {"append if not empty", StrAppendIfNotEmpty(S(u"a"), S(u";")), S(u"a;")},
      {"append to empty", StrAppendIfNotEmpty(QString(), S(u";")), QString()},
      {"join", StrJoinIfNotEmpty(S(u"a"), S(u", "), S(u"b")), S(u"a, b")},
      {"join empty head", StrJoinIfNotEmpty(QString(), S(u", "), S(u"b")), S(u"b")},
      {"positive int", StrAppendPositiveInt(S(u"Layer"), 3), S(u"Layer3")},
      {"zero int", StrAppendPositiveInt(S(u"Layer"), 0), S(u"Layer")},
      {"negative int", StrAppendPositiveInt(S(u"Layer"), -2), S(u"Layer")},
      {"truncate", StrTruncateEllipsis(S(u"abcdef"), 3), S(u"abc...")},
      {"truncate fits", StrTruncateEllipsis(S(u"abc"), 3), S(u"abc")},
      {"truncate negative max", StrTruncateEllipsis(S(u"abc"), -1), S(u"...")},
      // Characters beyond the 16-bit range count once and are never split.
      {"truncate pairs", StrTruncateEllipsis(S(u"💧💧💧"), 2), S(u"💧💧...")},
      {"truncate pairs that fit", StrTruncateEllipsis(S(u"💧💧💧"), 3), S(u"💧💧💧")},
      {"pad", StrPadLeft(S(u"7"), u'0', 3), S(u"007")},
      {"pad long", StrPadLeft(S(u"1234"), u'0', 3), S(u"1234")},
      {"repeat", StrRepeatChar(u'-', 3), S(u"---")},
      {"repeat none", StrRepeatChar(u'-', -1), QString()},
  });
}

// StrReplaceChars takes a highest index again: 1 covers "." and ";" of the set, so ":" stays.
// StrReplaceAll goes on behind each replacement: in "aaa" the first two letters become "b" and the
// third is left over. Reading its own output again would never end for "a" to "aa".
// StrReplaceAllText does the same kind of work but ignores case.
TEST(TextPrimitives, ReplacingAndRemoving) {
  ExpectAll({
      {"char", StrReplaceChar(S(u"a.b.c"), u'.', u','), S(u"a,b,c")},
      {"chars", StrReplaceChars(S(u"a.b;c:d"), u".;:", 1, u'_'), S(u"a_b_c:d")},
      {"all no rescan", StrReplaceAll(S(u"aaa"), S(u"aa"), S(u"b")), S(u"ba")},
      {"all growing", StrReplaceAll(S(u"aXa"), S(u"a"), S(u"aa")), S(u"aaXaa")},
      {"all case sensitive", StrReplaceAll(S(u"aA"), S(u"a"), S(u"x")), S(u"xA")},
      {"all empty old", StrReplaceAll(S(u"abc"), QString(), S(u"x")), S(u"abc")},
      {"all to empty", StrReplaceAll(S(u"a-b-c"), S(u"-"), QString()), S(u"abc")},
      {"text", StrReplaceAllText(S(u"abcABC"), S(u"b"), S(u"x")), S(u"axcAxC")},
      {"text non-ascii", StrReplaceAllText(S(u"Ärger är"), S(u"ä"), S(u"ae")), S(u"aerger aer")},
      // Upper-casing keeps lengths, so positions after an "ß" stay right.
      {"text after sharp s", StrReplaceAllText(S(u"Straße X"), S(u"x"), S(u"y")), S(u"Straße y")},
      {"separators", StrRemoveSeparatorChars(S(u"a,b;c-d.e(f)"), u",.-()"), S(u"ab;cd.ef")},
      {"control chars", StrRemoveControlChars(S(u"a\tb\r\nc\u0001 d")), S(u"abc d")},
  });
}

// Each form of line break is one break: CR LF, a lone CR and a lone LF alike.
TEST(TextPrimitives, LineBreaksInOneForm) {
  // Only CR followed by LF is taken as a pair, so LF CR gives two blanks. Breaks at the ends
  // become blanks too, as nothing is trimmed. An existing CR LF must come through the change to CR
  // LF without a doubled CR.
  ExpectAll({
      {"CR LF", StrOneLine(S(u"clay,\r\nstiff")), S(u"clay, stiff")},
      {"CR", StrOneLine(S(u"clay,\rstiff")), S(u"clay, stiff")},
      {"LF", StrOneLine(S(u"clay,\nstiff")), S(u"clay, stiff")},
      {"LF CR is two", StrOneLine(S(u"a\n\rb")), S(u"a  b")},
      {"at the ends", StrOneLine(S(u"\r\na\n")), S(u" a ")},
      {"none", StrOneLine(S(u"gr\u00fcn \U0001F4A7")), S(u"gr\u00fcn \U0001F4A7")},
      {"to CR", StrUnifyLineBreaks(S(u"a\r\nb\nc\rd"), u"\r"), S(u"a\rb\rc\rd")},
      {"to CR LF", StrUnifyLineBreaks(S(u"a\nb\r\n"), u"\r\n"), S(u"a\r\nb\r\n")},
  });
}

// A comma between two digits is a decimal comma and gets no blank, so "1,5;a" changes only after
// the semicolon. In ",5" no digit stands in front, so the blank is added. Nothing is added at the
// end of the text or before a blank.
TEST(TextPrimitives, SpaceAfterPunctuation) {
  ExpectAll({
      {"example", StrSpaceAfterPunctuation(S(u"1,5;a")), S(u"1,5; a")},
      {"letters", StrSpaceAfterPunctuation(S(u"a,b")), S(u"a, b")},
      {"leading comma", StrSpaceAfterPunctuation(S(u",5")), S(u", 5")},
      {"trailing comma", StrSpaceAfterPunctuation(S(u"a,")), S(u"a,")},
      {"already spaced", StrSpaceAfterPunctuation(S(u"a, b")), S(u"a, b")},
      {"digit then letter", StrSpaceAfterPunctuation(S(u"1,a;;2")), S(u"1, a; ; 2")},
  });
}

// The trimming knows nothing of numbers: "000" loses all its zeros. In the limited row index 0
// allows only ";", so trimming stops at the blank before the last one. The blank trimmers also
// take control characters but leave U+00A0.
TEST(TextPrimitives, Trimming) {
  ExpectAll({
      {"trailing zeros", StrTrimRightChar(S(u"1.500"), u'0'), S(u"1.5")},
      {"all zeros", StrTrimRightChar(S(u"000"), u'0'), QString()},
      {"right chars", StrTrimRightChars(S(u"a;, ;"), u";, ", 2), S(u"a")},
      {"right chars limited", StrTrimRightChars(S(u"a; ;"), u"; ", 0), S(u"a; ")},
      {"left char", StrTrimLeftChar(S(u"0042"), u'0'), S(u"42")},
      {"left chars", StrTrimLeftChars(S(u"-+-x-"), u"+-", 1), S(u"x-")},
      {"blanks and controls", StrTrimBlanks(S(u"\t a b \u0001")), S(u"a b")},
      {"no-break space is no blank", StrTrimBlanks(S(u"\u00A0a ")), S(u"\u00A0a")},
      {"left blanks", StrTrimLeftBlanks(S(u"  a ")), S(u"a ")},
      {"right blanks", StrTrimRightBlanks(S(u"  a \r\n")), S(u"  a")},
  });
}

// StrSameTextAscii folds ASCII letters only, so "ä" and "Ä" differ. StrUpperLocale maps "ä" but
// leaves "ß", whose full upper case would be two letters.
TEST(TextPrimitives, CaseConventions) {
  EXPECT_TRUE(StrSameTextAscii(u"Colour", u"cOLOUR"));
  EXPECT_FALSE(StrSameTextAscii(u"ä", u"Ä"));
  EXPECT_FALSE(StrSameTextAscii(u"ab", u"abc"));
  EXPECT_EQ(StrUpperLocale(S(u"straße äx")), S(u"STRAßE ÄX"));
  // A surrogate pair is mapped as one character (Deseret small long I).
  EXPECT_EQ(StrUpperLocale(S(u"\U00010428")), S(u"\U00010400"));
}

// A leading =, +, -, @, tab or CR can make a spreadsheet read a cell as a formula, so an
// apostrophe is put in front. A signed cell that is a complete number is exempt, with decimal
// point or comma: "-1e-3" stays, but "-1e" lacks its exponent digits and is prefixed. Only the
// first character counts, so "Sand = 3" stays.
TEST(TextPrimitives, SpreadsheetFormulaCellsAreShownAsText) {
  struct Case {
    const char* cell;
    const char* written;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+SUM(A1:A2)", "'+SUM(A1:A2)"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"-", "'-"},
      {"-e5", "'-e5"},
      {"-1e", "'-1e"},
      {"-3.5", "-3.5"},
      {"+2,75", "+2,75"},
      {"-1e-3", "-1e-3"},
      {"-.5", "-.5"},
      {"Sand = 3", "Sand = 3"},
      {"'=1", "'=1"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrSpreadsheetSafeCell(QString::fromUtf8(c.cell)), QString::fromUtf8(c.written)) << c.cell;
}

// A cell is quoted if it holds the separator in use, the quote character or a line break, and
// quotes inside are doubled. With an apostrophe as quote, "=1" first becomes "'=1"; that
// apostrophe is then doubled and the whole enclosed, which gives "'''=1'". An empty cell stays
// empty, without quotes.
TEST(TextPrimitives, CSVCellsAreQuotedWhereAReaderWouldSplitThem) {
  struct Case {
    const char* cell;
    char16_t separator;
    char16_t quote;
    const char* written;
  } cases[] = {
      {"topsoil, silty", u',', u'"', "\"topsoil, silty\""},
      {"topsoil, silty", u';', u'"', "topsoil, silty"},
      {"a;b", u';', u'"', "\"a;b\""},
      {"12\" core", u',', u'"', "\"12\"\" core\""},
      {"\"", u',', u'"', "\"\"\"\""},
      {"wet\r\nsand", u',', u'"', "\"wet\r\nsand\""},
      {"wet\nsand", u',', u'"', "\"wet\nsand\""},
      {"wet\rsand", u',', u'"', "\"wet\rsand\""},
      {"it's", u',', u'\'', "'it''s'"},
      // Without a quote character of its own a cell takes the double quote.
      {"a,b", u',', 0, "\"a,b\""},
      // Formula neutralisation first, then the quoting of what it wrote.
      {"=1,2", u',', u'"', "\"'=1,2\""},
      {"=1", u',', u'\'', "'''=1'"},
      {"-3.5", u',', u'"', "-3.5"},
      {"plain", u',', u'"', "plain"},
      {"", u',', u'"', ""},
  };
  // The message names just the cell, and two rows share "topsoil, silty" with different
  // separators; the wanted value tells them apart.
  for (const Case& c : cases)
    EXPECT_EQ(StrCSVCell(QString::fromUtf8(c.cell), QChar(c.separator), QChar(c.quote)), QString::fromUtf8(c.written))
        << c.cell;
}
