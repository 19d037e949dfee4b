// Checks across the objects of a database: archive and wall numbers, duplicate
// coordinates, object GUIDs, and the data-sequence rows (their content, duplicates at
// open and their repair).

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlError>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/stored_texts.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

bool IsBlobValue(const QVariant& AValue) { return AValue.typeId() == QMetaType::QByteArray; }

// Counts as empty: NULL, an invalid value, a blob of zero bytes, and text that is blank once
// trimmed. A number 0 turns into the text "0" and so counts as filled, and a blob made of spaces
// is filled too, because blobs are judged by their length alone.
bool IsEmptyValue(const QVariant& AValue) {
  if (AValue.isNull() || !AValue.isValid()) return true;
  if (IsBlobValue(AValue)) return AValue.toByteArray().isEmpty();
  return AValue.toString().trimmed().isEmpty();
}

}  // namespace

// Builds the join of an object type's main table (data structure type 1) with LOC_LOCREG, ready to
// stand after FROM. The number checks below need it because their conditions mix columns of both
// tables. A descriptor without a main table raises an error here, before a statement with the bare
// name LOC_ could be built.
QString TVClass_Database::OBJECT_MainTableJoin(const QString& AObjectDescriptor) const {
  const QString main = FObjectTypeDefinitions->FindObjectTypeDataStructureDesc(AObjectDescriptor, 1);
  if (main.isEmpty()) throw EVardokError::CreateResFmt(1928, {AObjectDescriptor});
  return StrBuildLocJoinSQL(FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + main),
                            FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")));
}

// Whole numbers only: the numbers go into the statement text.
static QString CheckedNumber(const QString& AText) {
  // The result is printed from the parsed number and not taken from the input, so " 007 " becomes
  // 7. Empty text, "12a" and "3.0" all raise the error.
  bool ok = false;
  const qlonglong n = AText.trimmed().toLongLong(&ok);
  if (!ok) throw EVardokError::CreateResFmt(2000, {QStringLiteral("Not a whole number: ") + AText});
  return QString::number(n);
}

// Returns the highest ARNUM used by other objects with the same TK25 and ARFACHEXT, plus one. Gaps
// are not filled: with 1, 2 and 5 in use the answer is 6. The object's own row is left out, so
// asking again for a stored object does not count its own number. Nothing is reserved; the number
// is merely computed from what is stored at this moment.
qint32 TVClass_Database::OBJECT_GetNextARNUM(const QString& AObjectDescriptor, const QString& AINVID,
                                             const QString& ATK25, const QString& AARFACHExt) {
  const QString value = FVDODatabase->GetFieldValueUserSQL(
      QStringLiteral("SELECT MAX(ARNUM) FROM ") + OBJECT_MainTableJoin(AObjectDescriptor) + QStringLiteral(" WHERE INVID <> ") +
      DBT_Quote(*FVDODatabase, AINVID) + QStringLiteral(" AND TK25 = ") + DBT_Quote(*FVDODatabase, ATK25) +
      QStringLiteral(" AND ARFACHEXT = ") + DBT_Quote(*FVDODatabase, AARFACHExt));
  // MAX over no rows is NULL, so an empty text here means that no number is in use yet and the
  // count starts at 1.
  if (value.trimmed().isEmpty()) return 1;
  bool ok = false;
  // Read as a floating-point number because a database may deliver a whole number as "12.0", which
  // an integer parse would refuse. The comparison with the truncated value then rejects real
  // fractions such as 12.5.
  const double n = value.trimmed().toDouble(&ok);
  if (!ok || n != qint64(n)) throw EVardokError::CreateResFmt(2000, {QStringLiteral("Not a whole number: ") + value});
  return qint32(n) + 1;
}

