// The map actions of a database node (map list with previews, navigation to a map,
// new maps in the "Maps" folder, the cache of the connection) over an SQLite database
// with document tables, and the wheel zoom of the map window model.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/mapactions/map_actions.h"
#include "gis/maps/map_cache.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "map_documents_fixture.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_project_nodes.h"

namespace {

// One call of the startup handler, with its three arguments in the order the handler receives
// them. Node is a plain pointer that the tests only read, so it is usable while the node tree of
// the fixture exists.
struct TStartupRequest {
  TVOM_Elementar* Node;
  qint32 Ident;
  qint32 Param;
};

// Runs the map actions against a database node over the suite's Db and watches them through two
// channels: Finished counts the OnActionFinished events, Requests collects the calls of the
// startup handler. Comparing the two tells an action that merely ended from one that also asked
// for a node to be opened.
class MapActions : public MapDocumentsSuite {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so that the flag already holds while the base class prepares
    // Db.
    UseGlobalDatabases = true;
    MapDocumentsSuite::SetUp();
    Node = TVOMDB_Database::CreateRoot();
    Node->SetDatabase(Db);
    // The handler lives outside the fixture and the lambda captures this, so it is valid only
    // until TearDown clears it.
    MapActionStartupHandler() = [this](TVOM_Elementar* ANode, qint32 AIdent, qint32 AParam) {
      Requests.push_back({ANode, AIdent, AParam});
    };
  }
  void TearDown() override {
    // Cleared first: each test has its own fixture object, and a handler left in place would write
    // into the Requests of a destroyed one.
    MapActionStartupHandler() = nullptr;
    // The node holds a pointer to Db, so it goes before the base class takes the database down.
    Node.reset();
    MapDocumentsSuite::TearDown();
  }
  template <class T>
  std::unique_ptr<T> Action(const QString& AName = QString()) {
    auto action = T::CreateRoot();
    action->ActionName = AName;
    // The action gets a plain pointer; the fixture keeps the ownership of the node.
    action->SetVOMClass(Node.get());
    // This lambda captures the fixture too. The tests keep their actions in local variables, which
    // end before the fixture does.
    action->OnActionFinished = [this](TVClass_VORE_MapAction*) { ++Finished; };
    return action;
  }
  // The names of the documents in the folder of the database's documents.
  QList<qint32> DocumentsIn(const QString& AFolder) {
    auto documents = TVClass_DocumentsOfObject::CreateRoot();
    // These three values address the documents linked to the database itself. A project's
    // documents carry the project's id and PROJECT instead, as in
    // AProjectMapIsFoundBelowItsProjectNode.
    documents->PRJID = QStringLiteral("DBDEF");
    documents->INVID = QStringLiteral("DATABASE");
    documents->LinkType = AdcTet_Database;
    Db->DOCUMENTS_ReadDocumentsOfObject(*documents);
    QList<qint32> ids;
    TVClass_DocumentStructureNode* folder = documents->DocumentStructure()->FindFolder(AFolder);
    // The node names are read as document ids, and a name that is no number would give 0. A
    // missing folder skips the loop, so it looks the same to the caller as an empty one.
    for (qint32 i = 0; folder && i < folder->ChildCount(); ++i) ids << folder->Child(i)->NodeName().toInt();
    return ids;
  }
  // A map whose preview is a red picture of the size, stored as a database document.
  qint32 AddMapWithPreview(const QString& AName, qint32 ASize) {
    auto map = TVClass_VORE_Map::CreateRoot();
    QImage red(ASize, ASize, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // The stream copies or shares the bytes of png as they are now, so the picture has to be
    // written to the buffer before this line. The thumb takes over the stream.
    map->GetMapSettings()->GetMapThumb()->SetThumbImage(std::make_unique<TVardokStream>(png));
    TVardokStream stream;
    map->SaveVardokClassToStream(stream);
    return AddDocument(AName, QStringLiteral("VGM"), stream.Data())->ADC_ID();
  }

  std::unique_ptr<TVOMDB_Database> Node;
  std::vector<TStartupRequest> Requests;
  qint32 Finished = 0;
};

TEST_F(MapActions, ADatabaseWithoutMapsListsNone) {
  // A document that is no map, so the empty list below comes from the filter on the type and not
  // from an empty database.
  AddDocument(QStringLiteral("Notes"), QStringLiteral("TXT"), QByteArray("text"));
  auto list = Action<TVClass_VORE_MapAction_ListMaps>();
  TVClass_Table* table = list->InfoTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRecordCount(), 0);
  EXPECT_EQ(list->InfoTable(), table) << "read once";
  list->FillPreviewThumbs();
  EXPECT_TRUE(list->ImageList().isEmpty());
  // With no records every id is outside the list: neither the finished event nor a startup request
  // may follow.
  list->NavigateToADC(1);
  EXPECT_EQ(Finished, 0);
  EXPECT_TRUE(Requests.empty());
}

