#include "foundation/text_language.h"

#include "foundation/char_types.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

bool IsAsciiPunctuation(char32_t c) {
  return (c >= U' ' && c <= U'/') || (c >= U':' && c <= U'@') || c == U'\\' || c == U'^' || c == U'_' ||
         c == U'{' || c == U'|' || c == U'~';
}

// Blanks, tabs, line breaks and the no-break space: they separate words and
// say nothing of the language.
bool IsWhiteSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0xA0; }

}  // namespace

int StringLanguageType(std::string_view text, bool stopAtFirstForeign, bool firstWordOnly) {
  bool numbers = false, arabic = false, foreign = false;
  bool started = false;  // past the leading white space that trimming removes
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = utf8::Next(text, pos);
    if (IsWhiteSpace(c)) {
      if (started && stopAtFirstForeign && firstWordOnly) break;
      continue;
    }
    started = true;
    if (IsAsciiPunctuation(c)) continue;
    if (IsRightToLeftChar(c) || IsOtherNeutralChar(c)) {
      arabic = true;
    } else if ((c >= U'0' && c <= U'9') || IsArabicIndicDigit(c)) {
      numbers = true;
    } else {
      foreign = true;
      if (stopAtFirstForeign) break;
    }
  }
  return (numbers ? 1 : 0) + (foreign ? 2 : 0) + (arabic ? 4 : 0);
}

bool IsArabicString(std::string_view text) {
  int type = StringLanguageType(text, true, false);
  return type == 4 || type == 5;
}

bool IsFirstWordArabicString(std::string_view text) {
  int type = StringLanguageType(text, true, true);
  return type == 4 || type == 5;
}

bool HasArabicChars(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    unsigned char b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {  // ASCII is never right to left
      ++pos;
      continue;
    }
    if (IsRightToLeftChar(utf8::Next(text, pos))) return true;
  }
  return false;
}

}  // namespace kelm
