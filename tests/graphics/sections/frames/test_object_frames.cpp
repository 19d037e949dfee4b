// The object frames over objects stored in an SQLite database: what a portal request's
// object ids make of a single- and a multi-object frame, what the frames answer the
// elements inside them, clearing, the frames' icons and names, and their stored form.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include "../../elements/element_fixtures.h"
#include "data/databases/document_structure.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/dictionaries/id_list.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "model/measurements/measurement_description.h"
#include "data/queries/query_result.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "graphics/document/quick_view_layouts.h"
#include "graphics/elements/scale_params.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/frames/object_frames.h"
#include "master_query_fixture.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/nodes/om_project_nodes.h"
#include "data/databases/databases.h"
#include "objectmanager/stored_objects_fixture.h"
#include "support/reloaded.h"

namespace {

using S = QString;
const QString kPrj = QStringLiteral("PRJ001");

// The object id of an "XLO" location of the project.
QString LocationID(qint32 ANumber) {
  // The parts have fixed places: project id in characters 0 to 5, number in 6 to 9, tail from 10.
  // Tests below cut ids with mid(6, 4) and left(10), which holds for numbers up to 9999.
  return kPrj + QStringLiteral("%1").arg(ANumber, 4, 10, QLatin1Char('0')) + QStringLiteral("XLO000");
}

// A member drawing the frame objects of its numbers (0: all).
class TNumberedMember : public TTestElement {
  VARDOK_CLASS(TNumberedMember, TTestElement)

 public:
  // The cast is unchecked, so the caller must pass an id list. The multi-object frame asks its
  // members this way which objects count for the common elevation.
  void MFrameGetUsedObjects(TV_Vardok* AObjects) override {
    for (const qint32 n : Numbers) static_cast<TVClass_IDList*>(AObjects)->AddID(n);
  }
  // Numbers start at 1, unlike the index of DATA_GetObject: number 1 is the object at index 0.
  std::vector<qint32> Numbers;
};
VARDOK_IMPLEMENT_CLASS(TNumberedMember, TTestElement, 0)

class ObjectFrames : public ::testing::Test {
 protected:
  // The frames start unconnected. The three ids are only collected in Portal, and a test decides
  // itself when a frame gets them.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    Stored.NewProject(kPrj, S("Harbour"));
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3; ++i) Portal.ObjectIDs << LocationID(Stored.NewObject(kPrj));
    Single = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_SObjectFrame>();
    Multi = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    // These pointers are borrowed from the frames' collections. A test that empties GroupObjects
    // with FreeAll must not use SingleMember or MultiMember afterwards.
    SingleMember = AddElement(Single->GroupObjects(), VLOT_DrawLog, S("log"));
    MultiMember = AddElement(Multi->GroupObjects(), VLOT_DrawLog, S("log"));
  }
  void TearDown() override {
    // The frames hold objects and a database pointer from the store, so the graphic is released
    // before the store is closed.
    Graphic.reset();
    Stored.Close();
  }
  // Counts the objects really loaded, which can differ from the number of objects a frame refers
  // to.
  static qint32 CachedCount(TObjectFrameGroup& AFrame) { return AFrame.ObjectsCache()->VardokObjects()->Count(); }

  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVO_PortalData Portal;
  TVClass_SObjectFrame* Single = nullptr;
  TVClass_MObjectFrame* Multi = nullptr;
  TTestElement* SingleMember = nullptr;
  TTestElement* MultiMember = nullptr;
};

TEST_F(ObjectFrames, TheKindsAndSettingsOfNewFrames) {
  EXPECT_EQ(Single->Basic()->Ident(), VLOT_SObjectFrame);
  EXPECT_EQ(Multi->Basic()->Ident(), VLOT_MObjectFrame);
  EXPECT_TRUE(Single->InheritsFrom(TVClass_GraphicGroup::StaticClass()));
  // The registration numbers are written out as literals, so a changed class registration fails
  // here.
  EXPECT_EQ(Single->GetVardokClassRegGUID(), 137);
  EXPECT_EQ(Multi->GetVardokClassRegGUID(), 321);
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Empty);
  // A new multi-object frame already has the type for result objects although it holds none, so
  // its type does not tell whether there is data.
  EXPECT_EQ(Multi->FrameParams()->ConnectionType(), VLMCon_ResultObjects);
  // The frames' own scale parameters are the members' scale.
  EXPECT_EQ(SingleMember->INFO_GetScaleParams(), Single->FrameParams()->ScaleParams());
  // Pointers are compared, not values: a member must see the frame's own scale object, so that a
  // later change of the frame's scale reaches it.
  EXPECT_EQ(MultiMember->INFO_GetScaleParams(), Multi->FrameProperties()->ScaleParams());
  EXPECT_EQ(Single->GetUserClassName(), S("Object frame"));
  EXPECT_EQ(Multi->GetUserClassName(), S("Multi object frame"));
  // A name set on the element replaces the general class name, here "Object frame".
  Single->Basic()->SetElementName(S("Borehole"));
  EXPECT_EQ(Single->GetUserClassName(), S("Borehole"));
  // Each frame keeps a measurement-data list of its own for its members.
  ASSERT_NE(SingleMember->DATA_GetMesData(), nullptr);
  EXPECT_EQ(SingleMember->DATA_GetMesData(), Single->DATA_FrameMesData());
  EXPECT_EQ(MultiMember->DATA_GetMesData(), Multi->DATA_FrameMesData());
  EXPECT_NE(Single->DATA_FrameMesData(), Multi->DATA_FrameMesData());
}

