#pragma once
// A group's write right on one record of a table that keeps per-record rights
// (saved favourites, balance formats, report definitions): one character per
// operator group, "W", "R" or "X".
#include <string_view>

namespace kelm {

enum TWriteRecordAccessRight { rwaFullAccess, rwaReadonly, rwaFullyPrivate };

inline constexpr std::string_view kWriteRecordAccessChars = "WRX";

// Any character other than the three gives full access.
inline TWriteRecordAccessRight WriteRecordAccessCharToRight(char c) {
  const auto at = kWriteRecordAccessChars.find(c);
  return at == std::string_view::npos ? rwaFullAccess : static_cast<TWriteRecordAccessRight>(at);
}
inline char WriteRecordAccessRightToChar(TWriteRecordAccessRight right) {
  return kWriteRecordAccessChars[static_cast<std::size_t>(right)];
}

}  // namespace kelm
