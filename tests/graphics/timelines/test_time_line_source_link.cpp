// Source links of a time line: pairing of a source series with the master dates, and the
// early stops and log checks of a regression over them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <functional>
#include <vector>

#include "framework/config/vardok_config.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_data.h"

namespace {

double At(const char* AText) { return StrParseDateTimeYMDHNS(QString::fromLatin1(AText)); }

class SourceLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  // Some tests call this again inside a loop to start each case with an empty collection. That
  // destroys the former root, so pointers to its series, regression or links must not be used
  // afterwards.
  void SetUp() override { Draw = TVClass_VDTimeLineDrawSeries::CreateRoot(); }
  TVClass_VDTimeLineSerie* AddData(const QString& ACaption, const std::vector<std::pair<double, double>>& APoints) {
    TVClass_VDTimeLineSerie* s = Draw->Series()->AddSerie(gdtlsData, ACaption);
    for (const auto& [t, v] : APoints) {
      TVClass_Record* r = s->Pictures->AppendRecord();
      r->SetValueReal(tlp_Time, t, tlp_Decimals);
      r->SetValueReal(tlp_Value, v, tlp_Decimals);
    }
    return s;
  }
  // A regression series over "master" and the named sources.
  TVClass_VDTimeLineRegression* AddRegression(const QStringList& ASources) {
    TVClass_VDTimeLineSerie* s = Draw->Series()->AddSerie(gdtlsRegression, QStringLiteral("model"));
    TVClass_VDTimeLineRegression* r = s->Regression();
    r->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("master"));
    for (const QString& name : ASources) r->RegressionSources()->AddLink(name);
    return r;
  }
  std::unique_ptr<TVClass_VDTimeLineDrawSeries> Draw;
};

// One master row at 2020-01-02 12:00 is paired with the points in Source. Slot is given in the
// unit a new link starts with, which the cases treat as days.
struct TPairingCase {
  const char* Name;
  qint32 Slot;
  TTimeSlotDirection Direction;
  std::vector<std::pair<const char*, double>> Source;
  std::vector<double> Expected;  // per master row kept; NaN: the row is deleted
  // These count master rows, not points: ignored, matched by one point, or averaged. Two points
  // averaged for one row count as 1 merged, and a point outside the frame of a row that found
  // another one is not counted as ignored.
  TInputValueInfo Counts;
  // What the merge callback reported, one entry per averaged row with the number of points in it.
  // It stays empty when a row took a single point.
  std::vector<qint32> MergedCounts;
};

TEST_F(SourceLinks, PairsSourceValuesWithTheMasterDates) {
  const std::vector<TPairingCase> cases = {
      {"a point exactly one day early is outside the open frame",
       1, tisldir_both, {{"2020-01-01 12:00:00", 5}}, {NAN}, {1, 0, 0}, {}},
      {"a point at the master time is used",
       1, tisldir_both, {{"2020-01-02 12:00:00", 5}}, {5}, {0, 1, 0}, {}},
      {"two points in the frame are averaged",
       1, tisldir_both, {{"2020-01-02 06:00:00", 4}, {"2020-01-02 18:00:00", 8}}, {6}, {0, 0, 1}, {2}},
      {"an empty frame deletes the row",
       1, tisldir_both, {{"2020-01-05 12:00:00", 5}}, {NAN}, {1, 0, 0}, {}},
      {"backward frame takes points less than two days before",
       2, tisldir_backward, {{"2020-01-01 00:00:00", 2}, {"2020-01-02 18:00:00", 9}}, {2}, {0, 1, 0}, {}},
      {"backward frame ends at the master time",
       2, tisldir_backward, {{"2020-01-02 12:00:00", 3}, {"2020-01-02 12:00:01", 9}}, {3}, {0, 1, 0}, {}},
      {"frame width 0 counts only the exact time",
       0, tisldir_both, {{"2020-01-02 11:59:00", 1}, {"2020-01-02 12:00:00", 7}}, {7}, {0, 1, 0}, {}},
  };
  for (const TPairingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new root for each case, otherwise the series of the former case would still be there under
    // the name rain.
    SetUp();
    std::vector<std::pair<double, double>> points;
    for (const auto& [t, v] : c.Source) points.emplace_back(At(t), v);
    AddData(QStringLiteral("rain"), points);
    TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
    TVClass_TimeLineSourceLink* link = regression->RegressionSources()->Link(0);
    link->SetTimeSlot(c.Slot);
    link->SetTimeSlotDirection(c.Direction);
    std::vector<qint32> merged;
    // The handler has to be in place before Merge2Series. It captures a local vector by reference,
    // so it must not be called after this round ends.
    link->FOnMergedParam = [&](TVClass_Record*, const QString&, qint32 ACount, const QString&, double) {
      merged.push_back(ACount);
    };
    auto work = TVClass_Table::CreateRoot();
    // The date has to be column 0. AttachSourceStructuresToTable then adds the column of the link
    // behind it, which is why the paired value is read from column 1.
    work->FieldDefs()->AddField(QStringLiteral("DATUM"), QStringLiteral("N"), 20, 0);
    regression->RegressionSources()->AttachSourceStructuresToTable(work.get());
    work->AppendRecord()->SetValueReal(0, At("2020-01-02 12:00:00"));
    link->Merge2Series(work.get());
    std::vector<double> kept;
    for (qint32 i = 0; i < work->GetRecordCount(); ++i) kept.push_back(work->GetRecord(i)->GetValueReal(1));
    // NaN cannot be found by comparing, so it serves as a mark that the master row must be gone
    // from the table, not merely left without a value.
    if (std::isnan(c.Expected[0])) {
      EXPECT_EQ(work->GetRecordCount(), 0);
    } else {
      ASSERT_EQ(kept.size(), c.Expected.size());
      for (size_t i = 0; i < kept.size(); ++i) EXPECT_NEAR(kept[i], c.Expected[i], 1e-9);
    }
    EXPECT_EQ(link->FInputValueInfo.FIgnoredValueCount, c.Counts.FIgnoredValueCount);
    EXPECT_EQ(link->FInputValueInfo.FMatchingValueCount, c.Counts.FMatchingValueCount);
    EXPECT_EQ(link->FInputValueInfo.FMergedValueCount, c.Counts.FMergedValueCount);
    EXPECT_EQ(merged, c.MergedCounts);
  }
}

