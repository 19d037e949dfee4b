// An XY chart of 100,000 points to a PNG page, from stored measurements: one sample
// of a borehole in a SQLite pool (the tests' pool) measured 100,000 times. Each
// repetition loads the measurements into a fresh measurement-data list, builds the
// series and normalises it (the element pictures), then draws the chart element with
// its value axes, grid, a connecting line and a symbol at every point through the
// chart world and the device context, and encodes the PNG. The floor, measured in the
// same run, reads the same rows (the sample register and the value rows of the id)
// through bare sqlite3 on a connection of its own, then draws the values read with a
// bare QPainter as small circles and one polyline onto an image of the same size, also
// encoded as PNG. The floor draws no axes, grid or labels, so it does less than the
// chart. Both must come to the same output: the series' points and the floor's values
// are compared in device pixels, and every pixel the floor paints must be painted in
// the chart's image too, within one pixel (the tolerance: the chart's symbol is the
// library's, not the floor's circle); both results are printed. Figures are medians of
// five repetitions; the ratio is printed, and the chart's time split into its phases.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "../bench_gui.h"
#include "data/databases/database.h"
#include "data/databases/project_params.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/charts/model/chart_template.h"
#include "graphics/elements/element_fixtures.h"
#include "drawing/vector_state.h"
#include "graphics/sections/frame_query.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_fixture.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_defs.h"
#include "support/borehole_pool.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/data_seq_symbol.h"
#include "graphics/logs/value_axis.h"
#include "drawing/device_context.h"
#include "drawing/graphic_symbol.h"
#include "model/tables/record.h"

namespace {

constexpr int kPoints = 100000;
// A page of 2970 x 2100 world units (landscape A4) at 96 dpi.
constexpr int kPageX = 2970, kPageY = 2100, kPixelsX = 1123, kPixelsY = 794;

struct TSetup {
  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_VardokObjectsCache> Cache = TVClass_VardokObjectsCache::CreateLocal();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_MesdataInvidList> List;
  TTestFrame* Frame = nullptr;
  TVClass_DrawVDChart* Chart = nullptr;
};
TSetup* gSetup = nullptr;
QList<double> gOurs, gFloor;
// The chart's phases per repetition: the fresh list, the pictures (load, series,
// statistics), the drawing and the PNG.
QList<double> gNewList, gPictures, gDrawing, gEncoding;
// The last repetition's images.
QImage gOursImage, gFloorImage;

double Y(int i) { return 0.5 + 0.4 * std::sin(i / 5000.0) + 0.05 * std::sin(i / 37.0); }

// Borehole B1's sample measured for "XYD" (X 0..1, Y) 100,000 times, one sample name
// per measurement so that each becomes a row and a point.
void StoreMeasurements(TVClass_Database* ADb, const QString& ASampleID) {
  TVClass_MeasurementDataType* xyd = AddTestDataType(*ADb->MeasurementDescription()->DataTypes(), "XYD", "XYD");
  TVClass_MeasurementParameterGroup* values = AddTestGroup(*xyd, "VAL", {{"X", "N", 12, "X"}, {"Y", "N", 12, "Y"}});
  for (const char* f : {"X", "Y"}) values->ParamDefs()->FindFieldDef(QString::fromLatin1(f))->SetField_Dec(6);
  ADb->MeasurementDescription()->COMPLEX_PARAMID_RepairAll();
  ADb->MEASUREMENTS_ROOT_AddDataType(*xyd, 0, nullptr, nullptr);
  TVardokMeasurementDatabase mdb(ADb);
  auto t = TVClass_Table::CreateRoot();
  xyd->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
  const qint32 name = t->FindFieldIndex(QStringLiteral("SMPNAME")), x = t->FindFieldIndex(QStringLiteral("X")),
               y = t->FindFieldIndex(QStringLiteral("Y"));
  for (int i = 0; i < kPoints; ++i) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, ASampleID);
    r->SetValue(name, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
    r->SetValueReal(x, double(i) / (kPoints - 1), 6);
    r->SetValueReal(y, Y(i), 6);
  }
  TVClass_DBData_Measurements::CreateLocal()->InsertMesTableData(mdb, *xyd, *t, 2393, 1u << msop_NewSMPID);
}

