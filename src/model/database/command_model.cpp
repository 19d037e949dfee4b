/*
 * Keeps the rows and field definitions of database commands in memory and checks the columns that
 * read commands have delivered. A row stores its values as text in a vector sorted by field
 * number; the integer, date and time stamp setters go through SetStringValue, and the typed
 * getters parse the text again at each call. Row lists and table definitions own their items and
 * copy them one by one, so a copy shares no item with its source. The checks on a read command set
 * go from a command's target through TargetTable and GetFieldValues to sorted lists of distinct
 * texts, so they judge the rows the target table holds at the time of the call.
 */
#include "model/database/command_model.h"

#include <algorithm>
#include <cmath>

#include "core/date_text.h"
#include "core/identifiers.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "framework/persistent/tv_vardok.h"
#include "model/database/table_interfaces.h"

namespace {

// ASCII digits only: QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the leading number of a text: sign, digits, "." and digits, and an
// exponent only when digits follow it. 0 when the text does not begin with one.
qsizetype LeadingNumberLength(QStringView s) {
  // Traced: "12.5e3kg" gives 6, "3e+" gives 1 because the exponent has no digits, and "-." gives
  // 0.
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  qsizetype digits = 0;
  while (i < n && IsDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == u'.') {
    ++i;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits on either side of the point will do, so ".5" counts as a number while a lone sign or
  // point does not.
  if (digits == 0) return 0;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    // The exponent is scanned with an index of its own, so that i stays at the end of the mantissa
    // when no digit follows.
    qsizetype j = i + 1;
    if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
    if (j < n && IsDigit(s[j])) {
      while (j < n && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The distinct texts of one column of a read target, sorted ordinally.
std::unique_ptr<TSortedStringList<>> DistinctValues(const QStringList& AValues) {
  auto list = CreateSortedStringList();
  for (const QString& v : AValues) list->Add(v);
  return list;
}

}  // namespace

// ---- TVDO_DF_ColEntries ---------------------------------------------------------------------

namespace {
bool KeyBefore(const TVDO_DF_ColEntries::TEntry& AEntry, qint32 AKey) { return AEntry.Key < AKey; }
}  // namespace

// Keeps FEntries strictly ascending by key, one entry per key; the binary searches and both
// comparisons rely on that order. An existing key has its value replaced. An empty value would be
// stored as it is; SetStringValue is what keeps those out.
void TVDO_DF_ColEntries::insert(qint32 AKey, const QString& AValue) {
  // A full row grows by half (at least four entries), not to twice its size: a command holds
  // many rows, each with the room it kept (ten values take twelve places, not sixteen).
  const auto makeRoom = [this] {
    const size_t capacity = FEntries.capacity();
    // Room grows from 0 to 8, then 12, then 18.
    if (FEntries.size() == capacity) FEntries.reserve(capacity == 0 ? 8 : capacity + std::max<size_t>(4, capacity / 2));
  };
  // Columns filled in ascending order end here, without a search or any entry being moved.
  if (FEntries.empty() || FEntries.back().Key < AKey) {
    makeRoom();
    FEntries.push_back(TEntry{AKey, AValue});
    return;
  }
  const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), AKey, KeyBefore);
  if (at != FEntries.end() && at->Key == AKey) {
    at->Value = AValue;
    return;
  }
  // The position is kept as an index because makeRoom may reallocate the vector, which would leave
  // the iterator dangling.
  const auto place = at - FEntries.begin();
  makeRoom();
  FEntries.insert(FEntries.begin() + place, TEntry{AKey, AValue});
}

// Returns the number of entries removed, 0 or 1; a missing key is no error.
qsizetype TVDO_DF_ColEntries::remove(qint32 AKey) {
  const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), AKey, KeyBefore);
  if (at == FEntries.end() || at->Key != AKey) return 0;
  FEntries.erase(at);
  return 1;
}

TVDO_DF_ColEntries::const_iterator TVDO_DF_ColEntries::constFind(qint32 AKey) const {
  const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), AKey, KeyBefore);
  return at != FEntries.end() && at->Key == AKey ? const_iterator(&*at) : cend();
}

// A missing key gives a null string.
QString TVDO_DF_ColEntries::value(qint32 AKey) const {
  const const_iterator at = constFind(AKey);
  return at == cend() ? QString() : at.value();
}

