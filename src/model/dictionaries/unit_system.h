#pragma once
// The unit-conversion system: a tree of unit groups, each holding units with a
// name per language, a German and a Russian symbol and a definition text in the
// unit language (unit_system_nodes.h). An index from symbol text to unit serves
// the look-ups and the expression engine. One instance is global; it is stored
// in "VARDOKUNITCONVERSION.SYS" in the configuration folder.

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <mutex>

#include "framework/classes/localize_strings.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "framework/persistent/tv_vardok.h"

class TVardokStringList;
class TVClass_VUnitSystem_UnitsGroup;

class TVClass_VUnitSystem_Unit : public TV_Vardok {
  VARDOK_CLASS(TVClass_VUnitSystem_Unit, TV_Vardok)

 public:
  void InitProperties() override;
  // Only the German and the Russian symbol are kept.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  TVardokVariant GetSortValue() const override;
  // Editors offer only German and Russian for the symbols.
  void GetEditResourceLanguages(TV_Vardok* AFrameClass, TResourceLanguages& EditLanguages) override;
  // A German symbol is required; a unit without definition must be a base unit.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_LocalizeStrings* NameLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(1);
  }
  TVClass_LocalizeStrings* SymbolLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(2);
  }
  // The definition; empty for a base unit.
  QString Expression() const { return GetPVString(3); }
  void SetExpression(const QString& V) { SetPVString(3, V); }

  QString UnitShortName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  // The German symbol.
  QString UnitShortName() const;
  QString UnitLongName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
};

class TVClass_VUnitSystem_Units : public TV_Vardok {
  VARDOK_CLASS(TVClass_VUnitSystem_Units, TV_Vardok)

 public:
  void InitProperties() override;
  // Sorts the units (case-sensitive).
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 401; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VUnitSystem_Unit* Unit(qint32 Index) const;
};

class TVClass_VUnitSystem_UnitsGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_VUnitSystem_UnitsGroup, TV_Vardok)

 public:
  void InitProperties() override;
  // The name in the interface language.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 509; }
  TVardokVariant GetSortValue() const override;

  TVClass_LocalizeStrings* NameLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(1);
  }
  TVClass_VUnitSystem_Units* Units() const { return GetObjectAs<TVClass_VUnitSystem_Units>(2); }
  bool Invisible() const { return GetPVBoolean(3); }
  void SetInvisible(bool V) { SetPVBoolean(3, V); }
};

class TVClass_VUnitSystem_UnitsGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_VUnitSystem_UnitsGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VUnitSystem_UnitsGroup* Group(qint32 Index) const;
};

class TVClass_VUnitSystem : public TV_Vardok, public IVardokStream, public SymbolSource {
  VARDOK_CLASS(TVClass_VUnitSystem, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // Rebuilds the symbol index.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 385; }
  void BeforeConnectFrame() override { BuildUnitIndex(); }
  // A unit whose symbol is already in use is refused.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_VUnitSystem_UnitsGroups* UnitGroups() const {
    return GetObjectAs<TVClass_VUnitSystem_UnitsGroups>(1);
  }
  quint32 Version() const { return GetPVWord32(2); }
  void SetVersion(quint32 V) { SetPVWord32(2, V); }

  // Indexes the German, then the Russian symbol of every unit, group by group.
  // A symbol met twice stops the build: false, the later units stay unindexed.
  bool BuildUnitIndex();
  bool HasUnitDefinitions() const;

