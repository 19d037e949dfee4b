// The update history: per major program version, the build updates applied.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "core/vardok_error.h"
#include "exchange/settings/build_updates.h"
#include "exchange/settings/update_history.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

namespace {

// Checks how build updates are filed under their major version, found again, and read from current
// and older streams. MakeBuild supplies a build update, AddBuildUpdate copies it into the entry
// for its major version, creating that entry when needed, and the lookups then answer from the
// copies. The file lookup loads a saved history into the reader on each call. LegacyHistory writes
// the old stream form byte by byte, so one body can be offered under different version numbers.
// The class tables must be registered before the first root is created, which the suite set-up
// does once.
class UpdateHistory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override { ASSERT_TRUE(pd.isValid()); }
  QTemporaryDir pd;
};

// A build update that replaced the given files.
std::unique_ptr<TVClass_BuildUpdate> MakeBuild(const char* version, const char* build, double time,
                                               std::initializer_list<const char*> files) {
  // The caller owns the result and must keep it until AddBuildUpdate has returned; after that the
  // history works with its own copy.
  auto b = TVClass_BuildUpdate::CreateRoot();
  b->SetVersion(QString::fromLatin1(version));
  b->SetBuildNr(QString::fromLatin1(build));
  b->SetBuildTime(time);
  for (const char* f : files) b->UpdateActions()->AddUpdateAction(QString::fromLatin1(f));
  return b;
}

TEST_F(UpdateHistory, TreeShowsTheMajorVersionWithItsBuildUpdates) {
  TNodeRecorder tree2;
  auto updates = TVClass_Updates::CreateRoot();
  // The update holds no build updates, yet the tree gets a second node besides the one for the
  // version.
  auto* update = updates->AddClassToCollection<TVClass_Update>();
  update->SetMajorVersion(6);
  update->TreeViewUI_AddRootClassTree(&tree2);
  ASSERT_EQ(tree2.Nodes.size(), 2);
  EXPECT_EQ(tree2.Nodes[0], QStringLiteral("-/6"));
  EXPECT_TRUE(tree2.Nodes[1].startsWith(QStringLiteral("6/")));
}



TEST_F(UpdateHistory, AddBuildUpdateRecordsPerMajorVersionAndOnlyOnce) {
  auto updates = TVClass_Updates::CreateRoot();
  // A null build update is ignored and creates no entry.
  updates->AddBuildUpdate(nullptr);
  EXPECT_EQ(updates->Count(), 0);

  // The folder in front of the file name does not matter: GetLastBuildUpdate below finds this as a
  // "vardok.exe" update.
  auto b1 = MakeBuild("6.2.1", "100", 45000.5, {"bin\\vardok.exe"});
  updates->AddBuildUpdate(b1.get());
  updates->AddBuildUpdate(b1.get());  // equal to the last one: not recorded twice
  ASSERT_EQ(updates->Count(), 1);
  // This pointer is used again after further updates have been added, so the test also relies on
  // entries staying where they are while the history grows.
  TVClass_Update* v6 = updates->Update(0);
  EXPECT_EQ(v6->MajorVersion(), 6);
  EXPECT_EQ(v6->GetUserClassName(), QStringLiteral("6"));
  EXPECT_EQ(v6->GetSortValue().ToInt32(), 6);
  ASSERT_EQ(v6->BuildUpdates()->Count(), 1);
  TVClass_BuildUpdate* recorded = v6->GetLastBuildUpdate();
  ASSERT_NE(recorded, nullptr);
  EXPECT_NE(recorded, b1.get());  // a copy
  EXPECT_EQ(recorded->BuildNr(), QStringLiteral("100"));

  auto b2 = MakeBuild("6.2.2", "101", 45001, {"vardok.exe", "lib.dll"});
  updates->AddBuildUpdate(b2.get());
  auto b3 = MakeBuild("7", "1", 45002, {"vardok.exe"});  // no "." : the whole text
  updates->AddBuildUpdate(b3.get());
  // "6.2.2" joins the existing entry for 6, while "7" opens a second one.
  ASSERT_EQ(updates->Count(), 2);
  EXPECT_EQ(v6->BuildUpdates()->Count(), 2);
  EXPECT_EQ(updates->Update(1)->MajorVersion(), 7);

  // An update of other files is recorded, but the last "vardok.exe" update stays.
  auto b4 = MakeBuild("6.2.3", "102", 45003, {"help.chm"});
  updates->AddBuildUpdate(b4.get());
  EXPECT_EQ(v6->BuildUpdates()->Count(), 3);
  EXPECT_EQ(v6->GetLastBuildUpdate()->BuildNr(), QStringLiteral("101"));
  updates->AddBuildUpdate(b4.get());  // the last "vardok.exe" update differs: recorded again
  // The entry for 6 now holds the builds 100, 101, 102 and 102. The check for a repeat looks at
  // the last "vardok.exe" update, here 101, and not at the last one recorded.
  EXPECT_EQ(v6->BuildUpdates()->Count(), 4);

  // The part before the first dot must be a number that fits a major version: "x" and the empty
  // text are no numbers, 300 is too large and -1 is negative.
  for (const char* bad : {"x.1", "", "300.1", "-1.0"}) {
    auto b = MakeBuild(bad, "1", 0, {"vardok.exe"});
    EXPECT_THROW(updates->AddBuildUpdate(b.get()), std::runtime_error) << bad;
  }
  // A refused build update leaves no empty entry behind.
  EXPECT_EQ(updates->Count(), 2);
}

