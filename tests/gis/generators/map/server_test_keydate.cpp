// Measured values near a key date as a point layer, against a real database: water levels
// of measuring points made through the object and measurement services, the sample
// closest to the key date by whole days, the statement of the database kind, the labelled
// points and the hints on the parameter.
// The suite runs on SQLite and on the PostgreSQL test server (the kind in
// VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>

#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "gis/generators/map/vore_keydate_measurement.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "model/measurements/measurement_description.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "../../../model/measurements/measurement_fixture.h"

// Runs the key date generator against a real database and checks its hints, its statement, the
// points it makes and the file it saves. SetUp builds the chain from registry, system library and
// configuration to the database pool, the map and the generator, and TearDown takes it apart in
// the opposite direction. AddPoint writes a borehole with its samples through the regular
// services, Run executes the generator to its end, and the results are read from the preview layer
// named PreviewLayer. Both steps need the data type GWL, which SetUp adds to the database before
// any point is stored.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
// Six characters long, which the cut at position 10 in AddPoint relies on.
const QString kPrj = QStringLiteral("KD12AB");
const QString kBore = QString::fromUtf16(DefaultBoreholeObjectType);

// Both values are texts as they go into the record; the date is written day first.
struct TLevel {
  const char* Date;
  const char* Level;
};

class KeyDateOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry and the object type definitions are global state of the process. They are set
    // before the pool is opened and reset in TearDown, so that the next test starts afresh.
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    Library = BuildDefaultSystemLibrary();
    // Hands out a plain pointer into Library, which keeps the ownership. TearDown clears it before
    // Library is destroyed.
    SetGlobalObjectTypeDefinitions(Library.ObjectTypeDefinitions.get());
    CreateVardokConfig(FDir.path());
    // Databases receives the pool and owns it; Db is a pointer to one database in it and is valid
    // until Databases is reset.
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    Objects->OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    // The result is an error text, so an empty one means the project was created.
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Levels")), QString());
    System = MakeTestDescription();
    // Adds the data type to the database itself. AddPoint looks it up in the description of the
    // database, not in System, and would find nothing without this step.
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("GWL")), 0, nullptr, nullptr));
    Map = TVClass_VORE_Map::CreateRoot();
    Map->MapSettings()->SetEPSGCode(25832);
    Map->SetDatabase(Db);
    Preview.SetSize(400, 200);
    Generator = TVClass_VORE_KeyDateMeasurement::CreateRoot();
    Generator->PreviewGIS = &Preview;
    Generator->MapPreview_InitByMap(Map.get());
  }

  // Also runs when an assertion in SetUp has failed, so some members may still be empty; resetting
  // those is harmless. The users go before what they use: generator, preview and map first, then
  // the object gateway, then the pool, and the server database is dropped after the pool is
  // closed.
  void TearDown() override {
    Generator.reset();
    Preview.Clear();
    Map.reset();
    System.reset();
    Objects.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
    SetUserRegistryFileName(QString());
  }

  // A borehole at the coordinates with its measuring point "PEG001" and its water levels.
  void AddPoint(qint32 ALoc, double AX, double AY, std::initializer_list<TLevel> ALevels) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, Objects->ObjectTypeDefinitions(), kBore);
    o->GENDATA_SetLongName(QStringLiteral("Well %1").arg(ALoc));
    o->GENDATA_SetFieldContentReal(QStringLiteral("XCOORD"), AX, true);
    o->GENDATA_SetFieldContentReal(QStringLiteral("YCOORD"), AY, true);
    // Project, location padded to four digits and measuring point make up the key: for location 1
    // it is KD12AB0001PEG001. mid(10, 3) below skips the 6 + 4 characters in front and yields PEG.
    const QString invid = kPrj + QString::number(ALoc).rightJustified(4, u'0') + QStringLiteral("PEG001");
    auto service = TVClass_DBData_Object::CreateLocal();
    // The borehole is registered before its data are saved, and both happen before the samples
    // that refer to it by its key.
    service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
    const TVClass_MeasurementDataType& gwl = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
    auto t = TVClass_Table::CreateRoot();
    // The table gets the complete set of fields of the data type. The leading columns are filled
    // by position, LEVEL by its name.
    gwl.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    qint32 sample = 1;
    for (const TLevel& level : ALevels) {
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, invid);
      r->SetValue(1, invid.mid(10, 3));
      // Numbers the samples S1, S2 and so on within one call, so two samples of one measuring
      // point never share a number.
      r->SetValue(3, Q("S%1").arg(sample++));
      r->SetValue(4, Q(level.Date));
      r->SetValue(5, Q("10:00"));
      r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q(level.Level));
    }
    TVardokMeasurementDatabase gateway(Db);
    auto measurements = TVClass_DBData_Measurements::CreateLocal();
    // The options are a set of bits, hence the shift by the value of the one option wanted.
    measurements->InsertMesTableData(gateway, gwl, *t, 2393, 1u << msop_NewSMPID);
  }

  static double Date(qint32 AYear, qint32 AMonth, qint32 ADay) {
    double value = 0;
    TryEncodeDateParts(AYear, AMonth, ADay, value);
    return value;
  }

  // Looked up anew on each call, since a run replaces the layer and an older pointer would no
  // longer be valid. Null as long as no run has made a layer.
  TGIS_LayerVector* Layer() { return dynamic_cast<TGIS_LayerVector*>(Preview.Get(QStringLiteral("PreviewLayer"))); }

  // Runs to the end; the values of the points by their long names.
  QMap<QString, QString> Run() {
    bool done = false;
    Generator->OnDone = [&done](TVClass_VORE_GeneratorAbstract*) { done = true; };
    // Execute may return before the work is done, so the wait below has to come before the layer
    // is read.
    Generator->Execute();
    EXPECT_TRUE(WaitForGenerator(*Generator, 20000));
    EXPECT_TRUE(done);
    // Each entry reads like 2024-03-08=2, the date of the chosen sample and its level. The long
    // name is the key, so the wells need different names.
    QMap<QString, QString> values;
    if (TGIS_LayerVector* layer = Layer())
      for (qint32 i : layer->Loop(GISWholeWorld()))
        values.insert(layer->FieldValue(i, QStringLiteral("LONGNAME")),
                      layer->FieldVariant(i, QStringLiteral("SMPDATE")).toDate().toString(Qt::ISODate) + u'=' +
                          QString::number(layer->FieldVariant(i, QStringLiteral("LEVEL")).toDouble()));
    return values;
  }

  // Declared first because the path of FServer is built from it, and members are initialised in
  // the order of their declaration. It is also destroyed last, after everything that keeps files
  // in it.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("keydate.db"))};
  TDefaultSystemLibrary Library;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_MeasurementDescription> System;
  std::unique_ptr<TVClass_VORE_Map> Map;
  TVardok_GisViewerWnd Preview;
  std::unique_ptr<TVClass_VORE_KeyDateMeasurement> Generator;
};

