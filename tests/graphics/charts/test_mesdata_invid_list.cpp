// The measurement data of a graphic group: each id and data type read from the
// database once, records kept per id, and the description prepared for graphics;
// an element loads through its frame's list.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../data/objects/object_fixture.h"
#include "../../model/measurements/measurement_fixture.h"
#include "../elements/element_fixtures.h"
#include "core/config/vardok_config.h"
#include "data/databases/database.h"
#include "model/database/database_settings.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/framework/node_tree.h"
#include "model/objecttypes/object_type_definitions.h"
#include "data/queries/macro_parser.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/sections/frame_query.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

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
    TVClass_MeasurementDataType& gwl = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
    TVardokMeasurementDatabase mdb(Db);
    auto t = TVClass_Table::CreateRoot();
    gwl.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    for (const auto& [invid, level] : ALevels) {
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, Q(invid));
      r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q(level));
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
