#include "accounting/currency_account_usage.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

class NoAccountUsage final : public CurrencyAccountUsage {
 public:
  std::optional<TCurrencyRestrictingAccount> AccountRestrictedTo(const CompanyContext&, std::string_view) override {
    ReportUninstalledDefault("CurrencyAccountUsage");
    return std::nullopt;
  }
};

NoAccountUsage gNoUsage;
CurrencyAccountUsage* gInstalled = nullptr;

}  // namespace

void InstallCurrencyAccountUsage(CurrencyAccountUsage* usage) { gInstalled = usage; }

CurrencyAccountUsage& InstalledCurrencyAccountUsage() { return gInstalled ? *gInstalled : gNoUsage; }

}  // namespace kelm
