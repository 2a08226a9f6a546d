#pragma once
// Arabic detection: whether a text is Arabic, foreign (Latin and other
// left-to-right scripts), mixed, and whether it holds numbers. Forms use it
// to align and shape texts, reports to pick fonts.
#include <array>
#include <string_view>

namespace kelm {

// 0 to 7, by three marks: numbers (1), foreign (2), Arabic (4).
inline constexpr std::array<std::string_view, 8> StringLanguageTypeNames = {
    "not specified",
    "all numbers",
    "Tpstring with no arabic and with no numbers",
    "Tpstring with no arabic and with numbers",
    "all arabic with no numbers",
    "all arabic with numbers",
    "mixed with no numbers",
    "mixed with numbers",
};

// The language type of a trimmed text. Blanks, other white space and ASCII
// punctuation are ignored. A right-to-left character, or a neutral symbol
// outside ASCII (« » ...), marks the text as Arabic; a European or
// Arabic-Indic digit marks it as having numbers; anything else marks it as
// foreign, and ends the scan when stopAtFirstForeign is set. When both flags
// are set, white space ends the scan (first word only).
int StringLanguageType(std::string_view text, bool stopAtFirstForeign, bool firstWordOnly);
// The whole text is Arabic (type 4 or 5).
bool IsArabicString(std::string_view text);
// The first word is Arabic (type 4 or 5).
bool IsFirstWordArabicString(std::string_view text);
// Any character is written right to left.
bool HasArabicChars(std::string_view text);

}  // namespace kelm
