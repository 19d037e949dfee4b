// The data of one object for a report element: which table the report's kind and data
// source ask for, and the grid made from it.

#include <memory>

#include "data/databases/database.h"
#include "data/objects/macro_batch.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/plausi_calculator.h"
#include "graphics/reports/table_selection.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

// Created at the first call and shared from then on; the mutable reference lets the service
// functions be put in place at run time. The report methods below test a service before using it,
// so one that is not set leads to another branch, a null report or unfilled columns.
TReportDataServices& ReportDataServices() {
  static TReportDataServices services;
  return services;
}

namespace {

// The options of a basic report's query and summary tables from the data-source switches.
quint32 SwitchOptions(const TVClass_ReportDataSource& ASource, quint32 AStart) {
  // The second switch works in reverse: 0x8 is set when empty measurement lines are to stay. With
  // AStart 0x4C0, interpretation on and removal off, the result is 0x4C0 | 0x1 | 0x8 = 0x4C9.
  quint32 options = AStart;
  if (ASource.InterpretSymbolValues()) options |= 0x1;
  if (!ASource.RemoveEmptyMeasurementLines()) options |= 0x8;
  return options;
}

QString TableSelectionText(const TVClass_ReportDataSource& ASource) {
  // A data source without a table selection gives an empty string, so callers can pass the result
  // on without a check of their own.
  const TVClass_TableSelection* selection = ASource.TableSelection();
  return selection ? selection->GetExpression() : QString();
}

// The field's name as a column title: colons become full stops; with ARemoveTableNames
// only what follows the first full stop.
QString AutoColumnName(const QString& AFieldName, bool ARemoveTableNames) {
  QString name = AFieldName;
  // Replacing the colons first lets one search find either separator. "A:B.C" becomes "A.B.C" and,
  // with table names removed, "B.C"; a name without a separator stays whole.
  name.replace(u':', u'.');
  if (ARemoveTableNames) {
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) name = name.mid(dot + 1);
  }
  return name;
}

// A plausibility report checks the object's summary table against its rules.
void PlausiSummaryTable(const TReportDataServices& AServices, TVClass_MesdataInvidList* AList,
                        TVClass_VardokObject* AObject, quint8 AIdKind, const QStringList& AINVIDList,
                        const QStringList& ADatTypes, const TVClass_PreSelection* APreSelection,
                        const QString& ATableSelection, const TVClass_Report& AReport, TVClass_Table* AResult) {
  // The caller has to check that MakeSummaryTable is set. The table must be filled before
  // CalculatePlausis runs, because the rules work on the same AResult.
  AServices.MakeSummaryTable(AList, AObject, AIdKind, AINVIDList, ADatTypes, APreSelection, ATableSelection, 0xF0,
                             AResult, QString(), QString(), true);
  AReport.PlausiCalculator()->CalculatePlausis(AObject, AResult);
}

}  // namespace

