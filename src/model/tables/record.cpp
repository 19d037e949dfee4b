/*
 * Holds one table row as a sparse list of values keyed by field index, MEMValues, and converts
 * them to and from text, numbers, dates and times. An empty text means that the field has no
 * entry: the setters remove the entry, and the getters read a missing one as empty, NaN or zero.
 * Set methods replace a field's value, while Add methods append and expect that the field has none
 * yet. For storing, BeforeTVStore copies the values into child 1 and AfterTVStore frees that copy;
 * AfterTVLoad fills MEMValues from it. Field names are resolved through the field definitions of
 * the enclosing table, so a row outside a table finds none.
 */
#include "model/tables/record.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "framework/persistent/item_blocks.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Record, TV_Vardok, 333,
                       {1, "RecordValues", "TVClass_RecordValues"},
                       {2, "RecordState", "TV_PropertyByte"},
                       {3, "RecordClassData", "TV_Vardok"})

namespace {
constexpr qint32 kTableClassID = 335;
constexpr qint32 kTableImage = 129;
constexpr qint32 kRecordImage = 506;

// Field indexes are kept as quint16. Without this test the cast would turn 65536 into 0, and the
// -1 of a failed name lookup into 65535.
bool IsStorableIndex(qint32 AFieldIndex) { return AFieldIndex >= 0 && AFieldIndex <= 0xFFFF; }

// Whole seconds of the time of day; -1 when the value cannot be decoded.
qint32 WholeSecondsOfDay(double Value) {
  // 01:30:05 gives 1 * 3600 + 30 * 60 + 5 = 5405. Fractions of a second are dropped, so half a
  // second past midnight still gives 0.
  TDateTimeParts parts;
  if (!TryDecodeDateTime(Value, parts)) return -1;
  return parts.Hour * 3600 + parts.Minute * 60 + parts.Second;
}
}  // namespace

// ---- Enumerator ---------------------------------------------------------------------------

bool TRecordValueEnumerator::MoveNext() {
  // Steps before it tests, so Current may be called only after MoveNext has answered true.
  ++FIndex;
  return FIndex < FRecord->ValueCount();
}

TReadGRecValue TRecordValueEnumerator::Current() const {
  // The extension is handed out as a bare pointer that the row still owns; it is null for a value
  // without one.
  const TMEMClass_RecordValue* v = FRecord->GetRecordValueAt(FIndex);
  return TReadGRecValue{v->FieldIndex(), v->Value.Text(), v->MesValExt.get()};
}

// ---- Life cycle ---------------------------------------------------------------------------

void TVClass_Record::InitProperties() {
  inherited::InitProperties();
  // Child 1 holds the persisted values only during a write, a comparison or a load;
  // AfterInitProperties frees it again, so a new row needs none.
  if (LoadedVardok()) InitVardokClass<TVClass_RecordValues>(1);
  // A new byte property holds 0, the state of a read row: rows are made by the
  // hundred thousand, and setting it again cost a search of the items.
  static_assert(trst_read == 0);
  InitProperty<TV_PropertyByte>(2);
}

// Builds by hand what InitProperties would set up, without calling it. A property added there must
// be added here too, and both kRoom and the reserved list size must grow with it.
std::unique_ptr<TVClass_Record> TVClass_Record::CreateNewRow(TV_Vardok* AParent, bool AShared) {
  // The row, its item list of one and its state property take one room: in the shared
  // block of a table's fill, else one allocation of their own. Every member has its
  // initialiser: the row is not zero-filled whole first (value initialisation would
  // write all of its half a kilobyte, value slots included).
  static const std::size_t kRoom = vardok_items::PlacedListSize(1, sizeof(TItemList::value_type)) +
                                   vardok_items::PlacedSize(TV_PropertyByte::StaticClass());
  std::unique_ptr<TVClass_Record> row;
  vardok_items::TItemBlock* block = nullptr;
  {
    // The room covers only the construction of the row object. Its block is fetched before the
    // scope ends, because the list and the state property are placed in the same block afterwards.
    vardok_items::TObjectRoom room(kRoom, AShared);
    row.reset(new TVClass_Record);
    block = room.Block();
  }
  row->ParentVardok = AParent;
  // What InitProperties declares without a stored node; the run-time members are
  // already as CreateRuntimeData sets them, and there is no child 1 to free.
  vardok_items::NewPlacedList(block, [&] { row->FItems.reserve(1); });
  std::unique_ptr<TV_Property> state(vardok_items::NewPlacedProperty(block, TV_PropertyByte::StaticClass()));
  // The ident is what GetObject(2) looks for; without it StateProperty would not find the state.
  // The value stays at its initial 0, which is trst_read.
  state->SetIdent(2);
  row->FItems.push_back(std::move(state));
  return row;
}

