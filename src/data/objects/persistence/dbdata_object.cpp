// Saving, loading and the registry row of stored objects.

#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/field_values.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/system_helpers.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "data/objects/persistence/objects_cache.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"
#include "model/dictionaries/unit_systems.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_data_type.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/table_collection.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DBData_Object, TV_Vardok, 1340)

// ---- Caches -----------------------------------------------------------------------------------

void TVClass_DBData_Object::CreateRuntimeData() {
  // Both caches start as null pointers, and the accessors below return null until
  // InitVardokObjectsCache has run.
  inherited::CreateRuntimeData();
  FVardokObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
}

void TVClass_DBData_Object::FreeRuntimeData() {
  // Cached objects may hold shared definitions: the objects go first.
  FVardokObjectsCache.reset();
  FObjectTypeDefinitionsCache.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DBData_Object::InitVardokObjectsCache() {
  // May be called repeatedly: a cache that exists is kept with its contents. The definitions cache
  // is made first and, in FreeRuntimeData, freed last, because cached objects may share
  // definitions.
  if (!FObjectTypeDefinitionsCache)
    FObjectTypeDefinitionsCache = TV_Vardok::CreateRuntime(TVClass_ObjectTypeDefinitionsCache::StaticClass(), this);
  if (!FVardokObjectsCache)
    FVardokObjectsCache = TV_Vardok::CreateRuntime(TVClass_VardokObjectsCache::StaticClass(), this);
}

TVClass_VardokObjectsCache* TVClass_DBData_Object::VardokObjectsCache() const {
  return static_cast<TVClass_VardokObjectsCache*>(FVardokObjectsCache.get());
}

TVClass_ObjectTypeDefinitionsCache* TVClass_DBData_Object::ObjectTypeDefinitionsCache() const {
  return static_cast<TVClass_ObjectTypeDefinitionsCache*>(FObjectTypeDefinitionsCache.get());
}

void TVClass_DBData_Object::ClearObjectTypeDefinitionsCache() {
  if (TVClass_ObjectTypeDefinitionsCache* cache = ObjectTypeDefinitionsCache()) cache->FreeAll();
}

TVClass_ObjectTypeDefinitions* TVClass_DBData_Object::AddDifferentObjectTypeDefinitions(
    const TVClass_ObjectTypeDefinitions* ASource, quint8 ACacheOptions, QString& AGUID) {
  TVClass_ObjectTypeDefinitionsCache* cache = ObjectTypeDefinitionsCache();
  // Without a cache no definitions can be shared. The GUID is cleared so the caller does not go on
  // with the value it passed in.
  if (!cache) {
    AGUID.clear();
    return nullptr;
  }
  return cache->AddDifferentObjectTypeDefinitions(ASource, ACacheOptions, AGUID);
}

TVClass_ObjectTypeDefinitions* TVClass_DBData_Object::FindObjectTypeDefinitions(const QString& AGUID) {
  TVClass_ObjectTypeDefinitionsCache* cache = ObjectTypeDefinitionsCache();
  return cache ? cache->FindObjectTypeDefinitions(AGUID) : nullptr;
}

namespace {

const QString kLOC = QStringLiteral("LOC_");

// A unit system of the global holder by GUID or, failing that, by its name.
const TVClass_UnitSystem* FindGlobalUnitSystem(const QString& AUnitSystem) {
  if (!VardokUnitSystems) return nullptr;
  const TVClass_UnitSystems* systems = VardokUnitSystems->UnitSystems();
  // The GUID has precedence; after that the first system with a matching name is taken. Null means
  // unknown, which the load methods turn into message 8713 when the caller named a system.
  if (const TVClass_UnitSystem* s = systems->FindUnitSystem(AUnitSystem)) return s;
  for (qint32 i = 0; i < systems->Count(); ++i)
    if (const TVClass_UnitSystem* s = systems->System(i); s && StrSameTextAscii(s->CurrentName(), AUnitSystem))
      return s;
  return nullptr;
}
// Number of filled rows that ReplaceTableRows holds at a time. A table of 1200 records is written
// in blocks of 500, 500 and 200.
constexpr qint32 kReplaceBlock = 500;

bool IsBlobField(const TVClass_FieldDef* AField) {
  const TVardokFieldType t = AField->GetFieldTypeType();
  return t == vardft_Blob;
}

qint32 LastFieldOf(const TVClass_FieldDefs* AFields, qint32 ALastField) {
  // -1, or a number past the end, means the last field. With 20 fields, -1 gives 19, 5 gives 5 and
  // 30 gives 19. An empty list gives -1, so loops up to the result do not run.
  const qint32 last = AFields->Count() - 1;
  return ALastField != -1 && ALastField < last ? ALastField : last;
}

// The data row of a record: its values by field number, field 1 its record id.
void FillDataRow(const TVClass_Record* ARecord, TVDO_DF_DataRecord& ARow) {
  // The id is set after the values are copied, so field 1 carries RecordID whatever the copied
  // text holds. The statements of BuildRowCommand bind it as :P1, both as a value to insert and in
  // the WHERE of an update.
  ARecord->AssignToDFRecord(ARow);
  ARow.RecID = ARecord->RecordID;
  ARow.SetIntValue(1, ARecord->RecordID);
}

// A value read from the database as the text the table model keeps.
QString ValueText(const QVariant& AValue, const TVClass_FieldDef* AField) {
  if (AValue.isNull()) return QString();
  const QChar type = AField ? AField->Field_TypeC() : u'C';
  if (type == u'D') {
    if (AValue.metaType().id() == QMetaType::QDate) return AValue.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (AValue.metaType().id() == QMetaType::QDateTime)
      return AValue.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    // Products that keep dates as text give them back in ISO form.
    const QString text = AValue.toString().trimmed();
    // Ten characters cut off a time part: "2024-03-05 00:00:00" becomes 05.03.2024. Text that is
    // no ISO date is passed on trimmed instead of being dropped.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    if (iso.isValid()) return iso.toString(QStringLiteral("dd.MM.yyyy"));
    return text;
  }
  if (type == u'N') {
    bool ok = false;
    const double d = AValue.toString().trimmed().toDouble(&ok);
    if (!ok) return AValue.toString().trimmed();
    // Whole numbers lose their decimals: "12.0" becomes 12, while "12.5" goes to
    // StrFormatFloatDot. Below 1e15 a double holds whole numbers exactly and the cast to qint64
    // cannot overflow.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return StrFormatFloatDot(d);
  }
  QString text = AValue.toString();
  // Fixed-width text columns (Firebird CHAR) come back padded.
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

// The same text for a value that the cursor hands without a variant: texts, and numbers
// in number fields; false for anything else (dates, blobs, reals outside number fields,
// text that is no clean UTF-8), which goes the variant's way.
bool RawValueText(const TVDOCursorValue& AValue, QChar AType, QString& AText) {
  switch (AValue.Kind) {
    case TVDOCursorValue::vkNull:
      AText = QString();
      return true;
    case TVDOCursorValue::vkText:
      // Text in date and number fields needs the parsing that ValueText does, so it is refused
      // here. For accepted text the trailing blanks are cut as they are there.
      if (AType == u'D' || AType == u'N' || !VDOValidUtf8(AValue.Data, AValue.Size)) return false;
      AText = QString::fromUtf8(AValue.Data, AValue.Size);
      while (AText.endsWith(u' ')) AText.chop(1);
      return true;
    case TVDOCursorValue::vkInteger:
      // Within 32 bits every driver reads the number alike.
      if (AType == u'D' || AValue.Int < std::numeric_limits<qint32>::min() ||
          AValue.Int > std::numeric_limits<qint32>::max())
        return false;
      AText = QString::number(AValue.Int);
      return true;
    case TVDOCursorValue::vkReal: {
      // A number field keeps the number's shortest text, a whole number without decimals.
      if (AType != u'N' || !std::isfinite(AValue.Real)) return false;
      const double d = AValue.Real;
      // This must stay the same rule as in ValueText, or a value's text would depend on the path
      // it was read by. 3.0 gives "3" in both.
      AText = d == std::trunc(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d)) : StrFormatFloatDot(d);
      return true;
    }
    default:
      return false;
  }
}

std::unique_ptr<TVClass_FieldDefs> CopyFields(const TVClass_FieldDefs* AFields) {
  auto f = TVClass_FieldDefs::CreateRoot();
  f->AssignClass(AFields);
  return f;
}

// Runs F; every error becomes an EVardokError with the message as newest detail.
template <class F>
void WithContext(quint16 AMessage, F&& AFunction) {
  try {
    AFunction();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, AMessage);
  }
}

}  // namespace

// ---- Registry row -----------------------------------------------------------------------------

