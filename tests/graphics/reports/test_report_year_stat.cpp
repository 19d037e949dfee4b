// Year statistic settings (defaults, stored forms, data types, the sample date range) and
// the laid-out year statistic table: four lines per result row in a fixed cell grid.

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "core/date_format_settings.h"
#include "data/queries/selectors.h"
#include "drawing/font.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "graphics/reports/report_year_stat.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/message_suite.h"
#include "support/reloaded.h"

// Checks the year statistic settings on their own, then fills a table of 20 text fields, lays it
// out with those settings and reads back the texts, widths, alignments and fonts of the resulting
// lines. The layout tests follow one order: change the settings, append rows, call Generate, then
// inspect the laid-out report. Date formats and the default locale are process-wide state, so the
// fixture saves them before each test and puts them back afterwards. PrintTo stands outside the
// unnamed namespace because googletest finds it through the namespace of QString, and it makes
// failure messages show readable text.
void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

// An invalid date fails the test but does not stop it, because EXPECT_TRUE carries on; d starts at
// 0 so that the return value is defined even if the encoding leaves it alone.
double Day(int AYear, int AMonth, int ADay) {
  double d = 0;
  EXPECT_TRUE(TryEncodeDateParts(AYear, AMonth, ADay, d));
  return d;
}

QStringList L(std::initializer_list<const char*> ATexts) {
  QStringList l;
  for (const char* t : ATexts) l << Q(t);
  return l;
}

class ReportYearStat : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    // A copy by value, so the later replacement of the global settings cannot change what TearDown
    // restores.
    FSavedFormats = *DateFormatSettings();
    FSavedLocale = QLocale();
    // The tests that set no formats of their own rely on these defaults: English month names and
    // dates such as 15.03.2023.
    SetDateFormatSettings(TDateFormatSettings());
    Stat = TVClass_ReportYearStat::CreateRoot();
    Data = TVClass_Table::CreateLocal();
    // Field 0 takes the row caption, 1 to 12 the months, 13 and 14 the half-years, 15 the year, 16
    // and 17 the minimum with its date, 18 and 19 the maximum with its date.
    for (qint32 i = 0; i < 20; ++i) Data->FieldDefs()->AddTextFieldDef(QStringLiteral("F%1").arg(i), 40, QString());
    Laid = TVClass_GraphicDrawReport::CreateRoot();
  }
  void TearDown() override {
    // Runs after a failed ASSERT too, so the German formats and locale set by one test do not
    // reach the next.
    SetDateFormatSettings(FSavedFormats);
    QLocale::setDefault(FSavedLocale);
    MessageSuite::TearDown();
  }

  // A result row: caption, then fields 1 to 19 as given (missing ones stay empty).
  void Row(const char* ACaption, std::initializer_list<const char*> AFields) {
    TVClass_Record* r = Data->AppendRecord();
    r->SetValue(0, Q(ACaption));
    // Starts at 1 because field 0 already holds the caption; with 20 fields defined, a row can
    // pass at most 19 values.
    qint32 i = 1;
    for (const char* f : AFields) r->SetValue(i++, Q(f));
  }
  QStringList Texts(qint32 ALine) const { return Laid->LineTexts(ALine); }
  TVClass_VReportCell* Cell(qint32 ALine, qint32 ACell) const { return Laid->Line(ALine)->Cells()->Cell(ACell); }
  qint32 Wide(qint32 ALine, qint32 ACell) const { return Cell(ALine, ACell)->CellDesign()->CellWide(); }
  quint8 Align(qint32 ALine, qint32 ACell) const {
    return Cell(ALine, ACell)->CellDesign()->Font()->SpecialHorAlign();
  }
  void Generate() { Laid->GenerateFromReportYearStat(Data.get(), Stat.get()); }

  std::unique_ptr<TVClass_ReportYearStat> Stat;
  std::unique_ptr<TVClass_Table> Data;
  std::unique_ptr<TVClass_GraphicDrawReport> Laid;

 private:
  TDateFormatSettings FSavedFormats;
  QLocale FSavedLocale;
};