namespace {
// Property 2 when it is the byte property it is declared as; the state of every
// row is read and written often, so the general property access is the fallback.
TV_PropertyByte* StateProperty(const TVClass_Record* ARecord) {
  // The cast to TV_PropertyByte is made only after the class type has been compared. Null sends
  // the callers to the general access by property number.
  TV_Object* o = ARecord->GetObject(2);
  if (!o || !o->IsProperty()) return nullptr;
  auto* p = static_cast<TV_Property*>(o);
  return p->ClassType() == TV_PropertyByte::StaticClass() ? static_cast<TV_PropertyByte*>(p) : nullptr;
}
}  // namespace

namespace {
// The run-time members as a new row has them.
void ClearRunTimeMembers(TVClass_Record& ARow) {
  // State and SortID are not reset here, since they are not among the run-time members;
  // ResetAsNewRow sets both itself.
  ARow.MEMValues.Clear();
  ARow.RecordID = 0;
  ARow.RecordSelected = false;
  ARow.RecordLockType = rlockt_None;
  ARow.RecordReadOnlyType = rroyt_NotCalculated;
  ARow.VardokTag = nullptr;
}
}  // namespace

// Makes a used row look new without allocating. The checks come before the first change, so a row
// that is refused keeps its content. One item that is also the state property means that neither
// stored values nor class data hang on the row.
bool TVClass_Record::ResetAsNewRow(TV_Vardok* AParent) {
  if (!HoldsOnlyItems() || FItems.size() != 1) return false;
  TV_PropertyByte* state = StateProperty(this);
  if (!state || state->Watched()) return false;
  state->SetValue(trst_read);
  ClearRunTimeMembers(*this);
  SortID = 0;
  ParentVardok = AParent;
  return true;
}

TRecordState TVClass_Record::GetRecordState() const {
  if (const TV_PropertyByte* p = StateProperty(this)) return static_cast<TRecordState>(p->Value());
  return static_cast<TRecordState>(GetPVByte(2));
}

void TVClass_Record::SetRecordState(TRecordState V) {
  if (TV_PropertyByte* p = StateProperty(this))
    p->SetValue(V);
  else
    SetPVByte(2, V);
}

void TVClass_Record::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ClearRunTimeMembers(*this);
}

void TVClass_Record::FreeRuntimeData() {
  MEMValues.Clear();
  inherited::FreeRuntimeData();
}

void TVClass_Record::AfterInitProperties() {
  inherited::AfterInitProperties();
  FreeObject(1);
}

void TVClass_Record::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* src = dynamic_cast<const TVClass_Record*>(Source);
  // A source of another class passes on only what the inherited method takes.
  if (!src) return;
  RecordID = src->RecordID;
  // The state is a property, not a plain member, so it is copied through its accessors. VardokTag
  // is not taken over.
  SetRecordState(src->GetRecordState());
  RecordSelected = src->RecordSelected;
  RecordLockType = src->RecordLockType;
  RecordReadOnlyType = src->RecordReadOnlyType;
  MEMValues.AssignClass(src->MEMValues);
}

