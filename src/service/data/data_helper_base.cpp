/*
 * Holds what the data answers share: reading rows, turning them into JSON or CSV, composing
 * conditions with bound values, typing columns by the defined structures, and updating a record
 * from a memory table. Statements are built as text together with a list of values, where the
 * value at position n belongs to the parameter ":P" followed by n, so text and list must grow
 * together. Large answers go from a row cursor straight into the JSON writer, while ReadTable
 * holds its whole result in memory. Field types are remembered per thread and read again when a
 * watched definition changes. Writes pass BoundFieldValue first, which gathers messages instead of
 * raising at the first bad value.
 */
#include <array>
#include <charconv>
#include <vector>

#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

#include <nlohmann/json.hpp>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/field_values.h"
#include "data/objects/persistence/object_database.h"
#include "model/database/command_model.h"
#include "exchange/csv_output_settings.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/memory_table.h"
#include "model/tables/table_structure.h"
#include "service/config/datapools.h"
#include "service/data/data_helpers.h"
#include "service/data/data_json_writer.h"
#include "service/data/data_write_support.h"
#include "service/request_params.h"

using nlohmann::ordered_json;

namespace {

// Ids bound per IN list: well below the parameter limits of every product.
constexpr qsizetype kIdsPerList = 500;

QString ShownFieldName(const QString& AName) { return TDataJSONWriter::ShownFieldName(AName); }

ordered_json ParseJSON(const QString& AText) {
  // With exceptions switched off, broken text gives a discarded value instead of a throw. Callers
  // tell it by is_discarded() or by its not being an object.
  return ordered_json::parse(AText.toStdString(), nullptr, false);
}

// The memory table's JSON without the hidden key fields, names as shown, DataSet
// values (nested tables kept as their own JSON text) as nested objects.
ordered_json FilteredTable(const QString& AMemTableJSON) {
  ordered_json doc = ParseJSON(AMemTableJSON);
  if (!doc.is_object()) return doc;
  // keep and nested have one entry for each original field, hidden ones included, because the
  // cells of a row are matched to them by position. Both are filled before a hidden field is
  // skipped; otherwise the later columns would shift.
  std::vector<bool> keep;
  std::vector<bool> nested;
  ordered_json fields = ordered_json::array();
  for (auto& f : doc["Fields"]) {
    const QString name = QString::fromStdString(f.value("Name", std::string()));
    const bool k = !TDataHelperBase::IsHiddenKeyField(name);
    keep.push_back(k);
    nested.push_back(f.value("Type", std::string()) == "DataSet");
    if (!k) continue;
    f["Name"] = ShownFieldName(name).toStdString();
    fields.push_back(f);
  }
  doc["Fields"] = std::move(fields);
  if (doc.contains("Rows")) {
    ordered_json rows = ordered_json::array();
    for (const auto& r : doc["Rows"]) {
      ordered_json row = ordered_json::array();
      // With the fields INVID, NAME, DEPTH the row ["x","A",3] becomes ["A",3]. Cells beyond the
      // last field are dropped, and a short row stays short.
      for (size_t i = 0; i < r.size() && i < keep.size(); ++i) {
        if (!keep[i]) continue;
        if (nested[i] && r[i].is_string()) {
          // A nested table goes through the same filter, so its key fields are hidden at every
          // depth. Text that does not parse stays in the row as it is.
          ordered_json inner = FilteredTable(QString::fromStdString(r[i].get<std::string>()));
          row.push_back(inner.is_discarded() ? r[i] : inner);
        } else {
          row.push_back(r[i]);
        }
      }
      rows.push_back(std::move(row));
    }
    doc["Rows"] = std::move(rows);
  }
  return doc;
}

QSqlDatabase Connection(TVClass_Database& ADatabase) { return ADatabase.VDODatabase()->NativeFDConnection(); }

}  // namespace

const QStringList& TDataHelperBase::HiddenKeyFields() {
  static const QStringList names{QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"), QStringLiteral("INVID"),
                                 QStringLiteral("INVID_1"), QStringLiteral("RECID")};
  return names;
}

// Case does not matter, so the rule holds however a database product returns its column names.
bool TDataHelperBase::IsHiddenKeyField(const QString& AName) {
  return HiddenKeyFields().contains(AName, Qt::CaseInsensitive);
}

