/*
 * Counts the measurement records of a set of register IDs, picks the date window to load first,
 * and spreads the records over time intervals for a coloured ruler. Initalize comes first: it
 * reads the record count and date limits, chooses the window and builds the intervals. ReadInfos
 * then counts records into the intervals from the newest back to the oldest, while the two Assign
 * methods count records that are already loaded. The loader writes its query results into one
 * shared info object, whose FIntervalPosition tells how far the counting has come.
 */
#include "model/measurements/sample_count_loader.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/database/table_interfaces.h"

namespace {

// Date values are doubles that count days, so a minute is 1/1440 of a day.
constexpr double kOneMinute = 1.0 / 1440.0;

// A date read from the register: a Qt date or date-time, or the text of one.
double DateValue(const QVariant& AValue) {
  // Null becomes 0.0, which is an ordinary, very early date to a caller that compares minima, so
  // such callers have to rule out null first.
  if (AValue.isNull()) return 0.0;
  const int type = AValue.metaType().id();
  if (type == QMetaType::QDateTime) return DateTimeValueFromQt(AValue.toDateTime());
  if (type == QMetaType::QDate) return DateTimeValueFromQt(AValue.toDate().startOfDay());
  return StrParseDateTimeFlexible(AValue.toString());
}

}  // namespace

// ---- Intervals ------------------------------------------------------------------------------

TMesdataDataTypeInterval& TMesdataDataTypeIntervals::Add() {
  FItems.push_back(std::make_unique<TMesdataDataTypeInterval>());
  return *FItems.back();
}

// Grades each interval from 0 to 3 against the fullest one. With a maximum of 10 the third is 3
// and the thresholds are 0, 3 and 6: a count of 0 gives 0, 3 gives 1, 4 gives 2 and 7 gives 3. The
// grades are relative, so they have to be worked out again whenever counts change.
void TMesdataDataTypeIntervals::CalculateRecordRanges() {
  qint32 most = 0;
  for (const auto& i : FItems) most = std::max(most, i->FRecordCount);
  const qint32 third = most / 3;
  for (const auto& i : FItems) {
    // Below 3 the third is 0 and the thresholds coincide, so an interval is either empty or in the
    // top grade.
    if (most < 3) {
      i->FRecordRange = i->FRecordCount > 0 ? 3 : 0;
      continue;
    }
    qint32 range = 0;
    for (qint32 step = 0; step < 3; ++step)
      if (third * step < i->FRecordCount) ++range;
    i->FRecordRange = range;
  }
}

// More than a test: when the answer is true, the grades have been recalculated as well. An empty
// list also answers true.
bool TMesdataDataTypeIntervals::AllIntervalsLoaded() {
  for (const auto& i : FItems)
    if (!i->FLoaded) return false;
  CalculateRecordRanges();
  return true;
}

// ---- Statistics -----------------------------------------------------------------------------

TVClass_MesdataDataTypeInfo::TVClass_MesdataDataTypeInfo() = default;

double TVClass_MesdataDataTypeInfo::NormalizeLower(double ADate) const {
  return FUseTimeStamp ? TruncDateTimeToMinute(ADate) : std::floor(ADate);
}

// Gives an exclusive upper limit: the start of the minute or day after ADate. A record dated
// exactly ADate therefore still passes a "less than" comparison.
double TVClass_MesdataDataTypeInfo::NormalizeUpper(double ADate) const {
  return FUseTimeStamp ? TruncDateTimeToMinute(ADate) + kOneMinute : std::floor(ADate) + 1.0;
}

