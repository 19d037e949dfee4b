#pragma once
// Queries over the items of a collection: lines for list boxes, the unique names
// and ids that editors and importers need, and lookups of items by name, property
// value, text and class. The operations are members of TV_Vardok (tv_vardok.h);
// this header adds the string list they fill and the reference collection they
// can gather into.
//
// An item's value is read with GetPropertyValue (an item without the property
// holds the 8-bit value 0), its name with GetUserClassName. Property items that
// stand in a collection's list are passed over; positions still count them.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>
#include <vector>

#include "core/collections.h"
#include "framework/persistent/tv_vardok.h"

// A list of lines, each of which may carry an object that the list does not own,
// with the begin-update/end-update bracket of the list controls it stands for.
class TVardokStringList {
 public:
  // Appends; the index of the new line.
  qint32 Add(const QString& S, TV_Vardok* AObject = nullptr) {
    FItems.emplace_back(S, AObject);
    return Count() - 1;
  }
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  // An index outside the list raises the list index error.
  const QString& Strings(qint32 Index) const { return FItems[CheckIndex(Index)].first; }
  TV_Vardok* Objects(qint32 Index) const { return FItems[CheckIndex(Index)].second; }
  QStringList Lines() const {
    QStringList lines;
    lines.reserve(Count());
    for (const auto& item : FItems) lines.append(item.first);
    return lines;
  }
  void Clear() { FItems.clear(); }

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  qint32 UpdateCount() const { return FUpdateCount; }

 private:
  std::size_t CheckIndex(qint32 Index) const {
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index, Count());
    return static_cast<std::size_t>(Index);
  }
  std::vector<std::pair<QString, TV_Vardok*>> FItems;
  qint32 FUpdateCount = 0;
};

// Items gathered by reference from one or more collections (never freed by it).
using TVardokReferenceCollection =
    TVardokObjectCollectionBase<TV_Vardok, TVardokOwnership::References>;
