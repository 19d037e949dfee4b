#pragma once
// The sections of the main ini file "VARDOK.INI": one model object per section, each
// reading its keys into plain fields (defaults first, then ReadFromVardokIni), and the
// data-sequence calculations offered by the root section "DataSequenceCalculation".
//
// Secrets: SystemPassword and GoogleAPIKey are held only in memory; nothing here writes,
// logs or exports them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/persistent/tv_vardok.h"

class TExtIniFile;

// The name=value lines of one section in file order (empty for a missing section).
QStringList ReadIniSectionLines(TExtIniFile& Ini, const QString& Section);

// ---- Section "System" ---------------------------------------------------------------------
class TVClass_VardokConfigSystem : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigSystem, TV_Vardok)

 public:
  void ReadFromVardokIni(TExtIniFile& Ini);

  // Folders: texts ending with "/" once set.
  // The program-data folder; the application folder while none is set.
  QString ProgramDataFolder() const;
  void SetProgramDataFolder(const QString& Folder);
  QString ApplicationFolder() const { return FApplicationFolder; }
  void SetApplicationFolder(const QString& Folder);
  QString SyslibFolder() const { return FSyslibFolder; }
  void SetSyslibFolder(const QString& Folder) { FSyslibFolder = Folder; }

  // The names of the folders below the program-data folder that hold the program's own
  // data (system library, configuration, databases, portal, layouts, query definitions,
  // sources, pictures, plugins, maps, updates, shuttles, log), in upper case where the
  // program spells them so; they are matched without regard to case.
  static const QStringList& DataFolderNames();

  // Standard sub-folders and files of the program-data folder. Nothing is created; an
  // existing folder or file whose name differs only in case is answered instead.
  QString LayoutFolder() const { return SubFolder(QStringLiteral("LAYOUTS")); }
  QString QueryDefFolder() const { return SubFolder(QStringLiteral("QUERYDEF")); }
  QString SourceFolder() const { return SubFolder(QStringLiteral("SOURCE")); }
  QString CGMLibFolder() const { return SubFolder(QStringLiteral("CGMLIB")); }
  QString ConfigFolder() const { return SubFolder(QStringLiteral("CONFIG")); }
  QString PluginFolder() const { return SubFolder(QStringLiteral("PLUGIN")); }
  QString PortalFolder() const { return SubFolder(QStringLiteral("PORTAL")); }
  QString WebSitesFolder() const { return SubFolder(QStringLiteral("PORTAL/WEBSITES")); }
  QString WebTemplatesFolder() const { return SubFolder(QStringLiteral("PORTAL/TEMPLATES")); }
  QString SRTMCacheFolder() const { return SubFolder(QStringLiteral("VORE/SRTMCACHE")); }
  QString VORELayoutFolder() const { return SubFolder(QStringLiteral("VORE/LAYOUTS")); }
  QString MxDatabasesFolder() const { return SubFolder(QStringLiteral("databases")); }
  QString UpdateFolder() const { return SubFolder(QStringLiteral("UPDATE")); }
  QString UpdateShuttleFolder() const { return SubFolder(QStringLiteral("UPDATESHUTTLE")); }
  QString ShuttleFolder() const { return SubFolder(QStringLiteral("SHUTTLE")); }
  QString XMLTemplateFile() const { return ConfigFile(QStringLiteral("XMLTemplates.vxc")); }
  QString GrainConfFile() const { return ConfigFile(QStringLiteral("GrainConf.vxc")); }
  QString VardokGrainConfFile() const { return GrainConfFile(); }
  QString HaldenConfFile() const { return ConfigFile(QStringLiteral("HaldenConfig.set")); }
  QString UsersAndGroupsConfFile() const { return ConfigFile(QStringLiteral("UsersAndGroups.set")); }
  QString MethodRestrictionConfig() const {
    return ConfigFile(QStringLiteral("MethodRestrictions.set"));
  }
  QString SEP3ConvConf() const { return ConfigFile(QStringLiteral("ABDBSEP3.CNV")); }
  QString SurferTemplateFile() const {
    return ConfigFile(QStringLiteral("InterpolationTemplates.set"));
  }

  // Settings of the section.
  bool SystemEdit() const { return FSystemEdit; }
  void SetSystemEdit(bool V) { FSystemEdit = V; }
  QString SystemPassword() const { return FSystemPassword; }
  void SetSystemPassword(const QString& V) { FSystemPassword = V; }
  bool SystemPasswordOK() const { return FSystemPasswordOK; }
  QString ExecuteFolder() const { return FExecuteFolder; }
  QString SystemLayoutList() const { return FSystemLayoutList; }
  bool ComServerPlugins() const { return FComServerPlugins; }
  bool ChangeUGLGUID() const { return FChangeUGLGUID; }
  bool EditHaldenConfig() const { return FEditHaldenConfig; }
  QString InstallSource() const { return FInstallSource; }
  quint16 LongHelpShortCut() const { return FLongHelpShortCut; }
  bool UseOnlineUpdate() const { return FUseOnlineUpdate; }
  bool UserInterfaceEffects() const { return FUserInterfaceEffects; }
  QString GoogleAPIKey() const { return FGoogleAPIKey; }
  bool MxSDCard() const { return FMxSDCard; }
  void SetMxSDCard(bool V) { FMxSDCard = V; }

  // Whether the file name is the system layout list (key "SysGLL"), ignoring case.
  bool FileIsSystemLayoutList(const QString& FileName) const;
  // Unlocks system objects: SystemEdit and SystemPasswordOK become true.
  void FreeLookSysObjects();

  // "F1" .. "F12" as key codes 112 .. 123; anything else leaves Current.
  static quint16 ReadLongHelpShortCut(const QString& Value, quint16 Current);

 private:
  QString SubFolder(const QString& RelativeFolder) const;
  QString ConfigFile(const QString& Name) const;

  QString FProgramDataFolder;
  QString FApplicationFolder;
  QString FSyslibFolder;
  bool FSystemEdit = true;
  QString FSystemPassword;
  bool FSystemPasswordOK = false;
  QString FExecuteFolder;
  QString FSystemLayoutList;
  bool FComServerPlugins = false;
  bool FChangeUGLGUID = false;
  bool FEditHaldenConfig = false;
  QString FInstallSource;
  quint16 FLongHelpShortCut = 112;
  bool FUseOnlineUpdate = false;
  bool FUserInterfaceEffects = true;
  QString FGoogleAPIKey;
  bool FMxSDCard = false;
};

