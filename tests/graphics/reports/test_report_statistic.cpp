// The report statistic: its settings and how old definitions load, the result fields it
// prepares, and what each parameter writes from the rows it is fed (counts, mean,
// extremes, median, spread, sum, first and last value, grouped by time period).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_stat.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/message_suite.h"
#include "support/reloaded.h"

// Texts in failure messages as text.
void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

// A test adds parameters to Stat, feeds it tables through Run and compares the result rows as
// texts from Lines. Tests with several cases replace Stat for each, so no parameter or option
// carries over.
class ReportStatistic : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Stat = TVClass_ReportStat::CreateRoot();
    // A new statistic takes its parameters from the automatic list. Without this setting the ones
    // the tests add to ManuellParams would not be used.
    Stat->SetParameterSourceType(pms_Manuell);
  }

  // A data table as the summary tables give it: the sampling date and time of the data
  // type "WQA", then its fields NO3 and CL, both with two decimals.
  struct TRow {
    // Only pointers are held, so the texts must live until DataTable has copied them into records.
    // CL may be left out of a row and is then blank.
    const char* Date;
    const char* Time;
    const char* NO3;
    const char* CL = "";
  };
  static std::unique_ptr<TVClass_Table> DataTable(const std::vector<TRow>& ARows) {
    auto t = TVClass_Table::CreateRoot();
    TVClass_FieldDefs* f = t->FieldDefs();
    // The order of these calls fixes the field indexes the tests rely on: name 0, date 1, time 2,
    // NO3 3 and CL 4. The records below are filled by the same numbers.
    f->AddField(Q("OBJNAME"), Q("C"), 40, 0);
    f->AddField(Q("WQA:SMPDATE"), Q("D"), 10, 0);
    f->AddField(Q("WQA:SMPTIME"), Q("C"), 5, 0);
    f->AddField(Q("WQA:NO3"), Q("N"), 10, 2, Q("Nitrate"))->SetField_Unit(Q("mg/l"));
    f->AddField(Q("WQA:CL"), Q("N"), 10, 2, Q("Chloride"))->SetField_Unit(Q("mg/l"));
    for (const TRow& row : ARows) {
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, Q("Well 1"));
      r->SetValue(1, Q(row.Date));
      r->SetValue(2, Q(row.Time));
      r->SetValue(3, Q(row.NO3));
      r->SetValue(4, Q(row.CL));
    }
    return t;
  }

  // Runs the statistic over the tables as a calculation does and answers the result.
  std::unique_ptr<TVClass_Table> Run(const std::vector<const TVClass_Table*>& ATables) {
    auto result = TVClass_Table::CreateRoot();
    // The name field stands before the statistic's own fields, so that WriteResults can fill it
    // from the source record. Start is the index of the first result field behind the date and
    // time fields, and tests count on from it.
    result->FieldDefs()->AddField(Q("OBJNAME"), Q("C"), 40, 0);
    Start = Stat->PrepareStatisticFields(result.get());
    // Cleared once per run and not per table, so values of several tables add up in one result
    // while a second run over the same Stat begins from nothing.
    Stat->ClearParameterRunTimeValues();
    for (const TVClass_Table* t : ATables) {
      // Finds the parameters' fields in this table. It has to come before the table's values are
      // read, since the next table may have other fields.
      Stat->PrepareStatParams(t->FieldDefs());
      Stat->AppendValuesFromTable(t);
    }
    const TVClass_Table* last = ATables.back();
    // The first record of the last table supplies the master data, such as the object's name; an
    // empty table gives none. The list of tables itself must not be empty, because back() needs an
    // element.
    Stat->WriteResults(result.get(), last, last->GetRecordCount() ? last->GetRecord(0) : nullptr, Start);
    return result;
  }
  std::unique_ptr<TVClass_Table> Run(const TVClass_Table& ATable) { return Run(std::vector{&ATable}); }

  // Each line as the texts of the named result fields, "-" for an empty one.
  static QStringList Lines(const TVClass_Table& AResult, std::initializer_list<const char*> AFields) {
    QStringList lines;
    for (qint32 i = 0; i < AResult.GetRecordCount(); ++i) {
      QStringList cells;
      for (const char* f : AFields) {
        const qint32 index = AResult.FindFieldIndex(Q(f));
        // A field the result lacks shows as "?" and an empty value as "-", so a mistyped field
        // name cannot pass for an empty cell.
        const QString v = index < 0 ? Q("?") : AResult.GetRecord(i)->GetValue(index);
        cells << (v.isEmpty() ? Q("-") : v);
      }
      lines << cells.join(u' ');
    }
    return lines;
  }

  std::unique_ptr<TVClass_ReportStat> Stat;
  qint32 Start = -1;
};

}  // namespace

