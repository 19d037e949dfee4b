// TV_Vardok: queries over a collection's items (names, unique names and ids,
// lookups by name, value, text and class, the best match).

#include "framework/persistent/collection_queries.h"

#include <QSet>
#include <algorithm>

#include "core/matching.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/class_registry.h"

namespace {

// Keeps a list between BeginUpdate and EndUpdate, also when filling it fails.
class TUpdateBracket {
 public:
  explicit TUpdateBracket(TVardokStringList& List) : FList(List) { FList.BeginUpdate(); }
  ~TUpdateBracket() { FList.EndUpdate(); }
  // Not copyable, because a copy would call EndUpdate a second time for one BeginUpdate.
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  TVardokStringList& FList;
};

// A collection can also hold objects that are not TV_Vardok; the null answer lets the loops below
// pass over them. The pointer itself must not be null.
TV_Vardok* AsItem(const std::unique_ptr<TV_Object>& Item) {
  return Item->IsVardok() ? static_cast<TV_Vardok*>(Item.get()) : nullptr;
}

// Names of list lookups: exact, or ignoring the case of ASCII letters.
bool SameName(const QString& A, const QString& B, bool IgnoreCase) {
  return IgnoreCase ? StrSameTextAscii(A, B) : A == B;
}

// The key under which texts that differ only in case are one: the sets of
// unique names compare without regard to case in every script, not only ASCII.
QString CaselessKey(const QString& S) { return S.toCaseFolded(); }

}  // namespace

// ---- Names and lists ------------------------------------------------------------------------

void TV_Vardok::GetCollectionItemNames(TVardokStringList& List) const {
  // The names are appended and the list is not cleared. The object beside each name is the item
  // itself, not a copy, so it is valid only while the item exists.
  TUpdateBracket bracket(List);
  for (const auto& o : FItems)
    if (TV_Vardok* item = AsItem(o)) List.Add(item->GetUserClassName(), item);
}

void TV_Vardok::GetCollectionItemNamesAndObjects(TVardokStringList& List, qint32 ADescIdent,
                                                 qint32 ACheckIdent, qint32 ACheckBit) const {
  TUpdateBracket bracket(List);
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (!item) continue;
    // A negative ACheckIdent switches the filter off, so all model items are listed.
    if (ACheckIdent >= 0 && !item->GetItemOption(ACheckIdent, ACheckBit)) continue;
    // A negative ADescIdent stands for the plain class name without a description.
    List.Add(ADescIdent < 0 ? item->GetUserClassName() : item->UserClassNameWithDesc(ADescIdent),
             item);
  }
}

void TV_Vardok::GetCollectionPropertyNames(qint32 PropertyIdent, TVardokStringList& List,
                                           bool WithObjects) const {
  TUpdateBracket bracket(List);
  for (const auto& o : FItems)
    if (TV_Vardok* item = AsItem(o))
      List.Add(item->GetPVString(PropertyIdent), WithObjects ? item : nullptr);
}

void TV_Vardok::GetCollectionItemIDList(qint32 PropertyIdent, TVardokStringList& List) const {
  // An item named "Beam" with the id 12 becomes the line "Beam [12]".
  TUpdateBracket bracket(List);
  for (const auto& o : FItems)
    if (TV_Vardok* item = AsItem(o))
      List.Add(item->GetUserClassName() + QStringLiteral(" [") +
               QString::number(item->GetPVInt32(PropertyIdent)) + QLatin1Char(']'));
}

QString TV_Vardok::CollectionItemName(qint32 Index) const {
  const TV_Vardok* item = CollectionItemClass(Index);
  return item ? item->GetUserClassName() : QString();
}

// ---- Uniqueness of names and ids ------------------------------------------------------------

bool TV_Vardok::CollectionItemNameDuplicate(qint32 PropertyIdent, QString& DuplicateName,
                                            bool IgnoreCase) const {
  // Cleared at once, so a false answer leaves no name from an earlier call behind.
  DuplicateName.clear();
  // An object without a parent has no siblings to collide with.
  if (!ParentVardok) return false;
  const QString own = GetPVString(PropertyIdent);
  for (const auto& o : ParentVardok->Items()) {
    TV_Vardok* item = AsItem(o);
    // The object itself is left out by its address, so a sibling with the same text still counts.
    if (!item || item == this) continue;
    const QString other = item->GetPVString(PropertyIdent);
    if (SameName(own, other, IgnoreCase)) {
      DuplicateName = other;
      return true;
    }
  }
  return false;
}

bool TV_Vardok::CollectionItemNameDuplicate(qint32 PropertyIdent, bool IgnoreCase) const {
  QString name;
  return CollectionItemNameDuplicate(PropertyIdent, name, IgnoreCase);
}

