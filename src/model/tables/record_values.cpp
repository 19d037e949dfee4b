#include "model/tables/record_values.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <new>

#include "core/exact_powers.h"
#include "core/messages.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_RecordValue, TV_Vardok, 331,
                       {1, "FieldIndex", "TV_PropertyWord16"},
                       {2, "Value", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_RecordValues, TV_Vardok, 332,
                       {0, "RecordValue", "TVClass_RecordValue"})

namespace {
// Display texts of the sentinel codes.
constexpr quint16 kNotMeasuredMsg = 5497;  // -77: "X"
constexpr quint16 kNotTestedMsg = 6771;    // -88: "n.t."
constexpr quint16 kNotDetectedMsg = 6773;  // -99: "n.d."
constexpr quint16 kNotAnalysedMsg = 6774;  // 0: "n.a."
}  // namespace

// ---- TRecordValueText ---------------------------------------------------------------------

void TRecordValueText::SetFixed(double ANumber, qint32 ADecimals) {
  NoteChange();
  FText.clear();
  FDecimals = ADecimals;
  // Rounded once here, most numbers are read as they are kept: rows are read more
  // often than written (statistics, normalisation, drawing).
  if (StrFixedShortNumber(ANumber, ADecimals, FNumber)) {
    FForm = kFixedRead;
    return;
  }
  FNumber = ANumber;
  FForm = kFixed;
}

void TRecordValueText::SetFixedWhole(double AWhole, qint32 ADecimals) {
  const double whole = std::fabs(AWhole);
  if (ADecimals < 0 || ADecimals > 22 || !(whole >= 1 && whole < 1e14)) {
    SetFixed(AWhole / std::pow(10.0, ADecimals), ADecimals);
    return;
  }
  // What SetFixed keeps of the quotient: rounding it to the decimals gives the same whole
  // number again (StrFixedShortNumber), and so the same quotient.
  NoteChange();
  FText.clear();
  FDecimals = ADecimals;
  FNumber = AWhole / kExactPowersOfTen[size_t(ADecimals)];
  FForm = kFixedRead;
}

void TRecordValueText::SetShort(double ANumber) {
  NoteChange();
  FText.clear();
  FNumber = ANumber;
  FForm = kShort;
}

namespace {
// StrFormatFloatShort's text of a number whose shortest exact text has at most 12
// significant digits and no exponent form in the short text (1e-4 <= |x| < 1e12):
// the 12-digit rounding is then those digits. Empty for any other number.
QString ShortRealText(double AValue) {
  if (!std::isfinite(AValue) || AValue == 0.0) return QString();
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(AValue), std::chars_format::scientific);
  if (res.ec != std::errc()) return QString();
  char digits[24];
  int n = 0;
  const char* at = buf;
  for (; at < res.ptr && *at != 'e'; ++at)
    if (*at != '.') {
      if (n == 12) return QString();
      digits[n++] = *at;
    }
  int exponent = 0;
  if (at == res.ptr || std::from_chars(at + 1 + (at[1] == '+'), res.ptr, exponent).ec != std::errc()) return QString();
  while (n > 1 && digits[n - 1] == '0') --n;
  const int e = exponent + 1;  // the value is 0.digits x 10^e
  if (e < -3 || e > 12) return QString();
  char out[40];
  int o = 0;
  if (AValue < 0) out[o++] = '-';
  if (e <= 0) {
    out[o++] = '0';
    out[o++] = '.';
    for (int i = 0; i < -e; ++i) out[o++] = '0';
    for (int i = 0; i < n; ++i) out[o++] = digits[i];
  } else if (n <= e) {
    for (int i = 0; i < n; ++i) out[o++] = digits[i];
    for (int i = n; i < e; ++i) out[o++] = '0';
  } else {
    for (int i = 0; i < n; ++i) {
      if (i == e) out[o++] = '.';
      out[o++] = digits[i];
    }
  }
  return QString::fromLatin1(out, o);
}

