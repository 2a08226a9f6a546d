#pragma once
// The kinds of access rights a control obeys.

namespace kelm {

// The right an operator group holds on one restricted identifier.
enum TAccessRight { AccessReadWrite, AccessReadOnly, AccessHidden };

// Whether a link governs only its owner's visibility or also its enabling.
enum TAccessRightScope { arsHasVisibleOnly, arsHasVisibleAndEnable };

enum TAccessRightMode {
  armAlwaysAccessible,
  armGroupControl,
  armGroupControlNoHide,
  armAdministratorOnly,
  armIfDebugModeActive,
  armGroupControlNoEdit
};

}  // namespace kelm