void TVClass_DBData_Object::OBJECT_LOCREGCmd(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                             TExeCmdAction ACmdAction) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  const QString table = ADatabase.SQL_GetTableName(QStringLiteral("LOC_LOCREG"));
  try {
    const TVClass_FieldDefs* fields = ADatabase.DatabaseStructure(QStringLiteral("LOCREG"))->FieldDefs();
    auto record = TVClass_Record::CreateRoot();
    // A name the register lacks is skipped without an error, so one list of values serves
    // registers with different columns.
    auto set = [&](const char* name, const QString& value) {
      const qint32 i = fields->FindFieldIndex(QString::fromLatin1(name));
      if (i >= 0) record->SetValue(i, value);
    };
    set("LOCID", QString::number(AVardokObject->ObjectID()));
    set("LOCTYPE", AVardokObject->ObjectDescriptor());
    set("INVID", AVardokObject->INVID_GetLocationINVID());
    set("OPT_PARAM", QString::number(AVardokObject->LocRegOptions));
    for (const char* name : {"XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "SHORTNAME", "LONGNAME", "EPSG"})
      set(name, AVardokObject->GENDATA_GetFieldContent(QString::fromLatin1(name)));
    set("PHYSFILE", AVardokObject->CreateDate);
    set("ProjectGUID", AVardokObject->GetParams()->ProjectGUID());
    // A deletion needs neither the checks nor a row of values, so an object whose values would be
    // refused can still be taken out of the register.
    if (ACmdAction != tecmd_delete) {
      // A registry row whose object cannot be saved would name an object without data.
      CheckObjectValuesBeforeSave(*AVardokObject, true);
      QStringList refused;
      CheckRecordValues(*fields, *record, QStringLiteral("LOCREG, "), refused);
      RaiseRefusedValues(refused);
    }
    // AddFieldPrjID and AssignPhysicalTypes change the list, so they work on a copy; the original
    // belongs to the database structure that others use.
    auto withPrj = CopyFields(fields);
    withPrj->AddFieldPrjID();
    AssignPhysicalTypes(withPrj.get());
    TVDO_DF_TabDef def;
    withPrj->AssignToDFTabDef(def);
    TVDO_DF_ExecuteCommandSet cmdSet;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->TabDef.Assign(def);
    QStringList names;
    for (qint32 i = 0; i < withPrj->Count(); ++i) names.append(withPrj->GetFieldName(i));
    // The row is keyed by its INVID; the record's values move one place for PRJ_ID.
    const qint32 invid = withPrj->FindFieldIndex(QStringLiteral("INVID"));
    TVDO_DF_DataRecord* row = nullptr;
    if (ACmdAction != tecmd_delete) {
      row = cmd->AppendRecord();
      for (qint32 i = 0; i < fields->Count(); ++i) row->SetStringValue(i + 1, record->GetValue(i));
      row->SetStringValue(0, AVardokObject->ProjectID());
    }
    if (ACmdAction == tecmd_insert) {
      QStringList params;
      // Parameters are numbered by column, so :P3 takes value 3 of the row. Columns PRJ_ID, LOCID,
      // INVID give "(:P0,:P1,:P2)".
      for (qint32 i = 0; i < names.size(); ++i) params.append(QStringLiteral(":P") + QString::number(i));
      cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                    QStringLiteral(") VALUES (") + params.join(u',') + QStringLiteral(")");
    } else if (ACmdAction == tecmd_update) {
      QStringList sets;
      // INVID selects the row and so stays out of the SET list, but its value is still in the
      // appended row for the WHERE. Columns PRJ_ID, LOCID, INVID give "SET PRJ_ID=:P0,LOCID=:P1
      // WHERE INVID=:P2".
      for (qint32 i = 0; i < names.size(); ++i)
        if (i != invid) sets.append(names[i] + QStringLiteral("=:P") + QString::number(i));
      cmd->SQLCmd = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                    QStringLiteral(" WHERE INVID=:P") + QString::number(invid);
    } else {
      // No row was appended for this action, so there is nothing to bind and the INVID goes into
      // the text as a quoted literal.
      cmd->SQLCmd = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE INVID=") +
                    VDO_QuoteSQLText(AVardokObject->INVID_GetLocationINVID(), gw->ProviderType());
    }
    cmdSet.CommandSet.Add(std::move(cmd));
    gw->VDO_ExecuteCommandSet(cmdSet);
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 10132, {table}, EC_VDO_Error);
  }
}

// ---- Saving -----------------------------------------------------------------------------------

TVDO_DF_ExecuteCommand* TVClass_DBData_Object::BuildRowCommand(TVardokObjectDatabase& ADatabase, TExeCmdAction AAction,
                                                               TVDO_DF_ExecuteCommandSet& ACommandSet,
                                                               const QString& ATableName, const QString& AProjectID,
                                                               qint32 AObjectID, qint32 ARecordID,
                                                               const TVClass_FieldDefs* AFields, bool ASplit,
                                                               qint32 ALastField) {
  // Adds a statement and its field definition to ACommandSet, but no rows: the caller appends them
  // through FillDataRow or sets a row source. Project and object are fixed in the text, so a
  // command serves the rows of one object. The returned pointer is owned by the set.
  const qint32 last = LastFieldOf(AFields, ALastField);
  const QString objectCondition = ADatabase.SQL_GetObjectIDCondition(AProjectID, AObjectID);
  auto add = [&](const QString& sql) {
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = sql;
    AFields->AssignToDFTabDef(cmd->TabDef);
    TVDO_DF_ExecuteCommand* raw = cmd.get();
    ACommandSet.CommandSet.Add(std::move(cmd));
    return raw;
  };
  if (AAction == tecmd_insert) {
    // PRJ_ID is not in the field list and field 0 is the object number, so both are written as
    // literals and binding begins at field 1. Fields LOCID, RECID, XCOORD of object 7 give the
    // columns PRJ_ID, LOCID, RECID, XCOORD with the values project id, 7, :P1, :P2.
    QStringList columns{QStringLiteral("PRJ_ID")};
    QStringList values{VDO_QuoteSQLText(AProjectID, ADatabase.Gateway()->ProviderType()), QString::number(AObjectID)};
    for (qint32 i = 0; i <= last; ++i) {
      // Blob columns are written separately. The numbering keeps their gap, because a parameter's
      // number is the field's index: with a blob at field 3 the list runs :P1, :P2, :P4.
      if (IsBlobField(AFields->FieldDef(i))) continue;
      columns.append(AFields->GetFieldName(i));
      if (i >= 1) values.append(QStringLiteral(":P") + QString::number(i));
    }
    return add(QStringLiteral("INSERT INTO ") + ATableName + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(")\nVALUES (") + values.join(QStringLiteral(", ")) + QStringLiteral(")"));
  }
  if (AAction == tecmd_update) {
    // Fields 0 and 1 identify the row and appear in the condition, so the SET list starts at field
    // 2.
    const QString where = QStringLiteral("\nWHERE ") + objectCondition + QStringLiteral(" AND (RECID = :P1)");
    auto statement = [&](qint32 from, qint32 to) {
      QStringList sets;
      for (qint32 i = from; i <= to; ++i)
        if (!IsBlobField(AFields->FieldDef(i)))
          sets.append(AFields->GetFieldName(i) + QStringLiteral(" = :P") + QString::number(i));
      return QStringLiteral("UPDATE ") + ATableName + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + where;
    };
    // A split update divides the columns among statements with the same WHERE. For last = 300 they
    // cover fields 2 to 128, 129 to 255 and 256 to 300; up to last = 129 one statement is enough.
    // The callers must therefore append the row to every command added, not just to the first one,
    // which is returned.
    if (!ASplit || last - 2 <= 127) return add(statement(2, last));
    TVDO_DF_ExecuteCommand* first = nullptr;
    for (qint32 k = 0; 2 + 127 * k <= last; ++k) {
      TVDO_DF_ExecuteCommand* c = add(statement(2 + 127 * k, qMin(128 + 127 * k, last)));
      if (!first) first = c;
    }
    return first;
  }
  // Deletes get no data rows, so the record id stands in the text and a command removes a single
  // record.
  return add(QStringLiteral("DELETE FROM ") + ATableName + QStringLiteral(" WHERE ") + objectCondition +
             QStringLiteral(" AND (RECID = ") + QString::number(ARecordID) + QStringLiteral(")"));
}

void TVClass_DBData_Object::WriteChangedRows(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                             qint32 AObjectID, const QString& ATableName, TVClass_Table* ATable,
                                             const TVClass_FieldDefs* AFields, TVDO_DF_ExecuteCommandSet& ACommandSet,
                                             qint32 ALastField) {
  // RecordIDs lists the ids known to be stored, which gives three cases: an id without a record is
  // deleted, a changed record with a listed id is updated, and a changed record with an unlisted
  // id is inserted. With 1, 2, 3 stored and the table now holding 1, a changed 3 and a new 4, the
  // result is delete 2, update 3, insert 4.
  TVClass_TableData* data = ATable->GetTableData();
  for (qint32 id : data->RecordIDs)
    if (!data->RecordIDs_RecordExists(id))
      BuildRowCommand(ADatabase, tecmd_delete, ACommandSet, ATableName, AProjectID, AObjectID, id, AFields, false,
                      ALastField);
  std::vector<TVClass_Record*> updated, inserted;
  for (qint32 i = 0; i < data->RecordCount(); ++i) {
    TVClass_Record* r = data->Record(i);
    if (r->GetRecordState() != trst_update) continue;
    (data->RecordIDs_RecordIdInList(r->RecordID) ? updated : inserted).push_back(r);
  }
  const bool split = ADatabase.Gateway()->ProviderType() == ProviderType_MSAccess;
  if (!updated.empty()) {
    // A split update may add several commands. The count before the call marks where they begin,
    // and each of them receives the complete rows, from which it uses the parameters named in its
    // text.
    const qint32 before = ACommandSet.CommandSet.Count();
    BuildRowCommand(ADatabase, tecmd_update, ACommandSet, ATableName, AProjectID, AObjectID, 0, AFields, split,
                    ALastField);
    for (qint32 c = before; c < ACommandSet.CommandSet.Count(); ++c)
      for (TVClass_Record* r : updated) FillDataRow(r, *ACommandSet.CommandSet.At(c)->AppendRecord());
  }
  if (!inserted.empty()) {
    TVDO_DF_ExecuteCommand* cmd = BuildRowCommand(ADatabase, tecmd_insert, ACommandSet, ATableName, AProjectID,
                                                  AObjectID, 0, AFields, false, ALastField);
    // The new rows are filled as the gateway binds them: a large new table is not copied
    // whole into the set (its records outlive the set's run, within the save).
    cmd->RowSourceCount = qint32(inserted.size());
    // The count above is read before the vector is moved into the callback. The callback keeps raw
    // record pointers and its own position, so it can be run through once, and the records must
    // stay alive and in place until the set has run.
    cmd->RowSource = [rows = std::move(inserted), next = size_t(0)](TVDO_DF_DataRecord& ARow) mutable {
      if (next == rows.size()) return false;
      FillDataRow(rows[next++], ARow);
      return true;
    };
  }
}

void TVClass_DBData_Object::ReplaceTableRows(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                             qint32 AObjectID, const QString& ATableName, const TVClass_Table* ATable,
                                             const TVClass_FieldDefs* AFields, qint32 ALastField) {
  // Stores a table whole: the object's rows are deleted and the current records inserted, whatever
  // their record state. Both shown uses run within the transaction of a save, so the begin and
  // commit here are nested in it.
  TVDOBASDatabase* gw = ADatabase.Gateway();
  // The deletion and the new rows belong together: a failed insert keeps the old rows.
  gw->VDO_BeginTransaction();
  try {
    TVDO_DF_ExecuteCommandSet del;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("DELETE FROM ") + ATableName + QStringLiteral(" WHERE ") +
                  ADatabase.SQL_GetObjectIDCondition(AProjectID, AObjectID);
    del.CommandSet.Add(std::move(cmd));
    gw->VDO_ExecuteCommandSet(del);
    const qint32 count = ATable->GetRecordCount();
    // A new command set per block frees the filled rows before the next block is built. A table
    // without records ends here with just the deletion done.
    for (qint32 start = 0; start < count; start += kReplaceBlock) {
      TVDO_DF_ExecuteCommandSet block;
      TVDO_DF_ExecuteCommand* insert =
          BuildRowCommand(ADatabase, tecmd_insert, block, ATableName, AProjectID, AObjectID, 0, AFields, false, ALastField);
      for (qint32 i = start; i < qMin(count, start + kReplaceBlock); ++i)
        FillDataRow(ATable->GetRecord(i), *insert->AppendRecord());
      gw->VDO_ExecuteCommandSet(block);
    }
    gw->VDO_CommitTransaction();
  } catch (...) {
    gw->VDO_RollbackTransaction();
    throw;
  }
}