// ---- Section "Database" -------------------------------------------------------------------
class TVClass_VardokConfigDatabase : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigDatabase, TV_Vardok)

 public:
  void ReadFromVardokIni(TExtIniFile& Ini);

  QString DefaultDatabase() const { return FDefaultDatabase; }
  bool AutoSave() const { return FAutoSave; }
  bool AutoCalcTK25() const { return FAutoCalcTK25; }
  bool AutoCalcTK25SetFalse() const { return FAutoCalcTK25SetFalse; }
  bool CheckLastLayerDepth() const { return FCheckLastLayerDepth; }
  bool UserDatabases() const { return FUserDatabases; }
  bool GeotechnicalProjectDialog() const { return FGeotechnicalProjectDialog; }
  void SetGeotechnicalProjectDialog(bool V) { FGeotechnicalProjectDialog = V; }
  bool GroundDescriptionUnitSymbol() const { return FGroundDescriptionUnitSymbol; }
  qint32 QueryMesEditCount() const { return FQueryMesEditCount; }
  bool UseG78() const { return FUseG78; }
  void SetUseG78(bool V) { FUseG78 = V; }
  bool IgnoreDefaultDatabase() const { return FIgnoreDefaultDatabase; }
  void SetIgnoreDefaultDatabase(bool V) { FIgnoreDefaultDatabase = V; }

 private:
  QString FDefaultDatabase;
  bool FAutoSave = true;
  bool FAutoCalcTK25 = false;
  bool FAutoCalcTK25SetFalse = false;
  bool FCheckLastLayerDepth = false;
  bool FUserDatabases = true;
  bool FGeotechnicalProjectDialog = false;
  bool FGroundDescriptionUnitSymbol = false;
  qint32 FQueryMesEditCount = 0;
  bool FUseG78 = true;
  bool FIgnoreDefaultDatabase = false;
};

// ---- Sections "SpecialFunctions" and "ROSQ_WFM" ---------------------------------------------
// The settings of the street and address services of the Tavel network installation.
struct TTavelSettings {
  QString StreetListURL;
  QString AddressListURL;
  QString StreetsXMLToDatasetFile;
  QString StreetsDatasetToXMLFile;
  QString AddressesXMLToDatasetFile;
  QString AddressesDatasetToXMLFile;
  // The installation's two databases that take its measurement import, in upper case;
  // keys left empty name none.
  QStringList MeasurementDatabases;
};

