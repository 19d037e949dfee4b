// Sorting a table's rows by one or two columns and the statistics over a column:
// summary statistics with first/last values and the dates of the extremes,
// percentiles, the statistic keywords of the macro language and the aggregation
// per time period into a result table.

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "core/collections.h"
#include "core/codes.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_formats.h"
#include "core/real_numbers.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

// Measurement rows keep the sample date and time in these columns.
constexpr qint32 kSampleDateField = 4;
constexpr qint32 kSampleTimeField = 5;

// Reduces a comparison result to -1, 0 or 1. QString::compare promises just the sign of its
// result, so its size must not reach the callers.
int Sign(int v) { return (v > 0) - (v < 0); }

// One column by its type letter; equal values are decided by SortID.
int CompareRows(const TVClass_Record* A, const TVClass_Record* B, qint32 Field, QChar Type) {
  int result = 0;
  switch (Type.unicode()) {
    case u'C':
    case u'M':
      result = Sign(QString::compare(A->GetValue(Field), B->GetValue(Field), Qt::CaseSensitive));
      break;
    case u'D': {
      auto day = [&](const TVClass_Record* r) {
        // The time of day is cut off, so 45000.2 and 45000.9 tie as the same day. A NaN date
        // becomes day 0; left as NaN it would be neither smaller nor greater and break the
        // ordering that std::sort needs.
        const double d = r->GetValueDate(Field);
        return std::isnan(d) ? 0.0 : std::floor(d);
      };
      const double a = day(A), b = day(B);
      result = a < b ? -1 : (a > b ? 1 : 0);
      break;
    }
    case u'N':
      result = CompareReals(A->GetValueReal(Field), B->GetValueReal(Field));
      break;
    // Any other letter, and the null character that TypeLetter gives for an empty type, compares
    // no values, so such a column leaves the rows in SortID order.
    default:
      break;
  }
  // std::sort does not keep the order of equal elements, so this step makes the outcome
  // repeatable. Zero comes back only if the values and the SortIDs are both equal.
  if (result == 0) result = A->SortID < B->SortID ? -1 : (A->SortID > B->SortID ? 1 : 0);
  return result;
}

QChar TypeLetter(const TVClass_FieldDef* Def) {
  const QString t = Def->Field_Type();
  return t.isEmpty() ? QChar() : t.at(0);
}

// Puts the rows into the given order; the row objects move, nothing is copied.
// Swaps with a position index, so that large tables sort in linear time after the sort.
void Reorder(TVClass_TableData* Data, const std::vector<TVClass_Record*>& Rows) {
  // Holds the current position of each row object and must follow each swap below. Rows has to
  // contain exactly the objects of Data, since at[] would silently give position 0 for an unknown
  // one.
  std::unordered_map<const TV_Object*, qint32> at;
  at.reserve(Rows.size());
  for (qint32 i = 0; i < static_cast<qint32>(Rows.size()); ++i) at[Data->At(i)] = i;
  for (qint32 i = 0; i < static_cast<qint32>(Rows.size()); ++i) {
    TV_Object* wanted = Rows[static_cast<size_t>(i)];
    const qint32 from = at[wanted];
    if (from == i) continue;
    // Example: the list is A B C, the wanted order C A B. At i = 0 C comes from 2, the swap gives
    // C B A and A is noted at 2. At i = 1 A comes from 2, giving C A B, and i = 2 needs no swap.
    // The displaced row must be read before the exchange, because afterwards place i holds the
    // wanted one.
    TV_Object* displaced = Data->At(i);
    Data->Exchange(i, from);
    at[displaced] = from;
    at[wanted] = i;
  }
}

std::vector<TVClass_Record*> RowsOf(const TVClass_Table& T) {
  std::vector<TVClass_Record*> rows;
  for (qint32 i = 0; i < T.GetRecordCount(); ++i) rows.push_back(T.GetRecord(i));
  return rows;
}

// Works on its own copy, because the caller pairs its values with rows by index and sorting the
// original would break that. {3, 1, 2} gives 2, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and an empty
// list gives 0.
double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end(), [](double a, double b) { return CompareReals(a, b) < 0; });
  const size_t n = Values.size();
  return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}

QString Fixed8(double V) { return QString::number(V, 'f', 8); }

