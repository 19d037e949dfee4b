#pragma once
// TVClass_GraphicDrawReport: the laid-out report, the form in which a report is paged,
// drawn and given out: its lines of cells in drawing order, one column default per
// report column and a copy of the report header. The calculation generates it from a
// report grid (or appends finished lines); paging measures every line and the header;
// the exports read the cells. All lengths are world units (1/100 cm).

#include <QChar>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_DrawText;
class TVClass_Font;
class TVClass_ReportCols;
class TVClass_ReportFooter;
class TVClass_ReportGrainConfigA;
class TVClass_ReportGrainConfigF;
class TVClass_ReportGrainConfigMain;
class TVClass_VardokObject;
class TVClass_ReportYearStat;
class TVClass_Table;
class TVClass_VReport;
class TVClass_VReportCell;
class TVClass_VReportColumnDefault;
class TVClass_VReportColumnDefaults;
class TVClass_VReportHeader;
class TVClass_VReportLine;
class TVClass_VReportLines;
class TVDeviceContext;
class TWO_System;

class TVClass_GraphicDrawReport : public TV_Vardok {
  VARDOK_CLASS(TVClass_GraphicDrawReport, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;

  TVClass_VReportColumnDefaults* ColumnDefaults() const;
  TVClass_VReportLines* Lines() const;
  TVClass_VReportHeader* Header() const;

  qint32 LineCount() const;
  TVClass_VReportLine* Line(qint32 AIndex) const;
  // The cell texts of a line, in order.
  QStringList LineTexts(qint32 AIndex) const;
  // Appends a line of plain text cells.
  TVClass_VReportLine* AddLine(const QStringList& ACells);

  // Nil for an index outside the defaults.
  TVClass_VReportColumnDefault* GetColumnDefault(qint32 Column) const;
  // One default per report column: copies of its parameters and font. A column stays
  // hidden only while it was hidden before as well; full-width cells span the
  // visible columns.
  void RefreshColumnDefaults(const TVClass_ReportCols* ReportCols);
  void RefreshHeader(const TVClass_VReportHeader* ReportHeader);
  // A line per grid line with copies of its cells; null cells are left out.
  void GenerateFromVReport(const TVClass_VReport* VReport, const TVClass_ReportCols* ReportCols,
                           const TVClass_VReportHeader* ReportHeader);
  // The same from a grid that is used up: each of its cells is freed once copied, so that
  // the grid and its copy are never both held whole.
  void GenerateFromVReport(std::unique_ptr<TVClass_VReport> VReport, const TVClass_ReportCols* ReportCols,
                           const TVClass_VReportHeader* ReportHeader);
  void AddLines(const TVClass_VReportLines* NewLines);
  // Inserts the footer's lines below (AsFooter) or above the data, once or, with
  // grouping, for every group of data lines sharing the group column's text; their
  // statistics run over the numbers of the columns marked for footers.
  void AddFooter(const TVClass_ReportFooter* ReportFooter, TVClass_ReportCols* ReportCols, bool AsFooter);
  // The lines of one grain-size analysis, appended; no column-title header. The
  // analysis lives in a library above the reports and is read by its property numbers
  // (analysis type 1, sieve analysis 9, hydrometer analysis 10, pre-sieve 21). The
  // sieve and hydrometer tables end with a page break, also when the analysis has no
  // such part.
  void AddToGrainFReport(const TV_Vardok* GrainMain, const TVClass_ReportGrainConfigF* ReportGrainConfigF);
  void AddToGrainFPreReport(const TV_Vardok* GrainMain, const TVClass_ReportGrainConfigF* ReportGrainConfigF);
  void AddToGrainAReport(const TV_Vardok* GrainMain, const TVClass_ReportGrainConfigA* ReportGrainConfigA);
  // One text cell: the parameter text with the analysis' values, then translated
  // against DummyObject's general data.
  void AddToGrainMainReport(TV_Vardok* GrainMain, const TVClass_ReportGrainConfigMain* ReportGrainConfigMain,
                            TVClass_VardokObject* DummyObject);
  // A block of four lines per result row of a year statistic (month captions, monthly
  // values, summary captions, half-year, year and extreme values), in a fixed grid of
  // cells 1 to 2 units of the settings' cell width wide, without the column header.
  void GenerateFromReportYearStat(const TVClass_Table* DataTable, const TVClass_ReportYearStat* ReportYearStat);
  // The column's width used for layout (400 without a column default); a cell design
  // with a width of its own wins.
  qint32 GetCellWide(qint32 AColumnIndex, const TVClass_VReportCell* ACell) const;
  quint8 GetCellFormat(qint32 AColumnIndex) const;
  TVClass_VReportCell* GetCell(qint32 ACol, qint32 ARow) const;
  QString GetCellText(qint32 ACol, qint32 ARow) const;

  // Measures line LineIndex with the measuring text ACalcText on CalcDC: its width, its
  // height (the highest cell, word-wrapped within the cell margins) and whether it is a
  // page break or a caption. Nil for an index outside the lines. Margin holds the cell
  // margins of the report layout.
  TVClass_VReportLine* CalculateSizeOfLine(qint32 LineIndex, TVClass_DrawText* ACalcText, const TWO_System& World,
                                           TVDeviceContext& CalcDC, const QMargins& Margin);
  // HeaderHeight1 and HeaderHeight2 from the highest column title.
  void CalculateHeaderHeight(TVClass_DrawText* ACalcText, const TWO_System& World, TVDeviceContext& CalcDC,
                             const QMargins& Margin);
  // Replaces "$%ROWNUMBER$" (any case) in the data lines by their running number.
  void ParseRowCountMacro();
  // Frees the caption copies a page split inserted.
  void RemoveInsertedDynCaptions();

  // Every line as text: the cells joined with ADelimiter, no delimiter before the first
  // non-empty cell (the null character joins them without one); split at CR into
  // trimmed pieces without the empty ones, each piece a line, or with ARemoveLineFeeds
  // all pieces of a line joined by blanks. A line empty after trimming adds nothing.
  void GetContentSeparated(QStringList& AList, QChar ADelimiter, bool ARemoveLineFeeds) const;
  // Every line's cell texts as they stand, for writers that quote each field; a line
  // whose cells are all empty after trimming adds nothing.
  void GetContentCells(QList<QStringList>& ARows) const;
  // A record per line, field i the text of cell i; the fields are the caller's.
  void GetContentTable(TVClass_Table* ATable) const;

  // World units; 0 while the header is not drawn.
  qint32 HeaderHeight1 = 0;
  qint32 HeaderHeight2 = 0;

 private:
  // Both GenerateFromVReport: AUsedUp, when given, is AGrid, whose cells are freed as they
  // are copied.
  void FillFromGrid(const TVClass_VReport& AGrid, TVClass_VReport* AUsedUp, const TVClass_ReportCols* ReportCols);
  // Full-width cells span the visible report columns.
  void SpanWideCells(qint32 AWidth);
  qint32 VisibleWidth() const;
  void AddSieveTable(const TV_Vardok* GrainMain, qint32 AnalysisIdent, const TVClass_ReportGrainConfigF* Config);
};
