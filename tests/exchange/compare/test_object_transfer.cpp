// The object transfer settings: what has to go along, the offered conversion by the
// installation's switches, the version texts and which objects may be added.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "data/objects/dictionary_service_fixture.h"
#include "data/objects/object_fixture.h"
#include "exchange/compare/object_transfer.h"
#include "framework/persistent/vardok_stream.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"

// Checks the settings object that governs moving or copying objects between projects: what has to
// go along, which conversion is offered, how version codes are worded and which objects may be
// added. Its answers depend on surroundings that each test sets up itself, namely a global
// configuration read from an ini file, a dictionary service, or small trees of database and
// project nodes. Those surroundings have to stand before the transfer is created or asked, and the
// global ones are taken down again afterwards. PrintTo is there so that GoogleTest prints
// mismatching texts readably.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class ObjectTransfer : public ::testing::Test {
 protected:
  void SetUp() override { object_test::InitRegistry(); }
  // Runs after tests that created no configuration too, so freeing has to work without one.
  void TearDown() override { FreeVardokConfig(); }

  // The configuration of an installation whose main ini file holds the lines.
  void Configure(const QString& ASpecialFunctions) {
    // Configure is called once per case within one test, so the global configuration of the
    // previous case has to go first.
    FreeVardokConfig();
    QFile ini(FDir.filePath(QStringLiteral("VARDOK.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[SpecialFunctions]\r\n" + ASpecialFunctions + "\r\n").toLatin1());
    // Closed before the configuration is created, because text still buffered would not be in the
    // file when it is read.
    ini.close();
    CreateVardokConfig(FDir.path());
  }

  QTemporaryDir FDir;
};

TEST_F(ObjectTransfer, MovingTakesMeasurementsAndDocumentsAlong) {
  auto t = TVClass_VardokObjectTransfer::CreateRoot();
  EXPECT_EQ(t->ObjectTransferMode(), ObjectTransferMode_Copy);
  EXPECT_TRUE(t->CopyDocuments());
  EXPECT_TRUE(t->CopyMeasurements());
  EXPECT_EQ(t->ConversionType(), tcvNoConversion);
  struct Case {
    TObjectTransferMode Mode;
    bool CopyDocuments, CopyMeasurements, SourceDocuments;
    bool NeedDocuments, NeedMeasurements;
  } cases[] = {
      {ObjectTransferMode_Copy, true, true, true, true, true},
      {ObjectTransferMode_Copy, false, false, true, false, false},
      {ObjectTransferMode_Copy, true, true, false, false, true},
      {ObjectTransferMode_Move, false, false, true, true, true},
      {ObjectTransferMode_Move, false, false, false, false, true},
  };
  // One transfer serves all cases, so every case sets all four inputs and none depends on what the
  // previous one left.
  for (const Case& c : cases) {
    t->SetObjectTransferMode(c.Mode);
    t->SetCopyDocuments(c.CopyDocuments);
    t->SetCopyMeasurements(c.CopyMeasurements);
    t->FSourceObjectsHasDocuments = c.SourceDocuments;
    // Documents go along when the sources have some and they are either asked for or the objects
    // are moved. Moving with both switches off still needs them, but not when the sources have
    // none.
    EXPECT_EQ(t->NeedCopyDocuments(), c.NeedDocuments) << int(c.Mode) << c.CopyDocuments << c.SourceDocuments;
    // Measurements follow the same rule without looking at the sources: the third case has no
    // source documents and still needs its measurements.
    EXPECT_EQ(t->NeedCopyMeasurements(), c.NeedMeasurements) << int(c.Mode) << c.CopyMeasurements;
  }
}

TEST_F(ObjectTransfer, TheInstallationsSwitchesChooseTheOfferedConversion) {
  struct Case {
    const char* Lines;
    TConversionType Expected;
  } cases[] = {
      {"", tcvSep1_Sep3},
      {"NetworkDRA=TRUE", tcvDorv_Sep3},
      {"NetworkBOR=TRUE", tcvBek_Sep3},
      {"NetworkCEM=TRUE", tcvPex_Sep3},
      {"ConvertSep2Mirt=TRUE", tcvSep1_Mirt},
      // The Dorv switch is asked first.
      {"NetworkBOR=TRUE\r\nNetworkDRA=TRUE\r\nConvertSep2Mirt=TRUE", tcvDorv_Sep3},
      {"NetworkCEM=TRUE\r\nConvertSep2Mirt=TRUE", tcvPex_Sep3},
  };
  for (const Case& c : cases) {
    // Comes before the transfer is created, so that both its creation and the initialisation see
    // this case's switches.
    Configure(QString::fromLatin1(c.Lines));
    auto t = TVClass_VardokObjectTransfer::CreateRoot();
    t->InitializeSettingsConversionType();
    EXPECT_EQ(t->SettingConversionType(), c.Expected) << c.Lines;
    // The offered conversion is kept apart from the one in force, which stays at no conversion
    // until it is chosen.
    EXPECT_EQ(t->ConversionType(), tcvNoConversion) << c.Lines;
  }
}