// The clock time becomes a fraction of the day: 12 hours give 43200 / 86400 = 0.5. A date that
// cannot be encoded gives 0 and its time is dropped.
double EncodeParts(int Y, int M, int D, int h = 0, int m = 0, int s = 0) {
  double date = 0;
  if (!TryEncodeDateParts(Y, M, D, date)) return 0;
  return date + (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

// The key of the period a date-time belongs to.
double PeriodKey(double Value, TTimeRange Range, TTimeRangePos Pos, qint32 StartMonth) {
  TDateTimeParts p;
  if (!TryDecodeDateTime(Value, p)) return 0;
  const bool mid = Pos == tiaxp_middle;
  const bool counted = StartMonth > 1;
  // The month offset applies from StartMonth 2 upwards and affects the year and half-year ranges
  // alone; the other ranges use the calendar parts in p.
  int cy = p.Year, cm = p.Month;
  if (counted) GetMonthOffsetFrom(Value, StartMonth, cy, cm);
  switch (Range) {
    case tiaxrt_minutes: return EncodeParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, mid ? 30 : 0);
    case tiaxrt_hours: return EncodeParts(p.Year, p.Month, p.Day, p.Hour, mid ? 30 : 0);
    case tiaxrt_days: return EncodeParts(p.Year, p.Month, p.Day, mid ? 12 : 0);
    case tiaxrt_months: return EncodeParts(p.Year, p.Month, mid ? 15 : 1);
    case tiaxrt_years:
      // With a shifted start the key is 1 January of the year that GetMonthOffsetFrom returned,
      // and the middle position is not applied.
      if (counted) return EncodeParts(cy, 1, 1);
      return EncodeParts(p.Year, mid ? 7 : 1, 1);
    case tiaxrt_halfyears:
      if (counted) return EncodeParts(cy, cm <= 6 ? 1 : 7, 1);
      if (p.Month <= 6) return EncodeParts(p.Year, mid ? 4 : 1, 1);
      return EncodeParts(p.Year, mid ? 10 : 7, 1);
    case tiaxrt_weeks: {
      // Day 0 (1899-12-30) was a Saturday: weeks start on Monday.
      const double day = std::floor(Value);
      // Day 2 is a Monday: (2 + 5) mod 7 = 0, so it stays. Day 1, a Sunday, gives 6 and goes back
      // to day -5. The second remainder keeps the step between 0 and 6 for early negative days,
      // where fmod alone returns a negative number.
      const double monday = day - std::fmod(std::fmod(day + 5, 7) + 7, 7);
      return mid ? monday + 3.5 : monday;
    }
    default: return 0;
  }
}

}  // namespace

// Sorts ascending and then makes the new order the tie-break for later sorts, so sorting by one
// column after another keeps the earlier order within equal values. The renumbering has to wait
// for the end of the sort, because CompareRows reads SortID.
void TVClass_Table::SortBySingleField(qint32 AFieldIndex, QChar AFldType) {
  if (GetRecordCount() == 0) return;
  std::vector<TVClass_Record*> rows = RowsOf(*this);
  std::sort(rows.begin(), rows.end(), [&](const TVClass_Record* a, const TVClass_Record* b) {
    return CompareRows(a, b, AFieldIndex, AFldType) < 0;
  });
  Reorder(GetTableData(), rows);
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->SortID = static_cast<qint32>(i) + 1;
}

void TVClass_Table::SortByField(qint32 AFieldNr1, qint32 AFieldNr2, bool ADownSort1, bool ADownSort2) {
  if (GetRecordCount() == 0) return;
  const TVClass_FieldDefs* defs = FieldDefs();
  // A first column out of range leaves the table as it is, without an error. For the second column
  // -1 means that there is none.
  if (AFieldNr1 < 0 || AFieldNr1 >= defs->Count()) return;
  const QChar type1 = TypeLetter(defs->FieldDef(AFieldNr1));
  QChar type2;
  const bool up2 = !ADownSort2;
  if (AFieldNr2 != -1) type2 = TypeLetter(defs->FieldDef(AFieldNr2));  // raises for a column that is not there
  std::vector<TVClass_Record*> rows = RowsOf(*this);
  std::sort(rows.begin(), rows.end(), [&](const TVClass_Record* a, const TVClass_Record* b) {
    int r = CompareRows(a, b, AFieldNr1, type1);
    if (r == 0 && AFieldNr2 != -1) {
      r = CompareRows(a, b, AFieldNr2, type2);
      if (!up2) r = -r;
    }
    return r < 0;
  });
  // The reversal turns the ties around as well: rows with equal first values then stand with the
  // highest SortID in front.
  if (ADownSort1) std::reverse(rows.begin(), rows.end());
  // SortID stays unchanged here, unlike in SortBySingleField, so this order does not influence
  // later sorts.
  Reorder(GetTableData(), rows);
}

