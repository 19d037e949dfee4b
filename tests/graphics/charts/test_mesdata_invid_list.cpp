// The measurement data of a graphic group: each id and data type read from the
// database once, records kept per id, and the description prepared for graphics;
// an element loads through its frame's list.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "../../data/objects/object_fixture.h"
#include "../../model/measurements/measurement_fixture.h"
#include "../elements/element_fixtures.h"
#include "framework/config/vardok_config.h"
#include "core/process_values.h"
#include "model/database/sql_log.h"
#include "data/databases/database.h"
#include "model/database/database_settings.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "data/queries/macro_parser.h"
#include "data/queries/selectors.h"
#include "graphics/charts/chart_kinds.h"
#include "demo_xy_chart.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/elements/scale_params.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grid.h"
#include "graphics/elements/text_params.h"
#include <optional>
#include "graphics/reports/report_stat.h"
#include "model/links/portal_links.h"
#include "framework/persistent/node_tree.h"
#include "graphics/reports/report_year_stat.h"
#include "../../model/dictionaries/unit_system_fixture.h"
#include "model/tables/comparison_lists.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "model/syslib/default_system_library.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/value_check_events.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_generator.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/string_list.h"
#include "graphics/document/graphic.h"
#include "graphics/logs/value_axis.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/charts/model/rose_chart.h"
#include "graphics/elements/user_texts.h"
#include "drawing/user_polyline.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/charts/model/histogram_boxplot.h"
#include "graphics/charts/model/single_charts.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "graphics/charts/model/grain_chart.h"
#include "framework/classes/vardok_rtf.h"
#include <QTextCursor>
#include <QTextDocument>
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "graphics/logs/log_frame.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"
#include "support/render_check.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/elements/graphic_object_link.h"
#include "drawing/font.h"
#include "graphics/sections/frame_query.h"
#include "graphics/charts/calclines/time_line_calc_lines.h"
#include "graphics/timelines/time_line_chart.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "model/database/vdo_database.h"
#include "model/measurements/dynamic_measurement_data.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_structure.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "model/tables/field_defs.h"

namespace {

// A database "A" of the system's collection with the water levels of three
// measuring points, two of one project.
class MesdataList : public MeasurementTest {
 protected:
  void SetUp() override {
    MeasurementTest::SetUp();
    ASSERT_TRUE(FDir.isValid());
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    QFile f(FDir.filePath(Q("a.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto settings = TVClass_DatabaseSettings::CreateRoot();
    settings->SetConnectionString(FDC_DataBase, Q("DriverID=SQLite;Database=") + FDir.filePath(Q("a.db")));
    settings->SaveSettingsFile(config + Q("A.CON"));
    // The first open of an empty database only creates the system tables.
    VardokDatabases()->WebServiceDataBaseNeeded(Q("a"), QString(), QString(), false)->VardokClose();
    Db = VardokDatabases()->WebServiceDataBaseNeeded(Q("a"), QString(), QString(), false);
    ASSERT_NE(Db, nullptr);
    System = MakeTestDescription();
    // Water levels measured along the depth of a measuring point.
    AddTestGroup(*System->DATATYPE_ROOT_FindDataType(Q("GWL")), "POS", {{"DEPTH", "N", 10, "Depth", "m"}});
    System->COMPLEX_PARAMID_RepairAll();
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("GWL")), 0, nullptr, nullptr));
    Store({{"0A12340001PEG000", "1"}, {"0A12340001PEG000", "2"}, {"0A12340002PEG000", "3"}, {"0B56780001PEG000", "4"}});
  }
  void TearDown() override {
    FreeVardokDatabases();
    FreeVardokConfig();
    MeasurementTest::TearDown();
  }

  void Store(std::initializer_list<std::pair<const char*, const char*>> ALevels) {
    std::vector<std::tuple<const char*, const char*, const char*>> rows;
    for (const auto& [invid, level] : ALevels) rows.emplace_back(invid, level, "");
    Store(rows);
  }
  // Levels with their depth ("" for none).
  void Store(const std::vector<std::tuple<const char*, const char*, const char*>>& ALevels) {
    TVClass_MeasurementDataType& gwl = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
    TVardokMeasurementDatabase mdb(Db);
    auto t = TVClass_Table::CreateRoot();
    gwl.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    for (const auto& [invid, level, depth] : ALevels) {
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, Q(invid));
      r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q(level));
      if (*depth) r->SetValue(t->FindFieldIndex(Q("DEPTH")), Q(depth));
    }
    TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(mdb, gwl, *t, 2393, 1u << msop_NewSMPID);
  }

  // The levels loaded for an id, "-" when the list holds no entry.
  static QString Levels(const TVClass_MesdataInvidList& AList, const char* AInvid) {
    const TVClass_DBData_Measurements* data = AList.GetInvidMesdataData(Q(AInvid));
    const TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(Q("gwl")) : nullptr;
    if (!entry || !entry->LoadedDataTypeTable) return Q("-");
    QStringList v;
    const TVClass_Table* t = entry->LoadedDataTypeTable.get();
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) v << QString::number(t->GetRecord(i)->GetValueReal(Q("LEVEL")));
    return (entry->StateLoaded ? Q("loaded:") : Q("not loaded:")) + v.join(u',');
  }

  QTemporaryDir FDir;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_MeasurementDescription> System;
};

TEST_F(MesdataList, EachIdAndDataTypeIsReadOnceAndKeptPerId) {
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->LoadDataGraphic(Q("A"), {Q("0A12340001PEG000"), Q("0B56780001PEG000"), Q("0A12340003PEG000")},
                        {Q("GWL"), Q("XXX")}, {}, QString());
  EXPECT_EQ(Levels(*list, "0A12340001PEG000"), Q("loaded:1,2"));
  EXPECT_EQ(Levels(*list, "0B56780001PEG000"), Q("loaded:4"));
  EXPECT_EQ(Levels(*list, "0A12340003PEG000"), Q("loaded:")) << "an id without records is loaded too";
  EXPECT_EQ(Levels(*list, "0A12340002PEG000"), Q("-")) << "only the ids asked for";
  // Loaded data are not read again; a new id is.
  Store({{"0A12340001PEG000", "5"}, {"0A12340002PEG000", "6"}});
  list->LoadDataGraphic(Q("a"), {Q("0A12340001PEG000"), Q("0A12340002PEG000")}, {Q("GWL")}, {}, QString());
  EXPECT_EQ(Levels(*list, "0A12340001PEG000"), Q("loaded:1,2"));
  EXPECT_EQ(Levels(*list, "0A12340002PEG000"), Q("loaded:3,6"));
  list->UnloadData();
  EXPECT_EQ(list->GetInvidMesdataData(Q("0A12340001PEG000")), nullptr);
  list->LoadDataGraphic(Q("A"), {Q("0A12340001PEG000")}, {Q("GWL")}, {}, QString());
  EXPECT_EQ(Levels(*list, "0A12340001PEG000"), Q("loaded:1,2,5"));
  // Nothing from a database the system does not know.
  auto other = TVClass_MesdataInvidList::CreateRoot();
  other->LoadDataGraphic(Q("B"), {Q("0A12340001PEG000")}, {Q("GWL")}, {}, QString());
  EXPECT_EQ(other->GetInvidMesdataData(Q("0A12340001PEG000")), nullptr);
}

// The records of a load belong to the table of their id's entry, in order, also when
// they are added to records loaded before: they answer their position through it.
TEST_F(MesdataList, LoadedRecordsBelongToTheTableOfTheirId) {
  auto list = TVClass_MesdataInvidList::CreateRoot();
  const QStringList ids{Q("0A12340001PEG000"), Q("0B56780001PEG000")};
  list->LoadDataGraphic(Q("A"), ids, {Q("GWL")}, {}, QString());
  Store({{"0A12340001PEG000", "7"}, {"0A12340002PEG000", "8"}});
  list->LoadDataGraphic(Q("A"), {Q("0A12340002PEG000")}, {Q("GWL")}, {}, QString());
  list->GetInvidMesdataData(ids.first())->DBData_DataTypes()->FindMesdataDataType(Q("gwl"))->StateLoaded = false;
  list->LoadDataGraphic(Q("A"), {ids.first()}, {Q("GWL")}, {}, QString());
  EXPECT_EQ(Levels(*list, "0A12340001PEG000"), Q("loaded:1,2,1,2,7"));
  EXPECT_EQ(Levels(*list, "0B56780001PEG000"), Q("loaded:4"));
  EXPECT_EQ(Levels(*list, "0A12340002PEG000"), Q("loaded:3,8"));
  for (const char* id : {"0A12340001PEG000", "0B56780001PEG000", "0A12340002PEG000"}) {
    const TVClass_Table* t =
        list->GetInvidMesdataData(Q(id))->DBData_DataTypes()->FindMesdataDataType(Q("gwl"))->LoadedDataTypeTable.get();
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
      const TVClass_Record* r = t->GetRecord(i);
      EXPECT_EQ(r->ParentVardok, t->GetTableData()) << id << " " << i;
      EXPECT_EQ(r->GetRecordIndex(), i) << id;
      EXPECT_EQ(r->SortID, i + 1) << id;
      EXPECT_EQ(r->GetValue(0), Q(id));
    }
  }
}

// The database sees one load per project and data type, the first project's ids
// together, and nothing when the same ids and types are asked for again.
TEST_F(MesdataList, LoadsGoByProjectAndRepeatNothing) {
  TVDODatabaseLogTarget log;
  VDO_AttachLogTarget(&log);
  auto list = TVClass_MesdataInvidList::CreateRoot();
  const QStringList ids{Q("0A12340001PEG000"), Q("0B56780001PEG000"), Q("0A12340002PEG000")};
  list->LoadDataGraphic(Q("A"), ids, {Q("GWL")}, {}, QString());
  // The ids each query names, queries naming the same ids as the one before counted once.
  QStringList loads;
  for (const QString& query : log.Lines.join(u' ').split(Q("QUERY:")).mid(1)) {
    QStringList named;
    for (const QRegularExpressionMatch& m : QRegularExpression(Q("INVID =\\s*'(\\w+)'")).globalMatch(query))
      named << m.captured(1);
    if (!named.isEmpty() && (loads.isEmpty() || loads.last() != named.join(u','))) loads << named.join(u',');
  }
  EXPECT_EQ(loads, QStringList({Q("0A12340001PEG000,0A12340002PEG000"), Q("0B56780001PEG000")}))
      << loads.join(u'|').toStdString();
  const qsizetype before = log.Lines.size();
  list->LoadDataGraphic(Q("A"), ids, {Q("GWL")}, {}, QString());
  EXPECT_EQ(log.Lines.size(), before) << log.Lines.mid(before).join(u'\n').toStdString();
  // A cancel leaves the list as it was.
  GlobalAbortFlag = true;
  list->LoadDataGraphic(Q("A"), {Q("0A12340003PEG000")}, {Q("GWL")}, {}, QString());
  GlobalAbortFlag = false;
  EXPECT_EQ(log.Lines.size(), before);
  EXPECT_EQ(Levels(*list, "0A12340003PEG000"), Q("-"));
  VDO_AttachLogTarget(nullptr);
  EXPECT_EQ(Levels(*list, "0A12340002PEG000"), Q("loaded:3"));
}

TEST_F(MesdataList, TheDescriptionIsTheListsOwnCopy) {
  auto list = TVClass_MesdataInvidList::CreateRoot();
  ASSERT_NE(list->MesDescription(), nullptr);
  EXPECT_EQ(list->MesDescription()->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
  list->InitalizeMeasurementDescription(System.get(), QString());
  TVClass_MeasurementDataType* copy = list->MesDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, System->DATATYPE_ROOT_FindDataType(Q("GWL")));
  EXPECT_NE(list->MesDescription()->DATATYPE_COMPLEX_FindDataType(Q("HYT")), nullptr);
}

TEST_F(MesdataList, AnElementLoadsThroughItsFramesList) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TTestFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, Q("frame"));
  auto helper = TVClass_VQFrameQuery::CreateRoot();
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->InitalizeMeasurementDescription(System.get(), QString());
  frame->QueryHelper = helper.get();
  frame->Database = Db;
  TTestElement* e = AddElement(frame->GetGroupObjects(), VLOT_DrawVDChart, Q("chart"));
  e->DATA_LoadMessData(Q("0A12340001PEG000"), {Q("GWL")});
  EXPECT_EQ(e->DATA_GetMeasurementDescription(), nullptr) << "the frame has no list yet";
  frame->MesData = list.get();
  EXPECT_EQ(e->DATA_GetMeasurementDescription(), list->MesDescription());
  EXPECT_EQ(e->GetDATA_DatabaseName(), Db->GetPVString(1));
  e->DATA_LoadMessData(Q("0A12340001PEG000"), {Q("GWL")});
  // The element's loads leave out the table structures: the records carry the values by position.
  const TVClass_DBData_Measurements* data = list->GetInvidMesdataData(Q("0A12340001PEG000"));
  ASSERT_NE(data, nullptr);
  const TVClass_DBData_DataType* entry = data->DBData_DataTypes()->FindMesdataDataType(Q("GWL"));
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->StateLoaded);
  ASSERT_EQ(entry->LoadedDataTypeTable->GetRecordCount(), 2);
  EXPECT_EQ(entry->LoadedDataTypeTable->GetRecord(1)->GetValue(0), Q("0A12340001PEG000"));
}

}  // namespace

namespace {

TEST_F(MesdataList, ParameterAndFieldNamesComeFromTheFramesDescription) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TTestFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, Q("frame"));
  TTestElement* e = AddElement(frame->GetGroupObjects(), VLOT_DrawVDChart, Q("chart"));
  QStringList names{Q("old")};
  // Without the frame's measurement data.
  EXPECT_EQ(e->INFO_GetGraphicParamName(QString()), QString());
  EXPECT_EQ(e->INFO_GetGraphicParamName(Q("GWL:LEVEL")), Q("[GWL:LEVEL]"));
  e->DATA_GetDataTypeFieldNames(Q("GWL"), QString(), names, false);
  EXPECT_TRUE(names.isEmpty());
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->InitalizeMeasurementDescription(System.get(), QString());
  frame->MesData = list.get();
  EXPECT_EQ(e->INFO_GetGraphicParamName(Q("no such reference")), Q("no such reference"))
      << "an unknown reference stands for itself";
  e->DATA_GetDataTypeFieldNames(Q("GWL"), QString(), names, false);
  EXPECT_TRUE(names.contains(Q("LEVEL"))) << names.join(u',').toStdString();
  e->DATA_GetDataTypeFieldNames(QString(), QString(), names, false);
  EXPECT_TRUE(names.isEmpty()) << "no data type, no names";
  // A measurement programme names its fields; programmes are the system's.
  CreateVardokMeasurementDescription();
  VardokMeasurementDescription->AssignClass(System.get());
  TVClass_MeasurementDataType* gwl = VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("GWL"));
  auto* program = gwl->MesPrograms()->AddClassToCollection<TVClass_MesProgram>();
  program->SetName(Q("Levels only"));
  program->AddList({Q("LEVEL")});
  e->DATA_GetDataTypeFieldNames(Q("GWL"), Q("Levels only"), names, false);
  EXPECT_EQ(names, QStringList{Q("LEVEL")});
  e->DATA_GetDataTypeFieldNames(Q("GWL"), Q("No such programme"), names, false);
  EXPECT_TRUE(names.isEmpty());
  FreeVardokMeasurementDescription();
}

}  // namespace

namespace {

TEST_F(MesdataList, TheInvestigationTypeTreeHoldsTheObjectsTableAndTheTypesDataTypes) {
  auto defs = object_test::MakeDefinitions();
  AddTestInvType(*System, "PRB", 3, {"HYD", "HYS", "HYT"});
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TTestFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, Q("frame"));
  auto helper = TVClass_VQFrameQuery::CreateRoot();
  frame->QueryHelper = helper.get();
  TTestElement* e = AddElement(frame->GetGroupObjects(), VLOT_DrawDataSequence, Q("sequence"));
  auto tree = TVClass_VardokTree::CreateRoot();
  e->BuildInvTypeParameters(tree.get(), 9, 0x80);
  EXPECT_EQ(tree->Items()->NodeCount(), 0) << "no bound object";
  // The borehole and the frame's measurement data.
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("AB12CD"), 17, defs.get(), Q("BOR"));
  auto loaded = TVClass_LoadedVardokObject::CreateRoot();
  loaded->LoadedObject = o.release();
  frame->Objects.push_back(loaded.get());
  e->BuildInvTypeParameters(tree.get(), 9, 0x80);
  EXPECT_EQ(tree->Items()->NodeCount(), 0) << "no measurement description";
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->InitalizeMeasurementDescription(System.get(), QString());
  frame->MesData = list.get();
  const struct {
    const char* Case;
    quint32 Options;
    bool DataTypes;
    quint32 DataTypeOptions;
  } cases[] = {{"table only", 0, false, 0}, {"with data types", 0x80, true, 0x4000}, {"with extra fields", 0x180, true, 0x4100}};
  for (const auto& c : cases) {
    auto actual = TVClass_VardokTree::CreateRoot();
    e->BuildInvTypeParameters(actual.get(), 9, c.Options);
    auto expected = TVClass_VardokTree::CreateRoot();
    const QString invType =
        loaded->VardokObjectDefinitions()->BuildInvTypeParameters(expected.get(), Q("BOR"), 9, c.Options);
    EXPECT_EQ(invType, Q("PRB")) << c.Case;
    if (c.DataTypes)
      list->MesDescription()->GUI_COMPLEX_BuildParameters(expected.get(), nullptr, invType, QString(), c.DataTypeOptions);
    // The top nodes with the number of nodes below each.
    auto shape = [](const TVClass_VardokTree& ATree) {
      QStringList nodes;
      for (qint32 i = 0; i < ATree.Items()->NodeCount(); ++i)
        nodes << ATree.Items()->Node(i)->Text() + u'/' + QString::number(ATree.Items()->Node(i)->TotalChildCount());
      return nodes;
    };
    // The table's fields go in only with the register option, the data types only with 0x80.
    EXPECT_EQ(shape(*expected).isEmpty(), !c.DataTypes) << c.Case;
    EXPECT_EQ(shape(*actual), shape(*expected)) << c.Case;
  }
}

}  // namespace

namespace {

// The rows of a depth table as "depth=value".
QStringList DepthRows(const TVClass_Table& ATable) {
  QStringList out;
  for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
    out << QString::number(ATable.GetRecord(i)->GetValue(0).toDouble()) + u'=' + ATable.GetRecord(i)->GetValue(1);
  return out;
}

// A depth table as a data-sequence element prepares it: depth, value, label, angle.
std::unique_ptr<TVClass_Table> DepthTable() {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddTypedField(Q("DEPTH"), QString(), vardft_Double, 10);
  t->FieldDefs()->AddTypedField(Q("VALUE"), QString(), vardft_Text, 40);
  t->FieldDefs()->AddTypedField(Q("MACRO"), QString(), vardft_Text, 254);
  t->FieldDefs()->AddTypedField(Q("ANGLE"), QString(), vardft_Double, 10);
  return t;
}

// Samples of a borehole measured for water levels: one value each over the
// sample's interval, or a measuring point with a level at each depth.
TEST_F(MesdataList, MeasurementsBecomeTheDepthTableOfASeries) {
  const char* a1 = "0A12340011PEG000";  // interval 2 .. 6, last level 2
  const char* a2 = "0A12340012PEG000";  // point sample at 3
  const char* a3 = "0A12340013PEG000";  // point sample at 0
  const char* a4 = "0A12340014PEG000";  // interval 6 .. 8 below a1
  const char* point = "0A12340015PEG000";
  const char* a5 = "0A12340016PEG000";  // bottom 9 without top
  const char* a6 = "0A12340017PEG000";  // top 1 without bottom
  Store(std::vector<std::tuple<const char*, const char*, const char*>>{{a1, "1", ""},
                                                                      {a1, "2", ""},
                                                                      {a2, "3", ""},
                                                                      {a3, "4", ""},
                                                                      {a4, "5", ""},
                                                                      {a5, "6", ""},
                                                                      {a6, "7", ""},
                                                                      {point, "7", "5"},
                                                                      {point, "8", "1"}});
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 1, defs.get(), Q("BOR"));
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  for (const auto& [invid, top, bottom] : {std::tuple{a1, "2", "6"}, std::tuple{a2, "3", "3"}, std::tuple{a3, "0", "0"},
                                          std::tuple{a4, "6", "8"}, std::tuple{a5, "", "9"}, std::tuple{a6, "1", ""}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(Q("INVID"), Q(invid));
    r->SetValue(Q("INVZBEG"), Q(top));
    r->SetValue(Q("INVZEND"), Q(bottom));
  }
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->InitalizeMeasurementDescription(System.get(), QString());
  // As the element loads: without table structures.
  list->LoadDataGraphic(Q("A"), {Q(a1), Q(a2), Q(a3), Q(a4), Q(a5), Q(a6), Q(point)}, {Q("GWL")},
                        {ivllo_LoadComplexSubDatTypes, ivllo_WithoutTableStructures}, QString());
  const struct {
    const char* Case;
    const char* Param;
    TSV_DataSequenceSource Source;
    QStringList Ids;
    TDataSeqDrawType DrawType;
    quint8 PointDisplay;
    QStringList Rows;
  } cases[] = {
      {"a curve at the interval's bottom", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1}, dsqdt_Curve, 0, {"6=2"}},
      {"... at its middle", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1}, dsqdt_Curve, 1, {"4=2"}},
      {"... at its top", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1}, dsqdt_Curve, 2, {"2=2"}},
      {"bars over the interval", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1}, dsqdt_bar, 0, {"2=", "6=2"}},
      {"adjacent intervals share their depth", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1, a4}, dsqdt_table, 0,
       {"2=", "6=2", "8=5"}},
      {"a point sample at 3", "-}  GWL:LEVEL", dsqsource_MESSamples, {a2}, dsqdt_Curve, 0, {"2.9999=", "3=3"}},
      {"a point sample at 0", "-}  GWL:LEVEL", dsqsource_MESSamples, {a3}, dsqdt_bar, 0, {"0.0001=4"}},
      {"a bottom without top", "-}  GWL:LEVEL", dsqsource_MESSamples, {a5}, dsqdt_bar, 0, {"8.9999=", "9=6"}},
      {"a top without bottom", "-}  GWL:LEVEL", dsqsource_MESSamples, {a6}, dsqdt_Curve, 0, {}},
      {"sorted by depth", "-}  GWL:LEVEL", dsqsource_MESSamples, {a1, a3}, dsqdt_Curve, 0, {"0.0001=4", "6=2"}},
      {"a measuring point at its depths", "-:  GWL:LEVEL", dsqsource_MESObject, {point}, dsqdt_Curve, 0,
       {"1=8", "5=7"}},
      {"a sample without measurements", "-}  GWL:LEVEL", dsqsource_MESSamples, {"0A12340019PEG000"}, dsqdt_Curve, 0, {}},
      {"no ids", "-}  GWL:LEVEL", dsqsource_MESSamples, {}, dsqdt_Curve, 0, {}},
      {"an unknown parameter", "-}  GWL:NOPE", dsqsource_MESSamples, {a1}, dsqdt_Curve, 0, {}},
  };
  for (const auto& c : cases) {
    auto t = DepthTable();
    list->MakeMesSondi(o.get(), Q(c.Param), QString(), QString(), QString(), QString(), c.Source, c.Ids, {Q("GWL")},
                       nullptr, c.PointDisplay, t.get(), c.DrawType);
    EXPECT_EQ(DepthRows(*t), c.Rows) << c.Case;
  }
}

// A frame query's result for the frame object: a row per result row, or an
// interval per row with a top field.
TEST_F(MesdataList, AQueryResultBecomesTheDepthTableOfASeries) {
  auto query = TVClass_VQSingleQuery::CreateRoot();
  auto loaded = std::make_unique<TLoadedSingleQueryResult>();
  loaded->ResultINVID = Q("AB12CD0001BOR000");
  TVClass_Table* result = loaded->ResultTable();
  for (const char* f : {"TOP", "BOTTOM", "N"}) result->FieldDefs()->AddTextFieldDef(Q(f), 20, Q(f));
  for (const auto& [top, bottom, n] :
       {std::tuple{"2", "5", "b"}, std::tuple{"0", "2", "a"}, std::tuple{"7", "7", "c"}, std::tuple{"x", "9", "d"}}) {
    TVClass_Record* r = result->AppendRecord();
    r->SetValue(0, Q(top));
    r->SetValue(1, Q(bottom));
    r->SetValue(2, Q(n));
  }
  query->LoadedResults->Add(std::move(loaded));
  auto list = TVClass_MesdataInvidList::CreateRoot();
  const struct {
    const char* Case;
    const char* Object;
    const char* Depth;
    const char* Value;
    const char* Top;
    QStringList Rows;
  } cases[] = {
      {"a row at each depth, sorted", "AB12CD0001BOR000", "BOTTOM", "N", "", {"2=a", "5=b", "7=c", "9=d"}},
      // 0-2 and 2-5 share 2; a point at 7 starts just above it; a top that is no number is left out.
      {"intervals", "AB12CD0001BOR000", "BOTTOM", "N", "TOP", {"0=", "2=a", "5=b", "6.9999=", "7=c"}},
      {"another frame object", "AB12CD0002BOR000", "BOTTOM", "N", "", {}},
      {"no depth field", "AB12CD0001BOR000", "DEPTH", "N", "", {}},
      {"no value field", "AB12CD0001BOR000", "BOTTOM", "V", "", {}},
  };
  for (const auto& c : cases) {
    auto t = DepthTable();
    list->MakeQuerySondi(nullptr, query.get(), tmofot_location, Q(c.Object), Q(c.Value), Q(c.Depth), Q(c.Top),
                         QString(), dsqsource_Query, nullptr, nullptr, t.get());
    EXPECT_EQ(DepthRows(*t), c.Rows) << c.Case;
  }
}

// With a stored object and a label macro the rows with a value are labelled from their
// source row; start rows and rows made without an object stay unlabelled.
TEST_F(MesdataList, DepthRowsCarryTheLabelsOfTheirSourceRows) {
  auto query = TVClass_VQSingleQuery::CreateRoot();
  auto loaded = std::make_unique<TLoadedSingleQueryResult>();
  loaded->ResultINVID = Q("AB12CD0001BOR000");
  TVClass_Table* result = loaded->ResultTable();
  for (const char* f : {"TOP", "BOTTOM", "N"}) result->FieldDefs()->AddTextFieldDef(Q(f), 20, Q(f));
  for (const auto& [top, bottom, n] : {std::tuple{"2", "5", "b"}, std::tuple{"0", "2", "a"}}) {
    TVClass_Record* r = result->AppendRecord();
    r->SetValue(0, Q(top));
    r->SetValue(1, Q(bottom));
    r->SetValue(2, Q(n));
  }
  query->LoadedResults->Add(std::move(loaded));
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("AB12CD"), 1, defs.get(), Q("BOR"));
  auto list = TVClass_MesdataInvidList::CreateRoot();
  for (auto [object, labels] : {std::pair{o.get(), QStringList{QString(), Q("soil a"), Q("soil b")}},
                                std::pair{static_cast<TVClass_VardokObject*>(nullptr), QStringList{QString(), QString(), QString()}}}) {
    auto t = DepthTable();
    list->MakeQuerySondi(object, query.get(), tmofot_location, Q("AB12CD0001BOR000"), Q("N"), Q("BOTTOM"), Q("TOP"),
                         Q("soil $N$"), dsqsource_Query, nullptr, nullptr, t.get());
    ASSERT_EQ(DepthRows(*t), (QStringList{Q("0="), Q("2=a"), Q("5=b")}));
    QStringList got;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) got << t->GetRecord(i)->GetValue(2);
    EXPECT_EQ(got, labels) << (object ? "with an object" : "without");
  }
}

