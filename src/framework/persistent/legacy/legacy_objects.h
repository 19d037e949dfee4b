#pragma once
// The record-by-record object form of earlier program generations: the class
// registry by stream class id, the collections and the file loader. Files of
// that form are only read; a model class converts the tree it gets and frees it.
//
// Every read goes through TSReader, which checks every length against the bytes
// that remain and caps how deeply objects nest; a collection count is never
// used to allocate, so a damaged file cannot make the reader allocate without
// bound.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "framework/persistent/vardok_stream.h"

// ---- Class registry ---------------------------------------------------------------

// Makes an empty object of one legacy class (all fields zero, nothing owned).
using TSObjectFactory = std::unique_ptr<TSObject> (*)();

// Registers a class under its stream id; an id already present raises 3209.
void RegisterSObjectClass(const char* className, quint16 id, TSObjectFactory factory);
// The factory of the first entry with that id, nullptr when none.
TSObjectFactory FindSObjectClass(quint16 id);
// As FindSObjectClass; an unknown id raises 3208 naming it.
TSObjectFactory GetSObjectClass(quint16 id);
// The registered class name of an id, empty when none.
QString SObjectClassName(quint16 id);
// Number of registered classes.
qint32 SObjectClassCount();

// Registers every legacy class once per process and installs the registry as
// the object factory of TSReader::Get. Safe to call more than once.
void RegisterLegacyStreamClasses();

template <class T>
void RegisterSObject(const char* className, quint16 id) {
  RegisterSObjectClass(className, id, []() -> std::unique_ptr<TSObject> { return std::make_unique<T>(); });
}

// ---- Version headers ----------------------------------------------------------------

// Reads the version header of a root object (identifier text, major, minor) into
// the loaded version of idf. The text is read as an 8-bit text with a 2-byte
// length (astr) or with ReadString (str); it is not compared.
void ReadLegacyVersionHeader(TSReader& reader, const TSTMIdf& idf, bool ansiText = true);

// Reads an embedded object and checks that it is of the expected class; an
// object of another class is stream damage (1631).
template <class T>
std::unique_ptr<T> GetAs(TSReader& reader) {
  std::unique_ptr<TSObject> o = reader.Get();
  if (!o) return nullptr;
  T* t = dynamic_cast<T*>(o.get());
  if (!t) throw EVardokError::CreateRes(1631);
  o.release();
  return std::unique_ptr<T>(t);
}

// The one record-by-record object a file of an older generation holds, read from the
// stream's start (its class id is the header's first word) with 8-bit texts.
template <class T>
std::unique_ptr<T> ReadLegacyStreamRoot(TVardokStream& S) {
  RegisterLegacyStreamClasses();
  S.SetPosition(0);
  TStreamStringFormatScope legacyTexts(0);
  TSReader R(S);
  return GetAs<T>(R);
}

// ---- Collections ----------------------------------------------------------------------

// A list of legacy objects that owns them (unless taken out with the
// operations that say so).
class TColl : public TSObject {
 public:
  TColl() = default;
  ~TColl() override;
  TColl(const TColl&) = delete;
  TColl& operator=(const TColl&) = delete;

  // int32 count, then count items, each by GetItem and Insert.
  void Load(TSReader& reader) override;
  virtual TSObject* GetItem(TSReader& reader);
  virtual qint32 IndexOf(const TSObject* item) const;
  virtual bool Insert(TSObject* item);

  // Replaces the item list by an empty one (the items are freed).
  void PrepareLoad();
  TSObject* At(qint32 index) const;
  template <class T>
  T* AtAs(qint32 index) const {
    return dynamic_cast<T*>(At(index));
  }
  void AtDelete(qint32 index);
  void AtFree(qint32 index);
  void AtInsert(qint32 index, TSObject* item);
  void AtPut(qint32 index, TSObject* item);
  void Delete(const TSObject* item);
  void DeleteAll();
  static void FreeItem(TSObject* item);
  void FreeI(TSObject* item);
  void FreeAll();
  void Exchange(qint32 a, qint32 b);
  qint32 Count() const { return qint32(FItems.size()); }
  void Truncate(qint32 count);
  // Empties the list without freeing, then inserts every item of source (the
  // items are then shared: the caller decides who frees them).
  void AssignColl(const TColl& source);

 protected:
  QList<TSObject*> FItems;
};

// Reads the items of a collection class that the stream holds (any TColl),
// checking every item's class.
template <class T>
QList<T*> CollItems(const TColl* coll) {
  QList<T*> out;
  if (!coll) return out;
  for (qint32 i = 0; i < coll->Count(); ++i)
    if (T* t = dynamic_cast<T*>(coll->At(i))) out.append(t);
  return out;
}

// The key of an item of a sorted collection.
using TSKey = std::variant<const TSObject*, qint64, double>;

class TSortedColl : public TColl {
 public:
  TSortedColl() = default;
  explicit TSortedColl(bool allowDups) : FDuplicates(allowDups) {}

  // Items in stored order (not re-sorted), then the duplicates byte.
  void Load(TSReader& reader) override;
  qint32 IndexOf(const TSObject* item) const override;
  // Without duplicates an item whose key is present is freed and refused.
  bool Insert(TSObject* item) override;
  virtual int Compare(const TSKey& a, const TSKey& b) const;
  virtual TSKey KeyOf(const TSObject* item) const;
  bool Search(const TSKey& key, qint32& index) const;
  bool AllowDups() const { return FDuplicates; }

 protected:
  bool FDuplicates = false;
};

class TSortedByStringColl : public TColl {
 public:
  TSortedByStringColl() = default;
  explicit TSortedByStringColl(bool allowDups) : FDuplicates(allowDups) {}

  void Load(TSReader& reader) override;
  qint32 IndexOf(const TSObject* item) const override;
  bool Insert(TSObject* item) override;
  virtual int Compare(const QString& a, const QString& b) const;
  virtual QString KeyOf(const TSObject* item) const;
  bool Search(const QString& key, qint32& index) const;
  bool AllowDups() const { return FDuplicates; }

 protected:
  bool FDuplicates = false;
};

// Key comparisons shared by the sorted lists.
int CompareOrdinal(const QString& a, const QString& b);
int CompareKeysAscending(const TSKey& a, const TSKey& b);
int CompareKeysDescending(const TSKey& a, const TSKey& b);

// ---- Files ----------------------------------------------------------------------------------

// Reads a whole legacy file: checks its header against idf and reads the root
// object. Failures: 1626 for a missing file, the header error wrapped with 1629,
// a read failure wrapped with msgId; each wrapped at last with 1686 and the file
// name. The text mode is 0 while the file is read and put back afterwards.
std::unique_ptr<TSObject> LoadSObjectFromFile(const TSTMIdf& idf, const QString& fileName, quint16 msgId);
// The same over bytes already in memory.
std::unique_ptr<TSObject> LoadSObjectFromBytes(const TSTMIdf& idf, const QByteArray& bytes, quint16 msgId);
