#pragma once
// The command model: database work described as plain objects and handed to the
// gateway as a whole set.
//
//  - A read command set: select statements whose rows are appended to in-memory
//    tables (reached through IVardokTable).
//  - An execute command set: parameterised inserts, updates and deletes, each with
//    a field list that types its parameters and the rows it runs for, one run per
//    row. Parameters are written ":P" followed by the field number (":P0", ":P1",
//    ...): the number is the position of the entry in the field list and the key
//    of the value in each row. Values never enter the statement text.
//  - A DDL command set: table checks, creations, deletions and column changes
//    described by field lists.
//
// A set owns its commands, a command owns its field lists and rows. The gateway
// writes back only the results named below (structure check results, consumed
// rows, read targets).

#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <iterator>
#include <vector>

#include "core/collections.h"
#include "framework/persistent/collection_options.h"
#include "model/database/db_field_type.h"

class TV_Vardok;
class IVardokTable;

// What a DDL command does.
enum TDDLAction : quint8 {
  tddl_unknown = 0,
  tddl_Exists = 1,
  tddl_Check = 2,
  tddl_CheckOrCreate = 3,
  tddl_Create = 4,
  tddl_Delete = 5,
  tddl_DropFields = 6,
  tddl_AddField = 7,
  tddl_ModifyField = 8,
};

// The kind of statement a caller builds for a record (the gateway does not read it).
enum TExeCmdAction : quint8 {
  tecmd_insert = 0,
  tecmd_update = 1,
  tecmd_delete = 2,
  tecmd_select = 3,
};

enum TCheckTableOption : quint8 {
  ctopt_ExpandStructure = 0,       // the check appends database columns the list lacks
  ctopt_AllowAlternateOrder = 1,   // fields matched by name instead of by position
  ctopt_RemoveFieldPrjID = 2,      // carried for callers
  ctopt_CallFromLTPCreator = 3,    // carried for callers
  ctopt_RaiseException = 4,        // a failing DDL command stops the set and raises
  ctopt_DetectDateTimeFields = 5,  // appended date-time columns become time stamps
  ctopt_AppendExtendedFields = 6,  // the extension field list takes part
};
// Held in one byte: Bits() gives the stored value.
using TCheckTableOptions = TEnumSet<TCheckTableOption>;

enum TReadTableContentOption : quint8 {
  rtcoo_ExpandStructure = 0,
  rtcoo_AllowAlternateOrder = 1,
  rtcoo_GetStructureOnly = 2,
  rtcoo_DetectDateTimeFields = 3,
  rtcoo_ReadOnly = 4,  // the statement may not write (refused by the product where it can)
};
using TReadTableContentOptions = TEnumSet<TReadTableContentOption>;

// The values of a parameter row by field number, in ascending field order, in one
// block: a bulk insert makes and frees millions of rows, and a tree node per value
// cost more than the database's own work. Rows are filled in field order mostly, so
// an entry goes to the end; else to its place.
class TVDO_DF_ColEntries {
 public:
  struct TEntry {
    qint32 Key;
    QString Value;
  };
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = const QString*;
    using reference = const QString&;
    const_iterator() = default;
    explicit const_iterator(const TEntry* AEntry) : FEntry(AEntry) {}
    qint32 key() const { return FEntry->Key; }
    const QString& value() const { return FEntry->Value; }
    const QString& operator*() const { return FEntry->Value; }
    const QString* operator->() const { return &FEntry->Value; }
    const_iterator& operator++() {
      ++FEntry;
      return *this;
    }
    bool operator==(const const_iterator& AOther) const { return FEntry == AOther.FEntry; }

