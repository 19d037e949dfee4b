// Report definitions: their kind predicates, the declaration and load rules, the
// stored forms, and the settings of the data source, layout and header.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

#include "core/messages.h"
#include "graphics/elements/text_params.h"
#include "drawing/line.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/plausi_calculator.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/reports/table_selection.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/reloaded.h"
#include "support/test_tree_handlers.h"

namespace {

// The case tables below keep plain const char* fields and are converted here at the point of use,
// decoding the bytes as UTF-8.
QString S(const char* A) { return QString::fromUtf8(A); }

// Two objects count as equal in these tests when the bytes they stream are equal, so a property
// the stream does not write would go unnoticed by such a comparison.
QByteArray Stored(TV_Vardok& AObject) {
  TVardokStream s;
  AObject.SaveVardokClassToStream(s);
  return s.Data();
}

// The report's class JSON with the members AEdit changed, loaded back: how files
// written by older versions (without some members) come in.
template <class F>
std::unique_ptr<TVClass_Report> LoadedWithJSON(TVClass_Report& AReport, F AEdit) {
  // The class JSON is one object that holds the whole report under the key "Report"; everything
  // beside that key passes through unchanged.
  QJsonObject root = QJsonDocument::fromJson(AReport.SaveToClassJSONString().toUtf8()).object();
  QJsonObject report = root.value(u"Report").toObject();
  // QJsonObject is a value type, so the edit touches only this extracted copy. It reaches the
  // loaded report only because the copy is inserted into the root again before the text is built.
  AEdit(report);
  root.insert(u"Report", report);
  // Loading goes into a fresh report, so a member that AEdit removed is left to the load rules and
  // the defaults of a new object, and no value can leak over from AReport.
  auto loaded = TVClass_Report::CreateRoot();
  loaded->LoadFromClassJSONString(QString::fromUtf8(QJsonDocument(root).toJson()));
  return loaded;
}

// Shared set-up for the report tests: the class and message tables are loaded once for the whole
// suite, while the UI language is saved and restored around each test.
class ReportDefinition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // gtest runs this once, before the first SetUp of the suite, so every test can already create,
    // store and load objects and ask for message texts.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  void SetUp() override {
    // The tests compare displayed text such as "Report type", which depends on the global UI
    // language. The current one is saved first, because the next line overwrites it.
    FLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  // gtest calls this even after a failed ASSERT has ended the test body, so the changed global
  // does not carry over into other tests of the same program.
  void TearDown() override { CurrentUILanguage = FLanguage; }

 private:
  // The language found by SetUp and put back by TearDown; the initial value only stands until
  // SetUp has run.
  TResourceLanguage FLanguage = gstr_english;
};

}  // namespace

