/*
 * Fits the values of a master series on several source series by multiple linear regression and
 * passes the results on as drawn points, confidence bands, coefficients and text values.
 * CalcRegression drives a run: it checks the links, loads the master's points into FWork, lets
 * each link merge its series, shifts the times to start at zero, then calls CalcPairResults for
 * the fit of each single source and CalcModel for the joint fit. FWork is the shared state:
 * columns 0, 1 and 2 are time, master value and sample id, and a link finds its own column through
 * FRegrTableFieldIndex. The warning list collects errors and writes logs under a file prefix that
 * must be set before the run starts.
 */
#include "graphics/timelines/regression/time_line_regression.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "framework/config/vardok_config.h"
#include "core/date_order.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/charts/calclines/regression_text_results.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/timelines/regression/curve_visual_results.h"
#include "graphics/timelines/regression/regression.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_data.h"

VARDOK_IMPLEMENT_CLASS(TVClass_RegressionWarning, TV_Vardok, 1130,
                       {1, "ErrorType", "TV_PropertyByte"},
                       {2, "Description", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionWarningList, TV_Vardok, 1131,
                       {0, "RegressionWarning", "TVClass_RegressionWarning"})
VARDOK_IMPLEMENT_CLASS(TVClass_RegressionLogOptions, TV_Vardok, 1211,
                       {1, "LogFolder", "TV_PropertyString"},
                       {2, "LogMissingInfluencingParam", "TV_PropertyBoolean"},
                       {3, "LogMergedInfluencingParams", "TV_PropertyBoolean"},
                       {4, "LogUsedInputValues", "TV_PropertyBoolean"},
                       {5, "LogWarnings", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineRegression, TV_Vardok, 1127,
                       {2, "RegressionMasterSource", "TVClass_TimeLineSourceLink"},
                       {3, "RegressionSources", "TVClass_TimeLineSourceLinks"},
                       {4, "CurveVisualResults", "TVClass_CurveVisualResults"},
                       {5, "RegressionTextResults", "TVClass_RegressionTextResults"},
                       {7, "UseDetailProtocol", "TV_PropertyBoolean"},
                       {8, "RegressionLogOptions", "TVClass_RegressionLogOptions"})

namespace {

// Stands for a value that is not there: a cleared result, an unset source column, a band side that
// is not shown.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QString DatumField = QStringLiteral("DATUM");

void AddNumericField(TVClass_Table* ATable, const QString& AName) {
  ATable->FieldDefs()->AddField(AName, QStringLiteral("N"), 20, 0);
}

// Creates the file empty when it does not exist yet; an existing file is kept.
void TouchFile(const QString& AFileName) {
  QFile f(AFileName);
  if (f.open(QIODevice::Append)) f.close();
}

// 0.123456 becomes 1234.56, then 1235, then 0.1235; NaN stays NaN.
double Round4(double AValue) { return std::round(AValue * 1e4) / 1e4; }

// A row's sample id as its whole-number cell reads it: 0 unless a whole 32-bit number.
qint32 SampleIdOf(const TWorkColumns& AWork, size_t ARow) {
  if (!AWork.IsSet(2) || ARow >= AWork.RowCount()) return 0;
  const double v = AWork.Fields[2][ARow];
  // The range test comes before the cast because converting a double outside the integer's range
  // is undefined. 17.0 gives 17; 17.5 and 3e9 give 0.
  return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= 2147483647.0 ? qint32(v) : 0;
}

// A row of the regression's drawn points as SetDrawnPoints leaves it: the state property
// alone (read), no id, mark or attachment, and the time and value of a point, which go
// to ATime and AValue.
bool IsDrawnPointRow(const TVClass_Record& ARow, const TVClass_TableData& ARows, TMEMClass_RecordValue*& ATime,
                     TMEMClass_RecordValue*& AValue) {
  // Count is tested before At(0) is read, and ValueCount must be 2 before the two values below are
  // taken by position.
  if (ARow.ParentVardok != &ARows || ARow.Count() != 1 || !ARow.At(0)->IsProperty() || ARow.GetObject(2) != ARow.At(0) ||
      ARow.GetRecordState() != trst_read || ARow.RecordID != 0 || ARow.RecordSelected ||
      ARow.RecordLockType != rlockt_None || ARow.RecordReadOnlyType != rroyt_NotCalculated || ARow.VardokTag ||
      ARow.ValueCount() != 2)
    return false;
  TMEMClass_RecordValue* time = ARow.MEMValues.begin()[0];
  TMEMClass_RecordValue* value = ARow.MEMValues.begin()[1];
  // The order counts as well: a row holding the value before the time is refused, and
  // SetDrawnPoints then makes it anew.
  if (time->FieldIndex() != tlp_Time || value->FieldIndex() != tlp_Value || time->MesValExt || value->MesValExt) return false;
  // The outputs are set only on success, so a caller must not use them after false.
  ATime = time;
  AValue = value;
  return true;
}

// ARows becomes ACount rows, row i as new and then given the time and value APoint(i)
// returns, with tlp_Decimals. A recalculation keeps the rows that are drawn points still
// and gives them their new values in place (into the values found there, as
// SetValueReal would find them); only the rows by which the count differs, and any row
// changed otherwise meanwhile (with those after it), are freed or made.
template <class TPoint>
void SetDrawnPoints(TVClass_TableData& ARows, qint32 ACount, TPoint APoint) {
  // Counts the leading rows that can be reused. With 5 rows, 7 points and the third row changed,
  // kept ends at 2, three rows are freed and five are made.
  qint32 kept = 0;
  const qint32 reusable = std::min(ARows.RecordCount(), ACount);
  TMEMClass_RecordValue *time = nullptr, *value = nullptr;
  while (kept < reusable) {
    TVClass_Record* row = ARows.Record(kept);
    if (!IsDrawnPointRow(*row, ARows, time, value)) break;
    // IsDrawnPointRow does not look at SortID, so it is set again here, counting from 1.
    row->SortID = kept + 1;
    const auto [t, v] = APoint(kept);
    time->Value.SetFixed(t, tlp_Decimals);
    value->Value.SetFixed(v, tlp_Decimals);
    ++kept;
  }
  // Rows are freed from the end, which leaves the indexes of the kept rows as they are; with
  // nothing kept the table is emptied in one call.
  if (kept == 0)
    ARows.ClearRecords();
  else
    while (ARows.RecordCount() > kept) ARows.AtFree(ARows.RecordCount() - 1);
  ARows.ReserveRecords(ACount);
  for (qint32 i = kept; i < ACount; ++i) {
    TVClass_Record* row = ARows.AppendRecord();
    const auto [t, v] = APoint(i);
    row->SetValueReal(tlp_Time, t, tlp_Decimals);
    row->SetValueReal(tlp_Value, v, tlp_Decimals);
  }
}

QString ValueText(const QString& ALabel, double AValue) {
  return ALabel + QStringLiteral(" = ") + StrFormatFloatShort(AValue);
}

}  // namespace

QString RegressionLogRoot() {
  const QString pd = VardokConfig ? VardokConfig->ConfigSystem()->ProgramDataFolder() : QString();
  return IncludeTrailingPathDelimiter(pd) + QStringLiteral("REGRESSIONLOGS/");
}

// FTValues keeps its length and only its elements become NaN; CalcModel sets the length anew from
// the number of variables.
void TRegresionTextResultValues::Clear() {
  FRSquare = FRSquareAdj = FFStatistic = FPValue = NaN;
  std::fill(FTValues.begin(), FTValues.end(), NaN);
}

// ---- Warnings ---------------------------------------------------------------------------

void TVClass_RegressionWarning::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetErrorType(ret_unknown);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_RegressionWarningList::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_RegressionWarning::StaticClass());
}

