#include "ui/form_modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <memory>

#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "ui/form_notice.h"
#include "ui/main_window_host.h"
#include "ui/qt_text.h"

namespace kelm {

TpFormDialog::TpFormDialog(TpCustomForm* form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName("FormDialog");
  if (auto* modal = dynamic_cast<TpFormModal*>(form)) setWindowFlags(modal->FrameFlags());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const QSize size = form->size();
  layout->addWidget(form);
  setWindowTitle(form->windowTitle());
  resize(size);
  form->SetFrame(this);
}

TpFormDialog* TpFormDialog::Host(TpCustomForm* form, QWidget* parent) { return new TpFormDialog(form, parent); }

void TpFormDialog::closeEvent(QCloseEvent* event) {
  // The form decides (a running process keeps its window).
  if (!form_->close()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

TpFormModal::TpFormModal(QWidget* parent) : TpCustomForm(parent) { resize(702, 238); }

void TpFormModal::SetModalResult(int result) {
  if (auto* dialog = qobject_cast<QDialog*>(Frame()); dialog && dialog != static_cast<QWidget*>(this))
    dialog->done(result);
}

int TpFormModal::ShowAndFree(TpFormModal* form, const std::string& usingCaption, bool cancelOnShowError) {
  std::unique_ptr<TpFormDialog> dialog;
  int result = mrCancel;
  try {
    form->AfterConstruction();
    dialog.reset(TpFormDialog::Host(form, TpMainWindowHost::Instance()));
    std::string refusal;
    if (form->NecessaryLocksObtained(refusal)) {
      if (!usingCaption.empty()) form->setWindowTitle(ToQString(usingCaption));
      form->SetIsModalForm(true);
      QApplication::setOverrideCursor(Qt::ArrowCursor);  // the hourglass is not the dialog's
      try {
        result = dialog->exec();
      } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        if (!cancelOnShowError) throw;
        return mrCancel;
      }
      QApplication::restoreOverrideCursor();
      if (result == QDialog::Rejected) result = mrCancel;
    } else {
      FormWarning(refusal.empty() ? XFormat("The form is locked by another operation") : XFormat(refusal));
    }
  } catch (...) {
    if (!dialog) delete form;
    throw;
  }
  return result;
}

int TpFormModal::RunModal(const std::function<TpFormModal*()>& create, const std::optional<TFormAccessGuard>& guard,
                          const std::string& usingCaption, bool checkRight) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  if (checkRight && !OperatorMayOpenForm(guard)) {
    FormWarning(XFormat("you don't have the right to access this form"));
    throw TpSilentAbort();
  }
  return ShowAndFree(create(), usingCaption);
}

}  // namespace kelm