QString TDataHelperBase::BuildJSON(const TVardokMemTable& ATable) {
  const ordered_json doc = FilteredTable(ATable.SaveToJSONString());
  return QString::fromStdString(doc.dump());
}

QString TDataHelperBase::BuildCSV(const TVardokMemTable& ATable, const TRequestParams& ARequestParams) {
  QChar quote = u'"';
  QChar separator = u',';
  // A request without a pool, or a pool without CSV settings, keeps the double quote and the
  // comma. The two settings treat an empty text differently: an empty delimiter sets the quote to
  // the null character, while an empty separator leaves the comma in place.
  if (TVClass_HTTP_Datapool* pool = ARequestParams.PoolInfo())
    if (TVClass_CSV_OutputSettings* csv = pool->CSV_OutputSettings()) {
      quote = csv->Delimiter().isEmpty() ? QChar() : csv->Delimiter().at(0);
      if (!csv->Separator().isEmpty()) separator = csv->Separator().at(0);
    }
  // The UTF-8 mark first, as every CSV file and answer of the service has it.
  QString text(QChar(0xFEFF));
  QStringList line;
  for (const TVardokMemField& f : ATable.FieldDefs()) line << StrCSVCell(ShownFieldName(f.Name), separator, quote);
  text += line.join(separator) + QStringLiteral("\r\n");
  // Values can be read only at the table's current record, so the const table is stepped through
  // and its position is put back at the end. A caller in the middle of its own loop over the table
  // is not disturbed.
  auto& table = const_cast<TVardokMemTable&>(ATable);
  const qint32 keep = table.RecNo();
  for (qint32 r = 0; r < table.RecordCount(); ++r) {
    table.SetRecNo(r);
    line.clear();
    for (qint32 i = 0; i < table.FieldCount(); ++i) {
      const QVariant v = table.Value(i);
      // Null gives an empty cell without passing StrCSVCell, while an empty text does go through
      // it.
      line << (v.isNull() ? QString() : StrCSVCell(v.toString(), separator, quote));
    }
    text += line.join(separator) + QStringLiteral("\r\n");
  }
  if (keep >= 0) table.SetRecNo(keep);
  return text;
}

std::unique_ptr<TVardokMemTable> TDataHelperBase::ReadTable(TVClass_Database& ADatabase, const QString& ASQL,
                                                            const QVariantList& ABindValues) {
  auto table = std::make_unique<TVardokMemTable>(WorkGroup());
  table->ReadFullTable(ASQL, Connection(ADatabase), ABindValues);
  return table;
}

QByteArray TDataHelperBase::DatasetBytes(TVClass_Database& ADatabase, const QString& ASQL,
                                         const QVariantList& ABindValues, const QHash<QString, TVardokMemField>& AFields) {
  // The rows go from the cursor into the writer without a memory table between them. SetFields has
  // to come before WriteDataset, as the types must be known when the columns are written.
  TVDORowCursor rows(*ADatabase.VDODatabase(), ASQL, ABindValues);
  TDataJSONWriter answer(TDataJSONWriter::jwDataset);
  answer.SetFields(AFields);
  answer.WriteDataset(rows);
  return answer.Bytes();
}

QString TDataHelperBase::DatasetJSON(TVClass_Database& ADatabase, const QString& ASQL,
                                     const QVariantList& ABindValues, const QHash<QString, TVardokMemField>& AFields) {
  return QString::fromUtf8(DatasetBytes(ADatabase, ASQL, ABindValues, AFields));
}

std::shared_ptr<TVardokMemTableGroup> TDataHelperBase::WorkGroup() {
  // One group per thread, made at first use and kept until the thread ends. Tables of the same
  // thread share it, and those of different threads never do.
  static thread_local std::shared_ptr<TVardokMemTableGroup> group = std::make_shared<TVardokMemTableGroup>();
  return group;
}

namespace {

// ":P<n>" for the next bound value, written in place.
void AppendNextParam(QString& AText, QVariantList& ABindValues, const QVariant& AValue) {
  // The name comes from the list's size before the append: with two values bound the text gets
  // ":P2" and the value lands at index 2. Changing the order would shift every parameter by one.
  // to_chars writes no terminator, so the length is taken from the end pointer, and 24 characters
  // hold any 64-bit count.
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, ABindValues.size()).ptr;
  AText += QLatin1String(":P");
  AText += QLatin1String(digits, qsizetype(end - digits));
  ABindValues.append(AValue);
}

}  // namespace

