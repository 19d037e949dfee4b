// Comparing boreholes of SQLite databases made through the object operations, and taking
// the differences over into the destination.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_database_hooks.h"
#include "db_servers/db_server_database.h"
#include "exchange/compare/vardok_compare_processing.h"
#include "model/database/database_settings.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// Checks the borehole comparison end to end against temporary databases. Each test stores
// boreholes, and apart from the test of depth pairing they are then registered as destination or
// source, paired where needed, and compared. A comparison yields a tree of elements whose finer
// levels are worked out on request; an action set on an element takes effect when that element is
// updated. Results are checked by loading the object anew, so the stored state counts and not the
// copies held by the comparison. The printer stands in the global namespace beside QString, where
// googletest finds it and shows readable text in failures.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The same project key is created in all three databases, so a borehole is addressed by its
// database and location number alone.
const QString kPrj = QStringLiteral("AB12CD");

// Googletest builds a new fixture for each test, so no test sees boreholes or pairs left by
// another. The helpers fall into three groups: storing boreholes, reading them back, and driving
// the comparison.
class ObjectCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registry and database hooks are set up first, before any definitions, pools or objects are
    // made.
    object_test::InitRegistry();
    VQ_InstallDatabaseHooks();
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    // Layers carry their GUIDs, so that copies can be told apart.
    auto* layers = static_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QStringLiteral("BORLAYER")));
    // The field is added only where the structure lacks it, so the layer table never gets a second
    // column of that name.
    if (layers->FieldDefs()->FindFieldIndex(QStringLiteral("VARDOKGUID")) < 0)
      layers->FieldDefs()->AddField(QStringLiteral("VARDOKGUID"), QStringLiteral("C"), 38, 0);
    // A borehole type whose layers have components.
    object_test::AddStructure(Defs.get(), QStringLiteral("LAYHEAD"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("LAY"), {QStringLiteral("LONGNAME:C:60:0")});
    // The 2 is the table type under which the helpers later ask for layers with
    // TABLES_TableNeeded(2) and TABLES_FindTableByType(2). Changing it here without them would
    // leave them without this table.
    object_test::AddStructure(Defs.get(), QStringLiteral("LAYCOMP"), QStringLiteral("LOCDEPTN"), 2, 1u << 8,
                              QStringLiteral("LAY"), {QStringLiteral("PETRO:C:40:0")});
    // The type refers to its structures by name, so both are added before it.
    object_test::AddType(Defs.get(), QStringLiteral("LAY"), {QStringLiteral("LAYHEAD"), QStringLiteral("LAYCOMP")});
    // A borehole type with layer versions: master records and versioned layers.
    object_test::AddStructure(Defs.get(), QStringLiteral("SVHEAD"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("SVO"), {QStringLiteral("LONGNAME:C:60:0")});
    // Types 18 and 19 separate the version master records from the versioned layers. The tests
    // check these numbers directly: a version element reports table type 18, and the stored layers
    // are looked up as type 19.
    object_test::AddStructure(Defs.get(), QStringLiteral("S3SCHTIT"), QStringLiteral("LOCSVZN"), 18, 0,
                              QStringLiteral("SVO"), {QStringLiteral("INTNAME:C:20:0")});
    object_test::AddStructure(Defs.get(), QStringLiteral("S3SCHDAT"), QStringLiteral("LOCDEPTV"), 19, 0,
                              QStringLiteral("SVO"), {QStringLiteral("PETRO:C:40:0")});
    object_test::AddType(Defs.get(), QStringLiteral("SVO"),
                         {QStringLiteral("SVHEAD"), QStringLiteral("S3SCHTIT"), QStringLiteral("S3SCHDAT")});
    // A plain pointer is handed over and Defs keeps the ownership. The definitions must therefore
    // stay alive until TearDown clears the global pointer.
    SetGlobalObjectTypeDefinitions(Defs.get());
    // The configuration lives in the temporary directory, so the connection files written below
    // disappear with it.
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    // Three databases are made because the refusal test needs a third one; the other tests get by
    // with the first one or two.
    for (qint32 i = 0; i < 3; ++i) {
      Servers.push_back(std::make_unique<TDbServerDatabase>(QStringLiteral("sqlite"),
                                                            FDir.filePath(QStringLiteral("db%1.db").arg(i))));
      ASSERT_TRUE(Servers.back()->Prepare());
      auto s = TVClass_DatabaseSettings::CreateRoot();
      s->SetConnectionString(FDC_DataBase, Servers.back()->ConnectionString());
      const QString name = QString(QChar(u'a' + i));
      // The file name is appended to the folder without a separator, so the folder path has to end
      // in one. For i = 0 the file is A.CON, while the pool is asked for below as "a".
      s->SaveSettingsFile(config + name.toUpper() + QStringLiteral(".CON"));
    }
    // The collection reads the configured pools when it is made.
    Databases = TVClass_Databases::CreateRoot();
    for (qint32 i = 0; i < 3; ++i) {
      const QString name = QString(QChar(u'a' + i));
      Db[i] = Databases->WebServiceDataBaseNeeded(name, Servers.back()->Env.User, Servers.back()->Env.Password, false);
      ASSERT_NE(Db[i], nullptr);
      ASSERT_EQ(object_test::CreateProject(*Db[i], kPrj, QStringLiteral("P")), QString());
    }
    Processing = TVClass_VardokCompareProcessing::CreateRoot();
  }

  // Googletest also runs this after a failed assertion in SetUp. That works with a half-built
  // fixture, because resetting an empty pointer does nothing and the loop visits just the servers
  // that were added.
  void TearDown() override {
    // The order matters: the comparison works on the databases, so it goes first, then the pools
    // are released, and only then are the database servers dropped.
    Processing.reset();
    Databases.reset();
    for (auto& s : Servers) s->Drop();
    FreeVardokConfig();
    // Cleared while Defs still exists, since the member is destroyed after TearDown and the global
    // pointer would otherwise dangle.
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  // Stores a borehole of type BOR with one layer for each depth, all with the petrography "Sand",
  // so two boreholes made here differ in their layers by depth text and GUID at most. Depths are
  // passed as text because the tests depend on the spelling, such as "2.50" against "2.5". An
  // empty list gives a borehole without layers.
  void SaveBorehole(TVClass_Database* ADb, qint32 ALoc, const QString& AName, const QStringList& ADepths) {
    TVardokObjectDatabase db(ADb);
    db.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), 1);
    auto o = TVClass_VardokObject::Database_Create(ADb);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, db.ObjectTypeDefinitions(), QStringLiteral("BOR"));
    o->GENDATA_SetLongName(AName);
    TVClass_Table* l = o->TABLES_TableNeeded(2);
    for (const QString& d : ADepths) {
      TVClass_Record* r = l->AppendObjectRecord();
      r->SetValue(QStringLiteral("DEPTH"), d);
      r->SetValue(QStringLiteral("PETRO"), QStringLiteral("Sand"));
    }
    auto service = TVClass_DBData_Object::CreateLocal();
    // The option makes the object keep the location number given at initialisation; the tests load
    // it again by exactly that number.
    service->OBJECT_Add(nullptr, db, o.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {});
  }

  // Main layers "from-to:petro" with their components' petrography.
  struct Layer {
    QString from, to, petro;
    QStringList components;
  };
  // Stores a borehole of type LAY. The layer {"0", "1", "Sand", {"Gravel"}} becomes two records in
  // the same table: a main layer with Sand and a component with Gravel, both from 0 to 1.
  void SaveLayeredBorehole(TVClass_Database* ADb, qint32 ALoc, const std::vector<Layer>& ALayers) {
    TVardokObjectDatabase db(ADb);
    db.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("LAY"), 1);
    auto o = TVClass_VardokObject::Database_Create(ADb);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, db.ObjectTypeDefinitions(), QStringLiteral("LAY"));
    o->GENDATA_SetLongName(QStringLiteral("L1"));
    TVClass_Table* t = o->TABLES_TableNeeded(2);
    // Main layers and components are filled alike; a component repeats the depths of its main
    // layer and differs in petrography.
    const auto fill = [](TVClass_Record* r, const Layer& l, const QString& petro) {
      r->SetValue(QStringLiteral("DEPTHFROM"), l.from);
      r->SetValue(QStringLiteral("DEPTHTO"), l.to);
      r->SetValue(QStringLiteral("PETRO"), petro);
    };
    for (const Layer& l : ALayers) {
      // With -1 as first argument the record becomes a main layer. Its LAYERID is then passed for
      // the components, so the main layer has to be created before them.
      TVClass_Record* main = t->CreateLayerRecord(-1, -1);
      fill(main, l, l.petro);
      for (const QString& c : l.components)
        fill(t->CreateLayerRecord(main->GetValueInt(QStringLiteral("LAYERID")), -1), l, c);
    }
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_Add(nullptr, db, o.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {});
  }

  // Layer versions, each named and with its layers' petrography.
  void SaveVersionedBorehole(TVClass_Database* ADb, qint32 ALoc, const std::vector<std::pair<QString, QStringList>>& AVersions) {
    TVardokObjectDatabase db(ADb);
    db.OBJECT_PrepareLinkedObjectTypes(QStringLiteral("SVO"), 1);
    auto o = TVClass_VardokObject::Database_Create(ADb);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, db.ObjectTypeDefinitions(), QStringLiteral("SVO"));
    o->GENDATA_SetLongName(QStringLiteral("V1"));
    // The master table has to exist before the loop, which looks it up without a null check to
    // name each version.
    o->CATTABS_MasterTableNeeded(CatT_LayerDescription);
    for (const auto& [name, layers] : AVersions) {
      qint32 index = -1;
      const qint32 v = o->CATTABS_GetNewVersionNumber(CatT_LayerDescription);
      // The call returns the layer table of the version and sets index to the version's record in
      // the master table, which is where the name goes.
      TVClass_Table* t = o->CATTABS_VersionNeeded(CatT_LayerDescription, v, index);
      o->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecord(index)->SetValue(QStringLiteral("INTNAME"), name);
      // Depths restart at 1 in each version, so {"Clay", "Silt"} is stored at depths 1 and 2.
      qint32 depth = 0;
      for (const QString& petro : layers) {
        TVClass_Record* r = t->AppendObjectRecord();
        // The version number is written by field position, and it ties the layer to its master
        // record. The takeover test reads the same position back.
        r->SetValueInt(2, v);
        r->SetValue(QStringLiteral("DEPTH"), QString::number(++depth));
        r->SetValue(QStringLiteral("PETRO"), petro);
      }
    }
    // The layers were appended to tables of single versions, so the summary table is brought up to
    // date from them before the object is stored.
    o->TTABS_UpdateSummaryTable(CatT_LayerDescription);
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_Add(nullptr, db, o.get(), kPrj, AddOpt(ObjectOption_UseObjectID), 0, {});
  }

  // The stored layers as main layers "to:petro" with their components' petrography.
  std::vector<std::pair<QString, QStringList>> Layers(TVClass_Database* ADb, qint32 ALoc) {
    auto o = Load(ADb, ALoc);
    const TVClass_Table* t = o->TABLES_FindTableByType(2);
    std::vector<std::pair<QString, QStringList>> layers;
    // Counts and walks main layers only; their components are gathered inside the loop by LAYERID.
    for (qint32 i = 0; t && i < t->GetTypeDependedRecordCount(-1); ++i) {
      const TVClass_Record* main = t->FindTypeDependedRecord(i);
      QStringList comps;
      // These are pointers into the loaded object, so their values are copied out while it is
      // still alive.
      std::vector<TVClass_Record*> records;
      TVClass_VardokObject::LAYERS_GetLayerComponents(t, t->FindFieldIndex(QStringLiteral("LAYERID")),
                                                      main->GetValueInt(QStringLiteral("LAYERID")),
                                                      t->FindFieldIndex(QStringLiteral("LAYERCNTR")), records);
      for (const TVClass_Record* r : records) comps << r->GetValue(QStringLiteral("PETRO"));
      layers.emplace_back(main->GetValue(QStringLiteral("DEPTHTO")) + u':' + main->GetValue(QStringLiteral("PETRO")),
                          comps);
    }
    return layers;
  }

  // Makes a new object on every call and fills it from the database. Changes to the result stay in
  // memory until they are saved, and earlier results don't follow later updates.
  std::unique_ptr<TVClass_VardokObject> Load(TVClass_Database* ADb, qint32 ALoc) {
    TVardokObjectDatabase db(ADb);
    auto o = TVClass_VardokObject::Database_Create(ADb);
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_LoadData(db, o.get(), kPrj, ALoc);
    return o;
  }

  // Returns one field of all layer records in table order. A missing layer table and an empty one
  // both give an empty list.
  QStringList Column(TVClass_Database* ADb, qint32 ALoc, const char* AField) {
    auto o = Load(ADb, ALoc);
    QStringList values;
    TVClass_Table* t = o->TABLES_FindTableByType(2);
    for (qint32 i = 0; t && i < t->GetRecordCount(); ++i) values << t->GetRecord(i)->GetValue(QString::fromLatin1(AField));
    return values;
  }

  // The layer table element of the only compare object.
  TVClass_VardokCompareElementTable* CompareAndFindLayerTable() {
    Processing->AddCompareObjects();
    if (Processing->CompareObjects()->Count() != 1) return nullptr;
    TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
    for (qint32 i = 0; i < c->ElementCount(); ++i)
      if (c->Element(i)->ElementType() == CmpEl_LayerDataGroup)
        return dynamic_cast<TVClass_VardokCompareElementTable*>(c->Element(i)->ChildElement(0));
    return nullptr;
  }

  // Pairs two boreholes by hand, which also works for different location numbers within one
  // database. A fatal assertion here leaves only this helper and not the calling test.
  void Connect(TVClass_Database* ADest, qint32 ADestLoc, TVClass_Database* ASource, qint32 ASourceLoc) {
    Processing->AddObject(ADest, QStringLiteral("D"), kPrj, ADestLoc, aot_Destination);
    Processing->AddObject(ASource, QStringLiteral("S"), kPrj, ASourceLoc, aot_Source);
    // A refused object shows up as a message and not as an exception. Checking this first keeps
    // back() below from being used on a side that has no entry.
    ASSERT_TRUE(Processing->LoadObjectsMessages().isEmpty()) << Processing->LoadObjectsMessages().join(u'\n').toStdString();
    const auto d = Processing->SideEntries(aot_Destination), s = Processing->SideEntries(aot_Source);
    ASSERT_NE(Processing->ManualConnectObjects(d.back(), s.back()), nullptr);
  }

  // Declared first and therefore destroyed last, so the directory outlives everything that keeps
  // files in it.
  QTemporaryDir FDir;
  std::vector<std::unique_ptr<TDbServerDatabase>> Servers;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_Databases> Databases;
  // Plain pointers obtained from Databases; they must not be used once that collection is reset.
  TVClass_Database* Db[3] = {};
  std::unique_ptr<TVClass_VardokCompareProcessing> Processing;
};

