// A site plan of 1,000 stored boreholes at random places in a 5 km square: placing every
// object's symbol, label and tag line (with the label collision search) and drawing the
// page as the portal's PNG at extent 2000. The floor, in the same run, is the bare map
// renderer map2img drawing the same points with their names, its own label collision
// checks and a symbol each, from a shapefile, into a PNG of the same size, less the
// program's fixed start: map2img drawing a map of one pixel and no layer, run in the same
// repetition. Loading the stored objects into the plan is timed apart. Medians of five;
// the ratio is printed with its floor, and both images are checked for every object's
// symbol at its place.
//
// The floor held map2img's start (the process, its libraries and its configuration: some
// 45 ms), which is none of the drawing's work; it is measured apart and taken off.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <cmath>
#include <tuple>

#include "../bench_gui.h"
#include "../bench_process_start.h"
#include "graphics/elements/element_fixtures.h"
#include "core/user_registry.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/site_plan_frame.h"
#include "drawing/palettes.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/borehole_pool.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kExtent = 2000;
constexpr double kOriginX = 3500000, kOriginY = 5600000, kSide = 5000;

struct TSetup {
  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVClass_SitePlan* Plan = nullptr;
  QTemporaryDir Dir;
  QString MapFile;
  QList<QPointF> Points;
  double LoadMs = 0;
};
TSetup* gSetup = nullptr;
QList<double> gOurs, gFloor, gStart;
QByteArray gOurImage;

constexpr const char* kFloorReason = "map2img drawing the same points and labels, less its start (an empty map "
                                     "of one pixel)";

QString Name(qint32 AIndex) { return QStringLiteral("Borehole B%1").arg(AIndex + 1); }

// The points and names as a shapefile and a map file of the same square and image size.
void WriteFloorMap(TSetup& s) {
  GDALAllRegister();
  const QByteArray shp = QFile::encodeName(s.Dir.filePath(QStringLiteral("points.shp")));
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), shp.constData(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "points", nullptr, wkbPoint, nullptr);
  OGRFieldDefnH field = OGR_Fld_Create("NAME", OFTString);
  OGR_L_CreateField(layer, field, TRUE);
  OGR_Fld_Destroy(field);
  for (qint32 i = 0; i < s.Points.size(); ++i) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(f, 0, Name(i).toUtf8().constData());
    OGRGeometryH p = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(p, 0, s.Points[i].x(), s.Points[i].y());
    OGR_F_SetGeometryDirectly(f, p);
    const OGRErr written = OGR_L_CreateFeature(layer, f);
    OGR_F_Destroy(f);
    // A floor map with points missing would draw less than ours and flatter the ratio.
    if (written != OGRERR_NONE) qFatal("The floor's shapefile could not take point %d", int(i));
  }
  GDALClose(ds);
  QFile fonts(s.Dir.filePath(QStringLiteral("fonts.txt")));
  fonts.open(QIODevice::WriteOnly);
  fonts.write("sans /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n");
  fonts.close();
  s.MapFile = s.Dir.filePath(QStringLiteral("points.map"));
  QFile map(s.MapFile);
  map.open(QIODevice::WriteOnly);
  map.write(QStringLiteral("MAP\n SIZE %1 %1\n EXTENT %2 %3 %4 %5\n IMAGETYPE png\n FONTSET \"fonts.txt\"\n"
                           " SYMBOL NAME \"circle\" TYPE ELLIPSE FILLED TRUE POINTS 1 1 END END\n"
                           " LAYER NAME \"points\" TYPE POINT STATUS %6 DATA \"points\" LABELITEM \"NAME\"\n"
                           "  CLASS STYLE SYMBOL \"circle\" SIZE 6 COLOR 0 0 0 END\n"
                           "   LABEL TYPE TRUETYPE FONT \"sans\" SIZE 8 COLOR 0 0 0 POSITION AUTO PARTIALS FALSE "
                           "FORCE FALSE END\n  END\n END\nEND\n")
                .arg(kExtent)
                .arg(kOriginX - 100, 0, 'f', 0)
                .arg(kOriginY - 100, 0, 'f', 0)
                .arg(kOriginX + kSide + 100, 0, 'f', 0)
                .arg(kOriginY + kSide + 100, 0, 'f', 0)
                // Broken on purpose, the floor draws no layer.
                .arg(BenchBreakFloor() ? QStringLiteral("OFF") : QStringLiteral("DEFAULT"))
                .toUtf8());
  map.close();
}

