#pragma once
// The memory table: an in-memory data set that the databases, the project manager,
// the query tools and the web data services use to assemble and pass on results.
//
// Rows live in an in-memory SQLite database (":memory:") that belongs to a group of
// memory tables; each table is one SQLite table of its group under its TableName, so
// that local SQL over the tables of a group is plain SQL on the group's connection
// (ReadFullTable with Group()->Connection()). A table made without a group gets one
// of its own. Like every Qt connection, a group belongs to the thread that made it.
//
// The table keeps its rows in a fixed order and a cursor on one of them. RecNo counts
// rows from 0 (-1 when there is none). Values are QVariants of the field's kind: a
// null QVariant is NULL. The whole content can be written to and read from a JSON
// text (docs/memory-table-json.md).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "model/database/db_field_type.h"

class QSqlQuery;
class QThread;
class TV_Vardok;

// One field (column) of a memory table.
struct TVardokMemField {
  QString Name;
  TFieldType DataType = ftWideString;
  // Text length; 0 when not limited or not a text.
  qint32 Size = 0;

  bool operator==(const TVardokMemField&) const = default;
};

enum TVardokMemTableState : quint8 {
  mtsInactive = 0,  // no structure
  mtsBrowse = 1,
  mtsEdit = 2,
  mtsInsert = 3,
};

// The in-memory SQLite database of a group of memory tables.
class TVardokMemTableGroup {
 public:
  TVardokMemTableGroup();
  ~TVardokMemTableGroup();
  TVardokMemTableGroup(const TVardokMemTableGroup&) = delete;
  TVardokMemTableGroup& operator=(const TVardokMemTableGroup&) = delete;

  // The group's connection, for local SQL over its tables.
  QSqlDatabase Connection() const;
  QString ConnectionName() const { return FConnectionName; }
  // A table name not used in the group yet ("MEMTABLE" + a number).
  QString NewTableName();
  // The thread that made the group: the only one that may use it.
  QThread* OwnerThread() const { return FOwnerThread; }

 private:
  QString FConnectionName;
  QThread* FOwnerThread = nullptr;
  QSqlDatabase FDatabase;
  quint32 FNextTable = 0;
};

class TVardokMemTable {
 public:
  explicit TVardokMemTable(std::shared_ptr<TVardokMemTableGroup> AGroup = nullptr);
  ~TVardokMemTable();
  TVardokMemTable(const TVardokMemTable&) = delete;
  TVardokMemTable& operator=(const TVardokMemTable&) = delete;

  const std::shared_ptr<TVardokMemTableGroup>& Group() const { return FGroup; }
  // The name of the table in its group's local SQL.
  QString TableName() const { return FTableName; }
  // Renames the table within its group; a name already used raises.
  void SetTableName(const QString& AName);

  // ---- Structure ------------------------------------------------------------------------
  // Replaces structure and rows by the fields and no rows. Field names are unique
  // without regard to case; a repeated name gets "_1", "_2", ... appended.
  void CreateDataSet(const QList<TVardokMemField>& AFields);
  // Drops rows and structure.
  void Close();
  bool Active() const { return FState != mtsInactive; }
  qint32 FieldCount() const { return static_cast<qint32>(FFields.size()); }
  const QList<TVardokMemField>& FieldDefs() const { return FFields; }
  // The index of the field of that name (without regard to case); -1 when none.
  qint32 FieldIndex(const QString& AName) const;
  // Binary and memo fields.
  bool IsBlobField(qint32 AFieldIndex) const;

  // ---- Rows and the cursor ---------------------------------------------------------------
  qint32 RecordCount() const { return static_cast<qint32>(FRowIds.size()); }
  bool IsEmpty() const { return FRowIds.isEmpty(); }
  // 0-based; -1 without rows.
  qint32 RecNo() const;
  // Moves to the row (0-based); a number outside the rows raises std::out_of_range.
  void SetRecNo(qint32 AValue);
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // ---- Values of the current row -------------------------------------------------------
  // Raises std::out_of_range for a field index outside the fields and EVardokError
  // without a current row.
  QVariant Value(qint32 AFieldIndex) const;
  // Raises EVardokError for an unknown field name.
  QVariant FieldValue(const QString& AName) const;
  // Only in edit or insert state; the value is converted to the field's kind (a value
  // that does not convert raises EVardokError).
  void SetValue(qint32 AFieldIndex, const QVariant& AValue);
  void SetFieldValue(const QString& AName, const QVariant& AValue);

