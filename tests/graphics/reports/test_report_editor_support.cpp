// What a report element answers the editors and the quick view: the selection lists of
// data sources with and without a bound borehole, the parameter trees, the part opened
// first, and the quick-view settings of list comparisons and measurement programs.

#include <gtest/gtest.h>

#include "graphics/reports/report_cells.h"

#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/quick_view_reports.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/reports/table_selection.h"
#include "data/queries/selectors.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/sections/frames/object_frames.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/node_tree.h"
#include "report_pool_fixture.h"
#include "support/gui_test_main.h"
#include "support/well_design_object.h"

namespace {

// Reads the literal as UTF-8, so expected texts compare as QStrings with what the element returns.
QString S(const char* AText) { return QString::fromUtf8(AText); }

// The caption of a list line (after the image index and the tab).
QString Caption(const QString& ALine) { return ALine.section(u'\t', 1); }

// Keeps the order and the number of lines, so positions found in the result are those of the list
// itself. A line "5<tab>Soil [X]" gives "Soil [X]"; one without a tab gives an empty caption.
QStringList Captions(const QStringList& AList) {
  QStringList result;
  for (const QString& line : AList) result << Caption(line);
  return result;
}

// Each test has one report element in a frame and starts without a bound borehole. A test asks the
// element in that state first and then calls Request, which binds borehole 1, before it asks for
// anything that depends on an object. The kind of report is switched on the same element within a
// test.
class ReportEditorSupport : public TReportPoolTest {
 protected:
  // The type hook is assigned before the base SetUp runs, so that it is in place for whatever that
  // sets up; the element is added after it.
  void SetUp() override {
    // The borehole type gets the tables of a well construction, casings (type 6) among them.
    Pool.ExtendTypes = [this](TVClass_ObjectTypeDefinitions& ADefs) {
      // The lambda captures the fixture, so Pool.Syslib is read when the hook runs and not when it
      // is assigned.
      well_design::AddConstructionToBoreholeType(Pool.Syslib, ADefs);
    };
    TReportPoolTest::SetUp();
    Element = AddFrameReport(QRect(100, 100, 1900, 2500), QRect(200, 200, 1600, 2200));
  }

  // Reads through Element, so it can be used from the end of SetUp on.
  TVClass_Report* Definition() const { return Element->Report(); }

  // Sets both values: the kind is the second half of the choice and the report type has to say
  // "calculated" as well. No helper leads back to a basic report, so the tests check the basic one
  // first.
  void MakeCalculated(TGrfCalcReportType AKind) {
    Definition()->SetReportType(grfrp_calculated);
    Definition()->SetCalcReportType(AKind);
  }

  // Asks for list 1, the data sources, into a new list on each call, so entries from an earlier
  // kind of report cannot remain in the answer.
  QStringList DataSourceList() {
    QStringList list;
    Element->TabList_AddListItems(Definition()->ReportDataSource(), 1, list);
    return Captions(list);
  }

  // Set at the end of SetUp; the fixture does not delete it.
  TVClass_DrawReport* Element = nullptr;
};

// Compared as a whole entry, the descriptor in brackets included. It is built before main runs,
// which works because S only converts a literal and needs no message table.
const QString kQueryEntry = S("Object manager query [->UTQREP]");

}  // namespace

