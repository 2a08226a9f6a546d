#include "foundation/date_text.h"

#include <cctype>

#include "foundation/date_names.h"

namespace kelm {

namespace {

// Appends the lowest `width` digits of a non-negative number, zero-padded.
void AppendDigits(std::string& out, int value, int width) {
  char buf[12];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<std::size_t>(width));
}

// Appends a non-negative number with at least `width` digits.
void AppendNumber(std::string& out, int value, int width) {
  int digits = 1;
  for (int v = value; v >= 10; v /= 10) ++digits;
  AppendDigits(out, value, digits > width ? digits : width);
}

std::string DayMonthYear(const TpDateRec& r, char sep, int yearWidth) {
  std::string s;
  s.reserve(10);
  AppendDigits(s, r.Day, 2);
  s += sep;
  AppendDigits(s, r.nMonth, 2);
  s += sep;
  AppendDigits(s, r.Year, yearWidth);
  return s;
}

std::string WithNames(const TpDateRec& r, std::string_view day, std::string_view month) {
  std::string s;
  s.reserve(day.size() + month.size() + 9);
  s += day;
  s += ' ';
  AppendDigits(s, r.Day, 2);
  s += ' ';
  s += month;
  s += ' ';
  AppendDigits(s, r.Year, 4);
  return s;
}

}  // namespace

std::string Date2Str(TDateFormat style, TpDateTime date) {
  if (date == 0) return std::string(NoDateText);
  if (!IsSplittableDate(date)) return "<invalid date>";
  const TpDateRec r = Date2DateRec(date);
  switch (style) {
    case dfPackedFormat:
      return DayMonthYear(r, '-', 4);
    case dfPackedFormatY2Digits:
      return DayMonthYear(r, '-', 2);
    case dfShortFormat:
      return WithNames(r, DayOfWeek3chr(r.DoWeek), DateMonthNames3chr(r.xMonth));
    case dfLongFormat:
      return WithNames(r, DayOfWeekLong(r.DoWeek), DateMonthNamesLong(r.xMonth));
  }
  return "<invalid date>";
}

std::string Date2Pack(TpDateTime date) { return Date2Str(dfPackedFormat, date); }
std::string Date2PackY2Digits(TpDateTime date) { return Date2Str(dfPackedFormatY2Digits, date); }
std::string Date2Short(TpDateTime date) { return Date2Str(dfShortFormat, date); }
std::string Date2Long(TpDateTime date) { return Date2Str(dfLongFormat, date); }

std::string Date2SysPack(TpDateTime date) {
  if (date == 0) return {};
  const TpDateRec r = Date2DateRec(date);
  std::string s;
  s.reserve(10);
  AppendDigits(s, r.Year, 4);
  s += '-';
  AppendDigits(s, r.nMonth, 2);
  s += '-';
  AppendDigits(s, r.Day, 2);
  return s;
}

std::string Date2SQLDate(TpDateTime date) {
  // The empty date is not special here: SQL reads it as the zero day.
  const civil::CivilDate c = civil::CivilFromSerial(DateSerial(date));
  std::string s;
  s.reserve(10);
  AppendDigits(s, c.month, 2);
  s += '/';
  AppendDigits(s, c.day, 2);
  s += '/';
  AppendDigits(s, c.year, 4);
  return s;
}

std::string YearofDate(TpDateTime date) {
  if (date == 0) return {};
  std::string s;
  AppendDigits(s, Date2DateRec(date).Year, 4);
  return s;
}

namespace {

// The pictures in force for date-time texts of the process.
std::string gDatePicture = "dd/mm/yyyy";
std::string gTimePicture = "hh:nn:ss";

bool StartsWithNoCase(std::string_view s, std::size_t pos, std::string_view prefix) {
  if (s.size() - pos < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[pos + i])) != prefix[i]) return false;
  }
  return true;
}

// The record of a day serial; unlike Date2DateRec, serial 0 is 30 December 1899.
TpDateRec RecOfSerial(int32_t serial) {
  const civil::CivilDate c = civil::CivilFromSerial(serial);
  return TpDateRec{static_cast<uint16_t>(c.day), static_cast<TpMonth>(c.month - 1), static_cast<uint16_t>(c.year),
                   static_cast<uint16_t>(c.month), static_cast<TDayOfWeek>(civil::WeekdayFromSerial(serial))};
}

struct DateTimeParts {
  TpDateRec date;
  int hour, minute, second;
};

void AppendPicture(std::string& out, std::string_view picture, const DateTimeParts& v) {
  bool twelveHour = false;
  for (std::size_t i = 0; i < picture.size() && !twelveHour; ++i) twelveHour = StartsWithNoCase(picture, i, "am/pm");
  std::size_t i = 0;
  while (i < picture.size()) {
    if (StartsWithNoCase(picture, i, "am/pm")) {
      // The picture's own letters, so that its case is kept.
      out.append(picture.substr(v.hour >= 12 ? i + 3 : i, 2));
      i += 5;
      continue;
    }
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[i])));
    std::size_t n = 1;
    while (i + n < picture.size() && std::tolower(static_cast<unsigned char>(picture[i + n])) == c) ++n;
    switch (c) {
      case 'd':
        if (n >= 4) {
          out += DayOfWeekLong(v.date.DoWeek);
        } else if (n == 3) {
          out += DayOfWeek3chr(v.date.DoWeek);
        } else {
          AppendNumber(out, v.date.Day, static_cast<int>(n));
        }
        break;
      case 'm':
        if (n >= 4) {
          out += DateMonthNamesLong(v.date.xMonth);
        } else if (n == 3) {
          out += DateMonthNames3chr(v.date.xMonth);
        } else {
          AppendNumber(out, v.date.nMonth, static_cast<int>(n));
        }
        break;
      case 'y':
        if (n <= 2) {
          AppendDigits(out, v.date.Year % 100, 2);
        } else {
          AppendDigits(out, v.date.Year, 4);
        }
        break;
      case 'h': {
        int hour = v.hour;
        if (twelveHour) {
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        AppendNumber(out, hour, n >= 2 ? 2 : 1);
        break;
      }
      case 'n':
        AppendNumber(out, v.minute, n >= 2 ? 2 : 1);
        break;
      case 's':
        AppendNumber(out, v.second, n >= 2 ? 2 : 1);
        break;
      default:
        out.append(picture.substr(i, n));
        break;
    }
    i += n;
  }
}

}  // namespace

std::string DateTime2Str(std::string_view datePicture, std::string_view timePicture, TpDateTime value) {
  gDatePicture.assign(datePicture);
  if (!timePicture.empty()) gTimePicture.assign(timePicture);
  int32_t serial = 0;
  uint32_t ms = 0;
  DateTimeSplit(value, serial, ms);
  const uint32_t seconds = ms / 1000;
  DateTimeParts parts{RecOfSerial(serial), static_cast<int>(seconds / 3600),
                      static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
  std::string out;
  AppendPicture(out, gDatePicture, parts);
  if (seconds != 0) {
    out += ' ';
    AppendPicture(out, gTimePicture, parts);
  }
  return out;
}

}  // namespace kelm
