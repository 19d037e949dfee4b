/*
 * Links the fields of an object table to the columns of an import table, reads the objects with
 * one SELECT and compares the import records with them. The caller first fills TableFields and
 * DataSourceItems of the link object, since they decide which links count. BuildImportData then
 * runs PrepareMatch and MatchRecords, and ExecuteImportData puts the objects found into a group.
 * The steps share ImportData, whose columns are the selected fields, one import value per usable
 * link and last the state. RecordMatchItems, FQueryFieldCount and FStateFieldIndex describe that
 * layout and hold only for the ImportData they were built with.
 */
#include "exchange/import/import_object_group.h"

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "model/database/progress_action.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// The slot numbers are the ones passed to InitProperty, InitVardokClass, GetObjectAs and the
// property accessors, so a slot can only be renumbered in all of these places together.
VARDOK_IMPLEMENT_CLASS(TVClass_ImportObjectGroup, TV_Vardok, 1335,
                       {1, "DataSource", "TVClass_ImportObjectGroupDataSource"},
                       {2, "ObjectLink", "TVClass_ImportObjectGroupObjectLink"},
                       {3, "Options", "TVClass_ImportObjectGroupOptions"})

VARDOK_IMPLEMENT_CLASS(TVClass_ImportObjectGroupDataSource, TV_Vardok, 1336,
                       {1, "TableName", "TV_PropertyString"},
                       {2, "FirstLineHeader", "TV_PropertyBoolean"},
                       {3, "DateFormat", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_ImportObjectGroupObjectLink, TV_Vardok, 1337,
                       {1, "TableDesc", "TV_PropertyString"},
                       {2, "LinkItems", "TVClass_Table"})

VARDOK_IMPLEMENT_CLASS(TVClass_ImportObjectGroupOptions, TV_Vardok, 1338,
                       {1, "MatchCaseSensitive", "TV_PropertyBoolean"})

namespace {

const QString kRegistry = QStringLiteral("LOCREG");
const QString kLinkStructure = QStringLiteral("GROUPIMPORTOBJECTLINK");
// The order matters: these fields open the select list, and ExecuteImportData reads them back by
// position as columns 0, 1 and 2.
const QStringList kRegistryFields{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("LONGNAME")};
// Technical fields of object tables that are never linked.
const QStringList kUnlinkedFields{QStringLiteral("RECID"),     QStringLiteral("LOCTYPE"),  QStringLiteral("PHYSFILE"),
                                  QStringLiteral("OPT_PARAM"), QStringLiteral("LOCKINFO"), QStringLiteral("EPSG")};
// The link table's fields: long name, object field, data-source column.
constexpr qint32 kLinkLong = 0, kLinkField = 1, kLinkSource = 2;

constexpr quint16 kDataSourceMsg = 3141, kStateMsg = 5990, kSearchRecordsMsg = 1041, kRecordOfMsg = 3293;
constexpr quint16 kImportFileMsg = 7584, kGroupCreatedMsg = 4509, kFoundMsg = 4517, kNotFoundMsg = 4520;

bool ContainsNoCase(const QStringList& AList, const QString& AText) {
  return AList.contains(AText, Qt::CaseInsensitive);
}

}  // namespace

// ---- Data source and options -------------------------------------------------------------------

void TVClass_ImportObjectGroupDataSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // A default is set only where InitProperty returns true; otherwise the property keeps the value
  // it has.
  if (InitProperty<TV_PropertyByte>(2)) SetFirstLineHeader(true);
  // The separator is put in once, at this moment: with "." the stored text is "DD.MM.YYYY", and a
  // later change of the setting does not alter it.
  if (InitProperty<TV_PropertyString>(3))
    SetDateFormat(QStringLiteral("DD/MM/YYYY").replace(u'/', DateFormatSettings()->DateSeparator));
}

void TVClass_ImportObjectGroupOptions::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetMatchCaseSensitive(true);
}

// ---- Object links ------------------------------------------------------------------------------

void TVClass_ImportObjectGroupObjectLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_Table>(2);
}

void TVClass_ImportObjectGroupObjectLink::AfterInitProperties() {
  inherited::AfterInitProperties();
  // New and loaded links alike take the built-in structure.
  TVClass_Table* links = GetLinkItems();
  // The link columns are addressed by position (kLinkLong, kLinkField, kLinkSource), so the table
  // has to carry this structure before a link is added or read. When the structure is not found
  // the table stays as it is.
  const TVClass_TableStructure* structure = SystemStructures()->GetSystemStructure(kLinkStructure);
  if (!links || !structure) return;
  if (auto* own = links->GetObjectAs<TVClass_TableStructure>(1))
    own->AssignClass(structure);
}

