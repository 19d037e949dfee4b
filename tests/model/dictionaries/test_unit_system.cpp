/*
 * Checks unit conversion on two levels: the engine that parses unit texts, normalises them and
 * finds an affine map between them, and the unit system that supplies the engine with symbols and
 * adds lookup, decimals and storage. Engine tests use either a small symbol table of their own or
 * the system S. S is filled anew for each test, so tests may edit it, but an added group takes
 * part only after BuildUnitIndex. A failed conversion leaves the affine pointer empty and gives
 * its reason in the protocol. The global instance is created and freed within a single test.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cmath>

#include "core/messages.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "unit_system_fixture.h"

namespace {

// A plain symbol table for the engine alone.
class TTestSymbols : public SymbolSource {
 public:
  // Takes pairs of symbol and defining expression. An empty expression makes the symbol a base
  // unit.
  TTestSymbols(std::initializer_list<std::pair<const char*, const char*>> ADefs) {
    for (const auto& d : ADefs) FDefs.insert(QString::fromUtf8(d.first), QString::fromUtf8(d.second));
  }
  bool IsSymbol(const QString& Name) const override { return FDefs.contains(Name); }
  // True with an empty Expression means a known base unit. False means an unknown name and leaves
  // Expression as it was.
  bool FindExpression(const QString& Name, QString& Expression) const override {
    if (!FDefs.contains(Name)) return false;
    Expression = FDefs.value(Name);
    return true;
  }

 private:
  QHash<QString, QString> FDefs;
};

class UnitSystemTest : public UnitTestSuite {
 protected:
  void SetUp() override {
    UnitTestSuite::SetUp();
    S = TVClass_VUnitSystem::CreateRoot();
    FillTestUnitSystem(*S);
  }

  std::unique_ptr<TVClass_VUnitSystem> S;
};

QString U(const char* s) { return QString::fromUtf8(s); }

// ---- The expression engine --------------------------------------------------------------

TEST_F(UnitSystemTest, ConversionsBetweenUnitTexts) {
  struct TCase {
    const char* From;
    const char* To;
    double Value;
    double Expected;
  } cases[] = {
      {"km", "m", 2, 2000},       {"m", "km", 1500, 1.5},     {"ft", "m", 1, 0.3048},
      {"m", "ft", 1, 3.280839895}, {"m^2", "m*m", 7, 7},      {"ha", "m²", 1, 10000},
      {"l", "m³", 1000, 1},       {"ft³", "m³", 1, 0.028316846592}, {"h", "s", 1, 3600},
      {"(m^2)^0.5", "m", 3, 3},   {"km/h", "m/s", 36, 10},    {"°C", "K", 0, 273.15},
      {"K", "°C", 0, -273.15},    {"°C", "°F", 100, 212},     {"°F", "°C", 32, 0},
      {"m", "m", 5, 5},           {"0.001*m", "mm", 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " -> " + c.To);
    std::unique_ptr<TAffineConstant> affine;
    TUnitConversionProtocol protocol;
    ASSERT_TRUE(FindConversion(S.get(), U(c.From), U(c.To), affine, protocol)) << protocol.Reason.toStdString();
    // Success gives an affine object even for m to m, where it is the identity.
    ASSERT_TRUE(affine);
    // The whole affine map is applied, not just a factor: 100 °C is 373.15 K and from there 212
    // °F, which no single factor could give for other temperatures as well.
    EXPECT_NEAR(affine->Transform(c.Value), c.Expected, 1e-9 * std::max(1.0, std::fabs(c.Expected)));
    EXPECT_EQ(protocol.Code, Success);
  }
}

TEST_F(UnitSystemTest, ConversionFailuresNameTheRest) {
  // In each pair a dimension is left over after dividing one unit by the other, so no number can
  // connect them.
  for (auto [from, to] : {std::pair{"1/s", "s"}, {"m", "kg"}, {"m*s", "s"}, {"m", "K"}}) {
    SCOPED_TRACE(std::string(from) + " -> " + to);
    std::unique_ptr<TAffineConstant> affine;
    TUnitConversionProtocol protocol;
    EXPECT_FALSE(FindConversion(S.get(), U(from), U(to), affine, protocol));
    EXPECT_FALSE(affine);
    EXPECT_EQ(protocol.Code, FailedConverting);
    EXPECT_TRUE(protocol.Reason.startsWith(U("Es konnte keine Konvertierung von '")));
  }
  std::unique_ptr<TAffineConstant> affine;
  TUnitConversionProtocol protocol;
  EXPECT_FALSE(FindConversion(S.get(), U("1/s"), U("s"), affine, protocol));
  // The message shows the parsed trees, not the texts passed in. The rest is what remains of
  // source divided by target: (1/s)/s leaves s to the power -2.
  EXPECT_EQ(protocol.Reason, U("Es konnte keine Konvertierung von 'TDivision(1, s)' nach 's' "
                               "gefunden werden. Rest: 'TProduct(1, TPower(s, -2))'"));
}

TEST_F(UnitSystemTest, ParseErrorsPointAtTheFailingStep) {
  TNodeMathEnv env(S.get());
  struct TCase {
    const char* Text;
    // The position counts from 1 and marks where the failing step began, not where the text ran
    // out. For "m*(kg" it is 3, the open bracket, while "m*" fails as a whole at 1. A number
    // written as 1E-3 is refused, but 0.001 parses.
    qint32 Hint;  // 0: parses
  } cases[] = {{"m*", 1}, {"2 m", 1}, {"(m", 1}, {"1E-3*m", 1}, {"m*(kg", 3},
               {"0.001*m", 0}, {"MakeAffine(1,2)*K", 0}, {"MakeAffine(1,)", 1}, {"  ", 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TUnitConversionProtocol protocol;
    TNodePtr tree = TNodeBase::Parse(U(c.Text), env, protocol);
    if (c.Hint == 0) {
      EXPECT_TRUE(tree);
      EXPECT_TRUE(protocol.Reason.isEmpty());
    } else {
      EXPECT_FALSE(tree);
      EXPECT_EQ(protocol.PositionHint, c.Hint);
      EXPECT_EQ(protocol.Term, U(c.Text));
      // The quoted remainder starts at the hint, and mid counts from 0, hence the minus one: hint
      // 3 in "m*(kg" gives "(kg".
      EXPECT_EQ(protocol.Reason, U("Literal oder Literal und Operator erwartet, '") +
                                     U(c.Text).mid(c.Hint - 1) + U("' erhalten."));
    }
  }
  TUnitConversionProtocol protocol;
  // A null text gives no tree and no reason either, unlike the blank text above. Failure therefore
  // has to be read from the missing tree, not from Reason.
  EXPECT_FALSE(TNodeBase::Parse(QString(), env, protocol));
  EXPECT_TRUE(protocol.Reason.isEmpty());
}

// The printed tree shows how the operators were grouped. Powers also group from the left, against
// the usual convention in mathematics: 2^3^2 would mean (2^3)^2 = 64 and not 2^9 = 512.
TEST_F(UnitSystemTest, OperatorsBindByPrecedenceFromTheLeft) {
  TTestSymbols symbols({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"kg", ""}, {"m", ""}, {"s", ""}});
  TNodeMathEnv env(&symbols);
  struct TCase {
    const char* Text;
    const char* Tree;
  } cases[] = {
      {"a*b*c", "TProduct(TProduct(a, b), c)"},
      {"a+b*c*d", "TSum(a, TProduct(TProduct(b, c), d))"},
      {"kg*m/s^2", "TDivision(TProduct(kg, m), TPower(s, 2))"},
      {"a^b^c", "TPower(TPower(a, b), c)"},
      {"a * (b + c)", "TProduct(a, TSum(b, c))"},
      {"MakeAffine(1, 2)*a", "TProduct(TAffineFunction(1, 2), a)"},
  };
  for (const TCase& c : cases) {
    TUnitConversionProtocol protocol;
    TNodePtr tree = TNodeBase::Parse(U(c.Text), env, protocol);
    ASSERT_TRUE(tree) << c.Text;
    EXPECT_EQ(tree->ToString(), U(c.Tree)) << c.Text;
  }
}

TEST_F(UnitSystemTest, NormalFormsAndComparison) {
  TTestSymbols symbols({{"m", ""}, {"s", ""}, {"kg", ""}, {"degC", "MakeAffine(273.15,1)*K"}, {"K", ""}});
  TNodeMathEnv env(&symbols);
  TUnitConversionProtocol protocol;
  // Normalising replaces a symbol by its definition, multiplies out powers and cancels equal
  // factors, so two spellings of one unit end in the same form. It works on the parsed tree, so
  // the text has to parse first.
  auto normal = [&](const char* text) {
    return TNodeBase::NormalizeNode(TNodeBase::Parse(U(text), env, protocol), env, protocol);
  };
  EXPECT_EQ(normal("(m^2)^0.5")->ToString(), U("m"));
  EXPECT_EQ(normal("degC")->ToString(), U("TProduct(x->(x+273.15), K)"));
  // A product raised to -1 inverts every factor, an affine factor too.
  EXPECT_EQ(normal("1/degC")->ToString(), U("TProduct(x->(x-273.15), TPower(K, -1))"));
  EXPECT_EQ(normal("(MakeAffine(32,0.5)*m)/m")->ToString(), U("x->(x+32)*0.5"));
  // Dividing by an affine factor applies its inverse. From y = (x+32)*0.5 follows x = 2y - 32,
  // which is (y-16)*2.
  EXPECT_EQ(normal("m/(MakeAffine(32,0.5)*m)")->ToString(), U("x->(x-16)*2"));
  // Products compare by their factors in any order.
  EXPECT_TRUE(normal("m*s*kg")->Compare(*normal("kg*m*s")));
  EXPECT_FALSE(normal("m*s")->Compare(*normal("m*kg")));
  // Having all factors of the shorter product in common is not enough; the number of factors has
  // to match as well.
  EXPECT_FALSE(normal("m*s")->Compare(*normal("m*s*kg")));

  // The arguments are offset and factor, and the offset is added before multiplying: (-32, 0.5)
  // maps 32 to 0. The printed form leaves out an offset of 0 and a factor of 1.
  TAffineConstant a(273.15, 1);
  EXPECT_EQ(a.ToString(), U("x->(x+273.15)"));
  EXPECT_EQ(TAffineConstant(-32, 0.5).ToString(), U("x->(x-32)*0.5"));
  EXPECT_EQ(TAffineConstant(0, 1000).ToString(), U("x->x*1000"));
  EXPECT_EQ(TAffineConstant(0, 1).ToString(), U("x->x"));
  EXPECT_FALSE(TAffineConstant(0, 1).HasTransformation());
  // Tiny deviations count as no transformation, so rounding errors from a chain of definitions do
  // not turn equal units into different ones.
  EXPECT_FALSE(TAffineConstant(1e-14, 1 + 1e-14).HasTransformation());
  EXPECT_TRUE(TAffineConstant(0, 2).HasTransformation());
  a.Invert();
  EXPECT_DOUBLE_EQ(a.Transform(273.15), 0);
  TAffineConstant f(459.67, 5.0 / 9.0);  // Fahrenheit to kelvin
  TAffineConstant k(-273.15, 1);         // kelvin to Celsius
  // Multiply appends k after f, so the order matters: (212 + 459.67) * 5/9 = 373.15, and 373.15 -
  // 273.15 = 100. With the two swapped, 212 would give about 221.4.
  f.Multiply(k);
  EXPECT_NEAR(f.Transform(212), 100, 1e-9);
}

TEST_F(UnitSystemTest, DefinitionsInACycleFailInsteadOfRecursing) {
  // x refers to itself directly, while a does so by way of b. The search has to notice both and
  // name the unit at which the circle closes.
  TTestSymbols symbols({{"x", "2*x"}, {"a", "b"}, {"b", "3*a"}, {"m", ""}});
  std::unique_ptr<TAffineConstant> affine;
  TUnitConversionProtocol protocol;
  EXPECT_FALSE(FindConversion(&symbols, U("x"), U("m"), affine, protocol));
  EXPECT_EQ(protocol.Code, FailedConverting);
  EXPECT_EQ(protocol.Reason, U("Die Definition der Einheit 'x' verweist im Kreis auf sich selbst."));
  EXPECT_FALSE(FindConversion(&symbols, U("a"), U("m"), affine, protocol));
  EXPECT_EQ(protocol.Reason, U("Die Definition der Einheit 'a' verweist im Kreis auf sich selbst."));
  EXPECT_FALSE(affine);
  // A definition that is the symbol itself is a base unit.
  TTestSymbols self({{"m", "m"}});
  // The affine pointer is still empty from the failed searches, so this success has to fill it,
  // here with the identity.
  EXPECT_TRUE(FindConversion(&self, U("m"), U("m"), affine, protocol));
  EXPECT_FALSE(affine->HasTransformation());
}

TEST_F(UnitSystemTest, ArithmeticFailuresAndNonFiniteFactorsFailTheConversion) {
  // A request that converts through such a definition gets false and a reason,
  // never an exception.
  TTestSymbols symbols({{"z", "1/0"}, {"big", "100000000000000000000^20"}, {"nul", "0*m"}, {"m", ""}});
  struct TCase {
    const char* From;
    const char* ReasonStart;
  } cases[] = {{"z*m", "Fehler bei der Berechnung von 'z*m' nach 'm': "},
               {"big*m", "Die Konvertierung von 'big*m' nach 'm' ergibt keinen endlichen Faktor"},
               {"nul", "Die Konvertierung von 'nul' nach 'm' ergibt keinen endlichen Faktor"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    std::unique_ptr<TAffineConstant> affine;
    TUnitConversionProtocol protocol;
    EXPECT_FALSE(FindConversion(&symbols, U(c.From), U("m"), affine, protocol));
    EXPECT_FALSE(affine);
    EXPECT_EQ(protocol.Code, FailedConverting);
    EXPECT_TRUE(protocol.Reason.startsWith(U(c.ReasonStart))) << protocol.Reason.toStdString();
  }
}

// ---- The unit system -------------------------------------------------------------------------

TEST_F(UnitSystemTest, LookUpBySymbol) {
  EXPECT_TRUE(S->HasUnitDefinitions());
  ASSERT_TRUE(S->FindUnit(U("km")));
  EXPECT_EQ(S->FindUnit(U("km"))->GetUserClassName(), U("kilometre"));
  EXPECT_FALSE(S->UnitExist(U("KM")));  // symbols are exact
  // The second symbol is the Cyrillic letter, which looks like the Latin m but is a different
  // character. Both belong to the metre, as its Russian and German symbols.
  EXPECT_TRUE(S->SameUnit(U("m"), U("м")));
  EXPECT_FALSE(S->SameUnit(U("m"), U("km")));
  // The comparison is between the units found, not between the texts, so two equal but unknown
  // symbols are not the same unit.
  EXPECT_FALSE(S->SameUnit(U("unknown"), U("unknown")));
  EXPECT_EQ(S->GetUnitsGroupName(U("°C")), U("Temperature"));
  // An unknown symbol comes back unchanged, so a caller always has something to display.
  EXPECT_EQ(S->GetUnitSymbolShortname(U("x"), BuildLocalizeUIString, gstr_automatic), U("x"));
  EXPECT_EQ(S->GetUnitSymbolShortname(U("м"), BuildLocalizeLanguageString, gstr_german), U("m"));
  EXPECT_EQ(S->GetUnitSymbolLongname(U("ft"), BuildLocalizeUIString, gstr_automatic), U("foot"));
}

TEST_F(UnitSystemTest, ConvertibilityAndTransformations) {
  EXPECT_TRUE(S->IsConvertable(U("m"), U("m")));
  EXPECT_FALSE(S->IsConvertable(U(""), U("m")));
  EXPECT_FALSE(S->IsConvertable(U("m"), U("")));
  std::unique_ptr<TAffineConstant> affine;
  // False here means there is nothing to convert, and no affine object is made, unlike in
  // FindConversion.
  EXPECT_FALSE(S->NeedTransformation(U("m"), U("м"), affine));
  EXPECT_FALSE(affine);
  EXPECT_TRUE(S->NeedTransformation(U("km"), U("m"), affine));
  ASSERT_TRUE(affine);
  EXPECT_DOUBLE_EQ(affine->Factor(), 1000);

  // The target starts with a value no conversion here yields, so the second call can show that a
  // failure leaves it untouched.
  double target = 42;
  EXPECT_TRUE(S->Convert(U("km"), U("m"), 1.5, target));
  EXPECT_DOUBLE_EQ(target, 1500);
  target = 42;
  EXPECT_FALSE(S->Convert(U("km"), U("nothing"), 1.5, target));
  EXPECT_EQ(target, 42);

  QString text = U("old");
  // The text version reads a decimal comma: "1,5" km becomes "1500" m.
  EXPECT_TRUE(S->Convert(U("km"), U("m"), U("1,5"), text));
  EXPECT_EQ(text, U("1500"));
  text = U("2.50");
  EXPECT_FALSE(S->Convert(U("km"), U("kg"), U("1"), text));
  EXPECT_EQ(text, U("2.50"));  // a failed conversion leaves the target as it was

  bool found = false;
  TUnitConversionProtocol protocol;
  EXPECT_TRUE(S->GetConversionFactor(U("°C"), U("K"), found, protocol));
  EXPECT_TRUE(found);
  EXPECT_FALSE(S->GetConversionFactor(U(""), U("K"), found, protocol));
  EXPECT_FALSE(found);
}

// The result is the source decimals minus the power of ten of the factor, kept within 0 to 15.
// From mm to km the factor is 1e-6, so 14 + 6 = 20 is cut to 15; from m to cm it is 100, so 2 - 2
// = 0. When no conversion exists, as for x, the decimals are returned as given.
TEST_F(UnitSystemTest, DestinationDecimals) {
  struct TCase {
    const char* From;
    const char* To;
    qint32 Decimals;
    qint32 Expected;
  } cases[] = {{"km", "m", 2, 0},   {"mm", "m", 2, 5},  {"in", "cm", 2, 2},
               {"m", "m", 3, 3},    {"ha", "m²", 2, 0}, {"mm", "km", 14, 15},
               {"m", "cm", 2, 0},   {"cm", "m", 2, 4},  {"x", "m", 4, 4}};
  for (const TCase& c : cases)
    EXPECT_EQ(S->GetDestinationDecimals(U(c.From), U(c.To), c.Decimals), c.Expected)
        << c.From << " -> " << c.To;
}

TEST_F(UnitSystemTest, ConvertibleUnitsOfTheGroup) {
  TVardokStringList list;
  S->GetConvertibleUnits(list, U("ft"), BuildLocalizeLanguageString, gstr_german);
  // The unit asked for is in its own list, and the order is not alphabetical. The fifth entry also
  // carries the ft unit as its object.
  EXPECT_EQ(list.Lines(), QStringList({U("m"), U("km"), U("cm"), U("mm"), U("ft"), U("in")}));
  EXPECT_EQ(list.Objects(4), S->FindUnit(U("ft")));
  TVardokStringList none;
  S->GetConvertibleUnits(none, U("unknown"), BuildLocalizeUIString, gstr_automatic);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(UnitSystemTest, DuplicateSymbolStopsTheIndex) {
  // The index stops at the second m, so zz is missing only because it stands behind the duplicate.
  AddTestUnitsGroup(*S, "Duplicates", {{"again", "m", "km/1000"}, {"later", "zz", "m"}});
  EXPECT_FALSE(S->BuildUnitIndex());
  EXPECT_FALSE(S->UnitExist(U("zz")));
  EXPECT_TRUE(S->UnitExist(U("h")));  // groups before the duplicate are indexed
  TTV_ValidInfo info;
  // The added group is at position 6, behind those the fixture fills in. If the shared test units
  // gain a group, this number has to change with them.
  auto* duplicate = S->UnitGroups()->Group(6)->Units()->Unit(0);
  EXPECT_FALSE(duplicate->ClassIsValid(duplicate, &info));
  EXPECT_EQ(info.ErrorMessage, U("Das Einheitensymbol ist bereits in Verwendung."));
}

TEST_F(UnitSystemTest, BaseUnitsNeedNoDefinition) {
  // A unit outside any system needs a symbol, and an expression too unless the symbol is a base
  // unit. That check ignores case, so "KG" passes, although looking up a symbol in a system is
  // exact.
  struct TCase {
    const char* Symbol;
    const char* Expression;
    bool Valid;
  } cases[] = {{"kg", "", true}, {"KG", "", true}, {"g", "", false},
               {"", "0.001*kg", false}, {"t", "1000*kg", true}};
  for (const TCase& c : cases) {
    auto unit = TVClass_VUnitSystem_Unit::CreateRoot();
    unit->SymbolLocalizeStrings()->SetString(gstr_german, U(c.Symbol));
    unit->SetExpression(U(c.Expression));
    TTV_ValidInfo info;
    EXPECT_EQ(unit->ClassIsValid(unit.get(), &info), c.Valid) << c.Symbol;
    EXPECT_EQ(info.ErrorMessage,
              c.Valid ? QString() : U("One or more input fields do not contain the required entries."))
        << c.Symbol;
  }
  // Inside a unit system the system's index decides.
  TTV_ValidInfo info;
  TVClass_VUnitSystem_Unit* km = S->FindUnit(U("km"));
  EXPECT_TRUE(km->ClassIsValid(km, &info));
}

TEST_F(UnitSystemTest, StreamRoundTripRebuildsTheIndexAndKeepsOnlyGermanAndRussianSymbols) {
  S->SetVersion(7);
  // The English symbol is set only so that its absence after loading can be seen: the stream keeps
  // the German and Russian ones.
  S->FindUnit(U("ft"))->SymbolLocalizeStrings()->SetString(gstr_english, U("foot-en"));
  TVardokStream stream;
  S->SaveVardokClassToStream(stream);
  EXPECT_TRUE(stream.HasCorrectHeader(STMIdf_UNITSYSTEM));

  auto loaded = TVClass_VUnitSystem::CreateRoot();
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_EQ(loaded->Version(), 7u);
  ASSERT_TRUE(loaded->FindUnit(U("м")));
  EXPECT_TRUE(loaded->SameUnit(U("m"), U("м")));
  EXPECT_EQ(loaded->FindUnit(U("ft"))->SymbolLocalizeStrings()->GetString(gstr_english), QString());
  double v = 0;
  EXPECT_TRUE(loaded->Convert(U("°F"), U("°C"), 212, v));
  EXPECT_NEAR(v, 100, 1e-9);
  // Loaded units are sorted by name and symbol.
  const auto* length = loaded->UnitGroups()->Group(0)->Units();
  // Before saving, m came first in this group; after loading it is cm. Positions do not survive a
  // round trip, so units should be found by symbol.
  EXPECT_EQ(length->Unit(0)->UnitShortName(), U("cm"));
  EXPECT_EQ(length->Unit(length->Count() - 1)->UnitShortName(), U("mm"));
}

TEST_F(UnitSystemTest, GlobalInstanceLoadsItsFileWhenPresent) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  S->SaveVardokClassToFile(dir.path() + U("/VardokUnitConversion.sys"));
  // Each call replaces the global instance, so a pointer to one of its units must not be kept
  // across calls.
  CreateVardokUnitSystem(dir.path());
  ASSERT_TRUE(VardokUnitSystem);
  EXPECT_TRUE(VardokUnitSystem->UnitExist(U("km")));
  // Without a file (and offline) the built-in definitions serve and are saved.
  CreateVardokUnitSystem(dir.path() + U("/missing"));
  EXPECT_TRUE(VardokUnitSystem->UnitExist(U("°C")));
  QTemporaryDir empty;
  // The first call finds an empty folder and writes the built-in definitions there; the second
  // finds that file in place.
  CreateVardokUnitSystem(empty.path());
  EXPECT_TRUE(QFileInfo::exists(empty.path() + U("/VARDOKUNITCONVERSION.SYS")));
  CreateVardokUnitSystem(empty.path());
  EXPECT_TRUE(VardokUnitSystem->UnitExist(U("mg/l")));
  // Without a folder the instance exists but stays empty, so a non-null pointer does not mean that
  // units are defined.
  CreateVardokUnitSystem();
  EXPECT_FALSE(VardokUnitSystem->HasUnitDefinitions());
  // Freeing also clears the global pointer, which lets other code test it for null.
  FreeVardokUnitSystem();
  EXPECT_FALSE(VardokUnitSystem);
}

}  // namespace

// Factors beyond the 64-bit range (a unit expression from a definition file) still
// count their digits; the result stays within 0 to 15.
TEST_F(UnitSystemTest, DestinationDecimalsOfHugeFactors) {
  // 1e30 does not fit a 64-bit integer, whose limit is about 9.2e18, so the digits cannot be
  // counted by way of one.
  AddTestUnitsGroup(*S, "Huge", {{"huge", "hg", "1e30*m"}, {"large", "lg", "1e5*m"}});
  S->BuildUnitIndex();
  double v = 0;
  EXPECT_TRUE(S->Convert(U("hg"), U("m"), 1.0, v));
  EXPECT_EQ(v, 1e30);
  EXPECT_EQ(S->GetDestinationDecimals(U("hg"), U("m"), 2), 0);
  // The 40 decimals show that all 30 powers of ten are counted: 40 - 30 = 10. A count that stopped
  // at 19 digits would leave 21, cut to 15. With 2 decimals, both ways would give 0.
  EXPECT_EQ(S->GetDestinationDecimals(U("hg"), U("m"), 40), 10);
  EXPECT_EQ(S->GetDestinationDecimals(U("lg"), U("m"), 9), 4);
}
