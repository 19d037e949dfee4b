/*
 * Loads a tree of stored objects from a file or a byte array, and supplies the class registry and
 * the collections this needs. RegisterLegacyStreamClasses must run first: it fills the registry
 * and installs the function that turns a class id into a new object. The entry points check the
 * stream's identification and then read the root object, whose Load reads the nested ones. TColl
 * owns its items as raw pointers; the two sorted collections share their search, insert and load
 * code through templates.
 */
#include "framework/persistent/legacy/legacy_objects.h"

#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <vector>

#include "core/vardok_error.h"

// ---- Class registry ---------------------------------------------------------------

namespace {

struct TSObjectClassEntry {
  // Kept as a pointer and not copied, so the text must outlive the registry, as a string literal
  // does.
  const char* Name;
  quint16 ID;
  TSObjectFactory Factory;
};

// The local static is built on first use, so registration works whatever the order of static
// initialization.
std::vector<TSObjectClassEntry>& Registry() {
  static std::vector<TSObjectClassEntry> registry;
  return registry;
}

// Uses the throwing lookup, so an unknown id in a stream ends in an error that names the id
// instead of a call through a null factory.
std::unique_ptr<TSObject> CreateRegistered(quint16 classID) { return GetSObjectClass(classID)(); }

}  // namespace

void RegisterSObjectClass(const char* className, quint16 id, TSObjectFactory factory) {
  if (FindSObjectClass(id)) throw EVardokError::CreateResFmt(3209, {QString::fromLatin1(className)});
  Registry().push_back({className, id, factory});
}

TSObjectFactory FindSObjectClass(quint16 id) {
  for (const TSObjectClassEntry& e : Registry())
    if (e.ID == id) return e.Factory;
  return nullptr;
}

TSObjectFactory GetSObjectClass(quint16 id) {
  TSObjectFactory f = FindSObjectClass(id);
  if (!f) throw EVardokError::CreateResFmt(3208, {QString::number(id)});
  return f;
}

QString SObjectClassName(quint16 id) {
  for (const TSObjectClassEntry& e : Registry())
    if (e.ID == id) return QString::fromLatin1(e.Name);
  return QString();
}

qint32 SObjectClassCount() { return qint32(Registry().size()); }

void RegisterLegacyGraphicClasses();
void RegisterLegacyChartClasses();
void RegisterLegacySymbolClasses();
void RegisterLegacyDictionaryClasses();
void RegisterLegacyObjectTypeClasses();
void RegisterLegacyMeasurementClasses();
void RegisterLegacyQueryClasses();
void RegisterLegacyExchangeClasses();

void RegisterLegacyStreamClasses() {
  // Makes repeated calls harmless; a second run would otherwise fail on the first duplicate id.
  // Threads that arrive meanwhile wait until the first call is done.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterSObject<TColl>("TColl", 50);
    RegisterLegacyGraphicClasses();
    RegisterLegacyChartClasses();
    RegisterLegacySymbolClasses();
    RegisterLegacyDictionaryClasses();
    RegisterLegacyObjectTypeClasses();
    RegisterLegacyMeasurementClasses();
    RegisterLegacyQueryClasses();
    RegisterLegacyExchangeClasses();
    SetSObjectCreateFunc(&CreateRegistered);
  });
}

// ---- Version headers ----------------------------------------------------------------

void ReadLegacyVersionHeader(TSReader& reader, const TSTMIdf& idf, bool ansiText) {
  // The text is read only to move past it. It has to be read in the form it was written, or the
  // version bytes would be taken from the wrong place. After bytes 0 and 3, STM_LVLo() is meant to
  // give 3.
  if (ansiText)
    reader.ReadAnsiString();
  else
    reader.ReadString();
  const quint8 hi = reader.ReadByte();
  const quint8 lo = reader.ReadByte();
  idf.SetLoadedVersion(hi, lo);
}

// ---- TColl ------------------------------------------------------------------------------

TColl::~TColl() { FreeAll(); }

void TColl::Load(TSReader& reader) {
  PrepareLoad();
  const qint32 count = reader.ReadInt32();
  // Each item takes at least its 2-byte class id: a count is never trusted for
  // an allocation, the loop simply ends at the first failing read.
  for (qint32 i = 0; i < count; ++i) Insert(GetItem(reader));
}

TSObject* TColl::GetItem(TSReader& reader) { return reader.Get().release(); }

