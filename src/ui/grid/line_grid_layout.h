#pragma once
// The kept layout of a line grid as one text: the row height, then the
// width of every column, separated by commas ("18,50,120").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

// The settings keep no longer text: a longer layout is not stored.
constexpr std::size_t kMaxStoredLayoutLength = 250;

std::string ColumnsLayoutText(int rowHeight, const std::vector<int>& widths);

// Applies a kept text: a numeric first part becomes the row height; with
// column sizing on, each further numeric part that has a column becomes its
// width. Parts that are not numbers leave their value as it was.
void ApplyColumnsLayoutText(std::string_view text, bool columnSizing, int& rowHeight, std::vector<int>& widths);

}  // namespace kelm
