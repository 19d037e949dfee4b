// Documents of a database: the four document tables and their aliases, reading rows
// into document items, links and folder trees, and adding, storing, moving and
// deleting documents.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/date_format_settings.h"
#include "core/file_dialogs.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/document_files.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "model/database/command_model.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {
// These are descriptors, not table names. DOCUMENTS_PrefixedTable puts "ADC_" in front, so ADCDATA
// is looked up as ADC_ADCDATA before the database's own prefix is applied.
const QString kADCDATA = QStringLiteral("ADCDATA");
const QString kADCLINK = QStringLiteral("ADCLINK");
const QString kADCSTRUC = QStringLiteral("ADCSTRUC");
const QString kADCALIAS = QStringLiteral("ADCALIAS");
// The GUID column is optional. Readers and writers look it up by name at run time and treat index
// -1 as "this table has none", so its position must not be hard-coded like that of the leading
// columns.
const QString kGUIDField = QStringLiteral("VARDOKGUID");
// Document description object types keep their rows in a data structure of this kind.
constexpr qint32 kDescriptionTableKind = 33;

// Works on its own copy of the text. The early return matters because Qt finds an empty search
// text at every position and would insert ATo between all characters.
QString ReplaceIgnoringCase(QString AText, const QString& AFrom, const QString& ATo) {
  if (AFrom.isEmpty()) return AText;
  return AText.replace(AFrom, ATo, Qt::CaseInsensitive);
}
}  // namespace

// ---- Tables, settings and aliases -----------------------------------------------------------

QString TVClass_Database::DOCUMENTS_PrefixedTable(const QString& ADescriptor) const {
  // For ADCLINK this asks the database for the prefixed form of "ADC_ADCLINK". The schema is not
  // part of the result; statements that need it pass the name on to VDO_GetSchemaTabName.
  return FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("ADC_") + ADescriptor);
}

// The pointer is borrowed from FDatabaseStructures and must not be freed by the caller. It refers
// to the shared structure, so a field removed through it is gone for later users too.
TVClass_TableStructure* TVClass_Database::DOCUMENTS_Structure(const QString& ADescriptor) const {
  return FDatabaseStructures ? FDatabaseStructures->TableStructureByDescriptor(ADescriptor) : nullptr;
}

// Gives an empty table with the fields of the registered structure, or null if no structure can be
// set. Callers take null as "no document tables" and leave without an error.
std::unique_ptr<TVClass_Table> TVClass_Database::DOCUMENTS_Table(const QString& ADescriptor) const {
  auto table = TVClass_Table::CreateRoot();
  if (!TABLE_SetStructureFromDatabaseStructure(ADescriptor, *table)) return nullptr;
  return table;
}

// Runs its work once per database object: FHasDocumentTables is set after the commands have
// succeeded, so a call that throws before that leaves it false and a later call tries again.
// tddl_Check is passed on open; tddl_CheckOrCreate also sets up the system tables of an empty
// database first.
void TVClass_Database::DOCUMENTS_CheckOrCreateDatabaseTables(TDDLAction DDLAction) {
  if (FHasDocumentTables) return;
  if (DDLAction == tddl_CheckOrCreate && INFO_IsEmptyDatabase()) STRUCTURE_CheckSystemTables(true);
  TVClass_SystemStructures* system = SystemStructures();
  struct TTableCheck {
    const QString* Descriptor;
    TCheckTableOptions Options;
    const TVClass_TableStructure* Structure = nullptr;
    TVDO_DF_DDLCommand* Command = nullptr;
  };
  // The entries hold the addresses of the descriptor constants, which lets the loop further down
  // recognise ADCDATA by comparing pointers. ADCDATA alone is allowed to take extended fields.
  TTableCheck checks[] = {{&kADCDATA, {ctopt_RaiseException, ctopt_AppendExtendedFields}},
                          {&kADCLINK, {ctopt_RaiseException}},
                          {&kADCSTRUC, {ctopt_RaiseException}},
                          {&kADCALIAS, {ctopt_RaiseException}}};
  TVDO_DF_DDLCommandSet set;
  for (TTableCheck& c : checks) {
    // A missing system structure ends the method before any command reaches the database, since
    // the set is executed after this loop has finished.
    c.Structure = system->GetSystemStructure(*c.Descriptor);
    if (!c.Structure) throw EVardokError::CreateStr(QStringLiteral("Unknown system structure: ") + *c.Descriptor);
    const TVClass_TableStructure* ext =
        c.Options.Contains(ctopt_AppendExtendedFields)
            ? system->GetSystemStructure(*c.Descriptor + QStringLiteral("SYSEXTSTR"))
            : nullptr;
    // mid(3) cuts the leading "ADC" and the literal puts it back: ADCLINK gives LINK, then
    // ADC_ADCLINK. The returned command is read again after execution, so the set has to stay
    // alive until the second loop is done.
    c.Command = TVDOBASDatabase::AddDDLCommand(set, DDLAction, QStringLiteral("ADC_ADC") + c.Descriptor->mid(3),
                                               *c.Structure, c.Options, ext);
  }
  FVDODatabase->VDO_DDLCommandSet(set);
  for (const TTableCheck& c : checks) {
    // Registers the structure together with the table definition the command holds after
    // execution. From here on DOCUMENTS_Structure and DOCUMENTS_Table can find the descriptor.
    FDatabaseStructures->AddDatabaseStructure(c.Structure, c.Command->TabDef, false);
    // A GUID column the table could not take is left out of every statement.
    if (c.Descriptor == &kADCDATA && !c.Command->TabDef.FindField(kGUIDField))
      if (TVClass_TableStructure* s = DOCUMENTS_Structure(kADCDATA)) {
        // With the field removed from the registered structure, tables made by DOCUMENTS_Table
        // lack it, FindFieldIndex gives -1, and reading and writing both skip the GUID.
        const qint32 i = s->FieldDefs()->FindFieldIndex(kGUIDField);
        if (i >= 0) s->FieldDefs()->AtFree(i);
      }
  }
  // The aliases are read last because DOCUMENTS_GetAliasNames needs the ADCALIAS structure
  // registered in the loop above.
  FHasDocumentTables = true;
  DOCUMENTS_GetAliasNames();
}

// Only checks, so opening never asks for tables to be created. On failure FHasDocumentTables stays
// false, and the methods that test it return empty results.
void TVClass_Database::DOCUMENTS_CheckTablesOnOpen(bool AIsEmptyDatabase) {
  if (AIsEmptyDatabase) return;
  try {
    DOCUMENTS_CheckOrCreateDatabaseTables(tddl_Check);
  } catch (const std::exception&) {
    // A database without document tables opens and shows no documents.
  }
}

// The settings belong to FVDODatabase. The result is null without a database, so callers test it
// or go through DOCUMENTS_CanUse first.
TVClass_DatabaseSettingsDocuments* TVClass_Database::DOCUMENTS_GetObjectTypeDefs() const {
  return FVDODatabase ? FVDODatabase->DatabaseSettings()->DocumentSettings() : nullptr;
}

bool TVClass_Database::DOCUMENTS_CanUse() const {
  const TVClass_DatabaseSettingsDocuments* s = DOCUMENTS_GetObjectTypeDefs();
  return s && s->Enabled();
}

// Node values from 8 upwards are refused before the set of allowed nodes is asked.
// DOCUMENTS_CanUse comes first because it also proves that the settings pointer used below is not
// null.
bool TVClass_Database::DOCUMENTS_AllowOnNode(TADCObjectNode Node) const {
  if (!DOCUMENTS_CanUse() || quint8(Node) >= 8) return false;
  return DOCUMENTS_GetObjectTypeDefs()->ObjectNodes().Contains(Node);
}

