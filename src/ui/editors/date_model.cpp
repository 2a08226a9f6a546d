#include "ui/editors/date_model.h"

#include <algorithm>
#include <cmath>

#include "foundation/civil_calendar.h"
#include "foundation/date_names.h"
#include "foundation/date_parse.h"
#include "foundation/date_range.h"
#include "foundation/date_text.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

int32_t Serial(TpDate date) { return static_cast<int32_t>(std::floor(date)); }

int CodePoints(std::string_view text) {
  int count = 0;
  for (const char ch : text)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
  return count;
}

// Two typed year digits give a year by the system's pivot.
int FitYearInCentury(int year) {
  const int last = 2000 + kTwoDigitYearPivot - 1;
  const int first = 1900 + kTwoDigitYearPivot;
  while (year > last) year -= 100;
  while (year < first) year += 100;
  return year;
}

}  // namespace

TDateModel::TDateModel(TpDate workingDate) : workingDate_(workingDate) { UserSetDate(workingDate); }

// ---- Limits ---------------------------------------------------------------

TpDate TDateModel::MinOpeningDate() {
  if (openingStatus_ != dateosUncollected) return openingDate_;
  openingStatus_ = dateosCollectedVoid;
  openingDate_ = 0;
  TpDate opening = 0;
  TpDate seal = 0;
  if (CompanyDates && CompanyDates(opening, seal)) {
    if (seal > opening) {
      openingDate_ = seal;
      openingStatus_ = dateosSealDate;
    } else {
      openingDate_ = opening;
      openingStatus_ = dateosOpeningDate;
    }
  }
  return openingDate_;
}

TpDate TDateModel::MinAsDate() {
  switch (minType_) {
    case dminToday:
      return workingDate_;
    case dminTomorrow:
      return workingDate_ + 1;
    case dminSystem:
      return SystemMinDate();
    case dminOpeningDate:
      return MinOpeningDate();
    case dminSpecified:
      return minDate_;
  }
  return SystemMinDate();
}

TpDate TDateModel::MaxAsDate() {
  switch (maxType_) {
    case dmaxToday:
      return workingDate_;
    case dmaxSystem:
      return SystemMaxDate();
    case dmaxSpecified:
      return maxDate_;
  }
  return SystemMaxDate();
}

void TDateModel::SetMinDateType(TDateMinType type) {
  minType_ = type;
  ApplyMinMaxSettings();
}

void TDateModel::SetMaxDateType(TDateMaxType type) {
  maxType_ = type;
  ApplyMinMaxSettings();
}

void TDateModel::SetMinAsDate(TpDate date) {
  minDate_ = date;
  if (date == SystemMinDate() || date == 0)
    minType_ = dminSystem;
  else if (date == workingDate_)
    minType_ = dminToday;
  else if (date == workingDate_ + 1)
    minType_ = dminTomorrow;
  else
    minType_ = dminSpecified;
  ApplyMinMaxSettings();
}

void TDateModel::SetMaxAsDate(TpDate date) {
  maxDate_ = date;
  if (date == SystemMaxDate() || date == 0)
    maxType_ = dmaxSystem;
  else if (date == workingDate_)
    maxType_ = dmaxToday;
  else
    maxType_ = dmaxSpecified;
  ApplyMinMaxSettings();
}

bool TDateModel::SetMinAsText(std::string_view text) {
  const TpDate date = Pack2Date(text);
  if (date == 0) return false;
  SetMinAsDate(date);
  return true;
}

bool TDateModel::SetMaxAsText(std::string_view text) {
  const TpDate date = Pack2Date(text);
  if (date == 0) return false;
  SetMaxAsDate(date);
  return true;
}

void TDateModel::SetVoidAllowed(bool on) {
  voidAllowed_ = on;
  if (!on) CheckNonVoidDate();
}

void TDateModel::SetNotAllowXactionInPastDate() {
  doNotAllowPast_ = true;
  SetMinDateType(dminToday);
}

void TDateModel::ApplyMinMaxSettings() {
  if (Loading) {
    streamedSettings_ = true;
    return;
  }
  if (minType_ == dminTomorrow && maxType_ == dmaxToday) minType_ = dminToday;
  DateForceInRange(minDate_, SystemMinDate(), MaxAsDate());
  DateForceInRange(maxDate_, MinAsDate(), SystemMaxDate());
  minDate_ = MinAsDate();
  maxDate_ = MaxAsDate();
  streamedSettings_ = false;
  UserSetDate(date_);
}