bool TV_Vardok::CollectionItemsHasDuplicateName(qint32 PropertyIdent, QString& DuplicateName,
                                                bool IgnoreCase) const {
  DuplicateName.clear();
  QSet<QString> seen;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (!item) continue;
    const QString text = item->GetPVString(PropertyIdent);
    // Folds case in every script, while CollectionItemNameDuplicate folds ASCII letters only: "Ä"
    // and "ä" are duplicates here but not there.
    const QString key = IgnoreCase ? CaselessKey(text) : text;
    if (seen.contains(key)) {
      // Reports the later text as it is spelled: for "Beam" and "beam" with IgnoreCase the answer
      // is "beam".
      DuplicateName = text;
      return true;
    }
    seen.insert(key);
  }
  return false;
}

// The first holder of a name keeps it and later ones get a number. The items "A", "A", "A (1)"
// become "A", "A (1)", "A (1) (1)": the second takes the name of the third, which is then renamed
// from its own full name.
void TV_Vardok::NeedUniqueCollectionItemNames() {
  QSet<QString> names;
  // Every name in the set belongs to an earlier item, so among Count() + 1
  // different suffixed names one is free. An item whose name setter does not
  // give the suffixed names back (or gives one name for all of them) would
  // otherwise be tried for ever: it keeps its name after that many attempts.
  const qint32 maxAttempts = Count() + 1;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (!item) continue;
    const QString entryName = item->GetUniqueCollectionItemName();
    if (!names.contains(CaselessKey(entryName))) {
      names.insert(CaselessKey(entryName));
      continue;
    }
    bool renamed = false;
    for (qint32 k = 1; k <= maxAttempts; ++k) {
      item->SetUniqueCollectionItemName(entryName + QStringLiteral(" (") + QString::number(k) +
                                        QLatin1Char(')'));
      // The name is read back instead of taken from the text just set, because the item's setter
      // may store something else, and the set has to hold what the item really answers.
      const QString key = CaselessKey(item->GetUniqueCollectionItemName());
      if (!names.contains(key)) {
        names.insert(key);
        renamed = true;
        break;
      }
    }
    // Undoes the last attempt. The name is a duplicate then, and its key is already in the set
    // from the earlier item.
    if (!renamed) item->SetUniqueCollectionItemName(entryName);
  }
}

// Gathers the ids in use and proposes a free one. Nothing is stored in an item, so a second call
// gives the same id until the caller has assigned the first.
qint32 TV_Vardok::NeedUniqueCollectionItemID(qint32 PropertyIdent) const {
  TVardokIntegerCollection values;
  for (const auto& o : FItems)
    if (TV_Vardok* item = AsItem(o)) values.Add(item->GetPVInt32(PropertyIdent));
  return values.GetFirstFreeValue();
}

qint32 TV_Vardok::NeedNextFreeCollectionItemID(qint32 PropertyIdent) const {
  TVardokIntegerCollection values;
  for (const auto& o : FItems)
    if (TV_Vardok* item = AsItem(o)) values.Add(item->GetPVInt32(PropertyIdent));
  return values.GetNextFreeValue();
}

// One holder is allowed, because the item being checked may already carry the id. With the ids 3,
// 5, 5 the answer is true for 3, true for the unused 4 and false for 5.
bool TV_Vardok::IsUniqueCollectionItemID(qint32 APropertyIdent, qint32 AID) const {
  const TVardokVariant id(AID);
  qint32 holders = 0;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    // The counter stands after the comparison in the condition, so it rises for matching items
    // alone, and the loop ends at the second one.
    if (item && TVardokVariant::SameValue(item->GetPropertyValue(APropertyIdent), id) &&
        ++holders >= 2)
      return false;
  }
  return true;
}

bool TV_Vardok::CheckCollectionItemIDs(qint32 PropertyIdent, const QString& IDs) const {
  QStringList parts;
  StrSplit(IDs, u',', parts, true, true);
  for (const QString& part : parts) {
    bool ok = false;
    qint32 id = part.toInt(&ok);
    // A part that is no number is looked up as -1, so it fails unless an item really has the value
    // -1.
    if (!ok) id = -1;
    if (!CollectionClassItemByValue(PropertyIdent, TVardokVariant(id))) return false;
  }
  // Also reached when the text yields no parts at all: an empty list of ids counts as valid.
  return true;
}

