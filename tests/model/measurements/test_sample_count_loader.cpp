// The sample statistics and the interval counting over a real SQLite database
// opened through the gateway.

#include <QDate>
#include <QSqlQuery>
#include <cmath>

#include "core/date_text.h"
#include "measurement_fixture.h"
#include "model/database/vdo_database.h"
#include "model/measurements/sample_count_loader.h"

namespace {

// Runs the loader that decides how many samples to fetch for a data type, first against an
// in-memory SQLite table and then on its interval classes alone. Initalize gathers the record
// count and date range and picks a load mode: a moderate number loads completely, a large one
// loads the most recent window. In that second case ReadInfos counts the samples per interval of
// the ruler afterwards. The identifiers must be set before Initalize, and the window and interval
// checks rely on its results.
const QString kMemory = QStringLiteral("DriverID=SQLite;Database=:memory:");

// Days since 1899-12-30.
double Day(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

class SampleCountLoaderTest : public MeasurementTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the connection is opened, because the native connection
    // below is needed to create the table.
    MeasurementTest::SetUp();
    Db = std::make_unique<TVDOBASDatabase>(FDC_DataBase, QStringLiteral("MEM"));
    Db->VDO_OpenConnection(kMemory, QString(), true);
    QSqlQuery q(Db->NativeFDConnection());
    // The table name goes through the gateway's own prefix function, so that rows are put where
    // the loader looks for them.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ") + Db->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")) +
                       QStringLiteral(" (SMPID INTEGER, INVID VARCHAR(16), SMPNAME VARCHAR(40), SMPDATE DATE, "
                                      "SMPTIME VARCHAR(5), INV_TYPE VARCHAR(3), DAT_TYPE VARCHAR(3))")));
    D = MakeTestDescription();
    DT = D->DATATYPE_ROOT_FindDataType(Q("GWL"));
  }

  // ACount samples of AINVID, one per day from AFirst (dates as the gateway keeps them on SQLite).
  void AddSamples(const QString& AINVID, qint32 ACount, const QDate& AFirst, const char* ADataType = "GWL",
                  qint32 APerDay = 1) {
    QSqlDatabase con = Db->NativeFDConnection();
    // One transaction for the whole batch; SQLite would otherwise commit each of the thousands of
    // rows separately, which is very slow.
    con.transaction();
    QSqlQuery q(con);
    q.prepare(QStringLiteral("INSERT INTO ") + Db->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")) +
              QStringLiteral(" (SMPID, INVID, SMPDATE, SMPTIME, DAT_TYPE) VALUES (?, ?, ?, ?, ?)"));
    for (qint32 i = 0; i < ACount; ++i) {
      // The counter runs on across calls within a test, so sample numbers stay unique when several
      // batches are added.
      q.addBindValue(++FNextSmpID);
      q.addBindValue(AINVID);
      // Integer division puts APerDay rows on each date: with ten a day, rows 0 to 9 share the
      // first day and row 10 starts the second.
      q.addBindValue(AFirst.addDays(i / APerDay).toString(QStringLiteral("yyyy-MM-dd")));
      q.addBindValue(QStringLiteral("10:00"));
      q.addBindValue(QString::fromUtf8(ADataType));
      ASSERT_TRUE(q.exec());
    }
    con.commit();
  }

  // The loader works with the raw pointers DT and Db, so it must not outlive the fixture.
  // Identifiers are set here because Initalize queries by them.
  std::unique_ptr<TVClass_MesdataDataTypeInfoLoader> Loader(const QStringList& AIDs) {
    auto loader = std::make_unique<TVClass_MesdataDataTypeInfoLoader>(DT, Db.get());
    loader->DataTypeInfo()->FIDs = AIDs;
    return loader;
  }

  std::unique_ptr<TVDOBASDatabase> Db;
  std::unique_ptr<TVClass_MeasurementDescription> D;
  // Points into D and is valid just as long as that description exists.
  TVClass_MeasurementDataType* DT = nullptr;
  qint32 FNextSmpID = 0;
};