// Splits the ruler into n adjoining intervals in ascending order. New intervals are appended but
// read back by index, so FIntervals has to be empty on entry, and the statistic dates have to be
// known.
void TVClass_MesdataDataTypeInfo::PrepareIntervals() {
  FRulerMinDate = NormalizeLower(FStatRecordMinDate);
  FRulerMaxDate = NormalizeUpper(FStatRecordMaxDate);
  const qint32 n = std::max<qint32>(IntervalCount, 1);
  const double width = (FRulerMaxDate - FRulerMinDate) / n;
  // Limits are cut to whole minutes only if an interval is at least a minute wide; narrower ones
  // would collapse to nothing.
  FIntervalRounded = width >= kOneMinute;
  for (qint32 i = 0; i < n; ++i) {
    TMesdataDataTypeInterval& interval = FIntervals.Add();
    if (i == 0)
      interval.FIntervalStart = FRulerMinDate;
    else if (FIntervalRounded)
      interval.FIntervalStart = FIntervals.At(i - 1).FIntervalEnd;
    else
      interval.FIntervalStart = FRulerMinDate + i * width;
    // The last interval takes the ruler's end itself, so rounding can't leave a gap or an overhang
    // there.
    if (i == n - 1) {
      interval.FIntervalEnd = FRulerMaxDate;
    } else if (FIntervalRounded) {
      // Each end is computed from the ruler start, so the cut-off parts of minutes don't add up.
      // Six minutes in four intervals have a width of 1.5 and end at minutes 1, 3, 4 and 6.
      double end = TruncDateTimeToMinute(FRulerMinDate + (i + 1) * width);
      // An end cut back onto its own start would make an interval that can hold no record, so it
      // is moved on by a minute.
      if (end == interval.FIntervalStart) end += kOneMinute;
      interval.FIntervalEnd = end;
    } else {
      interval.FIntervalEnd = interval.FIntervalStart + width;
    }
  }
  // One past the last interval, because ReadInfos works downwards from here.
  FIntervalPosition = n;
}

// Selects the intervals of one step, both indexes inclusive, and opens an empty buffer for their
// dates. An index out of range falls back to the first or last interval. With no intervals the end
// becomes -1, so the loops over the selection do nothing.
void TVClass_MesdataDataTypeInfo::PrepareIntervalLoad(qint32 AStartInterval, qint32 AEndInterval) {
  const qint32 last = FIntervals.Count() - 1;
  FIntervalStart = (AStartInterval < 0 || AStartInterval > last) ? 0 : AStartInterval;
  FIntervalEnd = (AEndInterval < 0 || AEndInterval > last) ? last : AEndInterval;
  if (last >= 0) {
    // The query limits are widened to whole minutes or days and may fetch dates outside the
    // selected intervals. That does no harm, as CountIntoInterval compares with the exact limits.
    FIntervalCountMinDate = NormalizeLower(FIntervals.At(FIntervalStart).FIntervalStart);
    FIntervalCountMaxDate = NormalizeUpper(FIntervals.At(FIntervalEnd).FIntervalEnd);
  }
  FIntervalTable = std::make_unique<std::vector<double>>();
}

// Intervals include their start and exclude their end, so a date on a shared limit counts once, in
// the later interval. Loaded intervals are skipped, which keeps records that are read again from
// being counted twice.
void TVClass_MesdataDataTypeInfo::CountIntoInterval(double AValue) {
  for (qint32 i = FIntervalStart; i <= FIntervalEnd && i < FIntervals.Count(); ++i) {
    TMesdataDataTypeInterval& interval = FIntervals.At(i);
    if (!interval.FLoaded && interval.FIntervalStart <= AValue && AValue < interval.FIntervalEnd)
      ++interval.FRecordCount;
  }
}

void TVClass_MesdataDataTypeInfo::MarkIntervalsLoaded() {
  for (qint32 i = FIntervalStart; i <= FIntervalEnd && i < FIntervals.Count(); ++i)
    FIntervals.At(i).FLoaded = true;
}

// Counting has to come before marking, because CountIntoInterval ignores loaded intervals. The
// buffer is released before the redraw callback runs.
void TVClass_MesdataDataTypeInfo::FinishIntervalLoad() {
  if (FIntervalTable)
    for (double value : *FIntervalTable) CountIntoInterval(value);
  MarkIntervalsLoaded();
  FIntervalTable.reset();
  if (FOnDrawIntervals) FOnDrawIntervals();
}

void TVClass_MesdataDataTypeInfo::CalculateIntervalRecordRanges() {
  FIntervals.CalculateRecordRanges();
  if (FOnDrawIntervals) FOnDrawIntervals();
}