// Showing needs more than permission: the object manager must display details, and at least one
// document object type must be defined.
bool TVClass_Database::DOCUMENTS_ShowDocumentsOnNode(TADCObjectNode Node) const {
  return INFO_DetailsInObjectManager() && DOCUMENTS_AllowOnNode(Node) && FObjectTypeDefinitions &&
         FObjectTypeDefinitions->HasADCTypes();
}

// The same test as DOCUMENTS_ShowDocumentsOnNode without the node, for deciding on a refresh as a
// whole.
bool TVClass_Database::DOCUMENTS_CheckDocumentRefresh() const {
  return DOCUMENTS_CanUse() && FObjectTypeDefinitions && FObjectTypeDefinitions->HasADCTypes() &&
         INFO_DetailsInObjectManager();
}

// Fills AddInfo from the configured document type if the settings know AType, else from built-in
// defaults. With documents switched off, just CanAdd and FavouredLink are written and the other
// members keep what the caller had in them, so CanAdd has to be tested first.
void TVClass_Database::DOCUMENTS_GetTypeInfo(const QString& AType, TADCAddObjectInfo& AddInfo) const {
  AddInfo.CanAdd = false;
  AddInfo.FavouredLink = false;
  if (!DOCUMENTS_CanUse()) return;
  const auto* types = DOCUMENTS_GetObjectTypeDefs()->DatabaseSettingsDocTypes();
  const auto* type = types ? dynamic_cast<const TVClass_DatabaseSettingsDocType*>(
                                 types->CollectionClassItemByName(AType, true))
                           : nullptr;
  if (type) {
    AddInfo.CanStoreInDB = type->AllowStoreDB();
    AddInfo.CanStoreLink = type->AllowStoreLink();
    AddInfo.MaxDBSize = qint32(type->MaxDBSize());
    // A type can be added if at least one way of keeping it is allowed, in the database or as a
    // link.
    AddInfo.CanAdd = AddInfo.CanStoreInDB || AddInfo.CanStoreLink;
    // The zip option, the descriptors and the edit flag are filled in only if the type itself may
    // be added; otherwise they keep the values AddInfo came with.
    if (type->CanAdd()) {
      AddInfo.ZipOption = quint8(type->ZipType());
      AddInfo.Descriptors = type->PossibleDescriptors();
      AddInfo.EditDocument = type->AllowEdit();
    }
    return;
  }
  AddInfo.CanAdd = AddInfo.CanStoreInDB = AddInfo.CanStoreLink = AddInfo.EditDocument = true;
  AddInfo.ZipOption = 0;
  AddInfo.Descriptors.clear();
  // The size counts in units of 1024 bytes: DOCUMENTS_UpdateDocumentData turns 4096 into 4096 *
  // 1024 = 4194304 bytes.
  AddInfo.MaxDBSize = 4096;
  // An unconfigured SHP can still be added, but as a link: CanAdd and CanStoreLink stay true.
  if (AType.compare(QLatin1String("SHP"), Qt::CaseInsensitive) == 0) AddInfo.CanStoreInDB = false;
  // FavouredLink is a preference and no ban. CanStoreInDB stays true for these types, so they may
  // still go into the database.
  for (const char* t : {"ECW", "IMG", "DNG", "CSV"})
    if (AType.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) AddInfo.FavouredLink = true;
}

// The result is in units of 1024 bytes. DOCUMENTS_UpdateDocumentData takes zero or a negative
// value as "no limit".
qint32 TVClass_Database::DOCUMENTS_MaxDocumentSize(const QString& AType) const {
  TADCAddObjectInfo info;
  DOCUMENTS_GetTypeInfo(AType, info);
  return info.MaxDBSize;
}

// Entry types outside the range AdcTet_Database to AdcTet_InvId have no default tree and give
// null, as does a database without settings.
const QStringList* TVClass_Database::DOCUMENTS_GetDefaultTree(TADC_TreeEntryType LinkType) const {
  const TVClass_DatabaseSettingsDocuments* s = DOCUMENTS_GetObjectTypeDefs();
  if (!s || LinkType < AdcTet_Database || LinkType > AdcTet_InvId) return nullptr;
  return s->GetDefTree(LinkType);
}

// Rows come sorted by ALIAS_ID. The order has weight, because DOCUMENTS_GetAliasFileName applies
// the aliases one after the other.
void TVClass_Database::DOCUMENTS_ReadAliasNames(TVClass_Table& AliasTab) {
  FVDODatabase->ReadTableContent(
      FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCALIAS), false, QStringLiteral("*"),
                                           QString(), QStringLiteral("ALIAS_ID")),
      AliasTab, TReadTableContentOptions{rtcoo_ExpandStructure});
}

// Rebuilds the alias list from the table. The old list is dropped first, so a database without an
// alias table ends up with no aliases, not even the database root.
void TVClass_Database::DOCUMENTS_GetAliasNames() {
  FDocumentAliasNames->FreeAll();
  auto table = DOCUMENTS_Table(kADCALIAS);
  if (!table) return;
  DOCUMENTS_ReadAliasNames(*table);
  const QString dataFolder = VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
  // Counted after the read, because reading was asked to expand the structure and may have changed
  // the number of columns.
  const qint32 columns = table->FieldDefs()->Count();
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    const QString name = rec->GetValue(1), text = rec->GetValue(2);
    if (name.isEmpty() || text.isEmpty()) continue;
    // A row named DOCS becomes the alias $DOCS$. The folder goes in without its trailing
    // delimiter, so "$%VARDOKROOT$/Docs" with the data folder "/srv/data/" gives "/srv/data/Docs"
    // and not a doubled slash. Without a configuration the folder is empty and the placeholder
    // simply vanishes.
    TADCAliasName* alias = FDocumentAliasNames->AddAlias(
        u'$' + name + u'$', ReplaceIgnoringCase(text, QStringLiteral("$%VARDOKROOT$"),
                                                 ExcludeTrailingPathDelimiter(dataFolder)));
    // The order must match the table: columns 3 to 7 go into RemoveFolders, then the D, P, O and M
    // variants. A column the table lacks leaves its member as it is.
    QString* removes[] = {&alias->RemoveFolders, &alias->RemoveFoldersD, &alias->RemoveFoldersP,
                          &alias->RemoveFoldersO, &alias->RemoveFoldersM};
    for (qint32 k = 0; k < 5; ++k)
      if (3 + k < columns) *removes[k] = rec->GetValue(3 + k);
  }
  // A file database gets one more alias for its own root folder, so that links to files beneath it
  // can be stored relative to that folder.
  if (FVDODatabase->VDO_IsFileDataBase()) {
    TADCAliasName* root = FDocumentAliasNames->AddAlias(QLatin1String(DatabaseRootAlias), DBRootFolder());
    root->RemoveFolders = QStringLiteral("0");
  }
}

// Expands aliases and nothing more. Code that opens a linked file goes through
// DOCUMENTS_LinkedFileName instead, which tests the folder first; this form serves comparing and
// listing names.
QString TVClass_Database::DOCUMENTS_GetDocumentFileName(const QString& AFileName) const {
  return FDocumentAliasNames->GetPhysicalFileName(AFileName);
}

