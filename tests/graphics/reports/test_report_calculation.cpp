// Report elements in object frames over the boreholes of the SQLite pool: the element
// as created, the grid of a table with automatic columns, and the calculation over the
// frame's objects into a laid-out report read back as separated text, once or once per
// LOOP value.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../elements/element_fixtures.h"
#include "core/classes/translation_types.h"
#include "core/process_values.h"
#include "data/databases/database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/selectors.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"
#include "support/pool_layout_fixture.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

TEST(ReportElement, ANewElementIsAnUncalculatedReportOfOnePage) {
  InitElementTests();
  auto element = TVClass_DrawReport::CreateRoot();
  EXPECT_EQ(element->CALC_GetPageCount(), 1);
  EXPECT_FALSE(element->CalcOK);
  EXPECT_EQ(element->GraphicDrawReport(), nullptr);
  EXPECT_FALSE(element->HasPict());
  EXPECT_FALSE(element->CanDrawReport());
  EXPECT_EQ(element->Basic()->Ident(), 45);
  EXPECT_EQ(element->GetUserClassName(), S("Report"));
  element->Basic()->SetElementName(S("Layers"));
  EXPECT_EQ(element->GetUserClassName(), S("Layers"));
  EXPECT_EQ(element->GetObjName(), S("Report"));
  ASSERT_NE(element->LEGEND_GetItems(), nullptr);
  EXPECT_EQ(element->LEGEND_GetItems()->Count(), 0);
  // The stored form brings no calculation back.
  auto copy = TVClass_DrawReport::CreateRoot();
  copy->AssignClass(element.get());
  EXPECT_EQ(copy->GraphicDrawReport(), nullptr);
  EXPECT_EQ(copy->Basic()->Ident(), 45);
  EXPECT_EQ(copy->CALC_GetPageCount(), 1);
}

TEST(ReportElement, FrameQueryNamesFollowARename) {
  InitElementTests();
  struct Case {
    const char* Source;
    const char* OldName;
    const char* NewName;
    const char* After;
    QStringList Listed;
  };
  const Case cases[] = {
      {"->SMPREP", "Q1", "Q2", "->SMPREP", {}},
      {"-> Q1", "Q1", "Q2", "-> Q2", {S("-> Q2")}},
      {"-> Q1", "Q3", "Q4", "-> Q1", {S("-> Q1")}},
      {"-> Q1", "", "Q2", "-> Q1", {S("-> Q1")}},
  };
  for (const Case& c : cases) {
    auto element = TVClass_DrawReport::CreateRoot();
    element->Report()->ReportDataSource()->SetDataSource(S(c.Source));
    QStringList listed;
    element->DATA_HandleFrameQueryNames(S(c.OldName), S(c.NewName), &listed);
    EXPECT_EQ(element->Report()->ReportDataSource()->DataSource(), S(c.After)) << c.Source << " " << c.OldName;
    EXPECT_EQ(listed, c.Listed) << c.Source << " " << c.OldName;
  }
}

TEST(ReportElement, ObjectIdsAreProcessedInGroupsOfOneObject) {
  struct Group {
    QString Project;
    qint32 Location;
    QStringList Ids;
    bool operator==(const Group&) const = default;
  };
  struct Case {
    QStringList Ids;
    std::vector<Group> Groups;
  };
  const Case cases[] = {
      {{S("ABC123000145"), S("ABC123000146"), S("ABC124000317")},
       {{S("ABC123"), 1, {S("ABC123000145"), S("ABC123000146")}}, {S("ABC124"), 3, {S("ABC124000317")}}}},
      // Ids without a location number are left out; they do not split a group.
      {{S("ABC123000145"), S("ABC1230000xy"), S("ABC123ab0146"), S("ABC123000146")},
       {{S("ABC123"), 1, {S("ABC123000145"), S("ABC123000146")}}}},
      // A group ends where the first ten characters change, also when they return.
      {{S("ABC123000145"), S("ABC124000317"), S("ABC123000146")},
       {{S("ABC123"), 1, {S("ABC123000145")}},
        {S("ABC124"), 3, {S("ABC124000317")}},
        {S("ABC123"), 1, {S("ABC123000146")}}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    QStringList ids = c.Ids;
    std::vector<Group> groups;
    GroupReportObjectIDs(ids, [&](const QString& AProject, qint32 ALocation, const QStringList& AIds) {
      groups.push_back({AProject, ALocation, AIds});
    });
    EXPECT_TRUE(groups == c.Groups) << c.Ids.join(u',').toStdString();
    EXPECT_TRUE(ids.isEmpty());
  }
}

class ReportCalculation : public TPoolLayoutTest {
 protected:
  void TearDown() override {
    GlobalAbortFlag = false;
    TPoolLayoutTest::TearDown();
  }

  // A multi-object frame with a report of the layers' depth and soil.
  TVClass_DrawReport* AddLayerReport() {
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
    frame->SetElementRectangle(QRect(100, 100, 1900, 2500));
    frame->Basic()->SetLayer(1);
    auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
    report->SetElementRectangle(QRect(200, 200, 1600, 2200));
    report->Basic()->SetLayer(1);
    report->DATA_DefineCols({S("$DEPTH$"), S("$SOIL$")});
    return report;
  }

  static QStringList Lines(const TVClass_DrawReport& AReport) {
    QStringList lines;
    if (const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport())
      laidOut->GetContentSeparated(lines, u';', true);
    return lines;
  }

};

TEST_F(ReportCalculation, EveryFrameObjectAddsItsLinesInFrameOrder) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1), Id(2), Id(3)});
  // Depths in the field's format, soils by their dictionary texts.
  EXPECT_EQ(Lines(*report), (QStringList{S("1.50;Sand"), S("4.00;Clay"), S("7.00;Gravel"), S("2.00;Made ground"),
                                         S("5.00;Silt"), S("3.00;Sand"), S("3.50;Peat"), S("8.00;Clay")}));
}

