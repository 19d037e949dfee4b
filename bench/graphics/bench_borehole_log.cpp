// Page 1 of a borehole log of 200 layers (0.5 m each, 100 m at 1:100, so page 1 holds
// the layers of the first 25 m) drawn at extent 2000 onto a 2000 x 2900 image through
// the element's page drawing, from a borehole stored in a SQLite pool and prepared
// once. The floor, measured in the same run, draws the same figures bare: the QPainter
// calls of our drawing of the page, recorded once, drawn by a bare QPainter onto an image
// of the same size. The run checks that the log drew and that both images have the same
// pixels; a difference fails the benchmark with its reason, and no ratio is printed.
// pdftoppm rendering our PDF of the same page to the same size, less the program's start
// measured apart in each repetition (bench_process_start.h), is printed apart. Figures are
// medians of five repetitions; the ratio is printed with its floor.
//
// The floor was pdftoppm, a PDF rasteriser: other work than drawing the log's figures.
//
// Growth: logs of 10, 100 and 1,000 layers, each stored in the same pool, its element
// calculated and the whole log (one page as long as the log at 1:100) drawn onto an image
// at a fifth of the extent's resolution, per size in a child process; the data is the
// resident memory of the borehole loaded for the graphic (its stored values' bytes
// printed beside), the picture is left out of the working memory.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "../bench_growth.h"
#include "../bench_process_start.h"
#include "../bench_gui.h"
#include "../bench_object_rows.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/log_frame.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "support/borehole_pool.h"

namespace {

constexpr int kLayers = 200;
constexpr int kExtent = 2000, kHeight = 2900;

struct TSetup {
  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VardokObjectsCache> Cache = TVClass_VardokObjectsCache::CreateLocal();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TLogFrame* Frame = nullptr;
  TVClass_DrawLog* Log = nullptr;
  QTemporaryDir Dir;
  QString Pdf;
};
TSetup* gSetup = nullptr;
QList<double> gOurs, gFloor, gPdftoppm, gStart;
QImage gOurPage, gFloorPage;

TWO_System PageWorld() { return TWO_System(0, 0, kExtent, kHeight, 0, 0, kExtent, kHeight, false, UnFit); }

TVL_DrawOptions Options() {
  TVL_DrawOptions o;
  o.OutDest = VLDT_Printer;
  o.ClipRect = RectLTRB(0, 0, kExtent, kHeight);
  return o;
}

void MakeLog() {
  if (gSetup) return;
  gSetup = new TSetup;
  TSetup& s = *gSetup;
  s.Pool.Open();
  const qint32 number = s.Pool.AddLayeredBorehole(kLayers);
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(borehole_pool::kProject);
  s.Pool.Db->PROJECT_Needed(borehole_pool::kProject);
  TVClass_LoadedVardokObject* loaded =
      s.Cache->LoadVardokObjectToGraphic(nullptr, s.Pool.Db, params.get(), number, QString());
  s.Frame = AddKind<TLogFrame>(s.Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                               QRect(0, 0, kExtent, kHeight));
  s.Log = dynamic_cast<TVClass_DrawLog*>(s.Frame->GetGroupObjects()->AddClassToCollection(178));
  s.Log->SetElementRectangle(QRect(400, 100, 1200, 2500));
  s.Frame->Master = s.Log;
  s.Log->IsMaster = true;
  s.Frame->Scale->SetScale(100);
  s.Frame->Scale->SetAutoRange(true);
  s.Frame->Scale->SetAutoBreak(false);
  s.Frame->ProjectID = borehole_pool::kProject;
  s.Frame->ObjectIDs = {loaded->ObjectINVID()};
  s.Frame->Objects = {loaded};
  s.Log->CreateElementPictures();
  s.Log->CalcDraw(nullptr);
  if (!s.Log->CalcOK) std::printf("the log was not calculated (%d)\n", int(s.Log->CalcError));
  // Our PDF of page 1, for the floor.
  s.Pdf = s.Dir.filePath(QStringLiteral("log.pdf"));
  TVPdfDeviceContext pdc(s.Pdf, QSizeF(kExtent, kHeight) / 10, 96);
  const QSize page = pdc.DeviceSize();
  TVL_DrawOptions o = Options();
  s.Log->DrawToDevice(&pdc, nullptr, TWO_System(0, 0, kExtent, kHeight, 0, 0, page.width(), page.height(), false, UnFit),
                      o);
  pdc.Finish();
}

void BM_BoreholeLogPage(benchmark::State& state) {
  MakeLog();
  TVL_DrawOptions o = Options();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kExtent, kHeight);
    gSetup->Log->DrawToDevice(&dc, nullptr, PageWorld(), o);
    gOurPage = dc.TakeImage();
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_SameFiguresWithBareQPainter(benchmark::State& state) {
  MakeLog();
  // The figures of our drawing of the page, recorded once as QPainter calls.
  TVL_DrawOptions o = Options();
  TVPictureDeviceContext recorder(QSize(kExtent, kHeight));
  gSetup->Log->DrawToDevice(&recorder, nullptr, PageWorld(), o);
  const QPicture figures = recorder.TakePicture();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    gFloorPage = BenchDrawPicture(figures, QSize(kExtent, kHeight));
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
  state.SetLabel("floor: the figures of our page drawn with a bare QPainter");
}

void BM_PdftoppmOfOurPdf(benchmark::State& state) {
  MakeLog();
  const QString stem = gSetup->Dir.filePath(QStringLiteral("page"));
  for (auto _ : state) {
    const double start = BenchPdftoppmStartMs(gSetup->Dir.path());
    gStart.append(start);
    QElapsedTimer t;
    t.start();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-scale-to-x"), QString::number(kExtent), QStringLiteral("-scale-to-y"),
                       QString::number(kHeight), QStringLiteral("-png"), QStringLiteral("-singlefile"), gSetup->Pdf,
                       stem});
    benchmark::DoNotOptimize(QImage(stem + QStringLiteral(".png")));
    gPdftoppm.append(t.nsecsElapsed() / 1e6 - start);
  }
  state.SetLabel("pdftoppm rendering our PDF of the page to the same size, less its start");
}

