/*
 * Manages groups of measurement units and answers lookups and conversions by unit symbol.
 * BuildUnitIndex maps the German and Russian symbols to their units, and symbol lookups depend on
 * that index, so it has to be rebuilt after units or symbols change. Conversion questions of all
 * kinds end in SearchConversion, which remembers results, failures included, in a cache behind a
 * mutex; rebuilding the index empties it. One global instance is filled from a file, a download or
 * built-in definitions.
 */
#include "model/dictionaries/unit_system.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>

#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "core/text_primitives.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VUnitSystem_Unit, TV_Vardok, 1144,
                       {1, "NameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {2, "SymbolLocalizeStrings", "TVClass_LocalizeStrings"},
                       {3, "Expression", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VUnitSystem_Units, TV_Vardok, 1145,
                       {0, "VUnitSystem_Unit", "TVClass_VUnitSystem_Unit"})
VARDOK_IMPLEMENT_CLASS(TVClass_VUnitSystem_UnitsGroup, TV_Vardok, 1146,
                       {1, "NameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {2, "Units", "TVClass_VUnitSystem_Units"},
                       {3, "Invisible", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VUnitSystem_UnitsGroups, TV_Vardok, 1147,
                       {0, "VUnitSystem_UnitsGroup", "TVClass_VUnitSystem_UnitsGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_VUnitSystem, TV_Vardok, 1141,
                       {1, "UnitGroups", "TVClass_VUnitSystem_UnitsGroups"},
                       {2, "Version", "TV_PropertyWord32"})

namespace {

// Both collections hide the work button and show a hint to double-click.
void UnitCollectionInfo(TCollectionOptions& O, TV_VardokClass AItemClass) {
  O.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  O.CollectionClass = AItemClass;
  O.PropsMsg = 0;
  O.HintRes = 3256;
  O.MinItemCount = 0;
}

// The seven base units: the only units that need no definition.
const char16_t* const kBaseSymbols[] = {u"m", u"kg", u"s", u"A", u"K", u"mol", u"cd"};

}  // namespace

// Null until CreateVardokUnitSystem has run and again after FreeVardokUnitSystem.
std::unique_ptr<TVClass_VUnitSystem> VardokUnitSystem;

// ---- Unit ----------------------------------------------------------------------------------

void TVClass_VUnitSystem_Unit::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(1);
  InitVardokClass<TVClass_LocalizeStrings>(2);
  InitProperty<TV_PropertyString>(3);
}

// Leaves symbols in German and Russian only, the two languages that BuildUnitIndex reads. A symbol
// kept in another language would be shown but could not be looked up. The loop needs the language
// values to be contiguous from automatic to Lithuanian.
void TVClass_VUnitSystem_Unit::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* symbols = SymbolLocalizeStrings();
  if (!symbols) return;
  for (int l = gstr_automatic; l <= gstr_lithuanian; ++l) {
    const auto lang = static_cast<TResourceLanguage>(l);
    if (lang == gstr_german || lang == gstr_russian) continue;
    if (!symbols->GetString(lang).isEmpty()) symbols->SetString(lang, QString());
  }
}

QString TVClass_VUnitSystem_Unit::UnitShortName(TBuildLocalizeStringType AType,
                                                TResourceLanguage ALanguage) const {
  const TVClass_LocalizeStrings* s = SymbolLocalizeStrings();
  return s ? s->GetLocalizeString(AType, ALanguage) : QString();
}

// The German symbol identifies a unit in conversions: ClassIsValid insists on it, and
// GetConvertibleUnits and Test_Units convert with it, whatever language they display.
QString TVClass_VUnitSystem_Unit::UnitShortName() const {
  return UnitShortName(BuildLocalizeLanguageString, gstr_german);
}

QString TVClass_VUnitSystem_Unit::UnitLongName(TBuildLocalizeStringType AType,
                                               TResourceLanguage ALanguage) const {
  const TVClass_LocalizeStrings* s = NameLocalizeStrings();
  return s ? s->GetLocalizeString(AType, ALanguage) : QString();
}

QString TVClass_VUnitSystem_Unit::GetUserClassName() const {
  const QString name = UnitLongName(BuildLocalizeUIString, gstr_automatic);
  return name.isEmpty() ? GetMsgText(3469) : name;
}

TVardokVariant TVClass_VUnitSystem_Unit::GetSortValue() const {
  return TVardokVariant(GetUserClassName() + UnitShortName(BuildLocalizeUIString, gstr_automatic));
}

// Compares by address, so the limit to German and Russian applies to this unit's own symbol
// strings and not to its names. It matches the languages that AfterInitProperties keeps.
void TVClass_VUnitSystem_Unit::GetEditResourceLanguages(TV_Vardok* AFrameClass,
                                                        TResourceLanguages& EditLanguages) {
  if (AFrameClass && AFrameClass == SymbolLocalizeStrings())
    EditLanguages = TResourceLanguages{gstr_german, gstr_russian};
  else
    EditLanguages = TResourceLanguages();
}

// A unit needs a German symbol and, unless it is one of the base units, an expression. So "m" may
// stand without an expression, while "km" without one is refused. Passing these checks, the unit
// is handed to its unit system, which looks for duplicate symbols.
bool TVClass_VUnitSystem_Unit::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  const QString german = UnitShortName();
  bool valid = !german.isEmpty();
  if (valid && Expression().isEmpty()) {
    valid = false;
    for (const char16_t* base : kBaseSymbols)
      if (StrSameTextAscii(german, base)) valid = true;
  }
  if (!valid) {
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(1035);
    return false;
  }
  // A unit that is not yet part of a system can't be checked for duplicates and counts as valid.
  if (auto* system = dynamic_cast<TVClass_VUnitSystem*>(GetParentClass(TVClass_VUnitSystem::StaticClass())))
    return system->ClassIsValid(AClass, ValidInfo);
  return true;
}

// ---- Units ---------------------------------------------------------------------------------

void TVClass_VUnitSystem_Units::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VUnitSystem_Unit::StaticClass());
}

