#include "reports/framework/preview_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include "foundation/multi_language.h"
#include "reports/framework/preview_panel.h"
#include "ui/qt_text.h"

namespace kelm::reports {

namespace {

constexpr int kStatusPanelWidth = 275;

TpPreview* MakePreview(QWidget* parent) { return new TpPreview(parent); }

}  // namespace

TpPrintPreviewForm::TpPrintPreviewForm(QWidget* parent)
    : QDialog(parent), FPreview(MakePreview(this)), device_(*FPreview) {
  setObjectName("PrintPreviewForm");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FPreview, 1);
  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName("StatusBar");
  FStatusBar->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(FStatusBar);
  statusPanel_->setObjectName("StatusPanel");
  statusPanel_->setFixedWidth(kStatusPanelWidth);
  FStatusBar->addWidget(statusPanel_);
  FStatusBar->addWidget(FPreview->ZoomNotice());
  layout->addWidget(FStatusBar);
  connect(FPreview, &TpPreview::StatusChanged, statusPanel_, &QLabel::setText);
  connect(FPreview, &TpPreview::CloseRequested, this, [this] { close(); });
  connect(FPreview, &TpPreview::WarningBeep, this, [] { QApplication::beep(); });
  SetReportCaption({});
  resize(900, 700);
}

TpPrintPreviewForm::~TpPrintPreviewForm() = default;

void TpPrintPreviewForm::SetReportCaption(const std::string& reportTitle) {
  reportTitle_ = reportTitle;
  setWindowTitle(ToQString(reportTitle.empty() ? XFormat("Print Preview")
                                               : XFormat("Print Preview - %s", {XFormat(reportTitle)})));
}

QString TpPrintPreviewForm::StatusText() const { return statusPanel_->text(); }

int TpPrintPreviewForm::RunPreview(const std::function<void(ReportDevice&)>& generate) {
  setWindowModality(Qt::ApplicationModal);
  show();
  FPreview->setFocus();
  // A run that neither finished nor aborted its device (or threw) still ends here.
  struct RunEnd {
    TpPreview& preview;
    ~RunEnd() {
      if (preview.Busy()) preview.AbortDocument();
    }
  } runEnd{*FPreview};
  generate(device_);
  if (FPreview->Busy()) FPreview->AbortDocument();
  return exec();
}

void TpPrintPreviewForm::reject() {
  // Not while pages are being generated: the run is stopped first.
  if (FPreview->Busy()) return;
  QDialog::reject();
}

void TpPrintPreviewForm::closeEvent(QCloseEvent* event) {
  if (FPreview->Busy()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TpPrintPreviewForm::keyPressEvent(QKeyEvent* event) {
  if (FPreview->HandleKey(*event)) return;
  QDialog::keyPressEvent(event);
}

void TpPrintPreviewForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    SetReportCaption(reportTitle_);
    FPreview->LanguageChanged();
  }
  QDialog::changeEvent(event);
}

}  // namespace kelm::reports
