#pragma once
// The values of a table row. A row keeps each value as a text bound to a field
// index (the position of the field in its table structure), at most one per field
// and only when the text is not empty. The texts have fixed forms that do not
// depend on the user's locale (numbers with ".", dates "dd.mm.yyyy", time stamps
// "dd.mm.yyyy hh:nn:ss:zzz"); database reading and writing, imports, exports,
// formulas and the web answers all exchange values in these forms.
//
// Two forms exist: the run-time list every operation uses (TMEMClass_RecordValues)
// and the persisted one (TVClass_RecordValues), which exists only while a row is
// written, compared or loaded.

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include "core/collections.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/measurement_value_ext.h"

class TMEMClass_RecordValues;

// The switches with which charts, reports and query output ask a row to turn
// stored measurement numbers into display texts (a 16-bit set).
enum TSVO_InterpretationType : quint8 {
  tsvo_DoInterpret,
  tsvo_Make8899ToNull,
  tsvo_KeepNWG,
  tsvo_AddEmptyMesDS,
  tsvo_ReplaceDecimalDelimiter,
  tsvo_ReformatDecimals,
  tsvo_AppendExtMesData,
  tsvo_MakeLayerSelection,
  tsvo_NWGToNull,
  tsvo_SampleGroundDescriptionAtTop,
  tsvo_TranslateSpecialStyleSheets,
  tsvo_BuildSMPDATTIM,
};
using TSVO_InterpretationTypes = TEnumSet<TSVO_InterpretationType>;

// Caches kept beside the rows (a time-line regression's point arrays) mark the values and
// the value lists they read. From then on every change of a marked value and every
// value added to or freed from a marked list advances one process-wide counter, so a
// cache whose stamp still equals the counter, and whose table still holds the same rows,
// holds what the rows hold. Changes of unmarked values cost one test of the mark.
class TRecordValueWatch {
 public:
  static quint64 ChangeCount() { return Changes.load(std::memory_order_relaxed); }
  static void NoteChange() { Changes.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<quint64> Changes{0};
};

// The text of one value. A number written into a row is kept as that number and the
// way it is to be written (fixed decimals or the general short form); its text is
// made when first asked for and is the very text writing it out would have given.
// The number a text reads as is kept once read, until the value changes. Reading
// fills those in, so a value, like its row, is used by one thread at a time; only a
// number kept as what its text reads as (SetDecimalText: the rows of a loaded data
// sequence, read on several threads; a short fixed number) may be read on several at
// once, its text made under a lock.
class TRecordValueText {
 public:
  TRecordValueText() = default;
  // A copy is not marked; a marked value taking another's content counts as a change.
  TRecordValueText(const TRecordValueText& A)
      : FText(A.FText), FNumber(A.FNumber), FDecimals(A.FDecimals), FForm(A.FForm), FNoNumber(A.FNoNumber) {}
  TRecordValueText& operator=(const TRecordValueText& A) {
    NoteChange();
    FText = A.FText;
    FNumber = A.FNumber;
    FDecimals = A.FDecimals;
    FForm = A.FForm;
    FNoNumber = A.FNoNumber;
    return *this;
  }

  const QString& Text() const {
    if (Form() >= kFixed) MakeText();
    return FText;
  }
  operator const QString&() const { return Text(); }
  TRecordValueText& operator=(const QString& AText) {
    NoteChange();
    FText = AText;
    FForm = kText;
    return *this;
  }
  TRecordValueText& operator=(QString&& AText) {
    NoteChange();
    FText = std::move(AText);
    FForm = kText;
    return *this;
  }
  // The text to change in place; the value is a text from then on.
  QString& Edit() {
    NoteChange();
    Text();
    FForm = kText;
    return FText;
  }
  bool isEmpty() const { return Form() < kFixed && FText.isEmpty(); }
  // Kept as a number whose text is not made yet: Number then mostly needs no text, and a
  // reader after the number gets it without one being made.
  bool HoldsNumber() const { return Form() >= kFixed; }
  // The whole number a value kept in the short form (a read's numbers) writes as its
  // digits (below 10^12), without making the text; false for any other value.
  bool ShortWholeNumber(qint64& AValue) const {
    if (Form() != kShort || !(std::fabs(FNumber) < 1e12) || FNumber != std::trunc(FNumber)) return false;
    AValue = qint64(FNumber);
    return true;
  }
  // The number a value kept in the short form was given, every digit of it (a read's
  // double; Number gives what its 12-digit text reads as), without making the text; false
  // for any other value.
  bool ShortNumber(double& AValue) const {
    if (Form() != kShort) return false;
    AValue = FNumber;
    return true;
  }