// There is no Request in this test, so the element has no object to take tables from.
TEST_F(ReportEditorSupport, WithoutABoundObjectTheListsOfferOnlyTheEntriesThatNeedNone) {
  // Message 2715 is also the hint BuildParameterTree gives while no object is bound.
  EXPECT_EQ(Element->TabList_GetInfoHint(1), GetMsgText(2715));
  const struct {
    const char* Name;
    bool Calculated;
    // Number of the message that stands in parentheses as the first entry: 1038 for a basic
    // report, 3343 for a calculated one.
    quint16 First;
  } cases[] = {{"basic", false, 1038}, {"list comparison", true, 3343}, {"statistic", true, 3343}};
  // The basic case has to stay first, since MakeCalculated changes the shared definition for the
  // cases after it.
  for (const auto& c : cases) {
    // The name also selects the kind: "statistic" gives grfcrp_Statistic and another calculated
    // case gives grfcrp_ListCompare, so renaming a case can change what is tested.
    if (c.Calculated) MakeCalculated(QString::fromLatin1(c.Name) == u"statistic" ? grfcrp_Statistic : grfcrp_ListCompare);
    const QStringList list = DataSourceList();
    // Stops here on an empty list, because first() needs at least one entry.
    ASSERT_FALSE(list.isEmpty()) << c.Name;
    EXPECT_EQ(list.first(), u'(' + GetMsgText(c.First) + u')') << c.Name;
    EXPECT_TRUE(list.contains(kQueryEntry)) << c.Name;
    // "[ABRT" opens the descriptors of the piezometers, which the next test finds once a borehole
    // is bound.
    for (const QString& entry : list) EXPECT_FALSE(entry.contains(S("[ABRT"))) << c.Name << ": " << entry.toStdString();
  }
  // The object-id query lists the frame's query data sources only.
  QStringList queries;
  // List 12 is asked from the same data source as list 1 above, and it must leave out the object
  // manager entry that list 1 contains.
  Element->TabList_AddListItems(Definition()->ReportDataSource(), 12, queries);
  EXPECT_FALSE(Captions(queries).contains(kQueryEntry));
}

// The entries are checked by their position as well as by their presence, because the list is
// built in sections: first entry, tables with the piezometers among them, then the query entry.
TEST_F(ReportEditorSupport, ABoundBoreholeOffersItsTablesAndPiezometers) {
  Request({Id(1)});
  // The object and its loaded form are asserted one after the other, as the second check reads
  // through the first.
  ASSERT_NE(Element->DATA_GetObject(), nullptr);
  ASSERT_NE(Element->DATA_GetObject()->LoadedObject, nullptr);
  const QStringList list = DataSourceList();
  ASSERT_FALSE(list.isEmpty());
  EXPECT_EQ(list.first(), u'(' + GetMsgText(1038) + u')');
  // Looks for the complete caption. A missing entry gives -1, which the next assertion catches
  // before the position is used.
  const qsizetype query = list.indexOf(kQueryEntry);
  ASSERT_GE(query, 0);
  // The object's tables come between the first entry and the query entry.
  EXPECT_GT(query, 2);
  // Collected in list order, so the comparison by index below also checks that the piezometers are
  // numbered upwards.
  QStringList piezometers;
  for (const QString& entry : list)
    if (entry.contains(S("[ABRT"))) piezometers << entry;
  // The loop reads nine elements by index, so the size has to be right before it starts.
  ASSERT_EQ(piezometers.size(), 9);
  // arg replaces both places of %1: n = 3 gives " 3 [ABRT0003]" after the message text. It works
  // on the literal alone, so the message is not searched for place markers. The three fixed zeros
  // make four digits because n has one digit.
  for (qint32 n = 1; n <= 9; ++n) EXPECT_EQ(piezometers[n - 1], GetMsgText(3248) + S(" %1 [ABRT000%1]").arg(n));
  // They follow the casing table of type 6 and come before the data sequences.
  const qsizetype first = list.indexOf(piezometers.first());
  // One other entry may stand between the casing table and the first piezometer, so the two places
  // before it are accepted. The second place is read only when the first does not match.
  EXPECT_TRUE(list[first - 1].endsWith(S("[WDWEL]")) || list[first - 2].endsWith(S("[WDWEL]")))
      << list[first - 1].toStdString();
  // A missing summary entry would have position -1 and fail here too, so the check covers presence
  // as well as order.
  EXPECT_LT(first, list.indexOf(GetMsgText(4363) + S(" [%DSSUMTAB]")));
  // A basic report offers the data-sequence summary, a calculated one does not.
  const QString summary = GetMsgText(4363) + S(" [%DSSUMTAB]");
  // Uses the list taken while the report was still basic; the calculated kinds below need a new
  // list each.
  EXPECT_TRUE(list.contains(summary));
  MakeCalculated(grfcrp_Statistic);
  EXPECT_FALSE(DataSourceList().contains(summary));
  MakeCalculated(grfcrp_ListCompare);
  // The borehole is still bound here, so it is the kind of report that removes the piezometers and
  // changes the first entry.
  const QStringList calculated = DataSourceList();
  EXPECT_EQ(calculated.first(), u'(' + GetMsgText(3343) + u')');
  for (const QString& entry : calculated) EXPECT_FALSE(entry.contains(S("[ABRT"))) << entry.toStdString();
}

