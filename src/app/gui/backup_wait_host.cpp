#include "app/gui/backup_wait_host.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/gui/main_form_dialogs.h"
#include "foundation/multi_language.h"
#include "ui/qt_text.h"

namespace kelm {

struct BackupWaitHost::Window {
  QDialog dialog;
  QProgressBar* bar = nullptr;
};

BackupWaitHost::BackupWaitHost(QWidget* owner) : owner_(owner) {}
BackupWaitHost::~BackupWaitHost() { EndWait(); }

bool BackupWaitHost::AskYesNo(std::string_view question) { return AskYesNoQuestion(std::string(question)); }

void BackupWaitHost::ShowError(std::string_view message) { ShowWarning(std::string(message), std::nullopt); }

void BackupWaitHost::BeginWait(const std::vector<std::string>& lines) {
  wait_ = std::make_unique<Window>();
  wait_->dialog.setParent(owner_, Qt::Dialog | Qt::FramelessWindowHint);
  wait_->dialog.setObjectName("BackupWaitWindow");
  auto* layout = new QVBoxLayout(&wait_->dialog);
  for (const std::string& line : lines) layout->addWidget(new QLabel(ToQString(XFormat(line)), &wait_->dialog));
  wait_->bar = new QProgressBar(&wait_->dialog);
  wait_->bar->setRange(0, 100);
  layout->addWidget(wait_->bar);
  wait_->dialog.setModal(true);
  wait_->dialog.show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void BackupWaitHost::Progress(std::string_view, int percent) {
  if (!wait_) return;
  wait_->bar->setValue(percent);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BackupWaitHost::EndWait() {
  if (!wait_) return;
  QApplication::restoreOverrideCursor();
  wait_->dialog.hide();
  wait_.reset();
}

}  // namespace kelm