// Tells whether another object already uses this number within the same TK25 and ARFACHEXT. The
// INVID <> condition keeps an object from colliding with its own stored row. AARNUM has to be a
// whole number; an empty or other text raises an error through CheckedNumber and does not return
// false.
bool TVClass_Database::OBJECT_HasARNUM(const QString& AObjectDescriptor, const QString& AINVID, const QString& ATK25,
                                       const QString& AARFACHExt, const QString& AARNUM) {
  return !FVDODatabase
              ->GetFieldValueUserSQL(QStringLiteral("SELECT INVID FROM ") + OBJECT_MainTableJoin(AObjectDescriptor) +
                                     QStringLiteral(" WHERE INVID <> ") + DBT_Quote(*FVDODatabase, AINVID) +
                                     QStringLiteral(" AND TK25 = ") + DBT_Quote(*FVDODatabase, ATK25) +
                                     QStringLiteral(" AND ARFACHEXT = ") + DBT_Quote(*FVDODatabase, AARFACHExt) +
                                     QStringLiteral(" AND ARNUM = ") + CheckedNumber(AARNUM))
              .isEmpty();
}

// The same test for a wall number, where the pair EINWANDNR and LFDNR has to match. EINWANDNR is
// compared as quoted text, while LFDNR goes in as a bare number and therefore must pass
// CheckedNumber.
bool TVClass_Database::OBJECT_HasENWNR(const QString& AObjectDescriptor, const QString& AINVID, const QString& AENWNR,
                                       const QString& ALFDENWNR) {
  return !FVDODatabase
              ->GetFieldValueUserSQL(QStringLiteral("SELECT INVID FROM ") + OBJECT_MainTableJoin(AObjectDescriptor) +
                                     QStringLiteral(" WHERE INVID <> ") + DBT_Quote(*FVDODatabase, AINVID) +
                                     QStringLiteral(" AND EINWANDNR = ") + DBT_Quote(*FVDODatabase, AENWNR) +
                                     QStringLiteral(" AND LFDNR = ") + CheckedNumber(ALFDENWNR))
              .isEmpty();
}

// Looks through the whole of LOC_LOCREG, without a project condition, for another object at the
// same position. ALongName is cleared first, so it never carries a name over from an earlier call
// when nothing is found.
bool TVClass_Database::OBJECT_HasDuplicateCoordinates(const QString& AINVID, double AXCoord, double AYCoord,
                                                      QString& ALongName) {
  ALongName.clear();
  const QString reg = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  // Both coordinates are compared for equality without a tolerance: 10.50 and 10.51 are different
  // places. The outcome therefore depends on the digits that StrFormatFloatDot writes into the
  // statement.
  const QString other = FVDODatabase->GetFieldValueUserSQL(
      QStringLiteral("SELECT INVID FROM ") + reg + QStringLiteral(" WHERE INVID <> ") + DBT_Quote(*FVDODatabase, AINVID) +
      QStringLiteral(" AND XCOORD = ") + StrFormatFloatDot(AXCoord) + QStringLiteral(" AND YCOORD = ") +
      StrFormatFloatDot(AYCoord));
  if (other.isEmpty()) return false;
  // The long name may be empty in the database, so callers have to go by the return value and not
  // by whether ALongName is filled. If several objects share the position, just one of them is
  // named.
  ALongName = FVDODatabase->GetFieldValueUserSQL(QStringLiteral("SELECT LONGNAME FROM ") + reg +
                                                 QStringLiteral(" WHERE INVID = ") + DBT_Quote(*FVDODatabase, other));
  return true;
}

// Collects the project GUIDs found in the main data tables of all object types. AGUIDList is added
// to and not cleared: keys already present keep their value, and new ones get 0, so one map can
// gather the GUIDs of several databases.
void TVClass_Database::OBJECT_GetHeadTabGUIDs(QMap<QString, quint8>& AGUIDList) {
  for (qint32 i = 0; i < FObjectTypeDefinitions->ObjectTypeCount(); ++i)
    for (TV_Vardok* item : FObjectTypeDefinitions->ObjectTypeCoreStructures(FObjectTypeDefinitions->ObjectTypeAt(i)->Descriptor())) {
      const auto* s = dynamic_cast<const TVClass_TableStructure*>(item);
      // Structures without the GUID field are passed over, since the read below asks for that
      // column by name.
      if (!s || !s->IsMainGeneralDataTable() || s->FieldDefs()->FindFieldIndex(QLatin1String(kProjectGUIDField)) < 0)
        continue;
      QStringList values;
      FVDODatabase->ReadFieldValues(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("LOC_") + s->StructureDescriptor()),
                                    QLatin1String(kProjectGUIDField), QString(), values);
      for (const QString& v : values)
        if (!AGUIDList.contains(v)) AGUIDList.insert(v, 0);
    }
}