// ---- Bounding editors -----------------------------------------------------

std::string TDateModel::SetDateControlMax(TDateModel* other) {
  controlMax_ = nullptr;
  if (!other) return {};
  if (other == this) return "you are assigning the same date control!!!";
  if (other->controlMax_ == this)
    return Format("circular reference, this component is set in the same property in component %s ", {other->Name});
  if (other == controlMin_)
    return "you are assigning the same date control in both DateControlMax and DateControlMin properties";
  controlMax_ = other;
  return {};
}

std::string TDateModel::SetDateControlMin(TDateModel* other) {
  controlMin_ = nullptr;
  if (!other) return {};
  if (other == this) return "you are assigning the same date control!!!";
  if (other->controlMin_ == this)
    return Format("circular reference, this component is set in the same property in component %s ", {other->Name});
  if (other == controlMax_)
    return "you are assigning the same date control in both DateControlMax and DateControlMin properties";
  controlMin_ = other;
  return {};
}

// ---- Check ----------------------------------------------------------------

void TDateModel::OutRangeErr(std::string_view word, bool opening, TpDate limit, TpDate& date) {
  // Left in English on purpose: the words are filled in as they stand.
  if (opening)
    ErrorMessage = Format("cannot be %s to %s, on %s",
                          {word, openingStatus_ == dateosSealDate ? "seal-date" : "opening-date", Date2Long(limit)});
  else
    ErrorMessage = Format("cannot be %s to %s", {word, Date2Long(limit)});
  DataStatus = dsOutOfRange;
  if (Enabled) date = limit;
}

TpDate TDateModel::CheckValidDate(TpDate date) {
  if (ReadOnly || CheckValidInhibit) {
    if (ReadOnly) DataStatus = dsAllFine;
    return date;
  }
  DataStatus = dsAllFine;
  ErrorMessage.clear();
  if (date != 0 || !voidAllowed_) {
    const TpDate minimum = MinAsDate();
    const TpDate maximum = MaxAsDate();
    if (date > maximum) {
      OutRangeErr("past", false, maximum, date);
    } else if (date < minimum && minType_ == dminOpeningDate) {
      OutRangeErr("prior", true, minimum, date);
    } else if (date < minimum && doNotAllowPast_) {
      ErrorMessage = XFormat("you are not allowed to issue transactions in past date");
      DataStatus = dsOutOfRange;
      if (Enabled) date = minimum;
    } else if (date < minimum) {
      OutRangeErr("prior", false, minimum, date);
    }
  }
  if (OnValidate) OnValidate(date, DataStatus, ErrorMessage);
  if (DataStatus == dsAllFine || DataStatus == dsWarning) {
    const auto shown = [](TDateModel* m) { return m && (!m->IsShown || m->IsShown()); };
    if (shown(controlMax_) && date > controlMax_->Date()) {
      ErrorMessage = Format("cannot be greater than %s", {Date2Long(controlMax_->Date())});
      DataStatus = dsOutOfRange;
    } else if (shown(controlMin_) && date < controlMin_->Date()) {
      ErrorMessage = Format("cannot be prior to %s", {Date2Long(controlMin_->Date())});
      DataStatus = dsOutOfRange;
    }
  }
  return date;
}

bool TDateModel::CheckNonVoidDate() {
  if (date_ != 0) return false;
  SetFDate(ChangeByControl, CheckValidDate(workingDate_));
  ErrorMessage = XFormat("must have a date (corrected as \"today\")");
  return true;
}

// ---- Value ----------------------------------------------------------------

void TDateModel::SetFDate(TDataChangeBy action, TpDate date) {
  const bool forced = action == ChangeProgrammatic && DisableOptimizeOnProgrammaticChange;
  if ((forced || date != date_) && (!BeforeChange || BeforeChange(action))) {
    const TpDate before = date_;
    date_ = date;
    if (AfterChange) {
      cascade_.Run([&] { AfterChange(action, before, date); });
    }
  }
  // The held day survives exactly one change that asked for it.
  if (holdCarry_)
    holdCarry_ = false;
  else
    holdDay_ = 0;
}

