#pragma once
// Dates in words for print-outs: "Monday, five January two thousand fifteen"
// and its Arabic counterpart with the day as an ordinal.
#include <array>
#include <string>
#include <string_view>

#include "foundation/date_value.h"

namespace kelm {

// Indexed by TDayOfWeek (Monday first).
inline constexpr std::array<std::string_view, 7> DayNamesArabic = {"الإثنين", "الثلاثاء", "الأربعاء", "الخميس",
                                                                   "الجمعة",  "السبت",    "الأحد"};
// Indexed by TpMonth (January first).
inline constexpr std::array<std::string_view, 12> MonthNamesArabic = {
    "كانون الثاني", "شباط", "أذار",  "نيسان",       "أيار",         "حزيران",
    "تموز",         "آب",   "أيلول", "تشرين الأول", "تشرين الثاني", "كانون الأول"};

// "<day name>, <day in words> <month name> <year in words>", in English
// whatever the interface language. The time of day is ignored; the empty
// date gives the empty text.
std::string Date2Tafqit(TpDateTime date);
// "<day name>, <day as an ordinal> من <month name> <year in words>" in Arabic.
std::string Date2ArabicTafqit(TpDateTime date);

}  // namespace kelm
