/*
 * Reads a well's tables, hands out empty templates for them and replaces their rows with posted
 * ones. The table kWellTables decides which kinds belong to a well, and WellStructures narrows it
 * to those the object type has. SetObject changes a loaded copy of the object in memory, gathers
 * the errors of all posted tables, and saves only if there are none, so a write succeeds as a
 * whole or leaves the database as it was. The answers go out as JSON containers, one dataset per
 * table.
 */
#include "service/data/data_wells.h"

#include <QHash>
#include <QVariantList>
#include <cmath>
#include <tuple>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"
#include "service/data/data_dispatcher.h"
#include "service/data/data_helpers.h"
#include "service/data/data_json_writer.h"
#include "service/data/data_write_support.h"

using namespace VardokDataWrite;

namespace {

// The well tables by kind with the fields the well drawing places them by: an interval
// below ground and its diameter.
struct TWellTable {
  // Kinds 6 and 7 share their field names; the kind still matters, since only kind 6 has its
  // piezometer numbers checked.
  qint32 Kind;
  const char* Top;
  const char* Bottom;
  const char* Diameter;
};
// The order here is the order of the datasets in a template.
constexpr TWellTable kWellTables[] = {{4, "BLBEG", "BLEND", "BLWIDE"},
                                      {5, "VFBEG", "VFEND", "VFWIDE"},
                                      {6, "ELBEG", "ELEND", "ELWIDE"},
                                      {7, "ELBEG", "ELEND", "ELWIDE"}};
constexpr qint32 kMaxPiezometers = 9;

// The well tables of the object's type, in the order of their kinds.
struct TWellStructure {
  // Points into kWellTables, which lives as long as the program; Structure is likewise only
  // borrowed.
  const TWellTable* Table;
  TVClass_TableStructure* Structure;
};

// The result is never empty: a type with versions or without any well table ends in an error, so
// callers need not test for it.
std::vector<TWellStructure> WellStructures(TVClass_Database& ADatabase, const QString& AObjectType) {
  const TVClass_ObjectTypeDefinitions* defs = DefinitionsOf(ADatabase, AObjectType);
  // A well with versions keeps each version's rows in tables of their own.
  if (defs && defs->Well_HasVersions(AObjectType))
    throw EVardokError::CreateStr(
        QStringLiteral("The wells of objects of the type %1 have versions, which SetData does not write.")
            .arg(AObjectType),
        EC_WebRequestError);
  std::vector<TWellStructure> structures;
  // The loop variable has to be a reference, because its address is kept; a copy would leave the
  // pointer dangling.
  for (const TWellTable& t : kWellTables)
    if (TVClass_TableStructure* s = CoreStructure(ADatabase, AObjectType, t.Kind)) structures.push_back({&t, s});
  if (structures.empty())
    throw EVardokError::CreateStr(QStringLiteral("The object type %1 has no well tables.").arg(AObjectType),
                                  EC_WebRequestError);
  return structures;
}

QString Descriptors(const std::vector<TWellStructure>& AStructures) {
  QStringList names;
  for (const TWellStructure& s : AStructures) names << s.Structure->StructureDescriptor();
  return names.join(QStringLiteral(", "));
}

// Whether the posted row gives the field a value.
bool Posted(TVardokMemTable& APosted, qint32 ARow, const QList<qint32>& ATargets, qint32 AField) {
  // Moves the posted table's current record. ATargets gives the field index for each posted
  // column: with targets 3 and 5, field 5 is read from column 1, and field 4 has no column and
  // counts as not posted. Text of blanks alone is no value either.
  APosted.SetRecNo(ARow);
  for (qint32 c = 0; c < ATargets.size(); ++c)
    if (ATargets.at(c) == AField) {
      const QVariant value = APosted.Value(c);
      return !value.isNull() && !value.toString().trimmed().isEmpty();
    }
  return false;
}

// The faults of the rows of one table: values its fields require, intervals that lie
// above ground, upside down or below the final depth, diameters of nothing, negative
// walls and piezometers the drawing has no place for.
void CheckWellRows(const TWellTable& ATable, const TVClass_TableStructure& AStructure, TVardokMemTable& APosted,
                   const QList<qint32>& ATargets, const std::vector<TVClass_Record*>& ARecords, double AFinalDepth,
                   const QString& APrefix, QStringList& AErrors) {
  // Required values are checked on the posted rows, the measures on the records filled from them.
  // Record r must therefore come from posted row r. Faults are added to AErrors and nothing is
  // thrown, so one call reports all rows.
  const TVClass_FieldDefs* defs = AStructure.FieldDefs();
  const auto field = [&AStructure](const char* AName) { return AStructure.FindFieldIndex(QLatin1String(AName)); };
  const qint32 top = field(ATable.Top), bottom = field(ATable.Bottom), diameter = field(ATable.Diameter);
  // For the other kinds the index is -1, and the piezometer test below relies on RecordDepth
  // returning false for it.
  const qint32 wall = field("ELTHICKN"), piezometer = ATable.Kind == 6 ? field("TOURID") : -1;
  for (qint32 r = 0; r < qint32(ARecords.size()); ++r) {
    const TVClass_Record& record = *ARecords[size_t(r)];
    const QString row = APrefix + RowPrefix(r);
    for (qint32 f = 0; f < defs->Count(); ++f) {
      const TVClass_FieldDef* def = defs->FieldDef(f);
      // Hidden key fields are exempt: the answers leave them out, so a client cannot be asked to
      // fill them.
      if (def->IsRequired() && !TDataHelperBase::IsHiddenKeyField(def->Field_Name()) &&
          !Posted(APosted, r, ATargets, f))
        AErrors << row + def->Field_Name() + QStringLiteral(": a value is required");
    }
    double from = 0, to = 0;
    const bool hasFrom = RecordDepth(record, top, from), hasTo = RecordDepth(record, bottom, to);
    // Top and bottom get the same two tests, each under its own field name. With a final depth of
    // 50, an interval from 10 to 60 gives one error, for the bottom. A depth of exactly 0 is
    // accepted.
    for (const auto& [has, index, depth] : {std::tuple{hasFrom, top, from}, std::tuple{hasTo, bottom, to}}) {
      if (!has) continue;
      const QString at = row + defs->FieldDef(index)->Field_Name() + u' ' + DepthShown(depth) + QStringLiteral(": ");
      if (depth < 0) AErrors << at + GetMsgText(1865);
      // NaN stands for a well without a final depth; the lower limit is then not tested.
      if (!std::isnan(AFinalDepth) && CompareReals(depth, AFinalDepth) > 0)
        AErrors << at + GetMsgTextFmt(2597, {DepthShown(AFinalDepth)});
    }
    // Needs both ends. From 12 to 10 is an error, while equal ends pass.
    if (hasFrom && hasTo && CompareReals(from, to) > 0)
      AErrors << row + QStringLiteral("the top %1 lies below the bottom %2").arg(DepthShown(from), DepthShown(to));
    // Shared by the three tests below; each looks at it only after RecordDepth has returned true,
    // so a value left from the test before is not used.
    double value = 0;
    if (RecordDepth(record, diameter, value) && CompareReals(value, 0) <= 0)
      AErrors << row + defs->FieldDef(diameter)->Field_Name() + u' ' + QString::number(value) +
                     QStringLiteral(": a diameter is more than 0");
    // Unlike a diameter, a wall thickness of 0 is accepted.
    if (RecordDepth(record, wall, value) && value < 0)
      AErrors << row + defs->FieldDef(wall)->Field_Name() + u' ' + QString::number(value) +
                     QStringLiteral(": a wall thickness is not negative");
    // Whole numbers from 1 to 9 pass. 0 and 10 fail the range, and 2.5 fails because it differs
    // from its rounded value 3.
    if (RecordDepth(record, piezometer, value) &&
        (value < 1 || value > kMaxPiezometers || CompareReals(value, std::round(value)) != 0))
      AErrors << row + defs->FieldDef(piezometer)->Field_Name() + u' ' + QString::number(value) +
                     QStringLiteral(": the piezometer is numbered 1 to %1").arg(kMaxPiezometers);
  }
}

}  // namespace

