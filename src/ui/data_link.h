#pragma once
// How data-aware controls follow a table of the table framework. A window
// owns a data source over a table and tells it when the record moved, a
// field changed or the table's state changed; every control's data link on
// that source passes the news to its control.
#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace kelm {

class TpCustomTable;

class TpDataSource : public QObject {
  Q_OBJECT
 public:
  explicit TpDataSource(TpCustomTable* table = nullptr, QObject* parent = nullptr);
  TpCustomTable* DataSet() const { return table_; }
  void SetDataSet(TpCustomTable* table);
  bool IsActive() const;
  // What the window reports after working on the table.
  void NotifyRecordChange();             // another record, or the record reloaded
  void NotifyFieldChange(int fieldNo);   // one field of the record changed
  // Edit, insert, browse; the window holding the source then shows its
  // record as being changed (or inserted) or not.
  void NotifyStateChange();
  void NotifyActiveChange();             // opened or closed

 signals:
  void RecordChanged(int fieldNo);  // -1: the whole record
  void StateChanged();
  void ActiveChanged();

 private:
  void UpdateFormDataStatus();
  TpCustomTable* table_;
};

// A control whose window must learn a bound field's properties when the
// table's state changes.
class FieldPropsReceiver {
 public:
  virtual ~FieldPropsReceiver() = default;
  virtual void GetPropsFromField(TpCustomTable& table, int fieldNo) = 0;
};

enum TpDataAwareMode { damNotDataAware, damDataSourceOnly, damDataSourceAndField };

class TpDataLink : public QObject {
  Q_OBJECT
 public:
  TpDataLink(QWidget* ownerControl, TpDataAwareMode mode);

  TpDataSource* DataSource() const { return source_; }
  void SetDataSource(TpDataSource* source);
  TpCustomTable* DataSet() const;
  bool Active() const;
  const std::string& FieldName() const { return fieldName_; }
  // Raises "assigning field %s to no-field control" on a link that binds no field.
  void SetFieldName(const std::string& name);
  // The bound field's number, -1 when none.
  int Field() const { return field_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  bool CanModify() const;
  bool Editing() const { return editing_; }
  bool HasDataBeenModified() const { return modified_; }
  // Puts the table into edit when the control may change it.
  bool Edit();
  void Modified() { modified_ = true; }
  void Reset() { RecordChanged(-1); }
  void UpdateData();
  bool IsDataAware() const;
  // Focuses the owner when it shows the field asked for.
  bool FocusControl(int fieldNo);

  std::function<void()> OnDataChange;
  std::function<void()> OnEditingChange;
  std::function<void()> OnUpdateData;
  std::function<void()> OnActiveChange;

 private:
  void ActiveChanged();
  void UpdateField();
  void SetField(int fieldNo);
  void EditingChanged();
  void SetEditing(bool value);
  void RecordChanged(int fieldNo);
  void StateChanged();
  bool Ignored() const;

  QWidget* owner_;
  TpDataAwareMode mode_;
  TpDataSource* source_ = nullptr;
  std::string fieldName_;
  int field_ = -1;
  bool editing_ = false;
  bool modified_ = false;
  bool readOnly_ = false;
};

}  // namespace kelm