void TVClass_RegressionWarningList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_RegressionWarning::StaticClass();
}

// Takes the prefix from ALogOptions, so CheckGenerateLogFileName must have run before. An empty
// name switches its log off in the methods below, which is why the names are cleared first; with
// null options every log stays off.
void TVClass_RegressionWarningList::InitNewCalulation(const TVClass_RegressionLogOptions* ALogOptions) {
  FreeAll();
  FWarningsLogName.clear();
  FMatchLogName.clear();
  FInputLogName.clear();
  FInvolveLogName.clear();
  if (!ALogOptions) return;
  const QString prefix = ALogOptions->FLogFileName;
  if (ALogOptions->CanLogWarnigns()) {
    FWarningsLogName = prefix + QStringLiteral("_Warnings.txt");
    TouchFile(FWarningsLogName);
  }
  if (ALogOptions->CanLogParamEvents()) {
    FMatchLogName = prefix + QStringLiteral("_MergeResults.txt");
    TouchFile(FMatchLogName);
  }
  if (ALogOptions->CanLogInputValues()) {
    // These two files are not created in advance; they are written when a table is saved under
    // their name.
    FInputLogName = prefix + QStringLiteral("_InputValues.csv");
    FInvolveLogName = prefix + QStringLiteral("_InvolvedMeasures.txt");
  }
}

// The entry joins the list even when no log file is set, so ErrorText reports it either way.
void TVClass_RegressionWarningList::AddError(TRegressionWarningType AErrorType, const QString& ADescription) {
  auto* w = AddClassToCollection<TVClass_RegressionWarning>();
  w->SetErrorType(AErrorType);
  w->SetDescription(ADescription);
  if (!FWarningsLogName.isEmpty()) AppendLineToFile(FWarningsLogName, ADescription);
}

// Goes to the log only: the message does not become a list entry and does not appear in ErrorText.
void TVClass_RegressionWarningList::AddPreProcessMessage(const QString& AMessage) const {
  if (!FMatchLogName.isEmpty()) AppendLineToFile(FMatchLogName, AMessage);
}

void TVClass_RegressionWarningList::LogInputValues(const TVClass_Table* ATable) const {
  if (!FInputLogName.isEmpty() && ATable) ATable->SaveToSimpleCSV(FInputLogName, meh_Shortname, QString());
}

void TVClass_RegressionWarningList::LogInvolvedMeasures(const TVClass_Table* ATable) const {
  if (FInvolveLogName.isEmpty() || !ATable) return;
  // Works on a copy because the transformation changes the times in the table itself, and the
  // caller's table has to keep them as numbers.
  auto copy = ATable->CreateRootClassCopy();
  auto* table = dynamic_cast<TVClass_Table*>(copy.get());
  if (!table) return;
  if (TVClass_TableData* data = table->GetTableData()) data->TransformFieldValues(0, vtt_RealToDateTime);
  table->SaveToSimpleCSV(FInvolveLogName, meh_Shortname, QString());
}

// Each description ends with a line break, the last one too; an empty list gives an empty string.
QString TVClass_RegressionWarningList::ErrorText() const {
  QString text;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_RegressionWarning* w = Warning(i)) text += w->Description() + QStringLiteral("\r\n");
  return text;
}

// ---- Log options ------------------------------------------------------------------------