// Lists the conflicts as text, one line for each item; an empty result means that no text occurs
// twice. Texts that differ only in case count as the same.
QString TV_Vardok::CheckUniqueStringProperty(qint32 PropertyIdent) const {
  QString result;
  QSet<QString> seen;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (!item) continue;
    const QString text = item->GetPVString(PropertyIdent);
    const QString key = CaselessKey(text);
    if (!seen.contains(key)) {
      seen.insert(key);
      continue;
    }
    result += item->GetUserClassName() + QStringLiteral(": ") + text + QStringLiteral("\r\n");
    if (const TV_Vardok* first = CollectionClassItemByValue(PropertyIdent, TVardokVariant(text))) {
      const QString line = first->GetUserClassName() + QStringLiteral(": ") + text;
      // Keeps the first holder from being listed again at a third occurrence. When P, Q and R
      // share the text "7", the lines are "Q: 7", "P: 7" and "R: 7".
      if (!result.contains(line)) result += line + QStringLiteral("\r\n");
    }
  }
  return result;
}

bool TV_Vardok::CheckUniqueClassStringProperty(qint32 PropertyIdent, const QString& ACheckString) {
  QStringList values;
  BuildClassStringPropertyList(PropertyIdent, values);
  const QString key = CaselessKey(ACheckString);
  qint32 occurrences = 0;
  for (const QString& v : values)
    if (CaselessKey(v) == key && ++occurrences >= 2) return false;
  return true;
}

// ---- Lookups by name ----------------------------------------------------------------------------

qint32 TV_Vardok::CollectionItemCountByName(const QString& AName, bool IgnoreCase) const {
  qint32 n = 0;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (item && SameName(item->GetUserClassName(), AName, IgnoreCase)) ++n;
  }
  return n;
}

// The index counts all items of the collection, also those that are not TV_Vardok, so it fits the
// other methods that take an item index. Of several equal names the first wins.
qint32 TV_Vardok::CollectionItemIndexByName(const QString& AName, bool IgnoreCase) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TV_Vardok* item = AsItem(FItems[static_cast<size_t>(i)]);
    if (item && SameName(item->GetUserClassName(), AName, IgnoreCase)) return i;
  }
  return -1;
}

TV_Vardok* TV_Vardok::CollectionClassItemByName(const QString& AName, bool IgnoreCase) const {
  // A failed search passes -1 on, so CollectionItemClass has to keep accepting that index.
  return CollectionItemClass(CollectionItemIndexByName(AName, IgnoreCase));
}

// Returns the first item whose name contains the search text, else the one with the smallest edit
// distance relative to the length of its name. For "bold", the name "bolt" has 1/4 = 0.25 and
// "scold" has 2/5 = 0.4, so "bolt" is chosen. Some item is returned however poor the match; null
// means that the collection has no model item.
TV_Vardok* TV_Vardok::CollectionClassItemBestMatch(const QString& ASearchString,
                                                   bool IgnoreCase) const {
  const QString search = IgnoreCase ? StrUpperLocale(ASearchString) : ASearchString;
  TV_Vardok* best = nullptr;
  // Starts above any ratio that real names can reach, so the first item compared becomes the best
  // one so far.
  double bestRatio = 2147483647.0;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (!item) continue;
    const QString name = IgnoreCase ? StrUpperLocale(item->GetUserClassName())
                                    : item->GetUserClassName();
    // An empty search text is contained in no name (as a position search answers).
    if (!search.isEmpty() && name.contains(search)) return item;
    // An empty name counts as one character long: its ratio is then the length
    // of the search text, so it never divides by zero and an empty name matches
    // an empty search text best.
    const double ratio = double(StrLevenshteinDistance(search, name)) /
                         double(std::max<qsizetype>(1, name.size()));
    // The strict comparison keeps the earlier item when two ratios are equal.
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = item;
    }
  }
  return best;
}

// ---- Lookups by value -----------------------------------------------------------------------------

qint32 TV_Vardok::CollectionClassItemIndexByValue(qint32 PropertyIdent,
                                                  const TVardokVariant& AValue) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TV_Vardok* item = AsItem(FItems[static_cast<size_t>(i)]);
    // The value is compared as a variant, whereas CollectionClassItemIndexByStringValue compares
    // the text of the property.
    if (item && TVardokVariant::SameValue(item->GetPropertyValue(PropertyIdent), AValue)) return i;
  }
  return -1;
}

TV_Vardok* TV_Vardok::CollectionClassItemByValue(qint32 PropertyIdent,
                                                 const TVardokVariant& AValue) const {
  return CollectionItemClass(CollectionClassItemIndexByValue(PropertyIdent, AValue));
}