// Whether the short text of x reads as x itself: true when x is j / 10^n for a whole j
// below 10^12 and at least 1e-4 away from zero. The division of exact operands is
// correctly rounded, so the decimal j / 10^n (at most 12 digits) reads as x; a double's
// spacing is far finer than 12 digits', so the 12-digit rounding the short text makes is
// that very decimal. Only the most decimals n (at most 15) that keep j below 10^12 need
// trying: a decimal of fewer is one of them with zeros appended. Zero's text "0" reads
// as +0.
bool ShortTextIsNumber(double x, double& AValue) {
  if (x == 0.0) {
    AValue = 0.0;
    return true;
  }
  const double a = std::fabs(x);
  if (!(a >= 1e-4) || a >= 1e12) return false;
  size_t n = 15;
  while (n > 0 && a * kExactPowersOfTen[n] >= 1e12) --n;
  const double j = std::round(a * kExactPowersOfTen[n]);
  if (j >= 1e12 || j / kExactPowersOfTen[n] != a) return false;
  AValue = x;
  return true;
}
}  // namespace

bool TRecordValueText::SetDecimalText(QStringView AText) {
  double number = 0;
  qint32 decimals = 0;
  if (!ReadDecimalText(AText, number, decimals)) return false;
  // The number is what the text reads as, and stays so when the text is made.
  SetDecimalNumber(number, decimals);
  return true;
}

bool TRecordValueText::ReadDecimalText(QStringView AText, double& ANumber, qint32& ADecimals) {
  qsizetype end = 0;
  double number = 0;
  qint32 decimals = 0;
  if (!ReadDecimalAtFront(AText, end, number, decimals) || end != AText.size()) return false;
  ANumber = number;
  ADecimals = decimals;
  return true;
}

bool TRecordValueText::ReadDecimalAtFront(QStringView AText, qsizetype& AEnd, double& ANumber, qint32& ADecimals) {
  // Below 10^14 a decimal's digits over an exact power of ten are the double nearest
  // it, and the fixed writer gives those digits back with as many decimals.
  constexpr qint32 kMaxDigits = 14;
  const char16_t* p = AText.utf16();
  const qsizetype n = AText.size();
  qsizetype i = n > 0 && p[0] == u'-' ? 1 : 0;
  const qsizetype first = i;
  quint64 digits = 0;
  qint32 count = 0;
  for (; i < n && p[i] >= u'0' && p[i] <= u'9'; ++i, ++count) {
    if (count == kMaxDigits) return false;
    digits = digits * 10 + (p[i] - u'0');
  }
  if (count == 0 || (count > 1 && p[first] == u'0') || i >= n || p[i] != u'.') return false;
  const qsizetype point = i++;
  for (; i < n && p[i] >= u'0' && p[i] <= u'9'; ++i, ++count) {
    if (count == kMaxDigits) return false;
    digits = digits * 10 + (p[i] - u'0');
  }
  const qsizetype decimals = i - point - 1;
  if (decimals == 0 || (first == 1 && digits == 0)) return false;
  const double value = double(digits) / kExactPowersOfTen[size_t(decimals)];
  AEnd = i;
  ANumber = first == 1 ? -value : value;
  ADecimals = qint32(decimals);
  return true;
}

namespace {
// The texts of numbers kept as what they read as are made under one of a few locks,
// picked by the value's address.
std::mutex& FixedReadTextLock(const void* AValue) {
  static std::array<std::mutex, 64> locks;
  return locks[(reinterpret_cast<std::uintptr_t>(AValue) / alignof(std::max_align_t)) % locks.size()];
}
}  // namespace

void TRecordValueText::MakeFixedReadText() const {
  std::lock_guard<std::mutex> lock(FixedReadTextLock(this));
  if (Form() != kFixedRead) return;
  FText = StrFormatFloatFixed(FNumber, FDecimals);
  FNoNumber = false;
  // The text and the number it reads as: readers that see the form see the text.
  std::atomic_ref<quint8>(FForm).store(kTextNumber, std::memory_order_release);
}

void TRecordValueText::MakeText() const {
  // A number kept as what its text reads as whose text another thread made since this
  // one looked has it once the lock is passed: its form went from kFixedRead to
  // kTextNumber, and only it changes so.
  if (const quint8 form = Form(); form == kFixedRead || form < kFixed) {
    MakeFixedReadText();
    return;
  }
  if (FForm == kFixed) {
    FText = StrFormatFloatFixed(FNumber, FDecimals);
  } else {
    // Most numbers are short: their text straight from the shortest digits.
    FText = ShortRealText(FNumber);
    if (FText.isEmpty()) FText = StrFormatFloatShort(FNumber);
  }
  FForm = kText;
}