class TVClass_VardokConfigSpecialFunctions : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigSpecialFunctions, TV_Vardok)

 public:
  void ReadFromVardokIni(TExtIniFile& Ini);
  // The six Tavel keys; the four transformation files through the root macro of the
  // program-data folder.
  void ReadTavelSettings(TExtIniFile& Ini, const QString& ProgramDataFolder);

  // Customer network installations, in reading order.
  bool NetworkALB() const { return FNetworkALB; }
  bool NetworkTavel() const { return FNetworkTavel; }
  bool NetworkBOR() const { return FNetworkBOR; }
  bool NetworkCEM() const { return FNetworkCEM; }
  bool NetworkDRA() const { return FNetworkDRA; }
  bool NetworkELM() const { return FNetworkELM; }
  bool NetworkFOR() const { return FNetworkFOR; }
  bool Orvenstad() const { return FOrvenstad; }
  bool NetworkWUMP() const { return FNetworkWUMP; }
  bool NetworkGRA() const { return FNetworkGRA; }
  bool NetworkDROSK() const { return FNetworkDROSK; }
  QString PELKAGetHoehe() const { return FPELKAGetHoehe; }
  QString PELKAGetGemarkung() const { return FPELKAGetGemarkung; }
  bool NetworkPELKA() const { return FNetworkPELKA; }
  bool NetworkKRU() const { return FNetworkKRU; }
  bool NetworkLIN() const { return FNetworkLIN; }
  bool ConvertSep2Mirt() const { return FConvertSep2Mirt; }
  bool LaborSolution() const { return FLaborSolution; }
  bool DBSep3Convert() const { return FDBSep3Convert; }
  bool ObjectCompare() const { return FObjectCompare; }
  bool SF_FormulaExceptions() const { return FSF_FormulaExceptions; }
  QString ROSQ_WFM_FireDACConnection() const { return FROSQ_WFM_FireDACConnection; }
  QString ROSQ_WFM_Procedure() const { return FROSQ_WFM_Procedure; }
  // True when one of the installations BOR, CEM or DRA is set: the object-manager tree
  // offers the import of external data.
  bool ExternalDataImport() const { return FNetworkBOR || FNetworkCEM || FNetworkDRA; }
  const TTavelSettings& TavelSettings() const { return FTavelSettings; }

 private:
  bool FNetworkALB = false;
  bool FNetworkTavel = false;
  bool FNetworkBOR = false;
  bool FNetworkCEM = false;
  bool FNetworkDRA = false;
  bool FNetworkELM = false;
  bool FNetworkFOR = false;
  bool FOrvenstad = false;
  bool FNetworkWUMP = false;
  bool FNetworkGRA = false;
  bool FNetworkDROSK = false;
  QString FPELKAGetHoehe;
  QString FPELKAGetGemarkung;
  bool FNetworkPELKA = false;
  bool FNetworkKRU = false;
  bool FNetworkLIN = false;
  bool FConvertSep2Mirt = false;
  bool FLaborSolution = false;
  bool FDBSep3Convert = false;
  bool FObjectCompare = false;
  bool FSF_FormulaExceptions = false;
  QString FROSQ_WFM_FireDACConnection;
  QString FROSQ_WFM_Procedure;
  TTavelSettings FTavelSettings;
};

// ---- Section "DictionaryEdit" ---------------------------------------------------------------
class TVClass_VardokConfigDictionaryEdit : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigDictionaryEdit, TV_Vardok)

 public:
  // Keeps the descriptions of the dictionaries the login user may edit.
  void ReadFromVardokIni(TExtIniFile& Ini);
  // The same for the lines "description=user, user, ..." and the user name given.
  void ReadDictionaryLines(const QStringList& Lines, const QString& UserName);
  bool CanEditDictionary(const QString& DictionaryDescription) const;

 private:
  QStringList Dictionaries;
};

// ---- Section "InputCategories" --------------------------------------------------------------
class TVClass_VardokConfigInputCategories : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfigInputCategories, TV_Vardok)

 public:
  void ReadFromVardokIni(TExtIniFile& Ini);
  // The input category of the object-type description; empty when none.
  QString ObjectTypeInputCategory(const QString& ObjectTypeDescription) const;

 private:
  QStringList Categories;
};

// ---- Data-sequence calculations ---------------------------------------------------------------
enum TDataseqCalculationType : quint8 { tdsct_layout = 0, tdsct_formula = 1 };

class TVClass_DataseqCalculation : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataseqCalculation, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_DataseqCalculation)

 public:
  void InitProperties() override;
  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TDataseqCalculationType CalculationType() const {
    return static_cast<TDataseqCalculationType>(GetPVByte(2));
  }
  void SetCalculationType(TDataseqCalculationType V) { SetPVByte(2, V); }
  // A formula without its "$" and ">DS:" marks; a layout's file name without extension.
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
};

class TVClass_DataseqCalculations : public TV_Vardok {
  VARDOK_CLASS(TVClass_DataseqCalculations, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  // One item per value in file order: a value with ".VLO" is a layout (macro replaced by
  // the program-data folder), any other a formula.
  void ReadDataseqCalculations(const QStringList& Values, const QString& ProgramDataFolder);
};
