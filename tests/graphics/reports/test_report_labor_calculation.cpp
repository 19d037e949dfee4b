// The laboratory report's grid: analyses in blocks side by side, the laboratory
// details of a value's extension, the captions that run on over columns without one,
// and header lines that go when no parameter line follows them.
#include <gtest/gtest.h>

#include "data/objects/vardok_object.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_labor_lines.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/message_suite.h"

void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

class LaborCalculation : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Report = TVClass_Report::CreateRoot();
    Report->SetReportType(grfrp_calculated);
    Report->SetCalcReportType(grfcrp_Labor);
    Labor = Report->ReportLabor();
    Object = TVClass_VardokObject::Empty_Create();
    Data = TVClass_Table::CreateRoot();
    Data->FieldDefs()->AddField(Q("HYD:CA"), Q("C"), 20, 0, Q("Calcium"));
  }

  // The columns with their texts and widths; the list starts with one column of its own.
  void SetColumns(std::initializer_list<std::pair<const char*, quint16>> AColumns) {
    TVClass_ReportCols* columns = Report->ReportCols();
    columns->FreeAll();
    for (const auto& [text, width] : AColumns) {
      TVClass_ReportCol* column = columns->AddColumn();
      column->GetTextParams()->SetText(Q(text));
      column->GetColParams()->SetColumnWidth(width);
    }
  }

  TVClass_Record* AddAnalysis(const char* ACalcium) {
    TVClass_Record* record = Data->AppendRecord();
    record->SetValue(0, Q(ACalcium));
    return record;
  }

  TVClass_ReportLaborLine* AddParameterLine() {
    TVClass_ReportLaborLine* line = Labor->LaborLines()->AddLine(rplb_MesParam);
    line->LineParam()->SetParameterName(Q("HYD:CA"));
    return line;
  }

  std::unique_ptr<TVClass_VReport> Calculate(bool ARemoveEmptyMeasurementLines = false) {
    return Labor->CreateVReportFromData(Object.get(), Data.get(), 0, QString(), Report->ReportCols(), false,
                                        ARemoveEmptyMeasurementLines, false, 0, nullptr, false);
  }

  // A new calculation appends the result fields again: the fields from AKeep on go first.
  void DropResultFields(qint32 AKeep) {
    QStringList kept;
    for (qint32 i = 0; i < AKeep; ++i) kept << Data->FieldDefs()->FieldDef(i)->Field_Name();
    Data->FieldDefs()->DeleteByNotInFieldList(kept);
  }

  static QStringList Lines(const TVClass_VReport& AGrid) {
    QStringList lines;
    for (qint32 l = 0; l < AGrid.LineCount(); ++l) {
      QStringList cells;
      for (qint32 c = 0; c < AGrid.ColumnCount(); ++c) cells << AGrid.GetCellText(c, l);
      lines << cells.join(u'|');
    }
    return lines;
  }

  std::unique_ptr<TVClass_Report> Report;
  TVClass_ReportLabor* Labor = nullptr;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_Table> Data;
};

TEST_F(LaborCalculation, AnalysesStandSideBySideInBlocksOfTheMultiAnalysesCount) {
  SetColumns({{"$%MESPARAMSHORT$", 10}, {"$%MESPARAMVALUE$", 10}, {"$%MESPARAMVALUE2$", 10}, {"$%MESPARAMUNIT$", 10}});
  AddParameterLine();
  for (const char* value : {"1", "2", "3", "4", "5"}) AddAnalysis(value);
  struct Case {
    bool Show;
    quint16 Count;
    QStringList Lines;
  };
  const Case cases[] = {
      {true, 2, {Q("CA|1|2|"), Q("CA|3|4|"), Q("CA|5||")}},
      // Without the switch every analysis has its line; %MESPARAMVALUE2 stays empty.
      {false, 2, {Q("CA|1||"), Q("CA|2||"), Q("CA|3||"), Q("CA|4||"), Q("CA|5||")}},
  };
  for (const Case& c : cases) {
    DropResultFields(1);
    Labor->SetShowMultiAnalyses(c.Show);
    Labor->SetMultiAnalysesCount(c.Count);
    std::unique_ptr<TVClass_VReport> grid = Calculate();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Lines(*grid), c.Lines) << c.Show;
  }
  // The last block's first record holds the results: no second analysis.
  const qint32 second = Data->FieldDefs()->FindFieldIndex(Q("%MESPARAMVALUE2"));
  ASSERT_GE(second, 0);
  EXPECT_EQ(Data->GetRecord(4)->GetValue(Data->FieldDefs()->FindFieldIndex(Q("%MESPARAMVALUE"))), Q("5"));
}

