/*
 * Exercises the unit handling of field definitions: converting values and texts between the
 * field's basic unit and a display unit, choosing formats and symbols, and changing the stored
 * unit data. UnitField builds nearly every field, giving it a unit, a type and size, and a list of
 * parameter views that can be tied to unit system identifiers. A conversion call then names a unit
 * type and a unit system; these pick a view or the user's input unit, and with no match the value
 * stays in the basic unit. The fixture keeps a test unit system alive around each test body.
 */
#include "../dictionaries/unit_system_fixture.h"
#include "core/number_text.h"
#include "field_def_fixture.h"
#include "framework/persistent/valid_info.h"

VARDOK_TEST_FIELD_PARENTS

namespace {

// Reads the literal as UTF-8, which the symbols "°C", "м" and "m³" need to arrive as the intended
// characters.
QString U(const char* s) { return QString::fromUtf8(s); }
const QString kUS = UnitSystemGUID_USCustomary;
const QString kMetric = QStringLiteral("{75B31B90-E720-4986-83C8-099AAD85F1A7}");

class FieldUnitsTest : public FieldDefTestBase {
 protected:
  void SetUp() override {
    // The base fixture is set up first and the unit system second; TearDown runs the other way
    // round, so the unit system lives entirely within the base fixture's lifetime.
    FieldDefTestBase::SetUp();
    FUnits = std::make_unique<TTestGlobalUnitSystem>();
  }
  void TearDown() override {
    FUnits.reset();
    FieldDefTestBase::TearDown();
  }

  // A double field in the unit with one view per (symbol, format, unit system).
  static std::unique_ptr<TVClass_FieldDef> UnitField(
      const char* AUnit, std::initializer_list<std::tuple<const char*, const char*, QString>> AViews,
      const char* AType = "N", quint8 ALen = 20, quint8 ADec = 4) {
    // Type and decimals decide how the field behaves below: the defaults "N", 20, 4 make a double
    // field, whereas "N" with 0 decimals is an integer field that takes no part in unit
    // conversion.
    auto f = NewField("VALUE", AType, ALen, ADec);
    f->SetField_Unit(U(AUnit));
    for (const auto& [symbol, format, system] : AViews) {
      auto* v = f->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
      v->SetUnitSymbol(U(symbol));
      v->SetFormat(U(format));
      // An empty identifier is not added, so such a view exists with symbol and format but belongs
      // to no unit system.
      if (!system.isEmpty()) v->UnitSystems()->AddString(system);
    }
    return f;
  }

