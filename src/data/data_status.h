#pragma once
// The vocabulary of input controls: what an editor thinks of its value, and
// who changed it.
#include <cstdint>

namespace kelm {

// The verdict of an input editor about its value; dsKeepFocus refuses the
// value and keeps the focus on the editor.
enum TDataStatus : uint8_t {
  dsAllFine,
  dsWarning,
  dsKeepFocus,
  dsIncomplete,
  dsOutOfRange,
  dsDuplicate,
  dsFatal,
};

// Who changed a value; ChangeByEdit marks a change typed by the user.
enum TDataChangeBy : uint8_t {
  NonUserChange,
  ChangeByControl,
  ChangeProgrammatic,
  ChangeByEdit,
};

// Who changed a value, and whether the record is being inserted; passed
// with every value change of an editor.
struct TChangeContext {
  TDataChangeBy Action = NonUserChange;
  bool Insert = false;
};

}  // namespace kelm
