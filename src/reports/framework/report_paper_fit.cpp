#include "reports/framework/report_paper_fit.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "foundation/amount.h"
#include "foundation/amount_text.h"
#include "foundation/multi_language.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

struct WidthTypeInfo {
  int tenths;
  const char* text;
};
constexpr WidthTypeInfo kWidthTypes[] = {
    {2100, "narrow portrait (8,5\" or 210mm)"},
    {2790, "narrow landscape (11\" or 297mm)"},
    {3550, "dot-matrix wide (13\")"},
    {1000, "slip-printer continuous roll"},
    {-3550, "adjusts to width of available paper"},
};

Micrometres ToMicrometres(qreal millimetres) { return static_cast<Micrometres>(millimetres * 1000.0 + 0.5); }

std::optional<TPrinterPaper> SystemPrinterPaper(const std::string& printerName) {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return std::nullopt;
  QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(printerName));
  if (printerName.empty() || info.isNull()) info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) info = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().first());
  QPrinter printer(info);
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  TPrinterPaper paper;
  paper.printerName = FromQString(info.printerName());
  paper.orientation = layout.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
  // The sheet as it lies in portrait; the orientation says how it is set up.
  const bool landscape = paper.orientation == Orientation::Landscape;
  paper.width = ToMicrometres(landscape ? full.height() : full.width());
  paper.height = ToMicrometres(landscape ? full.width() : full.height());
  paper.printableWidth = ToMicrometres(landscape ? paint.height() : paint.width());
  paper.printableHeight = ToMicrometres(landscape ? paint.width() : paint.height());
  return paper;
}

TPrinterPaperSource& InstalledSource() {
  static TPrinterPaperSource source;
  return source;
}

std::string Millimetres(Micrometres value) {
  return StrAmount(0, TAmount::FromRaw(static_cast<int64_t>(value) * TAmount::kScale / 1000));
}

}  // namespace

int ReportWidthTenths(TReportWidthType type) { return kWidthTypes[type].tenths; }
const char* ReportWidthTypeText(TReportWidthType type) { return kWidthTypes[type].text; }

TPrinterPaperSource InstallPrinterPaperSource(TPrinterPaperSource source) {
  return std::exchange(InstalledSource(), std::move(source));
}

std::optional<TPrinterPaper> PrinterPaper(const std::string& printerName) {
  return InstalledSource() ? InstalledSource()(printerName) : SystemPrinterPaper(printerName);
}

TPaperFit FitReportToPaper(Micrometres widthNeeded, const TPrinterPaper& paper, bool neverRefuse) {
  TPaperFit fit;
  Micrometres width = paper.width, height = paper.height, printable = paper.printableWidth;
  if (paper.orientation == Orientation::Landscape) {
    std::swap(width, height);
    printable = paper.printableHeight;
  }
  fit.paperWidth = width, fit.paperHeight = height;
  fit.orientation = Orientation::Portrait;
  if (width < height && widthNeeded > printable) {
    // A tall sheet too narrow for the report is turned.
    std::swap(fit.paperWidth, fit.paperHeight);
    fit.orientation = Orientation::Landscape;
  }
  if (neverRefuse || widthNeeded <= fit.paperWidth) return fit;
  fit.fits = false;
  fit.refusal = XFormat("your paper is %smm wide, while your report needs %smm width\rthis report does not fit on the selected paper",
                        {Millimetres(fit.paperWidth), Millimetres(widthNeeded)});
  return fit;
}

}  // namespace kelm::reports
