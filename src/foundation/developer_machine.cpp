#include "foundation/developer_machine.h"

namespace kelm {

bool ReadDeveloperMachineMarker(const UserSettings& settings) {
  try {
    std::optional<int64_t> value = settings.ReadInteger(kDeveloperMachineSetting);
    return value && *value != 0;
  } catch (...) {
    return false;
  }
}

namespace {
const UserSettings* gSettings = nullptr;
bool gRead = false;
bool gMarker = false;
}  // namespace

void InstallDeveloperMachineSettings(const UserSettings* settings) {
  gSettings = settings;
  gRead = false;
}

bool IsRunningAtDeveloperMachine() {
  if (!gRead) {
    gMarker = gSettings && ReadDeveloperMachineMarker(*gSettings);
    gRead = true;
  }
  return gMarker;
}

}  // namespace kelm
