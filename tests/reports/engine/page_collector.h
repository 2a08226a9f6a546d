#pragma once
// A device that keeps the pages it is given, for the engine's tests.
#include <string>
#include <vector>

#include "reports/engine/report_device.h"

namespace kelm::reports::test {

class PageCollector : public ReportDevice {
 public:
  bool Start(const ReportDocumentInfo& documentInfo, std::string&) override {
    info = documentInfo;
    started = true;
    return true;
  }
  bool AddPage(const ReportPage& page, std::string&) override {
    pages.push_back(page);
    return true;
  }
  bool Finish(std::string&) override {
    finished = true;
    return true;
  }
  void Abort() override { aborted = true; }

  ReportDocumentInfo info;
  std::vector<ReportPage> pages;
  bool started = false, finished = false, aborted = false;
};

}  // namespace kelm::reports::test
