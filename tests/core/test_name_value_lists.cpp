/*
 * Checks lists of "Name=Value" lines, the same pairs inside one separated text, searches in
 * captioned lists, and the loading and saving of text files. Names are compared without regard to
 * case. The file tests write raw bytes into a temporary directory, load them and compare the
 * decoded text, in which every line ends with CR LF whatever break the file used. Saving is
 * checked the other way round, by reading the bytes back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/identifiers.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Opened without text mode, so line breaks arrive as the bytes on disk. EXPECT is used because
// ASSERT needs a function that returns void.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// WriteOnly empties an existing file first, so loops can reuse one path. The file is closed when f
// goes out of scope, before the caller loads it. A failed ASSERT leaves only this helper, not the
// test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(NameValueLists, SetValueAppendsReplacesOrDeletes) {
  QStringList list;
  // An empty value deletes an existing line, but for a missing name it appends "A=".
  StrListSetValue(list, "A", "");
  EXPECT_EQ(list, QStringList{"A="});

  list = {"x=0", "a=1", "b=2"};
  // The line keeps its place and takes over the new spelling of the name.
  StrListSetValue(list, "A", "2");
  EXPECT_EQ(list, (QStringList{"x=0", "A=2", "b=2"}));
  StrListSetValue(list, "a", "");
  EXPECT_EQ(list, (QStringList{"x=0", "b=2"}));

  // Only the first line with the name is touched; AddNameValue never looks.
  list = {"k=1", "K=2"};
  StrListSetValue(list, "k", "3");
  StrListAddNameValue(list, "k", "4");
  EXPECT_EQ(list, (QStringList{"k=3", "K=2", "k=4"}));
  // Unlike setting, deleting removes every line with the name, in either case: k=3, K=2 and k=4
  // all go.
  StrListDeleteName(list, "K");
  EXPECT_TRUE(list.isEmpty());
}

TEST(NameValueLists, ValuesAndFlags) {
  const QStringList list{"plain", "Empty=", "a=b=c", "T=Yes", "F=no", "One=1", "Zero=0",
                         "Up=TRUE", "Down=False"};
  // Only the first '=' separates, so the value may contain more of them.
  EXPECT_EQ(StrListGetValue(list, "A"), "b=c");
  // A line without '=' has no name and is never found by one.
  EXPECT_EQ(StrListGetValue(list, "plain"), "");
  EXPECT_EQ(StrListIndexOfName(list, "plain"), -1);

  struct Case { const char* name; bool dflt; bool readTrue; bool notFalse; bool isFalse; };
  // ReadTrue accepts 1 and true, ReadNotFalse refuses only 0 and false, so "Yes" and "no" are both
  // not true and not false. The default counts only when the value is missing or empty, and
  // ReadIsFalse takes none.
  const Case cases[] = {
      {"Missing", true, true, true, false}, {"Missing", false, false, false, false},
      {"Empty", true, true, true, false},   {"T", true, false, true, false},
      {"F", false, false, true, false},     {"One", false, true, true, false},
      {"Zero", true, false, false, true},   {"Up", false, true, true, false},
      {"Down", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StrListReadTrue(list, c.name, c.dflt), c.readTrue);
    EXPECT_EQ(StrListReadNotFalse(list, c.name, c.dflt), c.notFalse);
    EXPECT_EQ(StrListReadIsFalse(list, c.name), c.isFalse);
  }

  // A line without '=' becomes empty instead of being removed, so the indexes stay the same.
  QStringList kept{"a=1", "b", "c=x=y"};
  StrListKeepValues(kept);
  EXPECT_EQ(kept, (QStringList{"1", "", "x=y"}));
  EXPECT_EQ(StrJoinNonEmpty({"a", "", "b"}, ", "), "a, b");
}

TEST(NameValueLists, SeparatedTexts) {
  EXPECT_EQ(StrGetNamedValue("Width=3;Colour=red", "colour", ';'), "red");
  // The trimmed item 'Colour = red' has the name 'Colour ' with its blank.
  EXPECT_EQ(StrGetNamedValue("Width=3; Colour = red", "colour", ';'), "");
  // This variant trims the blanks around the item before it looks at the name.
  EXPECT_EQ(StrGetNamedItemValue(" Width=3 ;", "WIDTH", ';'), "3");
  EXPECT_EQ(StrGetNamedValue("", "a", ';'), "");

  // Rewriting the text drops empty items, and a new name goes to the end.
  EXPECT_EQ(StrSetNamedValue("a=1;;b=2", "c", "3", ';'), "a=1;b=2;c=3");
  EXPECT_EQ(StrSetNamedValue("a=1;b=2", "A", "9", ';'), "A=9;b=2");
  EXPECT_EQ(StrSetNamedValue("a=1;b=2", "a", "", ';'), "b=2");
  EXPECT_EQ(StrSetNamedValue("", "a", "1", ','), "a=1");
}

TEST(NameValueLists, CaptionedListSearches) {
  const QStringList list{"Gravel [gr]", "Sand   [sa]", "12\tClay", "Silt\tsi", "[x]"};
  // The caption ends before the bracket and its blanks, so "Sand   [sa]" is found as "sand" when
  // case is ignored.
  EXPECT_EQ(StrListIndexOfCaption(list, "sand", false), 1);
  EXPECT_EQ(StrListIndexOfCaption(list, "sand", true), -1);
  EXPECT_EQ(StrListIndexOfCaption(list, "Silt", true), 3);  // before the tab
  // An empty search text finds nothing, although "[x]" has nothing before its bracket.
  EXPECT_EQ(StrListIndexOfCaption(list, "", false), -1);
  EXPECT_EQ(StrListIndexOfCaption({}, "Sand", false), -1);

  EXPECT_EQ(StrListIndexOfBracketed(list, "sa"), 1);
  // The code in brackets is compared with case, unlike the caption when its flag is false.
  EXPECT_EQ(StrListIndexOfBracketed(list, "SA"), -1);
  EXPECT_EQ(StrListIndexOfBracketed(list, ""), -1);

  EXPECT_EQ(StrListIndexOfTabbedText(list, "Clay"), 2);
  EXPECT_EQ(StrListIndexOfTabbedText(list, "[x]"), 4);  // whole line without a tab
  EXPECT_EQ(StrListIndexOfTabbedText(list, ""), -1);

  EXPECT_EQ(StrListIndexOfExact({"abc", "ABC"}, "ABC"), 1);
  EXPECT_EQ(StrListIndexOfExact({"abc"}, "Abc"), -1);
}

TEST(NameValueLists, ReverseAndUniqueDotted) {
  QStringList list{"a", "b", "c"};
  StrListReverse(list);
  EXPECT_EQ(list, (QStringList{"c", "b", "a"}));

  QStringList target{"TAB.X"};
  // Colons become dots before the comparison, which ignores case: "tab:x" is already there as
  // TAB.X, and "tab:y" repeats the TAB.Y added just before.
  StrListAddUniqueDotted({"tab:x", "TAB:Y", "tab:y", "Z"}, target);
  EXPECT_EQ(target, (QStringList{"TAB.X", "TAB.Y", "Z"}));
}

TEST(NameValueLists, ListTextAndBytes) {
  QStringList list;
  // CR LF, CR and LF each end one line, and a break at the very end starts no further line.
  StrListSetText(list, "a\r\nb\rc\nd\r\n");
  EXPECT_EQ(list, (QStringList{"a", "b", "c", "d"}));
  StrListSetText(list, "a\r\n\r\nb");
  EXPECT_EQ(list, (QStringList{"a", "", "b"}));
  StrListSetText(list, "");
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(StrListGetText({"a", "b"}), "a\r\nb\r\n");

  // The default encoding stores ü as the single byte FC; with tenc_UTF8 it takes two bytes, and no
  // byte-order mark is written in either case.
  EXPECT_EQ(StrListToVariantBytes({QString::fromUtf8("Müller")}), QByteArray("M\xFCller\r\n"));
  EXPECT_EQ(StrListToVariantBytes({QString::fromUtf8("ü")}, tenc_UTF8), QByteArray("\xC3\xBC\r\n"));
}

TEST(NameValueLists, FilesByByteOrderMark) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString umlaut = QString::fromUtf8("Grün");
  struct Case { const char* file; QByteArray bytes; TTextEncoding encoding; };
  // Each file uses a different encoding and its own line break; without a mark the text is read as
  // ANSI. The UTF-16 entries need the explicit length of 14, a 2-byte mark and 6 units of 2 bytes,
  // because a plain literal would end at its first zero byte.
  const Case cases[] = {
      {"ansi.txt", QByteArray("Gr\xFCn\r\nx"), tenc_Ansi},
      {"utf8.txt", QByteArray("\xEF\xBB\xBFGr\xC3\xBCn\nx"), tenc_UTF8},
      {"le.txt", QByteArray("\xFF\xFEG\0r\0\xFC\0n\0\r\0x\0", 14), tenc_UTF16LE},
      {"be.txt", QByteArray("\xFE\xFF\0G\0r\0\xFC\0n\0\n\0x", 14), tenc_UTF16BE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.filePath(c.file);
    WriteBytes(path, c.bytes);
    EXPECT_EQ(StrLoadFromFile(path), umlaut + "\r\nx\r\n");
    // The old line shows that loading replaces the contents of the list.
    QStringList list{"old"};
    EXPECT_EQ(StrListLoadFromFileDetect(path, list), c.encoding);
    EXPECT_EQ(list, (QStringList{umlaut, "x"}));
  }

  const QString noBreak = dir.filePath("a.txt");
  WriteBytes(noBreak, "a");
  EXPECT_EQ(StrLoadFromFile(noBreak), "a\r\n");
  // Read as UTF-8 whatever the mark says; the UTF-8 mark itself is skipped.
  EXPECT_EQ(StrLoadFromFileUTF8(dir.filePath("utf8.txt")), umlaut + "\r\nx\r\n");
}

TEST(NameValueLists, LoadedTextsEndEveryLineWithCrLf) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case { QByteArray bytes; const char* text; };
  // CR followed by LF is one break, also when another CR comes after it. A last line without a
  // break gets one, but an empty file stays empty.
  const Case cases[] = {
      {"", ""},
      {"\n", "\r\n"},
      {"\r", "\r\n"},
      {"\r\n\r", "\r\n\r\n"},
      {"\n\r", "\r\n\r\n"},  // LF then CR: two breaks
      {"a\rb\n\nc", "a\r\nb\r\n\r\nc\r\n"},
      {"a\r\n", "a\r\n"},
      {"{\"a\": 1}\n{\"b\": 2}", "{\"a\": 1}\r\n{\"b\": 2}\r\n"},
  };
  const QString path = dir.filePath("lines.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    WriteBytes(path, c.bytes);
    EXPECT_EQ(StrLoadFromFileUTF8(path), QString::fromLatin1(c.text));
    EXPECT_EQ(StrLoadFromFile(path), QString::fromLatin1(c.text));
  }
  // Read as UTF-8, the breaks beside characters of several bytes and beside damaged
  // sequences (a lead byte without its follower, a lone follower) stay breaks.
  const QByteArray utf8[] = {"\xC3\xBC\n\xE2\x82\xAC\n", "\xC3\n\x80\r\n\xE2\x82", "a\xC3\r\xBC\r\xF0\x9F\x98\x80"};
  for (const QByteArray& bytes : utf8) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    WriteBytes(path, bytes);
    // The reference decodes all bytes in one go, so damaged sequences become whatever replacement
    // Qt uses and the test need not spell it out.
    QString expected = QString::fromUtf8(bytes);
    // The order matters: CR LF is folded to LF first, since otherwise its CR would turn into a
    // second break. Only then does each LF become CR LF.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!expected.endsWith(u'\n')) expected += QStringLiteral("\r\n");
    EXPECT_EQ(StrLoadFromFileUTF8(path), expected);
  }
  // Long UTF-8 files are decoded a part at a time: characters of several bytes and
  // damaged sequences beside the parts' borders and at the ends of lines, a line longer
  // than a part, a byte-order mark starting a later line (a character of the text), no
  // final break.
  const QByteArray euros = QByteArray("\xE2\x82\xAC").repeated(30000);
  // 14 bytes per line, thus 126,000 bytes, with a two-byte character in each line.
  const QByteArray many = QByteArray("{\"N\": \"B\xC3\xBCr\"}\n").repeated(9000);
  // The 65534 letters put the two bytes of a broken sequence right before offset 65536 and the
  // line break exactly on it.
  const QByteArray long8[] = {
      QByteArray(65534, 'a') + "\xE2\x82\n\xEF\xBB\xBF" + euros + "\n" + many + "\xC3",
      "\xEF\xBB\xBF\xEF\xBB\xBFx\n" + many + euros + "\xF0\x9F\n\xBC" + QByteArray(70000, 'b') + "\n",
      many.repeated(3),
  };
  for (const QByteArray& bytes : long8) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(path, bytes);
    const QByteArray unmarked = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // These texts hold no CR, so a single replacement is enough here.
    QString expected = QString::fromUtf8(unmarked).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!expected.endsWith(u'\n')) expected += QStringLiteral("\r\n");
    // Compared whole: a difference would print some 200,000 characters.
    EXPECT_TRUE(StrLoadFromFileUTF8(path) == expected);
  }
}

TEST(NameValueLists, SaveWritesLinesInTheirEncoding) {
  QTemporaryDir dir;
  const QString ansi = dir.filePath("out.txt");
  // Saving turns the lone LF into CR LF and adds the missing last break.
  StrSaveToFile(ansi, QString::fromUtf8("Grün\nx"));
  EXPECT_EQ(ReadBytes(ansi), QByteArray("Gr\xFCn\r\nx\r\n"));
  EXPECT_EQ(StrLoadFromFile(ansi), QString::fromUtf8("Grün\r\nx\r\n"));

  const QString utf8 = dir.filePath("out8.txt");
  StrSaveToFileUTF8(utf8, QString::fromUtf8("€"));
  // The UTF-8 variant starts the file with a byte-order mark, here followed by the three bytes of
  // the euro sign.
  EXPECT_EQ(ReadBytes(utf8), QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\r\n"));

  // Overwrites the earlier contents with nothing; an empty text gets no line break.
  StrSaveToFile(ansi, "");
  EXPECT_EQ(ReadBytes(ansi), QByteArray());
}

TEST(NameValueLists, MissingFileRaises) {
  QTemporaryDir dir;
  const QString missing = dir.filePath("none.txt");
  EXPECT_THROW(StrLoadFromFile(missing), EVardokError);
  EXPECT_THROW(StrLoadFromFileUTF8(missing), EVardokError);
  QStringList list;
  EXPECT_THROW(StrListLoadFromFileDetect(missing, list), EVardokError);
  // Saving does not create missing directories, so this raises as well.
  EXPECT_THROW(StrSaveToFile(dir.filePath("no/such/dir/x.txt"), "a"), EVardokError);
}