  std::unique_ptr<TTestGlobalUnitSystem> FUnits;
};

// ---- Conversion --------------------------------------------------------------------------------

TEST_F(FieldUnitsTest, ValuesConvertToTheViewUnitAndSentinelCodesStay) {
  // One foot is 0.3048 m, so 1 m gives 1 / 0.3048 = 3.280839895 ft, and converting that number
  // back must return 1.
  auto f = UnitField("m", {{"ft", "20.2", kUS}});
  EXPECT_NEAR(f->UnitConvertFromBasic(1.0, FieldUnitSystemUnit, kUS), 3.280839895, 1e-9);
  EXPECT_NEAR(f->UnitConvertToBasic(3.280839895013123, FieldUnitSystemUnit, kUS), 1.0, 1e-12);
  // These four codes stand for something other than a measurement and must come back bit for bit
  // in both directions, hence EXPECT_EQ instead of a tolerance. The -5 that follows shows that
  // other negative numbers do convert: -5 / 0.3048 = -16.404.
  for (double code : {-99.0, -88.0, -77.0, -66.0}) {
    EXPECT_EQ(f->UnitConvertFromBasic(code, FieldUnitSystemUnit, kUS), code);
    EXPECT_EQ(f->UnitConvertToBasic(code, FieldUnitSystemUnit, kUS), code);
  }
  EXPECT_NEAR(f->UnitConvertFromBasic(-5.0, FieldUnitSystemUnit, kUS), -16.404199475, 1e-9);
  // Once negative values are allowed, -99 counts as an ordinary measurement and converts: -99 /
  // 0.3048 = -324.803.
  f->SetMesParamNegativeAllowed(true);
  EXPECT_NEAR(f->UnitConvertFromBasic(-99.0, FieldUnitSystemUnit, kUS), -324.803149606, 1e-9);

  // No view for the unit system, no unit system, another kind: unchanged.
  EXPECT_EQ(f->UnitConvertFromBasic(2.0, FieldUnitSystemUnit, kMetric), 2.0);
  EXPECT_EQ(f->UnitConvertFromBasic(2.0, FieldUnitSystemUnit, QString()), 2.0);
  // Zero decimals make this an integer field, so the matching ft view is ignored.
  auto i = UnitField("m", {{"ft", "10", kUS}}, "N", 10, 0);
  EXPECT_EQ(i->UnitConvertFromBasic(2.0, FieldUnitSystemUnit, kUS), 2.0);
  // A mass view on a length field has no conversion; NeedUnitConvertPossible reports that, and the
  // value passes through instead of failing. An unknown symbol such as "furlong" ends the same
  // way.
  auto wrong = UnitField("m", {{"kg", "20.2", kUS}});
  EXPECT_FALSE(wrong->NeedUnitConvertPossible(FieldUnitSystemUnit, kUS));
  EXPECT_EQ(wrong->UnitConvertFromBasic(2.0, FieldUnitSystemUnit, kUS), 2.0);
  auto unknown = UnitField("m", {{"furlong", "20.2", kUS}});
  EXPECT_EQ(unknown->UnitConvertFromBasic(2.0, FieldUnitSystemUnit, kUS), 2.0);

  // Temperature needs an offset as well as a factor: 100 * 9 / 5 + 32 = 212, and 32 °F leads back
  // to 0 °C.
  auto temperature = UnitField("°C", {{"°F", "20.1", kUS}});
  EXPECT_NEAR(temperature->UnitConvertFromBasic(100.0, FieldUnitSystemUnit, kUS), 212.0, 1e-9);
  EXPECT_NEAR(temperature->UnitConvertToBasic(32.0, FieldUnitSystemUnit, kUS), 0.0, 1e-9);

  // The user's input unit wins over the unit system.
  f->FUserEditUnitSymbol = U("cm");
  EXPECT_NEAR(f->UnitConvertFromBasic(1.0, FieldAllowUserEditUnit, kUS), 100.0, 1e-9);
  // The input unit counts only when the caller asks for FieldAllowUserEditUnit. With
  // FieldUnitSystemUnit the same field still answers in the view's ft, although "cm" remains set.
  EXPECT_NEAR(f->UnitConvertFromBasic(1.0, FieldUnitSystemUnit, kUS), 3.280839895, 1e-9);
}

TEST_F(FieldUnitsTest, ValueTextsConvertAndTakeTheDisplayDecimals) {
  // Without the Decimals flag a converted text carries twelve significant digits and no exponent,
  // so 0.000001 becomes 0.00000328083989501. With the flag it takes the two decimals of the view's
  // "20.2" format. A decimal comma is accepted on input, and the result uses a point. Codes and
  // empty texts stay as they are even with the flag, so "-77" does not turn into "-77.00". "<0.5"
  // keeps its number and only gains the display decimals.
  auto f = UnitField("m", {{"ft", "20.2", kUS}});
  struct TCase {
    const char* Value;
    bool Decimals;
    const char* From;
  } cases[] = {
      {"1", false, "3.28083989501"}, {"1,5", false, "4.92125984252"}, {"1", true, "3.28"},
      {"-77", true, "-77"},          {"-99", false, "-99"},           {"", true, ""},
      {"<0.5", true, "<0.50"},       {"0.000001", false, "0.00000328083989501"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(f->UnitConvertFromBasic(U(c.Value), FieldUnitSystemUnit, kUS, c.Decimals), U(c.From))
        << c.Value;
  EXPECT_EQ(f->UnitConvertFromBasicValue(1.0, FieldUnitSystemUnit, kUS, true), U("3.28"));
  // The way back reads the text in feet: 2.5 * 0.3048 = 0.762. Codes and texts that are no number,
  // such as "n.d.", are returned unchanged.
  EXPECT_EQ(f->UnitConvertToBasic(U("1"), FieldUnitSystemUnit, kUS), U("0.3048"));
  EXPECT_EQ(f->UnitConvertToBasic(U("2,5"), FieldUnitSystemUnit, kUS), U("0.762"));
  EXPECT_EQ(f->UnitConvertToBasic(U("-88"), FieldUnitSystemUnit, kUS), U("-88"));
  EXPECT_EQ(f->UnitConvertToBasic(U("n.d."), FieldUnitSystemUnit, kUS), U("n.d."));
  // Without a conversion only the display decimals apply.
  EXPECT_EQ(f->UnitConvertFromBasic(U("1"), FieldUnitSystemUnit, QString(), true), U("1.0000"));
}

// ---- Settings, symbols and formats ---------------------------------------------------------------

TEST_F(FieldUnitsTest, NumericSettings) {
  // Each row gives a field and the length and decimals it must report. The field's own format
  // applies without a unit system, "10.2cutdec" giving 10 and 2; with kUS the view's "20.1"
  // replaces it, giving 20 and 1. An input unit changes only the decimals, taken from
  // FUserEditUnitDecimals, so the length stays at the view's 20.
  struct TCase {
    const char* Type;
    quint8 Len;
    quint8 Dec;
    const char* Fmt;
    TFieldUnitType UnitType;
    const char* UserUnit;
    QString System;
    qint32 Length;
    qint32 Decimals;
  } cases[] = {
      {"N", 10, 0, "12.3", FieldUnitSystemUnit, "", kUS, 12, 0},       // integers keep no decimals
      {"N", 12, 3, "", FieldUnitSystemUnit, "", QString(), 12, 3},
      {"N", 12, 3, "10.2cutdec", FieldUnitSystemUnit, "", QString(), 10, 2},
      {"N", 12, 3, "sig3", FieldUnitSystemUnit, "", QString(), 0, 0},   // no "." gives 0 and 0
      {"N", 12, 3, "10.2", FieldUnitSystemUnit, "", kUS, 20, 1},        // the view's decimals
      {"N", 12, 3, "10.2", FieldAllowUserEditUnit, "cm", kUS, 20, 5},   // the input unit's
      {"N", 12, 3, "10.2", FieldUnitSystemUnit, "cm", kUS, 20, 1},
      {"C", 30, 0, "25", FieldUnitSystemUnit, "", kUS, 30, 0},          // not numeric: as defined
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + c.Fmt + " " + c.UserUnit);
    auto f = UnitField("m", {{"ft", "20.1", kUS}}, c.Type, c.Len, c.Dec);
    f->SetField_Fmt(U(c.Fmt));
    f->FUserEditUnitSymbol = U(c.UserUnit);
    f->FUserEditUnitDecimals = 5;
    // Starting at -1, a value none of the rows expects, reveals an output parameter that the call
    // left unset.
    qint32 length = -1;
    qint32 decimals = -1;
    TFormatNumberOptions options;
    f->GetNumericSettings(c.UnitType, c.System, length, decimals, options);
    EXPECT_EQ(length, c.Length);
    EXPECT_EQ(decimals, c.Decimals);
    // The short query must agree with the full settings in every row, since both describe the same
    // display.
    EXPECT_EQ(f->GetNumericDisplayDecimals(c.UnitType, c.System), c.Decimals);
    EXPECT_EQ(options.Contains(fnop_cutdecimals), QByteArray(c.Fmt).contains("cutdec"));
  }

  // Decimals for the stored unit come from the field's format alone: the digits after the point,
  // up to the first other character, so "10.2x" gives 2 and "10.x" gives 0. An empty format falls
  // back to the field's 3 decimals, while integer and text fields report 0 whatever the format
  // says.
  struct TDbCase {
    const char* Type;
    quint8 Len;
    quint8 Dec;
    const char* Fmt;
    qint32 Decimals;
  } db[] = {{"N", 12, 3, "10", 0},   {"N", 12, 3, "", 3},   {"N", 12, 3, "10.2x", 2},
            {"N", 12, 3, "10.x", 0}, {"N", 10, 0, "10.2", 0}, {"C", 12, 3, "10.2", 0}};
  for (const TDbCase& c : db) {
    auto f = NewField("F", c.Type, c.Len, c.Dec);
    f->SetField_Fmt(U(c.Fmt));
    EXPECT_EQ(f->GetDatabaseUnitDisplayDecimals(), c.Decimals) << c.Type << c.Dec << c.Fmt;
  }
  auto f = NewField("F", "N", 12, 3);
  f->SetField_Fmt(U("10.2sig3"));
  // The same options object serves both calls, so the second one also proves that an earlier
  // fnop_significant is cleared and does not linger.
  TFormatNumberOptions options;
  EXPECT_EQ(f->GetDatabaseUnitDisplayDecimals(options), 2);
  EXPECT_TRUE(options.Contains(fnop_significant));
  EXPECT_EQ(f->FormatFloatDatabaseUnitDisplay(2.0 / 3.0), U("0.67"));
  f->SetField_Fmt(QString());
  // With an empty format this overload answers 0, although the field has 3 decimals; the overload
  // without options answers 3 for the same definition in the table above. The two are not
  // interchangeable.
  EXPECT_EQ(f->GetDatabaseUnitDisplayDecimals(options), 0);
  EXPECT_TRUE(options.IsEmpty());
}

TEST_F(FieldUnitsTest, UnitSymbolsAndCaptions) {
  // The metric view has a deliberately empty symbol. That separates "view found, symbol empty"
  // from "no view found", where the field's own "m" is used.
  auto f = UnitField("m", {{"ft", "20.1", kUS}, {"", "20.3", kMetric}});
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, kUS), U("ft"));
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, kMetric), QString());  // the view's, even empty
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, QString()), U("m"));
  f->FUserEditUnitSymbol = U("in");
  EXPECT_EQ(f->GetUnitSymbol(FieldAllowUserEditUnit, kMetric), U("in"));
  EXPECT_EQ(f->GetUnitSymbol(FieldUnitSystemUnit, kUS), U("ft"));
  f->FUserEditUnitSymbol.clear();

  // The caller passes in the function that builds the localized text, so one call can yield the
  // Russian symbol and another the long name of the view's unit, "foot".
  EXPECT_EQ(f->GetFieldUnitSymbol(FieldUnitSystemUnit, QString(), BuildLocalizeLanguageString,
                                  gstr_russian),
            U("м"));
  EXPECT_EQ(f->GetFieldUnitLong(FieldUnitSystemUnit, kUS, BuildLocalizeUIString, gstr_automatic),
            U("foot"));
  // A unit the unit system does not know has no long name; the result is empty and does not repeat
  // the symbol.
  EXPECT_EQ(UnitField("xyz", {})->GetFieldUnitLong(FieldUnitSystemUnit, QString(),
                                                    BuildLocalizeUIString, gstr_automatic),
            QString());

  // Only the last bracket of a caption is treated as its unit and replaced, so "Depth [a] [b]"
  // becomes "Depth [a] [ft]". A caption without a bracket gets one appended.
  struct TCase {
    const char* Caption;
    QString System;
    const char* Result;
  } cases[] = {{"Depth [mm]", QString(), "Depth [m]"},
               {"Depth", QString(), "Depth [m]"},
               {"Depth [a] [b]", kUS, "Depth [a] [ft]"},
               {"Depth [mm]", kMetric, "Depth [mm]"}};  // an empty symbol adds nothing
  for (const TCase& c : cases)
    EXPECT_EQ(f->CheckAddFieldUnit(U(c.Caption), FieldUnitSystemUnit, c.System,
                                   BuildLocalizeUIString, gstr_automatic),
              U(c.Result))
        << c.Caption;

  // A matching view supplies the format; an unknown unit system falls back to the field's own.
  EXPECT_EQ(f->GetUnitFmt(kUS), U("20.1"));
  f->SetField_Fmt(U("10.2"));
  EXPECT_EQ(f->GetUnitFmt(U("{other}")), U("10.2"));
  // The symbols are appended, so the caller's "x" stays in front. The view with the empty symbol
  // adds no entry.
  QStringList symbols{U("x")};
  f->GetUnitSymbols(symbols);
  EXPECT_EQ(symbols, QStringList({U("x"), U("m"), U("ft")}));
  // The first free symbol skips those in use: "m" and "ft" are taken, which leaves "km". The
  // answer can also be empty, as for the field in "h" with a view in "s", so callers must handle
  // having nothing to offer.
  EXPECT_EQ(f->GetFirstFreeUnitSymbol(), U("km"));
  EXPECT_EQ(UnitField("h", {{"s", "", kUS}})->GetFirstFreeUnitSymbol(), QString());

  EXPECT_TRUE(f->HasValidUnit());
  // HasUnit asks only for a unit text on a field with decimals, which "xyz" meets; HasValidUnit
  // also requires that the unit is known. The integer field in "m" counts as having no unit at
  // all.
  EXPECT_TRUE(UnitField("xyz", {})->HasUnit());
  EXPECT_FALSE(UnitField("xyz", {})->HasValidUnit());
  EXPECT_FALSE(UnitField("m", {}, "N", 10, 0)->HasUnit());
  EXPECT_FALSE(UnitField("", {})->HasUnit());
}

