#include "ui/grid/grid_layout_text.h"

#include <algorithm>

#include "foundation/string_lists.h"

namespace kelm::grid {

std::string LayoutText(const GridLayout& layout) {
  std::string text = std::to_string(layout.rowHeight);
  for (const LayoutColumn& c : layout.columns) {
    text += ',';
    text += std::to_string(c.itemId);
    text += ',';
    text += std::to_string(c.width);
  }
  return text;
}

std::optional<GridLayout> ParseLayoutText(std::string_view text) {
  // Only numbers and commas: anything else is no layout of ours.
  if (text.find_first_not_of("0123456789,-") != std::string_view::npos) return std::nullopt;
  GridLayout layout;
  int position = 1;
  if (!StrListScanInt(text, position, layout.rowHeight) || layout.rowHeight <= 0) return std::nullopt;
  int id = 0;
  while (StrListScanInt(text, position, id)) {
    int width = 0;
    if (!StrListScanInt(text, position, width) || width < 0 || id < 0) return std::nullopt;
    layout.columns.push_back({id, width});
  }
  return layout;
}

std::string LayoutIdentity(const GridLayout& layout) {
  std::string text = std::to_string(layout.rowHeight);
  for (const LayoutColumn& c : layout.columns) text += std::to_string(c.itemId);
  return text;
}

AppliedLayout ApplyLayout(const GridLayout& layout, const std::vector<int>& itemIds) {
  AppliedLayout out;
  out.order = itemIds;
  out.widths.assign(itemIds.size(), -1);
  size_t position = 0;
  for (const LayoutColumn& c : layout.columns) {
    if (position >= out.order.size()) break;
    auto it = std::find(out.order.begin(), out.order.end(), c.itemId);
    if (it != out.order.end()) {
      const auto from = static_cast<size_t>(it - out.order.begin());
      out.order.erase(it);
      out.widths.erase(out.widths.begin() + static_cast<std::ptrdiff_t>(from));
      out.order.insert(out.order.begin() + static_cast<std::ptrdiff_t>(position), c.itemId);
      out.widths.insert(out.widths.begin() + static_cast<std::ptrdiff_t>(position), c.width);
    }
    ++position;
  }
  return out;
}

}  // namespace kelm::grid
