#pragma once
// A value a report prints: what a data row gives for a field, what a
// variable holds. Numbers stay numbers so that exports can write them as
// such; everything else prints as text.
#include <cstdint>
#include <string>
#include <variant>

namespace kelm::reports {

using ReportValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

inline bool IsNumber(const ReportValue& v) {
  return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

// The value as a number (0 for empty values and texts).
double NumberOf(const ReportValue& v);

// The value as a text: numbers with `decimals` places (-1: as they come),
// booleans as "1"/"0", the empty value as "".
std::string TextOf(const ReportValue& v, int decimals = -1);

// The value as a break key of a group.
inline std::string KeyOf(const ReportValue& v) { return TextOf(v); }

}  // namespace kelm::reports