// The data-sequence element in a frame bound to the database loads the levels of
// the borehole's samples into the frame's measurement data and draws them as bars.
TEST_F(MesdataList, TheElementLoadsAndDrawsTheMeasurementsOfTheSamples) {
  const char* a1 = "0A12340011PEG000";
  const char* a2 = "0A12340012PEG000";
  Store(std::vector<std::tuple<const char*, const char*, const char*>>{{a1, "20", ""}, {a2, "60", ""}});
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 1, defs.get(), Q("BOR"));
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  for (const auto& [invid, top, bottom] : {std::tuple{a1, "0", "2"}, std::tuple{a2, "2", "5"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(Q("INVID"), Q(invid));
    r->SetValue(Q("INVZBEG"), Q(top));
    r->SetValue(Q("INVZEND"), Q(bottom));
  }
  auto loaded = TVClass_LoadedVardokObject::CreateRoot();
  loaded->LoadedObject = o.get();
  loaded->HoldVardokObjectInstance = false;
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TLogFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, Q("frame"), QRect(0, 0, 2000, 2900));
  auto helper = TVClass_VQFrameQuery::CreateRoot();
  auto list = TVClass_MesdataInvidList::CreateRoot();
  list->InitalizeMeasurementDescription(System.get(), QString());
  frame->QueryHelper = helper.get();
  frame->Database = Db;
  frame->MesData = list.get();
  frame->ObjectIDs = {o->GetParams()->INVID()};
  frame->Objects = {loaded.get()};
  frame->Scale->SetScale(100);
  frame->Scale->SetAutoScale(false);
  frame->Scale->SetAutoRange(true);
  auto* element = dynamic_cast<TVClass_DrawDataSequence*>(frame->GetGroupObjects()->AddClassToCollection(138));
  element->Basic()->SetLayer(1);
  element->SetElementRectangle(QRect(100, 100, 900, 1400));
  element->IsMaster = true;
  frame->Master = element;
  TVClass_DataSeqSerie* s = element->Series()->Serie(0);
  s->ParamDef()->SetParamName(Q("-}  GWL:LEVEL"));
  s->Graphic()->SetDrawType(dsqdt_bar);
  TVClass_Line* curve = s->Graphic()->Curve()->SignOutLine()->GetOutLine();
  curve->SetColor(0x00C000);
  curve->SetWidth(2);
  element->CreateElementPictures();
  EXPECT_NE(list->GetInvidMesdataData(Q(a1)), nullptr) << "the element loaded the samples' levels";
  QStringList pictures;
  for (qint32 i = 0; i < element->PictCount(); ++i)
    pictures << QString::number(element->PictHG(i)) + Q("..") + QString::number(element->PictLG(i));
  // The start row at 0 gives the empty picture above the first interval.
  EXPECT_EQ(pictures, QStringList({Q("0..0"), Q("0..2"), Q("2..5")}));
  double from = 0, to = 0;
  element->GetDataSeqValueRange(from, to);
  EXPECT_EQ(from, 20.0);
  EXPECT_EQ(to, 60.0);
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK) << int(element->CalcError);
  TVImageDeviceContext dc(1100, 1600);
  TVL_DrawOptions opt;
  InitDrawOptions(1, opt);
  opt.OutDest = VLDT_Printer;
  opt.ClipRect = RectLTRB(0, 0, 1100, 1600);
  element->DrawToDevice(&dc, nullptr, TWO_System(0, 0, 1100, 1600, 0, 0, 1100, 1600, false, UnFit), opt);
  const QImage image = dc.TakeImage();
  const qint32 green = CountGreen(image);
  // The step line runs 5 m down at 1:100.
  EXPECT_GT(green, 500);
  loaded->LoadedObject = nullptr;
}

}  // namespace

namespace {

struct TChartInFrame;

// Sample data types "SMA" and "SMB", the level type "LVL" dated at the measuring
// point and the state type "STA"; records stored through the measurement operations.
class SummaryTable : public MesdataList {
 protected:
  void SetUp() override {
    MesdataList::SetUp();
    for (const auto& [desc, param, state] : {std::tuple{"SMA", "A1", false}, std::tuple{"SMB", "B1", false},
                                             std::tuple{"LVL", "L1", false}, std::tuple{"STA", "S1", true}}) {
      TVClass_MeasurementDataType* t = AddTestDataType(*System->DataTypes(), desc, desc);
      AddTestGroup(*t, "VAL", {{param, "N", 10, param, "mg/l"}});
      t->SetOption(TVClass_MeasurementDataType::optDescribeStateOrDefaults, state);
    }
    // Ternary shares of a sample.
    AddTestGroup(*AddTestDataType(*System->DataTypes(), "TRI", "TRI"), "VAL",
                 {{"L", "N", 10, "Left"}, {"U", "N", 10, "Upper"}, {"R", "N", 10, "Right"}});
    System->COMPLEX_PARAMID_RepairAll();
    for (const char* desc : {"SMA", "SMB", "LVL", "STA", "TRI"})
      ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q(desc)), 0, nullptr, nullptr));
    List = TVClass_MesdataInvidList::CreateRoot();
    List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  }

  struct TRecord {
    const char* Type;
    const char* Invid;
    const char* Name;  // sample name
    const char* Date;  // sampling date
    const char* Value;  // the last parameters' values, separated by ","
  };
  void StoreRecords(const std::vector<TRecord>& ARecords) {
    TVardokMeasurementDatabase mdb(Db);
    for (const TRecord& rec : ARecords) {
      const TVClass_MeasurementDataType& type = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q(rec.Type));
      auto t = TVClass_Table::CreateRoot();
      type.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, Q(rec.Invid));
      if (*rec.Name) r->SetValue(t->FindFieldIndex(Q("SMPNAME")), Q(rec.Name));
      if (*rec.Date) r->SetValue(t->FindFieldIndex(Q("SMPDATE")), Q(rec.Date));
      // Values, separated by ",", fill the last parameters.
      const QStringList values = Q(rec.Value).split(u',');
      for (qint32 i = 0; i < values.size(); ++i)
        r->SetValue(t->FieldDefs()->Count() - values.size() + i, values[i]);
      TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(mdb, type, *t, 2393, 1u << msop_NewSMPID);
    }
  }
  void StoreDemoXYChart(TChartInFrame& ALayout);
  // A further data type of the database, in the list's description too.
  void AddDataType(const char* ADesc, std::initializer_list<TTestParam> AParams) {
    TVClass_MeasurementDataType* type = AddTestDataType(*Db->MeasurementDescription()->DataTypes(), ADesc, ADesc);
    AddTestGroup(*type, "VAL", AParams);
    Db->MeasurementDescription()->COMPLEX_PARAMID_RepairAll();
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*type, 0, nullptr, nullptr));
    List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  }
  // Each row as the texts of the named columns, "-" for an empty one.
  static QStringList Rows(const TVClass_Table& ATable, const QStringList& AColumns) {
    QStringList rows;
    for (qint32 i = 0; i < ATable.GetRecordCount(); ++i) {
      QStringList v;
      for (const QString& c : AColumns) {
        const qint32 field = ATable.FindFieldIndex(c);
        const QString text = field < 0 ? Q("?") : ATable.GetRecord(i)->GetValue(field);
        v << (text.isEmpty() ? Q("-") : text);
      }
      rows << v.join(u' ');
    }
    return rows;
  }

  // A data type ADesc of the database with the numeric values V1 .. V7 of ADecimals
  // decimals each, known to the list as well.
  void AddValuesType(const char* ADesc, qint32 ADecimals) {
    TVClass_MeasurementDataType* type = AddTestDataType(*Db->MeasurementDescription()->DataTypes(), ADesc, ADesc);
    TVClass_MeasurementParameterGroup* group =
        AddTestGroup(*type, "VAL",
                     {{"V1", "N", 10, "V1"}, {"V2", "N", 10, "V2"}, {"V3", "N", 10, "V3"}, {"V4", "N", 10, "V4"},
                      {"V5", "N", 10, "V5"}, {"V6", "N", 10, "V6"}, {"V7", "N", 10, "V7"}});
    for (qint32 i = 1; i <= 7; ++i) group->ParamDefs()->FindFieldDef(Q("V%1").arg(i))->SetField_Dec(ADecimals);
    Db->MeasurementDescription()->COMPLEX_PARAMID_RepairAll();
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*type, 0, nullptr, nullptr));
    List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  }
  // One sample of the id per value, on consecutive days from 1 January 2020; the
  // value fills V1 (and with a "," list the fields from V1 on).
  void StoreDailyValues(const char* AType, const char* AInvid, const QStringList& AValues, qint32 AFirstDay = 0) {
    std::vector<TRecord> records;
    std::vector<QByteArray> texts;
    texts.reserve(2 * AValues.size());
    for (qint32 i = 0; i < AValues.size(); ++i) {
      texts.push_back(QDate(2020, 1, 1).addDays(AFirstDay + i).toString(Q("dd.MM.yyyy")).toLatin1());
      const char* date = texts.back().constData();
      // The values fill the first fields: the last fields of the row are left empty.
      QStringList row = AValues[i].split(u',');
      while (row.size() < 7) row << QString();
      texts.push_back(row.join(u',').toLatin1());
      records.push_back({AType, AInvid, "", date, texts.back().constData()});
    }
    StoreRecords(records);
  }

  std::unique_ptr<TVClass_MesdataInvidList> List;
};

TEST_F(SummaryTable, RecordsOfTheDataTypesLinkIntoOneRowPerSampleOrDate) {
  const char* p = "0A12340021PEG000";
  const std::vector<TRecord> records{
      {"SMA", p, "S1", "", "1"},          {"SMA", p, "S2", "", "2"},          {"SMB", p, "S2", "", "20"},
      {"SMB", p, "S3", "", "30"},         {"LVL", p, "", "01.01.2020", "1"},  {"LVL", p, "", "01.03.2020", "2"},
      {"LVL", p, "", "01.05.2020", "3"},  {"STA", p, "", "15.02.2020", "7"},  {"STA", p, "", "15.04.2020", "8"},
      {"STA", p, "", "01.01.2030", "9"},
  };
  StoreRecords(records);
  struct {
    const char* Case;
    quint8 INVIDType;
    QStringList Types;
    QStringList Columns;
    QStringList Rows;
  } cases[] = {
      {"samples by name", 9, {Q("SMA"), Q("SMB")}, {Q("SMA:SMPNAME"), Q("SMA:A1"), Q("SMB:SMPNAME"), Q("SMB:B1")},
       {Q("S1 1 - -"), Q("S2 2 S2 20"), Q("- - S3 30")}},
      // Rows follow the description's order of the data types, not the order asked for.
      {"types in the description's order", 9, {Q("SMB"), Q("SMA")}, {Q("SMB:B1"), Q("SMA:A1")},
       {Q("- 1"), Q("20 2"), Q("30 -")}},
      // A state fills each row with its latest record on or before the row's date and starts no row.
      {"a state by date", 1, {Q("LVL"), Q("STA")}, {Q("LVL:L1"), Q("STA:S1")}, {Q("1 -"), Q("2 7"), Q("3 8")}},
      {"a state alone starts no row", 1, {Q("STA")}, {Q("STA:S1")}, {}},
      {"filters link by date too", 8, {Q("LVL")}, {Q("LVL:L1")}, {Q("1"), Q("2"), Q("3")}},
      {"no such object table", 4, {Q("SMA")}, {}, {}},
  };
  ASSERT_EQ(List->GetInvidMesdataData(Q(p)), nullptr);
  for (const auto& c : cases) {
    List->LoadDataGraphic(Q("A"), {Q(p)}, c.Types, {}, QString());
    auto table = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(nullptr, c.INVIDType, {Q(p)}, c.Types, nullptr, QString(), {}, table.get());
    EXPECT_EQ(Rows(*table, c.Columns).join(u'|'), c.Rows.join(u'|')) << c.Case;
    if (c.INVIDType == 4) { EXPECT_EQ(table->FieldDefs()->Count(), 0) << c.Case; }
  }
  // Selectors of the pre-selection reduce the records of the data type they are bound to
  // (or of every type when unbound); the table selection reduces the rows. A selection
  // that cannot be evaluated is logged and leaves the rows as they are.
  struct {
    const char* Case;
    const char* Object;
    const char* Selector;
    const char* Selection;
    QStringList Rows;
  } selections[] = {
      {"a selector of the type", "SMA", "$A1$ > 1", "", {Q("2 20"), Q("- 30")}},
      {"a selector of another type", "SMB", "$B1$ > 20", "", {Q("1 -"), Q("2 -"), Q("- 30")}},
      {"an unbound selector", "", "$SMPNAME$ = 'S2'", "", {Q("2 20")}},
      {"a selector that cannot be read", "SMA", "$A1$ > %NUMERICPARAM", "", {Q("1 -"), Q("2 20"), Q("- 30")}},
      {"a table selection", "", "", "$SMB:B1$ = 30", {Q("- 30")}},
      {"a broken table selection", "", "", "$SMB:B1$ +", {Q("1 -"), Q("2 20"), Q("- 30")}},
  };
  for (const auto& c : selections) {
    auto pre = TVClass_PreSelection::CreateRoot();
    if (*c.Selector) {
      TVClass_Selector* selector = pre->Selectors()->AddSelector();
      selector->SetSelectionObject(Q(c.Object));
      selector->SetExpressionMacro(Q(c.Selector));
      selector->SetSelectorDefaultParam(Q("1 OR 1=1"));
    }
    auto table = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(nullptr, 9, {Q(p)}, {Q("SMA"), Q("SMB")}, pre.get(), Q(c.Selection), {}, table.get());
    EXPECT_EQ(Rows(*table, {Q("SMA:A1"), Q("SMB:B1")}).join(u'|'), c.Rows.join(u'|')) << c.Case;
  }
  // An id never loaded gives no row; an empty id list no fields.
  auto table = TVClass_Table::CreateRoot();
  List->MakeSummaryTable(nullptr, 9, {Q("0A12340099PEG000")}, {Q("SMA")}, nullptr, QString(), {}, table.get());
  EXPECT_EQ(table->GetRecordCount(), 0);
  EXPECT_GE(table->FindFieldIndex(Q("___:%BEG+OFF")), 0);
  List->MakeSummaryTable(nullptr, 9, {}, {Q("SMA")}, nullptr, QString(), {}, table.get());
  EXPECT_EQ(table->FieldDefs()->Count(), 0);
}

// The shares of the three edges place a sample in a triangle of side 1.
TEST_F(SummaryTable, TriangleSeriesPlaceEachSampleByItsShares) {
  const char* p = "0A12340031PEG000";
  StoreRecords({{"TRI", p, "T1", "", "1,0,0"},
                {"TRI", p, "T2", "", "0,1,0"},
                {"TRI", p, "T3", "", "0,0,0"},
                {"TRI", p, "T4", "", "1,1,1"},
                {"TRI", p, "T5", "", "0,0,2"},
                {"TRI", p, "T6", "", "1,,1"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("TRI")}, {}, QString());
  auto points = TVClass_Table::CreateRoot();
  List->MakeTriangleSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(p)}, {Q("TRI")}, nullptr,
                          QString(), Q("$TRI:L$"), Q("$TRI:U$"), Q("$TRI:R$"), QString(), nullptr, points.get());
  QStringList xy;
  for (qint32 i = 0; i < points->GetRecordCount(); ++i)
    xy << points->GetRecord(i)->GetValue(0) + u' ' + points->GetRecord(i)->GetValue(1);
  // The zero sum and the missing upper share give no point.
  EXPECT_EQ(xy.join(u'|'), Q("0.000000 0.000000|0.500000 0.866000|0.500000 0.288667|1.000000 0.000000"));
  // Nothing without ids or a query.
  auto none = TVClass_Table::CreateRoot();
  List->MakeTriangleSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {}, {Q("TRI")}, nullptr,
                          QString(), Q("$TRI:L$"), Q("$TRI:U$"), Q("$TRI:R$"), QString(), nullptr, none.get());
  EXPECT_EQ(none->GetRecordCount(), 0);
}

// XY points read fields directly or calculate formulas; categories without a distance
// formula stand at 0.
TEST_F(SummaryTable, XYSeriesReadTheirAxesPerSample) {
  const char* p = "0A12340041PEG000";
  StoreRecords({{"SMA", p, "S1", "", "1"}, {"SMA", p, "S2", "", "2"}, {"SMB", p, "S2", "", "20"},
                {"SMB", p, "S3", "", "30"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("SMA"), Q("SMB")}, {}, QString());
  auto axis = TVClass_VDChartAxis::CreateRoot();
  struct {
    const char* Case;
    const char* X;
    const char* Y;
    bool Categories;
    const char* Sort;
    QStringList Points;
  } cases[] = {
      {"two fields", "$SMA:A1$", "$SMB:B1$", false, "", {Q("2.000000 20.000000")}},
      {"a formula", "$SMA:A1$ * 2", "$SMA:A1$", false, "", {Q("2.000000 1.000000"), Q("4.000000 2.000000")}},
      {"categories at 0", "$SMA:A1$", "$SMA:A1$", true, "", {Q("0.000000 1.000000"), Q("0.000000 2.000000")}},
      // S3 has no A1: it sorts before S2.
      {"sorted by a field", "$SMB:B1$", "$SMB:B1$", false, "SMA:A1", {Q("30.000000 30.000000"), Q("20.000000 20.000000")}},
  };
  for (const auto& c : cases) {
    axis->GetChartParameter()->SetRecordsBuildXCategories(c.Categories);
    auto points = TVClass_Table::CreateRoot();
    List->MakeXYSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), false, false, 9, {Q(p)},
                      {Q("SMA"), Q("SMB")}, nullptr, QString(), axis.get(), nullptr, Q(c.X), Q(c.Y), QString(),
                      Q(c.Sort), nullptr, points.get());
    QStringList xy;
    for (qint32 i = 0; i < points->GetRecordCount(); ++i)
      xy << points->GetRecord(i)->GetValue(0) + u' ' + points->GetRecord(i)->GetValue(1);
    EXPECT_EQ(xy.join(u'|'), c.Points.join(u'|')) << c.Case;
  }
}

// A series of one plain data type reads its numbers straight from the loaded records;
// its points are those the interpreted summary table gives: missing-value codes of a
// parameter that allows no negatives count as 0, values below the detection limit stay
// negative, empty values give no point. Selections, several or state types build the table.
TEST_F(SummaryTable, PlainXYSeriesReadTheLoadedValuesAsTheSummaryTableDoes) {
  TVClass_MeasurementDataType* type = AddTestDataType(*Db->MeasurementDescription()->DataTypes(), "PLN", "PLN");
  TVClass_MeasurementParameterGroup* group =
      AddTestGroup(*type, "VAL", {{"X", "N", 10, "X"}, {"Y", "N", 10, "Y"}, {"Z", "N", 10, "Z"}});
  for (const char* f : {"X", "Y", "Z"}) group->ParamDefs()->FindFieldDef(Q(f))->SetField_Dec(2);
  group->ParamDefs()->FindFieldDef(Q("Z"))->SetMesParamNegativeAllowed(true);
  Db->MeasurementDescription()->COMPLEX_PARAMID_RepairAll();
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*type, 0, nullptr, nullptr));
  List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  const char* p1 = "0A12340042PEG000";
  const char* p2 = "0A12340043PEG000";
  StoreRecords({{"PLN", p1, "S1", "", "1,2,-99"},
                {"PLN", p1, "S2", "", "2,-99,-0.5"},
                {"PLN", p1, "S3", "", "3,-0.5,-77"},
                {"PLN", p1, "S4", "", "4,,1"},
                {"PLN", p1, "S5", "", "-66,-88,-66"},
                {"PLN", p2, "S6", "", "7.25,7,"},
                {"SMA", p1, "S1", "", "5"}});
  List->LoadDataGraphic(Q("A"), {Q(p1), Q(p2)}, {Q("PLN"), Q("SMA"), Q("STA")}, {}, QString());
  struct {
    const char* Case;
    QStringList Types;
    const char* X;
    const char* Y;
    const char* Selector;   // bound to PLN
    const char* Selection;  // of the table
    bool Plain;
    QStringList Points;
  } cases[] = {
      {"codes count as 0", {Q("PLN")}, "$PLN:X$", "$PLN:Y$", "", "", true,
       {Q("1.000000 2.000000"), Q("2.000000 0.000000"), Q("3.000000 -0.500000"), Q("0.000000 0.000000"),
        Q("7.250000 7.000000")}},
      {"a parameter allowing negatives keeps them", {Q("PLN")}, "$PLN:X$", "$PLN:Z$", "", "", true,
       {Q("1.000000 -99.000000"), Q("2.000000 -0.500000"), Q("3.000000 -77.000000"), Q("4.000000 1.000000"),
        Q("0.000000 -66.000000")}},
      {"a formula builds the table", {Q("PLN")}, "$PLN:X$ + 1", "$PLN:X$", "", "", true,
       {Q("2.000000 1.000000"), Q("3.000000 2.000000"), Q("4.000000 3.000000"), Q("5.000000 4.000000"),
        Q("1.000000 0.000000"), Q("8.250000 7.250000")}},
      {"a selector builds the table", {Q("PLN")}, "$PLN:X$", "$PLN:X$", "$X$ > 2", "", false,
       {Q("3.000000 3.000000"), Q("4.000000 4.000000"), Q("7.250000 7.250000")}},
      {"a table selection builds it", {Q("PLN")}, "$PLN:X$", "$PLN:X$", "", "$PLN:X$ < 3", false,
       {Q("1.000000 1.000000"), Q("2.000000 2.000000"), Q("0.000000 0.000000")}},
      {"two types build it", {Q("PLN"), Q("SMA")}, "$PLN:X$", "$SMA:A1$", "", "", false, {Q("1.000000 5.000000")}},
      {"a state type starts no row", {Q("STA")}, "$STA:S1$", "$STA:S1$", "", "", false, {}},
  };
  auto points = [](const TVClass_Table& ATable) {
    QStringList xy;
    for (qint32 i = 0; i < ATable.GetRecordCount(); ++i)
      xy << ATable.GetRecord(i)->GetValue(0) + u' ' + ATable.GetRecord(i)->GetValue(1);
    return xy.join(u'|');
  };
  for (const auto& c : cases) {
    auto pre = TVClass_PreSelection::CreateRoot();
    if (*c.Selector) {
      TVClass_Selector* selector = pre->Selectors()->AddSelector();
      selector->SetSelectionObject(Q("PLN"));
      selector->SetExpressionMacro(Q(c.Selector));
    }
    auto fields = TVClass_FieldDefs::CreateRoot();
    std::vector<const TVClass_Record*> rows;
    EXPECT_EQ(List->PlainSummaryRows(nullptr, 9, {Q(p1), Q(p2)}, c.Types, pre.get(), Q(c.Selection), fields.get(), rows),
              c.Plain)
        << c.Case;
    auto series = TVClass_Table::CreateRoot();
    List->MakeXYSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), false, false, 9, {Q(p1), Q(p2)}, c.Types,
                      pre.get(), Q(c.Selection), nullptr, nullptr, Q(c.X), Q(c.Y), QString(), QString(), nullptr,
                      series.get());
    EXPECT_EQ(points(*series), c.Points.join(u'|')) << c.Case;
    // The table road: the summary table interpreted row by row, each axis read as a number.
    auto table = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(nullptr, 9, {Q(p1), Q(p2)}, c.Types, pre.get(), Q(c.Selection), {tsvo_MakeLayerSelection},
                           table.get());
    const qint32 x = table->FindFieldIndex(Q(c.X).remove(u'$')), y = table->FindFieldIndex(Q(c.Y).remove(u'$'));
    if (x < 0 || y < 0) continue;
    auto expected = TVClass_Table::CreateRoot();
    for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
      TVClass_Record* r = table->GetRecord(i);
      r->MakeInterpretation(table->FieldDefs(), {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
      bool xOK = false, yOK = false;
      const double xv = r->GetValueReal(x, xOK), yv = r->GetValueReal(y, yOK);
      if (!xOK || !yOK) continue;
      TVClass_Record* point = expected->AppendRecord();
      point->SetValueReal(0, xv, 6);
      point->SetValueReal(1, yv, 6);
    }
    EXPECT_EQ(points(*series), points(*expected)) << c.Case;
  }
}

// A Schoeller row per sample whose parameters all calculate; failures go to the protocol.
TEST_F(SummaryTable, SchoellerSeriesGiveARowPerSample) {
  const char* p = "0A12340051PEG000";
  StoreRecords({{"SMA", p, "S1", "", "1"}, {"SMA", p, "S2", "", "2"}, {"SMB", p, "S2", "", "20"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("SMA"), Q("SMB")}, {}, QString());
  auto chart = TVClass_VDChartSchoeller::CreateRoot();
  TVClass_SchoellerChartParams* params = chart->GetSchoellerChartParams();
  params->FreeAll();
  params->AddParam()->SetFormula(Q("$SMA:A1$"));
  params->AddParam()->SetFormula(Q("$SMB:B1$ / 10"));
  for (const bool onAxis : {false, true}) {
    chart->SetStartOnAxis(onAxis);
    auto rows = TVClass_Table::CreateRoot();
    List->MakeSchoellerSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(p)}, {Q("SMA"), Q("SMB")},
                             nullptr, QString(), chart.get(), nullptr, rows.get());
    ASSERT_EQ(rows->GetRecordCount(), 1) << "S1 has no B1";
    QStringList v;
    for (qint32 c = 0; c < 4; ++c) v << rows->GetRecord(0)->GetValue(c);
    EXPECT_EQ(v.join(u' '), onAxis ? Q("0 2.000000 1 2.000000") : Q("1 2.000000 2 2.000000"));
    // S2, handled last, calculated: the protocol is empty.
    EXPECT_TRUE(chart->Protokoll.isEmpty()) << chart->Protokoll.join(u'|').toStdString();
  }
  params->AddParam()->SetFormula(Q("$SMB:B1$ +"));
  auto rows = TVClass_Table::CreateRoot();
  List->MakeSchoellerSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(p)}, {Q("SMA"), Q("SMB")},
                           nullptr, QString(), chart.get(), nullptr, rows.get());
  EXPECT_EQ(rows->GetRecordCount(), 0);
  ASSERT_EQ(chart->Protokoll.size(), 1);
  EXPECT_TRUE(chart->Protokoll[0].contains(Q("$SMB:B1$ +"))) << chart->Protokoll[0].toStdString();
}

// Circle points: the radius from the axis parameter, the angle from the angle
// parameter, each a field or a formula over the sample; a sample missing either gives
// no point.
TEST_F(SummaryTable, CircleSeriesReadRadiusAndAnglePerSample) {
  const char* p = "0A12340056PEG000";
  StoreRecords({{"SMA", p, "S1", "", "1"}, {"SMA", p, "S2", "", "2"}, {"SMB", p, "S2", "", "20"},
                {"SMA", p, "S3", "", "3"}, {"SMB", p, "S3", "", "10"}, {"SMB", p, "S4", "", "40"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("SMA"), Q("SMB")}, {}, QString());
  auto circle = TVClass_VDChartCircle::CreateRoot();
  struct {
    const char* Case;
    const char* Radius;
    const char* Angle;
    const char* Sort;
    QStringList Points;  // radius, angle, radius, angle, sort text
  } cases[] = {
      {"two fields", "$SMA:A1$", "$SMB:B1$", "",
       {Q("2.000000 20.000000 2.000000 20.000000 -"), Q("3.000000 10.000000 3.000000 10.000000 -")}},
      {"a formula", "$SMA:A1$ * 10", "$SMA:A1$", "",
       {Q("10.000000 1.000000 10.000000 1.000000 -"), Q("20.000000 2.000000 20.000000 2.000000 -"),
        Q("30.000000 3.000000 30.000000 3.000000 -")}},
      {"sorted by a field", "$SMA:A1$", "$SMB:B1$", "SMB:B1",
       {Q("3.000000 10.000000 3.000000 10.000000 10"), Q("2.000000 20.000000 2.000000 20.000000 20")}},
  };
  for (const auto& c : cases) {
    circle->GetVDChartAxisCircle()->GetChartParameter()->SetFormula(Q(c.Radius));
    circle->GetAngleParam()->SetFormula(Q(c.Angle));
    auto points = TVClass_Table::CreateRoot();
    List->MakeCircleSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(p)}, {Q("SMA"), Q("SMB")},
                          nullptr, QString(), circle->GetVDChartAxisCircle(), circle->GetAngleParam(), QString(),
                          Q(c.Sort), nullptr, points.get());
    QStringList rows;
    for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
      QStringList v;
      for (qint32 col : {0, 1, 3, 4, 5}) {
        const QString text = points->GetRecord(i)->GetValue(col);
        v << (text.isEmpty() ? Q("-") : text);
      }
      rows << v.join(u' ');
    }
    EXPECT_EQ(rows.join(u'|'), c.Points.join(u'|')) << c.Case;
  }
  // Nothing without ids or a query; a cancel keeps what was built (nothing here).
  auto none = TVClass_Table::CreateRoot();
  List->MakeCircleSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {}, {Q("SMA")}, nullptr,
                        QString(), circle->GetVDChartAxisCircle(), circle->GetAngleParam(), QString(), QString(),
                        nullptr, none.get());
  EXPECT_EQ(none->GetRecordCount(), 0);
  GlobalAbortFlag = true;
  List->MakeCircleSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(p)}, {Q("SMA"), Q("SMB")},
                        nullptr, QString(), circle->GetVDChartAxisCircle(), circle->GetAngleParam(), QString(),
                        QString(), nullptr, none.get());
  GlobalAbortFlag = false;
  EXPECT_EQ(none->GetRecordCount(), 0);
}

namespace {

// A Stiff chart of two rows over the object's levels by date (data source type 1).
std::unique_ptr<TVClass_VDChartStiff> MakeStiff(const char* ALeft1, const char* ARight1) {
  auto stiff = TVClass_VDChartStiff::CreateRoot();
  stiff->VDChartDataSource()->SetDataSourceType(1);
  for (const auto& [left, right] : {std::pair{ALeft1, ARight1}, std::pair{"$LVL:L1$ + 1", "1"}}) {
    TVClass_SingleChartParams* row = stiff->ChartParamsLists()->AddList()->SingleChartParams();
    row->Param(0)->SetFormula(Q(left));
    row->Param(1)->SetFormula(Q(right));
  }
  return stiff;
}

// Each result row as "value position".
QStringList StiffRows(const TVClass_Table* ATable) {
  QStringList rows;
  for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i)
    rows << ATable->GetRecord(i)->GetValue(0) + u' ' + ATable->GetRecord(i)->GetValue(1);
  return rows;
}

}  // namespace

