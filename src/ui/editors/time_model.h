#pragma once
// The typing rules of the time editor, without a display. The value is a
// count of seconds shown and edited as hours and minutes on a fixed pattern
// (08:30, or 008:30 with three hour digits); every value loses its seconds,
// rounded to the nearest minute. Digits overwrite the digit under the cursor:
// a first hour digit of 3 or more completes a time of day's hours, a first
// minute digit of 6 or more the minutes. A time of day stays within 23:59, a
// duration within the largest count of its hour digits.
#include <functional>
#include <string>
#include <string_view>

#include "data/data_status.h"
#include "foundation/times.h"
#include "ui/editors/number_model.h"

namespace kelm {

struct TTimeKeyEffect {
  bool Beep = false;
};

class TTimeModel {
 public:
  using TValidateTime = std::function<void(TpTime& time, TDataStatus& status, std::string& message)>;
  using TBeforeChange = std::function<bool(TDataChangeBy action)>;
  using TAfterChange = std::function<void(TDataChangeBy action, TpTime before, TpTime after)>;

  TpTime Time() const { return time_; }
  TpTime PreEditTime() const { return preEditTime_; }
  TpTime CheckedTime() const { return checkedTime_; }

  TTimeType TimeType() const { return timeType_; }
  void SetTimeType(TTimeType type);
  bool Is3HoursDigits() const { return threeDigits_; }
  void SetIs3HoursDigits(bool on) { threeDigits_ = on; }
  int HourDigits() const { return threeDigits_ ? 3 : 2; }

  // Limits: a maximum of 0 means none of its own (23:59, 99:59 or 999:59).
  TpTime MinTime() const { return minTime_; }
  TpTime MaxTime() const;
  TpTime OwnMaxTime() const { return maxTime_; }
  void SetMinTime(TpTime time);
  void SetMaxTime(TpTime time);

  // Check: clamps to the limits with "cannot be prior to %s" or "cannot be past %s".
  TDataStatus DataStatus = dsAllFine;
  std::string ErrorMessage;
  TValidateTime OnValidate;
  TpTime CheckValidTime(TpTime time);
  void CheckControlData();
  void SetCheckedData() { SetFTime(checkedTime_, ChangeByControl); }

  // Value: every new value is checked and clamped as it is set.
  void SetFTime(TpTime time, TDataChangeBy action);
  TBeforeChange BeforeChange;
  TAfterChange AfterChange;
  bool DisableOptimizeOnProgrammaticChange = false;
  void UserSetTime(TpTime time);
  void AddMinutes(int minutes, TDataChangeBy action);
  void SavePreEdit() { preEditTime_ = time_; }
  void RestorePreEdit() { SetFTime(preEditTime_, ChangeByEdit); }
  // Hours and minutes with the editor's hour digits ("08:30").
  std::string TimeAsText() const { return Time2Short(time_, HourDigits()); }
  // A text the time reader refuses answers false and changes nothing.
  bool SetTimeAsText(std::string_view text);

  // Display.
  int VoidDisplayKind = 1;
  std::string VoidDisplayText;
  std::string FormattedTime() const;
  std::string Text(bool hasFocus) const { return hasFocus ? TimeAsText() : FormattedTime(); }
  bool OutOfLimits() const { return time_ < MinTime() || time_ > MaxTime(); }

  // Cursor: 0 hundreds of hours, 1 tens, 2 units, 3 tens of minutes, 4 units, 5 the end.
  int Cursor2Selection(int position) const;
  int Selection2Cursor(int selectionStart) const;
  int CursorPos() const { return Selection2Cursor(selectionStart_); }
  TTextSelection SetCursorPos(int position);
  TTextSelection Selection() const { return {selectionStart_, CursorPos() < 5 ? 1 : 0}; }
  // A click snaps the selection to the digit under it.
  void ClickAt(int selectionStart) { SetCursorPos(Selection2Cursor(selectionStart)); }
  bool FirstKeyPress() const { return firstKeyPress_; }
  void SetFirstKeyPress(bool on) { firstKeyPress_ = on; }

  // Keys. KeyDown answers whether the key was the editor's; inside a data
  // grid Page Up and Page Down are left to the grid.
  bool KeyDown(TEditKey key, bool insideDataGrid);
  TTimeKeyEffect KeyPress(char ch);
  TTimeKeyEffect SetDigit(int digit);
  // The time of day for Insert (the system's clock unless a test sets it).
  std::function<TpTime()> Now;

  bool Paste(std::string_view text, std::string& problem);

 private:
  void CheckMinMaxType();
  TpTime KillSeconds(TpTime time) const { return TimeKillSeconds(time, timeType_ == ttTimeDuration); }

  TpTime time_ = 0;
  TTimeType timeType_ = ttTimeClock;
  TpTime preEditTime_ = 0;
  TpTime checkedTime_ = 0;
  TpTime minTime_ = 0;
  TpTime maxTime_ = 0;
  bool threeDigits_ = false;
  TChangeCascade cascade_;
  int selectionStart_ = 0;
  bool firstKeyPress_ = true;
};

}  // namespace kelm
