// Stored definitions (queries and groups) of projects and of the database as a whole,
// one row of "SYS_PRJDEFS" each with the query object in its blob.

#include <QSqlQuery>

#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_hooks.h"
#include "data/databases/database_project.h"
#include "data/databases/database_table_access.h"
#include "data/databases/prj_def_items.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

namespace {

// Empty until SetQueryProjectChangeHook is called. QUERY_CopyDEFs needs it when definitions change
// their project.
TQueryProjectChangeHook& QueryProjectChangeHookStore() {
  static TQueryProjectChangeHook hook;
  return hook;
}

// The stored query's name (property 1), execute type (3) and result type (4).
constexpr qint32 kQueryName = 1;
constexpr qint32 kQueryExecuteType = 3;
constexpr qint32 kQueryResultType = 4;
// An execute type other than this one is treated as a query, and a result type other than the next
// one as a query for objects.
constexpr quint8 kExecuteGroup = 1;
constexpr quint8 kResultMeasurementPoints = 1;

}  // namespace

void SetQueryProjectChangeHook(TQueryProjectChangeHook AHook) { QueryProjectChangeHookStore() = std::move(AHook); }
const TQueryProjectChangeHook& QueryProjectChangeHook() { return QueryProjectChangeHookStore(); }

// Creates the list on first use and keeps it in the database object, which owns it. Callers
// therefore get a non-null pointer that they must not delete.
TVClass_PrjDefItems* TVClass_Database::DatabaseQueries() {
  if (!FDatabaseQueries) FDatabaseQueries.reset(CreateRuntimeClass(TVClass_PrjDefItems::StaticClass()).release());
  return static_cast<TVClass_PrjDefItems*>(FDatabaseQueries.get());
}

QString TVClass_Database::QUERY_DefinitionCondition(const QString& AOwner, qint32 AIdent) const {
  // Owner and ident together identify a row, so loading, updating and deleting all go through this
  // condition. The outer parentheses let it be combined with others. For ident 12 it reads: the
  // project condition AND (OBJ_ID = 12).
  return u'(' + FVDODatabase->SQL_GetProjectIDCondition(AOwner) + QStringLiteral(" AND (OBJ_ID = ") +
         QString::number(AIdent) + QStringLiteral("))");
}

// Appends to ADestPrjDef without clearing it, so loading twice into the same list doubles the
// items. An error part-way leaves the items read so far in the list.
void TVClass_Database::QUERY_LoadInfo(const QString& APRJ_ID, const QString& AExtClausel,
                                      TVClass_PrjDefItems& ADestPrjDef) {
  QString condition = FVDODatabase->SQL_GetProjectIDCondition(APRJ_ID);
  // The parentheses keep an OR in the extra clause from loosening the project condition: "A OR B"
  // becomes project AND (A OR B). Without them, rows of other owners that meet B would be read
  // too.
  if (!AExtClausel.isEmpty()) condition += QStringLiteral(" AND (") + AExtClausel + u')';
  // Other kinds of connection yield no definitions and raise no error.
  if (FVDODatabase->VardokDBType() != FDC_DataBase) return;
  QSqlQuery q(FVDODatabase->NativeFDConnection());
  FVDODatabase->VDO_OpenQuery(
      q, FVDODatabase->VDO_CreateSimpleSelect(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_PRJDEFS")), false,
                                              QStringLiteral("OBJ_ID,OBJ_DESC,OBJ_NAME,OBJ_OPT,OBJ_OWNER,OBJ_DATA"),
                                              condition, QStringLiteral("OBJ_NAME")));
  while (q.next()) {
    auto* item = ADestPrjDef.AddClassToCollection<TVClass_PrjDefItem>();
    // The value positions follow the column list above, so a column inserted there shifts the ones
    // after it. OBJ_OWNER at position 4 is selected but not read, which is why the blob is at 5.
    item->SetObj_Ident(q.value(0).toInt());
    // Blanks around the stored text would make exact comparisons fail, such as the one with
    // "VLQEXEC" below.
    item->SetObj_Desc(q.value(1).toString().trimmed());
    item->SetObj_Name(q.value(2).toString().trimmed());
    item->SetObj_Opt(q.value(3).toInt());
    // The executed layer queries keep other data in the blob.
    if (item->Obj_Desc() == u"VLQEXEC") continue;
    const QByteArray data = q.value(5).toByteArray();
    // An item without a blob stays in the list, but without a query object. Code that uses
    // Obj_Data() must therefore test it for null.
    if (data.isEmpty()) continue;
    TVardokStream stream(data);
    item->LoadQueryStream(stream);
  }
}

