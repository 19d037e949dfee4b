#pragma once
// TVClass_Record: one row of a table, and the free-standing row object wherever a
// model class needs one set of field values. Values are texts per field index of
// the owning table's structure, in the fixed text forms of record_values.h; the
// row also carries a change-tracking state, a record id, selection and lock marks,
// an optional attached object, and the mapping to and from the command model's
// data rows.
//
// The owning table is the nearest ancestor offering IVardokTable; by-name
// operations look the name up in that table's field list on every call (the list
// keeps a name index). A free-standing row has no field names: its by-name lookups
// give -1 and its by-name setters do nothing.
//
// Field indexes are 32-bit in every signature and stored in 16 bits; -1 (and any
// index outside 0..65535) stands for a field that does not exist: getters give
// their empty result, setters ignore it. Only the unchecked AddRecordValue family
// stores such an index as given (-1 becomes 65535).

#include <QChar>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <span>
#include <vector>
#include <QStringList>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/record_values.h"
#include "model/database/table_interfaces.h"

class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_IDList;
class TVDO_DF_DataRecord;
class TVDO_DF_ExecuteCommand;

enum TRecordState : quint8 { trst_read, trst_update, trst_new, trst_delete };
enum TRecordLockType : quint8 { rlockt_None, rlockt_HasMeasurements, rlockt_HasDocuments };
enum TRecordReadOnlyType : quint8 {
  rroyt_NotCalculated,
  rroyt_ReadOnlyConditionTrue,
  rroyt_ReadOnlyConditionFalse,
};

class TVClass_Record;
class TVClass_TableStructure;
class TVardokIntegerCollection;

enum TCombineMethod : quint8 { trec_comb_ID, trec_comb_Display };

// One condition of matching an import row against a stored row.
struct TRecordMatchItem {
  qint32 SourceValueIndex = -1;
  qint32 DestValueIndex = -1;
  TVardokFieldType DestFieldType{};
  bool MatchCaseSensitive = false;
};
using TRecordMatchItems = std::vector<TRecordMatchItem>;

// Walks the stored values of a row in list order. The row must not gain or lose
// values meanwhile.
class TRecordValueEnumerator {
 public:
  explicit TRecordValueEnumerator(const TVClass_Record* ARecord) : FRecord(ARecord) {}
  bool MoveNext();
  TReadGRecValue Current() const;

 private:
  const TVClass_Record* FRecord;
  qint32 FIndex = -1;
};

// A row's record id: an integer to read and write as before, except that every
// write that changes it advances one process-wide counter. A table's index of its
// rows' ids (for the first free id) is valid while neither its rows nor that
// counter moved, so the many places that set an id need not tell the table. A
// write of the id the row already has changes nothing an index holds and is not
// counted: the counter is a locked instruction, and rows are made by the ten
// thousand with id 0 first.
class TRecordIDValue {
 public:
  constexpr TRecordIDValue() = default;
  TRecordIDValue(const TRecordIDValue&) = default;
  operator qint32() const { return FValue; }
  TRecordIDValue& operator=(qint32 AValue) {
    if (AValue == FValue) return *this;
    FValue = AValue;
    Writes.fetch_add(1, std::memory_order_relaxed);
    return *this;
  }
  TRecordIDValue& operator=(const TRecordIDValue& ASource) { return *this = ASource.FValue; }
  static quint64 WriteCount() { return Writes.load(std::memory_order_relaxed); }

 private:
  friend class TVClass_TableData;
  // The id of a row its table has just appended: the append already made that
  // table's index stale, and the row is in no other table, so no index can miss it.
  void SetOnAppendedRow(qint32 AValue) { FValue = AValue; }

  qint32 FValue = 0;
  static inline std::atomic<quint64> Writes{0};
};

class TVClass_Record : public TV_Vardok, public IVardokRecord {
  VARDOK_CLASS(TVClass_Record, TV_Vardok)

 public:
  // ---- Run-time members (not persisted) ----
  // The small ones first, then the values' list with its three slots: a row is some 400
  // bytes, and a walk over many rows reads all of each.
  // 0 for a new row; set from the command model's data row when read.
  TRecordIDValue RecordID;
  bool RecordSelected = false;
  TRecordLockType RecordLockType = rlockt_None;
  TRecordReadOnlyType RecordReadOnlyType = rroyt_NotCalculated;
  // For whoever fills the row; never dereferenced here.
  void* VardokTag = nullptr;
  TMEMClass_RecordValues MEMValues;