void TVClass_Table::CalculateFieldStatistic(qint32 AFieldIndex, bool AAllowNegativeValue,
                                            TSummaryStatisticResults& AStatisticResults,
                                            const TVClass_Record* AExcludeRecord) const {
  // The results are not reset here. The first and last dates are compared with what R already
  // contains, so the caller has to pass a fresh object, as CalculateStatisticMacro does.
  TSummaryStatisticResults& R = AStatisticResults;
  TVD_ValueArray values;
  double lowest = 1e27, highest = -1e27;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* row = GetRecord(i);
    if (row == AExcludeRecord) continue;
    bool ok = false;
    double v = row->GetValueReal(AFieldIndex, ok);
    if (!ok || std::isnan(v)) continue;
    // Where negatives are not allowed, a missing-value code is left out and any other negative
    // number counts by its size, so -0.5 enters as 0.5 if it is no such code. Where they are
    // allowed, no code is filtered.
    if (!AAllowNegativeValue && v < 0) {
      if (IsMissingValueCode(v)) continue;
      v = std::fabs(v);
    }
    // Tables outside the measurement layout have no sample moment there.
    double D = 0;
    try {
      D = row->GetValueTimeStamp(kSampleDateField, kSampleTimeField);
    } catch (const std::exception&) {
      D = 0;
    }
    // A row without a usable date still enters the values below, but cannot supply the first or
    // last value or the date of an extreme.
    if (D != 0 && !std::isnan(D)) {
      if (D < R.FirstValueDate) {
        R.FirstValueDate = D;
        R.FirstValue = v;
      }
      if (D > R.LastValueDate) {
        R.LastValueDate = D;
        R.LastValue = v;
      }
      if (v < lowest) {
        lowest = v;
        R.MinValueDate = D;
      }
      if (v > highest) {
        highest = v;
        R.MaxValueDate = D;
      }
    }
    values.push_back(v);
  }
  CalcValueStatistics(values, R);
}

void TVClass_Table::CalculateParameterStatistic(qint32 ATimeXFieldIndex, qint32 AStatisticFieldIndex,
                                                TSummaryStatisticResults& AStatisticResults,
                                                double& AGlobalTimeXMin, double& AGlobalTimeXMax) const {
  AStatisticResults.ResetValues();
  // An empty table leaves the global limits untouched, so it does not distort a range gathered
  // over several calls.
  if (GetRecordCount() == 0) return;
  // The first and last rows supply the limits without a search, so the table must already be
  // sorted ascending by the X column.
  AStatisticResults.SerieMinX = GetRecord(0)->GetValueReal(ATimeXFieldIndex);
  AGlobalTimeXMin = std::min(AGlobalTimeXMin, AStatisticResults.SerieMinX);
  AStatisticResults.SerieMaxX = GetRecord(GetRecordCount() - 1)->GetValueReal(ATimeXFieldIndex);
  AGlobalTimeXMax = std::max(AGlobalTimeXMax, AStatisticResults.SerieMaxX);
  // The rows are taken from their list once, each read once for both columns.
  const TVClass_TableData* rows = GetTableData();
  const qint32 n = rows->RecordCount();
  TVD_ValueArray values;
  values.reserve(size_t(n));
  // WeightedAvarageX and values must stay parallel: entry i of both comes from row i.
  AStatisticResults.WeightedAvarageX.reserve(size_t(n));
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_Record* row = rows->Record(i);
    values.push_back(row->GetValueReal(AStatisticFieldIndex));
    AStatisticResults.WeightedAvarageX.push_back(row->GetValueReal(ATimeXFieldIndex));
  }
  CalcValueStatistics(values, AStatisticResults);
}

