#pragma once
// What a click on the clock drop-down's dial and its AM/PM choice do to the
// time being picked: near the centre (within the hour hand's reach) the
// click picks the hour from the nearest hour mark, farther out the minute.
#include "foundation/times.h"

namespace kelm {

// The hour of a minute segment (0 to 59) of the dial: the nearest hour mark, 0 to 11.
int HourOfMinuteSegment(int segment);
// A click at a minute segment: within the hour hand's reach it sets the
// hour (plus 12 in the afternoon), else the minutes; the seconds stay.
TpTime ClockClickTime(TpTime time, int segment, bool withinHourHand, bool pm);
// The AM/PM choice: PM adds 12 hours to a morning time, AM takes them off an afternoon one.
TpTime AmPmTime(TpTime time, bool pm);

}  // namespace kelm
