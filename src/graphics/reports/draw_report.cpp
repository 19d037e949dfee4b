/*
 * Implements the report element's own state and its answers about the report definition it holds.
 * The definition is reached through ReportParams(), while the calculated lines live in a separate
 * laid-out report that SetGraphicDrawReport takes over. Property changes either trigger a new
 * calculation or copy column and header settings into the existing layout before the inherited
 * reaction. The portal data combines both sides: headings come from the definition, cells from the
 * layout. Definition, layout and bound object can each be absent, so the methods test for them and
 * fall back to a neutral answer.
 */
#include "graphics/reports/draw_report.h"


#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "framework/classes/localize_strings.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"

// The numbers 1 and 2 come back in InitProperties, and ReportParams() fetches its object by the
// number 2, so these places must stay in step.
VARDOK_IMPLEMENT_CLASS(TVClass_DrawReport, TVClass_GraphicElementar, 250,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "ReportParams", "TVClass_ReportParams"})

void TVClass_DrawReport::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_ReportParams>(2, 2);
}

// The laid-out report starts out null, so HasPict() and CanDrawReport() stay false until a
// calculation supplies one. Page list and legend items exist from here on.
void TVClass_DrawReport::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FGraphicDrawReport.reset();
  FFlexPages = std::make_unique<TFlexPages>();
  HorizontalAlignOffset = 0;
  VerticalAlignOffset = 0;
  FLegendItems = TVClass_LegendItems::CreateRuntime();
}

void TVClass_DrawReport::FreeRuntimeData() {
  FGraphicDrawReport.reset();
  FFlexPages.reset();
  FLegendItems.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawReport::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawReport);
}

QString TVClass_DrawReport::GetUserClassName() const {
  const TVClass_GraphicBasic* b = Basic();
  const QString name = b ? b->ElementName() : QString();
  return name.isEmpty() ? GetMsgText(3033) : name;
}

// The fixed name from the message texts; GetUserClassName prefers the name given to the element
// and uses this text only when that is empty.
QString TVClass_DrawReport::GetObjName() const { return GetMsgText(3033); }

TVClass_ReportParams* TVClass_DrawReport::ReportParams() const { return GetObjectAs<TVClass_ReportParams>(2); }

// Null when the parameters are absent, which is why the callers test the result before going on to
// columns, header or data source.
TVClass_Report* TVClass_DrawReport::Report() const {
  const TVClass_ReportParams* params = ReportParams();
  return params ? params->Report() : nullptr;
}

// The previous layout is destroyed by the assignment, so a pointer obtained earlier from
// GraphicDrawReport() must not be used after this call.
void TVClass_DrawReport::SetGraphicDrawReport(std::unique_ptr<TVClass_GraphicDrawReport> AReport) {
  FGraphicDrawReport = std::move(AReport);
}

// Appends to ATitles without clearing it. Untitled columns are skipped, so a position in the list
// is not a column index.
void CollectReportColumnTitles(const TVClass_DrawReport& AReport, QStringList& ATitles) {
  const TVClass_Report* report = AReport.Report();
  const TVClass_ReportCols* columns = report ? report->ReportCols() : nullptr;
  for (qint32 i = 0; columns && i < columns->Count(); ++i)
    if (const TVClass_ReportCol* column = columns->Column(i)) {
      const QString title = column->ColumnTitleText();
      if (!title.isEmpty()) ATitles << title;
    }
}

void ProduceDrawReportPortalData(const TVClass_DrawReport& AReport, QStringList& AList, QChar ASeparator) {
  // One heading per column, an empty title as an empty cell, so that every cell below stands
  // under its own heading; without any title the heading line stays empty.
  const TVClass_Report* report = AReport.Report();
  const TVClass_ReportCols* columns = report ? report->ReportCols() : nullptr;
  QStringList titles;
  bool titled = false;
  for (qint32 i = 0; columns && i < columns->Count(); ++i)
    if (const TVClass_ReportCol* column = columns->Column(i)) {
      titles << StrCSVCell(column->ColumnTitleText(), ASeparator);
      // Remembers whether some heading has text. Three untitled columns would otherwise join into
      // a line of two separators.
      titled = titled || !titles.last().isEmpty();
    }
  // The heading line is appended even without a report or columns, so the content lines always
  // start at the second line added.
  AList << (titled ? titles.join(ASeparator) : QString());
  const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport();
  // Before a calculation there are no cells, and the heading line is the whole result.
  if (!laidOut) return;
  // Each cell a CSV cell: a text holding the separator, a quote or a line break stays one
  // cell for every reader; an empty cell is an empty field in its place, footers' included.
  QList<QStringList> rows;
  laidOut->GetContentCells(rows);
  QStringList pieces;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& text : row) {
      // Line feeds removed: the trimmed pieces between line breaks joined by blanks.
      StrSplitByChars(text, u"\r\n", pieces, true, true);
      cells << StrCSVCell(pieces.join(u' '), ASeparator);
    }
    AList << cells.join(ASeparator);
  }
}

