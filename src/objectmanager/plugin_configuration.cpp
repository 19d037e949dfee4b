/*
 * Manages installed plugins, the online catalogue and the node description given to a plugin. The
 * GUIDs in the rows of FMemTable drive the catalogue: PrepareOnlineConfigs turns each row's JSON
 * into an item of FOnlineConfigs, PrepareImages collects the pictures, and
 * CheckCurrentPluginConfig and InstallOnlinePlugin work on the current row. Installing needs the
 * online item, so PrepareOnlineConfigs has to run first. Downloads share one fetch routine, and
 * without it or a base address nothing is fetched. Installed plugins are held as a property, while
 * the catalogue is runtime data and ends with FreeRuntimeData.
 */
#include "objectmanager/plugin_configuration.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "framework/classes/localize_strings.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/ini_files.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_info.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/memory_table.h"

// In these tables the number that opens an entry is the property index that InitProperties and the
// accessors use as a bare literal. Changing an index means changing all three places. The flags
// are named TV_PropertyBoolean here, although InitProperties creates them as byte properties.
VARDOK_IMPLEMENT_CLASS(TVClass_PluginNode, TV_Vardok, 1545,
                       {1, "AllowOpenMethods", "TV_PropertyBoolean"},
                       {2, "DBNodeState", "TV_PropertyByte"},
                       {3, "AvailableOnDatabase", "TV_PropertyBoolean"},
                       {4, "AvailableOnProject", "TV_PropertyBoolean"},
                       {5, "AvailableOnObjectQuery", "TV_PropertyBoolean"},
                       {6, "AvailableOnMESQuery", "TV_PropertyBoolean"},
                       {7, "AvailableOnObject", "TV_PropertyBoolean"},
                       {8, "AvailableOnMESPoint", "TV_PropertyBoolean"},
                       {9, "NoOtherMethods", "TV_PropertyBoolean"},
                       {10, "ProjectNodeState", "TV_PropertyByte"},
                       {11, "WaitForFinish", "TV_PropertyBoolean"})
