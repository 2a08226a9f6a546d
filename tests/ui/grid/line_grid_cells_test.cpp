// The rows and cells of the line grid without a window: title rows apart
// from the data rows, and the one blank row a grid always shows.
#include "ui/grid/line_grid_cells.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/grid/line_grid_layout.h"

namespace kelm {
namespace {

// A grid of one title row and three filled data rows, two columns.
TLineGridCells Filled() {
  TLineGridCells grid;
  grid.SetColCount(2);
  grid.SetDataRowCount(3);
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < 2; ++c) grid.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
  return grid;
}

TEST(LineGridCells, RowsFollowTheDataRowCountWithOneBlankRowAtLeast) {
  struct Case {
    const char* what;
    std::function<void(TLineGridCells&)> act;
    int rowCount, dataRows, fixedRows;
    std::string firstDataCell;
  };
  const Case cases[] = {
      {"no data rows: two rows, the second blank", [](auto& g) { g.SetDataRowCount(0); }, 2, 0, 1, ""},
      {"Empty on a filled grid: one blank row", [](auto& g) { g.Empty(); }, 2, 0, 1, ""},
      {"two title rows over three data rows", [](auto& g) { g.SetFixedRows(2); }, 5, 3, 2, "0:2"},
      {"the same title rows: nothing", [](auto& g) { g.SetFixedRows(1); }, 4, 3, 1, "0:1"},
      {"RowCount 10 with one title row", [](auto& g) { g.SetRowCount(10); }, 10, 9, 1, "0:1"},
      {"fewer data rows keep the first ones", [](auto& g) { g.SetDataRowCount(1); }, 2, 1, 1, "0:1"},
      {"title rows beyond the rows", [](auto& g) { g.SetFixedRows(6); }, 9, 3, 6, ""},
      {"a negative count is none", [](auto& g) { g.SetDataRowCount(-4); }, 2, 0, 1, ""},
      {"the first data row deleted", [](auto& g) { g.DeleteRow(1); }, 3, 2, 1, "0:2"},
      {"a title row is not deleted", [](auto& g) { g.DeleteRow(0); }, 4, 3, 1, "0:1"},
      {"the only data row deleted leaves it blank",
       [](auto& g) {
         g.SetDataRowCount(1);
         g.DeleteRow(1);
       },
       2, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLineGridCells grid = Filled();
    c.act(grid);
    EXPECT_EQ(grid.RowCount(), c.rowCount);
    EXPECT_EQ(grid.DataRowCount(), c.dataRows);
    EXPECT_EQ(grid.FixedRows(), c.fixedRows);
    EXPECT_EQ(grid.Cell(0, grid.FixedRows()), c.firstDataCell);
  }
}

TEST(LineGridCells, AppendedRowsFillTheBlankRowFirstAndComeCleared) {
  TLineGridCells grid;
  grid.SetCell(0, 1, "left over");
  EXPECT_EQ(grid.AppendBlankRow(), 1) << "a new grid's blank row is the first appended";
  EXPECT_EQ(grid.Cell(0, 1), "");
  grid.SetCell(0, 1, "first");
  EXPECT_EQ(grid.AppendBlankRow(), 2);
  EXPECT_EQ(grid.DataRowCount(), 2);
  EXPECT_EQ(grid.Cell(0, 1), "first");
  // A row that comes back after shrinking is cleared too.
  grid.SetCell(0, 2, "second");
  grid.SetDataRowCount(1);
  EXPECT_EQ(grid.AppendBlankRow(), 2);
  EXPECT_EQ(grid.Cell(0, 2), "");
}

TEST(LineGridCells, ColumnsAndTheCopiedText) {
  TLineGridCells grid = Filled();
  grid.SetColWidth(1, 120);
  grid.DeleteColumn(0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.ColWidth(0), 120);
  EXPECT_EQ(grid.Cell(0, 2), "1:2");
  grid.DeleteColumn(0);
  EXPECT_EQ(grid.ColCount(), 1) << "the last column stays";
  EXPECT_EQ(grid.Cell(5, 1), "") << "outside the table";
  grid.SetCell(5, 1, "lost");
  EXPECT_EQ(grid.AllRowsText(), "1:0\t\r\n1:1\t\r\n1:2\t\r\n1:3\t\r\n");
}

TEST(LineGridLayout, TheKeptTextRestoresRowHeightAndWidthsWhenColumnsMaySize) {
  struct Case {
    const char* text;
    bool sizing;
    int height;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"18,50,120", true, 18, {50, 120, 64}},
      {"18,50,120", false, 18, {64, 64, 64}},
      {"22,50,120,80,90", true, 22, {50, 120, 80}},  // parts without a column are left
      {"x,50", true, 20, {50, 64, 64}},              // parts that are no numbers change nothing
      {"24,a,30", true, 24, {64, 30, 64}},
      {"24,-5,0", true, 24, {64, 0, 64}},            // no negative width
      {"0,40", true, 20, {40, 64, 64}},              // no row of no height
      {"", true, 20, {64, 64, 64}},
      {",,,", true, 20, {64, 64, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int height = 20;
    std::vector<int> widths{64, 64, 64};
    ApplyColumnsLayoutText(c.text, c.sizing, height, widths);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(widths, c.widths);
  }
  EXPECT_EQ(ColumnsLayoutText(18, {50, 120}), "18,50,120");
  int height = 0;
  std::vector<int> widths{0, 0};
  ApplyColumnsLayoutText(ColumnsLayoutText(18, {50, 120}), true, height, widths);
  EXPECT_EQ(height, 18);
  EXPECT_EQ(widths, (std::vector<int>{50, 120}));
}

}  // namespace
}  // namespace kelm