void TVClass_ImportObjectGroupObjectLink::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Neither list is a registered slot, so both start empty here. Until they are filled IsValidLink
  // refuses every link: DeleteInvalid would then remove them all, and BuildImportData would find
  // no object.
  DataSourceItems.clear();
  TableFields = TVClass_FieldDefs::CreateRuntime();
}

void TVClass_ImportObjectGroupObjectLink::FreeRuntimeData() {
  TableFields.reset();
  DataSourceItems.clear();
  inherited::FreeRuntimeData();
}

TVClass_Table* TVClass_ImportObjectGroupObjectLink::GetLinkItems() const { return GetObjectAs<TVClass_Table>(2); }

// A null link gives an empty text, which lets the lookups below pass on the result of FindLink
// without testing it.
QString TVClass_ImportObjectGroupObjectLink::LinkField(const TVClass_Record* ALink) {
  return ALink ? ALink->GetValue(kLinkField) : QString();
}

QString TVClass_ImportObjectGroupObjectLink::LinkSource(const TVClass_Record* ALink) {
  return ALink ? ALink->GetValue(kLinkSource) : QString();
}

void TVClass_ImportObjectGroupObjectLink::SetupTableFields(const TVClass_TableStructure* AStructure) {
  // The old fields go before the null test, so a call without a structure also ends the validity
  // of every link made for the former table.
  TableFields->FreeAll();
  if (!AStructure) return;
  TableFields->AssignClass(AStructure->FieldDefs());
  for (const QString& name : kUnlinkedFields)
    while (TableFields->FindFieldIndex(name) >= 0) TableFields->RemoveField(name);
}

namespace {

// The first link whose value in the column equals the text (case ignored); nil when none.
const TVClass_Record* FindLink(const TVClass_Table* ALinks, qint32 AColumn, const QString& AText) {
  // The null test is part of the loop condition, so a missing table simply yields no link. When
  // several links share the value, the one with the lowest index wins.
  for (qint32 i = 0; ALinks && i < ALinks->GetRecordCount(); ++i) {
    const TVClass_Record* r = ALinks->GetRecord(i);
    if (r && r->GetValue(AColumn).compare(AText, Qt::CaseInsensitive) == 0) return r;
  }
  return nullptr;
}

}  // namespace

bool TVClass_ImportObjectGroupObjectLink::HasParameter(const QString& AFieldName) const {
  return FindLink(GetLinkItems(), kLinkField, AFieldName) != nullptr;
}

bool TVClass_ImportObjectGroupObjectLink::HasParameterDataSource(const QString& AColumn) const {
  return FindLink(GetLinkItems(), kLinkSource, AColumn) != nullptr;
}

QString TVClass_ImportObjectGroupObjectLink::GetTableFieldName(const QString& AColumn) const {
  return LinkField(FindLink(GetLinkItems(), kLinkSource, AColumn));
}

QString TVClass_ImportObjectGroupObjectLink::GetDataSourceFieldName(const QString& AFieldName) const {
  return LinkSource(FindLink(GetLinkItems(), kLinkField, AFieldName));
}

// Appends without looking for an existing link of the field or the column; a caller that wants
// them unique checks with HasParameter and HasParameterDataSource first, as AutoLink does.
void TVClass_ImportObjectGroupObjectLink::AddLink(const TVClass_FieldDef& AFieldDef, const QString& AColumn) {
  TVClass_Record* r = GetLinkItems()->AppendRecord();
  r->SetValue(kLinkLong, AFieldDef.Field_Long());
  r->SetValue(kLinkField, AFieldDef.Field_Name());
  r->SetValue(kLinkSource, AColumn);
}

// Without a field definition there is no separate long name, so the value fills both columns. The
// link counts as valid only if the value is also a name in TableFields.
void TVClass_ImportObjectGroupObjectLink::AddLink(const QString& AValue, const QString& AColumn) {
  TVClass_Record* r = GetLinkItems()->AppendRecord();
  r->SetValue(kLinkLong, AValue);
  r->SetValue(kLinkField, AValue);
  r->SetValue(kLinkSource, AColumn);
}

bool TVClass_ImportObjectGroupObjectLink::IsValidLink(const TVClass_Record* ALink) const {
  // TableFields exists only between CreateRuntimeData and FreeRuntimeData; outside that time no
  // link is valid.
  if (!ALink || !TableFields) return false;
  return TableFields->FindFieldIndex(LinkField(ALink)) >= 0 && ContainsNoCase(DataSourceItems, LinkSource(ALink));
}

