#pragma once
// A value as it crosses the storage boundary: null, a 64-bit integer, a
// double, a text (UTF-8) or a blob. Amounts, dates and times are converted to
// integers by the table framework before they get here.
#include <cstdint>
#include <string>
#include <variant>

namespace kelm::db {

struct Blob {
  std::string bytes;
  bool operator==(const Blob&) const = default;
};

using DbValue = std::variant<std::monostate, int64_t, double, std::string, Blob>;

inline bool IsNull(const DbValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace kelm::db