void TDateModel::UserSetDate(TpDate date) {
  if (cascade_.Running()) return;
  SetFDate(ChangeProgrammatic, CheckValidDate(date));
}

void TDateModel::AddDaysToDate(int days, TDataChangeBy action) {
  if (date_ == 0) return;
  SetFDate(action, CheckValidDate(date_ + days));
}

void TDateModel::SavePreEdit() {
  if (!voidAllowed_) CheckNonVoidDate();
  preEditDate_ = date_;
  holdCarry_ = false;
  undoSaveDate_ = date_ != 0 ? date_ : CheckValidDate(workingDate_);
}

// ---- Display --------------------------------------------------------------

std::string TDateModel::FormattedDate() const {
  if (date_ != 0 || VoidDisplayKind == 1) return Date2Str(DateFormat, date_);
  return VoidDisplayKind == 2 ? std::string() : VoidDisplayText;
}

std::string TDateModel::Text(bool hasFocus) const {
  if (!hasFocus) return FormattedDate();
  if (date_ == 0) {
    if (VoidDisplayKind == 1) return std::string(NoDateText);
    return VoidDisplayKind == 2 ? std::string() : VoidDisplayText;
  }
  if (DateFormat == dfShortFormat || DateFormat == dfLongFormat)
    return Format("%s %s", {DayOfWeek3chr(static_cast<TDayOfWeek>(civil::WeekdayFromSerial(Serial(date_)))),
                            Date2Pack(date_)});
  return Date2Pack(date_);
}

std::string TDateModel::CopyText() const { return date_ == 0 ? std::string() : Date2Pack(date_); }

bool TDateModel::OutOfLimits() {
  if (date_ == 0 && voidAllowed_) return false;
  return date_ < MinAsDate() || date_ > MaxAsDate();
}

// ---- Cursor ---------------------------------------------------------------

int TDateModel::CursorLeftMargin() const {
  if (date_ == 0 || !(DateFormat == dfShortFormat || DateFormat == dfLongFormat)) return 0;
  // The day name and its blank, however many characters the language's name has.
  return CodePoints(DayOfWeek3chr(static_cast<TDayOfWeek>(civil::WeekdayFromSerial(Serial(date_))))) + 1;
}

int TDateModel::Cursor2Selection(int position) {
  constexpr int kChar[] = {0, 1, 3, 4, 8, 9, 10};
  if (position < 0) return 0;
  if (position > 6) return 10;
  return kChar[position];
}

int TDateModel::Selection2Cursor(int s) {
  if (s < 0) return 0;
  if (s < 2) return s;
  if (s <= 4) return s - 1;
  if (s <= 10) return s - 4;
  return 6;
}

TTextSelection TDateModel::Selection() const {
  if (date_ == 0) return {0, CodePoints(Text(true))};
  return {CursorLeftMargin() + Cursor2Selection(cursorPos_), cursorPos_ < 6 ? 1 : 0};
}

TTextSelection TDateModel::SetCursorPos(int position) {
  cursorPos_ = std::clamp(position, 0, 6);
  return Selection();
}

void TDateModel::Enter() {
  if (!voidAllowed_) CheckNonVoidDate();
  SetCursorPos(0);
}

// ---- Typing ---------------------------------------------------------------

int TDateModel::FitDayInMonth(int day, int month, int year, bool holding) {
  if (holding) {
    if (holdDay_ != 0)
      day = holdDay_;
    else
      holdDay_ = day;
    holdCarry_ = true;
  }
  return std::min(day, civil::DaysInMonth(year, month));
}

void TDateModel::SetDigit(int k) {
  CheckNonVoidDate();
  const civil::CivilDate c = civil::CivilFromSerial(Serial(date_));
  int d = c.day;
  int m = c.month;
  int y = c.year;
  int step = 1;
  switch (cursorPos_) {
    case 0:
      if (k >= 4) {
        d = k;
        step = 2;
      } else {
        d = std::max(1, k * 10 + d % 10);
      }
      if (m == 2 && d > 30) m = 3;
      d = FitDayInMonth(d, m, y, false);
      break;
    case 1:
      d = std::max(1, d / 10 * 10 + k);
      if (d > 31) d -= 10;
      while (d > civil::DaysInMonth(y, m)) m = m == 12 ? 1 : m + 1;
      break;
    case 2:
      if (k >= 2) {
        m = k;
        step = 2;
      } else {
        m = std::clamp(k * 10 + m % 10, 1, 12);
      }
      d = FitDayInMonth(d, m, y, true);
      break;
    case 3:
      m = m / 10 * 10 + k;
      if (m > 12) m -= 10;
      m = std::max(1, m);
      d = FitDayInMonth(d, m, y, true);
      break;
    case 4:
      y = FitYearInCentury(k * 10 + y % 10);
      d = FitDayInMonth(d, m, y, true);
      break;
    case 5:
      y = FitYearInCentury(y / 10 * 10 + k);
      d = FitDayInMonth(d, m, y, true);
      break;
    default:
      return;
  }
  SetFDate(ChangeByEdit, civil::SerialFromCivil(y, m, d));
  fieldCompleted_ = step == 2;
  SetCursorPos(cursorPos_ + step);
}