void TVClass_Database::QUERY_LoadData(const QString& APRJ_ID, TVClass_PrjDefItem& APrjDefItem) {
  try {
    TVardokStream stream;
    FVDODatabase->VDO_GetBlobData(
        FVDODatabase->VDO_CreateSimpleSelect(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_PRJDEFS")), false,
                                             QStringLiteral("OBJ_DATA"),
                                             QUERY_DefinitionCondition(APRJ_ID, APrjDefItem.Obj_Ident()), QString()),
        stream);
    // The fetch has just written to the stream; reading has to start at its beginning.
    stream.SetPosition(0);
    APrjDefItem.LoadQueryStream(stream);
  } catch (const std::exception& e) {
    // Name, kind and ident go into the message, so that the user can tell which definition could
    // not be read.
    RaiseWrappedErrorRes(e, 2, 2343, {APrjDefItem.Obj_Name(), APrjDefItem.Obj_Desc(), APrjDefItem.Obj_Ident()},
                         EC_DataStructureError);
  }
}

// Inserts, updates or deletes one row. The item pointer is passed by reference because a delete
// may free the item and sets the caller's pointer to null.
void TVClass_Database::QUERY_HandleData(TExeCmdAction ACmdAction, const QString& AOwner, TVClass_PrjDefItem*& APrjDefItem,
                                        TVClass_PrjDefItems* AFromPrjDefs) {
  const quint16 message = ACmdAction == tecmd_insert ? 2344 : ACmdAction == tecmd_update ? 2345 : 2349;
  // Copied up front for the statement's values and for the error message in the handler.
  const QString name = APrjDefItem->Obj_Name(), desc = APrjDefItem->Obj_Desc();
  const qint32 ident = APrjDefItem->Obj_Ident();
  try {
    const TVClass_TableStructure* s = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("PRJDEFS"));
    if (!s) throw EVardokError::CreateStr(QStringLiteral("IERR_PRJDEFS_STRUCTURE"));
    const TVClass_FieldDefs* f = s->FieldDefs();
    // The statements rely on the field order of the structure: 0 owner, 1 ident, 2 kind, 3 name, 4
    // options. The loops stop at n - 2, leaving the last field to be written separately as the
    // blob. With n = 6, INSERT lists fields 0 to 4.
    const qint32 n = f->Count();
    const QString table = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("SYS_PRJDEFS"));
    const QString where = QUERY_DefinitionCondition(AOwner, ident);
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    QStringList lines;
    if (ACmdAction == tecmd_insert) {
      lines << QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (");
      for (qint32 i = 0; i <= n - 2; ++i) lines << f->GetFieldName(i) + (i < n - 2 ? QStringLiteral(",") : QStringLiteral(")"));
      // The owner goes in as a quoted literal, so parameters begin at :P1 and each number equals
      // the field's index. With n = 6 the list is the owner, then :P1 to :P4.
      lines << QStringLiteral(" VALUES (") << DBT_Quote(*FVDODatabase, AOwner) + u',';
      for (qint32 i = 1; i <= n - 2; ++i)
        lines << QStringLiteral(":P") + QString::number(i) + (i < n - 2 ? QStringLiteral(",") : QStringLiteral(")"));
    } else if (ACmdAction == tecmd_update) {
      QStringList set;
      // Starts at 2 because owner and ident form the WHERE condition and do not change. With n = 6
      // this sets fields 2 to 4.
      for (qint32 i = 2; i <= n - 2; ++i) set << f->GetFieldName(i) + QStringLiteral(" = :P") + QString::number(i);
      lines << QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set.join(u',') << QStringLiteral(" WHERE ") + where;
    } else {
      lines << QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where;
    }
    cmd->SQLCmd = lines.join(QStringLiteral("\r\n"));
    if (ACmdAction != tecmd_delete) {
      // The record is laid out from the same field definitions, so value i feeds parameter :Pi.
      // Value 0, the owner, is not filled because it does not appear as a parameter.
      f->AssignToDFTabDef(cmd->TabDef);
      TVDO_DF_DataRecord* row = cmd->AppendRecord();
      row->SetIntValue(1, ident);
      row->SetStringValue(2, desc);
      row->SetStringValue(3, name);
      row->SetIntValue(4, APrjDefItem->Obj_Opt());
    }
    // The row and its query object are written together.
    RunInTransaction([&] {
      TVDO_DF_ExecuteCommandSet set;
      set.CommandSet.Add(std::move(cmd));
      FVDODatabase->VDO_ExecuteCommandSet(set);
      // The row has to exist before the blob can be put into it through the same condition. For an
      // item without a query object the blob is not touched, so an update leaves the stored one as
      // it was.
      if (ACmdAction != tecmd_delete && APrjDefItem->Obj_Data()) {
        const TVClass_FieldDef* blob = f->FindFieldDef(QStringLiteral("OBJ_DATA"));
        // Leaves the lambda, not the method, so the transaction ends normally with the row written
        // but no blob.
        if (!blob) return;
        TVardokStream stream;
        APrjDefItem->Obj_Data()->SaveVardokClassToStream(stream);
        FVDODatabase->VDO_PutBlobData(table,
                                      QStringLiteral("OBJ_DATA"), where,
                                      blob->PhysicalDataType == ftUnknown ? ftBlob : blob->PhysicalDataType, stream);
      }
    });
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, message, {name, desc, ident}, EC_VDO_Error);
  }
  // Reached after the transaction has succeeded, so a failed delete keeps the item in its list.
  // Without a list the item is not freed here; just the pointer is cleared, and the owner remains
  // responsible for it.
  if (ACmdAction == tecmd_delete) {
    if (AFromPrjDefs) AFromPrjDefs->FreeCollectionItem(APrjDefItem);
    APrjDefItem = nullptr;
  }
}

