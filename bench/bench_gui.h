#pragma once
// For drawing benchmarks: the median of the repetitions' times (bench_median.h) and a
// main that runs the benchmarks in an offscreen graphical application and then prints the report.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QList>
#include <algorithm>
#include <functional>

#include "bench_median.h"

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& ABefore,
                            const std::function<void()>& AReport) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (ABefore) ABefore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  AReport();
  benchmark::Shutdown();
  return 0;
}
