// Sorting rows by one or two columns and the statistics over a column: summary
// values, percentiles, the statistic keywords and the aggregation per period.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/date_format_settings.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Columns LOCID, RECID, NAME (C), VALUE (N, 2 decimals), SMPDATE (D), SMPTIME (C).
std::unique_ptr<TVClass_Table> MakeTable() {
  // The column numbers in the tests follow this order: NAME is 2, VALUE 3, SMPDATE 4 and SMPTIME
  // 5. Columns that a test adds itself start at 6.
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Desc(S("MEAS"));
  t->GetTableStructure()->Description()->SetTab_Type(4);
  TVClass_FieldDefs* d = t->FieldDefs();
  d->AddField(S("LOCID"), S("C"), 20, 0);
  d->AddField(S("RECID"), S("C"), 20, 0);
  d->AddField(S("NAME"), S("C"), 20, 0);
  d->AddField(S("VALUE"), S("N"), 12, 2);
  d->AddField(S("SMPDATE"), S("D"), 10, 0);
  d->AddField(S("SMPTIME"), S("C"), 5, 0);
  return t;
}

void Rows(TVClass_Table& t, std::initializer_list<std::array<const char*, 3>> rows, qint32 firstField = 2) {
  for (const auto& r : rows) {
    TVClass_Record* rec = t.AppendRecord();
    // With the default start the three texts go to NAME, VALUE and SMPDATE. An empty string gives
    // an empty cell, which stands for a missing number or date.
    for (qint32 i = 0; i < 3; ++i) rec->SetValue(firstField + i, S(r[static_cast<size_t>(i)]));
  }
}

QStringList Column(const TVClass_Table& t, qint32 f) {
  QStringList out;
  for (qint32 i = 0; i < t.GetRecordCount(); ++i) out << t.GetRecord(i)->GetValue(f);
  return out;
}

std::unique_ptr<TVClass_Table> Values(std::initializer_list<const char*> values) {
  auto t = MakeTable();
  // Only VALUE is filled, so these rows have no date that could influence a result.
  for (const char* v : values) t->AppendRecord()->SetValue(3, S(v));
  return t;
}

double Day(int y, int m, int d, int h = 0) {
  double v = 0;
  TryEncodeDateParts(y, m, d, v);
  // A date is a count of days, so hours are added as a fraction: 12 hours are 0.5.
  return v + h / 24.0;
}

}  // namespace

TEST(TableSorting, SingleFieldByTypeLetterNumbersTheRows) {
  auto t = MakeTable();
  Rows(*t, {{"b", "10", "03.01.2020"}, {"B", "9", "01.01.2020"}, {"a", "", "02.01.2020"}});
  // As numbers 9 comes before 10, while as texts "10" would be first. The empty cell sorts before
  // both.
  t->SortBySingleField(3, u'N');
  EXPECT_EQ(Column(*t, 3), (QStringList{S(""), S("9"), S("10")}));
  // Each single-field sort numbers the rows from 1 in their new order. Later sorts build on these
  // numbers.
  EXPECT_EQ((std::vector<qint32>{t->GetRecord(0)->SortID, t->GetRecord(1)->SortID, t->GetRecord(2)->SortID}),
            (std::vector<qint32>{1, 2, 3}));
  // The codes are 66 for B, 97 for a and 98 for b, so this is no dictionary order.
  t->SortBySingleField(2, u'C');  // by character code: capitals first
  EXPECT_EQ(Column(*t, 2), (QStringList{S("B"), S("a"), S("b")}));
  t->SortBySingleField(4, u'D');
  EXPECT_EQ(Column(*t, 4), (QStringList{S("01.01.2020"), S("02.01.2020"), S("03.01.2020")}));
  // Letters without a comparison keep the order of SortID.
  t->SortBySingleField(5, u'S');
  EXPECT_EQ(Column(*t, 4), (QStringList{S("01.01.2020"), S("02.01.2020"), S("03.01.2020")}));
  auto empty = MakeTable();
  empty->SortBySingleField(3, u'N');
  EXPECT_EQ(empty->GetRecordCount(), 0);
}

