#pragma once
// Floors that run a program as a process (map2img, pdftoppm) pay its fixed start: the exec,
// its libraries loaded and its configuration read, some 30-70 ms by load, none of which is the
// drawing's work. Each repetition measures that start apart (the program on the least input
// it takes: a map of one pixel without a layer, a blank page rendered to one pixel) and the
// floor is the program's time less it.

#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "bench_check.h"

// The time of one run of the program, in ms. A run that does not start, crashes or exits
// with another code than 0 fails the benchmark.
inline double BenchProcessMs(const QString& AProgram, const QStringList& AArguments) {
  QElapsedTimer t;
  t.start();
  const int code = QProcess::execute(AProgram, AArguments);
  const double ms = t.nsecsElapsed() / 1e6;
  if (code != 0)
    BenchFail(QStringLiteral("%1 %2 %3").arg(AProgram, AArguments.join(QLatin1Char(' ')),
                                               code == -2   ? QStringLiteral("did not start")
                                               : code == -1 ? QStringLiteral("crashed")
                                                            : QStringLiteral("exited with %1").arg(code)));
  return ms;
}

// The least map map2img draws: one pixel, no layer. Its path.
inline QString BenchEmptyMapFile(const QString& AFolder) {
  const QString path = AFolder + QStringLiteral("/start.map");
  QFile map(path);
  if (map.open(QIODevice::WriteOnly)) map.write("MAP\n SIZE 1 1\n EXTENT 0 0 1 1\n IMAGETYPE png\nEND\n");
  return path;
}

// map2img's start: its run on that map.
inline double BenchMap2imgStartMs(const QString& AFolder) {
  return BenchProcessMs(QStringLiteral("map2img"), {QStringLiteral("-m"), BenchEmptyMapFile(AFolder),
                                                    QStringLiteral("-o"), AFolder + QStringLiteral("/start.png")});
}

// pdftoppm's start: a blank A4 page rendered to one pixel.
inline double BenchPdftoppmStartMs(const QString& AFolder) {
  const QString pdf = AFolder + QStringLiteral("/blank.pdf");
  if (!QFile::exists(pdf)) {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
  }
  return BenchProcessMs(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                     QStringLiteral("-scale-to"), QStringLiteral("1"), pdf,
                                                     AFolder + QStringLiteral("/blank")});
}
