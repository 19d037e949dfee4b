/*
 * Works on the map documents of a database from a node of the object-manager tree: lists them with
 * previews, finds and opens one, creates a new one, and holds the database's map cache. The
 * actions share the node given through SetVOMClass and get their database from it. Listing reads a
 * table once, and previews and navigation use its rows. Navigating and creating both end in
 * OpenMapNode, which finds the document's node and passes a request to the process-wide start-up
 * handler, if one is set.
 */
#include "gis/mapactions/map_actions.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "data/databases/object_registry.h"
#include "gis/maps/map_cache.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vore_map.h"
#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_elementar.h"
#include "objectmanager/nodes/om_project_nodes.h"
#include "objectmanager/nodes/om_url_params.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapAction, TV_Vardok, 1353)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapActions, TV_Vardok, 1354, {0, "MapAction", "TVClass_VORE_MapAction"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapAction_ListMaps, TVClass_VORE_MapAction, 1355)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapAction_NewMap, TVClass_VORE_MapAction, 1377)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapAction_HandleCache, TVClass_VORE_MapAction, 1525)

namespace {

// The two message texts are what OpenMapNode compares ActionName with to choose between opening
// and analysing.
constexpr quint16 kMsgAvailableMaps = 4933;
constexpr quint16 kMsgAnalyzeOptimize = 10341;
constexpr qint32 kStartupMethodIdent = 2;
constexpr qint32 kOpenMapParam = 10;
constexpr qint32 kAnalyzeMapParam = 166;
// Project and object id under which NewMap links a document to the database itself. NavigateToADC
// recognises such maps by the project id and searches from the action's own node.
const QString kDatabaseProject = QStringLiteral("DBDEF");
const QString kDatabaseLink = QStringLiteral("DATABASE");
const QString kMapsFolder = QStringLiteral("Maps");

// Passes a missing node on as a missing database, so callers need just one check.
TVClass_Database* DatabaseOf(const TVOM_Elementar* ANode) { return ANode ? ANode->GetDatabase() : nullptr; }

QString Table(const TVClass_Database& ADatabase, const QString& AName) {
  return ADatabase.VDODatabase()->VDO_GetSchemaPrefixTabName(AName);
}

// The first node below (and including) ANode whose user class name is AName.
TVOM_Elementar* FindNodeByName(TV_Vardok* ANode, const QString& AName) {
  // The node itself is tested before its children, so the search is depth first and the name must
  // match exactly. Items that are no tree nodes are still searched for children. ANode must not be
  // null.
  if (auto* node = dynamic_cast<TVOM_Elementar*>(ANode); node && node->GetUserClassName() == AName) return node;
  for (qint32 i = 0; i < ANode->Count(); ++i)
    if (TVOM_Elementar* found = FindNodeByName(ANode->CollectionItemClass(i), AName)) return found;
  return nullptr;
}

// The map stored in the document's data.
std::unique_ptr<TVClass_VORE_Map> LoadMap(TVClass_Database& ADatabase, TVClass_DocumentItem& AItem) {
  QFile file(ADatabase.DOCUMENTS_ADCPrepareOLE(AItem, false));
  // Throws instead of returning null, so a caller that gets a map can use it without a check.
  if (!file.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1632, {file.fileName()});
  TVardokStream stream(file.readAll());
  auto map = TVClass_VORE_Map::CreateRoot();
  map->LoadVardokClassFromStream(stream);
  return map;
}

}  // namespace

TMapActionStartupHandler& MapActionStartupHandler() {
  // Created on the first call and shared by all actions. The reference lets the host assign a
  // handler; until then it is empty, which OpenMapNode tests before the call.
  static TMapActionStartupHandler handler;
  return handler;
}

// ---- Base -------------------------------------------------------------------------------------

void TVClass_VORE_MapAction::InitProperties() { inherited::InitProperties(); }

