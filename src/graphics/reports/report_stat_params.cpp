/*
 * Collects the measured values of each statistic parameter and turns them into result lines, one
 * per parameter and period. AddMESVal sorts each value under the start of its period;
 * AppendCalcResults then filters the collection, walks it in period order and hands each period to
 * WriteGroup. Values that are not normal, such as those below a detection limit, are counted but
 * kept out of mean, median and the other figures. The result fields are addressed as offsets from
 * the index of the first one, which the owning statistic passes in. That statistic also supplies
 * the period and the blank-data options, so a parameter without one writes nothing.
 */
#include "graphics/reports/report_stat_params.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <vector>

#include "core/date_format_settings.h"
#include "core/kahan_sum.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/statistics.h"
#include "model/links/runtime_calculated_params.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/reports/report_stat.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ReportStatBlankDataOption, TV_Vardok, 465, {1, "BlankStatistikData", "TV_PropertyByte"},
                       {2, "ShowZeroCounter", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportStatParam, TV_Vardok, 359, {1, "ParameterName", "TV_PropertyString"},
                       {2, "UseDetectionLimitFactor", "TV_PropertyBoolean"}, {3, "DetectionLimitFactor", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportStatParams, TV_Vardok, 358, {0, "ReportStatParam", "TVClass_ReportStatParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_ReportStatAutoParams, TV_Vardok, 464, {1, "Params", "TVClass_ReportStatParams"})

namespace {

// Offsets of the result fields from the statistic's first result field.
enum : qint32 {
  // The order must match the fields ReportStatResultFields returns, since each offset is added to
  // the index of the first of them. An entry inserted in one place only would shift all later
  // results into wrong columns.
  kParamLong, kParamShort, kParamUnit, kCount, kMean, kMax, kMin, kYear, kMonth, kCountNN, kCountNB, kCountUN,
  kMedian, kStdDev, kVariance, kSum, kFirst, kFirstDate, kLast, kLastDate, kMinDate, kMaxDate, kCountAll,
  kWeightedAverage
};

// These codes sit in the data as negative numbers. They are compared exactly, and only for entries
// that are not normal values.
constexpr double kNotDetectable = -99;
constexpr double kNotDefinable = -88;

const QString kOverLimit = QStringLiteral("(>lim)");

TDateTimeParts DateParts(double ADate) {
  TDateTimeParts parts;
  TryDecodeDateTime(ADate, parts);
  return parts;
}

double EncodeDate(int AYear, int AMonth, int ADay) {
  double value = 0;
  TryEncodeDateParts(AYear, AMonth, ADay, value);
  return value;
}

// The whole number of the current day, without a time of day.
double Today() { return std::floor(DateTimeValueFromQt(QDateTime(QDate::currentDate(), QTime(0, 0)))); }

// The year (and for monthly periods the month, two digits) of a period start.
void WritePeriod(TVClass_Record& ALine, qint32 AStatStart, TMESTimePeriod APeriod, double ADate) {
  if (APeriod == repStat_none) return;
  const TDateTimeParts parts = DateParts(ADate);
  ALine.SetValue(AStatStart + kYear, QString::number(parts.Year));
  // March is written as "03", so that months sort correctly as text. An annual statistic leaves
  // this field unset.
  if (APeriod == repStat_monthly || APeriod == repStat_MonthYear)
    ALine.SetValue(AStatStart + kMonth, QStringLiteral("%1").arg(parts.Month, 2, 10, QLatin1Char('0')));
}

}  // namespace

std::span<const TReportCalcField> ReportStatResultFields() {
  // The run-time calculated parameters of measurement statistics, as result fields.
  static const std::vector<TReportCalcField> fields = [] {
    std::vector<TReportCalcField> out;
    for (const TLTO_RuntimeCalculatedParam& p : MesStatisticParams())
      out.push_back({p.MacroVarName, p.VarType, p.VarUnit1, p.VarUnit2, p.LongnameRes});
    return out;
  }();
  // The list is built on the first call and lives until the program ends, so the returned span
  // stays valid.
  return fields;
}

// ---- Blank-data option ------------------------------------------------------------------------

void TVClass_ReportStatBlankDataOption::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetBlankStatistikData(repStat_NoBlankData);
  if (InitProperty<TV_PropertyByte>(2)) SetShowZeroCounter(repStat_ShowEmpty);
}

void TVClass_ReportStatBlankDataOption::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(5071);
}

QString TVClass_ReportStatBlankDataOption::GetUserClassName() const { return GetMsgText(3970); }

// ---- Parameter --------------------------------------------------------------------------------

void TVClass_ReportStatParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyReal>(3)) SetDetectionLimitFactor(0.5);
}

