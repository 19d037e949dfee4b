#pragma once
// The configuration root: the one global object through which the system finds its
// folders and installation-wide settings. Core start creates it first and core stop
// frees it last.
//
// Folders: the application folder is the parent of the executable's folder; the
// program-data folder is the "-af" folder when it exists, else the application folder,
// and the key "ProgramData" of the section "System" of "VARDOK.INI" redirects it; the
// system-library folder is the key "SysPath", by default program data + "SYSLIB".

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/config/main_ini.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "framework/persistent/tv_vardok.h"

// What the command line asked for at start.
struct VARDOK_StartInfo {
  bool StartAsTray = false;
  QString AF_Folder;        // the existing "-af" folder with a trailing delimiter
  QString LoadGraphicFile;  // the last argument that names an existing file
  QString ExecuteMethod;    // the text after "-em"
  QString ApplicationEXE;   // the full path of the running executable
};

// The full path of the running executable.
QString ApplicationExeFile();
// Fills the record from the command line of the process.
void ParseStartArguments(VARDOK_StartInfo& Info);
// The same for the arguments given (the executable itself not among them).
void ParseStartArguments(VARDOK_StartInfo& Info, const QStringList& Arguments);
// The arguments that look like options ("-" first) but are none of "-ti", "-af" and
// "-em", in order; the program refuses to start with any of them.
QStringList UnknownStartOptions(const QStringList& Arguments);

class TVClass_VardokConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokConfig, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_VardokConfigSystem* ConfigSystem() const;
  TVClass_VardokConfigDatabase* ConfigDatabase() const;
  TVClass_VardokConfigSpecialFunctions* ConfigSpecialFunctions() const;
  TVClass_VardokConfigDictionaryEdit* ConfigDictionaryEdit() const;
  TVClass_VardokConfigInputCategories* ConfigInputCategories() const;

  // SetupProgramFolders, then the main ini file "VARDOK.INI" in the program-data folder
  // (found without regard to case).
  void SetupIniFileName(const QString& ProgramDataFolder);
  // The application folder and, from the argument or else "-af", the program-data folder.
  void SetupProgramFolders(const QString& ProgramDataFolder);
  // Opens the main ini file (a missing one reads empty) and reads every section.
  void LoadVardokIni();

  QString VardokIniFileName() const { return FVardokIniFileName; }
  // The folder of the running executable (not its parent), with a trailing delimiter.
  QString ExecuteFolder() const;
  QString SystemConfigFile() const;
  // The names (up to the first ".") of the "*.CON" files in the configuration folder,
  // refilled on every call.
  const QStringList& SystemDataBases();
  // Reads "SystemDataBasesGroups" again, in file order.
  void RefreshSystemDatabases();
  bool CanEditDictionary(const QString& DictionaryDescription) const;
  // Writes pending changes of the main ini file; the argument has no effect.
  void SaveVardokIniFile(const QString& FileName);
  void WriteString(const QString& Section, const QString& Ident, const QString& Value);

  // Run-time members read from the root's own sections.
  QStringList SystemDatabasesGroups;
  QStringList DBHiddenList;
  QStringList DatTypesOrder;
  QStringList TextMacros;
  QStringList CardoCommands;
  QStringList SystemLayoutLists;
  QStringList SystemLayoutFolders;
  QStringList ProjectHistoryList;
  QStringList GraphicHistoryList;
  QStringList LayoutTypesList;
  TVClass_DataseqCalculations* DataseqCalculations() const { return FDataseqCalculations.get(); }
  QString LocalRTFFolder;
  QString HaldenDefaultUnitSystem;

 private:
  std::unique_ptr<TExtIniFile> FIniFile;
  QString FVardokIniFileName;
  QStringList FSystemDataBases;
  std::unique_ptr<TVClass_DataseqCalculations> FDataseqCalculations;
};

// The configuration root; set by CreateVardokConfig, freed by FreeVardokConfig.
extern std::unique_ptr<TVClass_VardokConfig> VardokConfig;

// Creates and loads the configuration root (an empty folder: from "-af" or the
// application folder) and fixes the order of displayed dates.
void CreateVardokConfig(const QString& ProgramDataFolder);
void FreeVardokConfig();
