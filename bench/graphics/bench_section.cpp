// A cross section of 50 boreholes stored in a SQLite pool (10 m apart on one line, at
// 1:5000 along and 1:100 down): the section made in a new document, its frames loading
// their boreholes, calculated, laid out and drawn onto a page image. The floor, measured
// in the same run, does the same work bare: the head and layer rows of the same 50 boreholes read
// through bare sqlite3 from the pool's file, and the figures our section drew (recorded once
// as QPainter calls) drawn by a bare QPainter onto a page image of the same size. The run
// checks that both pages show the same pixels and that the section drew; a difference fails
// the benchmark with its reason, and no ratio is printed. Figures are medians of five
// repetitions; the ratio is printed with its floor, and the stored-object load of the 50
// boreholes apart.
//
// The floor was that stored-object load alone: no drawing, other work than the section's.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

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
#include "model/database/vdo_database.h"
#include "support/borehole_pool.h"

namespace {

constexpr qint32 kBoreholes = 50;
constexpr qint32 kPageX = 2100, kPageY = 2970;

borehole_pool::TBoreholePool* gPool = nullptr;
QList<double> gOurs, gFloor, gLoad;
QImage gOurPage, gFloorPage;
qint64 gFloorValues = 0;

void MakePool() {
  if (gPool) return;
  gPool = new borehole_pool::TBoreholePool;
  gPool->Open();
  // The section makes its frames by class id, from the registry the pool has just filled.
  if (GetVardokClass(137) != TVClass_SObjectFrame::StaticClass()) std::printf("no single-object frame class\n");
  for (qint32 n = 4; n <= kBoreholes; ++n) gPool->AddLayeredBorehole(6 + n % 10);
  for (qint32 n = 1; n <= kBoreholes; ++n) gPool->Locate(n, 3500000 + 10.0 * (n - 1), 5800000);
}

// The section with its default scenes over all boreholes, drawn into ADC; the number of
// objects drawn from a loaded borehole.
qint32 BuildAndDrawSection(TVDeviceContext& ADC) {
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
  graphic->GetGraphicObjects()->DrawAll(&ADC, nullptr,
                                        TWO_System(0, 0, kPageX, kPageY, 0, 0, kPageX, kPageY, false, UnFit), options);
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
    TVImageDeviceContext dc(kPageX, kPageY);
    const qint32 placed = BuildAndDrawSection(dc);
    gOurPage = dc.TakeImage();
    gOurs.append(t.nsecsElapsed() / 1e6);
    if (placed != kBoreholes) return BenchFail(state, QStringLiteral("the section placed %1 of %2 boreholes").arg(placed).arg(kBoreholes));
  }
}

// The tables the section shows of a borehole: its head (name, place, height) and its layers.
const char* const kTables[] = {"LOC_BOREHEAD", "LOC_BORELAY"};

// The rows of the section's boreholes in those tables through bare sqlite3, every value read;
// the number of values.
qint64 BareRead(sqlite3* ADb, const std::vector<sqlite3_stmt*>& AStatements) {
  qint64 values = 0;
  for (qint32 n = 1; n <= kBoreholes; ++n)
    for (sqlite3_stmt* stmt : AStatements) {
      sqlite3_bind_int(stmt, 1, n);
      int rc = SQLITE_OK;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
          ++values;
        }
      sqlite3_reset(stmt);
      if (rc != SQLITE_DONE) {
        BenchFail(QStringLiteral("the bare read failed: ") + QString::fromUtf8(sqlite3_errmsg(ADb)));
        return 0;
      }
    }
  return values;
}

void BM_BareReadAndQPainterOf50Boreholes(benchmark::State& state) {
  MakePool();
  // The figures our section draws, recorded once as QPainter calls.
  TVPictureDeviceContext recorder(QSize(kPageX, kPageY));
  BuildAndDrawSection(recorder);
  const QPicture figures = recorder.TakePicture();
  sqlite3* db = nullptr;
  const QByteArray file = gPool->Db->VDODatabase()->NativeFDConnection().databaseName().toUtf8();
  std::vector<sqlite3_stmt*> statements;
  bool ready = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  for (const char* table : kTables) {
    const QByteArray sql = (QStringLiteral("SELECT * FROM ") + gPool->Db->SQL_GetTableName(QLatin1String(table)) +
                            QStringLiteral(" WHERE PRJ_ID = '") + borehole_pool::kProject +
                            QStringLiteral("' AND LOCID = ? ORDER BY RECID"))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    ready = ready && sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) == SQLITE_OK;
    if (stmt) statements.push_back(stmt);
  }
  if (ready)
    for (auto _ : state) {
      QElapsedTimer t;
      t.start();
      gFloorValues = BareRead(db, statements);
      gFloorPage = BenchDrawPicture(figures, QSize(kPageX, kPageY));
      gFloor.append(t.nsecsElapsed() / 1e6);
    }
  else
    BenchFail(state, QStringLiteral("the bare read of %1 did not start: %2")
                         .arg(QString::fromUtf8(file), QString::fromUtf8(sqlite3_errmsg(db))));
  for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  state.SetLabel("floor: the boreholes' rows read with bare sqlite3, the section's figures drawn with a bare QPainter");
}

void BM_StoredObjectLoadOf50Boreholes(benchmark::State& state) {
  MakePool();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    for (qint32 n = 1; n <= kBoreholes; ++n) benchmark::DoNotOptimize(gPool->Load(n));
    gLoad.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_StoredObjectLoadOf50Boreholes)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadAndQPainterOf50Boreholes)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionOf50Boreholes)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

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
        if (!BenchFailed() && BenchExpect(ours > 0 && floor > 0, QStringLiteral("the section or its floor did not run"))) {
          const double inked = BenchInkedShare(gOurPage), differing = BenchPixelDifference(gOurPage, gFloorPage);
          BenchExpect(inked > 0.001, QStringLiteral("the section drew nothing"));
          BenchExpect(differing == 0, QStringLiteral("the floor's page differs from the section's in %1 % of its pixels")
                                          .arg(differing * 100, 0, 'f', 3));
          BenchExpect(gFloorValues > 0, QStringLiteral("the bare read found no rows"));
        }
        if (!BenchFailed())
          BenchReport("a cross section of %d boreholes built and drawn: %.1f ms, floor %.1f ms, ratio %.2f (floor: the "
                      "head and layer rows of the same %d boreholes read with bare sqlite3 (%lld values) and the figures the "
                      "section drew drawn with a bare QPainter onto the same page, the same pixels); the stored-object "
                      "load of the boreholes alone %.1f ms\n",
                      kBoreholes, ours, floor, ours / floor, kBoreholes, gFloorValues, Median(gLoad));
        if (gPool) {
          gPool->Close();
          // The pool's folder goes with it.
          delete gPool;
          gPool = nullptr;
        }
      });
}