TEST_F(UpdateHistory, LastBuildUpdateByMajorVersion) {
  auto updates = TVClass_Updates::CreateRoot();
  EXPECT_EQ(updates->GetLastBuildUpdate(0), nullptr);

  auto b5 = MakeBuild("5.1", "51", 1, {"vardok.exe"});
  auto b6 = MakeBuild("6.0", "60", 2, {"vardok.exe"});
  updates->AddBuildUpdate(b5.get());
  updates->AddBuildUpdate(b6.get());

  struct Case {
    qint32 major;
    const char* build;  // nullptr: none
  };
  // Zero and negative numbers answer from the entry for 5, not from the newest one. 256 must find
  // nothing: cut down to one byte it would become 0 and wrongly answer "51".
  const Case cases[] = {{0, "51"}, {-3, "51"}, {5, "51"}, {6, "60"}, {9, nullptr}, {256, nullptr}};
  for (const Case& c : cases) {
    TVClass_BuildUpdate* b = updates->GetLastBuildUpdate(c.major);
    if (!c.build) {
      EXPECT_EQ(b, nullptr) << c.major;
    } else {
      ASSERT_NE(b, nullptr) << c.major;
      EXPECT_EQ(b->BuildNr(), QString::fromLatin1(c.build)) << c.major;
    }
  }
}

TEST_F(UpdateHistory, HistoryFileLookup) {
  const QString file = pd.path() + QStringLiteral("/UPDATES.HIS");
  auto reader = TVClass_Updates::CreateRoot();
  // The file does not exist yet; the lookup answers null instead of failing.
  EXPECT_EQ(reader->GetLastUpdateFromFileByUpdateFile(file, QStringLiteral("vardok.exe"), 6, 0),
            nullptr);

  auto updates = TVClass_Updates::CreateRoot();
  auto a = MakeBuild("6.1", "1", 1, {"vardok.exe", "a.dll"});
  auto b = MakeBuild("6.2", "2", 2, {"b.dll"});
  auto c = MakeBuild("6.3", "3", 3, {"a.dll"});
  for (auto* x : {a.get(), b.get(), c.get()}) updates->AddBuildUpdate(x);
  updates->SaveVardokClassToFile(file);

  struct Case {
    const char* updateFile;
    quint8 major;
    qint32 skip;
    const char* build;
  };
  // The search runs from the newest build back, and skip passes over that many matches. "a.dll" is
  // in builds 3 and 1, so skip 0 gives "3", skip 1 gives "1" and skip 2 gives none. Part of a file
  // name is enough, as "vardok" shows, and major version 0 searches without regard to the version.
  const Case cases[] = {
      {"a.dll", 6, 0, "3"}, {"a.dll", 6, 1, "1"}, {"a.dll", 6, 2, nullptr},
      {"vardok", 6, 0, "1"}, {"A.DLL", 6, 0, nullptr},  // case-sensitive
      {"b.dll", 0, 0, "2"},  {"b.dll", 7, 0, nullptr},
  };
  for (const Case& k : cases) {
    // The result belongs to the content the reader has just loaded, which the next lookup
    // replaces, so it is checked within the same pass.
    TVClass_BuildUpdate* found = reader->GetLastUpdateFromFileByUpdateFile(
        file, QString::fromLatin1(k.updateFile), k.major, k.skip);
    SCOPED_TRACE(k.updateFile);
    if (!k.build) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->BuildNr(), QString::fromLatin1(k.build));
    }
  }
  EXPECT_EQ(reader->Count(), 1);  // loading replaced the content each time

  // A history that holds no item answers none.
  TVClass_Updates::CreateRoot()->SaveVardokClassToFile(file);
  EXPECT_EQ(reader->GetLastUpdateFromFileByUpdateFile(file, QStringLiteral("a.dll"), 0, 0), nullptr);
}

