#pragma once
// Debug mode: shows diagnostics (component states in error details, developer
// tools). It never grants rights: nothing here answers who may do what.
// It is on in a developer build, or when the per-user setting "DebugMode"
// holds today's day number (switched on for the day by an administrator),
// 0 (every day) or one of the two permanent values. Any other value is stale:
// debug mode is off and the value is removed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/date_value.h"
#include "foundation/user_settings.h"

namespace kelm {

inline constexpr std::string_view kDebugModeSetting = "DebugMode";
// Setting values that keep debug mode on permanently.
inline constexpr int64_t kDebugModePermanentShort = 731;
inline constexpr int64_t kDebugModePermanentLong = 4096;

// Writes an event to the event log: identifier, kind, text.
using DebugEventLogger = std::function<void(std::string_view eventId, int kind, std::string_view text)>;

class TpDebugMode {
 public:
  // `today` gives the system date as a whole day number.
  TpDebugMode(UserSettings& settings, std::function<int64_t()> today, bool developerBuild);

  // Read once; later calls answer the remembered value.
  bool IsActive();
  // Switching on needs an administrator (raises otherwise); switching off is
  // open to all. A real change writes the setting, logs event "Debug" of kind 4
  // and returns true; asking for the current state changes and logs nothing.
  bool Set(bool on, bool byAdministrator, const DebugEventLogger& logEvent);

 private:
  bool ReadSetting();

  UserSettings& settings_;
  std::function<int64_t()> today_;
  bool developerBuild_;
  bool read_ = false;
  bool active_ = false;
};

// The process's debug mode (nullptr: off). The caller keeps it alive.
void InstallDebugMode(TpDebugMode* mode);
// The installed debug mode, or null.
TpDebugMode* InstalledDebugMode();
bool IsDebugModeActive();

}  // namespace kelm
