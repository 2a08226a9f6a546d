#pragma once
// The word-processor file (RTF): each page's texts as frames placed on the
// page at their places (font, size, style, colour, alignment, direction;
// a turned text is left out: the format's frames do not turn),
// lines and shapes as drawing objects, pictures as PNG pictures in frames,
// a page break between pages. The font and colour tables are known only when
// every page is in, so the body is kept and the file written at the end.
#include <map>
#include <string>

#include "reports/devices/stream_file_device.h"

namespace kelm::reports {

class RtfDevice : public StreamFileDevice {
 public:
  using StreamFileDevice::StreamFileDevice;

 protected:
  bool WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& error) override;
  bool WritePage(std::ostream& out, const ReportPage& page, std::string& error) override;
  bool WriteEnd(std::ostream& out, std::string& error) override;

 private:
  int FontIndex(const std::string& family);
  int ColourIndex(ReportColour colour);
  void Text(const TextCommand& text);
  void Line(const LineCommand& line);
  void Shape(const ShapeCommand& shape);
  void Image(const ImageCommand& image);

  std::string body_;
  std::map<std::string, int> fonts_;
  std::map<ReportColour, int> colours_;
  std::vector<ReportColour> colourOrder_;
  std::vector<std::string> fontOrder_;
  Micrometres paperWidth_ = 0, paperHeight_ = 0;
  int pages_ = 0;
};

// A text as RTF: control characters escaped, every character beyond ASCII as
// its Unicode control word (UTF-16, with "?" for readers without Unicode).
std::string RtfText(std::string_view utf8);

}  // namespace kelm::reports
