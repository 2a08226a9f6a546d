#pragma once
// A rectangle ruled into equal rows and columns (ruled boxes of stock
// print-outs, bank reconciliations and official forms). The drawn width and
// height shrink, one device unit at a time, to whole multiples of the column
// and row counts, so every cell is the same; the outer frame is one of the
// lines: c columns and r rows give c + 1 vertical and r + 1 horizontal lines.
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct SimpleGridDesign {
  int colCount = 1, rowCount = 1;
  Micrometres penWidth = 100;
  ReportColour penColour = kReportBlack;
  PenStyle penStyle = PenStyle::Solid;
  ReportColour brush = kReportWhite;
  bool transparent = false;
};

// A column or row count as the grid keeps it: 0 or less becomes 1.
int SimpleGridCount(int value);

// The positions of the lines along one side, from `first` to `last`
// (inclusive, in device units): the side shrinks to a multiple of `count`,
// then one line every step. A side shorter than its count has step 0 and
// draws its first line only.
std::vector<int> SimpleGridLinePositions(int first, int last, int count);

// The inner rectangle of a grid drawn on a box (CalcDimensions): half the
// pen inside each edge, right and bottom one unit less (the last unit the
// pen covers).
ReportRect SimpleGridInnerRect(const ReportRect& box, Micrometres penWidth, Micrometres unit);

// The commands of a grid on `frame` (already the inner rectangle), measured
// in device units of `unit` thousandths of a millimetre: the fill (unless
// transparent), then the vertical and the horizontal lines.
std::vector<DrawCommand> SimpleGridCommands(const SimpleGridDesign& grid, const ReportRect& frame,
                                            Micrometres unit = 1);

}  // namespace kelm::reports
