#pragma once
// The devices that write their file as the pages come (HTML, RTF, plain
// text, XML): a stream on a temporary file beside the target, put in place
// when the run finishes; a failed or cancelled run leaves the old file.
#include <filesystem>
#include <fstream>
#include <memory>

#include "reports/engine/report_device.h"

namespace kelm::reports {

class ReplacingFile;

class StreamFileDevice : public ReportDevice {
 public:
  explicit StreamFileDevice(std::filesystem::path target);
  ~StreamFileDevice() override;

  bool Start(const ReportDocumentInfo& info, std::string& error) override;
  bool AddPage(const ReportPage& page, std::string& error) override;
  bool Finish(std::string& error) override;
  void Abort() override;
  bool DrawsTextRuns() const override { return false; }  // writes each text whole

 protected:
  // Each returns false with `error` when the content cannot be made; write
  // failures of the stream are found by the base.
  virtual bool WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& error) = 0;
  virtual bool WritePage(std::ostream& out, const ReportPage& page, std::string& error) = 0;
  virtual bool WriteEnd(std::ostream& out, std::string& error) = 0;
  const std::filesystem::path& Target() const { return target_; }

 private:
  bool Failed(std::string& error);
  std::filesystem::path target_;
  std::unique_ptr<ReplacingFile> file_;
  std::ofstream out_;
};

}  // namespace kelm::reports
