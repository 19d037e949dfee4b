// A laid-out report of 10,000 lines of 10 cells (100,000 cells: numbers with decimals
// in a number column, dates in a date column, texts) written into a worksheet through
// the report's spreadsheet export and saved as XLSX, beside the floor measured in the
// same run: a bare libxlsxwriter program writing the same typed cells with the same
// formats, alignments and column widths. Figures are medians of five repetitions; the
// ratio is printed, and whether both workbooks hold the same parts (all but the creation
// time of the document properties).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <xlsxwriter.h>

#include "bench_gui.h"
#include "bench_workbook.h"
#include "core/date_order.h"
#include "core/date_text.h"
#include "core/number_text.h"
#include "core/spreadsheets/excel_adapter.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/draw_report_export.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "framework/persistent/class_registry.h"

namespace {

// The product with kColumns is the cell count given in the report line, 100,000 here, and both
// benchmarks size their loops by the two constants.
constexpr int kLines = 10000;
constexpr int kColumns = 10;
// Column 0 holds numbers, column 1 dates, the others texts.
constexpr quint8 kFormats[kColumns] = {2, 4, 0, 0, 0, 0, 0, 0, 0, 0};

// Each holds one time in milliseconds per pass of a timing loop, and main reads them after the
// runs.
QList<double> gOurs, gFloor;
qint64 gOurBytes = 0, gFloorBytes = 0;
// Each benchmark fills its own map after its timing loop, and every repetition overwrites the
// last, so main compares the workbooks of the final repetitions.
QMap<QString, QByteArray> gOurParts, gFloorParts;

// Depends on the line and column alone, so both benchmarks get identical cells without sharing a
// table.
QString CellText(int ALine, int AColumn) {
  switch (AColumn) {
    case 0:
      return QStringLiteral("%1,%2").arg(ALine / 7).arg(ALine % 100, 2, 10, QLatin1Char('0'));
    case 1:
      return QStringLiteral("%1.%2.20%3").arg(1 + ALine % 28, 2, 10, QLatin1Char('0'))
          .arg(1 + ALine % 12, 2, 10, QLatin1Char('0')).arg(10 + ALine % 15);
    default:
      return QStringLiteral("cell %1 of line %2").arg(AColumn).arg(ALine);
  }
}

// Builds the laid-out lines directly from CellText, with no data source or calculation, so that
// the benchmark measures the export alone.
std::unique_ptr<TVClass_DrawReport> MakeReport() {
  auto element = TVClass_DrawReport::CreateRoot();
  TVClass_ReportCols* columns = element->Report()->ReportCols();
  while (columns->Count() < kColumns) columns->AddColumn();
  for (int k = 0; k < kColumns; ++k) {
    columns->Column(k)->GetColParams()->SetColumnName(QStringLiteral("Column %1").arg(k + 1));
    columns->Column(k)->GetColParams()->SetCellTextFormat(kFormats[k]);
    // The floor sets the same alignments through its formats, right for column 0 and left for the
    // others; a change on one side only would make the workbook parts differ.
    columns->Column(k)->GetColParams()->SetHorAlign(k == 0 ? 2 : 0);
  }
  auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
  // The columns are handed over only after their names, formats and alignments have been set.
  laidOut->RefreshColumnDefaults(columns);
  for (int i = 0; i < kLines; ++i) {
    QStringList cells;
    for (int k = 0; k < kColumns; ++k) cells << CellText(i, k);
    laidOut->AddLine(cells);
  }
  // The element takes over the laid-out report; laidOut is empty from here on.
  element->SetGraphicDrawReport(std::move(laidOut));
  return element;
}

// The report is built once per repetition, outside the timing. Creating the adapter, exporting and
// saving are timed, while reading the file size and destroying the adapter are not.
void BM_ReportThroughTheSpreadsheetExport(benchmark::State& state) {
  auto report = MakeReport();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("ours.xlsx"));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TExcelAdapter book;
    ExportDrawReportToExcel(*report, book, 0, 0);
    book.SaveToFile(file);
    gOurs.append(t.nsecsElapsed() / 1e6);
    gOurBytes = QFile(file).size();
  }
  // The parts have to be read before the function returns, because the temporary directory deletes
  // its files when it goes out of scope.
  gOurParts = WorkbookParts(file);
}