TEST_F(ObjectFrames, PortalObjectIdsASingleObjectFrameShowsOnlyTheFirstAMultiObjectFrameAll) {
  Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);

  // The single-object frame links the first object and loads only that one.
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Link);
  EXPECT_EQ(Single->FrameParams()->ProjectParams()->PrjID(), kPrj);
  EXPECT_EQ(Single->FrameParams()->ProjectParams()->PrjDatabaseName(), Db->DatabaseName());
  // The single-object frame has loaded its object during the query itself, before its members are
  // connected.
  EXPECT_EQ(CachedCount(*Single), 1);
  EXPECT_EQ(SingleMember->GetDATA_ObjectCount(), 1);
  EXPECT_EQ(SingleMember->DATA_GetFrameObjectID(), Portal.ObjectIDs[0]);
  QStringList ids;
  SingleMember->DATA_AddFrameObjectIDs(ids);
  EXPECT_EQ(ids, QStringList{Portal.ObjectIDs[0]});
  // A single-object frame does not use the index: asked for index 2 it still answers with its one
  // object.
  ASSERT_NE(SingleMember->DATA_GetObject(2), nullptr);
  EXPECT_EQ(SingleMember->DATA_GetObject(2)->ObjectINVID(), Portal.ObjectIDs[0]);
  EXPECT_EQ(SingleMember->GetDATA_Database(), Db);
  EXPECT_EQ(SingleMember->GetDATA_ProjectID(), kPrj);
  EXPECT_TRUE(Single->DATA_HasData());
  EXPECT_TRUE(Single->DATA_HasConnectedObject(kPrj, Single->FrameParams()->LocationID()));
  // Project ids are compared with case, so "prj001" does not match.
  EXPECT_FALSE(Single->DATA_HasConnectedObject(kPrj.toLower(), Single->FrameParams()->LocationID()));
  // Connecting the members prepares the database's measurement description for them.
  Single->DATA_ConnectToDrawElements();
  ASSERT_NE(Db->MeasurementDescription(), nullptr);
  ASSERT_NE(SingleMember->DATA_GetMeasurementDescription(), nullptr);
  // The member gets a description object of its own with the same content as the database's, shown
  // by different pointers and equal JSON.
  EXPECT_NE(SingleMember->DATA_GetMeasurementDescription(), Db->MeasurementDescription());
  EXPECT_EQ(SingleMember->DATA_GetMeasurementDescription()->SaveToClassJSONString(),
            Db->MeasurementDescription()->SaveToClassJSONString());

  // The multi-object frame holds all three and loads each when asked for it; connecting
  // its members loads the first.
  EXPECT_EQ(CachedCount(*Multi), 0);
  Multi->DATA_ConnectToDrawElements();
  EXPECT_EQ(MultiMember->GetDATA_ObjectCount(), 3);
  ids.clear();
  MultiMember->DATA_AddFrameObjectIDs(ids);
  EXPECT_EQ(ids, Portal.ObjectIDs);
  EXPECT_EQ(CachedCount(*Multi), 1);
  // Asking for an object's info loads it. The first is in the cache already, so the loop raises
  // the count from one to three. The call returns false because these ids name locations and no
  // measuring point.
  for (qint32 i = 0; i < 3; ++i) {
    QString object, point;
    EXPECT_FALSE(MultiMember->DATA_GetFrameObjectInfo(i, object, point)) << i;
    EXPECT_EQ(object, Portal.ObjectIDs[i]) << i;
    EXPECT_EQ(point, QString()) << i;
  }
  EXPECT_EQ(CachedCount(*Multi), 3);
  // The valid indexes are 0 to 2. One past the end gives null and does not raise.
  EXPECT_EQ(MultiMember->DATA_GetObject(3), nullptr);
  EXPECT_EQ(MultiMember->GetDATA_Database(), Db);
  // Names are counted differently from objects: 0 stands for all objects, 1 to 3 for the single
  // ones, so 4 is the first number without an object.
  EXPECT_EQ(Multi->DATA_GetObjectName(0), S("All objects"));
  EXPECT_EQ(Multi->DATA_GetObjectName(1), Portal.ObjectIDs[0]);
  EXPECT_EQ(Multi->DATA_GetObjectName(4), S("no object"));
}

TEST_F(ObjectFrames, AMeasuringPointResultLinksItsLocationAndKeepsThePointsId) {
  // The first ten characters keep project and number and the tail is exchanged: "PRJ0010002XLO000"
  // becomes "PRJ0010002GWM001".
  const QString point = Portal.ObjectIDs[1].left(10) + S("GWM001");
  auto query = TVClass_VQQuery::CreateRoot();
  query->MakeResultFromObjectID(Db->DatabaseName(), point, true);
  ASSERT_TRUE(Single->DATA_ConnectDataClass(query->GetQueryResult(), nullptr, 0));
  EXPECT_EQ(Single->FrameParams()->INVID(), point);
  EXPECT_EQ(SingleMember->DATA_GetFrameObjectID(), point);
  QString object, mesPoint;
  EXPECT_TRUE(SingleMember->DATA_GetFrameObjectInfo(0, object, mesPoint));
  EXPECT_EQ(object, point);
  EXPECT_EQ(mesPoint, point);
  // The frame loads the location, whose own id still ends in XLO000, while INVID and the id given
  // to members stay those of the point.
  EXPECT_EQ(Single->DATA_FrameFirstObject()->ObjectINVID(), Portal.ObjectIDs[1]);
  // A link with a point id has its own icon; a plain link has 249, as the table of connection
  // types below shows.
  EXPECT_EQ(Single->GetIconImageIndex(), 250);
}

TEST_F(ObjectFrames, WhatCannotBeConnectedLeavesTheFrameCleared) {
  Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  auto query = TVClass_VQQuery::CreateRoot();
  query->MakeResultFromObjectID(S("nowhere"), Portal.ObjectIDs[0], true);
  auto empty = TVClass_VQResult::CreateRoot();
  // Data is of the base type because the frame decides itself what it can connect; null is an
  // allowed argument.
  const struct {
    const char* Case;
    TV_Vardok* Data;
  } cases[] = {
      {"a database that is not configured", query->GetQueryResult()},
      {"an empty result", empty.get()},
      {"no result at all", nullptr},
  };
  for (const auto& c : cases) {
    // The frame is linked again before each case. Otherwise the second and third case would find
    // it already cleared by the first and prove nothing.
    Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
    EXPECT_FALSE(Single->DATA_ConnectDataClass(c.Data, nullptr, 0)) << c.Case;
    EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Empty) << c.Case;
    EXPECT_EQ(SingleMember->GetDATA_ObjectCount(), 0) << c.Case;
    EXPECT_EQ(SingleMember->DATA_GetObject(0), nullptr) << c.Case;
    // The failed attempt also takes away the database of the former link, so members must expect
    // null here.
    EXPECT_EQ(SingleMember->GetDATA_Database(), nullptr) << c.Case;
    EXPECT_EQ(Single->DATA_GetObjectName(0), S("no object")) << c.Case;
  }
  // A multi-object frame takes a result only when it holds objects; the empty one clears it.
  EXPECT_FALSE(Multi->DATA_ConnectDataClass(empty.get(), nullptr, 0));
  EXPECT_EQ(MultiMember->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(CachedCount(*Multi), 0);
  EXPECT_FALSE(Multi->DATA_HasData());
}

