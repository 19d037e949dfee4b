#pragma once
// The report grid: the calculated content of a table report before layout, one grid
// column per report column, each an ordered list of cells whose index is the line. The
// calculations fill it; the removal passes here clean it in place before the layout
// engine turns it into laid-out lines. The cell list is also the cell list of a
// laid-out line.

#include <QString>
#include <QtGlobal>
#include <vector>

#include "framework/persistent/tv_vardok.h"

class TVClass_ReportCols;
class TVClass_VReportCell;

class TVClass_VReportCells : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportCells, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VReportCell* Cell(qint32 AIndex) const;
  TVClass_VReportCell* AddCell();
  // A cell with a design of width AWide (the unit of the column width) and the special
  // alignments of the design's font.
  TVClass_VReportCell* AddDesignCell(qint32 AWide, const QString& AText, quint8 HorAlign, quint8 VerAlign);
  TVClass_VReportCell* AddDesignCell(qint32 AWide, const QString& AText) { return AddDesignCell(AWide, AText, 0, 0); }
  TVClass_VReportCell* AddDesignCell(qint32 AWide) { return AddDesignCell(AWide, QString(), 0, 0); }
  // Frees the cells whose index is marked, in one pass; indexes past AMarked stay.
  void FreeMarkedCells(const std::vector<bool>& AMarked);
};

class TVClass_VReportColumn : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportColumn, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VReportCells* Cells() const;
};

class TVClass_VReportColumns : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReportColumns, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VReportColumn* Column(qint32 AIndex) const;
  TVClass_VReportColumn* AddColumn();
  // Frees the cell of line ALine in every column that has one.
  void DeleteLine(qint32 ALine);
  // Frees the marked lines in every column at once, keeping the order of the others.
  void DeleteLines(const std::vector<bool>& AMarked);
};

class TVClass_VReport : public TV_Vardok {
  VARDOK_CLASS(TVClass_VReport, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_VReportColumns* Columns() const;
  // The cell count of the first column; 0 without columns.
  qint32 LineCount() const;
  qint32 ColumnCount() const;
  TVClass_VReportCell* GetCell(qint32 ACol, qint32 ARow) const;
  QString GetCellText(qint32 ACol, qint32 ARow) const;
  // No column, or every column as long as the first.
  bool IsSimpleGrid() const;

  // Removes the lines whose visible cells from column CheckEmptyBegCol on are blank;
  // page-break and full-width text lines are never empty. Nothing on a grid whose
  // columns differ in length or with a check column outside the grid.
  void DeleteEmptyLines(const TVClass_ReportCols* ReportCols, qint32 CheckEmptyBegCol);
  // The cleaning pass of every calculated grid: empty lines, duplicate lines (all equal
  // ones with ARemoveLinesDistinct, runs of equal ones with ARemoveDuplicateLines),
  // duplicate entries per column, blank lines, and the line structure some columns
  // take from others.
  void CheckRemoveLines(const TVClass_ReportCols* AReportCols, bool ARemoveDuplicateLines, bool ARemoveEmptyLines,
                        qint32 CheckEmptyBegCol, bool ARemoveLinesDistinct);
  // Marks the report columns that are hidden or hold nothing but the column's empty
  // string as empty; the grid stays as it is.
  void CheckRemoveColumns(TVClass_ReportCols* ReportCols) const;
  // Appends copies of AReport's cells below; nothing for another column count.
  void AddReport(const TVClass_VReport* AReport);
  // A page-break line: a new-page cell in the first column, null cells in the others.
  void AddNewPage();

 private:
  // Every line's visible cell texts joined, in line order.
  std::vector<QString> LineKeys(const TVClass_ReportCols* AReportCols) const;
  bool IsEmptyLine(const TVClass_ReportCols* AReportCols, qint32 ALine, qint32 ACheckCol) const;
  void RemoveDuplicateEntries(const TVClass_ReportCols* AReportCols);
  void TakeLinesFromOtherColumns(const TVClass_ReportCols* AReportCols);
};