TEST_F(LaborCalculation, AValueExtensionGivesTheLaboratoryDetails) {
  SetColumns({{"$%MESPARAMVALUE$", 10}, {"$%MESPARAMQUALITYFLAG$", 10}, {"$%MESPARAMLABORATORY$", 10},
              {"$%MESPARAMQUANTIFLIMIT$", 10}});
  AddParameterLine();
  TMEMClass_MesValueExtension* first = AddAnalysis("7.5")->GetValueExtWrite(0);
  first->SetQualiFlag(2);
  first->SetMesLaboratory(Q("North lab"));
  first->SetMesSensib(Q("1.5E-7"));
  TMEMClass_MesValueExtension* second = AddAnalysis("8")->GetValueExtWrite(0);
  second->SetQualiFlag(3);
  second->SetMesSensib(Q("0"));
  AddAnalysis("9");

  std::unique_ptr<TVClass_VReport> grid = Calculate();
  ASSERT_NE(grid, nullptr);
  // A zero detection limit leaves the field empty; no extension, no quality flag.
  EXPECT_EQ(Lines(*grid), (QStringList{Q("7.5|2|North lab|0.00000015"), Q("8|3||"), Q("9|||")}));
  const qint32 base = Data->FieldDefs()->FindFieldIndex(Q("%MESPARAMLONG"));
  EXPECT_EQ(Data->GetRecord(0)->GetValue(base + lfp_QualityFlag), Q("2"));
  // The exponent form is written out in the extension itself.
  EXPECT_EQ(first->MesSensib(), Q("0.00000015"));

  // Side by side, a later analysis's details replace the earlier ones, its empty laboratory
  // too; its zero detection limit keeps the earlier one.
  DropResultFields(1);
  Labor->SetShowMultiAnalyses(true);
  Labor->SetMultiAnalysesCount(2);
  grid = Calculate();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Lines(*grid), (QStringList{Q("7.5|3||0.00000015"), Q("9|||")}));
}

TEST_F(LaborCalculation, ACaptionRunsOnOverTheColumnsWithoutOne) {
  SetColumns({{"$%MESPARAMVALUE$", 10}, {"$%MESPARAMVALUE$", 20}, {"$%MESPARAMVALUE$", 30}, {"$%MESPARAMVALUE$", 40}});
  TVClass_ReportLaborLine* line = Labor->LaborLines()->AddLine(rplb_DynamicCaptions);
  line->SetRepeatDynamicCaptions(true);
  line->DynamicCaptions()->AddCaption(Q("Parameter"));
  line->DynamicCaptions()->AddCaption(QString());
  line->DynamicCaptions()->AddCaption(Q("Values"));
  AddParameterLine();
  AddAnalysis("1");

  std::unique_ptr<TVClass_VReport> grid = Calculate();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->LineCount(), 2);
  const struct {
    TVReportCellType Type;
    quint16 Wide;
    const char* Text;
  } cells[] = {{rpct_Simple, 30, "Parameter"}, {rpct_Null, 0, ""}, {rpct_Simple, 70, "Values"}, {rpct_Null, 0, ""}};
  for (qint32 i = 0; i < 4; ++i) {
    const TVClass_VReportCell* cell = grid->GetCell(i, 0);
    ASSERT_NE(cell->CellDesign(), nullptr);
    EXPECT_EQ(cell->CellType(), cells[i].Type) << i;
    EXPECT_EQ(cell->CellDesign()->CellWide(), cells[i].Wide) << i;
    EXPECT_EQ(cell->CellText(), Q(cells[i].Text)) << i;
  }
  EXPECT_EQ(grid->GetCell(0, 0)->LaborCellFlag, vrcf_ReportLaborDynCaptionFixed);
  EXPECT_TRUE(grid->GetCell(0, 0)->IsRepeatDynCaption());
}

TEST_F(LaborCalculation, AnAnalysisRecordIsChosenByTheColumnsValueReference) {
  SetColumns({{"$%MESPARAMVALUE$", 10}, {"$%MESPARAMVALUE2$", 10}, {"$%MESPARAMVALUE1$", 10}});
  TVClass_ReportLaborLine* line = Labor->LaborLines()->AddLine(rplb_DynamicCaptions);
  for (const char* caption : {"Sample $HYD:CA$", "Sample $HYD:CA$", "Sample $HYD:CA$"})
    line->DynamicCaptions()->AddCaption(Q(caption));
  AddParameterLine();
  AddAnalysis("1");
  AddAnalysis("2");
  Labor->SetShowMultiAnalyses(true);
  Labor->SetMultiAnalysesCount(2);
  std::unique_ptr<TVClass_VReport> grid = Calculate();
  ASSERT_NE(grid, nullptr);
  // The second column shows the second analysis; a reference to number 1 has none (the
  // parameter line keeps that macro, for there is no such field).
  EXPECT_EQ(Lines(*grid), (QStringList{Q("Sample 1|Sample 2|"), Q("1|2|$%MESPARAMVALUE1$")}));
}

