#pragma once
// The auxiliary accounts' share of bringing a company over from the
// previous generation of the program: each third party becomes an
// administrative account, its sub-accounts terminal accounts below it
// (the code of the party, ".", the sub-account's code, points turned into
// "-"), their movements opening totals per currency; zones and categories
// missing are created on the way.
//
// Every code is worked out and checked before anything is written: a code
// that does not fit the table, even after the sub-account's part is cut to
// 7 characters, or that two imported accounts would share, is refused by
// name, as is anything unreadable, and nothing is written. The import is
// one transaction: a stop or a failure leaves the accounts, their currency
// rows, zones, categories and the company settings as they were, and logs
// no event. An account in use (referred to by another table, a father with
// children) is never deleted: it is updated in place. A completed import
// changes the stored totals behind the journal's back, so it marks the
// company as needing an accounting rebuild.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/shared_enumerations.h"

namespace kelm {

class CompanyContext;
class TKelm1ThirdFiles;
class TpTableOwner;

// Called after each third party with the running count; true stops the import.
using TAuxilImportProgress = std::function<bool(int64_t count)>;

struct TAuxilImportOutcome {
  bool Imported = false;            // committed
  bool Stopped = false;             // the progress asked to stop: nothing was written
  std::vector<std::string> Errors;  // why nothing was written
};

class TAuxilKelm1Import {
 public:
  TAuxilKelm1Import(TpTableOwner& owner, const CompanyContext& company);
  ~TAuxilKelm1Import();
  TAuxilKelm1Import(const TAuxilKelm1Import&) = delete;
  TAuxilKelm1Import& operator=(const TAuxilKelm1Import&) = delete;

  // Finds and copies the old files into a private folder of `bufferFolder`;
  // twice the number of third parties, for the progress gauge. A missing or
  // unreadable file raises TpExceptionRuntime with its message.
  int64_t PrepareForKELM1Import(const std::filesystem::path& oldFolder, const std::filesystem::path& bufferFolder);

  // Imports the prepared files: hdDeleteKELM2Data empties the accounts
  // first (those in use stay), hdAddandOnDupliKeepKelm2 skips a third party
  // whose code exists with its sub-accounts, hdAddandOnDupliKeepKelm1
  // replaces what exists. `aDisregardSingleSubAccount` is accepted for the
  // wizard and changes nothing here. The copied files are removed
  // afterwards; a second import needs a new preparation.
  TAuxilImportOutcome ImportFromKelm1(THowToHandleImportedData aMode, bool aDisregardSingleSubAccount,
                                      const TAuxilImportProgress& aProgress);

 private:
  TpTableOwner& owner_;
  const CompanyContext& company_;
  std::unique_ptr<TKelm1ThirdFiles> files_;
};

}  // namespace kelm