// The expected part is compared by address, so it has to be the very object the definition owns
// and not an equal one.
TEST_F(ReportEditorSupport, TheEditorOpensThePartTheReportKindUses) {
  EXPECT_EQ(Element->TreeViewUI_DefaultClass(), Definition()->ReportCols());
  // Where the columns come from decides the part for a basic report: its own columns by default,
  // the column definitions once they are taken from a data source.
  Definition()->ReportColsDef()->SetColumDefinitionType(rcdft_DataSource);
  EXPECT_EQ(Element->TreeViewUI_DefaultClass(), Definition()->ReportColsDef());
  const struct {
    TGrfCalcReportType Kind;
    // Plain function pointers, to which the lambdas convert because they capture nothing. Their
    // stated return type turns the different part classes into one common pointer type.
    TV_Vardok* (*Part)(TVClass_Report&);
  } cases[] = {
      {grfcrp_unknown, [](TVClass_Report& R) -> TV_Vardok* { return &R; }},
      {grfcrp_ListCompare, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportCols(); }},
      {grfcrp_YearStatistic, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportYearStat(); }},
      {grfcrp_GrainF, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigF(); }},
      {grfcrp_GrainA, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigA(); }},
      {grfcrp_GrainMain, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigMain(); }},
      {grfcrp_GrainFPre, [](TVClass_Report& R) -> TV_Vardok* { return R.ReportGrainConfigFPre(); }},
  };
  // The column definition type set above stays rcdft_DataSource during the loop. A list comparison
  // nevertheless opens its columns, so the calculated kind goes before that setting.
  for (const auto& c : cases) {
    MakeCalculated(c.Kind);
    EXPECT_EQ(Element->TreeViewUI_DefaultClass(), c.Part(*Definition())) << int(c.Kind);
  }
  // Called on the element alone, yet the help numbers are then expected on the definition and its
  // data source too, so the call has to reach the nested parts.
  Element->InitHelp();
  EXPECT_EQ(Element->HelpClassID(), 741);
  EXPECT_EQ(Definition()->HelpClassID(), 755);
  EXPECT_EQ(Definition()->ReportDataSource()->HelpClassID(), 758);
}

