// Build updates: finding the last update of a file, equality of two updates, and
// the stored form of the history.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/user_registry.h"
#include "exchange/settings/build_updates.h"
#include "exchange/publication/publication.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Checks the update history in memory and on disk: searching, comparing and storing it, and
// carrying out its file actions. A history holds updates, an update holds a list of file actions,
// and an action copies one file from the update folder to a place derived from its name. The first
// fixture needs only registered classes. The second builds a program-data folder and a registry
// file of its own, since actions write files and the local list is kept there. The last test
// compares build numbers alone.
class BuildUpdates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }

  static TVClass_BuildUpdate* Add(TVClass_BuildUpdates& U, const QString& AVersion,
                                  const QString& ABuildNr, QStringList AFiles) {
    TVClass_BuildUpdate* b = U.AddBuildUpdate();
    b->SetVersion(AVersion);
    b->SetBuildNr(ABuildNr);
    // Time is the same for each update made here, so two updates differ only where a test makes
    // them differ. The backup folder follows the build number.
    b->SetBuildTime(45000.5);
    b->SetBackupFolder(QStringLiteral("C:\\Backup\\") + ABuildNr);
    for (const QString& f : AFiles) b->UpdateActions()->AddUpdateAction(f);
    return b;
  }
};

TEST_F(BuildUpdates, ClassesAreRegisteredUnderTheirPersistentIds) {
  // The numbers are written out on purpose: they are the persistent ids, and a changed
  // registration should fail here before stored data can no longer be read.
  EXPECT_EQ(GetVardokClass(903), TVClass_UpdateAction::StaticClass());
  EXPECT_EQ(GetVardokClass(904), TVClass_UpdateActions::StaticClass());
  EXPECT_EQ(GetVardokClass(905), TVClass_BuildUpdate::StaticClass());
  EXPECT_EQ(GetVardokClass(906), TVClass_BuildUpdates::StaticClass());
  EXPECT_EQ(GetVardokClass(1184), TVClass_Publication::StaticClass());
}