qint32 TVClass_Database::QUERY_GetFirstFreeID() {
  return FVDODatabase->GetFreeID(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("SYS_PRJDEFS")), QStringLiteral("OBJ_ID"));
}

// Creates a definition in the list and in the table together. APool is the owner stored with the
// row. The item returned belongs to ADestination.
TVClass_PrjDefItem* TVClass_Database::QUERY_AddQuery(quint8 AExecuteType, quint8 AResultType, const QString& AName,
                                                     const QString& APool, TVClass_PrjDefItems& ADestination) {
  qint32 id = 0;
  try {
    id = QUERY_GetFirstFreeID();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 2347, {}, EC_VDO_Error);
  }
  const bool group = AExecuteType == kExecuteGroup;
  // An empty name is replaced by a standard text, message 2350 for groups and 2341 for queries.
  const QString name = !AName.isEmpty() ? AName : GetMsgText(group ? 2350 : 2341);
  // The kind word is built from two halves: result type 1 with execute type 1 gives "MESGROUP",
  // result type 0 with execute type 0 gives "LOCQUERY".
  QString kind = AResultType == kResultMeasurementPoints ? QStringLiteral("MES") : QStringLiteral("LOC");
  kind += group ? QStringLiteral("GROUP") : QStringLiteral("QUERY");
  TVClass_PrjDefItem* item = nullptr;
  try {
    std::unique_ptr<TV_Vardok> query = CreateVardokClassByID(416);
    query->SetPVByte(kQueryExecuteType, AExecuteType);
    query->SetPVByte(kQueryResultType, AResultType);
    query->SetPVString(kQueryName, name);
    item = ADestination.AddClassToCollection<TVClass_PrjDefItem>();
    item->SetObj_Ident(id);
    item->SetObj_Desc(kind);
    item->SetObj_Name(name);
    item->InitializeQuery(*query);
    // With the ident 0 the definition lives in the list alone and no row is written.
    if (id != 0) QUERY_HandleData(tecmd_insert, APool, item, &ADestination);
  } catch (const std::exception& e) {
    // Takes the item out again when the insert fails, so the list shows no definition that the
    // table lacks. The pointer is still null if the error came before the item was added.
    if (item) ADestination.FreeCollectionItem(item);
    RaiseWrappedErrorRes(e, 2, 2346, {name, kind, id}, EC_DataStructureError);
  }
  return item;
}