// Goes through the fields in their order, so an earlier field gets first choice of a column. Links
// that exist already, valid or not, are left alone and keep both their field and their column
// occupied.
bool TVClass_ImportObjectGroupObjectLink::AutoLink() {
  bool added = false;
  for (qint32 i = 0; i < TableFields->Count(); ++i) {
    const TVClass_FieldDef* f = TableFields->FieldDef(i);
    if (!f || HasParameter(f->Field_Name())) continue;
    // Returns the first column of that name, case ignored, that no link uses yet. An empty result
    // means none, so a column with an empty name is never linked automatically.
    auto firstFree = [&](const QString& AName) -> QString {
      for (const QString& column : DataSourceItems)
        if (!HasParameterDataSource(column) && column.compare(AName, Qt::CaseInsensitive) == 0) return column;
      return QString();
    };
    QString column = firstFree(f->Field_Name());
    // The long name is tried only after the field name failed. A field "DEPTH" with the long name
    // "Final depth" takes a free column "depth" if there is one, otherwise a free "FINAL DEPTH".
    if (column.isEmpty()) column = firstFree(f->Field_Long());
    if (column.isEmpty()) continue;
    // The link is stored at once, so HasParameterDataSource already sees the column as taken when
    // the next field is tried.
    AddLink(*f, column);
    added = true;
  }
  return added;
}

bool TVClass_ImportObjectGroupObjectLink::DeleteInvalid() {
  TVClass_Table* links = GetLinkItems();
  bool removed = false;
  // Runs from the end because deleting a record moves the later ones down; counting upwards would
  // skip the record after each deleted one.
  for (qint32 i = links->GetRecordCount() - 1; i >= 0; --i)
    if (!IsValidLink(links->GetRecord(i))) {
      links->DeleteRecord(i);
      removed = true;
    }
  return removed;
}

// ---- The import ----------------------------------------------------------------------------------

void TVClass_ImportObjectGroup::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ImportObjectGroupDataSource>(1);
  InitVardokClass<TVClass_ImportObjectGroupObjectLink>(2);
  InitVardokClass<TVClass_ImportObjectGroupOptions>(3);
}

void TVClass_ImportObjectGroup::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FDatabase = nullptr;
  RecordMatchItems.clear();
  FQueryFieldCount = 0;
  // There is no state column before PrepareMatch has run. ImportData has no records until then
  // either, so the index is not used while it is -1.
  FStateFieldIndex = -1;
  FObjectsFounded = false;
  ImportData = TVClass_Table::CreateRuntime();
  ImportProtocol.clear();
}

void TVClass_ImportObjectGroup::FreeRuntimeData() {
  // ImportData is null from here on, which is why ExecuteImportData tests it in its loop
  // condition.
  ImportData.reset();
  RecordMatchItems.clear();
  ImportProtocol.clear();
  inherited::FreeRuntimeData();
}

TSTMIdf TVClass_ImportObjectGroup::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_IMPORTOBJECTGROUPCFG;
}

TVClass_ImportObjectGroupDataSource* TVClass_ImportObjectGroup::GetDataSource() const {
  return GetObjectAs<TVClass_ImportObjectGroupDataSource>(1);
}
TVClass_ImportObjectGroupObjectLink* TVClass_ImportObjectGroup::GetObjectLink() const {
  return GetObjectAs<TVClass_ImportObjectGroupObjectLink>(2);
}
TVClass_ImportObjectGroupOptions* TVClass_ImportObjectGroup::GetOptions() const {
  return GetObjectAs<TVClass_ImportObjectGroupOptions>(3);
}