// Property 13 (official plugin) has no attribute: the catalogue's class JSON never sets it.
VARDOK_IMPLEMENT_CLASS(TVClass_PluginConfiguration, TV_Vardok, 1542,
                       {1, "PluginType", "TV_PropertyByte"},
                       {2, "PluginVersion", "TV_PropertyString"},
                       {3, "RequiredVardokVersion", "TV_PropertyString"},
                       {4, "PluginGUID", "TV_PropertyString"},
                       {5, "DLLFile", "TV_PropertyString"},
                       {6, "Active", "TV_PropertyBoolean"},
                       {7, "DisplayNameLocalizeStrings", "TVClass_LocalizeStrings"},
                       {8, "PluginNode", "TVClass_PluginNode"},
                       {9, "ASMID", "TV_PropertyString"},
                       {10, "ProgID", "TV_PropertyString"},
                       {11, "DescriptionLocalizeStrings", "TVClass_LocalizeStrings"},
                       {12, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginConfigurations, TV_Vardok, 1543,
                       {0, "PluginConfiguration", "TVClass_PluginConfiguration"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginContainer, TV_Vardok, 1544,
                       {1, "PluginConfigurations", "TVClass_PluginConfigurations"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginNodeInfo_DB, TV_Vardok, 0,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Connection", "TV_PropertyString"},
                       {3, "Schema", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginNodeInfo_Project, TV_Vardok, 0,
                       {1, "Name", "TV_PropertyString"},
                       {2, "ProjectID", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginNodeInfo_Query, TV_Vardok, 0,
                       {1, "Name", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_PluginNodeInfo, TV_Vardok, 0,
                       {1, "ScreenX", "TV_PropertyWord32"},
                       {2, "ScreenY", "TV_PropertyWord32"},
                       {3, "NodeType", "TV_PropertyString"},
                       {4, "INVID", "TV_PropertyString"},
                       {5, "PluginNodeInfo_DB", "TVClass_PluginNodeInfo_DB"},
                       {6, "PluginNodeInfo_Project", "TVClass_PluginNodeInfo_Project"},
                       {7, "PluginNodeInfo_Query", "TVClass_PluginNodeInfo_Query"})

VARDOK_PUBLISHED_PROPERTIES(TVClass_PluginNodeInfo_DB,
                            VPublished("Name", &TVClass_PluginNodeInfo_DB::Name),
                            VPublished("Connection", &TVClass_PluginNodeInfo_DB::Connection),
                            VPublished("Schema", &TVClass_PluginNodeInfo_DB::Schema))
VARDOK_PUBLISHED_PROPERTIES(TVClass_PluginNodeInfo_Project,
                            VPublished("Name", &TVClass_PluginNodeInfo_Project::Name),
                            VPublished("ProjectID", &TVClass_PluginNodeInfo_Project::ProjectID))
VARDOK_PUBLISHED_PROPERTIES(TVClass_PluginNodeInfo_Query,
                            VPublished("Name", &TVClass_PluginNodeInfo_Query::Name))
VARDOK_PUBLISHED_PROPERTIES(TVClass_PluginNodeInfo,
                            VPublished("ScreenX", &TVClass_PluginNodeInfo::ScreenX),
                            VPublished("ScreenY", &TVClass_PluginNodeInfo::ScreenY),
                            VPublished("NodeType", &TVClass_PluginNodeInfo::NodeType),
                            VPublished("INVID", &TVClass_PluginNodeInfo::INVID),
                            VPublished("PluginNodeInfo_DB", &TVClass_PluginNodeInfo::PluginNodeInfo_DB),
                            VPublished("PluginNodeInfo_Project",
                                       &TVClass_PluginNodeInfo::PluginNodeInfo_Project),
                            VPublished("PluginNodeInfo_Query", &TVClass_PluginNodeInfo::PluginNodeInfo_Query))

namespace {

// A new GUID in registry form without its braces.
QString NewPluginGUID() {
  // The registry form has 38 characters, so mid takes the 36 between the braces, which is the form
  // IsWellFormedPluginGUID accepts.
  QString g = CreateGUIDString();
  return g.mid(1, g.size() - 2);
}

// The routine sits in a function-local static, so it is constructed on first use and can be set at
// any point of program start.
TPluginFetch& PluginFetch() {
  static TPluginFetch fetch;
  return fetch;
}

// Callers see one kind of failure: a missing routine, a failed transfer and an EVardokError all
// answer false. Other exceptions pass through. The content is cleared first, so without a routine
// no bytes of an earlier fetch remain in it.
bool Fetch(quint16 ACaptionID, const QString& AURL, QByteArray& AContent) {
  AContent.clear();
  if (!PluginFetch()) return false;
  try {
    return PluginFetch()(ACaptionID, AURL, AContent);
  } catch (const EVardokError&) {
    return false;
  }
}

// Reads whichever row the table stands on, so the caller has to position the table first.
QString CurrentRowGUID(const TVardokMemTable& ATable) {
  return ATable.FieldValue(QStringLiteral("PluginGUID")).toString();
}

// The digest file beside a package holds the package's SHA-256 as 64 hex digits,
// optionally followed by blanks and a file name (the form sha256sum writes).
bool DigestMatches(const QByteArray& APackage, const QByteArray& ADigestText) {
  // Keeps the text before the first blank or tab: 64 digits followed by two blanks and
  // "plugin.zip" leave just the digits. Lower case is needed because toHex writes lower case and
  // the comparison below is exact.
  const QByteArray first = ADigestText.trimmed().split(' ').value(0).split('\t').value(0).toLower();
  static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
  // An empty text, a shorter digest or an error page in place of the digest file ends here as a
  // mismatch.
  if (!hex.match(QString::fromLatin1(first)).hasMatch()) return false;
  return QCryptographicHash::hash(APackage, QCryptographicHash::Sha256).toHex() == first;
}

}  // namespace

// Replaces any routine set before. An empty function turns fetching off again, because Fetch tests
// for it.
void SetPluginFetch(TPluginFetch AFetch) { PluginFetch() = std::move(AFetch); }

QString PluginDownloadBaseURL() {
  if (!VardokConfig) return QString();
  TIniFile ini(VardokConfig->VardokIniFileName());
  QString url = ini.ReadString(QStringLiteral("Plugins"), QStringLiteral("DownloadBaseURL"), QString()).trimmed();
  // An empty answer is the off switch: PrepareOnlineConfigs, PrepareImages and InstallOnlinePlugin
  // all stop on it. The scheme may be written in capitals.
  if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return QString();
  // Callers append the GUID directly, so the address must end in a slash; one ending in "/plugins"
  // becomes "/plugins/".
  if (!url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
  return url;
}

bool IsWellFormedPluginGUID(const QString& AGUID) {
  // The pattern is anchored at both ends, so a GUID with braces, or one followed by a slash and
  // more text, fails. That matters because the callers build addresses and a folder name from the
  // accepted text.
  static const QRegularExpression guid(QRegularExpression::anchoredPattern(QStringLiteral(
      "[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}")));
  return guid.match(AGUID).hasMatch();
}

// ---- TVClass_PluginNode ---------------------------------------------------------------------

void TVClass_PluginNode::InitProperties() {
  inherited::InitProperties();
  // A default is written only when InitProperty answers true. A new node is offered on databases,
  // in both the open and the closed state, and allows open methods; properties 4 to 9 and 11 get
  // no default here.
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, pns_both);
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, true);
  for (qint32 i = 4; i <= 9; ++i) InitProperty<TV_PropertyByte>(i);
  if (InitProperty<TV_PropertyByte>(10)) SetPVByte(10, pns_both);
  InitProperty<TV_PropertyByte>(11);
}

void TVClass_PluginNode::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11380);
}

QString TVClass_PluginNode::GetUserClassName() const { return GetMsgText(3488); }

// The enum's number is what the property stores, so pns_open, pns_closed and pns_both must keep 0,
// 1 and 2 or existing configurations change their meaning. The same holds for ProjectNodeState and
// for PluginType.
TPluginNodeState TVClass_PluginNode::DBNodeState() const {
  return static_cast<TPluginNodeState>(GetPropertyValueEnum(2).ToInt64());
}
void TVClass_PluginNode::SetDBNodeState(TPluginNodeState V) {
  SetPropertyValueEnum(2, TVardokVariant(static_cast<quint8>(V)));
}
TPluginNodeState TVClass_PluginNode::ProjectNodeState() const {
  return static_cast<TPluginNodeState>(GetPropertyValueEnum(10).ToInt64());
}
void TVClass_PluginNode::SetProjectNodeState(TPluginNodeState V) {
  SetPropertyValueEnum(10, TVardokVariant(static_cast<quint8>(V)));
}

// ---- TVClass_PluginConfiguration ------------------------------------------------------------

void TVClass_PluginConfiguration::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  if (InitProperty<TV_PropertyString>(2)) SetPVString(2, QStringLiteral("1.0"));
  if (InitProperty<TV_PropertyString>(3)) SetPVString(3, QStringLiteral("9.0"));
  // Each new configuration gets its own GUID at once, so two fresh ones are distinct for
  // FindByGUID.
  if (InitProperty<TV_PropertyString>(4)) SetPVString(4, NewPluginGUID());
  InitProperty<TV_PropertyString>(5);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  InitVardokClass<TVClass_LocalizeStrings>(7);
  InitVardokClass<TVClass_PluginNode>(8);
  InitProperty<TV_PropertyString>(9);
  InitProperty<TV_PropertyString>(10);
  InitVardokClass<TVClass_LocalizeStrings>(11);
  InitVardokClass<TVClass_UserRestrictions>(12);
  InitProperty<TV_PropertyByte>(13);
}

void TVClass_PluginConfiguration::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11295);
}

