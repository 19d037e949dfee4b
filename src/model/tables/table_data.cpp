/*
 * Holds the rows of a table in memory and lets callers append, search, filter, rewrite and select
 * them by field index. Record() is the checked way to a row, and nearly all loops go through it.
 * Change tracking compares three things: each row's state, its record id, and the sorted list
 * RecordIDs taken at load time. A separate lazily built index counts the ids now in the rows; it
 * answers whether an id exists and which is free, and is trusted only while its two stamps match
 * the current counters. RecordIDs_Create therefore has to run after loading and before the
 * inserted, updated or deleted questions are asked.
 */
#include "model/tables/table_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/collections.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/progress_action.h"
#include "model/tables/record_conditions.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TableData, TV_Vardok, 334, {0, "Record", "TVClass_Record"})

void TVClass_TableData::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Record::StaticClass());
}

// A fresh table has no loaded ids, so until RecordIDs_Create runs each row in state trst_update
// counts as inserted.
void TVClass_TableData::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  RecordIDs.clear();
  DuplRecIDsLoaded = false;
  WasUpdateC = false;
}

void TVClass_TableData::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // The loaded ids go along with the rows, so the copy tells inserted, updated and deleted rows
  // apart just as the source does.
  if (const auto* s = dynamic_cast<const TVClass_TableData*>(Source)) {
    DuplRecIDsLoaded = s->DuplRecIDsLoaded;
    RecordIDs = s->RecordIDs;
  }
}

QString TVClass_TableData::GetUserClassName() const { return GetMsgText(5210); }

void TVClass_TableData::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Record::StaticClass();
  CollectionOptions.OrderImportant = false;
}

// ---- Rows ---------------------------------------------------------------------------------

TVClass_Record* TVClass_TableData::Record(qint32 AIndex) const {
  const qint32 n = Count();
  // Checked before FItems is touched, because the accesses below are made without a check of their
  // own.
  if (AIndex < 0 || AIndex >= n) RaiseListIndexError(AIndex, n);
  // Rows are mostly walked in order, and each is a few cache lines of its own: the
  // row some steps ahead is asked for now, so the walk does not wait for each. A walk
  // spends a few nanoseconds on a row, so the row asked for lies far enough ahead to
  // come in from memory meanwhile.
  constexpr qint32 kAhead = 16;
  // The last 16 rows have nothing that far ahead: with 100 rows, indexes 0 to 83 ask for a row and
  // 84 to 99 do not.
  if (AIndex + kAhead < n) {
    // The whole row: its values' slots end in its last lines.
    const char* ahead = reinterpret_cast<const char*>(FItems[size_t(AIndex + kAhead)].get());
    for (size_t b = 0; b < sizeof(TVClass_Record); b += 64) __builtin_prefetch(ahead + b);
  }
  // The index is checked already: the item itself, without a second check.
  TV_Object* o = FItems[size_t(AIndex)].get();
  // The static casts avoid a dynamic_cast per row. They rely on the collection holding no Vardok
  // items other than TVClass_Record; an item that is no Vardok gives null.
  return o->IsVardok() ? static_cast<TVClass_Record*>(static_cast<TV_Vardok*>(o)) : nullptr;
}

namespace {
// A table's first rows take an allocation each: a small table keeps no shared block.
constexpr qint32 kRowsAlone = 128;
}  // namespace

TVClass_Record* TVClass_TableData::AppendRecord() { return AppendNewRow(false); }

// Picks the cheapest source for the row: a spare one first, then an allocation of its own while
// the table is small, then the shared blocks. The row is put into FItems directly, so SortID has
// to be set here.
TVClass_Record* TVClass_TableData::AppendNewRow(bool AFillRoomHeld) {
  // While this table is rebuilt from a stored node, its rows come from their nodes.
  if (LoadedVardok()) return AddClassToCollection<TVClass_Record>();
  std::unique_ptr<TVClass_Record> row;
  if (FNextSpare < FSpareRows.size()) {
    row = std::move(FSpareRows[FNextSpare++]);
    // Slots before FNextSpare are emptied pointers. Once the last spare is taken the list is
    // cleared, so that a later TakeRowsForReuse starts again at slot 0.
    if (FNextSpare == FSpareRows.size()) {
      FSpareRows.clear();
      FNextSpare = 0;
    }
  } else if (Count() < kRowsAlone) {
    row = TVClass_Record::CreateNewRow(this);
  } else if (AFillRoomHeld) {
    row = TVClass_Record::CreateNewRow(this, true);
  } else {
    // The room lasts for this one row only. A caller that appends many rows holds one room around
    // them all and passes AFillRoomHeld instead.
    vardok_items::TBulkRoom room(FRowFill);
    row = TVClass_Record::CreateNewRow(this, true);
  }
  // Count() does not include the new row yet, so SortID is its position counted from 1: the first
  // row gets 1.
  row->SortID = Count() + 1;
  TVClass_Record* r = row.get();
  FItems.push_back(std::move(row));
  return r;
}

