// Where the side bar puts its tabs, rows, image frames and arrows, how far
// it scrolls, and which panels and buttons the menu leaves showing: the
// arithmetic alone, without a window.
#include "ui/out_bar_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kelm {
namespace {

OutPanel PanelOf(int buttons, std::string menuItem = {}) {
  OutPanel panel;
  panel.text = "Panel " + menuItem;
  panel.menuItem = std::move(menuItem);
  for (int i = 0; i < buttons; ++i) panel.buttons.push_back({"B" + std::to_string(i + 1), i, true, {}, {}, {}, {}});
  return panel;
}

// One panel of large 24 x 24 images in a bar 150 wide: rows of 55 pixels,
// and an area of 275 pixels (a bar 300 high) holds five.
OutBarModel OnePanelBar(int buttons, int height = 300) {
  OutBarModel bar;
  bar.largeImages = {24, 24, true};
  bar.panels.push_back(PanelOf(buttons));
  bar.Layout(150, height);
  return bar;
}

TEST(OutBarModel, ButtonsThatDoNotFitScrollWithTheArrows) {
  struct Case {
    int buttons, height, downClicks, upClicks;
    int top, bottom;
    bool upActive, downActive;
  };
  const Case cases[] = {
      {12, 300, 0, 0, 0, 4, false, true},   // twelve in room for five: the first five, down arrow
      {12, 300, 1, 0, 1, 5, true, true},    // one step: buttons 2 to 6, both arrows
      {12, 300, 7, 0, 7, 11, true, false},  // at the end the down arrow goes
      {12, 300, 9, 0, 7, 11, true, false},  // clicks past the end change nothing
      {12, 300, 3, 2, 1, 5, true, true},    // and back up
      {12, 300, 0, 1, 0, 4, false, true},   // up from the top: nothing
      {5, 300, 0, 0, 0, 4, false, false},   // exactly five fit: no arrow
      {12, 298, 0, 0, 0, 3, false, true},   // two pixels less: four rows
      {3, 100, 0, 0, 0, 0, false, true},    // 75 pixels: one row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttons << " buttons, height " << c.height << ", " << c.downClicks
                                    << " down, " << c.upClicks << " up");
    OutBarModel bar = OnePanelBar(c.buttons, c.height);
    for (int i = 0; i < c.downClicks; ++i) bar.ScrollDown();
    for (int i = 0; i < c.upClicks; ++i) bar.ScrollUp();
    EXPECT_EQ(bar.ScrollTop(), c.top);
    EXPECT_EQ(bar.ScrollBottom(), c.bottom);
    EXPECT_EQ(bar.UpActive(), c.upActive);
    EXPECT_EQ(bar.DownActive(), c.downActive);
  }
}

TEST(OutBarModel, RectanglesOfTabsAreaRowsFramesAndArrows) {
  OutBarModel bar = OnePanelBar(12);
  const OutPanel& panel = bar.panels[0];
  EXPECT_EQ(panel.displayRect, (BarRect{2, 1, 148, 23}));
  EXPECT_EQ(bar.OutRect(), (BarRect{2, 24, 148, 299}));
  EXPECT_EQ(bar.OutHeight(), 275);
  // Large images: the frame 34 x 32, centred across the area, 4 below the row's top.
  EXPECT_EQ(panel.buttons[0].displayRect, (BarRect{4, 26, 146, 80}));
  EXPECT_EQ(panel.buttons[0].buttonRect, (BarRect{60, 30, 94, 62}));
  EXPECT_EQ(panel.buttons[1].displayRect, (BarRect{4, 81, 146, 135}));
  EXPECT_TRUE(panel.buttons[5].displayRect.IsEmpty()) << "not shown";
  EXPECT_EQ(bar.UpRect(), (BarRect{131, 27, 145, 41}));
  EXPECT_EQ(bar.DownRect(), (BarRect{131, 282, 145, 296}));
  // Scrolled: the second button takes the first row.
  bar.ScrollDown();
  EXPECT_EQ(panel.buttons[1].displayRect, (BarRect{4, 26, 146, 80}));
  EXPECT_TRUE(panel.buttons[0].buttonRect.IsEmpty());

  // Small 16 x 16 images: rows of 33, the frame at the row's left.
  OutBarModel small;
  small.smallImages = {16, 16, true};
  small.panels.push_back(PanelOf(2));
  small.panels[0].smallImages = true;
  small.Layout(150, 300);
  EXPECT_EQ(small.panels[0].buttons[1].displayRect, (BarRect{4, 59, 146, 91}));
  EXPECT_EQ(small.panels[0].buttons[1].buttonRect, (BarRect{6, 61, 26, 81}));
  // Without the list of its kind a panel lays out no button.
  small.panels[0].smallImages = false;
  small.Layout(150, 300);
  EXPECT_TRUE(small.panels[0].buttons[0].displayRect.IsEmpty());
  EXPECT_EQ(small.ButtonArea(50, 40), -1);
}

