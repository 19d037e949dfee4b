#pragma once
// TVClass_TableData: the ordered rows of one in-memory table, with the change
// tracking on which the write path of stored objects relies. Rows in state
// trst_update are changed or new; whether one is new follows from the record ids
// present when the rows were loaded (RecordIDs), and a loaded id without a row is
// a deletion.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/record.h"

class TVClass_FieldDefs;
class TVDO_DF_DataRecords;

enum TSVO_TableFieldContentListOption : quint8 { tfclo_distinct, tfclo_trim, tfclo_ignoreempty };
using TSVO_TableFieldContentListOptions = quint8;  // bit = option ordinal
enum TSVO_CopyContentOption : quint8 { tcopyco_EmptyValuesOnly };
using TSVO_CopyContentOptions = quint8;
enum TValueTransformType : quint8 { vtt_RealToDateTime };
using TRecordEvent = std::function<void(TVClass_Record* ARecord)>;

// A stored data sequence's text with its non-empty lines found and each depth read
// once, as the load's order check reads them: the rows made from it later neither
// look for the lines nor read the depths again.
struct TSequenceLines {
  struct TLine {
    double Depth = 0;         // the depth's number when Decimals >= 0
    quint32 Start = 0;        // the line's first character in Text
    quint16 Length = 0;       // without its line break
    quint8 DepthLength = 0;   // the characters before the first tab
    qint8 Decimals = -1;      // of the depth, as TRecordValueText::ReadDecimalText reads it; -1: a text
  };
  QString Text;
  // None when a line is too long to be kept so: the rows then read the text.
  std::vector<TLine> Lines;
  // The lines' numbers (from 1, empty lines counted) when they are not 1, 2, 3, ...
  std::vector<qint32> Numbers;
};

