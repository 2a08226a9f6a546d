#pragma once
// The HTML file: each page a box of the page's size, each item placed in it
// at its place on the page (texts with their font, alignment and direction,
// lines, shapes, pictures inline), so a browser shows and prints the pages
// as the report laid them out.
#include "reports/devices/stream_file_device.h"

namespace kelm::reports {

class HtmlDevice : public StreamFileDevice {
 public:
  using StreamFileDevice::StreamFileDevice;

 protected:
  bool WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& error) override;
  bool WritePage(std::ostream& out, const ReportPage& page, std::string& error) override;
  bool WriteEnd(std::ostream& out, std::string& error) override;
};

}  // namespace kelm::reports
