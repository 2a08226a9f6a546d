#include "accounting/accounting_context.h"

#include "app/core/kelm_system.h"

namespace kelm {
namespace {

TAccountingContext* installed = nullptr;

class SystemAccountingContext final : public TAccountingContext {
 public:
  std::string CurrencyBase() const override {
    const TKELMsystem* system = KELMsystem();
    return system ? system->CurrencyBase() : std::string("USD");
  }
  std::string CurrencyLocal() const override {
    const TKELMsystem* system = KELMsystem();
    return system ? system->CurrencyLocal() : std::string("LBP");
  }
  bool LogAccountAccessRightChanges() const override {
    const TKELMsystem* system = KELMsystem();
    return system && system->InstallationOption(InstOptLogAccountAccessRightChanges);
  }
};

}  // namespace

TAccountingContext& AccountingContext() {
  static SystemAccountingContext system;
  return installed ? *installed : system;
}

AccountingContextGuard::AccountingContextGuard(TAccountingContext& context) : previous_(installed) {
  installed = &context;
}

AccountingContextGuard::~AccountingContextGuard() { installed = previous_; }

}  // namespace kelm