void TVClass_MesdataDataTypeInfo::AssignLoadedDataInfo(const std::vector<const IVardokRecord*>& ALoadedData) {
  FIntervalStart = 0;
  FIntervalEnd = FIntervals.Count() - 1;
  if (FLoadMode == dtlm_timerange) {
    // Finds the interval in which the loaded window begins and moves its start to that date, so
    // that the loaded records cover it from its start. With intervals 10 to 20 and 20 to 30 and a
    // window from 23, the limits become 10 to 23 and 23 to 30: the earlier interval takes over the
    // part not loaded yet.
    for (qint32 i = FIntervals.Count() - 1; i >= 0; --i) {
      TMesdataDataTypeInterval& interval = FIntervals.At(i);
      if (interval.FIntervalStart <= FLoadMinDate && FLoadMinDate < interval.FIntervalEnd) {
        FIntervalStart = i;
        if (FLoadMinDate > interval.FIntervalStart) {
          interval.FIntervalStart = FLoadMinDate;
          if (i > 0) FIntervals.At(i - 1).FIntervalEnd = FLoadMinDate;
        }
        break;
      }
    }
  }
  for (const IVardokRecord* r : ALoadedData)
    if (r) CountIntoInterval(r->GetValueTimeStamp(4, 5));
  MarkIntervalsLoaded();
  // Intervals before this index are still uncounted; ReadInfos carries on from here towards the
  // oldest.
  FIntervalPosition = FIntervalStart;
}

void TVClass_MesdataDataTypeInfo::AssignRulerRangeLoadedDataInfo(
    const std::vector<const IVardokRecord*>& ALoadedData) {
  // With everything loaded, or the counting done, there is nothing to add.
  if (FLoadMode != dtlm_timerange || IntervalCountFinished()) return;
  FIntervalStart = 0;
  FIntervalEnd = FIntervals.Count() - 1;
  for (const IVardokRecord* r : ALoadedData)
    if (r) CountIntoInterval(r->GetValueTimeStamp(4, 5));
  for (qint32 i = 0; i < FIntervals.Count(); ++i) {
    TMesdataDataTypeInterval& interval = FIntervals.At(i);
    if (!interval.FLoaded && interval.IntersectInterval(FRulerRangeMinDate, FRulerRangeMaxDate))
      interval.FLoaded = true;
  }
  // Position 0 ends the counting early. Otherwise the position stays, and ReadInfos still visits
  // the remaining intervals; those marked here keep their counts.
  if (FIntervals.AllIntervalsLoaded()) FIntervalPosition = 0;
  if (FOnDrawIntervals) FOnDrawIntervals();
}

qint32 TVClass_MesdataDataTypeInfo::IntervalAtPosition(qint32 APosition, qint32 AWidth) const {
  const qint32 n = FIntervals.Count();
  if (n == 0) return -1;
  // Rounding can yield n itself: with 10 intervals, position 195 of 200 gives 9.75 and so 10,
  // which the clamp brings back to 9. A width below 1 selects the first interval and avoids a
  // division by zero.
  const qint32 index = AWidth >= 1 ? static_cast<qint32>(Round(double(APosition) * n / AWidth)) : 0;
  return std::clamp(index, 0, n - 1);
}

quint32 TVClass_MesdataDataTypeInfo::GetIntervalColor(qint32 APosition, qint32 AWidth) const {
  const qint32 i = IntervalAtPosition(APosition, AWidth);
  if (i < 0) return 0xFFFFFF;
  const TMesdataDataTypeInterval& interval = FIntervals.At(i);
  if (!interval.FLoaded) return 0x4696F7;
  if (interval.FRecordCount == 0) return 0xFFFFFF;
  // Grades depend on the largest count, so they are used only once the counting has finished.
  // Until then every loaded interval with records gets the one middle colour.
  if (IntervalCountFinished() && FBuildMesFrequency) {
    switch (interval.FRecordRange) {
      case 1: return 0xE4CCB8;
      case 2: return 0xD7B395;
      default: return 0xBD814F;
    }
  }
  return 0xD7B395;
}