// Compares the GUIDs of this database with those of ASourceDB, first in the project table and then
// in each core table of type 1 that has a GUID field. An empty APRJID compares whole tables,
// otherwise the source rows are limited to that project. The result is true if no comparison
// failed, and ADiffs is handed to each of them.
bool TVClass_Database::OBJECT_VardokGUIDSOK(TVClass_Database& ASourceDB, TVClass_CopyGUIDsDiffs& ADiffs,
                                            const QString& APRJID) {
  bool result = true;
  const QString condition = APRJID.isEmpty() ? QString()
                                             : QStringLiteral("PRJ_ID = ") + DBT_Quote(*ASourceDB.VDODatabase(), APRJID);
  // Reads the same table from both databases into two tables that were given the same structure
  // beforehand, then lets the own table judge the source table. AOwnCondition decides whether the
  // project filter also applies to this database; the source is always filtered when there is a
  // condition.
  auto readBoth = [&](const QString& ATable, const TVClass_TableStructure& AStructure, bool AOwnCondition) {
    auto own = TVClass_Table::CreateRoot();
    auto source = TVClass_Table::CreateRoot();
    own->GetTableStructure()->AssignClass(&AStructure);
    source->GetTableStructure()->AssignClass(&AStructure);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
    DBT_ReadTable(*FVDODatabase,
                  QStringLiteral("SELECT * FROM ") + FVDODatabase->VDO_GetSchemaTabName(ATable) + (AOwnCondition ? where : QString()),
                  *own, true);
    DBT_ReadTable(*ASourceDB.VDODatabase(),
                  QStringLiteral("SELECT * FROM ") + ASourceDB.VDODatabase()->VDO_GetSchemaTabName(ATable) + where, *source, true);
    return own->VardokGUIDSOK(source.get(), &ADiffs);
  };
  if (const TVClass_TableStructure* p = FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("PRJMGR")))
    if (p->FieldDefs()->FindFieldIndex(QLatin1String(kProjectGUIDField)) >= 0)
      result = readBoth(QLatin1String(kProjectTableName), *p, false);
  const TVClass_ObjectTypeDefinitions* sourceDefs = ASourceDB.ObjectTypeDefinitions();
  for (qint32 i = 0; i < FObjectTypeDefinitions->CoreStructureCount(); ++i) {
    const auto* s = dynamic_cast<const TVClass_TableStructure*>(FObjectTypeDefinitions->CoreStructureAt(i));
    if (!s || s->Description()->Tab_Type() != 1 || s->FieldDefs()->FindFieldIndex(QLatin1String(kProjectGUIDField)) < 0)
      continue;
    // Without this test the source would be queried for a table that its own definitions do not
    // contain.
    if (!sourceDefs || !sourceDefs->HasDefinitionsCoreStructure(s->StructureDescriptor())) continue;
    // PRJ_ID is added to a separate structure filled from the definition, because the definition
    // itself is shared and must not gain a field through a comparison.
    auto withPrj = TVClass_TableStructure::CreateRoot();
    withPrj->AssignClass(s);
    withPrj->FieldDefs()->AddFieldPrjID();
    // The call stands to the left of && on purpose: with the operands swapped, the first failure
    // would stop the remaining tables from being compared and their differences would be missing
    // from ADiffs.
    result = readBoth(FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("LOC_") + s->StructureDescriptor()), *withPrj, true) &&
             result;
  }
  return result;
}