// Moves ownership row by row. Nothing is taken from the table itself, from a table whose rows
// still wait to be made, or when either table is being rebuilt from a stored node.
void TVClass_TableData::TakeRowsForReuse(TVClass_TableData& AFormer) {
  if (&AFormer == this || AFormer.ItemsPending() || AFormer.LoadedVardok() || LoadedVardok()) return;
  TItemList& rows = AFormer.FItems.Edit();
  // Reserving first means that emplace_back below cannot fail for lack of memory after release(),
  // when no pointer owns the row.
  FSpareRows.reserve(FSpareRows.size() + rows.size());
  for (auto& item : rows) {
    if (!item || !item->IsVardok()) continue;
    auto* o = static_cast<TV_Vardok*>(item.get());
    // Compares the exact class: a row of a derived class stays where it is, since AppendNewRow
    // hands out plain TVClass_Record rows.
    if (o->ClassType() != TVClass_Record::StaticClass()) continue;
    auto* row = static_cast<TVClass_Record*>(o);
    // The reset comes before the release, so a row that refuses it still belongs to AFormer.
    if (!row->ResetAsNewRow(this)) continue;
    item.release();
    FSpareRows.emplace_back(row);
  }
  // The released rows left null pointers in AFormer's list. They are removed here, so the rows
  // that stay close up in their old order.
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
}

TVClass_Record* TVClass_TableData::AppendRecord(qint32 ARecordID, bool ARecordUpdated) {
  TVClass_Record* r = AppendRecord();
  r->RecordID.SetOnAppendedRow(ARecordID);
  if (ARecordUpdated) r->SetRecordState(trst_update);
  return r;
}

// An index equal to Count() is allowed and puts the row at the end; anything beyond raises the
// index error.
TVClass_Record* TVClass_TableData::InsertRecord(qint32 InsertIndex) {
  if (InsertIndex < 0 || InsertIndex > Count()) RaiseListIndexError(InsertIndex, Count());
  return static_cast<TVClass_Record*>(InsertClassToCollection(InsertIndex, TVClass_Record::StaticClass()));
}

// Appends for any negative index. The id index is carried forward here rather than rebuilt, so
// adding many rows this way does not walk the whole table for each. Example: with ids 1, 2 and 4
// the new row gets 3, and the first free id moves on to 5.
TVClass_Record* TVClass_TableData::AddRecordWithFreeID(qint32 AInsertIndex) {
  // Fetched before the row exists: this call brings the id index up to date, and the new row's
  // initial id must not be counted in it.
  const qint32 id = RecordIDs_GetFreeRecordID();
  TVClass_Record* r = AInsertIndex < 0 ? AppendRecord() : InsertRecord(AInsertIndex);
  r->RecordID = id;
  r->SetRecordState(trst_update);
  // The index was valid a moment ago and only this row changed since.
  TRecordIDIndex& x = FRecordIDIndex;
  x.Add(id);
  if (id < 0) x.HasNegative = true;
  while (x.FirstFree < std::numeric_limits<qint32>::max() && x.Rows(x.FirstFree) > 0) ++x.FirstFree;
  // Adding the row and writing its id made the old stamps stale. The index already accounts for
  // both changes, so it may be stamped as current.
  RecordIDIndex_Stamp();
  return r;
}

// Frees the row and, if the id index was current, corrects it instead of leaving it to be rebuilt.
void TVClass_TableData::DeleteRecord(qint32 Index) {
  TVClass_Record* r = Record(Index);
  // Copied now, because the row is gone after FreeCollectionItem.
  const qint32 id = r->RecordID;
  TRecordIDIndex& x = FRecordIDIndex;
  // Has to be judged before the row is freed, since removing an item changes the list the stamp
  // stands for.
  const bool kept = x.Built && x.ListStamp == ChangeCount() && x.WriteStamp == TRecordIDValue::WriteCount();
  FreeCollectionItem(r);
  if (!kept) return;
  // An id becomes the first free one only when its last row is gone and it lies below the present
  // one. With ids 1, 2, 3 the first free id is 4; deleting row 2 makes it 2, while deleting one of
  // two rows with id 2 changes nothing.
  if (x.Rows(id) > 0 && x.Remove(id) == 0 && id >= 1 && id < x.FirstFree) x.FirstFree = id;
  RecordIDIndex_Stamp();
}

