#pragma once
// The print preview window: the preview component over a status bar, named
// after the report ("Print Preview - <report form's title>"). Its device
// receives the run's pages; the window shows modally while they come and
// cannot be closed until the run has ended (its cancel button stops the run
// first and then becomes the close button). The window sees the keys first:
// Escape, the page keys and the keypad zoom; Ctrl with the wheel zooms.
#include <QDialog>
#include <functional>
#include <string>

#include "reports/framework/preview_device.h"

class QLabel;
class QStatusBar;

namespace kelm::reports {

class TpPreview;

class TpPrintPreviewForm : public QDialog {
  Q_OBJECT

 public:
  explicit TpPrintPreviewForm(QWidget* parent = nullptr);
  ~TpPrintPreviewForm() override;

  TpPreview& Preview() const { return *FPreview; }
  // The device the run hands its pages to.
  ReportDevice& Device() { return device_; }
  // The caption names the report form's title; none gives "Print Preview".
  void SetReportCaption(const std::string& reportTitle);
  QString StatusText() const;

  // Shows the window modally, runs `generate` (which hands the pages to
  // `Device()`), then waits until the operator closes the window. The caller
  // chooses the window's state beforehand (the report form opens it maximised
  // at page width).
  int RunPreview(const std::function<void(ReportDevice&)>& generate);

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QStatusBar* FStatusBar = nullptr;
  QLabel* statusPanel_ = nullptr;
  TpPreview* FPreview = nullptr;
  PreviewDevice device_;
  std::string reportTitle_;
};

}  // namespace kelm::reports
