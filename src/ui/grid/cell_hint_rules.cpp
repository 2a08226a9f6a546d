#include "ui/grid/cell_hint_rules.h"

#include <algorithm>

namespace kelm::grid {

CellHintDecision DecideCellHint(const CellHintInput& cell) {
  CellHintDecision decision;
  if (cell.text.empty()) return decision;
  const bool tree = cell.method == dmAsTreeLeaderCode;
  // A directory code shows only its last section: the hint gives the whole code.
  if (tree && cell.treeType == TreeTypeDirectory && cell.text.find('.') != std::string::npos) {
    decision.show = true;
    return decision;
  }
  // A chart code is written after its leader lines, which take room too.
  const bool chart = tree && cell.treeType == TreeTypeChart;
  const int offset = chart ? LeaderOffset(cell.leaderCount) : 0;
  decision.show = cell.textWidth + offset > cell.cellWidth - 3;
  if (chart) decision.shiftRight = std::min(cell.cellWidth - 2, offset - 2);
  return decision;
}

}  // namespace kelm::grid
