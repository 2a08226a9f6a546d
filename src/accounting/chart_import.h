#pragma once
// The chart's share of bringing a company over from the previous generation
// of the program: its accounts with their closing step and
// difference-of-exchange mode, and its currency ledgers as opening totals.
//
// The company import prepares (the files are found, copied and counted for
// the progress gauge), then imports in one of three modes. The whole import,
// the emptying of mode 0 included, is one transaction: a failure or a stop
// leaves the chart, its ledgers and the company settings as they were, and a
// failure comes back with its message. An account in use (transacted,
// grouping, a father, or referred to by another table) is never deleted: it
// is updated in place. An imported account first takes the new-account
// defaults, then keeps the imported closing step and mode where they are
// valid. The ledgers' totals change the stored balances behind the
// journal's back, so a completed import marks the company as needing an
// accounting rebuild.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kelm {

class CompanyContext;
class TKelm1ChartFiles;
class TpTableOwner;

enum TChartImportMode : int {
  cimEmptyFirst = 0,       // the chart and ledgers emptied first (accounts in use stay)
  cimKeepExisting = 1,     // an account already there is kept as it is
  cimReplaceExisting = 2,  // an account already there is created again (updated in place when in use)
};

// Called after each imported account with the running count; true stops the import.
using TChartImportProgress = std::function<bool(int64_t count)>;

struct TChartImportOutcome {
  bool Imported = false;  // committed
  bool Stopped = false;   // the progress asked to stop: nothing was written
  std::string Error;      // why it failed: nothing was written
};

class TChartKelm1Import {
 public:
  TChartKelm1Import(TpTableOwner& owner, const CompanyContext& company);
  ~TChartKelm1Import();
  TChartKelm1Import(const TChartKelm1Import&) = delete;
  TChartKelm1Import& operator=(const TChartKelm1Import&) = delete;

  // Finds and copies the old files into a private folder of `bufferFolder`
  // and gives the number of their records, for the progress gauge. A missing
  // or unreadable file raises TpExceptionRuntime with its message.
  int64_t PrepareForKELM1Import(const std::filesystem::path& oldFolder, const std::filesystem::path& bufferFolder);

  // Imports the prepared files. `aBalancesAsOpening` is accepted for the
  // wizard: ledger totals always become opening totals. In every case the
  // copied files are removed afterwards; a second import needs a new
  // preparation.
  TChartImportOutcome ImportFromKelm1(TChartImportMode aMode, bool aBalancesAsOpening,
                                      const TChartImportProgress& aProgress);

 private:
  TpTableOwner& owner_;
  const CompanyContext& company_;
  std::unique_ptr<TKelm1ChartFiles> files_;
};

}  // namespace kelm
