#pragma once
// The checks a report run makes on its destination before it writes: is
// there a printer to print through, and may the output file be written
// (replacing an existing one only when the operator agrees). The printers
// are given as a plain list, filled by the window layer from the system's
// printers, so that these rules run and are tested without a display.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output_channel.h"

namespace kelm {

// The printers the system lists, and its default printer (empty: none).
struct TPrinterList {
  std::vector<std::string> names;
  std::string defaultName;
  bool listFailed = false;  // the list could not be read

  bool Installed(std::string_view name) const;
  bool Empty() const { return names.empty(); }
};

// Shown when no printer can be named.
inline constexpr const char* kNoDefaultPrinter = "< no default printer >";

// The printer a run prints through: the form's printer when one is chosen
// and still installed (empty when it is no longer installed), else the
// system's default printer; "< no default printer >" (translated) when there
// is no printer at all or no default.
std::string CurrentPrinterName(const TPrinterList& printers, std::string_view formPrinter);

// Whether the printer channel can print: false, with the translated reason in
// `message`, when there is no printer, no default and none chosen, or the
// chosen one is not installed. Asked for the printer channel only: files are
// written without a printer.
bool PrinterFound(const TPrinterList& printers, std::string_view formPrinter, std::string& message);

// The answer to a yes/no question (No by default).
using TAskYesNo = std::function<bool(const std::string& question)>;

// Whether the report may be written to `file`. The XML channel with an
// external command removes an earlier file and goes on; a missing file goes
// on; an existing one is replaced only when overwrite questions are off or
// the operator answers Yes. Files are written to a temporary file and renamed
// over the target, so a file another program holds open is no obstacle.
bool CheckOnFileToWriteTo(TpOutputChannel channel, const std::string& file, bool xmlWithCommand,
                          bool warnOnFileOverwriting, const TAskYesNo& ask);

}  // namespace kelm
