#pragma once
// Times of day and durations, in whole seconds. A time of day runs from 0 to
// 86,399, the midnight that ends a day is 86,400; durations may exceed a day.
// The packed integer form HHMMSS (14:05:09 is 140509) is kept by some tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

using TpTime = uint32_t;

struct TpTimeRec {
  uint32_t Hours;  // durations run to 200,000 hours
  uint16_t Minutes;
  uint16_t Seconds;
};

enum TTimeType : uint8_t { ttTimeClock, ttTimeDuration };
enum TTimeFormat : uint8_t { tfTimeShort, tfTimeLong };  // "HH:MM", "HH:MM:SS"

// Hours, minutes and seconds.
TpTimeRec Time2TimeRec(TpTime seconds);
// Hours × 3,600 + minutes × 60 + seconds; minutes or seconds of 60 or more are simply added.
TpTime TimeRec2Time(const TpTimeRec& rec);
// Drops the seconds, rounding: above 30 seconds adds a minute (exactly 30
// rounds down), 60 minutes carry into the hour; without hoursBeyond23 an hour
// above 23 becomes 0.
void TimeRecKillSeconds(TpTimeRec& rec, bool hoursBeyond23);
TpTime TimeKillSeconds(TpTime seconds, bool hoursBeyond23);
// The time of day of a date-time value, to the second.
TpTime DateTime2Time(TpDateTime value);

// HHMMSS of the time record.
int32_t Time2TimeInt(TpTime seconds);
// Seconds of a packed HHMMSS value. With carry, 60 or more seconds move into
// the minutes, else 60 or more minutes into the hours (the total is the
// same). Without carry, such minutes or seconds are an error. Errors: when a
// reporter is given (the object on whose behalf errors are reported), a
// negative value raises TpExceptionProgram "TimeInt2Time: TimeInt %d,
// negative"; every other error gives 0, with or without a reporter.
TpTime TimeInt2Time(int32_t value, const void* reporter, bool carry);

// "H:MM": hours after TimeRecKillSeconds (hours beyond 23 allowed), at least
// minHourWidth digits; minutes two digits.
std::string Time2Short(TpTime seconds, int minHourWidth);
// "HH:MM:SS" without rounding; hours at least two digits (or minHourWidth).
std::string Time2Long(TpTime seconds, int minHourWidth);
std::string Time2Str(TpTime seconds, TTimeFormat format, int minHourWidth);

// The current time of day from the local clock; 0 when it cannot be read.
TpTime SystemTime();
TpTime CurrentSysTime();
std::string SystemTimeStrHHMM();
std::string SystemTimeStrHHMMSS();

// Reads a typed time: "9", "0930", "093015", "09:30", "12:15:00 PM" (a
// text with AM or PM needs its seconds). Seconds are rounded into the
// minutes; hours and minutes are not checked against 24 and 60. A text the
// date scanner refuses gives 0.
TpTime String2Time(std::string_view text);
// The midnight that ends a day: String2Time("24:00").
constexpr TpTime MidnightTime() { return 86400; }

// time − reference, or 0 when the time is not later.
constexpr TpTime TimeExcess(TpTime time, TpTime reference) { return time > reference ? time - reference : 0; }
constexpr bool TimeBetweenOrEqual(TpTime time, TpTime low, TpTime high) { return low <= time && time <= high; }
constexpr bool TimeBetween(TpTime time, TpTime low, TpTime high) { return low < time && time < high; }

// A duration in English words: "less than a minute", "1 day, 2 hours, 3 minutes".
std::string Time2Tafqit(TpTime seconds);
// "25/12/2014 10:30:45 PM" → "25/12/2014 10:30 PM": a date-and-time text
// without its seconds; a text the date scanner refuses comes back unchanged.
std::string TimeWithoutSeconds(std::string_view text);

}  // namespace kelm