   private:
    const TEntry* FEntry = nullptr;
  };
  using iterator = const_iterator;

  // Sets the value of the field (replacing one it had).
  void insert(qint32 AKey, const QString& AValue);
  // The number of entries removed (0 or 1).
  qsizetype remove(qint32 AKey);
  // An empty text when the field has no entry.
  QString value(qint32 AKey) const;
  bool contains(qint32 AKey) const { return constFind(AKey) != cend(); }
  const_iterator constFind(qint32 AKey) const;
  const_iterator cbegin() const { return const_iterator(FEntries.data()); }
  const_iterator cend() const { return const_iterator(FEntries.data() + FEntries.size()); }
  const_iterator begin() const { return cbegin(); }
  const_iterator end() const { return cend(); }
  void clear() { FEntries.clear(); }
  bool isEmpty() const { return FEntries.empty(); }
  qsizetype size() const { return qsizetype(FEntries.size()); }
  qsizetype count() const { return size(); }
  bool operator==(const TVDO_DF_ColEntries& AOther) const;
  bool operator==(const QMap<qint32, QString>& AOther) const;

 private:
  std::vector<TEntry> FEntries;
};

// One parameter row of an execute command: field number -> value text. Only
// non-empty values are kept, so a missing entry and an empty value are the same
// (the gateway binds both as NULL).
class TVDO_DF_DataRecord : public TObject {
 public:
  explicit TVDO_DF_DataRecord(qint32 ARecID = 0) : RecID(ARecID) {}

  // The caller's record id; 0 for rows made by AppendRecord.
  qint32 RecID = 0;
  // Kept in key order: readers that walk the entries see ascending field numbers.
  TVDO_DF_ColEntries ColEntries;

  // Copies the record id and replaces every entry by the source's.
  void Assign(const TVDO_DF_DataRecord& Source);

  // An empty text removes the entry.
  void SetStringValue(qint32 FieldNr, const QString& AString);
  QString GetStringValue(qint32 FieldNr) const;
  void SetIntValue(qint32 FieldNr, qint32 IntValue);
  // 0 when the text is no integer.
  qint32 GetIntValue(qint32 FieldNr) const;
  // The trimmed text read as a number with "." as decimal separator: the value
  // of its leading number part (the rest is ignored); 0 when it does not begin
  // with a number.
  double GetRealValue(qint32 FieldNr) const;
  // "dd.mm.yyyy"; the date 0 removes the entry.
  void SetDateValue(qint32 FieldNr, double NewValue);
  // 0 when the text is no valid "dd.mm.yyyy" date.
  double GetDateValue(qint32 DateFieldNr) const;
  // "dd.mm.yyyy hh:nn:ss:zzz"; 0 removes the entry.
  void SetTimeStamp(qint32 FieldNr, double NewValue);
  // 0 for an empty text; a text that is no valid date-time raises EVardokError.
  double GetTimeStamp(qint32 FieldNr) const;
};

// The rows of an execute command.
class TVDO_DF_DataRecords : public TVardokObjectCollectionBase<TVDO_DF_DataRecord> {
 public:
  // Frees the own rows and appends a deep copy of each source row.
  void Assign(const TVDO_DF_DataRecords& Source);
};

// One field of a field list.
class TVDO_DF_FldEntry : public TObject {
 public:
  TVDO_DF_FldEntry() = default;
  TVDO_DF_FldEntry(const QString& AFldName, TVardokFieldType AFldType, quint8 AFldLen,
                   qint32 AFldOpt, TFieldType AFldBDETyp, qint32 APhysIndex)
      : FldName(AFldName),
        FldType(AFldType),
        FldLen(AFldLen),
        FldOpt(AFldOpt),
        FldBDETyp(AFldBDETyp),
        PhysIndex(APhysIndex) {}

  QString FldName;
  TVardokFieldType FldType{};  // vardft_Text
  // Text length; 0 for a memo without limit.
  quint8 FldLen = 0;
  // Bit 0: indexed; bit 1: the index is unique.
  qint32 FldOpt = 0;
  // The column type: types the statement parameter and selects how a value is bound.
  TFieldType FldBDETyp = ftUnknown;
  // The column's position in the database result (set by the structure check).
  qint32 PhysIndex = 0;

  // A memo of length 0: its values are never cut.
  bool IsFullMemo() const;
};

// A field list: the position of an entry is its field number.
class TVDO_DF_TabDef : public TVardokObjectCollectionBase<TVDO_DF_FldEntry> {
 public:
  // Frees all entries, then AppendFrom.
  void Assign(const TVDO_DF_TabDef& Source);
  // Appends a copy of every source entry, in order.
  void AppendFrom(const TVDO_DF_TabDef& Source);
  // The first entry of that name, A to Z case ignored; nil when none.
  TVDO_DF_FldEntry* FindField(const QString& AFldName) const;
};

