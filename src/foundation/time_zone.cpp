#include "foundation/time_zone.h"

#include <cstdlib>
#include <ctime>

#include "foundation/format.h"
#include "foundation/utf8.h"

namespace kelm {

TimeZoneStatus CurrentTimeZoneInfo(TimeZoneInformation& info) {
  tzset();
  info = {};
  info.Bias = static_cast<int32_t>(timezone / 60);
  info.StandardName = tzname[0] ? tzname[0] : "";
  if (daylight == 0) return tzsUnknown;
  info.DaylightName = tzname[1] ? tzname[1] : "";
  info.DaylightBias = -60;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return tzsUnknown;
  return tm.tm_isdst > 0 ? tzsDaylight : tzsStandard;
}

std::string CurrentTimeZoneNameAndBias() {
  TimeZoneInformation info;
  CurrentTimeZoneInfo(info);
  const std::string name(utf8::Left(info.StandardName, 32));
  const int hours = info.Bias / -60;
  const int minutes = std::abs(info.Bias % 60);
  return Format(hours > 0 ? "%s (UTC +%.2d:%.2d)" : "%s (UTC -%.2d:%.2d)", {name, std::abs(hours), minutes});
}

}  // namespace kelm