QString TDataHelperBase::NextParam(QVariantList& ABindValues, const QVariant& AValue) {
  QString name;
  AppendNextParam(name, ABindValues, AValue);
  return name;
}

QString TDataHelperBase::InCondition(const QString& AColumn, const QStringList& AValues, QVariantList& ABindValues) {
  QString text;
  AppendInCondition(text, AColumn, AValues, ABindValues);
  return text;
}

// Appends one bracketed condition and binds its values behind those already in the list. The outer
// brackets matter because callers add further conditions after it, and an AND would otherwise bind
// to the last OR branch only.
void TDataHelperBase::AppendInCondition(QString& AText, const QString& AColumn, const QStringList& AValues,
                                        QVariantList& ABindValues) {
  // One object, as most requests name: the same text without the set and the lists.
  if (AValues.size() == 1) {
    AText += u'(';
    AText += AColumn;
    AText += QLatin1String(" IN (");
    AppendNextParam(AText, ABindValues, AValues.front());
    AText += QLatin1String("))");
    return;
  }
  QStringList unique;
  // Repeated ids are bound once and keep the order of their first appearance. The comparison is
  // exact, so two spellings of an id that differ in case count as two values.
  QSet<QString> seen;
  for (const QString& v : AValues)
    if (!seen.contains(v)) {
      seen.insert(v);
      unique << v;
    }
  // An empty list must match no row. SQL has no empty IN list, and leaving the condition out would
  // select every object.
  if (unique.isEmpty()) {
    AText += QLatin1String("(1 = 0)");
    return;
  }
  AText += u'(';
  // 1200 different ids give three lists of 500, 500 and 200. The parameter numbers run on across
  // the lists, since they follow the value list and not the position within a list.
  for (qsizetype start = 0; start < unique.size(); start += kIdsPerList) {
    if (start > 0) AText += QLatin1String(" OR ");
    AText += AColumn;
    AText += QLatin1String(" IN (");
    for (qsizetype i = start; i < qMin(unique.size(), start + kIdsPerList); ++i) {
      if (i > start) AText += QLatin1String(", ");
      AppendNextParam(AText, ABindValues, unique.at(i));
    }
    AText += u')';
  }
  AText += u')';
}

QString TDataHelperBase::PrefixTable(TVClass_Database& ADatabase, const QString& AName) {
  return ADatabase.VDODatabase()->VDO_GetSchemaPrefixTabName(AName);
}

QString TDataHelperBase::Field(const TRequestParams& AParams, const QString& AName) {
  return AParams.Request().QueryValue(AName);
}