TEST(TableSorting, TwoFieldsDownwardsAndTheirErrors) {
  auto t = MakeTable();
  Rows(*t, {{"x", "2", ""}, {"y", "1", ""}, {"z", "2", ""}});
  for (qint32 i = 0; i < 3; ++i) t->GetRecord(i)->SortID = 0;  // equal SortIDs let the second column decide
  // The first column runs upwards and the second downwards: y with 1 comes first, then the two
  // rows with 2 as z before x.
  t->SortByField(3, 2, false, true);
  EXPECT_EQ(Column(*t, 2), (QStringList{S("y"), S("z"), S("x")}));
  t->SortByField(3, 2, true, false);
  // Downwards the rows with 2 come first. Although the last flag is now false, z still stands
  // before x, so this flag alone does not tell the order of equal rows.
  EXPECT_EQ(Column(*t, 2), (QStringList{S("z"), S("x"), S("y")}));
  // Unlike the sort by a single field, this one does not renumber the rows.
  EXPECT_EQ(t->GetRecord(0)->SortID, 0);

  // After a single-field sort the SortIDs decide before the second column.
  t->SortBySingleField(2, u'C');  // x, y, z get 1, 2, 3
  t->SortByField(3, 2, false, true);
  // The rows x and z are equal in VALUE. Their SortIDs 1 and 3 put x first, although the second
  // column is asked for downwards and would put z first.
  EXPECT_EQ(Column(*t, 2), (QStringList{S("y"), S("x"), S("z")}));

  t->SortByField(42);  // no such first column: nothing
  EXPECT_EQ(Column(*t, 2), (QStringList{S("y"), S("x"), S("z")}));
  // A missing second column throws, unlike a missing first one, and it must do so before any row
  // has moved.
  EXPECT_ANY_THROW(t->SortByField(3, 42));
  EXPECT_EQ(Column(*t, 2), (QStringList{S("y"), S("x"), S("z")}));
}

TEST(TableStatistics, FieldStatisticWithDatesAndPlaceholders) {
  auto t = MakeTable();
  Rows(*t, {{"", "4", "05.01.2020"}, {"", "-99", "01.01.2020"}, {"", "-2", "03.01.2020"}, {"", "x", ""},
            {"", "9", ""}});
  TSummaryStatisticResults R;
  t->CalculateFieldStatistic(3, false, R, nullptr);
  EXPECT_EQ(R.Res_Count, 3);  // -99 is a placeholder, x no number; -2 counts as 2
  // The sum is 4 + 2 + 9. The last row counts although it has no date.
  EXPECT_DOUBLE_EQ(R.Res_Sum, 15);
  // First and last go by date and not by row: -2 of 03.01. comes before 4 of 05.01. The 9 without
  // a date can be neither.
  EXPECT_DOUBLE_EQ(R.FirstValue, 2);
  EXPECT_DOUBLE_EQ(R.FirstValueDate, Day(2020, 1, 3));
  EXPECT_DOUBLE_EQ(R.LastValue, 4);
  EXPECT_DOUBLE_EQ(R.MinValueDate, Day(2020, 1, 3));
  // The largest value, 9, has no date, so the date given is that of the 4, the largest value with
  // one.
  EXPECT_DOUBLE_EQ(R.MaxValueDate, Day(2020, 1, 5));

  TSummaryStatisticResults withNegative;
  // With negative values allowed, -99 is an ordinary number and -2 keeps its sign. The row passed
  // last is left out, so 4, -99 and -2 remain and the count is 3 again.
  t->CalculateFieldStatistic(3, true, withNegative, t->GetRecord(4));
  EXPECT_EQ(withNegative.Res_Count, 3);
  EXPECT_DOUBLE_EQ(withNegative.Res_Min, -99);
}

