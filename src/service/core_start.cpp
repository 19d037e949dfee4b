#include "data/databases/databases.h"
#include "service/core_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

#include "framework/classes/translation_types.h"
#include "framework/config/system_config.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/vardok_error.h"
#include "core/process_values.h"
#include "data/queries/coordinate_transformation.h"
#include "data/objects/object_query_hooks.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/system_queries.h"
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "exchange/formats/acad_colors.h"
#include "exchange/formats/ags_default_configuration.h"
#include "graphics/reports/mes_value_extensions.h"
#include "exchange/publication/publication.h"
#include "gis/coordinates/coordinate_transformation_hooks.h"
#include "gis/coordinates/gis_point_value_hooks.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/tms_config.h"
#include "graphics/elements/user_palette.h"
#include "drawing/palettes.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "model/dictionaries/unit_system.h"
#include "model/grounddescriptions/object_type_links.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "model/dictionaries/unit_systems.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/measurement_formula_parameters.h"
#include "model/objecttypes/measurement_object_types.h"
#include "model/objecttypes/object_type_units.h"
#include "model/objecttypes/structure_definition.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_holder.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/unit_system_views.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/system_structures.h"
#include "objectmanager/plugin_configuration.h"
#include "service/config/method_restrictions.h"
#include "service/config/owner_only_file.h"
#include "service/config/users_and_groups.h"
#include "service/config/web_password.h"
#include "objectmanager/nodes/om_system_nodes.h"
#include "service/event_log.h"
#include "service/vardok_http_client.h"
#include "service/vardok_service.h"