void TVClass_PluginConfiguration::AfterInitProperties() {
  inherited::AfterInitProperties();
  // A change of the display name has to reach the tree, because GetUserClassName takes the node's
  // caption from it. The handler captures this object, so the strings must not outlive it.
  if (TVClass_LocalizeStrings* names = DisplayNameLocalizeStrings())
    names->OnSetString_Event = [this](TVClass_LocalizeStrings*) { TreeViewUI_RefreshNodeName(); };
}

void TVClass_PluginConfiguration::AfterTVLoad() {
  inherited::AfterTVLoad();
  // Runs the hook again so that the strings object held after loading has the refresh handler. The
  // handler is assigned, not added, so a second run does not double it.
  AfterInitProperties();
}

QString TVClass_PluginConfiguration::GetUserClassName() const { return TextOrMessage(DisplayName(), 1042); }

void TVClass_PluginConfiguration::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DisplayNameLocalizeStrings());
  // The description gets a node only for the two kinds that SettingValid also asks for ASMID and
  // ProgID.
  if (PluginType() == pt_VardokMonitored || PluginType() == pt_WPF)
    TreeViewUI_AddChildClass(DescriptionLocalizeStrings());
  TreeViewUI_AddChildClass(PluginNode());
  TreeViewUI_AddChildClass(UserRestrictions());
}