TEST_F(ObjectCompare, ALayerOnlyInTheSourceIsTakenOverAndTheRecompareIsEmpty) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {QStringLiteral("1"), QStringLiteral("2.50")});
  // Against 1 and 2.50 in the destination this leaves one real difference, the layer at 3.5.
  SaveBorehole(Db[1], 1, QStringLiteral("B1"), {QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("3.5")});
  Processing->AddObject(Db[0], QStringLiteral("B1"), kPrj, 1, aot_Destination);
  Processing->AddObject(Db[1], QStringLiteral("B1"), kPrj, 1, aot_Source);
  ASSERT_TRUE(Processing->AutoConnectObjects());
  TVClass_VardokCompareElementTable* table = CompareAndFindLayerTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  EXPECT_EQ(table->SourceCompareState(), ccmpst_SameClassPropsDifferent);

  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  ASSERT_EQ(Processing->PrepareElementDetails(c, table), table);
  // 2.50 and 2.5 pair as one depth; 3.5 is only in the source.
  ASSERT_EQ(table->ChildElementCount(), 3);
  EXPECT_TRUE(table->ChildElement(0)->SameClassState());
  EXPECT_TRUE(table->ChildElement(1)->SameClassState());
  // A record found only in the source is missing for the destination and new for the source; the
  // two states describe one fact from either side.
  EXPECT_EQ(table->ChildElement(2)->DestinationCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(table->ChildElement(2)->SourceCompareState(), ccmpst_NewClass);

  // Read before the update, so the expected GUIDs can't be influenced by the takeover.
  const QStringList sourceGuids = Column(Db[1], 1, "VARDOKGUID");
  table->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(table);
  EXPECT_EQ(Column(Db[0], 1, "DEPTH"), (QStringList{"1", "2.5", "3.5"}));
  // Between two databases the copied records keep their GUIDs.
  EXPECT_EQ(Column(Db[0], 1, "VARDOKGUID"), sourceGuids);
  // The comparison is built anew and replaces the earlier compare objects, so table and c must not
  // be used from here on.
  Processing->AddCompareObjects();
  EXPECT_EQ(Processing->CompareObjects()->Count(), 0);
}