void TVClass_ImportObjectGroup::BuildImportData(TVClass_Database* ADatabase, const TVClass_Table* AImportTable,
                                                const QString& AProjectID) {
  FDatabase = ADatabase;
  // The former result is dropped before anything can fail, so neither an early return nor an
  // exception leaves rows of an earlier import that ExecuteImportData could add to a group.
  ImportData = TVClass_Table::CreateRuntime();
  RecordMatchItems.clear();
  FObjectsFounded = false;
  if (!AImportTable || !ADatabase) return;
  TVDOBASDatabase* gateway = ADatabase->VDODatabase();
  const TVClass_ImportObjectGroupObjectLink* link = GetObjectLink();

  // The configured object table must be one of the database's tables.
  const bool registryOnly = link->TableDesc().compare(kRegistry, Qt::CaseInsensitive) == 0;
  // Two forms of each name are needed: the one without schema for the existence checks, the one
  // with schema for the statement.
  const QString registryName = gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString objectName = gateway->VDO_GetPrefixTabName(QStringLiteral("LOC_") + link->TableDesc());
  if (!registryOnly && (link->TableDesc().trimmed().isEmpty() || !gateway->VDO_TableExists(objectName)))
    throw EVardokError::CreateStr(
        QStringLiteral("The object table \"%1\" of the group import is not in the database.").arg(link->TableDesc()),
        EC_ValidationError);
  const QString registryTable = gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString objectTable =
      registryOnly ? registryTable : gateway->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + link->TableDesc());

  // 2. The select list: the registry's keys and name, then every valid linked field
  // that the object table really has.
  QStringList select;
  // Each field is qualified with its table because the join brings two tables together, where a
  // bare name could belong to both.
  for (const QString& f : kRegistryFields) select.append(registryTable + u'.' + f);
  const TVClass_Table* links = link->GetLinkItems();
  for (qint32 i = 0; i < links->GetRecordCount(); ++i) {
    const TVClass_Record* r = links->GetRecord(i);
    if (!link->IsValidLink(r)) continue;
    const QString field = TVClass_ImportObjectGroupObjectLink::LinkField(r);
    // Registry fields are in the list already. A link to one of them still takes part in the
    // matching, as PrepareMatch finds it among the fields read.
    if (ContainsNoCase(kRegistryFields, field)) continue;
    // The field name becomes part of the SQL text and cannot be bound, so it must be a plain name
    // and a real column. A field dropped here is missing from the result, and PrepareMatch then
    // skips its link.
    if (!VDO_IsPlainSQLName(field) || !gateway->VDO_FieldExists(registryOnly ? registryName : objectName, field))
      continue;
    const QString entry = objectTable + u'.' + field;
    // One object field may be linked to two columns. It is selected once, and both links later
    // compare against that one value.
    if (!ContainsNoCase(select, entry)) select.append(entry);
  }

  // 3. The statement; the project id is bound.
  QString sql = QStringLiteral("SELECT ") + select.join(u',') + QStringLiteral(" FROM ") +
                (registryOnly ? registryTable : StrBuildLocJoinSQL(objectTable, registryTable));
  QVariantList binds;
  // An empty project id leaves out the condition, so the objects of all projects are read.
  if (!AProjectID.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + registryTable + QStringLiteral(".PRJ_ID = :P0");
    binds.append(AProjectID);
  }
  auto local = TVClass_Table::CreateRuntime();
  gateway->ReadTableContent(sql, binds, *local, TReadTableContentOptions{rtcoo_ExpandStructure, rtcoo_ReadOnly});

  // PrepareMatch has to run first: it sets the column layout and the match items that MatchRecords
  // works with.
  PrepareMatch(*local, *AImportTable);
  MatchRecords(*local, *AImportTable);
}

void TVClass_ImportObjectGroup::PrepareMatch(const TVClass_Table& ALocal, const TVClass_Table& AImport) {
  RecordMatchItems.clear();
  ImportData->FieldDefs()->AssignClass(ALocal.FieldDefs());
  // Marks where the import values begin. With 3 registry fields and 2 linked ones it is 5; three
  // usable links then take columns 5 to 7, and the state is column 8.
  FQueryFieldCount = ImportData->FieldDefs()->Count();
  const TVClass_ImportObjectGroupObjectLink* link = GetObjectLink();
  const TVClass_Table* links = link->GetLinkItems();
  const bool caseSensitive = GetOptions()->MatchCaseSensitive();
  for (qint32 i = 0; i < links->GetRecordCount(); ++i) {
    const TVClass_Record* r = links->GetRecord(i);
    if (!link->IsValidLink(r)) continue;
    // IsValidLink checks names against the two lists of the link object; here the names are looked
    // up in the tables really read, and a link missing from either is left out.
    const qint32 s = AImport.FindFieldIndex(TVClass_ImportObjectGroupObjectLink::LinkSource(r));
    const qint32 d = ALocal.FindFieldIndex(TVClass_ImportObjectGroupObjectLink::LinkField(r));
    if (s < 0 || d < 0) continue;
    TRecordMatchItem item;
    item.SourceValueIndex = s;
    item.DestValueIndex = d;
    item.DestFieldType = ALocal.FieldDefs()->FieldDef(d)->FieldTypeType();
    item.MatchCaseSensitive = caseSensitive;
    // The item and its ImportData field are added together, so item j always belongs to column
    // FQueryFieldCount + j. MatchRecords relies on this when it fills in the import values.
    RecordMatchItems.push_back(item);
    const TVClass_FieldDef* source = AImport.FieldDefs()->FieldDef(s);
    ImportData->FieldDefs()->AddField(source->Field_Name(), source->Field_Type(), source->Field_Len(),
                                      source->Field_Dec(), GetMsgLabel(kDataSourceMsg) + source->Field_Long());
  }
  FStateFieldIndex = ImportData->FieldDefs()->Count();
  ImportData->FieldDefs()->AddField(QString::fromUtf16(ImportObjectGroupStateField), QStringLiteral("C"), 5, 0,
                                    GetMsgText(kStateMsg));
}

