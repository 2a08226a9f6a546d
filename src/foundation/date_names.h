#pragma once
// Day and month names in English and French. Tables are indexed by
// TDayOfWeek or TpMonth; the routines pick the French table when the
// interface language is French and the English one otherwise.
#include <array>
#include <string_view>

#include "foundation/dates.h"

namespace kelm {

inline constexpr std::array<std::string_view, 7> DayNamesLong = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                                 "Friday", "Saturday", "Sunday"};
inline constexpr std::array<std::string_view, 7> DayNamesLongFr = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                                                   "Vendredi", "Samedi", "Dimanche"};
inline constexpr std::array<std::string_view, 7> DayNames3chr = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
inline constexpr std::array<std::string_view, 7> DayNames3chrFr = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};
inline constexpr std::array<std::string_view, 7> DayNames2chr = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
inline constexpr std::array<std::string_view, 7> DayNames2chrFr = {"Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"};

inline constexpr std::array<std::string_view, 12> MonthNamesLong = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<std::string_view, 12> MonthNamesLongFr = {
    "Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin",
    "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Decembre"};
// English month names for routines that must not follow the interface language.
inline constexpr std::array<std::string_view, 12> MonthNamesEnglish = MonthNamesLong;
inline constexpr std::array<std::string_view, 12> MonthNames3chr = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::array<std::string_view, 12> MonthNames3chrFr = {"Jan", "Fev", "Mar", "Avr", "Mai", "Jun",
                                                                      "Jul", "Aou", "Sep", "Oct", "Nov", "Dec"};

// Names in the interface language. A day or month outside its enumeration
// raises TpExceptionProgram.
std::string_view DayOfWeekLong(TDayOfWeek day);
std::string_view DayOfWeek3chr(TDayOfWeek day);
std::string_view DayOfWeek2chr(TDayOfWeek day);
std::string_view DateMonthNamesLong(TpMonth month);
std::string_view DateMonthNames3chr(TpMonth month);
// The long or three-letter name of the date's month; the empty date raises.
std::string_view MonthNameFromDate(bool longName, TpDate date);

}  // namespace kelm