TEST_F(LaborCalculation, HeaderLinesWithoutAFollowingParameterLineGo) {
  SetColumns({{"$%MESPARAMVALUE$", 10}, {"$%MESPARAMSHORT$", 10}});
  const auto addText = [this](const char* AText, bool ARemove) {
    TVClass_ReportLaborLine* line = Labor->LaborLines()->AddLine(rplb_Text);
    line->LineText()->TextParams()->SetText(Q(AText));
    line->SetRemoveHeaders(ARemove);
  };
  addText("Removable before a page break", true);
  Labor->LaborLines()->AddLine(rplb_NewPage);
  addText("Removable before a parameter", true);
  AddParameterLine();
  addText("Fixed at the end", false);
  addText("Removable at the end", true);

  // Without analyses only the text and page-break lines come, and the removable ones go.
  std::unique_ptr<TVClass_VReport> grid = Calculate();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->LineCount(), 2);
  EXPECT_EQ(grid->GetCell(0, 0)->CellType(), rpct_NewPage);
  EXPECT_EQ(grid->GetCell(0, 0)->LaborCellFlag, vrcf_ReportLaborNewPageFixed);
  EXPECT_EQ(grid->GetCellText(0, 1), Q("Fixed at the end"));

  AddAnalysis("4");
  DropResultFields(1);
  grid = Calculate();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(Lines(*grid), (QStringList{QString(u'|'), Q("Removable before a parameter|"), Q("4|CA"),
                                       Q("Fixed at the end|")}));
  EXPECT_EQ(grid->GetCell(0, 1)->CellType(), rpct_SimpleBottomWide);
  EXPECT_EQ(grid->GetCell(1, 1)->CellType(), rpct_Null);
}

TEST_F(LaborCalculation, EmptyParameterLinesGoOnlyWhenAsked) {
  SetColumns({{"P$%MESPARAMSHORT$", 10}, {"$%MESPARAMVALUE$", 10}, {"$%MESPARAMVALUE2$", 10}});
  Data->FieldDefs()->AddField(Q("HYD:MG"), Q("C"), 20, 0, Q("Magnesium"));
  AddParameterLine();
  Labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:MG"));
  Labor->LaborLines()->AddLine(rplb_MesParam)->LineParam()->SetParameterName(Q("HYD:NA"));
  AddAnalysis("1");
  AddAnalysis("2")->SetValue(1, Q("6"));
  Labor->SetShowMultiAnalyses(true);
  Labor->SetMultiAnalysesCount(2);
  struct Case {
    bool RemoveEmpty;
    QStringList Lines;
  };
  // A missing field still gives its line; magnesium has a value in the second analysis only.
  const Case cases[] = {{false, {Q("PCA|1|2"), Q("PMG||6"), Q("P||")}}, {true, {Q("PCA|1|2"), Q("PMG||6")}}};
  for (const Case& c : cases) {
    DropResultFields(2);
    std::unique_ptr<TVClass_VReport> grid = Calculate(c.RemoveEmpty);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Lines(*grid), c.Lines) << c.RemoveEmpty;
  }
}

TEST_F(LaborCalculation, TheValueFieldsCompareAsNumbersInTheCellDesigns) {
  SetColumns({{"$%MESPARAMVALUE$", 10}});
  TVClass_VReportCellDesign* design = Report->ReportCols()->Column(0)->CellDesigns()->AddDesign();
  design->SetCellConditionType(tcd_recordcondition);
  design->SetCondition(Q("$%MESPARAMVALUE$ > 5"));
  AddParameterLine();
  // As texts "10" would sort before "5".
  for (const char* value : {"10", "3"}) AddAnalysis(value);
  std::unique_ptr<TVClass_VReport> grid = Calculate();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->LineCount(), 2);
  EXPECT_NE(grid->GetCell(0, 0)->CellDesign(), nullptr);
  EXPECT_EQ(grid->GetCell(0, 1)->CellDesign(), nullptr);
  // Afterwards the result fields are texts again.
  const TVClass_FieldDef* value = Data->FieldDefs()->FindFieldDef(Q("%MESPARAMVALUE"));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Field_Type(), Q("C"));
  EXPECT_EQ(value->Field_Len(), 254);
}

TEST_F(LaborCalculation, NoTableOrNoColumnsGiveNoGrid) {
  EXPECT_EQ(Labor->CreateVReportFromData(Object.get(), nullptr, 0, QString(), Report->ReportCols(), false, false,
                                         false, 0, nullptr, false),
            nullptr);
  Report->ReportCols()->FreeAll();
  EXPECT_EQ(Calculate(), nullptr);
}

}  // namespace