TEST_F(ObjectFrames, ALocationIsLoadedIntoTheCacheOnceAndFoundThere) {
  Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  // Characters 6 to 9 hold the number with leading zeros: "0002" is read as 2.
  const qint32 second = Portal.ObjectIDs[1].mid(6, 4).toInt();
  TVClass_LoadedVardokObject* loaded = SingleMember->DATA_TryLoadLocation(kPrj, second);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ObjectINVID(), Portal.ObjectIDs[1]);
  // The same pointer comes back, so a repeated request reads the cache. The count of two is the
  // linked object plus this one.
  EXPECT_EQ(SingleMember->DATA_TryLoadLocation(kPrj, second), loaded);
  EXPECT_EQ(CachedCount(*Single), 2);
  // Outside the first calculation a missing object raises.
  EXPECT_THROW(SingleMember->DATA_TryLoadLocation(kPrj, 999), std::exception);
  // Without a database nothing is loaded.
  Single->DATA_Clear(true);
  // The same location loaded before the clearing. A caller therefore has to expect both a null
  // pointer and an exception from this method.
  EXPECT_EQ(SingleMember->DATA_TryLoadLocation(kPrj, second), nullptr);
}

TEST_F(ObjectFrames, ConnectionsIconsAndNamesByConnectionType) {
  // No object is loaded in this table. Icon, count and the two connection flags follow from the
  // connection type alone, so a count of 1 is no proof of a loaded object.
  const struct {
    TVL_SFrameConType Type;
    qint32 Icon;
    qint32 Count;
    bool Database, Project;
  } single[] = {
      {VLSCon_Empty, 247, 0, false, false}, {VLSCon_Data, 97, 1, false, false},
      {VLSCon_Link, 249, 1, false, false},  {VLSCon_Project, 330, 1, false, true},
      {VLSCon_Database, 147, 1, true, false},
  };
  // The project id is set once and stays through the loop. The name shows it for each type but the
  // empty one, where "Object frame" stands alone.
  Single->FrameParams()->ProjectParams()->SetPrjID(kPrj);
  for (const auto& c : single) {
    Single->FrameParams()->SetConnectionType(c.Type);
    EXPECT_EQ(Single->GetIconImageIndex(), c.Icon) << c.Type;
    EXPECT_EQ(Single->DATA_FrameObjectCount(), c.Count) << c.Type;
    EXPECT_EQ(Single->GetDATA_DatabaseConnected(), c.Database) << c.Type;
    EXPECT_EQ(Single->GetDATA_ProjectConnected(), c.Project) << c.Type;
    EXPECT_EQ(Single->GetObjName(), c.Type == VLSCon_Empty ? S("Object frame") : S("Object frame PRJ001")) << c.Type;
  }
  // The loop ended with the database type. Connecting the project replaces it, and taking the
  // project away leads to the empty type, not back to the database.
  Single->SetDATA_ProjectConnected(true);
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Project);
  Single->SetDATA_ProjectConnected(false);
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Empty);

  EXPECT_EQ(Multi->GetIconImageIndex(), 248);
  Multi->SetDATA_DatabaseConnected(true);
  EXPECT_EQ(Multi->GetIconImageIndex(), 147);
  // The project connection takes the place of the database connection made just before, seen by
  // the icon changing from 147 to 330.
  Multi->SetDATA_ProjectConnected(true);
  EXPECT_EQ(Multi->GetIconImageIndex(), 330);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  EXPECT_EQ(Multi->GetIconImageIndex(), 126);  // locations only
  EXPECT_EQ(Multi->GetObjName(), S("Multi object frame"));

  // Links to whole databases and projects are off in a new frame; one call allows both.
  EXPECT_FALSE(Single->GetDATA_AllowDatabaseConnection());
  Single->DATA_AllowAllLinkTypes();
  EXPECT_TRUE(Single->GetDATA_AllowDatabaseConnection());
  EXPECT_TRUE(Single->GetDATA_AllowProjectConnection());
}

TEST_F(ObjectFrames, WithoutObjectIdsAFrameWithoutQueriesKeepsTheRequestsOpenDatabase) {
  // The request data may be null. The open database is then the only thing the frame can keep, and
  // its type becomes a database connection.
  Single->DATA_ExecuteMasterFrameQuery(Db, nullptr);
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Database);
  EXPECT_EQ(Single->FrameParams()->ProjectParams()->PrjDatabaseName(), Db->DatabaseName());
  EXPECT_EQ(SingleMember->GetDATA_Database(), Db);
  Multi->DATA_ExecuteMasterFrameQuery(Db, nullptr);
  EXPECT_EQ(Multi->FrameParams()->ConnectionType(), VLMCon_Database);
  EXPECT_EQ(MultiMember->GetDATA_Database(), Db);
  // A connected database brings no objects along, so the multi-object frame counts none.
  EXPECT_EQ(MultiMember->GetDATA_ObjectCount(), 0);
}