// Takes one of three paths: tables of the object itself, the frame result of SourceQuery, or
// measurement data for INVIDList. Each path fills a table and passes it to CalcVReportFromTable
// or, for a laboratory report, to CalcLaborReport. Null means that something needed is absent,
// that the kind is not calculated here, or that a laboratory table was only collected.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcObjectReport(TVClass_VardokObject* AObject,
                                                                      const QStringList& INVIDList,
                                                                      TVClass_VQSingleQuery* SourceQuery,
                                                                      quint8 ActFrameObjectType,
                                                                      const QString& ActFrameObjectID) {
  TVClass_Report* report = Report();
  if (!report) return nullptr;
  TVClass_ReportDataSource* source = report->ReportDataSource();

  if (report->IsSVDataReport()) {
    if (!AObject) return nullptr;
    TVClass_Table* table = nullptr;
    // Owns the summary table made for this call, while table is a plain pointer to it or to one
    // found in the object. The owner is declared out here so that the summary outlives the branch
    // that creates it.
    std::unique_ptr<TVClass_Table> summary;
    // The object's language is the default. Only the last branch can replace it, and only with a
    // positive number, so zero or less keeps the default.
    qint32 translation = AObject->GetLanguageID();
    // Stays null for sequences and dynamic measurements; the last branch points it to INVIDList,
    // which then reaches the column calculation as ExtraList.
    const QStringList* ids = nullptr;
    QString groundSource;
    if (report->IsDataSequenceReport()) {
      table = AObject->DATASEQ_FindTableByName(report->GetReportDataSourceSequenceName());
    } else if (report->IsDataSequenceSummaryReport()) {
      summary = AObject->DATASEQ_CreateSummaryTable(true, INFO_UnitSystem());
      table = summary.get();
    } else if (report->IsDynamicMeasurementReport()) {
      // Drops the first five characters of the data source and searches for the rest. Twelve
      // characters leave the last seven; five or fewer leave an empty name.
      table = AObject->DYNMESDATA_FindTable(source->DataSource().mid(5));
    } else {
      QString descriptor = GetFinalLogDataSourceDesc(source->DataSource());
      // Kept before descriptor may be exchanged, because a ground description is prepared and
      // labelled below with the original descriptor.
      groundSource = descriptor;
      const QString tableDescriptor = GetFinalLogDataTableDesc(source->DataSource());
      // The exchange needs both a table descriptor and a layer data class found for the original
      // one; otherwise the search uses the original.
      if (!tableDescriptor.isEmpty() && AObject->TABLES_FindLayerDataClass(descriptor)) descriptor = tableDescriptor;
      table = AObject->TABLES_FindTable(descriptor);
      if (table) {
        const qint32 structureLanguage = AObject->TRC_GetDrvNumb(descriptor);
        if (structureLanguage > 0) translation = structureLanguage;
        // Location and project come from the object's parameters, so the layers are handled only
        // when a database and these parameters exist; otherwise the table is used as found.
        if (TVClass_Database* database = GetDATA_Database(); database && AObject->GetParams())
          database->TABLES_VLQLayers(table, qint32(AObject->GetParams()->LocationID()),
                                     AObject->GetParams()->ProjectID());
      }
      ids = &INVIDList;
    }
    if (!table) return nullptr;
    // The calculation works on a copy, of a ground description the layer table made from
    // it; selectors of the data source keep only the records that fulfil all of them.
    auto working = TVClass_Table::CreateRoot();
    const bool ground = objecttype_structures::IsObjectGroundDescription(table->GetTableStructure());
    if (ground) {
      AObject->SVQ_GroundDescriptionPrepareTable(groundSource, working.get());
      if (TVClass_TableStructure* structure = working->GetTableStructure())
        objecttype_structures::SetDescriptor(structure, groundSource);
    }
    // Four cases meet here. With selectors, the filter reads the prepared ground table or else the
    // table itself. Without selectors, a ground table is already complete in working, and any
    // other table is copied into it.
    QStringList selectors;
    source->GetSummarySelectorList(selectors);
    if (!selectors.isEmpty()) {
      // The filter writes into a second table because its input may be working itself. Moving the
      // result over afterwards releases the unfiltered table.
      auto selected = TVClass_Table::CreateRoot();
      selected->PrepareDataForCalulation(ground ? working.get() : table, selectors);
      working = std::move(selected);
    } else if (!ground) {
      working->AssignClass(table);
    }
    return CalcVReportFromTable(AObject, working.get(), translation, ids);
  }

  TVClass_MesdataInvidList* list = DATA_GetMesData();
  // The remaining paths need both the measurement description and the measurement list, query
  // reports included.
  if (!DATA_GetMeasurementDescription() || !list) return nullptr;
  const quint8 idKind = GetDataSourceType();
  const TVClass_PreSelection* preSelection = source->PreSelection();
  const QString tableSelection = TableSelectionText(*source);
  auto result = TVClass_Table::CreateRoot();

  const TReportDataServices& services = ReportDataServices();
  // A query or measurement report may run without an object; language 0 then stands for none.
  const qint32 language = AObject ? AObject->GetLanguageID() : 0;
  if (report->IsReportQuery()) {
    if (!SourceQuery) return nullptr;
    if (!report->IsBasic()) {
      // Asks for the frame's result without a field list and without distinct, unlike the basic
      // report further down. The services below get an empty type list, since data types are
      // collected only on the measurement path.
      DATA_FrameQueryResultNeeded(SourceQuery, ActFrameObjectType, ActFrameObjectID, nullptr, false);
      const QStringList noTypes;
      // Each condition tests the kind together with its service, so a service that is not set
      // moves on to the next test and, if nothing fits, to null. For statistics the order matters:
      // one with HasMessReportDesc goes to CalcStatistic first, the others to
      // CalcStammdatenStatistic.
      if (report->IsListComparison() && services.CalcLV) {
        services.CalcLV(list, AObject, SourceQuery, ActFrameObjectType, ActFrameObjectID, idKind, INVIDList, noTypes,
                        preSelection, tableSelection, report->ListComparison(), result.get());
      } else if (report->IsReportStatistic() && source->HasMessReportDesc() && services.CalcStatistic) {
        services.CalcStatistic(list, AObject, idKind, INVIDList, noTypes, preSelection, tableSelection,
                               report->ReportStat(), result.get());
      } else if (report->IsReportStatistic() && services.CalcStammdatenStatistic) {
        services.CalcStammdatenStatistic(list, AObject, nullptr, SourceQuery, ActFrameObjectType, ActFrameObjectID,
                                         &INVIDList, preSelection, tableSelection, report->ReportStat(), result.get());
      } else if (report->IsPlausiReport() && services.MakeSummaryTable) {
        PlausiSummaryTable(services, list, AObject, idKind, INVIDList, noTypes, preSelection, tableSelection,
                           *report, result.get());
      } else if (report->IsLaborReport()) {
        // These options are fixed for laboratory reports; the data-source switches that steer a
        // basic report are not asked here.
        TSVO_InterpretationTypes options;
        for (TSVO_InterpretationType option : {tsvo_DoInterpret, tsvo_ReplaceDecimalDelimiter, tsvo_ReformatDecimals})
          options.Include(option);
        SourceQuery->GetActFrameResult(TVQResultObjectType(ActFrameObjectType), ActFrameObjectID, preSelection,
                                       tableSelection, options, result.get());
        return CalcLaborReport(AObject, result.get(), true);
      } else {
        // Other calculated kinds give no report.
        return nullptr;
      }
      return CalcVReportFromTable(AObject, result.get(), language, nullptr);
    }
    const bool manual = report->ReportColsDef()->ColumDefinitionType() == rcdft_Manually;
    QStringList fields;
    // The query is narrowed to the fields of the columns only when these are defined by hand and
    // no frame object is given. With a frame object, the list stays empty and null is passed
    // instead.
    if (ActFrameObjectID.isEmpty() && manual) report->AddQueryFieldNames(fields);
    TLoadedSingleQueryResult* loaded =
        DATA_FrameQueryResultNeeded(SourceQuery, ActFrameObjectType, ActFrameObjectID,
                                    fields.isEmpty() ? nullptr : &fields,
                                    ActFrameObjectID.isEmpty() && manual && source->UseDistinctInQuery());
    // A load can give no result, or a result without a table; both end without a report.
    if (!loaded || !loaded->ResultTable()) return nullptr;
    TSVO_InterpretationTypes options;
    if (source->InterpretSymbolValues()) options.Include(tsvo_DoInterpret);
    // Again the reverse of its switch: empty records are added when empty measurement lines are
    // not to be removed.
    if (!source->RemoveEmptyMeasurementLines()) options.Include(tsvo_AddEmptyMesDS);
    if (report->ReportColsDef()->ColumDefinitionType() == rcdft_DataSource) options.Include(tsvo_BuildSMPDATTIM);
    SourceQuery->GetActFrameResult(TVQResultObjectType(ActFrameObjectType), ActFrameObjectID, preSelection, tableSelection, options,
                                   result.get());
    return CalcVReportFromTable(AObject, result.get(), language, nullptr);
  }

  QStringList datTypes;
  // The types the report uses limit both the loading and the service calls below. Loading comes
  // first because those services work on the measurement data.
  report->GetUsedDatTypes(datTypes);
  DATA_LoadMessData(INVIDList, datTypes);
  // The kind is written into the table's description before a service fills the table; a table
  // without structure or description skips this step.
  if (TVClass_TableStructure* structure = result->GetTableStructure(); structure && structure->Description())
    structure->Description()->SetTab_Type(idKind);
  if (!report->IsBasic()) {
    if (report->IsListComparison() && services.CalcLV) {
      // The same service as on the query path, but with a null query, the location as frame type
      // and an empty frame ID.
      services.CalcLV(list, AObject, nullptr, tmofot_location, QString(), idKind, INVIDList, datTypes, preSelection,
                      tableSelection, report->ListComparison(), result.get());
    } else if (report->IsReportStatistic() && source->HasMessReportDesc() && services.CalcStatistic) {
      services.CalcStatistic(list, AObject, idKind, INVIDList, datTypes, preSelection, tableSelection,
                             report->ReportStat(), result.get());
    } else if (report->IsReportStatistic() && AObject && services.CalcStammdatenStatistic) {
      // A statistic over a table the object lacks runs over an empty table of its structure.
      const QString descriptor = report->IsDataSequenceReport() ? QString()
                                                                : GetFinalLogDataTableDesc(source->DataSource());
      // A data sequence is found by its name, any other table by its descriptor. For a sequence
      // the descriptor stays empty and is not used in either lookup.
      const TVClass_Table* table = report->IsDataSequenceReport()
                                       ? AObject->DATASEQ_FindTableByName(report->GetReportDataSourceSequenceName())
                                       : AObject->TABLES_FindTable(descriptor);
      // Declared outside the check so that a substitute table still exists when the service reads
      // it through table. It stays null when the object has the table.
      std::unique_ptr<TVClass_Table> empty;
      if (!table) {
        empty = AObject->TABLES_CreateEmptyObjectTable(
            report->IsDataSequenceReport() ? AObject->TABLES_FindDataStructureDesc(11, false) : descriptor);
        table = empty.get();
      }
      services.CalcStammdatenStatistic(list, AObject, table, nullptr, 0, QString(), &INVIDList, preSelection,
                                       tableSelection, report->ReportStat(), result.get());
    } else if (report->IsPlausiReport() && services.MakeSummaryTable) {
      PlausiSummaryTable(services, list, AObject, idKind, INVIDList, datTypes, preSelection, tableSelection, *report,
                         result.get());
    } else if (report->IsLaborReport() && services.MakeSummaryTable) {
      // 0xF1 is the 0xF0 of the plausibility check plus 0x1, the bit SwitchOptions uses for
      // interpreted symbol values. It is set here whatever the switch says.
      services.MakeSummaryTable(list, AObject, idKind, INVIDList, datTypes, preSelection, tableSelection, 0xF1,
                                result.get(), QString(), QString(), true);
      return CalcLaborReport(AObject, result.get(), true);
    } else {
      // Other calculated kinds give no report.
      return nullptr;
    }
    return CalcVReportFromTable(AObject, result.get(), language, nullptr);
  }
  // A basic measurement report has no other way to its data, so without this service there is no
  // report.
  if (!services.MakeSummaryTable) return nullptr;
  // Continuing the example at SwitchOptions, 0x4C9 with sgdc_top becomes 0x4C9 | 0x200 = 0x6C9.
  quint32 options = SwitchOptions(*source, 0x4C0);
  if (source->SampleGDConnect() == sgdc_top) options |= 0x200;
  // Only this call passes the full data source and the additional sort field with its direction;
  // the plausibility and laboratory calls pass empty strings and true.
  services.MakeSummaryTable(list, AObject, idKind, INVIDList, datTypes, preSelection, tableSelection,
                                        options, result.get(), source->FullDataSource(),
                                        source->AdditionalSortField(), source->AdditionalSortFieldSortUp());
  return CalcVReportFromTable(AObject, result.get(), AObject ? AObject->GetLanguageID() : 0, nullptr);
}

