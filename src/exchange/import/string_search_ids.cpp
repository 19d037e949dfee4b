/*
 * Keeps texts with an integer each in a collection ordered by text and answers lookups by binary
 * search. Loading sorts the collection, but adding only appends, so a caller that adds items must
 * call Sort before the next lookup. The lookups share FindIndex, which gives a position or -1, and
 * turn that position into the id of the item or its neighbour.
 */
#include "exchange/import/string_search_ids.h"

VARDOK_IMPLEMENT_CLASS(TVClass_StringSearchID, TV_Vardok, 1164, {1, "SearchString", "TV_PropertyString"},
                       {2, "StringID", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_StringSearchIDs, TV_Vardok, 1165, {0, "StringSearchID", "TVClass_StringSearchID"})

void TVClass_StringSearchID::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
}

TVardokVariant TVClass_StringSearchID::GetSortValue() const { return TVardokVariant(SearchString()); }

void TVClass_StringSearchIDs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_StringSearchID::StaticClass());
}

void TVClass_StringSearchIDs::AfterInitProperties() {
  inherited::AfterInitProperties();
  Sort();
}

TVClass_StringSearchID* TVClass_StringSearchIDs::Item(qint32 AIndex) const {
  return dynamic_cast<TVClass_StringSearchID*>(CollectionItemClass(AIndex));
}

void TVClass_StringSearchIDs::AddStringID(const QString& ASearchString, qint32 AStringID) {
  auto* item = AddClassToCollection<TVClass_StringSearchID>();
  item->SetSearchString(ASearchString);
  item->SetStringID(AStringID);
}

qint32 TVClass_StringSearchIDs::FindIndex(const QString& ASearchString) const {
  qint32 index = -1;
  if (!Search(TVardokVariant(ASearchString), index, false)) return -1;
  // The range check comes before Item, and the comparison makes only an exact text a hit.
  return index >= 0 && index < Count() && Item(index)->SearchString() == ASearchString ? index : -1;
}

qint32 TVClass_StringSearchIDs::FindStringID(const QString& ASearchString) const {
  const qint32 i = FindIndex(ASearchString);
  return i < 0 ? -1 : Item(i)->StringID();
}

qint32 TVClass_StringSearchIDs::FindPrevID(const QString& ASearchString) const {
  const qint32 i = FindIndex(ASearchString);
  // Testing i > 0 covers both a missing text (-1) and the first item (0). With A, B, C holding 10,
  // 20, 30, B gives 10.
  return i > 0 ? Item(i - 1)->StringID() : -1;
}

qint32 TVClass_StringSearchIDs::FindNextID(const QString& ASearchString) const {
  const qint32 i = FindIndex(ASearchString);
  return i >= 0 && i + 1 < Count() ? Item(i + 1)->StringID() : -1;
}
