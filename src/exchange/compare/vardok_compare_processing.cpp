/*
 * Collects objects for a destination and a source side, pairs them and builds the tree of their
 * differences. AddObject fills each side's cache, AutoConnectObjects or ManualConnectObjects turns
 * entries into pairs in FSyncObjects, and AddCompareObjects loads every pair afresh and compares
 * it. Differences are found by pairing records or boreholes through an ident and then comparing
 * their contents; details for a table or record are built by separate methods on demand. The pairs
 * point into the side caches, so entries and pairs must be released together.
 */
#include "exchange/compare/vardok_compare_processing.h"

#include <algorithm>
#include <stdexcept>

#include "core/messages.h"
#include "core/number_formats.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/object_registry.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "model/database/progress_action.h"
#include "framework/persistent/tree_compare.h"
#include "framework/persistent/tv_property.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "objectmanager/nodes/om_elementar.h"
#include "objectmanager/nodes/om_node_kinds.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokCompareProcessing, TV_Vardok, 1453,
                       {1, "VardokCompareObjects", "TVClass_VardokCompareObjects"})

namespace {

// The progress action of a long loop, stopped also when the loop raises.
class TProgressGuard {
 public:
  TProgressGuard(quint16 ACaption, qint32 AMax) { VDAction().Start(ACaption, AMax); }
  ~TProgressGuard() { VDAction().Stop(); }
  // A copy would stop the same progress action a second time.
  TProgressGuard(const TProgressGuard&) = delete;
  TProgressGuard& operator=(const TProgressGuard&) = delete;
};

}  // namespace

// ---- Pairs -------------------------------------------------------------------------------------

TCollectionSyncItem* TCollectionSyncItems::AddItem(const QString& AIdent, const QString& ADisplayName,
                                                   TV_Vardok* ADestination, TV_Vardok* ASource, double ASortValue) {
  auto item = std::make_unique<TCollectionSyncItem>();
  item->FCompareIdent = AIdent;
  item->FDisplayName = ADisplayName;
  item->FDestinationItem = ADestination;
  item->FSourceItem = ASource;
  item->FRealSortValue = ASortValue;
  // The item lives on the heap and the list owns it, so this pointer stays valid when the list
  // grows or is sorted. The destination and source pointers inside are not owned.
  TCollectionSyncItem* raw = item.get();
  Add(std::move(item));
  return raw;
}

// Takes the pairs out, sorts them and puts them back. Source-only pairs are appended last by the
// pairing, so depths 1, 3, 2 become 1, 2, 3 here. std::sort does not keep the order of pairs with
// equal values.
void TCollectionSyncItems::ReSort() {
  std::vector<std::unique_ptr<TCollectionSyncItem>> items = DeleteAll();
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return CompareReals(a->FRealSortValue, b->FRealSortValue) < 0;
  });
  for (auto& item : items) Add(std::move(item));
}

bool TCollectionSyncItems::SameItemCount() const {
  // Asks whether each pair has both partners; an empty list gives true.
  for (qint32 i = 0; i < Count(); ++i)
    if (!At(i)->FDestinationItem || !At(i)->FSourceItem) return false;
  return true;
}

TCollectionSyncItem* TCollectionSyncItems::FindItemByCompareIdent(const QString& AIdent) const {
  // Linear search; with repeated idents the first pair wins.
  for (qint32 i = 0; i < Count(); ++i)
    if (At(i)->FCompareIdent == AIdent) return At(i);
  return nullptr;
}

// ---- Processing: set-up ---------------------------------------------------------------------------

void TVClass_VardokCompareProcessing::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VardokCompareObjects>(1);
}

void TVClass_VardokCompareProcessing::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Each side has its own data object with its own cache, so the same project and object id can be
  // held on both sides when the databases differ.
  FDestinationDBData_Object = TVClass_DBData_Object::CreateLocal();
  FDestinationDBData_Object->InitVardokObjectsCache();
  FSourceDBData_Object = TVClass_DBData_Object::CreateLocal();
  FSourceDBData_Object->InitVardokObjectsCache();
}

