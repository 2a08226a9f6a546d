// The simple grid: counts kept at 1 or more, sides shrunk to whole cells,
// c + 1 and r + 1 lines with the frame, filled unless transparent.
#include <gtest/gtest.h>

#include <variant>

#include "reports/engine/simple_grid.h"

namespace kelm::reports {
namespace {

TEST(SimpleGrid, CountsBelowOneBecomeOne) {
  for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {1, 1}, {4, 4}})
    EXPECT_EQ(SimpleGridCount(given), kept) << given;
}

TEST(SimpleGrid, SidesShrinkToWholeCells) {
  struct Case {
    int first, last, count;
    std::vector<int> lines;
  };
  const std::vector<Case> cases = {
      {0, 101, 4, {0, 25, 50, 75, 100}},  // 101 wide in 4 columns: 100 wide, 5 lines
      {10, 110, 4, {10, 35, 60, 85, 110}},
      {0, 100, 1, {0, 100}},
      {0, 2, 4, {0}},  // narrower than its columns: drawing still ends
      {0, 9, 0, {0, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(SimpleGridLinePositions(c.first, c.last, c.count), c.lines) << c.last;
}

TEST(SimpleGrid, CommandsAreTheFillThenTheLines) {
  SimpleGridDesign grid;
  grid.colCount = 4;
  grid.rowCount = 2;
  const std::vector<DrawCommand> opaque = SimpleGridCommands(grid, {1000, 2000, 101, 51});
  ASSERT_EQ(opaque.size(), 1u + 5u + 3u);
  EXPECT_TRUE(std::holds_alternative<ShapeCommand>(opaque[0]));
  const auto& firstVertical = std::get<LineCommand>(opaque[1]);
  const auto& lastVertical = std::get<LineCommand>(opaque[5]);
  EXPECT_EQ(firstVertical.from, (ReportPoint{1000, 2000}));
  EXPECT_EQ(firstVertical.to, (ReportPoint{1000, 2050})) << "51 high in 2 rows: 50";
  EXPECT_EQ(lastVertical.from.x, 1100);
  const auto& lastHorizontal = std::get<LineCommand>(opaque.back());
  EXPECT_EQ(lastHorizontal.from, (ReportPoint{1000, 2050}));
  EXPECT_EQ(lastHorizontal.to, (ReportPoint{1100, 2050}));

  grid.transparent = true;
  const std::vector<DrawCommand> lines = SimpleGridCommands(grid, {1000, 2000, 101, 51});
  EXPECT_EQ(lines.size(), 8u);
  for (const DrawCommand& command : lines) EXPECT_TRUE(std::holds_alternative<LineCommand>(command));
}

TEST(SimpleGrid, DeviceUnitsAndInnerRectangle) {
  SimpleGridDesign grid;
  grid.colCount = 4;
  grid.transparent = true;
  // 101 device units of 10 µm: 1010 µm wide draws 1000.
  const std::vector<DrawCommand> lines = SimpleGridCommands(grid, {0, 0, 1010, 500}, 10);
  EXPECT_EQ(std::get<LineCommand>(lines[4]).from.x, 1000);
  EXPECT_EQ(std::get<LineCommand>(lines[1]).from.x, 250);
  // A pen of 4 units: 2 inside each edge, right and bottom one unit less.
  EXPECT_EQ(SimpleGridInnerRect({100, 200, 100, 50}, 4, 1), (ReportRect{102, 202, 100 - 2 - 1 - 2, 50 - 2 - 1 - 2}));
}

}  // namespace
}  // namespace kelm::reports