bool TDataHelperBase::FlagSet(const TRequestParams& AParams, const QString& AName) {
  return Field(AParams, AName).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Gives the full table name with its prefix, or an empty string when no definitions are loaded or
// the type has no structure of that kind. Callers have to test for empty before they put the name
// into a statement.
QString TDataHelperBase::ObjectTypeTableName(TVClass_Database& ADatabase, const QString& AObjectType, qint32 AKind) {
  const TVClass_ObjectTypeDefinitions* defs = ADatabase.ObjectTypeDefinitions();
  // A type the database has not prepared yet is described by the system definitions.
  if ((!defs || !defs->HasObjectType(AObjectType)) && GlobalObjectTypeDefinitions() &&
      GlobalObjectTypeDefinitions()->HasObjectType(AObjectType))
    defs = GlobalObjectTypeDefinitions();
  if (!defs) return QString();
  const QString descriptor = defs->FindObjectTypeCoreStructureDescriptor(AObjectType, AKind);
  return descriptor.isEmpty() ? QString() : PrefixTable(ADatabase, QStringLiteral("LOC_") + descriptor);
}

QStringList TDataHelperBase::SQL_Action_LOCTYPES(TVClass_Database& ADatabase, const QStringList& AObjectIDs) {
  QStringList types;
  // One object, as nearly every request names: its registry rows read by the id index
  // without the sort DISTINCT and ORDER BY take. Rows of one stored type are that type;
  // anything else is left to the statement below.
  if (AObjectIDs.size() == 1) {
    // The cursor lives only inside this block, so it is closed before the general statement opens
    // its own.
    TVDORowCursor rows(*ADatabase.VDODatabase(),
                       QStringLiteral("SELECT LOCTYPE FROM ") + PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG")) +
                           QStringLiteral(" WHERE INVID = :P0"),
                       {AObjectIDs.front()});
    QVariant type;
    bool read = false, one = true;
    while (one && rows.Next()) {
      const QVariant v = rows.Value(0);
      // The first row always passes, and each later one must equal the row before it, with null
      // equal only to null. Stored values BH and BH end as one type, while BH and CPT stop the
      // loop and go to the DISTINCT statement. No row at all leaves one set and read unset, which
      // gives an empty list.
      one = !read || (v.isNull() == type.isNull() && v.toString() == type.toString());
      type = v;
      read = true;
    }
    if (one) {
      const QString t = type.toString().trimmed();
      if (read && !t.isEmpty()) types << t;
      return types;
    }
  }
  QVariantList values;
  const QString sql = QStringLiteral("SELECT DISTINCT LOCTYPE FROM ") + PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG")) +
                      QStringLiteral(" WHERE ") + InCondition(QStringLiteral("INVID"), AObjectIDs, values) +
                      QStringLiteral(" ORDER BY LOCTYPE");
  TVDORowCursor rows(*ADatabase.VDODatabase(), sql, values);
  while (rows.Next()) {
    const QString t = rows.Value(0).toString().trimmed();
    if (!t.isEmpty()) types << t;
  }
  return types;
}

namespace {

// The join of one object table with the registry for the requested objects, written into
// one string of room enough (every data answer asks for it).
QString JoinSQL(TVClass_Database& ADatabase, const QString& ATable, const QStringList& AObjectIDs,
                bool AIncludeProjectGUID, const QString& AWhereClause, QVariantList& AValues) {
  // AValues may already hold the values of AWhereClause. Those keep the first numbers and the ids
  // follow: with two of them the ids start at ":P2", although the clause stands later in the text.
  // AWhereClause is appended as it is, so it must be empty or begin with its own " AND ".
  const QString registry = TDataHelperBase::PrefixTable(ADatabase, QStringLiteral("LOC_LOCREG"));
  QString sql;
  sql.reserve(192 + ATable.size() + registry.size() + AWhereClause.size() + 24 * AObjectIDs.size());
  sql += QLatin1String("SELECT T1.*, T2.INVID");
  if (AIncludeProjectGUID) sql += QLatin1String(", T2.ProjectGUID");
  sql += QLatin1String(" FROM ");
  sql += ATable;
  sql += QLatin1String(" T1 INNER JOIN ");
  sql += registry;
  // LOCID is matched together with PRJ_ID, so equal LOCIDs of two projects do not mix.
  sql += QLatin1String(" T2 ON (T1.LOCID = T2.LOCID) AND (T1.PRJ_ID = T2.PRJ_ID) WHERE ");
  TDataHelperBase::AppendInCondition(sql, QStringLiteral("T2.INVID"), AObjectIDs, AValues);
  sql += AWhereClause;
  sql += QLatin1String(" ORDER BY T1.PRJ_ID, T1.LOCID, T1.RECID");
  return sql;
}

// The descriptor of an object table: its name after "LOC_".
QString TableDescriptor(const QString& ATable) {
  // A schema prefix is cut off too: "dbo.LOC_LOCREG" gives "LOCREG". A name without "LOC_" comes
  // back unchanged.
  const qsizetype at = ATable.indexOf(QLatin1String("LOC_"));
  return at < 0 ? ATable : ATable.mid(at + 4);
}

// The registry's structure as the database keeps it; nil before it is prepared.
const TVClass_TableStructure* RegistryStructure(TVClass_Database& ADatabase) {
  return ADatabase.DatabaseStructures() ? ADatabase.DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("LOCREG"))
                                        : nullptr;
}

// The structure of an object table by its descriptor: the database's definitions, else
// the system's; nil when neither knows it.
const TVClass_TableStructure* ObjectTableStructure(TVClass_Database& ADatabase, const QString& ADescriptor) {
  // The database's own definition wins over the system's. A structure of another class under the
  // same descriptor counts as not found, and the search goes on.
  for (const TVClass_ObjectTypeDefinitions* defs : {ADatabase.ObjectTypeDefinitions(), GlobalObjectTypeDefinitions()})
    if (defs)
      if (const auto* s = dynamic_cast<const TVClass_TableStructure*>(defs->FindDefinitionsDataStructure(ADescriptor)))
        return s;
  return nullptr;
}

}  // namespace