TEST_F(ObjectCompare, ATableCopiedWithinOneDatabaseGetsNewGuids) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {QStringLiteral("1")});
  SaveBorehole(Db[0], 2, QStringLiteral("B2"), {QStringLiteral("4"), QStringLiteral("5")});
  // Both boreholes lie in the same database, where keeping the GUIDs would give two records the
  // same one.
  Connect(Db[0], 1, Db[0], 2);
  TVClass_VardokCompareElementTable* table = CompareAndFindLayerTable();
  ASSERT_NE(table, nullptr);
  table->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(table);
  // The whole table is replaced: the destination's own layer at 1 is gone, and 4 and 5 stand in
  // its place.
  EXPECT_EQ(Column(Db[0], 1, "DEPTH"), (QStringList{"4", "5"}));
  const QStringList copied = Column(Db[0], 1, "VARDOKGUID"), source = Column(Db[0], 2, "VARDOKGUID");
  ASSERT_EQ(copied.size(), 2);
  for (qint32 i = 0; i < 2; ++i) {
    EXPECT_FALSE(copied[i].isEmpty());
    EXPECT_NE(copied[i], source[i]);
  }
}

TEST_F(ObjectCompare, AnElementWithoutActionChangesNothing) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {QStringLiteral("1")});
  SaveBorehole(Db[1], 1, QStringLiteral("B1"), {QStringLiteral("7")});
  Connect(Db[0], 1, Db[1], 1);
  TVClass_VardokCompareElementTable* table = CompareAndFindLayerTable();
  ASSERT_NE(table, nullptr);
  // No action was set on the element, so the update must leave the destination's layer at 1 and
  // not bring in the source's 7.
  Processing->UpdateCompareElement(table);
  EXPECT_EQ(Column(Db[0], 1, "DEPTH"), QStringList{"1"});
}

