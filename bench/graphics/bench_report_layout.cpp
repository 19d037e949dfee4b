// A basic report of 20,000 grid lines (number, depth range, soil, an 8 to 16 word
// description, colour; every fifth line repeats an earlier one) cleaned of duplicate
// lines, generated into the laid-out report, rows numbered and every line and the
// header measured with word wrap through the measuring text on a device context,
// beside the floor measured in the same run: bare QFontMetrics word-wrapping the same
// cell texts of the lines that remain, in the same Qt font and widths. Figures are
// medians of five repetitions; the ratio is printed with both total heights.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QMargins>
#include <QSet>
#include <climits>
#include <cstdio>

#include "bench_gui.h"
#include "graphics/elements/draw_text.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "framework/persistent/class_registry.h"

namespace {

constexpr int kLines = 20000;
constexpr int kColumns = 5;
const int kWidths[kColumns] = {150, 300, 250, 900, 300};
const QMargins kMargin(10, 10, 10, 10);

QList<double> gOurs, gFloor;
int gKept = 0;
qint64 gOurHeight = 0, gFloorHeight = 0;

QString CellText(int ALine, int AColumn) {
  // Every fifth line repeats the line three above it.
  const int i = ALine % 5 == 4 ? ALine - 3 : ALine;
  static const QStringList words{"Sand", "fine", "medium", "silty", "gravelly", "grey", "brown", "moist", "dense",
                                 "clay", "with", "organic", "remains", "weathered", "sandstone"};
  switch (AColumn) {
    case 0:
      return QStringLiteral("$%ROWNUMBER$");
    case 1:
      return QStringLiteral("%1 - %2").arg(i * 0.1, 0, 'f', 2).arg((i + 1) * 0.1, 0, 'f', 2);
    case 2:
      return words[i % 6];
    case 3: {
      QStringList w;
      for (int k = 0; k < 8 + i % 9; ++k) w << words[(i * 7 + k * 3) % words.size()];
      return w.join(u' ');
    }
    default:
      return words[5 + i % 3];
  }
}

std::unique_ptr<TVClass_Report> MakeReport() {
  auto report = TVClass_Report::CreateRoot();
  TVClass_ReportCols* cols = report->ReportCols();
  while (cols->Count() < kColumns) cols->AddColumn();
  for (int k = 0; k < kColumns; ++k) {
    TVClass_ReportColParams* p = cols->Column(k)->GetColParams();
    p->SetColumnWidth(quint16(kWidths[k]));
    p->ColumnWidthDynamic = kWidths[k];
    p->SetColumnTitle(QStringLiteral("Column %1").arg(k + 1));
    cols->Column(k)->Font()->SetFontSize(8);
  }
  return report;
}

TWO_System PageWorld() { return TWO_System(0, 0, 2100, 2970, 0, 0, 794, 1123, false, UnFit); }

void BM_ReportThroughTheLayoutEngine(benchmark::State& state) {
  auto report = MakeReport();
  const TWO_System world = PageWorld();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    auto grid = TVClass_VReport::CreateRoot();
    for (int k = 0; k < kColumns; ++k) grid->Columns()->AddColumn();
    for (int k = 0; k < kColumns; ++k) {
      TVClass_VReportCells* cells = grid->Columns()->Column(k)->Cells();
      for (int i = 0; i < kLines; ++i) cells->AddCell()->SetCellText(CellText(i, k));
    }
    grid->CheckRemoveLines(report->ReportCols(), true, true, 0, true);
    auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
    laidOut->GenerateFromVReport(grid.get(), report->ReportCols(), report->ReportHeader());
    laidOut->ParseRowCountMacro();
    TVImageDeviceContext dc(16, 16);
    auto text = TVClass_DrawText::CreateRoot();
    laidOut->CalculateHeaderHeight(text.get(), world, dc, kMargin);
    qint64 height = laidOut->HeaderHeight1;
    for (int i = 0; i < laidOut->LineCount(); ++i)
      height += laidOut->CalculateSizeOfLine(i, text.get(), world, dc, kMargin)->GraphicLineHeight;
    benchmark::DoNotOptimize(height);
    gOurs.append(t.nsecsElapsed() / 1e6);
    gKept = laidOut->LineCount();
    gOurHeight = height;
  }
}

void BM_SameCellsBareFontMetrics(benchmark::State& state) {
  auto report = MakeReport();
  const TWO_System world = PageWorld();
  // The Qt font the device context makes of the columns' font, and the cell widths.
  TVImageDeviceContext measure(16, 16);
  TVClass_Font* font = report->ReportCols()->Column(0)->Font();
  font->SelectFont(&world, measure, false, false);
  const QFont qfont = measure.QtFont(measure.CurrentFont());
  font->ReleaseFont(measure);
  int pixels[kColumns];
  for (int k = 0; k < kColumns; ++k) pixels[k] = world.ConWS(kWidths[k] - kMargin.left() - kMargin.right());
  // The lines that remain after duplicate removal, with their numbers filled in.
  QList<QStringList> lines;
  {
    QSet<QString> seen;
    for (int i = 0; i < kLines; ++i) {
      QStringList cells;
      for (int k = 0; k < kColumns; ++k) cells << CellText(i, k);
      if (seen.contains(cells.join(QString()))) continue;
      seen.insert(cells.join(QString()));
      cells[0] = QString::number(lines.size() + 1);
      lines << cells;
    }
  }
  QImage device(1, 1, QImage::Format_RGB32);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const QFontMetrics metrics(qfont, &device);
    qint64 height = 0;
    for (const QStringList& cells : lines) {
      int highest = 0;
      for (int k = 0; k < kColumns; ++k)
        highest = std::max(highest, metrics.boundingRect(QRect(0, 0, pixels[k], INT_MAX), Qt::TextWordWrap,
                                                         cells[k]).height());
      height += highest;
    }
    benchmark::DoNotOptimize(height);
    gFloor.append(t.nsecsElapsed() / 1e6);
    gFloorHeight = height;
  }
}

BENCHMARK(BM_SameCellsBareFontMetrics)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportThroughTheLayoutEngine)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const auto registerClasses = [] {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  };
  return RunGuiBenchmarks(argc, argv, registerClasses, [] {
    const double ours = Median(gOurs), floor = Median(gFloor);
    if (ours > 0 && floor > 0)
      BenchReport("report of %d grid lines, %d after duplicate removal: layout engine %.1f ms, bare QFontMetrics "
                  "%.1f ms, ratio %.2f (floor: bare QFontMetrics word-wrapping the same cell texts of the lines that "
                  "remain, in the same font and widths); layout height %lld world units, floor %lld pixels\n",
                  kLines, gKept, ours, floor, ours / floor, static_cast<long long>(gOurHeight),
                  static_cast<long long>(gFloorHeight));
  });
}
