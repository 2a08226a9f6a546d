#include "foundation/date_parse.h"

#include <string>

#include "foundation/civil_calendar.h"
#include "foundation/utf8.h"

namespace kelm {

bool AddDigit(int32_t& section, int digit) {
  const int32_t next = section * 10 + digit;
  if (next > kDateScanMaxNumber) return false;
  section = next;
  return true;
}

bool CutIntoSections(std::string_view text, int largestCount, TDateSections& numbers, std::string_view separators) {
  numbers.fill(0);
  int section = 1;
  bool hasDigit = false;
  bool closed = false;
  for (std::size_t i = 0; i < text.size() && section <= largestCount; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (!closed && section <= static_cast<int>(numbers.size())) {
        closed = !AddDigit(numbers[static_cast<std::size_t>(section - 1)], c - '0');
      }
      hasDigit = true;
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      return false;
    } else if (separators.empty() || separators.find(c) != std::string_view::npos) {
      if (hasDigit) {
        ++section;
        hasDigit = false;
        closed = false;
      }
    } else {
      return false;
    }
  }
  const int count = hasDigit ? section : section - 1;
  if (largestCount == 3) return count == 3;
  return largestCount >= 5 && largestCount <= 7 && count >= 5 && count <= 7;
}

namespace {

// Builds the date of the three numbers; false for an impossible date.
bool MakeDate(int32_t day, int32_t month, int32_t year, int32_t& serial) {
  if (month < 1 || month > 12) return false;
  const int y = ExpandTwoDigitYear(year);
  if (!civil::IsValidDate(y, month, day)) return false;
  serial = civil::SerialFromCivil(y, month, day);
  return true;
}

// Reads three numbers in the order given by the positions of day, month and year.
TpDate ReadDate(std::string_view text, int dayAt, int monthAt, int yearAt) {
  TDateSections n;
  int32_t serial = 0;
  if (!CutIntoSections(text, 3, n, {}) || !MakeDate(n[dayAt], n[monthAt], n[yearAt], serial)) return 0;
  return serial;
}

}  // namespace

TpDate InternalPack2Date(std::string_view text, bool yearFirst, std::string_view separators, int largestCount) {
  TDateSections n;
  if (!CutIntoSections(text, largestCount, n, separators)) return 0;
  int32_t serial = 0;
  if (!MakeDate(yearFirst ? n[2] : n[0], n[1], yearFirst ? n[0] : n[2], serial)) return 0;
  return serial;
}

TpDateTime InternalPack2DateTime(std::string_view text, bool yearFirst, std::string_view separators,
                                 int largestCount) {
  TDateSections n;
  if (!CutIntoSections(text, largestCount, n, separators)) return 0;
  int32_t serial = 0;
  if (!MakeDate(yearFirst ? n[2] : n[0], n[1], yearFirst ? n[0] : n[2], serial)) return 0;
  if (n[3] >= 24 || n[4] >= 60 || n[5] >= 60 || n[6] >= 1000) return 0;
  const double time = (((n[3] * 60.0 + n[4]) * 60.0 + n[5]) * 1000.0 + n[6]) / 86400000.0;
  return serial < 0 ? serial - time : serial + time;
}

TpDate Pack2Date(std::string_view text, std::string_view separators) {
  return InternalPack2Date(text, false, separators);
}

TpDateTime Pack2DateTime(std::string_view text, std::string_view separators) {
  return InternalPack2DateTime(text, false, separators);
}

TpDate SysPack2Date(std::string_view text) { return InternalPack2Date(text, true, {}); }

TpDate Pack2DateYMD(std::string_view text) { return ReadDate(text, 2, 1, 0); }

TpDate Pack2DateMDY(std::string_view text) { return ReadDate(text, 1, 0, 2); }

bool CheckForSeperator(std::string_view text) {
  return text.find_first_of("/-.") == std::string_view::npos && utf8::Length(text) == 8;
}

namespace {

// "ab/cd/efgh" from eight characters cut after widths w1 and w2.
std::string Slashed(std::string_view text, std::size_t w1, std::size_t w2) {
  std::string s;
  s.reserve(text.size() + 2);
  s += utf8::Substr(text, 0, w1);
  s += '/';
  s += utf8::Substr(text, w1, w2);
  s += '/';
  s += utf8::Substr(text, w1 + w2);
  return s;
}

}  // namespace

TpDate Str2DateFormat(std::string_view text, TShortDateFormat format) {
  const bool bare = CheckForSeperator(text);
  switch (format) {
    case adfDayMonthYear:
      return bare ? Pack2Date(Slashed(text, 2, 2)) : Pack2Date(text);
    case adfMonthDayYear:
      return bare ? Pack2DateMDY(Slashed(text, 2, 2)) : Pack2DateMDY(text);
    case adfYearMonthDay:
      return bare ? SysPack2Date(Slashed(text, 4, 2)) : SysPack2Date(text);
  }
  return 0;
}

}  // namespace kelm