// Pins the state of an untouched report. The other tests build on it, for instance on the header
// being drawn and on the margins of 20.
TEST_F(ReportDefinition, ANewReportIsABasicReportOverStoredObjectData) {
  auto report = TVClass_Report::CreateRoot();
  EXPECT_EQ(report->ReportType(), grfrp_basic);
  EXPECT_EQ(report->CalcReportType(), grfcrp_unknown);
  EXPECT_TRUE(report->IsSVDataReport());
  // All the predicates are evaluated into the list before the loop starts, so each must also be
  // answerable on a report whose data source was never set.
  for (bool p : {report->IsListComparison(), report->IsReportStatistic(), report->IsReportYearStatistic(),
                 report->IsLaborReport(), report->IsPlausiReport(), report->IsReportGrain(), report->IsMessReport(),
                 report->IsBasicMessReport(), report->CanUseLayerSelections(), report->IsReportQuery(),
                 report->IsReportVOMQuery(), report->IsDataSequenceReport(), report->IsDataSequenceSummaryReport(),
                 report->IsDynamicMeasurementReport(), report->HandleDataSequences()})
    EXPECT_FALSE(p);
  EXPECT_EQ(report->GetUserClassName(), S("Report type"));
  // Every child exists, with its defaults.
  EXPECT_TRUE(report->ReportHeader()->DrawHeader());
  EXPECT_TRUE(report->ReportHeader()->RepeatHeader());
  EXPECT_FALSE(report->ReportHeader()->HeaderWithoutData());
  // ASSERT ends the test at a missing child, which matters most for the layout children below,
  // since two of them are dereferenced afterwards.
  ASSERT_NE(report->ReportHeader()->Font(), nullptr);
  ASSERT_NE(report->ReportHeader()->Design(), nullptr);
  ASSERT_NE(report->ReportHeader()->Lines(), nullptr);
  const TVClass_ReportLayout* layout = report->ReportLayout();
  for (quint16 margin : {layout->TopMargin(), layout->BottomMargin(), layout->LeftMargin(), layout->RightMargin()})
    EXPECT_EQ(margin, 20);
  EXPECT_FALSE(layout->SinglePageContinue());
  ASSERT_NE(layout->Boundaries(), nullptr);
  ASSERT_NE(layout->HorLines(), nullptr);
  ASSERT_NE(layout->VerLines(), nullptr);
  ASSERT_NE(layout->BackGround(), nullptr);
  EXPECT_EQ(layout->Boundaries()->SortID, 1);
  EXPECT_EQ(layout->VerLines()->SortID, 3);
}

TEST_F(ReportDefinition, KindPredicatesFollowTypeAndDataSource) {
  // One row sets up a report and names in True the predicates that must hold. A letter that is
  // absent is checked as well: its predicate must then be false.
  struct TCase {
    TGrfReportType Type;
    TGrfCalcReportType Calc;
    const char* Source;
    // Predicates: M mess, B basic mess, Q query, V VOM query, S stored-object data,
    // D data sequence, U sequence summary, Y dynamic measurement.
    const char* True;
  };
  // The rows fix where a prefix match ends. "->SMPREP:WAS" still counts as a mess report, but
  // "->SMPREPX" falls back to stored-object data. "-> Wells" is a query and a bare "->" is not.
  // ">DS:" counts only at the start, so "x>DS:Levels" is no sequence, and the summary table is
  // recognised in lower case. A calculated report is a mess report whatever its source, even an
  // empty one, and none of the other lettered kinds.
  const TCase cases[] = {
      {grfrp_basic, grfcrp_unknown, "->SMPREP", "MB"},
      {grfrp_basic, grfcrp_unknown, "->SMPREP:WAS", "MB"},
      {grfrp_basic, grfcrp_unknown, "->SMPREPX", "S"},
      {grfrp_basic, grfcrp_unknown, "->FILREP", "MB"},
      {grfrp_basic, grfcrp_unknown, "->LOCREP", "MB"},
      {grfrp_basic, grfcrp_unknown, "->INVREP", "MB"},
      {grfrp_basic, grfcrp_unknown, "->UTQREP", "QV"},
      {grfrp_basic, grfcrp_unknown, "->UTQREPX", "S"},
      {grfrp_basic, grfcrp_unknown, "-> Wells", "Q"},
      {grfrp_basic, grfcrp_unknown, "->", "S"},
      {grfrp_basic, grfcrp_unknown, ">DS:Levels", "SD"},
      {grfrp_basic, grfcrp_unknown, "x>DS:Levels", "S"},
      {grfrp_basic, grfcrp_unknown, "%dssumtab", "SU"},
      {grfrp_calculated, grfcrp_unknown, "%DSSUMTAB", "M"},
      {grfrp_basic, grfcrp_unknown, ">DYM:Pumping", "SY"},
      {grfrp_calculated, grfcrp_unknown, "", "M"},
      {grfrp_calculated, grfcrp_Statistic, "->SMPREP", "M"},
  };
  for (const TCase& c : cases) {
    auto report = TVClass_Report::CreateRoot();
    report->SetReportType(c.Type);
    report->SetCalcReportType(c.Calc);
    // A new report is made for each row, so no type or source from an earlier row can influence
    // the predicates.
    report->ReportDataSource()->SetDataSource(S(c.Source));
    const QString t = S(c.True);
    EXPECT_EQ(report->IsMessReport(), t.contains(u'M')) << c.Source;
    EXPECT_EQ(report->IsBasicMessReport(), t.contains(u'B')) << c.Source;
    // This one has no letter of its own: the report must give the same answer as its data source,
    // whichever answer that is.
    EXPECT_EQ(report->CanUseLayerSelections(), report->ReportDataSource()->HasMessReportDesc()) << c.Source;
    EXPECT_EQ(report->IsReportQuery(), t.contains(u'Q')) << c.Source;
    EXPECT_EQ(report->IsReportVOMQuery(), t.contains(u'V')) << c.Source;
    EXPECT_EQ(report->IsSVDataReport(), t.contains(u'S')) << c.Source;
    EXPECT_EQ(report->IsDataSequenceReport(), t.contains(u'D')) << c.Source;
    EXPECT_EQ(report->IsDataSequenceSummaryReport(), t.contains(u'U')) << c.Source;
    EXPECT_EQ(report->IsDynamicMeasurementReport(), t.contains(u'Y')) << c.Source;
    // Derived from two letters: sequences and sequence summaries are handled, dynamic measurements
    // are not. ">DYM:Pumping" has the letters SY, so false is expected here.
    EXPECT_EQ(report->HandleDataSequences(), t.contains(u'D') || t.contains(u'U')) << c.Source;
  }
  auto report = TVClass_Report::CreateRoot();
  // Only the leading ">DS:" is cut off. The second one belongs to the name, so the result is
  // "Levels >DS:x".
  report->ReportDataSource()->SetDataSource(S(">DS:Levels >DS:x"));
  EXPECT_EQ(report->GetReportDataSourceSequenceName(), S("Levels >DS:x"));
  // With text before the prefix there is no sequence name and the result is empty, while the
  // source itself is kept in full.
  report->ReportDataSource()->SetDataSource(S("x>DS:Levels"));
  EXPECT_EQ(report->GetReportDataSourceSequenceName(), QString());
  EXPECT_EQ(report->ReportDataSource()->FullDataSource(), S("x>DS:Levels"));
}

