#include "foundation/application_services.h"

#include <atomic>

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

class NeutralServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override {
    ReportUninstalledDefault("ApplicationServices");
    return std::nullopt;
  }
  std::string CipherKey() const override {
    ReportUninstalledDefault("ApplicationServices");
    return {};
  }
  TInterfaceLanguage InterfaceLanguage() const override {
    ReportUninstalledDefault("ApplicationServices");
    return InterfaceLanguageEnglish;
  }
};

const NeutralServices kNeutral;
std::atomic<const ApplicationServices*> gInstalled{nullptr};

}  // namespace

const ApplicationServices& AppServices() {
  const ApplicationServices* s = gInstalled.load(std::memory_order_acquire);
  return s ? *s : kNeutral;
}

const ApplicationServices* InstallAppServices(const ApplicationServices* services) {
  return gInstalled.exchange(services, std::memory_order_acq_rel);
}

}  // namespace kelm