TEST_F(BuildUpdates, LastUpdateOfAFileSearchesBackwardsAndSkips) {
  auto U = TVClass_BuildUpdates::CreateRoot();
  // Build 101 has no matching file and is passed over, so its pointer is not kept. Skip counts
  // matches, not updates: for vardok.exe skip 0 gives 103, skip 1 gives 102 and skip 2 gives 100.
  TVClass_BuildUpdate* b1 = Add(*U, "5.1", "100", {"bin\\vardok.exe", "VARDOK.INI"});
  Add(*U, "5.1", "101", {"help.chm"});
  TVClass_BuildUpdate* b3 = Add(*U, "5.2", "102", {"vardok.exe"});
  TVClass_BuildUpdate* b4 = Add(*U, "5.2", "103", {"x", "old\\vardok.exe.bak"});

  struct Case {
    const char* File;
    qint32 Skip;
    TVClass_BuildUpdate* Expected;
  };
  // Build 103 matches through old\vardok.exe.bak, since the name may stand anywhere in the file
  // name. A negative skip works like 0, and skipping more matches than there are gives null.
  const Case cases[] = {
      {"vardok.exe", 0, b4},  {"vardok.exe", 1, b3}, {"vardok.exe", 2, b1},
      {"vardok.exe", 3, nullptr}, {"vardok.exe", -2, b4},
      {"VARDOK.EXE", 0, nullptr},  // case-sensitive
      {"INI", 0, b1},               // a part of the name is enough
      {"", 0, nullptr},             // the empty name is in no file name
      {"missing", 0, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U->GetLastUpdateByUpdateFile(QString::fromLatin1(c.File), c.Skip), c.Expected)
        << c.File << " skip " << c.Skip;
  auto empty = TVClass_BuildUpdates::CreateRoot();
  EXPECT_EQ(empty->GetLastUpdateByUpdateFile("vardok.exe", 0), nullptr);
}

TEST_F(BuildUpdates, EqualUpdatesAgreeInEveryPartButTheBackupFolder) {
  auto U = TVClass_BuildUpdates::CreateRoot();
  TVClass_BuildUpdate* a = Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
  TVClass_BuildUpdate* b = Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
  // The backup folder is the one part left out of the comparison, so this change must not matter.
  b->SetBackupFolder("elsewhere");
  EXPECT_TRUE(a->IsEqual(b));
  EXPECT_TRUE(b->IsEqual(a));
  EXPECT_FALSE(a->IsEqual(nullptr));

  // Each entry changes one part. The time moves from noon to 18:00 of the same day (.5 to .75), so
  // the time of day counts, and the last entry only swaps two files, so their order counts too.
  const std::function<void(TVClass_BuildUpdate*)> changes[] = {
      [](TVClass_BuildUpdate* x) { x->SetVersion("5.2"); },
      [](TVClass_BuildUpdate* x) { x->SetBuildNr("101"); },
      [](TVClass_BuildUpdate* x) { x->SetBuildTime(45000.75); },
      [](TVClass_BuildUpdate* x) { x->UpdateActions()->AddUpdateAction("b.dll"); },
      [](TVClass_BuildUpdate* x) {
        static_cast<TVClass_UpdateAction*>(x->UpdateActions()->CollectionItemClass(1))
            ->SetFileName("c.dll");
      },
      [](TVClass_BuildUpdate* x) { x->UpdateActions()->Exchange(0, 1); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // A fresh update per change keeps the changes from adding up, so a failure points to exactly
    // one part.
    TVClass_BuildUpdate* c = Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
    changes[i](c);
    EXPECT_FALSE(a->IsEqual(c)) << "change " << i;
    // Asked from both sides, because a comparison that walks only its own list would miss an extra
    // file in the other one.
    EXPECT_FALSE(c->IsEqual(a)) << "change " << i;
  }
}

TEST_F(BuildUpdates, HistoryRoundTripsThroughTheBinaryStream) {
  auto U = TVClass_BuildUpdates::CreateRoot();
  Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
  // An update without files is included so that an empty inner list is stored and read as well.
  Add(*U, "5.2", "102", {});
  TVardokStream s;
  U->SaveVardokClassToStream(s);
  // Writing leaves the position at the end of the stream; without going back there would be
  // nothing to read.
  s.SetPosition(0);
  auto back = TVClass_BuildUpdates::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Count(), 2);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(U.get()));
  auto* first = static_cast<TVClass_BuildUpdate*>(back->CollectionItemClass(0));
  // Checked by itself because IsEqual would not notice a lost backup folder.
  EXPECT_EQ(first->BackupFolder(), "C:\\Backup\\100");
  EXPECT_EQ(first->BuildTime(), 45000.5);
  EXPECT_EQ(back->GetLastUpdateByUpdateFile("a.dll", 0), first);
}

// ---- Applying updates on an installation ---------------------------------------------------

// A program-data folder with its update folder and a registry of its own.
class BuildUpdatesOnDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // The user registry is redirected before the configuration is created, so the configuration
  // already meets the temporary file and not the one of the person running the tests.
  void SetUp() override {
    ASSERT_TRUE(pd.isValid());
    ASSERT_TRUE(reg.isValid());
    SetUserRegistryFileName(reg.filePath(QStringLiteral("registry.ini")));
    // Only these three folders exist at the start. BIN and SOURCE are missing on purpose or made
    // by Write when a test needs them.
    for (const char* f : {"CONFIG", "SYSLIB", "UPDATE"}) QDir(pd.path()).mkpath(QLatin1String(f));
    CreateVardokConfig(pd.path());
  }
  // Goes back in reverse order: first the configuration, then the redirected registry.
  void TearDown() override {
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
  }
  // Ends with a slash, so tests can append relative names directly.
  QString Root() const { return pd.path() + QLatin1Char('/'); }
  void Write(const QString& AFile, const QByteArray& AData, double ADate) const {
    ForceFileDirectory(AFile);
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AData);
    // The file is closed before its date is set, since writing out the data later would stamp it
    // with the current time. SetFileDateTime returns 0 on success.
    f.close();
    ASSERT_EQ(SetFileDateTime(AFile, ADate), 0);
  }
  static QByteArray Read(const QString& AFile) {
    QFile f(AFile);
    // The marker text keeps a missing file apart from an empty one, so one comparison covers both
    // content and existence.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir pd;
  QTemporaryDir reg;
};

