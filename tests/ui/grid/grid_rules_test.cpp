// The rules of the data-aware grid that need no widget: column identifiers,
// the sharing of the width, layout texts, word marking, fly-search keys and
// the copied text of a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "ui/grid/cell_hint_rules.h"
#include "ui/grid/column_id.h"
#include "ui/grid/column_widths.h"
#include "ui/grid/fly_search_rules.h"
#include "ui/grid/grid_copy_text.h"
#include "ui/grid/grid_layout_text.h"
#include "ui/grid/highlight_marks.h"

namespace kelm::grid {
namespace {

TEST(GridCellHint, ShowsWhenTheTextDoesNotFitOrATreeCodeIsCut) {
  struct Case {
    const char* name;
    CellHintInput cell;
    bool show;
    int shiftRight;
  };
  const std::vector<Case> cases = {
      {"empty", {"", 0, 100, dmAsString}, false, 0},
      {"fits with its margin", {"abc", 97, 100, dmAsString}, false, 0},
      {"one pixel into the margin", {"abc", 98, 100, dmAsString}, true, 0},
      {"directory code with sections", {"01.02.03", 10, 200, dmAsTreeLeaderCode, TreeTypeDirectory, 2}, true, 0},
      {"directory code of the root", {"01", 10, 200, dmAsTreeLeaderCode, TreeTypeDirectory, 0}, false, 0},
      // A chart code is written after its leader lines: 2 leaders take 27 pixels.
      {"chart code fitting after its leaders", {"1101", 70, 100, dmAsTreeLeaderCode, TreeTypeChart, 2}, false, 25},
      {"chart code cut by its leaders", {"1101", 71, 100, dmAsTreeLeaderCode, TreeTypeChart, 2}, true, 25},
      {"chart leaders wider than the cell", {"1", 5, 20, dmAsTreeLeaderCode, TreeTypeChart, 3}, true, 18},
      {"dots in a plain text", {"a.b", 10, 200, dmAsString, TreeTypeDirectory}, false, 0},
  };
  for (const Case& c : cases) {
    const CellHintDecision d = DecideCellHint(c.cell);
    EXPECT_EQ(d.show, c.show) << c.name;
    EXPECT_EQ(d.shiftRight, c.shiftRight) << c.name;
  }
}

TEST(GridColumnID, IsNormalisedAndMadeUniqueWithinTheGrid) {
  struct Case {
    std::vector<std::string> given;  // in the order the columns get them
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {{"a"}, {"A0"}},
      {{"abcdef"}, {"ABCD"}},
      {{"x,y"}, {"X-Y"}},
      {{""}, {"00"}},
      {{"", ""}, {"00", "01"}},
      {{"QTY", "QTY", "QTY"}, {"QTY", "QT0", "QT1"}},
      {{"01", "01"}, {"01", "02"}},
      {{"99", "99"}, {"99", "000"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ids;
    for (const std::string& g : c.given) ids.push_back(UniqueColumnID(g, ids));
    EXPECT_EQ(ids, c.kept) << c.given.front();
  }
}

TEST(GridColumnWidths, ShareTheClientWidth) {
  struct Case {
    const char* name;
    std::vector<ColumnWidthSpec> columns;
    int clientWidth;
    int lineWidth;
    bool spread;
    int pivot;
    std::vector<int> widths;
    int pivotAfter;
  };
  const std::vector<Case> cases = {
      {"the last column takes the slack", {{100}, {100}, {100}}, 400, 1, false, -1, {100, 100, 197}, -1},
      {"a resize spreads it, starting one column on", {{100}, {100}, {197}}, 430, 1, true, -1, {110, 110, 207}, 0},
      {"a slack smaller than the columns goes a pixel each from the next start", {{110}, {110}, {207}}, 432, 1, true, 0, {111, 111, 207}, 1},
      {"a limited last column leaves the rest to the one before",
       {{100}, {100}, {100, 0, 150}}, 400, 0, false, -1, {100, 150, 150}, -1},
      {"shrinking stops at the minimum, the column before gives the rest", {{100}, {100}, {100, 90}}, 250, 0, false, -1, {100, 60, 90}, -1},
      {"hidden columns keep their width", {{100}, {50, 0, 0, false}, {100}}, 300, 0, false, -1, {100, 50, 200}, -1},
      {"no slack: widths only clipped", {{3}, {297}}, 304, 0, false, -1, {7, 297}, -1},
  };
  for (const Case& c : cases) {
    WidthDistribution how{c.clientWidth, c.lineWidth, c.spread, c.pivot};
    EXPECT_EQ(DistributeColumnsWidths(c.columns, how), c.widths) << c.name;
    EXPECT_EQ(how.pivot, c.pivotAfter) << c.name;
  }
  WidthDistribution how{400, 0, false, -1};
  try {
    DistributeColumnsWidths(std::vector<ColumnWidthSpec>(30), how);
    ADD_FAILURE() << "30 columns were distributed";
  } catch (const TpExceptionProgram& e) {
    EXPECT_STREQ(e.what(), "too many columns");
  }
}

TEST(GridColumnWidths, LimitsOfAColumn) {
  struct Case {
    int width, minWidth, maxWidth, kept;
  };
  for (const Case& c : std::vector<Case>{{500, 0, 300, 300}, {500, 0, 0, 500}, {5, 20, 0, 20}, {50, 20, 60, 50}})
    EXPECT_EQ(WidthWithinLimits(c.width, c.minWidth, c.maxWidth), c.kept) << c.width;
}

TEST(GridLayoutText, RoundTripsAndRefusesWhatIsNoLayout) {
  const GridLayout layout{18, {{0, 120}, {3, 80}, {1, 200}}};
  EXPECT_EQ(LayoutText(layout), "18,0,120,3,80,1,200");
  EXPECT_EQ(ParseLayoutText(LayoutText(layout)), layout);
  EXPECT_EQ(LayoutIdentity(layout), "18031");
  for (const char* bad : {"", "abc", "18,0", "18,0,120,x,5", "18;0;120", "0,1,2"})
    EXPECT_FALSE(ParseLayoutText(bad).has_value()) << bad;

  // 40 columns of three-digit widths pass the registry's 250 characters.
  GridLayout wide{18, {}};
  for (int i = 0; i < 40; ++i) wide.columns.push_back({i, 100 + i});
  EXPECT_GT(LayoutText(wide).size(), kMaxStoredLayoutLength);
  EXPECT_FALSE(LayoutStorable(LayoutText(wide)));
  EXPECT_TRUE(LayoutStorable(LayoutText(layout)));
}

TEST(GridLayoutText, ApplyingMovesColumnsAndSkipsVanishedOnes) {
  struct Case {
    const char* name;
    GridLayout layout;
    std::vector<int> ids;
    std::vector<int> order;
    std::vector<int> widths;
  };
  const std::vector<Case> cases = {
      {"reordered", {18, {{2, 50}, {0, 60}, {1, 70}}}, {0, 1, 2}, {2, 0, 1}, {50, 60, 70}},
      {"a vanished item keeps its position unchanged", {18, {{9, 50}, {0, 60}}}, {1, 0, 2}, {1, 0, 2}, {-1, 60, -1}},
      {"columns the layout does not name come after", {18, {{2, 40}}}, {0, 1, 2}, {2, 0, 1}, {40, -1, -1}},
  };
  for (const Case& c : cases) {
    const AppliedLayout applied = ApplyLayout(c.layout, c.ids);
    EXPECT_EQ(applied.order, c.order) << c.name;
    EXPECT_EQ(applied.widths, c.widths) << c.name;
  }
}

TEST(GridHighlightMarks, FindWordsIgnoringCaseAndKeepTheLongerMatch) {
  struct Case {
    std::string text, values;
    std::vector<HighlightMark> marks;
  };
  const std::vector<Case> cases = {
      {"xabyab", "ab", {{2, 2}, {5, 2}}},
      {"abab", "a ab", {{1, 2}, {3, 2}}},
      {"XAByaB", "ab", {{2, 2}, {5, 2}}},
      {"nothing", "ab", {}},
      {"ab", "  ", {}},
      // Positions past 999 compare as numbers, not as padded texts.
      {std::string(1000, 'x') + "ab" + std::string(5, 'x') + "ab", "ab", {{1001, 2}, {1008, 2}}},
      {"\u0645\u062D\u0645\u062F \u0645\u062D", "\u0645\u062D", {{1, 2}, {6, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindHighlightMarks(c.text, c.values), c.marks) << c.text;

  EXPECT_TRUE(ColumnIsMarked("QTY", "qty desc"));
  EXPECT_FALSE(ColumnIsMarked("PRICE", "QTY DESC"));
  EXPECT_TRUE(ColumnIsMarked("PRICE", ""));
}

TEST(GridFlySearch, KeysAndOrderByField) {
  struct Take {
    char32_t c;
    std::string key;
    int room;
    bool taken;
  };
  for (const Take& t : std::vector<Take>{{U'a', "", 8, true},
                                          {U' ', "", 8, false},
                                          {U' ', "AB", 8, true},
                                          {U'\t', "AB", 8, false},
                                          {U'x', "ABCDEFGH", 8, false},
                                          {U'x', "ABCDEFG", 8, true},
                                          {U'x', "", 0, false}})
    EXPECT_EQ(FlySearchTakes(t.c, t.key, t.room), t.taken) << t.key << " + " << static_cast<int>(t.c);
  EXPECT_EQ(FlySearchKeyWith("A", U'b'), "AB");

  struct Order {
    const char* sql;
    const char* field;
  };
  for (const Order& o : std::vector<Order>{{"SELECT * FROM T WHERE A=1 OR B=2 ORDER BY T.CODE, NAME", "CODE"},
                                           {"select * from t\r\norder by name", "NAME"},
                                           {"SELECT * FROM T", ""},
                                           {"SELECT * FROM T ORDER BY", ""}})
    EXPECT_EQ(OrderByField(o.sql), o.field) << o.sql;
}

TEST(GridCopyText, RowsOfTabSeparatedCells) {
  auto text = [](const char* s) {
    CopiedCell c;
    c.info.AsString = s;
    return c;
  };
  CopiedCell amount;
  amount.info.DisplayMethod = dmAsAmountDBCR;
  amount.info.AsString = "1,500.00";
  amount.info.AsAmount = TAmount::FromUnits(-1500);
  CopiedCell integer;
  integer.info.DisplayMethod = dmAsInteger;
  integer.info.AsInteger = 7;
  CopiedCell hidden = text("secret");
  hidden.visible = false;

  struct Case {
    const char* name;
    std::vector<CopiedCell> cells;
    std::string copied;
  };
  const std::vector<Case> cases = {
      {"plain", {text("A1"), text("Cash")}, "A1\tCash\r\n"},
      {"DB/CR and integers add their number", {text("A1"), amount, integer}, "A1\t1,500.00\t-1,500.00\t\t7\r\n"},
      {"a hidden last column still ends the row", {text("A1"), text("Cash"), hidden}, "A1\tCash\t\r\n"},
      {"a hidden middle column adds nothing", {text("A1"), hidden, text("Cash")}, "A1\tCash\r\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCopiedRow(out, c.cells);
    EXPECT_EQ(out, c.copied) << c.name;
  }
  EXPECT_FALSE(CopyNeedsQuestion(999));
  EXPECT_TRUE(CopyNeedsQuestion(1000));
}

}  // namespace
}  // namespace kelm::grid