TVOM_Elementar* TVClass_VORE_MapAction::FindDocumentNode(TVOM_Elementar* ANode, qint32 AADC_ID) {
  // Ends the branch for children that are no tree nodes, since the cast below passes them as null.
  if (!ANode) return nullptr;
  // The id is compared only on document nodes, so another kind of node with the same number is not
  // taken.
  if (ANode->IsDocument() && ANode->ADC_ID() == AADC_ID) return ANode;
  for (qint32 i = 0; i < ANode->Count(); ++i)
    if (TVOM_Elementar* found = FindDocumentNode(dynamic_cast<TVOM_Elementar*>(ANode->CollectionItemClass(i)), AADC_ID))
      return found;
  return nullptr;
}

bool TVClass_VORE_MapAction::OpenMapNode(TVOM_Elementar* AStartNode, qint32 AADC_ID) {
  TVOM_Elementar* node = FindDocumentNode(AStartNode, AADC_ID);
  if (!node) return false;
  // The node is selected before the handler is called, and it is selected even when no handler is
  // set.
  const auto request = [&](qint32 AParam) {
    node->TreeViewUI_SelectNode();
    if (MapActionStartupHandler()) MapActionStartupHandler()(node, kStartupMethodIdent, AParam);
  };
  // ActionName has to hold the message text, in any case. With any other name nothing is selected
  // or requested, but the result is still true because the node was found.
  if (ActionName.compare(GetMsgText(kMsgAvailableMaps), Qt::CaseInsensitive) == 0)
    request(kOpenMapParam);
  else if (ActionName.compare(GetMsgText(kMsgAnalyzeOptimize), Qt::CaseInsensitive) == 0)
    request(kAnalyzeMapParam);
  return true;
}

void TVClass_VORE_MapActions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_MapAction::StaticClass());
}

void TVClass_VORE_MapActions::GetCollectionClassInfo(TCollectionOptions& O) const {
  // The inherited call comes first, so the values set below win over its own.
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_VORE_MapAction::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.HintRes = 0;
  O.MinItemCount = 0;
}

// ---- Map list ---------------------------------------------------------------------------------

void TVClass_VORE_MapAction_ListMaps::InitProperties() { inherited::InitProperties(); }

void TVClass_VORE_MapAction_ListMaps::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FImageList.clear();
}

// Frees the table, so a pointer obtained from InfoTable must not be used after this.
void TVClass_VORE_MapAction_ListMaps::FreeRuntimeData() {
  FImageList.clear();
  FInfoTable.reset();
  inherited::FreeRuntimeData();
}

// The table is read once and kept until FreeRuntimeData; maps stored later do not appear in it
// before then. The action owns it. Null means that there is no node or no database.
TVClass_Table* TVClass_VORE_MapAction_ListMaps::InfoTable() {
  if (FInfoTable) return FInfoTable.get();
  TVClass_Database* db = DatabaseOf(FVOMClass);
  if (!db) return nullptr;
  const QString doc = Table(*db, QStringLiteral("ADC_ADCDATA"));
  const QString link = Table(*db, QStringLiteral("ADC_ADCLINK"));
  // The inner join gives one row per link: a map linked in two places appears twice, and one
  // without a link does not appear.
  const QString sql =
      QStringLiteral("SELECT %1.ADC_ID, %1.ADC_NAME, %2.PRJ_ID, %2.INVID FROM %1 INNER JOIN %2 ON %1.ADC_ID = "
                     "%2.ADC_ID WHERE %1.ADC_TYPE = %3 ORDER BY %1.ADC_NAME")
          .arg(doc, link, DBT_Quote(*db->VDODatabase(), QStringLiteral("VGM")));
  auto table = TVClass_Table::CreateRoot();
  db->VDODatabase()->ReadUnstructuredTableData(sql, *table, TReadTableContentOptions{});
  // Kept only after the read has finished; if the read throws, the next call tries again.
  FInfoTable = std::move(table);
  return FInfoTable.get();
}