// A Stiff chart takes one sample inside its time range, the first or the last, and
// places row i of N at (N - i) / (N + 1) of its category axis.
TEST_F(SummaryTable, StiffChartsTakeOneSampleOfTheirTimeRange) {
  const char* p = "0A12340058PEG000";
  StoreRecords({{"LVL", p, "", "01.03.2020", "2"}, {"LVL", p, "", "01.01.2020", "1"}, {"LVL", p, "", "01.05.2020", "3"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("LVL")}, {}, QString());
  // The time range of the data, to place absolute limits inside it.
  auto probe = MakeStiff("$LVL:L1$", "$LVL:L1$ * 2");
  List->MakeStiffChart(nullptr, nullptr, tmofot_mespoint, QString(), {Q(p)}, {Q("LVL")}, probe.get());
  const double first = probe->TimeRangeStart(), last = probe->TimeRangeEnd();
  ASSERT_EQ(last - first, 121) << "January 1 to May 1, 2020";
  struct {
    const char* Case;
    TStiffRecordType Record;
    TTisType Start, End;
    double From, To;
    const char* Left1;
    QStringList Left, Right;
  } cases[] = {
      {"the first sample", srt_First, tiaxt_auto, tiaxt_auto, 0, 0, "$LVL:L1$",
       {Q("1.000000 0.666667"), Q("2.000000 0.333333")}, {Q("2.000000 0.666667"), Q("1.000000 0.333333")}},
      {"the last sample", srt_Last, tiaxt_auto, tiaxt_auto, 0, 0, "$LVL:L1$",
       {Q("3.000000 0.666667"), Q("4.000000 0.333333")}, {Q("6.000000 0.666667"), Q("1.000000 0.333333")}},
      {"absolute limits inside the data", srt_First, tiaxt_absolut, tiaxt_absolut, first + 30, last - 30, "$LVL:L1$",
       {Q("2.000000 0.666667"), Q("3.000000 0.333333")}, {Q("4.000000 0.666667"), Q("1.000000 0.333333")}},
      {"limits that leave no sample", srt_First, tiaxt_absolut, tiaxt_absolut, last + 1, last + 10, "$LVL:L1$", {}, {}},
      {"a range that cannot be calculated", srt_First, tiaxt_relativ, tiaxt_relativ, 0, 0, "$LVL:L1$", {}, {}},
      {"a formula that fails", srt_First, tiaxt_auto, tiaxt_auto, 0, 0, "$LVL:L1$ +", {}, {}},
  };
  for (const auto& c : cases) {
    auto stiff = MakeStiff(c.Left1, "$LVL:L1$ * 2");
    TVClass_VDTimeAxisRange* range = stiff->VDTimeAxisRange();
    range->SetStiffRecordType(c.Record);
    range->SetStartType(c.Start);
    range->SetEndType(c.End);
    range->SetStartAbsolute(c.From);
    range->SetEndAbsolute(c.To);
    // Results of an earlier run never survive a run that builds none.
    stiff->FResultTableLeft()->AppendRecord()->SetValue(0, Q("9"));
    List->MakeStiffChart(nullptr, nullptr, tmofot_mespoint, QString(), {Q(p)}, {Q("LVL")}, stiff.get());
    EXPECT_EQ(StiffRows(stiff->FResultTableLeft()), c.Left) << c.Case;
    EXPECT_EQ(StiffRows(stiff->FResultTableRight()), c.Right) << c.Case;
    EXPECT_EQ(stiff->Protokoll.contains(Q("$LVL:L1$ +")), QString(c.Left1) == Q("$LVL:L1$ +")) << c.Case;
    EXPECT_EQ(stiff->TimeRangeStart(), first) << c.Case;
  }
  // Without ids or without data types the chart is cleared.
  for (const auto& [ids, types] : {std::pair{QStringList{}, QStringList{Q("LVL")}}, std::pair{QStringList{Q(p)}, QStringList{}}}) {
    auto stiff = MakeStiff("$LVL:L1$", "1");
    stiff->FResultTableRight()->AppendRecord()->SetValue(0, Q("9"));
    List->MakeStiffChart(nullptr, nullptr, tmofot_mespoint, QString(), ids, types, stiff.get());
    EXPECT_EQ(stiff->FResultTableRight()->GetRecordCount(), 0);
  }
}

namespace {

QStringList Numbers(const std::vector<double>& AValues) {
  QStringList n;
  for (const double v : AValues) n << QString::number(v);
  return n;
}

// The counts of the histogram's intervals.
std::vector<double> IntervalCounts(const TVClass_VDChartHistogram& AHistogram) {
  std::vector<double> counts;
  for (qint32 i = 0; i < AHistogram.IntervalTableCount(); ++i) counts.push_back(AHistogram.IntervalTable(i)->GetRecordCount());
  return counts;
}

TVClass_ValueAxisParams* HistogramX(const TVClass_VDChartHistogram& AHistogram) {
  return AHistogram.XAxisHistogram()->VDChartAxis()->GetAxisParams();
}

}  // namespace

// A histogram counts the values of the samples in intervals: computed from the data's
// decimals and the number of values, of a given width or a given count. A value on a
// limit belongs to the next interval; one at or above the last limit to none.
TEST_F(SummaryTable, HistogramsCountTheSampleValuesInIntervals) {
  AddValuesType("DIS", 1);
  struct {
    const char* Case;
    const char* Invid;
    VDHis_IntervalType Type;
    double Width;
    qint32 Count;
    QStringList Values;
    QStringList Limits;  // the upper limits of the intervals
    std::vector<double> Counts;
    double From, To;
    const char* Protokoll;
  } cases[] = {
      {"computed", "0A12340071PEG000", VDHis_Auto, 0, 0,
       {Q("5"), Q("1"), Q("9"), Q("2"), Q("8"), Q("3"), Q("7"), Q("4"), Q("6")},
       {Q("3.6"), Q("6.5"), Q("9.4")}, {3, 3, 3}, 0.7, 9.4, ""},
      {"width 2 over 0 .. 10", "0A12340072PEG000", VDHis_Width, 2, 0, {Q("0"), Q("5"), Q("10")},
       {Q("1"), Q("3"), Q("5"), Q("7"), Q("9"), Q("11")}, {1, 0, 0, 1, 0, 1}, -1, 11, ""},
      {"a value beyond the last limit", "0A12340073PEG000", VDHis_Width, 1, 0, {Q("0.3"), Q("1.5"), Q("3.2")},
       {Q("1"), Q("2"), Q("3")}, {1, 1, 0}, 0, 3, ""},
      {"two intervals", "0A12340074PEG000", VDHis_Count, 0, 2, {Q("0"), Q("1"), Q("2")}, {Q("1"), Q("3")}, {1, 2},
       -1, 3, ""},
      {"two values", "0A12340075PEG000", VDHis_Auto, 0, 0, {Q("1"), Q("2")}, {}, {}, 0, 0,
       "Insufficient measurment values (2)."},
  };
  for (const auto& c : cases) {
    StoreDailyValues("DIS", c.Invid, c.Values);
    List->LoadDataGraphic(Q("A"), {Q(c.Invid)}, {Q("DIS")}, {}, QString());
    auto h = TVClass_VDChartHistogram::CreateRoot();
    h->VDChartDataSource()->SetDataSourceType(1);
    h->VDChartParameter()->SetFormula(Q("$DIS:V1$"));
    h->XAxisHistogram()->SetIntervalType(c.Type);
    h->XAxisHistogram()->SetIntervalWidth(c.Width);
    h->XAxisHistogram()->SetIntervalCount(c.Count);
    h->ClearElementPictures();
    List->MakeHistogram(nullptr, nullptr, tmofot_mespoint, QString(), {Q(c.Invid)}, {Q("DIS")}, h.get());
    EXPECT_EQ(h->ResultTable()->GetRecordCount(), c.Values.size()) << c.Case;
    h->Calculate();
    EXPECT_EQ(h->Protokoll(), Q(c.Protokoll)) << c.Case;
    EXPECT_EQ(Numbers(IntervalCounts(*h)), Numbers(c.Counts)) << c.Case;
    if (c.Counts.empty()) continue;
    const TVClass_ValueAxisParams* x = HistogramX(*h);
    EXPECT_DOUBLE_EQ(x->UserVon(), c.From) << c.Case;
    EXPECT_DOUBLE_EQ(x->UserBis(), c.To) << c.Case;
    QStringList limits;
    for (qint32 k = 0; k < h->XAxisHistogram()->IntervalCount(); ++k)
      limits << QString::number(x->UserVon() + h->XAxisHistogram()->IntervalWidth() * (k + 1), 'g', 10);
    EXPECT_EQ(limits, c.Limits) << c.Case;
    EXPECT_EQ(x->AnzahlHaupt(), c.Limits.size()) << c.Case;
    // The count axis reaches from 0 to the fullest interval.
    const TVClass_ValueAxisParams* y = h->YAxisHistogram()->VDChartAxis()->GetAxisParams();
    EXPECT_EQ(y->GesamtMin, 0) << c.Case;
    EXPECT_EQ(y->GesamtMax(), *std::max_element(c.Counts.begin(), c.Counts.end())) << c.Case;
  }
}

// The values come from the samples inside the time range, whose automatic limits
// span the series so far (from the first series on, not from day 0); a formula that
// fails drops the series and is logged; a calculation runs once per clear.
TEST_F(SummaryTable, HistogramValuesComeFromTheTimeRangeOfTheSeries) {
  AddValuesType("DIS", 1);
  const char* early = "0A12340076PEG000";
  const char* late = "0A12340077PEG000";
  StoreDailyValues("DIS", late, {Q("1"), Q("2"), Q("3"), Q("4")}, 10);
  StoreDailyValues("DIS", early, {Q("5"), Q("6")});
  List->LoadDataGraphic(Q("A"), {Q(early), Q(late)}, {Q("DIS")}, {}, QString());
  const double day10 = QDate(1899, 12, 30).daysTo(QDate(2020, 1, 11));
  auto h = TVClass_VDChartHistogram::CreateRoot();
  h->VDChartDataSource()->SetDataSourceType(1);
  h->VDChartParameter()->SetFormula(Q("$DIS:V1$"));
  h->ClearElementPictures();
  List->MakeHistogram(nullptr, nullptr, tmofot_mespoint, QString(), {Q(late)}, {Q("DIS")}, h.get());
  EXPECT_EQ(h->FMinTimeStamp(), day10);
  EXPECT_EQ(h->FMaxTimeStamp(), day10 + 3);
  List->MakeHistogram(nullptr, nullptr, tmofot_mespoint, QString(), {Q(early)}, {Q("DIS")}, h.get());
  EXPECT_EQ(h->FMinTimeStamp(), day10 - 10);
  EXPECT_EQ(h->ResultTable()->GetRecordCount(), 6);
  EXPECT_EQ(h->FDigitsData, 1);

  // An absolute range leaves out the samples outside it.
  h->ClearElementPictures();
  h->VDTimeAxisRange()->SetStartType(tiaxt_absolut);
  h->VDTimeAxisRange()->SetStartAbsolute(day10 + 1);
  List->MakeHistogram(nullptr, nullptr, tmofot_mespoint, QString(), {Q(late)}, {Q("DIS")}, h.get());
  EXPECT_EQ(h->ResultTable()->GetRecordCount(), 3);

  // A formula that fails: logged once, the series adds nothing.
  h->ClearElementPictures();
  h->VDChartParameter()->SetFormula(Q("$DIS:V1$ +"));
  List->MakeHistogram(nullptr, nullptr, tmofot_mespoint, QString(), {Q(late)}, {Q("DIS")}, h.get());
  EXPECT_EQ(h->ResultTable()->GetRecordCount(), 0);
  EXPECT_TRUE(h->Protokoll().contains(Q("$DIS:V1$ +"))) << h->Protokoll().toStdString();

  // Too few values: the message once, however often the chart is calculated.
  h->ClearElementPictures();
  h->Calculate();
  h->Calculate();
  EXPECT_EQ(h->Protokoll(), Q("Insufficient measurment values (0)."));
}

// A box plot: quartiles interpolated between the sorted values, whiskers at the last
// values within 1.5 interquartile ranges of the box, the values beyond as outliers,
// and the value axis from 0 (or a lower value) to the greatest value.
TEST_F(SummaryTable, BoxPlotsGiveQuartilesWhiskersAndOutliers) {
  AddValuesType("DIS", 1);
  const QStringList nine = {Q("5"), Q("1"), Q("9"), Q("2"), Q("8"), Q("3"), Q("7"), Q("4"), Q("6")};
  struct {
    const char* Case;
    const char* Invid;
    QStringList Values;
    std::vector<double> Quartiles, Whiskers, Outliers;
    double AxisMin, AxisMax;
    const char* Protokoll;
  } cases[] = {
      {"1 .. 9", "0A12340081PEG000", nine, {3, 5, 7}, {1, 9}, {}, 0, 9, ""},
      {"a high outlier", "0A12340082PEG000", nine + QStringList{Q("30")}, {3.25, 5.5, 7.75}, {1, 9}, {30}, 0, 30, ""},
      {"a low outlier", "0A12340083PEG000", nine + QStringList{Q("-20")}, {2.25, 4.5, 6.75}, {1, 9}, {-20}, -20, 9, ""},
      {"four values", "0A12340084PEG000", {Q("1"), Q("2"), Q("3"), Q("4")}, {0, 0, 0}, {0, 0}, {}, 0, 0,
       "Insufficient measurment values (4)."},
  };
  for (const auto& c : cases) {
    StoreDailyValues("DIS", c.Invid, c.Values);
    List->LoadDataGraphic(Q("A"), {Q(c.Invid)}, {Q("DIS")}, {}, QString());
    auto b = TVClass_VDChartBoxplot::CreateRoot();
    ASSERT_EQ(b->VDChartParameters()->Count(), 1) << "a box plot always has its parameter";
    b->VDChartDataSource()->SetDataSourceType(1);
    b->FirstParameter()->SetFormula(Q("$DIS:V1$"));
    b->ClearElementPictures();
    List->MakeBoxplot(nullptr, nullptr, tmofot_mespoint, QString(), {Q(c.Invid)}, {Q("DIS")}, b.get());
    b->Calculate();
    EXPECT_EQ(b->Protokoll(), Q(c.Protokoll)) << c.Case;
    EXPECT_EQ(b->FCalcDone, !*c.Protokoll) << c.Case;
    EXPECT_EQ(Numbers({b->FQuantile25, b->FQuantile50, b->FQuantile75}), Numbers(c.Quartiles)) << c.Case;
    EXPECT_EQ(Numbers({b->FWhiskerBottom, b->FWhiskerTop}), Numbers(c.Whiskers)) << c.Case;
    EXPECT_EQ(Numbers(std::vector<double>(b->FSymbolValues.begin(), b->FSymbolValues.end())), Numbers(c.Outliers))
        << c.Case;
    if (*c.Protokoll) continue;
    const TVClass_ValueAxisParams* y = b->YAxisBoxplot()->VDChartAxis()->GetAxisParams();
    EXPECT_EQ(y->GesamtMin, c.AxisMin) << c.Case;
    EXPECT_EQ(y->GesamtMax(), c.AxisMax) << c.Case;
  }
  // A new box plot's category axis runs from 0 to 1 with a label per parameter.
  auto b = TVClass_VDChartBoxplot::CreateRoot();
  const TVClass_ValueAxisParams* x = b->XAxisBoxplot()->VDChartAxis()->GetAxisParams();
  EXPECT_TRUE(x->UserRange());
  EXPECT_EQ(x->UserBis(), 1);
  b->FirstParameter()->SetTitle(Q("Chloride"));
  b->VDChartParameters()->AddParameter()->SetTitle(Q("Sulfate"));
  b->PrepareCategoriesLabels();
  ASSERT_EQ(x->CategorieLabels()->Count(), 2);
  EXPECT_EQ(x->CategorieLabels()->At(1)->LabelCaption, Q("Sulfate"));
  EXPECT_DOUBLE_EQ(x->CategorieLabels()->At(0)->LabelPosition, 1.0 / 3);
}

namespace {

// A single chart of n parameters, parameter i reading field Vi of "PIE".
std::unique_ptr<TVClass_VDSingleCharts> PieChart(qint32 ACount) {
  auto pie = TVClass_VDSingleCharts::CreateRoot();
  for (qint32 i = 1; i <= ACount; ++i) {
    TVClass_SingleChartParam* p = pie->GetSingleChartParams()->AddParam();
    p->SetFormula(Q("$PIE:V%1$").arg(i));
    p->SetTitle(Q("P%1").arg(i));
  }
  return pie;
}

// Value k of every result record: "angle/value/percent" per parameter.
QStringList ResultAngles(const TVClass_VDSingleCharts& APie) {
  QStringList rows;
  const qint32 n = APie.GetSingleChartParams()->Count();
  for (qint32 r = 0; APie.ResultTable() && r < APie.ResultTable()->GetRecordCount(); ++r) {
    QStringList v;
    for (qint32 k = 0; k < n; ++k) v << APie.ResultTable()->GetRecord(r)->GetValue(k);
    rows << v.join(u' ');
  }
  return rows;
}

}  // namespace

// Pie slices are whole degrees of the positive values' shares that always close the
// circle: the rounding error goes degree by degree onto the largest slices.
TEST_F(SummaryTable, SingleChartSharesCloseTheCircle) {
  AddValuesType("PIE", 2);
  struct {
    const char* Case;
    const char* Invid;
    qint32 Params;
    const char* Values;
    const char* Angles;
  } cases[] = {
      {"three equal", "0A12340091PEG000", 3, "1,1,1", "120.0000 120.0000 120.0000"},
      {"one and two", "0A12340092PEG000", 2, "1,2", "120.0000 240.0000"},
      {"seven equal", "0A12340093PEG000", 7, "1,1,1,1,1,1,1",
       "52.0000 52.0000 52.0000 51.0000 51.0000 51.0000 51.0000"},
      {"a negative value counts as 0", "0A12340094PEG000", 3, "-1,1,1", "0.0000 180.0000 180.0000"},
      {"a missing value", "0A12340095PEG000", 2, "3", "360.0000 0.0000"},
      {"nothing positive", "0A12340096PEG000", 2, "0,-2", "0.0000 0.0000"},
  };
  for (const auto& c : cases) {
    StoreDailyValues("PIE", c.Invid, {Q(c.Values)});
    List->LoadDataGraphic(Q("A"), {Q(c.Invid)}, {Q("PIE")}, {}, QString());
    auto source = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(nullptr, 1, {Q(c.Invid)}, {Q("PIE")}, nullptr, QString(), {}, source.get());
    ASSERT_EQ(source->GetRecordCount(), 1) << c.Case;
    auto pie = PieChart(c.Params);
    pie->GetSingleChartParams()->SetValuesFromRecord(source->GetRecord(0), source->FieldDefs());
    pie->GetSingleChartParams()->AttachResultsToRecord(pie->ResultTableNeeded()->AppendRecord());
    EXPECT_EQ(ResultAngles(*pie), QStringList{Q(c.Angles)}) << c.Case;
    double total = 0;
    for (qint32 k = 0; k < c.Params; ++k) total += pie->GetSingleChartParams()->Param(k)->m_Angle;
    EXPECT_TRUE(total == 360 || total == 0) << c.Case;
  }
}

// Statistic mode: the first formula's statistic makes one record from all samples, and
// a later formula without one takes it over; without a statistic first nothing is made.
TEST_F(SummaryTable, SingleChartStatisticsMakeOneRecordOfAllSamples) {
  AddValuesType("PIE", 2);
  const char* p = "0A12340097PEG000";
  StoreDailyValues("PIE", p, {Q("2,6"), Q("4,8")});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("PIE")}, {}, QString());
  auto source = TVClass_Table::CreateRoot();
  List->MakeSummaryTable(nullptr, 1, {Q(p)}, {Q("PIE")}, nullptr, QString(), {}, source.get());
  ASSERT_EQ(source->GetRecordCount(), 2);
  struct {
    const char* First;
    const char* Second;
    bool Made;
    const char* Values;  // value and percentage of both parameters
  } cases[] = {
      {"$PIE:V1@MEAN$", "$PIE:V2$", true, "3 7 30 70"},
      {"$PIE:V1@MAX$", "$PIE:V2@MIN$", true, "4 6 40 60"},
      {"$PIE:V1@SUM$", "$PIE:NONE$", true, "6 0 100 0"},
      {"$PIE:V1$", "$PIE:V2@MEAN$", false, ""},
  };
  for (const auto& c : cases) {
    auto pie = PieChart(2);
    pie->GetSingleChartParams()->Param(0)->SetFormula(Q(c.First));
    pie->GetSingleChartParams()->Param(1)->SetFormula(Q(c.Second));
    TVClass_Table* out = pie->ResultTableNeeded();
    EXPECT_EQ(pie->GetSingleChartParams()->PrepareStatisticTable(source.get(), out), c.Made) << c.First;
    if (!c.Made) {
      EXPECT_EQ(out->GetRecordCount(), 0) << c.First;
      continue;
    }
    ASSERT_EQ(out->GetRecordCount(), 1) << c.First;
    QStringList v;
    for (qint32 k = 2; k < 6; ++k) v << QString::number(out->GetRecord(0)->GetValueReal(k));
    EXPECT_EQ(v.join(u' '), Q(c.Values)) << c.First;
  }
  // The legend shows the title with the value and the share of the page's record.
  auto pie = PieChart(2);
  pie->GetSingleChartParams()->Param(0)->SetFormula(Q("$PIE:V1@MEAN$"));
  pie->GetSingleChartParams()->Param(0)->SetLegendShowValue(true);
  pie->GetSingleChartParams()->Param(0)->SetLegendValueDigits(1);
  pie->GetSingleChartParams()->Param(0)->SetLegendShowPercentValue(true);
  ASSERT_TRUE(pie->GetSingleChartParams()->PrepareStatisticTable(source.get(), pie->ResultTableNeeded()));
  EXPECT_EQ(pie->GetLegendText(1, 0), Q("P1\r\n3\r\n30%"));
  EXPECT_EQ(pie->GetLegendText(2, 0), Q("P1"));
  EXPECT_EQ(pie->GetLegendText(1, 1), Q("P2"));
  EXPECT_EQ(pie->GetLegendText(1, 2), QString());
}

// The geometry of slices and bars from a result record.
TEST_F(SummaryTable, SingleChartGeometryFromTheResultRecord) {
  AddValuesType("PIE", 2);
  const char* p = "0A12340098PEG000";
  StoreDailyValues("PIE", p, {Q("1,1,1"), Q("1,3"), Q("0,0")});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("PIE")}, {}, QString());
  auto source = TVClass_Table::CreateRoot();
  List->MakeSummaryTable(nullptr, 1, {Q(p)}, {Q("PIE")}, nullptr, QString(), {}, source.get());
  ASSERT_EQ(source->GetRecordCount(), 3);
  auto pie = PieChart(3);
  TVClass_SingleChartParams* params = pie->GetSingleChartParams();
  for (qint32 r = 0; r < 3; ++r) {
    params->SetValuesFromRecord(source->GetRecord(r), source->FieldDefs());
    params->AttachResultsToRecord(pie->ResultTableNeeded()->AppendRecord());
  }
  auto edges = [&] {
    QStringList e;
    for (qint32 k = 0; k < params->Count(); ++k) {
      const TVClass_SingleChartParam* s = params->Param(k);
      e << Q("%1,%2-%3,%4").arg(s->m_xp1).arg(s->m_yp1).arg(s->m_xp2).arg(s->m_yp2);
    }
    return e;
  };
  // From the top towards the left (y grows downwards).
  params->RecalcCoordinatesPie(pie->ResultTable()->GetRecord(0), 500, 500, 100);
  EXPECT_EQ(edges(), (QStringList{Q("500,400-413,550"), Q("413,550-587,550"), Q("587,550-500,400")}));
  // Bars side by side, the largest as high as the chart; without any share they stay flat.
  params->RecalcCoordinatesBar(pie->ResultTable()->GetRecord(1), 0, 1000, 900, 600);
  EXPECT_EQ(edges(), (QStringList{Q("0,1000-300,800"), Q("300,1000-600,400"), Q("600,1000-900,1000")}));
  params->RecalcCoordinatesBar(pie->ResultTable()->GetRecord(2), 0, 1000, 900, 600);
  EXPECT_EQ(edges(), (QStringList{Q("0,1000-300,1000"), Q("300,1000-600,1000"), Q("600,1000-900,1000")}));
}

// A data-sequence XY series reads the stored object's sequences named in its
// formulas, one point per depth holding both values, and keeps the depth.
TEST_F(SummaryTable, DataSequenceXYSeriesReadTheObjectsSequencesByDepth) {
  auto defs = object_test::MakeDefinitions();
  auto object = TVClass_VardokObject::Empty_Create();
  object->RUNTIME_Initialisation(Q("0A1234"), 70, defs.get(), Q("BOR"));
  for (const auto& [name, values] : {std::pair{"GR", std::vector<std::pair<const char*, const char*>>{
                                                         {"1", "10"}, {"2", "20"}, {"3", "30"}}},
                                     std::pair{"RES", std::vector<std::pair<const char*, const char*>>{
                                                          {"1", "100"}, {"3", "300"}, {"4", "400"}}}}) {
    TVClass_Table* t = object->DATASEQ_TableNeeded(Q(name));
    for (const auto& [depth, value] : values) {
      TVClass_Record* r = t->AppendObjectRecord();
      r->SetValue(3, Q(depth));
      r->SetValue(4, Q(value));
    }
  }
  struct {
    const char* Case;
    const char* X;
    const char* Y;
    QStringList Points;  // X, Y, depth, X, Y
  } cases[] = {
      {"two sequences", "$>DS:GR$", "$>DS:RES$",
       {Q("10.000000 100.000000 1 10.000000 100.000000"), Q("30.000000 300.000000 3 30.000000 300.000000")}},
      {"a formula over one", "$>DS:GR$ / 10", "$>DS:GR$",
       {Q("1.000000 10.000000 1 1.000000 10.000000"), Q("2.000000 20.000000 2 2.000000 20.000000"),
        Q("3.000000 30.000000 3 3.000000 30.000000")}},
  };
  for (const auto& c : cases) {
    auto points = TVClass_Table::CreateRoot();
    List->MakeXYSerie(object.get(), QString(), nullptr, tmofot_location, QString(), true, false, 0, {}, {}, nullptr,
                      QString(), nullptr, nullptr, Q(c.X), Q(c.Y), QString(), QString(), nullptr, points.get());
    QStringList rows;
    for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
      QStringList v;
      for (qint32 col : {0, 1, 3, 4, 5}) v << points->GetRecord(i)->GetValue(col);
      rows << v.join(u' ');
    }
    EXPECT_EQ(rows.join(u'|'), c.Points.join(u'|')) << c.Case;
  }
  // Without the stored object there is nothing to read.
  auto none = TVClass_Table::CreateRoot();
  List->MakeXYSerie(nullptr, QString(), nullptr, tmofot_location, QString(), true, false, 0, {}, {}, nullptr, QString(),
                    nullptr, nullptr, Q("$>DS:GR$"), Q("$>DS:RES$"), QString(), QString(), nullptr, none.get());
  EXPECT_EQ(none->GetRecordCount(), 0);
}

// The master-data part of a result table: the object's structures for the id type,
// after the fields the table already has.
TEST(ObjectDataStructures, AppendTheStructuresOfTheIdType) {
  auto defs = object_test::MakeDefinitions();
  auto borehole = TVClass_VardokObject::Empty_Create();
  borehole->RUNTIME_Initialisation(Q("0A1234"), 70, defs.get(), Q("BOR"));
  auto well = TVClass_VardokObject::Empty_Create();
  well->RUNTIME_Initialisation(Q("0A1235"), 70, defs.get(), Q("WEL"));
  struct {
    const char* Case;
    TVClass_VardokObject* Object;
    quint8 Type;
    QStringList Structures;
  } cases[] = {
      {"general data", borehole.get(), 1, {Q("BORHEAD"), Q("BORHEAD2")}},
      {"samples", borehole.get(), 9, {Q("BORSAMPL")}},
      {"filters", borehole.get(), 8, {Q("BORFILTR")}},
      {"filters of a well with versions", well.get(), 8, {Q("WELVFI")}},
      {"design filters", well.get(), 31, {Q("WELVFI")}},
      {"the object: samples, then general data", borehole.get(), 0, {Q("BORSAMPL"), Q("BORHEAD"), Q("BORHEAD2")}},
      {"any other type", borehole.get(), 5, {Q("BORHEAD"), Q("BORHEAD2")}},
      {"a type the object lacks", well.get(), 9, {}},
  };
  for (const auto& c : cases) {
    auto table = TVClass_Table::CreateRoot();
    table->FieldDefs()->AddField(Q("OWN"), Q("C"), 10, 0);
    TVClass_MesdataInvidList::AppendObjectDataStructures(c.Object, c.Type, table.get());
    QStringList expected{Q("OWN")};
    for (const QString& d : c.Structures) {
      const auto* s = static_cast<const TVClass_TableStructure*>(defs->FindDefinitionsCoreStructure(d));
      for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) expected << s->FieldDefs()->FieldDef(i)->Field_Name();
    }
    QStringList names;
    for (qint32 i = 0; i < table->FieldDefs()->Count(); ++i) names << table->FieldDefs()->FieldDef(i)->Field_Name();
    EXPECT_EQ(names.join(u','), expected.join(u',')) << c.Case;
  }
  auto table = TVClass_Table::CreateRoot();
  TVClass_MesdataInvidList::AppendObjectDataStructures(nullptr, 1, table.get());
  EXPECT_EQ(table->FieldDefs()->Count(), 0);
}

