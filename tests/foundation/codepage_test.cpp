#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/utf8.h"

namespace kelm {
namespace {

TEST(CodePage1256, KnownCharacters) {
  struct Case {
    std::string cp1256, utf8;
  } cases[] = {
      {"", ""},
      {"Abc 123", "Abc 123"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xC7\xE1\xD3\xE1\xC7\xE3", "السلام"},
      {"\x80", "€"},
      {"\xE9t\xE9", "été"},
      {"\xE7\xE0\xE2", "çàâ"},
      {"\xA1\xBA\xBF", "،؛؟"},    // Arabic comma, semicolon, question mark
      {"\x81\x8D\x8E\x90", "پچژگ"},  // Persian letters of the upper half
      {"\xFF", "\u06D2"},           // the last byte is a letter (yeh barree), not a control
      {"\x9D\x9E\xFD\xFE", "\u200C\u200D\u200E\u200F"},
      {"Total \xC7\xE1\xE3\xCC\xE3\xE6\xDA: 12 \x80", "Total المجموع: 12 €"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1256ToUtf8(c.cp1256), c.utf8);
    EXPECT_EQ(Utf8ToCp1256(c.utf8), c.cp1256) << c.utf8;
  }
}

TEST(CodePage1256, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp1256ToUtf8(all);
  EXPECT_EQ(utf8::Length(utf8), 256u);
  EXPECT_EQ(Utf8ToCp1256(utf8), all);
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1256(Cp1256ToUtf8(one)), one) << b;
  }
}

TEST(CodePage1256, RandomArabicAndLatinTextsRoundTrip) {
  // Characters drawn from the code page's own repertoire, mixed with ASCII.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::u32string repertoire;
  std::string utf8All = Cp1256ToUtf8(all);
  for (std::size_t pos = 0; pos < utf8All.size();) repertoire += utf8::Next(utf8All, pos);

  std::mt19937 rng(1256);
  std::uniform_int_distribution<std::size_t> pick(0, repertoire.size() - 1), length(0, 40);
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (std::size_t n = length(rng); n > 0; --n) utf8::Append(text, repertoire[pick(rng)]);
    std::string cp = Utf8ToCp1256(text);
    EXPECT_EQ(cp.size(), utf8::Length(text));
    ASSERT_EQ(Cp1256ToUtf8(cp), text);
  }
}

TEST(CodePage1256, UnconvertibleTextIsRefusedNamingTheCharacter) {
  struct Case {
    std::string utf8, message;
  } cases[] = {
      {"price 5 \u00A5\u4E2D", "The character \"\u4E2D\" (U+4E2D) has no form in the Arabic code page 1256"},
      {"\u0628\U0001F600", "The character \"\U0001F600\" (U+1F600) has no form in the Arabic code page 1256"},
      {"ab\xC3", "The text is not valid UTF-8 at byte 3"},             // cut short
      {"\xC3\xA9\xFFx", "The text is not valid UTF-8 at byte 3"},      // stray byte
      {"x\xC0\xAF", "The text is not valid UTF-8 at byte 2"},          // overlong '/'
      {"\xED\xA0\x80", "The text is not valid UTF-8 at byte 1"},       // surrogate
  };
  for (const auto& c : cases) {
    try {
      Utf8ToCp1256(c.utf8);
      ADD_FAILURE() << "no error for " << c.utf8;
    } catch (const TpExceptionRuntime& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace kelm
