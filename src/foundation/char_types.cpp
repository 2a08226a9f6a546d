#include "foundation/char_types.h"

#include <array>

namespace kelm {
namespace {

// Upper case of U+0000 to U+00FF, built once at compile time.
constexpr std::array<char16_t, 256> MakeLatin1Upper() {
  std::array<char16_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<char16_t>(i);
  t[0] = u' ';
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<char16_t>(c - 'a' + 'A');
  // Capitals and small letters share the low five bits in Latin-1: fold both.
  constexpr char16_t kFold[32] = {
      u'A', u'A', u'A', u'A', u'A', u'A', u'\u00C6', u'C',  // À Á Â Ã Ä Å Æ Ç
      u'E', u'E', u'E', u'E', u'I', u'I', u'I', u'I',       // È É Ê Ë Ì Í Î Ï
      u'\u00D0', u'N', u'O', u'O', u'O', u'O', u'O', 0,     // Ð Ñ Ò Ó Ô Õ Ö ×
      u'\u00D8', u'U', u'U', u'U', u'U', u'Y', u'\u00DE', 0,  // Ø Ù Ú Û Ü Ý Þ ß
  };
  for (int i = 0; i < 32; ++i) {
    if (kFold[i] == 0) continue;
    t[0xC0 + i] = kFold[i];
    t[0xE0 + i] = kFold[i];
  }
  t[0xFF] = u'Y';  // ÿ
  return t;
}

constexpr std::array<char16_t, 256> kLatin1Upper = MakeLatin1Upper();

bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

}  // namespace

char32_t UpperChr(char32_t c) {
  if (c < 0x100) return kLatin1Upper[c];
  if (c == 0x0153) return 0x0152;  // œ → Œ
  if (c == 0x0178) return U'Y';    // Ÿ
  return c;
}

bool IsLetterChar(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  if (c < 0x100) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  return InRange(c, 0x0100, 0x024F)     // Latin Extended-A and -B
         || InRange(c, 0x0370, 0x03FF)  // Greek
         || InRange(c, 0x0400, 0x04FF)  // Cyrillic
         || InRange(c, 0x05D0, 0x05EA)  // Hebrew letters
         || InRange(c, 0x0620, 0x064A)  // Arabic letters
         || InRange(c, 0x066E, 0x066F) || InRange(c, 0x0671, 0x06D3) || c == 0x06D5 ||
         InRange(c, 0x06FA, 0x06FC) || InRange(c, 0x0750, 0x077F)  // Arabic Supplement
         || InRange(c, 0xFB50, 0xFDFB)                              // Arabic presentation forms A
         || InRange(c, 0xFE70, 0xFEFC);                             // Arabic presentation forms B
}

bool IsUpperCaseChar(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7;
  if (InRange(c, 0x0100, 0x0137) || InRange(c, 0x014A, 0x0177)) return c % 2 == 0;
  if (InRange(c, 0x0139, 0x0148) || InRange(c, 0x0179, 0x017E)) return c % 2 == 1;
  if (c == 0x0178) return true;
  return InRange(c, 0x0391, 0x03AB) || InRange(c, 0x0400, 0x042F);
}

bool IsCombiningMark(char32_t c) {
  return InRange(c, 0x0300, 0x036F)     // combining diacritical marks
         || InRange(c, 0x064B, 0x065F)  // Arabic vowel signs
         || c == 0x0670 || InRange(c, 0x06D6, 0x06ED);
}

bool IsRightToLeftChar(char32_t c) {
  if (c < 0x0590) return false;
  if (IsArabicIndicDigit(c)) return false;
  return InRange(c, 0x0590, 0x08FF)     // Hebrew, Arabic, Syriac, Thaana, NKo, Arabic extensions
         || InRange(c, 0xFB1D, 0xFDFF)  // Hebrew and Arabic presentation forms A
         || InRange(c, 0xFE70, 0xFEFF);
}

bool IsOtherNeutralChar(char32_t c) {
  if (c < 0xA1) return false;
  if (c <= 0xBF) {
    // Latin-1 symbols, less the digits, the currency signs, the ordinal
    // indicators, the micro sign, the soft hyphen and the degree signs.
    switch (c) {
      case 0xA2: case 0xA3: case 0xA4: case 0xA5: case 0xAA: case 0xAD: case 0xB0:
      case 0xB1: case 0xB2: case 0xB3: case 0xB5: case 0xB9: case 0xBA:
        return false;
      default:
        return true;
    }
  }
  return c == 0xD7 || c == 0xF7 || InRange(c, 0x2010, 0x2027) || InRange(c, 0x2035, 0x205E);
}

bool IsArabicIndicDigit(char32_t c) { return InRange(c, 0x0660, 0x0669) || InRange(c, 0x06F0, 0x06F9); }

bool IsControlChar(char32_t c) { return c < 0x20 || InRange(c, 0x7F, 0x9F); }

}  // namespace kelm