void MakeChart() {
  if (gSetup) return;
  gSetup = new TSetup;
  TSetup& s = *gSetup;
  s.Pool.Open();
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(borehole_pool::kProject);
  s.Pool.Db->PROJECT_Needed(borehole_pool::kProject);
  TVClass_LoadedVardokObject* loaded = s.Cache->LoadVardokObjectToGraphic(nullptr, s.Pool.Db, params.get(), 1, QString());
  const QString sample = loaded->LoadedObject->TABLES_TableNeeded(9)->GetRecord(0)->GetValue(QStringLiteral("INVID"));
  StoreMeasurements(s.Pool.Db, sample);
  s.Frame = AddKind<TTestFrame>(s.Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                                QRect(0, 0, kPageX, kPageY));
  s.Frame->Database = s.Pool.Db;
  s.Frame->QueryHelper = s.Helper.get();
  s.Frame->ProjectID = borehole_pool::kProject;
  s.Frame->ObjectIDs = {loaded->ObjectINVID()};
  s.Frame->Objects = {loaded};
  s.Chart = AddKind<TVClass_DrawVDChart>(s.Frame->GetGroupObjects(), VLOT_DrawVDChart, QStringLiteral("chart"),
                                         QRect(0, 0, kPageX, kPageY));
  TVClass_DrawVDChart* chart = s.Chart;
  chart->VDChart()->SetChartType(gdtXY);
  for (TVClass_VDChartAxis* a : {chart->VDChart()->XYChart()->XAxis(), chart->VDChart()->XYChart()->YAxis()}) {
    a->GetAxisParams()->SetUserRange(true);
    a->GetAxisParams()->SetUserVon(0);
    a->GetAxisParams()->SetUserBis(1);
    a->GetAxisParams()->SetStep(0.1);
    a->GetAxisParams()->SetAnzahlTeil(1);
  }
  chart->VDChart()->XYChart()->XAxis()->GetChartParameter()->SetFormula(QStringLiteral("$XYD:X$"));
  chart->VDChart()->XYChart()->YAxis()->GetChartParameter()->SetFormula(QStringLiteral("$XYD:Y$"));
  TVClass_VDChartSerie* serie = chart->VDChartParams()->DrawSeries()->Series()->AddSerie();
  serie->DataSource()->SetDataSourceType(9);
  serie->Symbol()->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  serie->Symbol()->Symbol()->GetSymbolDefs()->SetIndex(1);
  serie->Symbol()->SetXWide(8);
  serie->Symbol()->SetYWide(8);
  serie->VDChartLineConnection()->SetDrawConnection(true);
}

// A fresh measurement-data list: every repetition loads from the database.
void NewList() {
  gSetup->List = TVClass_MesdataInvidList::CreateRoot();
  gSetup->List->InitalizeMeasurementDescription(gSetup->Pool.Db->MeasurementDescription(), QString());
  gSetup->Frame->MesData = gSetup->List.get();
}

TWO_System PageWorld() { return TWO_System(0, 0, kPageX, kPageY, 0, 0, kPixelsX, kPixelsY, false, UnFit); }

QByteArray Png(const QImage& AImage) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AImage.save(&buffer, "PNG");
  return bytes;
}

void BM_XYChartElement(benchmark::State& state) {
  MakeChart();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    NewList();
    const double listed = t.nsecsElapsed() / 1e6;
    gSetup->Chart->CreateElementPictures();
    const double pictured = t.nsecsElapsed() / 1e6;
    gSetup->Chart->CalcDraw();
    TVImageDeviceContext dc(kPixelsX, kPixelsY);
    TVL_DrawOptions options;
    InitDrawOptions(0, options);
    options.OutDest = VLDT_Printer;
    gSetup->Chart->IntDrawToDevice(&dc, nullptr, PageWorld(), options);
    const double drawn = t.nsecsElapsed() / 1e6;
    gOursImage = dc.TakeImage();
    benchmark::DoNotOptimize(Png(gOursImage));
    const double total = t.nsecsElapsed() / 1e6;
    gOurs.append(total);
    gNewList.append(listed);
    gPictures.append(pictured - listed);
    gDrawing.append(drawn - pictured);
    gEncoding.append(total - drawn);
  }
}