void TVClass_VUnitSystem_Units::AfterInitProperties() {
  inherited::AfterInitProperties();
  SortUp(false);
}

QString TVClass_VUnitSystem_Units::GetUserClassName() const { return GetMsgText(4583); }

void TVClass_VUnitSystem_Units::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  UnitCollectionInfo(CollectionOptions, TVClass_VUnitSystem_Unit::StaticClass());
}

// Null when the item is of another class; BuildUnitIndex, GetConvertibleUnits and FindUnits test
// for that.
TVClass_VUnitSystem_Unit* TVClass_VUnitSystem_Units::Unit(qint32 Index) const {
  return dynamic_cast<TVClass_VUnitSystem_Unit*>(CollectionItemClass(Index));
}

// ---- Group ---------------------------------------------------------------------------------

void TVClass_VUnitSystem_UnitsGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_LocalizeStrings>(1);
  InitVardokClass<TVClass_VUnitSystem_Units>(2, 1);
  InitProperty<TV_PropertyByte>(3);
}

QString TVClass_VUnitSystem_UnitsGroup::GetUserClassName() const {
  const TVClass_LocalizeStrings* s = NameLocalizeStrings();
  return s ? s->GetUIString(gstr_automatic) : QString();
}

TVardokVariant TVClass_VUnitSystem_UnitsGroup::GetSortValue() const {
  return TVardokVariant(GetUserClassName());
}

// ---- Groups --------------------------------------------------------------------------------

void TVClass_VUnitSystem_UnitsGroups::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VUnitSystem_UnitsGroup::StaticClass());
}

QString TVClass_VUnitSystem_UnitsGroups::GetUserClassName() const { return GetMsgText(8708); }

void TVClass_VUnitSystem_UnitsGroups::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  UnitCollectionInfo(CollectionOptions, TVClass_VUnitSystem_UnitsGroup::StaticClass());
}

