#include "ui/editors/time_model.h"

#include <algorithm>
#include <utility>

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace {

constexpr TpTime kHour = 3600;
constexpr TpTime kMinute = 60;

}  // namespace

// ---- Limits ---------------------------------------------------------------

TpTime TTimeModel::MaxTime() const {
  if (maxTime_ != 0) return maxTime_;
  if (timeType_ == ttTimeClock) return 23 * kHour + 59 * kMinute;
  return (threeDigits_ ? 999 : 99) * kHour + 59 * kMinute;
}

void TTimeModel::CheckMinMaxType() {
  if (maxTime_ != 0 && maxTime_ < minTime_) std::swap(maxTime_, minTime_);
  if (timeType_ == ttTimeClock && maxTime_ > 23 * kHour + 58 * kMinute + 59) maxTime_ = 0;
  threeDigits_ = maxTime_ > 99 * kHour;
}

void TTimeModel::SetMinTime(TpTime time) {
  if (time == minTime_) return;
  minTime_ = KillSeconds(time);
  CheckMinMaxType();
  UserSetTime(time_);
}

void TTimeModel::SetMaxTime(TpTime time) {
  if (time == maxTime_) return;
  maxTime_ = KillSeconds(time);
  CheckMinMaxType();
  UserSetTime(time_);
}

void TTimeModel::SetTimeType(TTimeType type) {
  if (type == timeType_) return;
  timeType_ = type;
  CheckMinMaxType();
  UserSetTime(time_);
}

// ---- Check and value ------------------------------------------------------

TpTime TTimeModel::CheckValidTime(TpTime time) {
  time = KillSeconds(time);
  // Left in English on purpose, as the limits' texts are.
  if (time < MinTime()) {
    ErrorMessage = Format("cannot be prior to %s", {Time2Short(MinTime(), HourDigits())});
    DataStatus = dsOutOfRange;
    return MinTime();
  }
  if (time > MaxTime()) {
    ErrorMessage = Format("cannot be past %s", {Time2Short(MaxTime(), HourDigits())});
    DataStatus = dsOutOfRange;
    return MaxTime();
  }
  if (OnValidate) OnValidate(time, DataStatus, ErrorMessage);
  return KillSeconds(time);
}

void TTimeModel::CheckControlData() {
  DataStatus = dsAllFine;
  ErrorMessage.clear();
  checkedTime_ = CheckValidTime(time_);
}

void TTimeModel::SetFTime(TpTime time, TDataChangeBy action) {
  const TpTime checked = CheckValidTime(time);
  const bool forced = action == ChangeProgrammatic && DisableOptimizeOnProgrammaticChange;
  if (!forced && checked == time_) return;
  if (BeforeChange && !BeforeChange(action)) return;
  const TpTime before = time_;
  time_ = checked;
  if (AfterChange) {
    cascade_.Run([&] { AfterChange(action, before, checked); });
  }
}

void TTimeModel::UserSetTime(TpTime time) {
  if (cascade_.Running()) return;
  SetFTime(time, ChangeProgrammatic);
}

void TTimeModel::AddMinutes(int minutes, TDataChangeBy action) {
  const int64_t seconds = static_cast<int64_t>(time_) + static_cast<int64_t>(minutes) * kMinute;
  SetFTime(static_cast<TpTime>(std::max<int64_t>(0, seconds)), action);
}

bool TTimeModel::SetTimeAsText(std::string_view text) {
  const TpTime time = String2Time(text);
  if (time == 0 && text.find_first_of("123456789") != std::string_view::npos) return false;
  UserSetTime(time);
  return true;
}

std::string TTimeModel::FormattedTime() const {
  if (time_ != 0 || VoidDisplayKind == 1) return TimeAsText();
  return VoidDisplayKind == 2 ? std::string() : VoidDisplayText;
}

// ---- Cursor ---------------------------------------------------------------

int TTimeModel::Cursor2Selection(int position) const {
  constexpr int kTwo[] = {0, 0, 1, 3, 4, 5};
  constexpr int kThree[] = {0, 1, 2, 4, 5, 6};
  position = std::clamp(position, 0, 5);
  return threeDigits_ ? kThree[position] : kTwo[position];
}

int TTimeModel::Selection2Cursor(int s) const {
  constexpr int kTwo[] = {1, 2, 3, 3, 4, 5, 5};
  constexpr int kThree[] = {0, 1, 2, 3, 3, 4, 5};
  if (s < 0) throw TpExceptionProgram("GetTime: negative Selection");
  s = std::min(s, 6);
  return threeDigits_ ? kThree[s] : kTwo[s];
}

