// Data-sequence imports: column files, the UniPlot exchange format with its GeoVisual
// CPT variant, and the ROST file set of fluorescence soundings. The rows go into the
// version tables of the sequences and are merged into the value table at the end;
// nothing is written to the database here.

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/data_seq_import_filter.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_units.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

const QString kDepth = QStringLiteral("DEPTH");
const QString kValue = QStringLiteral("SNDVALUE");
// Series with this name carry text instead of numbers; ProcessLine recognises them by it.
const QString kTestName = QStringLiteral("TestName");
constexpr qint32 kMaxUniplotSeries = 128;
// Lies below real depths, so the maximum and "not deeper than the last" comparisons work before
// the first row without a special case.
constexpr double kNoPreviousDepth = -2147483647.0;

bool HasExponent(const QString& AText) { return AText.contains(u'E', Qt::CaseInsensitive); }

// "." decimal point, blanks around allowed; a text that is no finite number is none.
bool ReadDotNumber(const QString& AText, double& AValue) {
  bool ok = false;
  const double v = AText.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  AValue = v;
  return true;
}

// Negative values keep their sign, a zero stays an unsigned zero.
QString FormatFixed5(double AValue) { return StrFormatFloatFixed(AValue == 0 ? 0.0 : AValue, 5); }

// One import run of a filter into the version tables of one object.
class TDataSeqImportRun {
 public:
  // A run goes through fixed steps: Prepare, then for each line fill Columns and call ProcessLine,
  // then FinishReduction and Merge. Object and filter are only pointed to and must outlive the
  // run. The column list gets its full length here because callers assign to it by index.
  TDataSeqImportRun(TVClass_VardokObject* AObject, TVClass_DataSeqImportFilter* AFilter)
      : FObject(AObject), FFilter(AFilter) {
    FColumns.reserve(NumberSplitTextCount);
    for (int i = 0; i < NumberSplitTextCount; ++i) FColumns.append(QString());
    FDepthDecimals = 2;
    if (const TVClass_TableStructure* s = AObject->TABLES_FindDataStructure(11, false))
      if (const TVClass_FieldDef* f = s->FieldDefs()->FindFieldDef(kDepth))
        FDepthDecimals = f->GetNumericDisplayDecimals(FieldUnitSystemUnit, QString());
    FDecimalChar = AFilter->DecimalDelimiterC();
    if (FDecimalChar.isNull()) FDecimalChar = u'.';
  }

  // Prepares the target tables and the reduction state.
  void Prepare(TVClass_DataSeqImportFilter* ATargetFilter) {
    FFilter = ATargetFilter;
    FDecimalChar = FFilter->DecimalDelimiterC();
    if (FDecimalChar.isNull()) FDecimalChar = u'.';
    // This call gives every series its target table or its skip mark, so it must come before the
    // first row is written.
    FObject->DATASEQ_PrepareImport(FFilter);
    // Each window yields two rows, its minimum and its maximum. To thin out by the factor N it
    // therefore spans 2 * N lines: a reduction of 5 turns 10 lines into 2 rows.
    FWindow = 2 * std::max<qint32>(FFilter->UsedReduction, 1);
    FFilter->ResetReduction();
  }

  QStringList& Columns() { return FColumns; }
  // Empties the texts but keeps the list's length, on which the indexed assignments rely.
  void ClearColumns() {
    for (QString& c : FColumns) c.clear();
  }

  // Column c (1-based) as a number; AText gets the exponent form when there is one.
  bool ReadColumn(qint32 AColumn, double& AValue, QString& AText) const {
    AText.clear();
    if (AColumn < 1 || AColumn > FColumns.size()) return false;
    QString t = FColumns.at(AColumn - 1);
    while (!t.isEmpty() && t.front().unicode() <= 0x20) t.remove(0, 1);
    // Blank, "NaN" or a column outside the list means "no value" and not an error.
    if (t.isEmpty() || t == u"NaN") return false;
    t.replace(FDecimalChar, u'.');
    // A blank as alternative character stands for "none". With a comma set in either place, "3,25"
    // is read as 3.25.
    if (FFilter->AlternatDecChar != u' ') t.replace(FFilter->AlternatDecChar, u'.');
    if (!ReadDotNumber(t, AValue)) return false;
    // The original text is kept because fixed decimals would lose it: 1.5e-7 written with 4
    // decimals would become 0.0000.
    if (HasExponent(t)) AText = t.trimmed();
    return true;
  }

  QString LeftTrimmedColumn(qint32 AColumn) const {
    if (AColumn < 1 || AColumn > FColumns.size()) return QString();
    QString t = FColumns.at(AColumn - 1);
    while (!t.isEmpty() && t.front().unicode() <= 0x20) t.remove(0, 1);
    return t;
  }