TVClass_VUnitSystem_UnitsGroup* TVClass_VUnitSystem_UnitsGroups::Group(qint32 Index) const {
  return dynamic_cast<TVClass_VUnitSystem_UnitsGroup*>(CollectionItemClass(Index));
}

// ---- Unit system ---------------------------------------------------------------------------

void TVClass_VUnitSystem::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VUnitSystem_UnitsGroups>(1, 1);
  if (InitProperty<TV_PropertyWord32>(2)) SetPVWord32(2, 1);
}

// The index is runtime data and is not stored. BuildUnitIndex and FindUnit both allow for its
// absence.
void TVClass_VUnitSystem::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FUnitDict = std::make_unique<QHash<QString, TVClass_VUnitSystem_Unit*>>();
}

void TVClass_VUnitSystem::FreeRuntimeData() {
  // The index holds plain pointers to units it doesn't own, so dropping it frees no unit.
  FUnitDict.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VUnitSystem::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The result is ignored here; a duplicate symbol is reported by ClassIsValid when a unit is
  // checked.
  BuildUnitIndex();
}

QString TVClass_VUnitSystem::GetUserClassName() const { return GetMsgText(8718); }

// Checks uniqueness by rebuilding the whole index. As a side effect a successful check makes
// edited symbols available to lookups and discards the conversions computed from the old
// definitions. Objects other than units pass unchecked.
bool TVClass_VUnitSystem::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!dynamic_cast<TVClass_VUnitSystem_Unit*>(AClass)) return true;
  if (BuildUnitIndex()) return true;
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(8775);
  return false;
}

TSTMIdf TVClass_VUnitSystem::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_UNITSYSTEM;
}

// A symbol may occur only once across all groups and both languages; the same text as German and
// Russian symbol of a single unit also counts as a repeat. At the first repeat the method returns
// false and leaves the units behind it out of the index. It also returns false without runtime
// data, and true for a system without groups.
bool TVClass_VUnitSystem::BuildUnitIndex() {
  // Comes before the early returns, so cached results never outlive a rebuild, even one that
  // fails.
  ClearConversionCache();
  if (!FUnitDict) return false;
  FUnitDict->clear();
  const TVClass_VUnitSystem_UnitsGroups* groups = UnitGroups();
  if (!groups) return true;
  for (qint32 g = 0; g < groups->Count(); ++g) {
    const TVClass_VUnitSystem_UnitsGroup* group = groups->Group(g);
    const TVClass_VUnitSystem_Units* units = group ? group->Units() : nullptr;
    if (!units) continue;
    for (qint32 u = 0; u < units->Count(); ++u) {
      TVClass_VUnitSystem_Unit* unit = units->Unit(u);
      const TVClass_LocalizeStrings* symbols = unit ? unit->SymbolLocalizeStrings() : nullptr;
      if (!symbols) continue;
      for (TResourceLanguage lang : {gstr_german, gstr_russian}) {
        const QString symbol = symbols->GetString(lang);
        if (symbol.isEmpty()) continue;
        // The comparison is case-sensitive: "mm" and "Mm" are two different symbols.
        if (FUnitDict->contains(symbol)) return false;
        FUnitDict->insert(symbol, unit);
      }
    }
  }
  return true;
}

bool TVClass_VUnitSystem::HasUnitDefinitions() const {
  const TVClass_VUnitSystem_UnitsGroups* groups = UnitGroups();
  return groups && groups->Count() > 0;
}

// The returned unit belongs to its collection. Null means that the symbol is not indexed or that
// there is no index at all.
TVClass_VUnitSystem_Unit* TVClass_VUnitSystem::FindUnit(const QString& ASymbol) const {
  if (!FUnitDict) return nullptr;
  return FUnitDict->value(ASymbol, nullptr);
}

// The German and the Russian symbol of one unit count as the same. Two unknown symbols do not,
// even if their texts are equal.
bool TVClass_VUnitSystem::SameUnit(const QString& AUnit1, const QString& AUnit2) const {
  const TVClass_VUnitSystem_Unit* u = FindUnit(AUnit1);
  return u && u == FindUnit(AUnit2);
}