TEST_F(SampleCountLoaderTest, FewSamplesLoadAll) {
  AddSamples(Q("P1"), 4000, QDate(2010, 1, 1));
  AddSamples(Q("P2"), 50, QDate(2000, 1, 1), "HYD");  // another data type: not counted
  auto loader = Loader({Q("P1"), Q("P2")});
  loader->Initalize();
  const TVClass_MesdataDataTypeInfo* I = loader->DataTypeInfo();
  EXPECT_EQ(I->FStatRecordCount, 4000);
  EXPECT_EQ(I->FLoadMode, dtlm_all);
  EXPECT_EQ(I->FLoadMinDate, Day(2010, 1, 1));
  // The last of 4000 daily samples lies 3999 days after the first. The extra day makes the end
  // exclusive, so that samples taken during the last day are still inside.
  EXPECT_EQ(I->FLoadMaxDate, Day(2010, 1, 1) + 3999 + 1);
  EXPECT_EQ(I->FIntervals.Count(), 1000);
  EXPECT_TRUE(I->IntervalCountFinished());
}

TEST_F(SampleCountLoaderTest, ManySamplesLoadTheMostRecentWindowAndCountEveryInterval) {
  AddSamples(Q("P1"), 6000, QDate(2000, 1, 1), "GWL", 10);  // ten a day for 600 days
  auto loader = Loader({Q("P1")});
  loader->Initalize();
  TVClass_MesdataDataTypeInfo* I = loader->DataTypeInfo();
  EXPECT_EQ(I->FLoadMode, dtlm_timerange);
  // 6000 samples at ten a day cover 600 days, so the last one is at offset 599, and one day is
  // added for the exclusive end.
  EXPECT_EQ(I->FLoadMaxDate, Day(2000, 1, 1) + 599 + 1);
  // About 5000 samples (500 days) lie in the window.
  EXPECT_NEAR(I->FLoadMaxDate - I->FLoadMinDate, 500, 2);
  // In window mode Initalize leaves the intervals uncounted; ReadInfos has to be called to fill
  // them.
  EXPECT_FALSE(I->IntervalCountFinished());

  qint32 draws = 0;
  I->FOnDrawIntervals = [&] { ++draws; };
  loader->ReadInfos();
  EXPECT_TRUE(I->IntervalCountFinished());
  EXPECT_TRUE(I->FIntervals.AllIntervalsLoaded());
  EXPECT_EQ(draws, 10 + 1);  // one per step, one for the ranges
  // The sum over the whole ruler must equal the number of rows, so no sample may be lost or
  // counted twice at a border between intervals.
  EXPECT_EQ(I->GetIntervalRecordCount(I->FRulerMinDate, I->FRulerMaxDate), 6000);
  // The end date is exclusive: 1 to 10 January are ten days of ten samples.
  EXPECT_EQ(I->GetIntervalRecordCount(Day(2000, 1, 1), Day(2000, 1, 11)), 100);
}

TEST_F(SampleCountLoaderTest, IdentifiersGoInBatchesOfAHundred) {
  struct TCase {
    qint32 Ids;
    // The number of queries is the identifier count divided by a hundred and rounded up, so 100
    // still fits in one and 101 needs two.
    qint32 Queries;
  } cases[] = {{1, 1}, {100, 1}, {101, 2}, {250, 3}};
  for (const TCase& c : cases) {
    QStringList ids;
    for (qint32 i = 0; i < c.Ids; ++i) ids.append(QStringLiteral("ID%1").arg(i));
    auto loader = Loader(ids);
    loader->Initalize();
    EXPECT_EQ(loader->QueryCount(), c.Queries) << c.Ids;
  }
  // Samples of identifiers in different batches are added up; a quote is only a value.
  AddSamples(Q("ID5"), 3, QDate(2001, 1, 1));
  AddSamples(Q("ID180"), 4, QDate(2001, 1, 1));
  AddSamples(Q("Q'1"), 2, QDate(2001, 1, 1));
  QStringList ids;
  for (qint32 i = 0; i < 200; ++i) ids.append(QStringLiteral("ID%1").arg(i));
  ids.append(Q("Q'1"));
  ids.append(Q("x' OR '1'='1"));
  auto loader = Loader(ids);
  loader->Initalize();
  // Three of ID5 from the first batch, four of ID180 from the second and two of the name with a
  // quote make nine. The last identifier matches no sample and adds nothing.
  EXPECT_EQ(loader->DataTypeInfo()->FStatRecordCount, 9);
}