QString TVClass_MesdataDataTypeInfo::GetIntervalHint(qint32 APosition, qint32 AWidth) const {
  const qint32 i = IntervalAtPosition(APosition, AWidth);
  if (i < 0 || !FIntervals.At(i).FLoaded) return QString();
  const TMesdataDataTypeInterval& interval = FIntervals.At(i);
  const auto text = [&](double d) {
    // Intervals narrower than a minute need the full format, since both limits could otherwise
    // read the same.
    return FIntervalRounded ? StrFormatDateTimeDMYHM(d) : StrFormatDateTimeFull(d);
  };
  return text(interval.FIntervalStart) + QStringLiteral(" - ") + text(interval.FIntervalEnd) +
         QStringLiteral("\r\n") + GetMsgText(5210) + QStringLiteral(": ") +
         QString::number(interval.FRecordCount);
}

// Estimates the records between two dates, assuming an even spread within each interval. For an
// interval from 10 to 20 with 100 records, the range 13 to 18 takes off 30 at the front and 20 at
// the back, leaving 50. An empty or reversed range gives 0.
qint32 TVClass_MesdataDataTypeInfo::GetIntervalRecordCount(double AStartDate, double AEndDate) const {
  if (AStartDate >= AEndDate) return 0;
  qint64 sum = 0;
  for (qint32 i = 0; i < FIntervals.Count(); ++i) {
    const TMesdataDataTypeInterval& interval = FIntervals.At(i);
    if (!(AStartDate < interval.FIntervalEnd && AEndDate >= interval.FIntervalStart)) continue;
    // -1 means "not known yet": one uncounted interval in the range makes the sum meaningless, so
    // callers have to tell it apart from a count.
    if (!interval.FLoaded) return -1;
    qint64 count = interval.FRecordCount;
    const double length = interval.IntervalRange();
    if (length > 0) {
      if (interval.FIntervalStart < AStartDate && AStartDate <= interval.FIntervalEnd)
        count -= Round(interval.FRecordCount * (AStartDate - interval.FIntervalStart) / length);
      if (interval.FIntervalStart < AEndDate && AEndDate <= interval.FIntervalEnd)
        count -= Round(interval.FRecordCount * (interval.FIntervalEnd - AEndDate) / length);
    }
    sum += count;
  }
  return static_cast<qint32>(sum);
}

// Expected memory use as a share of what was free at the start, capped at 100. An average of 500
// per record, 1000 records and 1000000 free give 50. If the free memory is unknown (0), the answer
// is the cautious 100.
qint32 TVClass_MesdataDataTypeInfo::GetRecordMemoryPercent(qint32 ARecordCount) const {
  if (FStartFreeMem == 0) return 100;
  return static_cast<qint32>(
      std::min<qint64>(100, Round(ARecordCount * FRecMemAverage * 100.0 / double(FStartFreeMem))));
}

// Keeps running averages of memory and milliseconds per record, weighted by record count. An
// average of 200 over 100 records followed by 300 over 300 records gives (20000 + 90000) / 400 =
// 275.
void TVClass_MesdataDataTypeInfo::CalculateRecordStatistic(qint32 ARecordCount) {
  if (ARecordCount < 1) return;
  // Samples taken while ReadInfos is still counting are dropped, as its own work would be mixed
  // into them.
  if (FReadInfosStarted && !IntervalCountFinished()) return;
  // Memory that shrank during the load says nothing about the records.
  if (FEndUsedMem <= FStartUsedMem) return;
  const double a = double(FEndUsedMem - FStartUsedMem) / ARecordCount;
  if (a < 1.0) return;
  // Load times are in days; 86400000 is the number of milliseconds in a day.
  const double c = (FEndLoadTime - FStartLoadTime) * 86400000.0 / ARecordCount;
  if (FRecAverageCount == 0) {
    FRecMemAverage = a;
    FRecMSecAverage = c;
    FRecAverageCount = ARecordCount;
    return;
  }
  const double total = double(FRecAverageCount + ARecordCount);
  FRecMemAverage = (FRecMemAverage * FRecAverageCount + a * ARecordCount) / total;
  // If no time was measured, the old time average stays, though the records still add to the
  // weight.
  if (c > 0) FRecMSecAverage = (FRecMSecAverage * FRecAverageCount + c * ARecordCount) / total;
  FRecAverageCount += ARecordCount;
}

