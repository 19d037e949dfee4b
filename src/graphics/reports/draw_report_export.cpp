#include "graphics/reports/draw_report_export.h"

#include <algorithm>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "drawing/font.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"

namespace {

// The cell text formats of a report column that become typed cells.
constexpr quint8 CellFormatNumber = 2;
constexpr quint8 CellFormatDate = 4;

// Ends the workbook's update also when writing a cell fails.
class TUpdateGuard {
 public:
  explicit TUpdateGuard(TExcelAdapter& AAdapter) : FAdapter(AAdapter) { FAdapter.BeginUpdate(); }
  ~TUpdateGuard() { FAdapter.EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;

 private:
  TExcelAdapter& FAdapter;
};

// "#0." and a "0" per character after the first "." of the number's text ("12,345" shows
// three decimals); empty when nothing follows a ".".
QString NumberFormatOfText(const QString& AText) {
  const QString dotted = QString(AText).replace(u',', u'.').trimmed();
  const qint32 dot = qint32(dotted.indexOf(u'.'));
  if (dot < 0 || dot + 1 >= dotted.size()) return QString();
  return QStringLiteral("#0.") + QString(dotted.size() - dot - 1, u'0');
}

// The cell a report text gives: a number or a date where its column says so and the
// text reads as one, else the text. Dates show in the user's short date format.
TExcelCell SheetCell(const QString& AText, quint8 AFormat, const QString& AShortDateFormat) {
  TExcelCell cell;
  if (AFormat == CellFormatNumber) {
    bool ok = false;
    const double value = StrParseFloatOk(AText, ok);
    if (ok) {
      cell.Type = TExcelCellType::Float;
      cell.Number = value;
      cell.NumberFormat = NumberFormatOfText(AText);
      return cell;
    }
  } else if (AFormat == CellFormatDate) {
    const double date = StrParseDateOrdered(AText);
    if (date > 0) {
      cell.Type = TExcelCellType::DateTime;
      cell.Number = date;
      cell.NumberFormat = AShortDateFormat;
      return cell;
    }
  }
  cell.Type = TExcelCellType::String;
  cell.Text = AText;
  return cell;
}

// What a report column gives each of its cells, read from the column defaults once per
// column rather than once per cell.
struct TColumnStyle {
  bool HasParams = false;  // without them a cell keeps the sheet's alignment
  TExcelHorAlign Align = TExcelHorAlign::General;
  quint8 Format = 0;
};

std::vector<TColumnStyle> ColumnStyles(const TVClass_GraphicDrawReport& AReport, qint32 ACount) {
  std::vector<TColumnStyle> styles(size_t(std::max(ACount, 0)));
  for (qint32 k = 0; k < ACount; ++k) {
    const TVClass_VReportColumnDefault* column = AReport.GetColumnDefault(k);
    if (column && column->ColParams()) {
      styles[size_t(k)].HasParams = true;
      styles[size_t(k)].Align = ReportAlignToSheetAlign(column->ColParams()->HorAlign());
    }
    styles[size_t(k)].Format = AReport.GetCellFormat(k);
  }
  return styles;
}

}  // namespace

TExcelHorAlign ReportAlignToSheetAlign(quint8 AAlign) {
  switch (AAlign) {
    case 1:
      return TExcelHorAlign::Center;
    case 2:
      return TExcelHorAlign::Right;
    default:
      return TExcelHorAlign::Left;
  }
}

qint32 ExportDrawReportToExcel(const TVClass_DrawReport& AReport, TExcelAdapter& AAdapter, qint32 AWorkSheetIndex,
                               qint32 AStartRow) {
  if (!AReport.GraphicDrawReport()) return AStartRow;
  QStringList titles;
  CollectReportColumnTitles(AReport, titles);
  return WriteDrawReportToSheet(AReport, AWorkSheetIndex, AStartRow, AAdapter, titles);
}

qint32 WriteDrawReportToSheet(const TVClass_DrawReport& AReport, qint32 AWorkSheetIndex, qint32 AStartRow,
                              TExcelAdapter& AAdapter, const QStringList& ATitles) {
  const TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport();
  if (!laidOut) return -1;
  AAdapter.SetActiveWorksheet(AWorkSheetIndex);
  TUpdateGuard update(AAdapter);
  qint32 row = AStartRow;
  if (row == 0) {
    for (qint32 j = 0; j < ATitles.size(); ++j) AAdapter.SetCellText(0, j, ATitles.at(j));
    row = 1;
  }
  const QString shortDateFormat = DateFormatSettings()->ShortDateFormat;
  std::vector<TColumnStyle> columns;
  for (qint32 i = 0; i < laidOut->LineCount(); ++i, ++row) {
    const TVClass_VReportLine* line = laidOut->Line(i);
    const TVClass_VReportCells* cells = line ? line->Cells() : nullptr;
    const qint32 count = cells ? cells->Count() : 0;
    if (qsizetype(columns.size()) < count) columns = ColumnStyles(*laidOut, count);
    for (qint32 k = 0; k < count; ++k) {
      const TVClass_VReportCell* cell = cells->Cell(k);
      if (!cell) continue;
      // A CR LF pair is one line break, as a lone CR or LF is.
      const QString text = StrUnifyLineBreaks(cell->CellText(), u"\n");
      const TVClass_GraphicCellDesign* design = cell->CellDesign();
      const TVClass_Font* font = design ? design->Font() : nullptr;
      const TColumnStyle& column = columns[size_t(k)];
      TExcelHorAlign align = TExcelHorAlign::General;
      if (font)
        align = ReportAlignToSheetAlign(quint8(font->TextAlign() & 0xFF));
      else if (column.HasParams)
        align = column.Align;
      else if (const TExcelCell* present = AAdapter.Cell(row, k))
        align = present->HorAlign;
      AAdapter.SetCellAligned(row, k, SheetCell(text, column.Format, shortDateFormat), align);
    }
  }
  AAdapter.ApplyBestFit();
  return row;
}