TEST_F(ReportDefinition, OnlyTheChosenCalculationKindCounts) {
  // Pairs a calculation kind with the predicate that must report it, as a member pointer so that
  // every row can be tried against every predicate.
  struct TCase {
    TGrfCalcReportType Calc;
    bool (TVClass_Report::*Predicate)() const;
  };
  // The four grain kinds share one predicate, so nine rows cover six predicates.
  const TCase cases[] = {{grfcrp_ListCompare, &TVClass_Report::IsListComparison},
                         {grfcrp_Statistic, &TVClass_Report::IsReportStatistic},
                         {grfcrp_YearStatistic, &TVClass_Report::IsReportYearStatistic},
                         {grfcrp_Labor, &TVClass_Report::IsLaborReport},
                         {grfcrp_Plausi, &TVClass_Report::IsPlausiReport},
                         {grfcrp_GrainF, &TVClass_Report::IsReportGrain},
                         {grfcrp_GrainA, &TVClass_Report::IsReportGrain},
                         {grfcrp_GrainMain, &TVClass_Report::IsReportGrain},
                         {grfcrp_GrainFPre, &TVClass_Report::IsReportGrain}};
  for (const TCase& c : cases) {
    auto report = TVClass_Report::CreateRoot();
    // The calculation kind is set while the report is still basic. It must not count yet, and it
    // must still be there when the type changes two lines on.
    report->SetCalcReportType(c.Calc);
    EXPECT_FALSE((report.get()->*c.Predicate)()) << "a basic report is no calculation " << int(c.Calc);
    report->SetReportType(grfrp_calculated);
    // Compares by predicate and not by row: for grfcrp_GrainF all four grain rows expect true and
    // the other five expect false.
    for (const TCase& other : cases)
      EXPECT_EQ((report.get()->*other.Predicate)(), other.Predicate == c.Predicate) << int(c.Calc);
  }
}

