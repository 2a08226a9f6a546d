#pragma once
// The editor of every date: a thin widget over the date typing rules
// (date_model.h). The operator types day, month and two-digit year over the
// packed pattern, steps by days and weeks, or picks the date in the calendar
// that drops down under it. Limits are relative to the form's working date,
// the system's date range, fixed dates or the company's opening or seal
// date. TGetDate is the free editor (bounded by two other date editors, its
// last value kept per operator on request); TDBGetDate is bound to a date field.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/control_support.h"
#include "ui/editors/custom_get.h"
#include "ui/editors/date_model.h"

namespace kelm {

struct TDigitFieldsEditing;

class TCustomGetDate;

using TValidateDateMethod =
    std::function<void(TCustomGetDate* sender, TpDate& date, TDataStatus& status, std::string& message)>;
using TChangedDateNotifyEvent =
    std::function<void(TCustomGetDate* sender, const TChangeContext& context, TpDate before, TpDate after)>;

class TCustomGetDate : public TCustomGetVoid {
  Q_OBJECT
  // The click and the paste shared with the other digit-field editor.
  friend struct TDigitFieldsEditing;

 public:
  TCustomGetDate(QWidget* parent, TpDataAwareMode mode);

  TDateModel& Model() { return model_; }
  const TDateModel& Model() const { return model_; }

  TpDate DateAsDate() const { return model_.Date(); }
  // The programmatic setter: checked against the limits, then set.
  void UserSetDate(TpDate date);
  void SetDateAsDate(TpDate date) { UserSetDate(date); }
  std::string DateAsSQLDate() const;
  TpDate PreEditDate() const { return model_.PreEditDate(); }
  TpDate FormWorkingDate() const { return model_.FormWorkingDate(); }
  std::string FormattedDate() const { return model_.FormattedDate(); }
  // The calendar's pick: checked (unless the calendar suspended the checks) and set by edit.
  void CalendarSetDate(TpDate date);
  void AddDaysToDate(int days, TDataChangeBy action);

  TDateFormat DateFormat() const { return model_.DateFormat; }
  void SetDateFormat(TDateFormat format);

  TDateMinType MinDateType() const { return model_.MinDateType(); }
  TDateMaxType MaxDateType() const { return model_.MaxDateType(); }
  void SetMinDateType(TDateMinType type);
  void SetMaxDateType(TDateMaxType type);
  TpDate MinAsDate() { return model_.MinAsDate(); }
  TpDate MaxAsDate() { return model_.MaxAsDate(); }
  void SetMinAsDate(TpDate date);
  void SetMaxAsDate(TpDate date);
  std::string MinAsText() { return Date2PackOrEmpty(model_.MinAsDate()); }
  std::string MaxAsText() { return Date2PackOrEmpty(model_.MaxAsDate()); }
  // An unreadable text changes nothing.
  void SetMinAsText(std::string_view text);
  void SetMaxAsText(std::string_view text);
  bool VoidAllowed() const { return model_.VoidAllowed(); }
  void SetVoidAllowed(bool on);
  void SetNotAllowXactionInPastDate();

  TValidateDateMethod OnValidate;
  TChangedDateNotifyEvent OnChangedData;

  void SetCursorPos(int position) override;
  int GetCursorPos() const override { return model_.CursorPos(); }

 protected:
  void CheckControlData() override;
  void SetCheckedData() override;
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void BeforeReleaseDropForm(int modalResult) override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) override;
  bool AcceptsFieldKind(TpDataKind kind) const override;
  void SetHasFocus(bool on) override;
  void PasteFromClipboard() override;
  void CopyToClipboard() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Copies the model's status to the editor's after a check.
  void SyncStatus();
  // Runs a model step with the base's current status, then hands the result back.
  template <class F>
  void Checked(F step);

 private:
  static std::string Date2PackOrEmpty(TpDate date);
  void ShowSelection();

  TDateModel model_;
  TChangeContext pendingContext_ = kChangeByEdit;
  bool contextPending_ = false;
};

class TGetDate : public TCustomGetDate, public KeptStateControl {
  Q_OBJECT
 public:
  explicit TGetDate(QWidget* parent = nullptr);

  // Editors whose dates bound this one; a refused bound is reported in a
  // message box and not kept.
  TGetDate* DateControlMax() const { return controlMax_; }
  TGetDate* DateControlMin() const { return controlMin_; }
  void SetDateControlMax(TGetDate* other);
  void SetDateControlMin(TGetDate* other);

  // The value in the editor's date format; a non-empty text is read as a
  // packed date (an unreadable one changes nothing), an empty one empties
  // the date when empty dates are allowed.
  std::string DateAsText() const { return FormattedDate(); }
  void SetDateAsText(std::string_view text);

  bool SaveValue() const { return saveValue_; }
  void SetSaveValue(bool on) { saveValue_ = on; }
  bool HasSavedValue() const { return hasSavedValue_; }
  void SaveContents() override;
  void RestoreContents() override;
  void Loaded() override;

 private:
  void SetBound(TGetDate*& bound, TGetDate* other, bool isMax);
  KeptStateKey& RegistryKey();

  TGetDate* controlMax_ = nullptr;
  TGetDate* controlMin_ = nullptr;
  bool saveValue_ = false;
  bool hasSavedValue_ = false;
  std::unique_ptr<KeptStateKey> registryKey_;
};

class TDBGetDate : public TCustomGetDate {
  Q_OBJECT
 public:
  explicit TDBGetDate(QWidget* parent = nullptr) : TCustomGetDate(parent, damDataSourceAndField) {}
};

}  // namespace kelm