qint32 TColl::IndexOf(const TSObject* item) const { return qint32(FItems.indexOf(item)); }

// Takes ownership of the item. The result matters for the sorted collections, which can refuse
// one; here it is always true.
bool TColl::Insert(TSObject* item) {
  FItems.append(item);
  return true;
}

void TColl::PrepareLoad() { FreeAll(); }

TSObject* TColl::At(qint32 index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FItems.at(index);
}

// The Delete methods only forget an item and leave it to the caller, while the Free methods also
// destroy it.
void TColl::AtDelete(qint32 index) {
  if (index >= 0 && index < Count()) FItems.removeAt(index);
}

void TColl::AtFree(qint32 index) {
  if (index < 0 || index >= Count()) return;
  TSObject* item = FItems.takeAt(index);
  FreeItem(item);
}

void TColl::AtInsert(qint32 index, TSObject* item) {
  // Positions out of range are clamped: with 3 items, 9 becomes 3 and appends, and -1 becomes 0.
  FItems.insert(qBound(0, index, Count()), item);
}

void TColl::AtPut(qint32 index, TSObject* item) {
  if (index < 0 || index >= Count()) return;
  FreeItem(FItems[index]);
  FItems[index] = item;
}

void TColl::Delete(const TSObject* item) {
  const qsizetype i = FItems.indexOf(item);
  if (i >= 0) FItems.removeAt(i);
}

void TColl::DeleteAll() { FItems.clear(); }

void TColl::FreeItem(TSObject* item) { delete item; }

void TColl::FreeI(TSObject* item) {
  const qsizetype i = FItems.indexOf(item);
  if (i >= 0) AtFree(qint32(i));
}

void TColl::FreeAll() {
  // Empties the list before deleting, so an item's destructor that looks at the collection finds
  // no dangling pointers.
  const QList<TSObject*> items = std::exchange(FItems, {});
  for (TSObject* item : items) FreeItem(item);
}

void TColl::Exchange(qint32 a, qint32 b) {
  if (a < 0 || b < 0 || a >= Count() || b >= Count()) return;
  FItems.swapItemsAt(a, b);
}

// Frees from the end: 5 items cut to 2 lose indexes 4, 3 and 2. A negative count empties the list.
void TColl::Truncate(qint32 count) {
  while (Count() > qMax(count, 0)) AtFree(Count() - 1);
}

// Copies pointers, not objects, so both collections then refer to the same items. Those held here
// before are forgotten, not freed.
void TColl::AssignColl(const TColl& source) {
  DeleteAll();
  for (TSObject* item : source.FItems) Insert(item);
}

// ---- Sorted collections -------------------------------------------------------------------