// The copies are added behind the existing rows; their VardokTag is replaced only when a tag is
// given.
void TVClass_TableData::AppendRecords(const TVClass_TableData* Source, void* AVardokTag) {
  for (qint32 i = 0; i < Source->Count(); ++i) {
    auto* copy = static_cast<TVClass_Record*>(AddClassCopyToCollection(Source->Record(i)));
    if (AVardokTag) copy->VardokTag = AVardokTag;
  }
}

// Count() is read again at each step. A procedure that removes the current row makes its successor
// slide into the same index, and the walk then misses it.
void TVClass_TableData::WorkAllRecords(const TRecordEvent& ATargetProc) {
  if (!ATargetProc) return;
  for (qint32 i = 0; i < Count(); ++i) ATargetProc(Record(i));
}

bool TVClass_TableData::HasUsedMesINV() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->RecordLockType == rlockt_HasMeasurements) return true;
  return false;
}

// ---- Finding and counting -----------------------------------------------------------------

qint32 TVClass_TableData::FindRecordIndexByFieldValue(qint32 AFieldIndex, const QString& AValue) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->GetValue(AFieldIndex) == AValue) return i;
  return -1;
}

qint32 TVClass_TableData::FindRecordIndexByFieldValue(qint32 AFieldIndex, qint32 AValue) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->GetValueInt(AFieldIndex) == AValue) return i;
  return -1;
}

// Like the exact search above, but ignoring case.
qint32 TVClass_TableData::FindRecordIndexBySameFieldValue(qint32 FieldIndex, const QString& Value) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (StrSameTextAscii(Record(i)->GetValue(FieldIndex), Value)) return i;
  return -1;
}

TVClass_Record* TVClass_TableData::FindRecordByFieldValue(qint32 FieldIndex, const QString& Value) const {
  const qint32 i = FindRecordIndexByFieldValue(FieldIndex, Value);
  return i >= 0 ? Record(i) : nullptr;
}

TVClass_Record* TVClass_TableData::FindRecordByFieldValue(qint32 FieldIndex, double Value) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->GetValueReal(FieldIndex) == Value) return Record(i);  // NaN never equals
  return nullptr;
}

// Turns the default -1 for either end into the whole table and cuts a too large end. For 10 rows,
// -1 and -1 give 0 to 9, and 3 and 50 give 3 to 9. An empty table gives an end of -1, so the
// callers' loops do not run.
void TVClass_TableData::RowRange(qint32& StartRow, qint32& EndRow) const {
  if (StartRow < 0) StartRow = 0;
  if (EndRow < 0 || EndRow >= Count()) EndRow = Count() - 1;
}

TVClass_Record* TVClass_TableData::FindRecordByFieldValue(qint32 FieldIndex, const QString& Value,
                                                          qint32 StartRow, qint32 EndRow) const {
  RowRange(StartRow, EndRow);
  for (qint32 i = StartRow; i <= EndRow; ++i)
    if (Record(i)->GetValue(FieldIndex) == Value) return Record(i);
  return nullptr;
}

TVClass_Record* TVClass_TableData::FindSelectedRecordByFieldValue(qint32 FieldIndex, const QString& Value) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->RecordSelected && Record(i)->GetValue(FieldIndex) == Value) return Record(i);
  return nullptr;
}

// Searches from the end, so the answer is the last row in table order whose date is not after
// BasisDate. That is the nearest earlier date only when the rows ascend by date.
TVClass_Record* TVClass_TableData::FindRecordByOrBeforeDate(qint32 FieldIndex, double BasisDate) const {
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (Record(i)->GetValueDate(FieldIndex) <= BasisDate) return Record(i);
  return nullptr;
}

qint32 TVClass_TableData::CountThisFieldValue(qint32 FieldIndex, const QString& AValue) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) n += Record(i)->GetValue(FieldIndex) == AValue;
  return n;
}

// Looks at the first and last row only, so the column has to ascend. The arguments are widened and
// never narrowed: the caller gives them starting values, and several tables can be folded into one
// range. An empty table or a NaN leaves them as they were.
void TVClass_TableData::GetMinMaxValue(qint32 Column, double& MinValue, double& MaxValue) const {
  if (Count() == 0) return;
  const double first = Record(0)->GetValueReal(Column);
  const double last = Record(Count() - 1)->GetValueReal(Column);
  if (!std::isnan(first) && first < MinValue) MinValue = first;
  if (!std::isnan(last) && last > MaxValue) MaxValue = last;
}

