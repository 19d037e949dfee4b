// The geothermic evaluation at a point without a borehole: the layers of stored boreholes
// around it, shifted to the point's height, averaged per depth interval, nearest first.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <gdal.h>

#include <QFile>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_definitions.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "data/queries/layer/range_legend_items.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "gis/coordinates/gis_point_value_hooks.h"
#include "graphics/sections/objectgraphics/welm_geothermic.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/sections/frames/object_frames.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"

namespace {

namespace ots = objecttype_structures;

// A layer record: bottom depth, component counter (0: main layer), conductivity.
struct TLayerRow {
  // The contents are text, not numbers, so that a case can store an empty cell or one that cannot
  // be read as a number, such as "viel".
  const char* Depth;
  const char* Counter;
  const char* Value;
};

// Builds a layer table in memory. A row gives just the bottom of its layer; the top follows from
// the main layer before it, or is 0 for the first. Without AWithValue the conductivity column is
// missing altogether, which is a different case from a column with empty cells.
std::unique_ptr<TVClass_Table> Layers(std::initializer_list<TLayerRow> ARows, bool AWithValue = true) {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddTypedField(QStringLiteral("DEPTH"), QString(), vardft_Double, 10);
  t->FieldDefs()->AddTypedField(QStringLiteral("LAYERCNTR"), QString(), vardft_Int, 10);
  if (AWithValue) t->FieldDefs()->AddTypedField(QStringLiteral("VLQWLF"), QString(), vardft_Double, 10);
  for (const TLayerRow& row : ARows) {
    TVClass_Record* r = t->AppendRecord();
    // Values are set by position, so the indexes 0, 1 and 2 depend on the order in which the
    // fields were added above.
    r->SetValue(0, QString::fromLatin1(row.Depth));
    r->SetValue(1, QString::fromLatin1(row.Counter));
    if (AWithValue) r->SetValue(2, QString::fromLatin1(row.Value));
  }
  return t;
}

// Returns an evaluator ready to take layers. The text lists the lower bounds, so "10,20" yields
// the intervals 0-10 and 10-20. PrepareIntervalls comes last because it works from the display
// kind and the text set before it.
std::unique_ptr<TVClass_LogLayerQueryGeothermic> Evaluator(const char* AIntervals) {
  auto e = TVClass_LogLayerQueryGeothermic::CreateLocal();
  e->SetGeothermicDisplay(lqgtd_Intervalls);
  e->SetIntervalls(QString::fromLatin1(AIntervals));
  e->PrepareIntervalls();
  return e;
}

// What an interval took.
struct TTaken {
  // Entzug is the sum of conductivity times thickness and Maecht the thickness taken so far, so
  // their quotient is the mean: 25 over 10 m gives 2.5. MinDepth and MaxDepth enclose the depths
  // taken.
  double Entzug, Maecht, MinDepth, MaxDepth;
  // Objects counts the boreholes that contributed, and MaxDistance is the highest distance class
  // among them, not a length in metres.
  qint32 Objects, MaxDistance;
};

void ExpectIntervall(const TGeothermicIntervall& AI, const TTaken& AExpected, const std::string& ACase) {
  EXPECT_NEAR(AI.SummeEntzug, AExpected.Entzug, 1e-9) << ACase;
  EXPECT_NEAR(AI.SummeMaecht, AExpected.Maecht, 1e-9) << ACase;
  EXPECT_NEAR(AI.MinDepth, AExpected.MinDepth, 1e-9) << ACase;
  EXPECT_NEAR(AI.MaxDepth, AExpected.MaxDepth, 1e-9) << ACase;
  EXPECT_EQ(AI.ObjectCount, AExpected.Objects) << ACase;
  EXPECT_EQ(AI.MaxDistance, AExpected.MaxDistance) << ACase;
}

}  // namespace

// The class is the one-based position of the first limit that is not below the distance. A limit
// belongs to its own class, so 500 gives 1 and 700 gives 2; beyond the last of three limits the
// class is 4.
TEST(GeothermicIntervalls, DistanceClasses) {
  auto distances = TVClass_IDList::CreateLocal();
  distances->AddIDs({500, 1000, 2000});
  const std::pair<double, qint32> cases[] = {{0, 1}, {499.9, 1}, {500, 1}, {700, 2}, {1000, 2}, {2000, 3}, {2500, 4}};
  for (const auto& [distance, k] : cases)
    EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_DistanceClass(distances.get(), distance), k) << distance;
  auto empty = TVClass_IDList::CreateLocal();
  // An empty list follows the same rule: no limit matches, so the class is the number of limits
  // plus one, which is 1.
  EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_DistanceClass(empty.get(), 700), 1);
}

