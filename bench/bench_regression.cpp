// The multiple regression over a design matrix of 100,000 observations and seven
// columns (six influencing series and the constant): the fit alone and the fit with
// its statistics, each against the bare Eigen column-pivoting QR solve of the same
// matrix in the same run. The counter "x_floor" is the ratio. With the element test
// fixtures at hand, also the whole time-line regression of one master over six
// influencing series of 100,000 points each: the pairing, the six pair fits (the
// master against each series alone: the line, its correlation, SSE, F and fit quality)
// and the model. Its floor pairs the same points held as plain arrays (each master time
// with the mean of the source points in its frame), fits each pair's line from its
// centred sums and works out the same pair figures from them, then solves the model with
// the bare QR and works out R², F and the t values; "x_qr" is the ratio to the bare QR
// solve of the model alone. Before timing, the run checks that the pair fits, the
// coefficients and the statistics equal both those of the floor and those worked out
// from the paired rows read back from the work table, and prints it. Each benchmark's
// label names its floor.
//
// The floor's pair lines were a QR of each pair's n x 2 matrix; a line of one regressor
// is Sxy / Sxx, which a competent engineer takes from two sums (the same coefficients
// within 2e-9, in about half the time), so the floor takes the sums.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <utility>

#include "bench_check.h"
#include "graphics/timelines/regression/regression.h"

#ifdef VARDOK_BENCH_WITH_FRAME
#include "../tests/graphics/elements/element_fixtures.h"
#include "core/date_text.h"
#include "data/databases/database.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/timelines/regression/curve_fit_calculator.h"
#include "graphics/timelines/regression/regression_settings.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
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
  state.SetLabel("floor: the bare Eigen column-pivoting QR solve of the same matrix");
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

// The chart's points as plain arrays, read once outside the timing.
struct TPlainSeries {
  std::vector<double> Times, Values;
};

TPlainSeries PlainSeries(const TVClass_VDTimeLineSerie* ASerie) {
  TPlainSeries s;
  for (qint32 i = 0; i < ASerie->Pictures->GetRecordCount(); ++i) {
    const TVClass_Record* r = ASerie->Pictures->GetRecord(i);
    s.Times.push_back(r->GetValueReal(tlp_Time));
    s.Values.push_back(r->GetValueReal(tlp_Value));
  }
  return s;
}

// The line of the master over one source alone and its figures.
struct TFloorPairFit {
  double Intercept = 0, Slope = 0, Correlation = 0, SSE = 0, FStatistic = 0, FitQuality = 0;
};

struct TFloorResult {
  std::vector<TFloorPairFit> Pairs;  // the sources in order
  Eigen::VectorXd Coefficients;      // the sources in order, then the constant
  double RSquare = 0, FStatistic = 0;
  Eigen::VectorXd TValues;
};

