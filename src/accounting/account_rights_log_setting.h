#pragma once
// Whether a change of an account's read rights is written to the event log
// before it is stored (the per-installation option
// "LogAccountAccessRightChanges", off by default). The system object answers
// by default; tests install their own setting.
#include <string_view>

namespace kelm {

inline constexpr std::string_view InstOptLogAccountAccessRightChanges = "LogAccountAccessRightChanges";

class AccountRightsLogSetting {
 public:
  virtual ~AccountRightsLogSetting() = default;
  virtual bool LogAccountAccessRightChanges() const = 0;
};

// The setting in use; never null. Without one installed the system object
// answers, and before it exists nothing is logged (reported as an
// uninstalled default). nullptr restores that default; the caller keeps
// ownership.
void InstallAccountRightsLogSetting(const AccountRightsLogSetting* setting);
const AccountRightsLogSetting& InstalledAccountRightsLogSetting();

}  // namespace kelm
