// Size and place of the code selector's list.
#include "ui/editors/drop_grid_layout.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(DropGridLayout, HeightFollowsTheRecordsAndPlaceTheScreen) {
  TDropGridPlaceInput base;
  base.selectorX = 100, base.selectorY = 200, base.selectorWidth = 80, base.selectorHeight = 20;
  base.listWidth = 300, base.rowHeight = 16, base.wantedRows = 8;
  base.screenWidth = 1000, base.screenHeight = 700;
  const struct {
    const char* what;
    int64_t records;
    int options;
    int selectorX, selectorY;
    TDropGridPlace expected;  // x, y, width, height, rows, above
  } cases[] = {
      {"3 records: 3 rows, below", 3, loColLines, 100, 200, {100, 219, 300, 16 * 3 + 4, 3, false}},
      {"empty table: one row", 0, loColLines, 100, 200, {100, 219, 300, 16 + 4, 1, false}},
      {"many records: the wanted rows", 500, loColLines, 100, 200, {100, 219, 300, 16 * 8 + 2, 8, false}},
      {"titles: one row more and a pixel", 500, loTitles, 100, 200, {100, 219, 300, 16 * 9 + 3, 8, false}},
      {"row lines", 500, loRowLines, 100, 200, {100, 219, 300, 17 * 8 + 2, 8, false}},
      {"near the bottom: above", 3, loColLines, 100, 670, {100, 670 - 52 + 1, 300, 52, 3, true}},
      {"near the right edge: right-aligned", 3, loColLines, 900, 200, {900 + 80 - 300, 219, 300, 52, 3, false}},
      {"at the top and bottom of a small screen: never above 0", 500, loColLines, 100, 50,
       {100, 0, 300, 130, 8, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TDropGridPlaceInput in = base;
    in.recordCount = c.records, in.options = c.options, in.selectorX = c.selectorX, in.selectorY = c.selectorY;
    if (c.selectorY == 50) in.screenHeight = 120;
    const TDropGridPlace p = PlaceDropGrid(in);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.rows, c.expected.rows);
    EXPECT_EQ(p.above, c.expected.above);
  }
}

TEST(DropGridLayout, ColumnWidthsFromTheFields) {
  EXPECT_EQ(DropGridColumnWidth(db::pdkString, 8, 7), 11 * 7);
  EXPECT_EQ(DropGridColumnWidth(db::pdkString, 50, 7), 40 * 7);
  EXPECT_EQ(DropGridColumnWidth(db::pdkDate, 0, 7), 70);
  EXPECT_EQ(DropGridColumnWidth(db::pdkTAmount, 2, 7), 56);
  // The last column takes the rest when the others leave room, else keeps its width.
  EXPECT_EQ(DropGridColumnWidths({77, 280}, 500, true), (std::vector<int>{77, 500 - 78}));
  EXPECT_EQ(DropGridColumnWidths({77, 280}, 80, true), (std::vector<int>{77, 280}));
  EXPECT_EQ(DropGridColumnWidths({77}, 300, false), (std::vector<int>{300}));
}

}  // namespace
}  // namespace kelm