TEST_F(ReportYearStat, NewSettingsAndTheirStoredForm) {
  EXPECT_EQ(Stat->StartMonth(), 1);
  EXPECT_FALSE(Stat->UserRange());
  EXPECT_TRUE(Stat->Formula().isEmpty());
  // The range covers the year of creation.
  const int year = QDate::currentDate().year();
  EXPECT_DOUBLE_EQ(Stat->UserRangeStart(), Day(year, 1, 1));
  // The end is 1 January of the following year, not 31 December.
  EXPECT_DOUBLE_EQ(Stat->UserRangeEnd(), Day(year + 1, 1, 1));
  const TVClass_ReportYearStatConfig* c = Stat->Config();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->Font(), nullptr);
  EXPECT_EQ(c->Decimals(), 2);
  EXPECT_EQ(c->MinCaption(), Q("Min"));
  EXPECT_EQ(c->MaxCaption(), Q("Max"));
  EXPECT_EQ(c->Half1Caption(), Q("1. Half-year"));
  EXPECT_EQ(c->Half2Caption(), Q("2. Half-year"));
  EXPECT_EQ(c->BasicCellWide(), 130);
  EXPECT_FALSE(c->SwitchMinMax());
  EXPECT_EQ(Stat->GetUserClassName(), Q("Annual statistics"));
  EXPECT_EQ(c->GetUserClassName(), Q("Layout settings"));

  // The values set here differ from the defaults checked above, so a setting lost in storing would
  // show up as its default after reloading.
  Stat->SetFormula(Q("$WQA:NO3$"));
  Stat->SetUserRange(true);
  Stat->SetUserRangeStart(Day(2020, 2, 3));
  Stat->SetStartMonth(10);
  Stat->Config()->SetDecimals(1);
  Stat->Config()->SetMaxCaption(Q("Highest"));
  Stat->Config()->SetSwitchMinMax(true);
  Stat->Config()->Font()->SetFontSize(14);
  auto back = Reloaded(*Stat);
  EXPECT_EQ(back->Formula(), Q("$WQA:NO3$"));
  EXPECT_TRUE(back->UserRange());
  EXPECT_DOUBLE_EQ(back->UserRangeStart(), Day(2020, 2, 3));
  EXPECT_EQ(back->StartMonth(), 10);
  EXPECT_EQ(back->Config()->Decimals(), 1);
  EXPECT_EQ(back->Config()->MaxCaption(), Q("Highest"));
  EXPECT_TRUE(back->Config()->SwitchMinMax());
  EXPECT_EQ(back->Config()->Font()->FontSize(), 14);

  // A start month outside the months starts the year in January.
  for (quint8 stored : {quint8(0), quint8(13), quint8(255)}) {
    // The setter is given the raw number and the correction is checked on the reloaded copy. 0 and
    // 13 lie just outside 1 to 12, and 255 is the largest quint8. The cast to int in the message
    // keeps the value from being printed as a character.
    Stat->SetStartMonth(stored);
    EXPECT_EQ(Reloaded(*Stat)->StartMonth(), 1) << int(stored);
  }
}

TEST_F(ReportYearStat, CaptionAfterJanuaryOnlyWithALaterStartMonth) {
  Stat->SetYearCaptionJan(true);
  // The flag alone is not enough: with start month 1 the answer is false, with 10 it is true, and
  // clearing the flag makes it false again.
  EXPECT_FALSE(Stat->CheckYearCaptionJan());
  Stat->SetStartMonth(10);
  EXPECT_TRUE(Stat->CheckYearCaptionJan());
  Stat->SetYearCaptionJan(false);
  EXPECT_FALSE(Stat->CheckYearCaptionJan());
}