TEST_F(ReportDefinition, StoredFormsLoadBackEqual) {
  auto report = TVClass_Report::CreateRoot();
  // The values set from here on mostly differ from the defaults, for example 35 against a left
  // margin of 20, so that a property lost on the way shows up as a difference.
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Statistic);
  report->SetPluginName(S("plug"));
  report->ReportLayout()->SetLeftMargin(35);
  report->ReportLayout()->SetSinglePageContinue(true);
  report->ReportHeader()->SetHeaderWithoutData(true);
  TVClass_ReportDataSource* source = report->ReportDataSource();
  // The source is stored whole but read in two ways: DataSource() gives "->SMPREP" without the
  // part from the colon on, FullDataSource() gives "->SMPREP:WAS".
  source->SetDataSource(S("->SMPREP:WAS"));
  source->SetMFrameObjIndex(2);
  source->SetSampleGDConnect(sgdc_top);
  source->SetRemoveLinesDistinct(true);
  source->SetAdditionalSortField(S("DEPTH"));
  // %NUMERICPARAM is a placeholder in the macro. Expression() fills it with the default parameter
  // set on the next line, which gives "$WAS:DEPTH$ > 2.5".
  source->TableSelection()->SetExpressionMacro(S("$WAS:DEPTH$ > %NUMERICPARAM"));
  source->TableSelection()->SetSelectorDefaultParam(S("2.5"));
  // A new report already has one column, so the added one has index 1 and the count checked after
  // loading is 2.
  TVClass_ReportColParams* params = report->ReportCols()->AddColumn()->GetColParams();
  params->SetColumnTitle(S("Depth"));
  params->PictureBarCodeOptions()->SetRotationAngle(900);
  // This property and some others set above, such as the sort field and the sample connection,
  // have no check of their own below; only the byte comparison covers them.
  params->SetLineFromOtherColumn(0);
  params->SetUseLineFromOtherColumn(true);
  // Taken once before the loop, so all three forms are measured against the same bytes.
  const QByteArray original = Stored(*report);
  // Form 0 goes through the Reloaded helper, form 1 through class XML and form 2 through class
  // JSON.
  for (int form = 0; form < 3; ++form) {
    auto back = TVClass_Report::CreateRoot();
    if (form == 0) back = Reloaded(*report);
    else if (form == 1) back->LoadFromClassXMLString(report->SaveToClassXMLString());
    else back->LoadFromClassJSONString(report->SaveToClassJSONString());
    // The copy is streamed again whatever form it came from, so XML and JSON must carry everything
    // that the stream writes.
    EXPECT_EQ(Stored(*back), original) << "form " << form;
    EXPECT_TRUE(back->IsReportStatistic()) << form;
    EXPECT_EQ(back->PluginName(), S("plug"));
    EXPECT_EQ(back->ReportLayout()->LeftMargin(), 35);
    EXPECT_EQ(back->ReportDataSource()->DataSource(), S("->SMPREP"));
    EXPECT_EQ(back->ReportDataSource()->FullDataSource(), S("->SMPREP:WAS"));
    EXPECT_EQ(back->ReportDataSource()->MFrameObjIndex(), 2);
    EXPECT_EQ(back->ReportDataSource()->TableSelection()->Expression(), S("$WAS:DEPTH$ > 2.5"));
    // Must stop the test on a wrong count, because the next lines access column 1.
    ASSERT_EQ(back->ReportCols()->Count(), 2);
    EXPECT_EQ(back->ReportCols()->Column(1)->GetColParams()->ColumnTitle(), S("Depth"));
    EXPECT_EQ(back->ReportCols()->Column(1)->GetColParams()->PictureBarCodeOptions()->CXRotationAngle(), raPlus90);
  }
  // The property 14 of the data source carries its own type name in the class JSON.
  EXPECT_TRUE(report->SaveToClassJSONString().contains(S("\"MFrameObjIndex\": 2")));
}

