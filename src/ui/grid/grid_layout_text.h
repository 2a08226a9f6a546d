#pragma once
// The text in which a grid keeps its layout per operator: the row height,
// then the item ID and width of each visible column in display order, all
// decimal and separated by commas ("18,0,120,3,80"). No Qt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm::grid {

// The settings registry takes values up to this length; a longer layout is not stored.
inline constexpr std::size_t kMaxStoredLayoutLength = 250;

struct LayoutColumn {
  int itemId = 0;
  int width = 0;
  bool operator==(const LayoutColumn&) const = default;
};

struct GridLayout {
  int rowHeight = 0;
  std::vector<LayoutColumn> columns;  // in display order
  bool operator==(const GridLayout&) const = default;
};

std::string LayoutText(const GridLayout& layout);
// The row height and the columns read in turn; nothing when the text holds
// no row height or a column's width is missing.
std::optional<GridLayout> ParseLayoutText(std::string_view text);
// The identity of a set of columns: the row height followed directly by the
// item IDs, no separator (it names the stored layout).
std::string LayoutIdentity(const GridLayout& layout);
// Whether the text may be stored in the settings registry.
inline bool LayoutStorable(std::string_view text) { return text.size() <= kMaxStoredLayoutLength; }

// Where each column goes when a stored layout is applied to the columns
// with these item IDs (in their present order): the new order of the item
// IDs and their widths. An item ID that no longer exists is skipped; the
// columns it names nothing for keep their relative order after the others.
struct AppliedLayout {
  std::vector<int> order;        // item IDs in the new display order
  std::vector<int> widths;       // width of each of them, -1: unchanged
};
AppliedLayout ApplyLayout(const GridLayout& layout, const std::vector<int>& itemIds);

}  // namespace kelm::grid