TEST_F(ReportYearStat, DataTypesOfTheFormulaEachOnce) {
  Stat->SetFormula(Q("($WQA:NO3$ + $WQA:CL$) / $GWS:LEVEL$ * $SMPDATE$"));
  // The list starts with GWS to show that the call adds to what is there and skips duplicates. WQA
  // occurs twice in the formula but is added once, and $SMPDATE$ has no type prefix, so it adds
  // nothing.
  QStringList types = L({"GWS"});
  Stat->GetUsedDatTypes(types);
  EXPECT_EQ(types, L({"GWS", "WQA"}));

  // The report of the year statistic kind asks its settings.
  auto report = TVClass_Report::CreateRoot();
  // Both the report type and the calculation type are set before the question is passed on to the
  // report's own year statistic, which is separate from the fixture's Stat.
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_YearStatistic);
  report->ReportYearStat()->SetFormula(Q("$WQA:NO3$"));
  QStringList used;
  report->GetUsedDatTypes(used);
  EXPECT_EQ(used, L({"WQA"}));
}

TEST_F(ReportYearStat, PreSelectionKeepsTheUserRange) {
  Stat->SetUserRangeStart(Day(2024, 1, 15));
  Stat->SetUserRangeEnd(Day(2024, 6, 30));
  // Without the user range the dates are ignored.
  std::unique_ptr<TVClass_PreSelection> none = Stat->CreatePreSelection();
  ASSERT_NE(none, nullptr);
  // Without a user range the result is still an object, just one with no selectors, so callers can
  // read its count.
  EXPECT_EQ(none->Selectors()->Count(), 0);

  Stat->SetUserRange(true);
  std::unique_ptr<TVClass_PreSelection> range = Stat->CreatePreSelection();
  ASSERT_EQ(range->Selectors()->Count(), 1);
  // Both bounds are inclusive and written as quoted yyyymmdd text: 15 January 2024 becomes
  // '20240115'.
  EXPECT_EQ(range->Selectors()->Selector(0)->ExpressionMacro(),
            Q("($SMPDATE$>='20240115') AND ($SMPDATE$<='20240630')"));
}

TEST_F(ReportYearStat, OneRowIsABlockOfFourLines) {
  Stat->Config()->Font()->SetFontName(Q("Courier New"));
  // The last seven values are 3.5 and 9.25 for the half-years, 6.4 for the year, 0.5 with date
  // number 45000 (15 March 2023) for the minimum, and 12 with the text 2x for the maximum.
  Row("2023", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12.345", "3.5", "9.25", "6.4", "0.5",
               "45000", "12", "2x"});
  Generate();
  EXPECT_FALSE(Laid->Header()->DrawHeader());
  ASSERT_EQ(Laid->LineCount(), 4);

  EXPECT_EQ(Texts(0), L({"Year", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}));
  EXPECT_EQ(Texts(1), L({"2023", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00", "10.00",
                         "11.00", "12.35"}));
  EXPECT_EQ(Texts(2),
            L({"", "1. Half-year", "2. Half-year", "Year", "Min", "Sample date", "Max", "Sample date"}));
  // A date number is written in the user's short date format, a text with "x" as it is.
  EXPECT_EQ(Texts(3), L({"", "3.50", "9.25", "6.40", "0.50", "15.03.2023", "12.00", "2x"}));

  // The grid: 13 unit cells in the first two lines, 1-2-2-2-1-2-1-2 units in the others.
  const std::vector<qint32> summary{1, 2, 2, 2, 1, 2, 1, 2};
  // The summary units add up to 13, the same as the month cells, so all four lines end at 13 * 130
  // = 1690 and their columns stay in step.
  for (qint32 line = 0; line < 4; ++line) {
    qint32 width = 0;
    for (qint32 c = 0; c < Laid->Line(line)->Cells()->Count(); ++c) {
      width += Wide(line, c);
      if (line >= 2) { EXPECT_EQ(Wide(line, c), summary[size_t(c)] * 130) << line << "/" << c; }
      EXPECT_EQ(Cell(line, c)->CellDesign()->Font()->FontName(), Q("Courier New"));
    }
    EXPECT_EQ(width, 13 * 130) << line;
  }
  // Month lines are left-aligned; the summaries are centred except the extremes' values.
  for (qint32 c = 0; c < 13; ++c) EXPECT_EQ(Align(0, c), 0);
  for (qint32 c = 0; c < 13; ++c) EXPECT_EQ(Align(1, c), 0);
  EXPECT_EQ(Align(2, 0), 0);
  for (qint32 c = 1; c < 8; ++c) EXPECT_EQ(Align(2, c), 1) << c;
  // 0 is left and 1 is centred; the zeros at 4 and 6 are the minimum and maximum values, while
  // their dates at 5 and 7 are centred.
  const std::vector<quint8> values{0, 1, 1, 1, 0, 1, 0, 1};
  for (qint32 c = 0; c < 8; ++c) EXPECT_EQ(Align(3, c), values[size_t(c)]) << c;
  EXPECT_EQ(Cell(1, 0)->CellType(), rpct_SimpleLeft);
  EXPECT_EQ(Cell(2, 0)->CellType(), rpct_SimpleLeft);
  EXPECT_NE(Cell(1, 1)->CellType(), rpct_SimpleLeft);
}

