#include "accounting/auxiliary/payment_term_dates.h"

#include <algorithm>

#include "foundation/date_periods.h"
#include "foundation/dates.h"

namespace kelm {
namespace {

TpDate DayOfMonthInYear(int year, int month, int day) {
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, LastDayInMonth(year, month));
  TpDateRec rec{};
  rec.Day = static_cast<uint16_t>(day);
  rec.xMonth = static_cast<TpMonth>(month - 1);
  rec.Year = static_cast<uint16_t>(year);
  return DateRec2Date(rec);
}

}  // namespace

TpDate PaymentTermDueDate(const TInvoicePaymentTerms& terms, TpDate start) {
  const int x = terms.NbrWait;
  const int y = terms.NbrSync;
  switch (terms.Kind) {
    case ptImmediate: return start;
    case ptNdays: return start + x;
    case ptNDaysAfterEndOfMonth: return LastDayOfMonth(start) + x;
    case ptNDaysNmth: {
      const int year = Date2DateRec(start).Year;
      const TpDate due = DayOfMonthInYear(year, x, y);
      return due < start ? DayOfMonthInYear(year + 1, x, y) : due;
    }
    case ptNmths: return DateSkipMonths(x, start);
    case ptNdaysNdom: return DateAfterNbofDaysInDayOfMonth(y, x, start);
    case ptNmthsNdom: return DateAfterNbofMonthsInDayOfMonth(y, x, start);
    case ptNdaysNdow: return DateFirstDayOfWeekAfterNbrofDays(terms.DayOfWeek, x, start);
    case ptNmthsNdow: return DateFirstDayOfWeekAfterNbrofMonths(terms.DayOfWeek, x, start);
  }
  return start;
}

}  // namespace kelm