// Streams each table into the container under its descriptor, in the order of ATableList. Rows go
// out as the cursor delivers them and pass neither BuildJSON nor an event.
void TDataHelperBase::SQL_Action_JoinTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs,
                                            const QStringList& ATableList, TDataJSONWriter& AContainer,
                                            bool AIncludeProjectGUID, const QString& AWhereClause,
                                            const QVariantList& AWhereValues) {
  for (const QString& table : ATableList) {
    // Every table starts again from the caller's values, because JoinSQL appends the ids to the
    // list. Without the fresh copy the list would grow with each table and hold values its
    // statement does not name.
    QVariantList values = AWhereValues;
    const QString sql = JoinSQL(ADatabase, table, AObjectIDs, AIncludeProjectGUID, AWhereClause, values);
    TVDORowCursor rows(*ADatabase.VDODatabase(), sql, values);
    const QString descriptor = TableDescriptor(table);
    AContainer.SetFields(JoinFields(ADatabase, descriptor));
    AContainer.AddDataset(descriptor, rows);
  }
}

// The variant for callers that work on the rows before they are written. Each result is read
// completely into memory and handed to AEvent, which decides what reaches the container. Without
// an event the statement still runs, but nothing is added.
void TDataHelperBase::SQL_Action_JoinTables(TVClass_Database& ADatabase, const QStringList& AObjectIDs,
                                            const QStringList& ATableList, const TOnQueryOpenEvent& AEvent,
                                            TDataJSONWriter& AContainer, bool AIncludeProjectGUID,
                                            const QString& AWhereClause, const QVariantList& AWhereValues) {
  for (const QString& table : ATableList) {
    QVariantList values = AWhereValues;
    // ReadTable takes the values by reference and uses them only in its body, after JoinSQL has
    // filled the list in the same call. Passing them by value could hand over the list without the
    // ids.
    auto rows = ReadTable(ADatabase, JoinSQL(ADatabase, table, AObjectIDs, AIncludeProjectGUID, AWhereClause, values),
                          values);
    if (AEvent) AEvent(TableDescriptor(table), *rows, AContainer);
  }
}

void TDataHelperBase::OnQueryOpenAndAddToContainer(const QString& ATableName, TVardokMemTable& ARows,
                                                   TDataJSONWriter& AContainer) {
  // Going through BuildJSON leaves out the hidden key fields and turns nested tables into objects.
  AContainer.AddDataset(ATableName, BuildJSON(ARows));
}

namespace {

// Marks everything the field types are read from: the list, each field and each of its
// items (name, type, length and decimals are its own properties). From then on a field
// added, removed, renamed, retyped or resized, and the list itself freed (which empties
// its items), advances the model's watched-change count.
void WatchFieldTypes(const TVClass_FieldDefs* ADefs) {
  if (!ADefs) return;
  ADefs->Watch();
  for (const auto& field : ADefs->Items()) {
    field->Watch();
    // Only a field that reports itself as a TV_Vardok may be cast to one. Other fields have no
    // item list to mark.
    if (field->IsVardok())
      for (const auto& item : static_cast<const TV_Vardok*>(field.get())->Items()) item->Watch();
  }
}

// The field types of the same few structures, asked for by every data answer: kept
// while the watched-change count stands where it stood when they were read, so an
// answer always types its fields by the definitions as they are. A list freed and
// another made in its place moved the count, so its address cannot name stale types.
struct TStructureFieldsMemo {
  // A call with more structures than this is built afresh each time and never remembered.
  static constexpr size_t kMaxLists = 4;
  static constexpr size_t kMaxEntries = 16;
  struct TEntry {
    // The lists in the order the call named them, since that order decides which definition wins.
    // A missing structure holds its place as null, so a call without it does not match one that
    // has it. Unused places stay null too.
    std::array<const TVClass_FieldDefs*, kMaxLists> Lists{};
    size_t Count = 0;
    // The watched-change count at the time Fields was read. The entry is valid only while the two
    // are equal.
    quint64 Stamp = 0;
    QHash<QString, TVardokMemField> Fields;
  };
  std::vector<TEntry> Entries;
};

}  // namespace

