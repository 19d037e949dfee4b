// The report kinds a report element calculates apart from the per-object road: report
// statistics over all objects of a multi-object frame, year statistics laid out from a
// year table, and grain-size reports laid out from the analyses of the samples.

#include <memory>

#include "core/process_values.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "graphics/elements/element_data.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grain_config.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_year_stat.h"
#include "graphics/reports/table_selection.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// The summary table's options: depth selection.
constexpr quint32 kSummaryDepthSelection = 0x80;

// A data source without a table selection yields an empty expression, so callers need no null
// test.
QString TableSelectionText(const TVClass_ReportDataSource& ASource) {
  const TVClass_TableSelection* selection = ASource.TableSelection();
  return selection ? selection->GetExpression() : QString();
}

// A table without a structure or description is left as it is.
void SetTableType(TVClass_Table& ATable, quint8 AType) {
  if (TVClass_TableStructure* structure = ATable.GetTableStructure(); structure && structure->Description())
    structure->Description()->SetTab_Type(AType);
}

}  // namespace

// Calculates one set of statistics over all objects of the frame. Each object's data passes
// through a summary table into the report's ReportStat, which accumulates the values; only after
// the loop are they written to a separate result table and laid out.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcMergedFrameStatistic() {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  TVClass_Report* report = Report();
  const TReportDataServices& services = ReportDataServices();
  if (!list || !report || !services.MakeSummaryTable) return nullptr;
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  TVClass_ReportStat* stat = report->ReportStat();
  const quint8 idKind = GetDataSourceType();
  QStringList datTypes;
  report->GetUsedDatTypes(datTypes);
  auto summary = TVClass_Table::CreateRoot();
  // The accumulating object belongs to the report and outlives this call, so values of an earlier
  // calculation have to go before the loop starts.
  stat->ClearParameterRunTimeValues();
  // -1 means no language found yet. The first loaded object decides, and -1 is passed on to the
  // layout if there is none.
  qint32 language = -1;
  const qint32 count = GetDATA_ObjectCount();
  // An abort only ends the collecting. The steps after the loop still run and lay out what was
  // gathered so far.
  for (qint32 i = 0; i < count && !GlobalAbortFlag; ++i) {
    TVClass_LoadedVardokObject* object = DATA_GetObject(i);
    if (!object) continue;
    QStringList ids;
    FillFrameIDList(i, ids);
    if (language == -1 && object->LoadedObject) language = object->LoadedObject->GetLanguageID();
    // The records must be loaded before MakeSummaryTable, which is given the same ids and data
    // types together with the list.
    DATA_LoadMessData(ids, datTypes);
    services.MakeSummaryTable(list, object->LoadedObject, idKind, ids, datTypes, source->PreSelection(),
                              TableSelectionText(*source), kSummaryDepthSelection, summary.get(), QString(),
                              source->AdditionalSortField(), source->AdditionalSortFieldSortUp());
    if (summary->GetRecordCount() > 0) {
      // Repeated for each object before its values are appended, because the parameters are
      // prepared against the field definitions of the table at hand.
      stat->PrepareStatParams(summary->FieldDefs());
      stat->AppendValuesFromTable(summary.get());
    }
  }
  auto result = TVClass_Table::CreateRoot();
  SetTableType(*result, idKind);
  // The returned index tells WriteResults where the statistic fields begin, so the fields have to
  // be prepared first.
  const qint32 start = stat->PrepareStatisticFields(result.get());
  stat->WriteResults(result.get(), summary.get(), nullptr, start);
  // The merged figures belong to no single object, so an empty one takes the object's place in the
  // layout.
  const std::unique_ptr<TVClass_VardokObject> empty = TVClass_VardokObject::Empty_Create();
  return CalcVReportFromTable(empty.get(), result.get(), language, nullptr);
}