// The floor's own connection to the pool's database file.
sqlite3* gBare = nullptr;
std::vector<QPoint> gFloorPoints;

// Steps through the rows of the statement for the id, reading every column as the
// loader does; AOnRow gets each row.
template <class F>
qint64 BareRows(const char* ASQL, const QByteArray& AId, F AOnRow) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(gBare, ASQL, -1, &stmt, nullptr) != SQLITE_OK) return -1;
  sqlite3_bind_text(stmt, 1, AId.constData(), int(AId.size()), SQLITE_STATIC);
  const int columns = sqlite3_column_count(stmt);
  qint64 rows = 0, bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Each value as it is stored: numbers as numbers, texts as texts.
    for (int c = 0; c < columns; ++c) switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: bytes += sqlite3_column_int64(stmt, c); break;
        case SQLITE_FLOAT: bytes += qint64(sqlite3_column_double(stmt, c)); break;
        case SQLITE_NULL: break;
        default: bytes += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) != nullptr);
      }
    AOnRow(stmt);
    ++rows;
  }
  sqlite3_finalize(stmt);
  benchmark::DoNotOptimize(bytes);
  return rows;
}

void BM_XYChartBareQPainter(benchmark::State& state) {
  MakeChart();
  if (!gBare) {
    const QByteArray file = QDir(gSetup->Pool.Syslib).absoluteFilePath(QStringLiteral("../a.db")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &gBare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      state.SkipWithError("the pool's database cannot be opened");
      return;
    }
  }
  const QByteArray id =
      gSetup->Frame->Objects.front()->LoadedObject->TABLES_TableNeeded(9)->GetRecord(0)->GetValue(QStringLiteral("INVID")).toUtf8();
  // The chart's world as its drawing places it: laid out once, outside the timing.
  NewList();
  gSetup->Chart->CreateElementPictures();
  gSetup->Chart->CalcDraw();
  const std::unique_ptr<TWO_System> chartWorld = gSetup->Chart->CreateChartWorld();
  const TWO_System page = PageWorld();
  std::vector<QPoint> device;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    device.clear();
    device.reserve(kPoints);
    BareRows("SELECT * FROM VARDOK_MES_MESREG WHERE INVID = ?", id, [](sqlite3_stmt*) {});
    BareRows("SELECT * FROM VARDOK_MES_XYDTAB02 WHERE INVID = ?", id, [](sqlite3_stmt*) {});
    BareRows("SELECT * FROM VARDOK_MES_XYDTAB01 WHERE INVID = ? ORDER BY SMPID", id, [&](sqlite3_stmt* AStmt) {
      device.push_back(page.ConWPoint(chartWorld->ConWX(sqlite3_column_double(AStmt, 6)),
                                      chartWorld->ConWY(sqlite3_column_double(AStmt, 7))));
    });
    QImage image(kPixelsX, kPixelsY, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 0));
      p.drawPolyline(device.data(), int(device.size()));
      p.setBrush(Qt::black);
      for (const QPoint& d : device) p.drawEllipse(d, 1, 1);
    }
    benchmark::DoNotOptimize(Png(image));
    gFloor.append(t.nsecsElapsed() / 1e6);
    gFloorImage = image;
  }
  gFloorPoints = device;
}

bool Painted(QRgb APixel) { return (APixel & 0xFFFFFF) != 0xFFFFFF; }