// The test gets the stored name with its aliases and has to come before expanding. A name outside
// the document folders ends in error 1632 and no path is returned.
QString TVClass_Database::DOCUMENTS_LinkedFileName(const QString& AStoredFileName) const {
  // A stored file name must not make the program read any file it can reach.
  if (!LinkedFileInDocumentFolders(FDocumentAliasNames.get(), AStoredFileName))
    throw EVardokError::CreateResFmt(1632, {AStoredFileName});
  return DOCUMENTS_GetDocumentFileName(AStoredFileName);
}

// The reverse of DOCUMENTS_GetDocumentFileName: with $DOCS$ standing for "/srv/docs", the name
// "/srv/docs/a.pdf" becomes "$DOCS$/a.pdf". Without any alias the name comes back untouched, not
// even cleaned.
QString TVClass_Database::DOCUMENTS_GetAliasFileName(const QString& AFileName) const {
  // Both sides in the clean form that expanding gives, so a name expanded from its
  // alias turns back into it.
  QString result = FDocumentAliasNames->Count() > 0 ? CleanPath(AFileName) : AFileName;
  for (qint32 i = 0; i < FDocumentAliasNames->Count(); ++i) {
    const TADCAliasName* a = FDocumentAliasNames->Item(i);
    // Each alias works on the result of the one before, ignoring case. If "/srv" comes before
    // "/srv/docs", the shorter one has already replaced the start of the path and the longer one
    // no longer matches. An empty folder is passed over, as it can stand for no path.
    if (!a->Param.isEmpty()) result = ReplaceIgnoringCase(result, CleanPath(a->Param), a->Alias);
  }
  return result;
}

// ---- Reading ------------------------------------------------------------------------------------

void TVClass_Database::DOCUMENTS_DocumentItemFromRecord(TVClass_DocumentItem& ADocumentItem,
                                                        const TVClass_Record& ARecord, const QString& AProjectID,
                                                        const QString& AINVID, qint32 AGUIDFldIndex) const {
  // Columns are read by position, 0 to 8, so the record must have the column order of the ADCDATA
  // structure. DOCUMENTS_HandleDocumentData writes the same positions; a change in one needs the
  // same change in the other.
  ADocumentItem.SetADC_ID(ARecord.GetValueInt(0));
  ADocumentItem.SetADC_TYPE(ARecord.GetValue(1));
  ADocumentItem.SetADC_DESC(ARecord.GetValue(2));
  ADocumentItem.SetADC_OPT(ARecord.GetValueInt(3));
  ADocumentItem.SetADC_NAME(ARecord.GetValue(4));
  ADocumentItem.SetADC_FILE(ARecord.GetValue(5));
  // Date and time sit in two columns, 6 and 7, and are joined into one value. An empty date reads
  // as 0, and writing turns 0 back into empty columns.
  ADocumentItem.SetADC_DATETIME(ARecord.GetValueEmpty(6) ? 0 : ARecord.GetValueTimeStamp(6, 7));
  ADocumentItem.SetADC_SIZE(ARecord.GetValueInt(8));
  // An index of -1 means the table has no GUID column; the item's GUID is then left alone.
  if (AGUIDFldIndex >= 0) ADocumentItem.SetADC_GUID(ARecord.GetValue(AGUIDFldIndex));
  // The link data is not in the ADCDATA row. It comes from the caller, who passes empty strings if
  // documents were read by ID without their links.
  ADocumentItem.SetADCLink_DatabaseName(DatabaseName());
  ADocumentItem.SetADCLink_PRJID(AProjectID);
  ADocumentItem.SetADCLink_INVID(AINVID);
}

// DestTable is input and output at once. Rows already in it carry the wanted IDs in column 0 and
// are bound to :P0; without rows there is no condition and the whole table is read.
void TVClass_Database::DOCUMENTS_ReadADCDataTable(TVClass_Table& DestTable) {
  const QString clause = DestTable.GetRecordCount() > 0 ? QStringLiteral("ADC_ID = :P0") : QString();
  FVDODatabase->ReadTableContent(
      FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCDATA), false, QStringLiteral("*"), clause,
                                           QString()),
      DestTable, TReadTableContentOptions{});
}

void TVClass_Database::DOCUMENTS_ReadADCData(TVClass_Table& ADCDataTable, const QStringList& AIDList) {
  // Needed for more than speed: with no ID rows DOCUMENTS_ReadADCDataTable would drop its
  // condition and fetch all documents.
  if (AIDList.isEmpty()) return;
  for (const QString& id : AIDList) ADCDataTable.AppendRecord()->SetValue(0, id);
  DOCUMENTS_ReadADCDataTable(ADCDataTable);
}

// As DOCUMENTS_ReadADCData, with the IDs taken from links. The empty list must return early here
// for the same reason.
void TVClass_Database::DOCUMENTS_ReadADCDataOfLinks(TVClass_Table& ADCDataTable, const TVClass_DocumentLinks& ALinks) {
  if (ALinks.Count() == 0) return;
  for (qint32 i = 0; i < ALinks.Count(); ++i)
    ADCDataTable.AppendRecord()->SetValueInt(0, ALinks.Link(i)->ADC_ID());
  DOCUMENTS_ReadADCDataTable(ADCDataTable);
}

void TVClass_Database::DOCUMENTS_ReadDocumentItems(const QStringList& AIDList, TVClass_DocumentItems& ADocumentItems) {
  auto table = DOCUMENTS_Table(kADCDATA);
  if (!table) return;
  DOCUMENTS_ReadADCData(*table, AIDList);
  const qint32 guid = table->FindFieldIndex(kGUIDField);
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    // Rows without a type are passed over: the rows were created with just an ID, and one without
    // a type holds no document that was read.
    if (rec->GetValue(1).isEmpty()) continue;
    DOCUMENTS_DocumentItemFromRecord(*ADocumentItems.AddItem(), *rec, QString(), QString(), guid);
  }
}

// Two different failures: null means there are no document tables, while an ID without a document
// raises error 2132. The caller owns the returned item.
std::unique_ptr<TVClass_DocumentItem> TVClass_Database::DOCUMENTS_ReadDocumentItem(qint32 ADC_ID) {
  auto table = DOCUMENTS_Table(kADCDATA);
  if (!table) return nullptr;
  DOCUMENTS_ReadADCData(*table, {QString::number(ADC_ID)});
  if (table->GetRecordCount() == 0 || table->GetRecord(0)->GetValue(1).isEmpty())
    throw EVardokError::CreateResFmt(2132, {ADC_ID});
  auto item = TVClass_DocumentItem::CreateRuntime();
  DOCUMENTS_DocumentItemFromRecord(*item, *table->GetRecord(0), QString(), QString(),
                                   table->FindFieldIndex(kGUIDField));
  return item;
}

qint32 TVClass_Database::DOCUMENTS_ReadDocumentLinks(const QString& AProjectID, qint32 AObjectID,
                                                     TVClass_DocumentLinks& ALinks) {
  auto table = DOCUMENTS_Table(kADCLINK);
  if (!table) return 0;
  QString condition;
  // Three scopes. An empty project ID reads the links of the database itself, object ID -1 those
  // of the project itself, and any other object ID matches INVID against the pattern made for that
  // object, which can cover several INVIDs.
  if (AProjectID.isEmpty())
    condition = QStringLiteral("INVID = ") + DBT_Quote(*FVDODatabase, QStringLiteral("DATABASE"));
  else if (AObjectID == -1)
    condition = FVDODatabase->SQL_GetProjectIDCondition(AProjectID) + QStringLiteral(" AND (INVID = ") +
                DBT_Quote(*FVDODatabase, QStringLiteral("PROJECT")) + u')';
  else
    condition = QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(AProjectID, AObjectID);
  FVDODatabase->ReadTableContent(FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCLINK), false,
                                                                      QStringLiteral("*"), condition, QString()),
                                 *table, TReadTableContentOptions{});
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    TVClass_DocumentLink* link = ALinks.AddLink();
    link->SetADC_ID(rec->GetValueInt(0));
    link->SetADC_PRJID(rec->GetValue(1));
    link->SetADC_INVID(rec->GetValue(2));
  }
  // The number of links read by this call. ALinks is added to and not cleared, so its count can be
  // higher.
  return table->GetRecordCount();
}