TEST_F(SourceLinks, LastRowTakesOlderValuesWithinTheExtension) {
  // The points lie 4 and 3.75 days before the master date, both within the extension of 5 days.
  // They are averaged like points in a normal frame: (2 + 4) / 2 = 3.
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 2}, {At("2020-01-01 06:00:00"), 4}});
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  TVClass_TimeLineSourceLink* link = regression->RegressionSources()->Link(0);
  link->SetTimeSlotLastMesExtend(5);
  auto work = TVClass_Table::CreateRoot();
  work->FieldDefs()->AddField(QStringLiteral("DATUM"), QStringLiteral("N"), 20, 0);
  regression->RegressionSources()->AttachSourceStructuresToTable(work.get());
  // The only row is also the last one, and the extension is meant for that row.
  work->AppendRecord()->SetValueReal(0, At("2020-01-05 00:00:00"));
  link->Merge2Series(work.get());
  ASSERT_EQ(work->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(work->GetRecord(0)->GetValueReal(1), 3);
}

// Over many master rows, with source points on the edges of the frames and rows whose
// frame is empty, each row takes the points strictly inside its frame or at its shifted
// time, as looking at every point for every row finds them, through the table and
// through the work columns alike.
TEST_F(SourceLinks, PairingOverManyRowsTakesEachFramesPoints) {
  struct TFrameCase {
    const char* Name;
    qint32 Slot;
    TTimeRange Unit;
    TTimeSlotDirection Direction;
    // The shift moves the centre of the frame away from the master time. With two hours both ways
    // and a shift of one hour, the row at 05:00 takes points between 04:00 and 08:00.
    qint32 ShiftHours;
  };
  const TFrameCase cases[] = {
      {"30 minutes both ways", 30, tiaxrt_minutes, tisldir_both, 0},
      {"an hour backward", 60, tiaxrt_minutes, tisldir_backward, 0},
      {"width 0", 0, tiaxrt_minutes, tisldir_both, 0},
      {"two hours both ways, shifted by an hour", 2, tiaxrt_hours, tisldir_both, 1},
      {"a day both ways", 1, tiaxrt_days, tisldir_both, 0},
  };
  const double t0 = At("2020-01-01 00:00:00");
  std::vector<std::pair<double, double>> master, rain;
  // One master row per hour, against a source point every 10 minutes. The frame edges of the hour
  // and half-hour cases therefore fall on source times, where it shows whether an edge is open or
  // closed.
  for (int i = 0; i < 30; ++i) master.emplace_back(t0 + i / 24.0, 10 + 0.37 * i);
  // Every 10 minutes, on the frames' edges, with a gap of four hours.
  for (int k = -30; k < 220; ++k)
    if (k < 60 || k >= 84) rain.emplace_back(t0 + k / 144.0, 0.25 + 0.5 * k);
  // The gap leaves out the points from 10:00 to 13:50. With 30 minutes both ways the rows at
  // 11:00, 12:00 and 13:00 find nothing and must go, while 10:00 still has the points at 09:40 and
  // 09:50.
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    AddData(QStringLiteral("master"), master);
    const TVClass_VDTimeLineSerie* source = AddData(QStringLiteral("rain"), rain);
    TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
    TVClass_TimeLineSourceLink* link = regression->RegressionSources()->Link(0);
    link->SetTimeSlot(c.Slot);
    link->SetTimeSlotType(c.Unit);
    link->SetTimeSlotDirection(c.Direction);
    link->SetTimeShift(c.ShiftHours);
    link->SetTimeShiftType(tiaxrt_hours);

    auto work = TVClass_Table::CreateRoot();
    work->FieldDefs()->AddField(QStringLiteral("DATUM"), QStringLiteral("N"), 20, 0);
    regression->RegressionSources()->AttachSourceStructuresToTable(work.get());
    for (const auto& [t, v] : master) work->AppendRecord()->SetValueReal(0, t);
    // What every point of every row gives: the mean of the points in the frame.
    std::vector<double> times, expected;
    for (qint32 r = 0; r < work->GetRecordCount(); ++r) {
      // The time is read back from the cell, since the pairing also works with the stored number
      // and not with the one that was written.
      const double time = work->GetRecord(r)->GetValueReal(0);
      const double centre = AddTimeUnits(time, c.ShiftHours, tiaxrt_hours);
      const double start = AddTimeUnits(centre, -c.Slot, c.Unit);
      // A backward frame ends at its centre, so the open interval alone would lose a point that
      // lies exactly there. The equality test on the centre below brings it in, and it is also
      // what lets width 0 find anything.
      const double stop = c.Direction == tisldir_backward ? centre : AddTimeUnits(centre, c.Slot, c.Unit);
      double sum = 0;
      int count = 0;
      for (qint32 p = 0; p < source->Pictures->GetRecordCount(); ++p) {
        const double t = PointReal(*source->Pictures->GetRecord(p), tlp_Time);
        if ((start < t && t < stop) || t == centre) sum += PointReal(*source->Pictures->GetRecord(p), tlp_Value), ++count;
      }
      if (count == 0) continue;
      times.push_back(time);
      expected.push_back(sum / count);
    }
    // Guards the comparisons below, which would pass without checking anything if no row had a
    // point.
    ASSERT_FALSE(expected.empty());

    link->Merge2Series(work.get());
    ASSERT_EQ(work->GetRecordCount(), qint32(expected.size()));
    for (qint32 r = 0; r < work->GetRecordCount(); ++r) {
      // Times may be compared exactly because a kept row is not rewritten and both sides were read
      // from the same cell. The means may differ in the last digits with the order of adding,
      // hence the tolerance below.
      EXPECT_EQ(work->GetRecord(r)->GetValueReal(0), times[size_t(r)]) << r;
      EXPECT_NEAR(work->GetRecord(r)->GetValueReal(1), expected[size_t(r)], 1e-9) << r;
    }

    TWorkColumns columns;
    columns.Fields.resize(2);
    // The columns hold plain numbers, so each time is first brought to what a table cell would
    // give back. Otherwise the two ways could decide differently at a frame edge. Column 1 starts
    // empty and takes the paired values.
    for (const auto& [t, v] : master) columns.Fields[0].push_back(WorkCellValue(t));
    link->Merge2Series(columns);
    ASSERT_EQ(columns.RowCount(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
      EXPECT_EQ(columns.Fields[0][r], WorkCellValue(times[r])) << r;
      EXPECT_NEAR(columns.Fields[1][r], expected[r], 1e-9) << r;
    }
  }
}

