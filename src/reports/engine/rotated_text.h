#pragma once
// A caption printed at an angle (the rotated label, the plain watermark). The
// box a turned text needs and where the start of the text lies in it are
// worked out from the text's unturned rectangle; the text itself is laid out
// unturned and handed to the devices with its angle, turned about the point
// where it starts.
#include <string_view>
#include <vector>

#include "reports/engine/display_list.h"

namespace kelm::reports {

// A rectangle in whole units (screen pixels for a label's bounds, thousandths
// of a millimetre on a page): right and bottom are exclusive.
struct UnitRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const UnitRect&, const UnitRect&) = default;
};
struct UnitPoint {
  int x = 0, y = 0;
  friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

struct RotatedBounds {
  UnitRect box;     // the turned text's bounding box, its top left at the text rectangle's
  UnitPoint origin; // where the start of the unturned text lies, in the same units
};

// The bounding box of `text` (its unturned rectangle) turned counter-
// clockwise by `angleDegrees`, and the text's origin inside it (CalcClientRect).
// At 90 degrees a text w wide and h high needs a box h wide and w high, and
// starts at its bottom left (0, w).
RotatedBounds CalcClientRect(const UnitRect& text, double angleDegrees);

struct RotatedLabelDesign {
  std::string_view caption;
  ReportFont font;
  double angleDegrees = 0;
  ReportColour colour = kReportWhite;  // the box's fill unless transparent
  ReportColour textColour = kReportBlack;
  bool transparent = false;
  bool autoSize = true;
};

struct RotatedLabelCommands {
  std::vector<DrawCommand> commands;  // the filled box (unless transparent), then the text
  ReportRect box;                     // the label's size: the turned box with auto-size, else its frame
};

// The turned box of a label's caption in its font, and where its text starts.
RotatedBounds RotatedCaptionBounds(const RotatedLabelDesign& label);

// The commands of a rotated label placed at `frame` (its top left; its size
// when auto-size is off). A font the system cannot scale draws nothing.
RotatedLabelCommands RotatedLabelDrawCommands(const RotatedLabelDesign& label, const ReportRect& frame);

// Whether a font of that name is scalable (CheckTTFont): bitmap faces cannot turn.
bool CheckTTFont(std::string_view family);

}  // namespace kelm::reports