TEST(OutBarModel, TabsAboveTheOpenPanelSitAtTheTopTheOthersAtTheBottom) {
  struct Case {
    int open;
    std::vector<int> tabTops;
    int areaTop;
  };
  // Three panels in 300 pixels: an area of 229.
  const Case cases[] = {
      {0, {1, 253, 276}, 24},
      {1, {1, 24, 276}, 47},
      {2, {1, 24, 47}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    OutBarModel bar;
    bar.largeImages = {24, 24, true};
    for (int i = 0; i < 3; ++i) bar.panels.push_back(PanelOf(2));
    bar.Layout(150, 300);
    bar.SetPanelIndex(c.open);
    EXPECT_EQ(bar.OutHeight(), 229);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.panels[i].displayRect.top, c.tabTops[i]) << i;
    EXPECT_EQ(bar.OutRect().top, c.areaTop);
    EXPECT_EQ(bar.PanelAtPos(10, c.tabTops[2] + 5), 2);
  }
}

TEST(OutBarModel, HitTestsAnswerOnlyForWhatIsShown) {
  OutBarModel empty;
  empty.Layout(150, 300);
  EXPECT_EQ(empty.PanelAtPos(10, 5), -1);
  EXPECT_EQ(empty.CountVisible(), 0);

  OutBarModel bar = OnePanelBar(12);
  struct Case {
    int x, y, panel, area, atPos;
  };
  const Case cases[] = {
      {10, 5, 0, -1, -1},   // on the tab
      {0, 5, -1, -1, -1},   // the bar's edge, left of the tab
      {70, 40, -1, 0, 0},   // inside the first image frame
      {10, 40, -1, 0, -1},  // on the first row, beside its frame
      {70, 83, -1, 1, -1},  // the second row above its frame
      {70, 100, -1, 1, 1},  // the second frame
      {70, 25, -1, -1, -1},  // between the tab and the first row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(bar.PanelAtPos(c.x, c.y), c.panel);
    EXPECT_EQ(bar.ButtonArea(c.x, c.y), c.area);
    EXPECT_EQ(bar.ButtonAtPos(c.x, c.y), c.atPos);
  }
  // Scrolled by one: the first frame holds the second button.
  bar.ScrollDown();
  EXPECT_EQ(bar.ButtonAtPos(70, 40), 1);
  EXPECT_EQ(bar.VisibleButton(1)->text, "B2");
}

TEST(OutBarModel, TheMenuDecidesWhichPanelsAndButtonsShow) {
  struct Case {
    const char* what;
    std::map<std::string, bool> usable;  // menu items visible and enabled
    int openBefore;
    std::vector<bool> panelsShown;
    std::vector<int> buttonsOfPanel1;  // visible buttons of the second panel, by index
    int openAfter;
  };
  const Case cases[] = {
      {"all usable", {{"A", true}, {"B", true}, {"B2", true}}, 1, {true, true, true}, {0, 1, 2}, 1},
      {"a closed panel's item off", {{"A", false}, {"B", true}, {"B2", true}}, 1, {false, true, true}, {0, 1, 2}, 1},
      {"the open panel's item off", {{"A", true}, {"B", false}, {"B2", true}}, 1, {true, false, true}, {0, 1, 2}, 0},
      {"the first visible opens", {{"A", false}, {"B", false}, {"B2", true}}, 1, {false, false, true}, {0, 1, 2}, 2},
      {"a button's item off", {{"A", true}, {"B", true}, {"B2", false}}, 0, {true, true, true}, {0, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OutBarModel bar;
    bar.largeImages = {24, 24, true};
    bar.panels = {PanelOf(1, "A"), PanelOf(3, "B"), PanelOf(1)};  // the third has no item: always shows
    bar.panels[1].buttons[1].menuItem = "B2";
    bar.Layout(150, 300);
    bar.SetPanelIndex(c.openBefore);
    bar.SynchroMenu([&](const std::string& item) { return c.usable.at(item); });
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar.panels[i].visible, c.panelsShown[i]) << i;
    EXPECT_EQ(bar.panels[1].visibleButtons, c.buttonsOfPanel1);
    EXPECT_EQ(bar.PanelIndex(), c.openAfter);
  }
  // A hidden panel's buttons are left as they were: the panel shows none.
  OutBarModel bar;
  bar.panels = {PanelOf(1, "A")};
  bar.panels[0].buttons[0].menuItem = "A1";
  int asked = 0;
  bar.SynchroMenu([&](const std::string& item) { return ++asked, item != "A"; });
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(bar.panels[0].buttons[0].visible);
}

TEST(OutBarModel, AtMost128PanelsCount) {
  OutBarModel bar;
  for (int i = 0; i < 130; ++i) bar.panels.push_back(PanelOf(0));
  bar.SetTabHeight(2);
  bar.Layout(150, 400);
  EXPECT_EQ(bar.CountVisible(), 128);
  EXPECT_EQ(bar.OutHeight(), 400 - 128 * 2 - 2);
  EXPECT_TRUE(bar.panels[129].displayRect.IsEmpty());
}

}  // namespace
}  // namespace kelm