// How many pixels the floor paints that the chart's image leaves white at and around them.
qint64 UncoveredPixels(qint64& APainted) {
  APainted = 0;
  if (gOursImage.size() != gFloorImage.size()) return -1;
  const QImage ours = gOursImage.convertToFormat(QImage::Format_RGB32);
  const QImage floor = gFloorImage.convertToFormat(QImage::Format_RGB32);
  qint64 uncovered = 0;
  for (int y = 0; y < floor.height(); ++y)
    for (int x = 0; x < floor.width(); ++x) {
      if (!Painted(floor.pixel(x, y))) continue;
      ++APainted;
      bool covered = false;
      for (int dy = -1; dy <= 1 && !covered; ++dy)
        for (int dx = -1; dx <= 1 && !covered; ++dx)
          covered = ours.valid(x + dx, y + dy) && Painted(ours.pixel(x + dx, y + dy));
      if (!covered) ++uncovered;
    }
  return uncovered;
}

// How many of the series' points fall on other device pixels than the floor's (the
// counts differing is a difference too).
qint64 PointDifferences() {
  const TVClass_Table* pictures = gSetup->Chart->VDChartParams()->DrawSeries()->Series()->Serie(0)->Pictures();
  const std::unique_ptr<TWO_System> chartWorld = gSetup->Chart->CreateChartWorld();
  const TWO_System page = PageWorld();
  const qint64 n = pictures->GetRecordCount();
  qint64 differences = std::abs(n - qint64(gFloorPoints.size()));
  for (qint64 i = 0; i < std::min(n, qint64(gFloorPoints.size())); ++i) {
    const TVClass_Record* r = pictures->GetRecord(qint32(i));
    if (page.ConWPoint(chartWorld->ConWX(r->GetValueReal(0)), chartWorld->ConWY(r->GetValueReal(1))) !=
        gFloorPoints[size_t(i)])
      ++differences;
  }
  return differences;
}

BENCHMARK(BM_XYChartBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XYChartElement)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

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
        if (ours > 0 && floor > 0) {
          BenchReport("an XY chart of %d stored measurements (load, series, axes, grid, line and a symbol per point) "
                      "to PNG at %d x %d pixels: chart element %.1f ms, bare QPainter %.1f ms, ratio %.2f (floor: the "
                      "same rows read through bare sqlite3, their points and polyline drawn with a bare QPainter onto "
                      "an image of the same size, encoded as PNG)\n",
                      kPoints, kPixelsX, kPixelsY, ours, floor, ours / floor);
          std::printf("chart element phases: fresh list %.1f ms, pictures (load, series, statistics) %.1f ms, "
                      "drawing %.1f ms, PNG %.1f ms\n",
                      Median(gNewList), Median(gPictures), Median(gDrawing), Median(gEncoding));
        }
        if (!gOursImage.isNull() && !gFloorImage.isNull()) {
          qint64 painted = 0;
          const qint64 uncovered = UncoveredPixels(painted);
          std::printf("the floor's marks within one pixel of the chart's: %s (%lld of %lld painted pixels uncovered)\n",
                      uncovered == 0 ? "yes" : "NO", static_cast<long long>(uncovered),
                      static_cast<long long>(painted));
        }
        if (gSetup) {
          const qint32 points = gSetup->Chart->VDChartParams()->DrawSeries()->Series()->Serie(0)->Pictures()->GetRecordCount();
          if (points != kPoints) std::printf("the series holds %d points, not %d\n", points, kPoints);
          if (!gFloorPoints.empty()) {
            const qint64 differences = PointDifferences();
            std::printf("same points as the floor: %s (%lld of %d on other pixels)\n", differences == 0 ? "yes" : "NO",
                        static_cast<long long>(differences), kPoints);
          }
          if (gBare) sqlite3_close(gBare);
          gBare = nullptr;
          gSetup->Frame->Objects.clear();
          gSetup->Cache.reset();
          gSetup->List.reset();
          gSetup->Helper.reset();
          gSetup->Graphic.reset();
          gSetup->Pool.Close();
          // The pool's folder goes with it.
          delete gSetup;
          gSetup = nullptr;
        }
      });
}