TEST_F(ReportCalculation, TheFrameObjectIndexTakesOnlyThatObject) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->ReportDataSource()->SetMFrameObjIndex(2);
  Request({Id(1), Id(2), Id(3)});
  EXPECT_EQ(Lines(*report), (QStringList{S("2.00;Made ground"), S("5.00;Silt")}));
  // An index past the frame's objects leaves the report without lines.
  report->Report()->ReportDataSource()->SetMFrameObjIndex(4);
  report->CreateElementPictures();
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
}

TEST_F(ReportCalculation, APageBreakStartsEveryFurtherObject) {
  TVClass_DrawReport* report = AddLayerReport();
  report->Report()->ReportDataSource()->SetPageBreakOnNewObject(true);
  Request({Id(1), Id(2), Id(3)});
  const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport();
  ASSERT_NE(laidOut, nullptr);
  std::vector<qint32> breaks;
  for (qint32 i = 0; i < laidOut->LineCount(); ++i)
    if (const TVClass_VReportCell* cell = laidOut->GetCell(0, i); cell && cell->CellType() == rpct_NewPage)
      breaks.push_back(i);
  EXPECT_EQ(breaks, (std::vector<qint32>{3, 6}));
  EXPECT_EQ(laidOut->LineCount(), 10);
  EXPECT_EQ(Lines(*report).size(), 8);
}

TEST_F(ReportCalculation, AReportOutsideAnObjectFrameCalculatesNothing) {
  auto* report = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawReport>();
  report->DATA_DefineCols({S("$DEPTH$")});
  Request({Id(1)});
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
  EXPECT_EQ(report->GetDataSourceType(), 0);
}

TEST_F(ReportCalculation, ALoopSelectorGivesTheLinesOfEachValueInOrder) {
  TVClass_DrawReport* report = AddLayerReport();
  TVClass_PreSelection* preSelection = report->Report()->ReportDataSource()->PreSelection();
  TVClass_Selector* selector = preSelection->Selectors()->AddSelector();
  selector->SetSelectorName(S("Soil"));
  selector->SetExpressionMacro(S("$SOIL$ HASLOOP ('T','S','G')"));
  Request({Id(1), Id(2), Id(3)});
  EXPECT_EQ(Lines(*report),
            (QStringList{S("4.00;Clay"), S("8.00;Clay"), S("1.50;Sand"), S("3.00;Sand"), S("7.00;Gravel")}));
  // The pre-selection is as before.
  ASSERT_EQ(preSelection->Selectors()->Count(), 1);
  EXPECT_EQ(preSelection->Selectors()->Selector(0)->ExpressionMacro(), S("$SOIL$ HASLOOP ('T','S','G')"));
  EXPECT_TRUE(preSelection->Selectors()->Selector(0)->SelectorDefaultParam().isEmpty());

  // An abort ends the passes; the pre-selection is put back all the same.
  GlobalAbortFlag = true;
  report->CreateElementPictures();
  GlobalAbortFlag = false;
  EXPECT_EQ(report->GraphicDrawReport(), nullptr);
  EXPECT_EQ(preSelection->Selectors()->Selector(0)->ExpressionMacro(), S("$SOIL$ HASLOOP ('T','S','G')"));
}