  // ---- Look-up (symbols are matched exactly) ----
  TVClass_VUnitSystem_Unit* FindUnit(const QString& ASymbol) const;
  bool UnitExist(const QString& ASymbol) const { return FindUnit(ASymbol) != nullptr; }
  // Both symbols give the same unit (false when the first is unknown).
  bool SameUnit(const QString& AUnit1, const QString& AUnit2) const;
  TVClass_VUnitSystem_UnitsGroup* GetUnitsGroup(const QString& AUnitSymbol) const;
  QString GetUnitsGroupName(const QString& AUnitSymbol) const;
  // The unit's symbol or name text; the symbol itself when unknown.
  QString GetUnitSymbolShortname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                 TResourceLanguage ALanguage) const;
  QString GetUnitSymbolLongname(const QString& ASymbol, TBuildLocalizeStringType AType,
                                TResourceLanguage ALanguage) const;

  // ---- SymbolSource ----
  bool IsSymbol(const QString& Name) const override { return UnitExist(Name); }
  bool FindExpression(const QString& Name, QString& Expression) const override;

  // ---- Conversion ----
  bool SearchConversion(const QString& ASource, const QString& ADestination,
                        std::unique_ptr<TAffineConstant>& AAffine,
                        TUnitConversionProtocol& AProtocol) const;
  bool SearchConversion(const QString& ASource, const QString& ADestination,
                        std::unique_ptr<TAffineConstant>& AAffine) const;
  // Both texts given and a conversion exists.
  bool IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit) const;
  bool IsConvertable(const QString& ASourceUnit, const QString& ADestinationUnit,
                     std::unique_ptr<TAffineConstant>& AAffineConstant) const;
  // A conversion exists and changes values; an identity conversion gives false and nil.
  bool NeedTransformation(const QString& ASourceUnit, const QString& ADestinationUnit,
                          std::unique_ptr<TAffineConstant>& AAffineConstant) const;
  // The conversion (owned by the caller) and true; nil and false when either
  // text is empty or there is none.
  std::unique_ptr<TAffineConstant> GetConversionFactor(const QString& ASourceUnit,
                                                       const QString& ADestinationUnit,
                                                       bool& AFactorFounded,
                                                       TUnitConversionProtocol& AProtocol) const;
  // False, and the target untouched, when there is no conversion.
  bool Convert(const QString& ASourceUnit, const QString& ADestinationUnit, double ASourceValue,
               double& ATargetValue) const;
  // The text is read with "," or "." as separator and the result written back as a
  // short number text; a failed conversion leaves the target text as it was.
  bool Convert(const QString& ASourceUnit, const QString& ADestinationUnit,
               const QString& ASourceValue, QString& ATargetValue) const;
  // Every unit of the reference unit's group that it converts to (itself too), as
  // its symbol with the unit as object.
  void GetConvertibleUnits(TVardokStringList& AList, const QString& AReferenceUnit,
                           TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  // The decimals that keep the precision of a converted value, 0 to 15.
  qint32 GetDestinationDecimals(const QString& ASourceUnit, const QString& ADestinationUnit,
                                qint32 ASourceDecimals) const;

  // Sorts the groups by name, then the units of every group.
  void DoSort();
  // For every group, unit and language whose symbol contains ASearchString
  // (case-sensitive), three lines: the group name, the unit's name, the symbol.
  void FindUnits(const QString& ASearchString, QStringList& AList) const;
  // Every pairwise conversion within each group, as ";"-separated lines with a
  // header line; saved as UTF-8 to AFileName ("UnitsTest.csv" beside the
  // program when empty). Answers the lines.
  QStringList Test_Units(const QString& AFileName = QString()) const;

  // Forgets the conversions found so far (also done by every index rebuild).
  void ClearConversionCache() const;

 private:
  struct TCachedConversion {
    bool Found = false;
    double Offset = 0.0;
    double Factor = 1.0;
    TUnitConversionProtocol Protocol;
  };
  std::unique_ptr<QHash<QString, TVClass_VUnitSystem_Unit*>> FUnitDict;
  // Conversions per pair of unit texts; parsing and normalising both texts is
  // the costly part of every conversion.
  mutable QHash<QPair<QString, QString>, TCachedConversion> FConversionCache;
  mutable std::mutex FConversionCacheLock;
};

// The process-wide unit system, one of the global roots of core start; nil
// before it is created. Conversions without it find no units.
extern std::unique_ptr<TVClass_VUnitSystem> VardokUnitSystem;
// Creates it. Without a folder it stays empty. With one it loads
// "VARDOKUNITCONVERSION.SYS" from there; when that file is missing it is fetched
// from the update endpoint (when one is set) or else made from the built-in
// definitions, and saved there. A failed fetch is logged and start goes on.
void CreateVardokUnitSystem(const QString& AConfigFolder = QString());
void FreeVardokUnitSystem();

inline constexpr const char16_t* UnitConversionFileName = u"VARDOKUNITCONVERSION.SYS";

// The built-in unit definitions: SI base units and the usual units of length,
// area, volume, mass, time, temperature, pressure, concentration and more.
void FillDefaultUnitSystem(TVClass_VUnitSystem& ASystem);

// ---- Fetching the definitions ---------------------------------------------------------------

// The HTTPS address below which "/vardok/VARDOKUNITCONVERSION.SYS" is fetched;
// empty (the default) means no fetching.
void SetUnitDefinitionsEndpoint(const QString& AEndpoint);
QString UnitDefinitionsEndpoint();
// The most bytes a fetched file may have, and how long the fetch may take.
inline constexpr qint64 UnitDefinitionsMaxBytes = 8 * 1024 * 1024;
inline constexpr int UnitDefinitionsTimeoutMs = 30000;
// Fetches the file from the endpoint (HTTPS only, certificates verified, size
// and time capped); empty with AError set when that fails.
QByteArray FetchUnitDefinitions(QString& AError);
// Loads fetched bytes into a new unit system and checks it (stream header, at
// least one group, a complete symbol index, every unit valid). Raises when the
// bytes are no usable unit system; nothing else is touched.
std::unique_ptr<TVClass_VUnitSystem> LoadCheckedUnitSystem(const QByteArray& ABytes);
// Start-up without a file: fetch, check, take over and save to the folder.
// False (the failure logged) when anything of it fails; the system is then unchanged.
bool TryDownloadAndSave(TVClass_VUnitSystem& ASystem, const QString& AConfigFolder);
// The user's update: with a fetched system of a higher Version, saves it to the
// folder and takes it over; answers 5644 ("Update successful"), 8781 (up to
// date) or 0 when the fetch or check failed.
quint16 UserUpdateFile(TVClass_VUnitSystem& ASystem, const QString& AConfigFolder);
// Takes over a checked unit system (deep copy) when its Version is higher; the
// same answers as UserUpdateFile.
quint16 UpdateFromUnitSystem(TVClass_VUnitSystem& ASystem, const TVClass_VUnitSystem& ANew,
                             const QString& AConfigFolder);