TEST_F(ObjectCompare, ARecordDeletedAfterTheComparisonIsReported) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {QStringLiteral("1"), QStringLiteral("2")});
  SaveBorehole(Db[1], 1, QStringLiteral("B1"), {QStringLiteral("1"), QStringLiteral("3")});
  Connect(Db[0], 1, Db[1], 1);
  TVClass_VardokCompareElementTable* table = CompareAndFindLayerTable();
  ASSERT_NE(table, nullptr);
  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  Processing->PrepareElementDetails(c, table);
  ASSERT_GE(table->ChildElementCount(), 1);
  // The layers at depth 1 exist on both sides, so the first element is a pair and has a
  // destination record that can vanish.
  auto* first = dynamic_cast<TVClass_VardokCompareElementRecord*>(table->ChildElement(0));
  ASSERT_NE(first, nullptr);
  // Record values of a pair on request.
  EXPECT_EQ(Processing->PrepareElementDetails(c, first), first);
  EXPECT_GT(first->ChildElementCount(), 0);
  // The destination loses all its layers meanwhile.
  {
    // The layers are deleted through a separately loaded object, so the comparison isn't told and
    // still refers to the old records.
    auto o = Load(Db[0], 1);
    TVClass_Table* t = o->TABLES_FindTableByType(2);
    while (t->GetRecordCount() > 0) t->DeleteObjectRecord(t->GetRecord(0));
    TVardokObjectDatabase db(Db[0]);
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_SaveData(db, o.get(), 3);
  }
  try {
    // The details are asked for a second time with the same element. This has to look at the
    // stored records again and raise an error, not answer from the values prepared before.
    Processing->PrepareElementDetails(c, first);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    const QString text = QString::fromUtf8(e.what());
    // The error has to name the database concerned, in quotation marks, along with the message
    // text.
    EXPECT_TRUE(text.contains(u'"' + Db[0]->DatabaseName() + u'"')) << e.what();
    EXPECT_TRUE(text.contains(GetMsgText(6163))) << e.what();
  }
}