// A history in the form of major version 1: texts with a 16-bit length and 8-bit characters.
QByteArray LegacyHistory(quint8 versionHi, bool truncate) {
  TVardokStream s;
  TSWriter w(s);
  // Only the header takes the version; the body below is the same for 1, 2 and 3, so differences
  // in reading come from the version alone.
  w.WriteStreamHeader(TSTMIdf{QLatin1String("VARDOK-UPDATES"), versionHi, 0}, 0);
  auto legacyText = [&](quint8 ident, const QByteArray& text) {
    w.WriteByte(2);  // string item
    w.WriteByte(ident);
    w.WriteWord(static_cast<quint16>(text.size()));
    w.Write(text.constData(), text.size());
  };
  // Each object starts with a byte 1, its ident, a 16-bit class number and the count of items
  // directly inside it. The update therefore says 2, for its major version and its build updates,
  // and the build update says 2 for its two texts. Adding an item here means raising the count of
  // the object around it.
  w.WriteByte(1), w.WriteByte(0), w.WriteWord(908), w.WriteInt32(1);      // updates
  w.WriteByte(1), w.WriteByte(0), w.WriteWord(907), w.WriteInt32(2);      // one update
  w.WriteByte(3), w.WriteByte(1), w.WriteByte(6);                         // MajorVersion 6
  w.WriteByte(1), w.WriteByte(2), w.WriteWord(906), w.WriteInt32(1);      // build updates
  w.WriteByte(1), w.WriteByte(0), w.WriteWord(905), w.WriteInt32(2);      // one build update
  legacyText(1, QByteArray("6.0.4"));
  legacyText(2, QByteArray("B\xFC" "ild 7"));  // ANSI text
  QByteArray data = s.Data();
  // This cuts into the last text: its length still says 7, but 4 bytes are left, so the reader
  // runs out of data in the middle of a text.
  if (truncate) data.chop(3);
  return data;
}

TEST_F(UpdateHistory, HistoryOfMajorVersionOneIsReadWithLegacyTexts) {
  // The text form is state outside the stream objects. Loading an old history changes it for the
  // time of the read, and 3 must be back afterwards or later reads would take their texts in the
  // wrong form.
  ASSERT_EQ(StreamStringFormat(), 3);
  auto updates = TVClass_Updates::CreateRoot();
  TVardokStream s(LegacyHistory(1, false));
  updates->LoadVardokClassFromStream(s);
  EXPECT_EQ(StreamStringFormat(), 3);
  ASSERT_EQ(updates->Count(), 1);
  EXPECT_EQ(updates->Update(0)->MajorVersion(), 6);
  ASSERT_EQ(updates->Update(0)->BuildUpdates()->Count(), 1);
  auto* b = dynamic_cast<TVClass_BuildUpdate*>(updates->Update(0)->BuildUpdates()->CollectionItemClass(0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Version(), QStringLiteral("6.0.4"));
  // The single byte FC has become the letter ü, so the old text was read as ANSI and not as UTF-8.
  EXPECT_EQ(b->BuildNr(), QStringLiteral("Büild 7"));

  // A damaged legacy history fails and the current text form is back afterwards.
  TVardokStream damaged(LegacyHistory(1, true));
  auto other = TVClass_Updates::CreateRoot();
  EXPECT_ANY_THROW(other->LoadVardokClassFromStream(damaged));
  EXPECT_EQ(StreamStringFormat(), 3);

  // The same body under version 2 is read in the current form, which it is not.
  TVardokStream current(LegacyHistory(2, false));
  EXPECT_ANY_THROW(other->LoadVardokClassFromStream(current));

  // Newer histories are refused.
  TVardokStream newer(LegacyHistory(3, false));
  try {
    other->LoadVardokClassFromStream(newer);
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // sees just what the load threw.
    FAIL() << "a newer history was read";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1627);
  }
}

TEST_F(UpdateHistory, HistoryRoundTripInTheCurrentForm) {
  auto updates = TVClass_Updates::CreateRoot();
  auto b = MakeBuild("8.0", "Büild 9", 45100.25, {"vardok.exe"});
  // MakeBuild sets no backup folder, so it is set here to have that field in the comparison as
  // well.
  b->SetBackupFolder(QStringLiteral("C:\\Backup\\8.0"));
  updates->AddBuildUpdate(b.get());
  TVardokStream s;
  updates->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.HasCorrectHeader(STMIdf_UPDATES));
  s.SetPosition(0);
  auto back = TVClass_Updates::CreateRoot();
  back->LoadVardokClassFromStream(s);
  TVClass_BuildUpdate* r = back->GetLastBuildUpdate(8);
  ASSERT_NE(r, nullptr);
  // The original can still be compared because the history took a copy and left this object with
  // the test.
  EXPECT_TRUE(r->IsEqual(b.get()));
  EXPECT_EQ(r->BackupFolder(), QStringLiteral("C:\\Backup\\8.0"));
}

}  // namespace