void TVClass_ReportStatParam::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Sorted by DT, the period start, which AppendCalcResults relies on to find the periods in one
  // pass. The collection exists only between CreateRuntimeData and FreeRuntimeData, hence the null
  // tests in the methods that use it.
  FValueColl = std::make_unique<TSortedDateTimeValues>(sdtvct_dt);
}

void TVClass_ReportStatParam::FreeRuntimeData() {
  FValueColl.reset();
  inherited::FreeRuntimeData();
}

void TVClass_ReportStatParam::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(886);
}

QString TVClass_ReportStatParam::GetUserClassName() const {
  return ParameterName().isEmpty() ? GetMsgText(6157) : GetUIMesParamName();
}

QString TVClass_ReportStatParam::GetUIMesParamName() const {
  const auto* element = dynamic_cast<const IVardokGraphicElementar*>(GetParentGraphicElementar());
  return element ? element->INFO_GetGraphicParamName(ParameterName()) : ParameterName();
}

TVClass_ReportStat* TVClass_ReportStatParam::OwningStatistic() const {
  // The search climbs the parents, so it works for the manual list and for the one nested in the
  // automatic parameters. Callers must expect null when no statistic lies above.
  return static_cast<TVClass_ReportStat*>(GetParentClass(TVClass_ReportStat::StaticClass()));
}

void TVClass_ReportStatParam::ClearStatValues() {
  FFldNrInSummTab = -1;
  FFldNrDate = -1;
  FFldNrTime = -1;
  FFldDisplayDecimals = 2;
  FFldAllowNegative = false;
  FFldLong.clear();
  FFldName.clear();
  FFldUnit.clear();
  if (FValueColl) FValueColl->FreeAll();
}

void TVClass_ReportStatParam::AddMESVal(const TVClass_Record* ARecord) {
  if (!ARecord || FFldNrInSummTab < 0 || !FValueColl) return;
  auto entry = std::make_unique<TValObj>();
  entry->Wert = ARecord->GetValueReal(FFldNrInSummTab);
  if (!ARecord->GetValue(FFldNrInSummTab).isEmpty()) {
    // NaN compares false, so a text that is no number is no normal value.
    entry->IsNormalValue = FFldAllowNegative || entry->Wert >= 0;
    const double v = entry->Wert;
    // A value stored as -0.4 lies below a detection limit of 0.4; the codes keep their meaning.
    if (UseDetectionLimitFactor() && !entry->IsNormalValue && !std::isnan(v) && v != 0 && v != -66 && v != -77 &&
        v != kNotDefinable && v != kNotDetectable) {
      // With a factor of 0.5 a stored -0.4 becomes 0.5 * -0.4 * -1 = 0.2 and from then on counts
      // as a normal value in all figures. Without the factor it stays negative and is only
      // counted.
      entry->Wert = DetectionLimitFactor() * v * -1;
      entry->IsNormalValue = true;
    }
  }
  entry->OriDT = FFldNrDate >= 0 ? ARecord->GetValueTimeStamp(FFldNrDate, FFldNrTime) : Today();
  if (const TVClass_ReportStat* stat = OwningStatistic()) {
    const TDateTimeParts parts = DateParts(entry->OriDT);
    // DT becomes the key of the period while OriDT keeps the real sampling time. A sample of 17
    // May 2021 gets 1 May 2021 for both monthly kinds and 1 January 2021 for the annual one;
    // without periods all entries share one fixed date and so form a single group.
    switch (stat->TimePeriod()) {
      case repStat_none:
        entry->DT = EncodeDate(1, 1, 1);
        break;
      case repStat_monthly:
      case repStat_MonthYear:
        entry->DT = EncodeDate(parts.Year, parts.Month, 1);
        break;
      case repStat_annually:
        entry->DT = EncodeDate(parts.Year, 1, 1);
        break;
    }
  }
  FValueColl->Insert(std::move(entry));
}

