#include "foundation/debug_mode.h"

#include "foundation/format.h"
#include "foundation/program_exceptions.h"

namespace kelm {

TpDebugMode::TpDebugMode(UserSettings& settings, std::function<int64_t()> today, bool developerBuild)
    : settings_(settings), today_(std::move(today)), developerBuild_(developerBuild) {}

bool TpDebugMode::ReadSetting() {
  try {
    std::optional<int64_t> value = settings_.ReadInteger(kDebugModeSetting);
    if (!value) return false;
    if (*value == 0 || *value == kDebugModePermanentShort || *value == kDebugModePermanentLong ||
        *value == today_())
      return true;
    settings_.DeleteValue(kDebugModeSetting);
    return false;
  } catch (...) {
    // An unreadable setting means off.
    return false;
  }
}

bool TpDebugMode::IsActive() {
  if (!read_) {
    active_ = developerBuild_ || ReadSetting();
    read_ = true;
  }
  return active_;
}

bool TpDebugMode::Set(bool on, bool byAdministrator, const DebugEventLogger& logEvent) {
  if (on == IsActive()) return false;
  if (on && !byAdministrator) throw ExceptionRuntime("only an administrator may switch debug mode on");
  if (on)
    settings_.WriteInteger(kDebugModeSetting, today_());
  else
    settings_.DeleteValue(kDebugModeSetting);
  active_ = on;
  if (logEvent) logEvent("Debug", 4, Format("debug-mode turned %s", {on ? "ON (for the day)" : "off"}));
  return true;
}

namespace {
TpDebugMode* gDebugMode = nullptr;
}

void InstallDebugMode(TpDebugMode* mode) { gDebugMode = mode; }
TpDebugMode* InstalledDebugMode() { return gDebugMode; }
bool IsDebugModeActive() { return gDebugMode && gDebugMode->IsActive(); }

}  // namespace kelm
