// A basic report calculated and laid out: a multi-object frame bound to a stored
// borehole of 20,000 layers, its report of depth, soil and description with
// duplicate-line removal calculated by the element (the layer table read, every cell
// translated against its record, the grid cleaned and laid out), then every laid-out
// line measured with word wrap through the layout engine; beside the floor measured in
// the same run: bare QFontMetrics word-wrapping the same cell texts in the same Qt font
// and widths. Figures are medians of five repetitions; the ratio is printed.
//
// Growth: the same report of 1,000, 10,000 and 100,000 layers, each borehole stored in the
// same pool and bound to a graphic of its own, calculated and laid out per size in a child
// process; the data is the resident memory of the borehole loaded with its tables (its
// stored values' bytes printed beside).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QMargins>
#include <climits>
#include <cstdio>

#include "../bench_growth.h"
#include "../bench_gui.h"
#include "../bench_object_rows.h"
#include "framework/classes/translation_types.h"
#include "core/user_registry.h"
#include "data/queries/query_database_hooks.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/element_fixtures.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/borehole_pool.h"

namespace {

constexpr int kLayers = 20000;
const int kWidths[] = {300, 400, 900};
const QMargins kMargin(10, 10, 10, 10);

QList<double> gOurs, gFloor;
qint32 gLines = 0;
qint64 gOursHeight = -1, gFloorHeight = -1;
quint64 gChecksum = 0;
// Every line's cell texts and laid-out height as calculated before the calculation was
// sped up: any change in what is laid out shows here.
constexpr quint64 kExpectedChecksum = 0x50019f3e376ef76dULL;

// FNV-1a over the line texts and heights.
void Mix(quint64& AHash, const void* AData, qsizetype ASize) {
  const auto* bytes = static_cast<const unsigned char*>(AData);
  for (qsizetype i = 0; i < ASize; ++i) AHash = (AHash ^ bytes[i]) * 1099511628211ULL;
}

struct TSetup {
  QTemporaryDir Dir;
  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawReport* Report = nullptr;
  double StoreMs = 0;
};
TSetup* gSetup = nullptr;
TVClass_Database* gDb = nullptr;

// The report of depth, soil and description in a frame of AGraphic, bound to the stored
// borehole ANumber.
TVClass_DrawReport* BindReport(TVClass_Graphic& AGraphic, qint32 ANumber) {
  AGraphic.SetIsLayout(true);
  auto* frame = AGraphic.GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  frame->SetElementRectangle(QRect(100, 100, 1900, 2700));
  frame->Basic()->SetLayer(1);
  auto* report = frame->GroupObjects()->AddClassToCollection<TVClass_DrawReport>();
  report->SetElementRectangle(QRect(200, 200, 1700, 2500));
  report->Basic()->SetLayer(1);
  report->DATA_DefineCols({QStringLiteral("$DEPTH$"), QStringLiteral("$SOIL$"), QStringLiteral("$LAYDESC$")});
  TVClass_ReportCols* columns = report->Report()->ReportCols();
  for (qint32 k = 0; k < columns->Count(); ++k) {
    columns->Column(k)->GetColParams()->SetColumnWidth(quint16(kWidths[k]));
    columns->Column(k)->Font()->SetFontSize(8);
  }
  report->Report()->ReportDataSource()->SetRemoveDuplicateLines(true);
  TVO_PortalData portal;
  portal.ObjectIDs = {gSetup->Pool.Load(ANumber)->GetParams()->INVID()};
  AGraphic.PORTAL_DataToLayout(portal);
  return report;
}

void MakeReport() {
  if (gSetup) return;
  gSetup = new TSetup;
  TSetup& s = *gSetup;
  SetUserRegistryFileName(s.Dir.filePath(QStringLiteral("registry.ini")));
  s.Pool.Open();
  gDb = s.Pool.Db;
  InstallElementDataServices();
  if (!VardokTranslationTypes) CreateVardokTranslationTypes();
  VQ_InstallDatabaseHooks();
  GraphicPortalServices().WebServiceDataBaseNeeded = [](const QString&, const QString&, const QString&,
                                                        bool) -> TVClass_Database* { return gDb; };
  QElapsedTimer t;
  t.start();
  const qint32 number = s.Pool.AddLayeredBorehole(kLayers);
  s.StoreMs = t.nsecsElapsed() / 1e6;

  s.Report = BindReport(*s.Graphic, number);
}

TWO_System PageWorld() { return TWO_System(0, 0, 2100, 2970, 0, 0, 794, 1123, false, UnFit); }

// The report calculated and every line measured: the lines' heights and their sum; -1
// without a laid-out report.
qint64 CalculateAndLayOut(TVClass_DrawReport& AReport, const TWO_System& AWorld, QList<qint32>& AHeights) {
  AReport.CreateElementPictures();
  TVClass_GraphicDrawReport* laidOut = AReport.GraphicDrawReport();
  if (!laidOut) return -1;
  TVImageDeviceContext dc(16, 16);
  auto text = TVClass_DrawText::CreateRoot();
  qint64 height = 0;
  AHeights.resize(laidOut->LineCount());
  for (int i = 0; i < laidOut->LineCount(); ++i) {
    AHeights[i] = laidOut->CalculateSizeOfLine(i, text.get(), AWorld, dc, kMargin)->GraphicLineHeight;
    height += AHeights[i];
  }
  return height;
}

void BM_ReportCalculatedAndLaidOut(benchmark::State& state) {
  MakeReport();
  const TWO_System world = PageWorld();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QList<qint32> heights;
    const qint64 height = CalculateAndLayOut(*gSetup->Report, world, heights);
    const TVClass_GraphicDrawReport* laidOut = gSetup->Report->GraphicDrawReport();
    if (height < 0 || !laidOut) {
      state.SkipWithError("no report");
      return;
    }
    benchmark::DoNotOptimize(height);
    gOurs.append(t.nsecsElapsed() / 1e6);
    gLines = laidOut->LineCount();
    gOursHeight = height;
    // Outside the timing: what was laid out, summed up for the comparison.
    quint64 hash = 14695981039346656037ULL;
    for (int i = 0; i < laidOut->LineCount(); ++i) {
      for (const QString& cell : laidOut->LineTexts(i)) {
        Mix(hash, cell.constData(), cell.size() * qsizetype(sizeof(QChar)));
        Mix(hash, "\t", 1);
      }
      Mix(hash, &heights[i], sizeof(qint32));
    }
    gChecksum = hash;
  }
}

