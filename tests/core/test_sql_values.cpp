/*
 * Checks the helpers that turn entered values into SQL text, along with those for identifiers,
 * object keys, WKT points, MIME types and Munsell colours, mostly through tables of input and
 * expected result. For values, a field type gives a kind, and the kind decides whether the text is
 * checked as a number, rewritten as a date or quoted. Query parameters number their kinds
 * differently: there 1 is a string, while in StrFormatSQLValue 1 is numeric.
 */
#include <gtest/gtest.h>

#include "core/sql_values.h"
#include "core/vardok_error.h"

// GoogleTest finds this overload by argument-dependent lookup, so it must stand in the global
// namespace, where QString is declared. Failed checks then show the text itself.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(SqlValues, ValueKinds) {
  // Field types are single bits and kinds are consecutive numbers: 2, 4 and 8 become 2, 3 and 4.
  // The other values tried, 0, 1 and 16, give kind 0.
  const std::pair<qint32, quint8> cases[] = {{2, 2}, {4, 3}, {8, 4}, {0, 0}, {1, 0}, {16, 0}};
  for (const auto& [format, kind] : cases) EXPECT_EQ(GetValueKindForFieldType(format), kind);

  EXPECT_EQ(StrNormalizeValueText("3,5", 2), "3.5");
  EXPECT_EQ(StrNormalizeValueText("7.3.2024", 3), "07.03.2024");
  EXPECT_EQ(StrNormalizeValueText("7.3.2024 10:15", 4), "07.03.2024 10:15");
  // A text that cannot be read as a date comes back unchanged instead of raising.
  EXPECT_EQ(StrNormalizeValueText("abc", 3), "abc");
  EXPECT_EQ(StrNormalizeValueText("3,5", 0), "3,5");
}

TEST(SqlValues, FormatSQLValue) {
  struct Case { const char* value; quint8 kind; bool emptyAsEmpty; const char* expected; };
  // An empty number becomes 0, or stays empty when emptyAsEmpty is set, while empty text is a pair
  // of quotes even then. A leading ">" is turned into a slightly larger number, so ">3" gives
  // 3.0000000001, and ">>" does the same. Dates lose their separators, and the milliseconds are
  // dropped.
  const Case cases[] = {
      {"", 2, false, "0"},
      {"", 1, true, ""},
      {"3,5", 2, false, "3.5"},
      {" -1.5e3 ", 1, false, "-1.5e3"},
      {">3", 2, false, "3.0000000001"},
      {">>2,5", 2, false, "2.5000000001"},
      {"O'Hara", 0, false, "'O''Hara'"},
      {"", 0, true, "''"},
      {"a\\b", 9, false, "'a\\b'"},  // unknown kinds are text
      {"31.01.2024", 3, false, "'20240131'"},
      {"31.01.2024 12:05:09:000", 4, false, "'20240131120509'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(StrFormatSQLValue(c.value, c.kind, c.emptyAsEmpty), c.expected);
  }
  // The fourth argument also doubles backslashes, so the one at the end cannot escape the closing
  // quote on a server that treats it as an escape.
  EXPECT_EQ(StrFormatSQLValue("it's a\\", 0, false, true), "'it''s a\\\\'");
}

TEST(SqlValues, NumbersThatAreNotNumbersRaise) {
  // Numbers are written without quotes, so the whole text has to be a number: "1 OR 1=1" begins
  // with one and is still refused. A single blank raises although an empty text is accepted.
  for (const char* value : {"1;DROP", "1 OR 1=1", "abc", ">", ">x", "1,234.5", "NAN", " "}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(StrFormatSQLValue(value, 2, false), EVardokError);
    EXPECT_THROW(StrFormatSQLValue(value, 1, true), EVardokError);
  }
  // The loop above already requires this call to throw; this block looks at the message and the
  // category.
  try {
    StrFormatSQLValue("1;DROP", 2, false);
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), "'1;DROP' is not a valid floating point value");
    EXPECT_EQ(e.ErrorCategorie(), EC_ValidationError);
  }
}

TEST(SqlValues, QueryParams) {
  struct KindCase { const char* expression; quint8 kind; };
  // The name is matched in any case. With two placeholders the numeric one wins, even though the
  // string one comes first in the text.
  const KindCase kinds[] = {{"X = %numericparam", 2},
                            {"X = %STRINGPARAM OR Y = %NUMERICPARAM", 2},
                            {"X = %StringParam", 1},
                            {"D > %DATEPARAM", 3},
                            {"X = 1", 0}};
  for (const KindCase& c : kinds) EXPECT_EQ(GetQueryParamKind(c.expression), c.kind) << c.expression;

  struct Case { const char* expression; quint8 kind; const char* value; const char* expected; };
  // Each placeholder of the given kind is replaced, and those of other kinds stay as they are. The
  // value is checked only when it is used: "no number" passes with kind 2 because the expression
  // has no placeholder, while the same kind raises below where it has one.
  const Case cases[] = {
      {"NAME = %stringparam", 1, "O'Hara", "NAME = 'O''Hara'"},
      {"A = %STRINGPARAM OR B = %STRINGPARAM", 1, "x", "A = 'x' OR B = 'x'"},
      {"V > %NUMERICPARAM", 2, "1,5", "V > 1.5"},
      {"D = %DATEPARAM", 3, "20240131", "D = '20240131'"},
      {"D = %DATEPARAM AND S = %STRINGPARAM", 3, "x", "D = 'x' AND S = %STRINGPARAM"},
      {"V > %NUMERICPARAM", 0, "1", "V > %NUMERICPARAM"},
      {"V > 1", 2, "no number", "V > 1"},  // nothing to replace
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(StrReplaceQueryParam(c.expression, c.kind, c.value), c.expected);
  }
  EXPECT_THROW(StrReplaceQueryParam("V > %NUMERICPARAM", 2, "1 OR 1=1"), EVardokError);
}