void TVClass_MesdataDataTypeInfo::AdjustLoadMode() {
  // Everything counts as loaded only if the load window encloses both the oldest and the newest
  // record.
  FLoadMode = (FStatRecordMinDate >= FLoadMinDate && FLoadMaxDate >= FStatRecordMaxDate) ? dtlm_all
                                                                                           : dtlm_timerange;
}

// Compares the doubles exactly, so it recognises only the very values stored as the ruler range.
// In dtlm_all mode the answer is false.
bool TVClass_MesdataDataTypeInfo::SameLoadInterval(double AMinDate, double AMaxDate) const {
  return FLoadMode == dtlm_timerange && AMinDate == FRulerRangeMinDate && AMaxDate == FRulerRangeMaxDate;
}

// ---- Loader ---------------------------------------------------------------------------------

TVClass_MesdataDataTypeInfoLoader::TVClass_MesdataDataTypeInfoLoader(const TVClass_MeasurementDataType* ADataType,
                                                                     TVDODatabase* ADatabase)
    : FDataType(ADataType), FDatabase(ADatabase) {
  // Without a data type, or without load options, the info object keeps its defaults.
  if (ADataType) {
    FInfo.FUseTimeStamp = ADataType->INFO_UseTimeStamp();
    if (const TVClass_MeasurementDataType* system = ADataType->SystemDataType())
      if (const TVClass_MeasurementDataTypeLoadOptions* options = system->LoadOptions()) {
        FInfo.InitialRecordCount = options->InitiallyRecordCount();
        FInfo.FBuildMesFrequency = options->BuildMesFrequency();
      }
  }
}

TVClass_MesdataDataTypeInfoLoader::~TVClass_MesdataDataTypeInfoLoader() {
  // Steps run synchronously: once Cancel returns none is under way.
  Cancel();
}

