/*
 * Checks the helpers of core/text_search.h that find, cut out, count, split, match and wrap text.
 * Rows with one string result go through a shared table type and loop; helpers that return a
 * position or fill output arguments are called directly, with the outputs preset so that an
 * untouched one can be recognised. Several tests reuse one list or variable from call to call, so
 * the order of statements inside them matters, while the tests themselves are independent. Many
 * rows fix what a helper returns when the sought text is missing, which differs from helper to
 * helper.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/text_search.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Case {
  const char* label;
  QString got;
  QString want;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.label;
}

QString S(const char16_t* text) { return QString::fromUtf16(text); }

// An empty literal adds an empty entry, so expected lists can spell out the empty parts a split
// keeps.
QStringList L(std::initializer_list<const char16_t*> items) {
  QStringList r;
  for (const char16_t* i : items) r.append(S(i));
  return r;
}

}  // namespace

// The last argument chooses what a missing character yields: the whole text with true, an empty
// one with false. StrCopyLeft limits its count to the text, so 5 of "ab" is "ab" and -1 is empty.
TEST(TextSearch, CopyAroundCharacter) {
  const QString kv = S(u"key=value=x");
  ExpectAll({
      {"after first", StrCopyAfter(kv, u'=', false), S(u"value=x")},
      {"after last", StrCopyAfterLast(kv, u'=', false), S(u"x")},
      {"before first", StrCopyBefore(kv, u'=', false), S(u"key")},
      {"before last", StrCopyBeforeLast(kv, u'=', false), S(u"key=value")},
      {"after missing", StrCopyAfter(kv, u'#', false), QString()},
      {"after last missing", StrCopyAfterLast(kv, u'#', false), QString()},
      {"after missing whole", StrCopyAfter(kv, u'#', true), kv},
      {"before missing whole", StrCopyBefore(kv, u'#', true), kv},
      {"before last missing", StrCopyBeforeLast(kv, u'#', false), QString()},
      {"left", StrCopyLeft(kv, 3), S(u"key")},
      {"left longer", StrCopyLeft(S(u"ab"), 5), S(u"ab")},
      {"left negative", StrCopyLeft(kv, -1), QString()},
  });
}

// The two directions differ when the substring is missing: StrCopyBeforeText gives an empty text,
// StrCopyAfterText the whole one. They also differ in blanks: the text before loses those at its
// end, while the text after keeps its leading blank, as in " y". Here true means that case
// matters.
TEST(TextSearch, CopyAroundSubstring) {
  ExpectAll({
      {"before text trimmed", StrCopyBeforeText(S(u"Sand  AND Kies"), S(u"AND"), true), S(u"Sand")},
      {"before text ignoring case", StrCopyBeforeText(S(u"x and y"), S(u"AND"), false), S(u"x")},
      {"before text case miss", StrCopyBeforeText(S(u"x and y"), S(u"AND"), true), QString()},
      {"before text empty sub", StrCopyBeforeText(S(u"abc"), QString(), true), QString()},
      {"after text", StrCopyAfterText(S(u"x and y"), S(u"AND"), false), S(u" y")},
      {"after text missing", StrCopyAfterText(S(u"x and y"), S(u"or"), false), S(u"x and y")},
      // Positions found in the upper-cased text stay valid in the original.
      {"after text sharp s", StrCopyAfterText(S(u"Straße=1"), S(u"="), false), S(u"1")},
  });
  // The sought text comes first and the text to search second, and case is ignored. An empty
  // sought text counts as not contained.
  EXPECT_TRUE(StrContainsText(S(u"SAND"), S(u"grober Sand")));
  EXPECT_FALSE(StrContainsText(QString(), S(u"grober Sand")));
  EXPECT_FALSE(StrContainsText(S(u"kies"), S(u"grober Sand")));
}

// The counts are those of removing each match and closing the gap, not of a plain scan: "aaabbb"
// shrinks to "aabb", "ab" and nothing, which makes 3, and "aabcbc" leaves a new "abc" after the
// first removal. The flag has the opposite sense to that of StrCopyBeforeText: true ignores case.
TEST(TextSearch, CountText) {
  const struct {
    const char16_t* text;
    const char16_t* sub;
    bool ignoreCase;
    qint32 want;
  } cases[] = {
      {u"aabb", u"ab", false, 2},   {u"abab", u"ab", false, 2}, {u"aaabbb", u"ab", false, 3},
      {u"AbaB", u"ab", true, 2},    {u"AbaB", u"ab", false, 0}, {u"", u"ab", false, 0},
      {u"abc", u"", false, 0},      {u"aaaa", u"aa", false, 2}, {u"xabcabcx", u"abc", false, 2},
      {u"aabcbc", u"abc", false, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrCountText(S(c.text), S(c.sub), c.ignoreCase), c.want) << S(c.text).toStdString();
  }
}

// The flag picks the first or the last occurrence of the character. The tab is used only if the
// character is absent, and without either the whole text counts. Blanks at the end are dropped in
// each case.
TEST(TextSearch, TextBeforeCharFallsBackToTab) {
  ExpectAll({
      {"first", StrGetTextBeforeChar(S(u"Sand [sa] [x]"), u'[', true), S(u"Sand")},
      {"last", StrGetTextBeforeChar(S(u"Sand [sa] [x]"), u'[', false), S(u"Sand [sa]")},
      {"tab", StrGetTextBeforeChar(S(u"Sand \tsa"), u'[', true), S(u"Sand")},
      {"neither", StrGetTextBeforeChar(S(u"Sand  "), u'[', true), S(u"Sand")},
      {"empty", StrGetTextBeforeChar(QString(), u'[', true), QString()},
  });
}

// The search starts at the last close character and goes back to the open one that balances it, so
// "f(g(h))" gives "g(h)" and not "h". Without an open character the result starts at the beginning
// of the text; without a close one it is empty. If both are the same character there is no
// nesting, and the nearest one before the last is taken.
TEST(TextSearch, LastEnclosed) {
  ExpectAll({
      {"last pair", StrGetLastEnclosed(S(u"x [a [b] c] y [d]"), u'[', u']'), S(u"d")},
      {"nested", StrGetLastEnclosed(S(u"f(g(h))"), u'(', u')'), S(u"g(h)")},
      {"nested outer", StrGetLastEnclosed(S(u"x [a [b] c]"), u'[', u']'), S(u"a [b] c")},
      {"no close", StrGetLastEnclosed(S(u"abc"), u'(', u')'), QString()},
      {"no open", StrGetLastEnclosed(S(u"abc]"), u'[', u']'), S(u"abc")},
      {"quotes", StrGetLastEnclosed(S(u"a 'b' 'c' d"), u'\'', u'\''), S(u"c")},
      {"one quote", StrGetLastEnclosed(S(u"ab'c"), u'\'', u'\''), S(u"ab")},
  });
  EXPECT_EQ(StrGetLastEnclosedInt(S(u"Layer [12]"), u'[', u']'), 12);
  // Content that is no number gives -1, yet negative numbers are read as well, so -1 alone does
  // not prove a failure.
  EXPECT_EQ(StrGetLastEnclosedInt(S(u"Layer [x]"), u'[', u']'), -1);
  EXPECT_EQ(StrGetLastEnclosedInt(QString(), u'[', u']'), -1);
  EXPECT_EQ(StrGetLastEnclosedInt(S(u"A (3) (-7)"), u'(', u')'), -7);
}

// The first flag returns the whole text, trimmed, if the start tag is missing; it does not help
// with a missing end tag, which gives an empty result. The second flag keeps the tags and the
// blanks inside them. The end tag is sought behind the start tag, otherwise the first "$" of "$v$"
// would serve as both.
TEST(TextSearch, ExtractBetween) {
  const QString t = S(u"x<a> y </a>z");
  ExpectAll({
      {"plain", StrExtractBetween(t, S(u"<a>"), S(u"</a>"), false, false), S(u"y")},
      {"keep tags", StrExtractBetween(t, S(u"<a>"), S(u"</a>"), false, true), S(u"<a> y </a>")},
      {"no start", StrExtractBetween(S(u" q "), S(u"<a>"), S(u"</a>"), false, false), QString()},
      {"no start whole", StrExtractBetween(S(u" q "), S(u"<a>"), S(u"</a>"), true, false), S(u"q")},
      {"no end", StrExtractBetween(S(u"x<a> y"), S(u"<a>"), S(u"</a>"), true, false), QString()},
      // With the tags kept, an end tag inside the start tag is not the end.
      {"overlapping tags", StrExtractBetween(t, S(u"<a>"), S(u"a>"), false, true), S(u"<a> y </a>")},
      {"same tags kept", StrExtractBetween(S(u"$v$ rest"), S(u"$"), S(u"$"), false, true), S(u"$v$")},
  });
}

TEST(TextSearch, ExtractBalanced) {
  QString inner = S(u"untouched");
  // The result is the index of the first character inside, not of the bracket. Adding the length
  // of the inner text gives the closing bracket: 2 + 5 = 7 here. On -1 the output keeps its old
  // value.
  EXPECT_EQ(StrExtractBalanced(S(u"f(a(b)c) d)"), u'(', u')', inner), 2);
  EXPECT_EQ(inner, S(u"a(b)c"));
  inner = S(u"untouched");
  EXPECT_EQ(StrExtractBalanced(S(u"f(a(b)"), u'(', u')', inner), -1);
  EXPECT_EQ(inner, S(u"untouched"));
  EXPECT_EQ(StrExtractBalanced(S(u"abc"), u'(', u')', inner), -1);
  EXPECT_EQ(inner, S(u"untouched"));
  // A close character before the first open one pairs with nothing.
  EXPECT_EQ(StrExtractBalanced(S(u")x(a)"), u'(', u')', inner), 3);
  EXPECT_EQ(inner, S(u"a"));
  EXPECT_EQ(StrExtractBalanced(S(u"()"), u'(', u')', inner), 1);
  EXPECT_EQ(inner, QString());
}

// The character may be preceded only by blanks from the given index on, so the "x" in the second
// call ends the search. A start beyond the text or below 0 gives -1.
TEST(TextSearch, CharAfterBlanksAndQuotedValue) {
  EXPECT_EQ(StrFindCharAfterBlanks(S(u"HAS  ('x')"), 3, u'('), 5);
  EXPECT_EQ(StrFindCharAfterBlanks(S(u"HAS x('x')"), 3, u'('), -1);
  EXPECT_EQ(StrFindCharAfterBlanks(S(u"HAS"), 3, u'('), -1);
  EXPECT_EQ(StrFindCharAfterBlanks(S(u"HAS"), 10, u'('), -1);
  EXPECT_EQ(StrFindCharAfterBlanks(S(u"(x"), -1, u'('), -1);

  QString value;
  // The value 99 marks the output as untouched. A missing closing quote sets it to -1, while a
  // missing opening quote leaves it alone, so a caller can tell the two failures apart.
  qint32 closing = 99;
  EXPECT_TRUE(StrReadQuotedAfter(S(u"IS  'a b' x"), 0, 2, value, closing));
  EXPECT_EQ(value, S(u"a b"));
  EXPECT_EQ(closing, 8);
  closing = 99;
  EXPECT_FALSE(StrReadQuotedAfter(S(u"IS 'ab"), 0, 2, value, closing));
  EXPECT_EQ(closing, -1);
  closing = 99;
  EXPECT_FALSE(StrReadQuotedAfter(S(u"IS x'ab'"), 0, 2, value, closing));
  EXPECT_EQ(closing, 99);
}

TEST(TextSearch, ValueListsBehindKeyword) {
  QStringList list;
  qint32 end = 0;
  // The arguments 0 and 3 are the keyword's position and length, so reading starts right behind
  // "HAS". The end index is that of the closing character: the bracket at 14 here, the quote at 12
  // in the next text.
  const QString bracketed = S(u"HAS ('SA','GR') AND");
  EXPECT_TRUE(StrParseValueList(bracketed, 0, 3, list, end));
  EXPECT_EQ(list, L({u"SA", u"GR"}));
  EXPECT_EQ(end, 14);

  list = L({u"old"});
  const QString quoted = S(u"HAS 'SA, GR,'");
  EXPECT_TRUE(StrParseValueList(quoted, 0, 3, list, end));
  EXPECT_EQ(list, L({u"SA", u"GR"}));  // cleared first
  EXPECT_EQ(end, 12);

  // A bracketed list appends to what the list holds, whereas a single quoted list replaces it. A
  // comma inside quotes does not split in brackets, but it does split the form without them.
  list = L({u"old"});
  EXPECT_TRUE(StrParseValueList(S(u"HAS ('a,b')"), 0, 3, list, end));
  EXPECT_EQ(list, L({u"old", u"a,b"}));  // one quoted value, appended

  EXPECT_FALSE(StrParseValueList(S(u"HAS ('SA'"), 0, 3, list, end));
  EXPECT_FALSE(StrParseValueList(S(u"HAS SA"), 0, 3, list, end));

  list.clear();
  // An unquoted value still takes its place as an empty entry, so the positions of the others are
  // kept.
  StrSplitQuotedValues(S(u"'a', x, 'b'"), list);
  EXPECT_EQ(list, L({u"a", u"", u"b"}));
}

// Both outputs are overwritten and joined with commas, whatever separator stood in the text.
// Separators next to a removed quoted part go with it, so no empty parts remain. A quote that is
// never closed quotes nothing, and the text stays whole in the rest.
TEST(TextSearch, ExtractQuotedParts) {
  QString quoted, rest;
  StrExtractQuotedParts(S(u"a,'x',b,'y';c"), quoted, rest);
  EXPECT_EQ(quoted, S(u"x,y"));
  EXPECT_EQ(rest, S(u"a,b,c"));
  StrExtractQuotedParts(S(u"n;'v'"), quoted, rest);
  EXPECT_EQ(quoted, S(u"v"));
  EXPECT_EQ(rest, S(u"n"));
  StrExtractQuotedParts(S(u"a 'open"), quoted, rest);
  EXPECT_EQ(quoted, QString());
  EXPECT_EQ(rest, S(u"a 'open"));
}

// The first flag drops empty parts, the second trims. Trimming comes first, so with both set the
// part " " is dropped as well. Each call replaces the list. Empty text has no parts at all,
// whereas a lone separator has two empty ones.
TEST(TextSearch, Split) {
  QStringList list = L({u"stale"});
  EXPECT_EQ(StrSplit(S(u"a;;b;"), u';', list, false, false), 4);
  EXPECT_EQ(list, L({u"a", u"", u"b", u""}));
  EXPECT_EQ(StrSplit(S(u"a;;b;"), u';', list, true, false), 2);
  EXPECT_EQ(list, L({u"a", u"b"}));
  EXPECT_EQ(StrSplit(S(u" a , ,b "), u',', list, true, true), 2);
  EXPECT_EQ(list, L({u"a", u"b"}));
  EXPECT_EQ(StrSplit(S(u" a , ,b "), u',', list, false, true), 3);
  EXPECT_EQ(list, L({u"a", u"", u"b"}));
  EXPECT_EQ(StrSplit(QString(), u';', list, false, false), 0);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(StrSplit(S(u";"), u';', list, false, false), 2);
  EXPECT_EQ(StrSplitByChars(S(u"a,b;c d"), u",; ", list, false, false), 4);
  EXPECT_EQ(list, L({u"a", u"b", u"c", u"d"}));

  int calls = 0;
  StrSplitAndProcess(S(u"x|y"), u'|', false, false, [&](QStringList& parts) {
    ++calls;
    EXPECT_EQ(parts, L({u"x", u"y"}));
  });
  // Empty text has no parts, so the callback is not run and the counter stays at 1.
  StrSplitAndProcess(QString(), u'|', false, false, [&](QStringList&) { ++calls; });
  EXPECT_EQ(calls, 1);

  // Entries are prefixes of the text up to each separator, so the empty part in "a//c" shows up as
  // "a/".
  StrSplitCumulative(S(u"a/b/c"), u'/', list);
  EXPECT_EQ(list, L({u"a", u"a/b", u"a/b/c"}));
  StrSplitCumulative(S(u"a//c"), u'/', list);
  EXPECT_EQ(list, L({u"a", u"a/", u"a//c"}));

  // Lines are trimmed and blank ones dropped; the result tells whether a line with content was
  // found. A null list is allowed when only that answer is wanted.
  EXPECT_TRUE(StrSplitLines(S(u" one \r\n\r\ntwo\rthree\n"), &list));
  EXPECT_EQ(list, L({u"one", u"two", u"three"}));
  EXPECT_FALSE(StrSplitLines(S(u" \r\n "), &list));
  EXPECT_TRUE(StrSplitLines(S(u"x"), nullptr));
}

// Indexes start at 0. An empty part and an index past the end both read as empty text. Writing
// past the end fills up with empty parts: index 4 in "a;b;c" leaves part 3 empty, hence
// "a;b;c;;X".
TEST(TextSearch, Tokens) {
  ExpectAll({
      {"get", StrGetToken(S(u"a;b;c"), u';', 1), S(u"b")},
      {"get empty part", StrGetToken(S(u"a;;c"), u';', 1), QString()},
      {"get trailing part", StrGetToken(S(u"a;b;"), u';', 2), QString()},
      {"get beyond", StrGetToken(S(u"a;b"), u';', 2), QString()},
      {"get from empty", StrGetToken(QString(), u';', 0), QString()},
      {"set", StrSetToken(S(u"a;b;c"), u';', S(u"X"), 1), S(u"a;X;c")},
      {"set beyond", StrSetToken(S(u"a;b;c"), u';', S(u"X"), 4), S(u"a;b;c;;X")},
      {"set just beyond", StrSetToken(S(u"a;b"), u';', S(u"X"), 3), S(u"a;b;;X")},
      {"set in empty", StrSetToken(QString(), u';', S(u"X"), 0), S(u"X")},
      {"set keeps empty parts", StrSetToken(S(u";b;"), u';', S(u"X"), 0), S(u"X;b;")},
  });
}

// Names inside INTREE(...) come first, each with the prefix INTREE, and the plain items follow, so
// the original order is not kept. Entries are appended. The keyword matches in any case and with a
// blank before the bracket, but an unclosed group remains one plain item.
TEST(TextSearch, TreeItemsAndTabbedNumbers) {
  QStringList list = L({u"kept"});
  StrSplitInTreeItems(S(u"A, INTREE(B, C), D"), list);
  EXPECT_EQ(list, L({u"kept", u"INTREEB", u"INTREEC", u"A", u"D"}));
  list.clear();
  StrSplitInTreeItems(S(u"intree(x),InTree (y,z)"), list);
  EXPECT_EQ(list, L({u"INTREEx", u"INTREEy", u"INTREEz"}));
  list.clear();
  StrSplitInTreeItems(S(u"INTREE(x"), list);
  EXPECT_EQ(list, L({u"INTREE(x"}));

  qint32 n = 0;
  EXPECT_EQ(StrSplitTabbedNumber(S(u"12\tSand"), n), S(u"Sand"));
  EXPECT_EQ(n, 12);
  EXPECT_EQ(StrSplitTabbedNumber(S(u"Sand"), n), S(u"Sand"));
  EXPECT_EQ(n, -1);
  // The part before the first tab is removed even if it is not a number; only the number output
  // reports that, with -1.
  EXPECT_EQ(StrSplitTabbedNumber(S(u"x\tSand\tb"), n), S(u"Sand\tb"));
  EXPECT_EQ(n, -1);
}

// Items are split at commas and trimmed, and one item matching one mask is enough. A mask must
// cover the whole item: "G_" takes "GR" but not "GRX". Case matters.
TEST(TextSearch, LikeMasks) {
  const QStringList masks = L({u"SA%", u"G_"});
  const struct {
    const char16_t* items;
    bool want;
  } cases[] = {
      {u"X, SAND", true}, {u"GR", true},   {u"GRX", false}, {u"sand", false},
      {u"", false},       {u" , SA", true}, {u"XSA", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrMatchesAnyLikeMask(S(c.items), masks), c.want) << S(c.items).toStdString();
  }
  EXPECT_FALSE(StrMatchesAnyLikeMask(S(u"SAND"), QStringList()));
  // The matching keeps its quirk: once the text is used up, the rest of the mask
  // must be empty or exactly one "%".
  EXPECT_TRUE(StrMatchesAnyLikeMask(S(u"a"), L({u"a%"})));
  EXPECT_FALSE(StrMatchesAnyLikeMask(S(u"a"), L({u"a%%"})));
  // Here "b" is still unread when both "%" are passed, so no mask is left over at the end of the
  // text.
  EXPECT_TRUE(StrMatchesAnyLikeMask(S(u"ab"), L({u"a%%"})));
  // The first "b" is followed by "cb" where "_d" is needed, so the "%" has to stretch on to the
  // second "b".
  EXPECT_TRUE(StrMatchesAnyLikeMask(S(u"abcbxd"), L({u"%b_d"})));
  EXPECT_TRUE(StrMatchesAnyLikeMask(S(u"x"), L({u"%"})));
  // Many "%" against a long text stays fast (no backtracking blow-up).
  EXPECT_FALSE(StrMatchesAnyLikeMask(QString(200, u'a'), L({u"%a%a%a%a%a%a%a%a%a%a%a%b"})));
}

// The width includes the blank or hyphen a line ends with: "abc def " fills 8 exactly. It is a
// goal, not a limit, since a word or quoted part without a permitted break stays whole. Further
// blanks at a break are dropped. Existing line breaks are kept and written as CR LF, but one at
// the very end starts no new line.
TEST(TextSearch, WrapLines) {
  ExpectAll({
      {"short", StrWrapLines(S(u"abc def"), 10), S(u"abc def")},
      {"at blank", StrWrapLines(S(u"abc def ghi"), 8), S(u"abc def \r\nghi")},
      {"at hyphen", StrWrapLines(S(u"north-west side"), 7), S(u"north-\r\nwest \r\nside")},
      {"blanks dropped", StrWrapLines(S(u"abc   def"), 4), S(u"abc \r\ndef")},
      {"long word whole", StrWrapLines(S(u"abcdefghij kl"), 4), S(u"abcdefghij \r\nkl")},
      {"no break char", StrWrapLines(S(u"abcdefghij"), 4), S(u"abcdefghij")},
      {"quotes kept", StrWrapLines(S(u"x 'a b c' y"), 4), S(u"x \r\n'a b c' \r\ny")},
      {"double quotes kept", StrWrapLines(S(u"\"a b c d\""), 3), S(u"\"a b c d\"")},
      {"lines kept", StrWrapLines(S(u"ab cd\r\nef\ngh ij"), 3), S(u"ab \r\ncd\r\nef\r\ngh \r\nij")},
      {"final break", StrWrapLines(S(u"ab\r\n"), 10), S(u"ab")},
      {"empty line kept", StrWrapLines(S(u"a\n\nb"), 10), S(u"a\r\n\r\nb")},
      {"trailing blanks", StrWrapLines(S(u"abc    "), 4), S(u"abc ")},
  });
}