  // Appends one row to the series' table.
  void Write(TVClass_DataSeqImportSerie* S, double ADepth, double AValue, const QString& AText, bool ANoValue,
             bool ATextRecord = false) {
    auto* table = static_cast<TVClass_Table*>(S->DataTable);
    if (!table) return;
    // Suppresses repeats at the depth of the previous row: a text always, a number only when its
    // value is the same too. 2.00/5.1 twice gives one row, 2.00/5.1 and 2.00/5.3 give two.
    // FirstWert guards the comparison while there is no previous row.
    if (!S->FirstWert && ADepth == S->PrevTiefe && (ATextRecord || (!ANoValue && AValue == S->PrevWert))) return;
    TVClass_Record* r = table->AppendRecord();
    r->RecordID = S->RecordCount++;
    r->SetRecordState(trst_update);
    // The stored depth has the series' offset taken off, while PrevTiefe below keeps the depth as
    // read, so the repeat test compares like with like.
    r->SetValue(table->FindFieldIndex(kDepth), StrFormatFloatFixed(ADepth - S->DepthOffset, FDepthDecimals));
    if (!ANoValue) {
      QString text = AText;
      if (!ATextRecord) {
        if (text.isEmpty()) text = StrFormatFloatFixed(AValue, S->Decimals());
        // Only numbers take over the file's decimal comma; a text record is stored unchanged. The
        // depth keeps its point, which GapMarker relies on when it reads it back.
        if (FDecimalChar == u',') text.replace(u'.', u',');
        S->PrevWert = AValue;
      }
      r->SetValue(table->FindFieldIndex(kValue), text);
    }
    S->PrevTiefe = ADepth;
  }

  // A valueless row x below the last row, when that row has a value; the marker's depth.
  double GapMarker(TVClass_DataSeqImportSerie* S, double X) {
    auto* table = static_cast<TVClass_Table*>(S->DataTable);
    if (!table || table->GetRecordCount() == 0) return kNoPreviousDepth;
    const TVClass_Record* last = table->GetRecord(table->GetRecordCount() - 1);
    // A row without a value already marks a gap, so consecutive missing values produce just one
    // marker.
    if (last->GetValue(table->FindFieldIndex(kValue)).isEmpty()) return kNoPreviousDepth;
    double depth = 0;
    if (!ReadDotNumber(last->GetValue(table->FindFieldIndex(kDepth)), depth)) return kNoPreviousDepth;
    // Write subtracts the offset again, so it is added here first. After a last row at 4.50, X =
    // 0.01 and no offset, the marker lies at 4.51.
    const double d = depth + S->DepthOffset + X;
    Write(S, d, 0, QString(), true);
    return d;
  }

  // Gap markers for every series that is imported; the deepest marker.
  double GapMarkers(double X) {
    double deepest = kNoPreviousDepth;
    for (qint32 i = 0; i < FFilter->SeriesCount(); ++i) {
      TVClass_DataSeqImportSerie* s = FFilter->ImportSeries()->Serie(i);
      if (!s->SkipImport) deepest = std::max(deepest, GapMarker(s, X));
    }
    return deepest;
  }

  // Ends a window by writing its extremes in order of depth: a minimum at 3.4 and a maximum at 3.1
  // are written maximum first. If all values were equal, both lie at the same depth and Write
  // drops the second.
  void Flush(TVClass_DataSeqImportSerie* S) {
    if (S->CurrentReduction == 1) {
      Write(S, S->MinST, S->MinS, QString(), false);
    } else if (S->MaxST <= S->MinST) {
      Write(S, S->MaxST, S->MaxS, QString(), false);
      Write(S, S->MinST, S->MinS, QString(), false);
    } else {
      Write(S, S->MinST, S->MinS, QString(), false);
      Write(S, S->MaxST, S->MaxS, QString(), false);
    }
    S->CurrentReduction = 0;
    // The start values lie far outside, so that the next value becomes both minimum and maximum of
    // the new window.
    S->MinS = 1.7e38;
    S->MaxS = -1.7e38;
  }