TEST_F(ObjectFrames, ADatabaseNodeConnectsOnlyAFrameThatMayLinkDatabases) {
  auto node = TVOMDB_Database::CreateRoot();
  node->SetDatabase(Db);
  // The node holds a usable database, and the refusal comes from the frame's setting alone: the
  // same call succeeds after DATA_AllowAllLinkTypes.
  EXPECT_FALSE(Single->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Empty);
  EXPECT_FALSE(Multi->DATA_ConnectDataClass(node.get(), nullptr, 0));
  // A refused node leaves the multi-object frame with the type it had when new.
  EXPECT_EQ(Multi->FrameParams()->ConnectionType(), VLMCon_ResultObjects);
  auto result = TVClass_VQResult::CreateRoot();
  // A query result is no tree node, so the check for such nodes turns it down.
  EXPECT_FALSE(Single->DATA_CheckConnectVOMDB(result.get()));

  Single->DATA_AllowAllLinkTypes();
  Multi->DATA_AllowAllLinkTypes();
  EXPECT_TRUE(Single->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Database);
  EXPECT_EQ(Single->FrameParams()->ProjectParams()->PrjDatabaseName(), Db->DatabaseName());
  EXPECT_EQ(SingleMember->GetDATA_Database(), Db);
  EXPECT_TRUE(Multi->DATA_ConnectDataClass(node.get(), nullptr, 0));
  EXPECT_EQ(Multi->FrameParams()->ConnectionType(), VLMCon_Database);
  EXPECT_EQ(MultiMember->GetDATA_Database(), Db);
  // Appending never connects a database.
  EXPECT_FALSE(Multi->DATA_ConnectDataClass(node.get(), nullptr, FrameConnectOpt(frclco_AppendData)));
}

TEST_F(ObjectFrames, TheMultiObjectFrameAlignsToTheUsersOrTheHighestElevation) {
  TVClass_MObjectFrameElevation* e = Multi->FrameProperties()->FrameElevation();
  double elevation = -1;
  // A new frame does not align at all; the alignment has to be switched on before the user's
  // elevation counts.
  EXPECT_FALSE(MultiMember->DATA_MFrameUseElevation(elevation));
  e->SetAlignElevation(true);
  e->SetUserStartElevation(true);
  e->SetStartElevation(42.5);
  EXPECT_TRUE(MultiMember->DATA_MFrameUseElevation(elevation));
  EXPECT_EQ(elevation, 42.5);
  // Stored objects without elevations: nothing found, the frame aligns at 0 then.
  e->SetUserStartElevation(false);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  // The highest elevation is worked out when the members are connected, so the two fields are read
  // after this call.
  Multi->DATA_ConnectToDrawElements();
  EXPECT_FALSE(Multi->ElevationFound);
  EXPECT_EQ(Multi->MaxElevation, 0.0);
}

TEST_F(ObjectFrames, TheStoredFormKeepsTheSettingsAndTheClassIds) {
  Single->FrameParams()->SetConnectionType(VLSCon_Link);
  Single->FrameParams()->SetLocationID(17);
  // The id agrees with the other settings: project PRJ001, number 0017 for location 17, then the
  // point's tail.
  Single->FrameParams()->SetINVID(S("PRJ0010017GWM001"));
  Single->FrameParams()->ScaleParams()->SetScale(250);
  Single->FrameProperties()->FrameQueries()->Queries()->AddQuery()->SetQueryName(S("Master"));
  // The test members have no stored class.
  Single->GroupObjects()->FreeAll();
  Multi->GroupObjects()->FreeAll();
  auto back = Reloaded(*Single);
  EXPECT_EQ(back->Basic()->Ident(), VLOT_SObjectFrame);
  EXPECT_EQ(back->FrameParams()->ConnectionType(), VLSCon_Link);
  EXPECT_EQ(back->FrameParams()->LocationID(), 17);
  EXPECT_EQ(back->FrameParams()->INVID(), S("PRJ0010017GWM001"));
  EXPECT_EQ(back->FrameParams()->ScaleParams()->Scale(), 250u);
  EXPECT_EQ(back->DATA_FrameQueryCount(), 1);

  Multi->FrameProperties()->FrameElevation()->SetStartElevation(12.25);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  auto multi = Reloaded(*Multi);
  EXPECT_EQ(multi->Basic()->Ident(), VLOT_MObjectFrame);
  EXPECT_EQ(multi->FrameProperties()->FrameElevation()->StartElevation(), 12.25);
  // The graphic is not marked as a layout here, so the three objects are written; in a layout the
  // count would be 0.
  EXPECT_EQ(multi->DATA_FrameObjectCount(), 3);
}

// The single-object frame as it is written: a layout never keeps a connection, a data
// frame keeps its embedded object whole and nothing else writes one; in memory the frame
// has its connection type back.
TEST_F(ObjectFrames, TheSingleObjectFrameIsWrittenByItsConnectionAndTheGraphicsKind) {
  // Type is set in memory and Written is what comes back. A data frame without an object has
  // nothing to embed and is written as empty even outside a layout.
  const struct {
    const char* Case;
    bool Layout;
    TVL_SFrameConType Type;
    bool WithObject;
    TVL_SFrameConType Written;
    bool Embedded;
  } cases[] = {
      {"a linked frame in a layout", true, VLSCon_Link, true, VLSCon_Empty, false},
      {"a data frame in a layout", true, VLSCon_Data, true, VLSCon_Empty, false},
      {"a project frame in a layout", true, VLSCon_Project, false, VLSCon_Empty, false},
      {"a data frame without object", false, VLSCon_Data, false, VLSCon_Empty, false},
      {"a data frame with its object", false, VLSCon_Data, true, VLSCon_Data, true},
      {"a linked frame in a graphic", false, VLSCon_Link, true, VLSCon_Link, false},
  };
  Single->GroupObjects()->FreeAll();
  for (const auto& c : cases) {
    Graphic->SetIsLayout(c.Layout);
    // One frame serves all cases, so the object of the case before has to go first.
    Single->DATA_Clear(true);
    if (c.WithObject) Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
    // The type is set after the query, because the query makes the frame a link and would
    // overwrite the type of the case.
    Single->FrameParams()->SetConnectionType(c.Type);
    auto back = Reloaded(*Single);
    EXPECT_EQ(back->FrameParams()->ConnectionType(), c.Written) << c.Case;
    EXPECT_EQ(Single->FrameParams()->ConnectionType(), c.Type) << c.Case << ": in memory as before";
    // The stream may be missing or empty when nothing is embedded, so both are tested before the
    // comparison.
    const TVardokStream* data = back->FrameProperties()->BorholeData();
    EXPECT_EQ(data && data->Size() > 0, c.Embedded) << c.Case;
    const TVClass_LoadedVardokObject* embedded = back->DATA_FrameFirstObject();
    // Reading back opens no link: the linked frame returns with its type but without a loaded
    // object, and just the data frame brings its own.
    EXPECT_EQ(embedded != nullptr, c.Embedded) << c.Case;
    if (embedded) {
      EXPECT_EQ(embedded->ObjectINVID(), Portal.ObjectIDs.first()) << c.Case;
    }
  }
}

