// Writing a built measurement import and its protocol, the built table as one batch or, in
// the streamed import, batch after batch. Each record is its own unit: the
// records are grouped in transactions (the measurement service's record writer), a
// failing record rolls back alone while the ones before it are committed; then the
// error travels on.

#include <QDateTime>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_format.h"
#include "data/databases/database.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/mes_import_values.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/database/progress_action.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString Label(quint16 AMessage) {
  QString text = GetMsgText(AMessage);
  if (!text.endsWith(u':')) text += u':';
  return text;
}

QString SpacedLabel(quint16 AMessage) { return Label(AMessage) + u' '; }

// The header's lines: the title with the time, then the counts of the records by their state.
QStringList ProtocolHeaderLines(const TVClass_VMesImport& AImport) {
  QStringList p;
  p << Label(AImport.MethodCaptionID()) + u' ' + VMESIMPORT_NowText() << QString() << Label(4899) << QString();
  p << SpacedLabel(8926) + QString::number(AImport.CountNewRecords);
  p << SpacedLabel(8927) + QString::number(AImport.CountUpdateRecords);
  p << SpacedLabel(8928) + QString::number(AImport.CountKeepRecords);
  p << SpacedLabel(8925) + QString::number(AImport.CountNoImportRecords);
  p << SpacedLabel(8953) + QString::number(AImport.CountInvalidValues);
  p << AImport.SourceNotes;
  p << QString() << Label(5210) << QString();
  return p;
}

// The record's first line into ALine: its number with six digits, ": ", and the values of the
// row's first columns (at most eleven), cut to 50 characters. ALine keeps its room from record
// to record: the protocol keeps the line's text, not the string.
void RecordLine(QString& ALine, qint32 ANumber, const TVClass_Record* ARow, qint32 AColumnCount) {
  ALine.resize(0);
  const QString number = QString::number(ANumber);
  if (number.size() < 6) ALine.append(QString(6 - number.size(), u'0'));
  ALine.append(number);
  ALine.append(QLatin1String(": "));
  const qsizetype start = ALine.size();
  if (ARow)
    for (qint32 c = 0; c <= std::min(AColumnCount - 1, 10); ++c) {
      if (ALine.size() > start) ALine.append(QLatin1String("; "));
      ALine.append(ARow->ValueText(c));
    }
  const qsizetype kept = StrCharacterUnits(QStringView(ALine).mid(start), 50);
  if (start + kept < ALine.size()) {
    ALine.truncate(start + kept);
    ALine.append(QLatin1String("..."));
  }
}

// The source column a field of the import table is linked from; the field's own name when none
// is (the preview's table holds the sample time as "_SMPTIME").
QString SourceColumnOf(const TVClass_VMesImport& AImport, const QString& AField) {
  const TVClass_VMesImportParameterLink* links = AImport.ParameterLink();
  QString column = links->GetDataSourceFieldName(AField);
  if (column.isEmpty() && AField.startsWith(u'_')) column = links->GetDataSourceFieldName(AField.mid(1));
  return column.isEmpty() ? AField : column;
}

// The reason of a value's mark on one line: the findings after the field check's heading
// (field and content, which the protocol line names itself).
QString ReasonLine(const QString& AMessage) {
  const qsizetype heading = AMessage.indexOf(QStringLiteral("\r\n\r\n"));
  QStringList pieces;
  StrSplitByChars(heading < 0 ? AMessage : AMessage.mid(heading + 4), u"\r\n", pieces, true, true);
  return pieces.join(u' ');
}

}  // namespace

QString VMESIMPORT_InvalidValueLine(const TVClass_VMesImport& AImport, const TVClass_Record& ARecord,
                                    const TVClass_VMesImportRecordInfo& AInfo,
                                    const TVClass_VMesImportRecordValueInfo& AValue) {
  const TVClass_FieldDefs* defs = AImport.ImportData->FieldDefs();
  const qint32 field = AValue.FieldIndex();
  const QString column =
      field >= 0 && field < defs->Count() ? SourceColumnOf(AImport, defs->FieldDef(field)->Field_Name()) : QString::number(field);
  const QString place = VMESIMPORT_SourcePlace(AInfo.SourceRow, column);
  const QString message = AValue.ValidMessage();
  if (message.startsWith(place)) return message;
  const auto* row = static_cast<const TVClass_Record*>(ARecord.VardokTag);
  const auto* source =
      row ? dynamic_cast<const TVClass_Table*>(row->GetParentClass(TVClass_Table::StaticClass())) : nullptr;
  const qint32 sourceColumn = source ? source->FindFieldIndex(column) : -1;
  const QString text = StrTruncateEllipsis(sourceColumn >= 0 ? row->GetValue(sourceColumn) : ARecord.GetValue(field), 50);
  return place + u'\'' + text + QStringLiteral("': ") + ReasonLine(message);
}