void BM_SameCellsBareLibxlsxwriter(benchmark::State& state) {
  // The typed values as the export finds them, prepared outside the timing.
  std::vector<std::vector<std::string>> texts(kLines, std::vector<std::string>(kColumns));
  // Dates are kept as doubles because the sheet stores them as plain numbers; only the cell format
  // makes them show as dates.
  std::vector<double> numbers(kLines), dates(kLines);
  // Best fit as the export does it: the widest display text of the column, titles included.
  std::vector<double> widths(kColumns, 0);
  const auto fit = [&widths](int AColumn, const QString& AText) {
    widths[AColumn] = std::max(widths[AColumn], TExcelAdapter::TextWidthInCharacters(AText));
  };
  for (int k = 0; k < kColumns; ++k) fit(k, QStringLiteral("Column %1").arg(k + 1));
  for (int i = 0; i < kLines; ++i) {
    bool ok = false;
    numbers[i] = StrParseFloatOk(CellText(i, 0), ok);
    // Measured as shown under the "#0.00" format, with exactly two decimals, and not as the source
    // text is written.
    fit(0, QString::number(numbers[i], 'f', 2));
    dates[i] = StrParseDateOrdered(CellText(i, 1));
    fit(1, CellText(i, 1));
    // Columns 0 and 1 keep empty strings in texts, since their cells are written from numbers and
    // dates.
    for (int k = 2; k < kColumns; ++k) {
      texts[i][k] = CellText(i, k).toStdString();
      fit(k, CellText(i, k));
    }
  }
  QTemporaryDir dir;
  // The library takes the path as a char string, so it is encoded as QFile does it and decoded
  // again for reading the file back.
  const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("floor.xlsx")));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    // The workbook owns the sheet and the formats made from it, and workbook_close frees them all,
    // so none may be used after that call.
    lxw_workbook* book = workbook_new(file.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* number = workbook_add_format(book);
    format_set_num_format(number, "#0.00");
    format_set_align(number, LXW_ALIGN_RIGHT);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    format_set_align(date, LXW_ALIGN_LEFT);
    lxw_format* text = workbook_add_format(book);
    format_set_align(text, LXW_ALIGN_LEFT);
    for (int k = 0; k < kColumns; ++k)
      worksheet_write_string(sheet, 0, lxw_col_t(k), ("Column " + std::to_string(k + 1)).c_str(), nullptr);
    for (int i = 0; i < kLines; ++i) {
      const lxw_row_t row = lxw_row_t(i + 1);
      worksheet_write_number(sheet, row, 0, numbers[i], number);
      worksheet_write_number(sheet, row, 1, dates[i], date);
      for (int k = 2; k < kColumns; ++k) worksheet_write_string(sheet, row, lxw_col_t(k), texts[i][k].c_str(), text);
    }
    // Widths are rounded up, widened by 2 and capped at 255, the widest column Excel allows: 20.3
    // characters become 23.
    for (int k = 0; k < kColumns; ++k)
      worksheet_set_column(sheet, lxw_col_t(k), lxw_col_t(k), std::min(255.0, std::ceil(widths[k]) + 2), nullptr);
    worksheet_activate(sheet);
    // The XLSX file is assembled and written here, so the call belongs inside the timing and the
    // size can only be read afterwards.
    workbook_close(book);
    gFloor.append(t.nsecsElapsed() / 1e6);
    gFloorBytes = QFile(QFile::decodeName(file)).size();
  }
  gFloorParts = WorkbookParts(QFile::decodeName(file));
}

// With one iteration per repetition, each repetition adds a single time to the list, and the
// median is taken over the repetitions.
BENCHMARK(BM_SameCellsBareLibxlsxwriter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportThroughTheSpreadsheetExport)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto prepare = [] {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    // CellText writes day, month and year in that order. The order is global state, so it is set
    // in the preparation and not in a benchmark.
    DateOrder = {0, 1, 2};
  };
  return RunGuiBenchmarks(argc, argv, prepare, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    // Guards the division and prints a ratio only when both sides have a time. The emptiness check
    // in the last argument keeps two empty part maps from passing as the same workbook.
    if (ours > 0 && floor > 0)
      BenchReport("report of %d cells to XLSX: spreadsheet export %.1f ms (%lld bytes), bare libxlsxwriter %.1f ms "
                  "(%lld bytes), ratio %.2f (floor: a bare libxlsxwriter program writing the same typed cells, formats "
                  "and column widths), %s\n",
                  kLines * kColumns, ours, static_cast<long long>(gOurBytes), floor,
                  static_cast<long long>(gFloorBytes), ours / floor,
                  !gOurParts.isEmpty() && gOurParts == gFloorParts ? "same workbook parts" : "DIFFERENT WORKBOOK PARTS");
  });
}
