// The calculation of a report element: which objects of the frame the report reads,
// one grid per object appended, the laid-out report made from it, and the passes of a
// LOOP selector.

#include <QScopeGuard>
#include <memory>

#include "core/process_values.h"
#include "core/sql_values.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "graphics/elements/element_data.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/list_comparison.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_labor.h"
#include "graphics/reports/report_stat.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

namespace {

// The picture type of a column that shows a document of the cell's object.
constexpr quint8 kDocumentPictureType = 6;

}  // namespace

// Rebuilds FGraphicDrawReport from scratch: one pass normally, one pass per value when the
// preselection has a LOOP selector. Row count macro, document links and legend are handled once,
// after the passes have been joined.
void TVClass_DrawReport::CreateElementPictures() {
  // Dropped before any check, so an early return leaves the element without a report rather than
  // with the previous one.
  FGraphicDrawReport.reset();
  TVClass_Report* report = Report();
  if (!report) return;
  report->ReportCols()->ResetTitleTranslation();
  if (!DATA_GetMesData()) return;

  TVClass_PreSelection* preSelection = report->ReportDataSource()->PreSelection();
  auto loopValues = TVClass_StringList::CreateRuntime();
  const TVClass_Selector* loop = preSelection ? preSelection->GetLOOPSelection(loopValues.get()) : nullptr;
  if (!loop) {
    CalculateOnePass();
  } else {
    // The same selector may also exist as a quick view instance. Its default parameter then has to
    // follow the loop value; quickView stays null when no such selector is found.
    auto* quickView = dynamic_cast<TVClass_Selector*>(QView_FindSelectorInstance(loop->SelectorName()));
    const QString quickViewParam = quickView ? quickView->SelectorDefaultParam() : QString();
    const std::unique_ptr<TV_Vardok> savedPreSelection = preSelection->CreateCopy();
    // The definition is changed for each pass only; it is put back also after an abort
    // or an error.
    const auto restore = qScopeGuard([&] {
      if (quickView) quickView->SetSelectorDefaultParam(quickViewParam);
      preSelection->AssignClass(savedPreSelection.get());
    });
    std::unique_ptr<TVClass_GraphicDrawReport> collection;
    // An abort ends the loop between passes, and what was collected so far is still shown.
    for (qint32 i = 0; i < loopValues->StringCount() && !GlobalAbortFlag; ++i) {
      const QString value = loopValues->GetString(i);
      preSelection->SetLOOPSelection(value);
      if (quickView) {
        // The parameter is the text after the first tab: "A\tB" gives "B", and a value without a
        // tab gives an empty parameter.
        const qsizetype tab = value.indexOf(u'\t');
        quickView->SetSelectorDefaultParam(tab < 0 ? QString() : value.mid(tab + 1));
      }
      CalculateOnePass();
      // A pass may yield no report, for example when its grid is null; it then adds nothing.
      if (!FGraphicDrawReport) continue;
      if (!collection) {
        // The first report made becomes the collection and keeps its own header and footers; later
        // passes contribute only their lines. The move also leaves FGraphicDrawReport empty for
        // the next pass.
        collection = std::move(FGraphicDrawReport);
      } else {
        collection->AddLines(FGraphicDrawReport->Lines());
        FGraphicDrawReport.reset();
      }
    }
    FGraphicDrawReport = std::move(collection);
  }
  if (FGraphicDrawReport) {
    // Has to follow the joining of the passes, since before that the report would hold the lines
    // of a single loop value.
    FGraphicDrawReport->ParseRowCountMacro();
    CheckDocumentLinks();
  }
  // Reached even when no pass produced a report, but not after the early returns above.
  LEGEND_FinalCalculation();
}