// The whole log of ALayers layers, stored, loaded, calculated and drawn in the child.
TGrowthSize LogGrowth(qint32 ALayers, bool AWarm) {
  TSetup& s = *gSetup;
  TGrowthSize size;
  size.Items = ALayers;
  const qint32 number = s.Pool.AddLayeredBorehole(ALayers);
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(borehole_pool::kProject);
  TVClass_LoadedVardokObject* loaded =
      s.Cache->LoadVardokObjectToGraphic(nullptr, s.Pool.Db, params.get(), number, QString());
  size.StoredMB = BenchObjectRowsMB(*loaded->LoadedObject);
  size.DataMB = BenchResidentGrowthMB([&] {
    auto cache = TVClass_VardokObjectsCache::CreateLocal();
    benchmark::DoNotOptimize(cache->LoadVardokObjectToGraphic(nullptr, s.Pool.Db, params.get(), number, QString()));
  });
  // 0.5 m a layer at 1:100 is 50 page units (1/100 cm).
  const qint32 logHeight = ALayers * 50 + 100, height = logHeight + 200;
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* frame = AddKind<TLogFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                                   QRect(0, 0, kExtent, height));
  auto* log = dynamic_cast<TVClass_DrawLog*>(frame->GetGroupObjects()->AddClassToCollection(178));
  log->SetElementRectangle(QRect(400, 100, 1200, logHeight));
  frame->Master = log;
  log->IsMaster = true;
  frame->Scale->SetScale(100);
  frame->Scale->SetAutoRange(true);
  frame->Scale->SetAutoBreak(false);
  frame->ProjectID = borehole_pool::kProject;
  frame->ObjectIDs = {loaded->ObjectINVID()};
  frame->Objects = {loaded};
  const qint32 width = kExtent / 5, pixels = height / 5;
  size.OutputMB = double(width) * pixels * 4 / (1024.0 * 1024.0);
  const TWO_System world(0, 0, kExtent, height, 0, 0, width, pixels, false, UnFit);
  TVL_DrawOptions o = Options();
  o.ClipRect = RectLTRB(0, 0, kExtent, height);
  if (!BenchGrowthRun(size, [&] {
        log->CreateElementPictures();
        log->CalcDraw(nullptr);
        // Every layer has its picture.
        const bool calculated = log->CalcOK && log->PictCount() == ALayers;
        TVImageDeviceContext dc(width, pixels);
        log->DrawToDevice(&dc, nullptr, world, o);
        return !dc.TakeImage().isNull() && calculated;
      }, AWarm))
    size.Ms = -1;
  frame->Objects.clear();
  return size;
}

void LogGrowthReport() {
  MakeLog();
  BenchGrowthReport("the whole borehole log calculated and drawn", "layers", BenchGrowthSizes({10, 100, 1000}, LogGrowth));
}

BENCHMARK(BM_PdftoppmOfOurPdf)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameFiguresWithBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoreholeLogPage)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv,
      [] {
        InitElementTests();
        InstallElementDataServices();
      },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (!BenchFailed() && BenchExpect(ours > 0 && floor > 0, QStringLiteral("the log or its floor did not run"))) {
          const double differing = BenchPixelDifference(gOurPage, gFloorPage);
          BenchExpect(BenchInkedShare(gOurPage) > 0.001, QStringLiteral("the log drew nothing"));
          BenchExpect(differing == 0, QStringLiteral("the floor's page differs from the log's in %1 % of its pixels")
                                          .arg(differing * 100, 0, 'f', 3));
        }
        if (!BenchFailed())
          BenchReport("page 1 of a borehole log of %d layers at extent %d: element %.1f ms, floor %.1f ms, ratio %.2f "
                      "(floor: the figures of our page drawn with a bare QPainter onto an image of the same size, the "
                      "same pixels); pdftoppm rendering our PDF of the page %.1f ms, less its start of %.1f ms\n",
                      kLayers, kExtent, ours, floor, ours / floor, Median(gPdftoppm), Median(gStart));
        LogGrowthReport();
        if (gSetup) {
          gSetup->Frame->Objects.clear();
          gSetup->Cache.reset();
          gSetup->Graphic.reset();
          gSetup->Pool.Close();
          // Its folders (the pool's, the PDF's) go with it.
          delete gSetup;
          gSetup = nullptr;
        }
      });
}
