// Amount text speed: StrAmount against printf-style float formatting with
// thousands grouping, and Str2AmountWithSign against std::from_chars on a
// double scaled to ten-thousandths, over the same million amounts. Prints the
// time ratios (ours / baseline) at the end.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/amount_parsing.h"
#include "foundation/amount_text.h"

namespace {

using kelm::TAmount;

constexpr int kCount = 1'000'000;

// Amounts spread evenly over magnitudes from 0.0001 to about ten billion, half
// of them negative: cents and prices as often as ledger totals.
const std::vector<TAmount>& Amounts() {
  static const std::vector<TAmount> amounts = [] {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> bits(1, 47);
    std::vector<TAmount> v;
    v.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      auto raw = static_cast<int64_t>(random() >> (64 - bits(random)));
      v.push_back(TAmount::FromRaw((random() & 1) ? -raw : raw));
    }
    return v;
  }();
  return amounts;
}

const std::vector<double>& AmountsAsDoubles() {
  static const std::vector<double> doubles = [] {
    std::vector<double> v;
    v.reserve(kCount);
    for (TAmount a : Amounts()) v.push_back(a.toDouble());
    return v;
  }();
  return doubles;
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> v;
    v.reserve(kCount);
    for (TAmount a : Amounts()) v.push_back(kelm::StrAmount(2, a));
    return v;
  }();
  return texts;
}

// "%.2f", then the integer digits grouped by three with ",".
std::string PrintfGrouped(double value) {
  char plain[64];
  const int n = std::snprintf(plain, sizeof plain, "%.2f", value);
  const char* point = std::strchr(plain, '.');
  const char* digits = plain[0] == '-' ? plain + 1 : plain;
  const auto intDigits = static_cast<int>(point - digits);
  char grouped[96];
  char* out = grouped;
  if (digits != plain) *out++ = '-';
  for (int i = 0; i < intDigits; ++i) {
    if (i > 0 && (intDigits - i) % 3 == 0) *out++ = ',';
    *out++ = digits[i];
  }
  const auto rest = static_cast<size_t>(plain + n - point);
  std::memcpy(out, point, rest);
  out += rest;
  return std::string(grouped, static_cast<size_t>(out - grouped));
}

// Drops the "," (from_chars stops at it), reads a double, scales it.
TAmount FromCharsScaled(const std::string& text) {
  char plain[64];
  size_t n = 0;
  for (char c : text)
    if (c != ',') plain[n++] = c;
  double value = 0;
  std::from_chars(plain, plain + n, value);
  return TAmount::FromRaw(std::llround(value * 10000.0));
}

void BM_StrAmount(benchmark::State& state) {
  const auto& amounts = Amounts();
  for (auto _ : state)
    for (TAmount a : amounts) {
      std::string s = kelm::StrAmount(2, a);
      benchmark::DoNotOptimize(s);
    }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_PrintfGrouped(benchmark::State& state) {
  const auto& doubles = AmountsAsDoubles();
  for (auto _ : state)
    for (double d : doubles) {
      std::string s = PrintfGrouped(d);
      benchmark::DoNotOptimize(s);
    }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Str2Amount(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(kelm::Str2AmountWithSign(t));
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_FromCharsScaled(benchmark::State& state) {
  const auto& texts = Texts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(FromCharsScaled(t));
  state.SetItemsProcessed(state.iterations() * kCount);
}

BENCHMARK(BM_StrAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintfGrouped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Str2Amount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsScaled)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps each one's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }
  void PrintRatio(const char* what, const char* ours, const char* baseline) const {
    auto o = seconds_.find(ours);
    auto b = seconds_.find(baseline);
    if (o == seconds_.end() || b == seconds_.end() || b->second <= 0) return;
    std::printf("%s: %.3fx the baseline's time (%s / %s)\n", what, o->second / b->second, ours, baseline);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Build the inputs before timing starts.
  Amounts();
  AmountsAsDoubles();
  Texts();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("formatting", "BM_StrAmount", "BM_PrintfGrouped");
  reporter.PrintRatio("parsing", "BM_Str2Amount", "BM_FromCharsScaled");
  benchmark::Shutdown();
  return 0;
}