// Calculates frame statistics straight from a query result or from the objects' tables. In both
// cases combined ends up with the source fields but no source records, then gets the calculated
// fields and the result records. Returns nullptr if there is nothing to calculate, before data is
// requested.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcBaseAndQueryFrameStatistic() {
  TVClass_Report* report = Report();
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  const qint32 count = GetDATA_ObjectCount();
  if (!report || count <= 0 || !list) return nullptr;
  TVClass_ReportStat* stat = report->ReportStat();
  const TVClass_ReportStatParams* params = stat->GetParams();
  if (!params || params->Count() == 0) return nullptr;
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  auto combined = TVClass_Table::CreateRoot();
  stat->ClearParameterRunTimeValues();
  qint32 language = -1;
  QStringList selectors;
  source->GetSummarySelectorList(selectors);

  if (report->IsReportQuery()) {
    TVClass_VQSingleQuery* query = DATA_GetSourceQuery(source->DataSource());
    // The query is evaluated once for the whole frame, without a loop over the objects; this
    // object supplies just the language.
    TVClass_LoadedVardokObject* object = DATA_GetElementOrDBVardokObject();
    if (!query || !object) return nullptr;
    if (object->LoadedObject) language = object->LoadedObject->GetLanguageID();
    if (query->LoadedResults) query->LoadedResults->ClearEmptyINVIDResults();
    QStringList fields;
    // The field names must be collected before the request, which receives them as the list of
    // fields to fetch.
    report->AddQueryFieldNames(fields);
    DATA_FrameQueryResultNeeded(query, tmofot_location, QString(), &fields, source->UseDistinctInQuery());
    TSVO_InterpretationTypes options;
    options.Include(tsvo_DoInterpret);
    query->GetActFrameResult(tmofot_location, QString(), source->PreSelection(), TableSelectionText(*source), options,
                             combined.get());
    stat->PrepareStatParams(combined->FieldDefs());
    stat->AppendValuesFromTable(combined.get());
    // The values are already held by stat. Leaving the source records in place would mix them with
    // the result records written below.
    combined->ClearRecords();
  } else {
    // The fields are taken from the first table that has definitions. Appending them for each
    // object would repeat the same fields in the result.
    bool structureTaken = false;
    for (qint32 i = 0; i < count && !GlobalAbortFlag; ++i) {
      TVClass_LoadedVardokObject* loaded = DATA_GetObject(i);
      TVClass_VardokObject* object = loaded ? loaded->LoadedObject : nullptr;
      if (!object) continue;
      QStringList ids;
      FillFrameIDList(i, ids);
      if (language == -1) language = object->GetLanguageID();
      const TVClass_Table* table = nullptr;
      // Owns the substitute table while the raw pointer above refers to it, so it has to live
      // until the end of the loop round.
      std::unique_ptr<TVClass_Table> empty;
      if (report->IsDataSequenceReport()) {
        table = object->DATASEQ_FindTableByName(report->GetReportDataSourceSequenceName());
        // An object without the table gets an empty one, so that the result can still take over
        // the field structure when no object has data.
        if (!table) empty = object->TABLES_CreateEmptyObjectTable(object->TABLES_FindDataStructureDesc(11, false));
      } else {
        table = object->TABLES_FindTable(GetFinalLogDataTableDesc(source->DataSource()));
        // The structure the data source names, not the resolved descriptor.
        if (!table) empty = object->TABLES_CreateEmptyObjectTable(source->DataSource());
      }
      if (!table) table = empty.get();
      if (!table) continue;
      if (!structureTaken && table->FieldDefs()) {
        combined->FieldDefs()->AppendFields(table->FieldDefs(), TAppendFieldsOptions());
        structureTaken = true;
      }
      // The source table is const and belongs to the object, so the ids and selectors are applied
      // to a fresh working table on each round.
      auto work = TVClass_Table::CreateRoot();
      work->PrepareDataForCalulation(table, &ids, object->INVID_GetLocationINVID(), selectors);
      stat->PrepareStatParams(work->FieldDefs());
      stat->AppendValuesFromTable(work.get());
    }
  }
  // Must be read before the calculated fields are added. With three source fields start is 3, the
  // index of the first calculated field.
  const qint32 start = combined->FieldDefs()->Count();
  stat->AppendCalculatedFields(combined->FieldDefs());
  // The field definitions have just grown, so the parameters are prepared again before the results
  // are written.
  stat->PrepareStatParams(combined->FieldDefs());
  stat->WriteResults(combined.get(), nullptr, nullptr, start);
  const std::unique_ptr<TVClass_VardokObject> emptyObject = TVClass_VardokObject::Empty_Create();
  return CalcVReportFromTable(emptyObject.get(), combined.get(), language, nullptr);
}