// Finds the group through the unit's parents, so it works only for indexed symbols.
TVClass_VUnitSystem_UnitsGroup* TVClass_VUnitSystem::GetUnitsGroup(const QString& AUnitSymbol) const {
  const TVClass_VUnitSystem_Unit* unit = FindUnit(AUnitSymbol);
  if (!unit) return nullptr;
  return static_cast<TVClass_VUnitSystem_UnitsGroup*>(
      unit->GetParentClass(TVClass_VUnitSystem_UnitsGroup::StaticClass()));
}

QString TVClass_VUnitSystem::GetUnitsGroupName(const QString& AUnitSymbol) const {
  const TVClass_VUnitSystem_UnitsGroup* group = GetUnitsGroup(AUnitSymbol);
  return group ? group->GetUserClassName() : QString();
}

// A symbol that is not indexed comes back unchanged, which lets callers display units the system
// doesn't know.
QString TVClass_VUnitSystem::GetUnitSymbolShortname(const QString& ASymbol,
                                                    TBuildLocalizeStringType AType,
                                                    TResourceLanguage ALanguage) const {
  const TVClass_VUnitSystem_Unit* unit = FindUnit(ASymbol);
  return unit ? unit->UnitShortName(AType, ALanguage) : ASymbol;
}

QString TVClass_VUnitSystem::GetUnitSymbolLongname(const QString& ASymbol,
                                                   TBuildLocalizeStringType AType,
                                                   TResourceLanguage ALanguage) const {
  const TVClass_VUnitSystem_Unit* unit = FindUnit(ASymbol);
  return unit ? unit->UnitLongName(AType, ALanguage) : ASymbol;
}

// True means that the unit exists, not that it has an expression: a base unit may answer true with
// an empty text. Expression is left alone when the unit is unknown.
bool TVClass_VUnitSystem::FindExpression(const QString& Name, QString& Expression) const {
  const TVClass_VUnitSystem_Unit* unit = FindUnit(Name);
  if (!unit) return false;
  Expression = unit->Expression();
  return true;
}

void TVClass_VUnitSystem::ClearConversionCache() const {
  std::lock_guard<std::mutex> lock(FConversionCacheLock);
  FConversionCache.clear();
}

// Looks in the cache first and computes only on a miss. The key is ordered, so m to km and km to m
// are separate entries. The cache holds offset and factor as plain numbers, and on a hit the
// caller gets a constant of its own, which it may keep after the cache is cleared.
bool TVClass_VUnitSystem::SearchConversion(const QString& ASource, const QString& ADestination,
                                           std::unique_ptr<TAffineConstant>& AAffine,
                                           TUnitConversionProtocol& AProtocol) const {
  const QPair<QString, QString> key(ASource, ADestination);
  {
    std::lock_guard<std::mutex> lock(FConversionCacheLock);
    const auto it = FConversionCache.constFind(key);
    if (it != FConversionCache.constEnd()) {
      AProtocol = it->Protocol;
      // Failures are cached as well, so a hopeless pair is searched only once; the caller then
      // gets null.
      AAffine.reset(it->Found ? new TAffineConstant(it->Offset, it->Factor) : nullptr);
      return it->Found;
    }
  }
  TCachedConversion entry;
  // Runs without the lock, so a long search doesn't hold up other threads reading the cache. Two
  // threads may compute the same pair at once; the later insert then replaces the earlier one.
  entry.Found = FindConversion(this, ASource, ADestination, AAffine, AProtocol);
  entry.Protocol = AProtocol;
  // The constant is read only after a success.
  if (entry.Found) {
    entry.Offset = AAffine->Offset();
    entry.Factor = AAffine->Factor();
  }
  std::lock_guard<std::mutex> lock(FConversionCacheLock);
  FConversionCache.insert(key, entry);
  return entry.Found;
}

