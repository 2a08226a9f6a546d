#pragma once
// A barcode item's drawing, encoded by zint: either filled bars (sharp on
// every device, scaled to the item's box) or a picture at the item's size.
// The human-readable digits under a linear code are a text laid out like any
// other. Data a symbology cannot encode gives zint's reason and no drawing;
// an empty value draws nothing.
#include <string>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

enum class BarcodeType { Code128, Code39, EAN13, EAN8, UPCA, Interleaved2of5, Codabar, GS1_128, QRCode };

struct BarcodeDesign {
  BarcodeType type = BarcodeType::Code128;
  std::string data;
  bool printHumanReadable = true;
  ReportColour colour = kReportBlack;
  ReportFont font{"Arial", 8.0};
};

enum class BarcodeRendering { Bars, Picture };

struct BarcodeCommands {
  std::vector<DrawCommand> commands;
  std::string error;  // empty when encoded
};

// The barcode filling `frame`: bars as filled rectangles (and the digits as a
// text) or one picture of about `dpi` dots per inch.
BarcodeCommands BarcodeDrawCommands(const BarcodeDesign& barcode, const ReportRect& frame,
                                    BarcodeRendering rendering = BarcodeRendering::Bars, int dpi = 300);

}  // namespace kelm::reports