class TVDO_DF_DDLCommand : public TObject {
 public:
  TDDLAction DDLAction = tddl_unknown;
  // Without owner, usually already with the table prefix.
  QString TableName;
  TVDO_DF_TabDef TabDef;
  // Extension fields, used with ctopt_AppendExtendedFields.
  TVDO_DF_TabDef TabDefExt;
  TCheckTableOptions CommandOptions{ctopt_RaiseException};
  // One line per combination index, each a column list.
  QStringList CombinationIndexDefs;
  // Results, set by the set's run.
  bool TabExists = false;
  bool StrCheckOK = false;
};

// DDL commands, run in order.
class TVDO_DF_DDLCommandSet : public TObject {
 public:
  TVardokObjectCollectionBase<TVDO_DF_DDLCommand> CommandSet;
};

// One parameterised statement and the rows it runs for.
class TVDO_DF_ExecuteCommand : public TObject {
 public:
  // Parameters written ":P" followed by the field number.
  QString SQLCmd;
  // The parameter fields.
  TVDO_DF_TabDef TabDef;
  // One row per run; the gateway removes and frees each row once it is bound.
  TVDO_DF_DataRecords DataRecords;
  // Rows made as they are needed, after DataRecords: called with an empty record to fill,
  // false when there is none more. The gateway binds them batch by batch as they come, so a
  // command of millions of rows never holds more than one batch.
  std::function<bool(TVDO_DF_DataRecord& ARow)> RowSource;
  // The number of rows RowSource makes when the caller knows it: the log names the total up
  // front, as for held rows.
  qint32 RowSourceCount = 0;

  // Appends a new row with record id 0 and returns it.
  TVDO_DF_DataRecord* AppendRecord();
};

// Execute commands, run in order.
class TVDO_DF_ExecuteCommandSet : public TObject {
 public:
  TVardokObjectCollectionBase<TVDO_DF_ExecuteCommand> CommandSet;
};

// One read into a table.
class TVDO_DF_ReadCommand2 : public TObject {
 public:
  // The select statement (may hold ":P" parameters by field number).
  QString SQLCmd;
  // Values bound to ":P0", ":P1", ... in list order when the target has no rows.
  QVariantList BindValues;
  // The result column that holds the record id; -1 numbers the rows 1, 2, 3 ...
  qint32 RecIDField = 0;
  // How many fields of the target structure are filled; -1: as many as the
  // structure has after an expansion.
  qint32 ReadColumns = 0;
  // The target table (not owned); it must implement IVardokTable.
  TV_Vardok* FTable = nullptr;
  TReadTableContentOptions CommandOptions;
};

// Read commands, run in order. The queries below read the target tables after the
// set has run.
class TVDO_DF_ReadCommandSet2 : public TObject {
 public:
  TVardokObjectCollectionBase<TVDO_DF_ReadCommand2> CommandSet;

  // Clears List and adds the text of field FieldNr of every row of the target
  // table of command ReadCmdID (0-based), in row order.
  void GetFieldValues(qint32 ReadCmdID, qint32 FieldNr, QStringList& List) const;
  // Raises 1904 (with TblName and FldName) when two rows of command ReadCmdID
  // hold the same text in field FldID (case-sensitive; empty texts count too).
  void CheckUniqueEntries(qint32 ReadCmdID, qint32 FldID, const QString& TblName,
                          const QString& FldName) const;
  // Compares the distinct values of two columns: 1 and the first value (in
  // sorted order) of the first column that the second lacks; else 2 and the
  // first value of the second that the first lacks; else 0 and an empty text.
  qint32 TestRelation(qint32 ReadCmdID1, qint32 FldID1, qint32 ReadCmdID2, qint32 FldID2,
                      QString& ErrorEntry) const;

 private:
  // The target table of a command; the interface error when it has none.
  IVardokTable* TargetTable(qint32 ReadCmdID) const;
};