bool TDateModel::KeyDown(TEditKey key) {
  fieldCompleted_ = false;
  switch (key) {
    case TEditKey::PageUp:
      AddDaysToDate(7, ChangeByEdit);
      break;
    case TEditKey::PageDown:
      AddDaysToDate(-7, ChangeByEdit);
      break;
    case TEditKey::Up:
      AddDaysToDate(1, ChangeByEdit);
      break;
    case TEditKey::Down:
      AddDaysToDate(-1, ChangeByEdit);
      break;
    case TEditKey::End:
      SetCursorPos(6);
      break;
    case TEditKey::Home:
      SetCursorPos(0);
      break;
    case TEditKey::Left:
      SetCursorPos(cursorPos_ - 1);
      break;
    case TEditKey::Right:
      SetCursorPos(cursorPos_ + 1);
      break;
    case TEditKey::Insert:
      SetFDate(ChangeByEdit, CheckValidDate(workingDate_));
      SetCursorPos(0);
      break;
    case TEditKey::Delete:
      if (voidAllowed_) {
        SetFDate(ChangeByEdit, 0);
        SetCursorPos(0);
      }
      break;
  }
  return true;
}

TDateKeyEffect TDateModel::KeyPress(char ch) {
  TDateKeyEffect effect;
  const bool completed = fieldCompleted_;
  fieldCompleted_ = false;
  if (ch >= '0' && ch <= '9') {
    SetDigit(ch - '0');
  } else if (ch == '+' || ch == '-') {
    AddDaysToDate(ch == '+' ? 1 : -1, ChangeByEdit);
  } else if (ch == ',' || ch == '.' || ch == '/') {
    if (date_ == 0) return effect;
    // A digit that completed its field by itself is its own separator.
    if (completed) return effect;
    const int p = cursorPos_;
    if (p == 0 || p == 2) {
      SetCursorPos(p + 2);
    } else if (p == 1 || p == 3) {
      SetCursorPos(p - 1);
      const std::string packed = Date2Pack(date_);
      const int typed = packed[static_cast<size_t>(Cursor2Selection(p - 1))] - '0';
      SetDigit(0);
      SetDigit(typed);
      fieldCompleted_ = false;
    }
  } else if (ch == '\b') {
    if (date_ == 0) return effect;
    const int p = cursorPos_;
    if (p > 0) {
      SetCursorPos(p - 1);
      const std::string undo = Date2Pack(undoSaveDate_);
      SetDigit(undo[static_cast<size_t>(Cursor2Selection(p - 1))] - '0');
      fieldCompleted_ = false;
      SetCursorPos(p - 1);
    } else if (preEditDate_ == 0) {
      SetFDate(ChangeByEdit, 0);
    }
  } else if (ch == ' ') {
    effect.OpenCalendar = !ReadOnly;
  }
  return effect;
}

bool TDateModel::Paste(std::string_view text, std::string& problem) {
  const TpDate date = text.empty() ? 0 : Pack2Date(text);
  if (date == 0) {
    problem = XFormat("clipboard contents are not a valid date");
    return false;
  }
  const TpDate minimum = MinAsDate();
  const TpDate maximum = MaxAsDate();
  if (date < minimum || date > maximum) {
    problem = XFormat("%s is not between %s and %s", {Date2Pack(date), Date2Pack(minimum), Date2Pack(maximum)});
    return false;
  }
  SetFDate(ChangeByEdit, date);
  SetCursorPos(0);
  return true;
}

}  // namespace kelm
