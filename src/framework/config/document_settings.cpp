#include "framework/config/document_settings.h"

#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettingsDocuments, TV_Vardok, 1668,
                       {1, "Enabled", "TV_PropertyByte"},
                       {2, "VOMHideEmptyAutoFolders", "TV_PropertyByte"},
                       {3, "FolderStructureReadOnly", "TV_PropertyByte"},
                       {4, "AllowOnDatabase", "TV_PropertyByte"},
                       {5, "AllowOnProject", "TV_PropertyByte"},
                       {6, "AllowOnLocation", "TV_PropertyByte"},
                       {7, "AllowOnMeasurementpoint", "TV_PropertyByte"},
                       {8, "CompatibilityConfigs", "TV_PropertyString"},
                       {9, "DatabaseSettingsDocTypes", "TVClass_DatabaseSettingsDocTypes"},
                       {10, "RegisteredDocTypesOnly", "TV_PropertyByte"},
                       {11, "AllowURL", "TV_PropertyByte"},
                       {12, "AllowLinks", "TV_PropertyByte"},
                       {13, "AllowNULL", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettingsDocType, TV_Vardok, 1669,
                       {1, "DocExtension", "TV_PropertyString"},
                       {2, "ZipType", "TV_PropertyByte"},
                       {3, "PossibleDescriptors", "TV_PropertyString"},
                       {4, "AllowStoreDB", "TV_PropertyByte"},
                       {5, "AllowStoreLink", "TV_PropertyByte"},
                       {6, "AllowEdit", "TV_PropertyByte"},
                       {7, "MaxDBSize", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettingsDocTypes, TV_Vardok, 1670,
                       {0, "DatabaseSettingsDocType", "TVClass_DatabaseSettingsDocType"})

namespace {

QStringList SectionLines(TCustomIniFile& Ini, const QString& Section) {
  QStringList lines;
  Ini.ReadSectionValues(Section, lines);
  return lines;
}

QStringList SectionValues(TCustomIniFile& Ini, const QString& Section) {
  QStringList values = SectionLines(Ini, Section);
  StrListKeepValues(values);
  return values;
}

bool IsTrueText(const QString& V) { return V.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0; }

// Fills the tree from a section that has lines; an empty or missing section
// leaves it as it was.
void ReadDefTree(TCustomIniFile& Ini, const QString& Section, std::unique_ptr<QStringList>& Tree) {
  const QStringList lines = SectionLines(Ini, Section);
  if (lines.isEmpty()) return;
  if (!Tree) Tree = std::make_unique<QStringList>();
  *Tree = lines;
}

}  // namespace

// ---- TVClass_DatabaseSettingsDocType -----------------------------------------------------------

void TVClass_DatabaseSettingsDocType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, zo_Userdefined);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, true);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  if (InitProperty<TV_PropertyWord32>(7)) SetPVWord32(7, 2048);
}

void TVClass_DatabaseSettingsDocType::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FavouredLink = false;
}

void TVClass_DatabaseSettingsDocType::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11375);
}

// ---- TVClass_DatabaseSettingsDocTypes ----------------------------------------------------------

void TVClass_DatabaseSettingsDocTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DatabaseSettingsDocType::StaticClass());
}

void TVClass_DatabaseSettingsDocTypes::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DatabaseSettingsDocType::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_DatabaseSettingsDocTypes::GetUserClassName() const { return GetMsgText(11036); }

TVClass_DatabaseSettingsDocType* TVClass_DatabaseSettingsDocTypes::DocType(qint32 Index) const {
  return dynamic_cast<TVClass_DatabaseSettingsDocType*>(CollectionItemClass(Index));
}

TVClass_DatabaseSettingsDocType* TVClass_DatabaseSettingsDocTypes::AddDocType(
    const QString& DocExtension) {
  auto* item = AddClassToCollection<TVClass_DatabaseSettingsDocType>();
  item->SetDocExtension(DocExtension);
  return item;
}

// ---- TVClass_DatabaseSettingsDocuments ---------------------------------------------------------