qint32 TVClass_TableData::GetMaxFieldContentLen(qint32 FieldIndex) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) n = std::max(n, Record(i)->GetValueLen(FieldIndex));
  return n;
}

// ---- Columns ------------------------------------------------------------------------------

void TVClass_TableData::SetFieldContent(qint32 Column, const QString& NewContent) {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->SetValue(Column, NewContent);
}

void TVClass_TableData::CopyFieldValues(qint32 SourceFieldIndex, qint32 DestinationFieldIndex) {
  CopyFieldContent(SourceFieldIndex, DestinationFieldIndex, 0);
}

// With tcopyco_EmptyValuesOnly a destination that already holds a value keeps it; without it each
// row is overwritten.
void TVClass_TableData::CopyFieldContent(qint32 ASourceIndex, qint32 ADestinationIndex,
                                         TSVO_CopyContentOptions Options) {
  const bool emptyOnly = Options & (1u << tcopyco_EmptyValuesOnly);
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Record* r = Record(i);
    if (!emptyOnly || r->GetValueEmpty(ADestinationIndex)) r->SetValue(ADestinationIndex, r->GetValue(ASourceIndex));
  }
}

void TVClass_TableData::TransformFieldValues(qint32 AFieldIndex, TValueTransformType ATransformType) {
  if (ATransformType != vtt_RealToDateTime) return;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Record* r = Record(i);
    const double v = r->GetValueReal(AFieldIndex);
    // NaN and 0 both stand for no date here and become an empty text rather than a formatted date.
    r->SetValue(AFieldIndex, std::isnan(v) || v == 0 ? QString() : StrFormatDateTimeDMYHM(v));
  }
}

// Converts between a time stamp held in field 4 alone and one split over fields 4 and 5. The stamp
// is read from both fields before either is written; equal flags mean there is nothing to convert.
void TVClass_TableData::CheckTransformMeasurementTimeStamp(bool SourceTimeStamp, bool DestinationTimeStamp) {
  if (SourceTimeStamp == DestinationTimeStamp) return;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Record* r = Record(i);
    const double stamp = r->GetValueTimeStamp(4, 5);
    if (DestinationTimeStamp) {
      r->SetValueTimeStamp(4, stamp);
      // Field 4 now holds the whole stamp, so a leftover in field 5 must not be read along with it
      // later.
      r->SetValue(5, QString());
    } else {
      r->SetValueTimeStamp(4, 5, stamp);
    }
  }
}

qint32 TVClass_TableData::GetFieldContentList(qint32 FldNr, QStringList& List,
                                              TSVO_TableFieldContentListOptions ListOptions, qint32 StartRow,
                                              qint32 EndRow) const {
  // The parameters are this method's own copies, so the caller's row limits stay unchanged.
  RowRange(StartRow, EndRow);
  qint32 added = 0;
  for (qint32 i = StartRow; i <= EndRow; ++i) {
    QString t = Record(i)->GetValue(FldNr);
    // Trimming comes before the two tests: a value of blanks then counts as empty, and values that
    // differ only in outer blanks count as one.
    if (ListOptions & (1u << tfclo_trim)) t = StrTrimBlanks(t);
    if ((ListOptions & (1u << tfclo_ignoreempty)) && t.isEmpty()) continue;
    // Looks through the whole of List, so values the caller had in it beforehand are not added
    // again either. The search is linear and slows down as the list grows.
    if ((ListOptions & (1u << tfclo_distinct)) && List.contains(t)) continue;
    List.append(t);
    ++added;
  }
  return added;
}

// Each value is followed by CR LF, the last one too; no values give an empty text.
QString TVClass_TableData::GetFieldContentText(qint32 FldNr, TSVO_TableFieldContentListOptions ListOptions,
                                               qint32 StartRow, qint32 EndRow) const {
  QStringList list;
  GetFieldContentList(FldNr, list, ListOptions, StartRow, EndRow);
  QString text;
  for (const QString& t : std::as_const(list)) text += t + QStringLiteral("\r\n");
  return text;
}

// Returns the number of selected rows, not of values appended: five selected rows with two
// distinct values give 5 and two entries.
qint32 TVClass_TableData::GetSelectedFieldContentList(qint32 FldNr, QStringList& List, bool Distinct) const {
  qint32 selected = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    if (!Record(i)->RecordSelected) continue;
    ++selected;
    const QString t = Record(i)->GetValue(FldNr);
    if (!Distinct || !List.contains(t)) List.append(t);
  }
  return selected;
}