// ACondition goes into the statement as it is, so the caller has to quote the values in it.
// Without document tables the list stays unchanged and the result is 0.
qint32 TVClass_Database::DOCUMENTS_ReadLinkedDocumentIDs(const QString& ACondition, QStringList& AList) {
  if (!FHasDocumentTables) return 0;
  return FVDODatabase->ReadFieldValues(
      FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCLINK), false, QStringLiteral("ADC_ID"),
                                           ACondition, QString()),
      AList);
}

// Gives one INVID for each link row of the document. The ID is a number and needs no quoting.
QStringList TVClass_Database::DOCUMENTS_DocumentOwners(qint32 ADC_ID) {
  QStringList owners;
  if (!FHasDocumentTables) return owners;
  FVDODatabase->ReadFieldValues(
      FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCLINK), false, QStringLiteral("INVID"),
                                           QStringLiteral("ADC_ID = ") + QString::number(ADC_ID), QString()),
      owners);
  return owners;
}

void TVClass_Database::DOCUMENTS_ReadDocumentItemsOfObject(TVClass_DocumentsOfObject& DocumentsOfObject) {
  auto table = DOCUMENTS_Table(kADCDATA);
  if (!table) return;
  // Here schema and prefix are added in one step to the plain name, because the names also serve
  // as qualifiers for the columns.
  const QString data = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCDATA"));
  const QString link = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("ADC_ADCLINK"));
  // Columns are listed in the field order of the table, so the values land at the positions
  // DOCUMENTS_DocumentItemFromRecord expects. They need the table name in front, since ADC_ID
  // exists in both joined tables.
  QStringList columns;
  for (qint32 i = 0; i < table->FieldDefs()->Count(); ++i)
    columns.append(data + u'.' + table->FieldDefs()->FieldDef(i)->Field_Name());
  const QString sql = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") + data +
                      QStringLiteral(" INNER JOIN ") + link + QStringLiteral(" ON ") + data +
                      QStringLiteral(".ADC_ID = ") + link + QStringLiteral(".ADC_ID WHERE ") + link +
                      QStringLiteral(".PRJ_ID = ") + DBT_Quote(*FVDODatabase, DocumentsOfObject.PRJID) +
                      QStringLiteral(" AND ") + link + QStringLiteral(".INVID = ") +
                      DBT_Quote(*FVDODatabase, DocumentsOfObject.INVID);
  FVDODatabase->ReadTableContent(sql, *table, TReadTableContentOptions{});
  const qint32 guid = table->FindFieldIndex(kGUIDField);
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    if (rec->GetValue(1).isEmpty()) continue;
    DOCUMENTS_DocumentItemFromRecord(*DocumentsOfObject.DocumentItems()->AddItem(), *rec, DocumentsOfObject.PRJID,
                                     DocumentsOfObject.INVID, guid);
  }
}

// The order counts: selecting resets and loads the tree, then the items are read, and the last
// step checks the tree with the items in place.
void TVClass_Database::DOCUMENTS_ReadDocumentsOfObject(TVClass_DocumentsOfObject& DocumentsOfObject) {
  DOCUMENTS_HandleStructure(tecmd_select, DocumentsOfObject);
  DOCUMENTS_ReadDocumentItemsOfObject(DocumentsOfObject);
  DOCUMENTS_InitializeDocumentStructure(DocumentsOfObject);
}

// Completes the tree using the aliases and the default tree for the set's link type. That default
// can be null, for instance for a link type out of range.
void TVClass_Database::DOCUMENTS_InitializeDocumentStructure(TVClass_DocumentsOfObject& DocumentsOfObject) {
  DocumentsOfObject.CheckDocumentStructure(FDocumentAliasNames.get(),
                                           DOCUMENTS_GetDefaultTree(DocumentsOfObject.LinkType));
}

void TVClass_Database::DOCUMENTS_ReadDocumentsOfObjects(const QString& AProjectID, qint32 AObjectID,
                                                        TVClass_DocumentLinks& ALinks, TVClass_Table& ADataTable,
                                                        TVClass_DocumentsOfObjects& DocumentsOfObjects,
                                                        bool WithItems) {
  // Without links there is nothing to read; ADataTable and DocumentsOfObjects stay as they were.
  if (DOCUMENTS_ReadDocumentLinks(AProjectID, AObjectID, ALinks) == 0) return;
  DOCUMENTS_ReadADCDataOfLinks(ADataTable, ALinks);
  // Groups the links by project and INVID and loads the folder tree for each set handed back. A
  // null result is passed over.
  for (qint32 i = 0; i < ALinks.Count(); ++i) {
    const TVClass_DocumentLink* link = ALinks.Link(i);
    if (TVClass_DocumentsOfObject* set = DocumentsOfObjects.AddDistinctADCObjects(link->ADC_PRJID(), link->ADC_INVID()))
      DOCUMENTS_HandleStructure(tecmd_select, *set);
  }
  // Callers that want the links, data rows and trees alone stop here. ADataTable is filled either
  // way.
  if (!WithItems) return;
  const qint32 guid = ADataTable.FindFieldIndex(kGUIDField);
  for (qint32 r = 0; r < ADataTable.GetRecordCount(); ++r) {
    const TVClass_Record* rec = ADataTable.GetRecord(r);
    // The data row does not say where the document belongs, so its ID leads to the link, and the
    // link's project and INVID lead to the set.
    const TVClass_DocumentLink* link = ALinks.FindLink(rec->GetValueInt(0));
    TVClass_DocumentsOfObject* set = link ? DocumentsOfObjects.FindADCObjects(link->ADC_PRJID(), link->ADC_INVID()) : nullptr;
    if (set)
      DOCUMENTS_DocumentItemFromRecord(*set->DocumentItems()->AddItem(), *rec, link->ADC_PRJID(), link->ADC_INVID(), guid);
  }
}

