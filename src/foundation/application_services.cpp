#include "foundation/application_services.h"

#include <atomic>

namespace kelm {
namespace {

class NeutralServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return {}; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

const NeutralServices kNeutral;
std::atomic<const ApplicationServices*> gInstalled{nullptr};

}  // namespace

const ApplicationServices& AppServices() {
  const ApplicationServices* s = gInstalled.load(std::memory_order_acquire);
  return s ? *s : kNeutral;
}

void InstallAppServices(const ApplicationServices* services) {
  gInstalled.store(services, std::memory_order_release);
}

}  // namespace kelm