TEST_F(ObjectCompare, RefusedAdditionsAreMessages) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {});
  SaveBorehole(Db[1], 1, QStringLiteral("B1"), {});
  SaveBorehole(Db[2], 1, QStringLiteral("B1"), {});
  Processing->AddObject(Db[0], QStringLiteral("B1"), kPrj, 1, aot_Destination);
  Processing->AddObject(Db[0], QStringLiteral("B1"), kPrj, 1, aot_Destination);
  // The first addition leaves no message, and the second is refused because the object is already
  // on that side. Comparing the whole list proves both.
  EXPECT_EQ(Processing->LoadObjectsMessages(), QStringList{QStringLiteral("B1: ") + GetMsgText(6241)});
  // The same object can't stand on the other side either, and this refusal has a message of its
  // own.
  Processing->AddObject(Db[0], QStringLiteral("B1"), kPrj, 1, aot_Source);
  EXPECT_EQ(Processing->LoadObjectsMessages().last(), QStringLiteral("B1: ") + GetMsgText(6243));
  // A side is bound to the database of its entries. Removing the last entry releases it, and only
  // then can another database become the destination.
  Processing->RemoveGOMObjects(Processing->SideEntries(aot_Destination), aot_Destination);
  EXPECT_EQ(Processing->DestinationDatabase(), nullptr);
  Processing->AddObject(Db[1], QStringLiteral("B1"), kPrj, 1, aot_Destination);
  // Messages pile up over all additions, so the new ones are counted from here.
  const qint32 before = Processing->LoadObjectsMessages().size();
  Processing->AddObject(Db[2], QStringLiteral("B1"), kPrj, 1, aot_Destination);
  // One refused addition gives two messages: the first names the database the side is bound to,
  // the second follows as separate text.
  ASSERT_EQ(Processing->LoadObjectsMessages().size(), before + 2);
  EXPECT_EQ(Processing->LoadObjectsMessages()[before], GetMsgTextFmt(6239, {Db[1]->DatabaseName()}));
  EXPECT_EQ(Processing->LoadObjectsMessages()[before + 1], GetMsgText(6240));
  EXPECT_EQ(Processing->SideEntries(aot_Destination).size(), 1u);
}