void TVClass_ReportStatParam::FilterStatValues(const TVClass_ReportStat& AStat, double AMinDT) {
  const qint32 year = DateParts(AMinDT).Year;
  const bool dropBlanks = AStat.BlankDataOption()->BlankStatistikData() == repStat_NoBlankData;
  // Runs from the end, so that removing an entry does not shift those still to be checked.
  for (qint32 i = FValueColl->Count() - 1; i >= 0; --i) {
    const TValObj* e = FValueColl->At(i);
    // A monthly statistic covers the year of the earliest date only.
    const bool otherYear = AStat.TimePeriod() == repStat_monthly && DateParts(e->DT).Year != year;
    // A measured 0 is a normal value and stays. An entry that is not normal goes only if it is NaN
    // or 0, so codes and values below a detection limit are still there to be counted.
    const bool blank = dropBlanks && !e->IsNormalValue && (std::isnan(e->Wert) || e->Wert == 0);
    if (otherYear || blank) FValueColl->AtFree(i);
  }
}

TVClass_Record* TVClass_ReportStatParam::AppendCalcResultLine(const TVClass_ReportStat& AStat,
                                                              TVClass_Table* AResultTable,
                                                              const TVClass_Table* ASourceTable,
                                                              const TVClass_Record* AStammDS,
                                                              qint32 AStatStart) const {
  TVClass_Record* line = AResultTable->AppendRecord();
  // Master data is copied only when the line belongs to one object; a statistic merged over all
  // objects of a frame has no single record to take it from.
  if (!AStat.MergeAllMFrameObjects() && AStammDS && ASourceTable)
    line->AddValuesByName(AStammDS, ASourceTable->FieldDefs());
  line->SetValue(AStatStart + kParamLong, FFldLong);
  line->SetValue(AStatStart + kParamShort, FFldName);
  line->SetValue(AStatStart + kParamUnit, FFldUnit);
  // The zeros are a starting point. WriteGroup overwrites three of them in any case but kCount
  // only when there are normal values, so a group of nothing but codes shows 0 here and otherwise
  // leaves the field unset.
  if (AStat.BlankDataOption()->ShowZeroCounter() == repStat_ShowZero)
    for (qint32 offset : {kCount, kCountNN, kCountNB, kCountUN}) line->SetValueInt(AStatStart + offset, 0);
  return line;
}

QString TVClass_ReportStatParam::ValueText(const TValObj& AEntry) const {
  // A blank entry has no value to show.
  if (std::isnan(AEntry.Wert)) return QString();
  QString text = StrFormatFloatFixed(AEntry.Wert, FFldDisplayDecimals);
  text.replace(u'.', DateFormatSettings()->DecimalSeparator);
  // Normal values leave before the codes are tested, so a negative number in a field that allows
  // negatives keeps its minus sign.
  if (AEntry.IsNormalValue) return text;
  if (AEntry.Wert == kNotDetectable) return GetMsgText(6773);
  if (AEntry.Wert == kNotDefinable) return GetMsgText(6771);
  if (AEntry.Wert == 0) return QString();
  // What is left is below a detection limit: -0.4 with two decimals reads "<0.40", with the
  // decimal separator from the settings.
  return text.replace(u'-', u'<');
}

