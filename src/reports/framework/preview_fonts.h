#pragma once
// The installed face the preview draws a report font with: the office faces
// reports are designed in are not installed here, so Arial and Tahoma draw
// with Liberation Sans, Courier New with Liberation Mono, and Arabic text
// with DejaVu Sans. Kept in one function so that the devices' shared font
// mapping can take its place.
#include <QFont>
#include <string_view>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// The family name a report font's family draws with.
QString PreviewFontFamily(std::string_view family, bool arabicText);
// True when the text holds Arabic letters.
bool HasArabicLetters(std::string_view utf8);
// The font of a run at a size in pixels (fractions kept) on a device of
// `dotsPerInch`.
QFont PreviewFont(const ReportFont& font, bool arabicText, double pixelSize, double dotsPerInch);

}  // namespace kelm::reports