TEST_F(SourceLinks, MaxPolynomGradAboveNineIsClamped) {
  auto link = TVClass_TimeLineSourceLink::CreateRoot();
  // Setting a higher grade is not an error. The value is limited to 9 when it is stored, so
  // reading it back may give less than was set.
  link->SetMaxPolynomGrad(14);
  EXPECT_EQ(link->MaxPolynomGrad(), 9);
}

TEST_F(SourceLinks, ModelTextAndGeneratorValue) {
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("a"), QStringLiteral("b")});
  TVClass_TimeLineSourceLinks* links = regression->RegressionSources();
  // A collection without links has nothing to add up and returns 0, even with a null first
  // argument.
  EXPECT_EQ(TVClass_TimeLineSourceLinks::CreateRoot()->GetGeneratorValue(nullptr, 0, 5), 0);
  // The parabola gives the first source the term x1², while the second one, whose fit type is left
  // alone, appears as plain x2. The sources are numbered from 1 in the text, and the constant
  // passed in stands at the end.
  links->Link(0)->SetCurveFitType(cft_ParabolFit);
  links->Link(0)->SetMultiLineRegrCoeff(2);
  links->Link(1)->SetMultiLineRegrCoeff(3);
  const QString text = links->GetRegressionFormula(1.5);
  EXPECT_TRUE(text.startsWith(QStringLiteral("y = "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("  x1² + "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("  x2 + "))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral(" 1.5"))) << text.toStdString();
}

// ---- Regression stops ------------------------------------------------------------------

TEST_F(SourceLinks, RegressionStopsWithTooFewCommonDates) {
  AddData(QStringLiteral("master"), {{At("2020-01-01 00:00:00"), 1}, {At("2020-01-02 00:00:00"), 2}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 5}, {At("2020-01-02 00:00:00"), 6}});
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  regression->CalcRegression();
  // The shared dates are counted before anything is fitted. Two of them are not enough, and the
  // regression ends with one entry in its log instead of an exception. A failed count check leaves
  // the test, as Warning(0) needs an entry.
  ASSERT_EQ(regression->RegressionLOG()->Count(), 1);
  EXPECT_EQ(regression->RegressionLOG()->Warning(0)->ErrorType(), ret_SourceData);
  EXPECT_EQ(regression->RegressionLOG()->Warning(0)->Description(),
            QStringLiteral("The provision of data was cancelled. Only 2 common row values could be found."));
}

TEST_F(SourceLinks, RegressionEarlyWarnings) {
  struct TCase {
    const char* Name;
    QStringList Sources;
    bool WithMaster;
    QString Expected;
  };
  const std::vector<TCase> cases = {
      {"no influencing source", {}, true, GetMsgText(8558)},
      {"master series missing", {QStringLiteral("rain")}, false,
       QStringLiteral("The series [master] does not exist. The regression analysis will ignore this data.")},
      {"source series missing", {QStringLiteral("pump")}, true,
       QStringLiteral("The series [pump] does not exist. The regression analysis will ignore this data.")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    // The single shared date would also be too few rows. Since exactly one warning is expected,
    // and it names the missing series or source, the regression has to stop before it counts rows.
    AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 5}});
    if (c.WithMaster) AddData(QStringLiteral("master"), {{At("2020-01-01 00:00:00"), 1}});
    TVClass_VDTimeLineRegression* regression = AddRegression(c.Sources);
    regression->CalcRegression();
    ASSERT_EQ(regression->RegressionLOG()->Count(), 1);
    EXPECT_EQ(regression->RegressionLOG()->Warning(0)->Description(), c.Expected);
  }
}

TEST_F(SourceLinks, DetailProtocolNeedsAFolderBelowTheLogRoot) {
  QTemporaryDir dir;
  // The log root depends on the configuration, so this has to come before RegressionLogRoot is
  // used. The folder ok is created there as the one valid target.
  CreateVardokConfig(dir.path() + QLatin1Char('/'));
  ASSERT_TRUE(QDir().mkpath(RegressionLogRoot() + QStringLiteral("ok")));
  AddData(QStringLiteral("master"), {{At("2020-01-01 00:00:00"), 1}});
  AddData(QStringLiteral("rain"), {{At("2020-01-01 00:00:00"), 5}});
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  regression->SetUseDetailProtocol(true);
  // Refused are an empty name, a folder that does not exist, an absolute path and a path with dots
  // in it. The last two lead to existing folders, so it is not enough for a folder to exist.
  for (const QString& folder : {QString(), QStringLiteral("missing"), dir.path(), QStringLiteral("ok/../ok")}) {
    SCOPED_TRACE(folder.toStdString());
    regression->RegressionLogOptions()->SetLogFolder(folder);
    try {
      // The folder is checked at the start of the calculation, not when it is set. The error has
      // to come before anything is computed, which the empty log shows.
      regression->CalcRegression();
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 8212);
    }
    EXPECT_EQ(regression->RegressionLOG()->Count(), 0) << "nothing computed";
  }
  // A folder below the root: two runs in the same second keep separate files.
  regression->RegressionLogOptions()->SetLogFolder(QStringLiteral("ok"));
  regression->CalcRegression();
  regression->CalcRegression();
  const QStringList files = QDir(RegressionLogRoot() + QStringLiteral("ok")).entryList({QStringLiteral("LOG_*_Warnings.txt")});
  // Each run writes a file of its own. If a name were built from the second alone, the second run
  // could replace the file of the first and one file would be left.
  EXPECT_GE(files.size(), 2) << files.join(u',').toStdString();
  // The configuration is shared by the whole program and points into the temporary folder, which
  // is removed when this test ends.
  FreeVardokConfig();
}

}  // namespace

