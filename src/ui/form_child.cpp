#include "ui/form_child.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/multi_language.h"
#include "foundation/program_exceptions.h"
#include "ui/form_modal.h"
#include "ui/form_notice.h"
#include "ui/main_window_host.h"
#include "ui/qt_text.h"
#include "ui/task_bar.h"

namespace kelm {
namespace {

std::vector<TpFormChild*>& Registry() {
  static std::vector<TpFormChild*> forms;
  return forms;
}

// The hourglass while a launch runs, and the launcher's instance values
// cleared on the way out whatever happens.
class LaunchScope {
 public:
  LaunchScope() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFormLaunchInstance();
  }
  ~LaunchScope() {
    ClearFormLaunchInstance();
    QApplication::restoreOverrideCursor();
  }
  LaunchScope(const LaunchScope&) = delete;
  LaunchScope& operator=(const LaunchScope&) = delete;
};

}  // namespace

TpFormChild::TpFormChild(QWidget* parent) : TpCustomForm(parent) {
  Registry().push_back(this);
  resize(304, 202);
}

TpFormChild::~TpFormChild() {
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (onTaskBar_)
    if (TpMainWindowHost* host = TpMainWindowHost::Instance()) host->TaskBar()->RemoveTask(this);
}

std::vector<TpFormChild*> TpFormChild::OpenChildForms() { return Registry(); }

bool TpFormChild::event(QEvent* event) {
  FormMessageEvent* message =
      event->type() == FormEventType(PrivateMessage::PMTaskBarUpdateEnable) ? FormMessage(event) : nullptr;
  if (message) {
    taskBarUpdateDisable_ = message->WParam == 0;
    message->Result = 1;
    return true;
  }
  const bool handled = TpCustomForm::event(event);
  if (event->type() == QEvent::WindowTitleChange && onTaskBar_ && !taskBarUpdateDisable_)
    if (TpMainWindowHost* host = TpMainWindowHost::Instance()) host->TaskBar()->UpdateTask(this, windowTitle());
  return handled;
}

void TpFormChild::Release(TpFormChild* form) {
  if (!form) return;
  QWidget* frame = form->Frame();
  if (frame != form) {
    delete frame;
  } else {
    delete form;
  }
}

void TpFormChild::ShowModally() {
  // A child shown modally leaves the MDI area for a window of its own.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(Frame())) {
    if (sub->mdiArea()) sub->mdiArea()->removeSubWindow(sub);
    sub->setWidget(nullptr);
    sub->deleteLater();
  }
  TpFormDialog* dialog = TpFormDialog::Host(this, TpMainWindowHost::Instance());
  SetIsModalForm(true);
  QApplication::setOverrideCursor(Qt::ArrowCursor);  // the launch's hourglass is not the dialog's
  dialog->exec();
  QApplication::restoreOverrideCursor();
}

TpFormChild* TpFormChild::Launch(const FormClass& formClass, const std::string& usingCaption, bool modal,
                                 TFormOpenCount instanceCount) {
  LaunchScope scope;
  if (!OperatorMayOpenForm(formClass.guard)) {
    FormWarning(XFormat("you don't have the right to access this form"));
    throw TpSilentAbort();
  }

  TpFormChild* result = nullptr;
  TpFormChild* broughtForward = nullptr;
  if (instanceCount == focNewInstance) {
    int highest = 0;
    std::string name;
    for (TpFormChild* form : Registry()) {
      if (!formClass.isOfClass(form) || form->InstanceNumber() <= highest) continue;
      highest = form->InstanceNumber();
      name = form->FormOriginalName().empty() ? FromQString(form->objectName()) : form->FormOriginalName();
    }
    SetFormLaunchInstance(name, highest);
  } else {
    for (TpFormChild* form : Registry()) {
      if (!formClass.isOfClass(form)) continue;
      if (instanceCount == focReuseExisting) {
        result = form;
      } else {
        FormWarning(XFormat("you can only open one \"%s\" form at a time", {FromQString(form->windowTitle())}));
        broughtForward = form;
      }
      break;
    }
  }

  bool isNew = false;
  if (!result && !broughtForward) {
    TpMainWindowHost* host = TpMainWindowHost::Instance();
    if (!host) throw ExceptionRuntime("Main form Task Bar has not yet been created");
    result = formClass.create();
    try {
      result->AfterConstruction();
      if (!modal) {
        host->AddChildForm(result);
        host->TaskBar()->AddTask(result);
        result->onTaskBar_ = true;
      }
    } catch (...) {
      Release(result);
      throw;
    }
    isNew = true;
  }
  if (result && !usingCaption.empty()) result->setWindowTitle(ToQString(usingCaption));

  TpFormChild* shown = result ? result : broughtForward;
  try {
    if (isNew) {
      std::string refusal;
      if (!result->NecessaryLocksObtained(refusal)) {
        Release(result);
        FormWarning(refusal.empty() ? XFormat("The form is locked by another operation") : XFormat(refusal));
        return nullptr;
      }
    }
    QWidget* frame = shown->Frame();
    if (frame->isMinimized()) frame->showNormal();
    if (modal && result) {
      result->ShowModally();
    } else {
      frame->show();
      if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
      frame->raise();
    }
  } catch (...) {
    if (result) Release(result);
    throw;
  }
  return result;
}

}  // namespace kelm