// Rebuilds the whole list. The pictures are matched to the table by position, so each row has to
// add exactly one, whether or not its map has a preview.
void TVClass_VORE_MapAction_ListMaps::FillPreviewThumbs() {
  FImageList.clear();
  TVClass_Table* table = InfoTable();
  TVClass_Database* db = DatabaseOf(FVOMClass);
  if (!table || !db) return;
  const qint32 idField = table->FindFieldIndex(QStringLiteral("ADC_ID"));
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    std::unique_ptr<TVClass_DocumentItem> item = db->DOCUMENTS_ReadDocumentItem(table->GetRecord(r)->GetValue(idField).toInt());
    QImage picture(kThumbSize, kThumbSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. The black also remains for a missing document or
    // preview, and around a small one: a 100 x 80 preview leaves the right 28 columns and the
    // lower 48 rows black.
    picture.fill(Qt::black);
    if (item) {
      std::unique_ptr<TVClass_VORE_Map> map = LoadMap(*db, *item);
      QImage preview;
      map->GetMapSettings()->GetMapThumb()->GetPreviewImage(preview);
      if (!preview.isNull()) {
        // The preview is drawn at its size; only the top-left square counts.
        QPainter painter(&picture);
        painter.drawImage(0, 0, preview);
      }
    }
    FImageList << picture.copy(0, 0, kThumbSize, kThumbSize);
  }
}

void TVClass_VORE_MapAction_ListMaps::NavigateToADC(qint32 AADC_ID) {
  TVClass_Table* table = InfoTable();
  if (!table) return;
  // Looks in the table already read, so an id that is not in it ends the call without an effect or
  // event.
  const TVClass_Record* row = table->GetRecord(QStringLiteral("ADC_ID"), QString::number(AADC_ID));
  if (!row) return;
  const QString prjID = row->GetValue(table->FindFieldIndex(QStringLiteral("PRJ_ID")));
  const QString invID = row->GetValue(table->FindFieldIndex(QStringLiteral("INVID")));
  TVOM_Elementar* start = FVOMClass;
  // A map linked to the database itself is searched from the action's node. For any other the
  // search starts at its project or object, reached through the database node above.
  if (prjID != kDatabaseProject) {
    auto* dbNode = dynamic_cast<TVOMDB_Database*>(FVOMClass ? FVOMClass->GetParentClassSelf(TVOMDB_Database::StaticClass())
                                                           : nullptr);
    if (!dbNode) return;
    start = dbNode->ProjektNeeded(prjID);
    TVClass_Database* db = dbNode->GetDatabase();
    // "Database" and "Project" name no single object, so the project's node is start enough. Any
    // other INVID is an object whose node is added to the tree first.
    if (invID.compare(QStringLiteral("Database"), Qt::CaseInsensitive) != 0 &&
        invID.compare(QStringLiteral("Project"), Qt::CaseInsensitive) != 0 && db) {
      TObjectLOCRegistry registry;
      db->OBJECT_ReadLOCREG(prjID, 0, registry, invID);
      dbNode->PrepareExtendedObjectNodes();
      dbNode->AddExtendedObjectNodes(invID, vomen_Objects, kMapsFolder, 0);
      // The search sees only nodes that exist, so it has to follow the two calls that prepare and
      // add them. The name it looks for comes from the registry entry read above.
      start = FindNodeByName(dbNode, registry.LONGNAME);
      if (!start) return;
      start->TreeViewUI_ExpandNode(false);
    }
  }
  // The end is reported only when the document's node was found; otherwise the call ends silently.
  if (OpenMapNode(start, AADC_ID) && OnActionFinished) OnActionFinished(this);
}

// ---- New map ----------------------------------------------------------------------------------

bool TVClass_VORE_MapAction_NewMap::CheckNameExisting(const QString& AName) const {
  TVClass_Database* db = DatabaseOf(FVOMClass);
  // False is also the answer without a database, so it does not prove that the name is free.
  if (!db) return false;
  auto table = TVClass_Table::CreateRoot();
  // The name is bound, never written into the statement.
  db->VDODatabase()->ReadTableContent(QStringLiteral("SELECT ADC_ID FROM ") + Table(*db, QStringLiteral("ADC_ADCDATA")) +
                                          QStringLiteral(" WHERE ADC_TYPE = :P0 AND ADC_NAME = :P1"),
                                      {QStringLiteral("VGM"), AName}, *table, TReadTableContentOptions{});
  return table->GetRecordCount() > 0;
}

