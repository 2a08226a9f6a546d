#pragma once
// Lays out a formatted text (paragraphs of runs in several fonts) inside a
// width into the runs every drawing device draws: one run per piece of one
// format on one line, placed at its baseline, Arabic shaped and reordered by
// Qt's text layout. Plain texts of one font (a rotated label, a barcode's
// digits) use the same routine as a document of one run. Lengths are
// thousandths of a millimetre; fonts are measured at a fine resolution so
// that every device sees the same lines.
#include <vector>

#include "foundation/rich_text.h"
#include "reports/engine/display_list.h"

class QPainter;

namespace kelm::reports {

struct RichTextLayout {
  std::vector<TextRun> runs;
  Micrometres width = 0;   // the widest line
  Micrometres height = 0;  // all lines
  friend bool operator==(const RichTextLayout&, const RichTextLayout&) = default;
};

// `base` gives the family and size of runs that name none (RTF's default
// font) and the colour. `topLeft` is where the first line starts; `width` is
// where lines wrap (0: never). A paragraph aligns inside that width.
RichTextLayout LayoutRichText(const TRichTextDocument& document, ReportPoint topLeft, Micrometres width,
                              const ReportFont& base, ReportColour colour = kReportBlack);

// A document of one paragraph holding `text` in `font` (line breaks kept).
TRichTextDocument PlainTextDocument(std::string_view text, const ReportFont& font, TextAlign align,
                                    TextDirection direction);

// Draws laid-out runs on a painter whose units are thousandths of a
// millimetre (the picture of a rich text, a check of a layout).
void DrawTextRuns(QPainter& painter, const std::vector<TextRun>& runs);

}  // namespace kelm::reports