TEST_F(ObjectFrames, ABrokenEmbeddedObjectLeavesTheFrameWithoutObject) {
  Single->GroupObjects()->FreeAll();
  Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  Single->FrameParams()->SetConnectionType(VLSCon_Data);
  auto full = Reloaded(*Single);
  // The whole stream must give an object first. Without that, the missing objects of the shortened
  // streams would prove nothing.
  ASSERT_NE(full->DATA_FrameFirstObject(), nullptr);
  // This constructor copies the bytes, so the shortened versions do not depend on the reloaded
  // frame.
  const QByteArray object(full->FrameProperties()->BorholeData()->ConstData(),
                          qsizetype(full->FrameProperties()->BorholeData()->Size()));
  // Cut short anywhere, and with a foreign header: the frame names "no object".
  for (const qsizetype size : {qsizetype(20), object.size() / 2, object.size() - 1}) {
    auto frame = TVClass_SObjectFrame::CreateRoot();
    frame->FrameParams()->SetConnectionType(VLSCon_Data);
    auto stream = std::make_unique<TVardokStream>();
    stream->SetData(object.left(size));
    // The frame takes over the stream, which has to be in place before AfterInitProperties, where
    // the embedded object is read from it.
    frame->FrameProperties()->SetStreamProperty(2, std::move(stream));
    frame->AfterInitProperties();
    // The broken stream raises nothing; the frame just stays without an object.
    EXPECT_EQ(frame->DATA_FrameFirstObject(), nullptr) << size;
    EXPECT_EQ(frame->DATA_GetObjectName(1), GetMsgText(1059)) << size;
  }
}

// The settings are made by hand and point to number 999, which was never stored.
TEST_F(ObjectFrames, ALinkedFrameCountsItsObjectEvenWhenItCannotBeLoaded) {
  Single->FrameParams()->SetConnectionType(VLSCon_Link);
  Single->FrameParams()->ProjectParams()->SetPrjDatabaseName(Db->DatabaseName());
  Single->FrameParams()->ProjectParams()->SetPrjID(kPrj);
  Single->FrameParams()->SetLocationID(999);
  EXPECT_ANY_THROW(Single->DATA_TryLoadLocation(kPrj, 999)) << "outside the first calculation the failure is raised";
  EXPECT_EQ(Single->DATA_FrameFirstObject(), nullptr);
  // The count comes from the link and not from a loaded object, so a caller that sees 1 must still
  // test the object for null.
  EXPECT_EQ(Single->DATA_FrameObjectCount(), 1);
  EXPECT_EQ(Single->DATA_GetObjectName(1), GetMsgText(1059));
}

TEST_F(ObjectFrames, ALayoutWritesTheMultiObjectFrameWithoutObjectsAndKeepsThemInMemory) {
  Multi->GroupObjects()->FreeAll();
  Multi->FrameParams()->ProjectParams()->SetPrjDatabaseName(Db->DatabaseName());
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  ASSERT_EQ(Multi->DATA_FrameObjectCount(), 3);
  Graphic->SetIsLayout(true);
  auto written = Reloaded(*Multi);
  EXPECT_EQ(written->DATA_FrameObjectCount(), 0);
  EXPECT_EQ(written->FrameParams()->FrameElements()->Projects()->Count(), 0);
  // Projects and database name are dropped from the written form as well, so a layout carries no
  // trace of the data it was last shown with.
  EXPECT_TRUE(written->FrameParams()->ProjectParams()->PrjDatabaseName().isEmpty());
  // The frame in memory is read after the writing, to show that leaving the objects out did not
  // empty the frame itself.
  EXPECT_EQ(Multi->DATA_FrameObjectCount(), 3);
  EXPECT_EQ(Multi->FrameParams()->FrameElements()->Projects()->Count(), 1);
  EXPECT_EQ(Multi->DATA_GetObjectName(0), GetMsgText(3317));
  EXPECT_EQ(Multi->DATA_GetObjectName(4), GetMsgText(1059));
  Graphic->SetIsLayout(false);
  // The same frame is written again with the layout mark taken back, so the difference comes from
  // the mark alone.
  EXPECT_EQ(Reloaded(*Multi)->DATA_FrameObjectCount(), 3) << "other graphics keep the objects";
}

