#include "ui/grid/line_grid_layout.h"

#include <charconv>

#include "foundation/numeric_text.h"
#include "foundation/string_lists.h"

namespace kelm {
namespace {

std::optional<int> Number(const std::string& part) {
  if (!IsNumericStr(part)) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ColumnsLayoutText(int rowHeight, const std::vector<int>& widths) {
  std::string text = std::to_string(rowHeight);
  for (int width : widths) text += ',' + std::to_string(width);
  return text;
}

void ApplyColumnsLayoutText(std::string_view text, bool columnSizing, int& rowHeight, std::vector<int>& widths) {
  const TStringArray parts = StrCutIntoArray(text, ",");
  if (parts.empty()) return;
  // A negative width or a row height under one pixel is no layout either.
  if (const auto height = Number(parts[0]); height && *height > 0) rowHeight = *height;
  if (!columnSizing) return;
  for (std::size_t i = 1; i < parts.size() && i - 1 < widths.size(); ++i)
    if (const auto width = Number(parts[i]); width && *width >= 0) widths[i - 1] = *width;
}

}  // namespace kelm