// ---- Changing the unit data ----------------------------------------------------------------------

TEST_F(FieldUnitsTest, PreparingForGraphicsTakesTheUnitSystemsUnitAndDropsTheViews) {
  // The metric view spells metre with the Cyrillic letter, so its text differs from the field's
  // Latin "m" although the unit is the same.
  auto f = UnitField("m", {{"ft", "20.1", kUS}, {"м", "20.3", kMetric}});
  f->SetField_Fmt(U("10.2"));
  // The field's definition becomes that of the matching view, unit and format together, and the
  // views are then removed, since they described displays of the old unit.
  f->UnitConvertPrepareGraphic(kUS);
  EXPECT_EQ(f->Field_Unit(), U("ft"));
  EXPECT_EQ(f->Field_Fmt(), U("20.1"));
  EXPECT_EQ(f->Field_ParameterViews()->Count(), 0);

  auto same = UnitField("m", {{"ft", "20.1", kUS}, {"м", "20.3", kMetric}});
  same->UnitConvertPrepareGraphic(kMetric);  // the same unit: only the format
  EXPECT_EQ(same->Field_Unit(), U("m"));
  EXPECT_EQ(same->Field_Fmt(), U("20.3"));
  EXPECT_EQ(same->Field_ParameterViews()->Count(), 0);

  auto none = UnitField("m", {{"ft", "20.1", kUS}});
  none->SetField_Fmt(U("10.2"));
  // Without a unit system there is nothing to take over: unit and format stay, but the views are
  // dropped all the same.
  none->UnitConvertPrepareGraphic(QString());
  EXPECT_EQ(none->Field_Unit(), U("m"));
  EXPECT_EQ(none->Field_Fmt(), U("10.2"));
  EXPECT_EQ(none->Field_ParameterViews()->Count(), 0);
}

