#pragma once
// Small hand-made pages for the preview's tests: a heading, a few lines of
// text with amounts, a rule and a framed box, left to right or, for an Arabic
// report, laid out from the right. Runs are measured with the fonts the
// preview draws with, as the engine would lay them out.
#include <QFontMetricsF>
#include <string>
#include <vector>

#include "reports/engine/display_list.h"
#include "reports/engine/report_fonts.h"
#include "ui/qt_text.h"

namespace kelm::test {

inline reports::Micrometres MeasuredWidth(const std::string& text, const reports::ReportFont& font) {
  const QFont f = reports::ToQFont(font);
  return static_cast<reports::Micrometres>(QFontMetricsF(f).horizontalAdvance(ToQString(text)) * 25400.0 / 96.0);
}

// A text item of one line at (left, top), or ending at `left` + `width` for
// a right-to-left one.
inline reports::TextCommand OneLineText(const std::string& text, reports::Micrometres left, reports::Micrometres top,
                                        reports::Micrometres width, double points = 10, bool bold = false,
                                        bool rightToLeft = false) {
  reports::TextCommand item;
  item.frame = {left, top, width, static_cast<reports::Micrometres>(points * 25400 / 72 * 1.3)};
  item.text = text;
  item.font.pointSize = points;
  item.font.bold = bold;
  item.direction = rightToLeft ? reports::TextDirection::RightToLeft : reports::TextDirection::LeftToRight;
  item.align = rightToLeft ? reports::TextAlign::Right : reports::TextAlign::Left;
  reports::TextRun run;
  run.text = text;
  run.font = item.font;
  run.direction = item.direction;
  run.width = std::min(MeasuredWidth(text, item.font), width);
  run.origin = {rightToLeft ? left + width - run.width : left,
                top + static_cast<reports::Micrometres>(points * 25400 / 72)};
  item.runs.push_back(run);
  return item;
}

// A page of a small ledger: heading, one line per entry, a rule, a framed total.
inline reports::ReportPage LedgerPage(int number, const std::string& heading, const std::vector<std::string>& lines,
                                      bool rightToLeft = false) {
  reports::ReportPage page;
  page.number = number;
  const reports::Micrometres left = 15000, width = 180000;
  page.commands.push_back(OneLineText(heading, left, 15000, width, 16, true, rightToLeft));
  reports::Micrometres top = 30000;
  for (const std::string& line : lines) {
    page.commands.push_back(OneLineText(line, left, top, width, 10, false, rightToLeft));
    top += 6000;
  }
  page.commands.push_back(reports::LineCommand{{left, top + 2000}, {left + width, top + 2000}, 300});
  reports::ShapeCommand box;
  box.frame = {rightToLeft ? left : left + width - 60000, top + 5000, 60000, 10000};
  box.fill = 0xFFE0E0E0u;
  page.commands.push_back(box);
  page.commands.push_back(OneLineText(std::to_string(number), left, 280000, width, 8, false, rightToLeft));
  return page;
}

}  // namespace kelm::test
