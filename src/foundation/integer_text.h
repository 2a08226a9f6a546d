#pragma once
// Text forms of whole numbers: grouped counts and zero-padded digits.
#include <cstdint>
#include <string>

namespace kelm {

// The digits grouped by three with ",": 1234567 gives "1,234,567". Meant for
// counts and sizes; a negative value gets a leading "-". More than fifteen
// digits is a programming fault.
std::string FormatLongInt(int64_t value);

// Exactly `width` characters (0 to 32): the lowest digits of the value with
// leading zeros (7 gives "007" and 12345 gives "345" at width 3). Zero or a
// negative value gives all zeros. Another width is a programming fault.
std::string Int2ZLeadStr(int64_t value, int width);
// The same digits written into buffer[0 .. width - 1]; no terminating null.
void Int2ZLeadStrBuf(int64_t value, int width, char* buffer);

}  // namespace kelm