// Runs one kind of query for all register IDs, in batches of IDBatchSize, and merges the results
// into FInfo. Counts are added up and dates folded by minimum and maximum, so the caller has to
// reset a total such as FIntervalCountCount first. Without IDs no statement runs. A failed prepare
// or exec throws, and results of earlier batches stay in FInfo.
void TVClass_MesdataDataTypeInfoLoader::RunQuery(TQuery AQuery) {
  if (!FDatabase || !FDataType) return;
  QString fields;
  QString extra;
  switch (AQuery) {
    case TQuery::Statistics:
      fields = QStringLiteral("COUNT(SMPID) AS SMPIDCNT,MIN(SMPDATE) AS SMPDATEMIN,MAX(SMPDATE) AS SMPDATEMAX");
      break;
    case TQuery::WindowCount:
      fields = QStringLiteral("COUNT(SMPID) AS SMPIDCNT");
      extra = QStringLiteral(" AND (SMPDATE>= :P1) AND (SMPDATE< :P2)");
      break;
    case TQuery::IntervalDates:
      // The time column is needed only where the date column carries no time of day.
      fields = FInfo.FUseTimeStamp ? QStringLiteral("SMPDATE") : QStringLiteral("SMPDATE,SMPTIME");
      extra = QStringLiteral(" AND (SMPDATE>=:P0) AND (SMPDATE<:P1)");
      break;
  }
  // Dates are bound the way the register column holds them: as dates, or as
  // time stamps when the data type keeps them.
  TVDO_DF_FldEntry dateEntry(QStringLiteral("SMPDATE"), FInfo.FUseTimeStamp ? vardft_TimeStamp : vardft_Date, 0, 0,
                             FInfo.FUseTimeStamp ? ftDateTime : ftDate, 0);
  const auto dateParam = [&](double AValue) {
    QString log;
    return FDatabase->VDO_ParamValue(
        dateEntry, FInfo.FUseTimeStamp ? StrFormatDateTimeDMYHM(AValue) : StrFormatDateDMY(AValue), log);
  };
  const QString table = FDatabase->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG"));
  for (qint32 start = 0; start < FInfo.FIDs.size(); start += IDBatchSize) {
    const QStringList batch = FInfo.FIDs.mid(start, IDBatchSize);
    // The register condition of the batch: every value is a bound parameter.
    QStringList terms;
    for (qint32 i = 0; i < batch.size(); ++i) terms.append(QStringLiteral("INVID = :I%1").arg(i));
    const QString clause = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) +
                           QStringLiteral(") AND (DAT_TYPE = :DT)") + extra;
    const QString sql = FDatabase->VDO_CreateSimpleSelect(table, false, fields, clause, QString());
    QSqlQuery query(FDatabase->NativeFDConnection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw EVardokError::CreateStr(sql + QStringLiteral("\n") + query.lastError().text());
    for (qint32 i = 0; i < batch.size(); ++i) query.bindValue(QStringLiteral(":I%1").arg(i), batch.at(i));
    query.bindValue(QStringLiteral(":DT"), FDataType->Descriptor());
    if (AQuery == TQuery::WindowCount) {
      query.bindValue(QStringLiteral(":P1"), dateParam(FInfo.FIntervalCountMinDate));
      query.bindValue(QStringLiteral(":P2"), dateParam(FInfo.FIntervalCountMaxDate));
    } else if (AQuery == TQuery::IntervalDates) {
      query.bindValue(QStringLiteral(":P0"), dateParam(FInfo.FIntervalCountMinDate));
      query.bindValue(QStringLiteral(":P1"), dateParam(FInfo.FIntervalCountMaxDate));
    }
    TVDODatabaseLogger* log = FDatabase->Logger();
    // Logged before execution, so a statement that fails is in the log too.
    if (log && log->Active()) log->VDO_AddLogCmd(QString::fromLatin1(VDOLogTag_ParamQuery), sql);
    ++FQueryCount;
    if (!query.exec()) throw EVardokError::CreateStr(sql + QStringLiteral("\n") + query.lastError().text());
    switch (AQuery) {
      case TQuery::Statistics:
        // Without matching rows the aggregate query still returns one row, with count 0 and null
        // dates. Those would be read as 0.0 and pull the minimum down, so such a batch is skipped.
        if (query.next() && query.value(0).toLongLong() > 0) {
          FInfo.FStatRecordCount += query.value(0).toInt();
          FInfo.FStatRecordMinDate = std::min(FInfo.FStatRecordMinDate, DateValue(query.value(1)));
          FInfo.FStatRecordMaxDate = std::max(FInfo.FStatRecordMaxDate, DateValue(query.value(2)));
        }
        break;
      case TQuery::WindowCount:
        if (query.next()) FInfo.FIntervalCountCount += query.value(0).toInt();
        break;
      case TQuery::IntervalDates:
        while (query.next()) {
          double value = DateValue(query.value(0));
          // The second column was selected only without time stamps, so this test also guards the
          // access to value(1).
          if (!FInfo.FUseTimeStamp && value == std::floor(value))
            value = AddTimeHHNN(value, query.value(1).toString());
          if (FInfo.FIntervalTable) FInfo.FIntervalTable->push_back(value);
        }
        break;
    }
  }
}

// Aims at a window of the newest InitialRecordCount records. If there are 10000 records over 100
// days and 1000 are wanted, an even spread suggests the last 10 days. If those turn out to hold
// 2000, the window is cut to 5 days. This correction happens once and only narrows; a window with
// too few records stays.
void TVClass_MesdataDataTypeInfoLoader::Initalize() {
  RunQuery(TQuery::Statistics);
  TVClass_MesdataDataTypeInfo& I = FInfo;
  // Records that all share one date can't be divided by time, so they are loaded whole whatever
  // their number.
  if (I.FStatRecordCount > I.InitialRecordCount && I.FStatRecordMaxDate > I.FStatRecordMinDate) {
    I.FLoadMode = dtlm_timerange;
    I.SetLoadMinDate(I.FStatRecordMaxDate - double(I.InitialRecordCount) * I.StatDataRange() / I.FStatRecordCount);
    I.SetLoadMaxDate(I.FStatRecordMaxDate);
    I.FIntervalCountMinDate = I.FLoadMinDate;
    I.FIntervalCountMaxDate = I.FLoadMaxDate;
    I.FIntervalCountCount = 0;
    RunQuery(TQuery::WindowCount);
    if (I.FIntervalCountCount > I.InitialRecordCount)
      I.SetLoadMinDate(I.FLoadMaxDate -
                       double(I.InitialRecordCount) * I.IntervalCountRange() / I.FIntervalCountCount);
  } else {
    I.FLoadMode = dtlm_all;
    I.SetLoadMinDate(I.FStatRecordMinDate);
    I.SetLoadMaxDate(I.FStatRecordMaxDate);
  }
  // The ruler selection starts out equal to the load window, so it is copied only after the window
  // is final.
  I.FRulerRangeMinDate = I.FLoadMinDate;
  I.FRulerRangeMaxDate = I.FLoadMaxDate;
  I.PrepareIntervals();
}