TEST_F(FieldUnitsTest, TakingUnitDataFromTheSystemDefinition) {
  auto system = UnitField("m", {{"ft", "20.1", kUS}, {"km", "20.3", kMetric}});
  system->SetField_Fmt(U("10.2"));
  // The system's views are taken when the two units can be converted into each other, as cm and m
  // can. They then replace the field's own views, giving a count of 2 with "ft" first. With "kg"
  // or no unit the field keeps its single "in" view.
  struct TCase {
    const char* Unit;
    bool Takes;
  } cases[] = {{"cm", true}, {"m", true}, {"kg", false}, {"", false}};
  for (const TCase& c : cases) {
    auto f = UnitField(c.Unit, {{"in", "20.0", kUS}});
    f->AssignSystemParameterViews(system.get());
    EXPECT_EQ(f->Field_ParameterViews()->Count(), c.Takes ? 2 : 1) << c.Unit;
    EXPECT_EQ(f->Field_ParameterViews()->View(0)->UnitSymbol(), U(c.Takes ? "ft" : "in")) << c.Unit;
  }
  // Equal unit texts are enough even if the unit is unknown and nothing could be converted.
  auto sameText = UnitField("xyz", {});
  auto systemXyz = UnitField("xyz", {{"abc", "", kUS}});
  sameText->AssignSystemParameterViews(systemXyz.get());
  EXPECT_EQ(sameText->Field_ParameterViews()->Count(), 1);
  // A null system definition must be tolerated; the call passes by returning normally.
  sameText->AssignSystemParameterViews(nullptr);

  auto f = UnitField("kg", {{"g", "20.0", kUS}});
  // Unlike AssignSystemParameterViews, this call ignores what the field had: "kg" gives way to
  // "m", and format and views come along with it.
  f->AssignSystemUnitDefs(system.get());
  EXPECT_EQ(f->Field_Unit(), U("m"));
  EXPECT_EQ(f->Field_Fmt(), U("10.2"));
  EXPECT_TRUE(f->Field_ParameterViews()->Compare_ClassIdenticalWith(system->Field_ParameterViews()));
}

