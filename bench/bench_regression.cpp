// The multiple regression over a design matrix of 100,000 observations and seven
// columns (six influencing series and the constant): the fit alone and the fit with
// its statistics, each against the bare Eigen column-pivoting QR solve of the same
// matrix in the same run. The counter "x_floor" is the ratio. With the element test
// fixtures at hand, also the whole time-line regression of one master over six
// influencing series of 100,000 points each (pairing, pair fits and the model) against
// the bare QR solve of the design matrix it pairs.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <chrono>
#include <cmath>

#include "graphics/timelines/regression/regression.h"

#ifdef VARDOK_BENCH_WITH_FRAME
#include "../tests/graphics/elements/element_fixtures.h"
#include "core/date_text.h"
#include "data/databases/database.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/tables/record.h"
#endif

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

double FloorSeconds(benchmark::IterationCount AIterations, const TMatrix& AX, const TVector& AY) {
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < AIterations; ++i) {
    const Eigen::Map<const Eigen::MatrixXd> x(AX.Data(), AX.NrOfRows(), AX.NrOfColumns());
    const Eigen::Map<const Eigen::VectorXd> y(AY.Data(), AY.Count());
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(AX.NrOfRows(), AX.NrOfColumns());
    qr.compute(x);
    const Eigen::VectorXd b = qr.solve(y);
    benchmark::DoNotOptimize(b.data());
  }
  return Seconds(std::chrono::steady_clock::now() - start);
}

template <class Work>
void Measure(benchmark::State& state, Work AWork, const TMatrix& AX = Data().X, const TVector& AY = Data().Y) {
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    AWork();
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["x_floor"] = ours / FloorSeconds(state.iterations(), AX, AY);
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

#ifdef VARDOK_BENCH_WITH_FRAME
// A chart in a frame with a database: the master "level" and six hourly influencing
// series, each point of a source 10 minutes after the master time, paired within 30
// minutes.
struct TTimeLineChart {
  TTimeLineChart() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("frame"));
    Frame->Database = Db.get();
    auto* chart = Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    TVClass_VDTimeLineSeries* series = chart->VDChartParams()->TimeLineDrawSeries()->Series();
    const double t0 = StrParseDateTimeYMDHNS(QStringLiteral("2000-01-01 00:00:00"));
    auto add = [&](const QString& ACaption, double AOffset, int AIndex) {
      TVClass_VDTimeLineSerie* s = series->AddSerie(gdtlsData, ACaption);
      for (int i = 0; i < kObservations; ++i) {
        TVClass_Record* r = s->Pictures->AppendRecord();
        r->SetValueReal(tlp_Time, t0 + i / 24.0 + AOffset, tlp_Decimals);
        const double v = AIndex == 0 ? 5 + std::sin(0.001 * i) + 0.01 * (i % 7) : std::sin(0.001 * i * AIndex) * AIndex + 0.01 * (i % 5);
        r->SetValueReal(tlp_Value, v, tlp_Decimals);
      }
    };
    add(QStringLiteral("level"), 0, 0);
    Regression = series->AddSerie(gdtlsRegression, QStringLiteral("model"))->Regression();
    Regression->RegressionMasterSource()->SetSourceSeriesName(QStringLiteral("level"));
    for (int c = 1; c <= 6; ++c) {
      const QString name = QStringLiteral("x") + QString::number(c);
      add(name, 10.0 / 1440, c);
      TVClass_TimeLineSourceLink* link = Regression->RegressionSources()->AddLink(name);
      link->SetTimeSlot(30);
      link->SetTimeSlotType(tiaxrt_minutes);
    }
  }
  std::unique_ptr<TVClass_Database> Db = TVClass_Database::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
  TVClass_VDTimeLineRegression* Regression = nullptr;
};

void BM_TimeLineRegression(benchmark::State& state) {
  static TTimeLineChart chart;
  // The design matrix the regression pairs, for the floor.
  chart.Regression->CalcRegression();
  QStringList names;
  for (int c = 1; c <= 6; ++c) names << QStringLiteral("x") + QString::number(c);
  auto x = TVClass_SDL_Matrix::CreateRoot();
  x->InitFromTable(chart.Regression->RegrWorkTable(), names, true);
  auto y = TVClass_SDL_Vector::CreateRoot();
  y->InitFromTable(chart.Regression->RegrWorkTable(), QStringLiteral("level"));
  if (chart.Regression->ResidualDOF() != kObservations - kColumns) {
    state.SkipWithError("the regression did not pair every master date");
    return;
  }
  Measure(state, [&] {
    chart.Regression->CalcRegression();
    benchmark::DoNotOptimize(chart.Regression->KonstCoeff());
  }, *x->Matrix(), *y->Vector());
}
BENCHMARK(BM_TimeLineRegression)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
