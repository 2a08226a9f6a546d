#include "reports/framework/report_channel_devices.h"

#include "reports/devices/csv_device.h"
#include "reports/devices/html_device.h"
#include "reports/devices/pdf_device.h"
#include "reports/devices/rtf_device.h"
#include "reports/devices/text_device.h"
#include "reports/devices/xlsx_device.h"

namespace kelm::reports {

std::unique_ptr<ReportDevice> CreateFileChannelDevice(TpOutputChannel channel, const std::filesystem::path& file) {
  switch (channel) {
    case ocTextfile: return std::make_unique<TextDevice>(file);
    case ocCommaSep: return std::make_unique<CsvDevice>(file);
    case ocXLS: return std::make_unique<XlsxDevice>(SpreadsheetFileName(file));
    case ocRTF: return std::make_unique<RtfDevice>(file);
    case ocHTML: return std::make_unique<HtmlDevice>(file);
    case ocPDF: return std::make_unique<PdfDevice>(file);
    default: return nullptr;
  }
}

}  // namespace kelm::reports