// Evaluates data that is already in the list and loads nothing itself, so both callers load their
// ids first. Returns nullptr without a list, a year statistics service or a report.
std::unique_ptr<TVClass_GraphicDrawReport> TVClass_DrawReport::CalcYearStatistic(const QStringList& DatTypesList,
                                                                                const QStringList& INVIDList) {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  const auto calc = ReportDataServices().CalcYearStatistic;
  TVClass_Report* report = Report();
  if (!list || !calc || !report) return nullptr;
  const TVClass_ReportYearStat* yearStat = report->ReportYearStat();
  // Owned here and passed on as a plain pointer, so it must stay alive until calc returns.
  const std::unique_ptr<TVClass_PreSelection> preSelection = yearStat->CreatePreSelection();
  auto result = TVClass_Table::CreateRoot();
  calc(list, GetDataSourceType(), INVIDList, DatTypesList, preSelection.get(), yearStat, result.get());
  // CreateRuntime returns the base type. The cast is valid because the class requested is the one
  // cast to, and release hands the ownership over to the typed pointer.
  auto laidOut = std::unique_ptr<TVClass_GraphicDrawReport>(static_cast<TVClass_GraphicDrawReport*>(
      TV_Vardok::CreateRuntime(TVClass_GraphicDrawReport::StaticClass(), this).release()));
  laidOut->GenerateFromReportYearStat(result.get(), yearStat);
  return laidOut;
}

std::unique_ptr<TVClass_GraphicDrawReport> TVClass_DrawReport::CalcObjectYearStatistic(const QStringList& INVIDList) {
  QStringList datTypes;
  Report()->GetUsedDatTypes(datTypes);
  if (!DATA_GetMesData()) return nullptr;
  DATA_LoadMessData(INVIDList, datTypes);
  return CalcYearStatistic(datTypes, INVIDList);
}

// Loads object by object but calculates once over all ids. Objects with the ids a, b and c, d give
// one year table for a, b, c, d, not one table each. After an abort the calculation covers the ids
// collected until then.
std::unique_ptr<TVClass_GraphicDrawReport> TVClass_DrawReport::CalcFrameYearStatistic() {
  QStringList datTypes;
  Report()->GetUsedDatTypes(datTypes);
  QStringList all;
  const qint32 count = GetDATA_ObjectCount();
  for (qint32 i = 0; i < count && !GlobalAbortFlag; ++i) {
    QStringList ids;
    FillFrameIDList(i, ids);
    DATA_LoadMessData(ids, datTypes);
    all << ids;
  }
  return CalcYearStatistic(datTypes, all);
}

// Returns the list after filling it, or nullptr when there is none, so the caller can test for
// data and loading in one step.
TVClass_MesdataInvidList* TVClass_DrawReport::LoadGrainData(const QStringList& INVIDList) {
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  if (list) DATA_LoadMessData(INVIDList, {QStringLiteral("G78")});
  return list;
}

// Appends one sample after another to the same laid-out report, in the order of INVIDList. Unlike
// the year statistics it returns an empty report, not nullptr, when the list, the report or the
// grain service is not there.
std::unique_ptr<TVClass_GraphicDrawReport> TVClass_DrawReport::CalcGrainReport(const QStringList& INVIDList,
                                                                              quint8 CalcReportType,
                                                                              qint32 G78ResultFieldIndex) {
  auto laidOut = std::unique_ptr<TVClass_GraphicDrawReport>(static_cast<TVClass_GraphicDrawReport*>(
      TV_Vardok::CreateRuntime(TVClass_GraphicDrawReport::StaticClass(), this).release()));
  TVClass_Report* report = Report();
  const auto getGrain = ReportDataServices().GetGrainMain;
  // The check comes first, so no data is loaded when nothing could evaluate it.
  TVClass_MesdataInvidList* list = report && getGrain ? LoadGrainData(INVIDList) : nullptr;
  if (!list) return laidOut;
  // Parameter texts resolve general-data macros against nothing.
  const std::unique_ptr<TVClass_VardokObject> empty = TVClass_VardokObject::Empty_Create();
  for (const QString& id : INVIDList) {
    const std::unique_ptr<TV_Vardok> grain = getGrain(list, id, G78ResultFieldIndex);
    // A sample without an analysis is skipped and leaves no gap in the report.
    if (!grain) continue;
    switch (CalcReportType) {
      case grfcrp_GrainF:
        laidOut->AddToGrainFReport(grain.get(), report->ReportGrainConfigF());
        break;
      case grfcrp_GrainA:
        laidOut->AddToGrainAReport(grain.get(), report->ReportGrainConfigA());
        break;
      case grfcrp_GrainMain:
        laidOut->AddToGrainMainReport(grain.get(), report->ReportGrainConfigMain(), empty.get());
        break;
      case grfcrp_GrainFPre:
        laidOut->AddToGrainFPreReport(grain.get(), report->ReportGrainConfigFPre());
        break;
      default:
        break;
    }
  }
  return laidOut;
}