QString TVClass_TableData::GetRealContentList(qint32 FieldIndex, qint32 Decimals) const {
  QStringList parts;
  for (qint32 i = 0; i < Count(); ++i)
    parts.append(StrFormatFloatShort(RoundToDecimals(Record(i)->GetValueReal(FieldIndex), static_cast<qint8>(Decimals))));
  return parts.join(u',');
}

// Calls AAction for each row whose value does not occur in the selection table, compared exactly.
// An index of -1 for either field does nothing, but an empty selection table matches no row, so
// the action then runs on all of them.
void TVClass_TableData::ForRowsNotIn(const TVClass_TableData* SelectionTableData, qint32 FieldIndex,
                                     qint32 SelectionFieldIndex, const std::function<void(qint32)>& AAction) {
  if (FieldIndex == -1 || SelectionFieldIndex == -1) return;
  // Runs backwards so that the action may delete row i: only rows already visited move.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    if (SelectionTableData->FindRecordIndexByFieldValue(SelectionFieldIndex, Record(i)->GetValue(FieldIndex)) < 0)
      AAction(i);
  }
}

void TVClass_TableData::RemoveRecordsByContent(const TVClass_TableData* SelectionTableData, qint32 FieldIndex,
                                               qint32 SelectionFieldIndex) {
  ForRowsNotIn(SelectionTableData, FieldIndex, SelectionFieldIndex, [this](qint32 i) { DeleteRecord(i); });
}

void TVClass_TableData::UnselectRecordsByContent(const TVClass_TableData* SelectionTableData, qint32 FieldIndex,
                                                 qint32 SelectionFieldIndex) {
  ForRowsNotIn(SelectionTableData, FieldIndex, SelectionFieldIndex,
               [this](qint32 i) { Record(i)->RecordSelected = false; });
}

void TVClass_TableData::DeleteRecordsByFieldValue(qint32 FieldIndex, const QString& Value) {
  // Backwards for the same reason, as each deletion shifts the rows behind it. The comparison
  // ignores case, unlike the exact searches.
  for (qint32 i = Count() - 1; i >= 0; --i)
    if (Record(i)->GetValue(FieldIndex).compare(Value, Qt::CaseInsensitive) == 0) DeleteRecord(i);
}

// ---- Selection ----------------------------------------------------------------------------

void TVClass_TableData::SelectAll() {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->RecordSelected = true;
}

void TVClass_TableData::UnSelectAll() {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->RecordSelected = false;
}

qint32 TVClass_TableData::SelectedCount() const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) n += Record(i)->RecordSelected;
  return n;
}

// In a table of 10 rows "%FIRST+2" gives 2 and "%LAST-2" gives 7. A missing sign or an unreadable
// number counts as offset 0.
qint32 TVClass_TableData::CalculateFirstLastRecordIndex(const QString& Selection) const {
  auto offsetAfter = [&](QChar sign) {
    const qsizetype at = Selection.indexOf(sign);
    if (at < 0) return 0;
    bool ok = false;
    const qint32 n = Selection.mid(at + 1).toInt(&ok);
    return ok ? n : 0;
  };
  if (Selection.startsWith(QLatin1StringView("%FIRST"), Qt::CaseInsensitive)) return offsetAfter(u'+');
  if (Selection.startsWith(QLatin1StringView("%LAST"), Qt::CaseInsensitive)) return Count() - 1 - offsetAfter(u'-');
  return -1;
}