void TVClass_ImportObjectGroup::MatchRecords(const TVClass_Table& ALocal, const TVClass_Table& AImport) {
  FObjectsFounded = false;
  const qint32 total = AImport.GetRecordCount();
  auto putImportValues = [&](TVClass_Record& ARow, const TVClass_Record& AImportRecord) {
    for (size_t j = 0; j < RecordMatchItems.size(); ++j)
      ARow.SetValue(FQueryFieldCount + qint32(j), AImportRecord.GetValue(RecordMatchItems[j].SourceValueIndex));
  };
  // An abort keeps the rows made so far. Import records not reached get no row at all, so they do
  // not count as not found.
  for (qint32 k = 0; k < total && !GlobalAbortFlag; ++k) {
    VDAction().ActionTxt =
        GetMsgText(kSearchRecordsMsg) + QStringLiteral("\r\n") + GetMsgTextFmt(kRecordOfMsg, {k + 1, total});
    const TVClass_Record* source = AImport.GetRecord(k);
    if (!source) continue;
    qint32 matches = 0;
    TVClass_Record* previous = nullptr;
    // Without usable links nothing is compared and every record ends in state 3. Otherwise each
    // record is tested against all objects: 1,000 records and 20,000 objects make 20 million
    // comparisons.
    if (!RecordMatchItems.empty())
      for (qint32 i = 0; i < ALocal.GetRecordCount(); ++i) {
        const TVClass_Record* object = ALocal.GetRecord(i);
        if (!object || !object->RecordMatch(source, RecordMatchItems)) continue;
        TVClass_Record* row = ImportData->AppendRecord();
        for (qint32 f = 0; f < FQueryFieldCount; ++f) row->SetValue(f, object->GetValue(f));
        putImportValues(*row, *source);
        FObjectsFounded = true;
        ++matches;
        // The first match is taken as the only one until a second turns up. With three matches the
        // first row gets 1, the second gets 2 and corrects the first to 2, and the third gets 2.
        row->SetValueInt(FStateFieldIndex, matches == 1 ? 1 : 2);
        if (matches == 2 && previous) previous->SetValueInt(FStateFieldIndex, 2);
        previous = row;
      }
    if (matches == 0) {
      // The row carries only the import values; its object fields stay unset, so it must not be
      // used as an object.
      TVClass_Record* row = ImportData->AppendRecord();
      putImportValues(*row, *source);
      row->SetValueInt(FStateFieldIndex, 3);
    }
  }
}

void TVClass_ImportObjectGroup::ExecuteImportData(const QString& AImportFileName, TVClass_VQQuery& AGroup) {
  ImportProtocol.clear();
  ImportProtocol.append(GetMsgLabel(kImportFileMsg));
  ImportProtocol.append(AImportFileName);
  qint32 added = 0, notFound = 0;
  for (qint32 i = 0; ImportData && i < ImportData->GetRecordCount(); ++i) {
    const TVClass_Record* row = ImportData->GetRecord(i);
    if (!row) continue;
    // Such a record has exactly one row, so this counts import records, whereas added counts
    // objects.
    if (row->GetValueInt(FStateFieldIndex) == 3) {
      ++notFound;
      continue;
    }
    // Rows of state 2 are added too, so an ambiguous record brings in all its candidates. With 6
    // single matches, 2 records of three candidates each and 2 without a match, up to 12 objects
    // are added and 2 records reported as not found.
    if (FDatabase && FDatabase->QUERY_CheckAddGroupLocationObject(AGroup, row->GetValue(0), row->GetValueInt(1),
                                                                  row->GetValue(2)))
      ++added;
  }
  ImportProtocol.append(GetMsgLabel(kGroupCreatedMsg));
  ImportProtocol.append(AGroup.QueryName());
  ImportProtocol.append(GetMsgTextFmt(kFoundMsg, {added}));
  ImportProtocol.append(GetMsgTextFmt(kNotFoundMsg, {notFound}));
}