// Collects the table names kind by kind and drops repeated ones, so objects that share a table do
// not get it joined twice.
QString TDataHelperWell::GetObject(const QStringList& AObjectIDs, TVClass_Database& ADatabase) {
  QStringList tables;
  for (const TWellTable& t : kWellTables)
    for (const QString& table : TypeTables(ADatabase, AObjectIDs, t.Kind))
      if (!tables.contains(table)) tables << table;
  TDataJSONWriter container(TDataJSONWriter::jwContainer);
  TDataHelperBase::SQL_Action_JoinTables(ADatabase, AObjectIDs, tables, container, false);
  return container.Text();
}

QString TDataHelperWell::NewObject(TVClass_Database& ADatabase, const TRequestParams& AParams,
                                   quint16 ACurrentCryptKey) {
  // Resolves the object the request names; its type alone decides which templates are given, and
  // no rows are read or written here.
  const TPostedObject o = PostedObject(ADatabase, AParams, ACurrentCryptKey);
  const std::vector<TWellStructure> structures = WellStructures(ADatabase, o.ObjectType);
  TVardokObjectDatabase(&ADatabase).OBJECT_PrepareLinkedObjectTypes(o.ObjectType, 0);
  TDataJSONWriter container(TDataJSONWriter::jwContainer);
  // The descriptors given here are the ones SetObject matches the posted tables against.
  for (const TWellStructure& s : structures) AddTemplateDataset(container, ADatabase, *s.Structure);
  return container.Text();
}