// Picks one calculation for the current selection. Year statistics and grain reports set
// FGraphicDrawReport directly, while the others return a grid that goes through LayOutGrid. The
// caller must have checked that Report() is not null and must have emptied FGraphicDrawReport.
void TVClass_DrawReport::CalculateOnePass() {
  TVClass_Report* report = Report();
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  // Done inside the pass, so automatic parameters are checked again for each LOOP value before
  // anything is calculated with them.
  if (report->IsListComparison()) report->ListComparison()->CheckAutoParams();
  if (report->IsReportStatistic()) report->ReportStat()->CheckAutoParams();
  if (INFO_IsPartOfMFrame()) {
    // The order of the cases matters: the base and query statistic is also a Gesamt statistic and
    // would be caught by the more general case if that came first. A basic query report is
    // calculated once for the whole frame unless the frame has exactly one object or sequence
    // object ids are used; those go object by object.
    if (report->IsReportYearStatistic())
      FGraphicDrawReport = CalcFrameYearStatistic();
    else if (report->IsReportGesamtStatistic() && source->IsReportBaseAndQueryStatistic())
      LayOutGrid(CalcBaseAndQueryFrameStatistic());
    else if (report->IsReportGesamtStatistic())
      LayOutGrid(CalcMergedFrameStatistic());
    else if (report->IsReportQuery() && GetDATA_ObjectCount() != 1 && report->IsBasic() &&
             !source->UseSequenceObjectIDs())
      LayOutGrid(CalcFrameQueryReport());
    else
      LayOutGrid(CalcFrameObjectsReport());
    return;
  }
  if (report->IsReportYearStatistic() || report->IsReportGrain()) {
    QStringList ids;
    if (DATA_GetObject()) FillFrameIDList(-1, ids);
    if (report->IsReportYearStatistic()) {
      FGraphicDrawReport = CalcObjectYearStatistic(ids);
      return;
    }
    const TVClass_MeasurementDescription* description = DATA_GetMeasurementDescription();
    const TVClass_MeasurementDataType* grainType =
        description ? description->DATATYPE_ROOT_FindDataType(QStringLiteral("G78")) : nullptr;
    // A missing description, data type or field all end up as -1. The grain report is then skipped
    // and the pass leaves no report.
    const qint32 field = grainType ? grainType->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("GRZRESULT")) : -1;
    if (field >= 0) FGraphicDrawReport = CalcGrainReport(ids, report->CalcReportType(), field);
    return;
  }
  LayOutGrid(CalcFrameObjectsReport());
}

// Turns a grid into the drawable report and takes ownership of it. A null grid leaves
// FGraphicDrawReport as it was.
void TVClass_DrawReport::LayOutGrid(std::unique_ptr<TVClass_VReport> AGrid) {
  TVClass_Report* report = Report();
  if (!AGrid || !report) return;
  TVClass_ReportCols* columns = report->ReportCols();
  // Full-width cells span the widths the columns are laid out with.
  report->PrepareColWide();
  // CreateRuntime returns the base type, so ownership is released and taken up again as the
  // derived type. The cast is unchecked and relies on StaticClass() naming exactly that class.
  auto laidOut = std::unique_ptr<TVClass_GraphicDrawReport>(static_cast<TVClass_GraphicDrawReport*>(
      TV_Vardok::CreateRuntime(TVClass_GraphicDrawReport::StaticClass(), this).release()));
  // The grid is handed over here; AGrid must not be used afterwards.
  laidOut->GenerateFromVReport(std::move(AGrid), columns, report->ReportHeader());
  if (report->IsBasic() || report->IsReportStatistic()) {
    laidOut->AddFooter(report->ReportTopFooter(), columns, false);
    laidOut->AddFooter(report->ReportBottomFooter(), columns, true);
  }
  FGraphicDrawReport = std::move(laidOut);
}

// AObjectIndex is the position in a frame, or -1 for an element outside one. Report() must not be
// null.
void TVClass_DrawReport::FillFrameIDList(qint32 AObjectIndex, QStringList& AList) const {
  const TVClass_ReportDataSource* source = Report()->ReportDataSource();
  DATA_GetINVIDList(AObjectIndex, GetDataSourceType(), AList, source->INVArten(), source->INVArtenField(),
                    source->INVArtenExcl());
}

