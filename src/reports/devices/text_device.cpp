#include "reports/devices/text_device.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kelm::reports {

namespace {

int Cell(Micrometres value, Micrometres size) {
  return static_cast<int>(std::lround(static_cast<double>(value) / static_cast<double>(size)));
}

// One line of a text, as characters (combining marks stay with their letter).
std::vector<QString> Characters(const QString& line) {
  std::vector<QString> out;
  for (qsizetype i = 0; i < line.size();) {
    qsizetype n = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
    QString c = line.mid(i, n);
    i += n;
    while (i < line.size() && line[i].isMark()) c += line[i++];
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace

std::vector<std::string> PageAsTextLines(const ReportPage& page, const TextGrid& grid) {
  const Micrometres charWidth =
      grid.columns > 0 ? std::max<Micrometres>(1, page.width / grid.columns) : std::max<Micrometres>(1, grid.characterWidth);
  const int columns = grid.columns > 0 ? grid.columns : std::max(1, page.width / charWidth);
  const Micrometres lineHeight = std::max<Micrometres>(1, grid.lineHeight);
  std::vector<std::vector<QString>> rows;
  for (const DrawCommand& command : page.commands) {
    const auto* t = std::get_if<TextCommand>(&command);
    // A turned text has no place in a grid of characters.
    if (!t || t->copyMark || t->text.empty() || t->rotationDegrees != 0) continue;
    const QStringList lines = QString::fromStdString(t->text).split(QLatin1Char('\n'));
    const int firstRow = std::max(0, Cell(t->frame.top, lineHeight));
    for (qsizetype k = 0; k < lines.size(); ++k) {
      const std::vector<QString> chars = Characters(lines[k]);
      const int length = static_cast<int>(chars.size());
      int column = Cell(t->frame.left, charWidth);
      if (t->align == TextAlign::Right) column = Cell(t->frame.Right(), charWidth) - length;
      if (t->align == TextAlign::Centre) column = Cell(t->frame.left + t->frame.width / 2, charWidth) - length / 2;
      const auto row = static_cast<std::size_t>(firstRow + k);
      if (rows.size() <= row) rows.resize(row + 1);
      std::vector<QString>& cells = rows[row];
      for (int i = 0; i < length; ++i) {
        const int at = column + i;
        if (at < 0 || at >= columns) continue;
        if (cells.size() <= static_cast<std::size_t>(at)) cells.resize(static_cast<std::size_t>(at) + 1, QStringLiteral(" "));
        cells[static_cast<std::size_t>(at)] = chars[static_cast<std::size_t>(i)];
      }
    }
  }
  std::vector<std::string> out;
  for (const std::vector<QString>& cells : rows) {
    QString line;
    for (const QString& c : cells) line += c;
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    out.push_back(line.toStdString());
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

TextDevice::TextDevice(std::filesystem::path target, TextGrid grid)
    : StreamFileDevice(std::move(target)), grid_(grid) {}

bool TextDevice::WriteStart(std::ostream& /*out*/, const ReportDocumentInfo& /*info*/, std::string& /*error*/) {
  pages_ = 0;
  return true;
}

bool TextDevice::WritePage(std::ostream& out, const ReportPage& page, std::string& /*error*/) {
  if (pages_++ > 0) out << "\f\n";
  for (const std::string& line : PageAsTextLines(page, grid_)) out << line << "\n";
  return true;
}

bool TextDevice::WriteEnd(std::ostream& /*out*/, std::string& /*error*/) { return true; }

}  // namespace kelm::reports