double TRecordValueText::Number(bool& AOk) const {
  const quint8 form = Form();
  // A number kept as what its text reads as, whether its text was made or not.
  if (form == kFixedRead) {
    AOk = true;
    return FNumber;
  }
  // A fixed or short number is read without writing its text, which may never be asked for.
  if (double v = 0; (form == kFixed && StrFixedTextNumber(FNumber, FDecimals, v)) ||
                    (form == kShort && ShortTextIsNumber(FNumber, v))) {
    AOk = true;
    return v;
  }
  if (form != kTextNumber) {
    const QString& text = Text();
    // The plain texts numbers are written as are read the quick way (the same number).
    double v = 0;
    AOk = StrParsePlainFloat(text, v);
    if (!AOk) v = StrParseFloatOk(text, AOk);
    FNumber = v;
    FNoNumber = !AOk;
    FForm = kTextNumber;
  }
  AOk = !FNoNumber;
  return FNumber;
}

// ---- TMEMClass_RecordValue ----------------------------------------------------------------

TMEMClass_RecordValue::~TMEMClass_RecordValue() = default;

void TMEMClass_RecordValue::SetFieldIndex(quint16 AFieldIndex) {
  if (AFieldIndex == FFieldIndex) return;
  FFieldIndex = AFieldIndex;
  if (FOwner) FOwner->InvalidateIndex();
}

TMEMClass_MesValueExtension* TMEMClass_RecordValue::MesValueExtensionNeed() {
  if (!MesValExt) MesValExt = std::make_unique<TMEMClass_MesValueExtension>();
  return MesValExt.get();
}

void TMEMClass_RecordValue::AssignClass(const TMEMClass_RecordValue& Source) {
  if (&Source == this) return;
  SetFieldIndex(Source.FFieldIndex);
  Value = Source.Value;
  MesValExt.reset();
  if (Source.MesValExt) MesValueExtensionNeed()->Assign(*Source.MesValExt);
}

// ---- TMEMClass_RecordValues ---------------------------------------------------------------

// A block of slots on the heap: bit n of Used tells that slot n holds a value.
struct TMEMClass_RecordValues::TValueBlock {
  TValueBlock* Next = nullptr;
  quint32 Capacity = 0;
  quint64 Used = 0;
  TSlot* Slots() { return reinterpret_cast<TSlot*>(this + 1); }
  bool Holds(const TMEMClass_RecordValue* AValue) {
    const auto* at = reinterpret_cast<const unsigned char*>(AValue);
    const auto* first = Slots()[0].Bytes;
    return at >= first && at < first + size_t(Capacity) * sizeof(TSlot);
  }
  quint64 Full() const { return Capacity == 64 ? ~quint64(0) : (quint64(1) << Capacity) - 1; }
};

TMEMClass_RecordValues::~TMEMClass_RecordValues() {
  Clear();
  while (FBlocks) {
    TValueBlock* next = FBlocks->Next;
    ::operator delete(FBlocks);
    FBlocks = next;
  }
}

void TMEMClass_RecordValues::TValueRefs::Reserve(size_t ACapacity) {
  if (ACapacity <= FCapacity) return;
  auto* data = new TMEMClass_RecordValue*[ACapacity];
  std::copy(FData, FData + FSize, data);
  if (FData != FInline) delete[] FData;
  FData = data;
  FCapacity = quint32(ACapacity);
}

void TMEMClass_RecordValues::TValueRefs::Erase(size_t AIndex) {
  std::copy(FData + AIndex + 1, FData + FSize, FData + AIndex);
  --FSize;
}

TMEMClass_RecordValue* TMEMClass_RecordValues::NewValue() {
  for (size_t i = 0; i < kSlots; ++i)
    if (!(FSlotsUsed & (1u << i))) {
      FSlotsUsed = quint8(FSlotsUsed | (1u << i));
      return new (FSlots[i].Bytes) TMEMClass_RecordValue();
    }
  static_assert(sizeof(TValueBlock) % alignof(TMEMClass_RecordValue) == 0);
  TValueBlock* block = FBlocks;
  while (block && block->Used == block->Full()) block = block->Next;
  if (!block) {
    // The first block small: most rows that outgrow the slots hold a value or two more.
    const quint32 capacity = FBlocks ? std::min<quint32>(64, FBlocks->Capacity * 2) : 4;
    void* raw = ::operator new(sizeof(TValueBlock) + size_t(capacity) * sizeof(TSlot));
    block = new (raw) TValueBlock();
    block->Capacity = capacity;
    block->Next = FBlocks;
    FBlocks = block;
  }
  const int slot = std::countr_one(block->Used);
  TMEMClass_RecordValue* v = new (block->Slots()[slot].Bytes) TMEMClass_RecordValue();
  block->Used |= quint64(1) << slot;
  return v;
}

