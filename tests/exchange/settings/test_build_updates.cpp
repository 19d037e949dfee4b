// Build updates: finding the last update of a file, equality of two updates, and
// the stored form of the history.

#include <gtest/gtest.h>

#include <functional>

#include "exchange/settings/build_updates.h"
#include "exchange/publication/publication.h"
#include "model/framework/class_registry.h"

namespace {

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
    b->SetBuildTime(45000.5);
    b->SetBackupFolder(QStringLiteral("C:\\Backup\\") + ABuildNr);
    for (const QString& f : AFiles) b->UpdateActions()->AddUpdateAction(f);
    return b;
  }
};

TEST_F(BuildUpdates, ClassesAreRegisteredUnderTheirPersistentIds) {
  EXPECT_EQ(GetVardokClass(903), TVClass_UpdateAction::StaticClass());
  EXPECT_EQ(GetVardokClass(904), TVClass_UpdateActions::StaticClass());
  EXPECT_EQ(GetVardokClass(905), TVClass_BuildUpdate::StaticClass());
  EXPECT_EQ(GetVardokClass(906), TVClass_BuildUpdates::StaticClass());
  EXPECT_EQ(GetVardokClass(1184), TVClass_Publication::StaticClass());
}

TEST_F(BuildUpdates, LastUpdateOfAFileSearchesBackwardsAndSkips) {
  auto U = TVClass_BuildUpdates::CreateRoot();
  TVClass_BuildUpdate* b1 = Add(*U, "5.1", "100", {"bin\\vardok.exe", "VARDOK.INI"});
  Add(*U, "5.1", "101", {"help.chm"});
  TVClass_BuildUpdate* b3 = Add(*U, "5.2", "102", {"vardok.exe"});
  TVClass_BuildUpdate* b4 = Add(*U, "5.2", "103", {"x", "old\\vardok.exe.bak"});

  struct Case {
    const char* File;
    qint32 Skip;
    TVClass_BuildUpdate* Expected;
  };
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
  b->SetBackupFolder("elsewhere");
  EXPECT_TRUE(a->IsEqual(b));
  EXPECT_TRUE(b->IsEqual(a));
  EXPECT_FALSE(a->IsEqual(nullptr));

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
    TVClass_BuildUpdate* c = Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
    changes[i](c);
    EXPECT_FALSE(a->IsEqual(c)) << "change " << i;
    EXPECT_FALSE(c->IsEqual(a)) << "change " << i;
  }
}

TEST_F(BuildUpdates, HistoryRoundTripsThroughTheBinaryStream) {
  auto U = TVClass_BuildUpdates::CreateRoot();
  Add(*U, "5.1", "100", {"vardok.exe", "a.dll"});
  Add(*U, "5.2", "102", {});
  TVardokStream s;
  U->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_BuildUpdates::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Count(), 2);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(U.get()));
  auto* first = static_cast<TVClass_BuildUpdate*>(back->CollectionItemClass(0));
  EXPECT_EQ(first->BackupFolder(), "C:\\Backup\\100");
  EXPECT_EQ(first->BuildTime(), 45000.5);
  EXPECT_EQ(back->GetLastUpdateByUpdateFile("a.dll", 0), first);
}

}  // namespace