qint32 TVClass_Table::CalculateRangeStatistic(qint32 ATimeXFieldIndex, qint32 AStatisticFieldIndex,
                                              TSummaryStatisticResults& AStatisticResults,
                                              bool AUseNormValues) const {
  AStatisticResults.ResetValues();
  TVD_ValueArray values;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const double x = GetRecord(i)->GetValueReal(ATimeXFieldIndex);
    // Written as a negated range so that NaN is dropped too; testing x < 0 or x > 1 would let it
    // through.
    if (AUseNormValues && !(x >= 0 && x <= 1)) continue;
    values.push_back(GetRecord(i)->GetValueReal(AStatisticFieldIndex));
    AStatisticResults.WeightedAvarageX.push_back(x);
  }
  if (!values.empty()) CalcValueStatistics(values, AStatisticResults);
  return static_cast<qint32>(values.size());
}

double TVClass_Table::CalculatePercentil(qint32 AFieldIndex, double APercent) const {
  TVardokRealCollection values;
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    bool ok = false;
    const double v = GetRecord(i)->GetValueReal(AFieldIndex, ok);
    if (ok) values.Add(v);
  }
  // With fewer than two readable numbers the answer is 0, not the single value.
  return values.Count() > 1 ? values.Percentile(APercent) : 0.0;
}

QString TVClass_Table::CalculateStatisticMacro(const TVClass_FieldDef* AFieldDef, qint32 AFieldIndex,
                                               const QString& AStatisticName, const QString& AOptionalFormat,
                                               const TVClass_Record* AExcludeRecord) const {
  const QString N = AStatisticName.toUpper();
  const bool hasRows = GetRecordCount() > 0;
  // Here the optional format carries the percentage: "90" asks for the 90th percentile, while "0",
  // "100" or text that is no whole number gives an empty result.
  if (N.startsWith(u"PERCENTIL")) {
    if (!hasRows) return {};
    bool ok = false;
    const qint32 p = AOptionalFormat.toInt(&ok);
    if (!ok || p <= 0 || p >= 100) return {};
    return AFieldDef->FormatFloatDatabaseUnitDisplay(CalculatePercentil(AFieldIndex, p));
  }
  auto number = [&](double v) {
    const QString text = AFieldDef->FormatFloatDatabaseUnitDisplay(v);
    return AOptionalFormat.isEmpty() ? text : StrApplyNumberFormat(text, AOptionalFormat, v);
  };
  auto date = [&](double v) {
    return StrFormatDate(v, AOptionalFormat.isEmpty() ? DateFormatSettings()->ShortDateFormat : AOptionalFormat);
  };
  if (AFieldDef->FieldTypeNumeric()) {
    TSummaryStatisticResults R;
    CalculateFieldStatistic(AFieldIndex, AFieldDef->MesParamNegativeAllowed(), R, AExcludeRecord);
    // Without a usable value COUNT answers "0" and the other keywords stay empty.
    if (R.Res_Count <= 0) return N == u"COUNT" ? QStringLiteral("0") : QString();
    if (N == u"LAST") return number(R.LastValue);
    if (N == u"FIRST") return number(R.FirstValue);
    if (N == u"FIRSTDATE") return date(R.FirstValueDate);
    if (N == u"LASTDATE") return date(R.LastValueDate);
    if (N == u"MIN") return number(R.Res_Min);
    if (N == u"MAX") return number(R.Res_Max);
    if (N == u"MEAN") return number(R.Res_Mean);
    if (N == u"SUM") return number(R.Res_Sum);
    if (N == u"COUNT") return QString::number(R.Res_Count);
    if (N == u"MINDATE") return date(R.MinValueDate);
    if (N == u"MAXDATE") return date(R.MaxValueDate);
    if (N == u"STDDEV") return number(R.Res_StdDev);
    if (N == u"VARIANCE") return number(R.Res_Variance);
    if (N == u"VARIANCECOEFF") return number(R.Res_VarianceCoefficient);
    return {};
  }
  if (!hasRows) return {};
  // Other field types know FIRST and LAST alone, and these go by the row position, not by the
  // sample date.
  const TVClass_Record* row = N == u"FIRST" ? GetRecord(0) : (N == u"LAST" ? GetRecord(GetRecordCount() - 1) : nullptr);
  if (!row) return {};
  const TVardokFieldType kind = AFieldDef->FieldTypeType();
  if (kind == vardft_Date) {
    const double d = StrParseDateDMY(row->GetValue(AFieldIndex));
    return date(std::isnan(d) ? 0.0 : d);
  }
  if (kind == vardft_Text || kind == vardft_Memo) return row->GetValue(AFieldIndex);
  return {};
}

