#include "accounting/currency_setting.h"

#include "app/core/kelm_system.h"
#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

class SystemCurrencySetting final : public CurrencySetting {
 public:
  std::string BaseCurrency() const override {
    if (const TKELMsystem* system = Started()) return system->CurrencyBase();
    return "USD";
  }
  std::string LocalCurrency() const override {
    if (const TKELMsystem* system = Started()) return system->CurrencyLocal();
    return {};
  }
  bool InCertification() const override {
    if (const TKELMsystem* system = Started()) return system->InTheScopeOfCertify();
    return false;
  }

 private:
  static const TKELMsystem* Started() {
    const TKELMsystem* system = KELMsystem();
    if (!system) ReportUninstalledDefault("CurrencySetting");
    return system;
  }
};

const SystemCurrencySetting gSystemSetting;
const CurrencySetting* gInstalled = nullptr;

}  // namespace

void InstallCurrencySetting(const CurrencySetting* setting) { gInstalled = setting; }

const CurrencySetting& InstalledCurrencySetting() { return gInstalled ? *gInstalled : gSystemSetting; }

}  // namespace kelm
