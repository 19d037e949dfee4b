/*
 * Pairs the rows of a regression input table with the points of source series, fits curves to the
 * paired values and turns the results into model inputs, predicted values and formula text. A link
 * reads its source points through its point cache, and PairPoints walks them against ascending
 * master times, handing each row either one point or a list to be averaged. Rows that get no value
 * are removed from the table or columns after the walk. AttachSourceStructuresToTable has to run
 * before a table merge, because it sets the field index under which a link's values are stored.
 * Fitted coefficients and the polynomial degree stay in FFittingResults, from which the curve
 * values, the formulas and DoPrepareInputValues are worked out.
 */
#include "graphics/timelines/timeline/time_line_source_link.h"

#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/date_order.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "framework/persistent/collection_options.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_data.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Regression_ExcludeTimeSlot, TV_Vardok, 1351,
                       {1, "StartDateTime", "TV_PropertyDateTime"},
                       {2, "EndDateTime", "TV_PropertyDateTime"})
VARDOK_IMPLEMENT_CLASS(TVClass_Regression_ExcludeTimeSlots, TV_Vardok, 1352,
                       {0, "Regression_ExcludeTimeSlot", "TVClass_Regression_ExcludeTimeSlot"})
VARDOK_IMPLEMENT_CLASS(TVClass_Regression_ExcludeSettings, TV_Vardok, 1356,
                       {1, "Regression_ExcludeTimeSlots", "TVClass_Regression_ExcludeTimeSlots"})
VARDOK_IMPLEMENT_CLASS(TVClass_TimeLineSourceLink, TV_Vardok, 1128,
                       {1, "SourceSeriesName", "TV_PropertyString"},
                       {2, "TimeShift", "TV_PropertyInt32"},
                       {3, "TimeShiftType", "TV_PropertyByte"},
                       {4, "CurveFitType", "TV_PropertyByte"},
                       {5, "AutoCurveFit", "TV_PropertyBoolean"},
                       {6, "PolynomGrad", "TV_PropertyByte"},
                       {7, "MaxPolynomGrad", "TV_PropertyByte"},
                       {8, "TimeSlot", "TV_PropertyInt32"},
                       {9, "TimeSlotType", "TV_PropertyByte"},
                       {10, "TimeSlotDirection", "TV_PropertyByte"},
                       {11, "TimeSlotLastMesExtend", "TV_PropertyInt32"},
                       {12, "TimeSlotLastMesExtendType", "TV_PropertyByte"},
                       {13, "ExcludeSettings", "TVClass_Regression_ExcludeSettings"},
                       {14, "MultiLineRegrCoeff", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_TimeLineSourceLinks, TV_Vardok, 1129,
                       {0, "TimeLineSourceLink", "TVClass_TimeLineSourceLink"})

namespace {

// Stands for "no value" throughout: a coefficient not fitted, a column cell without a paired
// point, an index out of range.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr qint32 TimeLineRegressionClassId = 1127;
// Coefficients c[0] to c[9], so a polynomial can have degree 9 at most; the loops over degrees are
// capped at CoeffSlots - 1 for that reason.
constexpr qint32 CoeffSlots = 10;

// Scales, rounds to a whole number and scales back: 1.23456 becomes 12345.6, then 12346, then
// 1.2346.
double Round4(double AValue) { return std::round(AValue * 1e4) / 1e4; }

// A coefficient in the default float form, rounded to 4 decimal places.
QString Coeff4(double AValue) { return QString::number(Round4(AValue), 'g', 15); }

// Averages the second members, the values; the times are ignored. The list must not be empty, or
// this divides 0 by 0. TakeUsableValue returns before calling it in that case.
double Mean(const std::vector<std::pair<double, double>>& AValues) {
  double s = 0;
  for (const auto& v : AValues) s += v.second;
  return s / double(AValues.size());
}

}  // namespace

// Dates are day counts with the time of day as the fraction, so 90 minutes add 90 / 1440 = 0.0625.
// Negative counts go back in time. Months and years have no fixed length and go through the
// calendar; an unknown unit leaves the date as it is.
double AddTimeUnits(double ADateTime, qint32 ACount, TTimeRange AUnit) {
  switch (AUnit) {
    case tiaxrt_minutes: return ADateTime + ACount / 1440.0;
    case tiaxrt_hours: return ADateTime + ACount / 24.0;
    case tiaxrt_days: return ADateTime + ACount;
    case tiaxrt_months: return timeaxis::AddMonths(ADateTime, ACount);
    case tiaxrt_years: return timeaxis::AddMonths(ADateTime, 12 * ACount);
    default: return ADateTime;
  }
}

double PointReal(const TVClass_Record& ARow, qint32 AField) { return ARow.GetValueReal(AField); }

// Reads several fields in one walk over the row's values. A field that is absent, or whose value
// does not convert to a number, comes out as NaN in the short walk. Long rows or more than four
// fields take the row's own lookup instead.
void PointReals(const TVClass_Record& ARow, const qint32* AFields, double* AOut, size_t ACount) {
  // A point row holds a few values; the row's own lookup walks them once per field, and
  // each walk waits on the same uncached row.
  constexpr size_t kMost = 4;
  // The found array has kMost places, so a larger field count must never get past this test.
  if (ACount > kMost || ARow.ValueCount() > 8) {
    for (size_t k = 0; k < ACount; ++k) AOut[k] = ARow.GetValueReal(AFields[k]);
    return;
  }
  const TMEMClass_RecordValue* found[kMost] = {};
  size_t missing = ACount;
  for (const TMEMClass_RecordValue* v : ARow.MEMValues) {
    // Each wanted field keeps the first value with its index, and missing drops once per wanted
    // field, so the walk can stop as soon as it reaches 0.
    for (size_t k = 0; k < ACount; ++k)
      if (!found[k] && v->FieldIndex() == AFields[k]) {
        found[k] = v;
        --missing;
      }
    if (missing == 0) break;
  }
  for (size_t k = 0; k < ACount; ++k) {
    bool ok = false;
    const double number = found[k] ? found[k]->Value.Number(ok) : 0;
    AOut[k] = found[k] && ok ? number : std::numeric_limits<double>::quiet_NaN();
  }
}

// Fills AOut row by row: field k of row i lies at i * ACount + k. With two fields, row 3 occupies
// places 6 and 7. AWatch marks what was read, so that later changes move the change count the
// cache compares with.
void PointRealsOfRows(const TVClass_TableData& ARows, const qint32* AFields, size_t ACount, std::vector<double>& AOut,
                      bool AWatch) {
  const qint32 count = ARows.RecordCount();
  AOut.resize(size_t(count) * ACount);
  if (count == 0) return;
  // Record(i) asks for the whole row a few ahead meanwhile: each row lies on its own few
  // cache lines and is read once.
  for (qint32 i = 0; i < count; ++i) {
    const TVClass_Record& row = *ARows.Record(i);
    PointReals(row, AFields, AOut.data() + size_t(i) * ACount, ACount);
    // The list (a value added or freed) and the values read; the row's other values may
    // change unnoticed.
    if (AWatch) {
      row.MEMValues.Watch();
      for (size_t k = 0; k < ACount; ++k)
        if (const TMEMClass_RecordValue* v = row.MEMValues.GetRecordValue(AFields[k])) v->Value.Watch();
    }
  }
}

// Returns the reals of the given rows, reading them again only when the rows, the fields or a
// watched value changed. The reference points into the cache, so a later call that has to read
// again overwrites what it refers to.
const std::vector<double>& TPointRealsCache::Reals(const TVClass_TableData& ARows, const qint32* AFields, size_t ACount) {
  const auto& items = ARows.Items();
  // The same rows, none of whose marked values or lists changed since: the same reals.
  // A row freed meanwhile counts as a change, so its place cannot be taken unnoticed.
  if (FRead && FStamp == TRecordValueWatch::ChangeCount() && std::equal(AFields, AFields + ACount, FFields.begin(), FFields.end()) &&
      std::equal(items.begin(), items.end(), FRows.begin(), FRows.end(),
                 [](const auto& AItem, const void* ARow) { return AItem.get() == ARow; }))
    return FReals;
  // Everything derived from the old reals is dropped together: cell values, the ascending flag and
  // the sort order. FRead turns true only at the end, so a read that did not finish is not taken
  // for a valid one.
  FRead = FCellsMade = false;
  FAscending = -1;
  FOrderField = size_t(-1);
  // The stamp is taken before the read: a change that happens while the rows are being read then
  // makes the next call read again instead of passing as already seen.
  FStamp = TRecordValueWatch::ChangeCount();
  PointRealsOfRows(ARows, AFields, ACount, FReals, true);
  FRows.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) FRows[i] = items[i].get();
  FFields.assign(AFields, AFields + ACount);
  FRead = true;
  return FReals;
}

