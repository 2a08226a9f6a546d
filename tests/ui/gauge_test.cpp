// The gauge is driven as a long loop drives it: thousands of steps, painted
// only when something visible changes.
#include "ui/gauge.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <numbers>
#include <vector>

#include "ui/colors.h"

namespace kelm {
namespace {

struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct ShownGauge {
  QWidget window;
  TpGauge* gauge = new TpGauge(&window);
  PaintCounter counter;
  int refreshes = 0;
  ShownGauge() {
    window.resize(200, 60);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    gauge->installEventFilter(&counter);
    gauge->OnDisplayRefresh = [this] { ++refreshes; };
  }
};

TEST(Gauge, ThousandStepsPaintOnlyWhenSomethingVisibleChanges) {
  struct Row {
    bool percent;
    int expectedPaints;
  };
  // 150 pixel steps; with the percentage, also each percent that does not move a pixel.
  for (const Row& row : {Row{false, 151}, Row{true, 260}}) {
    ShownGauge g;
    ASSERT_EQ(g.gauge->width(), 150);
    g.gauge->SetShowPercent(row.percent);
    g.gauge->SetMaxPosition(1000);
    QCoreApplication::processEvents();
    g.counter.paints = 0;
    int expected = 0;
    TDrawData last = g.gauge->LastDraw();
    for (int i = 0; i < 1000; ++i) {
      g.gauge->Increment();
      const TDrawData now = g.gauge->MustDrawWhat();
      if (now.Pixels != last.Pixels || (row.percent && now.Percent != last.Percent)) ++expected, last = now;
    }
    EXPECT_EQ(g.counter.paints, expected) << row.percent;
    EXPECT_EQ(g.refreshes, expected);
    EXPECT_GE(g.counter.paints, 145);
    EXPECT_LE(g.counter.paints, row.expectedPaints);
    EXPECT_EQ(g.gauge->LastDraw().Pixels, 150);
    // Without the percentage, 999 and 1,000 fill the same pixels: nothing new is painted.
    EXPECT_EQ(g.gauge->LastDraw().Percent, row.percent ? 100 : 99);
  }
}

TEST(Gauge, PercentShownNeverClaimsNothingOrAll) {
  ShownGauge g;
  g.gauge->SetMaxPosition(1000);
  struct Row {
    int64_t position;
    int percent;
  };
  for (const Row& row : {Row{1, 1}, Row{4, 1}, Row{5, 0 + 1}, Row{500, 50}, Row{998, 99}, Row{995, 99}, Row{1000, 100},
                         Row{2000, 100}}) {
    g.gauge->SetPosition(row.position);
    EXPECT_EQ(g.gauge->MustDrawWhat().Percent, row.percent) << row.position;
  }
  EXPECT_EQ(g.gauge->Position(), 1000);  // clamped to the maximum
  g.gauge->SetPosition(-5);
  EXPECT_EQ(g.gauge->Position(), 1000);  // negative positions are ignored
  g.gauge->SetMaxPosition(0);
  EXPECT_EQ(g.gauge->MustDrawWhat().Pixels, 0);
  EXPECT_EQ(g.gauge->MustDrawWhat().Percent, 0);
  // Large operations: figures beyond 32 bits still come out right.
  g.gauge->SetMaxPosition(int64_t{1} << 40);
  g.gauge->SetPosition(int64_t{1} << 39);
  EXPECT_EQ(g.gauge->MustDrawWhat().Percent, 50);
  EXPECT_EQ(g.gauge->MustDrawWhat().Pixels, 75);
}

TEST(Gauge, MaximumChangesAndBevel) {
  ShownGauge g;
  g.gauge->SetMaxPosition(100);
  QCoreApplication::processEvents();
  g.counter.paints = 0;
  g.gauge->SetMaxPosition(50);  // the position already was 0
  EXPECT_EQ(g.counter.paints, 0);
  g.gauge->SetPosition(25);
  EXPECT_EQ(g.counter.paints, 1);
  g.gauge->AddToMaxPosition(50);  // the display waits for the next position
  EXPECT_EQ(g.counter.paints, 1);
  EXPECT_EQ(g.gauge->LastDraw().Percent, 50);
  g.gauge->Increment();
  EXPECT_EQ(g.gauge->LastDraw().Percent, 26);
  g.gauge->SetMaxPosition(100);
  EXPECT_EQ(g.gauge->Position(), 0);

  g.gauge->resize(150, 12);
  g.gauge->SetBevelWidth(5);
  EXPECT_EQ(g.gauge->BevelWidth(), 1);
  g.gauge->SetBevelWidth(4);
  EXPECT_EQ(g.gauge->BevelWidth(), 4);
}

TEST(Gauge, GradientRunsFromStartColourToTheFillEdgeAndTextIsInverted) {
  ShownGauge g;
  g.gauge->SetBevelType(gbNone);
  g.gauge->SetShowPercent(false);
  g.gauge->SetStartEndColors(RGB2color(0, 0, 0), RGB2color(200, 0, 0));
  g.gauge->SetMaxPosition(100);
  g.gauge->SetPosition(50);
  QImage shot = g.gauge->grab().toImage();
  EXPECT_EQ(shot.pixelColor(1, 8), QColor(2, 0, 0));
  EXPECT_EQ(shot.pixelColor(74, 8), QColor(198, 0, 0));    // nearly the end colour at the fill edge
  EXPECT_EQ(shot.pixelColor(100, 8), ToQColor(15138815));  // empty part
  g.gauge->SetShowPercent(true);
  const QImage withText = g.gauge->grab().toImage();
  // The text is xor-ed: over the pale empty part it shows dark, over the dark fill light.
  int darkOverEmpty = 0, lightOverFill = 0;
  for (int y = 1; y < 15; ++y) {
    for (int x = 55; x < 74; ++x)
      if (withText.pixelColor(x, y).green() > 128) ++lightOverFill;
    for (int x = 76; x < 100; ++x)
      if (withText.pixelColor(x, y).green() < 128) ++darkOverEmpty;
  }
  EXPECT_GT(darkOverEmpty, 0);
  EXPECT_GT(lightOverFill, 0);
}

TEST(Gauge, VerticalFillsFromTheBottom) {
  ShownGauge g;
  g.gauge->resize(20, 100);
  g.gauge->SetDirection(gdVertical);
  g.gauge->SetShowPercent(false);
  g.gauge->SetStartEndColors(RGB2color(0, 0, 0), RGB2color(0, 0, 0));
  g.gauge->SetMaxPosition(100);
  g.gauge->SetPosition(30);
  EXPECT_EQ(g.gauge->LastDraw().Pixels, 30);
  const QImage shot = g.gauge->grab().toImage();
  EXPECT_EQ(shot.pixelColor(10, 90), QColor(0, 0, 0));
  EXPECT_EQ(shot.pixelColor(10, 20), ToQColor(15138815));
}

TEST(Colors, ConversionsAndLuminosity) {
  int r, g, b;
  Color2RGB(16432233, r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({105, 188, 250}));
  EXPECT_EQ(RGB2color(255 + 256, 255, 230), 15138815u);
  EXPECT_EQ(ColorAddLum(RGB2color(128, 128, 128), 300), RGB2color(240, 240, 240));
  EXPECT_EQ(ColorAddLum(RGB2color(128, 128, 128), -20), RGB2color(108, 108, 108));
  EXPECT_DOUBLE_EQ(ATan2(0, 1), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(ATan2(0, 0), 0);
  EXPECT_DOUBLE_EQ(ATan2(-1, 0), std::numbers::pi);
  EXPECT_DOUBLE_EQ(ATan2(-1, -1), -3 * std::numbers::pi / 4);
  // A colour goes through the hue-value-chroma model and back unchanged.
  double c, v, h;
  RGBtoHVC(200, 100, 50, c, v, h);
  HVCtoRGB(r, g, b, c, v, h);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({200, 100, 50}));
  EXPECT_TRUE(SupportsColors16bits());
}

}  // namespace
}  // namespace kelm