void TVClass_DBData_Object::WriteHistoryRows(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                             TVClass_Table* ATable, TVClass_TableStructure* AStructure,
                                             const QString& ATableName) {
  const auto* fields = static_cast<const TVClass_FieldDefs*>(AStructure->HistoryTableFieldDefs.get());
  if (!fields) return;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  QString hisName = ATableName;
  // The first "LOC_" in the name is exchanged, so a prefix in front of it survives: "X_LOC_ABC"
  // becomes "X_HIS_ABC".
  const qsizetype at = hisName.indexOf(kLOC, 0, Qt::CaseInsensitive);
  if (at >= 0) hisName.replace(at, kLOC.size(), QStringLiteral("HIS_"));
  const TVClass_TableData* data = ATable->GetTableData();
  qint32 next = 0;
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  QStringList columns, params;
  for (qint32 i = 0; i < fields->Count(); ++i) {
    columns.append(fields->GetFieldName(i));
    params.append(QStringLiteral(":P") + QString::number(i));
  }
  cmd->SQLCmd = QStringLiteral("INSERT INTO ") + hisName + QStringLiteral(" (") + columns.join(u',') +
                QStringLiteral(") VALUES (") + params.join(u',') + QStringLiteral(")");
  fields->AssignToDFTabDef(cmd->TabDef);
  const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
  // The user recorded is the request's user, else the process login.
  const QString user = StrLeftCharacters(CurrentUserName(), 40);
  const qint32 prj = fields->FindFieldIndex(QStringLiteral("PRJ_ID"));
  for (qint32 r = 0; r < data->RecordCount(); ++r) {
    const TVClass_Record* rec = data->Record(r);
    // Relies on the update marks still being set. OBJECT_SaveData resets them after the commit, so
    // history has to be written before that point.
    if (rec->GetRecordState() != trst_update) continue;
    // The first free id is fetched at the first changed record and then counted up here, so a
    // table without changes does not ask the database. Starting from 41, three rows get 41, 42 and
    // 43.
    if (next == 0)
      next = gw->GetFreeID(gw->VDO_GetPrefixTabName(QStringLiteral("HIS_") + AStructure->StructureDescriptor()),
                           QStringLiteral("HISID"));
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    for (qint32 i = 0; i < fields->Count(); ++i) {
      // Columns are matched by name, since the history table has fields of its own in front. The
      // source's fields 0 and 1 are not copied.
      const qint32 src = ATable->FindFieldIndex(fields->GetFieldName(i));
      if (src >= 2) row->SetStringValue(i, rec->GetValue(src));
    }
    // These columns are written by position: id, date, time and user at 0 to 3, then PRJ_ID and
    // the two columns right after it. The history structure must keep that order. Writing them
    // after the loop lets them replace what was copied by name.
    row->SetIntValue(0, next++);
    row->SetStringValue(1, today);
    row->SetStringValue(2, now);
    row->SetStringValue(3, user);
    row->SetStringValue(prj, AVardokObject->ProjectID());
    row->SetIntValue(prj + 1, AVardokObject->ObjectID());
    row->SetIntValue(prj + 2, 0);
  }
  if (cmd->DataRecords.Count() == 0) return;
  set.CommandSet.Add(std::move(cmd));
  gw->VDO_ExecuteCommandSet(set);
}

namespace {

// The rows ascending by the number in one field, equal numbers in their given order
// (what the numeric sort of a table freshly filled with them gives); each number is
// read once, and rows already in order stay as they are.
void SortRowsByNumber(std::vector<const TVClass_Record*>& ARows, qint32 AField) {
  std::vector<std::pair<double, size_t>> keys;
  keys.reserve(ARows.size());
  bool ordered = true;
  for (size_t i = 0; i < ARows.size(); ++i) {
    // The position is stored with the number, and one pass finds out whether sorting is needed.
    // CompareReals is used here and in the sort, so both judge equality alike.
    keys.emplace_back(ARows[i]->GetValueReal(AField), i);
    if (i > 0 && CompareReals(keys[i - 1].first, keys[i].first) > 0) ordered = false;
  }
  if (ordered) return;
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    const int c = CompareReals(a.first, b.first);
    // std::sort does not keep the order of equal elements, so the original position decides
    // between them. Depths 2, 1, 2 at positions 0, 1, 2 come out as positions 1, 0, 2.
    return c != 0 ? c < 0 : a.second < b.second;
  });
  std::vector<const TVClass_Record*> sorted;
  sorted.reserve(ARows.size());
  for (const auto& k : keys) sorted.push_back(ARows[k.second]);
  ARows.swap(sorted);
}

}  // namespace

void TVClass_DBData_Object::WriteDataSequenceBlobs(TVardokObjectDatabase& ADatabase,
                                                   TVClass_VardokObject* AVardokObject) {
  const TVClass_TableStructure* s = AVardokObject->TABLES_FindDataStructure(10, false);
  TVClass_Table* reg = AVardokObject->TABLES_FindTableByType(10);
  if (!s || !reg || s->FindFieldIndex(QStringLiteral("SNDDATA")) < 0) return;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  const QString table = ADatabase.SQL_GetTableName(kLOC + s->StructureDescriptor());
  const TFieldType type = s->FieldDefs()->FindFieldDef(QStringLiteral("SNDDATA"))->PhysicalDataType;
  for (qint32 i = 0; i < reg->GetRecordCount(); ++i) {
    const TVClass_Record* r = reg->GetRecord(i);
    // A sequence whose register record is not marked as changed keeps its stored blob, so a change
    // to its values must also mark the register record.
    if (r->GetRecordState() != trst_update) continue;
    const qint32 seq = r->GetValueInt(2);
    const QString clause = ADatabase.SQL_GetObjectIDCondition(AVardokObject->ProjectID(), AVardokObject->ObjectID()) +
                           QStringLiteral(" AND (SNDID = ") + QString::number(seq) + QStringLiteral(")");
    // The sequence's rows straight from the detail table, by depth.
    std::vector<const TVClass_Record*> rows = AVardokObject->CATTABS_DetailRows(CatT_DataSequence, seq);
    // Field 3 is the depth. FillDataSequencesFromBlobs profits from this order at load time: blobs
    // with ascending depths need no sort.
    SortRowsByNumber(rows, 3);
    // The text is encoded first and then packed as a zip entry; SequenceText undoes the two steps
    // in the opposite order. Change them together, or stored sequences can no longer be read.
    QByteArray bytes = EncodeAnsiOrUTF8String(TVClass_VardokObject::DATASEQ_CreateSndBlobString(rows));
    ZipStreamAsEntry(bytes, QStringLiteral("SNDDATA"));
    TVardokStream zipped(bytes);
    // An unknown physical type is passed on as ftBlob.
    gw->VDO_PutBlobData(table, QStringLiteral("SNDDATA"), clause, type == ftUnknown ? ftBlob : type, zipped);
  }
}

void TVClass_DBData_Object::WriteClassDataBlob(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                               TVClass_TableStructure* AStructure) {
  TVClass_Table* t = AVardokObject->TABLES_FindTable(AStructure->StructureDescriptor());
  const auto* classFields = static_cast<const TVClass_FieldDefs*>(AStructure->ClassTableFieldDefs.get());
  // Nothing is written if the table is absent or unchanged, has no class data, or belongs to a
  // structure without a VCLASSDATA column.
  if (!t || !t->GetTableData()->WasUpdateC || t->GetEmptyTableClassData() || !classFields ||
      classFields->FindFieldIndex(QStringLiteral("VCLASSDATA")) < 0)
    return;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  const QString table = ADatabase.SQL_GetTableName(kLOC + AStructure->StructureDescriptor());
  const QString condition = ADatabase.SQL_GetObjectIDCondition(AVardokObject->ProjectID(), AVardokObject->ObjectID());
  TV_Vardok* data = t->GetTableClassData();
  const QVariant count = gw->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(LOCID) FROM ") + table +
                                                   QStringLiteral(" WHERE ") + condition);
  // The blob goes into a row chosen by condition, so a row must exist first. An object without one
  // gets a stub with RECID 1 and the class id; an existing row keeps the VCLASSID it has.
  if (count.toLongLong() == 0) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("INSERT INTO ") + table +
                  QStringLiteral(" (PRJ_ID, LOCID, RECID, VCLASSID) VALUES (:P0, :P1, :P2, :P3)");
    classFields->AssignToDFTabDef(cmd->TabDef);
    TVDO_DF_DataRecord* row = cmd->AppendRecord();
    row->SetStringValue(0, AVardokObject->ProjectID());
    row->SetIntValue(1, AVardokObject->ObjectID());
    row->SetIntValue(2, 1);
    row->SetIntValue(3, data->GetVardokClassRegGUID());
    set.CommandSet.Add(std::move(cmd));
    gw->VDO_ExecuteCommandSet(set);
  }
  TVardokStream stream;
  // Type 37 has a storage form of its own. ReadClassData makes the same choice, so a change to one
  // side needs the same change on the other.
  if (StructureType(AStructure) == 37)
    data->SaveVardokClassToStream(stream);
  else
    data->SaveToClassXMLStream(stream);
  QByteArray bytes = stream.Data();
  ZipStreamAsEntry(bytes, QStringLiteral("VCLASSDATA"));
  TVardokStream zipped(bytes);
  gw->VDO_PutBlobData(table, QStringLiteral("VCLASSDATA"), condition, ftBlob, zipped);
}