// Handles the folder tree row of one object, keyed by project and INVID. The tree is a serialized
// object in the STRUCDEF blob. NewDocTree tells whether a row exists, so a select should come
// before an update; otherwise the choice between insert and overwrite rests on a flag nobody has
// set from the database.
void TVClass_Database::DOCUMENTS_HandleStructure(TExeCmdAction CmdAction, TVClass_DocumentsOfObject& ADocumentsOfObject) {
  TVClass_TableStructure* s = DOCUMENTS_Structure(kADCSTRUC);
  if (!s) return;
  const QString condition = u'(' + QStringLiteral("PRJ_ID = ") + DBT_Quote(*FVDODatabase, ADocumentsOfObject.PRJID) +
                            QStringLiteral(") AND (INVID = ") + DBT_Quote(*FVDODatabase, ADocumentsOfObject.INVID) +
                            u')';
  TVClass_DocumentStructure* tree = ADocumentsOfObject.DocumentStructure();
  const QString table = DOCUMENTS_PrefixedTable(kADCSTRUC);
  const qint32 blobField = s->FieldDefs()->FindFieldIndex(QStringLiteral("STRUCDEF"));
  // Overwrites the blob of a row that must exist already. After saving, the stream stands at its
  // end and has to be rewound before it is read for storing.
  auto writeTree = [&] {
    TVardokStream stream;
    tree->SaveVardokClassToStream(stream);
    stream.SetPosition(0);
    FVDODatabase->VDO_PutBlobData(FVDODatabase->VDO_GetSchemaTabName(table), QStringLiteral("STRUCDEF"), condition,
                                  s->FieldDefs()->FieldDef(blobField)->PhysicalDataType, stream);
  };
  // Creates the row with its two key columns; the blob follows through writeTree. The blob field
  // is taken out of the row's own structure and not out of s, since writeTree still looks it up
  // there afterwards.
  auto insertRow = [&] {
    auto row = TVClass_Table::CreateRoot();
    row->GetTableStructure()->AssignClass(s);
    row->FieldDefs()->AtFree(blobField);
    TVClass_Record* rec = row->AppendRecord();
    rec->SetValue(0, ADocumentsOfObject.PRJID);
    rec->SetValue(1, ADocumentsOfObject.INVID);
    FVDODatabase->InsertTableData(table, *row, true);
  };
  switch (CmdAction) {
    case tecmd_insert:
      insertRow();
      writeTree();
      tree->NewDocTree = false;
      break;
    case tecmd_update:
      // An update of a tree without a row turns into an insert, so callers can use tecmd_update
      // without knowing which case they have. Clearing the flag keeps the next update from
      // inserting a second row.
      if (tree->NewDocTree) {
        insertRow();
        writeTree();
        tree->NewDocTree = false;
      } else {
        writeTree();
      }
      break;
    case tecmd_delete:
      FVDODatabase->DeleteTableData(table, condition);
      break;
    case tecmd_select: {
      // The state for "nothing stored" is set before reading, so that a missing row or a failed
      // read simply leaves it in place.
      tree->ResetProperties();
      tree->NewDocTree = true;
      try {
        TVardokStream blob;
        if (FVDODatabase->VDO_GetBlobData(
                FVDODatabase->VDO_CreateSimpleSelect(table, false, QStringLiteral("STRUCDEF"), condition, QString()),
                blob) &&
            blob.Size() > 0) {
          // Set before the tree is loaded: the row exists even if its content cannot be read. The
          // tree is then empty, but the next update overwrites the row and does not insert another
          // with the same key.
          tree->NewDocTree = false;
          try {
            blob.SetPosition(0);
            tree->LoadVardokClassFromStream(blob);
          } catch (const std::exception&) {
            tree->ResetProperties();
          }
        }
      } catch (const std::exception&) {
        // An unreadable tree row reads as a new, empty tree.
      }
      break;
    }
    default:
      break;
  }
}

// Finds the table structure that holds the extra fields for one document object type. Null means
// the type has no such fields, and callers then do nothing. ADescriptor receives the descriptor
// that names the table. The type's tables are checked only once a structure with fields is found.
TVClass_TableStructure* TVClass_Database::DOCUMENTS_DescriptionStructure(const QString& ADesc, QString& ADescriptor) {
  ADescriptor.clear();
  if (!FObjectTypeDefinitions || ADesc.isEmpty()) return nullptr;
  ADescriptor = FObjectTypeDefinitions->FindObjectTypeDataStructureDesc(ADesc, kDescriptionTableKind, false);
  auto* s = dynamic_cast<TVClass_TableStructure*>(FObjectTypeDefinitions->FindDefinitionsCoreStructure(ADescriptor));
  if (!s || s->FieldDefs()->Count() == 0) return nullptr;
  OBJECTTYPE_CheckObjectTypeADCTables(ADesc);
  return s;
}

// Reads the description row of the document into ADC_DESCRecord, creating the record if the item
// has none yet. An item whose type has no description structure is left unchanged.
void TVClass_Database::DOCUMENTS_LoadDocumentDescription(TVClass_DocumentItem& ADocumentItem) {
  QString descriptor;
  TVClass_TableStructure* s = DOCUMENTS_DescriptionStructure(ADocumentItem.ADC_DESC(), descriptor);
  if (!s) return;
  auto table = TVClass_Table::CreateRoot();
  table->GetTableStructure()->AssignClass(s);
  FVDODatabase->ReadTableContent(
      FVDODatabase->VDO_CreateSimpleSelect(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("ADC_") + descriptor),
                                           false, QStringLiteral("*"),
                                           QStringLiteral("ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()),
                                           QString()),
      *table, TReadTableContentOptions{rtcoo_AllowAlternateOrder});
  // A row of its own: the table above is gone when the item uses the row, so the
  // row must not name it as its parent.
  if (!ADocumentItem.ADC_DESCRecord)
    ADocumentItem.ADC_DESCRecord.reset(
        static_cast<TVClass_Record*>(TV_Vardok::NewRuntime(TVClass_Record::StaticClass(), nullptr)));
  // Without a stored row the record gets the document's ID, so it can be filled in and later
  // written by DOCUMENTS_HandleDescription.
  if (table->GetRecordCount() == 0)
    ADocumentItem.ADC_DESCRecord->SetValueInt(0, ADocumentItem.ADC_ID());
  else
    ADocumentItem.ADC_DESCRecord->AssignClass(table->GetRecord(0));
}

// Loads the content from the database into ADC_DATA. DoUnZip false keeps the bytes exactly as
// stored, which DOCUMENTS_StoreDocumentData needs to compare sizes.
void TVClass_Database::DOCUMENTS_ReadDocumentData(TVClass_DocumentItem& ADocumentItem, bool DoUnZip) {
  try {
    ADocumentItem.UnLoadData();
    ADocumentItem.ADC_DATA = std::make_unique<TVardokStream>();
    FVDODatabase->VDO_GetBlobData(
        FVDODatabase->VDO_CreateSimpleSelect(DOCUMENTS_PrefixedTable(kADCDATA), false, QStringLiteral("ADC_DATA"),
                                             QStringLiteral("(ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()) + u')',
                                             QString()),
        *ADocumentItem.ADC_DATA);
    // Empty content counts as an error, so after a successful return ADC_DATA exists and the
    // stored content was not empty.
    if (ADocumentItem.ADC_DATA->Size() == 0) throw EVardokError::CreateRes(2886);
    ADocumentItem.ADC_DATA->SetPosition(0);
    if (DoUnZip && ADocumentItem.DataCompressed()) ADocumentItem.UnZip(false);
  } catch (const std::exception& e) {
    // No half-read data stays in the item. The previous content is gone as well, so a caller who
    // still needs it must keep a copy before calling.
    ADocumentItem.UnLoadData();
    RaiseWrappedErrorRes(e, 2, 2859, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()});
  }
}

void TVClass_Database::DOCUMENTS_GetLinkedDocumentFileNames(QStringList& FileList, bool ShortPath) {
  auto table = DOCUMENTS_Table(kADCDATA);
  if (!table) return;
  // The table has no rows yet, so this reads all documents of the database.
  DOCUMENTS_ReadADCDataTable(*table);
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* rec = table->GetRecord(r);
    // Documents kept in the database have an empty file name, because DOCUMENTS_HandleDocumentData
    // does not write one for them. Special types are left out too.
    if (IsSpecialDocumentType(rec->GetValue(1)) || rec->GetValue(5).isEmpty()) continue;
    // The short form keeps the aliases as stored; the other form is the expanded path. Several
    // documents linked to one file give a single entry, as duplicates are dropped with case taken
    // into account.
    const QString name = ShortPath ? rec->GetValue(5) : DOCUMENTS_GetDocumentFileName(rec->GetValue(5));
    if (!FileList.contains(name)) FileList.append(name);
  }
}