TEST_F(SampleCountLoaderTest, SamplesOfOneDayLoadAllWhateverTheirNumber) {
  // With 6000 a day the division gives zero for each row, so the samples share one date. A window
  // made of whole days could not leave out a part of them.
  AddSamples(Q("P1"), 6000, QDate(2005, 5, 5), "GWL", 6000);
  auto loader = Loader({Q("P1")});
  loader->Initalize();
  EXPECT_EQ(loader->DataTypeInfo()->FLoadMode, dtlm_all);
}

TEST_F(SampleCountLoaderTest, LastUserWindow) {
  AddSamples(Q("P1"), 100, QDate(2010, 1, 1));
  auto loader = Loader({Q("P1")});
  loader->Initalize();
  TVClass_MesdataDataTypeInfo* I = loader->DataTypeInfo();
  // A start of minus one means that no window was remembered. It is refused before the checked
  // flag is set.
  EXPECT_FALSE(loader->CheckAssignLastUserRulerInterval(-1.0, Day(2010, 2, 1), true));
  EXPECT_FALSE(I->FUserIntervalChecked);
  EXPECT_TRUE(loader->CheckAssignLastUserRulerInterval(Day(2010, 2, 1), Day(2010, 3, 1), true));
  EXPECT_TRUE(I->FUserIntervalAssigned);
  EXPECT_EQ(I->FLoadMode, dtlm_timerange);
  EXPECT_EQ(I->FLoadMinDate, Day(2010, 2, 1));
  // The user's last day counts in full, so the exclusive end moves from 1 to 2 March.
  EXPECT_EQ(I->FLoadMaxDate, Day(2010, 3, 2));
  // This window ends long before the first sample of 2010 and would load nothing, so it is
  // refused.
  EXPECT_FALSE(loader->CheckAssignLastUserRulerInterval(Day(1990, 1, 1), Day(1990, 2, 1), true));
}

// ---- Intervals without a database -----------------------------------------------------------

TEST(SampleCountIntervals, RecordRangesByThirdsOfTheLargestCount) {
  struct TCase {
    std::vector<qint32> Counts;
    std::vector<qint32> Ranges;
  } cases[] = {
      {{0, 10, 40, 90}, {0, 1, 2, 3}},
      {{0, 30, 31, 60, 61, 90}, {0, 1, 2, 2, 3, 3}},
      {{0, 1, 2}, {0, 3, 3}},  // largest count below 3
  };
  for (const TCase& c : cases) {
    TMesdataDataTypeIntervals intervals;
    for (qint32 n : c.Counts) intervals.Add().FRecordCount = n;
    intervals.CalculateRecordRanges();
    for (size_t i = 0; i < c.Counts.size(); ++i)
      EXPECT_EQ(intervals.At(static_cast<qint32>(i)).FRecordRange, c.Ranges[i]) << c.Counts[i];
  }
}