void TVClass_RegressionLogOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // Properties 2 to 5 are the four log switches, on by default. The folder gets no default, and
  // without one CanLog returns false.
  for (qint32 i = 2; i <= 5; ++i)
    if (InitProperty<TV_PropertyByte>(i)) SetPVBoolean(i, true);
}

QString TVClass_RegressionLogOptions::GetUserClassName() const { return GetMsgText(6634); }

// Accepts only a folder below RegressionLogRoot and returns it with a trailing delimiter, or an
// empty string when it is refused. "a\b" becomes the root plus "a/b"; "..\b" and "C:\b" give the
// empty string.
QString TVClass_RegressionLogOptions::ResolvedLogFolder() const {
  const QString folder = LogFolder().trimmed();
  // The leading backslash is tested separately because isAbsolutePath does not count it as
  // absolute on every platform.
  if (folder.isEmpty() || QDir::isAbsolutePath(folder) || folder.startsWith(QLatin1Char('\\'))) return QString();
  // Catches drive-relative paths such as "C:logs", which are not absolute.
  if (folder.contains(QLatin1Char(':'))) return QString();
  // Backslashes are turned into slashes before the split, so ".." is found behind either
  // separator. Whole parts are compared: "a..b" is still a valid name.
  const QStringList parts = QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  if (parts.contains(QStringLiteral(".."))) return QString();
  const QString path = RegressionLogRoot() + parts.join(QLatin1Char('/'));
  // A missing folder is refused rather than created.
  return QFileInfo(path).isDir() ? IncludeTrailingPathDelimiter(path) : QString();
}

// True only below a regression with the detail protocol on, with a usable folder and at least one
// switch set. The folder is looked up on disk at each call, so the answer can change between
// calls.
bool TVClass_RegressionLogOptions::CanLog() const {
  const auto* regression = dynamic_cast<const TVClass_VDTimeLineRegression*>(GetParentClass(TVClass_VDTimeLineRegression::StaticClass()));
  if (!regression || !regression->UseDetailProtocol()) return false;
  if (ResolvedLogFolder().isEmpty()) return false;
  return LogMissingInfluencingParam() || LogMergedInfluencingParams() || LogUsedInputValues() || LogWarnings();
}

void TVClass_RegressionLogOptions::CheckGenerateLogFileName(bool CheckNeeded) {
  const QString folder = ResolvedLogFolder();
  // CalcRegression passes UseDetailProtocol here, so an unusable folder stops a run by exception
  // only when a detailed protocol is wanted.
  if (CheckNeeded && folder.isEmpty()) throw EVardokError::CreateResFmt(8212, {LogFolder()});
  // Cleared before the CanLog test, so that a run without logs does not go on with the prefix of
  // an earlier one.
  FLogFileName.clear();
  if (!CanLog()) return;
  const QDateTime now = QDateTime::currentDateTime();
  // The time is written with dots because Windows file names cannot contain colons.
  const QString base = folder + QStringLiteral("LOG_") + now.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral(" (") + now.toString(QStringLiteral("hh.mm.ss")) + QLatin1Char(')');
  // A rerun within the same second gets its own files instead of emptying the earlier ones.
  auto used = [](const QString& APrefix) {
    // These endings must match the ones InitNewCalulation appends; a log kind missing from this
    // list could run into a file of an earlier run.
    for (const char* ending : {"_Warnings.txt", "_MergeResults.txt", "_InputValues.csv", "_InvolvedMeasures.txt"})
      if (QFileInfo::exists(APrefix + QLatin1String(ending))) return true;
    return false;
  };
  FLogFileName = base;
  // The first clash gives "_2", the next "_3", until none of the four files exists under the
  // prefix.
  for (qint32 n = 2; used(FLogFileName); ++n) FLogFileName = base + QLatin1Char('_') + QString::number(n);
}

// ---- The regression ---------------------------------------------------------------------

void TVClass_VDTimeLineRegression::InitProperties() {
  inherited::InitProperties();
  if (InitVardokClass<TVClass_TimeLineSourceLink>(2)) RegressionMasterSource()->SetHelpClassID(8657);
  InitVardokClass<TVClass_TimeLineSourceLinks>(3);
  InitVardokClass<TVClass_CurveVisualResults>(4);
  InitVardokClass<TVClass_RegressionTextResults>(5);
  InitProperty<TV_PropertyByte>(7);
  InitVardokClass<TVClass_RegressionLogOptions>(8);
}

void TVClass_VDTimeLineRegression::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // BuildWorkStructures replaces both tables at each calculation, while the warning list made here
  // is kept and only emptied.
  FRegrWorkTable = TVClass_Table::CreateRoot();
  FReportTable = TVClass_Table::CreateRoot();
  FRegressionLOG = TVClass_RegressionWarningList::CreateRoot();
}

