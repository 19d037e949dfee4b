// The year statistic of a report: monthly, half-yearly and yearly values of a formula
// over the time line of the ids, one row per statistic year and a row of all years.

#include <memory>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/process_values.h"
#include "core/statistics.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Stands in column 0 of the summary row while the table is being filled, so that row is found the
// same way as a year row. CalcYearStatistic overwrites it with a text at its end.
constexpr qint32 kAllYears = 9999;
// Columns of the time statistic's results.
enum : qint32 { kKey, kMean, kSum, kMin, kMinDate, kMax, kMaxDate, kResultFields };
// Columns of the year rows.
enum : qint32 { kHalf1 = 13, kHalf2 = 14, kYearMean = 15, kYearMin, kYearMinDate, kYearMax, kYearMaxDate };

// A date that cannot be decoded gives 0, so its values go to a row keyed "0".
qint32 CalendarYear(double ADate) {
  TDateTimeParts p;
  return TryDecodeDateTime(ADate, p) ? p.Year : 0;
}

// Finds or creates the row of a year by the number in column 0, so the month, year and half-year
// passes fill the same row whichever comes first. A row already in the table with that number is
// reused. The lookup works only while column 0 holds plain numbers.
class TYearRows {
 public:
  explicit TYearRows(TVClass_Table* AResult) : FResult(AResult) {}
  TVClass_Record* Row(qint32 AYear) {
    for (qint32 i = 0; i < FResult->GetRecordCount(); ++i)
      if (TVClass_Record* r = FResult->GetRecord(i); r->GetValue(0).toInt() == AYear) return r;
    TVClass_Record* r = FResult->AppendRecord();
    r->SetValue(0, QString::number(AYear));
    return r;
  }

 private:
  TVClass_Table* FResult;
};

}  // namespace