// Each case feeds one borehole into fresh intervals. A positive shift moves its layers down, a
// negative one up, and just the part that overlaps an interval counts there.
TEST(GeothermicIntervalls, ShiftedLayersFillTheIntervalls) {
  struct Case {
    const char* Name;
    std::initializer_list<TLayerRow> Rows;
    double Shift;
    bool Added;
    TTaken First, Second;  // intervals 0-10 and 10-20
  };
  // An untouched interval has its minimum at its own bottom and its maximum at its own top. This
  // reversed range lets the first layer taken replace both bounds.
  const TTaken none1{0, 0, 10, 0, 0, 0};
  const TTaken none2{0, 0, 20, 10, 0, 0};
  // With 5 m down, the layers lie at 5-10 and 10-25: the first interval gets 5 * 2 = 10, the
  // second 10 * 3 = 30, cut off at 20. With 5 m up, the first layer ends at the surface and drops
  // out, and the second covers 0-15, giving 10 * 3 = 30 and 5 * 3 = 15. The component record adds
  // nothing and does not move the next layer's top: 5 * 2 + 5 * 4 = 30.
  const Case cases[] = {
      {"as stored", {{"5", "0", "2"}, {"20", "0", "3"}}, 0, true, {25, 10, 0, 10, 1, 2}, {30, 10, 10, 20, 1, 2}},
      {"5 m down", {{"5", "0", "2"}, {"20", "0", "3"}}, 5, true, {10, 5, 5, 10, 1, 2}, {30, 10, 10, 20, 1, 2}},
      {"5 m up", {{"5", "0", "2"}, {"20", "0", "3"}}, -5, true, {30, 10, 0, 10, 1, 2}, {15, 5, 10, 15, 1, 2}},
      // The layer without a value keeps its 5 m; the next layer takes only its own.
      {"layer without value", {{"5", "0", "0"}, {"10", "0", "4"}}, 0, true, {20, 5, 5, 10, 1, 2}, none2},
      {"empty value", {{"5", "0", ""}, {"10", "0", "4"}}, 0, true, {20, 5, 5, 10, 1, 2}, none2},
      {"component records", {{"5", "0", "2"}, {"3", "1", "9"}, {"10", "0", "4"}}, 0, true, {30, 10, 0, 10, 1, 2},
       none2},
      {"below every interval", {{"5", "0", "2"}}, 30, false, none1, none2},
      {"no record", {}, 0, false, none1, none2},
  };
  for (const Case& c : cases) {
    // The evaluator accumulates across calls, so each case needs a new one.
    auto e = Evaluator("10,20");
    auto layers = Layers(c.Rows);
    // The result tells whether the borehole contributed to at least one interval. The 2 is its
    // distance class, which comes back as MaxDistance in the intervals that took something.
    EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*layers, QStringLiteral("DEPTH"), c.Shift, 2,
                                                                       *e, QStringLiteral("B9")),
              c.Added)
        << c.Name;
    // This has to be fatal, since both intervals are accessed by index right after it.
    ASSERT_EQ(e->CalcIntervalls().Count(), 2);
    ExpectIntervall(*e->CalcIntervalls()[0], c.First, c.Name);
    ExpectIntervall(*e->CalcIntervalls()[1], c.Second, c.Name);
  }
}

// Boreholes are offered nearest first, and a depth that is already covered is not averaged again.
// The same evaluator is therefore kept for all three boreholes, and their order decides the
// result.
TEST(GeothermicIntervalls, AFartherObjectFillsOnlyWhatIsLeft) {
  auto e = Evaluator("10,20");
  auto nearer = Layers({{"10", "0", "2"}});
  // The 10 m layer is shifted to 5-15 and fills half of each interval: 5 * 2 = 10 in both.
  ASSERT_TRUE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*nearer, QStringLiteral("DEPTH"), 5, 1, *e,
                                                                       QStringLiteral("B1")));
  ExpectIntervall(*e->CalcIntervalls()[0], {10, 5, 5, 10, 1, 1}, "nearer");
  ExpectIntervall(*e->CalcIntervalls()[1], {10, 5, 10, 15, 1, 1}, "nearer");
  // Asks whether a borehole reaching from 0 to 20 could still add something; 0-5 and 15-20 are
  // open at this point.
  EXPECT_TRUE(e->IsHelpFullObject(0, 20));
  auto farther = Layers({{"20", "0", "1"}});
  ASSERT_TRUE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*farther, QStringLiteral("DEPTH"), 0, 3, *e,
                                                                       QStringLiteral("B2")));
  // The farther layer spans 0-20 at 1 but adds only the open 5 m: 10 + 5 * 1 = 15. The distance
  // class rises to 3, the larger of the two.
  ExpectIntervall(*e->CalcIntervalls()[0], {15, 10, 0, 10, 2, 3}, "farther");
  ExpectIntervall(*e->CalcIntervalls()[1], {15, 10, 10, 20, 2, 3}, "farther");
  EXPECT_TRUE(e->CalcIntervalls()[0]->Complete());
  EXPECT_TRUE(e->CalcIntervalls()[1]->Complete());
  // Nothing is left for a third one.
  EXPECT_FALSE(e->IsHelpFullObject(0, 20));
  auto third = Layers({{"20", "0", "7"}});
  // With both intervals complete the call returns false and the object count stays at 2, so a
  // borehole that finds no room leaves no trace in the statistics.
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*third, QStringLiteral("DEPTH"), 0, 1, *e,
                                                                        QStringLiteral("B3")));
  EXPECT_EQ(e->CalcIntervalls()[0]->ObjectCount, 2);
}