TEST_F(MapActions, ANewMapGoesIntoTheMapsFolderAndOpens) {
  // Lower case on purpose: the project test uses "Available maps" and gets the same Param 10, so
  // the action name is compared without regard to case.
  auto action = Action<TVClass_VORE_MapAction_NewMap>(QStringLiteral("available maps"));
  EXPECT_TRUE(DocumentsIn(QStringLiteral("Maps")).isEmpty());
  // The apostrophe has to survive both the storing here and the name check further down.
  const qint32 first = action->NewMap(QStringLiteral("Well's map"), false, 25832);
  EXPECT_EQ(DocumentsIn(QStringLiteral("Maps")), QList<qint32>{first});
  EXPECT_EQ(Finished, 1);
  // Nothing in this test calls RefreshDocumentsNode, so NewMap itself has to bring the new
  // document's node into the tree. The assertion also guards the access to Requests[0].
  ASSERT_EQ(Requests.size(), 1u) << "the new map's node was found and opened";
  EXPECT_EQ(Requests[0].Node->ADC_ID(), first);
  EXPECT_EQ(Requests[0].Ident, 2);
  EXPECT_EQ(Requests[0].Param, 10);

  // The stored map has the defaults asked for.
  std::unique_ptr<TVClass_DocumentItem> item = Db->DOCUMENTS_ReadDocumentItem(first);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ADC_TYPE(), "VGM");
  EXPECT_EQ(item->ADC_DESC(), "DOC_MAP");
  // The item alone does not bring the content; the data is read in a second step before ADC_DATA
  // is used.
  Db->DOCUMENTS_ReadDocumentData(*item, true);
  ASSERT_NE(item->ADC_DATA, nullptr);
  auto stored = TVClass_VORE_Map::CreateRoot();
  TVardokStream stream(item->ADC_DATA->Data());
  stored->LoadVardokClassFromStream(stream);
  EXPECT_EQ(stored->GetMapSettings()->EPSGCode(), 25832u);

  // A second map joins the folder that exists now.
  const qint32 second = action->NewMap(QStringLiteral("Wells map"), false, 25832);
  // The comparison includes the order, so the second map has to stand behind the first.
  EXPECT_EQ(DocumentsIn(QStringLiteral("Maps")), (QList<qint32>{first, second}));

  // A name counts as existing only when the whole text matches, case included. "Well's" is just a
  // beginning, "Well''s map" shows that quotes doubled for SQL do not leak into the comparison,
  // and the last entry would match every row if its quotes ended the SQL string.
  const struct {
    const char* Name;
    bool Exists;
  } names[] = {{"Well's map", true}, {"Wells map", true}, {"Well's", false}, {"well's map", false},
               {"Well''s map", false}, {"x' OR '1'='1", false}};
  for (const auto& n : names)
    EXPECT_EQ(action->CheckNameExisting(QString::fromUtf8(n.Name)), n.Exists) << n.Name;
}