  // Processes the current columns as one data line; false when the depth is no number.
  bool ProcessLine(double* ADepth = nullptr) {
    double depth = 0;
    QString unused;
    if (!ReadColumn(FFilter->DepthColumn(), depth, unused)) return false;
    if (ADepth) *ADepth = depth;
    const bool reduce = FFilter->UsedReduction > 1;
    for (qint32 i = 0; i < FFilter->SeriesCount(); ++i) {
      TVClass_DataSeqImportSerie* s = FFilter->ImportSeries()->Serie(i);
      if (s->SkipImport) continue;
      // The column follows from the position among all series, so a skipped series still occupies
      // its own and does not shift the others.
      const qint32 column = FFilter->DataStart() + i;
      double v = 0;
      QString text;
      if (!ReadColumn(column, v, text)) {
        // A column that is no number is the normal case for the test name; for any other series it
        // is a gap.
        if (s->SeriesName() == kTestName) {
          Write(s, depth, 0, LeftTrimmedColumn(column), false, true);
          s->FirstWert = false;
        } else {
          GapMarker(s, 0.01);
        }
        continue;
      }
      if (!reduce) {
        Write(s, depth, v, text, false);
        s->FirstWert = false;
        continue;
      }
      ++s->CurrentReduction;
      if (v < s->MinS) {
        s->MinS = v;
        s->MinST = depth;
      }
      if (v > s->MaxS) {
        s->MaxS = v;
        s->MaxST = depth;
      }
      // The very first value is written at once, so the reduced curve begins where the measured
      // one does and not at the first extreme.
      if (s->FirstWert) {
        Write(s, depth, v, QString(), false);
        s->FirstWert = false;
      }
      // Kept for FinishReduction, because the last line of the data is rarely an extreme of its
      // window.
      s->LastWert = v;
      s->LastTiefe = depth;
      s->LastIstDa = true;
      if (s->CurrentReduction >= FWindow) Flush(s);
    }
    return true;
  }

  // The rest of a reduced run: open windows and the last value of every series.
  void FinishReduction() {
    if (FFilter->UsedReduction <= 1) return;
    for (qint32 i = 0; i < FFilter->SeriesCount(); ++i) {
      TVClass_DataSeqImportSerie* s = FFilter->ImportSeries()->Serie(i);
      if (s->SkipImport) continue;
      // The open window comes first and the last value after it, which keeps the depths ascending.
      // If the last value was itself the extreme just written, Write drops the repeat.
      if (s->CurrentReduction > 0) Flush(s);
      if (s->LastIstDa) Write(s, s->LastTiefe, s->LastWert, QString(), false);
    }
  }

  // A marker separates two stretches of a curve; behind the last value there is nothing to
  // separate, so the row goes.
  void RemoveTrailingGaps() {
    for (qint32 i = 0; i < FFilter->SeriesCount(); ++i) {
      TVClass_DataSeqImportSerie* s = FFilter->ImportSeries()->Serie(i);
      auto* table = static_cast<TVClass_Table*>(s->DataTable);
      if (s->SkipImport || !table || table->GetRecordCount() == 0) continue;
      const qint32 last = table->GetRecordCount() - 1;
      if (table->GetRecord(last)->GetValue(table->FindFieldIndex(kValue)).isEmpty()) table->DeleteRecord(last);
    }
  }

  void Merge(bool ADeleteEmpty) {
    // Empty sequences have to go before the summary table is rebuilt from the version tables, and
    // the calculated fields come last.
    if (ADeleteEmpty) FObject->DATASEQ_DeleteEmptySndTables();
    FObject->TTABS_UpdateSummaryTable(CatT_DataSequence);
    FObject->TABLES_CalculateUpdated();
  }

 private:
  TVClass_VardokObject* FObject;
  TVClass_DataSeqImportFilter* FFilter;
  QStringList FColumns;
  qint32 FDepthDecimals = 2;
  qint32 FWindow = 2;
  QChar FDecimalChar = u'.';
};

// Reads a whole column file in one go, before Prepare, which may already empty existing tables.
void ReadColumnFile(TVClass_VardokObject* AObject, TVClass_DataSeqImportFilter* AFilter) {
  const QString fileName = AFilter->ImportFileName;
  const QStringList lines = ReadTextFileLines(fileName);
  const bool csv = ExtractFileExtNoDot(fileName).compare(u"CSV", Qt::CaseInsensitive) == 0;
  TDataSeqImportRun run(AObject, AFilter);
  run.Prepare(AFilter);
  QChar decimal = AFilter->DecimalDelimiterC();
  if (decimal.isNull()) decimal = u'.';
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    StrSplitNumbers(line, decimal, run.Columns(), csv);
    // The result is not used on purpose of the format: heading and comment lines have no numeric
    // depth and simply produce no row.
    run.ProcessLine();
  }
  run.FinishReduction();
  // Only in this mode are empty sequences removed; the others leave them registered.
  if (AFilter->ImportDataSeqMode == idsqm_ErrorWhenExisting) AObject->DATASEQ_DeleteEmptySndTables();
  run.Merge(false);
}