// Built on first demand after a read and laid out exactly like FReals, so the same index serves
// both arrays.
const std::vector<double>& TPointRealsCache::CellValues() {
  if (!FCellsMade) {
    FCells.resize(FReals.size());
    for (size_t i = 0; i < FReals.size(); ++i) FCells[i] = WorkCellValue(FReals[i]);
    FCellsMade = true;
  }
  return FCells;
}

// Answers whether the first field never falls from row to row, and remembers it: -1 is not yet
// checked, 0 no, 1 yes. Equal neighbours are allowed, a NaN makes the answer no, and no rows at
// all count as ascending.
bool TPointRealsCache::FirstAscending() {
  if (FAscending < 0) {
    const size_t stride = FFields.size();
    bool ascending = true;
    // Steps by one whole row, so only the first field is compared; a stride of 0 would never
    // advance and is excluded up front.
    for (size_t at = 0; stride > 0 && at < FReals.size() && ascending; at += stride)
      ascending = !std::isnan(FReals[at]) && (at == 0 || FReals[at - stride] <= FReals[at]);
    FAscending = ascending ? 1 : 0;
  }
  return FAscending == 1;
}

// Returns the row numbers sorted by the cell value of field AField, which must be less than the
// number of fields read. Only the order of the last field asked for is kept. PairsByValue depends
// on rows with equal values staying in row order.
const std::vector<qint32>& TPointRealsCache::RowsByCellValue(size_t AField) {
  if (FOrderField != AField) {
    const std::vector<double>& cells = CellValues();
    const size_t stride = FFields.size();
    const size_t rows = stride == 0 ? 0 : cells.size() / stride;
    std::vector<std::pair<double, double>> keyed(rows);
    // The row number travels through the sort as the second member of the pair; a double holds
    // every 32-bit row number exactly, so it converts back without loss.
    for (size_t r = 0; r < rows; ++r) keyed[r] = {cells[r * stride + AField], double(r)};
    SortPointsByX(keyed);
    FOrder.resize(rows);
    for (size_t r = 0; r < rows; ++r) FOrder[r] = qint32(keyed[r].second);
    FOrderField = AField;
  }
  return FOrder;
}

// Rounds to 12 significant digits by arithmetic, giving the number that writing the value to a
// cell and reading it back would give. For 1234.5678901234 the exponent e is 3 and k is 8: the
// product is 123456789012.34, rounded 123456789012, and divided back 1234.56789012.
double WorkCellValue(double AValue) {
  const double a = std::fabs(AValue);
  // Powers of ten up to 1e22 are exact doubles. The cell writes 1e-4 <= |x| < 1e12 in
  // fixed form; any other number goes through the text itself.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Negative zero also compares equal to 0 and leaves here as plain 0.
  if (AValue == 0) return 0;
  // Written as a negated range so that NaN, which fails both comparisons, takes the text route as
  // well. Inside the range e runs from -4 to 11, so k stays between 0 and 15 and within the table.
  if (!(a >= 1e-4 && a < 1e12)) return StrParseFloat(StrFormatFloatShort(AValue));
  // The decimal exponent E with 10^E <= a < 10^(E+1); next to a power of ten an exponent
  // one off rounds to that power all the same.
  const int b = int((std::bit_cast<quint64>(a) >> 52) & 0x7ff) - 1022;  // a in [2^(b-1), 2^b)
  // The estimate comes from the power of two below the value and can be one too low, which the
  // next tests correct. For 12, b is 4 and (3 * 78913) >> 18 gives 0; since 12 >= 10, e becomes 1.
  int e = ((b - 1) * 78913) >> 18;  // floor((b - 1) * log10(2))
  if (e >= -1 && e <= 10 && a >= kPow10[e + 1])
    ++e;
  else if (e < -1 && a * kPow10[-e - 1] >= 1)
    ++e;
  const int k = 11 - e;
  const double s = kPow10[k];
  // a * s rounded to a whole number (below 2^40, so p + 0.5 is exact); at a tie in p
  // the product's rounding error tells whether a * s itself lies below the tie.
  const double p = a * s;
  double n = double(qint64(p + 0.5));
  // A difference of -0.5 means p sat exactly on a tie and was rounded up. fma yields the exact
  // error of the product, and a negative one means the true product lies below the tie, so the
  // rounding is taken back.
  if (p - n == -0.5 && std::fma(a, s, -p) < 0) n -= 1;
  // Both n and s are exact doubles, so this single division gives the double nearest to the
  // decimal number, the same one parsing its text yields. Multiplying by a negative power of ten
  // would round twice.
  const double r = n / s;
  return AValue < 0 ? -r : r;
}

// Drops the rows whose mark is 0 from every filled column and keeps the order of the rest: marks
// 1, 0, 1 turn 5, 6, 7 into 5, 7. A mask of another length, or one that keeps everything, changes
// nothing.
void TWorkColumns::KeepRows(const std::vector<char>& AKeep) {
  const size_t rows = RowCount();
  if (AKeep.size() != rows || std::all_of(AKeep.begin(), AKeep.end(), [](char AKept) { return AKept != 0; })) return;
  const auto keep = [&](auto& AColumn) {
    // A column that does not have one entry per row was not filled and stays as it is.
    if (AColumn.size() != rows) return;
    // The write place never overtakes the read place, so the column can be packed in place.
    size_t out = 0;
    for (size_t i = 0; i < rows; ++i)
      if (AKeep[i]) AColumn[out++] = AColumn[i];
    AColumn.resize(out);
  };
  for (std::vector<double>& column : Fields) keep(column);
  for (std::vector<qint32>& column : Points) keep(column);
}

// Copies one row into a record, with the column number as field index. Columns that are not set,
// and a row past the end, write nothing, so the caller clears a reused record first.
void TWorkColumns::ToRecord(size_t ARow, TVClass_Record* ARecord) const {
  for (size_t f = 0; f < Fields.size(); ++f)
    if (IsSet(f) && ARow < RowCount()) ARecord->SetValueReal(qint32(f), Fields[f][ARow]);
}

// ---- Excluded time slots ----------------------------------------------------------------

void TVClass_Regression_ExcludeTimeSlot::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyDateTime>(1);
  InitProperty<TV_PropertyDateTime>(2);
}

