#include "foundation/dates.h"

#include <cmath>

#include "foundation/civil_calendar.h"
#include "foundation/format.h"

namespace kelm {

void DateForceInRange(TpDate& date, TpDate minimum, TpDate maximum) {
  if (date < minimum) {
    date = minimum;
  } else if (date > maximum) {
    date = maximum;
  }
}

bool IsSplittableDate(TpDateTime date) {
  // The platform value keeps the time as an unsigned fraction: -1.25 is
  // 29 December 1899 at 06:00, so the day is the value truncated.
  return std::isfinite(date) && std::trunc(date) >= civil::kFirstSerial && std::trunc(date) <= civil::kLastSerial;
}

int32_t DateSerial(TpDateTime date) {
  if (!IsSplittableDate(date)) throw EDateConvertError("invalid date value");
  return static_cast<int32_t>(std::trunc(date));
}

void DateTimeSplit(TpDateTime value, int32_t& serial, uint32_t& msOfDay) {
  serial = DateSerial(value);
  const double ms = std::round(std::fabs(value - std::trunc(value)) * 86400000.0);
  msOfDay = static_cast<uint32_t>(ms);
  if (msOfDay >= 86400000u) {
    msOfDay = 0;
    ++serial;
  }
}

TpDateRec Date2DateRec(TpDateTime date) {
  if (date == 0) return EmptyDateRec;
  const int32_t serial = DateSerial(date);
  const civil::CivilDate c = civil::CivilFromSerial(serial);
  return TpDateRec{static_cast<uint16_t>(c.day), static_cast<TpMonth>(c.month - 1), static_cast<uint16_t>(c.year),
                   static_cast<uint16_t>(c.month), static_cast<TDayOfWeek>(civil::WeekdayFromSerial(serial))};
}

namespace {

int32_t EncodeSerial(const TpDateRec& rec) {
  const int year = ExpandTwoDigitYear(rec.Year);
  const int month = rec.xMonth + 1;
  if (!civil::IsValidDate(year, month, rec.Day)) {
    throw EDateConvertError(Format("invalid date: day %d, month %d, year %d", {int{rec.Day}, month, year}));
  }
  return civil::SerialFromCivil(year, month, rec.Day);
}

}  // namespace

TpDate DateRec2Date(const TpDateRec& rec) { return EncodeSerial(rec); }

TpDateTime DateRec2DateTime(const TpDateTimeRec& rec) {
  const int32_t serial = EncodeSerial(rec.Date);
  if (rec.Hour >= 24 || rec.Minute >= 60 || rec.Second >= 60 || rec.MSec >= 1000) {
    throw EDateConvertError(Format("invalid time: %d:%d:%d.%d",
                                   {int{rec.Hour}, int{rec.Minute}, int{rec.Second}, int{rec.MSec}}));
  }
  const double time =
      (((rec.Hour * 60.0 + rec.Minute) * 60.0 + rec.Second) * 1000.0 + rec.MSec) / 86400000.0;
  // Before 30 December 1899 the time fraction counts away from zero as well.
  return serial < 0 ? serial - time : serial + time;
}

int DateRecCompare(const TpDateRec& a, const TpDateRec& b) {
  if (a.Year != b.Year) return a.Year < b.Year ? 0 : 2;
  if (a.xMonth != b.xMonth) return a.xMonth < b.xMonth ? 0 : 2;
  if (a.Day != b.Day) return a.Day < b.Day ? 0 : 2;
  return 1;
}

}  // namespace kelm