void TVClass_Record::BeforeTVStore() {
  inherited::BeforeTVStore();
  // A copy left in child 1 is reused but emptied first, or its old values would be stored next to
  // the current ones.
  auto* stored = GetObjectAs<TVClass_RecordValues>(1);
  if (!stored) {
    InitVardokClass<TVClass_RecordValues>(1);
    stored = GetObjectAs<TVClass_RecordValues>(1);
  }
  stored->FreeAll();
  try {
    for (const auto& v : MEMValues) {
      auto* item = stored->AddClassToCollection<TVClass_RecordValue>();
      item->SetFieldIndex(v->FieldIndex());
      // Text() also produces the text of a value that was set as a number, so the stored form is
      // always text.
      item->SetValue(v->Value.Text());
      if (v->MesValExt) item->MesValueExtensionNeed()->AssignMEM2ClassItems(*v->MesValExt);
    }
  } catch (...) {
    // An extension whose stamp is no valid date stops the write; leave no half-built copy.
    FreeObject(1);
    throw;
  }
}

void TVClass_Record::AfterTVStore() {
  FreeObject(1);
  inherited::AfterTVStore();
}

void TVClass_Record::AfterTVLoad() {
  inherited::AfterTVLoad();
  // A row loaded in place starts over: only the stored values and state count.
  MEMValues.Clear();
  RecordID = 0;
  const auto* stored = GetObjectAs<TVClass_RecordValues>(1);
  // Without stored values the row stays empty, as its old values were cleared above.
  if (!stored) return;
  for (qint32 i = 0; i < stored->Count(); ++i) {
    const auto* item = dynamic_cast<const TVClass_RecordValue*>(stored->CollectionItemClass(i));
    // AddValue skips empty texts and indexes outside 0 to 65535, so such stored items do not reach
    // the row.
    if (item) AddValue(item->FieldIndex(), item->Value());
  }
}

qint32 TVClass_Record::GetImageIndex() const {
  const TV_Vardok* data = GetRecordClassData();
  return data && data->IsClassType(kTableClassID) ? kTableImage : kRecordImage;
}

// Null both when there is no class data and when object 3 is a plain property.
TV_Vardok* TVClass_Record::GetRecordClassData() const {
  TV_Object* o = GetObject(3);
  return o && o->IsVardok() ? static_cast<TV_Vardok*>(o) : nullptr;
}

// The row takes ownership of the object. Passing null removes the class data instead of storing an
// empty slot.
void TVClass_Record::SetRecordClassData(std::unique_ptr<TV_Vardok> V) {
  if (V)
    SetObject(3, std::move(V));
  else
    FreeObject(3);
}

// ---- Position in the table ----------------------------------------------------------------

TVClass_FieldDefs* TVClass_Record::GetFieldDefs() const {
  // Null outside a table. The lookups by name and index rely on this and answer -1 or null
  // themselves.
  IVardokTable* table = nullptr;
  if (!ParentSupports(table)) return nullptr;
  return dynamic_cast<TVClass_FieldDefs*>(table->GetFieldDefs_Intf());
}

TV_Vardok* TVClass_Record::GetTableStructure() const {
  const TVClass_FieldDefs* defs = GetFieldDefs();
  return defs ? defs->ParentVardok : nullptr;
}

qint32 TVClass_Record::GetRecordIndex() const {
  IVardokTable* table = nullptr;
  if (!ParentVardok || !ParentSupports(table)) return -1;
  return ParentVardok->IndexOf(this);
}

// ---- Field lookups ------------------------------------------------------------------------

qint32 TVClass_Record::FindFieldIndex(const QString& FieldName) const {
  const TVClass_FieldDefs* defs = GetFieldDefs();
  return defs ? defs->FindFieldIndex(FieldName) : -1;
}

TVClass_FieldDef* TVClass_Record::FindFieldDef(const QString& FieldName) const {
  const TVClass_FieldDefs* defs = GetFieldDefs();
  return defs ? defs->FindFieldDef(FieldName) : nullptr;
}

// Answers the definition itself, not a yes or no, and null for an index outside the definitions.
TVClass_FieldDef* TVClass_Record::HasFieldDef(qint32 FieldIndex) const {
  const TVClass_FieldDefs* defs = GetFieldDefs();
  if (!defs || FieldIndex < 0 || FieldIndex >= defs->Count()) return nullptr;
  return defs->FieldDef(FieldIndex);
}

// ---- Getters ------------------------------------------------------------------------------