TEST_F(FieldUnitsTest, SystemUpdateAddsMissingViewsOrTakesTheUnit) {
  auto source = UnitField("m", {{"ft", "20.1", kUS}, {"km", "20.3", kMetric}});
  // The own km view belongs to another unit system than the source's. Views are matched by unit
  // symbol, so the source's km view counts as present and only ft is appended: 2 views, not 3.
  auto f = UnitField("m", {{"km", "20.0", U("{own}")}});
  f->SYSTEM_Update(source.get());
  ASSERT_EQ(f->Field_ParameterViews()->Count(), 2);
  EXPECT_EQ(f->Field_ParameterViews()->View(0)->Format(), U("20.0"));  // own view kept
  EXPECT_EQ(f->Field_ParameterViews()->View(1)->UnitSymbol(), U("ft"));

  // The unit must be the same here. Being convertible, as cm is to m, is enough for
  // AssignSystemParameterViews but not for this update.
  auto other = UnitField("cm", {});
  other->SYSTEM_Update(source.get());  // another unit: nothing
  EXPECT_EQ(other->Field_ParameterViews()->Count(), 0);

  // A field without a unit takes the source's unit and views. As the unit now has its own place,
  // the bracket is cut from the long texts along with whatever follows it, so "Depth [m] below"
  // becomes "Depth"; a text without a bracket is untouched.
  auto empty = UnitField("", {});
  empty->Field_LongLocalizeStrings()->SetString(gstr_english, U("Depth [m] below"));
  empty->Field_LongLocalizeStrings()->SetString(gstr_german, U("Tiefe"));
  empty->SYSTEM_Update(source.get());
  EXPECT_EQ(empty->Field_Unit(), U("m"));
  EXPECT_EQ(empty->Field_ParameterViews()->Count(), 2);
  EXPECT_EQ(empty->Field_LongLocalizeStrings()->GetString(gstr_english), U("Depth"));
  EXPECT_EQ(empty->Field_LongLocalizeStrings()->GetString(gstr_german), U("Tiefe"));
}