TEST_F(ReportDefinition, LoadRulesOfTheHeader) {
  // Grain-size reports never draw a column-title header, whatever was stored.
  for (TGrfCalcReportType calc : {grfcrp_GrainF, grfcrp_GrainA, grfcrp_GrainMain, grfcrp_GrainFPre, grfcrp_Statistic}) {
    // grfcrp_Statistic is the control row: it stores the same header setting and must get it back,
    // which shows that the rule depends on the grain kinds and not on every calculation.
    auto report = TVClass_Report::CreateRoot();
    report->SetReportType(grfrp_calculated);
    report->SetCalcReportType(calc);
    // Set explicitly so that the stored value is true and a false after loading can come only from
    // the load rule.
    report->ReportHeader()->SetDrawHeader(true);
    EXPECT_EQ(Reloaded(*report)->ReportHeader()->DrawHeader(), calc == grfcrp_Statistic) << int(calc);
  }
  // A report stored with columns before headers existed gets a header that draws nothing;
  // without columns in the file too, the header keeps its default.
  auto report = TVClass_Report::CreateRoot();
  // Only the header is removed. The one column of a new report is still in the JSON, which makes
  // this the case of columns without a header.
  EXPECT_FALSE(LoadedWithJSON(*report, [](QJsonObject& r) { r.remove(u"ReportHeader"); })->ReportHeader()->DrawHeader());
  // With the columns gone as well, the rule for older files does not apply and the header default,
  // true, remains.
  auto neither = LoadedWithJSON(*report, [](QJsonObject& r) {
    r.remove(u"ReportHeader");
    r.remove(u"ReportCols");
  });
  EXPECT_TRUE(neither->ReportHeader()->DrawHeader());
}

TEST_F(ReportDefinition, DataSourceDefaultsAndQuestions) {
  auto report = TVClass_Report::CreateRoot();
  // The pointer is const, so this block can only ask questions and cannot alter the defaults it
  // checks.
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  EXPECT_TRUE(source->UseDistinctInQuery());
  EXPECT_TRUE(source->InterpretSymbolValues());
  EXPECT_TRUE(source->AdditionalSortFieldSortUp());
  EXPECT_FALSE(source->RemoveDuplicateLines());
  EXPECT_FALSE(source->RemoveLinesDistinct());
  EXPECT_EQ(source->MFrameObjIndex(), 0);
  EXPECT_EQ(source->SampleGDConnect(), sgdc_all);
  ASSERT_NE(source->ReportLineOptions(), nullptr);
  // The line options must point back to the data source that owns them, not to the report above
  // it.
  EXPECT_EQ(source->ReportLineOptions()->ParentVardok, source);
  EXPECT_TRUE(source->CanUseObjectIDQuery());

  struct TCase {
    TGrfReportType Type;
    TGrfCalcReportType Calc;
    const char* Source;
    bool Statistic, BaseAndQuery, Year, ObjectIDQuery;
  };
  // The base-and-query answer needs a statistic over a plain type such as "WAS"; an empty source
  // or one starting with "->" gives false. The object ID query is allowed for "WAS" in a basic
  // report, but not for the same source in either calculated kind, nor for "-> Wells".
  const TCase cases[] = {
      {grfrp_calculated, grfcrp_Statistic, "", true, false, false, false},
      {grfrp_calculated, grfcrp_Statistic, "WAS", true, true, false, false},
      {grfrp_calculated, grfcrp_Statistic, "->SMPREP", true, false, false, false},
      {grfrp_calculated, grfcrp_YearStatistic, "WAS", false, false, true, false},
      {grfrp_basic, grfcrp_unknown, "-> Wells", false, false, false, false},
      {grfrp_basic, grfcrp_unknown, "WAS", false, false, false, true},
  };
  for (const TCase& c : cases) {
    auto r = TVClass_Report::CreateRoot();
    r->SetReportType(c.Type);
    r->SetCalcReportType(c.Calc);
    r->ReportDataSource()->SetDataSource(S(c.Source));
    EXPECT_EQ(r->ReportDataSource()->IsReportStatistic(), c.Statistic) << c.Source;
    EXPECT_EQ(r->ReportDataSource()->IsReportBaseAndQueryStatistic(), c.BaseAndQuery) << c.Source;
    EXPECT_EQ(r->ReportDataSource()->IsReportYearStatistic(), c.Year) << c.Source;
    EXPECT_EQ(r->ReportDataSource()->CanUseObjectIDQuery(), c.ObjectIDQuery) << c.Source;
  }
  // Without a report above it a data source answers no report question.
  auto alone = TVClass_ReportDataSource::CreateRoot();
  // Under a new report CanUseObjectIDQuery() was true, here it is false: the answers depend on the
  // parent report and not on the data source alone.
  EXPECT_FALSE(alone->IsReportStatistic());
  EXPECT_FALSE(alone->IsReportYearStatistic());
  EXPECT_FALSE(alone->CanUseObjectIDQuery());

  // The selection summary: post-selection first, only when it has an expression.
  auto r = TVClass_Report::CreateRoot();
  QStringList summary;
  // Asked before any expression is set: nothing may be added, not even an empty entry.
  r->ReportDataSource()->GetSummarySelectorList(summary);
  EXPECT_TRUE(summary.isEmpty());
  r->ReportDataSource()->TableSelection()->SetExpressionMacro(S("$WAS:CL$ > 2"));
  // The same list is passed again. It was just checked to be empty, so the exact comparison below
  // sees one entry from this call.
  r->ReportDataSource()->GetSummarySelectorList(summary);
  EXPECT_EQ(summary, QStringList{S("$WAS:CL$ > 2")});
}