  // ---- Editing ----------------------------------------------------------------------------
  TVardokMemTableState State() const { return FState; }
  // A new row at the end / before the current row, in insert state until Post.
  void Append();
  void Insert();
  // The current row in edit state.
  void Edit();
  // Stores the edited or inserted row; moving the cursor posts as well.
  void Post();
  void Cancel();
  // Deletes the current row.
  void Delete();
  // Appends a row with the values in field order (missing values are NULL) and posts it.
  void AppendRecord(const QVariantList& AValues);
  // Deletes every row; the structure stays.
  void EmptyDataSet();

  // ---- Filling and exchanging -------------------------------------------------------------
  // Runs the select on the connection, fetches all rows and makes them the content of
  // this table with the select's structure; then the first row is current. The
  // query's errors raise EVardokError (EC_VDO_Error); the table is unchanged then.
  void ReadFullTable(const QString& ASQL, const QSqlDatabase& AConnection);
  // The same with values bound to the statement's parameters ":P0", ":P1", ... in
  // list order: request values reach the statement only this way.
  void ReadFullTable(const QString& ASQL, const QSqlDatabase& AConnection, const QVariantList& ABindValues);
  // Blob fields only: the object is loaded from the field's content (binary object
  // stream). Other fields change nothing.
  void RecordValueToVardokClass(qint32 AFieldIndex, TV_Vardok& ADestination);
  // Blob fields only, in edit or insert state: the object's binary stream becomes the
  // field's content. Other fields change nothing.
  void RecordValueFromVardokClass(qint32 AFieldIndex, TV_Vardok& ASource);
  // Replaces structure and rows by those of the JSON text; a text that is not a
  // memory table raises EVardokError and leaves the table unchanged. With
  // ADecimalTexts a real field also takes a number written as text, "," or "." as its
  // decimal point (what people type, posted through the data API).
  void LoadFromJSONString(const QString& AText, bool ADecimalTexts = false);
  QString SaveToJSONString() const;

 private:
  void CheckThread() const;
  void CheckBrowse();
  void CheckActive() const;
  void CheckEditing() const;
  void ReleaseStatements();
  void DropPhysicalTable();
  // Starts a new row that posts at APos.
  void BeginInsert(qint32 APos);
  // Replaces structure and rows; the values are already in storage form.
  void Rebuild(const QList<TVardokMemField>& AFields, const QList<QVariantList>& ARows);
  void PrepareStatements();
  void LoadBuffer() const;
  qint64 InsertStorageRow(const QVariantList& AStorage);
  QVariantList StorageOfBuffer() const;

  std::shared_ptr<TVardokMemTableGroup> FGroup;
  QString FTableName;
  bool FPhysical = false;  // the SQLite table exists
  QList<TVardokMemField> FFields;
  QList<qint64> FRowIds;  // row order
  qint32 FCur = -1;
  bool FEof = true;
  bool FBof = true;
  TVardokMemTableState FState = mtsInactive;
  // The current row's values (field kinds) while editing or once read.
  mutable QVariantList FBuffer;
  mutable qint32 FBufferRow = -1;
  qint32 FInsertPos = -1;
  std::unique_ptr<QSqlQuery> FSelectRow;
  std::unique_ptr<QSqlQuery> FInsertRow;
  std::unique_ptr<QSqlQuery> FUpdateRow;
  std::unique_ptr<QSqlQuery> FDeleteRow;
};

// True for an unassigned, empty or NULL variant and for an empty text.
bool VarIsEmptyOrBlank(const QVariant& V);

// ---- The JSON form for writers that read their rows elsewhere -------------------------------
// What a reader of the form written straight from a result (without filling a table
// first) needs, so that both give the same text.

// How the values of a field type are held (and written: Integer as a number, Boolean as
// true/false, Real as a number or "NaN"/"INF"/"-INF", Binary as base64, the rest as text).
enum class TVardokMemValueClass { Text, Integer, Boolean, Real, Date, Time, DateTime, Binary };
TVardokMemValueClass VardokMemValueClass(TFieldType AType);
// The field a result column becomes (its driver's value type and length, as QSqlField
// reports them).
TVardokMemField VardokMemFieldOfColumn(const QString& AName, int AMetaType, int ALength);
// Names unique without regard to case, as a read of a result makes them.
QList<TVardokMemField> VardokMemUniqueFields(QList<TVardokMemField> AFields);
// The type name the JSON form writes.
const char* VardokMemFieldTypeName(TFieldType AType);
// The JSON value SaveToJSONString writes for a value read into the field (raises as the
// read does for a value that does not fit the field).
nlohmann::ordered_json VardokMemJSONValue(const QVariant& AValue, const TVardokMemField& AField);
