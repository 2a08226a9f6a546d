#pragma once
// The continuous roll (the 75 mm slip printer): a roll has no pages, so the
// pages of a roll run are joined into one page as tall as its content, which
// goes to the device behind (the printer, a PDF file). Each page's content
// follows the previous one's directly; the first page's top margin is kept
// above and below.
#include <vector>

#include "reports/engine/report_device.h"

namespace kelm::reports {

class ContinuousRollDevice : public ReportDevice {
 public:
  // The roll's width (75 mm by default) replaces the pages' width.
  explicit ContinuousRollDevice(ReportDevice& target, Micrometres rollWidth = 75000);

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;
  bool DrawsTextRuns() const override { return target_.DrawsTextRuns(); }

 private:
  ReportDevice& target_;
  Micrometres rollWidth_;
  bool started_ = false;
  ReportPage roll_;
  Micrometres margin_ = 0, cursor_ = 0;
  int pages_ = 0;
};

// The top of the page's highest and the bottom of its lowest command;
// nothing (0, 0) for an empty page.
std::pair<Micrometres, Micrometres> ContentSpan(const ReportPage& page);
// The command moved down by `dy`.
void MoveDown(DrawCommand& command, Micrometres dy);

}  // namespace kelm::reports