TEST_F(MapActions, TheListShowsPreviewsAndNavigatesByActionName) {
  // The names run against the order of creation, so a list sorted by id would fail the check on
  // record 0. The sizes lie on both sides of the 128 pixels of a list picture.
  const qint32 big = AddMapWithPreview(QStringLiteral("B big"), 200);
  const qint32 small = AddMapWithPreview(QStringLiteral("A small"), 64);
  AddDocument(QStringLiteral("C text"), QStringLiteral("TXT"), QByteArray("text"));
  auto list = Action<TVClass_VORE_MapAction_ListMaps>(QStringLiteral("Analyze / Optimize"));
  TVClass_Table* table = list->InfoTable();
  ASSERT_EQ(table->GetRecordCount(), 2);
  const qint32 id = table->FindFieldIndex(QStringLiteral("ADC_ID"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(id).toInt(), small) << "sorted by name";
  EXPECT_EQ(table->GetRecord(1)->GetValue(table->FindFieldIndex(QStringLiteral("PRJ_ID"))), "DBDEF");

  list->FillPreviewThumbs();
  ASSERT_EQ(list->ImageList().size(), 2);
  for (const QImage& image : list->ImageList()) EXPECT_EQ(image.size(), QSize(128, 128));
  // The images follow the order of the table, so index 0 is "A small". Its 64 pixels cover 0 to
  // 63: (10, 10) is red and (100, 100) lies outside, which shows that the preview is not scaled
  // up.
  EXPECT_EQ(QColor(list->ImageList()[0].pixel(10, 10)), QColor(Qt::red));
  EXPECT_EQ(QColor(list->ImageList()[0].pixel(100, 100)), QColor(Qt::black)) << "a small preview leaves the rest";
  EXPECT_EQ(QColor(list->ImageList()[1].pixel(127, 127)), QColor(Qt::red)) << "a big one is cropped";

  // The database's own map is found below the action's node once its documents show.
  list->NavigateToADC(big);
  EXPECT_EQ(Finished, 0) << "no document node yet";
  Node->RefreshDocumentsNode();
  list->NavigateToADC(big);
  EXPECT_EQ(Finished, 1);
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].Node->ADC_ID(), big);
  // The Param depends on the action name: 166 for "Analyze / Optimize", 10 for "Available maps".
  EXPECT_EQ(Requests[0].Param, 166);
  list->NavigateToADC(9999);
  EXPECT_EQ(Finished, 1) << "an id outside the list does nothing";
  // Another action name: the event without a request.
  list->ActionName = QStringLiteral("Other");
  list->NavigateToADC(small);
  EXPECT_EQ(Finished, 2);
  // Still the one request for the big map, while Finished went on to 2: the event does not depend
  // on the action name.
  EXPECT_EQ(Requests.size(), 1u);
}

TEST_F(MapActions, AProjectMapIsFoundBelowItsProjectNode) {
  QString error;
  ASSERT_TRUE(Node->CreateProject(QStringLiteral("PRJ001"), QStringLiteral("Harbour"), QStringLiteral("me"), QString(),
                                  QString(), QString(), QString(), QString(), QString(), QString(), QString(), error))
      << error.toStdString();
  auto map = TVClass_VORE_Map::CreateRoot();
  TVardokStream stream;
  map->SaveVardokClassToStream(stream);
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(QStringLiteral("Harbour map"));
  item->SetADC_TYPE(QStringLiteral("VGM"));
  // PRJ001 with PROJECT links the document to the project, so it does not appear among the
  // database's own documents.
  item->SetADCLink_PRJID(QStringLiteral("PRJ001"));
  item->SetADCLink_INVID(QStringLiteral("PROJECT"));
  item->SetData(stream.Data());
  item->SetADC_SIZE(qint32(stream.Data().size()));
  // Adding the document also gives the item its id, which the navigation below uses.
  Db->DOCUMENTS_AddDocument(*item, true);
  // The database's own documents show, but hold no such map; the project's documents
  // show the new one.
  Node->RefreshDocumentsNode();
  ASSERT_NE(Node->SearchProjektKnoten(QStringLiteral("PRJ001")), nullptr);
  // The database and the project have separate document nodes, and each is filled by its own
  // refresh.
  Node->SearchProjektKnoten(QStringLiteral("PRJ001"))->RefreshDocumentsNode();

  auto list = Action<TVClass_VORE_MapAction_ListMaps>(QStringLiteral("Available maps"));
  ASSERT_EQ(list->InfoTable()->GetRecordCount(), 1);
  list->NavigateToADC(item->ADC_ID());
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].Node->ADC_ID(), item->ADC_ID());
  EXPECT_EQ(Requests[0].Param, 10);
  EXPECT_TRUE(Requests[0].Node->HasAsParent(TVOMDB_Project::StaticClass())) << "below the project node";
  EXPECT_EQ(Finished, 1);
}