// Writes the line of one period. The group must be sorted by sampling time, because its first and
// last entries supply the first and last value. An empty group writes nothing, which lets the
// caller pass one without checking.
template <class TGroup>
void TVClass_ReportStatParam::WriteGroup(const TVClass_ReportStat& AStat, const TGroup& AGroup,
                                         TVClass_Table* AResultTable, const TVClass_Table* ASourceTable,
                                         const TVClass_Record* AStammDS, qint32 AStatStart) const {
  if (AGroup.IsEmpty()) return;
  TVClass_Record* line = AppendCalcResultLine(AStat, AResultTable, ASourceTable, AStammDS, AStatStart);
  const TValObj* first = AGroup.First();
  const TValObj* last = AGroup.Last();
  if (first->DT != 0) WritePeriod(*line, AStatStart, AStat.TimePeriod(), first->DT);

  TVD_ValueArray values;
  TVD_ValueArray dates;
  TVardokRealCollection medianValues;
  qint32 notDetectable = 0;
  qint32 notDefinable = 0;
  qint32 underLimit = 0;
  // Entries 4, 6, -99 and -0.4, the last two not normal, give a count of 2, one in kCountNN, one
  // in kCountUN and 4 in kCountAll; the mean is 5. values and dates grow together, so an index
  // into one fits the other.
  for (const TValObj* e : AGroup) {
    if (e->IsNormalValue) {
      values.push_back(e->Wert);
      dates.push_back(e->OriDT);
      medianValues.Add(e->Wert);
    } else if (e->Wert == kNotDetectable) {
      ++notDetectable;
    } else if (e->Wert == kNotDefinable) {
      ++notDefinable;
    } else {
      ++underLimit;
    }
  }
  const qint32 n = qint32(values.size());
  line->SetValueInt(AStatStart + kCountNN, notDetectable);
  line->SetValueInt(AStatStart + kCountNB, notDefinable);
  line->SetValueInt(AStatStart + kCountUN, underLimit);
  line->SetValueInt(AStatStart + kCountAll, n + notDetectable + notDefinable + underLimit);

  const qint32 d = FFldDisplayDecimals;
  if (n >= 1) {
    line->SetValueInt(AStatStart + kCount, n);
    // Compensated summation keeps rounding errors small over many values; the same sum serves the
    // mean and the sum field.
    TKahanSum sum;
    for (double v : values) sum.Add(v);
    const double mean = sum.Sum() / n;
    line->SetValueReal(AStatStart + kMean, mean, d);
    qint32 index = 0;
    line->SetValueReal(AStatStart + kMax, FindMaxReal(values, index), d);
    line->SetValueDate(AStatStart + kMaxDate, dates[size_t(index)]);
    line->SetValueReal(AStatStart + kMin, FindMinReal(values, index), d);
    line->SetValueDate(AStatStart + kMinDate, dates[size_t(index)]);
    try {
      // The sample variance divides by n - 1, so a single value has none and NaN is kept. For 4
      // and 6 it is (1 + 1) / 1 = 2.
      double variance = VNaN;
      if (n >= 2) {
        TKahanSum squares;
        for (double v : values) squares.Add((v - mean) * (v - mean));
        variance = squares.Sum() / (n - 1);
      }
      line->SetValueReal(AStatStart + kStdDev, std::sqrt(variance), d);
      line->SetValueReal(AStatStart + kVariance, variance, d);
    } catch (const std::exception&) {
      // Both fields are replaced together, even if the deviation was already written and only the
      // variance failed. The handlers below likewise confine a failure to their own field, so the
      // rest of the line is still filled.
      line->SetValue(AStatStart + kVariance, kOverLimit);
      line->SetValue(AStatStart + kStdDev, kOverLimit);
    }
    line->SetValueReal(AStatStart + kMedian, medianValues.Median(), d);
    try {
      line->SetValueReal(AStatStart + kSum, sum.Sum(), d);
    } catch (const std::exception&) {
      line->SetValue(AStatStart + kSum, kOverLimit);
    }
    try {
      // Must stay behind the lookups of the maximum and minimum dates, because it works on the
      // same array. The weights come from the sampling times, not from the period starts.
      NormalizeRealArray(dates, n);
      line->SetValueReal(AStatStart + kWeightedAverage, CalcWeightedAverage(values, dates, n), d);
    } catch (const std::exception&) {
      line->SetValue(AStatStart + kWeightedAverage, kOverLimit);
    }
  }
  // First and last are taken from all entries of the group, not only normal ones, so a text such
  // as "<0.40" can appear here. They are written even when no figure could be calculated.
  line->SetValue(AStatStart + kFirst, ValueText(*first));
  line->SetValueDate(AStatStart + kFirstDate, first->OriDT);
  line->SetValue(AStatStart + kLast, ValueText(*last));
  line->SetValueDate(AStatStart + kLastDate, last->OriDT);
}

