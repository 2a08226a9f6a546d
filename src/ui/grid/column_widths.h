#pragma once
// How a grid that shows no horizontal scroll bar shares its client width
// among its visible columns. No Qt.
#include <vector>

namespace kelm::grid {

struct ColumnWidthSpec {
  int width = 64;
  int minWidth = 0;  // 0: no limit (7)
  int maxWidth = 0;  // 0: no limit
  bool visible = true;
};

// What a distribution needs of the grid.
struct WidthDistribution {
  int clientWidth = 0;
  int lineWidth = 0;    // a grid line counted after each visible column, when column lines are drawn
  bool spread = false;  // spread the slack over all columns instead of giving it to the last one
  int pivot = -1;       // where the last spread started; moved one column on by a spread
};

// The columns' new widths (hidden ones unchanged). Without spreading the
// last visible column takes the whole slack (within its limits, the rest
// going to the one before it); spreading gives each column an equal part,
// starting one column further each time. Raises "too many columns" from 30
// columns on.
std::vector<int> DistributeColumnsWidths(const std::vector<ColumnWidthSpec>& columns, WidthDistribution& how);

// A width within a column's limits: the maximum above it, else the minimum below it.
int WidthWithinLimits(int width, int minWidth, int maxWidth);

}  // namespace kelm::grid
