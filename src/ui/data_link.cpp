#include "ui/data_link.h"

#include <QWidget>

#include "data/custom_table.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "ui/control_services.h"
#include "ui/data_status_broadcast.h"
#include "ui/qt_text.h"

namespace kelm {

TpDataSource::TpDataSource(TpCustomTable* table, QObject* parent) : QObject(parent), table_(table) {}

void TpDataSource::SetDataSet(TpCustomTable* table) {
  table_ = table;
  emit ActiveChanged();
}

bool TpDataSource::IsActive() const { return table_ != nullptr && table_->Active(); }
void TpDataSource::NotifyRecordChange() { emit RecordChanged(-1); }
void TpDataSource::NotifyFieldChange(int fieldNo) { emit RecordChanged(fieldNo); }
void TpDataSource::NotifyStateChange() {
  emit StateChanged();
  UpdateFormDataStatus();
}

void TpDataSource::UpdateFormDataStatus() {
  if (!SystemExists() || table_ == nullptr || !table_->Active()) return;
  // The window that holds the source shows whether its record is being
  // changed (any state but browse) and whether it is a new one.
  QWidget* holder = nullptr;
  for (QObject* owner = parent(); owner != nullptr && holder == nullptr; owner = owner->parent())
    holder = qobject_cast<QWidget*>(owner);
  if (holder == nullptr) return;
  const TableState state = table_->State();
  TDataStatusMsg record;
  GetControlsDataStatus(holder, record);
  if (state == TableState::Browse)
    record.ChangedBy.Action = NonUserChange;
  else if (record.ChangedBy.Action < ChangeByControl)
    record.ChangedBy.Action = ChangeByControl;
  record.ChangedBy.Insert = state == TableState::Insert;
  SetControlsDataStatus(record);
}
void TpDataSource::NotifyActiveChange() { emit ActiveChanged(); }

TpDataLink::TpDataLink(QWidget* ownerControl, TpDataAwareMode mode)
    : QObject(ownerControl), owner_(ownerControl), mode_(mode) {}

void TpDataLink::SetDataSource(TpDataSource* source) {
  if (source == source_) return;
  if (source_ != nullptr) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  if (source_ != nullptr) {
    connect(source_, &TpDataSource::RecordChanged, this, [this](int f) {
      if (!Ignored()) RecordChanged(f);
    });
    connect(source_, &TpDataSource::StateChanged, this, [this] {
      if (!Ignored()) StateChanged();
    });
    connect(source_, &TpDataSource::ActiveChanged, this, [this] {
      if (!Ignored()) ActiveChanged();
    });
    connect(source_, &QObject::destroyed, this, [this] {
      source_ = nullptr;
      SetField(-1);
    });
  }
  ActiveChanged();
}

TpCustomTable* TpDataLink::DataSet() const { return source_ != nullptr ? source_->DataSet() : nullptr; }
bool TpDataLink::Active() const { return source_ != nullptr && source_->IsActive(); }

// Events before the system object exists, or after it is gone, are not for us.
bool TpDataLink::Ignored() const { return !SystemExists(); }

void TpDataLink::SetFieldName(const std::string& name) {
  if (!name.empty() && mode_ != damDataSourceAndField)
    throw TpExceptionProgram(Format("assigning field %s to no-field control", {name}));
  if (name == fieldName_) return;
  fieldName_ = name;
  UpdateField();
}

void TpDataLink::UpdateField() {
  if (Active() && !fieldName_.empty()) {
    const int fieldNo = DataSet()->FieldPropsIndex(fieldName_);
    if (fieldNo < 0) {
      const std::string owner = owner_ != nullptr ? FromQString(owner_->objectName()) : std::string();
      throw TpExceptionRuntime(owner.empty() ? Format("Field '%s' not found", {fieldName_})
                                             : Format("%s: Field '%s' not found", {owner, fieldName_}));
    }
    SetField(fieldNo);
  } else {
    SetField(-1);
  }
}

void TpDataLink::SetField(int fieldNo) {
  if (fieldNo == field_) return;
  field_ = fieldNo;
  EditingChanged();
  RecordChanged(-1);
}

void TpDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange();
}

bool TpDataLink::CanModify() const {
  if (readOnly_) return false;
  if (mode_ == damDataSourceOnly) return true;
  return field_ >= 0 && Active() && !DataSet()->FieldPropsPtr(field_).Calculated;
}

bool TpDataLink::Edit() {
  if (!CanModify()) return false;
  if (DataSet()->State() == TableState::Browse) DataSet()->Edit();
  // Another control may have put the record in edit without this link
  // hearing of it: the table's state decides, not what the link last saw.
  EditingChanged();
  return editing_;
}

void TpDataLink::EditingChanged() {
  const bool editing = Active() && (DataSet()->State() == TableState::Edit ||
                                    DataSet()->State() == TableState::Insert);
  SetEditing(editing && CanModify());
}

void TpDataLink::SetEditing(bool value) {
  if (value == editing_) return;
  editing_ = value;
  modified_ = false;
  if (OnEditingChange) OnEditingChange();
}

void TpDataLink::StateChanged() {
  EditingChanged();
  if (Active() && field_ >= 0)
    if (auto* receiver = dynamic_cast<FieldPropsReceiver*>(owner_)) receiver->GetPropsFromField(*DataSet(), field_);
}

void TpDataLink::RecordChanged(int fieldNo) {
  if (fieldNo >= 0 && fieldNo != field_) return;
  if (OnDataChange) OnDataChange();
  modified_ = false;
}

void TpDataLink::UpdateData() {
  if (modified_ && (mode_ == damDataSourceOnly || field_ >= 0) && OnUpdateData) OnUpdateData();
  modified_ = false;
}

bool TpDataLink::IsDataAware() const {
  return source_ != nullptr && (mode_ == damDataSourceOnly || field_ >= 0);
}

bool TpDataLink::FocusControl(int fieldNo) {
  if (fieldNo < 0 || fieldNo != field_ || owner_ == nullptr || !owner_->isEnabled() || !owner_->isVisible())
    return false;
  owner_->setFocus();
  return true;
}

}  // namespace kelm