TEST(TableStatistics, PercentilesAndRanges) {
  const struct {
    std::initializer_list<const char*> Values;
    double Percent, Expected;
  } cases[] = {
      {{"1", "2", "3", "4"}, 50, 2.5},
      {{"1", "2", "3", "4", "5"}, 50, 2},
      {{"4", "x", "1", "3", "2"}, 50, 2.5},
      {{"7"}, 50, 0},
      {{"1", "2"}, 150, 0},
  };
  // Rows are sorted and texts such as x skipped before counting. Four values at 50 percent give
  // the mean of the second and third, 2.5. Five give 2 and not the median 3, which fits a rank of
  // 2.5 rounded half to even; a textbook median would change these results. A single value at 50
  // percent and a percentage above 100 both give 0.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Values(c.Values)->CalculatePercentil(3, c.Percent), c.Expected);

  auto t = MakeTable();
  Rows(*t, {{"0", "10", ""}, {"0.5", "20", ""}, {"2", "60", ""}}, 2);
  TSummaryStatisticResults R;
  // The return value is the number of rows used. With true the row at 2 in column 2 is left out,
  // and the mean is (10 + 20) / 2 = 15; with false all three count.
  EXPECT_EQ(t->CalculateRangeStatistic(2, 3, R, true), 2);
  EXPECT_DOUBLE_EQ(R.Res_Mean, 15);
  EXPECT_EQ(t->CalculateRangeStatistic(2, 3, R, false), 3);
  // Both limits start inside the range of the data, so the call has to move each of them, to 0 and
  // to 2.
  double lo = 1, hi = 1;
  t->CalculateParameterStatistic(2, 3, R, lo, hi);
  EXPECT_EQ(std::vector<double>({lo, hi, R.SerieMinX, R.SerieMaxX, R.Res_Sum}),
            std::vector<double>({0, 2, 0, 2, 90}));
}

TEST(TableStatistics, StatisticKeywords) {
  auto t = MakeTable();
  Rows(*t, {{"first", "1.5", "01.02.2020"}, {"", "4", "03.02.2020"}, {"last", "2.5", "02.02.2020"}});
  const TVClass_FieldDef* value = t->FieldDefs()->FieldDef(3);
  const TVClass_FieldDef* name = t->FieldDefs()->FieldDef(2);
  const TVClass_FieldDef* date = t->FieldDefs()->FieldDef(4);
  const struct {
    const TVClass_FieldDef* Def;
    qint32 Field;
    const char *Name, *Format, *Expected;
  } cases[] = {
      {value, 3, "min", "", "1.50"},
      {value, 3, "MAX", "", "4.00"},
      {value, 3, "Sum", "", "8.00"},
      {value, 3, "COUNT", "", "3"},
      {value, 3, "FIRST", "", "1.50"},
      {value, 3, "LAST", "", "4.00"},
      {value, 3, "MAXDATE", "", "03.02.2020"},
      {value, 3, "LASTDATE", "yyyy-mm-dd", "2020-02-03"},
      {value, 3, "UNKNOWN", "", ""},
      {value, 3, "PERCENTIL", "50", "2.50"},
      {value, 3, "PERCENTIL2", "50", "2.50"},
      {value, 3, "PERCENTIL", "100", ""},
      {name, 2, "FIRST", "", "first"},
      {name, 2, "LAST", "", "last"},
      {name, 2, "MIN", "", ""},
      {date, 4, "LAST", "", "02.02.2020"},
  };
  // Keywords ignore case, and results take the two decimals of VALUE except for the count. For
  // VALUE, LAST is the 4 of the latest date; for the text and date columns it is the last row. The
  // format holds a date pattern for LASTDATE but the percentage for PERCENTIL.
  for (const auto& c : cases)
    EXPECT_EQ(t->CalculateStatisticMacro(c.Def, c.Field, S(c.Name), S(c.Format), nullptr), S(c.Expected))
        << c.Name << " " << c.Format;
  // Without a row the count is "0" and everything else empty.
  auto empty = MakeTable();
  // The definition comes from the filled table, which must therefore still exist. It only
  // describes the column; the rows are those of the empty table.
  EXPECT_EQ(empty->CalculateStatisticMacro(value, 3, S("count"), QString(), nullptr), S("0"));
  EXPECT_EQ(empty->CalculateStatisticMacro(value, 3, S("MEAN"), QString(), nullptr), QString());
  EXPECT_EQ(empty->CalculateStatisticMacro(value, 3, S("PERCENTIL"), S("50"), nullptr), QString());
}

