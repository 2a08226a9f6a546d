#pragma once
// Reading typed and imported date texts. Every parser returns the empty
// date 0 for a text that is not a valid date and raises nothing.
//
// A separator set lists the characters allowed between numbers; an empty
// set lets any character that is neither a letter nor a digit separate.
// Letters make a text invalid. Two-digit years follow the system rule.
#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/dates.h"

namespace kelm {

using TDateSections = std::array<int32_t, 7>;

// Adds one digit to a number being scanned. False (number unchanged) when the
// result would pass kDateScanMaxNumber: the scanner then closes the number.
bool AddDigit(int32_t& section, int digit);

// Cuts the text into up to largestCount numbers (the rest of `numbers` is 0).
// Scanning stops once largestCount numbers were closed by a separator, so
// whatever follows is ignored. Separators in a row or before the first digit
// do nothing. Valid when largestCount is 3 and three numbers were read, or
// when largestCount is 5 to 7 and 5 to 7 numbers were read.
bool CutIntoSections(std::string_view text, int largestCount, TDateSections& numbers,
                     std::string_view separators = {});

// Day, month, year (year first: year, month, day); month must be 1..12.
TpDate InternalPack2Date(std::string_view text, bool yearFirst, std::string_view separators, int largestCount = 3);
// The same followed by hour, minute, second (seconds may be missing) and millisecond.
TpDateTime InternalPack2DateTime(std::string_view text, bool yearFirst, std::string_view separators,
                                 int largestCount = 6);

// Day, month, year.
TpDate Pack2Date(std::string_view text, std::string_view separators = {});
// Day, month, year, hour, minute[, second].
TpDateTime Pack2DateTime(std::string_view text, std::string_view separators = {});
// Year, month, day.
TpDate SysPack2Date(std::string_view text);
TpDate Pack2DateYMD(std::string_view text);
// Month, day, year.
TpDate Pack2DateMDY(std::string_view text);

// True when the text holds none of "/", "-", "." and has exactly 8
// characters: a date written without separators.
bool CheckForSeperator(std::string_view text);
// Reads an imported date in the given order; eight characters without
// separators are read as DDMMYYYY, MMDDYYYY or YYYYMMDD.
TpDate Str2DateFormat(std::string_view text, TShortDateFormat format);

}  // namespace kelm