void TVClass_PluginConfiguration::AfterUserDuplicateCollectionItem(TV_Vardok* ASourceClass) {
  inherited::AfterUserDuplicateCollectionItem(ASourceClass);
  // The GUID identifies a plugin in FindByGUID and names its folder, so a copy that kept it would
  // be taken for its source.
  SetPluginGUID(NewPluginGUID());
  SetOfficialVardokPlugin(false);
}

TPluginType TVClass_PluginConfiguration::PluginType() const {
  return static_cast<TPluginType>(GetPropertyValueEnum(1).ToInt64());
}
void TVClass_PluginConfiguration::SetPluginType(TPluginType V) {
  SetPropertyValueEnum(1, TVardokVariant(static_cast<quint8>(V)));
}

TVClass_LocalizeStrings* TVClass_PluginConfiguration::DisplayNameLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(7);
}
TVClass_LocalizeStrings* TVClass_PluginConfiguration::DescriptionLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(11);
}
TVClass_UserRestrictions* TVClass_PluginConfiguration::UserRestrictions() const {
  return GetObjectAs<TVClass_UserRestrictions>(12);
}

QString TVClass_PluginConfiguration::DisplayName() const {
  const TVClass_LocalizeStrings* names = DisplayNameLocalizeStrings();
  // Without a strings object the name is empty, and GetUserClassName then falls back to its
  // message text.
  return names ? names->GetUIString(gstr_automatic) : QString();
}

QString TVClass_PluginConfiguration::Description() const {
  const TVClass_LocalizeStrings* texts = DescriptionLocalizeStrings();
  return texts ? texts->GetUIString(gstr_automatic) : QString();
}

bool TVClass_PluginConfiguration::SettingValid() const {
  const QString file = DLLFile();
  // A folder does not count as the file. With an existing file a pt_ExePlugin is valid at once,
  // whereas a pt_WPF with an ASMID but no ProgID is not.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  if (PluginType() == pt_VardokMonitored || PluginType() == pt_WPF)
    return !ASMID().isEmpty() && !ProgID().isEmpty();
  return true;
}

// ---- TVClass_PluginConfigurations -----------------------------------------------------------

void TVClass_PluginConfigurations::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PluginConfiguration::StaticClass());
}

void TVClass_PluginConfigurations::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11290);
}

QString TVClass_PluginConfigurations::GetUserClassName() const { return GetMsgText(11158); }

void TVClass_PluginConfigurations::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.CollectionClass = TVClass_PluginConfiguration::StaticClass();
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