void TVClass_DatabaseSettingsDocuments::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetPVBoolean(1, true);
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, false);
  if (InitProperty<TV_PropertyByte>(3)) SetPVBoolean(3, false);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, true);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, true);
  InitProperty<TV_PropertyString>(8);
  InitVardokClass<TVClass_DatabaseSettingsDocTypes>(9);
  if (InitProperty<TV_PropertyByte>(10)) SetPVBoolean(10, false);
  if (InitProperty<TV_PropertyByte>(11)) SetPVBoolean(11, true);
  if (InitProperty<TV_PropertyByte>(12)) SetPVBoolean(12, true);
  if (InitProperty<TV_PropertyByte>(13)) SetPVBoolean(13, true);
}

void TVClass_DatabaseSettingsDocuments::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  AllowEditAutoDocuments = false;
}

void TVClass_DatabaseSettingsDocuments::FreeRuntimeData() {
  FDefTreeDataBase.reset();
  FDefTreeProject.reset();
  FDefTreeLocation.reset();
  FDefTreeMPoint.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DatabaseSettingsDocuments::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11370);
}

QString TVClass_DatabaseSettingsDocuments::GetUserClassName() const { return GetMsgText(3812); }

TVClass_DatabaseSettingsDocTypes* TVClass_DatabaseSettingsDocuments::DatabaseSettingsDocTypes()
    const {
  return GetObjectAs<TVClass_DatabaseSettingsDocTypes>(9);
}

TADCObjectNodes TVClass_DatabaseSettingsDocuments::ObjectNodes() const {
  TADCObjectNodes nodes;
  if (AllowOnDatabase()) nodes.Include(adcn_DataBase);
  if (AllowOnProject()) nodes.Include(adcn_Project);
  if (AllowOnLocation()) nodes.Include(adcn_Location);
  if (AllowOnMeasurementpoint()) nodes.Include(adcn_Measurementpoint);
  return nodes;
}

void TVClass_DatabaseSettingsDocuments::ReadFromConfigFile(TCustomIniFile& IniFile) {
  // 1. General switches; a missing key keeps the current value.
  const QStringList documents = SectionLines(IniFile, QStringLiteral("Documents"));
  SetVOMHideEmptyAutoFolders(StrListReadNotFalse(
      documents, QStringLiteral("VOMHideEmptyAutoFolders"), VOMHideEmptyAutoFolders()));
  SetFolderStructureReadOnly(StrListReadTrue(
      documents, QStringLiteral("FolderStructureReadOnly"), FolderStructureReadOnly()));
  AllowEditAutoDocuments = StrListReadTrue(documents, QStringLiteral("AllowEditAutoDocuments"),
                                           AllowEditAutoDocuments);

  // 2. The kinds of node, when the section lists any.
  const QStringList links = SectionValues(IniFile, QStringLiteral("DocumentLinks"));
  if (!links.isEmpty()) {
    SetAllowOnDatabase(links.contains(QStringLiteral("Database"), Qt::CaseInsensitive));
    SetAllowOnProject(links.contains(QStringLiteral("Project"), Qt::CaseInsensitive));
    SetAllowOnLocation(links.contains(QStringLiteral("Location"), Qt::CaseInsensitive));
    SetAllowOnMeasurementpoint(
        links.contains(QStringLiteral("Measurementpoint"), Qt::CaseInsensitive));
  }

  // 3. The document types, each with a section of its own.
  TVClass_DatabaseSettingsDocTypes* types = DatabaseSettingsDocTypes();
  for (const QString& value : SectionValues(IniFile, QStringLiteral("DocumentTypes"))) {
    const QString extension = value.trimmed();
    if (extension.isEmpty()) continue;
    TVClass_DatabaseSettingsDocType* type = types->AddDocType(extension);
    const QStringList s = SectionLines(IniFile, extension);

    const QString compression = StrListGetValue(s, QStringLiteral("Compression")).toUpper();
    if (compression == QLatin1String("TRUE"))
      type->SetZipType(zo_compressedOnly);
    else if (compression == QLatin1String("FALSE"))
      type->SetZipType(zo_uncompressedOnly);
    else
      type->SetZipType(zo_Userdefined);

    const QString storeInDB = StrListGetValue(s, QStringLiteral("StoreInDB"));
    if (!storeInDB.isEmpty()) type->SetAllowStoreDB(IsTrueText(storeInDB));
    const QString linkToFile = StrListGetValue(s, QStringLiteral("LinkToFile"));
    if (!linkToFile.isEmpty()) type->SetAllowStoreLink(IsTrueText(linkToFile));
    const QString editDocument = StrListGetValue(s, QStringLiteral("EditDocument"));
    if (!editDocument.isEmpty()) type->SetAllowEdit(IsTrueText(editDocument));

    const QString maxSize = StrListGetValue(s, QStringLiteral("MaxDBDocSize")).trimmed();
    if (!maxSize.isEmpty()) {
      // Only a size the 32-bit field can hold; anything else is ignored.
      bool ok = false;
      const quint32 size = maxSize.toUInt(&ok, 10);
      if (ok) type->SetMaxDBSize(size);
    }
  }

  // 4. The default folder trees.
  ReadDefTree(IniFile, QStringLiteral("DataBase_DocumentTree"), FDefTreeDataBase);
  ReadDefTree(IniFile, QStringLiteral("Project_DocumentTree"), FDefTreeProject);
  ReadDefTree(IniFile, QStringLiteral("Location_DocumentTree"), FDefTreeLocation);
  ReadDefTree(IniFile, QStringLiteral("Measurementpoint_DocumentTree"), FDefTreeMPoint);
}

