#pragma once
// A generated report is a list of pages of drawing commands, in thousandths
// of a millimetre from the top left corner of the sheet. The engine lays out
// every text once (lines, runs and their places are decided here), so the
// preview, the printer, PDF and the file exports all show the same lines.
// Commands keep what the exports need besides the picture: the item's frame,
// its whole text, its alignment and, for amounts, the number itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QImage;

namespace kelm::reports {

using Micrometres = std::int32_t;  // thousandths of a millimetre

struct ReportRect {
  Micrometres left = 0, top = 0, width = 0, height = 0;
  Micrometres Right() const { return left + width; }
  Micrometres Bottom() const { return top + height; }
  friend bool operator==(const ReportRect&, const ReportRect&) = default;
};

struct ReportPoint {
  Micrometres x = 0, y = 0;
  friend bool operator==(const ReportPoint&, const ReportPoint&) = default;
};

// 0xAARRGGBB; alpha 0 is transparent.
using ReportColour = std::uint32_t;
constexpr ReportColour kReportBlack = 0xFF000000u;
constexpr ReportColour kReportWhite = 0xFFFFFFFFu;
constexpr ReportColour kReportTransparent = 0x00000000u;

struct ReportFont {
  std::string family = "Arial";  // devices map office faces to installed ones
  double pointSize = 10.0;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class TextAlign : std::uint8_t { Left, Right, Centre, Justify };
enum class TextDirection : std::uint8_t { LeftToRight, RightToLeft };

// One run of one laid-out line: a piece of text in one font and direction,
// drawn with its baseline starting at `origin` (for a right-to-left run the
// origin is still the run's left end).
struct TextRun {
  std::string text;  // UTF-8, logical order
  ReportPoint origin;
  Micrometres width = 0;
  ReportFont font;
  ReportColour colour = kReportBlack;
  TextDirection direction = TextDirection::LeftToRight;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A number shown by a text item, for exports that write numbers as numbers.
struct TextNumber {
  double value = 0;  // exact amounts are converted at the last moment
  int decimals = 0;
  friend bool operator==(const TextNumber&, const TextNumber&) = default;
};

// A text item: a label, a memo, a calculated value, a rich text.
struct TextCommand {
  ReportRect frame;   // the item's box on the page
  std::string text;   // the whole text, lines joined by "\n"
  TextAlign align = TextAlign::Left;
  TextDirection direction = TextDirection::LeftToRight;
  ReportFont font;    // the item's font (runs may differ in rich texts)
  ReportColour background = kReportTransparent;
  double rotationDegrees = 0;     // counter-clockwise about the frame's top left
  std::optional<TextNumber> number;
  bool copyMark = false;          // the text is replaced by each copy's description
  bool exported = true;           // false: drawn only (spreadsheet exports skip it)
  std::vector<TextRun> runs;      // laid out: what the drawing devices draw
  friend bool operator==(const TextCommand&, const TextCommand&) = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, None };

struct LineCommand {
  ReportPoint from, to;
  Micrometres penWidth = 100;
  ReportColour colour = kReportBlack;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const LineCommand&, const LineCommand&) = default;
};

enum class ShapeKind : std::uint8_t { Rectangle, RoundRect, Ellipse };

struct ShapeCommand {
  ShapeKind kind = ShapeKind::Rectangle;
  ReportRect frame;
  Micrometres penWidth = 100;
  ReportColour penColour = kReportBlack;
  PenStyle penStyle = PenStyle::Solid;
  ReportColour fill = kReportTransparent;
  friend bool operator==(const ShapeCommand&, const ShapeCommand&) = default;
};

// A picture (an image item, a barcode, a rich text exported as a picture).
struct ImageCommand {
  ReportRect frame;
  std::shared_ptr<const QImage> image;
  bool exported = true;
  bool drawn = true;  // false: for the file exports only (a rich text's picture for spreadsheets)
  friend bool operator==(const ImageCommand&, const ImageCommand&) = default;
};

using DrawCommand = std::variant<TextCommand, LineCommand, ShapeCommand, ImageCommand>;

struct ReportPage {
  int number = 1;  // 1-based, in the whole document
  Micrometres width = 210000, height = 297000;
  std::vector<DrawCommand> commands;  // in drawing order
  friend bool operator==(const ReportPage&, const ReportPage&) = default;
};

// What every device learns before the first page.
struct ReportDocumentInfo {
  std::string title;  // the document name given to printers and files
  TextDirection direction = TextDirection::LeftToRight;
  int copies = 1;
  bool collate = true;
};

}  // namespace kelm::reports
