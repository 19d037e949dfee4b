// The built-in unit definitions, the unit file, the conversion cache and the
// checks a fetched file must pass.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "unit_system_fixture.h"

namespace {

// Unit symbols such as ° and µ lie outside ASCII, so the literals have to be decoded as UTF-8.
QString U(const char* s) { return QString::fromUtf8(s); }

// Gives the system in the form a fetched file would have. The data is cut to Size() so that unused
// buffer space behind the written bytes cannot pass for file content.
QByteArray Bytes(TVClass_VUnitSystem& ASystem) {
  TVardokStream stream;
  ASystem.SaveVardokClassToStream(stream);
  return stream.Data().left(stream.Size());
}

// Gives each test its own copy of the built-in definitions, so a test may add groups to D without
// affecting the next one.
class UnitDefinitionsTest : public UnitTestSuite {
 protected:
  void SetUp() override {
    UnitTestSuite::SetUp();
    D = TVClass_VUnitSystem::CreateRoot();
    FillDefaultUnitSystem(*D);
  }
  void TearDown() override {
    // The endpoint outlives a single test. Without this reset, the http address set in one test
    // would still be there for later ones, and the check that it is empty by default would depend
    // on the test order.
    SetUnitDefinitionsEndpoint(QString());
    UnitTestSuite::TearDown();
  }