// Turns a filled table into the laboratory grid, or adds it to the data collected by the labor
// object. A caller that wants the grid at once passes false for ACollect.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcLaborReport(TVClass_VardokObject* AObject,
                                                                     TVClass_Table* ATable, bool ACollect) {
  TVClass_Report* report = Report();
  TVClass_ReportLabor* labor = report ? report->ReportLabor() : nullptr;
  if (!labor || !ATable) return nullptr;
  // Collecting needs all three conditions. The null returned then is no failure: the table has
  // been handed to the labor object and there is no grid for this object alone.
  if (ACollect && INFO_IsPartOfMFrame() && labor->UseMultiAnalyses()) {
    labor->AppendToObjectData(ATable, AObject);
    return nullptr;
  }
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  // The removal switches go in as arguments because this path does not pass through the
  // CheckRemoveLines call of CalcVReportFromTable.
  return labor->CreateVReportFromData(AObject, ATable, quint8(AObject ? AObject->GetLanguageID() : 0), INFO_UnitSystem(),
                                      report->ReportCols(), source->RemoveDuplicateLines(),
                                      source->RemoveEmptyMeasurementLines(), source->RemoveEmptyLines(),
                                      quint8(source->EmptyCheckCol()), DATA_GetMeasurementDescription(),
                                      source->RemoveLinesDistinct());
}

