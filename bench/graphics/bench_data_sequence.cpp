// A data-sequence element with one curve of 100,000 values (a stored probing of a
// borehole in a frame, 0 .. 10 m at 1:50) drawn at extent 2000 onto a 2000 x 2400
// image through the element's page drawing: axes, grid, labels and the curve from
// the pictures computed once before; the page's point table is made by the first
// repetition and replayed by the others, as a page drawn again is. The floor,
// measured in the same run, is a bare
// QPainter polyline of the same 100,000 points into the same kind of image. Figures
// are medians of five repetitions; the ratio is printed, and the floor's curve looked
// for in our image.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "../bench_gui.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/log_frame.h"
#include "graphics/logs/elements/data_sequence_settings.h"
#include "graphics/logs/elements/draw_data_sequence.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/vector_state.h"
#include "drawing/world_system.h"
#include "model/tables/record.h"
#include "model/tables/table.h"


namespace {

constexpr int kValues = 100000;
constexpr int kExtent = 2000, kHeight = 2400;

struct TSetup {
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Stored;
  std::unique_ptr<TVClass_LoadedVardokObject> Loaded;
  TLogFrame* Frame = nullptr;
  TVClass_DrawDataSequence* Element = nullptr;
  std::vector<QPoint> Points;
};
TSetup* gSetup = nullptr;
QList<double> gOurs, gFloor;
QImage gOurImage, gFloorImage;

double Value(int i) { return 50 + 40 * std::sin(i / 900.0) + 5 * std::sin(i / 17.0); }

void MakeElement() {
  if (gSetup) return;
  gSetup = new TSetup;
  TSetup& s = *gSetup;
  s.Defs = object_test::MakeDefinitions();
  s.Stored = TVClass_VardokObject::Empty_Create();
  s.Stored->RUNTIME_Initialisation(QStringLiteral("PRJ001"), 12, s.Defs.get(), QStringLiteral("BOR"));
  TVClass_Table* t = s.Stored->DATASEQ_CreateNew(QStringLiteral("CPT"));
  for (int i = 0; i < kValues; ++i) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(3, QString::number(10.0 * (i + 1) / kValues, 'f', 6));
    r->SetValue(4, QString::number(Value(i), 'f', 3));
  }
  s.Loaded = TVClass_LoadedVardokObject::CreateRoot();
  s.Loaded->LoadedObject = s.Stored.get();
  s.Loaded->HoldVardokObjectInstance = false;
  s.Frame = AddKind<TLogFrame>(s.Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"),
                                 QRect(0, 0, kExtent, kHeight));
  s.Frame->ObjectIDs = {s.Stored->GetParams()->INVID()};
  s.Frame->Objects = {s.Loaded.get()};
  s.Element = dynamic_cast<TVClass_DrawDataSequence*>(s.Frame->GetGroupObjects()->AddClassToCollection(138));
  s.Element->Basic()->SetLayer(1);
  s.Element->SetElementRectangle(QRect(0, 0, kExtent, kHeight));
  s.Element->IsMaster = true;
  s.Frame->Master = s.Element;
  s.Frame->Scale->SetScale(50);
  s.Frame->Scale->SetAutoScale(false);
  s.Frame->Scale->SetAutoRange(true);
  s.Element->Series()->Serie(0)->ParamDef()->SetParamName(QStringLiteral("CPT"));
  s.Element->CreateElementPictures();
  s.Element->CalcDraw();
  if (!s.Element->CalcOK) std::printf("the element was not calculated (%d)\n", int(s.Element->CalcError));
  // The same points as the element places them, for the floor.
  const TVClass_GraphicBasic* b = s.Element->Basic();
  const qint32 left = b->BeginPX() + s.Element->WertWide;
  const qint32 right = b->XPos() + s.Element->InnerRight;
  const TVClass_ValueAxisParams* axis = s.Element->SOParams()->ParameterAchse()->Skala();
  const double hs = axis->GetOutHorScale(s.Element->Series()->MinSonValue, s.Element->Series()->MaxSonValue,
                                         right - left);
  const double scale = s.Frame->Scale->GetGraphicOutScaleUCS(QStringLiteral("m"));
  s.Points.reserve(kValues);
  for (int i = 0; i < kValues; ++i)
    s.Points.emplace_back(left + int(std::nearbyint((Value(i) - s.Element->Series()->MinSonValue) / hs)),
                          b->BeginPY() + int(std::nearbyint(10.0 * (i + 1) / kValues / scale)));
}

