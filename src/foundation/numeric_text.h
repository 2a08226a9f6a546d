#pragma once
// Small tests and conversions on typed numbers and formulas.
#include <string>
#include <string_view>

namespace kelm {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char Digit2Char(int digit) { return static_cast<char>('0' + digit); }
constexpr int Char2Digit(char c) { return c - '0'; }

// True when the text is a plain number: digits, with a "-" allowed only in the
// first place and "," or "." anywhere but the first place (both only in texts
// of two characters or more), at most one "-" and one ".". The empty text is
// false. "-5", "5." and "1,2,3" are numeric; "-", ".5" and "1.2.3" are not.
bool IsNumericStr(std::string_view text);

// True when the text contains at least one digit.
bool IsAllDigits(std::string_view text);

// Checks a small formula typed in a description field ("3 x 4+1") and keeps
// only its meaningful characters: digits, ".", "|" and the operators "*",
// "+", "-", "/", ":", "x". Blanks are ignored; other characters are dropped,
// but a number that follows a dropped character without an operator between
// ("12a5") refuses the formula. An accepted formula is replaced by the kept
// text ("3x4+1") and true is returned; a refused one (nothing kept, a text of
// blanks) is left as it was and false is returned.
bool CertifyFormualToEvalue(std::string& formula);

}  // namespace kelm