QString TVClass_Regression_ExcludeTimeSlot::GetUserClassName() const {
  return StrFormatDateAndTime(StartDateTime()) + QStringLiteral(" - ") + StrFormatDateAndTime(EndDateTime());
}

void TVClass_Regression_ExcludeTimeSlots::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Regression_ExcludeTimeSlot::StaticClass());
}

// Mirrors the slots into a two-column table, start in field 0 and end in field 1, which
// TableToClass reads back. An existing table is left alone, so a repeated call neither duplicates
// rows nor discards what the table holds.
void TVClass_Regression_ExcludeTimeSlots::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (FTimeSlotTable) return;
  FTimeSlotTable = TVClass_Table::CreateRoot();
  FTimeSlotTable->FieldDefs()->AddField(GetMsgText(1149), QStringLiteral("T"), 20, 0);
  FTimeSlotTable->FieldDefs()->AddField(GetMsgText(1150), QStringLiteral("T"), 20, 0);
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_Regression_ExcludeTimeSlot* slot = TimeSlot(i);
    if (!slot) continue;
    TVClass_Record* r = FTimeSlotTable->AppendRecord();
    r->SetValueDate(0, slot->StartDateTime());
    r->SetValueDate(1, slot->EndDateTime());
  }
}

void TVClass_Regression_ExcludeTimeSlots::FreeRuntimeData() {
  FTimeSlotTable.reset();
  inherited::FreeRuntimeData();
}

void TVClass_Regression_ExcludeTimeSlots::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Regression_ExcludeTimeSlot::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
}

// Stores the bounds as given and does not touch FTimeSlotTable. InSlot only matches when the start
// is not after the end, so callers pass them in order, as TableToClass does.
TVClass_Regression_ExcludeTimeSlot* TVClass_Regression_ExcludeTimeSlots::AddTimeSlot(double AStart, double AEnd) {
  auto* slot = AddClassToCollection<TVClass_Regression_ExcludeTimeSlot>();
  slot->SetStartDateTime(AStart);
  slot->SetEndDateTime(AEnd);
  return slot;
}

// Replaces all slots by the rows of the table; without a table the slots stay untouched. The slot
// objects held before are freed, so pointers to them end here.
void TVClass_Regression_ExcludeTimeSlots::TableToClass() {
  if (!FTimeSlotTable) return;
  FreeAll();
  for (qint32 i = 0; i < FTimeSlotTable->GetRecordCount(); ++i) {
    const TVClass_Record* r = FTimeSlotTable->GetRecord(i);
    double start = r->GetValueDate(0);
    double end = r->GetValueDate(1);
    // A row with equal bounds spans no time and is dropped. Bounds entered the wrong way round are
    // swapped below, since the lookups test start <= time <= end.
    if (start == end) continue;
    if (start > end) std::swap(start, end);
    AddTimeSlot(start, end);
  }
}

void TVClass_Regression_ExcludeSettings::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Regression_ExcludeTimeSlots>(1);
}

QString TVClass_Regression_ExcludeSettings::GetUserClassName() const { return GetMsgText(10155); }

// Both ends belong to the slot: with a slot from 10 to 12, the times 10 and 12 are excluded too.
// Overlapping slots do no harm, as the first hit decides.
bool TVClass_Regression_ExcludeSettings::InSlot(double ADateTime) const {
  const TVClass_Regression_ExcludeTimeSlots* list = Regression_ExcludeTimeSlots();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    const TVClass_Regression_ExcludeTimeSlot* slot = list->TimeSlot(i);
    if (slot && slot->StartDateTime() <= ADateTime && ADateTime <= slot->EndDateTime()) return true;
  }
  return false;
}

// ---- One link ---------------------------------------------------------------------------

void TVClass_TimeLineSourceLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
  // A default is set only where InitProperty returns true; from here on the same pattern gives
  // days as the unit, a linear fit, degree 3 (5 at most for the automatic fit) and a frame of one
  // day to both sides.
  if (InitProperty<TV_PropertyByte>(3)) SetTimeShiftType(tiaxrt_days);
  if (InitProperty<TV_PropertyByte>(4)) SetCurveFitType(cft_LinearFit);
  InitProperty<TV_PropertyByte>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetPolynomGrad(3);
  if (InitProperty<TV_PropertyByte>(7)) SetMaxPolynomGrad(5);
  if (InitProperty<TV_PropertyInt32>(8)) SetTimeSlot(1);
  if (InitProperty<TV_PropertyByte>(9)) SetTimeSlotType(tiaxrt_days);
  if (InitProperty<TV_PropertyByte>(10)) SetTimeSlotDirection(tisldir_both);
  InitProperty<TV_PropertyInt32>(11);
  if (InitProperty<TV_PropertyByte>(12)) SetTimeSlotLastMesExtendType(tiaxrt_days);
  InitVardokClass<TVClass_Regression_ExcludeSettings>(13);
  if (InitProperty<TV_PropertyReal>(14)) SetMultiLineRegrCoeff(NaN);
}

// With the coefficients at NaN, FitCurve_GetY yields NaN until a fit has run, rather than a
// plausible but wrong number.
void TVClass_TimeLineSourceLink::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FFittingResults.BestPolynomGrad = 0;
  std::fill(std::begin(FFittingResults.CoeffArray), std::end(FFittingResults.CoeffArray), NaN);
}

// The name is more than a label: SourceSerie looks the series up by it, and it also names the
// table field. An unnamed link therefore uses the message text as its caption, which differs for
// the master source.
QString TVClass_TimeLineSourceLink::GetUserClassName() const {
  if (!SourceSeriesName().isEmpty()) return SourceSeriesName();
  return GetMsgText(IsMasterSource() ? 8535 : 3730);
}

// A link that does not sit inside a links collection is the master source.
bool TVClass_TimeLineSourceLink::IsMasterSource() const {
  return !GetParentClass(TVClass_TimeLineSourceLinks::StaticClass());
}

// The parent is found by class number and then cast without a type check, so
// TimeLineRegressionClassId must remain the number of that class. A null parent stays null.
TVClass_VDTimeLineRegression* TVClass_TimeLineSourceLink::Regression() const {
  return reinterpret_cast<TVClass_VDTimeLineRegression*>(GetParentClass(TimeLineRegressionClassId));
}

// Looks the series up again on every call and keeps no pointer, so a renamed or removed series is
// noticed. Null means that no parent offers the series or that none has this caption; callers must
// test for it.
TVClass_VDTimeLineSerie* TVClass_TimeLineSourceLink::SourceSerie() const {
  IVardokVDTimeLineSeries* series = nullptr;
  if (!ParentSupports(series)) return nullptr;
  return series->SERIES_GetSerieByTypeAndCaption(gdtlsData, GetUserClassName());
}

void TVClass_TimeLineSourceLink::GetAllPossibleSourceSeriesNames(QStringList& AList) const {
  // Cleared first, so that without a parent offering series the caller gets an empty list and not
  // its old content.
  AList.clear();
  IVardokVDTimeLineSeries* series = nullptr;
  if (ParentSupports(series)) series->SERIES_GetNamesByType(gdtlsData, AList);
}