namespace {

TEST_F(SourceLinks, EditedExclusionSlotsAreStoredInOrder) {
  auto settings = TVClass_Regression_ExcludeSettings::CreateRoot();
  TVClass_Table* table = settings->Regression_ExcludeTimeSlots()->TimeSlotTable();
  ASSERT_NE(table, nullptr);
  const struct {
    const char* From;
    const char* To;
  } rows[] = {{"2020-01-05 00:00:00", "2020-01-03 00:00:00"}, {"2020-02-01 00:00:00", "2020-02-01 00:00:00"},
              {"2020-03-01 00:00:00", "2020-03-02 00:00:00"}};
  // The rows are written into the edit table alone. They reach the list of slots when SaveSettings
  // is called, which swaps the ends of the first row, drops the second and takes the third as it
  // is.
  for (const auto& r : rows) {
    TVClass_Record* record = table->AppendRecord();
    record->SetValueDate(0, At(r.From));
    record->SetValueDate(1, At(r.To));
  }
  settings->SaveSettings();
  TVClass_Regression_ExcludeTimeSlots* list = settings->Regression_ExcludeTimeSlots();
  ASSERT_EQ(list->Count(), 2) << "the slot of zero length is dropped";
  EXPECT_NEAR(list->TimeSlot(0)->StartDateTime(), At("2020-01-03 00:00:00"), 1e-6) << "reversed slot swapped";
  EXPECT_NEAR(list->TimeSlot(0)->EndDateTime(), At("2020-01-05 00:00:00"), 1e-6);
  // The moment tested is the end of the first slot once its ends are in order. One day later lies
  // outside it and before the next slot.
  EXPECT_TRUE(settings->InSlot(At("2020-01-05 00:00:00"))) << "both ends belong to the slot";
  EXPECT_FALSE(settings->InSlot(At("2020-01-06 00:00:00")));
}

// Master dates outside the series' window or in an excluded slot of the master link never
// enter the work table.
TEST_F(SourceLinks, MasterDatesOutsideTheWindowOrExcludedAreLeftOut) {
  const char* days[] = {"2020-01-01 00:00:00", "2020-01-02 00:00:00", "2020-01-03 00:00:00", "2020-01-04 00:00:00",
                        "2020-01-05 00:00:00"};
  std::vector<std::pair<double, double>> master, rain;
  for (size_t i = 0; i < std::size(days); ++i) {
    // The master value is the number of the day counted from 0, so the values left in the work
    // table tell directly which dates were kept.
    master.emplace_back(At(days[i]), double(i));
    rain.emplace_back(At(days[i]), double(i * i));
  }
  AddData(QStringLiteral("master"), master);
  AddData(QStringLiteral("rain"), rain);
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  // The window belongs to the series and not to its regression, so the series is fetched by the
  // caption AddRegression gave it.
  TVClass_VDTimeLineSerie* own = Draw->Series()->SERIES_GetSerieByTypeAndCaption(gdtlsRegression, QStringLiteral("model"));
  ASSERT_NE(own, nullptr);
  own->TimeRange()->SetUseTimeRange(true);
  own->TimeRange()->SetStartAbsolute(At("2020-01-02 00:00:00"));
  own->TimeRange()->SetEndAbsolute(At("2020-01-05 00:00:00"));
  regression->RegressionMasterSource()->ExcludeSettings()->Regression_ExcludeTimeSlots()->AddTimeSlot(
      At("2020-01-03 00:00:00"), At("2020-01-03 12:00:00"));
  regression->CalcRegression();
  EXPECT_EQ(regression->RegressionLOG()->Count(), 0) << regression->RegressionLOG()->ErrorText().toStdString();
  std::vector<double> values;
  for (qint32 i = 0; i < regression->RegrWorkTable()->GetRecordCount(); ++i)
    values.push_back(regression->RegrWorkTable()->GetRecord(i)->GetValueReal(1));
  // Day 0 lies before the window and day 2 in the excluded slot, which leaves 1, 3 and 4. The
  // window's own ends, days 1 and 4, are kept. Three rows are enough for a result without a
  // warning.
  EXPECT_EQ(values, (std::vector<double>{1, 3, 4}));
  EXPECT_NEAR(regression->StartDateTime(), At("2020-01-02 00:00:00"), 1e-6);
}


// A work-table cell keeps 12 significant digits; the number worked out directly must be
// what the cell gives back, ties (exact binary halves at the 13th digit) included.
TEST(WorkCells, NumberEqualsWhatTheCellGivesBack) {
  // 1234567890.125 has 13 digits and lies exactly between two 12-digit numbers, so the rounding
  // rule for ties decides. 999999999999.5 can round up to a number with one more digit. Zeros,
  // very small and very large numbers, NaN and both infinities follow the same check.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                0.1,
                                1234567890.125,
                                -1234567890.125,
                                1234567890.375,
                                999999999999.5,
                                999999999999.4,
                                9.99999999999949e-5,
                                9.9999999999995e-5,
                                1e-11,
                                1e-12,
                                3.4e-15,
                                1e12,
                                1.5e15,
                                -2.75e20,
                                36526.00694444,
                                40543.99930556,
                                5.84147098,
                                std::nan(""),
                                HUGE_VAL,
                                -HUGE_VAL};
  // A fixed start value makes the numbers the same in every run, so a failure can be repeated. The
  // multiplication is meant to wrap around, which is well defined for unsigned numbers, and the
  // shift leaves 53 bits, as many as a double holds exactly.
  quint64 seed = 42;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 11;
  };
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = double(next()) / double(1ull << 53);
    // Covers both signs and powers of ten from -13 to 12.
    values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, int(next() % 26) - 13));
    // Ten digits before the point and an odd number of eighths after it, .125, .375, .625 or .875.
    // Each such number has 13 digits ending in 5 and is exact in binary, so it is a true tie when
    // rounded to 12.
    values.push_back(double(1000000000 + next() % 9000000000ull) + 0.125 * double(1 + 2 * (next() % 4)));
  }
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("V"), QStringLiteral("N"), 20, 0);
  TVClass_Record* cell = table->AppendRecord();
  for (const double v : values) {
    cell->SetValueReal(0, v);
    // The expected number is taken from the real cell, so the test needs no rounding rule of its
    // own and follows the table if that changes.
    const double expected = cell->GetValueReal(0);
    const double got = WorkCellValue(v);
    // NaN is not equal to itself and needs its own check. The comparison below also takes 0.0 and
    // -0.0 as equal, unlike the tests that compare bits.
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(got)) << v;
    else
      EXPECT_EQ(got, expected) << std::hexfloat << v;
  }
}