TEST_F(FieldUnitsTest, OldDynamicUnitNotation) {
  // In the old notation "_" separates the basic unit from the US one and "@" introduces a format.
  // This text therefore reads as m3 with 12.3 and ft3 with 10.2; the trailing 3 becomes a
  // superscript, and the second part becomes a view for the US unit system.
  auto f = UnitField("m3@12.3_ft3@10.2", {}, "N", 12, 2);
  f->Field_LongLocalizeStrings()->SetString(gstr_english, U("Volume [$%duVOL$]"));
  f->ConvertDynamicUnitToUCSSystem();
  EXPECT_EQ(f->Field_Unit(), U("m³"));
  EXPECT_EQ(f->Field_Fmt(), U("12.3"));
  EXPECT_EQ(f->Field_Len(), 20);
  EXPECT_EQ(f->Field_Dec(), 4);
  EXPECT_EQ(f->Field_Long(), U("Volume"));
  ASSERT_EQ(f->Field_ParameterViews()->Count(), 1);
  const TVClass_ParameterView* view = f->Field_ParameterViews()->View(0);
  EXPECT_EQ(view->UnitSymbol(), U("ft³"));
  EXPECT_EQ(view->Format(), U("10.2"));
  EXPECT_EQ(view->UnitSystems()->Strings(), QStringList({kUS}));
  // The new views convert like any other.
  EXPECT_NEAR(f->UnitConvertFromBasic(1.0, FieldUnitSystemUnit, kUS), 35.3146667, 1e-6);

  // The rows show the limits: the dot in "k.m2" disappears, an integer field has its symbol
  // rewritten but keeps its length and gets no view, and a text field or an empty unit is left
  // entirely alone.
  struct TCase {
    const char* Type;
    quint8 Len;
    quint8 Dec;
    const char* Unit;
    const char* NewUnit;
    const char* Fmt;
    quint8 NewLen;
    qint32 Views;
  } cases[] = {
      {"N", 12, 2, "m", "m", "", 20, 0},           // a plain double field is widened
      {"N", 8, 0, "m2_ft2", "m²", "", 8, 0},       // an integer field gets no view
      {"N", 12, 2, "k.m2@8.1", "km²", "8.1", 20, 0},
      {"C", 12, 0, "m2_ft2", "m2_ft2", "", 12, 0},  // only numbers
      {"N", 12, 2, "", "", "", 12, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Unit);
    auto g = UnitField(c.Unit, {}, c.Type, c.Len, c.Dec);
    g->ConvertDynamicUnitToUCSSystem();
    EXPECT_EQ(g->Field_Unit(), U(c.NewUnit));
    EXPECT_EQ(g->Field_Fmt(), U(c.Fmt));
    EXPECT_EQ(g->Field_Len(), c.NewLen);
    EXPECT_EQ(g->Field_ParameterViews()->Count(), c.Views);
  }
}

