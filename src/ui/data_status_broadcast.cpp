#include "ui/data_status_broadcast.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "foundation/program_exceptions.h"
#include "ui/component_id.h"
#include "ui/form_events.h"
#include "ui/page_control.h"

namespace kelm {
namespace {

std::vector<QWidget*> ChildControls(QWidget* parent) {
  std::vector<QWidget*> children;
  for (QObject* child : parent->children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) children.push_back(widget);
  return children;
}

void Deliver(QWidget* control, TDataStatusMsg& record) {
  DataStatusEvent event(record);
  QCoreApplication::sendEvent(control, &event);
}

void BroadcastBelow(QWidget* parent, TDataStatusMsg& record) {
  for (QWidget* child : ChildControls(parent)) {
    Deliver(child, record);
    BroadcastBelow(child, record);
  }
}

// A page of a page control: it reports even while another page is shown,
// unless its tab is switched off.
bool IsPage(const QWidget* control) {
  if (auto* page = qobject_cast<const TpTabPage*>(control)) return page->Visible();
  return qobject_cast<const QStackedWidget*>(control->parentWidget());
}

// Makes the page the shown one; false when it cannot be.
bool ActivatePage(QWidget* control) {
  if (auto* page = qobject_cast<TpTabPage*>(control)) {
    if (!page->PageControl()) return false;
    page->PageControl()->SetActivePage(page);
    return page->PageControl()->ActivePage() == page;
  }
  auto* stack = qobject_cast<QStackedWidget*>(control->parentWidget());
  if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
    const int index = tabs->indexOf(control);
    if (index < 0 || !tabs->isTabEnabled(index)) return false;
    tabs->setCurrentIndex(index);
  } else {
    stack->setCurrentWidget(control);
  }
  return stack->currentWidget() == control;
}

void Collect(QWidget* parent, TDataStatusMsg& record) {
  for (QWidget* child : ChildControls(parent)) {
    // A disabled control is never asked, nor are its children.
    if (child->testAttribute(Qt::WA_Disabled)) continue;
    if (!child->isHidden()) {
      TDataStatusMsg copy = record;
      copy.RespondedTo = 0;
      Deliver(child, copy);
      if (copy.RespondedTo != 0) {
        if (copy.DataStatus > record.DataStatus) {
          record.DataStatus = copy.DataStatus;
          record.ErrMsg = copy.ErrMsg;
          record.BadControl = copy.BadControl ? copy.BadControl : child;
        }
        if (copy.ChangedBy.Action > record.ChangedBy.Action) record.ChangedBy = copy.ChangedBy;
        if (record.DataStatus > dsWarning && record.ChangedBy.Action == NonUserChange)
          record.ChangedBy.Action = ChangeByControl;
      }
    }
    // Pages not shown at the moment still report.
    if (!child->isHidden() || IsPage(child)) Collect(child, record);
  }
}

}  // namespace

void NewDataStatusMsg(QObject* component, PrivateMessage message, TDataStatusMsg& record) {
  record = TDataStatusMsg{};
  record.Msg = message;
  record.ByComponent = component;
  record.OnForm = GetParentOwnerForm(component, true);
}

void CheckNilSender(const TDataStatusMsg& record) {
  if (!record.ByComponent) throw ExceptionProgram("PMessage broadcast, nil Sender");
}

void BroadcastTree(QWidget* form, TDataStatusMsg& record) {
  if (!form) return;
  BroadcastBelow(form, record);
  Deliver(form, record);
}

void BroadcastAllFormControls(TDataStatusMsg& record) {
  CheckNilSender(record);
  if (!record.OnForm) record.OnForm = GetParentOwnerForm(record.ByComponent, true);
  record.RespondedTo = 0;
  BroadcastTree(record.OnForm, record);
}

void SetControlsDataStatus(const TDataStatusMsg& record) {
  TDataStatusMsg copy = record;
  copy.Msg = PrivateMessage::PMSetDataStatus;
  BroadcastAllFormControls(copy);
}

bool NotifyAllFormControls(QObject* component, PrivateMessage message) {
  TDataStatusMsg record;
  NewDataStatusMsg(component, message, record);
  BroadcastAllFormControls(record);
  return record.RespondedTo != 0;
}

void GetControlsDataStatus(QObject* component, TDataStatusMsg& record) {
  NewDataStatusMsg(component, PrivateMessage::PMGetDataStatus, record);
  Collect(record.OnForm, record);
}

void BadControlShowProblem(QObject* sender, const TDataStatusMsg& record, bool setFocus) {
  (void)sender;
  QWidget* bad = record.BadControl;
  if (!bad) return;
  if (setFocus && bad->isEnabled()) {
    bool shown = true;
    for (QWidget* control = bad; control && !control->isWindow(); control = control->parentWidget()) {
      const bool page = qobject_cast<TpTabPage*>(control) || qobject_cast<QStackedWidget*>(control->parentWidget());
      if (page && !ActivatePage(control)) shown = false;
    }
    if (shown) bad->setFocus(Qt::OtherFocusReason);
  }
  SendFormMessage(bad, PrivateMessage::PMShowProblem);
}

}  // namespace kelm