namespace {

// The pairing settings of a link read once, for the many frames of one pairing. Minutes,
// hours and days add a fixed number of days: that number is worked out once (the same
// quotient AddTimeUnits gives), the calendar units are added date by date.
struct TPairingFrame {
  // Takes copies of the settings and the excluded slots, so a frame does not follow later changes
  // to the link; build a new one for each pairing.
  explicit TPairingFrame(const TVClass_TimeLineSourceLink& ALink)
      : Shift(ALink.TimeShift()),
        ShiftType(ALink.TimeShiftType()),
        Slot(ALink.TimeSlot()),
        SlotType(ALink.TimeSlotType()),
        Backward(ALink.TimeSlotDirection() == tisldir_backward) {
    const TVClass_Regression_ExcludeTimeSlots* list = ALink.ExcludeSettings()->Regression_ExcludeTimeSlots();
    for (qint32 i = 0; list && i < list->Count(); ++i)
      if (const TVClass_Regression_ExcludeTimeSlot* slot = list->TimeSlot(i))
        Excluded.emplace_back(slot->StartDateTime(), slot->EndDateTime());
    ShiftDays = FixedDays(Shift, ShiftType, ShiftFixed);
    SlotBackDays = FixedDays(-Slot, SlotType, SlotFixed);
    SlotDays = FixedDays(Slot, SlotType, SlotFixed);
  }
  // The centre is the master time moved by the shift. With a shift of -2 days and a slot of 1 day
  // to both sides, master time 100 gives centre 98 and a frame from 97 to 99.
  double Centre(double AMaster) const { return ShiftFixed ? AMaster + ShiftDays : AddTimeUnits(AMaster, Shift, ShiftType); }
  void Frame(double AMaster, double& AStart, double& AStop) const { FrameAround(Centre(AMaster), AStart, AStop); }
  // A backward frame ends at its centre; any other direction reaches the slot's length to both
  // sides.
  void FrameAround(double ACentre, double& AStart, double& AStop) const {
    AStart = SlotFixed ? ACentre + SlotBackDays : AddTimeUnits(ACentre, -Slot, SlotType);
    AStop = Backward ? ACentre : SlotFixed ? ACentre + SlotDays : AddTimeUnits(ACentre, Slot, SlotType);
  }
  bool InExcludedSlot(double ATime) const {
    return std::any_of(Excluded.begin(), Excluded.end(),
                       [ATime](const auto& ASlot) { return ASlot.first <= ATime && ATime <= ASlot.second; });
  }
  // The usual run of rows over ascending points (ACount of them, time and value after
  // each other) with a frame of a fixed number of days: from ARow on, every row whose
  // frame holds exactly one point goes to ASingle(row, point, time, value), the points
  // before its frame dropped from AHead, as the walk of PairPoints does it. Returns the
  // first row that holds another count of points (or a frame not about its centre),
  // for that walk to take; AHead is then where that walk would have dropped to.
  template <class TSingle>
  size_t SingleRows(const double* APoints, size_t ACount, size_t& AHead, const double* AMasterTimes, size_t ARows,
                    size_t ARow, TSingle& ASingle) const {
    // Calendar units give each row a frame of its own length, which this run does not handle;
    // returning ARow unchanged leaves every row to the caller.
    if (!ShiftFixed || !SlotFixed) return ARow;
    const double shift = ShiftDays, back = SlotBackDays, ahead = SlotDays;
    const bool backward = Backward;
    size_t h = AHead, row = ARow;
    for (; row < ARows; ++row) {
      const double centre = AMasterTimes[row] + shift;
      const double low = centre + back, high = backward ? centre : centre + ahead;
      // A negative slot puts the bounds the wrong way round and a NaN time fails every comparison;
      // both end the run here.
      if (!(low <= centre && centre <= high)) break;
      while (h < ACount && APoints[2 * h] < low) ++h;
      // The search starts at h but does not move it: points inside this frame may also lie in the
      // next row's frame when the two overlap.
      size_t j = h, first = ACount, found = 0;
      for (; j < ACount; ++j) {
        const double t = APoints[2 * j];
        // The bounds themselves are outside the frame, but a point exactly at the centre counts.
        // That matters for a backward frame, whose upper bound is the centre, and for a slot of
        // length 0, which holds nothing else.
        if ((low < t && t < high) || t == centre) {
          if (found++ == 0) first = j;
        } else if (t > high) {
          break;
        }
      }
      if (found != 1) break;
      ASingle(row, qint32(first), APoints[2 * first], APoints[2 * first + 1]);
    }
    // Points dropped for the row that ended the run stay dropped; they lie before its frame, so
    // the walk taking over would drop them as well.
    AHead = h;
    return row;
  }

  qint32 Shift;
  TTimeRange ShiftType;
  qint32 Slot;
  TTimeRange SlotType;
  bool Backward;
  std::vector<std::pair<double, double>> Excluded;

 private:
  // The days ACount units add to every date, when they are a fixed number.
  static double FixedDays(qint32 ACount, TTimeRange AUnit, bool& AFixed) {
    // Months and years report false, since the days they add depend on the date; the 0 returned
    // with it must not be used.
    switch (AUnit) {
      case tiaxrt_minutes: AFixed = true; return ACount / 1440.0;
      case tiaxrt_hours: AFixed = true; return ACount / 24.0;
      case tiaxrt_days: AFixed = true; return ACount;
      default: AFixed = false; return 0;
    }
  }
  bool ShiftFixed = false, SlotFixed = false;
  double ShiftDays = 0, SlotBackDays = 0, SlotDays = 0;
};

}  // namespace

// Each call builds a frame and copies the excluded slots with it. For many rows build one
// TPairingFrame and reuse it, as PairPoints does.
double TVClass_TimeLineSourceLink::ShiftDateTime(double AInputDataTime) const {
  return TPairingFrame(*this).Centre(AInputDataTime);
}

void TVClass_TimeLineSourceLink::GetTimeFrame(double AMasterDateTime, double& ATimeFrameStart,
                                              double& ATimeFrameStop) const {
  TPairingFrame(*this).Frame(AMasterDateTime, ATimeFrameStart, ATimeFrameStop);
}

// Counts master rows, not source points: a row averaged over three points adds one to the merged
// count. The counts add up over calls, as nothing here resets them.
void TVClass_TimeLineSourceLink::RegisterInputValue(TValueType AValueType) {
  switch (AValueType) {
    case vt_Ignore: ++FInputValueInfo.FIgnoredValueCount; break;
    case vt_Match: ++FInputValueInfo.FMatchingValueCount; break;
    case vt_Merge: ++FInputValueInfo.FMergedValueCount; break;
  }
}

namespace {
// A source point's fields as the pairing reads them.
constexpr qint32 kPointFields[] = {tlp_Time, tlp_Value};
}  // namespace