// Deletes the rows that do not fulfil the selection, so the table itself shrinks. An empty
// selection keeps all rows. The %FIRST and %LAST forms keep a single row and need no condition
// compiled.
void TVClass_TableData::MakeSelection(const TVClass_FieldDefs* FieldDefs, const QString& ASelection,
                                      QChar MultiJoker, QChar SingleJoker) {
  if (ASelection.isEmpty() || Count() == 0) return;
  if (ASelection.startsWith(QLatin1StringView("%FIRST"), Qt::CaseInsensitive) ||
      ASelection.startsWith(QLatin1StringView("%LAST"), Qt::CaseInsensitive)) {
    const qint32 index = CalculateFirstLastRecordIndex(ASelection);
    std::unique_ptr<TV_Vardok> kept;
    // The row is copied because FreeAll frees it with the others. An index outside the table
    // leaves no copy, and the table ends up empty.
    if (index >= 0 && index < Count()) kept = Record(index)->CreateCopy();
    FreeAll();
    if (kept) AppendRecord()->AssignClass(kept.get());
    return;
  }
  VDAction().Start(2370, Count() + 1);
  // Declared outside the try block so that the handler can show how far the condition had been
  // reduced.
  QString reduced;
  try {
    TRecordConditionOperands operands;
    const QString compiled = CompileRecordCondition(FieldDefs, vardft_Unknown, ASelection, operands);
    // Fixed before the loop, since Count() falls with each deleted row while the progress text
    // needs a steady total.
    const qint32 total = Count();
    qint32 n = 0;
    for (qint32 i = 0; i <= Count() - 1;) {
      VDAction().ActionTxtInc = GetMsgTextFmt(3293, {++n, total});
      // An abort keeps the rows not yet tested, so the table may then hold rows that do not fulfil
      // the selection.
      if (GlobalAbortFlag) break;
      bool unknownOrEmpty = false;
      if (EvaluateCompiledCondition(compiled, operands, Record(i), QString(), &reduced, false, false, unknownOrEmpty,
                                    MultiJoker, SingleJoker)) {
        ++i;
      } else {
        // The index stays where it is, because the next row has moved into this place.
        DeleteRecord(i);
      }
    }
    VDAction().Stop();
  } catch (const std::exception&) {
    // The progress action has to be ended on this path as well, before the new error leaves the
    // method.
    VDAction().Stop();
    QString text = GetMsgText(3291) + QStringLiteral(":\r\n\r\n") + ASelection;
    if (!reduced.isEmpty()) text += QStringLiteral("\r\n\r\n") + GetMsgText(3292) + QStringLiteral(":\r\n\r\n") + reduced;
    throw EVardokError::CreateStr(text);
  }
}

// ---- The command model's data rows ----------------------------------------------------------

void TVClass_TableData::AssignDataToVDO(TVDO_DF_DataRecords& AVDO_DF_DataRecords) const {
  // Earlier rows in the target are dropped, so it ends up with exactly this table's rows in their
  // order.
  AVDO_DF_DataRecords.FreeAll();
  for (qint32 i = 0; i < Count(); ++i) {
    auto row = std::make_unique<TVDO_DF_DataRecord>(0);
    Record(i)->AssignToDFRecord(*row);
    AVDO_DF_DataRecords.Add(std::move(row));
  }
}

std::function<bool(TVDO_DF_DataRecord&)> TVClass_TableData::VDORowSource() const {
  // The position lives in the returned function, so each call of VDORowSource starts at the first
  // row. The function holds a plain pointer to the table.
  return [this, next = qint32(0)](TVDO_DF_DataRecord& ARow) mutable {
    if (next >= Count()) return false;
    // The caller may pass the same row object again and again, so the id is set back for each row,
    // to the 0 that AssignDataToVDO gives its rows.
    ARow.RecID = 0;
    Record(next++)->AssignToDFRecord(ARow);
    return true;
  };
}

void TVClass_TableData::AssignDataFromVDO(const TVDO_DF_DataRecords& AVDO_DF_DataRecords, bool AppendData) {
  if (!AppendData) FreeAll();
  for (qint32 i = 0; i < AVDO_DF_DataRecords.Count(); ++i) AppendRecord()->AssignFromDFRecord(*AVDO_DF_DataRecords.At(i));
}

// ---- Change tracking ----------------------------------------------------------------------

void TVClass_TableData::ResetUpdateFlags() {
  // Most rows are read rows already (a loaded table): those are left untouched.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_Record* r = Record(i); r->GetRecordState() != trst_read) r->SetRecordState(trst_read);
}

void TVClass_TableData::RecordIDs_Create() { RecordIDs_Create(false); }

void TVClass_TableData::RecordIDs_CreateAndResetUpdateFlags() { RecordIDs_Create(true); }

// Takes the present rows as the loaded state against which later changes are judged.
void TVClass_TableData::RecordIDs_Create(bool AResetUpdateFlags) {
  // When rows still wait to be made, their ids are taken without making them if that is possible;
  // otherwise the walk below does it.
  if (ItemsPending() && RecordIDs_CreateWhilePending()) return;
  RecordIDs.clear();
  RecordIDs.reserve(Count());
  // A walk of the rows is bound by memory (a row is an object of its own): a reset of
  // the change flags is done in the same walk.
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Record* r = Record(i);
    RecordIDs.append(r->RecordID);
    if (AResetUpdateFlags && r->GetRecordState() != trst_read) r->SetRecordState(trst_read);
  }
  // A record id loaded twice: the rows are renumbered and all count as new.
  if (!RecordIDs_SortOnceEach(Count())) RecordIDs_RecountIDs();
}

