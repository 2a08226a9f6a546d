#pragma once
// The device of a run sent to the screen: it hands each page to the preview
// as soon as it is generated and lets the window work between pages, so that
// page 1 shows at once and the operator can cancel. After a cancel the next
// page is refused, which stops the run.
#include "reports/engine/report_device.h"

namespace kelm::reports {

class TpPreview;

class PreviewDevice : public ReportDevice {
 public:
  explicit PreviewDevice(TpPreview& preview) : preview_(preview) {}

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;

 private:
  TpPreview& preview_;
};

}  // namespace kelm::reports