// Merges the field types of several structures, where the first one to type a name wins. If the
// first gives NAME a length of 50 and the second 100, the result says 50. Null structures are
// skipped. The hash is returned by value, so a later change to the memo does not touch what a
// caller holds.
QHash<QString, TVardokMemField> TDataHelperBase::StructureFields(
    std::initializer_list<const TVClass_TableStructure*> AStructures) {
  const auto build = [&AStructures]() {
    QHash<QString, TVardokMemField> fields;
    for (const TVClass_TableStructure* s : AStructures) {
      if (!s) continue;
      const QHash<QString, TVardokMemField> own = FieldDefsFields({s->FieldDefs()});
      for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (!fields.contains(it.key())) fields.insert(it.key(), it.value());
    }
    return fields;
  };
  if (AStructures.size() > TStructureFieldsMemo::kMaxLists) return build();
  TStructureFieldsMemo::TEntry key;
  for (const TVClass_TableStructure* s : AStructures) key.Lists[key.Count++] = s ? s->FieldDefs() : nullptr;
  // One memo per thread, so it needs no lock. The price is that each thread reads the definitions
  // once for itself.
  thread_local TStructureFieldsMemo memo;
  TStructureFieldsMemo::TEntry* entry = nullptr;
  for (TStructureFieldsMemo::TEntry& e : memo.Entries)
    if (e.Count == key.Count && e.Lists == key.Lists) {
      // A matching entry with an old stamp is not dropped but refilled in place further down, so a
      // changed definition adds no second entry for the same lists.
      if (e.Stamp == TV_Object::WatchedChangeCount()) return e.Fields;
      entry = &e;
      break;
    }
  if (!entry) {
    // A full memo is emptied as a whole: the 17th different combination clears the 16 before it,
    // which are then read again when asked for.
    if (memo.Entries.size() >= TStructureFieldsMemo::kMaxEntries) memo.Entries.clear();
    entry = &memo.Entries.emplace_back(std::move(key));
  }
  // Marked again before the count is taken: what is read below is what it stands for.
  for (size_t i = 0; i < entry->Count; ++i) WatchFieldTypes(entry->Lists[i]);
  // The count is taken after the marking and before the reading. A watched change that happens
  // during build() then leaves the stamp behind, and the next call reads again instead of keeping
  // a mixed result.
  entry->Stamp = TV_Object::WatchedChangeCount();
  entry->Fields = build();
  return entry->Fields;
}

QHash<QString, TVardokMemField> TDataHelperBase::FieldDefsFields(std::initializer_list<const TVClass_FieldDefs*> AFieldDefs) {
  QHash<QString, TVardokMemField> fields;
  for (const TVClass_FieldDefs* defs : AFieldDefs) {
    for (qint32 i = 0; defs && i < defs->Count(); ++i) {
      const TVClass_FieldDef* f = defs->FieldDef(i);
      // Keys are upper case, and TypeFields looks names up the same way, so the case a product
      // returns does not matter.
      const QString name = f->Field_Name().toUpper();
      // Only a name that was entered blocks later ones. A number, or a text without a length, is
      // not entered, so a following list may still supply that name.
      if (fields.contains(name)) continue;
      const qint32 length = qint32(f->Field_Len());
      switch (f->FieldTypeType()) {
        case vardft_Text:
          // A text without a length is left out, and the column then keeps the type the query
          // reported.
          if (length > 0) fields.insert(name, {name, ftWideString, length});
          break;
        case vardft_Memo:
          fields.insert(name, {name, ftWideMemo, qMax(0, length)});
          break;
        case vardft_Date:
          fields.insert(name, {name, ftDate, 0});
          break;
        case vardft_TimeStamp:
          fields.insert(name, {name, ftDateTime, 0});
          break;
        default:
          // Numbers and binary values read alike on every product.
          break;
      }
    }
  }
  return fields;
}