TEST_F(ObjectFrames, TheMultiObjectFrameAlignsToTheHighestElevationOfTheObjectsInUse) {
  TVO_PortalData portal;
  for (const double elevation : {12.5, 30.0, 18.2}) {
    const qint32 number = Stored.NewObject(kPrj, S("BOR"));
    auto object = TVClass_VardokObject::Database_Create(Db);
    // The stored object is loaded before the field is set and then saved whole. The frame later
    // reads its objects from the database, so an unsaved elevation would never reach it.
    Stored.Service->OBJECT_LoadData(*Stored.ObjDb, object.get(), kPrj, number);
    object->GENDATA_SetFieldContentReal(S("ZCOORDB"), elevation, true);
    Stored.Service->OBJECT_SaveData(*Stored.ObjDb, object.get(), 0);
    portal.ObjectIDs << kPrj + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + S("BOR000");
  }
  Multi->GroupObjects()->FreeAll();
  // The plain log is exchanged for a member that can say which objects it draws.
  auto* member = AddKind<TNumberedMember>(Multi->GroupObjects(), VLOT_DrawLog, S("log"));
  Multi->FrameProperties()->FrameElevation()->SetAlignElevation(true);
  Multi->DATA_ExecuteMasterFrameQuery(Db, &portal);
  ASSERT_EQ(Multi->DATA_FrameObjectCount(), 3);
  // Objects 1, 2 and 3 lie at 12.5, 30.0 and 18.2. Numbers 1 and 3 give the higher of 12.5 and
  // 18.2, so 18.2; number 4 does not exist, so nothing is found.
  const struct {
    std::vector<qint32> Numbers;
    double Elevation;
  } cases[] = {{{0}, 30.0}, {{1, 3}, 18.2}, {{1}, 12.5}, {{3, 1, 2}, 30.0}, {{4}, 0.0}};
  for (const auto& c : cases) {
    member->Numbers = c.Numbers;
    // Changing the member's numbers has no effect by itself; connecting the members works the
    // elevation out again.
    Multi->DATA_ConnectToDrawElements();
    double elevation = -1;
    EXPECT_EQ(Multi->DATA_FrameAlignElevation(elevation), c.Elevation != 0.0) << c.Numbers.front();
    // The value is also written when nothing is found: for number 4 the starting -1 becomes 0
    // although the call returns false.
    EXPECT_DOUBLE_EQ(elevation, c.Elevation) << c.Numbers.front();
  }
  // The 18.2 object lies 11.8 below the common elevation of all objects.
  member->Numbers = {0};
  Multi->DATA_ConnectToDrawElements();
  double elevation = 0;
  ASSERT_TRUE(Multi->DATA_FrameAlignElevation(elevation));
  // Index 2 is the third object, so the difference is 30.0 - 18.2 = 11.8.
  EXPECT_NEAR(elevation - Multi->DATA_GetObject(2)->Elevation(), 11.8, 1e-9);
  // Members that change which objects are drawn move the elevation once.
  member->Numbers = {1};
  Multi->DATA_ConnectToDrawElements();
  EXPECT_DOUBLE_EQ(Multi->MaxElevation, 12.5);
  // The members still draw object 1, so there is no change to report.
  EXPECT_FALSE(Multi->CheckFrameElevationChange());
  member->Numbers = {2, 3};
  // Objects 2 and 3 raise the elevation from 12.5 to 30.0. The call stores the new value, which is
  // why the next one returns false.
  EXPECT_TRUE(Multi->CheckFrameElevationChange());
  EXPECT_DOUBLE_EQ(Multi->MaxElevation, 30.0);
  EXPECT_FALSE(Multi->CheckFrameElevationChange());
  EXPECT_EQ(Multi->DATA_FrameObjectCount(), 3) << "the objects stay";
  Multi->FrameProperties()->FrameElevation()->SetAlignElevation(false);
  // Without alignment neither method reports anything, although the highest elevation was found
  // before.
  EXPECT_FALSE(Multi->DATA_FrameAlignElevation(elevation));
  EXPECT_FALSE(Multi->CheckFrameElevationChange());
}

TEST_F(ObjectFrames, ALinkedFrameLoadsItsObjectAnewAndRaisesForAnUnknownDatabase) {
  Single->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  // This pointer must not be used after the refresh, which may replace the object; the test
  // compares the id of the object it fetches anew.
  const TVClass_LoadedVardokObject* before = Single->DATA_FrameFirstObject();
  ASSERT_NE(before, nullptr);
  Single->DATA_Refresh();
  ASSERT_NE(Single->DATA_FrameFirstObject(), nullptr);
  EXPECT_EQ(Single->DATA_FrameFirstObject()->ObjectINVID(), Portal.ObjectIDs.first());
  Single->FrameParams()->ProjectParams()->SetPrjDatabaseName(S("NoSuchDatabase"));
  // The exception is caught by hand because its error number is checked as well as its type.
  try {
    Single->DATA_ObjectsChanged();
    FAIL() << "an unknown database";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2354);
  }
  // The failed reload drops the old object rather than showing outdated data, but the link stays,
  // so object and count disagree here.
  EXPECT_EQ(Single->DATA_FrameFirstObject(), nullptr);
  EXPECT_EQ(Single->DATA_FrameObjectCount(), 1) << "still linked";
}

// Without object ids the first frame query whose template names destination fields runs
// as master query, with the portal's values, and its result fills the frames.
TEST_F(ObjectFrames, WithoutObjectIdsTheFirstQueryWithDestinationFieldsIsTheMasterQuery) {
  // The casts give both frames the common base type the list needs, so one loop can prepare the
  // same queries for each.
  for (TObjectFrameGroup* frame : {static_cast<TObjectFrameGroup*>(Single), static_cast<TObjectFrameGroup*>(Multi)}) {
    TVClass_VQSingleQueries* queries = frame->GetDATA_FrameQueries();
    AddPlainAndMasterQueries(queries);
  }
  TVO_PortalData portal;
  const qint32 second = Portal.ObjectIDs.at(1).mid(6, 4).toInt();
  // The request carries no object ids, just the value for the query named "objects". For number 2
  // the text is "Param1=2".
  portal.PortalQueries.push_back(
      std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{S("objects"), {S("Param1=") + QString::number(second)}}));
  Multi->DATA_ExecuteMasterFrameQuery(Db, &portal);
  QStringList ids;
  Multi->DATA_AddFrameObjectIDs(ids);
  // Cutting to ten characters leaves project and number, so the comparison does not depend on the
  // tail the query gives the ids.
  for (QString& id : ids) id.truncate(10);
  // The value passed in is the second object's number, and the result starts there: the first
  // object is missing, the second and third are present.
  EXPECT_EQ(ids, (QStringList{Portal.ObjectIDs.at(1).left(10), Portal.ObjectIDs.at(2).left(10)}));
  Single->DATA_ExecuteMasterFrameQuery(Db, &portal);
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Link);
  EXPECT_EQ(Single->FrameParams()->LocationID(), second) << "the first object of the result";
}

