#include "accounting/branch_file_values.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "foundation/amount_parsing.h"

namespace kelm::branch_file {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::optional<bool> ReadBoolean(std::string_view text) {
  std::string v(text);
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  if (v == "true" || v == "t" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "f" || v == "0" || v == "no" || v.empty()) return false;
  return std::nullopt;
}

std::optional<int64_t> ReadInteger(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
  }
  return text[0] == '-' ? -value : value;
}

std::optional<TAmount> ReadAmount(std::string_view text) {
  if (text.empty()) return TAmount{};
  if (text.size() > 24 || text.find_first_not_of("0123456789.,-") != std::string_view::npos) return std::nullopt;
  try {
    return Str2AmountWithSign(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace kelm::branch_file