QHash<QString, TVardokMemField> TDataHelperBase::JoinFields(TVClass_Database& ADatabase, const QString& ADescriptor) {
  // The table's own structure comes first because its columns lead the joined select. A name that
  // both define therefore gets the table's type.
  return StructureFields({ObjectTableStructure(ADatabase, ADescriptor), RegistryStructure(ADatabase)});
}

void TDataHelperBase::TypeFields(QList<TVardokMemField>& AFields, const QHash<QString, TVardokMemField>& ADefined) {
  // Changes the fields in place. A field without a definition keeps the type and size it came
  // with.
  for (TVardokMemField& f : AFields)
    if (const auto def = ADefined.constFind(f.Name.toUpper()); def != ADefined.constEnd()) {
      f.DataType = def->DataType;
      f.Size = def->Size;
    }
}

QString TDataHelperBase::GetEmptyRecord(const QString& ATableName, TVClass_Database& ADatabase,
                                       const QHash<QString, TVardokMemField>& AFields) {
  // A template carries the structure only: existing rows never leave with it.
  TVDORowCursor rows(*ADatabase.VDODatabase(), QStringLiteral("SELECT * FROM ") + ATableName + QStringLiteral(" WHERE 1 = 0"));
  TDataJSONWriter answer(TDataJSONWriter::jwDataset);
  answer.SetFields(AFields);
  answer.WriteDataset(rows);
  return answer.Text();
}

void TDataHelperBase::ExecuteStatement(TVClass_Database& ADatabase, const QString& ASQL, const QVariantList& AValues) {
  QSqlQuery query(Connection(ADatabase));
  if (!query.prepare(ASQL)) TVDODatabase::VDO_RaiseFDCError(query);
  // Values are bound by name, so the parameters may stand in the text in any order. They must be
  // numbered from ":P0" without gaps, as NextParam numbers them.
  for (qsizetype i = 0; i < AValues.size(); ++i)
    query.bindValue(QStringLiteral(":P") + QString::number(i), AValues.at(i));
  if (!query.exec()) TVDODatabase::VDO_RaiseFDCError(query);
}

// Turns one posted value into the value to bind and checks it against the field. A refused value
// adds a message to AErrors and comes back as null. Since null is also a valid result, callers
// must look at AErrors and not at the return value.
QVariant TDataHelperBase::BoundFieldValue(TVClass_Database& ADatabase, const TVClass_FieldDef& AField,
                                         const QVariant& AValue, QStringList& AErrors) {
  const TVardokFieldType kind = AField.FieldTypeType();
  const bool date = kind == vardft_Date || kind == vardft_TimeStamp;
  if (AField.IsNumeric() && !AValue.isNull() && AValue.typeId() == QMetaType::QString) {
    // A number posted as a text ("12,5" too); a text that is none never reaches the column.
    QString text = AValue.toString().trimmed();
    // A blank text in a number field means no value. It is stored as null without an error.
    if (text.isEmpty()) return QVariant();
    text.replace(u',', u'.');
    double number = 0;
    QString error;
    if (!StrTryParseFloat(text, number))
      error = AField.Field_Name() + QStringLiteral(": '%1' is not a number").arg(AValue.toString());
    // "12,5" is bound as the number 12.5 and not as its text. FieldHoldsNumber is asked only when
    // the text did parse, so a value gets one message at most.
    if (error.isEmpty() && FieldHoldsNumber(AField, number, error)) return number;
    AErrors << error;
    return QVariant();
  }
  // A value that arrived as a number is checked as a double but bound as it came, which keeps its
  // original type.
  if (AField.IsNumeric() && !AValue.isNull()) {
    QString error;
    if (!FieldHoldsNumber(AField, AValue.toDouble(), error)) {
      AErrors << error;
      return QVariant();
    }
    return AValue;
  }
  // What is left here without a check is a null number or a value of another kind, such as a
  // binary one.
  if (!date && kind != vardft_Text && kind != vardft_Memo) return AValue;
  const QString text = AValue.isNull() ? QString() : AValue.toString();
  QString stored, error;
  if (!FieldValueStored(AField, date ? text.trimmed() : text, stored, error)) {
    AErrors << error;
    return QVariant();
  }
  // For texts the check is all that was wanted: the posted value itself is bound, untrimmed, and a
  // null stays null although it was checked as an empty text.
  if (!date) return AValue;
  // The conversion the stored objects are written with, so a date posted here and one
  // saved with an object are the same value on every database.
  const TVDO_DF_FldEntry entry(AField.Field_Name(), kind, 0, 0, PhysicalFieldType(kind), 0);
  QString log;
  return ADatabase.VDODatabase()->VDO_ParamValue(entry, stored, log);
}