void BM_SameCellsBareFontMetrics(benchmark::State& state) {
  MakeReport();
  const TWO_System world = PageWorld();
  gSetup->Report->CreateElementPictures();
  const TVClass_GraphicDrawReport* laidOut = gSetup->Report->GraphicDrawReport();
  if (!laidOut) {
    state.SkipWithError("no report");
    return;
  }
  QList<QStringList> lines;
  for (int i = 0; i < laidOut->LineCount(); ++i) lines << laidOut->LineTexts(i);
  TVImageDeviceContext measure(16, 16);
  TVClass_Font* font = gSetup->Report->Report()->ReportCols()->Column(0)->Font();
  font->SelectFont(&world, measure, false, false);
  const QFont qfont = measure.QtFont(measure.CurrentFont());
  font->ReleaseFont(measure);
  int pixels[3];
  for (int k = 0; k < 3; ++k) pixels[k] = world.ConWS(kWidths[k] - kMargin.left() - kMargin.right());
  QImage device(1, 1, QImage::Format_RGB32);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const QFontMetrics metrics(qfont, &device);
    qint64 height = 0;
    for (const QStringList& cells : lines) {
      int highest = 0;
      for (int k = 0; k < 3 && k < cells.size(); ++k)
        highest = std::max(highest, metrics.boundingRect(QRect(0, 0, pixels[k], INT_MAX), Qt::TextWordWrap,
                                                         cells[k]).height());
      height += highest;
    }
    benchmark::DoNotOptimize(height);
    gFloor.append(t.nsecsElapsed() / 1e6);
    gFloorHeight = height;
  }
}

TGrowthSize ReportGrowth(qint32 ALayers, bool AWarm) {
  TGrowthSize size;
  size.Items = ALayers;
  const qint32 number = gSetup->Pool.AddLayeredBorehole(ALayers);
  size.StoredMB = BenchObjectRowsMB(*gSetup->Pool.Load(number));
  size.DataMB = BenchResidentGrowthMB([&] { benchmark::DoNotOptimize(gSetup->Pool.Load(number).release()); });
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawReport* report = BindReport(*graphic, number);
  const TWO_System world = PageWorld();
  // Every layer makes a line (no two layers are the same).
  if (!BenchGrowthRun(size, [&] {
        QList<qint32> heights;
        return CalculateAndLayOut(*report, world, heights) > 0 && heights.size() == ALayers;
      }, AWarm))
    size.Ms = -1;
  return size;
}

void ReportGrowthReport() {
  MakeReport();
  BenchGrowthReport("the report calculated and laid out", "layers",
                    BenchGrowthSizes({1000, 10000, 100000}, ReportGrowth));
}

BENCHMARK(BM_SameCellsBareFontMetrics)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportCalculatedAndLaidOut)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv, [] { InitElementTests(); },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (gSetup) std::printf("storing a borehole of %d layers: %.1f ms\n", kLayers, gSetup->StoreMs);
        if (ours > 0 && floor > 0)
          BenchReport("report of %d layers, %d lines laid out: calculated and laid out %.1f ms, bare QFontMetrics "
                      "%.1f ms, ratio %.2f (floor: bare QFontMetrics word-wrapping the same cell texts in the same font "
                      "and widths)\n",
                      kLayers, gLines, ours, floor, ours / floor);
        std::printf("laid-out lines checksum %016llx, expected %016llx: %s; total height %lld world units with "
                    "margins, bare %lld pixels\n",
                    static_cast<unsigned long long>(gChecksum), static_cast<unsigned long long>(kExpectedChecksum),
                    gChecksum == kExpectedChecksum ? "same" : "DIFFERENT", static_cast<long long>(gOursHeight),
                    static_cast<long long>(gFloorHeight));
        ReportGrowthReport();
        if (gSetup) {
          gSetup->Graphic.reset();
          gSetup->Pool.Close();
          // Its folders go with it.
          delete gSetup;
          gSetup = nullptr;
        }
      });
}