void TVClass_VDTimeLineRegression::FreeRuntimeData() {
  FPairResults.reset();
  FRegrWorkTable.reset();
  FWork = {};
  // Marks the table copy as up to date, so RegrWorkTable returns null directly instead of trying
  // to fill a table that is gone.
  FWorkTableFilled = true;
  FReportTable.reset();
  FRegressionLOG.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_VDTimeLineRegression::GetUserClassName() const { return GetMsgText(8538); }

TVClass_TimeLineSourceLink* TVClass_VDTimeLineRegression::RegressionMasterSource() const {
  return GetObjectAs<TVClass_TimeLineSourceLink>(2);
}
TVClass_TimeLineSourceLinks* TVClass_VDTimeLineRegression::RegressionSources() const {
  return GetObjectAs<TVClass_TimeLineSourceLinks>(3);
}
TVClass_CurveVisualResults* TVClass_VDTimeLineRegression::CurveVisualResults() const {
  return GetObjectAs<TVClass_CurveVisualResults>(4);
}

TVClass_RegressionTextResults* TVClass_VDTimeLineRegression::RegressionTextResults() const {
  return GetObjectAs<TVClass_RegressionTextResults>(5);
}

// Null when the regression does not sit below a series; callers test for it.
TVClass_VDTimeLineSerie* TVClass_VDTimeLineRegression::ParentSerie() const {
  return dynamic_cast<TVClass_VDTimeLineSerie*>(GetParentClass(TVClass_VDTimeLineSerie::StaticClass()));
}

// Decides whether sample ids are read at all: they are needed for the events and for the detail
// protocol.
bool TVClass_VDTimeLineRegression::RegressionEventsEnabled() const {
  return GraphicRaisesRegressionEvents(this) || UseDetailProtocol();
}

// Passes the time range of the own series on to every source series. The flag is copied even when
// it is off, so switching the range off reaches the sources too.
void TVClass_VDTimeLineRegression::SetDependentSeriesTimeRanges() {
  const TVClass_VDTimeLineSerie* own = ParentSerie();
  if (!own) return;
  for (qint32 i = 0; i < RegressionSources()->Count(); ++i) {
    const TVClass_TimeLineSourceLink* link = RegressionSources()->Link(i);
    TVClass_VDTimeLineSerie* source = link ? link->SourceSerie() : nullptr;
    if (!source) continue;
    source->FUseRegressionTimeRange = own->TimeRange()->UseTimeRange();
    source->FRegressionTimeRange->AssignClass(own->TimeRange());
  }
}

// -1 stands for a missing link, series or data source.
qint32 TVClass_VDTimeLineRegression::DestDataSourceType() const {
  const TVClass_TimeLineSourceLink* link = RegressionMasterSource();
  const TVClass_VDTimeLineSerie* master = link ? link->SourceSerie() : nullptr;
  return master && master->DataSource() ? qint32(master->DataSource()->DataSourceType()) : -1;
}

// CalcRegression does not call this, so a run that stops early leaves earlier results in place
// unless the caller has cleared them.
void TVClass_VDTimeLineRegression::ClearGraphicResults() {
  FRegrResult_KonstCoeff = NaN;
  FRegrTextResultValues.Clear();
  CurveVisualResults()->ClearDisplays();
  RegressionTextResults()->ClearDisplays();
  for (qint32 i = 0; i < RegressionSources()->Count(); ++i)
    if (TVClass_TimeLineSourceLink* link = RegressionSources()->Link(i)) link->ClearFitCurveCoeff();
}

void TVClass_VDTimeLineRegression::BuildWorkStructures() {
  const QString master = RegressionMasterSource()->GetUserClassName();
  // A new table object for each calculation: a pointer taken from RegrWorkTable must not be held
  // across runs.
  FRegrWorkTable = TVClass_Table::CreateRoot();
  AddNumericField(FRegrWorkTable.get(), DatumField);
  AddNumericField(FRegrWorkTable.get(), master);
  AddNumericField(FRegrWorkTable.get(), QStringLiteral("SMPID"));
  // Matches the order of the AddNumericField calls above, where the master is the second field.
  RegressionMasterSource()->FRegrTableFieldIndex = 1;
  // The links attach after the three fixed fields, because indexes 0 to 2 are used as constants
  // throughout the calculation.
  RegressionSources()->AttachSourceStructuresToTable(FRegrWorkTable.get());
  // Emptied, their room kept for the next calculation.
  FWork.Fields.resize(std::max<size_t>(3, size_t(FRegrWorkTable->FieldDefs()->Count())));
  // Has as many columns as Fields, so one field index addresses both.
  FWork.Points.resize(FWork.Fields.size());
  for (std::vector<double>& column : FWork.Fields) column.clear();
  for (std::vector<qint32>& column : FWork.Points) column.clear();
  // The table has only its structure now; its rows are copied from FWork when RegrWorkTable or the
  // input log asks for them.
  FWorkTableFilled = false;
  // The report has ZeitDiff as an additional second field, so its indexes from 1 on differ from
  // those of the work table.
  FReportTable = TVClass_Table::CreateRoot();
  for (const QString& name : {DatumField, QStringLiteral("ZeitDiff"), master, QStringLiteral("SMPID")})
    AddNumericField(FReportTable.get(), name);
  for (qint32 i = 0; i < RegressionSources()->Count(); ++i)
    if (const TVClass_TimeLineSourceLink* link = RegressionSources()->Link(i))
      AddNumericField(FReportTable.get(), link->GetUserClassName());
}

void TVClass_VDTimeLineRegression::CalcRegression() {
  // Has to come before InitNewCalulation, which builds the log names from the prefix made here.
  RegressionLogOptions()->CheckGenerateLogFileName(UseDetailProtocol());
  FRegressionLOG->InitNewCalulation(RegressionLogOptions());
  // -1 means no usable fit; CalcModel sets the real number once the system proves solvable.
  FResidualDOF = -1;
  TVClass_TimeLineSourceLinks* sources = RegressionSources();
  TVClass_TimeLineSourceLink* masterLink = RegressionMasterSource();
  if (sources->Count() == 0) {
    FRegressionLOG->AddError(ret_SourceData, GetMsgText(8558));
    return;
  }
  const TVClass_VDTimeLineSerie* master = masterLink->SourceSerie();
  if (!master) {
    FRegressionLOG->AddError(ret_SourceSerie, GetMsgTextFmt(8556, {masterLink->GetUserClassName()}));
    return;
  }
  QString missing;
  if (!sources->SourcesOK(missing)) {
    FRegressionLOG->AddError(ret_SourceSerie, GetMsgTextFmt(8556, {missing}));
    return;
  }
  // The checks above return before this call, so a run with missing sources leaves the previous
  // work columns untouched.
  BuildWorkStructures();

  const TVClass_VDTimeLineSerie* own = ParentSerie();
  const TVClass_VDTimeLineSerieTimeRange* range = own ? own->TimeRange() : nullptr;
  const bool useRange = range && range->UseTimeRange();
  const double rangeStart = useRange ? range->StartAbsolute() : 0, rangeEnd = useRange ? range->EndAbsolute() : 0;
  std::vector<std::pair<double, double>> excluded;
  if (const TVClass_Regression_ExcludeTimeSlots* slotList = masterLink->ExcludeSettings()->Regression_ExcludeTimeSlots())
    for (qint32 i = 0; i < slotList->Count(); ++i)
      if (const TVClass_Regression_ExcludeTimeSlot* slot = slotList->TimeSlot(i))
        excluded.emplace_back(slot->StartDateTime(), slot->EndDateTime());
  const bool events = RegressionEventsEnabled();
  std::vector<double>& dates = FWork.Fields[0];
  std::vector<double>& values = FWork.Fields[1];
  std::vector<double>& sampleIds = FWork.Fields[2];
  // The order sets the layout of points: time, value and, with events, sample id. Twelve numbers
  // are four points with events and six without.
  constexpr qint32 fields[] = {tlp_Time, tlp_Value, tlp_SampleID};
  const size_t fieldCount = events ? 3 : 2;
  // The master's points as read at the last calculation while its rows did not change.
  const std::vector<double>& points = masterLink->FPointReals.Reals(*master->Pictures->GetTableData(), fields, fieldCount);
  // Indexed exactly like points. The time filters below compare the value as read, while the work
  // columns receive its cell form.
  const std::vector<double>& cells = masterLink->FPointReals.CellValues();
  dates.reserve(points.size() / fieldCount);
  values.reserve(points.size() / fieldCount);
  if (events) sampleIds.reserve(points.size() / fieldCount);
  for (size_t at = 0; at + fieldCount <= points.size(); at += fieldCount) {
    const double date = points[at];
    // Both ends belong to the range. Written as a negation so that a NaN time is dropped as well
    // when a range is in use.
    if (useRange && !(rangeStart <= date && date <= rangeEnd)) continue;
    // Excluded slots include both of their ends, so a point exactly on a slot's start or end is
    // left out.
    if (std::any_of(excluded.begin(), excluded.end(),
                    [date](const auto& ASlot) { return ASlot.first <= date && date <= ASlot.second; }))
      continue;
    dates.push_back(cells[at]);
    values.push_back(cells[at + 1]);
    if (events) sampleIds.push_back(cells[at + 2]);
  }

  TVClass_RegressionLogOptions* log = RegressionLogOptions();
  for (qint32 i = 0; i < sources->Count(); ++i) {
    TVClass_TimeLineSourceLink* link = sources->Link(i);
    if (!link) continue;
    if (!link->SourceSerie()) {
      FRegressionLOG->AddError(ret_SourceSerie, GetMsgTextFmt(8556, {link->GetUserClassName()}));
      continue;
    }
    // Names a row in both log messages by its time and its master value.
    auto recordText = [](const TVClass_Record* ARecord) {
      return StrFormatDateAndTime(ARecord->GetValueReal(0)) + QLatin1Char('/') + ARecord->GetValue(1);
    };
    // The handlers must be set before Merge2Series is called. Log and event are independent: each
    // is guarded by its own condition, and the event gets the sample id from field 2.
    link->FOnMissingParam = [this, log, recordText](TVClass_Record* ARecord, const QString& AName) {
      if (log->LogMissingInfluencingParam())
        FRegressionLOG->AddPreProcessMessage(GetMsgTextFmt(8135, {recordText(ARecord), AName}));
      if (OnMissingInfluencingParamEvent) OnMissingInfluencingParamEvent(ARecord->GetValueInt(2), AName);
    };
    link->FOnMergedParam = [this, log, recordText](TVClass_Record* ARecord, const QString& AName, qint32 ACount,
                                                   const QString& AComment, double AMean) {
      if (log->LogMergedInfluencingParams())
        FRegressionLOG->AddPreProcessMessage(GetMsgTextFmt(
            8139, {recordText(ARecord), QString::number(ACount), AName + QStringLiteral(" (") + AComment + QLatin1Char(')'),
                   StrFormatFloatShort(AMean)}));
      if (OnMergedInfluencingParamValuesEvent) OnMergedInfluencingParamValuesEvent(ARecord->GetValueInt(2), AName, AMean, ACount);
    };
    link->Merge2Series(FWork);
  }

  // Counted after the merges, since each link works on FWork as well.
  const qint32 n = qint32(FWork.RowCount());
  if (n == 0) {
    FRegressionLOG->AddError(ret_SourceData, GetMsgText(8557));
    return;
  }
  // With three rows and one source, the source and the constant are two variables, which leaves
  // one degree of freedom for the residuals.
  if (n < 3) {
    FRegressionLOG->AddError(ret_SourceData, GetMsgTextFmt(10109, {QString::number(n)}));
    return;
  }
  // Has to run before the times are shifted below: the report shows absolute times, and ZeitDiff
  // is worked out from them. A first row at 100.25 and a later one at 100.75 give 0.5. At least
  // three rows exist here, so record 0 can be read.
  if (log->CanLogInputValues()) {
    FillWorkTable();
    FReportTable->ClearRecords();
    FReportTable->AppendTableByStructure(FRegrWorkTable.get());
    const double first = FReportTable->GetRecord(0)->GetValueReal(0);
    const qint32 diff = FReportTable->FindFieldIndex(QStringLiteral("ZeitDiff"));
    for (qint32 i = 0; i < FReportTable->GetRecordCount(); ++i) {
      TVClass_Record* r = FReportTable->GetRecord(i);
      r->SetValueReal(diff, r->GetValueReal(0) - first);
    }
    FRegressionLOG->LogInvolvedMeasures(FReportTable.get());
  }
  // From here on column 0 holds offsets from the first row. CalcModel adds FStartDateTime back
  // when it draws points and bands, and ValStatistics when it names the period.
  FStartDateTime = dates[0];
  for (double& d : dates) d = WorkCellValue(d - FStartDateTime);
  // A table filled for the log still holds absolute times, so it counts as outdated now.
  FWorkTableFilled = false;

  IVardokObjectFrame* frame = nullptr;
  // Without a frame and its database the run ends here, with no entry in the warning list and
  // FResidualDOF still at -1.
  if (!ParentSupports(frame) || !frame->DATA_FrameDatabase()) return;
  if (!FPairResults) FPairResults = TVClass_Table::CreateFromSystemStructure(QStringLiteral("REGRPAIR"));
  CalcPairResults();
  // Stands between the two calculations on purpose: the pair results use the values as merged, the
  // model uses them after this preparation. Swapping the calls would change the pair results.
  sources->DoPrepareInputValues(FWork);
  CalcModel(events);
}

TVClass_Table* TVClass_VDTimeLineRegression::RegrWorkTable() const {
  // The rows are copied on first request only, so a run whose table nobody reads is spared the
  // copy.
  if (!FWorkTableFilled) FillWorkTable();
  return FRegrWorkTable.get();
}

void TVClass_VDTimeLineRegression::FillWorkTable() const {
  // Set before the null test, so a missing table is not tried again at each request.
  FWorkTableFilled = true;
  if (!FRegrWorkTable) return;
  FRegrWorkTable->ClearRecords();
  for (size_t r = 0; r < FWork.RowCount(); ++r) FWork.ToRecord(r, FRegrWorkTable->AppendRecord());
}

void TVClass_VDTimeLineRegression::CalcPairResults() {
  if (!FPairResults) return;
  FPairResults->ClearRecords();
  TVClass_TimeLineSourceLinks* sources = RegressionSources();
  const std::vector<double>& ys = FWork.Fields[1];
  for (qint32 i = 0; i < sources->Count(); ++i) {
    TVClass_TimeLineSourceLink* link = sources->Link(i);
    const TVClass_VDTimeLineSerie* serie = link ? link->SourceSerie() : nullptr;
    if (!serie) {
      // A link without a series gets no result row. Field 0 of a row holds the link's index, so
      // readers must go by it and not by the row's position.
      FRegressionLOG->AddError(ret_SourceSerie, GetMsgTextFmt(8556, {link ? link->GetUserClassName() : QString()}));
      continue;
    }
    // The pairs: x the source value, y the master value.
    const size_t field = size_t(link->FRegrTableFieldIndex);
    // A column that is not set counts as all NaN, in the master's length, so its sums and
    // correlation become NaN. The named vector gives the reference below something that lives as
    // long, and a set column is not copied.
    const std::vector<double> unset = FWork.IsSet(field) ? std::vector<double>() : std::vector<double>(ys.size(), NaN);
    const std::vector<double>& xs = FWork.IsSet(field) ? FWork.Fields[field] : unset;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (size_t r = 0; r < xs.size(); ++r) {
      const double x = xs[r], y = ys[r];
      sx += x, sy += y, sxx += x * x, syy += y * y, sxy += x * y;
    }
    const double n = double(xs.size());
    // Sums of squares and products about the means. For x = 1, 2, 3 and y = 2, 4, 6: cxx = 14 - 12
    // = 2, cyy = 56 - 48 = 8, cxy = 28 - 24 = 4, so corr = 4 / sqrt(16) = 1.
    const double cxx = sxx - sx * sx / n, cyy = syy - sy * sy / n, cxy = sxy - sx * sy / n;
    // A constant column has cxx = 0 and would divide by zero; NaN sums fail the comparisons as
    // well and also end as NaN.
    const double corr = cxx > 0 && cyy > 0 ? cxy / std::sqrt(cxx * cyy) : NaN;
    // A line alone is fitted from sums, which take the pairs in the rows' order. Other fits
    // take them in ascending x: rows that each took a source point of their own come sorted
    // from the link's points.
    std::vector<std::pair<double, double>> pairs;
    const bool lineOnly = !link->AutoCurveFit() && link->CurveFitType() == cft_LinearFit;
    const bool byValue = !lineOnly && FWork.IsSet(field) && field < FWork.Points.size() &&
                         link->PairsByValue(FWork.Points[field], xs, ys, pairs);
    if (!byValue) {
      // Starts from an empty list again, whatever PairsByValue may have put in before it returned
      // false.
      pairs.clear();
      pairs.reserve(xs.size());
      for (size_t r = 0; r < xs.size(); ++r) pairs.emplace_back(xs[r], ys[r]);
    }
    // The second argument is false only for pairs in row order that go to something other than a
    // plain line fit.
    TCurveFitCalculator fit(std::move(pairs), lineOnly || byValue);
    fit.CalcFit_Linear();
    // Read before the link runs its own fit on the same object: fields 5 and 6 describe the
    // straight line, fields 3 and 7 the curve type the link settles on.
    const double sse = fit.SSE(), fstat = fit.FStat();
    double fitValue = 0;
    TCurveFitType fitType = cft_LinearFit;
    link->FitCurve_DoCalculate(fit, fitValue, fitType);
    TVClass_Record* out = FPairResults->AppendRecord();
    out->SetValueInt(0, i);
    out->SetValueInt(1, serie->DataSource()->MFrameObjIndex());
    out->SetValue(2, serie->DataSource()->Formula());
    out->SetValueInt(3, fitType);
    out->SetValueReal(4, Round4(corr));
    out->SetValueReal(5, Round4(sse));
    out->SetValueReal(6, Round4(fstat));
    out->SetValueReal(7, Round4(fitValue));
  }
}

void TVClass_VDTimeLineRegression::CalcModel(bool AEvents) {
  TVClass_TimeLineSourceLinks* sources = RegressionSources();
  // The design matrix straight from the paired columns: one per link and the constant.
  std::vector<const std::vector<double>*> columns;
  // An unset column is kept as a null pointer and filled with NaN below, so it still takes up its
  // place in the matrix.
  for (qint32 i = 0; i < sources->Count(); ++i)
    if (const TVClass_TimeLineSourceLink* link = sources->Link(i))
      columns.push_back(FWork.IsSet(size_t(link->FRegrTableFieldIndex)) ? &FWork.Fields[size_t(link->FRegrTableFieldIndex)]
                                                                        : nullptr);
  const qint32 rows = qint32(FWork.RowCount());
  // The constant takes the last column: two links give columns 1 and 2 for the sources and column
  // 3 for the ones.
  const qint32 constant = qint32(columns.size()) + 1;
  // The regression keeps a pointer to this matrix instead of a copy, so FDesign must not be
  // resized or refilled while the regression is in use.
  TMatrix& x = FDesign;
  x.Resize(constant, rows);
  for (qint32 c = 1; c < constant; ++c) {
    const std::vector<double>* column = columns[size_t(c - 1)];
    for (qint32 r = 1; r <= rows; ++r) x(c, r) = column ? (*column)[size_t(r - 1)] : NaN;
  }
  for (qint32 r = 1; r <= rows; ++r) x(constant, r) = 1;
  TVector y(rows);
  // Column 1 must hold exactly as many values as there are rows, or the copy would run past the
  // end of y.
  std::copy(FWork.Fields[1].begin(), FWork.Fields[1].end(), y.Data());
  const std::vector<double>& dates = FWork.Fields[0];
  const std::vector<double>& masterValues = FWork.Fields[1];
  // True tells the regression that the matrix contains the constant column, which
  // NrOfFreeVariables then leaves out.
  std::unique_ptr<TRegression> regression = TRegression::CreateCustomRegression(x, y, true);
  const qint32 n = regression->NrOfObservations();
  const qint32 p = regression->NrOfVariables();
  // A source that is a multiple of another makes the system singular. Points, bands and
  // coefficients are then not written, but the text values below are still handled.
  if (!regression->NearSingular()) {
    // Ten rows with two sources and the constant leave 10 - 3 = 7.
    FResidualDOF = n - p;
    TVClass_VDTimeLineSerie* own = ParentSerie();
    if (TVClass_TableData* rows = own ? own->Pictures->GetTableData() : nullptr)
      SetDrawnPoints(*rows, n, [&](qint32 AIndex) {
        // Puts the offset back to an absolute time. The work columns count from 0, the prediction
        // from 1.
        return std::pair{dates[size_t(AIndex)] + FStartDateTime, regression->Prediction()(AIndex + 1)};
      });
    TVClass_CurveVisualResults* bands = CurveVisualResults();
    // The prediction errors only for bands to draw.
    TRegression_PredictionStats* prediction = bands->Count() > 0 ? regression->PredictionStatistic() : nullptr;
    for (qint32 b = 0; prediction && b < bands->Count(); ++b) {
      TVClass_CurveVisualResult* band = bands->CurveVisualResult(b);
      if (!band) continue;
      band->ClearDisplay();
      const TVClass_RegressionMesValueEvents* checks = band->MesValueEvents();
      const bool check = checks && checks->Count() > 0;
      TVector half;
      prediction->CalcSinglePredictionConfidenceBand(band->LevelValue(), half);
      // Also bounded by half.Count(), so a band shorter than n ends the loop early.
      for (qint32 i = 1; i <= n && i <= half.Count(); ++i) {
        const double t = dates[size_t(i - 1)] + FStartDateTime;
        const double yi = regression->Prediction()(i);
        // A side that is not shown stays NaN and is passed to the check like that, together with
        // the flags telling which sides are shown.
        double high = NaN, low = NaN;
        if (band->ShowHighBand()) {
          // A prediction of 10 with a half width of 1.5 gives 11.5 here and 8.5 for the low band.
          high = yi + half(i);
          TVClass_Record* r = band->TABLE_HighBand()->AppendRecord();
          r->SetValueReal(0, t);
          r->SetValueReal(1, high);
        }
        if (band->ShowLowBand()) {
          low = yi - half(i);
          TVClass_Record* r = band->TABLE_LowBand()->AppendRecord();
          r->SetValueReal(0, t);
          r->SetValueReal(1, low);
        }
        // Without regression events the work table holds no sample ids: nothing can fire.
        if (check)
          checks->CheckAndFireEvents(AEvents ? masterValues[size_t(i - 1)] : NaN, high, low,
                                     AEvents ? SampleIdOf(FWork, size_t(i - 1)) : -1, band->ShowHighBand(), band->ShowLowBand(),
                                     OnConfidenceCheck);
      }
    }
    const TVector& b = regression->Coefficients();
    // The last coefficient belongs to the constant column, so the loop stops before it and it is
    // stored separately below.
    for (qint32 j = 1; j <= sources->Count() && j < b.Count(); ++j)
      if (TVClass_TimeLineSourceLink* link = sources->Link(j - 1)) link->SetMultiLineRegrCoeff(b(j));
    FRegrResult_KonstCoeff = b(b.Count());
  }
  // One place per variable, the constant included; all stay NaN when the statistics cannot be
  // computed.
  FRegrTextResultValues.FTValues.assign(size_t(p), NaN);
  // Null for a near-singular system or when there are no more rows than variables. The table of
  // variance and the parameter table are asked for only when it exists.
  if (TRegression_ResidualStats* residuals = regression->ResidualStatistic()) {
    FRegrTextResultValues.FRSquare = residuals->R_Squared();
    FRegrTextResultValues.FRSquareAdj = residuals->Corrected_R_Squared();
    if (TRegression_ANOVA* anova = regression->AnovaTable()) {
      FRegrTextResultValues.FFStatistic = anova->FStatistic();
      FRegrTextResultValues.FPValue = anova->PValue();
    }
    if (TRegression_ParameterTable* params = regression->ParameterTable())
      for (qint32 j = 1; j <= params->TStatistics().Count() && j <= p; ++j)
        FRegrTextResultValues.FTValues[size_t(j - 1)] = params->TStatistics()(j);
  }
  // Called after a failed fit too, so that the texts lose their old values and the failure is
  // logged for each of them.
  SetTextBufferedValues(*regression);
}

// Takes the regression non-const because its statistics objects are made on first request and kept
// in it.
void TVClass_VDTimeLineRegression::SetTextBufferedValues(TRegression& ARegression) {
  TVClass_RegressionTextResults* texts = RegressionTextResults();
  TRegression_ResidualStats* residuals = ARegression.ResidualStatistic();
  for (qint32 i = 0; i < texts->Count(); ++i) {
    TVClass_RegressionTextResult* text = texts->TextResult(i);
    if (!text) continue;
    // Set first, so each path below that yields no value leaves the text at NaN rather than at the
    // result of an earlier run.
    text->SetBufferedValue(NaN);
    if (!residuals) {
      FRegressionLOG->AddError(ret_NoResidualStatAvail, GetMsgTextFmt(10106, {text->GetUserClassName()}));
      continue;
    }
    switch (text->TextType()) {
      case rrtt_ChiSquare: {
        // The object lives for this one text and only its number is taken over; when the bins
        // cannot be built the text stays at NaN.
        const auto chi = residuals->CreateChiSquareStats(text->ChiTestSettings()->BinCount());
        if (chi) text->SetBufferedValue(chi->ChiSquare());
        break;
      }
      case rrtt_CriticalT: {
        // The stored level goes unchanged to either function; CuttingType alone decides between
        // the one-sided and the two-sided quantile.
        const double alpha = text->TTestSettings()->Signifikanz();
        switch (text->TTestSettings()->CuttingType()) {
          case Calc_OneSided: text->SetBufferedValue(residuals->CalcCriticalTOneSided(alpha)); break;
          case Calc_TwoSided: text->SetBufferedValue(residuals->CalcCriticalTTwoSided(alpha)); break;
        }
        break;
      }
      case rrtt_CriticalF:
        if (TRegression_ANOVA* anova = ARegression.AnovaTable())
          text->SetBufferedValue(anova->CalcCriticalFValue(text->FTestSettings()->Probability()));
        break;
      // Other text types take nothing from here and keep NaN as their buffered value.
      default: break;
    }
  }
}

QString TVClass_VDTimeLineRegression::RSquare() const { return ValueText(GetMsgText(8573), FRegrTextResultValues.FRSquare); }
QString TVClass_VDTimeLineRegression::RSquareAdj() const {
  return ValueText(GetMsgText(8578), FRegrTextResultValues.FRSquareAdj);
}
QString TVClass_VDTimeLineRegression::FStatistic() const {
  return ValueText(GetMsgText(8545), FRegrTextResultValues.FFStatistic);
}
QString TVClass_VDTimeLineRegression::PValue() const { return ValueText(GetMsgText(3382), FRegrTextResultValues.FPValue); }

// After a run the last entry belongs to the constant: two sources give T(x1), T(x2) and, for the
// constant, T(x3).
QString TVClass_VDTimeLineRegression::TValues() const {
  if (RegressionSources()->Count() == 0) return GetMsgText(2893);
  QString text;
  for (size_t i = 0; i < FRegrTextResultValues.FTValues.size(); ++i)
    text += QStringLiteral("T(x") + QString::number(i + 1) + QStringLiteral(")=") +
            StrFormatFloatExponentLocale(FRegrTextResultValues.FTValues[i]) + QLatin1Char(' ');
  return text;
}

QString TVClass_VDTimeLineRegression::ValStatistics() const {
  const qint32 n = qint32(FWork.RowCount());
  // Has to return before back() is called below, which is undefined on an empty column.
  if (n == 0) return QString::number(n);
  const double last = FStartDateTime + FWork.Fields[0].back();
  return GetMsgTextFmt(10164, {StrFormatDateAndTime(FStartDateTime), StrFormatDateAndTime(last), QString::number(n)});
}

// The constant comes from CalcModel and is NaN after ClearGraphicResults; the links contribute the
// coefficients they were given there.
QString TVClass_VDTimeLineRegression::RegressionFormula() const {
  return RegressionSources()->GetRegressionFormula(FRegrResult_KonstCoeff);
}