TEST_F(BuildUpdatesOnDisk, DestinationsFollowTheFirstFolderOfTheName) {
  auto actions = TVClass_UpdateActions::CreateRoot();
  const QString programData = Root();
  struct Case {
    const char* FileName;
    QString Expected;  // empty: refused
  };
  // The first folder decides, without regard to case, and is written in its standard spelling:
  // syslib\sub\y.sys goes to SYSLIB/sub/y.sys. An unknown folder is dropped, so OTHER\b.txt lands
  // directly in the program data. The program's own name leads to the running executable. Names
  // with parent steps, a root, a network share or a drive are refused, as is an empty one.
  const Case cases[] = {
      {"SYSLIB\\x.sys", programData + "SYSLIB/x.sys"},
      {"syslib\\sub\\y.sys", programData + "SYSLIB/sub/y.sys"},
      {"CONFIG\\c.set", programData + "CONFIG/c.set"},
      {"SOURCE\\s.txt", programData + "SOURCE/s.txt"},
      {"BIN\\a.dll", programData + "BIN/a.dll"},
      {"OTHER\\b.txt", programData + "b.txt"},
      {"readme.txt", programData + "readme.txt"},
      {"VardokService.exe", ApplicationExeFile()},
      {"..\\x", QString()},
      {"BIN\\..\\..\\x", QString()},
      {"/etc/passwd", QString()},
      {"\\\\host\\share\\x", QString()},
      {"C:\\Windows\\x.dll", QString()},
      {"", QString()},
  };
  for (const Case& c : cases) {
    TVClass_UpdateAction* a = actions->AddUpdateAction(QString::fromLatin1(c.FileName));
    EXPECT_EQ(a->GetDestFile(), c.Expected) << c.FileName;
    // Both functions must judge alike: a name has a destination exactly when IsSafeUpdateFileName
    // accepts it.
    EXPECT_EQ(IsSafeUpdateFileName(a->FileName()), !c.Expected.isEmpty()) << c.FileName;
  }
}

TEST_F(BuildUpdatesOnDisk, ActionsCopyByModeAndBackUpTheReplacedFile) {
  const QString update = Root() + "UPDATE/";
  const QString backup = Root() + "BACKUP";
  auto build = TVClass_BuildUpdate::CreateRoot();
  TVClass_UpdateActions* actions = build->UpdateActions();
  struct Case {
    const char* FileName;
    quint8 Mode;
    double SourceDate;  // 0: no source file
    double DestDate;    // 0: no destination file
    bool Copied;
    bool Done;
  };
  // Mode 2 copies whatever the dates say and mode 3 does not copy. Modes 0 and 1 look at the
  // dates: source 45000 against destination 45100 is left alone, and so are equal dates under mode
  // 1, while 45100 against 45000 is copied. Not copying still counts as done; only a missing
  // update file leaves the action open.
  const Case cases[] = {
      {"BIN\\always.dll", 2, 45000, 45100, true, true},
      {"BIN\\new.dll", 2, 45000, 0, true, true},           // a missing destination is made
      {"BIN\\never.dll", 3, 45100, 45000, false, true},    // refused copy still done
      {"BIN\\older.dll", 0, 45000, 45100, false, true},    // destination newer: done
      {"BIN\\notnewer.dll", 1, 45000, 45000, false, true},  // destination not older
      {"BIN\\newer.dll", 1, 45100, 45000, true, true},
      {"BIN\\large.dll", 9, 45100, 45000, false, true},   // above 3 counts as 3
      {"BIN\\gone.dll", 2, 0, 45000, false, false},       // no update file
  };
  for (const Case& c : cases) {
    TVClass_UpdateAction* a = actions->AddUpdateAction(QString::fromLatin1(c.FileName));
    a->SetUpdatemode(c.Mode);
    // Names are stored with backslashes, and NativePath turns them into the form of the platform
    // before the file is written.
    if (c.SourceDate > 0) Write(update + NativePath(a->FileName()), "new", c.SourceDate);
    if (c.DestDate > 0) Write(a->GetDestFile(), "old", c.DestDate);
  }
  for (qint32 i = 0; i < actions->Count(); ++i) {
    // Actions and cases share the index because one action was added per case in the same order.
    // The extra actions further down are added only after this loop.
    const Case& c = cases[i];
    TVClass_UpdateAction* a = actions->UpdateAction(i);
    a->DoAction(backup);
    EXPECT_EQ(a->Done(), c.Done) << c.FileName;
    EXPECT_EQ(Read(a->GetDestFile()), c.Copied ? "new" : c.DestDate > 0 ? "old" : "<missing>")
        << c.FileName;
    // The replaced file is backed up under its update name whether or not it was copied.
    EXPECT_EQ(Read(backup + "/" + NativePath(a->FileName())),
              c.DestDate > 0 && c.SourceDate > 0 ? "old" : "<missing>")
        << c.FileName;
    // An error text and the done mark exclude each other: the text is empty exactly when the
    // action is done.
    EXPECT_EQ(a->ErrorMsg().isEmpty(), c.Done) << c.FileName << ": " << a->ErrorMsg().toStdString();
  }
  EXPECT_TRUE(actions->UpdateAction(7)->ErrorMsg().contains("gone.dll"));

  // Nothing leaves the program's folders: a refused name is recorded, nothing written.
  Write(Root() + "escape.txt", "outside", 45000);
  // Seen from the update folder this name leads to the file just written, so its unchanged content
  // shows that the action did not touch it.
  TVClass_UpdateAction* bad = actions->AddUpdateAction("..\\escape.txt");
  bad->DoAction(backup);
  EXPECT_FALSE(bad->Done());
  EXPECT_FALSE(bad->ErrorMsg().isEmpty());
  EXPECT_EQ(Read(Root() + "escape.txt"), "outside");

  // The running program is never copied over: its action stays due.
  Write(update + "VardokService.exe", "new program", 45000);
  TVClass_UpdateAction* exe = actions->AddUpdateAction("VardokService.exe");
  exe->DoAction(backup);
  EXPECT_FALSE(exe->Done());
  // In this test the running executable is the test program itself, so it is read back and
  // compared with the new content.
  EXPECT_NE(Read(ApplicationExeFile()), "new program");
}