bool TVClass_VUnitSystem::SearchConversion(const QString& ASource, const QString& ADestination,
                                           std::unique_ptr<TAffineConstant>& AAffine) const {
  TUnitConversionProtocol protocol;
  return SearchConversion(ASource, ADestination, AAffine, protocol);
}

bool TVClass_VUnitSystem::IsConvertable(const QString& ASourceUnit,
                                        const QString& ADestinationUnit) const {
  std::unique_ptr<TAffineConstant> affine;
  return IsConvertable(ASourceUnit, ADestinationUnit, affine);
}

bool TVClass_VUnitSystem::IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit,
                                        std::unique_ptr<TAffineConstant>& AAffineConstant) const {
  // Cleared before any return, so a constant from an earlier call can't be mistaken for a result.
  // Empty unit names are refused before the search and leave no cache entry.
  AAffineConstant.reset();
  if (ASourceUnit.isEmpty() || ADestinationUnit.isEmpty()) return false;
  return SearchConversion(ASourceUnit, ADestinationUnit, AAffineConstant);
}

// False covers two cases: the units can't be converted, or the conversion changes nothing. The
// constant is null in both, and set whenever the answer is true. A caller that must tell the two
// apart needs IsConvertable.
bool TVClass_VUnitSystem::NeedTransformation(const QString& ASourceUnit,
                                             const QString& ADestinationUnit,
                                             std::unique_ptr<TAffineConstant>& AAffineConstant) const {
  if (!IsConvertable(ASourceUnit, ADestinationUnit, AAffineConstant)) return false;
  if (AAffineConstant->HasTransformation()) return true;
  AAffineConstant.reset();
  return false;
}

// Also reports the protocol of the search, which IsConvertable drops. The result is null whenever
// AFactorFounded is false. With an empty unit name no search takes place and AProtocol keeps its
// content.
std::unique_ptr<TAffineConstant> TVClass_VUnitSystem::GetConversionFactor(
    const QString& ASourceUnit, const QString& ADestinationUnit, bool& AFactorFounded,
    TUnitConversionProtocol& AProtocol) const {
  std::unique_ptr<TAffineConstant> affine;
  AFactorFounded = !ASourceUnit.isEmpty() && !ADestinationUnit.isEmpty() &&
                   SearchConversion(ASourceUnit, ADestinationUnit, affine, AProtocol);
  if (!AFactorFounded) affine.reset();
  return affine;
}

// On failure ATargetValue keeps its old value, which the text variant below relies on.
bool TVClass_VUnitSystem::Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
                                  double ASourceValue, double& ATargetValue) const {
  std::unique_ptr<TAffineConstant> affine;
  if (!IsConvertable(ASourceUnit, ADestinationUnit, affine)) return false;
  ATargetValue = affine->Transform(ASourceValue);
  return true;
}

bool TVClass_VUnitSystem::Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
                                  const QString& ASourceValue, QString& ATargetValue) const {
  // A failed conversion leaves the target text as it was.
  double target = StrParseFloat(ATargetValue);
  if (!Convert(ASourceUnit, ADestinationUnit, StrParseFloat(ASourceValue), target)) return false;
  ATargetValue = StrFormatFloatShort(target);
  return true;
}

// Offers units from the reference unit's own group only. Convertibility is tested with the German
// symbol, while the list shows the symbol in the requested form and carries the unit as the
// entry's object. Entries are appended, and an unknown reference unit adds none.
void TVClass_VUnitSystem::GetConvertibleUnits(TVardokStringList& AList,
                                              const QString& AReferenceUnit,
                                              TBuildLocalizeStringType AType,
                                              TResourceLanguage ALanguage) const {
  const TVClass_VUnitSystem_UnitsGroup* group = GetUnitsGroup(AReferenceUnit);
  const TVClass_VUnitSystem_Units* units = group ? group->Units() : nullptr;
  if (!units) return;
  for (qint32 i = 0; i < units->Count(); ++i) {
    TVClass_VUnitSystem_Unit* unit = units->Unit(i);
    if (!unit) continue;
    if (IsConvertable(AReferenceUnit, unit->UnitShortName()))
      AList.Add(unit->UnitShortName(AType, ALanguage), unit);
  }
}