void TVClass_DBData_Object::WriteObjectTables(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                              const TLTO_TabSet& TableTypes, TPJO_SaveLOCOptions SaveOptions,
                                              const QString& TablePrefix) {
  // Collects the row changes of ordinary tables in one command set and runs it, then rewrites
  // whole tables, writes history, sequence blobs and class data, and refreshes dictionaries last.
  // The prefix "DEF_" selects the project defaults, for which the FILREG and PRBREG registers, the
  // sequence blobs and the class data are left out.
  const bool defaults = StrSameTextAscii(TablePrefix, QStringLiteral("DEF_"));
  const QString prj = AVardokObject->ProjectID();
  const qint32 loc = AVardokObject->ObjectID();
  const qint32 filterType = AVardokObject->WELL_GetFILTabType();
  TVDO_DF_ExecuteCommandSet set;
  std::vector<std::pair<TVClass_Table*, TVClass_TableStructure*>> rewrite, history;
  // Holds the converted FILREG tables until the method ends. Insert commands in the set keep raw
  // pointers to their records and fill the rows while the set runs, so freeing a copy earlier
  // would leave them dangling.
  std::vector<std::unique_ptr<TVClass_Table>> filregCopies;
  bool sequenceBlobs = false;
  QStringList dictionaries;
  auto registerFields = [&](const char* desc) { return ADatabase.DatabaseStructure(QString::fromLatin1(desc))->FieldDefs(); };
  // For type 31 the register rows come from a table built by WELL_CreateFILREGTable; for other
  // types the data table itself is used.
  auto registerSource = [&](TVClass_Table* t, qint32 type) -> TVClass_Table* {
    if (type != 31) return t;
    filregCopies.push_back(AVardokObject->WELL_CreateFILREGTable(t));
    return filregCopies.back().get();
  };
  for (TVClass_TableStructure* s : AVardokObject->ObjectTypeCoreStructures(-1)) {
    const qint32 type = StructureType(s);
    // An empty set means no restriction. Structures with option 10 keep their content as class
    // data and are handled near the end of the method.
    if (TableTypes.any() && !TableTypes.test(size_t(type))) continue;
    if (s->Description()->Option(10)) continue;
    if (defaults && !s->DefaultTableFieldDefs) continue;
    TVClass_Table* t = AVardokObject->GetDataTables()->FindTableByDescriptor(s->StructureDescriptor());
    if (!t) continue;
    if (VardokDictionaryRegistration)
      VardokDictionaryRegistration->FindLoadedDBDictionaries(ADatabase.SQL_GetTableName(TablePrefix + s->StructureDescriptor()),
                                                             dictionaries);
    // Unchanged tables stop here, after their dictionaries were noted, so the refresh at the end
    // covers those dictionaries too.
    if (!t->GetTableData()->WasUpdateC) continue;
    // When sequences are stored as blobs, their value rows are normally not written as rows. With
    // slo_ExtractDSBlobs they are, and DuplRecIDsLoaded is set, the flag LOCDEF_SetDefaults also
    // uses for tables that are stored whole.
    if (type == 11) {
      if (SaveOptions & SaveOpt(slo_ExtractDSBlobs))
        t->GetTableData()->DuplRecIDsLoaded = true;
      else if (AVardokObject->DATASEQ_HasBlobs())
        continue;
    }
    if (type == 10 && AVardokObject->DATASEQ_HasBlobs()) sequenceBlobs = true;
    const TVClass_FieldDefs* fields =
        defaults ? static_cast<const TVClass_FieldDefs*>(s->DefaultTableFieldDefs.get()) : t->FieldDefs();
    // Tables to be replaced as a whole are put aside and written after the command set, since
    // ReplaceTableRows executes its statements at once.
    if (TVClass_VardokObject::TABLES_ReplaceTableContentInDB(t)) {
      rewrite.emplace_back(t, s);
      continue;
    }
    const QString name = ADatabase.SQL_GetTableName(TablePrefix + s->StructureDescriptor());
    WriteChangedRows(ADatabase, prj, loc, name, t, fields, set, -1);
    if (s->HistoryTableFieldDefs) history.emplace_back(t, s);
    if (defaults) continue;
    // The registers LOC_FILREG and LOC_PRBREG repeat the start of these rows. The last argument 5
    // limits the statements to register fields 0 to 5.
    if (type == filterType)
      WriteChangedRows(ADatabase, prj, loc, ADatabase.SQL_GetTableName(QStringLiteral("LOC_FILREG")),
                       registerSource(t, type), registerFields("FILREG"), set, 5);
    else if (type == 9)
      WriteChangedRows(ADatabase, prj, loc, ADatabase.SQL_GetTableName(QStringLiteral("LOC_PRBREG")), t,
                       registerFields("PRBREG"), set, 5);
  }
  TVDOBASDatabase* gw = ADatabase.Gateway();
  // Has to run while the tables and filregCopies are unchanged, because insert rows are read from
  // the records only now.
  gw->VDO_ExecuteCommandSet(set);
  for (auto& [t, s] : rewrite) {
    const qint32 type = StructureType(s);
    const TVClass_FieldDefs* fields =
        defaults ? static_cast<const TVClass_FieldDefs*>(s->DefaultTableFieldDefs.get()) : t->FieldDefs();
    ReplaceTableRows(ADatabase, prj, loc, ADatabase.SQL_GetTableName(TablePrefix + s->StructureDescriptor()), t, fields, -1);
    if (defaults) continue;
    // As in the first pass, the register follows its table: it is replaced whole for this object,
    // again with fields 0 to 5.
    if (type == 31 || type == filterType)
      ReplaceTableRows(ADatabase, prj, loc, ADatabase.SQL_GetTableName(QStringLiteral("LOC_FILREG")),
                       registerSource(t, type), registerFields("FILREG"), 5);
    else if (type == 9)
      ReplaceTableRows(ADatabase, prj, loc, ADatabase.SQL_GetTableName(QStringLiteral("LOC_PRBREG")), t,
                       registerFields("PRBREG"), 5);
  }
  if (SaveOptions & SaveOpt(slo_History))
    for (auto& [t, s] : history)
      WriteHistoryRows(ADatabase, AVardokObject, t, s, ADatabase.SQL_GetTableName(TablePrefix + s->StructureDescriptor()));
  // The blobs are put into register rows found by sequence id, so new register rows must have been
  // written before this.
  if (sequenceBlobs && !defaults) WriteDataSequenceBlobs(ADatabase, AVardokObject);
  if (!defaults)
    for (TVClass_TableStructure* s : AVardokObject->ObjectTypeCoreStructures(-1))
      if (s->Description()->Option(10) && (!TableTypes.any() || TableTypes.test(size_t(StructureType(s)))))
        WriteClassDataBlob(ADatabase, AVardokObject, s);
  // Database dictionaries fed by the written tables show the new codes.
  auto* db = dynamic_cast<TVClass_Database*>(ADatabase.ObjectParent());
  // Done after the rows are written, so the dictionaries can read the new codes, but still inside
  // the transaction the caller has open. A parent that is no TVClass_Database has no dictionaries
  // to refresh.
  if (db && VardokDictionaryRegistration) {
    db->DICTIONARY_CheckReLoadDBObjectTypeDictionaries(AVardokObject->ObjectDescriptor());
    if (!dictionaries.isEmpty()) db->DICTIONARY_RefreshDBDictionaries(dictionaries);
  }
}

void TVClass_DBData_Object::SaveDataInTransaction(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                                  TPJO_SaveLOCOptions SaveOptions) {
  if (AVardokObject->LocRegUpdate) OBJECT_LOCREGCmd(ADatabase, AVardokObject, tecmd_update);
  ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AVardokObject->ObjectDescriptor());
  // Recoding changes record values, so it has to come before WriteObjectTables takes them into
  // rows.
  AVardokObject->TABLES_RecodeInputCodes();
  WriteObjectTables(ADatabase, AVardokObject, {}, SaveOptions, kLOC);
}

void TVClass_DBData_Object::OBJECT_SaveData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                            TPJO_SaveLOCOptions SaveOptions) {
  try {
    // With slo_CalcUpdateFlags an unchanged object ends here: nothing is checked or written, and
    // FLastSaveObjectFailed keeps its former value.
    if ((SaveOptions & SaveOpt(slo_CalcUpdateFlags)) && !AVardokObject->TABLES_CalculateUpdated()) return;
    // Set to failed in advance and cleared as the last step, so an exception from the checks, the
    // writing or the work after the commit leaves it true.
    ADatabase.FLastSaveObjectFailed = true;
    // Every database gets the same values or none: a value one product would cut, read
    // by its own rules or refuse with a bare driver error is refused here first.
    CheckObjectValuesBeforeSave(*AVardokObject);
    TVDOBASDatabase* gw = ADatabase.Gateway();
    // Structure checks run before the transaction: some products end a transaction
    // on DDL, and the tables stay valid whatever happens to the data.
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(AVardokObject->ObjectDescriptor());
    // All writes of one object are one transaction: a failure leaves the stored
    // object as it was.
    gw->VDO_BeginTransaction();
    try {
      SaveDataInTransaction(ADatabase, AVardokObject, SaveOptions);
      gw->VDO_CommitTransaction();
    } catch (...) {
      gw->VDO_RollbackTransaction();
      throw;
    }
    // The flags are reset after the commit. After a rollback the records therefore still count as
    // changed, and the save can be repeated. The temporary tables are prepared again last, from
    // the tables that remain.
    AVardokObject->TABLES_RemoveEmptyTables();
    AVardokObject->TABLES_ResetUpdateFlags();
    AVardokObject->RUNTIME_PrepareTempTables();
    ADatabase.FLastSaveObjectFailed = false;
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 1, 2017);
  }
}