TEST_F(BuildUpdatesOnDisk, DoneIsJudgedByFileDatesAndTheExecutableByItsBuild) {
  const QString update = Root() + "UPDATE/";
  auto build = TVClass_BuildUpdate::CreateRoot();
  build->SetBuildNr("V2650101");
  TVClass_UpdateAction* same = build->UpdateActions()->AddUpdateAction("BIN\\same.dll");
  Write(update + "BIN/same.dll", "x", 45000);
  Write(same->GetDestFile(), "x", 45000);
  // There is no update file for the executable. It is judged by the build number of its update,
  // not by file dates.
  TVClass_UpdateAction* exe = build->UpdateActions()->AddUpdateAction("VardokService.exe");

  // Receives whether a done mark changed in the call and so whether the list needs saving. The
  // first call sets both marks and gives true, the second finds nothing new and sets it back to
  // false.
  bool shouldSave = false;
  EXPECT_TRUE(build->IsDone(false, shouldSave));  // equal dates; an older build than the reference
  EXPECT_TRUE(shouldSave);
  EXPECT_TRUE(same->Done());
  EXPECT_TRUE(exe->Done());
  EXPECT_TRUE(build->IsDone(false, shouldSave));
  EXPECT_FALSE(shouldSave);

  // The destination changed again, and a newer executable is due.
  ASSERT_EQ(SetFileDateTime(same->GetDestFile(), 45001), 0);
  // 268 is above the 267 of the reference build, so the executable is due again.
  build->SetBuildNr("V2680101");
  EXPECT_FALSE(build->IsDone(true, shouldSave));
  EXPECT_TRUE(shouldSave);
  EXPECT_FALSE(same->Done());
  EXPECT_FALSE(exe->Done());
  EXPECT_TRUE(QDir(update).exists());  // only a complete update deletes the folder

  // The reference build itself: by its time in hundredths of a day.
  build->SetBuildNr("v2671223");
  build->SetBuildTime(45356.41);
  ASSERT_EQ(SetFileDateTime(same->GetDestFile(), 45000), 0);
  // The first argument allows the update folder to be removed, which happens only once each action
  // is done. The same call with an open action left it in place above.
  EXPECT_TRUE(build->IsDone(true, shouldSave));
  EXPECT_FALSE(QDir(update).exists());
}

