#pragma once
// The chart's answer to the currency table's question "which account
// restricts its entries to this currency": the first chart account, in code
// order, whose RESTRICT list holds the currency as a whole code. The
// auxiliary accounts, which come first in the answer, are asked by their own
// answer once they exist; until then this one answers for the company.
#include "accounting/currency_account_usage.h"

namespace kelm {

class ChartCurrencyAccountUsage : public CurrencyAccountUsage {
 public:
  std::optional<TCurrencyRestrictingAccount> AccountRestrictedTo(const CompanyContext& company,
                                                                 std::string_view currency) override;
};

}  // namespace kelm
