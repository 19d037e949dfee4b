/*
 * Keeps loaded objects and their object-type definitions in memory, so that identical definitions
 * need to be held only once. An object comes in from a caller or is read from the database, is
 * wrapped in an entry that takes ownership, and may then swap its own definitions for a GUID. That
 * GUID points into the definitions cache of an owner further up the parent chain, found through
 * ParentSupports, and not into the cache held as property 2 here. Without such an owner an object
 * simply keeps its own definitions. Objects have to be fully loaded before they are added, since
 * adding may already clear their own definitions.
 */
#include "data/objects/persistence/objects_cache.h"

#include "core/identifiers.h"
#include "core/sql_values.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_cache_intf.h"
#include "model/objecttypes/object_type_input_categories.h"

// The numbers in these lists are the property indexes used by the accessors, for example 1 in
// GetPVString(1) for the GUID and 2 in GetObjectAs for the definitions. Change both sides
// together. The loaded-object entry lists no properties; its object hangs on a plain run-time
// pointer.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeDefinitionsCacheItem, TV_Vardok, 1451,
                       {1, "GUID", "TV_PropertyString"},
                       {2, "Definitions", "TVClass_ObjectTypeDefinitions"})
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeDefinitionsCache, TV_Vardok, 1174,
                       {0, "ObjectTypeDefinitionsCacheItem", "TVClass_ObjectTypeDefinitionsCacheItem"})
VARDOK_IMPLEMENT_CLASS(TVClass_LoadedVardokObject, TV_Vardok, 1002)
VARDOK_IMPLEMENT_CLASS(TVClass_LoadedVardokObjects, TV_Vardok, 1003,
                       {0, "LoadedVardokObject", "TVClass_LoadedVardokObject"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokObjectsCache, TV_Vardok, 1450,
                       {1, "VardokObjects", "TVClass_LoadedVardokObjects"},
                       {2, "ObjectTypeDefinitionsCache", "TVClass_ObjectTypeDefinitionsCache"})

// ---- Definitions cache ----------------------------------------------------------------------------

void TVClass_ObjectTypeDefinitionsCacheItem::InitProperties() {
  inherited::InitProperties();
  // The GUID is written only when InitProperty returns true, so otherwise the value already there
  // stays.
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, CreateGUIDString());
  InitVardokClass<TVClass_ObjectTypeDefinitions>(2);
}

TVClass_ObjectTypeDefinitions* TVClass_ObjectTypeDefinitionsCacheItem::Definitions() const {
  return GetObjectAs<TVClass_ObjectTypeDefinitions>(2);
}

void TVClass_ObjectTypeDefinitionsCache::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeDefinitionsCacheItem::StaticClass());
}

void TVClass_ObjectTypeDefinitionsCache::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ObjectTypeDefinitionsCacheItem::StaticClass();
}

TVClass_ObjectTypeDefinitionsCacheItem* TVClass_ObjectTypeDefinitionsCache::Item(qint32 Index) const {
  return dynamic_cast<TVClass_ObjectTypeDefinitionsCacheItem*>(CollectionItemClass(Index));
}

// Searches linearly and returns a pointer that the cache owns, leaving the source untouched.
// Adding A, B and then a second definition identical with A leaves two items, and the third call
// returns the GUID of the first.
TVClass_ObjectTypeDefinitions* TVClass_ObjectTypeDefinitionsCache::AddDifferentObjectTypeDefinitions(
    const TVClass_ObjectTypeDefinitions* ASource, quint8 /*ACacheOptions*/, QString& AGUID) {
  // The source is compared as a copy made the way the cached ones are made: a copy
  // gains the definitions' run-time variables, so a copy and its source never
  // compare identical, while two copies of identical definitions do.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> probe = TVClass_ObjectTypeDefinitions::CreateRoot();
  probe->AssignClass(ASource);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ObjectTypeDefinitionsCacheItem* item = Item(i);
    if (item && item->Definitions()->Compare_ClassIdenticalWith(probe.get())) {
      AGUID = item->GUID();
      return item->Definitions();
    }
  }
  auto* item = AddClassToCollection<TVClass_ObjectTypeDefinitionsCacheItem>();
  // The probe itself becomes the cached copy, so no second copy is made. It is empty after the
  // move, which is why the result is read back through the item.
  item->SetObject(2, std::move(probe));
  item->SetGUID(CreateGUIDString());
  AGUID = item->GUID();
  return item->Definitions();
}

