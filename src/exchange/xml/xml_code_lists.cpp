/*
 * Translates source keys into target keys for the XML export, with lists held in memory or filled
 * from a code-list database. A list that is still empty asks the enclosing document's
 * configuration to fill it; the configuration checks its settings, opens the database, reads the
 * rows of the named list and adds them as sorted entries. Lookups then work on memory alone,
 * either by linear scan or by binary search. The configuration keeps its connection open between
 * lists and closes it when its run-time data is freed.
 */
#include "exchange/xml/xml_code_lists.h"

#include <QFileInfo>
#include <QSqlRecord>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "exchange/xml/xml_template.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformNode, TV_Vardok, 670, {1, "SourceKey", "TV_PropertyString"},
                       {2, "DestKey", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_TransformNodes, TV_Vardok, 671, {0, "Items", "TVClass_XML_TransformNode"})
VARDOK_IMPLEMENT_CLASS(TVClass_XML_KeyListConfig, TV_Vardok, 1025, {1, "DBFileName", "TV_PropertyString"},
                       {2, "KeyTableName", "TV_PropertyString"}, {3, "Fld_SourceKey", "TV_PropertyString"},
                       {4, "Fld_DestKey", "TV_PropertyString"}, {5, "Fld_ListDescriptor", "TV_PropertyString"})

// ---- Entries ---------------------------------------------------------------------

void TVClass_XML_TransformNode::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_XML_TransformNode::GetUserClassName() const {
  // Only an entry with both keys empty shows the general text; with one key set, the arrow still
  // tells which side is missing.
  if (SourceKey().isEmpty() && DestKey().isEmpty()) return GetMsgText(1042);
  return SourceKey() + QStringLiteral(" --> ") + DestKey();
}

void TVClass_XML_TransformNodes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_XML_TransformNode::StaticClass());
}

void TVClass_XML_TransformNodes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_XML_TransformNode::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

QString TVClass_XML_TransformNodes::GetUserClassName() const { return GetMsgText(3998); }

TVClass_XML_TransformNode* TVClass_XML_TransformNodes::Entry(qint32 Index) const {
  return dynamic_cast<TVClass_XML_TransformNode*>(CollectionItemClass(Index));
}

void TVClass_XML_TransformNodes::AddTransformNode(const QString& ASourceKey, const QString& ADestKey) {
  // The entry is added without sorting, so whoever adds entries must sort the list before
  // SortedLookup is used, as PrepareRuntimeNodes does after its last row.
  auto* entry = AddClassToCollection<TVClass_XML_TransformNode>();
  entry->SetSourceKey(ASourceKey);
  entry->SetDestKey(ADestKey);
}

QString TVClass_XML_TransformNodes::TryTransform(const QString& AInputKey) const {
  // The comparison respects case, and with duplicate source keys the first in list order wins. An
  // empty answer can mean no match or an entry with an empty target key; SortedLookup tells these
  // two apart by its result.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_XML_TransformNode* e = Entry(i); e && e->SourceKey() == AInputKey) return e->DestKey();
  return QString();
}

bool TVClass_XML_TransformNodes::SortedLookup(const QString& AKey, QString& ADestKey) const {
  qint32 index = -1;
  // The search relies on the entries' sort value, which is the source key. ADestKey is written
  // only on success, so the caller's value survives a miss.
  if (Count() == 0 || !Search(TVardokVariant(AKey), index, false)) return false;
  const TVClass_XML_TransformNode* e = Entry(index);
  if (!e) return false;
  ADestKey = e->DestKey();
  return true;
}

void TVClass_XML_TransformNodes::InitNodesFromDB(const QString& AKeyListDescriptor, bool DoRaiseExceptions) {
  // A list that holds entries was loaded before (or came with a copy): not queried again.
  if (Count() > 0) return;
  // A list that does not sit inside an XML document has no configuration to ask and stays empty,
  // without an error even when exceptions are wanted.
  auto* document = static_cast<TVClass_XML_Document*>(GetParentClass(TVClass_XML_Document::StaticClass()));
  if (document) document->KeyListConfig()->PrepareRuntimeNodes(this, AKeyListDescriptor, DoRaiseExceptions);
}

// ---- Code-list database ------------------------------------------------------------

void TVClass_XML_KeyListConfig::InitProperties() {
  inherited::InitProperties();
  for (qint32 i = 1; i <= 5; ++i) InitProperty<TV_PropertyString>(i);
}

void TVClass_XML_KeyListConfig::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FTableNames.clear();
  // This only creates the gateway; the connection is opened by the first PrepareRuntimeNodes that
  // gets past its checks.
  FMappingDB = std::make_unique<TVDOBASDatabase>(FDC_DataBase, QStringLiteral("KeyListDB"));
}

