/*
 * Exercises the ini file classes and the registry-style settings functions against real files in
 * temporary folders, often comparing exact bytes. The ini tests write a file, change it through
 * TIniFile or TExtIniFile, and check that untouched lines, encoding, line breaks and permissions
 * survive. TExtMemIniFile differs in that its changes stay in memory until UpdateFile. The
 * registry tests store values under key paths in one ini file, whose name is process-wide state
 * that the fixture sets before each test and resets afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>
#include <unistd.h>
#include <vector>

#include "core/ini_files.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so comparisons should
// expect non-empty content.
QByteArray ReadBytes(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

// ASSERT_TRUE needs a void function and leaves only this helper, so the calling test goes on after
// a failure. The QFile destructor closes the file, which makes the bytes visible to the code under
// test.
void WriteBytes(const QString& fileName, const QByteArray& bytes) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Each test gets a fresh fixture object and so its own folder, which is deleted with everything in
// it when the test ends.
class IniFiles : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return FDir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir FDir;
};

}  // namespace

TEST_F(IniFiles, WriteChangesOnlyItsOwnLine) {
  const QString name = Path("vardok.ini");
  const QByteArray before =
      "; installation settings\r\n"
      "[System]\r\n"
      "SysPath = C:\\Vardok\\SYSLIB\\\r\n"
      "Title=a,b;c %20 \\n\r\n"
      "\r\n"
      "[Database]\r\n"
      "name=first\r\n";
  WriteBytes(name, before);
  TExtIniFile ini(name);
  // Section and key names match without regard to case, and the spaces around "=" are not part of
  // the value.
  EXPECT_EQ(ini.ReadString(QStringLiteral("system"), QStringLiteral("SYSPATH"), QString()),
            QStringLiteral("C:\\Vardok\\SYSLIB\\"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("System"), QStringLiteral("Title"), QString()),
            QStringLiteral("a,b;c %20 \\n"));

  // Changing an entry replaces just the value: the key keeps its spelling "SysPath" and the spaces
  // around "=". A new key goes after the last entry of its section, before the blank line, and a
  // new section goes to the end. Added lines take over the file's CRLF breaks.
  ini.WriteString(QStringLiteral("SYSTEM"), QStringLiteral("syspath"), QStringLiteral("D:\\x"));
  ini.WriteString(QStringLiteral("System"), QStringLiteral("New"), QStringLiteral("1"));
  ini.WriteString(QStringLiteral("Extra"), QStringLiteral("Key"), QStringLiteral("v"));
  EXPECT_EQ(ReadBytes(name),
            QByteArray("; installation settings\r\n"
                       "[System]\r\n"
                       "SysPath = D:\\x\r\n"
                       "Title=a,b;c %20 \\n\r\n"
                       "New=1\r\n"
                       "\r\n"
                       "[Database]\r\n"
                       "name=first\r\n"
                       "[Extra]\r\n"
                       "Key=v\r\n"));
  // Another process may edit the file between calls: every read sees the file as it is now.
  WriteBytes(name, "[Database]\nname=second\n");
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("Name"), QString()),
            QStringLiteral("second"));
}

TEST_F(IniFiles, EncodingsAreReadAndKept) {
  struct Case {
    const char* label;
    QByteArray bytes;
    QByteArray prefix;  // what the written file starts with
  };
  const QString mueller = QStringLiteral("M\u00fcller");
  QByteArray utf16le("\xFF\xFE", 2);
  for (char c : QByteArray("[A]\r\nName=M")) utf16le += QByteArray(1, c) + QByteArray(1, '\0');
  // The explicit length is needed because the second byte is zero and would otherwise end the
  // string early. In the big-endian text below the zero byte comes first.
  utf16le += QByteArray("\xFC\x00", 2);
  for (char c : QByteArray("ller\r\n")) utf16le += QByteArray(1, c) + QByteArray(1, '\0');
  QByteArray utf16be("\xFE\xFF", 2);
  for (char c : QByteArray("[A]\nName=M")) utf16be += QByteArray(1, '\0') + QByteArray(1, c);
  utf16be += QByteArray("\x00\xFC", 2);
  for (char c : QByteArray("ller\n")) utf16be += QByteArray(1, '\0') + QByteArray(1, c);

  // The expected prefix equals the whole input, since the added entry lands after it. This shows
  // that a write neither adds nor drops a byte order mark and does not convert the existing text.
  const Case cases[] = {
      {"utf-8", "[A]\nName=M\xC3\xBCller\n", "[A]\nName=M\xC3\xBCller\n"},
      {"utf-8 bom", "\xEF\xBB\xBF[A]\nName=M\xC3\xBCller\n", "\xEF\xBB\xBF[A]\nName=M\xC3\xBCller\n"},
      {"windows-1252", "[A]\r\nName=M\xFCller\r\n", "[A]\r\nName=M\xFCller\r\n"},
      {"utf-16le", utf16le, utf16le},
      {"utf-16be", utf16be, utf16be},
  };
  for (const Case& c : cases) {
    const QString name = Path("enc.ini");
    WriteBytes(name, c.bytes);
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Name"), QString()), mueller) << c.label;
    // This character exists in Windows-1252 as well, so no case here forces a change of encoding.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("\u00e9"));
    const QByteArray after = ReadBytes(name);
    EXPECT_TRUE(after.startsWith(c.prefix)) << c.label << ": " << after.toHex().constData();
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("Z"), QString()), QStringLiteral("\u00e9"))
        << c.label;
  }

  // A Windows-1252 file that gains a character outside the code page keeps it (UTF-8 with BOM).
  const QString name = Path("ansi.ini");
  WriteBytes(name, "[A]\r\nName=M\xFCller\r\n");
  TIniFile ini(name);
  ini.WriteString(QStringLiteral("A"), QStringLiteral("City"), QStringLiteral("\u041c\u043e\u0441\u043a\u0432\u0430"));
  EXPECT_TRUE(ReadBytes(name).startsWith("\xEF\xBB\xBF[A]\r\nName=M\xC3\xBCller\r\n"));
  // A second object has nothing remembered from the write, so it must recognise the new encoding
  // from the file alone.
  TIniFile again(name);
  EXPECT_EQ(again.ReadString(QStringLiteral("A"), QStringLiteral("Name"), QString()), mueller);
  EXPECT_EQ(again.ReadString(QStringLiteral("A"), QStringLiteral("City"), QString()),
            QStringLiteral("\u041c\u043e\u0441\u043a\u0432\u0430"));
}

TEST_F(IniFiles, ReadRules) {
  const QString name = Path("rules.ini");
  WriteBytes(name,
             "top=ignored\n"
             "[S]\n"
             "  Quoted = \"  spaced  \"\n"
             "Single='x'\n"
             "Half=\"x\n"
             ";Comment=1\n"
             "Plain line\n"
             "Dup=first\n"
             "dup=second\n"
             "Hex=0x10\n"
             "Dollar=$FF\n"
             "AllBits=$FFFFFFFF\n"
             "Neg=-42\n"
             "Big=99999999999\n"
             "Word=abc\n"
             "B1=1\n"
             "B2=TRUE\n"
             "B3=yes\n"
             "B4=False\n"
             "B5=0\n"
             "B6=7\n"
             "[Empty]\n");
  TExtIniFile ini(name);
  const QString s = QStringLiteral("S");
  // One matching pair of single or double quotes is removed and the spaces inside it are kept. A
  // lone quote, as in Half, remains part of the value.
  EXPECT_EQ(ini.ReadString(s, QStringLiteral("quoted"), QString()), QStringLiteral("  spaced  "));
  EXPECT_EQ(ini.ReadString(s, QStringLiteral("Single"), QString()), QStringLiteral("x"));
  EXPECT_EQ(ini.ReadString(s, QStringLiteral("Half"), QString()), QStringLiteral("\"x"));
  // A line starting with ";" is not an entry, even when it contains "=" and is asked for by its
  // full name.
  EXPECT_EQ(ini.ReadString(s, QStringLiteral(";Comment"), QStringLiteral("d")), QStringLiteral("d"));
  // With duplicate keys the first one counts, here "first" although "dup" follows in another case.
  EXPECT_EQ(ini.ReadString(s, QStringLiteral("Dup"), QString()), QStringLiteral("first"));
  // Entries above the first section header belong to no section, and an empty section name does
  // not reach them.
  EXPECT_EQ(ini.ReadString(QString(), QStringLiteral("top"), QStringLiteral("d")), QStringLiteral("d"));

  struct IntCase { const char* ident; qint32 expected; };
  // Both 0x and $ introduce hexadecimal. $FFFFFFFF fills all 32 bits and so reads as -1, while
  // 99999999999 does not fit and gives the default 5, as do a word and a missing key.
  for (IntCase c : {IntCase{"Hex", 16}, {"Dollar", 255}, {"AllBits", -1}, {"Neg", -42}, {"Big", 5},
                    {"Word", 5}, {"Missing", 5}}) {
    EXPECT_EQ(ini.ReadInteger(s, QString::fromLatin1(c.ident), 5), c.expected) << c.ident;
  }
  struct BoolCase { const char* ident; bool def; bool expected; };
  // Only 1, 0, true and false are recognised, the words in any case. B3 and B6 are tried with both
  // defaults to show that "yes" and 7 yield the default and not a fixed result.
  for (BoolCase c : {BoolCase{"B1", false, true}, {"B2", false, true}, {"B3", false, false}, {"B3", true, true},
                     {"B4", true, false}, {"B5", true, false}, {"B6", false, false}, {"B6", true, true},
                     {"Missing", true, true}, {"Missing", false, false}}) {
    EXPECT_EQ(ini.ReadBool(s, QString::fromLatin1(c.ident), c.def), c.expected) << c.ident << " " << c.def;
  }

  QStringList lines;
  // The list is rebuilt from the parsed entries and not from the raw lines: quotes and outer
  // spaces are gone, comments are left out, and a line without "=" appears as a name with an empty
  // value.
  ini.ReadSectionValues(s, lines);
  EXPECT_EQ(lines.value(0), QStringLiteral("Quoted=  spaced  "));
  EXPECT_TRUE(lines.contains(QStringLiteral("Plain line=")));
  EXPECT_EQ(lines.filter(QStringLiteral("Comment")).size(), 0);
  EXPECT_EQ(ini.ReadSectionFirstLine(s), QStringLiteral("Quoted=  spaced  "));
  // A section without entries and a missing section both give an empty string, so SectionExists is
  // needed to tell them apart.
  EXPECT_EQ(ini.ReadSectionFirstLine(QStringLiteral("Empty")), QString());
  EXPECT_EQ(ini.ReadSectionFirstLine(QStringLiteral("Nowhere")), QString());
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("empty")));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Nowhere")));
  EXPECT_TRUE(ini.ValueExists(s, QStringLiteral("WORD")));
  ini.ReadSections(lines);
  // Sections come in file order, including those without entries. The earlier content of the list
  // is replaced.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("S"), QStringLiteral("Empty")}));

  QStringList reduced{QStringLiteral("stale")};
  // The reduced form holds values only and drops the "stale" entry first. Comments take no place,
  // so index 3 is "Plain line", after Quoted, Single and Half.
  ini.ReadSectionValuesReduced(s, &reduced);
  EXPECT_EQ(reduced.value(0), QStringLiteral("  spaced  "));
  EXPECT_EQ(reduced.value(3), QString());  // "Plain line" has no value
  // A null list is accepted, and the call must simply return.
  ini.ReadSectionValuesReduced(s, nullptr);
}

TEST_F(IniFiles, WriteSectionValues) {
  const QString name = Path("sv.ini");
  WriteBytes(name, "[Keep]\nx=1\n[List]\nold=1\nother=2\n[After]\ny=2\n");
  TExtIniFile ini(name);
  // The call replaces the whole section, so old and other disappear while the neighbouring
  // sections stay. Each line is split at its first "=", which gives key A the value "B=C". A line
  // without "=" reads back with one added.
  ini.WriteSectionValues(QStringLiteral("list"),
                         QStringList{QStringLiteral("A=B=C"), QStringLiteral("NoEquals"), QStringLiteral("Z=")});
  QStringList lines;
  ini.ReadSectionValues(QStringLiteral("List"), lines);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("A=B=C"), QStringLiteral("NoEquals="), QStringLiteral("Z=")}));
  EXPECT_EQ(ini.ReadString(QStringLiteral("List"), QStringLiteral("A"), QString()), QStringLiteral("B=C"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Keep"), QStringLiteral("x"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("After"), QStringLiteral("y"), QString()), QStringLiteral("2"));

  // A single string acts as a list of one line.
  ini.WriteSectionValues(QStringLiteral("List"), QStringLiteral("Only=one"));
  ini.ReadSectionValues(QStringLiteral("List"), lines);
  EXPECT_EQ(lines, QStringList{QStringLiteral("Only=one")});
  // Writing an empty list removes the header too, so the section no longer exists afterwards.
  ini.WriteSectionValues(QStringLiteral("List"), QStringList());
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("List")));
}

TEST_F(IniFiles, EntriesThatWouldSpillIntoOtherLinesAreRefused) {
  const QString name = Path("inject.ini");
  WriteBytes(name, "[Database]\nUser=a\n");
  const QByteArray before = ReadBytes(name);
  TExtIniFile ini(name);
  const QString db = QStringLiteral("Database");
  // Written as it is, this value would end the User line and start an [Admin] section with its own
  // Password entry.
  EXPECT_THROW(ini.WriteString(db, QStringLiteral("User"), QStringLiteral("x\r\n[Admin]\r\nPassword=1")),
               EVardokError);
  // Reading splits at the first "=", so the key "a=b" would come back as key "a". A key such as
  // "[X]" would be taken for a section header.
  EXPECT_THROW(ini.WriteString(db, QStringLiteral("a=b"), QStringLiteral("1")), EVardokError);
  EXPECT_THROW(ini.WriteString(db, QStringLiteral("[X]"), QStringLiteral("1")), EVardokError);
  EXPECT_THROW(ini.WriteString(QStringLiteral("S\n[T"), QStringLiteral("k"), QStringLiteral("1")), EVardokError);
  EXPECT_THROW(ini.WriteSectionValues(db, QStringLiteral("A=1\r\nB=2")), EVardokError);
  // The refusals must happen before the file is touched, so five failed calls leave its bytes as
  // they were.
  EXPECT_EQ(ReadBytes(name), before);

  TExtMemIniFile mem;
  // The memory class refuses at WriteString already and does not wait for UpdateFile.
  EXPECT_THROW(mem.WriteString(db, QStringLiteral("User"), QStringLiteral("x\n[Admin]")), EVardokError);
}

TEST_F(IniFiles, FilePermissionsAndFailures) {
  const QString fresh = Path("new.ini");
  TIniFile ini(fresh);
  // Reading from a missing file yields the default and must not create the file.
  EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_FALSE(QFile::exists(fresh));
  ini.WriteString(QStringLiteral("S"), QStringLiteral("Password"), QStringLiteral("p"));
  // The mask keeps Qt's owner, group and other bits and drops the separate bits for the current
  // user, which Qt may report as well. A newly created file is readable and writable by its owner
  // only.
  EXPECT_EQ(QFile::permissions(fresh) & 0x7077, kOwnerOnly);
  EXPECT_EQ(ReadBytes(fresh), QByteArray("[S]\r\nPassword=p\r\n"));

  const QString shared = Path("shared.ini");
  WriteBytes(shared, "[S]\n");
  const auto mode = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  QFile::setPermissions(shared, mode);
  TIniFile(shared).WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
  // An existing file keeps its mode: the owner-only rule for new files must not take away read
  // access that others already have.
  EXPECT_EQ(QFile::permissions(shared) & 0x7077, mode);
  // The two files are new.ini and shared.ini, so a leftover from writing would raise the count.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left behind

  // Writing through a symbolic link updates the file it points to.
  const QString link = Path("link.ini");
  ASSERT_TRUE(QFile::link(shared, link));
  TIniFile(link).WriteString(QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("1"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  // The added lines end in LF because the target file already uses LF, unlike the CRLF of a file
  // created from nothing.
  EXPECT_EQ(ReadBytes(shared), QByteArray("[S]\nK=v\nL=1\n"));
  // This removes the link itself and not its target. Deleting L then brings shared.ini back to the
  // content that the last check of this test expects.
  QFile::remove(link);
  TIniFile(shared).DeleteKey(QStringLiteral("S"), QStringLiteral("L"));

  TIniFile nowhere(Path("missing-folder/x.ini"));
  // A missing folder is not created for an ini file, so the write throws.
  EXPECT_THROW(nowhere.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")), EVardokError);

  // The superuser can read files regardless of their mode, so the unreadable case cannot be set up
  // when running as root.
  if (geteuid() != 0) {
    // A file that cannot be read is not replaced by one holding only the new entry.
    QFile::setPermissions(shared, QFileDevice::WriteOwner);
    EXPECT_THROW(TIniFile(shared).WriteString(QStringLiteral("S"), QStringLiteral("X"), QStringLiteral("1")),
                 EVardokError);
    // Read access has to return before the comparison, since ReadBytes gives an empty result for a
    // file it cannot open.
    QFile::setPermissions(shared, mode);
    EXPECT_EQ(ReadBytes(shared), QByteArray("[S]\nK=v\n"));
  }
}

TEST_F(IniFiles, MemIniFile) {
  TExtMemIniFile mem;
  // The text mixes CRLF, LF and a lone CR, and each of them must end a line.
  mem.SetStringsFromString(QStringLiteral(
      "[Params]\r\nFILE1=x\r\nOther=y\r\nfile2=z\r\n[List]\nE0=a\nE2=c\nE3=d\r[Empty]"));
  QStringList list{QStringLiteral("stale")};
  // Collects the values, not the names, of the keys that begin with the given prefix in any case:
  // FILE1 and file2 match, Other does not.
  mem.CheckSectionParams(QStringLiteral("params"), QStringLiteral("file"), list);
  EXPECT_EQ(list, (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
  // The limit counts key numbers and not results: 3 tries E0, E1 and E2. The missing E1 is skipped
  // without ending the search, and E3 lies beyond the limit.
  mem.ReadListOfStrings(QStringLiteral("List"), QStringLiteral("E"), list, 3);
  EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
  // With a limit of 0 nothing is read, but the list is still emptied.
  mem.ReadListOfStrings(QStringLiteral("List"), QStringLiteral("E"), list, 0);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(mem.GetSectionString(QStringLiteral("Params")),
            QStringLiteral("[Params]\r\nFILE1=x\r\nOther=y\r\nfile2=z\r\n"));
  EXPECT_EQ(mem.GetSectionString(QStringLiteral("Empty")), QStringLiteral("[Empty]\r\n"));
  // The platform's Boolean rule: only a number other than 0 is true.
  mem.WriteString(QStringLiteral("Empty"), QStringLiteral("Flag"), QStringLiteral("true"));
  // The stored word "true" is not a number, so the default false is returned. TExtIniFile accepts
  // the same word as true, so the two classes cannot be swapped freely.
  EXPECT_FALSE(mem.ReadBool(QStringLiteral("Empty"), QStringLiteral("Flag"), false));
  // Text joins the lines with CRLF whatever breaks were loaded, and puts none after the last line.
  EXPECT_EQ(mem.Text(), QStringLiteral("[Params]\r\nFILE1=x\r\nOther=y\r\nfile2=z\r\n[List]\r\nE0=a\r\nE2=c\r\n"
                                       "E3=d\r\n[Empty]\r\nFlag=true"));

  // Nothing reaches the file before UpdateFile.
  const QString name = Path("mem.ini");
  WriteBytes(name, "; kept\n[A]\nk = 1\n");
  TExtMemIniFile file(name);
  file.WriteString(QStringLiteral("a"), QStringLiteral("K"), QStringLiteral("2"));
  file.WriteInteger(QStringLiteral("B"), QStringLiteral("n"), -3);
  EXPECT_EQ(ReadBytes(name), QByteArray("; kept\n[A]\nk = 1\n"));
  file.UpdateFile();
  // The file keeps its LF breaks, its comment and the spacing of "k = ", although the names were
  // given in another case. The new section is added at the end.
  EXPECT_EQ(ReadBytes(name), QByteArray("; kept\n[A]\nk = 2\n[B]\nn=-3\n"));
  file.DeleteKey(QStringLiteral("A"), QStringLiteral("k"));
  file.EraseSection(QStringLiteral("B"));
  // Deleting the last key leaves the header [A] in place, whereas EraseSection removes the header
  // of B together with its entries.
  EXPECT_EQ(file.Text(), QStringLiteral("; kept\r\n[A]"));
}

// ---- User registry settings ------------------------------------------------------------

class UserRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders cfg and vardok do not exist yet, so the first write in a test also has to create
    // them.
    FFile = FDir.filePath(QStringLiteral("cfg/vardok/registry.ini"));
    SetUserRegistryFileName(FFile);
  }
  // The file name outlives the fixture object, so an empty name switches back to the default
  // choice before the temporary folder is gone.
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QTemporaryDir FDir;
  QString FFile;
};

TEST_F(UserRegistry, ValuesReadBackAsWritten) {
  const QString sub = QStringLiteral("UserSettings\\");
  EXPECT_EQ(RegReadString(sub, QStringLiteral("Proxy"), QStringLiteral("Host"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_FALSE(QFile::exists(FFile));

  // Several of these would not survive as plain ini values: outer spaces and quotes would be
  // stripped, and line breaks would end the entry or even start a section. An empty text must also
  // come back as empty and not as the default.
  const QString texts[] = {
      QStringLiteral("plain value"),
      QString(),
      QStringLiteral("  leading and trailing  "),
      QStringLiteral("<?xml version=\"1.0\"?>\r\n<Root a=\"1\">\n\t<X/>\n</Root>\r\n"),
      QStringLiteral("\"quoted\""),
      QStringLiteral("hex:0a0b"),
      QStringLiteral("back\\slash \\n not a break"),
      QStringLiteral("[Params]\r\nPlugin=x\r\n"),
      QStringLiteral("control \x01 \x7f and \u00fc\u20ac"),
  };
  int i = 0;
  for (const QString& t : texts) {
    const QString ident = QStringLiteral("V%1").arg(i++);
    RegWriteString(sub, QStringLiteral("Proxy"), ident, t);
    EXPECT_EQ(RegReadString(sub, QStringLiteral("Proxy"), ident, QStringLiteral("d")), t) << ident.toStdString();
  }
  // Names an ini line cannot hold as they are.
  for (const QString& ident : {QStringLiteral("a=b"), QStringLiteral("[x]"), QStringLiteral(";c"),
                               QStringLiteral(" pad "), QStringLiteral("\"q")}) {
    RegWriteString(QStringLiteral("Folders"), QStringLiteral("Recent"), ident, ident + QStringLiteral("!"));
    // These names would otherwise be split, trimmed, or read as a header or comment, so they have
    // to be stored in another form and still be found by their original spelling.
    EXPECT_EQ(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), ident, QString()),
              ident + QStringLiteral("!"));
  }
  // Storing "a=b" must not create an entry that can be read under the name "a".
  EXPECT_EQ(RegReadString(QStringLiteral("Folders"), QStringLiteral("Recent"), QStringLiteral("a"), QStringLiteral("d")),
            QStringLiteral("d"));

  RegWriteInteger(sub, QStringLiteral("Proxy"), QStringLiteral("Port"), -8080);
  EXPECT_EQ(RegReadInteger(sub, QStringLiteral("Proxy"), QStringLiteral("Port"), 0), -8080);
  EXPECT_EQ(RegReadInteger(sub, QStringLiteral("Proxy"), QStringLiteral("V0"), 7), 7);  // not a number

  // The length is given because the data starts with a zero byte: three bytes, the six letters of
  // "stream" and CR LF make 11.
  const QByteArray blob("\x00\x01\xFEstream\r\n", 11);
  RegWriteStream(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("Tree"), blob);
  QByteArray read("pre");
  // The data is appended to the buffer, which keeps its "pre", and the result counts only the
  // bytes added. A result of 0 stands for an empty stream as well as a missing one.
  EXPECT_EQ(RegReadStream(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("Tree"), read), 11);
  EXPECT_EQ(read, QByteArray("pre") + blob);
  RegWriteStream(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("Empty"), QByteArray());
  EXPECT_EQ(RegReadStream(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("Empty"), read), 0);
  EXPECT_EQ(RegReadStream(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("None"), read), 0);
  // Binary entries are kept apart from texts: reading one as a string gives the default.
  EXPECT_EQ(RegReadString(QStringLiteral("Layouts\\"), QStringLiteral("Last"), QStringLiteral("Tree"),
                          QStringLiteral("d")),
            QStringLiteral("d"));

  // The file is a readable ini file, private to the user.
  const QByteArray bytes = ReadBytes(FFile);
  // Sub key and section join into one header, with a single backslash between them. Ordinary texts
  // are stored readably, and this file uses LF breaks.
  EXPECT_TRUE(bytes.contains("[UserSettings\\Proxy]\nV0=plain value\nV1=\n")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("Port=-8080\n"));
  EXPECT_EQ(QFile::permissions(FFile) & 0x7077, kOwnerOnly);
  // The folder created for the file is private too. It needs the execute bit so that its owner can
  // enter it.
  EXPECT_EQ(QFile::permissions(QFileInfo(FFile).absolutePath()) & 0x7077,
            kOwnerOnly | QFileDevice::ExeOwner);
}

TEST_F(UserRegistry, BooleansListsAndSections) {
  const QString sub = QStringLiteral("Database");
  const QString db = QStringLiteral("Main");
  RegWriteInteger(sub, db, QStringLiteral("Two"), 2);
  RegWriteBool(sub, db, QStringLiteral("On"), true);
  RegWriteBool(sub, db, QStringLiteral("Off"), false);
  struct Case { const char* ident; bool def; bool expected; };
  // The stored 2 is neither 0 nor 1, so the caller's default decides, as it does for a missing
  // entry.
  for (Case c : {Case{"Two", true, true}, {"Two", false, false}, {"Missing", true, true}, {"Missing", false, false},
                 {"On", false, true}, {"Off", true, false}}) {
    EXPECT_EQ(RegReadBool(sub, db, QString::fromLatin1(c.ident), c.def), c.expected) << c.ident;
  }

  QStringList list{QStringLiteral("stale")};
  RegWriteStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"),
                     QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")});
  // Reading stops at the first empty element, so "c" is not returned. ReadListOfStrings, by
  // contrast, passes over gaps.
  RegReadStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"), list, 100);
  EXPECT_EQ(list, QStringList{QStringLiteral("a")});

  QStringList ten;
  for (int i = 0; i < 10; ++i) ten << QString::number(i);
  RegWriteStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"), ten);
  // The limit is a number of elements: of the ten stored, 3 returns "0", "1" and "2".
  RegReadStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"), list, 3);
  EXPECT_EQ(list, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
  // Rewriting a shorter list leaves no stale numbers behind.
  RegWriteStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"),
                     QStringList{QStringLiteral("x")});
  RegReadStringList(QStringLiteral("Lists\\"), QStringLiteral("L"), QStringLiteral("E"), list, 255);
  EXPECT_EQ(list, QStringList{QStringLiteral("x")});

  // Key paths: sub key + section, case-insensitive, with keys below a key.
  RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN\\"), QStringLiteral("UserPalOpt"),
                 QStringLiteral("DefaultSignLIB"), QStringLiteral("lib"));
  // The path may be divided between sub key and section at another point, written in another case
  // and end in a backslash, and it still names the same key.
  EXPECT_EQ(RegReadString(QStringLiteral("childwindows\\"), QStringLiteral("grfmain\\userpalopt\\"),
                          QStringLiteral("defaultsignlib"), QString()),
            QStringLiteral("lib"));
  // No value was written to GRFMAIN itself: it exists because a key lies below it. GRF is only the
  // beginning of a name and does not count, so paths are compared by whole parts.
  EXPECT_TRUE(RegSectionExists(QStringLiteral("ChildWindows\\"), QStringLiteral("GRFMAIN")));
  EXPECT_FALSE(RegSectionExists(QStringLiteral("ChildWindows\\"), QStringLiteral("GRF")));

  // Clearing removes the keys below as well but leaves the key itself, which then holds an entry
  // called Empty with an empty text. That is why the read gives an empty string and not "d".
  RegClearSection(QStringLiteral("ChildWindows\\"), QStringLiteral("GRFMAIN"));
  EXPECT_TRUE(RegSectionExists(QStringLiteral("ChildWindows\\"), QStringLiteral("GRFMAIN")));
  EXPECT_FALSE(RegSectionExists(QStringLiteral("ChildWindows\\GRFMAIN\\"), QStringLiteral("UserPalOpt")));
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows\\"), QStringLiteral("GRFMAIN"), QStringLiteral("Empty"),
                          QStringLiteral("d")),
            QString());
  EXPECT_FALSE(RegSectionExists(QStringLiteral("Nothing"), QString()));
  // A line break in the key path would break the section header, so the write is refused.
  EXPECT_THROW(RegWriteString(QStringLiteral("Bad\n"), QStringLiteral("S"), QStringLiteral("I"), QString()),
               EVardokError);
}

TEST_F(UserRegistry, ActiveDSUserNameAndFileChoice) {
  EXPECT_EQ(GetActiveDSUserName(), QStringLiteral("ActiveDS not available"));
  RegWriteStringFixedKey(QString(), QStringLiteral("System\\"), QStringLiteral("ActiveDSUserName"),
                         QStringLiteral("jdoe"));
  // The name comes from the entry just written under [System]. Without it the function returns the
  // fixed text seen above.
  EXPECT_EQ(GetActiveDSUserName(), QStringLiteral("jdoe"));
  EXPECT_TRUE(ReadBytes(FFile).contains("[System]\nActiveDSUserName=jdoe\n"));

  // Without a set file name: the environment variable, else the XDG configuration folder.
  SetUserRegistryFileName(QString());
  const QString other = FDir.filePath(QStringLiteral("env.ini"));
  qputenv("VARDOK_REGISTRY_FILE", other.toLocal8Bit());
  EXPECT_EQ(UserRegistryFileName(), other);
  // The environment variable now points to a file that was never written, so the stored name is no
  // longer found, which shows that the choice is made anew for each call.
  EXPECT_EQ(GetActiveDSUserName(), QStringLiteral("ActiveDS not available"));
  qunsetenv("VARDOK_REGISTRY_FILE");
  // The environment belongs to the whole process, so the old value is saved here and put back at
  // the end for the tests that follow.
  const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("xdg")).toLocal8Bit());
  EXPECT_EQ(UserRegistryFileName(), FDir.filePath(QStringLiteral("xdg/vardok/registry.ini")));
  if (oldXdg.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldXdg);
}

TEST_F(UserRegistry, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Four threads each store 25 numbers in their own section of the same file. A write has to
      // keep what others stored in the meantime, so loading, changing and saving must not
      // interleave between threads.
      for (int i = 0; i < 25; ++i)
        RegWriteInteger(QStringLiteral("Threads\\"), QStringLiteral("T%1").arg(t), QStringLiteral("V%1").arg(i), i);
    });
  for (auto& th : threads) th.join();
  // The default -1 is never a written value, so a lost entry shows up as a mismatch.
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i)
      ASSERT_EQ(RegReadInteger(QStringLiteral("Threads\\"), QStringLiteral("T%1").arg(t), QStringLiteral("V%1").arg(i), -1), i);
}
