#pragma once
// Codes and numbers inside texts: counting up document and item numbers,
// validating codes, reading digits at a position. Positions count characters
// (code points) from 1.
#include <cstdint>
#include <string>
#include <string_view>

namespace kelm {

// The next code: the longest run of digits in the code (the last one among
// runs of equal length) is counted up by one.
//   - widen: a run of nines becomes zeros one digit wider (ITEM99 → ITEM000);
//   - otherwise the run wraps round (A99 → A00);
//   - nineToA: a carry out of the run's first digit turns it into "A"
//     (X9 → XA, A99 → AA0).
// A code without digits is returned unchanged.
std::string StrSmartInc(std::string_view code, bool widen, bool nineToA = false);
// Whether this digit of a run carries; a run whose digits all carry grows by
// a digit when widening.
bool WidenOriginalNumByADigit(char32_t digit);

// The next text in code-point order: the last character raised by one; the
// highest character (U+10FFFF) becomes U+0001 and the carry moves left; when
// every character was the highest, the text followed by U+0001. The empty
// text gives U+0001. Used for the exclusive upper bound of a prefix range.
std::string StrIncrement(std::string_view text);

// The value of `count` digits at `position`; 0 when the text is too short or
// any of them is not a digit. A count below 1 or a position below 1 is a
// programming fault; a value beyond 64 bits is a run-time error.
int64_t SubStrToInt(std::string_view text, int position, int count);

// A valid code: not empty, no "--", not starting with "-", and only the
// characters " $ & - . / 0-9 : A-Z [ ] (no blank, no lower case).
bool CertifyStringAsToBeAValidCode(std::string_view text);

// Exactly "R" followed by five digits.
bool RollNbrHasImposedFormat(std::string_view text);

}  // namespace kelm
