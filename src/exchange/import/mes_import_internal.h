#pragma once
// What the building, checking and writing steps of the measurement import share: the
// destination data type, the message labels of the protocol and the few column helpers.

#include <QString>
#include <functional>

// The import's run-time members are owned by unique pointers: their classes must be complete.
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/objects_cache.h"
#include "exchange/import/vmes_import.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

class TVClass_MeasurementDataType;
class TVClass_IDList;
class TVClass_Record;
class TVClass_Table;
class TVClass_VMesImport;
class TVClass_VMesImportRecordInfo;
class TVClass_VMesImportRecordValueInfo;

// The data type (root or sub-type) of ParameterLink.DataObjectTypeDesc in the destination
// database; nil when there is none.
const TVClass_MeasurementDataType* VMESIMPORT_DataType(const TVClass_VMesImport& AImport);
// The import state a build attached to the record; nil for none.
TVClass_VMesImportRecordInfo* VMESIMPORT_RecordInfo(const TVClass_Record* ARecord);
// The import's state columns: added after a build, removed before writing.
// A source read as one column whose heading (or first value) holds a separator gets a line in
// the summary (SourceNotes): its lines were split by another separator than theirs.
void VMESIMPORT_NoteOneColumnSource(TVClass_VMesImport& AImport, const TVClass_Table& ASource);
void VMESIMPORT_AddStateColumns(TVClass_VMesImport& AImport);
// The state columns' codes and the counters; without AValues the counters alone (the streamed
// import removes the columns before anyone reads them).
void VMESIMPORT_FillStateColumns(TVClass_VMesImport& AImport, bool AValues = true);
void VMESIMPORT_RemoveStateColumns(TVClass_VMesImport& AImport);
// The checks after the records are built: plausibility (unless switched off), the field
// check, formulas, the change protocol, then the state columns.
void VMESIMPORT_CheckPlausibilities(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType);
// AForPreview false: the state columns get no codes, only the counters count.
void VMESIMPORT_FinishBuild(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                            bool AForPreview = true);
// The field check of the import table (EDIT_ValidateImportData) with the fields of AIgnore left
// out, and those no record holds a value of unless they are required.
void VMESIMPORT_ValidateImportData(TVClass_VMesImport& AImport, TVClass_IDList& AIgnore);
// The protocol: the header, the lines of one import record, the closing line.
void VMESIMPORT_ProtocolHeader(TVClass_VMesImport& AImport);
// The header's counts rewritten from the import's counters, once a streamed import knows them.
void VMESIMPORT_ProtocolHeaderCounts(TVClass_VMesImport& AImport);
// The message texts of the record lines and of the write progress, fetched once per run.
struct TMesImportRecordTexts {
  TMesImportRecordTexts();
  QString Imported, New, Updated, Unchanged, NotImported;
  // The line of an imported record by its state, made once: every record's line shares it.
  QString ImportedNew, ImportedUpdated, ImportedUnchanged;
  QString DetailNew, DetailUpdated, DetailUnchanged, DetailInvalid;
  QString Progress;
  // Progress cut at its two "%d" when those are its only placeholders: the text of every
  // written record is then joined, not formatted.
  QString ProgressParts[3];
  bool ProgressJoined = false;
  // The line that ends a record's lines (one text, shared by every record's line).
  QString Separator;
  // The room the first line of each record is made in.
  mutable QString Line;
  // The progress text after AWritten of AMax records.
  QString ProgressText(qint32 AWritten, qint32 AMax) const;
};
// The protocol's line of one invalid value AValue of ARecord: "Row n, Column name: 'value':
// reason", with the source row, the source column of the field's link, the value as the source
// holds it (cut to 50 characters) and the field check's reason without its heading; a mark that
// names its place already (an unread date or time) stands as it is.
QString VMESIMPORT_InvalidValueLine(const TVClass_VMesImport& AImport, const TVClass_Record& ARecord,
                                    const TVClass_VMesImportRecordInfo& AInfo,
                                    const TVClass_VMesImportRecordValueInfo& AValue);
// After the field check: an imported record holding a text longer than its field is not
// imported, its reason that value's line; the build cut such a text only on request (CutText).
void VMESIMPORT_RefuseOverlongTexts(TVClass_VMesImport& AImport);
void VMESIMPORT_ProtocolRecord(TVClass_VMesImport& AImport, const TVClass_Record& ARecord, qint32 ANumber,
                               qint32 AFirstParameter, bool AGeneralData, const TMesImportRecordTexts& ATexts);
void VMESIMPORT_ProtocolClose(TVClass_VMesImport& AImport, bool AAborted);
// The write step over the built tables ANextBatch leaves in ImportData, one after the other,
// until it returns false: one record writer for all (a batch is committed before the next is
// built), the protocol lines of every record numbered on across batches, the progress over
// AProgressMax records. False after an abort; errors propagate with the protocol ending at
// the failing record, and the records written before stay written.
bool VMESIMPORT_WriteBatches(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                             qint32 AProgressMax, const std::function<bool()>& ANextBatch);
// The services the import lends the measurement service for formulas.
void VMESIMPORT_SetMeasurementHooks(TVClass_VMesImport& AImport);
// The sample import: the stored samples the built records describe, and the write step.
void VMESIMPORT_FindExistingSamples(TVClass_VMesImport& AImport);
bool VMESIMPORT_ExecuteSampleImport(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                                    TVClass_Table* AImportTable);
// The current date and time in the user's format.
QString VMESIMPORT_NowText();