bool KeyIsOneOf(const QString& AKey, std::initializer_list<const char16_t*> AKeys) {
  for (const char16_t* k : AKeys)
    if (AKey.compare(QString::fromUtf16(k), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void AddUniplotSeries(TVClass_DataSeqImportFilter* AFilter, const QString& AName, const QString& AFileName) {
  if (AName.isEmpty()) return;
  auto* s = AFilter->ImportSeries()->AddClassToCollection<TVClass_DataSeqImportSerie>();
  s->SetSeriesName(AName);
  s->SetDecimals(4);
  // Tested after adding, so 128 series are accepted and the 129th raises the error.
  if (AFilter->SeriesCount() > kMaxUniplotSeries)
    throw EVardokError::CreateResFmt(1787, {AFileName, kMaxUniplotSeries});
}

// The fixed-column field of a line, 1-based first character and width.
QString FixedColumn(const QString& ALine, qint32 AFirst, qint32 AWidth) {
  // Behind the end of the line the field is empty, and a line ending inside the field gives the
  // shorter rest.
  return AFirst - 1 < ALine.size() ? ALine.mid(AFirst - 1, AWidth) : QString();
}

// Works in two passes over the same lines. The header, up to "DATA TABLE", fills the series list;
// the rows after it are then cut into columns by fixed widths or, in the GeoVisual variant, behind
// a leading token.
void ReadUniplotFile(TVClass_VardokObject* AObject, TVClass_DataSeqImportFilter* ACaller) {
  const QString fileName = ACaller->ImportFileName;
  const QStringList lines = ReadTextFileLines(fileName);
  // A filter of its own takes the series found in the file, so the caller's series list stays as
  // it is. The run holds plain pointers to it, and it lives until the end of this function.
  auto filter = TVClass_DataSeqImportFilter::CreateRoot();
  filter->SetDescriptor(QStringLiteral("DUNIPLOT"));
  filter->SetDisplayName(GetMsgText(9140));
  filter->PrepareBasicUniplot();
  filter->SetSeriesCount(0);
  filter->ImportFileName = fileName;
  // A reduction of 1 keeps every line.
  filter->UsedReduction = 1;
  filter->AlternatDecChar = u',';

  bool marked = false, geoVisual = false, inDescription = false, dataFound = false;
  QString testName;
  qint32 dataLine = -1;
  for (qint32 i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (line.isEmpty()) continue;
    if (line.contains(u"UNIPLOT", Qt::CaseInsensitive) || line.contains(u"GEOVISUAL", Qt::CaseInsensitive))
      marked = true;
    if (marked && line == u"GeoVisual-Vardok CPT ASCII Export") geoVisual = true;
    if (line.contains(u"Test Name")) testName = line.mid(line.indexOf(u':') + 1).trimmed();
    if (line.contains(u"DATA TABLE")) {
      // The test name is added last, so its column lies behind those of the values; the index 2 +
      // seriesCount used further down depends on this.
      if (!testName.isEmpty() || geoVisual) AddUniplotSeries(filter.get(), kTestName, fileName);
      dataFound = true;
      dataLine = i;
      break;
    }
    if (line.contains(u"TABLE DESCRIPTION")) {
      inDescription = true;
      continue;
    }
    if (!inDescription || !marked) continue;
    if (!geoVisual) {
      const qsizetype colon = line.indexOf(u':');
      const QString key = (colon < 0 ? line : line.left(colon)).trimmed();
      // Record, depth and time columns have fixed places in the data table and are no series of
      // their own.
      if (key.isEmpty() || KeyIsOneOf(key, {u"COLUMN ID", u"REC", u"DEPTH", u"TIME"}) || colon < 0) continue;
      AddUniplotSeries(filter.get(), line.mid(colon + 1), fileName);
    } else {
      if (!line.contains(u'[') || !line.contains(u']')) continue;
      const QString key = line.left(11).trimmed();
      if (KeyIsOneOf(key, {u"COLUMN ID", u"REC", u"DEPTH", u"Test ID", u"TIME"})) continue;
      // The name runs from the 13th character up to the opening bracket; the unit in brackets is
      // not part of it.
      AddUniplotSeries(filter.get(), line.left(line.indexOf(u'[')).mid(12).trimmed(), fileName);
    }
  }
  filter->CheckUniplotParamDescription();

  if (dataFound) {
    // These settings have to be in place before Prepare, which decides by them which tables are
    // created, emptied or skipped.
    filter->SeriesNamePrefix = ACaller->SeriesNamePrefix;
    filter->ImportDataSeqMode = ACaller->ImportDataSeqMode;
    filter->ImportCurrentDesc = ACaller->ImportCurrentDesc;
    TDataSeqImportRun run(AObject, filter.get());
    run.Prepare(filter.get());
    const qint32 seriesCount = filter->SeriesCount();
    double lastDepth = kNoPreviousDepth;
    QStringList& columns = run.Columns();
    if (!geoVisual) {
      bool newBlock = false;
      for (qint32 i = dataLine + 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.contains(u"Test Name")) {
          testName = line.mid(line.indexOf(u':') + 1).trimmed();
          newBlock = true;
          continue;
        }
        double probe = 0;
        // A line without a number in its first five characters is a heading or a break; the next
        // accepted row then begins a new block.
        if (!ReadDotNumber(FixedColumn(line, 1, 5), probe)) {
          newBlock = true;
          continue;
        }
        run.ClearColumns();
        columns[0] = FixedColumn(line, 1, 5);
        columns[1] = FixedColumn(line, 6, 9);
        if (!columns[1].trimmed().isEmpty()) {
          columns[2] = FixedColumn(line, 15, 10);
          // The values start at character 25 and are 11 wide: 25 to 35 for the first series, 36 to
          // 46 for the second. The size test keeps a long series list inside the column list.
          for (qint32 k = 0; k < seriesCount && 3 + k < columns.size(); ++k)
            columns[3 + k] = FixedColumn(line, 11 * k + 25, 11);
        }
        // Overwrites the slice just cut for the last series, because the test name stands in a
        // heading and not in the row. With three series, the name being the third, this is index
        // 5.
        if (seriesCount > 0 && !testName.isEmpty() && filter->GetSeriesName(seriesCount - 1) == kTestName &&
            2 + seriesCount < columns.size())
          columns[2 + seriesCount] = testName;
        double depth = 0;
        QString unused;
        if (!run.ReadColumn(filter->DepthColumn(), depth, unused)) break;
        // Only growing depths are taken. If one test ended at 10.00 and the next starts at 9.50,
        // its lines are dropped until they pass 10.00.
        if (depth <= lastDepth) continue;
        if (newBlock) {
          // The markers interrupt the curves between two tests. They lie slightly below the last
          // rows, so the depth of the current line has to be compared once more.
          lastDepth = std::max(lastDepth, run.GapMarkers(0.001));
          newBlock = false;
          if (depth <= lastDepth) continue;
        }
        if (!run.ProcessLine()) break;
        lastDepth = depth;
      }
    } else {
      QString previousToken;
      bool first = true;
      // In this variant the rows begin five lines below the "DATA TABLE" line, and the first blank
      // line ends them.
      for (qint32 i = dataLine + 5; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty()) break;
        qsizetype end = 0;
        while (end < line.size() && !line.at(end).isSpace()) ++end;
        const QString token = line.left(end);
        // The first word of a row identifies its test; a change of it starts a new block.
        if (first || token != previousToken) lastDepth = std::max(lastDepth, run.GapMarkers(0.001));
        first = false;
        previousToken = token;
        // Columns are counted from the end of the first word, each 15 wide: two fixed ones, then
        // the values from offset 30.
        const QString rest = line.mid(end);
        run.ClearColumns();
        columns[0] = token;
        columns[1] = rest.mid(0, 15);
        if (!columns[1].trimmed().isEmpty()) {
          columns[2] = rest.mid(15, 15);
          for (qint32 k = 0; k < seriesCount && 3 + k < columns.size(); ++k) columns[3 + k] = rest.mid(15 * k + 30, 15);
        }
        // The last series is always the test name here, since the GeoVisual header adds it without
        // condition.
        if (seriesCount > 0 && 2 + seriesCount < columns.size()) columns[2 + seriesCount] = token;
        double depth = 0;
        QString unused;
        // A row without a depth is only passed over, whereas in the other layout it ends the
        // reading.
        if (!run.ReadColumn(filter->DepthColumn(), depth, unused) || depth <= lastDepth) continue;
        run.ProcessLine();
        lastDepth = depth;
      }
    }
    run.RemoveTrailingGaps();
    run.Merge(true);
  }
  if (!marked) throw EVardokError::CreateResFmt(1938, {QStringLiteral("UNIPLOT/GEOVISUAL")});
}

}  // namespace