// Each call fills a tree of its own, since a tree used twice could hold nodes of an earlier answer
// and the counts would no longer say anything.
TEST_F(ReportEditorSupport, ParameterTreesNeedAnObjectAndNameTheCalculatedValues) {
  TVClass_TextParams* text = TVClass_TextParams::CreateRoot().release();
  // Takes back the object just released, so it is deleted at the end of the test while text stays
  // usable as a plain pointer for the calls below.
  std::unique_ptr<TVClass_TextParams> owner(text);
  auto empty = TVClass_VardokTree::CreateRoot();
  QString hint;
  // True does not mean that parameters were found: without an object the call still returns true,
  // leaves the tree empty and puts the reason into the hint.
  EXPECT_TRUE(Element->BuildParameterTree(text, 1, empty.get(), hint));
  EXPECT_EQ(hint, GetMsgText(2715));
  EXPECT_EQ(empty->Items()->NodeCount(), 0);

  Request({Id(1)});
  auto tree = TVClass_VardokTree::CreateRoot();
  EXPECT_TRUE(Element->BuildParameterTree(text, 1, tree.get(), hint));
  // The group of calculated values is expected at the end, so it is found from the node count and
  // not by a fixed index.
  const TVClass_VardokTreeNode* last = tree->Items()->Node(tree->Items()->NodeCount() - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Text(), GetMsgText(3308) + S("   [CALCPARS]"));
  // Asserted before the first child is read. The group holds the row number and nothing else for
  // an ordinary text.
  ASSERT_EQ(last->Items()->NodeCount(), 1);
  EXPECT_EQ(last->Items()->Node(0)->Text(), GetMsgText(4662) + S("   [%ROWNUMBER]"));
  // The last node is the calculated group, so a count above one proves that other nodes stand
  // before it.
  EXPECT_GT(tree->Items()->NodeCount(), 1) << "the report's own parameters come first";

  // A cell design of a result condition offers the cell's text; one of a record
  // condition the report's parameters.
  auto design = TVClass_VReportCellDesign::CreateRoot();
  // The condition type decides what the tree offers, although the design is a free object that
  // belongs to no column of the report.
  design->SetCellConditionType(tcd_resultcondition);
  auto cell = TVClass_VardokTree::CreateRoot();
  EXPECT_TRUE(Element->BuildParameterTree(design.get(), 1, cell.get(), hint));
  ASSERT_EQ(cell->Items()->NodeCount(), 1);
  EXPECT_EQ(cell->Items()->Node(0)->Text(), GetMsgText(3308) + S("   [CALCPARS]"));
  ASSERT_EQ(cell->Items()->Node(0)->Items()->NodeCount(), 1);
  EXPECT_EQ(cell->Items()->Node(0)->Items()->Node(0)->Text(), GetMsgText(3439) + S("   [%CELLTEXT]"));
  // The same design is asked again with another condition, so the type has to be read at each
  // call.
  design->SetCellConditionType(tcd_recordcondition);
  auto record = TVClass_VardokTree::CreateRoot();
  EXPECT_TRUE(Element->BuildParameterTree(design.get(), 1, record.get(), hint));
  // Guards the access to node 0. The check after it needs only the first node to differ from the
  // group of calculated values.
  ASSERT_GT(record->Items()->NodeCount(), 0);
  EXPECT_NE(record->Items()->Node(0)->Text(), GetMsgText(3308) + S("   [CALCPARS]"));

  // The grain-size configuration names its macros in five groups.
  MakeCalculated(grfcrp_GrainMain);
  auto grain = TVClass_VardokTree::CreateRoot();
  EXPECT_TRUE(Element->BuildParameterTree(Definition()->ReportGrainConfigMain(), 1, grain.get(), hint));
  const struct {
    quint16 Name;
    // Number of macros expected under the group. The five groups share the descriptor [CALCPARS]
    // and differ in their message.
    qint32 Count;
  } groups[] = {{3308, 21}, {5695, 7}, {5413, 7}, {5427, 11}, {5674, 5}};
  ASSERT_EQ(grain->Items()->NodeCount(), 5);
  for (qint32 i = 0; i < 5; ++i) {
    const TVClass_VardokTreeNode* node = grain->Items()->Node(i);
    EXPECT_EQ(node->Text(), GetMsgText(groups[i].Name) + S("   [CALCPARS]"));
    EXPECT_EQ(node->Items()->NodeCount(), groups[i].Count) << i;
  }
  // Group 3 has 11 macros, so index 10 is its last one.
  EXPECT_EQ(grain->Items()->Node(3)->Items()->Node(10)->Text(), GetMsgText(4817) + S("   [%GRAINDensity]"));
}