void TVClass_MesdataInvidList::CalcYearStatistic(quint8 AINVIDType, const QStringList& AINVIDList,
                                                 const QStringList& ADATTYPESList,
                                                 const TVClass_PreSelection* APreSelection,
                                                 const TVClass_ReportYearStat* ARepYearStat,
                                                 TVClass_Table* AResultTable) const {
  if (!ARepYearStat || !AResultTable) return;
  std::unique_ptr<TVClass_Table> points = NewTimeLinePointTable();
  // All ids share one point table, so the statistics below are taken over their points together
  // and not per id.
  for (const QString& invid : AINVIDList)
    CalcDataTimeLine(nullptr, CurrentUnitSystemID(), nullptr, tmofot_location, AINVIDType, invid, ADATTYPESList,
                     APreSelection, false, 0, 0, ARepYearStat->Formula(), QString(), nullptr, nullptr, points.get(), {});
  // Without points the result table stays untouched, without even a row of all years. The reads of
  // the first and last point at the end rely on this return.
  if (points->GetRecordCount() == 0) return;
  // The span text at the end takes the first and last record as the earliest and latest time.
  points->SortByField(tlp_Time);
  const qint32 startMonth = ARepYearStat->StartMonth() >= 1 && ARepYearStat->StartMonth() <= 12 ? ARepYearStat->StartMonth() : 1;

  auto periods = TVClass_Table::CreateLocal();
  for (qint32 i = 0; i < std::max<qint32>(kResultFields, points->FieldDefs()->Count()); ++i)
    periods->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40, QString());
  // Each call clears periods first, so the results of one run must be read before the next run
  // starts.
  const auto statistic = [&](TStatisticMethods AMethods, TTimeRange ARange, qint32 AStartMonth) {
    periods->ClearRecords();
    points->CalculateTimeStatistic(AMethods, ARange, tiaxp_begin, AStartMonth, periods.get(), tlp_Time, tlp_Value, kMean,
                                   kSum, kMin, kMinDate, kMax, kMaxDate, -1);
  };
  const TStatisticMethods meanOnly{tsm_Mean};
  const TStatisticMethods extremes{tsm_Mean, tsm_Min, tsm_Max};
  const auto writeYear = [&](TVClass_Record* ARow, const TVClass_Record* APeriod) {
    for (auto [to, from] : {std::pair{kYearMean, kMean}, std::pair{kYearMin, kMin}, std::pair{kYearMinDate, kMinDate},
                            std::pair{kYearMax, kMax}, std::pair{kYearMaxDate, kMaxDate}})
      ARow->SetValue(to, APeriod->GetValue(from));
  };
  TYearRows rows(AResultTable);

  // Months by their position in the statistic year, which starts with the start month.
  statistic(meanOnly, tiaxrt_months, startMonth);
  for (qint32 i = 0; i < periods->GetRecordCount(); ++i) {
    const TVClass_Record* p = periods->GetRecord(i);
    int year = 0, month = 0;
    GetMonthOffsetFrom(p->GetValueReal(kKey), startMonth, year, month);
    // With start month 11, November goes to column 1 and October to column 12. A position outside
    // 1 to 12 would overwrite the year in column 0 or the half-year columns from 13 on.
    if (month >= 1 && month <= 12) rows.Row(year)->SetValue(month, p->GetValue(kMean));
  }
  statistic(extremes, tiaxrt_years, startMonth);
  for (qint32 i = 0; i < periods->GetRecordCount(); ++i)
    writeYear(rows.Row(CalendarYear(periods->GetRecord(i)->GetValueReal(kKey))), periods->GetRecord(i));
  // The time statistic keys counted years and halves by the statistic year: January 1 or
  // July 1 of it.
  statistic(meanOnly, tiaxrt_halfyears, startMonth);
  for (qint32 i = 0; i < periods->GetRecordCount(); ++i) {
    const TVClass_Record* p = periods->GetRecord(i);
    TDateTimeParts key;
    if (TryDecodeDateTime(p->GetValueReal(kKey), key))
      rows.Row(key.Year)->SetValue(key.Month > 6 ? kHalf2 : kHalf1, p->GetValue(kMean));
  }

  // Requested only after the passes above, so a new summary row is appended below the year rows.
  TVClass_Record* all = rows.Row(kAllYears);
  for (qint32 i = 0; i < 12; ++i) {
    // Walks the calendar months from the start month, matching the columns of the year rows: with
    // start month 11 and i = 2, (11 - 1 + 2) % 12 + 1 = 1, so January goes to column 3.
    statistic(meanOnly, tiaxrt_singlemonth, (startMonth - 1 + i) % 12 + 1);
    if (periods->GetRecordCount() > 0) all->SetValue(i + 1, periods->GetRecord(0)->GetValue(kMean));
  }
  // The second half starts six months after the first: start month 1 gives 7, start month 11 gives
  // (11 + 5) % 12 + 1 = 5.
  for (auto [column, from] : {std::pair{kHalf1, startMonth}, std::pair{kHalf2, (startMonth + 5) % 12 + 1}}) {
    statistic(meanOnly, tiaxrt_singlehalfyear, from);
    if (periods->GetRecordCount() > 0) all->SetValue(column, periods->GetRecord(0)->GetValue(kMean));
  }
  statistic(extremes, tiaxrt_allyears, startMonth);
  if (periods->GetRecordCount() > 0) writeYear(all, periods->GetRecord(0));

  const bool captionJan = ARepYearStat->CheckYearCaptionJan();
  // Raises each year number by one, 2020 to 2021, once no more rows are looked up by year;
  // earlier, Row(2020) would miss its row. The summary row is passed over because its key is no
  // year.
  if (captionJan)
    for (qint32 i = 0; i < AResultTable->GetRecordCount(); ++i)
      if (TVClass_Record* r = AResultTable->GetRecord(i); r->GetValue(0).toInt() != kAllYears)
        r->SetValue(0, QString::number(r->GetValue(0).toInt() + 1));
  const qint32 first = CalendarYear(points->GetRecord(0)->GetValueReal(tlp_Time)) + (captionJan ? 1 : 0);
  const qint32 last = CalendarYear(points->GetRecord(points->GetRecordCount() - 1)->GetValueReal(tlp_Time));
  // Has to come after the caption loop: a text such as "2019 - 2021" converts to 0, so the loop
  // would no longer recognise the row and would overwrite it with "1".
  all->SetValue(0, QStringLiteral("%1 - %2").arg(first).arg(last));
}