TEST(TableStatistics, AggregationPerPeriod) {
  // Column 2 holds date-time numbers, column 3 the values.
  auto t = MakeTable();
  auto add = [&](double when, const char* v) {
    TVClass_Record* r = t->AppendRecord();
    // The moment is stored as text with 8 decimals, well below a second. The expected texts
    // further down have to be written with the same precision.
    r->SetValue(2, QString::number(when, 'f', 8));
    r->SetValue(3, S(v));
  };
  add(Day(2020, 1, 3), "5");
  add(Day(2020, 1, 20), "1");
  add(Day(2020, 1, 25), "1");
  add(Day(2020, 2, 2), "7");
  add(Day(2020, 2, 9), "3");
  auto result = MakeTable();
  result->FieldDefs()->AddField(S("MEAN"), S("N"), 12, 2);   // 6
  result->FieldDefs()->AddField(S("MIN"), S("N"), 12, 2);    // 7
  result->FieldDefs()->AddField(S("MINAT"), S("C"), 20, 0);  // 8
  result->FieldDefs()->AddField(S("MAX"), S("N"), 12, 2);    // 9
  result->FieldDefs()->AddField(S("MAXAT"), S("C"), 20, 0);  // 10
  const TStatisticMethods methods{tsm_Mean, tsm_Min, tsm_Max};
  // After the source columns 2 and 3 come the target columns: 6 for the mean, 7 and 8 for the
  // minimum and its moment, 9 and 10 for the maximum and its moment. A -1 stands for a value
  // without a column.
  t->CalculateTimeStatistic(methods, tiaxrt_months, tiaxp_begin, 1, result.get(), 2, 3, 6, -1, 7, 8, 9, 10, -1);
  ASSERT_EQ(result->GetRecordCount(), 2);
  const TVClass_Record* jan = result->GetRecord(0);
  EXPECT_DOUBLE_EQ(jan->GetValueReal(2), Day(2020, 1, 1));
  // January holds 5, 1 and 1, so the mean is 7/3. It is stored as rounded text, hence the
  // tolerance.
  EXPECT_NEAR(jan->GetValueReal(6), 7.0 / 3, 1e-8);  // written with 8 decimals
  // The minimum 1 occurs twice, so there is no single moment to name and the number of occurrences
  // is written instead. The maximum 5 occurs once and gets its moment.
  EXPECT_EQ(jan->GetValue(8), S("2 x"));
  EXPECT_EQ(jan->GetValue(10), QString::number(Day(2020, 1, 3), 'f', 8));
  EXPECT_DOUBLE_EQ(result->GetRecord(1)->GetValueReal(9), 7);

  auto middle = MakeTable();
  for (const char* f : {"MEAN", "MIN", "MINAT", "MAX", "MAXAT"}) middle->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  t->CalculateTimeStatistic(TStatisticMethods{tsm_Mean}, tiaxrt_months, tiaxp_middle, 1, middle.get(), 2, 3, 6, -1,
                            -1, -1, -1, -1, -1);
  ASSERT_EQ(middle->GetRecordCount(), 2);
  // With the middle of the period as the moment, February is placed on the 15th instead of the
  // 1st. Its mean is (7 + 3) / 2 = 5.
  EXPECT_DOUBLE_EQ(middle->GetRecord(1)->GetValueReal(2), Day(2020, 2, 15));
  EXPECT_DOUBLE_EQ(middle->GetRecord(1)->GetValueReal(6), 5);

  auto single = MakeTable();
  for (const char* f : {"MEAN", "MIN", "MINAT", "MAX", "MAXAT"}) single->FieldDefs()->AddField(S(f), S("C"), 20, 0);
  // Here the 2 selects a month, February, instead of a period length, so the January rows are left
  // out and one row remains.
  t->CalculateTimeStatistic(TStatisticMethods{tsm_Mean}, tiaxrt_singlemonth, tiaxp_begin, 2, single.get(), 2, 3, 6,
                            -1, -1, -1, -1, -1, -1);
  ASSERT_EQ(single->GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(single->GetRecord(0)->GetValueReal(6), 5);
  // A single month taken by its number is no point in time, so the date column reads 0.
  EXPECT_DOUBLE_EQ(single->GetRecord(0)->GetValueReal(2), 0);
}