// Fetches the SNDDATA blob of one data sequence and turns it into text. A missing row and a blob
// of size zero both give an empty string, so the caller cannot tell them apart.
QString DATASEQ_ReadStoredText(TVDOBASDatabase& AGateway, const QString& ARegTableDesc,
                               const QString& AObjectCondition, qint32 ADataSequenceID) {
  TVardokStream blob;
  // The SNDID part is appended with AND, so AObjectCondition must hold a complete condition and
  // may not be empty.
  const QString sql = AGateway.VDO_CreateSimpleSelect(
      AGateway.VDO_GetPrefixTabName(QStringLiteral("LOC_") + ARegTableDesc), false, QStringLiteral("SNDDATA"),
      AObjectCondition + QStringLiteral(" AND (SNDID = ") + QString::number(ADataSequenceID) + u')', QString());
  if (!AGateway.VDO_GetBlobData(sql, blob) || blob.Size() == 0) return QString();
  QByteArray data = blob.Data();
  // Unpacking works in place on data and has to come before decoding, because the text encoding
  // can be recognised only on the unpacked bytes.
  UnzipFirstEntryInStream(data);
  return DecodeAnsiOrUTF8String(data);
}

QString TVClass_Database::OBJECT_ReadDataSequenceBlob(const QString& APrjID, qint32 AObjectID, qint32 ADataSequenceID,
                                                      const QString& ARegTableDesc) {
  return DATASEQ_ReadStoredText(*FVDODatabase, ARegTableDesc, FVDODatabase->SQL_GetObjectIDCondition(APrjID, AObjectID),
                                ADataSequenceID);
}

// Lists the structures of type 10 over all object types. Object types can share a structure, and a
// repeated name would make the check report the same duplicates twice, so names are compared
// without regard to case and kept once.
QStringList TVClass_Database::OBJECT_DataSequenceTables() const {
  QStringList tables;
  for (qint32 i = 0; i < FObjectTypeDefinitions->ObjectTypeCount(); ++i)
    for (TV_Vardok* item : FObjectTypeDefinitions->ObjectTypeCoreStructures(FObjectTypeDefinitions->ObjectTypeAt(i)->Descriptor(), 10))
      if (const auto* s = dynamic_cast<const TVClass_TableStructure*>(item))
        if (!tables.contains(s->StructureDescriptor(), Qt::CaseInsensitive)) tables.append(s->StructureDescriptor());
  return tables;
}

// Searches each data-sequence table for an SNDID that occurs more than once in the same object.
// Returns false if a group is found. AErrors grows by three entries per group, so its size is a
// multiple of three and not the number of groups.
bool TVClass_Database::OBJECT_CheckDataSequenceRegistration(QStringList& AErrors) {
  AErrors.clear();
  bool result = true;
  const QString r = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  const QString p = FVDODatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName));
  // In these two cases the statement does without the project table and its PRJ_NAME column.
  const bool withoutProjects =
      FVDODatabase->UniqueLocationID() || !FVDODatabase->DatabaseSettings()->ProjectListDataSource().isEmpty();
  for (const QString& desc : OBJECT_DataSequenceTables()) {
    const QString t = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + desc);
    QString sql;
    // The grouping sits in an inner SELECT so that the outer WHERE can use the alias Anzahl. The
    // left joins keep sequences whose object has no row in LOC_LOCREG. COUNT(SNDID) skips NULL, so
    // rows without an SNDID count 0 and are not reported.
    if (withoutProjects)
      sql = QStringLiteral("SELECT * FROM (SELECT ") + t + QStringLiteral(".PRJ_ID, ") + t +
            QStringLiteral(".LOCID, LONGNAME, SNDNAME, SNDID, COUNT(SNDID) AS Anzahl FROM (") + t +
            QStringLiteral(" left join ") + r + QStringLiteral(" on ") + r + QStringLiteral(".prj_id=") + t +
            QStringLiteral(".prj_id and ") + r + QStringLiteral(".locid=") + t + QStringLiteral(".locid) GROUP BY ") + t +
            QStringLiteral(".PRJ_ID, ") + t + QStringLiteral(".LOCID, longname, SNDID,SNDNAME) SONDREG WHERE Anzahl > 1");
    else
      sql = QStringLiteral("SELECT * FROM (SELECT ") + t + QStringLiteral(".PRJ_ID, PRJ_NAME, ") + t +
            QStringLiteral(".LOCID, LONGNAME, SNDNAME, SNDID, COUNT(SNDID) AS Anzahl FROM (") + t +
            QStringLiteral(" left join ") + p + QStringLiteral(" on ") + p + QStringLiteral(".prj_id=") + t +
            QStringLiteral(".prj_id) left join ") + r + QStringLiteral(" on ") + r + QStringLiteral(".prj_id=") + t +
            QStringLiteral(".prj_id and ") + r + QStringLiteral(".locid=") + t + QStringLiteral(".locid GROUP BY ") + t +
            QStringLiteral(".PRJ_ID, prj_name, ") + t +
            QStringLiteral(".LOCID, longname, SNDID,SNDNAME) SONDREG WHERE Anzahl > 1");
    QSqlQuery q(FVDODatabase->NativeFDConnection());
    FVDODatabase->VDO_OpenQuery(q, sql);
    while (q.next()) {
      result = false;
      const QVariant name = q.value(4);
      AErrors << q.value(1).toString().trimmed() << q.value(3).toString().trimmed()
              << (IsEmptyValue(name) ? QStringLiteral("SNDNAME") + q.value(5).toString().trimmed()
                                     : name.toString().trimmed());
    }
  }
  return result;
}

