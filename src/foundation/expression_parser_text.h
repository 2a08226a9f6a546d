#pragma once
// Text routines of the expression parser. The parser carries every value as
// text: a number is a text that StrIsFloat accepts ("." is the decimal point,
// whatever the locale), a Boolean is "TRUE" or "FALSE" in any case, "INF"
// stands for an infinite value and a string keeps its double quotes.
// Positions are 1-based, as the parser's callers count them.
#include <string>
#include <string_view>
#include <vector>

namespace kelm::line_parser {

// The text without its first and last character (code points); "" for a
// text of fewer than two characters.
std::string_view StripStr(std::string_view text);

// Cuts the first ";"-separated item off `text` and returns it; `text` keeps
// what follows that ";" (or becomes empty). A ";" inside double quotes or
// brackets does not separate.
std::string_view Split(std::string_view& text);

// All ";"-separated items, empty ones skipped.
std::vector<std::string> SplitToList(std::string_view text);

// Replaces each occurrence of `word` that stands as a word (not joined to a
// letter, digit, "_", "." or non-ASCII character on either side) and lies
// outside double quotes.
std::string SubstituteWords(std::string_view text, std::string_view word, std::string_view replacement);

// Replaces every occurrence of `mark` outside double quotes.
std::string SubstituteMarks(std::string_view text, std::string_view mark, std::string_view replacement);

// Reads a finite decimal number written in the C locale ("-12.5", "1E5");
// "INF", "NAN" and numbers beyond the double range are not numbers.
bool TryStrToFloat(std::string_view text, double& value);
bool StrIsFloat(std::string_view text);
// The number, or 0 when the text is not one.
double StrToFloatE(std::string_view text);

bool StrIsBool(std::string_view text);
// True only for "TRUE" in any case.
bool StrToBool(std::string_view text);
std::string_view BoolToStr(bool value);

// Writes a finite number back as text: rounded to 15 significant digits,
// trailing zeros and a trailing "." dropped, "-0" written "0". Plain notation
// when the whole part has at most 15 digits and the value is at least
// 0.00001 in size ("14", "-2.5", "0.3", "0.00001"); otherwise scientific with
// an "E", a minus sign only for a negative exponent and no leading zeros in
// it ("1E15", "1.23456789012346E17", "1.5E-6").
std::string FloatToText(double value);

}  // namespace kelm::line_parser