QString TVClass_Record::GetValue(qint32 AFieldIndex) const { return ValueText(AFieldIndex); }

// Returns a reference to spare a copy. It points into the stored value, or to one shared empty
// string, so it must not be kept across a change of the row.
const QString& TVClass_Record::ValueText(qint32 AFieldIndex) const {
  static const QString kNone;
  const TMEMClass_RecordValue* v = FindValue(AFieldIndex);
  return v ? v->Value.Text() : kNone;
}

QString TVClass_Record::GetValue(qint32 AFieldIndex, bool& ABelowDetectionLimit) const {
  const TMEMClass_RecordValue* v = FindValue(AFieldIndex);
  // Set in each case, so a missing value or one without an extension reports false and does not
  // leave the caller's old flag standing.
  ABelowDetectionLimit = v && v->MesValExt && v->MesValExt->HasBelowChar();
  return v ? v->Value.Text() : QString();
}

qint32 TVClass_Record::GetValueInt(qint32 AFieldIndex) const {
  // The parse reads over leading blanks itself: only trailing ones need a trimmed copy.
  const QString& text = ValueText(AFieldIndex);
  // The test for empty text has to come first, because back() must not be called on an empty
  // string.
  if (!text.isEmpty() && text.back().unicode() <= 0x20) return StrParseInt(StrTrimBlanks(text));
  return StrParseInt(text);
}

double TVClass_Record::GetValueReal(qint32 AFieldIndex) const {
  bool ok = false;
  return GetValueReal(AFieldIndex, ok);
}

double TVClass_Record::GetValueRealZero(qint32 AFieldIndex) const {
  const double v = GetValueReal(AFieldIndex);
  return std::isnan(v) ? 0.0 : v;
}

// Whatever Number returns for text that is no number is replaced by NaN, so a missing and an
// unreadable value look the same to the caller.
double TVClass_Record::GetValueReal(qint32 FieldIndex, bool& ValueOK) const {
  const TMEMClass_RecordValue* v = FindValue(FieldIndex);
  if (!v) {
    ValueOK = false;
    return VNaN;
  }
  const double number = v->Value.Number(ValueOK);
  return ValueOK ? number : VNaN;
}

// 1234.5678 with 3 digits is written as "1.23e+03" and read back as 1230. The digit count is
// clamped to 1 to 17, so 0 acts like 1. NaN and infinity are returned unchanged.
double TVClass_Record::GetValueReal(qint32 AFieldIndex, qint32 ASignifikant, bool& AValueOK) const {
  const double v = GetValueReal(AFieldIndex, AValueOK);
  if (!AValueOK || !std::isfinite(v)) return v;
  // Written with that many significant digits and read back; the separator the
  // text is written with makes no difference to the number read.
  return StrParseFloat(QString::number(v, 'g', std::clamp(ASignifikant, 1, 17)));
}

double TVClass_Record::GetValueReal(qint32 FieldIndex, qint32 ARoundToDecimals) const {
  const double v = GetValueReal(FieldIndex);
  if (std::isnan(v)) return v;
  const double scale = std::pow(10.0, ARoundToDecimals);
  const double shifted = v * scale + (v < 0 ? -0.5 : 0.5);
  return std::trunc(shifted) / scale;
}

