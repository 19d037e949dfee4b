// A demo-like A4 layout (a frame, a filled title bar, a hatched and a filled box, a
// dashed diagonal, a scale of ticks and a polyline) rendered as the portal's PNG at
// extent 1000 through the graphic document, beside, in the same run, pdftoppm
// rendering our PDF of the same page to the same size as PNG (less the program's start,
// measured apart in each repetition: bench_process_start.h), and the same figures
// drawn with a bare QPainter and saved as PNG. Figures are medians of five
// repetitions; the ratios are printed with their floors.
//
// The pdftoppm floor held the program's fixed start, which is none of the rendering's work.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_gui.h"
#include "bench_process_start.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "drawing/vector_state.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

std::unique_ptr<TVClass_Graphic> gGraphic;
QTemporaryDir* gDir = nullptr;
QString gPdf;
QList<double> gOurs, gPdftoppm, gBare, gStart;
QSize gOurSize, gPdfSize;

void MakeLayout() {
  if (gGraphic) return;
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  LoadMessageTables();
  CreateGlobalPalettes();
  gGraphic = TVClass_Graphic::CreateRoot();
  IVardokGraphic* g = gGraphic.get();
  TVClass_GraphicObjects* list = gGraphic->GetGraphicObjects();
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetWidthHMM(30);
  g->OBJECTS_AddRectangle(list, 100, 100, 1900, 2770, 1, outline.get());
  outline->SetSolidSingleColor(0x804000);
  g->OBJECTS_AddRectangle(list, 100, 100, 1900, 250, 1, outline.get());
  outline->SetBrushSign(6, 0x0000C0);
  g->OBJECTS_AddRectangle(list, 200, 500, 800, 600, 1, outline.get());
  outline->SetSolidSingleColor(0x40C0FF);
  g->OBJECTS_AddRectangle(list, 1100, 500, 800, 600, 1, outline.get())->Rounded = true;
  auto pen = TVClass_Line::CreateRoot();
  pen->SetStyle(2);
  pen->SetWidthHMM(20);
  g->OBJECTS_AddLine(list, 200, 1200, 1700, 1400, 1, pen.get());
  pen->SetStyle(1);
  pen->SetWidthHMM(10);
  for (qint32 i = 0; i <= 40; ++i) g->OBJECTS_AddLine(list, 200 + i * 40, 2700, 0, i % 5 ? -40 : -100, 1, pen.get());
  auto* poly = list->AddClassToCollection<TVClass_DrawPolyLine>();
  poly->Basic()->SetLayer(1);
  for (qint32 i = 0; i < 200; ++i) poly->PolyPoints()->AddPoint(200 + i * 8, 2000 + ((i * 37) % 300), 0, 0);
  poly->SetExtention();
  gDir = new QTemporaryDir;
  gPdf = gDir->filePath(QStringLiteral("demo.pdf"));
  gGraphic->WriteToPDF(gPdf);
}

void BM_LayoutToPngThroughTheDocument(benchmark::State& state) {
  MakeLayout();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    qint32 pages = 0;
    const QByteArray png = gGraphic->GetImageData(QString(), 11, 1000, 70, 1, pages);
    gOurs.append(t.nsecsElapsed() / 1e6);
    gOurSize = QImage::fromData(png).size();
  }
}

void BM_PdfToPngWithPdftoppm(benchmark::State& state) {
  MakeLayout();
  const QString stem = gDir->filePath(QStringLiteral("pdftoppm"));
  for (auto _ : state) {
    const double start = BenchPdftoppmStartMs(gDir->path());
    gStart.append(start);
    gPdftoppm.append(BenchProcessMs(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                                 QStringLiteral("-scale-to"), QStringLiteral("1000"),
                                                                 gPdf, stem}) -
                     start);
    gPdfSize = QImage(stem + QStringLiteral(".png")).size();
  }
}

void BM_SameFiguresWithBareQPainter(benchmark::State& state) {
  const double s = 1000 / 2970.0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    QImage image(707, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    // As our image context does after its fill: no stalled arithmetic after it.
    ClearUpperVectorHalves();
    {
      QPainter p(&image);
      p.scale(s, s);
      p.setPen(QPen(Qt::black, 30 / 2.54 * 1.0));
      p.drawRect(100, 100, 1900, 2770);
      p.fillRect(100, 100, 1900, 250, QColor(0x00, 0x40, 0x80));
      p.setBrush(QBrush(QColor(0xC0, 0, 0), Qt::DiagCrossPattern));
      p.drawRect(200, 500, 800, 600);
      p.setBrush(QColor(0xFF, 0xC0, 0x40));
      p.drawRoundedRect(1100, 500, 800, 600, 150, 150);
      p.setPen(QPen(Qt::black, 20 / 2.54, Qt::DotLine));
      p.drawLine(200, 1200, 1900, 2600);
      p.setPen(QPen(Qt::black, 0));
      for (int i = 0; i <= 40; ++i) p.drawLine(200 + i * 40, 2700, 200 + i * 40, 2700 - (i % 5 ? 40 : 100));
      QPolygon poly;
      for (int i = 0; i < 200; ++i) poly << QPoint(200 + i * 8, 2000 + ((i * 37) % 300));
      p.drawPolyline(poly);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    gBare.append(t.nsecsElapsed() / 1e6);
  }
}

BENCHMARK(BM_LayoutToPngThroughTheDocument)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfToPngWithPdftoppm)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameFiguresWithBareQPainter)->Repetitions(BenchRepetitions(5))->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunGuiBenchmarks(argc, argv, nullptr, [] {
    const double ours = Median(gOurs), pdf = Median(gPdftoppm), bare = Median(gBare);
    if (ours > 0 && pdf > 0)
      BenchReport("demo-like A4 layout as PNG at extent 1000 (%d x %d): document %.1f ms; pdftoppm of our PDF "
                  "(%d x %d) %.1f ms, ratio %.2f (floor: pdftoppm rendering our PDF to the same size, less its start "
                  "of %.1f ms); bare QPainter %.1f ms, ratio %.2f (floor: the same figures drawn with a bare QPainter "
                  "and saved as PNG)\n",
                  gOurSize.width(), gOurSize.height(), ours, gPdfSize.width(), gPdfSize.height(), pdf, ours / pdf,
                  Median(gStart), bare, bare > 0 ? ours / bare : 0.0);
    gGraphic.reset();
    FreeGlobalPalettes();
    delete gDir;
  });
}