bool TVDO_DF_ColEntries::operator==(const TVDO_DF_ColEntries& AOther) const {
  return std::equal(FEntries.begin(), FEntries.end(), AOther.FEntries.begin(),
                    AOther.FEntries.end(), [](const TEntry& a, const TEntry& b) {
                      return a.Key == b.Key && a.Value == b.Value;
                    });
}

bool TVDO_DF_ColEntries::operator==(const QMap<qint32, QString>& AOther) const {
  // Equal sizes are checked first so that the map's iterator cannot run past its end in the loop.
  if (size() != AOther.size()) return false;
  auto other = AOther.cbegin();
  // Both sides ascend by key, so walking them in step compares them without any lookup.
  for (const TEntry& e : FEntries) {
    if (e.Key != other.key() || e.Value != other.value()) return false;
    ++other;
  }
  return true;
}

// ---- TVDO_DF_DataRecord ---------------------------------------------------------------------

void TVDO_DF_DataRecord::Assign(const TVDO_DF_DataRecord& Source) {
  // Copying onto itself would be harmless here; the same test in the list versions of Assign is
  // essential, as they empty the target first.
  if (&Source == this) return;
  RecID = Source.RecID;
  ColEntries = Source.ColEntries;
}

// An empty text removes the entry, so a field set to empty and one never set look the same to
// readers and to the comparisons.
void TVDO_DF_DataRecord::SetStringValue(qint32 FieldNr, const QString& AString) {
  if (AString.isEmpty())
    ColEntries.remove(FieldNr);
  else
    ColEntries.insert(FieldNr, AString);
}

QString TVDO_DF_DataRecord::GetStringValue(qint32 FieldNr) const {
  return ColEntries.value(FieldNr);
}

// Zero is stored as "0" and keeps its entry, unlike a zero date or time stamp, which removes it.
void TVDO_DF_DataRecord::SetIntValue(qint32 FieldNr, qint32 IntValue) {
  SetStringValue(FieldNr, QString::number(IntValue));
}

qint32 TVDO_DF_DataRecord::GetIntValue(qint32 FieldNr) const {
  return StrParseInt(GetStringValue(FieldNr));
}