int CompareOrdinal(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {
template <class T>
int Cmp(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

int CompareKeysAscending(const TSKey& a, const TSKey& b) {
  // Keys of different kinds are ordered by their position in the variant, so the std::get calls
  // below meet the same kind on both sides. Object keys are ordered by address.
  if (a.index() != b.index()) return Cmp(a.index(), b.index());
  if (const auto* x = std::get_if<qint64>(&a)) return Cmp(*x, std::get<qint64>(b));
  if (const auto* x = std::get_if<double>(&a)) return Cmp(*x, std::get<double>(b));
  return Cmp(std::get<const TSObject*>(a), std::get<const TSObject*>(b));
}

int CompareKeysDescending(const TSKey& a, const TSKey& b) { return -CompareKeysAscending(a, b); }

namespace {

// The binary search of both sorted lists, over the stored order.
template <class Coll, class Key>
bool SearchSorted(const Coll& coll, const Key& key, qint32& index, bool duplicates,
                  const QList<TSObject*>& items) {
  // Finds where the key is or belongs; the items must already be in Compare order. For 10, 20, 20,
  // 30 with duplicates allowed, key 20 hits mid 1, continues to the left and ends with index 1 and
  // true. Key 25 ends with index 3 and false, the place to insert it.
  qint32 lo = 0;
  qint32 hi = qint32(items.size()) - 1;
  bool found = false;
  while (lo <= hi) {
    const qint32 mid = lo + (hi - lo) / 2;
    const int c = coll.Compare(coll.KeyOf(items.at(mid)), key);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // In a unique list one hit is enough: lo passes hi and the loop ends with index at mid.
        if (!duplicates) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

template <class Coll>
void LoadSortedItems(Coll& coll, TSReader& reader, QList<TSObject*>& items, bool& duplicates) {
  coll.PrepareLoad();
  const qint32 count = reader.ReadInt32();
  // Items are appended in stored order and not sorted again. The duplicates flag follows them in
  // the stream, so it is not yet known while they are read.
  for (qint32 i = 0; i < count; ++i) items.append(coll.GetItem(reader));
  duplicates = reader.ReadByte() != 0;
}

template <class Coll>
bool InsertSorted(Coll& coll, TSObject* item, QList<TSObject*>& items, bool duplicates) {
  qint32 index = 0;
  // The collection takes the item either way: a refused duplicate is freed, so the caller must not
  // use it after false. With duplicates allowed, the new item goes before its equals.
  if (coll.Search(coll.KeyOf(item), index) && !duplicates) {
    TColl::FreeItem(item);
    return false;
  }
  items.insert(index, item);
  return true;
}

template <class Coll>
qint32 IndexOfSorted(const Coll& coll, const TSObject* item, const QList<TSObject*>& items,
                     bool duplicates) {
  qint32 index = 0;
  if (!coll.Search(coll.KeyOf(item), index)) return -1;
  // In a unique list an equal key is enough, even if the object is another one. With duplicates,
  // the scan starts at the first equal key and looks for the very pointer.
  if (!duplicates) return index;
  for (; index < items.size(); ++index)
    if (items.at(index) == item) return index;
  return -1;
}

}  // namespace

void TSortedColl::Load(TSReader& reader) { LoadSortedItems(*this, reader, FItems, FDuplicates); }
qint32 TSortedColl::IndexOf(const TSObject* item) const { return IndexOfSorted(*this, item, FItems, FDuplicates); }
bool TSortedColl::Insert(TSObject* item) { return InsertSorted(*this, item, FItems, FDuplicates); }
// Reports every pair as equal, so the order has to come from a replacement in a subclass. Under
// this Compare, a list without duplicates accepts one item and frees those inserted later.
int TSortedColl::Compare(const TSKey&, const TSKey&) const { return 0; }
TSKey TSortedColl::KeyOf(const TSObject* item) const { return item; }
bool TSortedColl::Search(const TSKey& key, qint32& index) const {
  return SearchSorted(*this, key, index, FDuplicates, FItems);
}

void TSortedByStringColl::Load(TSReader& reader) { LoadSortedItems(*this, reader, FItems, FDuplicates); }
qint32 TSortedByStringColl::IndexOf(const TSObject* item) const {
  return IndexOfSorted(*this, item, FItems, FDuplicates);
}
bool TSortedByStringColl::Insert(TSObject* item) { return InsertSorted(*this, item, FItems, FDuplicates); }
int TSortedByStringColl::Compare(const QString&, const QString&) const { return 0; }
QString TSortedByStringColl::KeyOf(const TSObject*) const { return QString(); }
bool TSortedByStringColl::Search(const QString& key, qint32& index) const {
  return SearchSorted(*this, key, index, FDuplicates, FItems);
}

// ---- Files ----------------------------------------------------------------------------------

namespace {

std::unique_ptr<TSObject> ReadRoot(const TSTMIdf& idf, TVardokStream& stream, const QString& fileName,
                                   quint16 msgId) {
  try {
    stream.CheckStream(idf);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1629, {fileName});
  }
  // Begins after the identification check and lasts for the whole read of the root; nested loads
  // can switch the mode for their own parts.
  const TStreamStringFormatScope ansi(0);
  try {
    return stream.Get();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, msgId);
  }
}

}  // namespace

std::unique_ptr<TSObject> LoadSObjectFromFile(const TSTMIdf& idf, const QString& fileName, quint16 msgId) {
  try {
    if (!QFileInfo(fileName).isFile()) throw EVardokError::CreateRes(1626);
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
      throw EVardokError::CreateStr(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()),
                                    EC_IOError);
    TVardokStream stream(f.readAll());
    // A failure in here is wrapped twice: ReadRoot adds its message, then the handler below adds
    // 1686 with the file name.
    return ReadRoot(idf, stream, fileName, msgId);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1686, {fileName});
  }
}

// There is no file name to report, so errors carry only the message added by ReadRoot.
std::unique_ptr<TSObject> LoadSObjectFromBytes(const TSTMIdf& idf, const QByteArray& bytes, quint16 msgId) {
  TVardokStream stream(bytes);
  return ReadRoot(idf, stream, QString(), msgId);
}