void TVClass_DBData_Object::OBJECT_RecordAction(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                                TVClass_Table* ATable, TVClass_Record* ARecord,
                                                TExeCmdAction CmdAction, const QString& APool) {
  // Writes a single record straight away, without saving the object. Tables that are stored whole
  // are left out, since their rows are not written one by one, and so are tables without a
  // structure in this object.
  if (TVClass_VardokObject::TABLES_ReplaceTableContentInDB(ATable) ||
      !AVardokObject->TABLES_HasDataStructure(ATable->TableDescriptor()))
    return;
  const QString prj = AVardokObject->ProjectID();
  const qint32 loc = AVardokObject->ObjectID();
  if (CmdAction != tecmd_delete) {
    QStringList refused;
    CheckRecordValues(*ATable->FieldDefs(), *ARecord, ATable->TableDescriptor() + QStringLiteral(", "), refused);
    RaiseRefusedValues(refused);
  }
  const bool split = ADatabase.Gateway()->ProviderType() == ProviderType_MSAccess;
  TVDO_DF_ExecuteCommandSet set;
  auto add = [&](const QString& table, const TVClass_FieldDefs* fields, qint32 last) {
    // A split update may add more than one command, and each needs its own copy of the row.
    // Deletes carry the record id in their text and get none.
    const qint32 before = set.CommandSet.Count();
    BuildRowCommand(ADatabase, CmdAction, set, table, prj, loc, ARecord->RecordID, fields,
                    CmdAction == tecmd_update && split, last);
    if (CmdAction != tecmd_delete)
      for (qint32 c = before; c < set.CommandSet.Count(); ++c) FillDataRow(ARecord, *set.CommandSet.At(c)->AppendRecord());
  };
  add(ADatabase.SQL_GetTableName(APool + ATable->StructureDescriptor()), ATable->FieldDefs(), -1);
  const qint32 type = StructureType(ATable->GetTableStructure());
  if (type == AVardokObject->WELL_GetFILTabType())
    add(ADatabase.SQL_GetTableName(QStringLiteral("LOC_FILREG")), ADatabase.DatabaseStructure(QStringLiteral("FILREG"))->FieldDefs(), 5);
  else if (type == 9)
    add(ADatabase.SQL_GetTableName(QStringLiteral("LOC_PRBREG")), ADatabase.DatabaseStructure(QStringLiteral("PRBREG"))->FieldDefs(), 5);
  ADatabase.Gateway()->VDO_ExecuteCommandSet(set);
  // The database now holds this state, so the record no longer counts as changed and the next
  // object save does not write it again.
  ARecord->SetRecordState(trst_read);
  // Keeps the list of stored ids in step with the database. WriteChangedRows compares against it:
  // without the new id a later change would be inserted a second time, and a leftover id would
  // lead to another delete.
  QList<qint32>& ids = ATable->GetTableData()->RecordIDs;
  const qint32 id = ARecord->RecordID;
  // The list must be ascending for the binary search, so a new id goes in at its place: 5 is
  // inserted into 1, 4, 7 between 4 and 7.
  const auto at = std::lower_bound(ids.begin(), ids.end(), id);
  const bool listed = at != ids.end() && *at == id;
  if (CmdAction == tecmd_insert && !listed)
    ids.insert(at, id);
  else if (CmdAction == tecmd_delete && listed)
    ids.erase(at);
}

// ---- Loading ----------------------------------------------------------------------------------

struct TVClass_DBData_Object::TSequenceBlobs {
  QString Descriptor;               // the register table they came from; empty: none read
  QHash<qint32, QByteArray> Blobs;  // by sequence id, the first row's of each
};