TEST_F(ReportDefinition, OldDefinitionsRemovingDuplicatesInAllColumnsRemoveDuplicateLines) {
  // Second is the duplicate flag of the second column, the first column always has it.
  // StoredProperty tells whether the file keeps RemoveDuplicateLines, and Lines is the value
  // expected for it after loading.
  struct TCase {
    const char* Name;
    bool Second;
    bool StoredProperty;
    bool Lines;
  };
  // Row one has the flag in both columns and no stored option, so loading turns it into the line
  // option. In row two one column lacks the flag, so nothing is converted. In row three the file
  // stores the option as false, and that value wins although both columns have the flag.
  for (const TCase& c : {TCase{"all columns, old file", true, false, true}, TCase{"one column without", false, false, false},
                         TCase{"a file that stores the option", true, true, false}}) {
    auto report = TVClass_Report::CreateRoot();
    TVClass_ReportCols* columns = report->ReportCols();
    columns->Column(0)->GetColParams()->SetRemoveDuplicateEntrys(true);
    columns->AddColumn()->GetColParams()->SetRemoveDuplicateEntrys(c.Second);
    auto loaded = LoadedWithJSON(*report, [&](QJsonObject& r) {
      // Leaves the JSON as it was saved, with the option present at its default of false.
      if (c.StoredProperty) return;
      // Again a copy of a nested object: without the insert below, the removal would be lost and
      // the file would still contain the option.
      QJsonObject source = r.value(u"ReportDataSource").toObject();
      source.remove(u"RemoveDuplicateLines");
      r.insert(u"ReportDataSource", source);
    });
    EXPECT_EQ(loaded->ReportDataSource()->RemoveDuplicateLines(), c.Lines) << c.Name;
    // The conversion moves the setting: where the line option was switched on, the flag of the
    // column is cleared; otherwise it stays as stored.
    EXPECT_EQ(loaded->ReportCols()->Column(0)->GetColParams()->RemoveDuplicateEntrys(), !c.Lines) << c.Name;
    // Row one gives true && !true, so false, because the flags were cleared. Row two is false
    // since the second column never had it. Only row three, true && !false, keeps the flag on all
    // columns.
    EXPECT_EQ(loaded->ReportCols()->RemoveDuplicateEntrysOnAllCols(), c.Second && !c.Lines) << c.Name;
  }
}

