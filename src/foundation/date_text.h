#pragma once
// The text forms of a date: packed (day-month-year), short and long (with
// day and month names in the interface language), sortable, SQL, and
// date-time texts written through a date picture and a time picture.
#include <string>
#include <string_view>

#include "foundation/dates.h"

namespace kelm {

// Writes the date in one of the four styles: "05-01-2015", "05-01-15",
// "Mon 05 Jan 2015", "Monday 05 January 2015". The empty date gives
// "(no date)"; a value that cannot be split gives "<invalid date>".
std::string Date2Str(TDateFormat style, TpDateTime date);
std::string Date2Pack(TpDateTime date);
std::string Date2PackY2Digits(TpDateTime date);
std::string Date2Short(TpDateTime date);
std::string Date2Long(TpDateTime date);

// "2015-01-05", sorts as text; the empty date gives the empty text.
std::string Date2SysPack(TpDateTime date);
// "01/05/2015" (month/day/year); the empty date is written as 12/30/1899.
std::string Date2SQLDate(TpDateTime date);
// "2015"; the empty date gives the empty text.
std::string YearofDate(TpDateTime date);
// (These three raise EDateConvertError for a value that cannot be split.)

// Installs datePicture as the process-wide date picture and, when
// timePicture is not empty, timePicture as the process-wide time picture;
// then writes the value: the date, and a blank and the time unless the time
// of day is zero. Picture letters (any case): d dd (day), ddd dddd (day
// name), m mm (month), mmm mmmm (month name), yy yyyy (year), h hh (hour),
// n nn (minute), s ss (second), am/pm (12-hour clock, written in the
// picture's case); every other character is copied.
std::string DateTime2Str(std::string_view datePicture, std::string_view timePicture, TpDateTime value);

}  // namespace kelm