// Walks rows and points together and makes one call per row, in row order. ASingle gets a row with
// exactly one point and its place in the source; AUse gets the list of usable points, which may be
// empty, and a place or -1 when none is known. AMasterTimes must ascend, because points dropped
// for one row are gone for all later ones. Without a source series no call is made.
template <class TUse, class TSingle>
void TVClass_TimeLineSourceLink::PairPoints(const std::vector<double>& AMasterTimes, TUse AUse, TSingle ASingle) {
  const TVClass_VDTimeLineSerie* source = SourceSerie();
  if (!source || AMasterTimes.empty()) return;
  // The source points in ascending time, as (time, value) after each other; the master
  // rows are ascending too, so points before a row's frame are never needed again.
  const std::vector<double>& read = FPointReals.Reals(*source->Pictures->GetTableData(), kPointFields, 2);
  const double* points = read.data();
  // Points dropped from the middle (unsorted input) leave a copy of the rest, whose places
  // are no longer those of the kept points.
  std::vector<double> rest;
  bool kept = true;
  size_t count = read.size() / 2;
  std::vector<std::pair<double, double>> carry;
  const TPairingFrame frame(*this);
  const bool excluding = !frame.Excluded.empty();
  const qint32 extend = TimeSlotLastMesExtend();
  double lastStart = 0, lastStop = 0;
  frame.Frame(AMasterTimes.back(), lastStart, lastStop);
  // Points strictly between this time and the start of the last row's frame may stand in for a
  // last row that finds nothing. With a last frame starting at 97 and an extension of 3 days,
  // those are the points after 94 and before 97.
  const double extendFrom = AddTimeUnits(lastStart, -extend, TimeSlotLastMesExtendType());

  // Ascending points and a frame about its centre need no erasing: a point before the
  // frame lies before every later frame too and every point after it is not before it,
  // so the walk drops the points before the frame from the head and then goes on to the
  // first point after it, as below.
  const bool ascending = !excluding && FPointReals.FirstAscending();
  // Called as a point is dropped from the walk, which is the last time it is seen; skipping the
  // call would lose it for the last row.
  const auto carryFrom = [&](size_t AAt) {
    const double t = points[2 * AAt];
    if (extend != 0 && lastStart > t && t > extendFrom) carry.emplace_back(t, points[2 * AAt + 1]);
  };
  size_t head = 0;
  std::vector<std::pair<double, double>> usable;
  // SingleRows drops points without offering them to carryFrom, so it may only run when no
  // extension is set.
  const bool singleRuns = ascending && extend == 0;
  for (size_t row = 0; row < AMasterTimes.size(); ++row) {
    if (singleRuns && kept) {
      // Handles as many one-point rows as it can in one go and returns the first row needing the
      // general treatment, which the rest of this pass then gives it. Afterwards the loop tries
      // the fast run again.
      row = frame.SingleRows(points, count, head, AMasterTimes.data(), AMasterTimes.size(), row, ASingle);
      if (row == AMasterTimes.size()) break;
    }
    const double centre = frame.Centre(AMasterTimes[row]);
    double start = 0, stop = 0;
    frame.FrameAround(centre, start, stop);
    usable.clear();
    qint32 single = -1;
    if (ascending && kept && start <= centre && centre <= stop) {
      // Plain copies: nothing the row's callbacks write can then be taken for them.
      const double* const at = points;
      const size_t n = count;
      const double low = start, high = stop, mid = centre;
      const auto inFrame = [low, high, mid](double t) { return (low < t && t < high) || t == mid; };
      size_t h = head;
      if (extend != 0)
        for (; h < n && at[2 * h] < low; ++h) carryFrom(h);
      else
        while (h < n && at[2 * h] < low) ++h;
      // The head is kept for the next row, so over all rows each point is dropped once and the
      // walk does not restart from the beginning.
      head = h;
      size_t j = h, first = n, found = 0;
      for (; j < n; ++j) {
        const double t = at[2 * j];
        if (inFrame(t)) {
          if (found++ == 0) first = j;
        } else if (t > high) {
          break;
        }
      }
      if (found == 1) {
        ASingle(row, qint32(first), at[2 * first], at[2 * first + 1]);
        continue;
      }
      // The range first to j may include points lying exactly on the lower bound, so each one is
      // tested again. With no match first equals n and the loop does nothing.
      for (size_t k = first; k < j; ++k)
        if (inFrame(at[2 * k])) usable.emplace_back(at[2 * k], at[2 * k + 1]);
      // Only the last row may fall back on the carried points, and only when its own frame is
      // empty; if several were carried they are averaged like any other list.
      if (row + 1 == AMasterTimes.size() && usable.empty() && !carry.empty()) usable = carry;
      AUse(row, usable, -1);
      continue;
    }
    size_t j = head;
    while (j < count) {
      const double t = points[2 * j];
      if (((start < t && t < stop) || t == centre) && !(excluding && frame.InExcludedSlot(t))) {
        // Remembers the source place of the first usable point. Once points have been erased,
        // places in the shortened copy no longer match the source, so none is recorded.
        if (usable.empty() && kept) single = qint32(j);
        usable.emplace_back(t, points[2 * j + 1]);
        ++j;
        continue;
      }
      if (t < start) {
        // The row's frame starts after this point, and later frames start no earlier, so it can be
        // removed for good.
        carryFrom(j);
        // In ascending order a point before the frame follows only points before it too,
        // so dropping it moves the head; erasing stays for unsorted input.
        if (j == head) {
          ++head, ++j;
        } else {
          if (kept) {
            // The cached array is shared and read-only, so the first removal from the middle works
            // on a copy; from then on points refers to that copy and must be set anew after each
            // erase.
            rest.assign(points, points + 2 * count);
            kept = false;
            single = -1;
          }
          // Removes the time and value of one point. The next point moves to place j, so j is not
          // advanced.
          rest.erase(rest.begin() + qsizetype(2 * j), rest.begin() + qsizetype(2 * j + 2));
          points = rest.data();
          --count;
        }
      } else {
        ++j;
      }
      if (t > stop) break;
    }
    if (row + 1 == AMasterTimes.size() && usable.empty() && !carry.empty()) usable = carry;
    // A place is passed on only when it stands for the whole row; a mean of several points has no
    // single source point.
    AUse(row, usable, usable.size() == 1 ? single : -1);
  }
}

// Decides what a row gets: nothing, its one value, or the mean. It counts the outcome and returns
// whether the row is to be kept. ARecord is a function, so a record is only made when a handler is
// there to receive it.
template <class TStore, class TRecord>
bool TVClass_TimeLineSourceLink::TakeUsableValue(const std::vector<std::pair<double, double>>& AUseableValues,
                                                 const TStore& AStore, const TRecord& ARecord) {
  if (AUseableValues.empty()) {
    RegisterInputValue(vt_Ignore);
    if (FOnMissingParam) FOnMissingParam(ARecord(), GetUserClassName());
    return false;
  }
  if (AUseableValues.size() == 1) {
    AStore(AUseableValues.front().second);
    RegisterInputValue(vt_Match);
    return true;
  }
  const double mean = Mean(AUseableValues);
  // Stored before the handler runs, so the record it receives already holds the mean: 6 for the
  // values 4 and 8.
  AStore(mean);
  RegisterInputValue(vt_Merge);
  if (FOnMergedParam) {
    QStringList items;
    // Lists the merged points as time/value, joined by commas.
    for (const auto& [t, v] : AUseableValues) items << StrFormatDateAndTime(t) + QLatin1Char('/') + StrFormatFloatShort(v);
    FOnMergedParam(ARecord(), GetUserClassName(), qint32(AUseableValues.size()), items.join(QLatin1Char(',')), mean);
  }
  return true;
}

// Fills the link's field in each row of the table and deletes the rows without a paired value. The
// rows must ascend in "DATUM". Without that field, without rows or without a source series the
// table stays unchanged.
void TVClass_TimeLineSourceLink::Merge2Series(TVClass_Table* AResultTable) {
  if (!AResultTable || AResultTable->GetRecordCount() == 0 || !SourceSerie()) return;
  const qint32 dateField = AResultTable->FindFieldIndex(QStringLiteral("DATUM"));
  if (dateField < 0) return;
  std::vector<double> times;
  times.reserve(size_t(AResultTable->GetRecordCount()));
  for (qint32 i = 0; i < AResultTable->GetRecordCount(); ++i) times.push_back(AResultTable->GetRecord(i)->GetValueReal(dateField));
  // Rows are only marked during the pairing, because deleting them there would shift the row
  // numbers the walk is using.
  std::vector<char> keep(times.size(), 1);
  const auto use = [&](size_t ARow, const std::vector<std::pair<double, double>>& AUsable, qint32) {
    keep[ARow] = AppendUsableRecord(AUsable, AResultTable->GetRecord(qint32(ARow)));
  };
  PairPoints(times, use, [&](size_t ARow, qint32 APoint, double ATime, double AValue) {
    use(ARow, {{ATime, AValue}}, APoint);
  });
  // Runs from the last row to the first so that the numbers still to be deleted stay valid: of
  // rows 1 and 3, row 3 goes first and row 1 is still row 1.
  for (size_t i = keep.size(); i-- > 0;)
    if (!keep[i]) AResultTable->DeleteRecord(qint32(i));
}