// A table that lacks a needed column is passed over with false, whereas a record whose content
// cannot be read raises an error naming the object and the record.
TEST(GeothermicIntervalls, MissingFieldsAndDefectiveRecords) {
  auto e = Evaluator("10,20");
  auto noValue = Layers({{"10", "0", ""}}, false);
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*noValue, QStringLiteral("DEPTH"), 0, 1, *e,
                                                                        QStringLiteral("B1")));
  auto layers = Layers({{"10", "0", "2"}});
  // Here the layers are complete, but the depth field asked for is not a column of the table.
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*layers, QStringLiteral("TIEFE"), 0, 1, *e,
                                                                        QStringLiteral("B1")));
  // In both tables the first record is good and the second is broken, once in the depth and once
  // in the value. That is why one expected message, naming record 2, fits both. An empty value, by
  // contrast, is accepted as a layer without conductivity.
  const std::initializer_list<TLayerRow> defective[] = {{{"5", "0", "2"}, {"x", "0", "3"}},
                                                        {{"5", "0", "2"}, {"10", "0", "viel"}}};
  for (const auto& rows : defective) {
    auto fresh = Evaluator("10,20");
    auto table = Layers(rows);
    try {
      TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*table, QStringLiteral("DEPTH"), 0, 1, *fresh,
                                                               QStringLiteral("B9"));
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& ex) {
      // The object name in the message is the one handed in as the last argument, and the record
      // number counts from one.
      EXPECT_EQ(ex.Message(), QStringLiteral("Das Objekt: B9 enthält im 2. Datensatz defekte Dateninhalte."));
    }
  }
}

namespace {

// The pool's borehole type with what the evaluation reads: a final depth and a
// geological position in the general data, and a layer table "SV_V0001" whose layers
// carry the conductivity a layer query stored.
void AddGeothermicTables(TVClass_ObjectTypeDefinitions& ADefs) {
  TVClass_FieldDefs* head = ots::FieldDefs(ADefs.FindDefinitionsCoreStructure(QStringLiteral("BOREHEAD")));
  // Field numbers continue after the fields the structure already has; each call below increments
  // n before using it.
  quint16 n = quint16(head->Count());
  head->AddField(QStringLiteral("S1MAXDEPTH"), QStringLiteral("N"), 8, 2, ++n, 0, QStringLiteral("Final depth"));
  head->AddField(QStringLiteral("GISGW"), QStringLiteral("C"), 20, 0, ++n, 0, QStringLiteral("Ground water"));
  head->AddField(QStringLiteral("GEOLPOS"), QStringLiteral("N"), 10, 0, ++n, 0, QStringLiteral("Position"));
  TV_Vardok* layers = ADefs.AddCoreTableStructure(QStringLiteral("SV_V0001"));
  ots::SetupDisplayName(layers, QStringLiteral("Conductivity layers"));
  ots::SetKind(layers, 2);
  TVClass_FieldDefs* fields = ots::FieldDefs(layers);
  // Clears whatever fields the new structure came with, so that it holds exactly the system's
  // depth fields followed by the conductivity.
  fields->FreeAll();
  fields->AddCollectionClassItems(ots::FieldDefs(SystemStructures()->GetSystemStructure(QStringLiteral("LOCDEPTH"))));
  // Count is read after the depth fields were added, so the conductivity gets the next number.
  fields->AddField(QStringLiteral("VLQWLF"), QStringLiteral("N"), 8, 3, quint16(fields->Count() + 1), 0,
                   QStringLiteral("Conductivity"));
  // The definition alone does not tie the table to boreholes. Its name also has to be among the
  // type's core tables, since Prepare asks a borehole for it.
  ADefs.FindObjectType(QString::fromUtf16(DefaultBoreholeObjectType))->CoreTableNames()->AddString(
      QStringLiteral("SV_V0001"));
}

// Runs the whole evaluation against a small database with three boreholes. SetUp stores them and
// fills Settings with a complete search; a test changes only what it is about, runs the evaluation
// on an object from Result, and compares the two tables it leaves there, the boreholes used and
// the log per interval.
class GeothermicPortal : public ::testing::Test {
 protected:
  void SetUp() override {
    // The terrain and position files are read by the GIS, lent to the graphics as core start does.
    SetGISPointValueHooks(GISPointValueHooks());
    // Assigned before Open, so that the additional fields and the layer table belong to the types
    // the pool is opened with.
    Pool.ExtendTypes = AddGeothermicTables;
    Pool.Open();
    // The rest of the setup loads and saves through this database, so nothing below makes sense
    // without it.
    ASSERT_NE(Pool.Db, nullptr);
    // The point is (1000, 2000); B1 lies 700 m east, B3 1500 m and B2 2000 m north.
    Prepare(1, 1700, 2000, 52, 30, {{10, 2}, {30, 3}});
    // The pairs are layer bottom and conductivity. B1 is the only one reaching 30 m; B2 ends at 20
    // and B3 at 8. B1 also stands 5 m lower than the other two, which makes the shifts visible.
    Prepare(2, 1000, 4000, 57, 20, {{20, 1}});
    Prepare(3, 1000, 3500, 57, 8, {{8, 4}});
    Settings = TVClass_WELMGeothermic::CreateLocal();
    Settings->SetSearchTable(QStringLiteral("BOREHEAD"));
    Settings->SetSearchXField(QStringLiteral("XCOORD"));
    Settings->SetSearchYField(QStringLiteral("YCOORD"));
    Settings->SetSearchX(1000);
    Settings->SetSearchY(2000);
    // The limits do two jobs: they define the distance classes, and the largest one is the search
    // radius. B2, exactly 2000 m away, is still inside.
    Settings->CalculationDistances()->AddIDs({500, 1000, 2000});
    Settings->SetDepthIntervals(QStringLiteral("10,20,30"));
    Settings->SetDepthField(QStringLiteral("DEPTH"));
  }
  // The hooks are global state, so they are reset here and do not carry over into the next test.
  void TearDown() override {
    Pool.Close();
    SetGISPointValueHooks({});
  }

