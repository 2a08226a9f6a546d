#include "accounting/auxiliary/payment_term_dates.h"

#include <algorithm>

#include "accounting/auxiliary/auxiliary_option_tags.h"
#include "foundation/date_names.h"
#include "foundation/date_periods.h"
#include "foundation/dates.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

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

std::string PaymentTermAsText(const TInvoicePaymentTerms& terms, bool monthNameForX) {
  std::string text = XFormat(OptionTagText(terms.Kind));
  const bool monthName = monthNameForX && terms.Kind == ptNDaysNmth;
  const std::string x = monthName ? std::string(DateMonthNamesLong(static_cast<TpMonth>(std::clamp(terms.NbrWait, 1, 12) - 1)))
                                  : std::to_string(terms.NbrWait);
  ReplaceAll(text, "[x]", x);
  ReplaceAll(text, "[y]", std::to_string(terms.NbrSync));
  ReplaceAll(text, "[Monday]", XFormat(OptionTagText(terms.DayOfWeek)));
  return text;
}

}  // namespace kelm
