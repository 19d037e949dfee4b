/*
 * Builds the configuration root and fills it from the command line and the main ini file.
 * CreateVardokConfig sets the order: root object, root-macro callback, folders, ini sections. The
 * program-data folder has to be known before the ini file can be found in it, yet that file may
 * redirect the folder, so the root macro is replaced with the folder as it stands after the system
 * section is read. The sub-configurations live in numbered slots shared by the class declaration,
 * InitProperties and the accessors. The opened ini object stays in FIniFile after loading, so that
 * WriteString and SaveVardokIniFile can go on working with it.
 */
#include "framework/config/vardok_config.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#include "core/date_format_settings.h"
#include "core/date_order.h"
#include "core/ini_files.h"
#include "core/name_value_lists.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfig, TV_Vardok, 731,
                       {1, "ConfigSystem", "TVClass_VardokConfigSystem"},
                       {2, "ConfigDatabase", "TVClass_VardokConfigDatabase"},
                       {3, "ConfigSpecialFunctions", "TVClass_VardokConfigSpecialFunctions"},
                       {4, "ConfigDictionaryEdit", "TVClass_VardokConfigDictionaryEdit"},
                       {5, "ConfigInputCategories", "TVClass_VardokConfigInputCategories"})

std::unique_ptr<TVClass_VardokConfig> VardokConfig;

namespace {

// Serves as the callback for the root macro, so it asks the root at the time of the call and
// follows a changed program-data folder. While no root exists it answers an empty folder.
QString ConfigRootFolder() {
  return VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
}

// Takes off one pair, and only when both ends carry the quote. The length test keeps a lone quote
// character, which is its own first and last character, as it is.
QString RemoveEnclosing(const QString& s, QChar quote) {
  if (s.size() >= 2 && s.front() == quote && s.back() == quote) return s.mid(1, s.size() - 2);
  return s;
}

QStringList SectionValues(TExtIniFile& Ini, const QString& Section) {
  QStringList values;
  Ini.ReadSectionValuesReduced(Section, &values);
  return values;
}

QStringList WithRootMacroReplaced(const QStringList& values, const QString& folder) {
  QStringList result;
  for (const QString& v : values) result.append(ReplaceRootMacro(v, folder));
  return result;
}

}  // namespace

// ---- Start arguments ----------------------------------------------------------------------------

QString ApplicationExeFile() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  // Qt needs an application object to name the executable. Before there is one, the Linux link to
  // the running image is resolved instead.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

void ParseStartArguments(VARDOK_StartInfo& Info) {
  QStringList args;
  // The first element is the program itself. Without an application object the list stays empty,
  // and the record then gets the executable path alone.
  if (QCoreApplication::instance()) args = QCoreApplication::arguments().mid(1);
  ParseStartArguments(Info, args);
}

void ParseStartArguments(VARDOK_StartInfo& Info, const QStringList& Arguments) {
  // Starts from the defaults, so a record used twice keeps no option of the earlier parse.
  Info = VARDOK_StartInfo();
  Info.ApplicationEXE = ApplicationExeFile();
  for (const QString& argument : Arguments) {
    // Single quotes come off first, then double ones: '"x"' becomes x, while "'x'" keeps its inner
    // single quotes.
    const QString arg =
        RemoveEnclosing(RemoveEnclosing(argument, QLatin1Char('\'')), QLatin1Char('"'));
    // The options are recognised by prefix and with regard to case, so any text after "-ti" is
    // ignored.
    if (arg.startsWith(QStringLiteral("-ti"))) {
      Info.StartAsTray = true;
    } else if (arg.startsWith(QStringLiteral("-af"))) {
      // "-af/data/v" gives "/data/v". A folder that does not exist leaves the value of an earlier
      // "-af" in place; of several existing ones the last wins.
      const QString folder = NativePath(arg.mid(3));
      // Kept absolute, so that the program-data folder does not depend on the working folder.
      if (FolderExists(folder))
        Info.AF_Folder = IncludeTrailingPathDelimiter(QFileInfo(folder).absoluteFilePath());
    } else if (arg.startsWith(QStringLiteral("-em"))) {
      Info.ExecuteMethod = arg.mid(3);
    } else if (!arg.isEmpty() && QFileInfo(NativePath(arg)).isFile()) {
      // The test uses the native form of the path, but the argument is stored as given, without
      // its quotes; a relative path stays relative.
      Info.LoadGraphicFile = arg;
    }
  }
}

QStringList UnknownStartOptions(const QStringList& Arguments) {
  QStringList unknown;
  for (const QString& argument : Arguments) {
    const QString arg =
        RemoveEnclosing(RemoveEnclosing(argument, QLatin1Char('\'')), QLatin1Char('"'));
    if (!arg.startsWith(QLatin1Char('-'))) continue;
    // These prefixes have to match the ones in ParseStartArguments: an option added there alone
    // would be reported here as unknown.
    if (arg.startsWith(QStringLiteral("-ti")) || arg.startsWith(QStringLiteral("-af")) ||
        arg.startsWith(QStringLiteral("-em")))
      continue;
    // Returns the argument as typed, with its quotes, not the stripped text used for the tests.
    unknown << argument;
  }
  return unknown;
}

