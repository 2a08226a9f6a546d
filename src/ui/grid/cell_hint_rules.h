#pragma once
// When a data-aware grid cell shows its whole text in a hint: the text does
// not fit, or the cell shows only the last section of a tree code. No Qt:
// the caller measures the text, the rule decides.
#include <string>

#include "ui/grid/cell_disp_info.h"

namespace kelm::grid {

struct CellHintInput {
  std::string text;  // what the cell shows, before any tree cut
  int textWidth = 0;  // of `text` in the column's font
  int cellWidth = 0;
  TDisplayMethod method = dmAsString;
  TTreeType treeType = TreeTypeNone;
  int leaderCount = 0;  // tree-leader characters of the record
};

struct CellHintDecision {
  bool show = false;
  int shiftRight = 0;  // the hint moves right of the cell's left edge by this
};

// The horizontal text offset after `count` tree-leader characters.
inline int LeaderOffset(int count) { return count * 10 + 7; }

CellHintDecision DecideCellHint(const CellHintInput& cell);

}  // namespace kelm::grid