TEST_F(FieldUnitsTest, DefaultDisplayUnitsAndUnitSystemCopies) {
  // Unit symbols are compared with their letter case, so "M" is not taken for metre. Kilometre
  // gets no default view either.
  struct TCase {
    const char* Unit;
    const char* View;
  } cases[] = {{"m", "ft"}, {"cm", "in"}, {"mm", "in"}, {"km", ""}, {"M", ""}};
  for (const TCase& c : cases) {
    auto f = UnitField(c.Unit, {});
    f->SetField_Fmt(U("10.3"));
    f->Internal_AddDisplayUnitsToMeter();
    if (!*c.View) {
      EXPECT_EQ(f->Field_ParameterViews()->Count(), 0) << c.Unit;
      // The remaining checks read View(0), which does not exist when no view was added.
      continue;
    }
    ASSERT_EQ(f->Field_ParameterViews()->Count(), 1) << c.Unit;
    EXPECT_EQ(f->Field_ParameterViews()->View(0)->UnitSymbol(), U(c.View));
    EXPECT_EQ(f->Field_ParameterViews()->View(0)->Format(), U("10.3"));
    EXPECT_EQ(f->Field_ParameterViews()->GetByUnitSystemGUID(kUS), f->Field_ParameterViews()->View(0));
  }
  auto f = UnitField("m", {{"km", "20.3", kMetric}});
  f->Internal_AddDisplayUnitsToMeter();  // views exist already
  EXPECT_EQ(f->Field_ParameterViews()->Count(), 1);

  // Copying adds the new identifier to the view that already serves the source system; no second
  // view appears, and both identifiers find the same object. An identifier that no view carries
  // leaves nothing to copy.
  f->CopyUnitSystem(kMetric, U("{copy}"));
  EXPECT_EQ(f->Field_ParameterViews()->GetByUnitSystemGUID(U("{copy}")),
            f->Field_ParameterViews()->View(0));
  f->CopyUnitSystem(U("{none}"), U("{copy2}"));
  EXPECT_FALSE(f->Field_ParameterViews()->GetByUnitSystemGUID(U("{copy2}")));
}