TEST_F(ReportYearStat, StartMonthDecimalsAndEmptyFields) {
  SetDateFormatSettings(TDateFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Fixed short month names keep the expected captions independent of the locale data Qt brings
  // along. This comes after the German settings are installed, because the other three name lists
  // are read from them and passed back unchanged.
  SetDateFormatNames(L({"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}),
                     DateFormatSettings()->LongMonthNames, DateFormatSettings()->ShortDayNames,
                     DateFormatSettings()->LongDayNames);
  // The fields are not rotated: field 1 belongs to the start month, so 12.345 lands under Okt and
  // 7 under Dez.
  Stat->SetStartMonth(10);
  Stat->Config()->SetDecimals(1);
  Stat->Config()->SetBasicCellWide(100);
  // Three ways to be empty: fields set to empty text, fields never set in the 2021 row, and a last
  // row that stops after its first value.
  Row("2020", {"12.345", "", "7", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  Row("2021", {});
  Row("2020 - 2021", {"1"});
  Generate();
  ASSERT_EQ(Laid->LineCount(), 12);
  // The month captions follow the user language and start with the start month.
  EXPECT_EQ(Texts(0), L({"Year", "Okt", "Nov", "Dez", "Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep"}));
  // A point, not the user's comma; empty fields leave their cells empty.
  EXPECT_EQ(Texts(1), L({"2020", "12.3", "", "7.0", "", "", "", "", "", "", "", "", ""}));
  // A summary without values keeps its eight cells, so the grid does not shift.
  EXPECT_EQ(Texts(3), L({"", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Texts(5)[0], Q("2021"));
  EXPECT_EQ(Texts(9)[0], Q("2020 - 2021"));
  EXPECT_EQ(Texts(9)[1], Q("1.0"));
  EXPECT_EQ(Wide(0, 0), 100);
  EXPECT_EQ(Wide(2, 1), 200);
}

TEST_F(ReportYearStat, SwitchedExtremesPutTheMaximumFirst) {
  Stat->Config()->SetSwitchMinMax(true);
  // The fields keep their order, minimum before maximum; the switch changes the layout alone,
  // moving 12 and 2x ahead of 0.5 and 1x together with their captions.
  Row("2023", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "0.5", "1x", "12", "2x"});
  Generate();
  ASSERT_EQ(Laid->LineCount(), 4);
  EXPECT_EQ(Texts(2), L({"", "1. Half-year", "2. Half-year", "Year", "Max", "Sample date", "Min", "Sample date"}));
  EXPECT_EQ(Texts(3), L({"", "", "", "", "12.00", "2x", "0.50", "1x"}));
}

TEST_F(ReportYearStat, NoTableGivesNoLines) {
  // A null table and, below, a table without rows give the same result: no lines, not even
  // captions.
  Laid->GenerateFromReportYearStat(nullptr, Stat.get());
  EXPECT_EQ(Laid->LineCount(), 0);
  Generate();
  EXPECT_EQ(Laid->LineCount(), 0);
  EXPECT_FALSE(Laid->Header()->DrawHeader());
}

}  // namespace
