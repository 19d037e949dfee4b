// Units of a field definition: which unit, format and decimals a unit system shows,
// conversion between the basic unit and that unit, and taking unit data over from
// system definitions, imported column names and the older dynamic-unit notation.
// The field only chooses the pair of units; the unit system does the arithmetic.

#include "model/tables/field_units.h"

#include "core/codes.h"
#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/collection_queries.h"
#include "model/tables/field_def.h"

namespace {

// The older notation writes superscripts as digits and may hold dots.
QString DynamicUnitSymbol(const QString& AText) {
  // "g/cm3" becomes "g/cm" with a superscript three, and "ft." becomes "ft". Digits other than 2
  // and 3 are kept as they are.
  QString s = AText;
  s.replace(QLatin1Char('2'), QChar(0x00B2));
  s.replace(QLatin1Char('3'), QChar(0x00B3));
  s.remove(QLatin1Char('.'));
  return s;
}

TVClass_ParameterView* AddView(TVClass_ParameterViews* AViews, const QString& ASymbol,
                               const QString& AFormat, const QString& AUnitSystem) {
  // The view is created inside the collection and tied to one unit system. The GUID added here is
  // what later lookups by unit system go by.
  auto* view = AViews->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(ASymbol);
  view->SetFormat(AFormat);
  view->UnitSystems()->AddString(AUnitSystem);
  return view;
}

}  // namespace

// ---- Numeric settings and decimals ---------------------------------------------------------

void TVClass_FieldDef::GetNumericSettings(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                          qint32& ALength, qint32& ADecimals,
                                          TFormatNumberOptions& AOptions) const {
  // Later steps override earlier ones: first the length and decimals of the field, then its number
  // format, then the user's edit unit or the view of the unit system. Fields that are not numeric
  // keep the first pair and default options.
  ALength = Field_Len();
  ADecimals = Field_Dec();
  AOptions = TFormatNumberOptions();
  const TVardokFieldType kind = FieldTypeType();
  if (!VardokNumericFieldTypes.Contains(kind)) return;
  const QString fmt = Field_Fmt();
  if (!fmt.isEmpty()) {
    double factor = 1;
    StrReadNumberFormatBasic(fmt, ALength, ADecimals, AOptions, factor);
  }
  // Whole numbers drop decimals that the format may have set and ignore units; the length from the
  // format is kept.
  if (kind == vardft_Int) {
    ADecimals = 0;
    return;
  }
  // The user's own edit unit wins over the view of the unit system, but only for callers that
  // allow it. In both cases the format options read above stay in force; only length and decimals
  // are replaced.
  if (AUnitType == FieldAllowUserEditUnit && !FUserEditUnitSymbol.isEmpty()) {
    ALength = 20;
    ADecimals = FUserEditUnitDecimals;
  } else if (const TVClass_ParameterViews* views = Field_ParameterViews()) {
    if (const TVClass_ParameterView* view = views->GetByUnitSystemGUID(AUnitSystem)) {
      ALength = 20;
      ADecimals = view->ViewDecimals();
    }
  }
}

void TVClass_FieldDef::GetNumericSettings(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                          qint32& ALength, qint32& ADecimals) const {
  // For callers that do not need the format options; they are read and dropped.
  TFormatNumberOptions options;
  GetNumericSettings(AUnitType, AUnitSystem, ALength, ADecimals, options);
}

qint32 TVClass_FieldDef::GetNumericDisplayDecimals(TFieldUnitType AUnitType,
                                                   const QString& AUnitSystem) const {
  qint32 length = 0;
  qint32 decimals = 0;
  GetNumericSettings(AUnitType, AUnitSystem, length, decimals);
  return decimals;
}