// ---- TVClass_VardokConfig --------------------------------------------------------------------------

void TVClass_VardokConfig::InitProperties() {
  inherited::InitProperties();
  // The slot numbers must agree with the class declaration at the top and with the accessors
  // below, which ask for exactly these types.
  InitVardokClass<TVClass_VardokConfigSystem>(1);
  InitVardokClass<TVClass_VardokConfigDatabase>(2);
  InitVardokClass<TVClass_VardokConfigSpecialFunctions>(3);
  InitVardokClass<TVClass_VardokConfigDictionaryEdit>(4);
  InitVardokClass<TVClass_VardokConfigInputCategories>(5);
}

void TVClass_VardokConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Has to exist before LoadVardokIni, which uses the object without testing for null.
  FDataseqCalculations = TVClass_DataseqCalculations::CreateRoot();
}

void TVClass_VardokConfig::FreeRuntimeData() {
  FDataseqCalculations.reset();
  FIniFile.reset();
  inherited::FreeRuntimeData();
}

TVClass_VardokConfigSystem* TVClass_VardokConfig::ConfigSystem() const {
  return GetObjectAs<TVClass_VardokConfigSystem>(1);
}
TVClass_VardokConfigDatabase* TVClass_VardokConfig::ConfigDatabase() const {
  return GetObjectAs<TVClass_VardokConfigDatabase>(2);
}
TVClass_VardokConfigSpecialFunctions* TVClass_VardokConfig::ConfigSpecialFunctions() const {
  return GetObjectAs<TVClass_VardokConfigSpecialFunctions>(3);
}
TVClass_VardokConfigDictionaryEdit* TVClass_VardokConfig::ConfigDictionaryEdit() const {
  return GetObjectAs<TVClass_VardokConfigDictionaryEdit>(4);
}
TVClass_VardokConfigInputCategories* TVClass_VardokConfig::ConfigInputCategories() const {
  return GetObjectAs<TVClass_VardokConfigInputCategories>(5);
}

void TVClass_VardokConfig::SetupIniFileName(const QString& ProgramDataFolder) {
  SetupProgramFolders(ProgramDataFolder);
  // The folder has to be set first, because the path is joined from it. The name found here stays
  // in use even when the ini file redirects the program-data folder.
  FVardokIniFileName =
      FindFileIgnoreCase(ConfigSystem()->ProgramDataFolder() + QStringLiteral("VARDOK.INI"));
}

void TVClass_VardokConfig::SetupProgramFolders(const QString& ProgramDataFolder) {
  TVClass_VardokConfigSystem* system = ConfigSystem();
  // Without the trailing delimiter, ExtractFilePath steps up one level: "/opt/v/bin/" becomes
  // "/opt/v/bin" and then "/opt/v/".
  const QString exeFolder = ExcludeTrailingPathDelimiter(ExecuteFolder());
  system->SetApplicationFolder(ExtractFilePath(exeFolder));
  // A folder given by the caller wins, and the command line is then not looked at.
  if (!ProgramDataFolder.isEmpty()) {
    system->SetProgramDataFolder(ProgramDataFolder);
    return;
  }
  VARDOK_StartInfo info;
  ParseStartArguments(info);
  if (!info.AF_Folder.isEmpty()) system->SetProgramDataFolder(info.AF_Folder);
}