TEST_F(ObjectFrames, AnObjectNodeOfTheTreeLinksItsLocation) {
  auto dbNode = TVOMDB_Database::CreateRoot();
  dbNode->SetDatabase(Db);
  // The nodes are nested as in the tree, with the project under its database, then a query, then
  // the object. The project node carries the project id and database name.
  auto* prj = dbNode->AddClassToCollection<TVOMDB_Project>();
  prj->ProjectParams()->SetPrjID(kPrj);
  prj->ProjectParams()->SetPrjDatabaseName(Db->DatabaseName());
  auto* queryNode = prj->AddClassToCollection<TVOMDB_ObjectQuery>();
  // The node's objects as a query result lists them.
  auto query = TVClass_VQQuery::CreateRoot();
  query->MakeResultFromObjectIDs(Db->DatabaseName(), Portal.ObjectIDs);
  auto* object = queryNode->AddClassToCollection<TVOMDB_Object>();
  object->PrivPRJID = kPrj;
  object->PrivLOCID = Portal.ObjectIDs.at(1).mid(6, 4).toInt();
  // The node only points into the query and its result, so the query has to live as long as the
  // node is used.
  object->PVQ_TVQuery = query.get();
  object->PVQ_TVObject = query->GetQueryResult()->Objects()->Object(1);
  ASSERT_TRUE(Single->DATA_ConnectDataClass(object, nullptr, 0));
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Link);
  EXPECT_EQ(Single->FrameParams()->LocationID(), object->PrivLOCID);
  // The node names a location and not a measuring point, so there is no point id to keep.
  EXPECT_TRUE(Single->FrameParams()->INVID().isEmpty());
  ASSERT_NE(Single->DATA_FrameFirstObject(), nullptr);
  EXPECT_EQ(Single->DATA_FrameFirstObject()->ObjectINVID(), Portal.ObjectIDs.at(1));
  // The quick-view tree takes the node as the source of the objects to display, adding
  // what the node adds to a result after the present objects or in their place; what is
  // no node leaves no objects.
  auto tree = TVClass_QVLayouts::CreateRoot();
  auto direct = TVClass_VQResult::CreateRoot();
  // What the node adds to an empty result is measured first and serves as the expected number
  // below.
  object->AddObjectsToQueryResult(direct.get(), false);
  for (const bool append : {true, false}) {
    tree->VOMObjects()->Objects()->FreeAll();
    // One object is put in beforehand. Appending must give one more than the node adds, replacing
    // exactly as many.
    tree->VOMObjects()->Objects()->AddClassToCollection<TVClass_VQResultObject>();
    tree->QVLayoutsHandleDataFromVOMObject(object, append);
    EXPECT_EQ(tree->VOMNode, object);
    EXPECT_EQ(tree->VOMObjects()->Objects()->Count(), direct->Objects()->Count() + (append ? 1 : 0)) << append;
  }
  // A graphic is no tree node. The former node is forgotten and the objects are removed even
  // though appending was asked for.
  tree->QVLayoutsHandleDataFromVOMObject(Graphic.get(), true);
  EXPECT_EQ(tree->VOMNode, nullptr);
  EXPECT_EQ(tree->VOMObjects()->Objects()->Count(), 0);
  // A node of no object and no connectable database or project connects nothing.
  EXPECT_FALSE(Single->DATA_ConnectDataClass(queryNode, nullptr, 0));
  // The frame was linked until now, so a refused node clears it as well and does not merely leave
  // it unchanged.
  EXPECT_EQ(Single->FrameParams()->ConnectionType(), VLSCon_Empty);
  // Project id and number are still set in the node, but without its query it does not connect.
  object->PVQ_TVQuery = nullptr;
  EXPECT_FALSE(Single->DATA_ConnectDataClass(object, nullptr, 0)) << "an object node without project";
}

}  // namespace