TEST_F(KeyDateOnServer, TheHintsCheckTheDatabaseKindAndTheParameter) {
  // Both kinds have a statement; SQL Server, MariaDB and Firebird have none.
  EXPECT_FALSE(TVClass_VORE_KeyDateMeasurement::KeyDateSQLTemplate(Db->VDODatabase()->GetProviderType()).isEmpty());
  for (const TVDO_ProviderType other : {ProviderType_MSSQLServer, ProviderType_MySQL, ProviderType_Firebird})
    EXPECT_TRUE(TVClass_VORE_KeyDateMeasurement::KeyDateSQLTemplate(other).isEmpty()) << other;
  struct TCase {
    const char* Parameter;
    QString Hint;
  };
  // The cases fail one step later each: no data type given, an unknown data type, an unknown field
  // of a known type, a field that holds text. The last one is complete and gives an empty hint.
  for (const TCase& c : {TCase{"GWL", GetMsgTextFmt(6852, {QString()})},
                         TCase{"XYZ:LEVEL", GetMsgTextFmt(6852, {Q("XYZ")})},
                         TCase{"GWL:DEPTH", GetMsgTextFmt(10330, {Q("DEPTH")})},
                         TCase{"GWL:INVID", GetMsgText(10331)},
                         TCase{"GWL:LEVEL", QString()}}) {
    Generator->SetParameterName(Q(c.Parameter));
    EXPECT_EQ(Generator->CanExecuteHint(), c.Hint) << c.Parameter;
  }
  // A text parameter never reaches a statement.
  Generator->SetParameterName(Q("GWL:INVID"));
  // Execute makes the same check: no statement is built and no layer appears in the preview.
  Generator->Execute();
  EXPECT_TRUE(Generator->LastSQL().isEmpty());
  EXPECT_EQ(Layer(), nullptr);
}