TEST_F(ObjectCompare, RemovedEntriesTakeTheirPairsAlong) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {});
  SaveBorehole(Db[1], 1, QStringLiteral("B1"), {});
  Connect(Db[0], 1, Db[1], 1);
  ASSERT_EQ(Processing->SyncObjects().Count(), 1);
  // Removing an entry from one side is enough to dissolve the pair.
  Processing->RemoveGOMObjects(Processing->SideEntries(aot_Source), aot_Source);
  EXPECT_EQ(Processing->SyncObjects().Count(), 0);
  Processing->AddCompareObjects();  // no pair refers to a freed entry
  EXPECT_EQ(Processing->CompareObjects()->Count(), 0);
}

TEST_F(ObjectCompare, GeneralDataAreTakenOverButNeverDeleted) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {});
  // The boreholes differ in their long name alone, so the general data form the first element of
  // the compare object.
  SaveBorehole(Db[1], 1, QStringLiteral("B9"), {});
  Connect(Db[0], 1, Db[1], 1);
  Processing->AddCompareObjects();
  ASSERT_EQ(Processing->CompareObjects()->Count(), 1);
  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  auto* general = dynamic_cast<TVClass_VardokCompareElementRecord*>(c->Element(0));
  ASSERT_NE(general, nullptr);
  ASSERT_EQ(general->RecordType(), CmpRecType_GeneralData);
  // Loads the borehole on each call, so both checks below see what is stored at that moment.
  const auto longName = [&] { return Load(Db[0], 1)->GENDATA_GetLongName(); };
  // Deleting is a valid action for other records, but for general data the update ignores it and
  // the name stays B1. The same element can then still be used to take over B9.
  general->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(general);
  EXPECT_EQ(longName(), QStringLiteral("B1"));
  general->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(general);
  EXPECT_EQ(longName(), QStringLiteral("B9"));
}

// Depths pair by their stored text without trailing zeros; a decimal comma is another text.
TEST_F(ObjectCompare, DepthsPairByTheirTextWithoutTrailingZeros) {
  SaveBorehole(Db[0], 1, QStringLiteral("B1"), {QStringLiteral("1")});
  struct Case {
    const char* dest;
    const char* source;
    bool paired;
  };
  // "12.0" loses its zero and then its point to match "12". In "3.05" the zero stands inside the
  // number, so it stays and the text differs from "3.5".
  const Case cases[] = {{"3.50", "3.5", true}, {"12.0", "12", true}, {"3.5", "3.5", true},
                        {"3.5", "3,5", false}, {"3.5", "3.05", false}};
  for (const Case& k : cases) {
    // Both sides come from the same stored borehole, so the depth set below is the only
    // difference. Nothing is saved, and each case starts from the same state.
    auto dest = Load(Db[0], 1), source = Load(Db[0], 1);
    TVClass_Table* d = dest->TABLES_FindTableByType(2);
    TVClass_Table* s = source->TABLES_FindTableByType(2);
    d->GetRecord(0)->SetValue(QStringLiteral("DEPTH"), QString::fromLatin1(k.dest));
    s->GetRecord(0)->SetValue(QStringLiteral("DEPTH"), QString::fromLatin1(k.source));
    // Makes sure the record keeps the text as given, for example "3,5" with its comma; a converted
    // value would make the case test something else.
    ASSERT_EQ(s->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QString::fromLatin1(k.source));
    TCollectionSyncItems pairs;
    const TCompareItems items = TVClass_VardokCompareProcessing::GetCompareItems(d->GetTableStructure(), false);
    TVClass_VardokCompareProcessing::SyncTableRecords(d, s, items, QString(), QStringLiteral("DEPTH"), pairs);
    // A match gives one item holding both records. Without a match each record gets an item of its
    // own, which makes two.
    EXPECT_EQ(pairs.Count(), k.paired ? 1 : 2) << k.dest << " / " << k.source;
  }
}

