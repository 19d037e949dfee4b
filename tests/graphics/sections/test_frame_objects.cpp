// What an element reads of the objects its frame holds: their type, short name,
// elevation, definitions and ids, and the database connection a frame opens.

#include <gtest/gtest.h>

#include <cmath>

#include "../../data/objects/object_fixture.h"
#include "../elements/element_fixtures.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "core/text_search.h"
#include "data/objects/vardok_object.h"
#include "graphics/sections/frame_query.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

using S = QString;

// The frame gets raw pointers only: its Objects point into Loaded and its QueryHelper into Helper.
// Members are freed in reverse order of declaration, so the loaded boreholes go before Defs, which
// they were initialised with, and Graphic goes before Helper. Keep that order when adding members.
class FrameObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }

  void SetUp() override {
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_MObjectFrame, S("frame"));
    // As every frame does.
    Frame->QueryHelper = Helper.get();
    Element = AddElement(Frame->GetGroupObjects(), VLOT_DrawLog, S("log"));
  }

  // A borehole with a layer and three samples, bound to the frame as a loaded object.
  TVClass_VardokObject* AddBorehole(qint32 ANumber, const char* AShortName, double AElevation) {
    // Tables are addressed by number: 9 holds the samples, the same 9 that DATA_GetINVIDList is
    // asked for below, and 2 the layers.
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), ANumber, Defs.get(), S("BOR"));
    o->GENDATA_SetFieldContent(S("SHORTNAME"), S(AShortName), true, false);
    o->GENDATA_SetFieldContentReal(S("ZCOORDB"), AElevation, true);
    TVClass_Table* samples = o->TABLES_TableNeeded(9);
    for (const char* kind : {"A", "B", "C"}) {
      TVClass_Record* r = samples->AppendObjectRecord();
      // The object numbers its samples itself, so kinds A, B and C of borehole 17 get
      // AB12CD0017PRB001, PRB002 and PRB003 in this order. The id test relies on it.
      r->SetValue(S("INVID"), o->TABLES_GetNewInvID(samples));
      r->SetValue(S("SMPKIND"), QString::fromLatin1(kind));
    }
    o->TABLES_TableNeeded(2)->AppendObjectRecord()->SetValue(S("PETRO"), S("Sand"));
    auto loaded = TVClass_LoadedVardokObject::CreateRoot();
    loaded->LoadedObject = o.release();
    // The three lists grow in step, one entry per borehole, so that an index means the same object
    // in each of them.
    Frame->Objects.push_back(loaded.get());
    Frame->ObjectIDs << loaded->ObjectINVID();
    Frame->MesPointIDs << QString();
    // Read before the move, which leaves loaded null. Moving the pointer into Loaded does not move
    // the object, so the address stored in Frame->Objects stays good when the vector grows.
    TVClass_VardokObject* result = loaded->LoadedObject;
    Loaded.push_back(std::move(loaded));
    return result;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs = object_test::MakeDefinitions();
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::vector<std::unique_ptr<TVClass_LoadedVardokObject>> Loaded;
  TTestFrame* Frame = nullptr;
  TTestElement* Element = nullptr;
};

TEST_F(FrameObjects, TheBoundObjectGivesItsTypeNameElevationAndDefinitions) {
  EXPECT_EQ(Element->INFO_GetLTPDesc(), QString());
  EXPECT_EQ(Element->GetLocationShortName(), S("???"));
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), nullptr);
  TVClass_VardokObject* b = AddBorehole(17, "B17", 123.25);
  // The second borehole differs in name and elevation, so an answer taken from the last object
  // instead of the first would show as B18 or 99.
  AddBorehole(18, "B18", 99);
  EXPECT_EQ(Element->INFO_GetLTPDesc(), S("BOR"));
  EXPECT_EQ(Element->GetLocationShortName(), S("B17"));
  EXPECT_EQ(Element->DATA_GetElevation(), 123.25);
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), b->VardokObjectDefinitions());
  // Without an elevation of the frame's own the first object's counts.
  EXPECT_EQ(Element->DATA_GetOverAllElevation(), 123.25);
  Frame->AlignsByElevation = true;
  // AlignElevation counts only while AlignsByElevation is set; then 140 replaces the 123.25 of the
  // first borehole.
  Frame->AlignElevation = 140;
  EXPECT_EQ(Element->DATA_GetOverAllElevation(), 140.0);
  // An object without elevation stands at 0.
  b->GENDATA_SetFieldContent(S("ZCOORDB"), QString(), true, false);
  Frame->AlignsByElevation = false;
  EXPECT_EQ(Element->DATA_GetElevation(), 0.0);
  // A loaded object without its stored object answers nothing.
  auto empty = TVClass_LoadedVardokObject::CreateRoot();
  // The empty entry goes in front and so becomes the bound object. B17 still stands behind it, yet
  // the element does not fall back on it.
  Frame->Objects.insert(Frame->Objects.begin(), empty.get());
  EXPECT_EQ(Element->INFO_GetLTPDesc(), QString());
  EXPECT_EQ(Element->DATA_GetElevation(), 0.0);
  EXPECT_EQ(Element->DATA_GetObjectTypeDefinitions(), nullptr);
  // The local object dies at the end of this test, before the fixture, so its raw pointer is taken
  // out of the frame first.
  Frame->Objects.erase(Frame->Objects.begin());
}

