// The built-in unit definitions, used when no "VARDOKUNITCONVERSION.SYS" is
// present and none can be fetched. Every unit is defined in the unit language
// over the seven SI base units (m, kg, s, A, K, mol, cd).

#include "model/dictionaries/unit_system.h"

namespace {

// One unit as plain UTF-8 literals. FillDefaultUnitSystem copies them into QString values, so
// nothing built from this table points back into it.
struct TDefaultUnit {
  const char* English;
  const char* German;
  // One text serves both languages; FillDefaultUnitSystem files it under the German entry.
  const char* Symbol;
  // Relation to the base units, written as a factor times a product of them. With "1000*m", 2.5 km
  // are 2500 m. An empty text marks a unit that is itself a base unit, such as m, kg or K.
  const char* Expression;
};

// A named set of units that share one physical dimension, which is what makes converting between
// its members meaningful. A new unit therefore belongs in the group whose expressions reduce to
// the same base units.
struct TDefaultGroup {
  const char* English;
  const char* German;
  // An initializer_list merely refers to its elements. Here the backing array lives as long as
  // kDefaultGroups, because it is created in that object's own initialiser; filling such a member
  // from a temporary list later would leave it dangling.
  std::initializer_list<TDefaultUnit> Units;
};

// Two temperature units need an offset as well as a factor. The Fahrenheit numbers fit "add the
// offset, then scale": 32 °F gives (32 + 459.67) * 5/9 = 273.15 K, the same as 0 °C with offset
// 273.15 and factor 1. The year is 365 days of 86400 s, so 31536000 s without leap days. Different
// units may share an expression, as hPa and mbar do, and the mass fractions are pure numbers
// without a base unit.
const TDefaultGroup kDefaultGroups[] = {
    {"Length", "Länge",
     {{"metre", "Meter", "m", ""},
      {"kilometre", "Kilometer", "km", "1000*m"},
      {"decimetre", "Dezimeter", "dm", "0.1*m"},
      {"centimetre", "Zentimeter", "cm", "0.01*m"},
      {"millimetre", "Millimeter", "mm", "0.001*m"},
      {"micrometre", "Mikrometer", "µm", "0.000001*m"},
      {"inch", "Zoll", "in", "0.0254*m"},
      {"foot", "Fuß", "ft", "0.3048*m"},
      {"yard", "Yard", "yd", "0.9144*m"},
      {"mile", "Meile", "mi", "1609.344*m"}}},
    {"Area", "Fläche",
     {{"square metre", "Quadratmeter", "m²", "m^2"},
      {"square kilometre", "Quadratkilometer", "km²", "1000000*m^2"},
      {"hectare", "Hektar", "ha", "10000*m^2"},
      {"square centimetre", "Quadratzentimeter", "cm²", "0.0001*m^2"},
      {"square millimetre", "Quadratmillimeter", "mm²", "0.000001*m^2"}}},
    {"Volume", "Volumen",
     {{"cubic metre", "Kubikmeter", "m³", "m^3"},
      {"cubic decimetre", "Kubikdezimeter", "dm³", "0.001*m^3"},
      {"cubic centimetre", "Kubikzentimeter", "cm³", "0.000001*m^3"},
      {"litre", "Liter", "l", "0.001*m^3"},
      {"millilitre", "Milliliter", "ml", "0.000001*m^3"}}},
    {"Mass", "Masse",
     {{"kilogram", "Kilogramm", "kg", ""},
      {"tonne", "Tonne", "t", "1000*kg"},
      {"gram", "Gramm", "g", "0.001*kg"},
      {"milligram", "Milligramm", "mg", "0.000001*kg"},
      {"microgram", "Mikrogramm", "µg", "0.000000001*kg"}}},
    {"Time", "Zeit",
     {{"second", "Sekunde", "s", ""},
      {"minute", "Minute", "min", "60*s"},
      {"hour", "Stunde", "h", "3600*s"},
      {"day", "Tag", "d", "86400*s"},
      {"year", "Jahr", "a", "31536000*s"}}},
    {"Temperature", "Temperatur",
     {{"kelvin", "Kelvin", "K", ""},
      {"degree Celsius", "Grad Celsius", "°C", "MakeAffine(273.15,1)*K"},
      {"degree Fahrenheit", "Grad Fahrenheit", "°F", "MakeAffine(459.67,5/9)*K"}}},
    {"Electric current", "Elektrische Stromstärke", {{"ampere", "Ampere", "A", ""}}},
    {"Amount of substance", "Stoffmenge",
     {{"mole", "Mol", "mol", ""},
      {"millimole", "Millimol", "mmol", "0.001*mol"},
      {"micromole", "Mikromol", "µmol", "0.000001*mol"}}},
    {"Luminous intensity", "Lichtstärke", {{"candela", "Candela", "cd", ""}}},
    {"Pressure", "Druck",
     {{"pascal", "Pascal", "Pa", "kg/(m*s^2)"},
      {"hectopascal", "Hektopascal", "hPa", "100*kg/(m*s^2)"},
      {"kilopascal", "Kilopascal", "kPa", "1000*kg/(m*s^2)"},
      {"megapascal", "Megapascal", "MPa", "1000000*kg/(m*s^2)"},
      {"bar", "Bar", "bar", "100000*kg/(m*s^2)"},
      {"millibar", "Millibar", "mbar", "100*kg/(m*s^2)"},
      {"kilonewton per square metre", "Kilonewton je Quadratmeter", "kN/m²", "1000*kg/(m*s^2)"}}},
    {"Mass concentration", "Massenkonzentration",
     {{"kilogram per cubic metre", "Kilogramm je Kubikmeter", "kg/m³", "kg/m^3"},
      {"gram per litre", "Gramm je Liter", "g/l", "kg/m^3"},
      {"milligram per litre", "Milligramm je Liter", "mg/l", "0.001*kg/m^3"},
      {"microgram per litre", "Mikrogramm je Liter", "µg/l", "0.000001*kg/m^3"},
      {"gram per cubic metre", "Gramm je Kubikmeter", "g/m³", "0.001*kg/m^3"}}},
    {"Molar concentration", "Stoffmengenkonzentration",
     {{"mole per litre", "Mol je Liter", "mol/l", "1000*mol/m^3"},
      {"millimole per litre", "Millimol je Liter", "mmol/l", "mol/m^3"},
      {"micromole per litre", "Mikromol je Liter", "µmol/l", "0.001*mol/m^3"}}},
    {"Mass fraction", "Massenanteil",
     {{"percent", "Prozent", "%", "0.01"},
      {"per mille", "Promille", "‰", "0.001"},
      {"milligram per kilogram", "Milligramm je Kilogramm", "mg/kg", "0.000001"},
      {"gram per kilogram", "Gramm je Kilogramm", "g/kg", "0.001"}}},
    {"Density", "Dichte",
     {{"tonne per cubic metre", "Tonne je Kubikmeter", "t/m³", "1000*kg/m^3"},
      {"gram per cubic centimetre", "Gramm je Kubikzentimeter", "g/cm³", "1000*kg/m^3"}}},
    {"Velocity", "Geschwindigkeit",
     {{"metre per second", "Meter je Sekunde", "m/s", "m/s"},
      {"kilometre per hour", "Kilometer je Stunde", "km/h", "1000*m/(3600*s)"},
      {"metre per day", "Meter je Tag", "m/d", "m/(86400*s)"}}},
    {"Flow rate", "Durchfluss",
     {{"cubic metre per second", "Kubikmeter je Sekunde", "m³/s", "m^3/s"},
      {"cubic metre per hour", "Kubikmeter je Stunde", "m³/h", "m^3/(3600*s)"},
      {"litre per second", "Liter je Sekunde", "l/s", "0.001*m^3/s"},
      {"litre per minute", "Liter je Minute", "l/min", "0.001*m^3/(60*s)"}}},
    {"Electrical conductivity", "Elektrische Leitfähigkeit",
     {{"siemens per metre", "Siemens je Meter", "S/m", "A^2*s^3/(kg*m^3)"},
      {"millisiemens per metre", "Millisiemens je Meter", "mS/m", "0.001*A^2*s^3/(kg*m^3)"},
      {"microsiemens per centimetre", "Mikrosiemens je Zentimeter", "µS/cm", "0.0001*A^2*s^3/(kg*m^3)"}}},
};

}  // namespace