// Merges rows that share PRJ_ID, LOCID and SNDID into one. For each table the groups are listed
// first, then each group is read, merged in memory and written back in a transaction of its own.
// If one group fails, the groups handled before it stay repaired.
void TVClass_Database::OBJECT_RepairDataSequences() {
  if (FVDODatabase->GetProviderType() == ProviderType_MSAccess) {
    const QString file = FVDODatabase->DesktopDBFileName();
    if (!file.isEmpty() && QFileInfo::exists(file)) {
      const QFileInfo info(file);
      // The backup lies beside the database: project.mdb becomes project_ plus the text of message
      // 2362 plus .mdb. A name with several dots loses only its last suffix before the text is
      // added.
      const QString backup = info.path() + u'/' + info.completeBaseName() + u'_' + GetMsgText(2362) + u'.' + info.suffix();
      // QFile::copy does not overwrite, so an earlier backup has to go first; one backup is kept
      // at a time. If copying fails, the error ends the repair before a row has been changed.
      if (QFileInfo::exists(backup)) QFile::remove(backup);
      if (!QFile::copy(file, backup)) throw EVardokError::CreateStr(QStringLiteral("Cannot copy ") + file + QStringLiteral(" to ") + backup);
    }
  }
  for (const QString& desc : OBJECT_DataSequenceTables()) {
    const QString t = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + desc);
    struct TGroup {
      QString PrjID;
      qint64 LocID, SndID;
    };
    // The groups are gathered completely and the query is closed at the end of the block, so no
    // open cursor remains on the table when its rows are deleted and inserted below.
    std::vector<TGroup> groups;
    {
      QSqlQuery q(FVDODatabase->NativeFDConnection());
      FVDODatabase->VDO_OpenQuery(q, QStringLiteral("SELECT * FROM (SELECT PRJ_ID, LOCID, SNDID, COUNT(SNDID) AS Anzahl FROM ") + t +
                                         QStringLiteral(" GROUP BY PRJ_ID, LOCID, SNDID) SONDREG WHERE Anzahl > 1"));
      while (q.next()) groups.push_back({q.value(0).toString().trimmed(), q.value(1).toLongLong(), q.value(2).toLongLong()});
    }
    for (const TGroup& g : groups) {
      // The same condition serves the read and the later DELETE, so the rows removed are selected
      // in the same way as those that were merged.
      const QString where = QStringLiteral(" WHERE PRJ_ID=") + DBT_Quote(*FVDODatabase, g.PrjID) + QStringLiteral(" AND LOCID=") +
                            QString::number(g.LocID) + QStringLiteral(" AND SNDID=") + QString::number(g.SndID);
      QStringList columns;
      // One value per column, combined over all rows of the group. If the first row has no SNDNAME
      // but 100 bytes of SNDDATA, and the second has the name A and 80 bytes, the merged row
      // carries the name A with the 100 bytes. It can thus mix columns from several rows.
      std::vector<QVariant> merged;
      qint32 rows = 0;
      {
        QSqlQuery q(FVDODatabase->NativeFDConnection());
        FVDODatabase->VDO_OpenQuery(q, QStringLiteral("SELECT * FROM ") + t + where);
        const QSqlRecord rec = q.record();
        // Upper case makes the lookups of SNDDATA, RECID and SNDNAME independent of how the
        // database spells its column names.
        for (qint32 c = 0; c < rec.count(); ++c) columns.append(rec.fieldName(c).toUpper());
        merged.resize(size_t(columns.size()));
        // Stays -1 if the table has no such column; the comparison with c then never holds and the
        // first-value rule covers all columns.
        const qint32 sndData = columns.indexOf(QStringLiteral("SNDDATA"));
        while (q.next()) {
          ++rows;
          for (qint32 c = 0; c < columns.size(); ++c) {
            const QVariant v = q.value(c);
            if (c == sndData) {
              // The longest content is kept (the first of equal sizes).
              const qsizetype size = IsEmptyValue(v) ? 0 : (IsBlobValue(v) ? v.toByteArray().size() : v.toString().size());
              const qsizetype kept = IsEmptyValue(merged[size_t(c)]) ? 0
                                     : IsBlobValue(merged[size_t(c)]) ? merged[size_t(c)].toByteArray().size()
                                                                      : merged[size_t(c)].toString().size();
              if (size > kept) merged[size_t(c)] = v;
            } else if (IsEmptyValue(merged[size_t(c)]) && !IsEmptyValue(v)) {
              // Every other column, blobs included, keeps its first non-empty value.
              merged[size_t(c)] = v;
            }
          }
        }
      }
      // Fewer than two rows under this condition leave nothing to merge, so the group is skipped
      // and nothing is deleted.
      if (rows < 2) continue;
      const qint32 recID = columns.indexOf(QStringLiteral("RECID"));
      // The merged row takes the sequence number as its RECID, whichever RECIDs the single rows
      // had.
      if (recID >= 0) merged[size_t(recID)] = QVariant(g.SndID);
      const qint32 name = columns.indexOf(QStringLiteral("SNDNAME"));
      // A group in which no row has a name gets one made from its number, for example SNDNAME7 for
      // SNDID 7.
      if (name >= 0 && IsEmptyValue(merged[size_t(name)])) merged[size_t(name)] = QStringLiteral("SNDNAME") + QString::number(g.SndID);
      QStringList names, marks;
      std::vector<QVariant> values;
      for (qint32 c = 0; c < columns.size(); ++c) {
        // Empty columns are left out of the INSERT and so receive the column's default or NULL.
        // Names, marks and values grow together, which keeps the n-th question mark matched to the
        // n-th value.
        if (IsEmptyValue(merged[size_t(c)])) continue;
        names.append(columns.at(c));
        marks.append(QStringLiteral("?"));
        values.push_back(merged[size_t(c)]);
      }
      // The group's rows are replaced by the merged one, or nothing changes.
      RunInTransaction([&] {
        // The DELETE must run before the INSERT: the merged row has the same PRJ_ID, LOCID and
        // SNDID, so the condition would remove it as well.
        FVDODatabase->ExecuteSQL(QStringLiteral("DELETE FROM ") + t + where);
        QSqlQuery insert(FVDODatabase->NativeFDConnection());
        if (!insert.prepare(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + names.join(u',') +
                            QStringLiteral(") VALUES (") + marks.join(u',') + u')'))
          TVDODatabase::VDO_RaiseFDCError(insert);
        // Values are bound and not written into the statement, which lets blobs pass through
        // unchanged. An error in prepare or exec is raised inside the transaction, after the old
        // rows were deleted, so it must leave this function as an exception.
        for (const QVariant& v : values) insert.addBindValue(v);
        if (!insert.exec()) TVDODatabase::VDO_RaiseFDCError(insert);
      });
    }
  }
}
