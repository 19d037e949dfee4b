#pragma once
// A calculated report element written into a worksheet of the spreadsheet adapter: the
// column titles in row 0 of a sheet that starts empty, then every laid-out line as one
// row, numbers and dates as typed cells by their column's text format, the rest as
// text. Texts are never given to the spreadsheet as formulas.

#include <QStringList>
#include <QtGlobal>

#include "core/spreadsheets/excel_adapter.h"

class TVClass_DrawReport;

// The report's alignment codes 0 left, 1 centre, 2 right; anything else is left.
TExcelHorAlign ReportAlignToSheetAlign(quint8 AAlign);
// Writes the report into worksheet AWorkSheetIndex from row AStartRow on and answers the
// row after the last one written; without a laid-out report nothing is written and
// AStartRow comes back.
qint32 ExportDrawReportToExcel(const TVClass_DrawReport& AReport, TExcelAdapter& AAdapter, qint32 AWorkSheetIndex,
                               qint32 AStartRow);
// The same with the titles given; -1 without a laid-out report. Worksheets are appended
// up to AWorkSheetIndex; the titles go into row 0 only when AStartRow is 0, so reports
// written one after the other into one sheet share one title row.
qint32 WriteDrawReportToSheet(const TVClass_DrawReport& AReport, qint32 AWorkSheetIndex, qint32 AStartRow,
                              TExcelAdapter& AAdapter, const QStringList& ATitles);