// Reads the number the text begins with and ignores the rest: "12,5" gives 12. Text without a
// leading number, and a number too large for a double such as "1e999", give 0.
double TVDO_DF_DataRecord::GetRealValue(qint32 FieldNr) const {
  const QString text = StrTrimBlanks(GetStringValue(FieldNr));
  const qsizetype n = LeadingNumberLength(text);
  if (n == 0) return 0;
  bool ok = false;
  const double v = QStringView(text).left(n).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

void TVDO_DF_DataRecord::SetDateValue(qint32 FieldNr, double NewValue) {
  // A date that cannot be written gives an empty text, which removes the entry.
  SetStringValue(FieldNr, NewValue == 0 ? QString() : StrFormatDateDMY(NewValue));
}

double TVDO_DF_DataRecord::GetDateValue(qint32 DateFieldNr) const {
  return StrParseDateDMY(GetStringValue(DateFieldNr));
}

// Zero stands for no time stamp and clears the field.
void TVDO_DF_DataRecord::SetTimeStamp(qint32 FieldNr, double NewValue) {
  SetStringValue(FieldNr, NewValue == 0 ? QString() : StrFormatDateTimeFull(NewValue));
}

double TVDO_DF_DataRecord::GetTimeStamp(qint32 FieldNr) const {
  return StrParseDateTimeDMY(GetStringValue(FieldNr));
}

// ---- TVDO_DF_DataRecords ----------------------------------------------------------------------

void TVDO_DF_DataRecords::Assign(const TVDO_DF_DataRecords& Source) {
  if (&Source == this) return;
  // The old rows are destroyed here, so pointers to them obtained earlier, for instance from
  // AppendRecord, become invalid.
  FreeAll();
  for (const auto& row : Source) {
    auto copy = std::make_unique<TVDO_DF_DataRecord>();
    copy->Assign(*row);
    Insert(std::move(copy));
  }
}

// ---- TVDO_DF_FldEntry and TVDO_DF_TabDef -------------------------------------------------------

bool TVDO_DF_FldEntry::IsFullMemo() const { return FldType == vardft_Memo && FldLen == 0; }

void TVDO_DF_TabDef::Assign(const TVDO_DF_TabDef& Source) {
  if (&Source == this) return;
  FreeAll();
  AppendFrom(Source);
}

void TVDO_DF_TabDef::AppendFrom(const TVDO_DF_TabDef& Source) {
  // Appending a list to itself copies the entries it had before.
  const qint32 n = Source.Count();
  // The count is taken once, before the loop: with a list appended to itself, a count read anew at
  // each step would grow with every insert and the loop would never end.
  for (qint32 i = 0; i < n; ++i) {
    const TVDO_DF_FldEntry* e = Source.At(i);
    Insert(std::make_unique<TVDO_DF_FldEntry>(e->FldName, e->FldType, e->FldLen, e->FldOpt,
                                              e->FldBDETyp, e->PhysIndex));
  }
}

// Searches in list order and returns the first match, or null. The list keeps ownership of the
// entry.
TVDO_DF_FldEntry* TVDO_DF_TabDef::FindField(const QString& AFldName) const {
  for (const auto& e : *this)
    if (StrSameTextAscii(e->FldName, AFldName)) return e.get();
  return nullptr;
}

// ---- TVDO_DF_ExecuteCommand ----------------------------------------------------------------------

TVDO_DF_DataRecord* TVDO_DF_ExecuteCommand::AppendRecord() {
  auto row = std::make_unique<TVDO_DF_DataRecord>(0);
  // The pointer is taken before the move, which leaves row empty. DataRecords owns the record; the
  // caller only fills it.
  TVDO_DF_DataRecord* result = row.get();
  DataRecords.Insert(std::move(row));
  return result;
}

// ---- TVDO_DF_ReadCommandSet2 ------------------------------------------------------------------------

IVardokTable* TVDO_DF_ReadCommandSet2::TargetTable(qint32 ReadCmdID) const {
  TV_Vardok* target = CommandSet.At(ReadCmdID)->FTable;
  IVardokTable* table = nullptr;
  if (target) {
    target->NeedSupports(table);
    return table;
  }
  // A command without target fails like a target without the interface.
  throw EVardokError::CreateStr(QStringLiteral("iError: ") + QLatin1String(IVardokTable::IID));
}

void TVDO_DF_ReadCommandSet2::GetFieldValues(qint32 ReadCmdID, qint32 FieldNr,
                                             QStringList& List) const {
  // Emptied first, so TestRelation can reuse one list for both columns.
  List.clear();
  const IVardokTable* table = TargetTable(ReadCmdID);
  const qint32 n = table->GetRecordCount();
  List.reserve(n);
  for (qint32 i = 0; i < n; ++i) List.append(table->GetRecord_Intf(i)->GetValue(FieldNr));
}

void TVDO_DF_ReadCommandSet2::CheckUniqueEntries(qint32 ReadCmdID, qint32 FldID,
                                                 const QString& TblName,
                                                 const QString& FldName) const {
  QStringList values;
  GetFieldValues(ReadCmdID, FldID, values);
  // Repeated texts collapse in the distinct list, so a smaller count reveals them: A, B, A gives 2
  // against 3 rows and raises the error.
  if (DistinctValues(values)->Count() != values.size())
    throw EVardokError::CreateResFmt(1904, {TblName, FldName});
}

// Compares two columns as sets of texts, however often a value occurs. 0 means equal sets, 1 that
// ErrorEntry is missing from the second column, 2 that it is missing from the first. Only the
// first difference in sort order is reported, and the first column is tested first: A, B against
// B, C returns 1 with A, and C goes unmentioned.
qint32 TVDO_DF_ReadCommandSet2::TestRelation(qint32 ReadCmdID1, qint32 FldID1, qint32 ReadCmdID2,
                                             qint32 FldID2, QString& ErrorEntry) const {
  QStringList values;
  GetFieldValues(ReadCmdID1, FldID1, values);
  const auto list1 = DistinctValues(values);
  GetFieldValues(ReadCmdID2, FldID2, values);
  const auto list2 = DistinctValues(values);
  ErrorEntry.clear();
  for (qint32 i = 0; i < list1->Count(); ++i) {
    if (!list2->Contains(list1->Strings(i))) {
      ErrorEntry = list1->Strings(i);
      return 1;
    }
  }
  for (qint32 i = 0; i < list2->Count(); ++i) {
    if (!list1->Contains(list2->Strings(i))) {
      ErrorEntry = list2->Strings(i);
      return 2;
    }
  }
  return 0;
}
