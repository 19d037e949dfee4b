// The fill sign of a layer composed from its soil components: which components become
// main, sub or additional signs, and how the main signs share the width.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "core/ground_shares.h"
#include "core/user_registry.h"
#include "drawing/default_libraries.h"
#include "drawing/sign_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"

namespace {

// Feeds lists of soil components to LAYERS_ArrangeLayerSign and checks the one fill sign it
// composes from them. Arrange turns the test rows into a component list and returns the finished
// TLayerSign; Mains reduces that to index and quantity pairs in their stored order. The first two
// tests name no sign table. The last one saves a sign library to a temporary folder and opens the
// global sign registry on it before it arranges anything.
struct Component {
  const char* code;
  qint32 intensity;
  // The number class of the case names: with equal intensities, a second component of class 9
  // instead of 10 changes the shares from 3 and 3 to 2 and 4.
  qint32 oriZahl;
  qint32 percent;
  qint32 sign1;
  // Zero stands for no second sign. A non-zero value makes the component yield two main signs, so
  // 1 and 7 give {1, 3} and {7, 3}.
  qint32 sign2 = 0;
};

// The order of AComponents is kept in the list and matters, because the leading component can
// change how the others are treated. The 50, the 0 after it and both colours are the same for each
// component.
TLayerSign Arrange(const std::vector<Component>& AComponents, TLayerSignType AStyle = dlogst_auto,
                   const QString& ASignTable = QString()) {
  TWBO_GAnteile list;
  for (const Component& c : AComponents)
    list.AddAnteil(c.code, "", "", QString(c.code) + " long", c.intensity, false, c.oriZahl, c.percent, 50, 0,
                   c.sign1, c.sign2, 0x000080, 0xFFFFFF);
  TLayerSign sign;
  TVClass_VardokObjectGraphics::LAYERS_ArrangeLayerSign(list, ASignTable, AStyle, sign);
  return sign;
}

struct Main {
  qint32 index;
  quint8 quantity;
  bool operator==(const Main&) const = default;
};

// Reads only the first MainSignsC entries, so whatever the rest of MainSigns holds cannot affect a
// comparison.
std::vector<Main> Mains(const TLayerSign& ASign) {
  std::vector<Main> r;
  for (qint32 i = 0; i < ASign.MainSignsC; ++i) r.push_back({ASign.MainSigns[size_t(i)].Index, ASign.MainSigns[size_t(i)].Quantity});
  return r;
}

TEST(LayerSign, MainSignsShareTheWidthByTheirCountAndNumberClass) {
  struct Case {
    const char* what;
    std::vector<Component> in;
    TLayerSignType style;
    std::vector<Main> out;
  };
  // The expected pairs fix the order as well as the quantities. With three components dlogst_auto
  // puts the third in second place, giving 1, 3, 2, while dlogst_maincols keeps 1, 2, 3; the
  // quantities are 3, 4, 4 both times.
  const Case cases[] = {
      {"one main", {{"G", 10, 10, 100, 1}}, dlogst_auto, {{1, 1}}},
      {"second of class 10", {{"G", 10, 10, 100, 1}, {"S", 10, 10, 100, 2}}, dlogst_auto, {{1, 3}, {2, 3}}},
      {"second of class 9", {{"G", 10, 10, 100, 1}, {"S", 10, 9, 100, 2}}, dlogst_auto, {{1, 2}, {2, 4}}},
      {"three, auto", {{"G", 10, 10, 100, 1}, {"S", 10, 10, 100, 2}, {"T", 10, 10, 100, 3}}, dlogst_auto,
       {{1, 3}, {3, 4}, {2, 4}}},
      {"three, main columns", {{"G", 10, 10, 100, 1}, {"S", 10, 10, 100, 2}, {"T", 10, 10, 100, 3}},
       dlogst_maincols, {{1, 3}, {2, 4}, {3, 4}}},
      {"four, auto",
       {{"G", 10, 10, 100, 1}, {"S", 10, 10, 100, 2}, {"T", 10, 10, 100, 3}, {"U", 10, 10, 100, 4}},
       dlogst_auto, {{1, 4}, {3, 4}, {2, 4}, {4, 4}}},
      {"a fifth is ignored",
       {{"G", 10, 10, 100, 1}, {"S", 10, 10, 100, 2}, {"T", 10, 10, 100, 3}, {"U", 10, 10, 100, 4},
        {"V", 10, 10, 100, 5}},
       dlogst_mainprozent, {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"two sign numbers count twice", {{"G", 10, 10, 100, 1, 7}}, dlogst_auto, {{1, 3}, {7, 3}}},
      {"a leading class 13 takes quantity 5", {{"X", 13, 13, 100, 8}, {"S", 10, 10, 100, 2}}, dlogst_auto,
       {{8, 5}, {2, 1}}},
      {"no components", {}, dlogst_auto, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Mains(Arrange(c.in, c.style)), c.out) << c.what;
}

TEST(LayerSign, SecondaryComponentsBecomeSubSignsUnlessAClass12ComponentLeads) {
  const TLayerSign plain = Arrange({{"G", 10, 10, 100, 1}, {"u", 5, 5, 30, 4}, {"t", 3, 3, 15, 5}});
  ASSERT_EQ(plain.SubSignsC, 2);
  EXPECT_EQ(plain.SubSigns[0].Index, 4);
  EXPECT_EQ(plain.SubSigns[0].Quantity, 30);
  // The component's own 30 percent arrives as Quantity; Percent has the 50 that Arrange passes for
  // each component.
  EXPECT_EQ(plain.SubSigns[0].Percent, 50);
  EXPECT_EQ(plain.SubLegendSignsC, 2);
  EXPECT_EQ(plain.SubLegendSigns[1].LegendText, "t long");
  EXPECT_EQ(plain.MainLegendSignsC, 1);
  EXPECT_EQ(plain.MainLegendSigns[0].LegendText, "G long");

  const TLayerSign exclusive = Arrange({{"Y", 12, 12, 100, 9}, {"u", 5, 5, 30, 4}});
  EXPECT_EQ(exclusive.SubSignsC, 0);
  EXPECT_EQ(exclusive.SubLegendSignsC, 0);
  EXPECT_EQ(Mains(exclusive), (std::vector<Main>{{9, 1}}));

  // After a class 11 main sign, a whole secondary component is no main sign but a sub sign.
  const TLayerSign special = Arrange({{"Z", 11, 11, 100, 9}, {"w", 5, 5, 100, 4}, {"u", 5, 4, 30, 6}});
  EXPECT_EQ(Mains(special), (std::vector<Main>{{9, 1}}));
  ASSERT_EQ(special.SubSignsC, 2);
  EXPECT_EQ(special.SubSigns[0].Index, 4);
  // Without it, the whole component is a main sign.
  const TLayerSign whole = Arrange({{"w", 5, 5, 100, 4}, {"u", 5, 4, 30, 6}});
  EXPECT_EQ(Mains(whole), (std::vector<Main>{{4, 1}}));
  EXPECT_EQ(whole.SubSignsC, 1);
}

TEST(LayerSign, AnAdditionalSignIsNeverAFillAndIsAddedOnlyForAMainComponent) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  SetUserRegistryFileName(folder + QStringLiteral("registry.ini"));
  auto lib = CreateDefaultSignLib();
  qint32 additional = -1;
  // Stops at the first sign of type SgnAddA, so the test does not depend on a fixed number in the
  // default library. The start value -1 doubles as "not found" and fails the assertion below.
  for (qint32 i = 0; i < lib->SignCount() && additional < 0; ++i)
    if (lib->Sign(i)->SignType() == SgnAddA) additional = lib->Sign(i)->SignNumber();
  ASSERT_GT(additional, 0);
  // The library must be on disk before the registry is created on the folder; the file's base name
  // is the table name passed to Arrange.
  lib->SaveVardokClassToFile(folder + QStringLiteral("VARDDEF.SGN"));
  CreateSignRegistry(folder, QString());
  const QString table = QStringLiteral("VARDDEF");
  const TLayerSign sign =
      Arrange({{"A", 10, 10, 100, additional}, {"G", 10, 10, 100, 1}, {"a", 5, 5, 30, additional}}, dlogst_auto, table);
  // The additional sign takes no share of the width: G keeps quantity 1, as if it were the only
  // component.
  EXPECT_EQ(Mains(sign), (std::vector<Main>{{1, 1}}));
  ASSERT_EQ(sign.AddSignsC, 1);
  EXPECT_EQ(sign.AddSigns[0], additional);
  // A secondary component with such a sign is still a sub sign.
  EXPECT_EQ(sign.SubSignsC, 1);
  FreeSignRegistry();
}

}  // namespace
