// Amounts in words, per call, on a spread of amounts from hundredths to the
// largest lettered amount. Baseline: the same amounts written as plain digits
// into a new string (the least a lettering routine has to do).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "foundation/amount_words.h"

namespace {

using namespace kelm;
using namespace kelm::amount_literals;

const TAmount kAmounts[] = {
    0.05_amt,         7_amt,          15_amt,         115_amt,           999_amt,
    1'200_amt,        2'015_amt,      21'000.5_amt,   71'091.75_amt,     300'000_amt,
    1'234'567.89_amt, 20'000'000_amt, 11'500'300_amt, 3'000'000'001_amt, 999'999'999'999_amt,
    12.349_amt,
};
constexpr std::size_t kCount = sizeof(kAmounts) / sizeof(kAmounts[0]);

template <class Fn>
void Run(benchmark::State& state, Fn fn) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = fn(kAmounts[i]);
    benchmark::DoNotOptimize(s.data());
    if (++i == kCount) i = 0;
  }
}

void BM_Baseline_Digits(benchmark::State& state) {
  Run(state, [](TAmount a) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, a.units());
    return std::string(buf, r.ptr);
  });
}
void BM_EnglishTafqit(benchmark::State& state) {
  Run(state, [](TAmount a) { return EnglishTafqit(a); });
}
void BM_FrenchTafqit(benchmark::State& state) {
  Run(state, [](TAmount a) { return FrenchTafqit(a); });
}
void BM_ArabicTafqit(benchmark::State& state) {
  Run(state, [](TAmount a) { return ArabicTafqit(false, a); });
}
void BM_ArabicTafqitOrdinal(benchmark::State& state) {
  std::size_t day = 0;
  for (auto _ : state) {
    std::string s = ArabicTafqit(true, TAmount::FromUnits(static_cast<int64_t>(day + 1)));
    benchmark::DoNotOptimize(s.data());
    if (++day == 31) day = 0;
  }
}

BENCHMARK(BM_Baseline_Digits);
BENCHMARK(BM_EnglishTafqit);
BENCHMARK(BM_FrenchTafqit);
BENCHMARK(BM_ArabicTafqit);
BENCHMARK(BM_ArabicTafqitOrdinal);

// Keeps each benchmark's time per call so that the ratios to the baseline can
// be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    auto base = times_.find("BM_Baseline_Digits");
    if (base == times_.end() || base->second <= 0) return;
    for (const auto& [name, t] : times_)
      if (name != base->first) std::printf("%-26s %6.1fx baseline\n", name.c_str(), t / base->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