// Does the same pairing on columns: the values go into the link's column, with the source point of
// each row beside them in Points. The times are read from column 0 and must ascend.
void TVClass_TimeLineSourceLink::Merge2Series(TWorkColumns& AColumns) {
  const size_t rows = AColumns.RowCount();
  if (rows == 0 || !SourceSerie()) return;
  // A link without a column of its own pairs all the same and keeps only the counts.
  const bool own = FRegrTableFieldIndex >= 0 && size_t(FRegrTableFieldIndex) < AColumns.Fields.size();
  const size_t field = own ? size_t(FRegrTableFieldIndex) : 0;
  if (own && AColumns.Points.size() < AColumns.Fields.size()) AColumns.Points.resize(AColumns.Fields.size());
  // The link's own column is filled in place; "DATUM" itself (the times it pairs with)
  // only after the pairing, and a link without a column keeps only the counts.
  std::vector<double> apart;
  std::vector<qint32> apartPoints;
  const bool inPlace = own && field != 0;
  std::vector<double>& values = inPlace ? AColumns.Fields[field] : apart;
  std::vector<qint32>& points = inPlace ? AColumns.Points[field] : apartPoints;
  // Rows not filled by the pairing keep NaN as value and -1 as point; -1 also stays for a mean,
  // which makes PairsByValue refuse such a row set.
  values.assign(rows, NaN);
  points.assign(rows, -1);
  std::unique_ptr<TVClass_Record> eventRow;
  FKeep.assign(rows, 1);
  std::vector<char>& keep = FKeep;
  const std::vector<double>& times = AColumns.Fields[0];
  const double* cells = nullptr;  // the points' cell values, once the pairing read them
  // The usual row, a source point of its own: its value as its cell gives it back and
  // one match, as TakeUsableValue has it, without the handlers' closures per row.
  const auto single = [&](size_t ARow, qint32 APoint, double = 0, double = 0) {
    // Fetched inside the walk and not before it: PairPoints may read the points anew, and only
    // after that do the cell values belong to them.
    if (!cells) cells = FPointReals.CellValues().data();
    // Each point takes two places, time then value, so the value of point 3 is at index 7.
    values[ARow] = cells[2 * size_t(APoint) + 1];
    points[ARow] = APoint;
    RegisterInputValue(vt_Match);
  };
  PairPoints(times, [&](size_t ARow, const std::vector<std::pair<double, double>>& AUsable, qint32 APoint) {
    if (APoint >= 0 && AUsable.size() == 1) return single(ARow, APoint);
    keep[ARow] = TakeUsableValue(
        AUsable,
        [&](double AValue) {
          values[ARow] = APoint >= 0 ? FPointReals.CellValues()[2 * size_t(APoint) + 1] : WorkCellValue(AValue);
          points[ARow] = APoint;
        },
        [&] {
          // One record serves all handler calls of this merge, created when first needed and
          // cleared each time so that no value of an earlier row remains.
          if (!eventRow) eventRow = TVClass_Record::CreateRoot();
          eventRow->Clear();
          AColumns.ToRecord(ARow, eventRow.get());
          // Needed when the link's column is filled apart: the copy above then still took the old
          // content of that column. For a row without a match this puts NaN into the field.
          if (own) eventRow->SetValueReal(FRegrTableFieldIndex, values[ARow]);
          return eventRow.get();
        });
  }, single);
  // The times refer to column 0, so it can only be replaced once the walk has finished.
  if (own && !inPlace) {
    AColumns.Fields[field] = std::move(values);
    AColumns.Points[field] = std::move(points);
  }
  // Shortens all filled columns alike, so the values of links merged earlier stay in line with the
  // remaining rows. It must come after the column has been moved into place.
  AColumns.KeepRows(keep);
}

// Delivers the (x, y) pairs in ascending x without sorting the rows, by following the sorted order
// kept for the source points. With point values 9, 3, 5 and rows on points 0 and 2, the order is
// 1, 2, 0 and the pairs come out as x = 5, then x = 9. On false APairs is untouched and the caller
// has to order the pairs itself.
bool TVClass_TimeLineSourceLink::PairsByValue(const std::vector<qint32>& ARowPoints, const std::vector<double>& AXs,
                                             const std::vector<double>& AYs, std::vector<std::pair<double, double>>& APairs) {
  const std::vector<double>& cells = FPointReals.CellValues();
  const size_t points = cells.size() / 2;
  // The three lists describe the same rows. The check below also needs the points to rise
  // strictly, so no point serves two rows, and compares the x values bit by bit, which even
  // separates 0 from -0.
  if (ARowPoints.size() != AYs.size() || AXs.size() != AYs.size()) return false;
  // Each x still the value of its point (not made over since, as "DATUM" is).
  for (size_t r = 0; r < ARowPoints.size(); ++r)
    if (ARowPoints[r] < 0 || size_t(ARowPoints[r]) >= points || (r > 0 && ARowPoints[r] <= ARowPoints[r - 1]) ||
        std::bit_cast<quint64>(cells[2 * size_t(ARowPoints[r]) + 1]) != std::bit_cast<quint64>(AXs[r]))
      return false;
  // The rows' points ascend with the rows, so among the points in value order (ties in
  // point order) the rows' own come in the order a stable sort of the rows by value gives.
  // Each row's pair at its point's place, so the walk in value order takes one place of
  // a pair (and one mark) per point rather than a row number and then two columns.
  std::vector<std::pair<double, double>> byPoint(points);
  std::vector<char> taken(points, 0);
  for (size_t r = 0; r < ARowPoints.size(); ++r) {
    byPoint[size_t(ARowPoints[r])] = {AXs[r], AYs[r]};
    taken[size_t(ARowPoints[r])] = 1;
  }
  APairs.resize(ARowPoints.size());
  size_t out = 0;
  // Field 1 is the value of a point, field 0 its time. Points that belong to no row are passed
  // over by their mark.
  for (const qint32 point : FPointReals.RowsByCellValue(1))
    if (taken[size_t(point)]) APairs[out++] = byPoint[size_t(point)];
  APairs.resize(out);
  return true;
}

// Writes the value into the link's field as it is, while the column merge passes it through
// WorkCellValue. False means that nothing was written and the row should go.
bool TVClass_TimeLineSourceLink::AppendUsableRecord(const std::vector<std::pair<double, double>>& AUseableValues,
                                                    TVClass_Record* ADestRecord) {
  return TakeUsableValue(
      AUseableValues, [&](double AValue) { ADestRecord->SetValueReal(FRegrTableFieldIndex, AValue); },
      [ADestRecord] { return ADestRecord; });
}