QStringList* TVClass_DatabaseSettingsDocuments::GetDefTree(TADC_TreeEntryType LinkType) const {
  switch (LinkType) {
    case AdcTet_Database:
      return FDefTreeDataBase.get();
    case AdcTet_Project:
      return FDefTreeProject.get();
    case AdcTet_Location:
      return FDefTreeLocation.get();
    case AdcTet_InvId:
      return FDefTreeMPoint.get();
    default:
      return nullptr;
  }
}

QStringList* TVClass_DatabaseSettingsDocuments::GetDefTree(qint32 LinkType) const {
  if (LinkType < AdcTet_Database || LinkType > AdcTet_InvId) return nullptr;
  return GetDefTree(static_cast<TADC_TreeEntryType>(LinkType));
}

IVardokDatabaseSettingsDocType* TVClass_DatabaseSettingsDocuments::GetDocTypeIntf(
    const QString& DocType) const {
  TVClass_DatabaseSettingsDocTypes* types = DatabaseSettingsDocTypes();
  if (!types) return nullptr;
  return dynamic_cast<TVClass_DatabaseSettingsDocType*>(
      types->CollectionClassItemByValue(1, TVardokVariant(DocType)));
}

// ---- TADCAliasNames ----------------------------------------------------------------------------

TADCAliasName* TADCAliasNames::AddAlias(const QString& Alias, const QString& Param) {
  auto entry = std::make_unique<TADCAliasName>();
  entry->Alias = Alias;
  entry->Param = Param;
  TADCAliasName* raw = entry.get();
  Add(std::move(entry));
  return raw;
}

TADCAliasName* TADCAliasNames::GetAlias(const QString& AAlias) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TADCAliasName* entry = Item(i);
    if (entry && entry->Alias.compare(AAlias, Qt::CaseInsensitive) == 0) return entry;
  }
  return nullptr;
}

QString TADCAliasNames::GetPhysicalFileName(const QString& AStoredFileName) const {
  QString result = AStoredFileName;
  QStringList roots;
  for (qint32 i = 0; i < Count(); ++i) {
    const TADCAliasName* entry = Item(i);
    // An empty alias would match between every two characters.
    if (!entry || entry->Alias.isEmpty()) continue;
    if (!result.contains(entry->Alias, Qt::CaseInsensitive)) continue;
    result.replace(entry->Alias, entry->Param, Qt::CaseInsensitive);
    roots << entry->Param;
  }
  result = CleanPath(result);
  if (roots.isEmpty()) return result;
  // Stored names come from the database: ".." must not lead out of the aliased folders.
  for (const QString& root : roots)
    if (!CleanPath(root).isEmpty() && PathIsUnder(result, root)) return result;
  throw EVardokError::CreateResFmt(4401, EC_IOError, {AStoredFileName});
}
