#include "reports/devices/printer_device.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "foundation/multi_language.h"
#include "reports/devices/page_painter.h"

namespace kelm::reports {

namespace {

std::string CannotPrintMessage(const QPrinter& printer) {
  return XFormat("the printer [%s] cannot print the report", {printer.printerName().toStdString()});
}

}  // namespace

struct PrinterDevice::Run {
  ReportDocumentInfo info;
  QPainter painter;
  PagePainter pagePainter;
  std::vector<ReportPage> kept;  // collated copies print at the end
  bool anyPage = false;
};

PrinterDevice::PrinterDevice(QPrinter& printer) : printer_(printer) {}

PrinterDevice::~PrinterDevice() { Abort(); }

void PrinterDevice::SetCopyDescriptions(std::vector<std::string> descriptions) {
  descriptions_ = std::move(descriptions);
}

std::string PrinterDevice::CopyDescription(int copy) const {
  if (copy < static_cast<int>(descriptions_.size())) return descriptions_[static_cast<std::size_t>(copy)];
  return XFormat("copy %d of %d", {copy + 1, run_ ? run_->info.copies : 1});
}

bool PrinterDevice::Start(const ReportDocumentInfo& info, std::string& /*error*/) {
  Abort();
  run_ = std::make_unique<Run>();
  run_->info = info;
  run_->info.copies = std::max(1, info.copies);
  printer_.setDocName(QString::fromStdString(info.title));
  // We render every copy ourselves: the driver prints each page once.
  printer_.setCopyCount(1);
  printer_.setFullPage(true);
  return true;
}

bool PrinterDevice::PrintPage(const ReportPage& page, int copy, std::string& error) {
  Run& r = *run_;
  const QPageSize size(QSizeF(page.width / 1000.0, page.height / 1000.0), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  if (!r.anyPage) {
    printer_.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!r.painter.begin(&printer_)) {
      error = CannotPrintMessage(printer_);
      return false;
    }
    r.anyPage = true;
  } else {
    if (!(printer_.pageLayout().pageSize() == size)) printer_.setPageSize(size);
    if (!printer_.newPage()) {
      error = CannotPrintMessage(printer_);
      return false;
    }
  }
  r.pagePainter.Paint(r.painter, page, CopyDescription(copy));
  return true;
}

bool PrinterDevice::AddPage(const ReportPage& page, std::string& error) {
  if (!run_) return false;
  if (run_->info.copies > 1 && run_->info.collate) {
    run_->kept.push_back(page);
    return true;
  }
  for (int copy = 0; copy < run_->info.copies; ++copy)
    if (!PrintPage(page, copy, error)) return false;
  return true;
}

bool PrinterDevice::Finish(std::string& error) {
  if (!run_) return false;
  for (int copy = 0; copy < run_->info.copies && !run_->kept.empty(); ++copy)
    for (const ReportPage& page : run_->kept)
      if (!PrintPage(page, copy, error)) return false;
  const bool ended = !run_->painter.isActive() || run_->painter.end();
  run_.reset();
  if (!ended) error = CannotPrintMessage(printer_);
  return ended;
}

void PrinterDevice::Abort() {
  if (!run_) return;
  if (run_->painter.isActive()) {
    printer_.abort();
    run_->painter.end();
  }
  run_.reset();
}

}  // namespace kelm::reports