namespace {

// A line per invalid value of the record, by field (VMESIMPORT_InvalidValueLine); a line the
// record's state text gave already is not repeated.
void ProtocolInvalidValues(const TVClass_VMesImport& AImport, const TVClass_Record& ARecord,
                           const TVClass_VMesImportRecordInfo& AInfo, const QString& AStateText,
                           TVMesImportProtocol& AProtocol) {
  const TVClass_VMesImportRecordValueInfos* values = AInfo.ValueInfos();
  std::vector<const TVClass_VMesImportRecordValueInfo*> invalid;
  for (qint32 i = 0; i < values->Count(); ++i)
    if (values->Item(i)->ValidState() != gmivs_IsValid) invalid.push_back(values->Item(i));
  std::stable_sort(invalid.begin(), invalid.end(),
                   [](const auto* A, const auto* B) { return A->FieldIndex() < B->FieldIndex(); });
  for (const TVClass_VMesImportRecordValueInfo* value : invalid) {
    const QString line = VMESIMPORT_InvalidValueLine(AImport, ARecord, AInfo, *value);
    if (line != AStateText) AProtocol << line;
  }
}

// The invalid values of a record go before it is written; in an update each keeps the value
// stored before, so that a bad source value never erases a stored one.
void DropInvalidValues(TVClass_VMesImport& AImport, TVClass_Record& ARecord) {
  const auto& originalOf = AImport.FDBData_Measurements->FOnGetOriginalRecord;
  const TVClass_Record* original =
      ARecord.GetRecordState() == trst_update && originalOf ? originalOf(nullptr, &ARecord) : nullptr;
  ClearInvalidValues(&ARecord);
  const auto* stored = original ? dynamic_cast<const TVClass_Table*>(original->GetParentClass(TVClass_Table::StaticClass()))
                                : nullptr;
  const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&ARecord);
  if (!stored || !info) return;
  const TVClass_VMesImportRecordValueInfos* values = info->ValueInfos();
  const TVClass_FieldDefs* defs = AImport.ImportData->FieldDefs();
  for (qint32 i = 0; i < values->Count(); ++i) {
    const qint32 field = values->Item(i)->FieldIndex();
    if (values->Item(i)->ValidState() != gmivs_IsInValid || field < 0 || field >= defs->Count()) continue;
    const qint32 from = stored->FindFieldIndex(defs->FieldDef(field)->Field_Name());
    if (from >= 0) ARecord.SetValue(field, original->GetValue(from));
  }
}

}  // namespace

QString VMESIMPORT_NowText() {
  const auto settings = DateFormatSettings();
  QString text;
  TryFormatDateTimePattern(settings->ShortDateFormat + u' ' + settings->LongTimeFormat,
                           DateTimeValueFromQt(QDateTime::currentDateTime()), *settings, text);
  return text;
}

void VMESIMPORT_ProtocolHeader(TVClass_VMesImport& AImport) { AImport.ImportProtocol = ProtocolHeaderLines(AImport); }

void VMESIMPORT_ProtocolHeaderCounts(TVClass_VMesImport& AImport) {
  const QStringList header = ProtocolHeaderLines(AImport);
  TVMesImportProtocol& p = AImport.ImportProtocol;
  // The title keeps the time the import began.
  for (qsizetype i = 1; i < header.size() && i < p.size(); ++i) p.replace(i, header[i]);
}

