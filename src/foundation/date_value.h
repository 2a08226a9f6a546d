#pragma once

namespace kelm {

// A date and time of day: days since 30 December 1899, the time of day as the
// fraction. 0 is the empty date ("no date"). Stored files and the calendar
// routines rely on this representation.
using TpDateTime = double;
using TpDate = TpDateTime;
using TpTimeStamp = TpDateTime;

}  // namespace kelm