// Restores a ruler range the user had chosen, each limit on its own: one outside the record dates
// is ignored and the current one stays. It needs the statistic dates, so Initalize has to run
// before it. The load window changes only if at least one given limit was accepted.
bool TVClass_MesdataDataTypeInfoLoader::CheckAssignLastUserRulerInterval(double AMinDate, double AMaxDate,
                                                                         bool AMaxDateSet) {
  TVClass_MesdataDataTypeInfo& I = FInfo;
  I.FUserIntervalChecked = false;
  I.FUserIntervalAssigned = false;
  // -1.0 stands for "no date"; both flags then stay false.
  if (AMinDate == -1.0 || AMaxDate == -1.0) return false;
  bool answer = false;
  if (AMinDate >= I.FStatRecordMinDate && AMinDate <= I.FStatRecordMaxDate) {
    I.FRulerRangeMinDate = AMinDate;
    answer = true;
  }
  if (!AMaxDateSet) {
    // An open upper limit follows the newest record, but doesn't by itself count as an accepted
    // limit.
    I.FRulerRangeMaxDate = I.FStatRecordMaxDate;
  } else if (AMaxDate >= I.FStatRecordMinDate && AMaxDate <= I.FStatRecordMaxDate) {
    I.FRulerRangeMaxDate = AMaxDate;
    answer = true;
  }
  I.FUserIntervalChecked = true;
  I.FUserIntervalAssigned = answer;
  I.FUserIntervalMin = AMinDate;
  I.FUserIntervalMax = AMaxDate;
  if (answer) {
    I.FLoadMode = dtlm_timerange;
    I.SetLoadMinDate(I.FRulerRangeMinDate);
    I.SetLoadMaxDate(I.FRulerRangeMaxDate);
  }
  return answer;
}

void TVClass_MesdataDataTypeInfoLoader::RunStep() {
  FThreadRunning = true;
  TVDODatabaseLogger* log = FDatabase ? FDatabase->Logger() : nullptr;
  // The logger's earlier state is remembered and put back on both ways out, so a logger that was
  // already suspended stays so.
  const bool suspended = log && log->Suspended();
  if (log) log->SetSuspended(true);
  try {
    RunQuery(TQuery::IntervalDates);
  } catch (...) {
    if (log) log->SetSuspended(suspended);
    FInfo.FinishIntervalLoad();
    FThreadRunning = false;
    throw;
  }
  if (log) log->SetSuspended(suspended);
  FInfo.FinishIntervalLoad();
  FThreadRunning = false;
}

// Counts in steps of IntervalRange() intervals. From position 24 with a range of 10, the steps
// cover 14 to 23, 4 to 13 and 0 to 3. Does nothing if the frequency display is switched off.
void TVClass_MesdataDataTypeInfoLoader::ReadInfos() {
  TVClass_MesdataDataTypeInfo& I = FInfo;
  if (!I.FBuildMesFrequency) return;
  while (!I.IntervalCountFinished() && !FInCancel) {
    I.FReadInfosStarted = true;
    const qint32 p = I.FIntervalPosition;
    I.FIntervalPosition = std::max(0, p - I.IntervalRange());
    // The position is already the new start here, and p - 1 is the inclusive end just below the
    // previous step.
    I.PrepareIntervalLoad(I.FIntervalPosition, p - 1);
    RunStep();
  }
  // Also reached after a cancel, so the intervals counted so far get their grades and are redrawn.
  I.CalculateIntervalRecordRanges();
  I.FReadInfosStarted = false;
}

// Only sets a flag that ReadInfos tests between steps, so a step under way still completes its
// counts.
void TVClass_MesdataDataTypeInfoLoader::Cancel() { FInCancel = true; }
