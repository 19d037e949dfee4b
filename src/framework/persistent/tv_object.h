#pragma once
// TV_Object: the root of everything that stands in the item list of a model
// object: one ident byte and the two stream operations.

#include <QtGlobal>
#include <atomic>
#include <cstddef>

class TSReader;
class TSWriter;

class TV_Object {
 public:
  TV_Object() = default;
  TV_Object(const TV_Object&) = delete;
  TV_Object& operator=(const TV_Object&) = delete;
  virtual ~TV_Object() = default;

  // Items take their room through item_blocks.h: an object and the properties it
  // declares share one allocation, and each item still frees on its own.
  static void* operator new(std::size_t ASize);
  static void* operator new(std::size_t, void* APlace) noexcept { return APlace; }
  static void operator delete(void* APtr) noexcept;
  static void operator delete(void*, void*) noexcept {}

  // The item's number within the object that holds it; 0 after construction.
  quint8 Ident() const { return FIdent; }
  void SetIdent(quint8 AIdent) {
    if (AIdent != FIdent) NoteWatchedChange();
    FIdent = AIdent;
  }

  // Writes the item (tag, ident and payload) to the binary object stream.
  virtual void TVStore(TSWriter& W) = 0;
  // Reads the item's ident and payload; the tag has been consumed by the caller.
  virtual void TVLoad(TSReader& R) = 0;

  // Kind tests without run-time type lookups: the item list holds both.
  bool IsProperty() const { return FKind == KindProperty; }
  bool IsVardok() const { return FKind == KindVardok; }

  // ---- Watching, for caches kept beside the model ----
  // A cache (the field list's name index, a layer query's prepared run) marks the
  // objects it was built from. From then on every change of a marked object's item
  // list, of a marked property's value (of any kind) and of a marked item's ident
  // advances one process-wide counter, so a cache whose stamp still equals the
  // counter needs no check of its own. The mark stays for the object's life; changes
  // of unmarked objects cost one test of the mark.
  void Watch() const { FWatched.store(true, std::memory_order_relaxed); }
  bool Watched() const { return FWatched.load(std::memory_order_relaxed); }
  static quint64 WatchedChangeCount() { return WatchedChanges.load(std::memory_order_relaxed); }
  // Inline everywhere: every value write and list change of a read asks.
  [[gnu::always_inline]] void NoteWatchedChange() const {
    ++FChanges;
    if (Watched()) WatchedChanges.fetch_add(1, std::memory_order_relaxed);
  }
  // This object's own count of the same changes, marked or not, for a cache one
  // object keeps of its own items (a table's index of its rows' record ids); it
  // may wrap around.
  quint32 ChangeCount() const { return FChanges; }

  // ---- Items made when first wanted ----
  // An object may have items that are made only when its item list is first read
  // or changed (a loaded table's rows): the list asks the object to make them first.
  // Objects are used by one thread at a time, or read by several: making them is the
  // object's work under a lock of its own.
  bool ItemsPending() const { return FItemsPending.load(std::memory_order_acquire); }
  virtual void MakePendingItems() const {}
  // The number of items the list will hold, without making them; kNoPendingCount when
  // the list itself is to be asked (nothing waits, or this thread is making them).
  static constexpr size_t kNoPendingCount = size_t(-1);
  virtual size_t PendingItemCount() const { return kNoPendingCount; }

 protected:
  enum : quint8 { KindOther = 0, KindProperty = 1, KindVardok = 2 };
  explicit TV_Object(quint8 AKind) : FKind(AKind) {}

  quint8 FIdent = 0;

  // Set by the object while items wait to be made; cleared once they are in the list.
  void SetItemsPending(bool AValue) const { FItemsPending.store(AValue, std::memory_order_release); }

 private:
  quint8 FKind = KindOther;
  mutable std::atomic<bool> FWatched{false};
  mutable std::atomic<bool> FItemsPending{false};
  mutable quint32 FChanges = 0;
  static inline std::atomic<quint64> WatchedChanges{0};
};