TEST_F(FieldUnitsTest, ImportedColumnNamesCarryTheirUnit) {
  // A name gives up its unit only if it holds exactly one bracket pair in the right order. Empty
  // brackets are removed, but the unit "old" stays, as there is nothing to replace it.
  struct TCase {
    const char* Name;
    const char* NewName;
    const char* NewUnit;
  } cases[] = {{"TEMP [°C]", "TEMP", "°C"},
               {"A [x] [y]", "A [x] [y]", "old"},
               {"B []", "B", "old"},
               {"C ]x[", "C ]x[", "old"},
               {"PLAIN", "PLAIN", "old"}};
  for (const TCase& c : cases) {
    auto f = UnitField("old", {});
    f->SetField_Name(U(c.Name));
    f->DetectImportUnit();
    EXPECT_EQ(f->Field_Name(), U(c.NewName)) << c.Name;
    EXPECT_EQ(f->Field_Unit(), U(c.NewUnit)) << c.Name;
  }
  auto f = UnitField("", {});
  f->SetField_Name(U("TEMP [°C]"));
  f->DetectImportUnit();
  // The shortened name also becomes the long text, so the unit does not remain in the caption.
  EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_automatic), U("TEMP"));
}

TEST_F(FieldUnitsTest, ViewsWithTheSameUnitAreRefused) {
  // "ft" and "FT" count as the same unit because letter case is ignored here, and belonging to
  // different unit systems does not excuse the duplicate.
  auto f = UnitField("m", {{"ft", "20.1", kUS}, {"FT", "20.2", kMetric}});
  TVClass_ParameterView* view = f->Field_ParameterViews()->View(0);
  TTV_ValidInfo info;
  EXPECT_FALSE(view->ClassIsValid(view, &info));
  EXPECT_EQ(info.ErrorMessage,
            U("The unit ft has been defined several times. Please correct the display unit."));
  EXPECT_TRUE(f->ClassIsValid(f.get(), &info));  // only views are checked

  f->Field_ParameterViews()->View(1)->SetUnitSymbol(U("km"));
  // A fresh info object is needed: the earlier one still holds the duplicate message, which would
  // hide whether this check wrote one.
  TTV_ValidInfo ok;
  EXPECT_TRUE(view->ClassIsValid(view, &ok));
  EXPECT_TRUE(ok.ErrorMessage.isEmpty());

  f->Field_ParameterViews()->View(1)->SetUnitSymbol(QString());
  TTV_ValidInfo empty;
  TVClass_ParameterView* blank = f->Field_ParameterViews()->View(1);
  EXPECT_FALSE(blank->ClassIsValid(blank, &empty));
  EXPECT_EQ(empty.ErrorMessage, U("The unit symbol cannot be empty."));
}

}  // namespace

// A stored format asking for more decimals than a fixed text can round to is taken
// as that many; the text stays bounded.
TEST_F(FieldUnitsTest, HugeFormatDecimalsAreCapped) {
  auto f = UnitField("m", {});
  f->SetField_Fmt(U(".900000000"));
  const QString text = f->UnitConvertFromBasicValue(1.5, FieldUnitSystemUnit, QString(), true);
  // The value 1.5 already uses one decimal, so MaxFixedDecimals - 1 zeros follow it.
  EXPECT_EQ(text, U("1.5") + QString(MaxFixedDecimals - 1, QLatin1Char('0')));
  EXPECT_EQ(f->GetNumericDisplayDecimals(FieldUnitSystemUnit, QString()), MaxFixedDecimals);
}