// A dynamic-measurement XY chart reads the stored object's result table its X formula
// names, as it stands, reduced by the table selection.
TEST_F(SummaryTable, DynamicMeasurementXYSeriesReadTheObjectsResultTable) {
  auto defs = object_test::MakeDefinitions();
  object_test::AddStructure(defs.get(), "GDTHEAD", "LOCHEAD", 1, 1u << 0, "GDT", {"LONGNAME:C:60:0"});
  object_test::AddStructure(defs.get(), "G1GRDYDA", "LOCHEAD", 37, 1u << 10, "GDT");
  object_test::AddType(defs.get(), "GDT", {"GDTHEAD", "G1GRDYDA"});
  auto object = TVClass_VardokObject::Empty_Create();
  object->RUNTIME_Initialisation(Q("0A1234"), 70, defs.get(), Q("GDT"));
  auto plain = TVClass_VardokObject::Empty_Create();
  plain->RUNTIME_Initialisation(Q("0A1235"), 70, defs.get(), Q("GDT"));
  TVClass_Table* holder = object->TABLES_TableNeeded(Q("G1GRDYDA"));
  ASSERT_NE(holder, nullptr);
  auto* dyn = dynamic_cast<TVClass_DynamicMeasurementData*>(holder->GetTableClassData());
  ASSERT_NE(dyn, nullptr);
  TVClass_Table* results = dyn->DynTables()->AddClassToCollection<TVClass_Table>();
  results->TableStructure()->Description()->SetTab_Desc(Q("RESULTS"));
  results->FieldDefs()->AddField(Q("NAME"), Q("C"), 20, 0);
  results->FieldDefs()->AddField(Q("DEPTH"), Q("N"), 8, 2);
  results->FieldDefs()->AddField(Q("VALUE"), Q("N"), 8, 2);
  const std::vector<std::tuple<const char*, const char*, const char*>> rows{
      {"B1", "1", "10"}, {"B2", "2", "x"}, {"C3", "3", "30"}};
  for (const auto& [name, depth, value] : rows) {
    TVClass_Record* r = results->AppendRecord();
    r->SetValue(0, Q(name));
    r->SetValue(1, Q(depth));
    r->SetValue(2, Q(value));
  }
  struct {
    const char* Case;
    TVClass_VardokObject* Object;
    const char* X;
    const char* Selection;
    QStringList Points;  // X, Y
  } cases[] = {
      {"every row with a number", object.get(), "$>DYM:RESULTS.DEPTH$", "",
       {Q("1.000000 10.000000"), Q("3.000000 30.000000")}},
      {"a formula over the field", object.get(), "$>DYM:RESULTS.DEPTH$ * 2", "",
       {Q("2.000000 10.000000"), Q("6.000000 30.000000")}},
      {"reduced by the selection", object.get(), "$>DYM:RESULTS.DEPTH$", "$>DYM:RESULTS.NAME$ LIKE 'C%'",
       {Q("3.000000 30.000000")}},
      {"a selection that fails shows nothing", object.get(), "$>DYM:RESULTS.DEPTH$", "$>DYM:RESULTS.NAME$ +", {}},
      {"a table the object lacks", object.get(), "$>DYM:SETTLE.DEPTH$", "", {}},
      {"an object without dynamic data", plain.get(), "$>DYM:RESULTS.DEPTH$", "", {}},
      {"no object", nullptr, "$>DYM:RESULTS.DEPTH$", "", {}},
  };
  for (const auto& c : cases) {
    auto points = TVClass_Table::CreateRoot();
    List->MakeXYSerie(c.Object, QString(), nullptr, tmofot_location, QString(), false, true, 0, {}, {}, nullptr,
                      Q(c.Selection), nullptr, nullptr, Q(c.X), Q("$>DYM:RESULTS.VALUE$"), QString(), QString(),
                      nullptr, points.get());
    QStringList rows;
    for (qint32 i = 0; i < points->GetRecordCount(); ++i)
      rows << points->GetRecord(i)->GetValue(0) + u' ' + points->GetRecord(i)->GetValue(1);
    EXPECT_EQ(rows.join(u'|'), c.Points.join(u'|')) << c.Case;
  }
  // The stored table keeps its own field names and rows.
  EXPECT_EQ(results->FieldDefs()->FieldDef(1)->Field_Name(), Q("DEPTH"));
  EXPECT_EQ(results->GetRecordCount(), 3);
}

// A data-sequence XY chart with a design area rebuilds the object's sequence named
// after the element from its first series; otherwise the sequence stays as it is.
TEST_F(SummaryTable, DataSequenceChartsRebuildTheObjectsSequenceFromTheirDesign) {
  auto defs = object_test::MakeDefinitions();
  auto object = TVClass_VardokObject::Empty_Create();
  object->RUNTIME_Initialisation(Q("0A1234"), 71, defs.get(), Q("BOR"));
  auto chart = TVClass_DrawVDChart::CreateRoot();
  chart->Basic()->SetElementName(Q("Facies"));
  chart->VDChart()->SetChartType(gdtXY);
  chart->VDChart()->XYChart()->XAxis()->GetChartParameter()->SetFormula(Q("$>DS:GR$"));
  chart->VDChart()->XYChart()->YAxis()->GetChartParameter()->SetFormula(Q("$>DS:RES$"));
  TVClass_UserPolyLine* area =
      chart->VDChartParams()->ChartDesign()->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{1.0, 1.0}, std::pair{0.0, 1.0}})
    area->PolyPoints()->AddPoint(0, 0, x, y);
  area->SetFormula(Q("V = $XVALUE$ * 2"));
  TVClass_VDChartSerie* s = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  object->DATASEQ_TableNeeded(Q("Facies"))->AppendObjectRecord()->SetValue(3, Q("99"));
  auto depths = [&] {
    QStringList d;
    const TVClass_Table* t = object->DATASEQ_TableNeeded(Q("Facies"));
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) d << t->GetRecord(i)->GetValue(3) + u' ' + t->GetRecord(i)->GetValue(4);
    return d.join(u'|');
  };
  EXPECT_FALSE(chart->CalculateDataSequence(object.get())) << "the first series has no pictures";
  EXPECT_EQ(depths(), Q("99 "));
  TVClass_Record* r = s->Pictures()->AppendRecord();
  r->SetValueReal(0, 0.5, 6);
  r->SetValueReal(1, 0.5, 6);
  r->SetValue(3, Q("2"));
  r->SetValue(4, Q("3"));
  EXPECT_TRUE(chart->CalculateDataSequence(object.get()));
  EXPECT_EQ(depths(), Q("2 6.00")) << "the area's value with its decimals";
  // Not a data-sequence chart: nothing happens.
  chart->VDChart()->XYChart()->YAxis()->GetChartParameter()->SetFormula(Q("$SMA:A1$"));
  EXPECT_FALSE(chart->CalculateDataSequence(object.get()));
}

// With the stored object, sample rows carry the sample's own row after the
// measurements, and legend texts name the series' parameters.
TEST_F(SummaryTable, TheObjectsSampleRowFollowsAndLegendsNameTheParameters) {
  const char* s1 = "0A12340061PEG000";
  const char* s2 = "0A12340062PEG000";
  StoreRecords({{"SMA", s1, "S1", "", "4"}, {"SMB", s1, "S1", "", "40"}});
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 1, defs.get(), Q("BOR"));
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  for (const auto& [invid, top] : {std::pair{s1, "1.5"}, std::pair{s2, "3"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(Q("INVID"), Q(invid));
    r->SetValue(Q("INVZBEG"), Q(top));
  }
  const QStringList types{Q("SMA"), Q("SMB")};
  List->LoadDataGraphic(Q("A"), {Q(s1), Q(s2)}, types, {}, QString());
  struct {
    const char* Case;
    TSVO_InterpretationTypes Options;
    QStringList Rows;
  } cases[] = {
      {"measured samples", {}, {Q("4 40 0A12340061PEG000 1.5")}},
      // The sample without measurements gives its own row, its top as the row's depth.
      {"with empty samples", {tsvo_AddEmptyMesDS}, {Q("4 40 0A12340061PEG000 1.5"), Q("- - 0A12340062PEG000 3")}},
  };
  for (const auto& c : cases) {
    auto table = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(o.get(), 9, {Q(s1), Q(s2)}, types, nullptr, QString(), c.Options, table.get());
    EXPECT_EQ(Rows(*table, {Q("SMA:A1"), Q("SMB:B1"), Q("INVID"), Q("INVZBEG")}).join(u'|'), c.Rows.join(u'|'))
        << c.Case;
  }
  auto legends = TVClass_LegendMacros::CreateRoot();
  legends->FreeAll();
  legends->AddMacro(Q("$%XAxisParamShort$ in $%MESPARAMUNIT$ against $%YAXISPARAMLONG$"));
  auto points = TVClass_Table::CreateRoot();
  List->MakeXYSerie(o.get(), QString(), nullptr, tmofot_mespoint, QString(), false, false, 9, {Q(s1)}, types, nullptr,
                    QString(), nullptr, nullptr, Q("$SMA:A1$"), Q("$SMB:B1$"), QString(), QString(), legends.get(),
                    points.get());
  ASSERT_EQ(points->GetRecordCount(), 1);
  EXPECT_EQ(legends->GetLegendText(0), Q("A1 in mg/l against B1"));
}

// A borehole with a ground description: main layers U1 (0..2), U2 (2..4) and U3 (4..8),
// sample S1 (2..6) described in three layers, S2 (6..7) in one, and a second description
// type "B2" whose sample S1 is one layer. Depth measurements of the samples ("SMD").
class SampleGroundDescription : public SummaryTable {
 protected:
  void SetUp() override {
    SummaryTable::SetUp();
    AddDataType("SMD", {{"DEPTH", "N", 10, "Depth", "m"}, {"D1", "N", 10, "D1", "mg/l"}});

    // A configuration whose standard has a special translation style "SHORT".
    const QString folder = FDir.path() + u'/';
    CreateVardokUGLConfigs();
    auto conf = TVClass_UGL_Conf::CreateRoot();
    auto* standard = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
    standard->SetStandardID(1);
    standard->SetName(Q("STD"));
    auto* style = standard->UGL_Conf_ExtendedTransStyleSheets()->AddClassToCollection<TVClass_UGL_Conf_TransStyleSheets>();
    style->SetMacroName(Q("SHORT"));
    style->MainLayerXSL()->SetContent(
        Q("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
          "<xsl:output method=\"text\"/><xsl:template match=\"/\">short</xsl:template></xsl:stylesheet>"));
    conf->SaveVardokClassToFile(folder + Q("BOREHOLES.UGL"));
    VardokUGLConfigs->CheckLoadUGL(folder, Q("BOREHOLES"));

    Defs = object_test::MakeDefinitions();
    object_test::AddStructure(Defs.get(), "UGHEAD", "LOCHEAD", 1, 1u << 0, "UGX");
    object_test::AddStructure(Defs.get(), "BOREHOLES", "LOCDEPTH", 2, 1u << 10, "UGX");
    object_test::AddStructure(Defs.get(), "UGSAMPLE", "LOCPRBS", 9, 0, "PRB");
    object_test::AddType(Defs.get(), "UGX", {"UGHEAD", "BOREHOLES", "UGSAMPLE"});
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(Q("0A1234"), 7, Defs.get(), Q("UGX"));
    for (const auto& [invid, top, bottom] : {std::tuple{S1, "2", "6"}, std::tuple{S2, "6", "7"}}) {
      TVClass_Record* r = Object->TABLES_TableNeeded(Q("UGSAMPLE"))->AppendObjectRecord();
      r->SetValue(Q("INVID"), Q(invid));
      r->SetValue(Q("INVZBEG"), Q(top));
      r->SetValue(Q("INVZEND"), Q(bottom));
    }
    auto* description =
        dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(Object->TABLES_TableNeeded(Q("BOREHOLES"))->GetTableClassData());
    ASSERT_NE(description, nullptr);
    // Adding a borehole takes in the samples of the object's sample table.
    TVClass_UGL_Borehole* main = description->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    main->SetStandardID(1);
    for (const auto& [bottom, unit] : {std::pair{2.0, "U1"}, std::pair{4.0, "U2"}, std::pair{8.0, "U3"}}) {
      TVClass_UGL_Layer* l = main->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
      l->SetBottom(bottom);
      l->SetGroundUnit(Q(unit));
    }
    // Sample layers count from the sample's top.
    DescribeSamples(main, {{1, "sand"}, {2, "silt"}, {4, "clay"}}, {{1, "gravel"}});
    TVClass_UGL_Borehole* other = description->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    other->SetDescriptionTypeMacro(Q("B2"));
    DescribeSamples(other, {{4, "loam"}}, {});
  }
  void TearDown() override {
    Object.reset();
    FreeVardokUGLConfigs();
    SummaryTable::TearDown();
  }
  static void DescribeSamples(TVClass_UGL_Borehole* ABorehole, std::vector<std::pair<double, const char*>> AS1,
                              std::vector<std::pair<double, const char*>> AS2) {
    TVClass_UGL_Samples* samples = ABorehole->SampleData()->UGL_Samples();
    ASSERT_EQ(samples->Count(), 2);
    for (qint32 i = 0; i < 2; ++i)
      for (const auto& [bottom, text] : i == 0 ? AS1 : AS2) {
        auto* l = samples->Item(i)->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
        l->SetBottom(bottom);
        l->SetDescription(Q(text));
      }
  }

  static constexpr const char* S1 = "0A12340071PEG000";
  static constexpr const char* S2 = "0A12340072PEG000";
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
};

// Each sample row takes the ground unit of the main layer at its depth (the layer below
// at the sample's top) and the sample layer there; empty rows bring the layers no row
// met and the samples without measurements.
TEST_F(SampleGroundDescription, SampleRowsTakeTheirLayersDescription) {
  StoreRecords({{"SMD", S1, "S1", "", "2,5"}, {"SMD", S1, "S1", "", "5,6"}});
  List->LoadDataGraphic(Q("A"), {Q(S1), Q(S2)}, {Q("SMD")}, {}, QString());
  const QStringList columns{Q("INVID"), Q("___:%BEG+OFF"), Q("%GEOLDESC_GROUNDUNIT"), Q("%GEOLDESC"),
                            Q("%GEOLDESC_FROM"), Q("%GEOLDESC_TO")};
  struct {
    const char* Case;
    TSVO_InterpretationTypes Options;
    const char* Source;
    QStringList Rows;
  } cases[] = {
      {"the layer around the depth", {}, "",
       {Q("0A12340071PEG000 2 U2 sand 2.00 3.00"), Q("0A12340071PEG000 5 U3 clay 4.00 6.00")}},
      {"only a layer starting at the depth", {tsvo_SampleGroundDescriptionAtTop}, "",
       {Q("0A12340071PEG000 2 U2 sand 2.00 3.00"), Q("0A12340071PEG000 5 U3 - - -")}},
      {"with empty rows", {tsvo_AddEmptyMesDS}, "",
       {Q("0A12340071PEG000 2 U2 sand 2.00 3.00"), Q("0A12340071PEG000 5 U3 clay 4.00 6.00"),
        Q("0A12340071PEG000 3 - silt 3.00 4.00"), Q("0A12340072PEG000 6 U3 gravel 6.00 7.00")}},
      {"another description type", {}, "->SMPREP:B2",
       {Q("0A12340071PEG000 2 - loam 2.00 6.00"), Q("0A12340071PEG000 5 - loam 2.00 6.00")}},
      {"a description type the object lacks", {}, "->SMPREP:B3",
       {Q("0A12340071PEG000 2 - - - -"), Q("0A12340071PEG000 5 - - - -")}},
  };
  for (const auto& c : cases) {
    auto table = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(Object.get(), 9, {Q(S1), Q(S2)}, {Q("SMD")}, nullptr, QString(), c.Options, table.get(),
                           Q(c.Source));
    EXPECT_EQ(Rows(*table, columns).join(u'|'), c.Rows.join(u'|')) << c.Case;
    EXPECT_EQ(table->FindFieldIndex(Q("SHORT")), -1) << c.Case;
  }
  // The special translation styles of the configuration become fields, filled per layer.
  auto table = TVClass_Table::CreateRoot();
  List->MakeSummaryTable(Object.get(), 9, {Q(S1)}, {Q("SMD")}, nullptr, QString(),
                         {tsvo_TranslateSpecialStyleSheets, tsvo_SampleGroundDescriptionAtTop}, table.get());
  EXPECT_EQ(Rows(*table, {Q("%GEOLDESC"), Q("SHORT")}).join(u'|'), Q("sand short|- -"));
}

}  // namespace

namespace {

// Three boreholes, each with one sample measured for "SMA" (A1 = 1, 2, 3) and "SMB"
// (B1 = 10, 20, 30), bound to a frame of the given kind around an XY chart whose axes
// run 0..10 (X, formula "$SMA:A1$") and 0..50 (Y).
struct TChartInFrame {
  std::vector<std::unique_ptr<TVClass_VardokObject>> Objects;
  std::vector<std::unique_ptr<TVClass_LoadedVardokObject>> Loaded;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs = object_test::MakeDefinitions();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_MesdataInvidList> List = TVClass_MesdataInvidList::CreateRoot();
  TVClass_DrawVDChart* Chart = nullptr;
  TTestFrame* Frame = nullptr;

  TChartInFrame(TVClass_Database* ADb, quint8 AFrameKind) {
    List->InitalizeMeasurementDescription(ADb->MeasurementDescription(), QString());
    auto* frame = Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), AFrameKind, Q("frame"), QRect(0, 0, 2000, 2000));
    frame->Database = ADb;
    frame->QueryHelper = Helper.get();
    frame->MesData = List.get();
    for (qint32 i = 1; i <= 3; ++i) {
      auto o = TVClass_VardokObject::Empty_Create();
      o->RUNTIME_Initialisation(Q("0A1234"), 50 + i, Defs.get(), Q("BOR"));
      TVClass_Record* r = o->TABLES_TableNeeded(9)->AppendObjectRecord();
      r->SetValue(Q("INVID"), SampleID(i));
      auto loaded = TVClass_LoadedVardokObject::CreateRoot();
      loaded->LoadedObject = o.get();
      loaded->HoldVardokObjectInstance = false;
      frame->ObjectIDs << o->GetParams()->INVID();
      frame->Objects.push_back(loaded.get());
      Objects.push_back(std::move(o));
      Loaded.push_back(std::move(loaded));
    }
    Chart = AddKind<TVClass_DrawVDChart>(frame->GetGroupObjects(), VLOT_DrawVDChart, Q("chart"), QRect(0, 0, 1040, 1040));
    Chart->VDChart()->SetChartType(gdtXY);
    TVClass_VDChartXY* xy = Chart->VDChart()->XYChart();
    xy->XAxis()->GetChartParameter()->SetFormula(Q("$SMA:A1$"));
    xy->YAxis()->GetChartParameter()->SetFormula(Q("$SMA:A1$"));
    for (const auto& [axis, to] : {std::pair{xy->XAxis(), 10.0}, std::pair{xy->YAxis(), 50.0}}) {
      axis->GetAxisParams()->SetUserRange(true);
      axis->GetAxisParams()->SetUserVon(0);
      axis->GetAxisParams()->SetUserBis(to);
    }
  }
  ~TChartInFrame() {
    for (auto& l : Loaded) l->LoadedObject = nullptr;
  }
  static QString SampleID(qint32 AIndex) { return QStringLiteral("0A123400%1PEG000").arg(60 + AIndex); }
  // A series of the samples of the frame's object AObject (0 all of them), Y from "$SMB:B1$".
  TVClass_VDChartSerie* AddSerie(quint16 AObject) {
    TVClass_VDChartSerie* s = Chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
    s->DataSource()->SetDataSourceType(9);
    s->DataSource()->SetMFrameObjIndex(AObject);
    s->XYSeriesParameters()->SetYFormula(Q("$SMB:B1$"));
    return s;
  }
  static QStringList Points(const TVClass_VDChartSerie* ASerie) {
    QStringList xy;
    const TVClass_Table* t = ASerie->Pictures();
    for (qint32 i = 0; i < t->GetRecordCount(); ++i)
      xy << QString::number(t->GetRecord(i)->GetValueReal(0)) + u' ' + QString::number(t->GetRecord(i)->GetValueReal(1));
    return xy;
  }
};

}  // namespace

// The chart loads its series from the measurements of the frame's objects and
// normalises them onto its axes; a multi-object frame's series takes the points of
// the object its data source names, or of every object.
TEST_F(SummaryTable, ChartSeriesTakeThePointsOfTheirFrameObjects) {
  const QByteArray ids[] = {TChartInFrame::SampleID(1).toLatin1(), TChartInFrame::SampleID(2).toLatin1(),
                            TChartInFrame::SampleID(3).toLatin1()};
  std::vector<TRecord> records;
  for (const auto& [id, a, b] : {std::tuple{0, "1", "10"}, std::tuple{1, "2", "20"}, std::tuple{2, "3", "30"}}) {
    records.push_back({"SMA", ids[id].constData(), "S1", "", a});
    records.push_back({"SMB", ids[id].constData(), "S1", "", b});
  }
  StoreRecords(records);
  struct {
    const char* Case;
    quint8 FrameKind;
    quint16 Object;
    QStringList Points;
  } cases[] = {
      {"the second object", VLOT_MObjectFrame, 2, {Q("0.2 0.4")}},
      {"every object", VLOT_MObjectFrame, 0, {Q("0.1 0.2"), Q("0.2 0.4"), Q("0.3 0.6")}},
      // Outside a multi-object frame the series reads the bound (first) object.
      {"a single-object frame", VLOT_SObjectFrame, 2, {Q("0.1 0.2")}},
  };
  for (const auto& c : cases) {
    TChartInFrame layout(Db, c.FrameKind);
    TVClass_VDChartSerie* s = layout.AddSerie(c.Object);
    layout.Chart->CreateElementPictures();
    EXPECT_EQ(TChartInFrame::Points(s), c.Points) << c.Case;
    EXPECT_TRUE(layout.Chart->HasPictures()) << c.Case;
    layout.Chart->ClearElementPictures();
    EXPECT_FALSE(layout.Chart->HasPictures()) << c.Case;
  }
}

// The calculated lines of an XY series: a statistic line's legend text takes the value
// of the series' points (of all of them, or of the shown range), a trend is fitted to
// the points in axis units between their smallest and largest x and then lies on the
// chart's axes with them; the points keep their order.
TEST_F(SummaryTable, XYChartsComputeTheLegendTextsAndTrendsOfTheirCalculatedLines) {
  const QByteArray ids[] = {TChartInFrame::SampleID(1).toLatin1(), TChartInFrame::SampleID(2).toLatin1(),
                            TChartInFrame::SampleID(3).toLatin1()};
  std::vector<TRecord> records;
  for (const auto& [id, a, b] : {std::tuple{0, "3", "31"}, std::tuple{1, "1", "11"}, std::tuple{2, "2", "21"}}) {
    records.push_back({"SMA", ids[id].constData(), "S1", "", a});
    records.push_back({"SMB", ids[id].constData(), "S1", "", b});
  }
  StoreRecords(records);
  TChartInFrame layout(Db, VLOT_MObjectFrame);
  TVClass_VDChartSerie* s = layout.AddSerie(0);
  TVClass_VDTimeLineSpecials* lines = s->CalculatedLines();
  struct {
    TtlsLine Type;
    TtlsCOpt Range;
    const char* Legend;
    const char* Expected;
  } cases[] = {
      {tlsl_mean, tlslo_full, "Mean $%TRENDFORMULA$", "Mean 21"},
      {tlsl_max, tlslo_show, "Max $%trendformula$ mg/l", "Max 31 mg/l"},
      {tlsl_min, tlslo_full, "Min", "Min"},
      {tlsl_median, tlslo_show, "$%TRENDFORMULA$", "21"},
  };
  for (const auto& c : cases) {
    TVClass_VDTimeLineSpecial* line = lines->AddSpecial(c.Type);
    line->SetCalcTimeRange(c.Range);
    line->SetLegendText(Q(c.Legend));
  }
  TVClass_VDTimeLineSpecial* trend = lines->AddSpecial(tlsl_TrendLinear);
  layout.Chart->CreateElementPictures();
  EXPECT_EQ(TChartInFrame::Points(s), (QStringList{Q("0.3 0.62"), Q("0.1 0.22"), Q("0.2 0.42")}));
  for (qint32 i = 0; i < std::ssize(cases); ++i)
    EXPECT_EQ(lines->Special(i)->LegendMakroText(), Q(cases[i].Expected)) << cases[i].Legend;
  // The fit is made in axis units (y = 10 x + 1), the curve then normalised (y = 2 x + 0.02)
  // over the points' x range 1 .. 3.
  EXPECT_TRUE(trend->TrendLineInfo().Formula.contains(Q("10"))) << trend->TrendLineInfo().Formula.toStdString();
  const TVClass_Table* curve = trend->CalcResultPictures.get();
  ASSERT_GT(curve->GetRecordCount(), 1);
  const TVClass_Record* first = curve->GetRecord(0);
  const TVClass_Record* last = curve->GetRecord(curve->GetRecordCount() - 1);
  EXPECT_NEAR(first->GetValueReal(0), 0.1, 1e-9);
  EXPECT_NEAR(last->GetValueReal(0), 0.3, 1e-9);
  for (const TVClass_Record* r : {first, last}) EXPECT_NEAR(r->GetValueReal(1), 2 * r->GetValueReal(0) + 0.02, 1e-9);
}

// A rose over the samples' stored wind measurements: direction and speed read from the
// linked summary table, each sample in the sector of its direction and the class of its
// speed.
TEST_F(SummaryTable, RoseChartsSortTheStoredRecordsIntoSectorsAndClasses) {
  AddDataType("WND", {{"DIR", "N", 10, "Direction", "deg"}, {"SPD", "N", 10, "Speed", "m/s"}});
  const char* p = "0A12340081PEG000";
  StoreRecords({{"WND", p, "W1", "", "0,2"},
                {"WND", p, "W2", "", "360,4"},
                {"WND", p, "W3", "", "90,6"},
                {"WND", p, "W4", "", "-5,8"},
                {"WND", p, "W5", "", "180,10"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("WND")}, {}, QString());
  auto input = TVClass_Table::CreateRoot();
  List->MakeSummaryTable(nullptr, 9, {Q(p)}, {Q("WND")}, nullptr, QString(), {}, input.get());
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 8, defs.get(), Q("BOR"));
  auto rose = TVClass_VDChartRose::CreateRoot();
  rose->GetAngleParam()->SetFormula(Q("$WND:DIR$"));
  rose->GetValueParam()->SetFormula(Q("$WND:SPD$"));
  rose->GetAngleParam()->SegmentDef()->SimpleSegmentDef()->SetSegmentCount(4);
  rose->GetValueParam()->SegmentDef()->ColoredSegmentDef()->SetSegmentCount(2);
  QStringList types;
  rose->GetUsedDatTypes(types);
  EXPECT_EQ(types, QStringList{Q("WND")});
  rose->ConnectInputData(input.get());
  rose->Calculate(o.get());
  QStringList sectors;
  for (qint32 i = 0; i < rose->SegmentTables()->Count(); ++i) {
    const TVClass_Table* t = rose->SegmentTables()->Table(i);
    QStringList v;
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) v << t->GetRecord(r)->GetValue(0).left(4) + u'/' + t->GetRecord(r)->GetValue(1);
    sectors << v.join(u' ');
  }
  // 360 lies in sector 0 with 0; -5 in none. Classes split 2 .. 10 at 6.
  EXPECT_EQ(sectors.join(u'|'), Q("2.00/0 4.00/0|6.00/0|10.0/1|"));
  EXPECT_EQ(rose->FValue_MESCount, 4);
  EXPECT_EQ(rose->FMaxPercent, 50);
  EXPECT_EQ(rose->ResultTable()->GetRecordCount(), 3);
}

// A circle chart's points are radius and angle turned into normalised X and Y on
// its radial axis; a Stiff chart fills its result tables from its own data source,
// the right half on the value axis, the left one mirrored.
TEST_F(SummaryTable, CircleAndStiffChartsBuildTheirPicturesFromTheFramesObject) {
  const QByteArray id1 = TChartInFrame::SampleID(1).toLatin1(), id2 = TChartInFrame::SampleID(2).toLatin1();
  StoreRecords({{"SMA", id1.constData(), "S1", "01.01.2020", "5"}, {"SMB", id1.constData(), "S1", "01.01.2020", "90"},
                {"SMA", id2.constData(), "S1", "01.01.2020", "10"}, {"SMB", id2.constData(), "S1", "01.01.2020", "0"}});
  {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    layout.Chart->VDChart()->SetChartType(gdtCircle);
    TVClass_VDChartCircle* circle = layout.Chart->VDChart()->CircleChart();
    circle->GetVDChartAxisCircle()->GetChartParameter()->SetFormula(Q("$SMA:A1$"));
    TVClass_ValueAxisParams* radius = circle->GetVDChartAxisCircle()->GetAxisParams();
    radius->SetUserRange(true);
    radius->SetUserVon(0);
    radius->SetUserBis(10);
    // Angle 0 at the top, growing clockwise: x = r sin(a), y = r cos(a).
    circle->GetAngleParam()->SetFormula(Q("$SMB:B1$"));
    circle->GetAngleParam()->SetZeroPosition(0);
    circle->GetAngleParam()->SetDirection(rot_negativ);
    TVClass_VDChartSerie* s = layout.AddSerie(0);
    layout.Chart->CreateElementPictures();
    EXPECT_EQ(TChartInFrame::Points(s), (QStringList{Q("0.5 0"), Q("0 1")}));
    EXPECT_TRUE(layout.Chart->HasPictures());
  }
  {
    TChartInFrame layout(Db, VLOT_SObjectFrame);
    layout.Chart->VDChart()->SetChartType(gdtStiff);
    TVClass_VDChartStiff* stiff = layout.Chart->VDChart()->StiffChart();
    stiff->VDChartDataSource()->SetDataSourceType(9);
    TVClass_SingleChartParams* row = stiff->ChartParamsLists()->AddList()->SingleChartParams();
    row->Param(0)->SetFormula(Q("$SMA:A1$ / 5"));
    row->Param(1)->SetFormula(Q("$SMB:B1$ / 90"));
    layout.Chart->CreateElementPictures();
    // The default value axis runs 0 .. 5; the single row sits in the middle.
    EXPECT_EQ(StiffRows(stiff->FResultTableRight()), QStringList{Q("0.200000 0.500000")});
    EXPECT_EQ(StiffRows(stiff->FResultTableLeft()), QStringList{Q("0.800000 0.500000")});
    // Without a user range the axis runs to the greatest value of both halves (1
    // here), its drawn end rounded by its own scale; the mirror is taken off again.
    TVClass_ValueAxisParams* x = stiff->VDChartAxisX()->GetAxisParams();
    x->SetUserRange(false);
    layout.Chart->CreateElementPictures();
    EXPECT_EQ(x->GesamtMin, 0);
    EXPECT_EQ(x->GesamtMax(), 1);
    const QStringList right = StiffRows(stiff->FResultTableRight()), left = StiffRows(stiff->FResultTableLeft());
    ASSERT_EQ(right.size(), 1);
    ASSERT_EQ(left.size(), 1);
    EXPECT_NEAR(right[0].section(u' ', 0, 0).toDouble() + left[0].section(u' ', 0, 0).toDouble(), 1.0, 1e-6)
        << "equal values lie mirrored: " << right[0].toStdString() << " / " << left[0].toStdString();
    EXPECT_FALSE(x->Spiegel());
    layout.Chart->ClearElementPictures();
    EXPECT_EQ(stiff->FResultTableRight()->GetRecordCount(), 0);
  }
}

