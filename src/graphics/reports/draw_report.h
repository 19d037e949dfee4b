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

class TVClass_LoadedVardokObject;
class TVClass_Report;
class TVClass_ReportParams;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_VQSingleQuery;
class TVClass_VReport;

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
  // The replacement default sign table goes to the report's columns, layout and header.
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;

  // The laid-out lines as AGS text (quoted cells separated by commas), the column
  // titles first while AColumnCounter is 0; the counter then holds the column count.
  void IntExportToAGS(QStringList& ALines, qint32& AColumnCounter) const;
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

  // World units, set by the paging.
  qint32 HorizontalAlignOffset = 0;
  qint32 VerticalAlignOffset = 0;

 private:
  void CalculateOnePass();
  void LayOutGrid(std::unique_ptr<TVClass_VReport> AGrid);
  void ProcessFrameObject(TVClass_LoadedVardokObject* AObject, QStringList& AObjectIDList, QStringList& AIDList,
                          TVClass_VQSingleQuery* ASourceQuery, quint8 AFrameObjectType, const QString& AFrameObjectID,
                          std::unique_ptr<TVClass_VReport>& AGrid);
  void ProcessCurrentObject(TVClass_LoadedVardokObject* AObject, const QStringList& AIDList,
                            TVClass_VQSingleQuery* ASourceQuery, quint8 AFrameObjectType,
                            const QString& AFrameObjectID, std::unique_ptr<TVClass_VReport>& AGrid);
  void FillFrameIDList(qint32 AObjectIndex, QStringList& AList) const;

  std::unique_ptr<TVClass_GraphicDrawReport> FGraphicDrawReport;
  std::unique_ptr<TFlexPages> FFlexPages;
  std::unique_ptr<TVClass_LegendItems> FLegendItems;
  bool FColumnWidthsPrepared = false;
};

// The object-id list in groups of equal first 10 characters, in order: for each group
// the project id and location number of its first usable entry and the group's ids.
// Entries that do not name a project and a non-zero location number are left out.
void GroupReportObjectIDs(QStringList& AObjectIDList,
                          const std::function<void(const QString& AProjectID, qint32 ALocationNumber,
                                                   const QStringList& AIDs)>& AProcessGroup);

// One title per report column that has one, in column order.
void CollectReportColumnTitles(const TVClass_DrawReport& AReport, QStringList& ATitles);
// The portal data of a report: the non-empty column titles joined by ASeparator as the
// first line, then the laid-out report's lines with ASeparator between the cells and
// line feeds removed.
void ProduceDrawReportPortalData(const TVClass_DrawReport& AReport, QStringList& AList, QChar ASeparator);