// The ROST file set is recognised by the filter's descriptor; all other filters take the text
// import. A null filter does nothing.
void TVClass_VardokObject::DATASEQ_Import(TVClass_DataSeqImportFilter* ImportFilter) {
  if (!ImportFilter) return;
  if (ImportFilter->Descriptor().compare(u"ROSTSOND", Qt::CaseInsensitive) == 0)
    DATASEQ_ImportROST(ImportFilter);
  else
    DATASEQ_ImportASCII(ImportFilter);
}

// Links every import series to a version table or marks it as skipped. Missing structures or a
// name conflict raise an error before any table has been touched.
void TVClass_VardokObject::DATASEQ_PrepareImport(TVClass_DataSeqImportFilter* ImportFilter) {
  TVClass_DataSeqImportSeries* series = ImportFilter->ImportSeries();
  // Without a value table the rows would have nowhere to go.
  if (!TABLES_HasDataStructure(11, false) || !TABLES_HasDataStructure(10, false))
    throw EVardokError::CreateRes(1306);
  if (ImportFilter->ImportDataSeqMode == idsqm_UpdateCurrent) {
    // Only the first series goes into the current table, whose rows are cleared; further series of
    // the file are skipped.
    if (series->Count() == 0) ImportFilter->SetSeriesCount(1);
    TVClass_DataSeqImportSerie* s = series->Serie(0);
    TVClass_Table* table = DATASEQ_GetTable(ImportFilter->ImportCurrentDesc);
    if (!table) throw std::runtime_error("internal Error: 5A51/191109");
    s->ResetRuntimeParams();
    s->DataTable = table;
    table->ClearRecords();
    s->RecordCount = 1;
    for (qint32 i = 1; i < series->Count(); ++i) series->Serie(i)->SkipImport = true;
    return;
  }
  qint32 pardesc = -1;
  if (ImportFilter->IsUniPlot())
    if (const TVClass_TableStructure* reg = TABLES_FindDataStructure(10, false))
      pardesc = reg->FieldDefs()->FindFieldIndex(QStringLiteral("PARDESC"));

  // All names are checked before the loop below creates or empties anything, so a conflict leaves
  // the object unchanged and the message lists every name concerned.
  QStringList existing;
  for (qint32 i = 0; i < series->Count(); ++i) {
    const QString name = ImportFilter->BuildSeriesName(series->Serie(i));
    if (DATASEQ_IsRegistered(name)) existing.append(name);
  }
  if (!existing.isEmpty() && ImportFilter->ImportDataSeqMode == idsqm_ErrorWhenExisting)
    throw EVardokError::CreateResFmt(5601, {StrJoinNonEmpty(existing, QStringLiteral(","))});

  for (qint32 i = 0; i < series->Count(); ++i) {
    TVClass_DataSeqImportSerie* s = series->Serie(i);
    // The description was read from the file header and is carried across the reset by hand.
    const QString description = s->UniplotParamDescription;
    s->ResetRuntimeParams();
    s->UniplotParamDescription = description;
    s->SkipImport = false;
    const QString name = ImportFilter->BuildSeriesName(s);
    QString desc;
    TVClass_Table* table = nullptr;
    if (DATASEQ_IsRegistered(name, desc)) {
      table = DATASEQ_GetTable(desc);
      if (!table) table = DATASEQ_CreateDataTable(desc, name);
      if (ImportFilter->ImportDataSeqMode == idsqm_OverwriteExisting) {
        if (table) table->ClearRecords();
        // The register row is marked as changed as well, although only the values of the sequence
        // are replaced.
        if (TVClass_Record* r = DATASEQ_ReturnSndRegRecord(desc)) r->SetRecordState(trst_update);
      } else {
        // Existing sequences keep their data. In the error mode this is still reached when two
        // series of one file share a name: the second finds the first already registered.
        s->SkipImport = true;
      }
    } else {
      desc = CATTABS_GetNewVersionDescriptor(CatT_DataSequence);
      table = DATASEQ_CreateDataTable(desc, name);
    }
    s->DataTable = table;
    // Record numbers start at 1 for each series, and Write counts on from here.
    s->RecordCount = 1;
    if (pardesc >= 0 && !s->SkipImport)
      if (TVClass_Record* r = DATASEQ_ReturnSndRegRecord(desc)) r->SetValue(pardesc, s->UniplotParamDescription);
  }
}