namespace {

// What a copy or move of objects between projects and databases hands a graphic.
std::unique_ptr<TVClass_DocumentLinksChangeInfo> LinkChange(const char* ADatabase, const char* ASrcProject,
                                                            const char* ADstProject, qint32 ASrcObject = -1,
                                                            qint32 ADstObject = -1) {
  // The defaults of -1 describe the move of a whole project, where no single object is named.
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(S(ADatabase));
  info->SetSrcProjectID(S(ASrcProject));
  info->SetDstProjectID(S(ADstProject));
  info->SetSrcObjectID(ASrcObject);
  info->SetDstObjectID(ADstObject);
  return info;
}

TEST_F(ObjectFrames, ASingleObjectFrameFollowsItsObjectToAnotherProjectOrDatabase) {
  // A link or project frame follows when the source project is its own. Its number changes just
  // when the source object is its number 3. With an empty source project the database alone
  // changes. A foreign project leaves even the database as it was, and empty and data frames keep
  // everything.
  const struct {
    const char* Case;
    TVL_SFrameConType Type;
    const char* SrcProject;
    const char* DstProject;
    qint32 SrcObject, DstObject;
    const char* Database;  // expected after the change
    const char* Project;
    qint16 Location;
    const char* INVID;
  } cases[] = {
      {"the project moves", VLSCon_Link, "PRJ001", "NEW002", -1, -1, "b", "NEW002", 3, "NEW0020003BOR001"},
      {"the object moves", VLSCon_Link, "PRJ001", "NEW002", 3, 17, "b", "NEW002", 17, "NEW0020017BOR001"},
      {"another object moves", VLSCon_Link, "PRJ001", "NEW002", 4, 17, "b", "NEW002", 3, "NEW0020003BOR001"},
      {"another project moves", VLSCon_Link, "XYZ999", "NEW002", -1, -1, "a", "PRJ001", 3, "PRJ0010003BOR001"},
      {"only the database", VLSCon_Link, "", "NEW002", 3, 17, "b", "PRJ001", 3, "PRJ0010003BOR001"},
      {"a project frame", VLSCon_Project, "PRJ001", "NEW002", -1, -1, "b", "NEW002", 3, "NEW0020003BOR001"},
      {"an empty frame", VLSCon_Empty, "PRJ001", "NEW002", 3, 17, "a", "PRJ001", 3, "PRJ0010003BOR001"},
      {"a data frame", VLSCon_Data, "PRJ001", "NEW002", 3, 17, "a", "PRJ001", 3, "PRJ0010003BOR001"},
  };
  for (const auto& c : cases) {
    TVClass_SObjectFrameParams* p = Single->FrameParams();
    // All five settings are put back for each case, since the change before may have rewritten
    // them.
    p->SetConnectionType(c.Type);
    p->ProjectParams()->SetPrjDatabaseName(S("a"));
    p->ProjectParams()->SetPrjID(kPrj);
    p->SetLocationID(3);
    p->SetINVID(S("PRJ0010003BOR001"));
    // Reached through the graphic, as when a stored graphic is read from a database.
    Graphic->ChangeInternalDocumentLinks(LinkChange("b", c.SrcProject, c.DstProject, c.SrcObject, c.DstObject).get());
    EXPECT_EQ(p->ProjectParams()->PrjDatabaseName(), S(c.Database)) << c.Case;
    EXPECT_EQ(p->ProjectParams()->PrjID(), S(c.Project)) << c.Case;
    EXPECT_EQ(p->LocationID(), c.Location) << c.Case;
    // The point id is rebuilt from the new project and number while its tail stays: object 17 in
    // NEW002 gives "NEW0020017BOR001".
    EXPECT_EQ(p->INVID(), S(c.INVID)) << c.Case;
  }
}

TEST_F(ObjectFrames, AMultiObjectFrameMovesTheProjectPartOfItsObjects) {
  // The fourth id belongs to a project that was never stored. The frame can hold it because its
  // objects are loaded on demand, and it shows that ids of other projects stay untouched.
  Portal.ObjectIDs << S("OTHER10005XLO000");
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  ASSERT_EQ(Multi->DATA_FrameObjectCount(), 4);
  const auto ids = [&] {
    QStringList list;
    Multi->DATA_AddFrameObjectIDs(list);
    return list;
  };
  const auto projects = [&] {
    QStringList list;
    const TVClass_ProjectList* p = Multi->FrameParams()->FrameElements()->Projects();
    // Each project is written as database, slash and project id, so one search in the joined text
    // tests both parts together.
    for (qint32 i = 0; i < p->Count(); ++i) list << p->Project(i)->PrjDatabaseName() + u'/' + p->Project(i)->PrjID();
    return list.join(u',');
  };
  const QStringList before = ids();
  // An object move from 1 to 9 is passed too, but a multi-object frame uses just the project part.
  Graphic->ChangeInternalDocumentLinks(LinkChange("b", "PRJ001", "NEW002", 1, 9).get());
  QStringList expected;
  // The new project id is six characters long like the old one, so mid(6) keeps number and tail:
  // "PRJ0010002XLO000" becomes "NEW0020002XLO000".
  for (const QString& id : before) expected << (id.startsWith(kPrj) ? S("NEW002") + id.mid(6) : id);
  EXPECT_EQ(ids(), expected) << "object numbers stay";
  EXPECT_TRUE(projects().contains(S("b/NEW002"))) << projects().toStdString();
  EXPECT_FALSE(projects().contains(kPrj));
  // Without both project ids only the database name changes.
  Graphic->ChangeInternalDocumentLinks(LinkChange("c", "", "").get());
  EXPECT_EQ(ids(), expected);
  // The former database name is gone, and the project id from the first change is kept, not
  // replaced by the empty one.
  EXPECT_FALSE(projects().contains(S("b/")));
  EXPECT_TRUE(projects().contains(S("c/NEW002")));
}

TEST_F(ObjectFrames, AQuickViewSetsTheStartElevationOfAFrameThatAlignsToTheUsersOne) {
  auto config = TVClass_QVC_MFrameStartElevation::CreateRoot();
  EXPECT_EQ(config->GetVardokClassRegGUID(), 913);
  EXPECT_EQ(config->StateIndex, 0);
  TVClass_MObjectFrameElevation* e = Multi->FrameProperties()->FrameElevation();
  e->SetStartElevation(42.5);
  // The frame answers the quick view just when it aligns and takes the user's elevation; either
  // setting alone is not enough.
  const struct {
    bool Align, User;
    bool Handled;
  } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    e->SetAlignElevation(c.Align);
    e->SetUserStartElevation(c.User);
    // The value is reset so that 42.5 can only come from this case's frame and not from an earlier
    // one.
    config->SetStartElevation(0);
    EXPECT_EQ(Multi->QView_IAmQVClassHandler(config.get()) == Multi, c.Handled) << c.Align << c.User;
    EXPECT_EQ(Multi->QView_PrepareConfigClass(config.get()), c.Handled) << c.Align << c.User;
    EXPECT_EQ(config->StartElevation(), c.Handled ? 42.5 : 0.0) << c.Align << c.User;
  }
  // Objects are connected before the change, so that the count below can show whether changing the
  // elevation disturbs them.
  Multi->DATA_ExecuteMasterFrameQuery(Db, &Portal);
  config->SetStartElevation(120.25);
  // The way back: the value from the configuration goes into the frame, and members get 120.25 at
  // once without being connected again.
  Multi->QView_DoPropChange(config.get());
  EXPECT_EQ(e->StartElevation(), 120.25);
  double elevation = 0;
  EXPECT_TRUE(MultiMember->DATA_MFrameUseElevation(elevation));
  EXPECT_EQ(elevation, 120.25);
  EXPECT_EQ(Multi->DATA_FrameObjectCount(), 3) << "the objects stay";
  // A frame that does not take the user's elevation keeps its own.
  e->SetUserStartElevation(false);
  config->SetStartElevation(7);
  // The change is silently ignored: the 7 does not arrive and the frame keeps 120.25.
  Multi->QView_DoPropChange(config.get());
  EXPECT_EQ(e->StartElevation(), 120.25);
}

}  // namespace
