#include "ui/main_window_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "ui/custom_form.h"
#include "ui/form_events.h"
#include "ui/mdi_image.h"
#include "ui/task_bar.h"

namespace kelm {
namespace {
TpMainWindowHost* g_instance = nullptr;
}

TpMainWindowHost::TpMainWindowHost(QWidget* parent) : QMainWindow(parent) {
  setObjectName("KELMmainForm");
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MdiArea");
  setCentralWidget(mdiArea_);
  auto* panel = new QToolBar(this);
  panel->setObjectName("TaskBarPanel");
  panel->setMovable(false);
  taskBar_ = new TpTaskBar(panel);
  taskBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  panel->addWidget(taskBar_);
  addToolBar(Qt::TopToolBarArea, panel);
  mdiImage_ = new TpMDIimage(this);
  mdiImage_->Attach();
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    if (sub) taskBar_->FormActivated(sub->widget());
  });
  g_instance = this;
}

TpMainWindowHost::~TpMainWindowHost() {
  if (g_instance == this) g_instance = nullptr;
  // Child forms go before the task bar they are listed on.
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) delete sub;
}

TpMainWindowHost* TpMainWindowHost::Instance() { return g_instance; }

QMdiSubWindow* TpMainWindowHost::AddChildForm(TpCustomForm* form) {
  const QSize designed = form->size();
  QMdiSubWindow* sub = mdiArea_->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // A form placed without layouts has no size hint: the window takes its designed size.
  sub->resize(designed.grownBy(sub->contentsMargins()));
  form->SetFrame(sub);
  return sub;
}

void TpMainWindowHost::SaveAllLayouts() {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (sub->widget()) SendFormMessage(sub->widget(), PrivateMessage::PMSaveContents);
}

bool TpMainWindowHost::event(QEvent* event) {
  FormMessageEvent* message =
      event->type() == FormEventType(PrivateMessage::PM_MainFormTaskBar) ? FormMessage(event) : nullptr;
  if (message) {
    message->WParam = reinterpret_cast<intptr_t>(taskBar_);
    message->Result = 1;
    return true;
  }
  return QMainWindow::event(event);
}

}  // namespace kelm
