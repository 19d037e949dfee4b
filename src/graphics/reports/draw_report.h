#pragma once
// TVClass_DrawReport: the element that shows a report definition as a table on the
// pages of a layout, as a rule inside an object frame. It keeps its report through
// its parameters; the calculation lays the report out into a TVClass_GraphicDrawReport
// (lines of cell texts), which the exports and the portal data read. Until a
// calculation has run the element has no laid-out report.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/legend_items.h"
#include "graphics/reports/graphic_draw_report.h"

class QMargins;
class TVClass_DrawRectangle;
class TVClass_DocumentItem;
class TVClass_DrawText;
class TVClass_LoadedVardokObject;
class TVClass_MesdataInvidList;
class TVClass_Report;
class TVClass_ReportParams;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_VardokTree;
class TLTO_CalculatedLocTypeVars;
class TVClass_VQSingleQuery;
class TVClass_VReport;
class TVClass_VReportCell;
class TVClass_VReportColumnDefault;

class TVClass_DrawReport : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawReport, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  // The element name, else "Report".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 71; }
  QString GetObjName() const override;

  TVClass_ReportParams* ReportParams() const;
  TVClass_Report* Report() const;
  // Nil until the report has been laid out.
  TVClass_GraphicDrawReport* GraphicDrawReport() const { return FGraphicDrawReport.get(); }
  // Takes over a laid-out report (nil frees the one there was).
  void SetGraphicDrawReport(std::unique_ptr<TVClass_GraphicDrawReport> AReport);
  bool HasPict() const override { return FGraphicDrawReport && FGraphicDrawReport->LineCount() > 0; }
  bool CanDrawReport() const { return CalcOK && FGraphicDrawReport; }
  // The header is drawn also when the report has no lines.
  bool DrawHeadersWithoutData() const;
  TFlexPages* CALC_GetFlexPages() const override { return FFlexPages.get(); }
  qint32 CALC_GetPageCount() const override;
  TVClass_LegendItems* LEGEND_GetItems() const override { return FLegendItems.get(); }
  bool KeepInSectionBreakOff() const override { return CalcOK; }
  // A language change recalculates a report whose column texts or titles come in
  // several languages.
  bool LanguageChangedNeedsDATARefresh() const override;
  // The table type of the report's data, the id kind of its objects (0 when none applies).
  quint8 GetDataSourceType() const override;
  // 9 for sample reports, 8 for filter reports, otherwise 1.
  qint32 GetDataSourceInvType() const;
  bool DisableMFrameObjektListWork() const override;
  // In a multi-object frame, a report statistic merging all frame objects.
  bool IsMergeAllMFrameObjectsStatistic() const;
  // Renames a frame query the data source names, and lists it.
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList) override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  // A change that alters the laid-out cells themselves (ReportChangeNeedsNewPictures)
  // lays the report out anew on the render canvas; any other change takes the columns'
  // and the header's settings into the laid-out report, then reacts as every element does.
  void PropertyChangeRedraw(TV_Vardok* ASender = nullptr) override;
  void PropertyChangeCalcDraw(TVDeviceContext* CalcDC, TV_Vardok* ASender = nullptr) override;
  // The replacement default sign table goes to the report's columns, layout and header.
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;

  // ---- Output (report_output.cpp) --------------------------------------------------------------
  // While AColumnCounter is 0, the lines of column 0's title (split at carriage returns)
  // go first as the AGS header, and a second line's comma-separated parts become the
  // counter; then the laid-out lines with their cells joined by commas.
  void IntExportToAGS(QStringList& ALines, qint32& AColumnCounter) const;
  // The same rows field by field: the header lines split at ",", then each line's cells.
  void IntExportToAGSRows(QList<QStringList>& ARows, qint32& AColumnCounter) const;
  bool CanExportToExcel() const override { return CalcOK && HasPict(); }
  // The laid-out lines, cells joined by the list separator, each line ending with a line break.
  QString PORTAL_RenderText() override;
  // One link area per drawn cell of the shown page whose link has URL parameters,
  // exactly over the cell as it is drawn.
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override;
  // A basic report lists one item per titled column (removed empty columns only when
  // their legend text is always shown); a calculated report none.
  void LEGEND_FinalCalculation() override;
  // The data source and, for a layer table, the line of APage under the point.
  TVL_RightInfo GetRightInfo(qint32 APage, const QPoint& MousePnt) const override;
  // The top of the first line drawn on APage.
  qint32 PageLinesTop(qint32 APage) const;
  // Every cell of the line that is drawn, with its rectangle from the line's top AY, in
  // column order; removed empty columns take no room.
  void ForEachDrawnCell(qint32 ALineIndex, qint32 AY,
                        const std::function<void(qint32 AColumn, const TVClass_VReportCell& ACell,
                                                 const TVClass_VReportColumnDefault* ADefault,
                                                 const QRect& ACellRect)>& AVisit) const;
  // The report's columns become one column per macro text, in order.
  void DATA_DefineCols(const QStringList& AMacros);

  // ---- Calculation (report_calculation.cpp) -------------------------------------------------
  // A new laid-out report from the frame's data: once, or once per value of a LOOP
  // selector of the pre-selection, the lines in value order. Nothing outside an object frame.
  void CreateElementPictures() override;
  // One grid per frame object (or the element's object), appended; nil when none came.
  std::unique_ptr<TVClass_VReport> CalcFrameObjectsReport();
  // One grid over the frame query's result of the whole frame; nil without query or object.
  std::unique_ptr<TVClass_VReport> CalcFrameQueryReport();
  // The object ids the data source's object-id query gives for the frame object; false
  // when the data source uses none or the query has no result.
  bool FillObjectIDList(quint8 ActFrameObjectType, const QString& ActFrameObjectID, QStringList& List);
  // Picture cells of document columns whose object lacks the named document draw nothing.
  void CheckDocumentLinks();

  // ---- Data of one object (report_object_data.cpp) ----------------------------------------------
  // The grid of one object (or of a frame query's result) by the report's kind and data
  // source; nil when a piece is missing.
  std::unique_ptr<TVClass_VReport> CalcObjectReport(TVClass_VardokObject* AObject, const QStringList& INVIDList,
                                                    TVClass_VQSingleQuery* SourceQuery, quint8 ActFrameObjectType,
                                                    const QString& ActFrameObjectID);
  // The grid of the table's records by the report columns, or with automatic column
  // definition by one new column per field; the table stays the caller's.
  // The laboratory grid of the analyses in ATable; with ACollect nil when the analyses of
  // a multi-object frame are collected for one grid after the frame loop.
  std::unique_ptr<TVClass_VReport> CalcLaborReport(TVClass_VardokObject* AObject, TVClass_Table* ATable,
                                                   bool ACollect);
  std::unique_ptr<TVClass_VReport> CalcVReportFromTable(TVClass_VardokObject* AObject, const TVClass_Table* Table,
                                                        qint32 DefaultTrc, const QStringList* ExtraList);

  // ---- Paging and drawing (report_paging.cpp) --------------------------------------------------
  // Measures the laid-out report, splits it into pages (at most 1001, else CalcError 4)
  // and places it in the element by the column definition's alignments.
  void CalcDraw(TVDeviceContext* CalcDC) override;
  using TVClass_GraphicElementar::CalcDraw;
  // The page of the report that the graphic's active page shows: a one-page report that
  // continues on every page answers page 1 there.
  bool CheckDrawReport(qint32& DrawPage) const;
  // The bottom of the report's lines on APageNumber, without the vertical offset; YPos
  // for a page the report does not reach.
  qint32 GetPagePictEnd(qint32 APageNumber) const;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void SetExtention() override;
  void DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner, qint32 ByX,
                qint32 ByY) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // The most pages a report is split into.
  static constexpr qint32 MaxReportPages = 1001;
  // ---- Frame statistics, year statistics, grain-size reports (report_frame_statistics.cpp) ----
  // Each result is the caller's; nil when a piece is missing.
  // One statistic over the measurement data of all frame objects.
  std::unique_ptr<TVClass_VReport> CalcMergedFrameStatistic();
  // One statistic over the base data of all frame objects or over the data source's query.
  std::unique_ptr<TVClass_VReport> CalcBaseAndQueryFrameStatistic();
  std::unique_ptr<TVClass_GraphicDrawReport> CalcYearStatistic(const QStringList& DatTypesList,
                                                               const QStringList& INVIDList);
  // The year statistic of the ids, their measurement data loaded first.
  std::unique_ptr<TVClass_GraphicDrawReport> CalcObjectYearStatistic(const QStringList& INVIDList);
  // The year statistic over the ids of all frame objects.
  std::unique_ptr<TVClass_GraphicDrawReport> CalcFrameYearStatistic();
  // The frame's measurement-data list with the "G78" data of the ids loaded; not the
  // caller's.
  TVClass_MesdataInvidList* LoadGrainData(const QStringList& INVIDList);
  // The grain-size tables (by calculation kind) of every id with an analysis, in id
  // order; an empty laid-out report when none has one.
  std::unique_ptr<TVClass_GraphicDrawReport> CalcGrainReport(const QStringList& INVIDList, quint8 CalcReportType,
                                                             qint32 G78ResultFieldIndex);

  // ---- Editor support and quick view (draw_report_editor.cpp) ---------------------------------
  // Help ids of the element and of the report definition's parts.
  void InitHelp() override;
  // The part an editor opens first: the column definition or columns of a basic
  // report, by calculation kind the report, year statistic, grain-size configuration or
  // columns of a calculated one.
  TV_Vardok* TreeViewUI_DefaultClass() override;
  QString TabList_GetInfoHint(qint32 PropID) override;
  // Data sources, data types and quick-view names by the class of the edited object;
  // without a bound object only the entries that need none.
  void TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) override;
  // The fields and calculated values the edited object's texts may use; always true.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;
  // The main data of the bound object type and the table the data source names.
  void AddFinalDescParameters(TVClass_VardokTree* Tree, quint32 AddTableOptions, bool AddStammOverMes,
                              bool AppendStammTabDesc);
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  bool QView_HasQVSelectors() const override;
  void QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const override;
  bool QView_SelectorParamChange(TV_Vardok* ASelector) override;
  // Both the pre-selection and the table selection are offered the value.
  bool QView_SelectorParamChange(const QString& ASelectorName, const QString& ASelectorParam);
  // A list comparison's list group and list name as variables 40 and 41, each only
  // when it has no value yet.
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) override;

  // World units, set by the paging.
  qint32 HorizontalAlignOffset = 0;
  qint32 VerticalAlignOffset = 0;

 private:
  // The laid-out report takes the report columns' and the header's settings anew.
  void RefreshLaidOutSettings();
  void CalculateOnePass();
  void LayOutGrid(std::unique_ptr<TVClass_VReport> AGrid);
  void ProcessFrameObject(TVClass_LoadedVardokObject* AObject, QStringList& AObjectIDList, QStringList& AIDList,
                          TVClass_VQSingleQuery* ASourceQuery, quint8 AFrameObjectType, const QString& AFrameObjectID,
                          std::unique_ptr<TVClass_VReport>& AGrid);
  void ProcessCurrentObject(TVClass_LoadedVardokObject* AObject, const QStringList& AIDList,
                            TVClass_VQSingleQuery* ASourceQuery, quint8 AFrameObjectType,
                            const QString& AFrameObjectID, std::unique_ptr<TVClass_VReport>& AGrid);
  void FillFrameIDList(qint32 AObjectIndex, QStringList& AList) const;
  // Closes the page range before line ALine and opens one at it; false (CalcError 4)
  // when the page limit is reached.
  bool StartReportPage(qint32 ALine, qint32& ABegin);
  void SplitIntoPages(TVClass_DrawText& ACalcText, const TWO_System& AWorld, TVDeviceContext& ACalcDC,
                      const QMargins& AMargins, qint32& AMaxLineWidth);
  void SetAlignOffsets();
  // The editor lists (draw_report_editor.cpp).
  // "(not chosen)" and the data types; without a measurement description only the first
  // line, and that only when asked for.
  void AddNotChosenAndDataTypes(QStringList& AList, bool AWithoutDescription);
  void AddBasicDataSources(QStringList& AList);
  void AddCalculatedDataSources(QStringList& AList);
  void AddObjectTables(QStringList& AList);
  void AddReportDataSources(QStringList& AList);
  void AddObjectManagerQuery(QStringList& AList);
  void AddReportParameters(TVClass_VardokTree* ATree, TV_Vardok* APropVardok, bool AAddStammOverMes,
                           bool AAppendStammTabDesc);
  void DrawReportHeader(TVClass_GraphicDrawReport& ALaidOut, qint32 APage, TVClass_DrawText& AText,
                        TVClass_DrawRectangle& ARect, TVDeviceContext* ADC, TV_Vardok* AExpBlock,
                        const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt, const QMargins& AMargins);
  void DrawReportLine(qint32 ALineIndex, bool ALastOnPage, qint32 AY, TVClass_DrawText& AText,
                      TVClass_DrawRectangle& ARect, TVDeviceContext* ADC, TV_Vardok* AExpBlock,
                      const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt, const QMargins& AMargins);
  void DrawCellText(const TVClass_VReportCell& ACell, const TVClass_VReportColumnDefault* ADefault,
                    const QRect& ACellRect, TVClass_DrawText& AText, TVDeviceContext* ADC, TV_Vardok* AExpBlock,
                    const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt, const QMargins& AMargins);
  // The first document of the cell's object that the cell names, with its data from the
  // graphic's documents cache or prepared for display; nil when there is none. AList
  // keeps the found documents.
  TVClass_DocumentItem* FindCellDocument(const TVClass_VReportCell& ACell, std::unique_ptr<TV_Vardok>& AList) const;
  void DrawPictureCell(const TVClass_VReportCell& ACell, const TVClass_VReportColumnDefault& ADefault,
                       const QRect& ACellRect, TVDeviceContext* ADC, const TWO_System& AWorld,
                       const TVL_DrawOptions& ADrawOpt, const QMargins& AMargins);

  std::unique_ptr<TVClass_GraphicDrawReport> FGraphicDrawReport;
  std::unique_ptr<TFlexPages> FFlexPages;
  std::unique_ptr<TVClass_LegendItems> FLegendItems;
};

// Whether the changed object is, or lies below, a setting that the layout copies into
// the cells (cell designs, year statistics, grain-size configurations, laboratory line
// texts, footer lines), so that only a new calculation shows the change.
bool ReportChangeNeedsNewPictures(const TV_Vardok* ASender);

// The object-id list in groups of equal first 10 characters, in order: for each group
// the project id and location number of its first usable entry and the group's ids.
// Entries that do not name a project and a non-zero location number are left out.
void GroupReportObjectIDs(QStringList& AObjectIDList,
                          const std::function<void(const QString& AProjectID, qint32 ALocationNumber,
                                                   const QStringList& AIDs)>& AProcessGroup);

// One title per report column that has one, in column order.
void CollectReportColumnTitles(const TVClass_DrawReport& AReport, QStringList& ATitles);
// The portal data of a report as CSV: the non-empty column titles joined by ASeparator as
// the first line, then the laid-out report's lines with ASeparator between the cells and
// line feeds removed; a cell holding the separator or a quote is quoted (StrCSVCell).
void ProduceDrawReportPortalData(const TVClass_DrawReport& AReport, QStringList& AList, QChar ASeparator);
