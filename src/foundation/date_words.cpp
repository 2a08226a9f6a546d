#include "foundation/date_words.h"

#include "foundation/amount.h"
#include "foundation/amount_words.h"
#include "foundation/date_names.h"
#include "foundation/dates.h"

namespace kelm {

std::string Date2Tafqit(TpDateTime date) {
  // The empty date has no day or month to name.
  if (date == 0) return {};
  const TpDateRec rec = Date2DateRec(date);
  std::string s(DayNamesLong[rec.DoWeek]);
  s += ", ";
  s += EnglishTafqit(TAmount::FromUnits(rec.Day));
  s += ' ';
  s += MonthNamesLong[rec.xMonth];
  s += ' ';
  s += EnglishTafqit(TAmount::FromUnits(rec.Year));
  return s;
}

std::string Date2ArabicTafqit(TpDateTime date) {
  if (date == 0) return {};
  const TpDateRec rec = Date2DateRec(date);
  std::string s(DayNamesArabic[rec.DoWeek]);
  s += ", ";
  s += ArabicTafqit(true, TAmount::FromUnits(rec.Day));
  s += " من ";
  s += MonthNamesArabic[rec.xMonth];
  s += ' ';
  s += ArabicTafqit(false, TAmount::FromUnits(rec.Year));
  return s;
}

}  // namespace kelm
