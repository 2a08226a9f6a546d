#pragma once
// Small pieces the file exports share: millimetres as text, colours, the
// picture of an image item as PNG bytes.
#include <string>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// Thousandths of a millimetre as millimetres, at most three decimals, no
// trailing zeros ("12.5", "-3", "0.125").
std::string Millimetres(Micrometres value);
// A number in its shortest form with a decimal point, whatever the locale.
std::string Decimal(double value);
// "#RRGGBB".
std::string HexColour(ReportColour colour);
bool IsVisible(ReportColour colour);
// The image item's picture as a PNG file's bytes (empty without a picture).
std::string PngBytes(const ImageCommand& image);
// The first run's colour, or black.
ReportColour TextColour(const TextCommand& text);

}  // namespace kelm::reports