TMesImportRecordTexts::TMesImportRecordTexts()
    : Imported(GetMsgText(8947)),
      New(GetMsgText(8949)),
      Updated(GetMsgText(8950)),
      Unchanged(GetMsgText(8957)),
      NotImported(GetMsgText(8948)),
      DetailNew(SpacedLabel(5209) + SpacedLabel(1084)),
      DetailUpdated(SpacedLabel(8951)),
      DetailUnchanged(SpacedLabel(8952)),
      DetailInvalid(SpacedLabel(8953)),
      Progress(GetMsgText(3293)),
      Separator(100, u'-') {
  const auto line = [this](const QString& AKind) { return Imported + QStringLiteral(" (") + AKind + u')'; };
  ImportedNew = line(New);
  ImportedUpdated = line(Updated);
  ImportedUnchanged = line(Unchanged);
  const qsizetype first = Progress.indexOf(QStringLiteral("%d"));
  const qsizetype second = first < 0 ? -1 : Progress.indexOf(QStringLiteral("%d"), first + 2);
  if (second >= 0 && Progress.count(u'%') == 2) {
    ProgressParts[0] = Progress.left(first);
    ProgressParts[1] = Progress.mid(first + 2, second - first - 2);
    ProgressParts[2] = Progress.mid(second + 2);
    ProgressJoined = true;
  }
}

QString TMesImportRecordTexts::ProgressText(qint32 AWritten, qint32 AMax) const {
  if (ProgressJoined) {
    const QString written = QString::number(AWritten), max = QString::number(AMax);
    QString text;
    text.reserve(ProgressParts[0].size() + written.size() + ProgressParts[1].size() + max.size() + ProgressParts[2].size());
    text.append(ProgressParts[0]).append(written).append(ProgressParts[1]).append(max).append(ProgressParts[2]);
    return text;
  }
  return Progress.isEmpty() ? Progress : VFormat(Progress, {AWritten, AMax});
}

void VMESIMPORT_ProtocolRecord(TVClass_VMesImport& AImport, const TVClass_Record& ARecord, qint32 ANumber,
                               qint32 AFirstParameter, bool AGeneralData, const TMesImportRecordTexts& ATexts) {
  TVMesImportProtocol& p = AImport.ImportProtocol;
  const auto* row = static_cast<const TVClass_Record*>(ARecord.VardokTag);
  const auto* source = row ? dynamic_cast<const TVClass_Table*>(row->GetParentClass(TVClass_Table::StaticClass())) : nullptr;
  const qint32 sourceColumns = source ? source->FieldDefs()->Count() : 0;
  RecordLine(ATexts.Line, ANumber, row, sourceColumns);
  // Numbered, the line is the record's own.
  p.appendUnique(ATexts.Line);
  const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&ARecord);
  if (info && info->IsImported()) {
    const TRecordState state = ARecord.GetRecordState();
    p << (state == trst_new      ? ATexts.ImportedNew
          : state == trst_update ? ATexts.ImportedUpdated
                                 : ATexts.ImportedUnchanged);
    if (AImport.Options()->Validation()->DetailProtocol() && !AImport.FSampleTableStructure) {
      qint32 added = 0, updated = 0, unchanged = 0, invalid = 0;
      const TVClass_FieldDefs* defs = AImport.ImportData->FieldDefs();
      for (qint32 f = AFirstParameter; f < defs->Count(); ++f) {
        TVMesImportValueValidState valid;
        TVMesImportValueUpdateState update;
        info->ValueInfos()->GetFieldStates(f, defs->FieldDef(f)->ValueCount > 0, valid, update);
        if (update == gmius_WithoutParameter) continue;
        if (valid != gmivs_IsValid)
          ++invalid;
        else if (update == gmius_New)
          ++added;
        else if (update == gmius_Update)
          ++updated;
        else if (update == gmius_NoUpdate)
          ++unchanged;
      }
      p << ATexts.DetailNew + QString::number(added) + QStringLiteral("; ") + ATexts.DetailUpdated +
               QString::number(updated) + QStringLiteral("; ") + ATexts.DetailUnchanged + QString::number(unchanged) +
               QStringLiteral("; ") + ATexts.DetailInvalid + QString::number(invalid);
    }
    ProtocolInvalidValues(AImport, ARecord, *info, QString(), p);
  } else {
    p << ATexts.NotImported;
    const QString state =
        info ? info->GetRecordStateText(AImport.Options()->Records()->UpdateRecords(), AGeneralData) : QString();
    p << state;
    if (info) ProtocolInvalidValues(AImport, ARecord, *info, state, p);
  }
  p << ATexts.Separator << QString();
}

void VMESIMPORT_ProtocolClose(TVClass_VMesImport& AImport, bool AAborted) {
  AImport.ImportProtocol << GetMsgText(AAborted ? 8955 : 8954) + u' ' + VMESIMPORT_NowText();
}