// Frees every matching item, not just the first. AValue must not refer to data inside one of these
// items, because it is still compared after they are gone.
void TV_Vardok::RemoveCollectionClassItemByValue(qint32 PropertyIdent, const TVardokVariant& AValue) {
  qint32 i = 0;
  while (i < Count()) {
    TV_Vardok* item = AsItem(FItems[static_cast<size_t>(i)]);
    // The index moves on only when nothing was freed, because the next item slides into the freed
    // place. Removing 4 from the values 4, 4, 7 frees twice at index 0 and then steps over 7.
    if (item && TVardokVariant::SameValue(item->GetPropertyValue(PropertyIdent), AValue))
      AtFree(i);
    else
      ++i;
  }
}

QString TV_Vardok::CollectionClassItemUserClassnameByValue(qint32 PropertyIdent,
                                                           const TVardokVariant& AValue) const {
  const TV_Vardok* item = CollectionClassItemByValue(PropertyIdent, AValue);
  return item ? item->GetUserClassName() : QString();
}

void TV_Vardok::CollectionGetCollectionByValue(qint32 PropertyIdent, const TVardokVariant& AValue,
                                               TVardokReferenceCollection& ACollection) const {
  // Earlier contents go first, so the result holds the matches of this call alone. It receives
  // pointers to the items, which stay in this collection.
  ACollection.DeleteAll();
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (item && TVardokVariant::SameValue(item->GetPropertyValue(PropertyIdent), AValue))
      ACollection.Add(item);
  }
}

void TV_Vardok::CollectionGetCollectionByValue(qint32 PropertyIdent, const TVardokVariant& AValue,
                                               TV_Vardok* ACollectionClass) const {
  // Without a target there is nothing to fill, and this collection is left untouched.
  if (!ACollectionClass) return;
  std::vector<const TV_Vardok*> matches;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    if (item && TVardokVariant::SameValue(item->GetPropertyValue(PropertyIdent), AValue))
      matches.push_back(item);
  }
  // Gathering into the collection itself: its items are freed before the
  // copies are made, so the matches are copied aside first.
  std::unique_ptr<TV_Vardok> aside;
  if (ACollectionClass == this) {
    aside = TV_Vardok::CreateRoot();
    for (const TV_Vardok* m : matches) aside->AddClassCopyToCollection(m);
    // The pointers to the originals are exchanged for pointers to the copies, which live in the
    // temporary object until the method returns and so outlast the FreeAll below.
    matches.clear();
    for (const auto& o : aside->Items())
      if (TV_Vardok* item = AsItem(o)) matches.push_back(item);
  }
  // The target loses its old items even when nothing matched. This has to follow the gathering
  // above, which still reads the items of this collection.
  ACollectionClass->FreeAll();
  for (const TV_Vardok* m : matches) ACollectionClass->AddClassCopyToCollection(m);
}

// ---- Lookups by text and class ----------------------------------------------------------------------

qint32 TV_Vardok::CollectionClassItemIndexByStringValue(qint32 PropertyIdent, const QString& AValue,
                                                        TStringSearchType StringSearchType) const {
  // Ignoring case covers ASCII letters only, as in the lookups by name.
  const bool ignoreCase = StringSearchType == stst_IgnoreCase;
  for (qint32 i = 0; i < Count(); ++i) {
    TV_Vardok* item = AsItem(FItems[static_cast<size_t>(i)]);
    if (item && SameName(item->GetPVString(PropertyIdent), AValue, ignoreCase)) return i;
  }
  return -1;
}

TV_Vardok* TV_Vardok::CollectionClassItemByStringValue(qint32 PropertyIdent, const QString& AValue,
                                                       TStringSearchType StringSearchType) const {
  return CollectionItemClass(
      CollectionClassItemIndexByStringValue(PropertyIdent, AValue, StringSearchType));
}

TV_Vardok* TV_Vardok::CollectionClassItemByClassType(TV_VardokClass ClassType) const {
  // A class id that is listed without a built class arrives here as null and finds nothing.
  if (!ClassType) return nullptr;
  for (const auto& o : FItems) {
    TV_Vardok* item = AsItem(o);
    // Items of derived classes match too, so the first item in order may be of a more special
    // class than the one asked for.
    if (item && item->InheritsFrom(ClassType)) return item;
  }
  return nullptr;
}

TV_Vardok* TV_Vardok::CollectionClassItemByClassGUID(qint32 VardokClassGUID) const {
  // The range has to be tested before the cast: 65537 would wrap to 1, the id of TV_Vardok, from
  // which all model items inherit, and the first item would be returned for an id that does not
  // exist.
  if (VardokClassGUID < 0 || VardokClassGUID > 0xFFFF) return nullptr;
  return CollectionClassItemByClassType(GetVardokClass(static_cast<quint16>(VardokClassGUID)));
}