void TVClass_VardokConfig::LoadVardokIni() {
  // The old object goes before the new one opens the file, so two of them do not exist side by
  // side during a reload.
  FIniFile.reset();
  FIniFile = std::make_unique<TExtIniFile>(FVardokIniFileName);
  TExtIniFile& ini = *FIniFile;
  ConfigSystem()->ReadFromVardokIni(ini);
  ConfigDatabase()->ReadFromVardokIni(ini);
  ConfigSpecialFunctions()->ReadFromVardokIni(ini);
  // From here on every replacement uses the folder as "ProgramData" may have changed it.
  const QString pd = ConfigSystem()->ProgramDataFolder();
  // The flag tested here comes from the ReadFromVardokIni call above, so this line cannot move
  // ahead of it.
  if (ConfigSpecialFunctions()->NetworkTavel()) ConfigSpecialFunctions()->ReadTavelSettings(ini, pd);
  ConfigDictionaryEdit()->ReadFromVardokIni(ini);
  ConfigInputCategories()->ReadFromVardokIni(ini);

  SystemDatabasesGroups = SectionValues(ini, QStringLiteral("SystemDataBasesGroups"));
  // Entries that differ only in case keep their order in the file, because the sort is stable.
  std::stable_sort(SystemDatabasesGroups.begin(), SystemDatabasesGroups.end(),
                   [](const QString& a, const QString& b) {
                     return a.compare(b, Qt::CaseInsensitive) < 0;
                   });
  DBHiddenList = SectionValues(ini, QStringLiteral("DBHiddenList"));
  DatTypesOrder = ReadIniSectionLines(ini, QStringLiteral("DatTypesOrder"));
  TextMacros = ReadIniSectionLines(ini, QStringLiteral("TextMacros"));
  CardoCommands = ReadIniSectionLines(ini, QStringLiteral("Cardo"));
  // Emptied first, so that a reload starts from an empty set of calculations.
  FDataseqCalculations->FreeAll();
  FDataseqCalculations->ReadDataseqCalculations(
      SectionValues(ini, QStringLiteral("DataSequenceCalculation")), pd);
  const QString localRTF = ReplaceRootMacro(
      StrListGetValue(ReadIniSectionLines(ini, QStringLiteral("Help")), QStringLiteral("LocalRTF")),
      pd);
  // Without a value the folder is the bare delimiter, not an empty string, so it ends in a
  // delimiter either way.
  LocalRTFFolder = localRTF.isEmpty() ? QString(PathDelim) : IncludeTrailingPathDelimiter(localRTF);
  HaldenDefaultUnitSystem = StrListGetValue(ReadIniSectionLines(ini, QStringLiteral("Halden")),
                                            QStringLiteral("DefaultUnitSystem"));
  // The lists store paths with the macro already replaced; a later change of the folder reaches
  // them only through another load.
  SystemLayoutLists = WithRootMacroReplaced(SectionValues(ini, QStringLiteral("LayoutLists")), pd);
  SystemLayoutFolders =
      WithRootMacroReplaced(SectionValues(ini, QStringLiteral("LayoutFolders")), pd);
}

QString TVClass_VardokConfig::ExecuteFolder() const {
  return ExtractFilePath(ApplicationExeFile());
}

QString TVClass_VardokConfig::SystemConfigFile() const {
  return FindFileIgnoreCase(ConfigSystem()->ConfigFolder() + QStringLiteral("SystemConfig.sys"));
}

// The reference leads to a member that the next call refills, so a caller who needs the names for
// longer has to copy them.
const QStringList& TVClass_VardokConfig::SystemDataBases() {
  FSystemDataBases.clear();
  QStringList files;
  CollectFiles(ConfigSystem()->ConfigFolder(), QStringLiteral("*.CON"), files, false);
  for (const QString& file : files) {
    const QString name = ExtractFileName(file);
    // Cuts at the first dot, not the last: "A.B.CON" gives "A".
    FSystemDataBases.append(name.left(name.indexOf(QLatin1Char('.'))));
  }
  return FSystemDataBases;
}

void TVClass_VardokConfig::RefreshSystemDatabases() {
  SystemDatabasesGroups.clear();
  // Reads the file through an object of its own, so changes still pending in FIniFile are not
  // seen. Unlike after LoadVardokIni, the list is not sorted.
  TExtIniFile ini(FVardokIniFileName);
  SystemDatabasesGroups = SectionValues(ini, QStringLiteral("SystemDataBasesGroups"));
}

bool TVClass_VardokConfig::CanEditDictionary(const QString& DictionaryDescription) const {
  // The system-edit right covers every dictionary; the dictionary's own rule is asked only without
  // it.
  if (ConfigSystem()->SystemEdit()) return true;
  return ConfigDictionaryEdit()->CanEditDictionary(DictionaryDescription);
}

void TVClass_VardokConfig::SaveVardokIniFile(const QString& /*FileName*/) {
  if (FIniFile) FIniFile->UpdateFile();
}

void TVClass_VardokConfig::WriteString(const QString& Section, const QString& Ident,
                                       const QString& Value) {
  // Lets a value be written before the ini file was loaded. The change waits in this object for
  // SaveVardokIniFile, and LoadVardokIni replaces the object.
  if (!FIniFile) FIniFile = std::make_unique<TExtIniFile>(FVardokIniFileName);
  FIniFile->WriteString(Section, Ident, Value);
}

// ---- Global operations ---------------------------------------------------------------------------

void CreateVardokConfig(const QString& ProgramDataFolder) {
  // The global pointer has to be set before the callback can deliver a folder. Assigning frees an
  // earlier root, and with it the sub-configurations callers may still point to.
  VardokConfig = TVClass_VardokConfig::CreateRoot();
  SetRootMacroFolderFunc(&ConfigRootFolder);
  VardokConfig->SetupIniFileName(ProgramDataFolder);
  VardokConfig->LoadVardokIni();
  // The one change of the process-wide date settings: displayed dates follow the order
  // of the user's short date format.
  InitDateOrder();
  SetShortDateFormat(DateOrderFormat);
}

// The callback stays installed and answers an empty folder from here on.
void FreeVardokConfig() { VardokConfig.reset(); }