// The settings are made as roots without a report element, so the values seen are those of the
// classes themselves.
TEST_F(ReportEditorSupport, NewQuickViewSettingsOfReports) {
  auto program = TVClass_QVC_MesProgram::CreateRoot();
  EXPECT_TRUE(program->WithDatTypeSelect);
  EXPECT_TRUE(program->DatType().isEmpty());
  EXPECT_TRUE(program->MesProgram().isEmpty());
  EXPECT_EQ(program->StateIndex, 0);
  EXPECT_EQ(program->GetUserClassName(), GetMsgText(6124));
  auto list = TVClass_QVC_ListComparison::CreateRoot();
  EXPECT_EQ(list->StateIndex, 0);
  EXPECT_EQ(list->GetUserClassName(), GetMsgText(6186));
  // Made by their stored ids, as the graphic's report group declares them.
  EXPECT_EQ(GetVardokClass(450), TVClass_QVC_ListComparison::StaticClass());
  EXPECT_EQ(GetVardokClass(1070), TVClass_QVC_MesProgram::StaticClass());
}

// The settings travel both ways: QView_PrepareConfigClass fills them from the report,
// QView_DoPropChange writes them back. The test follows one list comparison through both and then
// looks at kinds that answer differently.
TEST_F(ReportEditorSupport, TheQuickViewTakesAndGivesBackListAndProgram) {
  auto list = TVClass_QVC_ListComparison::CreateRoot();
  auto program = TVClass_QVC_MesProgram::CreateRoot();
  // A basic report handles neither.
  EXPECT_EQ(Element->QView_IAmQVClassHandler(list.get()), nullptr);
  EXPECT_EQ(Element->QView_IAmQVClassHandler(program.get()), nullptr);

  MakeCalculated(grfcrp_ListCompare);
  // Kept for the whole first half: what the quick view writes back is read through this same
  // pointer.
  TVClass_ListComparisonBase* base = Definition()->ListComparison()->GetBase();
  // Every field gets a text of its own, so a value copied into the wrong field would be noticed.
  base->SetDataType(S("WATER"));
  base->SetListGroup(S("Limits"));
  base->SetListname(S("Drinking water"));
  base->SetParameterSource(S("Standard"));
  EXPECT_EQ(Element->QView_IAmQVClassHandler(list.get()), Element);
  ASSERT_TRUE(Element->QView_PrepareConfigClass(list.get()));
  EXPECT_EQ(list->DataType, S("WATER"));
  EXPECT_EQ(list->ListGroup(), S("Limits"));
  EXPECT_EQ(list->Listname(), S("Drinking water"));
  // A list comparison takes the program settings too. The flag is true in new settings, so false
  // shows that the call has changed it.
  ASSERT_TRUE(Element->QView_PrepareConfigClass(program.get()));
  EXPECT_FALSE(program->WithDatTypeSelect) << "a list comparison keeps its data type";

  Request({Id(1)});
  list->SetListGroup(S("Soil"));
  list->SetListname(S("Class Z0"));
  // Puts a new laid-out report in place whose address serves as a marker.
  Element->SetGraphicDrawReport(TVClass_GraphicDrawReport::CreateRoot());
  // Used for comparing addresses only; the object behind it may be gone after the change and must
  // not be read.
  const TVClass_GraphicDrawReport* before = Element->GraphicDrawReport();
  Element->QView_DoPropChange(list.get());
  EXPECT_EQ(base->ListGroup(), S("Soil"));
  EXPECT_EQ(base->Listname(), S("Class Z0"));
  EXPECT_NE(Element->GraphicDrawReport(), before) << "the report is calculated anew";

  // The list group and name become the variables 40 and 41 unless set already.
  TLTO_CalculatedLocTypeVars vars;
  // Variable 40 has a value before the call and 41 has none, which shows both sides of the rule:
  // 40 stays "kept", 41 receives the list name written back above.
  vars.SetValue(40, S("kept"));
  Element->INFO_AddMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(40), S("kept"));
  EXPECT_EQ(vars.GetValue(41), S("Class Z0"));

  // A statistic lets the data type be chosen; a laboratory report without programme line
  // reports no change, and nothing is calculated.
  MakeCalculated(grfcrp_Statistic);
  // Set to false by hand, so that the true expected below can only come from the call.
  program->WithDatTypeSelect = false;
  ASSERT_TRUE(Element->QView_PrepareConfigClass(program.get()));
  EXPECT_TRUE(program->WithDatTypeSelect);
  MakeCalculated(grfcrp_Labor);
  program->SetDatType(S("WATER"));
  program->SetMesProgram(S("Standard"));
  // A fresh marker, as above; here the address has to stay the same.
  Element->SetGraphicDrawReport(TVClass_GraphicDrawReport::CreateRoot());
  before = Element->GraphicDrawReport();
  Element->QView_DoPropChange(program.get());
  EXPECT_EQ(Element->GraphicDrawReport(), before);
}