TEST_F(BuildUpdatesOnDisk, FileDatesAndFileLists) {
  auto build = TVClass_BuildUpdate::CreateRoot();
  // Names go into the list unchecked, even one that would be refused as a destination. The check
  // comes when the name is used.
  build->UpdateActions()->FillUpdateActionsFiles({"BIN\\a.dll", "missing.txt", "..\\x"});
  Write(Root() + "UPDATE/BIN/a.dll", "a", 45123.5);
  build->SetClassFileDates(Root() + "UPDATE");  // the delimiter is added
  // The tolerance of 1e-6 days is about 0.09 seconds and covers the rounding of file times.
  EXPECT_NEAR(build->UpdateActions()->UpdateAction(0)->FileDate(), 45123.5, 1e-6);
  // Date 0 stands for a file that was not found; a refused name gets the same.
  EXPECT_EQ(build->UpdateActions()->UpdateAction(1)->FileDate(), 0);
  EXPECT_EQ(build->UpdateActions()->UpdateAction(2)->FileDate(), 0);
  // The old entry shows that GetFileList replaces the content of the list and does not append to
  // it.
  QStringList files{"stale"};
  build->UpdateActions()->GetFileList(files);
  EXPECT_EQ(files, QStringList({"BIN\\a.dll", "missing.txt", "..\\x"}));
  // Part of the name is enough and case counts, as in the search through the history.
  EXPECT_TRUE(build->HasUpdateFile("a.dll"));
  EXPECT_FALSE(build->HasUpdateFile("A.DLL"));
}

TEST_F(BuildUpdatesOnDisk, TheLocalListGrowsInBuildsVol) {
  auto list = TVClass_BuildUpdates::CreateRoot();
  list->AddBuildUpdate()->SetBuildNr("kept");
  // Without a stored file the call reports false and leaves the list as it was, so the entry
  // "kept" survives.
  EXPECT_FALSE(list->GetLocalBuildUpdates());  // no "builds.vol"
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->GetLastBuildUpdateFromLocal(), nullptr);

  auto first = TVClass_BuildUpdate::CreateRoot();
  first->SetBuildNr("V2670101");
  first->UpdateActions()->AddUpdateAction("BIN\\a.dll");
  // Works without an existing file: the first call creates builds.vol and the second adds to what
  // is stored there.
  first->AddToLocalCollection();
  auto second = TVClass_BuildUpdate::CreateRoot();
  second->SetBuildNr("V2680101");
  second->AddToLocalCollection();
  EXPECT_TRUE(QFile::exists(Root() + "builds.vol"));

  EXPECT_TRUE(list->GetLocalBuildUpdates());
  ASSERT_EQ(list->Count(), 2);  // the file's content replaced the list
  // Updates are stored in the order they were added, so index 0 is the first one and the last one
  // is the newest entry.
  EXPECT_TRUE(list->BuildUpdate(0)->IsEqual(first.get()));
  TVClass_BuildUpdate* last = list->GetLastBuildUpdateFromLocal();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->BuildNr(), "V2680101");
}

TEST(BuildNumbers, CompareByMajorThenLastThenMiddlePart) {
  auto build = TVClass_BuildUpdate::CreateRoot();
  // The number is read in three parts: 268 (positions 2-4), 15 (5-6) and 10 (7-8).
  build->SetBuildNr("V2681510");
  struct Case {
    const char* Other;
    qint32 Expected;
  };
  // After the major part the last two digits decide before the middle two. V2689909 is lower
  // because 10 is above 09, although 15 is below 99; only with equal last digits does 15 against
  // 14 or 16 count. If all numbers agree but the text differs, the result is -1.
  const Case cases[] = {
      {"V2681510", 0},  {"v2681510", 0},   // equal ignoring case
      {"V2679999", 1},  {"V2670000", 1},   // 268 against 267
      {"V2690000", -1}, {"V2699999", -1},  // 268 against 269
      {"V2689909", 1},  {"V2680011", -1},  // positions 7-8 before 5-6
      {"V2681410", 1},  {"V2681610", -1},  // then positions 5-6
      {"X2681510", -1},                    // the same numbers in another text
  };
  for (const Case& c : cases)
    EXPECT_EQ(build->CompareBuildNr(QString::fromLatin1(c.Other)), c.Expected) << c.Other;
}

}  // namespace