  // Stores one borehole with position, height, final depth and layers. The final depth is passed
  // separately but matches the last layer's bottom in all three calls. The number doubles as the
  // geological position, so a condition on GEOLPOS can pick out a single borehole.
  void Prepare(qint32 ANumber, double AX, double AY, double AZ, double AFinalDepth,
               std::initializer_list<std::pair<double, double>> ALayers) {
    Pool.Locate(ANumber, AX, AY);
    auto o = Pool.Load(ANumber);
    o->GENDATA_SetFieldContent(QStringLiteral("ZCOORDB"), QString::number(AZ), true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("S1MAXDEPTH"), QString::number(AFinalDepth), true, false);
    o->GENDATA_SetFieldContent(QStringLiteral("GEOLPOS"), QString::number(ANumber), true, false);
    TVClass_Table* t = o->TABLES_TableNeeded(QStringLiteral("SV_V0001"));
    // A fatal assertion in a helper leaves just the helper; SetUp goes on with the next borehole,
    // and the test is marked as failed.
    ASSERT_NE(t, nullptr);
    for (const auto& [depth, value] : ALayers) {
      TVClass_Record* r = t->AppendObjectRecord();
      r->SetValue(QStringLiteral("DEPTH"), QString::number(depth));
      r->SetValue(QStringLiteral("VLQWLF"), QString::number(value));
    }
    // The evaluation gets the database and not these objects, so the layers have to be saved
    // before it can find them.
    Pool.Service->OBJECT_SaveData(*Pool.Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  // A run-time object of the borehole type that the layout would draw.
  std::unique_ptr<TVClass_VardokObject> Result() {
    // Each run gets a new object, because the evaluation writes its general data and tables into
    // it. The number 999 keeps it apart from the stored boreholes 1 to 3.
    auto o = TVClass_VardokObject::Database_Create(Pool.Db);
    o->RUNTIME_InitialisationNewInProject(Pool.ProjectGUID, borehole_pool::kProject, 999,
                                          Pool.Objects->ObjectTypeDefinitions(),
                                          QString::fromUtf16(DefaultBoreholeObjectType));
    return o;
  }

  // A terrain model of one 10 km cell around the point.
  QString Terrain(double AHeight) {
    // The file goes into the program-data folder, since a terrain file elsewhere is refused. The
    // name is fixed, so a second call overwrites the first file.
    const QString file = Pool.Syslib + QStringLiteral("dgm.tif");
    // GDAL finds no driver by name until its drivers are registered; registering again does no
    // harm.
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), QFile::encodeName(file).constData(), 1, 1, 1,
                                 GDT_Float32, nullptr);
    // The upper left corner is (-4000, 7000) and the cell is 10000 wide and high, with rows
    // running south. It covers x from -4000 to 6000 and y from -3000 to 7000, with the point
    // (1000, 2000) at its centre.
    double transform[6] = {-4000, 10000, 0, 7000, 0, -10000};
    GDALSetGeoTransform(ds, transform);
    float value = float(AHeight);
    // A fatal assertion needs a function returning void, so a failed write is only recorded here.
    EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, 0, 1, 1, &value, 1,
                           1, GDT_Float32, 0, 0),
              CE_None);
    // Closing flushes the raster to disk; before that, a reader may find an incomplete file.
    GDALClose(ds);
    return file;
  }

  struct TUsed {
    const char* Name;
    // Distance is in metres. From and To are the borehole's depth range after the shift, so B1
    // with its 30 m appears as 5-35 when it is moved 5 m down.
    double Distance, From, To;
  };
  // Compares the boreholes used in order, nearest first. The table has to exist even when no
  // borehole is expected.
  void ExpectSearchResult(TVClass_VardokObject& AObject, std::initializer_list<TUsed> AUsed) {
    TVClass_Table* t = AObject.TABLES_FindTable(QStringLiteral("%SEARCHRESULT"));
    ASSERT_NE(t, nullptr);
    // An equal count rules out surplus rows and keeps the record index below in range.
    ASSERT_EQ(t->GetRecordCount(), qint32(AUsed.size()));
    qint32 i = 0;
    for (const TUsed& u : AUsed) {
      const TVClass_Record* r = t->GetRecord(i++);
      EXPECT_EQ(r->GetValue(t->FindFieldIndex(QStringLiteral("LONGNAME"))), QString::fromLatin1(u.Name));
      EXPECT_NEAR(r->GetValueReal(t->FindFieldIndex(QStringLiteral("Abstand"))), u.Distance, 1e-6) << u.Name;
      EXPECT_NEAR(r->GetValueReal(t->FindFieldIndex(QStringLiteral("Bereich von"))), u.From, 1e-6) << u.Name;
      EXPECT_NEAR(r->GetValueReal(t->FindFieldIndex(QStringLiteral("Bereich bis"))), u.To, 1e-6) << u.Name;
      // Boreholes that contributed nothing are no longer in the table, so each remaining row
      // carries the mark.
      EXPECT_EQ(r->GetValueInt(t->FindFieldIndex(QStringLiteral("Verwendet"))), 1) << u.Name;
    }
  }

  // DEPTH, WLF, OBJCOUNT, MINDEPTH, MAXDEPTH, DISTANCE of each log record.
  void ExpectLog(TVClass_VardokObject& AObject, std::initializer_list<std::array<double, 6>> ARecords) {
    TVClass_Table* t = AObject.TABLES_FindTable(QStringLiteral("%GEOTHERMICLOG"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetRecordCount(), qint32(ARecords.size()));
    qint32 i = 0;
    for (const auto& e : ARecords) {
      const TVClass_Record* r = t->GetRecord(i++);
      // These are the positions of the six values in the log's records, in the order callers list
      // them. They are fixed indexes, so a change to the log's field order has to be followed
      // here.
      const qint32 fields[] = {2, 3, 6, 7, 8, 9};
      for (qint32 k = 0; k < 6; ++k) EXPECT_NEAR(r->GetValueReal(fields[k]), e[k], 1e-6) << i << " field " << fields[k];
    }
  }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_WELMGeothermic> Settings;
  // One instance serves all runs of a test, so the tests with several cases also exercise it
  // repeatedly with changed settings.
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics = TVClass_VardokObjectGraphics::CreateLocal();
};

}  // namespace