// The quick reading of a point's real gives what the record's own reading gives, for
// the texts points are written as and for any other text the general reading takes.
TEST_F(SourceLinks, PointRealReadsWhatTheRecordReads) {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("V"), QStringLiteral("N"), 40, 0);
  TVClass_Record* cell = table->AppendRecord();
  const auto check = [&](const QString& AText) {
    cell->SetValue(0, AText);
    // Both readings take the same cell. Their results are then compared bit by bit, which tells -0
    // from 0 and allows no difference in the last digit.
    const double expected = cell->GetValueReal(0), got = PointReal(*cell, 0);
    if (std::isnan(expected))
      EXPECT_TRUE(std::isnan(got)) << AText.toStdString();
    else
      EXPECT_EQ(std::bit_cast<quint64>(got), std::bit_cast<quint64>(expected)) << AText.toStdString();
  };
  // The list mixes plain decimals with texts at the limits of a quick reading: 9007199254740993 is
  // 2^53 + 1, which a double cannot hold, and others have long runs of zeros. Exponents, commas,
  // blanks, a plus sign and broken texts have to end in the same result as the general reading.
  for (const char* text : {"", "0", "-0", "-0.00000000", "5.", ".5", "-.5", "12", "0.1", "0.3", "2.675",
                           "36526.04166667", "-123456789.12345678", "999999999999999", "9007199254740993",
                           "123456789012345.6", "0.0000000000000000000001", "0.00000000000000000000001", "1e5",
                           "1,5", " 7.25 ", "+3", "-", ".", "1.2.3", "12a", "NaN"})
    check(QString::fromLatin1(text));
  quint64 seed = 7;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double v = double(seed >> 11) / double(1ull << 53) * std::pow(10.0, int(seed % 14) - 4) * (i % 2 ? -1 : 1);
    // Writes the number as points are written, with a fixed number of decimals, and then checks
    // the resulting text.
    cell->SetValueReal(0, v, tlp_Decimals);
    check(cell->ValueText(0));
  }
}

// Several fields of a point row read in one walk give what the row reads for each:
// any order of setting, missing and empty fields, texts that are no number, a second
// value of a field (the first counts) and rows too wide for the walk.
TEST_F(SourceLinks, PointRealsReadWhatTheRowReadsForEachField) {
  struct TSet {
    qint32 Field;
    const char* Text;  // nullptr: the number, with the points' decimals
    double Number;
  };
  struct TCase {
    const char* Name;
    std::vector<TSet> Sets;
    bool SecondTimeValue;  // a further value of the time field appended to the list
    qint32 WideUpTo;       // fields up to this one set as well (0: none)
  };
  const std::vector<TCase> cases = {
      {"in field order", {{tlp_Time, nullptr, 36526.0416666667}, {tlp_Value, nullptr, -2.5}, {tlp_SampleID, nullptr, 17}}, false, 0},
      {"reversed", {{tlp_SampleID, "9", 0}, {tlp_Value, "0.125", 0}, {tlp_Time, "36527.5", 0}}, false, 0},
      {"value missing", {{tlp_Time, nullptr, 1.5}, {tlp_Label, "peak", 0}}, false, 0},
      {"no fields asked for", {{tlp_Label, "x", 0}, {tlp_Break, "1", 0}}, false, 0},
      {"not numbers", {{tlp_Time, "12a", 0}, {tlp_Value, "", 0}, {tlp_SampleID, "NaN", 0}}, false, 0},
      {"time given twice", {{tlp_Value, nullptr, 4}, {tlp_Time, nullptr, 2}}, true, 0},
      {"wide row", {{tlp_Time, nullptr, 3}, {tlp_Value, nullptr, 7.75}}, false, 14},
  };
  // One table serves all the cases and each case appends one row, so row r belongs to cases[r].
  // The check over the whole table uses this to name the case that failed.
  auto table = NewTimeLinePointTable();
  const qint32 fields[] = {tlp_Time, tlp_Value, tlp_SampleID};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVClass_Record* row = table->AppendRecord();
    // Runs before the case's own values are set. In the wide row the fields 6 to 14 thus stand
    // ahead of time and value in the list, and in the other cases the loop does nothing.
    for (qint32 f = 6; f <= c.WideUpTo; ++f) row->SetValue(f, QString::number(f));
    for (const TSet& set : c.Sets)
      if (set.Text)
        row->SetValue(set.Field, QString::fromLatin1(set.Text));
      else
        row->SetValueReal(set.Field, set.Number, tlp_Decimals);
    // Goes to the value list directly, because setting the field would not give it a second entry.
    // The row then holds 2 and 99 for the time, and the reading has to give 2.
    if (c.SecondTimeValue) row->MEMValues.AppendRecordValue(quint16(tlp_Time), QStringLiteral("99"));
    for (size_t count = 1; count <= 3; ++count) {
      // Filled with -1 so that a place left unwritten for a missing or empty field shows up as a
      // difference.
      double read[3] = {-1, -1, -1};
      PointReals(*row, fields, read, count);
      for (size_t k = 0; k < count; ++k) {
        const double expected = row->GetValueReal(fields[k]);
        EXPECT_EQ(std::bit_cast<quint64>(read[k]), std::bit_cast<quint64>(expected)) << "field " << fields[k];
      }
    }
  }
  // All the rows at once, and again (the numbers then read before): row by row the same.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t count = 1; count <= 3; ++count) {
      std::vector<double> all;
      // The result is one flat list, row after row: field k of row r stands at r * count + k. The
      // first pass reads the cells, and the second may use the numbers found before, so both have
      // to agree with the row's own reading.
      PointRealsOfRows(*table->GetTableData(), fields, count, all);
      ASSERT_EQ(all.size(), size_t(table->GetRecordCount()) * count);
      for (qint32 r = 0; r < table->GetRecordCount(); ++r)
        for (size_t k = 0; k < count; ++k)
          EXPECT_EQ(std::bit_cast<quint64>(all[size_t(r) * count + k]),
                    std::bit_cast<quint64>(table->GetRecord(r)->GetValueReal(fields[k])))
              << cases[size_t(r)].Name << " field " << fields[k];
    }
}

