#include "reports/engine/report_value.h"

#include <algorithm>
#include <charconv>

namespace kelm::reports {

double NumberOf(const ReportValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  return 0.0;
}

std::string TextOf(const ReportValue& v, int decimals) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    if (decimals <= 0) return std::to_string(*i);
    return TextOf(ReportValue{static_cast<double>(*i)}, decimals);
  }
  if (const auto* d = std::get_if<double>(&v)) {
    char buffer[400];  // the widest fixed form of a double, with the decimals kept
    const auto [end, error] =
        decimals >= 0
            ? std::to_chars(buffer, buffer + sizeof buffer, *d, std::chars_format::fixed, std::min(decimals, 60))
                      : std::to_chars(buffer, buffer + sizeof buffer, *d, std::chars_format::general, 15);
    if (error != std::errc{}) return {};
    std::string text(buffer, end);
    if (text.starts_with('-') && text.find_first_of("123456789") == std::string::npos) {
      text.erase(0, 1);  // no negative zero in print
    }
    return text;
  }
  return {};
}

}  // namespace kelm::reports
