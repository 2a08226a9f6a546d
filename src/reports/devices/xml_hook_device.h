#pragma once
// The XML channel's device: what a report writes as XML is its own, so the
// device hands the pages to the report's writer, which writes into the
// stream of the XML file; the file is put in place when the run finishes.
#include "reports/devices/stream_file_device.h"

namespace kelm::reports {

class XmlReportWriter {
 public:
  virtual ~XmlReportWriter() = default;
  // Each returns false with `error` in the system's words when it fails.
  virtual bool Begin(std::ostream& out, const ReportDocumentInfo& info, std::string& error) = 0;
  virtual bool Page(std::ostream& out, const ReportPage& page, std::string& error) = 0;
  virtual bool End(std::ostream& out, std::string& error) = 0;
};

class XmlHookDevice : public StreamFileDevice {
 public:
  XmlHookDevice(std::filesystem::path target, XmlReportWriter& writer)
      : StreamFileDevice(std::move(target)), writer_(writer) {}

 protected:
  bool WriteStart(std::ostream& out, const ReportDocumentInfo& info, std::string& error) override {
    return writer_.Begin(out, info, error);
  }
  bool WritePage(std::ostream& out, const ReportPage& page, std::string& error) override {
    return writer_.Page(out, page, error);
  }
  bool WriteEnd(std::ostream& out, std::string& error) override { return writer_.End(out, error); }

 private:
  XmlReportWriter& writer_;
};

}  // namespace kelm::reports
