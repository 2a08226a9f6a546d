#pragma once
// The device each file channel writes its report with: text, comma-separated,
// spreadsheet (.xlsx), word processor (RTF), HTML and PDF. The preview,
// printer, e-mail and XML channels have their own ways (the preview window,
// the printer set up by the form, a PDF attached to a mail, the report's own
// XML writer).
#include <filesystem>
#include <memory>

#include "reports/output_channel.h"

namespace kelm::reports {

class ReportDevice;

// The device writing `file` for a file channel; nullptr for other channels.
std::unique_ptr<ReportDevice> CreateFileChannelDevice(TpOutputChannel channel, const std::filesystem::path& file);

}  // namespace kelm::reports