// Errors are wrapped with the file name. A UniPlot failure is wrapped twice, with message 1686
// inside and 2082 outside.
void TVClass_VardokObject::DATASEQ_ImportASCII(TVClass_DataSeqImportFilter* ImpFilter) {
  try {
    if (ImpFilter->IsUniPlot()) {
      try {
        ReadUniplotFile(this, ImpFilter);
      } catch (const std::exception& e) {
        RaiseWrappedErrorRes(e, 2, 1686, {ImpFilter->ImportFileName});
      }
    } else {
      ReadColumnFile(this, ImpFilter);
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 2082, {ImpFilter->ImportFileName});
  }
}

// ---- ROST ------------------------------------------------------------------------------

namespace {

QString RostName(quint16 AMessage) { return GetMsgText(AMessage); }

// The basis is part of the name with one decimal, for example "+ (0.5)" behind the text. Bases
// such as 0.51 and 0.54 therefore share a name, and DATASEQ_CreateNew refuses the second.
QString WVName(bool APositive, double ABasis) {
  return RostName(9096) + (APositive ? QStringLiteral("+ (") : QStringLiteral("- (")) +
         StrFormatFloatFixed(ABasis, 1) + u')';
}

double StrictNumber(const QString& AText) { return StrParseFloatStrict(AText.trimmed()); }

qint32 StrictInteger(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(AText.trimmed()));
  return v;
}

QStringList RostLines(const QString& AFileName) { return ReadTextFileLines(AFileName); }

