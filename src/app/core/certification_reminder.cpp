#include "app/core/certification_reminder.h"

#include "foundation/date_periods.h"
#include "foundation/dates.h"
#include "foundation/format.h"

namespace kelm {
namespace {

// The process's short date format, fixed at start-up as dd/mm/yyyy.
std::string ShortDate(TpDate date) {
  const TpDateRec rec = Date2DateRec(date);
  return Format("%.2d/%.2d/%.4d", {rec.Day, rec.nMonth, rec.Year});
}

}  // namespace

std::string CertificationReminder(const CertificationCounts& counts, TpDate today, bool administrator) {
  if (counts.lastLaunch == 0 || counts.criticalErrors < 0) return {};
  const int days = DaysBetween2Dates(false, counts.lastLaunch, today);
  int dueAfter = 0;
  if (counts.criticalErrors == 0)
    dueAfter = administrator ? 30 : 40;
  else if (counts.criticalErrors <= 20)
    dueAfter = administrator ? 5 : 15;
  else
    dueAfter = administrator ? 2 : 7;
  if (days < dueAfter) return {};
  if (!administrator) return "Running a data certification is needed. Please notify your system administrator.";
  return Format(
      "Your last certification was on %s, i.e. %s days ago.\rIt showed %s critical errors, %s errors and %s "
      "warnings.\r\rRunning a certification now is recommended.",
      {ShortDate(counts.lastLaunch), std::to_string(days), std::to_string(counts.criticalErrors),
       std::to_string(counts.errors), std::to_string(counts.warnings)});
}

}  // namespace kelm