// Replaces the whole content of ASystem with the table above. Groups and units are added in table
// order, so reordering the table reorders the result.
void FillDefaultUnitSystem(TVClass_VUnitSystem& ASystem) {
  TVClass_VUnitSystem_UnitsGroups* groups = ASystem.UnitGroups();
  // Dropping the old groups first keeps a second call from adding every default group twice.
  groups->FreeAll();
  for (const TDefaultGroup& g : kDefaultGroups) {
    auto* group = groups->AddClassToCollection<TVClass_VUnitSystem_UnitsGroup>();
    // fromUtf8 is needed because names and symbols hold characters outside ASCII, such as ä, µ and
    // ²; the literals must therefore stay UTF-8.
    group->NameLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(g.English));
    group->NameLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(g.German));
    for (const TDefaultUnit& u : g.Units) {
      auto* unit = group->Units()->AddClassToCollection<TVClass_VUnitSystem_Unit>();
      unit->NameLocalizeStrings()->SetString(gstr_english, QString::fromUtf8(u.English));
      unit->NameLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(u.German));
      unit->SymbolLocalizeStrings()->SetString(gstr_german, QString::fromUtf8(u.Symbol));
      // Stored as text here; an empty expression is passed on unchanged for the base units.
      unit->SetExpression(QString::fromUtf8(u.Expression));
    }
  }
  // Has to come last: the index is built from the units in the system, so units added after this
  // call would not be in it.
  ASystem.BuildUnitIndex();
}
