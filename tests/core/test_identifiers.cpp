/*
 * Checks the text helpers behind identifiers, HTML and code pages by comparing their results with
 * literal expected values. Tables of cases drive the larger tests, with the input attached to a
 * failure message so that the failing row can be found. The code page tests share one process-wide
 * setting, the ANSI code page, so the test that changes it must put the default back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/identifiers.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the global
// namespace, where QString itself lives.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(Identifiers, GuidString) {
  static const QRegularExpression kForm(
      "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
  const QString a = CreateGUIDString();
  EXPECT_TRUE(kForm.match(a).hasMatch()) << a.toStdString();
  EXPECT_NE(a, CreateGUIDString());
}

TEST(Identifiers, Base35AndTimeIds) {
  // The lowest digit comes first, with digits 0-9 and then A-Y. So 36 = 1 + 1*35 gives "11", and
  // 1225 = 35*35 gives "001". Zero and negative numbers give an empty text.
  const std::pair<qint64, const char*> cases[] = {
      {0, ""}, {-5, ""}, {23, "N"}, {34, "Y"}, {35, "01"}, {36, "11"}, {1224, "YY"}, {1225, "001"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(StrToBase35Reversed(n), text) << n;
  EXPECT_FALSE(StrToBase35Reversed(std::numeric_limits<qint64>::max()).contains('Z'));

  const QString id = StrCreateTimeId();
  EXPECT_EQ(id.size(), 10);
  QString last = id;
  // The argument is both input and output: it receives the new id, so calling again with the same
  // variable continues the sequence.
  const QString next1 = StrCreateNextTimeId(last);
  EXPECT_NE(next1, id);
  EXPECT_EQ(last, next1);
  const QString next2 = StrCreateNextTimeId(last);
  EXPECT_NE(next2, next1);
  EXPECT_EQ(next2.size(), 10);
}

TEST(Identifiers, Codes) {
  // The number is padded to four digits, the name cut to three letters and the last number padded
  // to three. The widths are minimums for numbers, so 123456 and 1234 below stay whole.
  EXPECT_EQ(StrBuildNumberedCode("P", 7, "Borehole", 12), "P0007Bor012");
  EXPECT_EQ(StrBuildNumberedCode("", 123456, "ab", 1234), "123456ab1234");

  EXPECT_EQ(GetInvTypeFromId("ABC1230042"), "");
  EXPECT_EQ(GetInvTypeFromId("ABC1230042G1BORLOG"), "G1B");
  EXPECT_EQ(GetInvTypeFromId("ABC1230042G1"), "G1");

  struct Case { const char* text; qint32 low, high; const char* result; qint32 digit; };
  // A digit is split off only when it lies within low..high and follows something other than a
  // digit, '.' or ':'. Otherwise the text stays whole and digit becomes 0.
  const Case cases[] = {{"gs3", 1, 9, "gs", 3},  {"gs13", 1, 9, "gs13", 0}, {"1.5", 1, 9, "1.5", 0},
                        {"gs0", 1, 9, "gs0", 0}, {"gs0", 0, 9, "gs", 0},     {"a:4", 1, 9, "a:4", 0},
                        {"3", 1, 9, "3", 0},     {"x7", 1, 5, "x7", 0},      {"x ", 1, 9, "x ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qint32 digit = -1;
    EXPECT_EQ(StrSplitTrailingDigit(c.text, c.low, c.high, digit), c.result);
    EXPECT_EQ(digit, c.digit);
  }
}

TEST(Identifiers, Html) {
  EXPECT_EQ(StrEscapeHtml("a<b & c"), "a&lt;b &amp; c");
  EXPECT_EQ(StrEscapeHtml("\"x\" 'y'"), "&quot;x&quot; &apos;y&apos;");
  EXPECT_EQ(StrEscapeHtml(QString::fromUtf8("Ärger über Öl, Äß")),
            "&Auml;rger &uuml;ber &Ouml;l, &Auml;&#223;");
  // Existing entities are escaped again, so a text must pass through this function exactly once.
  EXPECT_EQ(StrEscapeHtml("&amp;"), "&amp;amp;");

  // The lowest byte is red and the highest is dropped: 0x000080FF has red FF, green 80 and blue
  // 00.
  EXPECT_EQ(StrFormatHtmlColor(0x000080FF), "#FF8000");
  EXPECT_EQ(StrFormatHtmlColor(0xFF010203), "#030201");
}

TEST(Identifiers, SortedStringList) {
  auto list = CreateSortedStringList();
  EXPECT_EQ(list->Add("b"), 0);
  EXPECT_EQ(list->Add("a"), 0);
  // Adding a present string inserts nothing and returns its index, which is 1 since "a" moved in
  // front.
  EXPECT_EQ(list->Add("b"), 1);
  EXPECT_EQ(list->Lines(), (QStringList{"a", "b"}));
  list->Add("B");
  EXPECT_EQ(list->Lines(), (QStringList{"B", "a", "b"}));
  EXPECT_EQ(list->IndexOf("a"), 1);
  EXPECT_EQ(list->IndexOf("A"), -1);

  int first = 1, second = 2;
  auto objects = CreateSortedStringList<int>();
  objects->Add("z", &first);
  objects->Add("m", &second);
  objects->Add("z", &second);  // present: the first object stays
  EXPECT_EQ(objects->Objects(objects->IndexOf("z")), &first);
  EXPECT_EQ(objects->Objects(0), &second);
  objects->Delete(0);
  EXPECT_EQ(objects->Count(), 1);
  EXPECT_THROW(objects->Strings(5), std::out_of_range);
  EXPECT_THROW(objects->Delete(-1), std::out_of_range);
}

TEST(Identifiers, CodePages) {
  struct Case { QString text; quint32 codePage; QByteArray bytes; };
  const Case cases[] = {
      {QString::fromUtf8("Müller €"), 0, QByteArray("M\xFCller \x80")},
      {QString::fromUtf8("Müller"), 1252, QByteArray("M\xFCller")},
      {QString::fromUtf8("Жара"), 1251, QByteArray("\xC6\xE0\xF0\xE0")},
      {QString::fromUtf8("aő"), 1252, QByteArray("ao")},     // accent dropped
      {QString::fromUtf8("Ж"), 1252, QByteArray("?")},       // default character
      {QString::fromUtf8("e\u0301"), 1252, QByteArray("\xE9")},  // composed first
      {QString::fromUtf8("€"), 65001, QByteArray("\xE2\x82\xAC")},
      {QString(), 1252, QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(StrToCodePage(c.text, c.codePage), c.bytes);
  }

  EXPECT_EQ(StrFromCodePage("M\xFCller \x80", 0), QString::fromUtf8("Müller €"));
  EXPECT_EQ(StrFromCodePage("\xC6\xE0\xF0\xE0", 1251), QString::fromUtf8("Жара"));
  EXPECT_EQ(StrFromAnsiOrCyrillic("\xC6", true), QString::fromUtf8("Ж"));
  EXPECT_EQ(StrFromAnsiOrCyrillic("\xC6", false), QString::fromUtf8("Æ"));
  EXPECT_EQ(StrFromCodePage(QByteArray(), 1251), QString());
  EXPECT_EQ(StrFromCodePage("abc", 99999), QString());  // unknown code page
}

TEST(Identifiers, AnsiCodePageIsASetting) {
  // Code page 0 in the conversions means this setting, so the expectations for 0 elsewhere hold
  // only while it is 1252.
  ASSERT_EQ(GetAnsiCodePage(), 1252u);
  SetAnsiCodePage(1251);
  EXPECT_EQ(StrToCodePage(QString::fromUtf8("Ж"), 0), QByteArray("\xC6"));
  EXPECT_EQ(StrFromCodePage("\xC6", 0), QString::fromUtf8("Ж"));
  SetAnsiCodePage(0);  // back to the default
  EXPECT_EQ(GetAnsiCodePage(), 1252u);
}
