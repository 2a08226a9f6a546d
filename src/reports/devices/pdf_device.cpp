#include "reports/devices/pdf_device.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "reports/devices/page_painter.h"
#include "reports/devices/replacing_file.h"

namespace kelm::reports {

namespace {

// Fine enough that rounding to the device never moves a line visibly.
constexpr int kPdfResolution = 1200;

QPageSize PageSizeOf(const ReportPage& page) {
  return QPageSize(QSizeF(page.width / 1000.0, page.height / 1000.0), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
}

}  // namespace

struct PdfDevice::Output {
  ReplacingFile file;
  QFile stream;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  PagePainter pagePainter;
  int pages = 0;
};

PdfDevice::PdfDevice(std::filesystem::path target) : target_(std::move(target)) {}

PdfDevice::~PdfDevice() { Abort(); }

bool PdfDevice::Start(const ReportDocumentInfo& info, std::string& error) {
  Abort();
  auto out = std::make_unique<Output>();
  if (!out->file.Open(target_, error)) return false;
  out->stream.setFileName(QString::fromStdString(out->file.TemporaryPath().string()));
  if (!out->stream.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error = CannotWriteFileMessage(target_, out->stream.errorString().toStdString());
    return false;
  }
  out->writer = std::make_unique<QPdfWriter>(&out->stream);
  out->writer->setResolution(kPdfResolution);
  out->writer->setTitle(QString::fromStdString(info.title));
  out->writer->setCreator(QStringLiteral("KELM"));
  out->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
  out_ = std::move(out);
  return true;
}

bool PdfDevice::AddPage(const ReportPage& page, std::string& error) {
  if (!out_) {
    error = CannotWriteFileMessage(target_, "not started");
    return false;
  }
  Output& o = *out_;
  const QPageSize size = PageSizeOf(page);
  if (o.pages == 0) {
    o.writer->setPageSize(size);
    if (!o.painter.begin(o.writer.get())) {
      error = CannotWriteFileMessage(target_, o.stream.errorString().toStdString());
      Abort();
      return false;
    }
  } else {
    if (!(o.writer->pageLayout().pageSize() == size)) o.writer->setPageSize(size);
    o.writer->newPage();
  }
  o.pagePainter.Paint(o.painter, page);
  ++o.pages;
  return true;
}

bool PdfDevice::Finish(std::string& error) {
  if (!out_) {
    error = CannotWriteFileMessage(target_, "not started");
    return false;
  }
  Output& o = *out_;
  if (o.pages == 0) {
    // A document without pages still gets one blank page: a PDF has at least one.
    if (!o.painter.begin(o.writer.get())) {
      error = CannotWriteFileMessage(target_, o.stream.errorString().toStdString());
      Abort();
      return false;
    }
  }
  o.painter.end();
  o.writer.reset();
  const bool written = o.stream.error() == QFileDevice::NoError && o.stream.flush();
  const QString cause = o.stream.errorString();
  o.stream.close();
  if (!written) {
    error = CannotWriteFileMessage(target_, cause.toStdString());
    Abort();
    return false;
  }
  const bool placed = o.file.Commit(error);
  out_.reset();
  return placed;
}

void PdfDevice::Abort() {
  if (!out_) return;
  if (out_->painter.isActive()) out_->painter.end();
  out_->writer.reset();
  out_->stream.close();
  out_->file.Discard();
  out_.reset();
}

}  // namespace kelm::reports
