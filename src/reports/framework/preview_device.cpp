#include "reports/framework/preview_device.h"

#include <QCoreApplication>

#include "foundation/multi_language.h"
#include "reports/framework/preview_panel.h"

namespace kelm::reports {

namespace {

bool Refused(const TpPreview& preview, std::string& error) {
  if (!preview.CancelRequested()) return false;
  error = XFormat("The report was cancelled");
  return true;
}

}  // namespace

bool PreviewDevice::Start(const ReportDocumentInfo& info, std::string& error) {
  (void)error;
  preview_.StartDocument(info);
  QCoreApplication::processEvents();
  return true;
}

bool PreviewDevice::AddPage(const ReportPage& page, std::string& error) {
  if (Refused(preview_, error)) return false;
  preview_.AddPage(page);
  // The window shows the page and answers the operator before the next one.
  QCoreApplication::processEvents();
  return !Refused(preview_, error);
}

bool PreviewDevice::Finish(std::string& error) {
  if (Refused(preview_, error)) {
    preview_.AbortDocument();
    return false;
  }
  preview_.FinishDocument();
  return true;
}

void PreviewDevice::Abort() { preview_.AbortDocument(); }

}  // namespace kelm::reports