// The regression pairs its rows as numbers; they are the rows the table pairing keeps,
// means and dropped rows alike.
TEST_F(SourceLinks, RegressionRowsEqualTheTablePairing) {
  std::vector<std::pair<double, double>> master, rain, wind;
  const double t0 = At("2020-01-01 00:00:00");
  for (int i = 0; i < 40; ++i) {
    master.emplace_back(t0 + i / 24.0, 10 + 0.37 * i);
    // Two rain points for most hours, none for every seventh; wind once an hour, late.
    if (i % 7 != 3) {
      // With frames of 30 minutes, a row takes the points 5 minutes before and 7 minutes after it
      // and gets their mean. The nearest points of the neighbouring hours are 55 and 53 minutes
      // away and stay outside.
      rain.emplace_back(t0 + i / 24.0 - 5 / 1440.0, 1.0 / 3 + i);
      rain.emplace_back(t0 + i / 24.0 + 7 / 1440.0, 2.0 / 3 + 1.1 * i);
    }
    // The wind point of the hour before lies 40 minutes back, so each row has exactly one. The
    // many decimals test that single values are rounded alike in both ways.
    wind.emplace_back(t0 + i / 24.0 + 20 / 1440.0, 12345.678901234 + i);
  }
  AddData(QStringLiteral("master"), master);
  AddData(QStringLiteral("rain"), rain);
  AddData(QStringLiteral("wind"), wind);
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain"), QStringLiteral("wind")});
  for (qint32 i = 0; i < 2; ++i) {
    regression->RegressionSources()->Link(i)->SetTimeSlot(30);
    regression->RegressionSources()->Link(i)->SetTimeSlotType(tiaxrt_minutes);
  }
  regression->CalcRegression();
  const TVClass_Table* rows = regression->RegrWorkTable();

  // The same pairing through the table.
  auto work = TVClass_Table::CreateRoot();
  // The three leading columns have to match the layout of the regression's own work table. The two
  // links then take columns 3 and 4, and the comparison below can go by column number.
  for (const char* name : {"DATUM", "master", "SMPID"})
    work->FieldDefs()->AddField(QString::fromLatin1(name), QStringLiteral("N"), 20, 0);
  regression->RegressionSources()->AttachSourceStructuresToTable(work.get());
  for (const auto& [t, v] : master) {
    TVClass_Record* r = work->AppendRecord();
    // Formatting and parsing again gives the time as the series' cell holds it. The unrounded
    // number could fall on the other side of a frame edge.
    r->SetValueReal(0, StrParseFloat(StrFormatFloatFixed(t, tlp_Decimals)));
    r->SetValueReal(1, v);
  }
  // The links are merged one after the other into the same table. A row the first one drops is no
  // longer there for the second.
  for (qint32 i = 0; i < 2; ++i) regression->RegressionSources()->Link(i)->Merge2Series(work.get());

  ASSERT_EQ(rows->GetRecordCount(), work->GetRecordCount());
  // The hours 3, 10, 17, 24, 31 and 38 have no rain, which drops 6 of the 40 rows.
  EXPECT_EQ(rows->GetRecordCount(), 40 - 6);
  const double start = work->GetRecord(0)->GetValueReal(0);
  EXPECT_EQ(regression->StartDateTime(), start);
  for (qint32 r = 0; r < work->GetRecordCount(); ++r) {
    SCOPED_TRACE(r);
    const TVClass_Record* expected = work->GetRecord(r);
    // The regression stores its dates as distances from the first kept date, written in the short
    // number format, so the expected value goes through the same steps. The remaining columns are
    // compared as texts.
    EXPECT_EQ(rows->GetRecord(r)->GetValueReal(0), StrParseFloat(StrFormatFloatShort(expected->GetValueReal(0) - start)));
    for (qint32 f = 1; f < 5; ++f) EXPECT_EQ(rows->GetRecord(r)->GetValue(f), expected->GetValue(f)) << f;
  }
}