// Adapts the number of decimals so that a converted value keeps about the precision of the source.
// A factor of 1000 takes three decimals away, turning 4 into 1; a factor of 0.001 adds three,
// turning 1 into 4. Factors between 0.1 and 10, and units that need no transformation, leave the
// number as it is apart from the final limits.
qint32 TVClass_VUnitSystem::GetDestinationDecimals(const QString& ASourceUnit,
                                                   const QString& ADestinationUnit,
                                                   qint32 ASourceDecimals) const {
  qint32 d = ASourceDecimals;
  std::unique_ptr<TAffineConstant> affine;
  if (NeedTransformation(ASourceUnit, ADestinationUnit, affine)) {
    const double f = affine->Factor();
    // An infinite factor has no digits to count; it matches neither branch and leaves the decimals
    // unchanged.
    if (f >= 10.0 && std::isfinite(f)) {
      // The digits of the whole factor, also beyond the 64-bit range.
      const QString digits = QString::number(std::nearbyint(f), 'f', 0);
      // One less than the digit count is the power of ten: 1000 has four digits and gives 3, and
      // 12.5 is rounded to two digits and gives 1.
      d -= static_cast<qint32>(digits.size()) - 1;
    } else if (f <= 0.1) {
      const QString text = StrFormatFloatShort(f);
      const qsizetype dot = text.indexOf(QLatin1Char('.'));
      qint32 zeros = 0;
      if (dot >= 0)
        for (qsizetype i = dot + 1; i < text.size() && text.at(i) == QLatin1Char('0'); ++i) ++zeros;
      // The zeros right after the point plus one: 0.001 has two such zeros and adds 3, while 0.1
      // has none and adds 1.
      d += zeros + 1;
    }
  }
  // Two source decimals with a factor of 1000 would give -1; the limit makes that 0.
  return qBound(0, d, 15);
}

void TVClass_VUnitSystem::DoSort() {
  TVClass_VUnitSystem_UnitsGroups* groups = UnitGroups();
  if (!groups) return;
  groups->SortUp(false);
  for (qint32 g = 0; g < groups->Count(); ++g)
    if (TVClass_VUnitSystem_UnitsGroup* group = groups->Group(g))
      if (TVClass_VUnitSystem_Units* units = group->Units()) units->SortUp(false);
}

// Appends three entries per match, in the order group name, unit name, symbol, so the list has to
// be read in steps of three. A unit whose symbols match in two languages appears twice. The search
// is for a case-sensitive part of the symbol.
void TVClass_VUnitSystem::FindUnits(const QString& ASearchString, QStringList& AList) const {
  const TVClass_VUnitSystem_UnitsGroups* groups = UnitGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const TVClass_VUnitSystem_UnitsGroup* group = groups->Group(g);
    const TVClass_VUnitSystem_Units* units = group ? group->Units() : nullptr;
    for (qint32 u = 0; units && u < units->Count(); ++u) {
      const TVClass_VUnitSystem_Unit* unit = units->Unit(u);
      const TVClass_LocalizeStrings* symbols = unit ? unit->SymbolLocalizeStrings() : nullptr;
      if (!symbols) continue;
      for (int l = gstr_german; l <= gstr_lithuanian; ++l) {
        const QString symbol = symbols->GetString(static_cast<TResourceLanguage>(l));
        if (symbol.isEmpty() || !symbol.contains(ASearchString)) continue;
        // The group name is looked up through the index, so it is empty for a symbol that is not
        // indexed.
        AList << GetUnitsGroupName(symbol) << unit->GetUserClassName() << symbol;
      }
    }
  }
}

