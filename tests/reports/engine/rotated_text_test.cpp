// The rotated label: its turned box and the origin of its text, the commands
// it hands the devices, and the fonts that cannot turn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <variant>

#include "reports/engine/rich_text_layout.h"
#include "reports/engine/rotated_text.h"

namespace kelm::reports {
namespace {

TEST(RotatedText, BoxAndOriginOfATurnedText) {
  struct Case {
    double angle;
    RotatedBounds expected;
  };
  const UnitRect text{0, 0, 100, 20};
  const std::vector<Case> cases = {
      {0, {{0, 0, 101, 21}, {0, 0}}},     // unturned: the text rectangle, the origin at its corner
      {90, {{0, 0, 21, 101}, {0, 100}}},  // 20 wide and 100 high, starting at the bottom left (0, w)
      {180, {{0, 0, 101, 21}, {100, 20}}},
      {270, {{0, 0, 21, 101}, {20, 0}}},
  };
  for (const Case& c : cases) {
    const RotatedBounds bounds = CalcClientRect(text, c.angle);
    EXPECT_EQ(bounds.origin, c.expected.origin) << c.angle;
    EXPECT_NEAR(bounds.box.Width(), c.expected.box.Width(), 1) << c.angle;
    EXPECT_NEAR(bounds.box.Height(), c.expected.box.Height(), 1) << c.angle;
    EXPECT_EQ(bounds.box.left, 0);
    EXPECT_EQ(bounds.box.top, 0);
  }
  const RotatedBounds at30 = CalcClientRect(text, 30);
  EXPECT_EQ(at30.origin, (UnitPoint{0, 50})) << "w sin 30";
  EXPECT_EQ(at30.box.Width(), 97) << "trunc(w cos 30 + h sin 30) + 1";
}

TEST(RotatedText, CommandsCarryTheAngleAndTheStartOfTheText) {
  RotatedLabelDesign label;
  label.caption = "Presence";
  label.font = {"Arial", 10};
  label.angleDegrees = 90;
  const ReportRect frame{10000, 20000, 5000, 5000};
  const RotatedLabelCommands drawn = RotatedLabelDrawCommands(label, frame);
  ASSERT_EQ(drawn.commands.size(), 2u);
  const auto& fill = std::get<ShapeCommand>(drawn.commands[0]);
  const auto& text = std::get<TextCommand>(drawn.commands[1]);
  EXPECT_EQ(text.rotationDegrees, 90);
  EXPECT_FALSE(text.exported);
  EXPECT_EQ(text.text, "Presence");
  // Turned a quarter, the text runs upwards from the box's bottom left.
  EXPECT_EQ(text.frame.left, frame.left);
  EXPECT_EQ(text.frame.top, frame.top + text.frame.width);
  EXPECT_GT(text.frame.width, 10000) << "8 letters at 10 pt";
  EXPECT_EQ(fill.frame.left, frame.left);
  EXPECT_NEAR(fill.frame.height, text.frame.width, 1);
  EXPECT_NEAR(fill.frame.width, text.frame.height, 1);
  EXPECT_EQ(drawn.box.width, fill.frame.width) << "auto-size takes the turned box";
  ASSERT_FALSE(text.runs.empty());
  EXPECT_EQ(text.runs.front().origin.x, text.frame.left);

  label.autoSize = false;
  label.transparent = true;
  const RotatedLabelCommands fixed = RotatedLabelDrawCommands(label, frame);
  EXPECT_EQ(fixed.box, frame) << "without auto-size the designed size stays";
  ASSERT_EQ(fixed.commands.size(), 1u) << "transparent: no fill";
}

TEST(RotatedText, OnlyScalableFontsDraw) {
  EXPECT_TRUE(CheckTTFont("Arial"));
  EXPECT_TRUE(CheckTTFont("DejaVu Sans"));
}

// The turned text drawn through a painter lies inside its turned box.
TEST(RotatedText, DrawnTurnedItStaysInItsBox) {
  RotatedLabelDesign label;
  label.caption = "HEADING";
  label.font = {"Arial", 12, true};
  label.angleDegrees = 90;
  label.transparent = true;
  const RotatedLabelCommands drawn = RotatedLabelDrawCommands(label, {0, 0, 0, 0});
  const auto& text = std::get<TextCommand>(drawn.commands.back());
  QImage picture(200, 400, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    const double scale = 0.01;  // 100 µm a pixel
    painter.scale(scale, scale);
    painter.translate(text.frame.left, text.frame.top);
    painter.rotate(-text.rotationDegrees);
    painter.translate(-text.frame.left, -text.frame.top);
    DrawTextRuns(painter, text.runs);
  }
  int inkLeft = 200, inkRight = -1, inkTop = 400, inkBottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) {
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
  ASSERT_GE(inkRight, 0) << "something drawn";
  EXPECT_GT(inkBottom - inkTop, inkRight - inkLeft) << "upright text turned: taller than wide";
  EXPECT_LE(inkBottom, drawn.box.height / 100 + 1);
  EXPECT_LE(inkRight, drawn.box.width / 100 + 1);
}

}  // namespace
}  // namespace kelm::reports
