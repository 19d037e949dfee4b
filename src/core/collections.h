#pragma once
// The system's own collections: object lists with one ownership discipline
// (Free operations free, Delete operations detach and hand the item back), and
// lists of integers and reals with the few domain operations the model needs.
// None of them locks: each instance is used by one thread at a time.

#include <QChar>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Root of the plain objects kept in the untyped object collection: the virtual
// destructor lets a collection free any item it holds.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};

// The argument-out-of-range error of list access (std::out_of_range), raised
// before anything changes.
[[noreturn]] void RaiseListIndexError(qint32 index, qint32 count);
// Raised where a list operation would leave the 32-bit integer range.
[[noreturn]] void RaiseIntOverflow();

// Whether a collection owns its items (frees them on Free operations and on
// destruction) or only refers to items that live elsewhere.
enum class TVardokOwnership { Owning, References };

// A list of items of class T. Owning collections take and hand back items as
// std::unique_ptr<T>; reference collections take and hand back T*.
// Free operations exist only on owning collections; a reference collection
// never frees anything.
template <class T, TVardokOwnership O = TVardokOwnership::Owning>
class TVardokObjectCollectionBase {
 public:
  static constexpr bool Owns = O == TVardokOwnership::Owning;
  using TItemPtr = std::conditional_t<Owns, std::unique_ptr<T>, T*>;
  // Negative, 0 or positive as Left sorts before, with or after Right.
  using TComparer = std::function<int(const T* Left, const T* Right)>;

