// Barcodes encoded by zint: bars filling the item's box with the digits
// under them, or one picture of the item's size; bad data draws nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <variant>

#include "reports/engine/barcode_picture.h"

namespace kelm::reports {
namespace {

TEST(BarcodePicture, BarsFillTheBoxAboveTheirDigits) {
  BarcodeDesign barcode;
  barcode.type = BarcodeType::EAN13;
  barcode.data = "590123412345";  // the check digit is added
  const ReportRect frame{10000, 20000, 40000, 15000};
  const BarcodeCommands drawn = BarcodeDrawCommands(barcode, frame);
  ASSERT_TRUE(drawn.error.empty()) << drawn.error;
  int bars = 0;
  Micrometres left = frame.Right(), right = frame.left, bottom = frame.top;
  const TextCommand* digits = nullptr;
  for (const DrawCommand& command : drawn.commands) {
    if (const auto* bar = std::get_if<ShapeCommand>(&command)) {
      ++bars;
      left = std::min(left, bar->frame.left), right = std::max(right, bar->frame.Right());
      bottom = std::max(bottom, bar->frame.Bottom());
      EXPECT_EQ(bar->fill, kReportBlack);
    } else if (const auto* text = std::get_if<TextCommand>(&command)) {
      digits = text;
    }
  }
  EXPECT_EQ(bars, 30) << "3 guards of 2 and 12 digits of 2 bars";
  EXPECT_GE(left, frame.left);
  EXPECT_LE(right, frame.Right());
  EXPECT_GT(right - left, frame.width * 9 / 10);
  ASSERT_NE(digits, nullptr);
  EXPECT_EQ(digits->text, "5901234123457");
  EXPECT_FALSE(digits->exported);
  EXPECT_LE(bottom, digits->frame.top) << "the bars stop above the digits";
  EXPECT_EQ(digits->frame.Bottom(), frame.Bottom());

  barcode.printHumanReadable = false;
  for (const DrawCommand& command : BarcodeDrawCommands(barcode, frame).commands)
    EXPECT_TRUE(std::holds_alternative<ShapeCommand>(command));
}

TEST(BarcodePicture, APictureTakesTheItemsSize) {
  BarcodeDesign barcode;
  barcode.type = BarcodeType::Code128;
  barcode.data = "INV-000123";
  const ReportRect frame{0, 0, 50800, 12700};  // 2 by 0.5 inches
  const BarcodeCommands drawn = BarcodeDrawCommands(barcode, frame, BarcodeRendering::Picture, 300);
  ASSERT_EQ(drawn.commands.size(), 1u) << drawn.error;
  const auto& picture = std::get<ImageCommand>(drawn.commands[0]);
  EXPECT_EQ(picture.frame, frame);
  EXPECT_EQ(picture.image->width(), 600);
  EXPECT_EQ(picture.image->height(), 150);
  EXPECT_EQ(qGray(picture.image->pixel(0, 10)), 0) << "the start bar";
}

TEST(BarcodePicture, DataTheCodeCannotHoldDrawsNothing) {
  struct Case {
    BarcodeType type;
    const char* data;
    bool drawn;
  };
  for (const Case& c : std::vector<Case>{{BarcodeType::EAN13, "12AB", false},
                                         {BarcodeType::Interleaved2of5, "12-34", false},
                                         {BarcodeType::Code39, "ABC-123", true},
                                         {BarcodeType::QRCode, "KELM 2026", true},
                                         {BarcodeType::Code128, "", false}}) {
    const BarcodeCommands drawn = BarcodeDrawCommands({c.type, c.data}, {0, 0, 30000, 30000});
    EXPECT_EQ(!drawn.commands.empty(), c.drawn) << c.data;
    EXPECT_EQ(drawn.error.empty(), c.drawn || std::string(c.data).empty()) << c.data << ": " << drawn.error;
  }
}

}  // namespace
}  // namespace kelm::reports