namespace {

// A blob column's bytes, taken as the gateway's blob read takes them.
QByteArray CursorBlob(const TVDORowCursor& ARows, int AColumn) {
  // The bytes are copied, so they outlive the cursor's step to the next row. A value that holds no
  // byte array gives an empty result.
  if (const TVDOCursorValue raw = ARows.Raw(AColumn); raw.Kind == TVDOCursorValue::vkBlob)
    return QByteArray(raw.Data, raw.Size);
  const QVariant value = ARows.Value(AColumn);
  return value.metaType().id() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

// A sequence's stored text from its zipped blob, as the stored-text read makes it.
QString SequenceText(QByteArray ABytes) {
  // An empty blob is a sequence without text and is not passed to the unzip step.
  if (ABytes.isEmpty()) return QString();
  UnzipFirstEntryInStream(ABytes);
  return DecodeAnsiOrUTF8String(ABytes);
}

}  // namespace

bool TVClass_DBData_Object::ReadOneTable(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                         TVClass_TableStructure* AStructure, const QString& ACondition,
                                         const QString& ATablePrefix, const QVariantList& ABindValues,
                                         TSequenceBlobs* ABlobs) {
  const QString desc = AStructure->StructureDescriptor();
  const bool defaults = StrSameTextAscii(ATablePrefix, QStringLiteral("DEF_"));
  if (defaults && !AStructure->DefaultTableFieldDefs) return false;
  // The old table goes before the select runs, so a false result from here on leaves the object
  // without this table.
  AVardokObject->TABLES_DeleteTable(desc);
  // The table is made with its first row: most tables of an object type have none,
  // and a table made only to be freed again costs a copy of its structure each time.
  // Its fields are those of the structure it is made from.
  TVClass_Table* t = nullptr;
  TVClass_TableData* data = nullptr;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  const TVClass_FieldDefs* fields = AStructure->FieldDefs();
  QStringList columns;
  QList<qint32> targets;
  // Field 0 is the object number, which the condition fixes, so the select starts with field 1,
  // the record id. Column c feeds field targets[c]: with five fields and a blob at 3, targets is
  // 1, 2, 4.
  for (qint32 i = 1; i < fields->Count(); ++i) {
    if (IsBlobField(fields->FieldDef(i))) continue;
    columns.append(fields->GetFieldName(i));
    targets.append(i);
  }
  // A register's blobs come with its rows when the caller takes them: the rows are not
  // selected again, one statement per sequence.
  qsizetype blobColumn = -1;
  const qint32 sequenceField = ABlobs ? fields->FindFieldIndex(QStringLiteral("SNDID")) : -1;
  if (const qint32 blob = sequenceField >= 0 ? fields->FindFieldIndex(QStringLiteral("SNDDATA")) : -1;
      blob >= 0 && IsBlobField(fields->FieldDef(blob))) {
    // The blob is put behind the value columns, so its position is their count. It is not in
    // targets, and the value loop does not touch it.
    blobColumn = columns.size();
    columns.append(fields->GetFieldName(blob));
    ABlobs->Descriptor = desc;
    ABlobs->Blobs.clear();
  }
  // An order configured for the object type goes before the structure's own sort field.
  QString order = ADatabase.ObjectTypeDefinitions()->GetObjectTypeVarsSQLOrder(AVardokObject->ObjectDescriptor(), desc);
  if (order.isEmpty()) order = AStructure->GetDatabaseReadSortFieldName();
  // The database's own cursor: the driver's way costs a variant per value and, on
  // PostgreSQL, three round trips per table.
  TVDORowCursor q(*gw,
                  gw->VDO_CreateSimpleSelect(gw->VDO_GetPrefixTabName(ATablePrefix + desc), false, columns.join(u','),
                                             ACondition, order),
                  ABindValues);
  // The type letters are looked up once per column, not once per value.
  std::vector<QChar> types;
  types.reserve(size_t(targets.size()));
  for (const qint32 f : targets) types.push_back(fields->FieldDef(f)->Field_TypeC());
  qint32 rows = 0;
  QString text;
  while (q.Next()) {
    if (!t) {
      t = AVardokObject->TABLES_CreateObjectTable(AStructure);
      data = t->GetTableData();
    }
    const TVDOCursorValue id = q.Raw(0);
    // A 32-bit integer is taken from the cursor directly; other forms of the id go through the
    // variant.
    const bool plainId = id.Kind == TVDOCursorValue::vkInteger && id.Int >= std::numeric_limits<qint32>::min() &&
                         id.Int <= std::numeric_limits<qint32>::max();
    TVClass_Record* r = data->AppendRecord(plainId ? qint32(id.Int) : q.Value(0).toInt(), false);
    // Column 0 was used up as the record id. Empty values are not added to the record at all.
    for (qsizetype c = 1; c < targets.size(); ++c) {
      if (!RawValueText(q.Raw(int(c)), types[size_t(c)], text))
        text = ValueText(q.Value(int(c)), fields->FieldDef(targets[c]));
      // Handed over: every way above sets the whole text again for the next field.
      if (!text.isEmpty()) r->AddValue(targets[c], std::move(text));
    }
    if (blobColumn >= 0) {
      // If several register rows share a sequence id, the first one's blob is kept, and blobs of
      // later ones are not read.
      const qint32 sequence = r->GetValueInt(sequenceField);
      if (!ABlobs->Blobs.contains(sequence)) ABlobs->Blobs.insert(sequence, CursorBlob(q, int(blobColumn)));
    }
    ++rows;
  }
  if (rows == 0) return false;
  // Sequence values are put in order of sequence and depth whatever order the select used. The
  // table exists here, since at least one row was read.
  if (StructureType(AStructure) == 11 && t->FindFieldIndex(QStringLiteral("SNDID")) >= 0 &&
      t->FindFieldIndex(QStringLiteral("DEPTH")) >= 0)
    t->SortByField(t->FindFieldIndex(QStringLiteral("SNDID")), t->FindFieldIndex(QStringLiteral("DEPTH")));
  return true;
}

void TVClass_DBData_Object::FillDataSequencesFromBlobs(TVardokObjectDatabase& ADatabase,
                                                       TVClass_VardokObject* AVardokObject,
                                                       std::vector<TLoadedSequenceText>* ALoadedTexts,
                                                       const TSequenceBlobs* ABlobs) {
  if (ALoadedTexts) ALoadedTexts->clear();
  TVClass_Table* reg = AVardokObject->TABLES_FindTableByType(10);
  if (!reg) return;
  // Blobs read along with the register are used if they came from this very register table.
  // Otherwise each sequence is read with its own statement, as when OBJECT_CheckLoadDataSeqData
  // loads type 11 alone.
  const bool withRows = ABlobs && !ABlobs->Descriptor.isEmpty() &&
                        StrSameTextAscii(ABlobs->Descriptor, reg->StructureDescriptor());
  TVClass_Table* values = AVardokObject->TABLES_TableNeeded(11);
  if (!values) return;
  // The values are rebuilt from the blobs, so rows already in the table would otherwise appear
  // twice.
  values->ClearRecords();
  const qint32 depth = values->FindFieldIndex(QStringLiteral("DEPTH"));
  // Blobs are written sorted: the rows are in order when each blob's depths ascend
  // (field 3, read as the rows are made) and the sequence ids ascend from blob to
  // blob; otherwise the rows themselves are checked, and sorted when they must be.
  bool ordered = depth == 3;
  for (qint32 i = 0; i < reg->GetRecordCount(); ++i) {
    const qint32 seq = reg->GetRecord(i)->GetValueInt(2);
    // The ids must strictly ascend: 1, 2, 5 keeps the flag, while 1, 3, 2 or a repeated 3 clears
    // it and leads to the check at the end.
    if (i > 0 && seq <= reg->GetRecord(i - 1)->GetValueInt(2)) ordered = false;
    const auto read = withRows ? ABlobs->Blobs.constFind(seq) : QHash<qint32, QByteArray>::const_iterator();
    QString text = withRows && read != ABlobs->Blobs.cend()
                       ? SequenceText(*read)
                       : ADatabase.OBJECT_ReadDataSequenceBlob(AVardokObject->ProjectID(), AVardokObject->ObjectID(),
                                                               seq, reg->StructureDescriptor());
    // The rows are made when the values are first wanted: a load for a drawing, a
    // query or a save of other tables never makes them.
    qint32 rows = 0;
    std::shared_ptr<const TSequenceLines> lines;
    const bool ascending = values->GetTableData()->AppendSequenceLinesWhenWanted(seq, text, rows, &lines);
    ordered = ordered && ascending;
    // The version tables take the lines as found here, their depths read.
    if (ALoadedTexts && ordered) ALoadedTexts->push_back({seq, std::move(text), rows, std::move(lines)});
  }
  // The lines stand for the rows only as long as no row moved.
  if (ALoadedTexts && !ordered) ALoadedTexts->clear();
  // The flag is tested first, since looking at the rows is the costly part. The sort is by
  // sequence id in field 2 and then by depth, and needs the depth field to exist.
  if (depth >= 0 && !ordered && !TableRowsInNumericOrder(values, 2, depth)) values->SortByField(2, depth);
}

namespace {

// All rows of a statement as texts, column by column.
QList<QStringList> ReadTextRows(TVDOBASDatabase* AGateway, const QString& ASQL) {
  TVDORowCursor rows(*AGateway, ASQL);
  QList<QStringList> texts;
  while (rows.Next()) {
    QStringList row;
    for (int c = 0; c < rows.ColumnCount(); ++c) row.append(rows.Value(c).toString());
    texts.append(row);
  }
  return texts;
}

}  // namespace

void TVClass_DBData_Object::ReadCustomerLayers(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject) {
  // Fills the object's layer type and layer tables from the KOR_ tables, which are linked to it by
  // PKEY. Without that key the method returns before it deletes anything.
  const QString key = AVardokObject->GENDATA_GetFieldContent(QStringLiteral("PKEY"));
  if (key.isEmpty()) return;
  struct TLayerSource {
    const char* TypeTable;
    const char* LayerTable;
    const char* SourceTable;
    const char* Order;
    double DepthDivisor;
    qint32 Decimals;
    const char* SequenceField;
  };
  static const TLayerSource kBoreholes = {"BOKORTYP", "BOKORSCH", "KOR_BOSCH", "TEUFE_BIS,SBESTFOLGE", 1.0, 2,
                                          "SBESTFOLGE"};
  // Depths are divided by 100 and written with three decimals, so 1250 becomes 12.5 with three
  // places. The borehole entry above leaves depths undivided, uses two decimals and also numbers
  // the layers.
  static const TLayerSource kOthers = {"BKKORTYP", "BKKORSCH", "KOR_BKSCH", "TEUFE_BIS", 100.0, 3, nullptr};
  const TLayerSource& src =
      StrSameTextAscii(AVardokObject->ObjectDescriptor(), QStringLiteral("BOKORVAL")) ? kBoreholes : kOthers;
  TVDOBASDatabase* gw = ADatabase.Gateway();
  const TVDO_ProviderType provider = gw->ProviderType();
  // Both tables are deleted and made anew, so rows of an earlier load cannot remain among the new
  // ones.
  AVardokObject->TABLES_DeleteTable(QString::fromLatin1(src.TypeTable));
  AVardokObject->TABLES_DeleteTable(QString::fromLatin1(src.LayerTable));
  TVClass_Table* types = AVardokObject->TABLES_CreateObjectTable(QString::fromLatin1(src.TypeTable));
  TVClass_Table* layers = AVardokObject->TABLES_CreateObjectTable(QString::fromLatin1(src.LayerTable));
  if (!types || !layers) return;

  const QList<QStringList> typeRows =
      ReadTextRows(gw, gw->VDO_CreateSimpleSelect(gw->VDO_GetPrefixTabName(QStringLiteral("KOR_TYP")), false,
                                                  QStringLiteral("*"),
                                                  QStringLiteral("MASTERKEY=") + VDO_QuoteSQLText(key, provider),
                                                  QString()));
  for (qsizetype n = 0; n < typeRows.size(); ++n) {
    const QStringList& row = typeRows[n];
    TVClass_Record* r = types->AppendObjectRecord();
    // Field 2 takes the running number 1, 2, 3, which the next loop uses as version number; field
    // 3 takes the source's first column, later used as FKEY. Source column 1 is skipped, and
    // column 2 onwards goes to field 4 onwards.
    r->SetValue(2, QString::number(n + 1));
    if (!row.isEmpty()) r->SetValue(3, row[0]);
    for (qsizetype c = 2; c < row.size() && 2 + c < types->FieldDefs()->Count(); ++c) r->SetValue(qint32(2 + c), row[c]);
  }

  const qint32 sequenceField = src.SequenceField ? layers->FindFieldIndex(QString::fromLatin1(src.SequenceField)) : -1;
  for (qint32 v = 1; v <= qint32(typeRows.size()); ++v) {
    qint32 masterIndex = -1;
    // masterIndex comes back with the index of the version's type record. A version without a
    // table or without that record is passed over.
    TVClass_Table* version = AVardokObject->CATTABS_VersionNeeded(CatT_LayerDescription, v, masterIndex);
    const TVClass_Record* typeRecord = masterIndex >= 0 ? types->FindRecord(masterIndex) : nullptr;
    if (!version || !typeRecord) continue;
    const QString sql = gw->VDO_CreateSimpleSelect(
        gw->VDO_GetPrefixTabName(QString::fromLatin1(src.SourceTable)), false, QStringLiteral("*"),
        QStringLiteral("FKEY=") + VDO_QuoteSQLText(typeRecord->GetValue(3), provider), QString::fromLatin1(src.Order));
    const QList<QStringList> rows = ReadTextRows(gw, sql);
    const TVClass_TableStructure* vs = version->GetTableStructure();
    const qint32 fromField = vs->GetDepthFromFldNr();
    const qint32 toField = vs->GetDepthToFldNr();
    const qint32 idField = vs->GetDepthLayerIDFld();
    auto fill = [&](TVClass_Record* ALayer, const QStringList& ARow) {
      auto depth = [&](qint32 AColumn) {
        return StrFormatFloatFixed(StrParseFloat(ARow.value(AColumn)) / src.DepthDivisor, src.Decimals);
      };
      if (fromField >= 0) ALayer->SetValue(fromField, depth(4));
      if (toField >= 0) ALayer->SetValue(toField, depth(5));
      // Columns from 7 on fill the fields after the lower depth one by one until either side ends.
      // If the lower depth is field 4, column 7 goes to field 5. The source's column order
      // therefore has to match the layer structure.
      for (qint32 c = 7, f = toField + 1; toField >= 0 && c < ARow.size() && f < version->FieldDefs()->Count(); ++c, ++f)
        ALayer->SetValue(f, ARow[c]);
    };
    // Main layers first ("0" as parent), remembered by their source key.
    std::vector<std::pair<QString, TVClass_Record*>> mains;
    for (const QStringList& row : rows) {
      if (row.value(6) != u"0") continue;
      TVClass_Record* layer = version->CreateLayerRecord(-1, -1);
      fill(layer, row);
      mains.emplace_back(row.value(0), layer);
    }
    // Second pass for the sublayers, whose parent record has to exist already. A row with key "12"
    // in column 6 is created under the main layer whose column 0 is "12"; a row whose key matches
    // no main layer creates no record.
    for (const QStringList& row : rows) {
      if (row.value(6) == u"0") continue;
      for (const auto& [sourceKey, main] : mains) {
        if (sourceKey != row.value(6)) continue;
        fill(version->CreateLayerRecord(idField >= 0 ? main->GetValue(idField).toInt() : -1, -1), row);
        break;
      }
    }
    // The version table was a working table. Its rows are copied in their final order to the
    // object's layer table, with the version number in field 2 and, for boreholes, a position
    // counted from 1 within the version.
    for (qint32 i = 0; i < version->GetRecordCount(); ++i) {
      TVClass_Record* moved = layers->AppendObjectRecord();
      moved->AssignValues(version->GetRecord(i));
      moved->SetValue(2, QString::number(v));
      if (sequenceField >= 0) moved->SetValue(sequenceField, QString::number(i + 1));
    }
  }
  // The appended layers are renumbered here. The temporary layer tables go as well: they were
  // working copies, and OBJECT_LoadData prepares temporary tables again after reading.
  layers->GetTableData()->RecordIDs_RecountIDs();
  AVardokObject->TTABS_RemoveTempTables(CatT_LayerDescription);
}

void TVClass_DBData_Object::ReadClassData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                          TVClass_TableStructure* AStructure) {
  TVDOBASDatabase* gw = ADatabase.Gateway();
  TVardokStream blob;
  const QString sql = gw->VDO_CreateSimpleSelect(
      gw->VDO_GetPrefixTabName(kLOC + AStructure->StructureDescriptor()), false, QStringLiteral("VCLASSDATA"),
      ADatabase.SQL_GetObjectIDCondition(AVardokObject->ProjectID(), AVardokObject->ObjectID()), QString());
  // The object's current table is deleted only after data was found, so a missing or empty blob
  // changes nothing.
  if (!gw->VDO_GetBlobData(sql, blob) || blob.Size() == 0) return;
  AVardokObject->TABLES_DeleteTable(AStructure->StructureDescriptor());
  TVClass_Table* t = AVardokObject->TABLES_CreateObjectTable(AStructure);
  if (!t) return;
  QByteArray bytes = blob.Data();
  UnzipFirstEntryInStream(bytes);
  TVardokStream content(bytes);
  // Loading needs an object to load into, so a table without class data gets a plain one first.
  if (t->GetEmptyTableClassData()) t->SetTableClassData(TV_Vardok::CreateRoot());
  TV_Vardok* data = t->GetTableClassData();
  // Must match the choice in WriteClassDataBlob, which stores type 37 in the other form.
  if (StructureType(AStructure) == 37)
    data->LoadVardokClassFromStream(content);
  else
    data->LoadFromClassXMLStream(content);
  data->VObjectClassData_AfterLoad();
}