TTextSelection TTimeModel::SetCursorPos(int position) {
  selectionStart_ = Cursor2Selection(position);
  return Selection();
}

// ---- Keys -----------------------------------------------------------------

TTimeKeyEffect TTimeModel::SetDigit(int k) {
  TTimeKeyEffect effect;
  const int p = CursorPos();
  const TpTimeRec rec = Time2TimeRec(time_);
  int h = static_cast<int>(rec.Hours);
  int m = rec.Minutes;
  const bool clock = timeType_ == ttTimeClock;
  int step = 1;
  switch (p) {
    case 0:
      h = k * 100 + h % 100;
      break;
    case 1:
      if (clock && k >= 3) {
        h = k;
        step = 2;
      } else {
        h = h / 100 * 100 + k * 10 + h % 10;
        if (clock && h > 23) h = 23;
      }
      break;
    case 2:
      h = h / 10 * 10 + k;
      if (clock && h >= 24) h -= 10;
      break;
    case 3:
      if (k >= 6) {
        m = k;
        step = 2;
      } else {
        m = k * 10 + m % 10;
      }
      break;
    case 4:
      m = m / 10 * 10 + k;
      break;
    default:
      effect.Beep = true;
      return effect;
  }
  SetFTime(static_cast<TpTime>(h) * kHour + static_cast<TpTime>(m) * kMinute + rec.Seconds, ChangeByEdit);
  SetCursorPos(p + step);
  return effect;
}

TTimeKeyEffect TTimeModel::KeyPress(char ch) {
  TTimeKeyEffect effect;
  if (ch == ' ' || ch == ',' || ch == '.' || ch == '/' || ch == ':') {
    const int p = CursorPos();
    const TpTimeRec rec = Time2TimeRec(time_);
    uint32_t h = rec.Hours;
    for (int shifts = p == 1 ? 2 : p == 2 ? 1 : 0; shifts > 0; --shifts)
      if (h % 10 == 0) h /= 10;
    SetFTime(h * kHour + rec.Minutes * kMinute + rec.Seconds, ChangeByEdit);
    SetCursorPos(3);
  } else if (ch == '+' || ch == '-') {
    AddMinutes(ch == '+' ? 1 : -1, ChangeByEdit);
  } else if (ch >= '0' && ch <= '9') {
    return SetDigit(ch - '0');
  } else if (ch == '\b') {
    const int p = CursorPos();
    if (p > 0) {
      const TpTimeRec pre = Time2TimeRec(preEditTime_);
      const int digits[] = {static_cast<int>(pre.Hours / 100 % 10), static_cast<int>(pre.Hours / 10 % 10),
                            static_cast<int>(pre.Hours % 10), pre.Minutes / 10, pre.Minutes % 10};
      SetCursorPos(p - 1);
      SetDigit(digits[p - 1]);
      SetCursorPos(p - 1);
    }
  }
  return effect;
}

bool TTimeModel::KeyDown(TEditKey key, bool insideDataGrid) {
  switch (key) {
    case TEditKey::PageUp:
      if (insideDataGrid) return false;
      if (time_ + kHour <= MaxTime()) AddMinutes(60, ChangeByEdit);
      return true;
    case TEditKey::PageDown:
      if (insideDataGrid) return false;
      if (time_ >= MinTime() + kHour) AddMinutes(-60, ChangeByEdit);
      return true;
    case TEditKey::End:
      SetCursorPos(5);
      break;
    case TEditKey::Home:
      SetCursorPos(0);
      break;
    case TEditKey::Left:
      SetCursorPos(CursorPos() - 1);
      break;
    case TEditKey::Right:
      SetCursorPos(CursorPos() + 1);
      break;
    case TEditKey::Insert:
      if (timeType_ == ttTimeClock) {
        SetFTime(Now ? Now() : SystemTime(), ChangeByEdit);
        firstKeyPress_ = true;
        SetCursorPos(0);
      }
      return true;
    case TEditKey::Delete:
      return true;
    default:
      return false;
  }
  firstKeyPress_ = false;
  return true;
}

bool TTimeModel::Paste(std::string_view text, std::string& problem) {
  const TpTime time = KillSeconds(String2Time(text));
  if (time == 0) {
    problem = XFormat("clipboard contents are not a valid time");
    return false;
  }
  if (time < MinTime() || time > MaxTime()) {
    problem = XFormat("%s is not between %s and %s",
                      {Time2Short(time, 2), Time2Short(MinTime(), 2), Time2Short(MaxTime(), 2)});
    return false;
  }
  SetFTime(time, ChangeByEdit);
  firstKeyPress_ = true;
  SetCursorPos(0);
  return true;
}

}  // namespace kelm