void MakePlan() {
  if (gSetup) return;
  gSetup = new TSetup;
  TSetup& s = *gSetup;
  SetUserRegistryFileName(s.Dir.filePath(QStringLiteral("registry.ini")));
  s.Pool.Open();
  QRandomGenerator random(20261220);
  for (qint32 i = 0; i < kObjects; ++i) {
    const qint32 number = i < 3 ? i + 1 : s.Pool.AddLayeredBorehole(1);
    const QPointF p(kOriginX + random.bounded(kSide), kOriginY + random.bounded(kSide));
    s.Points << p;
    s.Pool.Locate(number, p.x(), p.y());
  }
  WriteFloorMap(s);

  TVClass_PageParams* page = s.Graphic->GetGraphicPageClass()->GetPageParams();
  page->SetPageSizeX(3000);
  page->SetPageSizeY(3000);
  s.Plan = s.Graphic->GetObjectAs<TVClass_SitePlan>(9);
  s.Plan->SetSitePlanName(QStringLiteral("Boreholes"));
  s.Plan->SitePlanScenes()->CheckDefaultScenes();
  TVClass_SitePlanParams* params = s.Plan->SitePlanParams();
  params->SetKonfigurePage(false);
  params->SetKonfigureProjection(false);
  // 1:20000: 5.2 km are 26 cm of the 30 cm page.
  params->SetMapScale(20000);
  params->SetXPosition(200);
  params->SetYPosition(200);
  params->SetRoundStep(100);
  if (auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(s.Plan->SitePlanScenes()->Scene(0)->SceneObject()))
    frame->Grid()->SetGridStep(1000);
  auto project = TVClass_ProjectParams::CreateRoot();
  project->SetPrjID(borehole_pool::kProject);
  project->SetPrjDatabaseName(QStringLiteral("a"));
  QElapsedTimer t;
  t.start();
  const qint32 numbers = kObjects;
  for (qint32 i = 0; i < numbers; ++i) s.Plan->AddSitePlanObject(*project, qint16(i + 1));
  s.Plan->SitePlanObjects()->HandleObjectsChange();
  s.LoadMs = t.nsecsElapsed() / 1e6;
  s.Plan->SetFrameToObjectMax();
  s.Plan->SitePlanStartStop();
}

// Whether the image has a dark pixel within kTolerance of (AX, AY).
constexpr int kTolerance = 3;
bool DarkNear(const QImage& AImage, double AX, double AY) {
  for (int y = int(std::lround(AY)) - kTolerance; y <= int(std::lround(AY)) + kTolerance; ++y)
    for (int x = int(std::lround(AX)) - kTolerance; x <= int(std::lround(AX)) + kTolerance; ++x)
      if (x >= 0 && y >= 0 && x < AImage.width() && y < AImage.height()) {
        const QRgb c = AImage.pixel(x, y);
        if (qAlpha(c) > 128 && qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128) return true;
      }
  return false;
}

// The same output of both: every object of the plan has its symbol drawn where it
// belongs in our image (its page place, the page drawn at extent 2000) and in the floor's
// (its world place in the map's extent). Labels are placed by each renderer's own rules
// and not compared. Answers the objects in the plan and those found in ours, in the floor's.
std::tuple<qint32, qint32, qint32> SymbolsAtTheirPlaces() {
  const QImage ours = QImage::fromData(gOurImage).convertToFormat(QImage::Format_ARGB32);
  const QImage floor = QImage(gSetup->Dir.filePath(QStringLiteral("floor.png"))).convertToFormat(QImage::Format_ARGB32);
  const TVClass_PageParams* page = gSetup->Graphic->GetGraphicPageClass()->GetPageParams();
  const double pageScale = double(ours.width()) / page->GetPageSizeX();
  const double minX = kOriginX - 100, maxY = kOriginY + kSide + 100, world = kSide + 200;
  qint32 inPlan = 0, inOurs = 0, inFloor = 0;
  for (qint32 i = 0; i < gSetup->Plan->SitePlanObjects()->Count(); ++i) {
    const TVClass_SitePlanObject* o = gSetup->Plan->SitePlanObjects()->Object(i);
    if (!o || !o->IsInFinalPlan) continue;
    ++inPlan;
    inOurs += DarkNear(ours, o->FinalPapX * pageScale, o->FinalPapY * pageScale);
    inFloor +=
        DarkNear(floor, (o->XCoord() - minX) / world * floor.width(), (maxY - o->YCoord()) / world * floor.height());
  }
  return {inPlan, inOurs, inFloor};
}