// Takes over the result of the calculation last run on AFit. After a fit error it changes nothing,
// so coefficients and quality from before stay in place.
bool TVClass_TimeLineSourceLink::Trial(TCurveFitCalculator& AFit, TCurveFitType AType, double& AFitValue,
                                       TCurveFitType& AFitResultType) {
  if (AFit.FitError()) return false;
  std::fill(std::begin(FFittingResults.CoeffArray), std::end(FFittingResults.CoeffArray), NaN);
  for (qint32 i = 0; i < qMin(AFit.CoeffCount(), CoeffSlots); ++i) FFittingResults.CoeffArray[i] = AFit.GetResultCoeff(i);
  const double quality = AFit.FitQuality();
  // The test is negated so that a NaN quality is refused. An equal quality is refused too, so
  // among equally good curves the one tried first wins.
  if (!(quality > AFitValue)) return false;
  AFitValue = quality;
  AFitResultType = AType;
  return true;
}

// Either tries the curve types in turn or calculates just the one set on the link. The automatic
// choice is reported through AFitResultType only; the CurveFitType property is not changed here.
void TVClass_TimeLineSourceLink::FitCurve_DoCalculate(TCurveFitCalculator& ACurveFitObject, double& AFitValue,
                                                      TCurveFitType& AFitResultType) {
  TCurveFitCalculator& fit = ACurveFitObject;
  if (AutoCurveFit()) {
    // Starting at 0 means that a curve needs a quality above 0 to be chosen at all.
    AFitValue = 0;
    fit.CalcFit_Linear();
    Trial(fit, cft_LinearFit, AFitValue, AFitResultType);
    fit.CalcFit_Parabol();
    Trial(fit, cft_ParabolFit, AFitValue, AFitResultType);
    fit.CalcFit_Hyperbol();
    Trial(fit, cft_HyperbolFit, AFitValue, AFitResultType);
    fit.CalcFit_Log();
    Trial(fit, cft_LogFit, AFitValue, AFitResultType);
    FFittingResults.BestPolynomGrad = MaxPolynomGrad();
    // Lower degrees come first and a higher one must be strictly better. Degrees 1 and 2 are
    // already covered by the line and the parabola; with the default maximum of 5 the loop tries
    // 3, 4 and 5.
    for (quint8 grade = 3; grade <= MaxPolynomGrad(); ++grade) {
      fit.CalcFit_Polynom(grade);
      if (Trial(fit, cft_PolyFit, AFitValue, AFitResultType) && !fit.NearSingular())
        FFittingResults.BestPolynomGrad = grade;
    }
    return;
  }
  // Degree 9 needs ten coefficients, c[0] to c[9], which is all the array holds.
  FFittingResults.BestPolynomGrad = qMin<quint8>(PolynomGrad(), 9);
  switch (CurveFitType()) {
    case cft_LinearFit:
      AFitValue = 0;
      fit.CalcFit_Linear();
      break;
    case cft_ParabolFit:
      AFitValue = 0;
      fit.CalcFit_Parabol();
      break;
    case cft_HyperbolFit:
      AFitValue = 0;
      fit.CalcFit_Hyperbol();
      break;
    case cft_LogFit:
      AFitValue = 0;
      fit.CalcFit_Log();
      break;
    case cft_PolyFit:
      fit.CalcFit_Polynom(quint8(FFittingResults.BestPolynomGrad));
      // A nearly singular system gives no usable polynomial, so the stored coefficients and the
      // caller's quality are left as they were.
      if (fit.NearSingular()) return;
      break;
    default: return;
  }
  Trial(fit, CurveFitType(), AFitValue, AFitResultType);
}

// Evaluates the curve named by the CurveFitType property with the stored coefficients, so the two
// must belong together. An unknown type gives NaN.
double TVClass_TimeLineSourceLink::FitCurve_GetY(double AXValue) const {
  const double* c = FFittingResults.CoeffArray;
  switch (CurveFitType()) {
    case cft_LinearFit: return c[0] + c[1] * AXValue;
    case cft_ParabolFit: return c[0] + c[1] * AXValue + c[2] * AXValue * AXValue;
    // Sums c[i] * x^i from the constant up to the best degree: with coefficients 1, 2, 0, 1,
    // degree 3 and x = 2 this is 1 + 4 + 0 + 8 = 13.
    case cft_PolyFit: {
      double y = c[0];
      for (qint32 i = 1; i <= qMin(BestPolynomGrad(), CoeffSlots - 1); ++i) y += c[i] * std::pow(AXValue, i);
      return y;
    }
    // Not defined at x = 0, where the division gives an infinity or NaN; the logarithm below
    // likewise needs x > 0 for a finite result.
    case cft_HyperbolFit: return c[0] + c[1] / AXValue;
    case cft_LogFit: return c[0] + c[1] * std::log(AXValue);
    default: return NaN;
  }
}

// Writes the highest power first and the constant last. The plus signs are fixed text, so a
// negative coefficient keeps its own sign after them: c[0] = -1.5 and c[1] = 2 read "2x + -1.5".
QString TVClass_TimeLineSourceLink::FitCurve_Formula() const {
  const double* c = FFittingResults.CoeffArray;
  switch (CurveFitType()) {
    case cft_LinearFit: return Coeff4(c[1]) + QStringLiteral("x + ") + Coeff4(c[0]);
    case cft_ParabolFit:
      return Coeff4(c[2]) + QStringLiteral("x² + ") + Coeff4(c[1]) + QStringLiteral("x + ") + Coeff4(c[0]);
    case cft_PolyFit: {
      QString text;
      for (qint32 i = qMin(BestPolynomGrad(), CoeffSlots - 1); i >= 1; --i)
        text += Coeff4(c[i]) + QStringLiteral(" x^") + QString::number(i) + QStringLiteral(" + ");
      return text + Coeff4(c[0]);
    }
    case cft_HyperbolFit: return Coeff4(c[1]) + QStringLiteral("* 1/x + ") + Coeff4(c[0]);
    case cft_LogFit: return Coeff4(c[1]) + QStringLiteral("* ln(x) + ") + Coeff4(c[0]);
    default: return GetMsgText(2893);
  }
}

double TVClass_TimeLineSourceLink::GetFitCurve_Coeff(qint32 AIndex) const {
  return AIndex >= 0 && AIndex < CoeffSlots ? FFittingResults.CoeffArray[AIndex] : NaN;
}

// Resets the fitted coefficients and the link's factor in the multiple regression; the best
// polynomial degree is kept.
void TVClass_TimeLineSourceLink::ClearFitCurveCoeff() {
  std::fill(std::begin(FFittingResults.CoeffArray), std::end(FFittingResults.CoeffArray), NaN);
  SetMultiLineRegrCoeff(NaN);
}

// Starts with a new, empty info object, so after a failure no data of an earlier call remain. Only
// a missing series sets ProblemText; the other failures return false without a text.
bool TVClass_TimeLineSourceLink::CollectSourceObjectInfo() {
  FSourceObjectInfo = std::make_unique<TSourceObjectInfo>();
  const TVClass_VDTimeLineSerie* source = SourceSerie();
  if (!source) {
    FSourceObjectInfo->ProblemText = GetMsgTextFmt(8582, {SourceSeriesName()});
    return false;
  }
  const TVClass_VDTimeLineDataSource* dataSource = source->DataSource();
  const auto* chart = dynamic_cast<const TVClass_DrawVDChart*>(GetParentClass(TVClass_DrawVDChart::StaticClass()));
  if (!dataSource || !chart) return false;
  // In a multi-object frame the data source names its object (1-based); elsewhere the
  // series shows the element's own object.
  qint32 index = 0;
  if (chart->INFO_IsPartOfMFrame()) {
    // The number counts from 1 and must lie within the chart's objects; number 1 becomes index 0.
    const qint32 number = dataSource->MFrameObjIndex();
    if (number < 1 || number > chart->GetDATA_ObjectCount()) return false;
    index = number - 1;
  }
  const TVClass_LoadedVardokObject* object = chart->DATA_GetObject(index);
  if (!object || !object->LoadedObject) return false;
  FSourceObjectInfo->INVID = chart->DATA_GetMesPointINVID(index);
  FSourceObjectInfo->PRJID = object->ObjectPrjID();
  FSourceObjectInfo->ObjName = chart->DATA_GetObjectName(index);
  FSourceObjectInfo->UsedParam = dataSource->Formula();
  return true;
}

