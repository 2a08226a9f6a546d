#pragma once
// Where the pages of a run go: the preview, a printer, a file. The engine hands
// a device its pages one by one as they are generated, so the first page shows
// early and a run can stop between pages. A file device writes a temporary
// file and puts it in place only when `Finish` succeeds: a failed or cancelled
// run leaves the previous file as it was.
#include <string>

#include "reports/engine/display_list.h"

namespace kelm::reports {

class ReportDevice {
 public:
  virtual ~ReportDevice() = default;
  // Each returns false with `error` in the system's words when it fails.
  virtual bool Start(const ReportDocumentInfo& info, std::string& error) = 0;
  virtual bool AddPage(const ReportPage& page, std::string& error) = 0;
  virtual bool Finish(std::string& error) = 0;
  // The run stopped (cancelled or failed): drop what was started.
  virtual void Abort() = 0;
  // Whether the device draws the laid-out runs of the texts (the preview, the
  // printer, PDF). Exports that write each text whole (spreadsheets, plain
  // text, HTML, RTF, XML) do not: the engine need not lay out a text for
  // them when its size does not depend on its lines.
  virtual bool DrawsTextRuns() const { return true; }
};

}  // namespace kelm::reports