TEST_F(FrameObjects, TheIdsOfAKindComeFromTheObjectOfThatIndex) {
  AddBorehole(17, "B17", 0);
  AddBorehole(18, "B18", 0);
  QStringList ids{S("old")};
  // The last argument turns the kinds into an exclusion: of A, B and C only B remains, which is
  // sample 002. Index 1 picks borehole 18, and "old" is gone because the list is replaced, not
  // extended.
  Element->DATA_GetINVIDList(1, 9, ids, S("A, C"), S("SMPKIND"), true);
  EXPECT_EQ(ids, QStringList{S("AB12CD0018PRB002")});
  Element->DATA_GetINVIDList(0, 9, ids);
  EXPECT_EQ(ids, (QStringList{S("AB12CD0017PRB001"), S("AB12CD0017PRB002"), S("AB12CD0017PRB003")}));
  Element->DATA_GetINVIDList(5, 9, ids);
  EXPECT_TRUE(ids.isEmpty()) << "no object of that index: the list is left empty";
  // An element outside a frame has no objects to ask, but it must still empty the caller's list.
  auto alone = TTestElement::CreateRoot();
  ids = QStringList{S("old")};
  alone->DATA_GetINVIDList(0, 9, ids);
  EXPECT_TRUE(ids.isEmpty());
}

TEST_F(FrameObjects, AnUnknownDatabaseLeavesAMessageAndTheElementGoesOn) {
  const struct {
    const char* Case;
    const char* ProjectID;
  } cases[] = {{"database only", ""}, {"database and project", "AB12CD"}};
  for (const auto& c : cases) {
    // Messages pile up in the graphic, so a text left by the first case could satisfy the check of
    // the second.
    Graphic->ExceptionStack.clear();
    auto params = TVClass_ProjectParams::CreateRoot();
    params->SetPrjID(S(c.ProjectID));
    params->SetPrjDatabaseName(S("No such database"));
    EXPECT_NO_THROW(Element->DATA_TryOpenDataConnection(*params)) << c.Case;
    EXPECT_TRUE(Graphic->ExceptionStack.join(u' ').contains(S("'No such database' could not be found")))
        << c.Case << ": " << Graphic->ExceptionStack.join(u' ').toStdString();
    EXPECT_FALSE(Graphic->IsBadGraph) << c.Case << ": no name was replaced";
  }
  // This element has no graphic to take the message; the failure must still not get out as an
  // exception.
  auto alone = TTestElement::CreateRoot();
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjDatabaseName(S("No such database"));
  EXPECT_NO_THROW(alone->DATA_TryOpenDataConnection(*params));
  // The call takes no argument and so works on state outside the fixture; it comes last, when no
  // test object needs a connection any more.
  FreeVardokDatabases();
}

}  // namespace

namespace {

TEST_F(FrameObjects, TheLogTablesAreTheBoundObjectsOwn) {
  EXPECT_EQ(Element->GetFinalLogDataSourceDesc(QString()), QString()) << "no bound object";
  EXPECT_EQ(Element->GetSignLevelFieldNames(QString(), 1), QString());
  TVClass_VardokObject* b = AddBorehole(17, "B17", 0);
  const QString automatic = b->LAYERS_AutoFindTable();
  // An empty description would equal the answer given without an object, and the comparisons below
  // would prove nothing.
  ASSERT_FALSE(automatic.isEmpty());
  EXPECT_EQ(Element->GetFinalLogDataSourceDesc(QString()), automatic);
  // The table description is the part of the source description in front of the colon.
  EXPECT_EQ(Element->GetFinalLogDataTableDesc(QString()), StrCopyBefore(automatic, u':', true));
  EXPECT_EQ(Element->GetFinalLogDataSourceDesc(S("BORLAYER")),
            b->TABLES_GetDataTableDescriptorFromDisplayDataSource(S("BORLAYER")));
  EXPECT_EQ(Element->GetSignLevelFieldNames(QString(), 1), b->LAYERS_GetSignLevelFieldNames(automatic, 1));
}

}  // namespace