TEST_F(ObjectTransfer, WithoutTheVersionDictionaryACodeIsItsOwnText) {
  auto t = TVClass_VardokObjectTransfer::CreateRoot();
  EXPECT_EQ(t->FSEP3INTGRPDictionary, nullptr);
  // Without a dictionary the lookup hands back the code itself, so a caller still has a text to
  // show.
  EXPECT_EQ(t->GetVersionLong(QStringLiteral("V2")), QStringLiteral("V2"));
  // The working state exists with the settings.
  ASSERT_NE(t->FObjectCollection, nullptr);
  EXPECT_EQ(t->FObjectCollection->GetQueryExecuteType(), gqqet_group);
  EXPECT_NE(t->FObjectConvertConfig, nullptr);
  ASSERT_NE(t->FLayerStatistic, nullptr);
  EXPECT_TRUE(t->FLayerStatistic->IsEmpty());
}

TEST_F(ObjectTransfer, VersionCodesTakeTheirTextFromTheVersionDictionary) {
  const QString folder = FDir.filePath(QStringLiteral("syslib"));
  ASSERT_TRUE(QDir().mkpath(folder));
  object_test::InstallDictionaryService(folder);
  auto versions = MakeDictionary(QStringLiteral("S3INTGRP"), {{QStringLiteral("V1"), QStringLiteral("First version")},
                                                              {QStringLiteral("V2"), QString()}});
  // The dictionary has to be registered before the transfer is created, since the transfer already
  // holds it right after CreateRoot.
  object_test::RegisterDictionary(folder, *versions);
  {
    // The inner block ends the transfer before the service is removed, because the transfer points
    // to a dictionary obtained through it.
    auto t = TVClass_VardokObjectTransfer::CreateRoot();
    ASSERT_NE(t->FSEP3INTGRPDictionary, nullptr);
    EXPECT_EQ(t->GetVersionLong(QStringLiteral("V1")), QStringLiteral("First version"));
    EXPECT_EQ(t->GetVersionLong(QStringLiteral("v1")), QStringLiteral("v1"));  // an exact code
    EXPECT_EQ(t->GetVersionLong(QStringLiteral("V2")), QStringLiteral("V2"));  // no text
    EXPECT_EQ(t->GetVersionLong(QStringLiteral("V9")), QStringLiteral("V9"));  // not held
  }
  object_test::RemoveDictionaryService();
}

TEST_F(ObjectTransfer, AnObjectIsAddedOnceAndNeverIntoItsOwnProject) {
  // Two databases whose projects have the same id.
  auto dbA = TVClass_Database::CreateRoot();
  dbA->SetDatabaseName(QStringLiteral("Alpha"));
  auto dbB = TVClass_Database::CreateRoot();
  dbB->SetDatabaseName(QStringLiteral("Beta"));
  auto nodeA = TVOMDB_Database::CreateRoot();
  nodeA->SetDatabase(dbA.get());
  auto nodeB = TVOMDB_Database::CreateRoot();
  nodeB->SetDatabase(dbB.get());
  auto* projectA = nodeA->AddClassToCollection<TVOMDB_Project>();
  projectA->ProjectParams()->SetPrjID(QStringLiteral("AB12CD"));
  auto object = [](TV_Vardok* AParent, qint32 ALoc) {
    auto* o = AParent->AddClassToCollection<TVOMDB_Object>();
    o->PrivPRJID = QStringLiteral("AB12CD");
    o->PrivLOCID = ALoc;
    return o;
  };
  TVOMDB_Object* inA = object(projectA, 1);
  // Has the same project and location ids as inA and differs from it by its database. It hangs
  // directly below the database node, without a project node between.
  TVOMDB_Object* inB = object(nodeB.get(), 1);

  auto t = TVClass_VardokObjectTransfer::CreateRoot();
  // No destination is set yet, so there is no own project to protect and the object is accepted.
  EXPECT_TRUE(t->CanAddToDestinationProject(inA));
  t->FDestinationDatabase = dbA.get();
  t->FDestinationProject = projectA;
  // Its own project in the destination database: no; the same ids in another database: yes.
  EXPECT_FALSE(t->CanAddToDestinationProject(inA));
  // With this name the destination counts as the database of inB, although it is another object in
  // memory: databases are told apart by name, without regard to case.
  dbA->SetDatabaseName(QStringLiteral("BETA"));
  EXPECT_FALSE(t->CanAddToDestinationProject(inB));
  dbA->SetDatabaseName(QStringLiteral("Alpha"));
  EXPECT_TRUE(t->CanAddToDestinationProject(inB));
  // Once in the transfer, never twice.
  t->FObjectCollection->GetQueryResult()->Objects()->AddLocationObject(QStringLiteral("AB12CD"), 1, QStringLiteral("B"));
  // Refused although the destination alone would allow it, since project AB12CD with location 1 is
  // already in the transfer. Location 2 of the same project is still accepted.
  EXPECT_FALSE(t->CanAddToDestinationProject(inB));
  EXPECT_TRUE(t->CanAddToDestinationProject(object(nodeB.get(), 2)));
}

}  // namespace