  // A new row as the create sequence makes it when nothing is being loaded: the state
  // property (read), no values, the parent set. Reads and loads make rows by the
  // hundred thousand; this spares each the sequence's virtual steps and searches.
  // With AShared the row takes its place in the shared block of the TBulkRoom living on
  // this thread (item_blocks.h), when there is one.
  static std::unique_ptr<TVClass_Record> CreateNewRow(TV_Vardok* AParent, bool AShared = false);
  // The row made again as CreateNewRow makes one, its values freed and AParent its
  // parent, for a table that takes its former rows for its next fill; false, the row
  // unchanged, when it holds more than such a row (an attached object, another item, a
  // view binding, a watch mark, ...).
  bool ResetAsNewRow(TV_Vardok* AParent);

  // ---- Overrides ----
  // Declares child 1 (the persisted values, only while loading) and property 2;
  // no item 3, so a stored attached object is dropped on load.
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // Frees child 1.
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  // Child 1 is built from the values before a write and freed after it.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  // The values are rebuilt from child 1 (texts only, no extensions).
  void AfterTVLoad() override;
  void BeforeCompare() override { BeforeTVStore(); }
  void AfterCompare() override { FreeObject(1); }
  qint32 GetImageIndex() const override;
  bool GetDisplayCompareFrame() const override { return true; }

  // ---- Properties 2 and 3 ----
  TRecordState GetRecordState() const;
  void SetRecordState(TRecordState V);
  // The attached object (child 3); none when nothing is attached.
  TV_Vardok* GetRecordClassData() const;
  // Frees an object already attached; nil only frees it.
  void SetRecordClassData(std::unique_ptr<TV_Vardok> V);

  // ---- Position ----
  qint32 ValueCount() const { return MEMValues.Count(); }
  // The structure of the owning table (the owner of its field list); none for a
  // free-standing row.
  TV_Vardok* GetTableStructure() const;
  // The owning table's field list; none for a free-standing row.
  TVClass_FieldDefs* GetFieldDefs() const;
  // The row's position in its owning table's data; -1 without one.
  qint32 GetRecordIndex() const;
  qint32 GetRecordIndex_Intf() const override { return GetRecordIndex(); }

