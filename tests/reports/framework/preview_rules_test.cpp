#include "reports/framework/preview_rules.h"

#include <gtest/gtest.h>

namespace kelm::reports {
namespace {

TEST(PreviewRules, ZoomButtonsStepByTensWithinTheirBounds) {
  const struct {
    int from, in, out;
  } cases[] = {
      {100, 120, 80}, {95, 100, 90}, {20, 40, 0}, {15, 20, 10}, {10, 30, 0}, {1, 10, 0},
      {0, 20, 0},     {240, 250, 220}, {235, 240, 230}, {250, 250, 230}, {400, 400, 380}, {253, 253, 250},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZoomInStep(c.from), c.in) << "zoom in from " << c.from;
    EXPECT_EQ(ZoomOutStep(c.from), c.out) << "zoom out from " << c.from;
  }
}

TEST(PreviewRules, KeypadStepsByTwentyFiveAndNeverBelowTwentyFive) {
  const struct {
    int from, plus, minus;
  } cases[] = {{40, 65, 25}, {25, 50, 25}, {100, 125, 75}, {10, 35, 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeypadZoomIn(c.from), c.plus) << c.from;
    EXPECT_EQ(KeypadZoomOut(c.from), c.minus) << c.from;
  }
}

TEST(PreviewRules, TypedPageNumbers) {
  const struct {
    const char* typed;
    int current, expected;
  } cases[] = {
      {"-3", 4, 1}, {"2", 4, 2}, {" 5 ", 1, 5}, {"word", 3, 3}, {"0", 3, 3}, {"", 3, 3},
      {"2x", 3, 3}, {"99", 1, 5}, {"99999999999999999999", 2, 2}, {"+4", 1, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(PageFromTypedText(c.typed, c.current, 5), c.expected) << c.typed;
}

TEST(PreviewRules, TypedZooms) {
  const struct {
    const char* typed;
    std::optional<int> expected;
  } cases[] = {
      {"150%", 150}, {"150", 150}, {"%1%0%0%", 100}, {"0", std::nullopt}, {"-5", std::nullopt},
      {"abc", std::nullopt}, {"", std::nullopt}, {"%", std::nullopt}, {"5000", kPreviewMaximumZoom},
  };
  for (const auto& c : cases) EXPECT_EQ(ZoomFromTypedText(c.typed), c.expected) << c.typed;
}

TEST(PreviewRules, FittedZoomsOfAnA4Page) {
  // A4 at 96 dots per inch is about 794 x 1123 pixels at 100 %.
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::PageWidth, 0, 210000, 297000, 794, 300, 96), 100);
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::PageWidth, 0, 210000, 297000, 1588, 300, 96), 200);
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::WholePage, 0, 210000, 297000, 1588, 562, 96), 50);
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::Percentage, 0, 210000, 297000, 10, 10, 96), kPreviewMinimumZoom);
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::Percentage, 130, 210000, 297000, 10, 10, 96), 130);
  EXPECT_EQ(ComputedZoom(PreviewZoomSetting::WholePage, 0, 210000, 297000, 0, 0, 96), kPreviewMinimumZoom);
  EXPECT_TRUE(ZoomNoticeShown(95));
  EXPECT_FALSE(ZoomNoticeShown(100));
}

}  // namespace
}  // namespace kelm::reports
