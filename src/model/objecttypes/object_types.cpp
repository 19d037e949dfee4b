/*
 * Holds the object types of the definitions and applies changes of tables, dictionaries and
 * options to all of them. The item class belongs to a higher library, so items are handled as
 * plain TV_Vardok objects and their data is reached through property ids instead of typed
 * accessors. Questions and notices about deleting an item are passed on to the enclosing
 * definitions object, if there is one.
 */
#include "model/objecttypes/object_types.h"

#include "core/collections.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypes, TV_Vardok, 819, {0, "ObjectTypes", "TVClass_ObjectType"})

void TVClass_ObjectTypes::InitProperties() {
  inherited::InitProperties();
  // The item class is looked up by id: it is built in a library above this one.
  if (TV_VardokClass cls = GetVardokClass(ObjectTypeClassID)) LoadClassCollection(cls);
}

QString TVClass_ObjectTypes::GetUserClassName() const { return GetMsgText(1982); }

void TVClass_ObjectTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = GetVardokClass(ObjectTypeClassID);
  CollectionOptions.OrderImportant = false;
}

// Returns the enclosing definitions object, or null when the list stands alone; the three deletion
// methods below test for that.
TV_Vardok* TVClass_ObjectTypes::ParentDefinitions() const {
  return GetParentClass(static_cast<qint32>(ObjectTypeDefinitionsClassID));
}

// The definitions decide when they exist; the inherited rule counts only for a list without them.
// The before and after notices have no such fallback and do nothing in that case.
bool TVClass_ObjectTypes::CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) {
  if (TV_Vardok* defs = ParentDefinitions()) return defs->CanDeleteCollectionItem(Item, MessageText);
  return inherited::CanDeleteCollectionItem(Item, MessageText);
}

void TVClass_ObjectTypes::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  if (TV_Vardok* defs = ParentDefinitions()) defs->BeforeDeleteCollectionItem(Item, ItemRemoved);
}

void TVClass_ObjectTypes::AfterDeleteCollectionItem(qint32 ItemClassGUID) {
  if (TV_Vardok* defs = ParentDefinitions()) defs->AfterDeleteCollectionItem(ItemClassGUID);
}

// Raises the list index error for a missing item, whereas the loops below call CollectionItemClass
// directly and skip empty entries.
TV_Vardok* TVClass_ObjectTypes::ObjectType(qint32 Index) const {
  TV_Vardok* item = CollectionItemClass(Index);
  if (!item) RaiseListIndexError(Index, Count());
  return item;
}

QString TVClass_ObjectTypes::ItemDescriptor(const TV_Vardok* AObjectType) {
  return AObjectType ? AObjectType->GetPVString(pidItemDescriptor) : QString();
}

// Gives the item's own list, not a copy, so the table methods below change the object type through
// it. Null for a null item, which lets them pass CollectionItemClass results in unchecked.
TVClass_StringList* TVClass_ObjectTypes::ItemCoreTableNames(const TV_Vardok* AObjectType) {
  return AObjectType ? AObjectType->GetObjectAs<TVClass_StringList>(pidItemCoreTableNames) : nullptr;
}

// Searches in list order and returns the first match, or null when there is none.
TV_Vardok* TVClass_ObjectTypes::ObjectTypeByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TV_Vardok* item = CollectionItemClass(i);
    if (item && StrSameTextAscii(ItemDescriptor(item), ADescriptor)) return item;
  }
  return nullptr;
}

void TVClass_ObjectTypes::DeleteTable(const QString& ATableDescriptor) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_StringList* names = ItemCoreTableNames(CollectionItemClass(i)))
      names->DeleteString(ATableDescriptor, true);
}

// With AOld = A and ANew = C, the names A, B become C, B, or A, B, C when AKeepOld is set.
// Replacing keeps the position of the name. Object types that do not list AOld stay as they are,
// so the new table reaches only those that used the old one.
void TVClass_ObjectTypes::SetTableDescs(const QString& AOld, const QString& ANew, bool AKeepOld) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_StringList* names = ItemCoreTableNames(CollectionItemClass(i));
    if (!names) continue;
    const qint32 at = names->IndexOfString(AOld, true);
    if (at < 0) continue;
    if (AKeepOld)
      names->AddString(ANew);
    else
      names->SetString(at, ANew);
  }
}

void TVClass_ObjectTypes::ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew) {
  for (qint32 i = 0; i < Count(); ++i) {
    TV_Vardok* item = CollectionItemClass(i);
    // A missing item and a missing dictionary list both end up as null here and are skipped.
    if (auto* dics = item ? item->GetObjectAs<TVClass_StringList>(pidItemObjectTypeDictionaries)
                          : nullptr)
      dics->ReplaceString(AOld, ANew, true);
  }
}

// Clears option 6, which marks units chosen per object, and touches nothing else: field units are
// not converted here.
void TVClass_ObjectTypes::RemoveDynamicUnits() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TV_Vardok* item = CollectionItemClass(i)) item->SetItemOption(pidItemOptions, 6, false);
}

// Empties each dictionary list but keeps the list object, so later calls can still fill it.
// RemoveCoreTableNames does the same for the table names.
void TVClass_ObjectTypes::RemoveAllOTDictionaries() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TV_Vardok* item = CollectionItemClass(i))
      if (auto* dics = item->GetObjectAs<TVClass_StringList>(pidItemObjectTypeDictionaries)) dics->SetItems({});
}

void TVClass_ObjectTypes::RemoveCoreTableNames() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_StringList* names = ItemCoreTableNames(CollectionItemClass(i))) names->SetItems({});
}
