#include "accounting/account_rights_log_setting.h"

#include "app/core/kelm_system.h"
#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {

class SystemAccountRightsLogSetting final : public AccountRightsLogSetting {
 public:
  bool LogAccountAccessRightChanges() const override {
    const TKELMsystem* system = KELMsystem();
    if (!system) {
      ReportUninstalledDefault("AccountRightsLogSetting");
      return false;
    }
    return system->InstallationOption(InstOptLogAccountAccessRightChanges);
  }
};

const SystemAccountRightsLogSetting gSystemSetting;
const AccountRightsLogSetting* gInstalled = nullptr;

}  // namespace

void InstallAccountRightsLogSetting(const AccountRightsLogSetting* setting) { gInstalled = setting; }

const AccountRightsLogSetting& InstalledAccountRightsLogSetting() { return gInstalled ? *gInstalled : gSystemSetting; }

}  // namespace kelm