TEST(SqlValues, JoinAndIdentifiers) {
  EXPECT_EQ(StrBuildLocJoinSQL(" LOC_A ", "LOC_B"),
            "LOC_A INNER JOIN LOC_B ON (LOC_A.LOCID = LOC_B.LOCID) AND (LOC_A.PRJ_ID = LOC_B.PRJ_ID)");

  // Both names are 40 characters long. A numeric ending such as "_12" survives the cut, giving 27
  // + 3 = 30 characters, so numbered names stay distinct; the ending "_x" is simply cut off.
  const QString long40 = QString(37, 'a') + "_12";
  const QString long40Text = QString(38, 'b') + "_x";
  struct Case { QString in; QString expected; };
  const Case cases[] = {
      {"", ""},
      {"Layer-1 (Top)", "Layer_1__Top_"},
      {QString::fromUtf8("Böden €"), QString::fromUtf8("Böden__")},
      {long40, QString(27, 'a') + "_12"},
      {long40Text, long40Text.left(30)},
      {QString(35, 'c'), QString(30, 'c')},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToIdentifier30(c.in), c.expected) << c.in.toStdString();
}

TEST(SqlValues, ObjectKeys) {
  struct Case { const char* id; bool ok; const char* project; qint32 number; };
  // A key is six characters of project followed by a four-digit number, and anything after these
  // ten is ignored. Number 0000 counts as invalid and gives -1. The project is filled in even when
  // the split fails, with the whole text if it is shorter than six.
  const Case cases[] = {{"ABC1230042", true, "ABC123", 42},
                        {"ABC1230000", false, "ABC123", -1},
                        {"ABC12", false, "ABC12", -1},
                        {"ABC123x", false, "ABC123", -1},
                        {"ABC1239999REST", true, "ABC123", 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QString project;
    qint32 number = 0;
    EXPECT_EQ(SplitObjectKey(c.id, project, number), c.ok);
    EXPECT_EQ(project, c.project);
    EXPECT_EQ(GetObjectKeyNumber(c.id), c.number);
  }
}

TEST(SqlValues, WktMimeTypes) {
  // A zero in either coordinate counts as no position and gives an empty text.
  EXPECT_EQ(StrFormatWKTPoint(3.5f, 0.0f), "");
  EXPECT_EQ(StrFormatWKTPoint(0.0f, 2.0f), "");
  EXPECT_EQ(StrFormatWKTPoint(3.5f, -2.25f), "POINT(3.5 -2.25)");
  // A UTM point keeps its millimetres (single precision would move the northing to .5).
  EXPECT_EQ(StrFormatWKTPoint(691000.123, 5335000.377), "POINT(691000.123 5335000.377)");

  struct Case { const char* file; const char* mime; };
  // The extension starts at the last dot after the last slash, so "dir.v1/file" has none. It is
  // compared ignoring case, but copied as written for PNG.
  const Case cases[] = {{"logo.PNG", "image/PNG"},  {"a.jpg", "image/jpg"},
                        {"a.css", "text/css"},       {"a.json", "text/json"},
                        {"x.min.JS", "text/javascript"}, {"i.svg", "image/svg+xml"},
                        {"m.map", "text/json"},      {"f.ico", "image/x-icon"},
                        {"README", "text/"},         {"dir.v1/file", "text/"},
                        {"a..html", "text/html"}};
  for (const Case& c : cases) EXPECT_EQ(GetMimeTypeForFile(c.file), c.mime) << c.file;
}

TEST(SqlValues, MunsellColours) {
  struct Case { const char* text; bool start; bool complete; };
  // The result says that hue and value are readable; complete also asks for the chroma, except for
  // the neutral N, which has none. So "10YR5" starts well but is not complete. The only fraction
  // accepted as complete is .5: "N5.5" passes and "N5.4" does not.
  const Case cases[] = {
      {"10YR5.3", true, true},  {"2.5Y6.5.4", true, true}, {"N5", true, true},
      {"N5.5", true, true},     {"10YR5", true, false},    {"10YR", false, false},
      {"12X3", false, false},   {"N", false, false},       {"NX", false, false},
      {"N5.4", true, false},    {"5R4.6.5", true, true},   {"5R4.6.7", true, false},
      {"7.5GY4.5", true, true}, {"2.4Y4.4", true, false},  {"5Y4.5.x3", true, false},
      {"5PB3.2", true, true},   {"YR5.3", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected value, so a call that leaves it unwritten fails the
    // check.
    bool complete = !c.complete;
    EXPECT_EQ(StrIsMunsellColor(c.text, complete), c.start);
    EXPECT_EQ(complete, c.complete);
  }
}
