// The geothermic evaluation at a point without a borehole: the layers of stored boreholes
// around it, shifted to the point's height, averaged per depth interval, nearest first.

#include <gtest/gtest.h>

#include <gdal.h>

#include <QFile>
#include <cmath>
#include <limits>
#include <vector>

#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "gis/maps/log_layer_query_geothermic.h"
#include "gis/maps/welm_geothermic.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/id_list.h"
#include "model/framework/string_list.h"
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
  const char* Depth;
  const char* Counter;
  const char* Value;
};

std::unique_ptr<TVClass_Table> Layers(std::initializer_list<TLayerRow> ARows, bool AWithValue = true) {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddTypedField(QStringLiteral("DEPTH"), QString(), vardft_Double, 10);
  t->FieldDefs()->AddTypedField(QStringLiteral("LAYERCNTR"), QString(), vardft_Int, 10);
  if (AWithValue) t->FieldDefs()->AddTypedField(QStringLiteral("VLQWLF"), QString(), vardft_Double, 10);
  for (const TLayerRow& row : ARows) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, QString::fromLatin1(row.Depth));
    r->SetValue(1, QString::fromLatin1(row.Counter));
    if (AWithValue) r->SetValue(2, QString::fromLatin1(row.Value));
  }
  return t;
}

std::unique_ptr<TVClass_LogLayerQueryGeothermic> Evaluator(const char* AIntervals) {
  auto e = TVClass_LogLayerQueryGeothermic::CreateLocal();
  e->SetGeothermicDisplay(lqgtd_Intervalls);
  e->SetIntervalls(QString::fromLatin1(AIntervals));
  e->PrepareIntervalls();
  return e;
}

// What an interval took.
struct TTaken {
  double Entzug, Maecht, MinDepth, MaxDepth;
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

TEST(GeothermicIntervalls, DistanceClasses) {
  auto distances = TVClass_IDList::CreateLocal();
  distances->AddIDs({500, 1000, 2000});
  const std::pair<double, qint32> cases[] = {{0, 1}, {499.9, 1}, {500, 1}, {700, 2}, {1000, 2}, {2000, 3}, {2500, 4}};
  for (const auto& [distance, k] : cases)
    EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_DistanceClass(distances.get(), distance), k) << distance;
  auto empty = TVClass_IDList::CreateLocal();
  EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_DistanceClass(empty.get(), 700), 1);
}

TEST(GeothermicIntervalls, ShiftedLayersFillTheIntervalls) {
  struct Case {
    const char* Name;
    std::initializer_list<TLayerRow> Rows;
    double Shift;
    bool Added;
    TTaken First, Second;  // intervals 0-10 and 10-20
  };
  const TTaken none1{0, 0, 10, 0, 0, 0};
  const TTaken none2{0, 0, 20, 10, 0, 0};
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
    auto e = Evaluator("10,20");
    auto layers = Layers(c.Rows);
    EXPECT_EQ(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*layers, QStringLiteral("DEPTH"), c.Shift, 2,
                                                                       *e, QStringLiteral("B9")),
              c.Added)
        << c.Name;
    ASSERT_EQ(e->CalcIntervalls().Count(), 2);
    ExpectIntervall(*e->CalcIntervalls()[0], c.First, c.Name);
    ExpectIntervall(*e->CalcIntervalls()[1], c.Second, c.Name);
  }
}

TEST(GeothermicIntervalls, AFartherObjectFillsOnlyWhatIsLeft) {
  auto e = Evaluator("10,20");
  auto nearer = Layers({{"10", "0", "2"}});
  ASSERT_TRUE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*nearer, QStringLiteral("DEPTH"), 5, 1, *e,
                                                                       QStringLiteral("B1")));
  ExpectIntervall(*e->CalcIntervalls()[0], {10, 5, 5, 10, 1, 1}, "nearer");
  ExpectIntervall(*e->CalcIntervalls()[1], {10, 5, 10, 15, 1, 1}, "nearer");
  EXPECT_TRUE(e->IsHelpFullObject(0, 20));
  auto farther = Layers({{"20", "0", "1"}});
  ASSERT_TRUE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*farther, QStringLiteral("DEPTH"), 0, 3, *e,
                                                                       QStringLiteral("B2")));
  ExpectIntervall(*e->CalcIntervalls()[0], {15, 10, 0, 10, 2, 3}, "farther");
  ExpectIntervall(*e->CalcIntervalls()[1], {15, 10, 10, 20, 2, 3}, "farther");
  EXPECT_TRUE(e->CalcIntervalls()[0]->Complete());
  EXPECT_TRUE(e->CalcIntervalls()[1]->Complete());
  // Nothing is left for a third one.
  EXPECT_FALSE(e->IsHelpFullObject(0, 20));
  auto third = Layers({{"20", "0", "7"}});
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*third, QStringLiteral("DEPTH"), 0, 1, *e,
                                                                        QStringLiteral("B3")));
  EXPECT_EQ(e->CalcIntervalls()[0]->ObjectCount, 2);
}

TEST(GeothermicIntervalls, MissingFieldsAndDefectiveRecords) {
  auto e = Evaluator("10,20");
  auto noValue = Layers({{"10", "0", ""}}, false);
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*noValue, QStringLiteral("DEPTH"), 0, 1, *e,
                                                                        QStringLiteral("B1")));
  auto layers = Layers({{"10", "0", "2"}});
  EXPECT_FALSE(TVClass_VardokObjectGraphics::WELM_AddLayersToIntervalls(*layers, QStringLiteral("TIEFE"), 0, 1, *e,
                                                                        QStringLiteral("B1")));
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
      EXPECT_EQ(ex.Message(), QStringLiteral("Das Objekt: B9 enthält im 2. Datensatz defekte Dateninhalte."));
    }
  }
}