TEST_F(GeothermicPortal, NearestFirstShiftedToTheTerrain) {
  // The terrain at the point is 57.4 m: B1 (52 m) is shifted 5 m down.
  Settings->SetDGMFile(Terrain(57.4));
  auto o = Result();
  // Each mean is weighted by thickness: (5 * 2 + 5 * 4) / 10 = 3.0 for 0-10 and (5 * 2 + 5 * 3) /
  // 10 = 2.5 for 10-20. The first interval has distance class 3 because B3 at 1500 m took part;
  // the others rest on B1 alone, class 2.
  Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("WELM Geothermieportal"));
  EXPECT_DOUBLE_EQ(o->GENDATA_GetFieldContentReal(QStringLiteral("XCOORD")), 1000);
  EXPECT_DOUBLE_EQ(o->GENDATA_GetFieldContentReal(QStringLiteral("YCOORD")), 2000);
  // The height is kept in whole metres, and the shift follows from that value: 57 - 52 = 5, not
  // 5.4. B3 stands at 57 m and is not shifted.
  EXPECT_EQ(o->GENDATA_GetFieldContentInteger(QStringLiteral("ZCOORDB")), 57);
  EXPECT_EQ(o->GENDATA_GetFieldContentInteger(QStringLiteral("GEOTHCALC")), 1);
  // B3 fills the top 5 m that B1 leaves; B2, farther, finds nothing left and is dropped.
  ExpectSearchResult(*o, {{"Borehole B1", 700, 5, 35}, {"Borehole B3", 1500, 0, 8}});
  // 0-10: B1 5-10 at 2, B3 0-5 at 4; 10-20: B1 10-15 at 2, 15-20 at 3; 20-30: B1 at 3.
  ExpectLog(*o, {{10, 3.0, 2, 0, 10, 3}, {20, 2.5, 1, 10, 20, 2}, {30, 3.0, 1, 20, 30, 2}});
}