TEST_F(MapActions, TheCacheActionOpensTheCacheOfTheConnection) {
  auto action = Action<TVClass_VORE_MapAction_HandleCache>();
  ASSERT_NE(action->CacheDatabase(), nullptr);
  // The action has to reach the same file as code that derives the name from the connection text,
  // or the two would work on different caches.
  EXPECT_EQ(action->CacheDatabase()->StorageFileName(),
            GetMapCacheFileName(Db->VDODatabase()->DatabaseSettings()->ConnectionString()));
  // Without a node there is no connection, and the cache opened before must not be handed out any
  // longer.
  action->SetVOMClass(nullptr);
  EXPECT_EQ(action->CacheDatabase(), nullptr);
}

// ---- Map window -------------------------------------------------------------------------------

TEST(GisViewerWindow, TheWheelZoomsAboutTheMouse) {
  // One layer on the stack serves all the windows, so each window has to let go of it before the
  // next round.
  TGIS_LayerVector layer;
  layer.AddPoint(50, 50);
  // Up enlarges by 1.25 and down by 0.8, which undo each other (1.25 * 0.8 = 1); Invert swaps
  // them. With the origin at 1000 and a width of 100 the window covers 1000 to 1099, so 999 and
  // 1100 are the first positions outside.
  const struct {
    bool Invert;
    bool Up;
    QPoint Mouse;  // screen
    bool WithLayer;
    double Factor;  // 0: unhandled
  } cases[] = {
      {false, true, {1025, 1025}, true, 1.25},
      {false, false, {1025, 1025}, true, 0.8},
      {true, false, {1025, 1025}, true, 1.25},
      {true, true, {1025, 1025}, true, 0.8},
      {false, true, {1025, 1025}, false, 0},
      {false, true, {999, 1025}, true, 0},   // left of the window
      {false, true, {1100, 1025}, true, 0},  // just right of it
  };
  for (const auto& c : cases) {
    TVardok_GisViewerWnd window;
    EXPECT_FALSE(window.UseAnimations);
    EXPECT_EQ(window.CursorForDrag, 3424);
    EXPECT_EQ(window.CursorForSelect, 3441);
    EXPECT_EQ(window.CursorForZoom, 3435);
    window.ScreenOrigin = QPoint(1000, 1000);
    window.SetSize(100, 100);
    if (c.WithLayer) window.Add(&layer);
    window.SetVisibleExtent({0, 0, 100, 100});
    window.InvertMouseWheel = c.Invert;
    const double zoom = window.Zoom();
    // ScreenToMap takes window coordinates, here (25, 25). The point is off the centre on purpose:
    // a zoom by 1.25 about the centre would put X = 30 under the mouse instead of 25, and the
    // comparison below would fail.
    const TGIS_Point under = window.ScreenToMap(c.Mouse - window.ScreenOrigin);
    bool handled = false;
    if (c.Up)
      window.MouseWheelUp(c.Mouse, handled);
    else
      window.MouseWheelDown(c.Mouse, handled);
    EXPECT_EQ(handled, c.Factor != 0) << c.Invert << c.Up << c.Mouse.x();
    // Factor 0 stands for an unhandled event, so it is replaced by 1: the zoom has to stay as it
    // was.
    EXPECT_NEAR(window.Zoom(), zoom * (c.Factor ? c.Factor : 1), 1e-9) << c.Invert << c.Up << c.Mouse.x();
    const TGIS_Point after = window.ScreenToMap(c.Mouse - window.ScreenOrigin);
    EXPECT_NEAR(after.X, under.X, 1e-6) << "the point under the mouse stays";
    EXPECT_NEAR(after.Y, under.Y, 1e-6);
    if (c.WithLayer) window.Remove(&layer);
  }
  TVardok_GisViewerWnd window;
  window.ScreenOrigin = QPoint(10, 20);
  window.SetSize(30, 40);
  // The rectangle is in screen coordinates, the origin together with the width and height, not one
  // that starts at 0, 0.
  EXPECT_EQ(window.GetGISClientRect(), QRect(10, 20, 30, 40));
}

}  // namespace