// A row beyond the end raises an error, since the tables no longer match; an unreadable value
// counts as 0.
double RecordValue(const TVClass_Table* ATable, qint32 AIndex) {
  if (!ATable || AIndex >= ATable->GetRecordCount()) throw std::runtime_error(GetMsgText(2649).toStdString());
  double v = 0;
  if (!ReadDotNumber(ATable->GetRecord(AIndex)->GetValue(ATable->FindFieldIndex(kValue)), v)) v = 0;
  return v;
}

void AppendSequenceRow(TVClass_Table* ATable, const QString& ADepth, double AValue) {
  TVClass_Record* r = ATable->AppendObjectRecord();
  r->SetValue(ATable->FindFieldIndex(kDepth), ADepth);
  r->SetValue(ATable->FindFieldIndex(kValue), FormatFixed5(AValue));
}

void AppendWVPair(TVClass_Table* APositive, TVClass_Table* ANegative, const QString& ADepth, double AWV) {
  AppendSequenceRow(APositive, ADepth, AWV);
  // Zero is handled apart, because negating it would give a negative zero.
  AppendSequenceRow(ANegative, ADepth, AWV == 0 ? 0.0 : -AWV);
}

}  // namespace

// Tests the first channel only; DATASEQ_ChangeRostBasis itself insists on all five tables.
bool TVClass_VardokObject::DATASEQ_CanChangeRostBasis() const { return DATASEQ_IsRegistered(RostName(9092)); }

// Reads four files that share one base name and differ in extension. The variable current follows
// the file being read, so that a wrapped error names the right one.
void TVClass_VardokObject::DATASEQ_ImportROST(TVClass_DataSeqImportFilter* ImpFilter) {
  const QString mainFile = ImpFilter->ImportFileName;
  QString current = mainFile;
  try {
    // Main file: the measured reference area and the channel boundaries.
    const QStringList main = RostLines(current);
    // The area stands in the tenth line, before the first comma.
    const QString areaLine = main.size() >= 10 ? main.at(9) : QString();
    const double measuredArea = StrictNumber(areaLine.left(areaLine.indexOf(u',') < 0 ? areaLine.size()
                                                                                         : areaLine.indexOf(u',')));
    qint32 b[3] = {0, 0, 0};
    // The fifteenth line holds up to three channel boundaries; those missing or blank stay 0.
    if (main.size() >= 15) {
      const QStringList parts = main.at(14).split(u',');
      for (int k = 0; k < 3 && k < parts.size(); ++k)
        if (!parts.at(k).trimmed().isEmpty()) b[k] = StrictInteger(parts.at(k));
    }

    // Reference emitter waveform: the channel areas.
    current = ChangeFileExtension(mainFile, QStringLiteral(".PST"));
    double s[4] = {0, 0, 0, 0};
    for (const QString& line : RostLines(current)) {
      if (line.trimmed().isEmpty()) continue;
      const qsizetype blank = line.indexOf(u' ');
      const qint32 index = StrictInteger(blank < 0 ? line : line.left(blank));
      double v = 0;
      if (blank < 0 || !ReadDotNumber(line.mid(blank + 1), v)) continue;
      if (index <= b[0]) s[0] += v;
      if (index <= b[1]) s[1] += v;
      if (index <= b[2]) s[2] += v;
      s[3] += v;
    }
    const double total = s[3];
    const double calculatedArea = 2000.0 * total;
    // Cross-checks the two files: a sum of 50 gives an area of 100000 and a tolerance of 0.1001,
    // so 100000.05 passes and 100000.2 raises the error.
    if (std::fabs(measuredArea - calculatedArea) > 0.1 + 1e-9 * std::fabs(calculatedArea))
      throw EVardokError::CreateResFmt(2644, {StrFormatFloatDot(calculatedArea), StrFormatFloatDot(measuredArea)});

    // Total intensity per depth.
    current = ChangeFileExtension(mainFile, QStringLiteral(".AVD"));
    const QStringList avd = RostLines(current);
    TVClass_Table* totalTable = DATASEQ_CreateNew(RostName(9097));
    // The first line is a heading. Of each other line only the first 20 characters count, the
    // depth up to the first blank and the value behind it.
    for (qint32 i = 1; i < avd.size(); ++i) {
      const QString head = avd.at(i).left(20);
      const qsizetype blank = head.indexOf(u' ');
      const QString depth = blank < 0 ? head : head.left(blank);
      const double value = StrictNumber(blank < 0 ? QString() : head.mid(blank + 1));
      // Stored as a percentage of the reference area: 5000 with an area of 100000 gives 5.
      if (totalTable) AppendSequenceRow(totalTable, depth, value / calculatedArea * 100.0);
    }

    // Waveforms per depth: four channels and the WV pair.
    current = ChangeFileExtension(mainFile, QStringLiteral(".FVD"));
    // The filter keeps this file name after the import; the main file's name survives only in
    // mainFile.
    ImpFilter->ImportFileName = current;
    const QStringList fvd = RostLines(current);
    TVClass_Table* channels[4];
    const quint16 names[4] = {9092, 9093, 9094, 9095};
    for (int k = 0; k < 4; ++k) channels[k] = DATASEQ_CreateNew(RostName(names[k]));
    TVClass_Table* wvPlus = DATASEQ_CreateNew(WVName(true, ImpFilter->RostBaseLine));
    TVClass_Table* wvMinus = DATASEQ_CreateNew(WVName(false, ImpFilter->RostBaseLine));
    if (!totalTable || !wvPlus || !wvMinus || !channels[0] || !channels[1] || !channels[2] || !channels[3])
      throw EVardokError::CreateRes(1306);
    // 1-based positions of the number list: the first channel starts behind the depth.
    qint32 first[4], count[4];
    // Boundaries 60, 120 and 200 give the counts 31, 30, 40 and 50 and the first positions 2, 33,
    // 63 and 103. The channels follow each other without gap or overlap.
    first[0] = 2;
    count[0] = b[0] / 2 + 1;
    count[1] = (b[1] - b[0]) / 2;
    count[2] = (b[2] - b[1]) / 2;
    count[3] = (300 - b[2]) / 2;
    for (int k = 1; k < 4; ++k) first[k] = first[k - 1] + count[k - 1];
    QStringList numbers;
    qint32 row = 0;
    for (qint32 i = 1; i < fvd.size(); ++i) {
      if (fvd.at(i).trimmed().isEmpty()) continue;
      StrSplitNumbers(fvd.at(i), u'.', numbers, false);
      const QString depth = numbers.value(0);
      double c[4];
      for (int k = 0; k < 4; ++k) {
        double sum = 0;
        for (qint32 p = first[k]; p < first[k] + count[k]; ++p) {
          // Positions are 1-based and the list 0-based. Beyond its end the text is empty, and
          // results that are not finite are left out of the sum.
          const double v = StrParseFloat(numbers.value(p - 1));
          if (std::isfinite(v)) sum += v;
        }
        c[k] = sum / total * 100.0;
        AppendSequenceRow(channels[k], depth, c[k]);
      }
      // Rows of the two files are paired by their order, not by depth. Hence row advances only for
      // lines that were used, and a total table that is too short raises an error.
      const double m = RecordValue(totalTable, row);
      // Below the base line the ratio is set to 0. Otherwise channels of 10, 20, 40 and 50 with a
      // total of 100 give (40 + 50 - 20 - 10) / 100 = 0.6, stored as 0.6 and -0.6.
      const double wv = m < ImpFilter->RostBaseLine ? 0.0 : (c[2] + c[3] - c[1] - c[0]) / m;
      AppendWVPair(wvPlus, wvMinus, depth, wv);
      ++row;
    }
    DATASEQ_DeleteEmptySndTables();
    TTABS_UpdateSummaryTable(CatT_DataSequence);
    TABLES_CalculateUpdated();
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1629, {current});
  }
}