// The floor's curve in ours: its black pixels, how many are not black in ours, and how
// many of those have no black pixel within one pixel there (the rasterisers may step
// a line a pixel apart). Ours also draws axes, grid and labels, so only this way round.
struct TCurveComparison {
  qint64 Curve = 0, Differing = 0, Apart = 0;
};
TCurveComparison CompareCurve(const QImage& AOurs, const QImage& AFloor) {
  TCurveComparison c;
  if (AOurs.size() != AFloor.size() || AOurs.isNull()) return {0, 0, 1};
  const QImage a = AOurs.convertToFormat(QImage::Format_RGB32), b = AFloor.convertToFormat(QImage::Format_RGB32);
  const auto black = [](const QImage& AImage, int X, int Y) {
    return (reinterpret_cast<const QRgb*>(AImage.constScanLine(Y))[X] & 0xFFFFFF) == 0;
  };
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      if (!black(b, x, y)) continue;
      ++c.Curve;
      if (black(a, x, y)) continue;
      ++c.Differing;
      bool near = false;
      for (int v = std::max(0, y - 1); v <= std::min(a.height() - 1, y + 1) && !near; ++v)
        for (int u = std::max(0, x - 1); u <= std::min(a.width() - 1, x + 1) && !near; ++u) near = black(a, u, v);
      if (!near) ++c.Apart;
    }
  return c;
}

TWO_System PageWorld() { return TWO_System(0, 0, kExtent, kHeight, 0, 0, kExtent, kHeight, false, UnFit); }

void BM_DataSequenceElement(benchmark::State& state) {
  MakeElement();
  TVL_DrawOptions o;
  InitDrawOptions(1, o);
  o.OutDest = VLDT_Printer;
  o.ClipRect = RectLTRB(0, 0, kExtent, kHeight);
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    TVImageDeviceContext dc(kExtent, kHeight);
    gSetup->Element->DrawToDevice(&dc, nullptr, PageWorld(), o);
    gOurImage = dc.TakeImage();
    benchmark::DoNotOptimize(gOurImage);
    gOurs.append(t.nsecsElapsed() / 1e6);
  }
}

void BM_BareQPainterPolyline(benchmark::State& state) {
  MakeElement();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(kExtent, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
      p.drawPolyline(gSetup->Points.data(), int(gSetup->Points.size()));
    }
    benchmark::DoNotOptimize(image);
    gFloorImage = image;
    gFloor.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_BareQPainterPolyline)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSequenceElement)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(
      argc, argv, [] { InitElementTests(); },
      [] {
        const double ours = Median(gOurs), floor = Median(gFloor);
        if (ours > 0 && floor > 0)
          BenchReport("a data-sequence curve of %d values at extent %d: element %.1f ms, bare QPainter polyline "
                      "%.1f ms, ratio %.2f (floor: a bare QPainter polyline of the same points into the same kind "
                      "of image)\n",
                      kValues, kExtent, ours, floor, ours / floor);
        // The tolerance: the floor's curve pixels may lie one pixel apart in ours, none farther.
        const TCurveComparison c = CompareCurve(gOurImage, gFloorImage);
        std::printf("floor curve pixels: %lld, not in ours %lld, farther than one pixel %lld: %s\n",
                    static_cast<long long>(c.Curve), static_cast<long long>(c.Differing),
                    static_cast<long long>(c.Apart), c.Curve > 0 && c.Apart == 0 ? "same curve" : "DIFFERENT CURVE");
        if (gSetup) gSetup->Loaded->LoadedObject = nullptr;
      });
}