void TVClass_Table::CalculateTimeStatistic(TStatisticMethods AStatisticMethods, TTimeRange ATimeRange,
                                           TTimeRangePos ATimeRangePos, qint32 AStartMonth,
                                           TVClass_Table* AResultTable, qint32 ADateField, qint32 AValueField,
                                           qint32 AResultFieldMean, qint32 AResultFieldSum, qint32 AResultFieldMin,
                                           qint32 AResultFieldMinDate, qint32 AResultFieldMax,
                                           qint32 AResultFieldMaxDate, qint32 AResultFieldMedian) const {
  if (GetRecordCount() == 0) return;
  std::vector<const TVClass_Record*> group;
  double P = 0;

  // The extreme of the group: its value, and the date of its only row or "n x".
  auto extreme = [&](const std::vector<double>& V, bool lowest, qint32 valueField, qint32 dateField,
                     TVClass_Record* out) {
    size_t best = 0;
    for (size_t i = 1; i < V.size(); ++i) {
      const int c = CompareReals(V[i], V[best]);
      if (lowest ? c < 0 : c > 0) best = i;
    }
    out->SetValue(valueField, Fixed8(V[best]));
    if (dateField == -1) return;
    qint32 same = 0;
    for (double v : V)
      if (CompareReals(v, V[best]) == 0) ++same;
    // If two rows share the extreme, no single date fits and the text becomes "2 x".
    out->SetValue(dateField, same == 1 ? group[best]->GetValue(ADateField) : QStringLiteral("%1 x").arg(same));
  };

  auto flush = [&]() {
    // Also protects the division by V.size() and the access to V[best], which need at least one
    // row.
    if (group.empty()) return;
    TVClass_Record* out = AResultTable->AddRecord(group.front());
    out->SetValue(ADateField, Fixed8(P));
    std::vector<double> V;
    for (const TVClass_Record* r : group) V.push_back(r->GetValueReal(AValueField));
    double sum = 0;
    for (double v : V) sum += v;
    if (AStatisticMethods.Contains(tsm_Mean)) out->SetValue(AResultFieldMean, Fixed8(sum / V.size()));
    if (AStatisticMethods.Contains(tsm_Sum)) out->SetValue(AResultFieldSum, Fixed8(sum));
    if (AStatisticMethods.Contains(tsm_Median)) out->SetValue(AResultFieldMedian, Fixed8(Median(V)));
    if (AStatisticMethods.Contains(tsm_Min)) extreme(V, true, AResultFieldMin, AResultFieldMinDate, out);
    if (AStatisticMethods.Contains(tsm_Max)) extreme(V, false, AResultFieldMax, AResultFieldMaxDate, out);
    group.clear();
  };

  // These ranges gather the matching rows of the whole table into one group, in any row order. P
  // keeps its 0, so the date column of the result row reads 0.00000000.
  if (ATimeRange == tiaxrt_singlemonth || ATimeRange == tiaxrt_singlehalfyear || ATimeRange == tiaxrt_allyears) {
    for (qint32 i = 0; i < GetRecordCount(); ++i) {
      const TVClass_Record* r = GetRecord(i);
      const double d = r->GetValueReal(ADateField);
      TDateTimeParts p;
      bool member = ATimeRange == tiaxrt_allyears;
      if (!member && TryDecodeDateTime(d, p)) {
        if (ATimeRange == tiaxrt_singlemonth) {
          member = p.Month == AStartMonth;
        } else {
          int y = 0, m = 0;
          GetMonthOffsetFrom(d, AStartMonth, y, m);
          member = m < 7;
        }
      }
      if (member) group.push_back(r);
    }
    flush();
    return;
  }
  for (qint32 i = 0; i < GetRecordCount(); ++i) {
    const TVClass_Record* r = GetRecord(i);
    const double K = PeriodKey(r->GetValueReal(ADateField), ATimeRange, ATimeRangePos, AStartMonth);
    // The rows must come in ascending date order, as a group closes when the key grows. By days,
    // 45000.3, 45000.8 and 45001.1 give the keys 45000, 45000 and 45001: the first flush finds
    // nothing, the second writes the two rows under 45000. P may change only after flush, which
    // still needs the old key.
    if (K > P) flush();
    group.push_back(r);
    P = K;
  }
  // The last group has no later key that would close it.
  flush();
}