// Layers with components: main layers pair by depth, their components by counter; taking
// over a sub-layer whose main layer the destination lacks creates that main layer first.
TEST_F(ObjectCompare, ComponentLayersCompareAndTakeOverMainLayerFirst) {
  SaveLayeredBorehole(Db[0], 1, {{"0", "1", "Sand", {"Gravel"}}});
  // The first main layer agrees in depth and petrography and differs in its component, Clay
  // against Gravel. The second, with its component, is only in the source.
  SaveLayeredBorehole(Db[1], 1, {{"0", "1", "Sand", {"Clay"}}, {"1", "2", "Marl", {"Silt"}}});
  Connect(Db[0], 1, Db[1], 1);
  TVClass_VardokCompareElementTable* table = CompareAndFindLayerTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  ASSERT_EQ(Processing->PrepareElementDetails(c, table), table);
  ASSERT_EQ(table->ChildElementCount(), 2);
  struct Expected {
    TClassCompareState main, sub;
  };
  // A main layer also counts as different when just a component differs: Sand from 0 to 1 is the
  // same on both sides, yet its state follows Gravel against Clay.
  const Expected expected[] = {{ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent},
                               {ccmpst_MissingClass, ccmpst_MissingClass}};
  // Keeps the component elements in the order of their main layers: index 0 belongs to Sand, index
  // 1 to Marl.
  std::vector<TVClass_VardokCompareElementRecord*> subs;
  for (qint32 i = 0; i < 2; ++i) {
    auto* main = dynamic_cast<TVClass_VardokCompareElementRecord*>(table->ChildElement(i));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->RecordType(), CmpRecType_ComponentMainLayer);
    EXPECT_EQ(main->DestinationCompareState(), expected[i].main) << i;
    ASSERT_EQ(main->ChildElementCount(), 1) << i;
    auto* sub = dynamic_cast<TVClass_VardokCompareElementRecord*>(main->ChildElement(0));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->RecordType(), CmpRecType_ComponentSubLayer);
    EXPECT_EQ(sub->DestinationCompareState(), expected[i].sub) << i;
    subs.push_back(sub);
  }
  // The sub-layer's values on request: only the petrography differs.
  ASSERT_EQ(Processing->PrepareElementDetails(c, subs[0]), subs[0]);
  QStringList differing;
  for (qint32 i = 0; i < subs[0]->ChildElementCount(); ++i)
    if (auto* v = dynamic_cast<TVClass_VardokCompareElementRecordValue*>(subs[0]->ChildElement(i));
        v && !v->SameClassState())
      differing << v->FieldName();
  EXPECT_EQ(differing, QStringList{"PETRO"});

  subs[1]->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(subs[1]);
  using Layers_ = std::vector<std::pair<QString, QStringList>>;
  // Taking over Silt has also created its main layer Marl. The first layer still has Gravel, so
  // the update touched nothing beyond the chosen element and the main layer it needed.
  EXPECT_EQ(Layers(Db[0], 1), (Layers_{{"1:Sand", {"Gravel"}}, {"2:Marl", {"Silt"}}}));
  subs[0]->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(subs[0]);
  EXPECT_EQ(Layers(Db[0], 1), (Layers_{{"1:Sand", {"Clay"}}, {"2:Marl", {"Silt"}}}));
  Processing->AddCompareObjects();
  EXPECT_EQ(Processing->CompareObjects()->Count(), 0);
}

