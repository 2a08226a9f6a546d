#pragma once
// The clipboard text of rows copied from a data-aware grid: one line a
// record, cells separated by tabs; DB/CR amounts and integers add a tab and
// their number, so that a spreadsheet gets the value in a column of its own.
// No Qt.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/amount.h"
#include "ui/grid/cell_disp_info.h"

namespace kelm::grid {

// One column's cell as copied.
struct CopiedCell {
  bool visible = true;
  TCellDispInfo info;
};

// Appends one row. A hidden column adds nothing, except that a hidden last
// column still ends the row.
void AppendCopiedRow(std::string& text, const std::vector<CopiedCell>& cells);

// From this many rows on, the user is asked before a copy.
inline constexpr int64_t kCopyRowsToAsk = 1000;
inline bool CopyNeedsQuestion(int64_t rows) { return rows >= kCopyRowsToAsk; }

}  // namespace kelm::grid