void TVClass_VardokCompareProcessing::FreeRuntimeData() {
  ClearDetail();
  // The pairs point at entries of the two caches, so they are freed before the data objects that
  // hold those entries.
  FSyncObjects.FreeAll();
  FSourceDBData_Object.reset();
  FDestinationDBData_Object.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VardokCompareProcessing::ClearDetail() {
  // The results refer into the objects' boreholes: they go first.
  FCompareDestinationClass.reset();
  FCompareSourceClass.reset();
  FDetailDestinationVardokClass.reset();
  FDetailSourceVardokClass.reset();
}

TVClass_DBData_Object* TVClass_VardokCompareProcessing::SideData(TAddObjectsTarget ATarget) const {
  // Any target other than aot_Destination means the source.
  return ATarget == aot_Destination ? FDestinationDBData_Object.get() : FSourceDBData_Object.get();
}

// Returns a reference to the pointer itself, so that AddObject can bind a side to a database and
// RemoveGOMObjects can release it.
TVClass_Database*& TVClass_VardokCompareProcessing::SideDatabase(TAddObjectsTarget ATarget) {
  return ATarget == aot_Destination ? FDestinationDatabase : FSourceDatabase;
}

std::vector<TVClass_LoadedVardokObject*> TVClass_VardokCompareProcessing::SideEntries(TAddObjectsTarget ATarget) const {
  // The list is a snapshot: callers can remove entries from the cache without disturbing their
  // walk over it. The entries still belong to the cache.
  std::vector<TVClass_LoadedVardokObject*> list;
  TVClass_LoadedVardokObjects* objects = SideData(ATarget)->VardokObjectsCache()->VardokObjects();
  for (qint32 i = 0; i < objects->Count(); ++i)
    if (TVClass_LoadedVardokObject* e = objects->Entry(i)) list.push_back(e);
  return list;
}

std::unique_ptr<TVClass_VardokObject> TVClass_VardokCompareProcessing::NewObject(TVClass_Database* ADatabase) const {
  return TVClass_VardokObject::Database_Create(ADatabase);
}

void TVClass_VardokCompareProcessing::LoadObject(TVClass_Database* ADatabase, TVClass_VardokObject* AObject,
                                                 const QString& AProjectID, qint32 AObjectID,
                                                 const std::vector<qint32>& ATableTypes, bool AWithoutDefaults) const {
  TVardokObjectDatabase db(ADatabase);
  TLTO_TabSet load;
  // A table type is used directly as the position in the set, so {1, 2, 18, 19} marks these four
  // positions.
  for (qint32 t : ATableTypes) load.set(size_t(t));
  // The loading service lives for this call only and the side's cache is not involved; the caller
  // keeps ownership of the object.
  auto service = TVClass_DBData_Object::CreateLocal();
  service->OBJECT_LoadData(db, AObject, AProjectID, AObjectID, load, {},
                           AWithoutDefaults ? LoadOpt(oblopt_WithoutGeneralDataDefaults) : TObjectLoadOptions(0));
}

// ---- Lists ----------------------------------------------------------------------------------------

void TVClass_VardokCompareProcessing::AddObjectsFromGOM(TVOM_Elementar* ANode, TAddObjectsTarget ATarget) {
  // Cleared once per request, because AddObject only appends: after a query the list holds the
  // messages for all its rejected objects.
  FLoadObjectsMessages.clear();
  if (!ANode) return;
  TVClass_Database* db = ANode->GetDatabase();
  if (!db) return;
  if (auto* object = dynamic_cast<TVOMDB_Object*>(ANode)) {
    AddObject(db, object->GetUserClassName(), object->PRJ_ID(), object->LOC_ID(), ATarget);
    return;
  }
  auto* queryNode = dynamic_cast<TVOMDB_ObjectQuery*>(ANode);
  // Nodes that are neither an object nor an object query are ignored without a message.
  if (!queryNode) return;
  TVClass_VQQuery* query = queryNode->ExecutedObjectQueryNeeded();
  if (!query) return;
  TProgressGuard progress(2110, query->ObjectCount());
  for (qint32 i = 0; i < query->ObjectCount(); ++i) {
    // Stopping here keeps the objects added so far.
    if (GlobalAbortFlag) break;
    const TVClass_VQResultObject* found = query->ObjectAt(i);
    qint32 loc = 0;
    try {
      loc = found->LocationID();
    } catch (const std::exception&) {
      continue;  // an ident without object number names no object
    }
    const QString name = found->VisName();
    VDAction().ActionTxt = name;
    AddObject(db, name, found->PRJID(), loc, ATarget);
  }
}

void TVClass_VardokCompareProcessing::AddObject(TVClass_Database* ADatabase, const QString& AName,
                                                const QString& AProjectID, qint32 AObjectID,
                                                TAddObjectsTarget ATarget) {
  // This is a reference, so the assignment below changes the member itself.
  TVClass_Database*& side = SideDatabase(ATarget);
  if (!side) {
    // The first object decides which database the side works with; later objects have to come from
    // the same one.
    side = ADatabase;
    if (side->ObjectTypeDefinitions()) side->ObjectTypeDefinitions()->PreLoadInputMasks();
  }
  // The message names the database the side is bound to, not the one that was offered.
  if (ADatabase != side) {
    FLoadObjectsMessages.append(GetMsgTextFmt(6239, {side->DatabaseName()}));
    FLoadObjectsMessages.append(GetMsgText(6240));
    return;
  }
  const TAddObjectsTarget otherTarget = ATarget == aot_Destination ? aot_Source : aot_Destination;
  TVClass_Database* other = SideDatabase(otherTarget);
  // Project id and object id together identify an object within one database.
  if (SideData(ATarget)->VardokObjectsCache()->VardokObjects()->FindLVardokObject(AProjectID, AObjectID)) {
    FLoadObjectsMessages.append(AName + QStringLiteral(": ") + GetMsgText(6241));
    return;
  }
  // The other side is searched only when both sides use the same database, since equal ids in two
  // databases do not mean the same object. This keeps an object from being compared with itself.
  if (other == ADatabase &&
      SideData(otherTarget)->VardokObjectsCache()->VardokObjects()->FindLVardokObject(AProjectID, AObjectID)) {
    FLoadObjectsMessages.append(AName + QStringLiteral(": ") + GetMsgText(6243));
    return;
  }
  TObjectLOCRegistryItem* item = ADatabase->OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
  // Without a registry item the type is an empty string, and the checks below run with that.
  const QString type = item ? item->ObjectType : QString();
  TVardokObjectDatabase db(ADatabase);
  // The type has to be prepared before it is looked up in the definitions.
  db.OBJECT_PrepareLinkedObjectTypes(type, 1);
  TVClass_ObjectTypeDefinitions* defs = db.ObjectTypeDefinitions();
  TVClass_ObjectType* objectType = defs ? defs->FindObjectType(type) : nullptr;
  const QString typeName = objectType ? objectType->GetUserClassName() : type;
  if (defs && defs->ObjectType_GeneralDataVardokClass(type)) {
    FLoadObjectsMessages.append(AName + QStringLiteral(": ") + GetMsgTextFmt(6242, {typeName, GetMsgText(6233)}));
    return;
  }
  // Types need matching only between two databases. While the other side is still unbound nothing
  // can be compared, so the object is accepted, and objects added to the second side are checked
  // against this one.
  bool identical = !other || other == ADatabase;
  if (!identical) {
    TVardokObjectDatabase otherDb(other);
    otherDb.OBJECT_PrepareLinkedObjectTypes(type, 1);
    // Without definitions the types cannot be shown to match, and the object is refused.
    identical = defs && defs->ObjectType_Identical(type, otherDb.ObjectTypeDefinitions());
  }
  if (!identical) {
    FLoadObjectsMessages.append(AName + QStringLiteral(": ") + GetMsgTextFmt(6244, {typeName}));
    return;
  }
  auto object = NewObject(ADatabase);
  // Table type 1 is enough for the list; AddCompareObjects loads the pair again with the layer
  // tables.
  LoadObject(ADatabase, object.get(), AProjectID, AObjectID, {1}, false);
  object->FVOMClassName = AName;
  // Ownership passes to the cache of the side.
  SideData(ATarget)->VardokObjectsCache()->AddDatabaseVardokObject(std::move(object), 0);
}

void TVClass_VardokCompareProcessing::RemoveGOMObjects(const std::vector<TVClass_LoadedVardokObject*>& AEntries,
                                                       TAddObjectsTarget ATarget) {
  TVClass_VardokObjectsCache* cache = SideData(ATarget)->VardokObjectsCache();
  TVClass_LoadedVardokObjects* objects = cache->VardokObjects();
  for (TVClass_LoadedVardokObject* entry : AEntries) {
    // Entries that are not on this side are skipped, as is an entry given twice, which is no
    // longer found the second time.
    if (objects->IndexOf(entry) < 0) continue;
    // A pair must not outlive its entries: it goes with either of them, and the
    // other side's entry is offered for connecting again.
    for (qint32 i = FSyncObjects.Count() - 1; i >= 0; --i) {
      // The walk runs backwards so that AtFree does not shift pairs still to be visited.
      TCollectionSyncItem* pair = FSyncObjects.At(i);
      if (pair->FDestinationItem != entry && pair->FSourceItem != entry) continue;
      for (TV_Vardok* side : {pair->FDestinationItem, pair->FSourceItem})
        if (auto* e = dynamic_cast<TVClass_LoadedVardokObject*>(side); e && e != entry) e->FLinkFounded = false;
      FSyncObjects.AtFree(i);
    }
    // Freed only after no pair refers to the entry any more.
    objects->FreeCollectionItem(entry);
  }
  if (objects->Count() == 0) {
    cache->ClearCache();
    // An emptied side forgets its database, so the next object added may come from a different
    // one.
    SideDatabase(ATarget) = nullptr;
  }
}

void TVClass_VardokCompareProcessing::RemoveSelectedGOMObjects(TAddObjectsTarget ATarget) {
  // The selection is collected first and removed afterwards, so the removal does not alter the
  // list being read.
  std::vector<TVClass_LoadedVardokObject*> selected;
  for (TVClass_LoadedVardokObject* e : SideEntries(ATarget))
    if (e->ListViewUI_ItemIsSelected()) selected.push_back(e);
  RemoveGOMObjects(selected, ATarget);
}

bool TVClass_VardokCompareProcessing::AutoConnectObjects() {
  // Both sides must have received an object before anything can be matched.
  if (!FDestinationDatabase || !FSourceDatabase) return false;
  TVClass_LoadedVardokObjects* dest = FDestinationDBData_Object->VardokObjectsCache()->VardokObjects();
  bool connected = false;
  // The order of the fields is their priority: a source linked through an earlier field is skipped
  // for the later ones. VARDOKGUID takes part only between two databases, and there it comes
  // first.
  QStringList fields;
  if (FDestinationDatabase != FSourceDatabase) fields << QStringLiteral("VARDOKGUID");
  fields << QStringLiteral("BID") << QStringLiteral("LONGNAME") << QStringLiteral("SHORTNAME");
  for (const QString& field : fields) {
    // FindByLinkIdent searches the dictionary built here, so it must be rebuilt for each field
    // before the sources are looked up.
    dest->BuildIdentDictionary(field);
    for (TVClass_LoadedVardokObject* source : SideEntries(aot_Source)) {
      if (source->FLinkFounded) continue;
      QString ident;
      // A source for which no ident can be built from this field stays unlinked and gets its
      // chance with the next field.
      if (!source->BuildLinkIdent(field, ident)) continue;
      TVClass_LoadedVardokObject* match = dest->FindByLinkIdent(ident);
      if (!match) continue;
      // The field name serves as the display name, which shows through which field the two objects
      // were matched.
      FSyncObjects.AddItem(ident, field, match, source);
      match->FLinkFounded = true;
      source->FLinkFounded = true;
      connected = true;
    }
  }
  // True only if this call made a new pair; existing pairs do not count.
  return connected;
}

TCollectionSyncItem* TVClass_VardokCompareProcessing::ManualConnectObjects(TVClass_LoadedVardokObject* ADestination,
                                                                           TVClass_LoadedVardokObject* ASource) {
  FLoadObjectsMessages.clear();
  if (!ADestination || !ASource) return nullptr;
  // Objects with different descriptors are not paired; the two messages give the reason and both
  // names.
  if (ADestination->ObjectDescriptor() != ASource->ObjectDescriptor()) {
    FLoadObjectsMessages.append(GetMsgText(6252));
    FLoadObjectsMessages.append(
        GetMsgTextFmt(6251, {ADestination->GetUserClassName(), ASource->GetUserClassName()}));
    return nullptr;
  }
  // A pair made by hand has no ident, so the compare ident is empty. FSyncObjects owns the pair,
  // and the returned pointer is just a reference to it.
  TCollectionSyncItem* pair = FSyncObjects.AddItem(QString(), GetMsgText(7497), ADestination, ASource);
  ADestination->FLinkFounded = true;
  ASource->FLinkFounded = true;
  return pair;
}

// ---- Comparing ------------------------------------------------------------------------------------

void TVClass_VardokCompareProcessing::AddCompareObjects() {
  // Results of an earlier run are dropped, so the list always reflects the current pairs.
  CompareObjects()->FreeAll();
  TProgressGuard progress(6233, FSyncObjects.Count());
  {
    for (qint32 i = 0; i < FSyncObjects.Count(); ++i) {
      TCollectionSyncItem* pair = FSyncObjects.At(i);
      auto* d = dynamic_cast<TVClass_LoadedVardokObject*>(pair->FDestinationItem);
      auto* s = dynamic_cast<TVClass_LoadedVardokObject*>(pair->FSourceItem);
      if (!d || !s) continue;
      VDAction().ActionTxt = d->GetUserClassName();
      // Stopping leaves the pairs compared so far in the list.
      if (GlobalAbortFlag) break;
      // Both objects live for one turn of the loop only. The elements built from them therefore
      // keep ids, names and descriptors, never pointers to records or tables.
      auto dest = NewObject(FDestinationDatabase);
      auto source = NewObject(FSourceDatabase);
      // Types 2, 18 and 19 are the ones whose structures the layer comparison asks for; the lists
      // were filled with type 1 alone.
      LoadObject(FDestinationDatabase, dest.get(), d->ObjectPrjID(), d->LoadedObject->ObjectID(), {1, 2, 18, 19}, false);
      LoadObject(FSourceDatabase, source.get(), s->ObjectPrjID(), s->LoadedObject->ObjectID(), {1, 2, 18, 19}, false);
      AddCompareObject(d->GetUserClassName(), dest.get(), s->GetUserClassName(), source.get());
    }
  }
}

TVClass_VardokCompareObject* TVClass_VardokCompareProcessing::AddCompareObject(const QString& ADestName,
                                                                              TVClass_VardokObject* ADestObject,
                                                                              const QString& ASourceName,
                                                                              TVClass_VardokObject* ASourceObject) {
  // The compare object is created before anything is known to differ, because the comparisons
  // append their findings directly to it.
  auto* c = CompareObjects()->AddClassToCollection<TVClass_VardokCompareObject>();
  c->SetDestObjectName(ADestName);
  c->SetSourceObjectName(ASourceName);
  c->SetDestProjectID(ADestObject->ProjectID());
  c->SetSourceProjectID(ASourceObject->ProjectID());
  c->SetDestObjectID(ADestObject->ObjectID());
  c->SetSourceObjectID(ASourceObject->ObjectID());
  CompareGeneralData(c, ADestObject, ASourceObject);
  CompareLayerData(c, ADestObject, ASourceObject);
  // No element means no difference: the object is freed again and the caller gets null.
  if (c->ElementCount() == 0) {
    CompareObjects()->FreeCollectionItem(c);
    return nullptr;
  }
  return c;
}

void TVClass_VardokCompareProcessing::BuildGeneralDataTable(TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                                            TVClass_Table* ATable) const {
  // The destination defines the structure for both records. The order of the appended records
  // matters, as CompareGeneralData reads the destination at index 0 and the source at index 1.
  ADest->GENDATA_BuildTableStructure(ATable->GetTableStructure());
  ADest->GENDATA_BuildRecord(ATable, ATable->AppendRecord());
  ASource->GENDATA_BuildRecord(ATable, ATable->AppendRecord());
}

void TVClass_VardokCompareProcessing::CompareGeneralData(TVClass_VardokCompareObject* ACompare,
                                                         TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  auto table = TVClass_Table::CreateLocal();
  BuildGeneralDataTable(ADest, ASource, table.get());
  TIntegerList excluded;
  GetExcludedFields(table->GetTableStructure(), false, excluded);
  // Equal general data leave no trace in the tree.
  if (RecordsEqual(table->GetRecord(0), table->GetRecord(1), table->GetTableStructure(), excluded)) return;
  auto* e = ACompare->CompareElements()->AddClassToCollection<TVClass_VardokCompareElementRecord>();
  e->SetElementType(CmpEl_Record);
  e->SetElementName(GetMsgText(2142));
  e->SetRecordType(CmpRecType_GeneralData);
  // Both sides have a record here, so there is no new or missing case, only differing contents.
  e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
}

void TVClass_VardokCompareProcessing::CompareLayerData(TVClass_VardokCompareObject* ACompare,
                                                       TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) {
  // The group exists before its children because they are created inside its holder. Its own
  // states stay at their defaults; it is kept or dropped by whether it has children, not by
  // SameClassState.
  auto* group = ACompare->CompareElements()->AddClassToCollection<TVClass_VardokCompareElement>();
  group->SetElementType(CmpEl_LayerDataGroup);
  group->SetElementName(GetMsgText(1158));
  // The destination's structures steer the comparison for both objects.
  for (TVClass_TableStructure* s : ADest->ObjectTypeDataStructures(2)) {
    // Tables that hold class data are not compared record by record; CompareGroundDescriptions
    // handles them.
    if (s->Description()->HasClassData()) continue;
    AddTableElement(s->Description()->Tab_Desc(), ADest, ASource, 2, group->ChildCompareElements());
  }
  CompareLayerVersions(ADest, ASource, group);
  CompareGroundDescriptions(ADest, ASource, group);
  // With all layer data equal the group is still empty and goes again.
  if (group->ChildElementCount() == 0) ACompare->CompareElements()->FreeCollectionItem(group);
}

namespace {
// Declared early because AddTableElement uses it before its definition further down.
bool WithComponents(const TVClass_TableStructure* AStructure);
}  // namespace

void TVClass_VardokCompareProcessing::CompareLayerVersions(TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                                           TVClass_VardokCompareElement* AGroup) {
  const auto masters = ADest->ObjectTypeDataStructures(18), layers = ADest->ObjectTypeDataStructures(19);
  // A layer version consists of a master record (type 18) and a layer table (type 19), so an
  // object type lacking either has nothing to compare here.
  if (masters.empty() || layers.empty()) return;
  const TVClass_TableStructure* master = masters.front();
  // The versions of both objects, the destination's first, each once.
  QStringList idents, names;
  for (TVClass_VardokObject* o : {ADest, ASource}) {
    TObjectDetailTablesEnumerator tables(o, CatT_LayerDescription);
    while (tables.MoveNext()) {
      QString ident;
      const QString name = o->TABLES_GetDisplayName(tables.Current(), false, ident);
      // Without an ident the table descriptor stands in, so that each version has a key for the
      // lookups in both objects.
      if (ident.isEmpty()) ident = tables.Current()->TableDescriptor();
      if (idents.contains(ident)) continue;
      // Both lists grow together, so the same index gives a version's ident and its name. A
      // version found in both objects keeps the name from the destination.
      idents << ident;
      names << name;
    }
  }
  TIntegerList excluded;
  GetExcludedFields(master, false, excluded);
  for (qint32 i = 0; i < idents.size(); ++i) {
    auto* version = AGroup->ChildCompareElements()->AddClassToCollection<TVClass_VardokCompareElementTable>();
    version->SetElementType(CmpEl_LayerVersion);
    version->SetElementName(names[i]);
    version->SetTableType(18);
    // The descriptors name the master table, which is the same for all versions; the version
    // itself is told apart by the two layer version descriptions.
    version->SetDestinationDescriptor(master->Description()->Tab_Desc());
    version->SetSourceDescriptor(master->Description()->Tab_Desc());
    version->SetDestinationLayerVersionDesc(idents[i]);
    version->SetSourceLayerVersionDesc(idents[i]);
    // Either record may be null when an object lacks this version. With both null,
    // AddRecordElement reports "same" and the element is dropped below.
    TCollectionSyncItem pair;
    pair.FDisplayName = master->Description()->DisplayNameIPLocalized();
    pair.FDestinationItem = ADest->LAYERS_FindLayerVersionMasterRecord(idents[i]);
    pair.FSourceItem = ASource->LAYERS_FindLayerVersionMasterRecord(idents[i]);
    // The element is made first and examined afterwards, because AddRecordElement is what works
    // out the states.
    TVClass_VardokCompareElementRecord* m = AddRecordElement(pair, master, excluded, version->ChildCompareElements());
    if (m->SameClassState())
      version->ChildCompareElements()->FreeCollectionItem(m);
    else
      m->SetRecordType(CmpRecType_Master);
    // The layer table is found by the version's ident. It then takes the display name of the first
    // layer structure, as the version's name already stands on the parent element.
    if (auto* t = AddTableElement(idents[i], ADest, ASource, 19, version->ChildCompareElements()))
      t->SetElementName(layers.front()->Description()->DisplayNameIPLocalized());
    // Neither the master record nor the layers differ, so the version disappears.
    if (version->ChildElementCount() == 0) AGroup->ChildCompareElements()->FreeCollectionItem(version);
  }
}

namespace {

constexpr qint32 kGroundDescriptionClassID = 1270;
constexpr qint16 kBoreholeClassID = 539;

TVClass_UGL_ObjectGroundDescription* GroundDescription(const TVClass_VardokObject* AObject, const QString& ADescriptor) {
  // Null when the object has no class data of this kind in the table; the caller treats that as a
  // side without boreholes.
  return dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(
      AObject->TABLES_FindTableClassData(ADescriptor, kGroundDescriptionClassID));
}

}  // namespace

void TVClass_VardokCompareProcessing::CompareGroundDescriptions(TVClass_VardokObject* ADest,
                                                                TVClass_VardokObject* ASource,
                                                                TVClass_VardokCompareElement* AGroup) {
  for (TVClass_TableStructure* s : ADest->ObjectTypeDataStructures(2)) {
    if (!s->Description()->HasClassData()) continue;
    // Each ground-description table is paired on its own: one shared pair list would hand
    // the boreholes of the first table to every further table again.
    const QString descriptor = s->Description()->Tab_Desc();
    // Either side may be null, and the loops below are guarded accordingly.
    TVClass_UGL_ObjectGroundDescription* d = GroundDescription(ADest, descriptor);
    TVClass_UGL_ObjectGroundDescription* src = GroundDescription(ASource, descriptor);
    TCollectionSyncItems pairs;
    if (d)
      for (qint32 i = 0; i < d->UGL_Boreholes()->Count(); ++i) {
        TVClass_UGL_Borehole* b = d->UGL_Boreholes()->Item(i);
        if (!b) continue;
        // Layer GUIDs differ between any two copies; they are no content.
        b->BuildGUIDS(true);
        // The partner is the source borehole with the same description type macro. A null partner
        // still makes a pair, one that exists in the destination only.
        TVClass_UGL_Borehole* other = src ? src->UGL_Boreholes()->FindByDescriptionTypeMacro(b->DescriptionTypeMacro()) : nullptr;
        pairs.AddItem(b->DescriptionTypeMacro(), b->GetUserClassName(), b, other);
      }
    if (src)
      for (qint32 i = 0; i < src->UGL_Boreholes()->Count(); ++i) {
        TVClass_UGL_Borehole* b = src->UGL_Boreholes()->Item(i);
        if (!b) continue;
        // Every source borehole is normalised here, the already paired ones too. That is why the
        // contents are compared in a separate loop at the end and not while pairing.
        b->BuildGUIDS(true);
        // Only boreholes without a counterpart are added; the others are already part of a pair.
        if (!pairs.FindItemByCompareIdent(b->DescriptionTypeMacro()))
          pairs.AddItem(b->DescriptionTypeMacro(), b->GetUserClassName(), nullptr, b);
      }
    for (qint32 i = 0; i < pairs.Count(); ++i)
      AddClassElement(*pairs.At(i), 2, descriptor, kBoreholeClassID, AGroup->ChildCompareElements());
  }
}

TVClass_VardokCompareElementClass* TVClass_VardokCompareProcessing::AddClassElement(const TCollectionSyncItem& APair,
                                                                                    qint16 ATableType,
                                                                                    const QString& ADescriptor,
                                                                                    qint16 AClassID,
                                                                                    TV_Vardok* AParent) {
  TV_Vardok* d = APair.FDestinationItem;
  TV_Vardok* s = APair.FSourceItem;
  if (!d && !s) return nullptr;
  // Identical contents need no element, so null means "no difference" and not a failure.
  if (d && s && d->Compare_ClassIdenticalWith(s)) return nullptr;
  auto* e = AParent->AddClassToCollection<TVClass_VardokCompareElementClass>();
  e->SetElementType(CmpEl_Class);
  e->SetElementName(APair.FDisplayName);
  e->SetTableType(ATableType);
  e->SetDescriptor(ADescriptor);
  e->SetVardokClassID(AClassID);
  // The ident is stored so that the borehole can be found again later, when the compared objects
  // no longer exist.
  e->SetSearchID(APair.FCompareIdent);
  // The pair of states tells who has the item: (new, missing) for the destination only, (missing,
  // new) for the source only. For a borehole known only to the source the element gets missing at
  // the destination and new at the source.
  if (!s)
    e->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  else if (!d)
    e->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
  else
    e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  return e;
}

TVClass_VardokCompareElementTable* TVClass_VardokCompareProcessing::AddTableElement(const QString& AIdent,
                                                                                    TVClass_VardokObject* ADest,
                                                                                    TVClass_VardokObject* ASource,
                                                                                    qint16 ATableType,
                                                                                    TV_Vardok* AParent) {
  TVClass_Table* d = ADest->TABLES_FindTable(AIdent);
  TVClass_Table* s = ASource->TABLES_FindTable(AIdent);
  // A table that neither object has is no difference.
  if (!d && !s) return nullptr;
  TClassCompareState ds = ccmpst_SameClassPropsDifferent, ss = ccmpst_SameClassPropsDifferent;
  // The name and the descriptor come from the destination unless the source alone has the table.
  TVClass_VardokObject* named = ADest;
  TVClass_Table* table = d;
  // With both tables present the contents decide: tables with components go through the two-level
  // comparison, others through the plain one. Passing nullptr for the elements or pairs makes
  // either comparison stop at its first difference, as only yes or no is needed here.
  if (d && !s) {
    ds = ccmpst_NewClass;
    ss = ccmpst_MissingClass;
  } else if (!d) {
    ds = ccmpst_MissingClass;
    ss = ccmpst_NewClass;
    named = ASource;
    table = s;
  } else if (WithComponents(d->GetTableStructure())
                 ? CompareComponentLayers(d, s, nullptr)
                 : CompareTableRecords(d, s, false, DisplayMacro(d->GetTableStructure()), nullptr)) {
    return nullptr;
  }
  auto* e = AParent->AddClassToCollection<TVClass_VardokCompareElementTable>();
  e->SetElementType(CmpEl_DataTable);
  QString descriptor;
  e->SetElementName(named->TABLES_GetDisplayName(table, false, descriptor));
  // TABLES_GetDisplayName may leave the descriptor empty; the table's own descriptor is then used.
  if (descriptor.isEmpty()) descriptor = table->TableDescriptor();
  e->SetDestinationDescriptor(descriptor);
  e->SetSourceDescriptor(descriptor);
  e->SetTableType(ATableType);
  e->SetCompareStates(ds, ss);
  return e;
}

// ---- Records and identities -----------------------------------------------------------------------

namespace {

bool WithComponents(const TVClass_TableStructure* AStructure) {
  return AStructure->Description()->IsLayerDataTableWithComponents();
}

void AddFieldIndex(const TVClass_TableStructure* AStructure, const char* AName, TIntegerList& AList) {
  const qint32 i = AStructure->FieldDefs()->FindFieldIndex(QString::fromLatin1(AName));
  // A field the structure lacks is left out, so no negative index enters the list.
  if (i >= 0) AList.Add(i);
}

}  // namespace

void TVClass_VardokCompareProcessing::GetExcludedFields(const TVClass_TableStructure* AStructure, bool AComponent,
                                                        TIntegerList& AList) {
  // The first two fields are left out for any table, and VARDOKGUID wherever it exists, so they
  // never make two records differ.
  AList.Add(0);
  AList.Add(1);
  AddFieldIndex(AStructure, "VARDOKGUID", AList);
  const quint16 type = AStructure->Description()->Tab_Type();
  if (type == 18 || type == 19) AddFieldIndex(AStructure, "INTV", AList);
  // LAYERID links components to their main layer and is never compared. LAYERCNTR is left out for
  // main layers but stays for components, where it is the key. A type 19 table with components
  // thus excludes 0, 1, VARDOKGUID, INTV, LAYERID and LAYERCNTR for its main layers.
  if ((type == 2 || type == 19) && WithComponents(AStructure)) {
    AddFieldIndex(AStructure, "LAYERID", AList);
    if (!AComponent) AddFieldIndex(AStructure, "LAYERCNTR", AList);
  }
}

TCompareItems TVClass_VardokCompareProcessing::GetCompareItems(const TVClass_TableStructure* AStructure,
                                                               bool AComponent) {
  const quint16 type = AStructure->Description()->Tab_Type();
  // With no compare items every ident is empty, so SyncTableRecords pairs the records by position:
  // first with first, second with second. Tables of type 18 are an example.
  if (type != 2 && type != 19) return {};
  TCompareItem item;
  if (AComponent) {
    // Components are matched by their LAYERCNTR within one main layer, main layers and simple
    // layers by their depth.
    item.FFieldIndex = AStructure->FieldDefs()->FindFieldIndex(QStringLiteral("LAYERCNTR"));
    item.FFieldType = vardft_Text;
  } else {
    item.FFieldIndex = AStructure->FieldDefs()->FindFieldIndex(
        WithComponents(AStructure) ? QStringLiteral("DEPTHTO") : QStringLiteral("DEPTH"));
    item.FFieldType = vardft_Double;
  }
  // If the key field is missing, pairing falls back to the position of the records.
  if (item.FFieldIndex < 0) return {};
  return {item};
}

QString TVClass_VardokCompareProcessing::BuildCompareIdent(const TVClass_Record* ARecord, const TCompareItems& AItems) {
  QString ident;
  // The values are joined without a separator. That is unambiguous as long as GetCompareItems
  // supplies at most one item; a second one would need a separator.
  for (const TCompareItem& item : AItems) {
    const QString v = ARecord->GetValue(item.FFieldIndex);
    // 12.50 and 12.5 name the same depth; only "." counts as separator.
    ident += item.FFieldType == vardft_Double ? StrTrimTrailingZeros(v, u'.') : v;
  }
  return ident;
}

// Compares the values field by field and stops at the first difference. One structure serves both
// records, so a field index must mean the same field on either side.
bool TVClass_VardokCompareProcessing::RecordsEqual(const TVClass_Record* ADest, const TVClass_Record* ASource,
                                                   const TVClass_TableStructure* AStructure,
                                                   const TIntegerList& AExcluded) {
  const qint32 n = AStructure->FieldDefs()->Count();
  for (qint32 i = 0; i < n; ++i) {
    if (AExcluded.HasID(i)) continue;
    if (ADest->GetValue(i) != ASource->GetValue(i)) return false;
  }
  return true;
}

// Names the depth field by which pairs are sorted and labelled. It is the field GetCompareItems
// uses for layers that are not components, and it is empty for other table types.
QString TVClass_VardokCompareProcessing::SortField(const TVClass_TableStructure* AStructure) {
  const quint16 type = AStructure->Description()->Tab_Type();
  if (type != 2 && type != 19) return QString();
  return WithComponents(AStructure) ? QStringLiteral("DEPTHTO") : QStringLiteral("DEPTH");
}

QString TVClass_VardokCompareProcessing::DisplayMacro(const TVClass_TableStructure* AStructure) {
  const QString field = SortField(AStructure);
  if (field.isEmpty()) return QString();
  const TVClass_FieldDefs* defs = AStructure->FieldDefs();
  // With the field DEPTH and the long name "Depth" this gives "Depth: $DEPTH$$DEPTH~US$", two
  // placeholders directly after one another.
  return defs->GetFieldLongName(defs->FindFieldIndex(field)) + QStringLiteral(": $") + field + QStringLiteral("$$") +
         field + QStringLiteral("~US$");
}

namespace {

QString PairDisplayName(TVClass_Table* ATable, TVClass_Record* ARecord, const QString& AMacro, const QString& AIdent) {
  // The macro can be translated only through the object that owns the table. Without a macro or
  // such an object, or when the translation is empty, the compare ident serves as the name.
  QString text;
  if (!AMacro.isEmpty())
    if (auto* object = dynamic_cast<TVClass_VardokObject*>(ATable->GetParentClass(TVClass_VardokObject::StaticClass())))
      text = object->TRANSLATE_RecordData(AMacro, CurrentTranslateLanguage.load(), CurrentUnitSystemID(), ARecord,
                                          ATable->GetTableStructure(), TSVO_TransOpts{});
  return text.isEmpty() ? AIdent : text;
}

double SortValue(TVClass_Record* ARecord, const QString& ASortField) {
  // Without a sort field all pairs get 0, which says nothing about their order; callers should not
  // sort then.
  return ASortField.isEmpty() ? 0 : ARecord->GetValueReal(ASortField);
}

}  // namespace

void TVClass_VardokCompareProcessing::SyncTableRecords(TVClass_Table* ADest, TVClass_Table* ASource,
                                                       const TCompareItems& AItems, const QString& ADisplayMacro,
                                                       const QString& ASortField, TCollectionSyncItems& APairs) {
  // RecordSelected serves as the "already paired" mark during this method, so both tables must
  // start clear. Any selection held in these flags is lost.
  for (qint32 i = 0; i < ADest->GetRecordCount(); ++i) ADest->GetRecord(i)->RecordSelected = false;
  for (qint32 i = 0; i < ASource->GetRecordCount(); ++i) ASource->GetRecord(i)->RecordSelected = false;
  for (qint32 i = 0; i < ADest->GetRecordCount(); ++i) {
    TVClass_Record* d = ADest->GetRecord(i);
    d->RecordSelected = true;
    const QString ident = BuildCompareIdent(d, AItems);
    TVClass_Record* match = nullptr;
    // Takes the first source record with the same ident that is still free, so repeated idents are
    // used up one by one. If the destination has two layers at 5 and the source has one, the first
    // gets the partner and the second is reported as missing in the source.
    for (qint32 k = 0; k < ASource->GetRecordCount() && !match; ++k)
      if (TVClass_Record* s = ASource->GetRecord(k); !s->RecordSelected && BuildCompareIdent(s, AItems) == ident)
        match = s;
    if (match) match->RecordSelected = true;
    APairs.AddItem(ident, PairDisplayName(ADest, d, ADisplayMacro, ident), d, match, SortValue(d, ASortField));
  }
  // What is still unmarked exists in the source only. These pairs come after all destination
  // pairs, so the list is not in depth order yet.
  for (qint32 k = 0; k < ASource->GetRecordCount(); ++k) {
    TVClass_Record* s = ASource->GetRecord(k);
    if (s->RecordSelected) continue;
    s->RecordSelected = true;
    const QString ident = BuildCompareIdent(s, AItems);
    APairs.AddItem(ident, PairDisplayName(ASource, s, ADisplayMacro, ident), nullptr, s, SortValue(s, ASortField));
  }
  // Leave the flags clear for the next pairing.
  for (qint32 i = 0; i < ADest->GetRecordCount(); ++i) ADest->GetRecord(i)->RecordSelected = false;
  for (qint32 i = 0; i < ASource->GetRecordCount(); ++i) ASource->GetRecord(i)->RecordSelected = false;
}

// Works in two ways. Without APairs it only answers whether the tables are equal and returns at
// the first difference. With APairs it goes through to the end, so that the caller gets the
// complete pair list even for unequal tables.
bool TVClass_VardokCompareProcessing::CompareTableRecords(TVClass_Table* ADest, TVClass_Table* ASource,
                                                          bool AComponent, const QString& ADisplayMacro,
                                                          TCollectionSyncItems* APairs) {
  // Differing record counts already prove a difference; pairing is then needed only if the caller
  // wants the pairs.
  bool equal = ADest->GetRecordCount() == ASource->GetRecordCount();
  if (!equal && !APairs) return false;
  const TVClass_TableStructure* structure = ADest->GetTableStructure();
  TCollectionSyncItems local;
  TCollectionSyncItems& pairs = APairs ? *APairs : local;
  // The destination's structure is applied to both tables, for the key as well as for the field
  // comparison.
  SyncTableRecords(ADest, ASource, GetCompareItems(structure, AComponent), ADisplayMacro, SortField(structure), pairs);
  TIntegerList excluded;
  GetExcludedFields(structure, AComponent, excluded);
  for (qint32 i = 0; i < pairs.Count(); ++i) {
    // The cast is valid because SyncTableRecords puts nothing but records into the pairs.
    auto* d = static_cast<TVClass_Record*>(pairs.At(i)->FDestinationItem);
    auto* s = static_cast<TVClass_Record*>(pairs.At(i)->FSourceItem);
    if (!d || !s || !RecordsEqual(d, s, structure, excluded)) {
      equal = false;
      if (!APairs) return false;
    }
  }
  return equal;
}

// ---- Elements for pairs ---------------------------------------------------------------------------

TVClass_VardokCompareElementRecord* TVClass_VardokCompareProcessing::AddRecordElement(
    const TCollectionSyncItem& APair, const TVClass_TableStructure* AStructure, const TIntegerList& AExcluded,
    TV_Vardok* AParent) {
  auto* d = static_cast<TVClass_Record*>(APair.FDestinationItem);
  auto* s = static_cast<TVClass_Record*>(APair.FSourceItem);
  // An element is made for equal pairs too; a caller that wants differences only has to remove it
  // again, as CompareLayerVersions does.
  auto* e = AParent->AddClassToCollection<TVClass_VardokCompareElementRecord>();
  e->SetElementName(APair.FDisplayName);
  e->SetElementType(CmpEl_Record);
  // For a missing side no id is written, so the id of that side means something only if its state
  // is not ccmpst_MissingClass.
  if (d) e->SetDestinationRecordID(d->RecordID);
  if (s) e->SetSourceRecordID(s->RecordID);
  // Nothing on either side counts as equal. Otherwise the states follow who has the record, and
  // only with both present are the fields compared.
  if (!d && !s)
    e->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  else if (!d)
    e->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
  else if (!s)
    e->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
  else if (RecordsEqual(d, s, AStructure, AExcluded))
    e->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  else
    e->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  return e;
}

void TVClass_VardokCompareProcessing::BuildTableRecordElements(TVClass_VardokCompareElementTable* AElement,
                                                               TVClass_Table* ADest, TVClass_Table* ASource) {
  // Elements from an earlier build are removed first, so pointers to them become invalid.
  AElement->ChildCompareElements()->TreeViewUI_RemoveChildNodes();
  const TVClass_TableStructure* structure = ADest->GetTableStructure();
  TCollectionSyncItems pairs;
  const QString sortField = SortField(structure);
  SyncTableRecords(ADest, ASource, GetCompareItems(structure, false), DisplayMacro(structure), sortField, pairs);
  // Sorting makes sense only with a depth. Without one all sort values are 0, and since std::sort
  // may reorder equal items, the original order could be lost.
  if (!sortField.isEmpty()) pairs.ReSort();
  TIntegerList excluded;
  GetExcludedFields(structure, false, excluded);
  for (qint32 i = 0; i < pairs.Count(); ++i)
    AddRecordElement(*pairs.At(i), structure, excluded, AElement->ChildCompareElements());
}

namespace {

// A memory table of the layer table's structure holding copies of the given records
// (copies keep their record ids, so that elements name the stored records).
std::unique_ptr<TVClass_Table> LayerCopies(const TVClass_Table* ALayers, const std::vector<TVClass_Record*>& ARecords) {
  auto t = TVClass_Table::CreateLocal();
  // The structure has to be in place before the records are added, since their values are laid out
  // by it.
  t->GetTableStructure()->AssignClass(ALayers->GetTableStructure());
  // The returned table holds these records, so pairs that refer to them are valid only as long as
  // the table lives.
  for (const TVClass_Record* r : ARecords) t->AddRecord(r);
  return t;
}

std::unique_ptr<TVClass_Table> MainLayers(const TVClass_Table* ALayers) {
  std::vector<TVClass_Record*> mains;
  for (qint32 i = 0; i < ALayers->GetTypeDependedRecordCount(-1); ++i) mains.push_back(ALayers->FindTypeDependedRecord(i));
  return LayerCopies(ALayers, mains);
}

// The components of a main layer (none for a missing one).
std::unique_ptr<TVClass_Table> Components(const TVClass_Table* ALayers, const TVClass_Record* AMain) {
  std::vector<TVClass_Record*> comps;
  const TVClass_TableStructure* s = ALayers->GetTableStructure();
  // For a missing main layer the list stays empty and the result is a table with the structure but
  // no records. The caller can compare both sides without a special case.
  if (AMain)
    TVClass_VardokObject::LAYERS_GetLayerComponents(ALayers, s->GetDepthLayerIDFld(),
                                                    AMain->GetValueInt(s->GetDepthLayerIDFld()),
                                                    s->GetDepthLayerCntFld(), comps);
  return LayerCopies(ALayers, comps);
}

}  // namespace

// Compares layers on two levels: first the main layers with each other, then the components below
// each pair of main layers. With AElement it also builds record elements for both levels and runs
// to the end; without it the method only answers whether the tables are equal and stops at the
// first difference.
bool TVClass_VardokCompareProcessing::CompareComponentLayers(TVClass_Table* ADest, TVClass_Table* ASource,
                                                             TVClass_VardokCompareElementTable* AElement) {
  const TVClass_TableStructure* structure = ADest->GetTableStructure();
  // The pairs below point into these copies, so the tables must live until the loop is done.
  auto destMains = MainLayers(ADest), sourceMains = MainLayers(ASource);
  TCollectionSyncItems pairs;
  // The pair list is always requested, because the components have to be compared even when all
  // main layers are equal.
  bool equal = CompareTableRecords(destMains.get(), sourceMains.get(), false, DisplayMacro(structure), &pairs);
  if (!AElement && !equal) return false;
  TIntegerList excluded;
  // This list is made for components, so LAYERCNTR remains among the compared fields.
  GetExcludedFields(structure, true, excluded);
  const QString subMacro = GetMsgText(2660) + QStringLiteral(": $LAYERCNTR$");
  for (qint32 i = 0; i < pairs.Count(); ++i) {
    const TCollectionSyncItem& pair = *pairs.At(i);
    auto* d = static_cast<TVClass_Record*>(pair.FDestinationItem);
    auto* s = static_cast<TVClass_Record*>(pair.FSourceItem);
    if (!AElement && (!d || !s)) return false;
    TVClass_VardokCompareElementRecord* main = nullptr;
    if (AElement) {
      main = AddRecordElement(pair, structure, excluded, AElement->ChildCompareElements());
      main->SetRecordType(CmpRecType_ComponentMainLayer);
    }
    // If one main layer is missing, its component table is empty and the other side's components
    // all appear as existing on one side only.
    auto destComps = Components(ADest, d), sourceComps = Components(ASource, s);
    TCollectionSyncItems subPairs;
    const bool same = CompareTableRecords(destComps.get(), sourceComps.get(), true, subMacro, &subPairs);
    if (!same) {
      // A difference in the components makes the whole table unequal, even if all main layers
      // match. Take a layer at 5 that is equal on both sides while one component differs: the
      // result is false, and its element is changed from "same" to "different" below.
      equal = false;
      if (!AElement) return false;
    }
    // Without elements to build, the next main layer can be checked straight away.
    if (!main) continue;
    for (qint32 k = 0; k < subPairs.Count(); ++k)
      AddRecordElement(*subPairs.At(k), structure, excluded, main->ChildCompareElements())
          ->SetRecordType(CmpRecType_ComponentSubLayer);
    // A main layer equal in itself still differs when its components do.
    if (!same && main->SameClassState())
      main->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  }
  return equal;
}

void TVClass_VardokCompareProcessing::BuildRecordValueElements(TVClass_VardokCompareElementRecord* AElement,
                                                               TVClass_Table* ATable, const TVClass_Record* ADest,
                                                               const TVClass_Record* ASource) {
  // Only the value elements are replaced; component records below a main layer stay.
  AElement->RemoveChildCompareElements(TVClass_VardokCompareElementRecordValue::StaticClass());
  TVClass_TableStructure* structure = ATable->GetTableStructure();
  // Mask dictionaries are prepared before the values are turned into display text further down. A
  // table outside an object, or an object without definitions, goes without this step.
  if (auto* object = dynamic_cast<TVClass_VardokObject*>(ATable->GetParentClass(TVClass_VardokObject::StaticClass())))
    if (object->GetVardokObjectDefinitions()) object->GetVardokObjectDefinitions()->PrepareMaskDictionaryDisplayType(structure);
  TIntegerList excluded;
  // The same exclusions as in the record comparison, so no field is listed that could not have
  // made the records differ. For a component LAYERCNTR is kept.
  GetExcludedFields(structure, AElement->RecordType() == CmpRecType_ComponentSubLayer, excluded);
  QStringList names;
  QList<TVClass_FieldDef*> defs;
  structure->FieldDefs()->GetFieldNamesExt(names, &defs, {});
  for (TVClass_FieldDef* def : defs) {
    // GetFieldNamesExt delivers definitions, possibly in an order of its own, while values and
    // exclusions go by index; the index is therefore looked up for each definition.
    const qint32 i = structure->FieldDefs()->IndexOf(def);
    if (i < 0 || excluded.HasID(i)) continue;
    auto* v = AElement->AddChildElement<TVClass_VardokCompareElementRecordValue>();
    v->SetElementType(CmpEl_Undefined);
    v->SetFieldIndex(qint16(i));
    v->SetFieldName(structure->FieldDefs()->GetFieldName(i));
    v->SetFieldLong(structure->FieldDefs()->GetFieldLongName(i));
    v->SetElementName(v->FieldLong());
    // A missing record is treated like a record with empty values. The states are decided from
    // these stored values and not from the display text.
    const QString dv = ADest ? ADest->GetValue(i) : QString();
    const QString sv = ASource ? ASource->GetValue(i) : QString();
    // Converted only when there is a value, which also guarantees that the record is not null.
    if (!dv.isEmpty()) v->SetDestValue(ATable->Edit_ContentToEditControl(ADest, i));
    if (!sv.isEmpty()) v->SetSourceValue(ATable->Edit_ContentToEditControl(ASource, i));
    // An empty value counts as missing: "3" against an empty source value gives new at the
    // destination and missing at the source, the case HasDeleteDestinationRecordValues looks for.
    // Empty on both sides is equal, and two differing values are marked as different on both
    // sides.
    if (dv.isEmpty() && sv.isEmpty())
      v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
    else if (dv.isEmpty())
      v->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
    else if (sv.isEmpty())
      v->SetCompareStates(ccmpst_NewClass, ccmpst_MissingClass);
    else if (dv != sv)
      v->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
    else
      v->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  }
}