QString TDataHelperWell::SetObject(std::vector<TPostedTable>& ATables, TVClass_Database& ADatabase,
                                   const TRequestParams& AParams, quint16 ACurrentCryptKey) {
  const TPostedObject o = PostedObject(ADatabase, AParams, ACurrentCryptKey);
  const std::vector<TWellStructure> structures = WellStructures(ADatabase, o.ObjectType);
  // Stands before the load, so a write to a read-only project is refused before any work on the
  // object.
  RefuseReadOnlyProject(ADatabase, o.ProjectID);
  qint32 rows = 0;
  // The rows are summed over all tables. One empty table next to another with 3 rows passes the
  // test, and the empty one then clears its table in the well.
  for (const TPostedTable& t : ATables) rows += t.Rows ? t.Rows->RecordCount() : 0;
  // An empty template posted back would wipe the well: a write holds at least one row.
  if (rows == 0) throw EVardokError::CreateStr(QStringLiteral("SetData found no rows to write."), EC_WebRequestError);

  TVardokObjectDatabase objects(&ADatabase);
  objects.OBJECT_PrepareLinkedObjectTypes(o.ObjectType, 0);
  // The service owns the store and has to stay in scope until the save; store is just a typed
  // pointer to it.
  auto service = TVClass_DBData_Object::CreateLocal();
  auto* store = static_cast<TVClass_DBData_Object*>(service.get());
  std::unique_ptr<TVClass_VardokObject> loaded = TVClass_VardokObject::Database_Create(objects.ObjectParent());
  TLTO_TabSet kinds;
  kinds.set(1);
  for (const TWellStructure& s : structures) kinds.set(size_t(s.Table->Kind));
  // Loads the present state first, so well tables that are not posted keep their rows when the
  // object is saved.
  store->OBJECT_LoadData(objects, loaded.get(), o.ProjectID, o.ObjectNumber, kinds, {}, 0);
  const double finalDepth = ObjectFinalDepth(*loaded);

  QStringList errors, written;
  // Table is used only up to the save; descriptor and row count are kept as copies because the
  // answer needs them afterwards.
  struct TChanged {
    TVClass_Table* Table;
    QString Descriptor;
    qint32 Rows;
  };
  std::vector<TChanged> changed;
  for (TPostedTable& posted : ATables) {
    const QString prefix = posted.Descriptor + u' ';
    // Descriptors are compared without regard to case. From here on the structure's own spelling
    // is used, so the same table posted in two spellings is recognized as posted twice.
    const TWellStructure* target = nullptr;
    for (const TWellStructure& s : structures)
      if (s.Structure->StructureDescriptor().compare(posted.Descriptor, Qt::CaseInsensitive) == 0) target = &s;
    // An unknown table is noted and skipped instead of ending the loop, so the client also learns
    // of the faults in the other tables.
    if (!target) {
      errors << posted.Descriptor +
                    QStringLiteral(": not a well table of the type %1 (%2)").arg(o.ObjectType, Descriptors(structures));
      continue;
    }
    const QString descriptor = target->Structure->StructureDescriptor();
    if (written.contains(descriptor)) {
      errors << descriptor + QStringLiteral(": the table is posted twice");
      continue;
    }
    written << descriptor;
    TVardokMemTable& rowsOf = *posted.Rows;
    const QList<qint32> targets = PostedColumnTargets(rowsOf, *target->Structure, errors);
    // The syntax is checked on the posted values themselves, before FillRecord converts them into
    // the record's fields.
    for (const auto& [row, error] : TVardokDataHelperSyntax::SyntaxErrors(ADatabase, target->Structure, rowsOf))
      errors << prefix + RowPrefix(row) + error;
    TVClass_Table* table = loaded->TABLES_FindTable(descriptor);
    // A well that has no rows of this kind yet may have no such table loaded; it is then created.
    if (!table) table = loaded->TABLES_CreateObjectTable(descriptor);
    if (!table) throw EVardokError::CreateResFmt(1928, EC_WebRequestError, {o.ObjectType});
    // The posted rows are the table's whole list.
    for (qint32 i = table->GetRecordCount() - 1; i >= 0; --i) table->DeleteRecord(i);
    std::vector<TVClass_Record*> records;
    // FillRecord's messages do not name the table, so they are gathered apart and get the prefix
    // afterwards.
    QStringList rowErrors;
    for (qint32 r = 0; r < rowsOf.RecordCount(); ++r) {
      TVClass_Record* record = table->AppendObjectRecord();
      FillRecord(rowsOf, r, targets, *target->Structure->FieldDefs(), *record, rowErrors);
      records.push_back(record);
    }
    for (const QString& e : rowErrors) errors << prefix + e;
    // Runs after all rows are filled, with the records in the order of the posted rows, as the
    // check requires.
    CheckWellRows(*target->Table, *target->Structure, rowsOf, targets, records, finalDepth, prefix, errors);
    changed.push_back({table, descriptor, rowsOf.RecordCount()});
  }
  // The one gate before the save. If it throws, the changed object is dropped and the database
  // keeps the old rows.
  if (!errors.isEmpty())
    throw EVardokError::CreateStr(QStringLiteral("Nothing was written to the well of the object:\r\n") +
                                      errors.join(QStringLiteral("\r\n")),
                                  EC_ValidationError);
  // Marks the tables explicitly, including one whose rows were all removed and that has no new
  // record to show the change.
  for (const TChanged& c : changed) c.Table->GetTableData()->WasUpdateC = true;
  store->OBJECT_SaveData(objects, loaded.get(), 0);

  // The answer carries the id only in its encoded form.
  const QString objectID = THTTP_DataHelper::EncodeObjectID(o.INVID, ACurrentCryptKey);
  TDataJSONWriter answer(TDataJSONWriter::jwContainer);
  // The save may replace the object's tables: the answer names them by what was posted.
  for (const TChanged& c : changed) {
    TVardokMemTable result(TDataHelperBase::WorkGroup());
    result.CreateDataSet({{QStringLiteral("OBJECTID"), ftString, 64}, {QStringLiteral("ROWS"), ftInteger, 0}});
    // One row per table: a table posted with 3 rows answers the object's id and 3.
    result.AppendRecord({objectID, c.Rows});
    answer.AddDataset(c.Descriptor, TDataHelperBase::BuildJSON(result));
  }
  return answer.Text();
}