// Does not check the name itself; a caller that wants unique names asks CheckNameExisting first.
// Throws when the node is missing or has no database.
qint32 TVClass_VORE_MapAction_NewMap::NewMap(const QString& AName, bool UseOSM, qint32 AEPSGCode) {
  TVClass_Database* db = DatabaseOf(FVOMClass);
  if (!db) throw EVardokError::CreateStr(QStringLiteral("A new map needs a database."));
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_TYPE(QStringLiteral("VGM"));
  item->SetADC_FILE(QString());
  item->SetADC_NAME(AName);
  item->SetADC_DATETIME(DateTimeValueFromQt(QDateTime::currentDateTime()));
  item->SetADC_DESC(QStringLiteral("DOC_MAP"));
  item->SetADCLink_DatabaseName(db->DatabaseName());
  item->SetADCLink_PRJID(kDatabaseProject);
  item->SetADCLink_INVID(kDatabaseLink);

  auto map = TVClass_VORE_Map::CreateRoot();
  map->MapsManager_PrepareDefaultsNonVisual(UseOSM, AEPSGCode);
  TVardokStream stream;
  // The map is written in the stream form that LoadMap reads back, and the size stored with the
  // document is that of the same bytes.
  map->SaveVardokClassToStream(stream);
  item->SetData(stream.Data());
  item->SetADC_SIZE(qint32(stream.Data().size()));

  auto documents = TVClass_DocumentsOfObject::CreateRoot();
  // These three fields say whose documents are meant, so they are set before the read.
  documents->PRJID = kDatabaseProject;
  documents->INVID = kDatabaseLink;
  documents->LinkType = AdcTet_Database;
  db->DOCUMENTS_ReadDocumentsOfObject(*documents);
  db->DOCUMENTS_AddDocument(*item, true);
  // No id is set in this method, so it is read only after the document has been added. The folder
  // entry and the search for the node both need it.
  const qint32 id = item->ADC_ID();

  TVClass_DocumentStructure* tree = documents->DocumentStructure();
  // Takes the existing folder, else makes it, else falls back to the root, so the document is
  // always given a place in the structure.
  TVClass_DocumentStructureNode* folder = tree->FindFolder(kMapsFolder);
  if (!folder) folder = tree->AddPath(kMapsFolder, AdcTet_Unknown, nullptr, AdcNode_User, QString());
  if (!folder) folder = tree->RootNode();
  tree->AddDocument(folder, id);
  // Up to here the folder change exists just in the structure in memory; this call passes it on to
  // the database.
  db->DOCUMENTS_HandleStructure(tecmd_update, *documents);

  // Must come before OpenMapNode, which searches the tree's nodes and could not find the new
  // document in a branch that was not refreshed. The node is not null here, since a database was
  // obtained from it.
  FVOMClass->RefreshDocumentsNode();
  // The result is not used: the document is already stored, so the id is returned and the event
  // raised even if no node was found.
  OpenMapNode(FVOMClass, id);
  if (OnActionFinished) OnActionFinished(this);
  return id;
}

// ---- Cache ------------------------------------------------------------------------------------

void TVClass_VORE_MapAction_HandleCache::InitProperties() { inherited::InitProperties(); }

// Drops any cache already held, so SetVOMClass has to be called after this for CacheDatabase to
// return one.
void TVClass_VORE_MapAction_HandleCache::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FCacheDatabase.reset();
}

void TVClass_VORE_MapAction_HandleCache::FreeRuntimeData() {
  FCacheDatabase.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VORE_MapAction_HandleCache::SetVOMClass(TVOM_Elementar* Value) {
  inherited::SetVOMClass(Value);
  // The old cache goes before the new node is examined. A node without a database or settings
  // therefore leaves CacheDatabase null instead of pointing to the previous connection, and
  // pointers obtained earlier are no longer valid.
  FCacheDatabase.reset();
  const TVClass_Database* db = DatabaseOf(Value);
  const TVDOBASDatabase* vdo = db ? db->VDODatabase() : nullptr;
  if (vdo && vdo->DatabaseSettings())
    FCacheDatabase = TMapCacheDatabase::ForConnection(vdo->DatabaseSettings()->ConnectionString());
}