// Kept point reals are read again after any change of the rows they came from, by
// whichever path it comes, and equal a fresh read; a change of another field of those
// rows or of rows never read keeps them.
TEST_F(SourceLinks, KeptPointRealsFollowEveryChangeOfTheirRows) {
  const qint32 fields[] = {tlp_Time, tlp_Value};
  // The order of setting matters: time becomes entry 0 of a row's value list and value entry 1,
  // and several changes below address them by that place. The last row has no value, so its entry
  // 1 is the label.
  const auto fill = [](TVClass_Table& ATable) {
    for (int i = 0; i < 4; ++i) {
      TVClass_Record* r = ATable.AppendRecord();
      r->SetValueReal(tlp_Time, 100 + i, tlp_Decimals);
      // The last row has no value.
      if (i < 3) r->SetValueReal(tlp_Value, 0.5 * i, tlp_Decimals);
      r->SetValue(tlp_Label, QStringLiteral("p"));
    }
  };
  struct TChange {
    const char* Name;
    std::function<void(TVClass_Table&)> Apply;
    bool Counted;  // whether the change is one of the read values or lists
  };
  // Two cases do not move the counter. Writing the label leaves the kept numbers right. An
  // appended row was never read, yet the cache still has to return it, so the number of rows must
  // be noticed in another way. Rows made again with equal contents do count, as the former ones
  // are gone.
  const std::vector<TChange> changes = {
      {"a number set", [](TVClass_Table& T) { T.GetRecord(1)->SetValueReal(tlp_Value, 8.5, tlp_Decimals); }, true},
      {"a short number set", [](TVClass_Table& T) { T.GetRecord(1)->SetValueReal(tlp_Value, 1.0 / 3); }, true},
      {"a text set", [](TVClass_Table& T) { T.GetRecord(2)->SetValue(tlp_Time, QStringLiteral("3.25")); }, true},
      {"the value written", [](TVClass_Table& T) { T.GetRecord(0)->GetRecordValueAt(1)->Value = QStringLiteral("-1.5"); }, true},
      {"the text edited in place", [](TVClass_Table& T) { T.GetRecord(0)->GetRecordValueAt(0)->Value.Edit().append(u'7'); }, true},
      {"a value taken over",
       [](TVClass_Table& T) { T.GetRecord(0)->GetRecordValueAt(1)->Value = T.GetRecord(2)->GetRecordValueAt(1)->Value; },
       true},
      {"a decimal text kept as its number",
       [](TVClass_Table& T) { T.GetRecord(1)->GetRecordValueAt(0)->Value.SetDecimalText(u"42.125"); }, true},
      {"a value removed", [](TVClass_Table& T) { T.GetRecord(1)->ClearColumn(tlp_Value); }, true},
      {"a missing value added", [](TVClass_Table& T) { T.GetRecord(3)->SetValueReal(tlp_Value, 9, tlp_Decimals); }, true},
      {"a value's field changed", [](TVClass_Table& T) { T.GetRecord(0)->GetRecordValueAt(1)->SetFieldIndex(quint16(tlp_Label)); }, true},
      {"field numbers remapped", [](TVClass_Table& T) { T.GetRecord(2)->ValuesOffsetFieldIndex(1); }, true},
      {"a row's values cleared", [](TVClass_Table& T) { T.GetRecord(0)->Clear(); }, true},
      {"a row appended", [](TVClass_Table& T) { T.AppendRecord()->SetValueReal(tlp_Time, 7, tlp_Decimals); }, false},
      {"a row deleted", [](TVClass_Table& T) { T.DeleteRecord(0); }, true},
      {"the rows made again alike", [&fill](TVClass_Table& T) { T.ClearRecords(); fill(T); }, true},
      {"another field written", [](TVClass_Table& T) { T.GetRecord(1)->SetValue(tlp_Label, QStringLiteral("q")); }, false},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.Name);
    auto table = NewTimeLinePointTable();
    fill(*table);
    TPointRealsCache cache;
    // The first reading fills the cache and puts the rows under watch. The rounded cell values are
    // fetched as well, so that both kept lists exist before the change and could be out of date
    // after it.
    cache.Reals(*table->GetTableData(), fields, 2);
    cache.CellValues();
    // The counter is shared by all tables, so it is read right before the change and compared
    // right after it, with no other write in between.
    const quint64 before = TRecordValueWatch::ChangeCount();
    change.Apply(*table);
    EXPECT_EQ(TRecordValueWatch::ChangeCount() != before, change.Counted);
    std::vector<double> fresh;
    // Reads the rows without the cache and so gives the truth for the kept numbers.
    PointRealsOfRows(*table->GetTableData(), fields, 2, fresh);
    const std::vector<double>& kept = cache.Reals(*table->GetTableData(), fields, 2);
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
      EXPECT_EQ(std::bit_cast<quint64>(kept[i]), std::bit_cast<quint64>(fresh[i])) << i;
      // The rounded values have to follow the same change as the plain ones. They are asked for
      // after Reals, which brings the cache up to date.
      EXPECT_EQ(std::bit_cast<quint64>(cache.CellValues()[i]), std::bit_cast<quint64>(WorkCellValue(fresh[i]))) << i;
    }
  }
  // Rows never read are not watched: writing them counts nothing.
  auto other = NewTimeLinePointTable();
  fill(*other);
  const quint64 before = TRecordValueWatch::ChangeCount();
  // This table was filled but never read through a cache, so neither a changed value nor a deleted
  // row may move the counter.
  other->GetRecord(0)->SetValueReal(tlp_Value, 3, tlp_Decimals);
  other->DeleteRecord(1);
  EXPECT_EQ(TRecordValueWatch::ChangeCount(), before);
}

// A regression calculated again after its series' rows changed pairs the rows as they
// are then, as a regression calculated first over those rows does.
TEST_F(SourceLinks, RegressionAgainPairsTheChangedRows) {
  std::vector<std::pair<double, double>> master, rain;
  const double t0 = At("2020-01-01 00:00:00");
  for (int i = 0; i < 30; ++i) {
    master.emplace_back(t0 + i / 24.0, 10 + 0.37 * i);
    // Every source point lies 5 minutes after its master row, well inside the 30 minutes, so the
    // first run keeps all 30 rows. Later losses can then only come from the changes.
    rain.emplace_back(t0 + i / 24.0 + 5 / 1440.0, 1.0 / 3 + i);
  }
  TVClass_VDTimeLineSerie* masterSerie = AddData(QStringLiteral("master"), master);
  TVClass_VDTimeLineSerie* rainSerie = AddData(QStringLiteral("rain"), rain);
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  regression->RegressionSources()->Link(0)->SetTimeSlot(30);
  regression->RegressionSources()->Link(0)->SetTimeSlotType(tiaxrt_minutes);
  regression->CalcRegression();
  ASSERT_EQ(regression->RegrWorkTable()->GetRecordCount(), 30);

  // A source value changed, a source point gone, a master value and date changed.
  rainSerie->Pictures->GetRecord(4)->SetValueReal(tlp_Value, 99.25, tlp_Decimals);
  // Master row 7 loses its only partner and has to disappear from the second run.
  rainSerie->Pictures->DeleteRecord(7);
  masterSerie->Pictures->GetRecord(2)->SetValueReal(tlp_Value, -4, tlp_Decimals);
  // The last master row moves 40 days past the start, where no source point is near, so it drops
  // out as well. Together with row 7 this leaves 30 - 2 = 28 rows.
  masterSerie->Pictures->GetRecord(29)->SetValueReal(tlp_Time, t0 + 40, tlp_Decimals);
  regression->CalcRegression();

  auto fresh = TVClass_VDTimeLineDrawSeries::CreateRoot();
  for (const auto& [from, name] : {std::pair{masterSerie, "master"}, std::pair{rainSerie, "rain"}}) {
    TVClass_VDTimeLineSerie* to = fresh->Series()->AddSerie(gdtlsData, QString::fromLatin1(name));
    // Copies the stored values themselves. Writing the numbers again could round them differently
    // and make the two regressions differ for that reason alone.
    for (qint32 r = 0; r < from->Pictures->GetRecordCount(); ++r) to->Pictures->AppendRecord()->AssignValues(from->Pictures->GetRecord(r));
  }
  // Built by hand with the same names and frame as above, because AddRegression works on the
  // collection under Draw.
  TVClass_VDTimeLineRegression* first = fresh->Series()->AddSerie(gdtlsRegression, QStringLiteral("model"))->Regression();
  first->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("master"));
  first->RegressionSources()->AddLink(QStringLiteral("rain"));
  first->RegressionSources()->Link(0)->SetTimeSlot(30);
  first->RegressionSources()->Link(0)->SetTimeSlotType(tiaxrt_minutes);
  first->CalcRegression();

  const TVClass_Table* again = regression->RegrWorkTable();
  const TVClass_Table* expected = first->RegrWorkTable();
  ASSERT_EQ(again->GetRecordCount(), 28);
  ASSERT_EQ(again->GetRecordCount(), expected->GetRecordCount());
  EXPECT_EQ(regression->StartDateTime(), first->StartDateTime());
  for (qint32 r = 0; r < expected->GetRecordCount(); ++r)
    for (qint32 f = 0; f < 4; ++f) EXPECT_EQ(again->GetRecord(r)->GetValue(f), expected->GetRecord(r)->GetValue(f)) << r << " " << f;
}