// The data source has two places for selections, the preselection with its selectors and the table
// selection. The quick view sees them as one list and changes them by name.
TEST_F(ReportEditorSupport, QuickViewSelectorsComeFromBothSelections) {
  TVClass_ReportDataSource* source = Definition()->ReportDataSource();
  auto selection = TVClass_QVC_SelectionSelElement::CreateRoot();
  // Nothing allows quick configuration yet, so the element has no selectors and does not handle
  // the selection settings; both answers change further down.
  EXPECT_FALSE(Element->QView_HasQVSelectors());
  EXPECT_EQ(Element->QView_IAmQVClassHandler(selection.get()), nullptr);

  TVClass_Selector* pre = source->PreSelection()->Selectors()->AddSelector();
  pre->SetSelectorName(S("Depth"));
  // The placeholder also fixes the kind of value: this selector takes numbers, the one of the
  // table selection takes texts.
  pre->SetExpressionMacro(S("$DEPTH$ > %NUMERICPARAM"));
  pre->SetSelectorDefaultParam(S("1"));
  pre->SetAllowQuickConfig(true);
  TVClass_TableSelection* table = source->TableSelection();
  table->SetSelectionName(S("Soil"));
  table->SetExpressionMacro(S("$SOIL$ = %STRINGPARAM"));
  table->SetAllowQuickConfig(true);

  // Names and selectors are filled side by side, entry for entry, with the preselection before the
  // table selection.
  QStringList names;
  QList<TV_Vardok*> selectors;
  Element->QView_CollectQVSelectors(names, selectors);
  EXPECT_EQ(names, (QStringList{S("Depth"), S("Soil")}));
  ASSERT_EQ(selectors.size(), 2);
  EXPECT_EQ(selectors[0], pre);
  // The table selection is represented by its inner selector and not by itself.
  EXPECT_EQ(selectors[1], table->Selector());
  EXPECT_EQ(Element->QView_IAmQVClassHandler(selection.get()), Element);

  // Each selection takes the value of its own name; one that does not fit is refused.
  EXPECT_TRUE(Element->QView_SelectorParamChange(S("Soil"), S("Clay")));
  // A text value is put between quotes when it replaces %STRINGPARAM, so Clay becomes 'Clay' in
  // the expression.
  EXPECT_EQ(table->Expression(), S("$SOIL$ = 'Clay'"));
  // The name is found without regard to case: "depth" reaches the selector "Depth".
  EXPECT_TRUE(Element->QView_SelectorParamChange(S("depth"), S("2.5")));
  EXPECT_EQ(pre->SelectorDefaultParam(), S("2.5"));
  // "deep" is no number. The call returns false and the 2.5 set before has to remain.
  EXPECT_FALSE(Element->QView_SelectorParamChange(S("Depth"), S("deep")));
  EXPECT_EQ(pre->SelectorDefaultParam(), S("2.5"));
  EXPECT_FALSE(Element->QView_SelectorParamChange(S("Other"), S("1")));
}

// The tests defined below main run as well, since each registers itself through a static object
// before main starts.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