// Compares GUIDs exactly and returns null for an unknown one. The pointer is borrowed and ends
// with its item, for example when RemoveUselessObjectTypeDefinitions drops it.
TVClass_ObjectTypeDefinitions* TVClass_ObjectTypeDefinitionsCache::FindObjectTypeDefinitions(
    const QString& AGUID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_ObjectTypeDefinitionsCacheItem* item = Item(i); item && item->GUID() == AGUID)
      return item->Definitions();
  return nullptr;
}

void TVClass_ObjectTypeDefinitionsCache::RemoveUselessObjectTypeDefinitions(const QStringList& AUsedGUIDs) {
  // Runs from the last item down, so that freeing one does not shift the items still to be
  // visited. An empty list frees every item.
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (TVClass_ObjectTypeDefinitionsCacheItem* item = Item(i); item && !AUsedGUIDs.contains(item->GUID())) AtFree(i);
}

// ---- Loaded objects --------------------------------------------------------------------------------

void TVClass_LoadedVardokObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  LoadedObject = nullptr;
  HoldVardokObjectInstance = true;
  FLinkFounded = false;
}

void TVClass_LoadedVardokObject::FreeRuntimeData() {
  // An entry whose hold flag was cleared only forgets the object; whoever cleared the flag has to
  // see to its deletion. The pointer is reset in both cases before the base class goes on.
  if (HoldVardokObjectInstance) delete LoadedObject;
  LoadedObject = nullptr;
  inherited::FreeRuntimeData();
}

QString TVClass_LoadedVardokObject::GetUserClassName() const {
  if (!LoadedObject) return QString();
  // The object's own class name wins; the long name from the general data is the fallback when it
  // is empty.
  return LoadedObject->FVOMClassName.isEmpty() ? LoadedObject->GENDATA_GetLongName() : LoadedObject->FVOMClassName;
}

qint32 TVClass_LoadedVardokObject::GetLanguageID() const {
  return LoadedObject ? LoadedObject->GetLanguageID() : inherited::GetLanguageID();
}

// This and the next four shortcuts read straight through LoadedObject and need a filled entry.
// GetUserClassName, GetLanguageID and BuildLinkIdent also cope with an empty one.
QString TVClass_LoadedVardokObject::ObjectDescriptor() const { return LoadedObject->GetObjectDescriptor(); }

double TVClass_LoadedVardokObject::Elevation() const { return LoadedObject->GENDATA_GetElevation(); }

QString TVClass_LoadedVardokObject::ObjectINVID() const { return LoadedObject->INVID_GetLocationINVID(); }

QString TVClass_LoadedVardokObject::ObjectPrjID() const { return LoadedObject->GetProjectID(); }

TVClass_ObjectTypeDefinitions* TVClass_LoadedVardokObject::VardokObjectDefinitions() const {
  return LoadedObject->GetVardokObjectDefinitions();
}

bool TVClass_LoadedVardokObject::BuildLinkIdent(const QString& AFieldName, QString& AIdent) const {
  AIdent.clear();
  if (!LoadedObject) return false;
  const QString content = LoadedObject->GENDATA_GetFieldContent(AFieldName);
  if (content.isEmpty()) return false;
  // The descriptor in front keeps equal contents of different object types apart: content "17" in
  // an object of type ABDBSEP3 gives "ABDBSEP3:17".
  AIdent = ObjectDescriptor() + u':' + content;
  return true;
}

void TVClass_LoadedVardokObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_LoadedVardokObject::StaticClass());
}

void TVClass_LoadedVardokObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_LoadedVardokObject::StaticClass();
}

TVClass_LoadedVardokObject* TVClass_LoadedVardokObjects::Entry(qint32 Index) const {
  return dynamic_cast<TVClass_LoadedVardokObject*>(CollectionItemClass(Index));
}

TVClass_LoadedVardokObject* TVClass_LoadedVardokObjects::FindLVardokObject(const QString& ASVObjectID) const {
  QString prjID;
  qint32 number = 0;
  if (!SplitObjectKey(ASVObjectID, prjID, number)) return nullptr;
  return FindLVardokObject(prjID, number);
}

// Entries without an object are passed over, and the first match wins. The project id is compared
// exactly, including case.
TVClass_LoadedVardokObject* TVClass_LoadedVardokObjects::FindLVardokObject(const QString& APrjID,
                                                                         qint32 AObjectID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LoadedVardokObject* e = Entry(i);
    if (e && e->LoadedObject && e->LoadedObject->GetProjectID() == APrjID && e->LoadedObject->GetObjectID() == AObjectID)
      return e;
  }
  return nullptr;
}