// Replaces each point in the text, so it suits numbers only; a date written with points would be
// changed too.
QString TVClass_Record::GetValueRealDisplay(qint32 FieldIndex) const {
  QString t = GetValue(FieldIndex);
  return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString TVClass_Record::GetValueDateDisplay(qint32 FieldIndex) const {
  const QString t = GetValue(FieldIndex);
  return t.isEmpty() ? QString() : StrDMYDateToOrdered(t);
}

double TVClass_Record::GetValueDate(qint32 FieldIndex) const {
  const QString t = GetValue(FieldIndex);
  return t.isEmpty() ? 0.0 : StrParseDateDMY(t);
}

// An EVardokError from the parser becomes 0.0, so unreadable text cannot be told from midnight.
double TVClass_Record::GetValueTime(qint32 FieldIndex) const {
  try {
    return StrParseTime(GetValue(FieldIndex));
  } catch (const EVardokError&) {
    return 0.0;
  }
}

double TVClass_Record::GetValueTimeStamp(qint32 FieldIndex) const {
  return StrParseDateTimeDMY(GetValue(FieldIndex));
}

double TVClass_Record::GetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex) const {
  // Without a date there is no time stamp, whatever the time field holds.
  if (GetValue(DateFieldIndex).isEmpty()) return 0.0;
  const double stamp = GetValueTimeStamp(DateFieldIndex);
  // A time already contained in the date field wins over the time field, and -1 stands for no time
  // field. A stamp that cannot be decoded gives -1 seconds, which is not 0 either, so it is
  // returned as it is.
  if (TimeFieldIndex == -1 || WholeSecondsOfDay(stamp) != 0) return stamp;
  return AddTimeHHNN(stamp, GetValue(TimeFieldIndex));
}

// ---- Setters ------------------------------------------------------------------------------

void TVClass_Record::SetValue(qint32 AFieldIndex, const QString& AValue) {
  // An index that cannot be stored is ignored silently. Empty text removes the entry, which keeps
  // the list sparse and lets MES_HasData take an entry as data.
  if (!IsStorableIndex(AFieldIndex)) return;
  if (AValue.isEmpty())
    MEMValues.RemoveRecordValue(AFieldIndex);
  else
    MEMValues.RecordValueNeeded(static_cast<quint16>(AFieldIndex))->Value = AValue;
}

// Compares texts, not numbers: "1.0" over "1" is a change. This is the setter that marks the row
// as updated; the plain ones leave the state alone.
bool TVClass_Record::SetValueCheckUpdate(qint32 FieldIndex, const QString& Value) {
  if (!IsStorableIndex(FieldIndex) || GetValue(FieldIndex) == Value) return false;
  SetValue(FieldIndex, Value);
  SetRecordState(trst_update);
  return true;
}

// Without Overwrite only an empty field is filled. True means that the write was let through, not
// that the text differs from before.
bool TVClass_Record::ChangeValue(qint32 FieldIndex, const QString& NewValue, bool Overwrite) {
  if (!Overwrite && !GetValueEmpty(FieldIndex)) return false;
  SetValue(FieldIndex, NewValue);
  return true;
}

void TVClass_Record::SetValueInt(qint32 AFieldIndex, qint32 AValue) {
  SetValue(AFieldIndex, QString::number(AValue));
}

void TVClass_Record::SetValueReal(qint32 FieldIndex, double Value, qint32 Decimals) {
  // The number itself: its text (never empty) is made when asked for.
  if (IsStorableIndex(FieldIndex)) MEMValues.RecordValueNeeded(static_cast<quint16>(FieldIndex))->Value.SetFixed(Value, Decimals);
}

void TVClass_Record::SetValueReal(qint32 FieldIndex, double Value, qint32 Decimals,
                                  QChar DecSeparator) {
  // The text is made at once here, since the chosen separator has to be part of what is stored.
  SetValue(FieldIndex, StrFormatFloatFixed(Value, Decimals).replace(QLatin1Char('.'), DecSeparator));
}

void TVClass_Record::SetValueReal(qint32 AFieldIndex, double AValue) {
  if (IsStorableIndex(AFieldIndex)) MEMValues.RecordValueNeeded(static_cast<quint16>(AFieldIndex))->Value.SetShort(AValue);
}

// NaN removes the value, and GetValueReal reads a missing value as NaN again, so the two fit
// together.
void TVClass_Record::SetValueRealOrNAN(qint32 FieldIndex, double Value, qint32 Decimals) {
  if (std::isnan(Value))
    SetValue(FieldIndex, QString());
  else
    SetValueReal(FieldIndex, Value, Decimals);
}

void TVClass_Record::SetValueDate(qint32 FieldIndex, double Value) {
  SetValue(FieldIndex, StrFormatDateDMY(Value));
}

void TVClass_Record::SetValueTime(qint32 FieldIndex, double Value) {
  SetValue(FieldIndex, StrFormatTimeHM(Value));
}