bool TVClass_DBData_Object::ReadObjectTables(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                             const TLTO_TabSet& LoadTabs, const TLTO_TabSet& SkipTabs,
                                             const QString& TablePrefix,
                                             std::vector<TLoadedSequenceText>* ALoadedTexts) {
  if (ALoadedTexts) ALoadedTexts->clear();
  // The object's project id and number as parameters: each table's select is then the
  // same text for every object, and the database keeps it prepared.
  const QString condition = QStringLiteral("(PRJ_ID = :P0) AND (LOCID = :P1)");
  const QString project = AVardokObject->ProjectID();
  const QVariantList objectKey{project.isNull() ? QStringLiteral("") : project, AVardokObject->ObjectID()};
  // Type 10 in both sets is a special request: SkipTabs then excludes nothing. Together with type
  // 11 in LoadTabs it also makes the value rows come from their table instead of the blobs.
  // Loading {10, 11} while skipping {10} thus reads both tables as rows.
  const bool skipIgnored = LoadTabs.test(10) && SkipTabs.test(10);
  const bool blobs = AVardokObject->DATASEQ_HasBlobs();
  bool anyRows = false, fillFromBlobs = false;
  const bool customerLayers = StrSameTextAscii(ADatabase.Gateway()->LocLoadProc(), QStringLiteral("KORVAL"));
  std::vector<TVClass_TableStructure*> classStructures;
  const std::vector<TVClass_TableStructure*> structures = AVardokObject->ObjectTypeCoreStructures(-1);
  auto selected = [&](const TVClass_TableStructure* s) {
    const qint32 type = StructureType(s);
    // Three filters apply in turn: the types to skip, the types to load, where an empty set means
    // no limit, and a single table if the object names one.
    if (!skipIgnored && SkipTabs.test(size_t(type))) return false;
    if (LoadTabs.any() && !LoadTabs.test(size_t(type))) return false;
    return AVardokObject->FLoadSingleTableDescriptor.isEmpty() ||
           StrSameTextAscii(AVardokObject->FLoadSingleTableDescriptor, s->StructureDescriptor());
  };
  // The value rows come from the blobs: the register's read takes them along.
  const bool valuesFromBlobs =
      blobs && !(LoadTabs.test(11) && SkipTabs.test(10)) && StrSameTextAscii(TablePrefix, kLOC) &&
      std::any_of(structures.begin(), structures.end(),
                  [&](const TVClass_TableStructure* s) { return StructureType(s) == 11 && selected(s); });
  TSequenceBlobs sequenceBlobs;
  for (TVClass_TableStructure* s : structures) {
    const qint32 type = StructureType(s);
    if (!selected(s)) continue;
    QString tableCondition = condition;
    // The record id counts only together with a table descriptor; on its own it does not narrow
    // the select.
    if (!AVardokObject->FLoadSingleTableDescriptor.isEmpty()) {
      if (AVardokObject->FLoadSingleTableRecordID != 0)
        tableCondition += QStringLiteral(" AND (RECID = ") + QString::number(AVardokObject->FLoadSingleTableRecordID) +
                          QStringLiteral(")");
    }
    // The type is noted as loaded before reading, so it counts even if no rows come or if its
    // content is fetched by one of the special ways below.
    AVardokObject->FLoadedTableTypes.set(size_t(type));
    // The customer's layers come from its own tables (below).
    if (customerLayers && (type == 2 || type == 18 || type == 19)) continue;
    // Filling values from blobs needs the register table, so it waits until the loop has read the
    // structures, whatever order they come in.
    if (type == 11 && blobs && !(LoadTabs.test(11) && SkipTabs.test(10))) {
      fillFromBlobs = true;
      continue;
    }
    if (s->Description()->Option(10)) {
      classStructures.push_back(s);
      continue;
    }
    // The first register that supplies a blob column fills sequenceBlobs; a later one must not
    // overwrite it, since its descriptor is compared when the values are filled.
    const bool takeBlobs = type == 10 && valuesFromBlobs && sequenceBlobs.Descriptor.isEmpty();
    if (ReadOneTable(ADatabase, AVardokObject, s, tableCondition, TablePrefix, objectKey,
                     takeBlobs ? &sequenceBlobs : nullptr))
      anyRows = true;
  }
  if (customerLayers) ReadCustomerLayers(ADatabase, AVardokObject);
  if (fillFromBlobs) FillDataSequencesFromBlobs(ADatabase, AVardokObject, ALoadedTexts, &sequenceBlobs);
  if (!StrSameTextAscii(TablePrefix, QStringLiteral("DEF_")))
    for (TVClass_TableStructure* s : classStructures) ReadClassData(ADatabase, AVardokObject, s);
  // Reports rows from ReadOneTable alone; customer layers, blob values and class data do not
  // count. LOCDEF_LoadDefaults uses it to tell whether a project has stored defaults.
  return anyRows;
}

void TVClass_DBData_Object::OBJECT_LoadData(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                            const QString& AProjectID, qint32 AObjectID, const TLTO_TabSet& ALoadTabs,
                                            const TLTO_TabSet& ASkipTabs, TObjectLoadOptions AObjectLoadOptions,
                                            const QString& AUnitSystem) {
  try {
    const TObjectLOCRegistry reg = ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
    quint8 options = 1u << otrop_MustExist;
    if (AObjectLoadOptions & LoadOpt(oblopt_LoadTabsDictionaries)) options |= 1u << otrop_LoadTabsDictionaries;
    if (AObjectLoadOptions & LoadOpt(oblopt_NoRegisterDictionaries)) options |= 1u << otrop_WithoutLoadingDictionaries;
    // The linked object types have to be in the definitions before the defaults are looked up and
    // before the object is initialised from them.
    ADatabase.OBJECT_PrepareLinkedObjectTypes(reg.LOCTYPE, options);
    if (!(AObjectLoadOptions & LoadOpt(oblopt_WithoutGeneralDataDefaults)))
      LOCDEF_GetDefaults(ADatabase, reg.LOCTYPE, AProjectID);
    // The project's own GUID has precedence; the one in the registry row is the fallback when the
    // project gives none.
    QString guid = ADatabase.PROJECT_ProjectGUID(AProjectID);
    if (guid.isEmpty()) guid = reg.ProjectGUID;
    AVardokObject->RUNTIME_InitialisationLoadFromProject(guid, AProjectID, AObjectID, ADatabase.ObjectTypeDefinitions(),
                                                        reg.LOCTYPE, reg.CREADATE, reg.OPT_PARAM);
    std::vector<TLoadedSequenceText> sequenceTexts;
    {
      // The object's tables are read in one read transaction rather than one per table.
      const TVDOReadSnapshot snapshot(*ADatabase.Gateway());
      // The block ends the read transaction as soon as the tables are in memory, before units are
      // converted and temporary tables built.
      ReadObjectTables(ADatabase, AVardokObject, ALoadTabs, ASkipTabs, kLOC, &sequenceTexts);
    }
    // If type 11 was skipped, the flag stays false, and OBJECT_CheckLoadDataSeqData reads the
    // values when they are needed.
    AVardokObject->DataSeqDataLoaded = !ASkipTabs.test(11);
    AVardokObject->TABLES_RemoveEmptyTables();
    AVardokObject->TABLES_ResetUpdateFlags();
    // Tables and structures know unit systems by GUID; the caller may name the system.
    QString unitSystem;
    // Without a named system unitSystem stays empty and the values keep the units they were read
    // in. An unknown name stops the load with message 8713.
    if (!AUnitSystem.isEmpty()) {
      const TVClass_UnitSystem* system = FindGlobalUnitSystem(AUnitSystem);
      if (!system) throw EVardokError::CreateResFmt(8713, {AUnitSystem});
      unitSystem = system->GUID();
      AVardokObject->UNITSYSTEM_ConvertValues(unitSystem);
    }
    if (AObjectLoadOptions & LoadOpt(oblopt_RemoveParameterViews))
      AVardokObject->UNITSYSTEM_PrepareGraphicStructure(unitSystem);
    if (AObjectLoadOptions & LoadOpt(oblopt_LockMeasurementPoints))
      OBJECT_MarkLockedINV(ADatabase, AVardokObject, lim_OnLoad);
    // The version tables of the data sequences are made from the lines when they are
    // first wanted, unless the value rows were changed since they were read.
    const bool rowsAsRead = unitSystem.isEmpty() && !(AObjectLoadOptions & LoadOpt(oblopt_RemoveParameterViews));
    if (rowsAsRead) AVardokObject->TTABS_SetLoadedSequenceTexts(std::move(sequenceTexts));
    AVardokObject->RUNTIME_PrepareTempTables();
    AVardokObject->RUNTIME_SpecialInitsAfterLoad();
  } catch (const std::exception& e) {
    // Lines of a failed load stand for nothing.
    AVardokObject->TTABS_SetLoadedSequenceTexts({});
    RaiseWrappedErrorRes(e, 1, 2014);
  }
}

void TVClass_DBData_Object::OBJECT_CheckLoadDataSeqData(TVardokObjectDatabase& ADatabase,
                                                        TVClass_VardokObject* AVardokObject,
                                                        const QString& AUnitSystem) {
  if (AVardokObject->DataSeqDataLoaded) return;
  // The unit system is checked before reading, so an unknown name leaves the object untouched and
  // the values still marked as not loaded.
  const TVClass_UnitSystem* system = AUnitSystem.isEmpty() ? nullptr : FindGlobalUnitSystem(AUnitSystem);
  if (!AUnitSystem.isEmpty() && !system) throw EVardokError::CreateResFmt(8713, {AUnitSystem});
  // LoadTabs holds type 11 alone, so the register is not read again. With blob storage it must
  // already be in the object, as the blobs are found through its rows.
  ReadObjectTables(ADatabase, AVardokObject, MakeTabSet({11}), {}, kLOC);
  if (TVClass_Table* values = AVardokObject->TABLES_FindTableByType(11)) {
    // Converted once, as read: the sequence tables below are copies of these rows.
    if (system) values->UNITSYSTEM_ConvertValues(system->GUID(), TConvertValuesOptions());
    // Late loading is no change by the user, so the table must not count as one to be saved.
    AVardokObject->TABLES_ResetTableUpdateFlags(values);
  }
  AVardokObject->TTABS_CreateTempTableSet(CatT_DataSequence);
  AVardokObject->DataSeqDataLoaded = true;
}