// A ternary chart's series place each sample of the frame's object by its shares; a
// corner without formula leaves the chart without pictures.
TEST_F(SummaryTable, TernaryChartsBuildTheirPicturesOnceTheirCornersAreDefined) {
  const QByteArray id1 = TChartInFrame::SampleID(1).toLatin1();
  StoreRecords({{"TRI", id1.constData(), "T1", "", "1,1,2"}, {"TRI", id1.constData(), "T2", "", "0,1,0"}});
  for (const char* right : {"$TRI:R$", " \t"}) {
    TChartInFrame layout(Db, VLOT_SObjectFrame);
    layout.Chart->VDChart()->SetChartType(gdtTri);
    TVClass_VDChartTriangle* tri = layout.Chart->VDChart()->Triangle();
    tri->LeftEdge()->SetFormula(Q("$TRI:L$"));
    tri->UpperEdge()->SetFormula(Q("$TRI:U$"));
    tri->RightEdge()->SetFormula(Q(right));
    TVClass_VDChartSerie* s = layout.AddSerie(0);
    layout.Chart->CreateElementPictures();
    if (*right == u'$')
      EXPECT_EQ(TChartInFrame::Points(s), (QStringList{Q("0.625 0.2165"), Q("0.5 0.866")}));
    else
      EXPECT_FALSE(layout.Chart->HasPictures());
  }
}

// The reference XY chart's two series as stored measurements: each series the samples
// of one object of a two-object frame, one record per point.
void SummaryTable::StoreDemoXYChart(TChartInFrame& ALayout) {
  TVClass_MeasurementDataType* xyd = AddTestDataType(*Db->MeasurementDescription()->DataTypes(), "XYD", "XYD");
  TVClass_MeasurementParameterGroup* values =
      AddTestGroup(*xyd, "VAL", {{"X", "N", 10, "X"}, {"Y", "N", 10, "Y"}, {"LBL", "C", 20, "Label"}});
  for (const char* f : {"X", "Y"}) values->ParamDefs()->FindFieldDef(Q(f))->SetField_Dec(2);
  Db->MeasurementDescription()->COMPLEX_PARAMID_RepairAll();
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*xyd, 0, nullptr, nullptr));
  ALayout.List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  demo_chart::StyleChart(*ALayout.Chart);
  std::vector<QByteArray> texts;
  std::vector<TRecord> records;
  texts.reserve(64);
  for (size_t i = 0; i < demo_chart::Series().size(); ++i) {
    const demo_chart::TSerie& d = demo_chart::Series()[i];
    TVClass_VDChartSerie* s = demo_chart::AddSerie(*ALayout.Chart, d);
    s->DataSource()->SetDataSourceType(9);
    s->DataSource()->SetMFrameObjIndex(quint16(i + 1));
    s->XYSeriesParameters()->SetXFormula(Q("$XYD:X$"));
    s->XYSeriesParameters()->SetYFormula(Q("$XYD:Y$"));
    if (d.Curve) s->PointLabel()->SetTextMacro(Q("$XYD:LBL$"));
    texts.push_back(TChartInFrame::SampleID(qint32(i + 1)).toLatin1());
    const char* id = texts.back().constData();
    for (size_t k = 0; k < d.Points.size(); ++k) {
      texts.push_back("P" + QByteArray::number(qint32(k + 1)));
      const char* name = texts.back().constData();
      texts.push_back(QByteArray::number(d.Points[k].X) + ',' + QByteArray::number(d.Points[k].Y) + ',' +
                      d.Points[k].Label);
      records.push_back({"XYD", id, name, "", texts.back().constData()});
    }
  }
  StoreRecords(records);
}

TEST_F(SummaryTable, XYChartFromStoredMeasurementsMatchesItsReferences) {
  CreateDefaultSignRegistries(FDir.path() + u'/');
  TChartInFrame layout(Db, VLOT_MObjectFrame);
  StoreDemoXYChart(layout);
  layout.Chart->CreateElementPictures();
  layout.Chart->CalcDraw();
  demo_chart::ExpectMatchesReferences(*layout.Chart, FDir.path());
  FreeDefaultSignRegistries();
}

namespace {

// Points each parameter of a hydrochemical chart's list at the field AField gives for
// the field its default name reads ("CA", "PH", ...).
void ReadDiagParamsFrom(TVClass_DiagParams* AParams, const std::function<QString(const QString&)>& AField) {
  for (qint32 i = 0; i < AParams->Count(); ++i) {
    TVClass_DiagParam* p = AParams->Item(i);
    p->SetParameterName(AField(p->ParameterName().section(u':', 1)));
  }
}

// The reference analyses hold Ca, Mg, Na, K, Cl, SO4 and HCO3 in V1 .. V7 of "ION";
// the other parameters name a field that does not exist.
void UseReferenceIonFields(TVClass_DiagParams* AParams) {
  static const QStringList ions{Q("CA"), Q("MG"), Q("NA"), Q("K"), Q("CL"), Q("SO4"), Q("HCO3")};
  ReadDiagParamsFrom(AParams, [](const QString& AName) {
    const qint32 i = qint32(ions.indexOf(AName));
    return i < 0 ? Q("ION:") + AName : Q("ION:V%1").arg(i + 1);
  });
}

}  // namespace

// The charts of this family drawn once over a small fixture of water analyses: four
// analyses of each of the frame's three samples (Ca, Mg, Na, K, Cl, SO4, HCO3 in V1 ..
// V7), compared with the reference drawings in PNG and PDF.
TEST_F(SummaryTable, StatisticAndHydrochemicalChartsMatchTheirReferences) {
  AddValuesType("ION", 1);
  CreateDefaultSignRegistries(FDir.path() + u'/');
  const char* analyses[] = {"62,14,9,2,18,41,210",  "80,18,12,3,25,55,240", "45,9,30,4,52,30,150",
                            "95,22,8,2,21,70,260",  "70,16,15,3,33,48,220", "55,12,40,5,61,35,170",
                            "88,20,10,2,24,60,250", "66,15,18,3,29,44,205", "50,10,26,4,47,28,160",
                            "102,25,7,2,19,82,280", "75,17,14,3,38,52,230", "58,13,35,5,70,33,175"};
  std::vector<QByteArray> texts;
  std::vector<TRecord> records;
  texts.reserve(64);
  for (qint32 i = 0; i < 12; ++i) {
    texts.push_back(TChartInFrame::SampleID(i % 3 + 1).toLatin1());
    const char* id = texts.back().constData();
    texts.push_back("A" + QByteArray::number(i + 1));
    const char* name = texts.back().constData();
    texts.push_back(QDate(2020, 1, 1).addDays(i).toString(Q("dd.MM.yyyy")).toLatin1());
    records.push_back({"ION", id, name, texts.back().constData(), analyses[i]});
  }
  StoreRecords(records);
  auto style = [](TVClass_DrawVDChart& AChart, TCTO_DiagrammTyp AType, qint32 AWide, qint32 AHigh) {
    AChart.Basic()->SetXWide(AWide);
    AChart.Basic()->SetYWide(AHigh);
    AChart.VDChart()->SetChartType(AType);
    AChart.VDChartParams()->ChartTemplate()->GetLabels()->SetDoDraw(true);
    AChart.VDChartParams()->ChartTemplate()->GetParameters()->SetDoDraw(true);
  };
  auto draw = [&](TChartInFrame& ALayout, const char* AName, QSize AWorld) {
    ALayout.Chart->CreateElementPictures();
    ALayout.Chart->CalcDraw();
    demo_chart::ExpectMatchesReferences(*ALayout.Chart, FDir.path(), AName, AWorld);
  };
  {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    style(*layout.Chart, gdtHistogram, 900, 600);
    TVClass_VDChartHistogram* h = layout.Chart->VDChart()->Histogram();
    h->VDChartDataSource()->SetDataSourceType(9);
    h->VDChartParameter()->SetFormula(Q("$ION:V5$"));
    h->SignOutLine()->SetSolidSingleColor(0xFFC080);
    h->XAxisHistogram()->VDChartAxis()->GetChartParameter()->SetTitle(Q("Chloride [mg/l]"));
    h->YAxisHistogram()->VDChartAxis()->GetChartParameter()->SetTitle(Q("Samples"));
    draw(layout, "chart_histogram", QSize(900, 600));
    EXPECT_EQ(h->IntervalTableCount(), 3);
  }
  {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    style(*layout.Chart, gdtBoxplot, 600, 600);
    TVClass_VDChartBoxplot* b = layout.Chart->VDChart()->Boxplot();
    b->VDChartDataSource()->SetDataSourceType(9);
    b->FirstParameter()->SetFormula(Q("$ION:V7$"));
    b->FirstParameter()->SetTitle(Q("HCO3"));
    b->FirstParameter()->ChartParameterOptions_Boxplot()->SetWhiskerWidth(50);
    b->FirstParameter()->ChartParameterOptions_Boxplot()->SignOutLine()->SetSolidSingleColor(0xA0E0A0);
    b->YAxisBoxplot()->VDChartAxis()->GetChartParameter()->SetTitle(Q("[mg/l]"));
    draw(layout, "chart_boxplot", QSize(600, 600));
    EXPECT_TRUE(b->FCalcDone);
  }
  // Schoeller charts over 1..1000 and over the new chart's 0.1..100, whose decades below
  // and above 1 are each labelled with their help lines.
  for (const auto& [name, userRange] : {std::pair{"chart_schoeller", true}, std::pair{"chart_schoeller_decades", false}}) {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    style(*layout.Chart, gdtSchoeller, 900, 600);
    TVClass_VDChartSchoeller* sc = layout.Chart->VDChart()->SchoellerChart();
    for (const char* field : {"V1", "V2", "V3", "V5", "V6", "V7"}) {
      TVClass_SchoellerChartParam* param = sc->GetSchoellerChartParams()->AddClassToCollection<TVClass_SchoellerChartParam>();
      param->SetFormula(Q("$ION:%1$").arg(Q(field)));
      param->SetTitle(Q(field));
    }
    sc->SetYAxisLabel(Q("[mg/l]"));
    if (userRange) {
      sc->GetValueAxisParamsY()->SetUserRange(true);
      sc->GetValueAxisParamsY()->SetUserVon(1);
      sc->GetValueAxisParamsY()->SetUserBis(1000);
    }
    layout.AddSerie(1)->XYSeriesParameters()->SetYFormula(QString());
    draw(layout, name, QSize(900, 600));
  }
  // Pie and bars of the first sample's first analysis: its cations.
  for (const auto& [type, name] : {std::pair{gdpie, "chart_pie"}, std::pair{gdbar, "chart_bar"}}) {
    TChartInFrame layout(Db, VLOT_SObjectFrame);
    style(*layout.Chart, gdtSingleCharts, 600, 600);
    TVClass_VDSingleCharts* single = layout.Chart->VDChart()->SingleCharts();
    single->SetChartType(type);
    for (const char* field : {"V1", "V2", "V3", "V4"})
      single->GetSingleChartParams()->AddParam()->SetFormula(Q("$ION:%1$").arg(Q(field)));
    List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
    List->LoadDataGraphic(Q("A"), {TChartInFrame::SampleID(1)}, {Q("ION")}, {}, QString());
    auto source = TVClass_Table::CreateRoot();
    List->MakeSummaryTable(nullptr, 9, {TChartInFrame::SampleID(1)}, {Q("ION")}, nullptr, QString(), {}, source.get());
    ASSERT_GT(source->GetRecordCount(), 0);
    single->GetSingleChartParams()->SetValuesFromRecord(source->GetRecord(0), source->FieldDefs());
    single->GetSingleChartParams()->AttachResultsToRecord(single->ResultTableNeeded()->AppendRecord());
    layout.Chart->CalcDraw();
    demo_chart::ExpectMatchesReferences(*layout.Chart, FDir.path(), name, QSize(600, 600));
  }
  // The ternary chart with its samples; the other hydrochemical templates.
  {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    style(*layout.Chart, gdtTri, 900, 800);
    TVClass_VDChartTriangle* tri = layout.Chart->VDChart()->Triangle();
    for (const auto& [edge, field, title] : {std::tuple{tri->LeftEdge(), "V1", "Ca"}, std::tuple{tri->UpperEdge(), "V2", "Mg"},
                                             std::tuple{tri->RightEdge(), "V3", "Na"}}) {
      edge->SetFormula(Q("$ION:%1$").arg(Q(field)));
      edge->SetTitle(Q(title));
    }
    TVClass_VDChartSerie* s = layout.AddSerie(0);
    s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(Q("VARDDEF"));
    s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
    s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(0x0000C0);
    draw(layout, "chart_ternary", QSize(900, 800));
    EXPECT_EQ(s->Pictures()->GetRecordCount(), 12);
  }
  // The hydrochemical charts with the same samples, one series per borehole, the first
  // one's points named by their sample (where the chart's points carry a label).
  struct {
    TCTO_DiagrammTyp Type;
    const char* Name;
    qint32 Points;  // per series
  } hydro[] = {{gdtPiper, "chart_piper", 4}, {gdtDurov, "chart_durov", 4}, {gdtGeneseBbg, "chart_genesis", 4},
               {gdtDurovN, "chart_durov_extended", 4}};
  for (const auto& c : hydro) {
    TChartInFrame layout(Db, VLOT_MObjectFrame);
    style(*layout.Chart, c.Type, 900, 800);
    TVClass_VDChart* def = layout.Chart->VDChart();
    if (c.Type == gdtPiper) UseReferenceIonFields(def->PiperChart()->Params());
    if (c.Type == gdtDurov) UseReferenceIonFields(def->DurovChart()->Params());
    if (c.Type == gdtGeneseBbg) UseReferenceIonFields(def->GeneseChart()->Params());
    if (c.Type == gdtDurovN) {
      // Shares of the ions in mmol(eq)/l.
      TVClass_VDChartDurovN* d = def->DurovN();
      for (const auto& [param, title, formula] :
           {std::tuple{d->VDChartTriangleDurovLeft()->VDChartParameterBottom(), "Ca", "$ION:V1$ / 20.04"},
            std::tuple{d->VDChartTriangleDurovLeft()->VDChartParameterTop(), "Mg", "$ION:V2$ / 12.15"},
            std::tuple{d->VDChartTriangleDurovLeft()->VDChartParameterRight(), "", "$ION:V3$ / 22.99 + $ION:V4$ / 39.1"},
            std::tuple{d->VDChartTriangleDurovTop()->VDChartParameterTop(), "Cl", "$ION:V5$ / 35.45"},
            std::tuple{d->VDChartTriangleDurovTop()->VDChartParameterBottom(), "SO4", "$ION:V6$ / 48.03"},
            std::tuple{d->VDChartTriangleDurovTop()->VDChartParameterRight(), "", "$ION:V7$ / 61.02"}}) {
        if (*title) param->SetTitle(Q(title));
        param->SetFormula(Q(formula));
      }
    }
    const quint32 colours[] = {0x0000C0, 0x00A000, 0xC00000};
    std::vector<TVClass_VDChartSerie*> series;
    for (quint16 object = 1; object <= 3; ++object) {
      TVClass_VDChartSerie* s = layout.AddSerie(object);
      s->XYSeriesParameters()->SetYFormula(QString());
      s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(Q("VARDDEF"));
      s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
      s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(colours[object - 1]);
      series.push_back(s);
    }
    series[0]->PointLabel()->SetDrawLabel(true);
    series[0]->PointLabel()->SetTextMacro(Q("$ION:SMPNAME$"));
    draw(layout, c.Name, QSize(900, 800));
    for (const TVClass_VDChartSerie* s : series) EXPECT_EQ(s->Pictures()->GetRecordCount(), c.Points) << c.Name;
    // The extended Durov chart's points carry no label text.
    EXPECT_EQ(series[0]->Pictures()->GetRecord(0)->GetValue(2).isEmpty(), c.Type == gdtDurovN) << c.Name;
  }
  FreeDefaultSignRegistries();
}

// The same chart with calculated lines on its second series: a green horizontal line at
// the mean of its y values (4.8) across the chart and a magenta linear trend between its
// first and last x.
TEST_F(SummaryTable, XYChartDrawsTheCalculatedLinesOfItsSeries) {
  CreateDefaultSignRegistries(FDir.path() + u'/');
  TChartInFrame layout(Db, VLOT_MObjectFrame);
  StoreDemoXYChart(layout);
  TVClass_VDChartSerie* s = layout.Chart->VDChartParams()->DrawSeries()->Series()->Serie(1);
  TVClass_VDTimeLineSpecial* mean = s->CalculatedLines()->AddSpecial(tlsl_mean);
  mean->SetCalcTimeRange(tlslo_full);
  mean->Line()->SetColor(0x00A000);
  mean->Line()->SetWidth(2);
  TVClass_VDTimeLineSpecial* trend = s->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  trend->Line()->SetColor(0xC000C0);
  trend->Line()->SetWidth(2);
  layout.Chart->CreateElementPictures();
  layout.Chart->CalcDraw();
  EXPECT_NEAR(s->FullStatisticResults.NRes_Mean, 0.48, 1e-9);
  ASSERT_GT(trend->CalcResultPictures->GetRecordCount(), 1);
  demo_chart::ExpectMatchesReferences(*layout.Chart, FDir.path(), "chart_xy_calculated_lines");
  FreeDefaultSignRegistries();
}

// A time-line chart loads its data series from the samples of its object and brings
// them onto its axes: the time axis spans 2020 (366 days), the left axis 0..10 is the
// user's, the right axis takes the shown values of its visible series and its shown
// fixed lines only.
TEST_F(SummaryTable, TimeLineChartLoadsAndNormalisesItsSeries) {
  const QByteArray id = TChartInFrame::SampleID(1).toLatin1();
  StoreRecords({{"SMA", id.constData(), "S1", "01.01.2020", "2"},
                {"SMA", id.constData(), "S2", "02.07.2020", "4"},
                {"SMA", id.constData(), "S3", "01.01.2021", "6"},
                {"SMA", id.constData(), "S4", "01.01.2022", "8"}});
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  layout.Chart->VDChart()->SetChartType(gdtTimeLine);
  TVClass_VDTimeLineChart* tl = layout.Chart->VDChart()->TimelineChart();
  TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
  const double start = QDate(1899, 12, 30).daysTo(QDate(2020, 1, 1));
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(start);
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(start + 366);
  TVClass_ValueAxisParams* left = tl->LeftYAxis()->AxisParams();
  left->SetUserRange(true);
  left->SetUserVon(0);
  left->SetUserBis(10);
  left->CheckGesamtMinMax();
  TVClass_VDTimeLineSeries* series = layout.Chart->TimeLineSeries();
  const auto addData = [&](const char* AFormula, Ttlca_axis AAxis, bool AVisible) {
    TVClass_VDTimeLineSerie* s = series->AddSerie(gdtlsData, QString());
    s->DataSource()->SetDataSourceType(9);
    s->DataSource()->SetFormula(Q(AFormula));
    s->Calculation()->SetAxisType(AAxis);
    s->Graphic()->SetDrawCurve(AVisible);
    return s;
  };
  const auto addFixed = [&](double AValue, bool AShown) {
    TVClass_VDTimeLineSerie* s = series->AddSerie(gdtlsFixedLine, QString());
    s->FixedLine()->SetAxisType(tlca_aRight);
    s->FixedLine()->SetFixedValue(AValue);
    s->FixedLine()->SetShowLine(AShown);
    return s;
  };
  TVClass_VDTimeLineSerie* level = addData("$SMA:A1$", tlca_aLeft, true);
  TVClass_VDTimeLineSpecial* trend = level->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  TVClass_VDTimeLineSpecial* mean = level->CalculatedLines()->AddSpecial(tlsl_mean);
  mean->SetLegendText(Q("mean $%TRENDFORMULA$"));
  TVClass_VDTimeLineSerie* flow = addData("$SMA:A1$ * 50", tlca_aRight, true);
  addData("$SMA:A1$ * 1000", tlca_aRight, false);
  TVClass_VDTimeLineSerie* limit = addFixed(50, true);
  addFixed(5000, false);

  layout.Chart->CreateElementPictures();
  ASSERT_TRUE(layout.Chart->HasPictures());
  QStringList points;
  for (qint32 i = 0; i < level->Pictures->GetRecordCount(); ++i)
    points << level->Pictures->GetRecord(i)->GetValue(tlp_Time) + u' ' +
                  QString::number(level->Pictures->GetRecord(i)->GetValueReal(tlp_Value));
  // 183 days of 366 give 0.5; the sample of 2022 lies right of the chart.
  EXPECT_EQ(points, (QStringList{Q("0.0000 0.2"), Q("0.5000 0.4"), Q("1.0000 0.6"), Q("1.9973 0.8")}));
  EXPECT_DOUBLE_EQ(series->MinTimeStamp, start);
  EXPECT_DOUBLE_EQ(tl->RightYAxis()->AxisParams()->GesamtMin, 50);
  EXPECT_DOUBLE_EQ(tl->RightYAxis()->AxisParams()->GesamtMax(), 300);
  EXPECT_DOUBLE_EQ(level->FullStatisticResults.NSerieMinX, 0);
  EXPECT_NEAR(level->FullStatisticResults.NSerieMaxX, 731.0 / 366, 1e-12);
  EXPECT_DOUBLE_EQ(limit->FullStatisticResults.NSerieMaxX, 1);
  // The statistics follow the points onto the axis: the mean of 2, 4, 6, 8 is 5.
  EXPECT_NEAR(level->FullStatisticResults.NRes_Mean, 0.5, 1e-12);
  EXPECT_GT(flow->Pictures->GetRecordCount(), 0);
  // The calculated lines: the legend from the values, the trend over the normalised points.
  EXPECT_EQ(mean->LegendMakroText(), Q("mean 5"));
  EXPECT_GT(trend->CalcResultPictures->GetRecordCount(), 0);
}

// The computed series of a time-line chart follow its data series: a trend line over the
// level, a generator that models the level from a second series with a band of +-1, and a
// checked fixed line at 5 whose exceedances reach their handler once events are on.
TEST_F(SummaryTable, TimeLineChartComputesGeneratedCheckedAndCalculatedLines) {
  const QByteArray id = TChartInFrame::SampleID(1).toLatin1();
  StoreRecords({{"SMA", id.constData(), "S1", "01.01.2020", "2"},
                {"SMA", id.constData(), "S2", "02.07.2020", "4"},
                {"SMA", id.constData(), "S3", "01.01.2021", "6"},
                {"SMA", id.constData(), "S4", "01.01.2022", "8"}});
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  layout.Graphic->GetGraphicExtConfig()->GetGraphicExtParameters()->AddString(Q("RegressionEvents=1"));
  layout.Chart->VDChart()->SetChartType(gdtTimeLine);
  TVClass_VDTimeLineChart* tl = layout.Chart->VDChart()->TimelineChart();
  TVClass_VDTimeAxisRange* range = tl->TimeAxis()->AxisRange();
  const double start = QDate(1899, 12, 30).daysTo(QDate(2020, 1, 1));
  range->SetStartType(tiaxt_absolut);
  range->SetStartAbsolute(start);
  range->SetEndType(tiaxt_absolut);
  range->SetEndAbsolute(start + 731);
  TVClass_ValueAxisParams* left = tl->LeftYAxis()->AxisParams();
  left->SetUserRange(true);
  left->SetUserVon(0);
  left->SetUserBis(10);
  left->CheckGesamtMinMax();
  TVClass_VDTimeLineSeries* series = layout.Chart->TimeLineSeries();
  const auto addData = [&](const char* ACaption, const char* AFormula) {
    TVClass_VDTimeLineSerie* s = series->AddSerie(gdtlsData, Q(ACaption));
    s->DataSource()->SetDataSourceType(9);
    s->DataSource()->SetFormula(Q(AFormula));
    return s;
  };
  TVClass_VDTimeLineSerie* level = addData("level", "$SMA:A1$");
  addData("rain", "$SMA:A1$ * 0.5");
  TVClass_VDTimeLineSpecial* trend = level->CalculatedLines()->AddSpecial(tlsl_TrendLinear);
  trend->SetCalcTimeRange(tlslo_full);
  TVClass_VDTimeLineSerie* model = series->AddSerie(gdtlsGenerator, Q("model"));
  TVClass_VDTimeLineGenerator* generator = model->Generator();
  generator->GeneratorMasterSource()->SetSourceSeriesName(Q("level"));
  generator->GeneratorSources()->AddLink(Q("rain"))->SetMultiLineRegrCoeff(2);
  auto* band = generator->CurveVisualResults()->AddClassToCollection<TVClass_CurveVisualResult>();
  TVClass_VDTimeLineSerie* limit = series->AddSerie(gdtlsCheckedFixedLine, Q("limit"));
  limit->FixedLine()->SetFixedValue(5);
  TVClass_VDTimeLineCheckedFixedLine* checked = limit->CheckedFixedLine();
  checked->TimeLineSourceLink()->SetSourceSeriesName(Q("level"));
  checked->MesValueEvents()->AddMesValueEvent()->EventFieldActions()->AddFieldAction(Q("FLAG"), Q("1"));
  QList<qint32> exceeded;
  checked->FOnValueCheckEvent = [&](TValueCheckType AKind, qint32 ASMPID, const QString&, const QStringList&) {
    EXPECT_EQ(AKind, cvt_ToHigh);
    exceeded << ASMPID;
  };

  layout.Chart->CreateElementPictures();
  // The model 2 x rain equals the level: the same normalised points, the band 0.1 above.
  ASSERT_EQ(model->Pictures->GetRecordCount(), 4);
  ASSERT_EQ(band->TABLE_HighBand()->GetRecordCount(), 4);
  for (qint32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TVClass_Record* p = level->Pictures->GetRecord(i);
    EXPECT_NEAR(model->Pictures->GetRecord(i)->GetValueReal(tlp_Time), p->GetValueReal(tlp_Time), 1e-4);
    EXPECT_NEAR(model->Pictures->GetRecord(i)->GetValueReal(tlp_Value), p->GetValueReal(tlp_Value), 1e-6);
    EXPECT_NEAR(band->TABLE_HighBand()->GetRecord(i)->GetValueReal(0), p->GetValueReal(tlp_Time), 1e-4);
    EXPECT_NEAR(band->TABLE_HighBand()->GetRecord(i)->GetValueReal(1), p->GetValueReal(tlp_Value) + 0.1, 1e-6);
    EXPECT_NEAR(band->TABLE_LowBand()->GetRecord(i)->GetValueReal(1), p->GetValueReal(tlp_Value) - 0.1, 1e-6);
  }
  // The trend is fitted to the normalised points; the checked line keeps no points of its own.
  ASSERT_EQ(trend->CalcResultPictures->GetRecordCount(), 4);
  EXPECT_FALSE(trend->TrendLineInfo().Formula.isEmpty());
  EXPECT_EQ(limit->Pictures->GetRecordCount(), 0);
  // 6 and 8 exceed 5, each with its sample point.
  ASSERT_EQ(exceeded.size(), 2);
  EXPECT_NE(exceeded[0], 0);
  EXPECT_NE(exceeded[0], exceeded[1]);

  // Drawn with a model 1.5 rain + 1 beside the level: the level in blue with its trend,
  // the rain, the generated line in red between its bands, the checked limit in green.
  CreateDefaultSignRegistries(FDir.path() + u'/');
  layout.Chart->Basic()->SetXWide(900);
  layout.Chart->Basic()->SetYWide(600);
  generator->GeneratorSources()->Link(0)->SetMultiLineRegrCoeff(1.5);
  generator->SetConstCoefficient(1);
  for (const auto& [serie, colour] : {std::pair{level, 0xC00000}, std::pair{model, 0x0000C0}}) {
    TVClass_SignOutLine* curve = serie->Graphic()->CurveSignOutLine();
    curve->SetBrushSign(0, 0);
    curve->GetOutLine()->SetStyle(1);
    curve->GetOutLine()->SetColor(colour);
  }
  limit->FixedLine()->Line()->SetColor(0x008000);
  layout.Chart->CreateElementPictures();
  layout.Chart->CalcDraw();
  TVImageDeviceContext png(450, 300);
  TVL_DrawOptions options;
  InitDrawOptions(0, options);
  options.OutDest = VLDT_Printer;
  layout.Chart->IntDrawToDevice(&png, nullptr, TWO_System(0, 0, 900, 600, 0, 0, 450, 300, false, UnFit), options);
  EXPECT_TRUE(MatchesReference(png.TakeImage(), "chart_time_line_generated", 0.01, 40));
  FreeDefaultSignRegistries();
}

