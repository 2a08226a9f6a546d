// The side bar as a user meets it, offscreen: tabs clicked, arrows pressed
// and held, buttons clicked, and the looks read back from its picture.
#include "ui/out_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "ui/colors.h"
#include "test_ui_services.h"

namespace kelm {
namespace {

bool WaitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < ms) QTest::qWait(10);
  return condition();
}

TBarImageList Images24() {
  TBarImageList list{24, 24, {}};
  for (int i = 0; i < 12; ++i) {
    QPixmap image(24, 24);
    image.fill(Qt::red);
    list.images.push_back(image);
  }
  return list;
}

// A bar 150 x 300 of one or more panels of large images: five rows fit in
// the area of a single panel.
struct ShownBar {
  QWidget window;
  TpOutBar* bar = new TpOutBar(&window);
  std::vector<std::string> events;

  explicit ShownBar(std::vector<int> buttonsPerPanel, Qt::LayoutDirection direction = Qt::LeftToRight) {
    window.setLayoutDirection(direction);
    for (std::size_t p = 0; p < buttonsPerPanel.size(); ++p) {
      OutPanel panel;
      panel.text = "Panel " + std::to_string(p);
      panel.colorStart = RGB2color(0, 0, 255), panel.colorEnd = RGB2color(0, 255, 0);
      panel.onClick = [this, p] { events.push_back("panel " + std::to_string(p)); };
      for (int b = 0; b < buttonsPerPanel[p]; ++b) {
        OutButton button;
        button.text = "B" + std::to_string(b + 1);
        button.imageIndex = b;
        button.onClick = [this, name = button.text] { events.push_back("click " + name); };
        panel.buttons.push_back(button);
      }
      bar->Panels().push_back(panel);
    }
    bar->SetImages(Images24());
    bar->resize(150, 300);
    window.resize(200, 320);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  QImage Picture() { return bar->grab().toImage(); }
  void Click(QPoint at) { QTest::mouseClick(bar, Qt::LeftButton, {}, at); }
};

TEST(OutBar, ArrowsScrollTheOpenPanelAClickAStepAndAHeldArrowToTheEnd) {
  ShownBar s({12});
  const OutBarModel& model = s.bar->Model();
  ASSERT_EQ(model.ScrollBottom(), 4) << "twelve buttons in room for five: the first five";
  EXPECT_TRUE(s.bar->UpArrowRect().isEmpty());
  ASSERT_FALSE(s.bar->DownArrowRect().isEmpty());
  s.Click(s.bar->DownArrowRect().center());
  EXPECT_EQ(model.ScrollTop(), 1);
  EXPECT_EQ(model.ScrollBottom(), 5) << "buttons 2 to 6";
  ASSERT_FALSE(s.bar->UpArrowRect().isEmpty());
  // Kept under the build folder (tests/artefacts/) for a look by eye.
  const QString folder = QCoreApplication::applicationDirPath() + "/artefacts";
  QDir().mkpath(folder);
  EXPECT_TRUE(s.Picture().save(folder + "/side_bar_both_arrows.png"));
  s.Click(s.bar->UpArrowRect().center());
  EXPECT_EQ(model.ScrollTop(), 0);
  EXPECT_TRUE(s.bar->UpArrowRect().isEmpty());

  // Held, the arrow scrolls every 200 ms and stops at the last button.
  QTest::mousePress(s.bar, Qt::LeftButton, {}, s.bar->DownArrowRect().center());
  EXPECT_TRUE(WaitFor([&] { return !model.DownActive(); }, 3000));
  QTest::qWait(250);
  QTest::mouseRelease(s.bar, Qt::LeftButton, {}, QPoint(75, 150));
  EXPECT_EQ(model.ScrollTop(), 7);
  EXPECT_EQ(model.ScrollBottom(), 11);
}

TEST(OutBar, TabsOpenTheirPanelAndRunItsHandlerAnOpenTabRunsItAgainInPlace) {
  ShownBar s({8, 2, 3});
  const OutBarModel& model = s.bar->Model();
  s.Click(s.bar->DownArrowRect().center());
  ASSERT_EQ(model.ScrollTop(), 1);
  struct Case {
    int tab, open, scrollTop;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {0, 0, 1, {"panel 0"}},             // the open tab: its handler again, the scroll stays
      {2, 2, 0, {"panel 0", "panel 2"}},  // another tab opens its panel from the top
      {1, 1, 0, {"panel 0", "panel 2", "panel 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    s.Click(s.bar->TabRect(c.tab).center());
    EXPECT_EQ(s.bar->PanelIndex(), c.open);
    EXPECT_EQ(model.ScrollTop(), c.scrollTop);
    EXPECT_EQ(s.events, c.events);
  }
  // The open panel's area lies between its tab and the tabs below it.
  EXPECT_LT(s.bar->TabRect(1).bottom(), s.bar->ButtonRect(0).top());
  EXPECT_GT(s.bar->TabRect(2).top(), s.bar->ButtonRect(1).bottom());
}

TEST(OutBar, AButtonClickTellsTheBarFirstThenRunsItsMenuItemOrItsHandler) {
  struct Case {
    const char* what;
    std::string menuItem;
    bool handler;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"menu item", "MenuNewVoucher", true, {"after B1", "run MenuNewVoucher"}},
      {"handler only", "", true, {"after B1", "click B1"}},
      {"neither: inert, no press", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownBar s({3});
    OutButton& button = s.bar->Panels()[0].buttons[0];
    button.menuItem = c.menuItem;
    if (!c.handler) button.onClick = nullptr;
    s.bar->Relayout();
    s.bar->OnAfterItemClick = [&](OutButton& b) { s.events.push_back("after " + b.text); };
    s.bar->RunMenuItem = [&](const std::string& item) { s.events.push_back("run " + item); };
    s.Click(s.bar->ButtonRect(0).center());
    EXPECT_EQ(s.events, c.events);
  }
  // A press beside the image frame clicks nothing; a release elsewhere still clicks.
  ShownBar s({3});
  s.Click(QPoint(s.bar->ButtonRect(0).left() - 10, s.bar->ButtonRect(0).center().y()));
  EXPECT_TRUE(s.events.empty());
  QTest::mousePress(s.bar, Qt::LeftButton, {}, s.bar->ButtonRect(1).center());
  QTest::mouseRelease(s.bar, Qt::LeftButton, {}, QPoint(5, 290));
  EXPECT_EQ(s.events, std::vector<std::string>{"click B2"});
}

TEST(OutBar, LooksOfTabsAndButtonsNormalHoveredAndPressed) {
  ShownBar s({3, 1});
  const QPalette& palette = s.bar->palette();
  const QColor silver(192, 192, 192), grey(128, 128, 128), black(Qt::black);
  struct Case {
    const char* what;
    bool onTab;
    int state;  // 0 normal, 1 hovered, 2 pressed
    QColor topLeft, bottomRight, secondTopLeft;
  };
  const Case cases[] = {
      {"tab normal", true, 0, palette.color(QPalette::Midlight), palette.color(QPalette::Dark), silver},
      {"tab hovered", true, 1, palette.color(QPalette::Midlight), black, silver},
      {"tab pressed: two pixels", true, 2, palette.color(QPalette::Dark), palette.color(QPalette::Light),
       palette.color(QPalette::Dark)},
      {"button normal", false, 0, grey, grey, Qt::red},
      {"button hovered", false, 1, silver, black, Qt::red},
      {"button pressed", false, 2, black, silver, Qt::red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tab of the closed panel, or the first button's image frame.
    const QRect r = c.onTab ? s.bar->TabRect(1) : s.bar->ButtonRect(0);
    QTest::mouseMove(s.bar, c.state == 0 ? QPoint(1, 299) : r.center());
    if (c.state == 2) QTest::mousePress(s.bar, Qt::LeftButton, {}, r.center());
    const QImage picture = s.Picture();
    EXPECT_EQ(QColor(picture.pixel(r.topLeft())).rgb(), QColor(c.topLeft).rgb());
    EXPECT_EQ(QColor(picture.pixel(r.bottomRight())).rgb(), QColor(c.bottomRight).rgb());
    if (c.onTab) {
      EXPECT_EQ(QColor(picture.pixel(r.topLeft() + QPoint(1, 1))).rgb(), QColor(c.secondTopLeft).rgb());
    }
    if (c.state == 2) QTest::mouseRelease(s.bar, Qt::LeftButton, {}, QPoint(1, 299));
    s.events.clear();
  }
  // The arrow, raised then pressed: its outer corner turns black.
  ShownBar many({9});
  const QRect down = many.bar->DownArrowRect();
  EXPECT_EQ(QColor(many.Picture().pixel(down.bottomRight())).rgb(), QColor(black).rgb());
  QTest::mousePress(many.bar, Qt::LeftButton, {}, down.center());
  EXPECT_EQ(QColor(many.Picture().pixel(down.topLeft())).rgb(), QColor(black).rgb());
  EXPECT_EQ(QColor(many.Picture().pixel(down.center() + QPoint(0, 2))).rgb(), QColor(black).rgb()) << "the point of the triangle";
  QTest::mouseRelease(many.bar, Qt::LeftButton, {}, down.center());
}

TEST(OutBar, TheOpenPanelIsAGradientOrPlainGreyOnFewColours) {
  struct Case {
    bool fewColours;
    uint32_t start, end;
    QColor top, bottom;
  };
  const Case cases[] = {
      {false, RGB2color(0, 0, 255), RGB2color(0, 255, 0), QColor(0, 0, 255), QColor(0, 255, 0)},
      {false, RGB2color(10, 20, 30), RGB2color(10, 20, 30), QColor(10, 20, 30), QColor(10, 20, 30)},
      {true, RGB2color(0, 0, 255), RGB2color(0, 255, 0), QColor(128, 128, 128), QColor(128, 128, 128)},
  };
  test::TestUiServices ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fewColours);
    ui.commandLine256 = c.fewColours;
    ResetColorCapability();
    ShownBar s({1});
    s.bar->Panels()[0].colorStart = c.start, s.bar->Panels()[0].colorEnd = c.end;
    s.bar->Relayout();
    const QImage picture = s.Picture();
    const BarRect& area = s.bar->Model().OutRect();
    EXPECT_EQ(QColor(picture.pixel(area.left + 1, area.top)), c.top);
    EXPECT_EQ(QColor(picture.pixel(area.left + 1, area.bottom - 1)), c.bottom);
  }
  ResetColorCapability();
}

TEST(OutBar, InArabicTheBarIsMirrored) {
  ShownBar s({12}, Qt::RightToLeft);
  const QRect down = s.bar->DownArrowRect();
  EXPECT_LT(down.right(), 20) << "the arrows at the left edge";
  s.Click(down.center());
  EXPECT_EQ(s.bar->Model().ScrollTop(), 1);
  const QRect frame = s.bar->ButtonRect(1);
  EXPECT_EQ(frame.left(), 150 - 94) << "the frame mirrored";
  s.Click(frame.center());
  EXPECT_EQ(s.events, std::vector<std::string>{"click B2"});
}

TEST(OutBar, CaptionsTranslateFromTheTextsAsDesigned) {
  ShownBar s({2});
  for (const char* language : {"fr:", "ar:"}) {
    s.bar->TranslateCaption([&](QWidget*, std::string_view text) { return language + std::string(text); });
    EXPECT_EQ(s.bar->Panels()[0].text, language + std::string("Panel 0"));
    EXPECT_EQ(s.bar->Panels()[0].buttons[1].text, language + std::string("B2"));
  }
}

}  // namespace
}  // namespace kelm
