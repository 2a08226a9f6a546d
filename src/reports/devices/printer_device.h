#pragma once
// The printer device: the pages on a printer, each copy rendered by us so that
// a copy mark shows each copy's own description. Uncollated copies print each
// page as it comes (1, 1, 2, 2); collated copies keep the pages and print the
// whole document once per copy at the end (1, 2, 1, 2).
#include <memory>
#include <string>
#include <vector>

#include "reports/engine/report_device.h"

class QPrinter;

namespace kelm::reports {

class PrinterDevice : public ReportDevice {
 public:
  // The printer is set up by the caller (name, output); the device sets the
  // paper of each page and the document name.
  explicit PrinterDevice(QPrinter& printer);
  ~PrinterDevice() override;

  // The description printed by the copy mark of each copy; by default
  // "copy 1 of 2" and so on.
  void SetCopyDescriptions(std::vector<std::string> descriptions);

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;

 private:
  struct Run;
  bool PrintPage(const ReportPage& page, int copy, std::string& error);
  std::string CopyDescription(int copy) const;

  QPrinter& printer_;
  std::vector<std::string> descriptions_;
  std::unique_ptr<Run> run_;
};

}  // namespace kelm::reports