// Example: three rows with ids 3, 1, 3 sort to 1, 3, 3 and shrink to 1, 3. Two ids for three rows
// means a repeat, so the list is cleared and the caller has to renumber.
bool TVClass_TableData::RecordIDs_SortOnceEach(qsizetype ARows) {
  // Sorted (rows mostly come in id order already), then duplicates dropped.
  if (!std::is_sorted(RecordIDs.begin(), RecordIDs.end())) std::sort(RecordIDs.begin(), RecordIDs.end());
  RecordIDs.erase(std::unique(RecordIDs.begin(), RecordIDs.end()), RecordIDs.end());
  if (RecordIDs.size() == ARows) return true;
  DuplRecIDsLoaded = true;
  RecordIDs.clear();
  return false;
}

// Ids become 1, 2, 3 and so on in row order. RecordIDs is not touched, so it no longer fits the
// rows unless the caller clears or rebuilds it.
void TVClass_TableData::RecordIDs_RecountIDs() {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->RecordID = i + 1;
}

// An id that was never added gives 0, and so does a negative one unless it is in the map.
qint32 TVClass_TableData::TRecordIDIndex::Rows(qint32 AID) const {
  if (AID >= 0 && size_t(AID) < Dense.size()) return Dense[size_t(AID)];
  const auto it = Sparse.find(AID);
  return it == Sparse.end() ? 0 : it->second;
}