void TVClass_LoadedVardokObjects::RemoveVardokObject(const QString& APrjID, qint32 AObjectID) {
  if (TVClass_LoadedVardokObject* e = FindLVardokObject(APrjID, AObjectID)) {
    // The dictionary holds plain pointers to entries, so the ones to this entry must go before the
    // entry is freed. Otherwise FindByLinkIdent would hand out a dead pointer.
    FIdentDictionary.removeIf([e](auto it) { return it.value() == e; });
    FreeCollectionItem(e);
  }
}

// The dictionary is a snapshot for one field: entries added or contents changed later show up only
// after another call. Entries already flagged by FLinkFounded and entries with empty content are
// left out.
void TVClass_LoadedVardokObjects::BuildIdentDictionary(const QString& AFieldName) {
  FIdentDictionary.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_LoadedVardokObject* e = Entry(i);
    QString ident;
    if (!e || e->FLinkFounded || !e->BuildLinkIdent(AFieldName, ident)) continue;
    // QHash::insert would replace an existing value, so this test makes the first entry win when
    // two share an identifier.
    if (!FIdentDictionary.contains(ident)) FIdentDictionary.insert(ident, e);
  }
}

// Appends one GUID per loaded object without clearing the list, so several collections can be
// gathered in one list. Duplicates are not filtered. The list has the form
// RemoveUselessObjectTypeDefinitions takes.
void TVClass_LoadedVardokObjects::GetObjectTypeDefinitionsGUIDs(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_LoadedVardokObject* e = Entry(i); e && e->LoadedObject)
      AList.append(e->LoadedObject->GetParams()->ObjectTypeDefinitionsCacheGUID());
}

// ---- Objects cache ---------------------------------------------------------------------------------

void TVClass_VardokObjectsCache::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LoadedVardokObjects>(1);
  InitVardokClass<TVClass_ObjectTypeDefinitionsCache>(2);
}

void TVClass_VardokObjectsCache::ClearCache() {
  // The entries go first, so none of them is left when the definitions are cleared. The last step
  // reaches beyond this cache to the owner's definitions.
  VardokObjects()->FreeAll();
  ObjectTypeDefinitionsCache()->FreeAll();
  IVardokObjectTypeDefinitionsCache* owner = nullptr;
  if (ParentSupports(owner)) owner->ClearObjectTypeDefinitionsCache();
}

// Does not look for an entry with the same identity. A caller that wants an object only once has
// to search first, as FormelVardokObjectNeeded does.
TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::AddEntry(std::unique_ptr<TVClass_VardokObject> AObject) {
  auto* e = VardokObjects()->AddClassToCollection<TVClass_LoadedVardokObject>();
  // Ownership passes only after the entry exists; if creating the entry throws, the unique_ptr
  // still frees the object.
  e->LoadedObject = AObject.release();
  e->HoldVardokObjectInstance = true;
  return e;
}

void TVClass_VardokObjectsCache::CacheObjectTypeDefinitions(TVClass_VardokObject* AObject, TV_Vardok* AHolder,
                                                            quint8 ACacheOptions) {
  IVardokObjectTypeDefinitionsCache* owner = nullptr;
  if (!ParentSupports(owner)) return;
  QString guid;
  // The order matters: the owner needs the definitions before the object clears its own, and the
  // GUID and holder are set by then so the object can refer to the shared ones. The table
  // structures are cached last, after the switch.
  owner->AddDifferentObjectTypeDefinitions(AObject->GetVardokObjectDefinitions(), ACacheOptions, guid);
  AObject->GetParams()->SetObjectTypeDefinitionsCacheGUID(guid);
  AObject->SetObjectTypeDefinitionsCacheHolder(AHolder);
  AObject->ClearObjectTypeDefinitionsInstance();
  AObject->CacheDataTableStructures();
}

TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::AddObjectFrameEmbeddedVardokObject(
    std::unique_ptr<TVClass_VardokObject> AObject) {
  return AddEntry(std::move(AObject));
}

TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::AddRuntimeFrameVardokObject(
    std::unique_ptr<TVClass_VardokObject> AObject) {
  return AddEntry(std::move(AObject));
}

TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::AddDatabaseVardokObject(
    std::unique_ptr<TVClass_VardokObject> AObject, quint8 ACacheOptions) {
  TVClass_LoadedVardokObject* e = AddEntry(std::move(AObject));
  // Only bit 0 counts here: options 1 and 3 hand the definitions over, 0 and 2 do not. The object
  // is reached through the entry because AObject is empty after the move.
  if (ACacheOptions & 1) CacheObjectTypeDefinitions(e->LoadedObject, this, ACacheOptions);
  return e;
}

// Works on an object that stays with its caller and adds no entry. Definitions with object types
// are handed over with a null holder; otherwise the object must already carry a GUID the owner
// knows.
void TVClass_VardokObjectsCache::CacheFrameEmbeddedObjectTypeDefinitions(TVClass_VardokObject* AObject) {
  TVClass_ObjectTypeDefinitions* own = AObject->GetVardokObjectDefinitions();
  if (own && own->HasObjectTypes()) {
    CacheObjectTypeDefinitions(AObject, nullptr, 1);
    return;
  }
  IVardokObjectTypeDefinitionsCache* owner = nullptr;
  if (!ParentSupports(owner)) return;
  // Checked before anything is cleared, so an object with an unknown GUID keeps what it has.
  if (!owner->FindObjectTypeDefinitions(AObject->GetParams()->ObjectTypeDefinitionsCacheGUID())) return;
  AObject->ClearObjectTypeDefinitionsInstance();
  AObject->CacheDataTableStructures();
}

TVClass_VardokObject* TVClass_VardokObjectsCache::FormelVardokObjectNeeded(TVardokObjectDatabase& ADatabase,
                                                                           const QString& AKey,
                                                                           const TLTO_TabSet& ALoadTabs) {
  // A hit returns the object as it was loaded earlier; ALoadTabs has no influence on it. The
  // pointer stays owned by the cache.
  if (TVClass_LoadedVardokObject* e = VardokObjects()->FindLVardokObject(AKey)) return e->LoadedObject;
  QString prjID;
  qint32 number = 0;
  if (!SplitObjectKey(AKey, prjID, number)) return nullptr;
  std::unique_ptr<TVClass_VardokObject> object = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
  auto loader = TVClass_DBData_Object::CreateRoot();
  // The object is still held by the unique_ptr while it loads, so an exception frees it before any
  // entry exists. Option 0 on adding leaves the definitions with the object.
  loader->OBJECT_LoadData(ADatabase, object.get(), prjID, number, ALoadTabs, MakeTabSet({11}), 0);
  return AddDatabaseVardokObject(std::move(object), 0)->LoadedObject;
}

TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::LoadVardokObjectToGraphic(
    TV_Vardok* AGraphic, TVClass_Database* ADatabase, const TVClass_ProjectParams* AProjectParams, qint32 ALocationID,
    const QString& AUnitSystem) {
  // No search comes first, so loading the same location twice gives two entries, each with an
  // object of its own.
  std::unique_ptr<TVClass_VardokObject> object = TVClass_VardokObject::Graphic_Create(AGraphic);
  TVardokObjectDatabase database(ADatabase);
  auto loader = TVClass_DBData_Object::CreateRoot();
  loader->OBJECT_LoadData(database, object.get(), AProjectParams->PrjID(), ALocationID, {}, {}, 0, AUnitSystem);
  return AddLoadedGraphicVardokObject(std::move(object), ADatabase, AUnitSystem);
}

namespace {
TGraphicObjectPreparation& GraphicObjectPreparation() {
  // A static inside a function is built on first use, so a preparation can be installed even
  // during static initialisation elsewhere. There is one for the whole process.
  static TGraphicObjectPreparation preparation;
  return preparation;
}
}  // namespace

// Replaces the preparation installed before; an empty function switches it off.
void SetGraphicObjectPreparation(TGraphicObjectPreparation APreparation) {
  GraphicObjectPreparation() = std::move(APreparation);
}

TVClass_LoadedVardokObject* TVClass_VardokObjectsCache::AddLoadedGraphicVardokObject(
    std::unique_ptr<TVClass_VardokObject> AObject, TVClass_Database* ADatabase, const QString& AUnitSystem) {
  // Runs before the object is added, so the preparation still sees the object with its own
  // definitions. If it throws, no entry is made and the object is freed.
  if (const TGraphicObjectPreparation& prepare = GraphicObjectPreparation())
    prepare(AObject.get(), ADatabase, AUnitSystem);
  return AddDatabaseVardokObject(std::move(AObject), 1);
}