TVClass_PluginConfiguration* TVClass_PluginConfigurations::Configuration(qint32 Index) const {
  // Answers nil for an item that is not a TVClass_PluginConfiguration, so callers have to test the
  // result.
  return dynamic_cast<TVClass_PluginConfiguration*>(CollectionItemClass(Index));
}

TVClass_PluginConfiguration* TVClass_PluginConfigurations::FindByGUID(const QString& AGUID) const {
  // The 4 is the index of PluginGUID in TVClass_PluginConfiguration and must follow any
  // renumbering there.
  return dynamic_cast<TVClass_PluginConfiguration*>(CollectionClassItemByValue(4, TVardokVariant(AGUID)));
}

// ---- TVClass_PluginContainer ----------------------------------------------------------------

void TVClass_PluginContainer::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_PluginConfigurations>(1);
}

void TVClass_PluginContainer::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMemTable = std::make_unique<TVardokMemTable>();
  // PrepareOnlineConfigs, PrepareImages and CurrentRowGUID address these fields by name, so a
  // renamed field has to be changed there as well.
  FMemTable->CreateDataSet({{QStringLiteral("PluginGUID"), ftWideString, 0},
                            {QStringLiteral("Name"), ftWideString, 0},
                            {QStringLiteral("Description"), ftWideString, 0}});
  // The catalogue is a root of its own and not a property of the container, which keeps it apart
  // from the installed plugins. CreateRoot hands over ownership through release, and the cast fits
  // because the root is created by this very class.
  FOnlineConfigs.reset(static_cast<TVClass_PluginConfigurations*>(
      TVClass_PluginConfigurations::CreateRoot().release()));
  FImageList = std::make_unique<QList<QImage>>();
}

void TVClass_PluginContainer::FreeRuntimeData() {
  // The runtime objects go in the reverse order of their creation and before the inherited part.
  // Afterwards MemTable and OnlineConfigs answer nil.
  FImageList.reset();
  FOnlineConfigs.reset();
  FMemTable.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_PluginContainer::GetUserClassName() const { return GetMsgText(10365); }

TSTMIdf TVClass_PluginContainer::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_PluginContainerConfig;
}

// Dereferences FImageList, so it may be called only between CreateRuntimeData and FreeRuntimeData.
const QList<QImage>& TVClass_PluginContainer::ImageList() const { return *FImageList; }

QString TVClass_PluginContainer::ConfigFileName() {
  if (!VardokConfig) return QString();
  return FindFileIgnoreCase(VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("plugins.cfg"));
}

bool TVClass_PluginContainer::InitFromConfig() {
  const QString file = ConfigFileName();
  // A missing file is a normal state, such as before the first save, and leaves the container as
  // it was. Errors while loading reach the caller.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  LoadVardokClassFromFile(file, true);
  return true;
}

void TVClass_PluginContainer::SaveToConfig() {
  const QString file = ConfigFileName();
  // Unlike InitFromConfig, saving without a target is an error, since the changes would otherwise
  // be lost silently.
  if (file.isEmpty()) throw EVardokError::CreateResFmt(2000, {QStringLiteral("No configuration folder")});
  // On a first save the folder may not exist yet.
  QDir().mkpath(QFileInfo(file).absolutePath());
  SaveVardokClassToFile(file);
}