// Without a usable terrain height, the height of the nearest borehole stands in for the point's.
// An absent file counts as no terrain, but a file that cannot be read or lies in the wrong folder
// raises an error.
TEST_F(GeothermicPortal, HeightOfTheNearestWithoutTerrain) {
  struct Case {
    const char* Name;
    bool Missing;
  };
  // The order matters: the unconfigured case relies on Settings as SetUp left them, and the second
  // case sets a file that stays set.
  for (const Case c : {Case{"not configured", false}, Case{"file missing", true}}) {
    if (c.Missing) Settings->SetDGMFile(Pool.Syslib + QStringLiteral("none.tif"));
    auto o = Result();
    Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
    // B1's 52 m: no shift for B1; B3 and B2 (57 m) lie 5 m higher, so they start 5 m up.
    EXPECT_EQ(o->GENDATA_GetFieldContentInteger(QStringLiteral("ZCOORDB")), 52) << c.Name;
    // B1 covers 0-30 at once; nothing is left for the others.
    ExpectSearchResult(*o, {{"Borehole B1", 700, 0, 30}});
    // Unshifted, B1 has 2 down to 10 m and 3 from there to 30 m, so each interval lies within one
    // layer and the mean is that layer's value.
    ExpectLog(*o, {{10, 2.0, 1, 0, 10, 2}, {20, 3.0, 1, 10, 20, 2}, {30, 3.0, 1, 20, 30, 2}});
  }
  // A terrain file that is there but no raster is an error, not a silent fallback.
  QFile f(Pool.Syslib + QStringLiteral("broken.tif"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("no raster");
  // Closed before the evaluation opens it, so the text is on disk and not just in the buffer.
  f.close();
  Settings->SetDGMFile(f.fileName());
  auto o = Result();
  EXPECT_THROW(Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings), EVardokError);
  // A configured file outside the program-data folder is never read.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  // The copy is a valid raster with the usual content, so its folder is the only thing the
  // evaluation can object to.
  ASSERT_TRUE(QFile::copy(Terrain(57.4), elsewhere.filePath(QStringLiteral("dgm.tif"))));
  Settings->SetDGMFile(elsewhere.filePath(QStringLiteral("dgm.tif")));
  try {
    // The temporary object lives until the end of the full expression, long enough for the call.
    Graphics->WELM_CalculateGeothermic_PrepareForGraphic(Result().get(), Pool.Db, *Settings);
    ADD_FAILURE() << "read outside the program-data folder";
  } catch (const EVardokError& e) {
    // The number tells this refusal from the other errors of the same class, such as the one for
    // an unreadable raster.
    EXPECT_EQ(e.VDError(), 4401);
  }
}

// Varies what the search finds. The largest distance limits the radius, the condition filters on
// general data, and without distances no borehole is taken.
TEST_F(GeothermicPortal, SearchRadiusConditionAndEmptyResult) {
  struct Case {
    const char* Name;
    std::initializer_list<qint32> Distances;
    const char* Condition;
    std::initializer_list<TUsed> Used;
  };
  // When B1 is dropped, B3 is the nearest and supplies the height 57. B2 has the same height, so
  // both stay unshifted; B3 covers 0-8 and B2 adds what is left down to 20.
  const Case cases[] = {
      {"radius 1000 keeps B1 only", {500, 1000}, "", {{"Borehole B1", 700, 0, 30}}},
      {"condition drops B1", {500, 1000, 2000}, "GEOLPOS <> 1", {{"Borehole B3", 1500, 0, 8}, {"Borehole B2", 2000, 0, 20}}},
      {"no distances", {}, "", {}},
  };
  for (const Case& c : cases) {
    // The list still holds the limits of SetUp or of the case before, and AddIDs adds to what is
    // there.
    Settings->CalculationDistances()->FreeAll();
    Settings->CalculationDistances()->AddIDs(c.Distances);
    Settings->SetSearchCondition(QString::fromLatin1(c.Condition));
    auto o = Result();
    Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
    SCOPED_TRACE(c.Name);
    ExpectSearchResult(*o, c.Used);
  }
  // Nothing around the point: an empty log, no height and no flag.
  Settings->SetSearchX(90000);
  auto o = Result();
  Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
  // Both tables are created even without a single borehole; they just have no records.
  ExpectSearchResult(*o, {});
  ExpectLog(*o, {});
  // With no terrain and no nearest borehole there is no source for a height, and -1 marks that.
  EXPECT_EQ(o->GENDATA_GetFieldContentInteger(QStringLiteral("ZCOORDB")), -1);
  EXPECT_NE(o->GENDATA_GetFieldContent(QStringLiteral("GEOTHCALC")), QStringLiteral("1"));
}

// Table and field names are plain text from the settings and have to match existing definitions;
// text that merely begins with a known name is rejected like an unknown one. The coordinate has to
// be a number as well.
TEST_F(GeothermicPortal, NamesAndPointAreChecked) {
  struct Case {
    const char* Name;
    const char* Table;
    const char* XField;
    double X;
    const char* Error;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"unknown table", "NOSUCH", "XCOORD", 1000, "does not exist"},
      {"table name with SQL", "BOREHEAD; DROP TABLE x", "XCOORD", 1000, "does not exist"},
      {"unknown field", "BOREHEAD", "EASTING", 1000, "has no field"},
      {"field name with SQL", "BOREHEAD", "XCOORD) OR (1=1", 1000, "has no field"},
      {"point not a number", "BOREHEAD", "XCOORD", nan, "not a number"},
  };
  for (const Case& c : cases) {
    // All three settings are written in each case, so a bad value from one case does not cause the
    // error of the next.
    Settings->SetSearchTable(QString::fromLatin1(c.Table));
    Settings->SetSearchXField(QString::fromLatin1(c.XField));
    Settings->SetSearchX(c.X);
    auto o = Result();
    try {
      Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const EVardokError& e) {
      // The fragment shows which check raised the error, as all of them throw the same class.
      EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Error))) << c.Name << ": " << e.Message().toStdString();
    }
  }
}

// The position at the point is read from the polygon that contains it and then compared with each
// borehole's GEOLPOS.
TEST_F(GeothermicPortal, GeologicalPositionAtThePoint) {
  // A square around the point with position 3, and one farther east without a value.
  QFile f(Pool.Syslib + QStringLiteral("pos.geojson"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The first polygon spans x from 0 to 2000 and contains the usual point. The second adjoins it
  // up to x 4000 and has a null attribute.
  f.write(R"({"type":"FeatureCollection","features":[
    {"type":"Feature","properties":{"POS":3},
     "geometry":{"type":"Polygon","coordinates":[[[0,0],[2000,0],[2000,3000],[0,3000],[0,0]]]}},
    {"type":"Feature","properties":{"POS":null},
     "geometry":{"type":"Polygon","coordinates":[[[2000,0],[4000,0],[4000,3000],[2000,3000],[2000,0]]]}}]})");
  f.close();
  Settings->SetGeolPosField(QStringLiteral("POS"));
  struct Case {
    const char* Name;
    double X;
    std::initializer_list<TUsed> Used;
  };
  // Only boreholes of the point's position count; without a value only those of -1 would.
  const Case cases[] = {{"position 3", 1000, {{"Borehole B3", 1500, 0, 8}}}, {"no value", 2500, {}}};
  // At x 2500 borehole B1 is just 800 m away, well within the radius. The empty result there comes
  // from the position, not from the distance.
  for (const Case& c : cases) {
    Settings->SetGeolPosShape(f.fileName());
    Settings->SetSearchX(c.X);
    auto o = Result();
    Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
    SCOPED_TRACE(c.Name);
    ExpectSearchResult(*o, c.Used);
  }
  // A position file that is not there is an error, not a silent "no position".
  Settings->SetGeolPosShape(Pool.Syslib + QStringLiteral("none.geojson"));
  auto o = Result();
  // This differs from the terrain: a missing terrain file has the nearest borehole's height as a
  // fallback, while a missing position has no substitute.
  EXPECT_THROW(Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings), EVardokError);
}