// Converts the value 1 from each unit to each other unit of its group and writes the results as a
// table. A group of three units gives six lines, one for each ordered pair. The lines are returned
// as well as saved.
QStringList TVClass_VUnitSystem::Test_Units(const QString& AFileName) const {
  QStringList lines{QStringLiteral("Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;")};
  const TVClass_VUnitSystem_UnitsGroups* groups = UnitGroups();
  for (qint32 g = 0; groups && g < groups->Count(); ++g) {
    const TVClass_VUnitSystem_UnitsGroup* group = groups->Group(g);
    const TVClass_VUnitSystem_Units* units = group->Units();
    // Names and formulas of the unit file are cells of a spreadsheet here, never its formulas,
    // each one cell of its line.
    const auto cell = [](const QString& AText) { return StrCSVCell(AText, u';'); };
    const auto symbolOf = [&cell](const TVClass_VUnitSystem_Unit* U) {
      return cell(U->UnitShortName(BuildLocalizeUIString, gstr_automatic));
    };
    for (qint32 j = 0; j < units->Count(); ++j) {
      const TVClass_VUnitSystem_Unit* source = units->Unit(j);
      const QString head = cell(group->GetUserClassName()) + QLatin1Char(';') + symbolOf(source) + QLatin1Char(';') +
                           cell(source->Expression()) + QLatin1Char(';');
      // A unit alone in its group has no partner; a line with empty target cells still makes it
      // appear in the table.
      if (units->Count() == 1) lines.append(head + QStringLiteral(";;"));
      for (qint32 k = 0; k < units->Count(); ++k) {
        if (k == j) continue;
        const TVClass_VUnitSystem_Unit* dest = units->Unit(k);
        double value = 0.0;
        // Converts by German symbol although the cells show the symbol for the user interface. A
        // pair that can't be converted stays in the table, marked as failed.
        const QString result = Convert(source->UnitShortName(), dest->UnitShortName(), 1.0, value)
                                   ? cell(StrFormatFloatLocale(value))
                                   : QStringLiteral("FAILED");
        lines.append(head + symbolOf(dest) + QLatin1Char(';') + cell(dest->Expression()) + QLatin1Char(';') + result);
      }
    }
  }
  // Without a file name the table goes into the program's own folder.
  const QString file = AFileName.isEmpty()
                           ? QCoreApplication::applicationDirPath() + QStringLiteral("/UnitsTest.csv")
                           : AFileName;
  StrSaveToFileUTF8(file, lines.join(QStringLiteral("\r\n")));
  return lines;
}

// ---- The global instance ------------------------------------------------------------------

void CreateVardokUnitSystem(const QString& AConfigFolder) {
  // Replaces and frees an existing instance, so unit pointers taken from it become invalid.
  // Without a configuration folder the function ends here, with no file, download or built-in
  // definitions applied.
  VardokUnitSystem = TVClass_VUnitSystem::CreateGlobal();
  if (AConfigFolder.isEmpty()) return;
  const QString fileName = FindFileIgnoreCase(AConfigFolder + QLatin1Char('/') +
                                              QString::fromUtf16(UnitConversionFileName));
  // An existing file takes precedence: neither the download nor the built-in definitions are then
  // used, so the definitions kept in it are not overwritten.
  if (QFileInfo(fileName).isFile()) {
    VardokUnitSystem->LoadVardokClassFromFile(fileName, true);
    return;
  }
  // The download is tried only when an endpoint is configured; if it fails, the built-in
  // definitions below take over.
  if (!UnitDefinitionsEndpoint().isEmpty() && TryDownloadAndSave(*VardokUnitSystem, AConfigFolder)) return;
  // Offline: the built-in definitions, kept in the folder from now on.
  FillDefaultUnitSystem(*VardokUnitSystem);
  // A folder that can't be written to must not prevent the start. The definitions are already in
  // memory, and since no file was stored, the next start goes through the same steps again.
  try {
    VardokUnitSystem->SaveVardokClassToFile(AConfigFolder + QLatin1Char('/') +
                                            QString::fromUtf16(UnitConversionFileName));
  } catch (const std::exception& e) {
    qWarning("Unit definitions not saved: %s", e.what());
  }
}

void FreeVardokUnitSystem() { VardokUnitSystem.reset(); }