// Pairing of sorted arrays, the pair fits from their centred sums, the QR solve and the
// statistics with the bare library: each master time takes the mean of a source's points strictly inside its frame
// of +-AHalfFrame days (or at the time itself); a time some source has none for is dropped.
TFloorResult FloorRegression(const TPlainSeries& AMaster, const std::vector<TPlainSeries>& ASources, double AHalfFrame) {
  const size_t m = AMaster.Times.size(), k = ASources.size();
  std::vector<double> paired(m * k);
  std::vector<char> keep(m, 1);
  for (size_t s = 0; s < k; ++s) {
    const std::vector<double>& t = ASources[s].Times;
    const std::vector<double>& v = ASources[s].Values;
    size_t head = 0;
    for (size_t i = 0; i < m; ++i) {
      const double centre = AMaster.Times[i], start = centre - AHalfFrame, stop = centre + AHalfFrame;
      while (head < t.size() && t[head] <= start && t[head] != centre) ++head;
      double sum = 0;
      size_t count = 0;
      for (size_t j = head; j < t.size() && (t[j] < stop || t[j] == centre); ++j) sum += v[j], ++count;
      if (count == 0) keep[i] = 0;
      paired[i * k + s] = count == 1 ? sum : sum / double(count);
    }
  }
  size_t n = 0;
  for (char c : keep) n += c != 0;
  const Eigen::Index p = Eigen::Index(k + 1);
  Eigen::MatrixXd x{Eigen::Index(n), p};
  Eigen::VectorXd y{Eigen::Index(n)};
  for (size_t i = 0, r = 0; i < m; ++i) {
    if (!keep[i]) continue;
    for (size_t s = 0; s < k; ++s) x(Eigen::Index(r), Eigen::Index(s)) = paired[i * k + s];
    x(Eigen::Index(r), p - 1) = 1;
    y(Eigen::Index(r)) = AMaster.Values[i];
    ++r;
  }
  TFloorResult result;
  const double rows = double(n), yMean = y.mean(), sst = (y.array() - yMean).square().sum();
  // Each source's line y = a + b x from its centred sums: Sxy / Sxx is the least-squares slope
  // of one regressor, so a QR of the (x, 1) matrix would only find the same line slower.
  const Eigen::ArrayXd dy = y.array() - yMean;
  for (size_t s = 0; s < k; ++s) {
    const auto column = x.col(Eigen::Index(s)).array();
    const double xMean = column.mean();
    double sxx = 0, sxy = 0;
    for (Eigen::Index i = 0; i < Eigen::Index(n); ++i) {
      const double dx = column(i) - xMean;
      sxx += dx * dx;
      sxy += dx * dy(i);
    }
    TFloorPairFit fit;
    fit.Slope = sxy / sxx;
    fit.Intercept = yMean - fit.Slope * xMean;
    fit.SSE = sst - fit.Slope * sxy;
    fit.FitQuality = 1 - fit.SSE / sst;
    fit.FStatistic = (sst - fit.SSE) / (fit.SSE / (rows - 2));
    fit.Correlation = sxy / std::sqrt(sxx * sst);
    result.Pairs.push_back(fit);
  }
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(x);
  result.Coefficients = qr.solve(y);
  const Eigen::VectorXd e = y - x * result.Coefficients;
  const double sse = e.squaredNorm();
  const double dof = double(n) - double(p);
  result.RSquare = 1 - sse / sst;
  result.FStatistic = ((sst - sse) / double(p - 1)) / (sse / dof);
  const Eigen::MatrixXd rInv = qr.matrixR().topLeftCorner(p, p).triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(p, p));
  const Eigen::VectorXd diag = qr.colsPermutation() * (rInv * rInv.transpose()).diagonal();
  result.TValues = result.Coefficients.array() / (diag.array() * sse / dof).sqrt();
  return result;
}

double RelativeDifference(double A, double B) { return std::fabs(A - B) / std::max(std::fabs(B), 1e-300); }

double Round4(double AValue) { return std::round(AValue * 1e4) / 1e4; }

