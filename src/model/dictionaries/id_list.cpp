#include "model/dictionaries/id_list.h"

#include "core/collections.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_IDList, TV_Vardok, 207, {0, "IDs", "TV_PropertyWord32"})

void TVClass_IDList::InitProperties() {
  inherited::InitProperties();
  InitPropertyCollection(TV_PropertyWord32::StaticClass());
}

void TVClass_IDList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropertyClass = TV_PropertyWord32::StaticClass();
}

void TVClass_IDList::GetClipboardInfo(TV_VardokClass /*ClipboardClass*/,
                                      TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo.Clear();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
  ClipboardInfo.ItemClassName.clear();
}

TV_PropertyWord32* TVClass_IDList::IDItem(qint32 Index) const {
  if (Index < 0 || Index >= Count()) RaiseListIndexError(Index, Count());
  // Only Word32 items are declared or added here.
  return static_cast<TV_PropertyWord32*>(At(Index));
}

// The ids are signed 32-bit numbers kept in unsigned items, bit for bit.
qint32 TVClass_IDList::GetID(qint32 Index) const {
  return static_cast<qint32>(IDItem(Index)->Value());
}

bool TVClass_IDList::HasID(qint32 Id) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (GetID(i) == Id) return true;
  return false;
}

void TVClass_IDList::AddID(qint32 Id) {
  auto* item = static_cast<TV_PropertyWord32*>(
      AddPropertyCollectionItem(TV_PropertyWord32::StaticClass(), -1));
  item->SetValue(static_cast<quint32>(Id));
}

bool TVClass_IDList::AddNotExistingID(qint32 Id) {
  if (HasID(Id)) return false;
  AddID(Id);
  return true;
}