void TVClass_VMesImport::ProtocolPreview(TVClass_Table* /*ImportTable*/) {
  if ((FImportMode == VMesImportMesData_MesData || FImportMode == VMesImportMesData_Samples) && !VMESIMPORT_DataType(*this))
    return;
  VMESIMPORT_ProtocolHeader(*this);
  if (!ImportData) return;
  const bool generalData = FImportMode == VMesImportGenData_NewObjects || FImportMode == VMesImportGenData_UpdateObjects;
  const qint32 first = generalData ? 2 : MESPARAM_DATATYPE_ParameterStart;
  const TMesImportRecordTexts texts;
  for (qint32 r = 0; r < ImportData->GetRecordCount(); ++r)
    VMESIMPORT_ProtocolRecord(*this, *ImportData->GetRecord(r), r + 1, first, generalData, texts);
}

bool TVClass_VMesImport::ExecuteDataTypeImportData(TVClass_Table* ImportTable) {
  VMESIMPORT_ProtocolHeader(*this);
  const TVClass_MeasurementDataType* dataType = VMESIMPORT_DataType(*this);
  if (!ImportData || !dataType) return true;
  VMESIMPORT_RemoveStateColumns(*this);
  if (FSampleTableStructure) return VMESIMPORT_ExecuteSampleImport(*this, *dataType, ImportTable);
  // Some five lines a record: the protocol grows once, not by copies of itself.
  ImportProtocol.reserve(ImportProtocol.size() + 5 * qsizetype(ImportData->GetRecordCount()) + 1);
  bool built = false;
  const bool completed = VMESIMPORT_WriteBatches(*this, *dataType, CountNewRecords + CountUpdateRecords, [&built] {
    // The one batch is the table built before.
    return !std::exchange(built, true);
  });
  VMESIMPORT_ProtocolClose(*this, !completed);
  return completed;
}

bool VMESIMPORT_WriteBatches(TVClass_VMesImport& AImport, const TVClass_MeasurementDataType& ADataType,
                             qint32 AProgressMax, const std::function<bool()>& ANextBatch) {
  TVardokMeasurementDatabase mesDatabase(AImport.FDatabase);
  VDAction().Start(7123, AProgressMax);
  bool aborted = false;
  qint32 written = 0;
  // The records are numbered on from batch to batch.
  qint32 number = 0;
  const auto finish = [&] {
    VDAction().Stop();
    AImport.FDBData_Measurements->DBData_DataTypes()->UnloadMesdataDataTypes();
  };
  // The protocol's length after each written record's lines: the writer may hold new
  // records back, and the protocol of a failed write ends with the failing record.
  std::vector<std::pair<const TVClass_Record*, qsizetype>> protocolEnds;
  try {
    TMesRecordWriter writer(mesDatabase, ADataType, VMesImportRecordsPerTransaction);
    const TMesImportRecordTexts texts;
    try {
      while (!aborted && ANextBatch()) {
        // The batch before is written and committed: only this one's records can fail.
        protocolEnds.clear();
        TVClass_Table& data = *AImport.ImportData;
        for (qint32 r = 0; r < data.GetRecordCount(); ++r) {
          TVClass_Record& record = *data.GetRecord(r);
          VMESIMPORT_ProtocolRecord(AImport, record, ++number, MESPARAM_DATATYPE_ParameterStart, false, texts);
          const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(&record);
          const TRecordState state = record.GetRecordState();
          if (!info || !info->IsImported() || (state != trst_new && state != trst_update)) continue;
          DropInvalidValues(AImport, record);
          protocolEnds.emplace_back(&record, AImport.ImportProtocol.size());
          // A failing record rolls back alone; the writer commits the ones before it.
          writer.Write(record, state == trst_new ? tecmd_insert : tecmd_update, 0);
          VDAction().ActionTxt = texts.ProgressText(++written, VDAction().Max);
          if (GlobalAbortFlag) {
            aborted = true;
            break;
          }
        }
        // Nothing the writer holds back may point into the batch the next one replaces.
        writer.Commit();
      }
    } catch (...) {
      for (auto it = protocolEnds.rbegin(); writer.FailedRecord() && it != protocolEnds.rend(); ++it)
        if (it->first == writer.FailedRecord()) {
          AImport.ImportProtocol.resize(it->second);
          break;
        }
      throw;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return !aborted;
}
