#include "foundation/date_names.h"

#include "foundation/application_services.h"
#include "foundation/format.h"

namespace kelm {

namespace {

bool French() { return AppServices().InterfaceLanguage() == InterfaceLanguageFrench; }

template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& english, const std::array<std::string_view, N>& french,
                      unsigned index, const char* routine) {
  if (index >= N) throw TpExceptionProgram(Format("%s: index %d out of range", {routine, index}));
  return French() ? french[index] : english[index];
}

}  // namespace

std::string_view DayOfWeekLong(TDayOfWeek day) { return Pick(DayNamesLong, DayNamesLongFr, day, "DayOfWeekLong"); }

std::string_view DayOfWeek3chr(TDayOfWeek day) { return Pick(DayNames3chr, DayNames3chrFr, day, "DayOfWeek3chr"); }

std::string_view DayOfWeek2chr(TDayOfWeek day) { return Pick(DayNames2chr, DayNames2chrFr, day, "DayOfWeek2chr"); }

std::string_view DateMonthNamesLong(TpMonth month) {
  return Pick(MonthNamesLong, MonthNamesLongFr, month, "DateMonthNamesLong");
}

std::string_view DateMonthNames3chr(TpMonth month) {
  return Pick(MonthNames3chr, MonthNames3chrFr, month, "DateMonthNames3chr");
}

std::string_view MonthNameFromDate(bool longName, TpDate date) {
  const TpMonth month = Date2DateRec(date).xMonth;
  return longName ? DateMonthNamesLong(month) : DateMonthNames3chr(month);
}

}  // namespace kelm