// Replaces the columns rather than adding to them: the old ones are freed first, so an empty
// AMacros leaves the report without columns.
void TVClass_DrawReport::DATA_DefineCols(const QStringList& AMacros) {
  TVClass_Report* report = Report();
  TVClass_ReportCols* cols = report ? report->ReportCols() : nullptr;
  if (!cols) return;
  cols->FreeAll();
  for (const QString& macro : AMacros)
    if (TVClass_TextParams* text = cols->AddColumn()->GetTextParams()) text->SetText(macro);
}

// ---- Property changes ----------------------------------------------------------------------------

namespace {

// By name, so that a class of a library built later needs only its line here; a class
// not in the program has no instances to test.
constexpr const char* RecalculatingSettingClasses[] = {
    "TVClass_VReportCellDesign",  "TVClass_ReportYearStat",        "TVClass_ReportGrainConfigA",
    "TVClass_ReportGrainConfigF", "TVClass_ReportGrainConfigMain", "TVClass_ReportLaborLineText",
    "TVClass_ReportFooterLine"};

}  // namespace

// Looks for each listed class at the sender itself and above it, so a change deep inside a cell
// design counts as well. A null sender answers false, which leads the callers to the lighter
// refresh.
bool ReportChangeNeedsNewPictures(const TV_Vardok* ASender) {
  if (!ASender) return false;
  for (const char* name : RecalculatingSettingClasses)
    if (const TV_VardokClass cls = FindBuiltVardokClass(QString::fromLatin1(name));
        cls && ASender->GetParentClassSelf(cls))
      return true;
  return false;
}

// The layout keeps its own column defaults and header settings, so a changed definition shows only
// after they are handed over again. Does nothing before the first layout.
void TVClass_DrawReport::RefreshLaidOutSettings() {
  const TVClass_Report* report = Report();
  if (!FGraphicDrawReport || !report) return;
  FGraphicDrawReport->RefreshColumnDefaults(report->ReportCols());
  FGraphicDrawReport->RefreshHeader(report->ReportHeader());
}

// A change to copied cell contents recalculates and returns, without the inherited reaction. For
// other changes the refresh must come first, so that the inherited redraw already finds the new
// settings.
void TVClass_DrawReport::PropertyChangeRedraw(TV_Vardok* ASender) {
  if (ReportChangeNeedsNewPictures(ASender)) {
    PropertyChangeCalcDrawPictDC();
    return;
  }
  RefreshLaidOutSettings();
  inherited::PropertyChangeRedraw(ASender);
}

// Makes the same choice as PropertyChangeRedraw; CalcDC is passed on only when no new calculation
// is needed.
void TVClass_DrawReport::PropertyChangeCalcDraw(TVDeviceContext* CalcDC, TV_Vardok* ASender) {
  if (ReportChangeNeedsNewPictures(ASender)) {
    PropertyChangeCalcDrawPictDC();
    return;
  }
  RefreshLaidOutSettings();
  inherited::PropertyChangeCalcDraw(CalcDC, ASender);
}

// ---- What the element answers about its report ---------------------------------------------------

bool TVClass_DrawReport::DrawHeadersWithoutData() const {
  const TVClass_Report* report = Report();
  const TVClass_VReportHeader* header = report ? report->ReportHeader() : nullptr;
  return header && header->HeaderWithoutData();
}

// Answers 1 while there is no page list, that is before CreateRuntimeData and after
// FreeRuntimeData.
qint32 TVClass_DrawReport::CALC_GetPageCount() const { return FFlexPages ? FFlexPages->PageCount : 1; }

bool TVClass_DrawReport::LanguageChangedNeedsDATARefresh() const {
  const TVClass_Report* report = Report();
  const TVClass_ReportCols* columns = report ? report->ReportCols() : nullptr;
  // A text with a single language entry reads the same after a language change, so only two or
  // more entries call for new data.
  const auto several = [](const TVClass_LocalizeStrings* AStrings) { return AStrings && AStrings->Count() > 1; };
  for (qint32 i = 0; columns && i < columns->Count(); ++i) {
    const TVClass_ReportCol* column = columns->Column(i);
    if (!column) continue;
    if (const TVClass_TextParams* text = column->GetTextParams(); text && several(text->Text_LocalizeStrings()))
      return true;
    const TVClass_ReportColParams* params = column->GetColParams();
    const TVClass_ReportColHeaderText* titles = params ? params->ReportColHeaderText() : nullptr;
    // Header titles count only while the column uses its RTF title. Titles in two languages with
    // that switch off do not cause a recalculation by themselves.
    if (params && params->UseRTFColumnTitle() && titles &&
        (several(titles->Title_LocalizeStrings()) || several(titles->TitleRTF_LocalizeStrings())))
      return true;
  }
  return false;
}