TEST_F(ReportDefinition, UsedDataTypesAndQueryFields) {
  auto report = TVClass_Report::CreateRoot();
  // Fields are written between dollar signs inside ordinary text; the trailing "m" must not
  // disturb finding them.
  report->ReportCols()->Column(0)->GetTextParams()->SetText(S("$WAS:DEPTH$ m"));
  // Covers two spellings at once: a lower-case field, expected as "GWA.LEVEL", and a field without
  // a type, expected as plain "NAME".
  report->ReportCols()->AddColumn()->GetTextParams()->SetText(S("$gwa:level$ $NAME$"));
  report->ReportDataSource()->TableSelection()->SetExpressionMacro(S("$LAB:PH$ > 7"));
  QStringList types;
  // Types are collected from two places: LAB occurs only in the selection expression, WAS only in
  // a column text.
  report->GetUsedDatTypes(types);
  EXPECT_TRUE(types.contains(S("LAB")));
  EXPECT_TRUE(types.contains(S("WAS")));
  QStringList fields;
  report->AddQueryFieldNames(fields);
  // The colon of the text form becomes a dot in the query name, so "$LAB:PH$" is looked up as
  // "LAB.PH". Only presence is checked here, not order or further entries.
  for (const char* f : {"WAS.DEPTH", "GWA.LEVEL", "NAME", "LAB.PH"}) EXPECT_TRUE(fields.contains(S(f))) << f;
  // The columns of a calculation other than the statistic ask for no fields.
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Labor);
  // The names from the first call must go, or the exact comparison below could not tell them from
  // what this call adds.
  fields.clear();
  report->AddQueryFieldNames(fields);
  // The column fields are gone, but the field of the table selection is still needed, so it is the
  // one name left.
  EXPECT_EQ(fields, QStringList{S("LAB.PH")});
}

namespace {

// A tree control that keeps, for each shown object, the object it was shown under.
class TShownParts : public TNullTreeViewHandler {
 public:
  std::vector<std::pair<TV_Vardok*, TV_Vardok*>> Shown;  // object, parent object

  // The objects shown directly under AParent, in order.
  std::vector<TV_Vardok*> Under(const TV_Vardok* AParent) const {
    // Matches direct parents by address and keeps the order of the Add calls, so grandchildren are
    // left out and the result can be compared as an ordered list.
    std::vector<TV_Vardok*> result;
    for (const auto& [object, parent] : Shown)
      if (parent == AParent) result.push_back(object);
    return result;
  }
  // A node is its object.
  void* Add(TV_Vardok* AObject, void* AParentNode, void*, const QString&, const QString&, qint32, qint32,
            bool) override {
    // The cast back from void* is valid because every node handed out by this class is a TV_Vardok
    // pointer, returned below.
    Shown.emplace_back(AObject, static_cast<TV_Vardok*>(AParentNode));
    // The tree code passes this value back as the parent node of the children, which is how an
    // object and its parent can be paired without a separate node type.
    return AObject;
  }
};

}  // namespace

