#include "reports/engine/simple_grid.h"

#include <algorithm>

namespace kelm::reports {

int SimpleGridCount(int value) { return value <= 0 ? 1 : value; }

std::vector<int> SimpleGridLinePositions(int first, int last, int count) {
  count = SimpleGridCount(count);
  int extent = std::max(0, last - first);
  extent -= extent % count;
  const int step = extent / count;
  if (step == 0) return {first};
  std::vector<int> positions;
  positions.reserve(static_cast<std::size_t>(count) + 1);
  for (int at = first; at <= first + extent; at += step) positions.push_back(at);
  return positions;
}

ReportRect SimpleGridInnerRect(const ReportRect& box, Micrometres penWidth, Micrometres unit) {
  const Micrometres half = penWidth / 2;
  const Micrometres right = box.width - half - unit, bottom = box.height - half - unit;
  return {box.left + half, box.top + half, std::max(0, right - half), std::max(0, bottom - half)};
}

std::vector<DrawCommand> SimpleGridCommands(const SimpleGridDesign& grid, const ReportRect& frame, Micrometres unit) {
  unit = std::max<Micrometres>(1, unit);
  const int left = frame.left / unit, top = frame.top / unit;
  const std::vector<int> xs = SimpleGridLinePositions(left, (frame.left + frame.width) / unit, grid.colCount);
  const std::vector<int> ys = SimpleGridLinePositions(top, (frame.top + frame.height) / unit, grid.rowCount);
  const Micrometres right = xs.back() * unit, bottom = ys.back() * unit;

  std::vector<DrawCommand> commands;
  commands.reserve(xs.size() + ys.size() + 1);
  if (!grid.transparent) {
    ShapeCommand fill;
    fill.frame = {frame.left, frame.top, frame.width, frame.height};
    fill.penStyle = PenStyle::None;
    fill.penWidth = 0;
    fill.fill = grid.brush;
    commands.emplace_back(fill);
  }
  const auto line = [&](ReportPoint from, ReportPoint to) {
    LineCommand command;
    command.from = from;
    command.to = to;
    command.penWidth = grid.penWidth;
    command.colour = grid.penColour;
    command.style = grid.penStyle;
    commands.emplace_back(command);
  };
  for (int x : xs) line({x * unit, top * unit}, {x * unit, bottom});
  for (int y : ys) line({left * unit, y * unit}, {right, y * unit});
  return commands;
}

}  // namespace kelm::reports
