// A cross section of 50 boreholes stored in a SQLite pool (10 m apart on one line, at
// 1:5000 along and 1:100 down): the section made in a new document, its frames loading
// their boreholes, calculated, laid out and drawn onto a page image. The floor, measured
// in the same run, is the stored-object load of the same 50 boreholes. Figures are
// medians of five repetitions; the ratio is printed.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "../bench_gui.h"
#include "graphics/elements/element_fixtures.h"
#include "framework/classes/translation_types.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "graphics/elements/section_params.h"
#include "framework/persistent/class_registry.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/borehole_pool.h"

namespace {

constexpr qint32 kBoreholes = 50;
constexpr qint32 kPageX = 2100, kPageY = 2970;

borehole_pool::TBoreholePool* gPool = nullptr;
QList<double> gOurs, gFloor;

void MakePool() {
  if (gPool) return;
  gPool = new borehole_pool::TBoreholePool;
  gPool->Open();
  // The section makes its frames by class id, from the registry the pool has just filled.
  if (GetVardokClass(137) != TVClass_SObjectFrame::StaticClass()) std::printf("no single-object frame class\n");
  for (qint32 n = 4; n <= kBoreholes; ++n) gPool->AddLayeredBorehole(6 + n % 10);
  for (qint32 n = 1; n <= kBoreholes; ++n) gPool->Locate(n, 3500000 + 10.0 * (n - 1), 5800000);
}

// The section with its default scenes over all boreholes; the number of objects drawn
// from a loaded borehole.
qint32 BuildAndDrawSection() {
  auto graphic = TVClass_Graphic::CreateRoot();
  auto* section = graphic->GetObjectAs<TVClass_Section>(8);
  auto query = TVClass_VQQuery::CreateRoot();
  auto project = TVClass_ProjectParams::CreateRoot();
  project->SetPrjID(borehole_pool::kProject);
  project->SetPrjDatabaseName(QStringLiteral("a"));
  query->GetQueryResult()->CheckAddProject(project.get());
  section->SectionScenes()->CheckDefaultScenes();
  TVClass_SectionParams* params = section->SectionParams();
  params->SetHorizontalScale(5000);
  params->ScaleParams()->SetScale(100);
  for (qint32 n = 1; n <= kBoreholes; ++n) {
    TVClass_VQResultObject* hit = query->GetQueryResult()->Objects()->AddLocationObject(
        borehole_pool::kProject, n, QStringLiteral("Hole ") + QString::number(n));
    TVClass_SectionObject* o = section->AddQueryResult(*query, *hit);
    if (!o) continue;
    section->SectionPoints()->AddPoint(o->XCalcCoord(), o->YCalcCoord(), 0, 0, borehole_pool::kProject, qint16(n));
    o->SetPositionType(spt_direct);
  }
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  graphic->CalcAllDraw();
  section->SectionDimensionChanged(socfl_DimensionChanged);
  graphic->CalcAllDraw();
  TVL_DrawOptions options;
  InitDrawOptions(graphic->ActLayer(), options);
  options.OutDest = VLDT_Printer;
  options.DrawGroup = false;
  options.ClipRect = graphic->GetFullPageRect();
  TVImageDeviceContext dc(kPageX, kPageY);
  graphic->GetGraphicObjects()->DrawAll(&dc, nullptr,
                                        TWO_System(0, 0, kPageX, kPageY, 0, 0, kPageX, kPageY, false, UnFit), options);
  benchmark::DoNotOptimize(dc.TakeImage());
  qint32 drawn = 0;
  for (qint32 i = 0; i < section->SectionObjects()->Count(); ++i)
    if (section->SectionObjects()->Object(i)->CanUsedForConstruction()) ++drawn;
  return drawn;
}

void BM_SectionOf50Boreholes(benchmark::State& state) {
  MakePool();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const qint32 placed = BuildAndDrawSection();
    gOurs.append(t.nsecsElapsed() / 1e6);
    if (placed != kBoreholes) state.SkipWithError("not every borehole was loaded and placed");
  }
}

void BM_StoredObjectLoadOf50Boreholes(benchmark::State& state) {
  MakePool();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    for (qint32 n = 1; n <= kBoreholes; ++n) benchmark::DoNotOptimize(gPool->Load(n));
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_StoredObjectLoadOf50Boreholes)->Repetitions(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionOf50Boreholes)->Repetitions(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv,
      [] {
        InitElementTests();
        InstallElementDataServices();
        if (!VardokTranslationTypes) CreateVardokTranslationTypes();
      },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (ours > 0 && floor > 0)
          std::printf("a cross section of %d boreholes built and drawn: %.1f ms, the stored-object load of the "
                      "same %d boreholes %.1f ms, ratio %.2f (floor: the stored-object load of the boreholes the "
                      "section shows)\n",
                      kBoreholes, ours, kBoreholes, floor, ours / floor);
        if (gPool) {
          gPool->Close();
          // The pool's folder goes with it.
          delete gPool;
          gPool = nullptr;
        }
      });
}
