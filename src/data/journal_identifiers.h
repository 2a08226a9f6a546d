#pragma once
// The identifiers reserved for the system's own journals. A user-defined
// journal type may not take one of them.
#include <array>
#include <string_view>

namespace kelm {

inline constexpr std::array<std::string_view, 23> SystemJournalIdentifiers = {
    "RC", "PM", "EX", "QD", "QX", "QR", "SL", "CI", "CR", "DB", "FA", "FD",
    "FT", "PY", "PF", "SO", "SI", "PO", "PI", "TR", "PJ", "IO", "SQ",
};

// True when `id` is one of the reserved identifiers. The comparison is exact:
// identifiers are primary codes and reach here already in upper case.
constexpr bool IDTypeConflictWithSystemOnes(std::string_view id) {
  for (const std::string_view reserved : SystemJournalIdentifiers) {
    if (id == reserved) return true;
  }
  return false;
}

}  // namespace kelm