// ---- The collection ---------------------------------------------------------------------

void TVClass_TimeLineSourceLinks::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_TimeLineSourceLink::StaticClass());
}

void TVClass_TimeLineSourceLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_TimeLineSourceLink::StaticClass();
  // Limits the collection to six links through the collection options; AddLink itself does not
  // count them.
  CollectionOptions.MaxItemCount = 6;
}

QString TVClass_TimeLineSourceLinks::GetUserClassName() const { return GetMsgText(8540); }

TVClass_TimeLineSourceLink* TVClass_TimeLineSourceLinks::AddLink(const QString& ASourceSeriesName) {
  auto* link = AddClassToCollection<TVClass_TimeLineSourceLink>();
  link->SetSourceSeriesName(ASourceSeriesName);
  return link;
}

// Adds one numeric field per link and notes its index in the link. The merges,
// DoPrepareInputValues and GetGeneratorValue all reach the values through that index, so it has to
// be set again for a table with a different field layout.
void TVClass_TimeLineSourceLinks::AttachSourceStructuresToTable(TVClass_Table* ATable) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_TimeLineSourceLink* link = Link(i);
    if (!link) continue;
    ATable->FieldDefs()->AddField(link->GetUserClassName(), QStringLiteral("N"), 20, 0);
    link->FRegrTableFieldIndex = ATable->FindFieldIndex(link->GetUserClassName());
  }
}

// Stops at the first link whose series cannot be found and reports its name; on success the name
// is left unchanged.
bool TVClass_TimeLineSourceLinks::SourcesOK(QString& ARegressionSouceName) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = Link(i);
    if (link && !link->SourceSerie()) {
      ARegressionSouceName = link->GetUserClassName();
      return false;
    }
  }
  return true;
}

namespace {

// The value a link's curve fit puts into the model for its paired value AValue; false
// when the link's values go in as they are.
bool PreparedInputValue(const TVClass_TimeLineSourceLink& ALink, double AValue, double& AOut) {
  switch (ALink.CurveFitType()) {
    // Only the square goes in, without the fitted coefficients; the regression finds its own
    // factor for the transformed value.
    case cft_ParabolFit: AOut = AValue * AValue; return true;
    // The whole polynomial goes in as one input, without the constant c[0]: with c[1] = 2, c[2] =
    // 0, c[3] = 1 and x = 2 that is 4 + 0 + 8 = 12.
    case cft_PolyFit:
      AOut = 0;
      for (qint32 k = 1; k <= qMin(ALink.BestPolynomGrad(), CoeffSlots - 1); ++k)
        AOut += ALink.GetFitCurve_Coeff(k) * std::pow(AValue, k);
      return true;
    case cft_HyperbolFit: AOut = 1 / AValue; return true;
    case cft_LogFit: AOut = std::log(AValue); return true;
    default: return false;
  }
}

}  // namespace

// Replaces the paired values by their transformed ones in place, so it may run only once per
// merge; a second run would turn x² into x⁴. The curve fits have to be finished before it, as
// polynomial links need their coefficients here.
void TVClass_TimeLineSourceLinks::DoPrepareInputValues(TVClass_Table* AInputTable) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = Link(i);
    if (!link || link->CurveFitType() == cft_LinearFit) continue;
    const qint32 field = link->FRegrTableFieldIndex;
    for (qint32 r = 0; r < AInputTable->GetRecordCount(); ++r) {
      TVClass_Record* record = AInputTable->GetRecord(r);
      double out = 0;
      if (PreparedInputValue(*link, record->GetValueReal(field), out)) record->SetValueReal(field, out);
    }
  }
}

void TVClass_TimeLineSourceLinks::DoPrepareInputValues(TWorkColumns& AColumns) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = Link(i);
    if (!link || link->CurveFitType() == cft_LinearFit || !AColumns.IsSet(size_t(link->FRegrTableFieldIndex))) continue;
    for (double& v : AColumns.Fields[size_t(link->FRegrTableFieldIndex)]) {
      double out = 0;
      // The result is brought to the precision of a cell, so the column holds what a written and
      // reread value would be.
      if (PreparedInputValue(*link, v, out)) v = WorkCellValue(out);
    }
  }
}

// Adds up factor times value over the links: factors 2 and 3 with values 10 and 4 and the constant
// 1 give 33. Without links the result is 0, whatever the constant.
double TVClass_TimeLineSourceLinks::GetGeneratorValue(const TVClass_Record* ARecord_Intf, qint32 /*ADateFieldIndex*/,
                                                      double AConstantCoefficent) const {
  if (Count() == 0) return 0;
  double sum = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = Link(i);
    if (!link) continue;
    // The record's values are used untransformed, which fits linear links only; one link of
    // another type makes the whole result NaN.
    if (link->CurveFitType() != cft_LinearFit) return NaN;
    sum += link->MultiLineRegrCoeff() * ARecord_Intf->GetValueReal(link->FRegrTableFieldIndex);
  }
  // A NaN constant stands for a model without one and must not be added, as it would turn the sum
  // into NaN.
  return std::isnan(AConstantCoefficent) ? sum : sum + AConstantCoefficent;
}

// Builds "y = ..." from each link's factor and its term, with the constant at the end, which is
// why every term can close with a plus sign.
QString TVClass_TimeLineSourceLinks::GetRegressionFormula(double AConstantCoefficent) const {
  if (Count() == 0) return QStringLiteral("NaN");
  QString text = QStringLiteral("y = ");
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = Link(i);
    if (!link) continue;
    // The number is the link's place in the collection plus one, so an empty place leaves a gap
    // and the other links keep their numbers.
    const QString x = QStringLiteral("x") + QString::number(i + 1);
    QString term;
    switch (link->CurveFitType()) {
      case cft_LinearFit: term = QLatin1Char(' ') + x; break;
      case cft_ParabolFit: term = QLatin1Char(' ') + x + QStringLiteral("²"); break;
      case cft_PolyFit: {
        QStringList items;
        // Lists the fitted powers from the highest down to 1, leaving out c[0] just as
        // PreparedInputValue does.
        for (qint32 k = qMin(link->BestPolynomGrad(), CoeffSlots - 1); k >= 1; --k)
          items << Coeff4(link->GetFitCurve_Coeff(k)) + QLatin1Char(' ') + x + QLatin1Char('^') + QString::number(k);
        term = items.join(QStringLiteral(" + "));
        break;
      }
      case cft_HyperbolFit: term = QStringLiteral(" 1/") + x; break;
      case cft_LogFit: term = QStringLiteral(" ln(") + x + QLatin1Char(')'); break;
      default: term = QLatin1Char(' ') + x; break;
    }
    text += StrFormatFloatExponentLocale(link->MultiLineRegrCoeff()) + QLatin1Char(' ') + term + QStringLiteral(" + ");
  }
  return text + QLatin1Char(' ') + StrFormatFloatShort(AConstantCoefficent);
}