void TMEMClass_RecordValues::FreeValue(TMEMClass_RecordValue* AValue) {
  NoteChange();
  const auto* at = reinterpret_cast<const unsigned char*>(AValue);
  const auto* first = FSlots[0].Bytes;
  if (at >= first && at < first + sizeof(FSlots)) {
    AValue->~TMEMClass_RecordValue();
    FSlotsUsed = quint8(FSlotsUsed & ~(1u << size_t((at - first) / sizeof(TSlot))));
    return;
  }
  for (TValueBlock* block = FBlocks; block; block = block->Next)
    if (block->Holds(AValue)) {
      AValue->~TMEMClass_RecordValue();
      block->Used &= ~(quint64(1) << size_t((at - block->Slots()[0].Bytes) / sizeof(TSlot)));
      return;
    }
}

TMEMClass_RecordValue* TMEMClass_RecordValues::At(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex, Count());
  return FItems[static_cast<size_t>(AIndex)];
}

TMEMClass_RecordValue* TMEMClass_RecordValues::Append(TMEMClass_RecordValue* AValue) {
  NoteChange();
  AValue->FOwner = this;
  const quint16 field = AValue->FFieldIndex;
  try {
    FItems.PushBack(AValue);
  } catch (...) {
    FreeValue(AValue);
    throw;
  }
  if (FIndexValid) {
    // Keep a built index in step: the first value of a field wins.
    if (field >= FPositionPlaces) PositionPlaces(size_t(field) + 1);
    if (FPositions[field] < 0) FPositions[field] = Count() - 1;
  }
  return AValue;
}

TMEMClass_RecordValue* TMEMClass_RecordValues::AppendRecordValue() { return Append(NewValue()); }

TMEMClass_RecordValue* TMEMClass_RecordValues::AppendRecordValue(quint16 AFieldIndex,
                                                                 const QString& AValue) {
  TMEMClass_RecordValue* v = NewValue();
  v->FFieldIndex = AFieldIndex;
  v->Value = AValue;
  return Append(v);
}

TMEMClass_RecordValue* TMEMClass_RecordValues::AppendRecordValue(quint16 AFieldIndex, QString&& AValue) {
  TMEMClass_RecordValue* v = NewValue();
  v->FFieldIndex = AFieldIndex;
  v->Value = std::move(AValue);
  return Append(v);
}

TMEMClass_RecordValue* TMEMClass_RecordValues::AppendDecimalValue(quint16 AFieldIndex, QStringView AValue) {
  TMEMClass_RecordValue* v = NewValue();
  v->FFieldIndex = AFieldIndex;
  if (!v->Value.SetDecimalText(AValue)) v->Value = AValue.toString();
  return Append(v);
}

TMEMClass_RecordValue* TMEMClass_RecordValues::AppendDecimalNumber(quint16 AFieldIndex, double ANumber,
                                                                   qint32 ADecimals) {
  TMEMClass_RecordValue* v = NewValue();
  v->FFieldIndex = AFieldIndex;
  v->Value.SetDecimalNumber(ANumber, ADecimals);
  return Append(v);
}

void TMEMClass_RecordValues::PositionPlaces(size_t APlaces) const {
  auto places = std::make_unique_for_overwrite<qint32[]>(APlaces);
  std::copy(FPositions.get(), FPositions.get() + FPositionPlaces, places.get());
  std::fill(places.get() + FPositionPlaces, places.get() + APlaces, -1);
  FPositions = std::move(places);
  FPositionPlaces = quint32(APlaces);
}

void TMEMClass_RecordValues::RebuildIndex() const {
  quint16 highest = 0;
  for (const TMEMClass_RecordValue* v : *this) highest = std::max(highest, v->FFieldIndex);
  std::fill(FPositions.get(), FPositions.get() + FPositionPlaces, -1);
  if (size_t(highest) + 1 > FPositionPlaces) PositionPlaces(size_t(highest) + 1);
  for (size_t i = 0; i < FItems.Size(); ++i) {
    qint32& pos = FPositions[FItems[i]->FFieldIndex];
    if (pos < 0) pos = static_cast<qint32>(i);
  }
  FIndexValid = true;
}

