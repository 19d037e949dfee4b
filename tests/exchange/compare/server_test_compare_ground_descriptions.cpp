// Ground descriptions in the object comparison, on boreholes of the default library saved
// through the stored objects: boreholes pair by their description type, the details compare
// the two boreholes, and taking over copies, replaces or deletes the destination's
// borehole. Objects of a query node are listed by their result names. The same suite runs on
// SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include "data/objects/persistence/objects_cache.h"
#include "db_servers/db_server_kind.h"
#include "exchange/compare/vardok_compare_processing.h"
#include "exchange/export_server_fixture.h"
#include "framework/persistent/tree_compare.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A borehole of a ground description: its description type and its layers "bottom:text".
struct TGround {
  const char* Type;
  std::vector<std::pair<double, const char*>> Layers;
};

class GroundDescriptionCompare : public TExportServerTest {
 protected:
  GroundDescriptionCompare() : TExportServerTest(VardokTestServer()) {}

  void SetUp() override {
    TExportServerTest::SetUp();
    Processing = TVClass_VardokCompareProcessing::CreateRoot();
  }

  void TearDown() override {
    Processing.reset();
    SecondDatabases.reset();
    if (Second) Second->Drop();
    TExportServerTest::TearDown();
  }

  // An object with a ground description of these boreholes (none: no ground description),
  // in the fixture's database or in ADb.
  void SaveObject(qint32 ALoc, const std::vector<TGround>& ABoreholes, TVClass_Database* ADb = nullptr) {
    auto o = NewObject(kBore, ALoc, QStringLiteral("Borehole"));
    if (!ABoreholes.empty()) {
      TVClass_Table* t = o->TABLES_TableNeeded(QString::fromUtf16(DefaultGroundDescriptionDescriptor));
      ASSERT_NE(t, nullptr);
      auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(t->GetTableClassData());
      ASSERT_NE(gd, nullptr);
      for (const TGround& g : ABoreholes) {
        auto* b = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
        b->SetDescriptionTypeMacro(QString::fromLatin1(g.Type));
        for (const auto& [bottom, text] : g.Layers) {
          auto* layer = b->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
          layer->SetBottom(bottom);
          layer->SetDescription(QString::fromUtf8(text));
        }
        // Every stored layer has a GUID of its own, so equal boreholes still differ in them.
        b->BuildGUIDS(false);
      }
      t->GetTableData()->WasUpdateC = true;
    }
    TVardokObjectDatabase db(ADb ? ADb : Db);
    Service->OBJECT_LOCREGCmd(db, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(db, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  std::unique_ptr<TVClass_VardokObject> Load(qint32 ALoc, TVClass_Database* ADb = nullptr) {
    TVClass_Database* database = ADb ? ADb : Db;
    TVardokObjectDatabase db(database);
    auto o = TVClass_VardokObject::Database_Create(database);
    Service->OBJECT_LoadData(db, o.get(), kPrj, ALoc);
    return o;
  }

  // A second database of the same server beside the fixture's, with the project and the
  // borehole type.
  TVClass_Database* SecondDatabase() {
    Second = std::make_unique<TDbServerDatabase>(FServer.Server(), FDir.filePath(QStringLiteral("second.db")));
    if (!Second->Prepare()) return nullptr;
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, Second->ConnectionString());
    if (!Second->Schema.isEmpty()) settings->SetSchema(Second->Schema);
    settings->SaveSettingsFile(VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("B.CON"));
    SecondDatabases = TVClass_Databases::CreateRoot();
    TVClass_Database* db =
        SecondDatabases->WebServiceDataBaseNeeded(QStringLiteral("b"), Second->Env.User, Second->Env.Password, false);
    if (!db) return nullptr;
    TVardokObjectDatabase(db).OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    return object_test::CreateProject(*db, kPrj, QStringLiteral("Second")).isEmpty() ? db : nullptr;
  }

  // The stored boreholes: "type=bottom:text,..." each, and their layer GUIDs.
  QStringList Boreholes(qint32 ALoc, QStringList* AGuids = nullptr, TVClass_Database* ADb = nullptr) {
    auto o = Load(ALoc, ADb);
    QStringList list;
    const TVClass_UGL_ObjectGroundDescription* gd = o->UGL_GroundDescription();
    for (qint32 i = 0; gd && i < gd->UGL_Boreholes()->Count(); ++i) {
      const TVClass_UGL_Borehole* b = gd->UGL_Boreholes()->Item(i);
      QStringList layers;
      for (qint32 k = 0; k < b->LayerData()->UGL_Layers()->Count(); ++k) {
        const TVClass_UGL_Layer* l = b->LayerData()->UGL_Layers()->Item(k);
        layers << QString::number(l->Bottom()) + u':' + l->Description();
        if (AGuids) *AGuids << l->UGL_LayerGUID();
      }
      list << b->DescriptionTypeMacro() + u'=' + layers.join(u',');
    }
    return list;
  }

  // Compares object ADest with object ASource; the class elements of the only compare object.
  std::vector<TVClass_VardokCompareElementClass*> Compare(qint32 ADest, qint32 ASource,
                                                          TVClass_Database* ASourceDb = nullptr) {
    if (Processing->SyncObjects().Count() == 0) {
      Processing->AddObject(Db, QStringLiteral("D"), kPrj, ADest, aot_Destination);
      Processing->AddObject(ASourceDb ? ASourceDb : Db, QStringLiteral("S"), kPrj, ASource, aot_Source);
      EXPECT_TRUE(Processing->LoadObjectsMessages().isEmpty()) << Processing->LoadObjectsMessages().join(u'\n').toStdString();
      const auto d = Processing->SideEntries(aot_Destination), s = Processing->SideEntries(aot_Source);
      EXPECT_NE(Processing->ManualConnectObjects(d.back(), s.back()), nullptr);
    }
    Processing->AddCompareObjects();
    std::vector<TVClass_VardokCompareElementClass*> classes;
    if (Processing->CompareObjects()->Count() != 1) return classes;
    TVClass_VardokCompareObject* c = Processing->CompareObjects()->Item(0);
    for (qint32 i = 0; i < c->ElementCount(); ++i) {
      TVClass_VardokCompareElement* group = c->Element(i);
      if (group->ElementType() != CmpEl_LayerDataGroup) continue;
      for (qint32 k = 0; k < group->ChildElementCount(); ++k)
        if (auto* e = dynamic_cast<TVClass_VardokCompareElementClass*>(group->ChildElement(k))) classes.push_back(e);
    }
    return classes;
  }

  // The compared copy of an empty destination borehole holds the source's one layer as missing.
  static void ExpectOneMissingLayer(const TVClass_UGL_Borehole* ACopy) {
    const TVClass_UGL_Layers* layers = ACopy->LayerData()->UGL_Layers();
    ASSERT_EQ(layers->Count(), 1);
    ASSERT_NE(layers->Item(0)->Compare_CompareInfo(), nullptr);
    EXPECT_EQ(layers->Item(0)->Compare_CompareInfo()->CompareState(), ccmpst_MissingClass);
  }

  TVClass_VardokCompareObject* CompareObject() { return Processing->CompareObjects()->Item(0); }

  std::unique_ptr<TVClass_VardokCompareProcessing> Processing;
  std::unique_ptr<TDbServerDatabase> Second;
  std::unique_ptr<TVClass_Databases> SecondDatabases;
};

// Boreholes pair by description type: equal ones (whatever their layer GUIDs) give no
// element, a changed one differs on both sides, and one of a single side is new there.
TEST_F(GroundDescriptionCompare, BoreholesPairByDescriptionType) {
  SaveObject(1, {{"A", {{1, "sand"}, {3, "clay"}}}, {"B", {{2, "gravel"}}}, {"D", {{4, "peat"}}}});
  SaveObject(2, {{"A", {{1, "sand"}, {3, "silt"}}}, {"B", {{2, "gravel"}}}, {"C", {{5, "marl"}}}});
  QStringList destGuids, sourceGuids;
  Boreholes(1, &destGuids);
  Boreholes(2, &sourceGuids);
  ASSERT_EQ(destGuids.size(), 4);
  EXPECT_FALSE(destGuids[2].isEmpty());
  EXPECT_NE(destGuids[2], sourceGuids[2]);  // the two "B" boreholes' layers

  const auto classes = Compare(1, 2);
  struct Expected {
    const char* search;
    TClassCompareState dest, source;
  };
  const Expected expected[] = {{"A", ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent},
                               {"D", ccmpst_NewClass, ccmpst_MissingClass},
                               {"C", ccmpst_MissingClass, ccmpst_NewClass}};
  ASSERT_EQ(classes.size(), std::size(expected));
  for (size_t i = 0; i < classes.size(); ++i) {
    const TVClass_VardokCompareElementClass* e = classes[i];
    EXPECT_EQ(e->SearchID(), QString::fromLatin1(expected[i].search)) << i;
    EXPECT_EQ(e->DestinationCompareState(), expected[i].dest) << i;
    EXPECT_EQ(e->SourceCompareState(), expected[i].source) << i;
    EXPECT_EQ(e->ElementType(), CmpEl_Class);
    EXPECT_EQ(e->VardokClassID(), 539);
    EXPECT_EQ(e->TableType(), 2);
    EXPECT_EQ(e->Descriptor(), QString::fromUtf16(DefaultGroundDescriptionDescriptor));
  }
  // Nothing else differs: the ground-description table is compared only through its boreholes.
  EXPECT_EQ(CompareObject()->ElementCount(), 1);
  EXPECT_EQ(CompareObject()->Element(0)->ChildElementCount(), 3);

  // Equal ground descriptions give no compare object at all.
  SaveObject(3, {{"B", {{2, "gravel"}}}});
  SaveObject(4, {{"B", {{2, "gravel"}}}});
  Processing->RemoveGOMObjects(Processing->SideEntries(aot_Destination), aot_Destination);
  Processing->RemoveGOMObjects(Processing->SideEntries(aot_Source), aot_Source);
  EXPECT_TRUE(Compare(3, 4).empty());
  EXPECT_EQ(Processing->CompareObjects()->Count(), 0);
}

// The details of a borehole pair are the compared copy of the destination borehole, kept until
// the view is closed; a borehole of one side is compared with an empty one.
TEST_F(GroundDescriptionCompare, DetailsCompareTheTwoBoreholes) {
  SaveObject(1, {{"A", {{1, "sand"}, {3, "clay"}}}});
  SaveObject(2, {{"A", {{1, "sand"}, {3, "silt"}}}, {"C", {{5, "marl"}}}});
  const auto classes = Compare(1, 2);
  ASSERT_EQ(classes.size(), 2u);

  TV_Vardok* detail = Processing->PrepareElementDetails(CompareObject(), classes[0]);
  auto* borehole = dynamic_cast<TVClass_UGL_Borehole*>(detail);
  ASSERT_NE(borehole, nullptr);
  EXPECT_EQ(borehole->DescriptionTypeMacro(), QStringLiteral("A"));
  ASSERT_NE(borehole->Compare_CompareInfo(), nullptr);
  EXPECT_NE(borehole->Compare_CompareInfo()->CompareState(), ccmpst_SameClass);
  EXPECT_NE(borehole->Compare_CompareInfo()->CompareState(), ccmpst_Unknown);

  // A source-only borehole stands against a new empty one: its layer is missing there.
  auto* sourceOnly = dynamic_cast<TVClass_UGL_Borehole*>(Processing->PrepareElementDetails(CompareObject(), classes[1]));
  ASSERT_NE(sourceOnly, nullptr);
  ExpectOneMissingLayer(sourceOnly);
  Processing->CloseClassCompareView();
  // The stored objects are untouched by details.
  EXPECT_EQ(Boreholes(1), QStringList{"A=1:sand,3:clay"});
}

// Taking over: a changed borehole becomes the source's, a source-only one is added with layer
// GUIDs of its own (one database), a destination-only one is deleted; the recompare is empty.
TEST_F(GroundDescriptionCompare, TakingOverReplacesAddsAndDeletesBoreholes) {
  SaveObject(1, {{"A", {{1, "sand"}, {3, "clay"}}}, {"D", {{4, "peat"}}}});
  SaveObject(2, {{"A", {{1, "sand"}, {3, "silt"}}}, {"C", {{5, "marl"}}}});
  auto classes = Compare(1, 2);
  ASSERT_EQ(classes.size(), 3u);
  const TCompareElementAction actions[] = {CmpElAction_Source2Dest, CmpElAction_DeleteDest, CmpElAction_Assign};
  TCompareElementList list;
  for (size_t i = 0; i < classes.size(); ++i) {
    classes[i]->SetElementAction(actions[i]);
    list.push_back(classes[i]);
  }
  Processing->UpdateCompareObject(CompareObject(), list);
  for (const TVClass_VardokCompareElementClass* e : classes) EXPECT_TRUE(e->SameClassState()) << e->SearchID().toStdString();

  QStringList destGuids, sourceGuids;
  EXPECT_EQ(Boreholes(1, &destGuids), (QStringList{"A=1:sand,3:silt", "C=5:marl"}));
  Boreholes(2, &sourceGuids);
  ASSERT_EQ(destGuids.size(), 3);
  ASSERT_EQ(sourceGuids.size(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_FALSE(destGuids[i].isEmpty()) << i;
    EXPECT_NE(destGuids[i], sourceGuids[i]) << i;
  }
  EXPECT_EQ(Boreholes(2), (QStringList{"A=1:sand,3:silt", "C=5:marl"}));
  EXPECT_TRUE(Compare(1, 2).empty());
  EXPECT_EQ(Processing->CompareObjects()->Count(), 0);
}

// Between two databases a taken-over borehole keeps the source's layer GUIDs.
TEST_F(GroundDescriptionCompare, ABoreholeFromAnotherDatabaseKeepsItsLayerGuids) {
  TVClass_Database* other = SecondDatabase();
  ASSERT_NE(other, nullptr);
  SaveObject(1, {{"A", {{1, "sand"}}}});
  SaveObject(1, {{"A", {{1, "clay"}, {2, "silt"}}}}, other);
  const auto classes = Compare(1, 1, other);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->DestinationCompareState(), ccmpst_SameClassPropsDifferent);
  classes[0]->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(classes[0]);
  QStringList destGuids, sourceGuids;
  EXPECT_EQ(Boreholes(1, &destGuids), QStringList{"A=1:clay,2:silt"});
  Boreholes(1, &sourceGuids, other);
  EXPECT_EQ(destGuids, sourceGuids);
  EXPECT_TRUE(Compare(1, 1, other).empty());
}

// A destination without any ground description receives one with the taken-over borehole;
// a deletion whose borehole is gone changes nothing else.
TEST_F(GroundDescriptionCompare, ADestinationWithoutGroundDescriptionReceivesOne) {
  SaveObject(1, {});
  SaveObject(2, {{"C", {{5, "marl"}}}});
  const auto classes = Compare(1, 2);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->DestinationCompareState(), ccmpst_MissingClass);
  auto* detail = dynamic_cast<TVClass_UGL_Borehole*>(Processing->PrepareElementDetails(CompareObject(), classes[0]));
  ASSERT_NE(detail, nullptr);
  ExpectOneMissingLayer(detail);

  classes[0]->SetElementAction(CmpElAction_Source2Dest);
  Processing->UpdateCompareElement(classes[0]);
  EXPECT_EQ(Boreholes(1), QStringList{"C=5:marl"});
  classes[0]->SetElementAction(CmpElAction_DeleteDest);
  Processing->UpdateCompareElement(classes[0]);
  EXPECT_TRUE(Boreholes(1).isEmpty());
  Processing->UpdateCompareElement(classes[0]);
  EXPECT_TRUE(Boreholes(1).isEmpty());
  EXPECT_EQ(Boreholes(2), QStringList{"C=5:marl"});
}

// The objects of an executed query node are listed by their result names, until an abort.
TEST_F(GroundDescriptionCompare, QueryNodeEntriesAreNamedByTheirResultNames) {
  SaveObject(1, {});
  SaveObject(2, {});
  TExportQueryNode* node = QueryNode();
  TVClass_VQQuery* query = node->ExecutedObjectQueryNeeded();
  ASSERT_NE(query, nullptr);
  ASSERT_EQ(query->ObjectCount(), 2);
  QStringList expected;
  for (qint32 i = 0; i < query->ObjectCount(); ++i) expected << query->ObjectAt(i)->VisName();
  // An abort stops the listing before the first object.
  GlobalAbortFlag = true;
  Processing->AddObjectsFromGOM(node, aot_Destination);
  GlobalAbortFlag = false;
  EXPECT_TRUE(Processing->SideEntries(aot_Destination).empty());

  Processing->AddObjectsFromGOM(node, aot_Destination);
  EXPECT_TRUE(Processing->LoadObjectsMessages().isEmpty()) << Processing->LoadObjectsMessages().join(u'\n').toStdString();
  QStringList names;
  for (TVClass_LoadedVardokObject* e : Processing->SideEntries(aot_Destination)) names << e->GetUserClassName();
  EXPECT_EQ(names, expected);
  for (const QString& n : names) EXPECT_FALSE(n.contains(u',')) << n.toStdString();
  // Added again, each object is refused under its result name.
  Processing->AddObjectsFromGOM(node, aot_Destination);
  ASSERT_EQ(Processing->LoadObjectsMessages().size(), 2);
  EXPECT_EQ(Processing->LoadObjectsMessages()[0], expected[0] + QStringLiteral(": ") + GetMsgText(6241));
}

}  // namespace