void TVClass_TableData::TRecordIDIndex::Add(qint32 AID) {
  // The counts in place grow with the ids up to twice the room they had; ids the
  // map held that now fall in that room move over.
  if (AID >= 0 && size_t(AID) >= Dense.size() && size_t(AID) < 2 * Dense.size() + 64) {
    // Example: with 164 places, id 300 is below 2 * 164 + 64 = 392, so the room grows to 328. Id
    // 5000 would go to the map instead, so one large id does not claim memory for all the ids
    // below it.
    Dense.resize(std::max(size_t(AID) + 1, 2 * Dense.size()), 0);
    for (auto it = Sparse.begin(); it != Sparse.end();) {
      if (it->first >= 0 && size_t(it->first) < Dense.size()) {
        // An id must be counted in one place only, because Rows looks at Dense first and would not
        // see a count left in the map.
        Dense[size_t(it->first)] += it->second;
        it = Sparse.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (AID >= 0 && size_t(AID) < Dense.size())
    ++Dense[size_t(AID)];
  else
    ++Sparse[AID];
}

qint32 TVClass_TableData::TRecordIDIndex::Remove(qint32 AID) {
  // Held at 0, so removing an id that has no rows does not make the count negative.
  if (AID >= 0 && size_t(AID) < Dense.size()) return Dense[size_t(AID)] = std::max(0, Dense[size_t(AID)] - 1);
  const auto it = Sparse.find(AID);
  if (it == Sparse.end()) return 0;
  if (--it->second > 0) return it->second;
  // Ids whose count reaches 0 leave the map, so it holds only ids that some row has.
  Sparse.erase(it);
  return 0;
}

void TVClass_TableData::TRecordIDIndex::Clear(qint32 ARowCount) {
  // Leaves room for ids somewhat above the row count: 100 rows give places for ids 0 to 163.
  Dense.assign(size_t(ARowCount) + 64, 0);
  Sparse.clear();
}

// Returns the index as it is while both stamps match, and otherwise counts all rows anew. The
// write counter is not tied to one table, so an id written elsewhere can cause a rebuild too; that
// costs time but does not change the answer.
const TVClass_TableData::TRecordIDIndex& TVClass_TableData::RecordIDIndex() const {
  TRecordIDIndex& x = FRecordIDIndex;
  if (x.Built && x.ListStamp == ChangeCount() && x.WriteStamp == TRecordIDValue::WriteCount()) return x;
  x.Clear(Count());
  x.HasNegative = false;
  for (qint32 i = 0; i < Count(); ++i) {
    const qint32 id = Record(i)->RecordID;
    x.Add(id);
    if (id < 0) x.HasNegative = true;
  }
  // Ids of 0 and below are never offered as free by the index, as the search starts at 1.
  x.FirstFree = 1;
  while (x.FirstFree < std::numeric_limits<qint32>::max() && x.Rows(x.FirstFree) > 0) ++x.FirstFree;
  RecordIDIndex_Stamp();
  return x;
}

// Call this only when the index matches the rows exactly: from here on it is believed until one of
// the counters moves.
void TVClass_TableData::RecordIDIndex_Stamp() const {
  FRecordIDIndex.Built = true;
  FRecordIDIndex.ListStamp = ChangeCount();
  FRecordIDIndex.WriteStamp = TRecordIDValue::WriteCount();
}

qint32 TVClass_TableData::RecordIDs_GetFreeRecordID() const {
  const TRecordIDIndex& x = RecordIDIndex();
  // The second test fails only when the upward search stopped at the largest integer and that id
  // is taken as well.
  if (!x.HasNegative && x.Rows(x.FirstFree) == 0) return x.FirstFree;
  // Negative ids, or every id up to the largest integer taken: the plain search
  // over the sorted ids has the answer (or the overflow error).
  TVardokIntegerCollection ids(true);
  for (qint32 i = 0; i < Count(); ++i) ids.Add(Record(i)->RecordID);
  return ids.GetFirstFreeValue();
}

bool TVClass_TableData::RecordIDs_RecordExists(qint32 ID) const { return RecordIDIndex().Rows(ID) > 0; }

// Asks about the ids at load time, whereas RecordIDs_RecordExists asks about the rows present now.
// The binary search needs RecordIDs sorted, which holds after RecordIDs_Create; code that fills
// this public list otherwise has to keep the order.
bool TVClass_TableData::RecordIDs_RecordIdInList(qint32 ID) const {
  return std::binary_search(RecordIDs.begin(), RecordIDs.end(), ID);
}

// Example: with ids 1, 2, 3 loaded, a row with id 4 in state trst_update is inserted, and a
// changed row 2 is updated.
bool TVClass_TableData::RecordIDs_RecordWasInserted(const TVClass_Record* ARecord) const {
  return ARecord && ARecord->GetRecordState() == trst_update && !RecordIDs_RecordIdInList(ARecord->RecordID);
}

// A deleted loaded id can be given out again by AddRecordWithFreeID. The new row then counts as an
// update of the stored one, and the id no longer shows as deleted.
bool TVClass_TableData::RecordIDs_RecordWasUpdated(const TVClass_Record* ARecord) const {
  return ARecord && ARecord->GetRecordState() == trst_update && RecordIDs_RecordIdInList(ARecord->RecordID);
}

// Each loaded id that no row holds any more is a deletion. The id index is built at most once for
// the walk, so each lookup is quick.
bool TVClass_TableData::RecordIDs_HasDeletedRecords() const {
  for (qint32 id : RecordIDs)
    if (!RecordIDs_RecordExists(id)) return true;
  return false;
}

bool TVClass_TableData::RecordIDs_HasUpdatedRecords() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (RecordIDs_RecordWasUpdated(Record(i))) return true;
  return false;
}

bool TVClass_TableData::RecordIDs_HasInsertedRecords() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (RecordIDs_RecordWasInserted(Record(i))) return true;
  return false;
}

bool TVClass_TableData::RecordIDs_HasDelUpdIns() const {
  return RecordIDs_HasDeletedRecords() || RecordIDs_HasUpdatedRecords() || RecordIDs_HasInsertedRecords();
}

void TVClass_TableData::RecordIDs_SetAllRecordsAsUpdated() {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->SetRecordState(trst_update);
  WasUpdateC = true;
}

// With no loaded ids left, each row counts as inserted and none as updated or deleted.
void TVClass_TableData::RecordIDs_SetAllRecordsAsNewInserted() {
  RecordIDs_SetAllRecordsAsUpdated();
  RecordIDs.clear();
}

void TVClass_TableData::RecordIDs_ToValues(qint32 FieldIndex) {
  for (qint32 i = 0; i < Count(); ++i) Record(i)->SetValueInt(FieldIndex, Record(i)->RecordID);
}

// ---- Layer tables -------------------------------------------------------------------------

qint32 TVClass_TableData::LAYER_GetFreeLayerID(qint32 LayerIDFld) const {
  qint32 highest = -1;
  for (qint32 i = 0; i < Count(); ++i) highest = std::max(highest, Record(i)->GetValueInt(LayerIDFld));
  return highest + 1;
}

// The same rule within one layer: only rows of LayerID count, and a layer without rows starts at
// 0.
qint32 TVClass_TableData::LAYER_GetFreeLayerCntr(qint32 LayerID, qint32 LayerIDFld, qint32 LayerCntFld) const {
  qint32 highest = -1;
  for (qint32 i = 0; i < Count(); ++i)
    if (Record(i)->GetValueInt(LayerIDFld) == LayerID) highest = std::max(highest, Record(i)->GetValueInt(LayerCntFld));
  return highest + 1;
}