// Decimals for values in the basic unit, so neither views nor the user's edit unit are considered.
qint32 TVClass_FieldDef::GetDatabaseUnitDisplayDecimals() const {
  if (FieldTypeType() != vardft_Double) return 0;
  const QString fmt = Field_Fmt();
  if (fmt.isEmpty()) return Field_Dec();
  // Reads the digits behind the first dot: "10.3" gives 3, "8.2E" stops at the letter and gives 2,
  // and "10" gives 0.
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  if (dot < 0) return 0;
  qint32 value = 0;
  for (qsizetype i = dot + 1; i < fmt.size(); ++i) {
    const QChar c = fmt.at(i);
    // The bound keeps the 32-bit value from overflowing: at most 100000000 is multiplied by ten,
    // and 1000000009 still fits.
    if (c < QLatin1Char('0') || c > QLatin1Char('9') || value > 100000000) break;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

qint32 TVClass_FieldDef::GetDatabaseUnitDisplayDecimals(TFormatNumberOptions& AOptions) const {
  AOptions = TFormatNumberOptions();
  const QString fmt = Field_Fmt();
  // Unlike the overload without options, an empty format gives 0 here and not Field_Dec(), and the
  // field type is not tested.
  if (fmt.isEmpty()) return 0;
  qint32 length = 0;
  qint32 decimals = 0;
  double factor = 1;
  StrReadNumberFormatBasic(fmt, length, decimals, AOptions, factor);
  return decimals;
}

QString TVClass_FieldDef::FormatFloatDatabaseUnitDisplay(double AValue) const {
  // Formats without converting; AValue must already be in the basic unit.
  return StrFormatFloatFixedLocale(AValue, GetDatabaseUnitDisplayDecimals());
}

// ---- Unit symbols and formats --------------------------------------------------------------

QString TVClass_FieldDef::GetUnitSymbol(TFieldUnitType AUnitType,
                                        const QString& AUnitSystem) const {
  // The order is the user's edit unit, if the caller allows it, then the view of the unit system,
  // then the basic unit. An empty AUnitSystem therefore means the basic unit. A view found without
  // a symbol gives an empty result, not the basic unit.
  if (AUnitType == FieldAllowUserEditUnit && !FUserEditUnitSymbol.isEmpty())
    return FUserEditUnitSymbol;
  if (!AUnitSystem.isEmpty())
    if (const TVClass_ParameterViews* views = Field_ParameterViews())
      if (const TVClass_ParameterView* view = views->GetByUnitSystemGUID(AUnitSystem))
        return view->UnitSymbol();
  return Field_Unit();
}

QString TVClass_FieldDef::GetFieldUnitSymbol(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                             TBuildLocalizeStringType ABuildType,
                                             TResourceLanguage ALanguage) const {
  // The stored symbol serves as the key for the unit system, which supplies the localised short
  // name. An unknown unit is shown by its stored symbol.
  const QString symbol = GetUnitSymbol(AUnitType, AUnitSystem);
  if (VardokUnitSystem)
    if (const TVClass_VUnitSystem_Unit* unit = VardokUnitSystem->FindUnit(symbol))
      return unit->UnitShortName(ABuildType, ALanguage);
  return symbol;
}

QString TVClass_FieldDef::GetFieldUnitLong(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                           TBuildLocalizeStringType ABuildType,
                                           TResourceLanguage ALanguage) const {
  const QString symbol = GetUnitSymbol(AUnitType, AUnitSystem);
  if (VardokUnitSystem)
    if (const TVClass_VUnitSystem_Unit* unit = VardokUnitSystem->FindUnit(symbol))
      return unit->UnitLongName(ABuildType, ALanguage);
  // Unlike the short name there is no fallback to the symbol, so an empty result tells the caller
  // that no long name is known.
  return QString();
}

QString TVClass_FieldDef::CheckAddFieldUnit(const QString& ACaption, TFieldUnitType AUnitType,
                                            const QString& AUnitSystem,
                                            TBuildLocalizeStringType ABuildType,
                                            TResourceLanguage ALanguage) const {
  const QString symbol = GetFieldUnitSymbol(AUnitType, AUnitSystem, ABuildType, ALanguage);
  if (symbol.isEmpty()) return ACaption;
  QString caption = ACaption;
  // Replaces a unit already in the caption instead of adding a second: "Depth [m]" with "ft"
  // becomes "Depth [ft]". The cut starts at the last "[", so text behind that bracket is dropped
  // as well.
  const qsizetype bracket = caption.lastIndexOf(QLatin1Char('['));
  if (bracket >= 0) caption = StrTrimRightBlanks(caption.left(bracket));
  return caption + QStringLiteral(" [") + symbol + QLatin1Char(']');
}

QString TVClass_FieldDef::GetUnitFmt(const QString& AUnitSystem) const {
  if (const TVClass_ParameterViews* views = Field_ParameterViews())
    if (const TVClass_ParameterView* view = views->GetByUnitSystemGUID(AUnitSystem))
      return view->Format();
  return Field_Fmt();
}

void TVClass_FieldDef::GetUnitSymbols(QStringList& AList) const {
  // The basic unit is added first, even if it is empty, whereas views without a symbol are
  // skipped.
  AList.append(Field_Unit());
  if (const TVClass_ParameterViews* views = Field_ParameterViews()) {
    for (qint32 i = 0; i < views->Count(); ++i) {
      const TVClass_ParameterView* view = views->View(i);
      if (view && !view->UnitSymbol().isEmpty()) AList.append(view->UnitSymbol());
    }
  }
}

QString TVClass_FieldDef::GetFirstFreeUnitSymbol() const {
  if (!VardokUnitSystem) return QString();
  QStringList used;
  // Units already taken are the basic unit and those of the views. The comparison is exact, so the
  // convertible units are requested in one fixed language and not in that of the user interface.
  GetUnitSymbols(used);
  TVardokStringList convertible;
  VardokUnitSystem->GetConvertibleUnits(convertible, Field_Unit(), BuildLocalizeLanguageString,
                                        gstr_german);
  for (qint32 i = 0; i < convertible.Count(); ++i)
    if (!used.contains(convertible.Strings(i))) return convertible.Strings(i);
  return QString();
}

bool TVClass_FieldDef::HasUnit() const {
  // Only real fields count: a unit on a field of another type is ignored, and with it the
  // conversions below, which start from this test.
  return FieldTypeType() == vardft_Double && !Field_Unit().isEmpty();
}

bool TVClass_FieldDef::HasValidUnit() const {
  // HasUnit accepts any non-empty symbol; here the unit system must also know it.
  return HasUnit() && VardokUnitSystem && VardokUnitSystem->UnitExist(Field_Unit());
}

// ---- Conversion ----------------------------------------------------------------------------

bool TVClass_FieldDef::GetConvertUnits(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                       QString& AFieldUnit, QString& ATargetSymbol) const {
  // Chooses the pair of units for the conversion methods below. AFieldUnit is the stored symbol
  // and ATargetSymbol the localised short name, so the unit system has to recognise both forms.
  // The outputs may be filled even if the result is false.
  AFieldUnit = Field_Unit();
  ATargetSymbol.clear();
  if (!HasUnit()) return false;
  ATargetSymbol = GetFieldUnitSymbol(AUnitType, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
  if (ATargetSymbol.isEmpty()) return false;
  // True if the units differ, but also if there is no unit system to compare them. That is why the
  // callers test VardokUnitSystem again before using it.
  return !(VardokUnitSystem && VardokUnitSystem->SameUnit(AFieldUnit, ATargetSymbol));
}

// Asks only whether a conversion is possible and does not build one. It is false if both units are
// the same.
bool TVClass_FieldDef::NeedUnitConvertPossible(TFieldUnitType AUnitType,
                                               const QString& AUnitSystem) const {
  QString fieldUnit;
  QString target;
  return GetConvertUnits(AUnitType, AUnitSystem, fieldUnit, target) && VardokUnitSystem &&
         VardokUnitSystem->IsConvertable(fieldUnit, target);
}

bool TVClass_FieldDef::NeedFromBasicUnitConvert(
    TFieldUnitType AUnitType, const QString& AUnitSystem,
    std::unique_ptr<TAffineConstant>& AConversion) const {
  // Reset first, because the chain below may stop before NeedTransformation is reached and the
  // caller must not find the conversion of an earlier call.
  AConversion.reset();
  QString fieldUnit;
  QString target;
  return GetConvertUnits(AUnitType, AUnitSystem, fieldUnit, target) && VardokUnitSystem &&
         VardokUnitSystem->NeedTransformation(fieldUnit, target, AConversion);
}

bool TVClass_FieldDef::NeedToBasicUnitConvert(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                              std::unique_ptr<TAffineConstant>& AConversion) const {
  AConversion.reset();
  QString fieldUnit;
  QString target;
  // The same pair of units as in NeedFromBasicUnitConvert but with the arguments swapped, which
  // gives the opposite direction.
  return GetConvertUnits(AUnitType, AUnitSystem, fieldUnit, target) && VardokUnitSystem &&
         VardokUnitSystem->NeedTransformation(target, fieldUnit, AConversion);
}

double TVClass_FieldDef::UnitConvertFromBasic(double AValue, TFieldUnitType AUnitType,
                                              const QString& AUnitSystem) const {
  // A code for a missing value is no measurement, and converting it would turn it into an ordinary
  // number. If the parameter allows negative values, the number is taken as a real value and
  // converted.
  if (!MesParamNegativeAllowed() && IsMissingValueCode(AValue)) return AValue;
  std::unique_ptr<TAffineConstant> conversion;
  if (NeedFromBasicUnitConvert(AUnitType, AUnitSystem, conversion))
    return conversion->Transform(AValue);
  return AValue;
}

double TVClass_FieldDef::UnitConvertToBasic(double AValue, TFieldUnitType AUnitType,
                                            const QString& AUnitSystem) const {
  // The same exception as in the other direction, so that a missing value code survives the way to
  // the display unit and back unchanged.
  if (!MesParamNegativeAllowed() && IsMissingValueCode(AValue)) return AValue;
  std::unique_ptr<TAffineConstant> conversion;
  if (NeedToBasicUnitConvert(AUnitType, AUnitSystem, conversion))
    return conversion->Transform(AValue);
  return AValue;
}

QString TVClass_FieldDef::UnitConvertFromBasic(const QString& AValue, TFieldUnitType AUnitType,
                                               const QString& AUnitSystem,
                                               bool AUseDisplayDecimals) const {
  // An empty text stays empty and does not become a formatted zero.
  if (AValue.isEmpty()) return AValue;
  if (!MesParamNegativeAllowed() && IsMissingValueText(AValue)) return AValue;
  QString text = AValue;
  std::unique_ptr<TAffineConstant> conversion;
  if (NeedFromBasicUnitConvert(AUnitType, AUnitSystem, conversion)) {
    // A text that is no number (such as "<0.5") is not converted.
    bool ok = false;
    const double v = StrParseFloatOk(text, ok);
    if (ok) text = StrFormatFloatShort(conversion->Transform(v));
  }
  // The decimals are applied even if no conversion was needed, so values in the basic unit are
  // shown with the decimals of their field too.
  if (AUseDisplayDecimals)
    text = StrFormatNumberDecimals(text, GetNumericDisplayDecimals(AUnitType, AUnitSystem));
  return text;
}

QString TVClass_FieldDef::UnitConvertFromBasicValue(double AValue, TFieldUnitType AUnitType,
                                                    const QString& AUnitSystem,
                                                    bool AUseDisplayDecimals) const {
  // Goes by way of the text overload, so missing values, conversion and decimals are treated the
  // same for numbers and texts.
  return UnitConvertFromBasic(StrFormatFloatDot(AValue), AUnitType, AUnitSystem,
                              AUseDisplayDecimals);
}

QString TVClass_FieldDef::UnitConvertToBasic(const QString& AValue, TFieldUnitType AUnitType,
                                             const QString& AUnitSystem) const {
  if (AValue.isEmpty()) return AValue;
  if (!MesParamNegativeAllowed() && IsMissingValueText(AValue)) return AValue;
  std::unique_ptr<TAffineConstant> conversion;
  // There is no rounding to display decimals in this direction, as that would lose digits of the
  // stored value. Texts that are no number come back unchanged.
  if (!NeedToBasicUnitConvert(AUnitType, AUnitSystem, conversion)) return AValue;
  bool ok = false;
  const double v = StrParseFloatOk(AValue, ok);
  return ok ? StrFormatFloatShort(conversion->Transform(v)) : AValue;
}

// ---- Changing the unit data ----------------------------------------------------------------

void TVClass_FieldDef::UnitConvertPrepareGraphic(const QString& AUnitSystem) {
  const QString symbol =
      GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
  if (NeedUnitConvertPossible(FieldUnitSystemUnit, AUnitSystem)) {
    // Symbol and format are both fetched before the field is changed, because the lookups fall
    // back on the very unit and format that are overwritten next.
    const QString fmt = GetUnitFmt(AUnitSystem);
    SetField_Unit(symbol);
    SetField_Fmt(fmt);
  } else if (!AUnitSystem.isEmpty() && VardokUnitSystem &&
             VardokUnitSystem->SameUnit(symbol, Field_Unit())) {
    // The unit is the same, so no value changes, but the view may ask for a different number
    // format.
    SetField_Fmt(GetUnitFmt(AUnitSystem));
  }
  // Must come last, as the lookups above read the views. Left in place, they would still offer
  // display units relative to the old basic unit.
  if (TVClass_ParameterViews* views = Field_ParameterViews()) views->FreeAll();
}

void TVClass_FieldDef::AssignSystemParameterViews(const TVClass_FieldDef* ASystemField) {
  if (!ASystemField || Field_Unit().isEmpty()) return;
  const QString own = Field_Unit();
  const QString system = ASystemField->Field_Unit();
  // Views make sense only for units that can be converted into each other. Equal symbols pass even
  // without a unit system. The field's own unit and format are kept; only the views are taken
  // over.
  if (own != system && !(VardokUnitSystem && VardokUnitSystem->IsConvertable(own, system))) return;
  TVClass_ParameterViews* views = Field_ParameterViews();
  if (views && ASystemField->Field_ParameterViews())
    views->AssignClass(ASystemField->Field_ParameterViews());
}

void TVClass_FieldDef::AssignSystemUnitDefs(const TVClass_FieldDef* ASystemField) {
  if (!ASystemField) return;
  // Takes over unit and format without comparing them, unlike AssignSystemParameterViews, so a
  // field in another unit is redefined while its values are not converted here.
  SetField_Unit(ASystemField->Field_Unit());
  SetField_Fmt(ASystemField->Field_Fmt());
  TVClass_ParameterViews* views = Field_ParameterViews();
  if (views && ASystemField->Field_ParameterViews())
    views->AssignClass(ASystemField->Field_ParameterViews());
}

// Brings in unit data from the source without overwriting existing data. With equal units the
// missing views are added, and a field without a unit takes over unit and views. If both have
// different units, nothing changes.
void TVClass_FieldDef::SYSTEM_Update(const TVClass_FieldDef* ASourceField) {
  if (!ASourceField) return;
  TVClass_ParameterViews* views = Field_ParameterViews();
  const TVClass_ParameterViews* sourceViews = ASourceField->Field_ParameterViews();
  if (!views || !sourceViews) return;
  const QString unit = Field_Unit();
  if (Field_Type() == u"N" && !unit.isEmpty() && unit == ASourceField->Field_Unit()) {
    for (qint32 i = 0; i < sourceViews->Count(); ++i) {
      const TVClass_ParameterView* source = sourceViews->View(i);
      if (!source) continue;
      bool present = false;
      // Views are matched by unit symbol: with "ft" present and "ft" and "yd" in the source, only
      // "yd" is copied and the own "ft" view keeps its format. The count is read anew, so a symbol
      // occurring twice in the source is added once.
      for (qint32 j = 0; j < views->Count() && !present; ++j)
        present = views->View(j) && views->View(j)->UnitSymbol() == source->UnitSymbol();
      if (!present) views->AddClassCopyToCollection(source);
    }
  } else if (unit.isEmpty() && !ASourceField->Field_Unit().isEmpty()) {
    SetField_Unit(ASourceField->Field_Unit());
    views->AssignClass(sourceViews);
    // The unit now has a place of its own in the definition, so brackets are removed from the long
    // names.
    if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings()) longs->RemoveBrackets();
  }
}

void TVClass_FieldDef::ConvertDynamicUnitToUCSSystem() {
  if (Field_Type() != u"N" || Field_Unit().isEmpty()) return;
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings()) longs->RemoveDynamicUnits(false);
  const QString unit = Field_Unit();
  const qsizetype underscore = unit.indexOf(QLatin1Char('_'));
  QString first = underscore >= 0 ? unit.left(underscore) : unit;
  const QString second = underscore >= 0 ? unit.mid(underscore + 1) : QString();
  const qsizetype at = first.indexOf(QLatin1Char('@'));
  if (at >= 0) {
    // The format has to be taken before the next line cuts it off. Without "@" the existing format
    // of the field stays.
    SetField_Fmt(first.mid(at + 1));
    first = first.left(at);
  }
  // The stored unit no longer holds an underscore, so a second run finds no second unit and adds
  // no further view.
  SetField_Unit(DynamicUnitSymbol(first));
  // Fields that are not real numbers get the cleaned unit and perhaps a format, but no new length
  // and no view.
  if (FieldTypeType() != vardft_Double) return;
  SetField_Dec(4);
  SetField_Len(20);
  if (second.isEmpty()) return;
  const qsizetype secondAt = second.indexOf(QLatin1Char('@'));
  const QString symbol = secondAt >= 0 ? second.left(secondAt) : second;
  // Without "@" the view gets an empty format, not that of the basic unit.
  const QString format = secondAt >= 0 ? second.mid(secondAt + 1) : QString();
  if (TVClass_ParameterViews* views = Field_ParameterViews())
    AddView(views, DynamicUnitSymbol(symbol), format, UnitSystemGUID_USCustomary);
}

void TVClass_FieldDef::Internal_AddDisplayUnitsToMeter() {
  TVClass_ParameterViews* views = Field_ParameterViews();
  // Acts only on a field without views, so views set up already are not touched and repeated calls
  // add nothing.
  if (!views || views->Count() > 0) return;
  const QString unit = Field_Unit();
  QString display;
  if (unit == u"m") display = QStringLiteral("ft");
  else if (unit == u"cm" || unit == u"mm") display = QStringLiteral("in");
  else return;
  // The view reuses the field's format, so the value in feet or inches starts with the same number
  // format as the metric one.
  AddView(views, display, Field_Fmt(), UnitSystemGUID_USCustomary);
}

// Lets the view of the source system serve the destination system as well. The view is shared and
// not copied, so a later change to its symbol or format affects both systems.
void TVClass_FieldDef::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestinationGUID) {
  if (const TVClass_ParameterViews* views = Field_ParameterViews())
    if (TVClass_ParameterView* view = views->GetByUnitSystemGUID(ASourceGUID))
      view->UnitSystems()->AddString(ADestinationGUID);
}

// Takes a unit out of an imported column name: "Depth [m]" gives unit "m" and name "Depth". Names
// without exactly one pair of brackets are ambiguous and stay as they are.
void TVClass_FieldDef::DetectImportUnit() {
  const QString name = Field_Name();
  if (name.count(QLatin1Char('[')) != 1 || name.count(QLatin1Char(']')) != 1) return;
  const qsizetype open = name.indexOf(QLatin1Char('['));
  const qsizetype close = name.indexOf(QLatin1Char(']'));
  // Refuses a name like "a]b[", where the length computed below would be negative.
  if (close < open) return;
  const QString unit = name.mid(open + 1, close - open - 1);
  // Empty brackets leave the unit alone, but the name is still cut at the bracket.
  if (!unit.isEmpty()) SetField_Unit(unit);
  // Only the part in front of the bracket is kept, so "Depth [m] max" also becomes "Depth".
  const QString plain = StrTrimBlanks(name.left(open));
  SetField_Name(plain);
  // The long name gets the same cleaned text, so the unit does not remain in the visible name.
  if (TVClass_LocalizeStrings* longs = Field_LongLocalizeStrings())
    longs->SetString(gstr_automatic, plain);
}