  // The number with ADecimals decimals in fixed notation (the row's fixed form).
  void SetFixed(double ANumber, qint32 ADecimals);
  // SetFixed of AWhole / 10^ADecimals for a whole AWhole (ADecimals 0 to 22): a number
  // its caller has rounded already is kept without being rounded again.
  void SetFixedWhole(double AWhole, qint32 ADecimals);
  // The number in the general form with up to 12 significant digits.
  void SetShort(double ANumber);
  // A plain decimal text ("12.50", "-0.375": an optional "-", no leading zero, a point
  // and at least one decimal, at most 14 digits, not minus zero) kept as its number in
  // the fixed form, whose text is this text again; false, the value unchanged, for any
  // other text. Rows made from many such texts then hold no text until one is asked for.
  bool SetDecimalText(QStringView AText);
  // What SetDecimalText would keep of the text: its number and decimals; false for a
  // text it would not take.
  static bool ReadDecimalText(QStringView AText, double& ANumber, qint32& ADecimals);
  // The same for such a decimal at the front of the text, read up to the first character
  // after its decimals, AEnd that position (a line's depth, read before its tab is found).
  static bool ReadDecimalAtFront(QStringView AText, qsizetype& AEnd, double& ANumber, qint32& ADecimals);
  // The number and decimals ReadDecimalText read from a text, kept as SetDecimalText
  // keeps that text (the text read once serves many rows).
  void SetDecimalNumber(double ANumber, qint32 ADecimals) {
    NoteChange();
    FText.clear();
    FNumber = ANumber;
    FDecimals = ADecimals;
    FNoNumber = false;
    FForm = kFixedRead;
  }
  // What the text reads as ("," read as "."), false for no number: AOk of the reader.
  double Number(bool& AOk) const;

  // The mark of TRecordValueWatch; readers on several threads may set it.
  void Watch() const {
    if (!Watched()) std::atomic_ref<bool>(FWatched).store(true, std::memory_order_relaxed);
  }
  bool Watched() const { return std::atomic_ref<bool>(FWatched).load(std::memory_order_relaxed); }

  friend bool operator==(const TRecordValueText& A, const TRecordValueText& B) { return A.Text() == B.Text(); }
  friend bool operator==(const TRecordValueText& A, const QString& B) { return A.Text() == B; }
  friend bool operator==(const QString& A, const TRecordValueText& B) { return A == B.Text(); }
  friend bool operator!=(const TRecordValueText& A, const TRecordValueText& B) { return !(A == B); }
  friend bool operator!=(const TRecordValueText& A, const QString& B) { return !(A == B); }

 private:
  // kText: the text only; kTextNumber: the text and what it reads as (FNumber, or no
  // number when FNoNumber); kFixed, kShort: FNumber to be written, FText not made;
  // kFixedRead: as kFixed, FNumber rounded to its decimals and what its text reads as
  // (SetDecimalText, or a short fixed number); its text may be made on another thread.
  enum : quint8 { kText, kTextNumber, kFixed, kFixedRead, kShort };
  // The form as its last change left it: a kFixedRead text may be made on another thread.
  quint8 Form() const { return std::atomic_ref<quint8>(FForm).load(std::memory_order_acquire); }
  void MakeText() const;
  void MakeFixedReadText() const;
  void NoteChange() const {
    if (Watched()) TRecordValueWatch::NoteChange();
  }

  mutable QString FText;
  mutable double FNumber = 0;
  qint32 FDecimals = 0;
  mutable quint8 FForm = kText;
  mutable bool FNoNumber = false;
  mutable bool FWatched = false;
};

// The run-time form of one value.
class TMEMClass_RecordValue {
 public:
  TMEMClass_RecordValue() = default;
  TMEMClass_RecordValue(const TMEMClass_RecordValue&) = delete;
  TMEMClass_RecordValue& operator=(const TMEMClass_RecordValue&) = delete;
  ~TMEMClass_RecordValue();

  quint16 FieldIndex() const { return FFieldIndex; }
  // The list the value belongs to keeps its lookup index in step.
  void SetFieldIndex(quint16 AFieldIndex);

  TRecordValueText Value;
  // The measurement-value extension, owned; absent by default.
  std::unique_ptr<TMEMClass_MesValueExtension> MesValExt;

