#pragma once
// Rights of operator groups: what a group may do with a control, a menu item,
// a grid column or a guarded action. A right is kept as one character per
// group, groups "01" to "24" taking the characters 1 to 24 of a rights string.
#include <string>
#include <string_view>

#include "data/record_write_access.h"

namespace kelm {

enum TAccessRight { AccessReadWrite, AccessReadOnly, AccessHidden };

// How a control's or menu item's right is decided.
enum TAccessRightMode {
  armAlwaysAccessible,    // no restriction; the rights table is not consulted
  armGroupControl,        // the operator group's right from the rights table
  armGroupControlNoHide,  // the same; editors never offer hidden
  armAdministratorOnly,   // full right for administrators, hidden for others
  armIfDebugModeActive,   // full right while debug mode is on, hidden otherwise
  armGroupControlNoEdit,  // as group control; editors never offer read only
};

// Whether a link governs only its owner's visibility, or visibility and enabling.
enum TAccessRightScope { arsHasVisibleOnly, arsHasVisibleAndEnable };

inline constexpr int kMaxOperatorGroups = 24;
inline constexpr std::string_view kAccessRightChars = "WRX";

// "W" read-write, "R" read only; any other character is hidden.
TAccessRight CharToRight(char c);
char RightToChar(TAccessRight right);
// "see option and use it", "see option read-only", "option hidden".
std::string_view AccessRightName(TAccessRight right);
// 24 copies of the right's character.
std::string AccessTemplate(TAccessRight right);
// Padded on the right with "W" to 24 characters (a longer string is kept whole).
std::string PadRightsString(std::string_view rights);

// The group's number 1 to 24. Raises the run-time error "GroupStrToInt:
// group-code [%s] invalid" for a code that is not a number and "... out-of-range"
// outside 1 to 24.
int GroupStrToInt(std::string_view groupCode);
// The same answering 0 instead of raising.
int GroupNumberOrZero(std::string_view groupCode);

// Per-record write rights: "fully accessible", "read only, cannot change
// data", "fully private, not visible".
std::string_view WriteRecordAccessRightName(TWriteRecordAccessRight right);

// A group's read right on one account record: 0 full, 1 identity hidden,
// 2 balance hidden, 3 both; stored as "F", "I", "B", "X".
inline constexpr std::string_view kRecordReadAccessChars = "FIBX";
// Any character outside "FIBX" gives 0 (fully accessible).
int RecordAccessCharToRight(char c);
std::string_view RecordReadAccessName(int level);
inline bool RecordReadAccessHidesIdentity(int level) { return level == 1 || level == 3; }
inline bool RecordReadAccessHidesBalance(int level) { return level == 2 || level == 3; }

}  // namespace kelm