void TVClass_Record::SetValueTimeStamp(qint32 AFieldIndex, double AValue) {
  SetValue(AFieldIndex, StrFormatDateTimeFull(AValue));
}

void TVClass_Record::SetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex, double Value) {
  SetValueDate(DateFieldIndex, Value);
  // Midnight, and a value that cannot be decoded (-1), clear the time field, so no time from an
  // earlier stamp is left beside the new date.
  if (WholeSecondsOfDay(Value) > 0)
    SetValue(TimeFieldIndex, StrFormatTimeHM(Value));
  else
    SetValue(TimeFieldIndex, QString());
}

void TVClass_Record::AddValue(qint32 FieldIndex, const QString& Value) {
  AddValue(FieldIndex, Value, nullptr);
}

void TVClass_Record::AddValue(qint32 FieldIndex, QString&& Value) {
  // Checked before the move, so a rejected text stays intact with the caller.
  if (Value.isEmpty() || !IsStorableIndex(FieldIndex)) return;
  MEMValues.AppendRecordValue(static_cast<quint16>(FieldIndex), std::move(Value));
}

void TVClass_Record::AddDecimalValue(qint32 FieldIndex, QStringView Value) {
  if (Value.isEmpty() || !IsStorableIndex(FieldIndex)) return;
  MEMValues.AppendDecimalValue(static_cast<quint16>(FieldIndex), Value);
}

// The extension is copied into the row and the caller keeps its own; null means none. With an
// empty value the extension is dropped as well.
void TVClass_Record::AddValue(qint32 FieldIndex, const QString& Value,
                              const TMEMClass_MesValueExtension* ValueExt) {
  if (Value.isEmpty() || !IsStorableIndex(FieldIndex)) return;
  TMEMClass_RecordValue* v = MEMValues.AppendRecordValue(static_cast<quint16>(FieldIndex), Value);
  if (ValueExt) v->MesValueExtensionNeed()->Assign(*ValueExt);
}

void TVClass_Record::AddRecordValue(qint32 AFieldIndex, const QString& Value) {
  // Unchecked by design: fresh rows append each field once.
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), Value);
}

// As in the overload above, the caller answers for an index from 0 to 65535 and for a text worth
// storing, since neither is tested. The same holds for the other AddRecordValue methods.
void TVClass_Record::AddRecordValue(qint32 AFieldIndex, QString&& Value) {
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), std::move(Value));
}

void TVClass_Record::AddRecordValueInt(qint32 AFieldIndex, qint32 AValue) {
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), QString::number(AValue));
}

void TVClass_Record::AddRecordValueDate(qint32 AFieldIndex, double AValue) {
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), StrFormatDateDMY(AValue));
}

void TVClass_Record::AddRecordValueDateTime(qint32 AFieldIndex, double AValue) {
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), StrFormatDateTimeFull(AValue));
}

void TVClass_Record::AddRecordValueReal(qint32 AFieldIndex, double AValue) {
  // The text made at once: rows read this way may be read by several threads.
  TRecordValueText& value = MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), QString())->Value;
  value.SetShort(AValue);
  value.Text();
}

// Keeps just the number, and its text is made when first asked for. That first read changes the
// value, so rows shared between threads need AddRecordValueReal instead.
void TVClass_Record::AddRecordValueNumber(qint32 AFieldIndex, double AValue) {
  MEMValues.AppendRecordValue(static_cast<quint16>(AFieldIndex), QString())->Value.SetShort(AValue);
}

// Gives access to the stored entry itself, so what is written through it bypasses the rule that
// empty text removes a value. Null for an index that cannot be stored.
TMEMClass_RecordValue* TVClass_Record::ValueNeeded(qint32 FieldIndex) {
  if (!IsStorableIndex(FieldIndex)) return nullptr;
  return MEMValues.RecordValueNeeded(static_cast<quint16>(FieldIndex));
}

// ---- Whole row ----------------------------------------------------------------------------