namespace {

// The frame object's kind and the id a frame query is asked for: its measuring point
// when it is bound to one.
void FrameObjectIdent(const TVClass_GraphicElementar& AElement, qint32 AObjectIndex, quint8& AObjectType,
                      QString& AObjectID) {
  QString mesPoint;
  AElement.DATA_GetFrameObjectInfo(AObjectIndex, AObjectID, mesPoint);
  AObjectType = tmofot_location;
  // Kind and id change together: object "X" without a measuring point stays location "X", with
  // measuring point "Y" it becomes mespoint "Y".
  if (!mesPoint.isEmpty()) {
    AObjectType = tmofot_mespoint;
    AObjectID = mesPoint;
  }
}

}  // namespace

// Builds one grid from the element's object, or from the objects of its frame one after another.
// The grid stays null until an object delivers one, so the result may be null.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcFrameObjectsReport() {
  TVClass_Report* report = Report();
  if (!report) return nullptr;
  const TVClass_ReportDataSource* source = report->ReportDataSource();
  const bool isInvRep = source->DataSource().compare(QStringLiteral("->INVREP"), Qt::CaseInsensitive) == 0;
  TVClass_VQSingleQuery* sourceQuery = DATA_GetSourceQuery(source->DataSource());
  QStringList objectIDs, ids;
  std::unique_ptr<TVClass_VReport> grid;

  if (INFO_IsPartOfMFrame()) {
    TVClass_ReportLabor* labor = report->ReportLabor();
    // Called once before the loop and again by the guard on leaving the block, which is late
    // enough for CalcLaborReport below to still read ObjectData().
    if (labor) labor->DoneObjectData();
    const auto doneLabor = qScopeGuard([labor] {
      if (labor) labor->DoneObjectData();
    });
    const qint32 count = GetDATA_ObjectCount();
    for (qint32 i = 0; i < count; ++i) {
      // MFrameObjIndex counts from 1 and 0 means no restriction: a value of 2 lets only i = 1
      // through.
      if (source->MFrameObjIndex() != 0 && source->MFrameObjIndex() != i + 1) continue;
      TVClass_LoadedVardokObject* object = DATA_GetObject(i);
      if (!object) continue;
      if (GlobalAbortFlag) break;
      FillFrameIDList(i, ids);
      quint8 objectType = tmofot_location;
      QString objectID;
      FrameObjectIdent(*this, i, objectType, objectID);
      // With the "->INVREP" source an empty id list is replaced by the frame object's own id, so
      // the object still has something to report on.
      if (isInvRep && !objectID.isEmpty() && ids.isEmpty()) ids << objectID;
      ProcessFrameObject(object, objectIDs, ids, sourceQuery, objectType, objectID, grid);
    }
    if (report->IsLaborReportMultiAnalyses()) {
      // The analyses of all frame objects were collected for one grid.
      TVClass_LoadedVardokObject* current = DATA_GetObject();
      // Replaces whatever grid the loop left; without a loaded current object the result is null.
      grid = current && current->LoadedObject ? CalcLaborReport(current->LoadedObject, labor->ObjectData(), false) : nullptr;
    } else if (grid) {
      // Runs on the joined grid, so duplicate lines can be found across objects and not just
      // within one.
      grid->CheckRemoveLines(report->ReportCols(), source->RemoveDuplicateLines(), source->RemoveEmptyLines(),
                             source->EmptyCheckCol(), source->RemoveLinesDistinct());
    }
  } else if (TVClass_LoadedVardokObject* object = DATA_GetObject()) {
    FillFrameIDList(-1, ids);
    quint8 objectType = tmofot_location;
    QString objectID;
    FrameObjectIdent(*this, -1, objectType, objectID);
    ProcessFrameObject(object, objectIDs, ids, sourceQuery, objectType, objectID, grid);
  }
  return grid;
}

