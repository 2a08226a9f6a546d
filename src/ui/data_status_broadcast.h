#pragma once
// How the controls of one form agree on the state of the data they edit:
// messages broadcast through the form's control tree, the worst data status
// of its editors collected, and the control at fault shown.
#include <QEvent>
#include <string>

#include "data/data_status.h"
#include "data/private_messages.h"

class QObject;
class QWidget;

namespace kelm {

// The data-set state of the platform the message carries.
enum class TTableState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct TDataStatusMsg {
  PrivateMessage Msg = PrivateMessage::PMGetDataStatus;
  QObject* ByComponent = nullptr;
  QWidget* OnForm = nullptr;
  int RespondedTo = 0;
  TTableState TableState = TTableState::dsInactive;
  TChangeContext ChangedBy;
  TDataStatus DataStatus = dsAllFine;
  QWidget* BadControl = nullptr;
  std::string ErrMsg;
};

// The event a control receives for a data-status message; it answers by
// setting RespondedTo (and, for PM_GETDATASTATUS, its status, text and itself
// as bad control).
class DataStatusEvent : public QEvent {
 public:
  explicit DataStatusEvent(TDataStatusMsg& record) : QEvent(static_cast<QEvent::Type>(record.Msg)), Record(record) {}
  TDataStatusMsg& Record;
};

// The record an event carries, or null for an event of another kind (the
// message numbers are shared with plain private messages).
inline TDataStatusMsg* DataStatusRecord(QEvent* event) {
  auto* status = dynamic_cast<DataStatusEvent*>(event);
  return status ? &status->Record : nullptr;
}

// A fresh record from a component through its form (which must exist).
void NewDataStatusMsg(QObject* component, PrivateMessage message, TDataStatusMsg& record);
// Raises "PMessage broadcast, nil Sender" (program fault) for a record without sender.
void CheckNilSender(const TDataStatusMsg& record);
// Every control under the form, depth first, each before its children, then the form.
void BroadcastTree(QWidget* form, TDataStatusMsg& record);
void BroadcastAllFormControls(TDataStatusMsg& record);
void SetControlsDataStatus(const TDataStatusMsg& record);
// Answers whether any control responded.
bool NotifyAllFormControls(QObject* component, PrivateMessage message);
// Collects the worst status of the form's enabled controls.
void GetControlsDataStatus(QObject* component, TDataStatusMsg& record);
// Brings the bad control into view (its pages activated), focuses it when
// asked, and tells it to show its problem.
void BadControlShowProblem(QObject* sender, const TDataStatusMsg& record, bool setFocus);

}  // namespace kelm