namespace {

// The element base's data-table boxes over a borehole of the pool, with its layers and
// ground water.
class ElementDataTableBoxes : public TReportPoolTest {
 protected:
  // Sets no type hook, so the borehole type stays as the pool defines it.
  void SetUp() override {
    TReportPoolTest::SetUp();
    Element = AddFrameReport(QRect(100, 100, 1900, 2500), QRect(200, 200, 1600, 2200));
  }
  // The bound borehole, loaded by the frame.
  TVClass_VardokObject* Bound() {
    // Binds the borehole at each call. The result is null when no object is bound or it is not
    // loaded, so callers assert it before use.
    Request({Id(1)});
    const TVClass_LoadedVardokObject* o = Element->DATA_GetObject();
    return o ? o->LoadedObject : nullptr;
  }
  // Works on a copy, so the list of the caller keeps its order. Case is ignored, which is the
  // order expected in the boxes.
  static QStringList Sorted(QStringList AList) {
    AList.sort(Qt::CaseInsensitive);
    return AList;
  }
  TVClass_DrawReport* Element = nullptr;
};

// A function and not a constant, so the message is read while a test runs and not during static
// initialisation.
QString Automatic() { return u'(' + GetMsgText(1038) + u')'; }

}  // namespace

TEST_F(ElementDataTableBoxes, WithoutABoundObjectTheBoxesOfferTheAutomaticChoice) {
  struct Case {
    QString Source;
    QStringList Items;
    qint32 Index;
  };
  for (const Case& c : {Case{QString(), {Automatic()}, 0}, Case{S("GONE"), {Automatic(), S("[GONE]")}, 1}}) {
    TComboBoxLines box;
    Element->SetLogDataTabName(box, c.Source, true, true);
    EXPECT_EQ(box.Items, c.Items) << c.Source.toStdString();
    EXPECT_EQ(box.ItemIndex, c.Index) << c.Source.toStdString();
    // Without an object the answer is message 3142, whatever the name and the line chosen in the
    // box.
    EXPECT_EQ(Element->GetLogDataTabName(box, c.Source), GetMsgText(3142));
  }
  TComboBoxLines wells;
  // The well box treats an unknown value differently: it adds no bracketed line and leaves nothing
  // chosen.
  Element->SetWellDataTabName(wells, S("2"));
  EXPECT_EQ(wells.Items, QStringList{Automatic()});
  EXPECT_EQ(wells.ItemIndex, -1);
}

// The expected names are taken from the object itself, so the test checks how the box combines,
// sorts and selects them and not which tables a borehole has.
TEST_F(ElementDataTableBoxes, TheLogBoxListsTheBoundObjectsTablesAndKeepsAGoneOne) {
  TVClass_VardokObject* bound = Bound();
  ASSERT_NE(bound, nullptr);
  QStringList layers, described, water;
  bound->LAYERS_AddTableNames(layers, false);
  bound->LAYERS_AddTableNames(described, true);
  bound->GWATER_AddTableNames(water);
  ASSERT_FALSE(layers.isEmpty());
  ASSERT_FALSE(water.isEmpty()) << "the borehole type calculates ground water from a table";
  // A negative result means that no automatic calculation was found; one would not be among the
  // table names collected above.
  ASSERT_LT(bound->GWATER_FindAutoCalculation(), 0) << "its ground water is no automatic calculation";
  const QString automaticTable = bound->LAYERS_AutoFindTable();
  ASSERT_FALSE(automaticTable.isEmpty());

  struct Case {
    // The two flags are passed on as the last arguments of SetLogDataTabName.
    bool Described, Water;
    QStringList Names;
  };
  for (const Case& c : {Case{false, false, layers}, Case{true, false, described}, Case{false, true, layers + water},
                        Case{true, true, described + water}}) {
    const std::string what = std::to_string(c.Described) + "/" + std::to_string(c.Water);
    // The automatic line stays in front; layer and ground-water tables are sorted together behind
    // it.
    const QStringList expected = QStringList{Automatic()} + Sorted(c.Names);
    // No name: the first line; the automatic table's line answers for it.
    TComboBoxLines box;
    Element->SetLogDataTabName(box, QString(), c.Described, c.Water);
    EXPECT_EQ(box.Items, expected) << what;
    EXPECT_EQ(box.ItemIndex, 0) << what;
    const QString automaticLine = Element->GetLogDataTabName(box, QString());
    EXPECT_TRUE(automaticLine.endsWith(u'[' + automaticTable + u']')) << what << " " << automaticLine.toStdString();
    EXPECT_TRUE(box.Items.contains(automaticLine)) << what;
    // A table of the object: its line.
    const QString last = expected.last();
    // Takes the text between the last opening bracket and the closing one: "Layers [XY]" gives
    // "XY".
    const QString descriptor = last.mid(last.lastIndexOf(u'[') + 1).chopped(1);
    // The same box is filled again and must show the same lines, so each call replaces the earlier
    // content.
    Element->SetLogDataTabName(box, descriptor, c.Described, c.Water);
    EXPECT_EQ(box.Items, expected) << what;
    EXPECT_EQ(box.ItemIndex, expected.size() - 1) << what;
    EXPECT_EQ(Element->GetLogDataTabName(box, descriptor), last) << what;
    // A table the object no longer has: added in brackets and chosen.
    Element->SetLogDataTabName(box, S("GONE"), c.Described, c.Water);
    // The added line is not sorted in. It stands behind the expected lines, so its index equals
    // their number.
    EXPECT_EQ(box.Items, expected + QStringList{S("[GONE]")}) << what;
    EXPECT_EQ(box.ItemIndex, expected.size()) << what;
    EXPECT_EQ(Element->GetLogDataTabName(box, S("GONE")), S("[GONE]")) << what;
  }
}