namespace {

// The fields of the structure written from the memory table, with their values bound;
// raises 10358 naming every field the table lacks.
void BoundRecordValues(TVClass_Database& ADatabase, const TVClass_TableStructure& AStructure,
                       const TVardokMemTable& AMemTable, const QStringList& ASkipFieldList, QStringList& ANames,
                       QVariantList& AValues, QStringList& AErrors) {
  // Reads the table's current record only, so the caller has to place it first. ANames and AValues
  // grow together and match by index. A missing column does not stop the loop, and the exception
  // at the end can therefore name them all; it also comes before the caller sees the messages in
  // AErrors.
  const TVClass_FieldDefs* defs = AStructure.FieldDefs();
  QStringList missing;
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const TVClass_FieldDef* def = defs->FieldDef(i);
    const QString name = def->Field_Name();
    // A skipped field is neither looked for nor written, so it may be absent from the posted
    // table.
    if (ASkipFieldList.contains(name, Qt::CaseInsensitive)) continue;
    const qint32 index = AMemTable.FieldIndex(name);
    if (index < 0) {
      missing << name;
      continue;
    }
    ANames << name;
    AValues << TDataHelperBase::BoundFieldValue(ADatabase, *def, AMemTable.Value(index), AErrors);
  }
  TDataHelperBase::RefuseMissingColumns(missing);
}

}  // namespace

void TDataHelperBase::RefuseMissingColumns(const QStringList& AMissing) {
  if (!AMissing.isEmpty())
    throw EVardokError::CreateResFmt(10358, EC_ValidationError, {AMissing.join(QStringLiteral(", "))});
}

// A trial run of the update's checks: the values are converted and thrown away, and only the
// messages come back. A missing column still raises, as it does in the update itself.
QStringList TDataHelperBase::UnstorableValues(TVClass_Database& ADatabase, const TVClass_TableStructure& AStructure,
                                              const TVardokMemTable& AMemTable, const QStringList& ASkipFieldList) {
  QStringList names, errors;
  QVariantList values;
  BoundRecordValues(ADatabase, AStructure, AMemTable, ASkipFieldList, names, values, errors);
  return errors;
}

void TDataHelperBase::SQL_Action_UpdateRecordByMemTableRecord(TVClass_Database& ADatabase, const QString& ATableName,
                                                              const TVClass_TableStructure& ADestStructure,
                                                              const TVardokMemTable& AMemTable,
                                                              const QString& AWhereClause,
                                                              const QVariantList& AWhereValues,
                                                              const QStringList& ASkipFieldList) {
  QStringList names, errors;
  QVariantList fieldValues;
  BoundRecordValues(ADatabase, ADestStructure, AMemTable, ASkipFieldList, names, fieldValues, errors);
  // Runs before any SQL is composed. The refused values came back as null, and without this step
  // they would overwrite stored data.
  VardokDataWrite::RefuseWrite(ADestStructure.StructureDescriptor(), errors);
  // If every field is skipped there is nothing to set, and an UPDATE with an empty SET list would
  // not be valid SQL.
  if (names.isEmpty()) return;
  // The condition's values come first, so AWhereClause can count from ":P0" whatever the number of
  // fields. One such value and the fields A and B give "SET A = :P1, B = :P2 WHERE ID = :P0". The
  // clause must bring the word WHERE itself; an empty one would update every row of the table.
  QVariantList values = AWhereValues;
  QStringList sets;
  for (qsizetype i = 0; i < names.size(); ++i) sets << names.at(i) + QStringLiteral(" = ") + NextParam(values, fieldValues.at(i));
  ExecuteStatement(ADatabase,
                   QStringLiteral("UPDATE ") + ATableName + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                       u' ' + AWhereClause,
                   values);
}
