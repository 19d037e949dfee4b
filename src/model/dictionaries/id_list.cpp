/*
 * Keeps signed 32-bit ids as unsigned property items of a stored collection. Reading goes through
 * one accessor that checks the index, and casts on both sides preserve the bit pattern. Lookups
 * scan the list from the front and act on the first match, so duplicates are possible unless a
 * caller uses the adding method that checks for them. The setters for text and line lists clear
 * the list first, while AddFromList and CopyIds append to their target.
 */
#include "model/dictionaries/id_list.h"

#include <algorithm>
#include <stdexcept>

#include "core/collections.h"
#include "core/number_text.h"
#include "core/text_search.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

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
  // An id of -1 is stored as 4294967295, and GetID casts it back to -1.
  item->SetValue(static_cast<quint32>(Id));
}

bool TVClass_IDList::AddNotExistingID(qint32 Id) {
  if (HasID(Id)) return false;
  AddID(Id);
  return true;
}

void TVClass_IDList::AddIDs(std::initializer_list<qint32> Ids) {
  for (qint32 id : Ids) AddID(id);
}

// Without duplicates the check runs against the growing list, so repeats inside AList are dropped
// too: 5, 5, 7 added to an empty list gives 5, 7.
void TVClass_IDList::AddFromList(const TIntegerList& AList, bool ADuplicatesAllowed) {
  for (qint32 i = 0; i < AList.Count(); ++i) {
    if (ADuplicatesAllowed)
      AddID(AList.Items(i));
    else
      AddNotExistingID(AList.Items(i));
  }
}

void TVClass_IDList::AtInsertID(qint32 Index, qint32 Id) {
  auto* item = static_cast<TV_PropertyWord32*>(
      AddPropertyCollectionItem(TV_PropertyWord32::StaticClass(), Index));
  item->SetValue(static_cast<quint32>(Id));
}

qint32 TVClass_IDList::IndexOfID(qint32 Id) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (GetID(i) == Id) return i;
  return -1;
}

// Later duplicates stay, and the items behind the removed one move up by one index.
bool TVClass_IDList::DeleteID(qint32 Id) {
  const qint32 i = IndexOfID(Id);
  if (i < 0) return false;
  AtFree(i);
  return true;
}

bool TVClass_IDList::SetIDValueAt(qint32 Index, qint32 Value) {
  if (Index < 0 || Index >= Count()) return false;
  IDItem(Index)->SetValue(static_cast<quint32>(Value));
  return true;
}

QString TVClass_IDList::GetSeparatedIDs(QChar ASeparator) const {
  QStringList parts;
  for (qint32 i = 0; i < Count(); ++i) parts.append(QString::number(GetID(i)));
  return parts.join(ASeparator);
}

// With ';' as separator, "7; x;3" gives 3, 7 when errors are ignored and sorting is on. When
// errors are not ignored it throws at x, with the old ids gone and only 7 in the list.
void TVClass_IDList::SetSeparatedIDs(const QString& AText, QChar ASeparator, bool AIgnoreErrors, bool ASort) {
  FreeAll();
  QStringList parts;
  StrSplit(AText, ASeparator, parts, true, true);
  for (const QString& p : parts) {
    if (StrIsInt(p))
      AddID(StrParseInt(p));
    else if (!AIgnoreErrors)
      throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(p).toStdString());
  }
  // Sorting frees all items and builds new ones, so item pointers don't survive it. The comparison
  // is signed, which puts negative ids first.
  if (!ASort) return;
  TIntegerList ids;
  CopyIds(ids);
  QList<qint32> sorted;
  for (qint32 i = 0; i < ids.Count(); ++i) sorted.append(ids.Items(i));
  std::sort(sorted.begin(), sorted.end());
  FreeAll();
  for (qint32 id : sorted) AddID(id);
}

void TVClass_IDList::SetIDsFromList(const QStringList& AList) {
  FreeAll();
  for (const QString& line : AList)
    if (StrIsInt(line)) AddID(StrParseInt(line));
}

void TVClass_IDList::GetIDsToList(QStringList& AList) const {
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i) AList.append(QString::number(GetID(i)));
}

void TVClass_IDList::CopyIds(TIntegerList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) AList.Add(GetID(i));
}

// A layout report is asked only if there is no layout group above the list; with neither, nothing
// is added.
void TVClass_IDList::ListViewUI_AddClasses(TV_Vardok* ListViewClasses) {
  TV_Vardok* owner = GetParentClass(static_cast<qint32>(213));
  if (!owner) owner = GetParentClass(static_cast<qint32>(214));
  if (owner) owner->ListViewUI_AddClasses(ListViewClasses);
}
