#pragma once
// The developer-machine marker: a per-user setting that unlocks the
// developer-only steps of a few tools (imports from the previous generation,
// utilities). It is a setting of the operator's settings store, set by hand on
// the developers' own machines; nothing built into the program switches it on.
// Like debug mode it grants no rights.
#include <string_view>

#include "foundation/user_settings.h"

namespace kelm {

inline constexpr std::string_view kDeveloperMachineSetting = "DeveloperMachine";

// Any value other than 0 marks a developer machine. Unreadable settings answer false.
bool ReadDeveloperMachineMarker(const UserSettings& settings);

// The process's marker, read once from the installed settings (nullptr: no
// settings, false). Installing settings makes the next call read again.
void InstallDeveloperMachineSettings(const UserSettings* settings);
bool IsRunningAtDeveloperMachine();

}  // namespace kelm
