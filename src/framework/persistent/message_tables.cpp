/*
 * Implements the message table: entries with an id and texts by language, and a collection that
 * finds an entry by id. Texts are reached by turning a language into a property number, then
 * reading that property. Lookups depend on the entries being sorted by the same signed id that the
 * search uses. A missing entry or language ends in an empty string, not in an error.
 */
#include "framework/persistent/message_tables.h"

// These property numbers are repeated in InitProperties and LanguageSlot, so a new language needs
// all three places changed together.
VARDOK_IMPLEMENT_CLASS(TVClass_StringResourceEntry, TV_Vardok, 440,
                       {1, "ResourceID", "TV_PropertyWord32"},
                       {2, "ResourceStringDEU", "TV_PropertyString"},
                       {3, "ResourceStringENG", "TV_PropertyString"},
                       {4, "ResourceStringHOL", "TV_PropertyString"},
                       {5, "ResourceStringFRA", "TV_PropertyString"},
                       {6, "ResourceStringRUS", "TV_PropertyString"},
                       {7, "ResourceStringITA", "TV_PropertyString"},
                       {8, "ResourceStringTUR", "TV_PropertyString"},
                       {9, "ResourceStringSPA", "TV_PropertyString"},
                       {10, "ResourceStringPRT", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_StringResources, TV_Vardok, 441,
                       {0, "StringResourceEntry", "TVClass_StringResourceEntry"})

void TVClass_StringResourceEntry::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  // Number 4 (Dutch) is named by the attributes but never declared: no entry has it.
  for (qint32 slot : {2, 3, 5, 6, 7, 8, 9, 10}) InitProperty<TV_PropertyString>(slot);
}

TVardokVariant TVClass_StringResourceEntry::GetSortValue() const {
  // Ids above 2147483647 turn negative and sort first. FindResourceEntry also searches with a
  // qint32, so order and search agree.
  return TVardokVariant(static_cast<qint32>(ResourceID()));
}

// The result 0 can stand for "no slot" because the properties of an entry start at 1.
qint32 TVClass_StringResourceEntry::LanguageSlot(TResourceLanguage Lang) {
  switch (Lang) {
    case gstr_german: return 2;
    case gstr_english: return 3;
    case gstr_france: return 5;
    case gstr_russian: return 6;
    case gstr_italian: return 7;
    case gstr_turkish: return 8;
    case gstr_spanish: return 9;
    case gstr_portugese: return 10;
    default: return 0;
  }
}

QString TVClass_StringResourceEntry::GetResourceString(TResourceLanguage Lang) const {
  const qint32 slot = LanguageSlot(Lang);
  return slot ? GetPVString(slot) : QString();
}

QString TVClass_StringResourceEntry::GetResourceString() const {
  // Hands over a way to fetch one language, so the choice and the fallbacks stay in
  // TextInUILanguage. The lambda calls the overload with a language, not this one again.
  return TextInUILanguage([this](TResourceLanguage l) { return GetResourceString(l); });
}

void TVClass_StringResourceEntry::SetResourceString(TResourceLanguage Lang, const QString& Text) {
  // A language without a slot is passed over silently and the text is dropped.
  if (const qint32 slot = LanguageSlot(Lang)) SetPVString(slot, Text);
}

void TVClass_StringResources::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_StringResourceEntry::StaticClass());
}

void TVClass_StringResources::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Puts the entries in ascending order of GetSortValue, which the halving search in
  // FindResourceEntry relies on.
  SortUp(false);
}

void TVClass_StringResources::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Set after the inherited call so that the entry class is what remains in the options.
  CollectionOptions.CollectionClass = TVClass_StringResourceEntry::StaticClass();
}

TVClass_StringResourceEntry* TVClass_StringResources::FindResourceEntry(qint32 ResourceID) const {
  qint32 index = 0;
  // The index counts only when Search reports a hit; otherwise it does not point to the wanted
  // entry.
  if (!Search(TVardokVariant(ResourceID), index, false)) return nullptr;
  return dynamic_cast<TVClass_StringResourceEntry*>(CollectionItemClass(index));
}

QString TVClass_StringResources::GetResource(qint32 ResourceID) const {
  const TVClass_StringResourceEntry* entry = FindResourceEntry(ResourceID);
  // An unknown id and an entry without text both give an empty string. Use FindResourceEntry to
  // tell them apart.
  return entry ? entry->GetResourceString() : QString();
}

QString TVClass_StringResources::GetResourceLang(qint32 ResourceID, TResourceLanguage Lang) const {
  const TVClass_StringResourceEntry* entry = FindResourceEntry(ResourceID);
  return entry ? entry->GetResourceString(Lang) : QString();
}