// Inline: every read of a value by its field comes here, most rows searched from the front.
inline qint32 TMEMClass_RecordValues::PositionOf(qint32 AIndex) const {
  if (AIndex < 0 || AIndex > 0xFFFF) return -1;
  if (FItems.Size() <= kLinearSearchLimit) {
    for (size_t i = 0; i < FItems.Size(); ++i)
      if (FItems[i]->FFieldIndex == AIndex) return static_cast<qint32>(i);
    return -1;
  }
  if (!FIndexValid) RebuildIndex();
  return size_t(AIndex) < FPositionPlaces ? FPositions[size_t(AIndex)] : -1;
}

TMEMClass_RecordValue* TMEMClass_RecordValues::GetRecordValue(qint32 AIndex) const {
  const qint32 pos = PositionOf(AIndex);
  return pos >= 0 ? FItems[size_t(pos)] : nullptr;
}

TMEMClass_RecordValue* TMEMClass_RecordValues::RecordValueNeeded(quint16 AIndex) {
  if (TMEMClass_RecordValue* v = GetRecordValue(AIndex)) return v;
  return AppendRecordValue(AIndex, QString());
}

void TMEMClass_RecordValues::RemoveRecordValue(qint32 AIndex) {
  const qint32 pos = PositionOf(AIndex);
  if (pos >= 0) AtFree(pos);
}

void TMEMClass_RecordValues::AtFree(qint32 AIndex) {
  if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex, Count());
  TMEMClass_RecordValue* v = FItems[size_t(AIndex)];
  FItems.Erase(size_t(AIndex));
  FreeValue(v);
  InvalidateIndex();
}

void TMEMClass_RecordValues::Clear() {
  for (size_t i = 0; i < FItems.Size(); ++i) FreeValue(FItems[i]);
  FItems.Truncate(0);
  InvalidateIndex();
}

void TMEMClass_RecordValues::AssignClass(const TMEMClass_RecordValues& Source) {
  if (&Source == this) return;
  Clear();
  FItems.Reserve(Source.FItems.Size());
  for (const TMEMClass_RecordValue* s : Source) {
    TMEMClass_RecordValue* v = NewValue();
    try {
      v->AssignClass(*s);
    } catch (...) {
      FreeValue(v);
      throw;
    }
    Append(v);
  }
}

// ---- Persisted values ---------------------------------------------------------------------

void TVClass_RecordValue::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(1);
  InitProperty<TV_PropertyString>(2);
}

TVClass_MesValueExtension* TVClass_RecordValue::MesValueExtensionNeed() {
  if (auto* ext = GetObjectAs<TVClass_MesValueExtension>(3)) return ext;
  InitVardokClass<TVClass_MesValueExtension>(3);
  return GetObjectAs<TVClass_MesValueExtension>(3);
}

void TVClass_RecordValues::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RecordValue::StaticClass());
}

void TVClass_RecordValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_RecordValue::StaticClass();
  CollectionOptions.OrderImportant = false;
}

// ---- Display and load interpretation of measurement values --------------------------------