// Hands over runs of neighbouring ids that share their first 10 characters, and consumes the list
// while doing so. Nothing is sorted: ids with the prefixes A, A, B, A give three groups, so the
// caller's order decides how often an object is processed.
void GroupReportObjectIDs(QStringList& AObjectIDList,
                          const std::function<void(const QString&, qint32, const QStringList&)>& AProcessGroup) {
  QStringList group;
  QString key;
  const auto flush = [&] {
    if (group.isEmpty()) return;
    // Project and location are read from the first id and stand for the whole run.
    QString projectID;
    qint32 location = 0;
    if (SplitObjectKey(group.first(), projectID, location)) AProcessGroup(projectID, location, group);
    group.clear();
  };
  while (!AObjectIDList.isEmpty() && !GlobalAbortFlag) {
    const QString id = AObjectIDList.takeFirst();
    QString projectID;
    qint32 location = 0;
    // Ids that cannot be split or have location 0 are dropped without ending the run, because key
    // is left unchanged.
    if (!SplitObjectKey(id, projectID, location) || location == 0) continue;
    if (id.left(10) != key) {
      flush();
      key = id.left(10);
    }
    group << id;
  }
  // The last run has no following id to trigger its flush. After an abort this still hands over
  // the run begun, while the remaining ids stay in the list.
  flush();
}

// Chooses between two sources of objects: the frame object itself, or the objects named by an
// object id query. In the second case AObject is not reported and each group found is loaded and
// processed separately.
void TVClass_DrawReport::ProcessFrameObject(TVClass_LoadedVardokObject* AObject, QStringList& AObjectIDList,
                                            QStringList& AIDList, TVClass_VQSingleQuery* ASourceQuery,
                                            quint8 AFrameObjectType, const QString& AFrameObjectID,
                                            std::unique_ptr<TVClass_VReport>& AGrid) {
  // A query report with a source query is calculated with an empty id list, whatever ids the frame
  // supplied.
  if (Report()->IsReportQuery() && ASourceQuery) AIDList.clear();
  // True with an empty list still counts as answered: the frame object is then not used as a
  // substitute and adds no lines.
  if (!FillObjectIDList(AFrameObjectType, AFrameObjectID, AObjectIDList)) {
    ProcessCurrentObject(AObject, AIDList, ASourceQuery, AFrameObjectType, AFrameObjectID, AGrid);
    return;
  }
  GroupReportObjectIDs(AObjectIDList, [&](const QString& AProjectID, qint32 ALocation, const QStringList& AIDs) {
    // A location that cannot be loaded is passed over and the remaining groups go on.
    if (TVClass_LoadedVardokObject* object = DATA_TryLoadLocation(AProjectID, ALocation))
      ProcessCurrentObject(object, AIDs, ASourceQuery, AFrameObjectType, AFrameObjectID, AGrid);
  });
  AIDList.clear();
}

// Calculates the grid of one object and appends it to AGrid, which collects across calls.
void TVClass_DrawReport::ProcessCurrentObject(TVClass_LoadedVardokObject* AObject, const QStringList& AIDList,
                                              TVClass_VQSingleQuery* ASourceQuery, quint8 AFrameObjectType,
                                              const QString& AFrameObjectID,
                                              std::unique_ptr<TVClass_VReport>& AGrid) {
  TVClass_Report* report = Report();
  std::unique_ptr<TVClass_VReport> grid =
      CalcObjectReport(AObject ? AObject->LoadedObject : nullptr, AIDList, ASourceQuery, AFrameObjectType,
                       AFrameObjectID);
  if (!grid) return;
  if (!AGrid) {
    // The first grid is taken over even without lines, so a report with no data still has a grid
    // to lay out.
    AGrid = std::move(grid);
    return;
  }
  // Checked before the page break, so an object without lines does not leave an empty page.
  if (grid->LineCount() == 0) return;
  if (report->ReportDataSource()->PageBreakOnNewObject()) AGrid->AddNewPage();
  // The grid is only lent and is destroyed at the end of this method.
  AGrid->AddReport(grid.get());
}

