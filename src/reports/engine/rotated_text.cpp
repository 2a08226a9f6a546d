#include "reports/engine/rotated_text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <cmath>
#include <numbers>

#include "foundation/text_language.h"
#include "reports/engine/report_fonts.h"
#include "reports/engine/rich_text_layout.h"

namespace kelm::reports {

RotatedBounds CalcClientRect(const UnitRect& text, double angleDegrees) {
  const double radians = angleDegrees * std::numbers::pi / 180.0;
  const double w = text.Width(), h = text.Height();
  const double downX = std::sin(radians) * h, downY = std::cos(radians) * h;
  const double alongX = std::cos(radians) * w, alongY = -std::sin(radians) * w;
  double x = text.left, y = text.top;
  UnitRect box{text.left, text.top, text.left, text.top};
  const auto grow = [&] {
    if (x > box.right) box.right = static_cast<int>(std::trunc(x)) + 1;
    if (x < box.left) box.left = static_cast<int>(std::trunc(x));
    if (y > box.bottom) box.bottom = static_cast<int>(std::trunc(y)) + 1;
    if (y < box.top) box.top = static_cast<int>(std::trunc(y));
  };
  x += downX, y += downY, grow();
  x += alongX, y += alongY, grow();
  x -= downX, y -= downY, grow();
  x -= alongX, y -= alongY, grow();
  const int dx = text.left - box.left, dy = text.top - box.top;
  return {{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}, {text.left + dx, text.top + dy}};
}

bool CheckTTFont(std::string_view family) {
  const QFont font(InstalledFamily(std::string(family)));
  const QFontInfo resolved(font);
  return QFontDatabase::isScalable(resolved.family(), resolved.styleName());
}

namespace {

TextDirection CaptionDirection(std::string_view caption) {
  return HasArabicChars(caption) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

RichTextLayout Unturned(const RotatedLabelDesign& label, ReportPoint at) {
  return LayoutRichText(PlainTextDocument(label.caption, label.font, TextAlign::Left, CaptionDirection(label.caption)),
                        at, 0, label.font, label.textColour);
}

}  // namespace

RotatedBounds RotatedCaptionBounds(const RotatedLabelDesign& label) {
  const RichTextLayout unturned = Unturned(label, {0, 0});
  return CalcClientRect({0, 0, unturned.width, unturned.height}, label.angleDegrees);
}

RotatedLabelCommands RotatedLabelDrawCommands(const RotatedLabelDesign& label, const ReportRect& frame) {
  RotatedLabelCommands result;
  result.box = frame;
  const TextDirection direction = CaptionDirection(label.caption);
  const RichTextLayout unturned = Unturned(label, {0, 0});
  const RotatedBounds bounds = CalcClientRect({0, 0, unturned.width, unturned.height}, label.angleDegrees);
  if (label.autoSize) {
    result.box.width = bounds.box.Width();
    result.box.height = bounds.box.Height();
  }
  if (!CheckTTFont(label.font.family)) return result;

  if (!label.transparent) {
    ShapeCommand fill;
    fill.frame = {frame.left, frame.top, bounds.box.Width(), bounds.box.Height()};
    fill.penStyle = PenStyle::None;
    fill.penWidth = 0;
    fill.fill = label.colour;
    result.commands.emplace_back(fill);
  }
  TextCommand text;
  const ReportPoint start{frame.left + bounds.origin.x, frame.top + bounds.origin.y};
  text.frame = {start.x, start.y, unturned.width, unturned.height};
  text.text = std::string(label.caption);
  text.direction = direction;
  text.font = label.font;
  text.rotationDegrees = label.angleDegrees;
  text.exported = false;  // exports have no turned text
  text.runs = Unturned(label, start).runs;
  result.commands.emplace_back(std::move(text));
  return result;
}

}  // namespace kelm::reports