// The pair fits take a link's pairs in the order of a stable sort by the source value.
// When each row took a source point of its own, in the points' order, the link's points
// in value order give that order: ties, both zeros and a value that is no number
// included. A row with a mean, two rows on one point or a value made over since leave
// it to the sort.
TEST_F(SourceLinks, PairsByValueComeInTheStableSortsOrder) {
  const double t0 = At("2020-01-01 00:00:00");
  const char* values[] = {"2.5", "-0.0", "0.0", "2.5", "x", "-7.25", "2.5", "0.001", "-0.0", "x", "1e3", "-7.25"};
  const int n = int(std::size(values));
  std::vector<std::pair<double, double>> master;
  for (int i = 0; i < n; ++i) master.emplace_back(t0 + i / 24.0, 10 + 0.37 * i);
  AddData(QStringLiteral("master"), master);
  TVClass_VDTimeLineSerie* rain = AddData(QStringLiteral("rain"), {});
  for (int i = 0; i < n; ++i) {
    TVClass_Record* r = rain->Pictures->AppendRecord();
    // Five minutes after its master row, so with frames of 30 minutes each row takes exactly one
    // point, and no point serves two rows. This is the condition under which the sort can be
    // saved.
    r->SetValueReal(tlp_Time, t0 + i / 24.0 + 5 / 1440.0, tlp_Decimals);
    // Written as text, since x could not be set through a number and the sign of -0.0 has to reach
    // the cell.
    r->SetValue(tlp_Value, QString::fromLatin1(values[i]));
  }
  TVClass_VDTimeLineRegression* regression = AddRegression({QStringLiteral("rain")});
  TVClass_TimeLineSourceLink* link = regression->RegressionSources()->Link(0);
  link->SetTimeSlot(30);
  link->SetTimeSlotType(tiaxrt_minutes);
  // Says which work column the link fills. No table is attached here to assign one, so the test
  // sets it to 3, and paired() provides four columns to match.
  link->FRegrTableFieldIndex = 3;
  const auto paired = [&](qint32 ASlot) {
    link->SetTimeSlot(ASlot);
    TWorkColumns columns;
    columns.Fields.resize(4);
    for (const auto& [t, v] : master) {
      columns.Fields[0].push_back(WorkCellValue(t));
      columns.Fields[1].push_back(v);
    }
    // Besides the values in Fields[3], the merge leaves in Points[3] which source point each row
    // took. PairsByValue needs both.
    link->Merge2Series(columns);
    return columns;
  };
  const auto sortedPairs = [](const TWorkColumns& AColumns) {
    std::vector<std::pair<double, double>> pairs;
    // The source value comes first because it is the sort key, with the master value from column 1
    // beside it.
    for (size_t r = 0; r < AColumns.RowCount(); ++r) pairs.emplace_back(AColumns.Fields[3][r], AColumns.Fields[1][r]);
    SortPointsByX(pairs);
    return pairs;
  };

  TWorkColumns columns = paired(30);
  ASSERT_EQ(columns.RowCount(), size_t(n));
  std::vector<std::pair<double, double>> pairs;
  // The return value tells whether the order could be given without sorting. With false, a caller
  // has to sort the pairs itself.
  ASSERT_TRUE(link->PairsByValue(columns.Points[3], columns.Fields[3], columns.Fields[1], pairs));
  const std::vector<std::pair<double, double>> expected = sortedPairs(columns);
  ASSERT_EQ(pairs.size(), expected.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    // The bits show whether the two zeros and the x values come in the right places. The master
    // values all differ, so the second comparison reveals the order among equal source values such
    // as the three 2.5.
    EXPECT_EQ(std::bit_cast<quint64>(pairs[i].first), std::bit_cast<quint64>(expected[i].first)) << i;
    EXPECT_EQ(pairs[i].second, expected[i].second) << i;
  }

  // A value made over since its pairing.
  std::vector<double> madeOver = columns.Fields[3];
  // The change is made in a copy and the recorded points stay as they were. Row 4 no longer holds
  // the value of its point, and the link has to notice this by itself and refuse.
  madeOver[4] = 1;
  EXPECT_FALSE(link->PairsByValue(columns.Points[3], madeOver, columns.Fields[1], pairs));
  // Frames of 70 minutes: each row means two points, and neighbours share them.
  columns = paired(70);
  // The wider frames reach the points of neighbouring rows, so a value in the column is a mean and
  // belongs to no single point. The order of the points then says nothing about the order of the
  // rows.
  EXPECT_FALSE(link->PairsByValue(columns.Points[3], columns.Fields[3], columns.Fields[1], pairs));
}

}  // namespace