TEST_F(ReportCalculation, AutomaticColumnsFollowTheFieldsOfTheTable) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1)});
  TVClass_LoadedVardokObject* loaded = report->DATA_GetObject();
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->LoadedObject, nullptr);

  auto table = TVClass_Table::CreateRoot();
  struct Field {
    const char* Name;
    TVardokFieldType Type;
    const char* Long;
  };
  const Field fields[] = {{"LAY:DEPTH", vardft_Double, "Depth"},
                          {"LAY:SAMPLED", vardft_Date, "Sampled"},
                          {"PHOTO", vardft_Blob, "Photo"},
                          {"LAY:LOGGED", vardft_TimeStamp, "Logged"},
                          {"NAME", vardft_Text, "Name"}};
  for (const Field& f : fields) table->FieldDefs()->AddTypedField(S(f.Name), S(f.Long), f.Type, 20);
  TVClass_Record* record = table->AppendObjectRecord();
  record->SetValue(S("LAY:DEPTH"), S("2.5"));
  record->SetValue(S("NAME"), S("top"));

  TVClass_ReportColsDef* definition = report->Report()->ReportColsDef();
  definition->SetColumDefinitionType(rcdft_DataSource);
  TVClass_ReportColsAutoDef* automatic = definition->ReportColsAutoDef();
  automatic->SetNumericFormat(S(":0.00"));
  struct Case {
    bool RemoveTableNames;
    TReportColsAutoDefHeaderType Header;
    QStringList Titles;
  };
  const Case cases[] = {
      {false, rpcadh_Short, {S("LAY.DEPTH"), S("LAY.SAMPLED"), S("LAY.LOGGED"), S("NAME")}},
      {true, rpcadh_Short, {S("DEPTH"), S("SAMPLED"), S("LOGGED"), S("NAME")}},
      {false, rpcadh_Long, {S("Depth"), S("Sampled"), S("Logged"), S("Name")}},
  };
  for (const Case& c : cases) {
    automatic->SetRemoveTableNames(c.RemoveTableNames);
    automatic->SetAutoDefHeaderType(c.Header);
    std::unique_ptr<TVClass_VReport> grid =
        report->CalcVReportFromTable(loaded->LoadedObject, table.get(), loaded->LoadedObject->GetLanguageID(), nullptr);
    ASSERT_NE(grid, nullptr);
    const TVClass_ReportCols* columns = report->Report()->ReportCols();
    ASSERT_EQ(columns->Count(), 4);
    QStringList titles;
    for (qint32 i = 0; i < columns->Count(); ++i) titles << columns->Column(i)->GetColParams()->ColumnTitle();
    EXPECT_EQ(titles, c.Titles);
    EXPECT_EQ(grid->ColumnCount(), 4);
    EXPECT_EQ(grid->LineCount(), 1);
  }
  const TVClass_ReportCols* columns = report->Report()->ReportCols();
  const quint8 formats[] = {2, 4, 8, 0};
  for (qint32 i = 0; i < 4; ++i) {
    EXPECT_EQ(columns->Column(i)->GetColParams()->CellTextFormat(), formats[i]) << i;
    EXPECT_EQ(columns->Column(i)->GetColParams()->ColumnWidth(), 100);
    EXPECT_TRUE(columns->Column(i)->GetTextParams()->IgnoreDBBackSlash());
  }
  EXPECT_EQ(columns->Column(0)->GetTextParams()->Text(), S("$LAY:DEPTH:0.00$"));
  EXPECT_EQ(columns->Column(3)->GetTextParams()->Text(), S("$NAME$"));

  // An empty table of no particular kind gives no grid.
  auto empty = TVClass_Table::CreateRoot();
  empty->FieldDefs()->AddTextFieldDef(S("NAME"), 20, S("Name"));
  EXPECT_EQ(report->CalcVReportFromTable(loaded->LoadedObject, empty.get(), 0, nullptr), nullptr);
  EXPECT_EQ(report->CalcVReportFromTable(loaded->LoadedObject, nullptr, 0, nullptr), nullptr);
}

TEST_F(ReportCalculation, TheDataSourceKindGivesTheTableTypeOfTheData) {
  TVClass_DrawReport* report = AddLayerReport();
  Request({Id(1)});
  struct Case {
    const char* Source;
    quint8 Type;
    qint32 InvType;
  };
  const Case cases[] = {{"->SMPREP", 9, 9}, {"->filrep", 8, 8}, {"->LOCREP", 1, 1},
                        {"->INVREP", 1, 1}, {"->UTQREP", 0, 1}, {"-> Q1", 0, 1}};
  for (const Case& c : cases) {
    report->Report()->ReportDataSource()->SetDataSource(S(c.Source));
    EXPECT_EQ(report->GetDataSourceType(), c.Type) << c.Source;
    EXPECT_EQ(report->GetDataSourceInvType(), c.InvType) << c.Source;
  }
  // The layer table of the borehole is of type 2.
  report->Report()->ReportDataSource()->SetDataSource(QString());
  EXPECT_EQ(report->GetDataSourceType(), 2);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
