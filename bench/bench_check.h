#pragma once
// A benchmark's verdict. A run of ours or of its floor that fails, writes nothing or writes
// other output than the other makes a ratio meaningless: each such reason is kept (once),
// shown on stderr when it comes, and at the end the program prints the reasons instead of
// its ratio and exits 1. A memory or growth bound that does not hold is such a reason too.
//
// Two switches of the environment serve CI (scripts/bench-check.sh):
//   VARDOK_BENCH_SHORT=1        a small size and the fewest repetitions: a run for the
//                               verdict, whose figures mean little;
//   VARDOK_BENCH_BREAK_FLOOR=1  the floor does less than the same work (each benchmark
//                               says how), so that the run must end in FAILED and exit 1;
//                               a benchmark may name further kinds of breakage.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

// Whether the run is CI's short one.
inline bool BenchShort() {
  static const bool isShort = [] {
    const char* value = std::getenv("VARDOK_BENCH_SHORT");
    return value && *value && std::string(value) != "0";
  }();
  return isShort;
}

// The full size, or the short run's.
template <class T>
inline T BenchSize(T AFull, T AShort) {
  return BenchShort() ? AShort : AFull;
}

// Repetitions (or rounds) of a case: one in the short run.
inline int BenchRepetitions(int AFull) { return BenchShort() ? 1 : AFull; }

// Whether the floor is to be broken in the way AKind names ("1" is each benchmark's first).
inline bool BenchBreakFloor(const char* AKind = "1") {
  static const std::string kind = [] {
    const char* value = std::getenv("VARDOK_BENCH_BREAK_FLOOR");
    return std::string(value ? value : "");
  }();
  return kind == AKind;
}

// The reasons so far; a deque, so that a reason handed to SkipWithError stays where it is.
inline std::deque<std::string>& BenchFailures() {
  static std::deque<std::string> failures;
  return failures;
}

// Keeps AReason (once) and gives back its stored text.
inline const char* BenchFail(const QString& AReason) {
  const std::string reason = AReason.toStdString();
  for (const std::string& known : BenchFailures())
    if (known == reason) return known.c_str();
  std::fprintf(stderr, "benchmark check failed: %s\n", reason.c_str());
  BenchFailures().push_back(reason);
  return BenchFailures().back().c_str();
}

// The same, and the case stops with it as its error.
inline void BenchFail(benchmark::State& AState, const QString& AReason) { AState.SkipWithError(BenchFail(AReason)); }

// ACondition, or AReason kept when it does not hold.
inline bool BenchExpect(bool ACondition, const QString& AReason) {
  if (!ACondition) BenchFail(AReason);
  return ACondition;
}

inline bool BenchFailed() { return !BenchFailures().empty(); }

// The console's report, taking every case that stopped with an error as a failure.
class TBenchCheckedReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own console report has them.
  TBenchCheckedReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& run : ARuns)
      if (run.error_occurred && std::find(BenchFailures().begin(), BenchFailures().end(), run.error_message) ==
                                    BenchFailures().end())
        BenchFail(QString::fromStdString(run.benchmark_name() + ": " + run.error_message));
    ConsoleReporter::ReportRuns(ARuns);
  }
};

// benchmark::RunSpecifiedBenchmarks with that report.
inline size_t BenchRunSpecified() {
  TBenchCheckedReporter reporter;
  return benchmark::RunSpecifiedBenchmarks(&reporter);
}

// Lines of the report that carry a ratio, printf-style: kept until the verdict, which
// prints them when the run passed, so that a failed run shows no ratio.
inline std::deque<std::string>& BenchReportLines() {
  static std::deque<std::string> lines;
  return lines;
}
inline void BenchReport(const char* AFormat, ...) __attribute__((format(printf, 1, 2)));
inline void BenchReport(const char* AFormat, ...) {
  va_list args;
  va_start(args, AFormat);
  va_list again;
  va_copy(again, args);
  std::string line(size_t(std::max(0, std::vsnprintf(nullptr, 0, AFormat, args))), '\0');
  va_end(args);
  std::vsnprintf(line.data(), line.size() + 1, AFormat, again);
  va_end(again);
  BenchReportLines().push_back(line);
}

// The program's exit code: 0, or 1 after the reasons are printed on stdout beside the figures.
inline int BenchVerdict() {
  // The report's stream first: the reasons come after its lines.
  std::cout.flush();
  if (!BenchFailed())
    for (const std::string& line : BenchReportLines()) std::fputs(line.c_str(), stdout);
  for (const std::string& reason : BenchFailures()) std::printf("FAILED: %s\n", reason.c_str());
  if (BenchFailed()) std::printf("no ratio: the runs above did not do the same work\n");
  std::fflush(stdout);
  return BenchFailed() ? 1 : 0;
}

// main of a benchmark without a set-up of its own: the cases, then the verdict.
inline int BenchMain(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRunSpecified();
  benchmark::Shutdown();
  return BenchVerdict();
}