// Calculates the query once for the whole frame instead of once per object; the loaded object only
// serves as the context CalcObjectReport needs. Null when the query or that object is missing.
std::unique_ptr<TVClass_VReport> TVClass_DrawReport::CalcFrameQueryReport() {
  TVClass_Report* report = Report();
  if (!report || !report->IsReportQuery()) return nullptr;
  TVClass_VQSingleQuery* query = DATA_GetSourceQuery(report->ReportDataSource()->DataSource());
  TVClass_LoadedVardokObject* object = DATA_GetElementOrDBVardokObject();
  if (!query || !object) return nullptr;
  if (query->LoadedResults) query->LoadedResults->ClearEmptyINVIDResults();
  return CalcObjectReport(object->LoadedObject, QStringList(), query, tmofot_location, QString());
}

// Returns false when no object id query applies or it gives no result table, which sends the
// caller back to the frame object. True says the query was answered, even if List stays empty.
bool TVClass_DrawReport::FillObjectIDList(quint8 ActFrameObjectType, const QString& ActFrameObjectID,
                                          QStringList& List) {
  const TVClass_Report* report = Report();
  const TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  if (!source || !source->CanUseObjectIDQuery() || report->IsReportQuery() || source->ObjectIDQuery().isEmpty())
    return false;
  TVClass_VQSingleQuery* query = DATA_GetSourceQuery(source->ObjectIDQuery());
  if (!query) return false;
  const TVClass_VQTemplateDestFields* destination = query->GetTemplateDestFields();
  const QString idField = destination ? destination->DestINVIDField() : QString();
  const QStringList fields{idField};
  // Without a destination id field no field list is passed; otherwise just that one field is
  // requested.
  const TLoadedSingleQueryResult* result = DATA_FrameQueryResultNeeded(
      query, ActFrameObjectType, ActFrameObjectID, idField.isEmpty() ? nullptr : &fields, true);
  if (!result || !result->ResultTable()) return false;
  if (const TVClass_TableData* rows = result->ResultTable()->GetTableData()) rows->GetFieldContentList(0, List, 0);
  return true;
}

// Blanks the document name of picture cells whose document is not found. It works on the finished
// report, so the cells of all LOOP passes are covered.
void TVClass_DrawReport::CheckDocumentLinks() {
  TV_Vardok* cache = DOCUMENTS_GetADCObjectsCache();
  TVClass_Database* database = GetDATA_Database();
  const TElementDataServices& s = ElementDataServices();
  const TVClass_Report* report = Report();
  // If the cache, the database or a needed service is missing, nothing can be looked up and the
  // names are left untouched.
  if (!FGraphicDrawReport || !database || !cache || !report || !s.DocumentsNeedSet || !s.DocumentsFillList) return;
  const bool usable = s.DocumentsCanUse && s.DocumentsCanUse(database);
  const TVClass_ReportCols* columns = report->ReportCols();
  for (qint32 c = 0; c < columns->Count(); ++c) {
    const TVClass_ReportColParams* params = columns->Column(c) ? columns->Column(c)->GetColParams() : nullptr;
    if (!params || params->ReportColumnType() != rpcolt_Picture || params->PictureType() != kDocumentPictureType)
      continue;
    for (qint32 i = 0; i < FGraphicDrawReport->LineCount(); ++i) {
      TVClass_VReportCell* cell = FGraphicDrawReport->GetCell(c, i);
      if (!cell || cell->CellDocumentName().isEmpty()) continue;
      TADCGraphicADCs documents;
      cell->GetDocumentLink(documents.ADCObjectsPRJID, documents.ADCObjectsINVID);
      if (usable) {
        // The object's documents are requested first, then the list for this cell's document name
        // is filled from the cache.
        s.DocumentsNeedSet(cache, database, documents.ADCObjectsPRJID, documents.ADCObjectsINVID);
        s.DocumentsFillList(cache, cell->CellDocumentName(), documents);
      }
      // A cell whose object lacks the document draws nothing.
      if (!documents.ADCList || documents.ADCList->Count() == 0) cell->SetCellDocumentName(QString());
    }
  }
}
