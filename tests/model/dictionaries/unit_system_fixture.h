/*
 * Fills a unit system group by group and builds its index last, once the units that expressions
 * refer to are in place. TTestGlobalUnitSystem does this for the global VardokUnitSystem: it
 * creates and fills it on construction and frees it on destruction, so two such objects must not
 * overlap. UnitTestSuite is separate: it loads registry and messages once per suite and switches
 * the UI language around each test.
 */
#pragma once
// A small unit system made in code for tests: length, area, volume, temperature,
// mass and time, each unit with an English name and a German symbol.

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "core/messages.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

// Texts are read as UTF-8, so symbols such as "m²" and "°C" can stand as they are. An empty
// Expression marks a unit that is not derived from another one, such as metre or kelvin.
struct TTestUnitDef {
  const char* Name;
  const char* Symbol;
  const char* Expression;
  // Empty instead of null, because AddTestUnitsGroup reads the first character without a null
  // test.
  const char* RussianSymbol = "";
};

inline TVClass_VUnitSystem_UnitsGroup* AddTestUnitsGroup(TVClass_VUnitSystem& ASystem,
                                                         const char* AName,
                                                         std::initializer_list<TTestUnitDef> AUnits) {
  auto* group = ASystem.UnitGroups()->AddClassToCollection<TVClass_VUnitSystem_UnitsGroup>();
  group->NameLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(AName));
  for (const TTestUnitDef& d : AUnits) {
    auto* unit = group->Units()->AddClassToCollection<TVClass_VUnitSystem_Unit>();
    unit->NameLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(d.Name));
    unit->SymbolLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(d.Symbol));
    // Units without a Russian symbol get no Russian entry at all, not an empty one; here metre is
    // the one unit that has it.
    if (*d.RussianSymbol)
      unit->SymbolLocalizeStrings()->SetString(gstr_russian, QString::fromUtf8(d.RussianSymbol));
    unit->SetExpression(QString::fromUtf8(d.Expression));
  }
  return group;
}

inline void FillTestUnitSystem(TVClass_VUnitSystem& ASystem) {
  AddTestUnitsGroup(ASystem, "Length",
                    {{"metre", "m", "", "м"},
                     {"kilometre", "km", "1000*m"},
                     {"centimetre", "cm", "0.01*m"},
                     {"millimetre", "mm", "0.001*m"},
                     {"foot", "ft", "0.3048*m"},
                     {"inch", "in", "0.0254*m"}});
  AddTestUnitsGroup(ASystem, "Area", {{"square metre", "m²", "m^2"}, {"hectare", "ha", "10000*m^2"}});
  // Expressions may reach into other groups: "ft^3" builds on the foot of the length group.
  AddTestUnitsGroup(ASystem, "Volume",
                    {{"cubic metre", "m³", "m^3"},
                     {"cubic foot", "ft³", "ft^3"},
                     {"litre", "l", "0.001*m^3"}});
  // The offset counts in the unit's own degrees and comes before the factor: 32 °F is (32 +
  // 459.67) * 5/9 = 273.15 K.
  AddTestUnitsGroup(ASystem, "Temperature",
                    {{"kelvin", "K", ""},
                     {"degree Celsius", "°C", "MakeAffine(273.15,1)*K"},
                     {"degree Fahrenheit", "°F", "MakeAffine(459.67,5/9)*K"}});
  AddTestUnitsGroup(ASystem, "Mass", {{"kilogram", "kg", ""}, {"gram", "g", "0.001*kg"}});
  AddTestUnitsGroup(ASystem, "Time", {{"second", "s", ""}, {"hour", "h", "3600*s"}});
  ASystem.BuildUnitIndex();
}

// Installs a filled global unit system for the lifetime of the object.
class TTestGlobalUnitSystem {
 public:
  TTestGlobalUnitSystem() {
    CreateVardokUnitSystem();
    FillTestUnitSystem(*VardokUnitSystem);
  }
  ~TTestGlobalUnitSystem() { FreeVardokUnitSystem(); }
  TTestGlobalUnitSystem(const TTestGlobalUnitSystem&) = delete;
  TTestGlobalUnitSystem& operator=(const TTestGlobalUnitSystem&) = delete;
};

// Class registry and message tables for the suite; English texts per test.
class UnitTestSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // A derived fixture with its own SetUp or TearDown has to call these two, or the language is not
  // switched or stays switched for later tests.
  void SetUp() override {
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSavedLanguage; }

 private:
  TResourceLanguage FSavedLanguage{};
};