// ---- Writing ---------------------------------------------------------------------------------------

void TVClass_Database::DOCUMENTS_AddDocument(TVClass_DocumentItem& ADocumentItem, bool AddData) {
  // The new ID has to be known first, since the data row, blob, link and description are all keyed
  // by it. The folder tree is not touched; callers add the document there themselves with the ID
  // set here.
  ADocumentItem.SetADC_ID(FVDODatabase->GetFreeID(DOCUMENTS_PrefixedTable(kADCDATA), QStringLiteral("ADC_ID")));
  DOCUMENTS_HandleDocumentData(tecmd_insert, ADocumentItem, AddData);
  if (AddData) {
    // The blob can be stored only after its row exists. If that fails, the row is deleted again
    // and the error goes on to the caller. Link and description are not written yet at this point,
    // so there is nothing more to undo.
    try {
      DOCUMENTS_StoreDocumentData(ADocumentItem);
    } catch (...) {
      DOCUMENTS_HandleDocumentData(tecmd_delete, ADocumentItem, AddData);
      throw;
    }
  }
  DOCUMENTS_HandleDocumentLink(tecmd_insert, ADocumentItem);
  DOCUMENTS_HandleDescription(tecmd_insert, ADocumentItem);
}

void TVClass_Database::DOCUMENTS_HandleDocumentData(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem,
                                                    bool AddData) {
  // Writes or deletes the ADCDATA row without its blob. For a delete the record carries just the
  // ID; AddData makes no difference there.
  auto table = DOCUMENTS_Table(kADCDATA);
  if (!table) return;
  TVClass_Record* rec = table->AppendRecord();
  rec->SetValueInt(0, ADocumentItem.ADC_ID());
  if (CmdAction != tecmd_delete) {
    rec->SetValue(1, ADocumentItem.ADC_TYPE());
    rec->SetValue(2, ADocumentItem.ADC_DESC());
    rec->SetValueInt(3, ADocumentItem.ADC_OPT());
    rec->SetValue(4, ADocumentItem.ADC_NAME());
    // AddData means the content goes into the database, so the file name stays empty. A link
    // stores the name here and a size of 0 below.
    if (!AddData) rec->SetValue(5, ADocumentItem.ADC_FILE());
    // A date of 0 means unknown. Both columns then stay empty, which reading turns back into 0.
    if (ADocumentItem.ADC_DATETIME() != 0) {
      rec->SetValueDate(6, ADocumentItem.ADC_DATETIME());
      rec->SetValueTime(7, ADocumentItem.ADC_DATETIME());
    }
    rec->SetValueInt(8, AddData ? ADocumentItem.ADC_SIZE() : 0);
    const qint32 guid = table->FindFieldIndex(kGUIDField);
    if (guid >= 0) {
      // A missing GUID is created here and put into the item as well, so later updates of the same
      // item write the same one.
      if (ADocumentItem.ADC_GUID().isEmpty()) ADocumentItem.SetADC_GUID(CreateGUIDString());
      rec->SetValue(guid, ADocumentItem.ADC_GUID());
    }
  }
  FVDODatabase->IDCMD_RecordActionExecute(CmdAction, rec, DOCUMENTS_PrefixedTable(kADCDATA), QStringLiteral("ADC_ID"),
                                          *table->FieldDefs(), -1, false);
}

// Writes ADC_DATA into the blob and reads it back to prove it arrived. The row must exist, and
// ADC_SIZE must already hold the number of bytes stored, after any compression: content of 10000
// bytes zipped to 4000 needs an ADC_SIZE of 4000, or error 2872 follows.
void TVClass_Database::DOCUMENTS_StoreDocumentData(TVClass_DocumentItem& ADocumentItem) {
  const TVClass_TableStructure* s = DOCUMENTS_Structure(kADCDATA);
  const qint32 blobField = s ? s->FieldDefs()->FindFieldIndex(QStringLiteral("ADC_DATA")) : -1;
  if (blobField < 0) return;
  try {
    // The stream is used without further tests below, so an item without content gets an empty
    // one.
    if (!ADocumentItem.ADC_DATA) ADocumentItem.SetData(QByteArray());
    ADocumentItem.ADC_DATA->SetPosition(0);
    FVDODatabase->VDO_PutBlobData(
        FVDODatabase->VDO_GetSchemaTabName(DOCUMENTS_PrefixedTable(kADCDATA)), QStringLiteral("ADC_DATA"),
        QStringLiteral("(ADC_ID = ") + QString::number(ADocumentItem.ADC_ID()) + u')',
        s->FieldDefs()->FieldDef(blobField)->PhysicalDataType, *ADocumentItem.ADC_DATA);
    // Reading back unloads the item's stream. This copy lets the caller keep the content if the
    // read or the size test fails.
    const QByteArray kept = ADocumentItem.ADC_DATA->Data();
    try {
      // Read without unzipping, because ADC_SIZE counts the stored bytes.
      DOCUMENTS_ReadDocumentData(ADocumentItem, false);
      if (ADocumentItem.ADC_DATA->Size() != ADocumentItem.ADC_SIZE()) throw EVardokError::CreateRes(2872);
    } catch (...) {
      ADocumentItem.SetData(kept);
      throw;
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 2873, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()});
  }
}

void TVClass_Database::DOCUMENTS_HandleDocumentLink(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem) {
  auto table = DOCUMENTS_Table(kADCLINK);
  if (!table) return;
  // The list of objects that have documents is told about this INVID before the row is written.
  // Deleting a link does not remove the INVID from it here.
  if ((CmdAction == tecmd_insert || CmdAction == tecmd_update) && FObjectDetailsDocuments)
    FObjectDetailsDocuments->CheckAddINVID(ADocumentItem.ADCLink_INVID());
  TVClass_Record* rec = table->AppendRecord();
  rec->SetValueInt(0, ADocumentItem.ADC_ID());
  // A delete is keyed by ADC_ID alone, so project and INVID are not needed.
  if (CmdAction != tecmd_delete) {
    rec->SetValue(1, ADocumentItem.ADCLink_PRJID());
    rec->SetValue(2, ADocumentItem.ADCLink_INVID());
  }
  FVDODatabase->IDCMD_RecordActionExecute(CmdAction, rec, DOCUMENTS_PrefixedTable(kADCLINK), QStringLiteral("ADC_ID"),
                                          *table->FieldDefs(), -1, false);
}

void TVClass_Database::DOCUMENTS_HandleDescription(TExeCmdAction CmdAction, TVClass_DocumentItem& ADocumentItem) {
  QString descriptor;
  TVClass_TableStructure* s = DOCUMENTS_DescriptionStructure(ADocumentItem.ADC_DESC(), descriptor);
  if (!s) return;
  auto table = TVClass_Table::CreateRoot();
  table->GetTableStructure()->AssignClass(s);
  TVClass_Record* rec = table->AppendRecord();
  // The item's record is copied first and the ID set afterwards. The record may have been filled
  // in before DOCUMENTS_AddDocument gave out the ID, so the other order would write the wrong key.
  if (ADocumentItem.ADC_DESCRecord && CmdAction != tecmd_delete) rec->AssignClass(ADocumentItem.ADC_DESCRecord.get());
  rec->SetValueInt(0, ADocumentItem.ADC_ID());
  // Depth values kept in the item replace those copied from its record, in columns 2 and 3. This
  // too has to follow the copy.
  if (ADocumentItem.ADC_DepthInfo && CmdAction != tecmd_delete) {
    rec->SetValueReal(2, ADocumentItem.ADC_DepthInfo->DepthTop);
    rec->SetValueReal(3, ADocumentItem.ADC_DepthInfo->DepthBottom);
  }
  FVDODatabase->IDCMD_RecordActionExecute(CmdAction, rec,
                                          FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("ADC_") + descriptor),
                                          QStringLiteral("ADC_ID"), *table->FieldDefs(), -1, false);
}