  // ---- Getters by field index ----
  QString GetValue(qint32 AFieldIndex) const override;
  // The stored text itself, without a copy: valid until the value changes; the
  // empty text when the row has none.
  const QString& ValueText(qint32 AFieldIndex) const;
  // ABelowDetectionLimit: the value's extension has MesChar "<".
  QString GetValue(qint32 AFieldIndex, bool& ABelowDetectionLimit) const;
  qint32 GetValueLen(qint32 FieldIndex) const { return GetValue(FieldIndex).size(); }
  bool GetValueEmpty(qint32 FieldIndex) const override { return GetValue(FieldIndex).isEmpty(); }
  qint32 GetValueInt(qint32 AFieldIndex) const override;
  // "," read as "."; NaN for an empty text or one that is no number.
  double GetValueReal(qint32 AFieldIndex) const override;
  double GetValueRealZero(qint32 AFieldIndex) const;
  double GetValueReal(qint32 FieldIndex, bool& ValueOK) const override;
  // The number rounded to ASignifikant significant digits.
  double GetValueReal(qint32 AFieldIndex, qint32 ASignifikant, bool& AValueOK) const;
  // The number rounded to ARoundToDecimals decimals, halves away from zero.
  double GetValueReal(qint32 FieldIndex, qint32 ARoundToDecimals) const;
  // The stored text with the user's decimal separator.
  QString GetValueRealDisplay(qint32 FieldIndex) const;
  // The stored date in the configured order with the locale date separator.
  QString GetValueDateDisplay(qint32 FieldIndex) const;
  // 0 for an empty or invalid date.
  double GetValueDate(qint32 FieldIndex) const override;
  // 0 for an empty or invalid time.
  double GetValueTime(qint32 FieldIndex) const;
  // 0 for an empty text; a text that is no valid date and time raises the date
  // conversion error.
  double GetValueTimeStamp(qint32 FieldIndex) const override;
  // The date field as time stamp; without a time of day, the time field's hours
  // and minutes are added.
  double GetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex) const override;
  // The layer-counter field reads as integer 0 (also when empty or no integer).
  bool IsMainLayer(qint32 ALayerCntFldIndex) const { return GetValueInt(ALayerCntFldIndex) == 0; }

  // ---- Setters by field index ----
  // An empty AValue removes the value; a missing value is appended.
  void SetValue(qint32 AFieldIndex, const QString& AValue) override;
  // SetValue and state trst_update when the text really changes (exact comparison).
  bool SetValueCheckUpdate(qint32 FieldIndex, const QString& Value);
  // SetValue when Overwrite is set or the field is empty.
  bool ChangeValue(qint32 FieldIndex, const QString& NewValue, bool Overwrite);
  void SetValueInt(qint32 AFieldIndex, qint32 AValue) override;
  // Rounded to Decimals places, fixed notation: (2.345, 2) gives "2.35".
  void SetValueReal(qint32 FieldIndex, double Value, qint32 Decimals) override;
  // The same with every "." replaced by DecSeparator.
  void SetValueReal(qint32 FieldIndex, double Value, qint32 Decimals, QChar DecSeparator);
  // General form with up to 12 significant digits, never an exponent.
  void SetValueReal(qint32 AFieldIndex, double AValue) override;
  // NaN removes the value; otherwise SetValueReal with the decimals.
  void SetValueRealOrNAN(qint32 FieldIndex, double Value, qint32 Decimals);
  // 0 or NaN removes the value.
  void SetValueDate(qint32 FieldIndex, double Value) override;
  // "hh:nn"; NaN removes the value.
  void SetValueTime(qint32 FieldIndex, double Value);
  // "dd.mm.yyyy hh:nn:ss:zzz"; 0 or NaN removes the value.
  void SetValueTimeStamp(qint32 AFieldIndex, double AValue) override;
  // The date into one field, "hh:nn" into the other when the time of day has
  // whole seconds (else the time field's value is removed).
  void SetValueTimeStamp(qint32 DateFieldIndex, qint32 TimeFieldIndex, double Value) override;

  // Appends without looking for an existing value; nothing for an empty text.
  void AddValue(qint32 FieldIndex, const QString& Value);
  // The same, taking over the text (no reference count to move on a shared text).
  void AddValue(qint32 FieldIndex, QString&& Value);
  // The same, a plain decimal text kept as its number (TRecordValueText::SetDecimalText).
  void AddDecimalValue(qint32 FieldIndex, QStringView Value);
  // The same; the new value gets a copy of ValueExt's items (when given).
  void AddValue(qint32 FieldIndex, const QString& Value, const TMEMClass_MesValueExtension* ValueExt);
  // Appends as given, with no check at all.
  void AddRecordValue(qint32 AFieldIndex, const QString& Value) override;
  void AddRecordValue(qint32 AFieldIndex, QString&& Value) override;
  void AddRecordValueInt(qint32 AFieldIndex, qint32 AValue) override;
  // A date or time stamp 0 appends an empty text.
  void AddRecordValueDate(qint32 AFieldIndex, double AValue) override;
  void AddRecordValueDateTime(qint32 AFieldIndex, double AValue) override;
  void AddRecordValueReal(qint32 AFieldIndex, double AValue) override;
  // The number kept as such: the same text, made when first asked for.
  void AddRecordValueNumber(qint32 AFieldIndex, double AValue) override;
  // The field's value object, appended with an empty text when missing; none for
  // an index outside 0..65535.
  TMEMClass_RecordValue* ValueNeeded(qint32 FieldIndex);

  // ---- By field name (looked up in the owning table's field list) ----
  QString GetValue(const QString& AFieldName) const { return GetValue(FindFieldIndex(AFieldName)); }
  qint32 GetValueLen(const QString& AFieldName) const {
    return GetValueLen(FindFieldIndex(AFieldName));
  }
  bool GetValueEmpty(const QString& AFieldName) const override {
    return GetValueEmpty(FindFieldIndex(AFieldName));
  }
  qint32 GetValueInt(const QString& AFieldName) const {
    return GetValueInt(FindFieldIndex(AFieldName));
  }
  double GetValueReal(const QString& AFieldName) const override {
    return GetValueReal(FindFieldIndex(AFieldName));
  }
  void SetValue(const QString& AFieldName, const QString& AValue) {
    SetValue(FindFieldIndex(AFieldName), AValue);
  }
  void SetValueReal(const QString& AFieldName, double Value, qint32 Decimals) {
    SetValueReal(FindFieldIndex(AFieldName), Value, Decimals);
  }
  void SetValueInt(const QString& AFieldName, qint32 AValue) {
    SetValueInt(FindFieldIndex(AFieldName), AValue);
  }
  void SetValueDate(const QString& AFieldName, double AValue) {
    SetValueDate(FindFieldIndex(AFieldName), AValue);
  }

  // ---- Field lookups ----
  // -1 when unknown or when the row has no owning table.
  qint32 FindFieldIndex(const QString& FieldName) const override;
  TVClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  bool HasField(const QString& FieldName) const { return FindFieldDef(FieldName) != nullptr; }
  // The definition at the index; none when out of range or free-standing.
  TVClass_FieldDef* HasFieldDef(qint32 FieldIndex) const;

  // ---- Whole row ----
  // Frees all values (the row's items stay).
  void Clear() { MEMValues.Clear(); }
  void ClearColumn(qint32 AFieldIndex) { MEMValues.RemoveRecordValue(AFieldIndex); }
  // For a field removed from the structure: frees its value and moves the values
  // above it down by one.
  void RemoveColumn(qint32 AFieldIndex);
  // Frees every value of AStartField or higher.
  void RemoveColumns(qint32 AStartField);
  // Each value takes the field index DestinationFields[its old index]; a value
  // beyond the array or mapped to -1 is freed.
  void MapValues(std::span<const qint32> DestinationFields);
  // Adds Offset to every field index (16-bit arithmetic; nothing is removed).
  void ValuesOffsetFieldIndex(qint32 Offset);
  // Deep copies of the source row's values, extensions included.
  void AssignValues(const TVClass_Record* SourceRecord);
  bool IsEmpty() const { return MEMValues.Count() == 0; }
  // Some value has a field index of ParameterStart or more.
  bool MES_HasData(qint32 ParameterStart) const;
  // The value at a list position; outside the list the list index error.
  TMEMClass_RecordValue* GetRecordValueAt(qint32 Index) const { return MEMValues.At(Index); }
  TRecordValueEnumerator GetEnumerator() const { return TRecordValueEnumerator(this); }
  // Every field index from AStartIndex to AEndIndex gives the same text in both
  // rows (true when AEndIndex is below AStartIndex).
  bool CompareRecordValues_Intf(const IVardokRecord* ARecord_Intf, qint32 AStartIndex,
                                qint32 AEndIndex) const override;

  // ---- Comparing, combining and naming rows (record_compare.cpp) ----
  // Field indexes of this row whose value the other row lacks or holds with a
  // different text (letter case ignored), in this row's list order.
  void Compare_GetDifferentFields(const TVClass_Record* ARecord, TVardokIntegerCollection& ADiffList) const;
  bool CanCombineRecord(const TVClass_Record* CombineRecord, qint32 StartField) const;
  void CombineRecord(const TVClass_Record* CombineRecord, qint32 StartField);
  void CopyValue(const TVClass_Record* SourceRecord, qint32 SourceIndex, qint32 DestinationIndex);
  void AddValues(const TVClass_Record* ARecord, qint32 SourceCount, qint32 StartIndex, bool CopyExtMesData);
  void AddValuesByName(const TVClass_Record* Source, const TVClass_FieldDefs* SourceFields);
  bool HasValueForFieldList(const QStringList& FieldList) const;
  bool FieldsContains(const QString& SearchString, const TVClass_IDList* FieldList) const;
  bool RecordMatch(const TVClass_Record* AImportRecord, const TRecordMatchItems& ARecordMatchItems) const;
  // The texts of the key or display fields of AStruc's table kind, appended.
  void GetValuesByCompareDefaults(const TVClass_TableStructure* AStruc, TCombineMethod AMeth,
                                  QStringList& AList) const;
  bool CollectionCompareItemID(QString& ID) override;
  static QString GenerateDisplayName(qint32 ATabType, const QStringList& AFieldValues);
  QString GetUserClassName() const override;
  void TreeViewUI_CreateChildNodes() override;
  QString GetValueJoinedByFieldNameToControl(const QString& FieldName) const;
  bool SetValueJoinedByFieldNameFromControl(const QString& FieldName, const QString& Value,
                                            TVClass_IDList* UpdateFields);
  bool GetValueHasCodeType(const QString& FieldName, qint32 CodeTypeNumber) const;
  QString MES_GetMasterRecordKey() const;
  void MES_SetINVTYPEFromID();
  void MES_MapMemoryToDatabaseRecord(const TVClass_Record* SourceRecord);
  // The database record's field of a memory record's field; -1 for the two the database
  // record does not hold (the parent SMPID and the GUID).
  static qint32 MES_DatabaseFieldIndex(qint32 AMemoryIndex) {
    if (AMemoryIndex == 6 || AMemoryIndex == 7) return -1;
    return AMemoryIndex > 5 ? AMemoryIndex - 2 : AMemoryIndex;
  }
  void BuildFieldDef(TVClass_FieldDef* AFieldDef) const;

  // ---- Command-model data rows ----
  // One entry per value, in list order; RecID is not touched. Two values for one
  // field index raise "Duplicates not allowed".
  void AssignToDFRecord(TVDO_DF_DataRecord& Destination) const;
  // RecordID := RecID, values from the entries (empty texts give none).
  void AssignFromDFRecord(const TVDO_DF_DataRecord& Source);
  // A new data row with RecID 0 appended to the command's rows and filled.
  TVDO_DF_DataRecord* AddDFRecord(TVDO_DF_ExecuteCommand& ExecuteCommand) const;

  // ---- Text forms and sentinel codes of measurement values (record_values.cpp) ----
  // Rewrites the numeric measurement values into display texts.
  void MakeInterpretation(const TVClass_FieldDefs* FieldDefs, TSVO_InterpretationTypes WhatToDo);
  // Brings freshly loaded measurement values into the internal form.
  void MakeMesLoadInterpretation(const TVClass_FieldDefs* AFieldDefs);
  // What that form asks of each field, read once for the rows of a table: per field
  // index, kMesLoadNumeric, kMesLoadExponent, kMesLoadNegatives (none: no measurement).
  enum : quint8 { kMesLoadNumeric = 1, kMesLoadExponent = 2, kMesLoadNegatives = 4 };
  static std::vector<quint8> MesLoadFieldSwitches(const TVClass_FieldDefs& AFieldDefs);
  void MakeMesLoadInterpretation(const std::vector<quint8>& AFieldSwitches);
  // The text (or the field's value) reads as -88 or -99.
  static bool MES_IsFieldSymbol(const QString& FieldContent);
  bool MES_IsFieldSymbol(qint32 FieldIndex) const { return MES_IsFieldSymbol(GetValue(FieldIndex)); }
  // "n.d." for -99, "n.t." for -88, "n.a." for 0 (after rounding); else empty.
  static QString MES_GetSymbolString(double Value);
  QString MES_GetSymbolString(qint32 FieldIndex) const {
    return MES_GetSymbolString(GetValueReal(FieldIndex));
  }

  // ---- Measurement value extensions (measurement_value_ext.cpp) ----
  TMEMClass_MesValueExtension* GetValueExtRead(qint32 FieldIndex) const;
  TMEMClass_MesValueExtension* GetValueExtWrite(qint32 FieldIndex);
  void ValueExtClear(qint32 FieldIndex);
  bool MES_IsLabCreated(qint32 FieldIndex) const;
  qint32 MES_ValueCondition(qint32 FieldIndex) const;
  qint32 MES_LowestValueCondition() const;
  // EditDate now, EditUser the current user, MesCond "2" (in progress).
  void MES_ValueSetEditInfo(qint32 FieldIndex);
  // Sets the condition code of the listed values; whether any changed.
  bool MES_SetValueCondition(const QList<qint32>& Fields, qint32 ParameterStart, qint32 Condition);
  // The same for the field indexes of an id list, in list order; false for nil.
  bool MES_SetValueCondition(const TVClass_IDList* Fields, qint32 ParameterStart,
                             qint32 Condition);
  // The frame colour for editing the value (Windows colour value); false leaves AColor.
  bool MES_EditFrameColor(const TVClass_FieldDef* FieldDef, qint32 FieldIndex,
                          quint32& AColor) const;
  // Notes every new or changed value in its extension's comment.
  void MES_ChangeProtocol(const TVClass_Record* OriginalRecord, const QString& UserName);

 private:
  TMEMClass_RecordValue* FindValue(qint32 AFieldIndex) const {
    return MEMValues.GetRecordValue(AFieldIndex);
  }
};