TEST(SampleCountIntervals, RulerIntervalsAreEvenOrMinuteAligned) {
  struct TCase {
    double Minutes;  // ruler length
    bool Rounded;
  } cases[] = {{500, false}, {3000, true}, {1000 * 1440, true}};
  for (const TCase& c : cases) {
    TVClass_MesdataDataTypeInfo info;
    info.FUseTimeStamp = true;
    info.FStatRecordMinDate = Day(2020, 1, 1);
    // The last sample lies one minute before the intended end, as the ruler includes the minute of
    // the last sample.
    info.FStatRecordMaxDate = Day(2020, 1, 1) + (c.Minutes - 1) / 1440.0;
    info.PrepareIntervals();
    EXPECT_EQ(info.FIntervalRounded, c.Rounded) << c.Minutes;
    const double first = info.FIntervals.At(0).IntervalRange();
    for (qint32 i = 0; i < info.FIntervals.Count(); ++i) {
      const TMesdataDataTypeInterval& interval = info.FIntervals.At(i);
      EXPECT_GT(interval.IntervalRange(), 0) << c.Minutes << " " << i;
      // Evenly divided borders are computed fractions, so lengths are compared with a tolerance.
      if (!c.Rounded) { EXPECT_NEAR(interval.IntervalRange(), first, 1e-9); }
      if (i > 0) { EXPECT_NEAR(interval.FIntervalStart, info.FIntervals.At(i - 1).FIntervalEnd, 1e-9); }
      // Aligned intervals must share the very same border value, because a tiny gap or overlap
      // could misplace a sample lying on the minute.
      if (i > 0 && c.Rounded) { EXPECT_EQ(interval.FIntervalStart, info.FIntervals.At(i - 1).FIntervalEnd); }
    }
    // Whatever rounding did before, the last interval has to end exactly at the ruler's end, so
    // that the newest samples are covered.
    EXPECT_EQ(info.FIntervals.At(info.FIntervals.Count() - 1).FIntervalEnd, info.FRulerMaxDate);
  }
}

TEST(SampleCountIntervals, RecordCountsOfPartsAndUnknownIntervals) {
  TVClass_MesdataDataTypeInfo info;
  for (qint32 i = 0; i < 3; ++i) {
    TMesdataDataTypeInterval& interval = info.FIntervals.Add();
    interval.FIntervalStart = 10.0 * i;
    interval.FIntervalEnd = 10.0 * (i + 1);
    interval.FRecordCount = 10;
    // Three neighbouring intervals cover 0 to 30 with ten records each, and the last one is marked
    // as not yet counted.
    interval.FLoaded = i < 2;
  }
  EXPECT_EQ(info.GetIntervalRecordCount(0, 5), 5);   // half of a loaded interval
  // Partly covered intervals count in proportion to their length: half of the first and half of
  // the second give 5 + 5.
  EXPECT_EQ(info.GetIntervalRecordCount(5, 15), 10);
  // One uncounted interval makes the whole answer unknown; a partial sum would look like a real
  // count.
  EXPECT_EQ(info.GetIntervalRecordCount(5, 25), -1);  // reaches an interval not counted yet
  EXPECT_EQ(info.GetIntervalRecordCount(7, 7), 0);
}

TEST(SampleCountIntervals, RecordStatisticsUse64BitMemoryCounters) {
  TVClass_MesdataDataTypeInfo info;
  info.FStartUsedMem = 6ull << 30;  // beyond 32 bits
  info.FEndUsedMem = (6ull << 30) + 1000 * 512;
  info.FStartLoadTime = 0;
  // Times are fractions of a day. One second for 1000 records gives an average of one millisecond
  // each, and 512000 bytes give 512 each.
  info.FEndLoadTime = 1.0 / 86400.0;  // one second
  info.CalculateRecordStatistic(1000);
  EXPECT_DOUBLE_EQ(info.FRecMemAverage, 512);
  EXPECT_DOUBLE_EQ(info.FRecMSecAverage, 1);
  // Memory that shrank during a load leaves the averages alone.
  info.FEndUsedMem = info.FStartUsedMem - 10;
  info.CalculateRecordStatistic(1000);
  EXPECT_DOUBLE_EQ(info.FRecMemAverage, 512);
  // The load with shrinking memory is left out of the count as well, otherwise it would stand at
  // 2000 and give later averages the wrong weight.
  EXPECT_EQ(info.FRecAverageCount, 1000);
  info.FStartFreeMem = 8ull << 30;
  // 1000 records at 512 bytes are about half a megabyte, far below one percent of the 8 GiB free,
  // so the result is zero.
  EXPECT_EQ(info.GetRecordMemoryPercent(1000), 0);
}

}  // namespace
