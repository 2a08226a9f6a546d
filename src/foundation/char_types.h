#pragma once
// Character case and classes as the system sees them. Characters are code
// points (char32_t).
//
// Upper case (`UpperChr`) is the system's own conversion, used for search
// keys and case-insensitive comparisons: it also folds accents, so that
// "élève" and "ELEVE" compare equal.
//   - a-z become A-Z;
//   - Latin-1 letters lose their accent and become capitals, lower or upper:
//     à á â ã ä å → A, ç → C, è é ê ë → E, ì í î ï → I, ñ → N,
//     ò ó ô õ ö → O, ù ú û ü → U, ý ÿ Ÿ → Y (and the same for the capitals);
//   - æ, ð, ø, þ, œ become their own capitals Æ, Ð, Ø, Þ, Œ;
//   - character 0 becomes a blank;
//   - everything else is unchanged: Arabic has no case, ß has no capital,
//     and other scripts are left as they are.
#include <cstdint>

namespace kelm {

// The system's upper case of one character (see above).
char32_t UpperChr(char32_t c);

// A letter of the Latin (ASCII, Latin-1, Latin Extended-A and -B), Greek,
// Cyrillic, Hebrew or Arabic scripts.
bool IsLetterChar(char32_t c);
// A capital letter: A-Z, the Latin-1 and Latin Extended-A capitals, Greek
// and Cyrillic capitals.
bool IsUpperCaseChar(char32_t c);
// A combining mark (accents written after their letter, Arabic vowel signs):
// it belongs to the word of the letter before it.
bool IsCombiningMark(char32_t c);

// A character written right to left: the Hebrew and Arabic scripts and their
// presentation forms, except the Arabic-Indic digits.
bool IsRightToLeftChar(char32_t c);
// A neutral symbol outside ASCII (« » § © ¶ ... and the general
// punctuation such as dashes, curly quotes and the ellipsis).
bool IsOtherNeutralChar(char32_t c);
// An Arabic-Indic digit (٠ to ٩, and the Persian forms ۰ to ۹).
bool IsArabicIndicDigit(char32_t c);
// A control character (C0, DEL and C1).
bool IsControlChar(char32_t c);

}  // namespace kelm