TVClass_PrjDefItem* TVClass_Database::QUERY_AddQuery(const TV_Vardok& AQuery, const QString& APool,
                                                     TVClass_PrjDefItems& ADestination) {
  TVClass_PrjDefItem* item = QUERY_AddQuery(AQuery.GetPVByte(kQueryExecuteType), AQuery.GetPVByte(kQueryResultType),
                                            AQuery.GetPVString(kQueryName), APool, ADestination);
  // The other overload has stored a bare query with type, result and name. The full content
  // replaces it here and the update writes it to the same row, so these two calls must stay in
  // this order.
  item->InitializeQuery(AQuery);
  QUERY_HandleData(tecmd_update, APool, item, &ADestination);
  return item;
}

TVClass_PrjDefItem* TVClass_Database::QUERY_AddDatabaseQuery(quint8 AExecuteType, quint8 AResultType,
                                                             const QString& AName) {
  // "DBDEF" takes the place of a project ID for definitions that belong to the database as a
  // whole.
  return QUERY_AddQuery(AExecuteType, AResultType, AName, QStringLiteral("DBDEF"), *DatabaseQueries());
}

void TVClass_Database::QUERY_CopyDEFs(TVClass_PrjDefItems& APrjDefItems, TVClass_Database& ADestinationDatabase,
                                      const QString& ASourcePRJID, const QString& ADestPRJID) {
  for (qint32 i = 0; i < APrjDefItems.Count(); ++i) {
    // An abort ends the loop without an error. Rows already copied stay in the destination.
    if (GlobalAbortFlag) break;
    TVClass_PrjDefItem* source = APrjDefItems.Item(i);
    if (!source->IsDBLocQueryOrGroup() && !source->IsDBMesQueryOrGroup()) continue;
    // Reads the query from the table again, so the copy carries the stored state and not changes
    // made in memory since.
    QUERY_LoadData(ASourcePRJID, *source);
    auto copy = TVClass_PrjDefItem::CreateRoot();
    copy->SetObj_Ident(source->Obj_Ident());
    copy->SetObj_Desc(source->Obj_Desc());
    copy->SetObj_Name(source->Obj_Name());
    copy->SetObj_Opt(source->Obj_Opt());
    if (source->Obj_Data()) copy->InitializeQuery(*source->Obj_Data());
    // A query can refer to its project, so a changed owner needs the hook. Under the same owner
    // the query goes over as it is, and no hook has to be installed; QUERY_CopyDatabaseDEFs
    // depends on that.
    if (ASourcePRJID != ADestPRJID && copy->Obj_Data()) {
      // Refusing is deliberate: without the hook the copy would still refer to the source project.
      if (!QueryProjectChangeHook())
        throw EVardokError::CreateStr(QStringLiteral("The queries cannot be moved to another project here."));
      QueryProjectChangeHook()(*copy->Obj_Data(), source->IsDBLocGroup() || source->IsDBMesGroup(),
                               ADestinationDatabase.DatabaseName(), ASourcePRJID, ADestPRJID);
    }
    // QUERY_HandleData wants a pointer variable it may change. An insert neither frees nor clears
    // it, so the copy remains owned by the unique_ptr and goes away at the end of the pass.
    TVClass_PrjDefItem* raw = copy.get();
    ADestinationDatabase.QUERY_HandleData(tecmd_insert, ADestPRJID, raw, nullptr);
  }
}

void TVClass_Database::QUERY_CopyDatabaseDEFs(TVClass_Database& ADestinationDatabase) {
  // A separate list is used because QUERY_LoadInfo appends; reading into DatabaseQueries() would
  // double the definitions already loaded there.
  auto list = TVClass_PrjDefItems::CreateRoot();
  QUERY_LoadInfo(QStringLiteral("DBDEF"), QString(), *list);
  QUERY_CopyDEFs(*list, ADestinationDatabase, QStringLiteral("DBDEF"), QStringLiteral("DBDEF"));
}

void TVClass_Database::QUERY_LoadDatabaseQueries() {
  try {
    QUERY_LoadInfo(QStringLiteral("DBDEF"), QString(), *DatabaseQueries());
  } catch (const std::exception&) {
    // The list stays as far as it was read; the database opens without the rest.
  }
}

void TVClass_Database::QUERY_LoadProjectInfo(TVClass_DatabaseProject& Project) {
  // Appends to the list that also takes the project's default queries; the ident tells the two
  // apart.
  QUERY_LoadInfo(Project.DatabaseProject_ProjectID(), QString(), PROJECT_Queries(Project));
}
