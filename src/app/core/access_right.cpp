#include "app/core/access_right.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

TAccessRight CharToRight(char c) {
  const auto at = kAccessRightChars.find(c);
  return at == std::string_view::npos ? AccessHidden : static_cast<TAccessRight>(at);
}

char RightToChar(TAccessRight right) { return kAccessRightChars[static_cast<std::size_t>(right)]; }

std::string_view AccessRightName(TAccessRight right) {
  static constexpr std::array<std::string_view, 3> kNames{"see option and use it", "see option read-only",
                                                          "option hidden"};
  return kNames[static_cast<std::size_t>(right)];
}

std::string AccessTemplate(TAccessRight right) { return std::string(kMaxOperatorGroups, RightToChar(right)); }

std::string PadRightsString(std::string_view rights) {
  std::string padded(rights);
  if (padded.size() < static_cast<std::size_t>(kMaxOperatorGroups)) padded.resize(kMaxOperatorGroups, 'W');
  return padded;
}

namespace {

// 0 when not a number, -1 when a number outside 1 to 24.
int ParseGroup(std::string_view code) {
  int value = 0;
  const char* end = code.data() + code.size();
  const auto [ptr, ec] = std::from_chars(code.data(), end, value);
  if (code.empty() || ec == std::errc::invalid_argument || ptr != end) return 0;
  if (ec == std::errc::result_out_of_range || value < 1 || value > kMaxOperatorGroups) return -1;
  return value;
}

}  // namespace

int GroupStrToInt(std::string_view groupCode) {
  const int n = ParseGroup(groupCode);
  if (n == 0) throw TpExceptionRuntime(Format("GroupStrToInt: group-code [%s] %s", {groupCode, "invalid"}));
  if (n < 0) throw TpExceptionRuntime(Format("GroupStrToInt: group-code [%s] %s", {groupCode, "out-of-range"}));
  return n;
}

int GroupNumberOrZero(std::string_view groupCode) { return std::max(ParseGroup(groupCode), 0); }

std::string_view WriteRecordAccessRightName(TWriteRecordAccessRight right) {
  static constexpr std::array<std::string_view, 3> kNames{"fully accessible", "read only, cannot change data",
                                                          "fully private, not visible"};
  return kNames[static_cast<std::size_t>(right)];
}

int RecordAccessCharToRight(char c) {
  const auto at = kRecordReadAccessChars.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

std::string_view RecordReadAccessName(int level) {
  static constexpr std::array<std::string_view, 4> kNames{
      "fully accessible", "private identity (name, address, etc), balance is visible",
      "private balance (and all financial figures), identity still visible",
      "fully private, neither identity nor balance are visible"};
  return level >= 0 && level < 4 ? kNames[static_cast<std::size_t>(level)] : kNames[0];
}

}  // namespace kelm
