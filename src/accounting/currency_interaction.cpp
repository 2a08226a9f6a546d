#include "accounting/currency_interaction.h"

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

class SafeAnswers final : public CurrencyInteraction {
 public:
  bool AskYesNo(std::string_view, std::string_view) override {
    ReportUninstalledDefault("CurrencyInteraction");
    return false;
  }
  void Warning(std::string_view) override { ReportUninstalledDefault("CurrencyInteraction"); }
  void InputRate(std::string_view) override { ReportUninstalledDefault("CurrencyInteraction"); }
};

SafeAnswers gSafeAnswers;
CurrencyInteraction* gInstalled = nullptr;

}  // namespace

void InstallCurrencyInteraction(CurrencyInteraction* interaction) { gInstalled = interaction; }

CurrencyInteraction& InstalledCurrencyInteraction() { return gInstalled ? *gInstalled : gSafeAnswers; }

}  // namespace kelm