// Computes a further WV pair from the stored sequences, without the files. Pairs for other bases
// stay, as the basis is part of their names.
void TVClass_VardokObject::DATASEQ_ChangeRostBasis(double NewBasis) {
  const quint16 names[5] = {9092, 9093, 9094, 9095, 9097};
  TVClass_Table* tables[5];
  for (int k = 0; k < 5; ++k) {
    tables[k] = DATASEQ_FindTableByName(RostName(names[k]));
    // All five sources are found before the new pair is created, so a missing one leaves no empty
    // sequences behind.
    if (!tables[k]) throw EVardokError::CreateResFmt(2648, {RostName(names[k])});
  }
  TVClass_Table* wvPlus = DATASEQ_CreateNew(WVName(true, NewBasis));
  TVClass_Table* wvMinus = DATASEQ_CreateNew(WVName(false, NewBasis));
  if (!wvPlus || !wvMinus) throw EVardokError::CreateRes(1306);
  const TVClass_Table* total = tables[4];
  for (qint32 i = 0; i < total->GetRecordCount(); ++i) {
    // The total table sets the rows, and the channels are read at the same index; a shorter
    // channel raises an error in RecordValue.
    const double m = RecordValue(total, i);
    double wv = 0;
    if (m >= NewBasis)
      wv = (RecordValue(tables[2], i) + RecordValue(tables[3], i) - RecordValue(tables[1], i) -
            RecordValue(tables[0], i)) /
           m;
    AppendWVPair(wvPlus, wvMinus, total->GetRecord(i)->GetValue(total->FindFieldIndex(kDepth)), wv);
  }
  TTABS_UpdateSummaryTable(CatT_DataSequence);
  TABLES_CalculateUpdated();
}