// Layer versions only in the source: version elements with a source-only master record and
// a source-only versioned layer table. Taken over, a version gets the destination's next
// number, and its layers are stamped with it.
TEST_F(ObjectCompare, AVersionOnlyInTheSourceIsAVersionElementAndIsTakenOver) {
  SaveVersionedBorehole(Db[0], 1, {{"first", {"Sand"}}});
  SaveVersionedBorehole(Db[1], 1, {{"first", {"Sand"}}, {"second", {"Gravel"}}, {"third", {"Clay", "Silt"}}});
  {
    auto loaded = Load(Db[1], 1);
    // Confirms that the source really holds version 3 with both layers, so a later failure points
    // to the comparison and not to the stored data.
    ASSERT_NE(loaded->TTABS_FindTempTable(CatT_LayerDescription, 3), nullptr);
    ASSERT_EQ(loaded->TTABS_FindTempTable(CatT_LayerDescription, 3)->GetRecordCount(), 2);
  }
  Connect(Db[0], 1, Db[1], 1);
  Processing->AddCompareObjects();
  ASSERT_EQ(Processing->CompareObjects()->Count(), 1);
  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  TVClass_VardokCompareElement* group = nullptr;
  for (qint32 i = 0; i < c->ElementCount(); ++i)
    if (c->Element(i)->ElementType() == CmpEl_LayerDataGroup) group = c->Element(i);
  ASSERT_NE(group, nullptr);
  // The first version is the same on both sides and leaves no element.
  ASSERT_EQ(group->ChildElementCount(), 2);
  // Index 1 is the third version, as the elements follow version order and the first version has
  // none. Taking it over while the second is left out makes the numbers of the two sides differ.
  auto* version = dynamic_cast<TVClass_VardokCompareElementTable*>(group->ChildElement(1));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->ElementType(), CmpEl_LayerVersion);
  EXPECT_EQ(version->TableType(), 18);
  TVClass_VardokCompareElementRecord* master = version->GetLayerVersionMasterRecord();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->DestinationCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(master->SourceCompareState(), ccmpst_NewClass);
  TVClass_VardokCompareElementTable* layers = version->GetLayerVersionTable();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->DestinationCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(layers->SourceCompareState(), ccmpst_NewClass);

  // Taking the layers over brings the version's master record along.
  layers->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(layers);
  {
    auto dest = Load(Db[0], 1);
    // After the update the version element knows the version created in the destination, and its
    // description finds the new master record there.
    ASSERT_NE(dest->LAYERS_FindLayerVersionMasterRecord(version->DestinationLayerVersionDesc()), nullptr);
    EXPECT_EQ(dest->LAYERS_FindLayerVersionMasterRecord(version->DestinationLayerVersionDesc())
                  ->GetValue(QStringLiteral("INTNAME")),
              QStringLiteral("third"));
    // The destination had version 1 only, so the source's version 3 arrives as version 2.
    const TVClass_Table* t = dest->TTABS_FindTempTable(CatT_LayerDescription, 2);
    ASSERT_NE(t, nullptr);
    QStringList petro;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
      petro << t->GetRecord(i)->GetValue(QStringLiteral("PETRO"));
      // The number in the layers has to be rewritten as well; a 3 carried over from the source
      // would detach them from their master record.
      EXPECT_EQ(t->GetRecord(i)->GetValueInt(2), 2);
    }
    EXPECT_EQ(petro, (QStringList{"Clay", "Silt"}));
  }
}

// Deleting a version's master record in the destination takes its layers along.
TEST_F(ObjectCompare, ADeletedVersionMasterTakesItsLayersAlong) {
  SaveVersionedBorehole(Db[0], 1, {{"first", {"Sand"}}, {"own", {"Gravel", "Clay"}}});
  SaveVersionedBorehole(Db[1], 1, {{"first", {"Sand"}}});
  Connect(Db[0], 1, Db[1], 1);
  Processing->AddCompareObjects();
  ASSERT_EQ(Processing->CompareObjects()->Count(), 1);
  TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
  // The general data are equal, so they leave no element and the layer group comes first.
  ASSERT_EQ(c->Element(0)->ElementType(), CmpEl_LayerDataGroup);
  ASSERT_EQ(c->Element(0)->ChildElementCount(), 1);
  auto* version = dynamic_cast<TVClass_VardokCompareElementTable*>(c->Element(0)->ChildElement(0));
  ASSERT_NE(version, nullptr);
  TVClass_VardokCompareElementRecord* master = version->GetLayerVersionMasterRecord();
  ASSERT_NE(master, nullptr);
  // New for the destination means that the version exists only there, so deleting it is the way to
  // match the source.
  EXPECT_EQ(master->DestinationCompareState(), ccmpst_NewClass);
  master->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(master);
  auto dest = Load(Db[0], 1);
  EXPECT_EQ(dest->LAYERS_FindLayerVersionMasterRecord(version->DestinationLayerVersionDesc()), nullptr);
  const TVClass_Table* layers = dest->TTABS_FindTempTable(CatT_LayerDescription, 2);
  // Either outcome is accepted: no table for version 2 at all, or one without records.
  EXPECT_TRUE(!layers || layers->GetRecordCount() == 0);
  // The version common to both sides must keep its single layer, Sand.
  EXPECT_EQ(dest->TTABS_FindTempTable(CatT_LayerDescription, 1)->GetRecordCount(), 1);
  // No layer of the deleted version is left stored.
  const TVClass_Table* stored = dest->TABLES_FindTableByType(19);
  ASSERT_NE(stored, nullptr);
  // Of the three layers stored at the start, only the one of the first version may remain.
  EXPECT_EQ(stored->GetRecordCount(), 1);
}

}  // namespace
