// The units lengths on a page are shown in: always largest factor first, whatever
// order they were added or stored in.

#include <gtest/gtest.h>

#include "graphics/document/graphic_page.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Builds unit lists in memory, reads the names back in list order and compares them with the order
// expected. One test fills the list through AddUnit, the other bypasses it and sends the list
// through a stream. The class registry and the message tables are set up once for the whole suite,
// before a test creates a list, and the message tables are released at its end.
class ProjectionUnits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  static QStringList Names(const TVClass_ProjectionUnits& AUnits) {
    QStringList names;
    for (qint32 i = 0; i < AUnits.UnitCount(); ++i) names << AUnits.Unit(i)->UnitName();
    return names;
  }
};

TEST_F(ProjectionUnits, AddedUnitsSortLargestFirst) {
  const QList<QPair<double, QString>> orders[] = {
      {{1, "cm"}, {100000, "km"}, {100, "m"}},
      {{100, "m"}, {1, "cm"}, {100000, "km"}},
      {{100000, "km"}, {100, "m"}, {1, "cm"}},
  };
  // Every order gets a fresh root, so no units carry over. On failure the first name added (cm, m
  // or km) tells which order broke.
  for (const auto& added : orders) {
    auto units = TVClass_ProjectionUnits::CreateRoot();
    for (const auto& [factor, name] : added) units->AddUnit(factor, name);
    EXPECT_EQ(Names(*units), (QStringList{"km", "m", "cm"})) << added.first().second.toStdString();
  }
  // The same factor twice: both stay, above the smaller one.
  auto units = TVClass_ProjectionUnits::CreateRoot();
  units->AddUnit(100, QStringLiteral("m"));
  units->AddUnit(1, QStringLiteral("cm"));
  // The second 100 arrives when the smaller 1 is already in, so it has to go above an existing
  // unit. How m and metre stand to each other is left open.
  units->AddUnit(100, QStringLiteral("metre"));
  const QStringList names = Names(*units);
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names.last(), "cm");
  EXPECT_TRUE(names.contains("m") && names.contains("metre"));
}

TEST_F(ProjectionUnits, AStoredListReadsBackLargestFirst) {
  // Items appended without AddUnit keep the ascending order they were put in.
  auto units = TVClass_ProjectionUnits::CreateRoot();
  for (const auto& [factor, name] : QList<QPair<double, QString>>{{1, "cm"}, {100, "m"}, {100000, "km"}}) {
    auto* unit = units->AddClassToCollection<TVClass_ProjectionUnit>();
    unit->SetFactor(factor);
    unit->SetUnitName(name);
  }
  // Proves the list really is ascending before it is saved; otherwise the result after loading
  // would say nothing about the sorting.
  ASSERT_EQ(Names(*units), (QStringList{"cm", "m", "km"}));
  TVardokStream out;
  units->SaveVardokClassToStream(out);
  auto back = TVClass_ProjectionUnits::CreateRoot();
  TVardokStream in(out.Data());
  back->LoadVardokClassFromStream(in);
  EXPECT_EQ(Names(*back), (QStringList{"km", "m", "cm"}));
  // The factor has to move together with its name, 100000 with km.
  EXPECT_DOUBLE_EQ(back->Unit(0)->Factor(), 100000);
}

}  // namespace