namespace {

// Water analyses stored for the default library's data types "ION" (major ions in
// mg/l) and "FPA" (field parameters), linked by the sample name.
class WaterAnalysisSeries : public SummaryTable {
 protected:
  void SetUp() override {
    SummaryTable::SetUp();
    TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
    library.MeasurementDescription->COMPLEX_PARAMID_RepairAll();
    for (const char* desc : {"ION", "FPA", "WAS"})
      ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(
          *library.MeasurementDescription->DATATYPE_ROOT_FindDataType(Q(desc)), 0, nullptr, nullptr));
    List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  }

  // The ions of a sample in the library's order CA, MG, NA, K, CL, SO4, HCO3, NO3, and its pH.
  void StoreAnalyses(const char* AInvid, std::initializer_list<std::tuple<const char*, const char*, const char*>> AS) {
    std::vector<TRecord> records;
    for (const auto& [name, ions, ph] : AS) {
      records.push_back({"ION", AInvid, name, "01.06.2024", ions});
      records.push_back({"FPA", AInvid, name, "01.06.2024", ph});
    }
    StoreRecords(records);
  }

  // The parameter list reads the library's fields: ions from "ION", pH and
  // conductivity from "FPA"; the other parameters name fields that do not exist.
  static void UseLibraryFields(TVClass_DiagParams* AParams) {
    ReadDiagParamsFrom(AParams, [](const QString& AField) {
      if (AField == Q("PH")) return Q("FPA:PH");
      if (AField == Q("LEITF")) return Q("FPA:ELCOND");
      return Q("ION:") + AField;
    });
  }

  // Columns of each result record, "-" for an empty one.
  static QStringList Columns(const TVClass_Table* ATable, std::initializer_list<qint32> AColumns) {
    QStringList rows;
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      QStringList v;
      for (const qint32 c : AColumns) {
        const QString text = ATable->GetRecord(i)->GetValue(c);
        v << (text.isEmpty() ? Q("-") : text);
      }
      rows << v.join(u' ');
    }
    return rows;
  }

  const QStringList Types{Q("ION"), Q("FPA")};
  const char* Invid = "0A12340071PEG000";
};

// S1 in mmol(eq)/l: Ca 2, Mg 1, Na 1, K 0.1; HCO3 2, Cl 1, SO4 1.1; pH 7. S2 lacks Mg
// and Cl. The values are stored in mg/l with three decimals.
constexpr const char* kS1Ions = "40.080,12.165,22.989,3.906,35.461,52.885,121.951,";
constexpr const char* kS2Ions = "40.080,,22.989,3.906,,52.885,121.951,";

// Cations 4.1 (+ 0.0001 of pH 7): f = 2 / 4.1, g = 1 / 4.1; anions 4.1: l = 1.1 / 4.1,
// e = 1 / 4.1. Cation point x = -f - g / 2 - 0.02 = -0.629756, y = 0.866 g = 0.211220;
// anion point x = e + l / 2 + 0.02 = 0.398049, y = 0.866 l = 0.232341; diamond
// x = (l + e - f - g) / 2 = -0.109756, y = sin 60 (f + g + l + e) + 0.02 = 1.097251.
TEST_F(WaterAnalysisSeries, PiperSeriesPlaceEachEvaluableSample) {
  StoreAnalyses(Invid, {{"S1", kS1Ions, ",7,,,"}, {"S2", kS2Ions, ",7,,,"}});
  List->LoadDataGraphic(Q("A"), {Q(Invid)}, Types, {}, QString());
  auto piper = TVClass_VDChartPiper::CreateRoot();
  UseLibraryFields(piper->Params());
  const double expected[][6] = {{-0.629756, 0.211220, 0.398049, 0.232341, -0.109756, 1.097251},
                                // without the evaluation S2 counts its missing ions as 0:
                                // f = 2 / 3.1, l = 1.1 / 3.1
                                {-0.665161, 0, 0.197419, 0.307290, -0.145161, 0.886025}};
  for (const bool balance : {true, false}) {
    piper->SetUseIonBalance(balance);
    auto points = TVClass_Table::CreateRoot();
    List->MakePiperSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(Invid)}, Types, nullptr,
                         QString(), QString(), piper.get(), nullptr, points.get());
    // With the ion-balance evaluation the sample missing two majors gives no record.
    ASSERT_EQ(points->GetRecordCount(), balance ? 1 : 2) << balance;
    for (qint32 r = 0; r < points->GetRecordCount(); ++r) {
      const qint32 columns[] = {0, 1, 3, 4, 5, 6};
      for (qint32 c = 0; c < 6; ++c)
        EXPECT_NEAR(points->GetRecord(r)->GetValueReal(columns[c]), expected[r][c], 1e-4) << balance << r << c;
      EXPECT_EQ(points->GetRecord(r)->GetValue(0).section(u'.', 1).size(), 6) << "six decimals";
      EXPECT_TRUE(points->GetRecord(r)->GetValue(2).isEmpty()) << "no label without a stored object";
    }
  }
  // The protocol names each sample once and keeps S2's findings.
  EXPECT_EQ(piper->Params()->ProtokollLines().filter(Q("S2 / 01.06.2024")).size(), 2);
  EXPECT_TRUE(piper->Params()->Protokoll().contains(Q("Major compound not analysed : Mg, Cl")));
  // Nothing without ids or a query.
  auto none = TVClass_Table::CreateRoot();
  List->MakePiperSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {}, Types, nullptr, QString(),
                       QString(), piper.get(), nullptr, none.get());
  EXPECT_EQ(none->GetRecordCount(), 0);
}

// The library's water analysis "WAS" holds every field the hydrochemical charts read by
// default: a new Piper chart places S1 stored there (in the type's field order: CA, MG,
// NA, K, HCO3, CO3, CL, SO4, the minor ions, AR, PH, ...) where S1 of "ION" lies.
TEST_F(WaterAnalysisSeries, ANewPiperChartPlacesAnalysesOfTheLibrarysWaterAnalysisType) {
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  const TVClass_MeasurementDataType* was = library.MeasurementDescription->DATATYPE_ROOT_FindDataType(Q("WAS"));
  ASSERT_NE(was, nullptr);
  for (qint32 no = 0; no < 22; ++no) {
    const QString name = TVClass_DiagParams::DefaultParameterName(no);
    ASSERT_TRUE(name.startsWith(Q("WAS:"))) << name.toStdString();
    EXPECT_TRUE(was->MESPARAM_DATTYPE_HasField(name.mid(4))) << name.toStdString();
  }
  StoreRecords({{"WAS", Invid, "S1", "01.06.2024", "40.080,12.165,22.989,3.906,121.951,,35.461,52.885,,,,,,,,7,,,,,,"}});
  List->LoadDataGraphic(Q("A"), {Q(Invid)}, {Q("WAS")}, {}, QString());
  auto piper = TVClass_VDChartPiper::CreateRoot();
  auto points = TVClass_Table::CreateRoot();
  List->MakePiperSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(Invid)}, {Q("WAS")}, nullptr,
                       QString(), QString(), piper.get(), nullptr, points.get());
  ASSERT_EQ(points->GetRecordCount(), 1) << piper->Params()->Protokoll().toStdString();
  const double expected[] = {-0.629756, 0.211220, 0.398049, 0.232341, -0.109756, 1.097251};
  const qint32 columns[] = {0, 1, 3, 4, 5, 6};
  for (qint32 c = 0; c < 6; ++c) EXPECT_NEAR(points->GetRecord(0)->GetValueReal(columns[c]), expected[c], 1e-4) << c;
}

// Durov of S1: a = Mg / (Mg + Ca + Na) = 0.25, b = Na / .. = 0.25: x = -a cos 30 =
// -0.216506, y = b + a cos 60 = 0.375; c = Cl / (Cl + SO4 + HCO3) = 1 / 4.1, d = 1.1 /
// 4.1: x = c + d cos 60 = 0.378049, y = d cos 30 + 1 = 1.232348. Genesis of S1: HCO3 2
// < Ca + Mg 3 <= HCO3 + SO4 3.1, type 2 with u = (3 - 2) / (1 + 1.1) = 0.476190 and
// v = 1.1 / 2.1 = 0.523810, where the rules 3 and 4 hold.
TEST_F(WaterAnalysisSeries, DurovAndGenesisSeriesReadEachSampleTwice) {
  StoreAnalyses(Invid, {{"S1", kS1Ions, ",7,,,"}, {"S2", kS2Ions, ",7,,,"}});
  List->LoadDataGraphic(Q("A"), {Q(Invid)}, Types, {}, QString());
  auto durov = TVClass_VDChartDurov::CreateRoot();
  UseLibraryFields(durov->Params());
  auto points = TVClass_Table::CreateRoot();
  List->MakeDurovSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(Invid)}, Types, nullptr,
                       QString(), QString(), durov->Params(), nullptr, points.get());
  ASSERT_EQ(points->GetRecordCount(), 1);
  const double d[] = {-0.216506, 0.375, 0.378049, 1.232348, 0.378049, 0.375};
  const qint32 columns[] = {0, 1, 3, 4, 5, 6};
  for (qint32 c = 0; c < 6; ++c) EXPECT_NEAR(points->GetRecord(0)->GetValueReal(columns[c]), d[c], 1e-4) << c;
  EXPECT_EQ(durov->Params()->ProtokollLines().filter(Q("S1 / 01.06.2024")).size(), 2);

  auto genese = TVClass_VDChartGenese::CreateRoot();
  UseLibraryFields(genese->Params());
  points = TVClass_Table::CreateRoot();
  List->MakeGeneseSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(Invid)}, Types, nullptr,
                        QString(), QString(), genese->Params(), nullptr, points.get());
  ASSERT_EQ(points->GetRecordCount(), 1);
  EXPECT_NEAR(points->GetRecord(0)->GetValueReal(0), 0.476190, 1e-4);
  EXPECT_NEAR(points->GetRecord(0)->GetValueReal(1), 0.523810, 1e-4);
  EXPECT_TRUE(points->GetRecord(0)->GetValue(3).isEmpty());
  EXPECT_EQ(genese->Params()->GeneseResults().Genese_typ, 4);
  EXPECT_TRUE(genese->Params()->ProtokollLines().contains(Q("* Genese-Typ nach Rechlin : 3, 4")));
}

// Extended Durov: the left triangle of equal shares (top 1, bottom Mg / 12.165 = 1,
// right Na / 22.989 = 1) lies at y = (t + 2r) / 2 = 0.5, x = -sin 60 t = -0.288675; the
// top triangle of R 1, B 1, T 2 at x = (b + 2r) / 2 = 0.375, y = 1 + sin 60 b =
// 1.216506. S2 lacks Mg: its record is dropped and the formula named.
TEST_F(WaterAnalysisSeries, ExtendedDurovSeriesDropRecordsWhoseFormulasFail) {
  StoreAnalyses(Invid, {{"S1", kS1Ions, ",7,,,"}, {"S2", kS2Ions, ",7,,,"}});
  List->LoadDataGraphic(Q("A"), {Q(Invid)}, Types, {}, QString());
  auto chart = TVClass_VDChartDurovN::CreateRoot();
  auto build = [&] {
    auto points = TVClass_Table::CreateRoot();
    List->MakeDurovNSerie(nullptr, QString(), nullptr, tmofot_mespoint, QString(), 9, {Q(Invid)}, Types, nullptr,
                          QString(), QString(), chart.get(), nullptr, points.get());
    return Columns(points.get(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  };
  EXPECT_EQ(build(), QStringList());
  EXPECT_EQ(chart->Protokoll, Q("Missing axis parameter setting."));
  TVClass_VDChartTriangleDurov* left = chart->VDChartTriangleDurovLeft();
  left->VDChartParameterTop()->SetFormula(Q("1"));
  left->VDChartParameterBottom()->SetFormula(Q("$ION:MG$ / 12.165"));
  left->VDChartParameterRight()->SetFormula(Q("$ION:NA$ / 22.989"));
  TVClass_VDChartTriangleDurov* top = chart->VDChartTriangleDurovTop();
  top->VDChartParameterTop()->SetFormula(Q("2"));
  top->VDChartParameterBottom()->SetFormula(Q("1"));
  top->VDChartParameterRight()->SetFormula(Q("1"));
  const QString point = Q("0.375000 0.500000 - 0.375000 1.216506 -0.288675 0.500000 0.375000");
  EXPECT_EQ(build(), QStringList{point + Q(" - - 0.500000")});
  EXPECT_EQ(chart->Protokoll, Q("The formula \r\n$ION:MG$ / 12.165 \r\ncould not be processed!"));
  // The side diagrams take SO4 (bottom, column 8) and Cl (right, 9) as stored.
  chart->VDChartDurovExt()->SetUseExt(true);
  EXPECT_EQ(build(), QStringList());
  EXPECT_EQ(chart->Protokoll, Q("Missing axis parameter setting."));
  chart->VDChartDurovExt()->VDChartDurovXYRight()->VDChartAxis()->GetChartParameter()->SetFormula(Q("$ION:CL$"));
  chart->VDChartDurovExt()->VDChartDurovXYBottom()->VDChartAxis()->GetChartParameter()->SetFormula(Q("$ION:SO4$"));
  EXPECT_EQ(build(), QStringList{point + Q(" 52.885 35.461 0.500000")});
  // A side formula that fails drops the record too; the last failure is the one named.
  chart->VDChartDurovExt()->VDChartDurovXYRight()->VDChartAxis()->GetChartParameter()->SetFormula(Q("$ION:NO3$"));
  EXPECT_EQ(build(), QStringList());
  EXPECT_EQ(chart->Protokoll, Q("The formula \r\n$ION:MG$ / 12.165 \r\ncould not be processed!"));
}

// A frame query's rows are the samples of a series; the parameter list's default names
// ("WAS:CA" and so on) read its fields. S1's ions as above, without pH.
TEST_F(WaterAnalysisSeries, PiperSeriesFromAFrameQuery) {
  auto query = TVClass_VQSingleQuery::CreateRoot();
  auto loaded = std::make_unique<TLoadedSingleQueryResult>();
  loaded->ResultINVID = Q("AB12CD0001BOR000");
  TVClass_Table* result = loaded->ResultTable();
  const QStringList fields{Q("WAS:SMPNAME"), Q("WAS:SMPDATE"), Q("WAS:CA"), Q("WAS:MG"), Q("WAS:NA"),
                           Q("WAS:K"),       Q("WAS:CL"),      Q("WAS:SO4"), Q("WAS:HCO3")};
  for (const QString& f : fields) result->FieldDefs()->AddTextFieldDef(f, 20, f);
  for (const char* row : {"Q1,01.06.2024,40.080,12.165,22.989,3.906,35.461,52.885,121.951",
                          "Q2,02.06.2024,40.080,,22.989,3.906,,52.885,121.951"}) {
    TVClass_Record* r = result->AppendRecord();
    const QStringList values = Q(row).split(u',');
    for (qint32 i = 0; i < values.size(); ++i) r->SetValue(i, values[i]);
  }
  query->LoadedResults->Add(std::move(loaded));
  auto piper = TVClass_VDChartPiper::CreateRoot();
  for (const auto& [object, count] : {std::pair{"AB12CD0001BOR000", 1}, std::pair{"AB12CD0002BOR000", 0}}) {
    auto points = TVClass_Table::CreateRoot();
    List->MakePiperSerie(nullptr, QString(), query.get(), tmofot_location, Q(object), 9, {}, {}, nullptr, QString(),
                         QString(), piper.get(), nullptr, points.get());
    ASSERT_EQ(points->GetRecordCount(), count) << object;
    if (count == 0) continue;
    EXPECT_NEAR(points->GetRecord(0)->GetValueReal(5), -0.109756, 1e-5);
    EXPECT_NEAR(points->GetRecord(0)->GetValueReal(6), 1.097251, 1e-5);
  }
  EXPECT_EQ(piper->Params()->ProtokollLines().filter(Q("Q2 / 02.06.2024")).size(), 1);
}

// A Piper chart in a frame loads its object's water analyses, keeps its protocol until
// the pictures are cleared, and classifies a sample by the area of the design that
// holds its diamond point.
TEST_F(WaterAnalysisSeries, PiperChartBuildsItsPicturesAndClassifiesSamples) {
  const QByteArray id = TChartInFrame::SampleID(1).toLatin1();
  StoreAnalyses(id.constData(), {{"S1", kS1Ions, ",7,,,"}, {"S2", kS2Ions, ",7,,,"}});
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  layout.Chart->VDChart()->SetChartType(gdtPiper);
  TVClass_DiagParams* params = layout.Chart->VDChart()->PiperChart()->Params();
  UseLibraryFields(params);
  TVClass_VDChartSerie* s = layout.AddSerie(0);
  s->PointLabel()->SetDrawLabel(true);
  s->PointLabel()->SetTextMacro(Q("$ION:SMPNAME$: $ION:CA$"));
  layout.Chart->CreateElementPictures();
  ASSERT_EQ(s->Pictures()->GetRecordCount(), 1);
  EXPECT_EQ(s->Pictures()->GetRecord(0)->GetValue(2), Q("S1: 40.080"));
  EXPECT_NEAR(s->Pictures()->GetRecord(0)->GetValueReal(5), -0.109756, 1e-4);
  EXPECT_NEAR(s->Pictures()->GetRecord(0)->GetValueReal(6), 1.097251, 1e-4);
  QStringList protocol;
  layout.Chart->GetProtokoll(protocol);
  EXPECT_FALSE(protocol.filter(Q("S2 / 01.06.2024")).isEmpty());
  layout.Chart->ClearElementPictures();
  layout.Chart->GetProtokoll(protocol);
  EXPECT_TRUE(protocol.isEmpty());

  // Two areas of the diamond: its left half above 1 and a square around S1's point.
  TVClass_UserPolyLines* areas = layout.Chart->VDChartParams()->ChartDesign()->GetUserPolyLines();
  for (const auto& [name, corners] :
       {std::pair{"high left", std::vector<std::pair<double, double>>{{-1, 1}, {0, 1}, {0, 2}, {-1, 2}}},
        std::pair{"around S1", std::vector<std::pair<double, double>>{{-0.2, 1}, {0, 1}, {0, 1.2}, {-0.2, 1.2}}}}) {
    TVClass_UserPolyLine* area = areas->AddClassToCollection<TVClass_UserPolyLine>();
    area->SetName(Q(name));
    for (const auto& [x, y] : corners) area->PolyPoints()->AddPoint(0, 0, x, y);
  }
  // A record of a water analysis with the plain field names of its data type.
  const TVClass_MeasurementDataType& ion = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("ION"));
  auto table = TVClass_Table::CreateRoot();
  ion.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(table->FieldDefs(), dtfltp_CompleteTable);
  auto sample = [&](const char* AIons) {
    TVClass_Record* r = table->AppendRecord();
    const QStringList values = Q(AIons).split(u',');
    for (qint32 i = 0; i < values.size(); ++i) r->SetValue(table->FieldDefs()->Count() - values.size() + i, values[i]);
    return r;
  };
  // The first area in the list that holds the point names it.
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(sample(kS1Ions)), Q("high left"));
  areas->AtFree(0);
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(sample(kS1Ions)), Q("around S1"));
  // The document hands the record to the chart of its first single-object frame (here a plain
  // group of that kind: its chart has no measurement data and names no area); without a chart
  // the text stays.
  auto document = TVClass_Graphic::CreateRoot();
  EXPECT_EQ(document->CALC_AreaClassification(sample(kS1Ions), Q("kept")), Q("kept"));
  auto* group =
      AddKind<TVClass_GraphicGroup>(document->GetGraphicObjects(), VLOT_SObjectFrame, Q("frame"), QRect(0, 0, 2000, 2000));
  EXPECT_EQ(document->CALC_AreaClassification(sample(kS1Ions), Q("kept")), Q("kept"));
  AddKind<TVClass_DrawVDChart>(group->GroupObjects(), VLOT_DrawVDChart, Q("chart"), QRect(0, 0, 1040, 1040))
      ->VDChart()
      ->SetChartType(gdtPiper);
  EXPECT_EQ(document->CALC_AreaClassification(sample(kS1Ions), Q("kept")), QString());
  // Missing two majors: no point, no area; pure Na and HCO3 lie outside both areas.
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(sample(kS2Ions)), QString());
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(sample("0.001,0.001,22.989,0.001,0.001,0.001,121.951,")),
            QString());
  // A record outside a table with a structure, and other chart types, give nothing.
  auto loose = TVClass_Record::CreateRoot();
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(loose.get()), QString());
  layout.Chart->VDChart()->SetChartType(gdtXY);
  EXPECT_EQ(layout.Chart->CALC_AreaClassification(sample(kS1Ions)), QString());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }

// Time-line points: the sampling time and the value of each sample, both ends of the
// series' time range included; a sample without a value gives a time-only point on demand.
TEST_F(SummaryTable, TimeLinePointsTakeTheSamplingTimeAndValue) {
  const char* p = "0A12340061PEG000";
  StoreRecords({{"LVL", p, "", "01.01.2020", "1"}, {"LVL", p, "", "01.03.2020", "2"}, {"LVL", p, "", "01.05.2020", ""}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("LVL")}, {}, QString());
  const double jan = QDate(1899, 12, 30).daysTo(QDate(2020, 1, 1));
  const double mar = QDate(1899, 12, 30).daysTo(QDate(2020, 3, 1));
  const double may = QDate(1899, 12, 30).daysTo(QDate(2020, 5, 1));
  const auto point = [](double ATime, const char* AValue) {
    return QString::number(ATime, 'f', 8) + u' ' + Q(AValue);
  };
  struct {
    const char* Case;
    const char* Formula;
    bool Range;
    TTimeLineCalculationOptions Options;
    QStringList Points;
  } cases[] = {
      {"a field, all samples", "$LVL:L1$", false, {}, {point(jan, "1.00000000"), point(mar, "2.00000000")}},
      {"the range's ends belong to it", "$LVL:L1$", true, {}, {point(mar, "2.00000000")}},
      {"an empty value on demand", "$LVL:L1$", true, {tlcop_AddNULLValuePoints},
       {point(mar, "2.00000000"), point(may, "-")}},
      {"empty counts as 0 only in a formula", "$LVL:L1$", true, {tlcop_NULLNumericToZero}, {point(mar, "2.00000000")}},
      {"a formula over an empty value", "$LVL:L1$ * 2", true, {}, {point(mar, "4.00000000")}},
      {"a formula with empty as 0", "$LVL:L1$ * 2", true, {tlcop_NULLNumericToZero},
       {point(mar, "4.00000000"), point(may, "0.00000000")}},
  };
  for (const auto& c : cases) {
    auto points = TVClass_Table::CreateRoot();
    List->CalcDataTimeLine(nullptr, QString(), nullptr, tmofot_mespoint, 1, Q(p), {Q("LVL")}, nullptr, c.Range, mar,
                           may, Q(c.Formula), QString(), nullptr, nullptr, points.get(), c.Options);
    QStringList got;
    for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
      const QString v = points->GetRecord(i)->GetValue(1);
      got << points->GetRecord(i)->GetValue(0) + u' ' + (v.isEmpty() ? Q("-") : v);
    }
    EXPECT_EQ(got.join(u'|'), c.Points.join(u'|')) << c.Case;
  }
  // Calls collect into one table, sorted by time on demand; sample ids on demand; no id gives nothing.
  auto points = TVClass_Table::CreateRoot();
  for (const char* formula : {"$LVL:L1$ * 3", "$LVL:L1$"})
    List->CalcDataTimeLine(nullptr, QString(), nullptr, tmofot_mespoint, 1, Q(p), {Q("LVL")}, nullptr, false, 0, 0,
                           Q(formula), QString(), nullptr, nullptr, points.get(),
                           {tlcop_SortResultByTime, tlcop_AddSMPIDs});
  QStringList values;
  for (qint32 i = 0; i < points->GetRecordCount(); ++i) {
    values << points->GetRecord(i)->GetValue(1);
    EXPECT_GT(points->GetRecord(i)->GetValueInt(5), 0);
  }
  EXPECT_EQ(values.join(u' '), Q("3.00000000 1.00000000 6.00000000 2.00000000"));
  List->CalcDataTimeLine(nullptr, QString(), nullptr, tmofot_mespoint, 1, QString(), {Q("LVL")}, nullptr, false, 0, 0,
                         Q("$LVL:L1$"), QString(), nullptr, nullptr, points.get(), {});
  EXPECT_EQ(points->GetRecordCount(), 4);
}

