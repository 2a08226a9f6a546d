#pragma once
// The small text operations the whole system shares: cutting and padding,
// the system's upper case, case-insensitive comparisons of a long text with a
// short key, cleaning of imported values and SQL quoting.
//
// Texts are UTF-8. Wherever these routines count, pad or cut, a character is
// a code point; a "character" argument or result is a char32_t. Positions
// count characters from 1, as the callers expect. A position outside the text
// is a programming fault (TpExceptionProgram).
//
// Case rules: see char_types.h (accents fold, Arabic has no case).
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/char_types.h"

namespace kelm {

// ---- Cutting and padding ------------------------------------------------

// The first n characters (the whole text when shorter; empty when n <= 0).
std::string StrLeft(std::string_view text, int n);
// The last n characters (the whole text when shorter; empty when n <= 0).
std::string StrRight(std::string_view text, int n);
// The rest of the text from `position` (1-based) to its end; position
// length + 1 gives the empty text.
std::string SubStrLeft(std::string_view text, int position);
// n copies of the character; empty when n <= 0.
std::string StrReplicate(char32_t c, int n);
// n blanks.
std::string Space(int n);
// Padded on the right to n characters, or cut to its first n.
std::string StrPadRight(std::string_view text, int n, char32_t c = U' ');
// Padded on the left to n characters, or cut to its last n.
std::string StrPadLeft(std::string_view text, int n, char32_t c = U' ');
// The first / last character; a blank for the empty text.
char32_t StrFirstChar(std::string_view text);
char32_t StrLastChar(std::string_view text);
// Without its last character.
std::string StrDropLast(std::string_view text);
// The part after the last occurrence of c; the whole text when absent.
std::string StrLastSection(std::string_view text, char32_t c);
// The part after the first occurrence of c; the whole text when absent.
std::string EliminateFirstPartOfTheString(std::string_view text, char32_t c);
// The part before the first occurrence of c; the whole text when absent.
std::string EliminateLastPartOfTheString(std::string_view text, char32_t c);
// The text without any of the characters of `chars`.
std::string StrStripChars(std::string_view text, std::string_view chars);

// ---- Case and characters --------------------------------------------------

// UpperChr on every character.
std::string UpperStr(std::string_view text);
// The same in place; true when a character changed.
bool StrConvertUpper(std::string& text);
// UpperChr on the first character and on every character that follows a
// non-letter (Arabic letters count as letters; an accent written after its
// letter does not start a new word).
std::string StrCapitalWords(std::string_view text);
// "T" or "F".
std::string StrBoolean(bool value);
// A new random GUID in its braced upper-case text form
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
std::string StrCreateGUID();
// The plural of an English name when `plural` is set: names ending in s stay,
// a final y after anything but a or e becomes "ies", otherwise "s" (or "S"
// after a capital or a non-letter).
std::string StrPluralName(std::string_view name, bool plural);
// The same, plural when count is above 1.
std::string StrPluralName(std::string_view name, int count);

// ---- Comparisons ----------------------------------------------------------
// L2S: a long text against a short key, over the key's length, ignoring case
// through UpperChr.

// Between the bounds, inclusive, in byte order (code-point order for UTF-8);
// the bounds may be given in either order.
bool StrInRange(std::string_view text, std::string_view bound1, std::string_view bound2);
// Equal ignoring case over the length of the shorter (so an empty text equals
// every text).
bool StrEqualX2X(std::string_view a, std::string_view b);
// Names of fields, indexes and tables: equal when only the case of ASCII letters differs.
bool SameIdentifier(std::string_view a, std::string_view b);
// How many leading characters are equal ignoring case.
int StrMatchLength(std::string_view a, std::string_view b);
// 1 when the long text begins with the short one (ignoring case), 0 when it
// is below, 2 when it is above (an empty short key is below every non-empty
// text, an empty long text below every non-empty key).
int StrCompareL2S(std::string_view longText, std::string_view shortText);
// The long text begins with the short one, ignoring case.
bool StrEqualL2S(std::string_view longText, std::string_view shortText);
// Not below the low key and not above the high key (by StrCompareL2S).
bool StrInRangeL2S(std::string_view text, std::string_view lowKey, std::string_view highKey);
// The first is a case-sensitive prefix of the second; false when either is empty.
bool Str1IsPartOfStr2(std::string_view first, std::string_view second);

// ---- Cleaning and transforming ---------------------------------------------

// Every occurrence of `searched` replaced. With a replacement the text is
// scanned once from left to right and a replacement is never scanned again.
// With an empty replacement every occurrence is deleted, including those that
// the deletions form ("aabb" without "ab" is empty).
std::string StrTransform(std::string_view text, std::string_view searched, std::string_view replacement);
// Every occurrence of the wildcard replaced by the replacement.
std::string StrTransformWildCharsIntoRegularChars(std::string_view text, std::string_view wildcard,
                                                  std::string_view replacement);
// Every apostrophe doubled, for a value inside a quoted SQL string.
std::string CaterForApostrophes(std::string_view text);
// Trimmed, and without one pair of enclosing quotes ('', "", [], {}).
std::string StrUnQuote(std::string_view text);
// With keep set, the value as a spreadsheet text formula ="value" (inner
// double quotes doubled), unless it already begins with =".
std::string StrKeepExcelStringFormat(std::string_view value, bool keep);

// A caption split into the decoration around it and its core, so that the
// core can be translated and the decoration put back: "&Save..." gives the
// core "&Save" and the suffix "...".
struct TSeparatedText {
  std::string prefix;
  std::string suffix;
  std::string core;
};
TSeparatedText SeparateNonChars(std::string_view text);

// Blanks, tabs and character 0 removed at the end of every line, and every
// trailing line break and blank of the text removed.
std::string MemoTrimTrail(std::string_view text);

// Joins the lines with ", " (a run of line breaks counts once; breaks before
// the first and after the last line add nothing). With firstLineOnly, the
// text up to its first line break.
std::string StrOneLine(std::string_view text, bool firstLineOnly);

// A filter range in words: empty when both bounds are the defaults, else
// "%s equal to %s", "%s up until %s", "%s starting from %s" or
// "%s ranging from %s to %s".
std::string LimitRange(std::string_view name, std::string_view defaultFrom, std::string_view from,
                       std::string_view to, std::string_view defaultTo);

// ---- Void values ---------------------------------------------------------------

// "<default>" for the empty text, "<empty>" for blanks only, else the text.
std::string NormalizedVoidDisplay(std::string_view text);
// 1 for the empty text or "<default>", 2 for blanks only or "<empty>", else 0.
int KindOfVoidDisplay(std::string_view text);

// ---- Small wrappers -------------------------------------------------------------

// The first value when the condition holds, else the second.
template <class T>
constexpr T pIIf(bool condition, T whenTrue, T whenFalse) {
  return condition ? whenTrue : whenFalse;
}
inline std::string pIIf(bool condition, std::string_view whenTrue, std::string_view whenFalse) {
  return std::string(condition ? whenTrue : whenFalse);
}
// The first character in the low byte and the second in the high byte; 0 for
// a text shorter than two characters. A character beyond U+00FF is a
// programming fault.
uint16_t pStrToWord(std::string_view text);
// True when the font's character set is 204 (Cyrillic) or the character is
// not a control character.
bool TypableChar(char32_t c, int fontCharset);

}  // namespace kelm