void TVClass_Record::RemoveColumn(qint32 AFieldIndex) {
  // The value must go before the others move up, or the next column's value would land on the same
  // index. Removing column 3 from a row with values in 2, 3 and 5 leaves them in 2 and 4.
  MEMValues.RemoveRecordValue(AFieldIndex);
  if (!IsStorableIndex(AFieldIndex)) return;
  MEMValues.RemapFieldIndexes(
      [AFieldIndex](quint16 f) -> qint64 { return f > AFieldIndex ? f - 1 : f; });
}

void TVClass_Record::RemoveColumns(qint32 AStartField) {
  // A result of -1 tells RemapFieldIndexes to drop the value. With start 3 the fields 0 to 2 stay
  // and those from 3 on go.
  MEMValues.RemapFieldIndexes(
      [AStartField](quint16 f) -> qint64 { return f >= AStartField ? -1 : f; });
}

// The position in the span is the old field, the entry the new one. With {2, -1, 0} field 0 moves
// to 2, field 1 is dropped, field 2 moves to 0, and field 3, beyond the span, is dropped too. The
// destinations should differ, as nothing here looks for two values on one field.
void TVClass_Record::MapValues(std::span<const qint32> DestinationFields) {
  MEMValues.RemapFieldIndexes([DestinationFields](quint16 f) -> qint64 {
    if (f >= DestinationFields.size()) return -1;
    const qint32 to = DestinationFields[f];
    return to < 0 ? -1 : to;
  });
}

void TVClass_Record::ValuesOffsetFieldIndex(qint32 Offset) {
  // The cast keeps the result within 0 to 65535, so it is never the -1 that drops a value. With
  // offset -2 field 5 becomes 3, while field 1 wraps to 65535.
  MEMValues.RemapFieldIndexes(
      [Offset](quint16 f) -> qint64 { return static_cast<quint16>(f + Offset); });
}

void TVClass_Record::AssignValues(const TVClass_Record* SourceRecord) {
  // Only the values change; id, state and selection of this row stay. A null source leaves the row
  // as it is.
  if (SourceRecord) MEMValues.AssignClass(SourceRecord->MEMValues);
}

bool TVClass_Record::MES_HasData(qint32 ParameterStart) const {
  for (const auto& v : MEMValues)
    if (v->FieldIndex() >= ParameterStart) return true;
  return false;
}

// Both ends of the range belong to it, and a start beyond the end compares nothing and answers
// true. Texts are compared, so a missing value equals an empty one.
bool TVClass_Record::CompareRecordValues_Intf(const IVardokRecord* ARecord_Intf,
                                              qint32 AStartIndex, qint32 AEndIndex) const {
  if (!ARecord_Intf) return false;
  for (qint32 i = AStartIndex; i <= AEndIndex; ++i)
    if (GetValue(i) != ARecord_Intf->GetValue(i)) return false;
  return true;
}

// ---- Command-model data rows --------------------------------------------------------------

void TVClass_Record::AssignToDFRecord(TVDO_DF_DataRecord& Destination) const {
  Destination.ColEntries.clear();
  for (const auto& v : MEMValues) {
    // insert would silently replace an earlier entry of the same field, so a repeated index is
    // caught first. The destination then keeps the entries copied up to that point.
    if (Destination.ColEntries.contains(v->FieldIndex()))
      throw std::runtime_error("Duplicates not allowed");
    Destination.ColEntries.insert(v->FieldIndex(), v->Value.Text());
  }
}

// Takes over the id and the values but leaves the record state alone. The old values are cleared
// first because AddValue appends.
void TVClass_Record::AssignFromDFRecord(const TVDO_DF_DataRecord& Source) {
  MEMValues.Clear();
  RecordID = Source.RecID;
  for (auto it = Source.ColEntries.cbegin(); it != Source.ColEntries.cend(); ++it)
    AddValue(it.key(), it.value());
}

TVDO_DF_DataRecord* TVClass_Record::AddDFRecord(TVDO_DF_ExecuteCommand& ExecuteCommand) const {
  TVDO_DF_DataRecord* row = ExecuteCommand.AppendRecord();
  // The new data row gets id 0, not this row's RecordID, which AssignToDFRecord does not pass on.
  row->RecID = 0;
  AssignToDFRecord(*row);
  return row;
}