  std::unique_ptr<TVClass_VUnitSystem> D;
};

TEST_F(UnitDefinitionsTest, BuiltInDefinitionsConvert) {
  struct TCase {
    const char* From;
    const char* To;
    double Value;
    double Expected;
  } cases[] = {
      {"km", "m", 1, 1000},        {"°C", "K", 0, 273.15},      {"K", "°C", 0, -273.15},
      {"°F", "°C", 212, 100},      {"°C", "°F", -40, -40},      {"bar", "kPa", 1, 100},
      {"hPa", "Pa", 1, 100},       {"mg/l", "µg/l", 1, 1000},   {"g/l", "mg/l", 1, 1000},
      {"mmol/l", "µmol/l", 2, 2000}, {"%", "mg/kg", 1, 10000},  {"m³/h", "l/s", 3.6, 1},
      {"µS/cm", "mS/m", 1, 0.1},   {"d", "h", 1, 24},           {"ha", "m²", 1, 10000},
      {"l", "cm³", 1, 1000},       {"t/m³", "g/cm³", 1, 1},     {"kN/m²", "kPa", 5, 5},
  };
  for (const TCase& c : cases) {
    double v = 0;
    ASSERT_TRUE(D->Convert(U(c.From), U(c.To), c.Value, v)) << c.From << " -> " << c.To;
    // The tolerance is relative above 1 and absolute below: 1e-5 for an expected 10000, but 1e-9
    // for 0.1.
    EXPECT_NEAR(v, c.Expected, 1e-9 * std::max(1.0, std::fabs(c.Expected))) << c.From << " -> " << c.To;
  }
  // Going from mass to amount of substance needs a molar mass, which depends on the substance and
  // not on the unit. A unit and its reciprocal are likewise not convertible.
  EXPECT_FALSE(D->IsConvertable(U("mg/l"), U("mmol/l")));
  EXPECT_FALSE(D->IsConvertable(U("1/s"), U("s")));
}

TEST_F(UnitDefinitionsTest, EveryBuiltInUnitIsValidAndConvertsToItself) {
  // The same checks a fetched file must pass.
  EXPECT_NO_THROW(LoadCheckedUnitSystem(Bytes(*D)));
  EXPECT_EQ(LoadCheckedUnitSystem(Bytes(*D))->FindUnit(U("µg"))->Expression(), U("0.000000001*kg"));
}

TEST_F(UnitDefinitionsTest, FileHeaderAndDuplicateSymbol) {
  QTemporaryDir dir;
  const QString file = dir.filePath(U("VARDOKUNITCONVERSION.SYS"));
  D->SaveVardokClassToFile(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Old class word 0, length 17, the identifier, version 3.0.
  const QByteArray header =
      QByteArray::fromHex("0000") + QByteArray::fromHex("1100") + QByteArray("VARDOK-UNITSYSTEM") + QByteArray::fromHex("0300");
  EXPECT_EQ(f.read(header.size()), header);

  // The symbol m already belongs to a built-in unit, so this second use is the only fault in the
  // system.
  AddTestUnitsGroup(*D, "Again", {{"metre twice", "m", "km/1000"}});
  TTV_ValidInfo info;
  TVClass_VUnitSystem_Unit* twice = D->UnitGroups()->Group(D->UnitGroups()->Count() - 1)->Units()->Unit(0);
  EXPECT_FALSE(D->ClassIsValid(twice, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(8775));
  // Loading has to report the same fault by number, where ClassIsValid gave its text. ADD_FAILURE
  // covers a load that returns without throwing.
  try {
    LoadCheckedUnitSystem(Bytes(*D));
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 8775);
  }
}

TEST_F(UnitDefinitionsTest, DestinationDecimalsByFactor) {
  auto S = TVClass_VUnitSystem::CreateRoot();
  AddTestUnitsGroup(*S, "Length", {{"metre", "m", ""}, {"kilometre", "km", "1000*m"},
                                   {"millimetre", "mm", "0.001*m"}, {"inch", "in", "2.54*cm"},
                                   {"centimetre", "cm", "0.01*m"}});
  // Symbols are looked up through the index, so it has to be built after the group is added. The
  // inch may refer to cm before cm is listed, because expressions are resolved by symbol and not
  // by position.
  S->BuildUnitIndex();
  // Factors 1000, 0.001 and 2.54 with two source decimals.
  EXPECT_EQ(S->GetDestinationDecimals(U("km"), U("m"), 2), 0);
  // Each power of ten in the factor shifts the decimals the other way: 2 + 3 = 5 for 0.001, 2 - 3
  // stops at 0 for 1000, and 2.54 shifts nothing.
  EXPECT_EQ(S->GetDestinationDecimals(U("mm"), U("m"), 2), 5);
  EXPECT_EQ(S->GetDestinationDecimals(U("in"), U("cm"), 2), 2);
}

TEST_F(UnitDefinitionsTest, ConversionsAreCachedPerPairUntilTheIndexIsRebuilt) {
  auto S = TVClass_VUnitSystem::CreateRoot();
  AddTestUnitsGroup(*S, "Length", {{"metre", "m", ""}, {"kilometre", "km", "1000*m"}});
  S->BuildUnitIndex();
  double v = 0;
  ASSERT_TRUE(S->Convert(U("km"), U("m"), 1, v));
  EXPECT_EQ(v, 1000);
  // An edit is seen only after the index is rebuilt (as after a load or validation).
  S->FindUnit(U("km"))->SetExpression(U("999*m"));
  ASSERT_TRUE(S->Convert(U("km"), U("m"), 1, v));
  EXPECT_EQ(v, 1000);
  S->BuildUnitIndex();
  ASSERT_TRUE(S->Convert(U("km"), U("m"), 1, v));
  EXPECT_EQ(v, 999);
  // Failures are cached with their reason.
  std::unique_ptr<TAffineConstant> affine;
  // The second protocol starts empty, so its reason can only come from the second call, which
  // repeats the pair and is answered from the cache.
  TUnitConversionProtocol first, second;
  EXPECT_FALSE(S->SearchConversion(U("m"), U("m^2"), affine, first));
  EXPECT_FALSE(S->SearchConversion(U("m"), U("m^2"), affine, second));
  EXPECT_EQ(first.Reason, second.Reason);
  EXPECT_FALSE(second.Reason.isEmpty());
}

TEST_F(UnitDefinitionsTest, FetchedFilesAreCheckedBeforeTheyReplaceAnything) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  auto cyclic = TVClass_VUnitSystem::CreateRoot();
  // The metre is a valid base unit, which leaves the loop between a1 and b1 as the only reason to
  // refuse this system.
  AddTestUnitsGroup(*cyclic, "Loop", {{"metre", "m", ""}, {"a", "a1", "2*b1"}, {"b", "b1", "3*a1"}});
  auto empty = TVClass_VUnitSystem::CreateRoot();
  auto baseless = TVClass_VUnitSystem::CreateRoot();
  // An empty expression is accepted only for base units such as m or kg, and g is not one of them.
  AddTestUnitsGroup(*baseless, "Bad", {{"gram", "g", ""}});
  // The 23-byte header survives the cut at 200 bytes, so the truncated case has to fail while the
  // body is read.
  const TCase cases[] = {
      {"not a stream", QByteArray("hello")},
      {"truncated", Bytes(*D).left(200)},
      {"no groups", Bytes(*empty)},
      {"cycle", Bytes(*cyclic)},
      {"undefined non-base unit", Bytes(*baseless)},
  };
  for (const TCase& c : cases) EXPECT_ANY_THROW(LoadCheckedUnitSystem(c.Bytes)) << c.Name;
}

TEST_F(UnitDefinitionsTest, FetchingNeedsAnHttpsEndpoint) {
  QString error;
  EXPECT_TRUE(UnitDefinitionsEndpoint().isEmpty());  // offline by default
  // A failed fetch does not throw: it returns an empty result and puts the reason into the error
  // text.
  EXPECT_TRUE(FetchUnitDefinitions(error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  // The .invalid domain is reserved and never resolves, so no real host could answer even if a
  // request were sent.
  SetUnitDefinitionsEndpoint(U("http://example.invalid"));
  EXPECT_TRUE(FetchUnitDefinitions(error).isEmpty());
  EXPECT_TRUE(error.contains(U("https")));
  // A failed fetch leaves the system as it was.
  QTemporaryDir dir;
  // The http endpoint set above is still in force, so the download cannot succeed, and D has to
  // keep its units.
  EXPECT_FALSE(TryDownloadAndSave(*D, dir.path()));
  EXPECT_TRUE(D->UnitExist(U("°C")));
  EXPECT_EQ(UserUpdateFile(*D, dir.path()), 0);
}

TEST_F(UnitDefinitionsTest, UpdatesTakeOverOnlyAHigherVersion) {
  QTemporaryDir dir;
  auto current = TVClass_VUnitSystem::CreateRoot();
  // The current system has a version but no units, so HasUnitDefinitions shows whether anything
  // was taken over.
  current->SetVersion(5);
  auto offered = LoadCheckedUnitSystem(Bytes(*D));
  offered->SetVersion(5);
  // An equal version is not enough: 5 against 5 changes nothing, while 6 against 5 copies the
  // units and the version and writes the unit file into the folder.
  EXPECT_EQ(UpdateFromUnitSystem(*current, *offered, dir.path()), 8781);
  EXPECT_FALSE(current->HasUnitDefinitions());
  offered->SetVersion(6);
  EXPECT_EQ(UpdateFromUnitSystem(*current, *offered, dir.path()), 5644);
  EXPECT_EQ(current->Version(), 6u);
  EXPECT_TRUE(current->UnitExist(U("mg/l")));
  EXPECT_TRUE(QFile::exists(dir.filePath(U("VARDOKUNITCONVERSION.SYS"))));
}

TEST_F(UnitDefinitionsTest, FindUnitsAndTestList) {
  QStringList found;
  D->FindUnits(U("/l"), found);
  // Three lines per hit: group, unit name, symbol.
  ASSERT_EQ(found.size() % 3, 0);
  EXPECT_TRUE(found.contains(U("mg/l")));
  // The hits lie flat in one list, so the group name stands two places before its symbol.
  EXPECT_EQ(found.at(found.indexOf(U("mg/l")) - 2), U("Mass concentration"));

  QTemporaryDir dir;
  const QString file = dir.filePath(U("UnitsTest.csv"));
  const QStringList lines = D->Test_Units(file);
  EXPECT_EQ(lines.first(), U("Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;"));
  // A group with one unit has no partner to convert to, so its target columns stay empty.
  EXPECT_TRUE(lines.contains(U("Electric current;A;;;;")));  // a group of one unit
  // The last column is the source value 1 after conversion: 1 + 273.15 = 274.15. K is a base unit,
  // which leaves its formula column empty.
  EXPECT_TRUE(lines.contains(U("Temperature;°C;MakeAffine(273.15,1)*K;K;;274.15")));
  EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(U("FAILED")));
  EXPECT_TRUE(QFile::exists(file));
}

}  // namespace
