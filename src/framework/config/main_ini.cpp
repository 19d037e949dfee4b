#include "framework/config/main_ini.h"

#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/system_helpers.h"
#include "core/text_search.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigSystem, TV_Vardok, 732)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigSpecialFunctions, TV_Vardok, 733)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigDatabase, TV_Vardok, 734)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigDictionaryEdit, TV_Vardok, 889)
VARDOK_IMPLEMENT_CLASS(TVClass_VardokConfigInputCategories, TV_Vardok, 1318)
VARDOK_IMPLEMENT_CLASS(TVClass_DataseqCalculation, TV_Vardok, 881,
                       {1, "Name", "TV_PropertyString"},
                       {2, "CalculationType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DataseqCalculations, TV_Vardok, 882,
                       {0, "DataseqCalculation", "TVClass_DataseqCalculation"})

namespace {

QString Text(const QStringList& lines, const char* key) {
  return StrListGetValue(lines, QLatin1String(key));
}
bool TrueFlag(const QStringList& lines, const char* key, bool current) {
  return StrListReadTrue(lines, QLatin1String(key), current);
}
bool FalseFlag(const QStringList& lines, const char* key, bool current) {
  return StrListReadNotFalse(lines, QLatin1String(key), current);
}
qint32 Integer(const QStringList& lines, const char* key) {
  bool ok = false;
  const qint32 v = Text(lines, key).trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

}  // namespace

QStringList ReadIniSectionLines(TExtIniFile& Ini, const QString& Section) {
  QStringList lines;
  Ini.ReadSectionValues(Section, lines);
  return lines;
}

// ---- TVClass_VardokConfigSystem ----------------------------------------------------------------

QString TVClass_VardokConfigSystem::ProgramDataFolder() const {
  return FProgramDataFolder.isEmpty() ? FApplicationFolder : FProgramDataFolder;
}

void TVClass_VardokConfigSystem::SetProgramDataFolder(const QString& Folder) {
  FProgramDataFolder = IncludeTrailingPathDelimiter(NativePath(Folder));
}

void TVClass_VardokConfigSystem::SetApplicationFolder(const QString& Folder) {
  FApplicationFolder = IncludeTrailingPathDelimiter(NativePath(Folder));
}

const QStringList& TVClass_VardokConfigSystem::DataFolderNames() {
  static const QStringList names = {
      QStringLiteral("SYSLIB"),  QStringLiteral("CONFIG"),   QStringLiteral("databases"), QStringLiteral("PORTAL"),
      QStringLiteral("LAYOUTS"), QStringLiteral("QUERYDEF"), QStringLiteral("SOURCE"),    QStringLiteral("CGMLIB"),
      QStringLiteral("PLUGIN"),  QStringLiteral("VORE"),     QStringLiteral("UPDATE"),    QStringLiteral("UPDATESHUTTLE"),
      QStringLiteral("SHUTTLE"), QStringLiteral("LOG")};
  return names;
}

QString TVClass_VardokConfigSystem::SubFolder(const QString& RelativeFolder) const {
  const QString pd = ProgramDataFolder();
  if (pd.isEmpty()) return RelativeFolder + PathDelim;
  return FindFileIgnoreCase(pd + RelativeFolder + PathDelim);
}

QString TVClass_VardokConfigSystem::ConfigFile(const QString& Name) const {
  return FindFileIgnoreCase(ConfigFolder() + Name);
}

quint16 TVClass_VardokConfigSystem::ReadLongHelpShortCut(const QString& Value, quint16 Current) {
  if (!Value.startsWith(QLatin1Char('F'))) return Current;
  const QString digits = Value.mid(1, 2);
  if (digits.isEmpty()) return Current;
  for (QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Current;
  const qint32 n = digits.toInt();
  return n >= 1 && n <= 12 ? static_cast<quint16>(111 + n) : Current;
}

void TVClass_VardokConfigSystem::ReadFromVardokIni(TExtIniFile& Ini) {
  const QStringList s = ReadIniSectionLines(Ini, QStringLiteral("System"));
  const QString programData = Text(s, "ProgramData");
  if (!programData.isEmpty()) SetProgramDataFolder(programData);

  const QString sysPath = Text(s, "SysPath");
  if (sysPath.isEmpty()) {
    FSyslibFolder = FindFileIgnoreCase(ProgramDataFolder() + QStringLiteral("SYSLIB/"));
  } else {
    QString folder = ReplaceRootMacro(sysPath, ProgramDataFolder());
    while (!folder.isEmpty() && IsPathDelimiter(folder.back())) folder.chop(1);
    FSyslibFolder = folder + PathDelim;
  }

  FSystemEdit = FalseFlag(s, "SysObjChange", FSystemEdit);
  FSystemPassword = Text(s, "SysPassword");
  FExecuteFolder = NativePath(Text(s, "ExecutePath"));
  FSystemLayoutList = Text(s, "SysGLL");
  FComServerPlugins = TrueFlag(s, "ComServerPlugins", FComServerPlugins);
  FChangeUGLGUID = TrueFlag(s, "ChangeUGLGUID", FChangeUGLGUID);
  FEditHaldenConfig = TrueFlag(s, "EditHaldenConfig", FEditHaldenConfig);
  // Always with a trailing delimiter, so a missing key gives the delimiter alone.
  FInstallSource = NativePath(Text(s, "InstallSource"));
  if (FInstallSource.isEmpty() || !IsPathDelimiter(FInstallSource.back()))
    FInstallSource += PathDelim;
  FLongHelpShortCut = ReadLongHelpShortCut(Text(s, "LongHelpShortCut"), FLongHelpShortCut);
  LongHelpKey = FLongHelpShortCut;
  FUseOnlineUpdate = TrueFlag(s, "UseOnlineUpdate", FUseOnlineUpdate);
  FUserInterfaceEffects = FalseFlag(s, "UserInterfaceEffects", FUserInterfaceEffects);
  FGoogleAPIKey = Text(s, "GoogleAPIKey");
  SetImportCodePage(Text(s, "ImportCodePage"));
}

bool TVClass_VardokConfigSystem::FileIsSystemLayoutList(const QString& FileName) const {
  if (FileName.isEmpty()) return false;
  return NativePath(FileName).compare(NativePath(FSystemLayoutList), Qt::CaseInsensitive) == 0;
}

void TVClass_VardokConfigSystem::FreeLookSysObjects() {
  FSystemEdit = true;
  FSystemPasswordOK = true;
}

// ---- TVClass_VardokConfigDatabase ----------------------------------------------------------------

void TVClass_VardokConfigDatabase::ReadFromVardokIni(TExtIniFile& Ini) {
  const QStringList s = ReadIniSectionLines(Ini, QStringLiteral("Database"));
  FDefaultDatabase = Text(s, "DefaultDB");
  FAutoSave = FalseFlag(s, "AutoSave", FAutoSave);
  FAutoCalcTK25 = TrueFlag(s, "AutoCalcTK25", FAutoCalcTK25);
  FAutoCalcTK25SetFalse = StrListReadIsFalse(s, QStringLiteral("AutoCalcTK25"));
  FCheckLastLayerDepth = TrueFlag(s, "CheckLastLayerDepth", FCheckLastLayerDepth);
  FUserDatabases = FalseFlag(s, "UserADODatabases", FUserDatabases);
  FGeotechnicalProjectDialog = TrueFlag(s, "GeotechnicalProjectDialog", FGeotechnicalProjectDialog);
  FGroundDescriptionUnitSymbol =
      TrueFlag(s, "GroundDescriptionUnitSymbol", FGroundDescriptionUnitSymbol);
  FQueryMesEditCount = Integer(s, "QueryMesEditCount");
  FUseG78 = FalseFlag(s, "UseG78", FUseG78);
}

// ---- TVClass_VardokConfigSpecialFunctions --------------------------------------------------------

void TVClass_VardokConfigSpecialFunctions::ReadFromVardokIni(TExtIniFile& Ini) {
  using TSF = TVClass_VardokConfigSpecialFunctions;
  // The switches of the section: each is on only when its key says true.
  static constexpr struct {
    const char* Key;
    bool TSF::*Flag;
  } kSwitches[] = {
      {"NetworkALB", &TSF::FNetworkALB},
      {"NetworkTavel", &TSF::FNetworkTavel},
      {"NetworkBOR", &TSF::FNetworkBOR},
      {"NetworkCEM", &TSF::FNetworkCEM},
      {"NetworkDRA", &TSF::FNetworkDRA},
      {"NetworkELM", &TSF::FNetworkELM},
      {"NetworkFOR", &TSF::FNetworkFOR},
      {"Orvenstad", &TSF::FOrvenstad},
      {"NetworkWUMP", &TSF::FNetworkWUMP},
      {"NetworkGRA", &TSF::FNetworkGRA},
      {"NetworkDROSK", &TSF::FNetworkDROSK},
      {"NetworkPELKA", &TSF::FNetworkPELKA},
      {"NetworkKRU", &TSF::FNetworkKRU},
      {"NetworkLIN", &TSF::FNetworkLIN},
      {"ConvertSep2Mirt", &TSF::FConvertSep2Mirt},
      {"LaborSolution", &TSF::FLaborSolution},
      {"DBSep3Convert", &TSF::FDBSep3Convert},
      {"ObjectCompare", &TSF::FObjectCompare},
      {"FormulaExceptions", &TSF::FSF_FormulaExceptions},
  };
  const QStringList s = ReadIniSectionLines(Ini, QStringLiteral("SpecialFunctions"));
  for (const auto& sw : kSwitches) this->*sw.Flag = TrueFlag(s, sw.Key, this->*sw.Flag);
  FPELKAGetHoehe = Text(s, "PELKAGetHoehe");
  FPELKAGetGemarkung = Text(s, "PELKAGetGemarkung");

  const QStringList w = ReadIniSectionLines(Ini, QStringLiteral("ROSQ_WFM"));
  FROSQ_WFM_FireDACConnection = Text(w, "FireDACConnection");
  FROSQ_WFM_Procedure = Text(w, "VardokProjectInfoProcedure");
}

void TVClass_VardokConfigSpecialFunctions::ReadTavelSettings(TExtIniFile& Ini,
                                                             const QString& ProgramDataFolder) {
  const QStringList s = ReadIniSectionLines(Ini, QStringLiteral("SpecialFunctions"));
  auto file = [&](const char* key) { return ExpandRootMacroIn(Text(s, key), ProgramDataFolder); };
  FTavelSettings.StreetListURL = Text(s, "TavelStreetListURL");
  FTavelSettings.AddressListURL = Text(s, "TavelAddressListURL");
  FTavelSettings.StreetsXMLToDatasetFile = file("TavelStreetsXMLToDataset");
  FTavelSettings.StreetsDatasetToXMLFile = file("TavelStreetsDatasetToXML");
  FTavelSettings.AddressesXMLToDatasetFile = file("TavelAddressesXMLToDataset");
  FTavelSettings.AddressesDatasetToXMLFile = file("TavelAddressesDatasetToXML");
  FTavelSettings.MeasurementDatabases.clear();
  for (const char* key : {"TavelMeasurementDatabase1", "TavelMeasurementDatabase2"})
    if (const QString name = Text(s, key).trimmed().toUpper(); !name.isEmpty())
      FTavelSettings.MeasurementDatabases << name;
}

// ---- TVClass_VardokConfigDictionaryEdit ----------------------------------------------------------

void TVClass_VardokConfigDictionaryEdit::ReadFromVardokIni(TExtIniFile& Ini) {
  const QStringList lines = ReadIniSectionLines(Ini, QStringLiteral("DictionaryEdit"));
  Dictionaries.clear();
  if (lines.isEmpty()) return;
  ReadDictionaryLines(lines, GetLoginUserNameUpper());
}

void TVClass_VardokConfigDictionaryEdit::ReadDictionaryLines(const QStringList& Lines,
                                                             const QString& UserName) {
  Dictionaries.clear();
  for (const QString& line : Lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString description = eq < 0 ? line : line.left(eq);
    QStringList users;
    StrSplit(eq < 0 ? QString() : line.mid(eq + 1), QLatin1Char(','), users, true, true);
    // A line without users, or an empty login name, grants nothing.
    if (!UserName.isEmpty() && users.contains(UserName, Qt::CaseInsensitive))
      Dictionaries.append(description);
  }
}

bool TVClass_VardokConfigDictionaryEdit::CanEditDictionary(
    const QString& DictionaryDescription) const {
  return Dictionaries.contains(DictionaryDescription, Qt::CaseInsensitive);
}

// ---- TVClass_VardokConfigInputCategories ---------------------------------------------------------

void TVClass_VardokConfigInputCategories::ReadFromVardokIni(TExtIniFile& Ini) {
  Categories = ReadIniSectionLines(Ini, QStringLiteral("InputCategories"));
}

QString TVClass_VardokConfigInputCategories::ObjectTypeInputCategory(
    const QString& ObjectTypeDescription) const {
  return StrListGetValue(Categories, ObjectTypeDescription);
}

// ---- Data-sequence calculations --------------------------------------------------------------------

void TVClass_DataseqCalculation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, tdsct_layout);
}

QString TVClass_DataseqCalculation::GetUserClassName() const {
  if (CalculationType() == tdsct_formula) {
    QString name = Name();
    name.remove(QLatin1Char('$'));
    name.remove(QStringLiteral(">DS:"));
    return name;
  }
  return ExtractFileNameNoExt(Name());
}

qint32 TVClass_DataseqCalculation::GetImageIndex() const {
  return CalculationType() == tdsct_formula ? 46 : 123;
}

void TVClass_DataseqCalculations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DataseqCalculation::StaticClass());
}

void TVClass_DataseqCalculations::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DataseqCalculation::StaticClass();
}

void TVClass_DataseqCalculations::ReadDataseqCalculations(const QStringList& Values,
                                                          const QString& ProgramDataFolder) {
  for (const QString& value : Values) {
    auto* item = AddClassToCollection<TVClass_DataseqCalculation>();
    if (value.contains(QStringLiteral(".VLO"), Qt::CaseInsensitive)) {
      item->SetCalculationType(tdsct_layout);
      item->SetName(ReplaceRootMacro(value, ProgramDataFolder));
    } else {
      item->SetCalculationType(tdsct_formula);
      item->SetName(value);
    }
  }
}