// The object gets its version table in steps that build on each other: the structure, its name
// among the core tables of the type, then the table itself with three records.
TEST_F(ElementDataTableBoxes, TheWellBoxListsTheVersionsSortedAndChoosesByTheirId) {
  TVClass_VardokObject* bound = Bound();
  ASSERT_NE(bound, nullptr);
  // The loaded borehole's type keeps well versions from here on: a version register of
  // table kind 26, filled in the object.
  TVClass_ObjectTypeDefinitions* defs = bound->VardokObjectDefinitions();
  ASSERT_NE(defs, nullptr);
  object_test::AddStructure(defs, QStringLiteral("BOREVTI"), QStringLiteral("ASBVTI"), 26, 0,
                            QString::fromUtf16(DefaultBoreholeObjectType));
  TVClass_ObjectType* type = defs->FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType));
  ASSERT_NE(type, nullptr);
  // The structure alone is not tied to the borehole type; the name in its core tables is what the
  // two calls below rely on.
  type->CoreTableNames()->AddString(QStringLiteral("BOREVTI"));
  ASSERT_TRUE(bound->WELL_HasVersions());
  TVClass_Table* versions = bound->TABLES_TableNeeded(26);
  ASSERT_NE(versions, nullptr);
  // Appended in the order of the ids, which differs from the order of the names, so the sorting
  // can be seen.
  for (const auto& [id, name] : {std::pair{"1", "first"}, std::pair{"2", "second"}, std::pair{"3", "Alpha"}}) {
    TVClass_Record* r = versions->AppendObjectRecord();
    r->SetValue(QStringLiteral("INTV"), QString::fromLatin1(id));
    r->SetValue(QStringLiteral("INTVNAME"), QString::fromLatin1(name));
  }
  // Sorted by name: Alpha with id 3 comes first although it was appended last.
  const QStringList expected{Automatic(), S("Alpha [3]"), S("first [1]"), S("second [2]")};
  struct Case {
    const char* Value;
    qint32 Index;
  };
  for (const Case& c : {Case{"", 0}, Case{"2", 3}, Case{"3", 1}, Case{"9", -1}}) {
    TComboBoxLines box;
    Element->SetWellDataTabName(box, QString::fromLatin1(c.Value));
    EXPECT_EQ(box.Items, expected) << c.Value;
    EXPECT_EQ(box.ItemIndex, c.Index) << c.Value;
    EXPECT_EQ(box.Text(), c.Index >= 0 ? expected[c.Index] : QString()) << c.Value;
  }
}