void TVClass_Record::MakeInterpretation(const TVClass_FieldDefs* FieldDefs,
                                        TSVO_InterpretationTypes WhatToDo) {
  if (!FieldDefs || !WhatToDo.Contains(tsvo_DoInterpret)) return;
  const QChar decimalPoint = QLocale().decimalPoint().front();
  for (const auto& v : MEMValues) {
    const QString stored = v->Value;
    const qint32 field = v->FieldIndex();
    if (stored.isEmpty() || field >= FieldDefs->Count()) continue;
    const TVClass_FieldDef* def = FieldDefs->FieldDef(field);
    // Only measurement parameters of query results: a numeric field whose name is
    // a three-character descriptor, ":" and the parameter name.
    if (!def || !def->IsNumeric() || def->Field_Name().indexOf(QLatin1Char(':')) != 3) continue;

    QString t = stored;
    if (WhatToDo.Contains(tsvo_ReformatDecimals))
      t = StrFormatNumberDecimals(t, def->GetLayoutUnitSystemDisplayDecimals());
    if (WhatToDo.Contains(tsvo_ReplaceDecimalDelimiter)) t.replace(QLatin1Char('.'), decimalPoint);

    bool isNumber = false;
    const double number = StrParseFloatOk(stored, isNumber);
    if (!def->MesParamNegativeAllowed() && isNumber && CompareReals(number, 0.0) < 0) {
      const bool toNull = WhatToDo.Contains(tsvo_Make8899ToNull);
      qint64 code = 0;
      TryRound(number, code);
      switch (code) {
        case -77: t = toNull ? QStringLiteral("0") : GetMsgText(kNotMeasuredMsg); break;
        case -88: t = toNull ? QStringLiteral("0") : GetMsgText(kNotTestedMsg); break;
        case -99: t = toNull ? QStringLiteral("0") : GetMsgText(kNotDetectedMsg); break;
        case -66: t = toNull ? QStringLiteral("0") : QString(); break;
        default:
          // A value below the detection limit.
          if (WhatToDo.Contains(tsvo_NWGToNull)) {
            const qsizetype minus = t.indexOf(QLatin1Char('-'));
            if (minus >= 0) t = t.mid(minus + 1);
          } else if (!WhatToDo.Contains(tsvo_KeepNWG)) {
            t.replace(QLatin1Char('-'), QLatin1Char('<'));
          }
          break;
      }
    }
    v->Value = t;
    if (v->MesValExt) {
      const QString mesChar = v->MesValExt->MesChar();
      if (mesChar.startsWith(QLatin1Char('>')) || mesChar.startsWith(QLatin1Char('+')))
        v->Value = mesChar + t;
    }
  }
}

std::vector<quint8> TVClass_Record::MesLoadFieldSwitches(const TVClass_FieldDefs& AFieldDefs) {
  std::vector<quint8> switches(size_t(std::max(AFieldDefs.Count(), 0)), 0);
  for (qint32 f = 0; f < AFieldDefs.Count(); ++f) {
    const TVClass_FieldDef* def = AFieldDefs.FieldDef(f);
    if (!def || !def->IsNumeric()) continue;
    switches[size_t(f)] = quint8(kMesLoadNumeric | (def->EditExponent() ? kMesLoadExponent : 0) |
                                 (def->MesParamNegativeAllowed() ? kMesLoadNegatives : 0));
  }
  return switches;
}

void TVClass_Record::MakeMesLoadInterpretation(const TVClass_FieldDefs* AFieldDefs) {
  if (AFieldDefs) MakeMesLoadInterpretation(MesLoadFieldSwitches(*AFieldDefs));
}

void TVClass_Record::MakeMesLoadInterpretation(const std::vector<quint8>& AFieldSwitches) {
  for (const auto& v : MEMValues) {
    const qint32 field = v->FieldIndex();
    if (size_t(field) >= AFieldSwitches.size()) continue;
    const quint8 switches = AFieldSwitches[size_t(field)];
    // Only an exponent form or a mark below the detection limit changes a value.
    if (!(switches & kMesLoadNumeric) || (!(switches & kMesLoadExponent) && !v->MesValExt)) continue;
    if (v->Value.isEmpty()) continue;
    if (switches & kMesLoadExponent) {
      bool ok = false;
      const double number = StrParseFloatOk(v->Value.Text(), ok);
      // A text that is no number is left as it is.
      if (ok) v->Value = StrFormatFloatExponent(number);
    }
    // Inside the system a value below the detection limit is a negative number.
    if (!(switches & kMesLoadNegatives) && v->MesValExt && v->MesValExt->MesChar() == u"<" &&
        !v->Value.Text().startsWith(QLatin1Char('-')))
      v->Value.Edit().prepend(QLatin1Char('-'));
  }
}

bool TVClass_Record::MES_IsFieldSymbol(const QString& FieldContent) {
  bool ok = false;
  const double v = StrParseFloatOk(FieldContent, ok);
  return ok && (CompareReals(v, -88.0) == 0 || CompareReals(v, -99.0) == 0);
}

QString TVClass_Record::MES_GetSymbolString(double Value) {
  qint64 code = 0;
  if (!TryRound(Value, code)) return QString();
  switch (code) {
    case -99: return GetMsgText(kNotDetectedMsg);
    case -88: return GetMsgText(kNotTestedMsg);
    case 0: return GetMsgText(kNotAnalysedMsg);
    default: return QString();
  }
}