// A year statistic of a level measured in November and December 2019, October 2020 and
// November 2020, stored through the measurement database.
TEST_F(SummaryTable, YearStatisticsFollowTheStartMonth) {
  const char* p = "0A12340062PEG000";
  StoreRecords({{"LVL", p, "", "01.11.2019", "2"},
                {"LVL", p, "", "01.12.2019", "4"},
                {"LVL", p, "", "15.10.2020", "6"},
                {"LVL", p, "", "02.11.2020", "8"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("LVL")}, {}, QString());
  struct TCell {
    const char* Row;
    qint32 Column;
    double Value;
  };
  struct {
    const char* Case;
    quint8 StartMonth;
    bool CaptionJan;
    QStringList Rows;
    std::vector<TCell> Cells;
  } cases[] = {
      {"from November: November is column 1 and October column 12 of the same year",
       11, false, {Q("2019"), Q("2020"), Q("2019 - 2020")},
       {{"2019", 1, 2}, {"2019", 2, 4}, {"2019", 12, 6}, {"2020", 1, 8},
        // The halves of the statistic year 2019: November to April, May to October.
        {"2019", 13, 3}, {"2019", 14, 6}, {"2020", 13, 8},
        {"2019", 15, 4}, {"2019", 16, 2}, {"2019", 18, 6}, {"2020", 15, 8},
        // All years: each calendar month from the start month, the halves, the overall values.
        {"2019 - 2020", 1, 5}, {"2019 - 2020", 2, 4}, {"2019 - 2020", 12, 6},
        {"2019 - 2020", 14, 6}, {"2019 - 2020", 15, 5}, {"2019 - 2020", 16, 2}, {"2019 - 2020", 18, 8}}},
      {"captioned by January's year", 11, true, {Q("2020"), Q("2021"), Q("2020 - 2020")},
       {{"2020", 1, 2}, {"2020", 12, 6}, {"2021", 1, 8}}},
      {"from January the calendar months", 1, true, {Q("2019"), Q("2020"), Q("2019 - 2020")},
       {{"2019", 11, 2}, {"2019", 12, 4}, {"2020", 10, 6}, {"2020", 11, 8}, {"2019", 14, 3}, {"2020", 14, 7},
        {"2019 - 2020", 11, 5}}},
  };
  for (const auto& c : cases) {
    auto stat = TVClass_ReportYearStat::CreateRoot();
    auto* yearStat = static_cast<TVClass_ReportYearStat*>(stat.get());
    yearStat->SetFormula(Q("$LVL:L1$"));
    yearStat->SetStartMonth(c.StartMonth);
    yearStat->SetYearCaptionJan(c.CaptionJan);
    auto result = TVClass_Table::CreateRoot();
    for (qint32 i = 0; i < 20; ++i) result->FieldDefs()->AddTextFieldDef(QStringLiteral("C%1").arg(i), 40, QString());
    List->CalcYearStatistic(1, {Q(p)}, {Q("LVL")}, nullptr, yearStat, result.get());
    QStringList rows;
    for (qint32 i = 0; i < result->GetRecordCount(); ++i) rows << result->GetRecord(i)->GetValue(0);
    EXPECT_EQ(rows, c.Rows) << c.Case;
    for (const TCell& cell : c.Cells) {
      const qint32 row = qint32(rows.indexOf(Q(cell.Row)));
      ASSERT_GE(row, 0) << c.Case << " " << cell.Row;
      EXPECT_NEAR(result->GetRecord(row)->GetValueReal(cell.Column), cell.Value, 1e-6)
          << c.Case << " row " << cell.Row << " column " << cell.Column;
    }
  }
  // Ids without points leave the result as it was.
  auto stat = TVClass_ReportYearStat::CreateRoot();
  static_cast<TVClass_ReportYearStat*>(stat.get())->SetFormula(Q("$LVL:L1$"));
  auto result = TVClass_Table::CreateRoot();
  List->CalcYearStatistic(1, {Q("0A12340063PEG000")}, {Q("LVL")}, nullptr,
                          static_cast<TVClass_ReportYearStat*>(stat.get()), result.get());
  EXPECT_EQ(result->GetRecordCount(), 0);
}

// Nitrate and arsenic of a well against a drinking-water list in mg/l, and a
// conductivity in a unit the list's cannot take.
TEST_F(SummaryTable, ListComparisonsShowTheValuesAboveTheSensitiveLimit) {
  TTestGlobalUnitSystem units;
  AddTestUnitsGroup(*VardokUnitSystem, "Concentration",
                    {{"milligram per litre", "mg/l", "0.001*g/l"}, {"microgram per litre", "µg/l", "0.000001*g/l"}});
  VardokUnitSystem->BuildUnitIndex();
  ASSERT_TRUE(VardokUnitSystem->IsConvertable(Q("µg/l"), Q("mg/l")));
  AddDataType("WQA", {{"NO3", "N", 10, "Nitrate", "mg/l"}, {"ASN", "N", 10, "Arsenic", "µg/l"}, {"CND", "N", 10, "Conductivity", "m"}});
  auto* group = Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("WQA"))->CompareLists()
                    ->AddClassToCollection<TVClass_CompListGroup>();
  group->SetGroupName(Q("TVO"));
  auto* list = group->CompLists()->AddClassToCollection<TVClass_CompList>();
  list->SetListName(Q("Drinking water"));
  for (const char* field : {"NO3", "ASN", "CND"}) {
    auto* f = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
    f->SetFieldName(Q(field));
    f->SetFieldUnitSymbol(Q("mg/l"));
    f->SetValue(50);
    f->SetDecimals(2);
  }
  // A list without nitrate.
  auto* irrigation = group->CompLists()->AddClassToCollection<TVClass_CompList>();
  irrigation->SetListName(Q("Irrigation"));
  auto* arsenic = irrigation->CompListFields()->AddClassToCollection<TVClass_CompListField>();
  arsenic->SetFieldName(Q("ASN"));
  arsenic->SetFieldUnitSymbol(Q("mg/l"));
  arsenic->SetValue(10);
  List->InitalizeMeasurementDescription(Db->MeasurementDescription(), QString());
  const char* p = "0A12340064PEG000";
  StoreRecords({{"WQA", p, "", "01.03.2021", "41,,"},
                {"WQA", p, "", "01.04.2021", "39,,"},
                {"WQA", p, "", "01.05.2021", "0,,"},
                {"WQA", p, "", "01.06.2021", ",45000,"},
                {"WQA", p, "", "01.07.2021", ",,70"}});
  List->LoadDataGraphic(Q("A"), {Q(p)}, {Q("WQA")}, {}, QString());
  struct {
    const char* Case;
    TLCmP_ViewOptListParam View;
    QStringList Rows;  // parameter, shown value, percent
  } cases[] = {
      {"only values above 80 % of the limit", lcmpExceeding_only,
       {Q("NO3 41.00 82.00 40.00"), Q("ASN 45.00 90.00 40.00")}},
      {"every value; a measured 0 keeps its text; an unconvertible unit loses the limit", lcmpAll,
       {Q("NO3 41.00 82.00 40.00"), Q("NO3 39.00 78.00 40.00"), Q("NO3 0 - 40.00"), Q("ASN 45.00 90.00 40.00"),
        Q("CND 70.00 - -")}},
  };
  // A comparison of the parameters against the drinking-water list, sensitivity 80.
  const auto makeComparison = [](std::initializer_list<const char*> AParams, TLCmP_ViewOptListParam AView) {
    auto comparison = TVClass_ListComparison::CreateRoot();
    comparison->GetBase()->SetDataType(Q("WQA"));
    comparison->GetBase()->SetListGroup(Q("TVO"));
    comparison->GetBase()->SetListname(Q("Drinking water"));
    comparison->GetBase()->SetParameterSourceType(pms_Manuell);
    for (const char* param : AParams) {
      TVClass_ListComparisonParam* lp = comparison->ManualParams()->AddParam(Q(param));
      lp->SetSensitivity(80);
      lp->SetViewOptListParam(AView);
    }
    return comparison;
  };
  for (const auto& c : cases) {
    auto lv = makeComparison({"WQA:NO3", "WQA:ASN", "WQA:CND"}, c.View);
    TVClass_ListComparison* comparison = lv.get();
    auto result = TVClass_Table::CreateRoot();
    List->CalcLV(nullptr, nullptr, tmofot_mespoint, QString(), 1, {Q(p)}, {Q("WQA")}, nullptr, QString(), comparison,
                 result.get());
    // Row order: by sample, then by parameter.
    QStringList rows;
    for (qint32 i = 0; i < result->GetRecordCount(); ++i) {
      QStringList cells;
      for (const char* f : {"%MESPARAMSHORT", "%MESVALUE", "%MESPERCENT", "%LISTVALUESENS"}) {
        const QString v = result->GetRecord(i)->GetValue(result->FindFieldIndex(Q(f)));
        cells << (v.isEmpty() ? Q("-") : v);
      }
      rows << cells.join(u' ');
    }
    EXPECT_EQ(rows, c.Rows) << c.Case;
    if (result->GetRecordCount() > 0) {
      EXPECT_EQ(result->GetRecord(0)->GetValue(result->FindFieldIndex(Q("%MESPARAMLONG"))), Q("Nitrate"));
      EXPECT_EQ(result->GetRecord(0)->GetValue(result->FindFieldIndex(Q("%LISTPARAMUNIT"))), Q("mg/l"));
      EXPECT_EQ(result->GetRecord(0)->GetValue(result->FindFieldIndex(Q("%SENSITIVITY"))), Q("80"));
      EXPECT_GE(result->FindFieldIndex(Q("WQA:SMPDATE")), 0);
    }
  }
  // The report calculation reaches the comparison through the report services.
  auto comparison = makeComparison({"WQA:NO3"}, lcmpExceeding_only);
  auto served = TVClass_Table::CreateRoot();
  ASSERT_NE(ReportDataServices().CalcLV, nullptr);
  ReportDataServices().CalcLV(List.get(), nullptr, nullptr, tmofot_mespoint, QString(), 1, {Q(p)}, {Q("WQA")}, nullptr,
                              QString(), comparison.get(), served.get());
  ASSERT_EQ(served->GetRecordCount(), 1);
  EXPECT_EQ(served->GetRecord(0)->GetValue(served->FindFieldIndex(Q("%MESVALUE"))), Q("41.00"));
  // A parameter the list has no entry for keeps no limit: it never exceeds, and its
  // lines under lcmpAll carry no limit.
  for (const auto& [view, count] : {std::pair{lcmpExceeding_only, 0}, std::pair{lcmpAll, 3}}) {
    auto noEntry = makeComparison({"WQA:NO3"}, view);
    noEntry->GetBase()->SetListname(Q("Irrigation"));
    auto result = TVClass_Table::CreateRoot();
    List->CalcLV(nullptr, nullptr, tmofot_mespoint, QString(), 1, {Q(p)}, {Q("WQA")}, nullptr, QString(),
                 noEntry.get(), result.get());
    EXPECT_EQ(noEntry->Params()->Param(0)->ListValue(), -1);
    ASSERT_EQ(result->GetRecordCount(), count) << int(view);
    for (qint32 i = 0; i < count; ++i)
      EXPECT_TRUE(result->GetRecord(i)->GetValue(result->FindFieldIndex(Q("%LISTVALUE"))).isEmpty());
  }
}

// The statistic of measurement data: one result per id, or with the merge method one
// over all ids; the master data is the first row of the id written.
TEST_F(SummaryTable, MeasurementStatisticsWriteOneResultPerIdOrMerged) {
  const char* p1 = "0A12340071PEG000";
  const char* p2 = "0A12340072PEG000";
  StoreRecords({{"LVL", p1, "", "01.03.2021", "2"},
                {"LVL", p1, "", "01.04.2021", "4"},
                {"LVL", p2, "", "01.05.2021", "9"},
                {"LVL", p2, "", "01.06.2021", "-99"}});
  List->LoadDataGraphic(Q("A"), {Q(p1), Q(p2)}, {Q("LVL")}, {}, QString());
  struct {
    const char* Case;
    TMESMergeMethod Merge;
    QStringList Invids;
    QStringList Lines;  // sample date of the master row, count, mean (no decimals), not detectable, count all
  } cases[] = {
      {"one result per id", repStat_NoMerge, {Q(p1), Q(p2)},
       {Q("01.03.2021 L1 2 3 0 2"), Q("01.05.2021 L1 1 9 1 2")}},
      {"one result over the ids", repStat_MergeINVsOfLocation, {Q(p1), Q(p2)}, {Q("01.05.2021 L1 3 5 1 4")}},
      {"an id without data writes nothing", repStat_NoMerge, {Q(p1), Q("0A12340079PEG000")},
       {Q("01.03.2021 L1 2 3 0 2")}},
      {"merged, the master row is that of the last id", repStat_MergeINVsOfLocation,
       {Q(p1), Q("0A12340079PEG000")}, {Q("- L1 2 3 0 2")}},
      {"no ids, no result", repStat_NoMerge, {}, {}},
  };
  for (const auto& c : cases) {
    auto stat = TVClass_ReportStat::CreateRoot();
    stat->SetParameterSourceType(pms_Manuell);
    stat->SetMergeMethod(c.Merge);
    stat->ManuellParams()->AddParam(Q("LVL:L1"));
    auto result = TVClass_Table::CreateRoot();
    List->CalcStatistic(nullptr, 1, c.Invids, {Q("LVL")}, nullptr, QString(), stat.get(), result.get());
    EXPECT_EQ(Rows(*result, {Q("LVL:SMPDATE"), Q("%MESPARAMSHORT"), Q("%MESPARAMCOUNT"), Q("%MESPARAMMID"),
                             Q("%MESPARAMCOUNTNN"), Q("%MESPARAMCOUNTALL")}),
              c.Lines)
        << c.Case;
  }
  // The report calculation reaches the statistic through the report services.
  auto viaServices = TVClass_ReportStat::CreateRoot();
  viaServices->SetParameterSourceType(pms_Manuell);
  viaServices->ManuellParams()->AddParam(Q("LVL:L1"));
  auto served = TVClass_Table::CreateRoot();
  ASSERT_NE(ReportDataServices().CalcStatistic, nullptr);
  ReportDataServices().CalcStatistic(List.get(), nullptr, 1, {Q(p2)}, {Q("LVL")}, nullptr, QString(), viaServices.get(),
                                     served.get());
  EXPECT_EQ(Rows(*served, {Q("%MESPARAMCOUNT"), Q("%MESPARAMCOUNTALL")}), QStringList{Q("1 2")});
  // A statistic without parameters writes nothing, not even its fields.
  auto empty = TVClass_ReportStat::CreateRoot();
  auto result = TVClass_Table::CreateRoot();
  List->CalcStatistic(nullptr, 1, {Q(p1)}, {Q("LVL")}, nullptr, QString(), empty.get(), result.get());
  EXPECT_EQ(result->FieldDefs()->Count(), 0);
}

// The statistic of base data: the object's samples of the ids, reduced by the selection,
// summarised behind the sample table's own fields.
TEST_F(SummaryTable, BaseDataStatisticsSummariseTheSelectedRows) {
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 81, defs.get(), Q("BOR"));
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  const char* ids[] = {"0A12340081PEG000", "0A12340082PEG000", "0A12340083PEG000"};
  for (const auto& [invid, top] : {std::pair{ids[0], "1"}, std::pair{ids[1], "2"}, std::pair{ids[2], "6"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(Q("INVID"), Q(invid));
    r->SetValue(Q("INVZBEG"), Q(top));
  }
  struct {
    const char* Case;
    QStringList Invids;
    const char* Selection;
    QStringList Lines;  // master sample, count, mean, maximum
  } cases[] = {
      {"the samples of the ids", {Q(ids[0]), Q(ids[1]), Q(ids[2])}, "", {Q("0A12340081PEG000 3 3.00 6.00")}},
      {"two of them", {Q(ids[1]), Q(ids[2])}, "", {Q("0A12340082PEG000 2 4.00 6.00")}},
      {"reduced by the selection", {Q(ids[0]), Q(ids[1]), Q(ids[2])}, "$INVZBEG$ > 1",
       {Q("0A12340082PEG000 2 4.00 6.00")}},
  };
  for (const auto& c : cases) {
    auto stat = TVClass_ReportStat::CreateRoot();
    stat->SetParameterSourceType(pms_Manuell);
    stat->ManuellParams()->AddParam(Q("INVZBEG"));
    auto result = TVClass_Table::CreateRoot();
    List->CalcStammdatenStatistic(o.get(), samples, nullptr, tmofot_location, QString(), &c.Invids, nullptr,
                                  Q(c.Selection), stat.get(), result.get());
    EXPECT_EQ(result->FieldDefs()->Count(), samples->FieldDefs()->Count() + 24) << c.Case;
    EXPECT_EQ(result->FieldDefs()->FieldDef(samples->FieldDefs()->Count())->Field_Name(), Q("%MESPARAMLONG")) << c.Case;
    EXPECT_EQ(Rows(*result, {Q("INVID"), Q("%MESPARAMCOUNT"), Q("%MESPARAMMID"), Q("%MESPARAMMAX")}), c.Lines)
        << c.Case;
  }
  // The same through the report services.
  const QStringList two{Q(ids[1]), Q(ids[2])};
  auto served = TVClass_Table::CreateRoot();
  auto servedStat = TVClass_ReportStat::CreateRoot();
  servedStat->SetParameterSourceType(pms_Manuell);
  servedStat->ManuellParams()->AddParam(Q("INVZBEG"));
  ASSERT_NE(ReportDataServices().CalcStammdatenStatistic, nullptr);
  ReportDataServices().CalcStammdatenStatistic(List.get(), o.get(), samples, nullptr, tmofot_location, QString(), &two,
                                               nullptr, QString(), servedStat.get(), served.get());
  EXPECT_EQ(Rows(*served, {Q("%MESPARAMCOUNT"), Q("%MESPARAMMID")}), QStringList{Q("2 4.00")});
  // Neither a query nor a table: nothing.
  auto stat = TVClass_ReportStat::CreateRoot();
  stat->SetParameterSourceType(pms_Manuell);
  stat->ManuellParams()->AddParam(Q("INVZBEG"));
  auto result = TVClass_Table::CreateRoot();
  List->CalcStammdatenStatistic(o.get(), nullptr, nullptr, tmofot_location, QString(), nullptr, nullptr, QString(),
                                stat.get(), result.get());
  EXPECT_EQ(result->FieldDefs()->Count(), 0);
}

// A report in an object frame generates the automatic parameters of its list comparison
// (numeric fields only) and of its statistic from the data type its frame's description knows.
TEST_F(SummaryTable, ReportsGenerateTheirParametersFromTheDataType) {
  AddDataType("WQB", {{"NO3", "N", 10, "Nitrate", "mg/l"}, {"LAB", "C", 20, "Laboratory"}, {"CL", "N", 10, "Chloride", "mg/l"}});
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  auto* element = AddKind<TVClass_DrawReport>(layout.Frame->GetGroupObjects(), VLOT_DrawReport, Q("report"),
                                              QRect(0, 0, 1000, 1000));
  TVClass_Report* report = element->Report();
  ASSERT_NE(report, nullptr);

  TVClass_ListComparison* lv = report->ListComparison();
  lv->GetBase()->SetDataType(Q("WQB"));
  lv->AutoParams()->SetSensitivity(80);
  lv->AutoParams()->SetViewOptListParam(lcmpExceeding_only);
  lv->CheckAutoParams();
  QStringList names;
  for (qint32 i = 0; i < lv->Params()->Count(); ++i) {
    const TVClass_ListComparisonParam* p = lv->Params()->Param(i);
    names << p->ParameterName() + u' ' + QString::number(p->Sensitivity()) + u' ' + QString::number(p->ViewOptListParam());
  }
  EXPECT_EQ(names, (QStringList{Q("WQB:NO3 80 1"), Q("WQB:CL 80 1")}));
  // Regenerating replaces the list; a changed sensitivity reaches the new parameters.
  lv->AutoParams()->SetSensitivity(90);
  lv->CheckAutoParams();
  ASSERT_EQ(lv->Params()->Count(), 2);
  EXPECT_EQ(lv->Params()->Param(0)->Sensitivity(), 90);
  // Parameters are named as the frame's description names them.
  EXPECT_EQ(lv->Params()->Param(0)->GetUIMesParamName(),
            List->MesDescription()->COMPLEX_GetUIGraphicParamName(Q("WQB:NO3")));
  EXPECT_FALSE(lv->Params()->Param(0)->GetUIMesParamName().startsWith(u'['));
  // Hand-chosen parameters are left alone.
  lv->GetBase()->SetParameterSourceType(pms_Manuell);
  lv->GetBase()->SetDataType(Q("LVL"));
  lv->CheckAutoParams();
  EXPECT_EQ(lv->AutoParams()->Params()->Count(), 2);

  TVClass_ReportStat* stat = report->ReportStat();
  stat->SetDatType(Q("WQB"));
  stat->CheckAutoParams();
  names.clear();
  for (qint32 i = 0; i < stat->Params()->Count(); ++i) names << stat->Params()->Param(i)->ParameterName();
  EXPECT_EQ(names, (QStringList{Q("WQB:NO3"), Q("WQB:LAB"), Q("WQB:CL")}));
  // Without a data type the list is emptied.
  stat->SetDatType(QString());
  stat->CheckAutoParams();
  EXPECT_EQ(stat->Params()->Count(), 0);
}

// A statistic over all objects of a multi-object frame: one grid over the stored
// measurements of the samples of all three objects.
TEST_F(SummaryTable, AMergedFrameStatisticGivesOneGridOverTheMeasurementsOfAllObjects) {
  std::vector<QByteArray> ids;
  for (qint32 i = 1; i <= 3; ++i) ids.push_back(TChartInFrame::SampleID(i).toLatin1());
  StoreRecords({{"SMA", ids[0].constData(), "S1", "01.03.2021", "2"},
                {"SMA", ids[1].constData(), "S1", "01.04.2021", "4"},
                {"SMA", ids[2].constData(), "S1", "01.05.2021", "9"}});
  TChartInFrame layout(Db, VLOT_MObjectFrame);
  // The report's columns are measured with the frame's scale.
  const std::unique_ptr<TV_Vardok> scale = TV_Vardok::CreateRuntime(TVClass_ScaleParams::StaticClass(), nullptr);
  layout.Frame->GroupScale = static_cast<TVClass_ScaleParams*>(scale.get());
  auto* element = AddKind<TVClass_DrawReport>(layout.Frame->GetGroupObjects(), VLOT_DrawReport, Q("report"),
                                              QRect(0, 0, 1000, 1000));
  element->DATA_DefineCols({Q("$%MESPARAMCOUNT$"), Q("$%MESPARAMMID$"), Q("$%MESPARAMMAX$"), Q("$%MESPARAMMIN$"),
                            Q("$%MESPARAMMEDIAN$")});
  TVClass_Report* report = element->Report();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Statistic);
  report->ReportDataSource()->SetDataSource(Q("->SMPREP"));
  TVClass_ReportStat* stat = report->ReportStat();
  stat->SetParameterSourceType(pms_Manuell);
  stat->SetMergeAllMFrameObjects(true);
  stat->ManuellParams()->AddParam(Q("SMA:A1"));
  ASSERT_TRUE(element->IsMergeAllMFrameObjectsStatistic());
  const auto lines = [&] {
    QStringList l;
    if (const TVClass_GraphicDrawReport* laidOut = element->GraphicDrawReport())
      laidOut->GetContentSeparated(l, u';', true);
    return l;
  };
  element->CreateElementPictures();
  ASSERT_NE(element->GraphicDrawReport(), nullptr);
  // Count, mean, maximum, minimum and median over the values of all three samples.
  EXPECT_EQ(lines(), QStringList{Q("3;5.0000;9.0000;2.0000;4.0000")});
  // Per object, each has its own line.
  stat->SetMergeAllMFrameObjects(false);
  element->CreateElementPictures();
  EXPECT_EQ(lines(), (QStringList{Q("1;2.0000;2.0000;2.0000;2.0000"), Q("1;4.0000;4.0000;4.0000;4.0000"),
                                  Q("1;9.0000;9.0000;9.0000;9.0000")}));
}

// A report column over an object's table: a cell per layer text of a layer table, a
// cell per record of other tables (only the listed samples), the title translated
// against the records; picture columns name their pictures.
TEST(ReportColumnCells, OneCellPerLayerOrRecordAndATranslatedTitle) {
  InitElementTests();
  auto defs = object_test::MakeDefinitions();
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(Q("0A1234"), 91, defs.get(), Q("BOR"));
  TVClass_Table* layers = o->TABLES_TableNeeded(2);
  for (const auto& [top, bottom, petro] : {std::tuple{"0", "2", "Sand"}, std::tuple{"2", "5", "Clay"}}) {
    TVClass_Record* r = layers->AppendObjectRecord();
    r->SetValue(Q("INVZBEG"), Q(top));
    r->SetValue(Q("INVZEND"), Q(bottom));
    r->SetValue(Q("PETRO"), Q(petro));
  }
  TVClass_Table* samples = o->TABLES_TableNeeded(9);
  const char* ids[] = {"0A12340091PEG000", "0A12340092PEG000", "0A12340093PEG000"};
  for (const auto& [invid, top, kind] : {std::tuple{ids[0], "1", ""}, std::tuple{ids[1], "2", "S"}, std::tuple{ids[2], "3", "K"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(Q("INVID"), Q(invid));
    r->SetValue(Q("INVZBEG"), Q(top));
    r->SetValue(Q("INVZEND"), Q(top));
    r->SetValue(Q("SMPKIND"), Q(kind));
  }
  auto list = TVClass_MesdataInvidList::CreateRoot();
  struct {
    const char* Case;
    const TVClass_Table* Table;
    const char* Macro;
    const char* Title;
    std::optional<QStringList> Invids;
    QStringList Cells;
    const char* FinalTitle;
  } cases[] = {
      {"a cell per layer, the title of the first layer", layers, "$PETRO$", "Layers from $PETRO$", std::nullopt,
       {Q("Sand"), Q("Clay")}, "Layers from Sand"},
      {"a cell per sample", samples, "$INVID$", "Samples", std::nullopt,
       {Q(ids[0]), Q(ids[1]), Q(ids[2])}, "Samples"},
      // An empty field macro stays in the title until a record fills it.
      {"the listed samples only", samples, "$SMPKIND$ at $INVZBEG$", "Kind $SMPKIND$",
       QStringList{Q(ids[0]), Q(ids[2])}, {Q(" at 1.00"), Q("K at 3.00")}, "Kind K"},
  };
  for (const auto& c : cases) {
    auto report = TVClass_Report::CreateRoot();
    TVClass_ReportCol* col = report->ReportCols()->Column(0);
    col->GetTextParams()->SetText(Q(c.Macro));
    col->GetColParams()->SetColumnTitle(Q(c.Title));
    auto column = TVClass_VReportColumn::CreateRoot();
    list->CalcVReportColumn(o.get(), c.Table, c.Invids ? &*c.Invids : nullptr, col, 0, QString(), 1, column.get());
    QStringList cells;
    for (qint32 i = 0; i < column->Cells()->Count(); ++i) cells << column->Cells()->Cell(i)->CellText();
    EXPECT_EQ(cells, c.Cells) << c.Case;
    EXPECT_TRUE(col->GetColParams()->TitleTranslated) << c.Case;
    EXPECT_EQ(col->GetColParams()->TranslatedTitle, Q(c.FinalTitle)) << c.Case;
  }

  // A picture column names its picture by the cell text, or for documents of the object
  // by its translated document name.
  for (const auto& [pictureType, document] : {std::pair{quint8(0), "Sand"}, std::pair{quint8(6), "Sand.png"}}) {
    auto report = TVClass_Report::CreateRoot();
    TVClass_ReportCol* col = report->ReportCols()->Column(0);
    col->GetTextParams()->SetText(Q("$PETRO$"));
    col->GetColParams()->SetReportColumnType(rpcolt_Picture);
    col->GetColParams()->SetPictureType(pictureType);
    col->GetColParams()->SetDocumentName(Q("$PETRO$.png"));
    auto column = TVClass_VReportColumn::CreateRoot();
    list->CalcVReportColumn(o.get(), layers, nullptr, col, 0, QString(), 1, column.get());
    ASSERT_EQ(column->Cells()->Count(), 2);
    EXPECT_EQ(column->Cells()->Cell(0)->CellType(), rpct_Picture);
    EXPECT_EQ(column->Cells()->Cell(0)->CellDocumentName(), Q(document)) << int(pictureType);
  }

  // A statistic reads a layer table record by record, leaving the per-component sections
  // ("§") of layer texts as written; a table without structure gives nothing.
  auto report = TVClass_Report::CreateRoot();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_Statistic);
  TVClass_ReportCol* col = report->ReportCols()->Column(0);
  col->GetTextParams()->SetText(Q("$PETRO$§-§"));
  auto column = TVClass_VReportColumn::CreateRoot();
  list->CalcVReportColumn(o.get(), layers, nullptr, col, 0, QString(), 1, column.get());
  ASSERT_EQ(column->Cells()->Count(), 2);
  EXPECT_EQ(column->Cells()->Cell(1)->CellText(), Q("Clay§-§"));
  auto bare = TVClass_Table::CreateRoot();
  auto none = TVClass_VReportColumn::CreateRoot();
  list->CalcVReportColumn(o.get(), bare.get(), nullptr, col, 0, QString(), 1, none.get());
  EXPECT_EQ(none->Cells()->Count(), 0);
}

namespace {

// Every node text of the tree, depth first.
void TreeTexts(const TVClass_VardokTreeNodes* ANodes, QStringList& ATexts) {
  for (qint32 i = 0; ANodes && i < ANodes->NodeCount(); ++i) {
    ATexts << ANodes->Node(i)->Text();
    TreeTexts(ANodes->Node(i)->Items(), ATexts);
  }
}

}  // namespace

// The values offered for a setting of a chart bound to a borehole: measured values for
// a chart parameter (with their header fields only for the categories label), object
// fields for a portal parameter, nothing for other settings.
TEST_F(SummaryTable, TheParameterTreeOffersTheBoundObjectsValues) {
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  TVClass_VDChartParameter* x = layout.Chart->VDChart()->XYChart()->XAxis()->GetChartParameter();
  const auto texts = [&](TV_Vardok* AEdited, qint32 APropID) {
    auto tree = TVClass_VardokTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(layout.Chart->BuildParameterTree(AEdited, APropID, tree.get(), hint));
    EXPECT_FALSE(hint.isEmpty());
    QStringList all;
    TreeTexts(tree->Items(), all);
    return all;
  };
  const QStringList numeric = texts(x, 1);
  const QStringList labels = texts(x, 6);
  // Parameter nodes carry their data type and field in brackets.
  EXPECT_TRUE(numeric.join(u'|').contains(QRegularExpression(Q("\\[[A-Z]{3}:[A-Z0-9]+\\]")))) << numeric.join(u'|').toStdString();
  EXPECT_GT(labels.size(), numeric.size()) << "header fields for the categories label";
  auto link = TVClass_VLQueryParam::CreateRoot();
  EXPECT_FALSE(texts(link.get(), 1).isEmpty());
  EXPECT_TRUE(texts(layout.Chart->VDChartParams(), 1).isEmpty());
}

// Point labels, legend macros and extended axis ranges are offered what their series
// reads: the sample table of a series of samples, the object's own fields for charts of
// the object's sequences or dynamic data, and the group of macro values the chart kind
// computes (axes, grain values, fixed-line value, measured parameter).
TEST_F(SummaryTable, TheParameterTreeOffersLabelsAndLegendsWhatTheirSeriesReads) {
  enum TEdited { PointLabel, LegendMacro, AxisRange };
  struct {
    const char* Case;
    TCTO_DiagrammTyp Type;
    const char* Formula;  // both XY axes
    TVDTimeLineSerieType TimeLine;  // time-line series kind, gdtlsData also for other charts
    quint8 TableType;  // of the series' data source
    TEdited Edited;
    qint16 RangeSerie;
    std::vector<const char*> Has, Lacks;
  } cases[] = {
      {"XY point label", gdtXY, "$SMA:A1$", gdtlsData, 9, PointLabel, 0, {"[BORSAMPL]"}, {"[CALCPARS]"}},
      {"XY legend", gdtXY, "$SMA:A1$", gdtlsData, 9, LegendMacro, 0, {"[BORSAMPL]", "[%XAXISPARAMUNIT]", "[%YAXISPARAMSHORT]"}, {}},
      {"sequence XY point label", gdtXY, "$>DS:LEVEL$", gdtlsData, 9, PointLabel, 0, {"[BORHEAD]"}, {"[BORSAMPL]", "[CALCPARS]"}},
      {"sequence XY legend", gdtXY, "$>DS:LEVEL$", gdtlsData, 9, LegendMacro, 0, {"[BORHEAD]", "[%XAXISPARAMLONG]", "[%YAXISPARAMLONG]"},
       {"[BORSAMPL]", "[%XAXISPARAMUNIT]"}},
      {"dynamic XY point label", gdtXY, "$>DYM:T$", gdtlsData, 9, PointLabel, 0, {"[BORHEAD]"}, {"[BORSAMPL]", "[CALCPARS]"}},
      {"dynamic XY legend", gdtXY, "$>DYM:T$", gdtlsData, 9, LegendMacro, 0, {"[BORHEAD]", "[%XAXISPARAMUNIT]"}, {"[BORSAMPL]"}},
      {"grain legend", gdtGrain, "", gdtlsData, 9, LegendMacro, 0, {"[BORSAMPL]", "[%GRAININDICATORS]", "[%GRAINDIN18196]"}, {"[%XAXISPARAMLONG]"}},
      {"circle legend", gdtCircle, "", gdtlsData, 9, LegendMacro, 0, {"[BORSAMPL]", "[%MESPARAMUNIT]"}, {"[%XAXISPARAMLONG]"}},
      {"Schoeller legend", gdtSchoeller, "", gdtlsData, 9, LegendMacro, 0, {"[BORSAMPL]"}, {"[CALCPARS]"}},
      {"Schoeller point label", gdtSchoeller, "", gdtlsData, 9, PointLabel, 0, {"[BORSAMPL]"}, {"[CALCPARS]"}},
      {"time-line point label of samples", gdtTimeLine, "", gdtlsData, 9, PointLabel, 0, {"[BORSAMPL]"}, {"[CALCPARS]"}},
      {"time-line point label of a query", gdtTimeLine, "", gdtlsData, 0, PointLabel, 0, {}, {"[BORSAMPL]", "[BORHEAD]"}},
      {"time-line legend of samples", gdtTimeLine, "", gdtlsData, 9, LegendMacro, 0, {"[BORSAMPL]", "[%MESPARAMUNIT]"}, {"[%FIXEDLINEVALUE]"}},
      {"time-line legend of a query", gdtTimeLine, "", gdtlsData, 0, LegendMacro, 0, {"[%MESPARAMUNIT]"}, {"[BORSAMPL]"}},
      {"fixed-line legend", gdtTimeLine, "", gdtlsFixedLine, 9, LegendMacro, 0, {"[%FIXEDLINEVALUE]"}, {"[BORSAMPL]", "[%MESPARAMUNIT]"}},
      {"checked fixed-line legend", gdtTimeLine, "", gdtlsCheckedFixedLine, 9, LegendMacro, 0, {"[%FIXEDLINEVALUE]"}, {"[BORSAMPL]"}},
      {"aggregation legend", gdtTimeLine, "", gdtlsAggregation, 9, LegendMacro, 0, {}, {"[BORSAMPL]", "[CALCPARS]"}},
      {"axis range of a data series", gdtTimeLine, "", gdtlsData, 9, AxisRange, 1, {"[BORSAMPL]"}, {"[CALCPARS]"}},
      {"axis range of a fixed line", gdtTimeLine, "", gdtlsFixedLine, 9, AxisRange, 1, {}, {"[BORSAMPL]"}},
      {"axis range without series", gdtTimeLine, "", gdtlsData, 9, AxisRange, 2, {}, {"[BORSAMPL]"}},
  };
  for (const auto& c : cases) {
    TChartInFrame layout(Db, VLOT_SObjectFrame);
    TVClass_DrawVDChart* chart = layout.Chart;
    chart->VDChart()->SetChartType(c.Type);
    if (*c.Formula)
      for (TVClass_VDChartAxis* axis : {chart->VDChart()->XYChart()->XAxis(), chart->VDChart()->XYChart()->YAxis()})
        axis->GetChartParameter()->SetFormula(Q(c.Formula));
    TVClass_VDChartPointLabel* label = nullptr;
    TVClass_LegendMacros* macros = nullptr;
    if (c.Type == gdtTimeLine) {
      TVClass_VDTimeLineSerie* serie = chart->TimeLineSeries()->AddSerie(c.TimeLine, Q("Level"));
      serie->DataSource()->SetDataSourceType(c.TableType);
      label = serie->Graphic()->PointLabel();
      macros = serie->LegendMacros();
    } else {
      TVClass_VDChartSerie* serie = layout.AddSerie(0);
      serie->DataSource()->SetDataSourceType(c.TableType);
      label = serie->PointLabel();
      macros = serie->LegendMacros();
    }
    if (macros->Count() == 0) macros->AddMacro(Q("$INVNAME$"));
    auto range = TVClass_ExtValueAxisRange::CreateRoot();
    range->SetRangeDataSerie(c.RangeSerie);
    TV_Vardok* edited = c.Edited == PointLabel ? static_cast<TV_Vardok*>(label)
                        : c.Edited == LegendMacro ? static_cast<TV_Vardok*>(macros->Item(0))
                                                  : range.get();
    auto tree = TVClass_VardokTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(chart->BuildParameterTree(edited, 1, tree.get(), hint)) << c.Case;
    QStringList all;
    TreeTexts(tree->Items(), all);
    const QString text = all.join(u'|');
    if (c.Has.empty()) { EXPECT_TRUE(all.isEmpty()) << c.Case << ": " << text.toStdString(); }
    for (const char* m : c.Has) EXPECT_TRUE(text.contains(Q(m))) << c.Case << " lacks " << m << ": " << text.toStdString();
    for (const char* m : c.Lacks) EXPECT_FALSE(text.contains(Q(m))) << c.Case << " has " << m;
  }
}

// The grain group names all 26 values a grain series computes, each once, below one
// group node.
TEST_F(SummaryTable, TheGrainLegendGroupNamesEveryGrainValue) {
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  layout.Chart->VDChart()->SetChartType(gdtGrain);
  TVClass_LegendMacros* macros = layout.AddSerie(0)->LegendMacros();
  if (macros->Count() == 0) macros->AddMacro(Q("$INVNAME$"));
  auto tree = TVClass_VardokTree::CreateRoot();
  QString hint;
  layout.Chart->BuildParameterTree(macros->Item(0), 1, tree.get(), hint);
  const TVClass_VardokTreeNodes* top = tree->Items();
  const TVClass_VardokTreeNode* group = nullptr;
  for (qint32 i = 0; top && i < top->NodeCount(); ++i)
    if (top->Node(i)->Text().endsWith(Q("[CALCPARS]"))) group = top->Node(i);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Text(), Q("Series parameter   [CALCPARS]"));
  QStringList names;
  for (qint32 i = 0; group->Items() && i < group->Items()->NodeCount(); ++i) names << group->Items()->Node(i)->Text();
  ASSERT_EQ(names.size(), 26);
  EXPECT_TRUE(names.first().endsWith(Q("[%GRAININDICATORS]")));
  EXPECT_TRUE(names[20].endsWith(Q("[%GRAINd90]")));
  EXPECT_TRUE(names.last().endsWith(Q("[%GRAINDIN18196]")));
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 26);
}