void TVClass_ReportStatParam::AppendCalcResults(TVClass_Table* AResultTable, const TVClass_Table* ASourceTable,
                                                const TVClass_Record* AStammDS, qint32 AStatStart, double AMinDT,
                                                double /*AMaxDT*/) {
  const TVClass_ReportStat* stat = OwningStatistic();
  if (!stat || !AResultTable || !FValueColl) return;
  const TVClass_ReportStatBlankDataOption* blank = stat->BlankDataOption();
  if (FValueColl->IsEmpty()) {
    // A parameter without values gets its line only when blank data is asked for; the
    // line carries the period of the statistic's earliest date.
    if (blank->ShowZeroCounter() != repStat_DontShow && blank->BlankStatistikData() == repStat_InsertBlankData) {
      TVClass_Record* line = AppendCalcResultLine(*stat, AResultTable, ASourceTable, AStammDS, AStatStart);
      if (AMinDT != 0) WritePeriod(*line, AStatStart, stat->TimePeriod(), AMinDT);
    }
    return;
  }
  // Runs after the test for an empty collection, so a parameter whose entries are all filtered out
  // gets no line, not even a blank one. The entries removed here are gone for good.
  FilterStatValues(*stat, AMinDT);

  // One line per period; inside a period the entries follow their own sampling times.
  TSortedDateTimeValuesOf<TVardokOwnership::References> group(sdtvct_oridt);
  double previous = 0;
  for (const auto& entry : *FValueColl) {
    // A later DT closes the running period. Keys of January, January and February write January's
    // two entries when February arrives. On the first entry the group is still empty, so a write
    // at that point does nothing.
    if (TSortedDateTimeValues::CompareDateTimes(entry->DT, previous) > 0) {
      WriteGroup(*stat, group, AResultTable, ASourceTable, AStammDS, AStatStart);
      group.DeleteAll();
    }
    previous = entry->DT;
    // The group only refers to the entries, which FValueColl goes on owning; emptying it between
    // periods therefore destroys none of them.
    group.Insert(entry.get());
  }
  // The last period has no later entry to close it and is written here.
  WriteGroup(*stat, group, AResultTable, ASourceTable, AStammDS, AStatStart);
}

// ---- Parameter lists --------------------------------------------------------------------------

void TVClass_ReportStatParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ReportStatParam::StaticClass());
}

QString TVClass_ReportStatParams::GetUserClassName() const { return GetMsgText(3700); }

void TVClass_ReportStatParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ReportStatParam::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

TVClass_ReportStatParam* TVClass_ReportStatParams::Param(qint32 AIndex) const {
  return dynamic_cast<TVClass_ReportStatParam*>(CollectionItemClass(AIndex));
}

TVClass_ReportStatParam* TVClass_ReportStatParams::AddParam(const QString& AParameterName) {
  // The list keeps the new parameter and the caller gets a pointer to it for further settings.
  // Names are not compared with those already present, so a repeated name makes a second
  // parameter.
  auto* p = AddClassToCollection<TVClass_ReportStatParam>();
  p->SetParameterName(AParameterName);
  return p;
}

void TVClass_ReportStatAutoParams::InitProperties() {
  inherited::InitProperties();
  // The automatic list sits one level deeper than the manual one, so CheckAutoParams can empty and
  // refill it without touching the hand-chosen parameters.
  InitVardokClass<TVClass_ReportStatParams>(1, 0);
}