// Makes one grid column per report column and lets the column service fill it from the table. In
// data-source mode the report columns are first rebuilt from the table's fields; otherwise the
// defined columns are used and lines and columns are checked for removal afterwards.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcVReportFromTable(TVClass_VardokObject* AObject,
                                                                          const TVClass_Table* Table,
                                                                          qint32 DefaultTrc,
                                                                          const QStringList* ExtraList) {
  if (!Table) return nullptr;
  // An empty table of no particular kind gives nothing; one with class data of its own
  // still gives the columns.
  const TV_Vardok* classData = Table->GetTableClassData();
  // The class comparison is exact: class data of plain TV_Vardok counts as no kind, while a
  // derived class lets an empty table through.
  if (Table->GetRecordCount() == 0 && (!classData || classData->ClassType() == TV_Vardok::StaticClass()))
    return nullptr;
  TVClass_MesdataInvidList* list = DATA_GetMesData();
  const TVClass_ScaleParams* scale = INFO_GetScaleParams();
  TVClass_Report* report = Report();
  // If this service is not set, the grid still gets its columns, but their content is not
  // calculated.
  const auto fill = ReportDataServices().CalcVReportColumn;
  if (!list || !scale || !report) return nullptr;
  TVClass_ReportCols* columns = report->ReportCols();
  TVClass_ReportColsDef* definition = report->ReportColsDef();
  TVClass_ReportDataSource* source = report->ReportDataSource();
  auto grid = TVClass_VReport::CreateRoot();
  const QString unitSystem = INFO_UnitSystem();
  // Every cell of every column reads the same object's general data.
  const TVardokMacroBatch batch(AObject);

  if (definition->ColumDefinitionType() == rcdft_DataSource) {
    const TVClass_ReportColsAutoDef* automatic = definition->ReportColsAutoDef();
    // Replaces the report's own columns, so running again does not pile them up. Pointers to
    // earlier columns must not be used after this.
    columns->FreeAll();
    const TVClass_FieldDefs* fields = Table->FieldDefs();
    for (qint32 i = 0; fields && i < fields->Count(); ++i) {
      const TVClass_FieldDef* field = fields->FieldDef(i);
      // Skipped fields create no column, so from the first blob field on, a column's index is
      // smaller than its field's index.
      if (!field || field->FieldTypeType() == vardft_Blob) continue;
      TVClass_ReportCol* column = columns->AddColumn();
      TVClass_ReportColParams* params = column->GetColParams();
      const QString name = AutoColumnName(field->Field_Name(), automatic->RemoveTableNames());
      QString format;
      // Dates, time stamps and numbers get both a cell format and a text format. Text fields get
      // only the text format, and other types keep the default cell format and an empty text
      // format.
      switch (field->FieldTypeType()) {
        case vardft_Date:
          params->SetCellTextFormat(4);
          format = automatic->DateFormat();
          break;
        case vardft_TimeStamp:
          params->SetCellTextFormat(8);
          format = automatic->DateTimeFormat();
          break;
        case vardft_Int:
        case vardft_Double:
          params->SetCellTextFormat(2);
          format = automatic->NumericFormat();
          break;
        case vardft_Text: format = automatic->StringFormat(); break;
        default: break;
      }
      // The format is appended directly, with no separator added: field "AB" with format "F" gives
      // "$ABF$", and with an empty format "$AB$". The full field name is used here, not the
      // shortened title.
      column->GetTextParams()->SetText(u'$' + field->Field_Name() + format + u'$');
      column->GetTextParams()->SetIgnoreDBBackSlash(true);
      params->SetColumnWidth(100);
      // Every header type except rpcadh_Short takes the field's long name; the shortened name is
      // used only for that one.
      params->SetColumnTitle(automatic->AutoDefHeaderType() != rpcadh_Short ? field->Field_Long() : name);
      TVClass_VReportColumn* gridColumn = grid->Columns()->AddColumn();
      if (fill)
        fill(list, AObject, Table, ExtraList, column, DefaultTrc, unitSystem, scale->AngleFactor, gridColumn);
    }
    // Returns before the removal checks below, so the switches for duplicate and empty lines have
    // no effect on columns built from the data source.
    return grid;
  }

  for (qint32 i = 0; i < columns->Count(); ++i) {
    // Added even when there is no service to fill it, so grid column i matches report column i
    // after the loop.
    TVClass_VReportColumn* gridColumn = grid->Columns()->AddColumn();
    if (fill)
      fill(list, AObject, Table, ExtraList, columns->Column(i), DefaultTrc, unitSystem, scale->AngleFactor,
           gridColumn);
  }
  // Lines are checked first, while the grid still has one column for each report column in the
  // same order.
  grid->CheckRemoveLines(columns, source->RemoveDuplicateLines(), source->RemoveEmptyLines(), source->EmptyCheckCol(),
                         source->RemoveLinesDistinct());
  // Runs last, on the lines that remain, and gets the report columns so that it can consult their
  // settings.
  grid->CheckRemoveColumns(columns);
  return grid;
}
