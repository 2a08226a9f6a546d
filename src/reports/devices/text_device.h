#pragma once
// The plain text file: each page becomes lines of fixed-pitch characters.
// Every text item is placed in the character grid at its place on the page
// (left, right or centred in its frame as aligned); lines, shapes,
// pictures and turned texts have no characters and are left out. Pages are separated by a
// form feed. The grid is 10 characters to the inch and 6 lines to the inch,
// or a fixed number of columns across the page (the 40-column slip).
#include "reports/devices/stream_file_device.h"

namespace kelm::reports {

struct TextGrid {
  Micrometres characterWidth = 2540;  // 10 to the inch
  Micrometres lineHeight = 4233;      // 6 to the inch
  int columns = 0;                    // > 0: this many columns across the page width

  static TextGrid Slip40() { return TextGrid{0, 4233, 40}; }
};

class TextDevice : public StreamFileDevice {
 public:
  explicit TextDevice(std::filesystem::path target, TextGrid grid = {});

 protected:
  bool WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& error) override;
  bool WritePage(std::ostream& out, const ReportPage& page, std::string& error) override;
  bool WriteEnd(std::ostream& out, std::string& error) override;

 private:
  TextGrid grid_;
  int pages_ = 0;
};

// The page as lines of text (no trailing blanks, no trailing empty lines).
std::vector<std::string> PageAsTextLines(const ReportPage& page, const TextGrid& grid);

}  // namespace kelm::reports