class TVClass_TableData : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableData, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 505; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // ---- Rows ----
  qint32 RecordCount() const { return Count(); }
  // The row at the index; the collection's index error outside the list.
  TVClass_Record* Record(qint32 AIndex) const;
  TVClass_Record* AppendRecord();
  TVClass_Record* AppendRecord(qint32 ARecordID, bool ARecordUpdated);
  TVClass_Record* InsertRecord(qint32 InsertIndex);
  // A new row (appended for -1, else inserted at the index) holding the first free
  // record id, in state trst_update.
  TVClass_Record* AddRecordWithFreeID(qint32 AInsertIndex);
  void DeleteRecord(qint32 Index);
  // Rows waiting to be made (below) are dropped unmade.
  void ClearRecords();
  // Room for at least this many rows in all (the rows stay as they are); the room
  // grows at least twofold, so reserving before each of many appends stays linear.
  void ReserveRecords(qint32 ACount) {
    if (ACount > 0 && size_t(ACount) > FItems.capacity()) FItems.reserve(std::max(size_t(ACount), 2 * FItems.capacity()));
  }
  void AppendRecords(const TVClass_TableData* Source, void* AVardokTag = nullptr);
  // The rows of AFormer, a table about to be freed, become this table's spare rows, each
  // made again as a new row: the next appends take them in their order before they make
  // any (a chart's point tables are filled anew for every drawing, and a hundred thousand
  // rows are then neither freed nor made). A row holding more than a new row stays with
  // AFormer, and so do AFormer's own spare rows: they go with it.
  void TakeRowsForReuse(TVClass_TableData& AFormer);

  // ---- Data-sequence lines ----
  // The rows of a stored data sequence's lines, appended: one per non-empty line
  // (lines end at CR LF, CR or LF), its record id the line number, fields 2, 3 and
  // 4 the sequence id, the depth (the text before the first tab) and the rest.
  // Returns whether the depths ascend (true when not asked to check).
  // With AFirstID, the rows' record ids count on from it instead. With ATakeIDs the
  // record ids are then taken as loaded (RecordIDs_Create) from the rows as they are
  // made, without a second walk of them.
  bool AppendSequenceLines(qint32 ASNDID, const QString& ALines, bool ACheckOrder = true, qint32 AFirstID = 0,
                           bool ATakeIDs = false);
  // The same rows, made only when the rows are first read or changed, so a loaded
  // object whose sequence values nobody opens never makes them; counting them, and
  // taking their record ids as loaded (RecordIDs_Create), makes none. On a table
  // that has rows already they are made at once. ARows gets the number of rows.
  // ARead, when given, gets the lines as read (none when the rows were made at once).
  bool AppendSequenceLinesWhenWanted(qint32 ASNDID, const QString& ALines, qint32& ARows,
                                     std::shared_ptr<const TSequenceLines>* ARead = nullptr);
  // The rows of lines read before (AppendSequenceLinesWhenWanted), their order known:
  // as AppendSequenceLines without the order check.
  void AppendSequenceLines(qint32 ASNDID, const TSequenceLines& ALines, qint32 AFirstID, bool ATakeIDs);
  // Whether the rows' record ids are 1, 2, 3, ... in row order (no row made for it).
  bool RecordIDsNumberTheRows() const;
  void WorkAllRecords(const TRecordEvent& ATargetProc);
  bool HasUsedMesINV() const;

  // ---- Finding and counting ----
  qint32 FindRecordIndexByFieldValue(qint32 AFieldIndex, const QString& AValue) const;
  qint32 FindRecordIndexByFieldValue(qint32 AFieldIndex, qint32 AValue) const;
  qint32 FindRecordIndexBySameFieldValue(qint32 FieldIndex, const QString& Value) const;
  TVClass_Record* FindRecordByFieldValue(qint32 FieldIndex, const QString& Value) const;
  TVClass_Record* FindRecordByFieldValue(qint32 FieldIndex, double Value) const;
  TVClass_Record* FindRecordByFieldValue(qint32 FieldIndex, const QString& Value, qint32 StartRow,
                                         qint32 EndRow) const;
  TVClass_Record* FindSelectedRecordByFieldValue(qint32 FieldIndex, const QString& Value) const;
  TVClass_Record* FindRecordByOrBeforeDate(qint32 FieldIndex, double BasisDate) const;
  qint32 CountThisFieldValue(qint32 FieldIndex, const QString& AValue) const;
  void GetMinMaxValue(qint32 Column, double& MinValue, double& MaxValue) const;
  qint32 GetMaxFieldContentLen(qint32 FieldIndex) const;

  // ---- Columns ----
  void SetFieldContent(qint32 Column, const QString& NewContent);
  void CopyFieldValues(qint32 SourceFieldIndex, qint32 DestinationFieldIndex);
  void CopyFieldContent(qint32 ASourceIndex, qint32 ADestinationIndex, TSVO_CopyContentOptions Options);
  void TransformFieldValues(qint32 AFieldIndex, TValueTransformType ATransformType);
  void CheckTransformMeasurementTimeStamp(bool SourceTimeStamp, bool DestinationTimeStamp);
  qint32 GetFieldContentList(qint32 FldNr, QStringList& List, TSVO_TableFieldContentListOptions ListOptions,
                             qint32 StartRow = -1, qint32 EndRow = -1) const;
  QString GetFieldContentText(qint32 FldNr, TSVO_TableFieldContentListOptions ListOptions, qint32 StartRow = -1,
                              qint32 EndRow = -1) const;
  qint32 GetSelectedFieldContentList(qint32 FldNr, QStringList& List, bool Distinct) const;
  QString GetRealContentList(qint32 FieldIndex, qint32 Decimals) const;
  void RemoveRecordsByContent(const TVClass_TableData* SelectionTableData, qint32 FieldIndex,
                              qint32 SelectionFieldIndex);
  void UnselectRecordsByContent(const TVClass_TableData* SelectionTableData, qint32 FieldIndex,
                                qint32 SelectionFieldIndex);
  void DeleteRecordsByFieldValue(qint32 FieldIndex, const QString& Value);

  // ---- Selection ----
  void SelectAll();
  void UnSelectAll();
  qint32 SelectedCount() const;
  // "%FIRST[+n]" and "%LAST[-n]" as a row index (may lie outside the list); -1 otherwise.
  qint32 CalculateFirstLastRecordIndex(const QString& Selection) const;
  // Keeps the rows that fulfil the selection; a condition that cannot be evaluated
  // raises message 3291 with the selection (and the reduced condition).
  void MakeSelection(const TVClass_FieldDefs* FieldDefs, const QString& ASelection, QChar MultiJoker = u'%',
                     QChar SingleJoker = u'_');

  // ---- The command model's data rows ----
  void AssignDataToVDO(TVDO_DF_DataRecords& AVDO_DF_DataRecords) const;
  // The same rows made one by one as the gateway binds them (an execute command's
  // RowSource): a bulk insert of the table holds no copy of it. The table must outlive the
  // command's run and stay unchanged while it runs.
  std::function<bool(TVDO_DF_DataRecord&)> VDORowSource() const;
  void AssignDataFromVDO(const TVDO_DF_DataRecords& AVDO_DF_DataRecords, bool AppendData);

  // ---- Change tracking ----
  void ResetUpdateFlags();
  void RecordIDs_Create();
  // RecordIDs_Create and ResetUpdateFlags in one walk of the rows.
  void RecordIDs_CreateAndResetUpdateFlags();
  void RecordIDs_RecountIDs();
  qint32 RecordIDs_GetFreeRecordID() const;
  bool RecordIDs_RecordExists(qint32 ID) const;
  bool RecordIDs_RecordIdInList(qint32 ID) const;
  bool RecordIDs_RecordWasInserted(const TVClass_Record* ARecord) const;
  bool RecordIDs_RecordWasUpdated(const TVClass_Record* ARecord) const;
  bool RecordIDs_HasDeletedRecords() const;
  bool RecordIDs_HasUpdatedRecords() const;
  bool RecordIDs_HasInsertedRecords() const;
  bool RecordIDs_HasDelUpdIns() const;
  void RecordIDs_SetAllRecordsAsUpdated();
  void RecordIDs_SetAllRecordsAsNewInserted();
  void RecordIDs_ToValues(qint32 FieldIndex);

  // ---- Layer tables ----
  qint32 LAYER_GetFreeLayerID(qint32 LayerIDFld) const;
  qint32 LAYER_GetFreeLayerCntr(qint32 LayerID, qint32 LayerIDFld, qint32 LayerCntFld) const;

  // ---- Run-time state ----
  // The record ids (sorted, once each) of the rows as loaded.
  QList<qint32> RecordIDs;
  bool DuplRecIDsLoaded = false;
  bool WasUpdateC = false;

 private:
  void RecordIDs_Create(bool AResetUpdateFlags);
  bool RecordIDs_CreateWhilePending();
  // Sorts RecordIDs and drops repeats; false (RecordIDs cleared, DuplRecIDsLoaded set)
  // when ARows rows held fewer distinct ids than rows.
  bool RecordIDs_SortOnceEach(qsizetype ARows);

  // A new row at the end; with AFillRoomHeld the caller holds a room of FRowFill.
  TVClass_Record* AppendNewRow(bool AFillRoomHeld);
  // The rows of a sequence's lines, room made for ALineCount: AEachLine(AAdd) calls
  // AAdd(line number) for each row, which appends the row with its id and sequence id
  // for AEachLine to give the depth and value.
  template <class F>
  void AppendSequenceRows(qint32 ASNDID, qint32 ALineCount, qint32 AFirstID, bool ATakeIDs, F AEachLine);

  // Lines whose rows wait to be made (AppendSequenceLinesWhenWanted).
  struct TPendingRows;
  void MakePendingItems() const override;
  size_t PendingItemCount() const override;
  struct TPendingRowsDeleter {
    void operator()(TPendingRows* APending) const;
  };
  mutable std::unique_ptr<TPendingRows, TPendingRowsDeleter> FPendingRows;
  // The rows' record ids counted, with the smallest positive id no row holds. Kept
  // up to date by the free-id appends and DeleteRecord; built again from the rows
  // when the item list or any record id changed otherwise (the stamps).
  struct TRecordIDIndex {
    // Rows per id: the usual small ids counted in place by id, any other in the map.
    std::vector<qint32> Dense;
    std::unordered_map<qint32, qint32> Sparse;
    qint32 Rows(qint32 AID) const;
    void Add(qint32 AID);
    // The rows left with the id.
    qint32 Remove(qint32 AID);
    void Clear(qint32 ARowCount);
    qint32 FirstFree = 1;
    bool HasNegative = false;
    bool Built = false;
    quint32 ListStamp = 0;
    quint64 WriteStamp = 0;
  };
  const TRecordIDIndex& RecordIDIndex() const;
  void RecordIDIndex_Stamp() const;
  mutable TRecordIDIndex FRecordIDIndex;

  // Rows a former table left for this one's appends (TakeRowsForReuse), from FNextSpare on.
  std::vector<std::unique_ptr<TVClass_Record>> FSpareRows;
  size_t FNextSpare = 0;

  // The shared blocks the rows after the first few take, one after another (item_blocks.h):
  // a large table's rows take no allocation each, and the blocks they leave are kept for
  // the next large table. Ended before the rows are freed, so the blocks they leave count.
  vardok_items::TBulkFill FRowFill;

  void RowRange(qint32& StartRow, qint32& EndRow) const;
  void ForRowsNotIn(const TVClass_TableData* SelectionTableData, qint32 FieldIndex, qint32 SelectionFieldIndex,
                    const std::function<void(qint32)>& AAction);
};