  // The extension, created empty on first use.
  TMEMClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear() { MesValExt.reset(); }
  // Field index, text and a copy of the source's extension (none when it has none).
  void AssignClass(const TMEMClass_RecordValue& Source);

 private:
  friend class TMEMClass_RecordValues;
  quint16 FFieldIndex = 0;
  TMEMClass_RecordValues* FOwner = nullptr;  // not owned
};

// The run-time value list of one row, in insertion order; it owns its values.
// Beside the list it keeps a lookup index by field number, built on demand for
// rows with more than a few values and no longer valid after any change of the list's field
// numbers. Like the row, it is used by one thread at a time.
//
// A row's first few values live in slots inside the list itself (most rows have
// only a few values, and a table holds many rows), further ones in blocks of slots
// on the heap (8, then twice as many per block up to 64), kept until the list goes:
// a wide row costs a few allocations, not one per value. A value keeps its address
// until it is freed, wherever it lives: the list is never moved or copied.
class TMEMClass_RecordValues {
 public:
  TMEMClass_RecordValues() = default;
  TMEMClass_RecordValues(const TMEMClass_RecordValues&) = delete;
  TMEMClass_RecordValues& operator=(const TMEMClass_RecordValues&) = delete;
  ~TMEMClass_RecordValues();

  qint32 Count() const { return static_cast<qint32>(FItems.Size()); }
  // The value at a list position; a position outside the list raises the list
  // index error.
  TMEMClass_RecordValue* At(qint32 AIndex) const;

  // A new value with field index 0, an empty text and no extension, appended.
  TMEMClass_RecordValue* AppendRecordValue();
  TMEMClass_RecordValue* AppendRecordValue(quint16 AFieldIndex, const QString& AValue);
  TMEMClass_RecordValue* AppendRecordValue(quint16 AFieldIndex, QString&& AValue);
  // The same with a plain decimal text kept as its number (TRecordValueText::SetDecimalText),
  // any other text as a text.
  TMEMClass_RecordValue* AppendDecimalValue(quint16 AFieldIndex, QStringView AValue);
  // The same with the number and decimals the text was read as (ReadDecimalText).
  TMEMClass_RecordValue* AppendDecimalNumber(quint16 AFieldIndex, double ANumber, qint32 ADecimals);
  // The first value of the field; none for an index outside 0..65535 (so -1
  // never matches).
  TMEMClass_RecordValue* GetRecordValue(qint32 AIndex) const;
  // That value, or a new one appended with the field index and an empty text.
  TMEMClass_RecordValue* RecordValueNeeded(quint16 AIndex);
  // Frees the first value of the field; nothing when there is none.
  void RemoveRecordValue(qint32 AIndex);
  // Frees the value at a list position.
  void AtFree(qint32 AIndex);
  void Clear();
  // Frees the own values, then appends a copy of every source value in order.
  void AssignClass(const TMEMClass_RecordValues& Source);
  // Gives every value, in list order, the field index AMap returns for its
  // current one; a value for which it returns a negative number is freed.
  template <class F>
  void RemapFieldIndexes(F AMap) {
    size_t kept = 0;
    for (size_t i = 0; i < FItems.Size(); ++i) {
      TMEMClass_RecordValue* v = FItems[i];
      const qint64 to = AMap(v->FFieldIndex);
      if (to < 0) {
        FreeValue(v);
        continue;
      }
      v->FFieldIndex = static_cast<quint16>(to);
      FItems[kept++] = v;
    }
    FItems.Truncate(kept);
    InvalidateIndex();
  }

  // The mark of TRecordValueWatch for the list (values added or freed, field numbers
  // changed); readers on several threads may set it.
  void Watch() const {
    if (!Watched()) std::atomic_ref<bool>(FWatched).store(true, std::memory_order_relaxed);
  }
  bool Watched() const { return std::atomic_ref<bool>(FWatched).load(std::memory_order_relaxed); }

  // Asks the memory for the list and the values held inside it, for a walk over many
  // rows that reaches this one soon (a hint only: nothing is read).
  void Prefetch() const {
    const char* at = reinterpret_cast<const char*>(this);
    for (size_t b = 0; b < sizeof(*this) - sizeof(FSlots) + 2 * sizeof(TSlot); b += 64) __builtin_prefetch(at + b);
  }

  // Iterators over the values (TMEMClass_RecordValue*), in list order.
  auto begin() const { return FItems.Data(); }
  auto end() const { return FItems.Data() + FItems.Size(); }