// Regressions, generators and checked fixed lines offer the measured values of the
// measuring-point type behind their master series' table type. Here table type 3 names no
// type of its own, so every measured value is offered; without a master the lookup takes
// the object's own type, which has none.
TEST_F(SummaryTable, TheParameterTreeOfComputedSeriesFollowsTheirMaster) {
  const struct {
    const char* Case;
    TVDTimeLineSerieType Type;
  } kinds[] = {{"regression", gdtlsRegression}, {"generator", gdtlsGenerator}, {"checked fixed line", gdtlsCheckedFixedLine}};
  for (const auto& k : kinds)
    for (const bool master : {false, true}) {
      TChartInFrame layout(Db, VLOT_SObjectFrame);
      layout.Chart->VDChart()->SetChartType(gdtTimeLine);
      layout.Chart->TimeLineSeries()->AddSerie(gdtlsData, Q("level"))->DataSource()->SetDataSourceType(3);
      TVClass_VDTimeLineSerie* serie = layout.Chart->TimeLineSeries()->AddSerie(k.Type, Q("computed"));
      TV_Vardok* edited = nullptr;
      TVClass_TimeLineSourceLink* link = nullptr;
      if (k.Type == gdtlsRegression) {
        edited = serie->Regression();
        link = serie->Regression()->RegressionMasterSource();
      } else if (k.Type == gdtlsGenerator) {
        edited = serie->Generator();
        link = serie->Generator()->GeneratorMasterSource();
      } else {
        edited = serie->CheckedFixedLine();
        link = serie->CheckedFixedLine()->TimeLineSourceLink();
      }
      if (master) link->SetSourceSeriesName(Q("level"));
      auto tree = TVClass_VardokTree::CreateRoot();
      QString hint;
      EXPECT_TRUE(layout.Chart->BuildParameterTree(edited, 1, tree.get(), hint));
      QStringList all;
      TreeTexts(tree->Items(), all);
      EXPECT_EQ(all.join(u'|').contains(Q("[GWL:LEVEL]")), master) << k.Case << " " << master << ": " << all.join(u'|').toStdString();
    }
}

namespace {

// Grain-size analyses stored as class XML in the built-in data type "G78" of the
// frame's samples, and water analyses ("WAS") of the boreholes and their samples.
class GrainSeries : public SummaryTable {
 protected:
  void SetUp() override {
    SummaryTable::SetUp();
    // A description read from the database carries the built-in type; the test's own gets it here.
    TVClass_MeasurementDescription* d = Db->MeasurementDescription();
    if (!d->DATATYPE_ROOT_FindDataType(Q("G78"))) d->DESCRIPTION_AddSystemDataTypes();
    const TVClass_MeasurementDataType* g78 = d->DATATYPE_ROOT_FindDataType(Q("G78"));
    ASSERT_NE(g78, nullptr);
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*g78, 0, nullptr, nullptr));
    AddDataType("WAS", {{"CA", "N", 10, "Calcium", "mg/l"}});
  }

  // One "G78" record of the sample holding the text (an analysis' class XML).
  void StoreGrainText(const QString& AInvid, const QString& AText) {
    const TVClass_MeasurementDataType& type = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("G78"));
    TVardokMeasurementDatabase mdb(Db);
    auto t = TVClass_Table::CreateRoot();
    type.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, AInvid);
    r->SetValue(t->FindFieldIndex(Q("GRZRESULT")), AText);
    TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(mdb, type, *t, 2393, 1u << msop_NewSMPID);
  }
  void StoreGrain(const QString& AInvid, TVClass_GrainMain& AAnalysis) {
    StoreGrainText(AInvid, AAnalysis.SaveToClassXMLString());
  }

  // Sieves from the coarsest down, the pan last, residues of a probe of 100 g.
  static std::unique_ptr<TVClass_GrainMain> SieveAnalysis(std::initializer_list<std::pair<double, double>> ASieves) {
    auto g = TVClass_GrainMain::CreateRoot();
    g->SetAnalysisType(an_Filter);
    TVClass_GrainFilters* f = g->GetFilterAnalysis()->GetFilterSet()->GetFilters();
    f->FreeAll();
    for (auto [d, r] : ASieves) f->AddFilter(d, r);
    g->GetFilterAnalysis()->SetProbeWeight(100);
    return g;
  }
  // Hydrometer readings as evaluated: diameter and passing percentage, coarsest first.
  static std::unique_ptr<TVClass_GrainMain> HydrometerAnalysis(
      std::initializer_list<std::pair<double, double>> AReadings) {
    auto g = TVClass_GrainMain::CreateRoot();
    g->SetAnalysisType(an_Areometer);
    TVClass_GrainAreometers* readings = g->GetAlluviumAnalysis()->Readings();
    readings->FreeAll();
    for (auto [d, p] : AReadings) {
      TVClass_GrainAreometer* r = readings->AddReading(1, 0, 0);
      r->SetDiameter(d);
      r->SetPassPercentAll(p);
    }
    return g;
  }

  // A grain chart in a multi-object frame whose objects are the boreholes' samples.
  struct TGrainLayout : TChartInFrame {
    explicit TGrainLayout(TVClass_Database* ADb) : TChartInFrame(ADb, VLOT_MObjectFrame) {
      Chart->VDChart()->SetChartType(gdtGrain);
      Frame->ObjectIDs.clear();
      for (qint32 i = 1; i <= 3; ++i) Frame->ObjectIDs << SampleID(i);
    }
    TVClass_VDChartSerie* AddGrainSerie(quint16 ASampleNumber) {
      TVClass_VDChartSerie* s = Chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
      s->DataSource()->SetSampleNumber(ASampleNumber);
      return s;
    }
  };

  static QStringList Rows(const TVClass_Table* ATable) {
    QStringList rows;
    for (qint32 i = 0; ATable && i < ATable->GetRecordCount(); ++i)
      rows << QString::number(ATable->GetRecord(i)->GetValueReal(0)) + u' ' +
                  QString::number(ATable->GetRecord(i)->GetValueReal(1));
    return rows;
  }
};

// The sieves 2, 1 and 0.5 mm over a pan with 0, 30, 50 and 20 g of 100 g.
std::initializer_list<std::pair<double, double>> kSieves{{2, 0}, {1, 30}, {0.5, 50}, {0.25, 20}};

}  // namespace

// The stored analysis of a sample gives the series its curve, the analysis' grading
// areas and curve type, and legend texts from the sample record, the curve values
// and the analysis.
TEST_F(GrainSeries, ASamplesStoredAnalysisBecomesItsCurve) {
  TGrainLayout layout(Db);
  TVClass_VardokObject* object = layout.Objects[0].get();
  object->TABLES_FindTableByType(9)->GetRecord(0)->SetValue(Q("SMPKIND"), Q("sand"));
  const QString sample = TChartInFrame::SampleID(1);
  auto analysis = SieveAnalysis(kSieves);
  analysis->GetGrainAddon()->SetDg(0.75);
  TVClass_GrainConfAreas* areas = analysis->GetGrainChartSetup()->GetCurveAreas()->GetGrainConfAreas();
  areas->FreeAll();
  for (auto [d, from, to] : {std::tuple{0.1, 0.0, 20.0}, std::tuple{1.0, 40.0, 80.0}}) areas->AddArea(d, from, to);
  analysis->GetGrainChartSetup()->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
  StoreGrain(sample, *analysis);

  for (const bool sum : {true, false}) {
    auto points = TVClass_Table::CreateRoot();
    auto curveAreas = TVClass_GrainConfCurveAreas::CreateRoot();
    auto curve = TVClass_PolyCurve::CreateRoot();
    auto macros = TVClass_LegendMacros::CreateRoot();
    macros->AddMacro(Q("$SMPKIND$: d60 $%GRAINd60$, Dg $%GRAINDg$"));
    layout.List->MakeGrainSerie(object, QString(), Q("A"), sample, QString(), macros.get(), points.get(),
                                curveAreas.get(), curve.get(), sum);
    // Cumulative passing, or the single fractions of the sieves.
    EXPECT_EQ(Rows(points.get()), sum ? (QStringList{Q("0.5 20"), Q("1 70"), Q("2 100")})
                                      : (QStringList{Q("0.5 50"), Q("1 30"), Q("2 0")}));
    ASSERT_EQ(curveAreas->GetGrainConfAreas()->Count(), 2);
    EXPECT_DOUBLE_EQ(curveAreas->GetGrainConfAreas()->Area(1)->ToA(), 80);
    EXPECT_EQ(curve->GetPolyCurveType(), tgpdt_spline);
    // d60 on the analysis's spline between 0.5 mm (20 %) and 1 mm (70 %).
    EXPECT_EQ(macros->Item(0)->LegendText, Q("sand: d60 0.8640, Dg 0.75"));
  }

  // Nothing for a sample the object does not hold, one without an analysis, or a
  // stored text that is no analysis.
  StoreGrainText(TChartInFrame::SampleID(2), Q("<no analysis"));
  for (const QString& id : {Q("0A12349999PEG000"), TChartInFrame::SampleID(3), TChartInFrame::SampleID(2)}) {
    TVClass_VardokObject* owner = id == TChartInFrame::SampleID(2) ? layout.Objects[1].get()
                                  : id == TChartInFrame::SampleID(3) ? layout.Objects[2].get()
                                                                       : object;
    auto points = TVClass_Table::CreateRoot();
    auto curveAreas = TVClass_GrainConfCurveAreas::CreateRoot();
    layout.List->MakeGrainSerie(owner, QString(), Q("A"), id, QString(), nullptr, points.get(), curveAreas.get(),
                                nullptr, true);
    EXPECT_EQ(points->GetRecordCount(), 0) << id.toStdString();
  }
  EXPECT_EQ(layout.List->GetGrainMain(TChartInFrame::SampleID(2), 8), nullptr);
}

// The chart loads "G78" for each series' sample, whatever its formulas say, and
// brings the curve onto its logarithmic diameter axis.
TEST_F(GrainSeries, GrainChartsBuildEachSeriesFromItsSample) {
  TGrainLayout layout(Db);
  StoreGrain(TChartInFrame::SampleID(2), *SieveAnalysis(kSieves));
  TVClass_VDChartSerie* second = layout.AddGrainSerie(2);
  TVClass_VDChartSerie* none = layout.AddGrainSerie(1);
  layout.Chart->VDChart()->GrainChart()->GetXAxis()->GetChartParameter()->SetFormula(Q("$SMA:A1$"));
  layout.Chart->CreateElementPictures();
  // log10(0.5) + 3 over five decades, the percentages over 0..100.
  ASSERT_EQ(second->Pictures()->GetRecordCount(), 3);
  const double x[] = {(std::log10(0.5) + 3) / 5, 0.6, (std::log10(2.0) + 3) / 5};
  const double y[] = {0.2, 0.7, 1};
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_NEAR(second->Pictures()->GetRecord(i)->GetValueReal(0), x[i], 1e-6) << i;
    EXPECT_NEAR(second->Pictures()->GetRecord(i)->GetValueReal(1), y[i], 1e-6) << i;
  }
  EXPECT_EQ(none->Pictures()->GetRecordCount(), 0) << "the first sample has no analysis";
  EXPECT_EQ(layout.List->GetInvidMesdataData(TChartInFrame::SampleID(1))->DBData_DataTypes()->FindMesdataDataType(Q("SMA")),
            nullptr);
}

// A grain chart with a sieve and a hydrometer curve of two stored analyses, the sieve
// analysis' grading area, the chart's own area at the fine end and a clipped user
// polygon given in axis values, to PNG and PDF.
TEST_F(GrainSeries, GrainChartWithCurvesMatchesItsReferences) {
  CreateDefaultSignRegistries(FDir.path() + u'/');
  {
    TGrainLayout layout(Db);
    TVClass_DrawVDChart& chart = *layout.Chart;
    chart.Basic()->SetXWide(900);
    chart.Basic()->SetYWide(600);
    auto sieves = SieveAnalysis({{63, 0}, {31.5, 5}, {16, 10}, {8, 12}, {4, 13}, {2, 12}, {1, 10}, {0.5, 10},
                                 {0.25, 10}, {0.125, 8}, {0.063, 5}, {0, 5}});
    TVClass_GrainConfAreas* band = sieves->GetGrainChartSetup()->GetCurveAreas()->GetGrainConfAreas();
    band->FreeAll();
    for (auto [d, from, to] : {std::tuple{0.06, 0.0, 10.0}, std::tuple{0.2, 10.0, 40.0}, std::tuple{0.6, 30.0, 70.0},
                               std::tuple{2.0, 60.0, 90.0}, std::tuple{20.0, 90.0, 100.0}})
      band->AddArea(d, from, to);
    sieves->GetGrainChartSetup()->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
    sieves->GetGrainChartSetup()->GetPolyCurve()->SetSplineQuality(8);
    StoreGrain(TChartInFrame::SampleID(1), *sieves);
    auto hydrometer = HydrometerAnalysis(
        {{0.07, 96}, {0.04, 88}, {0.02, 74}, {0.01, 58}, {0.006, 45}, {0.002, 27}, {0.001, 19}});
    hydrometer->GetGrainChartSetup()->GetPolyCurve()->SetPolyCurveType(tgpdt_spline);
    hydrometer->GetGrainChartSetup()->GetPolyCurve()->SetSplineQuality(8);
    StoreGrain(TChartInFrame::SampleID(2), *hydrometer);

    for (const auto& [sample, colour, symbol] : {std::tuple{1, 0x0000C0, 1}, std::tuple{2, 0xC00000, 2}}) {
      TVClass_VDChartSerie* s = layout.AddGrainSerie(quint16(sample));
      s->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(Q("VARDDEF"));
      s->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(symbol);
      s->Symbol()->Symbol()->GetSignOutLine()->SetSolidSingleColor(colour);
      s->VDChartLineConnection()->SetDrawConnection(true);
      s->VDChartLineConnection()->GetLine()->SetColor(colour);
      s->VDChartLineConnection()->GetLine()->SetWidth(2);
    }
    TVClass_VDChartGrain* grain = chart.VDChart()->GrainChart();
    grain->SetDrawCurveArea(1);
    TVClass_GrainConfAreas* own = grain->GetCurveArea()->GetGrainConfAreas();
    own->FreeAll();
    for (auto [d, from, to] : {std::tuple{0.001, 0.0, 15.0}, std::tuple{0.002, 5.0, 30.0}, std::tuple{0.006, 15.0, 45.0}})
      own->AddArea(d, from, to);
    TVClass_VDChartDesign* design = chart.VDChartParams()->ChartDesign();
    design->SetDrawPolys(true);
    // From 5 to 500 mm: the part beyond 100 mm is cut away.
    auto* gravel = design->GetUserPolyLines()->AddClassToCollection<TVClass_UserPolyLine>();
    for (auto [x, y] : {std::pair{5.0, 50.0}, std::pair{500.0, 50.0}, std::pair{500.0, 95.0}, std::pair{5.0, 95.0}})
      gravel->PolyPoints()->AddPoint(0, 0, x, y);
    gravel->SignOutLine()->SetSolidSingleColor(0x00A000);
    gravel->SetClipPoly(true);
    gravel->SetAbsoluteCoords(true);

    chart.CreateElementPictures();
    const TVClass_VDChartSeries* series = chart.VDChartParams()->DrawSeries()->Series();
    EXPECT_EQ(series->Serie(0)->Pictures()->GetRecordCount(), 11);
    EXPECT_EQ(series->Serie(1)->Pictures()->GetRecordCount(), 7);
    demo_chart::ExpectMatchesReferences(chart, FDir.path(), "chart_grain_curves");
  }
  FreeDefaultSignRegistries();
}

// Graphic texts: statistics of a data type's field over the records of the object,
// one of its samples or a given id, the field's unit, and what stays unchanged.
TEST_F(GrainSeries, GraphicTextsTakeMeasurementStatistics) {
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  TVClass_VardokObject* object = layout.Objects[0].get();
  const QString own = object->GetParams()->INVID();
  const QByteArray ownId = own.toLatin1();
  // A second sample with its own analyses; the first has none.
  object->TABLES_FindTableByType(9)->AppendObjectRecord()->SetValue(Q("INVID"), Q("0A12340099PEG000"));
  StoreRecords({{"WAS", ownId.constData(), "S1", "01.06.2024", "10"},
                {"WAS", ownId.constData(), "S2", "02.06.2024", "30"},
                {"WAS", ownId.constData(), "S3", "03.06.2024", "20"},
                {"WAS", "0A12340099PEG000", "S1", "01.06.2024", "7"},
                {"WAS", "0A12340098PEG000", "S1", "01.06.2024", "4"}});
  struct TCase {
    const char* Macro;
    const char* INVID;
    const char* Result;
  } cases[] = {
      {"Ca max $WAS:CA@MAX$", "", "Ca max 30"},
      {"$was:ca@min$ to $LOC.WAS:CA@MAX$", "", "10 to 30"},
      {"$SMP(2).WAS:CA@MAX$", "", "7"},
      {"$WAS:CA@COUNT$", "0A12340098PEG000", "1"},
      {"$WAS:CA~US$", "", "mg/l"},
      {"[$WAS:CA~XX$]", "", "[]"},
      {"[$WAS:CA<#Other>$]", "", "[]"},
      {"$[Ca ]WAS:CA@MAX[ mg/l]$", "", "Ca 30 mg/l"},
      {"a$[Ca ]SMP(1).WAS:CA@MAX[ mg/l]$b", "", "ab"},
      {"5 $ only", "", "5 $ only"},
      {"$x$ and $WAS:CA@SUM$", "", "$x$ and 60"},
      {"$WAS:XX@MAX$ $XYZ:CA@MAX$ $WAS:CA$ $SMP.WAS:CA@MAX$ $SMP(9).WAS:CA@MAX$ $FOO.WAS:CA@MAX$", "",
       "$WAS:XX@MAX$ $XYZ:CA@MAX$ $WAS:CA$ $SMP.WAS:CA@MAX$ $SMP(9).WAS:CA@MAX$ $FOO.WAS:CA@MAX$"},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    QString text = Q(c.Macro);
    layout.List->MakeGrfText(object, nullptr, Q("A"), Q(c.INVID), false, 0, text);
    EXPECT_EQ(text, Q(c.Result)) << c.Macro;
  }
  // Without a stored object only a given id is read.
  QString text = Q("$WAS:CA@MAX$ $LOC.WAS:CA@MAX$ $WAS:CA<#Other>$");
  layout.List->MakeGrfText(nullptr, nullptr, Q("A"), Q("0A12340098PEG000"), false, 0, text);
  EXPECT_EQ(text, Q("4 $LOC.WAS:CA@MAX$ $WAS:CA<#Other>$"));

  // With a table: statistic functions over its field of the full name.
  auto table = TVClass_Table::CreateRoot();
  layout.List->MakeSummaryTable(nullptr, 1, {own}, {Q("WAS")}, nullptr, QString(), {}, table.get());
  ASSERT_EQ(table->GetRecordCount(), 3);
  text = Q("$WAS:CA@SUM$ $WAS:CA~US$ $WAS:XX@MAX$");
  layout.List->MakeGrfText(object, table.get(), Q("A"), QString(), false, 0, text);
  EXPECT_EQ(text, Q("60 $WAS:CA~US$ $WAS:XX@MAX$"));
}

// A variable text of the frame's object with the object manager's query name takes the
// statistics of the object's measurements; with another query name they stay references.
TEST_F(GrainSeries, AVariableTextOfTheObjectManagersQueryTakesMeasurementStatistics) {
  InstallElementDataServices();
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  const QByteArray ownId = layout.Objects[0]->GetParams()->INVID().toLatin1();
  StoreRecords({{"WAS", ownId.constData(), "S1", "01.06.2024", "10"},
                {"WAS", ownId.constData(), "S2", "02.06.2024", "30"}});
  auto font = TVClass_Font::CreateRoot();
  auto* text = layout.Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
  text->SetProperties(500, 400, 1, Q("Ca max $WAS:CA@MAX$ mg/l"), 0, font.get(), nullptr);
  text->TextParams()->SetText(Q("Ca max $WAS:CA@MAX$ mg/l"));
  for (const auto& [query, expected] :
       {std::pair{"->utqrep", "Ca max 30 mg/l"}, std::pair{"", "Ca max $WAS:CA@MAX$ mg/l"}}) {
    text->GraphicObjectLink()->SetQueryName(Q(query));
    text->CalcDraw();
    EXPECT_EQ(text->OutPutText, Q(expected)) << query;
  }
}

// An RTF text keeps the formatting around a reference; only its characters change.
TEST_F(GrainSeries, RTFGraphicTextsKeepTheirFormatting) {
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  TVClass_VardokObject* object = layout.Objects[0].get();
  const QByteArray ownId = object->GetParams()->INVID().toLatin1();
  StoreRecords({{"WAS", ownId.constData(), "S1", "01.06.2024", "12"}});
  QString text = Q("{\\rtf1\\ansi {\\b Ca }$WAS:CA@MAX$ mg/l}");
  layout.List->MakeGrfText(object, nullptr, Q("A"), QString(), true, 0, text);
  TVardokRTF rtf;
  rtf.SetRTFString(text);
  EXPECT_EQ(rtf.PlainText(), Q("Ca 12 mg/l"));
  QTextCursor cursor(rtf.Document());
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold) << "the bold word stays bold";
  cursor.setPosition(5);
  EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

// Single charts: a result record per source record, nothing without ids or query.
TEST_F(GrainSeries, SingleChartValuesGiveARecordPerSample) {
  AddValuesType("PIE", 2);
  const char* id = "0A12340097PEG000";
  StoreDailyValues("PIE", id, {Q("1,1,2"), Q("1,3")});
  List->LoadDataGraphic(Q("A"), {Q(id)}, {Q("PIE")}, {}, QString());
  auto pie = PieChart(3);
  List->CalculateSingleChartsValues(nullptr, nullptr, tmofot_location, QString(), 1, {Q(id)}, {Q("PIE")}, nullptr,
                                    QString(), pie->GetSingleChartParams(), pie->ResultTableNeeded());
  EXPECT_EQ(ResultAngles(*pie), (QStringList{Q("90.0000 90.0000 180.0000"), Q("90.0000 270.0000 0.0000")}));
  pie->ClearResultTable();
  List->CalculateSingleChartsValues(nullptr, nullptr, tmofot_location, QString(), 1, {}, {Q("PIE")}, nullptr,
                                    QString(), pie->GetSingleChartParams(), pie->ResultTableNeeded());
  EXPECT_EQ(pie->ResultTable()->GetRecordCount(), 0);
}

// The chart element builds a single chart's pages from its data source: a page per
// sample of the frame's object.
TEST_F(GrainSeries, SingleChartsBuildTheirPagesFromTheirDataSource) {
  AddValuesType("PIE", 2);
  TChartInFrame layout(Db, VLOT_SObjectFrame);
  layout.Chart->VDChart()->SetChartType(gdtSingleCharts);
  TVClass_VDSingleCharts* sc = layout.Chart->VDChart()->SingleCharts();
  sc->GetVDChartDataSource()->SetDataSourceType(9);
  for (const char* f : {"$PIE:V1$", "$PIE:V2$"}) sc->GetSingleChartParams()->AddParam()->SetFormula(Q(f));
  const QByteArray id = TChartInFrame::SampleID(1).toLatin1();
  StoreDailyValues("PIE", id.constData(), {Q("1,3"), Q("1,1")});
  layout.Chart->CreateElementPictures();
  EXPECT_EQ(layout.Chart->CALC_GetPageCount(), 2);
  ASSERT_NE(sc->ResultTable(), nullptr);
  EXPECT_EQ(sc->ResultTable()->GetRecord(0)->GetValue(1), Q("270.0000"));
  layout.Chart->ClearElementPictures();
  EXPECT_EQ(layout.Chart->CALC_GetPageCount(), 0);
}
