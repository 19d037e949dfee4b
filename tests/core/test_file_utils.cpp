/*
 * Checks the file helpers: name and path texts, collecting and copying files, temporary files,
 * tree deletion and access rights. Tests of pure text need no disk, while those that touch files
 * mostly share a fixture with a temporary folder of its own for each test. Small local helpers
 * prepare files and read back content, rights and times. Some tests change state of the whole
 * process, such as the file-creation mask or the root folder function, and must put it back for
 * the tests after them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_utils.h"
#include "core/vardok_error.h"

namespace {

// Creates missing parent folders first, so a test can name a nested path directly. A failed ASSERT
// leaves only this helper; the calling test carries on with the failure recorded.
void WriteFile(const QString& name, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(name).path());
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  f.write(bytes);
}

QByteArray ReadFile(const QString& name) {
  QFile f(name);
  // A marker rather than an empty array, so that a missing file and an empty one compare as
  // different.
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

// Gives the nine permission bits, following links, or 0 when the file can't be examined.
mode_t FileMode(const QString& name) {
  struct stat st {};
  if (::stat(QFile::encodeName(name).constData(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Sets the last-write time in seconds relative to a fixed moment.
void SetAge(const QString& name, int seconds) {
  const double base = 45000.5;  // 2023-03-15 12:00
  // File times count in days, so seconds are divided by 86400. A negative value makes the file
  // older than the base moment, a positive one newer.
  ASSERT_EQ(SetFileDateTime(name, base + seconds / 86400.0), 0);
}

// Googletest builds a new fixture object for each test, so each starts with an empty folder that
// goes away with it.
class FileUtilsTest : public ::testing::Test {
 protected:
  QString Path(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
  QTemporaryDir dir;
};

}  // namespace

TEST(FileNameParts, TextOperations) {
  struct Case {
    const char* path;
    const char* nameNoExt;
    const char* noExt;
    const char* extNoDot;
  };
  // Only the last dot of the last path part starts an extension: "archive.tar.gz" loses just "gz",
  // and the dot in the folder "data.d" doesn't count. A trailing dot is removed with an empty
  // extension. Both kinds of separator end a folder, also when mixed.
  const Case cases[] = {
      {"C:\\Data\\Layouts\\plan.vlo", "plan", "C:\\Data\\Layouts\\plan", "vlo"},
      {"/srv/data/archive.tar.gz", "archive.tar", "/srv/data/archive.tar", "gz"},
      {"/srv/data.d/noext", "noext", "/srv/data.d/noext", ""},
      {"mixed\\dir.x/file.", "file", "mixed\\dir.x/file", ""},
      {"plain", "plain", "plain", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractFileNameNoExt(QString::fromUtf8(c.path)), QString::fromUtf8(c.nameNoExt));
    EXPECT_EQ(RemoveFileExt(QString::fromUtf8(c.path)), QString::fromUtf8(c.noExt));
    EXPECT_EQ(ExtractFileExtNoDot(QString::fromUtf8(c.path)), QString::fromUtf8(c.extNoDot));
  }
  EXPECT_EQ(ChangeFileExtension(QStringLiteral("a/b.txt"), QStringLiteral(".bak")),
            QStringLiteral("a/b.bak"));
  // The only dot belongs to the folder, so the new extension is appended instead of replacing
  // "b/c".
  EXPECT_EQ(ChangeFileExtension(QStringLiteral("a.b/c"), QStringLiteral(".x")),
            QStringLiteral("a.b/c.x"));
  // A trailing delimiter is skipped, and a text without any delimiter is its own last folder.
  EXPECT_EQ(ExtractLastFolderName(QStringLiteral("C:\\Data\\Layouts\\")), QStringLiteral("Layouts"));
  EXPECT_EQ(ExtractLastFolderName(QStringLiteral("/srv/data/layouts")), QStringLiteral("layouts"));
  EXPECT_EQ(ExtractLastFolderName(QStringLiteral("Layouts")), QStringLiteral("Layouts"));
  EXPECT_EQ(MakeValidFileName(QStringLiteral("a.b,c:d")), QStringLiteral("a_b_c_d"));
  // Each of the 13 characters turns into one underscore, so the length stays the same. The dot is
  // among them, so an extension has to be added after this call, not before.
  EXPECT_EQ(MakeValidFileName(QStringLiteral("?<>|\"'*.,/\\:;ok")),
            QStringLiteral("_____________ok"));
}

// A name cut to what a file name holds counts UTF-8 bytes, head and tail included, and cuts
// only between whole characters.
TEST(FileNameParts, TextsFitAFileNameInBytes) {
  const QString drop = QString::fromUtf8("\U0001F4A7");  // four bytes, two code units
  // The room for the text is 255 bytes less head and tail: with ".xml" 251 bytes are left. Omega
  // takes two bytes, so 125 letters use 250 and the odd byte stays free. In the pair case 2 + 62 *
  // 4 + 4 gives 254, and one more drop would need 258. Where head and tail already fill 255 bytes,
  // nothing of the text remains. The 70 null characters are placeholders, each replaced by a drop.
  const struct {
    const char* Name;
    QString Head, Text, Tail, Fitted;
  } cases[] = {
      {"fits", "p_", "short", ".AGS", "short"},
      {"exactly 255", "", QString(251, u'L'), ".xml", QString(251, u'L')},
      {"one byte over", "", QString(252, u'L'), ".xml", QString(251, u'L')},
      {"two-byte letters", "", QString(150, QChar(0x03A9)), ".xml", QString(125, QChar(0x03A9))},
      {"a pair is not split", "", QString(2, u'L') + QString(70, QChar()).replace(QChar(), drop), ".AGS",
       QString(2, u'L') + QString(62, QChar()).replace(QChar(), drop)},
      {"head and tail take the room", QString(250, u'p'), "name", ".AGS!", ""},
  };
  for (const auto& c : cases) {
    const QString fitted = FitFileNameText(c.Head, c.Text, c.Tail);
    EXPECT_EQ(fitted, c.Fitted) << c.Name;
    // Measured on the joined name in UTF-8, since QString::size would count UTF-16 units and miss
    // the real length.
    EXPECT_LE((c.Head + fitted + c.Tail).toUtf8().size(), MaxFileNameBytes) << c.Name;
  }
}

TEST(FileNameParts, PathTexts) {
  // Only the separators change; the macro in front is left for a later expansion.
  EXPECT_EQ(NativePath(QStringLiteral("$%VARDOKROOT$\\LAYOUTS\\a.vlo")),
            QStringLiteral("$%VARDOKROOT$/LAYOUTS/a.vlo"));
  EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
  EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("C:\\a\\")), QStringLiteral("C:\\a\\"));
  // An empty path must stay empty, because a delimiter added to it would name the root folder.
  EXPECT_EQ(IncludeTrailingPathDelimiter(QString()), QString());
  // Removes the whole run of delimiters, but the root keeps its one, as an empty text would no
  // longer name it.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/a//")), QStringLiteral("/a"));
  EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
  // Backslashes become slashes before the path is cleaned: the doubled one collapses, "x/.."
  // cancels out and "." drops away.
  EXPECT_EQ(CleanPath(QStringLiteral("/data\\\\x/../y/./z")), QStringLiteral("/data/y/z"));
  EXPECT_TRUE(PathIsUnder(QStringLiteral("/data/x/y"), QStringLiteral("/data/")));
  // A folder counts as lying under itself, with or without the trailing delimiter.
  EXPECT_TRUE(PathIsUnder(QStringLiteral("/data"), QStringLiteral("/data/")));
  // Whole path parts are compared, so a folder that merely begins with the same letters is
  // outside.
  EXPECT_FALSE(PathIsUnder(QStringLiteral("/database/x"), QStringLiteral("/data")));
  // ".." is resolved before the comparison; a plain prefix test would accept this path.
  EXPECT_FALSE(PathIsUnder(QStringLiteral("/data/../etc/passwd"), QStringLiteral("/data/")));
  EXPECT_FALSE(PathIsUnder(QStringLiteral("/DATA/x"), QStringLiteral("/data/")));
}

TEST(FileNameParts, ShortenPathForDisplay) {
  const QString p = QStringLiteral("C:\\a\\b\\c\\file.txt");
  // The length decides whether to shorten, not how long the result is. Start, last folder and file
  // name are kept, so this one still has 17 characters although 10 were asked for.
  EXPECT_EQ(ShortenPathForDisplay(p, 10), QStringLiteral("C:\\...\\c\\file.txt"));
  EXPECT_EQ(ShortenPathForDisplay(p, 100), p);
  // Exactly the maximum length is shortened, one more is not.
  EXPECT_EQ(ShortenPathForDisplay(p, p.size()), QStringLiteral("C:\\...\\c\\file.txt"));
  EXPECT_EQ(ShortenPathForDisplay(p, p.size() + 1), p);
  // With a single folder there is nothing in the middle to leave out, so the path stays whole even
  // for a limit of 1.
  EXPECT_EQ(ShortenPathForDisplay(QStringLiteral("C:\\a\\file.txt"), 1),
            QStringLiteral("C:\\a\\file.txt"));
  EXPECT_EQ(ShortenPathForDisplay(QStringLiteral("/srv/a/b/c/file.txt"), 5),
            QStringLiteral("/srv/.../c/file.txt"));
  // A path ending in a delimiter has an empty file name, and its last folder is still kept.
  EXPECT_EQ(ShortenPathForDisplay(QStringLiteral("/srv/a/b/c/"), 5), QStringLiteral("/srv/.../c/"));
}

TEST(FileNameParts, RelativeFileNames) {
  struct Case {
    const char* base;
    const char* target;
    const char* relative;
  };
  // The base is a file name, so the way starts in its folder: from "/data/layouts/x/" to "/data/"
  // takes two steps up. Results use "/" even when both inputs are written with backslashes.
  const Case cases[] = {
      {"/data/layouts/a.vlo", "/data/layouts/b.png", "b.png"},
      {"/data/layouts/a.vlo", "/data/images/sub/b.png", "../images/sub/b.png"},
      {"/data/layouts/x/a.vlo", "/data/b.png", "../../b.png"},
      {"C:\\data\\layouts\\a.vlo", "C:\\data\\img\\b.png", "../img/b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const QString rel = ExtractRelativeFileName(QString::fromUtf8(c.base), QString::fromUtf8(c.target));
    EXPECT_EQ(rel, QString::fromUtf8(c.relative));
    // Expanding the relative name again gives the target back.
    EXPECT_EQ(ExpandRelativeFileName(QString::fromUtf8(c.base), rel),
              NativePath(QString::fromUtf8(c.target)));
  }
  // An absolute name ignores the base but is still cleaned of "." and "..".
  EXPECT_EQ(ExpandRelativeFileName(QStringLiteral("/data/a.vlo"), QStringLiteral("/abs/./x/../b.png")),
            QStringLiteral("/abs/b.png"));
  // A base without a folder part adds nothing, so the name is returned as it is.
  EXPECT_EQ(ExpandRelativeFileName(QStringLiteral("a.vlo"), QStringLiteral("b.png")),
            QStringLiteral("b.png"));
}

TEST_F(FileUtilsTest, CollectFilesSortsAndDropsDuplicates) {
  WriteFile(Path("A/z.SGN"), "1");
  WriteFile(Path("A/b.sym"), "1");
  WriteFile(Path("A/c.txt"), "1");
  WriteFile(Path("A/sub/d.sgn"), "1");
  WriteFile(Path("B/a.SYM"), "1");
  // The list has blanks around a separator, a trailing delimiter, a folder that doesn't exist and
  // a repeated one; none of these may cause an error or a second entry.
  const QString folders = Path("A") + QStringLiteral(" ; ") + Path("B/") + QLatin1Char(';') +
                          Path("missing") + QLatin1Char(';') + Path("A");
  QStringList list{QStringLiteral("old")};
  // Masks ignore case, so z.SGN fits both "*.SGN" and "*.sgn" and must still appear once. The
  // empty mask between the two semicolons adds nothing, and the old entry of the list is replaced.
  CollectFiles(folders, QStringLiteral("*.SGN;*.SYM;;*.sgn"), list, false);
  EXPECT_EQ(list, (QStringList{Path("A/b.sym"), Path("A/z.SGN"), Path("B/a.SYM")}));

  CollectFiles(Path("A"), QStringLiteral("*.sgn"), list, true);
  // Sorting goes by the full path, which puts "A/sub/d.sgn" before "A/z.SGN".
  EXPECT_EQ(list, (QStringList{Path("A/sub/d.sgn"), Path("A/z.SGN")}));

  // Stored folder texts with "\" are read as native paths.
  CollectFiles(NativePath(Path("B")).replace(QLatin1Char('/'), QLatin1Char('\\')),
               QStringLiteral("*.sym"), list, false);
  EXPECT_EQ(list, QStringList{Path("B/a.SYM")});

  // A folder that was named but is missing empties the list, so no files of an earlier search
  // remain in it.
  CollectFiles(Path("missing"), QStringLiteral("*.*"), list, false);
  EXPECT_TRUE(list.isEmpty());

  // An empty folder text is different: the list is left as the caller passed it.
  list = QStringList{QStringLiteral("kept")};
  CollectFiles(QString(), QStringLiteral("*.*"), list, true);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
}

TEST_F(FileUtilsTest, AddSubFolders) {
  QDir().mkpath(Path("R/one/deep"));
  QDir().mkpath(Path("R/two"));
  QDir().mkpath(Path("R/.hidden/inner"));
  // The link points back to the parent, so a recursion that followed it would not come to a
  // natural end.
  QFile::link(Path("R"), Path("R/two/loop"));
  QStringList list{QStringLiteral("first")};
  AddSubFolders(Path("R"), list, false, false);
  // New folders are appended to what the list held, and without recursion "deep" is left out.
  EXPECT_EQ(list, (QStringList{QStringLiteral("first"), Path("R/one"), Path("R/two")}));

  list.clear();
  AddSubFolders(Path("R/"), list, true, false);
  // The link itself is listed but not entered. Hidden folders and what lies in them are left out
  // as well.
  EXPECT_EQ(list, (QStringList{Path("R/one"), Path("R/one/deep"), Path("R/two"), Path("R/two/loop")}));

  list.clear();
  // The last argument lets hidden folders in, and the recursion then descends into them too.
  AddSubFolders(Path("R"), list, true, true);
  EXPECT_TRUE(list.contains(Path("R/.hidden/inner")));
}

TEST_F(FileUtilsTest, CopyFileByMode) {
  struct Case {
    const char* name;
    int mode;
    bool targetExists;
    int targetAge;  // seconds relative to the source
    bool copies;
  };
  // With the target present, mode 0 copies unless the target is newer, mode 1 only if the target
  // is older, and mode 2 even over a newer one. Mode 3 leaves a target of the same time alone. A
  // missing target is copied in the modes tried here.
  const Case cases[] = {
      {"missing target, mode 5", 5, false, 0, true},
      {"missing target, mode 1", 1, false, 0, true},
      {"same time, mode 0", 0, true, 0, true},
      {"same time, mode 1", 1, true, 0, false},
      {"older target, mode 1", 1, true, -10, true},
      {"newer target, mode 0", 0, true, 10, false},
      {"newer target, mode 2", 2, true, 10, true},
      {"same time, mode 3", 3, true, 0, false},
  };
  const QString source = Path("src/file.dat");
  WriteFile(source, "new content");
  SetAge(source, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = Path(QStringLiteral("out/%1/file.dat").arg(c.mode));
    // Clears what the case before left behind. The missing-target cases thus also show that the
    // copy creates the folders it needs.
    QDir(Path("out")).removeRecursively();
    if (c.targetExists) {
      WriteFile(target, "old");
      SetAge(target, c.targetAge);
    }
    EXPECT_EQ(CopyFileByMode(source, target, c.mode), c.copies);
    EXPECT_EQ(ReadFile(target), c.copies ? QByteArray("new content") : QByteArray("old"));
  }
  // A missing source gives false instead of an exception, and no empty target may be left behind.
  EXPECT_FALSE(CopyFileByMode(Path("nothing"), Path("out/x"), 2));
  EXPECT_FALSE(QFileInfo::exists(Path("out/x")));
}

TEST_F(FileUtilsTest, CopyFileOverwrite) {
  const QString source = Path("secret.set");
  const QString target = Path("copy.set");
  WriteFile(source, "key=value");
  ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0600), 0);
  // An hour before the base moment, so a copy that got the current time instead would be noticed
  // below.
  SetAge(source, -3600);
  WriteFile(target, "old");
  // The target is made read-only to show that the copy replaces it all the same.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);

  CopyFileOverwrite(source, target);
  EXPECT_EQ(ReadFile(target), QByteArray("key=value"));
  // Read-only cleared, but a private source stays private; the time travels with the copy.
  EXPECT_EQ(FileMode(target), mode_t(0600));
  EXPECT_EQ(GetFileDateTime(target), GetFileDateTime(source));
  // A source readable by all is copied so far as the file-creation mask allows: under the
  // service's mask the copy is its owner's only.
  ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);
  // The mask belongs to the whole process. With 022 the source mode 0644 passes unchanged; with
  // 077 it becomes 0600. The old mask is put back at the end of this block.
  const mode_t old = ::umask(022);
  CopyFileOverwrite(source, target);
  EXPECT_EQ(FileMode(target), mode_t(0644));
  ::umask(077);
  // Reading the mask must not alter it: if it were left at 0, the next copy would come out as 0644
  // instead of 0600.
  EXPECT_EQ(FileCreationMask(), mode_t(077));
  CopyFileOverwrite(source, target);
  EXPECT_EQ(FileMode(target), mode_t(0600));
  ::umask(old);

  try {
    CopyFileOverwrite(Path("none"), target);
    FAIL() << "missing source";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1044);
    EXPECT_TRUE(e.Message().contains(Path("none")));
  }
  try {
    CopyFileOverwrite(source, Path("no/such/folder/x.set"));
    FAIL() << "missing target folder";
  } catch (const EVardokError& e) {
    ASSERT_FALSE(e.Errors().isEmpty());
    // The last entry names the target, and at least one entry comes before it, so the error keeps
    // its cause along with the place where it happened.
    EXPECT_TRUE(e.Errors().last().contains(Path("no/such/folder/x.set")));
    EXPECT_GE(e.Errors().size(), 2);
  }
  // Neither failed copy may have harmed the target of the earlier one.
  EXPECT_EQ(ReadFile(target), QByteArray("key=value"));
}

TEST_F(FileUtilsTest, CheckFileCreatableKeepsExistingFiles) {
  const QString existing = Path("keep.txt");
  WriteFile(existing, "precious");
  // The check needs write access but must not truncate, or asking about a file would destroy it.
  CheckFileCreatable(existing);
  EXPECT_EQ(ReadFile(existing), QByteArray("precious"));

  const QString fresh = Path("fresh.txt");
  CheckFileCreatable(fresh);
  // A file made only to try out the folder has to be gone again afterwards.
  EXPECT_FALSE(QFileInfo::exists(fresh));

  try {
    CheckFileCreatable(Path("missing/dir/f.txt"));
    FAIL() << "missing folder";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1709);
  }
  // Root may write to files whatever their permission bits, so the refusal can be tested only as
  // another user.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0444), 0);
    EXPECT_THROW(CheckFileCreatable(existing), EVardokError);
    EXPECT_EQ(ReadFile(existing), QByteArray("precious"));
  }
}

TEST_F(FileUtilsTest, SmallFileOperations) {
  // ForceFileDirectory creates the folder part, also of a stored "\" path.
  const QString nested = Path("x/y/z.txt");
  ForceFileDirectory(QString(nested).replace(QLatin1Char('/'), QLatin1Char('\\')));
  EXPECT_TRUE(FolderExists(Path("x/y")));
  try {
    // A bare name has no folder to create, which is reported as an error rather than silently
    // taken as done.
    ForceFileDirectory(QStringLiteral("bare.txt"));
    FAIL() << "no folder part";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2759);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("bare.txt")));
  }

  AppendLineToFile(nested, QStringLiteral("Größe"));
  AppendLineToFile(nested, QStringLiteral("2"));
  // Lines are written as UTF-8 with CR LF, also on Linux: 5 letters in 7 bytes plus 2, then 1 plus
  // 2, which makes the 12 bytes below. The literal is split so that the "e" isn't read as another
  // hex digit of \x9F.
  EXPECT_EQ(ReadFile(nested), QByteArray("Gr\xC3\xB6\xC3\x9F" "e\r\n2\r\n"));
  EXPECT_EQ(GetFileSizeByName(nested), 12);
  EXPECT_EQ(GetFileSizeByName(Path("none")), -1);
  // A folder gives -1 like a missing file, so 0 always means an empty file.
  EXPECT_EQ(GetFileSizeByName(Path("x")), -1);

  // The file exists with 12 bytes at this point, so the call has to truncate it and not just
  // create one.
  CreateEmptyFile(nested);
  EXPECT_EQ(GetFileSizeByName(nested), 0);

  EXPECT_EQ(MoveFileChangeExt(nested, QStringLiteral(".bak")), Path("x/y/z.bak"));
  EXPECT_TRUE(QFileInfo::exists(Path("x/y/z.bak")));
  EXPECT_TRUE(TryDeleteFile(Path("x/y/z.bak")));
  // Deleting again reports false without an exception, and a folder is refused in the same way.
  EXPECT_FALSE(TryDeleteFile(Path("x/y/z.bak")));
  EXPECT_FALSE(TryDeleteFile(Path("x/y")));

  const double when = 45000.25;  // 2023-03-15 06:00 local time
  WriteFile(nested, "t");
  EXPECT_EQ(SetFileDateTime(nested, when), 0);
  // The unit is days, so the tolerance of 1e-9 is just under a tenth of a millisecond.
  EXPECT_NEAR(GetFileDateTime(nested), when, 1e-9);
  // The setter returns the system error number, 0 on success, while the getter signals a missing
  // file with NaN. NaN compares unequal to everything, so callers have to test with isnan.
  EXPECT_EQ(SetFileDateTime(Path("none"), when), ENOENT);
  EXPECT_TRUE(std::isnan(GetFileDateTime(Path("none"))));
}

TEST_F(FileUtilsTest, DeleteFolderTreeUnlinksLinkedFolders) {
  WriteFile(Path("outside/keep.txt"), "k");
  WriteFile(Path("tree/a/b/c.txt"), "c");
  ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/a/link")));
  ASSERT_TRUE(QFile::link(Path("outside"), Path("direct")));
  DeleteFolderTree(Path("tree"));
  EXPECT_FALSE(QFileInfo::exists(Path("tree")));
  // With the trailing slash the system would resolve the link to its target, so the slash has to
  // go before the link is looked at. Otherwise the outside folder would be emptied.
  DeleteFolderTree(Path("direct/"));
  // isSymLink looks at the link itself, whereas exists() would follow it to the folder outside,
  // which is still there.
  EXPECT_FALSE(QFileInfo(Path("direct")).isSymLink());
  EXPECT_EQ(ReadFile(Path("outside/keep.txt")), QByteArray("k"));
  // A folder that isn't there counts as already deleted and raises no error.
  DeleteFolderTree(Path("never-there"));
}

TEST_F(FileUtilsTest, VariantBytes) {
  QByteArray all;
  // All byte values, zero and line ends included, so that a text conversion or a stop at the first
  // zero byte would change the result.
  for (int i = 0; i < 256; ++i) all.append(char(i));
  const QString name = Path("bytes.bin");
  SaveVariantBytesToFile(name, QVariant(all));
  const QVariant back = LoadFileToVariantBytes(name);
  EXPECT_EQ(back.typeId(), QMetaType::QByteArray);
  EXPECT_EQ(back.toByteArray(), all);
  // A variant that holds a string is refused before the file is opened for writing: the next line
  // still finds the old 256 bytes.
  EXPECT_THROW(SaveVariantBytesToFile(name, QVariant(QStringLiteral("text"))), EVardokError);
  EXPECT_EQ(LoadFileToVariantBytes(name).toByteArray(), all);
  EXPECT_THROW(LoadFileToVariantBytes(Path("none")), EVardokError);
}

TEST_F(FileUtilsTest, TemporaryFiles) {
  EXPECT_TRUE(GetTempFolder().endsWith(QLatin1Char('/')));
  // The file is created at once, empty and with rights for its owner only. As it exists, the next
  // call has to find another name.
  const QString temp = GetTempFileNameChecked();
  EXPECT_TRUE(ExtractFileName(temp).startsWith(QStringLiteral("VAR")));
  EXPECT_EQ(GetFileSizeByName(temp), 0);
  EXPECT_EQ(FileMode(temp), mode_t(0600));
  const QString second = GetTempFileNameChecked();
  EXPECT_NE(second, temp);
  EXPECT_TRUE(TryDeleteFile(second));

  // The extension may come with or without its dot, and the folder with or without its delimiter;
  // neither may end up doubled or missing.
  const QString a = BuildTempFileName(dir.path(), QStringLiteral("tmp"));
  const QString b = BuildTempFileName(dir.path() + QLatin1Char('/'), QStringLiteral(".tmp"));
  EXPECT_TRUE(a.endsWith(QStringLiteral(".tmp")));
  EXPECT_TRUE(b.endsWith(QStringLiteral(".tmp")));
  EXPECT_NE(a, b);
  EXPECT_TRUE(ExtractFileName(a).contains(QRegularExpression(QStringLiteral("^VARDOK_[0-9A-F]{32}\\.tmp$"))));
  EXPECT_EQ(ExtractFilePath(a), dir.path() + QLatin1Char('/'));
  EXPECT_EQ(ExtractFileExt(BuildTempFileName(dir.path(), QString())), QString());
  // Only a name is built here, no file is created, in contrast to GetTempFileNameChecked.
  EXPECT_FALSE(QFileInfo::exists(a));

  CreateTempFilesList();
  TempFilesList->append(temp);
  // An entry whose file is already gone must not stop the clean-up of the others.
  TempFilesList->append(Path("already-gone"));
  DeleteTempFiles();
  EXPECT_FALSE(QFileInfo::exists(temp));
  // The list itself is given up too, so it has to be created again before anything is added to it.
  EXPECT_EQ(TempFilesList, nullptr);
}

TEST_F(FileUtilsTest, FindFileIgnoreCase) {
  WriteFile(Path("Config/Vardok.ini"), "x");
  // Two names that differ only in case need a file system that tells them apart.
  WriteFile(Path("exact/VARDOK.INI"), "x");
  WriteFile(Path("exact/vardok.ini"), "x");
  // Folder names are matched without regard to case as well, not just the file name, and "\" is
  // accepted as a separator.
  EXPECT_EQ(FindFileIgnoreCase(Path("CONFIG\\VARDOK.INI")), Path("Config/Vardok.ini"));
  EXPECT_EQ(FindFileIgnoreCase(Path("config/")), Path("Config/"));
  // The exact spelling wins over a case variant.
  EXPECT_EQ(FindFileIgnoreCase(Path("exact/vardok.ini")), Path("exact/vardok.ini"));
  // Without a match the asked name comes back as it was given. Its folder keeps the spelling
  // "config" and isn't half corrected to "Config".
  EXPECT_EQ(FindFileIgnoreCase(Path("config/missing.ini")), Path("config/missing.ini"));
}

// Configured files of the program data: relative paths and the macro lie below the folder;
// any path outside it is refused as a macro path that leaves the folder is.
TEST(ProgramDataPaths, StayInsideTheProgramDataFolder) {
  // The function is global, so it is reset below; otherwise later tests would expand their paths
  // against this folder.
  SetRootMacroFolderFunc([] { return QStringLiteral("/data/vardok/"); });
  EXPECT_EQ(ExpandProgramDataPath(QStringLiteral("maps/dgm.tif")), QStringLiteral("/data/vardok/maps/dgm.tif"));
  EXPECT_EQ(ExpandProgramDataPath(QStringLiteral("$%VARDOKROOT$\\SYSLIB\\geo.vlq")), QStringLiteral("/data/vardok/SYSLIB/geo.vlq"));
  EXPECT_EQ(ExpandProgramDataPath(QStringLiteral("/data/vardok/pos.shp")), QStringLiteral("/data/vardok/pos.shp"));
  // An empty setting stays empty and doesn't turn into the program data folder itself.
  EXPECT_EQ(ExpandProgramDataPath(QString()), QString());
  // The third one starts inside but leaves again: "/data/vardok/maps/../../x.tif" is
  // "/data/x.tif". The check therefore has to work on the resolved path.
  for (const char* outside : {"/etc/passwd", "../secret.tif", "maps/../../x.tif", "$%VARDOKROOT$\\..\\x.tif"}) {
    try {
      ExpandProgramDataPath(QString::fromLatin1(outside));
      // Doesn't end the test as FAIL would, so the remaining paths are still tried.
      ADD_FAILURE() << outside;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 4401) << outside;
    }
  }
  SetRootMacroFolderFunc(nullptr);
  // Without a root folder there is nothing to stay inside, and the path passes unchanged.
  EXPECT_EQ(ExpandProgramDataPath(QStringLiteral("/etc/x")), QStringLiteral("/etc/x"));
}

namespace {

// Uses lstat, so a link would give its own mode and not that of its target. The mask 07777 also
// takes in the set-id and sticky bits, so these would show in a comparison.
mode_t ModeOf(const QString& APath) {
  struct stat st {};
  return ::lstat(QFile::encodeName(APath).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

// A folder tree loses the rights of group and others, folders keep their owner's search
// right; a link in it is not followed, so what it names outside keeps its rights.
TEST(RestrictTreeToOwner, TakesOthersRightsAndFollowsNoLink) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString root = dir.filePath(QStringLiteral("data"));
  const QString outside = dir.filePath(QStringLiteral("outside.txt"));
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/sub/deeper")));
  for (const QString& file : {root + QStringLiteral("/a.ini"), root + QStringLiteral("/sub/deeper/b.sqlite"), outside}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/sub/link.txt")));
  // Rights are set explicitly because those given at creation depend on the file-creation mask.
  // From 0775 the folders must come to 0700, from 0664 the files to 0600.
  for (const QString& path : {root, root + QStringLiteral("/sub"), root + QStringLiteral("/sub/deeper")})
    ::chmod(QFile::encodeName(path).constData(), 0775);
  for (const QString& path : {root + QStringLiteral("/a.ini"), root + QStringLiteral("/sub/deeper/b.sqlite"), outside})
    ::chmod(QFile::encodeName(path).constData(), 0664);
  RestrictTreeToOwner(root);
  for (const QString& path : {root, root + QStringLiteral("/sub"), root + QStringLiteral("/sub/deeper")})
    EXPECT_EQ(ModeOf(path), mode_t(0700)) << path.toStdString();
  for (const QString& path : {root + QStringLiteral("/a.ini"), root + QStringLiteral("/sub/deeper/b.sqlite")})
    EXPECT_EQ(ModeOf(path), mode_t(0600)) << path.toStdString();
  // The link in the tree names this file, and chmod follows links, so a walk that didn't leave
  // links out would have changed it.
  EXPECT_EQ(ModeOf(outside), mode_t(0664));
  // One file alone.
  ::chmod(QFile::encodeName(outside).constData(), 0644);
  RestrictTreeToOwner(outside);
  EXPECT_EQ(ModeOf(outside), mode_t(0600));
}