void TVClass_DBData_Object::OBJECT_MarkLockedINV(TVardokObjectDatabase& ADatabase, TVClass_VardokObject* AVardokObject,
                                                 TPJO_LockInvMode ALockInvMode) {
  // If the parent is no TVClass_Database, both lists stay empty and the marks of the records are
  // cleared.
  auto* db = dynamic_cast<TVClass_Database*>(ADatabase.ObjectParent());
  QStringList measured, documented;
  if (db) {
    const TVClass_MeasurementDescription* md = db->MeasurementDescription();
    if (md && md->DataTypes()->Count() > 0)
      db->INFO_ObjectDetailsINVIDs(AVardokObject->ProjectID(), AVardokObject->ObjectID(), measured);
    if (db->HasDocumentTables())
      db->INFO_ObjectDetailsADCIDs(AVardokObject->ProjectID(), AVardokObject->ObjectID(), documented);
  }
  MarkLockedRecords(AVardokObject, measured, documented, ALockInvMode);
}

void TVClass_DBData_Object::MarkLockedRecords(TVClass_VardokObject* AVardokObject, const QStringList& AMeasured,
                                              const QStringList& ADocumented, TPJO_LockInvMode ALockInvMode) {
  const QSet<QString> hasMeasurements(AMeasured.cbegin(), AMeasured.cend());
  const QSet<QString> hasDocuments(ADocumented.cbegin(), ADocumented.cend());
  auto mark = [&](TVClass_Table* ATable, qint32 AField) {
    if (!ATable || AField < 0) return;
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      TVClass_Record* r = ATable->GetRecord(i);
      const QString invid = r->GetValue(AField);
      // Measurements win over documents if a point has both. A record without INVID, or in neither
      // list, is set to unlocked, so a repeated call also removes outdated marks.
      r->RecordLockType = invid.isEmpty()                   ? rlockt_None
                          : hasMeasurements.contains(invid) ? rlockt_HasMeasurements
                          : hasDocuments.contains(invid)    ? rlockt_HasDocuments
                                                            : rlockt_None;
    }
  };
  for (TVClass_Table* t : AVardokObject->ObjectDataTables()) {
    const qint32 type = StructureType(t->GetTableStructure());
    // Types 6 and 29 look up INVID by name, type 9 has it in field 2; other types are not marked.
    if (type == 6 || type == 29)
      mark(t, t->FindFieldIndex(QStringLiteral("INVID")));
    else if (type == 9)
      mark(t, 2);
  }
  // At runtime the piezometer version tables exist beside the data tables and need the marks too.
  // During a load they are left out, because OBJECT_LoadData prepares the temporary tables after
  // marking.
  if (ALockInvMode == lim_OnRuntime)
    if (TVClass_Tables* versions = AVardokObject->CategorieTables(CatT_Piezometer))
      for (qint32 i = 0; i < versions->Count(); ++i)
        mark(versions->Table(i), versions->Table(i)->FindFieldIndex(QStringLiteral("INVID")));
}

void TVClass_DBData_Object::OBJECT_RefreshGeneralDataFromDatabase(TVardokObjectDatabase& ADatabase,
                                                                  TVClass_VardokObject* AVardokObject) {
  const QString condition = ADatabase.SQL_GetObjectIDCondition(AVardokObject->ProjectID(), AVardokObject->ObjectID());
  for (TVClass_TableStructure* s : AVardokObject->ObjectTypeCoreStructures(1)) {
    TVClass_Table* own = AVardokObject->GetDataTables()->FindTableByDescriptor(s->StructureDescriptor());
    if (!own || own->GetRecordCount() == 0) continue;
    // Reads into a temporary object, because ReadOneTable deletes its target table first. The
    // object's own table and record stay in place, and just the values of its first record are
    // replaced; if the database has no row, they remain as they are.
    auto temp = TVClass_VardokObject::Empty_Create();
    temp->RUNTIME_Initialisation(AVardokObject->ProjectID(), AVardokObject->ObjectID(), ADatabase.ObjectTypeDefinitions(),
                                 AVardokObject->ObjectDescriptor());
    if (!ReadOneTable(ADatabase, temp.get(), s, condition, kLOC)) continue;
    const TVClass_Table* read = temp->GetDataTables()->FindTableByDescriptor(s->StructureDescriptor());
    if (read && read->GetRecordCount() > 0) own->GetRecord(0)->AssignValues(read->GetRecord(0));
  }
}

// ---- Project defaults -------------------------------------------------------------------------

bool TVClass_DBData_Object::LOCDEF_LoadDefaults(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                const QString& ObjectDescriptor, TVClass_VardokObject* AVardokObject) {
  try {
    // Project defaults are stored in the "DEF_" tables under object number 9999;
    // LOCDEF_SetDefaults writes them under the same number.
    AVardokObject->RUNTIME_Initialisation(AProjectID, 9999, ADatabase.ObjectTypeDefinitions(), ObjectDescriptor);
    const bool result = ReadObjectTables(ADatabase, AVardokObject, MakeTabSet({1}), {}, QStringLiteral("DEF_"));
    AVardokObject->TABLES_ResetUpdateFlags();
    AVardokObject->RUNTIME_PrepareTempTables();
    return result;
  } catch (...) {
    // A failure counts as having no stored defaults, so LOCDEF_GetDefaults can fall back instead
    // of stopping the load of an object.
    return false;
  }
}

void TVClass_DBData_Object::LOCDEF_SetDefaults(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                               TVClass_VardokObject* AVardokObject, bool WithStore) {
  TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  for (TV_Vardok* item : defs->ObjectTypeCoreStructures(AVardokObject->ObjectDescriptor(), 1)) {
    auto* s = dynamic_cast<TVClass_TableStructure*>(item);
    const TVClass_Record* r = s ? AVardokObject->GENDATA_FindRecord(s->StructureDescriptor()) : nullptr;
    if (!r) continue;
    TVClass_FieldDefs* fields = s->FieldDefs();
    // Fields 0 and 1 are the object and record numbers and get no default. For the others an empty
    // value is also set, which clears a default left from another project.
    for (qint32 i = 2; i < fields->Count(); ++i) fields->FieldDef(i)->SetField_Def(r->GetValue(i));
  }
  if (!WithStore) return;
  TVClass_VardokObjectParams* p = AVardokObject->GetParams();
  // The former project id is kept so that both the normal and the failing path can put it back
  // after writing under AProjectID.
  const QString former = p->ProjectID();
  p->SetLocationID(9999);
  AVardokObject->LocRegUpdate = false;
  AVardokObject->TABLES_SetAllUpdStatus();
  // Cleared again after all tables were marked as changed, so the flag is false whatever the
  // marking did to it.
  AVardokObject->LocRegUpdate = false;
  p->SetProjectID(AProjectID);
  try {
    ADatabase.Gateway()->VDO_BeginTransaction();
    try {
      // Defaults are stored whole: the old default rows go, the current ones are written.
      for (TVClass_Table* t : AVardokObject->ObjectDataTables())
        if (StructureType(t->GetTableStructure()) == 1) t->GetTableData()->DuplRecIDsLoaded = true;
      // Type 1 is the general data. With save options 0 no history is written for defaults.
      WriteObjectTables(ADatabase, AVardokObject, MakeTabSet({1}), 0, QStringLiteral("DEF_"));
      ADatabase.Gateway()->VDO_CommitTransaction();
    } catch (...) {
      ADatabase.Gateway()->VDO_RollbackTransaction();
      throw;
    }
  } catch (...) {
    p->SetProjectID(former);
    throw;
  }
  p->SetProjectID(former);
  AVardokObject->TABLES_ResetUpdateFlags();
}

void TVClass_DBData_Object::LOCDEF_GetDefaults(TVardokObjectDatabase& ADatabase, const QString& AObjectDescriptor,
                                               const QString& AProjectID) {
  TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  TVClass_ObjectType* ot = defs->FindObjectType(AObjectDescriptor);
  // Defaults sit in the shared definitions, so they fit one project at a time, and the type
  // remembers which. Loading ten objects of one type from the same project reads them once; an
  // object of another project reads them again.
  if (!ot || ot->LastLoadedDefaultsID == AProjectID) return;
  // Noted before reading, so a failed read is not repeated for each object, and a nested call for
  // the same type and project returns at once.
  ot->LastLoadedDefaultsID = AProjectID;
  if (StrSameTextAscii(AObjectDescriptor, QStringLiteral("G1GRGRM"))) return;
  bool found = false;
  try {
    auto temp = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
    found = LOCDEF_LoadDefaults(ADatabase, AProjectID, AObjectDescriptor, temp.get());
    if (found) LOCDEF_SetDefaults(ADatabase, AProjectID, temp.get(), false);
  } catch (...) {
    found = false;
  }
  // Without stored defaults the source definitions supply the values again; otherwise those of the
  // project loaded before would stay in the shared fields.
  if (!found && ADatabase.SourceDefinitions())
    const_cast<TVClass_ObjectTypeDefinitions*>(ADatabase.SourceDefinitions())->ResetGeneralDataDefaults(defs);
}

void TVClass_DBData_Object::LOCDEF_NeedDefaults(TVardokObjectDatabase& ADatabase, const QString& AObjectDescriptor,
                                                const QString& AProjectID) {
  if (!ADatabase.SourceDefinitions() || !ADatabase.SourceDefinitions()->FindObjectType(AObjectDescriptor)) return;
  // LOCDEF_GetDefaults returns without effect if the type is not yet in the database's
  // definitions, so the type is prepared first.
  ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectDescriptor, 0);
  LOCDEF_GetDefaults(ADatabase, AObjectDescriptor, AProjectID);
}

void TVClass_DBData_Object::OBJECT_ReplaceObjectGeneralData(TVardokObjectDatabase& ADatabase, const QString& AProjectID,
                                                            qint32 AObjectID, const QStringList& Replaces) {
  auto object = TVClass_VardokObject::Database_Create(ADatabase.ObjectParent());
  // Loads the general data alone. The save skips structures whose table is not in the object, so
  // the stored rows of the other tables are not touched.
  OBJECT_LoadData(ADatabase, object.get(), AProjectID, AObjectID, MakeTabSet({1}), {}, 0);
  for (const QString& line : Replaces) {
    // The first "=" separates name and value: "LONGNAME=A=B" sets LONGNAME to "A=B", "LONGNAME="
    // sets an empty value, and a line without "=" is ignored.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    object->GENDATA_SetFieldContent(line.left(eq), line.mid(eq + 1), true, false);
  }
  // Update flags are calculated first, so replacements that leave the data unchanged write
  // nothing. Changed records also go to the history table if their structure has one.
  OBJECT_SaveData(ADatabase, object.get(), SaveOpt(slo_CalcUpdateFlags) | SaveOpt(slo_History));
}
