#pragma once
// The PDF file device: each page drawn on a PDF page of its own size, every
// font embedded, the text kept as text (a reader finds and copies it).
#include <filesystem>
#include <memory>

#include "reports/engine/report_device.h"

namespace kelm::reports {

class PdfDevice : public ReportDevice {
 public:
  explicit PdfDevice(std::filesystem::path target);
  ~PdfDevice() override;

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;

 private:
  struct Output;
  std::filesystem::path target_;
  std::unique_ptr<Output> out_;
};

}  // namespace kelm::reports