  TVardokObjectCollectionBase() = default;
  explicit TVardokObjectCollectionBase(TComparer AComparer) : FComparer(std::move(AComparer)) {}
  TVardokObjectCollectionBase(const TVardokObjectCollectionBase&) = delete;
  TVardokObjectCollectionBase& operator=(const TVardokObjectCollectionBase&) = delete;
  virtual ~TVardokObjectCollectionBase() {
    if constexpr (Owns) FreeAll();
  }

  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }

  T* At(qint32 AIndex) const {
    CheckIndex(AIndex);
    return Raw(FItems[static_cast<size_t>(AIndex)]);
  }
  T* operator[](qint32 AIndex) const { return At(AIndex); }
  T* First() const { return At(0); }
  T* Last() const { return At(Count() - 1); }

  // Index of the first entry holding that same reference, -1 when absent.
  virtual qint32 IndexOf(const T* AItem) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (Raw(FItems[i]) == AItem) return static_cast<qint32>(i);
    return -1;
  }
  bool Contains(const T* AItem) const { return IndexOf(AItem) >= 0; }

  // Appends; derived collections may place the item elsewhere.
  virtual void Insert(TItemPtr AItem) { FItems.push_back(std::move(AItem)); }
  // Appends, never redirected.
  void Add(TItemPtr AItem) { FItems.push_back(std::move(AItem)); }
  // Inserts before position AIndex; AIndex equal to the count appends.
  void AtInsert(qint32 AIndex, TItemPtr AItem) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex, Count());
    FItems.insert(FItems.begin() + AIndex, std::move(AItem));
  }

  // Removes the entry without freeing; the caller receives the item.
  TItemPtr AtDelete(qint32 AIndex) {
    CheckIndex(AIndex);
    TItemPtr item = std::move(FItems[static_cast<size_t>(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    return item;
  }
  // Removes the first entry holding the reference without freeing; null when absent.
  TItemPtr DeleteItem(const T* AItem) {
    const qint32 i = IndexOf(AItem);
    if (i < 0) return TItemPtr();
    return AtDelete(i);
  }
  // Removes all entries without freeing; the caller receives the items in list order.
  std::vector<TItemPtr> DeleteAll() {
    std::vector<TItemPtr> items;
    items.swap(FItems);
    return items;
  }

  // Frees the item, then removes its entry.
  void AtFree(qint32 AIndex)
    requires Owns
  {
    CheckIndex(AIndex);
    FItems[static_cast<size_t>(AIndex)].reset();
    FItems.erase(FItems.begin() + AIndex);
  }
  // AtFree at the reference's first index; nothing when absent.
  void FreeItem(const T* AItem)
    requires Owns
  {
    const qint32 i = IndexOf(AItem);
    if (i >= 0) AtFree(i);
  }
  // Frees every item from index 0 upwards, then removes all entries.
  void FreeAll()
    requires Owns
  {
    for (auto& item : FItems) item.reset();
    FItems.clear();
  }
  // Frees entries from the end while the count is above ANewCount.
  void Truncate(qint32 ANewCount)
    requires Owns
  {
    while (Count() > ANewCount) AtFree(Count() - 1);
  }

  void Exchange(qint32 AIndex1, qint32 AIndex2) {
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    std::swap(FItems[static_cast<size_t>(AIndex1)], FItems[static_cast<size_t>(AIndex2)]);
  }
  // Moves an entry to a new position, shifting those between.
  void Move(qint32 ACurIndex, qint32 ANewIndex) {
    CheckIndex(ACurIndex);
    CheckIndex(ANewIndex);
    auto first = FItems.begin();
    if (ACurIndex < ANewIndex)
      std::rotate(first + ACurIndex, first + ACurIndex + 1, first + ANewIndex + 1);
    else if (ACurIndex > ANewIndex)
      std::rotate(first + ANewIndex, first + ACurIndex, first + ACurIndex + 1);
  }

  const TComparer& Comparer() const { return FComparer; }
  // Sorts by the collection's comparer; without one the order stays.
  // Stable: items that compare equal keep their order.
  void Sort() { Sort(FComparer); }
  void Sort(const TComparer& AComparer) {
    if (!AComparer) return;
    std::stable_sort(FItems.begin(), FItems.end(), [&](const TItemPtr& a, const TItemPtr& b) {
      return AComparer(Raw(a), Raw(b)) < 0;
    });
  }

  // Read-only iteration; each element is a std::unique_ptr<T> or a T*.
  auto begin() const { return FItems.cbegin(); }
  auto end() const { return FItems.cend(); }

 protected:
  static T* Raw(const TItemPtr& p) {
    if constexpr (Owns)
      return p.get();
    else
      return p;
  }
  void CheckIndex(qint32 AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex, Count());
  }

  std::vector<TItemPtr> FItems;
  TComparer FComparer;
};

// A collection kept ordered by its comparer on every Insert: a new item goes
// after every item that compares equal to it, so equal keys keep their
// insertion order. AtInsert and Add place items where asked.
template <class T, TVardokOwnership O = TVardokOwnership::Owning>
class TVardokObjectSortedCollection : public TVardokObjectCollectionBase<T, O> {
  using Base = TVardokObjectCollectionBase<T, O>;

 public:
  using typename Base::TComparer;
  using typename Base::TItemPtr;
  using Base::Base;

  void Insert(TItemPtr AItem) override {
    const qint32 index = FindInsertPosition(Base::Raw(AItem));
    this->AtInsert(index, std::move(AItem));
  }

  // Upper bound by binary search: the index after the last item not greater than AItem.
  virtual qint32 FindInsertPosition(const T* AItem) const {
    qint32 lo = 0;
    qint32 hi = this->Count() - 1;
    if (!this->FComparer) return this->Count();
    while (lo <= hi) {
      const qint32 mid = lo + (hi - lo) / 2;
      if (this->FComparer(Base::Raw(this->FItems[static_cast<size_t>(mid)]), AItem) > 0)
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    return lo;
  }
};

// The untyped object collection: owns plain objects of any class derived from
// TObject. Typed access with AtAs.
class TVardokObjectCollection : public TVardokObjectCollectionBase<TObject> {
 public:
  using TVardokObjectCollectionBase<TObject>::TVardokObjectCollectionBase;

  // The item at AIndex as class U; null when the item is of another class.
  template <class U>
  U* AtAs(qint32 AIndex) const {
    return dynamic_cast<U*>(At(AIndex));
  }
};

// A growable list of plain values with the list operations the collections
// below share. Index errors raise RaiseListIndexError before anything changes.
template <class V>
class TVardokValueList {
 public:
  qint32 Count() const { return static_cast<qint32>(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }
  V Items(qint32 AIndex) const {
    CheckIndex(AIndex);
    return FItems.at(AIndex);
  }
  V operator[](qint32 AIndex) const { return Items(AIndex); }
  void SetItems(qint32 AIndex, V AValue) {
    CheckIndex(AIndex);
    FItems[AIndex] = AValue;
  }
  V First() const { return Items(0); }
  V Last() const { return Items(Count() - 1); }

  // Inserts before AIndex (the count appends), bypassing any duplicates check.
  void Insert(qint32 AIndex, V AValue) {
    if (AIndex < 0 || AIndex > Count()) RaiseListIndexError(AIndex, Count());
    FItems.insert(AIndex, AValue);
  }
  void Delete(qint32 AIndex) {
    CheckIndex(AIndex);
    FItems.removeAt(AIndex);
  }
  void Clear() { FItems.clear(); }
  // Room for ACount values, so that adding them takes one allocation.
  void Reserve(qint32 ACount) { FItems.reserve(ACount); }
  // First index of the value (exact equality), -1 when absent.
  qint32 IndexOf(V AValue) const { return static_cast<qint32>(FItems.indexOf(AValue)); }
  bool Contains(V AValue) const { return FItems.contains(AValue); }
  void Exchange(qint32 AIndex1, qint32 AIndex2) {
    CheckIndex(AIndex1);
    CheckIndex(AIndex2);
    FItems.swapItemsAt(AIndex1, AIndex2);
  }
  void Move(qint32 ACurIndex, qint32 ANewIndex) {
    CheckIndex(ACurIndex);
    CheckIndex(ANewIndex);
    FItems.move(ACurIndex, ANewIndex);
  }
  // Ascending; for reals NaN sorts first.
  void Sort() { std::stable_sort(FItems.begin(), FItems.end(), Less); }

  const QList<V>& List() const { return FItems; }
  auto begin() const { return FItems.cbegin(); }
  auto end() const { return FItems.cend(); }

 protected:
  void CheckIndex(qint32 AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex, Count());
  }
  // A strict total order (NaN first, then by value), so sorting is well defined.
  static bool Less(V a, V b) {
    if constexpr (std::is_floating_point_v<V>) {
      if (a != a) return b == b;
      if (b != b) return false;
    }
    return a < b;
  }

  QList<V> FItems;
};

// 32-bit integers with a no-duplicates switch; hands out free ids and numbers.
class TVardokIntegerCollection : public TVardokValueList<qint32> {
 public:
  TVardokIntegerCollection() = default;
  explicit TVardokIntegerCollection(bool Duplicates) : FDuplicates(Duplicates) {}

  bool Duplicates() const { return FDuplicates; }
  // False and nothing added for a value already present when duplicates are off.
  bool Add(qint32 AValue);
  // The smallest value counting from 1 that is not in the list (a value below
  // the first one, a gap, or the largest + 1). Sorts the list.
  qint32 GetFirstFreeValue();
  // The largest value + 1, 1 for an empty list. Sorts the list.
  qint32 GetNextFreeValue();
  // The values in their current order, joined by the delimiter.
  QString GetAsString(QChar Delimiter) const;

 private:
  bool FDuplicates = true;
};

// Doubles with a no-duplicates switch; never takes NaN through Add.
class TVardokRealCollection : public TVardokValueList<double> {
 public:
  TVardokRealCollection() = default;
  explicit TVardokRealCollection(bool Duplicates) : FDuplicates(Duplicates) {}

  bool Duplicates() const { return FDuplicates; }
  // False and nothing added for NaN, and for a value already present (exact
  // equality) when duplicates are off.
  bool Add(double AValue);
  // 0 for an empty list, the value for one, else the middle value or the mean
  // of the two middle values. Sorts the list when it holds two or more values.
  double Median();
  // Percent 0 to 100 (else 0; 0 for an empty list). Sorts the list. The rank
  // k = n * Percent / 100: a fractional k picks rank round(k) (halves to even),
  // a whole k the mean of ranks k and k + 1. Below the first rank answers the
  // minimum, at rank n the maximum.
  double Percentile(double Percent);

 private:
  bool FDuplicates = true;
};

// A plain list of 32-bit ids with a membership test.
class TIntegerList : public TVardokValueList<qint32> {
 public:
  // Appends; returns the new entry's index.
  qint32 Add(qint32 AValue) {
    FItems.append(AValue);
    return Count() - 1;
  }
  bool HasID(qint32 ID) const { return Contains(ID); }
};
