#include "ui/editors/clock_pick.h"

namespace kelm {

namespace {
constexpr TpTime kNoon = 12 * 3600;
}

int HourOfMinuteSegment(int segment) {
  if (segment < 3 || segment > 57) return 0;
  return (segment + 2) / 5;
}

TpTime ClockClickTime(TpTime time, int segment, bool withinHourHand, bool pm) {
  TpTimeRec rec = Time2TimeRec(time);
  if (withinHourHand)
    rec.Hours = static_cast<uint32_t>(HourOfMinuteSegment(segment) + (pm ? 12 : 0));
  else
    rec.Minutes = static_cast<uint16_t>(segment);
  return TimeRec2Time(rec);
}

TpTime AmPmTime(TpTime time, bool pm) {
  if (pm && time < kNoon) return time + kNoon;
  if (!pm && time >= kNoon) return time - kNoon;
  return time;
}

}  // namespace kelm