// The hooks are needed only when a file is configured. With them cleared, an evaluation without
// files still works, and one with either file raises an error.
TEST_F(GeothermicPortal, WithoutTheGISAConfiguredFileRaisesAndNoneNeedsIt) {
  SetGISPointValueHooks({});
  // Neither a terrain nor a position file: nothing to read, the evaluation runs.
  auto o = Result();
  Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
  // The height of the nearest borehole, B1, needs no GIS.
  EXPECT_EQ(o->GENDATA_GetFieldContentInteger(QStringLiteral("ZCOORDB")), 52);
  struct Case {
    const char* Name;
    bool Terrain;
  };
  for (const Case c : {Case{"terrain", true}, Case{"position", false}}) {
    SCOPED_TRACE(c.Name);
    // One file at a time: the terrain alone, then the position alone.
    Settings->SetDGMFile(c.Terrain ? Terrain(57.4) : QString());
    // The other setting is cleared in each case, so the error can come only from the file under
    // test.
    Settings->SetGeolPosField(c.Terrain ? QString() : QStringLiteral("POS"));
    // A raster serves as the position file here because its content plays no part: the error
    // arises before anything is read from it.
    Settings->SetGeolPosShape(c.Terrain ? QString() : Terrain(57.4));
    try {
      Graphics->WELM_CalculateGeothermic_PrepareForGraphic(Result().get(), Pool.Db, *Settings);
      ADD_FAILURE() << "evaluated without the GIS's reads";
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("not installed"))) << e.Message().toStdString();
    }
  }
}

// A legend turns a computed value into the number of the first range whose upper limit lies above
// it. The ranges come from a query file written by the test itself.
TEST_F(GeothermicPortal, LegendsClassifyConductivityAndDistance) {
  // Operation 1 colours the conductivity (below 2.6, below 9), operation 2 the distance
  // class (below 2.5, below 9); their sort ids are the log's legend codes.
  const QString file = Pool.Syslib + QStringLiteral("WELM.VLQ");
  {
    auto q = TVClass_SVQ_LayerQuery::CreateRoot();
    q->SetObjectTypeDesc(QStringLiteral("LAY"));
    // Each entry pairs an operation's id with its two limits. The ids are what the two legend
    // settings refer to later.
    for (const auto& [id, limits] : {std::pair{1, std::pair{2.6, 9.0}}, std::pair{2, std::pair{2.5, 9.0}}}) {
      auto* g = q->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
      g->SetGeothermicName(QStringLiteral("Operation %1").arg(id));
      g->SetBasisID(id);
      // The limits are added in ascending order, so code 1 means below the smaller limit and code
      // 2 between the two.
      for (double limit : {limits.first, limits.second}) {
        auto* range = g->Legend()->AddClassToCollection<TVClass_RangeLegendItem>();
        range->SetMaxState(trltc_notEqual);
        range->SetMaxValue(limit);
      }
    }
    q->SaveVardokClassToFile(file);
  }
  // Sets up the global query registry for the pool's types; FreeVardokLayerQueries at the end of
  // the test is its counterpart.
  CreateVardokLayerQueries(Pool.Objects->ObjectTypeDefinitions());
  Settings->SetDGMFile(Terrain(57.4));
  Settings->SetWLFLegendID(1);
  Settings->SetDISLegendID(2);
  struct Case {
    const char* Name;
    QString File;
    std::vector<std::pair<QString, QString>> Codes;  // WLFLEGEND, DISTLEGEND per record
  };
  // A null QString compares equal to an empty one, so this stands for a record without a legend
  // code.
  const QString none;
  // Conductivity 3.0 is not below 2.6 but below 9, so its code is 2, while 2.5 gets 1. Distance
  // class 3 is not below 2.5 and gets 2, while class 2 gets 1.
  const Case cases[] = {
      // Conductivities 3.0, 2.5, 3.0 with distance classes 3, 2, 2.
      {"legend file", file, {{"2", "2"}, {"1", "1"}, {"2", "1"}}},
      {"no legend file", Pool.Syslib + QStringLiteral("NONE.VLQ"), {{none, none}, {none, none}, {none, none}}},
  };
  for (const Case& c : cases) {
    Settings->SetLegendFile(c.File);
    auto o = Result();
    Graphics->WELM_CalculateGeothermic_PrepareForGraphic(o.get(), Pool.Db, *Settings);
    TVClass_Table* log = o->TABLES_FindTable(QStringLiteral("%GEOTHERMICLOG"));
    ASSERT_NE(log, nullptr);
    // The log has its three records with or without a legend file; only the codes differ. The
    // check is fatal because the loop indexes the expected codes by record.
    ASSERT_EQ(log->GetRecordCount(), qint32(c.Codes.size())) << c.Name;
    for (qint32 i = 0; i < log->GetRecordCount(); ++i) {
      EXPECT_EQ(log->GetRecord(i)->GetValue(log->FindFieldIndex(QStringLiteral("WLFLEGEND"))), c.Codes[i].first)
          << c.Name << " " << i;
      EXPECT_EQ(log->GetRecord(i)->GetValue(log->FindFieldIndex(QStringLiteral("DISTLEGEND"))), c.Codes[i].second)
          << c.Name << " " << i;
    }
  }
  // Both legend dictionaries are still registered after the last case, which ran without a legend
  // file.
  EXPECT_NE(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("%IMDBWLF")), nullptr);
  EXPECT_NE(VardokDictionaryRegistration->GetDictionaryByDescriptor(QStringLiteral("%IMDBDIS")), nullptr);
  FreeVardokLayerQueries();
}