TEST_F(ReportDefinition, TheEditorTreeShowsThePartsOfTheKindWithTheFootersWhereTheyCount) {
  using R = TVClass_Report;
  using TParts = std::vector<TV_Vardok*>;
  // Calc is a plain number so that a row can also hold 10, a value given without an enumerator.
  // Expected is a function, since the child objects to compare with exist only once the report of
  // the row has been created.
  struct TCase {
    TGrfReportType Type;
    quint8 Calc;
    TParts (*Expected)(const R&);
  };
  // The order inside each list matters as much as its content. Footers appear for the basic report
  // and the statistic only, and the basic report shows ReportColsDef() where the calculated kinds
  // that show columns use ReportCols(). Kinds without a known combination show no parts at all.
  const TCase cases[] = {
      {grfrp_basic, grfcrp_unknown,
       [](const R& r) -> TParts {
         return {r.ReportDataSource(), r.ReportColsDef(), r.ReportHeader(), r.ReportTopFooter(),
                 r.ReportBottomFooter(), r.ReportLayout()};
       }},
      {grfrp_calculated, grfcrp_ListCompare,
       [](const R& r) -> TParts {
         return {r.ReportDataSource(), r.ListComparison(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()};
       }},
      {grfrp_calculated, grfcrp_Statistic,
       [](const R& r) -> TParts {
         return {r.ReportDataSource(), r.ReportStat(),         r.ReportCols(),  r.ReportHeader(),
                 r.ReportTopFooter(),  r.ReportBottomFooter(), r.ReportLayout()};
       }},
      {grfrp_calculated, grfcrp_YearStatistic,
       [](const R& r) -> TParts { return {r.ReportDataSource(), r.ReportYearStat(), r.ReportLayout()}; }},
      {grfrp_calculated, grfcrp_Labor,
       [](const R& r) -> TParts {
         return {r.ReportDataSource(), r.ReportLabor(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()};
       }},
      {grfrp_calculated, grfcrp_Plausi,
       [](const R& r) -> TParts {
         return {r.ReportDataSource(), r.PlausiCalculator(), r.ReportCols(), r.ReportHeader(), r.ReportLayout()};
       }},
      {grfrp_calculated, grfcrp_GrainF, [](const R& r) -> TParts { return {r.ReportGrainConfigF(), r.ReportLayout()}; }},
      {grfrp_calculated, grfcrp_GrainA, [](const R& r) -> TParts { return {r.ReportGrainConfigA(), r.ReportLayout()}; }},
      {grfrp_calculated, grfcrp_GrainMain,
       [](const R& r) -> TParts { return {r.ReportGrainConfigMain(), r.ReportLayout()}; }},
      {grfrp_calculated, grfcrp_GrainFPre,
       [](const R& r) -> TParts { return {r.ReportGrainConfigFPre(), r.ReportLayout()}; }},
      {grfrp_calculated, grfcrp_unknown, [](const R&) -> TParts { return {}; }},
      {grfrp_calculated, 10, [](const R&) -> TParts { return {}; }},
      {TGrfReportType(2), grfcrp_unknown, [](const R&) -> TParts { return {}; }},
  };
  for (const TCase& c : cases) {
    // Locals are destroyed in reverse order, so the report goes first and can still reach the
    // handler it was shown in.
    TShownParts tree;  // outlives the shown report
    auto report = TVClass_Report::CreateRoot();
    report->SetReportType(c.Type);
    report->SetCalcReportType(TGrfCalcReportType(c.Calc));
    report->TreeViewUI_AddRootClassTree(&tree);
    // Guards the front() call on the next line, which is undefined for an empty vector.
    ASSERT_FALSE(tree.Shown.empty());
    EXPECT_EQ(tree.Shown.front().first, report.get());
    // Compares the addresses of the objects and their order. For the rows with an empty list only
    // the root itself may have been shown, with nothing directly under it.
    EXPECT_EQ(tree.Under(report.get()), c.Expected(*report)) << int(c.Type) << "/" << int(c.Calc);
  }
  // The two footers are the stored children 17 (above the data) and 16 (below it).
  TShownParts tree;
  auto report = TVClass_Report::CreateRoot();
  report->TreeViewUI_AddRootClassTree(&tree);
  const TParts shown = tree.Under(report.get());
  // The indexes 3 and 4 below are valid only for the full list of a basic report: source, columns,
  // header, two footers, layout.
  ASSERT_EQ(shown.size(), 6u);
  // Looks the footers up by their stored number instead of by accessor, so swapping the two
  // children would fail here even if the tree still agreed with the accessors.
  EXPECT_EQ(shown[3], report->GetObjectAs<TV_Vardok>(17));
  EXPECT_EQ(shown[4], report->GetObjectAs<TV_Vardok>(16));
  EXPECT_NE(shown[3], shown[4]);
}
