#include "ui/grid/column_widths.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/errors.h"

namespace kelm::grid {

namespace {
constexpr int kNoMinimum = 7;
constexpr int kNoMaximum = 64000;
constexpr int kMaxColumns = 30;
}  // namespace

int WidthWithinLimits(int width, int minWidth, int maxWidth) {
  if (maxWidth > 0 && maxWidth < width) return maxWidth;
  if (minWidth > 0 && minWidth > width) return minWidth;
  return width;
}

std::vector<int> DistributeColumnsWidths(const std::vector<ColumnWidthSpec>& columns, WidthDistribution& how) {
  if (static_cast<int>(columns.size()) >= kMaxColumns) throw TpExceptionProgram("too many columns");
  std::vector<int> widths;
  for (const ColumnWidthSpec& c : columns) widths.push_back(c.width);
  std::vector<int> shown;  // indexes of the visible columns
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    if (columns[i].visible) shown.push_back(i);
  if (shown.empty()) return widths;
  auto low = [&](int i) { return columns[i].minWidth > 0 ? columns[i].minWidth : kNoMinimum; };
  auto high = [&](int i) { return columns[i].maxWidth > 0 ? columns[i].maxWidth : kNoMaximum; };

  int remainder = how.clientWidth;
  for (int i : shown) {
    widths[i] = std::clamp(widths[i], low(i), std::max(low(i), high(i)));
    remainder -= widths[i] + how.lineWidth;
  }
  if (remainder == 0) return widths;

  const int count = static_cast<int>(shown.size());
  int position;
  int step;
  if (how.spread) {
    how.pivot = (how.pivot + 1) % count;
    position = how.pivot;
    step = remainder / count;
    if (step == 0) step = remainder > 0 ? 1 : -1;
  } else {
    position = count - 1;
    step = remainder;
  }
  int unchangedInARow = 0;
  while (remainder != 0 && unchangedInARow <= count) {
    const int i = shown[position];
    const int change = std::abs(remainder) < std::abs(step) ? remainder : step;
    const int before = widths[i];
    widths[i] = std::clamp(before + change, low(i), std::max(low(i), high(i)));
    remainder -= widths[i] - before;
    unchangedInARow = widths[i] == before ? unchangedInARow + 1 : 0;
    position = position == 0 ? count - 1 : position - 1;
  }
  return widths;
}

}  // namespace kelm::grid