// Stores a photo with its content and puts it into a folder of the object's tree. The item is in
// the object's list, which owns it, before anything is stored; if storing fails it is taken out
// and freed again.
void TVClass_Database::DOCUMENTS_AddPhoto(TVClass_DocumentsOfObject& ADocumentsOfObject,
                                          TVClass_DocumentStructureNode* ParentFolder, const QString& PhotoName,
                                          const QByteArray& PhotoData) {
  TVClass_DocumentItem* item = ADocumentsOfObject.DocumentItems()->AddItem();
  item->SetADC_TYPE(QStringLiteral("JPG"));
  item->SetADC_NAME(PhotoName);
  item->SetADC_DATETIME(DateTimeValueFromQt(QDateTime::currentDateTime()));
  item->SetADCLink_DatabaseName(DatabaseName());
  item->SetADCLink_PRJID(ADocumentsOfObject.PRJID);
  item->SetADCLink_INVID(ADocumentsOfObject.INVID);
  item->SetADC_DESC(QStringLiteral("AD_FOTO"));
  item->SetData(PhotoData);
  // Must equal the length of the data, as DOCUMENTS_StoreDocumentData compares it with what it
  // reads back.
  item->SetADC_SIZE(qint32(PhotoData.size()));
  try {
    DOCUMENTS_AddDocument(*item, true);
  } catch (...) {
    ADocumentsOfObject.DocumentItems()->FreeCollectionItem(item);
    throw;
  }
  TVClass_DocumentStructure* tree = ADocumentsOfObject.DocumentStructure();
  // The tree refers to documents by ID, so this has to wait until DOCUMENTS_AddDocument has set
  // it. Without a parent folder the photo goes to the root.
  tree->AddDocument(ParentFolder ? ParentFolder : tree->RootNode(), item->ADC_ID());
  DOCUMENTS_HandleStructure(tecmd_update, ADocumentsOfObject);
}

std::unique_ptr<TVClass_DocumentItem> TVClass_Database::DOCUMENTS_InsertLink(TVClass_DocumentsOfObject& AParentFolder,
                                                                             const QString& AInputName,
                                                                             const QString& ADocDescriptor,
                                                                             bool IsWebLink) {
  // An unknown descriptor is refused before anything is written.
  if (!FObjectTypeDefinitions || !FObjectTypeDefinitions->HasObjectType(ADocDescriptor))
    throw EVardokError::CreateResFmt(8522, {ADocDescriptor});
  auto item = TVClass_DocumentItem::CreateRuntime();
  if (IsWebLink) {
    item->SetADC_TYPE(QStringLiteral("URL"));
    item->SetADC_FILE(AInputName);
    item->SetADC_NAME(AInputName);
    item->SetADC_DATETIME(DateTimeValueFromQt(QDateTime::currentDateTime()));
  } else {
    // The type is the text after the last dot: "plan.v2.pdf" gives "pdf". The path is stored with
    // aliases, while the display name is the bare file name.
    item->SetADC_TYPE(QFileInfo(AInputName).suffix());
    item->SetADC_FILE(DOCUMENTS_GetAliasFileName(AInputName));
    item->SetADC_NAME(ExtractFileName(AInputName));
    item->SetADC_DATETIME(GetFileDateTime(AInputName));
  }
  item->SetADCLink_DatabaseName(DatabaseName());
  // Ties the link to the database itself and not to a project. The INVID "DATABASE" is the one
  // DOCUMENTS_ReadDocumentLinks looks for when the project ID is empty.
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  item->SetADC_DESC(ADocDescriptor);
  DOCUMENTS_AddDocument(*item, false);
  // The tree is loaded afresh before it is changed. This picks up its stored state and sets
  // NewDocTree, which decides whether the update below inserts or overwrites.
  DOCUMENTS_HandleStructure(tecmd_select, AParentFolder);
  TVClass_DocumentStructure* tree = AParentFolder.DocumentStructure();
  // The folder is found by its message text, and created if the tree has none of that name.
  TVClass_DocumentStructureNode* folder = tree->FindFolder(GetMsgText(8161));
  if (!folder) folder = tree->AddPath(GetMsgText(8161), AdcTet_Unknown, nullptr, AdcNode_User, QString());
  tree->AddDocument(folder, item->ADC_ID());
  DOCUMENTS_HandleStructure(tecmd_update, AParentFolder);
  // The item is handed to the caller and not added to the item list of AParentFolder; just the
  // tree there knows its ID.
  return item;
}

bool TVClass_Database::DOCUMENTS_UpdateDocumentData(TVClass_DocumentItem& ADocumentItem, const QByteArray& NewData,
                                                    double NewDate) {
  // A copy is packed, since NewData has to stay plain for saving to a file and for going back into
  // the item.
  QByteArray toStore = NewData;
  if (ADocumentItem.DataCompressed()) ZipStreamAsEntry(toStore, ADocumentItem.GetZipName());
  // Offers to save the content as a file if the database cannot take it. True means the matter is
  // settled: the file was written completely, or the user answered No. Cancel, a closed file
  // dialog or a failed write give false. The result of DOCUMENTS_UpdateDocumentData can therefore
  // be true without the database holding the new content.
  auto ask = [&](quint16 AMessage) {
    const QString text = GetMsgText(AMessage) + u' ' + GetMsgText(2888);
    // Without a host nobody answers (0): nothing was kept, and the caller learns that.
    const qint32 answer =
        AskMessageBox(text, GetMsgText(1732), TMsgDlgButtons{mbYes, mbNo, mbCancel}, mbYes, mtConfirmation);
    if (answer == mrYes) {
      QString fileName = ADocumentItem.ADC_NAME();
      if (!ExecuteSaveFileDialog(ADocumentItem.GetFileSaveFilter(), fileName, QString(), false)) return false;
      QFile f(fileName);
      return f.open(QIODevice::WriteOnly) && f.write(NewData) == NewData.size();
    }
    return answer == mrNo;
  };
  // Widened before multiplying, as 2097152 * 1024 would already exceed 32 bits. The limit applies
  // to the packed size, and content of exactly that size is still accepted. Nothing in the item
  // has changed if this test fails.
  const qint64 limit = qint64(DOCUMENTS_MaxDocumentSize(ADocumentItem.ADC_TYPE())) * 1024;
  if (limit > 0 && toStore.size() > limit) return ask(2887);
  const double oldDate = ADocumentItem.ADC_DATETIME();
  const qint32 oldSize = ADocumentItem.ADC_SIZE();
  // Keeps "no content loaded" apart from "empty content". Only content that was loaded can be put
  // back after an error.
  const bool hadData = ADocumentItem.ADC_DATA != nullptr;
  const QByteArray kept = hadData ? ADocumentItem.ADC_DATA->Data() : QByteArray();
  try {
    // Content and size are set before storing because the read-back compares them. The row follows
    // after the blob, so the new date and size are written only once the content has arrived.
    ADocumentItem.SetData(toStore);
    ADocumentItem.SetADC_SIZE(qint32(toStore.size()));
    ADocumentItem.SetADC_DATETIME(NewDate);
    DOCUMENTS_StoreDocumentData(ADocumentItem);
    DOCUMENTS_HandleDocumentData(tecmd_update, ADocumentItem, true);
    // Storing left the packed bytes in the item; it gets the plain content back.
    if (ADocumentItem.DataCompressed()) ADocumentItem.SetData(NewData);
    return true;
  } catch (const std::exception&) {
    // Puts the former content, size and date back into the item and tries to store that content
    // again. A second error is dropped on purpose: the user is asked about the new content in
    // either case.
    if (hadData) {
      ADocumentItem.SetData(kept);
      ADocumentItem.SetADC_SIZE(oldSize);
      ADocumentItem.SetADC_DATETIME(oldDate);
      try {
        DOCUMENTS_StoreDocumentData(ADocumentItem);
      } catch (const std::exception&) {
      }
    }
    return ask(2889);
  }
}

