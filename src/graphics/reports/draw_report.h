#pragma once
// TVClass_DrawReport: the element that shows a report definition as a table on the
// pages of a layout, as a rule inside an object frame. It keeps its report through
// its parameters; the calculation lays the report out into a TVClass_GraphicDrawReport
// (lines of cell texts), which the exports and the portal data read. Until a
// calculation has run the element has no laid-out report.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/elements/graphic_elementar.h"
#include "graphics/reports/graphic_draw_report.h"

class TVClass_Report;
class TVClass_ReportParams;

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
  bool HasPict() const { return FGraphicDrawReport && FGraphicDrawReport->LineCount() > 0; }
  // The laid-out lines as AGS text (quoted cells separated by commas), the column
  // titles first while AColumnCounter is 0; the counter then holds the column count.
  void IntExportToAGS(QStringList& ALines, qint32& AColumnCounter) const;
  // The report's columns become one column per macro text, in order.
  void DATA_DefineCols(const QStringList& AMacros);

 private:
  std::unique_ptr<TVClass_GraphicDrawReport> FGraphicDrawReport;
};

// One title per report column that has one, in column order.
void CollectReportColumnTitles(const TVClass_DrawReport& AReport, QStringList& ATitles);
// The portal data of a report: the non-empty column titles joined by ASeparator as the
// first line, then the laid-out report's lines with ASeparator between the cells and
// line feeds removed.
void ProduceDrawReportPortalData(const TVClass_DrawReport& AReport, QStringList& AList, QChar ASeparator);
