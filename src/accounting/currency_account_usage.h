#pragma once
// Which account of a company restricts its entries to a currency (the
// currency is in the account's RESTRICT list): a currency so used may not be
// deleted. The chart and the auxiliary accounts answer once they exist;
// until then nothing is restricted (reported as an uninstalled default).
#include <optional>
#include <string>
#include <string_view>

namespace kelm {

class CompanyContext;

enum class TAccountTree { Auxiliary, Chart };

struct TCurrencyRestrictingAccount {
  TAccountTree tree = TAccountTree::Auxiliary;
  std::string accountCode;
  std::string slaveTableName;  // the account table's SQL name, for the delete parameters
};

class CurrencyAccountUsage {
 public:
  virtual ~CurrencyAccountUsage() = default;
  // The first auxiliary account, else the first chart account, of the
  // company whose RESTRICT list holds the currency.
  virtual std::optional<TCurrencyRestrictingAccount> AccountRestrictedTo(const CompanyContext& company,
                                                                         std::string_view currency) = 0;
};

// The implementation in use; never null. nullptr restores the neutral one;
// the caller keeps ownership.
void InstallCurrencyAccountUsage(CurrencyAccountUsage* usage);
CurrencyAccountUsage& InstalledCurrencyAccountUsage();

}  // namespace kelm