void TVClass_PluginContainer::PrepareOnlineConfigs() {
  const QString base = PluginDownloadBaseURL();
  if (base.isEmpty()) return;
  // The rows and their GUIDs must already be in the table, as none are added here. The loop moves
  // the current row and ends on the last one, so a caller has to choose its row again before
  // CheckCurrentPluginConfig or InstallOnlinePlugin.
  for (qint32 row = 0; row < FMemTable->RecordCount(); ++row) {
    FMemTable->SetRecNo(row);
    const QString guid = CurrentRowGUID(*FMemTable);
    if (!IsWellFormedPluginGUID(guid)) continue;
    QByteArray content;
    if (!Fetch(11154, base + guid + QStringLiteral("/config.json"), content)) continue;
    // The item joins the collection before its JSON is read, so the failure path has to take it
    // out again. Otherwise a half-read entry would stay in the catalogue.
    auto* config = FOnlineConfigs->AddClassToCollection<TVClass_PluginConfiguration>();
    try {
      config->LoadFromClassJSONString(QString::fromUtf8(content));
    } catch (const EVardokError&) {
      // A damaged catalogue entry counts as one that could not be fetched.
      FOnlineConfigs->FreeCollectionItem(config);
      continue;
    }
    // The row is edited only after the JSON has been read, so a failed row keeps the texts it had.
    FMemTable->Edit();
    FMemTable->SetFieldValue(QStringLiteral("Name"), config->DisplayName());
    FMemTable->SetFieldValue(QStringLiteral("Description"), config->Description());
    FMemTable->Post();
  }
}

void TVClass_PluginContainer::PrepareImages() {
  const QString base = PluginDownloadBaseURL();
  if (base.isEmpty() || FMemTable->IsEmpty()) return;
  for (qint32 row = 0; row < FMemTable->RecordCount(); ++row) {
    FMemTable->SetRecNo(row);
    const QString guid = CurrentRowGUID(*FMemTable);
    if (!IsWellFormedPluginGUID(guid)) continue;
    QByteArray content;
    if (!Fetch(11154, base + guid + QStringLiteral(".png"), content)) continue;
    QImage picture;
    if (!picture.loadFromData(content, "PNG")) continue;
    // A PNG may load with a palette or in grey, so it is first converted to one 32-bit value per
    // pixel, as the loop below reads it. Scaling ignores the proportions: a picture of 256 by 64
    // is halved in width and doubled in height.
    picture = picture.convertToFormat(QImage::Format_ARGB32)
                  .scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // White is the transparent colour of the list.
    for (int y = 0; y < picture.height(); ++y) {
      // The mask drops the alpha byte before comparing: opaque white 0xFFFFFFFF gives 0x00FFFFFF
      // and becomes transparent, while 0xFFFFFFFE gives 0x00FFFFFE and stays.
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x)
        if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = qRgba(255, 255, 255, 0);
    }
    // Only pictures that load are appended, so an index is not a row number. If the second of
    // three rows fails, the third row's picture stands at index 1.
    FImageList->append(picture);
  }
}

void TVClass_PluginContainer::CheckCurrentPluginConfig(bool& AInstalled, bool& AOutdated) const {
  // Set before the early return, so a plugin that is not installed is never reported as outdated.
  AOutdated = false;
  const QString guid = CurrentRowGUID(*FMemTable);
  const TVClass_PluginConfiguration* installed = PluginConfigurations()->FindByGUID(guid);
  AInstalled = installed != nullptr;
  if (!installed) return;
  // Without an online item there is nothing to compare and the plugin counts as current. An
  // installed 1.0 against an online 2.0 compares as -1 and is outdated; equal or newer installed
  // versions are not.
  if (const TVClass_PluginConfiguration* online = FOnlineConfigs->FindByGUID(guid))
    AOutdated = CompareDottedVersions(installed->PluginVersion(), online->PluginVersion()) == -1;
}