void TVClass_XML_KeyListConfig::FreeRuntimeData() {
  // The connection is closed while the gateway still exists, and the inherited part goes last, in
  // the reverse order of CreateRuntimeData.
  if (FMappingDB && FMappingDB->IsOpen()) FMappingDB->VDO_CloseDataBase();
  FMappingDB.reset();
  FTableNames.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_XML_KeyListConfig::GetUserClassName() const { return GetMsgText(8284); }

QString TVClass_XML_KeyListConfig::ConnectionStringForFile(const QString& AFileName) {
  // An empty answer means the file is not taken as an Access database. For a file lists.db this
  // then gives "DriverID=SQLite;Database=lists.db".
  const QString access = TVDODatabase::VDO_MSAccessConnectionString(AFileName);
  return access.isEmpty() ? QStringLiteral("DriverID=SQLite;Database=") + AFileName : access;
}

void TVClass_XML_KeyListConfig::CheckConfiguredNames() const {
  // The columns are asked of the database itself, so the connection must be open before this call.
  // An unknown table yields an empty record.
  const QSqlRecord columns = FMappingDB->NativeFDConnection().record(KeyTableName());
  if (columns.isEmpty())
    throw EVardokError::CreateStr(QStringLiteral("The code list table \"%1\" does not exist.").arg(KeyTableName()),
                                  EC_VDO_Error);
  // QSqlRecord::indexOf ignores case, so a column name configured in other capitals is still
  // accepted.
  for (const QString& field : {Fld_SourceKey(), Fld_DestKey(), Fld_ListDescriptor()})
    if (columns.indexOf(field) < 0)
      throw EVardokError::CreateStr(
          QStringLiteral("The code list table \"%1\" has no column \"%2\".").arg(KeyTableName(), field), EC_VDO_Error);
}

void TVClass_XML_KeyListConfig::PrepareRuntimeNodes(TVClass_XML_TransformNodes* ATransformNodeCollection,
                                                    const QString& AKeyListDescriptor, bool DoRaiseExceptions) {
  if (!ATransformNodeCollection) return;
  // Emptying comes first, so every early return below leaves an empty list and no entries of an
  // earlier load.
  ATransformNodeCollection->FreeAll();
  const QString file = DBFileName();
  // Having no database file configured is a normal state and raises nothing, whatever
  // DoRaiseExceptions says.
  if (file.isEmpty()) return;
  if (!QFileInfo::exists(file)) {
    if (DoRaiseExceptions) throw EVardokError::CreateResFmt(3692, {file});
    return;
  }
  // Each required value is paired with the message that names it to the user. They are checked in
  // this order and the first empty one is reported, or ends the load quietly.
  const std::pair<const QString, quint16> required[] = {
      {Fld_SourceKey(), 8285}, {Fld_DestKey(), 8286}, {Fld_ListDescriptor(), 8287}, {AKeyListDescriptor, 3998}};
  for (const auto& [value, msg] : required)
    if (value.isEmpty()) {
      if (DoRaiseExceptions) throw EVardokError::CreateResFmt(8288, {GetMsgText(msg)});
      return;
    }
  // The rows are first collected in a table of their own, so the target list receives nothing
  // until reading has finished. The column order, source then target, must match the SELECT below
  // and the GetValue indexes in the loop.
  auto rows = TVClass_Table::CreateRoot();
  rows->FieldDefs()->AddField(QStringLiteral("src"), QStringLiteral("C"), 254, 0);
  rows->FieldDefs()->AddField(QStringLiteral("dst"), QStringLiteral("C"), 254, 0);
  try {
    // An open connection is used again, so further lists of the same document do not have to
    // connect anew.
    if (!FMappingDB->IsOpen()) FMappingDB->VDO_OpenConnection(ConnectionStringForFile(file), QString(), true);
    // Names cannot be bound: they must be the database's own; the list name is a value.
    CheckConfiguredNames();
    // With the columns Src, Dst and List in the table Codes this gives "SELECT Src,Dst FROM Codes
    // WHERE List = :P0", and the descriptor is bound to P0.
    const QString sql = QStringLiteral("SELECT ") + Fld_SourceKey() + u',' + Fld_DestKey() + QStringLiteral(" FROM ") +
                        KeyTableName() + QStringLiteral(" WHERE ") + Fld_ListDescriptor() + QStringLiteral(" = :P0");
    FMappingDB->ReadTableContent(sql, QVariantList{AKeyListDescriptor}, *rows, TReadTableContentOptions{rtcoo_ReadOnly});
  } catch (const std::exception& e) {
    if (DoRaiseExceptions) RaiseWrappedErrorRes(e, 1, 8289, {}, EC_VDO_Error);
    // This is reached after a failure to open, check or read. Rows that had already arrived are
    // dropped, so a partly read list is not taken for a full one.
    rows->ClearRecords();
  }
  for (qint32 i = 0; i < rows->GetRecordCount(); ++i) {
    const TVClass_Record* r = rows->GetRecord(i);
    ATransformNodeCollection->AddTransformNode(r->GetValue(0), r->GetValue(1));
  }
  // SortedLookup needs ascending source keys, and the query asks for no order, so the entries are
  // sorted once after all have been added.
  ATransformNodeCollection->SortUp(false);
}

void TVClass_XML_KeyListConfig::ReadTableNames() {
  FTableNames.clear();
  const QString file = DBFileName();
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  try {
    // A gateway local to this call is used, so the run-time connection in FMappingDB is neither
    // needed nor changed by it.
    TVDOBASDatabase gateway(FDC_DataBase, QStringLiteral("KeyListDB"));
    gateway.VDO_OpenConnection(ConnectionStringForFile(file), QString(), true);
    gateway.GetTableNames_AccessOnly(FTableNames);
    gateway.VDO_CloseDataBase();
  } catch (const std::exception&) {
    // Errors are not passed on: the caller sees an empty list of names, also when the failure came
    // after some had been read.
    FTableNames.clear();
  }
}

void TVClass_XML_KeyListConfig::GetTableNames(QStringList& AList, bool ReloadDatabase) {
  // Without a reload the names of the last ReadTableNames are answered; before the first one the
  // list is empty. AList is replaced, not extended.
  if (ReloadDatabase) ReadTableNames();
  AList = FTableNames;
}
