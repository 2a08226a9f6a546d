#pragma once
// The computer's time zone, as the operating system (TZ, /etc/localtime) gives it.
#include <cstdint>
#include <string>

namespace kelm {

// Biases are minutes to add to local time to get UTC (UTC+02:00 has -120).
struct TimeZoneInformation {
  int32_t Bias = 0;
  std::string StandardName;
  int32_t StandardBias = 0;
  std::string DaylightName;
  int32_t DaylightBias = 0;
};

enum TimeZoneStatus : uint8_t {
  tzsUnknown,   // the zone has no daylight saving time
  tzsStandard,  // standard time is in force
  tzsDaylight,  // daylight saving time is in force
};

TimeZoneStatus CurrentTimeZoneInfo(TimeZoneInformation& info);
// "EET (UTC +02:00)": the standard name (at most 32 characters) and the
// standard offset from UTC. A zone without offset reads "UTC -00:00".
std::string CurrentTimeZoneNameAndBias();

}  // namespace kelm