bool TVClass_PluginContainer::InstallOnlinePlugin() {
  const QString guid = CurrentRowGUID(*FMemTable);
  // The lookup uses the GUID stored in the item, so the fetched JSON must carry the same GUID as
  // the row.
  const TVClass_PluginConfiguration* online = FOnlineConfigs->FindByGUID(guid);
  if (!online) throw EVardokError::CreateResFmt(11155, {guid});
  // The GUID names the plugin's folder: anything else could name another folder.
  if (!IsWellFormedPluginGUID(guid)) return false;
  const QString base = PluginDownloadBaseURL();
  if (base.isEmpty() || !VardokConfig) return false;

  QByteArray package;
  QByteArray digest;
  // Package and digest are both held in memory and compared before anything is written to disk.
  if (!Fetch(10556, base + guid + QStringLiteral("/plugin.zip"), package)) return false;
  if (!Fetch(10556, base + guid + QStringLiteral("/plugin.zip.sha256"), digest)) return false;
  if (!DigestMatches(package, digest)) return false;

  // Unpacked beside the plugin's folder first, so a failing archive changes nothing.
  const QString pluginFolder = VardokConfig->ConfigSystem()->PluginFolder();
  QDir().mkpath(pluginFolder);
  // The names are joined without a separator, so PluginFolder has to end in one. Staging and
  // target share a parent folder, which lets the rename below move the finished folder within one
  // file system instead of copying files.
  const QString target = pluginFolder + guid;
  const QString staging = pluginFolder + guid + QStringLiteral(".install");
  // Leftovers of an interrupted installation would otherwise mix with the files of this package.
  QDir(staging).removeRecursively();
  try {
    UnzipStreamToFolder(package, staging, 0);
  } catch (...) {
    // Whatever the error is, the partly unpacked folder goes and the exception travels on. A
    // damaged archive therefore reaches the caller as an exception and not as false.
    QDir(staging).removeRecursively();
    throw;
  }
  // The rename needs a free name, so the folder of an installed version has to go first. Files
  // that the new package no longer contains vanish with it.
  QDir(target).removeRecursively();
  if (!QDir().rename(staging, target)) {
    QDir(staging).removeRecursively();
    throw EVardokError::CreateResFmt(2000, {QStringLiteral("The plugin folder %1 cannot be written").arg(target)});
  }

  TVClass_PluginConfiguration* installed = PluginConfigurations()->FindByGUID(guid);
  // An update reuses the existing item, so a GUID does not appear twice among the installed
  // plugins.
  if (!installed) installed = PluginConfigurations()->AddClassToCollection<TVClass_PluginConfiguration>();
  installed->AssignClass(online);
  // Marked after the assignment, so that copying the online item cannot overwrite the flag.
  installed->SetOfficialVardokPlugin(true);
  // Saved only once the files are in place, so an installation that failed earlier does not enter
  // the configuration file.
  SaveToConfig();
  TreeViewUI_RefreshChildNodes(false);
  return true;
}

// ---- Node information -----------------------------------------------------------------------

void TVClass_PluginNodeInfo_DB::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 3; ++i) InitProperty<TV_PropertyString>(i);
}
void TVClass_PluginNodeInfo_DB::GetJSONExportPropertyNames(QStringList& AList) const {
  // The list is replaced, not extended, so names already in it are dropped. These strings repeat
  // the published names of the class, and a renamed property has to be changed in both places.
  AList = {QStringLiteral("Name"), QStringLiteral("Connection"), QStringLiteral("Schema")};
}

void TVClass_PluginNodeInfo_Project::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}
void TVClass_PluginNodeInfo_Project::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Name"), QStringLiteral("ProjectID")};
}

void TVClass_PluginNodeInfo_Query::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}
void TVClass_PluginNodeInfo_Query::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Name")};
}

void TVClass_PluginNodeInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord32>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  // The three parts are created together with the node information, so a caller fills them through
  // the getters instead of creating them.
  InitVardokClass<TVClass_PluginNodeInfo_DB>(5);
  InitVardokClass<TVClass_PluginNodeInfo_Project>(6);
  InitVardokClass<TVClass_PluginNodeInfo_Query>(7);
}
void TVClass_PluginNodeInfo::GetJSONExportPropertyNames(QStringList& AList) const {
  // The last three names are the nested objects, each of which lists its own names for the export.
  AList = {QStringLiteral("ScreenX"),           QStringLiteral("ScreenY"),
           QStringLiteral("NodeType"),          QStringLiteral("INVID"),
           QStringLiteral("PluginNodeInfo_DB"), QStringLiteral("PluginNodeInfo_Project"),
           QStringLiteral("PluginNodeInfo_Query")};
}
