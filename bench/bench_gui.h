#pragma once
// For drawing benchmarks: the median of the repetitions' times and a main that runs
// the benchmarks in an offscreen graphical application and then prints the report.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QList>
#include <algorithm>
#include <functional>

inline double Median(QList<double> AList) {
  std::sort(AList.begin(), AList.end());
  return AList.isEmpty() ? 0.0 : AList.at(AList.size() / 2);
}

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
