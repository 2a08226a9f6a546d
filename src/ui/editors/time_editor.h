#pragma once
// The editor of times of day and of durations: a thin widget over the time
// typing rules (time_model.h). The value is a count of seconds, shown and
// typed as hours and minutes (08:30, or 008:30 with three hour digits),
// kept between a minimum and a maximum; the clock drops down from its
// button. TGetTime is the free editor with its limits as texts; TDBGetTime
// is bound to a time field, or to an integer field holding HHMMSS.
#include <functional>
#include <string>
#include <string_view>

#include "ui/editors/custom_get.h"
#include "ui/editors/time_model.h"

namespace kelm {

struct TDigitFieldsEditing;

class TCustomGetTime;

using TValidateTimeMethod =
    std::function<void(TCustomGetTime* sender, TpTime& time, TDataStatus& status, std::string& message)>;
using TChangedTimeNotifyEvent =
    std::function<void(TCustomGetTime* sender, const TChangeContext& context, TpTime before, TpTime after)>;

class TCustomGetTime : public TCustomGetVoid {
  Q_OBJECT
  // The click and the paste shared with the other digit-field editor.
  friend struct TDigitFieldsEditing;

 public:
  TCustomGetTime(QWidget* parent, TpDataAwareMode mode);

  TTimeModel& Model() { return model_; }
  const TTimeModel& Model() const { return model_; }

  TpTime TimeAsTime() const { return model_.Time(); }
  // The programmatic setter: seconds rounded away, checked and clamped.
  void UserSetTime(TpTime time);
  void SetTimeAsTime(TpTime time) { UserSetTime(time); }
  // Hours and minutes ("08:30"); an unreadable text changes nothing and answers false.
  std::string TimeAsText() const { return model_.TimeAsText(); }
  bool SetTimeAsText(std::string_view text);
  std::string FormattedTime() const { return model_.FormattedTime(); }
  // Sets a time by the given action (the clock sets it by edit).
  void SetFTime(TpTime time, TDataChangeBy action);
  void AddMinutes(int minutes, TDataChangeBy action);
  TpTime PreEditTime() const { return model_.PreEditTime(); }

  TTimeType TimeType() const { return model_.TimeType(); }
  void SetTimeType(TTimeType type);
  bool Is3HoursDigits() const { return model_.Is3HoursDigits(); }
  void SetIs3HoursDigits(bool on);
  TpTime MinTime() const { return model_.MinTime(); }
  TpTime MaxTime() const { return model_.MaxTime(); }
  void SetMinTime(TpTime time);
  void SetMaxTime(TpTime time);

  TValidateTimeMethod OnValidate;
  TChangedTimeNotifyEvent OnChangedData;

  void SetCursorPos(int position) override;
  int GetCursorPos() const override { return model_.CursorPos(); }

 protected:
  void CheckControlData() override;
  void SetCheckedData() override;
  void SavePreEdit() override;
  void RestorePreEdit() override;
  void FDataToText() override;
  TCustomGetDropForm* CreateDropForm() override;
  void GetDataFromField(TpCustomTable& table, int fieldNo, const TChangeContext& context) override;
  void SetDataInField(TpCustomTable& table, int fieldNo) override;
  void GetPropsFromFieldProps(TpCustomTable& table, int fieldNo, const TpFieldProps& props) override;
  bool AcceptsFieldKind(TpDataKind kind) const override;
  void SetHasFocus(bool on) override;
  void PasteFromClipboard() override;
  void CopyToClipboard() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  template <class F>
  void Checked(F step);

 private:
  void ShowSelection();

  TTimeModel model_;
  TpDataKind fieldKind_ = db::pdkTime;
  TChangeContext pendingContext_ = kChangeByEdit;
  bool contextPending_ = false;
};

class TGetTime : public TCustomGetTime {
  Q_OBJECT
 public:
  explicit TGetTime(QWidget* parent = nullptr) : TCustomGetTime(parent, damNotDataAware) {}

  std::string MinTimeAsText() const { return Time2Short(MinTime(), 2); }
  void SetMinTimeAsText(std::string_view text);
  // "(no limit)" while the editor has no maximum of its own.
  std::string MaxTimeAsText() const;
  void SetMaxTimeAsText(std::string_view text);
};

class TDBGetTime : public TCustomGetTime {
  Q_OBJECT
 public:
  explicit TDBGetTime(QWidget* parent = nullptr) : TCustomGetTime(parent, damDataSourceAndField) {}
};

}  // namespace kelm
