// The multiple regression over a design matrix of 100,000 observations and seven
// columns (six influencing series and the constant): the fit alone and the fit with
// its statistics, each against the bare Eigen column-pivoting QR solve of the same
// matrix in the same run. The counter "x_floor" is the ratio.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <chrono>
#include <cmath>

#include "graphics/timelines/regression/regression.h"

namespace {

constexpr int kObservations = 100000;
constexpr int kColumns = 7;

struct TData {
  TMatrix X{kColumns, kObservations};
  TVector Y{kObservations};
};

const TData& Data() {
  static TData data = [] {
    TData d;
    quint32 seed = 12345;
    const auto noise = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return double(seed >> 8) / double(1u << 24) - 0.5;
    };
    for (int i = 1; i <= kObservations; ++i) {
      double y = 5;
      for (int c = 1; c < kColumns; ++c) {
        const double x = std::sin(0.001 * i * c) * 10 * c + noise();
        d.X(c, i) = x;
        y += 0.5 * c * x;
      }
      d.X(kColumns, i) = 1;
      d.Y(i) = y + noise();
    }
    return d;
  }();
  return data;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double FloorSeconds(benchmark::IterationCount AIterations) {
  const TData& data = Data();
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < AIterations; ++i) {
    const Eigen::Map<const Eigen::MatrixXd> x(data.X.Data(), kObservations, kColumns);
    const Eigen::Map<const Eigen::VectorXd> y(data.Y.Data(), kObservations);
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(kObservations, kColumns);
    qr.compute(x);
    const Eigen::VectorXd b = qr.solve(y);
    benchmark::DoNotOptimize(b.data());
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

template <class Work>
void Measure(benchmark::State& state, Work AWork) {
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    AWork();
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["x_floor"] = ours / FloorSeconds(state.iterations());
  state.SetItemsProcessed(state.iterations() * kObservations);
}

void BM_RegressionFit(benchmark::State& state) {
  const TData& data = Data();
  Measure(state, [&] {
    auto regression = TRegression::CreateCustomRegression(data.X, data.Y, true);
    benchmark::DoNotOptimize(regression->Coefficients()(1));
  });
}
BENCHMARK(BM_RegressionFit)->Unit(benchmark::kMillisecond);

// What a time-line regression asks for: residuals, parameter table, variance table
// and the prediction errors of every observation.
void BM_RegressionWithStatistics(benchmark::State& state) {
  const TData& data = Data();
  Measure(state, [&] {
    auto regression = TRegression::CreateCustomRegression(data.X, data.Y, true);
    benchmark::DoNotOptimize(regression->ParameterTable()->PValues()(1));
    benchmark::DoNotOptimize(regression->AnovaTable()->PValue());
    benchmark::DoNotOptimize(regression->PredictionStatistic()->SinglePredictionErrors(1));
  });
}
BENCHMARK(BM_RegressionWithStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