// The document runs the evaluation for its first single-object frame on a database when its
// extended parameters switch the function on, and draws the computed object there.
TEST_F(GeothermicPortal, TheDocumentShowsTheEvaluationInItsFirstFrame) {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_SObjectFrame>();
  // The document takes the settings as named text values, so numbers and lists are written as
  // strings here, such as "500,1000,2000".
  TVClass_StringList* params = graphic->GetGraphicExtConfig()->GetGraphicExtParameters();
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, QString>>{{"SearchTable", "BOREHEAD"}, {"SearchXField", "XCOORD"},
                                                    {"SearchYField", "YCOORD"}, {"SearchX", "1000"},
                                                    {"SearchY", "2000"}, {"CalculationDistances", "500,1000,2000"},
                                                    {"DepthIntervals", "10,20,30"}, {"DepthField", "DEPTH"},
                                                    {"ObjectTypeDescriptor", QString::fromUtf16(DefaultBoreholeObjectType)}})
    params->SetValue(QString::fromLatin1(name), value);
  // Looks the object up anew on each call, since a recalculation can replace it and an older
  // pointer would then dangle. It yields null when the frame has no first object.
  const auto shown = [&]() -> TVClass_VardokObject* {
    const TVClass_LoadedVardokObject* first = frame->DATA_FrameFirstObject();
    return first ? first->LoadedObject : nullptr;
  };
  // Switched off, the frame stays on its database without an object.
  frame->DATA_ExecuteMasterFrameQuery(Pool.Db, nullptr);
  ASSERT_EQ(frame->FrameParams()->ConnectionType(), VLSCon_Database);
  frame->DATA_ConnectAndCalcDrawElements();
  EXPECT_EQ(shown(), nullptr);

  // This parameter is the switch. The search settings above had no effect without it, as the empty
  // frame has just shown.
  params->SetValue(QStringLiteral("SpecialFunction"), QStringLiteral("WelmGeothermie"));
  frame->DATA_ConnectAndCalcDrawElements();
  TVClass_VardokObject* o = shown();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("WELM Geothermieportal"));
  // No terrain is configured, so B1 supplies the height, stays unshifted and fills all three
  // intervals alone.
  ExpectSearchResult(*o, {{"Borehole B1", 700, 0, 30}});
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), VLSCon_Database);
  // The computed object is the only one in the cache, and the frame keeps its database connection
  // although the object was not loaded from there.
  EXPECT_EQ(frame->ObjectsCache()->VardokObjects()->Count(), 1);

  // Asked for, the master site plan shows the boreholes used, the largest distance around the point.
  auto* plan = dynamic_cast<TVClass_SitePlan*>(graphic->FindChildObject(9));
  ASSERT_NE(plan, nullptr);
  // The evaluation has already run once by now, yet the plan is still empty, because drawing it
  // has to be requested separately.
  EXPECT_EQ(plan->SitePlanObjects()->Count(), 0);
  params->SetValue(QStringLiteral("CreateSitePlan"), QStringLiteral("1"));
  frame->DATA_ConnectAndCalcDrawElements();
  ASSERT_EQ(plan->SitePlanObjects()->Count(), 1);
  // Location 1 is B1, the only borehole that contributed; B2 and B3 lie within the radius but are
  // not shown.
  EXPECT_EQ(plan->SitePlanObjects()->Object(0)->LocationID(), 1);
  EXPECT_EQ(plan->SitePlanParams()->XCoordFieldName(), QStringLiteral("XCOORD"));
  EXPECT_EQ(plan->SitePlanParams()->YCoordFieldName(), QStringLiteral("YCOORD"));
  // The plan's extent is the point plus and minus the largest limit of 2000: -1000 to 3000 for the
  // x coordinate and 0 to 4000 for y.
  EXPECT_DOUBLE_EQ(plan->SitePlanParams()->MinRP(), 1000 - 2000);
  EXPECT_DOUBLE_EQ(plan->SitePlanParams()->MaxRP(), 1000 + 2000);
  EXPECT_DOUBLE_EQ(plan->SitePlanParams()->MinHP(), 2000 - 2000);
  EXPECT_DOUBLE_EQ(plan->SitePlanParams()->MaxHP(), 2000 + 2000);

  // A failing evaluation leaves the frame empty and on its database, and reaches the caller.
  params->SetValue(QStringLiteral("SearchTable"), QStringLiteral("NOSUCHTABLE"));
  EXPECT_THROW(frame->DATA_ConnectAndCalcDrawElements(), EVardokError);
  EXPECT_EQ(frame->ObjectsCache()->VardokObjects()->Count(), 0);
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), VLSCon_Database);
}
