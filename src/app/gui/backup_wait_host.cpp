#include "app/gui/backup_wait_host.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/gui/main_form_dialogs.h"
#include "foundation/multi_language.h"
#include "ui/form_progress.h"
#include "ui/gauge.h"
#include "ui/qt_text.h"

namespace kelm {

struct BackupWaitHost::Window {
  std::unique_ptr<TFormWaitMessage> form;
};

BackupWaitHost::BackupWaitHost(QWidget* owner) : owner_(owner) {}
BackupWaitHost::~BackupWaitHost() { EndWait(); }

bool BackupWaitHost::AskYesNo(std::string_view question) { return AskYesNoQuestion(std::string(question)); }

void BackupWaitHost::ShowError(std::string_view message) { ShowWarning(std::string(message), std::nullopt); }

void BackupWaitHost::BeginWait(const std::vector<std::string>& lines) {
  wait_ = std::make_unique<Window>();
  wait_->form = TpFormProgress::CreateShow<TFormWaitMessage>(owner_);
  // Nothing to press while the archive is made: no bottom panel.
  wait_->form->BotomPanel->hide();
  if (!lines.empty()) wait_->form->ExplanationLabel->setText(ToQString(XFormat(lines[0])));
  if (lines.size() > 1) wait_->form->SqlLabel->setText(ToQString(XFormat(lines[1])));
  // Further lines are warnings the operator must read (an archive without a password).
  auto* column = static_cast<QVBoxLayout*>(wait_->form->layout());
  for (std::size_t i = 2; i < lines.size(); ++i) {
    auto* warning = new QLabel(ToQString(XFormat(lines[i])), wait_->form.get());
    warning->setObjectName("BackupWarningLabel");
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignCenter);
    column->insertWidget(static_cast<int>(i), warning);
  }
  if (lines.size() > 2) wait_->form->resize(wait_->form->width(), wait_->form->sizeHint().height());
  wait_->form->ProgressGauge->SetMaxPosition(100);
  wait_->form->ProgressGauge->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void BackupWaitHost::Progress(std::string_view, int percent) {
  if (wait_) wait_->form->SetProgress(percent);
}

void BackupWaitHost::EndWait() {
  if (!wait_) return;
  QApplication::restoreOverrideCursor();
  TpFormProgress::ReleaseAndWaitTillGone(std::move(wait_->form));
  wait_.reset();
}

}  // namespace kelm