 private:
  friend class TMEMClass_RecordValue;
  // Rows with at most this many values are searched from the front.
  static constexpr size_t kLinearSearchLimit = 8;
  // Values (and list places) held inside the list. Three: a chart's point rows hold two,
  // a data sequence's rows three, and every walk over a long table reads the whole of
  // each row, so a slot most rows leave empty costs every walk; a fourth value takes a
  // small block.
  static constexpr size_t kSlots = 3;

  // The list of the values in order: the first places inside, more on the heap.
  class TValueRefs {
   public:
    TValueRefs() = default;
    TValueRefs(const TValueRefs&) = delete;
    TValueRefs& operator=(const TValueRefs&) = delete;
    ~TValueRefs() {
      if (FData != FInline) delete[] FData;
    }
    size_t Size() const { return FSize; }
    TMEMClass_RecordValue* const* Data() const { return FData; }
    TMEMClass_RecordValue*& operator[](size_t I) { return FData[I]; }
    TMEMClass_RecordValue* operator[](size_t I) const { return FData[I]; }
    void Reserve(size_t ACapacity);
    void PushBack(TMEMClass_RecordValue* AValue) {
      if (FSize == FCapacity) Reserve(size_t(FCapacity) * 2);
      FData[FSize++] = AValue;
    }
    void Erase(size_t AIndex);
    void Truncate(size_t ASize) { FSize = quint32(ASize); }

   private:
    // A row holds at most one value per field index, 65,536 in all: 32 bits count them.
    TMEMClass_RecordValue* FInline[kSlots];
    TMEMClass_RecordValue** FData = FInline;
    quint32 FSize = 0;
    quint32 FCapacity = kSlots;
  };

  TMEMClass_RecordValue* Append(TMEMClass_RecordValue* AValue);
  // A new blank value in a free slot, inside or in a block (not yet listed).
  TMEMClass_RecordValue* NewValue();
  void FreeValue(TMEMClass_RecordValue* AValue);
  qint32 PositionOf(qint32 AIndex) const;
  void RebuildIndex() const;
  void InvalidateIndex() {
    FIndexValid = false;
    NoteChange();
  }
  void NoteChange() const {
    if (Watched()) TRecordValueWatch::NoteChange();
  }

  // Room for field numbers 0 to APlaces - 1 in the index, the places added holding -1.
  void PositionPlaces(size_t APlaces) const;

  // The list's head and the first slots lie together in as few cache lines as they
  // fit: every walk over a table's rows reads them, and a row is made by the ten
  // thousand (the blocks of slots go before the slots for that, too).
  TValueRefs FItems;
  // Field number -> list position of its first value, -1 when it has none; valid for
  // FPositionPlaces field numbers while FIndexValid (kept, not freed, when it is not).
  mutable std::unique_ptr<qint32[]> FPositions;
  mutable quint32 FPositionPlaces = 0;
  mutable bool FIndexValid = false;
  // Bit n: slot n holds a value.
  quint8 FSlotsUsed = 0;
  mutable bool FWatched = false;
  // The heap blocks of slots, the newest first.
  struct TValueBlock;
  TValueBlock* FBlocks = nullptr;
  struct TSlot {
    alignas(TMEMClass_RecordValue) unsigned char Bytes[sizeof(TMEMClass_RecordValue)];
  };
  TSlot FSlots[kSlots];
};

// One value as the row's enumerator hands it out.
struct TReadGRecValue {
  qint32 FieldIndex = -1;
  QString Value;
  // The value's own extension (not a copy); none when it has none.
  TMEMClass_MesValueExtension* ValueExt = nullptr;
};

class TVClass_MesValueExtension;

// The persisted form of one value (exists while a row is written or compared).
class TVClass_RecordValue : public TV_Vardok {
  VARDOK_CLASS(TVClass_RecordValue, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_RecordValue)

 public:
  // Declares properties 1 and 2 only: a stored extension (child 3) is dropped on load.
  void InitProperties() override;

  quint16 FieldIndex() const { return GetPVWord16(1); }
  void SetFieldIndex(quint16 V) { SetPVWord16(1, V); }
  QString Value() const { return GetPVString(2); }
  void SetValue(const QString& V) { SetPVString(2, V); }

  // Child 3, declared when missing.
  TVClass_MesValueExtension* MesValueExtensionNeed();
  void MesValueExtensionClear() { FreeObject(3); }
};

// The persisted value list of a row: a collection of TVClass_RecordValue items.
class TVClass_RecordValues : public TV_Vardok {
  VARDOK_CLASS(TVClass_RecordValues, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};
