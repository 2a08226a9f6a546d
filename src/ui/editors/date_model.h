#pragma once
// The typing rules of the date editor, without a display. The date is typed
// digit by digit over the packed day-month-year pattern: a first day digit of
// 4 or more completes the day, a first month digit of 2 or more the month,
// two year digits give the year by the system's two-digit rule. The day as
// last typed is held while the month or the year change, so 31-01 becomes
// 28-02 and then 31-03 again. The limits are relative to the form's working
// date, the system's date range, fixed dates or the company's opening or
// seal date; two editors may bound each other.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/data_status.h"
#include "foundation/dates.h"
#include "ui/editors/number_model.h"

namespace kelm {

enum TDateMinType { dminToday, dminTomorrow, dminSystem, dminSpecified, dminOpeningDate };
enum TDateMaxType { dmaxToday, dmaxSystem, dmaxSpecified };
enum TMinDateOpeningStatus { dateosUncollected, dateosCollectedVoid, dateosOpeningDate, dateosSealDate };

// The company's opening and seal dates, as the owning form knows them.
// Answers false when the editor does not work for a company.
using TCompanyDatesQuery = std::function<bool(TpDate& openingDate, TpDate& sealDate)>;

struct TDateKeyEffect {
  bool OpenCalendar = false;
};

class TDateModel {
 public:
  using TValidateDate = std::function<void(TpDate& date, TDataStatus& status, std::string& message)>;
  using TBeforeChange = std::function<bool(TDataChangeBy action)>;
  using TAfterChange = std::function<void(TDataChangeBy action, TpDate before, TpDate after)>;

  // A new editor shows its form's working date.
  explicit TDateModel(TpDate workingDate);

  TpDate Date() const { return date_; }
  TpDate PreEditDate() const { return preEditDate_; }
  TpDate CheckedDate() const { return checkedDate_; }
  TpDate FormWorkingDate() const { return workingDate_; }
  TDateFormat DateFormat = dfShortFormat;
  std::string Name;

  // The empty value's text (the editor base's void display): kind 1 is the
  // default, kind 2 an empty text, kind 0 shows VoidDisplayText.
  int VoidDisplayKind = 1;
  std::string VoidDisplayText;

  // Limits.
  TDateMinType MinDateType() const { return minType_; }
  TDateMaxType MaxDateType() const { return maxType_; }
  void SetMinDateType(TDateMinType type);
  void SetMaxDateType(TDateMaxType type);
  TpDate MinAsDate();
  TpDate MaxAsDate();
  void SetMinAsDate(TpDate date);
  void SetMaxAsDate(TpDate date);
  // Packed texts; an unreadable one is ignored and answers false.
  bool SetMinAsText(std::string_view text);
  bool SetMaxAsText(std::string_view text);
  bool VoidAllowed() const { return voidAllowed_; }
  void SetVoidAllowed(bool on);
  void SetNotAllowXactionInPastDate();
  // While loading, limits only note that they must be applied afterwards.
  bool Loading = false;
  bool StreamedSettings() const { return streamedSettings_; }
  void ApplyMinMaxSettings();
  TCompanyDatesQuery CompanyDates;
  TMinDateOpeningStatus MinOpeningDateStatus() const { return openingStatus_; }

  // Two editors whose dates bound this one (the free editor only). Answers
  // the refusal, or an empty text when the bound is kept.
  std::string SetDateControlMax(TDateModel* other);
  std::string SetDateControlMin(TDateModel* other);
  TDateModel* DateControlMax() const { return controlMax_; }
  TDateModel* DateControlMin() const { return controlMin_; }
  // Whether the editor is shown (a hidden bound does not count).
  std::function<bool()> IsShown;

  // Check.
  TDataStatus DataStatus = dsAllFine;
  std::string ErrorMessage;
  bool ReadOnly = false;
  bool Enabled = true;
  bool CheckValidInhibit = false;
  TValidateDate OnValidate;
  TpDate CheckValidDate(TpDate date);
  void CheckControlData() { checkedDate_ = CheckValidDate(date_); }
  void SetCheckedData() { SetFDate(ChangeByControl, checkedDate_); }
  // An empty date where none is allowed becomes the working date.
  bool CheckNonVoidDate();

  // Value.
  void SetFDate(TDataChangeBy action, TpDate date);
  TBeforeChange BeforeChange;
  TAfterChange AfterChange;
  bool DisableOptimizeOnProgrammaticChange = false;
  void UserSetDate(TpDate date);
  void CalendarSetDate(TpDate date) { SetFDate(ChangeByEdit, CheckValidDate(date)); }
  void AddDaysToDate(int days, TDataChangeBy action);
  void SavePreEdit();
  void RestorePreEdit() { SetFDate(ChangeByEdit, preEditDate_); }
  int HeldDay() const { return holdDay_; }

  // Display.
  std::string Text(bool hasFocus) const;
  std::string FormattedDate() const;
  bool OutOfLimits();
  // The packed form (15-12-2025); empty for an empty date.
  std::string CopyText() const;

  // Cursor: digit positions 0 to 6 (day, month, last two year digits, end).
  int CursorLeftMargin() const;
  static int Cursor2Selection(int position);
  static int Selection2Cursor(int selectionStart);
  int CursorPos() const { return cursorPos_; }
  // Selection in characters of the focused text (code points, not bytes).
  TTextSelection SetCursorPos(int position);
  TTextSelection Selection() const;
  void ClickAt(int selectionStart) { SetCursorPos(Selection2Cursor(selectionStart - CursorLeftMargin())); }
  void Enter();

  // Keys; the widget hands over only keys of a writable editor.
  bool KeyDown(TEditKey key);
  TDateKeyEffect KeyPress(char ch);
  void SetDigit(int digit);

  bool Paste(std::string_view text, std::string& problem);

 private:
  TpDate MinOpeningDate();
  void OutRangeErr(std::string_view word, bool opening, TpDate limit, TpDate& date);
  int FitDayInMonth(int day, int month, int year, bool holding);

  TpDate date_ = 0;
  TpDate preEditDate_ = 0;
  TpDate undoSaveDate_ = 0;
  TpDate checkedDate_ = 0;
  TpDate workingDate_ = 0;
  TDateMinType minType_ = dminSystem;
  TpDate minDate_ = 0;
  TDateMaxType maxType_ = dmaxToday;
  TpDate maxDate_ = 0;
  bool voidAllowed_ = false;
  bool doNotAllowPast_ = false;
  bool streamedSettings_ = false;
  TpDate openingDate_ = 0;
  TMinDateOpeningStatus openingStatus_ = dateosUncollected;
  TDateModel* controlMax_ = nullptr;
  TDateModel* controlMin_ = nullptr;
  int holdDay_ = 0;
  bool holdCarry_ = false;
  TChangeCascade cascade_;
  int cursorPos_ = 0;
  // The last digit completed its field by itself (a first day digit of 4 or
  // more, a first month digit of 2 or more).
  bool fieldCompleted_ = false;
};

}  // namespace kelm
