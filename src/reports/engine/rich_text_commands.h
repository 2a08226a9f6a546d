#pragma once
// The commands of a rich-text item: its text laid out in its several fonts
// (drawn by the preview, the printer and PDF) and, since spreadsheets take a
// rich text as a picture, the same text painted into an image for the file
// exports only. The item's text is RTF, or a plain text read line by line.
#include <string_view>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct RichTextItemCommands {
  TextCommand text;    // exported = false: spreadsheets take the picture
  ImageCommand picture;  // drawn = false: for the file exports only
  Micrometres usedHeight = 0;  // what the laid-out text needs
};

// `frame` is the item's box; lines wrap at its width. `base` is the font of
// text that names none. The picture is painted only when `withPicture`
// (a device that writes texts whole, the spreadsheet, will want it).
RichTextItemCommands RichTextCommands(std::string_view richText, const ReportRect& frame, const ReportFont& base,
                                      ReportColour background = kReportTransparent, bool withPicture = true);

// Dots per inch of the exported picture.
inline constexpr int kRichTextPictureDpi = 150;

}  // namespace kelm::reports
