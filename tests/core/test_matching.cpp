/*
 * Runs the helpers of core/matching.h over tables of inputs and expected results: masks, edit
 * distance, filters, statistic names, versions, a hash and two reversible scramblings. The tests
 * share no state, so their order does not matter. Where a function has a counterpart, a text goes
 * through both and must come back unchanged. Table entries of type const char* turn into QString
 * by Qt's implicit UTF-8 conversion, so an umlaut counts as one character and fits a single '?'.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/matching.h"

// GoogleTest finds this overload by argument-dependent lookup because QString is a global class
// too; it makes a failed comparison show the quoted text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(Matching, MasksAndWildcards) {
  struct Case { const char* text; const char* mask; bool caseSensitive; bool match; };
  // Once the text is used up, one remaining '*' still matches but two do not: "" fits "*" and not
  // "**", and "a" fits "**" but not "a**".
  const Case cases[] = {
      {"report.pdf", "*.PDF", false, true}, {"report.pdf", "*.PDF", true, false},
      {"ab", "a?", true, true},             {"ab", "a*", true, true},
      {"ab", "*b", true, true},             {"ab", "*", true, true},
      {"ab", "a?c", true, false},           {"", "*", true, true},
      {"", "?", true, false},               {"", "**", true, false},
      {"", "", true, true},                 {"a", "", true, false},
      {"a", "**", true, true},              {"abc", "a*c", true, true},
      {"abcbc", "a*bc", true, true},        {"abc", "a*b", true, false},
      {"ab", "*b*", true, true},            {"a", "a**", true, false},  // leftover "**"
      {"ab", "*b**", true, false},          {"a?c", "a?c", true, true},
      {"xyz", "?*?", true, true},           {"x", "?*?", true, false},
      {"Müller", "m?LLER", false, true},
  };
  for (const Case& c : cases) {
    // The comparison below prints only two booleans, so the trace has to name the pair that
    // failed.
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.mask);
    EXPECT_EQ(StrMatchesMask(c.text, c.mask, c.caseSensitive), c.match);
  }
  // '%' takes "ND" and '_' takes the underscore itself, since a single-character wildcard matches
  // any character.
  EXPECT_TRUE(StrMatchesWildcards("SAND_1", "SA%_1", '%', '_', true));
  // Here '%' could take "N" and '_' take "D", but the final x of the pattern finds no text left.
  EXPECT_FALSE(StrMatchesWildcards("SAND1", "SA%_1x", '%', '_', true));
  // Many any-sequence characters stay fast.
  EXPECT_FALSE(StrMatchesMask(QString(200, 'a'), QString(30, '*') + "b", true));
}

TEST(Matching, DistanceAndLeftComparison) {
  // Two steps: drop the f, append an n.
  EXPECT_EQ(StrLevenshteinDistance("flaw", "lawn"), 2);
  EXPECT_EQ(StrLevenshteinDistance("", "abc"), 3);
  // Case counts as a difference, so this is one replacement.
  EXPECT_EQ(StrLevenshteinDistance("A", "a"), 1);
  EXPECT_EQ(StrLevenshteinDistance("kitten", "sitting"), 3);

  struct Case { const char* a; const char* b; qint32 n; qint32 sign; };
  // Case is ignored and only the first n characters count: "abcX" and "ABCy" agree over 3. A text
  // that ends early sorts first, n may exceed both lengths, and n = 0 makes everything equal.
  const Case cases[] = {{"abcX", "ABCy", 3, 0}, {"abc", "abd", 3, -1}, {"b", "A", 1, 1},
                        {"ab", "abc", 3, -1},   {"abc", "ab", 5, 1},   {"x", "y", 0, 0}};
  for (const Case& c : cases) {
    const qint32 r = StrCompareTextLeft(c.a, c.b, c.n);
    // Reduces the result to -1, 0 or 1, so the test fixes its sign and not its size.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
  }
}

TEST(Matching, SmallTexts) {
  EXPECT_EQ(StrToFileNameSafe(QString::fromUtf8("Müller Straße")), "Mueller_Strasse");
  // Plain letters keep their case, as the M of Mueller shows, but a replaced capital comes out in
  // lower case.
  EXPECT_EQ(StrToFileNameSafe(QString::fromUtf8("Ärger")), "aerger");
  EXPECT_EQ(StrToFileNameSafe(QString::fromUtf8("Étage è Ö")), "etage_e_oe");

  for (const char* a : {"127.0.0.1", "::1", "0:0:0:0:0:0:0:1"}) EXPECT_TRUE(IsLocalHostAddress(a));
  for (const char* a : {"127.0.0.2", "", "localhost", "::2"}) EXPECT_FALSE(IsLocalHostAddress(a));

  EXPECT_EQ(StrGetLastDotPart("a.b.c"), "c");
  EXPECT_EQ(StrGetLastDotPart("abc"), "abc");
  EXPECT_EQ(StrBuildSampleIdFilter(12), "($PARSMPID$=12)");
  // Each centre gives an inclusive range of plus and minus the tolerance: 10 with 0.5 becomes 9.5
  // to 10.5.
  EXPECT_EQ(StrBuildRangeFilter("X", "Y", 10, 20, 0.5),
            "(X>=9.5) AND (X<=10.5) AND (Y>=19.5) AND (Y<=20.5)");
}

TEST(Matching, StatisticFunctions) {
  struct Case { const char* expr; bool ok; const char* name; const char* arg; };
  // The name is everything before the parenthesis in upper case, blanks included, so "MEAN (X)"
  // yields the unknown name "MEAN ". Name and argument are filled in even when the result is
  // false. The argument is trimmed, and a missing closing parenthesis is accepted.
  const Case cases[] = {
      {"percentil(90)", true, "PERCENTIL", "90"}, {"MEAN", true, "MEAN", ""},
      {"MEAN (X)", false, "MEAN ", "X"},          {"median", false, "MEDIAN", ""},
      {"Max( 3 )", true, "MAX", "3"},             {"sum(", true, "SUM", ""},
      {"VARIANCECOEFF", true, "VARIANCECOEFF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    // The stale value proves that an expression without an argument clears arg instead of leaving
    // it alone.
    QString name, arg = "stale";
    EXPECT_EQ(StrParseStatisticFunction(c.expr, name, arg), c.ok);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(arg, c.arg);
  }
  // An empty expression is the exception: it fails before name is written.
  QString name = "keep", arg = "keep";
  EXPECT_FALSE(StrParseStatisticFunction("", name, arg));
  EXPECT_EQ(name, "keep");
}

TEST(Matching, Versions) {
  struct ParseCase { const char* text; bool ok; qint32 major, minor, release; };
  // Missing parts read as 0, but an empty part, a letter or a fourth part makes the whole text
  // invalid.
  const ParseCase parses[] = {{"2.1.0", true, 2, 1, 0}, {"7", true, 7, 0, 0},
                              {"3.4", true, 3, 4, 0},   {"1.2.3.4", false, 0, 0, 0},
                              {"2.x", false, 0, 0, 0},  {"", false, 0, 0, 0},
                              {".5", false, 0, 0, 0},   {"2.", false, 0, 0, 0}};
  for (const ParseCase& c : parses) {
    SCOPED_TRACE(c.text);
    // Starting at -1 shows that parts absent from the text are really set to 0.
    qint32 a = -1, b = -1, r = -1;
    EXPECT_EQ(StrParseVersion(c.text, a, b, r), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::tuple(a, b, r), std::tuple(c.major, c.minor, c.release));
    }
  }

  struct Case { const char* a; const char* b; bool full; quint8 result; };
  // Results are 0 for lower, 1 for equal, 2 for higher and 3 if either text does not parse.
  // Without full only the major number counts, so 2.1.0 equals 2.0.5.
  const Case cases[] = {{"2.1.0", "2.0.5", true, 2}, {"2.1.0", "2.0.5", false, 1},
                        {"2.1", "2.1.0", true, 1},   {"2.x", "2.1", true, 3},
                        {"1.2.3.4", "1", false, 3},  {"1.9", "2.0", false, 0},
                        {"2.0.1", "2.0.2", true, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CompareVersionTexts(c.a, c.b, c.full), c.result) << c.a << " " << c.b;

  struct DottedCase { const char* a; const char* b; qint32 result; };
  // Parts compare as numbers, so 10 beats 9. Empty parts are dropped, while missing and
  // non-numeric ones count as 0.
  const DottedCase dotted[] = {{"10.2", "9.11", 1}, {"1.2", "1.2.1", -1}, {"1.2.1", "1.2", 1},
                               {"1..2", "1.2", 0},  {"1.2", "1.2.0", 0},  {"1.a", "1.0", 0},
                               {"", "0", 0}};
  for (const DottedCase& c : dotted)
    EXPECT_EQ(CompareDottedVersions(c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST(Matching, HashCode) {
  // Each step rotates the hash left by 5 and XORs the next character: 65 << 5 is 2080, and 2080 ^
  // 66 gives 2146.
  const std::pair<QString, quint32> cases[] = {
      {"", 0u}, {"A", 65u}, {"AB", 2146u}, {"ABC", (2146u << 5) ^ 67u}};
  for (const auto& [text, hash] : cases) EXPECT_EQ(StrHashCode(text), hash) << text.toStdString();
  // The rotation keeps bits that leave the top: after 7 characters bit 31 wraps.
  const QString seven(7, QChar(0xFFFF));
  quint32 h = 0;
  for (int i = 0; i < 7; ++i) h = ((h << 5) | (h >> 27)) ^ 0xFFFFu;
  EXPECT_EQ(StrHashCode(seven), h);
}

TEST(Matching, ObjectKeyScrambling) {
  const QString texts[] = {"ABC1230042", QString::fromUtf8("Müller"), "", "x",
                           QString::fromUtf8("Ж €😀")};
  // Includes both ends of the 16-bit key range.
  for (const quint16 key : {quint16(0), quint16(1234), quint16(0xFFFF)}) {
    for (const QString& t : texts) {
      SCOPED_TRACE(t.toStdString());
      const QString hex = StrScrambleToHex(t, key);
      // Two hex digits per UTF-8 byte, not per character: "Müller" has 7 bytes and gives 14
      // digits.
      EXPECT_EQ(hex.size(), t.toUtf8().size() * 2);
      EXPECT_EQ(hex, hex.toUpper());
      EXPECT_EQ(StrUnscrambleFromHex(hex, key), t);
      EXPECT_EQ(StrUnscrambleFromHex(hex.toLower(), key), t);
    }
  }
  // The key shapes the output and is needed to read it back.
  const QString hex = StrScrambleToHex("ABC1230042", 1234);
  EXPECT_NE(hex, StrScrambleToHex("ABC1230042", 4321));
  EXPECT_NE(StrUnscrambleFromHex(hex, 4321), "ABC1230042");

  // A pair that is not made of hex digits makes the whole result empty.
  EXPECT_EQ(StrUnscrambleFromHex("GG", 1), "");
  EXPECT_EQ(StrUnscrambleFromHex("4+1", 1), "");
  EXPECT_EQ(StrUnscrambleFromHex(hex + "A", 1234), "ABC1230042");  // unpaired digit ignored
}

TEST(Matching, PasswordScrambling) {
  EXPECT_EQ(StrScramblePassword(""), "");
  EXPECT_EQ(StrUnscramblePassword(""), "");
  // Covers lengths below, at and above 40, characters outside ASCII, and a trailing blank that
  // must survive the removal of the padding.
  const QString passwords[] = {"secret", "a", QString(40, 'x'), QString(55, 'Z') + "!",
                               QString::fromUtf8("pässwörd €"), "with blank ", "~~~"};
  QSet<QString> stored;
  for (const QString& p : passwords) {
    SCOPED_TRACE(p.toStdString());
    const QString s = StrScramblePassword(p);
    // Short passwords are padded to 40 characters and longer ones keep their length, so the
    // 56-character entry stays at 56.
    EXPECT_EQ(s.size(), std::max<qsizetype>(40, p.size()));
    // A very short password could turn up in the output by chance, so containment is checked from
    // 4 characters on.
    if (p.size() >= 4) {
      EXPECT_FALSE(s.contains(p));
    }
    EXPECT_EQ(StrUnscramblePassword(s), p);
    stored.insert(s);
  }
  // The set drops duplicates, so equal sizes mean that no two passwords share a stored form.
  EXPECT_EQ(stored.size(), qsizetype(std::size(passwords)));
}