// The data row goes last, after the description and link that refer to it. The item needs just
// ADC_ID and ADC_DESC. The folder tree is not changed here.
void TVClass_Database::DOCUMENTS_DeleteDocument(TVClass_DocumentItem& ADocumentItem) {
  DOCUMENTS_HandleDescription(tecmd_delete, ADocumentItem);
  DOCUMENTS_HandleDocumentLink(tecmd_delete, ADocumentItem);
  DOCUMENTS_HandleDocumentData(tecmd_delete, ADocumentItem, false);
}

void TVClass_Database::DOCUMENTS_DeleteDocumentsOfObject(const QString& AProjectID, qint32 AObjectID) {
  if (!FHasDocumentTables) return;
  // Object ID -1 stands for the whole project. The same condition serves the link table here and
  // the tree table below, which both have PRJ_ID and INVID columns.
  const QString condition = AObjectID == -1
                                ? FVDODatabase->SQL_GetProjectIDCondition(AProjectID)
                                : QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(AProjectID, AObjectID);
  QStringList ids;
  if (DOCUMENTS_ReadLinkedDocumentIDs(condition, ids) > 0) {
    auto table = DOCUMENTS_Table(kADCDATA);
    if (!table) return;
    DOCUMENTS_ReadADCData(*table, ids);
    // One item is reused for all rows, with just the two values DOCUMENTS_DeleteDocument needs:
    // the ID as key and the object type to find the description table.
    auto item = TVClass_DocumentItem::CreateRuntime();
    for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
      item->SetADC_ID(table->GetRecord(r)->GetValueInt(0));
      item->SetADC_DESC(table->GetRecord(r)->GetValue(2));
      DOCUMENTS_DeleteDocument(*item);
    }
  }
  // Runs even if no documents were linked, since a folder tree can exist without any.
  FVDODatabase->DeleteTableData(DOCUMENTS_PrefixedTable(kADCSTRUC), condition);
  if (FObjectDetailsDocuments) {
    if (AObjectID == -1)
      FObjectDetailsDocuments->DeleteProject(AProjectID);
    else
      FObjectDetailsDocuments->DeleteObject(AProjectID, AObjectID);
  }
}

// Moves documents from one object to another by rewriting their links. Content and descriptions
// are keyed by document ID and need no change. The folder trees of the two objects are not
// adjusted here.
void TVClass_Database::DOCUMENTS_ChangeDocumentsLinks(const QList<qint32>& ADocumentIDList,
                                                      TVClass_DocumentsOfObject& SourceDocumentsOfObject,
                                                      TVClass_DocumentsOfObject& DestDocumentsOfObject) {
  auto table = DOCUMENTS_Table(kADCLINK);
  if (!table) return;
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  // The parameter numbers are column positions in the link table: 0 for the ID, 1 for the project,
  // 2 for the INVID. The values below must be set at the same positions. One statement serves all
  // rows.
  cmd->SQLCmd = QStringLiteral("UPDATE ") + FVDODatabase->VDO_GetSchemaTabName(DOCUMENTS_PrefixedTable(kADCLINK)) +
                QStringLiteral(" SET PRJ_ID = :P1, INVID = :P2 WHERE ADC_ID = :P0");
  table->FieldDefs()->AssignToDFTabDef(cmd->TabDef);
  for (qint32 id : ADocumentIDList) {
    TVClass_DocumentItem* item = SourceDocumentsOfObject.FindADCObjectByID(id);
    // IDs the source does not hold are passed over, so their links stay as they are.
    if (!item) continue;
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    row->SetIntValue(0, id);
    row->SetStringValue(1, DestDocumentsOfObject.PRJID);
    row->SetStringValue(2, DestDocumentsOfObject.INVID);
    // Moves the item from one list to the other along with its ownership. The count of the source
    // list tested below relies on this.
    DestDocumentsOfObject.DocumentItems()->MoveCollectionItemFrom(SourceDocumentsOfObject.DocumentItems(), item);
  }
  set.CommandSet.Add(std::move(cmd));
  FVDODatabase->VDO_ExecuteCommandSet(set);
  if (FObjectDetailsDocuments) {
    // An object left without documents loses its entry in the details list, while the receiving
    // one is entered if need be.
    if (SourceDocumentsOfObject.DocumentItems()->Count() == 0)
      FObjectDetailsDocuments->DeleteINVID(SourceDocumentsOfObject.INVID);
    FObjectDetailsDocuments->CheckAddINVID(DestDocumentsOfObject.INVID);
  }
}

// Sorts file names into new ones and ones already linked. The two results differ in kind:
// AResultList holds file names, AAlreadyInList document IDs as text, so a file found as document
// 17 appears there as "17". Without a document set all names count as new.
void TVClass_Database::DOCUMENTS_CheckAlreadyInserted(const TVClass_DocumentsOfObject* DocumentsOfObject,
                                                      const QStringList& AInList, QStringList& AResultList,
                                                      QStringList& AAlreadyInList) const {
  AResultList.clear();
  AAlreadyInList.clear();
  for (const QString& name : AInList) {
    const qint32 id = DocumentsOfObject ? DOCUMENTS_CheckAlreadyInsertedFile(*DocumentsOfObject, name) : -1;
    if (id >= 0)
      AAlreadyInList.append(QString::number(id));
    else
      AResultList.append(name);
  }
}

// Compares expanded paths without regard to case, so AFileName has to be a physical path and not
// one with aliases. Returns the ID of the first match, or -1.
qint32 TVClass_Database::DOCUMENTS_CheckAlreadyInsertedFile(const TVClass_DocumentsOfObject& DocumentsOfObject,
                                                            const QString& AFileName) const {
  const TVClass_DocumentItems* items = DocumentsOfObject.DocumentItems();
  for (qint32 i = 0; i < items->Count(); ++i) {
    const QString stored = items->Item(i)->ADC_FILE();
    // Documents kept in the database have no file name and cannot match.
    if (stored.isEmpty()) continue;
    QString physical;
    try {
      // A stored name that cannot be expanded is skipped, so one bad entry does not stop the
      // search through the rest.
      physical = DOCUMENTS_GetDocumentFileName(stored);
    } catch (const std::exception&) {
      continue;
    }
    if (physical.compare(AFileName, Qt::CaseInsensitive) == 0) return items->Item(i)->ADC_ID();
  }
  return -1;
}
