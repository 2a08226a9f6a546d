#pragma once
// Lays out a text in a frame once, for every device: the lines, and in each
// line the runs of one direction with their places, in thousandths of a
// millimetre from the frame's top left. Arabic is shaped and mixed texts are
// ordered by Qt's text layout; a right-to-left text gives right-to-left runs.
// Also the measure report code uses to size its controls.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

struct TextFrame {
  Micrometres width = 0;
  Micrometres height = 0;  // 0: as high as the text needs
  TextAlign align = TextAlign::Left;
  TextDirection direction = TextDirection::LeftToRight;
  bool wordWrap = false;   // otherwise lines break only at line ends
};

struct LaidOutLine {
  Micrometres top = 0, height = 0;
  std::string text;          // the line's text, without its line end
  std::vector<TextRun> runs; // origins relative to the frame's top left
};

struct LaidOutText {
  std::vector<LaidOutLine> lines;  // the lines that fit the frame's height
  Micrometres height = 0;          // the height the kept lines use
  Micrometres neededHeight = 0;    // the height all lines need
  Micrometres naturalWidth = 0;    // the widest line's text
  bool allFits = true;             // no line was left out
  std::size_t lineCount = 0;       // all lines, kept or not
};

// The direction of a text: that of its first letter with one (left to right
// when none has).
TextDirection DirectionOfText(std::string_view text);

// The text laid out in `frame`; a frame height leaves out the lines below it
// (the first line is always kept).
LaidOutText LayoutText(std::string_view text, const ReportFont& font, ReportColour colour,
                       const TextFrame& frame);

// The text's lines from `first` on, moved up so that line `first` starts at 0.
std::vector<LaidOutLine> LinesFrom(const std::vector<LaidOutLine>& lines, std::size_t first);

// The size a text needs in a font, in thousandths of a millimetre: its width
// (the widest line) and height. With `wordWrap` it is wrapped at `width`.
ReportRect CalcPrintableSize(std::string_view text, const ReportFont& font, Micrometres width,
                             bool wordWrap, TextAlign align = TextAlign::Left);

}  // namespace kelm::reports
