#include "foundation/times.h"

#include "foundation/date_parse.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/system_clock.h"
#include "foundation/utf8.h"

namespace kelm {

namespace {

// Appends a non-negative number with at least `width` digits.
void AppendNumber(std::string& out, uint32_t value, int width) {
  char buf[16];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = len; i < width; ++i) out += '0';
  while (len > 0) out += buf[--len];
}

// English plural of the duration words (all take "s").
std::string CountOf(uint32_t count, std::string_view name) {
  std::string s;
  AppendNumber(s, count, 1);
  s += ' ';
  s += name;
  if (count > 1) s += 's';
  return s;
}

}  // namespace

TpTimeRec Time2TimeRec(TpTime seconds) {
  const uint32_t rest = seconds % 3600;
  return {seconds / 3600, static_cast<uint16_t>(rest / 60), static_cast<uint16_t>(rest % 60)};
}

TpTime TimeRec2Time(const TpTimeRec& rec) {
  return TpTime{rec.Hours} * 3600 + TpTime{rec.Minutes} * 60 + rec.Seconds;
}

void TimeRecKillSeconds(TpTimeRec& rec, bool hoursBeyond23) {
  if (rec.Seconds > 30) ++rec.Minutes;
  if (rec.Minutes == 60) {
    rec.Minutes = 0;
    ++rec.Hours;
  }
  if (!hoursBeyond23 && rec.Hours > 23) rec.Hours = 0;
  rec.Seconds = 0;
}

TpTime TimeKillSeconds(TpTime seconds, bool hoursBeyond23) {
  TpTimeRec rec = Time2TimeRec(seconds);
  TimeRecKillSeconds(rec, hoursBeyond23);
  return TimeRec2Time(rec);
}

TpTime DateTime2Time(TpDateTime value) {
  int32_t serial = 0;
  uint32_t ms = 0;
  DateTimeSplit(value, serial, ms);
  return ms / 1000;
}

int32_t Time2TimeInt(TpTime seconds) {
  const TpTimeRec r = Time2TimeRec(seconds);
  return static_cast<int32_t>(r.Hours) * 10000 + r.Minutes * 100 + r.Seconds;
}

TpTime TimeInt2Time(int32_t value, const void* reporter, bool carry) {
  if (value < 0) {
    if (reporter != nullptr) throw TpExceptionProgram(Format("TimeInt2Time: TimeInt %d, %s", {value, "negative"}));
    return 0;
  }
  const int32_t hours = value / 10000;
  TpTimeRec r{static_cast<uint32_t>(hours), static_cast<uint16_t>(value % 10000 / 100),
              static_cast<uint16_t>(value % 100)};
  if (carry) {
    if (r.Seconds >= 60) {
      ++r.Minutes;
      r.Seconds -= 60;
    } else if (r.Minutes >= 60) {
      ++r.Hours;
      r.Minutes -= 60;
    }
  } else if (r.Minutes >= 60 || r.Seconds >= 60) {
    // "minutes > 60" / "seconds > 60": the conversion catches its own fault.
    return 0;
  }
  return TimeRec2Time(r);
}

std::string Time2Short(TpTime seconds, int minHourWidth) {
  TpTimeRec r = Time2TimeRec(seconds);
  TimeRecKillSeconds(r, true);
  std::string s;
  s.reserve(8);
  AppendNumber(s, r.Hours, minHourWidth);
  s += ':';
  AppendNumber(s, r.Minutes, 2);
  return s;
}

std::string Time2Long(TpTime seconds, int minHourWidth) {
  const TpTimeRec r = Time2TimeRec(seconds);
  std::string s;
  s.reserve(10);
  AppendNumber(s, r.Hours, minHourWidth > 2 ? minHourWidth : 2);
  s += ':';
  AppendNumber(s, r.Minutes, 2);
  s += ':';
  AppendNumber(s, r.Seconds, 2);
  return s;
}

std::string Time2Str(TpTime seconds, TTimeFormat format, int minHourWidth) {
  return format == tfTimeLong ? Time2Long(seconds, minHourWidth) : Time2Short(seconds, minHourWidth);
}

TpTime SystemTime() {
  LocalDateTime now{};
  if (!ReadLocalClock(now)) return 0;
  return static_cast<TpTime>(now.hour * 3600 + now.minute * 60 + now.second);
}

TpTime CurrentSysTime() { return SystemTime(); }

std::string SystemTimeStrHHMM() { return Time2Short(SystemTime(), 2); }

std::string SystemTimeStrHHMMSS() { return Time2Long(SystemTime(), 2); }

TpTime String2Time(std::string_view text) {
  std::string s(text);
  const std::size_t length = utf8::Length(s);
  if (s.find(':') == std::string::npos && (length == 4 || length == 6)) {
    // Four or six characters: a time typed without separators.
    s.insert(utf8::ByteOffset(s, 2), 1, ':');
    if (length == 6) s.insert(utf8::ByteOffset(s, 5), 1, ':');
  }
  const std::size_t now = utf8::Length(s);
  if (now < 3) {
    s += ":00:00";
  } else if (now < 6) {
    s += ":00";
  }
  TDateSections n;
  if (!CutIntoSections(s, 3, n)) return 0;
  TpTimeRec r{static_cast<uint32_t>(n[0]), static_cast<uint16_t>(n[1]), static_cast<uint16_t>(n[2])};
  const std::string_view tail = utf8::Right(text, 2);
  const bool pm = tail.size() == 2 && (tail[0] == 'P' || tail[0] == 'p') && (tail[1] == 'M' || tail[1] == 'm');
  const bool am = tail.size() == 2 && (tail[0] == 'A' || tail[0] == 'a') && (tail[1] == 'M' || tail[1] == 'm');
  if (pm && r.Hours != 12) r.Hours += 12;
  if (am && r.Hours == 12) r.Hours = 0;
  TimeRecKillSeconds(r, true);
  return TimeRec2Time(r);
}

std::string Time2Tafqit(TpTime seconds) {
  if (seconds <= 59) return "less than a minute";
  TpTimeRec r = Time2TimeRec(seconds);
  TimeRecKillSeconds(r, true);
  const uint32_t parts[3] = {r.Hours / 24u, r.Hours % 24u, r.Minutes};
  static constexpr std::string_view kNames[3] = {"day", "hour", "minute"};
  std::string s;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!s.empty()) s += ", ";
    s += CountOf(parts[i], kNames[i]);
  }
  return s;
}

std::string TimeWithoutSeconds(std::string_view text) {
  TDateSections n;
  if (!CutIntoSections(text, 6, n)) return std::string(text);
  std::string s;
  s.reserve(text.size());
  AppendNumber(s, static_cast<uint32_t>(n[0]), 2);
  s += '/';
  AppendNumber(s, static_cast<uint32_t>(n[1]), 2);
  s += '/';
  AppendNumber(s, static_cast<uint32_t>(n[2]), 1);
  s += ' ';
  AppendNumber(s, static_cast<uint32_t>(n[3]), 2);
  s += ':';
  AppendNumber(s, static_cast<uint32_t>(n[4]), 2);
  s += ' ';
  s += utf8::Right(text, 2);
  return s;
}

}  // namespace kelm