// Each repetition runs the floor and then ours, so that a change of the shared machine's
// load between the two series does not shift the ratio.
void BM_Map2imgThenSitePlan(benchmark::State& state) {
  MakePlan();
  const QString out = gSetup->Dir.filePath(QStringLiteral("floor.png"));
  for (auto _ : state) {
    const double start = BenchMap2imgStartMs(gSetup->Dir.path());
    gStart.append(start);
    // Broken on purpose ("exit"), map2img is handed a map that is not there.
    const QString map = BenchBreakFloor("exit") ? gSetup->MapFile + QStringLiteral(".missing") : gSetup->MapFile;
    gFloor.append(BenchProcessMs(QStringLiteral("map2img"), {QStringLiteral("-m"), map, QStringLiteral("-o"), out}) -
                  start);
    QElapsedTimer t;
    t.start();
    gSetup->Plan->CheckSitePlanObjects(sitecfl_SitePlanStart);
    qint32 pages = 0;
    gOurImage = gSetup->Graphic->GetImageData(QString(), 11, kExtent, 70, 1, pages);
    gOurs.append(t.nsecsElapsed() / 1e6);
    state.counters["floor_ms"] = gFloor.last();
    state.counters["map2img_start_ms"] = gStart.last();
    state.counters["site_plan_ms"] = gOurs.last();
  }
  state.SetLabel(std::string("floor: ") + kFloorReason);
}

BENCHMARK(BM_Map2imgThenSitePlan)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv,
      [] {
        InitElementTests();
        CreateGlobalPalettes();
      },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (gSetup) {
          qint32 labelled = 0;
          for (qint32 i = 0; i < gSetup->Plan->SitePlanObjects()->Count(); ++i)
            labelled += gSetup->Plan->SitePlanObjects()->Object(i)->GraphicObjects.size() >= 2;
          std::printf("site plan of %d boreholes (%d with their label): loading the stored objects %.1f ms\n", kObjects,
                      labelled, gSetup->LoadMs);
        }
        if (gSetup) {
          const auto [inPlan, inOurs, inFloor] = SymbolsAtTheirPlaces();
          std::printf("of the %d objects in the plan, %d have their symbol at their place in ours, %d in map2img's "
                      "image (within %d px): %s\n",
                      inPlan, inOurs, inFloor, kTolerance, inOurs == inPlan && inFloor == inPlan ? "same" : "DIFFERENT");
          BenchExpect(inPlan > 0 && inOurs == inPlan, QStringLiteral("%1 of the %2 objects have their symbol at their "
                                                                     "place in our site plan")
                                                          .arg(inOurs)
                                                          .arg(inPlan));
          BenchExpect(inFloor == inPlan,
                      QStringLiteral("%1 of the %2 objects have their symbol at their place in map2img's image")
                          .arg(inFloor)
                          .arg(inPlan));
        }
        if (ours > 0 && floor > 0 && !BenchFailed())
          BenchReport("placing and drawing at extent %d: site plan %.1f ms, floor %.1f ms, ratio %.2f (floor: %s; "
                      "map2img's start %.1f ms)\n",
                      kExtent, ours, floor, ours / floor, kFloorReason, Median(gStart));
        if (gSetup) {
          gSetup->Graphic.reset();
          gSetup->Pool.Close();
          // Its folders (the pool's, the floor's map) go with it.
          delete gSetup;
          gSetup = nullptr;
        }
      });
}
