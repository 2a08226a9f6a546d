#pragma once
// How wide a report is designed and how it fits the paper of the printer it
// goes to. A report is designed for a width (letter portrait, landscape,
// dot-matrix wide, slip roll, or "whatever paper is installed"); before a
// run the width it really needs is set against the chosen printer's sheet:
// a tall sheet turns to landscape when the report is wider than its
// printable width, and a report wider than the sheet is refused with both
// widths named. All measures are thousandths of a millimetre.
#include <functional>
#include <optional>
#include <string>

#include "reports/engine/display_list.h"
#include "reports/engine/report.h"

namespace kelm::reports {

enum TReportWidthType { rwLetterPortrait, rwLetterLandscape, rwDotMatrixWide, rwSlipPrinterRoll, rwAsPerInstalledPaper };

// The design width in tenths of a millimetre (negative: take the installed paper).
int ReportWidthTenths(TReportWidthType type);
// The design width in thousandths of a millimetre.
inline Micrometres ReportWidthAtDesignTime(TReportWidthType type) { return ReportWidthTenths(type) * 100; }
// The text designers offer for the width type.
const char* ReportWidthTypeText(TReportWidthType type);

// The sheet of a printer as its default setup gives it.
struct TPrinterPaper {
  std::string printerName;  // the printer used (the default one when the named one is missing)
  Micrometres width = 210000, height = 297000;
  Micrometres printableWidth = 210000, printableHeight = 297000;
  Orientation orientation = Orientation::Portrait;
};

// The paper of the named printer (empty: the default printer); nothing when
// the system has no printer at all.
using TPrinterPaperSource = std::function<std::optional<TPrinterPaper>(const std::string& printerName)>;
// Installs the source (an empty one: the system's printers); returns the one replaced.
TPrinterPaperSource InstallPrinterPaperSource(TPrinterPaperSource source);
std::optional<TPrinterPaper> PrinterPaper(const std::string& printerName);

// Where the report prints: the sheet's size as it lies, and its orientation.
struct TPaperFit {
  bool fits = true;
  Orientation orientation = Orientation::Portrait;
  Micrometres paperWidth = 0, paperHeight = 0;
  std::string refusal;  // translated, when it does not fit
};

// Fits a report needing `widthNeeded` on `paper`; with `neverRefuse` (a
// spreadsheet export of a wide report) it always fits.
TPaperFit FitReportToPaper(Micrometres widthNeeded, const TPrinterPaper& paper, bool neverRefuse);

}  // namespace kelm::reports