TEST_F(KeyDateOnServer, TheClosestSampleByWholeDaysBecomesALabelledPoint) {
  // Key date 15.03.2024: 13.02 lies 31 days away (an age of one month and 2 days), 08.03
  // 7 days; 01.01 is beyond the tolerance.
  AddPoint(1, 500100, 5600100, {{"13.02.2024", "1"}, {"08.03.2024", "2"}});
  // 20.03 lies 5 days after the key date, so the distance counts in both directions. 01.01 lies 74
  // days before it, more than the tolerance of 40.
  AddPoint(2, 500200, 5600200, {{"20.03.2024", "5"}, {"01.01.2024", "9"}});
  // The only sample is out of range, so this well must be missing from the result and not appear
  // with an empty value.
  AddPoint(3, 500300, 5600300, {{"01.01.2024", "7"}});
  Generator->SetParameterName(Q("GWL:LEVEL"));
  Generator->SetReferenceDate(Date(2024, 3, 15));
  // 40 days admit both samples of Well 1, 31 and 7 days away, so the generator really has to
  // choose the closer one.
  Generator->SetTolerance(40);
  ASSERT_EQ(Generator->CanExecuteHint(), QString());
  const QMap<QString, QString> values = Run();
  EXPECT_TRUE(Generator->GetFinishedMessage() == GetMsgTextFmt(10306, {2})) << Generator->GetFinishedMessage().toStdString();
  EXPECT_EQ(values.value(Q("Well 1")), Q("2024-03-08=2"));
  EXPECT_EQ(values.value(Q("Well 2")), Q("2024-03-20=5"));
  EXPECT_EQ(values.size(), 2);

  // The statement is the template of the kind with its placeholders filled.
  QString expected = TVClass_VORE_KeyDateMeasurement::KeyDateSQLTemplate(Db->VDODatabase()->GetProviderType());
  TVDOBASDatabase* gateway = Db->VDODatabase();
  // The tables are named with the schema prefix of the connection. The column is quoted, which
  // makes its case count: lower case on PostgreSQL, upper case on SQLite.
  expected.replace(Q("<#LOCREG>"), gateway->VDO_GetSchemaPrefixTabName(Q("LOC_LOCREG")))
      .replace(Q("<#FILREG>"), gateway->VDO_GetSchemaPrefixTabName(Q("LOC_FILREG")))
      .replace(Q("<#MESTABLE>"), gateway->VDO_GetSchemaPrefixTabName(Q("MES_GWLTAB01")))
      .replace(Q("<#KEYDATE>"), Q("15.03.2024"))
      .replace(Q("<#MESPARAM>"), kServer == QLatin1String("pg") ? Q("\"level\"") : Q("\"LEVEL\""))
      .replace(Q("<#TOLERANCE>"), Q("40"));
  EXPECT_EQ(Generator->LastSQL(), expected);
  EXPECT_TRUE(Generator->LastSQL().contains(FServer.Schema, Qt::CaseInsensitive));

  // Stored coordinates without a system code are placed as they are.
  TGIS_LayerVector* layer = Layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->EPSG(), 25832);
  for (qint32 i : layer->Loop(GISWholeWorld())) {
    const TGIS_Point p = layer->Centroid(i);
    // Matches the coordinates given to AddPoint: 500100 and 5600100 for Well 1, 500200 and 5600200
    // for Well 2. Any conversion on the way would shift them.
    const double offset = layer->FieldValue(i, QStringLiteral("LONGNAME")) == Q("Well 1") ? 100 : 200;
    EXPECT_DOUBLE_EQ(p.X, 500000 + offset);
    EXPECT_DOUBLE_EQ(p.Y, 5600000 + offset);
  }
  EXPECT_EQ(layer->ParamsList.Text(Q("Label.Value")), Q("<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {LEVEL}"));
  EXPECT_TRUE(layer->ParamsList.Boolean(Q("Label.Visible"), false));
  EXPECT_EQ(layer->ParamsList.Color(Q("Label.Color"), 0), 0xFFC0C0C0u);
  EXPECT_EQ(layer->ParamsList.Text(Q("Marker.Style")), Q("Circle"));

  ASSERT_TRUE(Generator->CanSaveData());
  const QString file = FDir.filePath(Q("levels.shp"));
  Generator->SaveData(file);
  // Reads the file back with GDAL directly, so the check does not depend on the layer class that
  // was saved.
  GDALDatasetH ds = GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(OGR_L_GetFeatureCount(GDALDatasetGetLayer(ds, 0), 1), 2);
  GDALClose(ds);
  TFileSuggestionList suggestions;
  Generator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_EQ(suggestions.at(0)->FileName, GetMsgText(10305) + Q(" (GWL:LEVEL)"));

  // Without tolerance only samples of the key date count: none. The layer is replaced.
  Generator->SetTolerance(0);
  // The nearest samples are 7, 5 and 74 days off, so none falls on the key date itself.
  EXPECT_TRUE(Run().isEmpty());
  EXPECT_EQ(Generator->GetFinishedMessage(), GetMsgTextFmt(10306, {0}));
  ASSERT_NE(Layer(), nullptr);
  // A run without a result still leaves a layer, just one without shapes.
  EXPECT_EQ(Layer()->ShapeCount(), 0);
  // Counts by name, because Get returns a single layer and would not reveal one left over from the
  // first run.
  qint32 layers = 0;
  for (qint32 i = 0; i < Preview.LayerCount(); ++i) layers += Preview.Layer(i)->Name == Q("PreviewLayer") ? 1 : 0;
  EXPECT_EQ(layers, 1);
}

}  // namespace