TEST_F(ReportStatistic, ANewStatisticAndOldDefinitions) {
  auto fresh = TVClass_ReportStat::CreateRoot();
  EXPECT_EQ(fresh->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(fresh->TimePeriod(), repStat_none);
  EXPECT_EQ(fresh->MergeMethod(), repStat_NoMerge);
  EXPECT_FALSE(fresh->MergeAllMFrameObjects());
  EXPECT_EQ(fresh->BlankDataOption()->BlankStatistikData(), repStat_NoBlankData);
  EXPECT_EQ(fresh->BlankDataOption()->ShowZeroCounter(), repStat_ShowEmpty);
  // Compares addresses: Params() hands out one of the two lists itself, here the automatic one,
  // and not a merged copy.
  EXPECT_EQ(fresh->Params(), fresh->AutoParams()->Params());
  TVClass_ReportStatParam* p = fresh->ManuellParams()->AddParam(Q("WQA:NO3"));
  EXPECT_FALSE(p->UseDetectionLimitFactor());
  EXPECT_DOUBLE_EQ(p->DetectionLimitFactor(), 0.5);
  EXPECT_EQ(p->FldNrInSummTab(), -1);

  // A definition written before the parameter source existed keeps its hand-chosen list.
  QJsonObject root = QJsonDocument::fromJson(fresh->SaveToClassJSONString().toUtf8()).object();
  ASSERT_EQ(root.size(), 1);
  // toObject gives a copy, so the shortened object has to be put back under the same key before
  // the text is written again.
  QJsonObject stored = root.begin()->toObject();
  ASSERT_TRUE(stored.contains(u"ParameterSourceType"));
  stored.remove(u"ParameterSourceType");
  root.insert(root.begin().key(), stored);
  auto old = TVClass_ReportStat::CreateRoot();
  old->LoadFromClassJSONString(QString::fromUtf8(QJsonDocument(root).toJson()));
  // The missing setting loads as hand-chosen although a new statistic starts as automatic. The
  // stored form must therefore name the source even when it has its starting value.
  EXPECT_EQ(old->ParameterSourceType(), pms_Manuell);
  EXPECT_TRUE(old->UsesManualParams());
  ASSERT_EQ(old->Params()->Count(), 1);
  EXPECT_EQ(old->Params()->Param(0)->ParameterName(), Q("WQA:NO3"));

  // Stored forms come back with every setting.
  fresh->SetTimePeriod(repStat_MonthYear);
  fresh->SetMergeMethod(repStat_MergeINVsOfLocation);
  fresh->SetMergeAllMFrameObjects(true);
  fresh->SetDatType(Q("WQA"));
  fresh->BlankDataOption()->SetShowZeroCounter(repStat_DontShow);
  p->SetUseDetectionLimitFactor(true);
  // Differs from the 0.5 a new parameter starts with; a factor lost in storing would otherwise go
  // unnoticed.
  p->SetDetectionLimitFactor(0.25);
  auto back = Reloaded(*fresh);
  EXPECT_EQ(back->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(back->TimePeriod(), repStat_MonthYear);
  EXPECT_EQ(back->MergeMethod(), repStat_MergeINVsOfLocation);
  EXPECT_TRUE(back->MergeAllMFrameObjects());
  EXPECT_EQ(back->DatType(), Q("WQA"));
  EXPECT_EQ(back->BlankDataOption()->ShowZeroCounter(), repStat_DontShow);
  ASSERT_EQ(back->ManuellParams()->Count(), 1);
  EXPECT_TRUE(back->ManuellParams()->Param(0)->UseDetectionLimitFactor());
  EXPECT_DOUBLE_EQ(back->ManuellParams()->Param(0)->DetectionLimitFactor(), 0.25);
}

// Inside a report: a statistic over base data or a query always uses its hand-chosen
// parameters; the report lists the statistic's data types and query fields.
TEST_F(ReportStatistic, BaseAndQueryStatisticsUseTheHandChosenParameters) {
  auto report = TVClass_Report::CreateRoot();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Statistic);
  TVClass_ReportStat* stat = report->ReportStat();
  ASSERT_NE(stat, nullptr);
  stat->SetParameterSourceType(pms_Auto);
  stat->SetDatType(Q("WQA"));
  // The two lists get different parameters, so the name read back tells which list is in use.
  stat->ManuellParams()->AddParam(Q("LOC:DEPTH"));
  stat->AutoParams()->Params()->AddParam(Q("WQA:NO3"));
  stat->AutoParams()->Params()->AddParam(Q("WQA:CL"));
  EXPECT_FALSE(stat->UsesManualParams());
  EXPECT_EQ(stat->Params()->Param(0)->ParameterName(), Q("WQA:NO3"));
  QStringList types;
  report->GetUsedDatTypes(types);
  EXPECT_TRUE(types.contains(Q("WQA")));
  QStringList fields;
  report->AddQueryFieldNames(fields);
  // Query names carry a point where parameter names have a colon: WQA:NO3 becomes WQA.NO3.
  EXPECT_TRUE(fields.contains(Q("WQA.NO3")) && fields.contains(Q("WQA.CL"))) << fields.join(u',').toStdString();

  report->ReportDataSource()->SetDataSource(Q("-> Wells"));
  ASSERT_TRUE(report->ReportDataSource()->IsReportBaseAndQueryStatistic());
  // The stored source is still the automatic one; the report's data source alone overrides it.
  // That is why UsesManualParams has to be asked and not ParameterSourceType.
  EXPECT_TRUE(stat->UsesManualParams());
  EXPECT_EQ(stat->Params(), stat->ManuellParams());
  EXPECT_EQ(stat->GetFrameClass(nullptr), TVFrame_ReportStatLocData::StaticClass());
  // Nothing regenerates the automatic list then.
  stat->CheckAutoParams();
  // The two parameters added by hand above are still there, so the check neither refilled nor
  // emptied the list.
  EXPECT_EQ(stat->AutoParams()->Params()->Count(), 2);

  QString type;
  QString program;
  bool withTypeSelect = false;
  EXPECT_TRUE(report->SetMesProgram(Q("WQA"), Q("Basic")));
  EXPECT_TRUE(report->GetMesProgram(type, program, withTypeSelect));
  EXPECT_EQ(type + u'/' + program, Q("WQA/Basic"));
  EXPECT_TRUE(withTypeSelect);
  EXPECT_FALSE(report->IsReportGesamtStatistic());
  // Merging over all objects of the frame is the only setting changed between the two answers of
  // IsReportGesamtStatistic.
  stat->SetMergeAllMFrameObjects(true);
  EXPECT_TRUE(report->IsReportGesamtStatistic());
  EXPECT_TRUE(report->UseMergedMFrameStatistic());
}

TEST_F(ReportStatistic, DataTypesGiveDateAndTimeFieldsBeforeTheResultFields) {
  for (const char* name : {"WQA:NO3", "GWL:LEVEL", "WQA:CL", "DEPTH"}) Stat->ManuellParams()->AddParam(Q(name));
  QStringList types;
  Stat->AddUsedDataTypes(types);
  // A type is the part before the colon, listed once in the order of first use. WQA comes from two
  // parameters but stands here once, and DEPTH has no colon and so adds no type.
  EXPECT_EQ(types, (QStringList{Q("WQA"), Q("GWL")}));
  auto result = TVClass_Table::CreateRoot();
  const qint32 start = Stat->PrepareStatisticFields(result.get());
  // Two data types with a date and a time field each make 4, and the 24 result fields follow from
  // there.
  EXPECT_EQ(start, 4);
  ASSERT_EQ(result->FieldDefs()->Count(), 4 + 24);
  QStringList names;
  for (qint32 i = 0; i < 6; ++i) names << result->FieldDefs()->FieldDef(i)->Field_Name();
  EXPECT_EQ(names, (QStringList{Q("WQA:SMPDATE"), Q("WQA:SMPTIME"), Q("GWL:SMPDATE"), Q("GWL:SMPTIME"),
                                Q("%MESPARAMLONG"), Q("%MESPARAMSHORT")}));
  const TVClass_FieldDef* date = result->FieldDefs()->FieldDef(0);
  // Type and length are joined into one text, "D10" for a date of length 10; the mean below adds
  // its decimals as "N20.4".
  EXPECT_EQ(date->Field_Type() + QString::number(date->Field_Len()), Q("D10"));
  const TVClass_FieldDef* mean = result->FieldDefs()->FindFieldDef(Q("%MESPARAMMID"));
  ASSERT_NE(mean, nullptr);
  EXPECT_EQ(mean->Field_Type() + QString::number(mean->Field_Len()) + u'.' + QString::number(mean->Field_Dec()),
            Q("N20.4"));
  // The last of the 24 fields, at start + 23. Another test reads the weighted average by this
  // distance, so a new field in between would shift it.
  EXPECT_EQ(result->FieldDefs()->FieldDef(start + 23)->Field_Name(), Q("%MESPARAMWEIGHTEDAVERAGE"));
  QStringList fields;
  Stat->AddQueryFieldNames(fields);
  // Here each parameter gives an entry, in its own order, and a name without a colon stays as it
  // is.
  EXPECT_EQ(fields, (QStringList{Q("WQA.NO3"), Q("GWL.LEVEL"), Q("WQA.CL"), Q("DEPTH")}));
}

TEST_F(ReportStatistic, OneLineOverTheValuesOfAParameter) {
  TVClass_ReportStatParam* no3 = Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
  auto data = DataTable({{"01.03.2020", "", "2"}, {"01.04.2020", "10:30", "4"}, {"01.05.2020", "", "9"}});
  auto result = Run(*data);
  // The parameter remembers the field indexes of the table it was bound to; date and time are
  // found through its prefix "WQA".
  EXPECT_EQ(no3->FldNrInSummTab(), 3);
  EXPECT_EQ(no3->FldNrDate(), 1);
  EXPECT_EQ(no3->FldNrTime(), 2);
  EXPECT_EQ(no3->FldName() + u' ' + no3->FldLong() + u' ' + no3->FldUnit(), Q("NO3 Nitrate mg/l"));
  // The expected texts use the parameter's own decimals and the same formatting function, so the
  // test does not depend on how many decimals are shown.
  const qint32 d = no3->FldDisplayDecimals();
  const auto fixed = [d](double v) { return StrFormatFloatFixed(v, d); };
  // For 2, 4 and 9 the sum is 15, the mean 5 and the median 4. The variance divides by one less
  // than the count: (9 + 1 + 16) / 2 = 13. Year and month stay empty because no period is set.
  EXPECT_EQ(Lines(*result, {"OBJNAME", "%MESPARAMSHORT", "%MESPARAMUNIT", "%MESPARAMCOUNT", "%MESPARAMMID",
                            "%MESPARAMMAX", "%MESPARAMMIN", "%MESPARAMMEDIAN", "%MESPARAMSUM", "%MESPARAMVARIANCE",
                            "%MESPARAMYEAR", "%MESPARAMMONTH", "%MESPARAMCOUNTALL"}),
            QStringList{Q("Well 1 NO3 mg/l 3 ") + fixed(5) + u' ' + fixed(9) + u' ' + fixed(2) + u' ' + fixed(4) + u' ' +
                        fixed(15) + u' ' + fixed(13) + Q(" - - 3")});
  const TVClass_Record* line = result->GetRecord(0);
  // The standard deviation, the root of 13, read as a number by its distance from Start.
  EXPECT_NEAR(line->GetValueReal(Start + 13), 3.606, 0.01);
  EXPECT_EQ(Lines(*result, {"%MESPARAMFIRST", "%MESPARAMFIRSTDATE", "%MESPARAMLAST", "%MESPARAMLASTDATE",
                            "%MESPARAMMINIMUMDATE", "%MESPARAMMAXIMUMDATE", "%MESPARAMCOUNTNN", "%MESPARAMCOUNTNB",
                            "%MESPARAMCOUNTUN"}),
            QStringList{fixed(2) + Q(" 01.03.2020 ") + fixed(9) + Q(" 01.05.2020 01.03.2020 01.05.2020 0 0 0")});
  // The weighted mean over the sampling times: 31 days and 10:30 hours from 2 to 4, the rest
  // of 61 days from 4 to 9.
  const double toSecond = 31 + 10.5 / 24;
  // Each stretch between two samples counts with the mean of its ends, weighted by its length; an
  // empty time counts as midnight. 31.4375 days at 3 and 29.5625 days at 6.5 give 286.47 / 61,
  // about 4.70, against a plain mean of 5.
  EXPECT_NEAR(line->GetValueReal(Start + 23), ((2 + 4) / 2.0 * toSecond + (4 + 9) / 2.0 * (61 - toSecond)) / 61, 0.01);

  // Merged frame statistics write no master data into the lines.
  Stat->SetMergeAllMFrameObjects(true);
  // The count is 3 again and not 6, since Run clears the values of the first run.
  EXPECT_EQ(Lines(*Run(*data), {"OBJNAME", "%MESPARAMCOUNT"}), QStringList{Q("- 3")});
}

// What enters a line: normal values, the codes -99 (not detectable) and -88 (not
// definable), values below a detection limit and blank values.
TEST_F(ReportStatistic, CodesAndDetectionLimitsCountApart) {
  struct {
    const char* Case;
    std::vector<const char*> Values;
    bool UseFactor;
    TNoDataDisplayType ShowZero;
    TBlankDataType Blank;
    // In each case count, NN, NB and UN add up to the count of all. With the factor, -0.4 enters
    // as 0.4 * 0.5 = 0.20 and counts as a value, so the mean is (0.20 + 0.60) / 2 = 0.40; UN then
    // holds just -77 and -66. Without the factor, -0.4 only raises UN and is shown as <0.40.
    const char* Line;  // count, mean, NN, NB, UN, count all, first, last
  } cases[] = {
      {"a single value has no variance", {"7"}, false, repStat_ShowEmpty, repStat_NoBlankData,
       "1 7.00 0 0 0 1 7.00 7.00"},
      {"codes only: no mean, the first value names the code", {"-99", "-88"}, false, repStat_ShowEmpty,
       repStat_NoBlankData, "- - 1 1 0 2 n.d. n.t."},
      {"codes only with zero counters", {"-88", "-99"}, false, repStat_ShowZero, repStat_NoBlankData,
       "0 - 1 1 0 2 n.t. n.d."},
      {"below a detection limit", {"-0.4", "3"}, false, repStat_ShowEmpty, repStat_NoBlankData,
       "1 3.00 0 0 1 2 <0.40 3.00"},
      {"a fraction of the detection limit counts", {"-0.4", "-99", "-88", "-77", "-66", "0.6"}, true,
       repStat_ShowEmpty, repStat_NoBlankData, "2 0.40 1 1 2 6 0.20 0.60"},
      {"blank values are dropped, a measured 0 is a value", {"", "0", "5"}, false, repStat_ShowEmpty,
       repStat_NoBlankData, "2 2.50 0 0 0 2 0.00 5.00"},
      {"blank values are counted under the limit when kept", {"", "5"}, false, repStat_ShowEmpty,
       repStat_InsertBlankData, "1 5.00 0 0 1 2 - 5.00"},
  };
  for (const auto& c : cases) {
    Stat = TVClass_ReportStat::CreateRoot();
    Stat->SetParameterSourceType(pms_Manuell);
    Stat->BlankDataOption()->SetShowZeroCounter(c.ShowZero);
    Stat->BlankDataOption()->SetBlankStatistikData(c.Blank);
    TVClass_ReportStatParam* p = Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
    p->SetUseDetectionLimitFactor(c.UseFactor);
    std::vector<TRow> rows;
    std::vector<QByteArray> dates;
    // One day per value, padded to two digits, keeps the values in their listed order, on which
    // first and last depend. The texts are kept in a vector of their own because a row only points
    // to them.
    for (size_t i = 0; i < c.Values.size(); ++i) dates.push_back(QByteArray::number(qint32(i + 1)).rightJustified(2, '0') + ".03.2020");
    for (size_t i = 0; i < c.Values.size(); ++i) rows.push_back({dates[i].constData(), "", c.Values[i]});
    auto result = Run(*DataTable(rows));
    // The expected lines are written out with two decimals, so another number would make every
    // comparison below fail for a reason of its own.
    ASSERT_EQ(p->FldDisplayDecimals(), 2) << c.Case;
    EXPECT_EQ(Lines(*result, {"%MESPARAMCOUNT", "%MESPARAMMID", "%MESPARAMCOUNTNN", "%MESPARAMCOUNTNB",
                              "%MESPARAMCOUNTUN", "%MESPARAMCOUNTALL", "%MESPARAMFIRST", "%MESPARAMLAST"}),
              QStringList{Q(c.Line)})
        << c.Case;
  }
  // A single value: every location value equals it, the spread is the setter's text for NaN.
  Stat = TVClass_ReportStat::CreateRoot();
  Stat->SetParameterSourceType(pms_Manuell);
  Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
  auto single = Run(*DataTable({{"01.03.2020", "", "7"}}));
  // With one value the variance would divide by 0. What the formatter makes of NaN is asked and
  // not assumed, and an empty text has to become "-" as in Lines.
  const QString nan = StrFormatFloatFixed(std::nan(""), 2);
  EXPECT_EQ(Lines(*single, {"%MESPARAMMIN", "%MESPARAMMAX", "%MESPARAMMEDIAN", "%MESPARAMSUM",
                            "%MESPARAMWEIGHTEDAVERAGE", "%MESPARAMVARIANCE", "%MESPARAMSTDDEV"}),
            QStringList{Q("7.00 7.00 7.00 7.00 7.00 ") + (nan.isEmpty() ? Q("-") : nan) + u' ' +
                        (nan.isEmpty() ? Q("-") : nan)});
}

// Lines per period: the year of each year, the month of each month with two digits; a
// monthly statistic stays inside the year of the earliest date.
TEST_F(ReportStatistic, TimePeriodsGroupTheValues) {
  // The rows are out of order on purpose: the first is the latest, so both the order of the lines
  // and the first date of each must come from the dates.
  auto data = DataTable({{"15.11.2020", "", "8"},
                         {"01.03.2019", "", "2"},
                         {"20.03.2019", "", "4"},
                         {"05.11.2019", "", "6"},
                         {"10.01.2020", "", "10"}});
  // The values 2, 4 and 6 fall into 2019 with a mean of 4, and 10 and 8 into 2020 with a mean of
  // 9. The monthly period keeps only 2019, the year of the earliest date, so two of the five
  // values are in no line. Months without values get no line.
  struct {
    const char* Case;
    TMESTimePeriod Period;
    QStringList Lines;  // year, month, count, mean, first date
  } cases[] = {
      {"one period", repStat_none, {Q("- - 5 6.00 01.03.2019")}},
      {"years", repStat_annually, {Q("2019 - 3 4.00 01.03.2019"), Q("2020 - 2 9.00 10.01.2020")}},
      {"months of every year", repStat_MonthYear,
       {Q("2019 03 2 3.00 01.03.2019"), Q("2019 11 1 6.00 05.11.2019"), Q("2020 01 1 10.00 10.01.2020"),
        Q("2020 11 1 8.00 15.11.2020")}},
      {"months of the first year", repStat_monthly, {Q("2019 03 2 3.00 01.03.2019"), Q("2019 11 1 6.00 05.11.2019")}},
  };
  for (const auto& c : cases) {
    Stat = TVClass_ReportStat::CreateRoot();
    Stat->SetParameterSourceType(pms_Manuell);
    Stat->SetTimePeriod(c.Period);
    Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
    EXPECT_EQ(Lines(*Run(*data), {"%MESPARAMYEAR", "%MESPARAMMONTH", "%MESPARAMCOUNT", "%MESPARAMMID",
                                  "%MESPARAMFIRSTDATE"}),
              c.Lines)
        << c.Case;
  }
}

// Inside a period the values follow their sampling times; equal times keep their order.
TEST_F(ReportStatistic, FirstAndLastFollowTheSamplingTimes) {
  Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
  // By time the values run 3, 4, 5, 6. Each time occurs twice, so first and last also depend on
  // equal times keeping the order of the rows: 3 stays before 4 and 5 before 6.
  auto data = DataTable({{"02.03.2020", "08:00", "5"},
                         {"01.03.2020", "12:00", "3"},
                         {"01.03.2020", "12:00", "4"},
                         {"02.03.2020", "08:00", "6"}});
  EXPECT_EQ(Lines(*Run(*data), {"%MESPARAMFIRST", "%MESPARAMLAST", "%MESPARAMMINIMUMDATE", "%MESPARAMCOUNT"}),
            QStringList{Q("3.00 6.00 01.03.2020 4")});
  TSortedDateTimeValues values(sdtvct_oridt);
  // Times are in days, so 0.5 / 86400000 is half a millisecond.
  for (double t : {2.0, 1.0, 1.0 + 0.5 / 86400000.0, 1.0}) {
    auto v = std::make_unique<TValObj>();
    v->OriDT = t;
    // The value is the number of its insertion, 0 to 3, because Count() is read before the insert;
    // the order of the values below then tells where each one went.
    v->Wert = values.Count();
    values.Insert(std::move(v));
  }
  QStringList order;
  for (const auto& v : values) order << QString::number(v->Wert);
  // Less than a millisecond apart is the same time.
  EXPECT_EQ(order.join(u','), Q("1,2,3,0"));
}

// Parameters without values, and parameters the data table lacks.
TEST_F(ReportStatistic, EmptyAndUnboundParameters) {
  struct {
    const char* Case;
    TBlankDataType Blank;
    TNoDataDisplayType ShowZero;
    QStringList Lines;  // short name, count, count all, under the limit
  } cases[] = {
      {"no line for a parameter without values", repStat_NoBlankData, repStat_ShowZero, {}},
      {"a line with zero counters when blank data is asked for", repStat_InsertBlankData, repStat_ShowZero,
       {Q("NO3 0 - 0"), Q("CL 0 - 0")}},
      {"a line with names only", repStat_InsertBlankData, repStat_ShowEmpty, {Q("NO3 - - -"), Q("CL - - -")}},
      {"no line when empty counters are hidden", repStat_InsertBlankData, repStat_DontShow, {}},
  };
  // The table has no rows, so a line can appear only when blank data is asked for and empty
  // counters are not hidden. The count of all stays empty even where the other counters show 0.
  for (const auto& c : cases) {
    Stat = TVClass_ReportStat::CreateRoot();
    Stat->SetParameterSourceType(pms_Manuell);
    Stat->BlankDataOption()->SetBlankStatistikData(c.Blank);
    Stat->BlankDataOption()->SetShowZeroCounter(c.ShowZero);
    Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
    Stat->ManuellParams()->AddParam(Q("WQA:CL"));
    // Not in the table: never written.
    Stat->ManuellParams()->AddParam(Q("WQA:SO4"));
    EXPECT_EQ(Lines(*Run(*DataTable({})), {"%MESPARAMSHORT", "%MESPARAMCOUNT", "%MESPARAMCOUNTALL", "%MESPARAMCOUNTUN"}),
              c.Lines)
        << c.Case;
  }
  // A parameter keeps the binding of an earlier table that had its field; without a
  // ":" it has no sampling date, and its values are dated today.
  Stat = TVClass_ReportStat::CreateRoot();
  Stat->SetParameterSourceType(pms_Manuell);
  Stat->ManuellParams()->AddParam(Q("WQA:NO3"));
  TVClass_ReportStatParam* plain = Stat->ManuellParams()->AddParam(Q("LEVEL"));
  auto first = DataTable({{"01.03.2020", "", "1"}});
  // Added after the five standard fields, so LEVEL gets index 5, which the next line fills. The
  // second table ends at index 4.
  first->FieldDefs()->AddField(Q("LEVEL"), Q("N"), 10, 2);
  first->GetRecord(0)->SetValue(5, Q("12"));
  auto second = DataTable({{"01.04.2020", "", "3"}});
  // NO3 is in both tables and collects two values. LEVEL keeps index 5 from the first table, finds
  // nothing there in the second and stays at one value.
  auto result = Run({first.get(), second.get()});
  EXPECT_EQ(plain->FldNrDate(), -1);
  EXPECT_EQ(Lines(*result, {"%MESPARAMSHORT", "%MESPARAMCOUNT", "%MESPARAMFIRSTDATE"}),
            (QStringList{Q("NO3 2 01.03.2020"), Q("LEVEL 1 ") + QDate::currentDate().toString(Q("dd.MM.yyyy"))}));
}

TEST_F(ReportStatistic, TheResultFieldsAreOfferedByDisplayName) {
  auto tree = TVClass_VardokTree::CreateRoot();
  Stat->BuildReportStatParameters(tree.get());
  ASSERT_EQ(tree->Items()->NodeCount(), 1);
  const TVClass_VardokTreeNode* group = tree->Items()->Node(0);
  EXPECT_EQ(group->Text(), GetMsgText(3722) + Q("   [CALCPARS]"));
  // One entry for each of the 24 result fields; the date and time fields of the data types are not
  // offered.
  ASSERT_EQ(group->Items()->NodeCount(), 24);
  QStringList texts;
  for (qint32 i = 0; i < group->Items()->NodeCount(); ++i) texts << group->Items()->Node(i)->Text();
  // The order is checked against a sorted copy, ignoring case, because the display names come from
  // the message texts and no fixed list could be written here.
  QStringList sorted = texts;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(texts, sorted);
  EXPECT_TRUE(texts.contains(GetMsgText(6149) + Q("   [%MESPARAMMID]")));
  // %MESPARAMLONG is the first field the statistic prepares. That it does not lead here shows that
  // the entries are sorted by name and not left in field order.
  EXPECT_NE(texts.first(), GetMsgText(3712) + Q("   [%MESPARAMLONG]"));
}