void BM_TimeLineRegression(benchmark::State& state) {
  static TTimeLineChart chart;
  chart.Regression->CalcRegression();
  if (chart.Regression->ResidualDOF() != kObservations - kColumns) {
    state.SkipWithError("the regression did not pair every master date");
    return;
  }
  QStringList names;
  std::vector<TPlainSeries> sources;
  TVClass_TimeLineSourceLinks* links = chart.Regression->RegressionSources();
  for (qint32 c = 0; c < links->Count(); ++c) {
    names << links->Link(c)->GetUserClassName();
    sources.push_back(PlainSeries(links->Link(c)->SourceSerie()));
  }
  const TPlainSeries master = PlainSeries(chart.Regression->RegressionMasterSource()->SourceSerie());
  constexpr double kHalfFrame = 30.0 / 1440;
  const TFloorResult floor = FloorRegression(master, sources, kHalfFrame);

  // The same model fitted over the paired rows as the work table gives them back.
  auto x = TVClass_SDL_Matrix::CreateRoot();
  x->InitFromTable(chart.Regression->RegrWorkTable(), names, true);
  auto y = TVClass_SDL_Vector::CreateRoot();
  y->InitFromTable(chart.Regression->RegrWorkTable(), QStringLiteral("level"));
  auto fromTable = TRegression::CreateCustomRegression(*x->Matrix(), *y->Vector(), true);

  // Ours against the table's (the same arithmetic on the same numbers: 1e-12) and
  // against the floor's (another QR of the same matrix, pair lines from sums: 1e-9).
  const TRegresionTextResultValues& ours = chart.Regression->TextResultValues();
  double table = 0, bare = 0;
  const auto compare = [&](double AOurs, double ATable, double AFloor) {
    table = std::max(table, RelativeDifference(AOurs, ATable));
    bare = std::max(bare, RelativeDifference(AOurs, AFloor));
  };
  for (qint32 c = 0; c < links->Count(); ++c)
    compare(links->Link(c)->MultiLineRegrCoeff(), fromTable->Coefficients()(c + 1), floor.Coefficients(c));
  compare(chart.Regression->KonstCoeff(), fromTable->Coefficients()(kColumns), floor.Coefficients(kColumns - 1));
  compare(ours.FRSquare, fromTable->ResidualStatistic()->R_Squared(), floor.RSquare);
  compare(ours.FFStatistic, fromTable->AnovaTable()->FStatistic(), floor.FStatistic);
  for (qint32 c = 0; c < kColumns; ++c)
    compare(ours.FTValues[size_t(c)], fromTable->ParameterTable()->TStatistics()(c + 1), floor.TValues(c));

  // Each pair fit against the same fit over the work table's pairs (the same sums in the
  // same order, the rows': no difference at all) and against the floor's. The pair table holds its
  // figures to four places, so the others are rounded alike.
  const TVClass_Table* work = chart.Regression->RegrWorkTable();
  const TVClass_Table* pairResults = chart.Regression->PairResults();
  const qint32 masterField = work->FindFieldIndex(QStringLiteral("level"));
  const bool pairsShown = pairResults && pairResults->GetRecordCount() == links->Count();
  double pairTable = pairsShown ? 0 : 1;
  const auto comparePair = [&](double AOurs, double ATable, double AFloor) {
    pairTable = std::max(pairTable, RelativeDifference(AOurs, ATable));
    bare = std::max(bare, RelativeDifference(AOurs, AFloor));
  };
  for (qint32 c = 0; pairsShown && c < links->Count(); ++c) {
    const qint32 field = work->FindFieldIndex(names[c]);
    std::vector<std::pair<double, double>> pairs;
    for (qint32 r = 0; r < work->GetRecordCount(); ++r)
      pairs.emplace_back(work->GetRecord(r)->GetValueReal(field), work->GetRecord(r)->GetValueReal(masterField));
    // In the rows' order, as the line from sums takes them.
    TCurveFitCalculator line(std::move(pairs), true);
    line.CalcFit_Linear();
    const TFloorPairFit& f = floor.Pairs[size_t(c)];
    const TVClass_TimeLineSourceLink* link = links->Link(c);
    const TVClass_Record* shown = pairResults->GetRecord(c);
    comparePair(link->GetFitCurve_Coeff(0), line.GetResultCoeff(0), f.Intercept);
    comparePair(link->GetFitCurve_Coeff(1), line.GetResultCoeff(1), f.Slope);
    comparePair(shown->GetValueReal(5), Round4(line.SSE()), Round4(f.SSE));
    comparePair(shown->GetValueReal(6), Round4(line.FStat()), Round4(f.FStatistic));
    comparePair(shown->GetValueReal(7), Round4(line.FitQuality()), Round4(f.FitQuality));
    bare = std::max(bare, RelativeDifference(shown->GetValueReal(4), Round4(f.Correlation)));
    if (shown->GetValueInt(3) != cft_LinearFit) pairTable = 1;
  }

  const bool same = table <= 1e-12 && pairTable == 0 && bare <= 1e-9;
  static bool printed = false;
  if (!std::exchange(printed, true))
    std::printf("time-line regression: pair fits, coefficients, R², F and t values %s (largest relative difference "
                "%.2g to the work table's rows, %.2g in the pair fits; %.2g to the floor)\n",
                same ? "equal" : "DIFFER", table, pairTable, bare);
  if (!same) {
    state.SkipWithError("the regression differs from its floor");
    return;
  }

  double ours_s = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    chart.Regression->CalcRegression();
    benchmark::DoNotOptimize(chart.Regression->KonstCoeff());
    ours_s += Seconds(std::chrono::steady_clock::now() - start);
  }
  const auto start = std::chrono::steady_clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    const TFloorResult r = FloorRegression(master, sources, kHalfFrame);
    benchmark::DoNotOptimize(r.Pairs.data());
    benchmark::DoNotOptimize(r.Coefficients.data());
  }
  const double floor_s = Seconds(std::chrono::steady_clock::now() - start);
  state.counters["ours_ms"] = 1e3 * ours_s / double(state.iterations());
  state.counters["floor_ms"] = 1e3 * floor_s / double(state.iterations());
  state.counters["x_floor"] = ours_s / floor_s;
  state.counters["x_qr"] = ours_s / FloorSeconds(state.iterations(), *x->Matrix(), *y->Vector());
  state.SetLabel("floor: plain-array pairing, each pair line from its centred sums, the model by the bare Eigen "
                 "QR; x_qr: that QR alone");
  state.SetItemsProcessed(state.iterations() * kObservations);
}
BENCHMARK(BM_TimeLineRegression)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process. Otherwise which side finds its pages mapped
  // already depends on what the other side handed back before it, and a floor taking
  // fresh matrices each run pays page faults that ours, keeping its memory, does not.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRunSpecified();
  benchmark::Shutdown();
  return BenchVerdict();
}
