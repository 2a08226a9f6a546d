#include "reports/output_channel_checks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/multi_language.h"

namespace kelm {

bool TPrinterList::Installed(std::string_view name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string CurrentPrinterName(const TPrinterList& printers, std::string_view formPrinter) {
  if (printers.Empty() || printers.listFailed) return XFormat(kNoDefaultPrinter);
  if (!formPrinter.empty()) return printers.Installed(formPrinter) ? std::string(formPrinter) : std::string();
  if (printers.defaultName.empty()) return XFormat(kNoDefaultPrinter);
  return printers.defaultName;
}

bool PrinterFound(const TPrinterList& printers, std::string_view formPrinter, std::string& message) {
  message.clear();
  if (printers.Empty()) {
    message = XFormat("no printers are available to print through");
    return false;
  }
  if (formPrinter.empty()) {
    if (!printers.defaultName.empty()) return true;
    message = XFormat("no printer is specified in report router and no default printer exists in windows");
    return false;
  }
  if (printers.Installed(formPrinter)) return true;
  message = XFormat("the printer specified in the report router [%s] is inexistent", {std::string(formPrinter)});
  return false;
}

bool CheckOnFileToWriteTo(TpOutputChannel channel, const std::string& file, bool xmlWithCommand,
                          bool warnOnFileOverwriting, const TAskYesNo& ask) {
  std::error_code ec;
  const std::filesystem::path path(file);
  if (channel == ocXML && xmlWithCommand) {
    std::filesystem::remove(path, ec);
    return true;
  }
  if (!std::filesystem::exists(path, ec)) return true;
  if (!warnOnFileOverwriting) return true;
  return ask && ask(XFormat("File [%s] already exists.\rDo you want to replace it?", {file}));
}

}  // namespace kelm
