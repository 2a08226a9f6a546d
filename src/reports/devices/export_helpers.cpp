#include "reports/devices/export_helpers.h"

#include <QBuffer>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace kelm::reports {

std::string Millimetres(Micrometres value) {
  std::string s = std::to_string(std::abs(value) / 1000);
  int fraction = std::abs(value) % 1000;
  if (fraction != 0) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", fraction);
    std::string f = digits;
    while (!f.empty() && f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return value < 0 ? "-" + s : s;
}

std::string Decimal(double value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::string HexColour(ReportColour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

bool IsVisible(ReportColour colour) { return (colour >> 24) != 0; }

std::string PngBytes(const ImageCommand& image) {
  if (!image.image || image.image->isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.image->save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

ReportColour TextColour(const TextCommand& text) {
  return text.runs.empty() ? kReportBlack : text.runs.front().colour;
}

}  // namespace kelm::reports