namespace {

std::atomic<bool> gCoreStarted{false};
std::atomic<bool> gSystemFilesLoaded{false};
QString gFirstAdministratorFile;
QString gProgramDataFolder;
std::unique_ptr<TVClass_ObjectTypeDefinitions> gObjectTypeDefinitions;
std::unique_ptr<TVClass_ObjectTypeUpdates> gObjectTypeUpdates;
std::unique_ptr<TVClass_StructureDefinition> gStructureDefinition;

QString ProgramDataFolder() {
  return VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
}

QString ConfigFolder() {
  return VardokConfig ? VardokConfig->ConfigSystem()->ConfigFolder() : QString();
}

void CheckSyslibFolder(const QString& ASyslib) {
  if (ASyslib.isEmpty() || !QFileInfo(ASyslib).isDir())
    throw EVardokError::CreateResFmt(5032, {QStringLiteral("\r\n\r\n") + ASyslib});
}

// On a fresh installation nobody could log in: one administrator with a random password.
void CreateFirstAdministrator() {
  const QString password = NewRandomPassword();
  auto* user = VardokUsersAndGroups->Users()->AddClassToCollection<TVClass_User>();
  user->SetDisplayName(QStringLiteral("Administrator"));
  user->SetAllowWebLogin(true);
  user->SetWebLogin(QStringLiteral("admin"));
  user->SetWebPasswordPlain(password);
  TVClass_UsersAndGroups::SaveConfigFile();

  const QString fileName = ProgramDataFolder() + QStringLiteral("first-administrator-password.txt");
  {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      throw EVardokError::CreateResFmt(2759, {fileName});
    file.write(QStringLiteral("web login: admin\npassword: %1\n").arg(password).toUtf8());
  }
  RestrictFileToOwner(fileName);
  gFirstAdministratorFile = fileName;
  // The password itself stays in the owner-only file: console output often ends up in logs.
  LogEventInfo(QStringLiteral("First administrator created; its password was written to %1")
                   .arg(fileName));
}

void LoadUsersAndMethodRestrictions(const QString&) {
  CreateUsersAndGroups();
  const QString usersFile = TVClass_UsersAndGroups::ConfigFileName();
  const bool hadFile = !usersFile.isEmpty() && QFileInfo(usersFile).isFile();
  TVClass_UsersAndGroups::LoadConfigFile();
  if (!hadFile) CreateFirstAdministrator();
  CreateMethodRestrictions();
  TVClass_MethodRestrictionConfig::LoadConfigFile();
}

void LoadObjectTypeDefinitions(const QString& ASyslib) {
  gObjectTypeDefinitions = LoadObjectTypeDefinitionsFile(ASyslib);
  SetGlobalObjectTypeDefinitions(gObjectTypeDefinitions.get());
  gObjectTypeDefinitions->CheckObjectTypeStructures();
  gObjectTypeDefinitions->InitalizeInputCategories();
  gObjectTypeDefinitions->LoadDataSequenceTypes();
  // Only a set that still chooses units per object type is converted; the conversion
  // rewrites the numeric fields it touches.
  if (HasDynamicUnits(*gObjectTypeDefinitions)) ConvertDynamicUnitToUCSSystem(*gObjectTypeDefinitions);
}

void FreeObjectTypeDefinitions() {
  SetGlobalObjectTypeDefinitions(nullptr);
  gObjectTypeDefinitions.reset();
}

// The masks take the language of the object type that lists them.
void LoadInputMaskRegistration(const QString& ASyslib) {
  CreateVardokInputMaskRegistration(ASyslib);
  LoadMaskEditDimensionSetting();
  ConnectMeasurementFormulaParameters();
}

// An outside address the service's ini names in its section "VardokService"; empty when
// the file or the key is missing.
QString ServiceIniEndpoint(const QString& AKey) {
  const QString ini = TVClass_VardokService::GetConfigFileName_INI();
  if (!QFileInfo(ini).isFile()) return QString();
  return TExtIniFile(ini).ReadString(QStringLiteral("VardokService"), AKey, QString()).trimmed();
}

// Web map layers fetch only from the hosts the service's ini lists (comma-separated), within
// its timeouts; without a list no web layer fetches anything.
void ConfigureGISWebAccess() {
  // Tiles fetched once are kept beside the service's data.
  SetGISWebCacheFolder(gProgramDataFolder.isEmpty() ? QString()
                                                    : IncludeTrailingPathDelimiter(gProgramDataFolder) +
                                                          QStringLiteral("WebTiles"));
  const QString ini = TVClass_VardokService::GetConfigFileName_INI();
  if (!QFileInfo(ini).isFile()) {
    SetGISWebHosts({});
    SetGISWebTimeouts(10, 30);
    SetDefaultTileServerURL(QString());
    return;
  }
  TExtIniFile file(ini);
  const QString section = QStringLiteral("VardokService");
  QStringList hosts;
  for (const QString& host : file.ReadString(section, QStringLiteral("GISWebHosts"), QString()).split(u','))
    if (!host.trimmed().isEmpty()) hosts << host.trimmed();
  SetGISWebHosts(hosts);
  SetGISWebTimeouts(file.ReadInteger(section, QStringLiteral("GISWebConnectTimeout"), 10),
                    file.ReadInteger(section, QStringLiteral("GISWebTimeout"), 30));
  // Empty: the built-in tile server.
  SetDefaultTileServerURL(file.ReadString(section, QStringLiteral("DefaultTileServerURL"), QString()));
}

void CreateUnitSystem(const QString&) {
  // A missing conversion file is fetched once, only from an endpoint the service's ini
  // names (HTTPS, verified); else the built-in units serve.
  SetUnitDefinitionsEndpoint(ServiceIniEndpoint(QStringLiteral("UnitDefinitionsEndpoint")));
  CreateVardokUnitSystem(ConfigFolder());
}

// The registrations ask the definitions loaded after them.
void ConnectGlobalEvents(const QString&) {
  VardokDictionaryRegistration->FOnGLOBAL_MeasurementDescription_DictionaryUsed = GLOBAL_Event_DictionaryUsed;
  VardokInputMaskRegistration->FOnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [](const QString& ALink) {
    TVClass_ObjectTypeDefinitions* defs = GlobalObjectTypeDefinitions();
    return defs ? defs->FindMaskTranslationID(ALink) : -1;
  };
}

std::vector<TVardokCoreStep> BuildGlobalRootSteps() {
  return {
      {QStringLiteral("translation types"), [](const QString&) { CreateVardokTranslationTypes(); }},
      {QStringLiteral("application object and database collection"), [](const QString&) { VardokDatabases(); }},
      {QStringLiteral("structure definitions"),
       [](const QString&) { gStructureDefinition = TVClass_StructureDefinition::CreateRoot(); }},
      {QStringLiteral("system structures"), [](const QString&) { SystemStructures(); }},
      {QStringLiteral("temporary files list"), [](const QString&) { CreateTempFilesList(); }},
      {QStringLiteral("HTTP client"),
       [](const QString&) {
         CreateVardokHTTP();
         // Plugin packages and their digests come through the same client (verified TLS,
         // the user's proxy settings).
         SetPluginFetch([](quint16 ACaptionID, const QString& AURL, QByteArray& AContent) {
           return VardokHTTP() && VardokHTTP()->Get(ACaptionID, AURL, AContent);
         });
         ConfigureGISWebAccess();
       }},
      {QStringLiteral("quick-view layout loader lock"), nullptr},
      {QStringLiteral("colour, pen-style and brush-style palettes"), [](const QString&) { CreateGlobalPalettes(); }},
  };
}

std::vector<TVardokCoreStep> BuildSystemFileSteps() {
  return {
      {QStringLiteral("empty definition roots"), nullptr},
      {QStringLiteral("system-library folder"), CheckSyslibFolder},
      {QStringLiteral("LTPDEF.SYS: object types"), LoadObjectTypeDefinitions},
      {QStringLiteral("object-type updates"),
       [](const QString&) { gObjectTypeUpdates = TVClass_ObjectTypeUpdates::CreateRoot(); }},
      {QStringLiteral("DICREG.SYS: dictionary registration"),
       [](const QString& syslib) {
         // The EPSG dictionaries keep the codes the map kernel knows.
         TVClass_ObjectTypeDefinitions::EPSGCodeSource = GetAllEPSGCodes;
         CreateVardokDictionaryRegistration(syslib);
         InstallTableDictionaryService();
         VQ_InstallDatabaseHooks();
       }},
      {QStringLiteral("ground-description configurations"),
       [](const QString& syslib) {
         InstallGroundDescriptionLinks();
         LoadVardokUGLConfigs(syslib, GroundDescriptionStructureDescriptors());
       }},
      {QStringLiteral("MSKREG.SYS: input masks"), LoadInputMaskRegistration},
      {QStringLiteral("INVDEF.SYS: measurement description"),
       [](const QString& syslib) { CreateVardokMeasurementDescription(syslib); }},
      {QStringLiteral("measurement value extensions"),
       [](const QString&) {
         // A catalogue that cannot be read is left out; a merge that could not be written
         // keeps both files and is logged.
         const QString ignored = CreateVardokMesValueExtensions();
         if (!ignored.isEmpty()) LogEventError(ignored);
       },
       true},
      // The "VARDDEF" libraries stand in for every standard without libraries of its own.
      {QStringLiteral("VARDDEF: symbol library registry"), CreateSymbolRegistry},
      {QStringLiteral("VARDDEF: sign library registry and default sign table"),
       [](const QString& syslib) {
         CreateSignRegistry(syslib, VardokTranslationTypes ? VardokTranslationTypes->GetCurrentUILanguageSignTable()
                                                           : QString());
       }},
      {QStringLiteral("DXF colour index table"), CreateVardokACADColors, true},
      {QStringLiteral("user palettes"), [](const QString&) { LoadUserPalettesAtStartup(); }},
      {QStringLiteral("users and groups, method restrictions"), LoadUsersAndMethodRestrictions},
      {QStringLiteral("system queries"),
       [](const QString&) {
         CreateVQSystemQueries();
         VQSystemQueries()->LoadSysQueries(QString());
       }},
      {QStringLiteral("foundation-analysis configuration"), nullptr},
      {QStringLiteral("grain-size configuration"),
       [](const QString&) {
         CreateVardokGrainConfiguration();
         TVClass_GrainConfiguration::LoadConfigFile();
       }},
      {QStringLiteral("SONIFLTR.SYS: data-sequence import filters"),
       [](const QString& syslib) { CreateVardokDataSeqImportFilters(syslib); }, true},
      {QStringLiteral("IMEXFLTR.SYS: import and export filters"), LoadSystemSEP1Filters},
      {QStringLiteral("layer-query syntax classes"),
       [](const QString&) {
         CreateVardokLayerQueries(GlobalObjectTypeDefinitions());
         InstallLayerQueryClassification();
       }},
      {QStringLiteral("publications"),
       [](const QString&) {
         CreateVardokPublications();
         VardokPublications()->ReadFromConfig(ConfigFolder());
       }},
      {QStringLiteral("PAPERSIZES.SYS: paper sizes"), [](const QString&) { CreateSystemPaperSizes(); }},
      {QStringLiteral("VARDOKUNITCONVERSION.SYS: unit system"), CreateUnitSystem},
      {QStringLiteral("VARDOKUNITSSYSTEMS.SYS: selectable unit systems"),
       [](const QString& syslib) {
         CreateVardokUnitSystems(syslib);
         RegisterSystemUnitSystemViewOwners();
       }},
      {QStringLiteral("current unit system setting"), [](const QString&) { ReadCurrentUnitSystemID(); }},
      {QStringLiteral("global events"), ConnectGlobalEvents},
  };
}

// Free order of the system roots, then of the global roots; each frees nothing when its
// root is empty, so a second stop is harmless.
void FreeSystemRoots() {
  FreeVardokLayerQueries();
  FreeVardokUGLConfigs();
  FreeVardokGrainConfiguration();
  FreeVardokInputMaskRegistration();
  FreeVardokDataSeqImportFilters();
  FreeVardokACADColors();
  FreeVardokMesValueExtensions();
  RemoveTableDictionaryService();
  FreeVardokDictionaryRegistration();
  FreeObjectTypeDefinitions();
  gObjectTypeUpdates.reset();
  FreeSystemSEP1Filters();
  FreeUsersAndGroups();
  FreeMethodRestrictions();
  FreeSymbolRegistry();
  FreeSignRegistry();
  FreeUserPalettes();
  FreeVardokMeasurementDescription();
  FreeVQSystemQueries();
  FreeVardokPublications();
  FreeSystemPaperSizes();
  FreeVardokUnitSystem();
  SetUnitSystemViewOwners({});
  FreeVardokUnitSystems();
}

void FreeGlobalRoots() {
  FreeVardokDatabases();
  gStructureDefinition.reset();
  FreeSystemStructures();
  SetPluginFetch(nullptr);
  FreeVardokHTTP();
  DeleteTempFiles();
  FreeGlobalPalettes();
  FreeVardokTranslationTypes();
}

void RunSteps(const std::vector<TVardokCoreStep>& ASteps, const QString& ASyslib) {
  for (const TVardokCoreStep& step : ASteps) {
    if (!step.Run) continue;
    if (!step.Recovers) {
      step.Run(ASyslib);
      continue;
    }
    try {
      step.Run(ASyslib);
    } catch (const std::exception& e) {
      LogEventError(step.Name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
  }
}

}  // namespace

const std::vector<TVardokCoreStep>& VardokGlobalRootSteps() {
  static const std::vector<TVardokCoreStep> steps = BuildGlobalRootSteps();
  return steps;
}

const std::vector<TVardokCoreStep>& VardokSystemFileSteps() {
  static const std::vector<TVardokCoreStep> steps = BuildSystemFileSteps();
  return steps;
}

QStringList PendingVardokCoreSteps() {
  QStringList names;
  for (const auto* steps : {&VardokGlobalRootSteps(), &VardokSystemFileSteps()})
    for (const TVardokCoreStep& step : *steps)
      if (!step.Run) names << step.Name;
  return names;
}

void Start_VardokCore() {
  gFirstAdministratorFile.clear();
  CreateVardokConfig(gProgramDataFolder);
  // Only the folders are reported; the settings hold secrets.
  const TVClass_VardokConfigSystem* sys = VardokConfig->ConfigSystem();
  LogEventInfo(QStringLiteral("Application folder: %1").arg(sys->ApplicationFolder()));
  LogEventInfo(QStringLiteral("Program-data folder: %1").arg(sys->ProgramDataFolder()));
  LogEventInfo(QStringLiteral("System-library folder: %1").arg(sys->SyslibFolder()));
  // The online coordinate transformation stays off unless the ini names its service.
  SetCoordinateTransformationEndpoint(ServiceIniEndpoint(QStringLiteral("CoordinateTransformationEndpoint")));
  SetCoordinateTransformationHooks(GISCoordinateTransformationHooks());
  SetGISPointValueHooks(GISPointValueHooks());
  RunSteps(VardokGlobalRootSteps(), QString());
  RunSteps(VardokSystemFileSteps(), VardokConfig->ConfigSystem()->SyslibFolder());
  gSystemFilesLoaded = true;
  gCoreStarted = true;
  SetVOMCoreStarted(true);
}

void Stop_VardokCore() {
  gCoreStarted = false;
  SetVOMCoreStarted(false);
  gSystemFilesLoaded = false;
  FreeSystemRoots();
  FreeGlobalRoots();
  FreeVardokConfig();
  SetCoordinateTransformationEndpoint(QString());
}

void Reload_VardokCore() {
  Stop_VardokCore();
  Start_VardokCore();
}

void SetVardokCoreProgramDataFolder(const QString& AFolder) { gProgramDataFolder = AFolder; }

bool VardokCoreStarted() { return gCoreStarted; }
bool VardokSystemFilesLoaded() { return gSystemFilesLoaded; }
QString FirstAdministratorPasswordFile() { return gFirstAdministratorFile; }
TVClass_ObjectTypeUpdates* VardokObjectTypeUpdates() { return gObjectTypeUpdates.get(); }
TVClass_StructureDefinition* VardokStructureDefinition() { return gStructureDefinition.get(); }

void WriteEmbeddedSystemLibrary(const QString& ASyslib, const QString& AConfigFolder) {
  // Only missing files are written: an existing definition file is never replaced.
  RegisterDefaultSystemLibraryContribution(QString::fromUtf16(DefaultAGSConfigurationContribution),
                                           AddAGSConfigurationToDefaultSystemLibrary);
  WriteDefaultSystemLibrary(ASyslib, AConfigFolder);
  if (!AConfigFolder.isEmpty())
    WriteDefaultGrainConfiguration(IncludeTrailingPathDelimiter(AConfigFolder) + QStringLiteral("GrainConf.vxc"));
  const QString filters = FindFileIgnoreCase(ASyslib + QStringLiteral("IMEXFLTR.SYS"));
  if (!QFileInfo(filters).isFile()) WriteDefaultSEP1FilterFile(ASyslib + QStringLiteral("IMEXFLTR.SYS"));
}