namespace {

bool SameText(const QString& A, const char16_t* B) { return A.compare(QString::fromUtf16(B), Qt::CaseInsensitive) == 0; }

}  // namespace

// The tests run from special to general: grain reports first, whatever their source, then the
// fixed source names, then frame queries, and last a lookup of the table by name. 0 stands for no
// applicable type, also when no object or report is there.
quint8 TVClass_DrawReport::GetDataSourceType() const {
  const TVClass_LoadedVardokObject* loaded = DATA_GetObject();
  const TVClass_Report* report = Report();
  if (!loaded || !report) return 0;
  if (report->IsReportGrain()) return 9;
  const QString source = GetFinalLogDataSourceDesc(report->ReportDataSource()->DataSource());
  if (SameText(source, u"->SMPREP")) return 9;
  // The holder can exist without a loaded object; then 8 is returned instead of asking the object
  // for its type.
  if (SameText(source, u"->FILREP")) return loaded->LoadedObject ? quint8(loaded->LoadedObject->WELL_GetFILTabType()) : 8;
  if (SameText(source, u"->LOCREP") || SameText(source, u"->INVREP")) return 1;
  // The blank after the arrow marks a frame query, the same prefix DATA_HandleFrameQueryNames
  // uses. The fixed names have no blank there, so the two forms cannot be confused.
  if (SameText(source, u"->UTQREP") || source.startsWith(QStringLiteral("-> "))) return 0;
  // The object's own structures are asked first; the global type definitions serve only when that
  // yields 0 or no object is loaded.
  qint32 type = loaded->LoadedObject ? loaded->LoadedObject->TABLES_FindDataStructureType(source) : 0;
  if (type == 0)
    if (const TVClass_ObjectTypeDefinitions* definitions = GlobalObjectTypeDefinitions())
      if (const TV_Vardok* core = definitions->FindDefinitionsCoreStructure(source))
        type = qMax(0, objecttype_structures::Kind(core));
  return quint8(type);
}

// Decides by the source name alone and needs no bound object, unlike GetDataSourceType. Without a
// report the answer is 1.
qint32 TVClass_DrawReport::GetDataSourceInvType() const {
  const TVClass_Report* report = Report();
  const QString source = report ? GetFinalLogDataSourceDesc(report->ReportDataSource()->DataSource()) : QString();
  if (SameText(source, u"->SMPREP")) return 9;
  if (SameText(source, u"->FILREP")) return 8;
  return 1;
}

bool TVClass_DrawReport::DisableMFrameObjektListWork() const {
  const TVClass_Report* report = Report();
  return INFO_IsPartOfMFrame() && report && report->IsBasic() && report->IsReportVOMQuery();
}

bool TVClass_DrawReport::IsMergeAllMFrameObjectsStatistic() const {
  const TVClass_Report* report = Report();
  return INFO_IsPartOfMFrame() && report && report->UseMergedMFrameStatistic();
}

// With the source "-> A", old name "A" and new name "B", the source becomes "-> B" and that new
// text is listed. An empty old name only lists. Sources without the frame query prefix are neither
// renamed nor listed.
void TVClass_DrawReport::DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName,
                                                    QStringList* AList) {
  TVClass_Report* report = Report();
  TVClass_ReportDataSource* source = report ? report->ReportDataSource() : nullptr;
  const QString frameQuery = QStringLiteral("-> ");
  if (!source || !source->DataSource().startsWith(frameQuery)) return;
  // The rename needs an exact, case-sensitive match of the whole name; it runs before the append
  // so that AList receives the current name.
  if (!AOldName.isEmpty() && source->DataSource() == frameQuery + AOldName) source->SetDataSource(frameQuery + ANewName);
  if (AList) AList->append(source->DataSource());
}

// Problems of the frame objects are collected in every case; the element's own are added only with
// a database and a failed calculation. Missing lines take precedence, so the page limit error 4 is
// reported only for a report that has lines.
void TVClass_DrawReport::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  GetProblemInfoFrameObjects(ProblemInfo);
  if (!GetDATA_Database() || CalcOK) return;
  if (!HasPict()) {
    ProblemInfo.TheProblem = 2719;
    ProblemInfo.TheLoesung = 0;
  } else if (CalcError == 4) {
    ProblemInfo.TheProblem = 1191;
    ProblemInfo.TheLoesung = 1576;
  }
}

void TVClass_DrawReport::LoadSgnSymTabs(const QString& ASignTab) {
  if (TVClass_ReportParams* params = ReportParams()) params->LoadSgnSymTabs(ASignTab);
}
